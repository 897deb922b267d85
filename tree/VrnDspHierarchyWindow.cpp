/* The scene tree: construction, following the database, expansion states, */
/* reordering and the selection.                                            */
#include "VrnDspHierarchyWindow.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspHierarchyInfo.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspTreeHost.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

wxIMPLEMENT_DYNAMIC_CLASS(VrnDspHierarchyWindowClass, wxTreeCtrl);

namespace {

const long GlblTreeStyle =
    wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE | wxTR_EDIT_LABELS | wxTR_ROW_LINES | wxTR_HIDE_ROOT;

// The root is added without item data, so this gives null for it as well as for invalid items;
// callers test the result before using it.
VrnDspHierarchyInfoClass *InfoOf(const wxTreeCtrl *Tree, const wxTreeItemId &Item)
{
    return Item.IsOk() ? dynamic_cast<VrnDspHierarchyInfoClass *>(Tree->GetItemData(Item)) : nullptr;
}

} // namespace

wxColour VrnDspTreeItemTextColour(bool Visible)
{
    return Visible ? wxColour(0, 0, 0) : wxColour(180, 180, 180);
}

VrnDspHierarchyWindowClass::VrnDspHierarchyWindowClass(wxWindow *Parent, VrnDspTreeHostClass *F)
    : wxTreeCtrl(Parent, ID_HIERARCHY, wxDefaultPosition, wxDefaultSize, GlblTreeStyle, wxDefaultValidator,
                 "Hierarchy"),
      Frame(F)
{
    SelectedNodes.reserve(5);
    IconKeys.reserve(5);
    // The images come before Sync, because each item Sync creates asks IconOf for its image. The
    // root must exist by then too: SyncItems gives up without it.
    BuildImageList();
    RootItem = AddRoot("Root");
    Sync();
}

VrnDspHierarchyWindowClass::~VrnDspHierarchyWindowClass()
{
    // The window owns the image list. A default-constructed window may still hold null here, which
    // delete accepts.
    delete Images;
}

void VrnDspHierarchyWindowClass::ReleaseNodes()
{
    // This last walk refills Live, so the loop below follows only pointers of nodes just found in
    // the database. Once Frame is null, DB() returns null and later calls of Sync do nothing.
    Sync();
    for (auto &[Item, Node] : ItemNodes)
        if (Live.count(Node) != 0 && Node->TreeItem == Item)
            Node->TreeItem = nullptr;
    ItemNodes.clear();
    Live.clear();
    Frame = nullptr;
}

// Expanding or selecting items from code can raise tree events whose handlers call this. With
// Programmatic set no second walk starts, which would otherwise delete items from lists the outer
// walk is still using.
void VrnDspHierarchyWindowClass::Fresh()
{
    if (!Programmatic)
        SyncItems();
}

VrnDBClass *VrnDspHierarchyWindowClass::DB() const
{
    return Frame != nullptr ? Frame->SceneDB() : nullptr;
}

/* ---- Following the database ---------------------------------------------- */

static void CollectLive(VrnDspDbObjectClass *Node, std::unordered_set<const VrnDspDbObjectClass *> &Live)
{
    // Null is accepted so that callers can pass an absent grid or absent axes without a test of
    // their own.
    if (Node == nullptr)
        return;
    Live.insert(Node);
    for (int i = 0; i < Node->NumChildren(); i++)
        CollectLive(Node->Child(i), Live);
}

// The items come first: SelectPicked can only select nodes that already have one.
void VrnDspHierarchyWindowClass::Sync()
{
    if (SyncItems())
        SelectPicked();
}

