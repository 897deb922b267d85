/* Offsets, their self-intersections and trimming, shells and rounded     */
/* corners seen from outside: scripts run by the real program (option Q), */
/* their PRINTF lines read from the log and checked against geometry.      */
/* Q(t) = (2t, 4t - 4t^2) has radius of curvature 1/2 at its apex, its    */
/* centre of curvature to its right.                                        */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

using namespace tarvex_app;

namespace {

// Script puts these statements in front of each script. The patch pl covers the square from -1 to
// 1 in x and y with parameters 0 to 1, so x = 2u - 1 and y = 2v - 1; the expected values of the
// trimmed plane rest on that mapping. The zero in endv is the value the refusal cases expect to
// find unchanged.
const char *Definitions =
    "q = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1));\n"
    "c = circle(vector(0, 0, 0), 1);\n"
    "sq = poly(list(point(0, 0, 0), point(1, 0, 0), point(1, 1, 0), point(0, 1, 0)), false);\n"
    "pl = sbezier(list(list(ctlpt(E3, -1, -1, 0), ctlpt(E3, 1, -1, 0)), list(ctlpt(E3, -1, 1, 0), ctlpt(E3, 1, "
    "1, 0))));\n"
    "endv = 0;\n";

/* "KEY e": the largest | |(x, y)| - R | over N samples of curve C. */
std::string RadiusCheck(const std::string &Key, const std::string &C, double R, int N = 200)
{
    // The samples lie at start + (end - start) * k / (N - 1) for k = 0 .. N - 1, so both ends of
    // the domain are included and N must be at least 2. The text of C is pasted into the loop as
    // well, so it must not refer to the script variables e, d, k, p or r, which are overwritten
    // here. R passes through std::to_string, which keeps six decimals: 1.5 becomes 1.500000, but a
    // finer radius would be rounded.
    return "e = 0;\nd = pdomain(" + C + ");\nfor (k = 0, 1, " + std::to_string(N - 1) + ", p = coerce(ceval(" + C +
           ", nth(d, 1) + (nth(d, 2) - nth(d, 1)) * k / " + std::to_string(N - 1) +
           "), E3): r = abs(sqrt(coord(p, 1) ^ 2 + coord(p, 2) ^ 2) - " + std::to_string(R) +
           "): if (r > e, e = r));\nprintf(\"" + Key + " %.17g\\n\", list(e));\n";
}

/* "KEY lo hi": the least and largest |(x, y)| over N samples of curve C. */
std::string RadiusRange(const std::string &Key, const std::string &C, int N = 200)
{
    // The starting values lie beyond the radii expected here, so the first sample replaces both.
    // The sampling is that of RadiusCheck, ends included, which matters where an extreme lies at
    // an end of the curve, as it does for a linearly growing offset distance.
    return "lo = 1e10;\nhi = 0;\nd = pdomain(" + C + ");\nfor (k = 0, 1, " + std::to_string(N - 1) +
           ", p = coerce(ceval(" + C + ", nth(d, 1) + (nth(d, 2) - nth(d, 1)) * k / " + std::to_string(N - 1) +
           "), E3): r = sqrt(coord(p, 1) ^ 2 + coord(p, 2) ^ 2): if (r < lo, lo = r): if (r > hi, hi = r));\n"
           "printf(\"" +
           Key + " %.17g %.17g\\n\", list(lo, hi));\n";
}

// Each test runs one script or several through Script, whose log comes back as text; LogLines then
// picks out the numbers printed behind a key. One serves keys that are printed once with a single
// value of interest.
class AppOffsetBuiltinsTest : public AppFixture {
protected:
    std::string Script(const std::string &Text) { return ScriptLog(Definitions + Text); }
    // A missing or repeated key is recorded with EXPECT, since the ASSERT macros cannot be used in
    // a function that returns a value. If there is no number, the NAN returned makes the caller's
    // comparison fail too, because comparisons with NAN are false.
    static double One(const std::string &Log, const std::string &Key)
    {
        const auto L = LogLines(Log, Key);
        EXPECT_EQ(L.size(), 1u) << Key << "\n" << Log;
        return L.empty() || L[0].empty() ? NAN : L[0][0];
    }
};

} // namespace

