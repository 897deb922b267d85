/* Zero and extremum sets, curvature fields and evaluators of curves and */
/* surfaces, checked against closed forms of the shapes they stand for.   */
#include <gtest/gtest.h>

#include <numbers>

#include "symb_test_shapes.h"
#include "vorn/attribut.h"
#include "vorn/cagd_prim.h"
#include "vorn/symb_lib.h"

using namespace symb_test;

namespace {

double Binom(int n, int k)
{
    return std::tgamma(n + 1.0) / (std::tgamma(k + 1.0) * std::tgamma(n - k + 1.0));
}

/* Bernstein coefficients of prod (t - r_i) on [0, 1] (degree-one factors */
/* (-r, 1 - r) multiplied by the product rule of Bernstein bases).         */
std::vector<double> FromRoots(const std::vector<double> &Roots, double Scale = 1.0)
{
    std::vector<double> c = {Scale};
    for (double r : Roots) {
        const int n = static_cast<int>(c.size()) - 1;
        std::vector<double> d(n + 2, 0.0);
        const double b[2] = {-r, 1.0 - r};
        for (int i = 0; i <= n; i++)
            for (int j = 0; j <= 1; j++)
                d[i + j] += c[i] * b[j] * Binom(n, i) / Binom(n + 1, i + j);
        c = d;
    }
    return c;
}

CagdCrvStruct *Scalar(const std::vector<double> &c)
{
    CagdCrvStruct *Crv = BzrCrvNew(static_cast<int>(c.size()), CAGD_PT_E1_TYPE);
    for (size_t i = 0; i < c.size(); i++)
        Crv->Points[1][i] = c[i];
    return Crv;
}

std::vector<double> Params(CagdPtStruct *Pts)
{
    std::vector<double> t;
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        t.push_back(p->Pt[0]);
    CagdPtFreeList(Pts);
    return t;
}

void ExpectParams(const std::vector<double> &Got, const std::vector<double> &Want, double Tol, const std::string &What)
{
    ASSERT_EQ(Got.size(), Want.size()) << What;
    for (size_t i = 0; i < Want.size(); i++)
        EXPECT_NEAR(Got[i], Want[i], Tol) << What << " " << i;
}

/* The rational circle of radius R about the origin, from the primitive. */
CagdCrvStruct *Circle(double R, double ScaleX = 1.0)
{
    const CagdPtStruct Center = {nullptr, nullptr, {0.0, 0.0, 0.0}};
    CagdCrvStruct *Crv = BspCrvCreateCircle(&Center, R);
    for (int i = 0; i < Crv->Length; i++)
        Crv->Points[1][i] *= ScaleX;
    return Crv;
}

} // namespace

TEST(SymbZeros, RootsOfPolynomialsComeOutOnceAndInOrder)
{
    struct Case {
        const char *What;
        std::vector<double> Roots, Want;
        double Tol; /* A root of multiplicity m is fixed to rounding^(1/m). */
    } Cases[] = {
        {"three simple", {0.2, 0.5, 0.9}, {0.2, 0.5, 0.9}, 1e-14},
        {"double", {0.5, 0.5}, {0.5}, 1e-7},
        {"triple and simple", {0.3, 0.3, 0.3, 0.8}, {0.3, 0.8}, 1e-4},
        {"close pair", {0.4, 0.4001}, {0.4, 0.4001}, 1e-12},
        {"outside the domain", {-0.5, 1.5}, {}, 0},
        {"at the ends", {0.0, 0.6, 1.0}, {0.6}, 1e-14},
    };
    for (const Case &c : Cases) {
        CagdCrvStruct *Crv = Scalar(FromRoots(c.Roots, 3.0));
        ExpectParams(Params(SymbCrvZeroSet(Crv, 1, 1e-9, false)), c.Want, c.Tol, c.What);
        CagdCrvFree(Crv);
    }
    /* WithEnds keeps the end roots; a constant has no isolated zero. */
    CagdCrvStruct *Ends = Scalar(FromRoots({0.0, 0.6, 1.0}));
    ExpectParams(Params(SymbCrvZeroSet(Ends, 1, 1e-9, true)), {0.0, 0.6, 1.0}, 1e-12, "with ends");
    CagdCrvFree(Ends);
    CagdCrvStruct *Zero = Scalar({0.0, 0.0, 0.0});
    EXPECT_EQ(SymbCrvZeroSet(Zero, 1, 1e-9, false), nullptr);
    /* A polyline running along the axis over [1/3, 2/3]: that stretch  */
    /* has no isolated zero, its ends are the zeros (and it is done in  */
    /* one step, not halved down to Epsilon).                           */
    CagdCrvStruct *Along = BspCrvNew(4, 2, CAGD_PT_E1_TYPE);
    const double Ys[4] = {1.0, 0.0, 0.0, -1.0}, Kv[6] = {0.0, 0.0, 1.0 / 3, 2.0 / 3, 1.0, 1.0};
    std::copy(Ys, Ys + 4, Along->Points[1]);
    std::copy(Kv, Kv + 6, Along->KnotVector);
    ExpectParams(Params(SymbCrvZeroSet(Along, 1, 1e-12, false)), {1.0 / 3, 2.0 / 3}, 1e-14, "along the axis");
    CagdCrvFree(Along);
    /* Axis 2 of a scalar curve is refused. */
    EXPECT_EQ(SymbCrvZeroSet(Zero, 2, 1e-9, false), nullptr);
    EXPECT_EQ(SymbCrvZeroSet(Zero, 0, 1e-9, false), nullptr);
    CagdCrvFree(Zero);
}

