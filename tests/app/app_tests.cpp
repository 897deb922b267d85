/* Runs the real program with real configuration files and checks what it   */
/* prints, what it leaves behind and how it ends.                          */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

using AppTest = AppFixture;

TEST_F(AppTest, VersionOptionPrintsVersionAndUsageAndExitsZero)
{
    RunResult R = Run({"-m", "-z"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Tarvex version")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Usage")) << R.Err;
    /* The program ended while reading its configuration. */
    EXPECT_FALSE(Has(R.Err, "Tarvex DLL extensions loaded")) << R.Err;
}

TEST_F(AppTest, UnknownOptionPrintsParserErrorAndUsageAndExitsOne)
{
    RunResult R = Run({"-m", "-q"});
    EXPECT_EQ(R.ExitCode, 1) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Usage")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "-q")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "Tarvex DLL extensions loaded")) << R.Err;
}

TEST_F(AppTest, TestingOptionStartsLogsAndClosesWithZero)
{
    std::string Cfg = WriteConfig("");
    RunResult R = Run({Cfg, "-m", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    std::size_t Banner = R.Err.find("Tarvex - ");
    std::size_t Loaded = R.Err.find("Configuration: Loaded \"Tarvex.cfg\" from \"" + Cfg + "\".\n");
    /* Every plug-in the tree ships registers. */
    int Shipped = 0;
    for (const auto &e :
         std::filesystem::recursive_directory_iterator(std::string(TARVEX_BIN_DIR) + "/TarvexData/Extensions"))
        Shipped += e.path().extension() == ".so";
    std::size_t Plugins = R.Err.find("\n" + std::to_string(Shipped) + " Tarvex DLL extensions loaded successfully.\n");
    std::size_t Testing = R.Err.find("Starting Tarvex testing procedure (might take a few minutes).\n");
    ASSERT_NE(Banner, std::string::npos) << R.Err;
    ASSERT_NE(Loaded, std::string::npos) << R.Err;
    ASSERT_NE(Plugins, std::string::npos) << R.Err;
    ASSERT_NE(Testing, std::string::npos) << R.Err;
    /* Start-up order: banner, configuration lines, plug-ins, testing. */
    EXPECT_LT(Banner, Loaded);
    EXPECT_LT(Loaded, Plugins);
    EXPECT_LT(Plugins, Testing);
    /* The default scene's cameras and lights found their models in the     */
    /* data tree beside the program, though it was started elsewhere.       */
    EXPECT_TRUE(Has(R.Err, "TarvexData/Objects/TarvexCamera.vtd")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "Cannot find camera file")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "Cannot find light file")) << R.Err;
}

/* The output panes take the start-up's log lines while the window is laid */
/* out around them, or at no height at all (a configuration without pane  */
/* heights): the toolkit's drawing library complains on standard error of */
/* any window it is asked to redraw over a rectangle of negative size.    */
TEST_F(AppTest, AStartRedrawsNoWindowOverANegativeRectangle)
{
    const std::string Script = Dir + "/lines.vrn";
    std::ofstream(Script) << "a = 1;\nprintf(\"a is %d\\n\", list(a));\n";
    const struct {
        const char *Name;
        std::vector<std::string> Args;
    } Starts[] = {
        {"the shipped configuration", {"-m", "-t"}},
        {"a configuration without pane heights", {WriteConfig(""), "-m", "-Q", Script, "-t"}},
    };
    for (const auto &S : Starts) {
        SCOPED_TRACE(S.Name);
        RunResult R = Run(S.Args);
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        EXPECT_TRUE(Has(R.Err, "\nStarting Tarvex testing procedure (might take a few minutes).\n")) << R.Err;
        EXPECT_FALSE(Has(R.Err, "*** BUG ***")) << R.Err;
        EXPECT_FALSE(Has(R.Err, "Invalid rectangle passed")) << R.Err;
    }
}

