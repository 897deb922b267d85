/* Silhouettes, isoclines, mould reliefs, silhouette inflections, aspect
 * graphs, reflection lines and the two-curve conic locus seen from outside:
 * scripts run by the real program, what it prints checked against the
 * curves the mathematics gives. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "AppRunSupport.h"
#include "AppScriptPrint.h"

using namespace tarvex_app;

namespace {

/* P the patch of z = x^2 + y^2 over [-1, 1]^2; V3 the patch of           */
/* z = x^3 + y^2 over it (cubic along x); Pl the plane z = 0 over it,     */
/* (x, y) = (2u - 1, 2v - 1); C1 and C2 the unit circles about (-2, 0)    */
/* and (2, 0), clockwise so that their normals (-y', x') point out; L1    */
/* and L2 the lines y = 0 and y = 2, their normals facing each other.     */
const char *Shapes =
    "p = sbezier(list(list(ctlpt(E3, -1, -1, 2), ctlpt(E3, 0, -1, 0), ctlpt(E3, 1, -1, 2)), "
    "list(ctlpt(E3, -1, 0, 0), ctlpt(E3, 0, 0, -2), ctlpt(E3, 1, 0, 0)), "
    "list(ctlpt(E3, -1, 1, 2), ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 2))));\n"
    "v3 = sbezier(list(list(ctlpt(E3, -1, -1, 0), ctlpt(E3, -1/3, -1, 2), ctlpt(E3, 1/3, -1, 0), "
    "ctlpt(E3, 1, -1, 2)), list(ctlpt(E3, -1, 0, -2), ctlpt(E3, -1/3, 0, 0), ctlpt(E3, 1/3, 0, -2), "
    "ctlpt(E3, 1, 0, 0)), list(ctlpt(E3, -1, 1, 0), ctlpt(E3, -1/3, 1, 2), ctlpt(E3, 1/3, 1, 0), "
    "ctlpt(E3, 1, 1, 2))));\n"
    "pl = sbezier(list(list(ctlpt(E3, -1, -1, 0), ctlpt(E3, 1, -1, 0)), list(ctlpt(E3, -1, 1, 0), ctlpt(E3, 1, "
    "1, 0))));\n"
    "c1 = circle(vector(-2, 0, 0), 1) * scale(vector(1, -1, 1));\nc2 = circle(vector(2, 0, 0), 1) * scale(vector(1, "
    "-1, "
    "1));\n"
    "l1 = cbezier(list(ctlpt(E2, -1, 0), ctlpt(E2, 1, 0)));\nl2 = cbezier(list(ctlpt(E2, 1, 2), ctlpt(E2, -1, 2)));\n";

/* The statements of Body inside one loop, so that a refusal within it, */
/* which ends the script, still lets the rest of the body print.        */
std::string InOneStatement(const std::string &Body)
{
    return "for (once = 1, 1, 1, " + Body + ");\n";
}

class AppViewLinesBuiltinsTest : public AppFixture {
protected:
    std::string Script(const std::string &Text) { return ScriptLog(Shapes + Text); }
    static int Count(const std::string &Log, const std::string &Key)
    {
        const auto L = LogLines(Log, Key);
        return L.size() == 1 && L[0].size() == 1 ? static_cast<int>(L[0][0]) : -1;
    }
    static bool Has(const std::string &Log, const std::string &Text) { return Log.find(Text) != std::string::npos; }
    /* How often Text occurs in the log. */
    static int Occurrences(const std::string &Log, const std::string &Text)
    {
        int n = 0;
        for (size_t At = Log.find(Text); At != std::string::npos; At = Log.find(Text, At + 1))
            n++;
        return n;
    }
};

} // namespace