TEST(SymbZeros, RationalAndPiecewiseCurvesAndTheirExtremes)
{
    /* The y coordinate of the unit circle vanishes at the half turn (the */
    /* start, closed, is reported at TMin) and x at the quarter turns.    */
    CagdCrvStruct *C = Circle(1.0);
    CagdRType a, b;
    CagdCrvDomain(C, &a, &b);
    const auto Ys = Params(SymbCrvZeroSet(C, 2, 1e-9, false)), Xs = Params(SymbCrvZeroSet(C, 1, 1e-9, false));
    ASSERT_EQ(Ys.size(), 2u);
    EXPECT_EQ(Ys[0], a);
    EXPECT_NEAR(CrvAt(C, Ys[1])[0], -1.0, 1e-12);
    ASSERT_EQ(Xs.size(), 2u);
    for (double t : Xs)
        EXPECT_NEAR(std::fabs(CrvAt(C, t)[1]), 1.0, 1e-12);
    /* Extremes of x: the same points as the zeros of y. */
    ExpectParams(Params(SymbCrvExtremSet(C, 1, 1e-9, false)), Ys, 1e-10, "circle x extremes");
    CagdCrvFree(C);

    /* The cubic's extremes: the roots of its derivative 3t^2 - 3.2t + 0.73. */
    CagdCrvStruct *Cubic = Scalar(FromRoots({0.2, 0.5, 0.9}));
    const double r = std::sqrt(3.2 * 3.2 - 12 * 0.73);
    ExpectParams(Params(SymbCrvExtremSet(Cubic, 1, 1e-9, false)), {(3.2 - r) / 6, (3.2 + r) / 6}, 1e-13, "cubic");
    CagdCrvFree(Cubic);

    /* A B-spline of many pieces: sin-like control points, each zero a     */
    /* genuine sign change of the curve.                                   */
    CagdCrvStruct *Bsp = MakeCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_P2_TYPE, 4, {0.1, 0.25, 0.5, 0.5, 0.7, 0.85}, 0.3);
    const auto Z = Params(SymbCrvZeroSet(Bsp, 2, 1e-10, false));
    EXPECT_FALSE(Z.empty());
    for (size_t i = 0; i < Z.size(); i++) {
        EXPECT_NEAR(CrvAt(Bsp, Z[i])[1], 0.0, 1e-12);
        EXPECT_LT(CrvAt(Bsp, Z[i] - 1e-6)[1] * CrvAt(Bsp, Z[i] + 1e-6)[1], 0.0);
        if (i > 0) {
            EXPECT_GT(Z[i], Z[i - 1]);
        }
    }
    /* Between consecutive zeros (and the ends) there is no other sign change. */
    std::vector<double> Cuts = {0.0};
    Cuts.insert(Cuts.end(), Z.begin(), Z.end());
    Cuts.push_back(1.0);
    for (size_t i = 0; i + 1 < Cuts.size(); i++) {
        const double s = CrvAt(Bsp, 0.5 * (Cuts[i] + Cuts[i + 1]))[1];
        for (int k = 1; k < 50; k++)
            EXPECT_GE(CrvAt(Bsp, Cuts[i] + (Cuts[i + 1] - Cuts[i]) * k / 50.0)[1] * s, 0.0);
    }
    /* Its extremes have a vanishing finite-difference slope. */
    for (double t : Params(SymbCrvExtremSet(Bsp, 2, 1e-10, false))) {
        const double h = 1e-6, Slope = (CrvAt(Bsp, t + h)[1] - CrvAt(Bsp, t - h)[1]) / (2 * h);
        EXPECT_NEAR(Slope, 0.0, 1e-6) << t;
    }
    CagdCrvFree(Bsp);
}

