/* The built-in actions, their bindings and the testing procedure in the    */
/* real program: "-t" replays TarvexTesting.cfg from the configured testing */
/* directory, with the test functions of their own Extensions folder.       */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

const std::string StepsExt = std::string(TARVEX_APP_TEST_EXT) + "/../StepsExtensions";

struct ActionRow {
    std::string Name, Description;
    bool Handled;
};

/* The action table as the program's source gives it.                      */
std::vector<ActionRow> ActionRows()
{
    std::string Src = ReadFile(std::string(TARVEX_SOURCE_DIR) + "/frame/VrnDspActionTable.cpp");
    std::regex Row("\\{\"(VRN_DSP_[A-Z0-9_]+)\", \\d+, \\w+, ([&:\\w]+), ([&:\\w]+),\\s*\"([^\"]*)\"\\}");
    std::vector<ActionRow> Rows;
    for (std::sregex_iterator i(Src.begin(), Src.end(), Row), End; i != End; ++i) {
        std::string Text = (*i)[4];
        for (size_t p; (p = Text.find("\\n")) != std::string::npos;)
            Text.replace(p, 2, "\n");
        Rows.push_back({(*i)[1], Text, (*i)[2] != "nullptr" || (*i)[3] != "nullptr"});
    }
    return Rows;
}

class AppActionsTest : public AppFixture {
protected:
    /* Runs the testing procedure over Steps; its log from the procedure's */
    /* start, with exit code 0 expected.                                     */
    std::string RunSteps(const std::vector<std::string> &Steps, const std::string &Extra = "")
    {
        std::ofstream Cfg(Dir + "/TarvexTesting.cfg");
        Cfg << "TarvexTesting {\n";
        for (const std::string &s : Steps)
            Cfg << "  \"" << s << "\"\n";
        Cfg << "}\nInteractiveFuncs {\n}\n";
        Cfg.close();
        setenv("TPLUG_DIR", Dir.c_str(), 1);
        RunResult R =
            Run({WriteConfig("TarvexTestingPath \"" + Dir + "\"\nAppExtensionsDir \"" + StepsExt + "\"\n" + Extra),
                 "-m", "-t"});
        unsetenv("TPLUG_DIR");
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        size_t At = R.Err.find("Configuration: Loaded \"TarvexTesting.cfg\"");
        EXPECT_NE(At, std::string::npos) << R.Err;
        return At == std::string::npos ? R.Err : R.Err.substr(At);
    }
};

/* Lines in this order (others may come between).                           */
void ExpectInOrder(const std::string &Log, const std::vector<std::string> &Lines)
{
    size_t At = 0;
    for (const std::string &l : Lines) {
        size_t p = Log.find(l, At);
        ASSERT_NE(p, std::string::npos) << "missing after " << At << ": " << l << "\n" << Log;
        At = p + l.size();
    }
}

TEST_F(AppActionsTest, StepsShareOneContextUntilOkOrCancel)
{
    std::string L = RunSteps({
        "FVRN_MDLR_TEST_STEPS;R1.5;I3;IW0",
        "FVRN_DSP_VIEW_WINDOW_FOUR;",
        "FVRN_MDLR_TEST_STEPS;R2.5;I3;IW1",
        "FVRN_MDLR_TEST_STEPS;R3.5;I4;",
        "FVRN_MDLR_TEST_STEPS;R1;I1;IW1",
        "FVRN_MDLR_TEST_STEPS;R1;I7;C_S8",
        "XVRN_DSP_NEW_SCENE;",
        "FVRN_DSP_VIEW_FRONT",
        "F;R1;",
        "FVRN_DSP_NOT_THERE;",
        "FVRN_MDLR_TEST_SAVE;",
        "FVRN_MDLR_TEST_OTHER;R2;I2;IW0",
        "FVRN_MDLR_TEST_STEPS;R1;I1;",
        "FVRN_DSP_VIEW_WINDOW_ONE;",
    });
    ExpectInOrder(
        L, {
               "[Steps]: steps event 2 context 1 size 1.5 count 3 changed 0\n",
               "View four graphics windows\n",
               "[Steps]: steps event 2 context 1 size 2.5 count 3 changed 1\n",
               "[Steps]: steps event 6 context 1 size 3.5 count 4 changed -1\n",
               "[Steps]: steps event 2 context 2 size 1 count 1 changed 1\n",
               "[Steps]: steps event 8 context 2 size 1 count 7 changed -1\n",
               "Configuration: undefined action \"XVRN_DSP_NEW_SCENE;\" to test.\n",
               "Configuration: undefined action \"FVRN_DSP_VIEW_FRONT\" to test.\n",
               "Configuration: undefined action \"F;R1;\" to test.\n",
               "Configuration: illegal command \"VRN_DSP_NOT_THERE\" (TarvexTesting.cfg).\n"
               "Configuration: undefined action \"FVRN_DSP_NOT_THERE;\" to test.\n",
               "[Save]: saved yes\n",
               "[Other]: other event 2 context 3 size 2 count 2 changed 0\n",
               "Configuration file: New function \"FVRN_MDLR_TEST_STEPS;R1;I1;\" was invoked before quitting last "
               "function by cancel or ok.\n",
           });
    /* The procedure ended there; the scene the function saved is readable. */
    EXPECT_FALSE(Has(L, "View one graphics window")) << L;
    EXPECT_TRUE(Has(ReadFile(Dir + "/steps.ttd"), "[OBJECT")) << ReadFile(Dir + "/steps.ttd");
}

