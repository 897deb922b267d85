/* The geometry built-ins seen from outside: scripts run by the real       */
/* program (option Q), their PRINTF lines and messages read from its log, */
/* numbers checked against the mathematics of the curves they build.      */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

/* Q(t) = (2t, 4t - 4t^2), a quadratic on [0, 1]; CI the rational quarter */
/* of the unit circle from (1, 0) to (0, 1) on the same knots.             */
const std::string Defs =
    "q = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1));\n"
    "s = sqrt(0.5);\n"
    "ci = cbspline(3, list(ctlpt(P2, 1, 1, 0), ctlpt(P2, s, s, s), ctlpt(P2, 1, 0, 1)), list(0, 0, 0, 1, 1, 1));\n"
    "pts5 = list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0), ctlpt(E2, 3, 3), ctlpt(E2, 4, 0));\n";

// Each script is Defs followed by the test's own text, so q, s, ci and pts5 are set in every run.
// Results come back by key: Print writes a line "KEY=a b c" and Values looks for that same form,
// so the two have to change together.
class AppBuiltinsTest : public AppFixture {
protected:
    /* The log of the script after the definitions. */
    std::string Script(const std::string &Text) { return ScriptLog(Defs + Text); }

    /* Every line "KEY=a b c" of the log as the numbers after the '='. */
    static std::vector<double> Values(const std::string &Log, const std::string &Key)
    {
        // Key goes into the pattern as it stands, so it must hold no regex characters. The newline
        // before it ties the match to the start of a line, and just the first such line is read. A
        // key that was not printed gives an empty vector, which the callers' size checks or
        // whole-vector comparisons report as a failure.
        std::vector<double> V;
        std::smatch M;
        if (!std::regex_search(Log, M, std::regex("\n" + Key + "=([^\n]*)\n")))
            return V;
        std::istringstream In(M[1].str());
        // Reading stops at the first token that is not a number, so a line spoilt by other text
        // yields fewer values than were printed and fails the size check.
        for (double x; In >> x;)
            V.push_back(x);
        return V;
    }
};

/* One PRINTF line per key, each printing the listed values. */
std::string Print(const std::string &Key, const std::string &Values, int Count, const char *Fmt = "%.15g")
{
    // Builds one conversion per value, separated by blanks. Print("DOM", "nth(d, 1), nth(d, 2)",
    // 2) gives the format "DOM=%.15g %.15g". Count is not derived from Values, so it has to equal
    // the number of expressions listed there.
    std::string F;
    for (int i = 0; i < Count; i++)
        F += std::string(i > 0 ? " " : "") + Fmt;
    return "printf(\"" + Key + "=" + F + "\\\\n\", list(" + Values + "));\n";
}

std::string Coords(const std::string &Obj, int First, int Last)
{
    // Both ends are included: Coords("p", 1, 2) gives "coord(p, 1), coord(p, 2)". On a rational
    // point coordinate 0 is the weight, so callers start at 1 for the plain E2 curve and at 0 for
    // the P2 ones.
    std::string s;
    for (int i = First; i <= Last; i++)
        s += std::string(i > First ? ", " : "") + "coord(" + Obj + ", " + std::to_string(i) + ")";
    return s;
}

} // namespace

