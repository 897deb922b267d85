/* The script window: construction, execution modes and page titles, the
 * saved state, loading a script, the text menu and the text-window
 * actions. */
#include "VrnDspWxTextEditWindow.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include "TarvexInterp.h"
#include "VrnDspAsyncInput.h"
#include "VrnDspBsLog.h"
#include "VrnDspPlatform.h"
#include "VrnDspScriptText.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspTextWindowsHost.h"

namespace {

/* Action ids of the action table that the text windows run. */
enum {
    ACT_NEW_SCRIPT_FILE = 114,
    ACT_LOAD_SCRIPT_FILE = 115,
    ACT_SAVE_SCRIPT_FILE = 117,
    ACT_SAVE_SCRIPT_FILE_AS = 118,
    ACT_FIND = 262,
    ACT_REPLACE = 263,
    ACT_CUT = 264,
    ACT_COPY = 265,
    ACT_PASTE = 266,
    ACT_UNDO = 267,
    ACT_REDO = 268,
    ACT_HELP = 269,
    ACT_EXEC_LINE_FROM_INPUT = 270,
    ACT_EXEC_SELECTION = 271,
    ACT_EXEC_SINGLE_BLOCK = 272
};

// Indexed by execution mode, so the order must match the MODE_ values: selection, block, all,
// edit. SetMode puts these names into page titles.
const char *const GlblModeNames[4] = {"Execute Selection", "Execute Single Block", "Execute All", "Edit Script"};

/* The interpreter of a new window: none for output panes, else the one   */
/* whose extension ends the name, else the configured one.                */
int InterpOfName(const std::string &Name)
{
    // -1 means no interpreter. The test is on the window's name, so any name containing "Output"
    // gets it, whatever its extension.
    if (Name.find("Output") != std::string::npos)
        return -1;
    if (VrnDspGlblTextWindowsHost == nullptr)
        return 1;
    if (Name.find('.') != std::string::npos)
        for (const VrnDspInterpStruct *I : VrnDspGlblTextWindowsHost->Interps()) {
            // A missing or empty extension is skipped, as an empty one would match every name. For
            // "job.py" and ".py", n is 3 and the comparison starts at index 3. The first
            // registered match wins.
            size_t n = I->Extension != nullptr ? std::strlen(I->Extension) : 0;
            if (n > 0 && Name.size() >= n && Name.compare(Name.size() - n, n, I->Extension) == 0)
                return I->Id;
        }
    int Type = VrnDspGlblTextWindowsHost->ConfigProps()->InterpType;
    return Type > 0 ? Type : 1;
}

/* Removes '#' comments (their line and its line break) and "comment $"    */
/* blocks; a '#' inside a string of the built-in language stays.          */
std::string StripComments(std::string Text)
{
    for (size_t i = Text.find('#'); i != std::string::npos; i = Text.find('#', i)) {
        // A '#' that starts a line is a comment without asking; elsewhere it may be part of a
        // string, and then the search resumes one character further on.
        if (i > 0 && Text[i - 1] != '\n' && TarvexIsInsideString(Text.c_str(), static_cast<int>(i))) {
            i++;
            continue;
        }
        // The line break goes with the comment, so "a = 1; # x" followed by "b = 2;" becomes "a =
        // 1; b = 2;". The index stays put after the erase, which lets the next pass catch a '#'
        // that has moved up to it.
        size_t Eol = Text.find('\n', i);
        Text.erase(i, Eol == std::string::npos ? std::string::npos : Eol - i + 1);
    }
    static const char Keyword[] = "comment $";
    const size_t KeyLen = sizeof(Keyword) - 1;
    for (size_t i = Text.find(Keyword); i != std::string::npos; i = Text.find(Keyword, i)) {
        // The search for the closing '$' starts behind the opening one. "x; comment $ old $ y;"
        // becomes "x;  y;". Without a closing '$' just the keyword goes and the text after it
        // stays.
        size_t Close = Text.find('$', i + KeyLen);
        Text.erase(i, Close == std::string::npos ? KeyLen : Close - i + 1);
    }
    return Text;
}

/* Whether every line from From on is empty or starts with '#'. */
bool OnlyCommentLines(const std::wstring &T, size_t From)
{
    // An Eol equal to i is an empty line. The last line may lack a line break, and a From at or
    // past the end gives true.
    for (size_t i = From; i < T.size();) {
        size_t Eol = T.find(L'\n', i);
        if (Eol != i && T[i] != L'#')
            return false;
        i = Eol == std::wstring::npos ? T.size() : Eol + 1;
    }
    return true;
}

} // namespace

