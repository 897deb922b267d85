/* Text queries of the script windows. */
#include "VrnDspScriptText.h"

#include <cwctype>

#include <wx/string.h>

#include "TarvexInterp.h"
#include "vorn/vrn_base.h"

namespace {

// Line breaks count as blanks, so a name and its "=" may stand on different lines.
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n';
}

int SkipBlanks(const std::wstring &Text, int i)
{
    while (i < static_cast<int>(Text.size()) && IsBlank(Text[static_cast<size_t>(i)]))
        i++;
    return i;
}

/* Whole-word hits of Name from the start under the case rule: once the   */
/* name has been met in its own case, hits in another case are skipped.  */
template <typename F> int ScanHits(const std::wstring &Text, const std::wstring &Name, F &&Accept)
{
    if (Name.empty())
        return -1;
    // For "Box", the text "Box; box = 3" has no assignment: the exact hit at 0 is not accepted but
    // still rules out the "box" at 5. In "box = 1; Box = 2" the hit at 0 counts, as the exact case
    // has not been met yet.
    bool ExactSeen = false;
    for (int Hit = VrnDspScriptFindWord(Text, 0, Name, true); Hit >= 0;
         Hit = VrnDspScriptFindWord(Text, Hit + 1, Name, true)) {
        bool Exact = Text.compare(static_cast<size_t>(Hit), Name.size(), Name) == 0;
        if (!Exact && ExactSeen)
            continue;
        ExactSeen = ExactSeen || Exact;
        if (Accept(Hit))
            return Hit;
    }
    return -1;
}

/* The run of characters of class Is around Anchor. */
template <typename F> std::wstring RunAround(const std::wstring &Text, int Anchor, F &&Is, int *Start)
{
    int b = Anchor, e = Anchor;
    while (b > 0 && Is(Text[static_cast<size_t>(b - 1)]))
        b--;
    while (e < static_cast<int>(Text.size()) && Is(Text[static_cast<size_t>(e)]))
        e++;
    if (Start != nullptr)
        *Start = b;
    return Text.substr(static_cast<size_t>(b), static_cast<size_t>(e - b));
}

} // namespace

// One character becomes one character, so positions in the lowered text hold in the original;
// VrnDspScriptFindWord relies on that.
std::wstring VrnDspScriptLower(std::wstring s)
{
    for (wchar_t &c : s)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return s;
}

bool VrnDspIsIdentChar(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_';
}

bool VrnDspIsNumberChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
}

std::wstring VrnDspScriptWordAt(const std::wstring &Text, int Pos, int *Start)
{
    int n = static_cast<int>(Text.size());
    if (Pos < 0 || Pos >= n)
        return L"";
    // The left neighbour is tried before the right one: in "a b" position 1 gives "a". When all
    // three places fail, Start is left unset.
    int Anchor = -1;
    if (VrnDspIsIdentChar(Text[static_cast<size_t>(Pos)]))
        Anchor = Pos;
    else if (Pos > 0 && VrnDspIsIdentChar(Text[static_cast<size_t>(Pos - 1)]))
        Anchor = Pos - 1;
    else if (Pos < n - 1 && Text[static_cast<size_t>(Pos)] != L'\n' &&
             VrnDspIsIdentChar(Text[static_cast<size_t>(Pos + 1)]))
        Anchor = Pos + 1;
    return Anchor < 0 ? L"" : RunAround(Text, Anchor, VrnDspIsIdentChar, Start);
}

