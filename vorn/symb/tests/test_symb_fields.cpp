/* Normal fields, orthotomics, duals, compositions, morphs, algebraic sums */
/* and multi-resolution levels against their definitions.                  */
#include <gtest/gtest.h>

#include "symb_test_shapes.h"
#include "vorn/cagd_prim.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_curves.h"
#include "vorn/symb_lib.h"

using namespace symb_test;

namespace {

/* The rational quarter of the circle of radius R about the origin. */
CagdCrvStruct *Quarter(double R)
{
    // Points[0] holds the weight and the other rows hold coordinates already multiplied by it. The
    // middle corner is stored as (R s, R s) with weight s, which is the Euclidean point (R, R),
    // where the end tangents meet.
    CagdCrvStruct *Crv = BspCrvNew(3, 3, CAGD_PT_P2_TYPE);
    const double s = std::sqrt(0.5), W[3] = {1, s, 1}, X[3] = {R, R * s, 0}, Y[3] = {0, R * s, R};
    for (int i = 0; i < 3; i++) {
        Crv->Points[0][i] = W[i];
        Crv->Points[1][i] = X[i];
        Crv->Points[2][i] = Y[i];
    }
    // Three points of order 3 leave no room for an interior knot, so the arc is one quadratic
    // piece.
    BspKnotUniformOpen(3, 3, Crv->KnotVector);
    return Crv;
}

double Norm(const Vec3 &a)
{
    return std::sqrt(Dot(a, a));
}

/* Euclidean derivatives 0..2 of a curve. */
void Derivs(const CagdCrvStruct *Crv, double t, Vec3 D[3])
{
    // gtest's ASSERT macros compile only in functions returning void, so the result goes out
    // through D. A failed assertion leaves this helper alone: the calling test is marked failed
    // but runs on.
    CagdRType R[3][3];
    ASSERT_TRUE(CagdCrvEvalDerivsE3(Crv, t, 2, R));
    for (int k = 0; k < 3; k++)
        D[k] = {R[k][0], R[k][1], R[k][2]};
}

// Swaps the library's fatal error handler for one that only records the code, so a test can
// provoke a refusal and then ask which error was reported. The handler captures nothing, so the
// code lives in static storage, and SetUp must clear it because it outlasts a single test.
class SilentSymb : public ::testing::Test {
protected:
    VornLibFatalErrorFuncType Old = nullptr;
    void SetUp() override
    {
        // The previous handler is kept so that TearDown can put it back; otherwise later tests
        // would run with the recording one.
        Old = SymbSetFatalErrorFunc([](int c) { LastCode() = c; });
        // -1 stands for "nothing reported since SetUp".
        LastCode() = -1;
    }
    void TearDown() override { SymbSetFatalErrorFunc(Old); }
    static int &LastCode()
    {
        // A function-local static gives one shared variable without a definition outside the
        // class.
        static int c = -1;
        return c;
    }
};

} // namespace

// The curvature normal is the unit normal times the curvature. On a circle about the origin that
// is (-p / R) (1 / R) = -p / R^2: with R = 2.5 the point (2.5, 0) gives (-0.4, 0).
TEST(SymbFields, CurvatureNormalsOfCirclesAndParabolas)
{
    for (double R : {1.0, 2.5}) {
        CagdCrvStruct *Ci = Quarter(R), *K = SymbCrv3DCurvatureNormal(Ci);
        ExpectCrvIs(
            K,
            [&](double t) {
                const Vec3 p = CrvAt(Ci, t);
                return Vec3{-p[0] / (R * R), -p[1] / (R * R), 0};
            },
            1e-12, "circle");
        CagdCrvFree(Ci);
        CagdCrvFree(K);
    }
    /* Any curve: ((C' x C'') x C') / |C'|^4 from its own derivatives. */
    CagdCrvStruct *C = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_E3_TYPE, 4, {0.35, 0.6}, 0.7);
    CagdCrvStruct *K = SymbCrv3DCurvatureNormal(C);
    ExpectCrvIs(
        K,
        [&](double t) {
            Vec3 D[3];
            Derivs(C, t, D);
            // (C' x C'') x C' equals C'' |C'|^2 - C' (C' . C''), the part of C'' across the
            // tangent times |C'|^2. Swapping the factors of either product would flip the sign.
            const Vec3 n = Cross(Cross(D[1], D[2]), D[1]);
            // The dot product is already |C'|^2, so squaring it gives the fourth power.
            const double s = std::pow(Dot(D[1], D[1]), 2);
            return Vec3{n[0] / s, n[1] / s, n[2] / s};
        },
        1e-10, "cubic");
    CagdCrvFree(C);
    CagdCrvFree(K);
}

