/* The dockable toolbars, their panes and the used-icons toolbar. */
#include "VrnDspToolBars.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include <wx/aui/auibar.h>

#include "VrnDspActionIcons.h"
#include "VrnDspActions.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspMenuTab.h"
#include "VrnMdlr.h"

namespace {

// Turns the configured toolbar bindings into wxAuiToolBar windows and manages them as dockable
// panes. ToolBarsBinding is a flat list of pairs: an entry (a toolbar start, a separator or an
// action name) and its options. VrnDspCreateToolBars counts the toolbar starts, creates that many
// empty bars and lets VrnDspBuildToolBars fill them in the same order. Building also sets the
// window names by which the frame's methods find stored places, modules and the used-icons
// toolbar, so it has to precede AddToolBarPanes. MaxUsedIcons and UsedIconsHidden steer how the
// used-icons toolbar grows and shows.
const char GlblUsedIconsName[] = "RecentlyUsedIcons";
enum { USED_ICONS_TOOL_ID = 1000 };

/* The text after Key and one separator character, up to the next ',';    */
/* false when Options has no Key.                                          */
bool OptionValue(const std::string &Options, const char *Key, std::string &Value)
{
    size_t At = Options.find(Key);
    if (At == std::string::npos)
        return false;
    // With Options "Size=24,Layout=V" and Key "Size", At moves from 0 to 5 and the comma at 7 ends
    // the value "24". A key that closes the text without a separator fails the next test; "Size="
    // succeeds with an empty value.
    At += std::strlen(Key) + 1;
    if (At > Options.size())
        return false;
    size_t End = Options.find(',', At);
    Value = Options.substr(At, End == std::string::npos ? std::string::npos : End - At);
    return true;
}

/* The size of a toolbar's icons: its first tool's (16 without tools).     */
int IconSizeOf(wxAuiToolBar *Bar)
{
    return Bar->GetToolCount() > 0 ? Bar->FindToolByIndex(0)->GetBitmapBundle().GetDefaultSize().GetHeight() : 16;
}

/* An icon size option: 16 when absent, unreadable, 0 or -1.               */
int SizeOption(const std::string &Options, int Default)
{
    std::string v;
    int Size;
    // Only a leading number is needed, so "24px" reads as 24. Default comes from the caller: 16
    // for a toolbar, the toolbar's own size for a single tool.
    if (!OptionValue(Options, "Size", v) || std::sscanf(v.c_str(), "%d", &Size) != 1 || Size <= 0)
        return Default;
    return Size;
}

} // namespace

int VrnDspConfigCountToolBars()
{
    int n = 0;
    const std::vector<std::string> &b = VrnDspMainCfg().ToolBarsBinding;
    // Options sit at the odd indexes, so the step of 2 tests entries only; an option text that
    // starts with TOOLBAR is not counted.
    for (size_t i = 0; i < b.size(); i += 2)
        n += b[i].rfind("TOOLBAR", 0) == 0 ? 1 : 0;
    return n;
}

// The bars are children of Parent, which deletes them with itself; the returned list only refers
// to them. The list is empty when toolbars are switched off or building fails.
std::vector<wxAuiToolBar *> VrnDspCreateToolBars(wxWindow *Parent)
{
    std::vector<wxAuiToolBar *> Bars;
    if (!VrnDspMainCfg().ToolBarActive)
        return Bars;
    for (int i = VrnDspConfigCountToolBars(); i > 0; i--)
        Bars.push_back(new wxAuiToolBar(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0));
    for (wxAuiToolBar *Bar : Bars)
        Bar->SetName("toolbar");
    if (!VrnDspBuildToolBars(Bars)) {
        for (wxAuiToolBar *Bar : Bars)
            Bar->Destroy();
        Bars.clear();
    }
    return Bars;
}

