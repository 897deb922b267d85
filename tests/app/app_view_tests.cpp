/* The real program's views under the test X server, seen in screenshots:  */
/* the default scene, the arrangements, objects from files and scripts and  */
/* their colours.                                                           */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "AppBareGui.h"
#include "AppScreen.h"
#include "VrnDspCameraLightProps.h"
#include "VrnDspHexCodec.h"
#include "VrnDspSettingsRecords.h"

using namespace tarvex_app;

TEST_F(AppViewFixture, OneViewDrawsTheDefaultSceneGridAndAxes)
{
    std::string Cfg = WriteConfig("");
    Box View;
    ASSERT_TRUE(RunUntil({Cfg}, [&] {
        View = BorderBox(Shot);
        return !View.Empty() && View.Width() > 400 && View.Height() > 300;
    })) << ReadFile(Dir + "/stderr.txt");

    /* One view: a single bordered rectangle. */
    int Mid = (View.Top + View.Bottom) / 2, Centre = (View.Left + View.Right) / 2;
    EXPECT_EQ(BorderRuns(Shot, Mid, true, View), 2);
    EXPECT_EQ(BorderRuns(Shot, Centre, false, View), 2);
    for (int x : {View.Left, View.Right})
        EXPECT_TRUE(Shot.Is(x, Mid, BORDER[0], BORDER[1], BORDER[2])) << x;
    for (int y : {View.Top, View.Bottom})
        EXPECT_TRUE(Shot.Is(Centre, y, BORDER[0], BORDER[1], BORDER[2])) << y;

    /* The default grid: lines in the grid colour, as the default renderer  */
    /* shows it, over the translucent XY plane, which tints the background  */
    /* towards the plane colour.                                             */
    VrnDspGridShadowPropsStruct Grid;
    VrnDspGridShadowPropsInit(&Grid);
    const int Line[3] = {ShownUnlit(Grid.GridColor.R), ShownUnlit(Grid.GridColor.G), ShownUnlit(Grid.GridColor.B)};
    int Lines = 0;
    for (int y = View.Top + 5; y < View.Bottom - 5; y++)
        for (int x = View.Left + 5; x < View.Right - 5; x++)
            Lines += IsNear(Shot.At(x, y), Line[0], Line[1], Line[2]) ? 1 : 0;
    EXPECT_GT(Lines, View.Width()) << "grid lines";
    const unsigned char *Tint = Shot.At(View.Left + 12, View.Top + 12);
    EXPECT_FALSE(IsBackground(Tint));
    const int Plane[3] = {Grid.PlaneColor[0].R, Grid.PlaneColor[0].G, Grid.PlaneColor[0].B};
    for (int c = 0; c < 3; c++) {
        EXPECT_GE(Tint[c], std::min(BACKGROUND[c], Plane[c]) - 2) << c;
        EXPECT_LE(Tint[c], std::max(BACKGROUND[c], Plane[c]) + 2) << c;
    }
    EXPECT_EQ(ReadFile(Dir + "/stderr.txt").find("Failed to create Open GL context"), std::string::npos);
}

