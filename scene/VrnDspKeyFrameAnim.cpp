/*
 * Keeps a time-ordered list of key frames with a parallel list of pose nodes, and turns the keys
 * into animation curves. Changing a key updates both lists, refreshes the panel and then rebuilds
 * the curves, the channels and the preview path. Quiet insertion skips all of that, so whoever
 * inserts many keys has to call Rebuild afterwards. The record deletes the pose nodes, while the
 * preview list merely shows them; slot 0 of that list is reserved for the path. The functions at
 * the end convert between a key frame and a node's matrix.
 */
#include "VrnDspKeyFrameAnim.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSceneModeller.h"
#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

const double DegToRad = 0.017453292519943295;
const double RadToDeg = 57.29577951308232;
// A channel gets a curve only if some key differs from its neutral value by more than this.
const double ChannelTol = 0.00001;

/* Angle a moved by whole turns to lie as close as possible to Prev. */
double UnwrapAngle(double a, double Prev)
{
    // Adds or takes off at most ten turns while that brings the angle closer. With Prev 170, an
    // angle of -170 becomes 190, a step of 20 degrees instead of 340.
    for (int i = 0; i < 10 && std::fabs(a + 360 - Prev) < std::fabs(a - Prev); i++)
        a += 360;
    for (int i = 0; i < 10 && std::fabs(a - 360 - Prev) < std::fabs(a - Prev); i++)
        a -= 360;
    return a;
}

CagdCrvStruct *NewChannelCurve(int Len, int Order, CagdPointType PType, double t0, double t1)
{
    CagdCrvStruct *Crv = BspCrvNew(Len, Order, PType);
    if (Crv == nullptr)
        return nullptr;
    BspKnotUniformOpen(Len, Order, Crv->KnotVector);
    // The domain is set only for a real time span; otherwise the curve keeps the one it was
    // created with.
    if (t1 > t0)
        CagdCrvSetDomain(Crv, t0, t1);
    return Crv;
}

/* Averages the inner knots of an order-3 channel and refits it. */
void SmoothChannel(CagdCrvStruct *&Crv)
{
    int b = Crv->Length;
    if (Crv->Order == 3) {
        CagdRType *KV = Crv->KnotVector;
        // Runs downwards so that each average still uses the unchanged knot below it. Keys at 0,
        // 1, 2, 3 arrive as knots 0,0,1,2,3,3,3 and leave as 0,0,0,1.5,3,3,3: the two lines after
        // the loop restore the triple end knots, without which the curve would not start and end
        // at the first and last key.
        for (int j = b; j >= 3; j--)
            KV[j] = (KV[j - 1] + KV[j]) * 0.5;
        KV[2] = KV[0];
        KV[b] = KV[b + 2];
    }
    CagdCrvStruct *Fit = BspCrvFitLstSqr(Crv, Crv->Order, Crv->Length, CAGD_IS_RATIONAL_PT(Crv->PType),
                                         CAGD_KV_NODAL_PARAM, true, false, nullptr);
    // If the fit fails, the unfitted curve stays in use. Otherwise the caller's pointer is moved
    // to the new curve, because the old one is freed.
    if (Fit != nullptr) {
        CagdCrvFree(Crv);
        Crv = Fit;
    }
}

IPObjectStruct *NamedCurve(CagdCrvStruct *Crv, const char *Name)
{
    if (Crv == nullptr)
        return nullptr;
    IPObjectStruct *PObj = IPGenCRVObject(Crv);
    if (PObj != nullptr)
        IPSetObjectName(PObj, Name);
    return PObj;
}

template <typename T> void DeleteChannel(T *&Channel)
{
    // Clearing the pointer allows FreeChannels to run again, as it does on each rebuild and in the
    // destructor.
    delete Channel;
    Channel = nullptr;
}

/* Every field but the visibility, combined field by field. */
void ForEachField(VrnDspKeyFrameStruct &Out, const VrnDspKeyFrameStruct &a, const VrnDspKeyFrameStruct &b,
                  double (*f)(double, double))
{
    // f gets the value of a first and that of b second, which matters for callers whose formula is
    // not symmetric.
    Out.RotX = f(a.RotX, b.RotX);
    Out.RotY = f(a.RotY, b.RotY);
    Out.RotZ = f(a.RotZ, b.RotZ);
    Out.TransX = f(a.TransX, b.TransX);
    Out.TransY = f(a.TransY, b.TransY);
    Out.TransZ = f(a.TransZ, b.TransZ);
    Out.Scale = f(a.Scale, b.Scale);
    for (int i = 0; i < 4; i++)
        Out.Quat[i] = f(a.Quat[i], b.Quat[i]);
    Out.Time = f(a.Time, b.Time);
}

} // namespace