// The normal is compared without normalising, so both its length and its sign count. The rational
// case also checks that the weights are differentiated along with the coordinates.
TEST(SymbFields, SurfaceNormalsAreSuCrossSv)
{
    for (CagdPointType PT : {CAGD_PT_E3_TYPE, CAGD_PT_P3_TYPE}) {
        CagdSrfStruct *S = MakeSrf(CAGD_SBSPLINE_TYPE, PT, 3, 4, {0.5}, {0.3}, 1.7), *N = SymbSrfNormalSrf(S);
        ExpectSrfIs(
            N,
            [&](double u, double v) {
                CagdRType D[3][3];
                // D[0] is the point, D[1] the derivative along u and D[2] the one along v. The
                // lambda returns a value, so EXPECT is used here; ASSERT would not compile.
                EXPECT_TRUE(CagdSrfEvalDerivsE3(S, u, v, 1, D));
                return Cross({D[1][0], D[1][1], D[1][2]}, {D[2][0], D[2][1], D[2][2]});
            },
            1e-11, "normal");
        CagdSrfFree(S);
        CagdSrfFree(N);
    }
}

TEST(SymbFields, OrthotomicsAndDuals)
{
    const CagdPType O = {0, 0, 0};
    for (double k : {2.0, 0.5}) {
        CagdCrvStruct *Ci = Quarter(1.0), *Orth = SymbCrvOrthotomic(Ci, O, k);
        ExpectCrvIs(
            Orth,
            [&](double t) {
                const Vec3 p = CrvAt(Ci, t);
                // Seen from the centre, the foot on each tangent of a circle is the point of
                // contact itself, so the orthotomic is the same arc scaled by k.
                return Vec3{k * p[0], k * p[1], 0};
            },
            1e-12, "orthotomic of the circle");
        CagdCrvFree(Ci);
        CagdCrvFree(Orth);
    }
    /* A general point: P + k (F - P), F the foot on the tangent line. */
    CagdCrvStruct *C = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_P2_TYPE, 3, {0.5}, 0.2);
    const CagdPType P = {0.3, -0.4, 0.2};
    CagdCrvStruct *Orth = SymbCrvOrthotomic(C, P, 2.0);
    ASSERT_NE(Orth, nullptr);
    // The curve is planar, but P lies off its plane at z = 0.2, so the answer needs a third
    // coordinate.
    EXPECT_EQ(CAGD_NUM_OF_PT_COORD(Orth->PType), 3);
    ExpectCrvIs(
        Orth,
        [&](double t) {
            Vec3 D[3];
            Derivs(C, t, D);
            const Vec3 d = {D[0][0] - P[0], D[0][1] - P[1], D[0][2] - P[2]};
            // s C' is the part of d along the tangent. What remains, d - s C', runs from P square
            // to the tangent line and ends at the foot F, so it is F - P.
            const double s = Dot(d, D[1]) / Dot(D[1], D[1]);
            Vec3 r;
            for (int c = 0; c < 3; c++)
                r[c] = P[c] + 2.0 * (d[c] - s * D[1][c]);
            return r;
        },
        1e-11, "orthotomic");
    CagdCrvFree(Orth);

    /* Duals: the circle of radius r goes to radius 1 / r, and back. */
    for (double r : {0.5, 2.0}) {
        // The second dual is taken only if the first exists, so a failed first dual is not passed
        // back into the library.
        CagdCrvStruct *Ci = Quarter(r), *D = SymbCrvDual(Ci), *DD = D != nullptr ? SymbCrvDual(D) : nullptr;
        ExpectCrvIs(
            D,
            [&](double t) {
                const Vec3 p = CrvAt(D, t);
                const double n = Norm(p);
                // The expectation is the dual's own point rescaled to length 1 / r. It therefore
                // tests the radius (2 for r = 0.5) and not the position along the circle; the dual
                // of the dual below tests that the parameter is kept.
                return Vec3{p[0] / n / r, p[1] / n / r, 0};
            },
            1e-12, "dual of circle");
        ExpectCrvIs(
            DD, [&](double t) { return CrvAt(Ci, t); }, 1e-10, "dual of dual");
        for (CagdCrvStruct *c : {Ci, D, DD})
            CagdCrvFree(c);
    }
    CagdCrvStruct *DC = SymbCrvDual(C), *DDC = DC != nullptr ? SymbCrvDual(DC) : nullptr;
    ExpectCrvIs(
        DDC, [&](double t) { return CrvAt(C, t); }, 1e-9, "dual of dual of a rational curve");
    /* Every tangent line a x + b y = 1 holds its curve point. */
    ExpectCrvIs(
        DC,
        [&](double t) {
            const Vec3 p = CrvAt(C, t), d = CrvAt(DC, t);
            // The second coordinate is solved from d . p = 1 using the first, so equality with the
            // dual's point means that its line passes through p. The division needs p[1] away from
            // zero.
            return Vec3{d[0], (1.0 - d[0] * p[0]) / p[1], 0};
        },
        1e-9, "dual lines through the points");
    for (CagdCrvStruct *c : {C, DC, DDC})
        CagdCrvFree(c);

    /* Surfaces: the dual's point N / (N . S) lies on 1 = X . S, and the   */
    /* orthotomic about the origin of the unit sphere patch is k S.        */
    CagdSrfStruct *S = MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_E3_TYPE, 3, 3, {0.5}, {}, 0.6);
    /* A regular graph over the unit square, lifted away from the origin. */
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++) {
            // Order 3 with one interior knot gives 4 control points along u, and no interior knot
            // gives 3 along v. The u index runs fastest, hence i + 4 * j.
            S->Points[1][i + 4 * j] = i / 3.0;
            // x grows with u alone and y with v alone, so the z component of Su x Sv is x_u y_v >
            // 0 and the normal does not vanish.
            S->Points[2][i + 4 * j] = j / 2.0;
            S->Points[3][i + 4 * j] = 2.0 + 0.3 * S->Points[3][i + 4 * j];
        }
    CagdSrfStruct *SD = SymbSrfDual(S);
    ExpectSrfIs(
        SD,
        [&](double u, double v) {
            const Vec3 p = SrfAt(S, u, v), d = SrfAt(SD, u, v);
            // As for the curve, the last coordinate is solved from d . p = 1. It divides by the
            // height p[2], which is why the patch was lifted.
            return Vec3{d[0], d[1], (1.0 - d[0] * p[0] - d[1] * p[1]) / p[2]};
        },
        1e-9, "surface dual");
    const CagdPType Q = {0.1, 0.2, -1.0};
    CagdSrfStruct *SO = SymbSrfOrthotomic(S, Q, 2.0);
    ExpectSrfIs(
        SO,
        [&](double u, double v) {
            CagdRType D[3][3];
            EXPECT_TRUE(CagdSrfEvalDerivsE3(S, u, v, 1, D));
            const Vec3 N = Cross({D[1][0], D[1][1], D[1][2]}, {D[2][0], D[2][1], D[2][2]});
            const Vec3 d = {D[0][0] - Q[0], D[0][1] - Q[1], D[0][2] - Q[2]};
            // s N is the projection of d on the normal, the step from Q to its foot on the tangent
            // plane. With k = 2 the orthotomic is the mirror image of Q in that plane, Q + 2 s N.
            const double s = Dot(d, N) / Dot(N, N);
            return Vec3{Q[0] + 2 * s * N[0], Q[1] + 2 * s * N[1], Q[2] + 2 * s * N[2]};
        },
        1e-9, "surface orthotomic");
    for (CagdSrfStruct *s : {S, SD, SO})
        CagdSrfFree(s);
}

