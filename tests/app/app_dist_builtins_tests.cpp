/* The distance built-ins seen from outside: scripts run by the real
 * program, their PRINTF lines and messages read from its log, the numbers
 * checked against closed forms. Q(t) = (2t, 4t - 4t^2) on [0, 1]; Pl the
 * plane patch (2u - 1, 2v - 1, 0); segments of order 2 on [0, 1]. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

// Each test's script begins with this text, so a later line that assigns one of these names
// changes the shape for the rest of that script. sa and sb are skew: sb crosses over the middle of
// sa at height 1. sc is sa moved by 1 along y, so those two run parallel at distance 1.
const char *Shapes =
    "q = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1));\n"
    "pl = sbezier(list(list(ctlpt(E3, -1, -1, 0), ctlpt(E3, 1, -1, 0)), list(ctlpt(E3, -1, 1, 0), ctlpt(E3, 1, 1, "
    "0))));\n"
    "seg = cbspline(2, list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 2, 0, 0)), list(0, 0, 1, 1));\n"
    "sa = cbspline(2, list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)), list(0, 0, 1, 1));\n"
    "sb = cbspline(2, list(ctlpt(E3, 0.5, -1, 1), ctlpt(E3, 0.5, 1, 1)), list(0, 0, 1, 1));\n"
    "sc = cbspline(2, list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 0)), list(0, 0, 1, 1));\n"
    "circ = circle(vector(0, 0, 0), 1);\n";

/* "KEY d p1 p2" of a named distance result R: the distance and the sizes */
/* of its two parameter lists, then "KEYN name name name" of its members. */
std::string Summary(const std::string &Key, const std::string &R)
{
    // The result stays in the script variable r, so a test can print more of its members straight
    // after this text; the next Summary overwrites it. %.17g prints enough digits to read the same
    // double back.
    return "r = " + R + ";\nprintf(\"" + Key + " %.17g %d %d\\\\n\", list(nth(r, 1), sizeof(nth(r, 2)), " +
           "sizeof(nth(r, 3))));\nprintf(\"" + Key + "N %s %s %s\\\\n\", list(getname(r, 1), getname(r, 2), " +
           "getname(r, 3)));\n";
}

class AppDistBuiltinsTest : public AppFixture {};

// A point has no parameter, so its list is empty, while a curve or surface gives one entry here.
// Swapping the arguments must move the curve's parameter from member 3 of the result to member 2.
TEST_F(AppDistBuiltinsTest, MinimalDistancesNameTheirParametersForTheScriptsFirstObject)
{
    std::string Text = Shapes;
    // seg is (2t, 0, 0), so the point (1, 1, 0) has its foot at t = 0.5, at distance 1.
    Text += Summary("PC", "mindist2ff(point(1, 1, 0), seg, 1e-6)") +
            "printf(\"PCT %s %.17g\\\\n\", list(getname(nth(r, 3), 1), nth(nth(r, 3), 1)));\n";
    Text += Summary("CP", "mindist2ff(seg, point(1, 1, 0), 1e-6)") +
            "printf(\"CPT %.17g\\\\n\", list(nth(nth(r, 2), 1)));\n";
    // At t = 0.5 sa is at (0.5, 0, 0) and sb at (0.5, 0, 1), so both parameters are 0.5 and the
    // distance is 1.
    Text += Summary("SKEW", "mindist2ff(sa, sb, 1e-8)") +
            "printf(\"SKEWT %.17g %.17g\\\\n\", list(nth(nth(r, 2), 1), nth(nth(r, 3), 1)));\n";
    // Two points, one of them a control point: the differences 3, 4 and 0 give 5, and both
    // parameter lists stay empty.
    Text += Summary("PP", "mindist2ff(point(1, 2, 3), ctlpt(E3, 4, 6, 3), 1e-6)");
    // 2u - 1 = 0.25 gives u = 0.625, 2v - 1 = 0.5 gives v = 0.75, and the height 3 is the
    // distance. A surface's entry is itself a pair with named members, so it is taken out into uv
    // first.
    Text += Summary("SP", "mindist2ff(pl, point(0.25, 0.5, 3), 1e-10)") +
            "uv = nth(nth(r, 2), 1);\nprintf(\"SPUV %.17g %.17g %s %s\\\\n\", list(nth(uv, 1), nth(uv, 2), "
            "getname(uv, 1), getname(uv, 2)));\n";
    const std::string Log = ScriptLog(Text);
    const struct {
        const char *Key;
        double Dist;
        int P1, P2;
    } Cases[] = {{"PC", 1.0, 0, 1}, {"CP", 1.0, 1, 0}, {"SKEW", 1.0, 1, 1}, {"PP", 5.0, 0, 0}, {"SP", 3.0, 1, 0}};
    for (const auto &K : Cases) {
        const auto L = LogLines(Log, K.Key);
        ASSERT_EQ(L.size(), 1u) << K.Key << "\n" << Log;
        EXPECT_NEAR(L[0][0], K.Dist, 1e-9) << K.Key;
        EXPECT_EQ(L[0][1], K.P1) << K.Key;
        EXPECT_EQ(L[0][2], K.P2) << K.Key;
        // The leading newline ties the key to the start of a line, and the closing one shows that
        // nothing follows the third name.
        EXPECT_TRUE(Has(Log, std::string("\n") + K.Key + "N MinDist Param1 Param2\n")) << K.Key << "\n" << Log;
    }
    // The key includes the parameter's name, so this line is found only if the member is called T.
    const auto PCT = LogLines(Log, "PCT T");
    ASSERT_EQ(PCT.size(), 1u) << Log;
    EXPECT_NEAR(PCT[0][0], 0.5, 1e-9);
    const auto CPT = LogLines(Log, "CPT");
    ASSERT_EQ(CPT.size(), 1u) << Log;
    EXPECT_NEAR(CPT[0][0], 0.5, 1e-9);
    const auto Skew = LogLines(Log, "SKEWT");
    ASSERT_EQ(Skew.size(), 1u) << Log;
    EXPECT_NEAR(Skew[0][0], 0.5, 1e-9);
    EXPECT_NEAR(Skew[0][1], 0.5, 1e-9);
    ASSERT_TRUE(Has(Log, "\nSPUV ")) << Log;
    const auto UV = LogLines(Log, "SPUV");
    EXPECT_NEAR(UV[0][0], 0.625, 1e-9);
    EXPECT_NEAR(UV[0][1], 0.75, 1e-9);
    EXPECT_TRUE(Has(Log, " U V\n")) << Log;
}

