/*
 * Stateless per-component conversions that clamp nothing; at 0.5 SrgbToLinear gives about 0.214,
 * but LinearColour about 0.218.
 */
#include "GrColour.h"

#include <cmath>

namespace gr {

float SrgbToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float c)
{
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

void LinearColour(float c[4])
{
    for (int i = 0; i < 3; i++)
        c[i] = std::pow(c[i], 2.2f);
}

} /* namespace gr */
