/* Surface intersections, self-intersections and ray clipping seen from
 * outside: scripts run by the real program, what it prints checked against
 * the closed forms. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

// Drives the program's intersection built-ins with generated scripts and compares the printed
// numbers with closed forms. Small lambdas turn a key and a call into script text, ScriptLog runs
// the whole text, LogLines collects the number rows printed under a key, and Has looks for
// complete lines such as counts. Keys and printf formats must therefore agree between the script
// text and the checks that read it. Tests that use pl, px or pz2 must put Planes at the front of
// their script. Counts are tested along with coordinates, since a loop over no rows would check
// nothing.
class AppSrfInterBuiltinsTest : public AppFixture {};

/* Pl: z = 0 over [-1, 1]^2, (x, y) = (2u - 1, 2v - 1); Px: x = 0.25,      */
/* (y, z) = (2u - 1, 2v - 1); Pz2: z = 2 over the same square.              */
const char *Planes =
    "pl = sbezier(list(list(ctlpt(E3, -1, -1, 0), ctlpt(E3, 1, -1, 0)), list(ctlpt(E3, -1, 1, 0), ctlpt(E3, 1, "
    "1, 0))));\n"
    "px = sbezier(list(list(ctlpt(E3, 0.25, -1, -1), ctlpt(E3, 0.25, 1, -1)), list(ctlpt(E3, 0.25, -1, 1), "
    "ctlpt(E3, 0.25, 1, 1))));\n"
    "pz2 = sbezier(list(list(ctlpt(E3, -1, -1, 2), ctlpt(E3, 1, -1, 2)), list(ctlpt(E3, -1, 1, 2), ctlpt(E3, 1, "
    "1, 2))));\n";

