/* Node operations of the context menu and the scene-tree actions. */
#include "VrnDB.h"

#include <algorithm>
#include <cstring>

#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDependencies.h"
#include "VrnDspListMembers.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSceneModeller.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// A list-value editor marks the object it works on with this attribute; a node without a kernel
// object cannot be under edit.
bool UnderListEdit(const VrnDspDbObjectClass *n)
{
    return n->Obj != nullptr && AttrIDFindAttribute(n->Obj->AttrList, VRN_DSP_ATTR_EDIT_RECORD) != nullptr;
}

/* The name up to its first '_' (the unique-ID suffix dropped). */
std::string CutAtUnderscore(const char *Name)
{
    // A null name gives an empty string, "Ball_#12" gives "Ball", and a name without an underscore
    // comes back whole.
    std::string s = Name != nullptr ? Name : "";
    std::size_t u = s.find('_');
    return u == std::string::npos ? s : s.substr(0, u);
}

} // namespace

// Checks the node and its direct children, no deeper. One child that is not selectable is enough
// to refuse the parent.
bool VrnDspIsSelectableTree(const VrnDspDbObjectClass *n)
{
    if (!n->Selectable)
        return false;
    if (n->NumChildren() > 0 || n->IsFolder)
        for (int i = 0; i < n->NumChildren(); i++)
            if (!n->Child(i)->Selectable)
                return false;
    return true;
}

// Returns two bits: 1 when the object depends on others, 2 when others depend on it. So 3 means
// both, and 0 means neither or that no node belongs to PObj.
int VrnDspDependencyStatus(const IPObjectStruct *PObj)
{
    VrnDspDbObjectClass *n = VrnDspNodeOfObject(PObj);
    if (n == nullptr)
        return 0;
    return (n->GetDependencies(false).empty() ? 0 : 1) | (n->GetDependents().empty() ? 0 : 2);
}

bool VrnDspObjectIsOfType(const IPObjectStruct *PObj, int Type, bool Polyline)
{
    if (PObj == nullptr)
        return false;
    // For the poly type a match is not enough: Polyline says whether polylines or polygons are
    // wanted. For other types it is ignored.
    if (PObj->ObjType == Type)
        return Type != IP_OBJ_POLY || (Polyline ? IP_IS_POLYLINE_OBJ(PObj) : IP_IS_POLYGON_OBJ(PObj));
    if (!IP_IS_OLST_OBJ(PObj))
        return false;
    // A list counts as the type when its members do, nested lists included. One wrong member fails
    // the whole list, while a list with no members passes.
    for (const IPObjectStruct *m : VrnDspListMembers(PObj))
        if (!VrnDspObjectIsOfType(m, Type, Polyline))
            return false;
    return true;
}

void VrnDBClass::SetActiveSceneCommand(VrnDspDbObjectClass *Node)
{
    if (Node == nullptr || Node->Kind != VRN_DSP_KIND_SCENE) {
        TarvexLogWarnPrintf("Set Active Scene: given object is not a scene object.\n");
        return;
    }
    // The selection and its controller refer to nodes of the scene being left, so they are dropped
    // before the switch.
    ClearSelection();
    SetActiveScene(static_cast<VrnDspDbObjectSceneClass *>(Node));
    VrnDspGetSceneHost()->SetActiveScene(ActiveScene);
}

// Gathers copies of the picked objects into one list object and hands it to the modeller as a new
// object. The originals are left as they are.
void VrnDBClass::NewObjectFromSelection()
{
    if (ObjectPicks.Records.empty()) {
        TarvexLogWarnPrintf("No objects are selected to create a new object from.\n");
        return;
    }
    IPObjectStruct *List = IPGenListObject("ObjSlct", nullptr, nullptr);
    for (const VrnDspSelectionRecordStruct *R : ObjectPicks.Records) {
        if (R->Node == nullptr || R->Node->Obj == nullptr)
            continue;
        IPObjectStruct *Copy = IPCopyObject(nullptr, R->Node->Obj, true);
        // The copy drops the source's ID suffix, so "Ball_#12" enters the list as "Ball".
        IPSetObjectName(Copy, CutAtUnderscore(Copy->ObjName).c_str());
        // The copied attributes include the one tied to the source's node, which must not follow
        // the copy into the new object.
        AttrIDFreeObjectAttribute(Copy, VRN_DSP_ATTR_NODE);
        IPListObjectAppend(List, Copy);
    }
    VrnDspSceneModeller().InsertObject(List, VRN_DSP_INSERT_NEW_OBJECT);
}

