/* Pick lists, grid snapping, and the camera and light records' mathematics. */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "SceneTestSupport.h"
#include "VrnDB.h"
#include "VrnDspConfig.h"
#include "VrnDspGuiUtils.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// Fixture whose scene holds three geometry points named A, B and C, with N mapping each letter to
// its node. Tests change the database's pick lists, highlight and transform selection, then read
// the outcome both from the lists and from state fields on the nodes, since the two must agree. N
// holds bare pointers, so once a test deletes a node its entry may no longer be used.
class SelectionTest : public SceneTest {
protected:
    VrnDBClass DB;
    VrnDspDbObjectSceneClass *S = nullptr;
    std::map<char, VrnDspDbObjectClass *> N;
    void SetUp() override
    {
        SceneTest::SetUp();
        VrnDspGlblSettings.Main.AppObjectsDir = "/nonexistent-objects";
        S = DB.AddScene("Sel", 0);
        for (char c : std::string("ABC")) {
            IPObjectStruct *P = IPGenPtObject(std::string(1, c).c_str(), 0, 0, 0, nullptr);
            DB.AddKernelObject(P, VRN_DSP_KIND_GEOMETRY, S);
            // The add hands back no node here, so it is found as the last child of the geometry
            // root. This works because the new node is appended, and it must be read before
            // anything else is added.
            N[c] = S->GeomRoot->Child(S->GeomRoot->NumChildren() - 1);
        }
    }
    /* A folder "Folder" holding one point "K", last in the geometry.     */
    VrnDspDbObjectClass *AddFolder()
    {
        // The point is appended before the list goes to the database, so the folder node arrives
        // with its child. Because A, B and C were added in SetUp, the last child is then the
        // folder.
        IPObjectStruct *Kids = IPGenLISTObject(nullptr);
        IPListObjectAppend(Kids, IPGenPtObject("K", 0, 0, 0, nullptr));
        IPSetObjectName(Kids, "Folder");
        DB.AddKernelObject(Kids, VRN_DSP_KIND_GEOMETRY, S);
        return S->GeomRoot->Child(S->GeomRoot->NumChildren() - 1);
    }
    // Spells a pick list as letters in record order, so "AB" and "BA" differ. A node missing from
    // N, such as a folder or a camera, adds no letter; an empty string therefore proves an empty
    // list only when nothing but A, B and C can have been picked.
    std::string Listed(const VrnDspSelectionListStruct &L)
    {
        std::string Out;
        for (auto *R : L.Records)
            for (auto &KV : N)
                if (KV.second == R->Node)
                    Out += KV.first;
        return Out;
    }
};

} // namespace

TEST_F(SelectionTest, ObjectPicksFollowToggleRulesInOrder)
{
    /* Each step: node, toggle, then the expected list in order. */
    struct {
        char Node;
        bool Toggle;
        const char *Expect;
    } Steps[] = {{'A', false, "A"}, {'B', false, "B"},  {'B', false, ""},  {'A', true, "A"},
                 {'B', true, "AB"}, {'C', true, "ABC"}, {'A', true, "BC"}, {'C', false, "C"}};
    // A plain pick replaces the list, but picking the sole entry again empties it: B, then B,
    // gives "". A toggled pick appends a missing node or removes a present one, so toggling A in
    // "ABC" leaves "BC". The last plain pick of C gives "C" and not "", because C was not alone in
    // the list.
    for (auto &St : Steps) {
        VrnDspSelectionRecordStruct Rec;
        VrnDspSelectionRecordInit(&Rec);
        Rec.Node = N[St.Node];
        // With no sub-element the record stands for the whole node, which is why the check below
        // reads PickedWhole.
        Rec.SubElement = nullptr;
        DB.ObjectPicks.Pick(&Rec, St.Toggle);
        EXPECT_EQ(Listed(DB.ObjectPicks), St.Expect) << St.Node << (St.Toggle ? " toggled" : "");
        // All three nodes are checked after each step, so a flag left behind on a node that has
        // just dropped out of the list is caught as well as one that was not set.
        for (auto &KV : N)
            EXPECT_EQ(KV.second->PickedWhole != 0, std::string(St.Expect).find(KV.first) != std::string::npos);
    }
}

