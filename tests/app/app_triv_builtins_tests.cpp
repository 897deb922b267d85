/* The trivariate built-ins seen from outside: scripts run by the real    */
/* program (option Q), their PRINTF lines and messages read from its log, */
/* and the numbers checked against closed forms or against the input's    */
/* own values at the parameters an edit maps them to.                     */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

using Rows = std::vector<std::vector<double>>;

// Each test assembles a script as a string, hands it to ScriptLog, and picks the numbers it needs
// out of the returned log by the key that starts a printed line. Small static builders write the
// geometry expressions and the evaluate-and-print statements, so the geometry under test and the
// expected values come from the same C++ numbers. Results are compared either with a number worked
// out by hand or with a second key printed by the same script, where line i of one key belongs to
// line i of the other. The fixture holds no state of its own: what the steps of a script share are
// the script's variables, so their order within the text matters. The last test runs one short
// script for each refusal and looks for its message.
class AppTrivBuiltinsTest : public AppFixture {
protected:
    static std::string Pt(double x, double y, double z)
    {
        // Seventeen significant digits let a double survive the trip through text unchanged, which
        // the tolerances near 1e-15 rely on. The buffer fits the worst case: 15 fixed characters,
        // three numbers of at most 24 characters each and the terminator make 88 of the 96 bytes.
        char b[96];
        std::snprintf(b, sizeof(b), "ctlpt(E3, %.17g, %.17g, %.17g)", x, y, z);
        return b;
    }

    /* The TBEZIER of the corners of the box [0, a] x [0, b] x [0, c]. */
    static std::string Box(double a, double b, double c)
    {
        // One slice holds the four corners at a fixed z, with x changing along the inner list and
        // y between the two lists. This order ties u to x and v to y.
        auto Slice = [&](double z) {
            return "list(list(" + Pt(0, 0, z) + ", " + Pt(a, 0, z) + "), list(" + Pt(0, b, z) + ", " + Pt(a, b, z) +
                   "))";
        };
        // With two points in each direction the solid is trilinear, and on box corners that
        // reduces to (u, v, w) -> (a u, b v, c w). Tests use this as their closed form: Box(2, 3,
        // 4) at (0.25, 0.5, 0.75) is (0.5, 1.5, 3).
        return "tbezier(list(" + Slice(0) + ", " + Slice(c) + "))";
    }

    /* A curved 4 x 3 x 3 control mesh (u fastest), as TBSPLINE lists it. */
    static std::string CurvedMesh()
    {
        // The nesting is depth, then row, then the points of a row, so k is the outermost list.
        // The separators are written before every element but the first, since the index is 0
        // there.
        std::string Mesh = "list(";
        for (int k = 0; k < 3; k++) {
            Mesh += std::string(k ? ", " : "") + "list(";
            for (int j = 0; j < 3; j++) {
                Mesh += std::string(j ? ", " : "") + "list(";
                for (int i = 0; i < 4; i++) {
                    // The flat index of the point, from 0 to 35: a step in j skips 4 points and a
                    // step in k skips 12. The mesh-layer test counts the same way when it looks
                    // for layer 1 at indices 12 to 23.
                    const int p = i + 4 * j + 12 * k;
                    // The waves move each point off the integer grid differently, so a swapped
                    // direction or a wrong index changes the values. The shifts stay below half a
                    // grid step: neighbours in i remain at least 1 - 2 * 0.2 = 0.6 apart in x, for
                    // example.
                    Mesh += std::string(i ? ", " : "") +
                            Pt(i + 0.2 * std::sin(p), j + 0.3 * std::cos(1.7 * p), k + 0.25 * std::sin(2.3 * p + 1));
                }
                Mesh += ")";
            }
            Mesh += ")";
        }
        return Mesh + ")";
    }

    /* "KEY x y z" of TEVAL(TV, u, v, w). */
    static std::string Eval(const std::string &Key, const std::string &TV, const std::string &u, const std::string &v,
                            const std::string &w)
    {
        // The text has no closing semicolon, so a caller can end it with one or chain it with a
        // colon inside a FOR body. The parameters are strings because they may be script
        // expressions, such as "0.5 + u / 2". Each use overwrites the script variable e, so a
        // script must not keep a value of its own there across the call. The four backslashes of
        // the C++ literal reach the script as two.
        return "e = teval(" + TV + ", " + u + ", " + v + ", " + w + "): printf(\"" + Key +
               " %.17g %.17g %.17g\\\\n\", list(coord(e, 1), coord(e, 2), coord(e, 3)))";
    }

