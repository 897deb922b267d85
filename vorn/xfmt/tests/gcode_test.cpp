// G-code: our tool paths read back, arcs against the circle they lie on,
// coordinate and centre modes, machine state attributes, damaged input.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "vorn/attribut.h"
#include "vorn/cagd_prim.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "xfmt_test_util.h"

using namespace xfmt_test;

namespace {

const IPGcodeLoadParamsStruct Absolute = {0, 0};

// One polyline of a loaded file with the attributes the loader put on it. A new one starts where
// the motion kind or the feed changes, so several successive moves can share a Run.
struct Run {
    std::vector<P3> Pts;
    bool Rapid;
    double Feed;
};

// Pairs the point lists with the polygon list by position, so PolyPoints must walk the polygons in
// list order. A rapid attribute other than 1 counts as a cut.
std::vector<Run> Runs(const IPObjectStruct *O)
{
    std::vector<Run> R;
    auto P = PolyPoints(O);
    size_t i = 0;
    for (const IPPolygonStruct *Pl = O->U.Pl; Pl; Pl = Pl->Pnext, i++)
        R.push_back(
            {P[i], AttrGetIntAttrib(Pl->Attr, "GCodeRapid") == 1, AttrGetRealAttrib(Pl->Attr, "GCodeFeedRate")});
    return R;
}

// Keeps the file's order, which lets the tests address cuts by index.
std::vector<Run> Cuts(const IPObjectStruct *O)
{
    std::vector<Run> R;
    for (auto &r : Runs(O))
        if (!r.Rapid)
            R.push_back(r);
    return R;
}

// The size check comes first because the loop indexes B with A's length. ASSERT leaves just this
// helper; the calling test carries on. A Tol of 0 demands exact equality.
void ExpectNear(const std::vector<P3> &A, const std::vector<P3> &B, double Tol)
{
    ASSERT_EQ(A.size(), B.size());
    for (size_t i = 0; i < A.size(); i++)
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR(A[i][j], B[i][j], Tol) << "point " << i;
}

// Writes Text to a temporary file and loads it. The result is null when the loader refuses the
// input, and otherwise the caller frees it.
IPObjectStruct *Load(const std::string &Name, const std::string &Text, const IPGcodeLoadParamsStruct &Prm = Absolute)
{
    std::string Path = TempPath(Name);
    WriteFile(Path, Text);
    return IPNCGCodeLoadFile(Path.c_str(), &Prm);
}

TEST(GcodeFormat, ToolPathsReadBack)
{
    std::vector<P3> A = {{0, 0, -1}, {3.14159265358979, 0, -1}, {3, 2.718281828459045, -1.5}};
    std::vector<P3> B = {{10, 10, 0}, {12, 10, 0}};
    // C starts 0.05 beyond the end of B, close enough to be bridged without lifting the tool. A
    // ends about 10 away from B, so a retract and a new plunge are expected there.
    std::vector<P3> C = {{12.05, 10, 0}, {12.05, 14, -0.25}};
    IPObjectStruct *Paths = IPGenPOLYLINEObject(MakePoly(A, MakePoly(B, MakePoly(C))));
    std::string Path = TempPath("paths.nc");
    for (int Reverse = 0; Reverse < 2; Reverse++) {
        // With attribute 425 set to 1, Z is expected back with its sign flipped; 418 supplies the
        // cutting feed checked below as 20.
        AttrIDSetObjectIntAttrib(Paths, 425, Reverse);
        AttrIDSetObjectRealAttrib(Paths, 418, 20.0);
        ASSERT_TRUE(IPNCGCodeSaveFile(Paths, nullptr, Path.c_str(), 0, 1, 0));
        std::string Text = ReadFile(Path);
        EXPECT_NE(Text.find("G21\n"), std::string::npos);
        IPObjectStruct *Back = IPNCGCodeLoadFile(Path.c_str(), &Absolute);
        ASSERT_NE(Back, nullptr);
        EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Back));
        double s = Reverse ? -1 : 1;
        // Applies the sign of the current pass to Z, so one set of paths serves for both passes.
        // For A with Reverse on, the plunge runs from z = -50 to z = 1.
        auto Flip = [s](std::vector<P3> v) {
            for (auto &p : v)
                p[2] *= s;
            return v;
        };
        auto Cut = Cuts(Back);
        // A and B start with the plunge from the retract level; the bridge to
        // C runs at the relative bridge feed; C itself at the cutting feed.
        ASSERT_EQ(Cut.size(), 4u);
        std::vector<P3> PA = {{A[0][0], A[0][1], 50 * s}}, PB = {{B[0][0], B[0][1], 50 * s}};
        for (auto &p : Flip(A))
            PA.push_back(p);
        for (auto &p : Flip(B))
            PB.push_back(p);
        ExpectNear(Cut[0].Pts, PA, 1e-9);
        ExpectNear(Cut[1].Pts, PB, 1e-9);
        ExpectNear(Cut[2].Pts, Flip({B[1], C[0]}), 1e-9);
        ExpectNear(Cut[3].Pts, Flip(C), 1e-9);
        EXPECT_EQ(Cut[0].Feed, 20.0);
        // The bridge runs at a quarter of the cutting feed, 20 * 0.25 = 5.
        EXPECT_EQ(Cut[2].Feed, 5.0);
        EXPECT_EQ(Cut[3].Feed, 20.0);
        // Rapid moves leave the tool where it is only upwards, to the
        // retract level, and stay there.
        for (auto &r : Runs(Back)) {
            if (!r.Rapid)
                continue;
            // Starts at 1 because point 0 is where the tool stood before the move, which may be
            // down at cutting depth.
            for (size_t i = 1; i < r.Pts.size(); i++)
                EXPECT_EQ(r.Pts[i][2], 50 * s);
        }
        IPFreeObject(Back);
    }
    // Inches and 3-D printing: E words carry the running path length.
    ASSERT_TRUE(IPNCGCodeSaveFile(Paths, nullptr, Path.c_str(), 0, 0, 2));
    std::string Text = ReadFile(Path);
    EXPECT_NE(Text.find("G20\n"), std::string::npos);
    double Length = 0;
    // Sums distances within each path and leaves out the way between paths. Attribute 425 is still
    // on from the last pass, but flipping Z does not change lengths. No unit factor is applied
    // either, so the numbers must be written unscaled in inch mode.
    for (auto *P : {&A, &B, &C})
        for (size_t i = 1; i < P->size(); i++)
            Length += std::sqrt(std::pow((*P)[i][0] - (*P)[i - 1][0], 2) + std::pow((*P)[i][1] - (*P)[i - 1][1], 2) +
                                std::pow((*P)[i][2] - (*P)[i - 1][2], 2));
    // The E words are cumulative, so the last one holds the total.
    size_t At = Text.rfind(" E");
    ASSERT_NE(At, std::string::npos) << Text;
    EXPECT_NEAR(std::stod(Text.substr(At + 2)), Length, 1e-9);
    IPFreeObject(Paths);
}

