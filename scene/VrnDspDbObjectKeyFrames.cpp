/* Key frames on nodes: stored on the kernel object as attribute 185 and   */
/* turned into the animation curves of attribute 183.                       */
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHost.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

// Each key frame becomes a number object holding its time, with the other channels as real
// attributes, in the order of KeyFrames. The caller takes over the list, which is null if it could
// not be made.
IPObjectStruct *KeyFramesToObject(const VrnDspBsListClass<VrnDspKeyFrameStruct> &KeyFrames)
{
    IPObjectStruct *List = IPGenListObject("AnimKeyFrames", nullptr, nullptr);
    for (int i = 0; List != nullptr && i < KeyFrames.GetNumItems(); i++) {
        const VrnDspKeyFrameStruct &k = KeyFrames[i];
        IPObjectStruct *KF = IPGenNumObject("KeyFrame", k.Time, nullptr);
        AttrIDSetObjectRealAttrib(KF, VRN_DSP_ATTR_KF_ROT_X, k.RotX);
        AttrIDSetObjectRealAttrib(KF, VRN_DSP_ATTR_KF_ROT_Y, k.RotY);
        AttrIDSetObjectRealAttrib(KF, VRN_DSP_ATTR_KF_ROT_Z, k.RotZ);
        AttrIDSetObjectRealAttrib(KF, VRN_DSP_ATTR_KF_TRANS_X, k.TransX);
        AttrIDSetObjectRealAttrib(KF, VRN_DSP_ATTR_KF_TRANS_Y, k.TransY);
        AttrIDSetObjectRealAttrib(KF, VRN_DSP_ATTR_KF_TRANS_Z, k.TransZ);
        AttrIDSetObjectRealAttrib(KF, VRN_DSP_ATTR_KF_SCALE, k.Scale);
        IPListObjectAppend(List, KF);
    }
    return List;
}

// Tree visitor for ClearAnimationAttrs. It drops the playback matrix and playback attributes only;
// the stored key frames and curves stay, so the animation can still be read from the node.
void FreeAnimPlaybackAttrs(VrnDspDbObjectClass *Node, void *)
{
    if (Node->Obj == nullptr)
        return;
    AttrIDFreeObjectAttribute(Node->Obj, VRN_DSP_ATTR_ANIM_MATRIX);
    AttrIDFreeObjectAttribute(Node->Obj, VRN_DSP_ATTR_ANIM_PLAYBACK);
}

} // namespace

// A null Anim removes the animation: both the key frames and the curves built from them go, since
// curves left behind would describe key frames that no longer exist. Otherwise the key frames are
// stored on the object first and Anim then builds and applies its result.
void VrnDspDbObjectClass::SetKeyFrames(VrnDspDbObjectClass *Node, VrnDspKeyFrameAnimStruct *Anim)
{
    if (Node == nullptr || Node->Obj == nullptr)
        return;
    Node->KeyFrames.Clear();
    if (Anim == nullptr) {
        AttrIDFreeObjectAttribute(Node->Obj, VRN_DSP_ATTR_ANIM_KEY_FRAMES);
        AttrIDFreeObjectAttribute(Node->Obj, VRN_DSP_ATTR_ANIM_CURVES);
        VrnDspRefreshSceneIfLive();
        return;
    }
    Node->KeyFrames = Anim->KeyFrames;
    AttrIDSetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_KEY_FRAMES, KeyFramesToObject(Node->KeyFrames), false);
    Anim->BuildAndApply();
}

// Returns a new animation that the caller owns, or null when nothing usable is stored. One key
// frame is refused with a warning, while an empty list passes and gives an animation without key
// frames.
VrnDspKeyFrameAnimStruct *VrnDspDbObjectClass::GetKeyFrames(VrnDspDbObjectClass *Node)
{
    const IPObjectStruct *Stored = Node != nullptr && Node->Obj != nullptr
                                       ? AttrIDGetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_KEY_FRAMES)
                                       : nullptr;
    if (Stored == nullptr)
        return nullptr;
    if (Stored->ObjType != IP_OBJ_LIST_OBJ) {
        TarvexLogWarnPrintf("Expected a animation key frames in a list object.  Animation ignored.\n");
        return nullptr;
    }
    int n = IPListObjectLength(Stored);
    if (n == 1) {
        TarvexLogWarnPrintf("Expected at least two key frames in animation - found one.  Animation ignored.\n");
        return nullptr;
    }
    /* The stored list is copied first: building key-frame nodes copies the */
    /* owner's object, attributes included.                                 */
    IPObjectStruct *Copy = IPCopyObject(nullptr, Stored, true);
    auto *Anim = new VrnDspKeyFrameAnimStruct("transform", Node);
    for (int i = 0; Copy != nullptr && i < n; i++)
        Anim->AddKeyFrameFromObject(IPListObjectGet(Copy, i));
    // The entries die with the copy, so AddKeyFrameFromObject must not hold on to the objects it
    // is given.
    IPFreeObject(Copy);
    return Anim;
}

void VrnDspDbObjectClass::SetAnimationCurves(const VrnDspKeyFrameAnimStruct *Anim, VrnDspDbObjectClass *Node)
{
    if (Node == nullptr || Node->Obj == nullptr || Anim == nullptr)
        return;
    const VrnDspAnimatableObjectClass *Channels[] = {Anim->ROT_X,      Anim->ROT_Y,   Anim->ROT_Z,  Anim->SCL,
                                                     Anim->QUATERNION, Anim->MOV_XYZ, Anim->VISIBLE};
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const VrnDspAnimatableObjectClass *c : Channels) {
        // Channels may be missing or have no curve; they are left out of the list, so a reader
        // must go by curve name and not by position.
        if (c == nullptr || c->AnimCrv == nullptr)
            continue;
        // Copied so that naming the curve and handing it to the list leave the channel's own curve
        // untouched.
        IPObjectStruct *Crv = IPCopyObject(nullptr, c->AnimCrv, true);
        IPSetObjectName(Crv, c->Name);
        IPListObjectAppend(List, Crv);
    }
    // The attribute takes over the list, which is why it is freed only in the other branch. With
    // no curves at all, a curve attribute already on the node stays in place.
    if (IPListObjectLength(List) > 0)
        AttrIDSetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_CURVES, List, false);
    else
        IPFreeObject(List);
}

void VrnDspDbObjectClass::ClearAnimationAttrs(VrnDspDbObjectClass *Node)
{
    if (Node != nullptr)
        Node->VisitTree(FreeAnimPlaybackAttrs, nullptr, false);
}
