/* Scene-tree node: construction, copying, destruction, tree operations,    */
/* names and flags, bounding boxes.                                          */
#include "VrnDspDbObject.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspListMembers.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSceneModeller.h"
#include "VrnDspUniqueNames.h"
#include "vorn/ig_lib.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* The nodes alive: an object's back-pointer may have been copied along with */
/* the object, or outlived its node, so it is trusted only for a live node   */
/* that holds this very object.                                              */
std::unordered_set<const VrnDspDbObjectClass *> &LiveNodes()
{
    // Built on first use, so a node constructed during static initialisation can already register.
    // InitFields adds the node and the destructor takes it out.
    static std::unordered_set<const VrnDspDbObjectClass *> Nodes;
    return Nodes;
}

const char *KindName(unsigned int Kind)
{
    switch (Kind) {
    case VRN_DSP_KIND_CONFIG: return "Config";
    case VRN_DSP_KIND_GEOMETRY: return "Geometry";
    case VRN_DSP_KIND_MODEL: return "Model";
    case VRN_DSP_KIND_CAMERAS: return "Cameras";
    case VRN_DSP_KIND_LIGHTS: return "Lights";
    case VRN_DSP_KIND_AXES: return "Axes";
    case VRN_DSP_KIND_TEMP_GEOMETRY: return "TempGeometry";
    // Grid, scene, transformation controller and selection kinds have no name here; GetName
    // answers for a scene object before asking.
    default: return "Undefined";
    }
}

/* Restores the main window's frozen flag on every path out of a scope. */
class FrozenClearScope {
public:
    FrozenClearScope() : Host(VrnDspGetSceneHost()), WasFrozen(Host->IsFrozen()) { Host->SetFrozen(false); }
    ~FrozenClearScope() { Host->SetFrozen(WasFrozen); }

private:
    // Declared ahead of WasFrozen because members are initialised in declaration order and
    // WasFrozen is read through it.
    VrnDspSceneHostClass *Host;
    bool WasFrozen;
};

} // namespace

VrnDspDbObjectClass *VrnDspNodeOfObject(const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return nullptr;
    VrnDspDbObjectClass *Node = VrnDspBackPointerNode(PObj);
    return Node != nullptr && Node->Obj == PObj ? Node : nullptr;
}

VrnDspDbObjectClass *VrnDspBackPointerNode(const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return nullptr;
    auto *Node = static_cast<VrnDspDbObjectClass *>(AttrIDGetObjectRefPtrAttrib(PObj, VRN_DSP_ATTR_NODE));
    // The attribute may hold a dangling pointer, so it is only compared with the set's entries and
    // not followed.
    return Node != nullptr && LiveNodes().count(Node) != 0 ? Node : nullptr;
}

void VrnDspAttachNodeToObject(IPObjectStruct *PObj, VrnDspDbObjectClass *Node)
{
    if (PObj == nullptr)
        return;
    AttrIDFreeObjectAttribute(PObj, VRN_DSP_ATTR_NODE);
    AttrIDSetObjectRefPtrAttrib(PObj, VRN_DSP_ATTR_NODE, Node);
}

/* ---- Construction ------------------------------------------------------ */

void VrnDspDbObjectClass::InitFields(unsigned int NodeKind, bool Folder)
{
    LiveNodes().insert(this);
    LastSaveMode = 0;
    DisplayList = -1;
    RenderCache = nullptr;
    CacheAge = 0;
    TreeItem = nullptr;
    Kind = NodeKind;
    SelectionState = 0;
    HighlightState = 0;
    // GetName consults this flag on the root of a tree: where it is set, nodes with an object
    // report the root object's name. Geometry trees leave it clear and show their own names.
    ShowsRootName = !(Kind == VRN_DSP_KIND_GEOMETRY || Kind == VRN_DSP_KIND_SCENE || Kind == VRN_DSP_KIND_TRANS_CTRLR);
    IsPolygonal = 0;
    ControllerChanged = 1;
    HasPickedParts = 0;
    PickedWhole = 0;
    IsFolder = Folder;
    Saveable = 1;
    Selectable = 1;
    UnderEdit = 0;
    HasAnimatedProps = 0;
    DeletePending = 0;
    DependencyLevel = -1;
    MatGenUnitMat(Matrix);
}

