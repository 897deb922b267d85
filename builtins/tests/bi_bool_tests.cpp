/*
 * Runs small modelling scripts through the interpreter and checks the intersection curves they
 * leave in script variables. Scripts assign in lower case and Var looks the results up in upper
 * case. The first test passes its results to Measure, which boils a polyline list down to a count,
 * a closed count and a length that can be compared with values worked out by hand. The other two
 * tests cover arguments that yield no curve and arguments that are refused, and in both cases the
 * variable must end up null.
 */
#include <cmath>

#include "builtins_fixture.h"

namespace {

class BoolBuiltinsTest : public BuiltinsTest {
protected:
    /* Polylines, closed ones among them, and total length of a result. */
    static void Measure(const IPObjectStruct *R, int &Count, int &Closed, double &Length)
    {
        // The outputs are reset here, so callers may pass uninitialised variables. R must be a
        // polyline object, and a polyline in it needs at least one vertex, because PVertex is
        // followed without a null test.
        Count = Closed = 0;
        Length = 0;
        for (const IPPolygonStruct *Pl = R->U.Pl; Pl != nullptr; Pl = Pl->Pnext, Count++) {
            const IPVertexStruct *V = Pl->PVertex, *Last = V;
            // Stops at the vertex without a successor, so n vertices add n - 1 edges and Last ends
            // on the final one. No closing edge is added.
            for (; V->Pnext != nullptr; V = V->Pnext, Last = V)
                Length += std::sqrt(std::pow(V->Pnext->Coord[0] - V->Coord[0], 2) +
                                    std::pow(V->Pnext->Coord[1] - V->Coord[1], 2) +
                                    std::pow(V->Pnext->Coord[2] - V->Coord[2], 2));
            // Closed means that the last vertex repeats the first exactly, with no tolerance. A
            // lone vertex does not count, since Last is then still the first.
            Closed += Last != Pl->PVertex && Last->Coord[0] == Pl->PVertex->Coord[0] &&
                      Last->Coord[1] == Pl->PVertex->Coord[1] && Last->Coord[2] == Pl->PVertex->Coord[2];
        }
    }
};

TEST_F(BoolBuiltinsTest, CurvesOfTwoObjectsAndOfOne)
{
    // The cubes overlap in [0.5, 1]^3, and their surfaces cross along six edges of that small
    // cube, 6 * 0.5 = 3 in all.
    Out("a = box(point(0, 0, 0), 1, 1, 1); b = box(point(0.5, 0.5, 0.5), 1, 1, 1);"
        "c = ppinter(a, b); s = pselfinter(mergepoly(list(a, b)));"
        "ball = sphere(point(0, 0, 0.1), 1); cut = ppinter(ball, box(point(-2, -2, -1), 4, 4, 1));");
    /* Cubes: one hexagon of six half-unit edges, from either built-in. */
    for (const char *Name : {"C", "S"}) {
        IPObjectStruct *R = Var(Name);
        ASSERT_TRUE(R != nullptr && IP_IS_POLY_OBJ(R) && IP_IS_POLYLINE_OBJ(R)) << Name;
        int Count, Closed;
        double Length;
        Measure(R, Count, Closed, Length);
        EXPECT_EQ(Count, 1) << Name;
        EXPECT_EQ(Closed, 1) << Name;
        EXPECT_NEAR(Length, 3.0, 1e-12) << Name;
    }
    /* The ball by the slab's top face z = 0: a ring in that plane within the */
    /* sphere of radius 1 about (0, 0, 0.1).                                   */
    IPObjectStruct *Cut = Var("CUT");
    ASSERT_TRUE(Cut != nullptr && IP_IS_POLYLINE_OBJ(Cut));
    int Count, Closed;
    double Length;
    Measure(Cut, Count, Closed, Length);
    EXPECT_EQ(Count, 1);
    EXPECT_EQ(Closed, 1);
    // The plane lies 0.1 below the centre, so r^2 = 1 - 0.1^2 = 0.99.
    const double r = std::sqrt(1 - 0.01);
    EXPECT_LE(Length, 2 * M_PI * r);
    // The ball is faceted, so its ring may fall short of the true circle, here by up to 5 percent.
    EXPECT_GE(Length, 2 * M_PI * r * 0.95);
    for (const IPVertexStruct *V = Cut->U.Pl->PVertex; V != nullptr; V = V->Pnext) {
        EXPECT_NEAR(V->Coord[2], 0, 1e-12);
        EXPECT_LE(std::hypot(V->Coord[0], V->Coord[1]), r + 1e-12);
    }
    EXPECT_EQ(Status(), "");
}

TEST_F(BoolBuiltinsTest, NoCurveGivesNull)
{
    // The second box is well clear of the first in one case and shares just the face x = 1 with it
    // in the other.
    Out("a = box(point(0, 0, 0), 1, 1, 1);"
        "far = ppinter(a, box(point(5, 5, 5), 1, 1, 1));"
        "touch = ppinter(a, box(point(1, 0, 0), 1, 1, 1));"
        "clean = pselfinter(a);");
    EXPECT_EQ(Var("FAR"), nullptr);
    EXPECT_EQ(Var("TOUCH"), nullptr);
    EXPECT_EQ(Var("CLEAN"), nullptr);
}

/* A polyline object bounds no area: refused with the Boolean library's     */
/* text, which the interpreter's hook prints.                             */
TEST_F(BoolBuiltinsTest, PolylinesAreRefused)
{
    const std::string Printed = Out("a = box(point(0, 0, 0), 1, 1, 1);"
                                    "l = poly(list(point(-1, 0.5, 0.5), point(2, 0.5, 0.5), point(2, 0.6, 0.5)), 1);"
                                    "x = ppinter(a, l); y = pselfinter(l);");
    // L must exist, or X and Y could be null merely because the polyline was never built.
    ASSERT_NE(Var("L"), nullptr);
    EXPECT_EQ(Var("X"), nullptr);
    EXPECT_EQ(Var("Y"), nullptr);
    EXPECT_NE(Printed.find("BOOL_LIB: Polygonal object expected"), std::string::npos) << Printed;
}

} // namespace
