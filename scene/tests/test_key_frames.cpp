/*
 * Checks the path from timed poses to animation curves and back. BuildCurves turns a list of key
 * frames into curves, leaving a channel null when nothing in it changes. VrnDspKeyFrameAnimStruct
 * keeps its key frames sorted by time, with a pose node beside each, and derives new keys from
 * them. SetKeyFrames stores a record on a node as attributes, and GetKeyFrames reads it back into
 * a new record. Curves built directly are released with FreeCurves, and records made with new or
 * returned by GetKeyFrames go to VrnDspKeyFrameAnimRecordFree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "SceneTestSupport.h"
#include "VrnDspAttrIds.h"
#include "VrnDspKeyFrameAnim.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

VrnDspBsListClass<VrnDspKeyFrameStruct> List(std::initializer_list<VrnDspKeyFrameStruct> Items)
{
    VrnDspBsListClass<VrnDspKeyFrameStruct> L;
    for (auto &k : Items)
        L.Append(k);
    return L;
}

// Each successful BuildCurves call needs one call of this, since the caller owns the curves.
// Channels that were not built are null and are passed over.
void FreeCurves(VrnDspKeyFrameCurvesStruct &C)
{
    for (IPObjectStruct *o : {C.RotX, C.RotY, C.RotZ, C.MovXYZ, C.Scl, C.Quaternion, C.Visible})
        if (o != nullptr)
            IPFreeObject(o);
}

// Returns void because ASSERT_TRUE can only be used in a void function. A failure leaves this
// helper, not the test that called it.
void EvalE3(const IPObjectStruct *Crv, double t, double Out[3])
{
    ASSERT_TRUE(CagdCrvEvalE3(Crv->U.Crvs, t, Out));
}

// The node has no parent, so a test must delete it itself unless it hands the node to a folder.
VrnDspDbObjectClass *PointNode(const char *Name)
{
    return new VrnDspDbObjectClass(IPGenPtObject(Name, 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, false);
}

} // namespace

using KeyFrameTest = SceneTest;

TEST_F(KeyFrameTest, TranslationOnlyOrderTwoGivesTheMidpoint)
{
    // Two keys can only give a straight line, so both settings must end in a curve of order 2.
    for (bool Linear : {true, false}) {
        VrnDspKeyFrameCurvesStruct C;
        ASSERT_TRUE(VrnDspKeyFrameAnimStruct::BuildCurves(List({KF(0), KF(1, 0, 0, 0, 1, 2, 3)}), Linear, true, &C));
        // Rotation and scale are the same in both keys, so those channels stay null and only the
        // translation is built.
        EXPECT_EQ(C.RotX, nullptr);
        EXPECT_EQ(C.Quaternion, nullptr);
        EXPECT_EQ(C.Scl, nullptr);
        ASSERT_NE(C.MovXYZ, nullptr);
        const CagdCrvStruct *Crv = C.MovXYZ->U.Crvs;
        EXPECT_EQ(Crv->Order, 2);
        EXPECT_EQ(Crv->PType, CAGD_PT_E3_TYPE);
        EXPECT_STREQ(C.MovXYZ->ObjName, "MOV_XYZ");
        double t0, t1;
        CagdCrvDomain(Crv, &t0, &t1);
        EXPECT_DOUBLE_EQ(t0, 0);
        EXPECT_DOUBLE_EQ(t1, 1);
        double P[3];
        // Halfway between (0, 0, 0) and (1, 2, 3) lies (0.5, 1, 1.5).
        EvalE3(C.MovXYZ, 0.5, P);
        EXPECT_NEAR(P[0], 0.5, 1e-9);
        EXPECT_NEAR(P[1], 1.0, 1e-9);
        EXPECT_NEAR(P[2], 1.5, 1e-9);
        EvalE3(C.MovXYZ, 1.0, P);
        EXPECT_NEAR(P[2], 3.0, 1e-9);
        FreeCurves(C);
    }
}

TEST_F(KeyFrameTest, PiecewiseLinearRunsThroughEveryKey)
{
    VrnDspKeyFrameCurvesStruct C;
    ASSERT_TRUE(VrnDspKeyFrameAnimStruct::BuildCurves(
        List({KF(0, 0, 0, 0, 0, 0, 0, 1), KF(2, 0, 0, 0, 4, 0, 0, 2), KF(3, 0, 0, 0, 4, 5, 0, 3)}), true, true, &C));
    ASSERT_NE(C.MovXYZ, nullptr);
    ASSERT_NE(C.Scl, nullptr);
    const CagdCrvStruct *K = C.MovXYZ->U.Crvs;
    // Three points at order 2 need five knots. The end times 0 and 3 are doubled so the curve
    // starts and ends on its keys, and the inner knot is the middle key's time, 2.
    const double Knots[] = {0, 0, 2, 3, 3};
    for (int i = 0; i < 5; i++)
        EXPECT_DOUBLE_EQ(K->KnotVector[i], Knots[i]);
    double P[3];
    // Time 1 is halfway through the first span, where X runs from 0 to 4. Time 2.5 is halfway
    // through the second, where X rests at 4 and Y runs from 0 to 5.
    EvalE3(C.MovXYZ, 1.0, P);
    EXPECT_NEAR(P[0], 2.0, 1e-12);
    EvalE3(C.MovXYZ, 2.5, P);
    EXPECT_NEAR(P[0], 4.0, 1e-12);
    EXPECT_NEAR(P[1], 2.5, 1e-12);
    EvalE3(C.Scl, 2.0, P);
    EXPECT_NEAR(P[0], 2.0, 1e-12);
    FreeCurves(C);
}

// With the third argument false, rotation comes as one curve per axis instead of a quaternion.
// Neighbouring values must then differ by less than half a turn, or the object would spin the long
// way round between keys.
TEST_F(KeyFrameTest, AnglesCrossingHalfTurnUnwrap)
{
    struct {
        // a0 and a1 are the key angles, p0 and p1 the expected control points. Angles are stored
        // negated, and the second is then moved by a full turn if that shortens the step: 350 to
        // 10 gives -350 and -10, and -10 becomes -370, a step of 20 instead of 340. From 10 to 20
        // no shift is needed.
        double a0, a1, p0, p1;
    } Cases[] = {{350, 10, -350, -370}, {170, -170, -170, -190}, {-170, 170, 170, 190}, {10, 20, -10, -20}};
    for (auto &c : Cases) {
        VrnDspKeyFrameCurvesStruct C;
        ASSERT_TRUE(
            VrnDspKeyFrameAnimStruct::BuildCurves(List({KF(0, 0, 0, c.a0), KF(1, 0, 0, c.a1)}), true, false, &C));
        ASSERT_NE(C.RotZ, nullptr);
        EXPECT_EQ(C.RotX, nullptr);
        EXPECT_EQ(C.Quaternion, nullptr);
        EXPECT_DOUBLE_EQ(C.RotZ->U.Crvs->Points[1][0], c.p0);
        EXPECT_DOUBLE_EQ(C.RotZ->U.Crvs->Points[1][1], c.p1);
        FreeCurves(C);
    }
}

// A quaternion and its negative describe the same rotation, so each key could be stored with
// either sign. The channel must pick the sign nearer to the previous key, or the blend between
// them would take the long way.
TEST_F(KeyFrameTest, QuaternionChannelKeepsTheNearerSign)
{
    VrnDspKeyFrameCurvesStruct C;
    ASSERT_TRUE(VrnDspKeyFrameAnimStruct::BuildCurves(List({KF(0, 0, 0, 170), KF(1, 0, 0, -170), KF(2, 30, 0, -150)}),
                                                      true, true, &C));
    EXPECT_EQ(C.RotX, nullptr);
    EXPECT_EQ(C.RotZ, nullptr);
    ASSERT_NE(C.Quaternion, nullptr);
    const CagdCrvStruct *Q = C.Quaternion->U.Crvs;
    EXPECT_EQ(Q->PType, CAGD_PT_E4_TYPE);
    const double Angles[3][3] = {{0, 0, 170}, {0, 0, -170}, {30, 0, -150}};
    for (int i = 0; i < 3; i++) {
        double Ref[4], Dot = 0, Prev = 0;
        // The key angles are in degrees and this function takes radians.
        GMQuatRotationToQuat(Angles[i][0] * M_PI / 180, Angles[i][1] * M_PI / 180, Angles[i][2] * M_PI / 180, Ref);
        for (int c = 0; c < 4; c++) {
            // Coordinates in Points start at index 1, so component c is found at c + 1.
            Dot += Ref[c] * Q->Points[c + 1][i];
            if (i > 0)
                Prev += Q->Points[c + 1][i] * Q->Points[c + 1][i - 1];
        }
        // Unit quaternions for one rotation have a dot product of 1 or -1, hence the absolute
        // value.
        EXPECT_NEAR(std::fabs(Dot), 1.0, 1e-12) << i; /* The same rotation, either sign. */
        if (i > 0) {
            // A positive product with the previous control point means that the two are less than
            // a quarter turn apart in quaternion space.
            EXPECT_GT(Prev, 0) << i; /* No flip to the far side. */
        }
    }
    FreeCurves(C);
}

