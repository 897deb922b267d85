/* The animations manager of the shipped program under real input: opened  */
/* for all objects from a key of the views, its strips where their times  */
/* put them, a click selecting one, and its animation test opening the    */
/* animation panel, whose buttons move the time; a movie chosen in that    */
/* panel and played, read back by FFmpeg against the view's pixels; Caps  */
/* Lock in the graph turning the mouse panel's alternative mode on, off.  */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <vector>
#include <string>

#include "AppRunSupport.h"
#include "AppAnimGraph.h"
#include "AppScreen.h"

using namespace tarvex_app;

namespace {

/* Two boxes moved along x: B over the times [0, 1], C over [2, 5].        */
const char *const AnimatedBoxes = "mov_x = cbspline(2, list(ctlpt(E1, 0), ctlpt(E1, 1)), list(kv_open));\n"
                                  "b = box(vector(0, 0, 0), 1, 1, 1);\n"
                                  "attrib(b, \"animation\", list(mov_x));\n"
                                  "mov_y = cbspline(2, list(ctlpt(E1, 0), ctlpt(E1, 1)), list(2, 2, 5, 5));\n"
                                  "c = box(vector(2, 0, 0), 1, 1, 1);\n"
                                  "attrib(c, \"animation\", list(mov_y));\n"
                                  "viewobj(b);\nviewobj(c);\n";

int CountColour(const Screen &S, const Box &B, int R, int G, int Bl)
{
    int n = 0;
    for (int y = B.Top; y <= B.Bottom; y++)
        for (int x = B.Left; x <= B.Right; x++)
            n += S.Is(x, y, R, G, Bl);
    return n;
}

class AppAnimManagerTest : public AppViewFixture {};

TEST_F(AppAnimManagerTest, StripsShowTheTimesAClickSelectsAndTheTestPlaysThrough)
{
    std::string Cfg = WriteConfig("KeyMouseBinding {\n"
                                  "  \"a\" \"OPENGL\" \"VRN_DSP_ANIM_MNGR_ALL_OBJECTS\"\n"
                                  "  \"t\" \"ANIMAN\" \"VRN_DSP_ANIMAN_TEST_ANIM\"\n"
                                  "  \"q\" \"ANIMAN\" \"VRN_DSP_ANIMAN_CLOSE\"\n"
                                  "  \"p\" \"OPENGL\" \"VRN_DSP_ANIMATION_PANEL\"\n"
                                  "}\n");
    std::ofstream(Dir + "/anim.vrn") << AnimatedBoxes;
    pid_t P = Start({Cfg, "-m", "-Q", Dir + "/anim.vrn"});
    /* The program goes also when a check below ends the test early.       */
    StopAtEnd Guard{this, P};
    ASSERT_TRUE(WaitForLog("Processed \"C_")) << ReadFile(Dir + "/stderr.txt");
    ASSERT_FALSE(WaitForView().Empty()) << ReadFile(Dir + "/stderr.txt");
    /* A click into the view gives it the keys; then the manager opens.    */
    EXPECT_EQ(Shell("xdotool mousemove 600 300 sleep 0.3 click 1 sleep 0.3 key a sleep 0.5 mousemove 1279 1023"), 0);
    ASSERT_TRUE(WaitForLog("Open Animation Manager - in All Objects view mode\n")) << ReadFile(Dir + "/stderr.txt");

    /* The visible range is [0, 5]: a time t lies at x = t / 5 * 1.5 - 0.6. */
    auto X = [](double t) { return t / 5.0 * 1.5 - 0.6; };
    /* Strip 0 (B) fills drawing y 0.6 to 0.8, strip 1 (C) 0.4 to 0.6; the  */
    /* current-time line covers the start of B, so B is read at its end.   */
    Screen &S = Shot;
    Box B;
    std::pair<int, int> StripB, StripC;
    ASSERT_TRUE(WaitForScreen([&] {
        B = GraphBox(S);
        if (B.Empty() || B.Height() <= 100)
            return false;
        StripB = RunFrom(S, B, Row(B, 0.7), Col(B, X(0.5)));
        StripC = RunFrom(S, B, Row(B, 0.5), Col(B, X(1.5)));
        return StripB.first >= 0 && StripC.first >= 0;
    })) << B.Top
        << " " << B.Bottom;
    EXPECT_NEAR(StripB.second, Col(B, X(1)), 3);
    EXPECT_NEAR(StripC.first, Col(B, X(2)), 3);
    EXPECT_NEAR(StripC.second, Col(B, X(5)), 3);
    /* Even strips start yellow, odd ones violet.                           */
    const unsigned char *CStart = S.At(StripC.first + 1, Row(B, 0.5));
    EXPECT_TRUE(CStart[0] > 100 && CStart[1] < 40 && CStart[2] > 230) << int(CStart[0]) << " " << int(CStart[1]);
    const unsigned char *BBody = S.At(Col(B, X(0.25)), Row(B, 0.7));
    EXPECT_TRUE(BBody[0] > 150 && BBody[1] > 150 && BBody[2] < 30) << int(BBody[0]) << " " << int(BBody[2]);
    EXPECT_EQ(CountColour(S, B, 0, 255, 0), 0);
    /* The time line (half-transparent red over blue) at the time 0.       */
    std::pair<int, int> Line = RunFrom(S, B, Row(B, 0.0), B.Left + 1);
    EXPECT_NEAR((Line.first + Line.second) / 2, Col(B, X(0)), 3);

    /* A click on B's body selects it: a green outline.                    */
    std::string On = std::to_string(Col(B, X(0.5))) + " " + std::to_string(Row(B, 0.7));
    EXPECT_EQ(Shell("xdotool mousemove " + On + " sleep 0.3 click 1 sleep 0.5 mousemove 1279 1023"), 0);
    int Green = 0;
    EXPECT_TRUE(WaitForScreen([&] {
        return (Green = CountColour(S, B, 0, 255, 0)) > 2 * (Col(B, X(1)) - Col(B, X(0)));
    })) << Green;
    for (int x = B.Left; x <= B.Right; x++)
        EXPECT_FALSE(S.Is(x, Row(B, 0.5), 0, 255, 0)) << "C is not selected, column " << x;

    /* The test opens the animation panel on the scene's times [0, 5];     */
    /* its go-to-end button shows the end time once and stops.              */
    /* Keys go to the window under the pointer.                              */
    std::string Empty = std::to_string(Col(B, X(3))) + " " + std::to_string(Row(B, -0.3));
    EXPECT_EQ(Shell("xdotool mousemove " + Empty + " sleep 0.3 key t"), 0);
    ASSERT_TRUE(WaitForLog("Switch to/from animation playing mode\n")) << ReadFile(Dir + "/stderr.txt");
    std::vector<Box> Icons;
    ASSERT_TRUE(WaitForScreen([&] { return (Icons = PlayButtonIcons(S)).size() == 7; })) << Icons.size();
    /* The panel's own action finds it open.                                */
    EXPECT_EQ(Shell("xdotool mousemove 600 300 sleep 0.3 click 1 sleep 0.3 key p sleep 0.3 mousemove 1279 1023"), 0);
    EXPECT_TRUE(WaitForLog("Animation panel already open.\n")) << ReadFile(Dir + "/stderr.txt");
    const Box &ToEnd = Icons[6];
    EXPECT_EQ(Shell("xdotool mousemove " + std::to_string((ToEnd.Left + ToEnd.Right) / 2) + " " +
                    std::to_string((ToEnd.Top + ToEnd.Bottom) / 2) +
                    " sleep 0.3 click 1 sleep 0.3 mousemove 1279 1023"),
              0);
    auto LineAtEnd = [&] {
        Line = RunFrom(S, B, Row(B, 0.0), B.Left + 1);
        return std::abs((Line.first + Line.second) / 2 - Col(B, X(5))) <= 3;
    };
    EXPECT_TRUE(WaitForScreen(LineAtEnd)) << Line.first << " " << Line.second;
    /* It stays there: playback ended. */
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(WaitForScreen(LineAtEnd, 1)) << Line.first << " " << Line.second;
    /* Stopping the test closes the panel; a click on the graph's empty    */
    /* part gives it the keys back.                                          */
    EXPECT_EQ(Shell("xdotool mousemove " + Empty + " sleep 0.3 click 1 sleep 0.3 key t sleep 0.3 mousemove 1279 1023"),
              0);
    EXPECT_TRUE(WaitForScreen([&] { return PlayButtonIcons(S).empty(); }));

    /* Closing takes the pane away.                                          */
    EXPECT_EQ(Shell("xdotool mousemove " + Empty + " sleep 0.3 click 1 sleep 0.3 key q"), 0);
    ASSERT_TRUE(WaitForLog("Close the animation manager\n")) << ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(WaitForScreen([&] { return GraphBox(S).Empty() || GraphBox(S).Height() < 20; }));
}

} // namespace