TEST_F(SelectionTest, OneListEmptiesTheOtherAndPartsAreMarked)
{
    // The polygon is allocated apart from C's own geometry, so the test keeps it and frees it at
    // the end, after its mark has been removed.
    IPPolygonStruct *Part = IPAllocPolygon(0, nullptr, nullptr);
    DB.ObjectPicks.PickNode(N['A'], false);
    // The pointer and the node's state are set by hand as a pair, because picking a part must
    // reset both.
    DB.Highlighted = N['B'];
    N['B']->HighlightState = 1;
    DB.SubElementPicks.PickObject(N['C'], Part);
    EXPECT_EQ(Listed(DB.ObjectPicks), "");
    EXPECT_EQ(Listed(DB.SubElementPicks), "C");
    EXPECT_EQ(N['A']->PickedWhole, 0);
    EXPECT_EQ(N['C']->HasPickedParts, 1);
    // Attribute 521 is the mark on the part itself: 1 while it is picked, and gone altogether, not
    // set to 0, once the pick is cleared.
    EXPECT_EQ(AttrIDGetIntAttrib(Part->Attr, 521), 1);
    EXPECT_EQ(DB.Highlighted, nullptr);
    EXPECT_EQ(N['B']->HighlightState, 0);
    /* Picking the same part again changes nothing; an object pick clears. */
    DB.SubElementPicks.PickObject(N['C'], Part);
    EXPECT_EQ(Listed(DB.SubElementPicks), "C");
    DB.ObjectPicks.PickNode(N['B'], false);
    EXPECT_EQ(Listed(DB.SubElementPicks), "");
    EXPECT_EQ(N['C']->HasPickedParts, 0);
    EXPECT_EQ(AttrIDFindAttribute(Part->Attr, 521), nullptr);
    IPFreePolygon(Part);
}

/* "Clear Selections" empties the object picks and draws the highlighted */
/* node, and everything below it, unhighlighted again.                    */
TEST_F(SelectionTest, ClearingTheHighlightTurnsItOffAndEmptiesTheObjectPicks)
{
    VrnDspDbObjectClass *Folder = AddFolder();
    ASSERT_EQ(Folder->NumChildren(), 1);
    // Both routes must give the same result, the direct call first and the menu command second.
    // The picks and the highlight are set up afresh in each pass because the first pass clears
    // them.
    for (bool ByAction : {false, true}) {
        DB.ObjectPicks.PickNode(N['A'], false);
        DB.SetHighlightedObject(Folder, 1);
        // Shows that highlighting the folder reached its child; without this the check for 0 on
        // the child below could pass without proving anything.
        ASSERT_EQ(Folder->Child(0)->HighlightState, 1);
        // The command is given B, which is neither picked nor highlighted, so the outcome depends
        // on the database's own state and not on the node passed in.
        if (ByAction)
            DB.RunMenuCommand(251, {N['B']});
        else
            DB.ClearHighlight();
        EXPECT_TRUE(DB.ObjectPicks.Records.empty()) << ByAction;
        EXPECT_EQ(N['A']->PickedWhole, 0) << ByAction;
        EXPECT_EQ(DB.Highlighted, nullptr) << ByAction;
        EXPECT_EQ(Folder->HighlightState, 0) << ByAction;
        EXPECT_EQ(Folder->Child(0)->HighlightState, 0) << ByAction;
    }
    DB.ClearHighlight(); /* Nothing highlighted: nothing to take off. */
    EXPECT_EQ(DB.Highlighted, nullptr);
}

