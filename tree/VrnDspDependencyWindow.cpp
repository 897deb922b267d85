/* The dependency graph of the active scene as a tree.                      */
#include "VrnDspDependencyWindow.h"

#include <algorithm>
#include <cstdint>

#include <wx/imaglist.h>

#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspHierarchyInfo.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspTreeHost.h"
#include "VrnMdlr.h"
#include "vorn/attribut.h"

// Key-down and character events share OnKey, so a key that OnKey does not skip at key-down
// produces no character event.
wxBEGIN_EVENT_TABLE(VrnDspDependencyWindowClass, wxTreeCtrl) EVT_MOUSE_EVENTS(VrnDspDependencyWindowClass::OnMouseEvent)
    EVT_KEY_DOWN(VrnDspDependencyWindowClass::OnKey) EVT_CHAR(VrnDspDependencyWindowClass::OnKey)
        EVT_TREE_ITEM_GETTOOLTIP(wxID_ANY, VrnDspDependencyWindowClass::OnItemToolTip) wxEND_EVENT_TABLE()

            namespace
{

    // The root item is hidden, so its children look like the top level. Single selection is
    // required, because the handlers call GetSelection, which wx allows only in that mode.
    const long GlblDependencyStyle =
        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_ROW_LINES | wxTR_HIDE_ROOT | wxTR_SINGLE;

    /* A small chain of two linked boxes.                                       */
    wxBitmap DependencyIcon()
    {
        wxImage Img(16, 16);
        // Without an alpha channel SetAlpha has nothing to write to. The colour is the same for
        // every pixel, and alpha alone draws the shape.
        Img.InitAlpha();
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                bool Box = (x >= 1 && x <= 6 && y >= 1 && y <= 6) || (x >= 9 && x <= 14 && y >= 9 && y <= 14);
                // The link is the two diagonal pixels (7,7) and (8,8), which join the corner (6,6)
                // of the first box to the corner (9,9) of the second.
                bool Link = x == y && x > 6 && x < 9;
                Img.SetRGB(x, y, 60, 90, 160);
                Img.SetAlpha(x, y, Box || Link ? 255 : 0);
            }
        return wxBitmap(Img);
    }

} // namespace

// Frame has to be set before the body runs, since Rebuild reads the scene and the scene tree
// through it.
VrnDspDependencyWindowClass::VrnDspDependencyWindowClass(wxWindow *Parent, VrnDspTreeHostClass *F, const wxPoint &Pos,
                                                         const wxSize &Size)
    : wxTreeCtrl(Parent, wxID_ANY, Pos, Size, GlblDependencyStyle, wxDefaultValidator, "Dependency graph"), Frame(F)
{
    Remembered.reserve(5);
    Rebuild(false);
}

VrnDspDependencyWindowClass::~VrnDspDependencyWindowClass() = default;

// Refills Live with the nodes under the active scene's geometry root. It stays empty when there is
// no scene, and AddEntry then accepts nothing.
void VrnDspDependencyWindowClass::CollectLive()
{
    Live.clear();
    VrnDBClass *D = Frame->SceneDB();
    if (D == nullptr || D->ActiveScene == nullptr)
        return;
    std::vector<VrnDspDbObjectClass *> All;
    D->ActiveScene->GeomRoot->CollectAll(All);
    Live.insert(All.begin(), All.end());
}

// Yields a node only if the item has an entry in ItemNodes and that node is in Live, as filled by
// the last Rebuild. Callers must expect null, for instance for an invalid item or the hidden root.
VrnDspDbObjectClass *VrnDspDependencyWindowClass::NodeOfItem(const wxTreeItemId &Item) const
{
    auto It = Item.IsOk() ? ItemNodes.find(Item.GetID()) : ItemNodes.end();
    return It != ItemNodes.end() && Live.count(It->second) != 0 ? It->second : nullptr;
}