TEST_F(AppDistBuiltinsTest, PointAndLineDistancesGlobalLocalAndPrepared)
{
    std::string Text = Shapes;
    // With a positive tolerance the call gives one parameter; with a negative one it gives the
    // list of local extremes. From (1, 3) the squared distance to q is s^2 + (2 + s^2)^2 with s =
    // 2t - 1, whose only extreme is s = 0, so both forms must give t = 0.5.
    Text += "printf(\"CPD %.17g\\\\n\", list(crvptdst(q, point(1, 3, 0), 1, 1e-10, 0)));\n"
            "l = crvptdst(q, point(1, 3, 0), 1, -1e-8, 0);\n"
            "printf(\"CPL %d %.17g\\\\n\", list(sizeof(l), nth(l, 1)));\n"
            "s = srfptdst(pl, point(0.25, 0.5, 3), 1, 1e-10, 1e-12, 0);\n"
            "printf(\"SPD %.17g %.17g %.17g\\\\n\", list(coord(s, 0), coord(s, 1), coord(s, 2)));\n"
            /* Prepared for q, asked about the circle. */
            "t = crvptdst(q, point(1, 3, 0), 1, 1e-10, 1);\n"
            "t = crvptdst(circ, point(3, 4, 0), 1, 1e-10, 0);\n"
            "e = coerce(ceval(circ, t), E3);\n"
            "printf(\"PREP %.17g %.17g\\\\n\", list(coord(e, 1), coord(e, 2)));\n"
            "s = srfptdst(pl, point(0.25, 0.5, 3), 1, 1e-10, 1e-12, 1);\n"
            "s = srfptdst(pl * trans(vector(1, 0, 0)), point(0.25, 0.5, 3), 1, 1e-10, 1e-12, 0);\n"
            "printf(\"SPREP %.17g %.17g\\\\n\", list(coord(s, 0), coord(s, 1)));\n"
            "t = crvptdst(q, point(1, 3, 0), 1, 1e-10, 2);\n"
            "t = crvlndst(circ, point(0, 2, 0), vector(1, 0, 0), 1, 1e-10);\n"
            "e = coerce(ceval(circ, t), E3);\n"
            "printf(\"CLD %.17g %.17g\\\\n\", list(coord(e, 1), coord(e, 2)));\n"
            "l = crvlndst(circ, point(0, 0.5, 0), vector(1, 0, 0), 1, -1e-8);\n"
            "printf(\"CLL %d\\\\n\", list(sizeof(l)));\n"
            "s = srflndst(pl, point(0.5, 0, 1), vector(1, 0, 2), 1, 1e-10, 1e-12);\n"
            "printf(\"SLD %.17g %.17g\\\\n\", list(coord(s, 0), coord(s, 1)));\n"
            "l = srflndst(pl, point(0.5, 0, 1), vector(1, 0, 2), 1, -1e-6, 1e-10);\n"
            "printf(\"SLL %d\\\\n\", list(sizeof(l)));\n";
    const std::string Log = ScriptLog(Text);
    // A missing line yields NANs, so the checks on it fail instead of indexing an empty vector.
    // EXPECT is used because gtest's ASSERT macros need a function that returns void.
    auto One = [&](const char *Key) {
        const auto L = LogLines(Log, Key);
        EXPECT_EQ(L.size(), 1u) << Key << "\n" << Log;
        return L.empty() ? std::vector<double>(3, NAN) : L[0];
    };
    EXPECT_NEAR(One("CPD")[0], 0.5, 1e-10);
    EXPECT_EQ(One("CPL")[0], 1);
    EXPECT_NEAR(One("CPL")[1], 0.5, 1e-8);
    // The (u, v) result is read from coordinate 0, unlike the curve points coerced to E3, whose x
    // and y are coordinates 1 and 2.
    const auto S = One("SPD");
    EXPECT_NEAR(S[0], 0.625, 1e-10);
    EXPECT_NEAR(S[1], 0.75, 1e-10);
    EXPECT_EQ(S[2], 0.0);
    // (3, 4) is at distance 5 from the centre, so its nearest point on the unit circle is (0.6,
    // 0.8). An answer still tied to q would not land there.
    EXPECT_NEAR(One("PREP")[0], 0.6, 1e-9);
    EXPECT_NEAR(One("PREP")[1], 0.8, 1e-9);
    /* The moved patch is (2u, 2v - 1, 0): the point's foot is at u = 0.125. */
    EXPECT_NEAR(One("SPREP")[0], 0.125, 1e-10);
    EXPECT_NEAR(One("SPREP")[1], 0.75, 1e-10);
    // The line y = 2 comes nearest to the circle at its top, (0, 1).
    EXPECT_NEAR(One("CLD")[0], 0.0, 1e-9);
    EXPECT_NEAR(One("CLD")[1], 1.0, 1e-9);
    /* Two crossings of y = 0.5 and the two extremes of y. */
    EXPECT_EQ(One("CLL")[0], 4);
    // The line (0.5 + s, 0, 1 + 2s) meets z = 0 at s = -0.5, in the origin, which the patch
    // reaches at u = v = 0.5.
    EXPECT_NEAR(One("SLD")[0], 0.5, 1e-9);
    EXPECT_NEAR(One("SLD")[1], 0.5, 1e-9);
    EXPECT_EQ(One("SLL")[0], 1);
}

