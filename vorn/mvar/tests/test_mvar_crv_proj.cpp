#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_crv_proj.h"

namespace {

/* The paraboloid z = x^2 + y^2, x = 2u - 1, y = 2v - 1 on [0, 1]^2. */
CagdSrfStruct *Paraboloid()
{
    CagdSrfStruct *Srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    const double Z[3][3] = {{2, 0, 2}, {0, -2, 0}, {2, 0, 2}};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            Srf->Points[1][i + 3 * j] = i - 1.0;
            Srf->Points[2][i + 3 * j] = j - 1.0;
            Srf->Points[3][i + 3 * j] = Z[j][i];
        }
    return Srf;
}

/* The segment from A to B as a linear Bezier curve on [0, 1]. */
CagdCrvStruct *Segment(const double A[3], const double B[3])
{
    CagdCrvStruct *Crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int c = 0; c < 3; c++) {
        Crv->Points[c + 1][0] = A[c];
        Crv->Points[c + 1][1] = B[c];
    }
    return Crv;
}

/* The curve u -> S(u, v0) of the paraboloid: x = 2u - 1, y = 2 v0 - 1,  */
/* z = x^2 + y^2, lifted by Lift.                                          */
CagdCrvStruct *IsoCurve(double v0, double Lift)
{
    const double y = 2 * v0 - 1;
    CagdCrvStruct *Crv = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    const double X[3] = {-1, 0, 1}, X2[3] = {1, -1, 1};
    for (int i = 0; i < 3; i++) {
        Crv->Points[1][i] = X[i];
        Crv->Points[2][i] = y;
        Crv->Points[3][i] = X2[i] + y * y + Lift;
    }
    return Crv;
}

std::vector<std::vector<std::array<double, 2>>> Runs(MvarPolylineStruct *Polys)
{
    std::vector<std::vector<std::array<double, 2>>> R;
    for (const MvarPolylineStruct *P = Polys; P != nullptr; P = P->Pnext) {
        R.emplace_back();
        for (const MvarPtStruct *p = P->Pl; p != nullptr; p = p->Pnext) {
            EXPECT_EQ(p->Dim, 2);
            R.back().push_back({p->Pt[0], p->Pt[1]});
        }
    }
    MvarPolylineFreeList(Polys);
    return R;
}

std::vector<int> GlblProjCodes;

} // namespace

TEST(MvarCrvProj, OrthogonalFeetLieOnTheNormalsThroughTheCurve)
{
    /* A plane: the feet are the segment's shadow, in order along it. */
    CagdSrfStruct *Pl = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    const double A[3] = {-0.5, 0, 1}, B[3] = {0.5, 0, 1};
    CagdCrvStruct *Seg = Segment(A, B);
    auto R = Runs(MvarMVOrthoCrvProjOnSrf(Seg, Pl, 0.01));
    ASSERT_EQ(R.size(), 1u);
    ASSERT_GE(R[0].size(), 2u);
    for (const auto &p : R[0]) {
        CagdRType P[3];
        CagdSrfEvalE3(Pl, p[0], p[1], P);
        EXPECT_NEAR(P[1], 0.0, 1e-9);
        EXPECT_NEAR(P[2], 0.0, 1e-12);
        EXPECT_GE(P[0], -0.5 - 1e-9);
        EXPECT_LE(P[0], 0.5 + 1e-9);
    }
    CagdRType P0[3], P1[3];
    CagdSrfEvalE3(Pl, R[0].front()[0], R[0].front()[1], P0);
    CagdSrfEvalE3(Pl, R[0].back()[0], R[0].back()[1], P1);
    EXPECT_NEAR(P0[0], -0.5, 1e-9);
    EXPECT_NEAR(P1[0], 0.5, 1e-9);

    /* A paraboloid and a skew segment above it: the normal line at each */
    /* foot meets the segment's line (their distance is zero).            */
    CagdSrfStruct *Par = Paraboloid();
    const double C[3] = {-0.6, -0.3, 1.5}, D[3] = {0.5, 0.4, 1.2};
    CagdCrvStruct *Skew = Segment(C, D);
    R = Runs(MvarMVOrthoCrvProjOnSrf(Skew, Par, 0.01));
    ASSERT_FALSE(R.empty());
    const double Dir[3] = {D[0] - C[0], D[1] - C[1], D[2] - C[2]};
    int Count = 0;
    for (const auto &Run : R)
        for (const auto &p : Run) {
            const double x = 2 * p[0] - 1, y = 2 * p[1] - 1;
            const double S[3] = {x, y, x * x + y * y}, N[3] = {-2 * x, -2 * y, 1};
            const double W[3] = {N[1] * Dir[2] - N[2] * Dir[1], N[2] * Dir[0] - N[0] * Dir[2],
                                 N[0] * Dir[1] - N[1] * Dir[0]};
            const double Gap[3] = {C[0] - S[0], C[1] - S[1], C[2] - S[2]};
            const double Dist = std::fabs(W[0] * Gap[0] + W[1] * Gap[1] + W[2] * Gap[2]) /
                                std::sqrt(W[0] * W[0] + W[1] * W[1] + W[2] * W[2]);
            EXPECT_LT(Dist, 1e-7);
            Count++;
        }
    EXPECT_GT(Count, 10);
    CagdCrvFree(Seg);
    CagdCrvFree(Skew);
    CagdSrfFree(Pl);
    CagdSrfFree(Par);
}