TEST_F(AppSrfInterBuiltinsTest, PlanePatchesMeetInOneLineOnBothSurfaces)
{
    /* "KEY k x y z" of every vertex of polygon k of the first element. */
    auto Pairs = [](const std::string &Key, const std::string &Expr) {
        // List elements are taken with nth and count from 1, while polylines and their vertices
        // are taken with coord and count from 0, hence the loops up to sizeof - 1. Four
        // backslashes in the C++ literal leave two in the script text. The N and P rows carry
        // longer keys, which keeps them out of the vertex rows.
        return "r = " + Expr + ";\nprintf(\"" + Key + "N %d\\\\n\", list(sizeof(r)));\np = nth(r, 1);\nprintf(\"" +
               Key +
               "P %d\\\\n\", list(sizeof(p)));\nfor (k = 0, 1, sizeof(p) - 1, q = coord(p, k): for (i = 0, 1, "
               "sizeof(q) - 1, v = coord(q, i): printf(\"" +
               Key + " %d %.17g %.17g %.17g\\\\n\", list(k, coord(v, 0), coord(v, 1), coord(v, 2)))));\n";
    };
    /* "KEY k x y z" of every control point of curve list k of SSINTER. */
    auto Curves = [](const std::string &Key, const std::string &Expr) {
        // The outer loop visits the two lists, one per surface, and c is the first curve of list
        // k. Control points count from 0 but their coordinates from 1, unlike the vertices read by
        // Pairs. Coercion to E3 lets one format serve both spatial curves and curves in (u, v).
        return "s = " + Expr + ";\nfor (k = 1, 1, 2, c = nth(nth(s, k), 1): printf(\"" + Key +
               "N %d %d\\\\n\", list(sizeof(nth(s, k)), sizeof(c))): for (i = 0, 1, sizeof(c) - 1, v = coord(c, "
               "i): w = coerce(v, E3): printf(\"" +
               Key + " %d %.17g %.17g %.17g\\\\n\", list(k, coord(w, 1), coord(w, 2), coord(w, 3)))));\n";
    };
    // The same line is requested in several forms: ssintr2 calls ending in 1, 0 and 1, 0.6 must
    // give points in space, the one ending in 0.4, 0.4 parameters. The two ssinter calls are
    // likewise read as points and as parameters. The patch pz2 lies parallel to pl at distance 2,
    // so that pair has nothing in common.
    const std::string Text = std::string(Planes) + Pairs("E3", "ssintr2(pl, px, 0.01, 0.01, 1e-8, 1, 0)") +
                             Pairs("DISC", "ssintr2(pl, px, 0.01, 0.01, 1e-8, 1, 0.6)") +
                             Pairs("UV", "ssintr2(pl, px, 0.01, 0.01, 1e-8, 0.4, 0.4)") +
                             "m = ssintr2(pl, pz2, 0.01, 0.01, 1e-8, 1, 0);\nprintf(\"MISS %d\\\\n\", "
                             "list(sizeof(m)));\n" +
                             Curves("SSE3", "ssinter(pl, px, 1, 0.01, 0)") +
                             Curves("SSUV", "ssinter(pl, px, 0, 0.01, 1)") +
                             "n = ssinter(pl, pz2, 1, 0.01, 0);\nprintf(\"SSMISS %d %d %d\\\\n\", list(sizeof(n), "
                             "sizeof(nth(n, 1)), sizeof(nth(n, 2))));\n";
    const std::string Log = ScriptLog(Text);
    /* One polyline object holding the pair, on x = .25, z = 0, y over [-1, 1]. */
    for (const char *Key : {"E3", "DISC"}) {
        // The newlines on both sides make this a match of the complete line, so a count of 12 does
        // not pass for a count of 1.
        EXPECT_TRUE(Has(Log, std::string("\n") + Key + "N 1\n")) << Key << "\n" << Log;
        EXPECT_TRUE(Has(Log, std::string("\n") + Key + "P 2\n")) << Key << "\n" << Log;
        const auto V = LogLines(Log, Key);
        ASSERT_GT(V.size(), 4u) << Key << "\n" << Log;
        // The start values lie outside [-1, 1] on the wrong side, so a polyline without vertices
        // keeps 9 and -9 and fails the end checks below. Those checks also catch a line that stops
        // early, say at y = 0.9, although its points are all on the right line.
        double YMin[2] = {9, 9}, YMax[2] = {-9, -9};
        for (const auto &v : V) {
            const int k = static_cast<int>(v[0]);
            EXPECT_NEAR(v[1], 0.25, 1e-6) << Key;
            EXPECT_NEAR(v[3], 0.0, 1e-6) << Key;
            YMin[k] = std::min(YMin[k], v[2]);
            YMax[k] = std::max(YMax[k], v[2]);
        }
        for (int k = 0; k < 2; k++) {
            EXPECT_NEAR(YMin[k], -1, 1e-6) << Key << k;
            EXPECT_NEAR(YMax[k], 1, 1e-6) << Key << k;
        }
    }
    /* Parameters: u1 = .625 on Pl, v2 = .5 on Px, v1 = u2 along the line. */
    const auto UV = LogLines(Log, "UV");
    ASSERT_GT(UV.size(), 4u) << Log;
    for (const auto &v : UV) {
        // A row holds k, u, v and a third coordinate. On pl (k = 0) x = 2u - 1 = 0.25 gives u =
        // 0.625; on px (k = 1) z = 2v - 1 = 0 gives v = 0.5. Parameters have no third value, so
        // that slot must be exactly zero.
        EXPECT_NEAR(v[0] == 0 ? v[1] : v[2], v[0] == 0 ? 0.625 : 0.5, 1e-6);
        EXPECT_EQ(v[3], 0.0);
    }
    EXPECT_TRUE(Has(Log, "\nMISS 0\n")) << Log;
    /* SSINTER: one curve on each surface, of the line's points or (u, v). */
    for (const char *Key : {"SSE3", "SSUV"}) {
        const auto N = LogLines(Log, std::string(Key) + "N");
        // One row per surface, holding the number of curves and the control points of the first
        // curve. Both curves must have equally many control points, and more than two, so that
        // there are points between the ends.
        ASSERT_EQ(N.size(), 2u) << Key << "\n" << Log;
        EXPECT_EQ(N[0][0], 1);
        EXPECT_EQ(N[1][0], 1);
        EXPECT_GT(N[0][1], 2);
        EXPECT_EQ(N[0][1], N[1][1]);
    }
    for (const auto &v : LogLines(Log, "SSE3")) {
        EXPECT_NEAR(v[1], 0.25, 1e-8);
        EXPECT_NEAR(v[3], 0.0, 1e-8);
    }
    // Here k counts from 1, so 1 stands for pl and 2 for px, whereas the UV rows above use 0 and
    // 1.
    for (const auto &v : LogLines(Log, "SSUV"))
        EXPECT_NEAR(v[0] == 1 ? v[1] : v[2], v[0] == 1 ? 0.625 : 0.5, 1e-8);
    // A miss looks different in the two built-ins: ssintr2 returns an empty list, ssinter still
    // returns its two lists, both empty.
    EXPECT_TRUE(Has(Log, "\nSSMISS 2 0 0\n")) << Log;
}

