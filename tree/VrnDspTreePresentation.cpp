/* How nodes are shown in the scene tree and the dependency window. */
#include "VrnDspTreePresentation.h"

#include "VrnDspDbObject.h"
#include "VrnDspDependencyWindow.h"
#include "VrnDspHierarchyWindow.h"

namespace {

// The header gives these ids to callers as plain numbers, so both places must change together.
// 6000 is also the window id of the scene tree.
const int GlblSceneTreeId = 6000, GlblDependencyTreeId = 7000;

/* Runs Apply on Item and, recursively, on every item below it.             */
template <class F> void ForItemTree(wxTreeCtrl *Tree, const wxTreeItemId &Item, bool Recursive, F Apply)
{
    Apply(Item);
    if (!Recursive)
        return;
    // The cookie holds the place in one item's list of children, so each level of the recursion
    // needs its own.
    wxTreeItemIdValue Cookie;
    for (wxTreeItemId c = Tree->GetFirstChild(Item, Cookie); c.IsOk(); c = Tree->GetNextChild(Item, Cookie))
        ForItemTree(Tree, c, true, Apply);
}

/* Apply on the node's scene-tree item (and, Recursive, the items below);  */
/* nothing without a tree, a node or an item.                                */
template <class F>
void ForNodeItems(VrnDspHierarchyWindowClass *Tree, VrnDspDbObjectClass *Node, bool Recursive, F Apply)
{
    if (Node == nullptr || Tree == nullptr)
        return;
    // A node just placed in the database may have no item yet, so the tree is brought up to date
    // before the lookup.
    Tree->Sync();
    if (wxTreeItemId Item = Tree->ItemOfNode(Node); Item.IsOk())
        ForItemTree(Tree, Item, Recursive, Apply);
}

/* Change takes each item's font (the tree's when it has none of its own). */
template <class F>
void ChangeItemFonts(VrnDspHierarchyWindowClass *Tree, VrnDspDbObjectClass *Node, bool Recursive, F Change)
{
    // Each font is read, changed and written back, so setting one property keeps the others: a
    // bold item made italic stays bold.
    ForNodeItems(Tree, Node, Recursive, [&](const wxTreeItemId &i) {
        wxFont Font = Tree->GetItemFont(i);
        // An item that was never given a font returns an invalid one. From here on it has its own,
        // and a later change of the tree's font no longer shows on it.
        if (!Font.IsOk())
            Font = Tree->GetFont();
        Change(Font);
        Tree->SetItemFont(i, Font);
    });
}

// Path works as a stack: each call pushes its item and pops it again when nothing below matches.
// On success it holds the chain from the root to the match, both included; on failure it is as it
// was before the call.
bool FindPathTo(wxTreeCtrl *Tree, const wxTreeItemId &From, const wxString &Name, std::vector<wxTreeItemId> &Path)
{
    Path.push_back(From);
    // The root's own label is not compared. The whole label must match, so an active scene is
    // found as "Main (Active)" and not as "Main".
    if (From != Tree->GetRootItem() && Tree->GetItemText(From).CmpNoCase(Name) == 0)
        return true;
    wxTreeItemIdValue Cookie;
    for (wxTreeItemId c = Tree->GetFirstChild(From, Cookie); c.IsOk(); c = Tree->GetNextChild(From, Cookie))
        if (FindPathTo(Tree, c, Name, Path))
            return true;
    Path.pop_back();
    return false;
}

} // namespace

