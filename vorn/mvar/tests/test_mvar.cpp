/*
 * Checks conversions of multivariates against values worked out directly from their coefficients.
 * The first two tests fill a small multivariate, convert it, evaluate the surface or trivariate
 * that results and compare points. The last one installs a hook that records error codes, passes
 * multivariates that do not fit the target, and then restores the previous hook.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_eval.h"

namespace {

/* A power surface sum a_ij u^i v^j (orders 3 x 2) as a multivariate. */
TEST(MvarCnvrt, PowerToBezierKeepsThePolynomial)
{
    const int Len[2] = {3, 2};
    MvarMVStruct *MV = MvarMVNew(2, MVAR_POWER_TYPE, CAGD_PT_E3_TYPE, Len);
    ASSERT_NE(MV, nullptr);
    // The sines give unequal coefficients, so a mixed-up index or coordinate shows in the sums
    // below.
    for (int p = 0; p < 6; p++)
        for (int c = 1; c <= 3; c++)
            MV->Points[c][p] = std::sin(1.1 * p + c);
    MvarMVStruct *Bzr = MvarCnvrtPwr2BzrMV(MV);
    ASSERT_NE(Bzr, nullptr);
    EXPECT_EQ(Bzr->GType, MVAR_BEZIER_TYPE);
    CagdSrfStruct *Srf = MvarCnvrtMVToSrf(Bzr);
    ASSERT_NE(Srf, nullptr);
    EXPECT_EQ(Srf->GType, CAGD_SBEZIER_TYPE);
    for (double u : {0.0, 0.3, 1.0})
        for (double v : {0.0, 0.6, 1.0}) {
            CagdRType E[3];
            ASSERT_TRUE(CagdSrfEvalE3(Srf, u, v, E));
            for (int c = 1; c <= 3; c++) {
                double Sum = 0.0;
                for (int j = 0; j < 2; j++)
                    for (int i = 0; i < 3; i++)
                        Sum += MV->Points[c][i + 3 * j] * std::pow(u, i) * std::pow(v, j);
                EXPECT_NEAR(E[c - 1], Sum, 1e-12);
            }
        }
    CagdSrfFree(Srf);
    MvarMVFree(Bzr);
    MvarMVFree(MV);
}

TEST(MvarCnvrt, TrivariateKeepsKnotsPeriodicityAndPoints)
{
    const int Len[3] = {4, 2, 3}, Ord[3] = {3, 2, 3};
    MvarMVStruct *MV = MvarBspMVNew(3, Len, Ord, CAGD_PT_P3_TYPE);
    ASSERT_NE(MV, nullptr);
    // Open knots, interior ones at 0.5: u gets 0 0 0 .5 1 1 1, v gets 0 0 1 1, w gets 0 0 0 1 1 1.
    for (int d = 0; d < 3; d++)
        for (int k = 0; k < Len[d] + Ord[d]; k++)
            MV->KnotVectors[d][k] = k < Ord[d] ? 0.0 : (k >= Len[d] ? 1.0 : 0.5);
    for (int p = 0; p < 24; p++) {
        // Weights stay within [0.75, 1.25], so dividing by them is well defined.
        MV->Points[0][p] = 1.0 + 0.25 * std::cos(p);
        for (int c = 1; c <= 3; c++)
            MV->Points[c][p] = std::sin(0.7 * p * c);
    }
    TrivTVStruct *TV = MvarCnvrtMVToTV(MV);
    ASSERT_NE(TV, nullptr);
    EXPECT_EQ(TV->GType, TRIV_TVBSPLINE_TYPE);
    EXPECT_EQ(TV->UOrder, 3);
    EXPECT_EQ(TV->WLength, 3);
    EXPECT_DOUBLE_EQ(TV->UKnotVector[3], 0.5);
    /* An open B-spline interpolates its corner control points. */
    CagdRType E[3];
    ASSERT_TRUE(TrivTVEvalE3(TV, 1.0, 0.0, 1.0, E));
    // The first index runs fastest, with strides 1, 4 and 8: u = 1, v = 0, w = 1 is point (3, 0,
    // 2), index 19.
    const int Corner = 3 + 0 * 4 + 2 * 8;
    for (int c = 1; c <= 3; c++)
        EXPECT_NEAR(E[c - 1], MV->Points[c][Corner] / MV->Points[0][Corner], 1e-12);
    TrivTVFree(TV);
    MvarMVFree(MV);
}

// Global because the hook is a plain function and cannot capture a local list.
std::vector<int> GlblCodes;
void Hook(int Code)
{
    GlblCodes.push_back(Code);
}

TEST(MvarCnvrt, WrongDimensionAndBrokenStridesAreReported)
{
    VornLibFatalErrorFuncType Old = MvarSetFatalErrorFunc(Hook);
    GlblCodes.clear();
    const int Len[2] = {2, 2};
    MvarMVStruct *MV = MvarBzrMVNew(2, Len, CAGD_PT_E2_TYPE);
    EXPECT_EQ(MvarCnvrtMVToCrv(MV), nullptr);
    EXPECT_EQ(MvarCnvrtMVToTV(MV), nullptr);
    // With lengths 2 x 2 the second stride is 2, so 3 contradicts the lengths although the
    // dimension suits a surface.
    MV->SubSpaces[1] = 3;
    EXPECT_EQ(MvarCnvrtMVToSrf(MV), nullptr);
    ASSERT_EQ(GlblCodes.size(), 3u);
    EXPECT_EQ(GlblCodes[0], LIB_ERR_WRONG_DIM);
    EXPECT_EQ(GlblCodes[2], LIB_ERR_WRONG_LENGTH);
    MvarMVFree(MV);
    MvarSetFatalErrorFunc(Old);
}

} // namespace