// The menu range passes on ids from CMD_EXEC_ALL to CMD_SELECT_ALL, so a new menu command needs an
// id between the two. The content-inserted event is absent because StartDrag binds it just for the
// length of a drag; loading or writing text at other times therefore re-evaluates nothing.
wxBEGIN_EVENT_TABLE(VrnDspWxTextEditWindowClass, wxRichTextCtrl) EVT_MOUSE_EVENTS(VrnDspWxTextEditWindowClass::OnMouse)
    EVT_KEY_DOWN(VrnDspWxTextEditWindowClass::OnKeyDown) EVT_CHAR(VrnDspWxTextEditWindowClass::OnChar)
        EVT_RICHTEXT_CHARACTER(wxID_ANY, VrnDspWxTextEditWindowClass::OnTextEdited)
            EVT_RICHTEXT_DELETE(wxID_ANY, VrnDspWxTextEditWindowClass::OnTextEdited)
                EVT_MENU_RANGE(CMD_EXEC_ALL, CMD_SELECT_ALL, VrnDspWxTextEditWindowClass::OnMenuCommand)
                    EVT_CONTEXT_MENU(VrnDspWxTextEditWindowClass::OnContextMenu)
                        EVT_MOUSE_CAPTURE_LOST(VrnDspWxTextEditWindowClass::OnCaptureLost)
                            EVT_IDLE(VrnDspWxTextEditWindowClass::OnIdle) wxEND_EVENT_TABLE()

                                VrnDspWxTextEditWindowClass::VrnDspWxTextEditWindowClass(
                                    wxWindow *Parent, int Id, const char *Name, bool Editable, bool InputWindow,
                                    const wxPoint &Pos, const wxSize &Size)
    : wxRichTextCtrl(Parent, Id, wxEmptyString, Pos, Size, wxVSCROLL | wxWANTS_CHARS | wxRE_MULTILINE,
                     wxDefaultValidator, wxString::FromUTF8(Name != nullptr ? Name : "")),
      InputWin(InputWindow)
{
    /* An input window runs in the mode its first title names. */
    ExecMode = InputWindow ? MODE_BLOCK : MODE_EDIT;
    /* An output pane only ever grows: no undo history of its log. */
    if (!InputWindow)
        BeginSuppressUndo();
    SetEditable(Editable);
    SetSelection(0, 0);
    // Fixed from the name given at creation; a null name counts as empty and so gets the
    // configured interpreter.
    Interp = InterpOfName(Name != nullptr ? Name : "");
}

std::string VrnDspWxTextEditWindowClass::ModeName(int Mode)
{
    return Mode >= 0 && Mode < 4 ? GlblModeNames[Mode] : "";
}

// The title is kept by the notebook, not here. A window whose parent is no wxAuiNotebook, or that
// is not one of its pages, gives an empty string.
wxString VrnDspWxTextEditWindowClass::PageTitle() const
{
    auto *Book = dynamic_cast<wxAuiNotebook *>(GetParent());
    // GetPageIndex takes a non-const window though it only looks it up, hence the cast.
    int Index = Book != nullptr ? Book->GetPageIndex(const_cast<VrnDspWxTextEditWindowClass *>(this)) : wxNOT_FOUND;
    return Index == wxNOT_FOUND ? wxString() : Book->GetPageText(static_cast<size_t>(Index));
}

