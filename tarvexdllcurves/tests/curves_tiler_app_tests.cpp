/* The curve tiler's edits in the shipped program, driven with real pointer
 * and key input (xdotool): an Alt-click on a curve of the tile's list opens
 * the editor that the curve's parameter string names beside the tiler, the
 * tile's chain follows the edited curve's end, and the tiling committed
 * records the edited curves; the tiling, saved by a stand-in for the user,
 * is checked against the shipped tile and the lattice of its vectors. */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "AppPluginSteps.h"
#include "AppSavedCurves.h"

using namespace tarvex_app;

namespace {

const int Label[3] = {241, 240, 238}, Edge[3] = {205, 199, 194}, White[3] = {255, 255, 255},
          Yellow[3] = {255, 255, 200}, TabLine[3] = {165, 165, 163}, Checked[3] = {53, 132, 228};

/* The rows of a list grid right of X0 whose cells have the colour Cell: */
/* below the column titles (their colour, then one pixel of the edge     */
/* colour), the rows between the one-pixel lines of the titles' colour.   */
struct GridRows {
    int CellX = -1, TitlesBottom = -1;
    std::vector<int> Centres;
};

class AppTilerEditTest : public AppPluginStepsFixture {
protected:
    pid_t Pid = -1;
    Box View;

    void TearDown() override
    {
        Stop(Pid);
        AppPluginStepsFixture::TearDown();
    }
    bool Is(int x, int y, const int *C) const { return Shot.Is(x, y, C[0], C[1], C[2]); }
    std::string Log() { return ReadFile(Dir + "/stderr.txt"); }
    /* The log's end: what a failure shows. */
    std::string LogEnd()
    {
        const std::string L = Log();
        return L.size() > 4000 ? L.substr(L.size() - 4000) : L;
    }
    std::string Kept() const { return Dir + "/Kept.vtd"; }

    /* The program with the curves plug-in (and the multi-resolution      */
    /* curves plug-in when MR), the tiler's panel opened by the stand-in  */
    /* that saves what it commits; Extra: more configuration lines. True  */
    /* once the tile's four curves are listed.                              */
    bool OpenTiler(bool MR, const std::string &Extra = "")
    {
        const std::string Ext = Dir + "/ext";
        EXPECT_EQ(mkdir(Ext.c_str(), 0755), 0);
        std::vector<std::pair<std::string, std::string>> Links = {
            {TARVEX_BIN_DIR "/TarvexData/Extensions/TarvexDllCurves.so", "TarvexDllCurves.so"},
            {TARVEX_APP_KEEP_EXT "/tplug_keep.so", "Keep.so"}};
        if (MR)
            Links.emplace_back(TARVEX_BIN_DIR "/TarvexData/Extensions/TarvexDllMRCrvs.so", "TarvexDllMRCrvs.so");
        for (const auto &[From, To] : Links)
            EXPECT_EQ(symlink(From.c_str(), (Ext + "/" + To).c_str()), 0) << From;
        setenv("TARVEX_TEST_KEEP_FUNC", "VRN_MDLR_CURVE_TILER", 1);
        setenv("TARVEX_TEST_KEEP_OUT", Kept().c_str(), 1);
        Pid = Start({ShippedConfig("AppExtensionsDir \"" + Ext + "\"\n" + Extra), "-m", "-Y", "VRN_MDLR_TEST_KEEP"});
        unsetenv("TARVEX_TEST_KEEP_FUNC");
        unsetenv("TARVEX_TEST_KEEP_OUT");
        View = WaitForView();
        return !View.Empty() && WaitForScreen([&] { return Rows(White).Centres.size() == 4; }) &&
               WaitForSettledScreen(1000);
    }

