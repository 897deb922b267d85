/* IF, WHILE and FOR, and user-defined functions and procedures. */
#include <cmath>

#include "interp_fixture.h"

// Script text is run through the interpreter, and its effect is read back from the object database
// with Num and Var or searched for in the captured output. Variables persist from one Run to the
// next within a test, so later statements build on earlier ones, while SetUp resets everything
// between tests. The scripts write names in lower case but the lookups use upper case, the form in
// which the interpreter stores them. A database depth of 1 after a call shows that the levels
// holding its locals have been popped.
TEST_F(InterpTest, ForLoopsWithPositiveNegativeAndFractionalSteps)
{
    Run("s = 0; for (i = 1, 1, 3, s = s + i);");
    EXPECT_EQ(Num("S"), 6.0);
    // The digits record the order of the passes: 0 * 10 + 3 = 3, then 32, then 321.
    Run("t = 0; for (i = 3, -1, 1, t = t * 10 + i);");
    EXPECT_EQ(Num("T"), 321.0);
    // From 1 to 2 by 0.1 makes 11 passes, both ends included. 0.1 has no exact binary form, so the
    // last value can land slightly beyond 2; the loop must still run that pass, and LAST is
    // compared with a tolerance.
    Run("n = 0; last = 0; for (j = 1, 0.1, 2, n = n + 1: last = j);");
    EXPECT_EQ(Num("N"), 11.0);
    EXPECT_NEAR(Num("LAST"), 2.0, 1e-9);
    // The start already lies past the end for a positive step, so the body does not run even once.
    Run("m = 0; for (k = 1, 1, 0, m = m + 1);");
    EXPECT_EQ(Num("M"), 0.0);
    /* Assigning the iteration variable does not change the number of passes. */
    Run("c = 0; for (i = 1, 1, 4, c = c + 1: i = 100);");
    EXPECT_EQ(Num("C"), 4.0);
    /* A zero step runs its single pass and stops. */
    Run("z = 0; for (i = 1, 0, 1, z = z + 1);");
    EXPECT_EQ(Num("Z"), 1.0);
}

TEST_F(InterpTest, ForLoopBodyPrintsExpressionStatements)
{
    /* The printed values, not the echo of the statement. */
    std::string Out = Run("for (i = 1, 1, 2, i * 10);");
    EXPECT_NE(Out.find("\n    [NUMBER 10]\n"), std::string::npos) << Out;
    EXPECT_NE(Out.find("\n    [NUMBER 20]\n"), std::string::npos) << Out;
}

TEST_F(InterpTest, ForLoopStopsWhenItsVariableIsReplacedRetypedOrFreed)
{
    /* Each pass prints i * 10; the body then takes the variable away. */
    const char *Bodies[] = {"i = list(i)", "i = \"text\"", "reset()"};
    // The first pass prints 1 * 10 before the body spoils i. A second pass would print 20, so its
    // absence shows that the loop stopped at once instead of reading a variable that is no longer
    // a number.
    for (const char *Body : Bodies) {
        std::string Out = Run(std::string("for (i = 1, 1, 3, i * 10: ") + Body + ");");
        EXPECT_NE(Out.find("\n    [NUMBER 10]\n"), std::string::npos) << Body << "\n" << Out;
        EXPECT_EQ(Out.find("[NUMBER 20]"), std::string::npos) << Body << "\n" << Out;
        EXPECT_NE(Out.find("Eval Error: Iteration var. type modified or freed - I\n"), std::string::npos)
            << Body << "\n"
            << Out;
        Run("reset();");
    }
}

TEST_F(InterpTest, ForLoopsOverLocalsOfRecursiveCalls)
{
    /* t(n) = n + t(1) + ... + t(n - 1) = 2^n - 1: every call runs its own */
    /* loop over its own local k while the inner calls run theirs.         */
    Run("t = function(n): return = n;");
    // With no passes for n = 1, t(1) = 1; then t(2) = 2 + 1 = 3, t(3) = 3 + 1 + 3 = 7 and t(8) =
    // 255. If the calls shared one k or one s, an inner loop would disturb the outer one and the
    // sum would differ.
    Run("t = function(n): s: k: s = n: for (k = 1, 1, n - 1, s = s + t(k)): return = s; r = t(8);");
    EXPECT_EQ(Num("R"), 255.0);
    EXPECT_EQ(Var("K"), nullptr);
    EXPECT_EQ(VornDBGetDepth(), 1);
}

TEST_F(InterpTest, WhileThresholds)
{
    struct Case {
        const char *Cond;
        // The expected values agree with truncating c + 0.5 to an integer and testing for
        // non-zero: 0.4 gives 0, 0.5 gives 1, -1 gives 0 (from -0.5) and -1.5 gives -1. The body
        // clears c, so a true condition yields exactly one pass.
        double Expected;
    } Cases[] = {{"0.4", 0}, {"0.5", 1}, {"-1", 0}, {"-1.5", 1}};
    for (const Case &c : Cases) {
        Run(std::string("w = 0; c = ") + c.Cond + "; while (c, w = w + 1: c = 0);");
        EXPECT_EQ(Num("W"), c.Expected) << c.Cond;
    }
    Run("i = 0; p = 1; while (i < 10, p = p * 2: i = i + 1);");
    EXPECT_EQ(Num("P"), 1024.0);
}

