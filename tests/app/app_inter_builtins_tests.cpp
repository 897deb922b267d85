/* CCINTER, MVINTER, SLINTER and SCINTER seen from outside: scripts run by the real program, the       */
/* intersections it prints checked against their closed forms.            */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

class AppCrvInterBuiltinsTest : public AppFixture {};

TEST_F(AppCrvInterBuiltinsTest, CurveIntersectionsFollowTheClosedForms)
{
    /* "KEY t1 t2 z x y" of each intersection, x y = CEVAL(first, t1). */
    auto Inter = [](const std::string &Key, const std::string &A, const std::string &B, const std::string &Method) {
        return "z = ccinter(" + A + ", " + B + ", 1e-6, " + Method + ");\nprintf(\"" + Key +
               "N %d\\\\n\", list(sizeof(z)));\nfor (i = 1, 1, sizeof(z), p = nth(z, i): e = coerce(ceval(" + A +
               ", coord(p, 0)), E2): printf(\"" + Key +
               " %.17g %.17g %.17g %.17g %.17g\\\\n\", list(coord(p, 0), coord(p, 1), coord(p, 2), coord(e, 1), "
               "coord(e, 2))));\n";
    };
    const std::string Text = "s1 = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 2, 2)));\n"
                             "s2 = cbezier(list(ctlpt(E2, 0, 2), ctlpt(E2, 2, 0)));\n"
                             "s3 = cbezier(list(ctlpt(E2, 0, 1), ctlpt(E2, 2, 3)));\n"
                             "c1 = circle(vector(0, 0, 0), 1);\n"
                             "c2 = circle(vector(1, 0, 0), 1);\n" +
                             Inter("CROSS", "s1", "s2", "0") + Inter("PARALLEL", "s1", "s3", "0") +
                             "o1 = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 2, 0)));\n"
                             "o2 = cbezier(list(ctlpt(E2, 1, 0), ctlpt(E2, 3, 0)));\n" +
                             Inter("CIRC0", "c1", "c2", "0") + Inter("CIRC1", "c1", "c2", "1") +
                             Inter("OVER0", "o1", "o2", "0") + Inter("OVER1", "o1", "o2", "1") +
                             "d = ccinter(s1, s2, 0, 0);\nprintf(\"DIST %d\\\\n\", list(thisobj(\"d\")));\n";
    const std::string Log = ScriptLog(Text);
    const auto Cross = LogLines(Log, "CROSS");
    ASSERT_EQ(Cross.size(), 1u) << Log;
    EXPECT_NEAR(Cross[0][0], 0.5, 1e-9);
    EXPECT_NEAR(Cross[0][1], 0.5, 1e-9);
    EXPECT_EQ(Cross[0][2], 0.0);
    EXPECT_TRUE(Has(Log, "\nPARALLELN 0\n")) << Log;
    for (const char *Key : {"CIRC0", "CIRC1"}) {
        const auto C = LogLines(Log, Key);
        ASSERT_EQ(C.size(), 2u) << Key << "\n" << Log;
        std::vector<double> Ys;
        for (const auto &l : C) {
            EXPECT_NEAR(l[3], 0.5, 1e-9) << Key;
            Ys.push_back(l[4]);
        }
        std::sort(Ys.begin(), Ys.end());
        EXPECT_NEAR(Ys[0], -std::sqrt(0.75), 1e-9) << Key;
        EXPECT_NEAR(Ys[1], std::sqrt(0.75), 1e-9) << Key;
    }
    /* Segments sharing [1, 2] on the x axis: the two ends of the common */
    /* part, by both methods.                                              */
    for (const char *Key : {"OVER0", "OVER1"}) {
        const auto O = LogLines(Log, Key);
        ASSERT_EQ(O.size(), 2u) << Key << "\n" << Log;
        const double Want[2][5] = {{0.5, 0, 0, 1, 0}, {1, 0.5, 0, 2, 0}};
        for (int k = 0; k < 2; k++)
            for (int c = 0; c < 5; c++)
                EXPECT_NEAR(O[k][c], Want[k][c], 1e-9) << Key << k << c;
    }
    /* Eps 0: the graph of the squared distance, a surface. */
    EXPECT_TRUE(Has(Log, "\nDIST 8\n")) << Log;
}

