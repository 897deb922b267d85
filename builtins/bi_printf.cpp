/* PRINTF and PRINTFILE. Conversion specifications come from scripts, so
 * each one is checked against the flags, width and precision forms listed
 * below before it reaches the C library: nothing else (no '*', no 'n', no
 * length letters, no huge widths) is ever formatted. */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

#include "TarvexBuiltins.h"
#include "VrnDspBsLog.h"
#include "bi_common.h"

namespace {

// Formats script values through printf-style control strings and sends the text to the
// interpreter's log or to a file chosen beforehand. A PrintfRun walks the control string once,
// taking the next list value at each conversion and adding to Text. The first failure stops the
// walk, and the error message replaces the text built so far. The open print file is state shared
// between the two commands at the end: one sets it, the other writes to it when it is not null.
constexpr int MaxSpecLen = 10;
constexpr int MaxFieldWidth = 64;
const char DefaultFloatFormat[] = "%-16.14lg";

FILE *GlblPrintFile = nullptr;

bool IsConversionLetter(char c)
{
    // strchr also matches the terminating zero of its search string, so without the first test the
    // end of the control string would count as a letter.
    return c != 0 && std::strchr("DEFGPXcdefgiopsuvx", c) != nullptr;
}

/* Flags from "-+ #0", then a width and an optional precision of digits, */
/* each at most MaxFieldWidth.                                            */
bool SpecIsSafe(const std::string &Spec)
{
    // Traced on "-16.14": the flag loop takes '-', the first pass reads 16 and steps over the
    // point, the second reads 14, and the end is reached, so it passes. "5l" fails because 'l'
    // stands where only a point may follow the width.
    std::size_t i = 0;
    while (i < Spec.size() && std::strchr("-+ #0", Spec[i]) != nullptr)
        i++;
    for (int Part = 0; Part < 2; Part++) {
        int Value = 0;
        while (i < Spec.size() && Spec[i] >= '0' && Spec[i] <= '9') {
            Value = Value * 10 + (Spec[i++] - '0');
            // Testing after each digit keeps Value at 649 or less, so a long run of digits cannot
            // overflow the int.
            if (Value > MaxFieldWidth)
                return false;
        }
        if (Part == 0) {
            if (i == Spec.size())
                return true;
            if (Spec[i++] != '.')
                return false;
        }
    }
    return i == Spec.size();
}

std::string FormatDouble(const std::string &Spec, char Letter, double v)
{
    std::string Fmt = "%" + Spec + Letter;
    // The widest case is %f on a double near 1e308: 309 digits, a sign, a point and at most 64
    // decimals, about 375 characters. Spec must already have passed SpecIsSafe, or this bound does
    // not hold.
    char Buf[2 * MaxFieldWidth + 400];
    std::snprintf(Buf, sizeof(Buf), Fmt.c_str(), v);
    return Buf;
}

std::string JoinCoords(const std::string &Spec, char Letter, const double *c, int n)
{
    std::string s;
    for (int i = 0; i < n; i++) {
        if (i > 0)
            s += ", ";
        s += FormatDouble(Spec, Letter, c[i]);
    }
    return s;
}

bool IsFloatLetter(char c)
{
    return c != 0 && std::strchr("EFefg", c) != nullptr;
}

class PrintfRun {
public:
    // Both pointers are borrowed and must outlive the run. The walk advances c and Next without
    // resetting them, so an object serves for one Run.
    PrintfRun(const char *Control, const IPObjectStruct *Values) : c(Control), Vals(Values) {}

    bool Run(std::string *Out)
    {
        bool Ok = Walk();
        *Out = Ok ? Text : Error;
        return Ok;
    }

private:
    const char *c;
    const IPObjectStruct *Vals;
    int Next = 0;
    std::string Text, Error;

    bool Fail(const char *Msg)
    {
        Error = Msg;
        return false;
    }

    bool Walk()
    {
        while (*c != 0) {
            if (*c == '\\') {
                char e = c[1];
                if (e == '%')
                    Text += '%';
                else if (e == 'n')
                    Text += '\n';
                else if (e == 't')
                    Text += '\t';
                // Other escapes are dropped along with their letter. A backslash at the very end
                // advances by one only, since two would step past the terminator.
                c += e != 0 ? 2 : 1;
            } else if (*c == '%') {
                c++;
                if (!Conversion())
                    return false;
            } else
                Text += *c++;
        }
        return true;
    }