bool VrnDspHierarchyWindowClass::SyncItems()
{
    VrnDBClass *D = DB();
    if (D == nullptr || !RootItem.IsOk())
        return false;
    // Live is rebuilt before any item is touched, because NodeOfItem and ForgetItems use it to
    // decide whether a stored node pointer may be followed.
    Live.clear();
    CollectLive(D->Grid, Live);
    CollectLive(D->ActiveAxes(), Live);
    for (VrnDspDbObjectSceneClass *S : D->Scenes)
        CollectLive(S, Live);
    Programmatic = true;
    // Placed covers a single walk. Left over from the previous one, it would make every known node
    // look already shown, and its item would be deleted.
    Placed.clear();
    SyncChildren(RootItem, nullptr, false);
    Programmatic = false;
    return true;
}

std::vector<VrnDspHierarchyWindowClass::EntryStruct>
VrnDspHierarchyWindowClass::Entries(VrnDspDbObjectClass *Parent) const
{
    std::vector<EntryStruct> List;
    VrnDBClass *D = DB();
    // A null parent stands for the hidden root. The order of the pushes is the order on screen:
    // grid, scenes, axes. Fixed marks the grid, the axes and the three scene folders, and
    // CreateItem passes it on to the item's data.
    if (Parent == nullptr) {
        if (D->Grid != nullptr)
            List.push_back({D->Grid, true});
        for (VrnDspDbObjectSceneClass *S : D->Scenes)
            List.push_back({S, false});
        if (VrnDspDbObjectClass *Axes = D->ActiveAxes())
            List.push_back({Axes, true});
        return List;
    }
    // A scene's entries come from its three folder pointers, not from its child list, so their
    // order here does not depend on how the children are stored.
    if (Parent->Kind == VRN_DSP_KIND_SCENE) {
        auto *S = static_cast<VrnDspDbObjectSceneClass *>(Parent);
        for (VrnDspDbObjectClass *Folder : {S->GeomRoot, static_cast<VrnDspDbObjectClass *>(S->Cameras),
                                            static_cast<VrnDspDbObjectClass *>(S->Lights)})
            List.push_back({Folder, true});
        return List;
    }
    if (Parent->Kind == VRN_DSP_KIND_GRID || Parent->Kind == VRN_DSP_KIND_AXES)
        return List;
    /* The axes show once, at the top.                                       */
    for (int i = 0; i < Parent->NumChildren(); i++)
        if (Parent->Child(i)->Kind != VRN_DSP_KIND_AXES)
            List.push_back({Parent->Child(i), false});
    return List;
}

// The ids are copied into a vector so that callers can delete items while looping; a live
// wxTreeItemIdValue cookie would not survive that. Only direct children are returned.
std::vector<wxTreeItemId> VrnDspHierarchyWindowClass::ChildItems(const wxTreeItemId &Parent) const
{
    std::vector<wxTreeItemId> Items;
    wxTreeItemIdValue Cookie;
    for (wxTreeItemId c = GetFirstChild(Parent, Cookie); c.IsOk(); c = GetNextChild(Parent, Cookie))
        Items.push_back(c);
    return Items;
}

VrnDspDbObjectClass *VrnDspHierarchyWindowClass::NodeOfItem(const wxTreeItemId &Item) const
{
    if (!Item.IsOk())
        return nullptr;
    // Three tests must hold: the item is in the map, its node was found by the last walk, and the
    // node points back to this very item. The order matters, since the node is read only after the
    // Live test. The last test rejects an old item whose node has meanwhile been given a new one.
    auto It = ItemNodes.find(Item.GetID());
    if (It == ItemNodes.end() || Live.count(It->second) == 0 || It->second->TreeItem != Item.GetID())
        return nullptr;
    return It->second;
}

wxTreeItemId VrnDspHierarchyWindowClass::ItemOfNode(const VrnDspDbObjectClass *Node) const
{
    // Unlike NodeOfItem this reads the node straight away, so the caller must pass a node that
    // still exists. A TreeItem the map does not confirm gives an invalid id.
    if (Node == nullptr || Node->TreeItem == nullptr)
        return wxTreeItemId();
    auto It = ItemNodes.find(Node->TreeItem);
    return It != ItemNodes.end() && It->second == Node ? wxTreeItemId(Node->TreeItem) : wxTreeItemId();
}

