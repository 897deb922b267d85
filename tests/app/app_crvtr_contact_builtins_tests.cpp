/* The curvature-analysis and curve-projection built-ins seen from outside:
 * scripts run by the real program, what it prints checked against closed
 * forms and against the defining equations evaluated independently. */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../../vorn/mvar/tests/graph_poly.h"
#include "AppRunSupport.h"
#include "AppScriptPrint.h"

using namespace tarvex_app;

namespace {

/* Q(t) = (2t, 4t - 4t^2); P the patch of z = x^2 + y^2 over [-1, 1]^2;  */
/* Pl the plane z = 0 over it, (x, y) = (2u - 1, 2v - 1); El the          */
/* ellipsoid of semi-axes 3, 2, 1 (the unit sphere turned about z first, */
/* so that its umbilics lie inside its patches); Tor the exact torus of   */
/* the circle (x - 2)^2 + z^2 = 1/4; Up and Dn constant surfaces of the   */
/* directions (0, 0, 1) and (0, 0, -1).                                    */
const char *Shapes =
    "q = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1));\n"
    "p = sbezier(list(list(ctlpt(E3, -1, -1, 2), ctlpt(E3, 0, -1, 0), ctlpt(E3, 1, -1, 2)), "
    "list(ctlpt(E3, -1, 0, 0), ctlpt(E3, 0, 0, -2), ctlpt(E3, 1, 0, 0)), "
    "list(ctlpt(E3, -1, 1, 2), ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 2))));\n"
    "pl = sbezier(list(list(ctlpt(E3, -1, -1, 0), ctlpt(E3, 1, -1, 0)), list(ctlpt(E3, -1, 1, 0), ctlpt(E3, 1, "
    "1, 0))));\n"
    "s = sqrt(0.5);\n"
    "hc = cbspline(3, list(ctlpt(P3, 1, 0, 0, -1), ctlpt(P3, s, s, 0, -s), ctlpt(P3, 1, 1, 0, 0), "
    "ctlpt(P3, s, s, 0, s), ctlpt(P3, 1, 0, 0, 1)), list(0, 0, 0, 0.5, 0.5, 1, 1, 1));\n"
    "el = surfrev(hc) * rotz(45) * scale(vector(3, 2, 1));\n"
    "c = circle(vector(2, 0, 0), 0.5) * rotx(90);\n"
    "attrib(c, \"weight\", 1);\n"
    "tor = surfprev(c);\n"
    "up = sbezier(list(list(ctlpt(E3, 0, 0, 1), ctlpt(E3, 0, 0, 1)), list(ctlpt(E3, 0, 0, 1), ctlpt(E3, 0, 0, "
    "1))));\n"
    "dn = up * scale(vector(1, 1, -1));\n";

/* G: the bicubic graph of the cubic with a cusp of the Gauss map. */
std::string GraphScript()
{
    std::ostringstream S;
    S.precision(17);
    S << "g = sbspline(4, 4, list(";
    for (int b = 0; b < 4; b++) {
        S << (b ? ", " : "") << "list(";
        for (int a = 0; a < 4; a++)
            S << (a ? ", " : "") << "ctlpt(E3, " << graph_fixture::BernsteinOfPower(1, a) << ", "
              << graph_fixture::BernsteinOfPower(1, b) << ", " << graph_fixture::ControlZ(graph_fixture::Godron, a, b)
              << ")";
        S << ")";
    }
    S << "), list(list(-1, -1, -1, -1, 1, 1, 1, 1), list(-1, -1, -1, -1, 1, 1, 1, 1)));\n";
    return S.str();
}

/* Prints "KEY k x y z" for every control point of curve k of the list */
/* Expr (from 1), after "KEYN n" of its length.                         */
std::string PrintCurves(const std::string &Key, const std::string &Expr)
{
    return "pc = " + Expr + ";\nprintf(\"" + Key +
           "N %d\\\\n\", list(sizeof(pc)));\nfor (pck = 1, 1, sizeof(pc), "
           "cc = nth(pc, pck): for (pci = 0, 1, sizeof(cc) - 1, cv = coerce(coord(cc, pci), E3): printf(\"" +
           Key + " %d %.17g %.17g %.17g\\\\n\", list(pck, coord(cv, 1), coord(cv, 2), coord(cv, 3)))));\n";
}

class AppCrvtrContactBuiltinsTest : public AppFixture {
protected:
    std::string Script(const std::string &Text) { return ScriptLog(Shapes + GraphScript() + Text); }
    static int Count(const std::string &Log, const std::string &Key)
    {
        const auto L = LogLines(Log, Key);
        return L.size() == 1 && L[0].size() == 1 ? static_cast<int>(L[0][0]) : -1;
    }
};

} // namespace

