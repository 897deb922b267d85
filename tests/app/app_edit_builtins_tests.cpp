/* The free-form editing built-ins seen from outside: scripts run by the   */
/* real program (option Q), their PRINTF lines and messages read from its  */
/* log, and the numbers checked against the closed forms of the fixtures:  */
/* Q(t) = (2t, 4t - 4t^2) and S(u, v) = (u, v, uv) on [0, 1]^2.           */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

using Rows = std::vector<std::vector<double>>;

/* Q, S (a bicubic 4 x 4 B-spline) and S3 (a biquadratic 3 x 3 one) of the */
/* same saddle.                                                             */
std::string Definitions()
{
    // Control point (i, j) is (i, j, i * j / (n - 1)) / (n - 1), written as a quotient for the
    // script to work out, so no digits are lost in the text. For n = 4, i = 1, j = 2 it is (1/3,
    // 2/3, 2/9). Evenly spaced points like these, as many as the order each way, give exactly (u,
    // v, uv). The inner list runs along u.
    auto Mesh = [](int n) {
        std::string m = "list(";
        for (int j = 0; j < n; j++) {
            m += std::string(j > 0 ? ", " : "") + "list(";
            for (int i = 0; i < n; i++)
                m += std::string(i > 0 ? ", " : "") + "ctlpt(E3, " + std::to_string(i) + " / " + std::to_string(n - 1) +
                     ", " + std::to_string(j) + " / " + std::to_string(n - 1) + ", " + std::to_string(i * j) + " / " +
                     std::to_string((n - 1) * (n - 1)) + ")";
            m += ")";
        }
        return m + ")";
    };
    return "q = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1));\n"
           "s = sbspline(4, 4, " +
           Mesh(4) +
           ", list(list(kv_open), list(kv_open)));\n"
           "s3 = sbspline(3, 3, " +
           Mesh(3) + ", list(list(kv_open), list(kv_open)));\n";
}

// A script PRINTF of Count numbers; Values must hold just as many, separated by commas. No
// semicolon follows it, so it can be the body of a FOR loop, and a caller using it as a statement
// adds one.
std::string Printf(const std::string &Key, const std::string &Values, int Count)
{
    std::string F;
    for (int i = 0; i < Count; i++)
        F += " %.17g";
    return "printf(\"" + Key + F + "\\\\n\", list(" + Values + "))";
}

/* N samples of curve C (a variable) over its domain: "KEY x y". */
std::string SampleCrv(const std::string &Key, const std::string &C, int N = 1000)
{
    // The domain goes out first, on a line of its own under KEYDOM, and CrvDev needs it. The
    // samples run from one end of the domain to the other, both included, so N must be at least 2.
    // The script's d, i and p are overwritten, so a test must not keep anything in them across
    // this text.
    return "d = pdomain(" + C + "); " + Printf(Key + "DOM", "nth(d, 1), nth(d, 2)", 2) + ";\n" + "for (i = 0, 1, " +
           std::to_string(N - 1) + ", p = ceval(" + C + ", nth(d, 1) + (nth(d, 2) - nth(d, 1)) * i / " +
           std::to_string(N - 1) + "): " + Printf(Key, "coord(p, 1), coord(p, 2)", 2) + ");\n";
}

/* An N x N grid of samples of surface Srf over its domain: "KEY x y z". */
std::string SampleSrf(const std::string &Key, const std::string &Srf, int N = 21)
{
    const std::string n = std::to_string(N - 1);
    // u is the outer loop and v the inner one, so sample (i, j) is line i * N + j, the order in
    // which SrfDev reads them. The script's d, i, j and p are overwritten.
    return "d = pdomain(" + Srf + "); " + Printf(Key + "DOM", "nth(d, 1), nth(d, 2), nth(d, 3), nth(d, 4)", 4) + ";\n" +
           "for (i = 0, 1, " + n + ", for (j = 0, 1, " + n + ", p = seval(" + Srf +
           ", nth(d, 1) + (nth(d, 2) - nth(d, 1)) * i / " + n + ", nth(d, 3) + (nth(d, 4) - nth(d, 3)) * j / " + n +
           "): " + Printf(Key, "coord(p, 1), coord(p, 2), coord(p, 3)", 3) + "));\n";
}