/* Resetting the transform modes takes every node under transformation, */
/* and its subtree, out of it; each is redrawn and the controller goes.  */
TEST_F(SelectionTest, ResettingTransformModesDeselectsEachNodeWithItsSubtree)
{
    VrnDspDbObjectClass *Folder = AddFolder();
    ASSERT_EQ(Folder->NumChildren(), 1);
    VrnDspDbObjectClass *Kid = Folder->Child(0);
    DB.SetObjectSelectState(N['A'], 3);
    DB.SetObjectSelectState(Folder, 2);
    // Written directly on the child so that it has a state of its own for the reset to clear,
    // whatever selecting the folder did to it.
    Kid->SelectionState = 2;
    ASSERT_NE(DB.GetTransformContext()->Controller, nullptr);
    // Lowering the flags first means that a true value afterwards can come only from the reset. B
    // is included as the node that must stay untouched.
    for (VrnDspDbObjectClass *n : {N['A'], N['B'], Folder, Kid})
        n->CurrentProps.LstNeedsUpd.Value = false;
    VrnDspResetTransformModes(&DB);
    for (VrnDspDbObjectClass *n : {N['A'], Folder, Kid}) {
        EXPECT_EQ(n->SelectionState, 0) << n->GetName();
        EXPECT_TRUE(n->CurrentProps.LstNeedsUpd.Value) << n->GetName();
    }
    EXPECT_FALSE(N['B']->CurrentProps.LstNeedsUpd.Value) << "a node not under transformation is left alone";
    EXPECT_TRUE(DB.TransformSelection.empty());
    // Reads the member itself instead of going through GetTransformContext, so the check does not
    // depend on what that call may do to the context.
    EXPECT_EQ(DB.TransformContext.Controller, nullptr);
    VrnDspResetTransformModes(&DB); /* Nothing under transformation. */
    EXPECT_TRUE(DB.TransformSelection.empty());
}

TEST_F(SelectionTest, NonGeometryGridAndEmptyRecordsAreIgnored)
{
    auto *Cam = new VrnDspDbObjectCameraClass(nullptr, false, true);
    S->Cameras->AddChild(Cam, false);
    VrnDspSelectionRecordStruct Rec;
    VrnDspSelectionRecordInit(&Rec);
    // A record without a node must be dropped quietly, leaving the list empty.
    Rec.Node = nullptr;
    DB.ObjectPicks.Pick(&Rec, false);
    EXPECT_TRUE(DB.ObjectPicks.Records.empty());
    DB.ObjectPicks.PickNode(Cam, true); /* toggled picks take geometry only */
    EXPECT_TRUE(DB.ObjectPicks.Records.empty());
    DB.SubElementPicks.PickNode(Cam, false); /* sub-elements only of geometry */
    EXPECT_TRUE(DB.SubElementPicks.Records.empty());
    DB.ObjectPicks.PickNode(Cam, false); /* a plain object pick takes it */
    // Counts records instead of using Listed, which knows only A, B and C and would give "" for a
    // camera.
    EXPECT_EQ(DB.ObjectPicks.Records.size(), 1u);
}

TEST_F(SelectionTest, DeselectingATreeEndsItsTransformSelectionAndTheController)
{
    DB.SetObjectSelectState(N['A'], 2);
    DB.SetObjectSelectState(N['B'], 3);
    ASSERT_NE(DB.GetTransformContext()->Controller, nullptr);
    DB.Highlighted = N['C'];
    N['C']->HighlightState = 1;
    // Called on the root, so A and B are reached as its children. The highlight on C goes too,
    // because a controller existed at the time of the call.
    DB.DeselectTree(S->GeomRoot);
    for (char c : std::string("AB"))
        EXPECT_EQ(N[c]->SelectionState, 0) << c;
    EXPECT_TRUE(DB.TransformSelection.empty());
    EXPECT_EQ(DB.TransformContext.Controller, nullptr);
    EXPECT_EQ(DB.Highlighted, nullptr);
    EXPECT_EQ(N['C']->HighlightState, 0);
    /* Without a controller the highlight stays.                           */
    DB.Highlighted = N['C'];
    // The earlier call already removed the controller, so this one finds none and must leave the
    // highlight alone.
    DB.DeselectTree(N['A']);
    EXPECT_EQ(DB.Highlighted, N['C']);
    DB.Highlighted = nullptr;
    /* A node deleted while selected for transformation leaves the        */
    /* selection and takes the controller with it.                         */
    DB.SetObjectSelectState(N['B'], 2);
    ASSERT_NE(DB.GetTransformContext()->Controller, nullptr);
    // From here on N['B'] dangles, so the remaining checks look at the database alone.
    delete N['B'];
    EXPECT_TRUE(DB.TransformSelection.empty());
    EXPECT_EQ(DB.TransformContext.Controller, nullptr);
}

