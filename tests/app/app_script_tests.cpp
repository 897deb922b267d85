/* Scripts run by the real program (option Q) under the test X server: the  */
/* interpreter's built-ins and host procedures seen from outside, through   */
/* what the program logs and the files it writes.                          */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "AppScreen.h"

using namespace tarvex_app;

namespace {

class AppScriptTest : public AppFixture {
protected:
    std::string RunScript(const std::string &Script) { return AppFixture::RunScript(WriteConfig(""), Script); }

    bool Exists(const std::string &Name) const { return tarvex_app::Exists(Dir + "/" + Name); }
};

/* The names logged by "Processed \"NAME\" successfully." after the script */
/* started (the default scene's cameras and lights come before), in order. */
std::vector<std::string> ProcessedNames(std::string Log)
{
    Log = Log.substr(std::min(Log.size(), Log.find("script > ")));
    std::vector<std::string> Names;
    std::regex Re("Processed \"([^\"]*)\" successfully\\.\n");
    for (auto It = std::sregex_iterator(Log.begin(), Log.end(), Re); It != std::sregex_iterator(); ++It)
        Names.push_back((*It)[1]);
    return Names;
}

} // namespace

TEST_F(AppScriptTest, SaveAndLoadAPointThroughAKernelDataFile)
{
    std::string Log = RunScript("p = point(1, 2, 3);\n"
                                "save(\"" +
                                Dir +
                                "/p\", p);\n"
                                "q = load(\"" +
                                Dir +
                                "/p\");\n"
                                "printf(\"q=%3.1pf\\\\n\", list(q));\n"
                                "m = load(\"" +
                                Dir + "/missing\");\n");
    EXPECT_TRUE(Exists("p.vtd"));
    EXPECT_TRUE(Has(Log, "q=1.0, 2.0, 3.0\n")) << Log;
    EXPECT_TRUE(Has(Log, "LOAD: Failed to load file \"" + Dir + "/missing\"")) << Log;
    EXPECT_FALSE(Exists("missing.vtd"));
}

TEST_F(AppScriptTest, PrintfConvertsCheckedSpecificationsOnly)
{
    std::string Log = RunScript("printf(\"v=%d %s\\\\n\", list(3.7, \"a\" + 2.7));\n"
                                "printf(\"star=%*d\\\\n\", list(3, 4));\n"
                                "printf(\"count=%n\\\\n\", list(3));\n"
                                "printf(\"wide=%999999999d\\\\n\", list(3));\n"
                                "printf(\"after=%5.2f\\\\n\", list(2));\n");
    EXPECT_TRUE(Has(Log, "v=3 a2\n")) << Log;
    for (const char *Refused : {"\nstar=", "\ncount=", "\nwide="})
        EXPECT_FALSE(Has(Log, Refused)) << Refused << "\n" << Log;
    EXPECT_TRUE(Has(Log, "PRINTF: ")) << Log;
    /* The refusals end only their own statements. */
    EXPECT_TRUE(Has(Log, "after= 2.00\n")) << Log;
}

TEST_F(AppScriptTest, ViewObjInsertsIntoTheSceneAndReplacesBySameName)
{
    std::string Log = RunScript("b = box(vector(0, 0, 0), 1, 1, 1);\n"
                                "viewobj(b);\n"
                                "c = poly(list(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0)), 0);\n"
                                "viewobj(c);\n"
                                "b = box(vector(1, 1, 1), 2, 2, 2);\n"
                                "viewobj(b);\n"
                                "s = \"text\";\n"
                                "viewobj(s);\n");
    std::vector<std::string> Names = ProcessedNames(Log);
    ASSERT_EQ(Names.size(), 4u) << Log;
    EXPECT_EQ(Names[0].rfind("B_#", 0), 0u) << Names[0];
    EXPECT_EQ(Names[1].rfind("C_#", 0), 0u) << Names[1];
    /* The second B replaced the first: same node name, same unique ID. */
    EXPECT_EQ(Names[2], Names[0]);
    EXPECT_NE(Names[1], Names[0]);
    EXPECT_EQ(Names[3].rfind("S_#", 0), 0u) << Names[3];
}

TEST_F(AppScriptTest, SystemRunsItsCommandAndReportsFailure)
{
    std::string Log = RunScript("system(\"touch " + Dir +
                                "/made\");\n"
                                "printf(\"between\\\\n\", nil());\n"
                                "system(\"exit 3\");\n"
                                "printf(\"after\\\\n\", nil());\n");
    EXPECT_TRUE(Exists("made"));
    std::size_t Between = Log.find("\nbetween\n"), Err = Log.find("Undefined error in attempt to run command"),
                After = Log.find("\nafter\n");
    ASSERT_NE(Err, std::string::npos) << Log;
    EXPECT_LT(Between, Err);
    EXPECT_LT(Err, After);
    EXPECT_EQ(Log.find("Undefined error in attempt to run command", Err + 1), std::string::npos) << Log;
}