double VrnDspScriptNumberAt(const std::wstring &Text, int Pos, int *Start)
{
    int n = static_cast<int>(Text.size());
    if (Pos < 0 || Pos >= n)
        return VORN_INFNTY;
    int c = Text[static_cast<size_t>(Pos)] == L',' ? Pos + 1 : Pos;
    int Anchor = -1;
    if (VrnDspIsNumberChar(Text[static_cast<size_t>(Pos)]))
        Anchor = Pos;
    else if (c > 0 && c - 1 < n && VrnDspIsNumberChar(Text[static_cast<size_t>(c - 1)]))
        Anchor = c - 1;
    else if (c < n - 1 && Text[static_cast<size_t>(c)] != L'\n' && VrnDspIsNumberChar(Text[static_cast<size_t>(c + 1)]))
        Anchor = c + 1;
    if (Anchor < 0)
        return VORN_INFNTY;
    // The start is held in b first, so Start is written only once the run has parsed as a number.
    int b = 0;
    std::wstring Run = RunAround(Text, Anchor, VrnDspIsNumberChar, &b);
    double Value = 0.0;
    /* A run that is no number as a whole ("-", "1.2.3") counts as none.  */
    if (!wxString(Run).ToCDouble(&Value))
        return VORN_INFNTY;
    if (Start != nullptr)
        *Start = b;
    return Value;
}

int VrnDspScriptFindWord(const std::wstring &Text, int From, const std::wstring &Word, bool Whole)
{
    if (Word.empty() || From < 0)
        return -1;
    std::wstring L = VrnDspScriptLower(Text), W = VrnDspScriptLower(Word);
    // The search restarts one character after a rejected hit, so a whole-word search for "Box"
    // passes over "MyBox" and "Box_1" and still finds a separate "Box" behind them.
    for (size_t Hit = L.find(W, static_cast<size_t>(From)); Hit != std::wstring::npos; Hit = L.find(W, Hit + 1)) {
        size_t After = Hit + W.size();
        if (!Whole ||
            ((Hit == 0 || !VrnDspIsIdentChar(L[Hit - 1])) && (After >= L.size() || !VrnDspIsIdentChar(L[After]))))
            return static_cast<int>(Hit);
    }
    return -1;
}

int VrnDspScriptFindAssignment(const std::wstring &Text, const std::wstring &Name)
{
    return ScanHits(Text, Name, [&](int Hit) {
        int i = SkipBlanks(Text, Hit + static_cast<int>(Name.size()));
        return i < static_cast<int>(Text.size()) && Text[static_cast<size_t>(i)] == L'=';
    });
}

int VrnDspScriptFindMatrixStatement(const std::wstring &Text, const std::wstring &Name)
{
    int n = static_cast<int>(Text.size());
    return ScanHits(Text, Name, [&](int Hit) {
        int i = SkipBlanks(Text, Hit + static_cast<int>(Name.size()));
        if (i >= n || Text[static_cast<size_t>(i)] != L'=')
            return false;
        i = SkipBlanks(Text, i + 1);
        if (Text.compare(static_cast<size_t>(i), Name.size(), Name) != 0)
            return false;
        i = SkipBlanks(Text, i + static_cast<int>(Name.size()));
        // In "B = B2 * M" i lands on the "2", so the line is not taken as a matrix statement of B.
        return i < n && Text[static_cast<size_t>(i)] == L'*';
    });
}

std::vector<int> VrnDspScriptOccurrences(const std::wstring &Text, const std::wstring &Name)
{
    std::vector<int> Hits;
    // Accepting no hit makes ScanHits walk the whole text, so its return value says nothing here.
    ScanHits(Text, Name, [&](int Hit) {
        Hits.push_back(Hit);
        return false;
    });
    return Hits;
}

int VrnDspScriptFindViewObj(const std::wstring &Text, const std::wstring &Name, int InterpId)
{
    if (InterpId != 1 || Name.empty())
        return -1;
    // The line to look for comes from the same builder that EnsureViewObj writes with, so both
    // keep the same form.
    char *Cmd = nullptr;
    TarvexMakeViewObjCommand(wxString(Name).utf8_str().data(), &Cmd);
    std::wstring Line = wxString::FromUTF8(Cmd).ToStdWstring();
    VornFree(Cmd);
    /* The last line of a text has no line break of its own. */
    if (!Line.empty() && Line.back() == L'\n')
        Line.pop_back();
    for (int Hit = VrnDspScriptFindWord(Text, 0, Line, false); Hit >= 0;
         Hit = VrnDspScriptFindWord(Text, Hit + 1, Line, false)) {
        // More text on the same line rules a hit out: a statement followed by a blank or a comment
        // is not found.
        size_t After = static_cast<size_t>(Hit) + Line.size();
        if (After == Text.size() || Text[After] == L'\n')
            return Hit;
    }
    return -1;
}

