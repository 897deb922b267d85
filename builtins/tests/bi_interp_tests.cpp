/* Interpolation and fitting built-ins against the mathematics of what they
 * build: curves and surfaces through points reproduce the polynomials the
 * points came from, refits keep the shapes, planes and lines fitted to
 * points are the points' own; bad input gets its message, no value and
 * untouched arguments. */
#include <cmath>
#include <string>

#include "builtins_fixture.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

namespace {

class InterpBuiltinsTest : public BuiltinsTest {
protected:
    /* The curve variable's Euclidean point at t. */
    static void CrvAt(const char *Name, double t, double P[3])
    {
        // The parameter t is passed on as it is, not as a fraction. Callers scale by the curve's
        // domain first, unless they rely on it being [0, 1].
        const IPObjectStruct *o = Var(Name);
        ASSERT_TRUE(o != nullptr && IP_IS_CRV_OBJ(o)) << Name;
        ASSERT_TRUE(CagdCrvEvalE3(o->U.Crvs, t, P));
    }
    static void SrfAt(const char *Name, double u, double v, double P[3])
    {
        // Works for scalar surfaces too: their single value arrives in P[0], which is how the
        // scattered data test reads it.
        const IPObjectStruct *o = Var(Name);
        ASSERT_TRUE(o != nullptr && IP_IS_SRF_OBJ(o)) << Name;
        ASSERT_TRUE(CagdSrfEvalE3(o->U.Srfs, u, v, P));
    }
    /* Y = samples (x, x^2) of the parabola at x = 0 .. 4. */
    void Parabola() { Out("y = nil(); for (i = 0, 1, 4, snoc(ctlpt(E2, i, i * i), y));"); }
};

} // namespace

// With uniform parameters t = x / 4 the samples lie on (4t, 16t^2). That is a polynomial of degree
// 2, so a spline space of order 3 or more contains it, and both interpolation and least squares
// must return it whatever the knots.
TEST_F(InterpBuiltinsTest, CurvesThroughPointsReproduceTheParabola)
{
    Parabola();
    /* Parameters x / 4 on [0, 1], by keyword or listed, with knots given or */
    /* uniform; chords of the parabola with their own parameters; refits.   */
    const struct {
        const char *Call;
        // The expected number of control points. Eight knots at order 3 leave 8 - 3 = 5, which
        // also holds when the size argument is 0. The last case fits five points with only four
        // control points.
        int Length;
    } Cases[] = {
        {"cinterp(y, 3, 5, list(PARAM_UNIFORM, list(0, 0, 0, 0.3, 0.6, 1, 1, 1)), 0, 0)", 5},
        {"cinterp(y, 3, 0, list(list(0, 0.25, 0.5, 0.75, 1), list(0, 0, 0, 0.3, 0.6, 1, 1, 1)), 0, 0)", 5},
        {"cinterp(y, 3, 0, list(PARAM_UNIFORM, list(KV_OPEN)), 0, 0)", 5},
        {"cinterp(y, 4, 5, PARAM_UNIFORM, 0, 0)", 5},
        {"cinterp(y, 3, 4, PARAM_UNIFORM, 0, 1)", 4},
    };
    for (const auto &K : Cases) {
        Out(std::string("c = ") + K.Call + ";");
        const IPObjectStruct *C = Var("C");
        ASSERT_NE(C, nullptr) << K.Call;
        EXPECT_EQ(C->U.Crvs->Length, K.Length) << K.Call;
        double t0, t1;
        CagdCrvDomain(C->U.Crvs, &t0, &t1);
        // 0.6, 1.2 and 2.5 fall between the samples, so a curve that merely passes through the
        // points would fail. For x = 0.6 the parameter is 0.15 of the domain and the point (0.6,
        // 0.36).
        for (double x : {0.0, 0.6, 1.2, 2.5, 4.0}) {
            double P[3];
            CrvAt("C", t0 + (t1 - t0) * x / 4, P);
            EXPECT_NEAR(P[0], x, 1e-12) << K.Call;
            EXPECT_NEAR(P[1], x * x, 1e-12) << K.Call;
        }
        // Clears c, so that the next round cannot check the curve left over from this one.
        Out("c = nil();");
    }
    /* Explicit knots for three points: the control points of the quadratic. */
    Out("c = cinterp(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 1), ctlpt(E2, 2, 0)), 3, 3,"
        " list(PARAM_UNIFORM, list(0, 0, 0, 1, 1, 1)), 0, 0);");
    // At the middle parameter the quadratic is P0 / 4 + P1 / 2 + P2 / 4. To pass through (1, 1)
    // between (0, 0) and (2, 0), the middle control point must be (1, 2).
    const CagdCrvStruct *Q = Var("C")->U.Crvs;
    const double Want[3][2] = {{0, 0}, {1, 2}, {2, 0}};
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 2; k++)
            EXPECT_NEAR(Q->Points[k + 1][i], Want[i][k], 1e-12);
    /* Chord parameters: the curve meets each point at its chord parameter. */
    Out("c = cinterp(y, 3, 0, list(PARAM_CHORD, list(KV_OPEN)), 0, 0);");
    // Chords[i] is the polygon's length up to point i. The steps are sqrt(2), sqrt(10), sqrt(26)
    // and sqrt(50), about 16.747 in total, so the second point is due at about 0.084 of the
    // domain. The curve is no longer the parabola here, so only the five points themselves are
    // compared.
    double Sum = 0, Chords[5] = {0};
    for (int i = 1; i < 5; i++)
        Chords[i] = Chords[i - 1] + std::hypot(1.0, i * i - (i - 1.0) * (i - 1.0));
    Sum = Chords[4];
    double t0, t1;
    CagdCrvDomain(Var("C")->U.Crvs, &t0, &t1);
    for (int i = 0; i < 5; i++) {
        double P[3];
        CrvAt("C", t0 + (t1 - t0) * Chords[i] / Sum, P);
        EXPECT_NEAR(P[0], i, 1e-12);
        EXPECT_NEAR(P[1], i * i, 1e-12);
    }
}