TEST_F(AppCrvInterBuiltinsTest, MultivariateIntersectionsOfCurvesAndSurfaces)
{
    /* The planes z = 0, x = .25 and y = .5 over [-1, 1]^2 meet at (.25, .5, 0): */
    /* (u, v) = (.625, .75), (.75, .5) and (.625, .5) on them.                 */
    auto Plane = [](const char *Name, const char *P00, const char *P10, const char *P01, const char *P11) {
        return std::string(Name) + " = sbezier(list(list(ctlpt(E3, " + P00 + "), ctlpt(E3, " + P10 +
               ")), list(ctlpt(E3, " + P01 + "), ctlpt(E3, " + P11 + "))));\n";
    };
    const std::string Text =
        Plane("pz", "-1, -1, 0", "-1, 1, 0", "1, -1, 0", "1, 1, 0") +
        Plane("px", "0.25, -1, -1", "0.25, -1, 1", "0.25, 1, -1", "0.25, 1, 1") +
        Plane("py", "-1, 0.5, -1", "-1, 0.5, 1", "1, 0.5, -1", "1, 0.5, 1") +
        "t = mvinter(list(pz, px, py), 1e-6, 1e-10, 0);\n"
        "printf(\"TRIPLE %d\\\\n\", list(sizeof(t)));\n"
        "p = coerce(seval(pz, coord(nth(t, 1), 1), coord(nth(t, 1), 2)), E3);\n"
        "printf(\"POINT %.17g %.17g %.17g\\\\n\", list(coord(p, 1), coord(p, 2), coord(p, 3)));\n"
        "l = mvinter(list(pz, px), 1e-3, 1e-10, 0);\n"
        "printf(\"LINE %d\\\\n\", list(thisobj(\"l\")));\n"
        "c = mvinter(list(circle(vector(0, 0, 0), 1), circle(vector(1, 0, 0), 1)), 1e-6, 1e-10, 0);\n"
        "printf(\"CIRCLES %d\\\\n\", list(sizeof(c)));\n"
        "f = mvinter(list(coerce(pz, E2), coerce(px, E2)), 1e-3, 1e-10, 0);\n";
    const std::string Log = ScriptLog(Text);
    EXPECT_TRUE(Has(Log, "\nTRIPLE 1\n")) << Log;
    const auto P = LogLines(Log, "POINT");
    ASSERT_EQ(P.size(), 1u) << Log;
    EXPECT_NEAR(P[0][0], 0.25, 1e-9);
    EXPECT_NEAR(P[0][1], 0.5, 1e-9);
    EXPECT_NEAR(P[0][2], 0.0, 1e-9);
    EXPECT_TRUE(Has(Log, "\nLINE 1\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nCIRCLES 2\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nMVInter: Incompatible geometry.\n")) << Log;
}

TEST_F(AppCrvInterBuiltinsTest, LinesAndCurvesMeetThePlanePatch)
{
    /* Pl: z = 0 over [-1, 1]^2, (x, y) = (2u - 1, 2v - 1). */
    auto Pts = [](const std::string &Expr) {
        return "r = " + Expr +
               ";\nfor (i = 1, 1, sizeof(r), p = nth(r, i): printf(\"%s %.17g %.17g %.17g\\\\n\", list(getname(r, "
               "i), coord(p, 0), coord(p, 1), coord(p, 2))));\n";
    };
    const std::string Text =
        "pl = sbezier(list(list(ctlpt(E3, -1, -1, 0), ctlpt(E3, 1, -1, 0)), list(ctlpt(E3, -1, 1, 0), ctlpt(E3, 1, "
        "1, 0))));\n"
        "seg = cbezier(list(ctlpt(E3, 0.25, 0.5, -1), ctlpt(E3, 0.25, 0.5, 1)));\n" +
        Pts("slinter(pl, point(0.25, 0.5, 1), vector(0, 0, -1), 0.01, 1e-10, 1)") +
        Pts("slinter(pl, point(0.25, 0.5, 1), vector(0, 0, -1), 0.01, 1e-10, 0)") +
        Pts("scinter(pl, seg, 0.01, 1e-10, 0)") + Pts("scinter(pl, seg, 0.01, 1e-10, 1)") +
        Pts("slinter(pl, point(3, 0.5, 1), vector(0, 0, -1), 0.01, 1e-10, 1)") +
        "printf(\"MISS %d\\\\n\", list(sizeof(r)));\n";
    const std::string Log = ScriptLog(Text);
    const std::pair<const char *, std::vector<double>> Want[] = {{"SLIPtE3", {0.25, 0.5, 0}},
                                                                 {"SLIPtUV", {0.625, 0.75, 0}},
                                                                 {"SCIPtUVT", {0.5, 0.625, 0.75}},
                                                                 {"SCIPtE3", {0.25, 0.5, 0}}};
    for (const auto &[Key, Value] : Want) {
        const auto L = LogLines(Log, Key);
        ASSERT_EQ(L.size(), 1u) << Key << "\n" << Log;
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(L[0][k], Value[k], 1e-9) << Key;
    }
    EXPECT_TRUE(Has(Log, "\nMISS 0\n")) << Log;
}

