/* Faulty and unusual script input seen from outside: scripts run by the   */
/* real program (option Q), what it prints read from its log and from the  */
/* interpreter's own log file (LOGFILE), which holds exactly what the      */
/* interpreter's output pane shows.                                         */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

class AppScriptFaultsTest : public AppFixture {
protected:
    /* The interpreter's output of Statement, written by LOGFILE; the      */
    /* statement and the closing LOGFILE(0) share a line, so the latter    */
    /* still runs when the statement fails.                                */
    std::string InterpOutput(const std::string &Statement, std::string *Log)
    {
        const std::string Path = Dir + "/interp.log";
        *Log = ScriptLog("logfile(\"" + Path + "\"); logfile(1);\n" + Statement + " logfile(0);\n");
        return ReadFile(Path);
    }

    static int Count(const std::string &Text, const std::string &Part)
    {
        int n = 0;
        for (std::size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
            n++;
        return n;
    }
};

} // namespace

TEST_F(AppScriptFaultsTest, AStatementsErrorIsPrintedBesideItInTheInterpreterOutput)
{
    struct Case {
        const char *Statement, *Message;
    } Cases[] = {
        /* A built-in's refusal. */
        {"s = sbspline(3, 3, list(list(ctlpt(E3, 0, 0, 0))), list(list(kv_open), list(kv_open)));",
         "SBSPLINE: Surface mesh length smaller than order."},
        /* A kernel fatal error raised inside a built-in. */
        {"k = ffkntvec(cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 1))));",
         "Vorn Fatal Error: FFKntVec: Invalid freeform to extract knot vector(s) from!"},
    };
    for (const Case &c : Cases) {
        std::string Log;
        const std::string Out = InterpOutput(c.Statement, &Log);
        const std::string Line = std::string(c.Message) + "\n";
        /* Right after the statement, before the removal of its variable. */
        EXPECT_TRUE(Has(Out, std::string(c.Statement) + " logfile(0);\n" + Line)) << c.Statement << "\n" << Out;
        /* The program's log shows it once, though two panes show it. */
        EXPECT_EQ(Count(Log, "\n" + Line), 1) << c.Statement << "\n" << Log;
    }
}

TEST_F(AppScriptFaultsTest, StringsAndFileNamesCarryUtf8)
{
    const std::string File = Dir + "/\xce\xa9mega.vtd";
    const std::string Log = ScriptLog("s = \"caf\xc3\xa9\";\n"
                                      "printf(\"S=%s\\\\n\", list(s));\n"
                                      "save(\"" +
                                      File +
                                      "\", circle(vector(0, 0, 0), 3));\n"
                                      "c = load(\"" +
                                      File +
                                      "\");\n"
                                      "printf(\"AREA=%.6f\\\\n\", list(area(c)));\n"
                                      "x = 1 \xc3\xa9 2;\n");
    EXPECT_TRUE(Has(Log, "\nS=caf\xc3\xa9\n")) << Log;
    EXPECT_TRUE(Exists(File)) << Log;
    /* The circle of radius 3 read back: 9 pi. */
    EXPECT_TRUE(Has(Log, "\nAREA=28.274334\n")) << Log;
    EXPECT_TRUE(Has(Log, "\nParsing Error: Undefined token - \xc3\xa9\n")) << Log;
}

TEST_F(AppScriptFaultsTest, RefusedConstructionsSayWhyAndLeaveNoValue)
{
    const std::string Circles = "c1 = circle(vector(0, 0, 0), 1); c2 = circle(vector(0, 0, 1), 2);"
                                " c3 = circle(vector(0, 0, 2), 1);\n";
    struct Case {
        const char *Setup, *Statement, *Message;
    } Cases[] = {
        /* Sample counts whose samples would not fit in memory. */
        {"", "r = chelix(1, 1, 1, 1e9, 3);", "CHELIX: 1e+09 samples asked for, at most 100000 are taken."},
        {"", "r = csine(1, 100001, 3);", "CSINE: 100001 samples asked for, at most 100000 are taken."},
        {"", "r = cspiral(1, 1, 1e12, 3);", "CSPIRAL: 1e+12 samples asked for, at most 100000 are taken."},
        /* Fewer control points than the order. */
        {"", "r = cbspline(3, list(ctlpt(E2, 0, 0)), list(kv_open));",
         "CBSPLINE: Curve polygon length smaller than order."},
        {"s = sfromcrvs(list(circle(vector(0, 0, 0), 1), circle(vector(0, 0, 1), 1)), 2, kv_open);\n",
         "r = seditpt(s, 3, 0, 0);", "SEDITPT: a control point expected as the new point (parameter 2)."},
        {"", "r = areparam(circle(vector(0, 0, 0), 1), 0, 1);",
         "AREPARAM: the object has no animation over a time span to retime."},
        {Circles.c_str(), "r = sintpcrvs(list(c1, c2, c3), 3, 0, param_uniform);",
         "SINTRPCRVS: end condition (parameter 3) must be KV_OPEN, KV_FLOAT or KV_PERIODIC."},
    };
    for (const Case &c : Cases) {
        const std::string Log = ScriptLog(std::string(c.Setup) + c.Statement + "\n");
        EXPECT_TRUE(Has(Log, "\n" + std::string(c.Message) + "\n")) << c.Statement << "\n" << Log;
        EXPECT_TRUE(Has(Log, "\nError: undefined object \"R\" has been removed from global data base.\n"))
            << c.Statement << "\n"
            << Log;
    }
}

