/* Surface constructions, sweeps, conics and quadrics, fits and adaptive
 * isocurves as built-ins, against the geometry they promise: surfaces keep
 * the curves they are made from, swept circles keep their radius times the
 * scale, quadrics and conics satisfy their coefficients, fits reproduce
 * what they fit; bad input gets its message and no value. */
#include <cmath>
#include <string>
#include <vector>

#include "builtins_fixture.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

namespace {

class ConstructBuiltinsTest : public BuiltinsTest {
protected:
    static void SrfAt(const char *Name, double u, double v, double P[3])
    {
        const IPObjectStruct *o = Var(Name);
        ASSERT_TRUE(o != nullptr && IP_IS_SRF_OBJ(o)) << Name;
        double U0, U1, V0, V1;
        CagdSrfDomain(o->U.Srfs, &U0, &U1, &V0, &V1);
        ASSERT_TRUE(CagdSrfEvalE3(o->U.Srfs, U0 + (U1 - U0) * u, V0 + (V1 - V0) * v, P));
    }
    static void CrvAt(const char *Name, double t, double P[3])
    {
        const IPObjectStruct *o = Var(Name);
        ASSERT_TRUE(o != nullptr && IP_IS_CRV_OBJ(o)) << Name;
        double T0, T1;
        CagdCrvDomain(o->U.Crvs, &T0, &T1);
        ASSERT_TRUE(CagdCrvEvalE3(o->U.Crvs, T0 + (T1 - T0) * t, P));
    }
    /* The numbers of a list variable. */
    static std::vector<double> Nums(const char *Name)
    {
        std::vector<double> v;
        const IPObjectStruct *o = Var(Name);
        for (int i = 0; o != nullptr && i < IPListObjectLength(o); i++)
            v.push_back(IPListObjectGet(o, i)->U.R);
        return v;
    }
    /* Runs a bad call: its message, and no value R. */
    void ExpectRefused(const char *Script, const char *Message)
    {
        const std::string Said = Out(Script);
        EXPECT_NE(Said.find(Message), std::string::npos) << Script << "\n" << Said;
        EXPECT_EQ(Var("R"), nullptr) << Script;
    }
};

/* Q(x, y, z) of the ten quadric coefficients in their order. */
double Quadric(const std::vector<double> &Q, const double P[3])
{
    const double x = P[0], y = P[1], z = P[2];
    return Q[0] * x * x + Q[1] * y * y + Q[2] * z * z + Q[3] * x * y + Q[4] * x * z + Q[5] * y * z + Q[6] * x +
           Q[7] * y + Q[8] * z + Q[9];
}

} // namespace

