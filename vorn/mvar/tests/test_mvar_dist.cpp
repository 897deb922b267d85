/* Distances of curves and surfaces to points and lines, against closed
 * forms and against dense sampling of the geometry. */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_dist.h"
#include "vorn/mvar_zeros.h"

namespace dist_tests {

// Three plain coordinates that can be returned by value and written as braces in a table of cases,
// which the helpers and the expected feet rely on.
struct P3 {
    double x, y, z;
};

// Evaluates in the curve's own point type first and converts to E3 afterwards, so planar and
// spatial curves go through the same distance check. R has room for the largest point type.
P3 CrvAt(const CagdCrvStruct *C, double t)
{
    CagdRType R[CAGD_MAX_PT_SIZE], E[3];
    CagdCrvEvalToData(C, t, R);
    CagdCoerceToE3(E, R, -1, C->PType);
    return {E[0], E[1], E[2]};
}

P3 SrfAt(const CagdSrfStruct *S, double u, double v)
{
    CagdRType R[CAGD_MAX_PT_SIZE], E[3];
    CagdSrfEvalToData(S, u, v, R);
    CagdCoerceToE3(E, R, -1, S->PType);
    return {E[0], E[1], E[2]};
}

double Dist(P3 a, const CagdPType b)
{
    return std::sqrt((a.x - b[0]) * (a.x - b[0]) + (a.y - b[1]) * (a.y - b[1]) + (a.z - b[2]) * (a.z - b[2]));
}

/* Q(t) = (2t, 4t - 4t^2), a quadratic Bezier. */
CagdCrvStruct *Parabola()
{
    // The control points are (0, 0), (1, 2), (2, 0), with coordinates starting at index 1 of
    // Points. At t = 0.5 the middle one counts half, which puts the apex at (1, 1) and not at the
    // control point's height 2.
    CagdCrvStruct *C = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    const double x[3] = {0, 1, 2}, y[3] = {0, 2, 0};
    for (int i = 0; i < 3; i++) {
        C->Points[1][i] = x[i];
        C->Points[2][i] = y[i];
    }
    return C;
}

/* A cubic B-spline of Spans spans through pseudo-random points of [0, 10]^3. */
CagdCrvStruct *Wiggly(int Spans, unsigned Seed)
{
    // A fixed seed repeats the same curve from run to run. The distribution's output may still
    // differ between standard libraries, so tests may not rely on particular coordinates.
    std::mt19937 Rng(Seed);
    std::uniform_real_distribution<double> U(0.0, 10.0);
    // Order 4 with Spans + 3 control points leaves Spans polynomial pieces: 100 spans take 103
    // points. The knot call below must be given the same length and order.
    CagdCrvStruct *C = BspCrvNew(Spans + 3, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(Spans + 3, 4, C->KnotVector);
    for (int i = 0; i < Spans + 3; i++)
        for (int c = 1; c <= 3; c++)
            C->Points[c][i] = U(Rng);
    return C;
}

/* A bicubic B-spline of 3 x 3 spans, heights from a seed, over [0, 3]^2. */
CagdSrfStruct *Bumpy(unsigned Seed)
{
    std::mt19937 Rng(Seed);
    std::uniform_real_distribution<double> U(-1.0, 1.0);
    CagdSrfStruct *S = BspSrfNew(6, 6, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(6, 4, S->UKnotVector);
    BspKnotUniformOpen(6, 4, S->VKnotVector);
    for (int j = 0; j < 6; j++)
        for (int i = 0; i < 6; i++) {
            // The net is stored with u running fastest, six points to a row. A shift of at most
            // 0.3 keeps neighbours in order: x near 1 stays below 1.3 and x near 2 above 1.7.
            S->Points[1][i + 6 * j] = i + 0.3 * U(Rng);
            S->Points[2][i + 6 * j] = j + 0.3 * U(Rng);
            S->Points[3][i + 6 * j] = U(Rng);
        }
    return S;
}

/* The plane patch (2u - 1, 2v - 1, 0) over [0, 1]^2. */
CagdSrfStruct *Plane()
{
    CagdSrfStruct *S = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            // Index 0 gives -1 and index 1 gives 1, so a foot at x is expected at u = (x + 1) / 2;
            // the tests below read their parameters this way.
            S->Points[1][i + 2 * j] = 2.0 * i - 1.0;
            S->Points[2][i + 2 * j] = 2.0 * j - 1.0;
            S->Points[3][i + 2 * j] = 0.0;
        }
    return S;
}

CagdCrvStruct *UnitCircle()
{
    return BspCrvCreateUnitCircle();
}

/* The sampled extreme distance of a curve to Pt (an upper or lower bound). */
double SampledCrv(const CagdCrvStruct *C, const CagdPType Pt, bool Min, int n)
{
    CagdRType t0, t1;
    CagdCrvDomain(C, &t0, &t1);
    // Distances are never negative, so 0 is a valid start for a maximum, as infinity is for a
    // minimum.
    double Best = Min ? HUGE_VAL : 0.0;
    // Runs to n inclusive, so both ends of the domain are sampled; an extreme distance may well
    // lie at an end.
    for (int i = 0; i <= n; i++) {
        const double d = Dist(CrvAt(C, t0 + (t1 - t0) * i / n), Pt);
        Best = Min ? std::min(Best, d) : std::max(Best, d);
    }
    return Best;
}

// Compares the points reached and not the parameters, so the cases don't depend on how the circle
// is parametrized.
TEST(DistCrvPoint, NearestAndFarthestPointsMatchClosedForms)
{
    struct Case {
        const char *Name;
        // Each row owns its curve: it is built with the table and freed at the end of that row's
        // pass, so it can't be used after the loop.
        CagdCrvStruct *Crv;
        CagdPType Pt;
        bool Min;
        P3 Foot; /* The answer's point. */
    };
    // The direction of (0.3, 0.4) and of (3, 4), divided by its length: 0.3 / 0.5 = 0.6 and 0.4 /
    // 0.5 = 0.8. The farthest point is the opposite one.
    const double s = 0.6, c = 0.8;
    Case Cases[] = {
        {"parabola, point above its apex", Parabola(), {1, 3, 0}, true, {1, 1, 0}},
        {"parabola, farthest end", Parabola(), {0.2, 3, 0}, false, {2, 0, 0}},
        {"circle, inside point", UnitCircle(), {0.3, 0.4, 0}, true, {s, c, 0}},
        {"circle, outside point", UnitCircle(), {3, 4, 0}, true, {s, c, 0}},
        {"circle, farthest", UnitCircle(), {0.3, 0.4, 0}, false, {-s, -c, 0}},
        {"circle, point off its plane", UnitCircle(), {0.3, 0.4, 5}, true, {s, c, 0}},
    };
    for (Case &K : Cases) {
        // The coarse and the fine Eps are held to the same 1e-9 below, so a coarse Eps may not
        // give a coarse answer here.
        for (double Eps : {1e-3, 1e-10}) {
            const double t = SymbDistCrvPoint(K.Crv, nullptr, K.Pt, K.Min, Eps);
            const P3 p = CrvAt(K.Crv, t);
            EXPECT_NEAR(p.x, K.Foot.x, 1e-9) << K.Name << " " << Eps;
            EXPECT_NEAR(p.y, K.Foot.y, 1e-9) << K.Name << " " << Eps;
        }
        CagdCrvFree(K.Crv);
    }
}

// Sampling can only miss the true extreme, never pass it, so it bounds a global answer from one
// side. A search that settled in the wrong one of the many local extrema would lose to some
// sample.
TEST(DistCrvPoint, GlobalAnswerBeatsDenseSamplingOnALongSpline)
{
    CagdCrvStruct *C = Wiggly(100, 3);
    MvarPtDistPrepStruct *H = SymbDistCrvPointPrep(C);
    ASSERT_NE(H, nullptr);
    std::mt19937 Rng(11);
    // The range reaches 2 beyond the control points' box on each side, so query points fall both
    // among the curve's bends and outside them.
    std::uniform_real_distribution<double> U(-2.0, 12.0);
    for (int k = 0; k < 12; k++) {
        const CagdPType Pt = {U(Rng), U(Rng), U(Rng)};
        for (bool Min : {true, false}) {
            const double tPrep = SymbDistCrvPoint(C, H, Pt, Min, 1e-10);
            const double tFree = SymbDistCrvPoint(C, nullptr, Pt, Min, 1e-10);
            const double d = Dist(CrvAt(C, tPrep), Pt), Sampled = SampledCrv(C, Pt, Min, 20000);
            /* The answer is at least as good as every sample, and the    */
            /* samples come close to it.                                  */
            if (Min)
                EXPECT_LE(d, Sampled + 1e-12);
            else
                EXPECT_GE(d, Sampled - 1e-12);
            // The opposite bound: with 20000 steps over 100 spans, 200 to a span, the best sample
            // must come within 1e-3 of the answer.
            EXPECT_NEAR(d, Sampled, 1e-3);
            // Compares distances and not the two parameters, as different parameters may be
            // equally good.
            EXPECT_NEAR(Dist(CrvAt(C, tFree), Pt), d, 1e-12);
        }
    }
    SymbDistCrvPointFree(H);
    CagdCrvFree(C);
}

TEST(DistCrvPoint, AHandleAnswersOnlyForItsOwnCurve)
{
    CagdCrvStruct *Q = Parabola(), *Circ = UnitCircle();
    MvarPtDistPrepStruct *H = SymbDistCrvPointPrep(Q);
    const CagdPType Pt = {3, 4, 0};
    // The handle was prepared from the parabola but the query is for the circle. The answer must
    // be the circle's own, (3, 4) / 5 = (0.6, 0.8).
    const double t = SymbDistCrvPoint(Circ, H, Pt, true, 1e-10);
    const P3 p = CrvAt(Circ, t);
    EXPECT_NEAR(p.x, 0.6, 1e-9);
    EXPECT_NEAR(p.y, 0.8, 1e-9);
    /* A copy has the same content: the handle serves it. */
    CagdCrvStruct *Copy = CagdCrvCopy(Q);
    const CagdPType Above = {1, 3, 0};
    // (1, 3) lies straight above the apex, which is at t = 0.5.
    EXPECT_NEAR(SymbDistCrvPoint(Copy, H, Above, true, 1e-10), 0.5, 1e-10);
    SymbDistCrvPointFree(H);
    CagdCrvFree(Q);
    CagdCrvFree(Circ);
    CagdCrvFree(Copy);
}

TEST(DistCrvPoint, DegenerateInputGivesAFiniteAnswer)
{
    /* Every point of the circle is 1 from its centre; a point-like curve */
    /* is as far everywhere.                                              */
    CagdCrvStruct *Circ = UnitCircle(), *Dot = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 3; i++) {
        Dot->Points[1][i] = 1.0;
        Dot->Points[2][i] = 2.0;
    }
    const CagdPType Centre = {0, 0, 0};
    for (bool Min : {true, false}) {
        const double t = SymbDistCrvPoint(Circ, nullptr, Centre, Min, 1e-10);
        // Any parameter is a right answer on the circle, so only the distance can be checked.
        EXPECT_NEAR(Dist(CrvAt(Circ, t), Centre), 1.0, 1e-12);
        const double u = SymbDistCrvPoint(Dot, nullptr, Centre, Min, 1e-10);
        // Written as two comparisons inside the domain, this also fails for a NaN, which compares
        // false with everything.
        EXPECT_TRUE(u >= 0.0 && u <= 1.0);
    }
    // Where the distance is constant every parameter is stationary, and the local search must
    // return an empty list instead of a flood of points.
    EXPECT_EQ(SymbLclDistCrvPoint(Circ, nullptr, Centre, 1e-6), nullptr);
    EXPECT_EQ(SymbLclDistCrvPoint(Dot, nullptr, Centre, 1e-6), nullptr);
    CagdCrvFree(Circ);
    CagdCrvFree(Dot);
}

TEST(DistCrvPoint, LocalExtremaAreEveryStationaryPoint)
{
    /* The parabola seen from above its apex: only the apex. The ellipse  */
    /* x = 2 cos, y = sin seen from its centre: the four ends of its axes. */
    CagdCrvStruct *Q = Parabola();
    const CagdPType Above = {1, 3, 0};
    // Each result holds the parameter in Pt[0] and the distance in Pt[1]; the apex (1, 1) is 2
    // below the query point. The curve's ends are not stationary and must not be listed.
    CagdPtStruct *Pts = SymbLclDistCrvPoint(Q, nullptr, Above, 1e-8);
    ASSERT_NE(Pts, nullptr);
    EXPECT_NEAR(Pts->Pt[0], 0.5, 1e-10);
    EXPECT_NEAR(Pts->Pt[1], 2.0, 1e-10);
    EXPECT_EQ(Pts->Pnext, nullptr);
    CagdPtFreeList(Pts);

    CagdCrvStruct *E = UnitCircle();
    // Scaling the x row alone stretches the circle to half-axes 2 and 1. This holds for weighted
    // control points too, since the weights are left as they are.
    for (int i = 0; i < E->Length; i++)
        E->Points[1][i] *= 2.0;
    const CagdPType Centre = {0, 0, 0};
    Pts = SymbLclDistCrvPoint(E, nullptr, Centre, 1e-8);
    std::vector<double> Dists;
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        const P3 q = CrvAt(E, p->Pt[0]);
        EXPECT_NEAR(Dist(q, Centre), p->Pt[1], 1e-10);
        // The stationary points lie on the axes, so one of the two coordinates must vanish.
        EXPECT_TRUE(std::fabs(q.x) < 1e-9 || std::fabs(q.y) < 1e-9) << q.x << " " << q.y;
        Dists.push_back(p->Pt[1]);
    }
    /* The closed curve's seam may give its axis end twice. */
    EXPECT_GE(Dists.size(), 4u);
    EXPECT_LE(Dists.size(), 5u);
    CagdPtFreeList(Pts);
    CagdCrvFree(Q);
    CagdCrvFree(E);
}