/* The control points of curve C: "KEY x y". */
std::string CtlPts(const std::string &Key, const std::string &C)
{
    // COORD counts a curve's control points from 0, and within a point 1 and 2 are x and y. Two
    // equal points in a row would show as one line, because the echo drops repeats, so this suits
    // curves whose neighbouring points differ.
    return "for (i = 0, 1, sizeof(" + C + ") - 1, p = coord(" + C +
           ", i): " + Printf(Key, "coord(p, 1), coord(p, 2)", 2) + ");\n";
}

/* The knots of curve C, one "KEY i t" line each (the echo to standard    */
/* error skips a line equal to the one before, so each carries its index). */
std::string KnotLines(const std::string &Key, const std::string &C)
{
    // FFKNTVEC gives a list of knot vectors, of which a curve's is the first. NTH counts from 1,
    // hence the loop from 1. The script's k and i are overwritten, but p is not.
    return "k = nth(ffkntvec(" + C + "), 1); for (i = 1, 1, sizeof(k), " + Printf(Key, "i, nth(k, i)", 2) + ");\n";
}

/* The last numbers of the lines, in order. */
std::vector<double> Flat(const Rows &R)
{
    // For lines from KnotLines this drops the index and keeps the knot. Each row must hold at
    // least one number.
    std::vector<double> v;
    for (const auto &r : R)
        v.push_back(r.back());
    return v;
}

// The closed form of the script's q: the control points (0, 0), (1, 2), (2, 0) give x = 2t and y =
// 4t(1 - t), so Q(0.5) = (1, 1). P must have room for two numbers.
void Q(double t, double *P)
{
    P[0] = 2 * t;
    P[1] = 4 * t - 4 * t * t;
}

class AppEditBuiltinsTest : public AppFixture {
protected:
    /* The log of the script after the definitions. */
    std::string Script(const std::string &Text) { return ScriptLog(Definitions() + Text); }

    /* Every line "KEY v1 v2 .." of the log, as its numbers. */
    static Rows Lines(const std::string &Log, const std::string &Key) { return LogLines(Log, Key); }

    /* The samples KEY of a curve over [a, b] against Ref over [c, d]. */
    static double CrvDev(const std::string &Log, const std::string &Key, double a, double b,
                         std::function<void(double, double *)> Ref, double c, double d)
    {
        // The result is the largest distance between a sample and the reference point at the same
        // fraction of the way. [c, d] differs from [a, b] only when the curve was reparametrised:
        // with [2, 5] against [0, 1], the sample at 3.5 is compared with Ref(0.5).
        const Rows Dom = Lines(Log, Key + "DOM"), P = Lines(Log, Key);
        // A wrong domain or too few samples counts as an infinite deviation, so the caller's
        // EXPECT_LT fails instead of passing on no data. The domain must match exactly.
        if (Dom.size() != 1 || Dom[0] != std::vector<double>{a, b} || P.size() < 2)
            return INFINITY;
        double Max = 0;
        for (size_t i = 0; i < P.size(); i++) {
            double R[2];
            Ref(c + (d - c) * i / (P.size() - 1), R);
            Max = std::fmax(Max, std::hypot(P[i][0] - R[0], P[i][1] - R[1]));
        }
        return Max;
    }

    /* The samples KEY of a surface over Domain against (u, v, uv), or      */
    /* (v, u, uv) when Swapped.                                             */
    static double SrfDev(const std::string &Log, const std::string &Key, std::vector<double> Domain,
                         bool Swapped = false)
    {
        const Rows Dom = Lines(Log, Key + "DOM"), P = Lines(Log, Key);
        // The grid's side comes from the number of lines: 441 give 21. With 440 the root still
        // rounds to 21, but 21 * 21 is not 440, so the check below returns INFINITY.
        const int N = static_cast<int>(std::lround(std::sqrt(P.size())));
        if (Dom.size() != 1 || Dom[0] != Domain || N < 2 || static_cast<size_t>(N * N) != P.size())
            return INFINITY;
        double Max = 0;
        for (int i = 0; i < N; i++)
            for (int j = 0; j < N; j++) {
                const double u = Domain[0] + (Domain[1] - Domain[0]) * i / (N - 1);
                const double v = Domain[2] + (Domain[3] - Domain[2]) * j / (N - 1);
                // After SREVERSE the first parameter runs along y, so the expected point at (u, v)
                // is (v, u, uv).
                const double x = Swapped ? v : u, y = Swapped ? u : v;
                const std::vector<double> &p = P[i * N + j];
                Max = std::fmax(Max, std::hypot(p[0] - x, p[1] - y, p[2] - x * y));
            }
        return Max;
    }
};

} // namespace

