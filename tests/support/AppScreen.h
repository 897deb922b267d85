/* The test X server's screen as the black-box view tests see it: the    */
/* root window grabbed as RGB bytes, the views' border boxes and the       */
/* default background.                                                      */
#ifndef TARVEX_APP_SCREEN_H
#define TARVEX_APP_SCREEN_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppRunSupport.h"
#include "AppScreenGrab.h"

namespace tarvex_app {

/* The root window of the test X server as RGB bytes.                      */
struct Screen {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Px;

    bool Grab() { return GrabRootWindow(Width, Height, Px); }
    const unsigned char *At(int x, int y) const { return &Px[(static_cast<size_t>(y) * Width + x) * 3]; }
    bool Is(int x, int y, int R, int G, int B) const
    {
        const unsigned char *p = At(x, y);
        return p[0] == R && p[1] == G && p[2] == B;
    }
};

struct Box {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
    bool Empty() const { return Right < Left; }
    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
};

/* The unfocused views' border colour and the default background.          */
inline const int BORDER[3] = {0, 255, 255}, BACKGROUND[3] = {30, 50, 115};

inline Box BorderBox(const Screen &S)
{
    Box B;
    for (int y = 0; y < S.Height; y++)
        for (int x = 0; x < S.Width; x++)
            if (S.Is(x, y, BORDER[0], BORDER[1], BORDER[2])) {
                B.Left = std::min(B.Left, x);
                B.Right = std::max(B.Right, x);
                B.Top = std::min(B.Top, y);
                B.Bottom = std::max(B.Bottom, y);
            }
    return B;
}

/* Runs of border pixels along a row (Horizontal) or a column.             */
inline int BorderRuns(const Screen &S, int At, bool Horizontal, const Box &B)
{
    int Runs = 0;
    bool In = false;
    int From = Horizontal ? B.Left : B.Top, To = Horizontal ? B.Right : B.Bottom;
    for (int i = From; i <= To; i++) {
        bool Hit =
            Horizontal ? S.Is(i, At, BORDER[0], BORDER[1], BORDER[2]) : S.Is(At, i, BORDER[0], BORDER[1], BORDER[2]);
        Runs += Hit && !In ? 1 : 0;
        In = Hit;
    }
    return Runs;
}

/* What the renderers show for an unlit colour of the settings: they raise */
/* it to the power 2.2 into linear light and the sRGB framebuffer encodes  */
/* the result.                                                              */
inline int ShownUnlit(int c)
{
    double l = std::pow(c / 255.0, 2.2);
    double s = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(255 * s));
}

/* Within one step of each channel (the driver rounds its encoding).       */
inline bool IsNear(const unsigned char *p, int R, int G, int B)
{
    return std::abs(p[0] - R) <= 1 && std::abs(p[1] - G) <= 1 && std::abs(p[2] - B) <= 1;
}

inline bool IsBackground(const unsigned char *p)
{
    return p[0] == BACKGROUND[0] && p[1] == BACKGROUND[1] && p[2] == BACKGROUND[2];
}

/* Pixels in the rectangle (x0, y0) to (x1, y1) that are neither the      */
/* background nor the unfocused border: what the view drew there.         */
inline int DrawnPixels(const Screen &S, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            n += !IsBackground(S.At(x, y)) && !S.Is(x, y, BORDER[0], BORDER[1], BORDER[2]) ? 1 : 0;
    return n;
}

class AppViewFixture : public AppFixture {
protected:
    Screen Shot;

