/* The Boolean operators on polygon objects seen from outside: one script run
 * by the real program (option Q) combines boxes, a polygonal sphere and a
 * cylinder, and a free-form torus with a box; the volumes and areas it
 * prints are checked against the mathematics, and each result it exports
 * to STL is read back by admesh, which must find it closed, consistently
 * oriented and of the same volume. */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

/* What admesh finds in an STL file, matching edges exactly. */
struct AdmeshStruct {
    int Facets = -1, OpenEdgeFacets = -1, Reversed = -1, Backwards = -1;
    double Volume = NAN;
};

int Field(const std::string &Text, const std::string &Label)
{
    std::smatch M;
    return std::regex_search(Text, M, std::regex(Label + "\\s*:\\s*(\\d+)")) ? std::stoi(M[1]) : -1;
}

AdmeshStruct Admesh(const std::string &Path)
{
    const std::string Text = CommandOutput("admesh -e -d -v '" + Path + "' 2>&1");
    AdmeshStruct A;
    A.Facets = Field(Text, "Number of facets");
    A.OpenEdgeFacets = Field(Text, "Total disconnected facets");
    A.Reversed = Field(Text, "Facets reversed");
    A.Backwards = Field(Text, "Backwards edges");
    std::smatch M;
    if (std::regex_search(Text, M, std::regex("Volume\\s*:\\s*([-0-9.]+)")))
        A.Volume = std::stod(M[1]);
    return A;
}

/* Axis-aligned boxes of the script: corner and sides. */
const char *const Boxes = "a = box(vector(0, 0, 0), 2, 2, 2); b = box(vector(1, 1, 1), 2, 2, 2);\n"
                          "u1 = box(vector(0, 0, 0), 1, 1, 1);\n";

/* Each solid's name, expression, and volume and area by the mathematics   */
/* (area < 0: not checked).                                                 */
const struct SolidCase {
    const char *Name, *Expr;
    double Volume, Area;
} Solids[] = {
    {"union", "a + b", 15, 42}, /* 2 * 24 less the 3 unit faces of each inside the other. */
    {"inter", "a * b", 1, 6},
    {"diff", "a - b", 7, 24},
    /* Unit boxes sharing a face, an edge, a corner: no wall inside. */
    {"face", "u1 + box(vector(1, 0, 0), 1, 1, 1)", 2, 10},
    {"edge", "u1 + box(vector(1, 1, 0), 1, 1, 1)", 2, 12},
    {"corner", "u1 + box(vector(1, 1, 1), 1, 1, 1)", 2, 12},
    /* A unit notch cut down from A's top face: 1 of it gone, 5 added. */
    {"notch", "a - box(vector(0.5, 0.5, 1), 1, 1, 1)", 7, 28},
    {"self", "a * a", 8, 24},
};

std::string Script(const std::string &Dir)
{
    std::string S = Boxes;
    for (const SolidCase &c : Solids)
        S += std::string("r = ") + c.Expr + "; printf(\"" + c.Name +
             " %.17g %.17g\\n\", list(volume(r), area(r))); save(\"" + Dir + "/" + c.Name + ".stl\", r);\n";
    /* A polygonal sphere less a slanted cylinder right through it, and     */
    /* what the two share.                                                   */
    S += "s = sphere(vector(0, 0, 0), 1); c = cylin(vector(0.1, -0.05, -2), vector(0, 0.1, 4), 0.4, 3);\n"
         "r = s - c; printf(\"sphere %.17g %.17g %.17g\\n\", list(volume(s), volume(r), volume(s * c)));"
         " save(\"" +
         Dir + "/sphere.stl\", r);\n";
    /* A free-form torus (a circle of radius 0.5 swept round the z axis at */
    /* 2) with a box over its x > 0 half, and inside a box holding it all.  */
    S += "t = surfrev(circle(vector(0, 0, 0), 0.5) * rotx(90) * trans(vector(2, 0, 0)));\n"
         "h = box(vector(0, -3, -1), 3, 6, 2); r = t + h;\n"
         "printf(\"torus %.17g %.17g %.17g\\n\", list(volume(r), volume(t * h), volume(t * box(vector(-3, -3, -1), 6, "
         "6, 2))));"
         " save(\"" +
         Dir + "/torus.stl\", r);\n";
    /* Cut: A's surface outside B, open along B; merge: all 12 faces; the */
    /* merge crosses itself along one loop.                                */
    S += "r = a / b; printf(\"cut %.17g\\n\", list(area(r))); save(\"" + Dir +
         "/cut.stl\", r);\n"
         "m = a ^ b; printf(\"merge %d\\n\", list(sizeof(m))); x = pselfinter(m);\n"
         "for (k = 0, 1, sizeof(x) - 1, p = coord(x, k):"
         " printf(\"loop %.17g %.17g %.17g\\n\", list(coord(p, 0), coord(p, 1), coord(p, 2))));\n";
    /* Nothing is left: an error, the last line (an error ends the file). */
    S += "z = a - a;\n";
    return S;
}

class AppBoolTest : public AppFixture {};

} // namespace

