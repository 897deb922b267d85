/* Visibility of subtrees, sorting and the camera and light parameters. */
#include "VrnDB.h"

#include <algorithm>
#include <cstring>

#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspListMembers.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

const char *NameOf(const IPObjectStruct *PObj)
{
    return PObj != nullptr && PObj->ObjName != nullptr ? PObj->ObjName : "";
}

} // namespace

// Shows or hides Node and its subtree by recursion. Showing a node also turns on its chain of
// geometry ancestors, so that it is not left under a parent marked hidden; hiding leaves the
// ancestors as they are.
void VrnDBClass::SetVisibleTree(VrnDspDbObjectClass *Node, int Visible)
{
    if (Node == nullptr)
        return;
    // A hidden node must not stay selected, so the whole subtree is deselected before the flags
    // change.
    if (Visible == 0 && Node->SelectionState != 0) {
        std::vector<VrnDspDbObjectClass *> All;
        Node->CollectAll(All);
        for (VrnDspDbObjectClass *n : All)
            if (n->SelectionState != 0)
                SetObjectSelectState(n, 0);
    }
    Node->CurrentProps.Visible.Value = Visible == 1;
    if (Visible == 1 && Node->Kind != VRN_DSP_KIND_SCENE)
        for (VrnDspDbObjectClass *Up = Node->Parent; Up != nullptr && Up->Kind == VRN_DSP_KIND_GEOMETRY;
             Up = Up->Parent)
            Up->CurrentProps.Visible.Value = true;
    for (int i = 0; i < Node->NumChildren(); i++)
        SetVisibleTree(Node->Child(i), Visible);
}

// Orders the children by strcmp on their names, so "P10" comes before "P2" and capitals before
// small letters; equal names keep their order. The child nodes, the kernel list and the stored
// tree positions are all brought into the new order.
void VrnDspSortChildren(VrnDspDbObjectClass *Node)
{
    if (Node == nullptr)
        return;
    std::vector<VrnDspDbObjectClass *> Kids;
    for (int i = 0; i < Node->NumChildren(); i++)
        Kids.push_back(Node->Child(i));
    std::stable_sort(Kids.begin(), Kids.end(), [](VrnDspDbObjectClass *a, VrnDspDbObjectClass *b) {
        return std::strcmp(a->GetName(), b->GetName()) < 0;
    });
    Node->Children.Clear();
    for (VrnDspDbObjectClass *k : Kids)
        Node->Children.Append(k);
    // The kernel list is sorted by its own object names, a null name counting as empty. The same
    // pointers go back into the same number of slots, so nothing is copied or freed.
    if (Node->Obj != nullptr && IP_IS_OLST_OBJ(Node->Obj)) {
        std::vector<IPObjectStruct *> Members;
        for (IPObjectStruct *m : VrnDspListMembers(Node->Obj))
            Members.push_back(m);
        std::stable_sort(Members.begin(), Members.end(), [](const IPObjectStruct *a, const IPObjectStruct *b) {
            return std::strcmp(NameOf(a), NameOf(b)) < 0;
        });
        for (std::size_t i = 0; i < Members.size(); i++)
            Node->Obj->U.Lst.PObjList[i] = Members[i];
    }
    // The stored position counts from 0 among all the children; one without a kernel object uses
    // up a number but stores nothing.
    for (std::size_t i = 0; i < Kids.size(); i++)
        if (Kids[i]->Obj != nullptr)
            AttrIDSetObjectIntAttrib(Kids[i]->Obj, VRN_DSP_ATTR_TREE_POS, static_cast<int>(i));
}

bool VrnDBClass::GetCameraParams(const VrnDspDbObjectCameraClass *Camera, VrnDspCameraPropsStruct *Out)
{
    if (Camera == nullptr) {
        TarvexLogErrPrintf("Cannot find the camera!\n");
        return false;
    }
    *Out = Camera->Props;
    return true;
}

// Nonzero values of How all reach SetProps as true. Commit is handled after SetProps, so that the
// new record is the one committed.
bool VrnDBClass::SetCameraParams(VrnDspDbObjectCameraClass *Camera, const VrnDspCameraPropsStruct &Params, int How,
                                 bool Commit)
{
    if (Camera == nullptr) {
        TarvexLogErrPrintf("Cannot find the camera!\n");
        return false;
    }
    Camera->SetProps(Params, How != 0);
    if (Commit)
        Camera->CommitParams();
    return true;
}

// A null light leaves *Out untouched, so the caller has to test the result before using the
// record.
bool VrnDBClass::GetLightParams(const VrnDspDbObjectLightClass *Light, VrnDspLightPropsStruct *Out)
{
    if (Light == nullptr) {
        TarvexLogErrPrintf("Cannot find the light!\n");
        return false;
    }
    *Out = Light->Props;
    return true;
}

bool VrnDBClass::SetLightParams(VrnDspDbObjectLightClass *Light, const VrnDspLightPropsStruct &Params)
{
    if (Light == nullptr) {
        TarvexLogErrPrintf("Cannot find the light!\n");
        return false;
    }
    Light->SetProps(Params, true);
    Light->GetSetLstNeedsUpd(1);
    return true;
}
