/* The function tabs, toolbars and popups of the real program: the log of  */
/* a sample MenuBinding, a plug-in's menu parameter set and read back      */
/* through its tab control, a string popup answered with keys (xdotool),   */
/* the used-icons toolbar read back from a screenshot, and the help pages  */
/* in one viewer that the run ends with.                                    */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <thread>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

const std::string MenusExt = TARVEX_APP_MENUS_EXT;

class AppMenusTest : public AppFixture {
protected:
    /* A configuration on the menus test group with Body after it, and    */
    /* TarvexTesting.cfg holding Steps.                                     */
    std::string Config(const std::string &Body, const std::vector<std::string> &Steps)
    {
        std::ofstream T(Dir + "/TarvexTesting.cfg");
        T << "TarvexTesting {\n";
        for (const std::string &s : Steps)
            T << "  \"" << s << "\"\n";
        T << "}\nInteractiveFuncs {\n}\n";
        return WriteConfig("AppExtensionsDir \"" + MenusExt + "\"\nTarvexTestingPath \"" + Dir + "\"\n" + Body);
    }
};

const char SampleMenus[] = "MenuBinding {\n"
                           "  \"Model\" \"\" \"Type:TAB\"\n"
                           "  \"Model.Snap\" \"VRN_MDLR_TEST_MENU_SNAP\" \"Type:REGULAR\"\n"
                           "  \"Model.Scale\" \"VRN_MDLR_TEST_MENU_REAL\" \"Type:WIDGET\"\n"
                           "  \"A.B\" \"VRN_DSP_VIEW_FRONT\" \"Type:REGULAR\"\n"
                           "  \"View\" \"\" \"Type:TAB\"\n"
                           "  \"View.Front\" \"VRN_DSP_VIEW_FRONT\" \"Type:REGULAR\"\n"
                           "}\n";