// One small program and the arc it must produce. Centre, Radius, Sweep and End are worked out by
// hand rather than computed, so they check the loader independently.
struct ArcCase {
    const char *Name;
    const char *Code;
    IPGcodeLoadParamsStruct Prm;
    P3 Centre;
    double Radius, Sweep; // Signed: positive counter-clockwise.
    P3 End;
};

TEST(GcodeFormat, ArcsLieOnTheirCircles)
{
    // In ccw_rel_param the tool stands at (3,2), so I-2 J0 puts the centre at (1,2) with radius 2,
    // and ending at (1,4) is a quarter turn. ccw_rel_code gets the same arc through G91.1 with the
    // parameter off. The two radius cases share their end points: R1 takes the quarter turn around
    // (0,0), while the negative R-1 asks for the long way, 270 degrees around (1,-1).
    const ArcCase Cases[] = {
        {"ccw_abs", "G0 X1 Y0 Z0\nG3 X0 Y1 I0 J0\n", {0, 0}, {0, 0, 0}, 1, M_PI / 2, {0, 1, 0}},
        {"cw_abs", "G0 X1 Y0\nG2 X0 Y-1 I0 J0\n", {0, 0}, {0, 0, 0}, 1, -M_PI / 2, {0, -1, 0}},
        {"ccw_rel_param", "G0 X3 Y2\nG3 X1 Y4 I-2 J0\n", {1, 0}, {1, 2, 0}, 2, M_PI / 2, {1, 4, 0}},
        {"ccw_rel_code", "G91.1\nG0 X3 Y2\nG3 X1 Y4 I-2 J0\n", {0, 0}, {1, 2, 0}, 2, M_PI / 2, {1, 4, 0}},
        {"cw_radius_short", "G0 X1 Y0\nG2 X0 Y-1 R1\n", {0, 0}, {0, 0, 0}, 1, -M_PI / 2, {0, -1, 0}},
        {"cw_radius_long", "G0 X1 Y0\nG2 X0 Y-1 R-1\n", {0, 0}, {1, -1, 0}, 1, -3 * M_PI / 2, {0, -1, 0}},
        {"ccw_full_helix", "G0 X2 Y0 Z0\nG3 X2 Y0 Z1 I-2 J0 F7\n", {1, 0}, {0, 0, 0}, 2, 2 * M_PI, {2, 0, 1}},
        {"relative_moves", "G91\nG0 X2 Y1\nG3 X-1 Y1 I-1 J0\n", {1, 0}, {1, 1, 0}, 1, M_PI / 2, {1, 2, 0}},
    };
    for (const ArcCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        IPObjectStruct *Back = Load(std::string(C.Name) + ".gcode", C.Code, C.Prm);
        ASSERT_NE(Back, nullptr);
        auto Cut = Cuts(Back);
        ASSERT_EQ(Cut.size(), 1u);
        const auto &Pts = Cut[0].Pts;
        ASSERT_GE(Pts.size(), 3u);
        // Adding up signed steps tells the direction and also a full turn from no turn: the helix
        // starts and ends at the same angle, yet must sum to 2 pi.
        double Sweep = 0;
        for (size_t i = 0; i < Pts.size(); i++) {
            EXPECT_NEAR(std::hypot(Pts[i][0] - C.Centre[0], Pts[i][1] - C.Centre[1]), C.Radius, 1e-12);
            if (i > 0) {
                double a0 = std::atan2(Pts[i - 1][1] - C.Centre[1], Pts[i - 1][0] - C.Centre[0]);
                double a1 = std::atan2(Pts[i][1] - C.Centre[1], Pts[i][0] - C.Centre[0]);
                // Folds the difference into -pi to pi. Without it, a step from 179 to -179 degrees
                // would count as -358 instead of +2.
                double d = std::remainder(a1 - a0, 2 * M_PI);
                EXPECT_LE(std::fabs(d), M_PI / 36 + 1e-12); // The sampling step.
                Sweep += d;
            }
        }
        EXPECT_NEAR(Sweep, C.Sweep, 1e-9);
        ExpectNear({Pts.back()}, {C.End}, 1e-15);
        // The helix rises evenly with the angle.
        if (C.End[2] != 0) {
            // Z goes from 0 to 1, so the middle sample must be at 0.5. This needs an even number
            // of equal steps: 72 steps of 5 degrees make 73 points, and index 36 is halfway.
            EXPECT_NEAR(Pts[Pts.size() / 2][2], 0.5, 1e-12);
        }
        IPFreeObject(Back);
    }
}