TEST_F(AppScriptTest, PrimitiveResolutionAndMatrixRoundTrip)
{
    /* SIZEOF of a one-polygon-per-facet sphere counts its polygons:        */
    /* resolution r gives r * r / 2 facets.                                 */
    std::string Log =
        RunScript("resolution = 3; printf(\"r3=%d\\\\n\", list(sizeof(sphere(vector(0, 0, 0), 1))));\n"
                  "resolution = 5; printf(\"r5=%d\\\\n\", list(sizeof(sphere(vector(0, 0, 0), 1))));\n"
                  "resolution = 9; printf(\"r9=%d\\\\n\", list(sizeof(sphere(vector(0, 0, 0), 1))));\n"
                  "c = 2 * cos(0.6); s = 2 * sin(0.6);\n"
                  "m = homomat(list(list(c, s, 0, 0), list(-s, c, 0, 0), list(0, 0, 2, 0), "
                  "list(1, -2, 3, 1)));\n"
                  "d = matdecomp2(m);\n"
                  "printf(\"d=%.6f %.6f %.6f %.6f %.6f %.6f %.6f\\\\n\", list(abs(nth(d, 1)), abs(nth(d, 2)), "
                  "nth(d, 3), nth(d, 4), nth(d, 5), nth(d, 6), nth(d, 7)));\n"
                  "e = matrecomp(d) - m;\n"
                  "printf(\"err=%.9f\\\\n\", list(abs(coord(e, 0)) + abs(coord(e, 1)) + abs(coord(e, 4)) "
                  "+ abs(coord(e, 10)) + abs(coord(e, 12)) + abs(coord(e, 13)) + abs(coord(e, 14))));\n");
    EXPECT_TRUE(Has(Log, "r3=8\n")) << Log;
    EXPECT_TRUE(Has(Log, "r5=8\n")) << Log;
    EXPECT_TRUE(Has(Log, "r9=32\n")) << Log;
    EXPECT_TRUE(Has(Log, "d=0.000000 0.000000 0.600000 2.000000 1.000000 -2.000000 3.000000\n")) << Log;
    EXPECT_TRUE(Has(Log, "err=0.000000000\n")) << Log;
}

TEST_F(AppScriptTest, StringEscapesReachPrintfAndQuotesStayQuoted)
{
    std::string Log = RunScript("printf(\"a=%d\\tb\\n\", list(1));\n"
                                "s = \"q\\\"r\";\n"
                                "printf(\"[%s]\\n\", list(s));\n");
    EXPECT_TRUE(Has(Log, "\na=1\tb\n")) << Log;
    EXPECT_TRUE(Has(Log, "\n[q\"r]\n")) << Log;
}

TEST_F(AppScriptTest, BadInputIsReportedAndTheProgramGoesOn)
{
    /* Each script ends at its error; the next script on the command line  */
    /* still runs.                                                           */
    std::filesystem::create_directory(Dir + "/mats");
    std::ofstream(Dir + "/tri.obj") << "mtllib mats\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const struct {
        const char *What;
        std::string Script, Message;
    } Cases[] = {
        {"EXEC of itself", "a = \"exec(a);\";\nexec(a);\n", "EXEC nesting too deep - ignored\n"},
        {"INCLUDE of itself", "include(\"" + Dir + "/bad.vrn\");\n", "File nesting too deep - ignored\n"},
        {"revolution by 2^31 degrees",
         "c = poly(list(point(1, 0, 0), point(1, 0, 1)), 1);\ns = surfrev2(c, 0, 2147483648);\n",
         "SURFREV2: start and end angles must be finite and at most 360 degrees apart.\n"},
        {"material library that is a directory",
         "o = load(\"" + Dir + "/tri.obj\");\nprintf(\"polygons=%d\\n\", list(sizeof(o)));\n",
         "Cannot open material file \"" + Dir + "/mats\"; colours are lost.\n"},
    };
    std::ofstream(Dir + "/alive.vrn") << "printf(\"alive\\n\", nil());\n";
    for (const auto &c : Cases) {
        SCOPED_TRACE(c.What);
        std::ofstream(Dir + "/bad.vrn") << c.Script;
        RunResult R = Run({WriteConfig(""), "-m", "-Q", Dir + "/bad.vrn", Dir + "/alive.vrn", "-t"});
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        EXPECT_TRUE(Has(R.Err, c.Message)) << R.Err;
        EXPECT_TRUE(Has(R.Err, "\nalive\n")) << R.Err;
    }
}

