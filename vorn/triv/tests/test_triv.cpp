/*
 * Checks the evaluation, iso-surfaces, boundary faces and error reports of trivariates against
 * values computed here independently. The expected values come from an explicit Bernstein sum,
 * from the identity map that Greville points give, or from the known faces of a box. Helpers build
 * the small trivariates, and each test frees what it builds. The last test damages one field of a
 * valid record at a time and repairs it before going on, while a hook collects the reported codes
 * for counting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

namespace {

// Multiplies up one factor at a time; after step i the value is the whole number C(n - k + i, i),
// so the division leaves no remainder. Binom(4, 2) goes 1, 3, 6.
double Binom(int n, int k)
{
    double r = 1.0;
    for (int i = 1; i <= k; i++)
        r = r * (n - k + i) / i;
    return r;
}

// At the ends this relies on std::pow(0, 0) being 1: for t = 0 the function of index 0 is then 1
// and the others are 0.
double Bern(int n, int i, double t)
{
    return Binom(n, i) * std::pow(t, i) * std::pow(1.0 - t, n - i);
}

/* A rational Bezier trivariate with scattered points and weights. */
TrivTVStruct *ScatteredBzrTV(int L, int M, int N)
{
    TrivTVStruct *TV = TrivTVNew(TRIV_TVBEZIER_TYPE, CAGD_PT_P3_TYPE, L, M, N);
    for (int p = 0; p < L * M * N; p++) {
        // Weights stay between 0.7 and 1.3, so the denominator cannot vanish inside the domain.
        // The other three coordinates are homogeneous, already multiplied by the weight.
        TV->Points[0][p] = 1.0 + 0.3 * std::sin(1.7 * p);
        for (int c = 1; c <= 3; c++)
            TV->Points[c][p] = std::cos(0.9 * p * c + c) * 2.0;
    }
    return TV;
}

// The hook is a plain function and cannot capture a test's locals, so the codes are gathered here;
// a test clears the list before it counts.
std::vector<int> GlblCodes;
void Hook(int Code)
{
    GlblCodes.push_back(Code);
}

TEST(TrivEval, RationalBezierMatchesTheTensorBernsteinFormula)
{
    TrivTVStruct *TV = ScatteredBzrTV(3, 2, 4);
    const double Params[][3] = {{0, 0, 0}, {1, 1, 1}, {0.3, 0.7, 0.2}, {0.9, 0.1, 0.55}, {0.5, 0.5, 0.5}};
    for (const auto &t : Params) {
        double H[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; k++)
            for (int j = 0; j < 2; j++)
                for (int i = 0; i < 3; i++) {
                    const double B = Bern(2, i, t[0]) * Bern(1, j, t[1]) * Bern(3, k, t[2]);
                    // The u index runs fastest, then v, then w, with 3 points to a row and 3 * 2 =
                    // 6 to a plane. The last point (2, 1, 3) has index 2 + 3 + 18 = 23 of 24.
                    const int p = i + j * 3 + k * 6;
                    for (int c = 0; c < 4; c++)
                        H[c] += B * TV->Points[c][p];
                }
        CagdRType R[CAGD_MAX_PT_SIZE], E[3];
        ASSERT_NE(TrivTVEvalToData(TV, t[0], t[1], t[2], R), nullptr);
        ASSERT_TRUE(TrivTVEvalE3(TV, t[0], t[1], t[2], E));
        // The raw evaluation stays homogeneous with the weight at index 0, while TrivTVEvalE3 has
        // divided by it; hence the two different comparisons.
        for (int c = 0; c < 4; c++)
            EXPECT_NEAR(R[c], H[c], 1e-12);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(E[c], H[c + 1] / H[0], 1e-12);
    }
    TrivTVFree(TV);
}