std::string VrnDspScriptScanCopy(const std::wstring &Text)
{
    // Each wide character gives one byte, so a position found in the copy is valid in Text; UTF-8
    // would shift those behind an accented letter. A null character becomes "?" too, so the string
    // from c_str() is not cut short.
    std::string s(Text.size(), '?');
    for (size_t i = 0; i < Text.size(); i++)
        if (Text[i] > 0 && Text[i] < 128)
            s[i] = static_cast<char>(Text[i]);
    return s;
}

bool VrnDspScriptStatementAt(const std::wstring &Text, int Pos, int InterpId, int *Start, int *End)
{
    // This early return leaves Start and End as the caller preset them; past it they are reset to
    // -1 before the scan, so the presets are lost even when nothing is found.
    if (InterpId != 1 || Pos < 0)
        return false;
    std::string Scan = VrnDspScriptScanCopy(Text);
    *Start = *End = -1;
    TarvexGetStatementAt(Scan.c_str(), Pos, InterpId, Start, End);
    return *Start != -1 && *End != -1;
}

void VrnDspScriptWidenToLines(const std::wstring &Text, int *Start, int *End)
{
    /* One line break goes with the statement: the one after it, else the */
    /* one before it, so the lines around it never join.                  */
    if (*End > *Start && Text[static_cast<size_t>(*End - 1)] == L'\n')
        return;
    // In "A;\nB;\nC;" the statement at 3..5 grows to 3..6 and leaves "A;\nC;"; the last one at
    // 6..8 has no break behind it, grows to 5..8 and leaves "A;\nB;".
    if (*End < static_cast<int>(Text.size()) && Text[static_cast<size_t>(*End)] == L'\n')
        (*End)++;
    else if (*Start > 0 && Text[static_cast<size_t>(*Start - 1)] == L'\n')
        (*Start)--;
}

std::wstring VrnDspScriptAssignmentAt(const std::wstring &Text, int Pos, int InterpId, std::wstring *Name)
{
    Name->clear();
    int n = static_cast<int>(Text.size());
    if (Pos < 0 || Pos >= n)
        return L"";
    // The walk left ends at the nearest "=" or at a line break, so Pos has to be on or after the
    // "=" and on its line.
    int q = Pos;
    while (q > 0 && Text[static_cast<size_t>(q)] != L'\n' && Text[static_cast<size_t>(q)] != L'=')
        q--;
    if (Text[static_cast<size_t>(q)] != L'=')
        return L"";
    int e = q - 1;
    while (e >= 0 && (Text[static_cast<size_t>(e)] == L' ' || Text[static_cast<size_t>(e)] == L'\t'))
        e--;
    if (e < 0 || !VrnDspIsIdentChar(Text[static_cast<size_t>(e)]))
        return L"";
    *Name = RunAround(Text, e, VrnDspIsIdentChar, nullptr);
    // The lookup gives the first assignment of that name, which may be another one than the one at
    // Pos; the range check at the end then returns an empty statement with Name still set.
    int w = VrnDspScriptFindAssignment(Text, *Name);
    if (w < 0)
        return L"";
    int Start = w, End = n;
    if (InterpId == 1 && !VrnDspScriptStatementAt(Text, w, InterpId, &Start, &End))
        return L"";
    /* A written function statement ends in ":" and a line break. */
    std::wstring Stmt = Text.substr(static_cast<size_t>(w), static_cast<size_t>(End - w));
    size_t Cut = Stmt.find(InterpId == 1 ? L":\n" : L"\n");
    // In "B = f(x):\n" the colon is at 8, so End becomes 8 and the colon stays out of the result.
    if (Cut != std::wstring::npos)
        End = w + static_cast<int>(Cut);
    return w < Pos && Pos < End ? Text.substr(static_cast<size_t>(w), static_cast<size_t>(End - w)) : L"";
}
