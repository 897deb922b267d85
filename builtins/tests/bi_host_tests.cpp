/*
 * Checks the built-ins that deal with the world around the interpreter: a line asked from the
 * user, a help file on disk and the log that lists variables. Each test runs script text and
 * compares what it printed or logged. The user's reply comes from a hooks object, active through a
 * scope object in the test, and the help file is found through an environment variable that is
 * restored at the end.
 */
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "builtins_fixture.h"
#include "TarvexTestInterpHost.h"

namespace {

class HostTest : public BuiltinsTest {};

TEST_F(HostTest, GetLineReadsTheRequestedType)
{
    TarvexTestInterpHooksClass Hooks;
    TarvexTestInterpScope Scope(&Hooks);
    // The argument of getline asks for a type, but a reply that does not fit comes back as a
    // string: "abc" for getline(3) prints as abc. A null Reply stands for no answer.
    const struct {
        const char *Reply;
        const char *Script;
        const char *Expected;
    } Cases[] = {
        {"1,2,3", "printf(\"%pg\", list(getline(3)));", "1, 2, 3"},
        {"1 2 3", "printf(\"%vg\", list(getline(4)));", "1, 2, 3"},
        {"2.5", "printf(\"%g\", list(getline(2)));", "2.5"},
        {"1,0,0,4", "printf(\"%Pg\", list(getline(5)));", "1, 0, 0, 4"},
        {"abc", "printf(\"%s\", list(getline(3)));", "abc"},
        {"7", "printf(\"%s\", list(getline(9)));", "7"},
        {nullptr, "printf(\"[%s]\", list(getline(2)));", "[]"},
    };
    for (const auto &c : Cases) {
        if (c.Reply != nullptr)
            Hooks.Reply = c.Reply;
        else
            Hooks.Reply.reset();
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
    }
    EXPECT_EQ(Hooks.Caption, "Vorn Interpreter get line:");
    EXPECT_EQ(Hooks.Prompt, "Line:");
}

TEST_F(HostTest, HelpPrintsOneSectionOfTheHelpFile)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before help
    // reads it. One leading blank per line is dropped in the output.
    std::ofstream(Path("vorn.hlp")) << "Commands\n The commands:\n  box, sphere\n$\nBox\n A box.\n$\n";
    const char *OldPath = std::getenv("VORN_DATA_PATH");
    // Copied, because setenv may invalidate the pointer getenv returned.
    std::string Saved = OldPath != nullptr ? OldPath : "";
    setenv("VORN_DATA_PATH", Dir.c_str(), 1);
    EXPECT_EQ(Out("help(\"\");"), "The commands:\n box, sphere\n");
    EXPECT_EQ(Out("help(\"BOX\");"), "A box.\n");
    EXPECT_EQ(Out("help(\"torus\");"), "No help on torus\n");
    std::filesystem::remove(Path("vorn.hlp"));
    // rfind from position 0 tests for a prefix, so the path in the message does not matter.
    EXPECT_EQ(Out("help(\"box\");").rfind("Cannot open help file \"", 0), 0u);
    if (OldPath != nullptr)
        setenv("VORN_DATA_PATH", Saved.c_str(), 1);
    else
        unsetenv("VORN_DATA_PATH");
}

} // namespace

namespace {

TEST_F(HostTest, VarListNamesEveryVariableAndDescribesOnRequest)
{
    Out("k = 42;");
    // Marks the log's end, so that Since sees only what the next command adds.
    std::size_t From = Sink.Entries.size();
    TarvexInterpExecuteText("varlist(0);", 1);
    std::string Warn = Since(From, VRN_DSP_LOG_INTERP_WARN), Info = Since(From, VRN_DSP_LOG_INTERP_INFO);
    EXPECT_EQ(Warn, "VORN Interpreter objects:\n\n");
    EXPECT_NE(Info.find("Object \"K\", type \"numeric\".\n"), std::string::npos) << Info;
    EXPECT_NE(Info.find("Object \"RESOLUTION\""), std::string::npos);
    EXPECT_EQ(Since(From, VRN_DSP_LOG_INFO), "");

    From = Sink.Entries.size();
    TarvexInterpExecuteText("varlist(1);", 1);
    EXPECT_NE(Since(From, VRN_DSP_LOG_INTERP_INFO).find("    Object \"K\""), std::string::npos);
    EXPECT_NE(Since(From, VRN_DSP_LOG_INFO).find("[NUMBER 42]"), std::string::npos) << Since(From, VRN_DSP_LOG_INFO);
}

} // namespace