TEST_F(AppScriptFaultsTest, AssigningToAConstantsNameIsRefusedByName)
{
    const std::string Log = ScriptLog("c = circle(vector(0, 0, 0), 1);\n"
                                      "e1 = extrude(c, vector(0, 0, 1), 0);\n");
    EXPECT_TRUE(Has(Log, "\nEval Error: Lval is not a parameter - E1 is the name of the constant 1100\n")) << Log;
    /* Nothing of the refused statement reaches the scene. */
    EXPECT_FALSE(Has(Log, "Processed \"")) << Log;
}

TEST_F(AppScriptFaultsTest, BoundingBoxesOfLoadedTrimmedSurfacesHoldTheirShapes)
{
    const std::string Data = std::string(TARVEX_SOURCE_DIR) + "/vorn/xfmt/tests/data/";
    struct Case {
        const char *File, *Box;
    } Cases[] = {
        /* Open CASCADE's sphere of radius 3 about the origin. */
        {"sphere_occt.igs", "BOX=-3 3 -3 3 -3 3"},
        /* Its cylinder of radius 2 and height 5: side and two caps. */
        {"cylinder_faces_occt.igs", "BOX=-2 2 -2 2 0 5"},
    };
    for (const Case &c : Cases) {
        const std::string Log = ScriptLog("s = load(\"" + Data + c.File +
                                          "\");\n"
                                          "b = bbox(s);\n"
                                          "printf(\"BOX=%.9g %.9g %.9g %.9g %.9g %.9g\\\\n\", b);\n");
        EXPECT_TRUE(Has(Log, "\n" + std::string(c.Box) + "\n")) << c.File << "\n" << Log;
    }
}

TEST_F(AppScriptFaultsTest, SurfacesComposeAcrossTheOuterSurfacesKnotLines)
{
    /* A bicubic B-spline over [0, 1]^2 with a knot at 0.5 each way. */
    std::string Mesh = "list(";
    for (int j = 0; j < 5; j++) {
        Mesh += std::string(j > 0 ? ", " : "") + "list(";
        for (int i = 0; i < 5; i++)
            Mesh += std::string(i > 0 ? ", " : "") + "ctlpt(E3, " + std::to_string(i / 4.0) + ", " +
                    std::to_string(j / 4.0) + ", " + std::to_string(((i * 7 + j * 3) % 5) / 4.0) + ")";
        Mesh += ")";
    }
    Mesh += ")";
    const std::string Outer = "o = sbspline(4, 4, " + Mesh +
                              ", list(list(0, 0, 0, 0, 0.5, 1, 1, 1, 1), list(0, 0, 0, 0, 0.5, 1, 1, 1, 1)));\n";
    /* The largest distance between the composition and the outer surface */
    /* at the inner's points, over a 31 x 31 grid.                          */
    const std::string Deviation =
        "r = compose(o, m);\n"
        "dev = 0;\n"
        "for (i = 0, 1, 30, for (j = 0, 1, 30, u = i / 30: v = j / 30: p = seval(r, u, v): q = seval(m, u, v):"
        " w = seval(o, coord(q, 1), coord(q, 2)):"
        " e = sqrt((coord(p, 1) - coord(w, 1)) ^ 2 + (coord(p, 2) - coord(w, 2)) ^ 2 + (coord(p, 3) - coord(w, 3)) ^ "
        "2):"
        " if (e > dev, dev = e)));\n"
        "printf(\"DEV=%g\\\\n\", list(dev));\n";
    struct Case {
        const char *Name, *Inner;
        double Tol;
    } Cases[] = {
        /* Crossing the knot lines along its iso-lines: exact. */
        {"iso",
         "m = sbezier(list(list(ctlpt(E2, 0.1, 0.05), ctlpt(E2, 0.9, 0.05)),"
         " list(ctlpt(E2, 0.1, 0.95), ctlpt(E2, 0.9, 0.95))));\n",
         1e-12},
        /* A square turned by 45 degrees: within the kernel's tolerance, a */
        /* 10000th of the outer's size (the diagonal of its unit cube).     */
        {"askew",
         "m = sbezier(list(list(ctlpt(E2, 0.5, 0.08), ctlpt(E2, 0.92, 0.5)),"
         " list(ctlpt(E2, 0.08, 0.5), ctlpt(E2, 0.5, 0.92))));\n",
         1e-4 * std::sqrt(3.0)},
    };
    for (const Case &c : Cases) {
        const std::string Log = ScriptLog(Outer + c.Inner + Deviation);
        std::smatch M;
        ASSERT_TRUE(std::regex_search(Log, M, std::regex("\nDEV=([^\n]*)\n"))) << c.Name << "\n" << Log;
        EXPECT_LE(std::stod(M[1].str()), c.Tol) << c.Name << "\n" << Log;
    }
}
