/* Lengths, areas, volumes, moments, approximations, knot removal and pole */
/* splits seen from outside: one script run by the real program (option   */
/* Q), its PRINTF lines read from the log and checked against closed      */
/* forms. Q(t) = (2t, 4t - 4t^2), CI the rational quarter of the unit      */
/* circle, SQ the counter-clockwise unit square as a linear curve.        */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

const char *Definitions =
    "s = sqrt(0.5);\n"
    "q = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1));\n"
    "ci = cbspline(3, list(ctlpt(P2, 1, 1, 0), ctlpt(P2, s, s, s), ctlpt(P2, 1, 0, 1)), list(0, 0, 0, 1, 1, 1));\n"
    "sq = cbspline(2, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 0), ctlpt(E2, 1, 1), ctlpt(E2, 0, 1), ctlpt(E2, 0, 0)),"
    " list(kv_open));\n"
    "qs = cbspline(2, list(ctlpt(E2, 0, 0), ctlpt(E2, 0, 1), ctlpt(E2, 1, 1), ctlpt(E2, 1, 0), ctlpt(E2, 0, 0)),"
    " list(kv_open));\n"
    "semi = cbspline(3, list(ctlpt(P3, 1, 0, 0, 1), ctlpt(P3, s, s, 0, s), ctlpt(P3, 1, 1, 0, 0),"
    " ctlpt(P3, s, s, 0, -s), ctlpt(P3, 1, 0, 0, -1)), list(0, 0, 0, 1, 1, 2, 2, 2));\n"
    "attrib(semi, \"weight\", 1);\n"
    "sph = surfprev(semi);\n"
    "flat = sbezier(list(list(ctlpt(E3, 0, 0, 2), ctlpt(E3, 1, 0, 2)), list(ctlpt(E3, 0, 1, 2), ctlpt(E3, 1, 1, "
    "2))));\n"
    "seg = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 3, 4)));\n"
    "seg2 = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 2, 0)));\n"
    "pole = cbezier(list(ctlpt(P2, 1, 0, 1), ctlpt(P2, -1, -1, 0)));\n"
    "circ = circle(vector(0, 0, 0), 1);\n"
    "endv = 0;\n";

/* PRINTF of KEY and the numbers of a list of expressions. */
std::string Print(const std::string &Key, const std::string &Exprs, int Count)
{
    std::string Fmt;
    for (int i = 0; i < Count; i++)
        Fmt += " %.17g";
    return "printf(\"" + Key + Fmt + "\\\\n\", list(" + Exprs + "));\n";
}

/* "KEY i d" for every piece i of list L: d the largest distance from the */
/* unit circle at 1000 samples, then "KEY_GAP i g" the gap to piece i+1.   */
std::string PieceChecks(const std::string &Key, const std::string &L)
{
    return "for (i = 1, 1, sizeof(" + L + "), c = nth(" + L +
           ", i): d = pdomain(c): e = 0:"
           " for (k = 0, 1, 999, p = coerce(ceval(c, nth(d, 1) + (nth(d, 2) - nth(d, 1)) * k / 999), E3):"
           " r = abs(sqrt(coord(p, 1) ^ 2 + coord(p, 2) ^ 2) - 1): if (r > e, e = r)): " +
           "printf(\"" + Key + " %d %.17g\\\\n\", list(i, e)));\n" + "for (i = 1, 1, sizeof(" + L + ") - 1, a = nth(" +
           L + ", i): b = nth(" + L +
           ", i + 1): pa = coerce(ceval(a, nth(pdomain(a), 2)), E3): pb = coerce(ceval(b, nth(pdomain(b), 1)), E3): "
           "printf(\"" +
           Key +
           "_GAP %d %.17g\\\\n\", list(i, sqrt((coord(pa, 1) - coord(pb, 1)) ^ 2 + (coord(pa, 2) - coord(pb, 2)) ^ "
           "2))));\n";
}

/* The end value of scalar curve C. */
std::string EndOf(const std::string &C)
{
    return "coord(ceval(" + C + ", nth(pdomain(" + C + "), 2)), 1)";
}