TEST(GridSnap, RoundsToTheNearestStep)
{
    // The value is divided by the step, rounded and multiplied back: -0.3 / 0.5 is -0.6, which
    // rounds to -1 and gives -0.5. The last row is a tie: 7 / 2 is 3.5, which goes to 4 steps and
    // gives 8, not 6.
    struct {
        double v, Step, Expect;
    } Cases[] = {{1.2, 0.5, 1.0}, {-0.3, 0.5, -0.5}, {0.26, 0.5, 0.5}, {-1.24, 0.5, -1.0}, {7.0, 2.0, 8.0}};
    for (auto &C : Cases)
        EXPECT_DOUBLE_EQ(VrnDspRoundToStep(C.v, C.Step), C.Expect) << C.v;
}

TEST_F(SelectionTest, CameraMatrixMapsTheModelAlongTheLineOfSight)
{
    VrnDspDbObjectCameraClass Cam(nullptr, false, true);
    VrnDspCameraPropsStruct R;
    R.EyePos[0] = 1;
    R.EyePos[1] = 2;
    R.EyePos[2] = 3;
    R.LookAtPos[0] = 1;
    R.LookAtPos[1] = 2;
    // Eye z is 3, so the line of sight is (0, 0, -10). Its length of 10 must not show in the
    // matrix.
    R.LookAtPos[2] = -7; /* looking down -z */
    R.UpVec[0] = 0;
    R.UpVec[1] = 1;
    R.UpVec[2] = 0;
    R.CameraSize = 2.0;
    R.LineOfSightDisp = 0.0;
    Cam.SetProps(R, false);
    /* The model's z axis maps onto the unit line of sight times Size. */
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(Cam.Matrix[3][i], R.EyePos[i], 1e-12);
        // The direction is reduced to (0, 0, -1) and multiplied by CameraSize 2, giving (0, 0, -2)
        // in row 2. Translation sits in row 3, as in the check above.
        EXPECT_NEAR(Cam.Matrix[2][i], i == 2 ? -2.0 : 0.0, 1e-12);
    }
    /* Up parallel to the line of sight: the unit matrix. */
    R.UpVec[1] = 0;
    // Up and the line of sight now both lie on z, so their cross product is zero and no sideways
    // axis can be formed. The unit matrix that results drops the eye position as well.
    R.UpVec[2] = 1;
    Cam.SetProps(R, false);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_DOUBLE_EQ(Cam.Matrix[i][j], i == j ? 1.0 : 0.0);
}

TEST_F(SelectionTest, CameraTransformsMoveTheEyeOrTurnAboutIt)
{
    VrnDspDbObjectCameraClass Cam(nullptr, false, true);
    VrnDspCameraPropsStruct Before = Cam.Props;
    VrnVecType Z = {0, 0, 1}, Move = {1, -2, 0.5};
    VrnPtType Origin = {0, 0, 0};
    // An angle this small counts as no turn. The bytes are compared so that even a rounding change
    // in the look-at point would show.
    Cam.ApplyTransform(VRN_DSP_TRANSFORM_ROTATE, Z, Origin, 0.000001);
    EXPECT_EQ(std::memcmp(Cam.Props.LookAtPos, Before.LookAtPos, sizeof(Before.LookAtPos)), 0);
    // The default eye is (1, 1, 1), so the move by (1, -2, 0.5) puts it at (2, -1, 1.5). The
    // look-at point stays where it was.
    Cam.ApplyTransform(VRN_DSP_TRANSFORM_TRANSLATE, Move, Origin, 1.0);
    EXPECT_DOUBLE_EQ(Cam.Props.EyePos[0], 2.0);
    EXPECT_DOUBLE_EQ(Cam.Props.EyePos[1], -1.0);
    EXPECT_DOUBLE_EQ(Cam.Props.EyePos[2], 1.5);
    EXPECT_DOUBLE_EQ(Cam.Props.LookAtPos[0], 0.0);
    /* A turn about the eye keeps the look-at distance. */
    auto Dist = [&] {
        double s = 0;
        for (int i = 0; i < 3; i++)
            s += (Cam.Props.LookAtPos[i] - Cam.Props.EyePos[i]) * (Cam.Props.LookAtPos[i] - Cam.Props.EyePos[i]);
        return std::sqrt(s);
    };
    double D0 = Dist();
    // The origin passed in is also where the look-at point lies, so turning about that origin
    // would leave the point in place. The last check, that it has moved, therefore tells a turn
    // about the eye from a turn about the argument.
    Cam.ApplyTransform(VRN_DSP_TRANSFORM_ROTATE, Z, Origin, 40.0);
    EXPECT_NEAR(Dist(), D0, 1e-9);
    EXPECT_NEAR(Cam.Props.LookAtPos[2], 0.0, 1e-12);
    EXPECT_GT(std::fabs(Cam.Props.LookAtPos[0]) + std::fabs(Cam.Props.LookAtPos[1]), 1e-3);
}