TEST_F(AppOffsetBuiltinsTest, CurvesSurfacesAndPolygonsOffsetByTheirDistance)
{
    const std::string Saved = Dir + "/lines.vtd";
    // The pieces run in order in one script and share its variables: od must exist before the
    // TRIMCRV check samples its trimming curve, and the cylinder part sets d and e afresh after
    // the circle checks. The cylinder is sampled on a grid of 21 by 11 points, ends included,
    // against the radius 1 + 0.25.
    const std::string Log = Script(
        RadiusCheck("OUT", "offset(c, 0.5, 1e-4, 0)", 1.5) + RadiusCheck("IN", "offset(c, -0.5, 1e-4, 0)", 0.5) +
        /* The ruled cylinder between the unit circles at z = 0 and 1. */
        "cyl = ruledsrf(circle(vector(0, 0, 0), 1), circle(vector(0, 0, 1), 1));\n"
        "oc = offset(cyl, 0.25, 1e-4, 0);\nd = pdomain(oc);\ne = 0;\n"
        "for (i = 0, 1, 20, for (j = 0, 1, 10, p = coerce(seval(oc, nth(d, 1) + (nth(d, 2) - nth(d, 1)) * i / 20, "
        "nth(d, 3) + (nth(d, 4) - nth(d, 3)) * j / 10), E3): r = abs(sqrt(coord(p, 1) ^ 2 + coord(p, 2) ^ 2) - "
        "1.25): if (r > e, e = r)));\nprintf(\"CYL %.17g\\n\", list(e));\n"
        /* A trimmed plane lifted by 0.1 keeps its trimming curve. */
        "disk = trimsrf(pl, circle(vector(0.5, 0.5, 0), 0.25), 1);\nod = offset(disk, 0.1, 1e-6, 0);\n"
        "p = coerce(seval(od, 0.3, 0.6), E3);\n"
        "printf(\"TRIM %.17g %.17g %.17g %.17g\\n\", list(sizeof(ctrimsrf(od, 0)), coord(p, 1), coord(p, 2), "
        "coord(p, 3)));\n" +
        RadiusCheck("TRIMCRV", "nth(ctrimsrf(od, 0), 1)", 0.5, 50) +
        /* Polygons: the square grows mitered; a polyline stays one; a box */
        /* of six polygons grows into the box of side 1.2.                  */
        "printf(\"AREA %.17g %.17g\\n\", list(area(offset(sq, 0.1, 0, 0)), area(offset(sq, -0.1, 0, 0))));\n"
        "lns = offset(poly(list(point(0, 1, 0), point(0, 0, 0), point(1, 0, 0)), true), 0.1, 0, 0);\n"
        "save(\"" +
        Saved +
        "\", lns);\n"
        "printf(\"VOL %.17g\\n\", list(volume(offset(box(point(0, 0, 0), 1, 1, 1), 0.1, 1, 1e-6))));\n");
    EXPECT_LE(One(Log, "OUT"), 1e-4);
    EXPECT_LE(One(Log, "IN"), 1e-4);
    EXPECT_LE(One(Log, "CYL"), 1e-4);
    // The trimming circle has radius 0.25 about (0.5, 0.5) in the parameter plane. Through x = 2u
    // - 1 and y = 2v - 1 it becomes a circle of radius 0.5 about the origin. That mapping is
    // linear, so the tolerance can be far tighter than for the fitted offsets above.
    EXPECT_LE(One(Log, "TRIMCRV"), 1e-9);
    const auto Trim = LogLines(Log, "TRIM");
    // The sizes are asserted before the values are indexed, so a script that stopped early fails
    // with its log instead of reading past the end.
    ASSERT_EQ(Trim.size(), 1u) << Log;
    ASSERT_EQ(Trim[0].size(), 4u);
    EXPECT_EQ(Trim[0][0], 1);
    // Parameters (0.3, 0.6) map to x = 2 * 0.3 - 1 = -0.4 and y = 2 * 0.6 - 1 = 0.2: lifting the
    // plane must not shift it sideways. The height is compared without its sign, so either side of
    // the plane is accepted.
    EXPECT_NEAR(Trim[0][1], -0.4, 1e-9);
    EXPECT_NEAR(Trim[0][2], 0.2, 1e-9);
    EXPECT_NEAR(std::fabs(Trim[0][3]), 0.1, 1e-6);
    const auto Area = LogLines(Log, "AREA");
    ASSERT_EQ(Area.size(), 1u) << Log;
    // Mitered corners keep the square a square: its side becomes 1 + 2 * 0.1 = 1.2 with area 1.44,
    // or 1 - 0.2 = 0.8 with area 0.64. Rounded corners would give about 1.431 for the larger one
    // and fail.
    EXPECT_NEAR(Area[0][0], 1.44, 1e-12);
    EXPECT_NEAR(Area[0][1], 0.64, 1e-12);
    EXPECT_NEAR(One(Log, "VOL"), 1.728, 1e-9);
    std::stringstream File;
    // If the file is missing or empty nothing is copied and the text stays empty. The search for
    // POLYLINE then fails, which the search for the absence of POLYGON alone would not do.
    File << std::ifstream(Saved).rdbuf();
    EXPECT_NE(File.str().find("POLYLINE"), std::string::npos) << File.str();
    EXPECT_EQ(File.str().find("POLYGON"), std::string::npos) << File.str();
}