TEST(GcodeFormat, StateAndDamagedInput)
{
    MsgCapture Msgs;
    IPObjectStruct *Back = Load("state.cnc", "%\n(header) N10 G21 G90\nT2 M6\nS1200 M3\nG0 X0 Y0 Z5\n"
                                             "G1 Z-1 F100 ; plunge\nX10 Q5\nG1 X10 Y10 F50\nG1 X\nG7 X3\n"
                                             "G2 X0 Y0 R100\nG1 X1 Y1 #\nM30\n");
    ASSERT_NE(Back, nullptr);
    auto R = Runs(Back);
    ASSERT_GE(R.size(), 3u);
    EXPECT_TRUE(R[0].Rapid);
    EXPECT_FALSE(R[1].Rapid);
    EXPECT_EQ(R[1].Feed, 100.0);
    // Tolerance 0: these short decimals must be read exactly. The first point is the end of the
    // preceding rapid move.
    ExpectNear(R[1].Pts, {{0, 0, 5}, {0, 0, -1}, {10, 0, -1}}, 0);
    // The second polyline is the same one as R[1]; spindle speed and tool number were set on
    // earlier lines and must carry over to it.
    const IPPolygonStruct *Pl = Back->U.Pl->Pnext;
    EXPECT_EQ(AttrGetRealAttrib(Pl->Attr, "GCodeSpindleSpeed"), 1200.0);
    EXPECT_EQ(AttrGetRealAttrib(Pl->Attr, "GCodeToolNumber"), 2.0);
    std::string Path = TempPath("state.cnc");
    for (const char *W : {":7: unknown word \"Q5\"", ":9: word \"X\" without a number", ":10: unsupported code G7",
                          ":12: unexpected character '#'"})
        EXPECT_NE(Warnings().find(Path + W), std::string::npos) << W << "\n" << Warnings();
    IPFreeObject(Back);
    // A readable file without motion also gives null, so null alone does not mean that the file
    // could not be opened.
    EXPECT_EQ(Load("empty.nc", "(nothing)\nM30\n"), nullptr);
    EXPECT_EQ(IPNCGCodeLoadFile(TempPath("none.nc").c_str(), &Absolute), nullptr);
    EXPECT_NE(Fatals().find("none.nc"), std::string::npos);
}

