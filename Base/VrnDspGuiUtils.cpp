/* Toolkit-free helpers of the GUI code. */
#include "VrnDspGuiUtils.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <cwchar>

// Converts between number, type code and text forms for the GUI and keeps a fixed palette.
// Routines that return text hand out a new[] buffer the caller owns, except VrnDspReplaceStr,
// whose result still belongs to the field. The palette is the one shared state;
// VrnDspHelpColoursInit fills it and has to run before its entries are used.
VrnDspRGBAStruct VrnDspHelpColours[VRN_DSP_HELP_COLOURS_NUM];

double VrnDspRoundToStep(double Value, double Step)
{
    // With Step 5, 7.5 gives Q = 2 and so 10, and -7.5 gives -2 and so -10; 7.4 gives 1.98, which
    // the cast below cuts to 1, so 5.
    double Q = Value > 0 ? Value / Step + 0.5 : Value / Step - 0.5;
    /* Out-of-range quotients saturate instead of overflowing the int.     */
    if (Q >= INT_MAX)
        Q = INT_MAX;
    else if (Q <= INT_MIN)
        Q = INT_MIN;
    return Step * static_cast<int>(Q);
}

unsigned VrnDspIndexToBit(int Type)
{
    // The range test also keeps the shift count from going negative or too large; type 3 gives 4.
    return Type >= 1 && Type <= 18 ? 1u << (Type - 1) : 0u;
}

unsigned VrnDspObjTypeToMask(int TypeCode)
{
    /* Type 2 has no bit of its own: unknown codes share its bit.           */
    if (TypeCode == 2 || TypeCode < 1 || TypeCode > 18)
        return 2;
    return 1u << (TypeCode - 1);
}

char *VrnDspNthListFileName(const char *List, int N)
{
    if (List == nullptr)
        return nullptr;
    std::string L(List);
    std::size_t Start = 0;
    // Running out of separators leaves Start on the last entry. For "a;b/c.x" and N = 1, Start
    // becomes 2 and the result is "c.x".
    for (int i = 0; i < N; i++) {
        std::size_t Semi = L.find(';', Start);
        if (Semi == std::string::npos)
            break;
        Start = Semi + 1;
    }
    std::size_t End = L.find(';', Start);
    std::string Entry = L.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
    std::size_t Cut = Entry.find_last_of("\\/");
    if (Cut != std::string::npos)
        Entry.erase(0, Cut + 1);
    char *Res = new char[Entry.size() + 1];
    std::memcpy(Res, Entry.c_str(), Entry.size() + 1);
    return Res;
}

char *VrnDspWideToNarrowDup(const wchar_t *Src)
{
    if (Src == nullptr || *Src == 0)
        return nullptr;
    std::string Out;
    for (const wchar_t *w = Src; *w != 0; w++) {
        unsigned long c = static_cast<unsigned long>(*w);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return nullptr;
        // The top bits go into the lead byte and six bits into each byte after it: U+00E9 becomes
        // C3 A9.
        if (c < 0x80)
            Out += static_cast<char>(c);
        else if (c < 0x800)
            Out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else if (c < 0x10000)
            Out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
        else
            Out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    char *Buf = new char[Out.size() + 1];
    std::memcpy(Buf, Out.c_str(), Out.size() + 1);
    return Buf;
}

wchar_t *VrnDspNarrowToWideDup(const char *Src)
{
    if (Src == nullptr)
        return nullptr;
    std::wstring Out;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(Src); *p != 0;) {
        unsigned long c = *p++;
        // The number of continuation bytes, read from the lead byte; -1 rejects a stray
        // continuation byte and values from F8 up.
        int More = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (More < 0)
            return nullptr;
        // Strips the length bits: with two bytes to follow, 0x3F >> 2 keeps the low four.
        c &= More == 0 ? 0x7F : 0x3F >> More;
        for (int k = 0; k < More; k++, p++) {
            // The closing zero fails this test too, so a cut-off sequence does not read past the
            // end.
            if ((*p & 0xC0) != 0x80)
                return nullptr;
            c = c << 6 | (*p & 0x3F);
        }
        /* Overlong forms, surrogates and code points past Unicode's end. */
        static const unsigned long Least[4] = {0, 0x80, 0x800, 0x10000};
        if (c < Least[More] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return nullptr;
        Out += static_cast<wchar_t>(c);
    }
    wchar_t *Buf = new wchar_t[Out.size() + 1];
    std::wmemcpy(Buf, Out.c_str(), Out.size() + 1);
    return Buf;
}

char *VrnDspReplaceStr(char **Field, const char *Text)
{
    // Freed before the copy is made, so Text must not point into the old value.
    delete[] * Field;
    *Field = nullptr;
    if (Text != nullptr) {
        std::size_t Len = std::strlen(Text) + 1;
        *Field = new char[Len];
        std::memcpy(*Field, Text, Len);
    }
    return *Field;
}

void VrnDspHelpColoursInit()
{
    // The row order gives the palette index, so entries must keep their places.
    static const unsigned char Rgb[VRN_DSP_HELP_COLOURS_NUM][3] = {{255, 255, 255}, {225, 225, 25},  {0, 230, 230},
                                                                   {230, 0, 230},   {255, 0, 0},     {0, 255, 0},
                                                                   {0, 0, 255},     {180, 180, 180}, {0, 0, 0}};
    for (int i = 0; i < VRN_DSP_HELP_COLOURS_NUM; i++) {
        VrnDspHelpColours[i].R = Rgb[i][0];
        VrnDspHelpColours[i].G = Rgb[i][1];
        VrnDspHelpColours[i].B = Rgb[i][2];
        VrnDspHelpColours[i].A = 0;
        VrnDspHelpColours[i].Set = 1;
    }
}
