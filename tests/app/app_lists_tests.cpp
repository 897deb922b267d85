/* Object selectors and list grids in the real program, driven with real  */
/* pointer and key input (xdotool) and read back from the log and screen:  */
/* a constructor chosen in a selector's menu opens as a child panel whose */
/* preview is the owner's value, and the grid's cells colour, clamp and   */
/* refuse as their user sees it.                                           */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppScreen.h"

using namespace tarvex_app;

namespace {

const int Yellow[3] = {255, 255, 200}, Invalid[3] = {255, 155, 100}, Label[3] = {241, 240, 238},
          White[3] = {255, 255, 255}, Field[3] = {220, 255, 160}, Highlight1[3] = {150, 240, 255},
          Highlight2[3] = {50, 200, 255};

class AppListsTest : public AppViewFixture {
protected:
    pid_t Pid = -1;

    void TearDown() override
    {
        Stop(Pid);
        AppFixture::TearDown();
    }

    /* Opens the owner function's panel, with the configuration's Extra   */
    /* lines and the geometry files given; true once its first preview ran. */
    bool OpenOwner(const std::string &Extra = "", const std::vector<std::string> &Files = {})
    {
        const std::string Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_LISTS_EXT "\"\n"
                                            "CurveConstructors { VRN_MDLR_TEST_LIST_LINE \"Line\" "
                                            "VRN_MDLR_TEST_NOPE \"Zigzag\" }\n" +
                                            Extra);
        std::vector<std::string> Args = {Cfg, "-m"};
        Args.insert(Args.end(), Files.begin(), Files.end());
        Args.insert(Args.end(), {"-Y", "VRN_MDLR_TEST_LIST_OWNER"});
        Pid = Start(Args);
        /* The last of the first preview's lines, then the panel drawn and  */
        /* laid out: clicks and keys then reach the cells found in Shot.    */
        int x, y;
        return WaitForLog("owner weighted") && WaitForScreen([&] { return Find(Yellow, 0, -1, &x, &y); }) &&
               WaitForStillScreen();
    }
    bool Is(int x, int y, const int *C) const { return Shot.Is(x, y, C[0], C[1], C[2]); }
    /* The first pixel of colour C in the screen's right half, scanning   */
    /* rows from y0 down, at column x (x < 0: any column).                 */
    bool Find(const int *C, int y0, int x, int *Fx, int *Fy) const
    {
        for (int y = y0; y < Shot.Height; y++)
            for (int c = x < 0 ? Shot.Width / 2 : x; c < (x < 0 ? Shot.Width : x + 1); c++)
                if (Is(c, y, C)) {
                    *Fx = c;
                    *Fy = y;
                    return true;
                }
        return false;
    }
    /* The selector's drop-down arrow: the rightmost dark pixel between the */
    /* panel's title and the first grid, in a column dark only there.      */
    bool SelectorArrow(int *Ax, int *Ay) const
    {
        int Gx = 0, Top = 0;
        if (!Find(Yellow, 0, -1, &Gx, &Top))
            return false;
        *Ax = -1;
        for (int x = Shot.Width - 1; x >= Shot.Width / 2 && *Ax < 0; x--) {
            int Dark = 0, At = -1;
            for (int y = Top - 100; y < Top; y++) {
                const unsigned char *p = Shot.At(x, y);
                if (p[0] + p[1] + p[2] < 200 && p[0] + p[1] + p[2] > 0) {
                    Dark++;
                    At = y;
                }
            }
            if (Dark > 0 && Dark <= 10) {
                *Ax = x - 2;
                *Ay = At;
            }
        }
        return *Ax > 0;
    }
    void Click(int x, int y, int Button = 1)
    {
        /* Clicks half a second apart never make a double click.         */
        Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " + std::to_string(Button) +
              " mousemove 1279 1023 sleep 0.5");
    }
    void Keys(const std::string &Keys) { Shell("xdotool key --delay 150 " + Keys); }
    std::string Log() { return ReadFile(Dir + "/stderr.txt"); }
};

