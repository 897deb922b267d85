/* The curvature, zero-set and shape-test built-ins seen from outside:     */
/* scripts run by the real program (option Q), their PRINTF lines read     */
/* from its log and checked against closed forms. Q(t) = (2t, 4t - 4t^2)   */
/* has curvature 2 at its apex (1, 1), CI is the rational quarter of the   */
/* unit circle, P the patch of z = x^2 + y^2 over [-1, 1]^2 with its apex */
/* at (u, v) = (0.5, 0.5), where E = G = 4, L = N = 8 and k1 = k2 = 2.     */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

// Put before the text of every script of this fixture. The heights of p follow from x = 2u - 1:
// x^2 has the Bezier coefficients 1, -1, 1, and each control height is the sum of one for x and
// one for y. A corner gets 1 + 1 = 2, the middle of a side -1 + 1 = 0 and the centre -1 - 1 = -2.
// lin(r) is t - r, with the values -r at 0 and 1 - r at 1.
const char *Definitions =
    "q = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1));\n"
    "s = sqrt(0.5);\n"
    "ci = cbspline(3, list(ctlpt(P2, 1, 1, 0), ctlpt(P2, s, s, s), ctlpt(P2, 1, 0, 1)), list(0, 0, 0, 1, 1, 1));\n"
    "p = sbezier(list(list(ctlpt(E3, -1, -1, 2), ctlpt(E3, 0, -1, 0), ctlpt(E3, 1, -1, 2)), "
    "list(ctlpt(E3, -1, 0, 0), ctlpt(E3, 0, 0, -2), ctlpt(E3, 1, 0, 0)), "
    "list(ctlpt(E3, -1, 1, 2), ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 2))));\n"
    /* The unit sphere: a rational half circle in the XZ plane revolved. */
    "hc = cbspline(3, list(ctlpt(P3, 1, 0, 0, -1), ctlpt(P3, s, s, 0, -s), ctlpt(P3, 1, 1, 0, 0), "
    "ctlpt(P3, s, s, 0, s), ctlpt(P3, 1, 0, 0, 1)), list(0, 0, 0, 0.5, 0.5, 1, 1, 1));\n"
    "sp = surfrev(hc);\n"
    /* (t - 0.2)(t - 0.5)(t - 0.9) and (t - 0.5)^2 as E1 Bezier curves. */
    "lin = function(r): return = cbezier(list(ctlpt(E1, -r), ctlpt(E1, 1 - r)));\n"
    "c3 = symbprod(symbprod(lin(0.2), lin(0.5)), lin(0.9));\n"
    "sq = symbprod(lin(0.5), lin(0.5));\n";

/* Prints "KEY i x y z" of the point or control point Expr (coordinates */
/* from index First: 0 for points, 1 for E3 control points).            */
std::string PrintPt(const std::string &Key, const std::string &Index, const std::string &Expr, int First = 1)
{
    // The result has no closing semicolon, because it also serves as the body of a script's for
    // loop; callers that use it as a statement add ";\n" themselves. The colon joins the
    // assignment and the printf into one body. Expr is stored in ppe first, so it is evaluated
    // once for its three coordinates. Index is a script expression and may use loop variables.
    const std::string f[3] = {std::to_string(First), std::to_string(First + 1), std::to_string(First + 2)};
    return "ppe = " + Expr + ": printf(\"" + Key + " %d %.17g %.17g %.17g\\\\n\", list(" + Index + ", coord(ppe, " +
           f[0] + "), coord(ppe, " + f[1] + "), coord(ppe, " + f[2] + ")))";
}

/* Prints "KEY i value" for every number of the list Expr. */
std::string PrintList(const std::string &Key, const std::string &Expr)
{
    // Unlike PrintPt this gives complete statements, closed with a semicolon and a newline, so it
    // cannot stand inside a loop of the script. List elements count from 1, and the printed index
    // is dropped again by Values.
    return "prl = " + Expr + ";\nfor (pri = 1, 1, sizeof(prl), printf(\"" + Key +
           " %d %.17g\\\\n\", list(pri, nth(prl, pri))));\n";
}