void VrnDspHierarchyWindowClass::ForgetItems(const wxTreeItemId &Item)
{
    // Deleting an item also deletes its descendants, so their map entries have to go beforehand,
    // while the children can still be listed.
    for (const wxTreeItemId &c : ChildItems(Item))
        ForgetItems(c);
    auto It = ItemNodes.find(Item.GetID());
    if (It == ItemNodes.end())
        return;
    // The node's pointer is cleared only if it still names this item. A node that moved may
    // already own an item under its new parent, and that link must stay.
    if (Live.count(It->second) != 0 && It->second->TreeItem == Item.GetID())
        It->second->TreeItem = nullptr;
    ItemNodes.erase(It);
}

void VrnDspHierarchyWindowClass::DeleteItemTree(const wxTreeItemId &Item)
{
    ForgetItems(Item);
    // ForgetItems has just removed the whole subtree from the map, so a highlighted item missing
    // there was a descendant of Item. The reselect and drag ids are dropped without such a check,
    // as they might name deleted items.
    if (HighlightedItem.IsOk() && (HighlightedItem == Item || !ItemNodes.count(HighlightedItem.GetID())))
        HighlightedItem = wxTreeItemId();
    ReselectItem = wxTreeItemId();
    ReselectFlag = false;
    DraggedItems.clear();
    Delete(Item);
}

void VrnDspHierarchyWindowClass::SyncChildren(const wxTreeItemId &Parent, VrnDspDbObjectClass *ParentNode,
                                              bool ParentIsNew)
{
    /* A node shows once, where the walk meets it first.                   */
    std::vector<EntryStruct> Want;
    for (const EntryStruct &E : Entries(ParentNode))
        if (Placed.insert(E.Node).second)
            Want.push_back(E);
    std::unordered_set<const VrnDspDbObjectClass *> Wanted;
    for (const EntryStruct &E : Want)
        Wanted.insert(E.Node);
    /* Items of nodes that left this parent go first.                       */
    for (const wxTreeItemId &c : ChildItems(Parent)) {
        // The node is read only if it is among the wanted ones, which come from the current
        // database; a pointer to a deleted node is merely compared.
        auto It = ItemNodes.find(c.GetID());
        if (It == ItemNodes.end() || Wanted.count(It->second) == 0 || It->second->TreeItem != c.GetID())
            DeleteItemTree(c);
    }
    std::vector<wxTreeItemId> Current = ChildItems(Parent);
    // After step i, the first i + 1 entries of Current match those of Want. For items A, B and
    // wanted B, A: step 0 finds B further down, deletes it and makes it anew in front; step 1
    // finds A in place and only refreshes it. A remade item regains its expansion from the node's
    // stored state.
    for (size_t i = 0; i < Want.size(); i++) {
        VrnDspDbObjectClass *N = Want[i].Node;
        wxTreeItemId Own = ItemOfNode(N);
        if (Own.IsOk() && i < Current.size() && Current[i] == Own) {
            RefreshItem(Own, N);
            SyncChildren(Own, N, false);
            continue;
        }
        /* An item under another parent is left there: that parent's own   */
        /* pass deletes it, so no list being walked loses an item.          */
        if (Own.IsOk()) {
            if (auto At = std::find(Current.begin(), Current.end(), Own); At != Current.end()) {
                Current.erase(At);
                DeleteItemTree(Own);
            }
        }
        wxTreeItemId Made = CreateItem(Parent, i, Want[i], ParentIsNew);
        Current.insert(Current.begin() + static_cast<long>(std::min(i, Current.size())), Made);
    }
    for (size_t i = Want.size(); i < Current.size(); i++)
        DeleteItemTree(Current[i]);
}

