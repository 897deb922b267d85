/* Statement cutting, echo, recovery between statements, EXIT and comments. */
#include "interp_fixture.h"

// Text is cut into statements at semicolons outside strings, and each statement is echoed after
// the prompt and then evaluated, so one that fails does not keep the next from running. Because
// Run returns echo and results together, some tests compare the whole output and others search it.
// The functions that locate statements and parse text are also called directly, without evaluating
// anything.
TEST_F(InterpTest, EchoesEachStatementAfterThePrompt)
{
    std::string Out = Run("a = 1; b = a + 1;");
    // The blank after the first semicolon belongs to the second statement, hence the two blanks
    // after its prompt.
    EXPECT_EQ(Out, "Vorn> a = 1;\nVorn>  b = a + 1;\n");
    EXPECT_EQ(Num("A"), 1.0);
    EXPECT_EQ(Num("B"), 2.0);
}

TEST_F(InterpTest, SemicolonInsideAStringDoesNotSplit)
{
    std::string Out = Run("s = \"x;y\"; t = s;");
    EXPECT_EQ(Out, "Vorn> s = \"x;y\";\nVorn>  t = s;\n");
    ASSERT_NE(Var("T"), nullptr);
    EXPECT_STREQ(Var("T")->U.Str, "x;y");
}

TEST_F(InterpTest, StatementBoundsAndInsideString)
{
    const char *Text = "a = \"p;q\"; b = 2;";
    // Index 6 is the semicolon inside the quotes and index 2 is the equals sign. A position past
    // the end counts as outside any string.
    EXPECT_TRUE(TarvexIsInsideString(Text, 6));
    EXPECT_FALSE(TarvexIsInsideString(Text, 2));
    EXPECT_FALSE(TarvexIsInsideString(Text, 100));
    int Start = 0, End = 0;
    // Position 13 is the second equals sign. The range starts at 10, right after the first
    // statement's semicolon, and its exclusive end, 17, takes in the closing semicolon.
    TarvexGetStatementAt(Text, 13, 1, &Start, &End);
    EXPECT_EQ(std::string(Text + Start, End - Start), " b = 2;");
    TarvexGetStatementAt(Text, 99, 1, &Start, &End);
    EXPECT_EQ(Start, -1);
    EXPECT_EQ(End, -1);
}

TEST_F(InterpTest, AnErrorDoesNotStopTheNextStatementOfTheText)
{
    std::string Out = Run("a = sin(\"x\"); b = 7;");
    EXPECT_NE(Out.find("Eval Error: Parameter type mismatch - Func SIN, parameter 1\n"), std::string::npos) << Out;
    EXPECT_EQ(Num("B"), 7.0);
    EXPECT_EQ(Var("A"), nullptr);
}

TEST_F(InterpTest, ExpressionStatementsPrintAndAssignmentsDoNot)
{
    EXPECT_EQ(Run("x = 1 + 2;"), "Vorn> x = 1 + 2;\n");
    std::string Out = Run("x + 1;");
    // The result of an expression has no name and is listed as NONE, while a plain variable is
    // listed under its own name.
    EXPECT_NE(Out.find("NONE       (1) - Numeric   type"), std::string::npos) << Out;
    EXPECT_NE(Out.find("\n    [NUMBER 4]\n"), std::string::npos) << Out;
    EXPECT_NE(Run("x;").find("X          (2) - Numeric   type"), std::string::npos);
}

TEST_F(InterpTest, ExitRestartsAndForgetsDefinitions)
{
    Run("q = 5; f = function(a): return = a;");
    ASSERT_NE(GlblUserFunctions, nullptr);
    // EXIT does not end the process: it drops variables and functions, creates the system
    // variables again with their defaults and goes on accepting input.
    std::string Out = Run("exit();");
    EXPECT_NE(Out.find("VORN Interpreter underwent a RESTART operation.\n"), std::string::npos) << Out;
    EXPECT_EQ(Var("Q"), nullptr);
    EXPECT_EQ(GlblUserFunctions, nullptr);
    EXPECT_EQ(Num("RESOLUTION"), 20.0);
    EXPECT_EQ(Num("MACHINE"), 12.0);
    EXPECT_EQ(Run("z = 3;"), "Vorn> z = 3;\n");
    EXPECT_EQ(Num("Z"), 3.0);
}