/* A screen of 1024 x 768 pixels, smaller than the window's stored size   */
/* (1200 x 950 by default): the main window opens within it, also when the */
/* stored place would push it past the screen's edge. The screen is an X  */
/* server of its own for this test.                                        */
TEST_F(AppTest, TheMainWindowOpensWithinASmallScreen)
{
    const std::string Number = Dir + "/small.display", Pid = Dir + "/small.pid";
    ASSERT_EQ(std::system(("Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp > '" + Number +
                           "' 2>/dev/null & echo $! > '" + Pid + "'")
                              .c_str()),
              0);
    struct KillServer {
        std::string Pid;
        ~KillServer() { std::system(("kill $(cat '" + Pid + "')").c_str()); }
    } Server{Pid};
    std::string Display;
    for (int i = 0; i < 200 && Display.empty(); i++) {
        std::string Got = ReadFile(Number);
        if (!Got.empty() && Got.back() == '\n')
            Display = ":" + Got.substr(0, Got.size() - 1);
        else
            usleep(50000);
    }
    ASSERT_FALSE(Display.empty()) << "no X server";
    const struct {
        const char *Name, *Gui;
    } Places[] = {
        {"the default size and place", ""},
        {"a stored place near the screen's far corner", "AppWidth 900\nAppHeight 700\nAppPositionX 500\n"
                                                        "AppPositionY 400\n"},
    };
    const std::string Shared = getenv("DISPLAY") != nullptr ? getenv("DISPLAY") : "";
    for (const auto &P : Places) {
        SCOPED_TRACE(P.Name);
        std::ofstream(Dir + "/TarvexGui.cfg") << P.Gui;
        setenv("DISPLAY", Display.c_str(), 1);
        pid_t Program = Start({WriteConfig(""), "-m"});
        setenv("DISPLAY", Shared.c_str(), 1);
        StopAtEnd Guard{this, Program};
        ASSERT_TRUE(WaitForLog("Initializing GLEW.\n")) << ReadFile(Dir + "/stderr.txt");
        std::string Geometry = CommandOutput("DISPLAY=" + Display +
                                             " timeout 30 xdotool search --sync --onlyvisible "
                                             "--name '^Tarvex$' getwindowgeometry 2>&1");
        int x = -1, y = -1, w = 0, h = 0;
        size_t At = Geometry.find("Position: "), Size = Geometry.find("Geometry: ");
        ASSERT_NE(At, std::string::npos) << Geometry;
        ASSERT_NE(Size, std::string::npos) << Geometry;
        ASSERT_EQ(std::sscanf(Geometry.c_str() + At, "Position: %d,%d", &x, &y), 2) << Geometry;
        ASSERT_EQ(std::sscanf(Geometry.c_str() + Size, "Geometry: %dx%d", &w, &h), 2) << Geometry;
        EXPECT_GE(x, 0) << Geometry;
        EXPECT_GE(y, 0) << Geometry;
        EXPECT_LE(x + w, 1024) << Geometry;
        EXPECT_LE(y + h, 768) << Geometry;
        EXPECT_GT(w, 600) << Geometry;
        EXPECT_GT(h, 500) << Geometry;
    }
}

