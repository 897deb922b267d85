/* A plug-in works the real program's view: directions and matrices,       */
/* cameras added, stored, switched and cycled, lights found by name and an */
/* explicit polynomial parsed, all read from the log; the camera it leaves */
/* the view on is seen in a screenshot.                                     */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "AppBareGui.h"
#include "AppScreen.h"

using namespace tarvex_app;

TEST_F(AppViewFixture, APlugInStoresSwitchesAndCyclesCamerasOfTheView)
{
    WriteBareGui(Dir);
    std::string Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_VIEWS_EXT "\"\n");
    /* Looking down from the top camera the x axis runs from the centre to */
    /* the right along the centre row, where the default view draws none.  */
    auto AxisRightOfCentre = [&](const Box &View) {
        int Mid = (View.Top + View.Bottom) / 2, Centre = (View.Left + View.Right) / 2;
        return DrawnPixels(Shot, Centre + 10, Mid - 4, Centre + View.Width() / 10, Mid + 4);
    };
    Box View;
    bool Done = RunUntil({Cfg, "-m", "-Y", "VRN_MDLR_TEST_VIEWS"}, [&] {
        View = BorderBox(Shot);
        return !View.Empty() && View.Width() > 400 && Has(ReadFile(Dir + "/stderr.txt"), "[Views]: views done") &&
               AxisRightOfCentre(View) > 20;
    });
    EXPECT_TRUE(Done) << ReadFile(Dir + "/stderr.txt");
    const std::string Log = ReadFile(Dir + "/stderr.txt");
    for (const char *Line : {
             "[Views]: identity view 1 1 direction (0, 0, 1)\n",
             "[Views]: side view direction (0, -1, 0)\n",
             "[Views]: origin round trip 1 1 within 0.01: 1\n",
             "[Views]: unnamed camera CAMERA3\n",
             "[Views]: unnamed camera CAMERA4\n",
             "[Views]: stored camera Stored\n",
             "[Views]: top camera Top\n",
             "Switched view to camera \"Top\"\n",
             "Switched view to camera \"Stored\"\n",
             "[Views]: switched away 1, back 0.0e+00\n",
             "[Views]: next camera Top\n",
             "Requested next of last camera - restarting from first camera.\n",
             "[Views]: missing camera 1\n",
             "[Views]: default perspective camera 1 eye (8, 8, 4) clipping 0.5..20 angle 45\n",
             "[Views]: unnamed light LIGHT3\n",
             "[Views]: first light 1 at (1, 1, 3)\n",
             "[Views]: A^2 + 3*B at (0.5, 1): 1 3.25\n",
             "[Views]: no expression 1\n",
         })
        EXPECT_TRUE(Has(Log, Line)) << Line << "\n" << Log;
}

/* A plug-in's pick at the pixel of a point of the plate finds the plate  */
/* and, once highlighted, it is the picked geometry; a geometry mask       */
/* without types leaves only the grid under it, and the mask query       */
/* leaves the mask unchanged.                                             */
TEST_F(AppFixture, APlugInPicksHighlightsAndMasksTheGeometryUnderAPixel)
{
    std::string Geom = Dir + "/plate.vtd";
    std::ofstream(Geom) << "[OBJECT Plate\n    [POLYGONS\n        [POLY [PLANE 0 0 1 0]\n"
                           "            [V -0.5 -0.5 0] [V 0.5 -0.5 0] [V 0.5 0.5 0] [V -0.5 0.5 0]]\n    ]\n]\n";
    std::string Cfg = WriteConfig("DrawSolid TRUE\nAppExtensionsDir \"" TARVEX_APP_VIEWS_EXT "\"\n");
    pid_t P = Start({Cfg, "-m", Geom, "-Y", "VRN_MDLR_TEST_VIEWS_PICK"});
    bool Done = WaitForLog("[Pick]: picking done");
    Stop(P);
    const std::string Log = ReadFile(Dir + "/stderr.txt");
    ASSERT_TRUE(Done) << Log;
    for (const char *Line : {"[Pick]: picked Plate", " at z 0.000\n", "[Pick]: picked geometry Plate",
                             "[Pick]: query keeps the mask 1\n", "[Pick]: masked pick Grid\n"})
        EXPECT_TRUE(Has(Log, Line)) << Line << "\n" << Log;
}

