/* Polygon, primitive and matrix built-ins checked against geometry: areas, */
/* volumes, planes, reflections and projections of known shapes.           */
#include <cmath>

#include "builtins_fixture.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"

namespace {

class PolygonsTest : public BuiltinsTest {
protected:
    static const IPObjectStruct *Poly(const char *Name)
    {
        IPObjectStruct *o = Var(Name);
        return o != nullptr && IP_IS_POLY_OBJ(o) ? o : nullptr;
    }
    /* p * M for the matrix variable Name. */
    static void Apply(const char *Name, const double p[3], double q[3])
    {
        const VrnMatType &m = *Var(Name)->U.Mat;
        double w = p[0] * m[0][3] + p[1] * m[1][3] + p[2] * m[2][3] + m[3][3];
        for (int j = 0; j < 3; j++)
            q[j] = (p[0] * m[0][j] + p[1] * m[1][j] + p[2] * m[2][j] + m[3][j]) / w;
    }
};

TEST_F(PolygonsTest, PolyBuildsPolygonsAndPolylinesFromPointLists)
{
    Out("t = poly(list(point(0, 0, 0), vector(2, 0, 0), ctlpt(P3, 2, 0, 4, 0)), 0);"
        "l = poly(list(point(0, 0, 0), point(1, 1, 1)), 1);"
        "a = area(t); n = cpoly(t); s = sizeof(t);");
    const IPObjectStruct *T = Poly("T"), *L = Poly("L");
    ASSERT_NE(T, nullptr);
    ASSERT_NE(L, nullptr);
    EXPECT_TRUE(IP_IS_POLYGON_OBJ(T));
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(L));
    /* The rational point (2, 0, 4) with weight 2 is (0, 2, 0). */
    EXPECT_DOUBLE_EQ(T->U.Pl->PVertex->Pnext->Pnext->Coord[1], 2.0);
    EXPECT_DOUBLE_EQ(Num("A"), 2.0);
    EXPECT_EQ(Num("N"), 1);
    EXPECT_EQ(Num("S"), 3);
    EXPECT_NEAR(std::fabs(T->U.Pl->Plane[2]), 1.0, 1e-12);

    for (const char *Bad : {"x = poly(list(point(0, 0, 0), point(1, 0, 0)), 0);", "x = poly(list(1, 2, 3), 0);"}) {
        Out(Bad);
        EXPECT_EQ(Var("X"), nullptr) << Bad;
    }
}

TEST_F(PolygonsTest, BoxesConesAndDisksHaveTheirExactMeasures)
{
    Out("resolution = 8;"
        "g = gbox(point(1, 1, 1), vector(2, 0, 0), vector(1, 3, 0), vector(0, 0, 4));"
        "gv = volume(g); ga = area(g);"
        "f = con2(vector(0, 0, 0), vector(0, 0, 2), 2, 1, 3); fv = volume(f); fn = cpoly(f);"
        "d = circpoly(vector(0, 0, 1), vector(5, 0, 0), 1); da = area(d); ds = sizeof(d);"
        "bad = gbox(point(0, 0, 0), vector(1, 0, 0), vector(2, 0, 0), vector(0, 0, 1));");
    /* Parallelepiped: |Dx . (Dy x Dz)| = 24; faces 2 * (6 + 8 + 4 sqrt(10)). */
    EXPECT_NEAR(Num("GV"), 24, 1e-9);
    EXPECT_NEAR(Num("GA"), 2 * (6 + 8 + 4 * std::sqrt(10.0)), 1e-9);
    /* A frustum over regular octagons of circumradius r: area 2 sqrt(2) r^2, */
    /* volume h / 3 (A0 + A1 + sqrt(A0 A1)).                                 */
    double A0 = 2 * std::sqrt(2.0) * 4, A1 = 2 * std::sqrt(2.0);
    EXPECT_NEAR(Num("FV"), 2.0 / 3 * (A0 + A1 + std::sqrt(A0 * A1)), 1e-9);
    EXPECT_EQ(Num("FN"), 8 + 2);
    EXPECT_NEAR(Num("DA"), A1, 1e-12);
    EXPECT_EQ(Num("DS"), 8);
    EXPECT_EQ(Var("BAD"), nullptr);
    EXPECT_NE(
        Out("x = con2(vector(0, 0, 0), vector(0, 0, 1), -1, 1, 0);").find("Invalid parameters to CONE2 primitive\n"),
        std::string::npos);
}