VrnDspDbObjectClass::VrnDspDbObjectClass(IPObjectStruct *O, unsigned int K, VrnDspDbObjectClass *P, bool F, bool N)
    : CurrentProps(IP_OBJ_POLY, this), SavedProps(IP_OBJ_POLY, this), Parent(P), Root(P != nullptr ? P->Root : this),
      Obj(O), UniqueId(N ? 0 : VrnDspNextUniqueId())
{
    InitFields(K, F);
    const VrnDspOglObjPropsStruct *SceneProps = VrnDspSceneDefaultProps();
    // A node without an object gets the scene defaults only here during construction, since
    // InitFromKernelObject returns at once for it. With an object, both sets are filled again
    // there.
    if (SceneProps != nullptr) {
        SavedProps.CopyFrom(*SceneProps);
        CurrentProps.CopyFrom(*SceneProps);
        SetPropsOwner();
        SavedProps.SetOwner(this);
    }
    if (!N && K == VRN_DSP_KIND_GEOMETRY && O != nullptr && (P == nullptr || P->Kind != VRN_DSP_KIND_SCENE)) {
        const char *Name = O->ObjName != nullptr ? O->ObjName : "";
        // A name that already carries an ID keeps it, and the ID drawn in the initialiser goes
        // unused. Otherwise the drawn ID is worked into the name, with NONE standing in for an
        // empty one.
        int NameId = *Name != 0 ? VrnDspParseUniqueId(Name) : -1;
        if (NameId >= 0)
            UniqueId = NameId;
        else
            AssignUniqueName(*Name != 0 ? Name : "NONE");
        VrnDspAttachNodeToObject(O, this);
        UpdateKernelBBox();
    }
    InitFromKernelObject();
    HasPickedParts = 0;
    // Has to follow InitFromKernelObject, which builds the children, so that the recursive call
    // reaches the whole subtree.
    if (O != nullptr && AttrIDGetObjectIntAttrib(O, VRN_DSP_ATTR_NOT_SELECTABLE) == 1)
        SetSelectable(0, true);
}

// The order matters: defaults come first, then the fineness scaled by size, then the stored
// properties, which are therefore not scaled. Children come last, and a list member without a node
// of its own runs through the constructor and this method in turn, so a nested list becomes a
// whole tree.
void VrnDspDbObjectClass::InitFromKernelObject()
{
    if (Obj == nullptr)
        return;
    VrnDspAttachNodeToObject(Obj, this);
    const VrnDspOglObjPropsStruct *SceneProps = VrnDspSceneDefaultProps();
    if (SceneProps != nullptr) {
        CurrentProps.CopyFrom(*SceneProps);
    } else {
        VrnDspOglObjPropsStruct TypeDefaults(Obj->ObjType, this);
        CurrentProps.CopyFrom(TypeDefaults);
    }
    SetPropsOwner();
    SavedProps.CopyFrom(CurrentProps);
    UpdateKernelBBox();

    /* Large objects get coarser relative fineness: the next power of ten  */
    /* at or above the extent, a tenth of it when that is over three times. */
    double E = GetBBoxExtent();
    // An extent of 25 takes D through 10 to 100; 100 is over 75, so D drops to 10. An extent of 40
    // keeps 100, as that is not over 120. Below 10 the fineness stays as it was.
    if (E >= 10) {
        double D = 1;
        while (D < E)
            D *= 10;
        if (D > 3 * E)
            D *= 0.1;
        double Pgn = CurrentProps.RelPgnFnns.GetValue() * D;
        double Pln = CurrentProps.RelPlnFnns.GetValue() * D;
        CurrentProps.RelPgnFnns.Value = SavedProps.RelPgnFnns.Value = Pgn;
        CurrentProps.RelPlnFnns.Value = SavedProps.RelPlnFnns.Value = Pln;
    }
    IsPolygonal = Obj->ObjType == IP_OBJ_POLY;
    // Without a stored matrix the node keeps what Matrix held, which during construction is the
    // identity from InitFields.
    const IPObjectStruct *MatObj = AttrIDGetObjectObjAttrib(Obj, VRN_DSP_ATTR_OBJECT_MATRIX);
    if (MatObj != nullptr && MatObj->ObjType == IP_OBJ_MATRIX && MatObj->U.Mat != nullptr)
        std::memcpy(Matrix, *MatObj->U.Mat, sizeof(VrnMatType));
    const char *PropsText = AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_PROPS_TEXT);
    if (PropsText != nullptr) {
        ApplyStoredProps(PropsText, AttrIDGetObjectObjAttrib(Obj, VRN_DSP_ATTR_ANIM_PROPS));
        SavedProps.CopyFrom(CurrentProps);
    }
    BuildChildren(Obj);
}