// The segment from (-1, -2) to (1, 2) lies on 2x - y = 0. A dual point (a, b) stands for the line
// a x + b y = 1, and no such line holds the origin, so there is nothing to return.
TEST_F(SilentSymb, DualOfALineThroughTheOriginIsRefused)
{
    CagdCrvStruct *L = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    L->Points[1][0] = -1;
    L->Points[2][0] = -2;
    L->Points[1][1] = 1;
    L->Points[2][1] = 2;
    EXPECT_EQ(SymbCrvDual(L), nullptr);
    EXPECT_EQ(LastCode(), LIB_ERR_DEGENERATE);
    CagdCrvFree(L);
}

TEST(SymbCompose, SurfacesAtCurvesAndCurvesAtCurves)
{
    struct Case {
        const char *Name;
        CagdSrfStruct *Srf;
        CagdCrvStruct *Crv;
    } Cases[] = {
        {"bezier at bezier", MakeSrf(CAGD_SBEZIER_TYPE, CAGD_PT_E3_TYPE, 3, 3, {}, {}, 0.5),
         MakeCrv(CAGD_CBEZIER_TYPE, CAGD_PT_E2_TYPE, 3, {}, 0.0)},
        {"rational at rational", MakeSrf(CAGD_SBEZIER_TYPE, CAGD_PT_P3_TYPE, 3, 2, {}, {}, 0.9),
         MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_P2_TYPE, 3, {0.5}, 0.0)},
        {"bspline crossing knot lines", MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_E3_TYPE, 4, 3, {0.3, 0.6}, {0.5}, 1.3),
         MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_E2_TYPE, 3, {0.4}, 0.0)},
        {"rational bspline", MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, 3, {0.5}, {0.25, 0.75}, 0.2),
         MakeCrv(CAGD_CBEZIER_TYPE, CAGD_PT_P2_TYPE, 4, {}, 0.0)},
    };
    // Each inner curve is changed in place before composing. Surfaces and curves are kept until
    // the end of the test because Cases[1].Srf serves again as an outer surface below.
    for (Case &c : Cases) {
        /* Map the curve's points into [0.05, 0.95]^2 so it stays inside. */
        for (int i = 0; i < c.Crv->Length; i++) {
            const double w = CAGD_IS_RATIONAL_PT(c.Crv->PType) ? c.Crv->Points[0][i] : 1.0;
            for (int d = 1; d <= 2; d++)
                c.Crv->Points[d][i] = w * (0.5 + 0.45 * std::sin(1.9 * i + d));
        }
        CagdCrvStruct *R = SymbComposeSrfCrv(c.Srf, c.Crv);
        ExpectCrvIs(
            R,
            [&](double t) {
                const Vec3 uv = CrvAt(c.Crv, t);
                return SrfAt(c.Srf, uv[0], uv[1]);
            },
            1e-12, c.Name);
        CagdCrvFree(R);
    }
    /* Curve in curve: C1(C2(t)) with C2 crossing C1's knots. */
    CagdCrvStruct *C1 = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_P3_TYPE, 4, {0.2, 0.5, 0.8}, 0.4);
    CagdCrvStruct *C2 = BzrCrvNew(3, CAGD_PT_E1_TYPE);
    C2->Points[1][0] = 0.05;
    // The control value 1.3 lies beyond 1, but the curve does not reach it: its peak is 0.05 +
    // 1.25^2 / 1.65 = 0.997, at t = 0.758. On the way up it passes the outer's knots 0.2, 0.5 and
    // 0.8.
    C2->Points[1][1] = 1.3;
    C2->Points[1][2] = 0.9;
    // The inner curve stays within one period, so the periodic composition has nothing to wrap and
    // must agree with the plain one.
    for (CagdCrvStruct *R : {SymbComposePeriodicCrvCrv(C1, C2, 1e-5), SymbComposeCrvCrv(C1, C2)}) {
        ExpectCrvIs(
            R, [&](double t) { return CrvAt(C1, CrvAt(C2, t)[0]); }, 1e-12, "curve at curve");
        CagdCrvFree(R);
    }
    /* An inner curve that leaves the open outer's domain is refused. */
    C2->Points[1][1] = 1.3;
    // A Bezier curve ends at its last control point, so C2(1) = 1.2 now really lies outside,
    // unlike the inner control point before.
    C2->Points[1][2] = 1.2;
    EXPECT_EQ(SymbComposeCrvCrv(C1, C2), nullptr);

    /* Surface at surface: a Bezier patch at a B-spline map into its domain. */
    CagdSrfStruct *Map = MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_P2_TYPE, 3, 2, {0.5}, {}, 0.0);
    // Points[0] holds the weights that MakeSrf set, so the Euclidean images are 0.5 + 0.4
    // cos(...), between 0.1 and 0.9.
    for (int i = 0; i < Map->ULength * Map->VLength; i++)
        for (int d = 1; d <= 2; d++)
            Map->Points[d][i] = Map->Points[0][i] * (0.5 + 0.4 * std::cos(2.1 * i + d));
    CagdSrfStruct *SS = SymbComposeSrfSrf(Cases[1].Srf, Map);
    ExpectSrfIs(
        SS,
        [&](double u, double v) {
            const Vec3 uv = SrfAt(Map, u, v);
            return SrfAt(Cases[1].Srf, uv[0], uv[1]);
        },
        1e-12, "surface at surface");
    CagdSrfFree(SS);
    CagdSrfFree(Map);
    for (Case &c : Cases) {
        CagdSrfFree(c.Srf);
        CagdCrvFree(c.Crv);
    }
    CagdCrvFree(C1);
    CagdCrvFree(C2);
}