TEST_F(PolygonsTest, MergingAndInsertingPolygons)
{
    Out("a = poly(list(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0)), 0);"
        "b = poly(list(point(0, 0, 1), point(1, 0, 1), point(0, 1, 1)), 0);"
        "m = mergepoly(list(a, b)); mn = cpoly(m);"
        "insertpoly(a, b); bn = cpoly(b); an = cpoly(a);"
        "f = mergelist(list(a, list(b, 3))); fn = sizeof(f);");
    EXPECT_EQ(Num("MN"), 2);
    EXPECT_EQ(Num("BN"), 2);
    EXPECT_EQ(Num("AN"), 1);
    EXPECT_EQ(Num("FN"), 3);
    Out("x = mergepoly(list(a, 1));");
    EXPECT_EQ(Var("X"), nullptr);
    /* INSERTPOLY with another kind of argument is refused by its types. */
    Out("insertpoly(a, 1);");
    EXPECT_EQ(IPPolyListLen(Var("A")->U.Pl), 1);
}

TEST_F(PolygonsTest, ReflectionProjectionAndFrameMatrices)
{
    Out("r = rflctmat(plane(0, 0, 2, -2));"
        "c = projmat(plane(0, 0, 1, 0), vector(0, 0, 4), 1);"
        "p = projmat(plane(0, 0, 1, 0), vector(1, 0, 1), 0);"
        "f = matposdir(point(1, 2, 3), vector(0, 0, 5), vector(0, 1, 1));"
        "bad = matposdir(point(0, 0, 0), vector(1, 1, 0), vector(2, 2, 0));");
    double q[3];
    const double a[3] = {3, -2, 5};
    /* Mirror in z = 1. */
    Apply("R", a, q);
    EXPECT_NEAR(q[0], 3, 1e-12);
    EXPECT_NEAR(q[1], -2, 1e-12);
    EXPECT_NEAR(q[2], -3, 1e-12);
    /* From the eye (0, 0, 4) onto z = 0: a point at height 2 doubles. */
    const double b[3] = {1, 1, 2};
    Apply("C", b, q);
    EXPECT_NEAR(q[0], 2, 1e-12);
    EXPECT_NEAR(q[1], 2, 1e-12);
    EXPECT_NEAR(q[2], 0, 1e-12);
    /* Along the direction (1, 0, 1) onto z = 0. */
    Apply("P", b, q);
    EXPECT_NEAR(q[0], -1, 1e-12);
    EXPECT_NEAR(q[1], 1, 1e-12);
    EXPECT_NEAR(q[2], 0, 1e-12);
    /* The frame: local Z along the direction, local Y up, origin at the     */
    /* position, axes orthonormal and right-handed.                          */
    const double z[3] = {0, 0, 1}, y[3] = {0, 1, 0}, o[3] = {0, 0, 0};
    Apply("F", o, q);
    EXPECT_NEAR(q[0], 1, 1e-12);
    EXPECT_NEAR(q[2], 3, 1e-12);
    Apply("F", z, q);
    EXPECT_NEAR(q[2], 4, 1e-12);
    Apply("F", y, q);
    EXPECT_NEAR(q[1], 3, 1e-12);
    const VrnMatType &F = *Var("F")->U.Mat;
    double Det = F[0][0] * (F[1][1] * F[2][2] - F[1][2] * F[2][1]) - F[0][1] * (F[1][0] * F[2][2] - F[1][2] * F[2][0]) +
                 F[0][2] * (F[1][0] * F[2][1] - F[1][1] * F[2][0]);
    EXPECT_NEAR(Det, 1, 1e-12);
    EXPECT_EQ(Var("BAD"), nullptr);
    EXPECT_NE(Out("bad = matposdir(point(0, 0, 0), vector(1, 1, 0), vector(2, 2, 0));")
                  .find("Matrix: Given directions are parallel!"),
              std::string::npos);
}