TEST_F(AppSrfInterBuiltinsTest, TheBezierLoopCrossesItselfOnce)
{
    /* Crossing where t(1 - t) = 1/7, at (0, 6/7), by both solvers. */
    auto Self = [](const std::string &Key, const std::string &Args) {
        // The result is a plain list of points, so i runs from 1 to sizeof(r), and an empty result
        // prints the N row alone. The two coordinates mean a parameter pair or a point (x, y),
        // depending on Args.
        return "r = selfinter(lp, " + Args + ");\nprintf(\"" + Key +
               "N %d\\\\n\", list(sizeof(r)));\nfor (i = 1, 1, sizeof(r), p = nth(r, i): printf(\"" + Key +
               " %.17g %.17g\\\\n\", list(coord(p, 1), coord(p, 2))));\n";
    };
    // With s = t(1 - t) the loop is x = (2t - 1)(1 - 7s), y = 6s. Two different parameters t and 1
    // - t share a point when x = 0, so s = 1/7 and y = 6/7. The smaller root t1 is about 0.1727
    // and its partner about 0.8273.
    const double t1 = (1 - std::sqrt(3.0 / 7)) / 2;
    // The third number picks the solver: -1 the diagonal-factor one, 0.01 the other. The last
    // number decides what comes back: 0 and 0.000001 are expected to give the two parameters, 1
    // and 0.001 the crossing point.
    const struct {
        const char *Key, *Args;
        double Want[2];
    } Cases[] = {{"DIAG", "1e-6, 1e-12, -1, 0", {t1, 1 - t1}},
                 {"DEV", "1e-6, 1e-12, 0.01, 0.000001", {t1, 1 - t1}},
                 {"PT", "1e-6, 1e-12, -1, 1", {0, 6.0 / 7}},
                 {"DEVPT", "1e-6, 1e-12, 0.01, 0.001", {0, 6.0 / 7}}};
    std::string Text = "lp = cbezier(list(ctlpt(E2, -1, 0), ctlpt(E2, 2, 2), ctlpt(E2, -2, 2), ctlpt(E2, 1, 0)));\n";
    for (const auto &c : Cases)
        Text += Self(c.Key, c.Args);
    const std::string Log = ScriptLog(Text);
    for (const auto &c : Cases) {
        // The pairs (t1, 1 - t1) and (1 - t1, t1) describe the same crossing, so a count of 1 also
        // demands that it is reported once, with the smaller parameter first.
        EXPECT_TRUE(Has(Log, std::string("\n") + c.Key + "N 1\n")) << c.Key << "\n" << Log;
        const auto L = LogLines(Log, c.Key);
        ASSERT_EQ(L.size(), 1u) << c.Key << "\n" << Log;
        EXPECT_NEAR(L[0][0], c.Want[0], 1e-6) << c.Key;
        EXPECT_NEAR(L[0][1], c.Want[1], 1e-6) << c.Key;
    }
}

