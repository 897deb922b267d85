/* A function panel in the real program: the single action opens the test  */
/* group's panel, its plug-in changes a value and asks for Apply, and the  */
/* commit saves the scene; log, screen and the saved file are read back.    */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <sys/wait.h>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

const std::string PanelExt = std::string(TARVEX_APP_TEST_EXT) + "/../PanelExtensions";

/* Whether the binary PPM at Path has a pixel of that colour in its right   */
/* half (where the Explorer and its panels sit).                            */
bool HasColourRight(const std::string &Path, int R, int G, int B)
{
    std::ifstream In(Path, std::ios::binary);
    std::string Magic;
    int W = 0, H = 0, Max = 0;
    In >> Magic >> W >> H >> Max;
    In.get();
    if (Magic != "P6" || W <= 0 || H <= 0 || Max != 255)
        return false;
    std::string Px(static_cast<size_t>(W) * H * 3, '\0');
    In.read(Px.data(), static_cast<std::streamsize>(Px.size()));
    for (int y = 0; y < H; y++)
        for (int x = W / 2; x < W; x++) {
            const unsigned char *p = reinterpret_cast<const unsigned char *>(Px.data()) + (y * W + x) * 3;
            if (p[0] == R && p[1] == G && p[2] == B)
                return true;
        }
    return false;
}

class AppPanelTest : public AppFixture {};

TEST_F(AppPanelTest, APanelPreviewsEachChangeAndItsApplySavesTheParameterString)
{
    setenv("TPLUG_PANEL_RUN", "1", 1);
    setenv("TPLUG_DIR", Dir.c_str(), 1);
    pid_t Pid = Start({WriteConfig("AppExtensionsDir \"" + PanelExt + "\"\n"), "-m", "-Y", "VRN_MDLR_TEST_PANEL"});
    unsetenv("TPLUG_PANEL_RUN");
    unsetenv("TPLUG_DIR");
    std::string Err;
    for (int i = 0; i < 300 && !Has(Err, "saved "); i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Err = ReadFile(Dir + "/stderr.txt");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::string Shot = Dir + "/shot.ppm";
    EXPECT_EQ(std::system(("import -depth 8 -window root '" + Shot + "'").c_str()), 0);
    Stop(Pid);
    Err = ReadFile(Dir + "/stderr.txt");
    size_t At = 0;
    for (const char *Line :
         {"[Panel]: event 1\n", "[Panel]: event 2\n", "[Panel]: values 0.5 2 1 0 1 255 0.999 1 2 0 3 4 1",
          "[Panel]: event 2\n", "[Panel]: values 0.75 ", "[Panel]: event 7\n", "[Panel]: commit Plane_",
          "[Panel]: saved yes\n"}) {
        size_t p = Err.find(Line, At);
        ASSERT_NE(p, std::string::npos) << Line << "\n" << Err;
        At = p + 1;
    }
    EXPECT_FALSE(Has(Err, "[Panel]: event 5")) << Err;
    EXPECT_FALSE(Has(Err, "[Panel]: event 6")) << "single action: only Apply";
    /* The saved scene carries the function's parameter string.             */
    std::string Saved = ReadFile(Dir + "/panel.ttd");
    size_t Params = Saved.find("[params \"FVRN_MDLR_TEST_PANEL;G\\\"Plane_");
    ASSERT_NE(Params, std::string::npos) << Saved;
    EXPECT_NE(Saved.find(";R0.75;s2;C101;A0.999;V1 2 0;", Params), std::string::npos) << Saved;
    /* The panel is on screen: the real fields' light green.                */
    EXPECT_TRUE(HasColourRight(Shot, 220, 255, 160));
}

/* Editing an object re-reads its parameter string into the function's     */
/* defaults; an object parameter whose default holder names a literal must  */
/* come through it, and the edited object is saved.                         */
TEST_F(AppPanelTest, AnObjectParameterWithALiteralDefaultNameSurvivesEditingTheObject)
{
    setenv("TPLUG_PANEL_RUN", "1", 1);
    setenv("TPLUG_DIR", Dir.c_str(), 1);
    pid_t Pid = Start({WriteConfig("AppExtensionsDir \"" + PanelExt + "\"\n"), "-m", "-Y", "VRN_MDLR_TEST_PANEL_EDIT"});
    unsetenv("TPLUG_PANEL_RUN");
    unsetenv("TPLUG_DIR");
    bool Saved = WaitForLog("[PanelEdit]: saved ");
    int Status = 0;
    bool Ended = waitpid(Pid, &Status, WNOHANG) == Pid;
    if (!Ended)
        Stop(Pid);
    std::string Err = ReadFile(Dir + "/stderr.txt");
    ASSERT_TRUE(Saved) << Err;
    EXPECT_FALSE(Ended) << "the program ended on its own (signal " << (WIFSIGNALED(Status) ? WTERMSIG(Status) : 0)
                        << ")\n"
                        << Err;
    size_t At = 0;
    for (const char *Line :
         {"[PanelEdit]: edit event 1\n", "[PanelEdit]: edit event 2\n", "[PanelEdit]: edit event 6\n",
          "[PanelEdit]: edit commit 1 Edited_", "[PanelEdit]: edit event 6\n", "[PanelEdit]: edit commit 2 Edited_",
          "[PanelEdit]: saved yes\n", "[PanelEdit]: edited yes\n"}) {
        size_t p = Err.find(Line, At);
        ASSERT_NE(p, std::string::npos) << Line << "\n" << Err;
        At = p + 1;
    }
    std::string Scene = ReadFile(Dir + "/edit.ttd");
    EXPECT_NE(Scene.find("[params \"FVRN_MDLR_TEST_PANEL_EDIT;G\\\"Edited_"), std::string::npos) << Scene;
}

} // namespace
