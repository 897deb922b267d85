/* Revolution, extrusion and conversion built-ins checked against geometry: */
/* revolved lines parallel to the axis lie on cylinders, extrusions move    */
/* the profile by the vector.                                               */
#include <cmath>

#include "builtins_fixture.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_types.h"

namespace {

// Line inserts a curve built in C++ under a name, scripts run through Out use it, and OnSrf or
// OnVertices walk the result that Var finds. Scripts write names in lower case, while Line and Var
// take them in upper case, so Line("C", ...) supplies the script's c.
class FreeFormTest : public BuiltinsTest {
protected:
    /* The straight line from A to B as a linear Bezier curve variable. */
    static void Line(const char *Name, const double A[3], const double B[3])
    {
        // Order 2 means two control points, so the curve runs straight from A at the start of its
        // domain to B at the end.
        CagdCrvStruct *Crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
        for (int k = 0; k < 3; k++) {
            // Points is indexed by axis first and control point second. Axis 0 is the weight's
            // place in rational types, so x, y and z go to 1, 2 and 3.
            Crv->Points[k + 1][0] = A[k];
            Crv->Points[k + 1][1] = B[k];
        }
        // The curve goes into the object and the object into the database. Nothing is freed here,
        // so a caller must not expect to own either.
        IPObjectStruct *o = IPGenCRVObject(Crv);
        IPSetObjectName(o, Name);
        VornDBInsertObject(o);
    }
    /* Calls f(point) on a 7 x 7 grid over the surface variable's domain. */
    template <class F> static void OnSrf(const char *Name, F f)
    {
        const IPObjectStruct *o = Var(Name);
        // A failed ASSERT returns from this helper only, and the calling test goes on with f never
        // called. Tests that count their calls to f therefore expect exactly 49.
        ASSERT_TRUE(o != nullptr && IP_IS_SRF_OBJ(o)) << Name;
        double u0, u1, v0, v1, p[3];
        CagdSrfDomain(o->U.Srfs, &u0, &u1, &v0, &v1);
        // Both ends of each range are included, so the surface's boundary is sampled too. The
        // quarter-turn check depends on this to see its extreme points.
        for (int i = 0; i <= 6; i++)
            for (int j = 0; j <= 6; j++) {
                ASSERT_TRUE(CagdSrfEvalE3(o->U.Srfs, u0 + (u1 - u0) * i / 6, v0 + (v1 - v0) * j / 6, p));
                f(p);
            }
    }
    template <class F> static void OnVertices(const char *Name, F f)
    {
        const IPObjectStruct *o = Var(Name);
        ASSERT_TRUE(o != nullptr && IP_IS_POLY_OBJ(o)) << Name;
        for (const IPPolygonStruct *Pl = o->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            const IPVertexStruct *First = Pl->PVertex;
            // Stops at a null link as well as on coming back to First, so open and circular vertex
            // lists both give each vertex once. A polygon without vertices is skipped.
            for (const IPVertexStruct *V = First; V != nullptr; V = V->Pnext == First ? nullptr : V->Pnext)
                f(V->Coord);
        }
    }
};

TEST_F(FreeFormTest, RevolvedCurvesLieOnCylindersAboutTheirAxis)
{
    // C runs parallel to Z at x = 2. X runs parallel to the X axis at y = 2, z = -1, with x from 0
    // to 4.
    const double A[3] = {2, 0, 0}, B[3] = {2, 0, 3}, C[3] = {0, 2, -1}, D[3] = {4, 2, -1};
    Line("C", A, B);
    Line("X", C, D);
    Out("s = surfrev(c); sx = surfrevaxs(x, vector(1, 0, 0)); q = surfrev2(c, 0, 90);"
        "qx = surfrevax2(x, 90, 180, vector(1, 0, 0));");
    int n = 0;
    OnSrf("S", [&](const double *p) {
        EXPECT_NEAR(std::hypot(p[0], p[1]), 2, 1e-12);
        EXPECT_TRUE(p[2] > -1e-12 && p[2] < 3 + 1e-12);
        n++;
    });
    EXPECT_EQ(n, 49);
    /* About X the line (y = 2, z = -1) keeps its distance sqrt(5). */
    OnSrf("SX", [](const double *p) {
        EXPECT_NEAR(std::hypot(p[1], p[2]), std::sqrt(5.0), 1e-12);
        EXPECT_TRUE(p[0] > -1e-12 && p[0] < 4 + 1e-12);
    });
    /* A quarter turn stays in the first quadrant and reaches both ends. */
    double MinX = 9, MinY = 9;
    OnSrf("Q", [&](const double *p) {
        EXPECT_NEAR(std::hypot(p[0], p[1]), 2, 1e-12);
        EXPECT_TRUE(p[0] > -1e-12 && p[1] > -1e-12);
        // The minima start at 9, beyond the radius of 2, so the first sample already replaces
        // them.
        MinX = std::fmin(MinX, p[0]);
        MinY = std::fmin(MinY, p[1]);
    });
    // The turn starts at (2, 0), where y is 0, and ends at (0, 2), where x is 0. A turn that
    // stopped short of 90 degrees would leave MinX above 0.
    EXPECT_NEAR(MinX, 0, 1e-12);
    EXPECT_NEAR(MinY, 0, 1e-12);
    OnSrf("QX", [](const double *p) { EXPECT_NEAR(std::hypot(p[1], p[2]), std::sqrt(5.0), 1e-12); });
}

TEST_F(FreeFormTest, RevolvedPolylinesGiveFacetsOnTheCylinder)
{
    // The resolution must be set before the revolutions, as it fixes the steps of a full turn. One
    // segment gives 8 facets, or 2 over 90 degrees, and the square's four edges give 4 * 8 = 32.
    Out("resolution = 8;"
        "l = poly(list(point(2, 0, 0), point(2, 0, 3)), 1); s = surfrev(l); sn = cpoly(s); sa = area(s);"
        "h = surfrev2(l, 0, 90); hn = cpoly(h);"
        "k = poly(list(point(0, 0, 0), point(1, 0, 1)), 1); cn = surfrev(k); cnn = cpoly(cn);"
        "sq = poly(list(point(1, 0, 1), point(2, 0, 1), point(2, 0, 2), point(1, 0, 2)), 0);"
        "t = surfrevaxs(sq, vector(0, 0, 1)); tv = volume(t); tn = cpoly(t);");
    OnVertices("S", [](const double *p) { EXPECT_NEAR(std::hypot(p[0], p[1]), 2, 1e-12); });
    EXPECT_EQ(Num("SN"), 8);
    /* Eight rectangles of chord 2 r sin(pi / 8) by 3. */
    EXPECT_NEAR(Num("SA"), 8 * 3 * 4 * std::sin(M_PI / 8), 1e-9);
    EXPECT_EQ(Num("HN"), 2);
    /* The cone's facets are triangles: the apex lies on the axis. */
    EXPECT_EQ(Num("CNN"), 8);
    // A segment's facet normally has four corners. Here two of them would coincide at the apex (0,
    // 0, 0), so each facet must have exactly three vertices.
    for (const IPPolygonStruct *Pl = Var("CN")->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        EXPECT_EQ(IPVrtxListLen(Pl->PVertex), 3);
    /* A square ring about Z: an octagonal annulus of height 1, area        */
    /* 2 sqrt(2) (R^2 - r^2) = 6 sqrt(2).                                   */
    EXPECT_EQ(Num("TN"), 32);
    // A regular octagon of circumradius R has area 8 * R^2 sin(45 deg) / 2 = 2 sqrt(2) R^2. With R
    // = 2 and r = 1 the ring's area is 2 sqrt(2) * 3, about 8.485.
    EXPECT_NEAR(Num("TV"), 6 * std::sqrt(2.0), 1e-9);
    /* Facets face away from the axis on the outer wall. */
    int Outer = 0;
    for (const IPPolygonStruct *Pl = Var("T")->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        const double *p = Pl->PVertex->Coord;
        // Radius 2 leaves out the inner wall, and a normal without a z part leaves out the flat
        // top and bottom, whose facets also have corners at radius 2.
        if (std::fabs(std::hypot(p[0], p[1]) - 2) < 1e-9 && std::fabs(Pl->Plane[2]) < 1e-9) {
            const double *q = Pl->PVertex->Pnext->Coord;
            if (std::fabs(std::hypot(q[0], q[1]) - 2) < 1e-9) {
                // The corner stands in for the outward direction. It is 22.5 degrees off the
                // facet's middle, so an outward unit normal gives 2 cos(22.5 deg), about 1.85, and
                // an inward one the negative.
                EXPECT_GT(Pl->Plane[0] * p[0] + Pl->Plane[1] * p[1], 0);
                Outer++;
            }
        }
    }
    // Without this count the loop would pass even if its filters matched no facet at all.
    EXPECT_EQ(Outer, 8);
}

TEST_F(FreeFormTest, RevolutionRefusesEqualAnglesAndZeroAxes)
{
    const double A[3] = {2, 0, 0}, B[3] = {2, 0, 3};
    Line("C", A, B);
    // A refusal has to show twice: as the message in the output and as a result variable that was
    // never created.
    EXPECT_NE(Out("a = surfrev2(c, 30, 30);").find("Start angle must be different than end angle."), std::string::npos);
    EXPECT_EQ(Var("A"), nullptr);
    // The polyline l and the curve c are both given a zero axis, so the refusal is checked for
    // each kind of profile.
    Out("l = poly(list(point(2, 0, 0), point(2, 0, 3)), 1);"
        "b = surfrevax2(l, 30, 30, vector(0, 0, 1)); z = surfrevaxs(c, vector(0, 0, 0));"
        "zl = surfrevaxs(l, vector(0, 0, 0));");
    EXPECT_EQ(Var("B"), nullptr);
    EXPECT_EQ(Var("Z"), nullptr);
    EXPECT_EQ(Var("ZL"), nullptr);
}

TEST_F(FreeFormTest, ExtrudedCurvesAndSurfacesMoveTheProfileByTheVector)
{
    const double A[3] = {0, 0, 0}, B[3] = {3, 1, 0};
    Line("C", A, B);
    // Each extrusion adds one parameter: the curve c becomes the surface s, and s becomes the
    // trivariate t. A list is extruded member by member.
    Out("s = extrude(c, vector(0, 1, 2), 0); t = extrude(s, vector(1, 0, 0), 0);"
        "d = meshsize(t, depth); u = meshsize(t, col); v = meshsize(t, row);"
        "l = extrude(list(c, s), vector(0, 0, 1), 0); lt = thisobj(\"l\");");
    /* S(u, v) = C(u) + v (0, 1, 2): every point has z = 2 (y - x / 3). */
    int n = 0;
    // With C(u) = (3u, u, 0) the surface is (3u, u + v, 2v), hence y - x / 3 = v. At u = v = 1 the
    // point is (3, 2, 2), and 2 * (2 - 1) = 2.
    OnSrf("S", [&](const double *p) {
        EXPECT_NEAR(p[2], 2 * (p[1] - p[0] / 3), 1e-12);
        EXPECT_TRUE(p[0] > -1e-12 && p[0] < 3 + 1e-12);
        n++;
    });
    EXPECT_EQ(n, 49);
    const IPObjectStruct *T = Var("T");
    ASSERT_TRUE(T != nullptr && IP_IS_TRIVAR_OBJ(T));
    EXPECT_EQ(Num("D"), 2);
    EXPECT_EQ(Num("U"), 2);
    EXPECT_EQ(Num("V"), 2);
    /* Linear in w: the far layer of control points is the surface's moved */
    /* by the vector, so every TV(u, v, 1) - TV(u, v, 0) is the vector.     */
    const TrivTVStruct *TV = T->U.Trivars;
    const CagdSrfStruct *Srf = Var("S")->U.Srfs;
    // UVPlane is the step from one w layer to the next, here 2 * 2 = 4. It must equal the
    // surface's mesh size, or the loop below would pair wrong points or index past the surface's
    // arrays.
    ASSERT_EQ(TV->UVPlane, Srf->ULength * Srf->VLength);
    const double Dir[3] = {1, 0, 0};
    for (int i = 0; i < TV->UVPlane; i++)
        for (int k = 0; k < 3; k++) {
            EXPECT_DOUBLE_EQ(TV->Points[k + 1][i], Srf->Points[k + 1][i]);
            EXPECT_DOUBLE_EQ(TV->Points[k + 1][i + TV->UVPlane], Srf->Points[k + 1][i] + Dir[k]);
        }
    // The results keep the order of the input list: the surface from c comes first, then the
    // trivariate from s.
    const IPObjectStruct *L = Var("L");
    ASSERT_TRUE(L != nullptr && IPListObjectLength(L) == 2);
    EXPECT_TRUE(IP_IS_SRF_OBJ(IPListObjectGet(L, 0)));
    EXPECT_TRUE(IP_IS_TRIVAR_OBJ(IPListObjectGet(L, 1)));
}

TEST_F(FreeFormTest, CoerceBetweenPointTypesKeepsTheEuclideanPoint)
{
    // Rational points list their weight first: P3 with 2, 2, 4, 6 is (2, 4, 6) / 2 = (1, 2, 3). E3
    // holds the expected Euclidean point, with z = 0 for the planar types, so coercing (1, 2, 3)
    // to e2 expects (1, 2, 0).
    struct Case {
        const char *Expr;
        CagdPointType Type;
        double E3[3];
    } Cases[] = {
        {"coerce(point(1, 2, 3), p3)", CAGD_PT_P3_TYPE, {1, 2, 3}},
        {"coerce(vector(1, 2, 3), e3)", CAGD_PT_E3_TYPE, {1, 2, 3}},
        {"coerce(ctlpt(P3, 2, 2, 4, 6), e3)", CAGD_PT_E3_TYPE, {1, 2, 3}},
        {"coerce(ctlpt(P2, 2, 2, 4), p3)", CAGD_PT_P3_TYPE, {1, 2, 0}},
        {"coerce(ctlpt(E3, 1, 2, 3), e2)", CAGD_PT_E2_TYPE, {1, 2, 0}},
        {"coerce(ctlpt(P3, 0.5, 0.5, 1, 1.5), p2)", CAGD_PT_P2_TYPE, {1, 2, 0}},
    };
    for (const Case &c : Cases) {
        Out(std::string("r = ") + c.Expr + ";");
        const IPObjectStruct *R = Var("R");
        ASSERT_TRUE(R != nullptr && IP_IS_CTLPT_OBJ(R)) << c.Expr;
        // The type needs its own check, because the conversion to E3 below divides the weight out
        // and makes all types look alike.
        EXPECT_EQ(R->U.CtlPt.PtType, c.Type) << c.Expr;
        double E3[3];
        // Index -1 says that Coords is one point's coordinates and not the arrays of a control
        // mesh.
        CagdCoerceToE3(E3, R->U.CtlPt.Coords, -1, R->U.CtlPt.PtType);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(E3[k], c.E3[k], 1e-12) << c.Expr << " " << k;
    }
    Out("rs = coerce(\"text\", e3);");
    EXPECT_EQ(Var("RS"), nullptr);
}

TEST_F(FreeFormTest, CoerceOfCurvesKeepsTheGeometry)
{
    const double A[3] = {1, 0, 0}, B[3] = {3, 2, 4};
    Line("C", A, B);
    const struct {
        const char *Name, *Expr;
        CagdGeomType GType;
    } Cases[] = {
        {"R1", "coerce(c, p3)", CAGD_CBEZIER_TYPE},
        {"R2", "coerce(c, bspline_type)", CAGD_CBSPLINE_TYPE},
        {"R3", "coerce(c, kv_open)", CAGD_CBSPLINE_TYPE},
        {"R4", "coerce(c, power_type)", CAGD_CPOWER_TYPE},
        {"R5", "coerce(coerce(c, power_type), bezier_type)", CAGD_CBEZIER_TYPE},
        {"R6", "coerce(coerce(c, kv_float), bezier_type)", CAGD_CBEZIER_TYPE},
    };
    for (const auto &c : Cases) {
        Out(std::string(c.Name) + " = " + c.Expr + ";");
        const IPObjectStruct *R = Var(c.Name);
        ASSERT_TRUE(R != nullptr && IP_IS_CRV_OBJ(R)) << c.Expr;
        EXPECT_EQ(R->U.Crvs->GType, c.GType) << c.Expr;
        // A power basis curve is checked for its type only. Its geometry is covered by R5, which
        // converts one back to Bezier form and is evaluated.
        if (c.GType == CAGD_CPOWER_TYPE)
            continue;
        double t0, t1, p[3];
        // The samples are taken at fractions of the curve's own domain, so a conversion may change
        // the domain but not the even speed along the line. At i = 1 the point is (1.5, 0.5, 1).
        CagdCrvDomain(R->U.Crvs, &t0, &t1);
        for (int i = 0; i <= 4; i++) {
            ASSERT_TRUE(CagdCrvEvalE3(R->U.Crvs, t0 + (t1 - t0) * i / 4, p));
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(p[k], A[k] + (B[k] - A[k]) * i / 4, 1e-12) << c.Expr << " " << i;
        }
    }
    Out("s = extrude(c, vector(0, 0, 1), 0); sp = coerce(s, p3); st = coerce(s, surface_type);"
        "cs = coerce(c, surface_type); pk = coerce(c, kv_periodic);");
    ASSERT_NE(Var("SP"), nullptr);
    EXPECT_EQ(Var("SP")->U.Srfs->PType, CAGD_PT_P3_TYPE);
    ASSERT_NE(Var("CS"), nullptr);
    EXPECT_TRUE(IP_IS_SRF_OBJ(Var("CS")));
    ASSERT_NE(Var("ST"), nullptr);
    EXPECT_TRUE(IP_IS_SRF_OBJ(Var("ST")));
    /* Closing a curve would change it: refused. */
    EXPECT_EQ(Var("PK"), nullptr);
}

} // namespace