TEST_F(AppCrvInterBuiltinsTest, CommonRegionsAndBooleansOfTwoUnitCircles)
{
    /* Unit circles about (0, 0) and (1, 0) share the lens 2 pi / 3 - sqrt(3) / 2; */
    /* moving the first right by dx grows it by sqrt(3) dx. Merged loops: the  */
    /* union, the lens and the first minus the second (the sum of dx of the  */
    /* first circle's 9 points is sqrt(3)); unmerged (the default)           */
    /* the union's first piece is the first circle's arc from 60 to 300       */
    /* degrees, Green's integral 2 pi / 3 of it. A circle about (3, 0) is    */
    /* apart: the union keeps both, the first minus it the whole first.     */
    const std::string Text =
        "c1 = circle(vector(0, 0, 0), 1);\nc2 = circle(vector(1, 0, 0), 1);\nc3 = circle(vector(3, 0, 0), 1);\n"
        "r = ccintrprop(c1, c2, 1e-8);\nd = nth(r, 1);\nsx = 0;\n"
        "for (i = 1, 2, 17, sx = sx + nth(d, i));\n"
        "printf(\"PROPS %d %d %.17g %.17g\\\\n\", list(sizeof(r), sizeof(d), getattr(nth(r, 2), \"crv_param\"), sx));\n"
        "a = area(c1 ^ c2);\nprintf(\"ARC %.17g\\\\n\", list(a));\n"
        "vornstate(\"BoolCrvMerge\", 1);\n"
        "u = c1 ^ c2;\ni = c1 * c2;\ns = c1 - c2;\nau = carea(u);\n"
        "printf(\"BOOL %.17g %.17g %.17g %.17g\\\\n\", list(area(u), area(i), area(s), coord(ceval(au, "
        "nth(pdomain(au), 2)), 1)));\n"
        "printf(\"APART %.17g %.17g\\\\n\", list(area(c1 ^ c3), area(c1 - c3)));\n"
        "e = c1 * c3;\nprintf(\"EMPTY %d\\\\n\", list(thisobj(\"e\")));\n"
        "q = ccintrprop(c1, c3, 1e-8);\nprintf(\"NOPROPS %d\\\\n\", list(sizeof(q)));\n"
        "o = c1 ^ cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 1)));\n";
    const std::string Log = ScriptLog(Text);
    const double Lens = 2.0 * M_PI / 3.0 - std::sqrt(3.0) / 2.0;
    const auto Props = LogLines(Log, "PROPS");
    ASSERT_EQ(Props.size(), 1u) << Log;
    EXPECT_EQ(Props[0][0], 2);
    EXPECT_EQ(Props[0][1], 36); /* dx, dy of the 9 + 9 control points */
    EXPECT_NEAR(Props[0][2], Lens, 1e-6);
    EXPECT_NEAR(Props[0][3], std::sqrt(3.0), 1e-6);
    const auto Arc = LogLines(Log, "ARC");
    ASSERT_EQ(Arc.size(), 1u) << Log;
    EXPECT_NEAR(Arc[0][0], 2.0 * M_PI / 3.0, 1e-6);
    const auto Bool = LogLines(Log, "BOOL");
    ASSERT_EQ(Bool.size(), 1u) << Log;
    EXPECT_NEAR(Bool[0][0], 2.0 * M_PI - Lens, 1e-6);
    EXPECT_NEAR(Bool[0][1], Lens, 1e-6);
    EXPECT_NEAR(Bool[0][2], M_PI - Lens, 1e-6);
    EXPECT_NEAR(Bool[0][3], 2.0 * M_PI - Lens, 1e-6);
    const auto Apart = LogLines(Log, "APART");
    ASSERT_EQ(Apart.size(), 1u) << Log;
    EXPECT_NEAR(Apart[0][0], M_PI, 1e-6); /* the first of the two discs */
    EXPECT_NEAR(Apart[0][1], M_PI, 1e-6);
    EXPECT_TRUE(Has(Log, "\nNOPROPS 0\n")) << Log;
    /* Nothing in common: no value. An open curve is refused. */
    EXPECT_TRUE(Has(Log, "\nEMPTY 0\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nVorn Fatal Error: UserCrvs2DBooleans: curve 2 is not closed.\n")) << Log;
}