TEST_F(AppActionsTest, UnreadableStepKeysEndTheProcedure)
{
    struct Case {
        const char *Step, *Message;
    } Cases[] = {
        {"FVRN_MDLR_TEST_STEPS;R1;I1;IWx", "Modified widget index expected and was not found.\n"},
        {"FVRN_MDLR_TEST_STEPS;R1;I1;C_S", "Function CnstrctState expected and was not found.\n"},
    };
    for (const Case &c : Cases) {
        std::string L = RunSteps({c.Step, "FVRN_DSP_VIEW_WINDOW_TWO_VERTICAL;"});
        EXPECT_TRUE(Has(L, c.Message)) << L;
        EXPECT_FALSE(Has(L, "View two graphics windows")) << L;
        EXPECT_FALSE(Has(L, "[Steps]")) << L;
    }
}

TEST_F(AppActionsTest, EveryActionNamedRunsOrIsReportedAndTheProgramEnds)
{
    std::vector<ActionRow> Rows = ActionRows();
    ASSERT_EQ(Rows.size(), 133u);
    std::vector<std::string> Steps;
    for (const ActionRow &a : Rows)
        if (a.Name != "VRN_DSP_EXIT" && a.Name != "VRN_DSP_SYSTEM_TESTING_EXIT")
            Steps.push_back("F" + a.Name + ";");
    /* Exit asks first (the scripted run answers OK) and closes the window. */
    Steps.push_back("FVRN_DSP_EXIT;");
    std::string L = RunSteps(Steps);
    int Handled = 0;
    for (const ActionRow &a : Rows) {
        if (a.Name == "VRN_DSP_SYSTEM_TESTING_EXIT")
            continue;
        if (a.Handled) {
            Handled++;
            EXPECT_TRUE(Has(L, a.Description + "\n")) << a.Name;
        } else
            EXPECT_TRUE(Has(L, "Failed to fetch modeling function \"" + a.Name + "\".\n")) << a.Name;
    }
    EXPECT_EQ(Handled, 87);
    EXPECT_TRUE(Has(L, "Configuration: the testing procedure is already running.\n")) << L;
    EXPECT_TRUE(Has(L, "Leaving Tarvex?")) << L;
}

TEST_F(AppActionsTest, BadBindingLinesAreReportedAndTheRestBinds)
{
    std::string Gestures = "GestureBinding {\n";
    for (int i = 0; i < 1002; i++) {
        std::string Name;
        for (int n = i + 1; n > 0; n /= 4)
            Name += "LRUD"[n % 4];
        Gestures += "  \"" + Name + "\" \"VRN_DSP_VIEW_FRONT\"\n";
    }
    Gestures += "}\n";
    std::string Cfg = WriteConfig("KeyMouseBinding {\n"
                                  "  \"F-13\" \"OPENGL\" \"VRN_DSP_VIEW_FRONT\"\n"
                                  "  \"x\" \"FOO\" \"VRN_DSP_VIEW_FRONT\"\n"
                                  "  \"CS-a\" \"OPENGL\" \"VRN_DSP_NOPE\"\n"
                                  "}\n" +
                                  Gestures);
    std::string L = RunScript(Cfg, "x = 1;\n");
    EXPECT_TRUE(Has(L, "Configuration: invalid function key \"F-13\"; Using F1 instead.\n")) << L;
    EXPECT_TRUE(Has(L, "Configuration: invalid window type: \"FOO\".\n")) << L;
    EXPECT_TRUE(Has(L, "Configuration: illegal command \"VRN_DSP_NOPE\" ().\n"
                       "Configuration: undefined action \"CS-a\" to bind.\n"))
        << L;
    const std::string Max = "Configuration: maximum number of supported gestures (1000) exceeded.\n";
    EXPECT_TRUE(Has(L, Max)) << L;
    EXPECT_EQ(L.find(Max), L.rfind(Max));
}

} // namespace