/* Control points at the Greville abscissae reproduce (u, v, w) for any knots. */
TEST(TrivEval, BsplineWithGrevillePointsIsTheIdentity)
{
    const int L[3] = {5, 4, 6}, K[3] = {3, 2, 4};
    TrivTVStruct *TV = TrivBspTVNew(L[0], L[1], L[2], K[0], K[1], K[2], CAGD_PT_E3_TYPE);
    // These point at the trivariate's own knots, so the edits below change both the evaluated
    // trivariate and the Greville abscissae computed from it.
    CagdRType *KV[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    for (int d = 0; d < 3; d++) {
        BspKnotUniformOpen(L[d], K[d], KV[d]);
        BspKnotAffineTrans2(KV[d], L[d] + K[d], 0.0, 1.0);
    }
    // Rescaled, the u knots were 0, 0, 0, 1/3, 2/3, 1, 1, 1, and 1/3 becomes 0.2. In w the 2/3
    // becomes 0.7. Both vectors stay in ascending order.
    KV[0][3] = 0.2; /* Uneven interior knots. */
    KV[2][5] = 0.7;
    // The mean of the K - 1 knots after knot i. In u, with order 3, point 1 gets (0 + 0.2) / 2 =
    // 0.1. The knots must be final before this is used.
    auto Greville = [&](int d, int i) {
        double s = 0.0;
        for (int m = 1; m < K[d]; m++)
            s += KV[d][i + m];
        return s / (K[d] - 1);
    };
    for (int k = 0; k < L[2]; k++)
        for (int j = 0; j < L[1]; j++)
            for (int i = 0; i < L[0]; i++) {
                const int p = i + j * L[0] + k * L[0] * L[1];
                TV->Points[1][p] = Greville(0, i);
                TV->Points[2][p] = Greville(1, j);
                TV->Points[3][p] = Greville(2, k);
            }
    CagdRType Lim[6];
    ASSERT_TRUE(TrivTVDomain(TV, &Lim[0], &Lim[1], &Lim[2], &Lim[3], &Lim[4], &Lim[5]));
    EXPECT_DOUBLE_EQ(Lim[0], 0.0);
    EXPECT_DOUBLE_EQ(Lim[5], 1.0);
    // The samples include both ends of u, the upper end of w, and 0.69 and 0.71 on either side of
    // the moved w knot 0.7, where a wrong choice of span would show.
    for (double u : {0.0, 0.15, 0.5, 1.0})
        for (double w : {0.05, 0.69, 0.71, 1.0}) {
            CagdRType E[3];
            ASSERT_TRUE(TrivTVEvalE3(TV, u, 0.4, w, E));
            EXPECT_NEAR(E[0], u, 1e-12);
            EXPECT_NEAR(E[1], 0.4, 1e-12);
            EXPECT_NEAR(E[2], w, 1e-12);
        }
    TrivTVFree(TV);
}

TEST(TrivIsoSrf, IsoSurfacesAgreeWithTheTrivariate)
{
    TrivTVStruct *TV = ScatteredBzrTV(3, 4, 2);
    const CagdSrfDirType Dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    for (int d = 0; d < 3; d++) {
        const double t = 0.37;
        CagdSrfStruct *Srf = TrivSrfFromTV(TV, t, Dirs[d]);
        ASSERT_NE(Srf, nullptr);
        for (double a : {0.0, 0.25, 0.8})
            for (double b : {0.1, 1.0}) {
                double p[3] = {a, b, 0};
                /* The surface runs over the other two directions in order. */
                double uvw[3];
                // The index s moves on only when a free direction takes a value. For d = 1 the
                // parameters become (a, 0.37, b), and p[2] is not read.
                for (int e = 0, s = 0; e < 3; e++)
                    uvw[e] = e == d ? t : p[s++];
                CagdRType S[3], E[3];
                ASSERT_TRUE(CagdSrfEvalE3(Srf, a, b, S));
                ASSERT_TRUE(TrivTVEvalE3(TV, uvw[0], uvw[1], uvw[2], E));
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(S[c], E[c], 1e-12);
            }
        CagdSrfFree(Srf);
    }
    TrivTVFree(TV);
}

/* A box [0,2] x [0,3] x [0,1] as a trilinear trivariate. */
TrivTVStruct *BoxTV(double X, double Y, double Z)
{
    TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    // The three bits of p are the u, v and w indices of the corner: p = 5 is binary 101 and lies
    // at (X, 0, Z).
    for (int p = 0; p < 8; p++) {
        TV->Points[1][p] = (p & 1) ? X : 0.0;
        TV->Points[2][p] = (p & 2) ? Y : 0.0;
        TV->Points[3][p] = (p & 4) ? Z : 0.0;
    }
    return TV;
}

TEST(TrivBndry, SixFacesInOrderWithOutwardNormals)
{
    TrivTVStruct *TV = BoxTV(2, 3, 1);
    CagdSrfStruct *Srfs = TrivBndrySrfsFromTV(TV);
    ASSERT_NE(Srfs, nullptr);
    /* Face f lies on coordinate f / 2 at its minimum (even f) or maximum. */
    const double Max[3] = {2, 3, 1};
    int f = 0;
    for (const CagdSrfStruct *S = Srfs; S != nullptr; S = S->Pnext, f++) {
        const int Axis = f / 2;
        const double Level = f % 2 ? Max[Axis] : 0.0;
        CagdRType P[3], N[CAGD_MAX_PT_SIZE];
        for (double a : {0.0, 0.5, 1.0}) {
            ASSERT_TRUE(CagdSrfEvalE3(S, a, 1.0 - a, P));
            EXPECT_NEAR(P[Axis], Level, 1e-12) << "face " << f;
        }
        ASSERT_NE(CagdSrfNormalToData(S, 0.5, 0.5, true, N), nullptr);
        // The normal starts at index 1 of the array. Face 3, for example, has axis 1 and lies at y
        // = 3, so its y component must be +1; face 2 at y = 0 must give -1.
        EXPECT_NEAR(N[1 + Axis], f % 2 ? 1.0 : -1.0, 1e-12) << "face " << f;
    }
    EXPECT_EQ(f, 6);
    CagdSrfFreeList(Srfs);
    TrivTVFree(TV);
}

TEST(TrivEval, BrokenRecordsAreReportedNotRead)
{
    VornLibFatalErrorFuncType Old = TrivSetFatalErrorFunc(Hook);
    GlblCodes.clear();
    TrivTVStruct *TV = BoxTV(1, 1, 1);
    CagdRType R[CAGD_MAX_PT_SIZE];
    EXPECT_EQ(TrivTVEvalToData(nullptr, 0, 0, 0, R), nullptr);
    // The right plane size for 2 x 2 control points is 4, and it is put back before the next field
    // is broken, so each call meets a single defect.
    TV->UVPlane = 7;
    EXPECT_EQ(TrivTVEvalToData(TV, 0, 0, 0, R), nullptr);
    TV->UVPlane = 4;
    TV->WOrder = 5; /* Bezier order beyond its length. */
    EXPECT_EQ(TrivBndrySrfsFromTV(TV), nullptr);
    TV->WOrder = 2;
    // The repaired record must work again, which shows that the earlier refusals came from the
    // broken fields. This call adds no code to the list.
    CagdSrfStruct *Ok = TrivSrfFromTV(TV, 0.5, CAGD_CONST_U_DIR);
    EXPECT_NE(Ok, nullptr);
    CagdSrfFree(Ok);
    EXPECT_EQ(TrivSrfFromTV(TV, 0.5, static_cast<CagdSrfDirType>(0)), nullptr);
    TV->UVPlane = 3;
    EXPECT_EQ(TrivTVVolume(TV, 0), 0.0);
    EXPECT_EQ(TrivTVVolume(nullptr, 1), 0.0);
    TV->UVPlane = 4;
    // One report for each refusal: the null and the wrong-plane evaluation, the order, the
    // direction 0, and the two volumes.
    EXPECT_EQ(GlblCodes.size(), 6u);
    TrivSetFatalErrorFunc(Old);
    TrivTVFree(TV);
}

} // namespace