TEST(GcodeFormat, DefaultParametersAndRecords)
{
    // The defaults are a global shared by the whole test program. They are saved here and put back
    // below; the checks in between use EXPECT, which does not leave the test before the restore.
    IPGcodeLoadParamsStruct Saved = IPGcodeLoadDfltParams;
    EXPECT_EQ(Saved.ArcCentersRelative, 0);
    IPNCGCodeLoadFileSetDefaultParameters(3, 1);
    EXPECT_EQ(IPGcodeLoadDfltParams.ArcCentersRelative, 1);
    IPGcodeLoadDfltParams = Saved;
    VrnDspLoadNCFileParamsStruct L, L2(2.0, 3.0, 4.0);
    EXPECT_EQ(std::make_tuple(L.Rescale, L.ArcCentersRelative, L.ReverseZ, L.FeedRate, L.SpindleSpeed, L.ToolNumber),
              std::make_tuple(false, false, true, 10.0, 0.1, 1.0));
    EXPECT_EQ(std::make_tuple(L2.FeedRate, L2.SpindleSpeed, L2.ToolNumber), std::make_tuple(2.0, 3.0, 4.0));
    VrnDspSaveNCFileParamsStruct S;
    EXPECT_EQ(std::make_tuple(S.ReverseZ, S.RetractUpFast, S.XYBridgeGap, S.FeedRate, S.ZBridgeGap, S.BridgeRelFeedRate,
                              S.RetractZLevel, S.Units, S.OutputType),
              std::make_tuple(true, true, 0.1, 10.0, 5.0, 0.25, 50.0, 0, 0));
}

} // namespace