// The former object is neither freed nor stripped of its back-pointer here. Initialising takes the
// defaults for the object's type, not the scene's, and reads no stored matrix or properties.
// Without it, only the pointer and back-pointer change.
void VrnDspDbObjectClass::SetKernelObject(IPObjectStruct *O, bool Initialise)
{
    Obj = O;
    if (O == nullptr)
        return;
    VrnDspAttachNodeToObject(O, this);
    if (!Initialise)
        return;
    VrnDspOglObjPropsStruct TypeDefaults(O->ObjType, this);
    CurrentProps.CopyFrom(TypeDefaults);
    UpdateKernelBBox();
    IsPolygonal = O->ObjType == IP_OBJ_POLY;
    BuildChildren(O);
}

void VrnDspDbObjectClass::BuildChildren(IPObjectStruct *ListObj)
{
    if (!VrnDspIsListObj(ListObj))
        return;
    // Nested lists open a scope each: the inner ones save and restore the already cleared flag,
    // and the outermost puts the original back.
    FrozenClearScope Unfrozen;
    for (IPObjectStruct *Member : VrnDspListMembers(ListObj))
        BuildChildNode(Member, this, Kind);
}

VrnDspDbObjectClass *VrnDspDbObjectClass::BuildChildNode(IPObjectStruct *Member, VrnDspDbObjectClass *P, unsigned int K)
{
    /* A copied list's members still name the nodes of the members they    */
    /* were copied from: their nodes are copied too.                         */
    VrnDspDbObjectClass *Existing = VrnDspBackPointerNode(Member);
    VrnDspDbObjectClass *Node;
    if (Existing != nullptr)
        Node = new VrnDspDbObjectClass(*Existing, Member);
    else
        Node = new VrnDspDbObjectClass(Member, K, P, VrnDspIsListObj(Member), false);
    // Parent and root are set for both cases, because a node made by the copying constructor took
    // them from its source, not from P.
    P->Children.Append(Node);
    Node->Parent = P;
    Node->SetRootInSubtree(P->Root);
    Node->SyncColorTranspWithKernel(false);
    return Node;
}

/* ---- Copying ----------------------------------------------------------- */

VrnDspDbObjectClass::VrnDspDbObjectClass(const VrnDspDbObjectClass &S, IPObjectStruct *O)
    : CurrentProps(IP_OBJ_POLY, this), SavedProps(IP_OBJ_POLY, this), Parent(S.Parent),
      Root(S.Root == &S ? this : (S.Parent != nullptr ? S.Parent->Root : this)), Obj(nullptr),
      UniqueId(VrnDspNextUniqueId())
{
    CurrentProps.CopyFrom(S.CurrentProps);
    SavedProps.CopyFrom(S.SavedProps);
    // InitFields resets the matrix, the flags and the display state, so whatever is taken from the
    // source beyond the two property sets must be copied after it.
    InitFields(S.Kind, S.IsFolder);
    SetPropsOwner();
    SavedProps.SetOwner(this);
    ShowsRootName = S.ShowsRootName;
    IsPolygonal = S.IsPolygonal;
    ControllerChanged = S.ControllerChanged;
    Saveable = S.Saveable;
    Selectable = S.Selectable;
    HasAnimatedProps = S.HasAnimatedProps;
    // An object passed in is adopted, as when BuildChildNode hands over a member of a list already
    // copied. Otherwise the node makes its own copy and never shares the source's object.
    Obj = O != nullptr ? O : (S.Obj != nullptr ? IPCopyObject(nullptr, S.Obj, true) : nullptr);
    if (Obj != nullptr) {
        // Built from the source's name but with the ID drawn for this copy.
        char *Name = VrnDspMakeUniqueNameDup(S.Obj != nullptr ? S.Obj->ObjName : "", UniqueId);
        SetObjectName(Name);
        VornFree(Name);
        BuildChildren(Obj);
        UpdateKernelBBox();
        VrnDspAttachNodeToObject(Obj, this);
    }
    std::memcpy(Matrix, S.Matrix, sizeof(VrnMatType));
    // InitFields left the copy without a display list or render cache, so it is marked as needing
    // an update.
    CurrentProps.LstNeedsUpd.Value = 1;
    if (Kind == VRN_DSP_KIND_GEOMETRY)
        SetVisible(1, false);
}

