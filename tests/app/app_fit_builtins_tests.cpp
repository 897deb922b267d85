/* The interpolation, fitting and construction built-ins seen from outside:
 * scripts run by the real program (option Q), their PRINTF lines and
 * messages read from its log, the numbers checked against the geometry
 * the points came from. An error closes the script file after its line,
 * so each script ends with one line of all its bad calls. */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

using LogRows = std::vector<std::vector<double>>;

/* A PRINTF statement of the listed values after KEY. */
std::string Printf(const std::string &Key, const std::string &Values, int Count)
{
    // Count has to equal the number of expressions in Values, since each one needs its own
    // conversion. The 17 significant digits let a double survive the trip through the log
    // unchanged, which tolerances such as 1e-12 rely on.
    std::string F;
    for (int i = 0; i < Count; i++)
        F += " %.17g";
    // The C++ literal puts two backslashes and an n into the script text. Printf("CE", "a, b", 2)
    // gives a row that starts with CE and carries two numbers, the form in which the tests look
    // rows up by key.
    return "printf(\"" + Key + F + "\\\\n\", list(" + Values + "))";
}

/* Coordinates First..Last of the point object P. */
std::string Coords(const std::string &P, int First, int Last)
{
    // Coords("p", 1, 2) gives "coord(p, 1), coord(p, 2)"; First above Last gives an empty string.
    // P is pasted in once per coordinate, so an expression is evaluated that many times. The
    // scripts count control points from 1, but points and vectors from 0.
    std::string s;
    for (int i = First; i <= Last; i++)
        s += std::string(i > First ? ", " : "") + "coord(" + P + ", " + std::to_string(i) + ")";
    return s;
}

/* The Euclidean coordinates of an E3 or P3 control point P. */
std::string Euclid(const std::string &P)
{
    // Swept circles may come back with weighted P3 points, whose raw coordinates are not
    // positions. The coercion to E3 comes first so that radii and heights can be measured
    // directly.
    return Coords("coerce(" + P + ", E3)", 1, 3);
}

// The tests share one pattern: a single script prints its results under short keys, and the C++
// side picks the rows out of the log by key. A key must therefore be unique within its script
// unless a loop prints it on purpose.
class AppFitBuiltinsTest : public AppFixture {
protected:
    /* The one row of KEY, or an empty row. */
    static std::vector<double> Row(const std::string &Log, const std::string &Key)
    {
        // A missing key and a repeated key both come back as an empty row, so callers check the
        // size before they index into it.
        const LogRows R = LogLines(Log, Key);
        return R.size() == 1 ? R[0] : std::vector<double>{};
    }
    // Compares a row value by value with Want, using an absolute tolerance; a Tol of 0 demands
    // equality.
    static void ExpectNear(const std::string &Log, const std::string &Key, const std::vector<double> &Want, double Tol)
    {
        const std::vector<double> Got = Row(Log, Key);
        // The size check guards the indexing below and shows the whole log when a script stopped
        // early. A failed ASSERT leaves only this helper, so the calling test goes on to its next
        // check.
        ASSERT_EQ(Got.size(), Want.size()) << Key << "\n" << Log;
        for (size_t i = 0; i < Want.size(); i++)
            EXPECT_NEAR(Got[i], Want[i], Tol) << Key << " " << i;
    }
};

} // namespace

