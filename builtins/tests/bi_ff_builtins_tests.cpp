/* The free-form built-ins against the mathematics of what they build, the */
/* shared services (settings, conversion state, list parsers, polygon      */
/* cache) against their rules, and bad input against its messages.        */
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bi_common.h"
#include "builtins_fixture.h"
#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/mat_lib.h"

namespace {

class FFBuiltinsTest : public BuiltinsTest {
protected:
    /* A list object of numbers, ours to free. */
    static IPObjectStruct *Nums(std::initializer_list<double> Values)
    {
        // The numbers are appended in the order given, and no values give an empty list.
        IPObjectStruct *L = IPGenLISTObject(nullptr);
        for (double v : Values)
            IPListObjectAppend(L, IPGenNUMValObject(v));
        return L;
    }
};

TEST_F(FFBuiltinsTest, RoundingIsHalfAwayFromZeroAndSaturates)
{
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
    // Values far outside the range must be clamped, since converting them directly to int is
    // undefined.
    const struct {
        double In;
        int Out;
    } Cases[] = {{2.5, 3},
                 {-2.5, -3},
                 {0.4, 0},
                 {0.49, 0},
                 {-0.5, -1},
                 {-0.49, 0},
                 {1e300, 2147483647},
                 {-1e300, -2147483647 - 1},
                 {NAN, 0}};
    for (const auto &c : Cases)
        EXPECT_EQ(InptRound(c.In), c.Out) << c.In;
}

TEST_F(FFBuiltinsTest, ConversionStateFollowsTheSettings)
{
    // With Opt 0 the fineness fits twice Res times Tol, rounded: 40 * 2 * 0.31 = 24.8 gives 25. A
    // Tol of 1e30 counts no more than 1, and Res 0.5 stops at the lower bound 2. With Opt 1 the
    // 7.3 is passed on unrounded. The isolines are half of Res without the fraction, at least 2: 7
    // gives 3 and 40 gives 20.
    const struct {
        double Res, Opt, Tol, FineNess;
        int Iso;
    } Cases[] = {{7, 0, 1, 14, 3},  {0.5, 0, 1, 2, 2},   {7.3, 1, 1, 7.3, 3},
                 {7, 0, 0.5, 7, 3}, {7, 0, 1e30, 14, 3}, {40, 0, 0.31, 25, 20}};
    for (const auto &c : Cases) {
        // to_string writes six decimals, enough for these values to be read back exactly; the
        // comparison of CrvApproxTolSamples with Res depends on that.
        Out("resolution = " + std::to_string(c.Res) + "; poly_approx_opt = " + std::to_string(c.Opt) +
            "; poly_approx_uv = 1; flat4ply = 1;");
        IPFFCStateStruct St;
        InitFFCStateFromGlobals(&St, 0, c.Tol);
        EXPECT_DOUBLE_EQ(St.FineNess, c.FineNess) << c.Res << " " << c.Opt << " " << c.Tol;
        for (int n : St.NumOfIsolines)
            EXPECT_EQ(n, c.Iso) << c.Res;
        EXPECT_EQ(St.CrvApproxTolSamples, c.Res);
        EXPECT_EQ(St.CrvApproxMethod, c.Opt != 0 ? 1 : 0);
        EXPECT_EQ(St.OptimalPolygons, c.Opt != 0);
        EXPECT_EQ(St.DumpObjsAsPolylines, 1);
        EXPECT_EQ(St.ComputeUV, 1);
        EXPECT_EQ(St.FourPerFlat, 1);
        EXPECT_EQ(St.DrawFFGeom, 1);
        EXPECT_EQ(St.DrawFFMesh, 0);
        EXPECT_EQ(St.ComputeNrml, 1);
    }
    /* The innermost object decides: a string hides the global number. */
    IPObjectStruct *Str = IPGenSTRObject("fine");
    // The string takes the name of the numeric setting, which still holds 40 from the last case,
    // and is pushed as an inner level so that a lookup meets it first.
    IPSetObjectName(Str, "RESOLUTION");
    ASSERT_TRUE(VornDBPushLevel(InptRef(Str)));
    // Remembers how much was already said, so that only messages from here on are searched.
    std::size_t From = Sink.Entries.size();
    // The answer is the fallback 20, not the hidden 40. The call is made twice to show that the
    // second reading reports again.
    EXPECT_EQ(GetGlobalResolution(), 20);
    EXPECT_EQ(GetGlobalResolution(), 20);
    // Takes the level with the string away, so that RESOLUTION means the number again.
    VornDBPopLevel(true);
    std::string Said;
    for (std::size_t i = From; i < Sink.Entries.size(); i++)
        Said += Sink.Entries[i].Text;
    /* Reported on every reading. */
    const std::string Msg = "No numeric object name RESOLUTION is defined";
    EXPECT_NE(Said.find(Msg), std::string::npos) << Said;
    // The search for the second message starts one character past the first. If the first is
    // missing, npos + 1 wraps to 0 and the search fails as well.
    EXPECT_NE(Said.find(Msg, Said.find(Msg) + 1), std::string::npos) << Said;
}

TEST_F(FFBuiltinsTest, KnotListsAndUniformKnotVectors)
{
    // A single special number asks for a generated vector, sized from the order and the number of
    // points: order 3 with 5 points gives 3 + 5 = 8 knots for -10000 and -10001, and 10 for
    // -10002. Order 2 with 4 points gives 6 for -10003, with its inner knot doubled. Plain numbers
    // come back as listed.
    const struct {
        std::vector<double> List;
        int Order, Length;
        std::vector<double> Knots; /* Empty: refused with Reason. */
        const char *Reason;
    } Cases[] = {
        {{-10000}, 3, 5, {0, 0, 0, 1, 2, 3, 3, 3}, nullptr},
        {{-10001}, 3, 5, {0, 1, 2, 3, 4, 5, 6, 7}, nullptr},
        {{-10002}, 3, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, nullptr},
        {{-10003}, 2, 4, {0, 0, 1, 1, 2, 2}, nullptr},
        {{0}, 3, 5, {0}, nullptr},
        {{0, 0, 1, 2, 2}, 2, 3, {0, 0, 1, 2, 2}, nullptr},
        {{-20000}, 3, 5, {}, "Invalid knot value"},
        {{0, 0, 2, 1, 3}, 2, 3, {}, "Decreasing knot values"},
        {{0, 0, NAN, 3, 3}, 2, 3, {}, "Invalid knot value"},
    };
    for (const auto &c : Cases) {
        IPObjectStruct *L = IPGenLISTObject(nullptr);
        for (double v : c.List)
            IPListObjectAppend(L, IPGenNUMValObject(v));
        // Goes in as the number of control points and comes out as the number of knots, so each
        // case needs a fresh copy.
        int Len = c.Length;
        const char *Reason = nullptr;
        CagdRType *KV = GetKnotVectorFromList(L, c.Order, &Len, &Reason, 1);
        if (c.Knots.empty()) {
            EXPECT_EQ(KV, nullptr) << c.Reason;
            ASSERT_NE(Reason, nullptr);
            EXPECT_STREQ(Reason, c.Reason);
        } else {
            // An assertion, because the loop below reads KV and would crash on null.
            ASSERT_NE(KV, nullptr) << c.List[0];
            ASSERT_EQ(Len, static_cast<int>(c.Knots.size()));
            for (int i = 0; i < Len; i++)
                EXPECT_EQ(KV[i], c.Knots[i]) << c.List[0] << " knot " << i;
        }
        // The knot vector is an array of its own, not part of the list, so the two are freed
        // separately.
        VornFree(KV);
        IPFreeObject(L);
    }
    // The first entry is a valid knot, so the string must be found while walking the list, and the
    // whole list is then refused.
    IPObjectStruct *Mixed = IPGenLISTObject(nullptr);
    IPListObjectAppend(Mixed, IPGenNUMValObject(0));
    IPListObjectAppend(Mixed, IPGenSTRObject("a"));
    int Len = 3;
    const char *Reason = nullptr;
    EXPECT_EQ(GetKnotVectorFromList(Mixed, 2, &Len, &Reason, 1), nullptr);
    EXPECT_STREQ(Reason, "Non numeric object found in list");
    IPFreeObject(Mixed);
}

TEST_F(FFBuiltinsTest, ParsersShareOnePointTypeAndLeaveTheirListsAlone)
{
    // Three kinds of points in one list: planar, rational in space, and a plain point object. P3
    // is the type that can hold them all.
    Out("l = list(ctlpt(E2, 1, 2), ctlpt(P3, 2, 2, 4, 6), point(1, 1, 1));");
    const char *Reason = nullptr;
    // The order passed is 0; the Bezier curve gets its order, 3, from the number of points.
    IPObjectStruct *Crv = GetCurveFromPtList(&Reason, Var("L"), 0, CAGD_CBEZIER_TYPE);
    ASSERT_NE(Crv, nullptr);
    const CagdCrvStruct *c = Crv->U.Crvs;
    EXPECT_EQ(c->PType, CAGD_PT_P3_TYPE);
    EXPECT_EQ(c->Order, 3);
    // One row per point, as weight, x, y, z. The planar point gains weight 1 and z = 0, and the P3
    // point keeps its four numbers as they are, not divided by the weight. The curve stores them
    // the other way round, coordinate first, hence Points[k][i].
    const double Want[3][4] = {{1, 1, 2, 0}, {2, 2, 4, 6}, {1, 1, 1, 1}};
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(c->Points[k][i], Want[i][k]) << i << " " << k;
    IPFreeObject(Crv);
    /* The argument still holds what the script put there. */
    EXPECT_EQ(IPListObjectGet(Var("L"), 2)->ObjType, IP_OBJ_POINT);
    // Read after the curve is freed, so neither a coercion done in place nor points shared with
    // the curve would go unnoticed.
    EXPECT_EQ(IPListObjectGet(Var("L"), 0)->U.CtlPt.PtType, CAGD_PT_E2_TYPE);

    // m has rows of two and one points, and n has a number where its second row should be.
    Out("m = list(list(point(0, 0, 0), point(1, 0, 0)), list(point(0, 1, 0)));"
        "n = list(list(point(0, 0, 0)), 3);");
    EXPECT_EQ(GetSurfaceFromPtMesh(Var("M"), 2, 2, CAGD_SBSPLINE_TYPE, &Reason), nullptr);
    EXPECT_STREQ(Reason, "Different size of point lists");
    EXPECT_EQ(GetSurfaceFromPtMesh(Var("N"), 2, 2, CAGD_SBEZIER_TYPE, &Reason), nullptr);
    EXPECT_STREQ(Reason, "Non list object found in list");
}

TEST_F(FFBuiltinsTest, BadInputIsRefusedWithItsMessage)
{
    // These arguments are shared by all the cases below, which is why the loop checks that they
    // stay unchanged.
    Out("pts = list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 1), ctlpt(E2, 2, 0));"
        "mesh = list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)), list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 1)));"
        "c1 = cbspline(2, pts, list(kv_open));"
        "s1 = sbezier(mesh);");
    // Each message is looked for as a part of the output. The parameter number of CRVBUILD counts
    // from 0, so the string in list(1, "a") is parameter 1. The knot list (0, 0, 1) is too short,
    // since two points of order 2 need 2 + 2 = 4 knots. The points given to MAP3PT2EQL lie on one
    // line and so span no plane.
    const struct {
        const char *Script, *Message;
    } Cases[] = {
        {"r = cbezier(nil());", "CBEZIER: Empty list of points\n, empty object result."},
        {"r = cpower(list(1, 2));", "CPOWER: Non point object found in list\n, empty object result."},
        {"r = sbezier(list(list()));", "SBEZIER: Empty list of points, empty object result.\n"},
        {"r = spower(list(1));", "SPOWER: Non list object found in list, empty object result.\n"},
        {"r = cbspline(0, pts, list(kv_open));", "CBSPLINE: Ctl polygon, Invalid order, empty object result.\n"},
        /* Fewer points than the order asked for, whatever the knots. */
        {"r = cbspline(3, list(ctlpt(E2, 0, 0)), list(kv_open));",
         "CBSPLINE: Curve polygon length smaller than order."},
        {"r = cbspline(4, pts, list(kv_periodic));", "CBSPLINE: Curve polygon length smaller than order."},
        {"r = cbspline(3, pts, list(1, \"a\"));",
         "CBSPLINE: Knot vector, Non numeric object found in list, empty object result.\n"},
        {"r = sbspline(3, 2, mesh, list(list(kv_open), list(kv_open)));",
         "SBSPLINE: Surface mesh length smaller than order."},
        {"r = sbspline(2, 2, mesh, list(list(kv_open)));", "SBSPLINE: Exactly two knot vectors expected"},
        {"r = sbspline(2, 2, mesh, list(list(0, 0, 1), list(kv_open)));", "Wrong knot vector length"},
        {"r = sbspline(2, 2, mesh, list(list(0, 1, 0, 1), list(kv_open)));",
         "SBSPLINE: Knot vectors, Decreasing knot values, empty object result.\n"},
        {"r = ffmerge(list(1, 2), E1);", "FFMerge: Only curves, surfaces, or multivariates!"},
        {"r = ffmerge(list(c1, s1), E2);", "FFMerge: Different freeforms in list!"},
        {"r = crvbuild(2, list(1, 2, 3, 4, 5));", "CrvCreateInc: Too many parameters.\n"},
        {"r = crvbuild(2, list(1, \"a\"));", "CrvCreateInc: Expected a numeric parameter, as parameter 1.\n"},
        {"r = ceval(c1, 7);", "CAGD_LIB fatal error"},
        {"r = rotv2v(vector(0, 0, 0), vector(1, 0, 0));", "ROTV2V: zero or parallel directions"},
        {"r = map3pt2eql(point(0, 0, 0), point(1, 1, 1), point(2, 2, 2));", "MAP3PT2EQL: zero or parallel directions"},
    };
    for (const auto &c : Cases) {
        const std::string Said = Out(c.Script);
        // The table keeps the line breaks of the messages, so the expected text is stripped of
        // control characters before it is compared with what was said.
        EXPECT_NE(Said.find(TarvexStripControlChars(c.Message)), std::string::npos) << c.Script << "\n" << Said;
        // No case may assign r, so a value left by any of them would show here and in the cases
        // after it.
        EXPECT_EQ(Var("R"), nullptr) << c.Script;
        /* The arguments are as they were. */
        EXPECT_EQ(IPListObjectLength(Var("PTS")), 3);
        EXPECT_EQ(Var("C1")->U.Crvs->Length, 3);
    }
}

TEST_F(FFBuiltinsTest, QueriesReadTheRecords)
{
    // Point i gets the weight 1 + i and the coordinates i, 2i, 3i. The third point is therefore
    // (3; 2, 4, 6), the text expected from "%pg" below.
    CagdCrvStruct *Rat = BzrCrvNew(4, CAGD_PT_P3_TYPE);
    for (int i = 0; i < 4; i++)
        for (int c = 0; c <= 3; c++)
            Rat->Points[c][i] = c == 0 ? 1.0 + i : i * c;
    Define("RAT", IPGenCRVObject(Rat));
    // Lengths 3, 4, 5 with orders 2, 3, 4 differ in every direction, so swapped directions would
    // show. The knot vectors have length + order entries: 5, 7 and 9.
    TrivTVStruct *TV = TrivBspTVNew(3, 4, 5, 2, 3, 4, CAGD_PT_E3_TYPE);
    // The knots are filled in by hand. Each direction has length - order + 1 = 2 spans, hence the
    // domain from 0 to 2 in all three.
    BspKnotUniformOpen(3, 2, TV->UKnotVector);
    BspKnotUniformOpen(4, 3, TV->VKnotVector);
    BspKnotUniformOpen(5, 4, TV->WKnotVector);
    Define("TV", IPGenTRIVARObject(TV));
    // Three by two control points make the six that FFCTLPTS must count through the trimmed
    // surface, which is given no trimming curves.
    CagdSrfStruct *Srf = BzrSrfNew(3, 2, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 6; i++)
        Srf->Points[1][i] = Srf->Points[2][i] = i;
    Define("TS", IPGenTRIMSRFObject(TrimSrfNew(Srf, nullptr, 0)));
    const struct {
        const char *Script, *Expected;
    } Cases[] = {
        {"printf(\"%d\", list(sizeof(ffctlpts(rat))));", "4"},
        {"printf(\"%pg\", list(nth(ffctlpts(rat), 3)));", "P3, 3, 2, 4, 6"},
        {"printf(\"%d\", list(sizeof(ffctlpts(ts))));", "6"},
        {"m = ffmsize(tv); printf(\"%d %d %d\", list(nth(m, 1), nth(m, 2), nth(m, 3)));", "3 4 5"},
        {"m = fforder(tv); printf(\"%d %d %d\", list(nth(m, 1), nth(m, 2), nth(m, 3)));", "2 3 4"},
        {"k = ffkntvec(tv); printf(\"%d %d %d\", list(sizeof(nth(k, 1)), sizeof(nth(k, 2)), sizeof(nth(k, 3))));",
         "5 7 9"},
        {"printf(\"%d %d %d\", list(ffgtype(tv), ffgtype(ts), ffpttype(rat)));", "5016 5015 1105"},
        {"d = pdomain(tv); printf(\"%d %d %d %d %d %d\", d);", "0 2 0 2 0 2"},
        {"d = pdomain(ts); printf(\"%d %d %d %d\", d);", "0 1 0 1"},
    };
    // The output is compared as a whole, so an extra message would fail the case too. Script
    // indices start at 1, as in nth(m, 1).
    for (const auto &c : Cases)
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
    /* FFCTLPTS of a rational cubic: P3 points carrying their weights. */
    Out("cp = nth(ffctlpts(rat), 4);");
    ASSERT_TRUE(Var("CP") != nullptr && IP_IS_CTLPT_OBJ(Var("CP")));
    EXPECT_EQ(Var("CP")->U.CtlPt.PtType, CAGD_PT_P3_TYPE);
    // Coords[0] is the weight, 1 + 3 for the last point.
    EXPECT_EQ(Var("CP")->U.CtlPt.Coords[0], 4);
    /* Split and merged: the same curve; E2 scalars merge to a planar curve. */
    Out("sp = ffsplit(rat); mg = ffmerge(sp, P3); pln = ffmerge(list(nth(sp, 2), nth(sp, 3)), E2);"
        "bad = ffmerge(list(nth(sp, 2), nth(sp, 3)), P2);");
    // The four scalar curves are the weight, x, y and z in this order, so members 2 and 3 are x
    // and y. P2 would need a weight besides these two, and that merge is refused.
    EXPECT_EQ(IPListObjectLength(Var("SP")), 4);
    ASSERT_NE(Var("MG"), nullptr);
    // The tolerance is 0: splitting and merging only move the numbers and must not change them.
    EXPECT_TRUE(CagdCrvsSame(Var("MG")->U.Crvs, Var("RAT")->U.Crvs, 0.0));
    ASSERT_NE(Var("PLN"), nullptr);
    EXPECT_EQ(Var("PLN")->U.Crvs->PType, CAGD_PT_E2_TYPE);
    EXPECT_EQ(Var("BAD"), nullptr);
    /* Poles: none for positive weights, possible when the signs differ. */
    EXPECT_EQ(Out("printf(\"%d\", list(ffpoles(rat)));"), "0");
    // Changes the stored curve in place, giving the weights 1, 2, -1, 4. This comes last because
    // the checks above rely on the original weights.
    Var("RAT")->U.Crvs->Points[0][2] = -1;
    EXPECT_EQ(Out("printf(\"%d\", list(ffpoles(rat)));"), "1");
}

TEST_F(FFBuiltinsTest, MatricesMoveWhatTheyName)
{
    // The angles are in degrees. Several vectors are deliberately not of unit length, as only
    // their directions may matter to the rotations.
    Out("rx = rotx(90); ry = roty(90); rz = rotz(90); rv = rotvec(vector(1, 1, 1), 120);"
        "zv = rotz2v(vector(1, 0, 0)); z2 = rotz2v2(vector(0, 2, 0), vector(0, 0, 5));"
        "vv = rotv2v(vector(1, 0, 0), vector(0, 0, -3)); tr = trans(vector(1, 2, 3)); sc = scale(vector(2, 3, 4));");
    // A turn of 120 degrees about (1, 1, 1) carries x to y, y to z and z to x. Z2 has two rows
    // because it fixes two axes: z goes to the direction of the first vector and x to that of the
    // second. VV must yield (0, 0, -1), not the length 3 of its target.
    const struct {
        const char *Mat;
        VrnPtType In, Want;
    } Cases[] = {
        {"RX", {0, 1, 0}, {0, 0, 1}}, {"RY", {0, 0, 1}, {1, 0, 0}},  {"RZ", {1, 0, 0}, {0, 1, 0}},
        {"RV", {1, 0, 0}, {0, 1, 0}}, {"ZV", {0, 0, 1}, {1, 0, 0}},  {"Z2", {0, 0, 1}, {0, 1, 0}},
        {"Z2", {1, 0, 0}, {0, 0, 1}}, {"VV", {1, 0, 0}, {0, 0, -1}}, {"TR", {1, 1, 1}, {2, 3, 4}},
        {"SC", {1, 1, 1}, {2, 3, 4}},
    };
    for (const auto &c : Cases) {
        const IPObjectStruct *M = Var(c.Mat);
        ASSERT_TRUE(M != nullptr && IP_IS_MAT_OBJ(M)) << c.Mat;
        // The product goes to a separate R, as In is part of the constant table.
        VrnPtType R;
        MatMultPtby4by4(R, c.In, *M->U.Mat);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(R[k], c.Want[k], 1e-12) << c.Mat << " " << k;
    }
}

TEST_F(FFBuiltinsTest, BezierPiecesJoinBackIntoTheCurve)
{
    // Order 4 with the two interior knots 0.3 and 1.4 gives three spans of unequal length, hence
    // three Bezier pieces.
    Out("c = cbspline(4, list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 2, 0), ctlpt(E3, 2, -1, 1), ctlpt(E3, 3, 3, 0),"
        " ctlpt(E3, 4, 0, 2), ctlpt(E3, 5, 1, 1)), list(0, 0, 0, 0, 0.3, 1.4, 2, 2, 2, 2));"
        "p = bsp2bzr(c); b = bzr2bsp(nth(p, 2));");
    const IPObjectStruct *P = Var("P");
    ASSERT_TRUE(P != nullptr && IP_IS_OLST_OBJ(P));
    ASSERT_EQ(IPListObjectLength(P), 3);
    // The pieces in P still belong to the script variable, so the chain is built from converted
    // B-spline curves that the test owns.
    CagdCrvStruct *Chain = nullptr, *Last = nullptr;
    for (int i = 0; i < 3; i++) {
        const CagdCrvStruct *Bzr = IPListObjectGet(P, i)->U.Crvs;
        EXPECT_EQ(Bzr->GType, CAGD_CBEZIER_TYPE);
        CagdCrvStruct *b = CagdCnvrtBzr2BspCrv(Bzr);
        (Last == nullptr ? Chain : Last->Pnext) = b;
        Last = b;
    }
    CagdCrvStruct *Joined = CagdMergeCrvList(Chain, 0);
    ASSERT_NE(Joined, nullptr);
    const CagdCrvStruct *Crv = Var("C")->U.Crvs;
    double t0, t1, j0, j1, A[3], B[3];
    CagdCrvDomain(Crv, &t0, &t1);
    CagdCrvDomain(Joined, &j0, &j1);
    /* Each piece runs over [0, 1]: the joined one over [0, 3], span by span. */
    const double Breaks[4] = {0, 0.3, 1.4, 2};
    // Walks the two curves span by span, since equal fractions of the whole domains would not
    // match. For s = 1 and f = 0.5 the original is taken at 0.3 + 0.5 * 1.1 = 0.85 and the joined
    // curve halfway through its second third. Both ends of a span are sampled, so the joints are
    // covered from either side.
    for (int s = 0; s < 3; s++)
        for (int i = 0; i <= 20; i++) {
            const double f = i / 20.0;
            CagdCrvEvalE3(Crv, Breaks[s] + f * (Breaks[s + 1] - Breaks[s]), A);
            CagdCrvEvalE3(Joined, j0 + (s + f) * (j1 - j0) / 3, B);
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(A[k], B[k], 1e-12) << s << " " << f;
        }
    EXPECT_EQ(Var("B")->U.Crvs->GType, CAGD_CBSPLINE_TYPE);
    // Merging leaves the chain to its owner, so the chain and the joined curve are both freed
    // here.
    CagdCrvFreeList(Chain);
    CagdCrvFree(Joined);
}

TEST_F(FFBuiltinsTest, PolygonsAreCachedAndPolylinesJoined)
{
    Out("s = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 1), ctlpt(E3, 2, 0, 0)),"
        " list(ctlpt(E3, 0, 1, 1), ctlpt(E3, 1, 1, 0), ctlpt(E3, 2, 1, 1))));"
        "a = gpolygon(s, 0); b = gpolygon(s, 0);");
    // The polygons are kept as an object attribute on the surface variable itself. The pointer is
    // saved before the third conversion so that the two can be compared.
    const IPObjectStruct *Cache = AttrIDGetObjectObjAttrib(Var("S"), 107);
    ASSERT_NE(Cache, nullptr);
    Out("c = gpolygon(s, 0);");
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Var("S"), 107), Cache); /* Converted once. */
    EXPECT_NE(Var("A"), Cache); /* Handed out as copies. */
    EXPECT_EQ(IPPolyListLen(Var("A")->U.Pl), IPPolyListLen(Var("B")->U.Pl));
    /* A string in the hierarchy is skipped with one note per leaf. */
    const std::string Said = Out("h = gpolygon(list(s, \"x\", list(\"y\")), 0);");
    const std::string Note = "Unconvertible to polygons object ignored";
    ASSERT_NE(Said.find(Note), std::string::npos) << Said;
    EXPECT_NE(Said.find(Note, Said.find(Note) + 1), std::string::npos) << Said;
    ASSERT_NE(Var("H"), nullptr);
    // Only the surface contributes polygons, so the count equals that of converting it alone.
    EXPECT_EQ(IPPolyListLen(Var("H")->U.Pl), IPPolyListLen(Var("A")->U.Pl));
    /* Polylines of a polygon and a curve; one point list of them all. */
    Out("tri = poly(list(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0)), 0);"
        "crv = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 1, 0), ctlpt(E3, 2, 0, 0)));"
        "pl = gpolyline(list(tri, crv), 0); pl1 = gpolyline(list(tri, crv), 1); pts = gpointlist(list(tri, crv), 5, "
        "1); ptl = gpointlist(list(tri, crv), "
        "5, 0);"
        "ns = gpolyline(\"str\", 0);");
    const IPObjectStruct *Pl = Var("PL"), *Pts = Var("PTS"), *Ptl = Var("PTL");
    ASSERT_TRUE(Pl != nullptr && Pts != nullptr && Ptl != nullptr);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Pl));
    // One polyline comes from the triangle and one from the curve.
    EXPECT_EQ(IPPolyListLen(Pl->U.Pl), 2);
    EXPECT_TRUE(IP_IS_POINTLIST_OBJ(Pts));
    EXPECT_EQ(IPPolyListLen(Pts->U.Pl), 1);
    /* The third number is the curve method too: the polylines of method 1. */
    const IPObjectStruct *Pl1 = Var("PL1");
    // The single point list must hold as many vertices as both polylines together, so none is
    // dropped or merged where the two are joined.
    EXPECT_EQ(IPVrtxListLen(Pts->U.Pl->PVertex),
              IPVrtxListLen(Pl1->U.Pl->PVertex) + IPVrtxListLen(Pl1->U.Pl->Pnext->PVertex));
    EXPECT_EQ(IPPolyListLen(Ptl->U.Pl), 2);
    // With nothing but a string there is nothing to convert, and no value is assigned.
    EXPECT_EQ(Var("NS"), nullptr);
}

