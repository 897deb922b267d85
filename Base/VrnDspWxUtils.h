/*****************************************************************************
* Colour helpers of the GUI that need the toolkit: conversions between the   *
* toolkit's colours and colour entries, swatch bitmaps with a label, and the *
* program's one colour-chooser data, preset for a colour with a ramp of its  *
* shades as the custom colours. GUI thread only.                             *
*****************************************************************************/
#ifndef VRN_DSP_WX_UTILS_H
#define VRN_DSP_WX_UTILS_H

#include <wx/bitmap.h>
#include <wx/colourdata.h>
#include <wx/colour.h>

#include "VrnDspRGBA.h"

/* Red, green, blue and alpha of Colour into Out; returns Out.              */
unsigned char *VrnDspColourToRGBA(const wxColour &Colour, unsigned char Out[4]);
/* An opaque colour.                                                         */
wxColour VrnDspColourFromRGB(const unsigned char Rgb[3]);

/* A Width x Height swatch of Colour's red, green and blue with Name (NULL:  */
/* none) centred on it in 8-point type, white on dark colours (luminance     */
/* 0.3 R + 0.6 G + 0.1 B of 128 or less), else black.                        */
wxBitmap VrnDspMakeColourBitmap(const char *Name, const VrnDspRGBAStruct &Colour, int Width, int Height);

/* The shared colour-chooser data, created on first use and kept until      */
/* exit: full chooser, current colour Rgb (opaque), custom colour i of 16    */
/* each channel c * i * 16 / max(largest channel, 127), truncated.           */
wxColourData &VrnDspPickColour(const unsigned char Rgb[3]);

#endif /* VRN_DSP_WX_UTILS_H */
