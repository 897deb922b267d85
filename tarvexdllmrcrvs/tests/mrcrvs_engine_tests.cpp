/* The multi-resolution engine of the curve editor on kernel curves: the
 * knot hierarchy's levels, and drags checked with a Cox-de Boor evaluation
 * of this file's own, so that the dragged point moves by exactly the
 * motion and nothing outside the support region moves. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TarvexDllMRCrvs.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

/* The point at t of a polynomial B-spline: the Cox-de Boor recursion over */
/* its whole knot vector, a periodic curve's points wrapped.               */
std::vector<double> At(const CagdCrvStruct *C, double t)
{
    const int k = C->Order, n = C->Length + (C->Periodic ? k - 1 : 0);
    const std::vector<double> K(C->KnotVector, C->KnotVector + n + k);
    const double a = K[k - 1], b = K[n];
    t = std::min(std::max(t, a), b - 1e-14 * (b - a));
    std::vector<double> N(n + k - 1, 0.0);
    for (int i = 0; i + 1 < n + k; i++)
        N[i] = K[i] <= t && t < K[i + 1] ? 1.0 : 0.0;
    for (int p = 2; p <= k; p++)
        for (int i = 0; i + p < n + k; i++) {
            const double l = K[i + p - 1] > K[i] ? (t - K[i]) / (K[i + p - 1] - K[i]) * N[i] : 0.0;
            const double r = K[i + p] > K[i + 1] ? (K[i + p] - t) / (K[i + p] - K[i + 1]) * N[i + 1] : 0.0;
            N[i] = l + r;
        }
    std::vector<double> P(3, 0.0);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++)
            P[c] += N[i] * C->Points[c + 1][i % C->Length];
    return P;
}

/* A cubic or other spatial curve of Length points on uniform knots of the */
/* end condition (1 open, 2 floating, 3 periodic).                          */
CagdCrvStruct *Curve(int Length, int Order, int EndCond)
{
    CagdCrvStruct *C = BspPeriodicCrvNew(Length, Order, EndCond == 3, CAGD_PT_E3_TYPE);
    if (EndCond == 3)
        BspKnotUniformPeriodic(Length + Order - 1, Order, C->KnotVector);
    else if (EndCond == 2)
        BspKnotUniformFloat(Length, Order, C->KnotVector);
    else
        BspKnotUniformOpen(Length, Order, C->KnotVector);
    for (int i = 0; i < Length; i++) {
        C->Points[1][i] = i;
        C->Points[2][i] = std::sin(1.3 * i);
        C->Points[3][i] = 0.1 * i * i;
    }
    return C;
}

VrnMdlrMRCrvDecompStruct *Decomp(const CagdCrvStruct *C)
{
    return VrnMdlrMRCrvDecompNew(C->Length + (C->Periodic ? C->Order - 1 : 0), C->Order, C->Periodic, C->KnotVector);
}

TEST(MRCrvEngine, TheLevelsHalveTheInteriorKnotsUntilOnePieceIsLeft)
{
    struct Case {
        int Length, Order;
        std::vector<int> Lengths;
    } Cases[] = {
        {10, 4, {10, 7, 5, 4}},
        /* An odd order keeps the first interior knot for ever: the levels */
        /* stop at the most there may be, the last two alike.             */
        {10, 3, {10, 7, 5, 4, 4}},
        {4, 4, {4}},
        {5, 4, {5, 4}},
    };
    for (const Case &c : Cases) {
        CagdCrvStruct *C = Curve(c.Length, c.Order, 1);
        VrnMdlrMRCrvDecompStruct *D = Decomp(C);
        ASSERT_EQ(D->NumLevels, static_cast<int>(c.Lengths.size())) << c.Length << " " << c.Order;
        for (int L = 0; L < D->NumLevels; L++) {
            EXPECT_EQ(VrnMdlrDllMRLevelLength(D, L), c.Lengths[L]) << c.Length << " " << c.Order << " " << L;
            /* Every level keeps the end knots and stays a subset of the   */
            /* level before it.                                             */
            const VrnMdlrMRCrvLevelStruct &V = D->Levels[L];
            for (int j = 0; j < c.Order; j++) {
                EXPECT_EQ(V.KnotVector[j], C->KnotVector[j]);
                EXPECT_EQ(V.KnotVector[V.NumKnots - 1 - j], C->KnotVector[c.Length + c.Order - 1 - j]);
            }
        }
        /* With one level every support gives it alone.                     */
        int Lo, Hi;
        double Frac;
        VrnMdlrMRCrvLevelPos(D, 0.5, &Lo, &Frac, &Hi);
        if (D->NumLevels == 1) {
            EXPECT_EQ(Lo, 0);
            EXPECT_EQ(Hi, 0);
            EXPECT_EQ(Frac, 0.0);
        }
        VrnMdlrMRCrvDecompFree(D);
        CagdCrvFree(C);
    }
}