/* A sphere of radius 3 written by another CAD program (Open CASCADE) as a */
/* trimmed surface of revolution: LOAD reads it and SAVE tessellates it,    */
/* every vertex on the sphere. A solid of that program's boundary entities  */
/* only, named on the command line, is opened and reported as holding no    */
/* supported geometry.                                                      */
TEST_F(AppScriptTest, OtherCadProgramsIgesSphereLoads)
{
    std::string Data = std::string(TARVEX_SOURCE_DIR) + "/vorn/xfmt/tests/data/";
    std::string Log = RunScript("s = load(\"" + Data +
                                "sphere_occt.igs\");\n"
                                "save(\"" +
                                Dir + "/sphere.obj\", s);\n");
    EXPECT_FALSE(Has(Log, "LOAD: Failed to load file")) << Log;
    EXPECT_FALSE(Has(Log, "Cannot open")) << Log;
    std::ifstream In(Dir + "/sphere.obj");
    int Vertices = 0;
    double Worst = 0;
    for (std::string L; std::getline(In, L);) {
        double x, y, z;
        if (std::sscanf(L.c_str(), "v %lf %lf %lf", &x, &y, &z) == 3) {
            Vertices++;
            Worst = std::max(Worst, std::fabs(std::sqrt(x * x + y * y + z * z) - 3));
        }
    }
    EXPECT_GT(Vertices, 100);
    EXPECT_LT(Worst, 1e-9);

    std::string Brep = Data + "sphere_brep_occt.igs";
    RunResult R = Run({WriteConfig(""), "-m", "-t", Brep});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "entity 186 (directory line 1) is not supported, skipped")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "No supported geometry read from file at path \"" + Brep + "\".\n")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "Cannot open file")) << R.Err;
}

TEST_F(AppScriptTest, NonFiniteCoordinatesAreReported)
{
    /* One script per constructor: the error closes its script only. PA and */
    /* VB are a NaN point and an infinite vector made by arithmetic.          */
    struct {
        const char *Name, *Call;
    } Cases[] = {{"POINT", "point(a, 0, 0)"},
                 {"VECTOR", "vector(0, b, 0)"},
                 {"PLANE", "plane(0, 0, a, 1)"},
                 {"BOX", "box(vb, 1, 1, 1)"},
                 {"CIRCPOLY", "circpoly(vector(0, 0, 1), vector(0, 0, 0), a)"},
                 {"PT3BARY", "pt3bary(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0), pa)"},
                 {"PLN3PTS", "pln3pts(point(0, 0, 0), pa, point(0, 1, 0))"}};
    std::vector<std::string> Args = {WriteConfig(""), "-m", "-Q"};
    for (auto &C : Cases) {
        std::string Path = Dir + "/" + C.Name + ".vrn";
        std::ofstream(Path) << "a = sqrt(-1);\nb = -log(0);\npa = point(1, 1, 1) * a;\nvb = vector(1, 1, 1) * b;\nr = "
                            << C.Call << ";\nprintf(\"" << C.Name << " made\\n\", nil());\n";
        Args.push_back(Path);
    }
    Args.push_back("-t");
    RunResult R = Run(Args);
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    for (auto &C : Cases) {
        EXPECT_TRUE(Has(R.Err, std::string(C.Name) + ": coordinates must be finite numbers")) << C.Name << "\n"
                                                                                              << R.Err;
        EXPECT_FALSE(Has(R.Err, std::string("\n") + C.Name + " made\n")) << C.Name;
    }
}

