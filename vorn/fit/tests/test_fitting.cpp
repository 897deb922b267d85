/*
 * Checks B-spline curve and surface fitting, and line and plane fits, against answers known
 * beforehand. Most tests sample a known shape or build points with a known error, hand them over
 * as linked chains, and then evaluate the result at the samples or on a denser grid. Shapes that
 * lie in the space of the fit must come back to rounding, while smaller spaces must leave an error
 * that shrinks as coefficients are added. Refusals are checked by the returned value together with
 * the reports an ErrorCounter collects. The tests free the chains, curves and surfaces they make,
 * also after a refused call.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "cagd/tests/cagd_test_util.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "fit/tests/fit_test_util.h"

namespace {

using cagd_test::ErrorCounter;
using namespace fit_test;

// Seven unevenly spaced points, so the parametrisations that depend on distance differ from the
// uniform one. The parameter and knot arrays written out in GivenKnotsAndParametersAreHonoured are
// sized for this count.
const std::vector<std::array<double, 3>> CurveSamples = {{0, 0, 0},     {1, 2, 0.5},  {2.5, 2.2, 1}, {4, 0.5, 0},
                                                         {4.2, -1, -1}, {6, -1.5, 0}, {7, 1, 2}};

TEST(Interpolation, PassesThroughEveryPointForEachParametrisation)
{
    const CagdParametrizationType Params[] = {CAGD_UNIFORM_PARAM, CAGD_CENTRIPETAL_PARAM, CAGD_CHORD_LEN_PARAM,
                                              CAGD_NIELSON_FOLEY_PARAM};
    CagdCtlPtStruct *Pts = Chain(CurveSamples);
    for (CagdParametrizationType P : Params)
        for (int Order : {2, 3, 4}) {
            SCOPED_TRACE(::testing::Message() << "param " << P << " order " << Order);
            CagdCrvStruct *Crv = BspCrvInterpPts2(Pts, Order, 0, P, false, false);
            ASSERT_NE(Crv, nullptr);
            // A size of 0 asks for as many coefficients as there are points, which makes the fit
            // an interpolation.
            EXPECT_EQ(Crv->Length, (int)CurveSamples.size());
            double t0, t1, E[3];
            CagdCrvDomain(Crv, &t0, &t1);
            CagdCrvEvalE3(Crv, t0, E);
            // The first and last points must lie at the ends of the domain whichever
            // parametrisation is used, so they can be checked at known parameters and more tightly
            // than the rest.
            EXPECT_LT(Dist(E, CurveSamples.front().data()), 1e-10);
            CagdCrvEvalE3(Crv, t1, E);
            EXPECT_LT(Dist(E, CurveSamples.back().data()), 1e-10);
            // The inner parameters depend on the parametrisation, so the inner points are checked
            // by their distance to the curve instead of at a given parameter.
            for (const auto &S : CurveSamples)
                EXPECT_LT(DistToCrv(Crv, S.data()), 1e-9);
            CagdCrvFree(Crv);
        }
    CagdCtlPtFreeList(Pts);
}

// This pins down where the points are met, which a distance to the curve cannot show. With seven
// points, point i must lie at i / 6, so point 3 is at 0.5.
TEST(Interpolation, UniformParametrisationHitsPointsAtEvenParameters)
{
    CagdCtlPtStruct *Pts = Chain(CurveSamples);
    CagdCrvStruct *Crv = BspCrvInterpPts2(Pts, 4, 0, CAGD_UNIFORM_PARAM, false, false);
    ASSERT_NE(Crv, nullptr);
    const int n = (int)CurveSamples.size();
    for (int i = 0; i < n; i++) {
        double E[3];
        CagdCrvEvalE3(Crv, (double)i / (n - 1), E);
        EXPECT_LT(Dist(E, CurveSamples[i].data()), 1e-10) << i;
    }
    CagdCrvFree(Crv);
    CagdCtlPtFreeList(Pts);
}

TEST(Interpolation, PeriodicCurveClosesSmoothlyThroughThePoints)
{
    std::vector<std::array<double, 3>> Ring;
    // Eight points with radii alternating between 1 and 1.3. The height climbs from 0 to 0.7 and
    // must drop back across the seam, so a smooth closure does not come from the data alone.
    for (int i = 0; i < 8; i++)
        Ring.push_back({std::cos(i * M_PI / 4) * (1 + 0.3 * (i % 2)), std::sin(i * M_PI / 4), 0.1 * i});
    CagdCtlPtStruct *Pts = Chain(Ring);
    CagdCrvStruct *Crv = BspCrvInterpPts2(Pts, 4, 0, CAGD_CHORD_LEN_PARAM, true, false);
    ASSERT_NE(Crv, nullptr);
    EXPECT_TRUE(Crv->Periodic);
    for (const auto &S : Ring)
        EXPECT_LT(DistToCrv(Crv, S.data()), 1e-9);
    double t0, t1, A[2][3], B[2][3];
    CagdCrvDomain(Crv, &t0, &t1);
    // Row 0 holds the position and row 1 the first derivative. Both must agree at the two ends of
    // the domain; the derivative gets a looser bound.
    CagdCrvEvalDerivsE3(Crv, t0, 1, A);
    CagdCrvEvalDerivsE3(Crv, t1, 1, B);
    EXPECT_LT(Dist(A[0], B[0]), 1e-10);
    EXPECT_LT(Dist(A[1], B[1]), 1e-8);
    CagdCrvFree(Crv);
    CagdCtlPtFreeList(Pts);
}

TEST(Interpolation, GivenKnotsAndParametersAreHonoured)
{
    CagdCtlPtStruct *Pts = Chain(CurveSamples);
    // Each inner parameter lies strictly inside the support of its own basis function, KV[i] <
    // t[i] < KV[i + 4], which is what makes the system solvable. For i = 5 that is 0.5 < 0.8 < 1.
    // Keep this when changing either array.
    const double t[7] = {0, 0.1, 0.25, 0.5, 0.6, 0.8, 1.0};
    const double KV[11] = {0, 0, 0, 0, 0.2, 0.5, 0.7, 1, 1, 1, 1};
    CagdCrvStruct *Crv = BspCrvInterpolate(Pts, t, KV, 7, 4, false);
    ASSERT_NE(Crv, nullptr);
    for (int i = 0; i < 7; i++) {
        double E[3];
        CagdCrvEvalE3(Crv, t[i], E);
        EXPECT_LT(Dist(E, CurveSamples[i].data()), 1e-10);
    }
    CagdCrvFree(Crv);

    /* Fewer coefficients: a fit; the end-point variant keeps both ends. */
    const double KV5[9] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
    // Five coefficients for seven points cannot in general meet them all, so only the two ends are
    // checked, and these to 1e-12.
    CagdCrvStruct *Fit = BspCrvInterpPts3(Pts, t, KV5, 5, 4, false);
    ASSERT_NE(Fit, nullptr);
    double E[3];
    CagdCrvEvalE3(Fit, 0.0, E);
    EXPECT_LT(Dist(E, CurveSamples.front().data()), 1e-12);
    CagdCrvEvalE3(Fit, 1.0, E);
    EXPECT_LT(Dist(E, CurveSamples.back().data()), 1e-12);
    CagdCrvFree(Fit);
    CagdCtlPtFreeList(Pts);
}

