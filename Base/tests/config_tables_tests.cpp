/*
 * Checks the key tables, the reading and saving of the two configuration files, and the look-ups
 * built on them. A key table ties each name to a type and a pointer into a settings structure, so
 * reading a file through the table writes straight into that structure, and the tests compare the
 * results as text. The main configuration comes first, because its folder settings decide where
 * the GUI configuration is found. Recent files move from the GUI settings into the configuration
 * object on loading and are written back from there on saving.
 */
#include "config_test_support.h"

#include <sys/stat.h>
#include <map>
#include <set>

namespace {

// One expected table entry. Types 1 and 2 are held in an int, 3 in a double, 4 in a string and 5
// in a list of strings. Default is the printed form, so strings carry their quotes and an empty
// list is "{}".
struct KeyRow {
    const char *Name;
    int Type;
    const char *Default;
};

/* The key tables as the program documents them: order, type, default. */
const KeyRow MainRows[] = {
    {"AppName", 4, "\"Tarvex\""},
    {"AppObjectsDir", 4, "\"TarvexData/Objects\""},
    {"AppHelpDir", 4, "\"TarvexData/Temp\""},
    {"TarvexTestingPath", 4, "\"\""},
    {"TarvexWINGuiCfg", 4, "\"\""},
    {"TarvexUNXGuiCfg", 4, "\"\""},
    {"GUIFontName", 4, "\"\""},
    {"AppToolBarsDir", 4, "\"TarvexData/ToolBars\""},
    {"AppExtensionsDir", 4, "\"TarvexData/Extensions\""},
    {"AppAuxiliaryDir", 4, "\"TarvexData/Auxiliary\""},
    {"AppShadersDir", 4, "\"TarvexData/Shaders\""},
    {"SingleActionType", 4, "\"\""},
    {"ToolBarActive", 1, "0"},
    {"HierarchyActive", 1, "1"},
    {"HistoryActive", 1, "1"},
    {"InputWinHeight", 2, "0"},
    {"OutputWinHeight", 2, "0"},
    {"TabWinWidth", 2, "230"},
    {"UseDisplayList", 1, "1"},
    {"UseOpenGL32", 1, "1"},
    {"SplashScreen", 1, "1"},
    {"AutoHighlight", 1, "1"},
    {"KeyMouseBinding", 5, "{}"},
    {"GestureBinding", 5, "{}"},
    {"MenuBinding", 5, "{}"},
    {"ToolBarsBinding", 5, "{}"},
    {"IconBinding", 5, "{}"},
    {"CurveConstructors", 5, "{}"},
    {"SurfaceConstructors", 5, "{}"},
    {"DrawSolid", 1, "0"},
    {"DrawBackFace", 1, "1"},
    {"DrawInternalEdges", 1, "0"},
    {"DrawKnotLines", 1, "0"},
    {"DrawVerticesNormals", 1, "0"},
    {"DrawPlanesNormals", 1, "0"},
    {"Draw4PerFlat", 1, "1"},
    {"DrawSurfaceMesh", 1, "0"},
    {"DrawSurfacePoly", 1, "0"},
    {"DrawSurfaceWire", 1, "1"},
    {"DrawSurfaceSktc", 1, "0"},
    {"FlipNormalsOrientation", 1, "0"},
    {"DepthCue", 1, "0"},
    {"NumberOfIsolinesU", 2, "10"},
    {"NumberOfIsolinesV", 2, "10"},
    {"NumberOfIsolinesW", 2, "10"},
    {"LineWidth", 2, "1"},
    {"ShadingModel", 2, "3"},
    {"NormalLength", 3, "0.10000000000000001"},
    {"ClippingPlanesMinZ", 3, "-10"},
    {"ClippingPlanesMaxZ", 3, "10"},
    {"PolylineFineness", 3, "0.001"},
    {"PolylineZOffset", 3, "0.0050000000000000001"},
    {"PolygonFineness", 3, "0.0050000000000000001"},
    {"PointWidth", 3, "0.050000000000000003"},
    {"VrnInterpTarvexStartFile", 4, "\"Tarvex/Tarvexinit.vrn\""},
    {"TarvexTestScriptsFile", 4, "\"Tarvex/Scripts/test.vrn\""},
};

// The GUI table has its own order and is compared position by position, so a new key must be added
// here at the same place as in the program's table.
const KeyRow GuiRows[] = {
    {"AppWidth", 2, "1200"},
    {"AppHeight", 2, "950"},
    {"AppPositionX", 2, "0"},
    {"AppPositionY", 2, "0"},
    {"GUIFontPointSize", 2, "0"},
    {"OglSetup", 2, "1"},
    {"WindowsManagerSetup", 4, "\"\""},
    {"OglManagerSetup", 4, "\"\""},
    {"ToolBarsPositions", 4, "\"\""},
    {"GridShadowPanel", 4, "\"\""},
    {"AxesPanel", 4, "\"\""},
    {"ConfigPanel", 4, "\"\""},
    {"CameraPropertiesOgl", 5, "{}"},
    {"MouseSensePanel", 4, "\"\""},
    {"OpenGLWinPanels", 5, "{}"},
    {"OpenGLObjDefValPanel", 4, "\"\""},
    {"AnimationPanel", 4, "\"\""},
    {"RcntLoadedFiles", 5, "{}"},
};

// N is deduced from the array, so the row count never has to be written down.
template <std::size_t N> void ExpectTable(const std::vector<VrnDspCfgKeyStruct> &Keys, const KeyRow (&Rows)[N])
{
    // Has to stop the helper on a mismatch, since the loop indexes Keys up to N.
    ASSERT_EQ(Keys.size(), N);
    for (std::size_t i = 0; i < N; i++) {
        EXPECT_STREQ(Keys[i].Name, Rows[i].Name) << i;
        EXPECT_EQ(Keys[i].Type, Rows[i].Type) << Rows[i].Name;
        // The setting's C++ type follows the kernel type.
        bool Fits = Rows[i].Type <= 2   ? std::holds_alternative<int *>(Keys[i].Setting)
                    : Rows[i].Type == 3 ? std::holds_alternative<double *>(Keys[i].Setting)
                    : Rows[i].Type == 4 ? std::holds_alternative<std::string *>(Keys[i].Setting)
                                        : std::holds_alternative<std::vector<std::string> *>(Keys[i].Setting);
        EXPECT_TRUE(Fits) << Rows[i].Name;
        std::string Text = CfgValueText(Keys[i]);
        EXPECT_EQ(Text, Rows[i].Default) << Rows[i].Name;
    }
}

/* Every setting moved off its default, so a read that leaves one alone
 * shows. */
void Perturb(const std::vector<VrnDspCfgKeyStruct> &Keys)
{
    // Each variant holds a pointer, and get_if returns a pointer to that, hence the two stars. The
    // last branch uses std::get, which throws if a setting has some other type.
    for (const VrnDspCfgKeyStruct &k : Keys) {
        if (auto *i = std::get_if<int *>(&k.Setting))
            **i = -777;
        else if (auto *r = std::get_if<double *>(&k.Setting))
            **r = -777.5;
        else if (auto *s = std::get_if<std::string *>(&k.Setting))
            **s = "sentinel";
        else
            *std::get<std::vector<std::string> *>(k.Setting) = {"sentinel"};
    }
}

// Copies the entries up to the first null. Slot 5 must stay null as the end mark, which limits the
// list to five names.
std::vector<std::string> Recent(const VrnDspConfigClass &c)
{
    std::vector<std::string> v;
    for (int i = 0; i < 6 && c.RcntFiles[i] != nullptr; i++)
        v.push_back(c.RcntFiles[i]);
    EXPECT_EQ(c.RcntFiles[5], nullptr);
    return v;
}

// The warning hook is a plain function pointer and cannot capture anything, so the text is
// gathered in a global. Messages are appended; a test clears it before use.
std::string GlblWarnings;
void CaptureWarning(const char *Msg)
{
    GlblWarnings += Msg;
}

} // namespace