// Does nothing for a window that is no notebook page, so SetMode and SetSaved need no test of
// their own.
void VrnDspWxTextEditWindowClass::SetPageTitle(const wxString &Title)
{
    auto *Book = dynamic_cast<wxAuiNotebook *>(GetParent());
    int Index = Book != nullptr ? Book->GetPageIndex(this) : wxNOT_FOUND;
    if (Index != wxNOT_FOUND)
        Book->SetPageText(static_cast<size_t>(Index), Title);
}

// Rebuilds the title as name, mode in brackets, then the unsaved star. "job.vrn (Execute All)*"
// set to edit mode has the base "job.vrn" and becomes "job.vrn (Edit Script)*".
void VrnDspWxTextEditWindowClass::SetMode(int Mode)
{
    ExecMode = Mode;
    wxString Title = PageTitle();
    bool Star = Title.EndsWith("*");
    int Paren = Title.Find(" (");
    // A title without a mode yet has the star directly behind the name; it is cut here, or it
    // would end up inside the title as well as at its end.
    wxString Base = Paren == wxNOT_FOUND ? (Star ? Title.Left(Title.length() - 1) : Title) : Title.Left(Paren);
    SetPageTitle(Base + " (" + wxString::FromUTF8(ModeName(Mode)) + ")" + (Star ? "*" : ""));
    // Edit mode gets no message, since Enter types a line break there.
    if (Mode >= MODE_SELECTION && Mode <= MODE_ALL)
        TarvexLogInfoPrintf("Press enter to %s\n", ModeName(Mode).c_str());
}

void VrnDspWxTextEditWindowClass::SetSaved(bool Saved)
{
    // Returning when the state is unchanged keeps a second edit from adding a second star. Output
    // panes have no saved state at all.
    if (!InputWin || Saved == SavedFlag)
        return;
    wxString Title = PageTitle();
    SetPageTitle(Saved ? (Title.EndsWith("*") ? Title.Left(Title.length() - 1) : Title) : Title + "*");
    SavedFlag = Saved;
}

// Picks the text by ExecMode, strips it if it is for the built-in interpreter, runs it and, in
// block mode, moves on to the next statement. Edit mode, or a mode out of range, runs nothing.
void VrnDspWxTextEditWindowClass::ExecuteText()
{
    std::wstring All = Text();
    int Start = 0, End = 0;
    wxString Sent;
    switch (ExecMode) {
    case MODE_SELECTION: Sent = GetStringSelection(); break;
    case MODE_BLOCK: {
        /* At the end of a line the statement it ends runs, not the next  */
        /* one (nor nothing at the end of the text).                        */
        int Pos = static_cast<int>(GetInsertionPoint()), n = static_cast<int>(All.size());
        // In "a=1;", line break, "b=2;" the position 4 is the line break behind the first ';', so
        // Pos becomes 3 and the first statement runs. On an empty line the character before is a
        // line break too, and Pos stays.
        if (Pos > 0 && (Pos >= n || All[static_cast<size_t>(Pos)] == L'\n') &&
            All[static_cast<size_t>(Pos - 1)] != L'\n')
            Pos--;
        // Start and End enclose the statement with End exclusive. If none is found Sent stays
        // empty and the branch below treats Enter as plain typing.
        if (VrnDspScriptStatementAt(All, Pos, Interp, &Start, &End))
            Sent = All.substr(static_cast<size_t>(Start), static_cast<size_t>(End - Start));
        break;
    }
    case MODE_ALL: Sent = All; break;
    default: return;
    }
    // Enter was consumed by OnKeyDown, so with nothing to run its line break has to be written
    // here. An empty selection or an empty text also comes this way.
    if (Sent.empty()) {
        SetSaved(false);
        WriteText("\n");
        return;
    }
    std::string Narrow = Sent.utf8_str().data();
    // Text of nothing but white space finds no other character, and erasing up to npos leaves an
    // empty string.
    Narrow.erase(0, Narrow.find_first_not_of(" \t\r\n"));
    /* Comments are the built-in language's; another interpreter gets the */
    /* text as typed, its own comments and strings whole.                 */
    if (Interp == 1)
        Narrow = StripComments(Narrow);
    TarvexInterpExecuteText(Narrow.c_str(), Interp);
    // End is an offset into the text as it was before the run; MoveToNextStatement reads the text
    // again.
    if (ExecMode == MODE_BLOCK)
        MoveToNextStatement(End);
}