// A line is given by a, b, c of a x + b y + c = 0. The circle is tried against one line that
// misses it and one that cuts it, as the nearest points are found differently there.
TEST(DistCrvLine, NearestPointsCrossingsAndExtremaOfTheSignedDistance)
{
    CagdCrvStruct *Circ = UnitCircle();
    /* y = 2: a = 0, b = -1, c = 2. */
    const CagdLType High = {0, -1, 2};
    P3 p = CrvAt(Circ, SymbDistCrvLine(Circ, High, true, 1e-10));
    EXPECT_NEAR(p.x, 0.0, 1e-9);
    EXPECT_NEAR(p.y, 1.0, 1e-9);
    p = CrvAt(Circ, SymbDistCrvLine(Circ, High, false, 1e-10));
    EXPECT_NEAR(p.y, -1.0, 1e-9);
    /* y = 0.5 crosses it: the nearest points are crossings. */
    const CagdLType Mid = {0, 1, -0.5};
    p = CrvAt(Circ, SymbDistCrvLine(Circ, Mid, true, 1e-10));
    EXPECT_NEAR(p.y, 0.5, 1e-9);
    // With these two flags only the crossings are listed, at x = +-sqrt(1 - 0.25); the call
    // further down swaps the flags and gets only the extrema.
    CagdPtStruct *Pts = SymbLclDistCrvLine(Circ, Mid, 1e-8, true, false);
    int n = 0;
    for (const CagdPtStruct *q = Pts; q != nullptr; q = q->Pnext, n++) {
        const P3 r = CrvAt(Circ, q->Pt[0]);
        EXPECT_NEAR(r.y, 0.5, 1e-9);
        EXPECT_NEAR(std::fabs(r.x), std::sqrt(0.75), 1e-9);
        EXPECT_NEAR(q->Pt[1], 0.0, 1e-9);
    }
    EXPECT_EQ(n, 2);
    CagdPtFreeList(Pts);
    Pts = SymbLclDistCrvLine(Circ, Mid, 1e-8, false, true);
    n = 0;
    for (const CagdPtStruct *q = Pts; q != nullptr; q = q->Pnext, n++) {
        const P3 r = CrvAt(Circ, q->Pt[0]);
        EXPECT_NEAR(std::fabs(r.y), 1.0, 1e-9);
        // The reported distance has no sign: at y = -1 the signed value is -1.5, but 1.5 is
        // expected, and 0.5 at y = 1.
        EXPECT_NEAR(q->Pt[1], std::fabs(r.y - 0.5), 1e-9);
    }
    EXPECT_EQ(n, 2);
    CagdPtFreeList(Pts);
    /* A line without a direction is refused with the curve's start. */
    const CagdLType None = {0, 0, 1};
    EXPECT_EQ(SymbDistCrvLine(Circ, None, true, 1e-10), 0.0);
    EXPECT_EQ(SymbLclDistCrvLine(Circ, None, 1e-8, true, true), nullptr);
    CagdCrvFree(Circ);
}