TEST_F(KeyFrameTest, NothingToAnimateBuildsNoChannel)
{
    VrnDspDbObjectClass *Node = PointNode("P");
    // A recognisable object stands where the curves would be stored. The attribute keeps this very
    // object, as the last argument is false, so comparing pointers later shows whether Rebuild
    // touched it.
    IPObjectStruct *Marker = IPGenLISTObject(nullptr);
    AttrIDSetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_CURVES, Marker, false);
    VrnDspKeyFrameAnimStruct Anim("transform", Node);
    Anim.InsertKeyFrame(KF(0), nullptr, true);
    Anim.InsertKeyFrame(KF(1), nullptr, true);
    // Two equal poses give no channel to build. That counts as success, and the curves already on
    // the node are left in place.
    EXPECT_TRUE(Anim.Rebuild());
    EXPECT_EQ(Anim.MOV_XYZ, nullptr);
    EXPECT_EQ(Anim.QUATERNION, nullptr);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_CURVES), Marker);
    // Anim is a local, so its destructor runs after this, when the owner node is already gone.
    delete Node;
}

TEST_F(KeyFrameTest, KeyFrameTimesStayUniqueAndSorted)
{
    VrnDspDbObjectClass *Node = PointNode("P");
    VrnDspKeyFrameAnimStruct Anim("transform", Node);
    // The keys go in at times 2, 0 and 1, so the sorted result below cannot come from the order of
    // insertion.
    EXPECT_TRUE(Anim.InsertKeyFrame(KF(2, 0, 0, 0, 2), nullptr, true));
    EXPECT_TRUE(Anim.InsertKeyFrame(KF(0), nullptr, true));
    // With false as the last argument the insertion is reported. The duplicate below is reported
    // even though it passes true, and it must not overwrite the pose already held at that time.
    EXPECT_TRUE(Anim.InsertKeyFrame(KF(1, 0, 0, 0, 1), nullptr, false));
    EXPECT_EQ(Sink.Count("Key frame added to new animation at time 1.000000.\n"), 1);
    EXPECT_FALSE(Anim.InsertKeyFrame(KF(1, 0, 0, 0, 9), nullptr, true));
    EXPECT_EQ(Sink.Count("Key frame already defined for time=1.000000.\n"), 1);
    ASSERT_EQ(Anim.KeyFrames.GetNumItems(), 3);
    EXPECT_EQ(Anim.KeyFrameNodes.GetNumItems(), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_DOUBLE_EQ(Anim.KeyFrames[i].Time, i);
        EXPECT_DOUBLE_EQ(Anim.KeyFrames[i].TransX, i);
        /* Each key-frame node shows its pose. */
        EXPECT_DOUBLE_EQ(Anim.KeyFrameNodes[i]->Matrix[3][0], i);
    }
    // A key may be replaced at its own time. The next two calls are refused: time 0 already
    // belongs to the first key, and there is no key with index 5.
    EXPECT_TRUE(Anim.ReplaceKeyFrame(2, KF(2, 0, 0, 0, 7)));
    EXPECT_DOUBLE_EQ(Anim.KeyFrames[2].TransX, 7);
    EXPECT_FALSE(Anim.ReplaceKeyFrame(2, KF(0)));
    EXPECT_FALSE(Anim.ReplaceKeyFrame(5, KF(9)));

    VrnDspKeyFrameStruct Next = KF(0);
    // Continues the step between the last two keys. Times 1 and 2 give 3, and X values 1 and 7
    // give 7 + 6 = 13.
    Anim.DefaultNextKeyFrame(&Next);
    EXPECT_DOUBLE_EQ(Next.Time, 3);
    EXPECT_DOUBLE_EQ(Next.TransX, 13);
    VrnDspKeyFrameStruct Mid = KF(0);
    Mid.Visibility = 0.25;
    // The new key falls between keys 0 and 1, at time 0.5. The visibility set by the caller
    // beforehand is kept.
    Anim.MidKeyFrame(1, &Mid);
    EXPECT_DOUBLE_EQ(Mid.Time, 0.5);
    EXPECT_DOUBLE_EQ(Mid.Visibility, 0.25);

    // The times 0, 1 and 2 are stretched evenly over 10 to 20, which puts the middle key at 15.
    Anim.SetTimeDomain(10, 20);
    EXPECT_DOUBLE_EQ(Anim.KeyFrames[0].Time, 10);
    EXPECT_DOUBLE_EQ(Anim.KeyFrames[1].Time, 15);
    EXPECT_DOUBLE_EQ(Anim.KeyFrames[2].Time, 20);
    delete Node;
}

