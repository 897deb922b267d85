/*****************************************************************************
* The cursors of spatial pointer input (generic events of kinds 3 and 4):    *
* the cursor shapes and subtitles of the auxiliary data, loaded once, and    *
* the shape and subtitle each cursor of an event gets.                      *
*****************************************************************************/
#ifndef VRN_DSP_SPATIAL_MMOUSE_H
#define VRN_DSP_SPATIAL_MMOUSE_H

#include <string>

#include "vorn/vrn_base.h"

struct IPObjectStruct;
struct VrnMdlrSpatialInputStruct;

/* Loads the shapes and subtitles from AuxDir once; until both loaded, each */
/* call tries again (missing files are reported). True once loaded.         */
bool VrnDspSpatialMMouseEnsureLoaded(const std::string &AuxDir);
/* Writes each cursor's shape and subtitle into the record.                 */
void VrnDspSpatialMMouseUpdate(VrnMdlrSpatialInputStruct *Rec);
/* The overlay of display modes 1 to 4 (NULL for any other): each cursor's */
/* shape facing the view of ViewMat, sized by the eye distance and Scale,  */
/* with its depth stick (modes 2 and 4, not in perspective) and subtitle   */
/* (modes 3 and 4), in the list "SPATIAL_MMOUSE_CURSOR_LIST".              */
IPObjectStruct *VrnDspSpatialMMouseOverlay(const VrnMdlrSpatialInputStruct *Rec, int Mode, double Scale,
                                           const VrnMatType ViewMat, double EyeDistance, bool Perspective);

#endif /* VRN_DSP_SPATIAL_MMOUSE_H */