TEST_F(AppCrvtrContactBuiltinsTest, UmbilicsParabolicLinesAndCurvatureByOnePoint)
{
    const std::string Log =
        Script("u = sumbilic(p, 1e-3, 1e-12);\nprintf(\"UPN %d\\\\n\", list(sizeof(u)));\n"
               "for (i = 1, 1, sizeof(u), pt = nth(u, i): printf(\"UP %.17g %.17g %.17g\\\\n\", list(coord(pt, 0), "
               "coord(pt, 1), coord(pt, 2))));\n"
               "ue = sumbilic(el, 1e-3, 1e-10);\nprintf(\"UEN %d\\\\n\", list(sizeof(ue)));\n"
               "for (i = 1, 1, sizeof(ue), pt = nth(ue, i): kk = scrvtreval(el, coord(pt, 0), coord(pt, 1), 1): "
               "printf(\"UE %.17g %.17g\\\\n\", list(nth(kk, 1), nth(kk, 3))));\n" +
               PrintPoly("PB", "sparabolc(tor, 0.07, 1e-10, 1, 0)") +
               /* The sign of K on both sides of each line, at its middle vertex. */
               "gk = sgauss(tor, 0);\npu = sparabolc(tor, 0.07, 1e-10, 0, 0);\n"
               "for (gi = 0, 1, cpoly(pu) - 1, gq = coord(pu, gi): gv = coord(gq, floor(sizeof(gq) / 2)): "
               "a = coord(coerce(seval(gk, coord(gv, 0) + 0.02, coord(gv, 1) + 0.02), E1), 1): "
               "b = coord(coerce(seval(gk, coord(gv, 0) - 0.02, coord(gv, 1) - 0.02), E1), 1): "
               "printf(\"GS %.17g %.17g\\\\n\", list(a, b)));\n"
               "l = ccrvtr1pt(q, 1, 0.5, 1, 4, 0.01, 0);\nprintf(\"LN %d\\\\n\", list(cpoly(l)));\n"
               "for (i = 0, 1, sizeof(l) - 1, v = coord(l, i): q2 = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, "
               "coord(v, 0), coord(v, 1)), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1)): printf(\"K1 %.17g %.17g "
               "%.17g\\\\n\", list(coord(v, 0), coord(v, 1), ccrvtreval(q2, 0.5))));\n");
    /* The paraboloid's apex. */
    EXPECT_EQ(Count(Log, "UPN"), 1) << Log;
    const auto UP = LogLines(Log, "UP");
    ASSERT_EQ(UP.size(), 1u) << Log;
    EXPECT_NEAR(UP[0][0], 0.5, 1e-8);
    EXPECT_NEAR(UP[0][1], 0.5, 1e-8);
    EXPECT_EQ(UP[0][2], 0.0);
    /* Four umbilics of the ellipsoid, each with k1 = k2. */
    EXPECT_EQ(Count(Log, "UEN"), 4) << Log;
    const auto UE = LogLines(Log, "UE");
    ASSERT_EQ(UE.size(), 4u) << Log;
    for (const auto &k : UE)
        EXPECT_NEAR(k[0], k[1], 1e-6);
    /* Two closed lines, the circles of radius 2 at z = +-1/2. */
    EXPECT_EQ(Count(Log, "PBN"), 2) << Log;
    const auto PB = LogLines(Log, "PB");
    ASSERT_GT(PB.size(), 40u) << Log;
    std::vector<std::vector<double>> First(2), Last(2);
    for (const auto &v : PB) {
        EXPECT_NEAR(std::hypot(v[1], v[2]), 2.0, 1e-6);
        EXPECT_NEAR(std::fabs(v[3]), 0.5, 1e-6);
        const int k = static_cast<int>(v[0]);
        ASSERT_TRUE(k == 0 || k == 1);
        if (First[k].empty())
            First[k] = v;
        Last[k] = v;
    }
    for (int k = 0; k < 2; k++)
        for (int c = 1; c <= 3; c++)
            EXPECT_NEAR(First[k][c], Last[k][c], 1e-6) << "line " << k << " closes";
    EXPECT_LT(First[0][3] * First[1][3], 0.0) << "one line above, one below";
    const auto GS = LogLines(Log, "GS");
    ASSERT_EQ(GS.size(), 2u) << Log;
    for (const auto &g : GS)
        EXPECT_LT(g[0] * g[1], 0.0) << "K changes sign across the line";
    /* Q's middle point moved to positions that give curvature 1 at 1/2: */
    /* there C' = (2, 0) and C'' = (4 - 4X, -4Y), so the curvature is -Y. */
    EXPECT_EQ(Count(Log, "LN"), 1) << Log;
    const auto K1 = LogLines(Log, "K1");
    ASSERT_GT(K1.size(), 10u) << Log;
    for (const auto &k : K1) {
        EXPECT_NEAR(k[1], -1.0, 1e-6);
        EXPECT_NEAR(k[2], 1.0, 1e-6);
    }
}