TEST_F(KeyFrameTest, AKeyFrameIsFoundByItsExactTimeOnly)
{
    VrnDspDbObjectClass *Node = PointNode("P");
    VrnDspKeyFrameAnimStruct Anim("transform", Node);
    for (double t : {0.3, 0.1, 2.0})
        ASSERT_TRUE(Anim.InsertKeyFrame(KF(t), nullptr, true));
    // Once sorted, the times are 0.1, 0.3 and 2, so 0.3 has index 1 although it was inserted
    // first.
    EXPECT_EQ(VrnDspKeyFramesFindAtTime(0.3, &Anim), Anim.KeyFrameNodes[1]);
    EXPECT_EQ(VrnDspKeyFramesFindAtTime(2.0, &Anim), Anim.KeyFrameNodes[2]);
    // In double arithmetic 0.1 + 0.2 is slightly more than 0.3, so this finds nothing.
    EXPECT_EQ(VrnDspKeyFramesFindAtTime(0.1 + 0.2, &Anim), nullptr) << "no tolerance";
    EXPECT_EQ(VrnDspKeyFramesFindAtTime(1.0, &Anim), nullptr);
    EXPECT_EQ(VrnDspKeyFramesFindAtTime(0.3, nullptr), nullptr);
    delete Node;
}

