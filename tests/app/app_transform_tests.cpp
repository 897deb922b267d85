/* Interactive transformation that a plug-in switches on in the real       */
/* program: the precise transformation panel opens for the object and     */
/* reports the object's placement to the plug-in's change record.        */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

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
    pid_t P = Start({Cfg, "-m", "-Q", Script, "-Y", "VRN_MDLR_TEST_TRANSFORM"});
    StopAtEnd Guard{this, P};
    /* The plug-in reports the switch after the panel's first report.     */
    ASSERT_TRUE(WaitForLog({"\nTRANSFORM 0 ", "[Transform]: transform on\n"})) << WholeLines();
    const std::string Log = WholeLines();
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

TEST_F(AppTransformTest, TypedAmountsRotateAndScaleTheObjectAndUniformScaleCopiesY)
{
    const std::string Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_TEST_EXT "\"\n");
    const std::string Script = Dir + "/scene.vrn";
    std::ofstream(Script) << "sq = box(vector(-1, -1, -1), 2, 2, 2);\nviewobj(sq);\n";
    pid_t P = Start({Cfg, "-m", "-Q", Script, "-Y", "VRN_MDLR_TEST_TRANSFORM"});
    StopAtEnd Guard{this, P};
    auto Log = [&] { return ReadFile(Dir + "/stderr.txt"); };
    ASSERT_TRUE(WaitForLog("TRANSFORM 0 0.000000 1.000000 1.000000 1.000000")) << Log();
    auto Click = [&](int x, int y, const std::string &Then = "") {
        Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 click 1" +
              (Then.empty() ? "" : " sleep 0.3 key --delay 150 " + Then) + " sleep 0.5 mousemove 1279 1023");
    };
    /* The panel's page is the explorer's second tab, beside the tree's.    */
    const Screen &S = Shot;
    int Tx = -1;
    ASSERT_TRUE(WaitForScreen([&] {
        for (int x = S.Width / 2; x < S.Width && Tx < 0; x++)
            if (S.Is(x, 80, 255, 255, 255))
                Tx = x;
        return Tx > 0;
    })) << "the scene tree";
    /* Its nine fields top to bottom: rotate, translate, scale X, Y, Z; a   */
    /* field is a run of rows green somewhere near its left edge.          */
    int Fx = -1, Fy = -1;
    std::vector<int> Mid;
    auto PanelShows = [&] {
        Fx = Fy = -1;
        Mid.clear();
        for (int y = 40; y < S.Height && Fx < 0; y++)
            for (int x = S.Width / 2; x < S.Width && Fx < 0; x++)
                if (S.Is(x, y, 220, 255, 160))
                    Fx = x, Fy = y;
        for (int y = Fy, Top = -1; Fx > 0 && y < S.Height; y++) {
            bool Green = false;
            for (int x = Fx; x < Fx + 6 && !Green; x++)
                Green = S.Is(x, y, 220, 255, 160);
            if (Green && Top < 0)
                Top = y;
            if (!Green && Top >= 0) {
                if (y - Top >= 8)
                    Mid.push_back((Top + y) / 2);
                Top = -1;
            }
        }
        return Mid.size() == 9;
    };
    /* The tab may still move while the notebook settles: click it again   */
    /* until the page shows.                                                */
    bool Shown = false;
    for (int Try = 0; Try < 3 && !Shown; Try++) {
        Click(Tx + 60, 33);
        Shown = WaitForScreen(PanelShows, 40);
    }
    ASSERT_TRUE(Shown) << "the panel's fields: " << Mid.size();

    /* A value typed into the field at row FieldY and applied ("Apply"    */
    /* below the scale box) until the plug-in prints Line: a loaded program */
    /* may lose the click or the keys, and typing the value again and      */
    /* applying it again prints the same line.                             */
    const int ApplyY = Mid[8] + 63, ApplyX = Fx - 15;
    auto ApplyUntil = [&](int FieldY, const std::string &Keys, const std::string &Line) {
        for (int Try = 0; Try < 4; Try++) {
            Click(Fx + 20, FieldY, Keys);
            Click(ApplyX, ApplyY);
            if (WaitForLog(Line, 15000))
                return true;
        }
        return false;
    };
    /* 90 degrees about z. */
    ASSERT_TRUE(ApplyUntil(Mid[2], "ctrl+a 9 0 Tab", "TRANSFORM 0 90.000000 1.000000 1.000000 1.000000")) << Log();

    /* Scale mode (its radio beside the box), "Uniform Scale", 2 in Y.     */
    Click(Fx - 36, Mid[6] - 17);
    Click(Fx + 50, Mid[8] + 28);
    ASSERT_TRUE(ApplyUntil(Mid[7], "ctrl+a 2 Tab", "TRANSFORM 0 90.000000 2.000000 2.000000 2.000000")) << Log();
}
