/* Putting nodes into scenes and finding them by name. */
#include "VrnDB.h"

#include <cstring>
#include <utility>
#include <vector>
#include <strings.h>

#include "VrnDspBsLog.h"
#include "VrnDspSceneHost.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

// True when either the text or the animation property attribute is present. Callers ask before
// they build the node, and the answer decides whether InitPropsFromKernel runs.
bool HasStoredProps(const IPObjectStruct *PObj)
{
    return AttrIDGetObjectStrAttrib(PObj, VRN_DSP_ATTR_PROPS_TEXT) != nullptr ||
           AttrIDGetObjectObjAttrib(PObj, VRN_DSP_ATTR_ANIM_PROPS) != nullptr;
}

/* A geometry node over PObj with its key frames and kernel colours. */
VrnDspDbObjectClass *WrapGeometry(IPObjectStruct *PObj)
{
    // Sampled before the constructor runs, so the answer describes PObj as it was handed in.
    bool Stored = HasStoredProps(PObj);
    auto *Node = new VrnDspDbObjectClass(PObj, VRN_DSP_KIND_GEOMETRY, nullptr, IP_IS_OLST_OBJ(PObj), false);
    // The struct that GetKeyFrames returns belongs to this function: it is passed back through
    // SetKeyFrames and then deleted, so nothing may hold on to Anim afterwards.
    if (VrnDspKeyFrameAnimStruct *Anim = VrnDspDbObjectClass::GetKeyFrames(Node)) {
        VrnDspDbObjectClass::SetKeyFrames(Node, Anim);
        delete Anim;
    }
    // An object that brought its own display properties keeps them; the kernel attributes fill in
    // only when none were stored.
    if (!Stored)
        Node->InitPropsFromKernel(true, false);
    // The attribute stays on PObj here. InsertIntoScene tests it again and removes it, but a node
    // that replaces another one in PlaceGeometry does not go that way, so it has to be hidden now.
    if (AttrIDGetObjectIntAttrib(PObj, VRN_DSP_ATTR_INVISIBLE) == 1)
        Node->SetVisible(0, false);
    return Node;
}

/* The same search the scene makes, with the suffix pass comparing only */
/* the part of each name before its "_#".                                 */
/* Breadth by lists: each list's nodes are compared before the lists of   */
/* their children, the children of later nodes first.                     */
VrnDspDbObjectClass *FindInTempObjects(const std::vector<VrnDspDbObjectClass *> &Temp, const char *Name)
{
    // Each entry is one list of siblings. With Temp holding A and B, whose children are A1 and B1,
    // the order of comparison is A, B, then B1, then A1.
    std::vector<std::vector<VrnDspDbObjectClass *>> Stack{Temp};
    while (!Stack.empty()) {
        std::vector<VrnDspDbObjectClass *> Nodes = std::move(Stack.back());
        Stack.pop_back();
        for (VrnDspDbObjectClass *n : Nodes) {
            std::vector<VrnDspDbObjectClass *> Kids;
            for (int i = 0; i < n->NumChildren(); i++)
                Kids.push_back(n->Child(i));
            // Child lists are stacked before this level is compared, but a match below returns at
            // once and drops them.
            if (!Kids.empty())
                Stack.push_back(std::move(Kids));
        }
        for (VrnDspDbObjectClass *n : Nodes)
            if (strcasecmp(n->GetName(), Name) == 0)
                return n;
    }
    return nullptr;
}

// Searches the scene's geometry tree only, not its cameras or lights. The suffix is cut from the
// node's name, not from Name: a node "Ball_#12" is found by "ball".
VrnDspDbObjectClass *FindByBaseName(VrnDspDbObjectSceneClass *S, const char *Name)
{
    std::vector<VrnDspDbObjectClass *> All;
    S->GeomRoot->CollectAll(All);
    for (VrnDspDbObjectClass *n : All) {
        const char *N = n->GetName();
        const char *Hash = std::strstr(N, "_#");
        std::size_t Len = Hash != nullptr ? static_cast<std::size_t>(Hash - N) : std::strlen(N);
        // The lengths must agree as well, or a short Name such as "Bal" would match "Ball" by its
        // first letters.
        if (std::strlen(Name) == Len && strncasecmp(N, Name, Len) == 0)
            return n;
    }
    return nullptr;
}

} // namespace