TEST_F(AppTest, MissingDataDirectoryIsReportedAndStartUpGoesOn)
{
    std::string Missing = Dir + "/no/Objects";
    std::string Cfg = WriteConfig("AppObjectsDir \"" + Missing + "\"\n");
    RunResult R = Run({Cfg, "-m", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    std::string Msg = "The Objects data directory '" + Missing + "' does not exist.\n";
    /* The box (answered at once) comes first, then the logged line. */
    std::size_t Box = R.Err.find("Directory does not exist: " + Msg);
    ASSERT_NE(Box, std::string::npos) << R.Err;
    std::size_t Logged = R.Err.find(Msg, Box + 30);
    EXPECT_NE(Logged, std::string::npos) << R.Err;
    /* The shipped directories exist, so only this one is reported. */
    EXPECT_FALSE(Has(R.Err, "The Toolbars data directory")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "The Shaders data directory")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Starting Tarvex testing procedure")) << R.Err;
}

TEST_F(AppTest, TemporaryDirectoryIsCreatedAndForeignFilesSurviveExit)
{
    std::string Temp = Dir + "/Temp";
    std::string Cfg = WriteConfig("AppHelpDir \"" + Temp + "\"\n");
    RunResult R = Run({Cfg, "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    struct stat St;
    ASSERT_EQ(stat(Temp.c_str(), &St), 0) << "temporary directory not created";
    EXPECT_TRUE(S_ISDIR(St.st_mode));
    EXPECT_EQ(St.st_mode & 0777, 0755u);

    std::string Foreign = Temp + "/notes.txt", Sub = Temp + "/keep";
    std::ofstream(Foreign) << "user data";
    ASSERT_EQ(mkdir(Sub.c_str(), 0755), 0);
    std::ofstream(Sub + "/inner.txt") << "more";
    R = Run({Cfg, "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(ReadFile(Foreign), "user data");
    EXPECT_TRUE(Exists(Sub + "/inner.txt"));
}

TEST_F(AppTest, TheLastConfigurationArgumentIsInForce)
{
    std::string A = Dir + "/a.cfg", B = Dir + "/b.cfg";
    std::ofstream(A) << "SplashScreen 0\nAppObjectsDir \"" << Dir << "/fromA\"\n";
    std::ofstream(B) << "SplashScreen 0\nAppObjectsDir \"" << Dir << "/fromB\"\n";
    RunResult R = Run({A, B, "-m", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Configuration: Loaded \"Tarvex.cfg\" from \"" + B + "\".\n")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "'" + Dir + "/fromB' does not exist")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "fromA")) << R.Err;
}

/* A bad line in either configuration file is reported with its file and  */
/* line and skipped: the lines around it are in force and the program     */
/* starts, runs its testing procedure and ends.                            */
TEST_F(AppTest, BadConfigurationLinesAreReportedWhereTheyStandAndSkipped)
{
    struct Case {
        bool InGui;
        const char *Line, *Why;
    } Cases[] = {
        {true, "AppWidth abc", "bad value for \"AppWidth\" (expected an integer)"},
        {true, "AppHeight", "bad value for \"AppHeight\""},
        {true, "AppWidth 10 20", "bad value for \"AppWidth\""},
        {true, "NoSuchKey 3", "unknown key \"NoSuchKey\""},
        {true, "WindowsManagerSetup \"unterminated", "unterminated quoted string"},
        {true, "= 5", "unknown key \"=\""},
        {true, "RcntLoadedFiles {", "list not closed with '}'"},
        {false, "InputWinHeight abc", "bad value for \"InputWinHeight\" (expected an integer)"},
        {false, "SplashScreen maybe", "bad value for \"SplashScreen\" (expected a boolean (TRUE or FALSE))"},
        {false, "NoSuchKey 3", "unknown key \"NoSuchKey\""},
        {false, "GUIFontName \"unterminated", "unterminated quoted string"},
        {false, "AppName \"a\" \"b\" }", "unexpected text after the value"},
    };
    const std::string Gui = Dir + "/TarvexGui.cfg", Objects = Dir + "/objects-after";
    for (const Case &c : Cases) {
        SCOPED_TRACE(std::string(c.InGui ? "TarvexGui.cfg: " : "Tarvex.cfg: ") + c.Line);
        std::string Cfg = WriteConfig(std::string("# a comment\n") + (c.InGui ? "" : c.Line) + "\nAppObjectsDir \"" +
                                      Objects + "\"\n");
        std::ofstream(Gui) << "AppWidth 900\n" << (c.InGui ? c.Line : "") << "\nOglSetup 1\n";
        RunResult R = Run({Cfg, "-m", "-t"});
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        const std::string Where = c.InGui ? Gui + ":2: " : Dir + "/run.cfg:3: ";
        size_t At = R.Err.find(Where);
        ASSERT_NE(At, std::string::npos) << R.Err;
        EXPECT_EQ(R.Err.compare(At + Where.size(), std::strlen(c.Why), c.Why), 0) << R.Err.substr(At);
        EXPECT_NE(R.Err.find("; line skipped.", At), std::string::npos) << R.Err;
        /* The line after it was read. */
        EXPECT_TRUE(Has(R.Err, "The Objects data directory '" + Objects + "' does not exist.\n")) << R.Err;
        EXPECT_TRUE(Has(R.Err, "Starting Tarvex testing procedure")) << R.Err;
    }
}

TEST_F(AppTest, GeometryFilesOnTheCommandLineEnterTheActiveScene)
{
    std::string Cfg = WriteConfig("");
    std::string Geom = std::string(TARVEX_BIN_DIR) + "/TarvexData/Objects/TarvexAxes.vtd";
    ASSERT_TRUE(Exists(Geom));
    RunResult R = Run({Cfg, "-m", "-t", Geom});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_NE(R.Err.find("Read geometry file \"" + Geom + "\".\n"), std::string::npos) << R.Err;
    EXPECT_EQ(R.Err.find("Failed to load \"" + Geom), std::string::npos) << R.Err;

    std::string Missing = Dir + "/missing.vtd";
    R = Run({Cfg, "-m", "-t", Missing});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Err.find("Read geometry file"), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find("Cannot open file at path \"" + Missing + "\".\n"), std::string::npos) << R.Err;
}

TEST_F(AppTest, ScriptFilesNamedOnTheCommandLineRunLineByLineAfterTheStartFile)
{
    std::string Cfg = WriteConfig("");
    std::string Script = Dir + "/run.vrn";
    /* Comment lines and a comment after a statement end at their line; a  */
    /* NUL byte ends its line with a message and the rest still runs, up    */
    /* to the error that ends the script.                                   */
    std::ofstream(Script, std::ios::binary)
        << "# set-up\na = 1; b = a + 1;\n# print it\nprintf(\"b=%d\\n\", list(b)); # and more\n"
        << "d = 4; " << '\0' << " e = 5;\nprintf(\"d=%d\\n\", list(d));\nc = undefinedfunc(1);\n";
    for (bool Q : {true, false}) {
        SCOPED_TRACE(Q ? "-Q" : "no -Q");
        std::vector<std::string> Args = {Cfg, "-m", Script, "-t"};
        if (Q)
            Args.insert(Args.begin() + 2, "-Q");
        RunResult R = Run(Args);
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        EXPECT_TRUE(Has(R.Err, "run > a = 1; b = a + 1;")) << R.Err;
        EXPECT_TRUE(Has(R.Err, "b=2\n")) << R.Err;
        EXPECT_TRUE(Has(R.Err, "Parsing Error: ")) << R.Err;
        EXPECT_TRUE(Has(R.Err, "run, line 5: control character 0 ends the line - rest of line ignored\n")) << R.Err;
        EXPECT_TRUE(Has(R.Err, "d=4\n")) << R.Err;
        EXPECT_LT(R.Err.find("Tarvexinit"), R.Err.find("run > a = 1;")) << R.Err;
    }
    /* Python scripts need their interpreter's plug-in (here, a folder of  */
    /* extensions without it); a missing file is reported.                  */
    std::ofstream(Dir + "/s.py") << "print(1)\n";
    RunResult R =
        Run({WriteConfig("AppExtensionsDir \"" + Dir + "\"\n"), "-m", "-Q", Dir + "/s.py", Dir + "/missing.vrn", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Script file \"" + Dir +
                               "/s.py\" is not run: Python scripts need the Python interpreter "
                               "plug-in, which is not loaded.\n"))
        << R.Err;
    EXPECT_TRUE(Has(R.Err, "Failed to load script file \"" + Dir + "/missing.vrn\".\n")) << R.Err;
}

TEST_F(AppTest, SingleActionRunsARegisteredFunctionAndRefusesUnknownNames)
{
    std::string Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_TEST_EXT "\"\n");
    RunResult R = Run({Cfg, "-m", "-Y", "VRN_MDLR_TEST_SUB", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "[Sub]: event 0\n")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "illegal command")) << R.Err;
    /* A plug-in that declares the shared camera and light records loads   */
    /* and reads the focused view's camera: the default view from (1, 1, 1). */
    R = Run({Cfg, "-m", "-Y", "VRN_MDLR_TEST_VIEW", "-t"});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "[View]: camera eye 1 1 1 up -0.4082 -0.4082 0.8165 perspective 0\n")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "[View]: light at -1 -1 -3\n")) << R.Err;
    R = Run({Cfg, "-m", "-Y", "VRN_MDLR_NO_SUCH", "-t"});
    EXPECT_EQ(R.ExitCode, 1) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Configuration: illegal command \"VRN_MDLR_NO_SUCH\" ().\n")) << R.Err;
}

