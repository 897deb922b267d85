/* The shipped program driven through a plug-in's functions: the testing */
/* plug-in's folders (its data and the scenes it saves), the shipped      */
/* configuration without the splash screen, and a run of the testing     */
/* procedure over a list of function steps.                               */
#ifndef TARVEX_APP_PLUGIN_STEPS_H
#define TARVEX_APP_PLUGIN_STEPS_H

#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "AppScreen.h"

namespace tarvex_app {

class AppPluginStepsFixture : public AppViewFixture {
protected:
    std::string Testing;

    void SetUp() override
    {
        AppViewFixture::SetUp();
        Testing = Dir + "/testing";
        for (const char *Sub : {"", "/Tests", "/Data"})
            ASSERT_EQ(mkdir((Testing + Sub).c_str(), 0755), 0);
    }

    /* The step loading File from the testing data under the exact Name.   */
    static std::string Load(const std::string &File, const std::string &Name)
    {
        return "FVRN_MDLR_TESTING_LOAD_GEOMETRY;G'" + File + "';G'" + Name + "';";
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

} // namespace tarvex_app

#endif /* TARVEX_APP_PLUGIN_STEPS_H */
