/* The multivariate built-ins seen from outside: scripts run by the real  */
/* program (option Q), their PRINTF lines and messages read from its log, */
/* and the numbers checked against closed forms. Q(t) = (2t, 4t - 4t^2)   */
/* on [0, 1] is the quadratic B-spline of the symbolic tests.             */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

class AppMvarBuiltinsTest : public AppFixture {
protected:
    /* "KEY x" of the first coordinate of MEVAL(M, list(Params)). */
    static std::string Eval(const std::string &Key, const std::string &M, const std::string &Params)
    {
        return "printf(\"" + Key + " %.17g\\\\n\", list(coord(meval(" + M + ", list(" + Params + ")), 1)));\n";
    }
};

TEST_F(AppMvarBuiltinsTest, ExplicitPolynomialsAndTheirAlgebraFollowTheClosedForms)
{
    std::string Text = "m = mvexplicit(2, \"A^2 + 3*B\");\n"
                       "sz = ffmsize(m);\n"
                       "printf(\"SIZE %d %d\\\\n\", list(nth(sz, 1), nth(sz, 2)));\n"
                       "printf(\"GTYPE %d\\\\n\", list(ffgtype(m)));\n"
                       "for (i = 0, 1, 5, printf(\"COEF %d %.17g\\\\n\", list(i, coord(coord(m, i), 1))));\n"
                       "m3 = mvexplicit(3, \"A - (B - C)\");\n"
                       "for (i = 1, 1, 3, printf(\"M3 %.17g\\\\n\", list(coord(meval(m3, list(i == 1, i == 2, "
                       "i == 3)), 1))));\n"
                       "h = mvexplicit(1, \"A/2\");\n"
                       "n = mvexplicit(2, \"A; B = 5\");\n"
                       "printf(\"LEFT %d %d\\\\n\", list(thisobj(\"b\"), nth(ffmsize(n), 1)));\n"
                       "d = mderive(m, 0);\n"
                       "p = symbprod(mvexplicit(2, \"A + B\"), mvexplicit(2, \"A - B\"));\n"
                       "fe = ffextend(cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), "
                       "list(0, 0, 0, 1, 1, 1)), list(0, 1), list(0.2), 0);\n"
                       "for (i = 1, 1, 10, t = 1 + 0.02 * i: e = coerce(ceval(fe, t), E3): "
                       "printf(\"EXT %.17g %.17g %.17g\\\\n\", list(t, coord(e, 1), coord(e, 2))));\n";
    /* m(a, b) = a^2 + 3 b at the points the edits map theirs to. */
    Text += Eval("EVAL", "m", "0.3, 0.2") + Eval("DER", "d", "0.3, 0.9") + Eval("PROD", "p", "0.3, 0.2") +
            Eval("REGION", "mregion(m, 1, 0.2, 0.6)", "0.3, 0.5") +
            Eval("DIVIDE", "nth(mdivide(m, 0, 0.5), 2)", "0.4, 0.2") + Eval("RAISE", "mraise(m, 1, 4)", "0.3, 0.2") +
            Eval("REFINE", "mrefine(m, 0, 0, list(0.5))", "0.3, 0.2") +
            Eval("REVERSE", "mreverse(m, 0, 1)", "0.2, 0.3") +
            Eval("PROMOTE", "mpromote(m, list(0))", "0.9, 0.3, 0.2") + Eval("SUM", "symbsum(m, m)", "0.3, 0.2");
    Text += "printf(\"HALF %.17g\\\\n\", list(coord(coord(h, 1), 1)));\n";
    const std::string Log = ScriptLog(Text);
    EXPECT_TRUE(Has(Log, "\nSIZE 3 2\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nGTYPE 5014\n")) << Log;
    const auto Coef = LogLines(Log, "COEF");
    ASSERT_EQ(Coef.size(), 6u) << Log;
    const double Want[6] = {0, 0, 1, 3, 0, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(Coef[i][1], Want[i]) << i;
    const auto M3 = LogLines(Log, "M3");
    ASSERT_EQ(M3.size(), 3u) << Log;
    EXPECT_EQ(M3[0][0], 1);
    EXPECT_EQ(M3[1][0], -1);
    EXPECT_EQ(M3[2][0], 1);
    /* Nothing after the text's first statement ran. */
    EXPECT_TRUE(Has(Log, "\nLEFT 0 2\n")) << Log;
    const std::pair<const char *, double> Values[] = {
        {"EVAL", 0.69},  {"DER", 0.6},     {"PROD", 0.05},    {"HALF", 0.5},     {"REGION", 1.29}, {"DIVIDE", 1.09},
        {"RAISE", 0.69}, {"REFINE", 0.69}, {"REVERSE", 0.69}, {"PROMOTE", 0.69}, {"SUM", 1.38}};
    for (const auto &[Key, Value] : Values) {
        const auto V = LogLines(Log, Key);
        ASSERT_EQ(V.size(), 1u) << Key << "\n" << Log;
        EXPECT_NEAR(V[0][0], Value, 1e-12) << Key;
    }
    const auto Ext = LogLines(Log, "EXT");
    ASSERT_EQ(Ext.size(), 10u) << Log;
    for (const auto &e : Ext) {
        EXPECT_NEAR(e[1], 2 * e[0], 1e-12);
        EXPECT_NEAR(e[2], 4 * e[0] - 4 * e[0] * e[0], 1e-12);
    }
}

TEST_F(AppMvarBuiltinsTest, TrivariatesMergeThroughMergeType)
{
    /* u + v w and 1 + u + v w on [0, 1]^3, first index fastest: merged in */
    /* u, u + v w on [0, 2] x [0, 1]^2.                                   */
    auto Tv = [](int Shift) {
        std::string Pts;
        for (int p = 0; p < 8; p++)
            Pts += std::string(p ? ", " : "") + "ctlpt(E1, " +
                   std::to_string(Shift + (p & 1) + ((p >> 1) & 1) * ((p >> 2) & 1)) + ")";
        return "coerce(mbezier(list(2, 2, 2), list(" + Pts + ")), TRIVAR_TYPE)";
    };
    const std::string Log =
        ScriptLog("t1 = " + Tv(0) + ";\nt2 = " + Tv(1) + ";\nm = mergetype(list(t1, t2), TRIVAR_TYPE, 1e-9, col);\n" +
                  "printf(\"TYPE %d\\\\n\", list(thisobj(\"m\")));\n" +
                  Eval("MERGED", "coerce(m, MULTIVAR_TYPE)", "1.4, 0.5, 0.6"));
    EXPECT_TRUE(Has(Log, "\nTYPE 13\n")) << Log;
    const auto V = LogLines(Log, "MERGED");
    ASSERT_EQ(V.size(), 1u) << Log;
    EXPECT_NEAR(V[0][0], 1.4 + 0.5 * 0.6, 1e-12);
}

TEST_F(AppMvarBuiltinsTest, RefusalsNameTheFault)
{
    /* A refusal ends its script, so each runs in a script of its own. */
    const std::string Pts4 = "list(ctlpt(E1, 0), ctlpt(E1, 1), ctlpt(E1, 4), ctlpt(E1, 9))";
    const std::pair<std::string, const char *> Refusals[] = {
        {"m = mvexplicit(1, \"A*B\");", "MVExplicit: Found variable larger than dimension"},
        {"m = mvexplicit(1, \"A; x = 5\");", "MVExplicit: Found variable larger than dimension"},
        {"m = mvexplicit(2, \"-A + B\");", "Explicit: Unsupported expression type detected"},
        {"m = mvexplicit(1, \"A^100\");", "Explicit: Invalid power expression"},
        {"m = mvexplicit(2, \"3\");", "MVExplicit: No variables in expression"},
        {"m = mvexplicit(2, \"A/B\");", "Explicit: Division by constants only"},
        {"m = mbspline(list(4), list(3), " + Pts4 + ", list(list(0, 1, 2, 3, 4, 5, 6, 7)));",
         "Wrong knot vector length"},
        {"m = mbezier(list(2, 3), list(ctlpt(E1, 0), ctlpt(E1, 1), ctlpt(E1, 2), ctlpt(E1, 3), ctlpt(E1, 4)));",
         "MBEZIER: Wrong number of control points found, empty object result"},
        {"m = mderive(mvexplicit(2, \"A*B\"), 2);", "Differentiation direction out of domain."},
        {"m = mpromote(mvexplicit(2, \"A*B\"), list(2, \"a\"));", "Expected a numeric second parameter in list."},
        {"m = mreparam(mvexplicit(2, \"A*B\"), -1, 0, 1);", "Direction is out of domain"},
        {"m = meval(mvexplicit(2, \"A*B\"), list(0.5));", "MEVAL: Expected one parameter value per dimension."},
        {"m = ffextend(sbezier(list(list(ctlpt(E1, 0), ctlpt(E1, 1)), list(ctlpt(E1, 1), ctlpt(E1, 2)))), "
         "list(1, 1, 1), list(0.1, 0.1), 0);",
         "FFExtend: Expected four elements in dir extension and two in epsilons."},
    };
    for (const auto &[Line, Message] : Refusals) {
        const std::string Log = ScriptLog(Line + "\n");
        EXPECT_TRUE(Has(Log, "\n" + std::string(Message) + "\n")) << Line << "\n" << Log;
    }
    /* MBSPLINE's knot counts: open, periodic. */
    const std::string Log = ScriptLog("o = mbspline(list(4), list(3), " + Pts4 +
                                      ", list(list(0, 0, 0, 0.5, 1, 1, 1)));\n"
                                      "p = mbspline(list(4), list(3), " +
                                      Pts4 +
                                      ", list(list(0, 1, 2, 3, 4, 5, 6, 7, 8)));\n"
                                      "printf(\"KV %d %d\\\\n\", list(sizeof(nth(ffkntvec(o), 1)), "
                                      "sizeof(nth(ffkntvec(p), 1))));\n");
    EXPECT_TRUE(Has(Log, "\nKV 7 9\n")) << Log;
}

} // namespace

