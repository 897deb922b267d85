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