TEST_F(FFBuiltinsTest, IncrementalCurvesThroughTheScript)
{
    // The curve under construction is kept between the calls, so these statements must run in this
    // order: start, first point, the sides to x = 3 and y = 4, and the closing call that returns
    // the curve.
    Out("i = crvbuild(0, nil()); n1 = crvbuild(1, list(0, 0)); n2 = crvbuild(2, list(3));"
        "n3 = crvbuild(3, list(4)); c = crvbuild(19, list(1, 2));");
    EXPECT_EQ(Num("I"), 0);
    EXPECT_EQ(Num("N1"), 0);
    EXPECT_EQ(Num("N3"), 2);
    const IPObjectStruct *C = Var("C");
    ASSERT_TRUE(C != nullptr && IP_IS_CRV_OBJ(C));
    /* The closed triangle (0, 0), (3, 0), (3, 4): its perimeter is 12. */
    EXPECT_NEAR(CagdCrvArcLenPoly(C->U.Crvs), 12, 1e-12);
}

} // namespace

namespace {

class FFShapesTest : public FFBuiltinsTest {
protected:
    /* Largest |dist(C(t), O) - R| of a curve variable over its domain. */
    static double RadialError(const char *Name, const double O[3], double R)
    {
        // The variable must exist and hold a curve, as neither is checked here.
        const CagdCrvStruct *Crv = Var(Name)->U.Crvs;
        double t0, t1, P[3], Worst = 0;
        CagdCrvDomain(Crv, &t0, &t1);
        // 401 samples with both ends of the domain included; the worst one is returned, so one bad
        // spot is enough to fail a test.
        for (int i = 0; i <= 400; i++) {
            CagdCrvEvalE3(Crv, t0 + (t1 - t0) * i / 400, P);
            Worst = std::fmax(Worst, std::fabs(std::sqrt((P[0] - O[0]) * (P[0] - O[0]) + (P[1] - O[1]) * (P[1] - O[1]) +
                                                         (P[2] - O[2]) * (P[2] - O[2])) -
                                               R));
        }
        return Worst;
    }
};

TEST_F(FFShapesTest, CurvePrimitivesLieOnTheirCircles)
{
    // a is a quarter circle given by start, centre and end, and b covers 270 degrees. p and t are
    // polynomial approximations of circles. n and q are taken at the same parameter of equal
    // circles, so that they can be compared.
    Out("a = arc(vector(1, 0, 0), vector(0, 0, 0), vector(0, 1, 0)); b = arc360(vector(1, 1, 0), 2, 0, 270);"
        "p = pcircle(vector(0, 0, 1), 3); t = pcircapx(vector(0, 0, 0), 1, 4, 4, 1e-5);"
        "h = chelix(2, 0.5, 1.5, 200, 12); n = cnormal(circle(vector(0, 0, 0), 2), 0.3);"
        "c = circle(vector(0, 0, 0), 2); q = ceval(c, 0.3);");
    const double O[3] = {0, 0, 0}, O1[3] = {1, 1, 0}, O2[3] = {0, 0, 1};
    // Rational arcs hold the radius to rounding error. A polynomial curve cannot trace a circle
    // exactly, so P and T get wider bounds: relative to the radius 3 for P, and the tolerance
    // asked for in the script for T.
    EXPECT_LT(RadialError("A", O, 1), 1e-12);
    EXPECT_LT(RadialError("B", O1, 2), 1e-12);
    EXPECT_LT(RadialError("P", O2, 3), 3e-4 * 3);
    EXPECT_LT(RadialError("T", O, 1), 1e-5);
    /* The helix keeps its radius about the Z axis (approximated). */
    const CagdCrvStruct *H = Var("H")->U.Crvs;
    double t0, t1, P[3];
    CagdCrvDomain(H, &t0, &t1);
    for (int i = 0; i <= 50; i++) {
        CagdCrvEvalE3(H, t0 + (t1 - t0) * i / 50, P);
        EXPECT_NEAR(std::hypot(P[0], P[1]), 1.5, 1e-2) << i;
    }
    /* The Frenet normal of a circle points at its centre. */
    const IPObjectStruct *N = Var("N"), *Q = Var("Q");
    ASSERT_TRUE(N != nullptr && Q != nullptr);
    double E[3];
    // The evaluated point may carry a weight, so it is brought to plain x, y, z before it is
    // compared.
    CagdCoerceToE3(E, Q->U.CtlPt.Coords, -1, Q->U.CtlPt.PtType);
    // The centre is the origin and the radius 2, so -E / 2 is the unit vector from the point to
    // the centre.
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(N->U.Vec[k], -E[k] / 2, 1e-12);
}

TEST_F(FFShapesTest, SurfaceEvaluationTangentsNormalsAndFields)
{
    /* S(u, v) = (u, v, u v) over [0, 1]^2. */
    Out("s = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)), list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 1))));"
        "p = seval(s, 0.3, 0.4); tu = stangent(s, col, 0.3, 0.4, 0); tv = stangent(s, row, 0.3, 0.4, 1);"
        "n = snormal(s, 0.3, 0.4); du = sderive(s, col); ii = sderive(sinteg(s, row), row);"
        "m = smoebius(s, 1, col);");
    // The trimmed surface gets a copy, so that it and the variable S do not hold the same record.
    Define("TS", IPGenTRIMSRFObject(TrimSrfNew(CagdSrfCopy(Var("S")->U.Srfs), nullptr, 0)));
    Out("pt = seval(ts, 0.3, 0.4);");
    ASSERT_NE(Var("PT"), nullptr);
    // Compared without a tolerance: wrapping the surface as a trimmed one must not change the
    // value at all.
    EXPECT_EQ(Var("PT")->U.CtlPt.Coords[3], Var("P")->U.CtlPt.Coords[3]);
    const IPObjectStruct *P = Var("P"), *Tu = Var("TU"), *Tv = Var("TV"), *N = Var("N");
    ASSERT_TRUE(P != nullptr && Tu != nullptr && Tv != nullptr && N != nullptr);
    // Coords[0] is the weight, so z is Coords[3]: 0.3 * 0.4 = 0.12.
    EXPECT_NEAR(P->U.CtlPt.Coords[3], 0.12, 1e-15);
    // The u tangent is (1, 0, v), and with the last argument 0 it keeps its length, so its z is
    // 0.4. The v tangent (0, 1, u) was asked for with 1 and comes out with unit length.
    EXPECT_NEAR(Tu->U.Vec[2], 0.4, 1e-15);
    EXPECT_NEAR(std::hypot(Tv->U.Vec[1], Tv->U.Vec[2]), 1, 1e-15);
    // The cross product of (1, 0, v) and (0, 1, u) is (-v, -u, 1), whose length at (0.3, 0.4) is
    // the root of 1.25.
    const double L = std::sqrt(0.16 + 0.09 + 1);
    EXPECT_NEAR(N->U.Vec[0], -0.4 / L, 1e-12);
    EXPECT_NEAR(N->U.Vec[1], -0.3 / L, 1e-12);
    EXPECT_NEAR(N->U.Vec[2], 1 / L, 1e-12);
    // Du must be (1, 0, v). Ii is the derivative of an integral in the same direction, and M a
    // reparametrization with ratio 1; both must give back S.
    const CagdSrfStruct *S = Var("S")->U.Srfs, *Du = Var("DU")->U.Srfs, *Ii = Var("II")->U.Srfs, *M = Var("M")->U.Srfs;
    for (double u : {0.0, 0.25, 0.7})
        for (double v : {0.1, 0.5, 1.0}) {
            double A[3], B[3];
            CagdSrfEvalE3(Du, u, v, A);
            EXPECT_NEAR(A[0], 1, 1e-12);
            EXPECT_NEAR(A[2], v, 1e-12);
            CagdSrfEvalE3(S, u, v, B);
            for (const CagdSrfStruct *Same : {Ii, M}) {
                CagdSrfEvalE3(Same, u, v, A);
                for (int k = 0; k < 3; k++)
                    EXPECT_NEAR(A[k], B[k], 1e-12) << u << " " << v;
            }
        }
}

TEST_F(FFShapesTest, TypedListReaders)
{
    // A curve, a number and a string at indices 0 to 2: one right and several wrong kinds for the
    // readers below.
    Out("l = list(circle(vector(0, 0, 0), 1), 2, \"x\");");
    const IPObjectStruct *L = Var("L");
    // The reader returns the curve in the list itself, not a copy, so the caller must not free it.
    EXPECT_EQ(GetListCurveElement(L, 0), L->U.Lst.PObjList[0]->U.Crvs);
    std::size_t From = Sink.Entries.size();
    // The three refusals in turn: an element that is no curve, an index one past the last, and an
    // argument that is no list.
    EXPECT_EQ(GetListCurveElement(L, 1), nullptr);
    EXPECT_EQ(GetListCurveElement(L, 3), nullptr);
    EXPECT_EQ(GetListCurveElement(L->U.Lst.PObjList[1], 0), nullptr);
    // The two differ only in the second type, where Bad asks for a string but the list holds the
    // number 2. The entry 100 accepts the string at index 2.
    const int Good[3] = {IP_OBJ_CURVE, IP_OBJ_NUMERIC, 100}, Bad[3] = {IP_OBJ_CURVE, IP_OBJ_STRING, 100};
    IPObjectStruct **Params = GetListParamsOfTypes(L, Good, 3, "Test");
    ASSERT_NE(Params, nullptr);
    EXPECT_EQ(Params[1], L->U.Lst.PObjList[1]);
    // Only the array of pointers belongs to the caller; the objects it points to stay with the
    // list.
    std::free(Params);
    EXPECT_EQ(GetListParamsOfTypes(L, Bad, 3, "Test"), nullptr);
    // The types match as far as they go, but the list has three members where two are asked for,
    // so the size alone refuses it.
    EXPECT_EQ(GetListParamsOfTypes(L, Good, 2, "Test"), nullptr);
    std::string Said;
    for (std::size_t i = From; i < Sink.Entries.size(); i++)
        Said += Sink.Entries[i].Text;
    for (const char *Msg :
         {"Expected a curve paramater", "Invalid index in list", "Parameter was expected to be a list",
          "Test: list parameter 1 (first parameter index 0) is of type numeric (should be a string).",
          "Test: Expected a list of parameters of size 2."})
        EXPECT_NE(Said.find(Msg), std::string::npos) << Msg << "\n" << Said;
}

} // namespace
