/*
 * Checks where log texts go and in what form: to the installed sink, to the early handler while
 * there is no sink, or to stderr when neither is installed. The sink, the handler, the echo switch
 * and the last echoed text are process-wide, so the fixture resets the first three around each
 * test and ForgetLastEcho deals with the fourth. Recording classes stand in for the receivers and
 * keep what they are given for comparison. The last test checks the repeat rule of the status pane
 * on plain strings, without a sink.
 */
#include "VrnDspBsLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Entry {
    std::string Text;
    VrnDspLogColourStruct Colour;
    int Level;
};

class RecordingSink : public VrnDspLogSinkClass {
public:
    std::vector<Entry> Entries;
    // The text is copied into the entry, so entries can be compared after the caller's buffer is
    // gone.
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &Colour, int Level) override
    {
        Entries.push_back({Text, Colour, Level});
    }
};

// Keeps the two early paths in separate lists, so a test can tell which one a text took. The
// source position is only checked for being present, as its line number changes with the log's own
// code.
class RecordingEarly : public VrnDspLogEarlyHandlerClass {
public:
    std::vector<std::string> Boxes, ToolkitLog, Funcs;
    void FatalBox(const char *Text) override { Boxes.push_back(Text); }
    void ToolkitErrorLog(const char *Text, const char *File, int Line, const char *Func) override
    {
        ToolkitLog.push_back(Text);
        Funcs.push_back(Func);
        EXPECT_NE(File, nullptr);
        EXPECT_GT(Line, 0);
    }
};

/* Each test starts without sink, handler or echo and restores that.      */
class LogTest : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The sinks and handlers are locals of the test bodies, so TearDown must unhook them before
    // anything logs again.
    static void Reset()
    {
        TarvexLogSetSink(nullptr);
        TarvexLogSetEarlyHandler(nullptr);
        TarvexLogSetConsoleEcho(false);
    }
    /* Clears the remembered echo so tests do not see each other's texts.  */
    static void ForgetLastEcho()
    {
        bool Was = TarvexLogConsoleEcho();
        TarvexLogSetConsoleEcho(true);
        testing::internal::CaptureStderr();
        TarvexLogPutStr("\x01", 99);
        testing::internal::GetCapturedStderr();
        TarvexLogSetConsoleEcho(Was);
    }
};

bool SameColour(const VrnDspLogColourStruct &C, int R, int G, int B)
{
    return C.IsSet && C.Red == R && C.Green == G && C.Blue == B;
}

} // namespace

TEST_F(LogTest, EachFunctionReachesTheSinkAtItsLevelAndColour)
{
    RecordingSink Sink;
    TarvexLogSetSink(&Sink);
    TarvexLogPutStr("put0", 0);
    TarvexLogInterpPutStr("interp");
    TarvexLogPrintLine("line");
    TarvexLogInfoPrintf("info %d", 1);
    TarvexLogWarnPrintf("warn %s", "x");
    TarvexLogErrPrintf("err %.2f", 2.5);
    TarvexLogInterpInfoPrintf("ii");
    TarvexLogInterpWarnPrintf("iw");
    TarvexLogInterpErrPrintf("ie");
    TarvexLogPutStr("status", 6);
    TarvexLogPutStr("high", 7);

    // Levels 3 to 5 repeat the colours of 0 to 2: green for information, blue for warnings, red
    // for errors. Level 6 shares the warning blue. Level 7 has no colour, so its R, G and B are
    // placeholders that the loop does not compare.
    struct Want {
        const char *Text;
        int Level;
        int R, G, B;
        bool Set;
    } Wants[] = {
        {"put0", 0, 0, 80, 0, true},    {"interp", 3, 0, 80, 0, true},  {"line", 0, 0, 80, 0, true},
        {"info 1", 0, 0, 80, 0, true},  {"warn x", 1, 0, 0, 120, true}, {"err 2.50", 2, 192, 0, 0, true},
        {"ii", 3, 0, 80, 0, true},      {"iw", 4, 0, 0, 120, true},     {"ie", 5, 192, 0, 0, true},
        {"status", 6, 0, 0, 120, true}, {"high", 7, 0, 0, 0, false},
    };
    // This has to be an ASSERT, because the loop below indexes Entries by the size of Wants.
    ASSERT_EQ(Sink.Entries.size(), std::size(Wants));
    for (std::size_t i = 0; i < std::size(Wants); i++) {
        const Entry &E = Sink.Entries[i];
        EXPECT_EQ(E.Text, Wants[i].Text);
        EXPECT_EQ(E.Level, Wants[i].Level);
        if (Wants[i].Set)
            EXPECT_TRUE(SameColour(E.Colour, Wants[i].R, Wants[i].G, Wants[i].B)) << i;
        else
            EXPECT_FALSE(E.Colour.IsSet) << i;
    }
}

TEST_F(LogTest, LongFormattedTextsAreNotCut)
{
    RecordingSink Sink;
    TarvexLogSetSink(&Sink);
    // Far longer than a typical fixed formatting buffer, so any cut would show in the comparison.
    std::string Long(10000, 'q');
    TarvexLogErrPrintf("[%s]: %s", "Menu Label", Long.c_str());
    ASSERT_EQ(Sink.Entries.size(), 1u);
    EXPECT_EQ(Sink.Entries[0].Text, "[Menu Label]: " + Long);
}

