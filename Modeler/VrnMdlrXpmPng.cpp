/* Writing a function's XPM icon as a PNG image. */
#include "VrnMdlrXpmPng.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>
#include <vector>

namespace {

struct Rgba {
    unsigned char c[4];
};

// The length alone picks the form: 3, 6 or 12 digits give 1, 2 or 4 per component. A single digit
// is multiplied by 17 to span the full range, so "F80" gives 255, 136, 0; four digits keep the
// high byte, so "8000" gives 128. Out is untouched when the length is refused.
bool HexColour(const char *s, Rgba *Out)
{
    size_t n = std::strlen(s);
    if (n != 3 && n != 6 && n != 12)
        return false;
    size_t Digits = n / 3;
    for (int k = 0; k < 3; k++) {
        unsigned long v = std::strtoul(std::string(s + k * Digits, Digits).c_str(), nullptr, 16);
        /* Keep the most significant byte of each component.               */
        Out->c[k] = (unsigned char)(Digits == 1 ? v * 17 : Digits == 2 ? v : v >> 8);
    }
    Out->c[3] = 255;
    return true;
}

// "None" is the one name with alpha 0. An unknown name, or a "#" value of another length, ends as
// opaque black and does not fail the icon.
Rgba NamedColour(const char *Name)
{
    static const struct {
        const char *Name;
        Rgba Colour;
    } Names[] = {
        {"black", {{0, 0, 0, 255}}},      {"white", {{255, 255, 255, 255}}}, {"red", {{255, 0, 0, 255}}},
        {"green", {{0, 255, 0, 255}}},    {"blue", {{0, 0, 255, 255}}},      {"yellow", {{255, 255, 0, 255}}},
        {"gray", {{190, 190, 190, 255}}}, {"grey", {{190, 190, 190, 255}}},
    };
    Rgba Out{{0, 0, 0, 255}};
    if (strcasecmp(Name, "None") == 0)
        return Rgba{{0, 0, 0, 0}};
    if (Name[0] == '#' && HexColour(Name + 1, &Out))
        return Out;
    for (const auto &N : Names)
        if (strcasecmp(Name, N.Name) == 0)
            return N.Colour;
    return Out;
}

/* The colour after the "c" key of a colour row, or the row's last word.   */
Rgba RowColour(const char *Rest)
{
    std::vector<std::string> Words;
    char Buf[256];
    int Used = 0;
    // The width 255 leaves room in Buf for the terminator, and %n counts the skipped blanks as
    // well, so Rest lands just behind the word.
    while (std::sscanf(Rest, " %255s%n", Buf, &Used) == 1) {
        Words.emplace_back(Buf);
        Rest += Used;
    }
    // Stopping one short of the end keeps Words[i + 1] valid. For "s mask c #F00" the key is word
    // 2 and the colour word 3.
    for (size_t i = 0; i + 1 < Words.size(); i++)
        if (Words[i] == "c")
            return NamedColour(Words[i + 1].c_str());
    return Words.empty() ? Rgba{{0, 0, 0, 255}} : NamedColour(Words.back().c_str());
}

} // namespace

// Width and Height are written only on success, but Pixels may already be resized and partly
// filled when a bad pixel row returns false.
bool VrnMdlrXpmToRgba(const char **Xpm, int *Width, int *Height, std::vector<unsigned char> *Pixels)
{
    int w = 0, h = 0, NumColours = 0, Cpp = 0;
    // These limits bound the work and memory before anything is allocated: 4096 by 4096 pixels at
    // 4 bytes come to 67108864 bytes.
    if (Xpm == nullptr || Xpm[0] == nullptr || std::sscanf(Xpm[0], "%d %d %d %d", &w, &h, &NumColours, &Cpp) != 4 ||
        w <= 0 || h <= 0 || w > 4096 || h > 4096 || NumColours <= 0 || NumColours > 65536 || Cpp <= 0 || Cpp > 8)
        return false;
    std::map<std::string, Rgba> Colours;
    for (int i = 1; i <= NumColours; i++) {
        const char *Row = Xpm[i];
        if (Row == nullptr || std::strlen(Row) < (size_t)Cpp)
            return false;
        // The key characters are cut off before parsing, so a key such as "c" or a blank is not
        // mistaken for part of the colour. A repeated key takes the later row's colour.
        Colours[std::string(Row, Cpp)] = RowColour(Row + Cpp);
    }
    // A pixel whose key has no colour row keeps these zeros and so is fully transparent.
    Pixels->assign((size_t)w * h * 4, 0);
    for (int y = 0; y < h; y++) {
        // Pixel rows follow the header and the colour rows: with 3 colours, y = 0 is Xpm[4].
        const char *Row = Xpm[1 + NumColours + y];
        if (Row == nullptr || std::strlen(Row) < (size_t)w * Cpp)
            return false;
        for (int x = 0; x < w; x++) {
            // Keys are Cpp characters wide, so with Cpp 2 pixel x = 3 is read from characters 6
            // and 7.
            auto It = Colours.find(std::string(Row + (size_t)x * Cpp, Cpp));
            if (It != Colours.end())
                std::memcpy(&(*Pixels)[((size_t)y * w + x) * 4], It->second.c, 4);
        }
    }
    *Width = w;
    *Height = h;
    return true;
}

bool VrnMdlrWriteXpmPng(const char **Xpm, const std::string &Path)
{
    int w = 0, h = 0;
    std::vector<unsigned char> Pixels;
    if (!VrnMdlrXpmToRgba(Xpm, &w, &h, &Pixels))
        return false;
    png_image Image;
    // libpng's simplified interface needs the structure cleared, its opaque pointer included,
    // before the version and format are set.
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    Image.width = (png_uint_32)w;
    Image.height = (png_uint_32)h;
    Image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng take tightly packed rows from the width and format, which is
    // how Pixels is laid out.
    bool Ok = png_image_write_to_file(&Image, Path.c_str(), 0, Pixels.data(), 0, nullptr) != 0;
    png_image_free(&Image);
    return Ok;
}