/* A cubic polynomial curve as an order-4 B-spline over [2, 5]. */
CagdCrvStruct *KnownCubic()
{
    // Four coefficients of order 4 need eight knots, four at each end, which leaves a single span.
    // The domain is not [0, 1], so a fit that loses the source's domain shows up. The caller frees
    // the curve.
    CagdCrvStruct *Crv = BspCrvNew(4, 4, CAGD_PT_E3_TYPE);
    const double P[4][3] = {{0, 0, 0}, {1, 3, -1}, {3, -2, 2}, {4, 1, 0}};
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            Crv->Points[c + 1][i] = P[i][c];
    for (int k = 0; k < 8; k++)
        Crv->KnotVector[k] = k < 4 ? 2.0 : 5.0;
    return Crv;
}

TEST(LeastSquares, FitOfAKnownCubicReproducesIt)
{
    CagdCrvStruct *Cubic = KnownCubic();
    // Size 4 is the cubic's own space. Size 7 adds knots, and the larger space still contains the
    // cubic, so both must give it back, with or without the ends held.
    for (CagdParametrizationType P : {CAGD_KV_NODAL_PARAM, CAGD_UNIFORM_PARAM})
        for (bool Ends : {false, true})
            for (int Size : {4, 7}) {
                SCOPED_TRACE(::testing::Message() << "param " << P << " ends " << Ends << " size " << Size);
                // The negative start value makes the later check for Err >= 0 show that the fit
                // really wrote an error.
                double Err = -1.0;
                CagdCrvStruct *Fit = BspCrvFitLstSqr(Cubic, 4, Size, false, P, Ends, true, &Err);
                ASSERT_NE(Fit, nullptr);
                EXPECT_EQ(Fit->Length, Size);
                EXPECT_GE(Err, 0.0);
                EXPECT_LT(Err, 1e-9);
                double t0, t1;
                CagdCrvDomain(Fit, &t0, &t1);
                EXPECT_DOUBLE_EQ(t0, 2.0);
                EXPECT_DOUBLE_EQ(t1, 5.0);
                // The 301 even samples compare the curves at equal parameters, so a fit with the
                // right shape but a different speed would fail.
                for (int i = 0; i <= 300; i++) {
                    double t = 2.0 + 3.0 * i / 300, A[3], B[3];
                    CagdCrvEvalE3(Cubic, t, A);
                    CagdCrvEvalE3(Fit, t, B);
                    EXPECT_LT(Dist(A, B), 1e-9);
                }
                CagdCrvFree(Fit);
            }
    CagdCrvFree(Cubic);
}