/* An inner map of [0, 1]^2 given by its control points' (u, v) images. */
CagdSrfStruct *InnerMap(CagdGeomType G, CagdPointType PT, int UOrder, int VOrder, const std::vector<double> &UInt,
                        const std::function<void(int i, int j, double *uv)> &At)
{
    // MakeSrf supplies the knots, the lengths and, for a rational type, the weights; only the
    // first two coordinates are replaced. The callback works in Euclidean terms, and the weight is
    // multiplied in afterwards.
    CagdSrfStruct *M = MakeSrf(G, PT, UOrder, VOrder, UInt, {}, 0.0);
    for (int j = 0; j < M->VLength; j++)
        for (int i = 0; i < M->ULength; i++) {
            const int k = i + j * M->ULength;
            const double w = CAGD_IS_RATIONAL_PT(PT) ? M->Points[0][k] : 1.0;
            double uv[2];
            At(i, j, uv);
            M->Points[1][k] = w * uv[0];
            M->Points[2][k] = w * uv[1];
        }
    return M;
}

/* The diagonal of the box of a surface's Euclidean control points. */
double HullSize(const CagdSrfStruct *Srf)
{
    // Starting from infinities of the wrong sign lets the first point set both bounds. Three
    // coordinate rows are read, so the surface must be of an E3 or P3 type.
    Vec3 Min = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, Max = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int k = 0; k < Srf->ULength * Srf->VLength; k++) {
        // The stored coordinates carry the weight, so they are divided by it before they are
        // compared.
        const double w = CAGD_IS_RATIONAL_PT(Srf->PType) ? Srf->Points[0][k] : 1.0;
        for (int c = 0; c < 3; c++) {
            Min[c] = std::min(Min[c], Srf->Points[c + 1][k] / w);
            Max[c] = std::max(Max[c], Srf->Points[c + 1][k] / w);
        }
    }
    return std::hypot(Max[0] - Min[0], Max[1] - Min[1], Max[2] - Min[2]);
}

