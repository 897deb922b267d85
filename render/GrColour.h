/*****************************************************************************
* Colours of the settings are sRGB. Both renderers light in linear light    *
* and write into a framebuffer that encodes sRGB, so that they show the     *
* same picture.                                                             *
*****************************************************************************/
#ifndef GR_COLOUR_H
#define GR_COLOUR_H

namespace gr {

/* IEC 61966-2-1: an sRGB value in 0..1 to linear light, and back; the     */
/* clear and background colours take this curve.                           */
float SrgbToLinear(float c);
float LinearToSrgb(float c);

/* The linear light of a colour of the settings, as the shaders take it:   */
/* red, green and blue to the power 2.2, alpha unchanged (in place).       */
void LinearColour(float c[4]);

} /* namespace gr */

#endif /* GR_COLOUR_H */
