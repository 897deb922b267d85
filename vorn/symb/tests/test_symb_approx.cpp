/* Approximation by quadratics, cubics and bi-arcs, knot removal and pole */
/* splitting, checked against the curves they stand for.                 */
#include <gtest/gtest.h>

#include <algorithm>

#include "symb_test_shapes.h"
#include "vorn/cagd_prim.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace symb_test;

namespace {

// Runs the approximation, bi-arc, knot removal and pole routines on small curves and samples what
// comes back, comparing it with the source curve or with a closed form such as the unit circle.
// Results with several pieces are lists linked by Pnext, which the tests walk piece by piece and
// then free as a whole. Wavy supplies an input with a corner, and ExpectPiecesTrack holds the
// checks shared by the Bezier and cubic pieces: closeness, joined ends and a list that is not
// empty. The refusal test keeps a Quiet alive, whose destructor puts the former error handler back
// on every way out.
struct Quiet {
    VornLibFatalErrorFuncType Old = SymbSetFatalErrorFunc([](int) {});
    ~Quiet() { SymbSetFatalErrorFunc(Old); }
};

/* A wavy cubic B-spline of 4 spans with a kink at 0.5 (a triple knot).  */
CagdCrvStruct *Wavy()
{
    // Order 4 and 8 points need 8 + 4 = 12 knots. The triple knot makes the curve pass through
    // point 4, (4, 3), arriving from (3, 1) with slope 2 and leaving towards (5, -2) with slope
    // -5, hence the corner.
    CagdCrvStruct *C = BspCrvNew(8, 4, CAGD_PT_E2_TYPE);
    const double KV[12] = {0, 0, 0, 0, 0.25, 0.5, 0.5, 0.5, 1, 1, 1, 1};
    const double X[8] = {0, 1, 2, 3, 4, 5, 6, 7}, Y[8] = {0, 2, -1, 1, 3, -2, 0, 1};
    for (int i = 0; i < 12; i++)
        C->KnotVector[i] = KV[i];
    for (int i = 0; i < 8; i++) {
        C->Points[1][i] = X[i];
        C->Points[2][i] = Y[i];
    }
    return C;
}

/* The largest distance from the pieces' samples to the curve sampled at */
/* the same parameters, and the largest gap between consecutive pieces.  */
void ExpectPiecesTrack(const CagdCrvStruct *Pieces, const std::function<double(const Vec3 &)> &DistToCrv, double Tol,
                       const std::string &Name)
{
    int n = 0;
    for (const CagdCrvStruct *P = Pieces; P != nullptr; P = P->Pnext, n++) {
        CagdRType t0, t1;
        CagdCrvDomain(P, &t0, &t1);
        // Both ends are among the 101 samples. A failed ASSERT leaves just this helper, so the
        // calling test goes on and still frees its pieces.
        for (int k = 0; k <= 100; k++)
            ASSERT_LE(DistToCrv(CrvAt(P, t0 + (t1 - t0) * k / 100)), Tol) << Name << " piece " << n;
        if (P->Pnext != nullptr) {
            CagdRType s0, s1;
            CagdCrvDomain(P->Pnext, &s0, &s1);
            // Each end is taken from its piece's own domain, so the check does not rely on
            // neighbours sharing a parameter value. The bound is 1e-12 whatever Tol is: the joints
            // may differ by rounding but not by the approximation error.
            const Vec3 a = CrvAt(P, t1), b = CrvAt(P->Pnext, s0);
            EXPECT_LE(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 1e-12) << Name;
        }
    }
    // Without this an empty list would pass, as the loop above would check nothing.
    EXPECT_GT(n, 0) << Name;
}

// Measures the radial error alone. A point at a wrong angle but on the unit circle gives 0, so
// this says nothing about the parametrization.
double ToCircle(const Vec3 &p)
{
    return std::fabs(std::hypot(p[0], p[1]) - 1.0);
}

} // namespace