TEST_F(AppEditBuiltinsTest, CurveDivisionRaiseRefinementRegionAndReductionFollowTheParabola)
{
    // Lines are printed under different keys for each result, and the curves are built in order:
    // RD reduces ra, the curve that CRAISE made, so the pair is checked as a round trip.
    const std::string Log =
        Script("attrib(q, \"tag\", 7); l = cdivide(q, 0.5); l1 = nth(l, 1); l2 = nth(l, 2);\n" +
               Printf("TAG", "sizeof(l), getattr(l1, \"tag\"), getattr(l2, \"tag\")", 3) + ";\n" + CtlPts("L1P", "l1") +
               CtlPts("L2P", "l2") + SampleCrv("L1", "l1") + SampleCrv("L2", "l2") + "ra = craise(q, 4);\n" +
               CtlPts("RAP", "ra") + SampleCrv("RA", "ra") + "rf = crefine(q, 0, list(0.5));\n" + CtlPts("RFP", "rf") +
               KnotLines("RFK", "rf") + SampleCrv("RF", "rf") + "rg = cregion(q, 0.25, 0.75);\n" +
               SampleCrv("RG", "rg") + "rd = creduce(ra, 3);\n" + CtlPts("RDP", "rd") + SampleCrv("RD", "rd"));
    // Two halves, each with the attribute that was put on q before the division.
    EXPECT_EQ(Lines(Log, "TAG"), (Rows{{2, 7, 7}})) << Log;
    // Halving the control polygon gives these points, (0.5, 1) being the middle of (0, 0) and (1,
    // 2). All are exact in binary, so they are compared without a tolerance.
    EXPECT_EQ(Lines(Log, "L1P"), (Rows{{0, 0}, {0.5, 1}, {1, 1}}));
    EXPECT_EQ(Lines(Log, "L2P"), (Rows{{1, 1}, {1.5, 1}, {2, 0}}));
    // Raising from order 3 to 4 puts the inner points at P0/3 + 2 P1/3 = (2/3, 4/3) and 2 P1/3 +
    // P2/3 = (4/3, 4/3), with the ends kept.
    const Rows Raised = Lines(Log, "RAP"), Expect = {{0, 0}, {2 / 3.0, 4 / 3.0}, {4 / 3.0, 4 / 3.0}, {2, 0}};
    ASSERT_EQ(Raised.size(), 4u) << Log;
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 2; c++)
            EXPECT_NEAR(Raised[i][c], Expect[i][c], 1e-15);
    // One new knot at 0.5 replaces the middle point by the middles of the two legs; the curve and
    // its domain stay as they are.
    EXPECT_EQ(Lines(Log, "RFP"), (Rows{{0, 0}, {0.5, 1}, {1.5, 1}, {2, 0}}));
    EXPECT_EQ(Flat(Lines(Log, "RFK")), (std::vector<double>{0, 0, 0, 0.5, 1, 1, 1}));
    // Divided pieces and regions keep their own part of the parameter range and are not moved to
    // [0, 1], so each is compared with Q over the same interval.
    EXPECT_LT(CrvDev(Log, "L1", 0, 0.5, Q, 0, 0.5), 1e-12);
    EXPECT_LT(CrvDev(Log, "L2", 0.5, 1, Q, 0.5, 1), 1e-12);
    EXPECT_LT(CrvDev(Log, "RA", 0, 1, Q, 0, 1), 1e-12);
    EXPECT_LT(CrvDev(Log, "RF", 0, 1, Q, 0, 1), 1e-12);
    EXPECT_LT(CrvDev(Log, "RG", 0.25, 0.75, Q, 0.25, 0.75), 1e-12);
    /* Reducing the raised curve gives Q back. */
    const Rows Back = Lines(Log, "RDP");
    ASSERT_EQ(Back.size(), 3u) << Log;
    const double QPts[3][2] = {{0, 0}, {1, 2}, {2, 0}};
    for (int i = 0; i < 3; i++)
        for (int c = 0; c < 2; c++)
            EXPECT_NEAR(Back[i][c], QPts[i][c], 1e-12);
    EXPECT_LT(CrvDev(Log, "RD", 0, 1, Q, 0, 1), 1e-12);
}

