/* The real format of the text writer. Only one floating conversion of a
 * double is accepted, with no other text: its output must read back as one
 * number. The common formats are written by to_chars, which gives
 * snprintf's text for a given precision at a fraction of its cost; flags
 * that to_chars has no form of ('#', '0') and non-finite values go through
 * snprintf. */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "ipfile/ipf_tokens.h"

namespace {

constexpr const char *DefaultFloatFormat = "%-16.14lg";
constexpr int MaxFieldDigits = 40;

/* A checked format taken apart: what to_chars needs of it. */
struct FloatSpecStruct {
    bool Direct = false;        /* No flag beyond '-', ' ' and '+'. */
    bool Plus = false, Blank = false, Left = false, Upper = false;
    int Width = 0, Precision = 6;
    std::chars_format Form = std::chars_format::general;
};

std::mutex GlblFormatLock;
std::string GlblFloatFormat = DefaultFloatFormat;
std::string GlblPrevFormat;

/* Reads up to two digits of a width or precision; false when larger. */
bool ReadField(const char *&p)
{
    int v = 0, n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        v = v * 10 + (*p++ - '0');
        if (++n > 2)
            return false;
    }
    return v <= MaxFieldDigits;
}

bool IsValidFloatFormat(const char *f)
{
    const char *p = f;
    if (*p++ != '%')
        return false;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
        p++;
    if (!ReadField(p))
        return false;
    if (*p == '.') {
        p++;
        if (!ReadField(p))
            return false;
    }
    if (*p == 'l')
        p++;
    if (*p == '\0' || std::string("eEfFgG").find(*p) == std::string::npos)
        return false;
    return *++p == '\0';
}

/* f has passed IsValidFloatFormat. */
FloatSpecStruct ParseFloatFormat(const char *f)
{
    FloatSpecStruct S;
    S.Direct = true;
    const char *p = f + 1;
    for (; std::strchr("-+ #0", *p) != nullptr && *p != '\0'; p++) {
        S.Left |= *p == '-';
        S.Plus |= *p == '+';
        S.Blank |= *p == ' ';
        S.Direct &= *p != '#' && *p != '0';
    }
    S.Width = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); p++)
        S.Width = S.Width * 10 + (*p - '0');
    if (*p == '.') {
        S.Precision = 0;
        for (p++; std::isdigit(static_cast<unsigned char>(*p)); p++)
            S.Precision = S.Precision * 10 + (*p - '0');
    }
    if (*p == 'l')
        p++;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    S.Upper = *p != c;
    S.Form = c == 'e' ? std::chars_format::scientific
             : c == 'f' ? std::chars_format::fixed : std::chars_format::general;
    return S;
}

FloatSpecStruct GlblFloatSpec = ParseFloatFormat(DefaultFloatFormat);
const FloatSpecStruct GlblAllDigitsSpec = ParseFloatFormat("%.17lg");

/* As snprintf writes r with the format S was taken from; -1 when the    */
/* text does not fit or S needs snprintf.                                */
int FormatDirect(char *Buf, int Size, double r, const FloatSpecStruct &S)
{
    if (!S.Direct || !std::isfinite(r) || Size < 2)
        return -1;
    char *p = Buf;
    if (!std::signbit(r) && (S.Plus || S.Blank))
        *p++ = S.Plus ? '+' : ' ';
    std::to_chars_result R = std::to_chars(p, Buf + Size - 1, r, S.Form, S.Precision);
    if (R.ec != std::errc())
        return -1;
    char *End = R.ptr;
    if (S.Upper)
        std::transform(p, End, p, [](char c) { return c == 'e' ? 'E' : c; });
    int n = static_cast<int>(End - Buf);
    if (n < S.Width) {
        if (S.Width >= Size)
            return -1;
        if (S.Left)
            std::memset(Buf + n, ' ', static_cast<std::size_t>(S.Width - n));
        else {
            std::memmove(Buf + (S.Width - n), Buf, static_cast<std::size_t>(n));
            std::memset(Buf, ' ', static_cast<std::size_t>(S.Width - n));
        }
        n = S.Width;
    }
    Buf[n] = '\0';
    return n;
}

} // namespace

namespace vrn_ipf {

int FormatReal(char *Buf, int Size, double r, bool AllDigits)
{
    /* Writers read the format while they run; setters replace it only */
    /* between writes (the kernel's settings are set from one thread).  */
    int n = FormatDirect(Buf, Size, r, AllDigits ? GlblAllDigitsSpec : GlblFloatSpec);
    if (n < 0)
        n = std::snprintf(Buf, static_cast<std::size_t>(Size), AllDigits ? "%.17lg" : GlblFloatFormat.c_str(), r);
    return std::clamp(n, 0, Size - 1);
}

} // namespace vrn_ipf

const char *IPSetFloatFormat(const char *FloatFormat)
{
    std::lock_guard<std::mutex> Lock(GlblFormatLock);
    GlblPrevFormat = GlblFloatFormat;
    if (FloatFormat == nullptr || !IsValidFloatFormat(FloatFormat)) {
        VornWarningMsgPrintf("Float format \"%s\" rejected: a single floating conversion such as \"%s\" is expected.\n",
                             FloatFormat != nullptr ? FloatFormat : "(null)", DefaultFloatFormat);
        return GlblPrevFormat.c_str();
    }
    GlblFloatFormat = FloatFormat;
    GlblFloatSpec = ParseFloatFormat(FloatFormat);
    return GlblPrevFormat.c_str();
}