TEST_F(LogTest, PluginFunctionLinesCarryTheMenuLabel)
{
    RecordingSink Sink;
    TarvexLogSetSink(&Sink);
    TarvexLogFuncPutStr("Ruled Surface", "Select two curves.\n", 6);
    // An empty text must not leave a line with the bare label, hence the single entry expected
    // below.
    TarvexLogFuncPutStr("Ruled Surface", "", 6);
    ASSERT_EQ(Sink.Entries.size(), 1u);
    EXPECT_EQ(Sink.Entries[0].Text, "[Ruled Surface]: Select two curves.\n");
    EXPECT_EQ(Sink.Entries[0].Level, 6);
}

TEST_F(LogTest, EmptyTextIsNeitherPrintedNorEchoed)
{
    RecordingSink Sink;
    TarvexLogSetSink(&Sink);
    TarvexLogSetConsoleEcho(true);
    testing::internal::CaptureStderr();
    TarvexLogPutStr("", 0);
    // Null counts as empty text, also at level 6, where a newline would otherwise be added to the
    // echo.
    TarvexLogPutStr(nullptr, 6);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(Sink.Entries.empty());
}

TEST_F(LogTest, ConsoleEchoSkipsExactRepeatsOfPutStrOnly)
{
    // The last echo outlives a test, so without this a text left by an earlier one could suppress
    // the first line here.
    ForgetLastEcho();
    RecordingSink Sink;
    TarvexLogSetSink(&Sink);
    TarvexLogSetConsoleEcho(true);
    testing::internal::CaptureStderr();
    TarvexLogPutStr("same\n", 0);
    TarvexLogPutStr("same\n", 5); /* repeat at another level: skipped */
    TarvexLogPutStr("other", 0); /* no newline added at level 0 */
    TarvexLogPutStr("same\n", 2); /* appears again after a different one */
    TarvexLogPutStr("stat", 6); /* level 6 gets a newline */
    TarvexLogPutStr("stat", 6);
    TarvexLogInfoPrintf("pf\n");
    TarvexLogInfoPrintf("pf\n"); /* the printf family never compares */
    TarvexLogPutStr("pf\n", 0); /* printf did not become the last echo */
    TarvexLogPutStr("line\n", 3);
    TarvexLogPutStr("line", 6); /* with its newline, the same line */
    // Of the eleven calls, three are skipped: the second "same", the second "stat" and the final
    // "line". The comparison uses the text as echoed, with its added newline, which is why "line"
    // at level 6 equals "line\n" at level 3.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "same\nothersame\nstat\npf\npf\npf\nline\n");
    /* The panes get every text; only the console skips. */
    EXPECT_EQ(Sink.Entries.size(), 11u);
}

TEST_F(LogTest, WithoutEchoNothingReachesStderrWhenASinkExists)
{
    RecordingSink Sink;
    TarvexLogSetSink(&Sink);
    testing::internal::CaptureStderr();
    TarvexLogPutStr("quiet", 0);
    TarvexLogErrPrintf("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogTest, BeforeTheMainWindowPutStrOpensTheBoxAndPrintfGoesToTheToolkitLog)
{
    RecordingEarly Early;
    TarvexLogSetEarlyHandler(&Early);
    TarvexLogErrPrintf("cfg error %d\n", 3);
    TarvexLogPutStr("usage text\n", 2);
    // Each call must take just one path: the printf family the toolkit log, PutStr the fatal box.
    // ASSERT guards the element access that follows.
    ASSERT_EQ(Early.ToolkitLog.size(), 1u);
    EXPECT_EQ(Early.ToolkitLog[0], "cfg error 3\n");
    // The name passed on is that of the public log function called, not of a shared helper beneath
    // it.
    EXPECT_EQ(Early.Funcs[0], "TarvexLogErrPrintf");
    ASSERT_EQ(Early.Boxes.size(), 1u);
    EXPECT_EQ(Early.Boxes[0], "usage text\n");

    /* Once a sink is there, the early path is no longer taken. */
    RecordingSink Sink;
    // The early handler stays installed here, which shows that a sink takes precedence over it.
    TarvexLogSetSink(&Sink);
    TarvexLogPutStr("late\n", 2);
    EXPECT_EQ(Early.Boxes.size(), 1u);
    EXPECT_EQ(Sink.Entries.size(), 1u);
}

TEST_F(LogTest, WithNothingInstalledTextsGoToStderr)
{
    testing::internal::CaptureStderr();
    TarvexLogPutStr("boxed\n", 2);
    TarvexLogWarnPrintf("logged %d\n", 7);
    // The prefix marks only the text that would have opened the box; the printf text goes out as
    // formatted.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tarvex Fatal Error: boxed\nlogged 7\n");
}

TEST_F(LogTest, StatusPaneDropsATextTheLastLineBeginsWith)
{
    // The last line is the one ended by the final line feed, and the new text must match from its
    // start. With "Ready\n", "Rea" is a repeat, but "Ready!" is longer than the line and "eady"
    // starts too late.
    struct Case {
        const char *Pane, *Text;
        bool Repeat;
    } Cases[] = {
        {"", "a", false}, /* empty pane */
        {"Ready", "Ready", false}, /* a single line: last line empty */
        {"Ready\n", "Ready", true},
        {"Ready\n", "Rea", true}, /* the last line begins with it */
        {"Ready\n", "Ready!", false},
        {"Ready\n", "eady", false},
        {"one\ntwo\n", "one", false}, /* only the last line counts */
        {"one\ntwo\n", "two", true},
        {"\n", "x", false},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(TarvexLogStatusIsRepeat(C.Pane, C.Text), C.Repeat) << '"' << C.Pane << "\" / \"" << C.Text << '"';
}