TEST(DistSrfPoint, ProjectionsOntoAPlaneASphereAndTheirBoundaries)
{
    CagdSrfStruct *Pl = Plane();
    CagdRType UV[2], D = 0.0;
    const CagdPType Above = {0.25, 0.5, 3};
    // The foot (0.25, 0.5) maps to u = 1.25 / 2 = 0.625 and v = 1.5 / 2 = 0.75, with the height 3
    // as distance.
    ASSERT_TRUE(MvarDistSrfPoint(Pl, nullptr, Above, false, true, 1e-10, 1e-12, &D, UV));
    EXPECT_NEAR(UV[0], 0.625, 1e-12);
    EXPECT_NEAR(UV[1], 0.75, 1e-12);
    EXPECT_NEAR(D, 3.0, 1e-12);
    /* Beyond an edge: the nearest point lies on it, or, inside only, none. */
    const CagdPType Beyond = {3, 0.5, 1};
    // The foot x = 3 is outside the patch, so the nearest point is (1, 0.5, 0): 2 away in x and 1
    // in z, hence sqrt(5). The first flag, set in the call after these checks, rules out such
    // boundary answers.
    ASSERT_TRUE(MvarDistSrfPoint(Pl, nullptr, Beyond, false, true, 1e-10, 1e-12, &D, UV));
    EXPECT_NEAR(UV[0], 1.0, 1e-12);
    EXPECT_NEAR(UV[1], 0.75, 1e-12);
    EXPECT_NEAR(D, std::sqrt(5.0), 1e-12);
    EXPECT_FALSE(MvarDistSrfPoint(Pl, nullptr, Beyond, true, true, 1e-10, 1e-12, &D, UV));
    /* Farthest: a corner. */
    ASSERT_TRUE(MvarDistSrfPoint(Pl, nullptr, Above, false, false, 1e-10, 1e-12, &D, UV));
    EXPECT_NEAR(UV[0], 0.0, 1e-12);
    EXPECT_NEAR(UV[1], 0.0, 1e-12);

    const CagdVType Centre = {1, 2, 3};
    CagdSrfStruct *Sph = CagdPrimSphereSrf(Centre, 2.0, true);
    // The offset (3, 4, 0) has length 5, so with radius 2 the nearest point is 5 - 2 = 3 away and
    // the farthest 5 + 2 = 7.
    const CagdPType Out = {4, 6, 3}; /* 5 from the centre. */
    ASSERT_TRUE(MvarDistSrfPoint(Sph, nullptr, Out, false, true, 1e-10, 1e-12, &D, UV));
    EXPECT_NEAR(D, 3.0, 1e-9);
    EXPECT_NEAR(Dist(SrfAt(Sph, UV[0], UV[1]), Out), 3.0, 1e-9);
    ASSERT_TRUE(MvarDistSrfPoint(Sph, nullptr, Out, false, false, 1e-10, 1e-12, &D, UV));
    EXPECT_NEAR(D, 7.0, 1e-9);
    CagdSrfFree(Pl);
    CagdSrfFree(Sph);
}

