/* The script window's text queries and the edits through which the main
 * window keeps a scene's script in step with interactive work. */
#include "TarvexInterp.h"
#include "VrnDspScriptText.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspTextWindowsHost.h"
#include "VrnDspWxTextEditWindow.h"

namespace {

std::wstring Wide(const char *s)
{
    return wxString::FromUTF8(s != nullptr ? s : "").ToStdWstring();
}

std::wstring Wide(const std::string &s)
{
    return Wide(s.c_str());
}

/* A heap command of the interpreter's text builders, taken over. */
wxString TakeCommand(char *Cmd)
{
    // FromUTF8 copies the text, so the buffer can be given back before s is returned; callers must
    // not free Cmd again.
    wxString s = wxString::FromUTF8(Cmd != nullptr ? Cmd : "");
    VornFree(Cmd);
    return s;
}

/* The end of the line holding Pos: its line break, or the text's end. */
int LineEnd(const std::wstring &T, int Pos)
{
    // With "a=1;\nb" and Pos 0 this gives 4, the index of the break itself, so a range up to it
    // leaves the break out.
    size_t Eol = T.find(L'\n', static_cast<size_t>(Pos));
    return Eol == std::wstring::npos ? static_cast<int>(T.size()) : static_cast<int>(Eol);
}

} // namespace

int VrnDspWxTextEditWindowClass::PositionAtPoint(const wxPoint &Pt) const
{
    long Pos = -1;
    // A point the control cannot place gives -1, which the word query answers with an empty string
    // and the number query with infinity.
    return HitTest(Pt, &Pos) == wxTE_HT_UNKNOWN ? -1 : static_cast<int>(Pos);
}

std::string VrnDspWxTextEditWindowClass::WordAt(int Pos, int *Start) const
{
    return VrnDspNarrow(VrnDspScriptWordAt(Text(), Pos, Start));
}

std::string VrnDspWxTextEditWindowClass::WordAtPoint(const wxPoint &Pt, int *Start) const
{
    return WordAt(PositionAtPoint(Pt), Start);
}

double VrnDspWxTextEditWindowClass::NumberAt(int Pos, int *Start) const
{
    return VrnDspScriptNumberAt(Text(), Pos, Start);
}

double VrnDspWxTextEditWindowClass::NumberAtPoint(const wxPoint &Pt, int *Start) const
{
    return NumberAt(PositionAtPoint(Pt), Start);
}

int VrnDspWxTextEditWindowClass::FindWord(int From, const std::string &Word, bool Whole) const
{
    return VrnDspScriptFindWord(Text(), From, Wide(Word), Whole);
}

int VrnDspWxTextEditWindowClass::FindAssignment(const std::string &Name) const
{
    return VrnDspScriptFindAssignment(Text(), Wide(Name));
}

int VrnDspWxTextEditWindowClass::FindMatrixStatement(const std::string &Name) const
{
    return VrnDspScriptFindMatrixStatement(Text(), Wide(Name));
}

int VrnDspWxTextEditWindowClass::FindViewObj(const char *Name) const
{
    return VrnDspScriptFindViewObj(Text(), Wide(Name), Interp);
}

std::string VrnDspWxTextEditWindowClass::StatementAt(int Pos, std::string *Name) const
{
    std::wstring WideName;
    std::wstring Stmt = VrnDspScriptAssignmentAt(Text(), Pos, Interp, &WideName);
    if (Name != nullptr)
        *Name = VrnDspNarrow(WideName);
    return VrnDspNarrow(Stmt);
}

void VrnDspWxTextEditWindowClass::WriteTextAndShow(const wxString &Str)
{
    WriteText(Str);
    ShowPosition(GetInsertionPoint());
}

void VrnDspWxTextEditWindowClass::RemoveRange(int Start, int End)
{
    // An empty or reversed range returns before SetSaved, so a script that did not change is not
    // marked as unsaved.
    if (Start >= End)
        return;
    SetSaved(false);
    Remove(Start, End);
}

void VrnDspWxTextEditWindowClass::RenameInScript(const char *OldName, const char *NewName)
{
    // FindWord ignores case, so "box" is renamed along with "Box", wherever the word stands in the
    // text, comments included.
    std::string Old = OldName != nullptr ? OldName : "", New = NewName != nullptr ? NewName : "";
    if (Old.empty())
        return;
    /* The search goes on after each replacement, so a new name holding  */
    /* the old one as a word is not renamed again and again.              */
    for (int q = FindWord(0, Old, true); q >= 0; q = FindWord(q + static_cast<int>(Wide(New).size()), Old, true)) {
        SetSaved(false);
        // Positions count wide characters, so both lengths come from Wide() and not from the UTF-8
        // strings, where an accented letter takes two bytes and would shift the range.
        Replace(q, q + static_cast<long>(Wide(Old).size()), wxString::FromUTF8(New));
    }
}