// The folders share their kinds with the nodes they hold, so the kind alone cannot tell the
// "Cameras" folder from a camera. Comparing with the scene's own pointers does.
bool VrnDspHierarchyWindowClass::IsSceneFolder(const VrnDspDbObjectClass *Node) const
{
    const VrnDspDbObjectClass *P = Node != nullptr ? Node->Parent : nullptr;
    if (P == nullptr || P->Kind != VRN_DSP_KIND_SCENE)
        return false;
    auto *S = static_cast<const VrnDspDbObjectSceneClass *>(P);
    return Node == S->GeomRoot || Node == S->Cameras || Node == S->Lights;
}

wxString VrnDspHierarchyWindowClass::LabelOf(VrnDspDbObjectClass *Node) const
{
    switch (Node->Kind) {
    case VRN_DSP_KIND_GRID: return "Grid/Shadows";
    case VRN_DSP_KIND_AXES: return "Axes";
    // A scene named "Part" reads "Part (Active)" while it is the active one, so switching scenes
    // changes two labels at the next Sync.
    case VRN_DSP_KIND_SCENE: {
        auto *S = static_cast<VrnDspDbObjectSceneClass *>(Node);
        wxString Label = wxString::FromUTF8(S->SceneName);
        return S == DB()->ActiveScene ? Label + " (Active)" : Label;
    }
    default: break;
    }
    if (IsSceneFolder(Node))
        return Node->Kind == VRN_DSP_KIND_GEOMETRY  ? "Geometry"
               : Node->Kind == VRN_DSP_KIND_CAMERAS ? "Cameras"
                                                    : "Lights";
    return wxString::FromUTF8(Node->GetName());
}

wxTreeItemId VrnDspHierarchyWindowClass::CreateItem(const wxTreeItemId &Parent, size_t Pos, const EntryStruct &E,
                                                    bool ParentIsNew)
{
    VrnDspDbObjectClass *N = E.Node;
    wxString Label = LabelOf(N);
    // InsertItem hands Info to the tree, which deletes it together with the item.
    auto *Info = new VrnDspHierarchyInfoClass(N, Label.utf8_str().data(), E.Fixed ? 1 : 0, N->Kind);
    wxTreeItemId Item = InsertItem(Parent, Pos, Label, -1, -1, Info);
    // Both directions of the link are set before SetIndex and SyncChildren, since NodeOfItem and
    // ItemOfNode answer only when map and node agree.
    ItemNodes[Item.GetID()] = N;
    N->TreeItem = Item.GetID();
    SetIndex(Item, static_cast<int>(Pos));
    RefreshItem(Item, N);
    SyncChildren(Item, N, true);
    // This has to follow SyncChildren, because an item without children is left as it is. The
    // image is set afterwards, as it depends on whether the item ended up open.
    SettleExpansion(Item, N);
    SetItemImage(Item, IconOf(N, IsExpanded(Item)));
    /* New objects of a scene that is already shown come into sight.       */
    bool TopGeometry = N->Kind == VRN_DSP_KIND_GEOMETRY && N->Parent != nullptr && IsSceneFolder(N->Parent);
    bool CameraOrLight = (N->Kind == VRN_DSP_KIND_CAMERAS || N->Kind == VRN_DSP_KIND_LIGHTS) && !IsSceneFolder(N);
    // Under a parent that is itself new, nothing is forced open, so building a whole scene keeps
    // the stored expansion. Only a node added to an item already in the tree opens its ancestors.
    if (!ParentIsNew && (TopGeometry || CameraOrLight))
        ExpandUpTo(Item);
    return Item;
}