class AppCrvtrBuiltinsTest : public AppFixture {
protected:
    std::string Script(const std::string &Text) { return ScriptLog(Definitions + Text); }
    static std::vector<double> Values(const std::string &Log, const std::string &Key)
    {
        // Keeps the value of each "KEY i value" row in the order of the log. Rows with another
        // number of columns are passed over without a message, so tests check the size before they
        // trust the indices. Points, which print four numbers, have to be read with LogLines.
        std::vector<double> v;
        for (const auto &l : LogLines(Log, Key))
            if (l.size() == 2)
                v.push_back(l[1]);
        return v;
    }
};

} // namespace

TEST_F(AppCrvtrBuiltinsTest, CurvatureValuesAndFundamentalFormsAtKnownPoints)
{
    // Coercing a sample to E1 makes it a plain number in coordinate 1, with any weight divided
    // out. The values belong to the apex of p: the first form is E, F, G = 4, 0, 4 and the
    // Gaussian curvature is 2 * 2 = 4. As that is positive, no real asymptotic direction exists
    // there and the list must be empty.
    const std::string Log = Script(
        "for (i = 1, 1, 9, printf(\"KCI %d %.17g\\\\n\", list(i, ccrvtreval(ci, i / 10))));\n"
        "printf(\"KQ 1 %.17g\\\\n\", list(ccrvtreval(q, 0.5)));\n"
        "k = scrvtreval(p, 0.5, 0.5, 0);\nprintf(\"K12 %.17g %.17g\\\\n\", list(nth(k, 1), nth(k, 3)));\n"
        "f = srfFform(p, 1);\n"
        "for (i = 1, 1, 3, printf(\"FF %d %.17g\\\\n\", list(i, coord(coerce(seval(nth(f, i), 0.5, 0.5), E1), 1))));\n"
        "printf(\"GK 1 %.17g\\\\n\", list(coord(coerce(seval(sgauss(p, 0), 0.5, 0.5), E1), 1)));\n"
        "printf(\"H2 1 %.17g\\\\n\", list(coord(coerce(seval(smean(p, 0), 0.5, 0.5), E1), 1)));\n"
        "printf(\"ASY %d\\\\n\", list(sizeof(sasympeval(p, 0.5, 0.5, 0))));\n");
    const auto KCI = Values(Log, "KCI");
    ASSERT_EQ(KCI.size(), 9u) << Log;
    // The sign of a curvature depends on the side the normal is taken to, so just its size is
    // compared, here and for KQ and K12.
    for (double k : KCI)
        EXPECT_NEAR(std::fabs(k), 1.0, 1e-9);
    ASSERT_EQ(Values(Log, "KQ").size(), 1u) << Log;
    EXPECT_NEAR(std::fabs(Values(Log, "KQ")[0]), 2.0, 1e-9);
    const auto K12 = LogLines(Log, "K12");
    ASSERT_EQ(K12.size(), 1u) << Log;
    EXPECT_NEAR(std::fabs(K12[0][0]), 2.0, 1e-9);
    EXPECT_NEAR(std::fabs(K12[0][1]), 2.0, 1e-9);
    const auto FF = Values(Log, "FF");
    ASSERT_EQ(FF.size(), 3u) << Log;
    EXPECT_NEAR(FF[0], 4.0, 1e-12);
    EXPECT_NEAR(FF[1], 0.0, 1e-12);
    EXPECT_NEAR(FF[2], 4.0, 1e-12);
    EXPECT_EQ(Values(Log, "GK").size(), 1u);
    EXPECT_NEAR(Values(Log, "GK").at(0), 4.0, 1e-12);
    EXPECT_NEAR(Values(Log, "H2").at(0), 4.0, 1e-12);
    EXPECT_TRUE(Has(Log, "\nASY 0\n")) << Log;
}

