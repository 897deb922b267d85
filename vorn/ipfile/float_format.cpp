/* The real format of the text writer. Only one floating conversion of a
 * double is accepted, with no other text: its output must read back as one
 * number. Its digits come from the fixed-precision generator, rounded as
 * snprintf rounds them; to_chars with the format's precision takes the
 * near-ties the generator leaves and the precisions beyond it, and snprintf
 * the flags neither has a form of ('#', '0') and non-finite values. */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "ipfile/decimal_digits.h"
#include "ipfile/ipf_tokens.h"

namespace {

constexpr const char *DefaultFloatFormat = "%-16.14lg";
constexpr int MaxFieldDigits = 40;

/* A checked format taken apart: what to_chars needs of it. */
struct FloatSpecStruct {
    bool Direct = false; /* No flag beyond '-', ' ' and '+'. */
    bool Plus = false, Upper = false;
    int Precision = 6;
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
        S.Plus |= *p == '+';
        S.Direct &= *p != '#' && *p != '0';
    }
    /* The field width only adds blanks, which the text drops. */
    while (std::isdigit(static_cast<unsigned char>(*p)))
        p++;
    if (*p == '.') {
        S.Precision = 0;
        for (p++; std::isdigit(static_cast<unsigned char>(*p)); p++)
            S.Precision = S.Precision * 10 + (*p - '0');
    }
    if (*p == 'l')
        p++;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    S.Upper = *p != c;
    S.Form = c == 'e'   ? std::chars_format::scientific
             : c == 'f' ? std::chars_format::fixed
                        : std::chars_format::general;
    return S;
}

FloatSpecStruct GlblFloatSpec = ParseFloatFormat(DefaultFloatFormat);
const FloatSpecStruct GlblAllDigitsSpec = ParseFloatFormat("%.17lg");

/* %e, %f or %g of a finite a >= 0, without sign, into p (64 bytes at   */
/* least) from its rounded digits; the end, or nullptr when they cannot  */
/* decide (a near-tie) or the format needs more digits than they give.   */
char *FormatRounded(char *p, double a, const FloatSpecStruct &S)
{
    std::uint64_t N;
    if (S.Form == std::chars_format::fixed) {
        if (!vrn_ipf::RoundToDecimals(a, S.Precision, N))
            return nullptr;
        int Len = 1;
        for (std::uint64_t t = N; t >= 10; t /= 10)
            Len++;
        Len = std::max(Len, S.Precision + 1);
        char *Point = vrn_ipf::WriteDigits(p, N, Len) - S.Precision;
        if (S.Precision == 0)
            return Point;
        std::memmove(Point + 1, Point, static_cast<std::size_t>(S.Precision));
        *Point = '.';
        return Point + 1 + S.Precision;
    }
    bool Sci = S.Form == std::chars_format::scientific;
    int P = Sci ? S.Precision + 1 : std::max(S.Precision, 1), Exp;
    if (P > vrn_ipf::MaxRoundedDigits || !vrn_ipf::RoundToSignificant(a, P, N, Exp))
        return nullptr;
    if (!Sci && Exp >= -4 && Exp < P) {
        /* Fixed notation, trailing zeros dropped: the digits go where they */
        /* stand, behind "0.000" or with the point moved in.                */
        int Lead = Exp < 0 ? 1 - Exp : 0;
        char *Digits = p + Lead, *End = vrn_ipf::WriteDigits(Digits, N, P);
        while (End > Digits + std::max(Exp + 1, 1) && End[-1] == '0')
            End--;
        if (Exp < 0) {
            std::memset(p, '0', static_cast<std::size_t>(Lead));
            p[1] = '.';
            return End;
        }
        char *Point = Digits + Exp + 1;
        if (End == Point)
            return End;
        std::memmove(Point + 1, Point, static_cast<std::size_t>(End - Point));
        *Point = '.';
        return End + 1;
    }
    /* %e keeps all its digits, %g drops the trailing zeros. */
    char *End = vrn_ipf::WriteDigits(p + 1, N, P);
    if (!Sci)
        while (End > p + 2 && End[-1] == '0')
            End--;
    p[0] = p[1];
    p[1] = '.';
    if (End == p + 2)
        End = p + 1;
    *End++ = 'e';
    *End++ = Exp < 0 ? '-' : '+';
    int e = std::abs(Exp);
    if (e >= 100)
        *End++ = static_cast<char>('0' + e / 100);
    *End++ = static_cast<char>('0' + e / 10 % 10);
    *End++ = static_cast<char>('0' + e % 10);
    return End;
}

/* As snprintf writes r with the format S was taken from, without its   */
/* blanks; -1 when the text does not fit or S needs snprintf.            */
int FormatDirect(char *Buf, int Size, double r, const FloatSpecStruct &S)
{
    if (!S.Direct || !std::isfinite(r) || Size < 2)
        return -1;
    char *p = Buf;
    if (std::signbit(r))
        *p++ = '-';
    else if (S.Plus)
        *p++ = '+';
    char *End = Size - (p - Buf) >= 64 ? FormatRounded(p, std::fabs(r), S) : nullptr;
    if (End == nullptr) {
        std::to_chars_result R = std::to_chars(p, Buf + Size - 1, std::fabs(r), S.Form, S.Precision);
        if (R.ec != std::errc())
            return -1;
        End = R.ptr;
    }
    if (S.Upper)
        std::transform(p, End, p, [](char c) { return c == 'e' ? 'E' : c; });
    *End = '\0';
    return static_cast<int>(End - Buf);
}

} // namespace

namespace vrn_ipf {

int FormatReal(char *Buf, int Size, double r, bool AllDigits)
{
    /* Writers read the format while they run; setters replace it only */
    /* between writes (the kernel's settings are set from one thread).  */
    int n = FormatDirect(Buf, Size, r, AllDigits ? GlblAllDigitsSpec : GlblFloatSpec);
    if (n >= 0)
        return n;
    n = std::snprintf(Buf, static_cast<std::size_t>(Size), AllDigits ? "%.17lg" : GlblFloatFormat.c_str(), r);
    n = std::clamp(n, 0, Size - 1);
    while (n > 0 && Buf[n - 1] == ' ')
        n--;
    int Lead = static_cast<int>(std::strspn(Buf, " "));
    Lead = std::min(Lead, n);
    std::memmove(Buf, Buf + Lead, static_cast<std::size_t>(n - Lead));
    Buf[n - Lead] = '\0';
    return n - Lead;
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