TEST_F(AppViewFixture, WithoutGridTheAxesShowOnTheDefaultBackground)
{
    /* A stored grid record with no plane and no lines. */
    WriteBareGui(Dir);
    std::string Cfg = WriteConfig("");
    Box View;
    ASSERT_TRUE(RunUntil({Cfg}, [&] {
        View = BorderBox(Shot);
        return !View.Empty() && View.Width() > 400 && IsBackground(Shot.At(View.Left + 10, View.Top + 10));
    })) << ReadFile(Dir + "/stderr.txt");
    int Mid = (View.Top + View.Bottom) / 2, Centre = (View.Left + View.Right) / 2;
    for (auto [x, y] : {std::pair{View.Left + 10, View.Top + 10}, std::pair{View.Right - 10, View.Bottom - 10},
                        std::pair{View.Right - 10, View.Top + 10}})
        EXPECT_TRUE(IsBackground(Shot.At(x, y))) << x << "," << y;

    /* The axes: three lines from the origin in the view's centre, z up,   */
    /* x to the lower left and y to the lower right.                        */
    auto Drawn = [&](int x0, int y0, int x1, int y1) { return DrawnPixels(Shot, x0, y0, x1, y1); };
    int W = View.Width(), H = View.Height();
    EXPECT_GT(Drawn(Centre - 3, Mid - 3, Centre + 3, Mid + 3), 0);
    EXPECT_GT(Drawn(Centre - W / 8, View.Top + 10, Centre + W / 8, Mid - H / 8), H / 4);
    EXPECT_GT(Drawn(View.Left + 10, Mid + 10, Centre - W / 8, View.Bottom - 10), W / 8);
    EXPECT_GT(Drawn(Centre + W / 8, Mid + 10, View.Right - 10, View.Bottom - 10), W / 8);
    /* The upper left and right quarters stay empty. */
    EXPECT_EQ(Drawn(View.Left + 10, View.Top + 10, Centre - W / 4, Mid - H / 4), 0);
    EXPECT_EQ(Drawn(Centre + W / 4, View.Top + 10, View.Right - 10, Mid - H / 4), 0);
}

TEST_F(AppViewFixture, APolygonObjectFromTheCommandLineIsShadedInItsColour)
{
    /* Two faces turned differently to the viewer: (0, 0, 1) and the      */
    /* diagonal (1, 1, 0), both counter-clockwise about their normals.     */
    std::string Geom = Dir + "/faces.vtd";
    std::ofstream(Geom) << "[OBJECT [RGB \"200,60,40\"] Faces\n"
                           "    [POLYGONS\n"
                           "        [POLY [PLANE 0 0 1 0]\n"
                           "            [V -0.8 -0.8 0] [V -0.2 -0.8 0] [V -0.2 -0.2 0] [V -0.8 -0.2 0]]\n"
                           "        [POLY [PLANE 0.70710678 0.70710678 0 -0.49497475]\n"
                           "            [V 0.7 0 -0.3] [V 0 0.7 -0.3] [V 0 0.7 0.3] [V 0.7 0 0.3]]\n"
                           "    ]\n"
                           "]\n";
    std::string Cfg = WriteConfig("DrawSolid TRUE\n");
    /* Pixels of the object's hue, red well ahead of green and blue (lit   */
    /* faces gain some white); their brightness is the channel sum.          */
    auto Shades = [&] {
        std::vector<int> Sums;
        for (int y = 0; y < Shot.Height; y++)
            for (int x = 0; x < Shot.Width; x++) {
                const unsigned char *p = Shot.At(x, y);
                double r = p[0], g = p[1], b = p[2];
                if (r > 120 && g >= 0.12 * r && g <= 0.45 * r && b >= 0.08 * r && b <= 0.4 * r)
                    Sums.push_back(p[0] + p[1] + p[2]);
            }
        return Sums;
    };
    std::vector<int> Sums;
    ASSERT_TRUE(RunUntil({Cfg, "-m", Geom}, [&] {
        Sums = Shades();
        return Sums.size() > 2000;
    })) << ReadFile(Dir + "/stderr.txt");
    /* Shaded: the two faces show two clearly different brightnesses.     */
    std::sort(Sums.begin(), Sums.end());
    int Low = Sums[Sums.size() / 10], High = Sums[Sums.size() * 9 / 10];
    EXPECT_GT(High - Low, 30) << Low << " " << High;
    EXPECT_TRUE(Has(ReadFile(Dir + "/stderr.txt"), "Read geometry file \"" + Geom + "\".\n"));
}