TEST(LeastSquares, LowerOrderFitIsTheBestApproximation)
{
    /* A quadratic fit of a cubic cannot be exact, but more coefficients help. */
    CagdCrvStruct *Cubic = KnownCubic();
    double Err4 = 0, Err12 = 0;
    // With simple inner knots, an open basis of order 3 has 2 spans for 4 coefficients and 10 for
    // 12. The two fits differ in size alone, so their errors can be compared.
    CagdCrvStruct *F4 = BspCrvFitLstSqr(Cubic, 3, 4, false, CAGD_KV_NODAL_PARAM, true, true, &Err4),
                  *F12 = BspCrvFitLstSqr(Cubic, 3, 12, false, CAGD_KV_NODAL_PARAM, true, true, &Err12);
    ASSERT_NE(F4, nullptr);
    ASSERT_NE(F12, nullptr);
    // The small fit must have a real error; otherwise the ratio checked next would compare
    // rounding noise.
    EXPECT_GT(Err4, 1e-6);
    EXPECT_LT(Err12, Err4 / 4);
    CagdCrvFree(F4);
    CagdCrvFree(F12);
    CagdCrvFree(Cubic);
}

TEST(SurfaceInterpolation, GridIsInterpolatedAndPolynomialsReproduced)
{
    /* CurveSamples of a bicubic polynomial surface on a 6 x 5 grid. */
    auto F = [](double u, double v) {
        // The degree is at most 2 in u and 3 in v. Order 4 in both directions therefore holds this
        // surface exactly, but order 3 cannot hold the v * v * v term.
        return std::array<double, 3>{u + 0.2 * v, v - 0.1 * u * u, u * u * v - v * v * v + 0.5 * u * v};
    };
    const int R = 6, L = 5;
    std::vector<CagdPtStruct *> Rows(R + 1, nullptr);
    for (int r = 0; r < R; r++) {
        CagdPtStruct *Head = NULL;
        // The loop counts down from L - 1 to 0 and each point goes in front, so the finished row
        // runs in increasing v.
        for (int j = L; j-- > 0;) {
            CagdPtStruct *P = CagdPtNew();
            auto Q = F((double)r / (R - 1), (double)j / (L - 1));
            for (int c = 0; c < 3; c++)
                P->Pt[c] = Q[c];
            P->Pnext = Head;
            Head = P;
        }
        Rows[r] = Head;
    }
    // Grid is a view of the storage in Rows and owns nothing. The extra null entry at the end of
    // Rows marks where the rows stop, since no row count is passed.
    const CagdPtStruct **Grid = (const CagdPtStruct **)Rows.data();

    // Sizes of 0 give interpolation. Order 3 does not contain the surface, so the result is
    // compared at the grid points and not between them.
    CagdSrfStruct *Interp = BspSrfInterpPts(Grid, 3, 3, 0, 0, CAGD_UNIFORM_PARAM);
    ASSERT_NE(Interp, nullptr);
    for (int r = 0; r < R; r++)
        for (int j = 0; j < L; j++) {
            double E[3];
            CagdSrfEvalE3(Interp, (double)r / (R - 1), (double)j / (L - 1), E);
            auto Q = F((double)r / (R - 1), (double)j / (L - 1));
            EXPECT_LT(Dist(E, Q.data()), 1e-10);
        }
    CagdSrfFree(Interp);

    /* Order 4 x 4 with 4 x 4 coefficients: the cubic itself, exactly. */
    CagdSrfStruct *Fit = BspSrfInterpPts(Grid, 4, 4, 4, 4, CAGD_UNIFORM_PARAM);
    ASSERT_NE(Fit, nullptr);
    // Values such as 0.33 and 0.71 lie between the grid lines, so this shows that the whole
    // surface is reproduced and not just its samples.
    for (double u : {0.0, 0.33, 0.71, 1.0})
        for (double v : {0.0, 0.5, 0.9}) {
            double E[3];
            CagdSrfEvalE3(Fit, u, v, E);
            EXPECT_LT(Dist(E, F(u, v).data()), 1e-10);
        }
    CagdSrfFree(Fit);
    for (CagdPtStruct *Row : Rows)
        CagdPtFreeList(Row);
}