// A new record uses smooth curves and quaternion rotation. Without an owner the start matrix is
// the unit matrix.
VrnDspKeyFrameAnimStruct::VrnDspKeyFrameAnimStruct(const char *AnimName, VrnDspDbObjectClass *Owner)
    : ROT_X(nullptr), ROT_Y(nullptr), ROT_Z(nullptr), MOV_XYZ(nullptr), SCL(nullptr), QUATERNION(nullptr),
      VISIBLE(nullptr), OwnerNode(Owner), Name(VornStrdup(AnimName != nullptr ? AnimName : "")), ListPanel(nullptr),
      PiecewiseLinear(0), QuaternionRot(1)
{
    if (Owner != nullptr)
        Owner->GetObjectMatrix(StartMatrix);
    else
        MatGenUnitMat(StartMatrix);
}

namespace {

/* The pose nodes are only shown by the preview list: taking one off leaves */
/* it to its owner. Without a database there is no list to show them.      */
void UnlistPreview(VrnDspDbObjectClass *Node)
{
    if (VrnDBClass *DB = VrnDspGetSceneDB())
        DB->RemoveTempObject(Node, true);
}

void ShowInPreview(VrnDspDbObjectClass *Node, bool Owned)
{
    // An owned node is handed over to the list. If there is no database to take it, it is deleted
    // here; a node that is not owned is left alone.
    if (VrnDBClass *DB = VrnDspGetSceneDB())
        DB->AppendTempObject(Node, Owned);
    else if (Owned)
        delete Node;
}

} // namespace

VrnDspKeyFrameAnimStruct::~VrnDspKeyFrameAnimStruct()
{
    FreeChannels();
    VornFree(Name);
    /* The preview only shows the pose nodes: take them off it first.      */
    for (int i = 0; i < KeyFrameNodes.GetNumItems(); i++)
        if (KeyFrameNodes[i] != nullptr) {
            UnlistPreview(KeyFrameNodes[i]);
            IPObjectStruct *PObj = KeyFrameNodes[i]->Obj;
            // The edit record hangs on the kernel object, so it is released while the node and its
            // object still exist.
            if (PObj != nullptr && AttrIDFindAttribute(PObj->AttrList, VRN_DSP_ATTR_EDIT_RECORD) != nullptr)
                VrnDspGetSceneHost()->FreeEditRecord(PObj);
            delete KeyFrameNodes[i];
        }
}

void VrnDspKeyFrameAnimRecordFree(VrnDspKeyFrameAnimStruct *Anim)
{
    delete Anim;
}

void VrnDspKeyFrameAnimStruct::FreeChannels()
{
    DeleteChannel(ROT_X);
    DeleteChannel(ROT_Y);
    DeleteChannel(ROT_Z);
    DeleteChannel(MOV_XYZ);
    DeleteChannel(SCL);
    DeleteChannel(QUATERNION);
    DeleteChannel(VISIBLE);
}

VrnDspDbObjectClass *VrnDspKeyFramesFindAtTime(double t, const VrnDspKeyFrameAnimStruct *Anim)
{
    if (Anim == nullptr)
        return nullptr;
    // The shorter length bounds the loop, as the same index is used in both lists. Times are
    // compared exactly, and the node found may be NULL.
    int n = std::min(Anim->KeyFrames.GetNumItems(), Anim->KeyFrameNodes.GetNumItems());
    for (int i = 0; i < n; i++)
        if (Anim->KeyFrames[i].Time == t)
            return Anim->KeyFrameNodes[i];
    return nullptr;
}

bool VrnDspKeyFrameAnimStruct::HasKeyFrameAtTime(const VrnDspKeyFrameStruct &KeyFrame) const
{
    for (int i = 0; i < KeyFrames.GetNumItems(); i++)
        if (KeyFrames[i].Time == KeyFrame.Time)
            return true;
    return false;
}