TEST_F(PolygonsTest, MatDecompSplitsScaleRotationAndTranslation)
{
    VrnMatType S, R, T, Tmp, M;
    MatGenMatScale(2, 3, 0.5, S);
    VrnVecType Axis = {1, -2, 0.5};
    GMGenMatrixRotVec(Axis, 40, R);
    MatGenMatTrans(-1, 4, 7, T);
    MatMultTwo4by4(Tmp, S, R);
    MatMultTwo4by4(M, Tmp, T);
    IPObjectStruct *Mo = IPGenMATObject(M);
    IPSetObjectName(Mo, "M");
    VornDBInsertObject(Mo);
    Out("d = matdecomp(m);");
    IPObjectStruct *D = Var("D");
    ASSERT_TRUE(D != nullptr && IP_IS_OLST_OBJ(D) && IPListObjectLength(D) == 3);
    const IPObjectStruct *Sv = IPListObjectGet(D, 0), *Tv = IPListObjectGet(D, 1), *Rm = IPListObjectGet(D, 2);
    const double ExpS[3] = {2, 3, 0.5}, ExpT[3] = {-1, 4, 7};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(Sv->U.Vec[i], ExpS[i], 1e-12) << i;
        EXPECT_NEAR(Tv->U.Vec[i], ExpT[i], 1e-12) << i;
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR((*Rm->U.Mat)[i][j], R[i][j], 1e-12) << i << j;
    }
}

TEST_F(PolygonsTest, ExtrusionMorphingAndPolylineMerging)
{
    Out("sq = poly(list(point(0, 0, 0), point(0, 1, 0), point(1, 1, 0), point(1, 0, 0)), 0);"
        "e = extrude(sq, vector(0, 0, 3), 3); ev = volume(e); en = cpoly(e);"
        "w = extrude(sq, vector(0, 0, 3), 0); wn = cpoly(w);"
        "el = extrude(list(sq, sq), vector(1, 0, 2), 3); eln = sizeof(el); elv = volume(nth(el, 2));"
        "t1 = poly(list(point(0, 0, 0), point(2, 0, 0), point(0, 2, 0)), 0);"
        "t2 = poly(list(point(0, 0, 4), point(4, 0, 4), point(0, 4, 4)), 0);"
        "mid = pmorph(t1, t2, 0.25); ma = area(mid);"
        "bad = pmorph(t1, sq, 0.5);"
        "l1 = poly(list(point(0, 0, 0), point(1, 0, 0)), 1); l2 = poly(list(point(2, 1, 0), point(1, 0, 0)), 1);"
        "l3 = poly(list(point(5, 5, 5), point(6, 5, 5)), 1);"
        "m = mergeplln(list(l1, l2, l3), 1e-6); mn = cpoly(m); ms = sizeof(coord(m, 0)) + sizeof(coord(m, 1));");
    /* A unit square moved 3 along Z, either way it was drawn: volume 3,   */
    /* four sides and two bases (sides only without bases).                */
    EXPECT_NEAR(Num("EV"), 3, 1e-12);
    EXPECT_EQ(Num("EN"), 6);
    EXPECT_EQ(Num("WN"), 4);
    /* A slanted extrusion keeps base times height. */
    EXPECT_EQ(Num("ELN"), 2);
    EXPECT_NEAR(Num("ELV"), 2, 1e-12);
    /* A quarter of the way the triangle's legs are 2.5 long. */
    EXPECT_NEAR(Num("MA"), 2.5 * 2.5 / 2, 1e-12);
    EXPECT_NEAR(Var("MID")->U.Pl->PVertex->Coord[2], 1, 1e-12);
    EXPECT_EQ(Var("BAD"), nullptr);
    /* Two polylines meeting at (1, 0, 0) join into one of three vertices. */
    EXPECT_EQ(Num("MN"), 2);
    EXPECT_EQ(Num("MS"), 3 + 2);
    EXPECT_NE(Out("x = mergeplln(list(l1, 7), 0.1);").find("Non poly object found in list.  Aborted."),
              std::string::npos);
}

} // namespace