/* Known bicubics with uniform open knots over a shifted domain, polynomial */
/* and rational: a refit in their own space gives them back.               */
CagdSrfStruct *KnownBicubic(bool Rational, int ULen, int VLen)
{
    const CagdPointType PT = Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    CagdSrfStruct *Srf = BspSrfNew(ULen, VLen, 4, 4, PT);
    // The knots are laid out first and then mapped onto [-1, 2] in u and [0.5, 1.5] in v. The two
    // domains differ in place and length, so mixing up the directions would show. The caller frees
    // the surface.
    BspKnotUniformOpen(ULen, 4, Srf->UKnotVector);
    BspKnotUniformOpen(VLen, 4, Srf->VKnotVector);
    BspKnotAffineTrans2(Srf->UKnotVector, ULen + 4, -1.0, 2.0);
    BspKnotAffineTrans2(Srf->VKnotVector, VLen + 4, 0.5, 1.5);
    cagd_test::FillPoints(Srf->Points, ULen * VLen, PT);
    return Srf;
}

// The largest distance between two surfaces over 41 x 41 even parameter pairs from the domain of
// A. B must share that domain. Points are compared after evaluation to E3, so polynomial and
// rational surfaces are measured alike, but a peak between samples can be missed.
double SrfGap(const CagdSrfStruct *A, const CagdSrfStruct *B)
{
    double u0, u1, v0, v1, Max = 0.0;
    CagdSrfDomain(A, &u0, &u1, &v0, &v1);
    for (int i = 0; i <= 40; i++)
        for (int j = 0; j <= 40; j++) {
            double P[3], Q[3];
            const double u = u0 + (u1 - u0) * i / 40, v = v0 + (v1 - v0) * j / 40;
            CagdSrfEvalE3(A, u, v, P);
            CagdSrfEvalE3(B, u, v, Q);
            Max = std::max(Max, Dist(P, Q));
        }
    return Max;
}

TEST(SurfaceLeastSquares, FitOfAKnownBicubicReproducesIt)
{
    for (bool Rational : {false, true})
        for (CagdParametrizationType P : {CAGD_KV_NODAL_PARAM, CAGD_UNIFORM_PARAM})
            for (auto Size : {std::array<int, 2>{4, 4}, std::array<int, 2>{6, 5}}) {
                SCOPED_TRACE(::testing::Message()
                             << "rational " << Rational << " param " << P << " size " << Size[0] << "x" << Size[1]);
                // The source has the same orders and sizes as the fit. Size 4 x 4 is a single
                // patch, while 6 x 5 has 3 x 2 spans, so the inner knots have to agree too.
                CagdSrfStruct *Src = KnownBicubic(Rational, Size[0], Size[1]);
                double Err = -1.0;
                CagdSrfStruct *Fit = BspSrfFitLstSqr(Src, 4, 4, Size[0], Size[1], P, &Err);
                ASSERT_NE(Fit, nullptr);
                EXPECT_EQ(Fit->ULength, Size[0]);
                EXPECT_EQ(Fit->VLength, Size[1]);
                // A rational source must give a rational fit; falling back to a polynomial one
                // would change the space.
                EXPECT_EQ(Fit->PType, Src->PType);
                double d[4];
                CagdSrfDomain(Fit, &d[0], &d[1], &d[2], &d[3]);
                // The fit must keep the shifted domain, which SrfGap relies on when it evaluates
                // both surfaces at the same parameters.
                EXPECT_NEAR(d[0], -1.0, 1e-14);
                EXPECT_NEAR(d[1], 2.0, 1e-14);
                EXPECT_NEAR(d[2], 0.5, 1e-14);
                EXPECT_NEAR(d[3], 1.5, 1e-14);
                EXPECT_GE(Err, 0.0);
                EXPECT_LT(Err, 1e-9);
                EXPECT_LT(SrfGap(Src, Fit), 1e-9);
                CagdSrfFree(Fit);
                CagdSrfFree(Src);
            }
}

TEST(SurfaceLeastSquares, BezierInputIsRefittedExactly)
{
    for (bool Rational : {false, true}) {
        const CagdPointType PT = Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
        // Orders 4 and 3 differ on purpose, so swapped directions cannot go unnoticed. The 12
        // points filled next are 4 * 3 coefficients.
        CagdSrfStruct *Bzr = BzrSrfNew(4, 3, PT);
        cagd_test::FillPoints(Bzr->Points, 12, PT);
        double Err = -1.0;
        CagdSrfStruct *Fit = BspSrfFitLstSqr(Bzr, 4, 3, 4, 3, CAGD_KV_NODAL_PARAM, &Err);
        ASSERT_NE(Fit, nullptr);
        // The input is a Bezier surface but the result is a B-spline with one span each way, which
        // describes the same polynomials.
        EXPECT_EQ(Fit->GType, CAGD_SBSPLINE_TYPE);
        EXPECT_LT(Err, 1e-9);
        EXPECT_LT(SrfGap(Bzr, Fit), 1e-9) << "rational " << Rational;
        CagdSrfFree(Fit);
        CagdSrfFree(Bzr);
    }
}