    /* The Key lines of a log, each expected to hold three numbers equal to */
    /* those of the Ref lines (1e-12), 100 of them.                         */
    static void ExpectSameLines(const std::string &Log, const std::string &Key, const std::string &Ref)
    {
        // ASSERT needs a function returning void and leaves only this helper, so the calling test
        // goes on to its next key. The counts are checked first because the loop indexes both sets
        // by the size of A. The log is cut to 4000 characters as the calling script prints 14 keys
        // for each of its 100 samples.
        const Rows A = LogLines(Log, Key), B = LogLines(Log, Ref);
        ASSERT_EQ(A.size(), 100u) << Key << "\n" << Log.substr(0, 4000);
        ASSERT_EQ(B.size(), 100u) << Ref;
        // Lines are paired by position, which holds as both keys are printed once in each pass of
        // the same script loop.
        for (size_t i = 0; i < A.size(); i++)
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(A[i][c], B[i][c], 1e-12) << Key << " " << i << " " << c;
    }

    /* One number of a one-line key. */
    static double One(const std::string &Log, const std::string &Key, size_t Index = 0)
    {
        // EXPECT is used since ASSERT cannot appear in a function that returns a value. A missing
        // line or a too short one gives NAN, and EXPECT_NEAR against NAN fails, so an Index beyond
        // the numbers on the line is reported by the caller's comparison.
        const Rows r = LogLines(Log, Key);
        EXPECT_EQ(r.size(), 1u) << Key << "\n" << Log;
        return r.empty() || r[0].size() <= Index ? NAN : r[0][Index];
    }
};

TEST_F(AppTrivBuiltinsTest, BoxesFromCornersEvaluateAndMeasureAsTheirBoxes)
{
    // The unit box maps parameters to themselves, so evaluating it at (0.2, 0.3, 0.7) must print
    // those three numbers again. The second box has the volume 2 * 3 * 4 = 24.
    const std::string Log = ScriptLog("cube = " + Box(1, 1, 1) + ";\nbig = " + Box(2, 3, 4) + ";\n" +
                                      Eval("EVAL", "cube", "0.2", "0.3", "0.7") + ";\n" +
                                      "printf(\"VOL %.17g %.17g\\\\n\", list(tvolume(cube, 0), tvolume(big, 1)));\n");
    const Rows E = LogLines(Log, "EVAL");
    ASSERT_EQ(E.size(), 1u) << Log;
    EXPECT_NEAR(E[0][0], 0.2, 1e-15);
    EXPECT_NEAR(E[0][1], 0.3, 1e-15);
    EXPECT_NEAR(E[0][2], 0.7, 1e-15);
    EXPECT_NEAR(One(Log, "VOL", 0), 1.0, 1e-14);
    EXPECT_NEAR(One(Log, "VOL", 1), 24.0, 1e-12);
}

TEST_F(AppTrivBuiltinsTest, BSplineKnotListsMakeOpenAndPeriodicDirections)
{
    // Both solids take the same mesh and differ in the row direction's knots alone, so a change in
    // the first or third count would show that the periodic choice leaked into another direction.
    const std::string Mesh = CurvedMesh();
    const std::string Log =
        ScriptLog("o = tbspline(2, 2, 2, " + Mesh +
                  ", list(list(kv_open), list(kv_open), list(kv_open)));\n"
                  "p = tbspline(2, 2, 2, " +
                  Mesh +
                  ", list(list(kv_open), list(kv_periodic), list(kv_open)));\n"
                  "k = ffkntvec(o): printf(\"OPEN %d %d %d\\\\n\", list(sizeof(nth(k, 1)), sizeof(nth(k, 2)), "
                  "sizeof(nth(k, 3))));\n"
                  "k = ffkntvec(p): printf(\"PERIODIC %d %d %d\\\\n\", list(sizeof(nth(k, 1)), sizeof(nth(k, 2)), "
                  "sizeof(nth(k, 3))));\n");
    /* Lengths 4, 3, 3 of order 2: L + K knots, L + 2 K - 1 when periodic. */
    EXPECT_EQ(LogLines(Log, "OPEN"), (Rows{{6, 5, 5}})) << Log;
    // The periodic row direction has 3 + 2 * 2 - 1 = 6 knots where the open one has 3 + 2 = 5. The
    // other two directions keep 4 + 2 = 6 and 3 + 2 = 5.
    EXPECT_EQ(LogLines(Log, "PERIODIC"), (Rows{{6, 6, 5}})) << Log;
}