// One pass over the pairs: a TOOLBAR entry closes the previous bar and opens the next, and the
// entries after it go to that bar until another TOOLBAR entry comes. Entries before the first
// TOOLBAR are skipped. An unknown action does not fail the build; only an empty binding list
// returns false.
bool VrnDspBuildToolBars(const std::vector<wxAuiToolBar *> &Bars)
{
    const std::vector<std::string> &b = VrnDspMainCfg().ToolBarsBinding;
    if (b.empty())
        return false;
    int Index = -1, IconSize = 16;
    wxAuiToolBar *Bar = nullptr;
    for (size_t i = 0; i < b.size(); i += 2) {
        const std::string &First = b[i];
        std::string Options = i + 1 < b.size() ? b[i + 1] : "";
        if (First.rfind("TOOLBAR", 0) == 0) {
            if (Bar != nullptr)
                Bar->Realize();
            Index++;
            // More TOOLBAR entries than bars end the pass, with Bar null so that the closing
            // Realize is skipped.
            Bar = Index < static_cast<int>(Bars.size()) ? Bars[Index] : nullptr;
            if (Bar == nullptr)
                break;
            // The name starts at index 8, after the seven letters and one separator: "TOOLBAR
            // Curves" gives "Curves". A third toolbar without a name becomes "User Toolbar 3".
            std::string Name = First.size() > 8 ? First.substr(8) : "User Toolbar " + std::to_string(Index + 1);
            std::string v;
            int r, g, bl;
            // The three colour parts are parted by spaces, since a comma would end the option:
            // "BGRGB=200 210 220". With fewer than three numbers the default background stays.
            if (OptionValue(Options, "BGRGB", v) && std::sscanf(v.c_str(), "%d %d %d", &r, &g, &bl) == 3)
                Bar->SetBackgroundColour(wxColour(r, g, bl));
            IconSize = SizeOption(Options, 16);
            /* A horizontal layout is left to the dock: the layout manager   */
            /* refuses toolbars fixed horizontal in the side docks.          */
            if (OptionValue(Options, "Layout", v) && !v.empty() && v[0] == 'V')
                Bar->SetWindowStyleFlag(wxAUI_TB_VERTICAL);
            // A toolbar named after a module bears the module's title. AddToolBarPanes copies this
            // window name to the pane, so stored positions must use the title too.
            const VrnMdlrModuleStruct *Group = VrnMdlrClass::FindModuleByName(Name.c_str());
            Bar->SetName(wxString::FromUTF8(Group != nullptr ? Group->Title : Name.c_str()));
            if (Name == GlblUsedIconsName) {
                // This first tool also fixes the icon size: IconSizeOf measures it when later
                // icons are added.
                wxBitmap *Icon = VrnDspActionBitmap(USED_ICONS_TOOL_ID, IconSize);
                Bar->AddTool(USED_ICONS_TOOL_ID, wxEmptyString, *Icon, "Recently used icons toolbar.");
                delete Icon;
                // 4 holds when MaxTools is absent, unreadable or below 1; "MaxTools=8" allows
                // eight tools, this first one included.
                int Max = 4;
                if (OptionValue(Options, "MaxTools", v) && std::sscanf(v.c_str(), "%d", &Max) == 1 && Max < 1)
                    Max = 4;
                if (VrnDspGlblFrame != nullptr)
                    VrnDspGlblFrame->SetMaxUsedIcons(Max);
            }
            continue;
        }
        if (Bar == nullptr)
            continue;
        if (First == "SEPARATOR") {
            Bar->AddSeparator();
            continue;
        }
        int Id = VrnDspActionIdByName(First.c_str(), "");
        if (Id == -1) {
            if (!First.empty())
                TarvexLogErrPrintf("Toolbars: Invalid user toolbar action ignored: \"%s\".\n", First.c_str());
            continue;
        }
        int Size = SizeOption(Options, IconSize);
        wxBitmap *Icon = VrnDspActionBitmap(Id, Size);
        const char *Tip = VrnDspGetActionTooltip(Id);
        Bar->AddTool(Id, wxEmptyString, *Icon, wxString::FromUTF8(Tip != nullptr ? Tip : ""));
        delete Icon;
    }
    // The last bar has no TOOLBAR entry after it to close it.
    if (Bar != nullptr)
        Bar->Realize();
    return true;
}

/* ---- The main window's toolbar panes ---------------------------------- */

bool VrnDspFrameClass::IsModelingToolBar(const wxAuiPaneInfo &Pane) const
{
    return VrnMdlrClass::FindModuleByName(Pane.name.utf8_str().data()) != nullptr;
}

