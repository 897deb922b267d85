/* The shipped program's view cursors under real pointer input (xdotool):  */
/* the X server's cursor image (XFixes) is read back while each            */
/* interaction mode is held and compared with the program's own pictures.  */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "AppScreen.h"
#include "VrnDspModeCursorImages.h"

/* Last: Xlib's macros (Status, Bool) would rename the fixture's names.    */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

using namespace tarvex_app;

namespace {

struct CursorShot {
    int Width = 0, Height = 0, HotX = 0, HotY = 0;
    std::vector<uint32_t> Argb;
    bool operator==(const CursorShot &o) const = default;
};

CursorShot ReadCursor()
{
    CursorShot C;
    Display *D = XOpenDisplay(nullptr);
    if (D == nullptr)
        return C;
    if (XFixesCursorImage *Img = XFixesGetCursorImage(D)) {
        C.Width = Img->width;
        C.Height = Img->height;
        C.HotX = Img->xhot;
        C.HotY = Img->yhot;
        for (int i = 0; i < C.Width * C.Height; i++)
            C.Argb.push_back(static_cast<uint32_t>(Img->pixels[i]));
        XFree(Img);
    }
    XCloseDisplay(D);
    return C;
}

/* The picture of mode cursor n as the X server shows it: grey see-through, */
/* black and white opaque, the hot spot in the middle.                      */
CursorShot Expected(int n)
{
    CursorShot C{32, 32, 16, 16, {}};
    for (int y = 0; y < 32; y++)
        for (const char *p = VrnDspModeCursorXpms[n - 1][4 + y]; *p != 0; p++)
            C.Argb.push_back(*p == '#' ? 0xff000000u : *p == 'o' ? 0xffffffffu : 0u);
    return C;
}

} // namespace

/* Each interaction mode shows its own cursor: Control held, the bound    */
/* rotation (left), translation (right) and scaling (middle) drags and a  */
/* stroke gesture (left and right held); the arrow otherwise.            */
TEST_F(AppViewFixture, EachInteractionModeShowsItsOwnCursor)
{
    std::string Geom = Dir + "/plate.vtd";
    std::ofstream(Geom) << "[OBJECT Plate\n    [POLYGONS\n        [POLY [PLANE 0 0 1 0]\n"
                           "            [V -0.5 -0.5 0] [V 0.5 -0.5 0] [V 0.5 0.5 0] [V -0.5 0.5 0]]\n    ]\n]\n";
    /* The X server's own cursor, outside every window of the program.     */
    Shell("xdotool mousemove 1279 1023 sleep 0.3");
    const CursorShot Root = ReadCursor();
    ASSERT_GT(Root.Width, 0) << "no cursor image from the X server";
    pid_t Pid = Start({WriteConfig(""), "-m", Geom});
    Box View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    auto At = [&](int dx, int dy) { return std::to_string(View.Left + dx) + " " + std::to_string(View.Top + dy); };
    /* The cursor once the program has caught up with the input (or the    */
    /* last one seen two minutes on: a loaded machine stalls the program).  */
    auto Await = [&](auto Done) {
        CursorShot C = ReadCursor();
        for (int Try = 0; Try < 1200 && !Done(C); Try++) {
            usleep(100000);
            C = ReadCursor();
        }
        return C;
    };
    /* Moved over twice: the first shape may still be one of the start.  */
    Shell("xdotool mousemove " + At(30, 30) + " sleep 0.3 mousemove " + At(40, 40));
    Await([&](const CursorShot &C) { return !(C == Root); });
    Shell("xdotool sleep 1 mousemove " + At(35, 35) + " sleep 0.3 mousemove " + At(40, 40) + " sleep 0.3");
    const CursorShot Arrow = Await([&](const CursorShot &C) { return !(C == Root); });
    ASSERT_FALSE(Arrow == Root) << "the view set no cursor";
    struct {
        const char *Press, *Release;
        int Cursor;
    } Cases[] = {
        {"keydown ctrl", "keyup ctrl", 1},
        {"mousedown 1", "mouseup 1", 5},
        {"mousedown 3", "mouseup 3", 6},
        {"mousedown 2", "mouseup 2", 7},
        {"mousedown 1 mousedown 3", "mouseup 3 mouseup 1", 8},
    };
    for (const auto &c : Cases) {
        const CursorShot Want = Expected(c.Cursor);
        Shell("xdotool mousemove " + At(40, 40) + " sleep 0.3 " + c.Press + " mousemove " + At(60, 50) +
              " sleep 0.2 mousemove " + At(80, 60));
        /* A loaded program's toolkit may drop the motions of a held drag: */
        /* while the cursor has not changed the pointer keeps moving a     */
        /* pixel, as a user's hand does.                                    */
        int Nudges = 0;
        const CursorShot Shown = Await([&](const CursorShot &C) {
            if (C == Want)
                return true;
            if (++Nudges % 20 == 0)
                Shell("xdotool mousemove " + At(80 + Nudges / 20 % 2, 60));
            return false;
        });
        Shell(std::string("xdotool ") + c.Release + " sleep 0.2 mousemove " + At(40, 40) + " sleep 0.2 mousemove " +
              At(45, 45));
        EXPECT_TRUE(Shown == Want) << "cursor " << c.Cursor << " shown " << Shown.Width << "x" << Shown.Height
                                   << " hot " << Shown.HotX << "," << Shown.HotY;
        EXPECT_TRUE(Await([&](const CursorShot &C) { return C == Arrow; }) == Arrow)
            << "the arrow back after cursor " << c.Cursor;
    }
    Stop(Pid);
    EXPECT_FALSE(Arrow == Expected(1));
}