/* The other curve methods give the same circle; a variable distance     */
/* 0.1 .. 0.3 spans radii 1.1 .. 1.3; the bowl z = (x^2 + y^2) / 2 offset  */
/* by 2 folds along a circle, by 1.2 loses its folded middle.               */
TEST_F(AppOffsetBuiltinsTest, EveryMethodReachesTheKernel)
{
    // The distance curve dv is linear from 0.1 to 0.3, so the extreme radii lie at the ends of the
    // curve, which RadiusRange samples. The bowl has radius of curvature 1 at its lowest point;
    // both distances, 2 and 1.2, exceed it, which is what makes the offsets fold.
    const std::string Log = Script(
        RadiusCheck("ADAP", "aoffset(c, 0.5, 1e-4, 0, 0)", 1.5) +
        RadiusCheck("ATRIM", "aoffset(c, 0.5, 1e-4, 1, 0)", 1.5) +
        RadiusCheck("CURV", "coffset(c, 0.5, 1, 1e-4)", 1.5) + RadiusCheck("LSQ", "loffset(c, 0.5, 400, 40, 4)", 1.5) +
        RadiusCheck("MATCH", "moffset(c, 0.5, 1e-5)", 1.5) +
        "dv = cbspline(2, list(ctlpt(E1, 0.1), ctlpt(E1, 0.3)), list(kv_open));\n" +
        RadiusRange("VAR", "offset(c, dv, 1e-4, 0)") + RadiusRange("AVAR", "aoffset(c, dv, 1e-4, 0, 0)") +
        "bowl = sbezier(list(list(ctlpt(E3, -1, -1, 1), ctlpt(E3, 0, -1, 0), ctlpt(E3, 1, -1, 1)), list(ctlpt(E3, "
        "-1, 0, 0), ctlpt(E3, 0, 0, -1), ctlpt(E3, 1, 0, 0)), list(ctlpt(E3, -1, 1, 1), ctlpt(E3, 0, 1, 0), "
        "ctlpt(E3, 1, 1, 1))));\n"
        "f = iloffset(bowl, list(2, 0.01, 1e-10, 0));\n"
        "tb = toffset(bowl, offset(bowl, 1.2, 1e-5, 0), list(0.01, 24, 1, 1e-8, 1e-10, 0));\n"
        "printf(\"FOLD %.17g %.17g\\n\", list(sizeof(f), sizeof(tb)));\n");
    for (const char *Key : {"ADAP", "ATRIM", "CURV", "MATCH"})
        EXPECT_LE(One(Log, Key), 1e-4) << Key;
    // This call is given no tolerance, unlike the other methods, so it is held to a looser bound.
    EXPECT_LE(One(Log, "LSQ"), 1e-3);
    for (const char *Key : {"VAR", "AVAR"}) {
        const auto R = LogLines(Log, Key);
        ASSERT_EQ(R.size(), 1u) << Key << "\n" << Log;
        EXPECT_NEAR(R[0][0], 1.1, 1e-3) << Key;
        EXPECT_NEAR(R[0][1], 1.3, 1e-3) << Key;
    }
    const auto Fold = LogLines(Log, "FOLD");
    ASSERT_EQ(Fold.size(), 1u) << Log;
    EXPECT_GT(Fold[0][0], 0);
    EXPECT_GT(Fold[0][1], 0);
    // Two triangles for each cell of a 24 by 24 grid would make 1152, 24 being the second value in
    // the list given to toffset. A result with its middle removed must have fewer parts, yet not
    // be empty.
    EXPECT_LT(Fold[0][1], 2 * 24 * 24);
}