TEST_F(ConstructBuiltinsTest, SurfacesKeepTheCurvesTheyAreMadeFrom)
{
    /* Sections (t, k, k^2) at k = 0, 1, 2: through them in list order, the */
    /* quadratic across is the parabola; from them as control rows, the   */
    /* ends are the first and last; ruled, the straight blend.             */
    Out("k0 = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)));"
        "k1 = cbezier(list(ctlpt(E3, 0, 1, 1), ctlpt(E3, 1, 1, 1)));"
        "k2 = cbezier(list(ctlpt(E3, 0, 2, 4), ctlpt(E3, 1, 2, 4)));"
        "si = sintpcrvs(list(k0, k1, k2), 3, KV_OPEN, PARAM_UNIFORM);"
        "sr = sintpcrvs(list(k2, k1, k0), 3, KV_OPEN, PARAM_UNIFORM);"
        "sf = sfromcrvs(list(k0, k1, k2), 3, KV_FLOAT);"
        "so = sfromcrvs(list(k0, k1, k2), 3, KV_OPEN);"
        "ru = ruledsrf(k0, k2);");
    for (double t : {0.0, 0.4, 1.0})
        for (double v : {0.0, 0.25, 0.5, 0.8, 1.0}) {
            double P[3], R[3];
            SrfAt("SI", t, v, P);
            EXPECT_NEAR(P[0], t, 1e-12);
            EXPECT_NEAR(P[1], 2 * v, 1e-12);
            EXPECT_NEAR(P[2], 4 * v * v, 1e-12);
            SrfAt("SR", t, 1 - v, R);
            EXPECT_NEAR(R[1], P[1], 1e-12);
            SrfAt("RU", t, v, P);
            EXPECT_NEAR(P[1], 2 * v, 1e-12);
            EXPECT_NEAR(P[2], 4 * v, 1e-12);
        }
    for (double t : {0.0, 0.7}) {
        double P[3];
        SrfAt("SO", t, 0, P);
        EXPECT_NEAR(P[2], 0, 1e-12);
        SrfAt("SO", t, 1, P);
        EXPECT_NEAR(P[2], 4, 1e-12);
    }
    EXPECT_NE(Var("SF"), nullptr);

    /* A curve holding a chain of two curves, from the adaptive isocurves. */
    Out("pl = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 1, 0)), list(ctlpt(E3, 1, 0, 0), ctlpt(E3, 1, 1, "
        "0))));"
        "two = sadapiso(pl, 1, COL, 0.6, 1, 0, nil());");
    ASSERT_NE(Var("TWO"), nullptr);
    ASSERT_NE(Var("TWO")->U.Crvs->Pnext, nullptr);
    const struct {
        const char *Script, *Message;
    } Bad[] = {
        {"r = sintpcrvs(list(k0, two), 3, KV_OPEN, PARAM_UNIFORM);", "SINTRPCRVS: nested curve lists are disallowed."},
        {"r = sfromcrvs(list(k0, pl), 3, KV_OPEN);", "SFROMCRVS: List contains non curve object(s)."},
        {"r = ruledsrf(k0, pl);", "Parameter type mismatch"},
        {"r = ruledsrf(k0, poly(list(point(0, 0, 0), point(1, 0, 0)), true));",
         "RuledSrf: improper input geometry to ruled surface!"},
        {"r = hermite(k0, k1, k2, point(0, 0, 0));", "HERMITE: Invalid parameters!"},
        /* An end condition other than the knot constants. */
        {"r = sfromcrvs(list(k0, k1, k2), 3, 0);",
         "SFROMCRVS: end condition (parameter 3) must be KV_OPEN, KV_FLOAT or KV_PERIODIC."},
        {"r = sintpcrvs(list(k0, k1, k2), 3, KV_DISC_OPEN, PARAM_UNIFORM);",
         "SINTRPCRVS: end condition (parameter 3) must be KV_OPEN, KV_FLOAT or KV_PERIODIC."},
    };
    for (const auto &b : Bad)
        ExpectRefused(b.Script, b.Message);
}

TEST_F(ConstructBuiltinsTest, BooleanSumsAndHermiteMeetTheirBoundaries)
{
    /* A Coons patch of four arcs of a saddle's edges; one of a circle cut */
    /* into four sides; a Hermite surface between two lines.               */
    Out("l = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 0.5, 0.3), ctlpt(E3, 0, 1, 0)));"
        "r = cbezier(list(ctlpt(E3, 1, 0, 0), ctlpt(E3, 1, 0.5, -0.3), ctlpt(E3, 1, 1, 0)));"
        "t = cbezier(list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 0)));"
        "b = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)));"
        "bs = boolsum(l, r, t, b); bo = boolone(circle(vector(0, 0, 0), 1));"
        "hs = hermite(b, t, cbezier(list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 0, 1, 0))),"
        " cbezier(list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 0, 1, 0))));");
    for (double s : {0.0, 0.3, 0.5, 1.0}) {
        double P[3];
        SrfAt("BS", 0, s, P);
        EXPECT_NEAR(P[2], 0.6 * s * (1 - s), 1e-12);
        SrfAt("BS", 1, s, P);
        EXPECT_NEAR(P[2], -0.6 * s * (1 - s), 1e-12);
        SrfAt("BS", s, 0, P);
        EXPECT_NEAR(P[0], s, 1e-12);
        EXPECT_NEAR(P[2], 0, 1e-12);
    }
    /* The circle's patch: its edges on the circle, its middle inside. */
    const double Edge[][2] = {{0, 0.3}, {1, 0.6}, {0.2, 0}, {0.9, 1}};
    for (const auto &E : Edge) {
        double P[3];
        SrfAt("BO", E[0], E[1], P);
        EXPECT_NEAR(std::hypot(P[0], P[1]), 1, 1e-9) << E[0] << " " << E[1];
    }
    double M[3];
    SrfAt("BO", 0.5, 0.5, M);
    EXPECT_LT(std::hypot(M[0], M[1]), 0.5);
    for (double u : {0.0, 0.5, 1.0}) {
        double P[3];
        SrfAt("HS", u, 0, P);
        EXPECT_NEAR(P[1], 0, 1e-12);
        SrfAt("HS", u, 1, P);
        EXPECT_NEAR(P[1], 1, 1e-12);
    }
}

