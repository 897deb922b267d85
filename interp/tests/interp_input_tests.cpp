/* INCLUDE with real files, the line rules of file input, and hostile input:
 * deep nesting, very long lines, unterminated strings, binary garbage. */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "interp_fixture.h"

namespace fs = std::filesystem;

// Feeds the interpreter statements and script files and checks what comes back: the returned
// output, the status text, or variables read by their upper case names. Write puts a file under a
// temporary directory, Include runs an include statement on it, and Run executes plain text. Many
// of the tests with broken or oversized input finish with ExpectStillWorking, so a parser left in
// a bad state fails the test that caused it and not a later one. SetUp and TearDown create and
// delete the directory around each test.
class InterpInputTest : public InterpTest {
protected:
    fs::path Dir;
    void SetUp() override
    {
        InterpTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's files.
        // Tests within one process share the path, so TearDown has to remove it.
        Dir = fs::temp_directory_path() / ("tarvex_interp_" + std::to_string(::getpid()));
        // create_directories also makes the missing parent, so Dir itself needs no call of its
        // own.
        fs::create_directories(Dir / "sub");
        fs::create_directories(Dir / "env");
    }
    void TearDown() override
    {
        fs::remove_all(Dir);
        // The environment belongs to the process and would outlast the test that sets this
        // variable, changing where later tests look for files.
        unsetenv("VORN_INCLUDE");
        InterpTest::TearDown();
    }
    void Write(const fs::path &p, const std::string &Text)
    {
        // Binary mode writes the bytes as given, which the UTF-8 and garbage tests depend on. The
        // stream closes when the method returns, so the interpreter then opens a complete file.
        std::ofstream f(p, std::ios::binary);
        f << Text;
    }
    // The path is pasted into a quoted string without escaping, so it must not contain a double
    // quote.
    std::string Include(const fs::path &p) { return Run("include(\"" + p.string() + "\");"); }
    /* Checks the interpreter still evaluates after hostile input. */
    void ExpectStillWorking()
    {
        Run("alive = 40 + 2;");
        EXPECT_EQ(Num("ALIVE"), 42.0);
        // A failed statement that left an extra level open would show here as a depth other than
        // 1.
        EXPECT_EQ(VornDBGetDepth(), 1);
    }
};

TEST_F(InterpInputTest, FileLinesCommentsAndCuts)
{
    // Each line tries one rule: # cuts the rest of a line but not inside a string, a 0x7f byte
    // cuts it too, text between the two $ signs is skipped, and the last line has no semicolon.
    // The blank after \x7f is needed because d is a hex digit and C++ would read it as part of the
    // escape.
    Write(Dir / "lines.vrn", "a = 1; # comment; b = 2;\n"
                             "s = \"#x\";\n"
                             "\tt = 1;\n"
                             "c = 3; \x7f d = 4;\n"
                             "comment $ anything ; here $ e = 5;\n"
                             "f = 6\n");
    std::string Out = Include(Dir / "lines");
    EXPECT_EQ(Num("A"), 1.0);
    EXPECT_EQ(Var("B"), nullptr);
    EXPECT_STREQ(Var("S")->U.Str, "#x");
    EXPECT_EQ(Num("C"), 3.0);
    EXPECT_EQ(Var("D"), nullptr);
    EXPECT_EQ(Num("E"), 5.0);
    // Without its semicolon the last statement is incomplete when the file ends, so F must not
    // remain as a variable.
    EXPECT_EQ(Var("F"), nullptr);
    // The echo puts the file name without its extension before the line and shows the tab as
    // blanks.
    EXPECT_NE(Out.find("lines >         t = 1;\n"), std::string::npos) << Out;
    // The cut affects only what is parsed; the echo still shows the comment.
    EXPECT_NE(Out.find("lines > a = 1; # comment; b = 2;\n"), std::string::npos) << Out;
}