void VrnDspWxTextEditWindowClass::RemoveMatrixStatement(const char *Name)
{
    std::wstring T = Text();
    int t = VrnDspScriptFindMatrixStatement(T, Wide(Name));
    if (t < 0)
        return;
    // The line's end serves for interpreters other than 1, which get no statement range. For id 1
    // a scan that finds no end leaves End at -1, and RemoveRange then removes nothing.
    int Start = t, End = LineEnd(T, t);
    if (Interp == 1)
        VrnDspScriptStatementAt(T, t, Interp, &Start, &End);
    /* The line break after the statement stays. */
    RemoveRange(t > 0 && T[static_cast<size_t>(t - 1)] == L'\n' ? t - 1 : t, End);
}

void VrnDspWxTextEditWindowClass::WriteObjectMatrix(const char *Name, const VrnMatType Mat)
{
    std::wstring T = Text();
    int n = static_cast<int>(T.size());
    int a = VrnDspScriptFindAssignment(T, Wide(Name));
    if (a < 0 || Interp != 1)
        return;
    char *Raw = nullptr;
    TarvexMakeTransformCommand(Name, Mat, &Raw);
    wxString Cmd = TakeCommand(Raw);
    int t = VrnDspScriptFindMatrixStatement(T, Wide(Name));
    SetSaved(false);
    int Start = 0, End = n;
    if (t >= 0) {
        VrnDspScriptStatementAt(T, t, Interp, &Start, &End);
        // End + 1 takes the line break behind the statement along when End is on one; the minimum
        // keeps the range inside a text that ends with the statement.
        Replace(t, std::min(End + 1, n), Cmd);
        return;
    }
    VrnDspScriptStatementAt(T, a, Interp, &Start, &End);
    // A statement from WriteFunctionStatement ends in ":\n", and the scanned range may run on past
    // it. With a at 10 and the colon 20 further on, End becomes 31, the break after the colon, and
    // the command goes in at 32.
    size_t Colon = T.substr(static_cast<size_t>(a), static_cast<size_t>(End - a)).find(L":\n");
    if (Colon != std::wstring::npos)
        End = a + static_cast<int>(Colon) + 1;
    int Ins = End + 1;
    wxString Lead;
    if (End < n && T[static_cast<size_t>(End)] != L'\n')
        Lead = "\n";
    if (Ins > n) {
        /* The statement ends the text: the command takes a line of its own. */
        Ins = n;
        Lead = n > 0 && T[static_cast<size_t>(n - 1)] != L'\n' ? "\n" : "";
    }
    SetInsertionPoint(Ins);
    ShowPosition(Ins);
    WriteTextAndShow(Lead + Cmd);
}

void VrnDspWxTextEditWindowClass::HighlightName(const char *Name, int Index)
{
    std::wstring T = Text(), W = Wide(Name);
    const VrnDspConfigPropsStruct *Cfg =
        VrnDspGlblTextWindowsHost != nullptr ? VrnDspGlblTextWindowsHost->ConfigProps() : nullptr;
    const VrnDspRGBAStruct *Level[3] = {nullptr, nullptr, nullptr};
    if (Cfg != nullptr) {
        Level[0] = &Cfg->High1;
        Level[1] = &Cfg->High2;
        Level[2] = &Cfg->High3;
    }
    wxColour Colour(255, 255, 255);
    if (Index >= 1 && Index <= 3 && Level[Index - 1] != nullptr)
        Colour = wxColour(Level[Index - 1]->R, Level[Index - 1]->G, Level[Index - 1]->B);
    /* A name met in another case is coloured without its "_<number>".   */
    std::wstring Short = W;
    // "Box_12" shortens to "Box", while "Box_" and "Box_a" stay whole, as at least one digit and
    // nothing but digits must follow the last underscore.
    size_t Under = W.rfind(L'_');
    if (Under != std::wstring::npos && Under + 1 < W.size() &&
        W.find_first_not_of(L"0123456789", Under + 1) == std::wstring::npos)
        Short = W.substr(0, Under);
    for (int Hit : VrnDspScriptOccurrences(T, W)) {
        // For "Box_12" a hit on "BOX_12" is not exact, so only its first three characters are
        // coloured.
        bool Exact = T.compare(static_cast<size_t>(Hit), W.size(), W) == 0;
        wxRichTextAttr Attr;
        Attr.SetBackgroundColour(Colour);
        SetStyle(Hit, Hit + static_cast<long>((Exact ? W : Short).size()), Attr);
    }
}