// Each construction starts from geometry with a known answer, so the expected numbers follow by
// hand and not from an earlier run of the program.
TEST_F(AppFitBuiltinsTest, CurvesAndSurfacesThroughPointsAndFits)
{
    const std::string Log = ScriptLog(
        "y = nil(); for (i = 0, 1, 4, snoc(ctlpt(E2, i, i * i), y));\n"
        /* Three points, three control points: the points are the net. */
        "c3 = cinterp(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 1), ctlpt(E2, 2, 0)), 3, 3,"
        " list(PARAM_UNIFORM, list(0, 0, 0, 1, 1, 1)), 0, 0);\n"
        "for (i = 0, 1, 2, p = coord(c3, i): " +
        Printf("C3P", "i, " + Coords("p", 1, 2), 3) +
        ");\n"
        /* Samples of y = x^2 on knots over [0, 1]: x = 4t. */
        "c = cinterp(y, 3, 0, list(PARAM_UNIFORM, list(0, 0, 0, 0.3, 0.6, 1, 1, 1)), 0, 0);"
        " p = ceval(c, 0.3); " +
        Printf("CE", Coords("p", 1, 2), 2) +
        ";\n"
        "g = nil(); for (i = 0, 1, 3, r = nil(): for (j = 0, 1, 3, snoc(point(i, j, i * j), r)): snoc(r, g));\n"
        "s = sinterp(g, list(3, 3, 0, 0, PARAM_UNIFORM)); d = pdomain(s);"
        " p = seval(s, (nth(d, 1) + nth(d, 2)) / 2, (nth(d, 3) + nth(d, 4)) / 2); " +
        Printf("SE", Coords("p", 1, 3), 3) +
        ";\n"
        "pl = pinterp(list(point(0, 0, 1), point(1, 0, 1), point(0, 1, 1), point(1, 1, 1))); " +
        Printf("PL", Coords("nth(pl, 1)", 0, 3) + ", nth(pl, 2)", 5) +
        ";\n"
        "li = linterp(list(point(0, 0, 0), point(1, 2, 0), point(2, 4, 0), point(3, 6, 0))); " +
        Printf("LI", Coords("nth(li, 2)", 0, 2) + ", nth(li, 3)", 4) +
        ";\n"
        /* A cubic, its blossom on the diagonal, and fits of its samples. */
        "cu = cbspline(4, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 3), ctlpt(E2, 2, -1), ctlpt(E2, 4, 2)), list(kv_open));\n"
        "for (i = 0, 1, 4, t = i / 4: b = blossom(cu, list(t, t, t)): p = ceval(cu, t): " +
        Printf("BL", "i, " + Coords("b", 1, 2) + ", " + Coords("p", 1, 2), 5) +
        ");\n"
        "cl = nil(); for (i = 0, 1, 40, p = ceval(cu, i / 40): snoc(point(coord(p, 1), coord(p, 2), 0), cl));\n"
        "fit = cbsp_fit(cl, list(6, 4, 0), 2, list(20, 0.01));\n"
        "for (i = 0, 1, 40, p = ceval(cu, i / 40): " +
        Printf("CLP", "i, " + Coords("p", 1, 2), 3) +
        ");\n"
        "d = pdomain(fit); for (i = 0, 1, 400, p = ceval(fit, nth(d, 1) + (nth(d, 2) - nth(d, 1)) * i / 400): " +
        Printf("FIT", "i, " + Coords("p", 1, 2), 3) +
        ");\n"
        /* The cubic turned 30 degrees, scaled 2 and moved. */
        "cr = cu * rotz(30) * scale(vector(2, 2, 2)) * trans(vector(0.5, -1, 0));\n"
        "fr = ffrigidsim(cu, cr, 1e-6); " +
        Printf("FR", Coords("nth(fr, 1)", 0, 1) + ", nth(fr, 2), nth(fr, 3)", 4) +
        ";\n"
        /* A known rigid motion recovered from the moved points. */
        "pts = list(point(0, 0, 0), point(1, 0, 0), point(0, 2, 0), point(0, 0, 3), point(1, 1, 1),"
        " point(2, 0.5, -1));\n"
        "m = rotx(20) * roty(-35) * rotz(50) * trans(vector(1, 2, -0.5));\n"
        "qs = nil(); for (i = 1, 1, sizeof(pts), snoc(nth(pts, i) * m, qs));\n"
        "r = ptregister(pts, qs, 50, 1e-10);\n"
        "for (i = 1, 1, sizeof(pts), p = nth(pts, i) * r: q = nth(qs, i): " +
        Printf("REG", "i, " + Coords("p", 0, 2) + ", " + Coords("q", 0, 2), 7) +
        ");\n"
        "pp = point(-3, 4, 7); p = pp * r; q = pp * m; " +
        Printf("REGX", Coords("p", 0, 2) + ", " + Coords("q", 0, 2), 6) + ";\n");
    const LogRows C3 = LogLines(Log, "C3P");
    ASSERT_EQ(C3.size(), 3u) << Log;
    // The middle control point is (1, 2) although the curve passes through (1, 1): at t = 0.5 the
    // quadratic weights are 0.25, 0.5 and 0.25, so y = 0.5 * 2 = 1. Column 0 of each row is the
    // loop index, hence k + 1 below.
    const double Net[3][2] = {{0, 0}, {1, 2}, {2, 0}};
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 2; k++)
            EXPECT_NEAR(C3[i][k + 1], Net[i][k], 1e-12);
    // The parabola lies in the space of quadratic splines, so the interpolant reproduces it: t =
    // 0.3 gives x = 4 * 0.3 = 1.2 and y = 1.2 * 1.2 = 1.44.
    ExpectNear(Log, "CE", {1.2, 1.44}, 1e-12);
    // The samples come from z = x * y on a 4 by 4 grid, so the middle of the domain is x = y = 1.5
    // with z = 2.25. Reading the domain from the surface keeps the script independent of its
    // parameter range.
    ExpectNear(Log, "SE", {1.5, 1.5, 2.25}, 1e-10);
    // The four points lie in z = 1, that is 0x + 0y + 1z - 1 = 0, and the last value is the fit's
    // zero error. The signs count: the opposite normal would fail.
    ExpectNear(Log, "PL", {0, 0, 1, -1, 0}, 1e-12);
    // The points are multiples of (1, 2, 0), whose length is the square root of 5. They are
    // collinear, so the last value is 0. A reversed direction would fail.
    ExpectNear(Log, "LI", {1 / std::sqrt(5.0), 2 / std::sqrt(5.0), 0, 0}, 1e-12);

    const LogRows Bl = LogLines(Log, "BL");
    ASSERT_EQ(Bl.size(), 5u);
    for (const auto &b : Bl) {
        // A blossom with all its arguments equal to t is the curve's point at t. Columns 1 and 2
        // hold the blossom, 3 and 4 the evaluated curve.
        EXPECT_NEAR(b[1], b[3], 1e-12);
        EXPECT_NEAR(b[2], b[4], 1e-12);
    }
    /* The fit passes near every sample (its foot points within ErrorLimit */
    /* 0.01 in the mean, every one well inside 0.05).                      */
    const LogRows Cl = LogLines(Log, "CLP"), Fit = LogLines(Log, "FIT");
    ASSERT_EQ(Cl.size(), 41u);
    ASSERT_EQ(Fit.size(), 401u);
    for (const auto &p : Cl) {
        // The distance to the nearest of the 401 fit samples is never less than the distance to
        // the fitted curve itself, so the coarse sampling can only make this check stricter.
        double Near = INFINITY;
        for (const auto &f : Fit)
            Near = std::fmin(Near, std::hypot(p[1] - f[1], p[2] - f[2]));
        EXPECT_LT(Near, 0.05) << p[0];
    }
    // The script passes just two numbers, 20 and 0.01, in the last list, so the two remaining
    // settings fall back to defaults and the program says so.
    EXPECT_NE(Log.find("CBSP_FIT: default values selected for \"(ErrorChangeLimit, Lambda)\"."), std::string::npos);

    // The translation is applied after the rotation and the scale, so it comes back unscaled as
    // (0.5, -1), followed by the angle in degrees and the scale factor.
    ExpectNear(Log, "FR", {0.5, -1, 30, 2}, 1e-9);
    const LogRows Reg = LogLines(Log, "REG");
    ASSERT_EQ(Reg.size(), 6u) << Log;
    // Columns 1 to 3 are a point moved by the recovered matrix, 4 to 6 the same point moved by the
    // known one. Comparing images avoids depending on how the matrix is stored.
    for (const auto &r : Reg)
        for (int k = 1; k <= 3; k++)
            EXPECT_NEAR(r[k], r[k + 3], 1e-8) << r[0];
    // The point (-3, 4, 7) was not among those registered, so it shows that the recovered motion
    // holds away from the data too.
    const std::vector<double> X = Row(Log, "REGX");
    ASSERT_EQ(X.size(), 6u);
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(X[k], X[k + 3], 1e-8);
}

