/* Curve offsets against the geometry that defines them: circles offset to */
/* concentric circles, the distance of an ellipse's offset to the ellipse  */
/* (found in the test by its own trigonometric search), variable distances */
/* at the parameters they belong to, and the swallowtails of inner         */
/* offsets at the crossings symmetry fixes.                                 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_offset.h"

namespace {

/* The rational unit circle (counter-clockwise, from (1, 0)) with x scaled */
/* by A: the ellipse (A cos s, sin s). Turned by a quarter first, it starts */
/* at (0, 1), from s = pi / 2.                                              */
CagdCrvStruct *Ellipse(double A, bool Turned = true)
{
    CagdCrvStruct *Crv = BspCrvCreateUnitCircle();
    for (int i = 0; i < Crv->Length; i++) {
        const double x = Crv->Points[1][i], y = Crv->Points[2][i];
        Crv->Points[1][i] = (Turned ? -y : x) * A;
        Crv->Points[2][i] = Turned ? x : y;
    }
    return Crv;
}

/* The distance from (x, y) to the ellipse (A cos s, sin s): a dense scan */
/* and a golden-section search about its best sample.                      */
double DistToEllipse(double A, double x, double y)
{
    const auto D = [&](double s) { return std::hypot(A * std::cos(s) - x, std::sin(s) - y); };
    const int N = 360;
    int Best = 0;
    for (int k = 1; k < N; k++)
        if (D(2 * M_PI * k / N) < D(2 * M_PI * Best / N))
            Best = k;
    double a = 2 * M_PI * (Best - 1) / N, b = 2 * M_PI * (Best + 1) / N;
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 60; i++) {
        const double c = b - g * (b - a), d = a + g * (b - a);
        if (D(c) < D(d))
            b = d;
        else
            a = c;
    }
    return D(0.5 * (a + b));
}

/* The largest |f(O(t), t)| at N + 1 samples of O. */
template <typename Fn> double Worst(const CagdCrvStruct *Off, Fn f, int N = 10000)
{
    double t0, t1, W = 0;
    CagdCrvDomain(Off, &t0, &t1);
    for (int k = 0; k <= N; k++) {
        const double t = t0 + (t1 - t0) * k / N;
        double P[3];
        CagdCrvEvalE3(Off, t, P);
        W = std::max(W, std::fabs(f(P, t)));
    }
    return W;
}

TEST(SymbCrvOffsets, CirclesGrowToTheRightAndEllipsesKeepTheirDistance)
{
    CagdCrvStruct *Circle = Ellipse(1.0), *Oval = Ellipse(2.0);
    const struct {
        double Dist, Tol;
        bool Bezier;
    } Cases[] = {{0.5, 1e-4, false}, {-0.5, 1e-4, false}, {0.25, 1e-6, true}, {-0.3, 1e-7, false}};
    for (const auto &c : Cases) {
        CagdCrvStruct *Off = SymbCrvSubdivOffset(Circle, c.Dist, c.Tol, c.Bezier);
        ASSERT_NE(Off, nullptr);
        EXPECT_LE(Worst(Off, [&](const double *P, double) { return std::hypot(P[0], P[1]) - (1 + c.Dist); }), c.Tol)
            << c.Dist << " " << c.Tol;
        CagdCrvFree(Off);
        /* Outside (positive) every point of an ellipse's offset stays |d| */
        /* from it; inside, |d| below the least radius of curvature (1/2). */
        const double d = c.Dist > 0 ? c.Dist : -0.4;
        Off = SymbCrvSubdivOffset(Oval, d, c.Tol, c.Bezier);
        ASSERT_NE(Off, nullptr);
        EXPECT_LE(
            Worst(
                Off, [&](const double *P, double) { return DistToEllipse(2.0, P[0], P[1]) - std::fabs(d); }, 2000),
            c.Tol)
            << d << " " << c.Tol;
        CagdCrvFree(Off);
    }
    /* Refusals: no tolerance, no curve. */
    EXPECT_EQ(SymbCrvSubdivOffset(Circle, 0.1, 0.0, false), nullptr);
    EXPECT_EQ(SymbCrvSubdivOffset(nullptr, 0.1, 1e-3, false), nullptr);
    CagdCrvFree(Circle);
    CagdCrvFree(Oval);
}