namespace {

/* The first pixel of colour (R, G, B) scanning rows from y0 down, columns */
/* from x0 to x1; false when none.                                           */
bool FindColourIn(const Screen &S, int R, int G, int B, int x0, int x1, int y0, int *Fx, int *Fy)
{
    for (int y = y0; y < S.Height; y++)
        for (int x = x0; x < x1; x++)
            if (S.Is(x, y, R, G, B)) {
                *Fx = x, *Fy = y;
                return true;
            }
    return false;
}

} // namespace

TEST_F(AppAnimManagerTest, KeyFramesMadeFromCreateAnimRefuseTheirLastAskBeforeOneAndShowInTheManager)
{
    std::string Cfg = WriteConfig("KeyMouseBinding {\n"
                                  "  \"s\" \"OPENGL\" \"VRN_DSP_ANIM_MNGR_SELECTED_OBJ\"\n"
                                  "}\n");
    std::ofstream(Dir + "/box.vrn") << "b = box(vector(0, 0, 0), 1, 1, 1);\nviewobj(b);\n";
    pid_t P = Start({Cfg, "-m", "-Q", Dir + "/box.vrn"});
    StopAtEnd Guard{this, P};
    auto Log = [&] { return ReadFile(Dir + "/stderr.txt"); };
    /* A click at (x, y) with Held held, then the keys Then typed there.  */
    /* With no window manager the click alone may leave the X focus off   */
    /* the main window (a loaded machine shows it), so it is set before   */
    /* the keys.                                                           */
    auto Click = [&](int x, int y, const std::string &Held = "", const std::string &Then = "") {
        std::string Down = Held.empty() ? "" : " keydown " + Held, Up = Held.empty() ? "" : " keyup " + Held;
        std::string Keys =
            Then.empty() ? "" : " sleep 0.5 search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 key " + Then;
        Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3" + Down + " click 1" +
              Up + Keys + " sleep 0.5 mousemove 1279 1023");
    };
    ASSERT_TRUE(WaitForLog("Processed \"B_")) << Log();
    ASSERT_FALSE(WaitForView().Empty()) << Log();
    /* The scene's only object in the manager, from a key of the views.    */
    EXPECT_EQ(Shell("xdotool mousemove 600 300 sleep 0.3 click 1 sleep 0.3 key s sleep 0.5 mousemove 1279 1023"), 0);
    ASSERT_TRUE(WaitForLog("Open Animation Manager - in Single Object view mode\n")) << Log();
    /* "Create Anim": the button under the red title of the manager's     */
    /* first box, "Transformation".                                        */
    Screen &S = Shot;
    Box G;
    int Tx = 0, Ty = 0;
    ASSERT_TRUE(WaitForScreen([&] {
        G = GraphBox(S);
        for (int y = G.Top - 5; !G.Empty() && y < G.Bottom; y++)
            for (int x = 0; x < G.Left; x++) {
                const unsigned char *p = S.At(x, y);
                if (p[0] > 180 && p[1] < 60 && p[2] < 60)
                    return Tx = x, Ty = y, true;
            }
        return false;
    })) << "the graph and the Transformation box";
    const int YellowBefore = CountStripYellow(S, G);
    EXPECT_LT(YellowBefore, 50) << "no animation yet";
    Click(Tx + 50, Ty + 24);
    ASSERT_TRUE(WaitForLog("Key frame added to new animation at time 0.000000.\n")) << Log();

    /* The key-frame panel: its time field, the list's first row below it */
    /* (the first white after the column titles) and "Ok" below the list, */
    /* as the screen shows them now.                                       */
    int Fx = 0, Fy = 0, x = 0, RowY = 0, OkY = 0;
    auto Locate = [&] {
        if (!FindColourIn(S, 220, 255, 160, S.Width / 2, S.Width, 0, &Fx, &Fy))
            return false;
        x = Fx - 20;
        int y = Fy, Rx = 0;
        while (y < S.Height && S.Is(Fx, y, 220, 255, 160))
            y++;
        if (!FindColourIn(S, 255, 255, 255, x, x + 1, y, &Rx, &RowY))
            return false;
        /* Below the row's text, the list's empty rest, then the button.   */
        OkY = RowY + 30;
        while (OkY < S.Height && S.Is(x, OkY, 255, 255, 255))
            OkY++;
        while (OkY < S.Height) {
            const unsigned char *p = S.At(x, OkY);
            if (p[0] + p[1] + p[2] < 600)
                break;
            OkY++;
        }
        OkY += 12;
        return OkY - 12 < G.Top;
    };

    /* The only key frame stays. The click goes to the second column: a   */
    /* click on the current cell, the first, would open its editor, which */
    /* may take the keys. On a loaded machine the panel may still be laid */
    /* out, so the rows are looked for and click and keys go again until  */
    /* the refusal shows ('d' never deletes the last key frame; Escape     */
    /* closes an editor a repeated click opens and drops a 'd' typed as    */
    /* text).                                                              */
    bool Refused = false;
    for (int Try = 0; Try < 3 && !Refused; Try++) {
        ASSERT_TRUE(WaitForScreen(Locate)) << "the time field, the first row and Ok above the manager";
        Click(x + 55, RowY + 8, "", "Escape d");
        Refused = WaitForLog("Cannot remove last key frame.\n", 15000);
    }
    ASSERT_TRUE(Refused) << Log();

    /* Shift and a click put a controller on the key frame: its row turns  */
    /* the controlled colour.                                               */
    Click(x, RowY + 8, "shift");
    EXPECT_TRUE(WaitForScreen([&] { return S.Is(x, RowY + 4, 225, 225, 25); }))
        << int(S.At(x, RowY + 4)[0]) << " " << int(S.At(x, RowY + 4)[2]);

    /* OK with one key frame asks; the default answer returns to the panel. */
    Click(x, OkY);
    ASSERT_TRUE(WaitForLog("Cannot create animation with less than two key-frames.", 10000)) << Log();
    ASSERT_TRUE(S.Grab());
    EXPECT_TRUE(S.Is(Fx, Fy + 2, 220, 255, 160)) << "the panel stays";

    /* A second key frame, then OK: the panel goes and the manager shows  */
    /* the object's new animation.                                         */
    /* (The first column: the second holds the current cell, and a click  */
    /* on it would open its editor.)                                        */
    Click(x, RowY + 8, "", "Escape c");
    ASSERT_TRUE(WaitForLog("Key frame added to new animation at time 1.000000.\n", 10000)) << Log();
    Click(x, OkY);
    int Gone = 0, Gy = 0;
    EXPECT_TRUE(WaitForScreen([&] { return !FindColourIn(S, 220, 255, 160, S.Width / 2, S.Width, 0, &Gone, &Gy); }))
        << "the panel closed";
    /* The graph where it was: its strip rows are no longer mostly blue.  */
    EXPECT_TRUE(WaitForScreen([&] { return CountStripYellow(S, G) > YellowBefore + 100; }))
        << CountStripYellow(S, G) << " " << YellowBefore << ": the key frames' strip";
}