TEST_F(AppBoolTest, OperatorsGiveClosedSolidsOfTheRightVolume)
{
    const std::string Log = ScriptLog(Script(Dir));
    for (const SolidCase &c : Solids) {
        const std::vector<std::vector<double>> Rows = LogLines(Log, c.Name);
        ASSERT_EQ(Rows.size(), 1u) << c.Name << "\n" << Log;
        ASSERT_EQ(Rows[0].size(), 2u) << c.Name;
        EXPECT_NEAR(Rows[0][0], c.Volume, 1e-12) << c.Name;
        EXPECT_NEAR(Rows[0][1], c.Area, 1e-12) << c.Name;
        const AdmeshStruct A = Admesh(Dir + "/" + c.Name + ".stl");
        EXPECT_GT(A.Facets, 0) << c.Name;
        EXPECT_EQ(A.OpenEdgeFacets, 0) << c.Name;
        EXPECT_EQ(A.Reversed, 0) << c.Name;
        EXPECT_EQ(A.Backwards, 0) << c.Name;
        EXPECT_NEAR(A.Volume, c.Volume, 1e-5 * c.Volume) << c.Name;
    }

    /* The sphere keeps what the cylinder does not take: its volume less */
    /* the shared part's.                                                 */
    const std::vector<std::vector<double>> Sphere = LogLines(Log, "sphere");
    ASSERT_EQ(Sphere.size(), 1u) << Log;
    ASSERT_EQ(Sphere[0].size(), 3u);
    const double Whole = Sphere[0][0], Left = Sphere[0][1], Shared = Sphere[0][2];
    EXPECT_NEAR(Whole, 4 * M_PI / 3, 0.05 * Whole);
    /* A cylinder of radius 0.4 takes at least its straight core through */
    /* the ball, about pi 0.4^2 * 2 sqrt(1 - 0.4^2).                      */
    EXPECT_GT(Shared, 0.8);
    EXPECT_NEAR(Left, Whole - Shared, 1e-9 * Whole);

    /* The torus through its polygons: the box adds itself less what they */
    /* share, about half the torus, which is about 2 pi^2 R r^2.           */
    const std::vector<std::vector<double>> Torus = LogLines(Log, "torus");
    ASSERT_EQ(Torus.size(), 1u) << Log;
    ASSERT_EQ(Torus[0].size(), 3u);
    const double United = Torus[0][0], Half = Torus[0][1], TorusVolume = Torus[0][2];
    EXPECT_NEAR(TorusVolume, 2 * M_PI * M_PI * 2 * 0.25, 0.03 * TorusVolume);
    EXPECT_NEAR(Half, TorusVolume / 2, 0.01 * TorusVolume);
    EXPECT_NEAR(United, TorusVolume + 3 * 6 * 2 - Half, 1e-9 * United);

    for (const auto &[File, Volume] : {std::pair<const char *, double>{"sphere", Left}, {"torus", United}}) {
        const AdmeshStruct A = Admesh(Dir + "/" + File + ".stl");
        EXPECT_GT(A.Facets, 0) << File;
        EXPECT_EQ(A.OpenEdgeFacets, 0) << File;
        EXPECT_EQ(A.Reversed, 0) << File;
        EXPECT_EQ(A.Backwards, 0) << File;
        EXPECT_NEAR(A.Volume, Volume, 1e-5 * Volume) << File;
    }

    /* Cut: 24 less the 3 unit faces inside B, open along B's faces. */
    const std::vector<std::vector<double>> Cut = LogLines(Log, "cut");
    ASSERT_EQ(Cut.size(), 1u) << Log;
    EXPECT_NEAR(Cut[0].at(0), 21, 1e-12);
    EXPECT_GT(Admesh(Dir + "/cut.stl").OpenEdgeFacets, 0);

    /* Merge: both boxes' six faces; where they cross, a closed loop of six */
    /* unit edges on both boxes' surfaces.                                  */
    const std::vector<std::vector<double>> Merge = LogLines(Log, "merge");
    ASSERT_EQ(Merge.size(), 1u) << Log;
    EXPECT_EQ(Merge[0].at(0), 12);
    const std::vector<std::vector<double>> Loop = LogLines(Log, "loop");
    ASSERT_EQ(Loop.size(), 7u) << Log;
    EXPECT_EQ(Loop.front(), Loop.back());
    auto OnSurface = [](const std::vector<double> &p, double Lo, double Hi) {
        bool Inside = true, OnFace = false;
        for (double x : p) {
            Inside = Inside && x >= Lo && x <= Hi;
            OnFace = OnFace || x == Lo || x == Hi;
        }
        return Inside && OnFace;
    };
    double Length = 0;
    for (size_t i = 0; i < Loop.size(); i++) {
        ASSERT_EQ(Loop[i].size(), 3u);
        EXPECT_TRUE(OnSurface(Loop[i], 0, 2) && OnSurface(Loop[i], 1, 3)) << i;
        if (i > 0)
            Length += std::hypot(Loop[i][0] - Loop[i - 1][0], Loop[i][1] - Loop[i - 1][1], Loop[i][2] - Loop[i - 1][2]);
    }
    EXPECT_NEAR(Length, 6, 1e-12);

    /* A less itself is nothing: error 25, naming the operator. */
    EXPECT_TRUE(Has(Log, "Eval Error: Geometric Boolean operation error - Operator \"-\"")) << Log;
}