TEST_F(AppEditBuiltinsTest, SurfaceDivisionRegionRefinementRaiseMergeAndReversalKeepTheSaddle)
{
    // COL is the u direction and ROW is v, as the expected domains show: dividing in COL at 0.5
    // halves u, and the region in ROW cuts v to [0.25, 0.75].
    const std::string Log =
        Script("dv = sdivide(s, col, 0.5); d1 = nth(dv, 1); d2 = nth(dv, 2);\n" + SampleSrf("D1", "d1") +
               SampleSrf("D2", "d2") + "g = sregion(s, row, 0.25, 0.75);\n" + SampleSrf("G", "g") +
               "f = srefine(s, col, 0, list(0.3, 0.6));\n" + SampleSrf("F", "f") + "h = sraise(s, row, 5);\n" +
               SampleSrf("H", "h") + Printf("HORD", "nth(fforder(h), 1), nth(fforder(h), 2)", 2) + ";\n" +
               "m = smerge(d1, d2, col, 1);\n" + SampleSrf("M", "m") + "r = sreverse(s);\n" + SampleSrf("R", "r") +
               "three = mergetype(list(d1, d2, h), 8, -1, 0); rr = sreverse(three);\n" +
               "for (i = 0, 1, 2, d = pdomain(coord(rr, i)): " + Printf("RRV", "nth(d, 3), nth(d, 4)", 2) + ");\n" +
               Printf("RRN", "sizeof(rr), nth(fforder(coord(rr, 0)), 1)", 2) + ";\n");
    EXPECT_LT(SrfDev(Log, "D1", {0, 0.5, 0, 1}), 1e-12) << Log;
    EXPECT_LT(SrfDev(Log, "D2", {0.5, 1, 0, 1}), 1e-12);
    EXPECT_LT(SrfDev(Log, "G", {0, 1, 0.25, 0.75}), 1e-12);
    EXPECT_LT(SrfDev(Log, "F", {0, 1, 0, 1}), 1e-12);
    EXPECT_LT(SrfDev(Log, "H", {0, 1, 0, 1}), 1e-12);
    // Only the order in the raised direction changes, from (4, 4) to (4, 5).
    EXPECT_EQ(Lines(Log, "HORD"), (Rows{{4, 5}}));
    // Merging the two halves in the direction of their division has to bring back the whole saddle
    // over [0, 1].
    EXPECT_LT(SrfDev(Log, "M", {0, 1, 0, 1}), 1e-12);
    EXPECT_LT(SrfDev(Log, "R", {0, 1, 0, 1}, true), 1e-12);
    /* Three surfaces reversed come out third, second, first. */
    EXPECT_EQ(Lines(Log, "RRV"), (Rows{{0, 1}, {0.5, 1}, {0, 0.5}})) << Log;
    // h had the orders (4, 5); reversed it has 5 first, which again shows that the third surface
    // now leads.
    EXPECT_EQ(Lines(Log, "RRN"), (Rows{{3, 5}}));
}