TEST_F(AppCrvtrContactBuiltinsTest, FlecnodalsFixedCurvatureLinesAndAccessibility)
{
    const std::string Log =
        Script("fl = sflecnodal(g, 0.05, 1e-10, 0);\nprintf(\"FLN %d\\\\n\", list(sizeof(fl)));\n"
               "for (i = 1, 1, sizeof(fl), f = nth(fl, i): printf(\"FL %.17g %.17g %.17g\\\\n\", list(coord(f, 1), "
               "coord(f, 2), coord(f, 3))));\n" +
               PrintPoly("FC", "sflecnodal(g, 0.05, 1e-10, 2.6)") +
               PrintPoly("FX", "sfxcrvtrln(g, 0.5, 0.01, 0.005, 1e-12, 0)") +
               PrintPoly("AU", "saccess(pl, 0, up, 0.05, 1e-10)") +
               "ad = 7;\nad = saccess(pl, 0, dn, 0.05, 1e-10);\nprintf(\"AD %.17g\\\\n\", list(ad));\n");
    using graph_fixture::Godron;
    const auto FL = LogLines(Log, "FL");
    ASSERT_GE(FL.size(), 1u) << Log;
    bool Origin = false;
    for (const auto &f : FL) {
        const double x = f[0], y = f[1], a = std::cos(f[2]), b = std::sin(f[2]);
        const double fxx = graph_fixture::Partial(Godron, 2, 0, x, y), fxy = graph_fixture::Partial(Godron, 1, 1, x, y),
                     fyy = graph_fixture::Partial(Godron, 0, 2, x, y);
        EXPECT_NEAR(fxx * fyy - fxy * fxy, 0.0, 1e-6);
        EXPECT_NEAR(graph_fixture::Second(Godron, x, y, a, b), 0.0, 1e-6);
        EXPECT_NEAR(graph_fixture::Third(Godron, x, y, a, b), 0.0, 1e-6);
        Origin = Origin || std::hypot(x, y) < 1e-7;
    }
    EXPECT_TRUE(Origin) << Log;
    const auto FC = LogLines(Log, "FC");
    ASSERT_GT(FC.size(), 20u) << Log;
    for (const auto &f : FC) {
        const double a = std::cos(f[3]), b = std::sin(f[3]);
        EXPECT_NEAR(graph_fixture::Second(Godron, f[1], f[2], a, b), 0.0, 1e-6);
        EXPECT_NEAR(graph_fixture::Third(Godron, f[1], f[2], a, b), 0.0, 1e-6);
    }
    const auto FX = LogLines(Log, "FX");
    ASSERT_GT(FX.size(), 20u) << Log;
    for (const auto &f : FX) {
        const auto K = graph_fixture::PrincipalCurvatures(Godron, f[1], f[2]);
        EXPECT_NEAR(std::min(std::fabs(K[0] - 0.5), std::fabs(K[1] - 0.5)), 0.0, 1e-6);
        EXPECT_EQ(f[3], 0.0);
    }
    /* From above the whole of Pl's domain: one loop of area 1; from below */
    /* nothing (the assignment keeps 7).                                   */
    EXPECT_EQ(Count(Log, "AUN"), 1) << Log;
    const auto AU = LogLines(Log, "AU");
    ASSERT_GE(AU.size(), 5u) << Log;
    double Area = 0.0;
    for (size_t i = 0; i + 1 < AU.size(); i++)
        Area += (AU[i][1] * AU[i + 1][2] - AU[i + 1][1] * AU[i][2]) / 2;
    EXPECT_NEAR(Area, 1.0, 1e-12);
    EXPECT_TRUE(Has(Log, "\nAD 7\n")) << Log;
}