// One script evaluates everything at four parameters. The keys carry the index of the parameter,
// as in Q0 to Q3, so that the checking loop below can pair each line with its t.
TEST_F(AppBuiltinsTest, EvaluationTangentsDerivativesAndIntegralsFollowTheParabola)
{
    const double Ts[] = {0, 0.3, 0.5, 1};
    std::string Text;
    for (int k = 0; k < 4; k++) {
        // to_string writes six decimals, which holds each of these parameters in full; a finer
        // value such as 1/3 would be cut in the script but not in the expected numbers.
        const std::string t = std::to_string(Ts[k]), n = std::to_string(k);
        Text += "p = ceval(q, " + t + ");\n" + Print("Q" + n, Coords("p", 1, 2), 2);
        Text += "p = ceval(cderive(q), " + t + ");\n" + Print("D" + n, Coords("p", 1, 2), 2);
        Text += "p = ceval(cderive(cinteg(q)), " + t + ");\n" + Print("I" + n, Coords("p", 1, 2), 2);
        Text += "p = ceval(ci, " + t + ");\n" + Print("C" + n, Coords("p", 0, 2), 3);
        // Merging the split scalar parts has to restore ci, weight included, which is why all
        // three coordinates are printed and compared with those of C.
        Text += "p = ceval(ffmerge(ffsplit(ci), P2), " + t + ");\n" + Print("M" + n, Coords("p", 0, 2), 3);
    }
    // At t = 0.5 the derivative of q is (2, 4 - 8 * 0.5) = (2, 0). The last argument decides the
    // length: 0.4 must leave the vector at (2, 0, 0), while 0.5 must give the unit vector (1, 0,
    // 0).
    Text += "v = ctangent(q, 0.5, 0.4);\n" + Print("T04", Coords("v", 0, 2), 3);
    Text += "v = ctangent(q, 0.5, 0.5);\n" + Print("T05", Coords("v", 0, 2), 3);
    Text += "p = ceval(ci, 0.5);\n" + Print("CI", Coords("p", 0, 2), 3, "%.6f");
    Text += "d = pdomain(q);\n" + Print("DOM", "nth(d, 1), nth(d, 2)", 2);
    const std::string Log = Script(Text);
    for (int k = 0; k < 4; k++) {
        const double t = Ts[k];
        const std::string n = std::to_string(k);
        const std::vector<double> Q = Values(Log, "Q" + n), D = Values(Log, "D" + n), I = Values(Log, "I" + n),
                                  C = Values(Log, "C" + n), M = Values(Log, "M" + n);
        ASSERT_EQ(Q.size(), 2u) << Log;
        EXPECT_NEAR(Q[0], 2 * t, 1e-12);
        EXPECT_NEAR(Q[1], 4 * t - 4 * t * t, 1e-12);
        ASSERT_EQ(D.size(), 2u) << Log;
        EXPECT_NEAR(D[0], 2, 1e-12);
        EXPECT_NEAR(D[1], 4 - 8 * t, 1e-12);
        ASSERT_EQ(I.size(), 2u) << Log;
        EXPECT_NEAR(I[0], Q[0], 1e-12);
        EXPECT_NEAR(I[1], Q[1], 1e-12);
        /* The rational point divided by its weight lies on the unit circle. */
        ASSERT_EQ(C.size(), 3u) << Log;
        EXPECT_NEAR(std::hypot(C[1] / C[0], C[2] / C[0]), 1, 1e-12);
        ASSERT_EQ(M.size(), 3u) << Log;
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(M[c], C[c], 1e-12);
    }
    // At 0.5 the basis is 1/4, 1/2, 1/4. The weight is 0.25 + 0.5 * 0.707107 + 0.25 = 0.853553,
    // and each of the other coordinates is 0.25 + 0.5 * 0.707107 = 0.603553, not yet divided by
    // the weight.
    EXPECT_TRUE(Has(Log, "\nCI=0.853553 0.603553 0.603553\n")) << Log;
    EXPECT_EQ(Values(Log, "T04"), (std::vector<double>{2, 0, 0})) << Log;
    EXPECT_EQ(Values(Log, "T05"), (std::vector<double>{1, 0, 0})) << Log;
    EXPECT_EQ(Values(Log, "DOM"), (std::vector<double>{0, 1})) << Log;
}