double VrnDspKeyFrameAnimStruct::GetMinKeyTime() const
{
    // The list is kept sorted by time, so the first key is the earliest and the last one the
    // latest. An empty list gives 0 for both.
    return KeyFrames.GetNumItems() > 0 ? KeyFrames[0].Time : 0;
}

double VrnDspKeyFrameAnimStruct::GetMaxKeyTime() const
{
    return KeyFrames.GetNumItems() > 0 ? KeyFrames.GetLastItem().Time : 0;
}

// Two keys may not share a time, so a duplicate is logged and refused. Without a given node the
// owner is copied as the pose node; if there is no owner either, NULL is stored so that both lists
// keep the same length. The node, given or copied, is set to the pose of the key.
bool VrnDspKeyFrameAnimStruct::InsertKeyFrame(const VrnDspKeyFrameStruct &KeyFrame, VrnDspDbObjectClass *Node,
                                              bool Quiet)
{
    if (HasKeyFrameAtTime(KeyFrame)) {
        TarvexLogErrPrintf("Key frame already defined for time=%lf.\n", KeyFrame.Time);
        return false;
    }
    // Noted before Node is filled in, because a new node must later be shown in the preview while
    // a given one is not.
    bool NewNode = Node == nullptr;
    if (NewNode && OwnerNode != nullptr) {
        Node = new VrnDspDbObjectClass(*OwnerNode, nullptr);
        /* The pose node belongs to this record, not to the owner's tree, and */
        /* may outlive it: it keeps no links into that tree.                  */
        Node->Parent = nullptr;
        Node->SetRootInSubtree(Node);
    }
    if (Node != nullptr) {
        VrnDspDbObjectClass::SetKeyFrames(Node, this);
        VrnDspKeyFrameMatrix(KeyFrame, Node);
    }
    AddKeyFrame(KeyFrame, Node, Quiet, NewNode);
    if (!Quiet && NewNode)
        TarvexLogInfoPrintf("Key frame added to new animation at time %lf.\n", KeyFrame.Time);
    return true;
}

void VrnDspKeyFrameAnimStruct::AddKeyFrame(const VrnDspKeyFrameStruct &KeyFrame, VrnDspDbObjectClass *Node, bool Quiet,
                                           bool NewNode)
{
    // Finds the place behind the last key that is not later: with keys at 0 and 2, time 1 goes to
    // index 1. The same index is used for both lists, which keeps key and node together.
    int Index = 0;
    while (Index < KeyFrames.GetNumItems() && KeyFrames[Index].Time <= KeyFrame.Time)
        Index++;
    KeyFrames.Insert(KeyFrame, Index);
    KeyFrameNodes.Insert(Node, Index);
    if (Quiet)
        return;
    if (NewNode && Node != nullptr)
        ShowInPreview(Node, false);
    RefreshListPanel();
    BuildAndApply();
}

// With DeleteDisplay the pose node is destroyed and NULL returned. Otherwise the node is returned
// and passes to the caller, as the record no longer holds it. NULL is also the answer to an index
// out of range.
VrnDspDbObjectClass *VrnDspKeyFrameAnimStruct::RemoveKeyFrame(int Index, bool DeleteDisplay)
{
    if (Index < 0 || Index >= KeyFrames.GetNumItems())
        return nullptr;
    KeyFrames.Remove(Index, nullptr);
    VrnDspDbObjectClass *Node = KeyFrameNodes.Remove(Index);
    if (Node != nullptr) {
        /* The list only showed the node; whoever owns it now must not    */
        /* leave it there.                                                 */
        UnlistPreview(Node);
        if (DeleteDisplay) {
            VrnDspGetSceneHost()->FreeEditRecord(Node->Obj);
            delete Node;
            Node = nullptr;
        }
    }
    RefreshListPanel();
    BuildAndApply();
    return Node;
}

bool VrnDspKeyFrameAnimStruct::ReplaceKeyFrame(int Index, const VrnDspKeyFrameStruct &KeyFrame)
{
    if (Index < 0 || Index >= KeyFrames.GetNumItems())
        return false;
    // The key may keep its own time; only a changed time is checked against the other keys.
    if (KeyFrames[Index].Time != KeyFrame.Time && HasKeyFrameAtTime(KeyFrame)) {
        TarvexLogErrPrintf("Key frame already defined for time=%lf.\n", KeyFrame.Time);
        return false;
    }
    // Key and node are taken out and inserted again, because a new time can mean a new place in
    // the order. The pose node is kept and moved to the new pose.
    KeyFrames.Remove(Index, nullptr);
    VrnDspDbObjectClass *Node = KeyFrameNodes.Remove(Index);
    if (Node != nullptr)
        VrnDspKeyFrameMatrix(KeyFrame, Node);
    AddKeyFrame(KeyFrame, Node, false, false);
    return true;
}

