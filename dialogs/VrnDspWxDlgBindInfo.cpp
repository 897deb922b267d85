/*
 * Shows a generated page in a modeless viewer with a find bar. The page text gathers in Html,
 * ShowTempPage hands it to the web view, and the view then asks OnNavigating before it goes
 * anywhere. Find requests from typing, Enter and the toolbar all pass through FindInPage, which
 * runs them one at a time. Two file-wide pointers name the viewer the table builders write to and
 * the one VrnDspShowHelpPage reuses; neither keeps its viewer alive, so the destructor clears
 * them.
 */
#include "VrnDspWxDlgBindInfo.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspHtmlPage.h"
#include "VrnDspPlatform.h"
#include "VrnDspSceneHost.h"
#include "VrnDspWebView.h"

namespace {

// The target of the static table builders, chosen with SetCurrent.
VrnDspWxDlgBindInfoClass *GlblCurrent = nullptr;
/* The viewer of VrnDspShowHelpPage. One web view serves every page: a    */
/* second one beside it can keep the program from ending (the engines'   */
/* exit handlers wait on each other).                                     */
VrnDspWxDlgBindInfoClass *GlblShared = nullptr;

wxString HelpDirUrl()
{
    std::string Dir = VrnDspResolveDataPath(VrnDspMainCfg().AppHelpDir.c_str());
    while (Dir.size() > 1 && Dir.back() == '/')
        Dir.pop_back();
    return "file://" + wxString::FromUTF8(Dir) + "/";
}

} // namespace

VrnDspWxDlgBindInfoClass::VrnDspWxDlgBindInfoClass(const char *Caption, int Width, int Height)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), VrnDspDlgText(Caption), wxDefaultPosition, wxSize(Width, Height),
                       wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX, "dialog")
{
    auto *Box = new wxBoxSizer(wxVERTICAL);
    wxSize Client = GetClientSize();
    // The view starts 50 pixels shorter than the client area but at least 50 high: 600 gives 550,
    // 80 gives 50. The callback holds this viewer, the view's parent.
    VrnDspWebViewStruct Web = VrnDspNewWebView(this, wxSize(Client.x, std::max(Client.y - 50, 50)),
                                               [this](const wxString &Url) { return OnNavigating(Url); });
    WebView = Web.View;
    ScriptsOff = Web.ScriptsOff;
    if (WebView != nullptr)
        Box->Add(WebView, 1, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 5);

    auto *Ok = new wxButton(this, wxID_OK, "OK");
    auto *Print = new wxButton(this, wxID_PRINT, "Print");
    auto *FindLabel = new wxStaticText(this, wxID_ANY, "Find: ");
    // Without wxTE_PROCESS_ENTER the control sends no wxEVT_TEXT_ENTER, and Enter would not step
    // to the next match.
    FindCtrl = new wxTextCtrl(this, wxID_FIND, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);

    FindTools =
        new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_TEXT | wxTB_NODIVIDER);
    const wxSize Icon(16, 16);
    FindTools->AddTool(wxID_DOWN, "Next", wxArtProvider::GetBitmap(wxART_GO_DOWN, wxART_TOOLBAR, Icon));
    FindTools->AddTool(wxID_UP, "Previous", wxArtProvider::GetBitmap(wxART_GO_UP, wxART_TOOLBAR, Icon));
    FindTools->AddTool(ID_OPTIONS, "Options", wxArtProvider::GetBitmap(wxART_PLUS, wxART_TOOLBAR, Icon), wxEmptyString,
                       wxITEM_DROPDOWN);
    auto *Options = new wxMenu();
    WrapItem = Options->AppendCheckItem(ID_WRAP, "Wrap");
    MatchCaseItem = Options->AppendCheckItem(wxID_ANY, "Match Case");
    EntireWordItem = Options->AppendCheckItem(wxID_ANY, "Entire Word");
    HighlightItem = Options->AppendCheckItem(ID_HIGHLIGHT, "Highlight");
    HighlightItem->Check(true);
    WrapItem->Check(true);
    // The tool takes ownership of the menu, so the item pointers read by FindStep stay valid as
    // long as the toolbar does.
    FindTools->SetDropdownMenu(ID_OPTIONS, Options);
    FindTools->Realize();

    auto *Bottom = new wxBoxSizer(wxHORIZONTAL);
    Bottom->AddSpacer(10);
    Bottom->Add(FindLabel, 0, wxALIGN_CENTER | wxALL, 5);
    Bottom->Add(FindCtrl, 0, wxALIGN_CENTER | wxALL, 5);
    Bottom->Add(FindTools, 0, wxALL, 5);
    Bottom->AddStretchSpacer();
    Bottom->Add(Print, 0, wxALIGN_CENTER | wxALL, 5);
    Bottom->Add(Ok, 0, wxALIGN_CENTER | wxALL, 5);
    Bottom->AddSpacer(10);
    Box->Add(Bottom, 0, wxEXPAND);
    SetSizer(Box);
    SizeTo(Width, Height);

    FindTools->Bind(
        wxEVT_TOOL, [this](wxCommandEvent &) { FindInPage(false); }, wxID_DOWN);
    FindTools->Bind(
        wxEVT_TOOL, [this](wxCommandEvent &) { FindInPage(true); }, wxID_UP);
    // An edit changes the text and so starts a new search; Enter on unchanged text and options
    // steps to the next match.
    FindCtrl->Bind(wxEVT_TEXT, [this](wxCommandEvent &) { FindInPage(false); });
    FindCtrl->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { FindInPage(false); });
    Print->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
        if (WebView != nullptr)
            WebView->Print();
    });
    /* A viewer lives for one page: OK and the close box destroy it.        */
    Ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { Destroy(); });
    // Neither this handler nor the one for OK skips its event, so the default handling, which just
    // hides a modeless dialog, does not run. Destroy defers the deletion, letting the current
    // event finish first.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { Destroy(); });
    Bind(wxEVT_CHAR_HOOK, &VrnDspWxDlgBindInfoClass::OnCharHook, this);
    Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent &Event) {
        SetFocus();
        Event.Skip();
    });
}