TEST_F(SilentSymb, SurfacesAtSurfacesAcrossTheOutersKnotLines)
{
    /* Outer surfaces with interior knots in both directions; their size  */
    /* sets the composition's tolerance.                                   */
    CagdSrfStruct *Cubic = MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_E3_TYPE, 4, 3, {0.3, 0.6}, {0.5}, 1.3);
    CagdSrfStruct *Rational = MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, 4, {0.5}, {0.25, 0.75}, 0.2);
    struct Case {
        const char *Name;
        CagdSrfStruct *Outer, *Inner;
        double Tol;
    } Cases[] = {
        /* u of the image grows with u alone, v with v alone: the knot    */
        /* lines are crossed along iso-lines, and the result is exact.    */
        {"iso-line crossings", Cubic,
         InnerMap(CAGD_SBEZIER_TYPE, CAGD_PT_E2_TYPE, 3, 2, {},
                  [](int i, int j, double *uv) {
                      // Evenly spaced control values make the map linear even at order 3: it is
                      // (0.1 + 0.8 u, 0.05 + 0.9 v). The knots 0.3 and 0.6 are met at u = 0.25 and
                      // u = 0.625, and 0.5 at v = 0.5.
                      uv[0] = 0.1 + 0.4 * i;
                      uv[1] = 0.05 + 0.9 * j;
                  }),
         1e-12},
        /* A square turned by 45 degrees crosses every knot line askew.   */
        {"askew crossings", Cubic,
         InnerMap(CAGD_SBEZIER_TYPE, CAGD_PT_E2_TYPE, 2, 2, {},
                  [](int i, int j, double *uv) {
                      // The corners go to (0.5, 0.08), (0.92, 0.5), (0.08, 0.5) and (0.5, 0.92), a
                      // diamond inside the unit square. Both images depend on u and v together, so
                      // a knot line is not an iso-line of the map.
                      uv[0] = 0.5 + 0.42 * (i - j);
                      uv[1] = 0.08 + 0.42 * (i + j);
                  }),
         SYMB_COMPOSE_SRF_TOL * HullSize(Cubic)},
        /* A rational curved B-spline map into a rational outer surface.  */
        {"rational curved map", Rational,
         InnerMap(CAGD_SBSPLINE_TYPE, CAGD_PT_P2_TYPE, 3, 2, {0.5},
                  [](int i, int j, double *uv) {
                      // With i from 0 to 3 and j from 0 to 1, u runs from 0.1 to 0.75 and v from
                      // about 0.007 to 0.999. The margin in v is thin: a larger sine term would
                      // push control points out of the outer's domain.
                      uv[0] = 0.1 + 0.2 * i + 0.05 * j;
                      uv[1] = 0.1 + 0.8 * j + 0.1 * std::sin(1.7 * i);
                  }),
         SYMB_COMPOSE_SRF_TOL * HullSize(Rational)},
    };
    for (const Case &c : Cases) {
        CagdSrfStruct *R = SymbComposeSrfSrf(c.Outer, c.Inner);
        // Still -1 means that no error was reported, in this case or an earlier one, as the code
        // is not reset between cases.
        EXPECT_EQ(LastCode(), -1) << c.Name;
        ASSERT_NE(R, nullptr) << c.Name;
        /* Against the outer surface evaluated at the inner's points, off */
        /* the pieces' corners too (steps of 1/46 miss most halvings).    */
        double Worst = 0.0;
        for (int i = 0; i <= 46; i++)
            for (int j = 0; j <= 46; j++) {
                const double u = i / 46.0, v = j / 46.0;
                const Vec3 uv = SrfAt(c.Inner, u, v), Want = SrfAt(c.Outer, uv[0], uv[1]), Got = SrfAt(R, u, v);
                Worst = std::max(Worst, std::hypot(Got[0] - Want[0], Got[1] - Want[1], Got[2] - Want[2]));
            }
        // The largest distance is collected first and checked once, so a bad composition gives one
        // message instead of up to 2209.
        EXPECT_LE(Worst, c.Tol) << c.Name;
        CagdSrfFree(R);
        // Each case owns its inner map, but two of them share Cubic, so the outer surfaces are
        // freed after the loop.
        CagdSrfFree(c.Inner);
    }
    /* A bilinear outer surface has a crease along its knot lines: an     */
    /* askew crossing is no polynomial near them, and is refused.          */
    CagdSrfStruct *Bilinear = MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_E3_TYPE, 2, 2, {0.5}, {0.5}, 0.7);
    CagdSrfStruct *Askew = InnerMap(CAGD_SBEZIER_TYPE, CAGD_PT_E2_TYPE, 2, 2, {}, [](int i, int j, double *uv) {
        uv[0] = 0.5 + 0.42 * (i - j);
        uv[1] = 0.08 + 0.42 * (i + j);
    });
    EXPECT_EQ(SymbComposeSrfSrf(Bilinear, Askew), nullptr);
    EXPECT_EQ(LastCode(), LIB_ERR_NO_SOLUTION);
    CagdSrfFree(Askew);
    CagdSrfFree(Bilinear);
    CagdSrfFree(Cubic);
    CagdSrfFree(Rational);
}