TEST(SymbApprox, PiecesStayWithinTheToleranceAndMeet)
{
    CagdCrvStruct *Q = BzrQuarterCircle();
    for (double Tol : {1e-2, 1e-4, 1e-7}) {
        // HUGE_VAL sets no effective length limit, so the tolerance alone decides how finely the
        // first two cases are cut.
        const struct {
            const char *Name;
            CagdCrvStruct *Pieces;
            int Order;
        } Cases[] = {{"quadratics", SymbApproxCrvAsBzrQuadratics(Q, Tol, HUGE_VAL), 3},
                     {"cubics", SymbApproxCrvAsBzrCubics(Q, Tol, HUGE_VAL), 4},
                     {"cubic B-splines", SymbCrvCubicApprox(Q, Tol), 4}};
        for (const auto &c : Cases) {
            ExpectPiecesTrack(c.Pieces, ToCircle, Tol, c.Name);
            for (const CagdCrvStruct *P = c.Pieces; P != nullptr; P = P->Pnext)
                EXPECT_EQ(P->Order, c.Order) << c.Name;
            CagdCrvFreeList(c.Pieces);
        }
    }
    /* A length limit cuts the pieces shorter. */
    CagdCrvStruct *Short = SymbApproxCrvAsBzrCubics(Q, 1e-3, 0.1);
    int n = 0;
    for (const CagdCrvStruct *P = Short; P != nullptr; P = P->Pnext, n++)
        EXPECT_LE(CagdCrvArcLenPoly(P), 0.1);
    // 1.5708 / 0.1 = 15.7, so pieces no longer than 0.1 need at least 16 to cover it.
    EXPECT_GE(n, 16); /* The quarter is pi/2 long. */
    CagdCrvFreeList(Short);
    CagdCrvFree(Q);
}

TEST(SymbApprox, CubicSplinesBreakOnlyAtKinks)
{
    CagdCrvStruct *W = Wavy(), *C = SymbCrvCubicApprox(W, 1e-5);
    ASSERT_NE(C, nullptr);
    // Together with the next line this asks for exactly two curves: the corner at 0.5 forces one
    // break, and the simple knot at 0.25 must not cause another.
    ASSERT_NE(C->Pnext, nullptr);
    EXPECT_EQ(C->Pnext->Pnext, nullptr);
    for (const CagdCrvStruct *P = C; P != nullptr; P = P->Pnext) {
        CagdRType t0, t1;
        CagdCrvDomain(P, &t0, &t1);
        for (int k = 0; k <= 200; k++) {
            const double t = t0 + (t1 - t0) * k / 200;
            // Both curves are evaluated at the same t, so the result has to keep the source's
            // parametrization and not just its shape.
            const Vec3 a = CrvAt(P, t), b = CrvAt(W, t);
            EXPECT_LE(std::hypot(a[0] - b[0], a[1] - b[1]), 1e-5) << t;
        }
    }
    CagdCrvFreeList(C);
    CagdCrvFree(W);
}

