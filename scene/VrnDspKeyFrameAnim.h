/*****************************************************************************
* Key-frame animation of a node's placement: key frames (three angles in     *
* degrees, a translation, a uniform scale, at a time) turned into B-spline   *
* channel curves with knots at the key times. The curves go to the owner's   *
* kernel object as attribute 183, the key frames as attribute 185            *
* ("AnimKeyFrames" of "KeyFrame" numbers), so files keep both.              *
*                                                                            *
* Key frames are kept sorted by strictly increasing time. Rotation channels  *
* are unwrapped (each angle taken within 180 degrees of the previous one),   *
* quaternion control points keep the sign nearest the previous one. The      *
* record owns its channels, its name and its key-frame nodes; the          *
* temporary-display list only shows the nodes (they are unlisted before    *
* they are deleted), while the path node of slot 0 belongs to the list.    *
* GUI thread.                                                               *
*****************************************************************************/
#ifndef VRN_DSP_KEY_FRAME_ANIM_H
#define VRN_DSP_KEY_FRAME_ANIM_H

#include "VrnDspAnimatable.h"
#include "vrndspbslist.h"
#include "vorn/vrn_base.h"

struct VrnDspKeyFrameStruct {
    double RotX, RotY, RotZ; /* Degrees. */
    double TransX, TransY, TransZ;
    double Scale;
    double Quat[4]; /* Carried along; never read by curve building. */
    double Visibility;
    double Time;
};

/* The seven channel curves built from key frames, each possibly NULL. */
struct VrnDspKeyFrameCurvesStruct {
    IPObjectStruct *RotX, *RotY, *RotZ, *MovXYZ, *Scl, *Quaternion, *Visible;
};

class VrnDspKeyFrameAnimStruct {
public:
    VrnDspAnimatableRealClass *ROT_X;
    VrnDspAnimatableRealClass *ROT_Y;
    VrnDspAnimatableRealClass *ROT_Z;
    VrnDspAnimatableVecClass *MOV_XYZ;
    VrnDspAnimatableRealClass *SCL;
    VrnDspAnimatableQuatClass *QUATERNION;
    VrnDspAnimatableRealClass *VISIBLE;
    VrnDspDbObjectClass *OwnerNode;
    char *Name;
    VrnMatType StartMatrix;
    VrnDspBsListClass<VrnDspKeyFrameStruct> KeyFrames;
    VrnDspBsListClass<VrnDspDbObjectClass *> KeyFrameNodes;
    void *ListPanel;
    unsigned char PiecewiseLinear;
    unsigned char QuaternionRot;

    VrnDspKeyFrameAnimStruct(const char *Name, VrnDspDbObjectClass *OwnerNode);
    VrnDspKeyFrameAnimStruct(const VrnDspKeyFrameAnimStruct &) = delete;
    VrnDspKeyFrameAnimStruct &operator=(const VrnDspKeyFrameAnimStruct &) = delete;
    ~VrnDspKeyFrameAnimStruct();

    bool HasKeyFrameAtTime(const VrnDspKeyFrameStruct &KeyFrame) const;
    double GetMinKeyTime() const;
    double GetMaxKeyTime() const;
    bool InsertKeyFrame(const VrnDspKeyFrameStruct &KeyFrame, VrnDspDbObjectClass *Node, bool Quiet);
    void AddKeyFrame(const VrnDspKeyFrameStruct &KeyFrame, VrnDspDbObjectClass *Node, bool Quiet, bool NewNode);
    /* The node leaves the preview. DeleteDisplay deletes it (NULL is     */
    /* returned); otherwise it is returned and belongs to the caller.       */
    VrnDspDbObjectClass *RemoveKeyFrame(int Index, bool DeleteDisplay);
    bool ReplaceKeyFrame(int Index, const VrnDspKeyFrameStruct &KeyFrame);
    void RefreshKeyFrame(int Index);
    void RefreshKeyFrameOfObject(VrnDspDbObjectClass *Node);
    void DefaultNextKeyFrame(VrnDspKeyFrameStruct *Out) const;
    void MidKeyFrame(int Index, VrnDspKeyFrameStruct *Out) const;
    void SetTimeDomain(double t0, double t1);

    bool Rebuild();
    void BuildAndApply();
    void CreatePreviewObjects();
    void RefreshListPanel();
    /* Reads one stored "KeyFrame" object; false when it was skipped. */
    bool AddKeyFrameFromObject(const IPObjectStruct *PObj);

    /* The channel curves of key frames (copied, not consumed here); NULL    */
    /* with fewer than two. The caller frees the returned record's objects.  */
    static bool BuildCurves(const VrnDspBsListClass<VrnDspKeyFrameStruct> &KeyFrames, bool PiecewiseLinear,
                            bool QuaternionRot, VrnDspKeyFrameCurvesStruct *Curves);
    /* Replaces the channels by properties owning these curves. */
    void BuildChannels(VrnDspKeyFrameCurvesStruct *Curves);

private:
    void FreeChannels();
};

/* The node of the first key frame whose time is exactly t (no tolerance: */
/* 0.1 + 0.2 does not find a key frame at 0.3), or NULL.                  */
VrnDspDbObjectClass *VrnDspKeyFramesFindAtTime(double t, const VrnDspKeyFrameAnimStruct *Anim);
/* Frees a record made by VrnDspDbObjectClass::GetKeyFrames. */
void VrnDspKeyFrameAnimRecordFree(VrnDspKeyFrameAnimStruct *Anim);
/* Decomposes a node's full matrix into angles, scale and translation. */
void VrnDspKeyFrameFromObject(VrnDspDbObjectClass *Node, VrnDspKeyFrameStruct *Out);
/* The pose matrix: rotations about x, y, z, the scale, then the translation. */
void VrnDspKeyFrameMatrixOf(const VrnDspKeyFrameStruct &KeyFrame, VrnMatType Mat);
/* Sets the node's own matrix to the key frame's pose. */
void VrnDspKeyFrameMatrix(const VrnDspKeyFrameStruct &KeyFrame, VrnDspDbObjectClass *Node);

#endif /* VRN_DSP_KEY_FRAME_ANIM_H */
