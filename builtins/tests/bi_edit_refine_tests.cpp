/* Editing, regions, subdivision, refinement and degree changes checked
 * against the closed forms of the fixture's curve and surface: every result
 * describes the same geometry (or the edit the mathematics predicts), at a
 * thousand parameters to 1e-12. */
#include "bi_ff_fixture.h"

#include "vorn/attribut.h"

namespace {

/* The parabola FreeFormEditTest::QAt with control point 1 moved from (1, 2) to (1, 3). */
void QMoved(double t, double *P)
{
    P[0] = 2 * t;
    P[1] = 6 * t - 6 * t * t;
    P[2] = 0;
}
/* The parabola without control point 1: the segment from (0, 0) to (2, 0). */
void QDeleted(double t, double *P)
{
    P[0] = 2 * t;
    P[1] = P[2] = 0;
}

} // namespace

/* Each case: the script sets R; R over its domain [r0, r1] must trace     */
/* Ref over [a, b] (the domains matched linearly).                        */
TEST_F(FreeFormEditTest, CurveEditsTraceThePredictedCurve)
{
    struct Case {
        const char *Script;
        double a, b, r0, r1;
        void (*Ref)(double, double *);
    } Cases[] = {
        {"r = cregion(q, 0.25, 0.75);", 0.25, 0.75, 0.25, 0.75, FreeFormEditTest::QAt},
        {"r = cregion(q, 0.75, 0.25);", 0.25, 0.75, 0.25, 0.75, FreeFormEditTest::QAt},
        {"r = craise(q, 4);", 0, 1, 0, 1, FreeFormEditTest::QAt},
        {"r = craise(q, 7);", 0, 1, 0, 1, FreeFormEditTest::QAt},
        {"r = crefine(q, 0, list(0.5));", 0, 1, 0, 1, FreeFormEditTest::QAt},
        {"r = crefine(q, 0, list(0.9, 0.1, 0.5, 0.5, 0.5, 0.5));", 0, 1, 0, 1, FreeFormEditTest::QAt},
        {"r = crefine(q, 1, list(0, 0, 0, 2, 2, 2));", 0, 1, 0, 2, FreeFormEditTest::QAt},
        {"r = creduce(craise(q, 4), 3);", 0, 1, 0, 1, FreeFormEditTest::QAt},
        {"r = creduce(craise(q, 6), 3);", 0, 1, 0, 1, FreeFormEditTest::QAt},
        {"r = ceditpt(q, ctlpt(E2, 1, 3), 1);", 0, 1, 0, 1, QMoved},
        {"r = ceditpt(q, ctlpt(P2, 2, 2, 6), 1);", 0, 1, 0, 1, QMoved},
        {"r = ceditpt(q, 0, 1);", 0, 1, 0, 1, QDeleted},
        {"r = ceditpt(q, 17.5, 1);", 0, 1, 0, 1, QDeleted},
    };
    for (const Case &c : Cases) {
        Out(c.Script);
        const CagdCrvStruct *R = Crv("R");
        ASSERT_NE(R, nullptr) << c.Script;
        double r0, r1;
        CagdCrvDomain(R, &r0, &r1);
        EXPECT_NEAR(r0, c.r0, 1e-14) << c.Script;
        EXPECT_NEAR(r1, c.r1, 1e-14) << c.Script;
        auto Map = [&](double t) { return c.r0 + (t - c.a) / (c.b - c.a) * (c.r1 - c.r0); };
        EXPECT_LT(CrvDev(R, c.a, c.b, Map, c.Ref), 1e-12) << c.Script;
        EXPECT_TRUE(QIntact()) << c.Script;
        Out("r = 0;");
    }
}