// Works on the sub-element picks, where NewObjectFromSelection uses the object picks. The picked
// polygons are copied into a single poly object.
void VrnDBClass::NewObjectFromSelectedPolygons()
{
    if (SubElementPicks.Records.empty()) {
        TarvexLogWarnPrintf("No polygons are selected to create a new object from.\n");
        return;
    }
    IPPolygonStruct *Chain = nullptr;
    for (const VrnDspSelectionRecordStruct *R : SubElementPicks.Records) {
        if (R->SubElement == nullptr)
            continue;
        IPPolygonStruct *Copy = IPCopyPolygon(R->SubElement);
        // Prepending needs no tail pointer but reverses the order: picks P1, P2, P3 end up as P3,
        // P2, P1.
        Copy->Pnext = Chain;
        Chain = Copy;
    }
    IPObjectStruct *Poly = IPGenPolyObject("PolySlct", Chain, nullptr);
    VrnDspSceneModeller().InsertObject(Poly, VRN_DSP_INSERT_NEW_OBJECT);
}

// Creates an empty list object as a folder under Node and returns it, or null when there is no
// suitable parent.
VrnDspDbObjectClass *VrnDBClass::SubFolder(VrnDspDbObjectClass *Node)
{
    // A leaf cannot hold a folder, so its parent is used and the new folder appears beside the
    // leaf.
    if (Node != nullptr && !Node->IsFolder && !VrnDspIsListObj(Node->Obj))
        Node = Node->Parent;
    if (Node == nullptr)
        return nullptr;
    if (Node->Kind != VRN_DSP_KIND_GEOMETRY) {
        TarvexLogWarnPrintf("SubFolder: new sub folder could be inserted into geometry only.\n");
        return nullptr;
    }
    auto *Folder =
        new VrnDspDbObjectClass(IPGenListObject("Folder", nullptr, nullptr), VRN_DSP_KIND_GEOMETRY, Node, true, false);
    Node->AddChild(Folder, true);
    return Folder;
}

// Stores the name, not the node; AddToSceneGeometry resolves it when something is inserted.
// Anything but a folder or list is ignored.
void VrnDBClass::SetGeometryAddFolder(VrnDspDbObjectClass *Node)
{
    if (Node == nullptr || (!Node->IsFolder && !VrnDspIsListObj(Node->Obj)) || ActiveScene == nullptr)
        return;
    const char *Name = Node->Obj != nullptr && Node->Obj->ObjName != nullptr ? Node->Obj->ObjName : "";
    // An unnamed folder could not be found again, so the earlier choice is kept.
    if (*Name != 0)
        ActiveScene->GeometryAddFolder = Name;
}

void VrnDBClass::Reevaluate(VrnDspDbObjectClass *Node)
{
    VrnDspSceneModeller().EditObjectParams(Node, 0);
    VrnDspRefreshSceneIfLive();
}

// Lights only have their matrix reset. Geometry also loses the list controllers if it was being
// edited, and other kinds are refused with a status message.
void VrnDBClass::ResetObjectMatrix(VrnDspDbObjectClass *Node, bool Redraw)
{
    if (Node == nullptr)
        return;
    if (Node->Kind == VRN_DSP_KIND_LIGHTS) {
        Node->ResetMatrix();
        return;
    }
    if (Node->Kind != VRN_DSP_KIND_GEOMETRY) {
        VrnDspGetSceneHost()->StatusPrint("Can reset object matrix on geometry or light objects only.\n", 0);
        return;
    }
    /* The reset drops a list-value editor's record; its controllers go too. */
    bool Edited = UnderListEdit(Node);
    Node->ResetMatrix();
    // Edited was read before the reset because the attribute it tests is gone by now.
    if (Edited)
        ClearListControllers();
    // The flag covers the script echo as well as the refresh, so a caller that passes false gets a
    // silent reset.
    if (Redraw) {
        VrnDspGetSceneHost()->EchoResetToScript(Node);
        VrnDspRefreshSceneIfLive();
    }
}