/* A run with a display user but nobody at it: the missing GUI            */
/* configuration's box must not hold it. Where start-up goes on the box    */
/* opens beside the main window and closes with it; where the program      */
/* ends at once the box is modal and waits for its answer.                 */
class AppEarlyBoxTest : public AppFixture {
protected:
    pid_t StartInteractive(std::vector<std::string> Args)
    {
        unsetenv("TARVEX_NONINTERACTIVE");
        pid_t P = Start(std::move(Args));
        setenv("TARVEX_NONINTERACTIVE", "1", 1);
        return P;
    }
    /* The exit code, or -2 while the program still runs after Seconds.   */
    int ExitCodeWithin(pid_t Pid, int Seconds)
    {
        for (int i = 0; i < Seconds * 10; i++) {
            int Status = 0;
            if (waitpid(Pid, &Status, WNOHANG) == Pid)
                return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
            usleep(100000);
        }
        return -2;
    }
    /* As ExitCodeWithin; a program still running is ended.              */
    int EndsWithin(pid_t Pid, int Seconds)
    {
        int Code = ExitCodeWithin(Pid, Seconds);
        if (Code == -2)
            Stop(Pid);
        return Code;
    }
    int Shell(const std::string &Cmd)
    {
        return std::system(("DISPLAY=" + std::string(getenv("DISPLAY")) + " " + Cmd).c_str());
    }
};