TEST(SymbCrvOffsets, PiecesGrowNoFasterThanTheFourthRootOfTheTolerance)
{
    CagdCrvStruct *Oval = Ellipse(2.0);
    CagdCrvStruct *Coarse = SymbCrvSubdivOffset(Oval, 0.3, 1e-2, false),
                  *Fine = SymbCrvSubdivOffset(Oval, 0.3, 1e-6, false);
    ASSERT_NE(Coarse, nullptr);
    ASSERT_NE(Fine, nullptr);
    /* Cubic Hermite pieces err as h^4: 10^4 less error, 10 times the     */
    /* pieces; twice that allows for the halving's steps.                   */
    EXPECT_LE(Fine->Length, 20 * Coarse->Length) << Coarse->Length << " " << Fine->Length;
    CagdCrvFree(Coarse);
    CagdCrvFree(Fine);
    CagdCrvFree(Oval);
}

TEST(SymbCrvOffsets, AVariableDistanceFollowsTheCurvesParameter)
{
    CagdCrvStruct *Circle = Ellipse(1.0);
    /* d(s) = 0.1 + 0.2 s over [0, 1], mapped onto the circle's domain.    */
    CagdCrvStruct *D = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    D->Points[1][0] = 0.1;
    D->Points[1][1] = 0.3;
    BspKnotUniformOpen(2, 2, D->KnotVector);
    double t0, t1;
    CagdCrvDomain(Circle, &t0, &t1);
    const auto Want = [&](double t) { return 1.0 + 0.1 + 0.2 * (t - t0) / (t1 - t0); };
    CagdCrvStruct *Adap = SymbCrvAdapVarOffset(Circle, D, 1e-6, nullptr, false),
                  *Var = SymbCrvVarOffset(Circle, D, false);
    ASSERT_NE(Adap, nullptr);
    ASSERT_NE(Var, nullptr);
    EXPECT_LE(Worst(Adap, [&](const double *P, double t) { return std::hypot(P[0], P[1]) - Want(t); }), 1e-6);
    /* The default tolerance: 1e-4 of the circle's diagonal 2 sqrt 2.      */
    EXPECT_LE(Worst(Var, [&](const double *P, double t) { return std::hypot(P[0], P[1]) - Want(t); }),
              1e-4 * 2 * std::sqrt(2.0));
    CagdCrvFree(Adap);
    CagdCrvFree(Var);
    EXPECT_EQ(SymbCrvAdapVarOffset(Circle, nullptr, 1e-3, nullptr, false), nullptr);
    CagdCrvFree(D);
    CagdCrvFree(Circle);
}

TEST(SymbCrvOffsets, LeastSquaresAndMatchingOffsetsAreSingleSmoothCurves)
{
    CagdCrvStruct *Circle = Ellipse(1.0);
    double Err = -1;
    CagdCrvStruct *Lsq = SymbCrvLeastSquarOffset(Circle, 0.5, 400, 40, 4, &Err);
    ASSERT_NE(Lsq, nullptr);
    EXPECT_EQ(Lsq->Length, 40);
    EXPECT_EQ(Lsq->Order, 4);
    const auto Radial = [](const double *P, double) { return std::hypot(P[0], P[1]) - 1.5; };
    EXPECT_LT(Worst(Lsq, Radial), 1e-4);
    /* The error it reports is the distance from the exact offset at its  */
    /* 400 samples: at least the radial error there, and small.            */
    EXPECT_LE(Worst(Lsq, Radial, 399), Err + 1e-15);
    EXPECT_LT(Err, 1e-3);
    CagdCrvFree(Lsq);

    /* Matching: O(t) = C(t) + 0.5 N(t) at the circle's own parameters.    */
    CagdCrvStruct *Match = SymbCrvMatchingOffset(Circle, -0.5, 1e-6);
    ASSERT_NE(Match, nullptr);
    EXPECT_EQ(Match->Order, 4);
    EXPECT_LE(Worst(Match,
                    [&](const double *P, double t) {
                        double C[3];
                        CagdCrvEvalE3(Circle, t, C);
                        return std::hypot(P[0] - 0.5 * C[0], P[1] - 0.5 * C[1]);
                    }),
              1e-6);
    CagdCrvFree(Match);
    /* Refusals: fewer samples than control points, fewer points than the */
    /* order, no tolerance.                                                 */
    EXPECT_EQ(SymbCrvLeastSquarOffset(Circle, 0.5, 10, 20, 4, &Err), nullptr);
    EXPECT_EQ(SymbCrvLeastSquarOffset(Circle, 0.5, 10, 3, 4, &Err), nullptr);
    EXPECT_EQ(SymbCrvMatchingOffset(Circle, 0.5, 0.0), nullptr);
    CagdCrvFree(Circle);
}