TEST_F(InterpInputTest, ElevenNestedIncludesStopAtTen)
{
    // Eleven files, f0 to f10, each but the last including the next. The names inside them have no
    // directory, so the lookup has to find a file that lies beside the one including it.
    for (int i = 0; i <= 10; i++) {
        std::string Text;
        if (i < 10)
            Text = std::string("include(\"f").append(std::to_string(i + 1)).append("\"); ");
        // The assignment follows the include on the same line. It runs only if the rest of that
        // line survives the nested file, so the levels are set from the deepest back to lvl0.
        Text += std::string("lvl").append(std::to_string(i)).append(" = 1;\n");
        Write(Dir / "sub" / std::string("f").append(std::to_string(i)).append(".vrn"), Text);
    }
    std::string Out = Include(Dir / "sub" / "f0.vrn");
    EXPECT_NE(Out.find("File nesting too deep - ignored\n"), std::string::npos) << Out;
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(Num(("LVL" + std::to_string(i)).c_str()), 1.0) << i;
    // f10 would be the eleventh open file. It is ignored, while f9 and the files above it carry on
    // after the refused include.
    EXPECT_EQ(Var("LVL10"), nullptr);
    ExpectStillWorking();
}

TEST_F(InterpInputTest, SearchPlacesAndMissingFiles)
{
    Write(Dir / "env" / "viaenv.vrn", "fromenv = 1;\n");
    Write(Dir / "upper.VRN", "upper = 1;\n");
    std::string Out = Run("include(\"no_such_file_here\");");
    // The message names the file with .vrn added, although the statement gave no extension.
    EXPECT_NE(Out.find("Cannt open file no_such_file_here.vrn - ignored\n"), std::string::npos) << Out;
    // Both ; and : separate the entries. The first two directories do not exist, so the search has
    // to pass over them to reach env.
    setenv("VORN_INCLUDE", ("/no/such/dir;" + (Dir / "nothing").string() + ":" + (Dir / "env").string()).c_str(), 1);
    Run("include(\"viaenv\");");
    EXPECT_EQ(Num("FROMENV"), 1.0);
    // An extension in capitals is accepted as it stands, and the echo below drops it just as it
    // drops .vrn.
    Out = Include(Dir / "upper.VRN");
    EXPECT_EQ(Num("UPPER"), 1.0);
    EXPECT_NE(Out.find("upper > upper = 1;"), std::string::npos) << Out;
}

TEST_F(InterpInputTest, ErrorInAFileClosesIt)
{
    // The error call sits between two assignments: the one before it must keep its effect and the
    // one after it must not run.
    Write(Dir / "err.vrn", "one = 1;\nerror(\"stop here\");\ntwo = 2;\n");
    Include(Dir / "err");
    EXPECT_EQ(Num("ONE"), 1.0);
    EXPECT_EQ(Var("TWO"), nullptr);
    EXPECT_NE(Status().find("stop here"), std::string::npos);
    // Here the failure comes from evaluating an expression and not from an error call, yet it
    // closes the file in the same way, so four stays unset.
    Write(Dir / "evalerr.vrn", "three = 3;\nq = 1 / 0;\nfour = 4;\n");
    std::string Out = Include(Dir / "evalerr");
    EXPECT_NE(Out.find("Division by zero"), std::string::npos) << Out;
    EXPECT_EQ(Var("FOUR"), nullptr);
    ExpectStillWorking();
}

TEST_F(InterpInputTest, ExecRunsAStatement)
{
    // The statement text comes from a variable and has no semicolon; the next call passes a
    // literal holding two statements.
    Run("s = \"ex = 12\"; exec(s);");
    EXPECT_EQ(Num("EX"), 12.0);
    Run("exec(\"ey = 1; ez = 2;\");");
    EXPECT_EQ(Num("EY"), 1.0);
    EXPECT_EQ(Num("EZ"), 2.0);
}