TEST_F(SelectionTest, ViewMatrixGivesTheEyeLineOfSightUpAndScale)
{
    /* A view that moves the world by -E and scales it by 2: the eye sits  */
    /* at E and looks down -z with y up; the projection is the caller's.   */
    VrnDspDbObjectCameraClass Cam(nullptr, false, true);
    VrnMatType T, S, V;
    MatGenMatTrans(-1, 2, -5, T);
    MatGenMatUnifScale(2, S);
    // Translation comes first and scale second, so E = (1, -2, 5) moves to 0 and stays there. In
    // the other order the point sent to 0 would be (0.5, -1, 2.5) and the eye checks would fail.
    MatMultTwo4by4(V, T, S);
    ASSERT_TRUE(Cam.SetFromViewMatrix(true, -3, 40, 30, V));
    const double Eye[3] = {1, -2, 5};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(Cam.Props.EyePos[i], Eye[i], 1e-12);
        // The view direction and the up vector are unit vectors taken back through the inverse of
        // a scale by 2, hence their length of 0.5. The scale itself is kept in Spare.
        EXPECT_NEAR(Cam.Props.LookAtPos[i] - Cam.Props.EyePos[i], i == 2 ? -0.5 : 0.0, 1e-12);
        EXPECT_NEAR(Cam.Props.UpVec[i], i == 1 ? 0.5 : 0.0, 1e-12);
    }
    EXPECT_DOUBLE_EQ(Cam.Props.Spare, 2.0);
    EXPECT_EQ(Cam.Props.Perspective, 1);
    EXPECT_EQ(Cam.Props.NearClip, -3);
    EXPECT_EQ(Cam.Props.FarClip, 40);
    EXPECT_EQ(Cam.Props.FieldOfView, 30);
    /* A singular matrix changes nothing. */
    const VrnDspCameraPropsStruct Before = Cam.Props;
    VrnMatType Flat;
    // Scaling z by 0 makes the matrix impossible to invert. The call passes projection values that
    // differ from the stored ones, so the byte comparison would also reveal a record that was only
    // partly written.
    MatGenMatScale(1, 1, 0, Flat);
    EXPECT_FALSE(Cam.SetFromViewMatrix(false, 0, 1, 45, Flat));
    EXPECT_EQ(std::memcmp(&Cam.Props, &Before, sizeof Before), 0);
    /* SetView: a default perspective record with the given values.        */
    const VrnPtType E = {4, 0, 0}, L = {0, 0, 1};
    const VrnVecType U = {0, 0, 1};
    // The 1.5 lands in Spare, 0.25 in CameraSize and 20 in FarClip. No field of view is passed, so
    // it returns to 45 and the 30 stored earlier does not survive.
    Cam.SetView(E, L, U, 1.5, -1, 0.25, -2, 20);
    EXPECT_EQ(Cam.Props.EyePos[0], 4);
    EXPECT_EQ(Cam.Props.LookAtPos[2], 1);
    EXPECT_EQ(Cam.Props.Spare, 1.5);
    EXPECT_EQ(Cam.Props.CameraSize, 0.25);
    EXPECT_EQ(Cam.Props.FarClip, 20);
    EXPECT_EQ(Cam.Props.Perspective, 1);
    EXPECT_EQ(Cam.Props.FieldOfView, 45);
}