TEST_F(ConstructBuiltinsTest, SweepsKeepTheSectionTimesTheScale)
{
    /* A circle of radius 0.5 up a bent axis (refined, with the error       */
    /* estimate), along a straight one scaled from 1 to 2 by a curve.       */
    Out("ci = circle(vector(0, 0, 0), 0.5);"
        "ax = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 0, 2)));"
        "bent = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 1), ctlpt(E3, 0, 0, 2)));"
        "sc = cbezier(list(ctlpt(E1, 1), ctlpt(E1, 2)));"
        "sv = swpsclsrf(ci, ax, sc, 0, 0, 0);"
        "se = swpsclsrf(ci, bent, 1, 0, -3, 0);"
        "sn = swpsclsrf(ci, bent, 1, 0, 3, 0);"
        "s2 = sweepsrf(list(ci, ci * scale(vector(2, 2, 2))), ax, 0);");
    for (double u : {0.0, 0.3, 0.75})
        for (double v : {0.0, 0.5, 1.0}) {
            double P[3];
            SrfAt("SV", u, v, P);
            EXPECT_NEAR(std::hypot(P[0], P[1]), 0.5 * (1 + v), 1e-9) << u << " " << v;
            EXPECT_NEAR(P[2], 2 * v, 1e-9);
        }
    /* Two sections blend linearly between the axis' ends. */
    double A[3], B[3];
    SrfAt("S2", 0.2, 0, A);
    SrfAt("S2", 0.2, 1, B);
    EXPECT_NEAR(std::hypot(A[0], A[1]), 0.5, 1e-9);
    EXPECT_NEAR(std::hypot(B[0], B[1]), 1.0, 1e-9);
    const double Err = AttrIDGetObjectRealAttrib(Var("SE"), 552);
    EXPECT_GE(Err, 0);
    EXPECT_LT(Err, 0.5);
    EXPECT_GT(AttrIDGetObjectRealAttrib(Var("SN"), 552), 1e29);
    ExpectRefused("r = sweepsrf(list(ci, sv), ax, 0);", "SWEEPSRF: Cross section list contains non curve object(s).");
}