void VrnDspHierarchyWindowClass::RefreshItem(const wxTreeItemId &Item, VrnDspDbObjectClass *N)
{
    wxString Label = LabelOf(N);
    // The text is left alone while an edit control is open and this item is selected, so a refresh
    // does not overwrite a label the user is typing. Here and below, values are written only when
    // they differ, which spares needless repainting.
    if (GetItemText(Item) != Label && !(GetEditControl() != nullptr && IsSelected(Item)))
        SetItemText(Item, Label);
    if (VrnDspHierarchyInfoClass *Info = InfoOf(this, Item);
        Info != nullptr && (Info->Name == nullptr || Label != wxString::FromUTF8(Info->Name))) {
        // Name is a C string from strdup, so it is released with free, not delete.
        free(Info->Name);
        Info->Name = strdup(Label.utf8_str().data());
    }
    wxColour Text = VrnDspTreeItemTextColour(N->CurrentProps.Visible.GetValue());
    if (GetItemTextColour(Item) != Text)
        SetItemTextColour(Item, Text);
    bool Bold = N->Kind == VRN_DSP_KIND_SCENE && N == DB()->ActiveScene;
    if (IsBold(Item) != Bold)
        SetItemBold(Item, Bold);
    int Icon = IconOf(N, IsExpanded(Item));
    if (GetItemImage(Item) != Icon)
        SetItemImage(Item, Icon);
}

void VrnDspHierarchyWindowClass::SetIndex(const wxTreeItemId &Item, int Index)
{
    VrnDspDbObjectClass *N = NodeOfItem(Item);
    VrnDspHierarchyInfoClass *Info = InfoOf(this, Item);
    if (N == nullptr || Info == nullptr)
        return;
    // A geometry node without a parent gets the index -1, which MoveItem later refuses to swap.
    if (N->Kind == VRN_DSP_KIND_GEOMETRY && !IsSceneFolder(N) && N->Parent == nullptr) {
        std::string Text = std::string("Set Tree Index: object \"") + N->GetName() +
                           "\" parent was no found. cannot set object index.";
        Frame->StatusPrint(Text.c_str(), 0);
        Index = -1;
    }
    // For geometry with a kernel object the position is an attribute of that object and outlasts
    // the item. For the others it sits in the item's data and is lost when the item is deleted.
    if (N->Obj != nullptr && N->Kind == VRN_DSP_KIND_GEOMETRY && !IsSceneFolder(N))
        AttrIDSetObjectIntAttrib(N->Obj, VRN_DSP_ATTR_TREE_POS, Index);
    else
        Info->StoredPos = Index;
}

int VrnDspHierarchyWindowClass::IndexOf(const wxTreeItemId &Item) const
{
    VrnDspDbObjectClass *N = NodeOfItem(Item);
    VrnDspHierarchyInfoClass *Info = InfoOf(this, Item);
    // INT_MAX means that no position is known, whether the item is stale or the object lacks the
    // attribute.
    if (N == nullptr || Info == nullptr)
        return INT_MAX;
    if (N->Obj != nullptr && N->Kind == VRN_DSP_KIND_GEOMETRY && !IsSceneFolder(N)) {
        int Pos = AttrIDGetObjectIntAttrib(N->Obj, VRN_DSP_ATTR_TREE_POS);
        return Pos == VORN_ATTR_BAD_INT ? INT_MAX : Pos;
    }
    return Info->StoredPos;
}

/* ---- Expansion ------------------------------------------------------------ */

void VrnDspHierarchyWindowClass::SettleExpansion(const wxTreeItemId &Item, VrnDspDbObjectClass *N)
{
    // An item without children returns early, so its node's stored state is neither read nor given
    // a default.
    if (!ItemHasChildren(Item))
        return;
    bool Expand = true;
    if (N->Kind == VRN_DSP_KIND_SCENE)
        Expand = static_cast<VrnDspDbObjectSceneClass *>(N)->ItemExpanded;
    else if (IsSceneFolder(N)) {
        auto *S = static_cast<VrnDspDbObjectSceneClass *>(N->Parent);
        Expand = N == S->GeomRoot ? S->GeomRootExpanded : N == S->Cameras ? S->CamerasExpanded : S->LightsExpanded;
    } else if (N->Obj != nullptr) {
        int Stored = AttrIDGetObjectIntAttrib(N->Obj, VRN_DSP_ATTR_TREE_EXPANDED);
        if (Stored == VORN_ATTR_BAD_INT) {
            // An object without a stored state opens only if it has fewer children than the limit:
            // with CollapseChildren at 10, 9 children open and 10 stay collapsed. The choice is
            // stored at once, so children added later do not change it.
            Expand = N->NumChildren() < Frame->ConfigProps()->CollapseChildren;
            AttrIDSetObjectIntAttrib(N->Obj, VRN_DSP_ATTR_TREE_EXPANDED, Expand ? 1 : 0);
        } else
            Expand = Stored == 1;
    }
    if (Expand)
        wxTreeCtrl::Expand(Item);
    else
        wxTreeCtrl::Collapse(Item);
}

