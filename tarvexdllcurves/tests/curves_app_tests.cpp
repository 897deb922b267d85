/* The shipped curves plug-in in the program under the test X server: its
 * group in the shipped configuration, the messages of bad input, and the
 * curves its constructors commit, driven by the testing procedure and saved
 * by the testing plug-in, checked against the mathematics of each curve. */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AppEditorView.h"
#include "AppPluginSteps.h"
#include "AppSavedCurves.h"

using namespace tarvex_app;

namespace {

/* The derivative of a polynomial B-spline: order one less, the inner   */
/* knots, the points (k - 1) (P(i+1) - P(i)) / (t(i+k) - t(i+1)).          */
SavedCrv Derived(const SavedCrv &C)
{
    SavedCrv D;
    D.Dim = C.Dim;
    D.Len = C.Len - 1;
    D.Order = C.Order - 1;
    D.KV.assign(C.KV.begin() + 1, C.KV.end() - 1);
    for (int i = 0; i < D.Len; i++) {
        std::vector<double> Q(C.Dim);
        const double h = C.KV[i + C.Order] - C.KV[i + 1];
        for (int c = 0; c < C.Dim; c++)
            Q[c] = h > 0 ? (C.Order - 1) * (C.Pts[i + 1][c] - C.Pts[i][c]) / h : 0.0;
        D.Pts.push_back(Q);
    }
    return D;
}

/* The largest turn of the chords on both sides of each inner knot. */
double WorstKink(const SavedCrv &C)
{
    double Worst = 0;
    for (int i = C.Order; i < C.Len; i++) {
        const double t = C.KV[i], e = 1e-6 * (C.Max() - C.Min());
        const std::vector<double> A = C.At(t - e), B = C.At(t), D = C.At(t + e);
        const double u[2] = {B[0] - A[0], B[1] - A[1]}, v[2] = {D[0] - B[0], D[1] - B[1]};
        Worst = std::max(Worst, std::fabs(std::atan2(u[0] * v[1] - u[1] * v[0], u[0] * v[0] + u[1] * v[1])));
    }
    return Worst;
}

class AppCurvesTest : public AppPluginStepsFixture {
protected:
    void SetUp() override
    {
        AppPluginStepsFixture::SetUp();
        /* A cubic of a non-uniform knot vector and a rational quadratic. */
        std::ofstream(Testing + "/Data/Cub.vtd")
            << "[OBJECT Cub\n    [CURVE BSPLINE E3 [DIR 5 4 [KV 0 0 0 0 0.4 1 1 1 1]] [0 0 0] [1 2 0] [2 -1 1] "
               "[3 2 0] [4 0 1]]\n]\n";
        std::ofstream(Testing + "/Data/Rat.vtd")
            << "[OBJECT Rat\n    [CURVE BSPLINE P3 [DIR 4 3 [KV 0 0 0 0.5 1 1 1]] [1 1 0 0] [0.5 0.5 0.5 0.2] "
               "[2 0 4 0] [1 -1 1 1]]\n]\n";
        /* A right angle, its two legs, and the unit circle (counter-       */
        /* clockwise, rational quadratic).                                   */
        std::ofstream(Testing + "/Data/Cnr.vtd")
            << "[OBJECT Cnr\n    [CURVE BSPLINE E2 [DIR 3 2 [KV 0 0 1 2 2]] [0 1] [0 0] [1 0]]\n]\n";
        std::ofstream(Testing + "/Data/Leg1.vtd")
            << "[OBJECT Leg1\n    [CURVE BSPLINE E2 [DIR 2 2 [KV 0 0 1 1]] [0 1] [0 0]]\n]\n";
        std::ofstream(Testing + "/Data/Leg2.vtd")
            << "[OBJECT Leg2\n    [CURVE BSPLINE E2 [DIR 2 2 [KV 0 0 1 1]] [0 0] [1 0]]\n]\n";
        const double w = std::sqrt(0.5);
        std::ofstream Cir(Testing + "/Data/Cir.vtd");
        Cir.precision(17);
        Cir << "[OBJECT Cir\n    [CURVE BSPLINE P2 [DIR 9 3 [KV 0 0 0 1 1 2 2 3 3 4 4 4]]";
        const int Ring[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
        for (int i = 0; i < 9; i++) {
            const double Wi = i % 2 ? w : 1.0;
            Cir << " [" << Wi << " " << Wi * Ring[i][0] << " " << Wi * Ring[i][1] << "]";
        }
        Cir << "]\n]\n";
        Cir.close();
        /* A second cubic of other knots; a parameter curve inside [0, 1];  */
        /* (u, v) curves of which the second leaves the unit square; the    */
        /* bilinear patch (u, v, u v) and a rational one.                   */
        std::ofstream(Testing + "/Data/Per.vtd")
            << "[OBJECT Per\n    [CURVE BSPLINE E3 [DIR 6 4 PERIODIC [KV 0 1 2 3 4 5 6 7 8 9 10 11 12]] [1 0 0] "
               "[0.5 0.9 0] [-0.5 0.9 0.5] [-1 0 0] [-0.5 -0.9 1] [0.5 -0.9 0]]\n]\n";
        std::ofstream(Testing + "/Data/Bz5.vtd")
            << "[OBJECT Bz5\n    [CURVE BEZIER E3 [DIR 5 5] [0 0 0] [1 1 0] [2 0 1] [3 1 0] [4 0 0]]\n]\n";
        std::ofstream(Testing + "/Data/Qud.vtd")
            << "[OBJECT Qud\n    [CURVE BSPLINE E3 [DIR 4 3 [KV 0 0 0 0.6 1 1 1]] [1 0 2] [0 1 1] [2 2 0] "
               "[-1 0 1]]\n]\n";
        std::ofstream(Testing + "/Data/Par.vtd")
            << "[OBJECT Par\n    [CURVE BEZIER E1 [DIR 3 3] [0.05] [1.3] [0.9]]\n]\n";
        std::ofstream(Testing + "/Data/Uvs.vtd")
            << "[OBJECT Uvs\n    [CURVE BEZIER E2 [DIR 3 3] [0.1 0.1] [0.9 0.2] [0.5 0.9]]\n"
               "    [CURVE BEZIER E2 [DIR 2 2] [0.5 0.5] [1.5 0.5]]\n"
               "    [CURVE BSPLINE P2 [DIR 3 3 [KV 0 0 0 1 1 1]] [1 0.2 0.8] [0.5 0.4 0.1] [1 0.9 0.6]]\n]\n";
        std::ofstream(Testing + "/Data/Bil.vtd")
            << "[OBJECT Bil\n    [SURFACE BEZIER E3 [DIR 2 2] [DIR 2 2] [0 0 0] [1 0 0] [0 1 0] [1 1 1]]\n]\n";
        std::ofstream(Testing + "/Data/RBil.vtd")
            << "[OBJECT RBil\n    [SURFACE BEZIER P3 [DIR 2 2] [DIR 2 2] [1 0 0 0] [2 2 0 0] [1 0 1 0] "
               "[1 1 1 1]]\n]\n";
    }
};

TEST_F(AppCurvesTest, AFreshTreeRegistersTheGroupsBuiltInMenuOrder)
{
    std::string Log = RunSteps({});
    size_t Last = 0;
    for (const char *Group : {"Curve Constructors", "Edit Curves' Operations", "Curve Evaluation Operations",
                              "Symbolic Curves' Operations"}) {
        const size_t At = Log.find("\tRegistered \"" + std::string(Group) + "\".\n");
        ASSERT_NE(At, std::string::npos) << Group << "\n" << Log;
        EXPECT_GT(At, Last) << Group;
        Last = At;
    }
    EXPECT_FALSE(Has(Log, "Older Tarvex Dll extension")) << Log;
}

/* Bad input of the constructors: each function's message and no curve;  */
/* the sampling that is exactly twice the control points passes.          */
TEST_F(AppCurvesTest, BadInputGivesTheConstructorsMessagesAndNoCurve)
{
    std::string Log = RunSteps({
        "FVRN_MDLR_CRV_BEZIER;G'Bz1';LP1,E3 0 0 0;",
        "FVRN_MDLR_CRV_BSPLINE;G'Bs3';LP3,E3 0 0 0,E3 1 0 0,E3 2 1 0;I4;E1;",
        "FVRN_MDLR_CRV_BSPLINE;G'Bs0';LP0;I0;E1;",
        "FVRN_MDLR_CRV_INTERPOL;G'It2';I3;I100;B0;P1501;LP2,E3 0 0 0,E3 1 0 0;B0;",
        "FVRN_MDLR_CRV_SPIRAL;G'Sp59';R3;R0.5;I59;I10;",
        "FVRN_MDLR_CRV_SPIRAL;G'Sp60';R3;R0.5;I60;I10;",
        "FVRN_MDLR_CRV_BSPLINE;G'Cnc';LP3,E3 0 0 0,E3 1 0 0,E3 2 1 0;I3;E1;C_S8;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    ExpectBadInputCases(
        Log,
        {
            {"[Bezier]: Insufficient number of control points (1), expects at least 2.", "BZ1", false},
            {"[B-spline]: Insufficient number of control points (3), expects at least 4.", "BS3", false},
            {"[B-spline]: Order (0) must be at least 2.", "BS0", false},
            {"[Crv Interp.]: Insufficient number of control points (2), expects at least 3.", "IT2", false},
            {"[Crv SPiral]: Sampling should be twice (or more) as large compared to the # of ctl pts.", "SP59", false},
        },
        [&](const char *r) { return SavedCurve(Scene, r).Len > 0; });
    EXPECT_GT(SavedCurve(Scene, "SP60").Len, 0) << Log;
    /* Cancel commits nothing. */
    EXPECT_EQ(SavedCurve(Scene, "CNC").Len, 0) << Log;
}

/* The Hermite segment against the Hermite basis; the rational quadratic  */
/* Bezier arc on the unit circle; the quadratic B-spline of an open       */
/* uniform knot vector from its first to its last point.                  */
TEST_F(AppCurvesTest, TheControlPointCurvesAreTheirDefinitions)
{
    const double w = std::sqrt(0.5);
    char Arc[160];
    std::snprintf(Arc, sizeof Arc, "LP3,P3 1 1 0 0,P3 %.17g %.17g %.17g 0,P3 1 0 1 0;", w, w, w);
    std::string Log =
        RunSteps({"FVRN_MDLR_CRV_HERMITE;G'Her';V0 0 0;V2 1 0;V1 1 0;V1 -2 3;",
                  std::string("FVRN_MDLR_CRV_BEZIER;G'Arc';") + Arc,
                  "FVRN_MDLR_CRV_BSPLINE;G'Quad';LP5,E3 0 0 0,E3 1 2 0,E3 2 -1 0,E3 3 2 1,E3 4 0 0;I3;E1;",
                  "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCrv Her = SavedCurve(Scene, "HER"), Cir = SavedCurve(Scene, "ARC"), Quad = SavedCurve(Scene, "QUAD");
    ASSERT_GT(Her.Len, 0) << Log;
    ASSERT_GT(Cir.Len, 0) << Log;
    ASSERT_GT(Quad.Len, 0) << Log;
    const double P0[3] = {0, 0, 0}, P1[3] = {2, 1, 0}, T0[3] = {1, 1, 0}, T1[3] = {1, -2, 3};
    for (int k = 0; k <= 100; k++) {
        const double t = k / 100.0, t2 = t * t, t3 = t2 * t;
        const double h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
        const std::vector<double> P = Her.AtShare(t);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(P[c], h00 * P0[c] + h10 * T0[c] + h01 * P1[c] + h11 * T1[c], 1e-12) << t << " " << c;
    }
    EXPECT_TRUE(Cir.Rational);
    for (int k = 0; k <= 1000; k++) {
        const std::vector<double> P = Cir.AtShare(k / 1000.0);
        EXPECT_NEAR(std::hypot(P[0], P[1]), 1.0, 1e-12) << k;
        EXPECT_NEAR(P[2], 0.0, 1e-15) << k;
    }
    EXPECT_NEAR(Cir.AtShare(0.5)[0], w, 1e-12);
    /* Order 3: the ends of the knot vector of multiplicity 3, the inner   */
    /* knots evenly spaced.                                                 */
    EXPECT_EQ(Quad.Order, 3);
    ASSERT_EQ(Quad.KV.size(), 8u);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(Quad.KV[i], Quad.KV[2]);
        EXPECT_EQ(Quad.KV[7 - i], Quad.KV[5]);
    }
    for (int i = 3; i <= 5; i++)
        EXPECT_NEAR(Quad.KV[i] - Quad.KV[i - 1], (Quad.KV[5] - Quad.KV[2]) / 3, 1e-15);
    const std::vector<double> S = Quad.AtShare(0.0), E = Quad.AtShare(1.0);
    EXPECT_NEAR(S[0], 0.0, 1e-12);
    EXPECT_NEAR(E[0], 4.0, 1e-12);
    EXPECT_NEAR(E[1], 0.0, 1e-12);
}

/* Ten points of y = sin(x): interpolated at 100 percent through every    */
/* point; fitted by 5 control points at 50 percent and by the order's 3   */
/* at 20 percent.                                                           */
TEST_F(AppCurvesTest, InterpolationPercentSetsTheControlPoints)
{
    std::string Pts = "LP10";
    for (int i = 0; i < 10; i++) {
        char Buf[80];
        std::snprintf(Buf, sizeof Buf, ",E3 %.17g %.17g 0", i / 3.0, std::sin(i / 3.0));
        Pts += Buf;
    }
    Pts += ";";
    auto Step = [&](const char *Name, int Percent) {
        return std::string("FVRN_MDLR_CRV_INTERPOL;G'") + Name + "';I3;I" + std::to_string(Percent) + ";B0;P1501;" +
               Pts + "B0;";
    };
    std::string Log =
        RunSteps({Step("I100", 100), Step("I50", 50), Step("I20", 20), "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCrv Full = SavedCurve(Scene, "I100"), Half = SavedCurve(Scene, "I50"), Few = SavedCurve(Scene, "I20");
    EXPECT_EQ(Full.Len, 10) << Log;
    EXPECT_EQ(Half.Len, 5) << Log;
    EXPECT_EQ(Few.Len, 3) << Log;
    ASSERT_EQ(Full.Len, 10);
    /* Uniform parameters: point i at the share i / 9 of the domain.       */
    for (int i = 0; i < 10; i++) {
        const std::vector<double> P = Full.AtShare(i / 9.0);
        EXPECT_NEAR(P[0], i / 3.0, 1e-9) << i;
        EXPECT_NEAR(P[1], std::sin(i / 3.0), 1e-9) << i;
    }
}

/* The fitted curves follow their exact shapes: the spiral of radius     */
/* pitch times turns ends on the X axis, the sine wave y = sin(x) and the */
/* helix on its cylinder.                                                   */
TEST_F(AppCurvesTest, TheFittedCurvesFollowTheirShapes)
{
    std::string Log =
        RunSteps({"FVRN_MDLR_CRV_SPIRAL;G'Spi';R3;R0.5;I60;I10;", "FVRN_MDLR_CRV_SINE;G'Sin';R2;I200;I12;",
                  "FVRN_MDLR_CRV_HELIX;G'Hel';R3;R0.5;R0.05;I100;I10;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCrv Spi = SavedCurve(Scene, "SPI"), Sin = SavedCurve(Scene, "SIN"), Hel = SavedCurve(Scene, "HEL");
    ASSERT_GT(Spi.Len, 0) << Log;
    ASSERT_GT(Sin.Len, 0) << Log;
    ASSERT_GT(Hel.Len, 0) << Log;
    const std::vector<double> End = Spi.AtShare(1.0);
    EXPECT_NEAR(End[0], 1.5, 1e-12);
    EXPECT_NEAR(End[1], 0.0, 1e-12);
    double SinErr = 0, HelErr = 0;
    for (int k = 0; k <= 500; k++) {
        const std::vector<double> P = Sin.AtShare(k / 500.0), H = Hel.AtShare(k / 500.0);
        SinErr = std::max(SinErr, std::fabs(P[1] - std::sin(P[0])));
        HelErr = std::max(HelErr, std::fabs(std::hypot(H[0], H[1]) - 0.5));
    }
    EXPECT_LT(SinErr, 1e-3);
    EXPECT_LT(HelErr, 5e-3);
    EXPECT_NEAR(Sin.AtShare(1.0)[0], 4 * M_PI, 1e-12);
}

/* A user's path: the Curves tab of the shipped configuration, right of   */
/* the Surfaces tab, shows the plug-in's own icons (thin curves: far less */
/* of the blue than the surfaces' wire frames); its first icon opens the  */
/* Hermite panel with the curve's preview in the view.                     */
TEST_F(AppCurvesTest, TheCurvesTabBesideTheSurfacesTabOpensTheHermitePreview)
{
    std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup 1\n";
    Ender End{Start({ShippedConfig(), "-m"})};
    const Box View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    auto IconBlue = [&] { return CountColour(Shot, 50, 100, 200, 0, 0, Shot.Width - 1, View.Top - 1); };
    int SurfacesX = -1, CurvesX = -1;
    for (int x = 90; x < 480 && CurvesX < 0; x += 12) {
        Shell("xdotool mousemove " + std::to_string(x) + " 15 click 1");
        if (SurfacesX < 0 && WaitForScreen([&] { return IconBlue() > 1000; }, 10))
            SurfacesX = x;
        else if (SurfacesX >= 0 && WaitForScreen([&] { return IconBlue() > 100 && IconBlue() < 1000; }, 10))
            CurvesX = x;
    }
    ASSERT_GT(SurfacesX, 0) << ReadFile(Dir + "/stderr.txt");
    ASSERT_GT(CurvesX, SurfacesX) << ReadFile(Dir + "/stderr.txt");
    /* No function falls back to the default icon (its blue diamond).     */
    EXPECT_EQ(CountColour(Shot, 40, 90, 200, 0, 0, Shot.Width - 1, View.Top - 1), 0);
    /* The first icon of the first grid's top row is the Hermite curve's. */
    int Top = View.Top;
    for (int y = 0; y < View.Top && Top == View.Top; y++)
        for (int x = 0; x < Shot.Width && Top == View.Top; x++)
            if (Shot.Is(x, y, 50, 100, 200))
                Top = y;
    int IconX = Shot.Width, IconY = 0;
    for (int y = Top; y < std::min(Top + 28, View.Top); y++)
        for (int x = 0; x < Shot.Width; x++)
            if (Shot.Is(x, y, 50, 100, 200) && x < IconX)
                IconX = x, IconY = y;
    /* The preview's control polygon, in the control-mesh colour.          */
    auto Polygon = [&] {
        return CountPixels(Shot, View.Left, View.Top, View.Right, View.Bottom, [](const unsigned char *p) {
            return std::abs(p[0] - 225) <= 2 && p[1] >= 253 && std::abs(p[2] - 180) <= 2;
        });
    };
    EXPECT_EQ(Polygon(), 0);
    Shell("xdotool mousemove " + std::to_string(IconX + 4) + " " + std::to_string(IconY) + " click 1");
    EXPECT_TRUE(WaitForScreen([&] { return Polygon() > 100; })) << ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(WaitForLog("Cubic Hermite curve")) << ReadFile(Dir + "/stderr.txt");
}

/* The two pieces of a curve divided at 0.3 (a list object), each over a */
/* domain of its own, are the curve over [0, 0.3] and [0.3, 1] at 1,000   */
/* samples.                                                                */
TEST_F(AppCurvesTest, TheDividedPiecesAreTheCurveOnEachSide)
{
    std::string Log = RunSteps({Load("Cub.vtd", "Cub_000001"), "FVRN_MDLR_CRV_DIVIDE;G'Div';O'Cub_000001';R0.3;",
                                "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCrv C = SavedCurve(Scene, "Cub_000001");
    const size_t At = Scene.rfind("] DIV_#");
    ASSERT_NE(At, std::string::npos) << Log;
    const size_t First = Scene.find("[CURVE", At), Second = Scene.find("[CURVE", First + 1);
    ASSERT_NE(Second, std::string::npos) << Log;
    const SavedCrv Piece[2] = {CurveAt(Scene, First), CurveAt(Scene, Second)};
    ASSERT_GT(C.Len, 0) << Log;
    const double From[2] = {0.0, 0.3}, To[2] = {0.3, 1.0};
    for (int h = 0; h < 2; h++) {
        ASSERT_GT(Piece[h].Len, 0) << Log;
        double Worst = 0;
        for (int k = 0; k <= 1000; k++) {
            const double s = k / 1000.0;
            const std::vector<double> Got = Piece[h].AtShare(s), Want = C.At(From[h] + s * (To[h] - From[h]));
            for (int c = 0; c < 3; c++)
                Worst = std::max(Worst, std::fabs(Got[c] - Want[c]));
        }
        EXPECT_LT(Worst, 1e-12) << h;
    }
}

/* The edit operations keep every point of the curve, against the input */
/* at 1,000 samples: raised (an order not above the curve's corrected),  */
/* reparametrised onto [2, 5], a region, a knot inserted and the knots    */
/* doubled twice, of a polynomial and a rational curve; empty domains     */
/* refused.                                                                */
TEST_F(AppCurvesTest, EditOperationsKeepEveryPointOfTheCurve)
{
    std::vector<std::string> Steps = {Load("Cub.vtd", "Cub_000001"), Load("Rat.vtd", "Rat_000001")};
    for (const char *In : {"Cub", "Rat"}) {
        const std::string O = std::string("O'") + In + "_000001';", N = In;
        Steps.push_back("FVRN_MDLR_CRV_RAISE;G'" + N + "Rsd';" + O + "I3;");
        Steps.push_back("FVRN_MDLR_CRV_REPARAM;G'" + N + "Rep';" + O + "R5;R2;");
        Steps.push_back("FVRN_MDLR_CRV_REGION;G'" + N + "Reg';" + O + "R0.2;R0.7;");
        Steps.push_back("FVRN_MDLR_CRV_REFINE;G'" + N + "Ref';" + O + "R0.7;B0;I1;");
        Steps.push_back("FVRN_MDLR_CRV_REFINE;G'" + N + "All';" + O + "R0;B1;I2;");
    }
    Steps.push_back("FVRN_MDLR_CRV_REPARAM;G'Rep0';O'Cub_000001';R0.5;R0.5;");
    Steps.push_back("FVRN_MDLR_CRV_REGION;G'Reg0';O'Cub_000001';R0.3;R0.3;");
    Steps.push_back("FVRN_MDLR_TESTING_SAVE;G'All';B1;");
    std::string Log = RunSteps(Steps);
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    EXPECT_TRUE(Has(Log, "[Crv O Raise]: Requested order is lower/equal to curve's order.\n")) << Log;
    EXPECT_TRUE(Has(Scene, "FVRN_MDLR_CRV_RAISE;G\\\"CubRsd\\\";O\\\"Cub_000001\\\";I5;")) << Scene;
    EXPECT_TRUE(Has(Log, "[Curve Reparam.]: Zero size domain selected.\n")) << Log;
    EXPECT_TRUE(Has(Log, "[Curve Region]: Zero size region selected.\n")) << Log;
    EXPECT_EQ(SavedCurve(Scene, "REP0").Len, 0);
    EXPECT_EQ(SavedCurve(Scene, "REG0").Len, 0);
    for (const char *In : {"CUB", "RAT"}) {
        const SavedCrv C = SavedCurve(Scene, std::string(In) == "CUB" ? "Cub_000001" : "Rat_000001");
        ASSERT_GT(C.Len, 0) << In << "\n" << Log;
        auto Out = [&](const char *Op) {
            SavedCrv R = SavedCurve(Scene, std::string(In) + Op);
            EXPECT_GT(R.Len, 0) << In << Op << "\n" << Log;
            return R;
        };
        const SavedCrv Rsd = Out("RSD"), Rep = Out("REP"), Reg = Out("REG"), Ref = Out("REF"), All = Out("ALL");
        if (Rsd.Len == 0 || Rep.Len == 0 || Reg.Len == 0 || Ref.Len == 0 || All.Len == 0)
            continue;
        EXPECT_EQ(Rsd.Order, C.Order + 1) << In;
        EXPECT_EQ(Ref.Len, C.Len + 1) << In;
        EXPECT_GT(All.Len, Ref.Len) << In;
        EXPECT_DOUBLE_EQ(Rep.Min(), 2.0);
        EXPECT_DOUBLE_EQ(Rep.Max(), 5.0);
        /* Each result's worst distance from the input over 1,000 samples. */
        double Worst[5] = {0, 0, 0, 0, 0};
        for (int k = 0; k <= 1000; k++) {
            const double t = k / 1000.0;
            const std::vector<double> P = C.At(t), Sub = C.At(0.2 + 0.5 * t);
            const std::vector<double> Got[5] = {Rsd.At(t), Rep.At(2 + 3 * t), Ref.At(t), All.At(t), Reg.AtShare(t)};
            for (int r = 0; r < 5; r++)
                for (int c = 0; c < 3; c++)
                    Worst[r] = std::max(Worst[r], std::fabs(Got[r][c] - (r == 4 ? Sub : P)[c]));
        }
        const char *Labels[5] = {"raised", "reparametrised", "refined", "doubled", "region"};
        for (int r = 0; r < 5; r++)
            EXPECT_LT(Worst[r], 1e-12) << In << " " << Labels[r];
    }
}

/* The edit operations on corners, offsets, meshes and points: a right  */
/* angle rounded with radius 0.2 passes 0.2 (sqrt 2 - 1) from the corner  */
/* and is tangent-continuous, chamfered 0.2 / sqrt 2; its two legs merged */
/* and rounded give the same; the unit circle offset by 0.25 has radius   */
/* 1.25 (a counter-clockwise curve grows to its right); each refusal gives */
/* its message and no curve.                                               */
TEST_F(AppCurvesTest, EditOperationsRoundOffsetMergeAndRefuse)
{
    std::string Log = RunSteps({
        Load("Cnr.vtd", "Cnr_000001"),
        Load("Leg1.vtd", "Leg1_000001"),
        Load("Leg2.vtd", "Leg2_000001"),
        Load("Cir.vtd", "Cir_000001"),
        Load("Bil.vtd", "Bil_000001"),
        "FVRN_MDLR_CRV_ROUND_CHAMFER;G'Rnd';O'Cnr_000001';s0;R0.2;",
        "FVRN_MDLR_CRV_ROUND_CHAMFER;G'Chm';O'Cnr_000001';s1;R0.2;",
        "FVRN_MDLR_CRV_MERGE;G'Mrg';s1;O'Leg1_000001';B0;V1 0 0;s1;O'Leg2_000001';B0;V0 1 0;s1;R0.2;",
        "FVRN_MDLR_CRV_MERGE;G'Pts';s0;O'NONE';B0;V1 2 3;s0;O'NONE';B0;V1 2 3;s0;R0.1;",
        "FVRN_MDLR_CRV_MERGE;G'Seg';s0;O'NONE';B0;V1 2 3;s0;O'NONE';B0;V2 2 3;s0;R0.1;",
        "FVRN_MDLR_CRV_OFFSET;G'Off';O'Cir_000001';R0.25;R1e-4;B1;B0;",
        "FVRN_MDLR_CRV_OFFSET;G'Off0';O'Cir_000001';R0.25;R0;B1;B0;",
        "FVRN_MDLR_CRV_FROM_MESH;G'Msh';O'Bil_000001';I2;S1301;",
        "FVRN_MDLR_CRV_FROM_MESH;G'Msh1';O'Bil_000001';I1;S1302;",
        "FVRN_MDLR_CRV_FROM_SRF;G'Iso';O'Bil_000001';R0.3;S1302;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    struct Case {
        const char *Message, *Result;
    } Refused[] = {
        {"[Crv Merge]: Failed to compute merged curve.", "PTS"},
        {"[Crv Offset]: Non-positive tolerance ignored.", "OFF0"},
        {"[Crv From Mesh]: Index (2) outside mesh size [0, 2].", "MSH"},
    };
    for (const Case &c : Refused) {
        EXPECT_TRUE(Has(Log, std::string(c.Message) + "\n")) << c.Message << "\n" << Log;
        EXPECT_EQ(SavedCurve(Scene, c.Result).Len, 0) << c.Result;
    }
    struct Corner {
        const char *Result;
        double Dist;
        bool Smooth;
    } Corners[] = {{"RND", 0.2 * (std::sqrt(2.0) - 1.0), true},
                   {"CHM", 0.2 / std::sqrt(2.0), false},
                   {"MRG", 0.2 * (std::sqrt(2.0) - 1.0), true}};
    for (const Corner &c : Corners) {
        const SavedCrv C = SavedCurve(Scene, c.Result);
        ASSERT_GT(C.Len, 0) << c.Result << "\n" << Log;
        EXPECT_NEAR(DistTo(C, 0, 0), c.Dist, 1e-6) << c.Result;
        if (c.Smooth) {
            EXPECT_LT(WorstKink(C), 1e-5) << c.Result;
            EXPECT_NEAR(DistTo(C, 0.2, 0.2), 0.2, 1e-6) << c.Result;
        }
        const std::vector<double> S = C.AtShare(0), E = C.AtShare(1);
        EXPECT_NEAR(std::hypot(S[0], S[1] - 1), 0, 1e-12) << c.Result;
        EXPECT_NEAR(std::hypot(E[0] - 1, E[1]), 0, 1e-12) << c.Result;
    }
    const SavedCrv Seg = SavedCurve(Scene, "SEG"), Off = SavedCurve(Scene, "OFF");
    ASSERT_EQ(Seg.Len, 2) << Log;
    EXPECT_NEAR(Seg.AtShare(0.5)[0], 1.5, 1e-12);
    ASSERT_GT(Off.Len, 0) << Log;
    double Worst = 0;
    for (int k = 0; k <= 4000; k++) {
        const std::vector<double> P = Off.AtShare(k / 4000.0);
        Worst = std::max(Worst, std::fabs(std::hypot(P[0], P[1]) - 1.25));
    }
    EXPECT_LT(Worst, 1e-4);
    /* Mesh row 1 along V (v = 1 of the patch (u, v, u v)) and the iso-curve */
    /* v = 0.3: (u, 0.3, 0.3 u).                                              */
    const SavedCrv Row = SavedCurve(Scene, "MSH1"), Iso = SavedCurve(Scene, "ISO");
    ASSERT_GT(Row.Len, 0) << Log;
    ASSERT_GT(Iso.Len, 0) << Log;
    for (int k = 0; k <= 100; k++) {
        const double s = k / 100.0;
        const std::vector<double> R = Row.AtShare(s), I = Iso.AtShare(s);
        EXPECT_NEAR(R[1], 1.0, 1e-12);
        EXPECT_NEAR(R[2], R[0], 1e-12);
        EXPECT_NEAR(I[0], s, 1e-12);
        EXPECT_NEAR(I[1], 0.3, 1e-12);
        EXPECT_NEAR(I[2], 0.3 * s, 1e-12);
    }
}

/* The single-point editor: an index past the last point is refused; a   */
/* point of x alone is one of the curve's type at (x, 0, 0), the others  */
/* kept.                                                                    */
TEST_F(AppCurvesTest, TheControlPointEditorMovesOnePoint)
{
    std::string Log =
        RunSteps({Load("Cub.vtd", "Cub_000001"), "FVRN_MDLR_CRV_EDIT_PT;G'Ep5';O'Cub_000001';I5;V1 1 1;",
                  "FVRN_MDLR_CRV_EDIT_PT;G'Ep2';O'Cub_000001';I2;V2 0 0;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    EXPECT_TRUE(Has(Log, "[Edit Ctl Pt]: Index of control point out of range.\n")) << Log;
    EXPECT_EQ(SavedCurve(Scene, "EP5").Len, 0);
    const SavedCrv In = SavedCurve(Scene, "Cub_000001"), Out = SavedCurve(Scene, "EP2");
    ASSERT_EQ(Out.Len, 5) << Log;
    ASSERT_EQ(In.Len, 5) << Log;
    EXPECT_EQ(Out.KV, In.KV);
    for (int i = 0; i < 5; i++)
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(Out.Pts[i][c], i == 2 ? (c == 0 ? 2.0 : 0.0) : In.Pts[i][c]) << i << " " << c;
}

/* The symbolic operations against point-wise evaluation of their inputs */
/* at 100 samples: sums, differences, products, dot and cross products of */
/* a polynomial and a rational pair, the derivative, the integral, the   */
/* curvature normal ((C' x C'') x C') / |C'|^4, C1(C2(t)); a chain over   */
/* the patch (u, v, u v) keeps the curves that compose; two rational     */
/* inputs are refused.                                                      */
TEST_F(AppCurvesTest, SymbolicResultsAreTheirPointwiseDefinitions)
{
    std::vector<std::string> Steps = {Load("Cub.vtd", "Cub_000001"),  Load("Rat.vtd", "Rat_000001"),
                                      Load("Qud.vtd", "Qud_000001"),  Load("Par.vtd", "Par_000001"),
                                      Load("Uvs.vtd", "Uvs_000001"),  Load("Bil.vtd", "Bil_000001"),
                                      Load("RBil.vtd", "RBil_000001")};
    const char *Binary[] = {"ADD", "SUB", "MULT", "DOT_PROD", "CROSS_PROD"};
    for (const char *Second : {"Qud", "Rat"})
        for (const char *Op : Binary)
            Steps.push_back(std::string("FVRN_MDLR_CRV_") + Op + ";G'" + Op + Second + "';O'Cub_000001';O'" + Second +
                            "_000001';");
    Steps.insert(Steps.end(),
                 {"FVRN_MDLR_CRV_DERIVE;G'Der';O'Cub_000001';", "FVRN_MDLR_CRV_INTEGRATE;G'Int';O'Cub_000001';",
                  "FVRN_MDLR_CRV_INTEGRATE;G'IntR';O'Rat_000001';", "FVRN_MDLR_CRV_CURVATURE;G'Kn';O'Cub_000001';",
                  "FVRN_MDLR_CRV_CRV_COMPOSE;G'Cc';O'Cub_000001';O'Par_000001';",
                  "FVRN_MDLR_CRV_SRF_COMPOSE;G'Sc';O'Uvs_000001';O'Bil_000001';B0;",
                  "FVRN_MDLR_CRV_SRF_COMPOSE;G'Sr';O'Rat_000001';O'RBil_000001';B0;",
                  "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    std::string Log = RunSteps(Steps);
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCrv Cub = SavedCurve(Scene, "Cub_000001");
    ASSERT_GT(Cub.Len, 0) << Log;
    auto Dot = [](const std::vector<double> &a, const std::vector<double> &b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    auto Cross = [](const std::vector<double> &a, const std::vector<double> &b) {
        return std::vector<double>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    for (const char *Second : {"Qud", "Rat"}) {
        const SavedCrv B = SavedCurve(Scene, std::string(Second) + "_000001");
        ASSERT_GT(B.Len, 0) << Log;
        for (const char *Op : Binary) {
            std::string Name = std::string(Op) + Second;
            std::transform(Name.begin(), Name.end(), Name.begin(), ::toupper);
            const SavedCrv R = SavedCurve(Scene, Name);
            ASSERT_GT(R.Len, 0) << Name << "\n" << Log;
            double Worst = 0;
            for (int k = 0; k <= 100; k++) {
                const double t = k / 100.0;
                const std::vector<double> p = Cub.At(t), q = B.At(t), Got = R.At(t);
                std::vector<double> Want(3);
                for (int c = 0; c < 3; c++)
                    Want[c] = std::string(Op) == "ADD"    ? p[c] + q[c]
                              : std::string(Op) == "SUB"  ? p[c] - q[c]
                              : std::string(Op) == "MULT" ? p[c] * q[c]
                                                          : Cross(p, q)[c];
                if (std::string(Op) == "DOT_PROD")
                    Want = {Dot(p, q)};
                ASSERT_EQ(Got.size(), Want.size()) << Name;
                for (size_t c = 0; c < Want.size(); c++)
                    Worst = std::max(Worst, std::fabs(Got[c] - Want[c]));
            }
            EXPECT_LT(Worst, 1e-12) << Name;
        }
    }
    const SavedCrv D1 = Derived(Cub), D2 = Derived(D1), Der = SavedCurve(Scene, "DER"), Int = SavedCurve(Scene, "INT"),
                   Kn = SavedCurve(Scene, "KN"), Cc = SavedCurve(Scene, "CC"), Par = SavedCurve(Scene, "Par_000001");
    ASSERT_GT(Der.Len, 0) << Log;
    ASSERT_GT(Int.Len, 0) << Log;
    ASSERT_GT(Kn.Len, 0) << Log;
    ASSERT_GT(Cc.Len, 0) << Log;
    ASSERT_GT(Par.Len, 0) << Log;
    EXPECT_TRUE(Has(Log, "[Crv Integ.]: Failed to evaluate curve integral field.\n")) << Log;
    EXPECT_EQ(SavedCurve(Scene, "INTR").Len, 0);
    const SavedCrv IntD = Derived(Int);
    for (int k = 0; k <= 100; k++) {
        const double t = k / 100.0;
        const std::vector<double> d = D1.At(t), dd = D2.At(t), g = Der.At(t), i = IntD.At(t), kn = Kn.At(t),
                                  cc = Cc.At(t), p = Cub.At(Par.At(t)[0]);
        const double L2 = Dot(d, d);
        const std::vector<double> K = Cross(Cross(d, dd), d);
        for (int c = 0; c < 3; c++) {
            EXPECT_NEAR(g[c], d[c], 1e-12) << t;
            EXPECT_NEAR(i[c], Cub.At(t)[c], 1e-12) << t;
            EXPECT_NEAR(kn[c], K[c] / (L2 * L2), 1e-12 * (1 + std::fabs(K[c] / (L2 * L2)))) << t;
            EXPECT_NEAR(cc[c], p[c], 1e-12) << t;
        }
    }
    EXPECT_NEAR(Int.AtShare(0)[0], 0.0, 1e-15);
    /* The chain: its first and third curves composed with (u, v, u v). */
    const std::vector<SavedCrv> Sc = SavedChain(Scene, "SC"), Uvs = SavedChain(Scene, "Uvs_000001");
    ASSERT_EQ(Uvs.size(), 3u) << Scene;
    ASSERT_EQ(Sc.size(), 2u) << Log;
    for (int j = 0; j < 2; j++)
        for (int k = 0; k <= 100; k++) {
            const std::vector<double> uv = Uvs[2 * j].AtShare(k / 100.0), P = Sc[j].AtShare(k / 100.0);
            EXPECT_NEAR(P[0], uv[0], 1e-12) << j;
            EXPECT_NEAR(P[1], uv[1], 1e-12) << j;
            EXPECT_NEAR(P[2], uv[0] * uv[1], 1e-12) << j;
        }
    EXPECT_TRUE(Has(Log, "[Crv Compose]: Both curve and surface cannot be rational. Aborted.\n")) << Log;
    EXPECT_EQ(SavedCurve(Scene, "SR").Len, 0);
}

/* The whole-curve editor: a periodic cubic of 6 points loads as end     */
/* conditions 3 with 13 knots and rebuilds the same curve; a Bezier curve */
/* of 5 points less one becomes order 4; a knot list one short and 1,001  */
/* points are refused with their messages.                                 */
TEST_F(AppCurvesTest, TheCurveEditorLoadsRebuildsAndRefuses)
{
    std::string Big = "LP1001";
    for (int i = 0; i < 1001; i++)
        Big += ",E3 " + std::to_string(i) + " 0 0";
    std::string Log = RunSteps({
        Load("Per.vtd", "Per_000001"),
        Load("Bz5.vtd", "Bz5_000001"),
        Load("Cub.vtd", "Cub_000001"),
        "FVRN_MDLR_CRV_EDIT_CRV;G'Ed';O'Per_000001';I4;E0;B0;LN0;LP0;IW1;C_S6;",
        "FVRN_MDLR_CRV_EDIT_CRV;G'Bd';O'Bz5_000001';I5;E1;B0;LN0;LP0;IW1;",
        "FVRN_MDLR_CRV_EDIT_CRV;G'Bd';O'Bz5_000001';I5;E1;B0;LN0;LP4,E3 0 0 0,E3 1 1 0,E3 3 1 0,E3 4 0 0;C_S6;",
        "FVRN_MDLR_CRV_EDIT_CRV;G'Kn';O'Cub_000001';I4;E0;B0;LN8,0,0,0,0,0.4,1,1,1;LP5,E3 0 0 0,E3 1 2 0,"
        "E3 2 -1 1,E3 3 2 0,E3 4 0 1;",
        "FVRN_MDLR_CRV_EDIT_CRV;G'Big';O'NONE';I4;E0;B0;LN0;" + Big + ";",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCrv Per = SavedCurve(Scene, "Per_000001"), Ed = SavedCurve(Scene, "ED"), Bd = SavedCurve(Scene, "BD");
    ASSERT_EQ(Per.Len, 6) << Log;
    ASSERT_EQ(Ed.Len, 6) << Log;
    EXPECT_EQ(Ed.Order, 4);
    EXPECT_EQ(Ed.KV.size(), 13u);
    EXPECT_EQ(Ed.KV, Per.KV);
    EXPECT_EQ(Ed.Pts, Per.Pts);
    EXPECT_NE(Scene.find("PERIODIC", CurveObjectAt(Scene, "ED")), std::string::npos);
    EXPECT_TRUE(Has(Scene, "FVRN_MDLR_CRV_EDIT_CRV;G\\\"Ed\\\";O\\\"Per_000001\\\";I4;E3;B0;LN13,")) << Scene;
    ASSERT_EQ(Bd.Len, 4) << Log;
    EXPECT_TRUE(Bd.Bezier);
    EXPECT_EQ(Bd.Order, 4);
    EXPECT_EQ(Bd.Pts[2], (std::vector<double>{3, 1, 0}));
    EXPECT_TRUE(Has(Scene, "FVRN_MDLR_CRV_EDIT_CRV;G\\\"Bd\\\";O\\\"Bz5_000001\\\";I4;")) << Scene;
    EXPECT_TRUE(
        Has(Log, "[Edit Curve]: Knot sequence length (8) differs from Control polygon Length (5) + Order (4).\n"))
        << Log;
    EXPECT_TRUE(Has(Log, "[Edit Curve]: Incorrect number of control points (1001).\n")) << Log;
    EXPECT_EQ(SavedCurve(Scene, "KN").Len, 0);
    EXPECT_EQ(SavedCurve(Scene, "BIG").Len, 0);
}

/* The rounded right angle written as IGES by the program and read by Open */
/* CASCADE's DRAW: its length is the two legs less the radius each plus a */
/* quarter circle, and it passes 0.2 (sqrt 2 - 1) from the corner.        */
TEST_F(AppCurvesTest, ARoundedCurveSavedAsIgesIsReadByAnotherCadKernel)
{
    if (system("command -v occt-draw > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "occt-draw (an IGES reader) is not installed";
    std::string Log =
        RunSteps({Load("Cnr.vtd", "Cnr_000001"), "FVRN_MDLR_CRV_ROUND_CHAMFER;G'Rnd';O'Cnr_000001';s0;R0.2;",
                  "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const size_t At = Scene.find("[CURVE", CurveObjectAt(Scene, "RND"));
    ASSERT_NE(At, std::string::npos) << Log;
    /* The saved curve record alone, loaded and saved again as IGES.       */
    int Depth = 0;
    size_t End = At;
    for (; End < Scene.size(); End++)
        if ((Depth += Scene[End] == '[' ? 1 : Scene[End] == ']' ? -1 : 0) == 0)
            break;
    std::ofstream(Dir + "/rnd.vtd") << "[OBJECT RND\n" << Scene.substr(At, End + 1 - At) << "\n]\n";
    const std::string Igs = Dir + "/rnd.igs";
    RunScript(WriteConfig(""), "c = load(\"" + Dir + "/rnd.vtd\");\nsave(\"" + Igs + "\", c);\n");
    ASSERT_FALSE(ReadFile(Igs).empty());
    std::ofstream(Dir + "/read.tcl") << "pload MODELING DATAEXCHANGE\nigesread " << Igs
                                     << " c *\nvertex v 0 0 0\ndistmini d c v\nputs \"DIST [dval d_val]\"\n"
                                        "regexp {Mass +: +(\\S+)} [lprops c] all len\nputs \"LEN $len\"\nexit\n";
    FILE *In = popen(("cd '" + Dir + "' && occt-draw -b -f read.tcl < /dev/null 2>&1").c_str(), "r");
    std::string Out;
    char Line[512];
    while (In != nullptr && fgets(Line, sizeof Line, In) != nullptr)
        Out += Line;
    if (In != nullptr)
        pclose(In);
    double Dist = -1, Len = -1;
    const size_t D = Out.find("DIST "), L = Out.find("LEN ");
    ASSERT_NE(D, std::string::npos) << Out;
    ASSERT_NE(L, std::string::npos) << Out;
    std::sscanf(Out.c_str() + D, "DIST %lf", &Dist);
    std::sscanf(Out.c_str() + L, "LEN %lf", &Len);
    EXPECT_NEAR(Dist, 0.2 * (std::sqrt(2.0) - 1.0), 1e-6) << Out;
    /* DRAW prints the length to six digits. */
    EXPECT_NEAR(Len, 2 * 0.8 + M_PI * 0.2 / 2, 1e-5) << Out;
}

/* The numbers of each record of Kind ("NUMBER", "POINT", "VECTOR",     */
/* "CTLPT" after its point type) in the saved object named Name (its id   */
/* aside), in order; none when there is no such object.                    */
std::vector<std::vector<double>> SavedRecords(const std::string &Scene, const std::string &Name,
                                              const std::string &Kind)
{
    std::vector<std::vector<double>> Out;
    size_t At = std::min(Scene.find("] " + Name + "_#"), Scene.find("] " + Name + "\n"));
    if (At == std::string::npos)
        return Out;
    const size_t End = Scene.find("\n    [OBJECT", At);
    const std::string Head = "[" + Kind + " ";
    for (At = Scene.find(Head, At); At < End; At = Scene.find(Head, At + 1)) {
        std::istringstream In(Scene.substr(At + Head.size(), Scene.find(']', At) - At - Head.size()));
        if (Kind == "CTLPT")
            In.ignore(3);
        std::vector<double> V;
        for (double x; In >> x;)
            V.push_back(x);
        Out.push_back(V);
    }
    return Out;
}

/* The evaluations against the mathematics of their curves: the domain of */
/* a segment, the two crossings of unit circles about (0, 0) and (1, 0)  */
/* (in space and as parameters on each circle), none of circles apart,    */
/* the curvature 1/2 of a circle of radius 2 and 0 of a line, the unit    */
/* normal and binormal of that circle (a segment has no binormal), the    */
/* tangent of a cubic B-spline as its derivative, a rational curve's      */
/* point in homogeneous coordinates, the blend of two segments; a          */
/* parameter outside the domain is refused.                                 */
TEST_F(AppCurvesTest, EvaluationsAreTheMathematicsOfTheirCurves)
{
    /* Circles of radius R about (Cx, 0): the rational quadratic of nine   */
    /* points, counter-clockwise from (Cx + R, 0).                          */
    auto Circle = [&](const char *Name, double Cx, double R) {
        std::ofstream Out(Testing + "/Data/" + Name + ".vtd");
        Out.precision(17);
        Out << "[OBJECT " << Name << "\n    [CURVE BSPLINE P2 [DIR 9 3 [KV 0 0 0 1 1 2 2 3 3 4 4 4]]";
        const int Ring[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
        for (int i = 0; i < 9; i++) {
            const double W = i % 2 ? std::sqrt(0.5) : 1.0;
            Out << " [" << W << " " << W * (Cx + R * Ring[i][0]) << " " << W * R * Ring[i][1] << "]";
        }
        Out << "]\n]\n";
    };
    Circle("Ci0", 0, 1);
    Circle("Ci1", 1, 1);
    Circle("Ci5", 5, 1);
    Circle("Big", 0, 2);
    std::string Log = RunSteps({
        Load("Leg1.vtd", "Leg1_000001"),
        Load("Leg2.vtd", "Leg2_000001"),
        Load("Ci0.vtd", "Ci0_000001"),
        Load("Ci1.vtd", "Ci1_000001"),
        Load("Ci5.vtd", "Ci5_000001"),
        Load("Big.vtd", "Big_000001"),
        Load("Cub.vtd", "Cub_000001"),
        Load("Rat.vtd", "Rat_000001"),
        "FVRN_MDLR_CRV_DOMAIN;G'Dom';O'Leg1_000001';",
        "FVRN_MDLR_CRV_EVAL_INTER;G'Int';O'Ci0_000001';O'Ci1_000001';R1e-10;B1;",
        "FVRN_MDLR_CRV_EVAL_INTER;G'Prm';O'Ci0_000001';O'Ci1_000001';R1e-10;B0;",
        "FVRN_MDLR_CRV_EVAL_INTER;G'Apart';O'Ci0_000001';O'Ci5_000001';R1e-10;B1;",
        "FVRN_MDLR_CRV_EVAL_CRVTR;G'K2';O'Big_000001';R1.3;",
        "FVRN_MDLR_CRV_EVAL_CRVTR;G'K0';O'Leg1_000001';R0.3;",
        "FVRN_MDLR_CRV_EVAL_NRML;G'Nrm';O'Big_000001';R1.3;B1;",
        "FVRN_MDLR_CRV_EVAL_BINRML;G'Bin';O'Big_000001';R1.3;B1;",
        "FVRN_MDLR_CRV_EVAL_BINRML;G'Bin0';O'Leg1_000001';R0.3;B1;",
        "FVRN_MDLR_CRV_EVAL_TAN;G'Tan';O'Cub_000001';R0.3;B0;",
        "FVRN_MDLR_CRV_EVAL;G'Pos';O'Rat_000001';R0.7;",
        "FVRN_MDLR_CRV_EVAL;G'Out';O'Leg1_000001';R1.5;",
        "FVRN_MDLR_CRV_EVAL_BLEND;G'Bl';O'Leg1_000001';O'Leg2_000001';R0.25;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    EXPECT_TRUE(Has(Log, "Evaluated domain [0.000000  1.000000]")) << Log;
    EXPECT_EQ(SavedRecords(Scene, "DOM", "NUMBER"), (std::vector<std::vector<double>>{{0}, {1}})) << Scene;
    /* x = 1/2, y = +-sqrt(3)/2 where x^2 + y^2 = (x - 1)^2 + y^2 = 1.      */
    const auto Int = SavedRecords(Scene, "INT", "POINT");
    ASSERT_EQ(Int.size(), 2u) << Scene;
    for (const auto &P : Int) {
        ASSERT_EQ(P.size(), 3u);
        EXPECT_NEAR(P[0], 0.5, 1e-9);
        EXPECT_NEAR(std::fabs(P[1]), std::sqrt(3.0) / 2, 1e-9);
        EXPECT_NEAR(P[2], 0.0, 1e-12);
    }
    EXPECT_LT(Int[0][1] * Int[1][1], 0.0) << "one crossing above, one below";
    const SavedCrv Ci0 = SavedCurve(Scene, "Ci0_000001"), Ci1 = SavedCurve(Scene, "Ci1_000001");
    ASSERT_GT(Ci0.Len, 0) << Scene;
    ASSERT_GT(Ci1.Len, 0) << Scene;
    const auto Prm = SavedRecords(Scene, "PRM", "POINT");
    ASSERT_EQ(Prm.size(), 2u) << Scene;
    for (const auto &T : Prm) {
        const std::vector<double> A = Ci0.At(T[0]), B = Ci1.At(T[1]);
        EXPECT_NEAR(A[0], 0.5, 1e-9) << T[0];
        EXPECT_NEAR(B[0], 0.5, 1e-9) << T[1];
        EXPECT_NEAR(A[1], B[1], 1e-9);
    }
    EXPECT_TRUE(Has(Log, "Curves do not intersect.")) << Log;
    EXPECT_TRUE(SavedRecords(Scene, "APART", "POINT").empty()) << Scene;
    EXPECT_TRUE(Has(Log, "Evaluated curvature: 0.500000.")) << Log;
    const auto K2 = SavedRecords(Scene, "K2", "NUMBER"), K0 = SavedRecords(Scene, "K0", "NUMBER");
    ASSERT_EQ(K2.size(), 1u) << Scene;
    ASSERT_EQ(K0.size(), 1u) << Scene;
    EXPECT_NEAR(K2[0][0], 0.5, 1e-9);
    EXPECT_NEAR(K0[0][0], 0.0, 1e-12);
    /* The circle of radius 2 at 1.3: its unit normal points to the centre, */
    /* its binormal is +z (counter-clockwise).                              */
    const SavedCrv Big = SavedCurve(Scene, "Big_000001");
    ASSERT_GT(Big.Len, 0) << Scene;
    const std::vector<double> At = Big.At(1.3);
    const auto Nrm = SavedRecords(Scene, "NRM", "VECTOR"), Bin = SavedRecords(Scene, "BIN", "VECTOR");
    ASSERT_EQ(Nrm.size(), 1u) << Scene;
    ASSERT_EQ(Bin.size(), 1u) << Scene;
    for (int c = 0; c < 2; c++)
        EXPECT_NEAR(Nrm[0][c], -At[c] / 2, 1e-9) << c;
    EXPECT_NEAR(Nrm[0][2], 0.0, 1e-12);
    EXPECT_NEAR(Bin[0][0], 0.0, 1e-12);
    EXPECT_NEAR(Bin[0][1], 0.0, 1e-12);
    EXPECT_NEAR(Bin[0][2], 1.0, 1e-12);
    /* A straight segment has no binormal. */
    EXPECT_TRUE(Has(Log, "[Crv BiNrml Eval]: Failed to evaluate curve.")) << Log;
    EXPECT_TRUE(SavedRecords(Scene, "BIN0", "VECTOR").empty()) << Scene;
    /* Unnormalised: the derivative, by the derivative's own B-spline.   */
    const SavedCrv Cub = SavedCurve(Scene, "Cub_000001");
    ASSERT_GT(Cub.Len, 0) << Scene;
    const auto Tan = SavedRecords(Scene, "TAN", "VECTOR");
    ASSERT_EQ(Tan.size(), 1u) << Scene;
    const std::vector<double> D = Derived(Cub).At(0.3);
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(Tan[0][c], D[c], 1e-12) << c;
    /* The rational curve's point: the weight, then the weighted          */
    /* coordinates, whose ratio is the Euclidean point.                    */
    const SavedCrv Rat = SavedCurve(Scene, "Rat_000001");
    ASSERT_GT(Rat.Len, 0) << Scene;
    const auto Pos = SavedRecords(Scene, "POS", "CTLPT");
    ASSERT_EQ(Pos.size(), 1u) << Scene;
    ASSERT_EQ(Pos[0].size(), 4u) << Scene;
    const std::vector<double> E = Rat.At(0.7);
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(Pos[0][c + 1] / Pos[0][0], E[c], 1e-12) << c;
    EXPECT_TRUE(Has(Log, "CEval: parameter (1.500000) is not inside curve's domain")) << Log;
    EXPECT_TRUE(SavedRecords(Scene, "OUT", "CTLPT").empty()) << Scene;
    /* A quarter of the way from the first segment to the second.        */
    const SavedCrv Bl = SavedCurve(Scene, "BL");
    ASSERT_GT(Bl.Len, 0) << Scene;
    for (int k = 0; k <= 100; k++) {
        const double t = k / 100.0;
        const std::vector<double> P = Bl.AtShare(t);
        EXPECT_NEAR(P[0], 0.25 * t, 1e-12) << t;
        EXPECT_NEAR(P[1], 0.75 * (1 - t), 1e-12) << t;
    }
}

/* Hands place the control points of the B-spline and interpolation     */
/* constructors: each held hand adds a point (the B-spline's in front,    */
/* at order 2; the interpolation's at the end, its order the count up to */
/* 4), at the hand, at its second position (mode byte 1, here the hand   */
/* rounded) or on the object it points at (mode byte 2); mode byte 0     */
/* makes the curve periodic. OK commits the curve of those points.        */
TEST_F(AppCurvesTest, HandsPlaceTheControlPointsOfTheConstructors)
{
    std::ofstream(Dir + "/Seg.vtd")
        << "[OBJECT Seg\n    [CURVE BSPLINE E3 [DIR 2 2 [KV 0 0 1 1]] [0 0 0] [1 0 2]]\n]\n";
    typedef std::vector<std::vector<double>> Points;
    const struct {
        const char *Func, *At, *Modes, *PointsAt;
        int Order;
        bool Periodic;
        Points Want; /* The curve's control points (B-spline) or the points it passes (interpolation). */
    } Cases[] = {
        {"VRN_MDLR_CRV_BSPLINE",
         "0 0 0;1 1 0;2 0 0;3 1 0.4",
         "",
         "",
         2,
         false,
         {{3, 1, 0.4}, {2, 0, 0}, {1, 1, 0}, {0, 0, 0}}},
        {"VRN_MDLR_CRV_BSPLINE",
         "0.2 0.1 0;1.4 2.2 0;2.9 -0.2 0.4",
         "110",
         "",
         2,
         true,
         {{3, 0, 0}, {1, 2, 0}, {0, 0, 0}}},
        {"VRN_MDLR_CRV_BSPLINE", "0 0 0;1 1 0", "001", "Seg 0.5 0 1", 2, false, {{0.5, 0, 1}, {0.5, 0, 1}}},
        {"VRN_MDLR_CRV_INTERPOL",
         "0 0 0;1 1 0;2 0 0;3 1 0;4 0 1",
         "",
         "",
         4,
         false,
         {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 1}}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(std::string(C.Func) + " " + C.At + " " + C.Modes);
        const std::string Log =
            RunHands(TARVEX_APP_HANDS_EXT, "TarvexDllCurves.so", Dir + "/Seg.vtd",
                     {{"FUNC", C.Func}, {"AT", C.At}, {"MODES", C.Modes}, {"POINTS_AT", C.PointsAt}});
        ASSERT_TRUE(Has(Log, "\ncommitted an object\n")) << Log;
        const std::string Text = ReadFile(HandsOut());
        const size_t At = Text.find("[CURVE");
        ASSERT_NE(At, std::string::npos) << Text;
        const SavedCrv Made = CurveAt(Text, At);
        EXPECT_EQ(Made.Order, C.Order) << Text;
        EXPECT_EQ(Has(Text, "PERIODIC"), C.Periodic) << Text;
        if (std::string(C.Func) == "VRN_MDLR_CRV_BSPLINE") {
            EXPECT_EQ(Made.Pts, C.Want) << Text;
            continue;
        }
        /* Interpolated: through every point, the ends exactly. */
        ASSERT_EQ(Made.Len, static_cast<int>(C.Want.size())) << Text;
        for (size_t i = 0; i < C.Want.size(); i++) {
            double Best = 1e300;
            for (int k = 0; k <= 100000; k++) {
                const std::vector<double> P = Made.AtShare(k / 100000.0);
                Best = std::min(Best, std::hypot(P[0] - C.Want[i][0], P[1] - C.Want[i][1], P[2] - C.Want[i][2]));
            }
            EXPECT_LT(Best, 1e-4) << i;
        }
        for (int End : {0, 1})
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(Made.AtShare(End)[c], C.Want[End ? C.Want.size() - 1 : 0][c], 1e-12) << End;
    }
}

/* The curve editor in the view. A curve that the editor made (its "Show */
/* Basis" box checked) is saved with its parameters; the program starts  */
/* on that scene and the editor opens on the curve from the scene tree.   */
class AppCurveEditorViewTest : public AppEditorView<AppCurvesTest> {
protected:
    /* The scene the steps save; the program started on it, the editor    */
    /* opened on its curve in the tree row after the Plain rows, once the  */
    /* basis functions show; with Without, the saved object of that name   */
    /* is taken out of the scene first and the basis functions are not     */
    /* waited for. The program's id.                                        */
    pid_t OpenEditor(const std::vector<std::string> &Steps, size_t Plain, const char *Without = nullptr)
    {
        std::vector<std::string> All = Steps;
        All.push_back("FVRN_MDLR_TESTING_SAVE;G'Crv';B1;");
        RunSteps(All);
        const std::string Path = Testing + "/Tests/Crv.vtd";
        if (Without != nullptr) {
            std::string Scene = ReadFile(Path);
            const size_t Name = Scene.find(std::string("] ") + Without + "\n");
            const size_t From = Name == std::string::npos ? Name : Scene.rfind("\n    [OBJECT", Name);
            const size_t To = Name == std::string::npos ? Name : Scene.find("\n    [OBJECT", Name);
            EXPECT_TRUE(From != std::string::npos && To != std::string::npos) << Scene;
            if (From != std::string::npos && To != std::string::npos)
                std::ofstream(Path) << Scene.erase(From, To - From);
        }
        return StartEditor(Path, Plain, "Edit all curve's parameters", Without == nullptr);
    }

    /* A click at the pixel XY ("x y") selecting the object there for Key. */
    /* A motion with Shift alone first gives the pick its masks back:     */
    /* while a panel that drags is open its control polygon is pickable.   */
    static std::string PickInput(const std::string &XY, const std::string &Key)
    {
        return "xdotool mousemove " + XY + " sleep 0.3 keydown shift sleep 0.3 mousemove_relative 1 0 sleep 0.3 " +
               "mousemove " + XY + " sleep 0.3 keyup shift sleep 0.3 click 1 sleep 0.5 key " + Key;
    }
    /* The parameters of function Func (after its name, to the line's end) */
    /* that the program prints once the object at the pixel XY is picked   */
    /* and "p" pressed. Under load a click may land before the pick has    */
    /* its masks back and select another object (a light): the pick is    */
    /* sent again until the parameters are printed.                        */
    std::string PrintedParams(const std::string &Func, const std::string &XY)
    {
        const size_t From = WholeLines().size();
        const std::string Head = "Parameters: \"F" + Func + ";";
        std::string Got;
        EXPECT_TRUE(SendUntil(PickInput(XY, "p"),
                              [&](const std::string &L) {
                                  const size_t At = L.find(Head, From);
                                  if (At == std::string::npos)
                                      return false;
                                  Got = L.substr(At + Head.size(), L.find('\n', At) - At - Head.size());
                                  return true;
                              }))
            << Func << "\n"
            << Log();
        return Got;
    }
    /* The entries of the list parameter that starts with Head ("LP4,": */
    /* points of a type and three numbers, "LN9,": numbers) in Params.   */
    static std::vector<std::vector<double>> ListOf(const std::string &Params, const std::string &Head)
    {
        std::vector<std::vector<double>> Got;
        const size_t List = Params.find(";" + Head);
        if (List == std::string::npos)
            return Got;
        const size_t From = List + 1 + Head.size();
        std::istringstream In(Params.substr(From, Params.find(';', From) - From));
        for (std::string Entry; std::getline(In, Entry, ',');) {
            std::istringstream E(Head[1] == 'P' ? Entry.substr(3) : Entry);
            std::vector<double> V;
            for (double x; E >> x;)
                V.push_back(x);
            Got.push_back(V);
        }
        return Got;
    }
};

/* The four cubic Bernstein polynomials drawn above the Bezier cubic      */
/* (0, 0), (1, 1), (2, 1), (3, 0), across its box: B1 and B2 peak at a    */
/* third and two thirds of the way at 4/9 of the height where B0 and B3   */
/* start and end; the knot marks of 0 and 1 (each four times) stand at    */
/* the ends of the knot line, as high, none between.                       */
TEST_F(AppCurveEditorViewTest, TheBasisViewDrawsTheBasisFunctionsAndKnotsWhereTheyLie)
{
    StopAtEnd Guard{this, OpenEditor({"FVRN_MDLR_CRV_EDIT_CRV;G'Bz';O'NONE';I4;E1;B1;LN0;LP4,E3 0 0 0,E3 1 1 0,"
                                      "E3 2 1 0,E3 3 0 0;"},
                                     6)};
    ASSERT_FALSE(View.Empty());
    /* Each function's pixels: the middle of its highest row, its      */
    /* lowest row and its columns (lines three pixels wide).           */
    struct Drawn {
        double PeakX = 0;
        int Top = 1 << 30, Bottom = -1, Left = 1 << 30, Right = -1;
    } F[4];
    for (int i = 0; i < 4; i++) {
        const auto Px = Pixels([i](const unsigned char *p) { return IsBasis(p, i); });
        ASSERT_GT(Px.size(), 40u) << i << "\n" << Log();
        for (auto [x, y] : Px) {
            F[i].Top = std::min(F[i].Top, y), F[i].Bottom = std::max(F[i].Bottom, y);
            F[i].Left = std::min(F[i].Left, x), F[i].Right = std::max(F[i].Right, x);
        }
        int n = 0;
        for (auto [x, y] : Px)
            if (y == F[i].Top)
                F[i].PeakX += x, n++;
        F[i].PeakX /= n;
    }
    const double Left = F[0].Left + 1, Right = F[3].Right - 1, Base = std::max(F[0].Bottom, F[3].Bottom) - 1;
    const double Full = Base - (F[0].Top + 1);
    ASSERT_GT(Right - Left, 100) << Log();
    ASSERT_GT(Full, 20) << Log();
    EXPECT_NEAR((F[0].PeakX - Left) / (Right - Left), 0.0, 0.02);
    EXPECT_NEAR((F[3].PeakX - Left) / (Right - Left), 1.0, 0.02);
    EXPECT_NEAR((F[1].PeakX - Left) / (Right - Left), 1.0 / 3, 0.02);
    EXPECT_NEAR((F[2].PeakX - Left) / (Right - Left), 2.0 / 3, 0.02);
    EXPECT_NEAR((Base - (F[3].Top + 1)) / Full, 1.0, 0.04);
    for (int i : {1, 2})
        EXPECT_NEAR((Base - (F[i].Top + 1)) / Full, 4.0 / 9, 0.04) << i;
    /* Beside the curve's box: over the same columns as the preview,  */
    /* above it.                                                        */
    const auto Curve = Pixels([](const unsigned char *p) { return p[0] == 255 && p[1] == 255 && p[2] < 100; });
    ASSERT_FALSE(Curve.empty());
    int CLeft = 1 << 30, CRight = -1, CTop = 1 << 30;
    for (auto [x, y] : Curve)
        CLeft = std::min(CLeft, x), CRight = std::max(CRight, x), CTop = std::min(CTop, y);
    EXPECT_NEAR(CLeft, Left, 8);
    EXPECT_NEAR(CRight, Right, 8);
    EXPECT_LT(Base, CTop);
    /* The knots 0 and 1, four times each: a mark as high at either   */
    /* end of the knot line and none between.                          */
    const auto Marks = Pixels([](const unsigned char *p) { return IsNear(p, 151, 240, 255); });
    std::map<int, int> Columns;
    for (auto [x, y] : Marks)
        if (y < Base - 2)
            Columns[x]++;
    ASSERT_EQ(Columns.size(), 2u) << Marks.size();
    EXPECT_NEAR(Columns.begin()->first, Left, 3);
    EXPECT_NEAR(Columns.rbegin()->first, Right, 3);
    EXPECT_EQ(Columns.begin()->second, Columns.rbegin()->second);
    EXPECT_GT(Columns.begin()->second, 5);
}

/* Ctrl+Shift drags of a second control point from where (1, 1) shows  */
/* to where another point shows, in the curve editor's Bezier cubic and  */
/* then in the B-spline constructor's quadratic of the same points, opened */
/* on its curve picked in the view: the point moves there in the edited    */
/* curve, which the program prints, at its own depth z = 0.5 (the cursor   */
/* passes over nothing, which the view picks in the plane z = 0); the     */
/* other points stay. The view maps x by the basis view's span (x 0 to 3) */
/* and y by the control polygon's edge from (1, 1) to (2, 1).             */
TEST_F(AppCurveEditorViewTest, CtrlShiftDragsMoveTheControlPointUnderTheMouse)
{
    const std::string Pts = "LP4,E3 0 0 0,E3 1 1 0.5,E3 2 1 0,E3 3 0 0;";
    StopAtEnd Guard{this, OpenEditor({"FVRN_MDLR_CRV_EDIT_CRV;G'Bz';O'NONE';I4;E1;B1;LN0;" + Pts,
                                      "FVRN_MDLR_CRV_BSPLINE;G'Bs';" + Pts + "I3;E1;"},
                                     6)};
    ASSERT_FALSE(View.Empty());
    int Left = 1 << 30, Right = -1, Base = -1;
    for (auto [x, y] : Pixels([](const unsigned char *p) { return IsBasis(p, 0) || IsBasis(p, 3); }))
        Left = std::min(Left, x + 1), Right = std::max(Right, x - 1), Base = std::max(Base, y);
    ASSERT_GT(Right - Left, 100) << Log();
    const double Unit = (Right - Left) / 3.0;
    double Edge = 0;
    int n = 0;
    for (auto [x, y] : Pixels([](const unsigned char *p) { return IsNear(p, 151, 240, 255); }))
        if (y > Base && x > Left + 1.2 * Unit && x < Left + 1.8 * Unit)
            Edge += y, n++;
    ASSERT_GT(n, 10) << Log();
    const double Bottom = Edge / n + Unit;
    auto At = [&](double x, double y) {
        return std::to_string(static_cast<int>(std::lround(Left + x * Unit))) + " " +
               std::to_string(static_cast<int>(std::lround(Bottom - y * Unit)));
    };
    auto Drag = [&](double x, double y) {
        std::vector<std::string> Points{At(1, 1)};
        for (int s = 1; s <= 4; s++)
            Points.push_back(At(1 + (x - 1) * s / 4, 1 + (y - 1) * s / 4));
        return CtrlShiftDrag(Points);
    };
    auto Pick = [&](double x, double y, const std::string &Key) { return PickInput(At(x, y), Key); };
    /* The curve's four points as its printed parameters list them. */
    auto Printed = [&](const std::string &Func, double x, double y) {
        return ListOf(PrintedParams(Func, At(x, y)), "LP4,");
    };
    /* Each curve: its middle with the second point at (x, y) (the Bezier */
    /* B(1/2) = (P0 + 3 P1 + 3 P2 + P3) / 8, the quadratic's (P1 + P2) / 2 */
    /* at its inner knot), and where the point goes.                       */
    struct Case {
        const char *Func;
        double (*MidX)(double), (*MidY)(double);
        double ToX, ToY;
    } Cases[] = {
        {"VRN_MDLR_CRV_EDIT_CRV", [](double x) { return (3 * x + 9) / 8; }, [](double y) { return (3 * y + 3) / 8; },
         1.6, 0.4},
        {"VRN_MDLR_CRV_BSPLINE", [](double x) { return (x + 2) / 2; }, [](double y) { return (y + 1) / 2; }, 1.0, -0.6},
    };
    for (const Case &c : Cases) {
        if (std::string(c.Func) == "VRN_MDLR_CRV_BSPLINE") {
            /* The panel opens once; a second key only after long enough. */
            const size_t From = WholeLines().size();
            ASSERT_TRUE(SendUntil(
                Pick(c.MidX(1), c.MidY(1), "e"),
                [&](const std::string &L) { return L.find("\nA B-spline curve\n", From) != std::string::npos; }, 30000))
                << Log();
        }
        const auto Before = Printed(c.Func, c.MidX(1), c.MidY(1));
        ASSERT_EQ(Before.size(), 4u) << c.Func << "\n" << Log();
        EXPECT_EQ(Before[1], (std::vector<double>{1, 1, 0.5})) << c.Func;
        ASSERT_EQ(Drag(c.ToX, c.ToY), 0);
        const auto After = Printed(c.Func, c.MidX(c.ToX), c.MidY(c.ToY));
        ASSERT_EQ(After.size(), 4u) << c.Func << "\n" << Log();
        EXPECT_NEAR(After[1][0], c.ToX, 3 / Unit) << c.Func << "\n" << Log();
        EXPECT_NEAR(After[1][1], c.ToY, 3 / Unit) << c.Func << "\n" << Log();
        EXPECT_NEAR(After[1][2], 0.5, 1e-9) << c.Func;
        for (int i : {0, 2, 3})
            EXPECT_EQ(After[i], Before[i]) << c.Func << " " << i;
    }
}

/* The curve editor's edit of the loaded cubic "Cub", one point moved. */
const std::string CubEdit = "FVRN_MDLR_CRV_EDIT_CRV;G'Kn';O'Cub';I4;E0;B1;LN9,0,0,0,0,0.4,1,1,1,1;"
                            "LP5,E3 0 0 0,E3 1 2 0,E3 2 1 1,E3 3 2 0,E3 4 0 1;";

/* The inner knot 0.4 of the cubic B-spline on the knots 0 0 0 0 0.4 1 1  */
/* 1 1 (general end conditions), dragged with Ctrl and Shift along the   */
/* knot line of the basis view to where 0.7 shows: the edited curve's     */
/* printed knots hold it there, the others as they were. The knot line   */
/* maps the domain [0, 1] onto the span of the end knots' marks.          */
TEST_F(AppCurveEditorViewTest, ACtrlShiftDragMovesAnInnerKnotAlongTheKnotLine)
{
    StopAtEnd Guard{this, OpenEditor({Load("Cub.vtd", "Cub"), CubEdit}, 7)};
    ASSERT_FALSE(View.Empty());
    int Base = -1;
    for (auto [x, y] : Pixels([](const unsigned char *p) { return IsBasis(p, 0) || IsBasis(p, 4); }))
        Base = std::max(Base, y);
    /* The knot marks above the basis functions' foot, in clusters of     */
    /* adjacent columns: their middle columns and rows.                    */
    std::map<int, std::pair<int, int>> Columns; /* x: its rows, top and bottom. */
    for (auto [x, y] : Pixels([](const unsigned char *p) { return IsNear(p, 151, 240, 255); }))
        if (y < Base - 2) {
            auto It = Columns.emplace(x, std::make_pair(y, y)).first;
            It->second.first = std::min(It->second.first, y), It->second.second = std::max(It->second.second, y);
        }
    struct Mark {
        double X;
        int Top, Bottom;
    };
    std::vector<Mark> Marks;
    for (auto It = Columns.begin(); It != Columns.end();) {
        int First = It->first, Last = First, Top = It->second.first, Bottom = It->second.second;
        for (++It; It != Columns.end() && It->first == Last + 1; ++It)
            Last = It->first, Top = std::min(Top, It->second.first), Bottom = std::max(Bottom, It->second.second);
        Marks.push_back({(First + Last) / 2.0, Top, Bottom});
    }
    ASSERT_EQ(Marks.size(), 3u) << Log();
    const double Left = Marks[0].X, Span = Marks[2].X - Left;
    ASSERT_GT(Span, 100) << Log();
    EXPECT_NEAR((Marks[1].X - Left) / Span, 0.4, 3 / Span);
    auto At = [&](double t, int y) {
        return std::to_string(static_cast<int>(std::lround(Left + t * Span))) + " " + std::to_string(y);
    };
    const int Y = (Marks[1].Top + Marks[1].Bottom) / 2;
    std::vector<std::string> Path;
    for (int s = 0; s <= 6; s++)
        Path.push_back(At(0.4 + 0.3 * s / 6, Y));
    ASSERT_EQ(CtrlShiftDrag(Path), 0);
    /* The curve picked where it crosses the middle of its box. */
    WaitForStillScreen();
    const int X = static_cast<int>(std::lround(Left + 0.5 * Span));
    int CurveY = -1;
    for (int y = Base + 1; y < View.Bottom && CurveY < 0; y++)
        if (Shot.At(X, y)[0] == 255 && Shot.At(X, y)[1] == 255 && Shot.At(X, y)[2] < 100)
            CurveY = y + 1;
    ASSERT_GT(CurveY, 0) << Log();
    const std::vector<std::vector<double>> Knots =
        ListOf(PrintedParams("VRN_MDLR_CRV_EDIT_CRV", std::to_string(X) + " " + std::to_string(CurveY)), "LN9,");
    ASSERT_EQ(Knots.size(), 9u) << Log();
    for (int i = 0; i < 9; i++) {
        ASSERT_EQ(Knots[i].size(), 1u) << i;
        if (i == 4)
            EXPECT_NEAR(Knots[i][0], 0.7, 3 / Span) << Log();
        else
            EXPECT_EQ(Knots[i][0], i < 4 ? 0.0 : 1.0) << i;
    }
}

/* A curve the editor made from a loaded cubic B-spline (named plainly     */
/* "Cub", which the load of the saved scene gives an id), edited from the */
/* scene tree in a new session on the saved scene: the editor finds its   */
/* input curve, and its Ok rebuilds the B-spline of the knots and points  */
/* it was made with, not a Bezier curve of those points.                   */
TEST_F(AppCurveEditorViewTest, AReopenedEditFindsItsInputCurveAndRebuildsTheBspline)
{
    StopAtEnd Guard{this, OpenEditor({Load("Cub.vtd", "Cub"), CubEdit}, 7)};
    ASSERT_FALSE(View.Empty());
    const std::string Made = Log();
    EXPECT_EQ(Made.find("Failed to find input curve"), std::string::npos) << Made;
    /* The panel's foot, scrolled into sight: below the point-size field   */
    /* (its light green) the Reset button and then Ok.                      */
    const int Foot = View.Right + 30;
    int OkY = -1;
    for (int Try = 0; Try < 3 && OkY < 0; Try++) {
        Shell("xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 mousemove " +
              std::to_string(View.Right + 15) + " " + std::to_string(View.Top + 230) +
              " click --repeat 40 --delay 30 5 sleep 0.5");
        WaitForStillScreen();
        int Field = -1;
        for (int y = View.Top; y < View.Bottom + 40; y++)
            for (int x = View.Right; x < Shot.Width; x++)
                if (Shot.Is(x, y, 220, 255, 160))
                    Field = y;
        for (int y = Field + 1, Runs = 0, From = -1; Field > 0 && y < Shot.Height && OkY < 0; y++) {
            const bool Light = Shot.At(Foot, y)[0] >= 230;
            if (Light && From < 0)
                From = y;
            else if (!Light && From >= 0) {
                if (++Runs == 2 && y - From > 10)
                    OkY = (From + y) / 2;
                From = -1;
            }
        }
    }
    ASSERT_GT(OkY, 0) << Log();
    ASSERT_EQ(Shell("xdotool mousemove " + std::to_string(Foot) + " " + std::to_string(OkY) + " sleep 0.3 click 1"), 0);
    ASSERT_TRUE(WaitForLogThat([&](const std::string &L) {
        return L.size() > Made.size() && L.find("Processed \"KN_#", Made.size()) != std::string::npos;
    })) << Log();
    const size_t Committed = Log().size();
    /* The committed curve's details, from its row of the scene tree. */
    /* The click and the key are sent again until the details come: a     */
    /* loaded program may take the key before the row is selected.         */
    std::string Printed;
    ASSERT_TRUE(SendUntil("xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 mousemove " +
                              std::to_string(Row.first) + " " + std::to_string(Row.second) +
                              " click 1 sleep 0.5 mousemove 1279 1023 sleep 0.3 key d",
                          [&](const std::string &L) {
                              const size_t At = L.find("[CURVE", Committed);
                              if (At == std::string::npos || L.find("\n", L.find("[4 0 1]", At)) == std::string::npos)
                                  return false;
                              Printed = L.substr(Committed);
                              return true;
                          }))
        << Log();
    /* The input is the loaded curve under the id the load gave it.     */
    EXPECT_TRUE(std::regex_search(Printed, std::regex("Parameters: \"FVRN_MDLR_CRV_EDIT_CRV;G\"KN_#[0-9]+\";"
                                                      "O\"Cub_#[0-9]+\";I4;")))
        << Printed;
    const SavedCrv Kn = CurveAt(Printed, Printed.find("[CURVE"));
    ASSERT_EQ(Kn.Len, 5) << Printed;
    EXPECT_FALSE(Kn.Bezier) << Printed;
    EXPECT_EQ(Kn.Order, 4);
    EXPECT_EQ(Kn.KV, (std::vector<double>{0, 0, 0, 0, 0.4, 1, 1, 1, 1}));
    EXPECT_EQ(Kn.Pts[2], (std::vector<double>{2, 1, 1}));
    /* At the single inner knot a of a cubic on these clamped knots the  */
    /* curve is (1 - a)^2 P1 + 2 a (1 - a) P2 + a^2 P3 (de Boor's algorithm */
    /* by hand); a Bezier curve of the points would pass elsewhere.        */
    const std::vector<double> AtKnot = Kn.At(0.4);
    const double Want[3] = {0.36 * 1 + 0.48 * 2 + 0.16 * 3, 0.36 * 2 + 0.48 * 1 + 0.16 * 2, 0.48 * 1};
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(AtKnot[c], Want[c], 1e-12) << c;
}

/* The same edit reopened on the saved scene without its input curve:   */
/* the editor says so and builds no curve of the stored points (which it */
/* would have to guess a kind for).                                       */
TEST_F(AppCurveEditorViewTest, AReopenedEditWithoutItsInputCurveSaysSo)
{
    StopAtEnd Guard{this, OpenEditor({Load("Cub.vtd", "Cub"), CubEdit}, 6, "Cub")};
    ASSERT_FALSE(View.Empty());
    ASSERT_TRUE(WaitForLog("Failed to find input curve")) << Log();
    WaitForStillScreen();
    const std::string L = Log();
    EXPECT_EQ(L.find("Processed \"KN_#", L.find("\nEdit all curve's parameters\n")), std::string::npos) << L;
}

/* The curvature evaluation reopened from the scene tree on the parabola */
/* y = x^2 (the Bezier curve (-1, 1), (0, -1), (1, 1), x = 2t - 1) shows  */
/* the osculating circle at its parameter; a new parameter typed into its */
/* panel draws the circle there instead, of radius (1 + 4x^2)^(3/2) / 2   */
/* about the point plus the unit normal times that radius, in the front  */
/* view.                                                                    */
TEST_F(AppCurveEditorViewTest, ANewParameterDrawsTheOsculatingCircleThere)
{
    std::ofstream(Testing + "/Data/Pb.vtd")
        << "[OBJECT Pb\n    [CURVE BEZIER E3 [DIR 3 3] [-1 1 0] [0 -1 0] [1 1 0]]\n]\n";
    RunSteps({Load("Pb.vtd", "Pb"), "FVRN_MDLR_CRV_EVAL_CRVTR;G'K';O'Pb';R0.5;", "FVRN_MDLR_TESTING_SAVE;G'Crv';B1;"});
    StopAtEnd Guard{this, StartEditor(Testing + "/Tests/Crv.vtd", 7, "Evaluate the curve's curvature", false)};
    ASSERT_FALSE(View.Empty());
    auto Yellow = [](const unsigned char *p) { return p[0] == 255 && p[1] == 255 && p[2] < 100; };
    ASSERT_TRUE(WaitForScreen([&] { return Pixels(Yellow).size() > 100; })) << Log();
    /* The parabola's pixels give the view's scale (x from -1 to 1), and   */
    /* the picture that new drawing is told from is taken with them: the   */
    /* editor's panel may lay the window out again and move the view, so   */
    /* both are taken anew from a still screen before each try.            */
    double Unit = 0, Cx = 0, Cy = 0;
    std::vector<unsigned char> Before;
    auto Bounds = [&] {
        Box B;
        for (auto [x, y] : Pixels(Yellow))
            B.Left = std::min(B.Left, x), B.Right = std::max(B.Right, x), B.Top = std::min(B.Top, y);
        return B;
    };
    Box Parabola;
    auto Measure = [&] {
        WaitForStillScreen();
        Parabola = Bounds();
        Unit = (Parabola.Right - Parabola.Left) / 2.0, Cx = (Parabola.Left + Parabola.Right) / 2.0,
        Cy = Parabola.Top + 1 + Unit;
        Before = Shot.Px;
        return Unit > 50;
    };
    ASSERT_TRUE(Measure()) << Log();
    const unsigned char *Back = Shot.At(View.Right - 5, View.Bottom - 5);
    const unsigned char Background[3] = {Back[0], Back[1], Back[2]};
    auto IsBackground = [&](int x, int y) { return std::memcmp(Shot.At(x, y), Background, 3) == 0; };
    /* The circle of the panel's parameter 0.5 (radius 1/2 about (0, 1/2)) */
    /* is drawn at first: its leftmost point is not the background.        */
    auto OldX = [&] { return static_cast<int>(std::lround(Cx - 0.5 * Unit)); };
    auto OldY = [&] { return static_cast<int>(std::lround(Cy - 0.5 * Unit)); };
    EXPECT_FALSE(IsBackground(OldX(), OldY())) << Log();
    /* What is drawn anew: neither the background nor the parabola.       */
    auto Drawn = [&] {
        std::vector<std::pair<int, int>> Out;
        for (auto [x, y] : Pixels([](const unsigned char *) { return true; }))
            if (std::memcmp(Shot.At(x, y), &Before[(static_cast<size_t>(y) * Shot.Width + x) * 3], 3) != 0 &&
                !Yellow(Shot.At(x, y)) && !IsBackground(x, y))
                Out.emplace_back(x, y);
        return Out;
    };
    /* The parabola still where it was measured. */
    auto InPlace = [&] {
        const Box B = Bounds();
        return B.Left == Parabola.Left && B.Right == Parabola.Right && B.Top == Parabola.Top;
    };
    const double t = 0.3, x = 2 * t - 1, R = std::pow(1 + 4 * x * x, 1.5) / 2;
    /* The unit normal of (x, x^2), towards the curve's centre: (-2x, 1). */
    const double Len = std::hypot(2 * x, 1.0), Mx = x - 2 * x / Len * R, My = x * x + R / Len;
    /* Types Value into the panel's parameter field; false without one.  */
    auto TypeParam = [&](const char *Value) {
        const std::vector<Box> Fields = RealFields(Shot, View.Right);
        if (Fields.empty())
            return false;
        const Box &F = Fields.back();
        Shell("xdotool mousemove " + std::to_string((F.Left + F.Right) / 2) + " " +
              std::to_string((F.Top + F.Bottom) / 2) + " click 1 sleep 0.3 key ctrl+a type " + Value);
        /* The pointer then leaves the field for the panel's empty foot:    */
        /* the field's tool tip, shown a moment later, covers the view's     */
        /* edge and would be taken for new drawing.                          */
        Shell("xdotool key Return mousemove " + std::to_string(F.Left) + " " + std::to_string(View.Bottom - 10));
        return true;
    };
    /* The new pixels that lie off the circle (beyond the line's width).  */
    auto OffCircle = [&](const std::vector<std::pair<int, int>> &Px) {
        int Off = 0;
        for (auto [px, py] : Px) {
            const double X = (px - Cx) / Unit, Y = (Cy - py) / Unit;
            Off += std::fabs(std::hypot(X - Mx, Y - My) - R) > 3 / Unit;
        }
        return Off;
    };
    std::vector<std::pair<int, int>> Circle;
    bool Shown = false;
    for (int Try = 0; Try < 3 && !Shown; Try++) {
        /* A try that lost its keys, or whose picture the window's layout */
        /* moved, starts again from the first circle, measured anew.       */
        if (Try > 0 && !(TypeParam("0.5") && Measure()))
            continue;
        if (!TypeParam("0.3"))
            continue;
        /* The panel previews every key typed ("0", "0.", "0.3"): once the */
        /* last value's curvature is logged, a loaded machine may still    */
        /* show an earlier circle for a while, so the picture is waited    */
        /* for until what is new lies on the circle, on a still screen.    */
        char Done[64];
        std::snprintf(Done, sizeof Done, "Evaluated curvature: %f.\n", 1 / R);
        auto OnCircle = [&] {
            Circle = Drawn();
            return Circle.size() > 100 && OffCircle(Circle) < static_cast<int>(Circle.size()) / 20;
        };
        Shown = WaitForLog(Done, 30000) && WaitForScreen(OnCircle) && WaitForStillScreen() && InPlace();
    }
    ASSERT_TRUE(Shown) << OffCircle(Circle) << " of " << Circle.size() << " off the circle\n" << Log();
    /* Every new pixel lies on the circle (within the line's width).      */
    Circle = Drawn();
    const int Off = OffCircle(Circle);
    EXPECT_LT(Off, static_cast<int>(Circle.size()) / 20) << Off << " of " << Circle.size() << "\n" << Log();
    /* Only the latest circle stays. */
    EXPECT_TRUE(IsBackground(OldX(), OldY())) << Log();
}

/* A curve of a control-point list, saved with its parameters and loaded */
/* again, edited from the scene tree with keys: with snapping off its     */
/* panel opens at once; once the key toggles snapping on, the edit asks  */
/* first (answered OK when no one is there) and then opens it; a user's */
/* Escape in that box opens no panel.                                      */
TEST_F(AppCurvesTest, EditingAControlPointCurveAsksFirstWhileGridSnappingIsOn)
{
    RunSteps({"FVRN_MDLR_CRV_BSPLINE;G'Quad';LP5,E3 0 0 0,E3 1 2 0,E3 2 -1 0,E3 3 2 1,E3 4 0 0;I3;E1;",
              "FVRN_MDLR_TESTING_SAVE;G'Quad';B1;"});
    const std::string Scene = Testing + "/Tests/Quad.vtd";
    ASSERT_TRUE(Has(ReadFile(Scene), "FVRN_MDLR_CRV_BSPLINE;")) << ReadFile(Scene);
    std::string Cfg = ReadFile(ShippedConfig());
    const std::string Keys = "KeyMouseBinding {\n";
    ASSERT_NE(Cfg.find(Keys), std::string::npos);
    Cfg.insert(Cfg.find(Keys) + Keys.size(), "  \"g\" \"HIERARCHY\" \"VRN_DSP_OBJECT_SNAP_TO_GRID\"\n"
                                             "  \"e\" \"HIERARCHY\" \"VRN_DSP_OBJECT_EDIT_GEOM\"\n"
                                             "  \"p\" \"HIERARCHY\" \"VRN_DSP_OBJECT_PRINT_SUMMARY\"\n");
    std::ofstream(Dir + "/keys.cfg") << Cfg;
    auto Log = [&] { return ReadFile(Dir + "/stderr.txt"); };
    /* Selects the curve in the tree of the program just started and      */
    /* presses Keys there. The tree shows the loaded root, the axes' group */
    /* with its group and axes (plain discs), then the curve a row lower,  */
    /* its label under the axes' icons.                                    */
    auto SelectAndPress = [&](const std::string &Keys) {
        const Box View = WaitForView();
        ASSERT_FALSE(View.Empty()) << Log();
        int Column = 0;
        std::vector<int> Rows;
        ASSERT_TRUE(WaitForScreen([&] { return (Rows = ObjectRows(View, &Column)).size() == 6; })) << Log();
        /* The first key after the focus moves may be lost: a spare one.   */
        EXPECT_EQ(Shell("xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 mousemove " +
                        std::to_string(Column + 10) + " " + std::to_string(2 * Rows[5] - Rows[4] + 3) +
                        " sleep 0.3 click 1 sleep 0.5 key Shift_L sleep 0.3 key " + Keys),
                  0);
    };
    const std::string Panel = "\nA B-spline curve\n",
                      Ask = "Attention!: Grid snapping is active and will be snapping\n";
    auto Count = [](const std::string &Log, const std::string &Text) {
        int n = 0;
        for (size_t At = Log.find(Text); At != std::string::npos; At = Log.find(Text, At + 1))
            n++;
        return n;
    };
    {
        pid_t Pid = Start({Dir + "/keys.cfg", "-m", Scene});
        StopAtEnd Guard{this, Pid};
        SelectAndPress("e");
        EXPECT_TRUE(WaitForLogThat([&](const std::string &L) { return Count(L, Panel) == 1; })) << Log();
        EXPECT_FALSE(Has(Log(), "Attention!")) << Log();
    }
    {
        pid_t Pid = Start({Dir + "/keys.cfg", "-m", Scene});
        StopAtEnd Guard{this, Pid};
        SelectAndPress("g sleep 0.3 key e");
        EXPECT_TRUE(WaitForLogThat([&](const std::string &L) {
            const size_t At =
                L.find(Ask + "parameters in this geometry you edit.\nPress 'OK' to continue, 'Cancel' to abort.\n");
            return At != std::string::npos && Count(L.substr(At), Panel) == 1 && Count(L, Panel) == 1;
        })) << Log();
    }
    /* A user's Escape in the box: no panel. The tree has the focus back */
    /* and prints the curve's summary, which comes after the refusal.     */
    Ender End{StartForUser({Dir + "/keys.cfg", "-m", Scene})};
    SelectAndPress("g sleep 0.3 key e");
    ASSERT_TRUE(WaitForWindow("^Attention!$")) << Log();
    for (int Try = 0; Try < 5 && WaitForWindow("^Attention!$", 10); Try++)
        Shell(
            "xdotool search --onlyvisible --name '^Attention!$' windowfocus --sync %1 key Escape sleep 1 2>/dev/null");
    EXPECT_FALSE(WaitForWindow("^Attention!$", 10)) << Log();
    const std::string Summary = "GENERAL OBJECT \"QUAD_#";
    for (int Try = 0; Try < 5 && !WaitForLog(Summary, 2000); Try++)
        Shell("xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 key Shift_L sleep 0.3 key p");
    ASSERT_TRUE(WaitForLog(Summary)) << Log();
    EXPECT_EQ(Count(Log(), Panel), 0) << Log();
}

} // namespace

namespace {

/* The tiler's step: name, tile, edit type, curve list, outline, skew,    */
/* rings, box.                                                              */
std::string TilerStep(const char *Name, const char *Rings, const char *Box, const char *Skew = "0",
                      const char *Outline = "1")
{
    return std::string("FVRN_MDLR_CURVE_TILER;G'") + Name + "';H0;s0;LO0;s" + Outline + ";R" + Skew + ";I" + Rings +
           ";" + Box;
}

const std::string ShippedSquare =
    std::string(TARVEX_BIN_DIR) + "/TarvexData/Auxiliary/CurveTiler/Tiling/Tile_4_4_4_4.vtd";

/* The configuration line of an auxiliary directory Name under Dir whose  */
/* tile library holds Tile as the square's file (none when empty).        */
std::string TileLibrary(const std::string &Dir, const std::string &Name, const std::string &Tile)
{
    const std::string Aux = Dir + "/" + Name, Tiles = Aux + "/CurveTiler/Tiling";
    std::filesystem::create_directories(Tiles);
    if (!Tile.empty())
        std::ofstream(Tiles + "/Tile_4_4_4_4.vtd") << Tile;
    return "AppAuxiliaryDir \"" + Aux + "\"\n";
}

/* Ring 0, then ring 1 with a from -1 to 1 and, for each a, b so: where  */
/* the square's copies start, (b, a).                                     */
const std::vector<std::vector<double>> SquareRings = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                      {1, 0}, {-1, 1},  {0, 1},  {1, 1}};

} // namespace

/* The tiler in the program on a library of its own auxiliary directory: */
/* the shipped unit square tile, whose copy in lattice cell (a, b) starts  */
/* at (b, a), or at (b + a s, a) with the skew s; a tile whose first      */
/* vector does not parse; no tile at all.                                   */
TEST_F(AppCurvesTest, TheTilerPlacesRingsAndBoxesOfItsLibraryTiles)
{
    auto Library = [&](const std::string &Name, const std::string &Tile) { return TileLibrary(Dir, Name, Tile); };
    const std::string Square = ReadFile(ShippedSquare);
    ASSERT_NE(Square.find("C0P1_C0P2"), std::string::npos);
    /* Its skew axis 1 (the kernel's name of the attribute).              */
    ASSERT_NE(Square.find("[TRIM_TOL 1]"), std::string::npos);
    std::string Log = RunSteps({TilerStep("Rng", "2", "V0 0 0;V0 0 0;"), TilerStep("Box", "2", "V-5 -5 0;V5 5 0;"),
                                TilerStep("Zed", "2", "V0 0 1;V0 0 0;"), TilerStep("None", "0", "V0 0 0;V0 0 0;"),
                                TilerStep("Skw", "2", "V0 0 0;V0 0 0;", "0.5"), "FVRN_MDLR_TESTING_SAVE;G'All';B1;"},
                               Library("sq", Square));
    std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    auto Start = [&](const std::string &Copy) {
        const SavedCrv C = SavedCurve(Scene, Copy);
        return C.Len > 0 ? std::vector<double>{C.Pts[0][0], C.Pts[0][1]} : std::vector<double>{};
    };
    const std::vector<std::vector<double>> &Rings = SquareRings;
    for (size_t k = 0; k < Rings.size(); k++)
        EXPECT_EQ(Start("RNG_" + std::to_string(k + 1)), Rings[k]) << k << "\n" << Log;
    EXPECT_TRUE(Start("RNG_10").empty());
    for (size_t k = 0; k < Rings.size(); k++) {
        const double a = Rings[k][1], b = Rings[k][0];
        EXPECT_EQ(Start("SKW_" + std::to_string(k + 1)), (std::vector<double>{b + 0.5 * a, a})) << k;
    }
    /* The box [-5, 5]^2 holds the squares starting at -5 .. 4 each way.  */
    for (int k = 1; k <= 100; k++) {
        const std::vector<double> P = Start("BOX_" + std::to_string(k));
        ASSERT_EQ(P.size(), 2u) << k;
        EXPECT_TRUE(P[0] >= -5 && P[0] <= 4 && P[1] >= -5 && P[1] <= 4) << P[0] << " " << P[1];
    }
    EXPECT_TRUE(Start("BOX_101").empty());
    EXPECT_TRUE(Has(Log, "[Planar Curve Tiling]: BBox is not valid.")) << Log;
    EXPECT_EQ(CurveObjectAt(Scene, "ZED_1"), std::string::npos);
    EXPECT_EQ(CurveObjectAt(Scene, "NONE_1"), std::string::npos);
    EXPECT_EQ(Scene.find("Curve_Tiler"), std::string::npos) << "the library left the scene on OK";

    std::string Bad = Square;
    Bad.replace(Bad.find("C0P1_C0P2"), 9, "garbage");
    Log = RunSteps({TilerStep("Def", "2", "V0 0 0;V0 0 0;"), "FVRN_MDLR_TESTING_SAVE;G'All';B1;"}, Library("bad", Bad));
    Scene = ReadFile(Testing + "/Tests/All.vtd");
    EXPECT_TRUE(Has(Log, "Vec1 Attribute (garbage) - Failed to parse.")) << Log;
    EXPECT_TRUE(Has(Log, "Vec1 Attribute (garbage) - Incorrect index of curve or point. Crv index expected between 0 "
                         "to 1."))
        << Log;
    /* The first vector stays (1, 0, 0). */
    EXPECT_EQ(Start("DEF_9"), (std::vector<double>{1, 1})) << Log;

    /* A member that is not a curve breaks the chain: no tiling.          */
    std::string Dot = Square;
    Dot.insert(Dot.rfind(']'), "    [OBJECT Dot [POINT 0 0 0]]\n");
    Log = RunSteps({TilerStep("Dot", "2", "V0 0 0;V0 0 0;"), "FVRN_MDLR_TESTING_SAVE;G'All';B1;"}, Library("dot", Dot));
    EXPECT_TRUE(Has(Log, "[Planar Curve Tiling]: Tile Tile_4_4_4_4: member 2 (Dot_#")) << Log;
    EXPECT_EQ(CurveObjectAt(ReadFile(Testing + "/Tests/All.vtd"), "DOT_1"), std::string::npos);

    /* The shipped library, no tile chosen before: the 3.6.3.6 tile, its   */
    /* first curve from (0, -sqrt(3)); cell (-1, -1) moves it by minus the */
    /* sum of its vectors (-1, sqrt(3)) and (-1, -sqrt(3)), that is (2, 0). */
    /* The tile allows no skew: the one asked for is 0.                    */
    std::string First = TilerStep("Tri", "2", "V0 0 0;V0 0 0;", "0.5");
    First.replace(First.find(";H0;"), 4, ";H-1;");
    Log = RunSteps({First, "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    Scene = ReadFile(Testing + "/Tests/All.vtd");
    const std::vector<double> Ring0 = Start("TRI_1"), Ring1 = Start("TRI_2");
    ASSERT_EQ(Ring0.size(), 2u) << Log;
    ASSERT_EQ(Ring1.size(), 2u) << Log;
    EXPECT_NEAR(Ring0[0], 0.0, 1e-9);
    EXPECT_NEAR(Ring0[1], -std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(Ring1[0], 2.0, 1e-9);
    EXPECT_NEAR(Ring1[1], -std::sqrt(3.0), 1e-9);

    Log = RunSteps({TilerStep("Empty", "2", "V0 0 0;V0 0 0;")}, Library("empty", ""));
    EXPECT_TRUE(Has(Log, "Curve Tiler files were not found. Check directory: \"" + Dir + "/empty/CurveTiler/Tiling\""))
        << Log;
}

/* A committed tiling of the square edited again: its first call brings  */
/* the curve its "Edit_0" records back into the tile, so that every copy  */
/* made again holds that curve where the copy lies, and the tiling        */
/* records it once more.                                                   */
TEST_F(AppCurvesTest, ATilingEditedAgainBringsBackItsEditedCurves)
{
    std::ofstream(Testing + "/Data/Til.vtd")
        << "[OBJECT [params \"FVRN_MDLR_CURVE_TILER;G\\\"Til\\\";H0;s0;LO0;s0;R0;I2;V0 0 0;V0 0 0;X2,0,0,0,0, 1;\"]\n"
           "    [Edit_0 [OBJECT Tile_4_4_4_4_Crv0 [CURVE BSPLINE E3 [DIR 4 4 [KV 0 0 0 0 1 1 1 1]] [0 0 0] "
           "[0.3 0.2 0] [0.7 -0.2 0] [1 0 0]]]] Til\n"
           "    [OBJECT Til_1 [CURVE BSPLINE E3 [DIR 2 2 [KV 0 0 1 1]] [0 0 0] [1 0 0]]]\n]\n";
    const std::string Log = RunSteps(
        {Load("Til.vtd", "Til"), "FVRN_MDLR_TESTING_EDIT_GEOMETRY;O'Til';I0;B0;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"},
        TileLibrary(Dir, "sq", ReadFile(ShippedSquare)));
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const double Edited[4][2] = {{0, 0}, {0.3, 0.2}, {0.7, -0.2}, {1, 0}};
    for (size_t k = 0; k < SquareRings.size(); k++) {
        const SavedCrv C = SavedCurve(Scene, "TIL_" + std::to_string(k + 1));
        ASSERT_EQ(C.Len, 4) << k << "\n" << Log;
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(C.Pts[i][0], Edited[i][0] + SquareRings[k][0], 1e-12) << k << " " << i;
            EXPECT_NEAR(C.Pts[i][1], Edited[i][1] + SquareRings[k][1], 1e-12) << k << " " << i;
        }
    }
    EXPECT_TRUE(SavedCurve(Scene, "TIL_10").Pts.empty());
    const size_t Record = Scene.find("[Edit_0");
    ASSERT_NE(Record, std::string::npos) << Scene.substr(0, 3000);
    EXPECT_EQ(CurveAt(Scene, Scene.find("[CURVE", Record)).Pts[1], (std::vector<double>{0.3, 0.2, 0}));
    EXPECT_EQ(Scene.find("[Edit_1"), std::string::npos);
}