// Each edit is either neutral or has a known parameter map. Reversing u over [0, 2] sends u to 2 -
// u, swapping col with depth exchanges u and w, and moving the row domain from [0, 1] to [2, 4]
// sends v to 2 + 2 v. TEDITPT writes point 5 back to mesh position (1, 1, 0), which is 1 + 4 * 1 +
// 12 * 0 = 5, so nothing moves, and a morph of t with itself is t. The sines, each with its own
// frequency, keep the samples in [0, 1] and vary the three parameters separately.
TEST_F(AppTrivBuiltinsTest, EditsKeepTheTrivariateAtTheParametersTheyMapTo)
{
    /* t over [0, 2] x [0, 1] x [0, 2]; its edits, each sampled at 100   */
    /* points of [0, 1]^3 against t at the mapped parameters.            */
    std::string Text = "t = tbspline(3, 3, 2, " + CurvedMesh() +
                       ", list(list(kv_open), list(kv_open), list(kv_open)));\n"
                       "attrib(t, \"tag\", 7);\n"
                       "d = tdivide(t, col, 0.5); d1 = nth(d, 1); d2 = nth(d, 2);\n"
                       "ra = traise(t, row, 5);\nrf = trefine(t, depth, 0, list(0.3, 0.6));\n"
                       "rg = tregion(t, col, 0.2, 0.7);\nrv = treverse(t, col, -1);\nsw = treverse(t, col, depth);\n"
                       "ed = teditpt(t, coord(t, 5), 1, 1, 0);\nrp = treparam(t, row, 2, 4);\n"
                       "mo = tmorph(t, t, 0.3);\n"
                       "for (i = 0, 1, 99, u = 0.5 + 0.5 * sin(1.3 * i): v = 0.5 + 0.5 * sin(2.1 * i + 1): "
                       "w = 0.5 + 0.5 * sin(0.7 * i + 2): " +
                       Eval("T", "t", "u", "v", "w") + ": " + Eval("D1", "d1", "u / 2", "v", "w") + ": " +
                       Eval("T1", "t", "u / 2", "v", "w") + ": " + Eval("D2", "d2", "0.5 + u / 2", "v", "w") + ": " +
                       Eval("T2", "t", "0.5 + u / 2", "v", "w") + ": " + Eval("RA", "ra", "u", "v", "w") + ": " +
                       Eval("RF", "rf", "u", "v", "w") + ": " + Eval("RG", "rg", "0.2 + 0.5 * u", "v", "w") + ": " +
                       Eval("TG", "t", "0.2 + 0.5 * u", "v", "w") + ": " + Eval("RV", "rv", "2 - u", "v", "w") + ": " +
                       Eval("SW", "sw", "w", "v", "u") + ": " + Eval("ED", "ed", "u", "v", "w") + ": " +
                       Eval("RP", "rp", "u", "2 + 2 * v", "w") + ": " + Eval("MO", "mo", "u", "v", "w") + ");\n" +
                       "printf(\"TAG %d %d %d\\\\n\", list(sizeof(d), getattr(d1, \"tag\"), getattr(d2, \"tag\")));\n"
                       "printf(\"ORDERS %d %d\\\\n\", list(nth(fforder(ra), 2), nth(ffmsize(rf), 3)));\n";
    // All keys come from one run, so an edit that altered t itself would also alter the reference
    // lines; the references are t after the whole list of edits.
    const std::string Log = ScriptLog(Text);
    // The two halves and the region cover only part of the u domain. They are therefore compared
    // with t at the same restricted parameters (T1, T2, TG) and not with the T lines: D1 samples u
    // in [0, 0.5], D2 in [0.5, 1] and RG in [0.2, 0.7].
    ExpectSameLines(Log, "D1", "T1");
    ExpectSameLines(Log, "D2", "T2");
    ExpectSameLines(Log, "RG", "TG");
    // These results still cover the whole of t, and the script has already applied each one's
    // parameter map, so a single reference serves them all.
    for (const char *Key : {"RA", "RF", "RV", "SW", "ED", "RP", "MO"})
        ExpectSameLines(Log, Key, "T");
    // The first number is the count of pieces; the two sevens show that the attribute set on t
    // before the division is found on both halves.
    EXPECT_EQ(LogLines(Log, "TAG"), (Rows{{2, 7, 7}})) << Log;
    // The row order was raised to 5, and the depth mesh grew from 3 to 5 by the two inserted knots
    // 0.3 and 0.6. Without this check, an edit that did nothing would still pass the point
    // comparisons above.
    EXPECT_EQ(LogLines(Log, "ORDERS"), (Rows{{5, 5}})) << Log;
}

