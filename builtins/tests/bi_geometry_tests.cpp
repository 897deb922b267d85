#include <cmath>

#include "builtins_fixture.h"

namespace {

class GeometryTest : public BuiltinsTest {};

/* Known configurations: every expected value worked out by hand. */
TEST_F(GeometryTest, PointsLinesAndPlanes)
{
    const struct { const char *Script, *Expected; } Cases[] = {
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

} // namespace