namespace {

// Lines of Text whose first word is one of Codes and that name an axis.
int MotionLines(const std::string &Text, std::initializer_list<const char *> Codes)
{
    // Comments are cut off first, so an axis letter behind ";" does not count. The first word must
    // match completely: G1 does not match "G10", and "G1 F1500 E2" is left out because it names no
    // axis.
    int n = 0;
    std::istringstream In(Text);
    for (std::string L; std::getline(In, L);) {
        std::string Body = L.substr(0, L.find(';'));
        std::istringstream W(Body);
        std::string First;
        W >> First;
        bool Code = false;
        for (const char *c : Codes)
            Code = Code || First == c;
        n += Code && Body.find_first_of("XYZ") != std::string::npos;
    }
    return n;
}

// Real-world G-code: a 10 mm cube (data/cube10.stl) sliced by Debian's
// CuraEngine (0.3 mm layers, 10 % infill). Every move of the file is one polyline step, each
// layer lies at its own height, and the walls span the cube.
TEST(GcodeFormat, SlicerOutputLoads)
{
    MsgCapture Msgs;
    std::string Path = std::string(TARVEX_SOURCE_DIR) + "/vorn/xfmt/tests/data/cube10_cura.gcode";
    std::string Text = ReadFile(Path);
    ASSERT_FALSE(Text.empty()) << Path;
    IPObjectStruct *O = IPNCGCodeLoadFile(Path.c_str(), &Absolute);
    ASSERT_NE(O, nullptr) << Warnings();
    EXPECT_EQ(Warnings(), "");
    // A polyline of n points stands for n - 1 moves, since its first point repeats the position
    // the tool came from. These sums can therefore be compared with the number of motion lines in
    // the text.
    long Rapid = 0, Feed = 0;
    std::set<double> Layers;
    double Min[2] = {1e30, 1e30}, Max[2] = {-1e30, -1e30};
    for (const auto &R : Runs(O)) {
        (R.Rapid ? Rapid : Feed) += long(R.Pts.size()) - 1;
        for (const P3 &p : R.Pts)
            if (!R.Rapid && p[2] > 0 && p[2] < 10.5) {
                // The set compares doubles exactly. This works because equal Z words in the text
                // are read as equal values, so one layer stays one entry.
                Layers.insert(p[2]);
                // Above the first layer (which holds the skirt): the walls.
                if (p[2] > 0.5)
                    for (int j = 0; j < 2; j++)
                        Min[j] = std::min(Min[j], p[j]), Max[j] = std::max(Max[j], p[j]);
            }
    }
    // The closing "G28 X0 Y0" is a rapid move home too.
    EXPECT_EQ(Rapid, MotionLines(Text, {"G0"}) + 1);
    EXPECT_EQ(Feed, MotionLines(Text, {"G1"}));
    size_t At = Text.find(";LAYER_COUNT:");
    ASSERT_NE(At, std::string::npos);
    // 13 is the length of ";LAYER_COUNT:", and stoi stops at the end of the line.
    EXPECT_EQ(Layers.size(), size_t(std::stoi(Text.substr(At + 13))));
    EXPECT_NEAR(*Layers.begin(), 0.3, 1e-9);
    // 33 layers of 0.3 mm end at 9.9, the last full layer below the 10 mm top.
    EXPECT_NEAR(*Layers.rbegin(), 9.9, 1e-9);
    // Outer wall centre lines half a 0.4 mm line inside the faces of the
    // model that was sliced, 0.3 mm layers up to its top.
    IPSTLLoadParamsStruct StlPrm = {0, 0, 0, 0};
    IPObjectStruct *Model =
        IPSTLLoadFile((std::string(TARVEX_SOURCE_DIR) + "/vorn/xfmt/tests/data/cube10.stl").c_str(), &StlPrm);
    ASSERT_NE(Model, nullptr);
    // The extent is measured from the model itself, so the expected values follow the STL file.
    // The start values lie far outside it, so the first point replaces them.
    double Lo[3] = {1e30, 1e30, 1e30}, Hi[3] = {-1e30, -1e30, -1e30};
    for (const auto &Pl : PolyPoints(Model))
        for (const P3 &p : Pl)
            for (int j = 0; j < 3; j++)
                Lo[j] = std::min(Lo[j], p[j]), Hi[j] = std::max(Hi[j], p[j]);
    IPFreeObject(Model);
    // Half a line width is lost on both sides: 10 - 0.4 = 9.6 mm between the centre lines.
    for (int j = 0; j < 2; j++)
        EXPECT_NEAR(Max[j] - Min[j], Hi[j] - Lo[j] - 0.4, 0.05) << j;
    // The cast drops the partial layer: 10 / 0.3 = 33.3 gives 33.
    EXPECT_EQ(Layers.size(), size_t((Hi[2] - Lo[2]) / 0.3));
    IPFreeObject(O);
}

// A G-code tool (gpx, a G-code to x3g converter) reads our 3D-printing
// output and finds the extruded length of our paths.
TEST(GcodeFormat, ReadByIndependentTool)
{
    if (!HaveTool("gpx"))
        GTEST_SKIP() << "gpx (a G-code converter) is not installed";
    MsgCapture Msgs;
    // Three squares of sides 100, 150 and 200 mm, far apart: 1800 mm of paths.
    IPPolygonStruct *Pl = nullptr;
    double X = 0;
    for (double s : {100.0, 150.0, 200.0}) {
        // The previous list is passed in as the tail, so the largest square comes first. The
        // squares start at x = 0, 150 and 350, 50 mm apart, too far to be bridged. Repeating the
        // first corner closes the outline, so the fourth side is part of the path.
        Pl = MakePoly({{X, 0, 1}, {X + s, 0, 1}, {X + s, s, 1}, {X, s, 1}, {X, 0, 1}}, Pl);
        X += s + 50;
    }
    IPObjectStruct *O = IPGenPOLYLINEObject(Pl);
    std::string Path = TempPath("print.gcode"), X3g = TempPath("print.x3g");
    ASSERT_TRUE(IPNCGCodeSaveFile(O, nullptr, Path.c_str(), 0, 1, 2));
    IPFreeObject(O);
    bool Ok;
    std::string Out = RunCmd("gpx -r -v " + Path + " " + X3g, Ok);
    ASSERT_TRUE(Ok) << Out;
    // The tool reports metres: 400 + 600 + 800 = 1800 mm is 1.8. Travel between the squares must
    // not be included.
    EXPECT_EQ(NumbersAfter(Out, "Extrusion length:"), std::vector<double>{1.8}) << Out;
    EXPECT_GT(ReadFile(X3g).size(), 100u);
}

} // namespace

