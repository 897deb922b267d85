/* The shipped program's views under real pointer and key input (xdotool): */
/* the wheel zooms the picture, a drag turns it, a click selects the object */
/* under the pointer, which is then drawn in the selection colour, and the  */
/* keys of the configuration's bindings turn the view under the pointer.   */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppBareGui.h"
#include "AppScreen.h"

using namespace tarvex_app;

namespace {

struct Pixels {
    long Count = 0;
    double X = 0, Y = 0; /* Their centre. */
};

/* A red unit square about the origin in the XY plane. */
void WritePlate(const std::string &Path)
{
    std::ofstream(Path) << "[OBJECT [RGB \"200,60,40\"] Plate\n"
                           "    [POLYGONS\n"
                           "        [POLY [PLANE 0 0 1 0]\n"
                           "            [V -0.5 -0.5 0] [V 0.5 -0.5 0] [V 0.5 0.5 0] [V -0.5 0.5 0]]\n"
                           "    ]\n"
                           "]\n";
}

bool IsPlateRed(const unsigned char *p)
{
    return p[0] > 120 && p[1] < 0.5 * p[0] && p[2] < 0.5 * p[0];
}

class AppPlateFixture : public AppViewFixture {
protected:
    /* The pixels of the screen that Is picks, and their centre. */
    template <typename Pred> Pixels Measure(Pred Is)
    {
        Pixels P;
        for (int y = 0; y < Shot.Height; y++)
            for (int x = 0; x < Shot.Width; x++)
                if (Is(Shot.At(x, y))) {
                    P.Count++;
                    P.X += x;
                    P.Y += y;
                }
        if (P.Count > 0) {
            P.X /= P.Count;
            P.Y /= P.Count;
        }
        return P;
    }
    /* Grabs the screen until the pixels Is picks satisfy Ready and a      */
    /* second grab confirms them (one grab may catch the view before the   */
    /* last input is drawn); the last measure.                              */
    template <typename Pred, typename Cond> Pixels Grab(Pred Is, Cond Ready)
    {
        Pixels P, Last;
        WaitForScreen([&] {
            Last = P;
            P = Measure(Is);
            return Ready(P) && P.Count == Last.Count;
        });
        return P;
    }
    /* The plate once it shows in a drawn view, with that view's border   */
    /* box: a loaded program may show the plate a frame before the view's */
    /* border, or lay the window out again after its first picture.       */
    Pixels GrabPlateInView(Box *View)
    {
        return Grab(IsPlateRed, [&](const Pixels &P) {
            *View = BorderBox(Shot);
            return P.Count > 2000 && !View->Empty() && View->Width() >= 400;
        });
    }
};

} // namespace

TEST_F(AppPlateFixture, TheWheelZoomsADragTurnsAndAClickSelects)
{
    std::string Geom = Dir + "/plate.vtd";
    WritePlate(Geom);
    std::string Cfg = WriteConfig("DrawSolid TRUE\n");
    /* Off the views (an earlier test may have left it over one): the view */
    /* under the pointer takes the focus and its border another colour.    */
    ASSERT_EQ(Shell("xdotool mousemove 1279 1023"), 0);
    pid_t Pid = Start({Cfg, "-m", Geom});
    const auto Red = IsPlateRed;
    Box View;
    Pixels First = GrabPlateInView(&View);
    ASSERT_GT(First.Count, 2000) << ReadFile(Dir + "/stderr.txt");
    ASSERT_FALSE(View.Empty());
    /* Away from the plate: the hover highlight would recolour it.          */
    std::string Corner = std::to_string(View.Left + 20) + " " + std::to_string(View.Top + 20);

    /* Two notches towards the viewer: the plate grows (0.9 x 0.9 of the    */
    /* eye distance, about 1.52 times the area).                             */
    EXPECT_EQ(Shell("xdotool mousemove " + Corner + " sleep 0.3 click 4 sleep 0.2 click 4"), 0);
    Pixels Near = Grab(Red, [&](const Pixels &P) { return P.Count > 1.35 * First.Count; });
    EXPECT_GT(Near.Count, 1.35 * First.Count) << First.Count;
    EXPECT_LT(Near.Count, 1.75 * First.Count) << First.Count;

    /* A left drag down tilts the scene about its look-at point, the plate */
    /* with it: seen more edge-on, it covers clearly less of the view.      */
    std::string Drag = "xdotool mousemove " + Corner + " sleep 0.3 mousedown 1";
    for (int i = 1; i <= 8; i++)
        Drag +=
            " sleep 0.05 mousemove " + std::to_string(View.Left + 20) + " " + std::to_string(View.Top + 20 + 25 * i);
    EXPECT_EQ(Shell(Drag + " sleep 0.2 mouseup 1"), 0);
    Pixels Turned =
        Grab(Red, [&](const Pixels &P) { return P.Count > 500 && std::abs(P.Count - Near.Count) > 0.1 * Near.Count; });
    EXPECT_GT(std::abs(Turned.Count - Near.Count), 0.1 * Near.Count) << Turned.Count << " " << Near.Count;

    /* A click on the plate selects it: the log says so and it is drawn in */
    /* the selection colour (200, 150, 215) from then on.                  */
    /* Off its centre, where a light's symbol is drawn over it.            */
    Pixels Side = Measure([&](const unsigned char *p) {
        long i = (p - Shot.Px.data()) / 3;
        return Red(p) && i % Shot.Width > Turned.X + 40;
    });
    ASSERT_GT(Side.Count, 100);
    std::string On = std::to_string(static_cast<int>(Side.X)) + " " + std::to_string(static_cast<int>(Side.Y));
    EXPECT_EQ(Shell("xdotool mousemove " + On + " sleep 0.3 click 1 sleep 0.3 mousemove " + Corner), 0);
    auto Selected = [](const unsigned char *p) { return p[0] > 120 && p[2] > 120 && p[1] < p[0] && p[1] < p[2]; };
    Pixels Marked = Grab(Selected, [](const Pixels &P) { return P.Count > 500; });
    Stop(Pid);
    std::string Log = ReadFile(Dir + "/stderr.txt");
    EXPECT_GT(Marked.Count, 500) << Log;
    EXPECT_TRUE(Has(Log, "Selected object \"Plate")) << Log.substr(Log.size() > 3000 ? Log.size() - 3000 : 0);
}