// Moves the node's matrix into the geometry itself and leaves a unit matrix behind. Folders pass
// the work down to their children.
void VrnDBClass::ApplyObjectMatrix(VrnDspDbObjectClass *Node, bool Refresh)
{
    if (Node == nullptr || Node->Kind != VRN_DSP_KIND_GEOMETRY || Node->Obj == nullptr) {
        VrnDspGetSceneHost()->StatusPrint("Can \"Apply object matrix\" on geometry only.\n", 0);
        return;
    }
    // Done first, because a transform controller still attached would refer to a matrix that is
    // about to be replaced.
    ClearSelection();
    VrnDspDropEditRecord(Node, "Object matrix was applied to an object with transformer controller - reactivate "
                               "transformer controller or reselect to redraw.\n");
    if (Node->NumChildren() > 0 || Node->IsFolder) {
        // Children are called with Refresh off, so a whole tree causes one refresh, asked for by
        // the outermost call.
        for (int i = 0; i < Node->NumChildren(); i++)
            ApplyObjectMatrix(Node->Child(i), false);
        /* A folder's own matrix is carried by its leaves. */
        VrnMatType Unit;
        MatGenUnitMat(Unit);
        std::memcpy(Node->Matrix, Unit, sizeof(VrnMatType));
        AttrIDFreeObjectAttribute(Node->Obj, VRN_DSP_ATTR_OBJECT_MATRIX);
    } else {
        // Within 1e-14 of the unit matrix there is nothing to map, and the points are not
        // disturbed by rounding.
        if (!MatIsUnitMatrix(Node->Matrix, 1e-14)) {
            IPObjectStruct *Mapped = GMTransformObject(Node->Obj, Node->Matrix);
            if (Mapped != nullptr) {
                // The mapped geometry is copied back into the existing object, so pointers to
                // Node->Obj, held by the node or elsewhere, stay valid.
                IPCopyObject(Node->Obj, Mapped, true);
                IPFreeObject(Mapped);
            }
        }
        // The points now contain the transformation. Keeping the matrix or its attribute would
        // apply it a second time.
        MatGenUnitMat(Node->Matrix);
        AttrIDFreeObjectAttribute(Node->Obj, VRN_DSP_ATTR_OBJECT_MATRIX);
        // Objects built from this one have to follow its changed geometry.
        Node->UpdateDependents(0);
    }
    // Children have finished by this point, so a folder's box is computed from geometry that is
    // already mapped.
    Node->UpdateKernelBBox();
    Node->GetSetLstNeedsUpd(1);
    if (Refresh)
        VrnDspRefreshSceneIfLive();
}

// Keeps the node's state, TransformSelection and the controller in step. State 0 removes the node;
// any other value adds it, or just changes the state of a node that is already listed.
void VrnDBClass::SetObjectSelectState(VrnDspDbObjectClass *Node, int State)
{
    Node->SelectionState = State;
    // Looking first keeps a node from being listed twice when it is selected again, for example on
    // a change from state 2 to 3.
    auto It = std::find(TransformSelection.begin(), TransformSelection.end(), Node);
    if (State != 0 && It == TransformSelection.end())
        TransformSelection.push_back(Node);
    else if (State == 0 && It != TransformSelection.end())
        TransformSelection.erase(It);
    // The controller lives only while something is selected. Its pointer is nulled after the
    // delete because other methods test it.
    if (TransformSelection.empty()) {
        delete TransformContext.Controller;
        TransformContext.Controller = nullptr;
    } else
        VrnDspDbObjTransCtrlrClass::SetTargets(&TransformContext, TransformSelection);
}

// The nodes' flags must be reset before the list is emptied, as the list is the only way to reach
// them here.
void VrnDBClass::ClearSelection()
{
    for (VrnDspDbObjectClass *n : TransformSelection) {
        n->SelectionState = 0;
        n->PickedWhole = 0;
    }
    TransformSelection.clear();
    delete TransformContext.Controller;
    TransformContext.Controller = nullptr;
}