// No file is read here: the values come from freshly constructed settings, which ties the
// structures' initial values to the expected tables.
TEST(VrnDspConfigTables, DefaultsEqualTheKeyTables)
{
    VrnDspSettingsStruct s;
    ExpectTable(VrnDspMainCfgKeys(s.Main), MainRows);
    ExpectTable(VrnDspGuiCfgKeys(s.Gui), GuiRows);
}

TEST(VrnDspConfigTables, ShippedConfigurationsReadBackToTheDefaults)
{
    /* The shipped main configuration opens the input and output panes and */
    /* the toolbars and names the data tree's testing folder, the GUI       */
    /* configuration places the toolbars, and the bindings of tabs,         */
    /* toolbars and icons are given (the program's test builds them);       */
    /* every other setting is the built-in default.                         */
    const std::map<std::string, std::string> Shipped = {
        {"InputWinHeight", "180"},
        {"OutputWinHeight", "180"},
        {"ToolBarActive", "1"},
        {"TarvexTestingPath", "\"TarvexData/Testing\""},
        {"ToolBarsPositions", "\"File 0 0 View 0 1 RecentlyUsedIcons 1 0\""}};
    const std::set<std::string> Given = {"MenuBinding", "ToolBarsBinding", "IconBinding"};
    struct File {
        const char *Path;
        bool Main;
    } Files[] = {{TARVEX_SOURCE_DIR "/data/Tarvex.cfg", true}, {TARVEX_SOURCE_DIR "/data/TarvexGui.cfg", false}};
    for (const File &f : Files) {
        SCOPED_TRACE(f.Path);
        // Both key tables hold pointers into these two structures, so the structures must live as
        // long as the tables. Read is overwritten by the file, while Defaults is left alone as the
        // reference.
        VrnDspSettingsStruct Read, Defaults;
        auto Keys = f.Main ? VrnDspMainCfgKeys(Read.Main) : VrnDspGuiCfgKeys(Read.Gui);
        auto Want = f.Main ? VrnDspMainCfgKeys(Defaults.Main) : VrnDspGuiCfgKeys(Defaults.Gui);
        Perturb(Keys);
        GlblWarnings.clear();
        // The hook is global to the kernel, so the old one is kept and put back right after the
        // read, before any check.
        VornPrintFuncType Old = VornSetWarningMsgFunc(CaptureWarning);
        std::string Path = VrnDspReadCfgKeys(f.Path, Keys);
        VornSetWarningMsgFunc(Old);
        EXPECT_FALSE(Path.empty());
        EXPECT_EQ(GlblWarnings, "");
        // Keys and Want come from the same function and so have the same order, which lets one
        // index pair them.
        for (std::size_t i = 0; i < Keys.size(); i++) {
            if (f.Main && Given.count(Keys[i].Name) != 0) {
                EXPECT_NE(CfgValueText(Keys[i]), "{}") << Keys[i].Name;
                continue;
            }
            auto It = Shipped.find(Keys[i].Name);
            EXPECT_EQ(CfgValueText(Keys[i]), It != Shipped.end() ? It->second : CfgValueText(Want[i])) << Keys[i].Name;
        }
    }
}