/* The plate under the pointer is drawn in the hover highlight colour     */
/* (150, 240, 255); once the pointer has left the view it is drawn in its  */
/* own colour again. The pointer keeps moving over the plate until it      */
/* leaves, so that no tool tip shows: the tip's going would redraw the     */
/* view and so hide a missing redraw.                                      */
TEST_F(AppPlateFixture, TheHoverHighlightGoesWhenThePointerLeavesTheView)
{
    std::string Geom = Dir + "/plate.vtd";
    WritePlate(Geom);
    /* Off the views (an earlier test may have left it over one). */
    ASSERT_EQ(Shell("xdotool mousemove 1279 1023"), 0);
    pid_t Pid = Start({WriteConfig("DrawSolid TRUE\n"), "-m", Geom});
    StopAtEnd Guard{this, Pid};
    Box View;
    const Pixels First = GrabPlateInView(&View);
    ASSERT_GT(First.Count, 2000) << ReadFile(Dir + "/stderr.txt");
    /* Right of the centre, clear of the light's symbol there and of the  */
    /* darker band on the left: a third of the plate's half width.         */
    const int x = static_cast<int>(First.X + 0.3 * std::sqrt(First.Count)), y = static_cast<int>(First.Y);
    ASSERT_TRUE(IsPlateRed(Shot.At(x, y))) << x << " " << y;
    const std::string X = std::to_string(x), X1 = std::to_string(x + 1), Y = std::to_string(y), Leave = Dir + "/leave",
                      Left = Dir + "/left";
    /* Two minutes at most, should the test end before it asks to leave. */
    ASSERT_EQ(Shell("sh -c 'for i in $(seq 1 1200); do [ -e " + Leave + " ] && break; xdotool mousemove " + X + " " +
                    Y + " sleep 0.05 mousemove " + X1 + " " + Y +
                    " sleep 0.05; done; xdotool mousemove 1279 1023; touch " + Left + "' >/dev/null 2>&1 &"),
              0);
    auto Highlighted = [](const unsigned char *p) {
        return p[0] > 110 && p[1] > 200 && p[2] > 220 && p[0] + 50 < p[1];
    };
    /* Most of the plate: its darker band is not of the highlight's hue.  */
    const Pixels Hover = Grab(Highlighted, [&](const Pixels &P) { return P.Count > 0.6 * First.Count; });
    std::ofstream(Leave) << "";
    ASSERT_GT(Hover.Count, 0.6 * First.Count) << First.Count << "\n" << ReadFile(Dir + "/stderr.txt");
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(Left); }, 120000));
    const Pixels Own = Grab(IsPlateRed, [&](const Pixels &P) { return P.Count > 0.9 * First.Count; });
    EXPECT_GT(Own.Count, 0.9 * First.Count) << First.Count;
    EXPECT_LT(Measure(Highlighted).Count, 0.05 * First.Count);
}