TEST(SymbCurvature, CurvesAgainstTheirClosedForms)
{
    /* Circle of radius 2: k^2 = 1/4, the radius normal reaches the centre. */
    CagdCrvStruct *C = Circle(2.0);
    CagdCrvStruct *K2 = SymbCrv3DCurvatureSqr(C), *N = SymbCrv3DRadiusNormal(C), *Sign = SymbCrv2DCurvatureSign(C);
    ExpectCrvIs(
        K2,
        [](double) {
            return Vec3{0.25, 0, 0};
        },
        1e-12, "k^2");
    ExpectCrvIs(
        N,
        [C](double t) {
            const Vec3 p = CrvAt(C, t);
            return Vec3{-p[0], -p[1], -p[2]};
        },
        1e-12, "N/k");
    for (int i = 0; i <= 20; i++)
        EXPECT_GT(ScalarAt(Sign, i / 20.0), 0.0); /* Counter-clockwise: turning left. */
    CagdCrvFree(K2);
    CagdCrvFree(N);
    CagdCrvFree(Sign);
    CagdCrvFree(C);

    /* The parabola Q(t) = (2t, 4t - 4t^2): k = -16 / |Q'|^3, Q' = (2, 4 - 8t). */
    CagdCrvStruct *Q = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    const double QX[3] = {0, 1, 2}, QY[3] = {0, 2, 0};
    for (int i = 0; i < 3; i++) {
        Q->Points[1][i] = QX[i];
        Q->Points[2][i] = QY[i];
    }
    for (int i = 0; i <= 10; i++) {
        const double t = i / 10.0, s = std::hypot(2.0, 4.0 - 8.0 * t), k = -16.0 / (s * s * s);
        CagdRType kk, dk, tau;
        ASSERT_TRUE(SymbEvalCrvCurvature(Q, t, &kk, &dk, &tau));
        EXPECT_NEAR(kk, k, 1e-12) << t;
        const double h = 1e-5, kp = -16.0 / std::pow(std::hypot(2.0, 4.0 - 8.0 * (t + h)), 3),
                     km = -16.0 / std::pow(std::hypot(2.0, 4.0 - 8.0 * (t - h)), 3);
        EXPECT_NEAR(dk, (kp - km) / (2 * h), 1e-5) << t;
        EXPECT_EQ(tau, 0.0);
    }
    EXPECT_EQ(SymbCrv2DInflectionPts(Q, 1e-9), nullptr);
    ExpectParams(Params(SymbCrvExtremCrvtrPts(Q, 1e-9, false)), {0.5}, 1e-10, "apex");
    CagdCrvStruct *Ev = SymbCrv3DRadiusNormal(Q);
    const Vec3 Centre = CrvAt(Ev, 0.5);
    EXPECT_NEAR(Centre[1], -0.5, 1e-12); /* From the apex (1, 1) to (1, 0.5). */
    CagdCrvFree(Ev);
    CagdCrvFree(Q);

    /* The ellipse of semi-axes 2 and 1: curvature extremes at the four   */
    /* axis ends, the start among them (the curve is closed).              */
    CagdCrvStruct *El = Circle(1.0, 2.0);
    const auto E = Params(SymbCrvExtremCrvtrPts(El, 1e-9, false));
    ASSERT_EQ(E.size(), 4u);
    for (double t : E) {
        const Vec3 p = CrvAt(El, t);
        EXPECT_NEAR(std::fabs(p[0]) < 1e-6 ? std::fabs(p[1]) : std::fabs(p[0]), std::fabs(p[0]) < 1e-6 ? 1.0 : 2.0,
                    1e-10);
    }
    CagdCrvFree(El);

    /* A cubic (t, t^3) over [-1, 1] inflects at t = 0; its helix twin    */
    /* (cos, sin, t) has torsion 1/2 for radius 1 and pitch 1.            */
    CagdCrvStruct *S = BspCrvNew(4, 4, CAGD_PT_E2_TYPE);
    const double SX[4] = {-1, -1.0 / 3, 1.0 / 3, 1}, SY[4] = {-1, 1, -1, 1}, KV[8] = {-1, -1, -1, -1, 1, 1, 1, 1};
    for (int i = 0; i < 4; i++) {
        S->Points[1][i] = SX[i];
        S->Points[2][i] = SY[i];
    }
    std::copy(KV, KV + 8, S->KnotVector);
    ExpectParams(Params(SymbCrv2DInflectionPts(S, 1e-9)), {0.0}, 1e-12, "inflection");
    /* A touching zero of the curvature, y = x^4, is no inflection. */
    CagdCrvStruct *T = BzrCrvNew(5, CAGD_PT_E2_TYPE);
    const double TY[5] = {1, -1, 1, -1, 1}; /* (2s - 1)^4 */
    for (int i = 0; i < 5; i++) {
        T->Points[1][i] = -1.0 + 0.5 * i;
        T->Points[2][i] = TY[i];
    }
    EXPECT_NEAR(CrvAt(T, 0.5)[1], 0.0, 1e-15);
    EXPECT_NEAR(CrvAt(T, 0.75)[1], std::pow(0.5, 4), 1e-15);
    EXPECT_EQ(SymbCrv2DInflectionPts(T, 1e-9), nullptr);
    CagdCrvFree(T);
    /* The parameter-domain curve of a scalar: (t, f(t)). */
    CagdCrvStruct *Sg = SymbCrv2DCurvatureSign(S), *Pl = SymbPrmtSclrCrvTo2D(Sg, -1.0, 1.0);
    ExpectCrvIs(
        Pl,
        [Sg](double t) {
            return Vec3{t, ScalarAt(Sg, t), 0};
        },
        1e-12, "(t, f)");
    EXPECT_EQ(SymbPrmtSclrCrvTo2D(S, -1.0, 1.0), nullptr); /* Not a scalar. */
    CagdCrvFree(Sg);
    CagdCrvFree(Pl);
    CagdCrvFree(S);
}