TEST_F(AppTrivBuiltinsTest, IsoSurfacesMeshLayersBoundariesAndHalvesOfBoxes)
{
    // Fixing the row parameter leaves a surface over the two remaining directions, so s is
    // evaluated at (u, w) against t at (u, 0.4, w). While i runs from 0 to 9, u rises to 0.9 and w
    // falls from 1 to 0.19, so exchanged arguments would not go unnoticed.
    const std::string Log = ScriptLog(
        "t = tbspline(3, 3, 2, " + CurvedMesh() +
        ", list(list(kv_open), list(kv_open), list(kv_open)));\n"
        "s = strivar(t, row, 0.4);\nm = smesh(t, depth, 1);\n"
        "for (i = 0, 1, 9, u = 0.1 * i: w = 1 - 0.09 * i: " +
        Eval("TS", "t", "u", "0.4", "w") +
        ": e = seval(s, u, w): printf(\"SS %.17g %.17g %.17g\\\\n\", list(coord(e, 1), coord(e, 2), coord(e, "
        "3))));\n"
        "for (i = 0, 1, 11, a = coord(m, i): b = coord(t, i + 12): printf(\"MESH %d %.17g %.17g\\\\n\", "
        "list(i, coord(a, 1) - coord(b, 1), coord(a, 3) - coord(b, 3))));\n"
        "printf(\"MSIZE %d %d\\\\n\", list(nth(ffmsize(m), 1), nth(ffmsize(m), 2)));\n"
        "cube = " +
        Box(1, 1, 1) +
        ";\nattrib(cube, \"tag\", 3);\nh = tdivide(cube, col, 0.5);\n"
        "printf(\"HALVES %.17g %.17g %d\\\\n\", list(tvolume(nth(h, 1), 0), tvolume(nth(h, 2), 0), "
        "getattr(nth(h, 2), \"tag\")));\n"
        "b = boundary(t);\nfor (i = 1, 1, sizeof(b), printf(\"FACE %d %d\\\\n\", list(i, ffgtype(nth(b, i)))));\n");
    const Rows TS = LogLines(Log, "TS"), SS = LogLines(Log, "SS");
    ASSERT_EQ(TS.size(), 10u) << Log;
    ASSERT_EQ(SS.size(), 10u) << Log;
    // The size assertions above must come first, since both sets are indexed by the size of TS.
    for (size_t i = 0; i < TS.size(); i++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(SS[i][c], TS[i][c], 1e-12);
    const Rows Mesh = LogLines(Log, "MESH");
    ASSERT_EQ(Mesh.size(), 12u) << Log;
    // The zeros are exact, without a tolerance, because a mesh layer consists of the solid's own
    // control points: point i of the layer is point i + 12 of t.
    for (size_t i = 0; i < Mesh.size(); i++)
        EXPECT_EQ(Mesh[i], (std::vector<double>{double(i), 0, 0}));
    EXPECT_EQ(LogLines(Log, "MSIZE"), (Rows{{4, 3}}));
    const Rows Halves = LogLines(Log, "HALVES");
    ASSERT_EQ(Halves.size(), 1u) << Log;
    EXPECT_NEAR(Halves[0][0], 0.5, 1e-14);
    EXPECT_NEAR(Halves[0][1], 0.5, 1e-14);
    // The second half is the one asked for the tag, so the attribute has to reach more than the
    // first piece.
    EXPECT_EQ(Halves[0][2], 3);
    /* Six B-spline surfaces (geometry type 5016). */
    EXPECT_EQ(LogLines(Log, "FACE"), (Rows{{1, 5016}, {2, 5016}, {3, 5016}, {4, 5016}, {5, 5016}, {6, 5016}})) << Log;
}

TEST_F(AppTrivBuiltinsTest, RevolutionsRulingsSumsAndSweepsHaveTheirSolidsVolumes)
{
    // A bilinear patch: a to b runs along u at v = 0 and c to d along u at v = 1. Exchanging b and
    // c would swap the patch's two directions.
    auto Srf = [](const std::string &a, const std::string &b, const std::string &c, const std::string &d) {
        return "sbezier(list(list(" + a + ", " + b + "), list(" + c + ", " + d + ")))";
    };
    // The unit square at height z, used as the base of several solids, so that a volume is the
    // height times an area of 1 or of its scaled copy.
    auto Square = [&](double z) { return Srf(Pt(0, 0, z), Pt(1, 0, z), Pt(0, 1, z), Pt(1, 1, z)); };
    const std::string Text =
        /* The square x in [1, 2], z in [0, 1] of the xz-plane. */
        "sq = " + Srf(Pt(1, 0, 0), Pt(2, 0, 0), Pt(1, 0, 1), Pt(2, 0, 1)) +
        ";\n"
        "printf(\"REV %.17g %.17g %.17g\\\\n\", list(tvolume(tvrev(sq), 0), tvolume(tvprev(sq), 0), "
        "tvolume(tvrev2(sq, 0, 90), 0)));\n"
        "revs = tvrev(list(sq, sq));\nprintf(\"REVLIST %d\\\\n\", list(sizeof(revs)));\n"
        "printf(\"RULED %.17g\\\\n\", list(tvolume(ruledtv(" +
        Square(0) + ", " + Square(2) +
        "), 0)));\n"
        /* The unit cube's faces, each over the two other directions. */
        "bs = tboolsum(" +
        Srf(Pt(0, 0, 0), Pt(0, 1, 0), Pt(0, 0, 1), Pt(0, 1, 1)) + ", " +
        Srf(Pt(1, 0, 0), Pt(1, 1, 0), Pt(1, 0, 1), Pt(1, 1, 1)) + ", " +
        Srf(Pt(0, 0, 0), Pt(1, 0, 0), Pt(0, 0, 1), Pt(1, 0, 1)) + ", " +
        Srf(Pt(0, 1, 0), Pt(1, 1, 0), Pt(0, 1, 1), Pt(1, 1, 1)) + ", " + Square(0) + ", " + Square(1) + ");\n" +
        Eval("CENTRE", "bs", "0.5", "0.5", "0.5") +
        ";\n"
        "axis = cbezier(list(" +
        Pt(0, 0, 0) + ", " + Pt(0, 0, 3) +
        "));\n"
        "printf(\"SWEEP %.17g %.17g\\\\n\", list(tvolume(sweeptv(" +
        Square(0) + ", axis, 0), 0), tvolume(swpscltv(" + Square(0) +
        ", axis, 2, 0, 0, 0), 0)));\n"
        "seg = cbezier(list(" +
        Pt(0, 0, 0) + ", " + Pt(0.2, 0.1, 2.5) +
        "));\n"
        "printf(\"PRISM %.17g\\\\n\", list(tvolume(algsum(seg, " +
        Square(0) +
        "), 0)));\n"
        /* The rectangle [0, 2] x [0, 3] as a closed polygon, ruled into a */
        /* tube of height 4: the box it encloses.                          */
        "loop = cbspline(2, list(" +
        Pt(0, 0, 0) + ", " + Pt(2, 0, 0) + ", " + Pt(2, 3, 0) + ", " + Pt(0, 3, 0) + ", " + Pt(0, 0, 0) +
        "), list(kv_open));\n"
        "tube = ruledsrf(loop, loop * trans(vector(0, 0, 4)));\n"
        "printf(\"TUBE %.17g\\\\n\", list(tvolume(tboolone(tube), 0)));\n";
    const std::string Log = ScriptLog(Text);
    // The square swept round the z axis is a ring between radii 1 and 2 with height 1: pi (4 - 1)
    // * 1 = 3 pi.
    EXPECT_NEAR(One(Log, "REV", 0), 3 * M_PI, 1e-6) << Log;
    /* The polynomial turn stays within 3e-4 of the circle's volume. */
    EXPECT_NEAR(One(Log, "REV", 1), 3 * M_PI, 5e-4 * 3 * M_PI);
    // The rational and the polynomial turn must not print the same number; equal values would mean
    // that both calls built the same solid.
    EXPECT_NE(One(Log, "REV", 1), One(Log, "REV", 0));
    // The turn from 0 to 90 degrees is a quarter of the ring, 3 pi / 4.
    EXPECT_NEAR(One(Log, "REV", 2), 0.75 * M_PI, 1e-6);
    // Given a list of surfaces, the constructor returns a list with one solid for each.
    EXPECT_EQ(One(Log, "REVLIST"), 2);
    // The ruling joins unit squares at z = 0 and z = 2.
    EXPECT_NEAR(One(Log, "RULED"), 2.0, 1e-12);
    const Rows C = LogLines(Log, "CENTRE");
    ASSERT_EQ(C.size(), 1u) << Log;
    // The six faces bound the unit cube, so their Boolean sum should carry the middle of the
    // parameter domain to the middle of the cube.
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(C[0][c], 0.5, 1e-14);
    // An axis of length 3 and a section of area 1 give 3. With the scale 2 the section's area is
    // 4, hence 12 on the next line.
    EXPECT_NEAR(One(Log, "SWEEP", 0), 3.0, 1e-9);
    EXPECT_NEAR(One(Log, "SWEEP", 1), 12.0, 1e-9);
    // The segment leans by (0.2, 0.1), but a shear keeps the volume: base area 1 times the height
    // 2.5.
    EXPECT_NEAR(One(Log, "PRISM"), 2.5, 1e-12);
    // The base is 2 * 3 and the height 4. The polygon repeats its first point at the end, which
    // closes the tube in u; TBOOLONE refuses a surface that is open there.
    EXPECT_NEAR(One(Log, "TUBE"), 24.0, 1e-12);
}

TEST_F(AppTrivBuiltinsTest, LoftsCompositionsAndProductsReproduceTheirInputs)
{
    // One row of three points, quadratic in u; s stretches it along x and z sets its height.
    auto Row = [](double z, double s) {
        return "list(" + Pt(0, 0, z) + ", " + Pt(s, 0, z) + ", " + Pt(2 * s, 0.3, z) + ")";
    };
    // The second row is not a copy of the first, and its middle point lies 0.2 higher, so a layer
    // is neither flat nor symmetric in its two parameters. The three layers differ in height and
    // width, so taking the wrong one would be seen.
    auto Layer = [&](double z, double s) {
        return "sbezier(list(" + Row(z, s) + ", list(" + Pt(0, 1, z) + ", " + Pt(s, 1, z + 0.2) + ", " +
               Pt(2 * s, 1.2, z) + ")))";
    };
    const std::string Text =
        "s0 = " + Layer(0, 1) + ";\ns1 = " + Layer(0.7, 1.3) + ";\ns2 = " + Layer(2, 0.8) +
        ";\n"
        "lo = tfromsrfs(list(s0, s1, s2), 3, kv_open);\nip = tintpsrfs(list(s0, s1, s2), 3, kv_open, "
        "param_chord);\n"
        "for (i = 0, 1, 4, u = 0.25 * i: v = 1 - 0.2 * i: " +
        Eval("LO0", "lo", "u", "v", "0") + ": " + Eval("LO2", "lo", "u", "v", "1") + ": " +
        Eval("IP0", "ip", "u", "v", "0") +
        ": e = seval(s0, u, v): printf(\"S0 %.17g %.17g %.17g\\\\n\", list(coord(e, 1), coord(e, 2), coord(e, 3))): "
        "e = seval(s2, u, v): printf(\"S2 %.17g %.17g %.17g\\\\n\", list(coord(e, 1), coord(e, 2), coord(e, 3))));\n"
        /* A surface inside the unit cube, composed with the cube's identity map. */
        "cube = " +
        Box(1, 1, 1) + ";\nin = sbezier(list(list(" + Pt(0.1, 0.2, 0.3) + ", " + Pt(0.5, 0.1, 0.9) + ", " +
        Pt(0.9, 0.3, 0.2) + "), list(" + Pt(0.2, 0.8, 0.5) + ", " + Pt(0.6, 0.7, 0.1) + ", " + Pt(0.8, 0.9, 0.7) +
        ")));\nc = compose(cube, in);\n"
        "for (i = 0, 1, 9, u = 0.1 * i + 0.05: v = 1 - 0.1 * i: e = seval(c, u, v): f = seval(in, u, v): "
        "printf(\"COMPOSE %.17g %.17g %.17g\\\\n\", list(coord(e, 1) - coord(f, 1), coord(e, 2) - coord(f, 2), "
        "coord(e, 3) - coord(f, 3))));\n"
        "seg = cbezier(list(" +
        Pt(1, 2, 3) + ", " + Pt(2, 1, 0.5) + "));\npr = algprod(seg, s0);\n" +
        Eval("PROD", "pr", "0.25", "0.5", "0.75") +
        ";\ne = ceval(seg, 0.25): f = seval(s0, 0.5, 0.75): printf(\"FACTORS %.17g %.17g %.17g\\\\n\", "
        "list(coord(e, 1) * coord(f, 1), coord(e, 2) * coord(f, 2), coord(e, 3) * coord(f, 3)));\n"
        "ffcompat(cube, lo);\n" +
        Eval("COMPAT", "cube", "0.2", "0.3", "0.7") +
        ";\nprintf(\"SIZES %d %d\\\\n\", list(nth(ffmsize(cube), 3), nth(ffmsize(lo), 3)));\n";
    const std::string Log = ScriptLog(Text);
    // Five samples are printed for each key, with u rising from 0 to 1 while v falls from 1 to
    // 0.2.
    auto Expect = [&](const char *A, const char *B) {
        const Rows a = LogLines(Log, A), b = LogLines(Log, B);
        ASSERT_EQ(a.size(), 5u) << A << "\n" << Log;
        ASSERT_EQ(b.size(), 5u) << B;
        for (size_t i = 0; i < a.size(); i++)
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(a[i][c], b[i][c], 1e-12) << A << " " << i;
    };
    // With three surfaces and order 3 the layers act as control surfaces of a single span. The
    // solid meets the first and the last of them, at w = 0 and w = 1, but in general not the
    // middle one, which is why s1 is not compared.
    Expect("LO0", "S0");
    Expect("LO2", "S2");
    // The interpolating constructor is checked at its first surface, reached at w = 0.
    Expect("IP0", "S0");
    // The script prints differences here, so zero is expected. The unit cube returns its
    // parameters as the point, hence the composition must equal the inner surface, provided that
    // surface stays inside [0, 1]^3, the cube's domain.
    const Rows Comp = LogLines(Log, "COMPOSE");
    ASSERT_EQ(Comp.size(), 10u) << Log;
    for (const auto &d : Comp)
        for (double x : d)
            EXPECT_NEAR(x, 0.0, 1e-12);
    // The product takes u from the segment and (v, w) from the surface, multiplied coordinate by
    // coordinate: the solid at (0.25, 0.5, 0.75) against the segment at 0.25 times the surface at
    // (0.5, 0.75).
    const Rows P = LogLines(Log, "PROD"), F = LogLines(Log, "FACTORS");
    ASSERT_EQ(P.size(), 1u) << Log;
    ASSERT_EQ(F.size(), 1u);
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(P[0][c], F[0][c], 1e-12);
    // FFCOMPAT is called without using a result and then cube is read again, so it has to work on
    // its arguments in place. The added knots and degree must leave the cube's points where they
    // were.
    const Rows Compat = LogLines(Log, "COMPAT");
    ASSERT_EQ(Compat.size(), 1u) << Log;
    EXPECT_NEAR(Compat[0][0], 0.2, 1e-12);
    EXPECT_NEAR(Compat[0][1], 0.3, 1e-12);
    EXPECT_NEAR(Compat[0][2], 0.7, 1e-12);
    const Rows Sizes = LogLines(Log, "SIZES");
    ASSERT_EQ(Sizes.size(), 1u);
    // Before the call the cube had 2 points in depth and the loft 3; equal counts show that the
    // two were brought together.
    EXPECT_EQ(Sizes[0][0], Sizes[0][1]);
}

TEST_F(AppTrivBuiltinsTest, InterpolationsPassThroughTheirPointsAndMeshes)
{
    /* Scattered E4 points (u, v, w, f) of f = 1 + 2 u - v + 3 w on a 3^3 */
    /* grid: a trilinear fit reproduces f. A refit of a box's mesh at     */
    /* uniform parameters is the box itself.                              */
    std::string Pts = "list(";
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++) {
                // Dividing by 2.0 keeps this in floating point: the samples are 0, 0.5 and 1,
                // where an integer division would give 0, 0 and 1.
                const double u = i / 2.0, v = j / 2.0, w = k / 2.0;
                char b[128];
                // The sum i + j + k is 0 for the first point alone, so that one gets no leading
                // comma. The parameters 0, 0.5 and 1 print exactly even with the short format.
                std::snprintf(b, sizeof(b), "%sctlpt(E4, %g, %g, %g, %.17g)", i + j + k ? ", " : "", u, v, w,
                              1 + 2 * u - v + 3 * w);
                Pts += b;
            }
    Pts += ")";
    const std::string Log =
        ScriptLog("f = tinterp(" + Pts +
                  ", 2, 2, 2, 2, 2, 2);\n"
                  "e = teval(f, 0.3, 0.6, 0.2): printf(\"FIT %.17g\\\\n\", list(coord(e, 1)));\n"
                  "b = tinterp(" +
                  Box(2, 3, 4) + ", 2, 2, 2, 2, 2, 2);\n" + Eval("BOX", "b", "0.25", "0.5", "0.75") + ";\n");
    // This is f at (0.3, 0.6, 0.2), written term by term: 1 + 2 * 0.3 - 0.6 + 3 * 0.2 = 1.6. The
    // point is off the sample grid, so the fit is tested between its data.
    EXPECT_NEAR(One(Log, "FIT"), 1 + 0.6 - 0.6 + 0.6, 1e-12);
    const Rows B = LogLines(Log, "BOX");
    ASSERT_EQ(B.size(), 1u) << Log;
    EXPECT_NEAR(B[0][0], 0.5, 1e-12);
    EXPECT_NEAR(B[0][1], 1.5, 1e-12);
    EXPECT_NEAR(B[0][2], 3.0, 1e-12);
}