void VrnDspHierarchyWindowClass::StoreExpansion(const wxTreeItemId &Item, bool Expanded)
{
    VrnDspDbObjectClass *N = NodeOfItem(Item);
    if (N == nullptr)
        return;
    // The places written here are the ones SettleExpansion reads, and the two must stay in step. A
    // node that is neither scene nor folder and has no kernel object stores nothing.
    if (N->Kind == VRN_DSP_KIND_SCENE)
        static_cast<VrnDspDbObjectSceneClass *>(N)->ItemExpanded = Expanded;
    else if (IsSceneFolder(N)) {
        auto *S = static_cast<VrnDspDbObjectSceneClass *>(N->Parent);
        (N == S->GeomRoot ? S->GeomRootExpanded : N == S->Cameras ? S->CamerasExpanded : S->LightsExpanded) = Expanded;
    } else if (N->Obj != nullptr)
        AttrIDSetObjectIntAttrib(N->Obj, VRN_DSP_ATTR_TREE_EXPANDED, Expanded ? 1 : 0);
    int Icon = IconOf(N, Expanded);
    if (GetItemImage(Item) != Icon)
        SetItemImage(Item, Icon);
}

void VrnDspHierarchyWindowClass::ExpandUpTo(const wxTreeItemId &Item)
{
    // The walk starts at the parent, so Item itself is not expanded, and it stops before the
    // hidden root.
    for (wxTreeItemId P = Item.IsOk() ? GetItemParent(Item) : wxTreeItemId(); P.IsOk() && P != RootItem;
         P = GetItemParent(P))
        wxTreeCtrl::Expand(P);
}

void VrnDspHierarchyWindowClass::OnItemExpanded(wxTreeEvent &Event)
{
    // The database may have changed since the last walk. Refreshing first lets StoreExpansion
    // ignore an item whose node is gone, instead of writing to it.
    Fresh();
    StoreExpansion(Event.GetItem(), true);
    Event.Skip();
}

void VrnDspHierarchyWindowClass::OnItemCollapsed(wxTreeEvent &Event)
{
    Fresh();
    StoreExpansion(Event.GetItem(), false);
    Event.Skip();
}

/* ---- Selection -------------------------------------------------------------- */

bool VrnDspHierarchyWindowClass::IsPickable(const VrnDspDbObjectClass *N) const
{
    return N != nullptr && !N->IsFolder && !IsSceneFolder(N) &&
           (N->Kind == VRN_DSP_KIND_GEOMETRY || N->Kind == VRN_DSP_KIND_CAMERAS || N->Kind == VRN_DSP_KIND_LIGHTS);
}

const std::vector<VrnDspDbObjectClass *> &VrnDspHierarchyWindowClass::GetSelectedObjects()
{
    SelectedNodes.clear();
    wxArrayTreeItemIds Items;
    GetSelections(Items);
    // Stale items yield null entries here, so users of the list have to expect them; DoTreeAction
    // strips them from its own copy.
    for (const wxTreeItemId Item : Items)
        SelectedNodes.push_back(NodeOfItem(Item));
    return SelectedNodes;
}

void VrnDspHierarchyWindowClass::DoTreeAction(int ActionId)
{
    // The first Sync makes the selection name only nodes that still exist, and the second shows
    // what the action changed.
    Sync();
    std::vector<VrnDspDbObjectClass *> Nodes = GetSelectedObjects();
    Nodes.erase(std::remove(Nodes.begin(), Nodes.end(), nullptr), Nodes.end());
    DB()->DoTreeAction(ActionId, Nodes);
    Sync();
}