TEST(CameraLightRecords, BlendMixesPlacementAndSwitchesProjectionHalfway)
{
    VrnDspDbObjectCameraClass A(nullptr, false, false), B(nullptr, false, false), O(nullptr, false, false);
    B.Props.EyePos[0] = 5;
    B.Props.LookAtPos[1] = 4;
    B.Props.NearClip = -2;
    B.Props.Spare = 3;
    B.Props.Perspective = 1;
    B.Props.FieldOfView = 90;
    // Neither A nor B has 10 here, so finding it after each blend shows that the field of view is
    // left to the output camera.
    O.Props.FieldOfView = 10;
    struct {
        double x, Eye0, LookAt1, Near, Scale;
        int Perspective;
    } Cases[] = {{0, 1, 0, -10, 1, 0}, {0.25, 2, 1, -8, 1.5, 0}, {0.5, 3, 2, -6, 2, 1}, {1, 5, 4, -2, 3, 1}};
    for (const auto &C : Cases) {
        VrnDspCameraBlend(C.x, &O, &A, &B);
        EXPECT_DOUBLE_EQ(O.Props.EyePos[0], C.Eye0) << C.x;
        EXPECT_DOUBLE_EQ(O.Props.LookAtPos[1], C.LookAt1) << C.x;
        EXPECT_DOUBLE_EQ(O.Props.NearClip, C.Near) << C.x;
        EXPECT_DOUBLE_EQ(O.Props.Spare, C.Scale) << C.x;
        EXPECT_EQ(O.Props.Perspective, C.Perspective) << C.x;
        EXPECT_EQ(O.Props.FieldOfView, 10) << C.x;
    }
}

TEST_F(SelectionTest, LightRecordSavesDividedByWAndDefaultColoursWriteNothing)
{
    VrnDspDbObjectLightClass Light(nullptr, false, true);
    VrnDspLightPropsStruct R(0);
    R.Position[0] = 2;
    R.Position[1] = 2;
    R.Position[2] = 6;
    // With w = 2 the position (2, 2, 6) stands for the point (1, 1, 3), which is what gets saved.
    // Reading it back therefore gives w = 1.
    R.Position[3] = 2;
    R.Ambient = {0, 0, 0, 255, 1};
    Light.SetProps(R, false);
    IPObjectStruct *P = Light.MakeSavedObject();
    EXPECT_DOUBLE_EQ(P->U.Pt[0], 1.0);
    EXPECT_DOUBLE_EQ(P->U.Pt[2], 3.0);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(P, VRN_DSP_ATTR_LIGHT_TYPE), "POINT_POS");
    // The black ambient set above produces no attribute, so reading back yields the default of 25
    // and not 0.
    EXPECT_EQ(AttrIDGetObjectStrAttrib(P, VRN_DSP_ATTR_LIGHT_AMBIENT), nullptr);
    EXPECT_EQ(AttrIDGetObjectStrAttrib(P, VRN_DSP_ATTR_LIGHT_SPECULAR), nullptr);
    VrnDspDbObjectLightClass Back(nullptr, false, true);
    ASSERT_TRUE(Back.ParseFromObject(P));
    EXPECT_DOUBLE_EQ(Back.Props.Position[3], 1.0);
    EXPECT_EQ(Back.Props.Ambient.R, 25);
    EXPECT_EQ(Back.Props.Specular.G, 255);
    IPFreeObject(P);
    /* Rotation leaves a light alone; reset keeps w. */
    VrnVecType Z = {0, 0, 1};
    VrnPtType O = {0, 0, 0};
    // A quarter turn about z would take (1, 1, 3) to (-1, 1, 3), so an x still at 1 shows that
    // nothing turned.
    Back.ApplyTransform(VRN_DSP_TRANSFORM_ROTATE, Z, O, 90);
    EXPECT_DOUBLE_EQ(Back.Props.Position[0], 1.0);
    Back.ResetMatrix();
    EXPECT_DOUBLE_EQ(Back.Props.Position[0], 0.0);
    EXPECT_DOUBLE_EQ(Back.Props.Position[3], 1.0);
}