TEST_F(AppListsTest, AConstructorChosenInASelectorOpensAChildWhosePreviewIsTheOwnersValue)
{
    ASSERT_TRUE(OpenOwner()) << Log();
    EXPECT_TRUE(Has(Log(), "owner curve none")) << Log();
    int Ax = -1, Ay = -1;
    ASSERT_TRUE(SelectorArrow(&Ax, &Ay)) << "no drop-down arrow above the first grid";
    /* The menu: the registered constructor "Line" first, then the empty  */
    /* entry ("Zigzag" names no function and is left out). "Line" is      */
    /* clicked: Down and Return move from whichever entry the menu opens  */
    /* with highlighted, and once, loaded, they chose the empty entry. A  */
    /* click a loaded program lost, or one that chose the other entry, is */
    /* made again.                                                        */
    bool Chosen = false;
    for (int Try = 0; Try < 4 && !Chosen; Try++) {
        if (Popups().size() != 1)
            Click(Ax, Ay);
        std::vector<Box> Menu;
        ASSERT_TRUE(WaitForScreen([&] { return (Menu = Popups()).size() == 1; })) << "the selector's menu";
        Click((Menu[0].Left + Menu[0].Right) / 2, Menu[0].Top + Menu[0].Height() / 4);
        Chosen = WaitForLog("owner curve TESTLINE 1", 30000);
    }
    ASSERT_TRUE(Chosen) << Log();
    /* The child's length field (the real fields' green) takes 3. Keys     */
    /* typed while the panel is still being laid out miss the field: it is */
    /* looked for and typed into again while the new length has not been  */
    /* reported.                                                           */
    bool Entered = false;
    for (int Try = 0; Try < 3 && !Entered; Try++) {
        int Fx = 0, Fy = 0;
        ASSERT_TRUE(WaitForScreen([&] { return Find(Field, 0, -1, &Fx, &Fy); })) << "the child panel's field";
        Click(Fx + 10, Fy + 5);
        Keys("ctrl+a 3 Return");
        Entered = WaitForLog("owner curve TESTLINE 3", 15000);
    }
    ASSERT_TRUE(Entered) << Log();
    const std::string L = Log();
    size_t At = L.find("owner curve none");
    for (const char *Line : {"[Line]: line event 2 length 1\n", "[ListOwner]: owner curve TESTLINE 1\n",
                             "[Line]: line event 2 length 3\n", "[ListOwner]: owner curve TESTLINE 3\n"}) {
        size_t p = L.find(Line, At);
        ASSERT_NE(p, std::string::npos) << Line << L;
        At = p + 1;
    }
}

TEST_F(AppListsTest, GridCellsAreColouredClampedAndAnEmptyCurveListSaysSo)
{
    ASSERT_TRUE(OpenOwner()) << Log();
    /* The values grid's two rows: the first yellow run and the one below.  */
    int x = 0, Row1 = 0, Row2 = 0;
    ASSERT_TRUE(Find(Yellow, 0, -1, &x, &Row1));
    x += 20;
    for (Row2 = Row1 + 2; Row2 < Shot.Height && Is(x, Row2, Yellow); Row2++) {
    }
    ASSERT_TRUE(Find(Yellow, Row2, x, &x, &Row2));
    /* Below the values grid's white rest, the curve list's column label.  */
    int Lx = 0, White0 = 0, Lab = 0;
    ASSERT_TRUE(Find(White, Row2, x, &Lx, &White0));
    int y = White0;
    while (y < Shot.Height && Is(x, y, White))
        y++;
    ASSERT_TRUE(Find(Label, y, x, &Lx, &Lab));

    const std::string Before = Log();
    Click(x, Row1 + 6);
    Keys("F2 a b c Return");
    int Ix = 0, Iy = 0;
    EXPECT_TRUE(WaitForScreen([&] { return Find(Invalid, Row1 - 2, -1, &Ix, &Iy); }))
        << "the typed text turns the cell orange";
    EXPECT_EQ(Log(), Before) << "no number, no update";

    Click(x, Row2 + 6);
    Keys("F2 9 9 Return");
    EXPECT_TRUE(WaitForLog("owner values 0.000000 10.000000", 10000))
        << "the text reads 0 and 99 becomes the column's maximum\n"
        << Log();

    Click(x, Lab + 6, 3);
    EXPECT_TRUE(WaitForLog("No Crv type object exists.\n", 10000)) << Log();
    /* The rational point list reads its weight from column 0.             */
    EXPECT_TRUE(Has(Log(), "owner weighted 1105 2 1 2 3")) << Log();
}