    GridRows Rows(const int *Cell) const
    {
        GridRows G;
        std::vector<std::pair<int, int>> Spans;
        for (int y = 1; y + 1 < Shot.Height && G.CellX < 0; y++)
            for (int x = View.Right + 5; x < Shot.Width && G.CellX < 0; x++) {
                if (!Is(x, y - 1, Label) || !Is(x, y, Edge) || !Is(x, y + 1, Cell))
                    continue;
                /* The cells' first column: no text reaches it.           */
                G.CellX = x;
                G.TitlesBottom = y;
                for (int r = y + 1, From = y + 1; r < Shot.Height; r++) {
                    const unsigned char *p = Shot.At(x, r);
                    const bool Line = Is(x, r, Label), In = !Line && std::abs(p[0] - Cell[0]) <= 12 &&
                                                            std::abs(p[1] - Cell[1]) <= 12 &&
                                                            std::abs(p[2] - Cell[2]) <= 12;
                    if (In)
                        continue;
                    Spans.emplace_back(From, r);
                    From = r + 1;
                    if (!Line)
                        break;
                }
            }
        /* Rows are as tall as the first; the grid's blank rest is none.   */
        for (const auto &[From, To] : Spans)
            if (std::abs((To - From) - (Spans[0].second - Spans[0].first)) <= 2)
                G.Centres.push_back((From + To) / 2);
        return G;
    }

    /* The panel notebook's tabs, left to right: the runs of their top     */
    /* line in the first pixel row right of the view that has two, and the */
    /* row a click takes.                                                   */
    struct TabStruct {
        int Left, Right, y;
    };
    std::vector<TabStruct> Tabs() const
    {
        for (int y = 0; y < Shot.Height / 4; y++) {
            std::vector<TabStruct> Found;
            int From = -1;
            for (int x = View.Right + 5; x <= Shot.Width; x++) {
                const bool On = x < Shot.Width && Is(x, y, TabLine);
                if (On && From < 0)
                    From = x;
                else if (!On && From >= 0) {
                    if (x - From >= 25)
                        Found.push_back({From, x - 1, y + 10});
                    From = -1;
                }
            }
            if (Found.size() >= 2)
                return Found;
        }
        return {};
    }

    void Xdo(const std::string &Cmd) { EXPECT_EQ(Shell("xdotool " + Cmd), 0) << Cmd; }
    static std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    /* An Alt-click on row Row of the tiler's curve list, as shown now.   */
    std::string AltClick(int Row) const
    {
        const GridRows G = Rows(White);
        if (G.Centres.size() != 4)
            return "key Shift_L";
        return "mousemove " + At(G.CellX + 40, G.Centres[Row]) + " sleep 0.3 keydown alt sleep 0.3 click 1 sleep 0.3 " +
               "keyup alt sleep 0.3 mousemove 1279 1023";
    }
    /* "Edit Type" set to its entry Entry of three, clicked in its menu:  */
    /* the choice is the button above the curve list's titles.             */
    bool ChooseEditType(int Entry)
    {
        const GridRows G = Rows(White);
        const int x = G.CellX + 60, Background[3] = {221, 220, 218};
        int y = G.TitlesBottom;
        while (y > 0 && !Is(x, y, Background))
            y--;
        while (y > 0 && Is(x, y, Background))
            y--;
        const int Bottom = y;
        while (y > 0 && !Is(x, y, Background))
            y--;
        if (G.CellX < 0 || Bottom - y < 10)
            return false;
        Xdo("mousemove " + At(x, (y + Bottom) / 2) + " click 1 sleep 0.3 mousemove 1279 1023");
        std::vector<Box> Menu;
        if (!WaitForScreen([&] { return (Menu = Popups()).size() == 1; }))
            return false;
        const Box &M = Menu[0];
        Xdo("mousemove " + At((M.Left + M.Right) / 2, M.Top + M.Height() * (2 * Entry + 1) / 6) +
            " sleep 0.3 click 1 sleep 0.3 mousemove 1279 1023");
        return WaitForScreen([&] { return Popups().empty(); }) && WaitForStillScreen();
    }
    /* The tab Index of the panel notebook brought to the front; true once */
    /* the tiler's list of curves shows, or not, as Tiler says.             */
    bool ShowTab(size_t Index, bool Tiler)
    {
        if (!WaitForStillScreen() || Tabs().size() <= Index)
            return false;
        const TabStruct T = Tabs()[Index];
        return Shell("xdotool mousemove " + At((T.Left + T.Right) / 2, T.y) +
                     " click 1 sleep 0.3 mousemove 1279 1023") == 0 &&
               WaitForScreen([&] { return (Rows(White).Centres.size() == 4) == Tiler; }) && WaitForStillScreen();
    }
};

/* The shipped 3.6.3.6 tile: four cubics in a chain, each by its control  */
/* points.                                                                  */
std::vector<std::vector<std::vector<double>>> ShippedChain()
{
    const std::string File =
        ReadFile(std::string(TARVEX_BIN_DIR) + "/TarvexData/Auxiliary/CurveTiler/Tiling/Tile_3_6_3_6.vtd");
    std::vector<std::vector<std::vector<double>>> Chain;
    for (int k = 0; k < 4; k++) {
        const size_t At = File.find("Tile_3_6_3_6_Crv" + std::to_string(k) + "\n");
        if (At != std::string::npos)
            Chain.push_back(CurveAt(File, File.find("[CURVE", At)).Pts);
    }
    return Chain;
}

/* The editor's grid shows and reads back six significant digits: the  */
/* edited curve's other points keep that much.                            */
constexpr double GridDigits = 1e-6;

/* Whether C has a control point at P, to the editor grid's digits. */
bool HasPoint(const SavedCrv &C, const std::vector<double> &P)
{
    for (const std::vector<double> &Q : C.Pts)
        if (std::fabs(Q[0] - P[0]) < GridDigits && std::fabs(Q[1] - P[1]) < GridDigits &&
            std::fabs(Q[2] - P[2]) < GridDigits)
            return true;
    return false;
}

} // namespace