TEST(SymbCurvature, TheCurvatureFunctionAndItsInverse)
{
    /* A circle of radius 2 has the constant curvature 1/2, by parameter   */
    /* and by arc length (domain [0, 4 pi]).                               */
    CagdCrvStruct *C = Circle(2.0);
    for (int ArcLen = 0; ArcLen <= 1; ArcLen++) {
        CagdCrvStruct *K = SymbCrvGenSignedCrvtr(C, 40, 4, ArcLen);
        ASSERT_NE(K, nullptr);
        CagdRType a, b;
        CagdCrvDomain(K, &a, &b);
        if (ArcLen) {
            EXPECT_NEAR(b - a, 4 * std::numbers::pi, 1e-6);
        }
        for (int i = 0; i <= 50; i++)
            EXPECT_NEAR(ScalarAt(K, a + (b - a) * i / 50), 0.5, 1e-9);
        CagdCrvFree(K);
    }
    CagdCrvFree(C);
    /* The inverse of k(s) = 1 over [0, pi]: the upper unit half circle   */
    /* from the origin, (sin s, 1 - cos s).                                 */
    CagdCrvStruct *One = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    One->Points[1][0] = One->Points[1][1] = 1.0;
    const double KV[4] = {0, 0, std::numbers::pi, std::numbers::pi};
    std::copy(KV, KV + 4, One->KnotVector);
    CagdCrvStruct *Arc = SymbSignedCrvtrGenCrv(One, 1e-10, 4, true);
    ASSERT_NE(Arc, nullptr);
    for (int i = 0; i <= 32; i++) {
        const double s = std::numbers::pi * i / 32;
        const Vec3 p = CrvAt(Arc, s);
        EXPECT_NEAR(p[0], std::sin(s), 1e-7); /* A cubic through 33 samples. */
        EXPECT_NEAR(p[1], 1.0 - std::cos(s), 1e-7);
    }
    CagdCrvFree(Arc);
    CagdCrvFree(One);
    EXPECT_EQ(SymbCrvGenSignedCrvtr(nullptr, 10, 4, false), nullptr);
}