void VrnDspWxTextEditWindowClass::MoveToNextStatement(int End)
{
    std::wstring All = Text();
    /* After the text's last statement the next one is typed on a line of */
    /* its own, not after this one (or into its trailing comment).         */
    if (All.find_first_not_of(L" \t\r\n", static_cast<size_t>(End)) == std::wstring::npos) {
        // A text that already ends in a line break gets no second one, so it is not marked unsaved
        // either.
        if (All.empty() || All.back() != L'\n') {
            SetSaved(false);
            SetInsertionPointEnd();
            WriteText("\n");
        }
        SetInsertionPointEnd();
        return;
    }
    int Last = static_cast<int>(All.size()) - 1;
    int e = End;
    while (e < Last && All[static_cast<size_t>(e)] == L'\n')
        e++;
    // Stepping to a following statement is done for the built-in language alone; with other
    // interpreters the insertion point stays where it is.
    if (e >= Last || Interp != 1)
        return;
    int Start = 0, Stop = 0;
    if (!VrnDspScriptStatementAt(All, e + 1, Interp, &Start, &Stop))
        return;
    // The statement found can begin with the line breaks before it; they are passed over so that
    // the middle is taken of its real text.
    int p = Start;
    while (p < Stop && All[static_cast<size_t>(p)] == L'\n')
        p++;
    // The middle lies well inside the statement, so the next Enter runs it: a statement from 10 to
    // 20 puts the insertion point at 15.
    if (p < Last)
        SetInsertionPoint(p + (Stop - p) / 2);
}

// Sets ExecMode directly rather than through SetMode, so the page title keeps the window's own
// mode and no message is logged. The old mode must come back after the run, or later Enter keys
// would act in the borrowed one.
void VrnDspWxTextEditWindowClass::ExecuteInMode(int Mode)
{
    int Old = ExecMode;
    ExecMode = Mode;
    ExecuteText();
    ExecMode = Old;
}

bool VrnDspWxTextEditWindowClass::LoadFile(const char *Path)
{
    SetSaved(true);
    // A null path becomes an empty one, which fails to open and returns false. Binary mode keeps
    // the line breaks as they are in the file.
    std::ifstream In(Path != nullptr ? Path : "", std::ios::binary);
    if (!In)
        return false;
    std::stringstream Buf;
    // For an empty file this sets the fail state of Buf, not of In, so the file still loads, as
    // empty text.
    Buf << In.rdbuf();
    if (In.bad())
        return false;
    std::wstring T = wxString::FromUTF8(Buf.str()).ToStdWstring();
    /* The include line the saver puts first. */
    if (VrnDspScriptFindWord(T, 0, L"include(", false) == 0) {
        // An include line without a line break is the whole text, and all of it goes.
        size_t Eol = T.find(L'\n');
        T.erase(0, Eol == std::wstring::npos ? std::wstring::npos : Eol + 1);
    }
    /* The display-property trailer the saver appends: its scene line and */
    /* the "#" lines after it. A user's text that only mentions the key    */
    /* stays.                                                               */
    size_t Trailer = VrnDspScriptLower(T).rfind(L"\n#def_scene_ogl_obj_props = ");
    // Trailer is an offset found in the lower-case copy and used on T, so lowering must keep the
    // length. It points at the line break before the key: the check starts one further on, while
    // the erase takes the break too.
    if (Trailer != std::wstring::npos && OnlyCommentLines(T, Trailer + 1))
        T.erase(Trailer);
    SetScriptText(T);
    return true;
}