TEST_F(InterpBuiltinsTest, PeriodicCurvesAndEndPointsFollowAAndB)
{
    /* A: periodic through six points of a hexagon (the knots' count tells */
    /* the control points); B: a least-squares fit through its end points. */
    Out("h = nil(); for (i = 0, 1, 5, snoc(ctlpt(E2, cos(i * pi / 3), sin(i * pi / 3)), h));"
        "p = cinterp(h, 4, 6, list(PARAM_UNIFORM, list(KV_PERIODIC)), 1, 0);"
        "f = cinterp(h, 3, 4, PARAM_CHORD, 0, 1);");
    const IPObjectStruct *P = Var("P");
    ASSERT_NE(P, nullptr);
    // The flag matters as well as the points: a periodic curve of length 6 stores six control
    // points and wraps round to the first ones.
    EXPECT_TRUE(P->U.Crvs->Periodic);
    EXPECT_EQ(P->U.Crvs->Length, 6);
    double t0, t1, A[3], B[3];
    CagdCrvDomain(P->U.Crvs, &t0, &t1);
    // The step is a sixth of the domain, not a fifth, because the span from the last point back to
    // the first takes its share. The sixth point is met at 5/6.
    for (int i = 0; i < 6; i++) {
        CrvAt("P", t0 + (t1 - t0) * i / 6, A);
        EXPECT_NEAR(A[0], std::cos(i * M_PI / 3), 1e-12) << i;
        EXPECT_NEAR(A[1], std::sin(i * M_PI / 3), 1e-12) << i;
    }
    // Four control points cannot be expected to meet all six points, so only the ends are
    // compared: the first at angle 0, (1, 0), and the last at 300 degrees, (0.5, -sqrt(3) / 2).
    CagdCrvDomain(Var("F")->U.Crvs, &t0, &t1);
    CrvAt("F", t0, A);
    CrvAt("F", t1, B);
    EXPECT_NEAR(A[0], 1, 1e-12);
    EXPECT_NEAR(A[1], 0, 1e-12);
    EXPECT_NEAR(B[0], 0.5, 1e-12);
    EXPECT_NEAR(B[1], -std::sqrt(0.75), 1e-12);
}