TEST_F(AppViewFixture, ArrangementCodesFromTheGuiConfigurationLayTheViewsOut)
{
    std::string Cfg = WriteConfig("");
    static const struct {
        int Code, Across, Down;
    } Cases[] = {
        {1, 2, 2},
        {2, 2, 4},
        {3, 4, 2},
        {4, 4, 4},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE("code " + std::to_string(C.Code));
        std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup " << C.Code << "\n";
        Box Views;
        int Across = 0, Down = 0;
        /* Border runs along a line just inside the top left view: two per  */
        /* view the line crosses.                                           */
        EXPECT_TRUE(RunUntil({Cfg},
                             [&] {
                                 Views = BorderBox(Shot);
                                 if (Views.Empty() || Views.Width() < 400)
                                     return false;
                                 Across = BorderRuns(Shot, Views.Top + 20, true, Views);
                                 Down = BorderRuns(Shot, Views.Left + 20, false, Views);
                                 return Across == C.Across && Down == C.Down;
                             }))
            << Across << " " << Down << "\n"
            << ReadFile(Dir + "/stderr.txt");
    }
}

namespace {

/* A GUI configuration that hides the grid planes, grid lines and axes, so */
/* that only the objects and the camera models stand on the background.    */
void WriteBareGuiConfig(const std::string &Dir)
{
    VrnDspGridShadowPropsStruct Grid;
    VrnDspGridShadowPropsInit(&Grid);
    Grid.PlaneOn[0] = 0;
    Grid.HighlightLines = 0;
    VrnDspAxesPropsStruct Axes;
    VrnDspAxesPropsInit(&Axes);
    Axes.Visible = 0;
    char *GridHex = VrnDspHexEncode(&Grid, sizeof(Grid)), *AxesHex = VrnDspHexEncode(&Axes, sizeof(Axes));
    std::ofstream(Dir + "/TarvexGui.cfg") << "GridShadowPanel \"" << GridHex << "\"\nAxesPanel \"" << AxesHex << "\"\n";
    delete[] GridHex;
    delete[] AxesHex;
}

/* Pixels off the background whose red (0), green (1) or blue (2) channel */
/* clearly dominates.                                                      */
int CountDominant(const Screen &S, int Channel, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            const unsigned char *p = S.At(x, y);
            int c = p[Channel], a = p[(Channel + 1) % 3], b = p[(Channel + 2) % 3];
            n += !IsBackground(p) && c >= 100 && c > 2 * a && c > 2 * b ? 1 : 0;
        }
    return n;
}

} // namespace

TEST_F(AppViewFixture, ObjectsShownByAScriptAppearEachInItsOwnColourAndPlace)
{
    /* Red on the left, green on top, blue on the right of the default     */
    /* view (looking down the diagonal, z up); the cameras' models stay in */
    /* the middle, which the regions leave out.                             */
    std::string Script = Dir + "/three.vrn";
    std::ofstream(Script) << "a = sphere(vector(0.4, -0.4, 0), 0.15);\ncolor(a, red);\nviewobj(a);\n"
                             "b = box(vector(-0.1, -0.1, 0.45), 0.2, 0.2, 0.2);\ncolor(b, green);\nviewobj(b);\n"
                             "c = torus(vector(-0.4, 0.4, 0), vector(0, 0, 1), 0.15, 0.05);\n"
                             "color(c, blue);\nviewobj(c);\n";
    WriteBareGuiConfig(Dir);
    for (const char *Drawing : {"DrawSolid FALSE\n", "DrawSolid TRUE\n"}) {
        SCOPED_TRACE(Drawing);
        std::string Cfg = WriteConfig(Drawing);
        int Counts[3][3] = {}; /* [region: left, top, right][channel] */
        bool Shown = RunUntil({Cfg, "-m", "-Q", Script}, [&] {
            Box V = BorderBox(Shot);
            if (V.Empty() || V.Width() < 400)
                return false;
            int W = V.Width(), H = V.Height(), Third = W * 3 / 10;
            const int Regions[3][4] = {{V.Left + 3, V.Top + 3, V.Left + Third, V.Bottom - 3},
                                       {V.Left + Third, V.Top + 3, V.Right - Third, V.Top + H * 2 / 5},
                                       {V.Right - Third, V.Top + 3, V.Right - 3, V.Bottom - 3}};
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 3; c++)
                    Counts[r][c] = CountDominant(Shot, c, Regions[r][0], Regions[r][1], Regions[r][2], Regions[r][3]);
            return Counts[0][0] > 150 && Counts[1][1] > 150 && Counts[2][2] > 150;
        });
        EXPECT_TRUE(Shown) << Counts[0][0] << " " << Counts[1][1] << " " << Counts[2][2] << "\n"
                           << ReadFile(Dir + "/stderr.txt");
        /* Each region shows its own object only. */
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++)
                if (c != r) {
                    EXPECT_LT(Counts[r][c], Counts[r][r] / 20 + 1) << "region " << r << " channel " << c;
                }
    }
}