void VrnDBClass::DeselectTree(VrnDspDbObjectClass *Node)
{
    if (Node == nullptr)
        return;
    // The vector serves as both queue and result: children are appended while it is walked. The
    // loop goes by index because push_back may move the storage.
    std::vector<VrnDspDbObjectClass *> All = {Node};
    for (std::size_t i = 0; i < All.size(); i++)
        for (int c = 0; c < All[i]->NumChildren(); c++)
            All.push_back(All[i]->Child(c));
    for (VrnDspDbObjectClass *n : All) {
        n->SelectionState = 0;
        // Does nothing for a node that was not selected, so the whole subtree can be treated
        // alike.
        std::erase(TransformSelection, n);
        // The look of a deselected node changes, so its display has to be rebuilt.
        n->CurrentProps.LstNeedsUpd.Value = true;
    }
    if (TransformContext.Controller != nullptr) {
        // The highlight is released together with the controller; Highlighted is checked first
        // because it may be null.
        if (Highlighted != nullptr)
            Highlighted->HighlightState = 0;
        Highlighted = nullptr;
        delete TransformContext.Controller;
        TransformContext.Controller = nullptr;
    }
}

void VrnDspResetTransformModes(VrnDBClass *DB)
{
    /* DeselectTree takes each node out of the list being walked. */
    const std::vector<VrnDspDbObjectClass *> Nodes = DB->TransformSelection;
    // A node below one already handled is walked again, which only clears the same flags once
    // more.
    for (VrnDspDbObjectClass *n : Nodes)
        DB->DeselectTree(n);
}

// Selects or deselects Node for transformation. False means it was refused; true does not promise
// that it was selected, as the dependency case below shows.
bool VrnDBClass::CheckTransformable(VrnDspDbObjectClass *Node, bool Select, bool Is3D)
{
    if (!Select) {
        SetObjectSelectState(Node, 0);
        return true;
    }
    auto Refuse = [&]() {
        TarvexLogWarnPrintf("Cannot transform non geometry object \"%s\".\n", Node->GetName());
        return false;
    };
    if (Node->IsFolder) {
        if (Node->Kind != VRN_DSP_KIND_GEOMETRY)
            return Refuse();
        // A folder is not put in the selection itself. Its leaves are checked and selected one by
        // one, and the folder is only marked as picked whole.
        std::vector<VrnDspDbObjectClass *> Leaves;
        Node->CollectLeaves(Leaves);
        // Leaf != Node guards against endless recursion in case the folder is returned as its own
        // leaf.
        for (VrnDspDbObjectClass *Leaf : Leaves)
            if (Leaf != Node && !CheckTransformable(Leaf, true, Is3D))
                return false;
        if (Leaves.empty())
            return false;
        Node->PickedWhole = 1;
        return true;
    }
    if (Node->Obj == nullptr)
        return Refuse();
    static const int Accepted[] = {0, 1, 3, 4, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18};
    bool TypeOk = std::find(std::begin(Accepted), std::end(Accepted), Node->Obj->ObjType) != std::end(Accepted);
    // The type table is for geometry; cameras and lights pass whatever type their object has.
    if (!TypeOk && Node->Kind != VRN_DSP_KIND_CAMERAS && Node->Kind != VRN_DSP_KIND_LIGHTS)
        return Refuse();
    // The list-value editor already drives this object, and a second transformation would compete
    // with it.
    if (UnderListEdit(Node)) {
        TarvexLogWarnPrintf("Cannot transform an object under (modeling list) transformation.\n");
        return false;
    }
    for (VrnDspDbObjectClass *Other : TransformSelection) {
        // Nodes without any dependency are passed over, which spares the search by name below.
        if (Other == Node || Other->Obj == nullptr || VrnDspDependencyStatus(Other->Obj) == 0)
            continue;
        const char *a = Node->GetName(), *b = Other->GetName();
        // Asked in both directions, since moving either object would also update the other.
        if (VrnDspDependsOnByName(a, b, 100) || VrnDspDependsOnByName(b, a, 100)) {
            TarvexLogWarnPrintf("Selection of object \"%s\" is ignored - dependency with already selected object "
                                "\"%s\".\n",
                                a, b);
            // True although nothing was selected: when a folder is being picked, the remaining
            // leaves are still tried instead of the whole pick failing.
            return true;
        }
    }
    // State 3 stands for a 3D transformation and 2 for the other mode, the same values
    // RunMenuCommand passes to the host.
    SetObjectSelectState(Node, Is3D ? 3 : 2);
    return true;
}