TEST_F(FreeFormEditTest, CurveEditsGiveTheirControlPolygons)
{
    Out("ra = craise(q, 4); rf = crefine(q, 0, list(0.5)); rd = ceditpt(q, 0, 1);");
    using P = std::vector<std::vector<double>>;
    EXPECT_EQ(Points(Crv("RA")).size(), 4u);
    const P Raised = {{0, 0, 0}, {2 / 3.0, 4 / 3.0, 0}, {4 / 3.0, 4 / 3.0, 0}, {2, 0, 0}};
    for (int i = 0; i < 4 && Crv("RA") != nullptr; i++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(Points(Crv("RA"))[i][c], Raised[i][c], 1e-14);
    EXPECT_EQ(Points(Crv("RF")), (P{{0, 0, 0}, {0.5, 1, 0}, {1.5, 1, 0}, {2, 0, 0}}));
    ASSERT_NE(Crv("RF"), nullptr);
    EXPECT_EQ(Knots(Crv("RF")), (std::vector<double>{0, 0, 0, 0.5, 1, 1, 1}));
    EXPECT_EQ(Points(Crv("RD")), (P{{0, 0, 0}, {2, 0, 0}}));
}

TEST_F(FreeFormEditTest, DivisionGivesTwoHalvesWithTheAttributes)
{
    /* A half taken from the list that no variable holds outlives it. */
    Out("attrib(q, \"tag\", 7); l = cdivide(q, 0.5); n = sizeof(l); h = nth(cdivide(q, 0.25), 2);");
    EXPECT_LT(CrvDev(
                  Crv("H"), 0.25, 1, [](double t) { return t; }, FreeFormEditTest::QAt),
              1e-12);
    EXPECT_EQ(Num("N"), 2);
    using P = std::vector<std::vector<double>>;
    const P Halves[2] = {{{0, 0, 0}, {0.5, 1, 0}, {1, 1, 0}}, {{1, 1, 0}, {1.5, 1, 0}, {2, 0, 0}}};
    for (int h = 0; h < 2; h++) {
        const IPObjectStruct *Half = Member("L", h);
        ASSERT_TRUE(Half != nullptr && IP_IS_CRV_OBJ(Half));
        EXPECT_EQ(Half->U.Crvs->Pnext, nullptr);
        EXPECT_EQ(Points(Half->U.Crvs), Halves[h]);
        EXPECT_EQ(AttrGetObjectIntAttrib(Half, "tag"), 7);
        double t0, t1;
        CagdCrvDomain(Half->U.Crvs, &t0, &t1);
        EXPECT_LT(CrvDev(
                      Half->U.Crvs, 0.5 * h, 0.5 * h + 0.5, [](double t) { return t; }, FreeFormEditTest::QAt),
                  1e-12);
    }
}

/* Each case sets R (or the list L) from S; every surface must be (u, v, uv). */
TEST_F(FreeFormEditTest, SurfaceEditsKeepTheSaddle)
{
    struct Case {
        const char *Script;
        const char *Var;
        int Member; /* -1: the variable itself. */
        double Domain[4];
    } Cases[] = {
        {"l = sdivide(s, col, 0.5);", "L", 0, {0, 0.5, 0, 1}},
        {"l = sdivide(s, col, 0.5);", "L", 1, {0.5, 1, 0, 1}},
        {"l = sdivide(s, row, 0.25);", "L", 1, {0, 1, 0.25, 1}},
        {"r = sregion(s, row, 0.2, 0.7);", "R", -1, {0, 1, 0.2, 0.7}},
        {"r = sregion(s, col, 0.9, 0.1);", "R", -1, {0.1, 0.9, 0, 1}},
        {"r = srefine(s, col, 0, list(0.3, 0.6, 0.6));", "R", -1, {0, 1, 0, 1}},
        {"r = srefine(s, row, 1, list(0, 0, 0, 0, 1, 1, 1, 1));", "R", -1, {0, 1, 0, 1}},
        {"r = sraise(s, row, 5);", "R", -1, {0, 1, 0, 1}},
        {"r = sraise(s, col, 6);", "R", -1, {0, 1, 0, 1}},
        {"l = sdivide(s, col, 0.5); r = smerge(nth(l, 1), nth(l, 2), col, 1);", "R", -1, {0, 1, 0, 1}},
        {"l = sdivide(s, row, 0.5); r = smerge(nth(l, 1), nth(l, 2), row, 0);", "R", -1, {0, 1, 0, 1}},
        {"r = seditpt(s, ctlpt(E3, 1, 1, 1), 3, 3);", "R", -1, {0, 1, 0, 1}},
    };
    for (const Case &c : Cases) {
        Out(c.Script);
        const IPObjectStruct *o = c.Member < 0 ? Var(c.Var) : Member(c.Var, c.Member);
        ASSERT_TRUE(o != nullptr && IP_IS_SRF_OBJ(o)) << c.Script;
        double d[4];
        CagdSrfDomain(o->U.Srfs, &d[0], &d[1], &d[2], &d[3]);
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(d[i], c.Domain[i], 1e-14) << c.Script;
        EXPECT_LT(SrfDev(o->U.Srfs), 1e-12) << c.Script;
        EXPECT_TRUE(SIntact()) << c.Script;
    }
    /* The raises reach the asked orders. */
    EXPECT_EQ(Srf("R")->UOrder, 4);
    Out("r = sraise(s, col, 6);");
    EXPECT_EQ(Srf("R")->UOrder, 6);
    EXPECT_EQ(Srf("R")->VOrder, 4);
}

/* SREVERSE swaps u and v: R(v, u) = S(u, v); a chain of surfaces comes out */
/* reversed surface by surface, in reverse order.                          */
TEST_F(FreeFormEditTest, ReversalSwapsDirectionsAndReversesChains)
{
    Out("r = sreverse(s);");
    EXPECT_LT(SrfDev(Srf("R"), true), 1e-12);
    Out("l = sdivide(s, col, 0.5); three = mergetype(list(nth(l, 1), nth(l, 2), sraise(s, row, 5)), 8, -1, 0);"
        "rr = sreverse(three);");
    const CagdSrfStruct *Chain = Srf("RR");
    ASSERT_NE(Chain, nullptr);
    ASSERT_EQ(CagdListLength(Chain), 3);
    const double VDomains[3][2] = {{0, 1}, {0.5, 1}, {0, 0.5}};
    int i = 0;
    for (const CagdSrfStruct *r = Chain; r != nullptr; r = r->Pnext, i++) {
        double d[4];
        CagdSrfDomain(r, &d[0], &d[1], &d[2], &d[3]);
        EXPECT_EQ(d[2], VDomains[i][0]) << i;
        EXPECT_EQ(d[3], VDomains[i][1]) << i;
        EXPECT_LT(SrfDev(r, true), 1e-12);
    }
    EXPECT_EQ(Chain->UOrder, 5); /* The third surface, raised in v, now in u. */
}

TEST_F(FreeFormEditTest, CurvesAndPolylinesTakenFromSurfaces)
{
    Out("mr = cmesh(s, row, 1); mc = cmesh(s, col, 2); iso = csurface(s, col, 0.3); isv = csurface(s, row, 0.6);"
        "k = ffkntlns(srefine(s, col, 0, list(0.5)), 0); kl = ffkntlns(srefine(s, row, 0, list(0.25)), 1);"
        "m = ffmesh(s); mq = ffmesh(q);");
    using P = std::vector<std::vector<double>>;
    P Row, Col;
    for (int i = 0; i < 4; i++) {
        Row.push_back({i / 3.0, 1 / 3.0, i / 9.0});
        Col.push_back({2 / 3.0, i / 3.0, 2 * i / 9.0});
    }
    EXPECT_EQ(Points(Crv("MR")), Row);
    EXPECT_EQ(Points(Crv("MC")), Col);
    /* CSURFACE(S, COL, 0.3)(v) = S(0.3, v); CSURFACE(S, ROW, 0.6)(u) = S(u, 0.6). */
    EXPECT_LT(CrvDev(
                  Crv("ISO"), 0, 1, [](double t) { return t; },
                  [](double v, double *P) { P[0] = 0.3, P[1] = v, P[2] = 0.3 * v; }),
              1e-12);
    EXPECT_LT(CrvDev(
                  Crv("ISV"), 0, 1, [](double t) { return t; },
                  [](double u, double *P) { P[0] = u, P[1] = 0.6, P[2] = 0.6 * u; }),
              1e-12);
    /* The one interior knot u = 0.5 gives one knot curve. */
    ASSERT_NE(Crv("K"), nullptr);
    EXPECT_EQ(CagdListLength(Crv("K")), 1);
    EXPECT_LT(CrvDev(
                  Crv("K"), 0, 1, [](double t) { return t; },
                  [](double v, double *P) { P[0] = 0.5, P[1] = v, P[2] = 0.5 * v; }),
              1e-12);
    /* Knot polylines lie on v = 0.25. */
    const IPObjectStruct *KL = Var("KL");
    ASSERT_TRUE(KL != nullptr && IP_IS_POLY_OBJ(KL) && IP_IS_POLYLINE_OBJ(KL));
    for (const IPPolygonStruct *Pl = KL->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            EXPECT_NEAR(V->Coord[1], 0.25, 1e-12);
            EXPECT_NEAR(V->Coord[2], 0.25 * V->Coord[0], 1e-12);
        }
    /* The mesh's polylines run through all 16 control points: 4 rows and   */
    /* 4 columns of 4 points.                                               */
    const IPObjectStruct *M = Var("M");
    ASSERT_TRUE(M != nullptr && IP_IS_POLYLINE_OBJ(M));
    EXPECT_EQ(IPPolyListLen(M->U.Pl), 8);
    int Seen[4][4] = {};
    for (const IPPolygonStruct *Pl = M->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        EXPECT_EQ(IPVrtxListLen(Pl->PVertex), 4);
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            const int i = static_cast<int>(std::lround(V->Coord[0] * 3)),
                      j = static_cast<int>(std::lround(V->Coord[1] * 3));
            ASSERT_TRUE(i >= 0 && i < 4 && j >= 0 && j < 4);
            EXPECT_NEAR(V->Coord[2], i * j / 9.0, 1e-15);
            Seen[i][j]++;
        }
    }
    for (auto &r : Seen)
        for (int n : r)
            EXPECT_EQ(n, 2);
    ASSERT_NE(Var("MQ"), nullptr);
    EXPECT_EQ(IPVrtxListLen(Var("MQ")->U.Pl->PVertex), 3);
}
