/* Toolkit-free helpers of the GUI code. */
#include "VrnDspGuiUtils.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

VrnDspRGBAStruct VrnDspHelpColours[VRN_DSP_HELP_COLOURS_NUM];

double VrnDspRoundToStep(double Value, double Step)
{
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
    for (int i = 0; i < N; i++) {
        std::size_t Semi = L.find(';', Start);
        if (Semi == std::string::npos)
            break;
        Start = Semi + 1;
    }
    std::size_t End = L.find(';', Start);
    std::string Entry = L.substr(Start, End == std::string::npos ? std::string::npos
                                                                 : End - Start);
    std::size_t Cut = Entry.find_last_of("\\/");
    if (Cut != std::string::npos)
        Entry.erase(0, Cut + 1);
    char *Res = new char[Entry.size() + 1];
    std::memcpy(Res, Entry.c_str(), Entry.size() + 1);
    return Res;
}

char *VrnDspWideToNarrowDup(const wchar_t *Src)
{
    if (Src == nullptr)
        return nullptr;
    std::size_t Cap = std::wcslen(Src) * MB_CUR_MAX + 1;
    char *Buf = new char[Cap];
    std::size_t Len = std::wcstombs(Buf, Src, Cap);
    if (Len == static_cast<std::size_t>(-1) || Len < 1) {
        delete[] Buf;
        return nullptr;
    }
    Buf[Len] = 0;
    return Buf;
}

wchar_t *VrnDspNarrowToWideDup(const char *Src)
{
    if (Src == nullptr)
        return nullptr;
    std::size_t Cap = std::strlen(Src) + 1;
    wchar_t *Buf = new wchar_t[Cap];
    std::size_t Len = std::mbstowcs(Buf, Src, Cap);
    if (Len == static_cast<std::size_t>(-1)) {
        delete[] Buf;
        return nullptr;
    }
    Buf[Len] = 0;
    return Buf;
}

char *VrnDspReplaceStr(char **Field, const char *Text)
{
    delete[] *Field;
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
    static const unsigned char Rgb[VRN_DSP_HELP_COLOURS_NUM][3] = {
        { 255, 255, 255 }, { 225, 225, 25 }, { 0, 230, 230 }, { 230, 0, 230 },
        { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 180, 180, 180 },
        { 0, 0, 0 }
    };
    for (int i = 0; i < VRN_DSP_HELP_COLOURS_NUM; i++) {
        VrnDspHelpColours[i].R = Rgb[i][0];
        VrnDspHelpColours[i].G = Rgb[i][1];
        VrnDspHelpColours[i].B = Rgb[i][2];
        VrnDspHelpColours[i].A = 0;
        VrnDspHelpColours[i].Set = 1;
    }
}