/* ---- Clipboard and editing helpers ------------------------------------- */

void VrnDBClass::AppendToClipboard(VrnDspDbObjectClass *Node)
{
    // Clears the node's own links only; the former parent's child list is not touched here. The
    // IDs go as well, so that a clipboard node does not share them with one in a scene.
    Node->Parent = nullptr;
    Node->SetRootInSubtree(nullptr);
    Node->ClearUniqueIds();
    Clipboard.push_back(Node);
}

void VrnDBClass::ClearGeometryFolder(bool Ask)
{
    if (ActiveScene == nullptr)
        return;
    if (Ask && !VrnDspGetSceneHost()->Confirm({"Are you sure you want to remove all the data from the\nGeometry "
                                               "folder?"}))
        return;
    /* A node the rules keep (they say why) stays, and the rest go.       */
    VrnDspDbObjectClass *Root = ActiveScene->GeomRoot;
    // The index moves on only when the count did not drop. With A kept and B and C deletable, i
    // goes to 1 after A, then stays at 1 while B and C go in turn.
    for (int i = 0; i < Root->NumChildren();) {
        int Before = Root->NumChildren();
        DeleteObject(Root->Child(i), true, true, true);
        if (Root->NumChildren() >= Before)
            i++;
    }
}

void VrnDBClass::RenameObjectDialog(VrnDspDbObjectClass *Node)
{
    if (Node == nullptr)
        return;
    // A scene has its name in SceneName rather than on a kernel object.
    std::string Name = Node->Kind == VRN_DSP_KIND_SCENE ? static_cast<VrnDspDbObjectSceneClass *>(Node)->SceneName
                                                        : std::string(Node->GetName());
    // The host edits Name in place, and the rename happens only if the dialog was accepted.
    if (VrnDspGetSceneHost()->AskName("Rename Object", Name))
        RenameObject(Name.c_str(), Node);
}

/* ---- Scene-tree actions ------------------------------------------------- */

void VrnDBClass::DoTreeAction(int Id, const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    VrnDspSceneHostClass *Host = VrnDspGetSceneHost();
    // Shown before the check for an empty list, so the status line reacts even when no node is
    // given.
    if (const char *Tip = Host->ActionTooltip(Id))
        Host->StatusPrint(Tip, 0);
    if (Nodes.empty())
        return;
    VrnDspDbObjectClass *First = Nodes.front();
    // The active scene and its geometry root must stay in place, so cut and copy are refused for
    // them.
    bool Rooted = First == ActiveScene || (ActiveScene != nullptr && First == ActiveScene->GeomRoot);
    switch (Id) {
    case 173:
        // The options panel needs a kernel object to work on; the grid is let through without one.
        if (First->Obj != nullptr || First->Kind == VRN_DSP_KIND_GRID)
            OpenPanel(First, 173);
        break;
    case 232: OpenPanel(First, 220); break;
    case 199:
    case 200:
        for (VrnDspDbObjectClass *n : Nodes)
            n->SetVisible(Id == 199 ? 1 : 0, true);
        break;
    case 225:
        // The first node alone is tested, but the whole list is then passed on. Copying below
        // works the same way.
        if (!Rooted && VrnDspIsSelectableTree(First))
            Cut(Nodes);
        else
            TarvexLogErrPrintf("Un selectable object cannot be cut.\n");
        break;
    case 226:
        if (!Rooted && VrnDspIsSelectableTree(First))
            CopyToClipboard(Nodes);
        else
            TarvexLogErrPrintf("Un selectable object cannot be copied.\n");
        break;
    case 227: Paste(First); break;
    case 228:
        for (VrnDspDbObjectClass *n : Nodes)
            DeleteObject(n, true, true, true);
        break;
    case 229:
        if (First->Parent == nullptr || (ActiveScene != nullptr && First == ActiveScene->GeomRoot))
            TarvexLogErrPrintf("Root object cannot be duplicated.\n");
        else if (!VrnDspIsSelectableTree(First))
            TarvexLogErrPrintf("Un selectable object cannot be duplicated.\n");
        else {
            // Duplicating goes through the clipboard: the nodes are copied and then pasted under
            // the parent of the first one.
            CopyToClipboard(Nodes);
            Paste(First->Parent);
        }
        break;
    // Place 1 asks for the menu as it appears in the tree, with the tree's own expand and collapse
    // entries.
    case 233: OnTreePopupMenu(Nodes, nullptr, 1); break;
    case 248:
    case 249:
    case 250: TarvexLogErrPrintf("Object selection not supported.\n"); break;
    default: Host->DoAction(Id, Nodes);
    }
}

