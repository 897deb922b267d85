/* Controller handles choose the transformation; drag totals snap. */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TarvexTestSceneHost.h"
#include "VrnDspTransCtrlr.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// One row of a handle table: the name and modifier flags given to the selector, then the mode and
// axis switches expected in the context. In these tests mode 1 rotates, 2 scales and 3 translates.
// An expected 9 means the selector must leave the mode alone, and the axes of such a row are not
// compared.
struct HandleCase {
    const char *Name;
    int Flags;
    int Mode, x, y, z;
};

// Runs each row on a fresh context, so rows do not affect one another. The selector must return
// true even for a name that changes nothing; false is kept for a null or empty name, which the 3D
// test checks separately.
void CheckHandles(bool TwoD, const std::vector<HandleCase> &Cases)
{
    for (auto &C : Cases) {
        VrnDspTransformContextStruct Ctx;
        Ctx.Mode = 9; /* marks "unchanged" */
        bool Handled = TwoD ? VrnDspDbObjTransCtrlrClass::SelectHandle2D(C.Name, C.Flags, &Ctx)
                            : VrnDspDbObjTransCtrlrClass::SelectHandle3D(C.Name, C.Flags, &Ctx);
        EXPECT_TRUE(Handled) << C.Name;
        EXPECT_EQ(Ctx.Mode, C.Mode) << C.Name << " flags " << C.Flags;
        if (C.Mode != 9) {
            EXPECT_EQ(Ctx.AxisX, C.x) << C.Name;
            EXPECT_EQ(Ctx.AxisY, C.y) << C.Name;
            EXPECT_EQ(Ctx.AxisZ, C.z) << C.Name;
        }
    }
}

VrnDspGridShadowPropsStruct SnapRecord(bool On)
{
    VrnDspGridShadowPropsStruct G;
    // Init comes first because the lines below replace only the snapping switch and the three
    // steps.
    VrnDspGridShadowPropsInit(&G);
    G.SnapToGrid = On;
    G.RotateStep = 15;
    G.TransStep = 0.5;
    G.ScalePerStep = 2.0;
    return G;
}

} // namespace

TEST(TransCtrlrHandles, ThreeDimensionalDispatch)
{
    // Control turns a TransScale handle from translation into scaling on the same axes, and letter
    // case does not matter in 3D. "Rubbish" leaves the mode as it was, whereas "Box" sets it to 0.
    CheckHandles(false, {{"TransScale_XY", 0, 3, 1, 1, 0},
                         {"TransScale_XY", VRN_DSP_MOD_CONTROL, 2, 1, 1, 0},
                         {"TransScale_Z", 0, 3, 0, 0, 1},
                         {"transscale_yz", 0, 3, 0, 1, 1},
                         {"ROT_Y", 0, 1, 0, 1, 0},
                         {"ROT_Y", VRN_DSP_MOD_CONTROL, 9, 0, 0, 0}, /* asks for the origin */
                         {"rot_z", 0, 1, 0, 0, 1},
                         {"Scale_XYZ", 0, 2, 1, 1, 1},
                         {"Scale_Y", 0, 2, 0, 1, 0},
                         {"Rubbish", 0, 9, 0, 0, 0},
                         {"Box", 0, 0, 0, 0, 0}});
    VrnDspTransformContextStruct Ctx;
    EXPECT_FALSE(VrnDspDbObjTransCtrlrClass::SelectHandle3D(nullptr, 0, &Ctx));
    EXPECT_FALSE(VrnDspDbObjTransCtrlrClass::SelectHandle3D("", 0, &Ctx));
}

TEST(TransCtrlrHandles, TwoDimensionalDispatchIsExact)
{
    // Letter case counts here: "rot_z" falls to mode 0 instead of rotating. ROT_X and
    // TransScale_XY, both usable in 3D, leave the mode unchanged.
    CheckHandles(true, {{"ROT_Z", 0, 1, 0, 0, 1},
                        {"rot_z", 0, 0, 0, 0, 0},
                        {"ROT_X", 0, 9, 0, 0, 0},
                        {"Scale_XYZ", 0, 2, 1, 1, 1},
                        {"TransScale_Y", 0, 3, 0, 1, 0},
                        {"TransScale_X", VRN_DSP_MOD_CONTROL, 2, 1, 0, 0},
                        {"TransScale_XY", 0, 9, 0, 0, 0}});
}

