/* The operators on models seen from outside: a script run by the real
 * program unites, intersects, subtracts and cuts models of two rational
 * unit spheres whose centres are 1 apart, and merges models; the volumes
 * of the results' polygons are checked against solid geometry (the lens
 * the balls share holds 5 pi / 12, their union 9 pi / 4). */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

class AppMdlBoolTest : public AppFixture {};

/* The unit sphere a (a rational half circle revolved), b moved by 1 along */
/* x, far moved by 5, and the square pl, each a surface.                  */
const char *Spheres = "resolution = 120;\n"
                      "s = sqrt(0.5);\n"
                      "hc = cbspline(3, list(ctlpt(P3, 1, 0, 0, -1), ctlpt(P3, s, s, 0, -s), ctlpt(P3, 1, 1, 0, 0), "
                      "ctlpt(P3, s, s, 0, s), ctlpt(P3, 1, 0, 0, 1)), list(0, 0, 0, 0.5, 0.5, 1, 1, 1));\n"
                      "a = surfrev(hc);\n"
                      "b = a * trans(vector(1, 0, 0));\n"
                      "far = a * trans(vector(5, 0, 0));\n"
                      "pl = sbezier(list(list(ctlpt(E3, -1, -1, 3), ctlpt(E3, 1, -1, 3)), list(ctlpt(E3, -1, 1, 3), "
                      "ctlpt(E3, 1, 1, 3))));\n"
                      "ma = coerce(a, model_type);\n";

double Only(const std::string &Log, const std::string &Key)
{
    const auto L = LogLines(Log, Key);
    EXPECT_EQ(L.size(), 1u) << Key << "\n" << Log;
    return L.empty() || L[0].empty() ? NAN : L[0][0];
}

/* The points of the polylines in space a saved model holds: the images */
/* of the segments its Booleans traced (the inputs' own segments keep    */
/* their rational images).                                                */
std::vector<std::vector<std::array<double, 3>>> SpacePolylines(const std::string &Path)
{
    std::ifstream In(Path);
    std::vector<std::vector<std::array<double, 3>>> Out;
    const std::regex Block("^\\s*\\[(?!DIR|KV)[A-Z]"), Point("^\\s*\\[(\\S+) (\\S+) (\\S+)\\]\\s*$");
    bool InPolyline = false;
    for (std::string Line; std::getline(In, Line);) {
        std::smatch M;
        if (std::regex_search(Line, Block)) {
            InPolyline = Line.find("[CURVE BSPLINE E3") != std::string::npos;
            if (InPolyline)
                Out.emplace_back();
        } else if (InPolyline && std::regex_match(Line, M, Point))
            Out.back().push_back({std::stod(M[1]), std::stod(M[2]), std::stod(M[3])});
    }
    return Out;
}

std::string PrintVolume(const std::string &Key, const std::string &Expr)
{
    return "printf(\"" + Key + " %.17g\\\\n\", list(volume(gpolygon(" + Expr + ", 1))));\n";
}

} // namespace

TEST_F(AppMdlBoolTest, SpheresUniteIntersectAndSubtractIntoSolidsOfTheirVolumes)
{
    const std::string Text = std::string(Spheres) + "u = ma + b;\n" + PrintVolume("UNION", "u") + "i = ma * b;\n" +
                             PrintVolume("LENS", "i") + PrintVolume("REST", "b - ma") + "save(\"" + Dir +
                             "/union\", u);\nsave(\"" + Dir + "/lens\", i);\n" + "m = u ^ far;\n" +
                             PrintVolume("MERGED", "m") +
                             /* What is left of the sphere cut by the other is open, */
                             /* and so is its merge with a trimmed disk.             */
                             "c = ma / b;\ndk = trimsrf(pl, circle(vector(0.5, 0.5, 0), 0.25), 1);\no = c ^ dk;\n"
                             "w = ma ^ coerce(far, model_type);\n";
    const std::string Log = ScriptLog(Text);
    const double Pi = M_PI, Lens = 5 * Pi / 12, Ball = 4 * Pi / 3;
    EXPECT_NEAR(Only(Log, "UNION"), 9 * Pi / 4, 1e-3 * 9 * Pi / 4);
    EXPECT_NEAR(Only(Log, "LENS"), Lens, 1e-3 * Lens);
    EXPECT_NEAR(Only(Log, "REST"), Ball - Lens, 1e-3 * (Ball - Lens));
    EXPECT_NEAR(Only(Log, "MERGED"), 9 * Pi / 4 + Ball, 1e-3 * (9 * Pi / 4 + Ball));
    /* The union merged with a third ball (a surface), then a ball with  */
    /* the third one's model, stay closed; the cut sphere merged with the */
    /* disk does not.                                                     */
    const std::string Closed = "Merged model is a closed model\n", Open = "Merged model is a open model\n";
    const size_t c1 = Log.find(Closed), o = Log.find(Open), c2 = Log.rfind(Closed);
    ASSERT_NE(c1, std::string::npos) << Log;
    ASSERT_NE(o, std::string::npos) << Log;
    EXPECT_LT(c1, o) << Log;
    EXPECT_LT(o, c2) << Log;

    /* The intersection curves the union and the lens were cut along lie  */
    /* on both spheres.                                                   */
    for (const char *Name : {"union", "lens"}) {
        const auto Curves = SpacePolylines(Dir + "/" + Name + ".vtd");
        EXPECT_GE(Curves.size(), 2u) << Name;
        for (const auto &Crv : Curves) {
            EXPECT_GT(Crv.size(), 100u) << Name;
            for (const auto &p : Crv) {
                EXPECT_NEAR(std::hypot(p[0], p[1], p[2]), 1, 1e-6) << Name;
                EXPECT_NEAR(std::hypot(p[0] - 1, p[1], p[2]), 1, 1e-6) << Name;
            }
        }
    }
}

TEST_F(AppMdlBoolTest, OpenModelsAreRefusedByTheBoolean)
{
    const std::string Log = ScriptLog(std::string(Spheres) + "mp = coerce(pl, model_type);\nx = ma + mp;\n");
    EXPECT_TRUE(Has(Log, "MdlBooleanUnion: the second model is open")) << Log;
    EXPECT_TRUE(Has(Log, "Geometric Boolean operation error - Operator \"+\"")) << Log;
}
