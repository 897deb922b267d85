/* The shipped surfaces plug-in in the program under the test X server:
 * its groups and tab in the shipped configuration, the messages of bad
 * input, and the geometry its functions commit, driven by the testing
 * procedure and saved by the testing plug-in, checked against the
 * mathematics of each surface. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppScreen.h"

using namespace tarvex_app;

namespace {

class AppSurfacesTest : public AppViewFixture {
protected:
    std::string Testing;

    void SetUp() override
    {
        AppViewFixture::SetUp();
        Testing = Dir + "/testing";
        for (const char *Sub : {"", "/Tests", "/Data"})
            ASSERT_EQ(mkdir((Testing + Sub).c_str(), 0755), 0);
    }

    /* The shipped configuration without its splash screen, with Extra.   */
    std::string ShippedConfig(const std::string &Extra = "")
    {
        std::string Cfg = ReadFile(std::string(TARVEX_BIN_DIR) + "/Tarvex.cfg");
        size_t At = Cfg.find("SplashScreen TRUE");
        EXPECT_NE(At, std::string::npos);
        if (At != std::string::npos)
            Cfg.replace(At, 17, "SplashScreen FALSE");
        std::string Path = Dir + "/shipped.cfg";
        std::ofstream(Path) << Cfg << "\nTarvexTestingPath \"" << Testing << "\"\n" << Extra;
        return Path;
    }

    /* The testing procedure over Steps on the shipped configuration; the */
    /* log, with exit code 0 expected.                                     */
    std::string RunSteps(const std::vector<std::string> &Steps)
    {
        WriteTestingConfig(Testing, Steps);
        RunResult R = Run({ShippedConfig(), "-m", "-t"});
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        return R.Err;
    }
};

TEST_F(AppSurfacesTest, AFreshTreeRegistersTheFourGroupsInMenuOrder)
{
    std::string Log = RunSteps({});
    size_t At = 0;
    for (const char *Group : {"Surface Primitive Constructors", "Surface Constructors", "Edit Surfaces' Operations",
                              "Symbolic Surfaces' Operations"}) {
        size_t p = Log.find(std::string("\tRegistered \"") + Group + "\".\n", At);
        ASSERT_NE(p, std::string::npos) << Group << "\n" << Log;
        At = p;
    }
    EXPECT_FALSE(Has(Log, "Older Tarvex Dll extension")) << Log;
}

} // namespace
