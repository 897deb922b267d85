/* Dependencies between variables, VORNSTATE and the printed form of trees
 * that dependencies evaluate again. */
#include "interp_fixture.h"

// With Dependency switched on, assigning a variable evaluates again the assignments that read it,
// directly or through other variables. The expression printer matters here as well, because a
// dependent's tree has to keep its meaning when turned back into text; a lost pair of parentheses
// would give a wrong value without any error. The tests therefore check values after a change, the
// traced text, and the result of parsing printed trees again.
TEST_F(InterpTest, DependentsAreReevaluated)
{
    Run("vornstate(\"Dependency\", 1); a = 1; b = a * 2; a = 5;");
    EXPECT_EQ(Num("B"), 10.0);
    // c reads a both directly and through b. For a = 7 it must use the new b: 14 + 7 = 21, where
    // the stale b of 10 would give 17.
    Run("c = b + a; a = 7;");
    EXPECT_EQ(Num("B"), 14.0);
    EXPECT_EQ(Num("C"), 21.0);
    /* Reassigning a variable again in a later statement is no cycle. */
    Run("a = 8;");
    EXPECT_EQ(Num("C"), 24.0);
    EXPECT_EQ(Status().find("Cycles"), std::string::npos) << Status();
    /* b no longer reads a: a's changes leave it alone. */
    Run("b = 3; a = 100;");
    EXPECT_EQ(Num("B"), 3.0);
    EXPECT_EQ(Num("C"), 103.0);
}

TEST_F(InterpTest, DependencyCycleIsReportedAndStops)
{
    // The last assignment to a closes the loop a, b, a. x = 1 shows that the statements after the
    // aborted reevaluation still run.
    Run("vornstate(\"Dependency\", 1); a = 1; b = a + 1; a = b + 1; x = 1;");
    EXPECT_NE(Status().find("Cycles detected in dependencies; aborted"), std::string::npos) << Status();
    EXPECT_EQ(Num("X"), 1.0);
}

TEST_F(InterpTest, DependencyTraceShowsTheExpression)
{
    Run("vornstate(\"Dependency\", 2); a = 1; b = a * 2;");
    std::size_t From = Sink.Entries.size();
    // The trace arrives through the information hook, so it is sent to the status log for this one
    // Run. The former handler must be put back, as the hook outlives the test.
    VornPrintFuncType Old = VornSetInfoMsgFunc([](const char *Msg) { TarvexLogPutStr(Msg, VRN_DSP_LOG_STATUS); });
    Run("a = 2;");
    VornSetInfoMsgFunc(Old);
    EXPECT_NE(Since(From, VRN_DSP_LOG_STATUS).find("Reeval: B=A*2;"), std::string::npos)
        << Since(From, VRN_DSP_LOG_STATUS);
}

TEST_F(InterpTest, DependenciesKeepGroupingOfRightOperands)
{
    // Each right operand needs its parentheses once c = 2: 10 - (3 - 2) = 9 but 10 - 3 - 2 = 5,
    // and 2 ^ (3 ^ 2) = 512 but 2 ^ 3 ^ 2 = 64.
    Run("vornstate(\"Dependency\", 1); a = 10; b = 3; c = 1; d = a - (b - c); e = a / (b / c); f = 2 ^ (b ^ c);"
        "g = (a < b) + 1; h = -(a - b);");
    Run("c = 2;");
    EXPECT_EQ(Num("D"), 9.0);
    EXPECT_DOUBLE_EQ(Num("E"), 10.0 / 1.5);
    EXPECT_DOUBLE_EQ(Num("F"), 512.0);
    Run("a = 1;");
    EXPECT_EQ(Num("G"), 2.0);
    EXPECT_EQ(Num("H"), 2.0);
    EXPECT_EQ(Num("D"), 0.0);
}

TEST_F(InterpTest, PrintedTreesParseBackToTheSameValue)
{
    const char *Exprs[] = {"1-(2-3)",      "2/(4/8)", "2^(3^2)",   "(2^3)^2", "-(1+2)*3",     "1-2-3",
                           "(1<2)==(3<4)", "!(1<2)",  "(1&&0)||1", "2*(3+4)", "(1+2)*(3-4)/5"};
    for (const char *e : Exprs) {
        int Err = 0;
        ParseTree *t = TarvexInterpParseText(&Err, (std::string("v1 = ") + e + ";").c_str());
        ASSERT_NE(t, nullptr) << e;
        std::string Printed;
        LocalPrintTree(t, 0, Printed, 10000);
        InptPrsrFreeTree(t);
        // The value of the source text is saved before the printed text overwrites v1. For 1-(2-3)
        // both must give 2; without the parentheses the second would be -4.
        Run(std::string("v1 = ") + e + ";");
        double Direct = Num("V1");
        Run(Printed + ";");
        EXPECT_DOUBLE_EQ(Num("V1"), Direct) << e << " printed as " << Printed;
    }
}

TEST_F(InterpTest, VornStateSwitches)
{
    // The call returns the previous setting, here the default. 1 and 1.05 differ by 0.05, which is
    // within the new tolerance of 0.1.
    std::string Out = Run("old = vornstate(\"cmpobjeps\", 0.1); eq = 1 == 1.05;");
    EXPECT_DOUBLE_EQ(Num("OLD"), 1e-14);
    EXPECT_EQ(Num("EQ"), 1.0);
    Out = Run("vornstate(\"NoSuchState\", 1);");
    EXPECT_NE(Out.find("Error: undefined VornState \"NoSuchState\" ignored\n"), std::string::npos) << Out;
    Run("vornstate(\"DOGRAPHICS\", 0);");
    EXPECT_EQ(GlblState.DoGraphics, 0);
    Run("vornstate(\"dographics\", 1);");
    EXPECT_EQ(GlblState.DoGraphics, 1);
    Out = Run("vornstate(\"Dependency\", \"x\");");
    EXPECT_NE(Out.find("Numeric state value expected"), std::string::npos) << Out;
    Run("f = vornstate(\"FloatFrmt\", \"%8.3lf\"); s = \"a\" ^ 2.5;");
    EXPECT_STREQ(Var("F")->U.Str, "%-16.14lg");
    EXPECT_STREQ(Var("S")->U.Str, "a   2.500");
    /* A format that would read missing arguments is refused. */
    Out = Run("vornstate(\"FloatFrmt\", \"%s%s%n\"); t = \"b\" ^ 1;");
    EXPECT_NE(Out.find("must hold one real conversion"), std::string::npos) << Out;
    // The refused format leaves %8.3lf in force, so 1 is still printed eight characters wide.
    EXPECT_STREQ(Var("T")->U.Str, "b   1.000");
}
