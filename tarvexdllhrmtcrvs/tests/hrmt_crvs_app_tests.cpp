/* The shipped Hermite-curve plug-in in the program under the test X server:
 * its group, a curve loaded into the editor and committed, checked against
 * the mathematics of the loaded curve and of cubic Hermite segments. */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "AppPluginSteps.h"
#include "AppSavedCurves.h"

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

} // namespace