/* Refusals end their script: one run each, the message in the log. */
TEST_F(AppTrivBuiltinsTest, RefusalsNameTheirReason)
{
    // The points may all coincide because these cases are about the shape of the lists: Slice is 2
    // by 2 and Short has a single row. Cube is a valid solid, so a refusal comes from the other
    // argument.
    const std::string P = Pt(0, 0, 0), Slice = "list(list(" + P + ", " + P + "), list(" + P + ", " + P + "))",
                      Short = "list(list(" + P + ", " + P + "))", Cube = Box(1, 1, 1);
    // Flat is the unit square in the plane z = 0, whose edges u = 0 and u = 1 lie apart, so it is
    // open in u.
    const std::string Mesh = CurvedMesh(), Flat = "sbezier(list(list(" + Pt(0, 0, 0) + ", " + Pt(1, 0, 0) + "), list(" +
                                                  Pt(0, 1, 0) + ", " + Pt(1, 1, 0) + ")))";
    // Each script line is paired with a piece of text its log must contain; a fragment is enough,
    // as in the last case. Some are limit cases: raising the cube to order 2, which it already
    // has, is refused, and an order of 5 meets a direction of 4 points. The short knot list has 4
    // entries where 4 points of order 2 need 6.
    const std::pair<std::string, const char *> Cases[] = {
        {"t = tbezier(list(" + Slice + "));", "TBEZIER: Less than 2 points in a row/col/depth, empty object result.\n"},
        {"t = tbezier(list(" + Slice + ", " + Short + "));",
         "TBEZIER: Different size of list lists, empty object result.\n"},
        {"t = tbezier(list(" + Slice + ", list(list(" + P + "), list(" + P + ", " + P + "))));",
         "TBEZIER: Different size of point lists, empty object result.\n"},
        {"t = tbspline(2, 2, 2, " + Mesh + ", list(list(0, 0, 1, 1), list(kv_open), list(kv_open)));",
         "Wrong knot vector length"},
        {"t = tbspline(2, 2, 2, " + Mesh + ", list(list(kv_open), list(kv_open)));",
         "TBSPLINE: Exactly three knot vectors expected"},
        {"t = tbspline(5, 2, 2, " + Mesh + ", list(list(kv_open), list(kv_open), list(kv_open)));",
         "TBSPLINE: Trivar mesh length smaller than order."},
        {"t = traise(" + Cube + ", 1304, 4);", "Undefined parametric direction"},
        {"t = traise(" + Cube + ", col, 2);", "Order to raise to less then current order"},
        {"t = tdivide(" + Cube + ", 1304, 0.5);", "TDIVIDE: Invalid direction 1304, COL, ROW or DEPTH expected."},
        {"t = treparam(" + Cube + ", 1300, 0, 1);", "TREPARAM: Wrong parametric direction."},
        {"t = smesh(" + Cube + ", row, 2);", "SMESH: Index 2 out of range [0, 1]."},
        {"t = trefine(" + Cube + ", col, 0, list(0.5, \"x\"));",
         "REFINE: Non numeric object found in list, empty object result."},
        {"t = tmorph(" + Cube + ", tbspline(2, 2, 2, " + Mesh +
             ", list(list(kv_open), list(kv_open), list(kv_open))), 0.5);",
         "Trivariate are incompatible, use FFCOMPAT first."},
        {"t = ruledtv(1, 2);", "RuledTV: improper input geometry to ruled trivariate!"},
        {"t = tfromsrfs(list(" + Cube + "), 2, kv_open);", "TFROMSRF: List contains non surface object(s)."},
        {"t = teditpt(" + Cube + ", 3, 0, 0, 0);", "TEDITPT: a control point expected as the new point (parameter 2)."},
        {"t = tinterp(list(" + P + ", 3), 2, 2, 2, 2, 2, 2);", "TINTERP: Non point object found in list"},
        {"t = tboolone(" + Flat + ");", "TBOOLONE: Expecting a surface closed in u (a tube)."},
        {"t = ffextend(" + Cube + ", list(0, 1, 0, 0, 1), list(0.1, 0.1, 0.1), 0);", "FFExtend"},
    };
    for (const auto &[Line, Message] : Cases) {
        const std::string Log = ScriptLog(Line + "\n");
        // EXPECT lets the remaining cases run after a failure, and printing the script line tells
        // which case it was.
        EXPECT_TRUE(Has(Log, Message)) << Line << "\n" << Log;
    }
}

} // namespace