// The shapes are simple enough for closed forms: a unit square, a circle swept along z, one cubic,
// and two conics.
TEST_F(AppFitBuiltinsTest, SurfacesFromCurvesSweepsHermiteAndConics)
{
    const std::string Log = ScriptLog(
        /* The unit square's sides: left, right, top, bottom. */
        "c0 = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 1, 0)));"
        " c1 = cbezier(list(ctlpt(E3, 1, 0, 0), ctlpt(E3, 1, 1, 0)));\n"
        "c2 = cbezier(list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 0)));"
        " c3 = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)));\n"
        "bs = boolsum(c0, c1, c2, c3); p = seval(bs, 0.5, 0.5); " +
        Printf("BS", Coords("p", 1, 3), 3) +
        ";\n"
        /* A circle of radius 0.5 swept up the z axis, plain and scaled 2. */
        "ax = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 0, 2))); ci = circle(vector(0, 0, 0), 0.5);\n"
        "sw = sweepsrf(ci, ax, 0); ss = swpsclsrf(ci, ax, 2, 0, 0, 0);\n"
        "for (i = 0, 1, 8, for (j = 0, 1, 4, p = seval(sw, i / 8, j / 4): q = seval(ss, i / 8, j / 4): " +
        Printf("SW", "i, j, " + Euclid("p") + ", " + Euclid("q"), 8) +
        "));\n"
        "h = hermite(point(0, 0, 0), point(1, 0, 0), vector(1, 1, 0), vector(1, -1, 0));"
        " p = ceval(h, 0.5); t = ctangent(h, 0, 0); " +
        Printf("HE", Coords("p", 1, 3) + ", " + Coords("t", 0, 2), 6) +
        ";\n"
        "it = implctrans(0, list(1, 0, 1, 0, 0, -1), trans(vector(1, 0, 0))); " +
        Printf("IT", "nth(it, 1), nth(it, 2), nth(it, 3), nth(it, 4), nth(it, 5), nth(it, 6)", 6) +
        ";\n"
        "el = ellipse3pt(point(1, 0, 0), point(cos(2 * pi / 3), sin(2 * pi / 3), 0),"
        " point(cos(4 * pi / 3), sin(4 * pi / 3), 0), 0); " +
        Printf("EL", "nth(el, 1), nth(el, 2), nth(el, 3), nth(el, 4), nth(el, 5), nth(el, 6)", 6) + ";\n");
    // Each of the two ruled surfaces and the bilinear corner patch gives (0.5, 0.5, 0) at the
    // middle, and the boolean sum is the first two less the third.
    ExpectNear(Log, "BS", {0.5, 0.5, 0}, 1e-12);
    const LogRows Sw = LogLines(Log, "SW");
    // Nine values of i times five of j.
    ASSERT_EQ(Sw.size(), 45u) << Log;
    for (const auto &r : Sw) {
        // Columns 2 to 4 are the plain sweep, 5 to 7 the one scaled by 2. The axis is z, so the
        // distance from it is the hypotenuse of x and y: 0.5 and 0.5 * 2 = 1.
        EXPECT_NEAR(std::hypot(r[2], r[3]), 0.5, 1e-6) << r[0] << " " << r[1];
        EXPECT_NEAR(std::hypot(r[5], r[6]), 1.0, 1e-6) << r[0] << " " << r[1];
        // Scaling the section must not shift it along the axis, so both surfaces have the same
        // height at equal parameters.
        EXPECT_NEAR(r[4], r[7], 1e-12);
    }
    // At t = 0.5 a cubic Hermite curve is the mean of the end points plus an eighth of the
    // difference of the tangents: y = (1 - (-1)) / 8 = 0.25. The start tangent comes back as
    // given, not normalized.
    ExpectNear(Log, "HE", {0.5, 0.25, 0, 1, 1, 0}, 1e-12);
    // The unit circle moved by 1 along x is (x - 1)^2 + y^2 - 1 = x^2 + y^2 - 2x, so the constant
    // term vanishes.
    ExpectNear(Log, "IT", {1, 0, 1, -2, 0, 0}, 1e-12);
    const std::vector<double> El = Row(Log, "EL");
    ASSERT_EQ(El.size(), 6u) << Log;
    // The three points lie 120 degrees apart on the unit circle. A conic's coefficients are fixed
    // only up to a common factor, so they are compared after division by the first.
    EXPECT_NEAR(El[2] / El[0], 1, 1e-10);
    EXPECT_NEAR(El[5] / El[0], -1, 1e-10);
    for (int k : {1, 3, 4})
        EXPECT_NEAR(El[k] / El[0], 0, 1e-10);
}