TEST(SymbCompose, PeriodicOuterCurvesWrapAround)
{
    CagdCrvStruct *P = BspPeriodicCrvNew(5, 3, true, CAGD_PT_E2_TYPE);
    // The knot vector is sized for 5 + 2 points: the order less one, here 2, are counted again
    // where the curve wraps round to its start.
    BspKnotUniformPeriodic(5 + 2, 3, P->KnotVector);
    for (int i = 0; i < 5; i++) {
        // Five steps of 1.2566 make 6.283, one full turn, so the points form a nearly regular
        // pentagon and the closing side matches the others.
        P->Points[1][i] = std::cos(1.2566 * i);
        P->Points[2][i] = std::sin(1.2566 * i);
    }
    CagdRType a, b;
    CagdCrvDomain(P, &a, &b);
    /* A parameter running twice around and back. */
    CagdCrvStruct *T = BzrCrvNew(3, CAGD_PT_E1_TYPE);
    T->Points[1][0] = a;
    // In periods from a, the control values are 0, 4.5 and 0.5. The curve peaks at 4.5^2 / 8.5 =
    // 2.38 periods, so it passes the seam twice going up and twice coming back.
    T->Points[1][1] = a + 4.5 * (b - a);
    T->Points[1][2] = a + 0.5 * (b - a);
    CagdCrvStruct *R = SymbComposePeriodicCrvCrv(P, T, 1e-5);
    ExpectCrvIs(
        R,
        [&](double t) {
            double x = CrvAt(T, t)[0];
            // fmod keeps the sign of its first argument, so this reduction holds only because the
            // control values of T are all at least a.
            x = a + std::fmod(x - a, b - a);
            return CrvAt(P, x);
        },
        1e-12, "periodic");
    for (CagdCrvStruct *c : {P, T, R})
        CagdCrvFree(c);
}

TEST_F(SilentSymb, CompositionsOutsideTheDomainAreRefused)
{
    CagdSrfStruct *S = MakeSrf(CAGD_SBEZIER_TYPE, CAGD_PT_E3_TYPE, 3, 3, {}, {}, 0.5);
    CagdCrvStruct *C = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    C->Points[1][0] = 0.5;
    C->Points[2][0] = 0.5;
    // u runs from 0.5 to 1.5 at v = 0.5, so the curve leaves the patch half way along.
    C->Points[1][1] = 1.5;
    C->Points[2][1] = 0.5;
    EXPECT_EQ(SymbComposeSrfCrv(S, C), nullptr);
    EXPECT_EQ(LastCode(), LIB_ERR_PARAM_OUT_DOMAIN);
    CagdCrvStruct *E1 = BzrCrvNew(2, CAGD_PT_E1_TYPE);
    // Both values lie within [0, 1], so what is refused is the single coordinate, where a surface
    // needs u and v.
    E1->Points[1][0] = 0.2;
    E1->Points[1][1] = 0.4;
    // Cleared so that the next check cannot pass on the code left by the previous refusal.
    LastCode() = -1;
    EXPECT_EQ(SymbComposeSrfCrv(S, E1), nullptr);
    EXPECT_EQ(LastCode(), LIB_ERR_WRONG_PT_TYPE);
    CagdSrfFree(S);
    CagdCrvFree(C);
    CagdCrvFree(E1);
}