/* The Explorer's one page, the scene tree, has no title: its tab shows  */
/* the tree's picture (nodes of 30, 140, 130, right of the view).          */
TEST_F(AppViewFixture, TheExplorerTabShowsTheSceneTreePicture)
{
    int Nodes = 0;
    EXPECT_TRUE(RunUntil({WriteConfig("")},
                         [&] {
                             Box View = BorderBox(Shot);
                             Nodes = 0;
                             for (int y = 0; !View.Empty() && y < 100; y++)
                                 for (int x = View.Right + 1; x < Shot.Width; x++)
                                     Nodes += Shot.Is(x, y, 30, 140, 130) ? 1 : 0;
                             return Nodes == 90;
                         }))
        << Nodes << "\n"
        << ReadFile(Dir + "/stderr.txt");
}

TEST_F(AppViewFixture, AFreshBuildStartsWithoutErrorsAndWithItsPanesOpen)
{
    /* The tree as built: its own configuration files, no arguments. */
    Box View;
    ASSERT_TRUE(RunUntil({}, [&] {
        View = BorderBox(Shot);
        return !View.Empty() && View.Width() > 400;
    })) << ReadFile(Dir + "/stderr.txt");
    std::string Err = ReadFile(Dir + "/stderr.txt");
    EXPECT_FALSE(Has(Err, "Failed to load")) << Err;
    EXPECT_FALSE(Has(Err, "Fatal Error")) << Err;
    /* The input and output panes below the view take 180 pixels of the    */
    /* 950-pixel window.                                                    */
    EXPECT_LT(View.Height(), 950 - 180) << View.Height();
    EXPECT_GT(View.Height(), 400) << View.Height();
}

/* The views draw through the OpenGL 3.2 renderer unless UseOpenGL32 is    */
/* off: its objects program's files appear in an empty shaders folder. Both */
/* renderers show the grid lines in the colour of their linear-light path   */
/* (the power 2.2 against the sRGB curve: blue 64 becomes 62). A broken     */
/* shader file at the next start is reported with the driver's message; the */
/* view draws.                                                               */
TEST_F(AppViewFixture, TheDefaultRendererIsTheOpenGL32OneWithItsShaderFiles)
{
    std::string Shaders = Dir + "/Shaders";
    ASSERT_EQ(mkdir(Shaders.c_str(), 0755), 0);
    VrnDspGridShadowPropsStruct Grid;
    VrnDspGridShadowPropsInit(&Grid);
    const int Line[3] = {ShownUnlit(Grid.GridColor.R), ShownUnlit(Grid.GridColor.G), ShownUnlit(Grid.GridColor.B)};
    ASSERT_NE(Line[2], Grid.GridColor.B);
    auto Count = [&](bool Linear) {
        Box View = BorderBox(Shot);
        int n = 0;
        for (int y = View.Top + 5; y < View.Bottom - 5; y++)
            for (int x = View.Left + 5; x < View.Right - 5; x++)
                n += Linear ? IsNear(Shot.At(x, y), Line[0], Line[1], Line[2])
                            : Shot.Is(x, y, Grid.GridColor.R, Grid.GridColor.G, Grid.GridColor.B);
        return n;
    };
    const std::string Setting = "AppShadersDir \"" + Shaders + "\"\n";
    for (const char *Use : {"UseOpenGL32 FALSE\n", ""}) {
        SCOPED_TRACE(Use);
        bool Gl3 = *Use == 0;
        std::string Cfg = WriteConfig(Setting + Use);
        /* This run's lines (the last run's window may linger a moment):    */
        /* drawn once its renderer has its parts, the shader files among    */
        /* them.                                                             */
        ASSERT_TRUE(RunUntil({Cfg, "-m"}, [&] {
            return Count(true) > 400 && Has(ReadFile(Dir + "/stderr.txt"), "Initializing GLEW.\n");
        })) << ReadFile(Dir + "/stderr.txt");
        EXPECT_EQ(Count(false), 0);
        EXPECT_EQ(Exists(Shaders + "/Ogl3ObjectVS.glsl"), Gl3);
        EXPECT_EQ(Exists(Shaders + "/Ogl3ObjectFS.glsl"), Gl3);
    }
    EXPECT_TRUE(Has(ReadFile(Shaders + "/Ogl3ObjectFS.glsl"), "#version 150"));

    std::ofstream(Shaders + "/Ogl3ObjectFS.glsl", std::ios::trunc) << "#version 150\nnot a shader\n";
    std::string Cfg = WriteConfig(Setting);
    ASSERT_TRUE(RunUntil({Cfg, "-m"}, [&] {
        return Count(true) > 400 && Has(ReadFile(Dir + "/stderr.txt"), "The objects fragment shader does not compile:");
    })) << ReadFile(Dir + "/stderr.txt");
    std::string Err = ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(Has(Err, "The objects fragment shader does not compile:")) << Err;
    EXPECT_TRUE(Has(Err, "error")) << Err;
}