TEST_F(InterpInputTest, DeepNestingAndLongLines)
{
    std::string Open(200, '('), Close(200, ')');
    Run("deep = " + Open + "1" + Close + ";");
    EXPECT_EQ(Num("DEEP"), 1.0);
    std::string Sum = "1";
    // Each turn wraps the sum in one more pair of parentheses and adds 1, so 200 turns on a start
    // of 1 give 201.
    for (int i = 0; i < 200; i++)
        Sum = "(1 + " + Sum + ")";
    Run("sum = " + Sum + ";");
    EXPECT_EQ(Num("SUM"), 201.0);

    std::string Chain = "chain = 1";
    // The text starts at 9 characters and grows by 2, so it ends with 49996 additions. Even
    // without parentheses, a chain this long counts as nesting and passes the limit of 3000.
    while (Chain.size() < 100000)
        Chain += "+1";
    std::string Out = Run(Chain + ";");
    EXPECT_NE(Out.find("Parsing Error: Expression nested too deeply - more than 3000 levels\n"), std::string::npos);
    EXPECT_EQ(Var("CHAIN"), nullptr);

    std::string Neg = "neg = ";
    for (int i = 0; i < 20000; i++)
        Neg += "-(";
    // As many parentheses are closed as were opened, so the depth is the only thing wrong with the
    // statement.
    Neg += "1" + std::string(20000, ')') + ";";
    Out = Run(Neg);
    EXPECT_NE(Out.find("nested too deeply"), std::string::npos);

    std::string Long = "str = \"" + std::string(100000, 'x') + "\";";
    Out = Run(Long);
    EXPECT_NE(Out.find("Parsing Error: String too long - xxxx"), std::string::npos);
    // The identifier is reported in capitals, so names are already converted when the length check
    // fails.
    std::string Ident = "v" + std::string(100000, 'a') + " = 1;";
    Out = Run(Ident);
    EXPECT_NE(Out.find("Parsing Error: String too long - VAAAA"), std::string::npos);
    ExpectStillWorking();
}

TEST_F(InterpInputTest, ExpressionsNestedBeyondAThousandLevelsPrintOnlyTheirValue)
{
    /* 1500 levels: past the 1024 at which the evaluator's next statement */
    /* level begins, within the parser's bound.                            */
    std::string Chain = "1";
    for (int i = 0; i < 1500; i++)
        Chain += "+1";
    std::string Out = Run("deep = " + Chain + ";");
    EXPECT_EQ(Num("DEEP"), 1501.0);
    // An assignment prints no value. The substr in the failure text needs at least 200 characters
    // of output, which the echo of the long chain supplies.
    EXPECT_EQ(Out.find("[NUMBER"), std::string::npos) << Out.substr(Out.size() - 200);
    Out = Run(Chain + ";");
    std::size_t First = Out.find("[NUMBER");
    EXPECT_NE(Out.find("\n    [NUMBER 1501]\n"), std::string::npos) << Out.substr(Out.size() - 200);
    // A second match would mean that an inner level printed its partial sum as well. The search
    // starts one past the first match so as not to find it again.
    EXPECT_EQ(Out.find("[NUMBER", First + 1), std::string::npos) << Out.substr(Out.size() - 200);
}

TEST_F(InterpInputTest, UnterminatedStringAndUnclosedParenthesis)
{
    /* Input runs out inside the statement: it is dropped without an error. */
    std::string Out = Run("u = \"abc;");
    // The whole output is compared, so any extra parser message would fail the test. U had already
    // been entered when the input ran out, and the cleanup line reports its removal.
    EXPECT_EQ(Out, "Vorn> u = \"abc;\nError: undefined object \"U\" has been removed from global data base.\n");
    Out = Run("w = (1 + 2");
    EXPECT_EQ(Out, "Vorn> w = (1 + 2\nError: undefined object \"W\" has been removed from global data base.\n");
    Out = Run("s = \"bad\x01\";");
    // A control byte inside a string ends it with the same message as an overlong one, followed by
    // the text read so far.
    EXPECT_NE(Out.find("Parsing Error: String too long - bad\n"), std::string::npos) << Out;
    ExpectStillWorking();
}