// Maps a scene tree image index to this window's list, where 0 is the chain icon and the function
// images follow from 1. An index of VRN_DSP_ICON_FIRST_FUNC gives 1, the next one 2. Lower
// indexes, or no scene tree, give 0. Rebuild must keep the same order when it fills the list.
int VrnDspDependencyWindowClass::IconOf(VrnDspDbObjectClass *Node) const
{
    VrnDspHierarchyWindowClass *Tree = Frame->GetHierarchyWindow();
    int k = Tree != nullptr ? Tree->NodeImage(Node) : -1;
    return k >= VRN_DSP_ICON_FIRST_FUNC ? k - (VRN_DSP_ICON_FIRST_FUNC - 1) : 0;
}

// Rebuilds in a fixed order: images, expanded entries, clearing, the live set, new entries,
// expansion, signature. Every item id held from before the call is invalid afterwards.
void VrnDspDependencyWindowClass::Rebuild(bool Keep)
{
    VrnDspHierarchyWindowClass *Tree = Frame->GetHierarchyWindow();
    auto *List = new wxImageList(16, 16, true);
    List->Add(DependencyIcon());
    wxImageList *TreeImages = Tree != nullptr ? Tree->GetImageList() : nullptr;
    VrnDBClass *D = Frame->SceneDB();
    VrnDspDbObjectClass *GeomRoot = D != nullptr && D->ActiveScene != nullptr ? D->ActiveScene->GeomRoot : nullptr;
    /* The function images are made as the scene tree meets them: ask it   */
    /* for every node's first, so that the copies below are complete.      */
    std::vector<VrnDspDbObjectClass *> All;
    if (GeomRoot != nullptr)
        GeomRoot->CollectAll(All);
    for (VrnDspDbObjectClass *N : All)
        if (Tree != nullptr)
            Tree->NodeImage(N);
    for (int i = VRN_DSP_ICON_FIRST_FUNC; TreeImages != nullptr && i < TreeImages->GetImageCount(); i++)
        List->Add(TreeImages->GetBitmap(i));
    // The control takes ownership of the list and deletes it, so it must not be deleted here.
    AssignImageList(List);

    wxTreeItemIdValue Cookie;
    // Expansion is remembered by object, not by item, because the items are about to be deleted.
    // With Keep false, or before the first build, the loop starts at an invalid item and does
    // nothing.
    for (wxTreeItemId c = Keep && GeomRoot != nullptr && Root.IsOk() ? GetFirstChild(Root, Cookie) : wxTreeItemId();
         c.IsOk(); c = GetNextChild(Root, Cookie))
        if (VrnDspDbObjectClass *N = NodeOfItem(c); N != nullptr && N->Parent == GeomRoot && IsExpanded(c))
            Remembered.push_back(N);
    DeleteAllItems();
    // The maps and ids refer to items that have just been deleted, so they are reset before new
    // ones are added.
    ItemNodes.clear();
    TopLevel.clear();
    Highlighted = Selected = wxTreeItemId();
    // Must come before the first OfferToRoot, since AddEntry refuses nodes that are not in Live.
    CollectLive();
    Root = AddRoot("Root");
    First = wxTreeItemId();
    for (VrnDspDbObjectClass *N : All)
        OfferToRoot(N);
    // With no entries, FirstItem returns the hidden root rather than an invalid id.
    if (!First.IsOk())
        First = Root;
    for (VrnDspDbObjectClass *N : Remembered)
        ExpandObject(N);
    Remembered.clear();
    // Taken last, so that RefreshIfChanged compares against the state just shown.
    Shown = Signature();
}

void VrnDspDependencyWindowClass::OfferToRoot(VrnDspDbObjectClass *N)
{
    // The insertion into TopLevel is tested last, so only qualifying nodes are recorded, and one
    // reached both directly and through a group is added once.
    if (N->HasParamString() && N->GetDependents().empty() && TopLevel.insert(N).second)
        AddEntry(Root, N);
}