// Keys absent from the file keep their defaults, as LineWidth does at 1. The doubled backslashes
// reach the file as two characters and are read as one; after that a path setting turns it into
// '/', while a font name keeps it. With no bindings given, every table cell stays at -1.
TEST_F(ConfigTest, MainConfigurationIsReadAndItsPathKept)
{
    VrnDspConfigClass &c = Build({}, "AppName \"Other\"\nTabWinWidth 300\nCurveConstructors { \"VRN_A\" \"Arc\" }\n"
                                     "AppShadersDir \"Data\\\\Shaders\"\nGUIFontName \"A\\\\B\"\n");
    ASSERT_NE(c.MainCfgPath, nullptr);
    EXPECT_EQ(std::string(c.MainCfgPath), Dir + "/Tarvex.cfg");
    EXPECT_EQ(Settings.Main.AppName, "Other");
    EXPECT_EQ(Settings.Main.TabWinWidth, 300);
    EXPECT_EQ(Settings.Main.CurveConstructors, (std::vector<std::string>{"VRN_A", "Arc"}));
    EXPECT_EQ(Settings.Main.LineWidth, 1);
    EXPECT_EQ(Settings.Main.AppShadersDir, "Data/Shaders"); // paths read '\\' as '/'
    EXPECT_EQ(Settings.Main.GUIFontName, "A\\B"); // other texts keep it
    EXPECT_FALSE(c.EndProgram);
    for (auto &Row : c.KeyMouseBinding)
        for (int Cell : Row)
            ASSERT_EQ(Cell, -1);
    EXPECT_EQ(c.Gestures[999].ActionId, -1);
    EXPECT_TRUE(c.Gestures[0].Name.empty());
}

