/* Rounded and chamfered corners against their geometry: the fillet circle */
/* touching both sides, the chamfer between the touching points, tangent  */
/* continuity where a fillet meets a side.                                  */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_round_chamfer.h"

namespace {

/* An order-Order open B-spline through the XY points (a polyline at 2). */
CagdCrvStruct *PlanarCrv(const std::vector<std::array<double, 2>> &Pts, int Order)
{
    CagdCrvStruct *Crv = BspCrvNew(static_cast<int>(Pts.size()), Order, CAGD_PT_E2_TYPE);
    for (size_t i = 0; i < Pts.size(); i++)
        for (int j = 0; j < 2; j++)
            Crv->Points[j + 1][i] = Pts[i][j];
    BspKnotUniformOpen(Crv->Length, Order, Crv->KnotVector);
    return Crv;
}

/* The smallest distance from P to the curve over N + 1 samples. */
double DistTo(const CagdCrvStruct *Crv, const double P[2], int N = 20000)
{
    double t0, t1, Best = 1e300;
    CagdCrvDomain(Crv, &t0, &t1);
    for (int k = 0; k <= N; k++) {
        double Q[3];
        CagdCrvEvalE3(Crv, t0 + (t1 - t0) * k / N, Q);
        Best = std::min(Best, std::hypot(Q[0] - P[0], Q[1] - P[1]));
    }
    return Best;
}

/* The largest angle between the one-sided unit tangents at the knots. */
double WorstKink(const CagdCrvStruct *Crv)
{
    double Worst = 0.0;
    for (int i = Crv->Order; i < Crv->Length; i++) {
        const double t = Crv->KnotVector[i];
        CagdCrvStruct *Halves = CagdCrvSubdivAtParam(Crv, t);
        if (Halves == nullptr)
            continue;
        double a, b, L[2][3], R[2][3];
        CagdCrvDomain(Halves, &a, &b);
        CagdCrvEvalDerivsN(Halves, b, 1, L);
        CagdCrvDomain(Halves->Pnext, &a, &b);
        CagdCrvEvalDerivsN(Halves->Pnext, a, 1, R);
        CagdCrvFreeList(Halves);
        Worst = std::max(
            Worst, std::fabs(std::atan2(L[1][0] * R[1][1] - L[1][1] * R[1][0], L[1][0] * R[1][0] + L[1][1] * R[1][1])));
    }
    return Worst;
}

TEST(MvarRoundChamfer, TheRightAngleGetsItsFilletOrChamfer)
{
    CagdCrvStruct *Corner = PlanarCrv({{0, 1}, {0, 0}, {1, 0}}, 2);
    const double Origin[2] = {0, 0}, Centre[2] = {0.2, 0.2};
    /* Codes 1 and 2 both round. */
    for (int Method : {1, 2}) {
        CagdCrvStruct *Round = MvarRoundChamferCrvAtC1Discont(Corner, Method, 0.2);
        ASSERT_NE(Round, nullptr) << Method;
        EXPECT_EQ(CAGD_NUM_OF_PT_COORD(Round->PType), 2);
        /* The fillet of a right angle passes R (sqrt 2 - 1) from the corner */
        /* and keeps R from its centre; the result is tangent-continuous.     */
        EXPECT_NEAR(DistTo(Round, Origin), 0.2 * (std::sqrt(2.0) - 1.0), 1e-6);
        EXPECT_NEAR(DistTo(Round, Centre), 0.2, 1e-6);
        EXPECT_LT(WorstKink(Round), 1e-9);
        double S[3], E[3], t0, t1;
        CagdCrvDomain(Round, &t0, &t1);
        CagdCrvEvalE3(Round, t0, S);
        CagdCrvEvalE3(Round, t1, E);
        EXPECT_NEAR(S[1], 1.0, 1e-12);
        EXPECT_NEAR(E[0], 1.0, 1e-12);
        CagdCrvFree(Round);
    }

    /* The chamfer: the straight cut from (0, 0.2) to (0.2, 0). */
    CagdCrvStruct *Chamfer = MvarRoundChamferCrvAtC1Discont(Corner, 3, 0.2);
    ASSERT_NE(Chamfer, nullptr);
    EXPECT_NEAR(DistTo(Chamfer, Origin), 0.2 / std::sqrt(2.0), 1e-6);
    const double Mid[2] = {0.1, 0.1};
    EXPECT_NEAR(DistTo(Chamfer, Mid), 0.0, 1e-6);
    CagdCrvFree(Chamfer);

    /* Refusals: a radius whose fillet does not fit the legs, another     */
    /* method, a curve out of the XY plane.                                 */
    EXPECT_EQ(MvarRoundChamferCrvAtC1Discont(Corner, 2, 2.0), nullptr);
    EXPECT_EQ(MvarRoundChamferCrvAtC1Discont(Corner, 0, 0.2), nullptr);
    EXPECT_EQ(MvarRoundChamferCrvAtC1Discont(Corner, 4, 0.2), nullptr);
    CagdCrvStruct *Space = CagdCoerceCrvTo(Corner, CAGD_PT_E3_TYPE, false);
    Space->Points[3][1] = 0.5;
    EXPECT_EQ(MvarRoundChamferCrvAtC1Discont(Space, 2, 0.2), nullptr);
    CagdCrvFree(Space);
    CagdCrvFree(Corner);
}

/* A quadratic arc meeting a line at a corner: the fillet's centre keeps */
/* the radius from both original sides, and the joins are tangent.        */
TEST(MvarRoundChamfer, ACurvedSideIsTouchedToo)
{
    CagdCrvStruct *Curved = PlanarCrv({{0, 0}, {0.5, 1}, {1, 0}}, 3);
    CagdCrvStruct *Line = PlanarCrv({{1, 0}, {2, 0.3}}, 2);
    CagdCrvStruct *Both = CagdMergeCrvCrv(Curved, Line, true);
    ASSERT_NE(Both, nullptr);
    const double R = 0.15;
    CagdCrvStruct *Round = MvarRoundChamferCrvAtC1Discont(Both, 2, R);
    ASSERT_NE(Round, nullptr);
    EXPECT_LT(WorstKink(Round), 1e-7);
    /* The fillet's points closest to the old corner: the circle centre is */
    /* R from both sides, found from the result's points near the corner.  */
    double t0, t1;
    CagdCrvDomain(Round, &t0, &t1);
    double Near[3] = {0, 0, 0}, Best = 1e300;
    for (int k = 0; k <= 20000; k++) {
        double Q[3];
        CagdCrvEvalE3(Round, t0 + (t1 - t0) * k / 20000.0, Q);
        const double d = std::hypot(Q[0] - 1.0, Q[1]);
        if (d < Best)
            Best = d, Near[0] = Q[0], Near[1] = Q[1];
    }
    EXPECT_GT(Best, 1e-3);
    /* The centre lies on the normal through the nearest fillet point, R in. */
    const double Dir[2] = {(Near[0] - 1.0) / Best, Near[1] / Best};
    const double C[2] = {Near[0] + R * Dir[0], Near[1] + R * Dir[1]};
    EXPECT_NEAR(DistTo(Curved, C), R, 1e-5);
    EXPECT_NEAR(DistTo(Line, C), R, 1e-5);
    CagdCrvFree(Round);
    CagdCrvFree(Both);
    CagdCrvFree(Line);
    CagdCrvFree(Curved);
}

} // namespace