TEST(SymbBiArc, ArcsOfACircleAreTheCircle)
{
    CagdCrvStruct *Q = BzrQuarterCircle();
    SymbArcStruct *A = SymbCrvBiArcApprox(Q, 1e-6, 0);
    ASSERT_NE(A, nullptr);
    // The quarter starts at (1, 0). Seeding Prev with it lets one check cover the first arc's
    // start as well as each later joint, and the check after the loop covers the end at (0, 1).
    Vec3 Prev = {1, 0, 0};
    for (const SymbArcStruct *a = A; a != nullptr; a = a->Pnext) {
        ASSERT_TRUE(a->Arc);
        EXPECT_NEAR(a->Cntr[0], 0.0, 1e-9);
        EXPECT_NEAR(a->Cntr[1], 0.0, 1e-9);
        EXPECT_NEAR(std::hypot(a->Pt1[0], a->Pt1[1]), 1.0, 1e-12);
        EXPECT_NEAR(std::hypot(a->Pt1[0] - Prev[0], a->Pt1[1] - Prev[1]), 0.0, 1e-12);
        Prev = {a->Pt2[0], a->Pt2[1], 0};
    }
    EXPECT_NEAR(Prev[1], 1.0, 1e-12);
    SymbArcFreeList(A);
    /* A wavy curve: every sample near some arc, arcs within the angle.  */
    CagdCrvStruct *W = Wavy();
    // The last argument is an angle in degrees, as the sweep check below converts it with M_PI /
    // 180.
    A = SymbCrvBiArcApprox(W, 1e-3, 30);
    ASSERT_NE(A, nullptr);
    /* The chain of curves of the records: each from its record's Pt1 to   */
    /* Pt2, an arc on its record's circle.                                   */
    CagdCrvStruct *Chain = SymbArcs2Crvs(A);
    ASSERT_NE(Chain, nullptr);
    const CagdCrvStruct *Crv = Chain;
    // Records and curves advance in step. The ASSERT stops a chain that is too short before it is
    // dereferenced, and the null check after the loop catches one that is too long.
    for (const SymbArcStruct *a = A; a != nullptr; a = a->Pnext, Crv = Crv->Pnext) {
        ASSERT_NE(Crv, nullptr);
        CagdRType t0, t1;
        CagdCrvDomain(Crv, &t0, &t1);
        // The end points would fit a straight chord too; the middle point m is what shows that the
        // curve follows the circle.
        const Vec3 s = CrvAt(Crv, t0), e = CrvAt(Crv, t1), m = CrvAt(Crv, (t0 + t1) / 2);
        for (int c = 0; c < 2; c++) {
            EXPECT_NEAR(s[c], a->Pt1[c], 1e-12);
            EXPECT_NEAR(e[c], a->Pt2[c], 1e-12);
        }
        if (a->Arc) {
            const double r = std::hypot(a->Pt1[0] - a->Cntr[0], a->Pt1[1] - a->Cntr[1]);
            EXPECT_NEAR(std::hypot(m[0] - a->Cntr[0], m[1] - a->Cntr[1]), r, 1e-12);
            const double Chord = std::hypot(a->Pt1[0] - a->Pt2[0], a->Pt1[1] - a->Pt2[1]);
            // The sweep follows from the chord: with r = 1 a chord of 0.5176 gives 2 asin(0.2588),
            // or 30 degrees. The min keeps rounding from pushing the argument past 1, where asin
            // returns NaN.
            EXPECT_LE(2 * std::asin(std::min(1.0, Chord / (2 * r))), 30 * M_PI / 180 + 1e-9);
        }
    }
    EXPECT_EQ(Crv, nullptr);
    // 1/512 is exact in binary, so the steps add up without error and t reaches both the kink at
    // 0.5 and the end at 1.
    for (double t = 0.0; t <= 1.0; t += 1.0 / 512) {
        const Vec3 p = CrvAt(W, t);
        double Best = HUGE_VAL;
        // The arcs do not share W's parameters, so the nearest point is searched over the whole
        // chain.
        for (const CagdCrvStruct *C = Chain; C != nullptr; C = C->Pnext) {
            /* The distance to the curve's fine polygon. */
            CagdRType t0, t1;
            CagdCrvDomain(C, &t0, &t1);
            Vec3 q0 = CrvAt(C, t0);
            for (int k = 1; k <= 200; k++) {
                const Vec3 q1 = CrvAt(C, t0 + (t1 - t0) * k / 200.0);
                const double dx = q1[0] - q0[0], dy = q1[1] - q0[1], L2 = dx * dx + dy * dy;
                // Projects p onto the segment and clamps to its ends. For q0 = (0, 0), q1 = (2,
                // 0), p = (3, 1) the ratio 6 / 4 = 1.5 becomes 1 and the distance is sqrt 2. A
                // segment of zero length uses q0, which avoids 0 / 0.
                const double s = L2 > 0 ? std::clamp(((p[0] - q0[0]) * dx + (p[1] - q0[1]) * dy) / L2, 0.0, 1.0) : 0;
                Best = std::min(Best, std::hypot(p[0] - q0[0] - s * dx, p[1] - q0[1] - s * dy));
                q0 = q1;
            }
        }
        // The extra 0.1 percent allows for the polygon's chords cutting inside the arcs.
        EXPECT_LE(Best, 1e-3 * (1 + 1e-3)) << t;
    }
    CagdCrvFreeList(Chain);
    SymbArcFreeList(A);
    CagdCrvFree(W);
    CagdCrvFree(Q);
}

TEST(SymbApprox, BadInputIsRefused)
{
    Quiet Q;
    CagdCrvStruct *C = BzrQuarterCircle(), *Dot = BzrCrvNew(3, CAGD_PT_E2_TYPE), *Bent = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    // Points[3] holds z, so this gives the bi-arc call a curve that is not confined to x and y.
    Bent->Points[3][1] = 1.0;
    EXPECT_EQ(SymbApproxCrvAsBzrQuadratics(C, 0.0, HUGE_VAL), nullptr);
    EXPECT_EQ(SymbApproxCrvAsBzrCubics(C, -1.0, HUGE_VAL), nullptr);
    EXPECT_EQ(SymbCrvCubicApprox(Dot, 1e-3), nullptr);
    EXPECT_EQ(SymbCrvBiArcApprox(C, 0.0, 0), nullptr);
    EXPECT_EQ(SymbCrvBiArcApprox(Dot, 1e-3, 0), nullptr);
    EXPECT_EQ(SymbCrvBiArcApprox(Bent, 1e-3, 0), nullptr);
    EXPECT_EQ(SymbRmKntBspCrvRemoveKnots(C, 0.0), nullptr);
    // Dot is of type E2 and carries no weights, so there is no weight function whose zeros could
    // be returned.
    EXPECT_EQ(SymbSplitRationalCrvsPoles(Dot, 1e-8), nullptr);
    EXPECT_EQ(SymbCrvSplitPoleParams(C, 1e-8, 0.0), nullptr);
    for (CagdCrvStruct *X : {C, Dot, Bent})
        CagdCrvFree(X);
}