TEST(MvarCrvProj, CurvesOnTheSurfaceAreFoundByDistanceOrByTwoCoordinates)
{
    CagdSrfStruct *Par = Paraboloid();
    struct Case {
        double Lift;
        bool Found;
    } Cases[] = {{0.0, true}, {0.5, false}};
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Lift);
        CagdCrvStruct *Crv = IsoCurve(0.3, c.Lift);
        for (int Axes : {0, 12, 13, 23}) {
            SCOPED_TRACE(Axes);
            auto R = Runs(Axes == 0 ? MvarIsCrvOnSrf2(Crv, Par, 0.003, 0.01, 1e-12)
                                    : MvarIsCrvOnSrf1(Crv, Par, Axes, 0.003, 0.01, 1e-12));
            if (!c.Found) {
                EXPECT_TRUE(R.empty());
                continue;
            }
            /* Matching y and z also pairs the curve with its mirror image */
            /* x -> -x, whose x agrees within Tol only near x = 0.          */
            ASSERT_EQ(R.size(), Axes == 23 ? 2u : 1u);
            std::sort(R.begin(), R.end(), [](const auto &a, const auto &b) { return a.size() > b.size(); });
            for (const auto &p : R[0])
                EXPECT_NEAR(p[1], 0.3, 1e-7);
            EXPECT_NEAR(std::min(R[0].front()[0], R[0].back()[0]), 0.0, 1e-9);
            EXPECT_NEAR(std::max(R[0].front()[0], R[0].back()[0]), 1.0, 1e-9);
            for (size_t k = 1; k < R.size(); k++)
                for (const auto &p : R[k])
                    EXPECT_LT(std::fabs(2 * p[0] - 1), 0.01);
        }
        CagdCrvFree(Crv);
    }
    CagdSrfFree(Par);
}