TEST(SymbCurvature, SurfacesAgainstTheGraphFormulas)
{
    /* z = f(x, y) = x^2 + y^2, x = 2u - 1, y = 2v - 1:                     */
    /* K = 4 / W^2, H = (2 (1 + 4y^2) + 2 (1 + 4x^2)) / (2 W^1.5), W = 1 +  */
    /* 4x^2 + 4y^2; E = 4 + 16x^2, F = 16xy, G = 4 + 16y^2 in (u, v).        */
    CagdSrfStruct *P = Paraboloid();
    CagdSrfStruct *Du, *Dv, *E, *F, *G, *L, *M, *N, *Nrml;
    SymbSrfFff(P, &Du, &Dv, &E, &F, &G);
    SymbSrfSff(Du, Dv, &L, &M, &N, &Nrml);
    CagdSrfStruct *K = SymbSrfGaussCurvature(P, false), *KN = SymbSrfGaussCurvature(P, true);
    CagdSrfStruct *H2 = SymbSrfMeanCurvatureSqr(P), *HN = SymbSrfMeanNumer(P), *Ub = SymbSrfCurvatureUpperBound(P);
    CagdSrfStruct *T11, *T12, *T22;
    SymbSrfTff(P, &T11, &T12, &T22);
    for (int i = 0; i <= 6; i++)
        for (int j = 0; j <= 6; j++) {
            const double u = i / 6.0, v = j / 6.0, x = 2 * u - 1, y = 2 * v - 1, W = 1 + 4 * x * x + 4 * y * y;
            const double Kw = 4 / (W * W), Hw = (2 * (1 + 4 * y * y) + 2 * (1 + 4 * x * x)) / (2 * std::pow(W, 1.5));
            const double n = 4 * std::sqrt(W); /* |Su x Sv| = |(-8x, -8y, 4)|. */
            EXPECT_NEAR(ScalarAt(E, u, v), 4 + 16 * x * x, 1e-12);
            EXPECT_NEAR(ScalarAt(F, u, v), 16 * x * y, 1e-12);
            EXPECT_NEAR(ScalarAt(G, u, v), 4 + 16 * y * y, 1e-12);
            EXPECT_NEAR(ScalarAt(L, u, v), 8 * 4, 1e-12); /* Suu = (0, 0, 8), n.z = 4. */
            EXPECT_NEAR(ScalarAt(M, u, v), 0.0, 1e-12);
            EXPECT_NEAR(ScalarAt(K, u, v), Kw, 1e-12);
            EXPECT_GT(ScalarAt(KN, u, v), 0.0);
            EXPECT_NEAR(ScalarAt(H2, u, v), Hw * Hw, 1e-12);
            EXPECT_NEAR(ScalarAt(HN, u, v), 2 * Hw * n * n * n, 1e-9); /* w = 1. */
            EXPECT_NEAR(ScalarAt(Ub, u, v), 4 * Hw * Hw - 2 * Kw, 1e-12);
            /* Third form: III = 2 H II - K I, in the usual (unit) forms. */
            const double I[3] = {4 + 16 * x * x, 16 * x * y, 4 + 16 * y * y}, II[3] = {32 / n, 0, 32 / n};
            const double T[3] = {ScalarAt(T11, u, v), ScalarAt(T12, u, v), ScalarAt(T22, u, v)};
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(T[k], 2 * Hw * II[k] - Kw * I[k], 1e-11) << k;
            /* The evaluators: principal curvatures of K and H. */
            CagdRType k1, k2;
            CagdVType D1, D2;
            ASSERT_TRUE(SymbEvalSrfCurvature(P, u, v, true, &k1, &k2, D1, D2));
            EXPECT_NEAR(k1 * k2, Kw, 1e-12);
            EXPECT_NEAR(0.5 * (k1 + k2), Hw, 1e-12);
            EXPECT_EQ(SymbEvalSrfAsympDir(P, u, v, true, D1, D2), 0); /* Elliptic everywhere. */
        }
    for (CagdSrfStruct *s : {Du, Dv, E, F, G, L, M, N, Nrml, K, KN, H2, HN, Ub, T11, T12, T22})
        CagdSrfFree(s);

    /* The prepared view is kept as attribute 40 and released. */
    SymbEvalSrfCurvPrep(P, true);
    EXPECT_NE(AttrIDGetRefPtrAttrib(P->Attr, SYMB_CRVTR_ATTR_ID), nullptr);
    CagdRType k1, k2;
    CagdVType D1, D2;
    ASSERT_TRUE(SymbEvalSrfCurvature(P, 0.5, 0.5, false, &k1, &k2, D1, D2));
    EXPECT_NEAR(k1, 2.0, 1e-12);
    EXPECT_NEAR(k2, 2.0, 1e-12);
    SymbEvalSrfCurvPrep(P, false);
    AttrIDFreeOneAttribute(&P->Attr, SYMB_CRVTR_ATTR_ID);
    EXPECT_FALSE(SymbEvalSrfCurvature(P, 1.5, 0.5, false, &k1, &k2, D1, D2));
    CagdSrfFree(P);
}