TEST_F(AppCrvtrContactBuiltinsTest, CurvesProjectedOnAPlane)
{
    const std::string Log = Script(
        "seg = cbezier(list(ctlpt(E3, -0.5, 0, 1), ctlpt(E3, 0.5, 0, 1)));\n"
        "segon = cbezier(list(ctlpt(E3, -0.5, 0, 0), ctlpt(E3, 0.5, 0, 0)));\n"
        "far = cbezier(list(ctlpt(E3, 2, 0, 1), ctlpt(E3, 3, 0, 1)));\n" +
        PrintCurves("R1", "csrfproj(seg, pl, 0.01, 1)") + PrintCurves("R0", "csrfproj(seg, pl, 0.01, 0)") +
        PrintCurves("R2", "csrfproj(seg, pl, 1e-6, 2)") + PrintCurves("R3", "csrfproj(segon, pl, 0.01, 3)") +
        PrintCurves("R3OFF", "csrfproj(seg, pl, 0.01, 3)") + PrintCurves("R412", "csrfproj(segon, pl, 0.01, 412)") +
        "vornstate(\"BspProdMethod\", 2);\nrf = csrfproj(far, pl, 0.01, 1);\n"
        "printf(\"RF %d %d\\\\n\", list(sizeof(rf), vornstate(\"BspProdMethod\", 0)));\n"
        /* Last: the message ends the script. */
        "r4 = csrfproj(seg, pl, 0.01, 4);\n");
    /* Type 1 on the plane, type 0 in (u, v); the inverse projection and */
    /* the tests of lying on the surface in (u, v) as well.               */
    struct Case {
        const char *Key;
        bool UV;
    } Cases[] = {{"R1", false}, {"R0", true}, {"R2", true}, {"R3", true}, {"R412", true}};
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(Count(Log, std::string(c.Key) + "N"), 1) << Log;
        const auto V = LogLines(Log, c.Key);
        ASSERT_GE(V.size(), 2u) << Log;
        for (const auto &v : V) {
            const double x = c.UV ? 2 * v[1] - 1 : v[1], y = c.UV ? 2 * v[2] - 1 : v[2];
            EXPECT_NEAR(y, 0.0, 1e-6);
            EXPECT_NEAR(v[3], 0.0, 1e-6);
            EXPECT_GE(x, -0.5 - 1e-6);
            EXPECT_LE(x, 0.5 + 1e-6);
        }
        EXPECT_NEAR(c.UV ? 2 * V.front()[1] - 1 : V.front()[1], -0.5, 1e-6);
        EXPECT_NEAR(c.UV ? 2 * V.back()[1] - 1 : V.back()[1], 0.5, 1e-6);
    }
    /* A curve off the surface does not lie on it; one beyond the patch   */
    /* has no orthogonal projection, and the product method is kept.      */
    EXPECT_EQ(Count(Log, "R3OFFN"), 0) << Log;
    EXPECT_TRUE(Has(Log, "\nRF 0 2\n")) << Log;
    EXPECT_TRUE(Has(Log, "CSrfProj: invalid projection type")) << Log;
}

