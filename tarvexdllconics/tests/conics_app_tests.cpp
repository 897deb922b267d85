/* The shipped conics plug-in in the program under the test X server: its
 * groups registered, the messages of bad input, and the arcs, circles,
 * ellipses and conics its functions commit (driven by the testing
 * procedure and saved by the testing plug-in) against their mathematics;
 * the diameter circle driven by two synthetic hands. */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AppEditorView.h"
#include "AppPluginSteps.h"
#include "AppSavedCurves.h"
#include "AppViewCurve.h"

using namespace tarvex_app;

namespace {

/* The curves of the list object named Name in a saved scene: those of its */
/* members, up to the list's closing bracket.                               */
std::vector<SavedCrv> ListCurves(const std::string &Scene, const std::string &Name)
{
    std::vector<SavedCrv> Out;
    size_t At = Scene.find("] " + Name + "_#");
    if (At == std::string::npos)
        At = Scene.find("[OBJECT " + Name + "\n");
    if (At == std::string::npos)
        return Out;
    At = Scene.find('\n', At);
    /* The list ends where its bracket, opened before its name, closes.    */
    int Depth = 1;
    size_t End = At;
    for (; End < Scene.size() && Depth > 0; End++)
        Depth += Scene[End] == '[' ? 1 : Scene[End] == ']' ? -1 : 0;
    for (At = Scene.find("[CURVE", At); At < End; At = Scene.find("[CURVE", At + 1))
        Out.push_back(CurveAt(Scene, At));
    return Out;
}

/* Every point of C at M + 1 even shares lies at distance R from (cx, cy) */
/* at height z.                                                            */
void ExpectOnCircle(const SavedCrv &C, double cx, double cy, double z, double R, double Tol, int M = 400)
{
    ASSERT_GT(C.Len, 0);
    for (int k = 0; k <= M; k++) {
        const std::vector<double> P = C.AtShare(k / double(M));
        EXPECT_NEAR(std::hypot(P[0] - cx, P[1] - cy), R, Tol) << k;
        if (C.Dim > 2)
            EXPECT_NEAR(P[2], z, 1e-12) << k;
    }
}

void ExpectAt(const std::vector<double> &P, double x, double y, double Tol)
{
    EXPECT_NEAR(P[0], x, Tol);
    EXPECT_NEAR(P[1], y, Tol);
}

class AppConicsTest : public AppPluginStepsFixture {
protected:
    void SetUp() override
    {
        AppPluginStepsFixture::SetUp();
        auto Line = [&](const char *Name, const char *From, const char *To) {
            std::ofstream(Testing + "/Data/" + Name + ".vtd")
                << "[OBJECT " << Name << "\n    [CURVE BSPLINE E2 [DIR 2 2 [KV 0 0 1 1]] [" << From << "] [" << To
                << "]]\n]\n";
        };
        /* The lines of the sides of the right triangle (0, 0), (4, 0),     */
        /* (0, 3); a line far above; a wavy cubic to approximate.           */
        Line("La", "-20 0", "20 0");
        Line("Lb", "0 -20", "0 20");
        Line("Lc", "20 -12", "-12 12");
        Line("Far", "0 10", "1 10");
        std::ofstream(Testing + "/Data/Wav.vtd")
            << "[OBJECT Wav\n    [CURVE BSPLINE E3 [DIR 5 4 [KV 0 0 0 0 0.5 1 1 1 1]] [0 0 0] [1 1 0] [2 -1 0] "
               "[3 1 0] [4 0 0]]\n]\n";
        /* Two circles of radius 1 about (0, 0) and (2.5, 0): cubic pieces  */
        /* of the quarter turns, 4/3 tan(pi/8) handles.                     */
        const double k = 4.0 / 3 * std::tan(M_PI / 8);
        for (const auto &[Name, cx] : {std::pair<const char *, double>{"Ca", 0.0}, {"Cb", 2.5}}) {
            std::ofstream F(Testing + "/Data/" + Name + ".vtd");
            F.precision(17);
            F << "[OBJECT " << Name << "\n    [CURVE BSPLINE E2 [DIR 13 4 [KV 0 0 0 0 1 1 1 2 2 2 3 3 3 4 4 4 4]]";
            for (int q = 0; q < 4; q++) {
                const double a = q * M_PI / 2, c = std::cos(a), s = std::sin(a);
                F << " [" << cx + c << " " << s << "] [" << cx + c - k * s << " " << s + k * c << "] ["
                  << cx + std::cos(a + M_PI / 2) + k * std::sin(a + M_PI / 2) << " "
                  << std::sin(a + M_PI / 2) - k * std::cos(a + M_PI / 2) << "]";
            }
            F << " [" << cx + 1 << " 0]]\n]\n";
        }
    }
};

TEST_F(AppConicsTest, AFreshTreeRegistersTheThreeGroupsInOrder)
{
    const std::string Log = RunSteps({});
    const size_t C = Log.find("\tRegistered \"Circle Constructors\".\n"),
                 A = Log.find("\tRegistered \"Arc Constructors\".\n"),
                 E = Log.find("\tRegistered \"Ellipse/Conic Constructors\".\n");
    ASSERT_NE(C, std::string::npos) << Log;
    ASSERT_NE(A, std::string::npos) << Log;
    ASSERT_NE(E, std::string::npos) << Log;
    EXPECT_LT(C, A);
    EXPECT_LT(A, E);
}

/* Bad input of every group: its status line and no result; the cases    */
/* beside them that pass make their result.                                */
TEST_F(AppConicsTest, BadInputGivesItsMessageAndNoCurve)
{
    const std::string Log = RunSteps({
        Load("Wav.vtd", "Wav"),
        Load("Ca.vtd", "Ca"),
        "FVRN_MDLR_CRV_START_END_CNTR_ARC;G'ArcNc';V1 0 0;V0 2 0;V0 0 0;B1;",
        "FVRN_MDLR_CRV_START_END_RAD_ARC;G'ArcSm';V-1 0 0;V1 0 0;R0.5;B1;",
        "FVRN_MDLR_CRV_START_END_RAD_ARC;G'ArcSame';V1 1 0;V1 1 0;R2;B1;",
        "FVRN_MDLR_CRV_START_END_RAD_ARC;G'ArcZero';V1 1 0;V2 1 0;R0;B1;",
        "FVRN_MDLR_CRV_3PTS_ARC;G'ArcMid';V1 0 0;V-1 0 0;V1 0 0;",
        "FVRN_MDLR_CRV_3PTS_ARC;G'ArcLine';V0 0 0;V2 0 0;V1 0 0;",
        "FVRN_MDLR_CRV_PIECEWISE_BIARCS;G'Bi0';O'Wav';R0;R360;",
        "FVRN_MDLR_CRV_PIECEWISE_BIARCS;G'BiAng';O'Wav';R0.1;R0;",
        "FVRN_MDLR_CRV_2TAN_CRVS_RAD_ARC;G'TanTol';O'Wav';O'Wav';R1;B1;R0;",
        "FVRN_MDLR_CRV_CNTR_RAD_CIRCLE;G'CircZero';V0 0 0;R0;B0;",
        "FVRN_MDLR_CRV_3PTS_CIRCLE;G'CircSame';V1 0 0;V0 1 0;V1 0 0;B0;",
        "FVRN_MDLR_CRV_3PTS_CIRCLE;G'CircLine';V0 0 0;V1 1 0;V3 3 0;B0;",
        "FVRN_MDLR_CRV_LEAST_SQR_CIRCLE;G'CircLsq';B0;LV0;",
        "FVRN_MDLR_CRV_2PTS_DIAM_CIRCLE;G'CircDiam';V1 1 0;V1 1 0;B0;",
        "FVRN_MDLR_CRV_2PTS_RAD_CIRCLE;G'CircR0';V1 0 0;V0 1 0;R0;B0;",
        "FVRN_MDLR_CRV_2PTS_RAD_CIRCLE;G'CircSmall';V-1 0 0;V1 0 0;R0.5;B0;",
        "FVRN_MDLR_CRV_2PTS_RAD_CIRCLE;G'CircTwice';V1 1 0;V1 1 0;R1;B0;",
        "FVRN_MDLR_CRV_2TAN_CRVS_RAD_CIRCLE;G'CircRat';O'Ca';O'Wav';R1;B0;R0.01;",
        "FVRN_MDLR_CRV_2DIAM_ELLIPSE;G'ElpsMinor';V0 0 0;R2;R0;B0;",
        "FVRN_MDLR_CRV_4PTS_MIN_AREA_ELLIPSE;G'Elps4';V0 0 0;V4 0 0;V0 4 0;V1 1 0;B0;",
        "FVRN_MDLR_CRV_6COEFS_CONIC;G'NoConic';R1;R0;R1;R0;R0;R1;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    ExpectBadInputCases(
        Log,
        {
            {"[Arc 2 Pts and center]: A request to create not circular arc ignored.", "ARCNC", false},
            {"[Arc 2 Pts and radius]: A request to create arc with too small radius 0.500000 ignored.", "ARCSM", false},
            {"[Arc 2 Pts and radius]: Start and end points identical, request ignored.", "ARCSAME", false},
            {"[Arc 2 Pts and radius]: A request to create a zero radius arc ignored.", "ARCZERO", false},
            {"[Arc 3 Pts]: Start/Middle/end points identical, request ignored.", "ARCMID", false},
            {"[Arc 3 Pts]: Start/Middle/end points collinear, request ignored.", "ARCLINE", false},
            {"[Arc BiArcs]: Tolerance must be positive.  Ignored.", "BI0", false},
            {"[Arc BiArcs]: Max angle must be positive.  Ignored", "BIANG", false},
            {"[Arc tangent to 2 curves and radius]: Tolerance must be positive.  Ignored", "TANTOL", false},
            {"[Circle center radius]: A request to create a zero radius circle ignored.", "CIRCZERO", false},
            {"[Circle 3Pts]: Two (or more) points are identical.  Ignored.", "CIRCSAME", false},
            {"[Circle 3Pts]: The three points are collinear.  Ignored.", "CIRCLINE", false},
            {"[Least squares circle]: failed to create requested circle.", "CIRCLSQ", false},
            {"[Circle diameter]: A request to create a zero radius circle ignored.", "CIRCDIAM", false},
            {"[Circle 2Pts Radius]: A request to creat a zero radius circle ignored.", "CIRCR0", false},
            {"[Circle 2Pts Radius]: A request to create circle with too small radius 0.500000 ignored.", "CIRCSMALL",
             false},
            {"[Circle 2Pts Radius]: Two points are identical.  Ignored.", "CIRCTWICE", false},
            {"[Ellipse 2 Diam]: A request to create a zero radius ellipse ignored.", "ELPSMINOR", false},
            {"[Ellipse 4 Pts]: Failed to create ellipse.", "ELPS4", false},
            {"[Rational quadratic curve]: Failed to create requested curve.", "NOCONIC", false},
        },
        [&](const char *r) { return SavedCurve(Scene, r).Len > 0; });
    /* A rational curve is refused once, before the solver. */
    const std::string Rat = "[Circle Tan2Crvs & radius]: Only polynomial curves are supported.  Aborted due to a "
                            "detected Rational curve.\n";
    EXPECT_EQ(Log.find(Rat), Log.rfind(Rat)) << Log;
}

/* The arcs: the default two points and centre turn counter-clockwise from */
/* (1, 0, 0) to (0, 1, 0); a radius of half the chord centres on its      */
/* middle (checked: clockwise, over (0, 1)); three points; two angles.    */
TEST_F(AppConicsTest, ArcsRunBetweenTheirPointsOnTheirCircles)
{
    const std::string Log = RunSteps({
        "FVRN_MDLR_CRV_START_END_CNTR_ARC;G'ArcD';V1 0 0;V0 1 0;V0 0 0;B1;",
        "FVRN_MDLR_CRV_START_END_CNTR_ARC;G'ArcU';V1 0 0;V0 1 0;V0 0 0;B0;",
        "FVRN_MDLR_CRV_START_END_RAD_ARC;G'ArcR1';V-1 0 0;V1 0 0;R1;B1;",
        "FVRN_MDLR_CRV_3PTS_ARC;G'Arc3';V1 0 0;V-1 0 0;V0 -1 0;",
        "FVRN_MDLR_CRV_2ANG_RAD_ARC;G'ArcAng';R30;R120;R2;V1 1 0;",
        /* The plane rule, variant A: z 0, 1, 2 all become 1. */
        "FVRN_MDLR_CRV_3PTS_ARC;G'ArcZ';V1 0 0;V-1 0 1;V0 1 2;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const double h = std::sqrt(0.5);
    struct Case {
        const char *Name;
        double cx, cy, z, R, Start[2], Mid[2], End[2];
    } Cases[] = {
        {"ARCD", 0, 0, 0, 1, {1, 0}, {h, h}, {0, 1}},
        {"ARCU", 0, 0, 0, 1, {1, 0}, {-h, -h}, {0, 1}},
        {"ARCR1", 0, 0, 0, 1, {-1, 0}, {0, 1}, {1, 0}},
        {"ARC3", 0, 0, 0, 1, {1, 0}, {0, -1}, {-1, 0}},
        {"ARCANG",
         1,
         1,
         0,
         2,
         {1 + 2 * std::cos(M_PI / 6), 1 + 2 * std::sin(M_PI / 6)},
         {1 + 2 * std::cos(M_PI * 75 / 180), 1 + 2 * std::sin(M_PI * 75 / 180)},
         {1 + 2 * std::cos(M_PI * 2 / 3), 1 + 2 * std::sin(M_PI * 2 / 3)}},
        {"ARCZ", 0, 0, 1, 1, {1, 0}, {0, 1}, {-1, 0}},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        const SavedCrv A = SavedCurve(Scene, c.Name);
        ASSERT_GT(A.Len, 0) << Log;
        EXPECT_TRUE(A.Rational);
        ExpectOnCircle(A, c.cx, c.cy, c.z, c.R, 1e-12);
        ExpectAt(A.AtShare(0), c.Start[0], c.Start[1], 1e-12);
        ExpectAt(A.AtShare(1), c.End[0], c.End[1], 1e-12);
        /* Half way round by the angle: the sense of the turn. */
        const std::vector<double> M = A.AtShare(0.5);
        const double a = std::atan2(M[1] - c.cy, M[0] - c.cx), b = std::atan2(c.Mid[1] - c.cy, c.Mid[0] - c.cx);
        EXPECT_LT(std::fabs(std::remainder(a - b, 2 * M_PI)), 0.3) << a << " " << b;
    }
}

/* The circles against their mathematics: the unit circle through three   */
/* points (exact, rational); the diameter's circle; the least-squares     */
/* circle of points on a circle; two points and a radius on both sides;   */
/* the plane rule of variant B (z 0, 1, 2 all become 2).                  */
TEST_F(AppConicsTest, CirclesAreTheCirclesOfTheirPoints)
{
    const std::string Log = RunSteps({
        "FVRN_MDLR_CRV_3PTS_CIRCLE;G'C3';V1 0 0;V0 1 0;V-1 0 0;B1;",
        "FVRN_MDLR_CRV_3PTS_CIRCLE;G'C3P';V1 0 0;V0 1 0;V-1 0 0;B0;",
        "FVRN_MDLR_CRV_2PTS_DIAM_CIRCLE;G'CD';V1 0 0;V0 1 0;B1;",
        "FVRN_MDLR_CRV_CNTR_RAD_CIRCLE;G'CC';V1 2 3;R0.5;B1;",
        "FVRN_MDLR_CRV_LEAST_SQR_CIRCLE;G'CL';B1;LV5,3 1 0,1 3 0,-1 1 0,1 -1 0,2.414213562373095 2.414213562373095 0;",
        "FVRN_MDLR_CRV_2PTS_RAD_CIRCLE;G'CRp';V1 0 0;V-1 0 0;R1.25;B1;",
        "FVRN_MDLR_CRV_2PTS_RAD_CIRCLE;G'CRn';V1 0 0;V-1 0 0;R-1.25;B1;",
        "FVRN_MDLR_CRV_3PTS_CIRCLE;G'CZ';V1 0 0;V0 1 1;V-1 0 2;B1;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    struct Case {
        const char *Name;
        double cx, cy, z, R, Tol;
        bool Rational;
    } Cases[] = {
        {"C3", 0, 0, 0, 1, 1e-12, true},
        /* The polynomial approximation: within its 3e-4 of the radius.   */
        {"C3P", 0, 0, 0, 1, 3e-4, false},
        {"CD", 0.5, 0.5, 0, std::sqrt(0.5), 1e-12, true},
        {"CC", 1, 2, 3, 0.5, 1e-12, true},
        {"CL", 1, 1, 0, 2, 1e-12, true},
        /* Side 1 for a positive radius: right of the chord from (1, 0)   */
        /* to (-1, 0), above it; the negative radius below it.             */
        {"CRP", 0, 0.75, 0, 1.25, 1e-12, true},
        {"CRN", 0, -0.75, 0, 1.25, 1e-12, true},
        {"CZ", 0, 0, 2, 1, 1e-12, true},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        const SavedCrv C = SavedCurve(Scene, c.Name);
        ASSERT_GT(C.Len, 0) << Log;
        EXPECT_EQ(C.Rational, c.Rational);
        ExpectOnCircle(C, c.cx, c.cy, c.z, c.R, c.Tol);
        ExpectAt(C.AtShare(0), C.AtShare(1)[0], C.AtShare(1)[1], 1e-12);
    }
}

/* Ellipses and conics: the two radii along X and Y; the least-area       */
/* ellipse through the corners (+-2, +-1) is x^2/8 + y^2/2 = 1; the conic  */
/* x^2 + y^2 = 1 is the unit circle, x^2 - y^2 = 1 a hyperbola.           */
TEST_F(AppConicsTest, EllipsesAndConicsLieOnTheirEquations)
{
    const std::string Log = RunSteps({
        "FVRN_MDLR_CRV_2DIAM_ELLIPSE;G'ED';V1 -1 0;R2;R1;B1;",
        "FVRN_MDLR_CRV_4PTS_MIN_AREA_ELLIPSE;G'E4';V2 1 0;V-2 1 0;V-2 -1 0;V2 -1 0;B1;",
        "FVRN_MDLR_CRV_3PTS_MIN_AREA_ELLIPSE;G'E3';V0 1 0;V-1 -1 0;V1 -1 0;B1;",
        "FVRN_MDLR_CRV_6COEFS_CONIC;G'Cir';R1;R0;R1;R0;R0;R-1;",
        "FVRN_MDLR_CRV_6COEFS_CONIC;G'Hyp';R1;R0;R-1;R0;R0;R-1;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    struct Case {
        const char *Name;
        double (*Eq)(double x, double y);
        bool Closed;
    } Cases[] = {
        {"ED", [](double x, double y) { return (x - 1) * (x - 1) / 4 + (y + 1) * (y + 1) - 1; }, true},
        {"E4", [](double x, double y) { return x * x / 8 + y * y / 2 - 1; }, true},
        /* The Steiner ellipse of the triangle: centre (0, -1/3), through  */
        /* the three points, axes along X and Y: x^2/a^2 + (y + 1/3)^2/b^2 */
        /* with b = 4/3 and a^2 = 4/3.                                      */
        {"E3", [](double x, double y) { return x * x * 0.75 + (y + 1.0 / 3) * (y + 1.0 / 3) * 9 / 16 - 1; }, true},
        {"CIR", [](double x, double y) { return x * x + y * y - 1; }, true},
        {"HYP", [](double x, double y) { return x * x - y * y - 1; }, false},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<SavedCrv> Crvs = SavedChain(Scene, c.Name);
        ASSERT_FALSE(Crvs.empty()) << Log;
        for (const SavedCrv &C : Crvs)
            for (int k = 0; k <= 400; k++) {
                const std::vector<double> P = C.AtShare(k / 400.0);
                EXPECT_NEAR(c.Eq(P[0], P[1]), 0.0, 1e-9) << k;
                if (C.Dim > 2)
                    EXPECT_NEAR(P[2], 0.0, 1e-12);
            }
        const std::vector<double> S = Crvs[0].AtShare(0), E = Crvs[0].AtShare(1);
        EXPECT_EQ(std::hypot(S[0] - E[0], S[1] - E[1]) < 1e-12, c.Closed);
    }
    /* The hyperbola's two branches, one on each side. */
    const std::vector<SavedCrv> H = SavedChain(Scene, "HYP");
    ASSERT_EQ(H.size(), 2u);
    EXPECT_GT(H[0].AtShare(0.5)[0] * H[1].AtShare(0.5)[0], -1e300);
    EXPECT_LT(H[0].AtShare(0.5)[0] * H[1].AtShare(0.5)[0], 0.0);
}

/* The circles tangent to two curves and to three, against the geometry:  */
/* each circle's distance to each curve is its radius (1e-9); the circles  */
/* of radius 0.5 tangent to two unit circles 2.5 apart lie about           */
/* (1.25, +-0.83); those tangent to the three lines of the 3-4-5 triangle  */
/* are the incircle and the excircles (radii 1, 2, 3 and 6). No circle: no */
/* result.                                                                 */
TEST_F(AppConicsTest, TangentCirclesTouchTheirCurves)
{
    const std::string Log = RunSteps({
        Load("Ca.vtd", "Ca"),
        Load("Cb.vtd", "Cb"),
        Load("La.vtd", "La"),
        Load("Lb.vtd", "Lb"),
        Load("Lc.vtd", "Lc"),
        Load("Far.vtd", "Far"),
        "FVRN_MDLR_CRV_2TAN_CRVS_RAD_CIRCLE;G'T2';O'Ca';O'Cb';R0.5;B1;R0.001;",
        "FVRN_MDLR_CRV_3TAN_CRVS_CIRCLE;G'T3';O'La';O'Lb';O'Lc';B1;",
        "FVRN_MDLR_CRV_2TAN_CRVS_RAD_ARC;G'TA';O'La';O'Lb';R1;B1;R0.01;",
        "FVRN_MDLR_CRV_2TAN_CRVS_RAD_CIRCLE;G'TNone';O'La';O'Far';R1;B1;R0.01;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCrv Ca = SavedCurve(Scene, "Ca"), Cb = SavedCurve(Scene, "Cb"), La = SavedCurve(Scene, "La"),
                   Lb = SavedCurve(Scene, "Lb"), Lc = SavedCurve(Scene, "Lc");
    ASSERT_GT(Ca.Len, 0) << Log;
    ASSERT_GT(Lc.Len, 0) << Log;
    /* A circle's centre and radius from three of its points. */
    auto Circle = [](const SavedCrv &C, double &x, double &y, double &R) {
        const std::vector<double> A = C.AtShare(0), B = C.AtShare(0.25), D = C.AtShare(0.5);
        const double ax = B[0] - A[0], ay = B[1] - A[1], bx = D[0] - A[0], by = D[1] - A[1];
        const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, Cr = 2 * (ax * by - ay * bx);
        x = A[0] + (by * a2 - ay * b2) / Cr;
        y = A[1] + (ax * b2 - bx * a2) / Cr;
        R = std::hypot(x - A[0], y - A[1]);
    };
    const std::vector<SavedCrv> T2 = ListCurves(Scene, "T2");
    ASSERT_EQ(T2.size(), 2u) << Log;
    for (const SavedCrv &C : T2) {
        double x, y, R;
        Circle(C, x, y, R);
        EXPECT_NEAR(R, 0.5, 1e-12);
        EXPECT_NEAR(NearestDist(Ca, x, y), 0.5, 1e-9);
        EXPECT_NEAR(NearestDist(Cb, x, y), 0.5, 1e-9);
        EXPECT_NEAR(x, 1.25, 2e-3);
        EXPECT_NEAR(std::fabs(y), std::sqrt(1.5 * 1.5 - 1.25 * 1.25), 2e-3);
    }
    const std::vector<SavedCrv> T3 = ListCurves(Scene, "T3");
    ASSERT_EQ(T3.size(), 4u) << Log;
    std::vector<double> Radii;
    for (const SavedCrv &C : T3) {
        double x, y, R;
        Circle(C, x, y, R);
        for (const SavedCrv *L : {&La, &Lb, &Lc})
            EXPECT_NEAR(NearestDist(*L, x, y), R, 1e-9);
        Radii.push_back(R);
    }
    std::sort(Radii.begin(), Radii.end());
    const double Known[4] = {1, 2, 3, 6};
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(Radii[i], Known[i], 1e-9);
    /* The arcs of radius 1 between the two axes: four, from one axis to   */
    /* the other.                                                           */
    const std::vector<SavedCrv> TA = ListCurves(Scene, "TA");
    ASSERT_EQ(TA.size(), 4u) << Log;
    for (const SavedCrv &A : TA) {
        const std::vector<double> S = A.AtShare(0), E = A.AtShare(1);
        EXPECT_NEAR(std::fabs(S[1]), 0.0, 1e-9);
        EXPECT_NEAR(std::fabs(E[0]), 0.0, 1e-9);
        EXPECT_NEAR(std::fabs(S[0]), 1.0, 1e-9);
        EXPECT_NEAR(std::fabs(E[1]), 1.0, 1e-9);
    }
    /* No circle: nothing is inserted, and the steps after it run. */
    EXPECT_EQ(Scene.find("TNONE"), std::string::npos);
}

/* Two synthetic hands drive the diameter circle: both holding (gesture 3) */
/* move the two diameter points to where they are; entry 0's gesture 6     */
/* commits the circle as OK would.                                         */
TEST_F(AppConicsTest, TwoHandsMoveTheDiameterPointsAndCommit)
{
    const std::string Ext = Dir + "/ext", Out = Dir + "/Made.vtd";
    ASSERT_EQ(mkdir(Ext.c_str(), 0755), 0);
    ASSERT_EQ(symlink(TARVEX_BIN_DIR "/TarvexData/Extensions/TarvexDllConics.so", (Ext + "/Conics.so").c_str()), 0);
    ASSERT_EQ(symlink(TARVEX_APP_HANDS_EXT "/tplug_hands.so", (Ext + "/Hands.so").c_str()), 0);
    setenv("TARVEX_TEST_HANDS_FUNC", "VRN_MDLR_CRV_2PTS_DIAM_CIRCLE", 1);
    setenv("TARVEX_TEST_HANDS_PICK", "", 1);
    setenv("TARVEX_TEST_HANDS_AT", "3 1 0", 1);
    setenv("TARVEX_TEST_HANDS_AT2", "-1 1 0", 1);
    setenv("TARVEX_TEST_HANDS_OUT", Out.c_str(), 1);
    const pid_t Pid = Start({ShippedConfig("AppExtensionsDir \"" + Ext + "\"\n"), "-m", "-Y", "VRN_MDLR_TEST_HANDS"});
    std::string Log;
    for (int t = 0; t < 1200 && !Has(Log, "\ncommitted "); t++) {
        usleep(50000);
        Log = WholeLines();
    }
    Stop(Pid);
    for (const char *V : {"TARVEX_TEST_HANDS_FUNC", "TARVEX_TEST_HANDS_PICK", "TARVEX_TEST_HANDS_AT",
                          "TARVEX_TEST_HANDS_AT2", "TARVEX_TEST_HANDS_OUT"})
        unsetenv(V);
    ASSERT_TRUE(Has(Log, "selection and hand sent\n")) << Log;
    ASSERT_TRUE(Has(Log, "\ncommitted an object\n")) << Log;
    const std::string Text = ReadFile(Out);
    const SavedCrv C = CurveAt(Text, Text.find("[CURVE"));
    /* The circle on the diameter from (3, 1) to (-1, 1). */
    ExpectOnCircle(C, 1, 1, 0, 2, 3e-4 * 2);
}

/* The circle through three points opened from the scene tree on a circle */
/* it made, in the front view.                                             */
class AppConicsViewTest : public AppEditorView<AppConicsTest> {};

/* A Ctrl+Shift drag of the first of the three points, from (1, 0) to     */
/* (0.5, -0.5): the circle shown passes through it and the two that stay,  */
/* (0, 1) and (-1, 0), about (-1/8, 1/8) with radius sqrt(25/32).          */
TEST_F(AppConicsViewTest, ACtrlShiftDragMovesAPointOfTheCircle)
{
    RunSteps({"FVRN_MDLR_CRV_3PTS_CIRCLE;G'C3';V1 0 0;V0 1 0;V-1 0 0;B1;", "FVRN_MDLR_TESTING_SAVE;G'C3';B1;"});
    StopAtEnd Guard{this, StartEditor(Testing + "/Tests/C3.vtd", 6, "Circle through 3 points", false)};
    ASSERT_FALSE(View.Empty());
    /* The preview, yellow while it is the object selected in the tree,  */
    /* in the curves' colour once the drag made it anew.                 */
    auto Preview = [](const unsigned char *p) {
        return (p[0] > 230 && p[1] > 230 && p[2] < 120) || IsNear(p, 151, 240, 255);
    };
    auto Circle = [](double cx, double cy, double R) {
        return [=](double s) {
            return std::vector<double>{cx + R * std::cos(2 * M_PI * s), cy + R * std::sin(2 * M_PI * s)};
        };
    };
    ASSERT_TRUE(WaitForScreen([&] { return Pixels(Preview).size() > 100; })) << Log();
    const ViewMap M = FitMap(Pixels(Preview),
                             AxesMap(Pixels([](const unsigned char *p) { return IsNear(p, 0, 255, 0); }),
                                     Pixels([](const unsigned char *p) { return IsNear(p, 255, 0, 0); })),
                             Circle(0, 0, 1), 5, 0.1);
    ASSERT_GT(M.Unit, 40) << Log();
    /* The preview's pixels lie on the circle, which shows all along (or */
    /* under a point's mark); the unit circle is gone.                    */
    auto Shows = [&](double cx, double cy, double R) {
        const auto Px = Pixels(Preview);
        return FarthestPixel(Px, M, Circle(cx, cy, R)) <= 3 &&
               FarthestSample(Pixels([&](const unsigned char *p) { return Preview(p) || IsNear(p, 201, 0, 0); }), M,
                              Circle(cx, cy, R)) <= 3 &&
               FarthestSample(Px, M, Circle(0, 0, 1)) > 8;
    };
    std::vector<std::string> Path{M.At(1, 0)};
    for (int s = 1; s <= 4; s++)
        Path.push_back(M.At(1 - 0.5 * s / 4, -0.5 * s / 4));
    /* The mouse off the circle after, so that no summary covers it.      */
    ASSERT_EQ(DragHolding({"ctrl", "shift"}, Path, PointerOff()), 0);
    EXPECT_TRUE(WaitForScreenPointerOff([&] { return Shows(-0.125, 0.125, std::sqrt(0.78125)); })) << Log();
}

} // namespace