/* The inner offset of the ellipse (2 cos s, sin s) by 0.8, beyond the    */
/* least radius of curvature 1/2: swallowtails at s = 0 and pi, crossing on */
/* the major axis where 0.8 * 2 = sqrt(cos^2 s + 4 sin^2 s), at x =        */
/* +-1.5 cos s, sin^2 s = 0.52. Trimmed, it keeps 0.8 from the ellipse.    */
TEST(SymbCrvOffsets, SwallowtailsOfAnInnerOffsetAreFoundAndTrimmed)
{
    const double X = 1.5 * std::cos(std::asin(std::sqrt(0.52)));
    for (bool Seam : {false, true}) {
        /* Seam: from (2, 0), inside a swallowtail. */
        CagdCrvStruct *Oval = Ellipse(2.0, !Seam);
        CagdCrvStruct *Off = SymbCrvSubdivOffset(Oval, -0.8, 1e-5, false);
        ASSERT_NE(Off, nullptr);
        CagdPtStruct *Pts = nullptr;
        ASSERT_TRUE(SymbIsOffsetLclSelfInters(Oval, Off, &Pts)) << Seam;
        std::vector<double> Xs;
        for (const CagdPtStruct *P = Pts; P != nullptr && P->Pnext != nullptr; P = P->Pnext->Pnext) {
            double A[3], B[3];
            CagdCrvEvalE3(Off, P->Pt[0], A);
            CagdCrvEvalE3(Off, P->Pnext->Pt[0], B);
            EXPECT_LT(P->Pt[0], P->Pnext->Pt[0]);
            EXPECT_NEAR(std::hypot(A[0] - B[0], A[1] - B[1]), 0, 1e-8);
            EXPECT_NEAR(A[1], 0, 1e-4);
            Xs.push_back(A[0]);
        }
        CagdPtFreeList(Pts);
        std::sort(Xs.begin(), Xs.end());
        ASSERT_EQ(Xs.size(), 2u) << Seam;
        EXPECT_NEAR(Xs[0], -X, 1e-4);
        EXPECT_NEAR(Xs[1], X, 1e-4);

        CagdCrvStruct *Kept = SymbCrvTrimGlblOffsetSelfInter(Oval, Off, 0.01, 1e-5, 1e-10);
        ASSERT_NE(Kept, nullptr);
        for (const CagdCrvStruct *K = Kept; K != nullptr; K = K->Pnext)
            EXPECT_LE(Worst(
                          K,
                          [](const double *P, double) { return std::min(0.0, DistToEllipse(2.0, P[0], P[1]) - 0.8); },
                          400),
                      1e-6);
        CagdCrvFreeList(Kept);
        CagdCrvFree(Off);
        CagdCrvFree(Oval);
    }
    /* An offset outside has no swallowtail. */
    CagdCrvStruct *Oval = Ellipse(2.0), *Out = SymbCrvSubdivOffset(Oval, 0.8, 1e-5, false);
    CagdPtStruct *Pts = nullptr;
    EXPECT_FALSE(SymbIsOffsetLclSelfInters(Oval, Out, &Pts));
    EXPECT_EQ(Pts, nullptr);
    CagdCrvFree(Out);
    CagdCrvFree(Oval);
}

} // namespace