// The object is constructed directly, with a path that does not exist and an environment that
// answers null for every name. A failed load leaves that path member null, and the program carries
// on with the built-in settings.
TEST_F(ConfigTest, MissingFilesAreLoggedAndTheDefaultsStay)
{
    Settings = VrnDspSettingsStruct();
    Env.clear();
    char Prog[] = "Tarvex";
    char *Argv[] = {Prog};
    std::string Missing = Dir + "/nothere.cfg";
    VrnDspConfigClass c(Missing.c_str(), 1, Argv, Settings, [](const char *) { return nullptr; });
    EXPECT_EQ(c.MainCfgPath, nullptr);
    EXPECT_EQ(c.GuiCfgPath, nullptr);
    EXPECT_NE(Log.Text.find("Configuration: Failed to load \"Tarvex.cfg\" for \"" + Missing + "\".\n"),
              std::string::npos)
        << Log.Text;
    EXPECT_NE(Log.Text.find("Configuration: Failed to load \"TarvexGui.cfg\" from \""), std::string::npos);
    EXPECT_NE(Log.Text.find("\".\nMake sure directory exists.\n"), std::string::npos);
    EXPECT_EQ(Settings.Main.AppName, "Tarvex");
    EXPECT_EQ(Settings.Gui.AppWidth, 1200);
}

// The UNX folder wins when it is not empty. USERNAME is taken from the variable of that name, then
// from USER; USERPROFILE falls back to HOME. Only one placeholder is replaced, so
// "USERPROFILE/USERNAME" with HOME "/h" gives "/h/USERNAME". Without a variable the word stays as
// it is. Backslashes become '/' first, which makes "\srv\cfg" absolute, and a relative folder is
// placed below the main configuration's directory.
TEST_F(ConfigTest, GuiConfigurationPathRules)
{
    struct {
        const char *Win, *Unx;
        std::map<std::string, std::string> Env;
        std::string Expected; // "@" stands for the main configuration's directory
    } Cases[] = {
        {"/cfg/USERNAME", "", {{"USERNAME", "u1"}}, "/cfg/u1/TarvexGui.cfg"},
        {"/cfg/USERNAME", "", {}, "/cfg/USERNAME/TarvexGui.cfg"},
        {"/cfg/USERNAME", "", {{"USER", "bob"}}, "/cfg/bob/TarvexGui.cfg"},
        {"/cfg/USERNAME", "", {{"USER", "bob"}, {"USERNAME", "u1"}}, "/cfg/u1/TarvexGui.cfg"},
        {"USERPROFILE/.tarvex", "", {{"HOME", "/home/h"}}, "/home/h/.tarvex/TarvexGui.cfg"},
        {"USERPROFILE/.tarvex", "", {{"USERPROFILE", "/p"}, {"HOME", "/home/h"}}, "/p/.tarvex/TarvexGui.cfg"},
        {"USERPROFILE/USERNAME", "", {{"HOME", "/h"}, {"USER", "u"}}, "/h/USERNAME/TarvexGui.cfg"},
        {"/a/USERNAME/USERNAME", "", {{"USER", "u"}}, "/a/u/USERNAME/TarvexGui.cfg"},
        {"/win", "/unx/USERNAME", {{"USER", "u"}}, "/unx/u/TarvexGui.cfg"},
        {"", "", {}, "@/TarvexGui.cfg"},
        {"sub\\dir\\", "", {}, "@/sub/dir/TarvexGui.cfg"},
        {"\\srv\\cfg", "", {}, "/srv/cfg/TarvexGui.cfg"},
        {"/", "", {}, "/TarvexGui.cfg"},
    };
    for (auto &c : Cases) {
        VrnDspMainCfgStruct Main;
        Main.TarvexWINGuiCfg = c.Win;
        Main.TarvexUNXGuiCfg = c.Unx;
        auto Env = c.Env;
        // The lambda owns a copy of the map, so the character pointers it returns stay valid while
        // the path is being built.
        std::string Got = VrnDspGuiCfgPath(Main, "/etc/tarvex/Tarvex.cfg", [Env](const char *v) -> const char * {
            auto It = Env.find(v);
            return It == Env.end() ? nullptr : It->second.c_str();
        });
        // Replaces the "@" mark with the directory of the main path passed above.
        std::string Want = c.Expected[0] == '@' ? "/etc/tarvex" + c.Expected.substr(1) : c.Expected;
        EXPECT_EQ(Got, Want) << c.Win << " | " << c.Unx;
    }
}