// The surface counterpart of the spline test: answers with and without the handle must agree, and
// neither extreme may lose to a grid of 301 x 301 samples.
TEST(DistSrfPoint, GlobalAnswerBeatsDenseSamplingOnABicubic)
{
    CagdSrfStruct *S = Bumpy(5);
    MvarPtDistPrepStruct *H = MvarDistSrfPointPrep(S);
    std::mt19937 Rng(2);
    std::uniform_real_distribution<double> U(-1.0, 4.0);
    for (int k = 0; k < 8; k++) {
        const CagdPType Pt = {U(Rng), U(Rng), U(Rng) - 1.5};
        CagdRType UV[2], D = 0.0, D2 = 0.0, UV2[2];
        ASSERT_TRUE(MvarDistSrfPoint(S, H, Pt, false, true, 1e-10, 1e-12, &D, UV));
        ASSERT_TRUE(MvarDistSrfPoint(S, nullptr, Pt, false, true, 1e-10, 1e-12, &D2, UV2));
        EXPECT_NEAR(D, D2, 1e-12);
        EXPECT_NEAR(Dist(SrfAt(S, UV[0], UV[1]), Pt), D, 1e-12);
        double Sampled = HUGE_VAL, Far = 0.0;
        for (int j = 0; j <= 300; j++)
            for (int i = 0; i <= 300; i++) {
                // The factor 3.0 is the end of the domain in both directions, for three unit
                // spans. It has to follow any change to the knots in Bumpy.
                const double d = Dist(SrfAt(S, 3.0 * i / 300, 3.0 * j / 300), Pt);
                Sampled = std::min(Sampled, d);
                Far = std::max(Far, d);
            }
        EXPECT_LE(D, Sampled + 1e-12);
        EXPECT_NEAR(D, Sampled, 2e-3);
        /* The farthest point, without a handle. */
        ASSERT_TRUE(MvarDistSrfPoint(S, nullptr, Pt, false, false, 1e-10, 1e-12, &D2, UV2));
        EXPECT_NEAR(Dist(SrfAt(S, UV2[0], UV2[1]), Pt), D2, 1e-12);
        EXPECT_GE(D2, Far - 1e-12);
        EXPECT_NEAR(D2, Far, 2e-3);
    }
    MvarDistSrfPointFree(H);
    CagdSrfFree(S);
}