TEST_F(AppCrvtrBuiltinsTest, ZerosExtremesInflectionsAndCurvatureExtremes)
{
    // The cubic cub is the curve (t, t^3) over [-1, 1]: its control heights -1, 1, -1, 1 are those
    // of t^3 there, so its one inflection lies at parameter 0. The axis 1.9 given to cextremes
    // must act as 1, because c3 has a single coordinate. The circle scaled by 2 in x is an ellipse
    // with half axes 2 and 1.
    const std::string Log =
        Script(PrintList("Z", "czeros(c3, 1e-8, 1)") + PrintList("X", "cextremes(c3, 1e-8, 1.9)") +
               PrintList("ZZ", "czeros(sq, 1e-8, 1)") +
               "cub = cbspline(4, list(ctlpt(E2, -1, -1), ctlpt(E2, -1/3, 1), ctlpt(E2, 1/3, -1), ctlpt(E2, 1, 1)), "
               "list(-1, -1, -1, -1, 1, 1, 1, 1));\n" +
               PrintList("INF", "cinflect(cub, 1e-8, 2)") +
               "printf(\"INFQ %d\\\\n\", list(sizeof(cinflect(q, 1e-8, 2))));\n"
               "el = circle(vector(0, 0, 0), 1) * scale(vector(2, 1, 1));\ne = ccrvtr(el, 1e-8, 2);\n"
               "for (i = 1, 1, sizeof(e), " +
               PrintPt("EL", "i", "coerce(ceval(el, nth(e, i)), E3)") + ");\n" +
               "printf(\"PIECES %d\\\\n\", list(sizeof(ccrvtr(el, 1e-8, 3))));\n");
    const auto Z = Values(Log, "Z");
    ASSERT_EQ(Z.size(), 3u) << Log;
    const double WantZ[3] = {0.2, 0.5, 0.9};
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(Z[i], WantZ[i], 1e-10);
    /* The roots of the derivative 3t^2 - 3.2t + 0.73. */
    const auto X = Values(Log, "X");
    ASSERT_EQ(X.size(), 2u) << Log;
    // The root of the discriminant, sqrt(10.24 - 8.76) = 1.216553, gives (3.2 - 1.216553) / 6 =
    // 0.330575 and (3.2 + 1.216553) / 6 = 0.736092. The two literals below guard the formula
    // itself.
    const double r = std::sqrt(3.2 * 3.2 - 12 * 0.73);
    EXPECT_NEAR(X[0], (3.2 - r) / 6, 1e-10);
    EXPECT_NEAR(X[1], (3.2 + r) / 6, 1e-10);
    EXPECT_NEAR(X[0], 0.330575, 1e-6);
    EXPECT_NEAR(X[1], 0.736092, 1e-6);
    const auto ZZ = Values(Log, "ZZ");
    // The double root must be reported once, not as two neighbours. Its tolerance is wider than
    // that of the simple roots because the curve is flat there: a parameter off by 1e-7 changes
    // the value by just 1e-14.
    ASSERT_EQ(ZZ.size(), 1u) << Log;
    EXPECT_NEAR(ZZ[0], 0.5, 1e-7);
    ASSERT_EQ(Values(Log, "INF").size(), 1u) << Log;
    EXPECT_NEAR(Values(Log, "INF")[0], 0.0, 1e-12);
    EXPECT_TRUE(Has(Log, "\nINFQ 0\n")) << Log;
    const auto EL = LogLines(Log, "EL");
    ASSERT_EQ(EL.size(), 4u) << Log;
    // The curvature of an ellipse is extreme at its four vertices, (2, 0), (-2, 0), (0, 1) and (0,
    // -1). Each comparison adds 0 or 1, so two points must lie on each axis, on either side.
    int Major = 0, Minor = 0;
    for (const auto &e : EL) {
        Major += std::fabs(std::fabs(e[1]) - 2.0) < 1e-9 && std::fabs(e[2]) < 1e-9;
        Minor += std::fabs(e[1]) < 1e-9 && std::fabs(std::fabs(e[2]) - 1.0) < 1e-9;
    }
    EXPECT_EQ(Major, 2) << Log;
    EXPECT_EQ(Minor, 2) << Log;
    /* Cut at the three interior extremes (the start is an end already). */
    EXPECT_TRUE(Has(Log, "\nPIECES 4\n")) << Log;
}

