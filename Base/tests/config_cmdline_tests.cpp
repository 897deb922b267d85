/*
 * Checks command line handling by building a configuration from an argument list and a small
 * configuration file, then reading back the settings, the log and the exit state. Settings from
 * three places are flattened into one map from name to text, so a run can be compared key by key
 * with a run without options. Runs that must end the program are judged by exit code and exact log
 * text instead. The baseline is a copy of the values as text, so later builds on the same settings
 * don't disturb it.
 */
#include "config_test_support.h"

#include <functional>

#include "vorn/getarg.h"

namespace {

/* The settings a run changes, compared against a run without options. */
std::map<std::string, std::string> AllValues(VrnDspSettingsStruct &s)
{
    // The three sources share one map, so their names must differ; otherwise a later value would
    // hide an earlier one.
    std::map<std::string, std::string> v;
    for (auto &k : VrnDspMainCfgKeys(s.Main))
        v[k.Name] = CfgValueText(k);
    for (auto &k : VrnDspGuiCfgKeys(s.Gui))
        v[k.Name] = CfgValueText(k);
    VrnDspCmdLineStruct &c = s.CmdLine;
    char Buf[64];
    std::snprintf(Buf, sizeof(Buf), "%d %d %d", c.BgColor[0], c.BgColor[1], c.BgColor[2]);
    v["BgColor"] = Buf;
    // Seventeen significant digits tell any two doubles apart, so even a tiny change of the
    // fineness shows.
    std::snprintf(Buf, sizeof(Buf), "%.17g", c.RelLowresFineness);
    v["RelLowres"] = Buf;
    for (auto &[Name, Value] : std::map<std::string, int>{{"ConsoleEcho", c.ConsoleEcho},
                                                          {"Testing", c.Testing},
                                                          {"RunScripts", c.RunScriptFiles},
                                                          {"Server", c.ServerFlag},
                                                          {"ServerEcho", c.ServerEcho},
                                                          {"AntiAlias", c.AntiAlias},
                                                          {"NormalLenK", c.NormalLenThousandths},
                                                          {"PickGiven", c.PickObjTypeGiven},
                                                          {"Pick", c.PickObjType},
                                                          {"Bndry", c.DrawSurfaceBndry},
                                                          {"Silh", c.DrawSurfaceSilh}})
        v[Name] = std::to_string(Value);
    v["Single"] = c.SingleActionName;
    v["Anim"] = c.AnimStepCmd;
    // Joined in the order given, with a ';' after each name, so both a lost file and a changed
    // order alter the text.
    std::string Files;
    for (auto &f : c.Files)
        Files += f + ";";
    v["Files"] = Files;
    return v;
}

using ChangesType = std::map<std::string, std::string>;

} // namespace