/* The middle curve Crv1 of the 3.6.3.6 tile edited in its B-spline panel: */
/* its end moves from (1, 0) by D = (0.25, 0); the tiler's next call moves */
/* Crv2 and Crv3 by D and leaves Crv0; an Alt-click while the edit panel  */
/* is open opens nothing; once the editor's tab is closed, one opens an   */
/* edit of Crv2. The tiling applied records Crv1 to Crv3 as edited, and   */
/* each copy is the edited tile moved by a whole combination of the       */
/* vectors Vec1 = end(Crv3) - end(Crv1) and Vec2 = start(Crv0) -          */
/* start(Crv2) of the edited chain.                                         */
TEST_F(AppTilerEditTest, AnAltClickedCurveIsEditedAndItsNeighboursFollow)
{
    ASSERT_TRUE(OpenTiler(true)) << LogEnd();
    ASSERT_TRUE(SendUntil(
        "xdotool " + AltClick(1), [](const std::string &L) { return Has(L, "\nA B-spline curve\n"); }, 15000))
        << LogEnd();
    /* The edit's first preview is the tile's curve. */
    ASSERT_TRUE(WaitForLog("Processed \"Tile_3_6_3_6_Crv1_#")) << LogEnd();
    /* The editor's control points: the fourth row's x becomes 1.25.     */
    GridRows Pts;
    ASSERT_TRUE(WaitForScreen([&] { return (Pts = Rows(Yellow)).Centres.size() == 4; }) && WaitForStillScreen())
        << LogEnd();
    Pts = Rows(Yellow);
    const size_t Edited = Log().size();
    ASSERT_TRUE(SendUntil(
        "xdotool mousemove " + At(Pts.CellX + 20, Pts.Centres[3]) + " sleep 0.3 click 1 sleep 0.5 key F2 sleep 0.3 " +
            "key --delay 150 ctrl+a 1 period 2 5 Return sleep 0.5 mousemove 1279 1023",
        [&](const std::string &L) { return L.find("Processed \"Tile_3_6_3_6_Crv1_#", Edited) != std::string::npos; },
        15000))
        << LogEnd();

    /* The tiler again, its list clicked with Alt while the edit is open.  */
    ASSERT_EQ(Tabs().size(), 3u);
    ASSERT_TRUE(ShowTab(1, true)) << LogEnd();
    const std::string Busy = "[Planar Curve Tiling]: Edit Geometry panel is already open - close current panel first.";
    ASSERT_TRUE(SendUntil("xdotool " + AltClick(2), [&](const std::string &L) { return Has(L, Busy); })) << LogEnd();
    EXPECT_EQ(Log().find("\nA B-spline curve\n", Edited), std::string::npos) << "no second editor";

    /* Apply, below the checked Update box, the panel scrolled to its foot. */
    /* The wheel over the labels below the list. */
    const GridRows List = Rows(White);
    ASSERT_EQ(List.Centres.size(), 4u);
    Xdo("mousemove " + At(View.Right + 20, List.Centres.back() + 100) +
        " click --repeat 40 --delay 30 5 sleep 0.5 mousemove 1279 1023");
    ASSERT_TRUE(WaitForStillScreen());
    int Bx = -1, By = -1;
    for (int y = Shot.Height - 1; y >= 0 && By < 0; y--)
        for (int x = View.Right + 5; x < Shot.Width && By < 0; x++)
            if (Is(x, y, Checked))
                Bx = x, By = y;
    ASSERT_GT(By, 0) << "the Update box";
    int Top = By + 1;
    while (Top < Shot.Height && !Is(Bx + 20, Top, Edge))
        Top++;
    ASSERT_TRUE(SendUntil("xdotool mousemove " + At(Bx + 30, Top + 15) + " click 1 sleep 0.3 mousemove 1279 1023",
                          [](const std::string &L) { return Has(L, "\nkept "); }))
        << LogEnd();

    /* The editor's tab closed by its button: the edit ends, and an        */
    /* Alt-click on Crv2 starts the next one.                               */
    ASSERT_TRUE(ShowTab(2, false)) << LogEnd();
    const TabStruct Editor = Tabs()[2];
    const size_t Closed = Log().size();
    Xdo("mousemove " + At(Editor.Right - 9, Editor.y) + " click 1 sleep 0.3 mousemove 1279 1023");
    ASSERT_TRUE(WaitForScreen([&] { return Tabs().size() == 2 && Rows(White).Centres.size() == 4; }) &&
                WaitForStillScreen())
        << LogEnd();
    ASSERT_TRUE(SendUntil("xdotool " + AltClick(2), [&](const std::string &L) {
        return L.find("Processed \"Tile_3_6_3_6_Crv2_#", Closed) != std::string::npos;
    })) << LogEnd();

    const std::string Tiling = ReadFile(Kept()), L = Log();
    const size_t Name = L.find("\nkept ") + 6;
    /* The copies are named after the tiling, "_1" on.                     */
    const std::string Copy = L.substr(Name, L.find('\n', Name) - Name) + "_";
    const auto Chain = ShippedChain();
    ASSERT_EQ(Chain.size(), 4u);
    ASSERT_EQ(Chain[1].size(), 4u);
    const double D[3] = {0.25, 0, 0};
    /* Edited: Crv1 with its new end, Crv2 and Crv3 moved by D; not Crv0.   */
    auto Moved = [&](int k) {
        std::vector<std::vector<double>> P = Chain[k];
        for (std::vector<double> &Q : P)
            for (int c = 0; c < 3; c++)
                Q[c] += k > 1 ? D[c] : 0.0;
        if (k == 1)
            P[3][0] = 1.25;
        return P;
    };
    EXPECT_EQ(Tiling.find("[Edit_0"), std::string::npos) << Tiling.substr(0, 2000);
    for (int k = 1; k <= 3; k++) {
        const size_t Attr = Tiling.find("[Edit_" + std::to_string(k));
        ASSERT_NE(Attr, std::string::npos) << k << "\n" << Tiling.substr(0, 2000);
        const SavedCrv C = CurveAt(Tiling, Tiling.find("[CURVE", Attr));
        const auto Expect = Moved(k);
        ASSERT_EQ(C.Pts.size(), Expect.size()) << k;
        for (size_t i = 0; i < Expect.size(); i++)
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(C.Pts[i][c], Expect[i][c], k == 1 && i < 3 ? GridDigits : 1e-12)
                    << k << " " << i << " " << c;
    }

    /* The first copy (ring 0, at the tile's place) holds the edited chain, */
    /* not the shipped Crv3's end; every copy is it moved by b Vec1 + a    */
    /* Vec2, a and b whole, some with a not 0.                              */
    const std::vector<std::vector<double>> C0 = Chain[0], C1 = Moved(1), C3 = Moved(3);
    const SavedCrv First = SavedCurve(Tiling, Copy + "1");
    ASSERT_GT(First.Len, 0) << Tiling.substr(0, 2000);
    for (int k = 0; k < 4; k++)
        for (const std::vector<double> &P : k == 0 ? C0 : Moved(k))
            EXPECT_TRUE(HasPoint(First, P)) << k << " " << P[0] << " " << P[1];
    EXPECT_FALSE(HasPoint(First, Chain[3][3]));
    const double V1[2] = {C3[3][0] - C1[3][0], C3[3][1] - C1[3][1]};
    const double V2[2] = {C0[0][0] - Moved(2)[0][0], C0[0][1] - Moved(2)[0][1]};
    const double Det = V1[0] * V2[1] - V1[1] * V2[0];
    int Copies = 0, OffRow = 0;
    for (int n = 2;; n++) {
        const SavedCrv C = SavedCurve(Tiling, Copy + std::to_string(n));
        if (C.Len == 0)
            break;
        ASSERT_EQ(C.Pts.size(), First.Pts.size());
        const double T[2] = {C.Pts[0][0] - First.Pts[0][0], C.Pts[0][1] - First.Pts[0][1]};
        const double b = (T[0] * V2[1] - T[1] * V2[0]) / Det, a = (V1[0] * T[1] - V1[1] * T[0]) / Det;
        EXPECT_NEAR(b, std::round(b), 1e-9) << n;
        EXPECT_NEAR(a, std::round(a), 1e-9) << n;
        for (size_t i = 0; i < C.Pts.size(); i++)
            for (int c = 0; c < 2; c++)
                EXPECT_NEAR(C.Pts[i][c] - First.Pts[i][c], T[c], 1e-9) << n << " " << i;
        OffRow += std::lround(a) != 0;
        Copies++;
    }
    EXPECT_GT(Copies, 8);
    EXPECT_GT(OffRow, 0);
}