// Takes PObj over from the caller: it is freed on refusal, freed once a camera or light has read
// it, or kept by the new node. The caller must not use it after the call.
void VrnDBClass::AddKernelObject(IPObjectStruct *PObj, unsigned int Kind, VrnDspDbObjectSceneClass *Scene)
{
    if (PObj == nullptr)
        return;
    if (Scene == nullptr ||
        (Kind != VRN_DSP_KIND_GEOMETRY && Kind != VRN_DSP_KIND_CAMERAS && Kind != VRN_DSP_KIND_LIGHTS)) {
        IPFreeObject(PObj);
        return;
    }
    VrnDspDbObjectClass *Node;
    if (Kind == VRN_DSP_KIND_GEOMETRY)
        Node = WrapGeometry(PObj);
    else {
        const char *Name = PObj->ObjName != nullptr ? PObj->ObjName : "";
        VrnDspDbObjectClass *Folder =
            Kind == VRN_DSP_KIND_CAMERAS ? static_cast<VrnDspDbObjectClass *>(Scene->Cameras) : Scene->Lights;
        // An unnamed camera or light is not looked up, so it gets a new node each time. A named
        // one that already exists is updated in place, and pointers to its node stay valid.
        VrnDspDbObjectClass *Old = *Name != 0 ? Folder->FindChildByName(Name) : nullptr;
        // Has to be asked here, because PObj may be freed before the answer is used.
        bool Stored = HasStoredProps(PObj);
        if (Old != nullptr) {
            if (Kind == VRN_DSP_KIND_CAMERAS)
                static_cast<VrnDspDbObjectCameraClass *>(Old)->ParseFromObject(PObj);
            else
                static_cast<VrnDspDbObjectLightClass *>(Old)->ParseFromObject(PObj);
            // Only the existing node's contents change, so the insertion step and its log line are
            // skipped.
            IPFreeObject(PObj);
            return;
        }
        if (Kind == VRN_DSP_KIND_CAMERAS)
            Node = new VrnDspDbObjectCameraClass(PObj, false, true);
        else
            Node = new VrnDspDbObjectLightClass(PObj, false, true);
        /* The node keeps a model of its own; the saved object was only read. */
        if (Node->Obj != PObj)
            IPFreeObject(PObj);
        if (!Stored)
            Node->InitPropsFromKernel(false, false);
    }
    InsertIntoScene(Kind, Node, Scene, -1);
}

// Returns the node that received the child: the scene's chosen add folder, or the geometry root.
VrnDspDbObjectClass *VrnDBClass::AddToSceneGeometry(VrnDspDbObjectClass *Node, VrnDspDbObjectSceneClass *Scene)
{
    VrnDspDbObjectClass *Folder = nullptr;
    // The add folder is remembered by name and looked up at each insertion, so if it has since
    // been deleted or renamed the node goes to the root.
    if (!Scene->GeometryAddFolder.empty())
        Folder = Scene->FindObjectByName(Scene->GeometryAddFolder.c_str(), false);
    // Something else may carry the saved name by now; only a folder or a list object may take
    // children here.
    if (Folder == nullptr || !(Folder->IsFolder || (Folder->Obj != nullptr && IP_IS_OLST_OBJ(Folder->Obj))))
        Folder = Scene->GeomRoot;
    Folder->AddChild(Node, true);
    Node->SetRootInSubtree(Node);
    return Folder;
}

void VrnDBClass::InsertIntoScene(unsigned int Kind, VrnDspDbObjectClass *Node, VrnDspDbObjectSceneClass *Scene,
                                 int FuncId)
{
    (void)FuncId; /* The tree window's icon choice. */
    if (Kind == VRN_DSP_KIND_GEOMETRY)
        AddToSceneGeometry(Node, Scene);
    else if (Kind == VRN_DSP_KIND_CAMERAS)
        Scene->Cameras->AddChild(Node, true);
    else if (Kind == VRN_DSP_KIND_LIGHTS)
        Scene->Lights->AddChild(Node, true);
    // An empty name would leave the log line below without anything to show, so the placeholder is
    // set first.
    if (Node->Obj != nullptr && (Node->Obj->ObjName == nullptr || *Node->Obj->ObjName == 0))
        Node->SetObjectName("None");
    TarvexLogInfoPrintf("Processed \"%s\" successfully.\n", Node->GetName());
    // The mark is used up on insertion: the node is hidden, then the attribute is removed so that
    // it does not stay with the object.
    if (Node->Obj != nullptr && AttrIDGetObjectIntAttrib(Node->Obj, VRN_DSP_ATTR_INVISIBLE) == 1) {
        Node->SetVisible(0, false);
        AttrIDFreeObjectAttribute(Node->Obj, VRN_DSP_ATTR_INVISIBLE);
    }
}

void VrnDBClass::AddToActiveScene(VrnDspDbObjectClass *Node, int FuncId)
{
    if (ActiveScene == nullptr)
        SetActiveScene(AddScene(nullptr, -1));
    InsertIntoScene(VRN_DSP_KIND_GEOMETRY, Node, ActiveScene, FuncId);
}