    bool Conversion()
    {
        std::string Spec;
        // The scan stops at a conversion letter, at the end of the string or after ten characters.
        // In the last two cases Letter is not a conversion letter, and the check below reports it.
        while (*c != 0 && !IsConversionLetter(*c) && static_cast<int>(Spec.size()) < MaxSpecLen)
            Spec += *c++;
        char Letter = *c;
        if (Letter != 0)
            c++;
        // Running out of values is tested before the letter, so a bad conversion with no value
        // left reports the missing object. Surplus values are ignored.
        if (Vals == nullptr || Next >= IPListObjectLength(Vals))
            return Fail("PRINTF: Not enough objects for printf.");
        const IPObjectStruct *v = IPListObjectGet(Vals, Next++);
        if (!IsConversionLetter(Letter))
            return Fail("PRINTF: Unknown % control to print command.");
        if (!SpecIsSafe(Spec))
            return Fail("PRINTF: Unsupported flags, width or precision in % control.");
        switch (Letter) {
        case 'e':
        case 'f':
        case 'g':
        case 'E':
        case 'G':
            if (!IP_IS_NUM_OBJ(v))
                return Fail("PRINTF: Number expected.");
            Text += FormatDouble(Spec, Letter, v->U.R);
            return true;
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
        case 'c': return Integer(Spec, Letter, v);
        case 's': {
            if (!IP_IS_STR_OBJ(v))
                return Fail("PRINTF: String expected.");
            std::string Fmt = "%" + Spec + "s";
            // A string has no length limit, so a first call only measures. The buffer gets one
            // extra byte for the terminator, which pop_back then removes; a negative result from
            // snprintf yields an empty string.
            int n = std::snprintf(nullptr, 0, Fmt.c_str(), v->U.Str);
            std::string s(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
            std::snprintf(s.data(), s.size(), Fmt.c_str(), v->U.Str);
            s.pop_back();
            Text += s;
            return true;
        }
        case 'P':
            if (!IP_IS_PLANE_OBJ(v))
                return Fail("PRINTF: Plane expected.");
            // The letter that formats the four numbers follows the P, as in "%8.3Pf": Spec is
            // "8.3" and c now points at 'f'.
            if (!IsFloatLetter(*c))
                return Fail("PRINTF: Floaing point number command expected.");
            Text += JoinCoords(Spec, *c++, v->U.Plane, 4);
            return true;
        case 'p':
        case 'v': return Vector(Spec, v);
        case 'D': return Listing(Spec, v);
        default: return Fail("PRINTF: Unknown % control to print command.");
        }
    }

    bool Integer(const std::string &Spec, char Letter, const IPObjectStruct *v)
    {
        if (!IP_IS_NUM_OBJ(v))
            return Fail("PRINTF: Number expected.");
        double r = std::trunc(v->U.R);
        // The limit sits just below 2^63, about 9.223e18, so the cast to long long is defined.
        // Writing the test negated rejects NaN as well.
        if (!(std::fabs(r) < 9.2e18))
            return Fail("PRINTF: Number out of the integer range.");
        long long i = static_cast<long long>(r);
        std::string Fmt = "%" + Spec + (Letter == 'c' ? std::string("c") : std::string("ll") + Letter);
        char Buf[2 * MaxFieldWidth + 40];
        if (Letter == 'c')
            std::snprintf(Buf, sizeof(Buf), Fmt.c_str(), static_cast<int>(static_cast<unsigned char>(i)));
        else
            std::snprintf(Buf, sizeof(Buf), Fmt.c_str(), i);
        Text += Buf;
        return true;
    }

    bool Vector(const std::string &Spec, const IPObjectStruct *v)
    {
        if (!IP_IS_POINT_OBJ(v) && !IP_IS_VEC_OBJ(v) && !IP_IS_CTLPT_OBJ(v))
            return Fail("PRINTF: Vector or (Ctl) Point expected.");
        if (!IsFloatLetter(*c))
            return Fail("PRINTF: Floaing point number command expected.");
        char Letter = *c++;
        if (!IP_IS_CTLPT_OBJ(v)) {
            Text += JoinCoords(Spec, Letter, v->U.Pt, 3);
            return true;
        }
        int PtType = v->U.CtlPt.PtType;
        bool Rational = CAGD_IS_RATIONAL_PT(PtType);
        // A rational point prints n + 1 values from Coords[0]; others skip that slot and print n.
        // With n = 3 the heads are "P3, " and "E3, ", followed by four and three numbers.
        int n = CAGD_NUM_OF_PT_COORD(PtType);
        char Head[8];
        std::snprintf(Head, sizeof(Head), "%c%c, ", Rational ? 'P' : 'E', '0' + n % 10);
        Text += Head;
        Text += Rational ? JoinCoords(Spec, Letter, v->U.CtlPt.Coords, n + 1)
                         : JoinCoords(Spec, Letter, v->U.CtlPt.Coords + 1, n);
        return true;
    }

    bool Listing(const std::string &Spec, const IPObjectStruct *v)
    {
        char Letter = *c != 0 ? *c++ : 'g';
        std::string Fmt = "%" + Spec + "l" + Letter;
        // The object is printed directly rather than into Text, so text gathered so far must go
        // out first to keep its place. That text is no longer in the result and stays printed if a
        // later conversion fails.
        if (!Text.empty())
            TarvexLogInterpPutStr(Text.c_str());
        Text.clear();
        IPSetFloatFormat(Fmt.c_str());
        InptPrintObject(const_cast<IPObjectStruct *>(v));
        IPSetFloatFormat(DefaultFloatFormat);
        return true;
    }
};

} // namespace

bool TarvexBiFormatPrintf(const char *Control, const IPObjectStruct *Values, std::string *Out)
{
    return PrintfRun(Control != nullptr ? Control : "", Values).Run(Out);
}

void BiObjectPrintf(void **Args)
{
    std::string Out;
    if (!TarvexBiFormatPrintf(BiStr(Args, 0), BiObj(Args, 1), &Out)) {
        TarvexInterpPutStr(Out.c_str());
        return;
    }
    // Out can be empty after success, for instance when a %D conversion has already printed
    // everything.
    if (Out.empty())
        return;
    if (GlblPrintFile != nullptr) {
        std::fputs(Out.c_str(), GlblPrintFile);
        // Flushing after each statement lets the output be read while the file stays open.
        std::fflush(GlblPrintFile);
    } else {
        InptLogFilePutStr(Out.c_str());
        TarvexLogInterpPutStr(Out.c_str());
    }
}

void BiObjectPrintfSetFile(void **Args)
{
    if (GlblPrintFile != nullptr)
        std::fclose(GlblPrintFile);
    // Cleared before the name is looked at, so a null or empty name, or a failed fopen, sends
    // printing back to the log. Mode "w" empties an existing file, even one that was just closed
    // here.
    GlblPrintFile = nullptr;
    const char *Name = BiStr(Args, 0);
    if (Name != nullptr && Name[0] != 0)
        GlblPrintFile = std::fopen(Name, "w");
}
