/*****************************************************************************
* A colour property's value as the colour entry that swatches show.        *
*****************************************************************************/
#ifndef VRN_DSP_PROP_COLOUR_H
#define VRN_DSP_PROP_COLOUR_H

#include "VrnDspAnimatable.h"
#include "VrnDspRGBA.h"

inline VrnDspRGBAStruct VrnDspSwatchColourOf(const VrnDspRGBAColourStruct &C)
{
    VrnDspRGBAStruct Out;
    Out.R = C.Red;
    Out.G = C.Green;
    Out.B = C.Blue;
    Out.A = C.Alpha;
    Out.Set = C.IsSet;
    return Out;
}

#endif /* VRN_DSP_PROP_COLOUR_H */