class AppIntegralBuiltinsTest : public AppFixture {
protected:
    std::string Script(const std::string &Text) { return ScriptLog(Definitions + Text); }
};

} // namespace

TEST_F(AppIntegralBuiltinsTest, LengthsAreasVolumesMomentsApproximationsAndPoles)
{
    std::string Text =
        "lc = carclen(ci, 1e-8, 3);\na1 = carea(sq);\na2 = carea(qs);\na3 = carea(circ);\n" +
        Print("LEN",
              "carclen(seg, 1e-10, -1), carclen(seg, 1e-10, 0), carclen(ci, 1e-10, -1), carclen(ci, 1e-10, 0), "
              "carclen(circ, 1e-10, -1), carclen(circ, 1e-10, 0.4), nth(fforder(lc), 1), " +
                  EndOf("lc"),
              8) +
        Print("AREA", EndOf("a1") + ", " + EndOf("a2") + ", " + EndOf("a3"), 3) +
        Print("VOL",
              "svolume(flat, 1, 1), svolume(sph, 2, 1), svolume(sreverse(sph), 2, 1), smoments(flat, 1, 1, 0, 1), "
              "smoments(flat, 2, 1, 1, 1)",
              5) +
        /* The unit square at z = 2 swept up by 2 (either way), and turned */
        /* once about Z while rising by 1: Cavalieri gives 2, 2 and 1.     */
        "up = extrude(flat, vector(1, 0, 2), 0);\ndown = extrude(flat, vector(1, 0, -2), 0);\n"
        "twist = ztextrude(flat, 1, 1);\n" +
        Print("TVOL",
              "tvolume(up, 0), tvolume(down, 0), tvolume(up, 1) + tvolume(down, 1), tvolume(up, 1) * tvolume(down, 1), "
              "tvolume(twist, 0)",
              5) +
        "fine = crefine(q, 0, list(0.25, 0.5, 0.75));\nkr = knotremove(fine, 1e-8);\nkc = knotclean(fine);\n" +
        Print("KR",
              "sizeof(nth(ffkntvec(kr), 1)), sizeof(nth(ffkntvec(kc), 1)), coord(coord(kr, 0), 1), coord(coord(kr, 0), "
              "2), coord(coord(kr, 1), 1), coord(coord(kr, 1), 2), coord(coord(kr, 2), 1), coord(coord(kr, 2), 2)",
              8) +
        "qc = quadcrvs(ci, 1e-4, 0);\ncc = cubiccrvs(ci, 1e-4, -5);\nc3 = ccubics(ci, 1e-4);\nba = cbiarcs(ci, 1e-4, "
        "0);\n" +
        PieceChecks("QC", "qc") + PieceChecks("CC", "cc") + PieceChecks("C3", "c3") + PieceChecks("BA", "ba") +
        "for (i = 1, 1, sizeof(ba), ax = getattr(nth(ba, i), \"axis\"): printf(\"AXIS %.17g %.17g %.17g\\\\n\", "
        "list(coord(ax, 0), coord(ax, 1), coord(ax, 2))));\n" +
        "m0 = moment(circle(vector(1, 2, 0), 1), 0);\nm1 = moment(seg2, 0);\nm2 = moment(seg2, 1);\n" +
        Print("MOM",
              "coord(m0, 0), coord(m0, 1), coord(m0, 2), coord(m1, 0), coord(m1, 1), coord(m1, 2), coord(m2, 0), "
              "coord(m2, 1), coord(m2, 2)",
              9) +
        "sp = ffspltpoles(pole, 0.01, 1e-10, 10, 0);\nsc = ffspltpoles(pole, 0.01, 1e-10, 10, 1);\n" +
        Print("POLES", "sizeof(sp), nth(sp, 1), sizeof(sc), ffpoles(nth(sc, 1)), ffpoles(nth(sc, 2))", 5) +
        "endv = ffspltpoles(pole, 0.01, 1e-10, 10, 2);\n" + Print("END", "endv", 1);
    const std::string Log = Script(Text);
    const struct {
        const char *Key;
        std::vector<double> Want;
        double Tol;
    } Rows[] = {
        {"LEN", {5, 5, M_PI / 2, M_PI / 2, 2 * M_PI, 2 * M_PI, 3, M_PI / 2}, 1e-8},
        {"AREA", {1, -1, M_PI}, 1e-9},
        {"VOL", {2, -4 * M_PI / 3, 4 * M_PI / 3, 1, 2.0 / 3}, 1e-6},
        {"TVOL", {2, 2, 0, -4, 1}, 1e-9},
        {"KR", {6, 6, 0, 0, 1, 2, 2, 0}, 1e-8},
        {"MOM", {1, 2, 0, 1, 0, 0, 1, 0, 0}, 1e-6},
        {"POLES", {1, 0.5, 2, 0, 0}, 1e-9},
        /* Mode 2 of a curve yields nothing: the variable keeps its value. */
        {"END", {0}, 0},
    };
    for (const auto &R : Rows) {
        const auto Got = LogLines(Log, R.Key);
        ASSERT_EQ(Got.size(), 1u) << R.Key << "\n" << Log;
        ASSERT_EQ(Got[0].size(), R.Want.size()) << R.Key << "\n" << Log;
        for (size_t i = 0; i < R.Want.size(); i++)
            EXPECT_NEAR(Got[0][i], R.Want[i], R.Tol) << R.Key << " " << i << "\n" << Log;
    }
    EXPECT_TRUE(Has(Log, "FFSpltPoles: Invalid option to apply!")) << Log;
    for (const char *Key : {"QC", "CC", "C3", "BA"}) {
        const auto Pieces = LogLines(Log, Key), Gaps = LogLines(Log, std::string(Key) + "_GAP");
        ASSERT_FALSE(Pieces.empty()) << Key << "\n" << Log;
        EXPECT_EQ(Gaps.size(), Pieces.size() - 1) << Key;
        for (const auto &p : Pieces)
            EXPECT_LE(p[1], 1e-4) << Key << " piece " << p[0];
        for (const auto &g : Gaps)
            EXPECT_LE(g[1], 1e-12) << Key << " joint " << g[0];
    }
    /* Bi-arcs of a circle are the circle: radius 1, centred at the origin. */
    const auto BA = LogLines(Log, "BA"), Axes = LogLines(Log, "AXIS");
    ASSERT_EQ(Axes.size(), BA.size()) << Log;
    for (const auto &a : Axes)
        EXPECT_NEAR(std::hypot(a[0], a[1], a[2]), 0.0, 1e-12);
    for (const auto &p : BA)
        EXPECT_LE(p[1], 1e-12);
}