TEST_F(KeyFrameTest, TimeDomainMapsKeyTimes)
{
    VrnDspDbObjectClass *Node = PointNode("P");
    VrnDspKeyFrameAnimStruct Anim("transform", Node);
    for (double t : {0.0, 1.0, 4.0})
        Anim.InsertKeyFrame(KF(t, 0, 0, 0, t), nullptr, true);
    Anim.SetTimeDomain(10, 20);
    // Uneven spacing keeps its proportions: time 1 is a quarter of the way from 0 to 4, and a
    // quarter of the way from 10 to 20 is 12.5.
    EXPECT_DOUBLE_EQ(Anim.KeyFrames[1].Time, 12.5);
    EXPECT_DOUBLE_EQ(Anim.KeyFrames[2].Time, 20);
    VrnDspKeyFrameStruct Next = KF(0);
    VrnDspKeyFrameAnimStruct Two("transform", Node);
    Two.InsertKeyFrame(KF(1), nullptr, true);
    Two.InsertKeyFrame(KF(3), nullptr, true);
    Two.DefaultNextKeyFrame(&Next);
    // The last step, from 1 to 3, is repeated: 3 + 2 = 5.
    EXPECT_DOUBLE_EQ(Next.Time, 5);
    delete Node;
}

TEST_F(KeyFrameTest, PoseMatrixDecomposesBack)
{
    VrnDspDbObjectClass *Node = PointNode("P");
    const VrnDspKeyFrameStruct Poses[] = {KF(0, 10, 20, 30, 1, -2, 3, 2), KF(0, -45, 60, 170, 0, 0, 0, 0.5),
                                          KF(0, 0, 0, 0, 5, 5, 5, 1)};
    for (const auto &k : Poses) {
        // The same node serves every pose, so the matrix must be replaced on each pass; if it
        // built on the previous one, the second pose would not read back.
        VrnDspKeyFrameMatrix(k, Node);
        VrnDspKeyFrameStruct Back = KF(0);
        VrnDspKeyFrameFromObject(Node, &Back);
        EXPECT_NEAR(Back.RotX, k.RotX, 1e-9);
        EXPECT_NEAR(Back.RotY, k.RotY, 1e-9);
        EXPECT_NEAR(Back.RotZ, k.RotZ, 1e-9);
        EXPECT_NEAR(Back.Scale, k.Scale, 1e-9);
        EXPECT_NEAR(Back.TransX, k.TransX, 1e-9);
        EXPECT_NEAR(Back.TransZ, k.TransZ, 1e-9);
    }
    delete Node;
}