TEST(DistSrfPoint, LocalStationaryPointsOfASphere)
{
    /* From a point off the centre the sphere has two: nearest, farthest. */
    const CagdVType Centre = {0, 0, 0};
    CagdSrfStruct *Sph = CagdPrimSphereSrf(Centre, 1.0, true);
    // Inside the sphere and off its centre; from the centre itself every point would be
    // stationary. The distance from the centre is sqrt(0.09 + 0.04 + 0.01), so 1 -+ 0.374 is
    // expected.
    const CagdPType Pt = {0.3, 0.2, 0.1};
    MvarPtStruct *Pts = MvarLclDistSrfPoint(Sph, nullptr, Pt, true, 1e-6, 1e-10);
    std::vector<double> D;
    const double r = std::sqrt(0.14);
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        // Each result is u, v and the distance, in this order.
        ASSERT_EQ(p->Dim, 3);
        EXPECT_NEAR(Dist(SrfAt(Sph, p->Pt[0], p->Pt[1]), Pt), p->Pt[2], 1e-8);
        D.push_back(p->Pt[2]);
    }
    ASSERT_EQ(D.size(), 2u);
    // Sorted because the order of the list is not relied on; the size check before it must stay an
    // ASSERT, as D[0] and D[1] are read next.
    std::sort(D.begin(), D.end());
    EXPECT_NEAR(D[0], 1.0 - r, 1e-8);
    EXPECT_NEAR(D[1], 1.0 + r, 1e-8);
    MvarPtFreeList(Pts);
    CagdSrfFree(Sph);
}