TEST_F(AppFitBuiltinsTest, AdaptiveIsocurvesCoverTheSurface)
{
    /* A quadratic-by-linear patch (x = 2u, y = v): isocurves along u, Eps */
    /* 0.1, saved to a file whose Bezier curves this test evaluates itself. */
    const std::string File = Dir + "/iso";
    // The bad call stands on the last line because its error closes the script; the save and the
    // SP rows have to come before it.
    const std::string Log =
        ScriptLog("sp = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 1, 0.5)), list(ctlpt(E3, 1, 0, 0.2),"
                  " ctlpt(E3, 1, 1, -0.4)), list(ctlpt(E3, 2, 0, 1), ctlpt(E3, 2, 1, 0))));\n"
                  "iso = sadapiso(sp, 1, COL, 0.1, 1, 0, nil()); save(\"" +
                  File +
                  "\", iso);\n"
                  "for (i = 0, 1, 30, for (j = 0, 1, 30, p = seval(sp, i / 30, j / 30): " +
                  Printf("SP", "i, j, " + Coords("p", 1, 3), 5) +
                  "));\n"
                  "bad = sadapiso(sp, 3, COL, 0.1, 1, 0, nil()); " +
                  Printf("SPN", "1", 1) + ";\n");
    // The refused output type must give both its message and no value: assigning the missing
    // result makes the program remove BAD, the name in upper case.
    EXPECT_NE(Log.find("Invalid output typr requested."), std::string::npos) << Log;
    EXPECT_NE(Log.find("undefined object \"BAD\" has been removed"), std::string::npos);

    /* Each curve: "[CURVE BEZIER E3 [DIR 3 3] [x y z] [x y z] [x y z]". */
    const std::string Text = ReadFile(File + ".vtd");
    // Matches only brackets holding exactly three numbers, so "[DIR 3 3]" and the curve headers
    // are passed over and just the control points remain.
    const std::regex Pt(R"(\[(-?[0-9.e+-]+) (-?[0-9.e+-]+) (-?[0-9.e+-]+)\])");
    std::vector<std::vector<double>> Net;
    for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Pt); It != std::sregex_iterator(); ++It)
        Net.push_back({std::stod((*It)[1]), std::stod((*It)[2]), std::stod((*It)[3])});
    ASSERT_GE(Net.size(), 6u) << Text;
    // The points are cut into curves by threes below, so a curve of another order would shift
    // every group after it. The lower bound of six asks for at least two curves.
    ASSERT_EQ(Net.size() % 3, 0u) << Text;
    std::vector<std::vector<double>> OnIso;
    for (size_t c = 0; c < Net.size(); c += 3)
        for (int i = 0; i <= 200; i++) {
            // The quadratic Bernstein weights, which sum to 1; t = 0.5 gives 0.25, 0.5 and 0.25.
            const double t = i / 200.0, b[3] = {(1 - t) * (1 - t), 2 * t * (1 - t), t * t};
            std::vector<double> P(3, 0.0);
            for (int k = 0; k < 3; k++)
                for (int m = 0; m < 3; m++)
                    P[m] += b[k] * Net[c + k][m];
            OnIso.push_back(P);
        }
    const LogRows Srf = LogLines(Log, "SP");
    ASSERT_EQ(Srf.size(), 31u * 31u);
    /* The nearest sample of the isocurves bounds the distance from above. */
    for (const auto &s : Srf) {
        double Near = INFINITY;
        for (const auto &q : OnIso)
            Near = std::fmin(Near, std::hypot(s[2] - q[0], s[3] - q[1], s[4] - q[2]));
        // The bound is the 0.1 given to sadapiso. Columns 2 to 4 hold the surface point, 0 and 1
        // its grid indices.
        EXPECT_LE(Near, 0.1) << s[0] << " " << s[1];
    }
}

