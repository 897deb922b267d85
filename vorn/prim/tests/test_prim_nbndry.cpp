/* The Boolean sum of a loop of boundary curves: the surface's four edges
 * trace the loop (whatever the curves' directions, count and order along
 * it), its orientation follows the loop's turn, and open loops are
 * refused. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cagd/tests/cagd_test_util.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"

namespace {

using cagd_test::ErrorCounter;

const double NbPi = std::acos(-1.0);

CagdCrvStruct *Segment(double x0, double y0, double x1, double y1)
{
    CagdCrvStruct *Crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    Crv->Points[1][0] = x0;
    Crv->Points[2][0] = y0;
    Crv->Points[1][1] = x1;
    Crv->Points[2][1] = y1;
    Crv->Points[3][0] = Crv->Points[3][1] = 0.0;
    return Crv;
}

/* A chain of the curves, in the given order. */
CagdCrvStruct *Chain(std::vector<CagdCrvStruct *> Crvs)
{
    for (size_t i = 0; i + 1 < Crvs.size(); i++)
        Crvs[i]->Pnext = Crvs[i + 1];
    return Crvs[0];
}

/* The surface's four edges, sampled: the largest distance of a sample from */
/* the loop Dist measures, and of a loop point from the edges' samples.     */
double EdgeDeviation(const CagdSrfStruct *Srf, const std::function<double(const double *)> &Dist)
{
    double U0, U1, V0, V1, Max = 0;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    for (int i = 0; i <= 100; i++) {
        const double t = i / 100.0, E[4][2] = {{t, 0}, {1, t}, {t, 1}, {0, t}};
        for (const auto &e : E) {
            double P[3];
            CagdSrfEvalE3(Srf, U0 + (U1 - U0) * e[0], V0 + (V1 - V0) * e[1], P);
            Max = std::fmax(Max, Dist(P));
        }
    }
    return Max;
}

double SquareDist(const double *P)
{
    /* Distance to the outline of the unit square [0, 1]^2 at z = 0. */
    const double dx = std::fmin(std::fabs(P[0]), std::fabs(P[0] - 1)),
                 dy = std::fmin(std::fabs(P[1]), std::fabs(P[1] - 1));
    const bool InX = P[0] >= 0 && P[0] <= 1, InY = P[1] >= 0 && P[1] <= 1;
    const double d = InX && InY ? std::fmin(dx, dy) : InX ? dy : InY ? dx : std::hypot(dx, dy);
    return std::hypot(d, P[2]);
}

double NormalZ(const CagdSrfStruct *Srf)
{
    double U0, U1, V0, V1, D[3][3];
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    CagdSrfEvalDerivsE3(Srf, (U0 + U1) / 2, (V0 + V1) / 2, 1, D);
    return D[1][0] * D[2][1] - D[1][1] * D[2][0];
}

} // namespace

TEST(CagdNBoundary, FourSidesOfASquareInAnyDirectionAndOrderGiveItsCoonsPatch)
{
    struct Case {
        const char *Name;
        std::vector<std::vector<double>> Segs; /* x0 y0 x1 y1 each. */
        double Turn; /* +1 counter-clockwise. */
    } Cases[] = {
        {"in order", {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}}, 1},
        {"reversed sides", {{0, 0, 1, 0}, {1, 1, 1, 0}, {1, 1, 0, 1}, {0, 0, 0, 1}}, 1},
        {"first side against the loop", {{1, 0, 0, 0}, {1, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 0, 0}}, 1},
        {"clockwise", {{0, 0, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 0}, {1, 0, 0, 0}}, -1},
        {"six sides", {{0, 0, 0.5, 0}, {0.5, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0.5}, {0, 0.5, 0, 0}}, 1},
    };
    for (const Case &K : Cases) {
        std::vector<CagdCrvStruct *> Crvs;
        for (const auto &s : K.Segs)
            Crvs.push_back(Segment(s[0], s[1], s[2], s[3]));
        CagdCrvStruct *Loop = Chain(Crvs);
        CagdSrfStruct *Srf = CagdSrfFromNBndryCrvs(Loop, 0);
        ASSERT_NE(Srf, nullptr) << K.Name;
        EXPECT_LT(EdgeDeviation(Srf, SquareDist), 1e-12) << K.Name;
        double U0, U1, V0, V1, P[3];
        CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
        CagdSrfEvalE3(Srf, (U0 + U1) / 2, (V0 + V1) / 2, P);
        EXPECT_NEAR(P[0], 0.5, 1e-12) << K.Name;
        EXPECT_NEAR(P[1], 0.5, 1e-12) << K.Name;
        EXPECT_GT(NormalZ(Srf) * K.Turn, 0.0) << K.Name;
        CagdSrfFree(Srf);
        CagdCrvFreeList(Loop);
    }
}