/* A plug-in selects the plate whole, by polygon and not at all, and      */
/* leaves it selected: it is drawn in the selection colour.                */
TEST_F(AppViewFixture, APlugInSelectsObjectsWholeAndByPolygon)
{
    std::string Geom = Dir + "/plate.vtd";
    std::ofstream(Geom) << "[OBJECT [RGB \"200,60,40\"] Plate\n    [POLYGONS\n        [POLY [PLANE 0 0 1 0]\n"
                           "            [V -0.5 -0.5 0] [V 0.5 -0.5 0] [V 0.5 0.5 0] [V -0.5 0.5 0]]\n    ]\n]\n";
    std::string Cfg = WriteConfig("DrawSolid TRUE\nAppExtensionsDir \"" TARVEX_APP_VIEWS_EXT "\"\n");
    auto SelectionColour = [](const unsigned char *p) {
        return p[0] > 120 && p[2] > 120 && p[1] < p[0] && p[1] < p[2];
    };
    long Marked = 0;
    bool Done = RunUntil({Cfg, "-m", Geom, "-Y", "VRN_MDLR_TEST_VIEWS_SELECT"}, [&] {
        if (!Has(ReadFile(Dir + "/stderr.txt"), "[Select]: selection done"))
            return false;
        Marked = 0;
        for (int y = 0; y < Shot.Height; y++)
            for (int x = 0; x < Shot.Width; x++)
                Marked += SelectionColour(Shot.At(x, y)) ? 1 : 0;
        return Marked > 2000;
    });
    const std::string Log = ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(Done) << Marked << "\n" << Log;
    for (const char *Line : {
             "[Select]: whole 1 of 1: 1\n",
             "[Select]: polygon 0 1, whole list emptied 1\n",
             "[Select]: polygon 5 0\n",
             "[Select]: cleared 1: 1\n",
         })
        EXPECT_TRUE(Has(Log, Line)) << Line << "\n" << Log;
}

/* A plug-in reads a colour map as colours and as a bar, and calls two    */
/* functions by id: one runs at once, the other opens its panel, whose    */
/* real parameter it steps as a spatial mouse would.                      */
TEST_F(AppFixture, APlugInReadsColourMapsAndCallsFunctionsById)
{
    std::string Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_VIEWS_EXT "\"\n");
    pid_t P = Start({Cfg, "-m", "-Y", "VRN_MDLR_TEST_VIEWS_CALLS"});
    bool Done = WaitForLog("[Step]: steps done");
    Stop(P);
    const std::string Log = ReadFile(Dir + "/stderr.txt");
    ASSERT_TRUE(Done) << Log;
    for (const char *Line : {
             "[Calls]: half way 127 0 127\n",
             "Value is wrong, expected between 0 and 1.\n",
             "[Calls]: outside 1\n",
             /* The last quad first; the middle is half red, half blue.   */
             "[Calls]: bar 2: 4 vertices x 0.5..1 y 0..1 z 0..0 colours 127 0 127 to 0 0 255\n"
             "[Calls]: bar 2: 4 vertices x 0..0.5 y 0..1 z 0..0 colours 255 0 0 to 127 0 127\n"
             "[Calls]: bar of 2: 2 polygons\n",
             "[Calls]: bar of 0: 0 polygons\n",
             "Color Map is empty. Please select colors first.\n",
             "[Calls]: empty map 1\n",
             "[Calls]: map dialog gave 0 colours\n",
             "[Called]: called by id\n",
             "[Step]: at 0.3: 1, panel 1\n",
             "[Step]: at 0.35: 1.02, panel 1.02\n",
             "[Step]: at 0.36: 1.02, panel 1.02\n",
             "[Step]: at 0.3: 1, panel 1\n",
             "[Step]: at 0.2: 0.98, panel 0.98\n",
             "[Step]: down to 0, refresh 1\n",
             "[Step]: bad axis 0\n",
         })
        EXPECT_TRUE(Has(Log, Line)) << Line << "\n" << Log;
    /* The function without parameters runs at once, inside the call.     */
    EXPECT_LT(Log.find("[Called]: called by id"), Log.find("[Calls]: calls done"));
}