TEST_F(AppListsTest, ControlClicksInTheViewFillThePointListRowByRow)
{
    ASSERT_TRUE(OpenOwner()) << Log();
    auto Points = [&] { return LogLines(Log(), "[ListOwner]: owner points"); };
    /* A plain click selects in the view and writes nothing: once the     */
    /* control click after it has written its point, that is the only one. */
    Click(300, 650);
    const char *Ctrl = "keydown ctrl click 1 keyup ctrl";
    Shell(std::string("xdotool mousemove 300 650 ") + Ctrl + " mousemove 1279 1023");
    ASSERT_TRUE(WaitForLog("owner points 1 ", 10000)) << Log();
    EXPECT_EQ(Points().size(), 1u) << Log();
    Shell(std::string("xdotool mousemove 500 600 ") + Ctrl + " mousemove 1279 1023");
    ASSERT_TRUE(WaitForLog("owner points 2 ", 10000)) << Log();
    std::vector<std::vector<double>> P = Points();
    ASSERT_GE(P.size(), 2u);
    /* Nothing under the pointer: the points lie where the rays meet z = 0, */
    /* and two places give two points.                                      */
    for (const std::vector<double> &Row : {P.front(), P.back()}) {
        ASSERT_EQ(Row.size(), 4u);
        EXPECT_NEAR(Row[3], 0.0, 1e-9);
    }
    EXPECT_GT(std::abs(P.front()[1] - P.back()[1]) + std::abs(P.front()[2] - P.back()[2]), 0.05);
}

} // namespace

/* A curve dragged out of the view (the left button, bound to the object */
/* drag) onto the panel's curve selector becomes its choice;             */
/* dropped back on the view, which takes no names, it is refused.         */
TEST_F(AppListsTest, ACurveDraggedOutOfTheViewOntoTheSelectorIsChosen)
{
    const std::string Geom = Dir + "/bar.vtd";
    std::ofstream(Geom) << "[OBJECT [RGB \"255,60,40\"] Bar\n"
                           "    [CURVE BEZIER E3 [DIR 2 2] [-0.8 0.8 0.5] [0.8 -0.8 0.5]]\n]\n";
    /* Shown by a script, the curve keeps the views' start camera (a file   */
    /* loaded at start would be framed).                                    */
    const std::string Show = Dir + "/bar.vrn";
    std::ofstream(Show) << "viewobj(load(\"" << Geom << "\"));\n";
    ASSERT_TRUE(OpenOwner("KeyMouseBinding {\n  \"M-L\" \"OPENGL\" \"VRN_DSP_OBJECT_DRAG\"\n}\n", {Show})) << Log();
    int Ax = -1, Ay = -1;
    ASSERT_TRUE(SelectorArrow(&Ax, &Ay));
    /* The curve, above the axes, runs along one row of the view: a pixel  */
    /* of it a quarter along.                                               */
    std::vector<std::vector<int>> Rows;
    int Cy = 0;
    ASSERT_TRUE(WaitForScreen([&] {
        Rows.assign(Shot.Height, {});
        for (int y = 0; y < Shot.Height; y++)
            for (int x = 0; x < Shot.Width / 2; x++) {
                const unsigned char *p = Shot.At(x, y);
                if (p[0] > 200 && p[1] < 120 && p[2] < 100)
                    Rows[y].push_back(x);
            }
        Cy = static_cast<int>(
            std::max_element(Rows.begin(), Rows.end(), [](auto &a, auto &b) { return a.size() < b.size(); }) -
            Rows.begin());
        return Rows[Cy].size() > 100u;
    })) << "the curve is not drawn";
    const int Cx = Rows[Cy][Rows[Cy].size() / 4];
    auto Drag = [&](int Tx, int Ty) {
        std::string Cmd =
            "xdotool mousemove " + std::to_string(Cx) + " " + std::to_string(Cy) + " sleep 0.5 mousedown 1";
        for (int i = 1; i <= 10; i++)
            Cmd += " sleep 0.1 mousemove " + std::to_string(Cx + (Tx - Cx) * i / 10) + " " +
                   std::to_string(Cy + (Ty - Cy) * i / 10);
        Shell(Cmd + " sleep 0.5 mouseup 1 sleep 0.5 mousemove 1279 1023");
    };
    Drag(Ax - 30, Ay);
    ASSERT_TRUE(WaitForLog("owner curve Bar")) << Log();
    EXPECT_TRUE(Has(Log(), "Dragging Bar_#")) << Log();
    EXPECT_FALSE(Has(Log(), "The type of dragged object doesn't match.")) << Log();
    Drag(Cx + 60, Cy + 60);
    EXPECT_TRUE(WaitForLog("The type of dragged object doesn't match.")) << Log();
}