TEST_F(AppBuiltinsTest, ConstructorsQueriesAndTheirMessages)
{
    // Each case pairs a script with text its log must contain. For the knot counts, 5 points of
    // order 3 need 5 + 3 = 8 open knots, and the periodic vector has 2 more, 10. The seven knots
    // of the third case are therefore one short. The mesh of three rows of four points reports the
    // row length first, "4 3".
    struct Case {
        const char *Script, *Expected;
    } Cases[] = {
        {"k = ffkntvec(cbspline(3, pts5, list(kv_open))); printf(\"n=%d\\\\n\", list(sizeof(nth(k, 1))));", "\nn=8\n"},
        {"k = ffkntvec(cbspline(3, pts5, list(kv_periodic))); printf(\"n=%d\\\\n\", list(sizeof(nth(k, 1))));",
         "\nn=10\n"},
        {"k = cbspline(3, pts5, list(0, 0, 0, 1, 2, 3, 3));", "\nCBSPLINE: Wrong knot vector length\n"},
        {"k = cbspline(3, pts5, list(-20000));", "\nVorn Warning: Knot =     -20000 (-20000)\nCBSPLINE: Knot vector, "
                                                 "Invalid knot value, empty object result.\n"},
        {"k = cbspline(3, pts5, list(0, 0, 0, 2, 1, 3, 3, 3));",
         "\nCBSPLINE: Knot vector, Decreasing knot values, empty object result.\n"},
        /* The status line shows the message without its control characters. */
        {"b = cbezier(list(ctlpt(E2, 0, 0), 3));", "\nCBEZIER: Non point object found in list, empty object result.\n"},
        {"m = ffmsize(sbezier(list(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 0), ctlpt(E2, 2, 0), ctlpt(E2, 3, 0)),"
         " list(ctlpt(E2, 0, 1), ctlpt(E2, 1, 1), ctlpt(E2, 2, 1), ctlpt(E2, 3, 1)),"
         " list(ctlpt(E2, 0, 2), ctlpt(E2, 1, 2), ctlpt(E2, 2, 2), ctlpt(E2, 3, 2)))));"
         " printf(\"m=%d %d\\\\n\", list(nth(m, 1), nth(m, 2)));",
         "\nm=4 3\n"},
        {"printf(\"g=%d %d\\\\n\", list(ffgtype(q), ffgtype(cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 1))))));",
         "\ng=5016 5015\n"},
        {"k = ffkntvec(cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 1))));",
         "\nVorn Fatal Error: FFKntVec: Invalid freeform to extract knot vector(s) from!\n"},
        {"m = ffmerge(nil(), E2);", "\nFFMerge: Incorrect number of freeforms in list!\n"},
        {"m = ffmerge(ffsplit(q), P2);", "\nFFMerge: Incorrect number of freeforms in list!\n"},
        {"r = crvbuild(3, list(1));", "\nCrvIncCnstrct: Empty curve to update - do INIT first.  Ignored.\n"},
        /* An error closes the script file; the rest of its line still runs. */
        {"r = crvbuild(0, nil());\nr = crvbuild(13, list(1, 2)); printf(\"r=%d\\\\n\", list(r));",
         "\nCrvCreateInc: Expected four (numeric) parameters, found 2.\nr=-1\n"},
    };
    /* An error ends a script file: each case runs on its own. */
    for (const Case &c : Cases) {
        const std::string Log = Script(std::string(c.Script) + "\n");
        EXPECT_TRUE(Has(Log, c.Expected)) << c.Script << "\n" << Log;
    }
    /* A refused constructor leaves no value behind. */
    const std::string Log = Script("b = cbezier(list(ctlpt(E2, 0, 0), 3));\nprintf(\"%d\\\\n\", list(b));\n");
    // The name is assigned and then used in the next statement: the message proves that the
    // refused call left B undefined rather than holding a partial curve.
    EXPECT_TRUE(Has(Log, "Error: undefined object \"B\" has been removed")) << Log;
}

TEST_F(AppBuiltinsTest, CirclesAndSurfacesOfRevolutionMeasureAsTheirShapes)
{
    // The 200 samples run from one end of the domain to the other, as i / 199 goes from 0 to 1.
    // Each point is divided by its weight before its distance to the centre (1, 2) is compared
    // with the radius 3, and dev keeps the largest error. The segment at distance 1 from the axis,
    // of height 1, sweeps a cylinder of area 2 pi.
    std::string Text = "c = circle(vector(1, 2, 0), 3);\n"
                       "d = pdomain(c);\n"
                       "dev = 0;\n"
                       "for (i = 0, 1, 199, p = ceval(c, nth(d, 1) + (nth(d, 2) - nth(d, 1)) * i / 199):"
                       " e = abs(sqrt((coord(p, 1) / coord(p, 0) - 1) ^ 2 + (coord(p, 2) / coord(p, 0) - 2) ^ 2) - 3):"
                       " if (e > dev, dev = e));\n" +
                       Print("DEV", "dev", 1) + Print("AREA", "area(c)", 1) +
                       "seg = cbezier(list(ctlpt(E3, 1, 0, 0), ctlpt(E3, 1, 0, 1)));\n"
                       "attrib(seg, \"weight\", 1);\n" +
                       Print("CYL", "area(surfprev(seg))", 1);
    const std::string Log = Script(Text);
    const std::vector<double> Dev = Values(Log, "DEV"), Area = Values(Log, "AREA"), Cyl = Values(Log, "CYL");
    ASSERT_EQ(Dev.size(), 1u) << Log;
    EXPECT_LT(Dev[0], 1e-12);
    ASSERT_EQ(Area.size(), 1u) << Log;
    EXPECT_NEAR(Area[0], 9 * M_PI, 1e-9);
    ASSERT_EQ(Cyl.size(), 1u) << Log;
    EXPECT_NEAR(Cyl[0], 2 * M_PI, 1e-9);
}