// Each pointer is cleared only if it still names this viewer, since a newer one may have taken its
// place before this deletion.
VrnDspWxDlgBindInfoClass::~VrnDspWxDlgBindInfoClass()
{
    if (GlblCurrent == this)
        GlblCurrent = nullptr;
    if (GlblShared == this)
        GlblShared = nullptr;
}

void VrnDspWxDlgBindInfoClass::SizeTo(int Width, int Height)
{
    /* The page takes what the find bar and the buttons leave.              */
    if (WebView != nullptr)
        WebView->SetMinSize(wxSize(50, 50));
    // Comes after the page's minimum is lowered to 50 x 50, so that the find bar and buttons, not
    // the page, set how narrow the dialog can get.
    SetMinClientSize(GetSizer()->GetMinSize());
    SetSize(Width, Height);
    Layout();
}

bool VrnDspWxDlgBindInfoClass::ShowTempPage(VrnDspWxDlgBindInfoClass *Viewer)
{
    if (Viewer == nullptr)
        return false;
    // Checked before anything is loaded: a page whose scripts might run is refused just as a
    // missing view is.
    if (Viewer->WebView == nullptr || !Viewer->ScriptsOff) {
        TarvexLogErrPrintf("%s: the help page is not shown: %s.\n", VrnDspDlgNarrow(Viewer->GetTitle()).c_str(),
                           Viewer->WebView == nullptr ? "no web view is available"
                                                      : "scripts cannot be switched off in the web view");
        return false;
    }
    // The base address and the load count must be set before SetPage, because OnNavigating judges
    // the resulting navigation by them and would veto it otherwise.
    Viewer->BaseUrl = HelpDirUrl();
    Viewer->OwnLoads++;
    Viewer->WebView->SetPage(wxString::FromUTF8(Viewer->Html), Viewer->BaseUrl);
    return true;
}

bool VrnDspWxDlgBindInfoClass::OnNavigating(const wxString &Url)
{
    // After one ShowTempPage OwnLoads is 1; the page's own load passes and makes it 0. A later
    // link to the bare base address is then vetoed, while an anchor such as BaseUrl plus "#keys"
    // still passes.
    switch (VrnDspHelpLinkAction(Url, BaseUrl, OwnLoads > 0)) {
    case VrnDspHelpLinkType::ALLOW:
        /* Each page set in gives one navigation to the base address.      */
        if (Url == BaseUrl && OwnLoads > 0)
            OwnLoads--;
        return true;
    case VrnDspHelpLinkType::BROWSER: VrnDspLaunchBrowser(Url); return false;
    case VrnDspHelpLinkType::VETO: return false;
    }
    return false;
}

long VrnDspWxDlgBindInfoClass::FindInPage(bool Backwards)
{
    /* The web view's find runs the toolkit's loop until the engine has     */
    /* counted, so the next typed key can arrive inside it: that request    */
    /* waits and runs on the text as it then stands, after this one.        */
    if (Finding) {
        // One flag holds all waiting requests: three keys typed during a search lead to one
        // further search, in the direction asked for last. The -1 returned here means postponed,
        // not unmatched.
        FindPending = true;
        PendingBackwards = Backwards;
        return -1;
    }
    Finding = true;
    long Result = FindStep(Backwards);
    // A loop, not a single check, because another request can arrive while the postponed one runs.
    while (FindPending) {
        FindPending = false;
        Result = FindStep(PendingBackwards);
    }
    Finding = false;
    return Result;
}

