/* ".py" scripts run by the program with the shipped Python interpreter
 * plug-in (Tarvex -m, scripts named on the command line, then -t), under
 * the test X server: what the program prints of each, the objects they
 * put into the scene, the start without PYTHONPATH or through the runnable
 * tree's launcher, and a script a user loads into an input window and
 * runs there (xdotool). */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "AppScreen.h"

using namespace tarvex_app;

namespace {

class AppPythonTest : public AppViewFixture {
protected:
    void SetUp() override
    {
        AppViewFixture::SetUp();
        setenv("PYTHONPATH", TARVEX_PYTHON_DIR, 1);
    }
    void TearDown() override
    {
        unsetenv("PYTHONPATH");
        AppViewFixture::TearDown();
    }

    /* Runs Program on run.cfg, -m, the scripts (written into the scratch  */
    /* directory as 1.py, 2.py, ...) and -t; its log, exit code 0 expected. */
    std::string RunScripts(const std::vector<std::string> &Scripts, const std::string &Prog = Program())
    {
        std::vector<std::string> Args = {Prog, WriteConfig(""), "-m"};
        for (size_t i = 0; i < Scripts.size(); i++) {
            std::string Path = Dir + "/" + std::to_string(i + 1) + ".py";
            std::ofstream(Path) << Scripts[i];
            Args.push_back(Path);
        }
        Args.push_back("-t");
        RunResult R = Wait(Spawn(Prog, Args));
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        return R.Err;
    }
};

size_t Count(const std::string &Log, const std::string &Part)
{
    size_t n = 0;
    for (size_t At = Log.find(Part); At != std::string::npos; At = Log.find(Part, At + 1))
        n++;
    return n;
}

/* Each of Parts starts after the start of the one before it. */
void ExpectInOrder(const std::string &Log, const std::vector<std::string> &Parts)
{
    size_t At = 0;
    for (const std::string &p : Parts) {
        size_t Found = Log.find(p, At);
        ASSERT_NE(Found, std::string::npos) << "\"" << p << "\" missing after " << At << " in\n" << Log;
        At = Found + 1;
    }
}

TEST_F(AppPythonTest, EachStatementPrintsItsOutputOnceAndTheNextRunsAfterAnError)
{
    EXPECT_EQ(Count(RunScripts({"print(1)\n"}), "\n1\n"), 1u);
    std::string Log = RunScripts({"for i in range(2):\n\tprint(i)\n# c\nprint('100%')\n1/0\nprint('z')\n",
                                  "import sys\nfirst = sys.stdout\n",
                                  "import sys\nprint('kept', first is sys.stdout, first.write('lost'))\n"});
    ExpectInOrder(Log, {"\n0\n1\n", "\n100%\n", "Traceback (most recent call last):\n", "ZeroDivisionError", "\nz\n",
                        "\nkept False 0\n"});
    EXPECT_FALSE(Has(Log, "lost")) << Log;
    EXPECT_FALSE(Has(Log, "Python scripts need the Python interpreter plug-in")) << Log;
}

TEST_F(AppPythonTest, AnExitEndsOnlyItsStatementAndElseStaysWithItsIf)
{
    std::string Log = RunScripts({"import sys\nsys.exit(3)\nprint(4)\n", "if 1:\n  print('a')\nelse:\n  print('b')\n"});
    ExpectInOrder(Log, {"SystemExit: 3\n", "\n4\n", "\na\n", "Starting Tarvex testing procedure"});
    EXPECT_FALSE(Has(Log, "\nb\n")) << Log;
    EXPECT_FALSE(Has(Log, "SyntaxError")) << Log;
}

/* The names of the objects the scene took ("Processed ... successfully")  */
/* after the first script started.                                          */
std::vector<std::string> ProcessedNames(std::string Log)
{
    std::vector<std::string> Names;
    std::regex Re("Processed \"([^\"]*)\" successfully\\.\n");
    Log = Log.substr(std::min(Log.size(), Log.find("Loaded script file")));
    for (auto It = std::sregex_iterator(Log.begin(), Log.end(), Re); It != std::sregex_iterator(); ++It)
        Names.push_back((*It)[1]);
    return Names;
}

TEST_F(AppPythonTest, ViewObjPutsACopyIntoTheSceneUnderTheVariablesName)
{
    std::string Log = RunScripts({"import sys\np = vorn.point(1, 2, 3)\nsys.stdout.viewobj(p)\n"
                                  "print('still', p.coords)\nsys.stdout.viewobj(5)\nprint('after')\n"});
    std::vector<std::string> Names = ProcessedNames(Log);
    ASSERT_EQ(Names.size(), 1u) << Log;
    EXPECT_TRUE(std::regex_match(Names[0], std::regex("p_#[0-9]{6}", std::regex::icase))) << Names[0];
    ExpectInOrder(Log, {"\nstill (1.0, 2.0, 3.0)\n", "AttributeError", "\nafter\n"});
}

TEST_F(AppPythonTest, WithoutPythonPathTheInterpreterIsThereAndRunsNothing)
{
    unsetenv("PYTHONPATH");
    std::string Log = RunScripts({"print('ran')\n"});
    EXPECT_EQ(Count(Log, "Failed to find \"PYTHONPATH\" environment variable - no python interpreter will be "
                         "available.\n"),
              1u)
        << Log;
    EXPECT_FALSE(Has(Log, "\nran\n")) << Log;
    EXPECT_FALSE(Has(Log, "Python scripts need the Python interpreter plug-in")) << Log;
    EXPECT_TRUE(Has(Log, "\tRegistered \"Tarvex Python\".\n")) << Log;
}

/* A Python that cannot find its own library does not start, and says so; */
/* the program goes on.                                                    */
TEST_F(AppPythonTest, AFailedStartLeavesTheInterpreterInert)
{
    setenv("PYTHONHOME", (Dir + "/nowhere").c_str(), 1);
    std::string Log = RunScripts({"print('ran')\n"});
    unsetenv("PYTHONHOME");
    EXPECT_TRUE(Has(Log, "Python failed to start (")) << Log;
    EXPECT_FALSE(Has(Log, "\nran\n")) << Log;
    EXPECT_TRUE(Has(Log, "Starting Tarvex testing procedure")) << Log;
}

/* The extension modules, the kernel's and Python's own (lib-dynload), */
/* find Python's C API in the program.                                   */
TEST_F(AppPythonTest, TheLauncherPutsTheKernelsModulesOnPythonsPath)
{
    unsetenv("PYTHONPATH");
    std::string Log = RunScripts({"import _ctypes, _decimal\n"
                                  "print('at', point(1, 2, 3).coords, vorn.__file__.endswith('.so'), "
                                  "_decimal.__file__.endswith('.so'))\n"},
                                 Program() + ".sh");
    EXPECT_TRUE(Has(Log, "\nat (1.0, 2.0, 3.0) True True\n")) << Log;
    EXPECT_FALSE(Has(Log, "PYTHONPATH")) << Log;
}

/* The File tab's one button loads a script into an input window of its  */
/* own and, answered yes, runs it there whole: a Python script keeps its  */
/* comments and the '#' of its strings to itself.                        */
TEST_F(AppPythonTest, AScriptLoadedIntoAnInputWindowRunsThere)
{
    std::ofstream(Dir + "/window.py") << "x = 6 * 7  # the answer\nprint('from the window #', x)\n";
    EXPECT_EQ(std::system(("convert -size 24x24 'xc:#12E4A7' '" + Dir + "/button.png'").c_str()), 0);
    std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup 1\n";
    Ender End = StartForUser({WriteConfig("AppToolBarsDir \"" + Dir +
                                          "\"\nMenuBinding {\n  \"File\" \"\" \"Type:TAB\"\n  \"File.Script\" "
                                          "\"VRN_DSP_LOAD_SCRIPT_FILE\" \"Type:REGULAR, Size:24\"\n}\nIconBinding {\n"
                                          "  \"VRN_DSP_LOAD_SCRIPT_FILE\" \"button.png\"\n}\n"),
                              "-m"});
    int X = -1, Y = -1;
    ASSERT_TRUE(FindColour(0x12, 0xE4, 0xA7, &X, &Y)) << "no button\n" << ReadFile(Dir + "/stderr.txt");
    EXPECT_EQ(Shell("xdotool mousemove " + std::to_string(X) + " " + std::to_string(Y) +
                    " click 1 sleep 0.3 mousemove 1279 1023"),
              0);
    AnswerChooser("Please choose a script file name to load from", Dir + "/window.py");
    const std::string Ran = "\nfrom the window # 42\n";
    ASSERT_TRUE(WaitForWindow("^Attention!$")) << ReadFile(Dir + "/stderr.txt");
    /* The first key after the focus moves may be lost. */
    for (int Try = 0; Try < 5 && !WaitForLog(Ran, 1000); Try++)
        Shell("xdotool windowfocus --sync $(xdotool search --onlyvisible --name '^Attention!$' | head -1) key Return");
    EXPECT_TRUE(WaitForLog(Ran)) << ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(WaitForLogOfPath("Loaded script file \"" + Dir + "/window.py\".\n")) << WholeLines();
}

} // namespace