TEST_F(InterpInputTest, StringsAndFileLinesCarryUtf8)
{
    /* Two and three byte characters, one of four bytes (an emoji). */
    const char *Texts[] = {"caf\xc3\xa9", "\xce\xa9mega", "\xe2\x82\xac 5", "\xf0\x9f\x99\x82"};
    for (const char *t : Texts) {
        Run(std::string("s = \"") + t + "\";");
        ASSERT_NE(Var("S"), nullptr) << t;
        EXPECT_STREQ(Var("S")->U.Str, t);
        // One assignment follows the string on its line and another stands on the next line, which
        // shows that multi-byte text does not make the reader lose its place.
        Write(Dir / "utf8.vrn", std::string("f = \"") + t + "\"; g = 2;\nh = 3;\n");
        Include(Dir / "utf8");
        ASSERT_NE(Var("F"), nullptr) << t;
        EXPECT_STREQ(Var("F")->U.Str, t);
        EXPECT_EQ(Num("G"), 2.0) << t;
        EXPECT_EQ(Num("H"), 3.0) << t;
    }
    struct Case {
        const char *Text, *Error;
    } Bad[] = {
        /* A lead byte without its continuation, a lone continuation byte, */
        /* an overlong form and a surrogate.                              */
        {"s = \"bad\xc3\";", "Parsing Error: Not UTF-8 text in string - bad\n"},
        {"s = \"bad\xa9\";", "Parsing Error: Not UTF-8 text in string - bad\n"},
        {"s = \"x\xc0\xafy\";", "Parsing Error: Not UTF-8 text in string - x\n"},
        {"s = \"x\xed\xa0\x80\";", "Parsing Error: Not UTF-8 text in string - x\n"},
        /* Outside a string a character is named whole, a stray byte by code. */
        {"x = 1 \xc3\xa9 2;", "Parsing Error: Undefined token - \xc3\xa9\n"},
        {"x = 1 \xff 2;", "Parsing Error: Undefined token - \\xFF\n"},
    };
    for (const Case &c : Bad) {
        std::string Out = Run(c.Text);
        EXPECT_NE(Out.find(c.Error), std::string::npos) << c.Text << "\n" << Out;
        // Checked after each bad text, so the failure can be tied to the case that left the parser
        // broken.
        ExpectStillWorking();
    }
}

TEST_F(InterpInputTest, BinaryGarbage)
{
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 Rng(1234);
    for (int Round = 0; Round < 40; Round++) {
        std::string Text;
        // The values run from 1 to 255. A zero byte would end the C string early and leave the
        // rest of the round untested.
        for (int i = 0; i < 3000; i++)
            Text.push_back(static_cast<char>(1 + Rng() % 255));
        TarvexInterpExecuteText(Text.c_str(), 1);
    }
    std::string Bytes;
    // A file has no terminator, so zero bytes are included here.
    for (int i = 0; i < 20000; i++)
        Bytes.push_back(static_cast<char>(Rng() % 256));
    Write(Dir / "garbage.vrn", Bytes);
    Include(Dir / "garbage");
    ExpectStillWorking();
}

TEST_F(InterpInputTest, LogFile)
{
    fs::path Log = Dir / "log.txt";
    std::string Out = Run("logfile(1);");
    EXPECT_NE(Out.find("Failed to open log file \"\""), std::string::npos) << Out;
    // The order matters: the name is given first, 1 then opens the log and 0 closes it. x is shown
    // while the log is open and y after it is closed, so only X may appear in the file.
    Run("logfile(\"" + Log.string() + "\"); logfile(1); x = 5; x; logfile(0); y = 6; y;");
    std::ifstream f(Log);
    std::string Text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(Text.find("X          (2) - Numeric   type"), std::string::npos) << Text;
    EXPECT_EQ(Text.find("Y    "), std::string::npos) << Text;
    // Clears the name so that the interpreter does not keep a path into the directory that
    // TearDown deletes.
    Run("logfile(\"\");");
}