TEST(GcodeFormat, CurvesFollowTheSubdivisionTolerance)
{
    /* A circle of radius 10 written at two tolerances and read back: each  */
    /* cut's chords keep within the tolerance of the circle, finer is more. */
    CagdPtStruct Centre = {};
    // Point totals for the two tolerances, compared after the loop.
    size_t Points[2] = {};
    const double Tols[2] = {0.01, 0.0001};
    for (int k = 0; k < 2; k++) {
        SCOPED_TRACE(Tols[k]);
        IPObjectStruct *Circle = IPGenCRVObject(BspCrvCreateCircle(&Centre, 10));
        // Attribute 426 carries the tolerance under test to the writer.
        AttrIDSetObjectRealAttrib(Circle, 426, Tols[k]);
        std::string Path = TempPath("circle.nc");
        ASSERT_TRUE(IPNCGCodeSaveFile(Circle, nullptr, Path.c_str(), 0, 1, 0));
        IPObjectStruct *Back = IPNCGCodeLoadFile(Path.c_str(), &Absolute);
        ASSERT_NE(Back, nullptr);
        // The leading :: is needed because the test body is a member of a class derived from
        // testing::Test, whose own member Run would be found first.
        std::vector<::Run> C = Cuts(Back);
        ASSERT_FALSE(C.empty());
        for (const ::Run &r : C) {
            Points[k] += r.Pts.size();
            for (size_t i = 0; i + 1 < r.Pts.size(); i++) {
                // A chord is farthest from its circle at the midpoint, so checking this one point
                // bounds the whole chord.
                double x = (r.Pts[i][0] + r.Pts[i + 1][0]) / 2, y = (r.Pts[i][1] + r.Pts[i + 1][1]) / 2;
                if (std::hypot(r.Pts[i][0], r.Pts[i][1]) > 9.9) { /* Chords of the circle, not the plunge. */
                    // The small factor leaves room for rounding when a chord uses up the full
                    // tolerance.
                    EXPECT_LT(10 - std::hypot(x, y), Tols[k] * 1.0001) << i;
                }
            }
        }
        IPFreeObject(Back);
        IPFreeObject(Circle);
    }
    // The gap grows with the square of the step angle. At radius 10, a gap of 0.01 allows about 70
    // chords and 0.0001 about 700, so a factor of 3 leaves a wide margin for how the curve is
    // subdivided.
    EXPECT_GT(Points[1], 3 * Points[0]);
}