TEST(MRCrvEngine, SupportFractionsFallBetweenAdjacentLevels)
{
    CagdCrvStruct *C = Curve(10, 4, 1);
    VrnMdlrMRCrvDecompStruct *D = Decomp(C);
    struct Case {
        double X;
        int Lo, Hi;
        double Frac;
    } Cases[] = {{0.0, 0, 1, 0.0}, {0.5, 1, 2, 0.5}, {1.0, 3, 3, 0.0}, {0.9, 2, 3, 0.7}};
    for (const Case &c : Cases) {
        int Lo, Hi;
        double Frac;
        VrnMdlrMRCrvLevelPos(D, c.X, &Lo, &Frac, &Hi);
        EXPECT_EQ(Lo, c.Lo) << c.X;
        EXPECT_EQ(Hi, c.Hi) << c.X;
        EXPECT_NEAR(Frac, c.Frac, 1e-12) << c.X;
    }
    VrnMdlrMRCrvDecompFree(D);
    CagdCrvFree(C);
}

/* A drag by V at T moves C(T) by exactly V and keeps the knot vector; at */
/* a support on one level (no blend) the curve outside the shown support  */
/* region stays where it was (a blend spreads the coarser level's share   */
/* wider than the region it shows).                                        */
TEST(MRCrvEngine, ADragMovesThePickedPointByTheMotionAndNothingOutsideItsRegion)
{
    const double V[3] = {0.0, 0.3, 0.0};
    for (int EndCond : {1, 2, 3})
        for (double X : {0.01, 0.3, 0.5, 0.75, 1.0})
            for (double T : {0.13, 0.5, 0.77}) {
                CagdCrvStruct *C = Curve(12, 4, EndCond);
                CagdRType a, b;
                CagdCrvDomain(C, &a, &b);
                const double t = a + T * (b - a);
                VrnMdlrMRCrvDecompStruct *D = Decomp(C);
                CagdCrvStruct *M = VrnMdlrMRCrvMoveAtParam(D, C, V, X, t);
                ASSERT_NE(M, nullptr) << EndCond << " " << X << " " << T;
                const std::string Where = std::to_string(EndCond) + " " + std::to_string(X) + " " + std::to_string(T);
                EXPECT_EQ(M->Length, C->Length) << Where;
                EXPECT_EQ(M->Periodic, C->Periodic) << Where;
                for (int i = 0; i < C->Length + C->Order + (C->Periodic ? C->Order - 1 : 0); i++)
                    EXPECT_NEAR(M->KnotVector[i], C->KnotVector[i], 1e-14) << Where;
                const std::vector<double> P0 = At(C, t), P1 = At(M, t);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(P1[c] - P0[c], V[c], 1e-9) << Where << " " << c;
                IPObjectStruct *Region = VrnMdlrMRCrvSupportRegion(D, C, X, t);
                ASSERT_NE(Region, nullptr) << Where;
                int Lo, Hi;
                double Frac;
                VrnMdlrMRCrvLevelPos(D, X, &Lo, &Frac, &Hi);
                std::vector<std::pair<double, double>> Spans;
                for (const CagdCrvStruct *P = Region->U.Crvs; P != nullptr; P = P->Pnext) {
                    CagdRType s, e;
                    CagdCrvDomain(P, &s, &e);
                    Spans.emplace_back(s, e);
                }
                for (int j = 0; j <= 400; j++) {
                    const double u = a + (b - a) * j / 400.0;
                    bool Inside = false;
                    for (auto [s, e] : Spans)
                        Inside = Inside || (u > s - 1e-12 && u < e + 1e-12);
                    if (Inside || Frac > 0.0)
                        continue;
                    const std::vector<double> Q0 = At(C, u), Q1 = At(M, u);
                    for (int c = 0; c < 3; c++)
                        EXPECT_NEAR(Q1[c], Q0[c], 1e-12) << Where << " at " << u;
                }
                IPFreeObject(Region);
                CagdCrvFree(M);
                VrnMdlrMRCrvDecompFree(D);
                CagdCrvFree(C);
            }
}

