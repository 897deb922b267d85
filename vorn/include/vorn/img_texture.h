/*****************************************************************************
* Reading the texture attributes of objects: "ptexture" (an image) and     *
* "pmovie" (a movie) hold "file[, S sx sy]".                                *
*****************************************************************************/
#ifndef VORN_IMG_TEXTURE_H
#define VORN_IMG_TEXTURE_H

#include "vorn/vrn_base.h"

/* The file name and the first two scales of such a text (scales 1 when     */
/* absent; one scale serves both), every '\\' read as '/'. False without a  */
/* file name, or when it needs more than Size - 1 bytes (FileName is then   */
/* empty).                                                                   */
VRN_EXPORT VrnBType VrnImgParsePTextureString(const char *PTexture, char *FileName, int Size, VrnRType Scale[2]);

#endif /* VORN_IMG_TEXTURE_H */