namespace {

/* A binary PPM file's pixels (red, green, blue, top row first); empty    */
/* when it cannot be read.                                                   */
Screen ReadPpm(const std::string &Path)
{
    Screen P;
    std::ifstream In(Path, std::ios::binary);
    std::string Magic;
    int Max = 0;
    if (!(In >> Magic >> P.Width >> P.Height >> Max) || Magic != "P6" || Max != 255)
        return Screen();
    In.get();
    P.Px.resize(static_cast<size_t>(P.Width) * P.Height * 3);
    In.read(reinterpret_cast<char *>(P.Px.data()), static_cast<std::streamsize>(P.Px.size()));
    return In ? P : Screen();
}

/* The smallest mean difference per channel between Frame and the screen  */
/* area at (x0 + dx, y0 + dy), for offsets up to 4 pixels either way.       */
double BestMatch(const Screen &Frame, const Screen &S, int x0, int y0)
{
    double Best = 1e9;
    for (int dy = -4; dy <= 4; dy++)
        for (int dx = -4; dx <= 4; dx++) {
            if (x0 + dx < 0 || y0 + dy < 0 || x0 + dx + Frame.Width > S.Width || y0 + dy + Frame.Height > S.Height)
                continue;
            double Sum = 0;
            for (int y = 0; y < Frame.Height; y++)
                for (int x = 0; x < Frame.Width; x++)
                    for (int c = 0; c < 3; c++)
                        Sum += std::abs(Frame.At(x, y)[c] - S.At(x0 + dx + x, y0 + dy + y)[c]);
            Best = std::min(Best, Sum / (3.0 * Frame.Width * Frame.Height));
        }
    return Best;
}

/* The checked radio buttons and check boxes on screen, top to bottom: the */
/* rows of the toolkit's blue of a checked indicator, split where a gap is */
/* wider than one indicator.                                                */
std::vector<Box> CheckedRadios(const Screen &S)
{
    std::vector<Box> Marks;
    for (int y = 0; y < S.Height; y++)
        for (int x = 0; x < S.Width; x++) {
            const unsigned char *p = S.At(x, y);
            if (!(p[0] < 100 && p[1] >= 120 && p[1] <= 160 && p[2] > 200))
                continue;
            if (Marks.empty() || y - Marks.back().Bottom > 8)
                Marks.push_back(Box());
            Box &M = Marks.back();
            M.Left = std::min(M.Left, x), M.Right = std::max(M.Right, x);
            M.Top = std::min(M.Top, y), M.Bottom = std::max(M.Bottom, y);
        }
    return Marks;
}

} // namespace

