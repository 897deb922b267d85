/* Mesh refinement and rebuilding built-ins checked against geometry. */
#include <cmath>

#include "builtins_fixture.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"

namespace {

class MeshTest : public BuiltinsTest {
protected:
    static double LongestEdge(const IPObjectStruct *o)
    {
        double L = 0;
        for (const IPPolygonStruct *Pl = o->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            const IPVertexStruct *First = Pl->PVertex;
            for (const IPVertexStruct *V = First; V != nullptr; V = V->Pnext == First ? nullptr : V->Pnext) {
                const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : First;
                L = std::fmax(L, std::sqrt((V->Coord[0] - W->Coord[0]) * (V->Coord[0] - W->Coord[0]) +
                                           (V->Coord[1] - W->Coord[1]) * (V->Coord[1] - W->Coord[1]) +
                                           (V->Coord[2] - W->Coord[2]) * (V->Coord[2] - W->Coord[2])));
            }
        }
        return L;
    }
};

TEST_F(MeshTest, MaxEdgeLenSplitsUntilNoEdgeIsLonger)
{
    Out("t = poly(list(point(0, 0, 0), point(4, 0, 0), point(0, 3, 0)), 0); ta = area(t);"
        "q = poly(list(point(0, 0, 0), point(1, 0, 0), point(1, 1, 0), point(0, 1, 0)), 0);"
        "b = triangl(box(vector(0, 0, 0), 2, 1, 3), 0); bv = volume(b);");
    for (double L : {10.0, 5.0, 2.0, 0.7, 0.1}) {
        std::string s = std::to_string(L);
        Out("m = maxedgelen(t, " + s +
            "); ma = area(m); mn = cpoly(m);"
            "mb = maxedgelen(b, " +
            s + "); mbv = volume(mb);");
        const IPObjectStruct *M = Var("M");
        ASSERT_TRUE(M != nullptr && IP_IS_POLY_OBJ(M)) << L;
        EXPECT_LE(LongestEdge(M), L + 1e-12) << L;
        EXPECT_LE(LongestEdge(Var("MB")), L + 1e-12) << L;
        /* Splitting covers the same surface: area and volume unchanged. */
        EXPECT_NEAR(Num("MA"), 6, 1e-9) << L;
        EXPECT_NEAR(Num("MBV"), 6, 1e-9) << L;
        /* A triangle already short enough stays one. */
        if (L >= 5)
            EXPECT_EQ(Num("MN"), 1);
        else
            EXPECT_GT(Num("MN"), 1);
        for (const IPPolygonStruct *Pl = M->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            EXPECT_NEAR(Pl->Plane[2] * Var("T")->U.Pl->Plane[2], 1, 1e-12);
    }
    /* Other polygons pass unchanged; bad lengths are refused. */
    Out("mq = maxedgelen(q, 0.1); mqn = cpoly(mq);");
    EXPECT_EQ(Num("MQN"), 1);
    for (const char *Bad : {"x = maxedgelen(t, 0);", "x = maxedgelen(t, -1);", "x = maxedgelen(t, 1e-9);"}) {
        EXPECT_NE(Out(Bad).find("GMLimitTrianglesEdgeLen: "), std::string::npos) << Bad;
        EXPECT_EQ(Var("X"), nullptr) << Bad;
    }
}

TEST_F(MeshTest, PointsChainIntoPolylinesWithinTheTolerance)
{
    /* Two rows of points 0.5 apart, shuffled, 5 apart from each other, and */
    /* a stray point far away.                                             */
    Out("l = list(point(1, 0, 0), point(0, 5, 0), point(0, 0, 0), point(1.5, 5, 0), point(2, 0, 0),"
        "point(0.5, 0, 0), point(0.5, 5, 0), ctlpt(P3, 2, 3, 0, 0), point(1, 5, 0), vector(9, 9, 9));"
        "p = pts2plln(l, 0.6); pn = cpoly(p); t = pts2plln(l, 0.1); s = pts2plln(list(point(0, 0, 0), 1), 1);");
    const IPObjectStruct *P = Var("P");
    ASSERT_TRUE(P != nullptr && IP_IS_POLYLINE_OBJ(P));
    EXPECT_EQ(Num("PN"), 2);
    int Total = 0;
    for (const IPPolygonStruct *Pl = P->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        /* Each chain stays on its row and steps 0.5 along X. */
        int n = 0;
        double y = Pl->PVertex->Coord[1];
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr && V->Pnext != nullptr; V = V->Pnext, n++) {
            EXPECT_EQ(V->Coord[1], y);
            EXPECT_NEAR(std::fabs(V->Pnext->Coord[0] - V->Coord[0]), 0.5, 1e-12);
        }
        Total += n + 1;
    }
    /* The row at y = 0 has 5 points (one rational), y = 5 has 4; the stray */
    /* point is left out.                                                 */
    EXPECT_EQ(Total, 9);
    EXPECT_EQ(Var("T"), nullptr);
    EXPECT_EQ(Var("S"), nullptr);
}

TEST_F(MeshTest, PolyHolesCutsTheHolesOutOfTheOutline)
{
    /* A 10 x 6 rectangle with a 2 x 2 and a 1 x 3 hole, given both ways   */
    /* round: the area of the one polygon left is 60 - 4 - 3.              */
    Out("o = poly(list(point(0, 0, 0), point(10, 0, 0), point(10, 6, 0), point(0, 6, 0)), 0);"
        "h1 = poly(list(point(2, 2, 0), point(4, 2, 0), point(4, 4, 0), point(2, 4, 0)), 0);"
        "h2 = poly(list(point(7, 1, 0), point(7, 4, 0), point(8, 4, 0), point(8, 1, 0)), 0);"
        "a = polyholes(o, list(h1, 5, h2)); aa = area(a); an = cpoly(a);"
        "b = polyholes(o, h1); ba = area(b); t = triangl(a, 0); ta = area(t);");
    EXPECT_EQ(Num("AN"), 1);
    EXPECT_NEAR(Num("AA"), 53, 1e-9);
    EXPECT_NEAR(Num("BA"), 56, 1e-9);
    /* The bridged polygon is simple: its triangulation covers the same area. */
    EXPECT_NEAR(Num("TA"), 53, 1e-9);
    /* Two bridges, each walked twice: 4 + 4 + 4 + 2 * 2 vertices. */
    EXPECT_EQ(IPVrtxListLen(Var("A")->U.Pl->PVertex), 16);
}

TEST_F(MeshTest, UVPolyMapsTheBoundingBoxOntoTheScaledUnitSquare)
{
    /* The rectangle 2 x 1 in the plane y = 3: u along X, v along Z. */
    Out("r = poly(list(point(1, 3, 0), point(3, 3, 0), point(3, 3, 1), point(1, 3, 1)), 0);"
        "a = uvpoly(r, list(2, 3), list(0.5, 0.25));");
    const char *Msgs[] = {"b = uvpoly(r, list(4), list(0, 0));", "c = uvpoly(r, list(2, 3), list(1));"};
    EXPECT_NE(Out(Msgs[0]).find("Expected two or three scaling values."), std::string::npos);
    EXPECT_NE(Out(Msgs[1]).find("Expected two translation values."), std::string::npos);
    const struct {
        const char *Name;
        double Su, Sv, Tu, Tv;
    } Cases[] = {/* A missing translation is 0. */
                 {"A", 2, 3, 0.5, 0.25},
                 {"B", 1, 1, 0, 0},
                 {"C", 2, 3, 1, 0}};
    for (const auto &c : Cases) {
        const IPObjectStruct *o = Var(c.Name);
        ASSERT_TRUE(o != nullptr && IP_IS_POLY_OBJ(o)) << c.Name;
        int n = 0;
        for (const IPVertexStruct *V = o->U.Pl->PVertex; V != nullptr; V = V->Pnext, n++) {
            const VrnRType *uv = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
            ASSERT_NE(uv, nullptr);
            EXPECT_NEAR(uv[0], (V->Coord[0] - 1) / 2 * c.Su + c.Tu, 1e-6) << c.Name;
            EXPECT_NEAR(uv[1], V->Coord[2] * c.Sv + c.Tv, 1e-6) << c.Name;
        }
        EXPECT_EQ(n, 4);
    }
    /* The original keeps no UV values. */
    EXPECT_EQ(AttrIDGetUVAttrib(Var("R")->U.Pl->PVertex->Attr, IP_ATTR_ID_UV), nullptr);
    /* Three scales map each face of a box along its own plane. */
    Out("x = uvpoly(box(vector(0, 0, 0), 1, 2, 4), list(1, 2, 4), list(0, 0));");
    for (const IPPolygonStruct *Pl = Var("X")->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            const VrnRType *uv = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
            ASSERT_NE(uv, nullptr);
            /* Coordinate / size * scale is the coordinate itself here. */
            bool OnFace = false;
            for (int a = 0; a < 3; a++)
                for (int b = a + 1; b < 3; b++)
                    OnFace = OnFace || (std::fabs(uv[0] - V->Coord[a]) < 1e-6 &&
                                        std::fabs(uv[1] - V->Coord[b]) < 1e-6 && std::fabs(Pl->Plane[3 - a - b]) > 0.5);
            EXPECT_TRUE(OnFace);
        }
}

} // namespace