void VrnDspSetTreeItemState(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDependencyWindowClass *Graph,
                            VrnDspDbObjectClass *Node, int TreeId, bool Expand)
{
    if (Node == nullptr)
        return;
    wxTreeCtrl *Tree = nullptr;
    wxTreeItemId Item;
    if (TreeId == GlblSceneTreeId && HierarchyWindow != nullptr) {
        // Just the scene tree is synchronised here; the dependency window is searched as it
        // stands.
        HierarchyWindow->Sync();
        Tree = HierarchyWindow;
        Item = HierarchyWindow->ItemOfNode(Node);
    } else if (TreeId == GlblDependencyTreeId && Graph != nullptr) {
        Tree = Graph;
        Item = Graph->FindItemByObject(Node, wxTreeItemId());
    }
    // Catches an unknown TreeId as well as a known one whose window is missing.
    if (Tree == nullptr)
        return;
    if (!Item.IsOk())
        Item = Tree->GetRootItem();
    /* Children first, so that a collapsed parent hides collapsed folders. */
    ForItemTree(Tree, Item, true, [&](const wxTreeItemId &i) {
        // Items without children have nothing to open or close, and a hidden root must be left out
        // because the tree control does not allow collapsing it.
        if (!Tree->ItemHasChildren(i) || (i == Tree->GetRootItem() && Tree->HasFlag(wxTR_HIDE_ROOT)))
            return;
        if (Expand)
            Tree->Expand(i);
        else
            Tree->Collapse(i);
    });
}

void VrnDspSetTreeItemExpander(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDbObjectClass *Node, bool Mark)
{
    if (Node == nullptr || HierarchyWindow == nullptr || (Node->NumChildren() == 0 && !Node->IsFolder))
        return;
    HierarchyWindow->Sync();
    wxTreeItemId Item = HierarchyWindow->ItemOfNode(Node);
    if (!Item.IsOk())
        return;
    ForItemTree(HierarchyWindow, Item, true, [&](const wxTreeItemId &i) {
        // Closed while the expander is still there; otherwise the children would stay on view with
        // no button to fold them away.
        if (!Mark && HierarchyWindow->IsExpanded(i))
            HierarchyWindow->Collapse(i);
        HierarchyWindow->SetItemHasChildren(i, Mark);
    });
}

void VrnDspSetTreeItemStyle(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDbObjectClass *Node, bool Italic,
                            bool Recursive)
{
    ChangeItemFonts(HierarchyWindow, Node, Recursive,
                    [&](wxFont &Font) { Font.SetStyle(Italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL); });
}

void VrnDspSetTreeItemWeight(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDbObjectClass *Node, bool Bold,
                             bool Recursive)
{
    ChangeItemFonts(HierarchyWindow, Node, Recursive,
                    [&](wxFont &Font) { Font.SetWeight(Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL); });
}

void VrnDspSetTreeItemSize(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDbObjectClass *Node, int PointSize,
                           bool Recursive)
{
    // The -1 is resolved once, before any item changes. Without a tree it stays -1 and the test
    // below ends the call, as it does for 0 and other negative sizes.
    int Size = PointSize == -1 && HierarchyWindow != nullptr ? HierarchyWindow->GetFont().GetPointSize() : PointSize;
    if (Size > 0)
        ChangeItemFonts(HierarchyWindow, Node, Recursive, [&](wxFont &Font) { Font.SetPointSize(Size); });
}

void VrnDspSetTreeItemColour(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDbObjectClass *Node, unsigned char R,
                             unsigned char G, unsigned char B, bool Recursive)
{
    ForNodeItems(HierarchyWindow, Node, Recursive,
                 [&](const wxTreeItemId &i) { HierarchyWindow->SetItemTextColour(i, wxColour(R, G, B, 255)); });
}

bool VrnDspExpandTreeToName(VrnDspHierarchyWindowClass *HierarchyWindow, const char *Name)
{
    if (Name == nullptr || HierarchyWindow == nullptr)
        return false;
    HierarchyWindow->Sync();
    std::vector<wxTreeItemId> Path;
    if (!FindPathTo(HierarchyWindow, HierarchyWindow->GetRootItem(), wxString::FromUTF8(Name), Path))
        return false;
    // The match itself is dropped, as only its ancestors must open to bring it into view. For the
    // path root, Main, Geometry, Square this expands Main and Geometry.
    Path.pop_back();
    // The root is passed over because the tree may hide it, and a hidden root cannot be expanded.
    for (const wxTreeItemId &Item : Path)
        if (Item != HierarchyWindow->GetRootItem())
            HierarchyWindow->Expand(Item);
    return true;
}