TEST_F(AppCrvtrBuiltinsTest, EvolutesAndFocalSurfacesMeetTheCentres)
{
    // An evolute traces the centres of curvature. For the circle arc that is the origin at every
    // parameter. For q it is found from the apex (1, 1): the curvature 2 means a radius of 1/2,
    // and the parabola opens downwards, so the centre is (1, 0.5). The focal surface of the unit
    // sphere collapses to the origin in the same way.
    const std::string Log = Script(
        "ev = evolute(ci);\nfor (i = 0, 1, 20, " + PrintPt("EV", "i", "coerce(ceval(ev, i / 20), E3)") + ");\n" +
        PrintPt("EQ", "0", "coerce(ceval(evolute(q), 0.5), E3)") +
        ";\n"
        "fo = sfocal(sp, col);\nd = pdomain(fo);\n"
        "for (i = 1, 1, 9, for (j = 0, 1, 10, " +
        PrintPt("FO", "i * 100 + j",
                "coerce(seval(fo, nth(d, 1) + (nth(d, 2) - nth(d, 1)) * j / 10, nth(d, 3) + (nth(d, 4) - nth(d, 3)) * "
                "i / 10), E3)") +
        "));\n");
    const auto EV = LogLines(Log, "EV");
    ASSERT_EQ(EV.size(), 21u) << Log;
    for (const auto &e : EV)
        EXPECT_LE(std::hypot(e[1], e[2], e[3]), 1e-9);
    const auto EQ = LogLines(Log, "EQ");
    ASSERT_EQ(EQ.size(), 1u) << Log;
    EXPECT_NEAR(EQ[0][1], 1.0, 1e-12);
    EXPECT_NEAR(EQ[0][2], 0.5, 1e-12);
    const auto FO = LogLines(Log, "FO");
    // Nine values of i, which leave out both ends of the second direction, times eleven values of
    // j across the whole first direction.
    ASSERT_EQ(FO.size(), 99u) << Log;
    for (const auto &f : FO)
        EXPECT_LE(std::hypot(f[1], f[2], f[3]), 1e-9);
}