/* The cameras of the GUI configuration place the views at start: the     */
/* first view looks straight down, so the x axis runs from the centre to  */
/* the right along the centre row, where the default view draws nothing;  */
/* the second view's record is one character short, is reported and      */
/* refused, and that view keeps the default camera.                       */
TEST_F(AppViewFixture, StoredCamerasPlaceTheViewsAndAShortRecordIsRefused)
{
    VrnDspGridShadowPropsStruct Grid;
    VrnDspGridShadowPropsInit(&Grid);
    Grid.PlaneOn[0] = 0;
    Grid.HighlightLines = 0;
    VrnDspCameraPropsStruct Top;
    Top.EyePos[0] = Top.EyePos[1] = 0;
    Top.EyePos[2] = 10;
    Top.UpVec[1] = 1;
    Top.UpVec[2] = 0;
    char *GridHex = VrnDspHexEncode(&Grid, sizeof(Grid)), *TopHex = VrnDspHexEncode(&Top, sizeof(Top));
    std::string Short(TopHex);
    Short.pop_back();
    std::ofstream(Dir + "/TarvexGui.cfg")
        << "OglSetup 3\nGridShadowPanel \"" << GridHex << "\"\nCameraPropertiesOgl {\n    \"" << TopHex << "\"\n    \""
        << Short << "\"\n}\n";
    delete[] GridHex;
    delete[] TopHex;
    std::string Cfg = WriteConfig("");
    Box Both;
    ASSERT_TRUE(RunUntil({Cfg, "-m"}, [&] {
        Both = BorderBox(Shot);
        return !Both.Empty() && Both.Width() > 600 && IsBackground(Shot.At(Both.Left + 10, Both.Top + 10));
    })) << ReadFile(Dir + "/stderr.txt");
    auto Drawn = [&](int x0, int y0, int x1, int y1) { return DrawnPixels(Shot, x0, y0, x1, y1); };
    int w = Both.Width() / 2, Mid = (Both.Top + Both.Bottom) / 2;
    for (int View = 0; View < 2; View++) {
        SCOPED_TRACE(View);
        int Left = Both.Left + View * w, Centre = Left + w / 2;
        int RightOfCentre = Drawn(Centre + w / 8, Mid - 4, Left + w - 10, Mid + 4);
        if (View == 0)
            EXPECT_GT(RightOfCentre, 20);
        else
            EXPECT_EQ(RightOfCentre, 0);
        EXPECT_GT(Drawn(Centre - 3, Mid - 3, Centre + 3, Mid + 3), 0) << "the origin in the centre";
    }
    EXPECT_TRUE(Has(ReadFile(Dir + "/stderr.txt"),
                    "Inconsistent decoded configuration data (Camera Properties) ignored. 272 expected, found 271\n"));
}