TEST_F(AppSrfInterBuiltinsTest, TheBowlMeetsPlanesInALoopAndAtAPoint)
{
    /* Bowl: (x, y, x^2 + y^2) over the square of Pl, (x, y) = (2u - 1,   */
    /* 2v - 1); Pq: z = 1/4 over the same square. The loop x^2 + y^2 = 1/4 */
    /* lies inside both domains; Pl touches the bowl at its bottom alone.  */
    auto Row = [](double y, double z0, double z1) {
        // The control points for x^2 + y^2 have heights a[i] + a[j] with a = 1, -1, 1, the Bezier
        // coefficients of (2u - 1)^2. The outer rows thus get 2, 0, 2 and the middle row 0, -2, 0;
        // the centre control point lies at z = -2 although the surface itself touches z = 0.
        auto P = [&](double x, double z) {
            return "ctlpt(E3, " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
        };
        return "list(" + P(-1, z0) + ", " + P(0, z1) + ", " + P(1, z0) + ")";
    };
    // The loop is asked for in space, the touching point both in space (r and t end in 1, 0) and
    // in parameters (w ends in 0, 0). LOOP rows carry the polyline k and the vertex i ahead of the
    // coordinates, TOUCH and TOUCHUV rows the point number.
    const std::string Text =
        std::string(Planes) + "bowl = sbezier(list(" + Row(-1, 2, 0) + ", " + Row(0, 0, -2) + ", " + Row(1, 2, 0) +
        "));\npq = sbezier(list(list(ctlpt(E3, -1, -1, 0.25), ctlpt(E3, 1, -1, 0.25)), list(ctlpt(E3, -1, 1, 0.25), "
        "ctlpt(E3, 1, 1, 0.25))));\n"
        "r = ssintr2(bowl, pq, 0.01, 0.01, 1e-10, 1, 0);\np = nth(r, 1);\nprintf(\"LOOPN %d %d\\\\n\", "
        "list(sizeof(r), sizeof(p)));\nfor (k = 0, 1, sizeof(p) - 1, q = coord(p, k): for (i = 0, 1, sizeof(q) - 1, "
        "v = coord(q, i): printf(\"LOOP %d %d %.17g %.17g %.17g\\\\n\", list(k, i, coord(v, 0), coord(v, 1), "
        "coord(v, 2)))));\n"
        "t = ssintr2(bowl, pl, 0.01, 0.01, 1e-10, 1, 0);\nprintf(\"TOUCHN %d %d\\\\n\", list(sizeof(t), "
        "sizeof(nth(t, 1))));\nfor (i = 1, 1, sizeof(nth(t, 1)), printf(\"TOUCH %d %.17g %.17g %.17g\\\\n\", "
        "list(i, coord(nth(nth(t, 1), i), 0), coord(nth(nth(t, 1), i), 1), coord(nth(nth(t, 1), i), 2))));\n"
        "printf(\"TOUCHNAME %s\\\\n\", list(getname(nth(t, 1), 1)));\n"
        "w = ssintr2(bowl, pl, 0.01, 0.01, 1e-10, 0, 0);\nfor (i = 1, 1, sizeof(nth(w, 1)), printf(\"TOUCHUV "
        "%d %.17g %.17g %.17g\\\\n\", list(i, coord(nth(nth(w, 1), i), 0), coord(nth(nth(w, 1), i), 1), "
        "coord(nth(nth(w, 1), i), 2))));\n";
    const std::string Log = ScriptLog(Text);
    /* One pair of closed polylines on the circle, once around it. */
    EXPECT_TRUE(Has(Log, "\nLOOPN 1 2\n")) << Log;
    const auto L = LogLines(Log, "LOOP");
    ASSERT_GT(L.size(), 40u) << Log;
    std::vector<double> Angles[2];
    std::vector<std::vector<double>> Ends[2];
    for (const auto &v : L) {
        const int k = static_cast<int>(v[0]);
        EXPECT_NEAR(v[2] * v[2] + v[3] * v[3], 0.25, 1e-8);
        EXPECT_NEAR(v[4], 0.25, 1e-8);
        Angles[k].push_back(std::atan2(v[3], v[2]));
        // Keeps the first and the latest vertex of polyline k. Vertex 0 is pushed, vertex 1 is
        // pushed because there is one entry so far, and vertices from 2 on overwrite the second
        // entry. This relies on the rows arriving in vertex order, and it leaves exactly two
        // entries once a polyline has two vertices.
        if (v[1] == 0 || Ends[k].size() == 1)
            Ends[k].push_back({v[2], v[3], v[4]});
        else
            Ends[k].back() = {v[2], v[3], v[4]};
    }
    for (int k = 0; k < 2; k++) {
        ASSERT_EQ(Ends[k].size(), 2u) << k;
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(Ends[k][0][c], Ends[k][1][c], 1e-12) << k << c;
        std::sort(Angles[k].begin(), Angles[k].end());
        // Starts with the gap across the cut of atan2 at pi, from the largest angle round to the
        // smallest; with angles from -3.1 to 3.1 it is 2 pi - 6.2, about 0.083. The loop then
        // takes the widest gap between sorted neighbours.
        double Gap = Angles[k].front() + 2 * M_PI - Angles[k].back();
        for (size_t i = 1; i < Angles[k].size(); i++)
            Gap = std::max(Gap, Angles[k][i] - Angles[k][i - 1]);
        // The gaps add up to 2 pi, so a bound of 0.1 needs at least 63 vertices spread round the
        // circle. An open arc would leave one wide gap and fail.
        EXPECT_LT(Gap, 0.1) << k;
    }
    /* The touching point alone: two "SSIPt" points, the bottom on both    */
    /* (numbered, as the log folds repeated lines).                          */
    EXPECT_TRUE(Has(Log, "\nTOUCHN 1 2\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nTOUCHNAME SSIPt\n")) << Log;
    const auto T = LogLines(Log, "TOUCH"), TUV = LogLines(Log, "TOUCHUV");
    ASSERT_EQ(T.size(), 2u) << Log;
    ASSERT_EQ(TUV.size(), 2u) << Log;
    for (int k = 0; k < 2; k++)
        for (int c = 0; c < 3; c++) {
            // Index c + 1 skips the point number. The bottom of the bowl is the origin, where 2u -
            // 1 = 2v - 1 = 0, hence the parameters (0.5, 0.5) on both surfaces.
            EXPECT_NEAR(T[k][c + 1], 0.0, 1e-9) << k << c;
            EXPECT_NEAR(TUV[k][c + 1], c < 2 ? 0.5 : 0.0, 1e-9) << k << c;
        }
}