TEST_F(AppViewLinesBuiltinsTest, SilhouettesIsoclinesAndReliefsOfTheParaboloid)
{
    const std::string Log =
        Script(PrintPoly("SL", "silhouette(p, vector(1, 0, 0), 20, 1)") +
               PrintPoly("IS", "isocline(p, vector(0, 0, 1), 45, 20, 1, 0)") +
               PrintPoly("PS", "polarsil(p, vector(0, 0, -1), 20, 1)") +
               "r1 = isocline(p, vector(0, 0, 1), 45, 20, 1, 1);\nr1a = nth(r1, 1);\n"
               "printf(\"R1 %d %d\\\\n\", list(sizeof(r1), thisobj(\"r1a\")));\n"
               "r2 = isocline(p, vector(0, 0, 1), 45, 20, 1, -2);\nr2a = nth(r2, 1);\nr2b = nth(r2, 2);\n"
               "r2w = nth(r2b, 1);\n"
               "printf(\"R2 %d %d %d %d %d\\\\n\", list(sizeof(r2), thisobj(\"r2a\"), thisobj(\"r2b\"), "
               "sizeof(r2b), thisobj(\"r2w\")));\n"
               "z = 7;\n" +
               InOneStatement("z = isocline(p, vector(0, 0, 0), 45, 20, 1, 0): printf(\"ZV %d\\\\n\", list(z))"));
    /* Seen along x: the parabola x = 0, z = y^2 from y = -1 to 1. */
    const auto SL = LogLines(Log, "SL");
    ASSERT_GT(SL.size(), 10u) << Log;
    double YLo = 1, YHi = -1;
    for (const auto &v : SL) {
        EXPECT_NEAR(v[1], 0.0, 1e-6);
        EXPECT_NEAR(v[3], v[2] * v[2], 1e-6);
        YLo = std::min(YLo, v[2]);
        YHi = std::max(YHi, v[2]);
    }
    EXPECT_NEAR(YLo, -1.0, 1e-6);
    EXPECT_NEAR(YHi, 1.0, 1e-6);
    /* Normals at 45 degrees from z: the circle x^2 + y^2 = 1/4 at z = 1/4. */
    const auto IS = LogLines(Log, "IS");
    ASSERT_GT(IS.size(), 10u) << Log;
    for (const auto &v : IS) {
        EXPECT_NEAR(v[1] * v[1] + v[2] * v[2], 0.25, 1e-3);
        EXPECT_NEAR(v[3], 0.25, 1e-3);
    }
    /* Tangent planes through (0, 0, -1): the circle of radius 1 at z = 1. */
    const auto PS = LogLines(Log, "PS");
    ASSERT_GT(PS.size(), 10u) << Log;
    for (const auto &v : PS) {
        EXPECT_NEAR(std::hypot(v[1], v[2]), 1.0, 1e-6);
        EXPECT_NEAR(v[3], 1.0, 1e-6);
    }
    /* Mode 1: trimmed surfaces (12); mode -2: a list of two lists (10), */
    /* the second of ruled surfaces (8).                                  */
    const auto R1 = LogLines(Log, "R1");
    ASSERT_EQ(R1.size(), 1u) << Log;
    EXPECT_GE(R1[0][0], 1);
    EXPECT_EQ(R1[0][1], 12);
    const auto R2 = LogLines(Log, "R2");
    ASSERT_EQ(R2.size(), 1u) << Log;
    EXPECT_EQ(R2[0], (std::vector<double>{2, 10, 10, 1, 8}));
    EXPECT_TRUE(Has(Log, "ISOCLINE: the view direction is the zero vector")) << Log;
    EXPECT_EQ(Count(Log, "ZV"), 7) << Log;
}

TEST_F(AppViewLinesBuiltinsTest, ABoxSeenAlongItsDiagonalShowsAHexagon)
{
    const std::string Log = Script(PrintPoly("BX", "silhouette(box(vector(0, 0, 0), 1, 1, 1), vector(1, 1, 1), 0, 0)"));
    /* The six edges that touch neither the nearest nor the farthest      */
    /* corner, one closed outline between x + y + z = 1 and 2.             */
    EXPECT_EQ(Count(Log, "BXN"), 1) << Log;
    const auto BX = LogLines(Log, "BX");
    ASSERT_GE(BX.size(), 6u) << Log;
    double Length = 0.0;
    for (size_t i = 0; i < BX.size(); i++) {
        const double s = BX[i][1] + BX[i][2] + BX[i][3];
        EXPECT_GE(s, 1.0 - 1e-9);
        EXPECT_LE(s, 2.0 + 1e-9);
        if (i + 1 < BX.size())
            Length += std::hypot(BX[i + 1][1] - BX[i][1], BX[i + 1][2] - BX[i][2], BX[i + 1][3] - BX[i][3]);
    }
    EXPECT_NEAR(Length, 6.0, 1e-9);
}