void VrnDspHierarchyWindowClass::SelectPicked()
{
    VrnDBClass *D = DB();
    std::unordered_set<const VrnDspDbObjectClass *> Picked;
    for (const VrnDspSelectionRecordStruct *R : D->ObjectPicks.Records)
        if (R->Node != nullptr)
            Picked.insert(R->Node);
    wxArrayTreeItemIds Items;
    GetSelections(Items);
    std::unordered_set<const VrnDspDbObjectClass *> Shown;
    for (const wxTreeItemId Item : Items)
        if (VrnDspDbObjectClass *N = NodeOfItem(Item); IsPickable(N))
            Shown.insert(N);
    /* Folders and scenes may stay selected beside the picks: they are    */
    /* never picked themselves.                                            */
    if (Shown == Picked || (Picked.empty() && Shown.empty()))
        return;
    // With picks A, C and selected items A, B, the loops unselect B, select C and leave A alone.
    // Programmatic keeps OnSelChanged from writing the half-finished selection back to the pick
    // list.
    Programmatic = true;
    for (const wxTreeItemId Item : Items)
        if (VrnDspDbObjectClass *N = NodeOfItem(Item); IsPickable(N) && Picked.count(N) == 0)
            UnselectItem(Item);
    for (const VrnDspSelectionRecordStruct *R : D->ObjectPicks.Records)
        if (wxTreeItemId Item = ItemOfNode(R->Node); Item.IsOk() && !IsSelected(Item))
            SelectItem(Item, true);
    Programmatic = false;
}

void VrnDspHierarchyWindowClass::OnSelChanging(wxTreeEvent &Event)
{
    Fresh();
    VrnDspDbObjectClass *N = NodeOfItem(Event.GetItem());
    // Only the user's clicks are refused; a selection made by the program passes even for a node
    // that is not selectable.
    if (!Programmatic && N != nullptr && !N->Selectable) {
        TarvexLogErrPrintf("Object \"%s\" is disabled.\n", N->GetName());
        Event.Veto();
        return;
    }
    Event.Skip();
}

void VrnDspHierarchyWindowClass::OnSelChanged(wxTreeEvent &Event)
{
    Event.Skip();
    wxArrayTreeItemIds Items;
    if (Programmatic || DB() == nullptr)
        return;
    // SyncItems is used rather than Sync, because SelectPicked would put the old picks back over
    // the selection the user has just made.
    SyncItems();
    // An empty selection leaves the picks unchanged. Selecting just a folder does not stop here:
    // Selected then stays empty and all picked nodes are dropped below.
    if (GetSelections(Items) == 0)
        return;
    VrnDBClass *D = DB();
    std::unordered_set<const VrnDspDbObjectClass *> Selected;
    for (const wxTreeItemId Item : Items) {
        VrnDspDbObjectClass *N = NodeOfItem(Item);
        if (!IsPickable(N))
            continue;
        Selected.insert(N);
        if (!D->IsSelectedObject(N))
            D->ObjectPicks.PickNode(N, false);
    }
    // The nodes to drop are gathered first, so that Records is not being walked while
    // RemoveObjectTree takes entries out.
    std::vector<VrnDspDbObjectClass *> Drop;
    for (const VrnDspSelectionRecordStruct *R : D->ObjectPicks.Records)
        if (R->Node != nullptr && Selected.count(R->Node) == 0)
            Drop.push_back(R->Node);
    for (VrnDspDbObjectClass *N : Drop)
        D->ObjectPicks.RemoveObjectTree(N);
    if (Frame->IsLive() && !Frame->IsFrozen())
        Frame->RefreshAll();
}

/* ---- Reordering ------------------------------------------------------------- */