TEST_F(InterpBuiltinsTest, ApproximationsAndRefitsKeepTheShape)
{
    /* A fractional size approximates the polyline: points on a line give */
    /* a curve on it with floor(Size) control points, through the ends; a  */
    /* refit of a curve in its own space is exact and says so in its       */
    /* attribute.                                                          */
    Out("st = nil(); for (i = 0, 1, 7, snoc(ctlpt(E2, i * i / 7, 2 * i * i / 7), st));"
        "a = cinterp(st, 3, 6.5, PARAM_CHORD, 0, 0);"
        "q = cbspline(4, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 3), ctlpt(E2, 2, -1), ctlpt(E2, 4, 2)), list(KV_OPEN));"
        "r = cinterp(q, 4, 7, PARAM_UNIFORM, 0, 0);");
    const IPObjectStruct *A = Var("A");
    ASSERT_NE(A, nullptr);
    // The size 6.5 asks for the approximation, and its whole part, 6, is the number of control
    // points.
    EXPECT_EQ(A->U.Crvs->Length, 6);
    // Only y = 2x is tested, not where on the line each parameter lands. The spacing of the data
    // is uneven, i^2 / 7, and the parameters t = i / 40 take the domain to be [0, 1].
    for (int i = 0; i <= 40; i++) {
        double P[3];
        CrvAt("A", i / 40.0, P);
        EXPECT_NEAR(P[1], 2 * P[0], 1e-12);
    }
    double End[3];
    CrvAt("A", 1.0, End);
    // The last of the eight points is at x = 7 * 7 / 7 = 7, which the approximation must still
    // reach exactly.
    EXPECT_NEAR(End[0], 7, 1e-12);
    const IPObjectStruct *R = Var("R");
    ASSERT_NE(R, nullptr);
    // Four control points at order 4 make q a single cubic. Seven control points at the same order
    // can represent any cubic, so the refit gains points without losing accuracy.
    EXPECT_EQ(R->U.Crvs->Length, 7);
    EXPECT_LT(AttrIDGetObjectRealAttrib(R, 371), 1e-12);
    // Both curves are read at the same parameter, so the refit must keep the parametrization as
    // well as the shape.
    for (int i = 0; i <= 10; i++) {
        double P[3], Q[3];
        CrvAt("R", i / 10.0, P);
        CrvAt("Q", i / 10.0, Q);
        EXPECT_NEAR(P[0], Q[0], 1e-12);
        EXPECT_NEAR(P[1], Q[1], 1e-12);
    }
    Out("c2 = cinterp2(q, 1e-4);");
    const IPObjectStruct *C2 = Var("C2");
    ASSERT_NE(C2, nullptr);
    // Order 3 means the cubic q is replaced by quadratic pieces, which can only approximate it.
    // The comparison is therefore against the tolerance passed to cinterp2, not against rounding
    // error.
    EXPECT_EQ(C2->U.Crvs->Order, 3);
    // Distances at equal parameters are never less than the distance from the point to the other
    // curve, so this check is stricter than comparing shapes alone.
    for (int i = 0; i <= 300; i++) {
        double P[3], Q[3];
        CrvAt("C2", i / 300.0, P);
        CrvAt("Q", i / 300.0, Q);
        EXPECT_LT(std::hypot(P[0] - Q[0], P[1] - Q[1]), 1e-4) << i;
    }
}