    /* The rows of the plain object icon (a disc of 50, 120, 210) right of */
    /* the views, top to bottom, and the icon's column.                     */
    std::vector<int> ObjectRows(const Box &View, int *Column)
    {
        std::vector<int> Rows;
        bool InRow = false;
        for (int y = 0; y < Shot.Height; y++) {
            bool Icon = false;
            for (int x = View.Right + 5; x < Shot.Width && !Icon; x++)
                if (Shot.Is(x, y, 50, 120, 210)) {
                    Icon = true;
                    *Column = x;
                }
            if (Icon && !InRow)
                Rows.push_back(y);
            InRow = Icon;
        }
        return Rows;
    }
    /* Grabs the screen until a drawn view shows (its border at least 400  */
    /* pixels wide: the window's other parts show before the view is drawn */
    /* on its exposure); its border box, empty when none showed.           */
    Box WaitForView()
    {
        Box View;
        WaitForScreen([&] {
            View = BorderBox(Shot);
            return !View.Empty() && View.Width() >= 400;
        });
        return View;
    }
    /* Grabs the screen until a pixel of the colour R, G, B shows; true   */
    /* with a point just inside that spot.                                  */
    bool FindColour(int R, int G, int B, int *X, int *Y)
    {
        return WaitForScreen([&] {
            for (int y = 0; y < Shot.Height; y++)
                for (int x = 0; x < Shot.Width; x++)
                    if (Shot.Is(x, y, R, G, B)) {
                        *X = x + 2, *Y = y + 2;
                        return true;
                    }
            return false;
        });
    }
    /* The popup menus on the screen (visible windows of the program      */
    /* other than the main window), as boxes.                               */
    std::vector<Box> Popups()
    {
        std::vector<Box> Found;
        FILE *In = popen("for w in $(xdotool search --onlyvisible --name '^Tarvex$'); do "
                         "xdotool getwindowgeometry --shell $w | tr '\\n' ' '; echo; done",
                         "r");
        if (In == nullptr)
            return Found;
        char Line[256];
        int Biggest = 0;
        while (fgets(Line, sizeof Line, In) != nullptr) {
            int Id, X, Y, W, H;
            if (sscanf(Line, "WINDOW=%d X=%d Y=%d WIDTH=%d HEIGHT=%d", &Id, &X, &Y, &W, &H) != 5 || W <= 10 || H <= 10)
                continue;
            Found.push_back(Box{X, Y, X + W - 1, Y + H - 1});
            Biggest = std::max(Biggest, W * H);
        }
        pclose(In);
        Found.erase(std::remove_if(Found.begin(), Found.end(),
                                   [Biggest](const Box &B) { return B.Width() * B.Height() == Biggest; }),
                    Found.end());
        return Found;
    }
    /* Grabs the screen into Shot until Ready holds; false when it still  */
    /* does not after a generous time (a loaded machine draws slowly).     */
    template <typename Pred> bool WaitForScreen(Pred Ready, int Tries = 150)
    {
        for (int Try = 0; Try < Tries; Try++) {
            if (Shot.Grab() && Ready())
                return true;
            usleep(200000);
        }
        return false;
    }
    /* Grabs the screen until two grabs in a row differ in a few pixels   */
    /* at most (a blinking caret): the windows have finished laying out    */
    /* and drawing, so what a test finds in Shot stays where it is.        */
    bool WaitForStillScreen() { return WaitForSettledScreen(200); }
    /* Grabs the screen until it has stayed still, its grabs 200 ms apart  */
    /* differing in a few pixels at most (a blinking caret), for QuietMs:  */
    /* a panel that lays itself out again a moment after it first shows    */
    /* moves the view, which a single still pair of grabs may come before. */
    bool WaitForSettledScreen(int QuietMs)
    {
        std::vector<unsigned char> Last;
        int Quiet = 0;
        return WaitForScreen(
            [&] {
                std::size_t Differ = Last.size() == Shot.Px.size() ? 0 : Shot.Px.size();
                for (std::size_t i = 0; i < Last.size() && Differ <= 3 * 200; i++)
                    Differ += Last[i] != Shot.Px[i];
                Last = Shot.Px;
                Quiet = Differ <= 3 * 200 ? Quiet + 200 : 0;
                return Quiet >= QuietMs;
            },
            300);
    }
    /* Starts the program and grabs the screen until Ready holds; the     */
    /* program is then ended.                                               */
    template <typename Pred> bool RunUntil(const std::vector<std::string> &Args, Pred Ready)
    {
        pid_t Pid = Start(Args);
        bool Ok = Pid > 0 && WaitForScreen(Ready);
        Stop(Pid);
        return Ok;
    }
};

} // namespace tarvex_app

#endif