TEST_F(AppCrvtrBuiltinsTest, ShapeTestsAndControlPointExtremes)
{
    // The control points of sl all satisfy x - y = 1, so this quadratic is a straight line. The
    // answers of isgeom are lists with the verdict first, followed here by the fitted data: point
    // and direction for a line, centre and radius for the circle and the sphere. These are points
    // rather than control points, so they are printed from coordinate 0. The last case ends in an
    // error on purpose and has to stay last.
    const std::string Log = Script(
        "sl = cbspline(3, list(ctlpt(E3, 1, 0, 0), ctlpt(E3, 2, 1, 0), ctlpt(E3, 4, 3, 0)), list(kv_open));\n"
        "a = isgeom(sl, geom_linear, 1e-8);\n"
        "printf(\"LIN %d\\\\n\", list(nth(a, 1)));\n" +
        PrintPt("LP", "0", "nth(a, 2)", 0) + ";\n" + PrintPt("LV", "0", "nth(a, 3)", 0) +
        ";\n"
        "b = isgeom(ci, geom_circular, 1e-8);\nprintf(\"CIR %d %.17g\\\\n\", list(nth(b, 1), nth(b, 3)));\n" +
        PrintPt("CC", "0", "nth(b, 2)", 0) +
        ";\n"
        "c = isgeom(sp, geom_spherical, 1e-8);\nprintf(\"SPH %d %.17g\\\\n\", list(nth(c, 1), nth(c, 3)));\n" +
        PrintPt("SC", "0", "nth(c, 2)", 0) +
        ";\n"
        "tw = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)), list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, "
        "1))));\n"
        "printf(\"RUL %d %d %d\\\\n\", list(nth(isgeom(tw, geom_ruled_srf, 1e-8), 1), "
        "sizeof(isgeom(tw, geom_ruled_srf, 1e-8)), nth(isgeom(tw, geom_develop_srf, 1e-8), 1)));\n"
        "d = isgeom(tw, 15, 1e-8);\nprintf(\"SWP %d %d\\\\n\", list(sizeof(d), nth(d, 1)));\n" +
        PrintPt("MIN", "0", "coerce(ffextreme(q, 1), E3)") + ";\n" +
        PrintPt("MAX", "0", "coerce(ffextreme(q, 0), E3)") +
        ";\n"
        "e = isgeom(sl, 3, 1e-8);\nprintf(\"AFTER %d\\\\n\", list(sizeof(e)));\n");
    EXPECT_TRUE(Has(Log, "\nLIN 1\n")) << Log;
    const auto LP = LogLines(Log, "LP"), LV = LogLines(Log, "LV");
    ASSERT_EQ(LP.size(), 1u);
    ASSERT_EQ(LV.size(), 1u);
    /* The point lies on the line and the vector runs along (1, 1, 0). */
    EXPECT_NEAR(LP[0][1] - LP[0][2], 1.0, 1e-12);
    // The direction must have unit length, so each of its components is 1 / sqrt(2). Its sign is
    // checked too: it has to point the way the curve runs.
    EXPECT_NEAR(LV[0][1] * std::sqrt(2.0), 1.0, 1e-12);
    EXPECT_NEAR(LV[0][2] * std::sqrt(2.0), 1.0, 1e-12);
    const auto CIR = LogLines(Log, "CIR"), CC = LogLines(Log, "CC");
    ASSERT_EQ(CIR.size(), 1u) << Log;
    EXPECT_EQ(CIR[0][0], 1.0);
    EXPECT_NEAR(CIR[0][1], 1.0, 1e-9);
    EXPECT_LE(std::hypot(CC.at(0)[1], CC.at(0)[2], CC.at(0)[3]), 1e-9);
    const auto SPH = LogLines(Log, "SPH"), SC = LogLines(Log, "SC");
    ASSERT_EQ(SPH.size(), 1u) << Log;
    EXPECT_EQ(SPH[0][0], 1.0);
    EXPECT_NEAR(SPH[0][1], 1.0, 1e-9);
    EXPECT_LE(std::hypot(SC.at(0)[1], SC.at(0)[2], SC.at(0)[3]), 1e-9);
    // The patch tw is z = xy, which is made of straight lines but saddle shaped. It must pass as
    // ruled, with a list of three entries, and fail as developable.
    EXPECT_TRUE(Has(Log, "\nRUL 1 3 0\n")) << Log;
    EXPECT_TRUE(Has(Log, "Sweep surface testing is not supported\n")) << Log;
    // The unsupported test still returns a value, a list holding nothing but the verdict 0.
    EXPECT_TRUE(Has(Log, "\nSWP 1 0\n")) << Log;
    const auto MIN = LogLines(Log, "MIN"), MAX = LogLines(Log, "MAX");
    ASSERT_EQ(MIN.size(), 1u);
    ASSERT_EQ(MAX.size(), 1u);
    EXPECT_EQ(MIN[0], (std::vector<double>{0, 0, 0, 0}));
    // The extremes are taken over the control points, not over the curve: q itself rises no higher
    // than y = 1, but its middle control point has y = 2. The coordinates are taken one by one, so
    // (2, 2) is not itself a control point.
    EXPECT_EQ(MAX[0], (std::vector<double>{0, 2, 2, 0}));
    /* Code 3 gives no value: the variable is undefined after it. */
    EXPECT_TRUE(Has(Log, "undefined object \"E\"")) << Log;
}