long VrnDspWxDlgBindInfoClass::FindStep(bool Backwards)
{
    // All four options are part of the search's identity, so changing even Highlight makes the
    // next find a new search.
    int Flags = (WrapItem->IsChecked() ? VRN_DSP_FIND_WRAP : 0) |
                (EntireWordItem->IsChecked() ? VRN_DSP_FIND_ENTIRE_WORD : 0) |
                (MatchCaseItem->IsChecked() ? VRN_DSP_FIND_MATCH_CASE : 0) |
                (HighlightItem->IsChecked() ? VRN_DSP_FIND_HIGHLIGHT : 0) | (Backwards ? VRN_DSP_FIND_BACKWARDS : 0);
    wxString Text = FindCtrl->GetValue();
    long Result = VrnDspHelpFindStep(Find, Text, Flags, [this](const wxString &T, int F) {
        return WebView != nullptr ? WebView->Find(T, F) : static_cast<long>(wxNOT_FOUND);
    });
    // Red also marks a step refused at the last or first match with Wrap off. Empty text yields -1
    // too but stays white.
    FindCtrl->SetBackgroundColour(Result == -1 && !Text.empty() ? wxColour(255, 101, 101) : *wxWHITE);
    FindCtrl->Refresh();
    VrnDspGetSceneHost()->StatusPrint(VrnDspDlgNarrow(VrnDspHelpFindStatus(Find, Result)).c_str(), 0);
    return Result;
}

void VrnDspWxDlgBindInfoClass::OnCharHook(wxKeyEvent &Event)
{
    int Key = Event.GetKeyCode();
    // Letter keys arrive here as capitals, so they are folded to lower case before the test.
    if (Key >= 'A' && Key <= 'Z')
        Key += 'a' - 'A';
    if (Key == 'f' && Event.ControlDown()) {
        wxString Selected = WebView != nullptr ? WebView->GetSelectedText() : wxString();
        FindCtrl->SetFocus();
        // SetValue sends wxEVT_TEXT, so taking over the selected text starts a search for it at
        // once. Selecting everything afterwards lets the next typed key replace it.
        if (!Selected.empty())
            FindCtrl->SetValue(Selected);
        FindCtrl->SelectAll();
    }
    Event.Skip();
}

VrnDspWxDlgBindInfoClass *VrnDspWxDlgBindInfoClass::Current()
{
    return GlblCurrent;
}

// Stores the pointer without taking ownership; NULL makes the table builders do nothing.
void VrnDspWxDlgBindInfoClass::SetCurrent(VrnDspWxDlgBindInfoClass *Viewer)
{
    GlblCurrent = Viewer;
}

void VrnDspWxDlgBindInfoClass::HtmlTableBegin(int Border)
{
    if (GlblCurrent != nullptr)
        VrnDspHtmlTableBegin(GlblCurrent->Html, Border);
}

void VrnDspWxDlgBindInfoClass::HtmlTableCell(int Width)
{
    if (GlblCurrent != nullptr)
        VrnDspHtmlTableCell(GlblCurrent->Html, Width);
}

void VrnDspWxDlgBindInfoClass::HtmlNextRow()
{
    if (GlblCurrent != nullptr)
        VrnDspHtmlNextRow(GlblCurrent->Html);
}

void VrnDspWxDlgBindInfoClass::HtmlEndTable()
{
    if (GlblCurrent != nullptr)
        VrnDspHtmlEndTable(GlblCurrent->Html);
}

void VrnDspWxDlgBindInfoClass::HtmlSpaces(int N)
{
    if (GlblCurrent != nullptr)
        VrnDspHtmlSpaces(GlblCurrent->Html, N);
}

bool VrnDspShowHelpPage(const char *Caption, int Width, int Height, const std::string &Html)
{
    /* A viewer that OK has closed goes at the next idle time: not reused.  */
    if (GlblShared != nullptr && wxTheApp->IsScheduledForDestruction(GlblShared))
        GlblShared = nullptr;
    VrnDspWxDlgBindInfoClass *Viewer = GlblShared;
    if (Viewer == nullptr) {
        Viewer = new VrnDspWxDlgBindInfoClass(Caption, Width, Height);
    } else {
        // The find box keeps its text across pages; the reset below makes the next find count it
        // afresh.
        Viewer->SetTitle(VrnDspDlgText(Caption));
        Viewer->SizeTo(Width, Height);
        /* The counts of the last search belong to the page that goes.     */
        Viewer->Find = VrnDspHelpFindStruct();
    }
    Viewer->Html = Html;
    // Cleared before loading, so that a failure leaves no pointer to the viewer being destroyed. A
    // reused viewer is destroyed as well, since it would otherwise show the old page under the new
    // caption.
    GlblShared = nullptr;
    if (!VrnDspWxDlgBindInfoClass::ShowTempPage(Viewer)) {
        Viewer->Destroy();
        return false;
    }
    GlblShared = Viewer;
    Viewer->Show();
    Viewer->Raise();
    return true;
}

// Until the deferred deletion runs, this can still return a viewer that OK has closed.
VrnDspWxDlgBindInfoClass *VrnDspSharedHelpViewer()
{
    return GlblShared;
}
