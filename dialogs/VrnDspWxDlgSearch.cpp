/*
 * Runs one search dialog and one replace dialog per text window, kept in GlblDialogs under the
 * window's pointer. A request goes through ShowDialog, which refuses windows without text, gets
 * the window's entry from DialogsOf and makes the dialog when its slot is still null. Both kinds
 * share FindNext, which remembers the last text and match position in the dialog, so closing
 * merely hides it and a later search goes on from there. Teardown works from both ends: a dying
 * text window erases its entry and destroys its dialogs, and a dying dialog clears its slot.
 */
#include "VrnDspWxDlgSearch.h"

#include <map>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include "VrnDspBsLog.h"

namespace {

/* A window's text as the plain and the rich text controls both offer it. */
struct TextOfStruct {
    wxTextEntryBase *Entry;
    wxTextAreaBase *Area;
    // Both halves are needed: the search reads and selects through Entry and scrolls through Area.
    explicit operator bool() const { return Entry != nullptr && Area != nullptr; }
};

// The casts go sideways from wxWindow to the text interfaces, so a window that lacks one gives a
// null pointer there, as a null Window does for both.
TextOfStruct TextOf(wxWindow *Window)
{
    return {dynamic_cast<wxTextEntryBase *>(Window), dynamic_cast<wxTextAreaBase *>(Window)};
}

/* The dialogs of each text window, dropped when either side goes.        */
struct WindowDialogsStruct {
    VrnDspWxDlgSearchClass *Search = nullptr;
    VrnDspWxDlgReplaceClass *Replace = nullptr;
};
std::map<wxWindow *, WindowDialogsStruct> GlblDialogs;

// wxEVT_DESTROY is a command event and travels up from child windows too, so the window is looked
// up from the event and an unknown one is ignored.
void OnTextWindowDestroyed(wxWindowDestroyEvent &Event)
{
    Event.Skip();
    auto It = GlblDialogs.find(Event.GetWindow());
    if (It == GlblDialogs.end())
        return;
    // Copied before the erase, which would leave a reference into the entry dangling. With the
    // entry gone, the dialogs' destructors find no slot to clear.
    WindowDialogsStruct Dialogs = It->second;
    GlblDialogs.erase(It);
    if (Dialogs.Search != nullptr)
        Dialogs.Search->Destroy();
    if (Dialogs.Replace != nullptr)
        Dialogs.Replace->Destroy();
}

// Finds or makes the window's entry. The entry stays when its dialogs go, so the destroy handler
// is bound once per window. The pointer returned stays good while other windows are added, since a
// std::map does not move its elements.
WindowDialogsStruct *DialogsOf(wxWindow *TextWindow)
{
    auto It = GlblDialogs.find(TextWindow);
    if (It != GlblDialogs.end())
        return &It->second;
    TextWindow->Bind(wxEVT_DESTROY, &OnTextWindowDestroyed);
    return &GlblDialogs[TextWindow];
}

/* Raises every notebook page on the way from Window to its top window.   */
void RaisePages(wxWindow *Window)
{
    // Walks up parent by parent, so nested notebooks are raised too. FindPage gives wxNOT_FOUND
    // for a child that is not a page, and a page already selected is left alone.
    for (wxWindow *W = Window; W != nullptr && W->GetParent() != nullptr && !W->IsTopLevel(); W = W->GetParent())
        if (auto *Book = dynamic_cast<wxBookCtrlBase *>(W->GetParent()))
            if (int Page = Book->FindPage(W); Page != wxNOT_FOUND && Book->GetSelection() != Page)
                Book->SetSelection(static_cast<size_t>(Page));
}

// Slot is a pointer to member that picks the Search or the Replace field, so one body serves both
// kinds and DlgType follows from it.
template <typename DlgType> DlgType *ShowDialog(wxWindow *TextWindow, DlgType *WindowDialogsStruct::*Slot)
{
    if (TextWindow == nullptr || !TextOf(TextWindow))
        return nullptr;
    WindowDialogsStruct *Dialogs = DialogsOf(TextWindow);
    if (Dialogs->*Slot == nullptr)
        Dialogs->*Slot = new DlgType(TextWindow);
    DlgType *Dlg = Dialogs->*Slot;
    Dlg->Show();
    Dlg->Raise();
    Dlg->Refresh();
    Dlg->Update();
    return Dlg;
}

// The name stands in for an empty label, as text windows often have none to put in the title.
wxString WindowLabel(wxWindow *Window)
{
    wxString Label = Window->GetLabel();
    return Label.empty() ? Window->GetName() : Label;
}

} // namespace

// TitleStart has to end with the opening bracket that is closed here: "Search (" and a window
// labelled "Output" give "Search (Output)". The fields and handlers are made here, but the derived
// constructor must place FindCtrl in a sizer and call FinishLayout.
VrnDspWxDlgTextFindClass::VrnDspWxDlgTextFindClass(wxWindow *TextWindow, const char *TitleStart, const char *Name,
                                                   bool Scroll)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), TitleStart + WindowLabel(TextWindow) + ")", wxDefaultPosition,
                       wxDefaultSize, wxDEFAULT_DIALOG_STYLE, Name),
      TextWindow(TextWindow), Scroll(Scroll)
{
    FindCtrl = NewField(true);
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { FindNext(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent &) { FindNext(); }, wxID_FIND);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent &) { Hide(); }, wxID_CANCEL);
    // Handling the close event without destroying the dialog keeps its slot in GlblDialogs valid
    // and its last search remembered.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { Hide(); });
}