TEST_F(InterpTest, IfThresholdsAndElse)
{
    // IF has a much finer threshold than WHILE: 0.000001 still counts as false, but 0.00001 is
    // true.
    Run("if (0.000001, a = 1, a = 2);");
    EXPECT_EQ(Num("A"), 2.0);
    Run("if (0.00001, b = 1, b = 2);");
    EXPECT_EQ(Num("B"), 1.0);
    Run("c = 5; if (c > 3, c = 0);");
    EXPECT_EQ(Num("C"), 0.0);
    // With a false condition and no else part, the assignment is not evaluated, so D is never
    // created.
    Run("if (1 != 1, d = 1);");
    EXPECT_EQ(Var("D"), nullptr);
}

TEST_F(InterpTest, LogicalOperators)
{
    Run("a = (1 && 0); b = (1 || 0); c = !0; d = (0.000001 || 0); e = 2 >= 2; f = \"abc\" < \"abd\";");
    /* '=' binds tighter than && and ||. */
    Run("g = 1 && 0;");
    // The text groups as (g = 1) && 0, so g keeps 1. This is why the assignments to a, b and d
    // above need their parentheses.
    EXPECT_EQ(Num("G"), 1.0);
    EXPECT_EQ(Num("A"), 0.0);
    EXPECT_EQ(Num("B"), 1.0);
    EXPECT_EQ(Num("C"), 1.0);
    EXPECT_EQ(Num("D"), 0.0);
    EXPECT_EQ(Num("E"), 1.0);
    EXPECT_EQ(Num("F"), 1.0);
}

TEST_F(InterpTest, UserFunctionsReturnValues)
{
    std::string Out = Run("sq = function(x): return = x * x; sq(4);");
    EXPECT_NE(Out.find("\n    [NUMBER 16]\n"), std::string::npos) << Out;
    Run("y = sq(1.5) + sq(2);");
    EXPECT_DOUBLE_EQ(Num("Y"), 6.25);
    // A bare name ahead of the body's statements, here c, declares a local. It goes away with the
    // call, so C is undefined afterwards.
    Run("hyp = function(a, b): c: c = a * a + b * b: return = sqrt(c); h = hyp(3, 4);");
    EXPECT_DOUBLE_EQ(Num("H"), 5.0);
    EXPECT_EQ(Var("C"), nullptr);
}

TEST_F(InterpTest, RecursiveFunctions)
{
    // A call to an unknown function is a parsing error, so a stub must make the name known before
    // the recursive body that calls it can be parsed.
    Run("fact = function(n): return = 1;");
    Run("fact = function(n): if (n <= 1, return = 1, return = n * fact(n - 1)); f = fact(10);");
    EXPECT_EQ(Num("F"), 3628800.0);
    Run("fib = function(n): return = 0;");
    Run("fib = function(n): if (n < 2, return = n, return = fib(n - 1) + fib(n - 2)); g = fib(15);");
    EXPECT_EQ(Num("G"), 610.0);
    /* One entry per function, however often redefined. */
    IPObjectStruct *l = Var("USR_FN_LIST");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(IPListObjectLength(l), 2);
}

TEST_F(InterpTest, ProceduresKeepTheirLocalsLocal)
{
    Run("total = 0; p = procedure(a, b): c: c = a + b: total = total + c;");
    // total is neither a parameter nor a declared local, so the assignment inside the procedure
    // reaches the global: 0 + 3 + 30 = 33.
    Run("p(1, 2); p(10, 20);");
    EXPECT_EQ(Num("TOTAL"), 33.0);
    EXPECT_EQ(Var("C"), nullptr);
    EXPECT_EQ(VornDBGetDepth(), 1);
}

TEST_F(InterpTest, UserFunctionErrors)
{
    Run("f = function(a): return = a * 2;");
    std::string Out = Run("f(1, 2);");
    EXPECT_NE(Out.find("Eval Error: Number of func. param. mismatch - 1 expected in function \"F\"\n"),
              std::string::npos)
        << Out;
    // The local a repeats a parameter's name, which is refused because both would live on the same
    // level of the call.
    Out = Run("g = function(a, b): a: return = a;");
    EXPECT_NE(Out.find("Eval Error: Duplicated variable, Func \"G\", Variable \"A\""), std::string::npos) << Out;
    Out = Run("h = function(x): y = x;  v = h(2);");
    EXPECT_NE(Out.find("Eval Error: User defined function \"H\" has no returned value\n"), std::string::npos) << Out;
    Out = Run("w = f(undefd);");
    EXPECT_NE(Out.find("Eval Error: No such object defined - F's parameter 1 (A).\n"), std::string::npos) << Out;
    Out = Run("big = function(a1,a2,a3,a4,a5,a6,a7,a8,a9,a10,a11,a12,a13,a14,a15,a16,a17,a18,a19,a20,a21): "
              "return = 1;");
    EXPECT_NE(Out.find("Eval Error: Too many parameters, Func \"BIG\", has 21 parameters (Max 20)"), std::string::npos)
        << Out;
    // Failed calls must pop their level too; otherwise q below would be created in a leftover
    // local level.
    EXPECT_EQ(VornDBGetDepth(), 1);
    Run("q = 1;");
    EXPECT_EQ(Num("Q"), 1.0);
}