TEST(TransCtrlrDrag, RotationSnapsToFifteenDegreeSteps)
{
    VrnDspGridShadowPropsStruct G = SnapRecord(true);
    VrnDspTransformContextStruct Ctx;
    double v[3] = {0, 0, 1}, Angle = 0;
    // Flag 0x1 opens the drag, and the text starts from zero. The later calls pass 0 and add to
    // the totals kept in the context.
    EXPECT_EQ(VrnDspDbObjTransCtrlrClass::FormatStatusText(1, &Ctx, 0x1, 1, v, &Angle, G), "Rotate: 0");
    /* Raw totals 22, 23, 31 and back to -22; each step's applied amount. */
    struct {
        double Step;
        double Shown, Applied;
    } Steps[] = {{22, 15, 15}, {1, 30, 15}, {8, 30, 0}, {-53, 0, -30}};
    // It is the running total that snaps, not the single step. 22 rounds to 15 and applies 15; 1
    // more makes 23, which rounds to 30 and applies another 15; 8 more makes 31, still 30, so
    // nothing is applied.
    for (auto &S : Steps) {
        // The angle is passed without a sign, and the direction of the turn is carried by the sign
        // of the axis vector.
        double w[3] = {0, 0, S.Step >= 0 ? 1.0 : -1.0};
        double a = std::fabs(S.Step);
        // The angle goes in as the raw step and comes back as the amount to apply, so it needs a
        // fresh variable on each pass.
        std::string Text = VrnDspDbObjTransCtrlrClass::FormatStatusText(1, &Ctx, 0, 1, w, &a, G);
        EXPECT_DOUBLE_EQ(Ctx.ShownAngle, S.Shown) << S.Step;
        EXPECT_DOUBLE_EQ(a, S.Applied) << S.Step;
        char Expect[32];
        std::snprintf(Expect, sizeof(Expect), "Rotate: %.4g", S.Shown);
        EXPECT_EQ(Text, Expect);
    }
    /* Without snapping the raw total is shown. */
    VrnDspTransformContextStruct Free;
    VrnDspGridShadowPropsStruct Off = SnapRecord(false);
    double a = 0;
    VrnDspDbObjTransCtrlrClass::FormatStatusText(1, &Free, 0x1, 1, v, &a, Off);
    a = 22;
    VrnDspDbObjTransCtrlrClass::FormatStatusText(1, &Free, 0, 1, v, &a, Off);
    EXPECT_DOUBLE_EQ(Free.ShownAngle, 22);
    EXPECT_DOUBLE_EQ(a, 22);
}

TEST(TransCtrlrDrag, TranslationAndScaleTotalsAndText)
{
    VrnDspGridShadowPropsStruct G = SnapRecord(true);
    VrnDspTransformContextStruct Ctx;
    double v[3] = {0, 0, 0}, a = 0;
    VrnDspDbObjTransCtrlrClass::FormatStatusText(3, &Ctx, 0x4, 2, v, &a, G);
    // In steps of 0.5 these are 0.6 and 1.4, and both round to one step. The array is overwritten
    // with the amounts to apply.
    double d1[3] = {0.3, 0.7, 0};
    std::string T = VrnDspDbObjTransCtrlrClass::FormatStatusText(3, &Ctx, 0, 2, d1, &a, G);
    EXPECT_EQ(T, "Translate: X = 0.5, Y = 0.5, Z = 0");
    EXPECT_DOUBLE_EQ(d1[0], 0.5);
    // The raw x total is 0.4, which still rounds to 0.5, so nothing is applied. Snapped alone,
    // these moves of 0.1 would round to 0 and a slow drag would get nowhere.
    double d2[3] = {0.1, 0.1, 0};
    VrnDspDbObjTransCtrlrClass::FormatStatusText(3, &Ctx, 0, 2, d2, &a, G);
    EXPECT_DOUBLE_EQ(d2[0], 0.0);
    EXPECT_DOUBLE_EQ(d2[1], 0.5); /* raw 0.8 rounds to 1.0 */
    /* A release shows nothing and keeps the totals. */
    EXPECT_EQ(VrnDspDbObjTransCtrlrClass::FormatStatusText(3, &Ctx, 0x2, 2, d2, &a, G), "");
    EXPECT_DOUBLE_EQ(Ctx.ShownAmounts[1], 1.0);

    /* Scale snaps to powers of the step factor; back to the start gives 1. */
    VrnDspTransformContextStruct S;
    double one[3] = {1, 1, 1};
    VrnDspDbObjTransCtrlrClass::FormatStatusText(2, &S, 0x1, 3, one, &a, G);
    // Scale totals multiply, and the exponent is what gets rounded: the base-2 logarithm of 1.5 is
    // about 0.58, which rounds to 1 and gives 2.
    double up[3] = {1.5, 1.5, 1.5};
    VrnDspDbObjTransCtrlrClass::FormatStatusText(2, &S, 0, 3, up, &a, G);
    EXPECT_DOUBLE_EQ(S.ShownAmounts[0], 2.0);
    EXPECT_DOUBLE_EQ(up[0], 2.0);
    // The raw total returns to 1, so the factor to apply is 1 / 2 = 0.5, which undoes the 2
    // already applied.
    double back[3] = {1 / 1.5, 1 / 1.5, 1 / 1.5};
    std::string St = VrnDspDbObjTransCtrlrClass::FormatStatusText(2, &S, 0, 3, back, &a, G);
    EXPECT_NEAR(S.ShownAmounts[2], 1.0, 1e-12);
    EXPECT_NEAR(back[2], 0.5, 1e-12);
    EXPECT_EQ(St, "Scale: X = 1, Y = 1, Z = 1");
}