TEST_F(AppCrvtrContactBuiltinsTest, BiTangentPlanesAndSurfacesWithoutAnswers)
{
    /* P and the bowl z = -1 - r^2 below it: normals (-2x1, -2y1, 1) and */
    /* (2x2, 2y2, 1), parallel for x2 = -x1, y2 = -y1, the chord in the    */
    /* common plane on the circle 2 r^2 = 1.                              */
    const std::string Log =
        Script("b = p * scale(vector(1, 1, -1)) * trans(vector(0, 0, -1));\n" +
               PrintPoly("BT", "srf2tans(p, b, 0.05, 1e-10)") +
               "m = ccrvtr1pt(q, 1, 0.5, 1, 4, 0.01, 1);\nprintf(\"MV %d\\\\n\", list(sizeof(m)));\n");
    /* Reported failures end a script: one script each. */
    const std::string Sphere =
        Script("sp = surfrev(hc);\nus = sumbilic(sp, 1e-3, 1e-10);\nprintf(\"US %d\\\\n\", list(sizeof(us)));\n");
    const std::string Obstacle =
        Script("sa = 7;\nsa = saccess(pl, p, up, 0.05, 1e-10);\nprintf(\"SA %d\\\\n\", list(sa));\n");
    const auto BT = LogLines(Log, "BT");
    ASSERT_GT(BT.size(), 40u) << Log;
    /* Polylines 2j on P and 2j + 1 on the bowl, vertex for vertex. */
    std::vector<std::vector<std::vector<double>>> Lines;
    for (const auto &v : BT) {
        const size_t k = static_cast<size_t>(v[0]);
        if (Lines.size() <= k)
            Lines.resize(k + 1);
        Lines[k].push_back(v);
    }
    ASSERT_EQ(Lines.size() % 2, 0u);
    for (size_t j = 0; j < Lines.size(); j += 2) {
        ASSERT_EQ(Lines[j].size(), Lines[j + 1].size());
        for (size_t i = 0; i < Lines[j].size(); i++) {
            const auto &a = Lines[j][i], &b = Lines[j + 1][i];
            const double n1[3] = {-2 * a[1], -2 * a[2], 1}, n2[3] = {2 * b[1], 2 * b[2], 1};
            EXPECT_NEAR(n1[1] * n2[2] - n1[2] * n2[1], 0.0, 1e-6);
            EXPECT_NEAR(n1[2] * n2[0] - n1[0] * n2[2], 0.0, 1e-6);
            EXPECT_NEAR((b[1] - a[1]) * n1[0] + (b[2] - a[2]) * n1[1] + (b[3] - a[3]) * n1[2], 0.0, 1e-6);
            EXPECT_NEAR(std::hypot(a[1], a[2]), std::sqrt(0.5), 1e-6);
        }
    }
    /* A sphere is umbilic everywhere: reported, no points; the curvature */
    /* condition as a multivariate; obstacles are not tested yet.        */
    EXPECT_GT(Count(Log, "MV"), 0) << Log;
    EXPECT_TRUE(Has(Sphere, "every point of the surface is umbilic")) << Sphere;
    EXPECT_FALSE(Has(Obstacle, "\nSA ")) << Obstacle;
    EXPECT_TRUE(Has(Obstacle, "SAccess: lines of sight against an obstacle surface are not tested yet")) << Obstacle;
}
