/* IGES sections and records: fixed 80-column lines, directory entries,    */
/* parameter data with the file's own delimiters and Hollerith strings.    */
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "xfmt/iges_internal.h"
#include "xfmt/xfmt_internal.h"

namespace xfmt::iges {

namespace {

// Cuts the bytes of an IGES file into padded 80-column records, sorts these by section and turns
// each pair of directory lines into an entity with tokenised parameters. ParseFile runs the steps
// in a fixed order: Split must have checked the sections before Global reads them, and Global must
// have found the delimiters before ReadEntity can tokenise anything. A fault in the sections or
// the global parameters ends the parse, while a fault in one entity is reported and leaves just
// that entity with Ok false.
constexpr size_t RecLen = 80;

/* The file's 80-column records; a file without line breaks is cut every  */
/* 80 bytes, short lines are padded, blank lines dropped.                 */
std::vector<std::string> Records(const std::string &Data)
{
    std::vector<std::string> R;
    // Without a line feed and with a size that is a multiple of 80, each cut at p + 80 stays
    // inside the data. Other files are cut at their line feeds.
    bool Fixed = Data.find('\n') == std::string::npos && Data.size() % RecLen == 0;
    size_t p = 0;
    while (p < Data.size()) {
        size_t e = Fixed ? p + RecLen : Data.find('\n', p);
        if (e == std::string::npos)
            e = Data.size();
        std::string L = Data.substr(p, e - p);
        p = Fixed ? e : e + 1;
        while (!L.empty() && (L.back() == '\r' || L.back() == '\n'))
            L.pop_back();
        if (L.find_first_not_of(' ') == std::string::npos)
            continue;
        // Longer lines are cut and shorter ones padded, so that the fixed column offsets used
        // below exist in each record.
        L.resize(RecLen, ' ');
        R.push_back(L);
    }
    return R;
}

std::string Trim(const std::string &s)
{
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

/* An integer field of a directory line (blank is 0). */
bool Field(const std::string &Line, int k, int &V)
{
    // k counts eight-column fields from 0, so k = 8 is columns 65 to 72. The range test comes
    // before the narrowing to int, and V keeps its old value on failure.
    std::string t = Trim(Line.substr(8 * k, 8));
    long long I;
    if (!ToInt(Param{false, t}, I) || I < INT_MIN || I > INT_MAX)
        return false;
    V = int(I);
    return true;
}

// Points into the vector of records given to Split, which must outlive this and must not change
// size meanwhile.
struct Sections {
    std::vector<const std::string *> S, G, D, P;
    int DFirstLine = 0; /* File line of the first D record. */
};

// Sorts the records by the letter in column 73. At is the place in SGDPT of the last section seen
// and may not fall, so a G after a D is refused; reading stops at T, and a missing S or T is
// accepted. Success guarantees G, D and P records and an even number of D lines, which ReadEntity
// takes in pairs.
bool Split(const char *FileName, const std::vector<std::string> &Recs, Sections &Sec)
{
    const std::string Order = "SGDPT";
    size_t At = 0;
    for (size_t i = 0; i < Recs.size(); i++) {
        char c = Recs[i][72];
        if (c == 'B' || c == 'C') {
            Warn(FileName, int(i) + 1, "binary and compressed IGES files are not supported");
            return false;
        }
        size_t k = Order.find(c);
        if (c == ' ' || k == std::string::npos || k < At) {
            Warn(FileName, int(i) + 1, "record of no section or out of section order (column 73 is '%c')", c);
            return false;
        }
        At = k;
        if (c == 'T')
            break;
        if (c == 'D' && Sec.D.empty())
            Sec.DFirstLine = int(i) + 1;
        (c == 'S' ? Sec.S : c == 'G' ? Sec.G : c == 'D' ? Sec.D : Sec.P).push_back(&Recs[i]);
    }
    if (Sec.G.empty() || Sec.D.empty() || Sec.P.empty()) {
        Warn(FileName, int(Recs.size()), "IGES file without %s section",
             Sec.G.empty()   ? "a global"
             : Sec.D.empty() ? "a directory"
                             : "a parameter");
        return false;
    }
    if (Sec.D.size() % 2 != 0) {
        Warn(FileName, Sec.DFirstLine + int(Sec.D.size()) - 1, "directory section of an odd number of lines");
        return false;
    }
    return true;
}

// Finds the two delimiters by hand, since Tokenise needs them, then tokenises the whole section
// from its start. In "1H,,1H;," the third character gives PD, the comma after it is the delimiter
// itself, and the next 1H gives RD. A leading comma means a defaulted first parameter; a second
// parameter not written as 1H leaves RD at its default.
bool Global(const char *FileName, const Sections &Sec, File &F)
{
    std::string G;
    for (const std::string *L : Sec.G)
        G += L->substr(0, 72);
    int Line = int(Sec.S.size()) + 1;
    /* The first two parameters name the delimiters, defaulting to , and ;. */
    size_t i = G.find_first_not_of(' ');
    if (i != std::string::npos && G.compare(i, 2, "1H") == 0 && i + 2 < G.size()) {
        F.PD = G[i + 2];
        i += 3;
    } else if (i == std::string::npos || G[i] != ',') {
        Warn(FileName, Line, "global section does not start with its parameter delimiter");
        return false;
    }
    i = G.find_first_not_of(' ', i);
    if (i == std::string::npos || G[i] != F.PD) {
        Warn(FileName, Line, "global section: no delimiter after the first parameter");
        return false;
    }
    i = G.find_first_not_of(' ', i + 1);
    if (i != std::string::npos && G.compare(i, 2, "1H") == 0 && i + 2 < G.size())
        F.RD = G[i + 2];
    // A digit or H would be confused with the length of a Hollerith string, and blanks are skipped
    // between parameters, so none of these can delimit.
    if (F.PD == F.RD || std::isdigit((unsigned char)F.PD) || std::isdigit((unsigned char)F.RD) || F.PD == ' ' ||
        F.RD == ' ' || F.PD == 'H' || F.RD == 'H') {
        Warn(FileName, Line, "unusable delimiters '%c' and '%c'", F.PD, F.RD);
        return false;
    }
    std::string Err;
    if (!Tokenise(G, F.PD, F.RD, F.Global, Err)) {
        Warn(FileName, Line, "global section: %s", Err.c_str());
        return false;
    }
    return true;
}

/* Directory entry k (lines 2k, 2k+1 of D) and its parameters. */
void ReadEntity(const char *FileName, const Sections &Sec, const File &F, size_t k, Entity &E)
{
    const std::string &L1 = *Sec.D[2 * k], &L2 = *Sec.D[2 * k + 1];
    E.DLine = int(2 * k + 1);
    int Line = Sec.DFirstLine + int(2 * k);
    int Type2 = 0;
    bool Ok = Field(L1, 0, E.Type) && Field(L1, 1, E.ParamPtr) && Field(L1, 2, E.Structure) &&
              Field(L1, 3, E.LineFont) && Field(L1, 4, E.Level) && Field(L1, 5, E.View) && Field(L1, 6, E.XformPtr) &&
              Field(L1, 7, E.LabelDisp) && Field(L2, 0, Type2) && Field(L2, 1, E.LineWeight) && Field(L2, 2, E.Color) &&
              Field(L2, 3, E.ParamLines) && Field(L2, 4, E.Form) && Field(L2, 8, E.Subscript);
    if (!Ok) {
        Warn(FileName, Line, "entity D%d: a directory field is not a number", E.DLine);
        return;
    }
    // Four two-digit numbers in columns 65 to 72: "00010001" gives 0, 1, 0, 1. A leading blank
    // counts as 0, and a pair starting with neither a digit nor a blank becomes 0 instead of
    // failing the entity.
    for (int j = 0; j < 4; j++) {
        std::string t = L1.substr(64 + 2 * j, 2);
        E.Status[j] = std::isdigit((unsigned char)t[0]) || t[0] == ' '
                          ? (t[0] == ' ' ? 0 : t[0] - '0') * 10 + (std::isdigit((unsigned char)t[1]) ? t[1] - '0' : 0)
                          : 0;
    }
    E.Label = Trim(L2.substr(56, 8));
    if (Type2 != E.Type) {
        Warn(FileName, Line + 1, "entity D%d: type %d on its first directory line, %d on its second", E.DLine, E.Type,
             Type2);
        return;
    }
    long long NP = (long long)Sec.P.size();
    // The last test subtracts so that two large ints cannot overflow in a sum. With 10 parameter
    // lines and ParamPtr 9, at most 2 lines are accepted.
    if (E.ParamPtr < 1 || E.ParamLines < 1 || E.ParamPtr > NP || E.ParamLines > NP - E.ParamPtr + 1) {
        Warn(FileName, Line, "entity D%d: parameter lines %d to %lld outside the %lld parameter lines", E.DLine,
             E.ParamPtr, (long long)E.ParamPtr + E.ParamLines - 1, NP);
        return;
    }
    std::string Text;
    for (int j = 0; j < E.ParamLines; j++) {
        const std::string &PL = *Sec.P[size_t(E.ParamPtr - 1 + j)];
        int Back = 0;
        // Columns 65 to 72 of a parameter line name the directory entry that owns it; a mismatch
        // means the range reaches into another entity's data.
        if (!Field(PL, 8, Back) || Back != E.DLine) {
            Warn(FileName, Line, "entity D%d: its parameter line P%d belongs to D%s", E.DLine, E.ParamPtr + j,
                 Trim(PL.substr(64, 8)).c_str());
            return;
        }
        // Joined with their padding and no separator, because a Hollerith string may run across
        // the line end and counts its blanks.
        Text += PL.substr(0, 64);
    }
    std::string Err;
    std::vector<Param> P;
    long long T;
    if (!Tokenise(Text, F.PD, F.RD, P, Err)) {
        Warn(FileName, Line, "entity D%d: %s", E.DLine, Err.c_str());
        return;
    }
    if (P.empty() || !ToInt(P[0], T) || T != E.Type) {
        Warn(FileName, Line, "entity D%d: its parameters are not of type %d", E.DLine, E.Type);
        return;
    }
    // The repeated type is dropped, so P[0] is the first parameter after it. Ok is set last; each
    // early return above leaves it false.
    E.P.assign(P.begin() + 1, P.end());
    E.Ok = true;
}

} // namespace

// Appends to Out without clearing it. Expect records that a delimiter was just passed, so that the
// end still yields a defaulted parameter: "1,,2;" gives 1, empty, 2, while "1,;" gives 1 and
// empty, and ";" gives none. A missing record delimiter is no error; the end of Text then ends the
// list.
bool Tokenise(const std::string &Text, char PD, char RD, std::vector<Param> &Out, std::string &Err)
{
    size_t n = Text.size(), i = 0;
    bool Expect = false; /* A delimiter was passed: a parameter follows. */
    while (true) {
        while (i < n && Text[i] == ' ')
            i++;
        if (i >= n || Text[i] == RD) {
            if (Expect)
                Out.push_back(Param());
            return true;
        }
        if (Text[i] == PD) {
            Out.push_back(Param());
            i++;
            Expect = true;
            continue;
        }
        size_t j = i;
        while (j < n && std::isdigit((unsigned char)Text[j]))
            j++;
        // Digits directly followed by H start a string that ends by its length, not at a
        // delimiter: "3HA,B,5" gives the string "A,B" and then 5.
        if (j > i && j < n && Text[j] == 'H') {
            // Nine digits fit an unsigned long of 32 bits, so the conversion cannot overflow.
            if (j - i > 9) {
                Err = "Hollerith length too long";
                return false;
            }
            size_t Len = std::strtoul(Text.substr(i, j - i).c_str(), nullptr, 10);
            if (Len > n - j - 1) {
                Err = "Hollerith string of " + std::to_string(Len) + " characters runs past the data";
                return false;
            }
            Out.push_back(Param{true, Text.substr(j + 1, Len)});
            i = j + 1 + Len;
            while (i < n && Text[i] == ' ')
                i++;
            if (i < n && Text[i] != PD && Text[i] != RD) {
                Err = "text after a Hollerith string";
                return false;
            }
        } else {
            size_t k = i;
            while (k < n && Text[k] != PD && Text[k] != RD)
                k++;
            Out.push_back(Param{false, Trim(Text.substr(i, k - i))});
            i = k;
        }
        Expect = false;
        if (i < n && Text[i] == PD) {
            i++;
            Expect = true;
        }
    }
}

// Rewrites a D exponent to E, so 1.5D3 reads as 1500. The whole text must be a number and the
// result finite; R may have been written even when false is returned.
bool ToReal(const Param &P, double &R)
{
    if (P.IsString)
        return false;
    if (P.Text.empty()) {
        R = 0;
        return true;
    }
    std::string t = P.Text;
    for (char &c : t)
        if (c == 'D' || c == 'd')
            c = 'E';
    char *e;
    errno = 0;
    R = std::strtod(t.c_str(), &e);
    return e != t.c_str() && *e == '\0' && std::isfinite(R);
}

bool ToInt(const Param &P, long long &I)
{
    double R;
    // Going through double makes 3.0 and 1D2 count as integers. The limit of 9.0e15 lies below
    // 2^53, so each integer in range is held exactly.
    if (!ToReal(P, R) || R != std::floor(R) || std::fabs(R) > 9.0e15)
        return false;
    I = (long long)R;
    return true;
}

// The length is in bytes: "ABC" gives "3HABC".
std::string Hollerith(const std::string &Text)
{
    return std::to_string(Text.size()) + "H" + Text;
}

// F should come in fresh, since its default delimiters and empty Global are relied on. True says
// that the sections were usable, not that any entity is Ok.
bool ParseFile(const char *FileName, const std::string &Data, File &F)
{
    std::vector<std::string> Recs = Records(Data);
    Sections Sec;
    if (Recs.empty()) {
        Warn(FileName, 1, "empty IGES file");
        return false;
    }
    if (!Split(FileName, Recs, Sec) || !Global(FileName, Sec, F))
        return false;
    F.DFirstLine = Sec.DFirstLine;
    F.Ents.resize(Sec.D.size() / 2);
    for (size_t k = 0; k < F.Ents.size(); k++)
        ReadEntity(FileName, Sec, F, k, F.Ents[k]);
    return true;
}

} // namespace xfmt::iges