TEST(SurfaceLeastSquares, CoarserFitsApproximateAndImproveWithSize)
{
    /* A biquadratic space cannot hold the bicubic; more coefficients help, */
    /* and the reported error bounds the true gap at the samples' density.  */
    CagdSrfStruct *Src = KnownBicubic(false, 7, 6);
    double ErrSmall = 0.0, ErrLarge = 0.0;
    // Order 3 gives 2 x 2 spans at size 4 x 4 and 14 x 14 at 16 x 16, when the inner knots are
    // simple. The test asks for a tenfold gain.
    CagdSrfStruct *Small = BspSrfFitLstSqr(Src, 3, 3, 4, 4, CAGD_UNIFORM_PARAM, &ErrSmall),
                  *Large = BspSrfFitLstSqr(Src, 3, 3, 16, 16, CAGD_UNIFORM_PARAM, &ErrLarge);
    ASSERT_NE(Small, nullptr);
    ASSERT_NE(Large, nullptr);
    EXPECT_GT(ErrSmall, 1e-3);
    EXPECT_LT(ErrLarge, ErrSmall / 10);
    // SrfGap looks at its own 41 x 41 points, which need not be those the error was taken at, so
    // the gap may exceed the reported error by up to a factor of 2.
    EXPECT_LT(SrfGap(Src, Large), 2 * ErrLarge);
    /* Chord-length parameters: the fit converges as the space grows. */
    double ErrCoarse = 0.0, ErrFine = 0.0;
    // Chord-length parameters need not match the parameters of the source, so even a bicubic fit
    // is not expected to be exact here. Only the gain from 6 x 6 to 24 x 24 is demanded.
    CagdSrfStruct *Coarse = BspSrfFitLstSqr(Src, 4, 4, 6, 6, CAGD_CHORD_LEN_PARAM, &ErrCoarse),
                  *Fine = BspSrfFitLstSqr(Src, 4, 4, 24, 24, CAGD_CHORD_LEN_PARAM, &ErrFine);
    ASSERT_NE(Coarse, nullptr);
    ASSERT_NE(Fine, nullptr);
    EXPECT_LT(ErrFine, ErrCoarse / 4);
    CagdSrfFree(Coarse);
    CagdSrfFree(Fine);
    CagdSrfFree(Small);
    CagdSrfFree(Large);

    ErrorCounter Errs;
    // Three refusals with one report each: no surface, fewer coefficients in u than the order (3
    // against 4), and an order of 0. The error pointer is null in all three.
    EXPECT_EQ(BspSrfFitLstSqr(NULL, 4, 4, 4, 4, CAGD_UNIFORM_PARAM, NULL), nullptr);
    EXPECT_EQ(BspSrfFitLstSqr(Src, 4, 4, 3, 4, CAGD_UNIFORM_PARAM, NULL), nullptr);
    EXPECT_EQ(BspSrfFitLstSqr(Src, 0, 4, 4, 4, CAGD_UNIFORM_PARAM, NULL), nullptr);
    EXPECT_EQ(Errs.Errors(), 3);
    CagdSrfFree(Src);
}

/* Scattered (u, v, x, y, z) samples of F; the caller frees the chain. */
template <typename FT> CagdCtlPtStruct *ScatChain(int Count, FT F)
{
    CagdCtlPtStruct *Head = NULL;
    for (int i = 0; i < Count; i++) {
        CagdCtlPtStruct *P = CagdCtlPtNew(CAGD_PT_E5_TYPE);
        // The sines give scattered but repeatable values, and 0.5 + 0.5 * sin brings them into [0,
        // 1]. A surface sampled through F must therefore cover the unit square.
        const double u = 0.5 + 0.5 * std::sin(12.9898 * i + 1.0), v = 0.5 + 0.5 * std::sin(78.233 * i + 2.0);
        auto Q = F(u, v);
        // The five coordinates start at index 1: u and v take 1 and 2, and x, y, z take 3 to 5.
        P->Coords[1] = u;
        P->Coords[2] = v;
        for (int c = 0; c < 3; c++)
            P->Coords[c + 3] = Q[c];
        P->Pnext = Head;
        Head = P;
    }
    return Head;
}

