/* The mesh-analysis built-ins through the interpreter: importance,
 * curvature, primitive fitting and TRIANGL's regularising flag. */
#include <cmath>
#include <map>
#include <string>

#include "builtins_fixture.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"

namespace {

class PolyAnalysisTest : public BuiltinsTest {
protected:
    template <typename Fn> static void ForEachVertex(const IPObjectStruct *o, Fn f)
    {
        for (const IPPolygonStruct *Pl = o->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext)
                f(V);
    }
    static double ListNum(const IPObjectStruct *l, int i) { return IPListObjectGet(l, i)->U.R; }
};

TEST_F(PolyAnalysisTest, ImportanceMarksCubeEdgesNotFaceDiagonals)
{
    Out("b = box(vector(0, 0, 0), 1, 2, 3); t = triangl(b, 0);"
        "bi = pimprtnc(b, 0); ti = pimprtnc(t, 0); br = pimprtnc(b, 1); tr = pimprtnc(t, 1e-6);");
    /* The copies carry the values; the argument stays as it was. */
    ForEachVertex(Var("B"), [](const IPVertexStruct *V) { EXPECT_EQ(AttrFindAttribute(V->Attr, "SilImp"), nullptr); });
    ForEachVertex(Var("BI"),
                  [](const IPVertexStruct *V) { EXPECT_NEAR(AttrGetRealAttrib(V->Attr, "SilImp"), 0.5, 1e-12); });
    int Diagonals = 0;
    ForEachVertex(Var("TI"), [&](const IPVertexStruct *V) {
        const double Imp = AttrGetRealAttrib(V->Attr, "SilImp");
        EXPECT_TRUE(std::fabs(Imp - 0.5) < 1e-12 || std::fabs(Imp) < 1e-12) << Imp;
        Diagonals += std::fabs(Imp) < 1e-12;
    });
    EXPECT_EQ(Diagonals, 12); /* One diagonal per face, seen from both triangles. */
    /* The range: the cube's twelve edges, whatever the faces' split; a    */
    /* second argument within 1e-5 of 0 returns the attributed copy.       */
    for (const char *Name : {"BR", "TR"}) {
        const IPObjectStruct *R = Var(Name);
        ASSERT_NE(R, nullptr);
        ASSERT_TRUE(IP_IS_POLY_OBJ(R));
        EXPECT_EQ(IP_IS_POLYLINE_OBJ(R), std::string(Name) == "BR") << Name;
    }
    EXPECT_EQ(IPPolyListLen(Var("BR")->U.Pl), 12);
    Out("c = cpoly(tr);");
    EXPECT_EQ(Num("C"), 12);
}

TEST_F(PolyAnalysisTest, CurvatureOfASphereIsOneOverItsRadius)
{
    Out("resolution = 64; s = sphere(vector(1, 2, 3), 2);"
        "c2 = pcrvtr(s, 1, 2); c3 = pcrvtr(s, 2, 3); c9 = pcrvtr(s, 1, 9);");
    for (const char *Name : {"C2", "C3", "C9"}) {
        int Checked = 0;
        ForEachVertex(Var(Name), [&](const IPVertexStruct *V) {
            if (std::fabs(V->Coord[2] - 3) > 1.2)
                return; /* Away from the poles' fans. */
            EXPECT_NEAR(AttrGetRealAttrib(V->Attr, "MeanCurv"), 0.5, 0.015) << Name;
            EXPECT_NEAR(AttrGetRealAttrib(V->Attr, "GaussCurv"), 0.25, 0.015) << Name;
            EXPECT_NEAR(AttrGetRealAttrib(V->Attr, "K2Curv"), 0.5, 0.015) << Name;
            Checked++;
        });
        EXPECT_GT(Checked, 100) << Name;
    }
    /* The kernel's fit degree is restored after each call. */
    const int Before = GMPlCrvtrSetFitDegree(2);
    Out("c4 = pcrvtr(s, 1, 4);");
    EXPECT_EQ(GMPlCrvtrSetFitDegree(Before), 2);
}

TEST_F(PolyAnalysisTest, FitModelListsTheErrorAndTheShapesParameters)
{
    Out("resolution = 32; s = sphere(vector(1, 2, 3), 2);"
        "f = fitpmodel(s, 1, 0.01, 200);");
    const IPObjectStruct *F = Var("F");
    ASSERT_NE(F, nullptr);
    ASSERT_EQ(IPListObjectLength(F), 5);
    EXPECT_NEAR(ListNum(F, 0), 0, 1e-9);
    const double Expected[4] = {1, 2, 3, 2};
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(ListNum(F, i + 1), Expected[i], 1e-9) << i;
    /* Sizes per shape code; unknown codes keep the error value only. */
    const std::map<int, int> Sizes = {{0, 5}, {1, 5}, {2, 8}, {3, 4}, {4, 8}, {5, 1}, {-1, 1}, {17, 1}};
    for (const auto &[Code, Size] : Sizes) {
        const std::string Msg = Out("n = sizeof(fitpmodel(s, " + std::to_string(Code) + ", 0.01, 50));");
        EXPECT_EQ(Num("N"), Size) << Code;
        EXPECT_EQ(Msg.find("Invalid shape to fit to requested.") != std::string::npos, Size == 1) << Code << Msg;
    }
}

TEST_F(PolyAnalysisTest, TrianglRegularisesTJunctions)
{
    /* A big triangle whose long edge meets two small ones at its middle.  */
    Out("a = poly(list(point(0, 0, 0), point(2, 0, 0), point(1, 2, 0)), 0);"
        "b = poly(list(point(0, 0, 0), point(1, -1, 0), point(1, 0, 0)), 0);"
        "c = poly(list(point(1, 0, 0), point(1, -1, 0), point(2, 0, 0)), 0);"
        "m = mergepoly(list(a, b, c)); t0 = triangl(m, 0); t1 = triangl(m, 1);"
        "n0 = cpoly(t0); n1 = cpoly(t1); a1 = area(t1);");
    EXPECT_EQ(Num("N0"), 3);
    EXPECT_EQ(Num("N1"), 4);
    EXPECT_NEAR(Num("A1"), 3, 1e-12);
    /* Every inner edge now met from both sides. */
    std::map<std::pair<std::array<double, 3>, std::array<double, 3>>, int> Uses;
    for (const IPPolygonStruct *Pl = Var("T1")->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : Pl->PVertex;
            std::array<double, 3> p = {V->Coord[0], V->Coord[1], V->Coord[2]},
                                  q = {W->Coord[0], W->Coord[1], W->Coord[2]};
            Uses[p < q ? std::make_pair(p, q) : std::make_pair(q, p)]++;
        }
    int Inner = 0;
    for (const auto &[Edge, n] : Uses) {
        EXPECT_LE(n, 2);
        Inner += n == 2;
    }
    /* The long edge's two halves, the small triangles' common edge and the */
    /* big triangle's new diagonal.                                          */
    EXPECT_EQ(Inner, 4);
}

} // namespace
