/* Interactive transformation that a plug-in switches on in the real       */
/* program: the precise transformation panel opens for the object and     */
/* reports the object's placement to the plug-in's change record.        */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "AppScreen.h"

using namespace tarvex_app;

namespace {

class AppTransformTest : public AppViewFixture {};

} // namespace

TEST_F(AppTransformTest, APluginsTransformationOpensThePanelWhichReportsThePlacement)
{
    const std::string Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_TEST_EXT "\"\n");
    const std::string Script = Dir + "/scene.vrn";
    std::ofstream(Script) << "sq = box(vector(-1, -1, -1), 2, 2, 2);\n"
                             "attrib(sq, \"ObjectMatrix\", rotz(90) * scale(vector(2, 2, 2)));\n"
                             "viewobj(sq);\n";
    bool Reported = RunUntil({Cfg, "-m", "-Q", Script, "-Y", "VRN_MDLR_TEST_TRANSFORM"},
                             [&] { return Has(ReadFile(Dir + "/stderr.txt"), "TRANSFORM 0"); });
    const std::string Log = ReadFile(Dir + "/stderr.txt");
    ASSERT_TRUE(Reported) << Log;
    EXPECT_TRUE(Has(Log, "[Transform]: transform on")) << Log;
    /* The panel read the object and reported it: a quarter turn about z,  */
    /* scaled by 2 each way.                                                */
    std::vector<std::vector<double>> Lines = LogLines(Log, "TRANSFORM");
    ASSERT_FALSE(Lines.empty());
    ASSERT_EQ(Lines[0].size(), 5u);
    EXPECT_EQ(Lines[0][0], 0);
    EXPECT_NEAR(Lines[0][1], 90.0, 1e-6);
    for (int k = 2; k < 5; k++)
        EXPECT_NEAR(Lines[0][k], 2.0, 1e-6) << k;
    EXPECT_FALSE(Has(Log, "Panels of kind")) << "the transformation panel is available";
}

namespace {

/* The box of the pixels of one colour in the top-most run of rows holding */
/* it (the first grid that shows it).                                      */
Box FirstBlock(const Screen &S, int R, int G, int B)
{
    Box Bx;
    for (int y = 0; y < S.Height; y++) {
        bool Row = false;
        for (int x = 0; x < S.Width; x++)
            if (S.Is(x, y, R, G, B)) {
                Row = true;
                Bx.Left = std::min(Bx.Left, x);
                Bx.Right = std::max(Bx.Right, x);
                Bx.Top = std::min(Bx.Top, y);
                Bx.Bottom = y;
            }
        if (!Row && !Bx.Empty())
            break;
    }
    return Bx;
}

int Count(const Screen &S, int R, int G, int B)
{
    int n = 0;
    for (int y = 0; y < S.Height; y++)
        for (int x = 0; x < S.Width; x++)
            n += S.Is(x, y, R, G, B);
    return n;
}

int Shell(const std::string &Cmd)
{
    return std::system(("DISPLAY=" + std::string(getenv("DISPLAY")) + " " + Cmd).c_str());
}

} // namespace

TEST_F(AppTransformTest, TextTypedIntoANumberCellTurnsItOrangeAndRunsNoPreview)
{
    const std::string Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_TEST_EXT "\"\n");
    pid_t Pid = Start({Cfg, "-m", "-Y", "VRN_MDLR_TEST_GRID"});
    ASSERT_GT(Pid, 0);
    /* The panel's first preview reads the two numbers; they show highlighted. */
    Box Cell;
    for (int Try = 0; Try < 100 && Cell.Empty(); Try++) {
        usleep(200000);
        if (Shot.Grab(Dir) && Has(ReadFile(Dir + "/stderr.txt"), "GRID 2 1.5 2.5"))
            Cell = FirstBlock(Shot, 255, 255, 200);
    }
    ASSERT_FALSE(Cell.Empty()) << ReadFile(Dir + "/stderr.txt");
    int x = (Cell.Left + Cell.Right) / 2, y = Cell.Top + 6;
    EXPECT_EQ(Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"), 0);
    usleep(300000);
    EXPECT_EQ(Shell("xdotool key F2"), 0);
    usleep(300000);
    EXPECT_EQ(Shell("xdotool type --delay 50 abc"), 0);
    EXPECT_EQ(Shell("xdotool key Return"), 0);
    bool Orange = false;
    for (int Try = 0; Try < 50 && !Orange; Try++) {
        usleep(200000);
        Orange = Shot.Grab(Dir) && Count(Shot, 255, 155, 100) > 100;
    }
    Stop(Pid);
    const std::string Log = ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(Orange) << Log;
    /* No preview ran for the text: the first one stays the only one.       */
    EXPECT_EQ(LogLines(Log, "GRID").size(), 1u) << Log;
}