TEST_F(AppAnimManagerTest, AMovieRecordedFromThePanelHoldsWhatTheViewShowed)
{
    std::string Cfg = WriteConfig("KeyMouseBinding {\n"
                                  "  \"p\" \"OPENGL\" \"VRN_DSP_ANIMATION_PANEL\"\n"
                                  "}\n");
    /* A box moved by 2 along x over the times [0, 0.05]: 50 steps.          */
    std::ofstream(Dir + "/anim.vrn")
        << "mov_x = cbspline(2, list(ctlpt(E1, 0), ctlpt(E1, 2)), list(0, 0, 0.05, 0.05));\n"
           "b = box(vector(-1, -1, -1), 2, 2, 2);\n"
           "attrib(b, \"animation\", list(mov_x));\nviewobj(b);\n";
    /* The file chooser is the toolkit's own, shown to a user.               */
    std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup 1\n";
    Ender End = StartForUser({Cfg, "-m", "-Q", Dir + "/anim.vrn"});
    ASSERT_TRUE(WaitForLog("Processed \"B_")) << ReadFile(Dir + "/stderr.txt");
    Box View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    std::string Centre = std::to_string((View.Left + View.Right) / 2) + " " + std::to_string(View.Top + 20);
    EXPECT_EQ(Shell("xdotool mousemove " + Centre + " sleep 0.3 click 1 sleep 0.3 key p sleep 0.3 mousemove 1279 1023"),
              0);
    std::vector<Box> Icons;
    ASSERT_TRUE(WaitForScreen([&] { return (Icons = PlayButtonIcons(Shot)).size() == 7; })) << Icons.size();

    /* "&Movie" lies right of the checked "&No Save" (the lower of the two  */
    /* checked radio buttons): the first white inside an indicator along    */
    /* that row, past "No Save".                                             */
    std::vector<Box> Radios;
    ASSERT_TRUE(WaitForScreen([&] { return (Radios = CheckedRadios(Shot)).size() == 2; })) << Radios.size();
    int Row = (Radios[1].Top + Radios[1].Bottom) / 2, MovieX = Radios[1].Right + 2;
    while (MovieX < Shot.Width &&
           !(Shot.At(MovieX, Row)[0] >= 245 && Shot.At(MovieX, Row)[1] >= 245 && Shot.At(MovieX, Row)[2] >= 245))
        MovieX++;
    ASSERT_LT(MovieX, Shot.Width);
    std::string Movie = Dir + "/panel.avi";
    EXPECT_EQ(Shell("xdotool mousemove " + std::to_string(MovieX + 2) + " " + std::to_string(Row) +
                    " sleep 0.3 click 1 sleep 0.3 mousemove 1279 1023"),
              0);
    AnswerChooser("Choose a movie file name", Movie);
    ASSERT_TRUE(WaitUntil([&] { return Exists(Movie); }, 30000)) << ReadFile(Dir + "/stderr.txt");

    /* Played forward to its end, which closes the movie.                    */
    const Box &Play = Icons[4];
    EXPECT_EQ(Shell("xdotool mousemove " + std::to_string((Play.Left + Play.Right) / 2) + " " +
                    std::to_string((Play.Top + Play.Bottom) / 2) + " sleep 0.3 click 1 sleep 0.3 mousemove 1279 1023"),
              0);
    /* 50 steps (the last may reach the end already) and the end shown once */
    /* more as playback ends.                                                */
    std::string Info;
    int Frames = 0;
    auto Count = [&] {
        Info = ProbeMovie(Movie);
        std::size_t At = Info.find("nb_read_frames=");
        return At == std::string::npos ? 0 : std::atoi(Info.c_str() + At + 15);
    };
    ASSERT_TRUE(WaitUntil([&] { return (Frames = Count()) >= 50; }, 240000, 1000)) << Info;
    EXPECT_LE(Frames, 51) << Info;

    /* Its last frame is what the view shows now, pixel for pixel.          */
    ASSERT_EQ(std::system(("ffmpeg -v error -i '" + Movie + "' '" + Dir + "/f%02d.ppm'").c_str()), 0);
    Screen Last = ReadPpm(Dir + "/f" + std::to_string(Frames) + ".ppm"), First = ReadPpm(Dir + "/f01.ppm");
    ASSERT_GT(Last.Width, 0);
    /* The view has not moved since it was found.                           */
    ASSERT_TRUE(Shot.Grab());
    double AtEnd = BestMatch(Last, Shot, View.Left, View.Top);
    EXPECT_LT(AtEnd, 0.1) << Last.Width << "x" << Last.Height << " at " << View.Left << "," << View.Top;
    /* The first frame, from the start of the move, is not.                  */
    EXPECT_GT(BestMatch(First, Shot, View.Left, View.Top), AtEnd + 0.2) << AtEnd;
}

