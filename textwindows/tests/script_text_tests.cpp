/* The script windows' text queries on texts a user writes. */
#include <gtest/gtest.h>

#include <string>

#include "VrnDspScriptText.h"
#include "vorn/vrn_base.h"

TEST(ScriptText, WordsAndNumbersAroundAPosition)
{
    const std::wstring T = L"Sq = Tarvex_Square( 1.5, -2 );\nab\n";
    struct Case {
        int Pos;
        const wchar_t *Word;
        double Number;
    } Cases[] = {
        {0, L"Sq", VORN_INFNTY},
        {2, L"Sq", VORN_INFNTY}, /* after the word: one back */
        {5, L"Tarvex_Square", VORN_INFNTY},
        {20, L"1", 1.5}, /* "1.5": the word stops at '.' */
        {23, L"5", -2}, /* on the comma: the next number */
        {31, L"ab", VORN_INFNTY},
        {34, L"", VORN_INFNTY}, /* past the end */
        {-1, L"", VORN_INFNTY},
    };
    for (const Case &C : Cases) {
        int Start = -7;
        EXPECT_EQ(VrnDspScriptWordAt(T, C.Pos, nullptr), C.Word) << C.Pos;
        EXPECT_EQ(VrnDspScriptNumberAt(T, C.Pos, &Start), C.Number) << C.Pos;
        if (C.Number != VORN_INFNTY) {
            EXPECT_EQ(T[static_cast<size_t>(Start)], C.Number < 0 ? L'-' : L'1') << C.Pos;
        }
    }
    /* A run that is no number as a whole is none. */
    EXPECT_EQ(VrnDspScriptNumberAt(L"x = 1.2.3;", 5, nullptr), VORN_INFNTY);
    EXPECT_EQ(VrnDspScriptNumberAt(L"a - b", 2, nullptr), VORN_INFNTY);
}

TEST(ScriptText, AssignmentsMatricesAndViewobjFollowTheCaseRule)
{
    const std::wstring T = L"b2 = 1;\nb = 2;\nB = B * tx( 1 );\nB = 3;\nviewOBJ(b);\n";
    EXPECT_EQ(VrnDspScriptFindWord(T, 0, L"B", true), 8);
    EXPECT_EQ(VrnDspScriptFindWord(T, 0, L"B", false), 0);
    EXPECT_EQ(VrnDspScriptFindWord(T, 9, L"b", true), 15);
    /* "b" counts while "B" has not been met in its own case ...            */
    EXPECT_EQ(VrnDspScriptFindAssignment(T, L"B"), 8);
    /* ... and no longer once it has. */
    EXPECT_EQ(VrnDspScriptFindAssignment(L"f(B);\nb = 2;\nB = 3;", L"B"), 13);
    EXPECT_EQ(VrnDspScriptFindAssignment(T, L"b2"), 0);
    EXPECT_EQ(VrnDspScriptFindAssignment(T, L"c"), -1);
    EXPECT_EQ(VrnDspScriptFindMatrixStatement(T, L"B"), 15);
    EXPECT_EQ(VrnDspScriptFindMatrixStatement(T, L"b2"), -1);
    EXPECT_EQ(VrnDspScriptOccurrences(T, L"B"), (std::vector<int>{8, 15, 19, 32}));
    EXPECT_EQ(VrnDspScriptFindViewObj(T, L"B", 1), 39);
    EXPECT_EQ(VrnDspScriptFindViewObj(T, L"B", 10), -1);
}

TEST(ScriptText, TheAssignmentHoldingAPosition)
{
    const std::wstring T = L"x = 1;\n#Make it\nSQ = Tarvex_Square( 1.5, true ):\nviewobj(SQ);\n";
    std::wstring Name;
    int In = static_cast<int>(T.find(L"1.5"));
    EXPECT_EQ(VrnDspScriptAssignmentAt(T, In, 1, &Name), L"SQ = Tarvex_Square( 1.5, true )");
    EXPECT_EQ(Name, L"SQ");
    /* On the viewobj line: no "=" before it on its line. */
    EXPECT_EQ(VrnDspScriptAssignmentAt(T, static_cast<int>(T.find(L"viewobj")) + 3, 1, &Name), L"");
    EXPECT_EQ(VrnDspScriptAssignmentAt(T, 5, 1, &Name), L"x = 1;");
    EXPECT_EQ(Name, L"x");
    /* A name without an assignment gives its name and no statement. */
    EXPECT_EQ(VrnDspScriptAssignmentAt(L"g = 1;\nf(y == 2);", 12, 1, &Name), L"");
}

TEST(ScriptText, RemovedStatementsTakeOneLineBreakSoLinesNeverJoin)
{
    struct Case {
        const wchar_t *Text;
        int Start, End;
        const wchar_t *Left;
    } Cases[] = {
        {L"#c\nA = 1;\nB = 2;", 3, 9, L"#c\nB = 2;"},
        {L"B = 2;\nA = 1;", 7, 13, L"B = 2;"},
        {L"A = 1;", 0, 6, L""},
        {L"x;\nviewobj(A);\n\ny;", 3, 15, L"x;\n\ny;"},
    };
    for (const Case &C : Cases) {
        std::wstring T = C.Text;
        int S = C.Start, E = C.End;
        VrnDspScriptWidenToLines(T, &S, &E);
        EXPECT_EQ(T.erase(static_cast<size_t>(S), static_cast<size_t>(E - S)), C.Left) << std::wstring(C.Text).size();
    }
}

TEST(ScriptText, ScanCopiesKeepPositions)
{
    const std::wstring T = L"s = \"\u00e9t\u00e9;\"; t = 2;";
    std::string Scan = VrnDspScriptScanCopy(T);
    ASSERT_EQ(Scan.size(), T.size());
    int Start = 0, End = 0;
    ASSERT_TRUE(VrnDspScriptStatementAt(T, 14, 1, &Start, &End));
    EXPECT_EQ(T.substr(static_cast<size_t>(Start), static_cast<size_t>(End - Start)), L" t = 2;");
    EXPECT_FALSE(VrnDspScriptStatementAt(T, 2, 10, &Start, &End));
}