/* The wheel zooms by the wheel sensitivity of the stored mouse settings:  */
/* at 3 one notch brings the eye to 0.7 of its distance (the plate about */
/* twice as large). At 10 one notch asks for the whole distance: the eye  */
/* comes ten times nearer but keeps off the look-at point, so three       */
/* notches back (each doubling the distance) show the plate again, at 0.8 */
/* of its first distance. Each notch waits for its picture.               */
TEST_F(AppPlateFixture, TheWheelZoomsByTheStoredSensitivityAndKeepsOffTheLookAtPoint)
{
    const struct {
        double Sensitivity;
        int Nearer, Farther;
        double MinGrowth, MaxGrowth; /* Of the plate's area. */
    } Cases[] = {
        {3.0, 1, 0, 1.75, 2.4},
        {10.0, 1, 3, 1.3, 1.9},
    };
    std::string Geom = Dir + "/plate.vtd";
    WritePlate(Geom);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Sensitivity);
        VrnDspMouseSensePropsStruct Sense = {};
        Sense.Sensitivity = 1.0;
        Sense.WheelSensitivity = C.Sensitivity;
        Sense.AltSensitivity = 0.1;
        char *Hex = VrnDspHexEncode(&Sense, sizeof(Sense));
        std::ofstream(Dir + "/TarvexGui.cfg") << "MouseSensePanel \"" << Hex << "\"\n";
        delete[] Hex;
        /* Off the views (the last case left it over one): the view under   */
        /* the pointer takes the focus and its border another colour.       */
        ASSERT_EQ(Shell("xdotool mousemove 1279 1023"), 0);
        pid_t Pid = Start({WriteConfig("DrawSolid TRUE\n"), "-m", Geom});
        StopAtEnd Guard{this, Pid};
        Box View;
        Pixels First = GrabPlateInView(&View);
        ASSERT_GT(First.Count, 2000) << ReadFile(Dir + "/stderr.txt");
        ASSERT_FALSE(View.Empty());
        ASSERT_EQ(Shell("xdotool mousemove " + std::to_string(View.Left + 20) + " " + std::to_string(View.Top + 20) +
                        " sleep 0.3"),
                  0);
        /* One notch at a time, each drawn before the next is turned, so   */
        /* that the toolkit never joins two into one event.                 */
        for (int i = 0; i < C.Nearer + C.Farther; i++) {
            const long Before = Measure(IsPlateRed).Count;
            ASSERT_EQ(Shell(i < C.Nearer ? "xdotool click 4" : "xdotool click 5"), 0);
            const Pixels After = Grab(IsPlateRed, [&](const Pixels &P) { return P.Count != Before; });
            EXPECT_NE(After.Count, Before) << "notch " << i << " changed nothing";
        }
        Pixels Last = Grab(IsPlateRed, [&](const Pixels &P) { return P.Count > C.MinGrowth * First.Count; });
        EXPECT_GT(Last.Count, C.MinGrowth * First.Count) << First.Count << "\n" << ReadFile(Dir + "/stderr.txt");
        EXPECT_LT(Last.Count, C.MaxGrowth * First.Count) << First.Count;
    }
}