// Replaces the whole text without marking it unsaved, so callers settle the saved state
// themselves.
void VrnDspWxTextEditWindowClass::SetScriptText(const wxString &Str)
{
    /* Setting the value would drop a last line break; writing keeps it. */
    Clear();
    SetInsertionPoint(0);
    WriteText(Str);
    // Writing the text is itself an undoable command; clearing the history keeps Undo from
    // emptying a freshly loaded script.
    if (GetCommandProcessor() != nullptr)
        GetCommandProcessor()->ClearCommands();
    SetInsertionPoint(0);
}

// Builds the menu from the current state, so it has to be made anew for each showing. The caller
// owns the result; submenus belong to it and go with it.
wxMenu *VrnDspWxTextEditWindowClass::BuildPopupMenu()
{
    auto *Menu = new wxMenu();
    Menu->Append(CMD_UNDO, "Undo");
    Menu->Enable(CMD_UNDO, CanUndo());
    Menu->Append(CMD_REDO, "Redo");
    Menu->Enable(CMD_REDO, CanRedo());
    Menu->AppendSeparator();
    Menu->Append(CMD_CUT, "Cut");
    Menu->Enable(CMD_CUT, CanCut());
    Menu->Append(CMD_COPY, "Copy");
    Menu->Enable(CMD_COPY, CanCopy());
    Menu->Append(CMD_PASTE, "Paste");
    Menu->Enable(CMD_PASTE, CanPaste());
    Menu->Append(CMD_DELETE, "Delete");
    // Deleting needs what cutting needs, a selection in editable text, so it shares CanCut.
    Menu->Enable(CMD_DELETE, CanCut());
    Menu->AppendSeparator();
    Menu->Append(CMD_SELECT_ALL, "Select All");
    Menu->AppendSeparator();
    auto *Script = new wxMenu();
    Script->Append(CMD_LOAD, "Load Script");
    Script->Append(CMD_SAVE, "Save Script");
    Script->Append(CMD_SAVE_AS, "Save Script As");
    Script->Append(CMD_CLOSE, "Close Script");
    Menu->AppendSubMenu(Script, "Script");
    Menu->AppendSeparator();
    auto *Options = new wxMenu();
    const VrnDspConfigPropsStruct *Cfg =
        VrnDspGlblTextWindowsHost != nullptr ? VrnDspGlblTextWindowsHost->ConfigProps() : nullptr;
    // Pairs each check item with its byte in the configuration. OnMenuCommand reaches the same
    // bytes through an array of its own, so a new flag must be added in both places.
    struct {
        int Id;
        const char *Label;
        unsigned char VrnDspConfigPropsStruct::*Flag;
    } Checks[] = {
        {CMD_GENERATE_CODE, "Generate Script Code", &VrnDspConfigPropsStruct::GenScriptCode},
        {CMD_ADD_HIDDEN, "Add new objects in an hidden state", &VrnDspConfigPropsStruct::AddObjHidden},
        {CMD_DELETE_FROM_SCRIPT, "Delete Objects From Script", &VrnDspConfigPropsStruct::DelObjFromScript},
        {CMD_AUTO_SAVE, "Automatically Save Script", &VrnDspConfigPropsStruct::AutoSaveScript},
    };
    for (const auto &C : Checks) {
        Options->AppendCheckItem(C.Id, C.Label);
        // Without a host there is no configuration and the items show unchecked.
        Options->Check(C.Id, Cfg != nullptr && Cfg->*C.Flag != 0);
    }
    Menu->AppendSubMenu(Options, "Advanced script options");
    Menu->AppendSeparator();
    Menu->AppendRadioItem(CMD_EXEC_BLOCK, "Execute Single Block");
    Menu->AppendRadioItem(CMD_EXEC_SELECTION, "Execute Selection");
    Menu->AppendRadioItem(CMD_EXEC_ALL, "Execute All");
    Menu->AppendRadioItem(CMD_EDIT_ONLY, "Edit Only (No Execution)");
    // Indexed by execution mode; the menu shows block before selection, so the item order cannot
    // be used instead.
    static const int RadioOfMode[4] = {CMD_EXEC_SELECTION, CMD_EXEC_BLOCK, CMD_EXEC_ALL, CMD_EDIT_ONLY};
    if (ExecMode >= 0 && ExecMode < 4)
        Menu->Check(RadioOfMode[ExecMode], true);
    return Menu;
}