TEST_F(InterpBuiltinsTest, SurfacesThroughGridsAndScatteredData)
{
    /* The grid (x, y, x y), x, y in 0 .. 3, and scattered samples of       */
    /* 1 + 2u + 3v + uv: both are reproduced.                                */
    Out("g = nil(); for (i = 0, 1, 3, r = nil(): for (j = 0, 1, 3, snoc(point(i, j, i * j), r)): snoc(r, g));"
        "s = sinterp(g, list(3, 3, 0, 0, PARAM_UNIFORM));"
        "sc = nil(); for (i = 0, 1, 4, for (j = 0, 1, 4, u = i / 4: v = j / 4:"
        " snoc(ctlpt(E3, u, v, 1 + 2 * u + 3 * v + u * v), sc)));"
        "b = sinterp(sc, list(2, 2, 2, 2, PARAM_UNIFORM));"
        "fit = sinterp(s, list(3, 3, 5, 5, PARAM_UNIFORM));");
    // Rows of the grid run along u and the points in a row along v. Four uniform samples put x at
    // u = x / 3, so x = 0.7, y = 1.5 is read at (0.233, 0.5) and must give z = 1.05.
    for (double x : {0.0, 0.7, 1.5, 3.0})
        for (double y : {0.0, 1.5, 2.2}) {
            double P[3];
            SrfAt("S", x / 3, y / 3, P);
            EXPECT_NEAR(P[0], x, 1e-10);
            EXPECT_NEAR(P[1], y, 1e-10);
            EXPECT_NEAR(P[2], x * y, 1e-10);
        }
    const IPObjectStruct *B = Var("B");
    ASSERT_NE(B, nullptr);
    // In scattered data the first two coordinates are the parameters u and v. An E3 point thus
    // leaves one coordinate as the value, and the surface is scalar.
    EXPECT_EQ(B->U.Srfs->PType, CAGD_PT_E1_TYPE);
    for (double u : {0.1, 0.5, 0.9})
        for (double v : {0.2, 0.7}) {
            // The function is bilinear, so a 2 by 2 surface of order 2 holds it exactly even
            // though 25 samples are fitted. At u = 0.5, v = 0.2 the value is 1 + 1 + 0.6 + 0.1 =
            // 2.7.
            double P[3];
            SrfAt("B", u, v, P);
            EXPECT_NEAR(P[0], 1 + 2 * u + 3 * v + u * v, 1e-10);
        }
    /* A refit answers the surface and its error. */
    const IPObjectStruct *Fit = Var("FIT");
    ASSERT_TRUE(Fit != nullptr && IP_IS_OLST_OBJ(Fit) && IPListObjectLength(Fit) == 2);
    EXPECT_TRUE(IP_IS_SRF_OBJ(IPListObjectGet(Fit, 0)));
    // The surface s is bilinear in its parameters, so the 5 by 5 biquadratic refit contains it and
    // the reported error must vanish up to rounding.
    EXPECT_LT(IPListObjectGet(Fit, 1)->U.R, 1e-10);
}

// The curves are listed as the edges u = 0, u = 1, v = 0 and v = 1, and they agree at the corners.
// Each E5 point carries u and v followed by the x, y and z wanted there.
TEST_F(InterpBuiltinsTest, ScatteredDataInsideBoundaryCurves)
{
    /* The unit square's edges lifted to z = u v; data of z = u v inside.   */
    Out("c0 = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 1, 0)));"
        "c1 = cbezier(list(ctlpt(E3, 1, 0, 0), ctlpt(E3, 1, 1, 1)));"
        "c2 = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)));"
        "c3 = cbezier(list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 1)));"
        "d = nil(); for (i = 0, 1, 3, for (j = 0, 1, 3, u = 0.1 + 0.8 * i / 3: v = 0.1 + 0.8 * j / 3:"
        " snoc(ctlpt(E5, u, v, u, v, u * v), d)));"
        "s = sinterp(d, list(c0, c1, c2, c3));");
    /* The data are met and the edges kept (inside, the membrane decides    */
    /* what the data leave free).                                           */
    for (int i = 0; i <= 3; i++)
        for (int j = 0; j <= 3; j++) {
            // The same formula as in the script, so the surface is read exactly at the data's
            // parameters, from 0.1 to 0.9. For i = 1 that is about 0.367.
            const double u = 0.1 + 0.8 * i / 3, v = 0.1 + 0.8 * j / 3;
            double P[3];
            SrfAt("S", u, v, P);
            EXPECT_NEAR(P[0], u, 1e-7);
            EXPECT_NEAR(P[1], v, 1e-7);
            EXPECT_NEAR(P[2], u * v, 1e-7);
        }
    for (double t : {0.0, 0.3, 0.55, 1.0}) {
        // One t gives a point on each of the four edges. For t = 0.3 the expected heights u v are
        // 0, 0.3, 0 and 0.3. The edges are held to 1e-12, much closer than the data inside.
        const double Edge[4][2] = {{0, t}, {1, t}, {t, 0}, {t, 1}};
        for (const auto &E : Edge) {
            double P[3];
            SrfAt("S", E[0], E[1], P);
            EXPECT_NEAR(P[0], E[0], 1e-12);
            EXPECT_NEAR(P[1], E[1], 1e-12);
            EXPECT_NEAR(P[2], E[0] * E[1], 1e-12);
        }
    }
}