TEST(ScatteredFit, SamplesOfAKnownBicubicReproduceIt)
{
    CagdSrfStruct *Known = KnownBicubic(false, 5, 5);
    // KnownBicubic returns a shifted domain, but ScatChain draws u and v from [0, 1], so both knot
    // vectors of 5 + 4 = 9 knots are mapped back before sampling.
    BspKnotAffineTrans2(Known->UKnotVector, 9, 0.0, 1.0);
    BspKnotAffineTrans2(Known->VKnotVector, 9, 0.0, 1.0);
    auto F = [&](double u, double v) {
        std::array<double, 3> E;
        CagdSrfEvalE3(Known, u, v, E.data());
        return E;
    };
    // There are 300 samples for 25 coefficients, far more than needed to fix the surface, so the
    // fit has to return Known itself.
    CagdCtlPtStruct *Pts = ScatChain(300, F);
    CagdSrfStruct *Fit = BspSrfInterpScatPts(Pts, 4, 4, 5, 5, NULL, NULL);
    ASSERT_NE(Fit, nullptr);
    // The samples have five coordinates, but the surface has three: u and v are used up as
    // parameters.
    EXPECT_EQ(Fit->PType, CAGD_PT_E3_TYPE);
    EXPECT_LT(SrfGap(Known, Fit), 1e-9);
    CagdSrfFree(Fit);

    /* With given knots: the same space, the same surface. */
    Fit = BspSrfInterpScatPts(Pts, 4, 4, 5, 5, Known->UKnotVector, Known->VKnotVector);
    ASSERT_NE(Fit, nullptr);
    EXPECT_LT(SrfGap(Known, Fit), 1e-9);
    CagdSrfFree(Fit);
    CagdCtlPtFreeList(Pts);
    CagdSrfFree(Known);
}

TEST(ScatteredFit, SparseDataAreStillMetAndBadInputRefused)
{
    /* Six points for 36 coefficients: the fit stays finite and meets them. */
    auto F = [](double u, double v) { return std::array<double, 3>{u, v, std::sin(3 * u) * v}; };
    CagdCtlPtStruct *Pts = ScatChain(6, F);
    // With more unknowns than data, many surfaces meet the points. The test asks only that the
    // returned one does, and to 1e-4 instead of the tighter bounds used for well-determined fits.
    CagdSrfStruct *Fit = BspSrfInterpScatPts(Pts, 3, 3, 6, 6, NULL, NULL);
    ASSERT_NE(Fit, nullptr);
    for (const CagdCtlPtStruct *P = Pts; P != NULL; P = P->Pnext) {
        double E[3];
        CagdSrfEvalE3(Fit, P->Coords[1], P->Coords[2], E);
        // The address of Coords[3] serves as an array of x, y, z, skipping the parameters stored
        // before them.
        EXPECT_LT(Dist(E, &P->Coords[3]), 1e-4);
    }
    CagdSrfFree(Fit);

    ErrorCounter Errs;
    CagdCtlPtStruct *Flat = CagdCtlPtNew(CAGD_PT_E2_TYPE);
    const CagdRType Short[8] = {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5}; /* Domain [0, 0.5]. */
    // One report each for an empty chain, a point type without room for x, y, z, an order of 5
    // above the size 4, and knots that do not cover the data. For the last, the sample made with i
    // = 0 has u = 0.5 + 0.5 * sin(1), about 0.92, beyond the end at 0.5.
    EXPECT_EQ(BspSrfInterpScatPts(NULL, 3, 3, 4, 4, NULL, NULL), nullptr);
    EXPECT_EQ(BspSrfInterpScatPts(Flat, 3, 3, 4, 4, NULL, NULL), nullptr);
    EXPECT_EQ(BspSrfInterpScatPts(Pts, 5, 3, 4, 4, NULL, NULL), nullptr);
    EXPECT_EQ(BspSrfInterpScatPts(Pts, 4, 4, 4, 4, Short, NULL), nullptr);
    EXPECT_EQ(Errs.Errors(), 4);
    CagdCtlPtFreeList(Flat);
    CagdCtlPtFreeList(Pts);
}