TEST(MvarCrvProj, InverseProjectionFollowsTheNearestPoints)
{
    /* The skew segment above the plane: its shadow in (u, v), within Tol. */
    CagdSrfStruct *Pl = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    const double A[3] = {-0.8, -0.5, 0.7}, B[3] = {0.6, 0.9, 0.3};
    CagdCrvStruct *Seg = Segment(A, B);
    MvarInverseCrvOnSrfProjStruct *Prep = MvarInverseCrvOnSrfProjPrep(Pl);
    ASSERT_NE(Prep, nullptr);
    for (int Euclidean : {0, 1}) {
        CagdCrvStruct *Crvs = MvarInverseCrvOnSrfProj(Seg, Pl, Prep, 1e-6, Euclidean, 0.0);
        ASSERT_NE(Crvs, nullptr);
        EXPECT_EQ(Crvs->Pnext, nullptr);
        for (int i = 0; i <= 20; i++) {
            const double t = i / 20.0;
            CagdRType R[CAGD_MAX_PT_SIZE], P[3];
            CagdCrvEvalToData(Crvs, t, R);
            if (Euclidean)
                std::copy(R + 1, R + 4, P);
            else
                CagdSrfEvalE3(Pl, R[1], R[2], P);
            EXPECT_NEAR(P[0], A[0] + t * (B[0] - A[0]), 1e-6);
            EXPECT_NEAR(P[1], A[1] + t * (B[1] - A[1]), 1e-6);
            EXPECT_NEAR(P[2], 0.0, 1e-12);
        }
        CagdCrvFreeList(Crvs);
    }
    /* Beyond MaxDist nothing is left. */
    EXPECT_EQ(MvarInverseCrvOnSrfProj(Seg, Pl, Prep, 1e-6, 0, 0.1), nullptr);
    MvarInverseCrvOnSrfProjFree(Prep);

    /* Above the paraboloid's axis at height h > 1/2 the nearest points   */
    /* are the circle r^2 = h - 1/2; a segment across the axis at h = 0.8  */
    /* jumps there from one side of the bowl to the other and is cut.     */
    CagdSrfStruct *Par = Paraboloid();
    Prep = MvarInverseCrvOnSrfProjPrep(Par);
    const double C[3] = {-0.5, 0, 0.8}, D[3] = {0.5, 0, 0.8};
    CagdCrvStruct *Across = Segment(C, D);
    CagdCrvStruct *Crvs = MvarInverseCrvOnSrfProj(Across, Par, Prep, 1e-4, 0, 0.0);
    ASSERT_NE(Crvs, nullptr);
    ASSERT_NE(Crvs->Pnext, nullptr);
    EXPECT_EQ(Crvs->Pnext->Pnext, nullptr);
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext)
        for (int i = 0; i < c->Length; i++) {
            /* Each side's feet lie in the plane y = 0 on its own side (next */
            /* to the axis the distance hardly changes along the circle,   */
            /* so they settle more slowly there).                          */
            EXPECT_NEAR(c->Points[2][i], 0.5, 1e-5);
            EXPECT_EQ(c->Points[1][i] < 0.5, c == Crvs);
        }
    CagdCrvFreeList(Crvs);
    MvarInverseCrvOnSrfProjFree(Prep);
    CagdCrvFree(Across);
    CagdCrvFree(Seg);
    CagdSrfFree(Pl);
    CagdSrfFree(Par);
}

TEST(MvarCrvProj, BadInputIsReported)
{
    CagdSrfStruct *Pl = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    const double A[3] = {-0.5, 0, 1}, B[3] = {0.5, 0, 1};
    CagdCrvStruct *Seg = Segment(A, B);
    GlblProjCodes.clear();
    VornLibFatalErrorFuncType Old = MvarSetFatalErrorFunc([](int Code) { GlblProjCodes.push_back(Code); });
    EXPECT_EQ(MvarMVOrthoCrvProjOnSrf(nullptr, Pl, 0.01), nullptr);
    EXPECT_EQ(MvarMVOrthoCrvProjOnSrf(Seg, Pl, 0.0), nullptr);
    EXPECT_EQ(MvarIsCrvOnSrf1(Seg, Pl, 14, 0.003, 0.01, 1e-12), nullptr);
    EXPECT_EQ(MvarIsCrvOnSrf2(Seg, Pl, -1, 0.01, 1e-12), nullptr);
    EXPECT_EQ(MvarInverseCrvOnSrfProj(Seg, Pl, nullptr, 0.01, 0, 0), nullptr);
    MvarSetFatalErrorFunc(Old);
    EXPECT_EQ(GlblProjCodes, (std::vector<int>{LIB_ERR_NULL_ARGUMENT, LIB_ERR_PARAM_OUT_DOMAIN, LIB_ERR_DIR_NOT_VALID,
                                               LIB_ERR_PARAM_OUT_DOMAIN, LIB_ERR_NULL_ARGUMENT}));
    CagdCrvFree(Seg);
    CagdSrfFree(Pl);
}