TEST_F(AppOffsetBuiltinsTest, SelfIntersectionsAreFoundAndTrimmedAwayAndCornersRounded)
{
    // The distance 1 exceeds the radius of curvature 1/2 at the apex of q, so the raw offset qo
    // crosses itself. The script first counts the crossings, then trims qo into t and measures
    // each piece. The rounded corner is printed knot by knot and point by point, so that it can be
    // rebuilt and checked here without relying on the script's own evaluation.
    const std::string Log = Script(
        "qo = offset(q, 1, 1e-6, 0);\nil = iloffset(q, list(qo));\n"
        "printf(\"ILO %.17g\\n\", list(sizeof(il)));\n"
        "t = toffset(q, qo, list(1, 0.01, 1e-8, 1e-10));\nprintf(\"PIECES %.17g\\n\", list(sizeof(t)));\n"
        "for (i = 1, 1, sizeof(t), o = nth(t, i): printf(\"PIECE %d %.17g %.17g\\n\", list(i, sizeof(selfinter(o, "
        "1e-3, 1e-10, -1, 0)), nth(mindist2ff(q, o, 1e-10), 1))));\n"
        /* The L (0, 1), (0, 0), (1, 0) rounded with radius 0.2. */
        "r = crvc1rnd(cbspline(2, list(ctlpt(E2, 0, 1), ctlpt(E2, 0, 0), ctlpt(E2, 1, 0)), list(kv_open)), 1, 0.2);\n"
        "printf(\"CORNER %.17g\\n\", list(nth(mindist2ff(r, point(0, 0, 0), 1e-10), 1)));\n"
        "kv = nth(ffkntvec(r), 1);\nfor (i = 1, 1, sizeof(kv), printf(\"KV %d %.17g\\n\", list(i, nth(kv, i))));\n"
        "printf(\"ORDER %.17g\\n\", list(nth(fforder(r), 1)));\n"
        "cp = ffctlpts(r);\nfor (i = 1, 1, sizeof(cp), p = coerce(nth(cp, i), P2): printf(\"CP %d %.17g %.17g "
        "%.17g\\n\", list(i, coord(p, 0), coord(p, 1), coord(p, 2))));\n"
        /* The shell of the unit squares at z = 0 and 0.1. */
        "s0 = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)), list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, "
        "0))));\ns1 = sbezier(list(list(ctlpt(E3, 0, 0, 0.1), ctlpt(E3, 1, 0, 0.1)), list(ctlpt(E3, 0, 1, 0.1), "
        "ctlpt(E3, 1, 1, 0.1))));\nsh = sshell(s0, s1);\nv = 0;\n"
        "for (i = 1, 1, sizeof(sh), v = v + svolume(nth(sh, i), 2, 1));\n"
        "printf(\"SHELL %.17g %.17g\\n\", list(sizeof(sh), v));\n");
    EXPECT_GE(One(Log, "ILO"), 1);
    EXPECT_GE(One(Log, "PIECES"), 1);
    const auto Pieces = LogLines(Log, "PIECE");
    ASSERT_FALSE(Pieces.empty()) << Log;
    EXPECT_EQ(Pieces.size(), static_cast<size_t>(One(Log, "PIECES")));
    // The values of a PIECE line are its index, its number of self-intersections and its least
    // distance from q. The folded part of the raw offset comes closer to q than the offset
    // distance, so a piece that still held some of it would fall below 1 - 1e-3.
    for (const auto &p : Pieces) {
        EXPECT_EQ(p[1], 0) << Log;
        EXPECT_GE(p[2], 1 - 1e-3) << Log;
    }
    // The arc of radius 0.2 touches both legs, so its centre is (0.2, 0.2), at 0.2 * sqrt(2) from
    // the corner. Its nearest point is one radius less away, about 0.0828; an unrounded corner
    // would give 0.
    EXPECT_NEAR(One(Log, "CORNER"), 0.2 * std::sqrt(2.0) - 0.2, 1e-6);
    /* The rounded curve rebuilt from what the program printed: the one-   */
    /* sided unit tangents agree at every interior knot.                     */
    const auto KV = LogLines(Log, "KV"), CP = LogLines(Log, "CP");
    const int Order = static_cast<int>(One(Log, "ORDER"));
    // A B-spline curve has as many knots as control points plus its order. This must hold before
    // the copying below, which fills the arrays allocated for exactly these counts.
    ASSERT_EQ(KV.size(), CP.size() + Order) << Log;
    CagdCrvStruct *R = BspCrvNew(static_cast<int>(CP.size()), Order, CAGD_PT_P2_TYPE);
    // A CP line starts with the point's index, hence j + 1. The three values after it go to
    // Points[0], the weight, and Points[1] and Points[2], x and y.
    for (size_t i = 0; i < CP.size(); i++)
        for (int j = 0; j < 3; j++)
            R->Points[j][i] = CP[i][j + 1];
    for (size_t i = 0; i < KV.size(); i++)
        R->KnotVector[i] = KV[i][1];
    double t0, t1, Worst = 0;
    CagdCrvDomain(R, &t0, &t1);
    for (const auto &k : KV) {
        // Tangents from two sides exist at interior knots only, and the curve is split there, so
        // knots at or beyond the ends of the domain are skipped.
        if (k[1] <= t0 || k[1] >= t1)
            continue;
        // The split returns a list of two curves: the first is evaluated at its end, the second at
        // its start, which gives the derivative from each side of the knot. R itself is used again
        // for the next knot, while the list is freed in each round.
        CagdCrvStruct *Halves = CagdCrvSubdivAtParam(R, k[1]);
        ASSERT_NE(Halves, nullptr);
        double a, b, L[2][3], Rt[2][3];
        CagdCrvDomain(Halves, &a, &b);
        CagdCrvEvalDerivsN(Halves, b, 1, L);
        CagdCrvDomain(Halves->Pnext, &a, &b);
        CagdCrvEvalDerivsN(Halves->Pnext, a, 1, Rt);
        CagdCrvFreeList(Halves);
        // The angle between the two first derivatives comes from their cross and dot products, so
        // their lengths do not matter: a change of speed at a knot passes, a change of direction
        // does not. At the unrounded corner, (0, -1) and (1, 0) give cross 1 and dot 0, an angle
        // of pi / 2.
        Worst = std::max(Worst, std::fabs(std::atan2(L[1][0] * Rt[1][1] - L[1][1] * Rt[1][0],
                                                     L[1][0] * Rt[1][0] + L[1][1] * Rt[1][1])));
    }
    CagdCrvFree(R);
    EXPECT_LT(Worst, 1e-9);
    const auto Shell = LogLines(Log, "SHELL");
    ASSERT_EQ(Shell.size(), 1u) << Log;
    // The shell closes the two unit squares with four side walls, six surfaces in all. Their
    // volumes add up to 1 * 1 * 0.1, and the sign is dropped so that either orientation of the
    // whole shell is accepted.
    EXPECT_EQ(Shell[0][0], 6);
    EXPECT_NEAR(std::fabs(Shell[0][1]), 0.1, 1e-9);
}