TEST_F(ConstructBuiltinsTest, ConicsAndQuadricsSatisfyTheirCoefficients)
{
    /* The unit sphere moved by (1, 2, 3): x^2 + y^2 + z^2 - 2x - 4y - 6z + 13 */
    /* up to a factor; its quadric surface; the conic x^2 / 4 + y^2 = 1 as a  */
    /* curve and as the cylinder over it.                                     */
    Out("sph = list(1, 1, 1, 0, 0, 0, 0, 0, 0, -1);"
        "mv = implctrans(0, sph, trans(vector(1, 2, 3)));"
        "qs = quadric(sph); q11 = quadric(list(1, 1, 1, 0, 0, 0, 0, 0, 0, -1, 99));"
        "cn = conicsec(list(0.25, 0, 1, 0, 0, -1), 0, 0, 0);"
        "cy = cnc2quad(list(0.25, 0, 1, 0, 0, -1), 0);"
        "hy = cnc2quad(list(0.25, 0, 1, 0, 0, -1), -1);"
        "q7 = quadric(list(0.25, 0, 1, 0, 0, -1, -1));"
        "el5 = ellipse3pt(point(1, 0, 0), point(cos(2 * pi / 3), sin(2 * pi / 3), 0),"
        " point(cos(4 * pi / 3), sin(4 * pi / 3), 0), 0.5);");
    const std::vector<double> Mv = Nums("MV"), Want = {1, 1, 1, 0, 0, 0, -2, -4, -6, 13};
    ASSERT_EQ(Mv.size(), 10u);
    for (int k = 0; k < 10; k++)
        EXPECT_NEAR(Mv[k] / Mv[0], Want[k], 1e-12) << k;
    for (const char *S : {"QS", "Q11"})
        for (double u : {0.1, 0.5, 0.9})
            for (double v : {0.0, 0.3, 0.8}) {
                double P[3];
                SrfAt(S, u, v, P);
                EXPECT_NEAR(std::sqrt(P[0] * P[0] + P[1] * P[1] + P[2] * P[2]), 1, 1e-9) << S;
            }
    for (double t : {0.0, 0.2, 0.5, 0.9}) {
        double P[3];
        CrvAt("CN", t, P);
        EXPECT_NEAR(P[0] * P[0] / 4 + P[1] * P[1], 1, 1e-9) << t;
    }
    /* x^2 / 4 + y^2 - 1 (+ J z^2): the cylinder and the hyperboloid. */
    const std::vector<double> Cy = Nums("CY"), Hy = Nums("HY");
    ASSERT_EQ(Cy.size(), 10u);
    ASSERT_EQ(Hy.size(), 10u);
    const double Pts[][3] = {{2, 0, 5}, {0, 1, -3}, {std::sqrt(2.0), std::sqrt(0.5), 0}};
    for (const auto &P : Pts)
        EXPECT_NEAR(Quadric(Cy, P), 0, 1e-12);
    const double OnHy[3] = {2 * std::sqrt(2.0), 0, 1};
    EXPECT_NEAR(Quadric(Hy, OnHy), 0, 1e-12);
    for (double u : {0.2, 0.6})
        for (double v : {0.3, 0.7}) {
            double P[3];
            SrfAt("Q7", u, v, P);
            EXPECT_NEAR(Quadric(Hy, P), 0, 1e-8);
        }
    /* The unit circle grown by 0.5. */
    const std::vector<double> E1 = Nums("EL5");
    ASSERT_EQ(E1.size(), 6u);
    EXPECT_NEAR(E1[2] / E1[0], 1, 1e-10);
    EXPECT_NEAR(E1[5] / E1[0], -2.25, 1e-10);

    Out("c1 = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 0))); c2 = cbezier(list(ctlpt(E2, 0, 1), ctlpt(E2, 1, 1)));");
    const struct {
        const char *Script, *Message;
    } Bad[] = {
        {"r = implctrans(0, list(1, 2, 3, 4, 5, 6, 7, 8, 9), trans(vector(1, 0, 0)));",
         "Expecting ten quadric coefficients, found less"},
        {"r = implctrans(0, list(1, 2, \"a\"), trans(vector(1, 0, 0)));", "Non numeric object found in list"},
        {"r = quadric(list(1, 1, 1));", "Expecting ten quadric coefficients, found less"},
        {"r = quadric(list(0, 0, 0, 1, 1, -1, 0));", "Failed to promote conic - improper parameters!?"},
        {"r = cnc2quad(nil(), 1);", "Expecting six conic coefficients, found less."},
        {"r = conicsec(list(1, 0, 1), 0, 0, 0);", "Expecting six conic section coefficients, found less"},
        {"r = conicsec(list(c1, c2), 0, 0, 0);", "Expecting positive distance"},
    };
    for (const auto &b : Bad)
        ExpectRefused(b.Script, b.Message);
    /* Three points on a line bound no ellipse: no value, arguments kept. */
    Out("r = ellipse3pt(point(0, 0, 0), point(1, 0, 0), point(2, 0, 0), 0);");
    EXPECT_EQ(Var("R"), nullptr);
}