// Works the other way from ReplaceKeyFrame: the pose is read back from the node's matrix into the
// key. The time is not changed by this, so the order stays valid.
void VrnDspKeyFrameAnimStruct::RefreshKeyFrame(int Index)
{
    if (Index < 0 || Index >= KeyFrames.GetNumItems() || KeyFrameNodes[Index] == nullptr)
        return;
    VrnDspKeyFrameFromObject(KeyFrameNodes[Index], &KeyFrames[Index]);
    RefreshListPanel();
    BuildAndApply();
}

void VrnDspKeyFrameAnimStruct::RefreshKeyFrameOfObject(VrnDspDbObjectClass *Node)
{
    for (int i = 0; i < KeyFrameNodes.GetNumItems(); i++)
        if (KeyFrameNodes[i] == Node) {
            RefreshKeyFrame(i);
            return;
        }
}

void VrnDspKeyFrameAnimStruct::DefaultNextKeyFrame(VrnDspKeyFrameStruct *Out) const
{
    int n = KeyFrames.GetNumItems();
    // Without any key, Out keeps what the caller put there.
    if (n == 0)
        return;
    const VrnDspKeyFrameStruct &Last = KeyFrames[n - 1];
    // One key gives no direction to continue, so the proposal is a copy one time unit later and
    // one unit further along X.
    if (n == 1) {
        *Out = Last;
        Out->Time += 1.0;
        Out->TransX += 1.0;
        return;
    }
    // Continues the last step: times 2 and 5 propose 8, and the other fields follow the same rule.
    ForEachField(*Out, Last, KeyFrames[n - 2], [](double l, double p) { return l + (l - p); });
}

void VrnDspKeyFrameAnimStruct::MidKeyFrame(int Index, VrnDspKeyFrameStruct *Out) const
{
    // A middle needs a key on both sides, so index 0 and indexes past the end leave Out alone.
    // Between times 2 and 5 the result is 3.5.
    if (Index <= 0 || Index >= KeyFrames.GetNumItems())
        return;
    ForEachField(*Out, KeyFrames[Index - 1], KeyFrames[Index], [](double a, double b) { return (a + b) * 0.5; });
}

void VrnDspKeyFrameAnimStruct::SetTimeDomain(double t0, double t1)
{
    VrnDspAnimatableObjectClass *Channels[] = {ROT_X, ROT_Y, ROT_Z, MOV_XYZ, SCL, QUATERNION, VISIBLE};
    for (VrnDspAnimatableObjectClass *c : Channels)
        if (c != nullptr && c->AnimCrv != nullptr && c->AnimCrv->U.Crvs != nullptr)
            CagdCrvSetDomain(c->AnimCrv->U.Crvs, t0, t1);
    // Both limits are read before the loop, since the loop overwrites the keys they come from.
    // Moving keys 0, 1, 4 to the range 10 to 20 gives 10, 12.5 and 20.
    double Min = GetMinKeyTime(), Max = GetMaxKeyTime();
    // Equal limits would mean a division by zero below.
    if (Max == Min)
        return;
    for (int i = 0; i < KeyFrames.GetNumItems(); i++)
        KeyFrames[i].Time = t0 + (KeyFrames[i].Time - Min) / (Max - Min) * (t1 - t0);
    RefreshListPanel();
}

