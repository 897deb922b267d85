/* The main window's toolbar panes, the used-icons toolbar and the pane of */
/* the function tabs.                                                      */
#include <algorithm>
#include <string>

#include <wx/aui/auibar.h>

#include "VrnDspActionIcons.h"
#include "VrnDspActions.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspMenuTab.h"
#include "VrnDspToolBars.h"
#include "VrnMdlr.h"

// Places the main window's toolbars as panes of AuiManager, shows and hides them, and keeps a
// toolbar that collects the icons of used actions. A toolbar's window name ties the parts
// together: it becomes the pane name, is looked up in the stored positions, and tells modelling
// toolbars and the used-icons toolbar from the rest. AddToolBarPanes has to come first, since
// ordering and redocking start from a pane that AuiManager already holds. Pane changes show only
// after AuiManager.Update, which adding, ordering and redocking leave to their caller.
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
        // The stored text holds a toolbar's name followed by its row and position. With "Curves 1
        // 2" the toolbar Curves gets row 1, position 2; a name that is absent leaves the toolbar
        // registered but hidden, and a name without two numbers keeps the pane's default place.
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
    // Works through the rows one at a time and renumbers the positions in each from 0 without
    // gaps, so stored positions 0, 40 and 95 become 0, 1 and 2. Without toolbars Highest stays -1
    // and no row is visited.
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
            AuiManager.DetachPane(InRow[Rank]);
            AuiManager.AddPane(InRow[Rank], Pane.Position(static_cast<int>(Rank)));
        }
    }
    for (wxAuiToolBar *Bar : ToolBarList)
        RedockToolBar(Bar, !AuiManager.GetPane(Bar).IsShown());
}

void VrnDspFrameClass::RedockToolBar(wxAuiToolBar *Bar, bool Hidden)
{
    wxAuiPaneInfo Pane = AuiManager.GetPane(Bar);
    AuiManager.DetachPane(Bar);
    // Tools may have been added since the pane was made, so its size is measured anew; an old
    // BestSize would cut off or pad the toolbar.
    Pane.BestSize(Bar->GetBestSize()).Show(!Hidden);
    AuiManager.AddPane(Bar, Pane);
}

int VrnDspFrameClass::FindRecentlyUsedIconsToolbar() const
{
    for (size_t i = 0; i < ToolBarList.size(); i++)
        if (ToolBarList[i]->GetName() == VrnDspUsedIconsToolBarName)
            return static_cast<int>(i);
    return -1;
}

void VrnDspFrameClass::AddToUsedIconsToolbar(int Id)
{
    int i = FindRecentlyUsedIconsToolbar();
    if (i < 0 || ToolBarList[i]->FindTool(Id) != nullptr)
        return;
    wxAuiToolBar *Bar = ToolBarList[i];
    // New icons go to the end, so index 0 is the oldest one. With a limit of 4 and tools A B C D,
    // adding E leaves B C D E; the second test keeps an empty toolbar from being asked to delete.
    if (static_cast<int>(Bar->GetToolCount()) >= MaxUsedIcons && Bar->GetToolCount() > 0)
        Bar->DeleteByIndex(0);
    wxBitmap *Icon = VrnDspActionBitmap(Id, VrnDspToolBarIconSize(Bar));
    const char *Tip = VrnDspGetActionTooltip(Id);
    Bar->AddTool(Id, wxEmptyString, *Icon, wxString::FromUTF8(Tip != nullptr ? Tip : ""));
    delete Icon;
    // Realize must come before redocking, because RedockToolBar reads the best size that it works
    // out.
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
    for (size_t i = 0; i < Panes.size(); i++)
        if (Panes[i].IsToolbar() && Panes[i].IsShown())
            Row = std::max(Row, Panes[i].dock_row);
    // Reopened toolbars start in the row after the last visible one, or in row 0 when none is
    // visible.
    Row++;
    int Pos = 0;
    for (size_t i = 0; i < Panes.size(); i++) {
        wxAuiPaneInfo &p = Panes[i];
        if (!p.IsToolbar() || p.IsShown() || !(All || IsModelingToolBar(p)))
            continue;
        auto *Bar = wxDynamicCast(p.window, wxAuiToolBar);
        int Length = Bar != nullptr ? Bar->GetToolCount() * VrnDspToolBarIconSize(Bar) : 0;
        // A row is full when the estimated length reaches the frame's height. At height 800, two
        // toolbars of 384 fit (768) and a third starts the next row at 0.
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
    // Clearing the flag lets AddToUsedIconsToolbar show the toolbar again with each new icon.
    UsedIconsHidden = false;
    ShowUsedIconsToolbar(true);
}

void VrnDspFrameClass::OnWindowHideUsedIconsToolbar()
{
    UsedIconsHidden = true;
    ShowUsedIconsToolbar(false);
}