// Adds N and, recursively, the objects it was made from. An object used by several others gets an
// entry under each of them, so one node can own many items.
void VrnDspDependencyWindowClass::AddEntry(const wxTreeItemId &Parent, VrnDspDbObjectClass *N)
{
    if (N == nullptr || Live.count(N) == 0 || OnPath.count(N) != 0)
        return;
    // A group that is not itself a function's result gets no entry. Its leaves are offered to the
    // top level instead, not placed under Parent, and the group itself is left out if it is listed
    // among them.
    if ((N->NumChildren() > 0 || N->IsFolder) && (N->Obj == nullptr || !N->HasParamString())) {
        std::vector<VrnDspDbObjectClass *> Leaves;
        N->CollectLeaves(Leaves);
        for (VrnDspDbObjectClass *Leaf : Leaves)
            if (Leaf != N)
                OfferToRoot(Leaf);
        return;
    }
    auto *Info = new VrnDspHierarchyInfoClass(N, N->GetName(), 1, VRN_DSP_KIND_GEOMETRY);
    wxTreeItemId Item = AppendItem(Parent, wxString::FromUTF8(N->GetName()), IconOf(N), -1, Info);
    ItemNodes[Item.GetID()] = N;
    SetItemTextColour(Item, VrnDspTreeItemTextColour(N->CurrentProps.Visible.GetValue()));
    if (!First.IsOk())
        First = Item;
    /* A cycle in damaged dependency texts must not recurse for ever.      */
    OnPath.insert(N);
    // Null nodes and nodes outside the scene are dropped by the test at the top of the call.
    for (IPObjectStruct *Source : N->GetDependencies(true))
        AddEntry(Item, VrnDspBackPointerNode(Source));
    // OnPath holds just the ancestors of the current entry. If A is made from B and B from A, the
    // branch stops at A, B, yet A may still appear in another branch.
    OnPath.erase(N);
}

// Joins what the tree depends on into one text: the scene's address, then for each object its
// name, visibility and the two dependency attributes. A visible object named Box starts its part
// as "|Box+". Visibility counts because it sets the text colour. The whole scene is walked on each
// call, and mouse events make one each.
std::string VrnDspDependencyWindowClass::Signature() const
{
    std::string Text;
    VrnDBClass *D = Frame->SceneDB();
    if (D == nullptr || D->ActiveScene == nullptr)
        return Text;
    std::vector<VrnDspDbObjectClass *> All;
    D->ActiveScene->GeomRoot->CollectAll(All);
    Text += std::to_string(reinterpret_cast<uintptr_t>(D->ActiveScene));
    for (VrnDspDbObjectClass *N : All) {
        if (N->Obj == nullptr)
            continue;
        Text += '|';
        Text += N->GetName();
        Text += N->CurrentProps.Visible.GetValue() ? '+' : '-';
        for (int Id : {VRN_DSP_ATTR_PARAM_STRING, VRN_DSP_ATTR_DEPENDENTS})
            if (const char *s = AttrIDGetObjectStrAttrib(N->Obj, Id))
                Text += s;
    }
    return Text;
}

void VrnDspDependencyWindowClass::RefreshIfChanged()
{
    if (Signature() != Shown)
        Rebuild(true);
}

// Start itself is not compared. Each item is tested before its own children, so for a last entry X
// with children A and B the order is X, B, A.
wxTreeItemId VrnDspDependencyWindowClass::FindItemByObject(const VrnDspDbObjectClass *Node,
                                                           const wxTreeItemId &Start) const
{
    wxTreeItemId From = Start.IsOk() ? Start : Root;
    if (!From.IsOk())
        return wxTreeItemId();
    for (wxTreeItemId c = GetLastChild(From); c.IsOk(); c = GetPrevSibling(c)) {
        auto It = ItemNodes.find(c.GetID());
        if (It != ItemNodes.end() && It->second == Node)
            return c;
        if (wxTreeItemId Below = FindItemByObject(Node, c); Below.IsOk())
            return Below;
    }
    return wxTreeItemId();
}

void VrnDspDependencyWindowClass::ExpandObject(const VrnDspDbObjectClass *Node)
{
    if (wxTreeItemId Item = FindItemByObject(Node, wxTreeItemId()); Item.IsOk())
        Expand(Item);
}