/* Zero sets through MZERO and MUNIVZERO, extremes through FFEXTREMA and  */
/* CIEXTREME, against their closed forms.                                 */
TEST_F(AppMvarBuiltinsTest, ZeroSetsAndExtremesFollowTheirClosedForms)
{
    auto Pts = [](const std::string &Key, const std::string &Expr) {
        return "z = " + Expr + ";\nfor (i = 1, 1, sizeof(z), p = nth(z, i): printf(\"" + Key +
               " %.17g %.17g\\\\n\", list(coord(p, 1), coord(p, 2))));\n";
    };
    std::string Text =
        /* The circles about (0.3, 0.5) and (0.6, 0.5) of radius 0.2, the     */
        /* factors (A - 0.1)(A - 0.5)(A - 0.9) and (B - 0.2)(B - 0.4)(B - 0.8), */
        /* and (A - 0.5)^2, expanded.                                          */
        Pts("CIRCLES", "mzero(list(mvexplicit(2, \"A^2 - 0.6*A + B^2 - B + 0.3\"), mvexplicit(2, \"A^2 - 1.2*A + "
                       "B^2 - B + 0.57\")), list(), 0.01, 1e-12)") +
        Pts("NINE", "mzero(list(mvexplicit(2, \"A^3 - 1.5*A^2 + 0.59*A - 0.045\"), mvexplicit(2, \"B^3 - 1.4*B^2 + "
                    "0.56*B - 0.064\")), list(), 0.01, 1e-12)") +
        Pts("DOUBLE",
            "mzero(list(mvexplicit(2, \"A^2 - A + 0.25\"), mvexplicit(2, \"B - 0.5\")), list(), 0.01, 1e-12)") +
        Pts("BOWL", "ffextrema(mvexplicit(2, \"A^2 - A + B^2 - B\"), 0)") +
        /* x^2 + y^2 - 1/4 over [-1, 1]^2: a^2 has Bezier coefficients 1, -1, 1 there. */
        "r1 = list(ctlpt(E1, 1.75), ctlpt(E1, -0.25), ctlpt(E1, 1.75));\n"
        "r2 = list(ctlpt(E1, -0.25), ctlpt(E1, -2.25), ctlpt(E1, -0.25));\n"
        "kv = list(-1, -1, -1, 1, 1, 1);\n" +
        Pts("IMPLICIT", "ciextreme(sbspline(3, 3, list(r1, r2, r1), list(kv, kv)), 0, 0.001, 1e-12)") +
        "za = mzero(list(mvexplicit(2, \"A^2 + B^2 - 0.5\")), list(0), 0.01, 1e-12);\n"
        "for (j = 0, 1, sizeof(za) - 1, v = coord(za, j): printf(\"ARC %.17g %.17g\\\\n\", list(coord(v, 0), coord(v, "
        "1))));\n"
        "uz = munivzero(list(mvexplicit(2, \"A^2 + B^2 - 0.5\")), 0.02, 0.01, 1e-12);\n"
        "for (j = 0, 1, sizeof(uz) - 1, v = coord(uz, j): printf(\"UNIV %.17g %.17g\\\\n\", list(coord(v, 0), coord(v, "
        "1))));\n"
        /* No zeros is an empty list. */
        "me = mzero(list(mvexplicit(2, \"A^2 + B^2 + 1\"), mvexplicit(2, \"A - B\")), list(), 0.01, 1e-12);\n"
        "printf(\"NONE %d\\\\n\", list(sizeof(me)));\n"
        "m3 = mzero(list(mvexplicit(3, \"A + B + C - 1\")), list(1), 0.01, 1e-12);\n"
        "mt = mzero(list(mvexplicit(2, \"A - B\")), list(1, \"a\"), 0.01, 1e-12);\n";
    const std::string Log = ScriptLog(Text);
    const double h = std::sqrt(0.04 - 0.0225);
    const std::vector<std::pair<const char *, std::vector<std::pair<double, double>>>> Want = {
        {"CIRCLES", {{0.45, 0.5 - h}, {0.45, 0.5 + h}}},
        {"NINE",
         {{0.1, 0.2}, {0.1, 0.4}, {0.1, 0.8}, {0.5, 0.2}, {0.5, 0.4}, {0.5, 0.8}, {0.9, 0.2}, {0.9, 0.4}, {0.9, 0.8}}},
        {"DOUBLE", {{0.5, 0.5}}},
        {"BOWL", {{0.5, 0.5}}},
        {"IMPLICIT", {{-0.5, 0}, {0.5, 0}}}};
    for (const auto &[Key, Roots] : Want) {
        const auto Got = LogLines(Log, Key);
        ASSERT_EQ(Got.size(), Roots.size()) << Key << "\n" << Log;
        for (size_t k = 0; k < Roots.size(); k++) {
            EXPECT_NEAR(Got[k][0], Roots[k].first, std::string(Key) == "DOUBLE" ? 1e-5 : 1e-9) << Key << " " << k;
            EXPECT_NEAR(Got[k][1], Roots[k].second, 1e-9) << Key << " " << k;
        }
    }
    const auto Arc = LogLines(Log, "ARC");
    ASSERT_GT(Arc.size(), 50u) << Log;
    for (const auto &v : Arc)
        EXPECT_NEAR(std::hypot(v[0], v[1]), std::sqrt(0.5), 1e-8);
    EXPECT_NEAR(Arc.front()[0], 0, 1e-9);
    EXPECT_NEAR(Arc.front()[1], std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(Arc.back()[0], std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(Arc.back()[1], 0, 1e-9);
    /* The same arc at the coarser step of MUNIVZERO. */
    const auto Univ = LogLines(Log, "UNIV");
    ASSERT_GT(Univ.size(), 25u) << Log;
    EXPECT_LT(Univ.size(), Arc.size());
    for (const auto &v : Univ)
        EXPECT_NEAR(std::hypot(v[0], v[1]), std::sqrt(0.5), 1e-8);
    EXPECT_TRUE(Has(Log, "Invalid number of constaints vs. degrees of freedom")) << Log;
    EXPECT_TRUE(Has(Log, "None numeric value detected in constraints types' list.\n")) << Log;
    /* Neither refusal yields a value. */
    EXPECT_TRUE(Has(Log, "undefined object \"M3\" has been removed")) << Log;
    EXPECT_TRUE(Has(Log, "undefined object \"MT\" has been removed")) << Log;
    EXPECT_TRUE(Has(Log, "\nNONE 0\n")) << Log;
    /* Constraints of two dimensions: the kernel's refusal, and no value. */
    const std::string Mixed = ScriptLog(
        "mm = mzero(list(mvexplicit(2, \"A - B\"), mvexplicit(3, \"A + B + C - 1\")), list(), 0.01, 1e-12);\n");
    EXPECT_TRUE(Has(Mixed, "MVAR_LIB fatal error: Wrong dimension")) << Mixed;
    EXPECT_TRUE(Has(Mixed, "undefined object \"MM\" has been removed")) << Mixed;
}

/* The solver applications through BFZEROS, MBISECTOR, CTRLCYCLE, RAYTRAPS, */
/* SRADCRVTR, MTRISECTOR and FFSPLTPOLES, against closed forms.             */
TEST_F(AppMvarBuiltinsTest, SolverApplicationsFollowTheirClosedForms)
{
    const auto Fmt = [](double x) {
        char b[40];
        std::snprintf(b, sizeof(b), "%.17g", x);
        return std::string(b);
    };
    /* Bernstein coefficients of the cubic c0 + c1 u + c2 u^2 + c3 u^3. */
    const auto Bern3 = [](double c0, double c1, double c2, double c3) {
        return std::vector<double>{c0, c0 + c1 / 3, c0 + 2 * c1 / 3 + c2 / 3, c0 + c1 + c2 + c3};
    };
    /* (t - 0.2)(t - 0.5)(t - 0.9) = t^3 - 1.6 t^2 + 0.73 t - 0.09. */
    const std::vector<double> Cubic = Bern3(-0.09, 0.73, -1.6, 1);
    std::string Text = "c = cbezier(list(";
    for (size_t i = 0; i < Cubic.size(); i++)
        Text += (i > 0 ? ", ctlpt(E1, " : "ctlpt(E1, ") + Fmt(Cubic[i]) + ")";
    Text += "));\n"
            "z = bfzeros(c, 1, 3, 0.001, 1e-12);\n"
            "for (i = 1, 1, sizeof(z), p = nth(z, i): printf(\"BF %.17g %.17g\\\\n\", list(coord(p, 0), coord(p, "
            "1))));\n";
    /* The line (t, 0) and the parabola (s, 1 + s^2 / 2). */
    Text += "l = coerce(cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 0))), multivar_type);\n"
            "q = coerce(cbezier(list(ctlpt(E2, 0, 1), ctlpt(E2, 0.5, 1), ctlpt(E2, 1, 1.5))), multivar_type);\n"
            "bi = mbisector(l, q, 0, 1e-15, 1e-10);\n"
            "printf(\"BITYPE %d\\\\n\", list(thisobj(\"bi\") == multivar_type));\n"
            "bz = mzero(list(bi), list(0), 0.01, 1e-12);\n"
            "for (j = 0, 1, sizeof(bz) - 1, v = coord(bz, j): printf(\"BIS %.17g %.17g\\\\n\", list(coord(v, 0), "
            "coord(v, 1))));\n";
    /* The logistic map at r = 3.2 drawn as (t, r t (1 - t)). */
    Text += "lg = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 0.5, 1.6), ctlpt(E2, 1, 0)));\n"
            "cy = ctrlcycle(lg, 2, 0.001, 1e-12);\n"
            "for (i = 1, 1, sizeof(cy), p = nth(cy, i): printf(\"CYCLE %.17g %.17g\\\\n\", list(coord(p, 1), "
            "coord(p, 2))));\n";
    /* The sides BC, CA and AB of the acute triangle A, B, C. */
    Text += "ta = ctlpt(E2, 0, 0); tb = ctlpt(E2, 1, 0); tc = ctlpt(E2, 0.4, 0.8);\n"
            "rt = raytraps(list(cbezier(list(tb, tc)), cbezier(list(tc, ta)), cbezier(list(ta, tb))), 0, 0.001, "
            "1e-12, 1);\n"
            "for (i = 1, 1, sizeof(rt), p = nth(rt, i): printf(\"TRAP %.17g %.17g %.17g\\\\n\", list(coord(p, 1), "
            "coord(p, 2), coord(p, 3))));\n";
    /* (u, v, h) with h = (u - 1/2)^3 - (u - 1/2)(v - 0.3): along x, its   */
    /* silhouette h_u = 0 has the cusp h_uu = 0 at (0.5, 0.3).              */
    const std::vector<double> H0 = Bern3(-0.125 - 0.15, 0.75 + 0.3, -1.5, 1),
                              H1 = Bern3(-0.125 + 0.35, 0.75 - 0.7, -1.5, 1);
    Text += "sr = sbezier(list(";
    for (int j = 0; j < 2; j++) {
        Text += j > 0 ? ", list(" : "list(";
        for (int i = 0; i < 4; i++)
            Text += (i > 0 ? ", ctlpt(E3, " : "ctlpt(E3, ") + Fmt(i / 3.0) + ", " + std::to_string(j) + ", " +
                    Fmt((j == 0 ? H0 : H1)[i]) + ")";
        Text += ")";
    }
    Text += "));\n"
            "rc = sradcrvtr(sr, vector(1, 0, 0), 0.001, 1e-12, -1);\n"
            "for (i = 1, 1, sizeof(rc), p = nth(rc, i): printf(\"CUSP %.17g %.17g\\\\n\", list(coord(p, 1), "
            "coord(p, 2))));\n";
    /* Three lines along z through the corners of A, B, C. */
    Text += "tl = list(cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 0, 1))), cbezier(list(ctlpt(E3, 1, 0, 0), "
            "ctlpt(E3, 1, 0, 1))), cbezier(list(ctlpt(E3, 0.4, 0.8, 0), ctlpt(E3, 0.4, 0.8, 1))));\n"
            "tr = mtrisector(nth(tl, 1), nth(tl, 2), nth(tl, 3), 0.02, 0.01, 1e-10, vector(-1, -1, -1), "
            "vector(1, 1, 2));\n"
            "for (j = 0, 1, sizeof(tr) - 1, v = coord(tr, j): printf(\"TRI %.17g %.17g %.17g\\\\n\", list(coord(v, "
            "0), coord(v, 1), coord(v, 2))));\n";
    /* A bilinear surface whose weight runs from -1/2 to 1/2 across. */
    Text += "ps = sbezier(list(list(ctlpt(P3, -0.5, 0, 0, -0.5), ctlpt(P3, -0.5, -0.5, 0, -0.5)), "
            "list(ctlpt(P3, 0.5, 0, 0.5, 0.5), ctlpt(P3, 0.5, 0.5, 0.5, 0.5))));\n"
            "pp = ffspltpoles(ps, 0.01, 1e-10, 0, 2);\n"
            "printf(\"PIECES %d %d %d %d\\\\n\", list(sizeof(pp), ffpoles(nth(pp, 1)), ffpoles(nth(pp, 2)), "
            "ffpoles(ps)));\n"
            "pl = ffspltpoles(ps, 0.01, 1e-12, 0, 0);\n"
            "for (j = 0, 1, sizeof(pl) - 1, v = coord(pl, j): printf(\"POLE %.17g %.17g\\\\n\", list(coord(v, 0), "
            "coord(v, 1))));\n"
            "tz = mzero(list(mvexplicit(3, \"A + B + C - 1\")), list(), 2, 1e-12);\n"
            "for (i = 0, 1, sizeof(tz) - 1, tp = coord(tz, i): for (k = 0, 1, 2, v = coord(tp, k): printf(\"TRV "
            "%d %d %.17g %.17g %.17g\\\\n\", list(i, k, coord(v, 0), coord(v, 1), coord(v, 2)))));\n"
            /* The line (x, 0, 1/2) and the plane z = 0. */
            "bl = coerce(cbezier(list(ctlpt(E3, -1, 0, 0.5), ctlpt(E3, 1, 0, 0.5))), multivar_type);\n"
            "bp = coerce(sbezier(list(list(ctlpt(E3, -1, -1, 0), ctlpt(E3, 1, -1, 0)), list(ctlpt(E3, -1, 1, 0), "
            "ctlpt(E3, 1, 1, 0)))), multivar_type);\n"
            "bs = mbisector(bl, bp, 0, 0.2, 1e-12);\n"
            "for (i = 0, 1, sizeof(bs) - 1, tp = coord(bs, i): for (k = 0, 1, 2, v = coord(tp, k): printf(\"CYL "
            "%d %d %.17g %.17g %.17g\\\\n\", list(i, k, coord(v, 0), coord(v, 1), coord(v, 2)))));\n"
            "bad = raytraps(list(nth(tl, 1), ps), 0, 0.001, 1e-12, 1);\n";
    const std::string Log = ScriptLog(Text);

    const auto Bf = LogLines(Log, "BF");
    ASSERT_EQ(Bf.size(), 3u) << Log;
    const double Roots[3] = {0.2, 0.5, 0.9};
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(Bf[k][0], Roots[k], 1e-10);
        EXPECT_EQ(Bf[k][1], 1);
    }
    /* The point where the normals at (t, 0) and the parabola's at s meet */
    /* is as far from either foot.                                          */
    EXPECT_TRUE(Has(Log, "\nBITYPE 1\n")) << Log;
    const auto Bis = LogLines(Log, "BIS");
    ASSERT_GT(Bis.size(), 20u) << Log;
    for (const auto &p : Bis) {
        const double t = p[0], s = p[1], Y2 = 1 + s * s / 2;
        if (s < 1e-3)
            continue;
        const double y = Y2 - (t - s) / s;
        EXPECT_NEAR(std::fabs(y), std::hypot(t - s, y - Y2), 1e-6) << t << " " << s;
    }
    const double r = 3.2, q = std::sqrt((r - 3) * (r + 1));
    const auto Cy = LogLines(Log, "CYCLE");
    ASSERT_EQ(Cy.size(), 1u) << Log;
    EXPECT_NEAR(Cy[0][0], (r + 1 - q) / (2 * r), 1e-9);
    EXPECT_NEAR(Cy[0][1], (r + 1 + q) / (2 * r), 1e-9);
    /* Fagnano: the trap meets every side at the foot of its altitude. */
    const auto Trap = LogLines(Log, "TRAP");
    ASSERT_EQ(Trap.size(), 1u) << Log;
    const double A[2] = {0, 0}, B[2] = {1, 0}, C[2] = {0.4, 0.8};
    const double *Side[3][2] = {{B, C}, {C, A}, {A, B}}, *Opp[3] = {A, B, C};
    for (int k = 0; k < 3; k++) {
        const double *P0 = Side[k][0], *P1 = Side[k][1];
        const double d[2] = {P1[0] - P0[0], P1[1] - P0[1]};
        const double Foot = ((Opp[k][0] - P0[0]) * d[0] + (Opp[k][1] - P0[1]) * d[1]) / (d[0] * d[0] + d[1] * d[1]);
        EXPECT_NEAR(Trap[0][k], Foot, 1e-9) << k;
    }
    const auto Cusp = LogLines(Log, "CUSP");
    ASSERT_EQ(Cusp.size(), 1u) << Log;
    EXPECT_NEAR(Cusp[0][0], 0.5, 1e-9);
    EXPECT_NEAR(Cusp[0][1], 0.3, 1e-9);
    /* The circumcentre of A, B, C is (0.5, 0.25): x = 1/2, and           */
    /* 0.25 + y^2 = 0.01 + (0.8 - y)^2 gives y = 0.25.                     */
    const auto Tri = LogLines(Log, "TRI");
    ASSERT_GT(Tri.size(), 10u) << Log;
    double ZMin = 1, ZMax = 0;
    for (const auto &p : Tri) {
        EXPECT_NEAR(p[0], 0.5, 1e-8);
        EXPECT_NEAR(p[1], 0.25, 1e-8);
        ZMin = std::min(ZMin, p[2]);
        ZMax = std::max(ZMax, p[2]);
    }
    EXPECT_NEAR(ZMin, 0, 1e-8);
    EXPECT_NEAR(ZMax, 1, 1e-8);
    EXPECT_TRUE(Has(Log, "\nPIECES 2 0 0 1\n")) << Log;
    const auto Pole = LogLines(Log, "POLE");
    ASSERT_GT(Pole.size(), 1u) << Log;
    for (const auto &p : Pole)
        EXPECT_NEAR(p[1], 0.5, 1e-10);
    /* The triangles of the plane A + B + C = 1 in the unit cube. */
    const auto Trv = LogLines(Log, "TRV");
    ASSERT_GT(Trv.size(), 300u) << Log;
    EXPECT_EQ(Trv.size() % 3, 0u);
    /* Lines "TRV triangle corner x y z": corners shared by neighbouring */
    /* triangles would otherwise print the same line twice in a row,      */
    /* which the console shows once.                                      */
    for (const auto &v : Trv) {
        EXPECT_NEAR(v[2] + v[3] + v[4], 1, 1e-8);
        for (int c = 2; c < 5; c++)
            EXPECT_TRUE(v[c] >= 0 && v[c] <= 1) << v[c];
    }
    /* The bisector of the line and the plane: z = (y^2 + 1/4), as far */
    /* from both.                                                        */
    const auto Cyl = LogLines(Log, "CYL");
    ASSERT_GT(Cyl.size(), 30u) << Log;
    for (const auto &v : Cyl) {
        const double *p = &v[2];
        EXPECT_NEAR(p[2], p[1] * p[1] + 0.25, 1e-6);
        EXPECT_NEAR(std::hypot(p[1], p[2] - 0.5), p[2], 1e-6);
    }
    EXPECT_TRUE(Has(Log, "Only curves expected in list.\n")) << Log;
    EXPECT_TRUE(Has(Log, "undefined object \"BAD\" has been removed")) << Log;
}

/* Surfaces of zeros beyond three unknowns and the applications that pose   */
/* them (MBISECTOR of two surfaces, FFSPLTPOLES trimming a surface), cycles */
/* of a surface map, trisector points of planar lines and the tags of      */
/* extreme points, against closed forms.                                    */
TEST_F(AppMvarBuiltinsTest, SurfaceZeroSetsAndPlanarSolutionsFollowTheirClosedForms)
{
    /* A statement printing "KEY i k x y z" of vertex k of every polygon i */
    /* of the poly object V (the indices keep lines of shared vertices     */
    /* apart, which the console would show once).                         */
    const auto Vertices = [](const std::string &Key, const std::string &V) {
        return "for (i = 0, 1, sizeof(" + V + ") - 1, tp = coord(" + V +
               ", i): for (k = 0, 1, sizeof(tp) - 1, v = coord(tp, k): printf(\"" + Key +
               " %d %d %.17g %.17g %.17g\\\\n\", list(i, k, coord(v, 0), coord(v, 1), coord(v, 2)))))";
    };
    std::string Text =
        /* The region A^2 + B^2 < 1/4 of the unit square: no equality, so  */
        /* two degrees of freedom.                                           */
        "dk = mzero(list(mvexplicit(2, \"A^2 + B^2 - 0.25\")), list(-1), 0.5, 1e-12);\n" + Vertices("DISK", "dk") +
        ";\n"
        /* The planes z = 0 and z = 1 + x/2 over x, y in [-1, 1]. */
        "pa = coerce(sbezier(list(list(ctlpt(E3, -1, -1, 0), ctlpt(E3, 1, -1, 0)), list(ctlpt(E3, -1, 1, 0), "
        "ctlpt(E3, 1, 1, 0)))), multivar_type);\n"
        "pb = coerce(sbezier(list(list(ctlpt(E3, -1, -1, 0.5), ctlpt(E3, 1, -1, 1.5)), list(ctlpt(E3, -1, 1, 0.5), "
        "ctlpt(E3, 1, 1, 1.5)))), multivar_type);\n"
        "bb = mbisector(pa, pb, 0, 0.1, 1e-12);\n" +
        Vertices("PLANES", "bb") +
        ";\n"
        /* (u, v, 3.2 u (1 - u), 2.5 v (1 - v)) as a biquadratic Bezier.   */
        "cm = sbezier(list(list(ctlpt(E4, 0, 0, 0, 0), ctlpt(E4, 0.5, 0, 1.6, 0), ctlpt(E4, 1, 0, 0, 0)), "
        "list(ctlpt(E4, 0, 0.5, 0, 1.25), ctlpt(E4, 0.5, 0.5, 1.6, 1.25), ctlpt(E4, 1, 0.5, 0, 1.25)), "
        "list(ctlpt(E4, 0, 1, 0, 0), ctlpt(E4, 0.5, 1, 1.6, 0), ctlpt(E4, 1, 1, 0, 0))));\n"
        "sc = ctrlcycle(cm, 2, 0.001, 1e-12);\n"
        "for (i = 1, 1, sizeof(sc), p = nth(sc, i): printf(\"SCYCLE %.17g %.17g %.17g %.17g\\\\n\", list(coord(p, "
        "1), coord(p, 2), coord(p, 3), coord(p, 4))));\n"
        /* The sides BC, CA and AB of A = (0, 0), B = (1, 0), C = (0.4, 0.8). */
        "ta = ctlpt(E2, 0, 0); tb = ctlpt(E2, 1, 0); tc = ctlpt(E2, 0.4, 0.8);\n"
        "it = mtrisector(cbezier(list(tb, tc)), cbezier(list(tc, ta)), cbezier(list(ta, tb)), 0.1, 0.001, 1e-12, "
        "vector(-2, -2, 0), vector(2, 2, 1));\n"
        "printf(\"INCENTRE %d %.17g %.17g\\\\n\", list(sizeof(it), coord(coord(it, 0), 0), coord(coord(it, 0), "
        "1)));\n"
        "fx = ffextrema(mvexplicit(2, \"A^2 - A + B^2 - B\"), 1);\n"
        "printf(\"TAG %d %d\\\\n\", list(sizeof(fx), getattr(nth(fx, 1), \"point_tag\")));\n"
        /* (u / (2u - 1), v, 1): its weight u - 1/2 vanishes along u = 1/2. */
        "pu = sbezier(list(list(ctlpt(P3, -0.5, 0, 0, -0.5), ctlpt(P3, 0.5, 0.5, 0, 0.5)), list(ctlpt(P3, -0.5, 0, "
        "-0.5, -0.5), ctlpt(P3, 0.5, 0.5, 0.5, 0.5))));\n"
        "pq = ffspltpoles(pu, 0.01, 1e-10, 0, 2);\n"
        "printf(\"UPIECES %d %d %d %d\\\\n\", list(sizeof(pq), ffpoles(nth(pq, 1)), ffpoles(nth(pq, 2)), "
        "ffpoles(pu)));\n"
        "tq = ffspltpoles(pu, 0.05, 1e-12, 2, 1);\n"
        "printf(\"TRIMMED %d\\\\n\", list(sizeof(tq)));\n"
        "for (j = 1, 1, sizeof(tq), t = nth(tq, j): d = pdomain(t): printf(\"TDOMAIN %d %d %.17g %.17g\\\\n\", "
        "list(thisobj(\"t\"), ffpoles(t), nth(d, 1), nth(d, 2))): g = gpolygon(t, 1): " +
        Vertices("TRIMPT", "g") + ");\n";
    const std::string Log = ScriptLog(Text);

    /* The quarter disk, its area pi / 16 to the triangles' chords. */
    std::vector<std::vector<double>> Disk;
    for (const auto &v : LogLines(Log, "DISK"))
        Disk.emplace_back(v.begin() + 2, v.end());
    ASSERT_GT(Disk.size(), 90u) << Log;
    ASSERT_EQ(Disk.size() % 3, 0u);
    double Area = 0;
    for (size_t k = 0; k < Disk.size(); k += 3) {
        const auto &a = Disk[k], &b = Disk[k + 1], &c = Disk[k + 2];
        Area += 0.5 * std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]));
        for (size_t j = k; j < k + 3; j++)
            EXPECT_LE(std::hypot(Disk[j][0], Disk[j][1]), 0.5 + 1e-9);
    }
    EXPECT_NEAR(Area, std::acos(-1.0) / 16, 0.005 * std::acos(-1.0) / 16);
    /* As far from z = 0 as from z = 1 + x/2 (unit normal (-1/2, 0, 1)). */
    const auto Planes = LogLines(Log, "PLANES");
    ASSERT_GT(Planes.size(), 30u) << Log;
    for (const auto &v : Planes) {
        const double *p = &v[2];
        EXPECT_NEAR(std::fabs(p[2]), std::fabs(p[2] - 1 - p[0] / 2) / std::sqrt(1.25), 1e-6)
            << p[0] << " " << p[1] << " " << p[2];
    }
    /* The logistic 2-cycle (a, b) of r = 3.2 in u, with v at a fixed point  */
    /* 0 or 0.6 of r = 2.5.                                                    */
    const double r = 3.2, q = std::sqrt((r - 3) * (r + 1)), a = (r + 1 - q) / (2 * r), b = (r + 1 + q) / (2 * r);
    const auto Sc = LogLines(Log, "SCYCLE");
    ASSERT_EQ(Sc.size(), 2u) << Log;
    for (int k = 0; k < 2; k++) {
        const double Want[4] = {a, k * 0.6, b, k * 0.6};
        for (int d = 0; d < 4; d++)
            EXPECT_NEAR(Sc[k][d], Want[d], 1e-9) << k << " " << d;
    }
    /* The incentre (a A + b B + c C) / (a + b + c) of sides a = |BC| = 1,    */
    /* b = |CA| = sqrt 0.8, c = |AB| = 1.                                     */
    const auto In = LogLines(Log, "INCENTRE");
    ASSERT_EQ(In.size(), 1u) << Log;
    const double sb = std::sqrt(0.8), W = 2 + sb;
    EXPECT_EQ(In[0][0], 1);
    EXPECT_NEAR(In[0][1], (sb + 0.4) / W, 1e-8);
    EXPECT_NEAR(In[0][2], 0.8 / W, 1e-8);
    EXPECT_TRUE(Has(Log, "\nTAG 1 1\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nUPIECES 2 0 0 1\n")) << Log;
    /* Within reach 2 where u <= k / (1 + 2k) or u >= k / (2k - 1),          */
    /* k = sqrt(3 - v^2): widest at v = 0.                                    */
    EXPECT_TRUE(Has(Log, "\nTRIMMED 2\n")) << Log;
    const auto Dom = LogLines(Log, "TDOMAIN");
    ASSERT_EQ(Dom.size(), 2u) << Log;
    const double k0 = std::sqrt(3.0);
    const double Ends[2][2] = {{0, k0 / (1 + 2 * k0)}, {k0 / (2 * k0 - 1), 1}};
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(Dom[k][0], 12) << "a trimmed surface";
        EXPECT_EQ(Dom[k][1], 0) << "no poles";
        EXPECT_NEAR(Dom[k][2], Ends[k][0], 1e-9);
        EXPECT_NEAR(Dom[k][3], Ends[k][1], 1e-9);
    }
    const auto Trim = LogLines(Log, "TRIMPT");
    ASSERT_GT(Trim.size(), 30u) << Log;
    double Far = 0;
    for (const auto &v : Trim) {
        const double *p = &v[2];
        EXPECT_LE(std::hypot(p[0], p[1], p[2]), 2 + 1e-9) << p[0] << " " << p[1] << " " << p[2];
        Far = std::max(Far, std::hypot(p[0], p[1], p[2]));
    }
    EXPECT_GT(Far, 1.99);
}