/* The list services a plug-in calls from its first preview: titles, a     */
/* number format, a row colour, two cells read back, its panel found by  */
/* name and a texture from an image; each answers, and the row, the      */
/* texture and the listed points beside a previewed point show.          */
TEST_F(AppListsTest, ThePanelsListServicesAnswerAndTheirEffectsShow)
{
    const std::string Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_LISTS_EXT "\"\n");
    Pid = Start({Cfg, "-m", "-Y", "VRN_MDLR_TEST_LIST_SERVICES"});
    ASSERT_TRUE(WaitForLog("services read")) << Log();
    EXPECT_TRUE(Has(Log(), "[ListServices]: services read 2 cell 1.23 text c own 1 none 1 texture 1\n")) << Log();
    EXPECT_FALSE(Has(Log(), "service not available")) << Log();
    const int Magenta[3] = {255, 0, 255};
    int Mx = 0, My = 0;
    EXPECT_TRUE(WaitForScreen([&] { return Find(Magenta, 0, -1, &Mx, &My); })) << "the coloured row";
    /* The square's pixels in the views: the cyan texel, lit.             */
    EXPECT_TRUE(WaitForScreen([&] {
        int Cyan = 0;
        for (int y = 0; y < Shot.Height; y++)
            for (int x = 0; x < Shot.Width / 2; x++) {
                const unsigned char *p = Shot.At(x, y);
                Cyan += p[0] < 30 && p[1] > 60 && p[2] > 60 && std::abs(p[1] - p[2]) < 20;
            }
        return Cyan > 500;
    })) << "the textured square";
    /* The corners' polyline beside the previewed point, in the first     */
    /* highlight colour (150, 240, 255), and its points in the second.     */
    for (const int *Hi : {Highlight1, Highlight2})
        EXPECT_TRUE(WaitForScreen([&] {
            int n = 0;
            for (int y = 0; y < Shot.Height; y++)
                for (int x = 0; x < Shot.Width / 2; x++) {
                    const unsigned char *p = Shot.At(x, y);
                    n += std::abs(p[0] - Hi[0]) < 12 && std::abs(p[1] - Hi[1]) < 12 && std::abs(p[2] - Hi[2]) < 12;
                }
            return n > 20;
        })) << "the listed corners in "
            << Hi[0] << " " << Hi[1] << " " << Hi[2];
}
