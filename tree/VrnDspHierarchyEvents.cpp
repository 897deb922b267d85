/* The scene tree's user input: mouse, keys, label editing, tooltips and   */
/* dragging objects onto other folders.                                     */
#include <string>

#include "GrKeyCodes.h"
#include "VrnDB.h"
#include "VrnDspBindings.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspHierarchyInfo.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspTreeHost.h"

// OnKey receives both key-down and character events and tells them apart by type. wx refuses tree
// drags unless the begin handler allows them, so Drop follows only a drag that OnBeginDrag
// accepted.
wxBEGIN_EVENT_TABLE(VrnDspHierarchyWindowClass, wxTreeCtrl) EVT_MOUSE_EVENTS(VrnDspHierarchyWindowClass::OnMouseEvent)
    EVT_KEY_DOWN(VrnDspHierarchyWindowClass::OnKey) EVT_CHAR(VrnDspHierarchyWindowClass::OnKey)
        EVT_TREE_BEGIN_LABEL_EDIT(VrnDspHierarchyWindowClass::ID_HIERARCHY,
                                  VrnDspHierarchyWindowClass::OnBeginLabelEdit)
            EVT_TREE_END_LABEL_EDIT(VrnDspHierarchyWindowClass::ID_HIERARCHY,
                                    VrnDspHierarchyWindowClass::OnEndLabelEdit)
                EVT_TREE_SEL_CHANGED(VrnDspHierarchyWindowClass::ID_HIERARCHY, VrnDspHierarchyWindowClass::OnSelChanged)
                    EVT_TREE_SEL_CHANGING(VrnDspHierarchyWindowClass::ID_HIERARCHY,
                                          VrnDspHierarchyWindowClass::OnSelChanging)
                        EVT_TREE_ITEM_GETTOOLTIP(VrnDspHierarchyWindowClass::ID_HIERARCHY,
                                                 VrnDspHierarchyWindowClass::OnItemToolTip)
                            EVT_TREE_BEGIN_DRAG(wxID_ANY, VrnDspHierarchyWindowClass::OnBeginDrag)
                                EVT_TREE_END_DRAG(wxID_ANY, VrnDspHierarchyWindowClass::Drop)
                                    EVT_TREE_ITEM_EXPANDED(wxID_ANY, VrnDspHierarchyWindowClass::OnItemExpanded)
                                        EVT_TREE_ITEM_COLLAPSED(wxID_ANY, VrnDspHierarchyWindowClass::OnItemCollapsed)
                                            wxEND_EVENT_TABLE()

                                                namespace
{

    /* The action bound to a key or mouse code in the scene tree under the */
    /* modifiers held (the configured table, built-in defaults included).  */
    int BoundTreeAction(int Code, bool Shift, bool Ctrl, bool Alt)
    {
        // The result -1 means no action, and RunBoundAction ignores it.
        if (Code < 0 || VrnDspGlblConfig == nullptr)
            return -1;
        return VrnDspGlblConfig->GetBoundAction(Code, VRN_DSP_BIND_HIERARCHY, Shift, Ctrl, Alt, false, false);
    }

    bool IsNavigationKey(int Code)
    {
        switch (Code) {
        case WXK_UP:
        case WXK_DOWN:
        case WXK_LEFT:
        case WXK_RIGHT:
        case WXK_PAGEUP:
        case WXK_PAGEDOWN:
        case WXK_HOME:
        case WXK_END: return true;
        default: return false;
        }
    }

    bool IsModifierKey(int Code)
    {
        // On macOS WXK_CONTROL stands for the Command key and WXK_RAW_CONTROL for the physical
        // Control key, so both are tested.
        return Code == WXK_SHIFT || Code == WXK_CONTROL || Code == WXK_ALT || Code == WXK_RAW_CONTROL;
    }

} // namespace

// A group is judged by its first child: with child states 1, 0, 0 the whole group is passed as
// selected. A node without children is judged by its own state.
void VrnDspHierarchyWindowClass::ToggleTransform(VrnDspDbObjectClass *Node)
{
    VrnDspDbObjectClass *Probe = Node;
    if ((Node->IsFolder || Node->NumChildren() > 0) && Node->NumChildren() > 0)
        Probe = Node->Child(0);
    Frame->ToggleObjectTransform(Node, Shift ? 2 : 3, Probe->SelectionState != 0);
}

