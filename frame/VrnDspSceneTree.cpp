/* The main window's scene tree and dependency panel.                     */

#include "VrnDB.h"
#include "VrnDspDependencyWindow.h"
#include "VrnDspFrame.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspPanelDependency.h"
#include "VrnDspTreePresentation.h"

// Keeps the scene tree and the dependency graph in step with the database and passes item changes
// on to them. The graph sits inside an optional notebook page, so GetDependencyWindow derives it
// from DependencyPanel at each use and gives null while no such panel is open. Graph updates are
// skipped while Frozen is set, though the hierarchy is still synced. Of the item setters,
// SetObjTreeItemState alone hands on both windows; the others change the hierarchy only.
VrnDspDependencyWindowClass *VrnDspFrameClass::GetDependencyWindow() const
{
    auto *Panel = dynamic_cast<VrnDspPanelDependencyClass *>(DependencyPanel);
    return Panel != nullptr ? Panel->Window() : nullptr;
}

void VrnDspFrameClass::OpenDependencyPanel()
{
    // The call works as a toggle: with the panel open it removes the page. The pointer is cleared
    // as well, because it is what tells open from closed here and in GetDependencyWindow.
    if (DependencyPanel != nullptr) {
        RemovePanelPage(DependencyPanel, nullptr);
        DependencyPanel = nullptr;
        return;
    }
    wxAuiNotebook *Book = PanelNotebook();
    if (Book == nullptr) {
        TarvexLogErrPrintf("No notebook holds the scene tree: the panel cannot be opened.\n");
        return;
    }
    DependencyPanel = new VrnDspPanelDependencyClass(Book, this, this);
    Book->AddPage(DependencyPanel, "Dependency graph", true);
}

void VrnDspFrameClass::RefreshDependencyWindow()
{
    VrnDspDependencyWindowClass *Graph = GetDependencyWindow();
    if (Graph == nullptr || Frozen)
        return;
    // The selected page is noted before the rebuild and put back if it changed, so a refresh does
    // not take the user away from the page in use.
    wxAuiNotebook *Book = PanelNotebook();
    int Page = Book != nullptr ? Book->GetSelection() : wxNOT_FOUND;
    Graph->Rebuild(true);
    if (Page != wxNOT_FOUND && Book->GetSelection() != Page)
        Book->SetSelection(static_cast<size_t>(Page));
}

/* The trees follow the database: after each change that refreshes the    */
/* views, and when the program is idle.                                    */
void VrnDspFrameClass::SyncSceneTrees()
{
    if (HierarchyWindow != nullptr)
        HierarchyWindow->Sync();
    if (VrnDspDependencyWindowClass *Graph = GetDependencyWindow(); Graph != nullptr && !Frozen)
        Graph->RefreshIfChanged();
}

void VrnDspFrameClass::SetObjTreeItemState(VrnDspDbObjectClass *Node, int TreeId, bool Expand)
{
    VrnDspSetTreeItemState(HierarchyWindow, GetDependencyWindow(), Node, TreeId, Expand);
}

void VrnDspFrameClass::SetObjTreeItemExpander(VrnDspDbObjectClass *Node, bool Mark)
{
    VrnDspSetTreeItemExpander(HierarchyWindow, Node, Mark);
}

void VrnDspFrameClass::SetObjTreeItemStyle(VrnDspDbObjectClass *Node, bool Italic, bool Recursive)
{
    VrnDspSetTreeItemStyle(HierarchyWindow, Node, Italic, Recursive);
}

void VrnDspFrameClass::SetObjTreeItemWeight(VrnDspDbObjectClass *Node, bool Bold, bool Recursive)
{
    VrnDspSetTreeItemWeight(HierarchyWindow, Node, Bold, Recursive);
}

void VrnDspFrameClass::SetObjTreeItemSize(VrnDspDbObjectClass *Node, int PointSize, bool Recursive)
{
    VrnDspSetTreeItemSize(HierarchyWindow, Node, PointSize, Recursive);
}

void VrnDspFrameClass::SetObjTreeItemColour(VrnDspDbObjectClass *Node, unsigned char R, unsigned char G,
                                            unsigned char B, bool Recursive)
{
    VrnDspSetTreeItemColour(HierarchyWindow, Node, R, G, B, Recursive);
}

bool VrnDspFrameClass::ExpandTreeToName(const char *Name)
{
    return VrnDspExpandTreeToName(HierarchyWindow, Name);
}

bool VrnDspFrameClass::ExpandTreeToObject(VrnDspDbObjectClass *Node)
{
    // Only the name goes into the search, so nodes whose GetName agrees cannot be told apart here.
    return Node != nullptr && ExpandTreeToName(Node->GetName());
}