// Ten calls share the script's last line together with the two rows that print sizes, so these
// still run after the errors and show what the calls left behind.
TEST_F(AppFitBuiltinsTest, BadInputGetsItsMessageNoValueAndKeepsTheArguments)
{
    /* Warnings still give their value: six control points for the knots of */
    /* six, six quadric points for an unknown fit order.                    */
    const std::string Log = ScriptLog(
        "y = nil(); for (i = 0, 1, 4, snoc(ctlpt(E2, i, i * i), y)); k = list(0, 0, 0, 0.3, 0.6, 1, 1, 1);\n"
        "y6 = nil(); for (i = 0, 1, 5, snoc(ctlpt(E2, i, i * i), y6));"
        " k6 = list(0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1);\n"
        "g2 = list(list(point(0, 0, 0), point(0, 1, 0), point(0, 2, 0)), list(point(1, 0, 0), point(1, 1, 1),"
        " point(1, 2, 2)));\n"
        "uv = list(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0), point(1, 1, 0), point(0.5, 0.5, 0),"
        " point(0.2, 0.7, 0));"
        " xy = list(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0), point(1, 1, 1), point(0.5, 0.5, 0.25),"
        " point(0.2, 0.7, 0.14));\n"
        "cu = cbspline(4, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 3), ctlpt(E2, 2, -1), ctlpt(E2, 4, 2)), list(kv_open));\n"
        "pg = poly(list(point(0, 0, 0), point(1, 0, 0), point(1, 1, 0)), false);\n"
        "r1 = cinterp(y, 3, 0, list(list(0, 0.25, 0.5, 1), k), 0, 0);"
        " w = cinterp(y6, 3, 7, list(PARAM_UNIFORM, k6), 0, 0);"
        " r2 = sinterp(g2, list(3, 3, 0, 0, PARAM_UNIFORM));"
        " r3 = ruledsrf(pg, cu);"
        " r4 = hermite(cu, cu, cu, point(0, 0, 0));"
        " r5 = blossom(cu, list(0.1, 0.2, 0.3, 0.4));"
        " af = analyfit(uv, xy, 0, 3);"
        " r6 = cnc2quad(list(1, 2, 3, 4, 5), 1);"
        " r7 = conicsec(list(cu, 3), 0, 0, 0);"
        " r8 = cinterp(list(ctlpt(E2, 1, 1), ctlpt(E2, 1, 1), ctlpt(E2, 1, 1)), 3, 0,"
        " list(PARAM_CHORD, list(KV_OPEN)), 0, 0); " +
        Printf("KEPT", "sizeof(y), sizeof(k), sizeof(y6), sizeof(g2), sizeof(nth(g2, 1)), sizeof(uv), sizeof(cu)", 7) +
        "; " + Printf("WARNED", "sizeof(w), sizeof(af)", 2) + ";\n");
    // The messages follow the order of the calls: r1 has four parameters for five points, w asks
    // for 7 where nine knots of order 3 allow 6, r5 gives four values to a cubic's blossom, and r8
    // has three equal points, so its chord lengths are zero. The search itself ignores the order.
    const char *Messages[] = {"Invalid length of parameters' vector",
                              "Curve size does not match knot vector length; KV length used instead.",
                              "Number of points to interpolate does not match order/length of curve.",
                              "Vorn Fatal Error: RuledSrf: improper input geometry to ruled surface!",
                              "HERMITE: Invalid parameters!",
                              "Blossom LIST length larger than degree.",
                              "Invalid fit order!",
                              "Expecting six conic coefficients, found less.",
                              "Non numeric object found in list",
                              "Failed to interpolate the curve (singular!?)."};
    for (const char *m : Messages)
        EXPECT_NE(Log.find(m), std::string::npos) << m << "\n" << Log;
    // The eight failed calls leave no object behind. The results w and af are not in this list,
    // since their calls only warn.
    for (int i = 1; i <= 8; i++)
        EXPECT_NE(Log.find("undefined object \"R" + std::to_string(i) + "\" has been removed"), std::string::npos) << i;
    // The arguments keep their sizes: five points, eight knots, six points, a 2 by 3 grid, six
    // parameter points and a curve of four control points.
    ExpectNear(Log, "KEPT", {5, 8, 6, 2, 3, 6, 4}, 0);
    // The curve w has 9 - 3 = 6 control points, not the 7 asked for, and af still returns six
    // coefficients.
    ExpectNear(Log, "WARNED", {6, 6}, 0);
}
