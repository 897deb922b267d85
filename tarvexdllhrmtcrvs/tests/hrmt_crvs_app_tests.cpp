/* The shipped Hermite-curve plug-in in the program under the test X server:
 * its group, a curve loaded into the editor and committed, checked against
 * the mathematics of the loaded curve and of cubic Hermite segments. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "AppEditorView.h"
#include "AppPluginSteps.h"
#include "AppSavedCurves.h"
#include "AppViewCurve.h"

using namespace tarvex_app;

namespace {

/* The planar cubic B-spline of inner knot 0.4 and control points Pts.   */
const double CubPts[5][2] = {{0, 0}, {1, 2}, {2, -1}, {3, 2}, {4, 0}};

/* The cubic B-spline's point at t by de Boor's recursion. */
std::vector<double> CubAt(double t)
{
    const double KV[9] = {0, 0, 0, 0, 0.4, 1, 1, 1, 1};
    const int j = t < 0.4 ? 3 : 4;
    double D[4][2];
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 2; c++)
            D[i][c] = CubPts[j - 3 + i][c];
    for (int r = 1; r <= 3; r++)
        for (int i = 3; i >= r; i--) {
            const int k = j - 3 + i;
            const double a = (t - KV[k]) / (KV[k + 4 - r] - KV[k]);
            for (int c = 0; c < 2; c++)
                D[i][c] = (1 - a) * D[i - 1][c] + a * D[i][c];
        }
    return {D[3][0], D[3][1]};
}

class AppHrmtCrvsTest : public AppPluginStepsFixture {
protected:
    void SetUp() override
    {
        AppPluginStepsFixture::SetUp();
        std::ofstream Cub(Testing + "/Data/Cub2.vtd");
        Cub << "[OBJECT Cub2\n    [CURVE BSPLINE E2 [DIR 5 4 [KV 0 0 0 0 0.4 1 1 1 1]]";
        for (const auto &P : CubPts)
            Cub << " [" << P[0] << " " << P[1] << "]";
        Cub << "]\n]\n";
        Cub.close();
        std::ofstream(Testing + "/Data/Rat2.vtd")
            << "[OBJECT Rat2\n    [CURVE BEZIER P2 [DIR 3 3] [1 1 0] [0.5 0.5 0.5] [1 0 1]]\n]\n";
    }
};

TEST_F(AppHrmtCrvsTest, AFreshTreeRegistersTheGroup)
{
    const std::string Log = RunSteps({});
    EXPECT_TRUE(Has(Log, "\tRegistered \"Hermite Curve Editing\".\n")) << Log;
    EXPECT_FALSE(Has(Log, "Older Tarvex Dll extension")) << Log;
}