// Makes one curve per channel that is in use, with one control point per key. Fewer than two keys
// give false, with all entries of Curves NULL. The visibility curve is not made here and stays
// NULL.
bool VrnDspKeyFrameAnimStruct::BuildCurves(const VrnDspBsListClass<VrnDspKeyFrameStruct> &KFs, bool PiecewiseLinear,
                                           bool QuaternionRot, VrnDspKeyFrameCurvesStruct *Curves)
{
    std::memset(Curves, 0, sizeof(*Curves));
    int b = KFs.GetNumItems();
    if (b < 2)
        return false;
    bool Rot[3] = {false, false, false}, Move = false, Scale = false;
    for (int i = 0; i < b; i++) {
        const VrnDspKeyFrameStruct &k = KFs[i];
        Rot[0] |= std::fabs(k.RotX) > ChannelTol;
        Rot[1] |= std::fabs(k.RotY) > ChannelTol;
        Rot[2] |= std::fabs(k.RotZ) > ChannelTol;
        Move |=
            std::fabs(k.TransX) > ChannelTol || std::fabs(k.TransY) > ChannelTol || std::fabs(k.TransZ) > ChannelTol;
        Scale |= std::fabs(k.Scale - 1) > ChannelTol;
    }
    // One quaternion curve replaces the three angle curves as soon as any angle is in use.
    bool Quat = QuaternionRot && (Rot[0] || Rot[1] || Rot[2]);
    if (Quat)
        Rot[0] = Rot[1] = Rot[2] = false;
    // A curve needs at least as many control points as its order, so two keys give order 2 even in
    // smooth mode.
    int Order = std::min(PiecewiseLinear ? 2 : 3, b);
    double t0 = KFs[0].Time, t1 = KFs[b - 1].Time;

    CagdCrvStruct *RotCrv[3] = {nullptr, nullptr, nullptr};
    for (int a = 0; a < 3; a++)
        if (Rot[a])
            RotCrv[a] = NewChannelCurve(b, Order, CAGD_PT_E1_TYPE, t0, t1);
    CagdCrvStruct *MoveCrv = Move ? NewChannelCurve(b, Order, CAGD_PT_E3_TYPE, t0, t1) : nullptr;
    CagdCrvStruct *SclCrv = Scale ? NewChannelCurve(b, Order, CAGD_PT_E1_TYPE, t0, t1) : nullptr;
    CagdCrvStruct *QuatCrv = Quat ? NewChannelCurve(b, Order, CAGD_PT_E4_TYPE, t0, t1) : nullptr;
    CagdCrvStruct *All[] = {RotCrv[0], RotCrv[1], RotCrv[2], MoveCrv, SclCrv, QuatCrv};

    for (int i = 0; i < b; i++) {
        const VrnDspKeyFrameStruct &k = KFs[i];
        const double Angles[3] = {k.RotX, k.RotY, k.RotZ};
        for (int a = 0; a < 3; a++) {
            if (RotCrv[a] == nullptr)
                continue;
            // The angle curves hold the negated angles, each unwrapped against the point stored
            // before it. Keys at 170 and -170 degrees become -170 and then -190, not a turn back
            // through zero.
            double v = -Angles[a];
            RotCrv[a]->Points[1][i] = i > 0 ? UnwrapAngle(v, RotCrv[a]->Points[1][i - 1]) : v;
        }
        if (QuatCrv != nullptr) {
            double q[4];
            GMQuatRotationToQuat(k.RotX * DegToRad, k.RotY * DegToRad, k.RotZ * DegToRad, q);
            if (i > 0) {
                // A quaternion and its negative describe the same rotation. Flipping the sign when
                // the product with the previous one is negative keeps neighbouring points close,
                // so the curve does not take the long way round.
                double Dot = 0;
                for (int c = 0; c < 4; c++)
                    Dot += q[c] * QuatCrv->Points[c + 1][i - 1];
                if (Dot < 0)
                    for (double &c : q)
                        c = -c;
            }
            for (int c = 0; c < 4; c++)
                QuatCrv->Points[c + 1][i] = q[c];
        }
        if (MoveCrv != nullptr) {
            MoveCrv->Points[1][i] = k.TransX;
            MoveCrv->Points[2][i] = k.TransY;
            MoveCrv->Points[3][i] = k.TransZ;
        }
        if (SclCrv != nullptr)
            SclCrv->Points[1][i] = k.Scale;
        // Knot i + 1 gets the time of key i. For order 2 this makes the curve reach control point
        // i exactly at that time; for order 3 the knots are averaged in SmoothChannel.
        for (CagdCrvStruct *c : All) {
            if (c == nullptr)
                continue;
            if (i == 0)
                c->KnotVector[0] = c->KnotVector[1] = k.Time;
            else
                c->KnotVector[i + 1] = k.Time;
        }
    }
    // Goes by reference because SmoothChannel may free a curve and put another in its place. From
    // here on just the pointers in All are valid, not RotCrv, MoveCrv and the others.
    if (!PiecewiseLinear)
        for (CagdCrvStruct *&c : All)
            if (c != nullptr)
                SmoothChannel(c);
    Curves->RotX = NamedCurve(All[0], "ROT_X");
    Curves->RotY = NamedCurve(All[1], "ROT_Y");
    Curves->RotZ = NamedCurve(All[2], "ROT_Z");
    Curves->MovXYZ = NamedCurve(All[3], "MOV_XYZ");
    Curves->Scl = NamedCurve(All[4], "SCL");
    Curves->Quaternion = NamedCurve(All[5], "QUATERNION");
    return true;
}