bool VrnDspHierarchyWindowClass::MoveItem(const wxTreeItemId &Moved, const wxTreeItemId &Target)
{
    VrnDspDbObjectClass *A = NodeOfItem(Moved), *B = NodeOfItem(Target);
    // Only siblings of one kind can trade places, so a camera is not swapped with a light, nor a
    // node with one from another folder.
    if (A == nullptr || B == nullptr || A == B || GetItemParent(Moved) != GetItemParent(Target) || A->Kind != B->Kind)
        return false;
    VrnDBClass *D = DB();
    if (A->Kind == VRN_DSP_KIND_SCENE) {
        auto Sa = std::find(D->Scenes.begin(), D->Scenes.end(), A);
        auto Sb = std::find(D->Scenes.begin(), D->Scenes.end(), B);
        if (Sa == D->Scenes.end() || Sb == D->Scenes.end())
            return false;
        std::iter_swap(Sa, Sb);
    } else {
        int Ia = IndexOf(Moved), Ib = IndexOf(Target);
        if (Ia == -1 || Ib == -1 || Ia == INT_MAX || Ib == INT_MAX || A->Parent == nullptr || A->Parent != B->Parent ||
            IsSceneFolder(A) || IsSceneFolder(B))
            return false;
        VrnDspDbObjectClass *P = A->Parent;
        int Ca = -1, Cb = -1;
        // The swap needs positions in the child list, which can differ from those in the tree
        // because axes are not shown: with children axes, A, B, the item of A is number 0 but its
        // child index is 1.
        for (int i = 0; i < P->NumChildren(); i++) {
            Ca = P->Child(i) == A ? i : Ca;
            Cb = P->Child(i) == B ? i : Cb;
        }
        if (Ca < 0 || Cb < 0)
            return false;
        std::swap(P->Children.Items[Ca], P->Children.Items[Cb]);
        // The kernel list gets the same swap only if both slots hold exactly these two objects;
        // otherwise it is left as it is.
        if (P->Obj != nullptr && IP_IS_OLST_OBJ(P->Obj) && A->Obj != nullptr && B->Obj != nullptr &&
            IPListObjectGet(P->Obj, Ca) == A->Obj && IPListObjectGet(P->Obj, Cb) == B->Obj) {
            IPListObjectInsert(P->Obj, Ca, B->Obj);
            IPListObjectInsert(P->Obj, Cb, A->Obj);
        }
    }
    Sync();
    // Sync may have deleted and remade either item, so Moved and Target can be stale from here on,
    // and both are looked up again through their nodes.
    wxTreeItemId Now = ItemOfNode(A);
    if (Now.IsOk()) {
        Programmatic = true;
        UnselectAll();
        SelectItem(Now);
        Programmatic = false;
    }
    if (wxTreeItemId Other = ItemOfNode(B); Other.IsOk() && Now.IsOk() && A->Kind != VRN_DSP_KIND_SCENE) {
        // All siblings are renumbered from 0, since Sync sets an index only on the items it
        // creates. Scenes need none of this: their order is that of D->Scenes.
        std::vector<wxTreeItemId> Siblings = ChildItems(GetItemParent(Now));
        for (size_t i = 0; i < Siblings.size(); i++)
            SetIndex(Siblings[i], static_cast<int>(i));
    }
    return true;
}

void VrnDspHierarchyWindowClass::SetItemColour(VrnDspDbObjectClass *Node, unsigned char R, unsigned char G,
                                               unsigned char B)
{
    wxTreeItemId Item;
    // The search climbs from the node to the first ancestor that has an item. If none has one,
    // Item stays invalid and nothing is coloured.
    for (VrnDspDbObjectClass *N = Node; N != nullptr && !Item.IsOk(); N = N->Parent)
        Item = ItemOfNode(N);
    wxColour Colour(R, G, B);
    if (Item.IsOk() && GetItemBackgroundColour(Item) != Colour)
        SetItemBackgroundColour(Item, Colour);
}