/* Zero sets in four unknowns have more than three coordinates: MZERO   */
/* gives a surface's triangles, then (MVBivarPllns) their outlines, and  */
/* a curve's polyline, on the first three, the surface's with warnings. */
/* Each warning ends the script, so each script runs in one statement.  */
TEST_F(AppMvarBuiltinsTest, ZeroSetsOfFourUnknownsAreProjectedWithTheWarnings)
{
    const std::string Solve =
        "mzero(list(mvexplicit(4, \"A + B + C + D - 1\"), mvexplicit(4, \"A - B\")), list(), 1, 1e-12)";
    const auto Dump = [](const std::string &Key) {
        return "for (i = 0, 1, sizeof(z) - 1, tp = coord(z, i): for (k = 0, 1, sizeof(tp) - 1, v = coord(tp, k): "
               "printf(\"" +
               Key +
               " %d %d %d %.17g %.17g %.17g\\\\n\", list(i, k, sizeof(tp), coord(v, 0), coord(v, 1), coord(v, "
               "2)))))";
    };
    const std::string Log = ScriptLog("for (once = 1, 1, 1, z = " + Solve + ": " + Dump("TRI4") +
                                      ": vornstate(\"MVBivarPllns\", 1): z = " + Solve + ": " + Dump("PL4") + ");\n");
    /* The log shows the warnings without their line breaks and tab. */
    EXPECT_TRUE(Has(Log, "WARNING: Solution triangles have Dim > 3. Projecting solution on first three"
                         "coordinates, and no normals are computed."))
        << Log;
    EXPECT_TRUE(Has(Log, "WARNING: Polyline solution has Dim > 3. Projecting solution on first three"
                         "coordinates."))
        << Log;
    /* (A, A, C) of the zero set (A, A, C, 1 - 2A - C), 2A + C <= 1.       */
    for (const char *Key : {"TRI4", "PL4"}) {
        const auto V = LogLines(Log, Key);
        ASSERT_GT(V.size(), 30u) << Key << "\n" << Log;
        for (const auto &v : V) {
            EXPECT_EQ(v[2], std::string(Key) == "TRI4" ? 3 : 4) << Key;
            EXPECT_NEAR(v[3], v[4], 1e-9) << Key;
            EXPECT_LE(2 * v[3] + v[5], 1 + 1e-9) << Key;
            EXPECT_GE(std::min(v[3], v[5]), -1e-12) << Key;
        }
    }
    /* A curve of zeros in four unknowns, (A, A, 1/2 - A, 1/2 - A) for A */
    /* in [0, 1/2], comes as one polyline of (A, A, 1/2 - A): MZERO      */
    /* converts curves straight, without the warning.                     */
    const std::string Line =
        ScriptLog("for (once = 1, 1, 1, z = mzero(list(mvexplicit(4, \"A + B + C + D - 1\"), mvexplicit(4, \"A - B\"), "
                  "mvexplicit(4, \"C - D\")), list(), 0.05, 1e-12): for (k = 0, 1, sizeof(z) - 1, v = coord(z, k): "
                  "printf(\"LN4 %d %.17g %.17g %.17g\\\\n\", list(k, coord(v, 0), coord(v, 1), coord(v, 2)))));\n");
    EXPECT_FALSE(Has(Line, "WARNING")) << Line;
    const auto L = LogLines(Line, "LN4");
    ASSERT_GT(L.size(), 20u) << Line;
    for (const auto &v : L) {
        EXPECT_NEAR(v[1], v[2], 1e-9);
        EXPECT_NEAR(v[1] + v[3], 0.5, 1e-9);
    }
    EXPECT_NEAR(std::min(L.front()[1], L.back()[1]), 0, 1e-9);
    EXPECT_NEAR(std::max(L.front()[1], L.back()[1]), 0.5, 1e-9);
}