/* A square of edge 20 about the origin, framed on loading, fills more    */
/* than the view after the wheel brings the eye near. The wheel alone      */
/* backs off until all of it lies inside the view again;                   */
/* then the keys bound in the configuration reach the view: "j" turns it   */
/* to the front view and F5 back to the isometric one, the square whole.  */
TEST_F(AppViewFixture, TheWheelAndBoundKeysBringAWholePartIntoView)
{
    WriteBareGui(Dir);
    std::string Geom = Dir + "/square.vtd";
    std::ofstream(Geom) << "[OBJECT [RGB \"200,60,40\"] Square\n"
                           "    [POLYGONS\n"
                           "        [POLY [PLANE 0 0 1 0]\n"
                           "            [V -10 -10 0] [V 10 -10 0] [V 10 10 0] [V -10 10 0]]\n"
                           "    ]\n"
                           "]\n";
    /* The views clip what lies farther than their clipping range from    */
    /* the eye: a range that holds the whole square once it fits.          */
    std::string Cfg = WriteConfig("DrawSolid TRUE\nClippingPlanesMinZ -200\nClippingPlanesMaxZ 200\n"
                                  "KeyMouseBinding {\n"
                                  "  \"j\" \"OPENGL\" \"VRN_DSP_VIEW_FRONT\"\n"
                                  "  \"F-5\" \"OPENGL\" \"VRN_DSP_VIEW_ISOMETRIC\"\n}\n");
    pid_t Pid = Start({Cfg, "-m", Geom});
    /* The square in its colour, or in the hover highlight while the       */
    /* pointer rests over it.                                              */
    auto Red = [](const unsigned char *p) {
        return (p[0] > 90 && p[1] < 0.6 * p[0] && p[2] < 0.6 * p[0]) || (p[1] > 180 && p[2] > 180 && p[0] + 40 < p[1]);
    };
    Box View;
    struct Seen {
        long Count = 0;
        bool OnEdge = false; /* Red on a pixel next to the view's border. */
        long Columns = 0; /* Its width in pixels.                       */
    };
    auto Look = [&] {
        Seen S;
        int MinX = 1 << 30, MaxX = -1;
        for (int y = View.Top + 2; y <= View.Bottom - 2; y++)
            for (int x = View.Left + 2; x <= View.Right - 2; x++)
                if (Red(Shot.At(x, y))) {
                    S.Count++;
                    MinX = std::min(MinX, x);
                    MaxX = std::max(MaxX, x);
                    S.OnEdge |= x <= View.Left + 4 || x >= View.Right - 4 || y <= View.Top + 4 || y >= View.Bottom - 4;
                }
        S.Columns = MaxX >= MinX ? MaxX - MinX + 1 : 0;
        return S;
    };
    auto Wait = [&](auto Ready) {
        Seen S;
        for (int Try = 0; Try < 240; Try++) {
            usleep(250000);
            if (Shot.Grab() && Ready(S = Look()))
                return S;
        }
        return S;
    };
    /* Measured once the window has laid itself out for good: a later    */
    /* layout would move the view from under the box the square is judged */
    /* in.                                                                 */
    ASSERT_TRUE(WaitForSettledScreen(1500)) << ReadFile(Dir + "/stderr.txt");
    View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    /* Near the view's corner, away from the square's image once it fits; */
    /* the view under the pointer has the focus (its border then is not   */
    /* of the highlight's hue).                                            */
    std::string Corner = std::to_string(View.Left + 15) + " " + std::to_string(View.Top + 15);
    EXPECT_EQ(Shell("xdotool mousemove " + Corner + " sleep 0.3"), 0);
    Seen First = Wait([](const Seen &S) { return S.Count > 10000 && !S.OnEdge; });
    ASSERT_FALSE(First.OnEdge) << "the square is framed on loading: " << First.Count;
    Seen Near;
    for (int Notches = 0; Notches < 20 && !Near.OnEdge; Notches++) {
        EXPECT_EQ(Shell("xdotool click 4 sleep 0.1"), 0);
        Near = Wait([](const Seen &S) { return S.Count > 0; });
    }
    ASSERT_TRUE(Near.OnEdge) << "nearer, the square should not fit: " << Near.Count;
    Seen Whole;
    for (int Notches = 0; Notches < 40; Notches++) {
        EXPECT_EQ(Shell("xdotool click 5 sleep 0.1"), 0);
        Whole = Wait([](const Seen &S) { return S.Count > 0; });
        if (!Whole.OnEdge)
            break;
    }
    /* A grab may show the picture before the last notch: the measure is   */
    /* taken once two grabs in a row agree.                                 */
    Seen Last;
    Whole = Wait([&](const Seen &S) {
        bool Same = S.Count == Last.Count && S.Columns == Last.Columns;
        Last = S;
        return Same;
    });
    ASSERT_FALSE(Whole.OnEdge) << Whole.Count;
    ASSERT_GT(Whole.Count, 2000);

    /* Face on, the square is narrower than its isometric image (its width */
    /* over the image's is 1/sqrt(2) at the same distance in an             */
    /* orthographic view, about that in perspective).                       */
    EXPECT_EQ(Shell("xdotool key j"), 0);
    Seen Up = Wait([&](const Seen &S) { return S.Count > 500 && S.Columns < 0.93 * Whole.Columns; });
    EXPECT_GT(Up.Count, 500) << "the square, face on";
    EXPECT_LT(Up.Columns, 0.93 * Whole.Columns) << Up.Columns << " " << Whole.Columns;
    EXPECT_FALSE(Up.OnEdge);
    EXPECT_EQ(Shell("xdotool key F5"), 0);
    Seen Back = Wait([&](const Seen &S) { return std::abs(S.Columns - Whole.Columns) <= 2; });
    Stop(Pid);
    EXPECT_LE(std::abs(Back.Columns - Whole.Columns), 2) << Back.Columns << " " << Whole.Columns;
    EXPECT_FALSE(Back.OnEdge);
    EXPECT_NEAR(Back.Count, Whole.Count, 0.02 * Whole.Count);
}