TEST(MRCrvEngine, FullSupportOnAnOpenCurveOfEvenOrderMovesTheWholeCurve)
{
    const double V[3] = {0.0, 0.3, 0.0};
    CagdCrvStruct *C = Curve(10, 4, 1);
    VrnMdlrMRCrvDecompStruct *D = Decomp(C);
    CagdCrvStruct *M = VrnMdlrMRCrvMoveAtParam(D, C, V, 1.0, 0.4);
    ASSERT_NE(M, nullptr);
    for (int j = 0; j <= 100; j++) {
        const double t = j / 100.0;
        EXPECT_GT(At(M, t)[1] - At(C, t)[1], 1e-6) << t;
        EXPECT_NEAR(At(M, t)[0], At(C, t)[0], 1e-12) << t;
    }
    CagdCrvFree(M);
    VrnMdlrMRCrvDecompFree(D);
    CagdCrvFree(C);
}

/* On a periodic curve a region over the seam is shown as two pieces: its */
/* part past the start of the domain comes back at the end, and the other */
/* way round.                                                              */
TEST(MRCrvEngine, APeriodicRegionOverTheSeamComesInTwoPieces)
{
    CagdCrvStruct *C = Curve(12, 4, 3);
    CagdRType a, b;
    CagdCrvDomain(C, &a, &b);
    VrnMdlrMRCrvDecompStruct *D = Decomp(C);
    for (double T : {a + 0.02 * (b - a), b - 0.02 * (b - a)}) {
        IPObjectStruct *R = VrnMdlrMRCrvSupportRegion(D, C, 0.5, T);
        ASSERT_NE(R, nullptr);
        const CagdCrvStruct *First = R->U.Crvs, *Second = First->Pnext;
        ASSERT_NE(Second, nullptr) << T;
        CagdRType s1, e1, s2, e2;
        CagdCrvDomain(First, &s1, &e1);
        CagdCrvDomain(Second, &s2, &e2);
        if (T < (a + b) / 2) {
            EXPECT_DOUBLE_EQ(s1, a);
            EXPECT_DOUBLE_EQ(e2, b);
        } else {
            EXPECT_DOUBLE_EQ(e1, b);
            EXPECT_DOUBLE_EQ(s2, a);
        }
        IPFreeObject(R);
    }
    VrnMdlrMRCrvDecompFree(D);
    CagdCrvFree(C);
}

TEST(MRCrvEngine, SupportKeysStepWithinOneToAHundred)
{
    struct Case {
        int From;
        bool Up;
        int Modifiers, To;
        bool Changed;
    } Cases[] = {{95, true, 2, 100, true}, {7, false, 2, 1, true},  {100, true, 0, 100, false},
                 {1, false, 2, 1, false},  {50, true, 0, 51, true}, {50, false, 0, 49, true}};
    for (const Case &c : Cases) {
        int S = c.From;
        EXPECT_EQ(VrnMdlrDllMRStepSupport(&S, c.Up, c.Modifiers), c.Changed) << c.From;
        EXPECT_EQ(S, c.To) << c.From;
    }
}

} // namespace