void VrnDspWxTextEditWindowClass::PopupMenu()
{
    /* A run without a user has nobody to choose. */
    if (VrnDspNonInteractive())
        return;
    // The menu is shown at LastMouse, which OnMouse set from the same click. PopupMenu returns
    // after the menu has closed, so it can be deleted straight away.
    wxMenu *Menu = BuildPopupMenu();
    wxWindow::PopupMenu(Menu, LastMouse);
    delete Menu;
}

void VrnDspWxTextEditWindowClass::OnContextMenu(wxContextMenuEvent &)
{
    /* The right button is handled as a mouse event; the control's own   */
    /* menu never shows.                                                  */
}

void VrnDspWxTextEditWindowClass::OnMenuCommand(wxCommandEvent &Event)
{
    int Id = Event.GetId();
    VrnDspConfigPropsStruct *Cfg =
        VrnDspGlblTextWindowsHost != nullptr ? VrnDspGlblTextWindowsHost->ConfigProps() : nullptr;
    switch (Id) {
    case CMD_UNDO:
        SetSaved(false);
        Undo();
        break;
    case CMD_REDO:
        SetSaved(false);
        Redo();
        break;
    case CMD_CUT:
        if (IsEditable()) {
            SetSaved(false);
            Cut();
        }
        break;
    case CMD_COPY: Copy(); break;
    case CMD_PASTE:
        // Pasting switches to edit mode, where OnTextEdited neither renames nor re-evaluates; the
        // user chooses an executing mode again afterwards.
        SetMode(MODE_EDIT);
        if (IsEditable()) {
            SetSaved(false);
            Paste();
        }
        break;
    case CMD_DELETE: {
        SetSaved(false);
        long From = 0, To = 0;
        GetSelection(&From, &To);
        // Without a selection From is not below To and nothing is removed.
        if (From < To)
            Remove(From, To);
        break;
    }
    case CMD_SELECT_ALL: SelectAll(); break;
    case CMD_SAVE:
        if (VrnDspGlblTextWindowsHost != nullptr)
            VrnDspGlblTextWindowsHost->OnSaveScriptFile();
        break;
    case CMD_SAVE_AS:
        if (VrnDspGlblTextWindowsHost != nullptr)
            VrnDspGlblTextWindowsHost->OnSaveScriptFileAs();
        break;
    case CMD_LOAD:
        if (VrnDspGlblTextWindowsHost != nullptr)
            VrnDspGlblTextWindowsHost->OnLoadScriptFile();
        break;
    case CMD_CLOSE: CloseScript(); break;
    case CMD_GENERATE_CODE:
    case CMD_ADD_HIDDEN:
    case CMD_DELETE_FROM_SCRIPT:
    case CMD_AUTO_SAVE:
        if (Cfg != nullptr) {
            // The index is the id's distance from CMD_GENERATE_CODE, so the four ids must be
            // consecutive and in this order: a distance of 2 sets DelObjFromScript.
            unsigned char *Flags[4] = {&Cfg->GenScriptCode, &Cfg->AddObjHidden, &Cfg->DelObjFromScript,
                                       &Cfg->AutoSaveScript};
            *Flags[Id - CMD_GENERATE_CODE] = Event.IsChecked() ? 1 : 0;
        }
        break;
    case CMD_EXEC_BLOCK: SetMode(MODE_BLOCK); break;
    case CMD_EXEC_SELECTION: SetMode(MODE_SELECTION); break;
    case CMD_EXEC_ALL:
        // Choosing this mode also runs the text at once; the other modes wait for Enter.
        SetMode(MODE_ALL);
        ExecuteText();
        break;
    case CMD_EDIT_ONLY: SetMode(MODE_EDIT); break;
    default: Event.Skip(); break;
    }
}