TEST_F(AppDistBuiltinsTest, HausdorffDistancesTheirSamplesAndTheirMessages)
{
    std::string Text = Shapes;
    Text += "q2 = q * trans(vector(0, 0.1, 0));\n";
    Text += Summary("HSEG", "hausdorff(sa, sc, 1e-8, 0)");
    Text += Summary("HQ", "hausdorff(q, q2, 1e-8, 0)");
    Text += "printf(\"HPTS %.17g\\\\n\", list(hausdrpts(q, q2, list(100, 100))));\n"
            "printf(\"HBAD %.17g\\\\n\", list(hausdrpts(q, q2, list(10))));\n"
            "d = dist2ff(q, pl, 1);\n"
            "printf(\"DMV %d\\\\n\", list(sizeof(d)));\n";
    /* From the segment above the patch to it: 1; from a point to q: 2. */
    Text += "up = cbspline(2, list(ctlpt(E3, 0, 0, 1), ctlpt(E3, 0.5, 0, 1)), list(0, 0, 1, 1));\n";
    // Only the way from the first object to the second counts here: the other way, the patch's
    // corner (-1, -1, 0) is sqrt(3) from the segment. Likewise q's end (0, 0) is sqrt(10) from the
    // point in the next case, not 2.
    Text += Summary("HCS", "hausdorff(up, pl, 1e-6, 1)");
    Text += Summary("HPC", "hausdorff(point(1, 3, 0), q, 1e-10, 1)");
    /* The error ends the script: last. */
    Text += "d = dist2ff(pl, q, 1);\n";
    const std::string Log = ScriptLog(Text);
    const struct {
        const char *Key;
        double Dist, Tol;
        int P1, P2;
    } Cases[] = {
        {"HSEG", 1.0, 1e-6, 1, 1}, {"HQ", 0.1, 1e-6, 1, 1}, {"HCS", 1.0, 1e-5, 1, 1}, {"HPC", 2.0, 1e-9, 0, 1}};
    for (const auto &K : Cases) {
        const auto L = LogLines(Log, K.Key);
        ASSERT_EQ(L.size(), 1u) << K.Key << "\n" << Log;
        EXPECT_NEAR(L[0][0], K.Dist, K.Tol) << K.Key;
        EXPECT_EQ(L[0][1], K.P1) << K.Key;
        EXPECT_EQ(L[0][2], K.P2) << K.Key;
        EXPECT_TRUE(Has(Log, std::string("\n") + K.Key + "N HFDist Param1 Param2\n")) << K.Key;
    }
    const auto Pts = LogLines(Log, "HPTS");
    ASSERT_EQ(Pts.size(), 1u) << Log;
    EXPECT_NEAR(Pts[0][0], 0.1, 1e-3);
    EXPECT_TRUE(Has(Log, "HausdrPts: Expecting parameters list of two numertic values.")) << Log;
    const auto Bad = LogLines(Log, "HBAD");
    ASSERT_EQ(Bad.size(), 1u) << Log;
    // One sample count where two are needed gives the message and the value 0, and the script
    // carries on to the lines after it.
    EXPECT_EQ(Bad[0][0], 0.0);
    EXPECT_TRUE(Has(Log, "DIST2FF: None curves/surfaces as input")) << Log;
    /* Only the curve-surface pair made the multivariate. */
    const auto DMV = LogLines(Log, "DMV");
    ASSERT_EQ(DMV.size(), 1u) << Log;
    EXPECT_GT(DMV[0][0], 0);
}