// The clone names the source's parent but is not among that parent's children, nor is its object
// in the parent's list. The caller owns it until it is added to a tree.
VrnDspDbObjectClass *VrnDspDbObjectClass::Clone() const
{
    return new VrnDspDbObjectClass(*this, nullptr);
}

/* ---- Destruction ------------------------------------------------------- */

void VrnDspDbObjectClass::LeaveSelection()
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return;
    /* The transformation selection and its controller never outlive a node. */
    if (std::find(DB->TransformSelection.begin(), DB->TransformSelection.end(), this) != DB->TransformSelection.end())
        DB->DeselectTree(this);
    if (!DB->IsSelectedObject(this))
        return;
    DB->RemoveFromObjectPickList(this);
    TarvexLogInfoPrintf("Deletion of an object that is selected - removed from selection.\n");
}

// Changes the parent's child list only. Parent stays set, because the destructor and Unlink still
// need it to reach the parent's object.
void VrnDspDbObjectClass::RemoveFromParentChildren()
{
    if (Parent == nullptr)
        return;
    /* From the back: a parent deletes its children last first. */
    for (int i = Parent->Children.GetNumItems() - 1; i >= 0; i--) {
        if (Parent->Children[i] == this) {
            Parent->Children.Remove(i, nullptr);
            break;
        }
    }
}

VrnDspDbObjectClass::~VrnDspDbObjectClass()
{
    LeaveSelection();
    RemoveFromParentChildren();
    if (Obj != nullptr) {
        IGActiveFreePolyIsoAttribute(Obj, true, true, true, true);
        DeleteDisplayLists();
        IPObjectStruct *ParentObj = Parent != nullptr ? Parent->Obj : nullptr;
        // The true argument has the object freed as it leaves the list, where Unlink passes false
        // to keep it. An object outside the list, such as that of a clone not yet added, is freed
        // directly.
        if (VrnDspIsListObj(ParentObj) && IPListObjectFind(ParentObj, Obj) >= 0)
            IPListObjectDelete2(ParentObj, Obj, true);
        else
            IPFreeObject(Obj);
        /* The objects below were members of the freed list. */
        std::vector<VrnDspDbObjectClass *> All;
        // The collection includes this node. Clearing the pointers stops the destructors of the
        // children, run below, from freeing the same objects a second time.
        CollectAll(All);
        for (VrnDspDbObjectClass *n : All)
            n->Obj = nullptr;
    }
    // Each child's destructor takes the child out of this list through its Parent pointer, which
    // is what ends the loop. A child whose Parent named another node would keep it from ending.
    while (Children.GetNumItems() > 0)
        delete Children.GetLastItem();
    delete RenderCache;
    // From here on, back-pointers to this node left on copies of its object resolve to NULL.
    LiveNodes().erase(this);
}

/* ---- Tree -------------------------------------------------------------- */

bool VrnDspDbObjectClass::IsLeaf() const
{
    // An empty folder or empty list object is not a leaf, so it can still receive children.
    return Children.GetNumItems() == 0 && !IsFolder && !VrnDspIsListObj(Obj);
}

void VrnDspDbObjectClass::SetRootInSubtree(VrnDspDbObjectClass *NewRoot)
{
    Root = NewRoot;
    for (int i = 0; i < Children.GetNumItems(); i++)
        Children[i]->SetRootInSubtree(NewRoot);
}

// The object goes to the end of the kernel list just as the node goes to the end of Children,
// which keeps the two in the same order. On false nothing has changed and the child still belongs
// to the caller. Root is not updated in the added subtree.
bool VrnDspDbObjectClass::AddChild(VrnDspDbObjectClass *NewChild, bool InsertIntoTree)
{
    if (IsLeaf()) {
        TarvexLogErrPrintf("Attempt to add a child to a leaf node ignored.\n");
        return false;
    }
    if (VrnDspIsListObj(Obj) && NewChild->Obj != nullptr)
        IPListObjectAppend(Obj, NewChild->Obj);
    Children.Append(NewChild);
    NewChild->Parent = this;
    if (InsertIntoTree)
        NewChild->TreeItem = VrnDspGetSceneHost()->InsertTreeItem(TreeItem, NewChild);
    return true;
}