void VrnDspHierarchyWindowClass::OnMouseEvent(wxMouseEvent &Event)
{
    Shift = Event.ShiftDown();
    Ctrl = Event.ControlDown();
    Alt = Event.AltDown();
    if (Frame == nullptr) {
        Event.Skip();
        return;
    }
    Fresh();
    if (Event.Leaving()) {
        if (HighlightedItem.IsOk())
            SetItemBackgroundColour(HighlightedItem, *wxWHITE);
        HighlightedItem = wxTreeItemId();
        Frame->HighlightObject(nullptr, 1);
        Event.Skip();
        return;
    }
    VrnDBClass *D = DB();
    wxArrayTreeItemIds Items;
    size_t NumSelected = GetSelections(Items);
    // Applies when the pointer enters while nothing is selected in the tree but objects have been
    // picked; the tree then takes over the picks.
    if (Event.Entering() && NumSelected == 0 && !D->ObjectPicks.Records.empty()) {
        SelectPicked();
        Event.Skip();
        return;
    }
    int Flags = 0;
    wxTreeItemId Hit = HitTest(Event.GetPosition(), Flags);
    VrnDspDbObjectClass *N = NodeOfItem(Hit);
    if (NumSelected > 0 && N != nullptr && Event.LeftDClick()) {
        // Control makes a double click anywhere on the item act like one on its icon. Otherwise
        // only the label reacts, and it changes visibility just when SelectionState is 0.
        if ((Flags & wxTREE_HITTEST_ONITEMICON) != 0 || Ctrl)
            ToggleTransform(N);
        else if ((Flags & wxTREE_HITTEST_ONITEMLABEL) != 0) {
            if (N->SelectionState != 0)
                Frame->ToggleObjectTransform(N, 0, true);
            else if (N->CurrentProps.Visible.GetValue())
                Frame->HideObject(1, N);
            else
                Frame->ShowObject(1, N);
        }
        Sync();
        Frame->RedrawAllWindows();
        // A double click on a label can also start label editing. OnBeginLabelEdit vetoes the next
        // edit and clears this flag.
        SuppressEdit = true;
        return;
    }
    if (Event.RightDown() && Hit.IsOk()) {
        if (N == nullptr)
            return;
        if (!N->Selectable) {
            TarvexLogErrPrintf("Object \"%s\" is unselectable.\n", N->GetName());
            return;
        }
        // A right click inside the selection keeps it, so the action can apply to all of it. With
        // A and B selected, a click on B keeps both, while a click on C leaves only C.
        if (!IsSelected(Hit)) {
            // The flag is up only while the old selection is cleared, and is down again before
            // SelectItem, so the new selection counts as a user's choice.
            Programmatic = true;
            UnselectAll();
            Programmatic = false;
            D->ClearHighlight();
            SelectItem(Hit);
        }
        RunBoundAction(BoundTreeAction(VRN_DSP_KEY_MOUSE_R, Shift, Ctrl, Alt));
        return;
    }
    if (Event.RightDClick() && N != nullptr) {
        // The right double click has its own code, two above that of the single right click, and
        // so its own binding.
        RunBoundAction(BoundTreeAction(VRN_DSP_KEY_MOUSE_R + 2, Shift, Ctrl, Alt));
        return;
    }
    // A click on empty space can leave nothing selected. The item is then taken from ReselectItem
    // if the flag is set, or else from the active scene, and the flag is used up either way.
    if (NumSelected == 0 && (Event.LeftUp() || Event.RightUp())) {
        wxTreeItemId Again = ReselectFlag && ReselectItem.IsOk() ? ReselectItem : ItemOfNode(D->ActiveScene);
        ReselectFlag = false;
        if (Again.IsOk())
            SelectItem(Again);
    }
    Event.Skip();
}

void VrnDspHierarchyWindowClass::RunBoundAction(int ActionId)
{
    if (ActionId >= 0)
        DoTreeAction(ActionId);
}