void VrnDspKeyFrameAnimStruct::BuildChannels(VrnDspKeyFrameCurvesStruct *C)
{
    // The old channels go first, as their pointers are about to be overwritten.
    FreeChannels();
    auto Real = [this](IPObjectStruct *Crv, const char *ChannelName) {
        return Crv != nullptr ? new VrnDspAnimatableRealClass(Crv, ChannelName, OwnerNode, this, 0.0) : nullptr;
    };
    ROT_X = Real(C->RotX, "ROT_X");
    ROT_Y = Real(C->RotY, "ROT_Y");
    ROT_Z = Real(C->RotZ, "ROT_Z");
    SCL = Real(C->Scl, "SCL");
    VISIBLE = Real(C->Visible, "VISIBLE");
    MOV_XYZ = C->MovXYZ != nullptr ? new VrnDspAnimatableVecClass(C->MovXYZ, "MOV_XYZ", OwnerNode, this) : nullptr;
    QUATERNION = C->Quaternion != nullptr ? new VrnDspAnimatableQuatClass(C->Quaternion, "QUATERNION", OwnerNode, this)
                                          : nullptr;
    // The curve objects have been passed to the channels, so the caller's struct is cleared and no
    // longer refers to them.
    std::memset(C, 0, sizeof(*C));
}

bool VrnDspKeyFrameAnimStruct::Rebuild()
{
    // Returns before anything is changed, so the existing channels are not touched.
    if (KeyFrames.GetNumItems() < 2)
        return false;
    VrnDspBsListClass<VrnDspKeyFrameStruct> Copy(KeyFrames);
    VrnDspKeyFrameCurvesStruct Curves;
    if (!BuildCurves(Copy, PiecewiseLinear != 0, QuaternionRot != 0, &Curves))
        return false;
    BuildChannels(&Curves);
    VrnDspGetSceneHost()->ShowKeyFramesOf(OwnerNode);
    if (OwnerNode != nullptr)
        VrnDspDbObjectClass::SetAnimationCurves(this, OwnerNode);
    return true;
}

void VrnDspKeyFrameAnimStruct::BuildAndApply()
{
    bool Rebuilt = Rebuild();
    VrnDBClass *DB = VrnDspGetSceneDB();
    // Without a preview there is nothing more to show; the channels have been rebuilt by then.
    if (DB == nullptr || DB->TempObjects.empty())
        return;
    if (KeyFrames.GetNumItems() >= 2 && MOV_XYZ != nullptr && MOV_XYZ->AnimCrv != nullptr) {
        if (Rebuilt) {
            /* Slot 0 shows the translation path as a red curve. */
            IPObjectStruct *Path = IPCopyObject(nullptr, MOV_XYZ->AnimCrv, true);
            auto *PathNode = new VrnDspDbObjectClass(Path, VRN_DSP_KIND_GEOMETRY, nullptr, false, false);
            PathNode->CurrentProps.IsoSClr.Value = VrnDspRGBAColourStruct{255, 0, 0, 255, 1};
            DB->ReplaceTempSlot0(PathNode);
        }
    } else if (DB->TempObjects[0] != nullptr) {
        DB->TempObjects[0]->SetVisible(0, false);
    }
    VrnDspGetSceneHost()->RedrawAllViews();
}

void VrnDspKeyFrameAnimStruct::CreatePreviewObjects()
{
    if (VrnDBClass *DB = VrnDspGetSceneDB()) {
        // Loops over a copy, because removing a node changes the list itself.
        std::vector<VrnDspDbObjectClass *> Listed = DB->TempObjects;
        for (VrnDspDbObjectClass *n : Listed)
            DB->RemoveTempObject(n, true);
    }
    /* Slot 0 is kept for the path: an empty list draws nothing and, unlike */
    /* a node without an object, can be removed again.                      */
    IPObjectStruct *Reserve = IPGenLISTObject(nullptr);
    IPSetObjectName(Reserve, "KeyFramePath");
    // Has to be appended before the pose nodes, because BuildAndApply expects the path at index 0.
    // This node is owned by the list, the pose nodes are not.
    ShowInPreview(new VrnDspDbObjectClass(Reserve, VRN_DSP_KIND_GEOMETRY, nullptr, false, true), true);
    for (int i = 0; i < KeyFrameNodes.GetNumItems(); i++)
        if (KeyFrameNodes[i] != nullptr)
            ShowInPreview(KeyFrameNodes[i], false);
}