/* A cubic loads exactly: the committed curve is a cubic of triple inner  */
/* knots (a chain of Hermite segments) whose image is the loaded curve's. */
TEST_F(AppHrmtCrvsTest, ACubicCommitsAsTheSameCurveOfHermiteSegments)
{
    const std::string Log =
        RunSteps({Load("Cub2.vtd", "Cub2_000001"), "FVRN_MDLR_HRMT_CRV_EDIT;G'Hrm';O'Cub2_000001';R0.01;B0;",
                  "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCrv H = SavedCurve(Scene, "HRM");
    ASSERT_GT(H.Len, 0) << Log;
    EXPECT_EQ(H.Order, 4);
    EXPECT_FALSE(H.Rational);
    ASSERT_EQ((H.Len - 1) % 3, 0) << H.Len;
    for (int i = 4; i < H.Len; i += 3) {
        EXPECT_EQ(H.KV[i], H.KV[i + 1]) << i;
        EXPECT_EQ(H.KV[i], H.KV[i + 2]) << i;
    }
    for (int k = 0; k <= 200; k++) {
        const std::vector<double> P = CubAt(k / 200.0);
        EXPECT_LT(NearestDist(H, P[0], P[1]), 1e-9) << k;
        const std::vector<double> Q = H.AtShare(k / 200.0);
        double Best = 1e300;
        for (int m = 0; m <= 20000; m++) {
            const std::vector<double> R = CubAt(m / 20000.0);
            Best = std::min(Best, std::hypot(R[0] - Q[0], R[1] - Q[1]));
        }
        EXPECT_LT(Best, 1e-3) << k;
    }
    const std::vector<double> S = H.AtShare(0), E = H.AtShare(1);
    EXPECT_NEAR(S[0], 0, 1e-12);
    EXPECT_NEAR(S[1], 0, 1e-12);
    EXPECT_NEAR(E[0], 4, 1e-12);
    EXPECT_NEAR(E[1], 0, 1e-12);
}

/* Periodic: the committed curve closes on its first point with the same */
/* tangent.                                                              */
TEST_F(AppHrmtCrvsTest, PeriodicClosesTheCurveSmoothly)
{
    const std::string Log =
        RunSteps({Load("Cub2.vtd", "Cub2_000001"), "FVRN_MDLR_HRMT_CRV_EDIT;G'Per';O'Cub2_000001';R0.01;B1;",
                  "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCrv H = SavedCurve(Scene, "PER");
    ASSERT_GT(H.Len, 0) << Log;
    const std::vector<double> S = H.AtShare(0), E = H.AtShare(1);
    EXPECT_NEAR(S[0], E[0], 1e-12);
    EXPECT_NEAR(S[1], E[1], 1e-12);
    const double e = 1e-6 * (H.Max() - H.Min());
    const std::vector<double> S1 = H.At(H.Min() + e), E1 = H.At(H.Max() - e);
    const double a = std::atan2(S1[1] - S[1], S1[0] - S[0]), b = std::atan2(E[1] - E1[1], E[0] - E1[0]);
    EXPECT_NEAR(std::remainder(a - b, 2 * M_PI), 0, 1e-4);
}

/* A rational curve is coerced with a message, and its ends are kept. */
TEST_F(AppHrmtCrvsTest, ARationalCurveIsCoercedWithAMessage)
{
    const std::string Log =
        RunSteps({Load("Rat2.vtd", "Rat2_000001"), "FVRN_MDLR_HRMT_CRV_EDIT;G'Rat';O'Rat2_000001';R0.01;B0;",
                  "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    EXPECT_TRUE(Has(Log, "[Cubic Hermite Curve Edit]: Rational curves not supported.  Coerced to a polynomial."))
        << Log;
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCrv H = SavedCurve(Scene, "RAT");
    ASSERT_GT(H.Len, 0) << Log;
    EXPECT_FALSE(H.Rational);
    const std::vector<double> S = H.AtShare(0), E = H.AtShare(1);
    EXPECT_NEAR(S[0], 1, 1e-9);
    EXPECT_NEAR(S[1], 0, 1e-9);
    EXPECT_NEAR(E[0], 0, 1e-9);
    EXPECT_NEAR(E[1], 1, 1e-9);
}

/* The editor opened from the scene tree on a curve it committed, in the */
/* front view.                                                              */
class AppHrmtCrvsViewTest : public AppEditorView<AppHrmtCrvsTest> {};

/* The editor on two cubic pieces that meet in a corner at (3, 0), each  */
/* gesture of the editor in turn, the curve it shows after each checked   */
/* against its Bezier pieces: a Ctrl-drag of the end point, "C1 Cont."    */
/* from the corner's Ctrl+Shift menu, a Ctrl-drag from the curve that     */
/* inserts a point, and Ctrl+Alt on that point, which deletes it.         */
TEST_F(AppHrmtCrvsViewTest, CtrlGesturesEditTheCurveInTheView)
{
    std::ofstream(Testing + "/Data/Crn.vtd")
        << "[OBJECT Crn\n    [CURVE BSPLINE E2 [DIR 7 4 [KV 0 0 0 0 1 1 1 2 2 2 2]] [0 0] [1 1] [2 1] [3 0] [3 1] "
           "[4 1] [5 0]]\n]\n";
    RunSteps({Load("Crn.vtd", "Crn"), "FVRN_MDLR_HRMT_CRV_EDIT;G'Hrm';O'Crn';R0.01;B0;",
              "FVRN_MDLR_TESTING_TRANSFORM;O'Crn';s0;R0;R5;R0;", "FVRN_MDLR_TESTING_SAVE;G'Hrm';B1;"});
    /* Run for a user: the continuity menu shows and waits for a choice.   */
    unsetenv("TARVEX_NONINTERACTIVE");
    StopAtEnd Guard{this, StartEditor(Testing + "/Tests/Hrm.vtd", 7, "Cubic Hermite curve editing", false)};
    setenv("TARVEX_NONINTERACTIVE", "1", 1);
    ASSERT_FALSE(View.Empty());
    auto Red = [](const unsigned char *p) { return IsNear(p, 201, 0, 0); };
    /* The two cubic pieces as Bezier points. */
    std::vector<std::vector<std::vector<double>>> Pieces{{{0, 0}, {1, 1}, {2, 1}, {3, 0}},
                                                         {{3, 0}, {3, 1}, {4, 1}, {5, 0}}};
    auto Chain = [&](double s) {
        const double u = s * Pieces.size();
        const size_t i = std::min<size_t>(static_cast<size_t>(u), Pieces.size() - 1);
        const double t = u - i;
        const auto &B = Pieces[i];
        std::vector<double> P(2);
        for (int c = 0; c < 2; c++)
            P[c] = (1 - t) * (1 - t) * (1 - t) * B[0][c] + 3 * t * (1 - t) * (1 - t) * B[1][c] +
                   3 * t * t * (1 - t) * B[2][c] + t * t * t * B[3][c];
        return P;
    };
    ViewMap M;
    ASSERT_TRUE(WaitForScreen([&] { return Pixels(Red).size() > 100; })) << Log();
    M = FitMap(Pixels(Red),
               AxesMap(Pixels([](const unsigned char *p) { return IsNear(p, 0, 255, 0); }),
                       Pixels([](const unsigned char *p) { return IsNear(p, 255, 0, 0); })),
               Chain, 5, 0.1);
    ASSERT_GT(M.Unit, 40) << Log();
    /* The chain shows as the function's curve (dark red) all along, in  */
    /* that colour where it runs alone, and the chain before no longer    */
    /* does where it differs.                                               */
    auto Shown = [&](const std::vector<std::vector<std::vector<double>>> &Was) {
        const auto Now = Pieces;
        Pieces = Was;
        const double Old = FarthestSample(Pixels(Red), M, Chain);
        Pieces = Now;
        const auto Drawn = Pixels([&](const unsigned char *p) {
            return Red(p) || IsNear(p, 151, 240, 255) || (p[0] > 230 && p[1] > 230 && p[2] < 120);
        });
        return FarthestSample(Drawn, M, Chain) <= 3 && FarthestSample(Pixels(Red), M, Chain) <= 3 && Old > 8;
    };
    const std::string Away = PointerOff();
    auto Path = [&](double x, double y, double dy) {
        std::vector<std::string> P{M.At(x, y)};
        for (int s = 1; s <= 4; s++)
            P.push_back(M.At(x, y + dy * s / 4));
        return P;
    };
    /* A Ctrl-drag of the end point by 0.5 up: the point moves, its       */
    /* tangent stays.                                                       */
    auto Was = Pieces;
    ASSERT_EQ(DragHolding({"ctrl"}, Path(5, 0, 0.5), Away), 0);
    Pieces[1] = {{3, 0}, {3, 1}, {4, 1.5}, {5, 0.5}};
    ASSERT_TRUE(WaitForScreenPointerOff([&] { return Shown(Was); })) << Log();
    /* Ctrl+Shift on the corner (3, 0): its menu, and "C1 Cont." makes    */
    /* both its tangents their mean, (1.5, 0).                              */
    Was = Pieces;
    ASSERT_EQ(Shell("xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 mousemove " + M.At(3, 0) +
                    " sleep 0.5 keydown ctrl keydown shift sleep 0.3 mousemove " + M.At(3, 0) +
                    " sleep 0.3 mousedown 1 sleep 0.3 keyup shift keyup ctrl"),
              0);
    std::vector<Box> Menu;
    ASSERT_TRUE(WaitForScreen([&] { return (Menu = Popups()).size() == 1; })) << Log();
    ASSERT_EQ(Shell("xdotool mousemove " + std::to_string((Menu[0].Left + Menu[0].Right) / 2) + " " +
                    std::to_string(Menu[0].Top + 3 * Menu[0].Height() / 4) + " sleep 0.3 mouseup 1 sleep 0.3 " + Away),
              0);
    Pieces[0][2] = {2.5, 0};
    Pieces[1][1] = {3.5, 0};
    ASSERT_TRUE(WaitForScreen([&] { return Shown(Was); })) << Log();
    /* A Ctrl-drag from the curve's point at the middle of the first      */
    /* piece inserts a point there (the piece cut in two by de Casteljau) */
    /* and drags it by 0.5 up with its tangents.                            */
    Was = Pieces;
    const std::vector<std::vector<double>> L{{0, 0}, {0.5, 0.5}, {1.125, 0.5}, {1.6875, 0.375}},
        R{{1.6875, 0.375}, {2.25, 0.25}, {2.75, 0}, {3, 0}};
    ASSERT_EQ(DragHolding({"ctrl"}, Path(1.6875, 0.375, 0.5), Away), 0);
    Pieces = {L, R, Pieces[1]};
    for (int i : {2, 3})
        Pieces[0][i][1] += 0.5;
    for (int i : {0, 1})
        Pieces[1][i][1] += 0.5;
    ASSERT_TRUE(WaitForScreenPointerOff([&] { return Shown(Was); })) << Log();
    /* Ctrl+Alt on that point deletes it: the first piece as it was.       */
    const auto Inserted = Pieces;
    Pieces = Was;
    ASSERT_EQ(Shell("xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 mousemove " +
                    M.At(1.6875, 0.875) + " sleep 0.5 keydown ctrl keydown alt sleep 0.3 mousemove " +
                    M.At(1.6875, 0.875) + " sleep 0.3 click 1 sleep 0.3 keyup alt keyup ctrl " + Away),
              0);
    ASSERT_TRUE(WaitForScreenPointerOff([&] { return Shown(Inserted); })) << Log();
}

} // namespace