TEST_F(KeyFrameTest, StoredKeyFramesPlayTheSameAfterLoading)
{
    VrnDspDbObjectClass *Node = PointNode("Ball");
    auto *Anim = new VrnDspKeyFrameAnimStruct("transform", Node);
    Anim->InsertKeyFrame(KF(0, 0, 0, 0, 0, 0, 0, 1), nullptr, true);
    Anim->InsertKeyFrame(KF(1, 0, 0, 90, 1, 2, 0, 2), nullptr, true);
    Anim->InsertKeyFrame(KF(3, 45, 0, 90, 2, 2, 2, 1), nullptr, true);
    VrnDspDbObjectClass::SetKeyFrames(Node, Anim);
    // The record can go at once, because what is checked next lives in the node's attributes.
    VrnDspKeyFrameAnimRecordFree(Anim);
    const IPObjectStruct *Stored = AttrIDGetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_KEY_FRAMES);
    ASSERT_NE(Stored, nullptr);
    EXPECT_STREQ(Stored->ObjName, "AnimKeyFrames");
    ASSERT_EQ(IPListObjectLength(Stored), 3);
    EXPECT_STREQ(IPListObjectGet(Stored, 1)->ObjName, "KeyFrame");
    // Each stored key is a number object whose value is the key's time.
    EXPECT_DOUBLE_EQ(IPListObjectGet(Stored, 2)->U.R, 3);
    const IPObjectStruct *Curves = AttrIDGetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_CURVES);
    ASSERT_NE(Curves, nullptr);
    ASSERT_EQ(IPListObjectLength(Curves), 3);
    // The list holds only the channels that change, in this fixed order.
    EXPECT_STREQ(IPListObjectGet(Curves, 0)->ObjName, "SCL");
    EXPECT_STREQ(IPListObjectGet(Curves, 1)->ObjName, "QUATERNION");
    EXPECT_STREQ(IPListObjectGet(Curves, 2)->ObjName, "MOV_XYZ");

    /* Through a data file and back. */
    std::string Path = testing::TempDir() + "/scene_keyframes_" + std::to_string(getpid()) + ".vtd";
    // The process ID in the file name keeps test runs that overlap from writing to the same file.
    FILE *f = std::fopen(Path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    IPPutObjectToFile2(f, Node->Obj, 0);
    std::fclose(f);
    const char *Files[] = {Path.c_str()};
    IPObjectStruct *Loaded = IPGetDataFiles(Files, 1, false, false);
    std::remove(Path.c_str());
    ASSERT_NE(Loaded, nullptr);
    // The file carries the finished curves too. Dropping them here ensures that the comparison
    // below uses curves rebuilt from the stored key frames.
    AttrIDFreeObjectAttribute(Loaded, VRN_DSP_ATTR_ANIM_CURVES);
    auto *Again = new VrnDspDbObjectClass(Loaded, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    VrnDspKeyFrameAnimStruct *Read = VrnDspDbObjectClass::GetKeyFrames(Again);
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->KeyFrames.GetNumItems(), 3);
    VrnDspDbObjectClass::SetKeyFrames(Again, Read);
    VrnDspKeyFrameAnimRecordFree(Read);
    const IPObjectStruct *Rebuilt = AttrIDGetObjectObjAttrib(Again->Obj, VRN_DSP_ATTR_ANIM_CURVES);
    ASSERT_NE(Rebuilt, nullptr);
    ASSERT_EQ(IPListObjectLength(Rebuilt), 3);
    for (int c = 0; c < 3; c++) {
        const CagdCrvStruct *A = IPListObjectGet(Curves, c)->U.Crvs, *B = IPListObjectGet(Rebuilt, c)->U.Crvs;
        // The step 0.125 is exact in binary, so the loop lands on 3.0 itself and the end of each
        // curve is compared as well.
        for (double t = 0; t <= 3.0; t += 0.125) {
            CagdRType Ra[CAGD_MAX_PT_SIZE] = {0}, Rb[CAGD_MAX_PT_SIZE] = {0};
            CagdCrvEvalToData(A, t, Ra);
            CagdCrvEvalToData(B, t, Rb);
            // Index 0 is not a coordinate, so the comparison starts at 1 and runs to the number of
            // coordinates in the curve's point type.
            for (int k = 1; k <= CAGD_NUM_OF_PT_COORD(A->PType); k++)
                EXPECT_NEAR(Ra[k], Rb[k], 1e-9) << "curve " << c << " t " << t;
        }
    }
    delete Again;
    delete Node;
}