bool VrnDspDbObjectClass::InsertChild(VrnDspDbObjectClass *NewChild, int Index)
{
    if (IsLeaf()) {
        TarvexLogErrPrintf("Attempt to add a child to a leaf node ignored.\n");
        return false;
    }
    // An index out of range means the end: with three children, both -1 and 7 become 3.
    if (Index < 0 || Index > Children.GetNumItems())
        Index = Children.GetNumItems();
    if (VrnDspIsListObj(Obj) && NewChild->Obj != nullptr) {
        if (Index >= IPListObjectLength(Obj))
            IPListObjectAppend(Obj, NewChild->Obj);
        else
            IPListObjectInsert2(Obj, Index, NewChild->Obj);
    }
    Children.Insert(NewChild, Index);
    NewChild->Parent = this;
    return true;
}

// Takes the subtree out of its tree without deleting anything; the caller then owns the node and
// its object. Parent is cleared only after the child list and the kernel list have been reached
// through it.
void VrnDspDbObjectClass::Unlink()
{
    LeaveSelection();
    if (Obj != nullptr) {
        IGActiveFreePolyIsoAttribute(Obj, true, true, true, true);
        DeleteDisplayLists();
    }
    if (Parent != nullptr) {
        RemoveFromParentChildren();
        if (Obj != nullptr && VrnDspIsListObj(Parent->Obj) && IPListObjectFind(Parent->Obj, Obj) >= 0)
            IPListObjectDelete2(Parent->Obj, Obj, false);
    }
    Parent = nullptr;
    SetRootInSubtree(nullptr);
    ClearUniqueIds();
}

// The objects are not freed. Since the destructor frees only what Obj names, they outlive the
// detached nodes and need another owner.
void VrnDspDbObjectClass::DetachKernelObject(bool Recursive)
{
    if (Obj != nullptr)
        AttrIDFreeObjectAttribute(Obj, VRN_DSP_ATTR_NODE);
    Obj = nullptr;
    if (Recursive)
        for (int i = 0; i < Children.GetNumItems(); i++)
            Children[i]->DetachKernelObject(true);
}

void VrnDspDbObjectClass::VisitTree(VrnDspVisitFuncType Func, void *UserData, bool SkipLists)
{
    // SkipLists withholds the call for list objects and for nodes without an object, but the walk
    // still descends into their children. Func runs before the children are read, so it must not
    // delete the node it is given.
    if (!SkipLists || (Obj != nullptr && !VrnDspIsListObj(Obj)))
        Func(this, UserData);
    for (int i = 0; i < Children.GetNumItems(); i++)
        Children[i]->VisitTree(Func, UserData, SkipLists);
}

void VrnDspDbObjectClass::CollectLeaves(std::vector<VrnDspDbObjectClass *> &Leaves)
{
    Leaves.clear();
    std::vector<VrnDspDbObjectClass *> All;
    CollectAll(All);
    // Unlike IsLeaf, this ignores the folder flag and demands an object, so an empty group without
    // one is left out.
    for (VrnDspDbObjectClass *n : All)
        if (n->Children.GetNumItems() == 0 && n->Obj != nullptr && !VrnDspIsListObj(n->Obj))
            Leaves.push_back(n);
}

void VrnDspDbObjectClass::CollectAll(std::vector<VrnDspDbObjectClass *> &All)
{
    All.clear();
    std::vector<VrnDspDbObjectClass *> Stack{this};
    while (!Stack.empty()) {
        VrnDspDbObjectClass *n = Stack.back();
        Stack.pop_back();
        All.push_back(n);
        // Pushed last child first, so the first child is popped next and All lists parents before
        // children, in child order. For children A and B the stack gets B, then A, and A is taken
        // first.
        for (int i = n->Children.GetNumItems() - 1; i >= 0; i--)
            Stack.push_back(n->Children[i]);
    }
}

VrnDspDbObjectClass *VrnDspDbObjectClass::FindById(int Id)
{
    std::vector<VrnDspDbObjectClass *> All;
    CollectAll(All);
    // ID 0 is shared by nodes constructed without an ID and -1 by unlinked ones, so neither
    // singles out a node.
    for (VrnDspDbObjectClass *n : All)
        if (n->UniqueId == Id)
            return n;
    return nullptr;
}