TEST(CagdNBoundary, LoopsOfFewerCurvesAreCutIntoFourSides)
{
    /* The unit circle whole, with a skewed parametrisation, in two halves   */
    /* and in three arcs: the patch's edges lie on the circle; cut by arc     */
    /* length a whole circle's corners sit a quarter turn apart whatever the */
    /* parametrisation.                                                       */
    CagdPtStruct Cntr = {};
    CagdCrvStruct *Circle = BspCrvCreateCircle(&Cntr, 1.0), *Skewed = CagdCrvCopy(Circle);
    const int KVLen = Skewed->Length + Skewed->Order;
    for (int i = 0; i < KVLen; i++)
        Skewed->KnotVector[i] = std::pow(Skewed->KnotVector[i] / Skewed->KnotVector[KVLen - 1], 2.0);
    CagdCrvStruct *Halves = Chain({CagdCrvCreateArc(&Cntr, 1.0, 0, 180), CagdCrvCreateArc(&Cntr, 1.0, 180, 360)});
    CagdCrvStruct *Thirds = Chain({CagdCrvCreateArc(&Cntr, 1.0, 0, 120), CagdCrvCreateArc(&Cntr, 1.0, 120, 240),
                                   CagdCrvCreateArc(&Cntr, 1.0, 240, 360)});
    const struct {
        const char *Name;
        CagdCrvStruct *Loop;
        bool Whole;
    } Cases[] = {{"circle", Circle, true},
                 {"skewed circle", Skewed, true},
                 {"halves", Halves, false},
                 {"thirds", Thirds, false}};
    for (const auto &K : Cases)
        for (int ByArcLen = 0; ByArcLen < 2; ByArcLen++) {
            CagdSrfStruct *Srf = CagdSrfFromNBndryCrvs(K.Loop, ByArcLen);
            ASSERT_NE(Srf, nullptr) << K.Name;
            EXPECT_LT(EdgeDeviation(Srf, [](const double *P) { return std::fabs(std::hypot(P[0], P[1]) - 1); }), 1e-12)
                << K.Name;
            if (ByArcLen && K.Whole) {
                double U0, U1, V0, V1, A[3], B[3];
                CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
                CagdSrfEvalE3(Srf, U0, V0, A);
                CagdSrfEvalE3(Srf, U1, V0, B);
                EXPECT_NEAR(std::acos(A[0] * B[0] + A[1] * B[1]), NbPi / 2, 1e-8) << K.Name;
            }
            EXPECT_GT(NormalZ(Srf), 0.0) << K.Name;
            CagdSrfFree(Srf);
        }
    for (const auto &K : Cases)
        CagdCrvFreeList(K.Loop);
}

TEST(CagdNBoundary, OpenLoopsAreRefused)
{
    ErrorCounter Errors;
    CagdCrvStruct *Open = Chain({Segment(0, 0, 1, 0), Segment(1, 0, 1, 1), Segment(1, 1, 0, 1)});
    CagdCrvStruct *Gap = Chain({Segment(0, 0, 1, 0), Segment(1, 0, 1, 1), Segment(1, 1, 0, 1), Segment(0, 0.9, 0, 0)});
    CagdCrvStruct *Arc = Segment(0, 0, 1, 0);
    EXPECT_EQ(CagdSrfFromNBndryCrvs(Open, 0), nullptr);
    EXPECT_EQ(CagdSrfFromNBndryCrvs(Gap, 1), nullptr);
    EXPECT_EQ(CagdSrfFromNBndryCrvs(Arc, 0), nullptr);
    EXPECT_EQ(CagdSrfFromNBndryCrvs(nullptr, 0), nullptr);
    EXPECT_EQ(Errors.Errors(), 4);
    CagdCrvFreeList(Open);
    CagdCrvFreeList(Gap);
    CagdCrvFree(Arc);
}
