/* Colours: an index colour (0..15, the 16-colour palette) in attribute
 * "color" and a true colour as the text "r,g,b" in attribute "rgb". */
#include <cstdio>

#include "vorn/attribut.h"

namespace {

// Lies outside the palette range 0..15, so passing it on to AttrGetIndexColor yields white.
constexpr int NoColor = 999;
constexpr int WhiteIndex = 15;

// The row is the colour index, the columns are red, green and blue: index 4 gives 170, 0, 0.
const int Palette[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

IPAttrNumType ColorId()
{
    return AttrIDGetOrAddAttribID("color");
}
IPAttrNumType RGBId()
{
    return AttrIDGetOrAddAttribID("rgb");
}

} // namespace

// Stores the index unchecked; range limiting happens in AttrGetIndexColor.
void AttrSetObjectColor(IPObjectStruct *PObj, int Color)
{
    AttrIDSetObjectIntAttrib(PObj, ColorId(), Color);
}

int AttrGetObjectColor(const IPObjectStruct *PObj)
{
    int c = AttrIDGetObjectIntAttrib(PObj, ColorId());
    return VORN_ATTR_IS_BAD_INT(c) ? NoColor : c;
}

void AttrIDSetRGBColor(IPAttributeStruct **Attrs, int Red, int Green, int Blue)
{
    // Three 32-bit ints of up to 11 characters, two commas and the terminator take 36 bytes, so
    // nothing is truncated.
    char Buf[48];
    std::snprintf(Buf, sizeof(Buf), "%d,%d,%d", Red, Green, Blue);
    AttrIDSetStrAttrib(Attrs, RGBId(), Buf);
}

VrnBType AttrIDGetRGBColor(const IPAttributeStruct *Attrs, int *Red, int *Green, int *Blue)
{
    // NULL also when "rgb" holds a non-string value. Parsing goes through locals, so a text such
    // as "10,20" returns 0 and leaves the caller's variables untouched.
    const char *s = AttrIDGetStrAttrib(Attrs, RGBId());
    int r, g, b;
    if (s == nullptr || std::sscanf(s, "%d,%d,%d", &r, &g, &b) != 3)
        return 0;
    if (Red != nullptr)
        *Red = r;
    if (Green != nullptr)
        *Green = g;
    if (Blue != nullptr)
        *Blue = b;
    return 1;
}

void AttrIDSetObjectRGBColor(IPObjectStruct *PObj, int Red, int Green, int Blue)
{
    if (PObj != nullptr)
        AttrIDSetRGBColor(&PObj->AttrList, Red, Green, Blue);
}

VrnBType AttrIDGetObjectRGBColor(const IPObjectStruct *PObj, int *Red, int *Green, int *Blue)
{
    return PObj != nullptr && AttrIDGetRGBColor(PObj->AttrList, Red, Green, Blue);
}

// Unlike AttrIDGetRGBColor, needs all three outputs non-NULL. An index of 16 or -1 becomes 15 and
// gives 255, 255, 255.
void AttrGetIndexColor(int Color, int *Red, int *Green, int *Blue)
{
    if (Color < 0 || Color > WhiteIndex)
        Color = WhiteIndex;
    *Red = Palette[Color][0];
    *Green = Palette[Color][1];
    *Blue = Palette[Color][2];
}
