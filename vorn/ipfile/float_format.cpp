/* The real format of the text writer. Only one floating conversion of a
 * double is accepted, with no other text: its output must read back as one
 * number. The common formats are written by to_chars, which gives
 * snprintf's text for a given precision at a fraction of its cost; flags
 * that to_chars has no form of ('#', '0') and non-finite values go through
 * snprintf. %e and %g with at most 15 significant digits are rounded from
 * the shortest round-trip digits, cheaper still than to_chars with a
 * precision. */
#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

/* The shortest digits of a normal r taken to P <= 15 significant ones   */
/* give the digits of r rounded to P: no boundary between P-digit numbers */
/* lies between r and its shortest digits, or shorter digits (or closer   */
/* ones of the same length) would lie there too, and P-digit numbers lie  */
/* farther apart than r's neighbours. Only a tail of exactly one 5 leaves */
/* the side open. The digits without trailing zeros go to Digits, the     */
/* decimal exponent of the first to Exp; false on a tie or a subnormal r. */
bool RoundedDigits(double r, int P, char (&Digits)[24], int &Len, int &Exp)
{
    if (r != 0 && std::fabs(r) < DBL_MIN)
        return false;
    char Text[32];
    std::to_chars_result R = std::to_chars(Text, Text + sizeof(Text), std::fabs(r), std::chars_format::scientific);
    const char *e = std::find(Text, R.ptr, 'e');
    Len = 0;
    for (const char *p = Text; p < e; p++)
        if (*p != '.')
            Digits[Len++] = *p;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), R.ptr, Exp);
    if (Len > P) {
        if (Len == P + 1 && Digits[P] == '5')
            return false;
        bool Up = Digits[P] >= '5';
        Len = P;
        for (int i = Len - 1; Up && i >= 0; i--) {
            Up = Digits[i] == '9';
            Digits[i] = Up ? '0' : static_cast<char>(Digits[i] + 1);
        }
        if (Up) {
            Digits[0] = '1';
            Len = 1;
            Exp++;
        }
    }
    while (Len > 1 && Digits[Len - 1] == '0')
        Len--;
    return true;
}

/* %.Ne or %.Ng of a finite r from its rounded shortest digits, without   */
/* sign, into p (40 bytes at least); the end, or nullptr when the digits   */
/* cannot decide (more than 15 significant digits, %f, a tie, subnormals). */
char *FormatFromShortest(char *p, double r, const FloatSpecStruct &S)
{
    bool Sci = S.Form == std::chars_format::scientific;
    if (!Sci && S.Form != std::chars_format::general)
        return nullptr;
    int P = Sci ? S.Precision + 1 : std::max(S.Precision, 1);
    char Digits[24];
    int Len = 0, Exp = 0;
    if (P > 15 || !RoundedDigits(r, P, Digits, Len, Exp))
        return nullptr;
    if (!Sci && Exp >= -4 && Exp < P) {
        /* Fixed notation, trailing zeros dropped. */
        if (Exp < 0) {
            *p++ = '0';
            *p++ = '.';
            p = std::fill_n(p, -Exp - 1, '0');
            return std::copy(Digits, Digits + Len, p);
        }
        for (int i = 0; i <= Exp; i++)
            *p++ = i < Len ? Digits[i] : '0';
        if (Len > Exp + 1) {
            *p++ = '.';
            p = std::copy(Digits + Exp + 1, Digits + Len, p);
        }
        return p;
    }
    /* %e keeps all its digits, %g drops the trailing zeros. */
    int Frac = Sci ? S.Precision : Len - 1;
    *p++ = Digits[0];
    if (Frac > 0) {
        *p++ = '.';
        for (int i = 1; i <= Frac; i++)
            *p++ = i < Len ? Digits[i] : '0';
    }
    *p++ = 'e';
    *p++ = Exp < 0 ? '-' : '+';
    int a = std::abs(Exp);
    if (a >= 100)
        *p++ = static_cast<char>('0' + a / 100);
    *p++ = static_cast<char>('0' + a / 10 % 10);
    *p++ = static_cast<char>('0' + a % 10);
    return p;
}

/* As snprintf writes r with the format S was taken from; -1 when the    */
/* text does not fit or S needs snprintf.                                */
int FormatDirect(char *Buf, int Size, double r, const FloatSpecStruct &S)
{
    if (!S.Direct || !std::isfinite(r) || Size < 2)
        return -1;
    char *p = Buf;
    if (std::signbit(r))
        *p++ = '-';
    else if (S.Plus || S.Blank)
        *p++ = S.Plus ? '+' : ' ';
    char *End = Size - (p - Buf) > 40 ? FormatFromShortest(p, r, S) : nullptr;
    if (End == nullptr) {
        std::to_chars_result R = std::to_chars(p, Buf + Size - 1, std::fabs(r), S.Form, S.Precision);
        if (R.ec != std::errc())
            return -1;
        End = R.ptr;
    }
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