// Puts NewNode in the place of OldNode, which is then deleted. With siblings A, B, C and B as the
// old node, Index is 1 and the result is A, NewNode, C.
void VrnDBClass::MoveChildToParent(VrnDspDbObjectClass *OldNode, VrnDspDbObjectClass *NewNode, int FuncId)
{
    (void)FuncId;
    VrnDspDbObjectClass *P = OldNode != nullptr ? OldNode->Parent : nullptr;
    int Index = -1;
    for (int i = 0; P != nullptr && i < P->NumChildren(); i++)
        if (P->Child(i) == OldNode)
            Index = i;
    if (Index < 0)
        return;
    P->InsertChild(NewNode, Index);
    NewNode->SetRootInSubtree(NewNode);
    NewNode->TreeItem = VrnDspGetSceneHost()->InsertTreeItem(P->TreeItem, NewNode);
    // Deletion comes last, since the position and the parent's tree item were both reached through
    // OldNode.
    DeleteObject(OldNode, false, false, true);
}

// Without Old the object becomes a new node in the active scene; with Old it takes that node's
// place and inherits its attributes. A null result means PObj was null.
VrnDspDbObjectClass *VrnDBClass::PlaceGeometry(IPObjectStruct *PObj, VrnDspDbObjectClass *Old, int FuncId,
                                               bool WithMatrix)
{
    if (PObj == nullptr)
        return nullptr;
    if (ActiveScene == nullptr)
        SetActiveScene(AddScene(nullptr, -1));
    VrnDspDbObjectClass *Node = WrapGeometry(PObj);
    if (Old == nullptr) {
        AddToActiveScene(Node, FuncId);
        return Node;
    }
    // Must come before the move, which deletes Old. WithMatrix is handed on to say whether the old
    // matrix is inherited too.
    Node->InheritAttributesFrom(Old, WithMatrix);
    MoveChildToParent(Old, Node, FuncId);
    /* InsertIntoScene logs new nodes only. */
    TarvexLogInfoPrintf("Processed \"%s\" successfully.\n", Node->GetName());
    return Node;
}

// Tries the widest set last: exact names in the scenes, then names without their suffix, then
// temporary objects. An exact match in a later scene therefore wins over a suffix match in an
// earlier one.
VrnDspDbObjectClass *VrnDBClass::FindObjectByName(const char *Name, bool ActiveSceneOnly, bool IgnoreIdSuffix,
                                                  bool AlsoTemporary)
{
    if (Name == nullptr)
        return nullptr;
    // This case ends the search, so the other two flags have no effect when ActiveSceneOnly is
    // set.
    if (ActiveSceneOnly)
        return ActiveScene != nullptr ? ActiveScene->FindObjectByName(Name, false) : nullptr;
    for (auto *S : Scenes)
        if (VrnDspDbObjectClass *n = S->FindObjectByName(Name, false))
            return n;
    if (IgnoreIdSuffix)
        for (auto *S : Scenes)
            if (VrnDspDbObjectClass *n = FindByBaseName(S, Name))
                return n;
    return AlsoTemporary ? FindTempObjectByName(Name) : nullptr;
}

VrnDspDbObjectClass *VrnDBClass::FindTempObjectByName(const char *Name) const
{
    return Name != nullptr ? FindInTempObjects(TempObjects, Name) : nullptr;
}

// Looks through the scenes by exact name. ParamStr is written only when the result is true and
// keeps its old value otherwise.
bool VrnDBClass::FindObjectParamString(const char *Name, std::string *ParamStr)
{
    VrnDspDbObjectClass *Node = FindObjectByName(Name, false, false, false);
    const char *Str = Node != nullptr && Node->Obj != nullptr ? AttrIDGetObjectStrAttrib(Node->Obj, 350) : nullptr;
    if (Str == nullptr)
        return false;
    *ParamStr = Str;
    return true;
}

// The pointer leads into the active scene itself, so it is good only as long as that scene exists;
// null when no scene is active.
const VrnDspOglObjPropsStruct *VrnDBClass::ActiveSceneProps() const
{
    return ActiveScene != nullptr ? &ActiveScene->CurrentProps : nullptr;
}

// Compares node pointers in the object picks, so the child of a picked node does not count, nor
// does a node held only in TransformSelection.
bool VrnDBClass::IsSelectedObject(const VrnDspDbObjectClass *Node) const
{
    for (const VrnDspSelectionRecordStruct *R : ObjectPicks.Records)
        if (R->Node == Node)
            return true;
    return false;
}