TEST_F(AppViewLinesBuiltinsTest, SilhouetteInflectionsAndAspectGraphs)
{
    const std::string Log =
        Script("n = 7;\nn = ssilinfl(p, vector(1, 0, 0), 1e-3, 1e-12);\nprintf(\"PN %d\\\\n\", list(n));\n"
               "f = ssilinfl(v3, vector(0, 1, 0), 1e-3, 1e-12);\nf1 = nth(f, 1);\n"
               "printf(\"VF %d %.17g %.17g %.17g\\\\n\", list(sizeof(f), coord(f1, 0), coord(f1, 1), coord(f1, 2)));\n"
               "a = 7;\na = saspctgrph(pl, 0.05);\nprintf(\"AP %d\\\\n\", list(a));\n" +
               PrintPoly("AG", "saspctgrph(v3, 0.01)"));
    /* The paraboloid's silhouette parabola has no inflection. */
    EXPECT_EQ(Count(Log, "PN"), 7) << Log;
    /* The silhouette z = x^3 of V3 seen along y inflects at x = 0: u = 1/2. */
    const auto VF = LogLines(Log, "VF");
    ASSERT_EQ(VF.size(), 1u) << Log;
    EXPECT_EQ(VF[0][0], 1);
    EXPECT_NEAR(2 * VF[0][1] - 1, 0.0, 1e-6);
    EXPECT_NEAR(2 * VF[0][2] - 1, 0.0, 1e-6);
    EXPECT_EQ(VF[0][3], 0.0);
    /* A plane: no aspect change, no value. V3 changes its silhouette seen */
    /* along x, the asymptotic direction of its parabolic line x = 0.      */
    EXPECT_EQ(Count(Log, "AP"), 7) << Log;
    EXPECT_EQ(Count(Log, "AGN"), 2) << Log;
    const auto AG = LogLines(Log, "AG");
    ASSERT_GT(AG.size(), 4u) << Log;
    for (const auto &v : AG) {
        EXPECT_NEAR(std::fabs(v[1]), 1.0, 1e-9);
        EXPECT_NEAR(v[2], 0.0, 1e-9);
        EXPECT_NEAR(v[3], 0.0, 1e-8);
    }
}

TEST_F(AppViewLinesBuiltinsTest, ReflectionAndHighlightLinesOfThePlane)
{
    const std::string Log = Script(
        "rl = rflctln(pl, vector(0, 0, 1), list(vector(0, 1, 0), list(point(0, 0, 2), point(0.5, 0, 2))), 1);\n"
        "printf(\"RLN %d\\\\n\", list(sizeof(rl)));\n" +
        PrintPoly("RA", "nth(rl, 1)") + PrintPoly("RB", "nth(rl, 2)") +
        "ne = rflctln(pl, vector(0, 0, 1), list(1, 2), 1);\nprintf(\"NE %d\\\\n\", list(sizeof(ne)));\n" +
        InOneStatement("hl = rflctln(pl, vector(0, 0, 0), list(vector(0, 1, 0), list(point(0, 0, 2), 5)), 0): "
                       "printf(\"HLN %d\\\\n\", list(sizeof(hl))): h1 = nth(hl, 1): for (j = 0, 1, sizeof(h1) - 1, "
                       "hv = coord(h1, j): printf(\"HA %.17g %.17g %.17g\\\\n\", list(coord(hv, 0), coord(hv, 1), "
                       "coord(hv, 2))))"));
    /* Seen from above, the lights along y at height 2 through x = 0 and */
    /* x = 1/2 are mirrored on the lines below them: straight, along y.  */
    EXPECT_EQ(Count(Log, "RLN"), 2) << Log;
    for (const char *Key : {"RA", "RB"}) {
        const auto L = LogLines(Log, Key);
        ASSERT_GT(L.size(), 4u) << Log;
        double YLo = 1, YHi = -1;
        for (const auto &v : L) {
            EXPECT_NEAR(v[1], L[0][1], 1e-9) << Key;
            EXPECT_EQ(v[3], 0.0);
            YLo = std::min(YLo, v[2]);
            YHi = std::max(YHi, v[2]);
        }
        EXPECT_NEAR(std::min(std::fabs(L[0][1]), std::fabs(L[0][1] - 0.5)), 0.0, 1e-6);
        EXPECT_GT(YHi - YLo, 1.9);
    }
    EXPECT_EQ(Count(Log, "NE"), 0) << Log;
    /* Highlight lines: the message once for the 5, one line of (u, v, 0) */
    /* at x = 0, u = 1/2.                                                  */
    EXPECT_EQ(Occurrences(Log, "Expecting a point on reflection line."), 1) << Log;
    EXPECT_EQ(Count(Log, "HLN"), 1) << Log;
    const auto HA = LogLines(Log, "HA");
    ASSERT_GT(HA.size(), 4u) << Log;
    for (const auto &v : HA) {
        EXPECT_NEAR(v[0], 0.5, 1e-6);
        EXPECT_EQ(v[2], 0.0);
    }
}