TEST_F(AppAnimManagerTest, CapsLockInTheGraphTogglesTheAlternativeMouseMode)
{
    std::string Cfg = WriteConfig("KeyMouseBinding {\n"
                                  "  \"a\" \"OPENGL\" \"VRN_DSP_ANIM_MNGR_ALL_OBJECTS\"\n"
                                  "  \"u\" \"OPENGL\" \"VRN_DSP_MOUSE_SENS_PANEL\"\n"
                                  "}\n");
    std::ofstream(Dir + "/anim.vrn") << AnimatedBoxes;
    pid_t P = Start({Cfg, "-m", "-Q", Dir + "/anim.vrn"});
    StopAtEnd Guard{this, P};
    /* The server's lock is pressed an even number of times, also when a  */
    /* check ends the test early, so that it ends as it started.           */
    int Presses = 0;
    struct AtEnd {
        std::function<void()> Do;
        ~AtEnd() { Do(); }
    } LockBack{[&] {
        if (Presses % 2 != 0)
            Shell("xdotool key Caps_Lock");
    }};
    ASSERT_TRUE(WaitForLog("Processed \"C_")) << ReadFile(Dir + "/stderr.txt");
    ASSERT_FALSE(WaitForView().Empty()) << ReadFile(Dir + "/stderr.txt");
    EXPECT_EQ(
        Shell("xdotool mousemove 600 300 sleep 0.3 click 1 sleep 0.3 key a sleep 0.5 click 1 sleep 0.3 key u sleep "
              "0.5 mousemove 1279 1023"),
        0);
    ASSERT_TRUE(WaitForLog("Open Animation Manager - in All Objects view mode\n")) << ReadFile(Dir + "/stderr.txt");
    Box B;
    ASSERT_TRUE(WaitForScreen([&] { return !(B = GraphBox(Shot)).Empty() && B.Height() > 100; }));
    /* The mouse panel's "Alternative Sensitivity Mode" starts unchecked.  */
    ASSERT_TRUE(WaitForScreen([&] { return CheckedRadios(Shot).empty(); }));
    std::string Empty = std::to_string(Col(B, 0.3)) + " " + std::to_string(Row(B, -0.3));
    /* A click on the graph's empty part gives it the keys.                 */
    auto PressCapsLock = [&] {
        Presses++;
        EXPECT_EQ(Shell("xdotool mousemove " + Empty +
                        " sleep 0.3 click 1 sleep 0.3 key Caps_Lock sleep 0.3 mousemove 1279 1023"),
                  0);
    };
    PressCapsLock();
    /* Its box shows the mode on, and the next Caps Lock turns it off.     */
    EXPECT_TRUE(WaitForScreen([&] { return CheckedRadios(Shot).size() == 1; }));
    PressCapsLock();
    EXPECT_TRUE(WaitForScreen([&] { return CheckedRadios(Shot).empty(); }));
}