TEST_F(InterpBuiltinsTest, PlanesAndLinesAreThePointsOwn)
{
    Out("pl = pinterp(list(point(0, 0, 1), point(1, 0, 1), point(0, 1, 1), point(1, 1, 1)));"
        "li = linterp(list(point(0, 0, 0), point(1, 2, 0), point(2, 4, 0)));"
        "pn = pinterp(list(point(0, 0, 0.1), point(2, 0, -0.3), point(0, 2, -0.3), point(2, 2, 0.1)));");
    // pinterp answers a list: the plane first, then the error of the fit. The plane (0, 0, 1, -1)
    // is z - 1 = 0, on which all four points lie.
    const IPObjectStruct *Pl = IPListObjectGet(Var("PL"), 0);
    ASSERT_TRUE(IP_IS_PLANE_OBJ(Pl));
    const double Want[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; k++)
        EXPECT_NEAR(Pl->U.Plane[k], Want[k], 1e-12);
    EXPECT_NEAR(IPListObjectGet(Var("PL"), 1)->U.R, 0, 1e-12);
    const IPObjectStruct *Li = Var("LI");
    ASSERT_EQ(IPListObjectLength(Li), 3);
    EXPECT_TRUE(IP_IS_POINT_OBJ(IPListObjectGet(Li, 0)));
    // linterp answers a point on the line, its direction and the error. The direction has unit
    // length, (1, 2, 0) / sqrt(5), and must point along the order of the list, since its sign is
    // checked.
    const double *Dir = IPListObjectGet(Li, 1)->U.Vec;
    EXPECT_NEAR(Dir[0], 1 / std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(Dir[1], 2 / std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(IPListObjectGet(Li, 2)->U.R, 0, 1e-12);
    /* Heights 0.1, -0.3, -0.3, 0.1 at the square's corners: uncorrelated   */
    /* with x and y, so z = -0.1 fits, each corner 0.2 away.                */
    const IPObjectStruct *Pn = IPListObjectGet(Var("PN"), 0);
    EXPECT_NEAR(Pn->U.Plane[2], 1, 1e-12);
    // The plane z = -0.1 reads z + 0.1 = 0, so the last coefficient is the mean height with its
    // sign reversed.
    EXPECT_NEAR(Pn->U.Plane[3], 0.1, 1e-12);
    // All corners are equally far from the plane, so 0.2 is the mean, the root mean square and the
    // largest distance at once. This check does not tell which of them is reported.
    EXPECT_NEAR(IPListObjectGet(Var("PN"), 1)->U.R, 0.2, 1e-12);
}

TEST_F(InterpBuiltinsTest, BadInputIsRefusedAndArgumentsStayAsTheyWere)
{
    Parabola();
    // g2 has only two rows, too few for order 3 in that direction. The middle row of rag is one
    // point short. The points of same coincide, so every chord between them is zero.
    Out("g2 = list(list(point(0, 0, 0), point(0, 1, 0), point(0, 2, 0)), list(point(1, 0, 0), point(1, 1, 1),"
        " point(1, 2, 2)));"
        "rag = list(list(point(0, 0, 0), point(0, 1, 0), point(0, 2, 0)), list(point(1, 0, 0), point(1, 1, 1)),"
        " list(point(2, 0, 0), point(2, 1, 1), point(2, 2, 2)));"
        "same = list(ctlpt(E2, 1, 1), ctlpt(E2, 1, 1), ctlpt(E2, 1, 1));");
    // Message only has to occur somewhere in the output. Among the cases, four parameters are
    // given for five points, one parameter lies before the knots' domain, two different points
    // share the parameter 0.25, and size 3 is below order 4.
    const struct {
        const char *Script, *Message;
    } Cases[] = {
        {"r = cinterp(y, 3, 0, list(list(0, 0.25, 0.5, 1), list(0, 0, 0, 0.3, 0.6, 1, 1, 1)), 0, 0);",
         "Invalid length of parameters' vector"},
        {"r = cinterp(y, 3, 0, list(PARAM_UNIFORM), 0, 0);", "Two lists of parameters and knots are expected"},
        {"r = cinterp(y, 3, 0, list(list(-1, 0.25, 0.5, 0.75, 1), list(0, 0, 0, 0.3, 0.6, 1, 1, 1)), 0, 0);",
         "CINTERP: Parameter -1 lies outside the knots' domain [0, 1]."},
        {"r = cinterp(y, 3, 0, list(list(0, 0.25, 0.25, 0.75, 1), list(0, 0, 0, 0.3, 0.6, 1, 1, 1)), 0, 0);",
         "Failed to interpolate the curve (singular!?)."},
        {"r = cinterp(y, 4, 3, PARAM_UNIFORM, 0, 0);",
         "Number of points to interpolate does not match order/length of curve."},
        {"r = cinterp(y, 3, 0, list(PARAM_UNIFORM, list(0, 0, 0, 1, \"a\")), 0, 0);",
         "Non numeric object found in list"},
        {"r = cinterp(same, 3, 0, list(PARAM_CHORD, list(KV_OPEN)), 0, 0);",
         "Failed to interpolate the curve (singular!?)."},
        {"r = cinterp(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 0), ctlpt(E2, 1, 0), ctlpt(E2, 2, 1)), 3, 0,"
         " PARAM_CHORD, 0, 0);",
         "Failed to interpolate the curve (singular!?)."},
        {"r = cinterp(list(ctlpt(E2, 0, 0), 3), 3, 0, PARAM_UNIFORM, 0, 0);", "Non point object found in list"},
        {"r = cinterp(nil(), 3, 0, PARAM_UNIFORM, 0, 0);", "Expecting a list of points to interpolate. Got none."},
        {"r = cinterp2(cinterp(y, 3, 0, PARAM_UNIFORM, 0, 0), 0);", "CAGD_LIB fatal error"},
        {"r = sinterp(g2, list(3, 3, 0, 0, PARAM_UNIFORM));",
         "Number of points to interpolate does not match order/length of curve."},
        {"r = sinterp(rag, list(3, 3, 0, 0, PARAM_UNIFORM));", "SINTERP: Rows of the grid differ in length."},
        {"r = sinterp(list(point(0, 0, 0), list(point(1, 1, 1))), list(2, 2, 2, 2, PARAM_UNIFORM));",
         "SINTERP: Expecting a list of points or a list of rows of points."},
        {"r = sinterp(rag, list(3, 3, 0, 0));", "Invalid index in list"},
        {"r = sinterp(rag, list(3, 3, \"x\", 0, 1501));", "Expected a numeric paramater"},
        {"r = sinterp(list(point(0, 0, 0)), list(y));", "Expected a curve paramater"},
        {"r = pinterp(list(point(0, 0, 0), 2));", "PINTERP: Non point object found in list"},
        {"r = pinterp(list(point(0, 0, 0), point(1, 0, 0)));", "PINTERP: Expecting at least 3 points to fit."},
        {"r = linterp(list(point(0, 0, 0)));", "LINTERP: Expecting at least 2 points to fit."},
        {"r = linterp(list(\"a\", point(0, 0, 0)));", "LINTERP: Non point object found in list"},
    };
    for (const auto &c : Cases) {
        const std::string Said = Out(c.Script);
        EXPECT_NE(Said.find(c.Message), std::string::npos) << c.Script << "\n" << Said;
        // Every script assigns to r and none may succeed, so r must still be absent after each
        // one. A case that did set it would make the later ones fail here too.
        EXPECT_EQ(Var("R"), nullptr) << c.Script;
        const IPObjectStruct *Y = Var("Y");
        ASSERT_EQ(IPListObjectLength(Y), 5);
        // Each point of y must keep its type and its value, which would reveal a built-in that
        // converts its arguments in place. Coords[0] is the weight's place, so Coords[2] is y, for
        // example 9 for i = 3.
        for (int i = 0; i < 5; i++) {
            const IPObjectStruct *e = IPListObjectGet(Y, i);
            ASSERT_TRUE(IP_IS_CTLPT_OBJ(e));
            EXPECT_EQ(e->U.CtlPt.PtType, CAGD_PT_E2_TYPE);
            EXPECT_EQ(e->U.CtlPt.Coords[2], i * i);
        }
        EXPECT_EQ(IPListObjectLength(Var("RAG")), 3);
    }
    /* Sizes that disagree with the knots: a warning, and the knots' count. */
    const std::string Said = Out("w = cinterp(y, 3, 7, list(PARAM_UNIFORM, list(0, 0, 0, 0.3, 0.6, 1, 1, 1)), 0, 0);");
    // This mismatch is not refused: size 7 was asked for, but eight knots at order 3 allow 8 - 3 =
    // 5 control points, and the curve is built with those.
    EXPECT_NE(Said.find("Curve size does not match knot vector length; KV length used instead."), std::string::npos);
    ASSERT_NE(Var("W"), nullptr);
    EXPECT_EQ(Var("W")->U.Crvs->Length, 5);
}