// The key-down event handles moving an item and lets other keys through; bound actions run from
// the character event that follows. Acting on both would run an action twice.
void VrnDspHierarchyWindowClass::OnKey(wxKeyEvent &Event)
{
    Shift = Event.ShiftDown();
    Ctrl = Event.ControlDown();
    Alt = Event.AltDown();
    wxArrayTreeItemIds Items;
    if (Frame == nullptr || GetSelections(Items) == 0) {
        Event.Skip();
        return;
    }
    Fresh();
    int Code = Event.GetKeyCode();
    bool Modified = Shift || Ctrl || Alt;
    // These go to the control, which does its own navigation. A navigation key with a modifier is
    // handled below instead.
    if (IsModifierKey(Code) || (IsNavigationKey(Code) && !Modified)) {
        Event.Skip();
        return;
    }
    if (Event.GetEventType() == wxEVT_KEY_DOWN) {
        // Shift with Up or Down swaps places with the neighbouring sibling, for a single selected
        // item only. At either end of the list nothing moves, but the key is still consumed.
        if (Items.size() == 1 && Shift && !Ctrl && !Alt && (Code == WXK_UP || Code == WXK_DOWN)) {
            wxTreeItemId Other = Code == WXK_UP ? GetPrevSibling(Items[0]) : GetNextSibling(Items[0]);
            if (Other.IsOk())
                MoveItem(Items[0], Other);
            return;
        }
        /* Characters come with the character event.                        */
        if (Code < WXK_SPACE || Code >= WXK_START) {
            Event.Skip();
            return;
        }
        // wx sends the character event only if the key-down event is skipped, so without this the
        // bindings below would not be reached.
        Event.Skip();
        return;
    }
    // Falls back to the key code for keys that have no character. For Control with C the character
    // is 3, and 3 + 96 gives 99, the letter c, which is what the lookup needs.
    int Key = Event.GetUnicodeKey() != WXK_NONE ? static_cast<int>(Event.GetUnicodeKey()) : Code;
    /* Control turns a letter's character into its control code.           */
    if (Ctrl && Key >= 1 && Key <= 26)
        Key += 'a' - 1;
    RunBoundAction(BoundTreeAction(VrnDspKeyCodeFromWx(Key), Shift, Ctrl, Alt));
}

void VrnDspHierarchyWindowClass::OnBeginLabelEdit(wxTreeEvent &Event)
{
    Fresh();
    // Used up by one edit, so the next attempt to rename works normally.
    if (SuppressEdit) {
        SuppressEdit = false;
        Event.Veto();
        return;
    }
    VrnDspHierarchyInfoClass *Info = dynamic_cast<VrnDspHierarchyInfoClass *>(GetItemData(Event.GetItem()));
    // Only items with Flag 0 and a node can be renamed. Info can be null here, hence the fallback
    // text in the message.
    if (Info == nullptr || Info->Flag != 0 || NodeOfItem(Event.GetItem()) == nullptr) {
        TarvexLogErrPrintf("Rename: rename of \"%s\" is not allowed.\n",
                           Info != nullptr && Info->Name != nullptr ? Info->Name : "this object");
        Event.Veto();
        return;
    }
    Event.Skip();
}

void VrnDspHierarchyWindowClass::OnEndLabelEdit(wxTreeEvent &Event)
{
    /* The label is only ever set by the program.                           */
    Event.Veto();
    Fresh();
    wxTreeItemId Item = Event.GetItem();
    VrnDspDbObjectClass *N = NodeOfItem(Item);
    if (N == nullptr) {
        TarvexLogErrPrintf("Rename: no object selected to rename.\n");
        return;
    }
    // A cancelled edit is turned into an empty text, so it takes the same path as an emptied label
    // and the object keeps its name.
    std::string Text = Event.IsEditCancelled() ? std::string() : std::string(Event.GetLabel().utf8_str().data());
    if (!Text.empty())
        DB()->RenameObject(Text.c_str(), N);
    else
        Frame->StatusPrint("Rename: cannot rename object to an empty name.", 0);
    /* The label shows the node's name (or the refused edit is undone).   */
    CallAfter([this] { Sync(); });
    // Sets the text at once from the node; the Sync queued above runs only after this handler has
    // returned.
    SetItemText(Item, LabelOf(N));
}

void VrnDspHierarchyWindowClass::OnItemToolTip(wxTreeEvent &Event)
{
    Fresh();
    wxTreeItemId Item = Event.GetItem();
    VrnDspDbObjectClass *N = NodeOfItem(Item);
    if (N == nullptr) {
        Event.SetToolTip(wxEmptyString);
        return;
    }
    const VrnDspRGBAStruct &H = Frame->ConfigProps()->High1;
    wxColour High(H.R, H.G, H.B);
    // The highlight colour marks an item that is already done, so further tooltip events on it do
    // not highlight the object again.
    if (!N->Selectable || GetItemBackgroundColour(Item) == High)
        return;
    // Only one item carries the colour at a time, so the previous one is reset before the new one
    // is painted.
    if (HighlightedItem.IsOk() && HighlightedItem != Item)
        SetItemBackgroundColour(HighlightedItem, *wxWHITE);
    SetItemBackgroundColour(Item, High);
    HighlightedItem = Item;
    Frame->HighlightObject(N, 1);
    Event.SetToolTip(wxString(N->Describe()));
}