TEST(SymbMorph, BlendsOfCompatibleShapes)
{
    CagdCrvStruct *A = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, {0.5}, 0.1),
                  *B = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, {0.5}, 0.7);
    for (double t : {0.0, 1.0}) {
        CagdCrvStruct *M = SymbTwoCrvsMorphing(A, B, t);
        ExpectCrvIs(
            M, [&](double s) { return CrvAt(t == 0.0 ? A : B, s); }, 1e-12, "ends");
        CagdCrvFree(M);
    }
    // Other has the type, order and length of B and differs in its interior knot, 0.4 against 0.5.
    // The curves are not refined to common knots; the morph is refused.
    CagdCrvStruct *Other = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, {0.4}, 0.7);
    EXPECT_EQ(SymbTwoCrvsMorphing(A, Other, 0.5), nullptr);

    CagdCrvStruct *P = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_E2_TYPE, 4, {0.1, 0.2, 0.4, 0.5, 0.7, 0.8}, 0.3),
                  *Q = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_E2_TYPE, 4, {0.1, 0.2, 0.4, 0.5, 0.7, 0.8}, 1.4);
    for (double t : {0.0, 1.0}) {
        CagdCrvStruct *M = SymbTwoCrvsMorphingMultiRes(P, Q, t);
        ExpectCrvIs(
            M, [&](double s) { return CrvAt(t == 0.0 ? P : Q, s); }, 1e-12, "multi-resolution ends");
        CagdCrvFree(M);
    }
    /* Half way, the coarse shape has arrived and the detail has not. */
    CagdCrvStruct *Half = SymbTwoCrvsMorphingMultiRes(P, Q, 0.5);
    EXPECT_NE(Half, nullptr);
    CagdCrvFree(Half);

    CagdSrfStruct *S1 = MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_E3_TYPE, 3, 3, {0.5}, {}, 0.2),
                  *S2 = MakeSrf(CAGD_SBSPLINE_TYPE, CAGD_PT_E3_TYPE, 3, 3, {0.5}, {}, 0.8);
    CagdSrfStruct *SM = SymbTwoSrfsMorphing(S1, S2, 0.25);
    ExpectSrfIs(
        SM,
        [&](double u, double v) {
            // Both surfaces are polynomial over the same knots, so blending control points with
            // weights 0.75 and 0.25 is the same as blending the surface points at equal (u, v).
            const Vec3 a = SrfAt(S1, u, v), b = SrfAt(S2, u, v);
            return Vec3{0.75 * a[0] + 0.25 * b[0], 0.75 * a[1] + 0.25 * b[1], 0.75 * a[2] + 0.25 * b[2]};
        },
        1e-12, "surface morph");
    for (CagdCrvStruct *c : {A, B, Other, P, Q})
        CagdCrvFree(c);
    for (CagdSrfStruct *s : {S1, S2, SM})
        CagdSrfFree(s);
}