TEST(SymbCurvature, SaddlesSpheresAndFocalSurfaces)
{
    /* The twisted patch z = x y (x, y in [0, 1]) is hyperbolic: two      */
    /* asymptotic directions, along which the normal curvature vanishes:  */
    /* the iso directions themselves.                                     */
    CagdSrfStruct *Tw = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            Tw->Points[1][i + 2 * j] = i;
            Tw->Points[2][i + 2 * j] = j;
            Tw->Points[3][i + 2 * j] = i * j;
        }
    CagdVType D1, D2;
    ASSERT_EQ(SymbEvalSrfAsympDir(Tw, 0.3, 0.6, false, D1, D2), 2);
    EXPECT_NEAR(std::fabs(D1[0] * D2[1] - D1[1] * D2[0]), 1.0, 1e-12);
    CagdRType k1, k2;
    ASSERT_TRUE(SymbEvalSrfCurvature(Tw, 0.3, 0.6, true, &k1, &k2, D1, D2));
    const double W = 1 + 0.3 * 0.3 + 0.6 * 0.6;
    EXPECT_NEAR(k1 * k2, -1 / (W * W), 1e-12);
    EXPECT_NEAR(Dot({D1[0], D1[1], D1[2]}, {D2[0], D2[1], D2[2]}), 0.0, 1e-12);

    /* A sphere: focal and mean evolute surfaces collapse to its centre;  */
    /* K = 1 / R^2 with the outward or inward normal alike.                */
    const CagdVType Ctr = {1, -2, 0.5};
    CagdSrfStruct *Sp = CagdPrimSphereSrf(Ctr, 1.5, true);
    CagdSrfStruct *K = SymbSrfGaussCurvature(Sp, false);
    ASSERT_NE(K, nullptr);
    CagdSrfStruct *Ev = SymbSrfMeanEvolute(Sp);
    for (CagdSrfStruct *Focal :
         {SymbSrfIsoFocalSrf(Sp, CAGD_CONST_U_DIR), SymbSrfIsoFocalSrf(Sp, CAGD_CONST_V_DIR), SymbSrfAdd(Sp, Ev)}) {
        ASSERT_NE(Focal, nullptr);
        CagdRType u0, u1, v0, v1;
        CagdSrfDomain(Sp, &u0, &u1, &v0, &v1);
        for (int i = 1; i < 8; i++)
            for (int j = 0; j <= 8; j++) {
                const double u = u0 + (u1 - u0) * j / 8, v = v0 + (v1 - v0) * i / 8;
                const Vec3 p = SrfAt(Focal, u, v);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(p[c], Ctr[c], 1e-9);
                EXPECT_NEAR(ScalarAt(K, u, v), 1 / 2.25, 1e-9);
            }
        CagdSrfFree(Focal);
    }
    CagdSrfFree(Ev);
    CagdSrfFree(K);
    CagdSrfFree(Sp);
    CagdSrfFree(Tw);
}