TEST_F(AppOffsetBuiltinsTest, BadInputIsReportedAndYieldsNothing)
{
    /* An error ends its script, so each one runs last in a script of its  */
    /* own; the variable it would set keeps its value.                     */
    const std::pair<const char *, const char *> Refusals[] = {
        {"endv = toffset(q, pl, list(1, 0.01, 1e-8, 1e-10));", "TOFFSET: Expected curves or surfaces only."},
        {"endv = toffset(q, q, list(1, 2));",
         "TOFFSET: Expected four/five numeric parameters in third TOFFSET list-parameter."},
        {"endv = toffset(q, q, 3);", "TOFFSET: Expected third, parameters, object."},
        {"endv = toffset(pl, pl, list(1, 2, 3));",
         "TOFFSET: Expected six numeric parameters in third TOFFSET parameter."},
        {"endv = iloffset(q, list(1));", "Expected a list with an offset curve as 2nd parameter.\n"},
        {"endv = iloffset(pl, list(1, 2));",
         "Expected a list with four numeric values: (offset distance, subdivTol, NumerTol, OutputType)\n"},
        {"endv = aoffset(pl, 0.1, 1e-3, 0, 0);", "Adaptive offset is not supported for surfaces"},
        {"endv = aoffset(sq, 0.1, 1e-3, 0, 0);", "Offset allowed on curves/surfaces only"},
        {"endv = coffset(pl, 0.1, 1, 1e-3);", "Curvature trim offset is not supported for surfaces"},
        {"endv = offset(point(0, 0, 0), 0.1, 1e-3, 0);", "Offset allowed on polys/curves/surfaces only"},
        {"endv = loffset(pl, 0.1, 100, 10, 4);", "LOffset allowed on curves only"},
        {"endv = moffset(pl, 0.1, 1e-3);", "MOffset allowed on curves only"},
        {"endv = sshell(pl, q);", "SShell allowed on surfaces only"},
        {"endv = offset(pl, q, 1e-3, 0);", "OFFSET: A variable (curve) distance applies to curves only"},
    };
    // EXPECT lets the remaining cases run after a failure, and the printed line tells which case
    // it was.
    for (const auto &[Line, Message] : Refusals) {
        const std::string Log = Script(std::string(Line) + "\nprintf(\"END %.17g\\n\", list(endv));\n");
        EXPECT_TRUE(Has(Log, Message)) << Line << "\n" << Log;
        const auto End = LogLines(Log, "END");
        // The script may have ended before its printf, so a missing END line is accepted here. If
        // one was printed, it must show the initial 0, as the refused call must not have assigned
        // anything.
        if (!End.empty()) {
            EXPECT_EQ(End[0], std::vector<double>{0}) << Line << "\n" << Log;
        }
    }
    /* A kernel refusal is reported by the kernel and yields no value:    */
    /* COFFSET with a negative tolerance (no curve object without a curve), */
    /* zero tolerances, a negative radius; the script goes on.              */
    const std::pair<const char *, const char *> Kernel[] = {
        {"endv = coffset(q, 1, 1, -1e-3);", "MVAR_LIB fatal error:"},
        {"endv = offset(q, 0.5, 0, 0);", "SYMB_LIB fatal error:"},
        {"endv = aoffset(q, 0.5, 0, 0, 0);", "SYMB_LIB fatal error:"},
        {"endv = moffset(q, 0.5, 0);", "SYMB_LIB fatal error:"},
        {"endv = crvc1rnd(q, 1, -1);", "MVAR_LIB fatal error:"},
    };
    for (const auto &[Line, Message] : Kernel) {
        const std::string Log = Script(std::string(Line) + "\nprintf(\"END %.17g\\n\", list(endv));\n");
        EXPECT_TRUE(Has(Log, Message)) << Line << "\n" << Log;
        // Unlike above, the END line is required: exactly one, holding 0. It shows both that the
        // script carried on after the kernel's message and that endv was left as it was.
        EXPECT_EQ(LogLines(Log, "END"), std::vector<std::vector<double>>{{0}}) << Line << "\n" << Log;
    }
}
