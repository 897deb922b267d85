/* COMPOSE of a trivariate with interior knots, seen from outside: scripts */
/* run by the real program, their PRINTF lines checked against the closed */
/* form of the trivariate                                                 */
/*   T(u, v, w) = (f(u) g(v), u h(w) + g(v), f(u) + v w),                  */
/*   f = 1 - |2u - 1|, g = v + max(v - .5, 0)^2, h = |w - .3|,             */
/* a B-spline of orders 2, 3, 2 with knots .5, .5 and .3.                  */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

std::vector<double> Closed(const std::vector<double> &p)
{
    const double f = 1 - std::fabs(2 * p[0] - 1), g = p[1] + (p[1] > .5 ? (p[1] - .5) * (p[1] - .5) : 0.0),
                 h = std::fabs(p[2] - .3);
    return {f * g, p[0] * h + g, f + p[1] * p[2]};
}

/* The script making tv: its control points are products of the          */
/* univariate coefficients, first direction fastest.                      */
std::string Trivariate()
{
    const double a[3] = {0, 1, 0}, b[4] = {0, .25, .75, 1.25}, c[3] = {.3, 0, .7};
    const double Xu[3] = {0, .5, 1}, Xv[4] = {0, .25, .75, 1}, Xw[3] = {0, .3, 1};
    std::string Pts;
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 3; i++) {
                char Buf[160];
                std::snprintf(Buf, sizeof(Buf), "%sctlpt(E3, %.17g, %.17g, %.17g)", Pts.empty() ? "" : ", ",
                              a[i] * b[j], Xu[i] * c[k] + b[j], a[i] + Xv[j] * Xw[k]);
                Pts += Buf;
            }
    return "tv = coerce(mbspline(list(3, 4, 3), list(2, 3, 2), list(" + Pts +
           "), list(list(0, 0, 0.5, 1, 1), list(0, 0, 0, 0.5, 1, 1, 1), list(0, 0, 0.3, 1, 1))), TRIVAR_TYPE);\n";
}

/* "KEY inner(u, v) piece(u, v)" on a 5 x 5 grid of Obj's domain. */
std::string Grid(const std::string &Key, const std::string &Obj)
{
    return "d = pdomain(" + Obj +
           ");\n"
           "for (i = 0, 1, 4, for (j = 0, 1, 4, u = nth(d, 1) + (nth(d, 2) - nth(d, 1)) * (0.1 + 0.2 * i): "
           "v = nth(d, 3) + (nth(d, 4) - nth(d, 3)) * (0.1 + 0.2 * j): q = coerce(seval(s, u, v), E3): "
           "p = coerce(seval(" +
           Obj + ", u, v), E3): printf(\"" + Key +
           " %.17g %.17g %.17g %.17g %.17g %.17g\\\\n\", list(coord(q, 1), coord(q, 2), coord(q, 3), coord(p, 1), "
           "coord(p, 2), coord(p, 3)))));\n";
}

class AppComposeBuiltinsTest : public AppFixture {};

TEST_F(AppComposeBuiltinsTest, TrivariateCompositionCrossesItsKnots)
{
    /* The curve (t, t^2, .2 + .6 t) crosses all three knots. The surface */
    /* crosses v = .5 along an iso-line of its own and u = .5 along a      */
    /* diagonal in one half only: one untrimmed piece, two trimmed ones.   */
    const std::string Text =
        Trivariate() +
        "c = cbezier(list(ctlpt(E3, 0, 0, 0.2), ctlpt(E3, 0.5, 0, 0.5), ctlpt(E3, 1, 1, 0.8)));\n"
        "r = compose(tv, c);\n"
        "for (i = 0, 1, 20, t = i / 20: p = coerce(ceval(r, t), E3): printf(\"CRV %.17g %.17g %.17g %.17g\\\\n\", "
        "list(t, coord(p, 1), coord(p, 2), coord(p, 3))));\n"
        "s = sbezier(list(list(ctlpt(E3, 0.1, 0.2, 0.5), ctlpt(E3, 0.35, 0.8, 0.5)), list(ctlpt(E3, 0.35, 0.2, 0.5), "
        "ctlpt(E3, 0.6, 0.8, 0.5))));\n"
        "tr = compose(tv, s, 1);\n"
        "a = nth(tr, 1);\n"
        "b = nth(tr, 2);\n"
        "printf(\"PIECES %d %d %d\\\\n\", list(sizeof(tr), thisobj(\"a\"), thisobj(\"b\")));\n" +
        Grid("WHOLE", "a") + Grid("TRIMMED", "b") +
        "printf(\"POLYGONS %d\\\\n\", list(sizeof(gpolygon(b, 0)) > 0));\n"
        "x = compose(tv, s);\n";
    const std::string Log = ScriptLog(Text);
    const auto Crv = LogLines(Log, "CRV");
    ASSERT_EQ(Crv.size(), 21u) << Log;
    for (const auto &l : Crv) {
        const double t = l[0];
        const std::vector<double> Want = Closed({t, t * t, 0.2 + 0.6 * t});
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(l[k + 1], Want[k], 1e-12) << t;
    }
    /* A list of a surface and a trimmed surface. */
    EXPECT_TRUE(Has(Log, "\nPIECES 2 8 12\n")) << Log;
    const auto Whole = LogLines(Log, "WHOLE");
    ASSERT_EQ(Whole.size(), 25u) << Log;
    for (const auto &l : Whole) {
        EXPECT_LE(l[1], 0.5 + 1e-12); /* The half below v = .5. */
        const std::vector<double> Want = Closed({l[0], l[1], l[2]});
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(l[k + 3], Want[k], 1e-12);
    }
    /* The first trimmed piece is the part below u = .5: T there, the     */
    /* piece f = 2u continued beyond it.                                   */
    const auto Trimmed = LogLines(Log, "TRIMMED");
    ASSERT_EQ(Trimmed.size(), 25u) << Log;
    int Below = 0, Above = 0;
    for (const auto &l : Trimmed) {
        EXPECT_GE(l[1], 0.5 - 1e-12);
        const std::vector<double> Want = Closed({l[0], l[1], l[2]});
        if (l[0] < 0.5 - 1e-3) {
            Below++;
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(l[k + 3], Want[k], 1e-12);
        } else if (l[0] > 0.5 + 1e-3) {
            Above++;
            EXPECT_NEAR(l[5] - Want[2], 4 * l[0] - 2, 1e-12);
        }
    }
    EXPECT_GT(Below, 0);
    EXPECT_GT(Above, 0);
    EXPECT_TRUE(Has(Log, "\nPOLYGONS 1\n")) << Log;
    /* Without the third argument the crossing has no surface to go to. */
    EXPECT_TRUE(Has(Log, "MvarMVCompose: the inner form crosses knot 0.5 of direction 0 of the outer one off its "
                         "iso-parametric lines"))
        << Log;
}

} // namespace