TEST_F(AppSrfInterBuiltinsTest, TheLoopCylinderCrossesItselfAlongALine)
{
    /* The Bezier loop of the curve test swept from z = 0 to z = 1 (u along */
    /* the loop, v along z): it crosses itself where u = t1 and 1 - t1 on   */
    /* the line x = 0, y = 6/7, by the diagonal-factor solver (p4 < 0).      */
    const std::string Loop = "list(ctlpt(E3, -1, 0, Z), ctlpt(E3, 2, 2, Z), ctlpt(E3, -2, 2, Z), ctlpt(E3, 1, 0, Z))";
    // Fills in the height for the letter Z. The search starts again from the front after each
    // replacement, so it ends only because the inserted text, "0" or "1", contains no Z itself.
    auto At = [&](const char *Z) {
        std::string L = Loop;
        for (size_t p; (p = L.find('Z')) != std::string::npos;)
            L.replace(p, 1, Z);
        return L;
    };
    // The format and the argument list grow together, so the printf gets as many values as it has
    // fields. With Coords = 3 the arguments are coord(q, 1), coord(q, 2), coord(q, 3). Parameter
    // results need four numbers, u and v of both crossing places, and points in space three.
    auto Self = [](const std::string &Key, int Euclid, int Coords) {
        std::string Fmt, Args;
        for (int c = 1; c <= Coords; c++) {
            Fmt += " %.17g";
            Args += std::string(c > 1 ? ", " : "") + "coord(q, " + std::to_string(c) + ")";
        }
        return "r = selfinter(cyl, 0.01, 1e-10, -1, " + std::to_string(Euclid) + ");\nprintf(\"" + Key +
               "N %d\\\\n\", list(sizeof(r)));\nfor (k = 1, 1, sizeof(r), c = nth(r, k): for (i = 1, 1, sizeof(c), "
               "q = nth(c, i): printf(\"" +
               Key + Fmt + "\\\\n\", list(" + Args + "))));\n";
    };
    const std::string Text =
        "cyl = sbezier(list(" + At("0") + ", " + At("1") + "));\n" + Self("UV", 0, 4) + Self("E3", 1, 3);
    const std::string Log = ScriptLog(Text);
    const double t1 = (1 - std::sqrt(3.0 / 7)) / 2;
    for (const char *Key : {"UV", "E3"}) {
        EXPECT_TRUE(Has(Log, std::string("\n") + Key + "N 1\n")) << Key << "\n" << Log;
        const auto V = LogLines(Log, Key);
        ASSERT_GT(V.size(), 10u) << Key << "\n" << Log;
        double ZMin = 9, ZMax = -9;
        for (const auto &v : V) {
            if (Key[0] == 'U') {
                // The four numbers are u1, v1, u2, v2. The u values are the two parameters of the
                // plane loop, and the v values must agree because both places lie at the same
                // height z = v.
                EXPECT_NEAR(v[0], t1, 1e-8);
                EXPECT_NEAR(v[2], 1 - t1, 1e-8);
                EXPECT_NEAR(v[1], v[3], 1e-8);
            } else {
                EXPECT_NEAR(v[0], 0.0, 1e-8);
                EXPECT_NEAR(v[1], 6.0 / 7, 1e-8);
            }
            // Column 1 of a parameter row is v and column 2 of a space row is z. Both run from 0
            // to 1 along the crossing line, so one pair of limits shows for either form that the
            // line spans the full height.
            ZMin = std::min(ZMin, v[Key[0] == 'U' ? 1 : 2]);
            ZMax = std::max(ZMax, v[Key[0] == 'U' ? 1 : 2]);
        }
        EXPECT_NEAR(ZMin, 0.0, 1e-9) << Key;
        EXPECT_NEAR(ZMax, 1.0, 1e-9) << Key;
    }
}