void VrnDspKeyFrameAnimStruct::RefreshListPanel()
{
    if (ListPanel != nullptr)
        VrnDspGetSceneHost()->RefreshKeyFrameList(ListPanel, this);
}

bool VrnDspKeyFrameAnimStruct::AddKeyFrameFromObject(const IPObjectStruct *PObj)
{
    static const int Ids[] = {505, 506, 507, 387, 388, 389, 514};
    double v[7];
    // The object's number is the time of the key, the seven attributes are its pose. Any value
    // beyond the limit rejects the whole key, and the loop stops at the first bad one.
    bool Valid = PObj != nullptr && PObj->ObjType == IP_OBJ_NUMERIC && PObj->U.R <= 1.0000000000000001e29;
    for (int i = 0; Valid && i < 7; i++) {
        v[i] = AttrIDGetObjectRealAttrib(PObj, Ids[i]);
        Valid = v[i] <= 1.0000000000000001e29 && v[i] >= -1.0000000000000001e29;
    }
    if (!Valid) {
        TarvexLogPutStr("Invalid key frame was present in the file and will be ignored.\n", 2);
        return false;
    }
    // The values are assigned by position, so the order of Ids must match the order of the
    // struct's fields.
    VrnDspKeyFrameStruct k = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], {0, 0, 0, 0}, 1.0, PObj->U.R};
    // Inserted quietly, without preview or rebuild. A time already in use gives false here too.
    return InsertKeyFrame(k, nullptr, true);
}

/* ---- Key frames and matrices ------------------------------------------- */

void VrnDspKeyFrameFromObject(VrnDspDbObjectClass *Node, VrnDspKeyFrameStruct *Out)
{
    VrnMatType M;
    Node->GetObjectMatrix(M);
    VrnVecType Angles;
    // A matrix that cannot be split into angles gives a key without rotation; scale and
    // translation are still taken from it.
    if (!GMQuatMatrixToAngles(M, Angles))
        Angles[0] = Angles[1] = Angles[2] = 0;
    Out->RotX = Angles[0] * RadToDeg;
    Out->RotY = Angles[1] * RadToDeg;
    Out->RotZ = Angles[2] * RadToDeg;
    Out->Scale = MatScaleFactorMatrix(M);
    VrnVecType T;
    MatTranslateFactorMatrix(M, T);
    Out->TransX = T[0];
    Out->TransY = T[1];
    Out->TransZ = T[2];
    // BuildCurves computes quaternions from the angles, so this field is just cleared. Time is not
    // written and keeps the caller's value.
    std::memset(Out->Quat, 0, sizeof(Out->Quat));
}

void VrnDspKeyFrameMatrixOf(const VrnDspKeyFrameStruct &k, VrnMatType Mat)
{
    // The product is built up in Mat as rotation about X, Y and Z, then scale, then translation.
    // Matrix products depend on their order, so swapping steps would give other poses for the same
    // key.
    VrnMatType R, S;
    MatGenMatRotX1(k.RotX * DegToRad, Mat);
    MatGenMatRotY1(k.RotY * DegToRad, R);
    MatMultTwo4by4(Mat, Mat, R);
    MatGenMatRotZ1(k.RotZ * DegToRad, R);
    MatMultTwo4by4(Mat, Mat, R);
    MatGenMatUnifScale(k.Scale, S);
    MatMultTwo4by4(Mat, Mat, S);
    MatGenMatTrans(k.TransX, k.TransY, k.TransZ, S);
    MatMultTwo4by4(Mat, Mat, S);
}

void VrnDspKeyFrameMatrix(const VrnDspKeyFrameStruct &KeyFrame, VrnDspDbObjectClass *Node)
{
    VrnMatType M;
    VrnDspKeyFrameMatrixOf(KeyFrame, M);
    Node->SetMatrix(M, false);
}
