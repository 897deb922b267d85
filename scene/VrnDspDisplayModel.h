/*****************************************************************************
* Display models of cameras and lights: the model file of the objects       *
* directory, or with the logged error when the file cannot be read, a cone  *
* for cameras (built here) or the kernel's sphere for lights.               *
*****************************************************************************/
#ifndef VRN_DSP_DISPLAY_MODEL_H
#define VRN_DSP_DISPLAY_MODEL_H

#include "vorn/ip_types.h"

/* Cone along Axis from the base centre Centre (apex at Centre + Axis),      */
/* with Radius; Bases bit 1 closes the base. Polygons face outwards.        */
IPObjectStruct *VrnDspGenConeModel(const VrnPtType Centre, const VrnVecType Axis, double Radius, int Bases);

/* Reads FileName from the objects directory; NULL after logging            */
/* ErrFormat (file name, path) when nothing could be read.                  */
IPObjectStruct *VrnDspReadDisplayModel(const char *FileName, const char *ErrFormat);

#endif /* VRN_DSP_DISPLAY_MODEL_H */