TEST_F(AppMenusTest, ASampleBindingBuildsItsTabsAndReportsItsFaults)
{
    RunResult R = Run({Config(SampleMenus, {"FVRN_MDLR_TEST_SET_REAL;"}), "-m", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    for (const char *Line : {"Configuration: Parent menu entry: \"A\" was not created.\n",
                             "Menu type is wrong, action \"Snap to the grid\" is of type Checkbox.\n",
                             /* The real control of the tab takes the value and gives it back. */
                             "set 1 get 1 2.5\n"})
        EXPECT_TRUE(Has(R.Err, Line)) << Line << R.Err;
}

TEST_F(AppMenusTest, IncompleteBindingsAndMissingFunctionsBuildNoPages)
{
    struct Case {
        std::string Body, Ext, Line;
    } Cases[] = {
        {"MenuBinding {\n  \"Model\" \"\" \"Type:TAB\"\n  \"Model.Snap\"\n}\n", MenusExt,
         "Config's menu binding lines are incomplete - expecting triplets.\n"},
        {SampleMenus, Dir + "/NoExtensions",
         "Configuration: No modeling functions were registered!  Likely a defective installation of shared "
         "extensions' modeling functions\n"},
    };
    ASSERT_EQ(std::system(("mkdir -p '" + Dir + "/NoExtensions'").c_str()), 0);
    for (const Case &c : Cases) {
        std::string Cfg =
            WriteConfig("AppExtensionsDir \"" + c.Ext + "\"\nTarvexTestingPath \"" + Dir + "\"\n" + c.Body);
        std::ofstream(Dir + "/TarvexTesting.cfg") << "TarvexTesting {\n  \"FVRN_MDLR_TEST_SET_REAL;\"\n}\n";
        RunResult R = Run({Cfg, "-m", "-t"});
        EXPECT_TRUE(Has(R.Err, c.Line)) << c.Line << R.Err;
        /* Without a page the plug-in's control is not there to be set.   */
        EXPECT_FALSE(Has(R.Err, "get 1")) << R.Err;
    }
}

/* The number of screen pixels of each colour given ("#RRGGBB"). */
std::map<std::string, long> CountColours(const std::string &Png)
{
    std::map<std::string, long> Counts;
    FILE *In = popen(("convert '" + Png + "' -depth 8 -format %c histogram:info:-").c_str(), "r");
    if (In == nullptr)
        return Counts;
    char Line[512];
    while (fgets(Line, sizeof Line, In) != nullptr) {
        long n = 0;
        char Hex[16];
        const char *h = strchr(Line, '#');
        if (sscanf(Line, " %ld:", &n) == 1 && h != nullptr && sscanf(h, "%7s", Hex) == 1)
            Counts[Hex] += n;
    }
    pclose(In);
    return Counts;
}

TEST_F(AppMenusTest, PopupsAnswerWithTheChosenNumberAndUsedIconsKeepTheLastFour)
{
    /* Five actions with icons of one colour each, then the popups.       */
    const std::vector<std::pair<std::string, std::string>> Icons = {{"VRN_DSP_VIEW_FRONT", "#12E4A7"},
                                                                    {"VRN_DSP_VIEW_BACK", "#A71FE4"},
                                                                    {"VRN_DSP_VIEW_UP", "#E4A712"},
                                                                    {"VRN_DSP_VIEW_DOWN", "#3C8DF0"},
                                                                    {"VRN_DSP_VIEW_LEFT", "#F03C8D"}};
    std::string Binding = "IconBinding {\n";
    std::vector<std::string> Steps;
    for (size_t i = 0; i < Icons.size(); i++) {
        std::string File = "icon" + std::to_string(i) + ".png";
        ASSERT_EQ(std::system(("convert -size 16x16 'xc:" + Icons[i].second + "' '" + Dir + "/" + File + "'").c_str()),
                  0);
        Binding += "  \"" + Icons[i].first + "\" \"" + File + "\"\n";
        Steps.push_back("F" + Icons[i].first + ";");
    }
    Binding += "}\n";
    Steps.push_back("FVRN_MDLR_TEST_POPUPS;");
    std::string Cfg = Config(Binding + "AppToolBarsDir \"" + Dir +
                                 "\"\nToolBarActive TRUE\n"
                                 "ToolBarsBinding {\n  \"TOOLBAR RecentlyUsedIcons\" \"MaxTools:4\"\n}\n",
                             Steps);
    std::ofstream(Dir + "/TarvexGui.cfg") << "ToolBarsPositions \"RecentlyUsedIcons 0 0\"\n";
    unsetenv("TARVEX_NONINTERACTIVE");
    pid_t P = Start({Cfg, "-m", "-t"});
    setenv("TARVEX_NONINTERACTIVE", "1", 1);
    ASSERT_TRUE(WaitForLog("Configuration: Loaded \"TarvexTesting.cfg\"")) << ReadFile(Dir + "/stderr.txt");
    /* The first popup is up (nothing answered yet): the toolbar is drawn. */
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_FALSE(Has(ReadFile(Dir + "/stderr.txt"), "popup ")) << ReadFile(Dir + "/stderr.txt");
    ASSERT_EQ(Shell("import -window root '" + Dir + "/shot.png'"), 0);
    EXPECT_EQ(Shell("xdotool key Down Down Down Return"), 0);
    EXPECT_TRUE(WaitForLog("popup 2\n")) << ReadFile(Dir + "/stderr.txt");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(Shell("xdotool key Escape"), 0);
    EXPECT_TRUE(WaitForLog("closed -1\n")) << ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(WaitForLog("empty -1\n")) << ReadFile(Dir + "/stderr.txt");
    Stop(P);
    std::map<std::string, long> Counts = CountColours(Dir + "/shot.png");
    /* The oldest of the five went; each of the last four shows 16 x 16.   */
    EXPECT_EQ(Counts[Icons[0].second], 0);
    for (size_t i = 1; i < Icons.size(); i++)
        EXPECT_GE(Counts[Icons[i].second], 200) << Icons[i].second;
}

/* The share of dark pixels in a region of a picture (text on a white page). */
double DarkShare(const std::string &Png, const std::string &Region)
{
    std::string Cmd = "convert '" + Png + "' -crop " + Region + " -colorspace Gray -threshold 50% -format '%[fx:mean]' info:";
    FILE *In = popen(Cmd.c_str(), "r");
    double White = 1;
    if (In != nullptr) {
        if (fscanf(In, "%lf", &White) != 1)
            White = 1;
        pclose(In);
    }
    return 1 - White;
}

TEST_F(AppMenusTest, TheHelpPagesShareOneViewerAndTheRunEndsWithItOpen)
{
    const std::vector<std::string> Pages = {"FVRN_DSP_HELP_SHOW_BUILTIN_FUNCS;", "FVRN_DSP_HELP_SHOW_BINDING;",
                                            "FVRN_DSP_HELP_SHOW_MODELER_FUNCS;", "FVRN_DSP_HELP_SHOW_BUILTIN_FUNCS;"};
    RunResult R = WaitWithin(Start({Config("", Pages), "-m", "-t"}), 60000);
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    for (const char *Line : {"Show all built in functions\nShow current key and mouse bindings\n"
                             "Show all modeler functions\nShow all built in functions\n"})
        EXPECT_TRUE(Has(R.Err, Line)) << R.Err;
    EXPECT_FALSE(Has(R.Err, "help viewer not available")) << R.Err;
    /* The web view comes from the library the viewer loads beside the program. */
    EXPECT_FALSE(Has(R.Err, "no web view")) << R.Err;

    /* For a user: the bindings, then the built-in functions, then a popup */
    /* that holds the run while the viewer is looked at.                   */
    std::ofstream(Dir + "/TarvexGui.cfg") << "";
    std::string Cfg = Config("", {Pages[1], Pages[0], "FVRN_MDLR_TEST_POPUPS;"});
    unsetenv("TARVEX_NONINTERACTIVE");
    pid_t P = Start({Cfg, "-m", "-t"});
    setenv("TARVEX_NONINTERACTIVE", "1", 1);
    ASSERT_TRUE(WaitForLog("Show all built in functions\n")) << ReadFile(Dir + "/stderr.txt");
    auto Count = [this](const std::string &Title) {
        return Shell("test $(xdotool search --onlyvisible --name '^" + Title + "$' | wc -l) -eq 1") == 0;
    };
    bool One = false;
    for (int t = 0; t < 40 && !One; t++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        One = Count("Built in functions");
    }
    EXPECT_TRUE(One) << ReadFile(Dir + "/stderr.txt");
    EXPECT_NE(Shell("xdotool search --onlyvisible --name '^Keyboard and Mouse Binding$' >/dev/null"), 0);
    /* The page the second request set in is drawn, not refused as a      */
    /* navigation away (a blank white page).                               */
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(Shell("import -window \"$(xdotool search --onlyvisible --name '^Built in functions$' | head -1)\" '" +
                    Dir + "/viewer.png'"),
              0);
    EXPECT_GT(DarkShare(Dir + "/viewer.png", "860x300+20+20"), 0.02);
    /* The function runs twice (its first event, then OK): each run asks   */
    /* two popups, and Escape closes each.                                  */
    auto Asked = [this] {
        std::string Log = ReadFile(Dir + "/stderr.txt");
        int n = 0;
        for (size_t p = 0; (p = Log.find("empty -1\n", p)) != std::string::npos; p++)
            n++;
        return n;
    };
    for (int i = 0; i < 10 && Asked() < 2; i++) {
        EXPECT_EQ(Shell("xdotool key Escape"), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    EXPECT_EQ(Asked(), 2) << ReadFile(Dir + "/stderr.txt");
    /* The testing run closes the main window with the viewer still open.  */
    R = WaitWithin(P, 60000);
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
}

TEST_F(AppMenusTest, ANonInteractiveRunShowsNoPopupAndChoosesNothing)
{
    RunResult R = Run({Config("", {"FVRN_MDLR_TEST_POPUPS;"}), "-m", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    for (const char *Line : {"Popup menu: Move;-;Copy;Delete\n", "popup -1\n", "closed -1\n", "empty -1\n"})
        EXPECT_TRUE(Has(R.Err, Line)) << Line << R.Err;
}

} // namespace

namespace {

/* The shipped configuration, on the menus test group so its tabs are      */
/* built: every entry, toolbar line and icon it names is taken.            */
TEST_F(AppMenusTest, TheShippedBindingsBuildWithoutComplaint)
{
    std::string Shipped = ReadFile(std::string(TARVEX_BIN_DIR) + "/Tarvex.cfg");
    ASSERT_TRUE(Has(Shipped, "MenuBinding {\n  \"File\"")) << Shipped;
    auto Replace = [&Shipped](const std::string &From, const std::string &To) {
        size_t At = Shipped.find(From);
        ASSERT_NE(At, std::string::npos) << From;
        Shipped.replace(At, From.size(), To);
    };
    Replace("AppExtensionsDir \"TarvexData/Extensions\"", "AppExtensionsDir \"" + MenusExt + "\"");
    Replace("AppToolBarsDir \"TarvexData/ToolBars\"",
            "AppToolBarsDir \"" + std::string(TARVEX_BIN_DIR) + "/TarvexData/ToolBars\"");
    Replace("SplashScreen TRUE", "SplashScreen FALSE");
    std::ofstream(Dir + "/run.cfg") << Shipped;
    std::ofstream(Dir + "/script.vrn") << "x = 1;\n";
    RunResult R = Run({Dir + "/run.cfg", "-m", "-Q", Dir + "/script.vrn", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    for (const char *Complaint :
         {"Icons: Failed", "illegal command", "Parent menu entry", "Menu type is wrong", "parameter is ignored",
          "Undefined menu type", "No sub-entries", "Toolbars:", "failed to parse", "ignored.", "No modeling functions"})
        EXPECT_FALSE(Has(R.Err, Complaint)) << Complaint << "\n" << R.Err;
}

} // namespace