TEST_F(KeyFrameTest, MalformedStoredKeyFramesAreRefused)
{
    VrnDspDbObjectClass *Node = PointNode("Ball");
    // A single key leaves nothing to move between, so the whole animation is refused with a
    // message and no record is returned.
    IPObjectStruct *One = IPGenListObject("AnimKeyFrames", nullptr, nullptr);
    IPListObjectAppend(One, IPGenNumObject("KeyFrame", 0, nullptr));
    AttrIDSetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_KEY_FRAMES, One, false);
    EXPECT_EQ(VrnDspDbObjectClass::GetKeyFrames(Node), nullptr);
    EXPECT_EQ(Sink.Count("Expected at least two key frames in animation - found one.  Animation ignored.\n"), 1);

    AttrIDSetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_KEY_FRAMES, IPGenNumObject("x", 1, nullptr), false);
    EXPECT_EQ(VrnDspDbObjectClass::GetKeyFrames(Node), nullptr);
    EXPECT_EQ(Sink.Count("Expected a animation key frames in a list object.  Animation ignored.\n"), 1);

    /* A key frame without its scale, and one with a huge value, are skipped. */
    IPObjectStruct *Three = IPGenListObject("AnimKeyFrames", nullptr, nullptr);
    const int Ids[] = {505, 506, 507, 387, 388, 389, 514};
    for (int k = 0; k < 4; k++) {
        IPObjectStruct *e = IPGenNumObject("KeyFrame", k, nullptr);
        // Entries 0 and 3 get the full set of attributes. Entry 1 lacks 514, and entry 2 gets 5e29
        // for 387 in place of its index.
        for (int Id : Ids)
            if (!(k == 1 && Id == 514))
                AttrIDSetObjectRealAttrib(e, Id, k == 2 && Id == 387 ? 5e29 : (Id == 514 ? 1.0 : k));
        IPListObjectAppend(Three, e);
    }
    AttrIDSetObjectObjAttrib(Node->Obj, VRN_DSP_ATTR_ANIM_KEY_FRAMES, Three, false);
    VrnDspKeyFrameAnimStruct *Anim = VrnDspDbObjectClass::GetKeyFrames(Node);
    ASSERT_NE(Anim, nullptr);
    EXPECT_EQ(Sink.Count("Invalid key frame was present in the file and will be ignored.\n"), 2);
    // Bad entries are dropped one by one, each with its own message. The two that remain, at times
    // 0 and 3, are still enough for an animation.
    ASSERT_EQ(Anim->KeyFrames.GetNumItems(), 2);
    EXPECT_DOUBLE_EQ(Anim->KeyFrames[0].Time, 0);
    EXPECT_DOUBLE_EQ(Anim->KeyFrames[1].Time, 3);
    VrnDspKeyFrameAnimRecordFree(Anim);
    delete Node;
}

// Pose nodes belong to the record, not to the scene tree, so deleting the tree must not free them.
TEST_F(KeyFrameTest, PoseNodesOutliveTheOwnersTree)
{
    auto *Folder = new VrnDspDbObjectClass(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, true, true);
    VrnDspDbObjectClass *Owner = PointNode("Ball");
    Folder->AddChild(Owner, false);
    auto *Anim = new VrnDspKeyFrameAnimStruct("transform", Owner);
    Anim->InsertKeyFrame(KF(0), nullptr, true);
    Anim->InsertKeyFrame(KF(1, 0, 0, 0, 1), nullptr, true);
    for (int i = 0; i < 2; i++) {
        // With no parent and themselves as root, the pose nodes are out of reach when the folder
        // deletes its children.
        EXPECT_EQ(Anim->KeyFrameNodes[i]->Parent, nullptr);
        EXPECT_EQ(Anim->KeyFrameNodes[i]->Root, Anim->KeyFrameNodes[i]);
    }
    EXPECT_EQ(Folder->NumChildren(), 1);
    // Takes Owner along as a child of the folder. The record is freed afterwards, so that step has
    // to work without a living owner.
    delete Folder;
    VrnDspKeyFrameAnimRecordFree(Anim);
}
