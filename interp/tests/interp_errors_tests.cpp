/* The fixed parse and evaluation error texts, and that evaluation goes on. */
#include "vorn/lib_errors.h"

#include "interp_fixture.h"

namespace {

// A table pairs faulty statements with the message each must print, and one loop runs them all,
// each followed by a good assignment that proves the interpreter has recovered. The remaining
// tests cover errors raised by built-in functions and by the kernel libraries, which go to the
// status log and not to the interpreter's output. A check therefore has to look in the right
// place: Run returns the interpreter's output, Status the status log.
struct ErrorCase {
    const char *Statement;
    const char *Expected;
};

// Expected is searched for as a substring: an entry ending in a newline also fixes the end of the
// message, the others leave it open. Every statement must end with a semicolon, because another
// one is appended to it. In 1 + "a" * 2 the product is evaluated first, so the message names * and
// not +.
const ErrorCase Cases[] = {
    {"foo(1);", "Parsing Error: Undefined function - FOO\n"},
    {"a + b);", "Parsing Error: Parenthesis mismatch - \n"},
    {"x = (1 + 2;", "Parsing Error: Parenthesis mismatch - \n"},
    {"x = sin();", "Parsing Error: Parameters expected in func SIN\n"},
    {"x = nil(1);", "Parsing Error: No Parameters expected in func NIL\n"},
    {"x = 1 @ 2;", "Parsing Error: Undefined token - @\n"},
    {"x = 1 & 2;", "Parsing Error: Undefined token - & \n"},
    {"x = 1 2;", "Parsing Error: Wrong syntax\n"},
    {"x = sin 2;", "Parsing Error: Wrong # of operands - Found SIN\n"},
    {"x = 2 + ;", "Parsing Error: Parameter Expected - Found +\n"},
    {"x = sin(1, 2);", "Eval Error: Number of func. param. mismatch - 1 expected in function \"SIN\", 2 found\n"},
    {"x = sin(\"a\");", "Eval Error: Parameter type mismatch - Func SIN, parameter 1\n"},
    {"x = sin(undefd);", "Eval Error: Parameter type mismatch - Func SIN, undefined parameter 1\n"},
    {"x = 1 / 0;", "Eval Error: Division by zero - Expression \"1/0\"\n"},
    {"x = 1 + \"a\" * 2;", "Eval Error: Parameter type mismatch - Operator \"*\""},
    {"x = point(1, 2, 3) + \"s\";", "Eval Error: Parameter type mismatch - Operator \"+\""},
    {"x = y2 + 1;", "Eval Error: No such object defined - Object = Y2, Type 0\n"},
    {"1 = 2;", "Eval Error: Lval is not a parameter - 1\n"},
    /* A constant's name is no variable: the message names it. */
    {"e1 = 2;", "Eval Error: Lval is not a parameter - E1 is the name of the constant 1100\n"},
    {"x = 2; Pi = x * 2;", "Eval Error: Lval is not a parameter - PI is the name of the constant 3.14159\n"},
    {"kv_open = function(a): return = a;",
     "Eval Error: Lval is not a parameter - KV_OPEN is the name of the constant -10000\n"},
    {"x = sin(exit());", "Eval Error: Parameter type mismatch - Procedure EXIT\n"},
    {"x = point(1,0,0) < point(0,1,0);", "Eval Error: Only equality or non equality test is valid for these objects"},
    {"x = 1 == \"a\";", "Eval Error: Incomparable object types found"},
    {"if (\"a\", x = 1);", "Eval Error: Condition of if clause is illegal"},
    {"if (1);", "Eval Error: Number of func. param. mismatch - IF clause (2 or 3 expected, found 1)"},
    {"x = ctlpt(e2, 1);", "Eval Error: Number of func. param. mismatch - 2 expected in function \"ctlpt\""},
    {"x = ctlpt(7, 1);", "Eval Error: Parameter type mismatch - E{1-9} or P{1-9} point type expected"},
};

} // namespace

TEST_F(InterpTest, FixedErrorTextsAndTheNextStatementRuns)
{
    for (const ErrorCase &c : Cases) {
        // Both statements travel in one text, so AFTER is set only if the error leaves the rest of
        // that text intact.
        std::string Out = Run(std::string(c.Statement) + " after = 1;");
        EXPECT_NE(Out.find(c.Expected), std::string::npos) << c.Statement << "\n" << Out;
        EXPECT_EQ(Num("AFTER"), 1.0) << c.Statement;
        // Setting the flag back to 0 keeps the 1 from this case from satisfying the check of the
        // next one.
        Run("free(after); after = 0;");
    }
}

TEST_F(InterpTest, BuiltinErrorsGoToTheStatusBarAndFlushTheInput)
{
    // The percent signs must come out unchanged. Used as a printf format, the text would make %s
    // read an argument that was never passed.
    std::string Out = Run("error(\"bad 100% %s thing\"); n = 2;");
    EXPECT_NE(Status().find("bad 100% %s thing"), std::string::npos) << Status();
    EXPECT_EQ(Out.find("Eval Error"), std::string::npos) << Out;
    EXPECT_EQ(Num("N"), 2.0);
}

TEST_F(InterpTest, UnbuiltBuiltinsReportNotImplemented)
{
    // A built-in that yields no object leaves the assignment undone, so B does not come into
    // being.
    Run("b = box(vector(0, 0, 0), 1, 1, 1); c = 3;");
    EXPECT_NE(Status().find("BOX: not implemented"), std::string::npos) << Status();
    EXPECT_EQ(Var("B"), nullptr);
    EXPECT_EQ(Num("C"), 3.0);
}

TEST_F(InterpTest, UndefinedVariablesOfFailedStatementsAreRemoved)
{
    // The message shows that the mere mention of zz had entered it in the database. It has to be
    // removed on failure, or an object without a value would stay behind.
    std::string Out = Run("q = zz + 1;");
    EXPECT_NE(Out.find("Error: undefined object \"ZZ\" has been removed from global data base.\n"), std::string::npos)
        << Out;
    EXPECT_EQ(Var("ZZ"), nullptr);
    EXPECT_EQ(Var("Q"), nullptr);
}

TEST_F(InterpTest, KernelMessagesReachTheStatusBarWithoutControlChars)
{
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // \x01 and d would be read as \x01d.
    EXPECT_EQ(TarvexStripControlChars("a\tb\nc\x01"
                                      "d"),
              "abcd");
    // C3 A9 is one character in UTF-8. Its bytes are negative where char is signed, so a plain
    // "less than 32" test would strip them.
    EXPECT_EQ(TarvexStripControlChars("caf\xc3\xa9\x01"), "caf\xc3\xa9");
    VornInformationMsg("note\n");
    VornWarningMsg("careful\x07");
    // In spite of their names these calls must return here, which relies on the handlers that the
    // fixture's SetUp installs.
    IPFatalError(VORN_ERR_NULL_ARGUMENT);
    CagdFatalError(VORN_ERR_NULL_ARGUMENT);
    MiscFatalError(VORN_ERR_NULL_ARGUMENT, " extra");
    std::string s = Status();
    EXPECT_NE(s.find("Vorn Info: note"), std::string::npos) << s;
    EXPECT_NE(s.find("Vorn Warning: careful"), std::string::npos) << s;
    EXPECT_NE(s.find("PRSR_LIB fatal error: "), std::string::npos) << s;
    EXPECT_NE(s.find("CAGD_LIB fatal error: "), std::string::npos) << s;
    EXPECT_NE(s.find(" extra"), std::string::npos) << s;
    EXPECT_EQ(s.find('\x07'), std::string::npos);
}
