/* Files dragged from the desktop onto the real program: geometry onto the */
/* views, scripts onto the input area, through the X drag and drop         */
/* protocol from a stand-in file manager; and the Explorer's tree beside   */
/* the views in a screenshot.                                              */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AppScreen.h"
#include "TarvexTestDrag.h"

using namespace tarvex_app;

namespace {

class AppTreeFixture : public AppViewFixture {
protected:
    /* Drags Files from the stand-in's window at the top left to (x, y) and */
    /* waits until the stand-in reports the end of the drag. A press that  */
    /* reaches the stand-in before its window is mapped, or before its     */
    /* drag has taken the pointer, starts no drag and leaves it waiting:   */
    /* it is then replaced for another try.                                */
    bool DragFiles(const std::vector<std::string> &Files, int x, int y)
    {
        const std::string Out = Dir + "/drag.txt";
        std::string Args;
        for (const std::string &F : Files)
            Args += " '" + F + "'";
        for (int Try = 0; Try < 3; Try++) {
            /* The window of an earlier stand-in is gone first. */
            WaitUntil([&] { return !WaitForWindow("^drag source$", 1); }, 30000);
            if (!tarvex_drag::StartSource(Args, Out))
                return false;
            if (WaitForWindow("^drag source$", 300)) {
                if (std::system(tarvex_drag::DragPath(x, y).c_str()) != 0)
                    return false;
                if (WaitUntil([&] { return Has(ReadFile(Out), "drag result"); }, 30000))
                    return true;
            }
            tarvex_drag::StopSource(Out);
        }
        return false;
    }
};

} // namespace

TEST_F(AppTreeFixture, FilesDroppedOnTheViewsLoadInOrderAndScriptsOnTheInputAreaAskAndRun)
{
    std::vector<std::string> Geom;
    for (const char *N : {"DropOne", "DropTwo", "DropThree"}) {
        Geom.push_back(Dir + "/" + N + ".vtd");
        std::ofstream(Geom.back()) << "[OBJECT " << N << " [POINT 0 0 0]]\n";
    }
    ASSERT_EQ(std::system(("mkdir -p '" + Dir + "/my.dir'").c_str()), 0);
    std::string First = Dir + "/my.dir/a.vrn", Second = Dir + "/b.vrn", Wrong = Dir + "/a.txt";
    std::ofstream(First) << "printf(\"first ran %d\\\\n\", list(11 * 2));\n";
    std::ofstream(Second) << "printf(\"second ran %d\\\\n\", list(22 * 2));\n";
    std::ofstream(Wrong) << "printf(\"never ran %d\\\\n\", list(33 * 2));\n";
    std::string Cfg = WriteConfig("InputWinHeight 200\n");
    pid_t Pid = Start({Cfg, "-m"});
    Box View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    usleep(1000000);
    ASSERT_TRUE(DragFiles(Geom, (View.Left + View.Right) / 2, (View.Top + View.Bottom) / 2));
    /* The input area lies below the views.                                  */
    ASSERT_TRUE(DragFiles({First, Wrong, Second}, (View.Left + View.Right) / 2, View.Bottom + 80));
    /* The second script's output is the last of the drops' effects. */
    EXPECT_TRUE(WaitForLog("\nsecond ran 44\n")) << ReadFile(Dir + "/stderr.txt");
    Stop(Pid);
    std::string Err = ReadFile(Dir + "/stderr.txt");
    size_t One = Err.find("Processed \"DropOne"), Two = Err.find("Processed \"DropTwo"),
           Three = Err.find("Processed \"DropThree");
    ASSERT_NE(One, std::string::npos) << Err;
    ASSERT_NE(Two, std::string::npos) << Err;
    ASSERT_NE(Three, std::string::npos) << Err;
    EXPECT_LT(One, Two);
    EXPECT_LT(Two, Three);
    const std::string Question = "Do you want to execute this script file after loading it?";
    size_t Q1 = Err.find(Question), Q2 = Q1 == std::string::npos ? Q1 : Err.find(Question, Q1 + 1);
    ASSERT_NE(Q2, std::string::npos) << Err;
    EXPECT_EQ(Err.find(Question, Q2 + 1), std::string::npos) << "one question per script";
    EXPECT_TRUE(Has(Err, "File type is wrong, Active interpreter file type is \".vrn\".\n")) << Err;
    size_t Ran1 = Err.find("\nfirst ran 22\n"), Ran2 = Err.find("\nsecond ran 44\n");
    EXPECT_NE(Ran1, std::string::npos) << "a script in a folder with a dot runs";
    EXPECT_LT(Ran1, Ran2);
    EXPECT_FALSE(Has(Err, "never ran"));
}

/* The rows of the Explorer that show the plain object icon (a disc of     */
/* 50, 120, 210), at the right of the views: one per object item in sight. */
static int ObjectIconRows(const Screen &S, const Box &View)
{
    int Rows = 0;
    bool InRow = false;
    for (int y = 0; y < S.Height; y++) {
        bool Icon = false;
        for (int x = View.Right + 5; x < S.Width && !Icon; x++)
            Icon = S.Is(x, y, 50, 120, 210);
        Rows += Icon && !InRow ? 1 : 0;
        InRow = Icon;
    }
    return Rows;
}

TEST_F(AppTreeFixture, ObjectsFromFilesAndScriptsAreListedAndBigGroupsStartCollapsed)
{
    std::string Geom = Dir + "/single.vtd";
    std::ofstream(Geom) << "[OBJECT Single [POINT 0 0 0]]\n";
    std::string Script = Dir + "/groups.vrn";
    std::ofstream Out(Script);
    for (auto [Name, Count] : {std::pair{"twelve", 12}, std::pair{"nine", 9}}) {
        Out << Name << " = list(";
        for (int i = 0; i < Count; i++)
            Out << (i > 0 ? ", " : "") << "point(" << i << ", 0, 0)";
        Out << ");\nviewobj(" << Name << ");\n";
    }
    Out.close();
    std::string Cfg = WriteConfig("");
    Box View;
    int Rows = 0;
    /* The single object, both groups and the nine members of the group    */
    /* that starts expanded; the twelve stay folded away.                   */
    EXPECT_TRUE(RunUntil({Cfg, "-m", Geom, Script},
                         [&] {
                             View = BorderBox(Shot);
                             Rows = View.Empty() ? 0 : ObjectIconRows(Shot, View);
                             return Rows == 12;
                         }))
        << Rows << "\n"
        << ReadFile(Dir + "/stderr.txt");
}
