/*****************************************************************************
* The cursors of spatial pointer input (generic events of kinds 3 and 4):    *
* the cursor shapes and subtitles of the auxiliary data, loaded once, and    *
* the shape and subtitle each cursor of an event gets.                      *
*****************************************************************************/
#ifndef VRN_DSP_SPATIAL_MMOUSE_H
#define VRN_DSP_SPATIAL_MMOUSE_H

#include <string>

struct VrnMdlrSpatialInputStruct;

/* Loads the shapes and subtitles from AuxDir once; until both loaded, each */
/* call tries again (missing files are reported). True once loaded.         */
bool VrnDspSpatialMMouseEnsureLoaded(const std::string &AuxDir);
/* Writes each cursor's shape and subtitle into the record.                 */
void VrnDspSpatialMMouseUpdate(VrnMdlrSpatialInputStruct *Rec);

#endif /* VRN_DSP_SPATIAL_MMOUSE_H */