TEST_F(AppCrvtrBuiltinsTest, RefusalsPrintTheirMessages)
{
    // Every line assigns to r and must be refused with the given text.
    const std::pair<const char *, const char *> Cases[] = {
        {"r = scrvtr(p, E2, 0);", "SCRVTR: Wrong point type coercion."},
        {"r = srfFform(p, 4);", "Only 1/2/3 for first/second/third fundamental forms"},
        {"r = ccrvtr(cbezier(list(ctlpt(E4, 0, 0, 0, 0), ctlpt(E4, 1, 1, 1, 1))), 1e-6, 2);",
         "CCRVTR: Only 2 or 3 dimensional curves are supported."},
        {"r = czeros(q, 1e-8, 3);", "CZEROS: axis 3 is not a coordinate of the curve."},
    };
    for (const auto &[Line, Message] : Cases) {
        const std::string Log = Script(std::string(Line) + "\nprintf(\"R %d\\\\n\", list(sizeof(r)));\n");
        EXPECT_TRUE(Has(Log, Message)) << Log;
        // The printf after the refused call asks for the size of r. Were r given any value, the
        // line "R" would appear, so its absence shows that nothing was returned.
        EXPECT_FALSE(Has(Log, "\nR ")) << Log;
    }
}

TEST_F(AppCrvtrBuiltinsTest, CornerCutMorphsStepFromTheFirstCurveToTheSecond)
{
    // Runs the four morphing methods in one script. The index of a point packs method, curve and
    // control point: 2031 is method 2, curve 3, control point 1. The division by 1000 below
    // recovers the method, which works as long as a morph has fewer than 100 curves.
    const std::string Log =
        Script("q2 = cbspline(3, list(ctlpt(E2, 0, 1), ctlpt(E2, 1, -2), ctlpt(E2, 2, 1)), list(0, 0, 0, 1, 1, 1));\n"
               "for (m = 1, 1, 4, l = cmorph(q, q2, m, 0.5): printf(\"N %d %d\\\\n\", list(m, sizeof(l))):"
               " for (i = 1, 1, sizeof(l), c = nth(l, i): for (j = 0, 1, 2, " +
               PrintPt("P", "m * 1000 + i * 10 + j", "coerce(coord(c, j), E3)") + ")));\n");
    for (int m = 1; m <= 4; m++) {
        std::vector<std::vector<double>> P;
        for (const auto &l : LogLines(Log, "P"))
            if (l.size() == 4 && static_cast<int>(l[0]) / 1000 == m)
                P.push_back({l[1], l[2], l[3]});
        // The middle control point travels from (1, 2) to (1, -2), a distance of 4. With steps of
        // at most 0.5 that takes at least 8 steps, hence 9 curves of 3 points each, 27 rows.
        ASSERT_GE(P.size(), 27u) << Log;
        ASSERT_EQ(P.size() % 3, 0u);
        /* First Q, last q2; no control point moves by more than 0.5. */
        EXPECT_EQ(P[1], (std::vector<double>{1, 2, 0}));
        // Points lie three to a curve, so index 1 is the middle of the first curve and size - 2
        // the middle of the last. In the loop below, k - 3 is the same control point one curve
        // earlier.
        EXPECT_EQ(P[P.size() - 2], (std::vector<double>{1, -2, 0}));
        for (size_t k = 3; k < P.size(); k++)
            EXPECT_LE(std::hypot(P[k][0] - P[k - 3][0], P[k][1] - P[k - 3][1]), 0.5 + 1e-12) << m << " " << k;
    }
}