void VrnDspHierarchyWindowClass::OnBeginDrag(wxTreeEvent &Event)
{
    Fresh();
    wxTreeItemId Item = Event.GetItem();
    VrnDspDbObjectClass *N = NodeOfItem(Item);
    VrnDspHierarchyInfoClass *Info = dynamic_cast<VrnDspHierarchyInfoClass *>(GetItemData(Item));
    // Refuses items with a non-zero Flag, the entries directly below the root, scene folders and
    // trees that are not selectable. Returning without Allow stops the drag.
    if (N == nullptr || Info == nullptr || Info->Flag != 0 || GetItemParent(Item) == RootItem || IsSceneFolder(N) ||
        !VrnDspIsSelectableTree(N)) {
        TarvexLogWarnPrintf("Drag: Cannot drag this object.\n");
        return;
    }
    wxArrayTreeItemIds Items;
    GetSelections(Items);
    // The whole selection is dragged, not just the item under the pointer. The list is kept until
    // Drop, which needs the originals if it has to delete them.
    DraggedItems.assign(Items.begin(), Items.end());
    if (DraggedItems.empty())
        DraggedItems.push_back(Item);
    std::vector<VrnDspDbObjectClass *> Nodes;
    for (const wxTreeItemId &Dragged : DraggedItems)
        if (VrnDspDbObjectClass *Dn = NodeOfItem(Dragged))
            Nodes.push_back(Dn);
    // The objects travel through the clipboard, and Drop pastes from there.
    DB()->CopyToClipboard(Nodes);
    Event.Allow();
}

// Makes all its checks before it changes the scene, then pastes copies and, for a move, deletes
// the originals. A refused drop leaves the objects as they were.
void VrnDspHierarchyWindowClass::Drop(wxTreeEvent &Event)
{
    Fresh();
    VrnDBClass *D = DB();
    wxTreeItemId Target = Event.GetItem();
    if (!Target.IsOk()) {
        TarvexLogWarnPrintf("Drag: Cannot drop object here.\n");
        return;
    }
    if (D->Clipboard.empty()) {
        TarvexLogWarnPrintf("Drop: Copy buffer empty - nothing to paste.\n");
        return;
    }
    VrnDspDbObjectClass *N = NodeOfItem(Target);
    if (N == nullptr) {
        TarvexLogWarnPrintf("Drop: Invalid destination to drop into.\n");
        return;
    }
    // One object of another kind refuses the whole drop, so a mixed selection is never pasted in
    // part.
    for (const VrnDspDbObjectClass *C : D->Clipboard)
        if (C->Kind != N->Kind) {
            TarvexLogWarnPrintf("Drop: Cannot drop into object of different type.\n");
            return;
        }
    if (N->Kind != VRN_DSP_KIND_GEOMETRY && N->Kind != VRN_DSP_KIND_CAMERAS && N->Kind != VRN_DSP_KIND_LIGHTS) {
        TarvexLogWarnPrintf("Drop: Unsupported object type for drag-and-drop.\n");
        return;
    }
    // A target that cannot hold children stands for its parent, so dropping on a plain object puts
    // the copy in that object's folder. A geometry list counts as a holder even when it is empty.
    VrnDspDbObjectClass *Into = N;
    bool TakesChildren = N->NumChildren() > 0 || N->IsFolder ||
                         (N->Kind == VRN_DSP_KIND_GEOMETRY && N->Obj != nullptr && IP_IS_OLST_OBJ(N->Obj));
    if (!TakesChildren && N->Parent != nullptr)
        Into = N->Parent;
    std::vector<VrnDspDbObjectClass *> Moved;
    for (const wxTreeItemId &Dragged : DraggedItems)
        if (VrnDspDbObjectClass *Dn = NodeOfItem(Dragged))
            Moved.push_back(Dn);
    DraggedItems.clear();
    /* A move into the dragged object itself would delete the copy with   */
    /* its original.                                                        */
    bool MoveOn = Frame->ConfigProps()->MoveOnDrag != 0;
    // Walks up from the destination to the top. Dropping folder A on its child folder B starts at
    // B, reaches A and is refused. A plain copy skips the walk, since nothing is deleted
    // afterwards.
    for (VrnDspDbObjectClass *Dn : Moved)
        for (VrnDspDbObjectClass *p = Into; MoveOn && p != nullptr; p = p->Parent)
            if (p == Dn) {
                TarvexLogWarnPrintf("Drop: Invalid destination to drop into.\n");
                return;
            }
    // Pasting comes before deleting, so if it fails the originals are still there.
    if (!D->Paste(Into))
        return;
    if (MoveOn)
        for (VrnDspDbObjectClass *Dn : Moved)
            D->DeleteObject(Dn, false, true, true);
    Sync();
    // The item is looked up again from the node after Sync, rather than reusing Target, and the
    // highlight colour is removed from it.
    if (wxTreeItemId Now = ItemOfNode(N); Now.IsOk())
        SetItemBackgroundColour(Now, *wxWHITE);
    if (Frame->IsLive() && !Frame->IsFrozen())
        Frame->RefreshAll();
}