// Returns false for an action that belongs to text windows, even if no host was there to carry it
// out, and true for an id it does not know.
bool VrnDspWxTextEditWindowClass::DoAction(int ActionId)
{
    VrnDspTextWindowsHostClass *F = VrnDspGlblTextWindowsHost;
    switch (ActionId) {
    case ACT_NEW_SCRIPT_FILE:
        if (F != nullptr)
            F->OnNewScriptFile();
        return false;
    case ACT_LOAD_SCRIPT_FILE:
        if (F != nullptr)
            F->OnLoadScriptFile();
        return false;
    case ACT_SAVE_SCRIPT_FILE:
        if (F != nullptr)
            F->OnSaveScriptFile();
        return false;
    case ACT_SAVE_SCRIPT_FILE_AS:
        if (F != nullptr)
            F->OnSaveScriptFileAs();
        return false;
    case ACT_FIND:
    case ACT_REPLACE:
        if (F != nullptr)
            F->ShowSearchDialog(this, ActionId == ACT_REPLACE);
        return false;
    case ACT_CUT: Cut(); return false;
    case ACT_COPY: Copy(); return false;
    case ACT_PASTE: Paste(); return false;
    case ACT_UNDO: Undo(); return false;
    case ACT_REDO: Redo(); return false;
    case ACT_HELP: ShowWordHelp(); return false;
    case ACT_EXEC_LINE_FROM_INPUT: ExecuteLineFromDialog(); return false;
    case ACT_EXEC_SELECTION: ExecuteInMode(MODE_SELECTION); return false;
    case ACT_EXEC_SINGLE_BLOCK: ExecuteInMode(MODE_BLOCK); return false;
    default: return true;
    }
}

// Asks about the word under the mouse, not the one at the insertion point. The word "Sphere" sends
// help("Sphere"); to this window's interpreter, and no word sends nothing.
void VrnDspWxTextEditWindowClass::ShowWordHelp()
{
    std::string Word = WordAtPoint(LastMouse, nullptr);
    if (!Word.empty())
        TarvexInterpExecuteText(("help(\"" + Word + "\");").c_str(), Interp);
}

void VrnDspWxTextEditWindowClass::ExecuteLineFromDialog()
{
    std::optional<std::string> Line = VrnDspAskName("Vorn Interpreter get line:", "Line:");
    // A cancelled dialog gives no value and is sent on as an empty line.
    TarvexInterpExecuteText(Line.value_or("").c_str(), Interp);
}

void VrnDspWxTextEditWindowClass::CloseScript()
{
    VrnDspTextWindowsHostClass *F = VrnDspGlblTextWindowsHost;
    if (F == nullptr)
        return;
    // An input window that belongs to a scene stays open; this is checked before the user is asked
    // about unsaved text.
    std::string Scene = F->InputWindowSceneName(this);
    if (!Scene.empty()) {
        TarvexLogErrPrintf("The input window is associated with scene \"%s\" and cannot be closed.\n", Scene.c_str());
        return;
    }
    /* The page goes once this window's menu command has returned. */
    if (SavedFlag || F->ConfirmUnsavedScript())
        F->MainWindow()->CallAfter([F, this]() { F->CloseInputPage(this); });
}