/* Bad requests and the multi-resolution editor missing: the last curve   */
/* of a 3.6.3.6 tile made a Bezier curve is refused; with "MR Edit Curve" */
/* chosen, the host looks for the editor by its string id and says it is  */
/* not there.                                                               */
TEST_F(AppTilerEditTest, OnlyBsplineCurvesAreEditedAndAMissingEditorIsReported)
{
    std::string Tile =
        ReadFile(std::string(TARVEX_BIN_DIR) + "/TarvexData/Auxiliary/CurveTiler/Tiling/Tile_3_6_3_6.vtd");
    const size_t Crv3 = Tile.find("Tile_3_6_3_6_Crv3\n");
    ASSERT_NE(Crv3, std::string::npos);
    const size_t From = Tile.find("[CURVE", Crv3), To = Tile.find("]]", From) + 2;
    Tile.replace(From, To - From, "[CURVE BEZIER E3 [DIR 4 4]");
    const std::string Tiles = Dir + "/aux/CurveTiler/Tiling";
    ASSERT_EQ(Shell("mkdir -p '" + Tiles + "'"), 0);
    std::ofstream(Tiles + "/Tile_3_6_3_6.vtd") << Tile;
    ASSERT_TRUE(OpenTiler(false, "AppAuxiliaryDir \"" + Dir + "/aux\"\n")) << LogEnd();

    ASSERT_TRUE(SendUntil("xdotool " + AltClick(3), [](const std::string &L) {
        return Has(L, "[Planar Curve Tiling]: Allow editing only B-spline curves.");
    })) << LogEnd();
    ASSERT_TRUE(ChooseEditType(2)) << LogEnd();
    ASSERT_TRUE(SendUntil("xdotool " + AltClick(1), [](const std::string &L) {
        return Has(L, "Failed to fetch object's creator function \"VRN_MDLR_MR_CRV_EDIT\" - cannot edit the object.");
    })) << LogEnd();
    EXPECT_FALSE(Has(Log(), "\nA B-spline curve\n")) << LogEnd();
}

/* With the multi-resolution curves plug-in loaded, "MR Edit Curve" opens */
/* its editor on the tile curve, which it finds by the curve's name.       */
TEST_F(AppTilerEditTest, MrEditCurveOpensTheMultiResolutionEditorOnTheCurve)
{
    ASSERT_TRUE(OpenTiler(true)) << LogEnd();
    ASSERT_TRUE(ChooseEditType(2)) << LogEnd();
    ASSERT_TRUE(SendUntil("xdotool " + AltClick(1), [](const std::string &L) {
        return Has(L, "\nMulti-resolution curve editing");
    })) << LogEnd();
    ASSERT_TRUE(WaitForSettledScreen(1000));
    EXPECT_FALSE(Has(Log(), "Failed to find geometry titled")) << LogEnd();
    EXPECT_FALSE(Has(Log(), "cannot edit the object")) << LogEnd();
}