/* Spatial input of two hands sent by a plug-in is drawn over the view in  */
/* the display mode its handler asks for: nothing in mode 0, the hands'    */
/* cursors (yellow on the right hand, green on the left) in modes 1 to 4, */
/* their depth sticks (the view has no perspective: seen end on, a filled */
/* square at the hand) in modes 2 and 4, and the subtitles (the "Point"    */
/* image, yellow) under them in 3 and 4.                                   */
TEST_F(AppViewFixture, SpatialCursorsAreDrawnInTheDisplayModeTheirHandlerAsksFor)
{
    WriteBareGui(Dir);
    const std::string Cfg = WriteConfig("DrawSolid TRUE\nAppExtensionsDir \"" TARVEX_APP_VIEWS_EXT "\"\n");
    struct {
        int Mode;
        bool Cursors, Sticks, Subtitles;
    } Cases[] = {{0, false, false, false},
                 {1, true, false, false},
                 {2, true, true, false},
                 {3, true, false, true},
                 {4, true, true, true}};
    auto Count = [&](double cx, double cy, int x0, int y0, int x1, int y1, auto Is) {
        int n = 0;
        for (int y = std::max(0, int(cy) + y0); y <= std::min(Shot.Height - 1, int(cy) + y1); y++)
            for (int x = std::max(0, int(cx) + x0); x <= std::min(Shot.Width - 1, int(cx) + x1); x++)
                n += Is(Shot.At(x, y)) ? 1 : 0;
        return n;
    };
    auto Yellow = [](const unsigned char *p) { return IsNear(p, 255, 255, 0); };
    auto Green = [](const unsigned char *p) { return IsNear(p, 0, 255, ShownUnlit(128)); };
    auto Lit = [](const unsigned char *p) { return p[0] > 120 && p[1] > 120 && p[2] < 80; };
    /* The yellow and green cursors within their own size of each hand,   */
    /* the stick's end drawn all round the right hand (where the cursor    */
    /* alone draws its two edges), the lit subtitle in a band below the    */
    /* cursor's own lines.                                                  */
    struct Drawn {
        int Right = 0, Left = 0, Stick = 0, Below = 0;
    };
    auto Measure = [&](const std::vector<std::vector<double>> &Hands) {
        const double Rx = Hands[0][1], Ry = Hands[0][2], Lx = Hands[1][1], Ly = Hands[1][2];
        return Drawn{Count(Rx, Ry, -60, -60, 60, 30, Yellow), Count(Lx, Ly, -60, -60, 60, 30, Green),
                     DrawnPixels(Shot, int(Rx) - 8, int(Ry) - 8, int(Rx) + 8, int(Ry) + 8),
                     Count(Rx, Ry, -200, 120, 200, 400, Lit)};
    };
    for (const auto &c : Cases) {
        const std::string Posted = "spatial mode " + std::to_string(c.Mode) + " posted";
        std::vector<std::vector<double>> Hands;
        int Seen = 0;
        /* Waits for all the case draws; mode 0 draws nothing, so a few    */
        /* frames after the event will do.                                  */
        RunUntil({Cfg, "-m", "-Y", "VRN_MDLR_TEST_SPATIAL_" + std::to_string(c.Mode)}, [&] {
            const std::string Log = ReadFile(Dir + "/stderr.txt");
            Hands = LogLines(Log, "[Spatial]: hand");
            if (!Has(Log, Posted) || Hands.size() != 2)
                return false;
            if (!c.Cursors)
                return ++Seen > 10;
            const Drawn D = Measure(Hands);
            return D.Right > 10 && D.Left > 10 && (!c.Sticks || D.Stick > 200) && (!c.Subtitles || D.Below > 1000);
        });
        ASSERT_EQ(Hands.size(), 2u) << ReadFile(Dir + "/stderr.txt");
        const Drawn D = Measure(Hands);
        EXPECT_EQ(D.Right > 10, c.Cursors) << "mode " << c.Mode << ": " << D.Right;
        EXPECT_EQ(D.Left > 10, c.Cursors) << "mode " << c.Mode << ": " << D.Left;
        EXPECT_EQ(D.Stick > 200, c.Sticks) << "mode " << c.Mode << ": " << D.Stick;
        EXPECT_EQ(D.Below > 1000, c.Subtitles) << "mode " << c.Mode << ": " << D.Below;
    }
}