void VrnDspWxTextEditWindowClass::DeleteObjectFromScript(const char *Name)
{
    // Each pass reads the text again, as a removal shifts the positions behind it. Matrix
    // statements go too, because "B = B * M" also matches as an assignment of B. The viewobj line
    // is removed last, even when no assignment was found.
    for (int Guard = 0; Guard < 10000; Guard++) {
        std::wstring T = Text();
        int a = VrnDspScriptFindAssignment(T, Wide(Name));
        if (a < 0)
            break;
        int Start = a, End = LineEnd(T, a);
        if (Interp == 1)
            VrnDspScriptStatementAt(T, a, Interp, &Start, &End);
        VrnDspScriptWidenToLines(T, &Start, &End);
        // Without this the next pass would find the same assignment again, and the loop would spin
        // up to its bound.
        if (Start >= End)
            break;
        RemoveRange(Start, End);
    }
    RemoveViewObj(Name);
}

void VrnDspWxTextEditWindowClass::RemoveViewObj(const char *Name)
{
    std::wstring T = Text();
    int v = VrnDspScriptFindViewObj(T, Wide(Name), Interp);
    if (v < 0)
        return;
    /* The statement up to its line's end; the line break goes with it.  */
    int Start = v, End = LineEnd(T, v);
    VrnDspScriptWidenToLines(T, &Start, &End);
    RemoveRange(Start, End);
}

void VrnDspWxTextEditWindowClass::WriteFunctionStatement(const char *ResultName, const char *Comment,
                                                         const char *Command)
{
    bool Named = ResultName != nullptr && *ResultName != 0;
    // For id 1, the comment "c" and the command "B = f(x)" with a result name give "\n#c\nB =
    // f(x):\n"; without a result name the ending is ";\n".
    wxString Str = "\n#" + wxString::FromUTF8(Comment != nullptr ? Comment : "") + "\n" +
                   wxString::FromUTF8(Command != nullptr ? Command : "") +
                   (Interp != 1 ? "\n"
                    : Named     ? ":\n"
                                : ";\n");
    std::wstring T = Text();
    int n = static_cast<int>(T.size());
    int a = Named ? VrnDspScriptFindAssignment(T, Wide(ResultName)) : -1;
    int Pos = 0;
    if (a < 0) {
        SetInsertionPointEnd();
        SetSaved(false);
        WriteTextAndShow(Str);
        Pos = static_cast<int>(GetLastPosition());
    } else {
        int Start = a, End = LineEnd(T, a);
        if (Interp == 1)
            VrnDspScriptStatementAt(T, a, Interp, &Start, &End);
        SetSaved(false);
        // Str brings a line break at both ends, so the breaks around the old statement are
        // replaced with it. In "A=1;\nB=2;\nC" the range for B grows from 5..9 to 4..10.
        if (Start > 0 && T[static_cast<size_t>(Start - 1)] == L'\n')
            Start--;
        if (End < n && T[static_cast<size_t>(End)] == L'\n')
            End++;
        Replace(Start, End, Str);
        // T still holds the old text, so the place behind the new statement is worked out from
        // Str.
        Pos = Start + static_cast<int>(Str.length());
    }
    if (Named)
        EnsureViewObj(ResultName, Pos);
}

void VrnDspWxTextEditWindowClass::EnsureViewObj(const char *Name, int Pos)
{
    std::wstring T = Text();
    int a = VrnDspScriptFindAssignment(T, Wide(Name));
    // An existing viewobj line is left where it is, so repeated calls do not pile up copies.
    if (a < 0 || Interp != 1 || VrnDspScriptFindViewObj(T, Wide(Name), Interp) >= 0)
        return;
    char *Raw = nullptr;
    TarvexMakeViewObjCommand(Name, &Raw);
    wxString Cmd = TakeCommand(Raw);
    if (Pos < 0) {
        int Start = a, End = static_cast<int>(T.size());
        VrnDspScriptStatementAt(T, a, Interp, &Start, &End);
        Pos = End;
    }
    Pos = std::min(Pos, static_cast<int>(T.size()));
    SetInsertionPoint(Pos);
    ShowPosition(Pos);
    SetSaved(false);
    // A Pos in the middle of a line gets a break first, so the command starts a line of its own.
    if (Pos > 0 && T[static_cast<size_t>(Pos - 1)] != L'\n')
        WriteText("\n");
    WriteTextAndShow(Cmd);
}

void VrnDspWxTextEditWindowClass::WriteAssignment(const char *Name, const char *Value)
{
    if (Interp != 1)
        return;
    char *Raw = nullptr;
    TarvexMakeAssignCommand(Name, Value, &Raw);
    // The assignment has to be in the text before EnsureViewObj runs, which adds nothing for a
    // name it finds no assignment of.
    SetInsertionPointEnd();
    SetSaved(false);
    WriteTextAndShow(TakeCommand(Raw));
    EnsureViewObj(Name, -1);
}
