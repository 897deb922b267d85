/* Start-up steps that need no window. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspStartupConfig.h"
#include "VrnDspStatusBar.h"
#include "VrnGuiApp.h"

// Checks two start-up helpers without opening a window. The last argument ending in .cfg names the
// configuration; failing that, the program path is cut after its last '/', or after its last '\'
// when it has no '/'. A status print made while no main window exists goes to stderr and sets exit
// code 1.
TEST(Startup, MainConfigurationNameFromTheArguments)
{
    using Args = std::vector<std::string>;
    struct Case {
        Args A;
        const char *Name;
    } Cases[] = {
        {{"/opt/t/Tarvex", "a.cfg", "x.vrn", "b.cfg"}, "b.cfg"},
        {{"/opt/t/Tarvex", "scene.ttd"}, "Tarvex"},
        {{"C:/x/y\\Tarvex.exe"}, "y\\Tarvex.exe"}, /* '/' wins over '\\' */
        {{"C:\\x\\Tarvex.exe"}, "Tarvex.exe"},
        {{"Tarvex"}, "Tarvex"},
        {{"", "file.vtd"}, ""},
        {{}, ""},
    };
    for (const Case &C : Cases) {
        std::vector<char *> Argv;
        for (const std::string &A : C.A)
            Argv.push_back(const_cast<char *>(A.c_str()));
        // The empty list gives a count of 0 and perhaps a null data(), so the function must not
        // read argument 0.
        EXPECT_EQ(VrnDspConfigNameFromArgs(static_cast<int>(Argv.size()), Argv.data()), C.Name);
    }
}

TEST(Startup, StatusPrintBeforeTheMainWindowAsksToEndWithOne)
{
    ASSERT_EQ(VrnDspGlblFrame, nullptr);
    setenv("TARVEX_NONINTERACTIVE", "1", 1);
    testing::internal::CaptureStderr();
    TarvexStatusPrint("no main window", nullptr, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Init Error: no main window\nPress Enter to exit:");
    EXPECT_EQ(VrnGuiAppExitCode(), 1);
}