namespace {

// Makes a parentless node from a two-point polyline running from (x0, 0, 0) to (x1, 2, 0), so its
// box is flat in z. The caller deletes the node.
VrnDspDbObjectClass *BoxNode(const char *Name, double x0, double x1)
{
    IPPolygonStruct *Pl = IPAllocPolygon(0, IPAllocVertex2(IPAllocVertex2(nullptr)), nullptr);
    Pl->PVertex->Coord[0] = x0;
    Pl->PVertex->Pnext->Coord[0] = x1;
    Pl->PVertex->Pnext->Coord[1] = 2;
    IPObjectStruct *O = IPGenPOLYLINEObject(Pl);
    IPSetObjectName(O, Name);
    return new VrnDspDbObjectClass(O, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
}

} // namespace

TEST(TransCtrlrFrame, OneTargetTurnsWithItAndSeveralUseTheWorld)
{
    VrnDspDbObjectClass *A = BoxNode("A", 0, 4), *B = BoxNode("B", 10, 12);
    VrnMatType R;
    MatGenMatRotZ1(M_PI / 2, R);
    A->SetMatrix(R, false);
    A->SelectionState = B->SelectionState = 3;
    {
        VrnDspDbObjTransCtrlrClass One({A});
        /* The box of the untransformed object, the node matrix the object's. */
        EXPECT_DOUBLE_EQ(One.BBox.Min[0], 0);
        EXPECT_DOUBLE_EQ(One.BBox.Max[0], 4);
        EXPECT_DOUBLE_EQ(One.BBox.Max[1], 2);
        EXPECT_NEAR(One.Matrix[0][1], 1, 1e-12);
        /* Margins: a quarter of each extent, at least half the margin setting (0.05). */
        GMBBBoxStruct H = One.HandleBox();
        // The box is 4 by 2 by 0. A quarter of that gives margins of 1 and 0.5, while the flat z
        // extent falls back to the minimum of 0.05.
        EXPECT_DOUBLE_EQ(H.Min[0], -1);
        EXPECT_DOUBLE_EQ(H.Max[1], 2.5);
        EXPECT_DOUBLE_EQ(H.Max[2], 0.05);
        /* The handle geometry names every handle. */
        ASSERT_NE(One.Obj, nullptr);
        for (const char *Name :
             {"TransScale_X", "TransScale_Y", "TransScale_Z", "TransScale_XY", "TransScale_YZ", "TransScale_XZ",
              "Scale_X", "Scale_Y", "Scale_Z", "Scale_XYZ", "ROT_X", "ROT_Y", "ROT_Z"})
            EXPECT_NE(VrnDspFindKernelObjectByName(Name, One.Obj), nullptr) << Name;
        EXPECT_TRUE(One.GetDrwBBSolid());
        EXPECT_FALSE(One.GetDrwBBWrfrm());
    }
    {
        // Two targets share no frame of their own, so the box is taken in world space. The corner
        // (4, 2) of A turns to (-2, 4), which sets the lowest x and the highest y.
        VrnDspDbObjTransCtrlrClass Both({A, B});
        /* A turned by 90 degrees lies in x in [-2, 0]; B in [10, 12]. */
        EXPECT_NEAR(Both.BBox.Min[0], -2, 1e-12);
        EXPECT_NEAR(Both.BBox.Max[0], 12, 1e-12);
        EXPECT_NEAR(Both.BBox.Max[1], 4, 1e-12);
        EXPECT_TRUE(MatIsUnitMatrix(Both.Matrix, 1e-12));
    }
    /* The context's centre follows the targets while the origin follows it. */
    VrnDspTransformContextStruct Ctx;
    // B spans 10 to 12 in x, so the centre is 11, and the origin of a fresh context follows it.
    VrnDspDbObjTransCtrlrClass::SetTargets(&Ctx, {B});
    ASSERT_NE(Ctx.Controller, nullptr);
    EXPECT_DOUBLE_EQ(Ctx.Centre[0], 11);
    EXPECT_DOUBLE_EQ(Ctx.Origin[0], 11);
    EXPECT_EQ(Ctx.OriginSet, 1);
    // SetTargets left a controller in the context. The test deletes it, and does so before the
    // nodes it targets.
    delete Ctx.Controller;
    delete A;
    delete B;
}

TEST(TransCtrlrFrame, ControlAsksForTheOriginAndTheCentreRearmsFollowing)
{
    TarvexTestSceneHostClass Host;
    TarvexTestSceneScope Scope(&Host);
    VrnDspTransformContextStruct Ctx;
    // A plain click on ROT_Y would set mode 1 and the y axis, so starting from mode 3 and x shows
    // that Control changes neither.
    Ctx.Mode = 3;
    Ctx.AxisX = 1;
    Ctx.Centre[0] = 5;
    Host.PointAnswer = {1, 0, 0};
    EXPECT_TRUE(VrnDspDbObjTransCtrlrClass::SelectHandle3D("ROT_Y", VRN_DSP_MOD_CONTROL, &Ctx));
    ASSERT_EQ(Host.PointsAsked.size(), 1u);
    EXPECT_EQ(Host.PointsAsked[0].Title, "Set the transformation's origin");
    EXPECT_EQ(Host.PointsAsked[0].Label, "Transformation control center:");
    EXPECT_EQ(Ctx.Mode, 3) << "the mode stays";
    EXPECT_EQ(Ctx.AxisX, 1);
    EXPECT_DOUBLE_EQ(Ctx.Origin[0], 1);
    // The answer at x = 1 lies well away from the centre at 5, so the origin stops following the
    // centre.
    EXPECT_EQ(Ctx.OriginFollowsCentre, 0);
    // Close enough to the centre to count as the centre, so following resumes; the origin still
    // takes the answered value and not exactly 5.
    Host.PointAnswer = {5.000001, 0, 0};
    VrnDspDbObjTransCtrlrClass::AskOrigin(&Ctx);
    EXPECT_EQ(Ctx.OriginFollowsCentre, 1);
    Host.PointAnswer.reset();
    VrnDspDbObjTransCtrlrClass::AskOrigin(&Ctx);
    EXPECT_DOUBLE_EQ(Ctx.Origin[0], 5.000001) << "a cancelled dialog changes nothing";
}

TEST(TransCtrlrFrame, DragAmountsFollowTheMouse)
{
    VrnMatType View;
    MatGenUnitMat(View);
    VrnDspTransformContextStruct Ctx;
    int NumAxes;
    double Angle, v[3];
    /* Translation along x with a unit view: u / ((J k)^2 c) with J = 1, k = 1. */
    Ctx.Mode = 3;
    Ctx.AxisX = 1;
    // The horizontal motion of 10 gives 10 * 0.5 / 100 = 0.05. The vertical motion of 4 adds
    // nothing to a move along x in this view.
    ASSERT_TRUE(VrnDspDbObjTransCtrlrClass::ComputeDrag(View, &NumAxes, &Angle, 10, 4, 100, 0.5, 1, v, &Ctx));
    EXPECT_EQ(NumAxes, 1);
    EXPECT_NEAR(v[0], 10 * 0.5 / 100, 1e-6);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(Angle, 0);
    /* Scaling on all three axes gives one factor for all. */
    Ctx.Mode = 2;
    // AxisX is still 1 from the translation above, so setting the other two makes three axes. A
    // motion of 20 over 100 gives the factor 1 + 0.2.
    Ctx.AxisY = Ctx.AxisZ = 1;
    ASSERT_TRUE(VrnDspDbObjTransCtrlrClass::ComputeDrag(View, &NumAxes, &Angle, 20, 20, 100, 1, 1, v, &Ctx));
    EXPECT_EQ(NumAxes, 3);
    EXPECT_NEAR(v[0], 1.2, 1e-6);
    EXPECT_DOUBLE_EQ(v[0], v[1]);
    EXPECT_DOUBLE_EQ(v[1], v[2]);
    /* Rotation about z: the angle is the larger half motion. */
    Ctx.Mode = 1;
    // AxisZ stays at 1 from the scaling case, which leaves z as the axis to turn about. The halves
    // of 6 and -10 are 3 and 5 in size, so the angle is 5.
    Ctx.AxisX = Ctx.AxisY = 0;
    ASSERT_TRUE(VrnDspDbObjTransCtrlrClass::ComputeDrag(View, &NumAxes, &Angle, 6, -10, 100, 1, 1, v, &Ctx));
    EXPECT_DOUBLE_EQ(Angle, 5);
    // Mode 0 means that no transformation is chosen, so the same motion yields no drag.
    Ctx.Mode = 0;
    EXPECT_FALSE(VrnDspDbObjTransCtrlrClass::ComputeDrag(View, &NumAxes, &Angle, 6, -10, 100, 1, 1, v, &Ctx));
}