TEST_F(ConstructBuiltinsTest, FitsReproduceWhatTheyFit)
{
    /* Parameters (u, v) and positions of the bilinear patch                */
    /* (u, v, 1 + u + 2v + 3uv): coefficient and Bezier forms.              */
    Out("uv = nil(); xyz = nil();"
        "for (i = 0, 1, 3, for (j = 0, 1, 3, u = i / 3: v = j / 3: snoc(point(u, v, 0), uv):"
        " snoc(point(u, v, 1 + u + 2 * v + 3 * u * v), xyz)));"
        "bc = analyfit(uv, xyz, 0, 1); bz = analyfit(uv, xyz, 1, 1); qc = analyfit(uv, xyz, 0, 2);"
        "cu = cbspline(4, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 3), ctlpt(E2, 2, -1), ctlpt(E2, 4, 2)), list(kv_open));"
        "sb = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 1, 1), ctlpt(E3, 0, 2, 0)),"
        " list(ctlpt(E3, 1, 0, 1), ctlpt(E3, 1, 1, 2), ctlpt(E3, 1, 2, 0))));"
        "bls = blossom(sb, list(list(0.4, 0.4), list(0.3)));"
        "ns = ffrigidsim(cu, cu * scale(vector(1, 2, 1)), 1e-6); cs = ffrigidsim(cu, sb, 1e-6);");
    auto Pt = [](const char *List, int i, int k) { return IPListObjectGet(Var(List), i)->U.Pt[k]; };
    const double Coef[4] = {1, 1, 2, 3}, Corner[4] = {1, 2, 3, 7};
    ASSERT_EQ(IPListObjectLength(Var("BC")), 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(Pt("BC", i, 2), Coef[i], 1e-12) << i;
        EXPECT_NEAR(Pt("BZ", i, 2), Corner[i], 1e-12) << i;
    }
    /* C0 + C1 u + C2 v + C3 u^2 + C4 uv + C5 v^2 */
    ASSERT_EQ(IPListObjectLength(Var("QC")), 6);
    const double QCoef[6] = {1, 1, 2, 0, 3, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(Pt("QC", i, 2), QCoef[i], 1e-10) << i;
    /* The quadratic-by-linear surface's blossom at (0.4, 0.4; 0.3) is its */
    /* point there.                                                        */
    const IPObjectStruct *Bl = Var("BLS");
    ASSERT_TRUE(Bl != nullptr && IP_IS_CTLPT_OBJ(Bl));
    double S[3];
    ASSERT_TRUE(CagdSrfEvalE3(Var("SB")->U.Srfs, 0.4, 0.3, S));
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(Bl->U.CtlPt.Coords[k + 1], S[k], 1e-12);
    /* A stretched copy and a curve against a surface are not similar. */
    for (const char *N : {"NS", "CS"}) {
        ASSERT_TRUE(IP_IS_NUM_OBJ(Var(N))) << N;
        EXPECT_EQ(Var(N)->U.R, 0) << N;
    }
    /* Points of a curved patch (x = v, y = u), moved off it by a small     */
    /* rigid motion and registered back: they lie on the patch again.       */
    const std::string Reg =
        Out("dome = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 0.5, 0.4), ctlpt(E3, 0, 1, 0)),"
            " list(ctlpt(E3, 0.5, 0, 0.3), ctlpt(E3, 0.5, 0.5, 0.9), ctlpt(E3, 0.5, 1, 0.3)),"
            " list(ctlpt(E3, 1, 0, 0), ctlpt(E3, 1, 0.5, 0.4), ctlpt(E3, 1, 1, 0))));"
            "onp = nil(); for (i = 0, 1, 6, for (j = 0, 1, 6, p = seval(dome, 0.2 + 0.1 * i, 0.2 + 0.1 * j):"
            " snoc(point(coord(p, 1), coord(p, 2), coord(p, 3)), onp)));"
            "offp = nil(); for (i = 1, 1, sizeof(onp), snoc(nth(onp, i) * rotz(4) * trans(vector(0.02, -0.01, 0.03)), "
            "offp));"
            "m = ptregister(offp, dome, 200, 1e-9);"
            "back = nil(); for (i = 1, 1, sizeof(offp), snoc(nth(offp, i) * m, back));");
    const IPObjectStruct *Back = Var("BACK");
    ASSERT_TRUE(Back != nullptr && IPListObjectLength(Back) == 49) << Reg;
    for (int i = 0; i < 49; i++) {
        const double *P = IPListObjectGet(Back, i)->U.Pt;
        double S[3];
        ASSERT_TRUE(CagdSrfEvalE3(Var("DOME")->U.Srfs, P[1], P[0], S));
        EXPECT_NEAR(P[2], S[2], 1e-5) << i;
    }

    const struct {
        const char *Script, *Message;
    } Bad[] = {
        {"r = blossom(cu, list(0.1, \"a\"));", "Expecting a list of NUMERIC values."},
        {"r = blossom(sb, list(list(0.1)));", "Expecting a LIST of numeric values."},
        {"r = blossom(sb, list(list(0.1), list(0.2, 0.3)));", "Blossom LIST length larger than degree."},
        {"r = analyfit(uv, 3, 0, 1);", "Parameter type mismatch"},
        {"r = analyfit(list(point(0, 0, 0), 2), xyz, 0, 1);", "Non point object found in list"},
        {"r = ptregister(list(point(0, 0, 0), 1), onp, 10, 1e-6);", "Non point object found in list"},
        {"r = cbsp_fit(onp, list(6, \"a\", 0), 1, list(10));", "CBSP_FIT: Wrong input."},
        {"r = cbsp_fit(onp, list(2, 4, 0), 1, nil());",
         "CBSP_FIT: default values selected for \"(MaxIter, ErrorLimit, ErrorChangeLimit, Lambda)\"."},
    };
    for (const auto &b : Bad)
        ExpectRefused(b.Script, b.Message);
    /* Lists of unequal lengths: nothing said but the lost assignment. */
    EXPECT_EQ(Out("r = analyfit(uv, list(point(0, 0, 0)), 0, 1);"),
              "Error: undefined object \"R\" has been removed from global data base.\n");
    EXPECT_EQ(Var("R"), nullptr);
    EXPECT_NE(Out("f = cbsp_fit(onp, list(6, 4, 0), 7, list(5, 0.01, 1e-4, 1e-6));")
                  .find("CBSP_FIT: Invalid fit type, SDM selected."),
              std::string::npos);
    EXPECT_NE(Var("F"), nullptr);
}

TEST_F(ConstructBuiltinsTest, AdaptiveIsocurvesAndTheirWeightPoint)
{
    Out("sp = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0, 1, 0.5)), list(ctlpt(E3, 1, 0, 0.2),"
        " ctlpt(E3, 1, 1, -0.4)), list(ctlpt(E3, 2, 0, 1), ctlpt(E3, 2, 1, 0))));"
        "plain = sadapiso(sp, 1, ROW, 0.05, 1, 0, nil());"
        "skew = sadapiso(sp, 2, ROW, 0.05, 1, 0, nil());"
        "rects = sadapiso(sp, 0, ROW, 0.05, 0, 1, nil());"
        "outl = sadapiso(sp, 0, ROW, 0.05, 0, 0, nil());"
        "heavy = sadapiso(sp, 1, ROW, 0.05, 1, 0, list(point(1, 0.5, 0), 5, 0.3));");
    auto Count = [](const char *Name) {
        int n = 0;
        for (const CagdCrvStruct *c = Var(Name)->U.Crvs; c != nullptr; c = c->Pnext)
            n++;
        return n;
    };
    for (const char *N : {"PLAIN", "SKEW", "HEAVY"})
        ASSERT_TRUE(Var(N) != nullptr && IP_IS_CRV_OBJ(Var(N))) << N;
    EXPECT_GT(Count("PLAIN"), 2);
    EXPECT_GT(Count("SKEW"), 0);
    /* Denser about the weight point. */
    EXPECT_GT(Count("HEAVY"), Count("PLAIN"));
    ASSERT_NE(Var("RECTS"), nullptr);
    EXPECT_TRUE(IP_IS_OLST_OBJ(Var("RECTS")));
    ASSERT_GT(IPListObjectLength(Var("RECTS")), 0);
    EXPECT_TRUE(IP_IS_SRF_OBJ(IPListObjectGet(Var("RECTS"), 0)));
    ASSERT_NE(Var("OUTL"), nullptr);
    EXPECT_TRUE(IP_IS_POLY_OBJ(Var("OUTL")));
    /* A malformed weight list is a note; the isocurves still come. */
    const std::string Said = Out("w = sadapiso(sp, 1, ROW, 0.05, 1, 0, list(point(1, 0.5, 0), 5));");
    EXPECT_NE(Said.find("Expected a point, a scaling factor, and a width factor in the WeightPt list."),
              std::string::npos)
        << Said;
    EXPECT_NE(Var("W"), nullptr);
    ExpectRefused("r = sadapiso(sp, 3, ROW, 0.05, 1, 0, nil());", "Invalid output typr requested.");
}