TEST_F(AppEarlyBoxTest, AMissingGuiConfigurationNeverHoldsARun)
{
    std::string Cfg = WriteConfig("");
    pid_t P = StartInteractive({Cfg, "-t"});
    ASSERT_GT(P, 0);
    EXPECT_EQ(EndsWithin(P, 120), 0) << ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(Has(ReadFile(Dir + "/stderr.txt"),
                    "Configuration: Failed to load \"TarvexGui.cfg\" from \"" + Dir + "/TarvexGui.cfg\"."));
}

TEST_F(AppEarlyBoxTest, WhereTheProgramEndsAtStartUpTheBoxWaitsForItsAnswer)
{
    std::string Cfg = WriteConfig("");
    pid_t P = StartInteractive({Cfg, "-q"});
    ASSERT_GT(P, 0);
    const std::string Find = "xdotool search --onlyvisible --name '^Tarvex (Fatal )?Error$'";
    bool Up = false;
    for (int i = 0; i < 600 && !Up; i++) {
        Up = Shell(Find + " >/dev/null 2>&1") == 0;
        if (!Up)
            usleep(100000);
    }
    ASSERT_TRUE(Up) << ReadFile(Dir + "/stderr.txt");
    /* Shown, and the program waits for it; answered, it ends. One box    */
    /* follows another (the GUI configuration, the option, the usage),    */
    /* and the first key after the focus moves may be lost: Enter on the  */
    /* box in view until the program ends.                                 */
    EXPECT_EQ(ExitCodeWithin(P, 1), -2);
    int Code = -2;
    for (int i = 0; i < 30 && Code == -2; i++) {
        Shell("xdotool windowfocus --sync $(" + Find + " | head -1) key Return");
        Code = ExitCodeWithin(P, 3);
    }
    if (Code == -2)
        Stop(P);
    EXPECT_EQ(Code, 1) << ReadFile(Dir + "/stderr.txt");
}

/* The configured constructors are checked against the functions the       */
/* plug-ins registered (here the steps plug-in's): unknown ones are named,  */
/* pair by pair up to the first pair without its name.                      */
TEST_F(AppTest, ConfiguredConstructorsThatNoPluginRegisteredAreReported)
{
    const std::string Ext = std::string(TARVEX_APP_TEST_EXT) + "/../StepsExtensions";
    std::string L = RunScript(WriteConfig("AppExtensionsDir \"" + Ext +
                                          "\"\n"
                                          "CurveConstructors { \"VRN_MDLR_NO_SUCH\" \"Nothing\" }\n"
                                          "SurfaceConstructors { \"VRN_MDLR_TEST_STEPS\" \"Steps\"\n"
                                          "  \"VRN_MDLR_NO_SRF\" \"Gone\" \"VRN_MDLR_UNNAMED\" }\n"),
                              "x = 1;\n");
    EXPECT_TRUE(Has(L, "Configuration: Failed to find curve constructor \"VRN_MDLR_NO_SUCH\" named \"Nothing\".\n"))
        << L;
    EXPECT_TRUE(Has(L, "Configuration: Failed to find surface constructor \"VRN_MDLR_NO_SRF\" named \"Gone\".\n")) << L;
    EXPECT_FALSE(Has(L, "constructor \"VRN_MDLR_TEST_STEPS\"")) << L;
    EXPECT_FALSE(Has(L, "VRN_MDLR_UNNAMED")) << L;
}