// Each case lists just the settings that differ from the baseline. An empty list means the option
// is accepted without a visible effect, as with "-a", whose setting is already 1.
TEST_F(ConfigTest, EachOptionSetsItsSetting)
{
    Build({});
    ASSERT_FALSE(Config->EndProgram) << Log.Text;
    const ChangesType Base = AllValues(Settings);
    // The key table's own default is 0.1; the 0.2 seen here is what the command line step puts in
    // its place.
    EXPECT_EQ(Base.at("NormalLength"), "0.20000000000000001");
    EXPECT_EQ(Base.at("AntiAlias"), "1");

    // One number after "-I" sets all three directions, while two leave W alone. "-W" is a bit
    // mask: 9 = 1 + 8 turns on wire and sketch, 6 = 2 + 4 boundary and silhouette, and 16 has none
    // of these bits, so the wire flag goes to 0. "-n" flips its flag, so giving it twice restores
    // the baseline. Colours are clamped to 0..255, which turns "300,0,-5" into 255 0 0, and an
    // unreadable colour is ignored without a message.
    struct {
        std::vector<std::string> Args;
        ChangesType Changes;
    } Cases[] = {
        {{"-H"}, {{"SplashScreen", "0"}}},
        {{"-n"}, {{"DrawVerticesNormals", "1"}}},
        {{"-N"}, {{"DrawKnotLines", "1"}}},
        {{"-i"}, {{"DrawPlanesNormals", "1"}}},
        {{"-K"}, {{"DrawInternalEdges", "1"}}},
        {{"-c"}, {{"DepthCue", "1"}}},
        {{"-m"}, {{"ConsoleEcho", "1"}}},
        {{"-a"}, {}},
        {{"-Y", "VRN_MDLR_PLANE"}, {{"Single", "VRN_MDLR_PLANE"}}},
        {{"-I", "5"}, {{"NumberOfIsolinesU", "5"}, {"NumberOfIsolinesV", "5"}, {"NumberOfIsolinesW", "5"}}},
        {{"-I", "4,6"}, {{"NumberOfIsolinesU", "4"}, {"NumberOfIsolinesV", "6"}}},
        {{"-I", "4 6"}, {{"NumberOfIsolinesU", "4"}, {"NumberOfIsolinesV", "6"}}},
        {{"-I", "1 2 3"}, {{"NumberOfIsolinesU", "1"}, {"NumberOfIsolinesV", "2"}, {"NumberOfIsolinesW", "3"}}},
        {{"-I", "7,8,9"}, {{"NumberOfIsolinesU", "7"}, {"NumberOfIsolinesV", "8"}, {"NumberOfIsolinesW", "9"}}},
        {{"-F", "3", "0.25"}, {{"PolygonFineness", "0.25"}}},
        {{"-f", "3", "0.5"}, {{"PolylineFineness", "0.5"}}},
        {{"-E", "0.5"}, {{"RelLowres", "0.5"}}},
        {{"-p", "0.125"}, {{"PointWidth", "0.125"}}},
        {{"-l", "3"}, {{"LineWidth", "3"}}},
        {{"-r"}, {{"DrawSolid", "1"}}},
        {{"-A", "2"}, {{"ShadingModel", "2"}}},
        {{"-A", "0"}, {{"ShadingModel", "0"}}},
        {{"-B"}, {{"DrawBackFace", "0"}}},
        {{"-D"}, {{"ServerEcho", "1"}}},
        {{"-L", "500"}, {{"NormalLenK", "500"}, {"NormalLength", "0.5"}}},
        {{"-4"}, {{"Draw4PerFlat", "0"}}},
        {{"-b", "1 2 3"}, {{"BgColor", "1 2 3"}}},
        {{"-b", "4,5,6"}, {{"BgColor", "4 5 6"}}},
        {{"-b", "300,0,-5"}, {{"BgColor", "255 0 0"}}},
        {{"-b", "red"}, {}},
        {{"-O", "3"}, {{"PickGiven", "1"}, {"Pick", "3"}}},
        {{"-Z", "-1", "2.5"}, {{"ClippingPlanesMinZ", "-1"}, {"ClippingPlanesMaxZ", "2.5"}}},
        {{"-M"}, {{"DrawSurfaceMesh", "1"}}},
        {{"-W", "9"}, {{"DrawSurfaceWire", "1"}, {"DrawSurfaceSktc", "1"}}},
        {{"-W", "6"}, {{"DrawSurfaceWire", "0"}, {"Bndry", "1"}, {"Silh", "1"}}},
        {{"-W", "16"}, {{"DrawSurfaceWire", "0"}}},
        {{"-P"}, {{"DrawSurfacePoly", "1"}}},
        {{"-o"}, {{"FlipNormalsOrientation", "1"}}},
        {{"-x", "anim step"}, {{"Anim", "anim step"}}},
        {{"-Q"}, {{"RunScripts", "1"}}},
        {{"-t"}, {{"Testing", "1"}}},
        {{"-n", "-n"}, {}},
        {{"a.ttd", "Tarvex.cfg", "b.vrn"}, {{"Files", "a.ttd;Tarvex.cfg;b.vrn;"}}},
        // Options that change nothing.
        {{"-u",  "-C", "-g",        "1,2,3,4", "-G", "1,2,3,4", "-R", "-2",  "-d", "-T",  "-S", "1,2,3,4", "-e",
          "0.5", "-X", "0,1,0.1,1", "-w",      "2",  "-k",      "1",  "0.5", "2",  "0.5", "3",  "4",       "0.5"},
         {}},
    };
    for (auto &c : Cases) {
        std::string Line;
        for (auto &a : c.Args)
            Line += a + " ";
        Build(c.Args);
        EXPECT_FALSE(Config->EndProgram) << Line << Log.Text;
        EXPECT_EQ(Log.Text, "") << Line;
        // Starts from the full baseline and overlays the case's changes, so the loop below also
        // catches an option that alters a setting it should leave alone.
        ChangesType Want = Base;
        for (auto &[k, v] : c.Changes)
            Want[k] = v;
        ChangesType Got = AllValues(Settings);
        for (auto &[k, v] : Want)
            EXPECT_EQ(Got[k], v) << Line << "-> " << k;
    }
}