TEST_F(AppDistBuiltinsTest, AntipodalPairsOfAnEllipseAndCurveDecompositions)
{
    std::string Text = Shapes;
    // The ellipse has half axes 2 and 1, so its antipodal pairs are the ends of its axes, 4 and 2
    // apart. The inner curve of c has the values 0, 0, 1, that is t^2, so c(t) = q(t^2). Its
    // factors are not unique, so they are composed again and compared with c at 11 parameters.
    // Printing t keeps the DEV lines apart even where the deviations repeat.
    Text += "el = circ * scale(vector(2, 1, 1));\n"
            "a = antipodal(el, 1e-6, 1e-10);\n"
            "printf(\"NA %d\\\\n\", list(sizeof(a)));\n"
            "for (i = 1, 1, sizeof(a), p = nth(a, i): printf(\"AP %.17g %.17g %.17g\\\\n\", "
            "list(coord(p, 1), coord(p, 2), coord(p, 3))));\n"
            "c = compose(q, cbezier(list(ctlpt(E1, 0), ctlpt(E1, 0), ctlpt(E1, 1))));\n"
            "d = decompose(c);\n"
            "printf(\"ND %d\\\\n\", list(sizeof(d)));\n"
            "b = compose(nth(d, 1), nth(d, 2));\n"
            "for (i = 0, 1, 10, t = i / 10: x = coerce(ceval(b, t), E3): y = coerce(ceval(c, t), E3): "
            "printf(\"DEV %.17g %.17g %.17g\\\\n\", list(t, coord(x, 1) - coord(y, 1), coord(x, 2) - coord(y, 2))));\n"
            "printf(\"NONE %d\\\\n\", list(sizeof(decompose(q))));\n";
    const std::string Log = ScriptLog(Text);
    const auto N = LogLines(Log, "NA");
    ASSERT_EQ(N.size(), 1u) << Log;
    EXPECT_EQ(N[0][0], 2);
    std::vector<double> D;
    for (const auto &p : LogLines(Log, "AP"))
        D.push_back(p[2]);
    // Sorting lets the pairs come out in either order.
    std::sort(D.begin(), D.end());
    ASSERT_EQ(D.size(), 2u) << Log;
    EXPECT_NEAR(D[0], 2.0, 1e-6);
    EXPECT_NEAR(D[1], 4.0, 1e-6);
    const auto ND = LogLines(Log, "ND");
    ASSERT_EQ(ND.size(), 1u) << Log;
    EXPECT_EQ(ND[0][0], 2);
    const auto Dev = LogLines(Log, "DEV");
    ASSERT_EQ(Dev.size(), 11u) << Log;
    for (const auto &d : Dev) {
        EXPECT_NEAR(d[1], 0.0, 1e-10) << d[0];
        EXPECT_NEAR(d[2], 0.0, 1e-10) << d[0];
    }
    const auto None = LogLines(Log, "NONE");
    ASSERT_EQ(None.size(), 1u) << Log;
    // q has degree 2, a prime, so it is no composition of two curves of higher degree than 1 and
    // the list is empty.
    EXPECT_EQ(None[0][0], 0);
}

} // namespace