// Follows a full round trip: find the file through USERNAME, load it, change it, save it and load
// it again.
TEST_F(ConfigTest, GuiConfigurationIsFoundThroughTheEnvironmentAndSavedBack)
{
    mkdir((Dir + "/u1").c_str(), 0755);
    Env = {{"USERNAME", "u1"}};
    std::string MainCfg = "TarvexWINGuiCfg \"" + Dir + "/USERNAME\"\n";
    // Seven recent files are given on purpose; loading keeps the first five and drops f6 and f7.
    Write("u1/TarvexGui.cfg", "AppWidth 800\nAxesPanel \"a b\"\n"
                              "RcntLoadedFiles { f1 f2 f3 f4 f5 f6 f7 }\n");
    VrnDspConfigClass &c = Build({}, MainCfg.c_str());
    ASSERT_NE(c.GuiCfgPath, nullptr);
    EXPECT_EQ(std::string(c.GuiCfgPath), Dir + "/u1/TarvexGui.cfg");
    EXPECT_EQ(Settings.Gui.AppWidth, 800);
    EXPECT_EQ(Settings.Gui.AxesPanel, "a b");
    EXPECT_EQ(Recent(c), (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5"}));
    // The names now live in the configuration object, so the list in the settings is emptied and
    // there is a single copy to maintain.
    EXPECT_TRUE(Settings.Gui.RcntLoadedFiles.empty());

    Settings.Gui.AppHeight = 640;
    // A space and embedded quotes check that saving escapes text in a way the reader undoes.
    Settings.Gui.OpenGLWinPanels = {"view 1", "view \"2\""};
    // With five names already held, the new one goes in front and pushes f5 out, as the reload
    // below shows.
    EXPECT_TRUE(c.AddRecentFile("new.ttd"));
    Log.Text.clear();
    c.SaveGuiConfig();
    EXPECT_EQ(Log.Text, "Configuration: saved \"TarvexGui.cfg\" to \"" + Dir + "/u1/TarvexGui.cfg\".\n");
    EXPECT_TRUE(Settings.Gui.RcntLoadedFiles.empty());

    // Builds anew from the same main file, so the values checked next can only have come from the
    // saved GUI file.
    VrnDspConfigClass &d = Build({}, MainCfg.c_str());
    EXPECT_EQ(Settings.Gui.AppWidth, 800);
    EXPECT_EQ(Settings.Gui.AppHeight, 640);
    EXPECT_EQ(Settings.Gui.OpenGLWinPanels, (std::vector<std::string>{"view 1", "view \"2\""}));
    EXPECT_EQ(Recent(d), (std::vector<std::string>{"new.ttd", "f1", "f2", "f3", "f4"}));
}

// The folder is never created, so both the load and the save fail on the same path. Saving does
// not make the directory; it only logs the failure.
TEST_F(ConfigTest, SavingIntoAMissingDirectoryIsReported)
{
    std::string MainCfg = "TarvexUNXGuiCfg \"" + Dir + "/none\"\n";
    VrnDspConfigClass &c = Build({}, MainCfg.c_str());
    std::string Path = Dir + "/none/TarvexGui.cfg";
    EXPECT_NE(Log.Text.find("Configuration: Failed to load \"TarvexGui.cfg\" from \"" + Path +
                            "\".\nMake sure directory exists.\n"),
              std::string::npos)
        << Log.Text;
    Log.Text.clear();
    c.SaveGuiConfig();
    EXPECT_EQ(Log.Text,
              "Configuration: failed to save \"TarvexGui.cfg\" to \"" + Path + "\".\nMake sure directory exists.\n");
}

// Adding a name already in the list returns false and does not move it to the front: "b" stays
// between "c" and "a". Adding "f" to a full list drops "a", the oldest.
TEST_F(ConfigTest, RecentFilesKeepFiveMostRecentFirst)
{
    VrnDspConfigClass &c = Build({});
    int Refills = 0;
    c.OnRecentFilesChanged = [&Refills] { Refills++; };
    for (const char *f : {"a", "b", "c"})
        EXPECT_TRUE(c.AddRecentFile(f));
    EXPECT_FALSE(c.AddRecentFile("b"));
    EXPECT_EQ(Recent(c), (std::vector<std::string>{"c", "b", "a"}));
    for (const char *f : {"d", "e", "f"})
        EXPECT_TRUE(c.AddRecentFile(f));
    EXPECT_EQ(Recent(c), (std::vector<std::string>{"f", "e", "d", "c", "b"}));
    EXPECT_TRUE(c.RemoveRecentFile("d"));
    EXPECT_EQ(Recent(c), (std::vector<std::string>{"f", "e", "c", "b"}));
    EXPECT_FALSE(c.RemoveRecentFile("d"));
    EXPECT_TRUE(c.RemoveRecentFile("b"));
    EXPECT_EQ(Recent(c), (std::vector<std::string>{"f", "e", "c"}));
    // The callback runs only when the list really changes: six successful additions and two
    // successful removals make 8, while the refused "b" and the second removal of "d" add nothing.
    EXPECT_EQ(Refills, 8);
}

// Gesture names must match exactly, case included, and the search ends at the first free entry.
// Constructor lists are read as pairs of identifier and label, and the label is what is looked up.
TEST_F(ConfigTest, GestureAndConstructorLookups)
{
    VrnDspConfigClass &c = Build({}, "CurveConstructors { VRN_LINE \"Line\" VRN_ARC \"Arc\" VRN_ODD }\n"
                                     "SurfaceConstructors { VRN_PLANE \"Plane\" VRN_LINE2 \"line\" }\n");
    c.Gestures[0] = {L"LR", 7};
    c.Gestures[1] = {L"UD", 9};
    c.Gestures[3] = {L"DD", 4}; // after a free entry: not reached
    EXPECT_EQ(c.LookupName(L"UD"), 9);
    EXPECT_EQ(c.LookupName(L"LR"), 7);
    EXPECT_EQ(c.LookupName(L"DD"), -1);
    EXPECT_EQ(c.LookupName(L"lr"), -1);

    // The pair look-up works on the global configuration, so the test points it at its own object
    // and restores the old pointer at the end.
    VrnDspConfigClass *Old = VrnDspGlblConfig;
    VrnDspGlblConfig = &c;
    // Labels match without regard to case and after leading blanks are skipped. "LINE" fits both
    // "Line" and "line", and the curve list wins, giving VRN_LINE. VRN_ODD has no label to
    // complete its pair, so it is not found.
    struct {
        const char *Name;
        const char *Id;
    } Cases[] = {
        {"Arc", "VRN_ARC"},   {"  \tarc", "VRN_ARC"}, {"LINE", "VRN_LINE"}, {"Plane", "VRN_PLANE"},
        {"VRN_ODD", nullptr}, {"Circle", nullptr},    {"", nullptr},
    };
    for (auto &k : Cases) {
        const char *Id = VrnDspConfigFindPairValue(k.Name);
        if (k.Id == nullptr)
            EXPECT_EQ(Id, nullptr) << k.Name;
        else
            EXPECT_STREQ(Id, k.Id) << k.Name;
    }
    VrnDspGlblConfig = Old;
}

// The last argument ending in ".cfg" wins; otherwise the program's own name is used, with its
// extension kept. A '/' takes precedence over a backslash as separator, so "C:/x/y\Tarvex.exe" is
// cut after the '/' and gives "y\Tarvex.exe". A backslash separates only when there is no '/'.
TEST(VrnDspConfigName, LastCfgArgumentElseProgramBaseName)
{
    struct {
        std::vector<std::string> Args;
        const char *Name;
    } Cases[] = {
        {{"/opt/t/Tarvex", "a.cfg", "x.ttd", "b.cfg"}, "b.cfg"},
        {{"/opt/t/Tarvex", "x.ttd"}, "Tarvex"},
        {{"C:/x/y\\Tarvex.exe"}, "y\\Tarvex.exe"},
        {{"C:\\x\\Tarvex.exe"}, "Tarvex.exe"},
        /* Only the last path component's extension names a configuration. */
        {{"Tarvex", "old.cfg.bak"}, "Tarvex"},
        {{"Tarvex", "my.cfgfiles/run.vrn"}, "Tarvex"},
        {{"Tarvex", "conf.d/site.cfg"}, "conf.d/site.cfg"},
        {{""}, ""},
    };
    for (auto &c : Cases) {
        // The pointers refer to the strings in c.Args, which stay unchanged during the call, so
        // nothing has to be copied or released.
        std::vector<char *> Argv;
        for (std::string &a : c.Args)
            Argv.push_back(a.data());
        EXPECT_EQ(VrnDspConfigNameFromArgs(static_cast<int>(Argv.size()), Argv.data()), c.Name);
    }
}