/* An object animated from the tree plays for ten minutes: while it plays */
/* the animation panel's action is refused, and no panel opens.           */
TEST_F(AppAnimManagerTest, TheAnimationPanelIsRefusedWhileAnObjectAnimates)
{
    std::string Cfg = WriteConfig("KeyMouseBinding {\n"
                                  "  \"z\" \"HIERARCHY\" \"VRN_DSP_OBJECT_ANIMATE\"\n"
                                  "  \"p\" \"HIERARCHY\" \"VRN_DSP_ANIMATION_PANEL\"\n"
                                  "}\n");
    /* 0.1 along x a second.                                                */
    std::ofstream(Dir + "/slow.vrn")
        << "mov_x = cbspline(2, list(ctlpt(E1, 0), ctlpt(E1, 60)), list(0, 0, 600, 600));\n"
           "b = box(vector(-0.5, -0.5, -0.5), 1, 1, 1);\n"
           "attrib(b, \"animation\", list(mov_x));\n"
           "viewobj(b);\n";
    pid_t P = Start({Cfg, "-m", "-Q", Dir + "/slow.vrn"});
    StopAtEnd Guard{this, P};
    auto Log = [&] { return ReadFile(Dir + "/stderr.txt"); };
    ASSERT_TRUE(WaitForLog("Processed \"B_")) << Log();
    const Box View = WaitForView();
    ASSERT_FALSE(View.Empty()) << Log();
    int Column = 0;
    std::vector<int> Rows;
    ASSERT_TRUE(WaitForScreen([&] { return !(Rows = ObjectRows(View, &Column)).empty(); }) && WaitForStillScreen())
        << "the box's row in the tree";
    /* A click on its row makes it the tree's object, which the view may */
    /* show; then keys over the row go to the tree.                        */
    const std::string OnRow = std::to_string(Column + 40) + " " + std::to_string(Rows[0] + 6);
    Shell("xdotool mousemove " + OnRow + " sleep 0.3 click 1 sleep 0.3");
    ASSERT_TRUE(WaitForStillScreen());
    const Screen Before = Shot;
    auto ViewChanged = [&] {
        int n = 0;
        for (int y = View.Top + 3; y < View.Bottom - 3; y++)
            for (int x = View.Left + 3; x < View.Right - 3; x++)
                n += std::memcmp(Shot.At(x, y), Before.At(x, y), 3) != 0;
        return n > 50;
    };
    auto KeyOnRow = [&](const char *Key) {
        Shell("xdotool mousemove " + OnRow +
              " sleep 0.3 search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 " + "key " + Key + " sleep 0.3");
    };
    KeyOnRow("z");
    /* "z" animates it: the box moves.                                     */
    ASSERT_TRUE(WaitForScreen(ViewChanged)) << "the box moving\n" << Log();
    KeyOnRow("p");
    EXPECT_TRUE(WaitForLog("Cannot open animation panel during animation.\n")) << Log();
    ASSERT_TRUE(Shot.Grab());
    EXPECT_TRUE(PlayButtonIcons(Shot).empty()) << "no animation panel";
    EXPECT_EQ(Log().find("Animation panel already open."), std::string::npos) << Log();
}