// The length is computed from the thousandths held with the command line values, as "-L 500" gives
// 0.5, and it overwrites what the file said. The file's 0.7 is therefore lost even when no "-L" is
// given.
TEST_F(ConfigTest, NormalLengthComesFromTheCommandLineOnly)
{
    Build({}, "NormalLength 0.7\nShadingModel 9\n");
    EXPECT_EQ(Settings.Main.NormalLength, 0.2);
    EXPECT_FALSE(Config->EndProgram); // only a given -A is range-checked
    EXPECT_EQ(Settings.Main.ShadingModel, 9);
}

// A bad "-I" value is reported with the usage text, but the program goes on. The file sets U to 3
// so that the reset to 10 can be told from a value merely left at its default.
TEST_F(ConfigTest, BadIsolinesAreReportedAndResetToTen)
{
    Build({"-I", "x"}, "NumberOfIsolinesU 3\n");
    EXPECT_FALSE(Config->EndProgram);
    EXPECT_EQ(Log.Text, "Isolines specification incorrect\n" + VrnDspUsageText());
    EXPECT_EQ(Settings.Main.NumberOfIsolinesU, 10);
    EXPECT_EQ(Settings.Main.NumberOfIsolinesV, 10);
    EXPECT_EQ(Settings.Main.NumberOfIsolinesW, 10);
    for (int Level : Log.Levels)
        EXPECT_EQ(Level, VRN_DSP_LOG_ERR);
}

// A request for help ends with code 0 and failures with code 1. "-z" wins over the bad "-A 9"
// given with it, and the shading model is tried just outside both ends of 0..3.
TEST_F(ConfigTest, OptionsThatEndTheProgram)
{
    const std::string Usage = VrnDspUsageText();
    // The version line begins with the AppName from the file, so the file has to be read before
    // this text is written.
    const std::string Version = "Named" + VrnDspVersionText() + "\n\n";
    struct {
        std::vector<std::string> Args;
        int Code;
        std::string Text;
    } Cases[] = {
        {{"-z"}, 0, Version + Usage},
        {{"-m", "-z", "-A", "9"}, 0, Version + Usage},
        {{"-q"}, 1, "Unknown option \"-q\".\n" + Usage},
        {{"-l"}, 1, "Option \"-l\" needs 1 value(s).\n" + Usage},
        {{"-l", "wide"}, 1, "Option \"-l\": \"wide\" is not an integer.\n" + Usage},
        {{"-A", "5"}, 1, "Shading Model between 0 (None) and 3 (Phong)\n\n" + Version + Usage},
        {{"-A", "-1"}, 1, "Shading Model between 0 (None) and 3 (Phong)\n\n" + Version + Usage},
        {{"-A", "4"}, 1, "Shading Model between 0 (None) and 3 (Phong)\n\n" + Version + Usage},
        {{"-s"}, 1, "Failed to establish server connection.\n"},
    };
    for (auto &c : Cases) {
        Build(c.Args, "AppName Named\n");
        EXPECT_TRUE(Config->EndProgram) << c.Args[0];
        EXPECT_EQ(Config->ExitCode, c.Code) << c.Args[0];
        EXPECT_EQ(Log.Text, c.Text);
        for (int Level : Log.Levels)
            EXPECT_EQ(Level, VRN_DSP_LOG_ERR);
    }
    // A parse error changes no setting.
    Build({"-n", "-q"});
    // "-n" is valid and comes before the unknown "-q", yet its flag stays 0: the whole line must
    // parse before any option is applied.
    EXPECT_EQ(Settings.Main.DrawVerticesNormals, 0);
}

TEST(VrnDspConfigUsage, UsageNamesEveryOptionOfTheProgram)
{
    std::string Usage = VrnDspUsageText();
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(Usage.rfind("Usage: Tarvex [-s] [-u] [-H]", 0), 0u) << Usage;
    for (const char *Item :
         {"[-Y SingleActionType]", "[-g \"x1,x2,y1,y2\"]", "[-I #IsoLines]", "[-F PlgnOpti PlgnFineNess]", "[-p real]",
          "[-A Shader]", "[-k SketchSilTyp SilPwr ShdTyp ShdPwr InvShd ImpTyp Imp]", "[-b \"R,B,G|(background)\"]",
          "[-Z ZMin ZMax]", "[-X Min,Max,Dt,R{,flags}]", "[-t]", "[Files...]"})
        EXPECT_NE(Usage.find(Item), std::string::npos) << Item << "\n" << Usage;
}
