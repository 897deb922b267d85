/*****************************************************************************
* Function icons are XPM row arrays; help pages show them as PNG files.     *
* The reader accepts the XPM header "w h colours chars-per-pixel", colour   *
* rows with a "c" key ("None", "#RGB", "#RRGGBB", "#RRRRGGGGBBBB" or a few  *
* names) and h pixel rows, each checked against its length; it refuses      *
* (false) anything malformed instead of reading past a row.                 *
*****************************************************************************/
#ifndef VRN_MDLR_XPM_PNG_H
#define VRN_MDLR_XPM_PNG_H

#include <string>
#include <vector>

/* RGBA pixels, row by row from the top.                                    */
bool VrnMdlrXpmToRgba(const char **Xpm, int *Width, int *Height, std::vector<unsigned char> *Pixels);
/* Writes the icon as an RGBA PNG file; false when it cannot.               */
bool VrnMdlrWriteXpmPng(const char **Xpm, const std::string &Path);

#endif /* VRN_MDLR_XPM_PNG_H */