TEST_F(AppEditBuiltinsTest, PlusAndMergeTypeJoinSegmentsAndFindCoincidentPoints)
{
    // Adding two control points makes a segment, and adding two segments that share an end makes
    // one curve through the corner (1, 0).
    const std::string Log =
        Script("s1 = ctlpt(E2, 0, 0) + ctlpt(E2, 1, 0); s2 = ctlpt(E2, 1, 0) + ctlpt(E2, 1, 1); m = s1 + s2;\n" +
               CtlPts("MP", "m") + SampleCrv("M", "m", 201) +
               "t = mergetype(list(s1, list(ctlpt(E2, 1, 1) + ctlpt(E2, 1, 0))), 7, 1e-6, 0);\n" +
               Printf("TN", "sizeof(t)", 1) + ";\n" + CtlPts("TP", "t") +
               "ix = mergetype(list(point(0, 0, 0), point(1, 0, 0), point(0, 0, 1e-9)), 3, 1e-6, 0);\n" +
               Printf("IX", "nth(ix, 1), nth(ix, 2), nth(ix, 3)", 3) + ";\n" +
               "bad = ctlpt(E2, 0, 0) + point(1, 0, 0);\n" + Printf("AFTER", "1", 1) + ";\n");
    EXPECT_EQ(Lines(Log, "MP"), (Rows{{0, 0}, {1, 0}, {1, 1}})) << Log;
    const Rows M = Lines(Log, "M");
    ASSERT_EQ(M.size(), 201u);
    double Corner = INFINITY;
    for (const auto &p : M) {
        // Each sample must lie on one of the two legs, y = 0 or x = 1, so the smaller of its
        // distances to them is taken.
        EXPECT_LT(std::fmin(std::fabs(p[1]), std::fabs(p[0] - 1)), 1e-12);
        Corner = std::fmin(Corner, std::hypot(p[0] - 1, p[1]));
    }
    // A sample has to hit the corner itself. Of 201 samples, number 100 is in the middle of the
    // domain, where two equal legs join; an even count would step over it.
    EXPECT_LT(Corner, 1e-12);
    EXPECT_EQ(M.front(), (std::vector<double>{0, 0}));
    EXPECT_EQ(M.back(), (std::vector<double>{1, 1}));
    /* Touching segments, one reversed, merge into one curve of 3 points. */
    EXPECT_EQ(Lines(Log, "TN"), (Rows{{3}}));
    EXPECT_EQ(Lines(Log, "TP"), (Rows{{0, 0}, {1, 0}, {1, 1}}));
    // The answer holds one index for each point: the third is 1e-9 from the first, within the
    // tolerance of 1e-6, and so gets the first one's index, 0.
    EXPECT_EQ(Lines(Log, "IX"), (Rows{{0, 1, 0}}));
    /* A control point and a point do not merge; the script goes on. */
    EXPECT_TRUE(Has(Log, "Curve/CtlPt was expected.")) << Log;
    EXPECT_EQ(Lines(Log, "AFTER"), (Rows{{1}}));
}

TEST_F(AppEditBuiltinsTest, ReparametrisationMapsDomainsAndWholePeriodicKnotVectors)
{
    // The script's p is a curve here, so its knots and domain are printed before SampleSrf
    // overwrites p.
    const std::string Log = Script(
        "r = creparam(q, 2, 5);\n" + SampleCrv("R", "r") +
        "p = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0), ctlpt(E2, 3, 3), ctlpt(E2, 4, 0)),"
        " list(0, 0.5, 1.5, 2, 3.5, 4, 4.2, 5, 6, 7));\n"
        "rp = creparam(p, 0, 1);\n" +
        KnotLines("PK", "p") + KnotLines("RPK", "rp") + Printf("PD", "nth(pdomain(p), 1), nth(pdomain(p), 2)", 2) +
        ";\n" + "rs = sreparam(s, col, -1, 1);\n" + SampleSrf("RS", "rs"));
    EXPECT_LT(CrvDev(Log, "R", 2, 5, Q, 0, 1), 1e-12) << Log;
    const std::vector<double> PK = Flat(Lines(Log, "PK")), RPK = Flat(Lines(Log, "RPK"));
    const Rows PD = Lines(Log, "PD");
    // Five control points of order 3 need 8 knots when the curve is not periodic; the 10 here
    // include the order - 1 = 2 more of a periodic one.
    ASSERT_EQ(PK.size(), 10u) << Log;
    ASSERT_EQ(RPK.size(), 10u) << Log;
    ASSERT_EQ(PD.size(), 1u);
    // The domain is read back from the script. The same linear map must apply to the knots outside
    // it, so one before t0 ends up below 0 and one after t1 above 1.
    const double t0 = PD[0][0], t1 = PD[0][1];
    for (int i = 0; i < 10; i++)
        EXPECT_NEAR(RPK[i], (PK[i] - t0) / (t1 - t0), 1e-12) << i;
    /* The u domain moved to [-1, 1]: RS(-1 + 2u, v) = S(u, v). */
    const Rows RS = Lines(Log, "RS");
    EXPECT_EQ(Lines(Log, "RSDOM"), (Rows{{-1, 1, 0, 1}}));
    ASSERT_EQ(RS.size(), 441u);
    // SrfDev does not fit here, since it expects x to equal the parameter u. The parameter now
    // runs over [-1, 1] while x still goes from 0 to 1, so the points are checked by their place
    // in the grid.
    for (int i = 0; i < 21; i++)
        for (int j = 0; j < 21; j++) {
            const double u = i / 20.0, v = j / 20.0;
            EXPECT_NEAR(RS[i * 21 + j][0], u, 1e-12);
            EXPECT_NEAR(RS[i * 21 + j][2], u * v, 1e-12);
        }
}