TEST_F(InterpTest, FnFreeRemovesFunctions)
{
    Run("f1 = function(a): return = a; f2 = function(a): return = -a;");
    EXPECT_EQ(IPListObjectLength(Var("USR_FN_LIST")), 2);
    // Removal has to reach both the list the script can see and the parser's own lookup; the next
    // checks cover one each.
    Run("fnfree(\"f1\");");
    EXPECT_EQ(IPListObjectLength(Var("USR_FN_LIST")), 1);
    std::string Out = Run("x = f1(3);");
    EXPECT_NE(Out.find("Parsing Error: Undefined function - F1"), std::string::npos) << Out;
    Run("y = f2(3);");
    EXPECT_EQ(Num("Y"), -3.0);
    Run("fnfree(\"\");");
    EXPECT_EQ(GlblUserFunctions, nullptr);
    // The list object itself survives at length 0, while the head pointer GlblUserFunctions
    // becomes null.
    EXPECT_EQ(IPListObjectLength(Var("USR_FN_LIST")), 0);
}

TEST_F(InterpTest, DebugFuncTracesCalls)
{
    Run("vornstate(\"DebugFunc\", 1); p = procedure(a): b: b = a;");
    std::string Out = Run("p(1);");
    EXPECT_NE(Out.find("***** DEBUG FUNC: invoking \"P\""), std::string::npos) << Out;
    EXPECT_NE(Out.find("***** DEBUG FUNC: leaving \"P\""), std::string::npos) << Out;
}

TEST_F(InterpTest, ListsAndNth)
{
    // NTH counts from 1, whereas IPListObjectGet below counts from 0.
    Run("l = list(1, \"a\", list()); n = nth(l, 1); e = nth(l, 3);");
    EXPECT_EQ(IPListObjectLength(Var("L")), 3);
    EXPECT_EQ(Num("N"), 1.0);
    EXPECT_EQ(Var("E")->ObjType, IP_OBJ_LIST_OBJ);
    // The old l becomes the first member of the list assigned to the same name, so its three
    // members must survive the replacement of l.
    Run("l = list(l, 2);");
    ASSERT_EQ(IPListObjectLength(Var("L")), 2);
    EXPECT_EQ(IPListObjectGet(Var("L"), 0)->ObjType, IP_OBJ_LIST_OBJ);
    EXPECT_EQ(IPListObjectLength(IPListObjectGet(Var("L"), 0)), 3);
    Run("z = nth(l, 5);");
    EXPECT_NE(Status().find("Out of range of list."), std::string::npos) << Status();
    EXPECT_EQ(Var("Z"), nullptr);
}

TEST_F(InterpTest, RunawayRecursionFailsCleanly)
{
    Run("loop = function(n): return = n;");
    // Nothing ends this recursion, so it goes on until the database has no level left. The failure
    // must then unwind every open call, back to depth 1, and leave v unassigned.
    std::string Out = Run("loop = function(n): return = loop(n + 1); v = loop(1);");
    EXPECT_NE(Out.find("Error: Stack of Object DB is full.\n"), std::string::npos) << Out;
    EXPECT_NE(Out.find("Eval Error: Fatal error - Stack of Object DB is full in \"LOOP\""), std::string::npos) << Out;
    EXPECT_EQ(VornDBGetDepth(), 1);
    EXPECT_EQ(Var("V"), nullptr);
    Run("w = 1;");
    EXPECT_EQ(Num("W"), 1.0);
    // Parameters are numbered from 1 and the initial assignment is the first, so the step is
    // parameter 2.
    Out = Run("for (i = 1, \"a\", 3, w = 2);");
    EXPECT_NE(Out.find("Eval Error: Parameter type mismatch - Func FOR, parameter 2"), std::string::npos) << Out;
}

TEST_F(InterpTest, UnwindInsideAFunctionPopsItsLevels)
{
    Run("g = procedure(s): exec(s);");
    /* An unterminated string runs out of input: the driver unwinds. */
    Run("g(\"broken = \\\"abc\");");
    EXPECT_EQ(VornDBGetDepth(), 1);
    EXPECT_EQ(Var("BROKEN"), nullptr);
    // The same procedure is called again to show that the unwind left neither a stray level nor
    // half-read input behind.
    Run("g(\"fine = 3\"); ok = 1;");
    EXPECT_EQ(Num("OK"), 1.0);
    EXPECT_EQ(VornDBGetDepth(), 1);
}