// The search starts with this node itself and ignores case. It compares what GetName reports, so
// in a tree that shows its root's name the root can match for all. Name must not be NULL.
VrnDspDbObjectClass *VrnDspDbObjectClass::FindDescendantByName(const char *Name)
{
    std::vector<VrnDspDbObjectClass *> All;
    CollectAll(All);
    for (VrnDspDbObjectClass *n : All)
        if (strcasecmp(n->GetName(), Name) == 0)
            return n;
    return nullptr;
}

VrnDspDbObjectClass *VrnDspDbObjectClass::FindChildByName(const char *Name)
{
    for (int i = 0; i < Children.GetNumItems(); i++)
        if (strcasecmp(Children[i]->GetName(), Name) == 0)
            return Children[i];
    return nullptr;
}

IPAttributeStruct *VrnDspDbObjectClass::FindAttribute(const char *Name) const
{
    return Obj != nullptr ? AttrFindAttribute(Obj->AttrList, Name) : nullptr;
}

// Searches depth first by the objects' own names, not by GetName; an unnamed object matches an
// empty Name.
IPObjectStruct *VrnDspFindKernelObjectByName(const char *Name, IPObjectStruct *PObj)
{
    if (PObj == nullptr || Name == nullptr)
        return nullptr;
    if (strcasecmp(PObj->ObjName != nullptr ? PObj->ObjName : "", Name) == 0)
        return PObj;
    if (VrnDspIsListObj(PObj))
        for (IPObjectStruct *Member : VrnDspListMembers(PObj))
            if (IPObjectStruct *Found = VrnDspFindKernelObjectByName(Name, Member))
                return Found;
    return nullptr;
}

IPObjectStruct *VrnDspFindObjectForName(const char *Name, IPObjectStruct *List, bool Flag1, bool Flag2)
{
    // A given list is searched alone: a miss there returns NULL and does not fall back to the
    // scene.
    if (List != nullptr)
        return VrnDspFindKernelObjectByName(Name, List);
    VrnDBClass *DB = VrnDspGetSceneDB();
    VrnDspDbObjectClass *Node = DB != nullptr ? DB->FindObjectByName(Name, Flag1, Flag2, false) : nullptr;
    return Node != nullptr ? Node->Obj : nullptr;
}

/* ---- Names and flags --------------------------------------------------- */

const char *VrnDspDbObjectClass::GetName(bool Raw) const
{
    const char *OwnName = Obj != nullptr && Obj->ObjName != nullptr ? Obj->ObjName : "";
    if (Raw)
        return OwnName;
    // The geometry node directly below a scene goes by this fixed name, even when its object has
    // another.
    if (Kind == VRN_DSP_KIND_GEOMETRY && Parent != nullptr && Parent->Kind == VRN_DSP_KIND_SCENE)
        return "Geometry";
    if (Obj == nullptr) {
        /* A scene goes by its own name, which it keeps without an object. */
        if (const auto *Scene = dynamic_cast<const VrnDspDbObjectSceneClass *>(this))
            return Scene->SceneName.c_str();
        return KindName(Kind);
    }
    // The flag tested is the root's, not this node's. Root is NULL after Unlink, and the node then
    // falls back to its own name.
    if (Root != nullptr && Root->ShowsRootName && Root->Obj != nullptr)
        return Root->Obj->ObjName != nullptr ? Root->Obj->ObjName : "";
    return OwnName;
}

const char *VrnDspDbObjectClass::SetObjectName(const char *Name)
{
    return VrnDspSetObjName(Obj, Name);
}

// Only 1 sets the flag and any other value clears it, so 255 does not merely read here as it does
// for the display properties. The result is this node's former state, not that of its children.
bool VrnDspDbObjectClass::SetSelectable(int Value, bool Recursive)
{
    bool Old = Selectable != 0;
    Selectable = Value == 1;
    if (Recursive)
        for (int i = 0; i < Children.GetNumItems(); i++)
            Children[i]->SetSelectable(Value, true);
    return Old;
}