TEST_F(AppCrvInterBuiltinsTest, ArrangementsOfTwoCirclesAndALine)
{
    /* Unit circles about (0, 0) and (1, 0) and the x axis from -2 to 3   */
    /* (t = (x + 2) / 5): the axis meets them at x = -1, 0, 1, 2; cut, the  */
    /* circles give 4 pieces each (the cuts at (1, 0) and (2, 0) fall on   */
    /* their seams) and the axis 5. The arrangement of the circles alone,  */
    /* cut and traced, has the lens and two crescents as its loops.        */
    auto Show = [](const std::string &Key, const std::string &Expr) {
        return "r = " + Expr + ";\nprintf(\"" + Key + " %s\\\\n\", list(r));\n";
    };
    const std::string Text =
        "c1 = circle(vector(0, 0, 0), 1);\nc2 = circle(vector(1, 0, 0), 1);\n"
        "ax = cbezier(list(ctlpt(E2, -2, 0), ctlpt(E2, 3, 0)));\n"
        "a = carrangmnt(list(c1, c2, ax), 1e-8, 1, 0);\np = getattr(nth(a, 3), \"point_chain\");\n"
        "printf(\"WHOLE %d %d %.17g %.17g %.17g %.17g\\\\n\", list(sizeof(a), sizeof(p), nth(p, 1), nth(p, 2), nth(p, "
        "3), nth(p, 4)));\n"
        "b = carrangmnt(list(c1, c2, ax), 1e-8, 7, 0);\n"
        "printf(\"SEVEN %d %d\\\\n\", list(sizeof(b), sizeof(getattr(nth(b, 3), \"point_chain\"))));\n"
        "c = carrangmnt(list(c1, c2, ax), 1e-8, 2, 0);\nprintf(\"CUT %d\\\\n\", list(sizeof(c)));\n"
        "x = carngmnt2(list(c1, c2), 1, list(0.01, 0.01, 1, 7));\nx = carngmnt2(x, 7, list(1e-6));\n"
        "x = carngmnt2(x, 11, list(1));\n" +
        Show("TWELVE", "carngmnt2(x, 12, nil())") +
        "l = carngmnt2(x, 14, list(2, 0.01, 0));\nlp = nth(l, 1);\n"
        "printf(\"LOOPS %d %d %.17g %.17g %.17g\\\\n\", list(sizeof(lp), sizeof(nth(l, 2)), area(nth(lp, 1)), "
        "area(nth(lp, 2)), area(nth(lp, 3))));\n" +
        Show("FREE", "carngmnt2(x, 15, nil())") + Show("NOARR", "carngmnt2(c1, 3, list(0.01, 0))") +
        Show("SHORT", "carngmnt2(c1, 3, list(0.01))") + Show("TYPE", "carngmnt2(c1, 4, list(\"s\"))") +
        Show("LINE", "carngmnt2(ax, 1, list(0.01, 0.01, 1, 7))");
    const std::string Log = ScriptLog(Text);
    const auto Whole = LogLines(Log, "WHOLE");
    ASSERT_EQ(Whole.size(), 1u) << Log;
    const double Want[] = {3, 4, 0.2, 0.4, 0.6, 0.8};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(Whole[0][i], Want[i], 1e-9) << i;
    EXPECT_TRUE(Has(Log, "\nCARRANGMNT: invalid operation requested, intersections are computed instead.")) << Log;
    const auto Seven = LogLines(Log, "SEVEN");
    ASSERT_EQ(Seven.size(), 1u) << Log;
    EXPECT_EQ(Seven[0][0], 3);
    EXPECT_EQ(Seven[0][1], 0); /* no parameter lists */
    EXPECT_TRUE(Has(Log, "\nCUT 13\n")) << Log;
    /* Refusals end their script: one run each. */
    const std::string Circle = "c = circle(vector(0, 0, 0), 1);\n";
    const std::string NotCurve = ScriptLog(Circle + "d = carrangmnt(list(c, 5), 1e-8, 1, 0);\n");
    EXPECT_TRUE(Has(NotCurve, "\nNon curve object found in list")) << NotCurve;
    const std::string NoOrigin = ScriptLog(Circle + "e = carrangmnt(list(c, c), 1e-8, 4, 0);\n");
    EXPECT_TRUE(Has(NoOrigin, "\nCARRANGMNT: for radial lower envelop, expects a point of origin.")) << NoOrigin;
    const double Lens = 2.0 * M_PI / 3.0 - std::sqrt(3.0) / 2.0;
    const auto Loops = LogLines(Log, "LOOPS");
    ASSERT_EQ(Loops.size(), 1u) << Log;
    EXPECT_EQ(Loops[0][0], 3);
    EXPECT_EQ(Loops[0][1], 0);
    std::vector<double> Areas(Loops[0].begin() + 2, Loops[0].end());
    std::sort(Areas.begin(), Areas.end());
    EXPECT_NEAR(Areas[0], Lens, 1e-6);
    EXPECT_NEAR(Areas[1], M_PI - Lens, 1e-6);
    EXPECT_NEAR(Areas[2], M_PI - Lens, 1e-6);
    for (const char *Key : {"TWELVE", "FREE", "NOARR"})
        EXPECT_TRUE(Has(Log, std::string("\n") + Key + " CA op complete\n")) << Key << "\n" << Log;
    for (const char *Key : {"SHORT", "TYPE"})
        EXPECT_TRUE(Has(Log, std::string("\n") + Key + " CA error in curve arrangement input/computation\n"))
            << Key << "\n"
            << Log;
    EXPECT_TRUE(Has(Log, "\nInput parameter 0 was expected as numeric\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nInput is singular, colinear, or not plannar\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nLINE CA op complete\n")) << Log;
}