void VrnDBClass::OpenPanel(VrnDspDbObjectClass *Node, int Id)
{
    // Picks on the node and its subtree are dropped before the panel opens, and the redraw at the
    // end makes that visible.
    ObjectPicks.RemoveObjectTree(Node);
    VrnDspGetSceneHost()->OpenPanel(Node, Id);
    VrnDspGetSceneHost()->RedrawAllViews();
}

/* ---- The context menu --------------------------------------------------- */

bool VrnDBClass::BuildTreePopupMenu(const std::vector<VrnDspDbObjectClass *> &Given, VrnDspDbObjectClass *Node,
                                    int Place, VrnDspMenuStruct &Menu)
{
    // A copy, because Node may have to be added; it counts only when the given list is empty.
    std::vector<VrnDspDbObjectClass *> Nodes = Given;
    if (Nodes.empty() && Node != nullptr)
        Nodes.push_back(Node);
    if (Nodes.empty())
        return false;
    bool Several = Nodes.size() >= 2;
    if (Several) {
        // A shared menu is limited to geometry nodes below the geometry root. A node directly
        // under a scene is turned away.
        for (VrnDspDbObjectClass *n : Nodes)
            if (n->Kind != VRN_DSP_KIND_GEOMETRY || (n->Parent != nullptr && n->Parent->Kind == VRN_DSP_KIND_SCENE)) {
                TarvexLogWarnPrintf("Popup menu of multiple objects is supported only if all objects are of "
                                    "geometry type.\n");
                return false;
            }
        // Sorts nodes into leaves (0), folders with a parameter string (1) and other folders or
        // lists (2). A plain folder next to one with parameters gives 2 against 1, so the menu is
        // refused.
        auto Class = [](const VrnDspDbObjectClass *n) {
            if (n->NumChildren() == 0 && !n->IsFolder)
                return 0;
            return n->IsFolder && n->HasParamString() ? 1 : 2;
        };
        for (VrnDspDbObjectClass *n : Nodes)
            if (Class(n) != Class(Nodes.front())) {
                TarvexLogWarnPrintf("Popup menu of multiple objects is supported only if all objects are either "
                                    "leafs or folders.\n");
                return false;
            }
    }
    VrnDspDbObjectClass *n = Nodes.front();
    int W = VrnDspMenuBindingWindow(Place);
    // Emptied only after the refusals above, so a refused selection leaves the caller's menu as it
    // was.
    Menu.Items.clear();
    // The camera folder is a container, so it gets no transform or display entries; the light
    // folder below is treated likewise.
    if (n->IsFolder && n->Kind == VRN_DSP_KIND_CAMERAS) {
        VrnDspAddPopupMenuItem(nullptr, "Store View in New Camera", Menu, 255, W);
        VrnDspAddEditMenu(*this, n, Menu, W, Several);
        VrnDspAddPrintMenu(Menu, W);
        return true;
    }
    if (n->IsFolder && n->Kind == VRN_DSP_KIND_LIGHTS) {
        VrnDspAddEditMenu(*this, n, Menu, W, Several);
        VrnDspAddPrintMenu(Menu, W);
        return true;
    }
    // The grid and the selection node succeed with an empty menu, unlike the unsupported kinds,
    // which return false at the end.
    if (n->Kind == VRN_DSP_KIND_GRID || n->Kind == VRN_DSP_KIND_SELECTION)
        return true;
    bool Single = VrnDspIsSingleObject(n);
    if (n->Kind == VRN_DSP_KIND_GEOMETRY || n->Kind == VRN_DSP_KIND_CAMERAS || n->Kind == VRN_DSP_KIND_LIGHTS) {
        VrnDspAddEditMenu(*this, n, Menu, W, Several);
        VrnDspAddTransformMenu(*this, n, Single, Menu, W, Several);
    }
    VrnDspAddPrintMenu(Menu, W);
    VrnDspAddDisplaySaveMenu(*this, n, Single, Menu, W);
    switch (n->Kind) {
    case VRN_DSP_KIND_GEOMETRY:
        if ((n->IsFolder || VrnDspIsListObj(n->Obj)) && !Several) {
            VrnDspAddMenuSeparator(Menu);
            VrnDspAddPopupMenuItem(nullptr, "Create Sub Folder", Menu, 243, W);
            VrnDspAddPopupMenuItem(nullptr, "Set Geometry Add Folder", Menu, 244, W);
            // The captions are the same in both places but the commands differ: 235 and 236 for
            // place 1, 237 and 238 for place 2.
            if (Place == 1) {
                VrnDspAddPopupMenuItem(nullptr, "Expand All Levels", Menu, 235, W);
                VrnDspAddPopupMenuItem(nullptr, "Collapse All Levels", Menu, 236, W);
                VrnDspAddPopupMenuItem(nullptr, "Sort Items alphabetically", Menu, 224, W);
            } else if (Place == 2) {
                VrnDspAddPopupMenuItem(nullptr, "Expand All Levels", Menu, 237, W);
                VrnDspAddPopupMenuItem(nullptr, "Collapse All Levels", Menu, 238, W);
                VrnDspAddPopupMenuItem(nullptr, "Close", Menu, 239, W);
            }
        }
        // What follows applies to one object, so a multiple selection ends here.
        if (Several)
            break;
        // Commands on the whole scene belong to the geometry root; other geometry gets the
        // configured entries instead.
        if (ActiveScene != nullptr && n == ActiveScene->GeomRoot) {
            VrnDspAddPopupMenuItem(nullptr, "Display Animatable Objects Graph", Menu, 257, W);
            VrnDspAddPopupMenuItem(nullptr, "Reevaluate All", Menu, 219, W);
        } else
            VrnDspAddConfiguredMenuItems(Menu, W);
        break;
    case VRN_DSP_KIND_CAMERAS:
        VrnDspAddMenuSeparator(Menu);
        VrnDspAddPopupMenuItem(nullptr, "Select View", Menu, 253, W);
        VrnDspAddPopupMenuItem(nullptr, "Store View", Menu, 254, W);
        VrnDspAddPopupMenuItem(nullptr, "Camera Options", Menu, 173, W);
        break;
    case VRN_DSP_KIND_LIGHTS:
        VrnDspAddMenuSeparator(Menu);
        VrnDspAddPopupMenuItem(nullptr, "Light Options", Menu, 173, W);
        break;
    case VRN_DSP_KIND_AXES:
        VrnDspAddMenuSeparator(Menu);
        VrnDspAddPopupMenuItem(nullptr, "Axes Options", Menu, 173, W);
        break;
    case VRN_DSP_KIND_SCENE:
        VrnDspAddMenuSeparator(Menu);
        VrnDspAddPopupMenuItem(nullptr, "Set As Active Scene", Menu, 245, W);
        VrnDspAddPopupMenuItem(nullptr, "Animation Manager", Menu, 258, W);
        // Uses the general delete command, which RunMenuCommand hands to DoTreeAction.
        VrnDspAddPopupMenuItem(nullptr, "Delete Scene", Menu, 228, W);
        break;
    default: TarvexLogErrPrintf("Object does not support popup menu.\n"); return false;
    }
    return true;
}