void VrnDspFrameClass::AddToolBarPanes()
{
    const std::string &Positions = VrnDspGlblSettings.Gui.ToolBarsPositions;
    for (wxAuiToolBar *Bar : ToolBarList) {
        wxString Name = Bar->GetName();
        wxAuiPaneInfo Pane;
        Pane.Name(Name).Caption(Name).ToolbarPane().Left().Layer(10).Gripper(true).CaptionVisible(false);
        size_t At = Positions.find(Name.utf8_str().data());
        int Row = 0, Pos = 0;
        if (At == std::string::npos)
            Pane.Hide();
        else {
            std::istringstream In(Positions.substr(At + std::strlen(Name.utf8_str().data())));
            if (In >> Row >> Pos)
                Pane.Row(Row).Position(Pos);
        }
        AuiManager.AddPane(Bar, Pane);
    }
}

void VrnDspFrameClass::OrderToolBarRows()
{
    int Highest = -1;
    for (wxAuiToolBar *Bar : ToolBarList)
        Highest = std::max(Highest, AuiManager.GetPane(Bar).dock_row);
    for (int Row = 0; Row <= Highest; Row++) {
        std::vector<wxAuiToolBar *> InRow;
        for (wxAuiToolBar *Bar : ToolBarList)
            if (AuiManager.GetPane(Bar).dock_row == Row)
                InRow.push_back(Bar);
        std::stable_sort(InRow.begin(), InRow.end(), [this](wxAuiToolBar *a, wxAuiToolBar *b) {
            return AuiManager.GetPane(a).dock_pos < AuiManager.GetPane(b).dock_pos;
        });
        for (size_t Rank = 0; Rank < InRow.size(); Rank++) {
            wxAuiPaneInfo Pane = AuiManager.GetPane(InRow[Rank]);
            // The pane data had to be copied first, because DetachPane removes the manager's own
            // record.
            AuiManager.DetachPane(InRow[Rank]);
            AuiManager.AddPane(InRow[Rank], Pane.Position(static_cast<int>(Rank)));
        }
    }
    // A second pass, after the positions are final, refreshes each size and keeps the shown or
    // hidden state.
    for (wxAuiToolBar *Bar : ToolBarList)
        RedockToolBar(Bar, !AuiManager.GetPane(Bar).IsShown());
}

void VrnDspFrameClass::RedockToolBar(wxAuiToolBar *Bar, bool Hidden)
{
    wxAuiPaneInfo Pane = AuiManager.GetPane(Bar);
    AuiManager.DetachPane(Bar);
    Pane.BestSize(Bar->GetBestSize()).Show(!Hidden);
    AuiManager.AddPane(Bar, Pane);
}

int VrnDspFrameClass::FindRecentlyUsedIconsToolbar() const
{
    for (size_t i = 0; i < ToolBarList.size(); i++)
        if (ToolBarList[i]->GetName() == GlblUsedIconsName)
            return static_cast<int>(i);
    return -1;
}

void VrnDspFrameClass::AddToUsedIconsToolbar(int Id)
{
    int i = FindRecentlyUsedIconsToolbar();
    if (i < 0 || ToolBarList[i]->FindTool(Id) != nullptr)
        return;
    wxAuiToolBar *Bar = ToolBarList[i];
    // The tool made at building time is the first to go: with a limit of 4 it is dropped when the
    // fourth action arrives.
    if (static_cast<int>(Bar->GetToolCount()) >= MaxUsedIcons && Bar->GetToolCount() > 0)
        Bar->DeleteByIndex(0);
    wxBitmap *Icon = VrnDspActionBitmap(Id, IconSizeOf(Bar));
    const char *Tip = VrnDspGetActionTooltip(Id);
    Bar->AddTool(Id, wxEmptyString, *Icon, wxString::FromUTF8(Tip != nullptr ? Tip : ""));
    delete Icon;
    Bar->Realize();
    /* A toolbar the user hid stays hidden while it collects icons.        */
    if (!UsedIconsHidden)
        ShowUsedIconsToolbar(true);
}

void VrnDspFrameClass::ShowUsedIconsToolbar(bool Show)
{
    int i = FindRecentlyUsedIconsToolbar();
    if (i < 0)
        return;
    RedockToolBar(ToolBarList[i], !Show);
    AuiManager.Update();
}