TEST_F(AppCrvtrBuiltinsTest, FieldModesGiveTheirFunctions)
{
    /* At P's apex: H = K... E N~ - 2 F M~ + G L~ = 4 32 + 4 32, L~ N~ - M~^2 */
    /* = 32^2, k1^2 + k2^2 = 8, III = 2 H II - K I = 16 (F = 0). (t, t^3)    */
    /* has x' y'' - y' x'' = 6t; Q has k^2 = 4 at its apex; a circle of      */
    /* radius 2 has the constant curvature 1/2.                              */
    const std::string At = ", 0.5, 0.5), E1), 1)";
    const std::string Log =
        Script("cub = cbspline(4, list(ctlpt(E2, -1, -1), ctlpt(E2, -1/3, 1), ctlpt(E2, 1/3, -1), ctlpt(E2, 1, 1)), "
               "list(-1, -1, -1, -1, 1, 1, 1, 1));\n"
               "printf(\"V 1 %.17g\\\\n\", list(coord(coerce(seval(smean(p, 1)" +
               At + "));\n" + "printf(\"V 2 %.17g\\\\n\", list(coord(coerce(seval(sgauss(p, 1)" + At + "));\n" +
               PrintPt("SB", "0", "coerce(seval(scrvtr(p, P3, 0), 0.5, 0.5), E3)") + ";\n" +
               "f2 = srfFform(p, 2);\nf3 = srfFform(p, 3);\n" +
               "for (i = 1, 1, 3, printf(\"F2 %d %.17g\\\\n\", list(i, coord(coerce(seval(nth(f2, i)" + At + ")));\n" +
               "for (i = 1, 1, 3, printf(\"F3 %d %.17g\\\\n\", list(i, coord(coerce(seval(nth(f3, i)" + At + ")));\n" +
               PrintPt("SIGN", "0", "coerce(ceval(cinflect(cub, 1e-8, 1), 0.5), E3)") + ";\n" +
               PrintPt("K2", "0", "coerce(ceval(ccrvtr(q, 1e-8, 1), 0.5), E3)") + ";\n" +
               "printf(\"CUTS %d\\\\n\", list(sizeof(cinflect(cub, 1e-8, 3))));\n"
               "kf = cfncrvtr(circle(vector(0, 0, 0), 2), 40, 4, 0);\n"
               "for (i = 0, 1, 10, printf(\"KF %d %.17g\\\\n\", list(i, coord(ceval(kf, i / 10), 1))));\n");
    const std::vector<double> V = Values(Log, "V");
    ASSERT_EQ(V.size(), 2u) << Log;
    // The factors of 32 come from a normal that is not scaled to unit length. At the apex the two
    // partial derivatives have length 2 and are perpendicular, so the normal has length 4 and L~ =
    // 8 * 4 = 32. The third form uses the unit normal instead: 2 * 2 * 8 - 4 * 4 = 16.
    EXPECT_NEAR(V[0], 256.0, 1e-9);
    EXPECT_NEAR(V[1], 1024.0, 1e-9);
    /* The bound as the graph (u, v, k1^2 + k2^2) over the domain. */
    const auto SB = LogLines(Log, "SB");
    ASSERT_EQ(SB.size(), 1u) << Log;
    EXPECT_NEAR(SB[0][1], 0.5, 1e-12);
    EXPECT_NEAR(SB[0][2], 0.5, 1e-12);
    EXPECT_NEAR(SB[0][3], 8.0, 1e-12);
    const std::vector<double> F2 = Values(Log, "F2"), F3 = Values(Log, "F3");
    ASSERT_EQ(F2.size(), 3u) << Log;
    ASSERT_EQ(F3.size(), 3u) << Log;
    const double W2[3] = {32, 0, 32}, W3[3] = {16, 0, 16};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(F2[i], W2[i], 1e-12);
        EXPECT_NEAR(F3[i], W3[i], 1e-12);
    }
    const auto Sign = LogLines(Log, "SIGN"), K2 = LogLines(Log, "K2");
    ASSERT_EQ(Sign.size(), 1u) << Log;
    // Both results are graphs with the parameter in x. For cub at t = 0.5 the height is 6 * 0.5 =
    // 3, and for q at its apex it is the squared curvature, 2^2 = 4. The cut at the single
    // inflection of cub leaves two pieces.
    EXPECT_NEAR(Sign[0][1], 0.5, 1e-12);
    EXPECT_NEAR(Sign[0][2], 3.0, 1e-12);
    ASSERT_EQ(K2.size(), 1u) << Log;
    EXPECT_NEAR(K2[0][1], 0.5, 1e-12);
    EXPECT_NEAR(K2[0][2], 4.0, 1e-12);
    EXPECT_TRUE(Has(Log, "\nCUTS 2\n")) << Log;
    const std::vector<double> KF = Values(Log, "KF");
    ASSERT_EQ(KF.size(), 11u) << Log;
    for (double k : KF)
        EXPECT_NEAR(k, 0.5, 1e-9);
}
