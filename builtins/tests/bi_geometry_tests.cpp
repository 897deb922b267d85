#include <cmath>

#include "builtins_fixture.h"

namespace {

class GeometryTest : public BuiltinsTest {};

/* Known configurations: every expected value worked out by hand. */
TEST_F(GeometryTest, PointsLinesAndPlanes)
{
    const struct {
        const char *Script, *Expected;
    } Cases[] = {
        /* Distance of (1,2,3) from the Z axis is |(1,2)|. */
        {"printf(\"%.6f\", list(dstptln(point(1, 2, 3), point(0, 0, 7), vector(0, 0, 2))));", "2.236068"},
        /* Plane 2z - 4 = 0 is z = 2: signed distance of z = 5 is 3. */
        {"printf(\"%g\", list(dstptpln(point(9, 9, 5), plane(0, 0, 2, -4))));", "3"},
        /* X axis and the line x = 1, z = 3 along Y are 3 apart. */
        {"printf(\"%g\", list(dstlnln(point(0, 0, 0), vector(1, 0, 0), point(1, 5, 3), vector(0, 1, 0))));", "3"},
        /* Parallel lines: their distance all the same. */
        {"printf(\"%g\", list(dstlnln(point(0, 0, 0), vector(1, 0, 0), point(4, 0, 2), vector(-3, 0, 0))));", "2"},
        {"printf(\"%pg\", list(ptptln(point(3, 4, 0), point(0, 0, 0), vector(2, 0, 0))));", "3, 0, 0"},
        {"printf(\"%pg %pg\", ptslnln(point(0, 0, 0), vector(1, 0, 0), point(1, 5, 3), vector(0, 1, 0)));",
         "1, 0, 0 1, 0, 3"},
        {"printf(\"%pg\", list(ptlnpln(point(1, 1, 0), vector(0, 0, 1), plane(0, 0, 1, -4))));", "1, 1, 4"},
        {"printf(\"%Pg\", list(pln3pts(point(0, 0, 1), point(1, 0, 1), point(0, 1, 1))));", "0, 0, 1, -1"},
    };
    for (const auto &c : Cases)
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
}

TEST_F(GeometryTest, DegenerateCasesFail)
{
    Out("a = ptslnln(point(0, 0, 0), vector(1, 0, 0), point(0, 1, 0), vector(2, 0, 0));"
        "b = ptlnpln(point(0, 0, 0), vector(1, 0, 0), plane(0, 0, 1, -1));"
        "c = pln3pts(point(0, 0, 0), point(1, 1, 1), point(2, 2, 2));");
    EXPECT_EQ(Var("A"), nullptr);
    EXPECT_EQ(Var("B"), nullptr);
    EXPECT_EQ(Var("C"), nullptr);
}

TEST_F(GeometryTest, ClosestPointsAreMutuallyPerpendicular)
{
    Out("r = ptslnln(point(1, 2, 3), vector(1, 1, 0), point(-1, 0, 2), vector(0, 1, 1));");
    IPObjectStruct *R = Var("R");
    ASSERT_TRUE(R != nullptr && IP_IS_OLST_OBJ(R));
    const double *p = IPListObjectGet(R, 0)->U.Pt, *q = IPListObjectGet(R, 1)->U.Pt;
    double d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
    EXPECT_NEAR(d[0] + d[1], 0, 1e-12);
    EXPECT_NEAR(d[1] + d[2], 0, 1e-12);
    Out("l = dstlnln(point(1, 2, 3), vector(1, 1, 0), point(-1, 0, 2), vector(0, 1, 1));");
    EXPECT_NEAR(Num("L"), std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 1e-12);
}

TEST_F(GeometryTest, CirclesAndBarycentricCoordinates)
{
    const struct {
        const char *Script, *Expected;
    } Cases[] = {
        /* (1, 1, 5) over the triangle (0,0), (4,0), (0,4): weights 1/2, 1/4, 1/4. */
        {"printf(\"%4.2pf\", list(pt3bary(point(0, 0, 0), point(4, 0, 0), point(0, 4, 0), point(1, 1, 5))));",
         "0.50, 0.25, 0.25"},
        /* Unit circles in the XY plane 1 apart meet at (1/2, +-sqrt(3)/2). */
        {"printf(\"%d %.4pf %.4pf\", list(sizeof(x = ptscrcr(point(0, 0, 0), vector(0, 0, 1), 1, point(1, 0, 0), "
         "vector(0, 0, 2), 1)), nth(x, 1), nth(x, 2)));",
         "2 0.5000, 0.8660, 0.0000 0.5000, -0.8660, 0.0000"},
        /* A circle in the XY plane and one in the XZ plane through its centre. */
        {"printf(\"%d\", list(sizeof(ptscrcr(point(0, 0, 0), vector(0, 0, 1), 2, point(0, 0, 0), vector(0, 1, 0), "
         "2))));",
         "2"},
        /* Touching circles meet once; far ones not at all (an empty list). */
        {"printf(\"%d %.3pf\", list(sizeof(x = ptscrcr(point(0, 0, 0), vector(0, 0, 1), 1, point(2, 0, 0), "
         "vector(0, 0, 1), 1)), nth(x, 1)));",
         "1 1.000, 0.000, 0.000"},
        {"printf(\"%d\", list(sizeof(ptscrcr(point(0, 0, 0), vector(0, 0, 1), 1, point(5, 0, 0), vector(0, 0, 1), "
         "1))));",
         "0"},
        /* Equal circles: outer tangents are the lines y = +-1. */
        {"printf(\"%d %.3vf %.3vf\", list(sizeof(t = tnscrcr(point(0, 0, 0), 1, point(4, 0, 0), 1, 1)), "
         "coord(nth(t, 1), 0), coord(nth(t, 1), 1)));",
         "2 0.000, 1.000, 0.000 4.000, 1.000, 0.000"},
        /* Inner tangents of those cross at (2, 0); nested circles have none. */
        {"printf(\"%d\", list(sizeof(tnscrcr(point(0, 0, 0), 1, point(4, 0, 0), 1, 0))));", "2"},
        {"printf(\"%d\", list(sizeof(tnscrcr(point(0, 0, 0), 3, point(1, 0, 0), 1, 1))));", "0"},
    };
    for (const auto &c : Cases)
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
    Out("deg = pt3bary(point(0, 0, 0), point(1, 1, 1), point(2, 2, 2), point(0, 1, 0));");
    EXPECT_EQ(Var("DEG"), nullptr);
}

TEST_F(GeometryTest, InnerTangentsTouchBothCircles)
{
    Out("t = tnscrcr(point(1, 2, 0), 1.5, point(6, -1, 0), 0.5, 0);");
    IPObjectStruct *T = Var("T");
    ASSERT_TRUE(T != nullptr && IPListObjectLength(T) == 2);
    const double C[2][3] = {{1, 2, 0}, {6, -1, 0}}, R[2] = {1.5, 0.5};
    for (int k = 0; k < 2; k++) {
        const IPVertexStruct *V = IPListObjectGet(T, k)->U.Pl->PVertex;
        const double *a = V->Coord, *b = V->Pnext->Coord;
        for (int c = 0; c < 2; c++) {
            /* Each end is on its circle and the segment is perpendicular to  */
            /* the radius there.                                              */
            const double *e = c == 0 ? a : b;
            double rx = e[0] - C[c][0], ry = e[1] - C[c][1];
            EXPECT_NEAR(std::hypot(rx, ry), R[c], 1e-12);
            EXPECT_NEAR(rx * (b[0] - a[0]) + ry * (b[1] - a[1]), 0, 1e-12);
        }
    }
}

} // namespace