TEST_F(AppEditBuiltinsTest, CompatibilityEditingMeshesAndIsoCurves)
{
    // FFCOMPAT changes its arguments in place, so copies are taken first: c0 gives the samples
    // from before, and the edits and the refused call use q0. The iso curve and the mesh have
    // their own loops because SampleCrv and CtlPts print only x and y. Printing i and kk with each
    // mesh point keeps equal neighbours from being dropped by the echo.
    const std::string Log = Script(
        "c = cbspline(4, list(ctlpt(E2, 0, 1), ctlpt(E2, 1, 3), ctlpt(E2, 2, -1), ctlpt(E2, 3, 0), ctlpt(E2, 4, 2)),"
        " list(0, 0, 0, 0, 0.3, 1, 1, 1, 1));\n"
        "c0 = c; q0 = q;\n" +
        SampleCrv("C0", "c0") + "ffcompat(q, c);\n" + Printf("ORD", "nth(fforder(q), 1), nth(fforder(c), 1)", 2) +
        ";\n" + KnotLines("QK", "q") + KnotLines("CK", "c") + SampleCrv("QC", "q") + SampleCrv("CC", "c") +
        "e = ceditpt(q0, ctlpt(E2, 1, 3), 1); de = ceditpt(q0, 0, 1);\n" + CtlPts("EP", "e") +
        Printf("DN", "nth(ffmsize(de), 1)", 1) + ";\n" + "cm = cmesh(s, row, 1);\n" + Printf("CMN", "sizeof(cm)", 1) +
        ";\n" + "for (i = 0, 1, 3, p = coord(cm, i): " + Printf("CM", "coord(p, 1), coord(p, 2), coord(p, 3)", 3) +
        ");\n" + "cs = csurface(s, col, 0.3);\n" + "d = pdomain(cs); for (i = 0, 1, 999, p = ceval(cs, i / 999): " +
        Printf("CS", "coord(p, 1), coord(p, 2), coord(p, 3)", 3) + ");\n" + "fm = ffmesh(s3);\n" +
        Printf("FMN", "sizeof(fm)", 1) + ";\n" +
        "for (i = 0, 1, sizeof(fm) - 1, pl = coord(fm, i): for (kk = 0, 1, sizeof(pl) - 1, w = coord(pl, kk): " +
        Printf("FM", "i, kk, coord(w, 0), coord(w, 1), coord(w, 2)", 5) + "));\n" + "ffcompat(q0, s);\n" +
        Printf("AFTER", "1", 1) + ";\n");
    EXPECT_EQ(Lines(Log, "ORD"), (Rows{{4, 4}})) << Log;
    const std::vector<double> QK = Flat(Lines(Log, "QK")), CK = Flat(Lines(Log, "CK"));
    // q is raised to order 4 and gets c's inner knot 0.3, so both vectors hold 4 + 1 + 4 = 9
    // knots.
    EXPECT_EQ(QK.size(), 9u) << Log;
    EXPECT_EQ(QK, CK);
    EXPECT_LT(CrvDev(Log, "QC", 0, 1, Q, 0, 1), 1e-12);
    /* The cubic is unchanged: its samples match those taken before. */
    const Rows C0 = Lines(Log, "C0"), CC = Lines(Log, "CC");
    ASSERT_EQ(C0.size(), CC.size());
    for (size_t i = 0; i < C0.size(); i++)
        EXPECT_LT(std::hypot(C0[i][0] - CC[i][0], C0[i][1] - CC[i][1]), 1e-12) << i;
    // A control point as the second argument replaces point 1; the number 0 in its place removes
    // it, which leaves the 2 points checked next.
    EXPECT_EQ(Lines(Log, "EP"), (Rows{{0, 0}, {1, 3}, {2, 0}}));
    EXPECT_EQ(Lines(Log, "DN"), (Rows{{2}}));
    EXPECT_EQ(Lines(Log, "CMN"), (Rows{{4}}));
    const Rows CM = Lines(Log, "CM");
    ASSERT_EQ(CM.size(), 4u);
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(CM[i][0], i / 3.0, 1e-15);
        EXPECT_NEAR(CM[i][1], 1 / 3.0, 1e-15);
        EXPECT_NEAR(CM[i][2], i / 9.0, 1e-15);
    }
    /* CSURFACE(S, COL, 0.3)(v) = SEVAL(S, 0.3, v). */
    const Rows CS = Lines(Log, "CS");
    ASSERT_EQ(CS.size(), 1000u);
    for (int i = 0; i < 1000; i++) {
        const double v = i / 999.0;
        EXPECT_LT(std::hypot(CS[i][0] - 0.3, CS[i][1] - v, CS[i][2] - 0.3 * v), 1e-12) << i;
    }
    /* The 3 x 3 mesh: 3 rows and 3 columns through its 9 points. */
    EXPECT_EQ(Lines(Log, "FMN"), (Rows{{6}}));
    // Every mesh point lies on one row and one column, so over the six polylines each must turn up
    // exactly twice.
    int Seen[3][3] = {};
    for (const auto &p : Lines(Log, "FM")) {
        // The coordinates are 0, 0.5 or 1, so doubling them gives the indices; the check below
        // keeps them inside Seen before it is indexed.
        const long i = std::lround(p[2] * 2), j = std::lround(p[3] * 2);
        ASSERT_TRUE(i >= 0 && i < 3 && j >= 0 && j < 3);
        EXPECT_NEAR(p[4], i * j / 4.0, 1e-15);
        Seen[i][j]++;
    }
    for (auto &r : Seen)
        for (int n : r)
            EXPECT_EQ(n, 2);
    // A curve with a surface is refused, but unlike the cases of the next test this does not end
    // the script: AFTER is still printed.
    EXPECT_TRUE(Has(Log, "Only two crvs/srfs/trivars expected.")) << Log;
    EXPECT_EQ(Lines(Log, "AFTER"), (Rows{{1}}));
}