TEST_F(AppIntegralBuiltinsTest, BadInputIsReportedAndYieldsNothing)
{
    /* An error ends its script, so each one runs last in a script of its  */
    /* own; the variable it would set keeps its value.                     */
    const std::pair<const char *, const char *> Refusals[] = {
        {"endv = smoments(flat, 3, 1, 0, 1);", "Invalid moment - only first or second."},
        {"endv = moment(ci, 2);", "Moment: Only moments of order zero or one"},
        {"endv = ffspltpoles(seg, 0.01, 1e-10, 10, 0);", "FFSpltPoles:"},
        {"endv = carclen(ci, 0, -1);", "SYMB_LIB fatal error:"},
        {"endv = quadcrvs(ci, 0, 0);", "SYMB_LIB fatal error:"},
        {"endv = cbiarcs(cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 1))), 1e-3, 0);", "SYMB_LIB fatal error:"},
        {"endv = carea(cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 1, 1))));", "SYMB_LIB fatal error:"},
        {"endv = ccubics(cbezier(list(ctlpt(E2, 1, 1), ctlpt(E2, 1, 1))), 1e-3);", "SYMB_LIB fatal error:"},
        {"endv = knotremove(q, 0);", "SYMB_LIB fatal error:"},
    };
    for (const auto &[Line, Message] : Refusals) {
        const std::string Log = Script(std::string(Line) + "\n" + Print("END", "endv", 1));
        EXPECT_TRUE(Has(Log, Message)) << Line << "\n" << Log;
        const auto End = LogLines(Log, "END");
        if (!End.empty()) {
            EXPECT_EQ(End[0], std::vector<double>{0}) << Line << "\n" << Log;
        }
    }
}
