/* A function panel in the real program: the single action opens the test  */
/* group's panel, its plug-in changes a value and asks for Apply, and the  */
/* commit saves the scene; log, screen and the saved file are read back.    */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "AppRunSupport.h"
#include "AppScreen.h"

using namespace tarvex_app;

namespace {

const std::string PanelExt = std::string(TARVEX_APP_TEST_EXT) + "/../PanelExtensions";

/* Whether the screen has a pixel of that colour in its right half (where  */
/* the Explorer and its panels sit).                                        */
bool HasColourRight(const Screen &S, int R, int G, int B)
{
    for (int y = 0; y < S.Height; y++)
        for (int x = S.Width / 2; x < S.Width; x++)
            if (S.Is(x, y, R, G, B))
                return true;
    return false;
}

class AppPanelTest : public AppViewFixture {
protected:
    /* The program on the panel test group with Function as single action; */
    /* Scripted: the plug-in drives its own run (TPLUG_PANEL_RUN), saving   */
    /* into the scratch directory.                                          */
    pid_t StartPanel(const char *Function, bool Scripted)
    {
        if (Scripted) {
            setenv("TPLUG_PANEL_RUN", "1", 1);
            setenv("TPLUG_DIR", Dir.c_str(), 1);
        }
        pid_t Pid = Start({WriteConfig("AppExtensionsDir \"" + PanelExt + "\"\n"), "-m", "-Y", Function});
        unsetenv("TPLUG_PANEL_RUN");
        unsetenv("TPLUG_DIR");
        return Pid;
    }
    /* Waits for a function panel's title band on the screen; its left and */
    /* bottom edges.                                                          */
    bool FindPanelTitle(int *Left, int *Bottom)
    {
        return WaitForScreen([&] {
            *Left = *Bottom = -1;
            for (int y = 0; y < Shot.Height; y++)
                for (int x = Shot.Width / 2; x < Shot.Width; x++)
                    if (Shot.Is(x, y, 210, 210, 240)) {
                        *Left = *Left < 0 ? x : std::min(*Left, x);
                        *Bottom = y;
                    }
            return *Bottom >= 0;
        });
    }
};

TEST_F(AppPanelTest, APanelPreviewsEachChangeAndItsApplySavesTheParameterString)
{
    pid_t Pid = StartPanel("VRN_MDLR_TEST_PANEL", true);
    EXPECT_TRUE(WaitForLog("[Panel]: saved ")) << ReadFile(Dir + "/stderr.txt");
    /* The panel is on screen: the real fields' light green.                */
    EXPECT_TRUE(WaitForScreen([&] { return HasColourRight(Shot, 220, 255, 160); }));
    Stop(Pid);
    std::string Err = ReadFile(Dir + "/stderr.txt");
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
}

/* Editing an object re-reads its parameter string into the function's     */
/* defaults; an object parameter whose default holder names a literal must  */
/* come through it, and the edited object is saved.                         */
TEST_F(AppPanelTest, AnObjectParameterWithALiteralDefaultNameSurvivesEditingTheObject)
{
    pid_t Pid = StartPanel("VRN_MDLR_TEST_PANEL_EDIT", true);
    bool Edited = WaitForLog("[PanelEdit]: edited ");
    int Status = 0;
    bool Ended = waitpid(Pid, &Status, WNOHANG) == Pid;
    if (!Ended)
        Stop(Pid);
    std::string Err = ReadFile(Dir + "/stderr.txt");
    ASSERT_TRUE(Edited) << Err;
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

/* The colour-map button in the real program: a click opens the dialog, a  */
/* drag over its picture makes a map shown in its bar, and Ok hands the map */
/* to the plug-in's preview.                                                */
TEST_F(AppPanelTest, TheColourMapButtonsDialogMakesTheMapThePluginReads)
{
    unsetenv("TARVEX_NONINTERACTIVE");
    pid_t Pid = StartPanel("VRN_MDLR_TEST_PANEL_MAP", false);
    setenv("TARVEX_NONINTERACTIVE", "1", 1);
    ASSERT_TRUE(WaitForLog("[PanelMap]: map untouched\n")) << ReadFile(Dir + "/stderr.txt");
    /* The button is the row below the panel's title.                      */
    int Left = -1, Bottom = -1;
    const std::string Find = "xdotool search --onlyvisible --name '^Color$' | head -1";
    /* A loaded program may lose the click, or lay the panel out again     */
    /* after it was found: the title is found again and the click sent     */
    /* again while no dialog shows (the dialog is modal, so a late second  */
    /* click finds none of the main window's buttons).                      */
    bool Open = false;
    for (int Try = 0; Try < 5 && !Open; Try++) {
        ASSERT_TRUE(FindPanelTitle(&Left, &Bottom)) << "no panel title on the screen";
        EXPECT_EQ(
            Shell("xdotool mousemove " + std::to_string(Left + 60) + " " + std::to_string(Bottom + 25) + " click 1"),
            0);
        Open = WaitForScreen([&] { return Shell(Find + " | grep -q .") == 0; }, 100);
    }
    ASSERT_TRUE(Open) << ReadFile(Dir + "/stderr.txt");
    /* Where the dialog is: its picture starts 30 pixels in.                */
    std::string Geometry = CommandOutput("DISPLAY=" + std::string(getenv("DISPLAY")) +
                                         " xdotool getwindowgeometry --shell $(" + Find + ")");
    int X = -1, Y = -1;
    ASSERT_EQ(std::sscanf(Geometry.substr(Geometry.find("X=")).c_str(), "X=%d\nY=%d", &X, &Y), 2) << Geometry;
    const int Row = Y + 30 + 48;
    std::string Drag = "xdotool mousemove " + std::to_string(X + 40) + " " + std::to_string(Row) + " mousedown 1";
    for (int x = 60; x <= 240; x += 30)
        Drag += " sleep 0.1 mousemove " + std::to_string(X + x) + " " + std::to_string(Row);
    EXPECT_EQ(Shell(Drag + " sleep 0.1 mouseup 1"), 0);
    /* The bar, 25 pixels below the picture, runs from the first colour    */
    /* taken to the last: read once it shows a map and has settled.        */
    std::string Bar, Before;
    EXPECT_TRUE(WaitForScreen([&] {
        const unsigned char *First = Shot.At(X + 30, Y + 30 + 96 + 25 + 10),
                            *Last = Shot.At(X + 30 + 255, Y + 30 + 96 + 35);
        Before = Bar;
        Bar = std::to_string(First[0]) + " " + std::to_string(First[1]) + " " + std::to_string(First[2]) + " to " +
              std::to_string(Last[0]) + " " + std::to_string(Last[1]) + " " + std::to_string(Last[2]);
        return !std::equal(First, First + 3, Last) && Bar == Before;
    })) << Bar;
    EXPECT_EQ(Shell("xdotool key --window $(" + Find + ") Return"), 0);
    /* A loaded X server may merge pointer moves, so the drag takes from    */
    /* two to seven colours; the plug-in reads the map the bar shows.       */
    const std::string Tail = " colors " + Bar + "\n";
    int Colors = 0;
    bool Read = WaitForLogThat(
        [&](const std::string &Log) {
            size_t At = Log.find(Tail);
            size_t Start = Log.rfind("[PanelMap]: map ", At);
            return At != std::string::npos && Start != std::string::npos &&
                   std::sscanf(Log.c_str() + Start, "[PanelMap]: map %d colors", &Colors) == 1;
        },
        10000);
    Stop(Pid);
    EXPECT_TRUE(Read) << "bar " << Bar << "\n" << ReadFile(Dir + "/stderr.txt");
    EXPECT_GE(Colors, 2);
    EXPECT_LE(Colors, 7);
}

/* Ctrl+H in a function panel of the real program opens the function's     */
/* help page.                                                               */
TEST_F(AppPanelTest, CtrlHInAPanelShowsTheFunctionsHelp)
{
    pid_t Pid = StartPanel("VRN_MDLR_TEST_PANEL_CHOOSERS", false);
    ASSERT_TRUE(WaitForLog("[PanelChoosers]: choosers event 1\n")) << ReadFile(Dir + "/stderr.txt");
    int Left = -1, Bottom = -1;
    ASSERT_TRUE(FindPanelTitle(&Left, &Bottom)) << "no panel title on the screen";
    const std::string Find = "xdotool search --onlyvisible --name '^Modeler Function Help$'";
    EXPECT_NE(Shell(Find + " >/dev/null 2>&1"), 0);
    /* Into the first field (the row below the title), then the key.        */
    EXPECT_EQ(Shell("xdotool mousemove " + std::to_string(Left + 60) + " " + std::to_string(Bottom + 25) +
                    " click 1 sleep 0.3 key ctrl+h"),
              0);
    bool Shown = WaitForScreen([&] { return Shell(Find + " >/dev/null 2>&1") == 0; });
    Stop(Pid);
    EXPECT_TRUE(Shown) << ReadFile(Dir + "/stderr.txt");
}

} // namespace
