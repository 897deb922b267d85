/* The function tabs, toolbars and popups of the real program: the log of  */
/* a sample MenuBinding, a plug-in's menu parameter set and read back      */
/* through its tab control, a string popup answered with keys (xdotool),   */
/* the used-icons toolbar read back from a screenshot, the help pages in   */
/* one viewer that the run ends with, and for a user (xdotool): object     */
/* menus of the tree and a view, the start-up function's used icon and    */
/* the recent-files control.                                                */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "AppScreen.h"

using namespace tarvex_app;

namespace {

const std::string MenusExt = TARVEX_APP_MENUS_EXT;

class AppMenusTest : public AppViewFixture {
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

/* Bad lines of the bindings are reported one by one and leave the rest:  */
/* the tab still carries the working control.                               */
TEST_F(AppMenusTest, BadBindingLinesAreReportedAndTheRestIsBuilt)
{
    std::ofstream(Dir + "/broken.png") << "not a picture\n";
    const char Bad[] = "MenuBinding {\n"
                       "  \"Model\" \"\" \"Type:TAB\"\n"
                       "  \"Model.Scale\" \"VRN_MDLR_TEST_MENU_REAL\" \"Type:WIDGET\"\n"
                       "  \"Model.Nope\" \"VRN_NO_SUCH_ACTION\" \"Type:REGULAR\"\n"
                       "  \"Model.Untyped\" \"VRN_DSP_VIEW_BACK\" \"\"\n"
                       "  \"Model.Front\" \"VRN_DSP_VIEW_FRONT\" \"Type:REGULAR\"\n"
                       "}\n"
                       "ToolBarsBinding {\n  \"TOOLBAR Mine\" \"Size:24\"\n  \"VRN_NO_SUCH_TOOL\" \"\"\n}\n"
                       "IconBinding {\n  \"VRN_DSP_VIEW_FRONT\" \"broken.png\"\n}\n";
    RunResult R = Run({Config(std::string(Bad) + "AppToolBarsDir \"" + Dir + "\"\nToolBarActive TRUE\n",
                              {"FVRN_MDLR_TEST_SET_REAL;"}),
                       "-m", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    for (const char *Line : {"Configuration: illegal command \"VRN_NO_SUCH_ACTION\"",
                             "Menu entry type is missing, action \"Model.Untyped\"",
                             "Toolbars: Invalid user toolbar action ignored: \"VRN_NO_SUCH_TOOL\".\n",
                             "Icons: Failed to read Icon named \"VRN_DSP_VIEW_FRONT\".\n", "set 1 get 1 2.5\n"})
        EXPECT_TRUE(Has(R.Err, Line)) << Line << "\n" << R.Err;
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
    /* The first popup is up (nothing answered yet) once the toolbar     */
    /* shows the last four icons.                                          */
    std::map<std::string, long> Counts;
    auto FourShown = [&] {
        if (Popups().size() != 1 || Shell("import -window root '" + Dir + "/shot.png'") != 0)
            return false;
        Counts = CountColours(Dir + "/shot.png");
        for (size_t i = 1; i < Icons.size(); i++)
            if (Counts[Icons[i].second] < 200)
                return false;
        return true;
    };
    EXPECT_TRUE(WaitForScreen(FourShown)) << ReadFile(Dir + "/stderr.txt");
    EXPECT_FALSE(Has(ReadFile(Dir + "/stderr.txt"), "popup ")) << ReadFile(Dir + "/stderr.txt");
    EXPECT_EQ(Shell("xdotool key Down Down Down Return"), 0);
    EXPECT_TRUE(WaitForLog("popup 2\n")) << ReadFile(Dir + "/stderr.txt");
    /* The second popup. */
    EXPECT_TRUE(WaitForScreen([&] { return Popups().size() == 1; })) << ReadFile(Dir + "/stderr.txt");
    EXPECT_EQ(Shell("xdotool key Escape"), 0);
    EXPECT_TRUE(WaitForLog("closed -1\n")) << ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(WaitForLog("empty -1\n")) << ReadFile(Dir + "/stderr.txt");
    Stop(P);
    /* The oldest of the five went; each of the last four shows 16 x 16.   */
    EXPECT_EQ(Counts[Icons[0].second], 0);
}

/* The share of dark pixels in a region of a picture (text on a white page). */
double DarkShare(const std::string &Png, const std::string &Region)
{
    std::string Cmd =
        "convert '" + Png + "' -crop " + Region + " -colorspace Gray -threshold 50% -format '%[fx:mean]' info:";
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
    EXPECT_TRUE(WaitForScreen([&] { return Count("Built in functions"); })) << ReadFile(Dir + "/stderr.txt");
    EXPECT_NE(Shell("xdotool search --onlyvisible --name '^Keyboard and Mouse Binding$' >/dev/null"), 0);
    /* The page the second request set in is drawn, not refused as a      */
    /* navigation away (a blank white page).                               */
    double Dark = 0;
    EXPECT_TRUE(WaitForScreen([&] {
        return Shell("import -window \"$(xdotool search --onlyvisible --name '^Built in functions$' | head -1)\" '" +
                     Dir + "/viewer.png'") == 0 &&
               (Dark = DarkShare(Dir + "/viewer.png", "860x300+20+20")) > 0.02;
    })) << Dark;
    /* The function runs twice (its first event, then OK): each run asks   */
    /* two popups, and Escape closes each.                                  */
    auto Asked = [this] {
        std::string Log = ReadFile(Dir + "/stderr.txt");
        int n = 0;
        for (size_t p = 0; (p = Log.find("empty -1\n", p)) != std::string::npos; p++)
            n++;
        return n;
    };
    /* An Escape may come before its popup is up: it is pressed again    */
    /* until the run has asked both.                                        */
    for (int i = 0; i < 10 && Asked() < 2; i++) {
        const int Before = Asked();
        EXPECT_EQ(Shell("xdotool key Escape"), 0);
        WaitUntil([&] { return Asked() > Before; }, 3000);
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
    /* The shipped plug-ins stay: the bindings name their functions.       */
    Replace("AppExtensionsDir \"TarvexData/Extensions\"",
            "AppExtensionsDir \"" + std::string(TARVEX_BIN_DIR) + "/TarvexData/Extensions\"");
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

namespace {

/* The program run for a user on the menus test group: object menus, the  */
/* used-icons toolbar at start-up and the recent-files control.            */
class AppUserMenusTest : public AppMenusTest {
protected:
    /* Opens an object's menu with Mouse at (x, y), opens its last entry's */
    /* sub-menu and reads the menus' boxes (the sub-menu, then the menu); */
    /* then Down and Return choose in the sub-menu.                        */
    bool ChooseInLastSubMenu(int x, int y, const std::string &Mouse, Box *Sub, Box *Menu)
    {
        Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " " + Mouse +
              " sleep 1 mousemove 1279 1023");
        std::vector<Box> Up;
        if (!WaitForScreen([&] { return (Up = Popups()).size() == 1; }))
            return false;
        Shell("xdotool key End Right");
        if (!WaitForScreen([&] { return (Up = Popups()).size() == 2; }))
            return false;
        bool SubFirst = Up[0].Height() < Up[1].Height();
        *Sub = Up[SubFirst ? 0 : 1];
        *Menu = Up[SubFirst ? 1 : 0];
        Shell("xdotool key Down Return");
        return true;
    }
    std::string Log() { return ReadFile(Dir + "/stderr.txt"); }
};

const char ObjectMenus[] = "OutputWinHeight 80\n"
                           "MenuBinding {\n"
                           "  \"Model\" \"\" \"Type:TAB\"\n"
                           "  \"Model.Offset\" \"VRN_MDLR_TEST_MENU_OFFSET\" \"Type:REGULAR\"\n"
                           "  \"Model.Loft\" \"VRN_MDLR_TEST_MENU_LOFT\" \"Type:REGULAR\"\n"
                           "  \"Model.Front\" \"VRN_DSP_VIEW_FRONT\" \"Type:REGULAR\"\n"
                           "}\n"
                           "KeyMouseBinding {\n"
                           "  \"M-R\" \"HIERARCHY\" \"VRN_DSP_OBJECT_POPUP_MENU\"\n"
                           "  \"M-DL\" \"OPENGL\" \"VRN_DSP_OBJECT_POPUP_MENU\"\n"
                           "  \"k\" \"HIERARCHY\" \"VRN_MDLR_TEST_MENU_OFFSET\"\n"
                           "}\n";

/* The number of screen pixels of the colour R, G, B.                      */
long CountOf(const Screen &S, int R, int G, int B)
{
    long n = 0;
    for (int y = 0; y < S.Height; y++)
        for (int x = 0; x < S.Width; x++)
            n += S.Is(x, y, R, G, B) ? 1 : 0;
    return n;
}

/* A right click on a curve in the scene tree and a double click on one in */
/* a view: each menu ends with "Model", whose sub-menu holds the one       */
/* function that takes a curve (Down stays on it), labelled with its key  */
/* of the tree ("Offset [HAR:k]", a wider menu than the view's "Offset"); */
/* choosing it opens its panel with that curve in it.                     */
TEST_F(AppUserMenusTest, AnObjectsMenuOffersTheFunctionsThatTakeItAndItsPanelGetsTheObject)
{
    std::ofstream(Dir + "/tree.vtd") << "[OBJECT TreeCrv [CURVE BEZIER E3 [DIR 2 2] [2 0 0] [3 0 0]]]\n";
    std::ofstream(Dir + "/view.vtd")
        << "[OBJECT [rgb \"255,0,255\"] ViewCrv [CURVE BEZIER E3 [DIR 2 2] [-1 -1 0] [1 1 0]]]\n";
    std::ofstream(Dir + "/TarvexGui.cfg") << "";
    std::string Cfg = WriteConfig("AppExtensionsDir \"" + MenusExt + "\"\n" + ObjectMenus);
    Ender End = StartForUser({Cfg, "-m", Dir + "/tree.vtd", Dir + "/view.vtd"});
    ASSERT_TRUE(WaitForLog("Processed \"ViewCrv")) << Log();
    /* The tree's first object row, and the view curve's middle pixel.     */
    Box View;
    std::vector<int> Rows;
    int Column = 0, Cx = -1, Cy = -1;
    WaitForScreen([&] {
        View = BorderBox(Shot);
        if (View.Empty())
            return false;
        Rows = ObjectRows(View, &Column);
        std::vector<int> Ys;
        for (int y = View.Top; y <= View.Bottom; y++)
            for (int x = View.Left; x <= View.Right; x++)
                if (Shot.Is(x, y, 255, 0, 255)) {
                    Ys.push_back(y);
                    Cx = x;
                }
        Cy = Ys.empty() ? -1 : Ys[Ys.size() / 2];
        if (Cy >= 0)
            for (int x = View.Left; x <= View.Right; x++)
                Cx = Shot.Is(x, Cy, 255, 0, 255) ? x : Cx;
        return Rows.size() >= 2 && Cy >= 0 && CountOf(Shot, 0xC8, 0x1E, 0xB4) >= 16 * 16 &&
               CountOf(Shot, 0x1E, 0xB4, 0xC8) >= 16 * 16;
    });
    ASSERT_GE(Rows.size(), 2u) << Log();
    ASSERT_GE(Cy, 0) << "the view's curve is not drawn";
    /* The Model tab shows its functions' buttons with their icons.        */
    EXPECT_GE(CountOf(Shot, 0xC8, 0x1E, 0xB4), 16 * 16);
    EXPECT_GE(CountOf(Shot, 0x1E, 0xB4, 0xC8), 16 * 16);

    Box TreeSub, TreeMenu, ViewSub, ViewMenu;
    ASSERT_TRUE(ChooseInLastSubMenu(Column + 40, Rows[0] + 6, "click 3", &TreeSub, &TreeMenu)) << Log();
    EXPECT_TRUE(WaitForLog("[Offset]: offset takes TreeCrv")) << Log();
    ASSERT_TRUE(ChooseInLastSubMenu(Cx, Cy, "click --repeat 2 --delay 100 1", &ViewSub, &ViewMenu)) << Log();
    EXPECT_TRUE(WaitForLog("[Offset]: offset takes ViewCrv")) << Log();
    /* One item in each sub-menu; the tree's label carries its key.        */
    for (const Box *B : {&TreeSub, &ViewSub})
        EXPECT_LT(B->Height() * 3, TreeMenu.Height());
    EXPECT_GT(TreeSub.Width(), ViewSub.Width() + 20);
    /* The panel opened empty, then took the chosen curve; the surface     */
    /* function never ran.                                                  */
    std::string L = Log();
    size_t Empty = L.find("[Offset]: offset takes nothing\n");
    EXPECT_LT(Empty, L.find("[Offset]: offset takes TreeCrv")) << L;
    EXPECT_FALSE(Has(L, "[Loft]")) << L;
}

/* The function opened at start-up shows its icon in the used-icons        */
/* toolbar: one more 16 x 16 square of its colour than without the        */
/* toolbar (its panel's tab shows the icon too).                            */
TEST_F(AppUserMenusTest, TheStartUpFunctionsIconShowsInTheUsedIconsToolbar)
{
    std::ofstream(Dir + "/TarvexGui.cfg") << "ToolBarsPositions \"RecentlyUsedIcons 0 0\"\n";
    long Shown[2] = {0, 0};
    for (int Active : {0, 1}) {
        std::string Cfg =
            WriteConfig("AppExtensionsDir \"" + MenusExt + "\"\nToolBarActive " + (Active ? "TRUE" : "FALSE") +
                        "\nToolBarsBinding {\n  \"TOOLBAR RecentlyUsedIcons\" \"MaxTools:4\"\n}\n");
        Ender End = StartForUser({Cfg, "-m", "-Y", "VRN_MDLR_TEST_MENU_OFFSET"});
        ASSERT_TRUE(WaitForLog("[Offset]: offset takes nothing")) << Log();
        /* Without the toolbar the panel's tab alone shows the icon; with  */
        /* it, one more square follows.                                     */
        long Last = -1;
        WaitForScreen([&] {
            Last = Shown[Active];
            Shown[Active] = CountOf(Shot, 0xC8, 0x1E, 0xB4);
            return Active ? Shown[1] - Shown[0] >= 16 * 16 : Shown[0] > 0 && Shown[0] == Last;
        });
    }
    EXPECT_GT(Shown[0], 0) << "the panel's tab shows the icon";
    EXPECT_GE(Shown[1] - Shown[0], 16 * 16);
}

/* Two files loaded through the chooser are listed newest first in the    */
/* File tab's recent-files control (two rows in its list); clicking the   */
/* second row loads the first file again.                                  */
TEST_F(AppUserMenusTest, TheRecentFilesControlListsTheLoadedFilesAndLoadsTheOneChosen)
{
    ASSERT_EQ(std::system(("convert -size 24x24 'xc:#12E4A7' '" + Dir + "/button.png'").c_str()), 0);
    for (const char *N : {"Alpha", "Beta"})
        std::ofstream(Dir + "/" + N + ".vtd") << "[OBJECT " << N << " [POINT 0 0 0]]\n";
    std::ofstream(Dir + "/TarvexGui.cfg") << "";
    std::string Cfg = WriteConfig("AppExtensionsDir \"" + MenusExt + "\"\nAppToolBarsDir \"" + Dir +
                                  "\"\nOutputWinHeight 80\nMenuBinding {\n  \"File\" \"\" \"Type:TAB\"\n"
                                  "  \"File.Load\" \"VRN_DSP_LOAD_GEOM_FILE\" \"Type:REGULAR, Size:24\"\n"
                                  "  \"File.Recent Files\" \"VRN_DSP_LOAD_RECENT_FILES\" \"Type:WIDGET, Width:160\"\n"
                                  "}\nIconBinding {\n  \"VRN_DSP_LOAD_GEOM_FILE\" \"button.png\"\n}\n");
    Ender End = StartForUser({Cfg, "-m"});
    int X = -1, Y = -1;
    ASSERT_TRUE(FindColour(0x12, 0xE4, 0xA7, &X, &Y)) << "no Load button\n" << Log();
    for (const char *N : {"Alpha", "Beta"}) {
        Shell("xdotool mousemove " + std::to_string(X) + " " + std::to_string(Y) +
              " click 1 sleep 0.3 mousemove 1279 1023");
        AnswerChooser("Please choose a geometry file name to load from", Dir + "/" + N + ".vtd");
        ASSERT_TRUE(WaitForLog("Processed \"" + std::string(N) + "_#")) << Log();
    }
    /* The control right of the button: its field is the first long run  */
    /* of one colour on the button's row, the drop-down arrow just after. */
    int FieldEnd = -1;
    ASSERT_TRUE(WaitForScreen([&] {
        for (int x = X + 20, Run = 0; x < Shot.Width - 1 && FieldEnd < 0; x++) {
            const unsigned char *a = Shot.At(x, Y), *b = Shot.At(x + 1, Y);
            Run = a[0] == b[0] && a[1] == b[1] && a[2] == b[2] ? Run + 1 : 0;
            if (Run >= 100) {
                while (x < Shot.Width - 1 && std::equal(Shot.At(x + 1, Y), Shot.At(x + 1, Y) + 3, a))
                    x++;
                FieldEnd = x;
            }
        }
        return FieldEnd > 0;
    })) << "no recent-files control";
    Shell("xdotool mousemove " + std::to_string(FieldEnd + 10) + " " + std::to_string(Y) +
          " click 1 sleep 0.8 mousemove 1279 1023");
    /* Bands of rows that are not all white inside the list: one per item. */
    std::vector<Box> Up;
    std::vector<std::pair<int, int>> Bands;
    ASSERT_TRUE(WaitForScreen([&] {
        Bands.clear();
        if ((Up = Popups()).size() != 1)
            return false;
        const Box &L = Up[0];
        bool In = false;
        for (int y = L.Top + 2; y < L.Bottom - 1; y++) {
            bool Ink = false;
            for (int x = L.Left + 2; x < L.Right - 1 && !Ink; x++)
                Ink = !Shot.Is(x, y, 255, 255, 255);
            if (Ink && !In)
                Bands.push_back({y, y});
            if (Ink)
                Bands.back().second = y;
            In = Ink;
        }
        return Bands.size() == 2;
    })) << Up.size()
        << " lists shown, " << Bands.size() << " items";
    const Box &L = Up[0];
    Shell("xdotool mousemove " + std::to_string(L.Left + 30) + " " +
          std::to_string((Bands[1].first + Bands[1].second) / 2) + " click 1 sleep 0.3 mousemove 1279 1023");
    const std::string Alpha = "Read geometry file \"" + Dir + "/Alpha.vtd\".\n";
    EXPECT_TRUE(WaitForLogThat([&](const std::string &Text) {
        size_t First = Text.find(Alpha);
        return First != std::string::npos && Text.find(Alpha, First + 1) != std::string::npos;
    })) << Log();
}

} // namespace