TEST(SymbMultiRes, LevelsAddUpToTheCurve)
{
    CagdCrvStruct *C = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_E3_TYPE, 4, {0.1, 0.2, 0.3, 0.45, 0.5, 0.6, 0.8, 0.9}, 0.6);
    for (int Mode = 0; Mode < 3; Mode++) {
        // Mode 0 is the first decomposition; modes 1 and 2 are the second one with its last flag
        // off and on. All three must reproduce the curve.
        SymbMultiResCrvStruct *M =
            Mode == 0 ? SymbCrvMultiResDecomp(C, false) : SymbCrvMultiResDecomp2(C, false, Mode == 2);
        ASSERT_NE(M, nullptr);
        // One coarsest curve plus one detail for each of the four halvings makes five levels.
        EXPECT_EQ(M->Levels, 5) << Mode; /* 8 interior knots: 4, 2, 1, 0 left. */
        for (int i = 0; i < 200; i++) {
            const double t = i / 199.0;
            Vec3 Sum{};
            for (int l = 0; l < M->Levels; l++) {
                const Vec3 p = CrvAt(M->HieCrv[l], t);
                for (int c = 0; c < 3; c++)
                    Sum[c] += p[c];
            }
            const Vec3 w = CrvAt(C, t);
            for (int c = 0; c < 3; c++)
                ASSERT_NEAR(Sum[c], w[c], 1e-12) << Mode << " " << t;
        }
        /* The coarsest level has no interior knot; the L2 detail levels */
        /* are orthogonal to it.                                          */
        if (Mode < 2) {
            // Length equal to order means a knot vector with end knots only.
            EXPECT_EQ(M->HieCrv[0]->Length, M->HieCrv[0]->Order);
        }
        if (Mode == 0) {
            double Inner = 0.0;
            for (int i = 0; i < 40000; i++) {
                const double t = (i + 0.5) / 40000.0;
                // A midpoint sum approximates the integral of the dot product over [0, 1]. The sum
                // itself has an error that shrinks with the square of the step, so the bound is
                // looser than for point values.
                Inner += Dot(CrvAt(M->HieCrv[0], t), CrvAt(M->HieCrv[2], t)) / 40000.0;
            }
            EXPECT_NEAR(Inner, 0.0, 1e-8);
        }
        SymbCrvMultiResFree(M);
    }
    CagdCrvFree(C);
}

TEST(SymbMultiRes, WaveletsAreOrthogonalToTheCoarserSplines)
{
    const CagdRType KV[] = {0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1};
    CagdCrvStruct *W = SymbCrvMultiResBWavelet(KV, 3, 9, 3);
    ASSERT_NE(W, nullptr);
    /* The coarser splines on 0 0 0 0.5 1 1 1. */
    const CagdRType CKV[] = {0, 0, 0, 0.5, 1, 1, 1};
    // Seven knots at order 3 carry 7 - 3 = 4 basis functions. The inner product is linear, so a
    // wavelet orthogonal to these four is orthogonal to every spline over the coarser knots.
    for (int a = 0; a < 4; a++) {
        double Inner = 0.0;
        CagdRType N[3];
        int First;
        for (int i = 0; i < 8000; i++) {
            const double t = (i + 0.5) / 8000.0;
            BspBasisFuncEval(CKV, 7, 3, t, N, &First);
            // The evaluation returns just the three functions that can be nonzero at t, starting
            // with number First; the others count as zero. At t = 0.25 First is 0, so function 3
            // adds nothing.
            const double Na = a >= First && a < First + 3 ? N[a - First] : 0.0;
            Inner += CrvAt(W, t)[0] * Na / 8000.0;
        }
        EXPECT_NEAR(Inner, 0.0, 1e-7) << a;
    }
    CagdCrvFree(W);
}

// The operands differ in kind, a rational B-spline and a polynomial Bezier curve of another order,
// so the surfaces have to combine both. The first curve runs along u and the second along v.
TEST(SymbAlgebraic, SumsProductsAndSwungSurfaces)
{
    CagdCrvStruct *A = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_P3_TYPE, 3, {0.5}, 0.3),
                  *B = MakeCrv(CAGD_CBEZIER_TYPE, CAGD_PT_E2_TYPE, 4, {}, 1.2);
    CagdSrfStruct *Sum = SymbAlgebraicSumSrf(A, B), *Prod = SymbAlgebraicProdSrf(A, B),
                  *Swung = SymbSwungAlgSumSrf(A, B);
    ExpectSrfIs(
        Sum,
        [&](double u, double v) {
            const Vec3 a = CrvAt(A, u), b = CrvAt(B, v);
            return Vec3{a[0] + b[0], a[1] + b[1], a[2] + b[2]};
        },
        1e-12, "sum");
    ExpectSrfIs(
        Prod,
        [&](double u, double v) {
            const Vec3 a = CrvAt(A, u), b = CrvAt(B, v);
            return Vec3{a[0] * b[0], a[1] * b[1], a[2] * b[2]};
        },
        1e-12, "product");
    ExpectSrfIs(
        Swung,
        [&](double u, double v) {
            const Vec3 a = CrvAt(A, u), b = CrvAt(B, v);
            // The first coordinate of A scales the x and y of B, and the second coordinate of A is
            // added to B's z. Exchanging the two curves would give a different surface, unlike the
            // sum and the product, where only u and v would trade places.
            return Vec3{a[0] * b[0], a[0] * b[1], a[1] + b[2]};
        },
        1e-12, "swung");
    for (CagdSrfStruct *s : {Sum, Prod, Swung})
        CagdSrfFree(s);
    CagdCrvFree(A);
    CagdCrvFree(B);
}
