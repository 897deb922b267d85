/* Framing in the real program: a part loaded from the command line is     */
/* shown whole inside the view, and "Re-center" (bound to a key here)      */
/* brings it back after the wheel has taken it away; the scene tree's      */
/* level commands open and close every level of a group of groups.         */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AppBareGui.h"
#include "AppScreen.h"

using namespace tarvex_app;

namespace {

/* An ASCII STL block of 20 x 20 x 10 with a corner at the origin. */
void WriteBlock(const std::string &Path)
{
    const double X = 20, Y = 20, Z = 10;
    const double V[8][3] = {{0, 0, 0}, {X, 0, 0}, {X, Y, 0}, {0, Y, 0}, {0, 0, Z}, {X, 0, Z}, {X, Y, Z}, {0, Y, Z}};
    /* Each face as two triangles, counter-clockwise seen from outside. */
    const int Faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    std::ofstream Out(Path);
    Out << "solid block\n";
    for (const auto &f : Faces) {
        const int Tris[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
        for (const auto &t : Tris) {
            Out << " facet normal 0 0 0\n  outer loop\n";
            for (int i : t)
                Out << "   vertex " << V[i][0] << " " << V[i][1] << " " << V[i][2] << "\n";
            Out << "  endloop\n endfacet\n";
        }
    }
    Out << "endsolid block\n";
}

struct Drawn {
    long Count = 0;
    Box Extent; /* Of the drawn pixels inside the view's border. */
};

} // namespace

class AppFramingFixture : public AppViewFixture {
protected:
    Box View;
    /* What the view drew: pixels inside its border (up to 4 pixels wide   */
    /* in the focus colour once the view has the focus) that are neither  */
    /* the background nor the border.                                      */
    Drawn Look()
    {
        Drawn D;
        for (int y = View.Top + 5; y <= View.Bottom - 5; y++)
            for (int x = View.Left + 5; x <= View.Right - 5; x++) {
                const unsigned char *p = Shot.At(x, y);
                if (IsBackground(p) || Shot.Is(x, y, BORDER[0], BORDER[1], BORDER[2]))
                    continue;
                D.Count++;
                D.Extent.Left = std::min(D.Extent.Left, x);
                D.Extent.Right = std::max(D.Extent.Right, x);
                D.Extent.Top = std::min(D.Extent.Top, y);
                D.Extent.Bottom = std::max(D.Extent.Bottom, y);
            }
        return D;
    }
    /* Grabs until Ready holds on two grabs in a row with the same count. */
    template <typename Pred> Drawn WaitFor(Pred Ready)
    {
        Drawn D, Last;
        WaitForScreen([&] {
            Last = D;
            D = Look();
            return Ready(D) && D.Count == Last.Count;
        });
        return D;
    }
    long Area() const { return static_cast<long>(View.Width()) * View.Height(); }
    /* The whole part inside with a margin, filling over a quarter. */
    bool Framed(const Drawn &D) const
    {
        const int Margin = 8;
        return D.Count > Area() / 4 && D.Extent.Left > View.Left + Margin && D.Extent.Right < View.Right - Margin &&
               D.Extent.Top > View.Top + Margin && D.Extent.Bottom < View.Bottom - Margin;
    }
};

TEST_F(AppFramingFixture, ALoadedPartIsFramedAndRecenterBringsItBack)
{
    WriteBareGui(Dir);
    std::string Part = Dir + "/part.stl";
    WriteBlock(Part);
    std::string Cfg = WriteConfig("DrawSolid TRUE\nKeyMouseBinding {\n"
                                  "  \"r\" \"OPENGL\" \"VRN_DSP_OBJECT_RECENTER\"\n}\n");
    pid_t Pid = Start({Cfg, "-m", Part});
    View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    Drawn First = WaitFor([&](const Drawn &D) { return Framed(D); });
    EXPECT_TRUE(Framed(First)) << First.Count << " of " << Area() << "; x " << First.Extent.Left << ".."
                               << First.Extent.Right << " in " << View.Left << ".." << View.Right << ", y "
                               << First.Extent.Top << ".." << First.Extent.Bottom << " in " << View.Top << ".."
                               << View.Bottom << "\n"
                               << ReadFile(Dir + "/stderr.txt");

    /* The wheel takes the eye far back: the part shrinks to a speck, or    */
    /* past the far clipping plane (the lights' and axes' marks stay).      */
    std::string Centre =
        std::to_string((View.Left + View.Right) / 2) + " " + std::to_string((View.Top + View.Bottom) / 2);
    std::string Away = "xdotool mousemove " + Centre + " sleep 0.3";
    for (int i = 0; i < 25; i++)
        Away += " click 5 sleep 0.05";
    EXPECT_EQ(Shell(Away), 0);
    Drawn Far = WaitFor([&](const Drawn &D) { return D.Count < First.Count / 5; });
    ASSERT_LT(Far.Count, First.Count / 5) << Far.Count << " " << First.Count;

    /* A click selects it, and the bound key re-centres the views on it. */
    EXPECT_EQ(Shell("xdotool mousemove " + Centre + " sleep 0.3 click 1 sleep 0.3 key r"), 0);
    Drawn Back = WaitFor([&](const Drawn &D) { return Framed(D); });
    Stop(Pid);
    std::string Log = ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(Framed(Back)) << Back.Count << " of " << Area() << "; x " << Back.Extent.Left << ".."
                              << Back.Extent.Right << " in " << View.Left << ".." << View.Right << ", y "
                              << Back.Extent.Top << ".." << Back.Extent.Bottom << " in " << View.Top << ".."
                              << View.Bottom << "\n"
                              << Log.substr(Log.size() > 3000 ? Log.size() - 3000 : 0);
    EXPECT_NEAR(Back.Count, First.Count, 0.1 * First.Count);
    EXPECT_FALSE(Has(Log, "service not available")) << Log;
}

TEST_F(AppFramingFixture, TheTreesLevelCommandsOpenAndCloseEveryLevelOfAGroupOfGroups)
{
    std::string Script = Dir + "/groups.vrn";
    std::ofstream(Script) << "inner = list(point(0, 0, 0), point(1, 0, 0));\n"
                             "a = list(inner, point(2, 0, 0));\n"
                             "b = list(point(3, 0, 0), point(4, 0, 0));\n"
                             "g = list(a, b);\n"
                             "viewobj(g);\n";
    std::string Cfg = WriteConfig("KeyMouseBinding {\n"
                                  "  \"e\" \"HIERARCHY\" \"VRN_DSP_OBJECT_EXPAND_HIERARCHY\"\n"
                                  "  \"c\" \"HIERARCHY\" \"VRN_DSP_OBJECT_COLLAPSE_HIERARCHY\"\n}\n");
    pid_t Pid = Start({Cfg, "-m", Script});
    View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    int Column = 0;
    std::vector<int> Rows;
    /* The rows of object items in sight once two grabs agree on them. */
    auto RowsWhen = [&](auto Ready) {
        std::vector<int> Last;
        WaitForScreen([&] {
            Last = Rows;
            Rows = ObjectRows(View, &Column);
            return Ready(Rows.size()) && Rows == Last;
        });
        return Rows.size();
    };
    ASSERT_GE(RowsWhen([](size_t n) { return n >= 1; }), 1u) << ReadFile(Dir + "/stderr.txt");
    /* The group's row is the first; a click on its label selects it.   */
    std::string Label = std::to_string(Column + 30) + " " + std::to_string(Rows.front() + 3);
    EXPECT_EQ(Shell("xdotool mousemove " + Label + " sleep 0.3 click 1 sleep 0.3 key c"), 0);
    EXPECT_EQ(RowsWhen([](size_t n) { return n == 1; }), 1u) << "collapsed: the group alone";
    EXPECT_EQ(Shell("xdotool key e"), 0);
    /* The group, its two groups, the inner group and the five points. */
    EXPECT_EQ(RowsWhen([](size_t n) { return n == 9; }), 9u) << "every level open";
    EXPECT_EQ(Shell("xdotool key c"), 0);
    EXPECT_EQ(RowsWhen([](size_t n) { return n == 1; }), 1u) << "every level closed";
    /* Opening the group alone shows its two groups still closed. */
    EXPECT_EQ(Shell("xdotool key Right"), 0);
    EXPECT_EQ(RowsWhen([](size_t n) { return n == 3; }), 3u) << "the inner levels stayed closed";
    Stop(Pid);
    EXPECT_FALSE(Has(ReadFile(Dir + "/stderr.txt"), "service not available"));
}