TEST(CameraLightRecords, DefaultsAndZeroedPadding)
{
    VrnDspCameraPropsStruct C;
    // The record is viewed as raw bytes: byte 0 holds a flag and the next seven are padding ahead
    // of the following field. They must be zero because camera records are compared with memcmp,
    // where stray padding would make equal records differ.
    const unsigned char *b = reinterpret_cast<const unsigned char *>(&C);
    for (int i = 1; i < 8; i++)
        EXPECT_EQ(b[i], 0);
    EXPECT_EQ(b[0], 1);
    EXPECT_DOUBLE_EQ(C.NearClip, -10.0);
    EXPECT_DOUBLE_EQ(C.LineOfSightDisp, -2.0);
    // Index 1 puts the light at z = -3, while 7 gets +3.
    VrnDspLightPropsStruct L1(1), L0(7);
    EXPECT_DOUBLE_EQ(L1.Position[2], -3.0);
    EXPECT_DOUBLE_EQ(L0.Position[2], 3.0);
    EXPECT_EQ(L0.Ambient.R, 25);
    EXPECT_EQ(L0.Diffuse.Set, 1);
}

TEST(CameraLightRecords, PropsRefreshOnlyALiveUnfrozenWindowOnRequest)
{
    TarvexTestSceneHostClass Host;
    TarvexTestSceneScope Scope(&Host);
    VrnDspDbObjectCameraClass Cam(nullptr, false, true);
    VrnDspDbObjectLightClass Light(nullptr, false, true);
    // The first three rows each fail one condition: no live window, a frozen window, no request. A
    // refresh is expected only when all three are met.
    struct {
        bool Live, Frozen, Request;
        int Expect;
    } Cases[] = {
        {false, false, true, 0},
        {true, true, true, 0},
        {true, false, false, 0},
        {true, false, true, 1},
    };
    for (const auto &c : Cases) {
        Host.Live = c.Live;
        Host.Frozen = c.Frozen;
        Host.Refreshes = 0;
        // The record passed in is the camera's own, so no value changes; the refresh depends on
        // the request and not on a difference.
        Cam.SetProps(Cam.Props, c.Request);
        EXPECT_EQ(Host.Refreshes, c.Expect);
        Light.SetProps(Light.Props, c.Request);
        // The counter is not reset between the two calls, so the light's refresh adds to the
        // camera's.
        EXPECT_EQ(Host.Refreshes, 2 * c.Expect);
    }
}

TEST_F(SelectionTest, SavedInvisibleFlagIsTakenAndSaveWritesTheRecord)
{
    VrnDspDbObjectCameraClass Back(nullptr, false, true);
    // One camera takes both values, so the order matters. After 1 it would be hidden, and an
    // ignored 7 would leave it hidden, against the expected visible state.
    for (int Inv : {7, 1}) { /* Out of range first: ignored. */
        IPObjectStruct *P = IPGenPtObject("cam", 1, 2, 3, nullptr);
        AttrIDSetObjectStrAttrib(P, VRN_DSP_ATTR_CAMERA, "");
        AttrIDSetObjectIntAttrib(P, VRN_DSP_ATTR_INVISIBLE, Inv);
        ASSERT_TRUE(Back.ParseFromObject(P));
        EXPECT_EQ(Back.CurrentProps.Visible.GetValue(), Inv != 1);
        IPFreeObject(P);
    }

    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Back.Save(f, 0, 3);
    EXPECT_EQ(Back.LastSaveMode, 3);
    long Len = std::ftell(f);
    std::rewind(f);
    // ftell returns -1 on failure, so a negative length is taken as 0 instead of becoming a huge
    // size.
    std::string Text(static_cast<std::size_t>(Len > 0 ? Len : 0), '\0');
    EXPECT_EQ(std::fread(Text.data(), 1, Text.size(), f), Text.size());
    std::fclose(f);
    EXPECT_NE(Text.find("[POINT 1 2 3]"), std::string::npos) << Text;
}