bool VrnDspDbObjectClass::SetSaveable(int Value, bool Recursive)
{
    bool Old = Saveable != 0;
    Saveable = Value == 1;
    // Recorded on the kernel object as well, so that the flag goes along with the object and not
    // just with the node.
    if (Obj != nullptr)
        AttrIDSetObjectIntAttrib(Obj, VRN_DSP_ATTR_SAVEABLE, Saveable ? 1 : 0);
    if (Recursive)
        for (int i = 0; i < Children.GetNumItems(); i++)
            Children[i]->SetSaveable(Value, true);
    return Old;
}

void VrnDspDbObjectClass::UpdateKernelBBox()
{
    if (Obj == nullptr)
        return;
    /* Invisible parts count: the box frames everything the object holds. */
    VrnBType OldTraverse = IPTraverseInvisibleObject(true);
    GMBBBoxStruct BBox;
    GMBBComputeBboxObject(Obj, &BBox);
    // The setting belongs to the library, not to this call, so the former value is put back for
    // other traversals.
    IPTraverseInvisibleObject(OldTraverse);
    for (int i = 0; i < 3; i++) {
        Obj->BBox[0][i] = BBox.Min[i];
        Obj->BBox[1][i] = BBox.Max[i];
    }
    Obj->Tags |= IP_OBJ_BBOX_TAG;
}

// The longest side of the stored box: sides 4, 25 and 7 give 25. The box is not computed here, so
// UpdateKernelBBox has to run first after a change of geometry.
double VrnDspDbObjectClass::GetBBoxExtent() const
{
    if (Obj == nullptr)
        return 0;
    double E = 0;
    for (int i = 0; i < 3; i++) {
        double Side = Obj->BBox[1][i] - Obj->BBox[0][i];
        if (Side > E)
            E = Side;
    }
    return E;
}

/* ---- Unique names and IDs ---------------------------------------------- */

void VrnDspDbObjectClass::AssignUniqueName(const char *Name)
{
    // UniqueId must hold its final value before this call, as it becomes part of the name.
    char *Unique = VrnDspMakeUniqueNameDup(Name, UniqueId);
    SetObjectName(Unique);
    VornFree(Unique);
}

void VrnDspDbObjectClass::ClearUniqueIds()
{
    UniqueId = -1;
    // Only names that carry an ID above 0 are rewritten, with the common paste ID in place of
    // their own; other names stay as they are.
    if (Obj != nullptr && VrnDspParseUniqueId(Obj->ObjName) > 0) {
        char *Pasted = VrnDspMakeUniqueNameDup(Obj->ObjName, VRN_DSP_PASTE_UNIQUE_ID);
        IPSetObjectName(Obj, Pasted);
        VornFree(Pasted);
    }
    for (int i = 0; i < Children.GetNumItems(); i++)
        Children[i]->ClearUniqueIds();
}

bool VrnDspDropEditRecord(VrnDspDbObjectClass *Node, const char *Status)
{
    if (Node->Obj == nullptr || AttrIDFindAttribute(Node->Obj->AttrList, VRN_DSP_ATTR_EDIT_RECORD) == nullptr)
        return false;
    // The host is given only the object, so its record is released before the attribute that marks
    // it is removed.
    VrnDspGetSceneHost()->FreeEditRecord(Node->Obj);
    AttrIDFreeObjectAttribute(Node->Obj, VRN_DSP_ATTR_EDIT_RECORD);
    VrnDspGetSceneHost()->StatusPrint(Status, 0);
    return true;
}

void VrnDspDbObjectClass::ResetMatrix()
{
    VrnDspSceneHostClass *Host = VrnDspGetSceneHost();
    if (Kind != VRN_DSP_KIND_GEOMETRY) {
        Host->StatusPrint("Can reset object matrix on geometry only.\n", 0);
        return;
    }
    MatGenUnitMat(Matrix);
    if (Obj != nullptr) {
        // InitFromKernelObject reads this attribute, so leaving it would bring the old matrix back
        // when a node is next built for the object.
        AttrIDFreeObjectAttribute(Obj, VRN_DSP_ATTR_OBJECT_MATRIX);
        VrnDspDropEditRecord(this, "Reset object matrix was applied to an object with transformer controller - "
                                   "reactivate transformer controller or reselect to redraw.\n");
        UpdateDependents(0);
    }
    // Children hold whole matrices of their own, so resetting the parent alone would leave them
    // where they were.
    for (int i = 0; i < Children.GetNumItems(); i++)
        Children[i]->ResetMatrix();
}