/* The float format a script sets is the one its saved data files carry:   */
/* Python formats the same doubles (ties, carries of nines, subnormals,    */
/* large exponents, random digits) with each format and finds each text in */
/* the file the program wrote, number by number.                           */
TEST_F(AppScriptTest, SavedRealsCarryTheScriptsFloatFormat)
{
    std::vector<std::string> Values = {"0.125",
                                       "0.0625",
                                       "2.5",
                                       "-0.5",
                                       "9.9999996",
                                       "999999.95",
                                       "0.00015",
                                       "1e-5",
                                       "4.9406564584124654e-324",
                                       "2.2250738585072014e-308",
                                       "1e300",
                                       "0"};
    std::mt19937_64 Gen(34);
    while (Values.size() < 300) {
        char Buf[40];
        double v =
            std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(Gen), static_cast<int>(Gen() % 200) - 100);
        std::snprintf(Buf, sizeof(Buf), "%.17g", v);
        /* The scripts' numbers take no '+' in the exponent. */
        std::string Text = Buf;
        if (std::size_t e = Text.find("e+"); e != std::string::npos)
            Text.erase(e + 1, 1);
        Values.push_back(Text);
    }
    std::string List, Script;
    for (const std::string &v : Values)
        List += (List.empty() ? "" : ", ") + v;
    const char *Formats[] = {"%.6le", "%.3lf", "%-16.14lg", "%.17lg", "%+.10lE"};
    for (std::size_t i = 0; i < std::size(Formats); i++)
        Script += "vornstate(\"FloatFrmt\", \"" + std::string(Formats[i]) + "\");\nsave(\"" + Dir + "/f" +
                  std::to_string(i) + "\", list(" + List + "));\n";
    RunScript(Script);
    std::string Check = Dir + "/check.py";
    std::ofstream(Check)
        << "import re, sys\n"
           "values = sys.argv[2].split(',')\n"
           "wrong = compared = 0\n"
           "for i, f in enumerate(sys.argv[3:]):\n"
           "    got = re.findall(r'\\[NUMBER ([^\\]]*)\\]', open('%s/f%d.vtd' % (sys.argv[1], i)).read())\n"
           "    want = [(f.replace('l', '') % float(v)).strip() for v in values]\n"
           "    compared += len(got)\n"
           "    wrong += sum(g != w for g, w in zip(got, want)) + abs(len(got) - len(want))\n"
           "    for g, w in zip(got, want):\n"
           "        if g != w: print('%s: %s for %s' % (f, g, w))\n"
           "print('compared', compared, 'wrong', wrong)\n";
    std::string Joined;
    for (const std::string &v : Values)
        Joined += (Joined.empty() ? "" : ",") + v;
    std::string Cmd = "/usr/bin/python3 '" + Check + "' '" + Dir + "' '" + Joined + "'";
    for (const char *f : Formats)
        Cmd += std::string(" '") + f + "'";
    std::string Out = CommandOutput(Cmd + " 2>&1");
    EXPECT_TRUE(Has(Out, "compared " + std::to_string(Values.size() * std::size(Formats)) + " wrong 0\n")) << Out;
}

/* An evaluated control point converts to a point and a vector: a rational */
/* one divided by its weight, a planar one padded with zero.               */
TEST_F(AppScriptTest, CoerceTurnsEvaluatedControlPointsIntoPointsAndVectors)
{
    std::string Log = RunScript("s = sqrt(0.5);\n"
                                "ci = cbspline(3, list(ctlpt(P2, 1, 1, 0), ctlpt(P2, s, s, s), ctlpt(P2, 1, 0, 1)),"
                                " list(0, 0, 0, 1, 1, 1));\n"
                                "p = coerce(ceval(ci, 0.5), point_type);\n"
                                "printf(\"P=%.6f %.6f %.6f\\\\n\", list(coord(p, 0), coord(p, 1), coord(p, 2)));\n"
                                "v = coerce(ctlpt(E2, 3, 4), vector_type);\n"
                                "printf(\"V=%.6f %.6f %.6f\\\\n\", list(coord(v, 0), coord(v, 1), coord(v, 2)));\n");
    /* The quarter circle's middle, at 45 degrees. */
    EXPECT_TRUE(Has(Log, "\nP=0.707107 0.707107 0.000000\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nV=3.000000 4.000000 0.000000\n")) << Log;
    EXPECT_FALSE(Has(Log, "COERCE:")) << Log;
}

/* Statements typed into the scene's input window, each ended with Enter:  */
/* Enter after the last one runs it and opens the line for the next, so a */
/* comment line typed between two statements keeps to its own line and   */
/* the statement after it runs.                                           */
TEST_F(AppViewFixture, EnterAfterTheLastStatementOpensTheLineForTheNext)
{
    pid_t P = Start({WriteConfig("InputWinHeight 180\nOutputWinHeight 180\n"), "-m"});
    StopAtEnd Guard{this, P};
    Box View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    /* The input window's text area: the first white rows below the view. */
    int Text = -1;
    for (int y = View.Bottom + 30; y < Shot.Height && Text < 0; y++)
        if (Shot.Is(View.Left + 20, y, 255, 255, 255) && Shot.Is(View.Left + 200, y, 255, 255, 255))
            Text = y;
    ASSERT_GE(Text, 0) << "no input window below the view";
    /* The first key after the focus moves may be lost: a blank and its   */
    /* deletion go first.                                                   */
    ASSERT_EQ(Shell("xdotool mousemove " + std::to_string(View.Left + 20) + " " + std::to_string(Text + 30) +
                    " click 1 sleep 0.5 key space BackSpace sleep 0.3"),
              0);
    for (const char *Line : {"printf(\"one %d\\n\", list(1 + 1));", "# a note", "printf(\"two %d\\n\", list(2 + 2));"})
        ASSERT_EQ(Shell(std::string("xdotool type --delay 30 '") + Line + "' && xdotool key Return"), 0);
    EXPECT_TRUE(WaitForLog("\none 2\n")) << ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(WaitForLog("\ntwo 4\n")) << ReadFile(Dir + "/stderr.txt");
}