void VrnDspFrameClass::HideToolbars(bool All)
{
    // GetAllPanes gives a reference to the manager's own array, so Hide acts on the real panes and
    // one Update at the end applies it.
    wxAuiPaneInfoArray &Panes = AuiManager.GetAllPanes();
    for (size_t i = 0; i < Panes.size(); i++)
        if (Panes[i].IsToolbar() && Panes[i].IsShown() && (All || IsModelingToolBar(Panes[i])))
            Panes[i].Hide();
    AuiManager.Update();
}

void VrnDspFrameClass::ShowToolbars(bool All)
{
    int Height = GetSize().GetHeight();
    wxAuiPaneInfoArray &Panes = AuiManager.GetAllPanes();
    int Row = -1;
    // This scan has to finish before the next loop, which shows panes and gives them rows of its
    // own.
    for (size_t i = 0; i < Panes.size(); i++)
        if (Panes[i].IsToolbar() && Panes[i].IsShown())
            Row = std::max(Row, Panes[i].dock_row);
    Row++;
    int Pos = 0;
    for (size_t i = 0; i < Panes.size(); i++) {
        wxAuiPaneInfo &p = Panes[i];
        if (!p.IsToolbar() || p.IsShown() || !(All || IsModelingToolBar(p)))
            continue;
        auto *Bar = wxDynamicCast(p.window, wxAuiToolBar);
        int Length = Bar != nullptr ? Bar->GetToolCount() * IconSizeOf(Bar) : 0;
        if (Pos + Length >= Height) {
            Row++;
            Pos = 0;
        }
        p.Row(Row).Position(Pos).Show();
        Pos += Length;
    }
    AuiManager.Update();
}

void VrnDspFrameClass::ShowMenuTabPane()
{
    if (MenuTabWin == nullptr)
        return;
    // Layer 0 lies nearest the centre, so the toolbars at layer 10 dock outside this strip.
    AuiManager.AddPane(MenuTabWin, wxAuiPaneInfo()
                                       .Name("Menu")
                                       .Caption("Menu")
                                       .Top()
                                       .Layer(0)
                                       .CaptionVisible(false)
                                       .CloseButton(false)
                                       .Gripper(false)
                                       .PaneBorder(false)
                                       .Floatable(false)
                                       .Movable(false)
                                       .BestSize(MenuTabWin->GetBestSize())
                                       /* Without pages it would be an empty strip. */
                                       .Show(MenuTabWin->GetPageCount() > 0));
    if (MenuTabWin->GetPageCount() > 0)
        MenuTabWin->SetSelection(0);
    AuiManager.Update();
    Refresh();
}

int VrnDspFrameClass::MenuTabPageCount() const
{
    return MenuTabWin != nullptr ? static_cast<int>(MenuTabWin->GetPageCount()) : 0;
}

wxWindow *VrnDspFrameClass::MenuTabPage(int i) const
{
    return i >= 0 && i < MenuTabPageCount() ? MenuTabWin->GetPage(i) : nullptr;
}

wxWindow *VrnDspFrameClass::CurrentMenuTabPage() const
{
    // A missing tab window and a window without pages both log an error and return null, which
    // callers must expect.
    wxWindow *Page = MenuTabWin != nullptr ? MenuTabWin->GetCurrentPage() : nullptr;
    if (Page == nullptr)
        TarvexLogPutStr("Failed to find current selected page.\n", VRN_DSP_LOG_ERR);
    return Page;
}

/* ---- The toolbar actions ---------------------------------------------- */

void VrnDspFrameClass::OnWindowShowAllToolbars()
{
    ShowToolbars(true);
}

void VrnDspFrameClass::OnWindowShowModelingToolbars()
{
    ShowToolbars(false);
}

void VrnDspFrameClass::OnWindowHideAllToolbars()
{
    HideToolbars(true);
}

void VrnDspFrameClass::OnWindowHideModelingToolbars()
{
    HideToolbars(false);
}

void VrnDspFrameClass::OnWindowShowUsedIconsToolbar()
{
    UsedIconsHidden = false;
    ShowUsedIconsToolbar(true);
}

void VrnDspFrameClass::OnWindowHideUsedIconsToolbar()
{
    // The flag outlasts this call and keeps new icons from reopening the toolbar. HideToolbars
    // does not set it, so after that a new icon can bring the toolbar back.
    UsedIconsHidden = true;
    ShowUsedIconsToolbar(false);
}