TEST(LineAndPlaneFits, RecoverKnownLinesAndPlanes)
{
    /* Points on a line and on a plane, each taken twice, offset by +e and  */
    /* -e along a normal (LN, N), so that the centroid and the axes stay    */
    /* exact.                                                                */
    const double Dir[3] = {2 / 3.0, -1 / 3.0, 2 / 3.0}, LN[3] = {1 / std::sqrt(5.0), 2 / std::sqrt(5.0), 0},
                 Pos[3] = {1, 2, -1}, N[3] = {0, 0.6, 0.8}, A1[3] = {1, 0, 0}, A2[3] = {0, 0.8, -0.6};
    struct Row {
        const char *Name;
        double Offset;
    } Rows[] = {{"exact", 0.0}, {"noisy", 0.01}};
    // Head is taken by reference, so each call puts its point in front and moves the caller's
    // head. The order is reversed, which does not matter to a centroid or to axes of spread.
    auto Push = [](CagdPtStruct *&Head, const double P[3]) {
        CagdPtStruct *Q = CagdPtNew();
        for (int c = 0; c < 3; c++)
            Q->Pt[c] = P[c];
        Q->Pnext = Head;
        Head = Q;
    };
    for (const Row &R : Rows) {
        CagdPtStruct *Line = NULL, *Plane = NULL;
        // The steps -3 to 3 sum to zero, as do the signs, so the centroid is exactly Pos. In the
        // plane the points reach 6 along A1 but only 1 along A2, which makes A1 the clear main
        // axis.
        for (int i = -3; i <= 3; i++)
            for (int Sign : {-1, 1}) {
                double P[3];
                for (int c = 0; c < 3; c++)
                    P[c] = Pos[c] + i * Dir[c] + Sign * R.Offset * LN[c];
                Push(Line, P);
                for (int j : {-1, 1}) {
                    for (int c = 0; c < 3; c++)
                        P[c] = Pos[c] + 2 * i * A1[c] + j * A2[c] + Sign * R.Offset * N[c];
                    Push(Plane, P);
                }
            }
        double LDir[3], LPos[3], Pl[4], MVec[3], Cntr[3], CN = -1;
        const double LErr = CagdLineFitToPts(Line, LDir, LPos);
        const double PErr = CagdPlaneFitToPts(Plane, Pl, MVec, Cntr, &CN);
        EXPECT_NEAR(LErr, R.Offset, 1e-12) << R.Name;
        EXPECT_NEAR(PErr, R.Offset, 1e-12) << R.Name;
        EXPECT_LT(Dist(LPos, Pos), 1e-12) << R.Name;
        // A line's direction and a plane's normal are compared by absolute value here, as either
        // sign describes the same line or plane; the next test settles the sign.
        EXPECT_NEAR(std::fabs(LDir[0] * Dir[0] + LDir[1] * Dir[1] + LDir[2] * Dir[2]), 1.0, 1e-12) << R.Name;
        EXPECT_NEAR(std::fabs(Pl[0] * N[0] + Pl[1] * N[1] + Pl[2] * N[2]), 1.0, 1e-12) << R.Name;
        // Pl holds the normal and then the constant of the plane equation, which must vanish at
        // the centroid.
        EXPECT_NEAR(Pl[0] * Pos[0] + Pl[1] * Pos[1] + Pl[2] * Pos[2] + Pl[3], 0.0, 1e-12) << R.Name;
        EXPECT_NEAR(std::fabs(MVec[0]), 1.0, 1e-12) << R.Name; /* The long axis A1. */
        EXPECT_LT(Dist(Cntr, Pos), 1e-12) << R.Name;
        EXPECT_GE(CN, 0.0);
        EXPECT_LT(CN, R.Offset > 0 ? 1e-3 : 1e-14) << R.Name;
        CagdPtFreeList(Line);
        CagdPtFreeList(Plane);
    }
    ErrorCounter Errs;
    CagdPtStruct *One = CagdPtNew();
    double V[3], P[3], Pl[4];
    // A single point fixes no line and an empty list no plane. Both calls return -1, which cannot
    // be mistaken for a distance, and report once each.
    EXPECT_EQ(CagdLineFitToPts(One, V, P), -1.0);
    EXPECT_EQ(CagdPlaneFitToPts(NULL, Pl, NULL, NULL, NULL), -1.0);
    EXPECT_EQ(Errs.Errors(), 2);
    CagdPtFreeList(One);
}