void VrnDBClass::OnTreePopupMenu(const std::vector<VrnDspDbObjectClass *> &Nodes, VrnDspDbObjectClass *Node, int Place)
{
    VrnDspMenuStruct Menu;
    if (!BuildTreePopupMenu(Nodes, Node, Place, Menu))
        return;
    // Repeats the fallback of BuildTreePopupMenu, so the command runs on the same nodes the menu
    // was built for.
    std::vector<VrnDspDbObjectClass *> Targets = Nodes;
    if (Targets.empty() && Node != nullptr)
        Targets.push_back(Node);
    VrnDspGetSceneHost()->PopupMenuAndWait(Menu, Targets);
}

// Most commands act on the first node only. Reevaluation, the tree actions and those left to the
// host receive the whole list.
void VrnDBClass::RunMenuCommand(int Id, const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    if (Nodes.empty())
        return;
    VrnDspDbObjectClass *n = Nodes.front();
    VrnDspSceneHostClass *Host = VrnDspGetSceneHost();
    VrnDspDbObjectClass *Up = nullptr;
    switch (Id) {
    case 173:
    case 220: OpenPanel(n, Id); break;
    case 199:
    case 200: n->SetVisible(Id == 199 ? 1 : 0, true); break;
    case 204:
    // The odd ID of each pair asks for state 3 and the even one for 2. The next two pairs do the
    // same for the parent and the grandparent, and nothing happens when that ancestor is missing.
    case 205: Host->SetObjectTransformMode(n, Id == 205 ? 3 : 2); break;
    case 206:
    case 207:
        if (n->Parent != nullptr)
            Host->SetObjectTransformMode(n->Parent, Id == 207 ? 3 : 2);
        break;
    case 208:
    case 209:
        Up = n->Parent != nullptr ? n->Parent->Parent : nullptr;
        if (Up != nullptr)
            Host->SetObjectTransformMode(Up, Id == 209 ? 3 : 2);
        break;
    case 210: Host->SetObjectTransformMode(n, 0); break;
    case 211: ResetObjectMatrix(n, true); break;
    case 212: ApplyObjectMatrix(n, true); break;
    // CopiedMatrix is a member, so the matrix survives until a later paste with 214, which may be
    // on another node.
    case 213: n->GetObjectMatrix(CopiedMatrix); break;
    case 214: n->SetMatrix(CopiedMatrix, true); break;
    case 218:
        for (VrnDspDbObjectClass *m : Nodes)
            Reevaluate(m);
        break;
    case 221: SaveAgain(n); break;
    case 223: RenameObjectDialog(n); break;
    case 225:
    case 226:
    case 227:
    case 228:
    // Sent through DoTreeAction so that the menu and the tree share the same checks on roots and
    // selectable nodes.
    case 229: DoTreeAction(Id, Nodes); break;
    // Remembers the ID rather than a pointer, so a source deleted before the paste is simply not
    // found.
    case 230: GraphicsSourceId = n->UniqueId; break;
    case 231: {
        VrnDspDbObjectClass *Src = nullptr;
        // Each scene's geometry is searched until one has the ID, so properties can be taken from
        // another scene. Pasting a node onto itself is skipped.
        for (auto *S : Scenes)
            if (Src == nullptr)
                Src = S->GeomRoot->FindById(GraphicsSourceId);
        if (Src == nullptr || Src == n)
            break;
        // The old properties are cleared first so that none remain beside the inherited ones. The
        // false below leaves out the source's matrix, and the node stays where it is.
        n->ClearStoredProps();
        ObjectPicks.RemoveObjectTree(n);
        n->InheritAttributesFrom(Src, false);
        Host->RedrawAllViews();
        break;
    }
    case 243: SubFolder(n); break;
    case 244: SetGeometryAddFolder(n); break;
    case 245: SetActiveSceneCommand(n); break;
    case 246: NewObjectFromSelectedPolygons(); break;
    case 247: NewObjectFromSelection(); break;
    case 251:
        // Only the highlight is dropped here; the redraw is needed to make it disappear from the
        // views.
        ClearHighlight();
        Host->RedrawAllViews();
        break;
    default: Host->DoAction(Id, Nodes);
    }
}