TEST_F(AppSrfInterBuiltinsTest, RaysClipThePlanePatch)
{
    /* "KEY n" and then each element's coordinates. */
    auto Ray = [](const std::string &Key, const std::string &Args) {
        // The first element of the result is a number and the points start at element 2. Without a
        // hit sizeof(r) is 1, and the loop from 2 prints nothing.
        return "r = srayclip(" + Args + ");\nprintf(\"" + Key +
               "N %d %.17g\\\\n\", list(sizeof(r), nth(r, 1)));\nfor (i = 2, 1, sizeof(r), p = nth(r, i): "
               "printf(\"" +
               Key + " %.17g %.17g %.17g\\\\n\", list(coord(p, 0), coord(p, 1), coord(p, 2))));\n";
    };
    // MISS passes at x = 3, outside the patch. BACK starts above the patch and points away from
    // it, so it must count as no hit although the full line through it would cross the patch.
    const std::string Text = std::string(Planes) + Ray("HIT", "point(0.25, 0.5, 1), vector(0, 0, -1), pl") +
                             Ray("MISS", "point(3, 0.5, 1), vector(0, 0, -1), pl") +
                             Ray("BACK", "point(0.25, 0.5, 1), vector(0, 0, 1), pl");
    const std::string Log = ScriptLog(Text);
    EXPECT_TRUE(Has(Log, "\nHITN 3 1\n")) << Log;
    const auto H = LogLines(Log, "HIT");
    ASSERT_EQ(H.size(), 2u) << Log;
    // One hit gives two points, first the parameters and then the place in space: x = 0.25 and y =
    // 0.5 give u = (0.25 + 1) / 2 = 0.625 and v = (0.5 + 1) / 2 = 0.75.
    const double Want[2][3] = {{0.625, 0.75, 0}, {0.25, 0.5, 0}};
    for (int k = 0; k < 2; k++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(H[k][c], Want[k][c], 1e-9) << k << c;
    EXPECT_TRUE(Has(Log, "\nMISSN 1 0\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nBACKN 1 0\n")) << Log;
}

TEST_F(AppSrfInterBuiltinsTest, PipesAndRuledPlanesMeetAndCurvesCompare)
{
    /* "KEY x y z" of every control point of the curves of the first list. */
    auto Inter = [](const std::string &Key, const std::string &Expr) {
        // The result holds three lists, whose sizes go into the N row, and the control points of
        // the curves in the first list follow. On a miss the result is empty, which is why GGMISS
        // below does not go through this helper.
        return "g = " + Expr + ";\nprintf(\"" + Key +
               "N %d %d %d %d\\\\n\", list(sizeof(g), sizeof(nth(g, 1)), sizeof(nth(g, 2)), sizeof(nth(g, "
               "3))));\nfor (k = 1, 1, sizeof(nth(g, 1)), c = nth(nth(g, 1), k): for (i = 0, 1, sizeof(c) - 1, v = "
               "coord(c, i): printf(\"" +
               Key + " %.17g %.17g %.17g\\\\n\", list(coord(v, 1), coord(v, 2), coord(v, 3)))));\n";
    };
    auto Compare = [](const std::string &Key, const std::string &A, const std::string &B) {
        return "f = ffcmpcrvs(" + A + ", " + B + ", 1e-6);\nprintf(\"" + Key +
               " %d %.17g %.17g %.17g %.17g %.17g\\\\n\", list(sizeof(f), nth(f, 1), nth(f, 2), nth(f, 3), "
               "nth(f, 4), nth(f, 5)));\n";
    };
    auto Seg = [](const std::string &Name, const std::string &A, const std::string &B) {
        return Name + " = cbezier(list(ctlpt(" + A + "), ctlpt(" + B + ")));\n";
    };
    // The pipes have radius 0.5, given as a constant E1 curve, round the x and y axes. The axis
    // far lies 3 above cx, more than the two radii together, so those pipes stay apart. Lines r1
    // and r2 span the plane z = 0, r3 and r4 the plane x = 0.25.
    const std::string Text =
        Seg("cx", "E3, -1, 0, 0", "E3, 1, 0, 0") + Seg("cy", "E3, 0, -1, 0", "E3, 0, 1, 0") +
        Seg("far", "E3, 0, -1, 3", "E3, 0, 1, 3") + Seg("r", "E1, 0.5", "E1, 0.5") +
        Seg("r1", "E3, -1, -1, 0", "E3, 1, -1, 0") + Seg("r2", "E3, -1, 1, 0", "E3, 1, 1, 0") +
        Seg("r3", "E3, 0.25, -1, -1", "E3, 0.25, 1, -1") + Seg("r4", "E3, 0.25, -1, 1", "E3, 0.25, 1, 1") +
        Seg("a", "E2, 0, 0", "E2, 2, 0") + Seg("b", "E2, 1, 0", "E2, 3, 0") + Seg("c", "E2, 0, 1", "E2, 2, -1") +
        Inter("PIPES", "gginter(cx, r, cy, r, 0.05, 0)") + Inter("RULED", "rrinter(r1, r2, r3, r4, 0.01, 0)") +
        "z = gginter(cx, r, cy, r, 0.05, 1);\nprintf(\"GGZERO %d\\\\n\", list(thisobj(\"z\")));\n"
        "z = rrinter(r1, r2, r3, r4, 0.01, 1);\nprintf(\"RRZERO %d\\\\n\", list(thisobj(\"z\")));\n"
        "m = gginter(cx, r, far, r, 0.05, 0);\nprintf(\"GGMISS %d\\\\n\", list(sizeof(m)));\n" +
        Compare("OVERLAP", "a", "b") + Compare("SAME", "a", "a") + Compare("APART", "a", "c");
    const std::string Log = ScriptLog(Text);
    /* Pipes: y^2 + z^2 = x^2 + z^2 = 1/4 on every point; the extras pair up. */
    const auto PN = LogLines(Log, "PIPESN");
    ASSERT_EQ(PN.size(), 1u) << Log;
    EXPECT_EQ(PN[0][0], 3);
    // The number of curve pieces is left open; what must hold is that the three lists are equally
    // long, so that the entries correspond.
    EXPECT_GE(PN[0][1], 1);
    EXPECT_EQ(PN[0][1], PN[0][2]);
    EXPECT_EQ(PN[0][1], PN[0][3]);
    const auto P = LogLines(Log, "PIPES");
    EXPECT_GT(P.size(), 20u) << Log;
    for (const auto &v : P) {
        // Both cylinder equations must hold at the control points themselves, to 1e-6. A point on
        // one pipe alone would satisfy just one of the two lines.
        EXPECT_NEAR(v[1] * v[1] + v[2] * v[2], 0.25, 1e-6);
        EXPECT_NEAR(v[0] * v[0] + v[2] * v[2], 0.25, 1e-6);
    }
    /* Ruled planes z = 0 and x = .25: their line, from y = -1 to 1. */
    EXPECT_TRUE(Has(Log, "\nRULEDN 3 1 1 1\n")) << Log;
    const auto R = LogLines(Log, "RULED");
    ASSERT_GT(R.size(), 2u) << Log;
    double YMin = 9, YMax = -9;
    for (const auto &v : R) {
        EXPECT_NEAR(v[0], 0.25, 1e-9);
        EXPECT_NEAR(v[2], 0, 1e-9);
        YMin = std::min(YMin, v[1]);
        YMax = std::max(YMax, v[1]);
    }
    EXPECT_NEAR(YMin, -1, 1e-9);
    EXPECT_NEAR(YMax, 1, 1e-9);
    EXPECT_TRUE(Has(Log, "\nGGZERO 8\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nRRZERO 8\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nGGMISS 0\n")) << Log;
    /* FFCMPCRVS: five elements, code 2 with the common arc, 1, or 3. */
    const std::pair<const char *, std::vector<double>> Want[] = {
        {"OVERLAP", {5, 2, 0.5, 1, 0, 0.5}}, {"SAME", {5, 1, 0, 1, 0, 1}}, {"APART", {5, 3, 0, 0, 0, 0}}};
    // A row is the element count, the code and four parameters. OVERLAP: a covers x from 0 to 2
    // and b from 1 to 3, so the common part from 1 to 2 is [0.5, 1] on a and [0, 0.5] on b. APART:
    // c crosses a at (1, 0) without sharing an arc, so the code is 3 and the parameters are zero.
    for (const auto &[Key, V] : Want) {
        const auto L = LogLines(Log, Key);
        ASSERT_EQ(L.size(), 1u) << Key << "\n" << Log;
        for (size_t k = 0; k < V.size(); k++)
            EXPECT_NEAR(L[0][k], V[k], 1e-9) << Key << k;
    }
}

} // namespace