TEST_F(InterpTest, CommentsAndIdentifierCase)
{
    Run("comment $ anything here $ x = 1;");
    EXPECT_EQ(Num("X"), 1.0);
    Run("y = SIN(pi / 2) + sin(0); # w = 3;");
    EXPECT_DOUBLE_EQ(Num("Y"), 1.0);
    EXPECT_EQ(Var("W"), nullptr);
    Run("s = \"#not a comment\";");
    EXPECT_STREQ(Var("S")->U.Str, "#not a comment");
}

TEST_F(InterpTest, NumbersAndUnaryMinus)
{
    // Only the upper-case E starts an exponent. Unary minus binds tighter than ^, so -2 ^ 2 is
    // (-2) ^ 2 = 4.
    Run("a = 2.5E-3; b = 2.5e+3; c = -3; d = -2 ^ 2;");
    EXPECT_DOUBLE_EQ(Num("A"), 0.0025);
    EXPECT_DOUBLE_EQ(Num("B"), 5.5); /* 2.5e+3 is 2.5e, then + 3. */
    EXPECT_DOUBLE_EQ(Num("C"), -3.0);
    EXPECT_DOUBLE_EQ(Num("D"), 4.0);
    std::string Out = Run("-3;");
    EXPECT_NE(Out.find("Parsing Error: "), std::string::npos) << Out;
}

TEST_F(InterpTest, AssociativityOfOperators)
{
    // Equal operators group from the left: (10 - 4) - 3 = 3 and (2 ^ 3) ^ 2 = 64. Assignment
    // groups from the right, so f receives 6 before e does.
    Run("a = 10 - 4 - 3; b = 2 ^ 3 ^ 2; c = 2 * 3 + 4 * 5; e = f = 6;");
    EXPECT_DOUBLE_EQ(Num("A"), 3.0);
    EXPECT_DOUBLE_EQ(Num("B"), 64.0);
    EXPECT_DOUBLE_EQ(Num("C"), 26.0);
    EXPECT_DOUBLE_EQ(Num("E"), 6.0);
    EXPECT_DOUBLE_EQ(Num("F"), 6.0);
}

TEST_F(InterpTest, ParseTextBuildsATreeWithoutEvaluating)
{
    // Err starts at a non-zero value so that the 0 checked below must come from the call.
    int Err = -1;
    ParseTree *t = TarvexInterpParseText(&Err, "k = 1 + 2;");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Err, 0);
    std::string Printed;
    LocalPrintTree(t, 0, Printed, 1000);
    EXPECT_EQ(Printed, "K=1+2");
    InptPrsrFreeTree(t);
    // A failed parse returns null and sets Err, so there is no tree to free here.
    EXPECT_EQ(TarvexInterpParseText(&Err, "k = 1 + ) 2 * 3;"), nullptr);
    EXPECT_NE(Err, 0);
    /* Nothing of the broken text is left for the next one. */
    t = TarvexInterpParseText(&Err, "j = 4;");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Err, 0);
    Printed.clear();
    LocalPrintTree(t, 0, Printed, 1000);
    EXPECT_EQ(Printed, "J=4");
    InptPrsrFreeTree(t);
    EXPECT_EQ(TarvexInterpParseText(&Err, "k = (1;"), nullptr);
    EXPECT_EQ(Err, IP_ERR_PARAM_MATCH);
    Run("u = 1;");
    EXPECT_EQ(Num("U"), 1.0);
}