TEST(SymbKnots, RemovalUndoesRefinementAndKeepsTheBound)
{
    CagdCrvStruct *Q = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    const double X[3] = {0, 1, 2}, Y[3] = {0, 2, 0};
    for (int i = 0; i < 3; i++) {
        Q->Points[1][i] = X[i];
        Q->Points[2][i] = Y[i];
    }
    CagdCrvStruct *Bsp = CagdCnvrtBzr2BspCrv(Q);
    const double t[3] = {0.25, 0.5, 0.75};
    CagdCrvStruct *Fine = CagdCrvRefineAtParams(Bsp, false, t, 3);
    // Three inserted knots add three control points to the original 3 without changing the shape,
    // so removal can get back to exactly those 3.
    ASSERT_EQ(Fine->Length, 6);
    for (CagdCrvStruct *R : {SymbRmKntBspCrvRemoveKnots(Fine, 1e-8), SymbRmKntBspCrvCleanKnots(Fine)}) {
        ASSERT_NE(R, nullptr);
        ASSERT_EQ(R->Length, 3);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(R->Points[1][i], X[i], 1e-12);
            EXPECT_NEAR(R->Points[2][i], Y[i], 1e-12);
        }
        CagdCrvFree(R);
    }
    /* The kinked wavy curve: nothing goes at 1e-8; a loose bound drops     */
    /* knots and stays within it.                                           */
    CagdCrvStruct *W = Wavy(), *Same = SymbRmKntBspCrvRemoveKnots(W, 1e-8), *Loose = SymbRmKntBspCrvRemoveKnots(W, 2.0);
    EXPECT_EQ(Same->Length, W->Length);
    EXPECT_LT(Loose->Length, W->Length);
    for (int k = 0; k <= 400; k++) {
        // Removing knots must leave the parametrization alone, so equal parameters are compared.
        const Vec3 a = CrvAt(W, k / 400.0), b = CrvAt(Loose, k / 400.0);
        EXPECT_LE(std::hypot(a[0] - b[0], a[1] - b[1]), 2.0);
    }
    for (CagdCrvStruct *C : {Q, Bsp, Fine, W, Same, Loose})
        CagdCrvFree(C);
}

TEST(SymbPoles, TheWeightsZerosSplitTheCurve)
{
    /* (1 - t) (0, 1) - t (1, 0) over (1 - 2t): a pole at t = 1/2. */
    CagdCrvStruct *C = BzrCrvNew(2, CAGD_PT_P2_TYPE);
    // Points[0] holds the weights, and the coordinates are stored already multiplied by them: (-1,
    // 0) with weight -1 is the point (1, 0). At t = 0.25 the weight is 0.5 and the curve is at
    // (-0.5, 1.5).
    C->Points[0][0] = 1;
    C->Points[1][0] = 0;
    C->Points[2][0] = 1;
    C->Points[0][1] = -1;
    C->Points[1][1] = -1;
    C->Points[2][1] = 0;
    CagdPtStruct *Z = SymbSplitRationalCrvsPoles(C, 1e-10);
    ASSERT_NE(Z, nullptr);
    EXPECT_NEAR(Z->Pt[0], 0.5, 1e-10);
    EXPECT_EQ(Z->Pnext, nullptr);
    CagdPtFreeList(Z);
    // The last argument bounds the distance from the origin, as the samples below check. That
    // distance passes 10 between about t = 0.4646 and 0.5354, so the pieces must leave this gap
    // around the pole.
    CagdCrvStruct *Pieces = SymbCrvSplitPoleParams(C, 1e-10, 10.0);
    int n = 0;
    for (const CagdCrvStruct *P = Pieces; P != nullptr; P = P->Pnext, n++) {
        EXPECT_FALSE(CagdPointsHasPoles(P->Points, P->Length));
        CagdRType t0, t1;
        CagdCrvDomain(P, &t0, &t1);
        for (int k = 0; k <= 50; k++) {
            const double t = t0 + (t1 - t0) * k / 50;
            const Vec3 a = CrvAt(P, t), b = CrvAt(C, t);
            EXPECT_NEAR(a[0], b[0], 1e-9);
            EXPECT_NEAR(a[1], b[1], 1e-9);
            EXPECT_LE(std::hypot(a[0], a[1]), 10.0 + 1e-9);
        }
    }
    // One piece is expected on each side of the pole.
    EXPECT_EQ(n, 2);
    CagdCrvFreeList(Pieces);
    CagdCrvFree(C);
}