TEST_F(AppBuiltinsTest, SettingsDecideTheTessellationAndTheCacheKeepsTheFirst)
{
    /* A curved biquadratic patch: fineness 14 gives 14 x 14 cells, three   */
    /* isolines a direction.                                                */
    const std::string Patch = "sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 1), ctlpt(E3, 2, 0, 0)),"
                              " list(ctlpt(E3, 0, 1, 1), ctlpt(E3, 1, 1, 0), ctlpt(E3, 2, 1, 1)),"
                              " list(ctlpt(E3, 0, 2, 0), ctlpt(E3, 1, 2, 1), ctlpt(E3, 2, 2, 0))))";
    // The order of the prints is the test. NPOLY makes the polygons of bz at resolution 7, and
    // CACHED asks for them again after the change to 3 and must still find 196. FRESH builds the
    // same patch anew and gets the new setting. There are twice as many cells a side as the
    // resolution: 7 gives 14 * 14 = 196, 3 gives 6 * 6 = 36.
    std::string Text = "resolution = 7;\npoly_approx_opt = 0;\nbz = " + Patch + ";\n" +
                       Print("NPOLY", "cpoly(gpolygon(bz, 0))", 1) + Print("NISO", "cpoly(gpolyline(bz, 0))", 1) +
                       "resolution = 3;\n" + Print("CACHED", "cpoly(gpolygon(bz, 0))", 1) +
                       Print("FRESH", "cpoly(gpolygon(" + Patch + ", 0))", 1) +
                       /* A string in the function's scope hides the global number: 20. */
                       "f = function(x): resolution = \"fine\": return = cpoly(gpolygon(x, 0));\n" +
                       Print("INNER", "f(" + Patch + ")", 1);
    const std::string Log = Script(Text);
    EXPECT_EQ(Values(Log, "NPOLY"), std::vector<double>{196}) << Log;
    EXPECT_EQ(Values(Log, "NISO"), std::vector<double>{6}) << Log;
    EXPECT_EQ(Values(Log, "CACHED"), std::vector<double>{196}) << Log;
    EXPECT_EQ(Values(Log, "FRESH"), std::vector<double>{36}) << Log;
    // The string must be reported and then replaced by 20, which gives 40 * 40 = 1600 cells.
    // Falling back on the global 3 would give 36 instead.
    EXPECT_TRUE(Has(Log, "No numeric object name RESOLUTION is defined")) << Log;
    EXPECT_EQ(Values(Log, "INNER"), std::vector<double>{1600}) << Log;
}

TEST_F(AppBuiltinsTest, PolygonsOfTheUnitSphereLieOnIt)
{
    /* The rational semicircle from the north to the south pole, revolved. */
    std::string Text =
        "semi = cbspline(3, list(ctlpt(P3, 1, 0, 0, 1), ctlpt(P3, s, s, 0, s), ctlpt(P3, 1, 1, 0, 0),"
        " ctlpt(P3, s, s, 0, -s), ctlpt(P3, 1, 0, 0, -1)), list(0, 0, 0, 1, 1, 2, 2, 2));\n"
        "attrib(semi, \"weight\", 1);\n"
        "ply = gpolygon(surfprev(semi), 0);\n"
        "dev = 0;\n"
        "for (i = 0, 1, sizeof(ply) - 1, pl = coord(ply, i):"
        " for (j = 0, 1, sizeof(pl) - 1, v = coord(pl, j):"
        " e = abs(sqrt(coord(v, 0) ^ 2 + coord(v, 1) ^ 2 + coord(v, 2) ^ 2) - 1): if (e > dev, dev = e)));\n" +
        Print("N", "sizeof(ply)", 1) + Print("DEV", "dev", 1);
    const std::string Log = Script(Text);
    const std::vector<double> N = Values(Log, "N"), Dev = Values(Log, "DEV");
    ASSERT_EQ(N.size(), 1u) << Log;
    // The deviation alone would also be 0 for an empty object, since dev starts there and no
    // vertex would raise it. The count shows that there were polygons to measure.
    EXPECT_GT(N[0], 100);
    ASSERT_EQ(Dev.size(), 1u) << Log;
    EXPECT_LT(Dev[0], 1e-12);
}