void VrnDspDependencyWindowClass::EditObjectGeometry()
{
    VrnDspDbObjectClass *N = NodeOfItem(Selected);
    if (N == nullptr) {
        TarvexLogPutStr("Failed to find object to edit its geometry.\n", VRN_DSP_LOG_WARN);
        return;
    }
    VrnMdlrClass::EditObjectParams(N, 0, true, 1, nullptr);
}

void VrnDspDependencyWindowClass::PopupMenu()
{
    if (VrnDspDbObjectClass *N = NodeOfItem(Selected))
        Frame->SceneDB()->OnTreePopupMenu({}, N, 2);
}

void VrnDspDependencyWindowClass::OnMouseEvent(wxMouseEvent &Event)
{
    Shift = Event.ShiftDown();
    Ctrl = Event.ControlDown();
    Alt = Event.AltDown();
    // Comes before any item is looked up, because a rebuild invalidates ids; the selection and hit
    // test below then refer to the current items.
    RefreshIfChanged();
    if (Event.Leaving()) {
        if (Highlighted.IsOk())
            SetItemBackgroundColour(Highlighted, *wxWHITE);
        Highlighted = wxTreeItemId();
        Frame->HighlightObject(nullptr, 1);
        return;
    }
    SetFocus();
    Selected = GetSelection();
    int Flags = 0;
    wxTreeItemId Hit = HitTest(Event.GetPosition(), Flags);
    // The item hit must also be the selected one. Returning without Skip keeps the control's own
    // double-click handling from running.
    if (Event.LeftDClick() && Hit.IsOk() && Hit == Selected) {
        if ((Flags & wxTREE_HITTEST_ONITEMICON) != 0) {
            EditObjectGeometry();
            Refresh();
        } else if (VrnDspDbObjectClass *N = NodeOfItem(Selected); N != nullptr && N->SelectionState == 0) {
            N->SetVisible(N->CurrentProps.Visible.GetValue() ? 0 : 1, false);
            Frame->RedrawAllWindows();
            // Gives the entries their new text colour. Hit and Selected are invalid from here on,
            // so nothing may use them before the return.
            Rebuild(true);
        }
        return;
    }
    if (Event.RightDown()) {
        // Selects the item under the pointer first, since PopupMenu works on Selected. A click on
        // empty space uses the existing selection.
        if (Hit.IsOk()) {
            SelectItem(Hit);
            Selected = Hit;
            Refresh();
        }
        PopupMenu();
        return;
    }
    Event.Skip();
}

void VrnDspDependencyWindowClass::OnKey(wxKeyEvent &Event)
{
    Shift = Event.ShiftDown();
    Ctrl = Event.ControlDown();
    Alt = Event.AltDown();
    if (!GetSelection().IsOk())
        return;
    int Code = Event.GetKeyCode();
    bool Modified = Shift || Ctrl || Alt;
    bool Navigation = Code == WXK_UP || Code == WXK_DOWN || Code == WXK_LEFT || Code == WXK_RIGHT ||
                      Code == WXK_PAGEUP || Code == WXK_PAGEDOWN;
    // Other keys are swallowed, which keeps the control from acting on them.
    if ((Navigation && !Modified) || Code == WXK_SHIFT || Code == WXK_CONTROL || Code == WXK_ALT)
        Event.Skip();
}

void VrnDspDependencyWindowClass::OnItemToolTip(wxTreeEvent &Event)
{
    RefreshIfChanged();
    wxTreeItemId Item = Event.GetItem();
    const VrnDspRGBAStruct &H = Frame->ConfigProps()->High1;
    wxColour High(H.R, H.G, H.B);
    // An item that already has the highlight colour is left alone, so repeated tooltip events do
    // not highlight its object again.
    if (!Item.IsOk() || GetItemBackgroundColour(Item) == High)
        return;
    if (Highlighted.IsOk())
        SetItemBackgroundColour(Highlighted, *wxWHITE);
    SetItemBackgroundColour(Item, High);
    Highlighted = Item;
    Frame->HighlightObject(NodeOfItem(Item), 1);
}