VrnDspWxDlgTextFindClass::~VrnDspWxDlgTextFindClass()
{
    /* A dialog that goes before its window (with the main window) is     */
    /* forgotten by it.                                                     */
    for (auto &Entry : GlblDialogs) {
        // The slot is found by comparing with this, without touching TextWindow.
        if (Entry.second.Search == this)
            Entry.second.Search = nullptr;
        if (Entry.second.Replace == this)
            Entry.second.Replace = nullptr;
    }
}

wxTextCtrl *VrnDspWxDlgTextFindClass::NewField(bool ProcessEnter)
{
    return new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(20 * CharWidth, LineHeight + 7),
                          ProcessEnter ? wxTE_PROCESS_ENTER : 0, wxDefaultValidator, "text");
}

// Searches from Begin to the end of the text and selects the match. For "aa" in "aaaa", repeated
// calls return 0, 1 and 2, as matches may overlap, and then -1.
long VrnDspWxDlgTextFindClass::FindNext()
{
    wxString Text = FindCtrl->GetValue();
    if (Text.empty()) {
        TarvexLogPutStr("No data was entered.\n", VRN_DSP_LOG_ERR);
        return -1;
    }
    long Begin = SearchPos + 1;
    // LastText starts empty and an empty text has returned above, so a dialog's first search
    // begins at 0.
    if (Text != LastText) {
        LastText = Text;
        Begin = 0;
    }
    TextOfStruct Window = TextOf(TextWindow);
    long Last = Window.Entry->GetLastPosition();
    // The text may have become shorter since the last match, leaving Begin past its end; that
    // counts as not found.
    size_t Found = Begin <= Last ? Window.Entry->GetRange(Begin, Last).find(Text) : wxString::npos;
    if (Found == wxString::npos) {
        TarvexLogPutStr("No more occurrences of the specified text found.\n", VRN_DSP_LOG_WARN);
        return -1;
    }
    // Found counts from Begin, not from the start of the text: with Begin 5 and Found 3 the match
    // is at 8, and a text of 4 characters selects 8 to 12.
    SearchPos = Begin + static_cast<long>(Found);
    Window.Entry->SetSelection(SearchPos, SearchPos + static_cast<long>(Text.length()));
    if (Scroll)
        Window.Area->ShowPosition(SearchPos);
    RaisePages(TextWindow);
    /* Raising the page brings the main window forward; the dialog stays   */
    /* in front of it for the next search.                                 */
    if (IsShown())
        Raise();
    return SearchPos;
}

VrnDspWxDlgSearchClass::VrnDspWxDlgSearchClass(wxWindow *TextWindow)
    : VrnDspWxDlgTextFindClass(TextWindow, "Search (", "searchBox", true)
{
    auto *Box = new wxBoxSizer(wxVERTICAL);
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    Row->Add(new wxStaticText(this, wxID_ANY, "Find: "), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 30);
    Row->AddSpacer(20);
    Row->Add(FindCtrl, 0, wxRIGHT, 40);
    Box->Add(Row, 0, wxTOP, 20);
    auto *Buttons = new wxBoxSizer(wxHORIZONTAL);
    // The button needs no handler of its own here: the base constructor bound wxID_FIND and
    // wxID_CANCEL on the dialog.
    Buttons->Add(new wxButton(this, wxID_FIND, "Find Next"));
    Buttons->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxLEFT, 20);
    Box->Add(Buttons, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
    FinishLayout(Box);
}

VrnDspWxDlgReplaceClass::VrnDspWxDlgReplaceClass(wxWindow *TextWindow)
    : VrnDspWxDlgTextFindClass(TextWindow, "Find/Replace (", "replaceBox", false)
{
    // Made without wxTE_PROCESS_ENTER, so Enter in this field does not start a search as it does
    // in FindCtrl.
    ReplaceCtrl = NewField(false);
    auto *Grid = new wxFlexGridSizer(2, 2, 2, 100);
    Grid->Add(new wxStaticText(this, wxID_ANY, "Find: "), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 30);
    Grid->Add(FindCtrl, 0, wxRIGHT, 20);
    Grid->Add(new wxStaticText(this, wxID_ANY, "Replace with: "), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 30);
    Grid->Add(ReplaceCtrl, 0, wxRIGHT, 20);
    auto *Box = new wxBoxSizer(wxVERTICAL);
    Box->Add(Grid, 0, wxTOP, 20);
    auto *Buttons = new wxBoxSizer(wxHORIZONTAL);
    Buttons->Add(new wxButton(this, wxID_FIND, "Find Next"));
    Buttons->Add(new wxButton(this, wxID_REPLACE, "Replace"), 0, wxLEFT, 30);
    Buttons->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxLEFT, 30);
    Box->Add(Buttons, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent &) { Replace(); }, wxID_REPLACE);
    FinishLayout(Box);
}

// Does no searching itself, so Find Next comes first to select a match. A read-only window is left
// unchanged without a message.
void VrnDspWxDlgReplaceClass::Replace()
{
    wxTextEntryBase *Window = TextOf(TextWindow).Entry;
    if (!Window->IsEditable())
        return;
    wxString With = ReplaceCtrl->GetValue();
    long From, To;
    Window->GetSelection(&From, &To);
    // With nothing selected From equals To, and the text is inserted at the cursor.
    Window->Replace(From, To, With);
    // Selects the new text by its own length: "ab" put over 8 to 12 leaves 8 to 10 selected.
    Window->SetSelection(From, From + static_cast<long>(With.length()));
}

VrnDspWxDlgSearchClass *VrnDspTextWindowFind(wxWindow *TextWindow)
{
    return ShowDialog(TextWindow, &WindowDialogsStruct::Search);
}

VrnDspWxDlgReplaceClass *VrnDspTextWindowReplace(wxWindow *TextWindow)
{
    return ShowDialog(TextWindow, &WindowDialogsStruct::Replace);
}