TEST_F(AppViewLinesBuiltinsTest, ReflectionCirclesOfThePlane)
{
    const std::string Log = Script(InOneStatement(
        "rc = rflctln(pl, vector(0, 0, 1), list(point(0, 0, 1), list(30, vector(1, 0, 0))), 1): "
        "printf(\"RCN %d\\\\n\", list(sizeof(rc))): r1 = nth(rc, 1): for (j = 0, 1, sizeof(r1) - 1, "
        "rv = coord(r1, j): printf(\"RC %.17g %.17g %.17g\\\\n\", list(coord(rv, 0), coord(rv, 1), coord(rv, 2))))"));
    /* About (0, 0, 1) at 30 degrees: the circle of radius tan 30; the    */
    /* vector is refused by name.                                          */
    EXPECT_EQ(Occurrences(Log, "Expecting a cone's opening angle for reflection circle."), 1) << Log;
    EXPECT_EQ(Count(Log, "RCN"), 1) << Log;
    const auto RC = LogLines(Log, "RC");
    ASSERT_GT(RC.size(), 10u) << Log;
    for (const auto &v : RC) {
        EXPECT_NEAR(std::hypot(v[0], v[1]), std::tan(M_PI / 6), 1e-6);
        EXPECT_EQ(v[2], 0.0);
    }
}

TEST_F(AppViewLinesBuiltinsTest, TheConicLocusOfTwoCircles)
{
    const std::string Log = Script("cs = conicsec(list(c1, c2), 0, 3, 0);\nct = conicsec(list(c1, c2), 0, 3, 1);\n"
                                   "printf(\"KINDS %d %d\\\\n\", list(thisobj(\"cs\"), thisobj(\"ct\")));\n" +
                                   PrintPoly("CL", "conicsec(list(c1, c2), 0, 3, 2)") +
                                   "z = 7;\nz = conicsec(list(c1, c2), 0, 0, 2);\nprintf(\"ZD %d\\\\n\", list(z));\n"
                                   "w = 7;\nw = conicsec(list(l1, l2), 0, 2, 2);\nprintf(\"PAR %d\\\\n\", list(w));\n");
    const auto K = LogLines(Log, "KINDS");
    ASSERT_EQ(K.size(), 1u) << Log;
    EXPECT_EQ(K[0], (std::vector<double>{8, 1})) << "the distance surface and its contours";
    /* Points whose distances to the circles add up to or differ by 3:    */
    /* |X - c1| + |X - c2| = 5 (the ellipse of the centres, outside both) */
    /* or ||X - c1| - |X - c2|| = 3 (the hyperbola).                      */
    const auto CL = LogLines(Log, "CL");
    ASSERT_GT(CL.size(), 20u) << Log;
    int Ellipse = 0, Hyperbola = 0;
    for (const auto &v : CL) {
        const double r1 = std::hypot(v[1] + 2, v[2]), r2 = std::hypot(v[1] - 2, v[2]);
        const double e = std::fabs(r1 + r2 - 5), h = std::fabs(std::fabs(r1 - r2) - 3);
        EXPECT_LT(std::min(e, h), 1e-4) << v[1] << " " << v[2];
        (e < h ? Ellipse : Hyperbola)++;
    }
    EXPECT_GT(Ellipse, 0);
    EXPECT_GT(Hyperbola, 0);
    EXPECT_TRUE(Has(Log, "Expecting positive distance")) << Log;
    EXPECT_EQ(Count(Log, "ZD"), 7) << Log;
    /* Between parallel lines every point's distances add up to 2: the    */
    /* locus is the strip, no curve, and the statement yields no value.  */
    EXPECT_EQ(Count(Log, "PAR"), 7) << Log;
}