TEST(DistSrfLine, ALineMeetingThePlaneAndOneMissingTheSphere)
{
    CagdSrfStruct *Pl = Plane();
    CagdRType UV[2];
    /* Through (0.5, 0, 1) along (1, 0, 2): it meets z = 0 at x = 0. */
    const CagdPType P = {0.5, 0, 1};
    const CagdVType V = {1, 0, 2};
    // 1 + 2 t = 0 gives t = -1/2 and x = 0.5 - 0.5 = 0, the patch's middle. The negative t also
    // shows that the line runs both ways from P.
    ASSERT_TRUE(MvarDistSrfLine(Pl, P, V, true, 1e-10, 1e-12, UV));
    EXPECT_NEAR(UV[0], 0.5, 1e-10);
    EXPECT_NEAR(UV[1], 0.5, 1e-10);
    MvarPtStruct *Pts = MvarLclDistSrfLine(Pl, P, V, -1e-6, 1e-10);
    ASSERT_NE(Pts, nullptr);
    EXPECT_NEAR(Pts->Pt[0], 0.5, 1e-8);
    EXPECT_NEAR(Pts->Pt[1], 0.5, 1e-8);
    EXPECT_NEAR(Pts->Pt[2], 0.0, 1e-8);
    MvarPtFreeList(Pts);

    /* The x axis lifted to z = 3 passes 3 - 1 from the unit sphere. */
    const CagdVType Centre = {0, 0, 0};
    CagdSrfStruct *Sph = CagdPrimSphereSrf(Centre, 1.0, true);
    const CagdPType Q = {0, 0, 3};
    const CagdVType X = {1, 0, 0};
    ASSERT_TRUE(MvarDistSrfLine(Sph, Q, X, true, 1e-10, 1e-12, UV));
    const P3 s = SrfAt(Sph, UV[0], UV[1]);
    EXPECT_NEAR(s.x, 0.0, 1e-8);
    EXPECT_NEAR(s.z, 1.0, 1e-8);
    const CagdVType Zero = {0, 0, 0};
    // A zero direction defines no line, and the call must report failure.
    EXPECT_FALSE(MvarDistSrfLine(Sph, Q, Zero, true, 1e-10, 1e-12, UV));
    CagdSrfFree(Pl);
    CagdSrfFree(Sph);
}

} // namespace dist_tests