TEST(LineAndPlaneFits, AxesPointTheirLargestComponentUpAndTheFitIsTheRMSDistance)
{
    /* Pairs of points at +e and -e across the line or plane keep the fit    */
    /* exact while e changes from pair to pair: the answer is the root mean  */
    /* square of the e's, not their largest. The axes are given with their  */
    /* largest component negative; the fit must turn them round.            */
    const struct {
        // Both vectors must be of unit length and at right angles, or the offsets would no longer
        // be the distances to the fitted line or plane. In the third case 0.48 * 0.6 - 0.36 * 0.8
        // = 0.
        double Axis[3], Across[3];
    } Cases[] = {{{-0.6, 0, -0.8}, {0.8, 0, -0.6}}, {{0, -1, 0}, {0, 0, 1}}, {{0.48, -0.8, 0.36}, {0.6, 0, -0.8}}};
    const double Pos[3] = {1, -2, 0.5}, Es[] = {0.0, 0.1, 0.3, 0.2};
    double SumSq = 0;
    // Each e is used on both sides, hence the factor 2 and the 8 points. The sum is 2 * (0 + 0.01
    // + 0.09 + 0.04) = 0.28, so the root mean square is about 0.187, well below the largest e of
    // 0.3.
    for (double e : Es)
        SumSq += 2 * e * e;
    const double Rms = std::sqrt(SumSq / 8);
    for (const auto &K : Cases) {
        std::vector<std::array<double, 3>> LinePts, PlanePts;
        double Third[3]; /* Axis x Across: the plane's second in-plane axis. */
        Third[0] = K.Axis[1] * K.Across[2] - K.Axis[2] * K.Across[1];
        Third[1] = K.Axis[2] * K.Across[0] - K.Axis[0] * K.Across[2];
        Third[2] = K.Axis[0] * K.Across[1] - K.Axis[1] * K.Across[0];
        for (int i = 0; i < 4; i++)
            for (int Sign : {-1, 1}) {
                std::array<double, 3> L, P;
                for (int c = 0; c < 3; c++) {
                    // L is only a stepping stone to the plane point here, and the loop below
                    // overwrites it with the line point, so P has to be finished first. For the
                    // plane, Axis is the normal and the offset e runs along it.
                    L[c] = Pos[c] + (i - 1.5) * K.Across[c] + Sign * Es[i] * K.Axis[c];
                    P[c] = L[c] + 0.5 * (i % 2 ? 1 : -1) * Third[c];
                }
                /* For the line the axis is the direction: swap the roles. */
                for (int c = 0; c < 3; c++)
                    L[c] = Pos[c] + (i - 1.5) * K.Axis[c] * 3 + Sign * Es[i] * K.Across[c];
                LinePts.push_back(L);
                PlanePts.push_back(P);
            }
        auto PtChain = [](const std::vector<std::array<double, 3>> &Pts) {
            CagdPtStruct *Head = NULL;
            for (const auto &P : Pts) {
                CagdPtStruct *Q = CagdPtNew();
                for (int k = 0; k < 3; k++)
                    Q->Pt[k] = P[k];
                Q->Pnext = Head;
                Head = Q;
            }
            return Head;
        };
        CagdPtStruct *Line = PtChain(LinePts), *Plane = PtChain(PlanePts);
        double Dir[3], LPos[3], Pl[4];
        EXPECT_NEAR(CagdLineFitToPts(Line, Dir, LPos), Rms, 1e-12);
        EXPECT_NEAR(CagdPlaneFitToPts(Plane, Pl, NULL, NULL, NULL), Rms, 1e-12);
        for (int c = 0; c < 3; c++) {
            // The axes went in with their largest component negative, so the fit must return the
            // opposite vectors. For the second case, (0, -1, 0) must come back as (0, 1, 0).
            EXPECT_NEAR(Dir[c], -K.Axis[c], 1e-12) << c;
            EXPECT_NEAR(Pl[c], -K.Axis[c], 1e-12) << c;
        }
        // The constant is minus the normal times Pos, and the normal is -Axis, so the two signs
        // cancel. In the second case the constant is (-1) * (-2) = 2, and at Pos the plane gives 1
        // * (-2) + 2 = 0.
        EXPECT_NEAR(Pl[3], K.Axis[0] * Pos[0] + K.Axis[1] * Pos[1] + K.Axis[2] * Pos[2], 1e-12);
        CagdPtFreeList(Line);
        CagdPtFreeList(Plane);
    }
}

TEST(Fitting, BadInputIsRefused)
{
    ErrorCounter Errs;
    CagdCtlPtStruct *One = Chain({{1, 2, 3}}), *Three = Chain({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}});
    // The first four calls fail on plain arguments: one point for order 3, five coefficients for
    // three points, no points, and no curve.
    EXPECT_EQ(BspCrvInterpPts2(One, 3, 0, CAGD_CHORD_LEN_PARAM, false, false), nullptr);
    EXPECT_EQ(BspCrvInterpPts2(Three, 3, 5, CAGD_CHORD_LEN_PARAM, false, false), nullptr);
    EXPECT_EQ(BspCrvInterpPts2(NULL, 3, 0, CAGD_CHORD_LEN_PARAM, false, false), nullptr);
    EXPECT_EQ(BspCrvFitLstSqr(NULL, 3, 4, false, CAGD_KV_NODAL_PARAM, false, false, NULL), nullptr);
    /* Decreasing knots. */
    const double t[3] = {0, 0.5, 1}, KV[6] = {0, 0, 0, 1, 0.5, 1};
    EXPECT_EQ(BspCrvInterpolate(Three, t, KV, 3, 3, false), nullptr);
    /* Two points at one parameter make the system singular. */
    const double Same[3] = {0, 0, 1}, KV3[6] = {0, 0, 0, 1, 1, 1};
    // The knots are valid, so the parameters are at fault. At t = 0 only the first basis function
    // differs from zero, so the first two rows are both (1, 0, 0), while their points (0, 0, 0)
    // and (1, 0, 0) differ.
    EXPECT_EQ(BspCrvInterpolate(Three, Same, KV3, 3, 3, false), nullptr);
    EXPECT_GE(Errs.Errors(), 5); /* The knot check reports in words. */
    CagdCtlPtFreeList(One);
    CagdCtlPtFreeList(Three);
}

} // namespace