TEST_F(AppCrvInterBuiltinsTest, MovingCirclesTouchTheUnitCircle)
{
    /* A unit circle about (3, 0) scaled about the origin by 0.3 + 0.45 s  */
    /* touches the unit circle at (1, 0) when its radius is 1/2, s = 4/9;  */
    /* a unit circle about the origin moved by (4 - 3 s, 0) touches it at */
    /* s = 2/3. The motion curves are found by name, in any case.         */
    const std::string Pts = "for (i = 1, 1, sizeof(r), p = nth(r, i): e = coerce(ceval(c1, coord(p, 1)), E2): "
                            "printf(\"%s %.17g %.17g %.17g\\\\n\", list(k, coord(p, 3), coord(e, 1), coord(e, 2))));\n";
    const std::string Text = "c1 = circle(vector(0, 0, 0), 1);\nc2 = circle(vector(3, 0, 0), 1);\n"
                             "scl = cbezier(list(ctlpt(E1, 0.3), ctlpt(E1, 0.75)));\n"
                             "mov_xyz = cbezier(list(ctlpt(E2, 4, 0), ctlpt(E2, 1, 0)));\n"
                             "r = mvcontact(c1, c2, list(scl, 5), 1e-3, 1e-10, 0);\nk = \"SCALED\";\n" +
                             Pts + "r = mvcontact(c1, c1, list(mov_xyz), 1e-3, 1e-10, 0);\nk = \"MOVED\";\n" + Pts;
    const std::string Log = ScriptLog(Text);
    for (const auto &[Key, s] : {std::pair<const char *, double>{"SCALED", 4.0 / 9.0}, {"MOVED", 2.0 / 3.0}}) {
        const auto L = LogLines(Log, Key);
        ASSERT_GE(L.size(), 1u) << Key << "\n" << Log;
        for (const auto &l : L) {
            EXPECT_NEAR(l[0], s, 1e-8) << Key;
            EXPECT_NEAR(l[1], 1, 1e-8) << Key;
            EXPECT_NEAR(l[2], 0, 1e-8) << Key;
        }
    }
    /* Refusals end their script: one run each. */
    const std::string Circle =
        "c = circle(vector(0, 0, 0), 1);\nm = cbezier(list(ctlpt(E2, 4, 0), ctlpt(E2, 1, 0)));\n";
    const std::string Mixed =
        ScriptLog(Circle + "r = mvcontact(c, sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, "
                           "0)), list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 0)))), list(m), 1e-3, "
                           "1e-10, 0);\n");
    EXPECT_TRUE(Has(Mixed, "\nExpected either two curves or two surfaces.")) << Mixed;
    const std::string Unnamed = ScriptLog(Circle + "r = mvcontact(c, c, list(m), 1e-3, 1e-10, 0);\n");
    EXPECT_TRUE(Has(Unnamed, "\nNo motion curves detected.")) << Unnamed;
}

} // namespace