/* Refusals end their script: one run each, the message in the log. */
TEST_F(AppEditBuiltinsTest, RefusalsNameTheirReason)
{
    // q has order 3 and the points 0 to 2, so reducing or raising it to 3 is refused, as is index
    // 5. The last message shows that 1303, passed as a plain number in two other cases, is the
    // value of DEPTH, a direction that surfaces do not have.
    const struct {
        const char *Script, *Message;
    } Cases[] = {
        {"r = creduce(q, 3);", "Order to reduce to larger then current order"},
        {"r = craise(q, 3);", "Order to raise to less then current order"},
        {"r = mergetype(list(s, s3), 8, 1e-6, 1303);", "MergeType: Invalid merging direction."},
        {"r = creparam(q, param_chord, 1);", "SREPARAM: Wrong parametrization spec."},
        {"r = sreparam(s, 1303, 0, 1);", "SREPARAM: Wrong parametric direction."},
        {"r = ffkntlns(q, 0);", "FFKntLns: unable to compute knot lines for given object"},
        {"r = crefine(q, 0, list(0.5, \"x\"));", "REFINE: Non numeric object found in list, empty object result."},
        {"r = ceditpt(q, ctlpt(E2, 1, 1), 5);", "CEDITPT: Index 5 out of range [0, 2]."},
        {"r = sdivide(s, depth, 0.5);", "SDIVIDE: Invalid direction 1303, COL or ROW expected."},
    };
    for (const auto &c : Cases) {
        // The definitions are run again for each case, so no case depends on what another has left
        // behind.
        const std::string Log = Script(std::string(c.Script) + "\n");
        EXPECT_TRUE(Has(Log, c.Message)) << c.Script << "\n" << Log;
    }
}
