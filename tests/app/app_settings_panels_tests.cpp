/* The settings panels in the shipped program: the actions open them, a    */
/* value typed into the grid panel shows in the view at once, Cancel takes */
/* it back, Ok keeps it and the saved configuration brings it back in the  */
/* next run; the stored general settings as text.                          */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "AppAnimGraph.h"
#include "AppBareGui.h"
#include "AppScreen.h"
#include "VrnDspHexCodec.h"
#include "VrnDspSettingsRecords.h"

using namespace tarvex_app;

namespace {

/* The general settings record of the defaults as 320 digits, byte by byte */
/* from the record's table (colours, masks 0x3DFFF and 0xC7FF, flags,      */
/* collapse 10, the reals 0.1, 0.1, 0, 1, 0.02, display 1, controller       */
/* flags, tolerances 0.01, 1e-8, 0.01, 30 transition steps, interpreter 1). */
const char *const GlblDefaultConfigText = "96F0FF000132C8FF00011964FF0001C896D70001AA5ABE00018C41A000010000"
                                          "FFDF0300FFC7000001010000010101000A000000000000009A9999999999B93F"
                                          "9A9999999999B93F0000000000000000000000000000F03F7B14AE47E17A943F"
                                          "000000000100000001000100000000007B14AE47E17A843F3A8C30E28E79453E"
                                          "7B14AE47E17A843F0000000000003E4000000000010000000000000000000000";

int Occurrences(const std::string &Text, const std::string &Part)
{
    int n = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        n++;
    return n;
}

/* The text of Key in a GUI configuration ("" when it has none). */
std::string KeyText(const std::string &Cfg, const std::string &Key)
{
    size_t At = Cfg.find(Key + " \"");
    if (At == std::string::npos)
        return "";
    At += Key.size() + 2;
    return Cfg.substr(At, Cfg.find('"', At) - At);
}

class AppSettingsPanelsTest : public AppViewFixture {
protected:
    /* Runs the testing procedure over Steps with the GUI configuration    */
    /* Gui (none when empty); the log.                                       */
    std::string RunSteps(const std::vector<std::string> &Steps, const std::string &Gui = "")
    {
        WriteTestingConfig(Dir, Steps);
        if (!Gui.empty())
            std::ofstream(Dir + "/TarvexGui.cfg") << Gui;
        RunResult R = Run({WriteConfig("TarvexTestingPath \"" + Dir + "\"\n"), "-m", "-t"});
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        return R.Err;
    }
    /* The GUI configuration's general settings record, decoded. */
    bool SavedConfig(VrnDspConfigPropsStruct *Rec)
    {
        std::string Text = KeyText(ReadFile(Dir + "/TarvexGui.cfg"), "ConfigPanel");
        return VrnDspHexDecode(Text.c_str(), "test", Rec, sizeof(*Rec));
    }
};

} // namespace

TEST_F(AppSettingsPanelsTest, EachSettingsActionOpensItsPanelOnce)
{
    const struct {
        const char *Action, *AlreadyOpen;
    } Panels[] = {
        {"VRN_DSP_CONFIG_PANEL", "Config panel already open.\n"},
        {"VRN_DSP_AXES_PANEL", "Axes panel already open.\n"},
        {"VRN_DSP_MOUSE_SENS_PANEL", "Mouse sensitivity panel already open.\n"},
        {"VRN_DSP_GRID_SHADOWS_PANEL", "Grid and Shadows panel already open.\n"},
    };
    std::vector<std::string> Steps;
    for (const auto &P : Panels)
        for (int Twice = 0; Twice < 2; Twice++)
            Steps.push_back(std::string("F") + P.Action + ";");
    std::string L = RunSteps(Steps);
    EXPECT_FALSE(Has(L, "are not available")) << L;
    for (const auto &P : Panels)
        EXPECT_EQ(Occurrences(L, P.AlreadyOpen), 1) << P.Action << "\n" << L;
}

TEST_F(AppSettingsPanelsTest, TheStoredGeneralSettingsKeepOnlyThePanelsKindsAndRefuseAWrongLength)
{
    /* A first run saves the defaults: the record's table, digit by digit. */
    RunSteps({"FVRN_DSP_SAVE_CONFIGURATION;"});
    EXPECT_EQ(KeyText(ReadFile(Dir + "/TarvexGui.cfg"), "ConfigPanel"), GlblDefaultConfigText);

    /* Read back at start-up, the kinds keep the panel's six bits.         */
    RunSteps({"FVRN_DSP_SAVE_CONFIGURATION;"});
    VrnDspConfigPropsStruct Rec;
    ASSERT_TRUE(SavedConfig(&Rec));
    EXPECT_EQ(Rec.SlctObjKinds, 0x4BAu);
    EXPECT_EQ(Rec.SlctGeomTypes, 0x3DFFFu);

    /* 318 digits: refused with the count, the defaults stay (kinds 0x4BA). */
    struct {
        std::string Text;
        const char *Message;
    } Bad[] = {
        {std::string(GlblDefaultConfigText).substr(0, 318),
         "Inconsistent decoded configuration data (Configuration) ignored. 320 expected, found 318\n"},
        {std::string(GlblDefaultConfigText).substr(0, 318) + "G0",
         "Inconsistent decoded configuration data (Configuration) ignored. 320 expected, found 318\n"},
    };
    for (const auto &B : Bad) {
        std::string L = RunSteps({"FVRN_DSP_SAVE_CONFIGURATION;"}, "ConfigPanel \"" + B.Text + "\"\n");
        EXPECT_TRUE(Has(L, B.Message)) << L;
        ASSERT_TRUE(SavedConfig(&Rec));
        VrnDspConfigPropsStruct Defaults;
        VrnDspConfigPropsInit(&Defaults);
        Defaults.SlctObjKinds = 0x4BA;
        EXPECT_EQ(std::memcmp(&Rec, &Defaults, sizeof(Rec)), 0) << B.Text;
    }

    /* Lower-case digits read as upper case ones; a factor out of range in   */
    /* a stored record takes its default.                                    */
    VrnDspConfigPropsStruct Odd;
    VrnDspConfigPropsInit(&Odd);
    Odd.CollapseChildren = -4;
    Odd.TolSubdiv = 0.5;
    char *Hex = VrnDspHexEncode(&Odd, sizeof(Odd));
    std::string Lower(Hex);
    delete[] Hex;
    std::transform(Lower.begin(), Lower.end(), Lower.begin(), ::tolower);
    RunSteps({"FVRN_DSP_SAVE_CONFIGURATION;"}, "ConfigPanel \"" + Lower + "\"\n");
    ASSERT_TRUE(SavedConfig(&Rec));
    EXPECT_EQ(Rec.TolSubdiv, 0.5);
    EXPECT_EQ(Rec.CollapseChildren, 10);
}

namespace {

/* Panels driven by keys and clicks: F6 opens the grid panel, F7 saves the */
/* configuration (both with the pointer in the view).                      */
class AppPanelInputTest : public AppSettingsPanelsTest {
protected:
    Box View;
    std::string Cfg;

    void SetUp() override
    {
        AppSettingsPanelsTest::SetUp();
        Cfg = WriteConfig("KeyMouseBinding {\n"
                          "  \"F-6\" \"OPENGL\" \"VRN_DSP_GRID_SHADOWS_PANEL\"\n"
                          "  \"F-7\" \"OPENGL\" \"VRN_DSP_SAVE_CONFIGURATION\"\n"
                          "  \"F-8\" \"OPENGL\" \"VRN_DSP_AXES_PANEL\"\n"
                          "}\n");
    }
    void Click(int x, int y, const std::string &Keys = "")
    {
        Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 click 1" +
              (Keys.empty() ? "" : " sleep 0.3 key --delay 150 " + Keys) + " sleep 0.3");
    }
    /* A key with the pointer resting in the view, then back in the corner. */
    void KeyInView(const std::string &Key)
    {
        Shell("xdotool mousemove " + std::to_string(View.Left + 40) + " " + std::to_string(View.Top + 40) +
              " sleep 0.5 key " + Key + " sleep 0.3 mousemove 1279 1023");
    }
    /* Presses Key in the view until the screen shows Ready: a loaded      */
    /* program may give the view its focus after the key. Key must be safe */
    /* to repeat (opening an open panel only shows it).                     */
    template <typename Pred> bool KeyInViewUntil(const std::string &Key, Pred Ready)
    {
        for (int Try = 0; Try < 4; Try++) {
            KeyInView(Key);
            if (WaitForScreen(Ready, 100))
                return true;
        }
        return false;
    }
    /* The share of the view showing the bare background. */
    double BackgroundShare()
    {
        long n = 0, All = 0;
        for (int y = View.Top + 3; y < View.Bottom - 3; y++)
            for (int x = View.Left + 3; x < View.Right - 3; x++, All++)
                n += IsBackground(Shot.At(x, y)) ? 1 : 0;
        return All > 0 ? static_cast<double>(n) / All : 0;
    }
    /* The panel's real fields (light green boxes right of the view, or    */
    /* inside the window box In).                                           */
    std::vector<Box> Fields(const Box *In = nullptr)
    {
        std::vector<Box> Found;
        const int x0 = In != nullptr ? std::max(In->Left, 0) : View.Right + 5,
                  x1 = In != nullptr ? std::min(In->Right + 1, Shot.Width) : Shot.Width;
        const int y0 = In != nullptr ? std::max(In->Top, 0) : 0,
                  y1 = In != nullptr ? std::min(In->Bottom + 1, Shot.Height) : Shot.Height;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                if (!Shot.Is(x, y, 220, 255, 160))
                    continue;
                bool Known = false;
                for (Box &B : Found)
                    if (x >= B.Left - 2 && x <= B.Right + 2 && y <= B.Bottom + 1) {
                        B.Left = std::min(B.Left, x);
                        B.Right = std::max(B.Right, x);
                        B.Bottom = std::max(B.Bottom, y);
                        Known = true;
                        break;
                    }
                if (!Known)
                    Found.push_back(Box{x, y, x, y});
            }
        Found.erase(std::remove_if(Found.begin(), Found.end(), [](const Box &B) { return B.Height() < 8; }),
                    Found.end());
        return Found;
    }
    /* The Ok (0) or Cancel (1) button: the first row below the grid      */
    /* colour's swatch (128, 128, 64) that crosses two wide runs off the    */
    /* panel's colour (frame lines are narrow), a little inside them.       */
    bool Button(int Which, int *X, int *Y)
    {
        int Sx = -1, Sy = -1;
        for (int y = 0; y < Shot.Height; y++)
            for (int x = View.Right + 5; x < Shot.Width; x++)
                if (Shot.Is(x, y, 128, 128, 64))
                    Sx = x, Sy = y;
        return ButtonBelow(Which, Sx, Sy, Sy - 5, Sx - 40, X, Y);
    }
    /* The same below the point (Sx, Sy) of the panel, whose colour is the */
    /* commonest on row SampleY left of SampleRight.                       */
    bool ButtonBelow(int Which, int Sx, int Sy, int SampleY, int SampleRight, int *X, int *Y)
    {
        if (Sy < 0 || Sx < View.Right + 50)
            return false;
        std::map<int, int> Seen;
        for (int x = View.Right + 5; x < SampleRight; x++) {
            const unsigned char *p = Shot.At(x, SampleY);
            Seen[p[0] << 16 | p[1] << 8 | p[2]]++;
        }
        if (Seen.empty())
            return false;
        int Commonest = std::max_element(Seen.begin(), Seen.end(), [](const auto &a, const auto &b) {
                            return a.second < b.second;
                        })->first;
        const unsigned char Panel[3] = {static_cast<unsigned char>(Commonest >> 16),
                                        static_cast<unsigned char>(Commonest >> 8 & 255),
                                        static_cast<unsigned char>(Commonest & 255)};
        for (int y = Sy + 8; y < Shot.Height; y++) {
            std::vector<std::pair<int, int>> Runs;
            for (int x = View.Right + 5; x < Shot.Width; x++) {
                /* The root window's black lies beyond the program's window. */
                if (IsNear(Shot.At(x, y), Panel[0], Panel[1], Panel[2]) || Shot.Is(x, y, 0, 0, 0))
                    continue;
                if (Runs.empty() || Runs.back().second != x - 1)
                    Runs.emplace_back(x, x);
                else
                    Runs.back().second = x;
            }
            Runs.erase(std::remove_if(Runs.begin(), Runs.end(), [](const auto &R) { return R.second - R.first < 30; }),
                       Runs.end());
            if (Runs.size() >= 2) {
                *X = (Runs[Which].first + Runs[Which].second) / 2;
                *Y = y + 10;
                return true;
            }
        }
        return false;
    }
    /* Opens the panel and types Size (key names) into its plane-size field (its fifth */
    /* field); the share of background then.                                */
    /* A loaded machine may still be laying the panel out when its fields  */
    /* are first seen, or take the click after the keys: the size is typed  */
    /* again over the field, found anew, until the view shows it.           */
    double TypeSize(const char *Size)
    {
        double Share = 0;
        for (int Try = 0; Try < 3 && Share <= 0.5; Try++) {
            std::vector<Box> F;
            auto Shown = [&] {
                F = Fields();
                return F.size() >= 5;
            };
            EXPECT_TRUE(Try == 0 ? KeyInViewUntil("F6", Shown) : WaitForScreen(Shown)) << F.size();
            if (F.size() < 5)
                return -1;
            WaitForStillScreen();
            F = Fields();
            if (F.size() < 5)
                continue;
            std::sort(F.begin(), F.end(), [](const Box &a, const Box &b) {
                return a.Top / 6 != b.Top / 6 ? a.Top < b.Top : a.Left < b.Left;
            });
            Click(F[4].Left + 8, (F[4].Top + F[4].Bottom) / 2, std::string("ctrl+a ") + Size);
            Shell("xdotool mousemove 1279 1023");
            /* The whole wait before typing again: a loaded run saved 0.22   */
            /* for 0.2, most likely a second try typed over a first that had  */
            /* not shown yet.                                                 */
            WaitForScreen([&] {
                Share = BackgroundShare();
                return Share > 0.5;
            });
        }
        return Share;
    }
};

} // namespace

TEST_F(AppPanelInputTest, APlaneSizeShowsAtOnceCancelTakesItBackAndOkIsSavedForTheNextRun)
{
    pid_t Pid = Start({Cfg, "-m"});
    StopAtEnd Guard{this, Pid};
    View = WaitForView();
    ASSERT_FALSE(View.Empty());
    /* The default plane (size 5) covers the whole view.                   */
    ASSERT_TRUE(WaitForStillScreen());
    const double Full = BackgroundShare();
    ASSERT_LT(Full, 0.05);

    EXPECT_GT(TypeSize("0 period 2"), 0.5) << "a plane of size 0.2 leaves most of the view bare";
    int x = 0, y = 0;
    ASSERT_TRUE(Button(1, &x, &y)) << "the Cancel button";
    Click(x, y);
    Shell("xdotool mousemove 1279 1023");
    double Back = 1;
    EXPECT_TRUE(WaitForScreen([&] {
        Back = BackgroundShare();
        return Back < 0.05;
    })) << Back;
    EXPECT_TRUE(Fields().empty()) << "the panel closed";

    EXPECT_GT(TypeSize("0 period 2"), 0.5);
    ASSERT_TRUE(Button(0, &x, &y)) << "the Ok button";
    Click(x, y);
    KeyInView("F7");
    ASSERT_TRUE(WaitForLog("Configuration: saved \"TarvexGui.cfg\"")) << WholeLines();
    Stop(Pid);
    VrnDspGridShadowPropsStruct Grid;
    std::string Text = KeyText(ReadFile(Dir + "/TarvexGui.cfg"), "GridShadowPanel");
    ASSERT_TRUE(VrnDspHexDecode(Text.c_str(), "test", &Grid, sizeof(Grid))) << Text;
    EXPECT_EQ(Grid.PlaneSize, 0.2);

    /* The next run starts with the small plane.                           */
    pid_t Again = Start({Cfg, "-m"});
    StopAtEnd Guard2{this, Again};
    View = WaitForView();
    double Share = 0;
    EXPECT_TRUE(WaitForScreen([&] {
        Share = BackgroundShare();
        return Share > 0.5;
    })) << Share;
}

namespace {

/* The summed brightness of what the view shows off the background. */
long Brightness(const Screen &S, const Box &V)
{
    long Sum = 0;
    for (int y = V.Top + 3; y < V.Bottom - 3; y++)
        for (int x = V.Left + 3; x < V.Right - 3; x++)
            if (!IsBackground(S.At(x, y)))
                Sum += S.At(x, y)[0] + S.At(x, y)[1] + S.At(x, y)[2];
    return Sum;
}

} // namespace

TEST_F(AppPanelInputTest, ALightMovedInItsPanelRelightsTheViewAndCancelPutsItBack)
{
    WriteBareGui(Dir);
    const std::string Script = Dir + "/ball.vrn";
    std::ofstream(Script) << "b = sphere(vector(0, 0, 0), 0.4);\ncolor(b, white);\nviewobj(b);\n";
    pid_t Pid = Start({WriteConfig("DrawSolid TRUE\n"), "-m", "-Q", Script});
    StopAtEnd Guard{this, Pid};
    View = WaitForView();
    ASSERT_FALSE(View.Empty());
    long Lit = 0;
    ASSERT_TRUE(WaitForScreen([&] {
        Lit = Brightness(Shot, View);
        return Lit > 0;
    }));
    ASSERT_TRUE(WaitForStillScreen());
    Lit = Brightness(Shot, View);

    /* The tree's light bulbs in the last grab: the folder, then the two  */
    /* lights.                                                              */
    std::vector<std::pair<int, int>> Rows;
    int Bx = 0;
    auto FindBulbs = [&] {
        Rows.clear();
        Bx = 0;
        for (int y = 0; y < Shot.Height; y++) {
            bool Bulb = false;
            for (int x = View.Right + 5; x < Shot.Width && !Bulb; x++)
                if (Shot.Is(x, y, 250, 225, 120))
                    Bulb = true, Bx = std::max(Bx, x);
            if (Bulb && (Rows.empty() || Rows.back().second != y - 1))
                Rows.emplace_back(y, y);
            else if (Bulb)
                Rows.back().second = y;
        }
        return Rows.size() == 3;
    };
    ASSERT_TRUE(FindBulbs()) << Rows.size() << " rows: the lights folder and its two lights";
    /* Its four position fields: X, Y over Z, W; the light shines from     */
    /* below and behind instead of above and in front. A loaded program may */
    /* lose the row's click or key: they are sent again while no panel      */
    /* shows, to the rows as a new picture shows them (four tries on rows   */
    /* found once all missed in a loaded run).                              */
    std::vector<Box> F;
    bool Shown = false;
    for (int Try = 0; Try < 4 && !Shown; Try++) {
        ASSERT_TRUE(Try == 0 || WaitForScreen(FindBulbs)) << Rows.size();
        Click(Bx + 40, (Rows[1].first + Rows[1].second) / 2, "o");
        Shell("xdotool mousemove 1279 1023");
        Shown = WaitForScreen(
            [&] {
                F = Fields();
                return F.size() == 4;
            },
            100);
    }
    ASSERT_TRUE(Shown) << F.size();
    /* The fields are clicked where they stay once the panel is laid out. */
    ASSERT_TRUE(WaitForStillScreen());
    F = Fields();
    ASSERT_EQ(F.size(), 4u);
    std::sort(F.begin(), F.end(),
              [](const Box &a, const Box &b) { return a.Top / 6 != b.Top / 6 ? a.Top < b.Top : a.Left < b.Left; });
    const char *Moved[3] = {"minus 1", "minus 1", "minus 3"};
    for (int i = 0; i < 3; i++)
        Click(F[i].Left + 8, (F[i].Top + F[i].Bottom) / 2, std::string("ctrl+a ") + Moved[i]);
    Shell("xdotool mousemove 1279 1023");
    long Relit = Lit;
    EXPECT_TRUE(WaitForScreen([&] {
        Relit = Brightness(Shot, View);
        return Relit < 0.8 * Lit;
    })) << Relit
        << " " << Lit;

    /* The panel's own Cancel: the first light shines as before.           */
    int x = 0, y = 0;
    std::vector<Box> Now = Fields();
    ASSERT_FALSE(Now.empty());
    /* Below the W field, the last one.                                    */
    Box Last = *std::max_element(Now.begin(), Now.end(), [](const Box &a, const Box &b) {
        return a.Top / 6 != b.Top / 6 ? a.Top < b.Top : a.Left < b.Left;
    });
    ASSERT_TRUE(ButtonBelow(1, Last.Right, Last.Bottom, Last.Bottom + 3, Last.Right, &x, &y)) << "the Cancel button";
    Click(x, y);
    Shell("xdotool mousemove 1279 1023");
    long Back = 0;
    EXPECT_TRUE(WaitForScreen([&] {
        Back = Brightness(Shot, View);
        return std::abs(Back - Lit) < 0.02 * Lit;
    })) << Back
        << " " << Lit;
}

namespace {

/* The rows of the scene tree (right of the view) whose icon shows the axes */
/* in their own colours: the red of the X axis.                            */
std::vector<std::pair<int, int>> AxesIconRows(const Screen &S, const Box &View, int *IconX)
{
    std::vector<std::pair<int, int>> Rows;
    for (int y = 0; y < S.Height; y++) {
        bool Red = false;
        for (int x = View.Right + 5; x < S.Width && !Red; x++)
            if (S.Is(x, y, 200, 50, 50))
                Red = true, *IconX = x;
        if (Red && (Rows.empty() || Rows.back().second != y - 1))
            Rows.emplace_back(y, y);
        else if (Red)
            Rows.back().second = y;
    }
    return Rows;
}

/* The view's pixels of the Y axis's green. */
int AxisGreen(const Screen &S, const Box &View)
{
    int n = 0;
    for (int y = View.Top + 3; y < View.Bottom - 3; y++)
        for (int x = View.Left + 3; x < View.Right - 3; x++)
            n += S.At(x, y)[1] > 180 && S.At(x, y)[0] < 120 && S.At(x, y)[2] < 120;
    return n;
}

/* The share of the view's pixels where one channel leads the other two   */
/* by 60 (0 red, 1 green).                                                  */
double LeadingShare(const Screen &S, const Box &V, int Channel)
{
    long n = 0, All = 0;
    for (int y = V.Top + 3; y < V.Bottom - 3; y++)
        for (int x = V.Left + 3; x < V.Right - 3; x++, All++) {
            const unsigned char *p = S.At(x, y);
            n += p[Channel] > p[(Channel + 1) % 3] + 60 && p[Channel] > p[(Channel + 2) % 3] + 60 ? 1 : 0;
        }
    return All > 0 ? static_cast<double>(n) / All : 0;
}

/* Where the toolkit's colour chooser lies on the screen; false when it    */
/* is not up.                                                               */
bool ChooserBox(int *X, int *Y, int *W, int *H)
{
    *W = 0;
    FILE *In = popen(("DISPLAY=" + std::string(getenv("DISPLAY")) +
                      " xdotool search --onlyvisible --name 'Choose colour' getwindowgeometry --shell")
                         .c_str(),
                     "r");
    if (In == nullptr)
        return false;
    char Line[128];
    while (fgets(Line, sizeof Line, In) != nullptr) {
        sscanf(Line, "X=%d", X);
        sscanf(Line, "Y=%d", Y);
        sscanf(Line, "WIDTH=%d", W);
        sscanf(Line, "HEIGHT=%d", H);
    }
    pclose(In);
    return *W > 300;
}

/* Types Hex into the colour chooser's colour-name entry and presses its   */
/* Select button; false when the chooser is not up.                         */
bool ChooseInChooser(const char *Hex)
{
    int X = 0, Y = 0, W = 0, H = 0;
    if (!ChooserBox(&X, &Y, &W, &H))
        return false;
    const std::string Display = "DISPLAY=" + std::string(getenv("DISPLAY"));
    const std::string Entry = std::to_string(X + 368) + " " + std::to_string(Y + 155);
    const std::string Select = std::to_string(X + W - 56) + " " + std::to_string(Y + H - 30);
    return std::system((Display + " xdotool mousemove " + Entry +
                        " sleep 0.3 click 1 sleep 0.2 key ctrl+a sleep 0.2 type '" + Hex + "'")
                           .c_str()) == 0 &&
           std::system((Display + " xdotool key Return sleep 0.5 mousemove " + Select +
                        " sleep 0.3 click 1 sleep 0.3 mousemove 1279 1023")
                           .c_str()) == 0;
}

/* The widest run of pure white right of the view: the texture name field  */
/* of the render-options panel; its middle, false when none is wide.        */
bool WidestWhiteRun(const Screen &S, const Box &V, int *X, int *Y)
{
    int Best = 0;
    for (int y = V.Top; y < V.Bottom; y++)
        for (int x = V.Right + 5, Run = 0; x < S.Width; x++) {
            Run = S.Is(x, y, 255, 255, 255) ? Run + 1 : 0;
            if (Run > Best) {
                Best = Run;
                *X = x - Run / 2;
                *Y = y + 3;
            }
        }
    return Best >= 60;
}

} // namespace

TEST_F(AppPanelInputTest, AxesHiddenFromTheTreeStayHiddenWhenTheOpenAxesPanelChangesTheirScale)
{
    pid_t Pid = Start({Cfg, "-m"});
    StopAtEnd Guard{this, Pid};
    View = WaitForView();
    ASSERT_FALSE(View.Empty());
    KeyInView("F8");
    std::vector<Box> F;
    ASSERT_TRUE(WaitForScreen([&] {
        F = Fields();
        return F.size() == 1;
    })) << "the axes panel's scale field: "
        << F.size();

    /* The explorer's first tab, the tree (its teal icon), over the panel:  */
    /* a double click on the axes' name hides them.                         */
    Box TreeTab;
    ASSERT_TRUE(WaitForScreen([&] {
        TreeTab = Box();
        for (int y = 0; y < View.Top + 80; y++)
            for (int x = View.Right + 5; x < Shot.Width; x++)
                if (Shot.Is(x, y, 30, 140, 130)) {
                    TreeTab.Left = std::min(TreeTab.Left, x), TreeTab.Right = std::max(TreeTab.Right, x);
                    TreeTab.Top = std::min(TreeTab.Top, y), TreeTab.Bottom = std::max(TreeTab.Bottom, y);
                }
        return !TreeTab.Empty();
    })) << "the tree's tab";
    EXPECT_GT(AxisGreen(Shot, View), 50) << "the axes are shown";
    const int TabY = (TreeTab.Top + TreeTab.Bottom) / 2;
    Click((TreeTab.Left + TreeTab.Right) / 2, TabY);
    int IconX = 0;
    std::vector<std::pair<int, int>> Rows;
    ASSERT_TRUE(WaitForScreen([&] {
        Rows = AxesIconRows(Shot, View, &IconX);
        return !Rows.empty();
    })) << "the axes in the scene tree";
    const int RowY = (Rows[0].first + Rows[0].second) / 2;
    Shell("xdotool mousemove " + std::to_string(IconX + 30) + " " + std::to_string(RowY) +
          " sleep 0.3 click --repeat 2 --delay 120 1 sleep 0.3 mousemove 1279 1023");
    EXPECT_TRUE(WaitForScreen([&] { return AxisGreen(Shot, View) < 10; })) << "the axes left the view";
    /* The panel's tab, now without its close button, right of the tree's   */
    /* (whose close button is the dark cross after its icon).               */
    int CrossRight = TreeTab.Right;
    for (int y = TreeTab.Top; y <= TreeTab.Bottom; y++)
        for (int x = TreeTab.Right + 1; x < TreeTab.Right + 60; x++)
            if (Shot.At(x, y)[0] < 60 && Shot.At(x, y)[1] < 60 && Shot.At(x, y)[2] < 60)
                CrossRight = std::max(CrossRight, x);
    Click(CrossRight + 14, TabY);
    Shell("xdotool mousemove 1279 1023");

    /* The panel's scale changes the axes, which stay hidden: the panel took */
    /* the hidden state when the tree hid them, so the record the next run  */
    /* starts from keeps them hidden.                                        */
    ASSERT_TRUE(WaitForScreen([&] {
        F = Fields();
        return F.size() == 1;
    }));
    Click(F[0].Left + 8, (F[0].Top + F[0].Bottom) / 2, "ctrl+a 3");
    KeyInView("F7");
    ASSERT_TRUE(WaitForLog("Configuration: saved \"TarvexGui.cfg\"")) << WholeLines();
    Stop(Pid);
    VrnDspAxesPropsStruct Axes;
    std::string Text = KeyText(ReadFile(Dir + "/TarvexGui.cfg"), "AxesPanel");
    ASSERT_TRUE(VrnDspHexDecode(Text.c_str(), "test", &Axes, sizeof(Axes))) << Text;
    EXPECT_EQ(Axes.Scale, 3.0) << "the panel's change was applied";
    EXPECT_EQ(Axes.Visible, 0) << "and kept the axes hidden";
}

namespace {

/* Surfaces of scripts in a view without selection colours (the view shows */
/* the objects' own colours), their render options opened from the tree.   */
class AppRenderOptionsTest : public AppPanelInputTest {
protected:
    /* A red patch whose front faces the viewer.                            */
    static constexpr const char *RedPatch = "s = sbezier(list(list(ctlpt(E3, 0.6, -0.6, 0), ctlpt(E3, 0.6, 0.6, 0.3)),"
                                            " list(ctlpt(E3, -0.6, -0.6, 0), ctlpt(E3, -0.6, 0.6, 0))));\n"
                                            "color(s, red);\nviewobj(s);\n";
    /* Starts the program for a user on the script Text, with the lines    */
    /* Config in its configuration; ends it with the test.                   */
    Ender StartOn(const std::string &Text, const std::string &Config = "")
    {
        WriteBareGui(Dir);
        VrnDspConfigPropsStruct Plain;
        VrnDspConfigPropsInit(&Plain);
        Plain.HgltSelection = 0;
        char *Hex = VrnDspHexEncode(&Plain, sizeof(Plain));
        std::ofstream(Dir + "/TarvexGui.cfg", std::ios::app) << "ConfigPanel \"" << Hex << "\"\n";
        delete[] Hex;
        const std::string Script = Dir + "/patch.vrn";
        std::ofstream(Script) << Text;
        return StartForUser({WriteConfig("DrawSolid FALSE\n" + Config), "-m", "-Q", Script});
    }
    /* Waits until the view shows the surface's red wire, its row in the    */
    /* tree and a still screen; the tree's icon column and the row's top.  */
    bool WaitForRedWire(int *Column, int *Row)
    {
        View = WaitForView();
        std::vector<int> Rows;
        if (View.Empty() || !WaitForScreen([&] {
                Rows = ObjectRows(View, Column);
                return !Rows.empty() && LeadingShare(Shot, View, 0) > 0.001;
            }))
            return false;
        *Row = Rows[0];
        return WaitForStillScreen();
    }
    /* The object's menu from the tree ("m" over its row), its fifth entry, */
    /* with the keyboard's focus taken first (no window manager gives it).  */
    /* The panel opens where the tree was. The menu held the pointer, so   */
    /* the window still places it over the tree's row, now the panel, and  */
    /* may show a tooltip there over the fields: a move over the panes'    */
    /* caption and out again tells it where the pointer is.                */
    bool OpenRenderOptions(int Column, int Row)
    {
        Shell("xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1");
        Click(Column + 40, Row + 6, "m");
        if (!WaitForScreen([&] { return Popups().size() == 1; }))
            return false;
        Shell("xdotool key --delay 100 Down Down Down Down Down Return mousemove 1279 1023");
        if (!WaitForScreen([&] { return Fields().size() >= 5; }))
            return false;
        Shell("xdotool mousemove " + std::to_string(View.Right + 40) + " 6 sleep 0.5 mousemove 1279 1023");
        return true;
    }
    /* Clicks the panel's first real field in reading order ("Transp:",   */
    /* found anew, as focus scrolls the panel), presses Keys.               */
    bool ClickTransparency(const std::string &Keys)
    {
        std::vector<Box> F;
        bool Up = WaitForScreen([&] {
            F = Fields();
            return F.size() >= 5;
        });
        EXPECT_TRUE(Up && WaitForStillScreen()) << "the render-options panel";
        F = Fields();
        if (F.empty())
            return false;
        std::sort(F.begin(), F.end(),
                  [](const Box &a, const Box &b) { return a.Top / 6 != b.Top / 6 ? a.Top < b.Top : a.Left < b.Left; });
        Click(F[0].Left + 8, (F[0].Top + F[0].Bottom) / 2, Keys);
        Shell("xdotool mousemove 1279 1023");
        return true;
    }
    /* Clicks the check box left of the panel's swatch of the colour R, G, */
    /* B (found anew once the panel is still: focus scrolls it): the box  */
    /* lies past the panel's own colour, left of the swatch's middle row.  */
    bool ClickBoxOfSwatch(int R, int G, int B)
    {
        int Sx = 0, Sy = 0;
        auto Find = [&] {
            Box S;
            for (int y = 0; y < Shot.Height; y++)
                for (int x = View.Right + 5; x < Shot.Width; x++)
                    if (Shot.Is(x, y, R, G, B)) {
                        S.Left = std::min(S.Left, x);
                        S.Top = std::min(S.Top, y);
                        S.Bottom = std::max(S.Bottom, y);
                    }
            Sx = S.Left, Sy = (S.Top + S.Bottom) / 2;
            return S.Bottom - S.Top >= 8 && Sx > View.Right + 30;
        };
        if (!WaitForScreen(Find) || !WaitForStillScreen() || !Find())
            return false;
        const unsigned char *Panel = Shot.At(Sx - 1, Sy);
        int x = Sx - 1;
        while (x > View.Right + 5 && IsNear(Shot.At(x, Sy), Panel[0], Panel[1], Panel[2]))
            x--;
        /* The box's right border; the box is 16 pixels wide.              */
        if (x <= View.Right + 15)
            return false;
        Shell("xdotool mousemove " + std::to_string(x - 7) + " " + std::to_string(Sy) +
              " sleep 0.3 click 1 mousemove 1279 1023");
        return true;
    }
    /* "Solid", five stops before "Transp:", checked: the surface shows   */
    /* shaded in its front colour.                                          */
    bool ShadeIt()
    {
        double Shaded = 0;
        bool Shown = ClickTransparency("shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space") &&
                     WaitForScreen([&] { return (Shaded = LeadingShare(Shot, View, 0)) > 0.2; });
        EXPECT_TRUE(Shown) << "the shaded surface: " << Shaded;
        return Shown;
    }
    /* The panel's Cancel: nine stops after the texture name.             */
    bool CancelPanel()
    {
        int Nx = 0, Ny = 0;
        if (!WidestWhiteRun(Shot, View, &Nx, &Ny))
            return false;
        Click(Nx, Ny, "Tab Tab Tab Tab Tab Tab Tab Tab Tab space");
        Shell("xdotool mousemove 1279 1023");
        return true;
    }
};

} // namespace

/* A red surface of a script, wire-framed: the tree's menu opens its render */
/* options; "Solid" shades it, the front-face colour chosen in the colour   */
/* chooser turns it green, and the panel's Cancel brings the red wire back. */
TEST_F(AppRenderOptionsTest, ASurfacesRenderOptionsShadeAndColourItAndCancelPutsItBack)
{
    Ender End = StartOn(RedPatch);
    int Column = 0, Row = 0;
    ASSERT_TRUE(WaitForRedWire(&Column, &Row)) << "the red wire of the surface";
    const double Wire = LeadingShare(Shot, View, 0);
    ASSERT_LT(Wire, 0.1) << "a wire frame covers little of the view";

    ASSERT_TRUE(OpenRenderOptions(Column, Row)) << "the object's menu";
    ASSERT_TRUE(ShadeIt());

    /* The front-face swatch is the stop after "Transp:".                  */
    ASSERT_TRUE(ClickTransparency("Tab space"));
    ASSERT_TRUE(WaitForWindow("Choose colour")) << "the colour chooser";
    ASSERT_TRUE(ChooseInChooser("#00FF00"));
    double Green = 0;
    EXPECT_TRUE(WaitForScreen([&] { return (Green = LeadingShare(Shot, View, 1)) > 0.2; })) << Green;
    EXPECT_LT(LeadingShare(Shot, View, 0), 0.01);

    ASSERT_TRUE(CancelPanel()) << "the texture name field";
    double Back = 1;
    EXPECT_TRUE(WaitForScreen([&] {
        Back = LeadingShare(Shot, View, 0);
        return Back > 0.001 && Back < 0.1 && LeadingShare(Shot, View, 1) < 0.01;
    })) << Back;
    EXPECT_TRUE(Fields().empty()) << "the panel closed";
}

namespace {

/* The view's pixels of the default control-mesh colour (225, 255, 180)   */
/* that the shot Before showed as bare background.                         */
int NewMeshPixels(const Screen &S, const Screen &Before, const Box &V)
{
    int n = 0;
    for (int y = V.Top + 3; y < V.Bottom - 3; y++)
        for (int x = V.Left + 3; x < V.Right - 3; x++) {
            const unsigned char *p = S.At(x, y);
            n += IsBackground(Before.At(x, y)) && std::abs(p[0] - 225) <= 12 && p[1] >= 240 &&
                 std::abs(p[2] - 180) <= 12;
        }
    return n;
}

} // namespace

/* A red surface whose middle control points stand well off it: its render */
/* options' "Ctl Mesh" box draws the control polygon in the mesh's colour  */
/* where the view was bare, unchecking it takes the mesh away, and the     */
/* panel's Cancel takes back a mesh checked again.                          */
TEST_F(AppRenderOptionsTest, ASurfacesControlMeshShowsFromItsRenderOptionsAndGoesWithUncheckAndCancel)
{
    /* Quadratic across: its middle row of control points lies 0.8 above   */
    /* the ends, the surface's boundary only 0.4.                           */
    Ender End = StartOn("s = sbezier(list(list(ctlpt(E3, -0.6, -0.6, 0), ctlpt(E3, -0.6, -0.2, 0)),"
                        " list(ctlpt(E3, 0, 0.2, 0), ctlpt(E3, 0, 0.6, 0)),"
                        " list(ctlpt(E3, 0.6, -0.6, 0), ctlpt(E3, 0.6, -0.2, 0))));\n"
                        "color(s, red);\nviewobj(s);\n");
    int Column = 0, Row = 0;
    ASSERT_TRUE(WaitForRedWire(&Column, &Row)) << "the red wire of the surface";
    const Screen Before = Shot;
    ASSERT_EQ(NewMeshPixels(Before, Before, View), 0);

    ASSERT_TRUE(OpenRenderOptions(Column, Row)) << "the object's menu";
    /* The "Ctl Mesh" box stands left of its swatch, which shows the mesh's */
    /* colour.                                                              */
    auto ClickMeshBox = [&] { return ClickBoxOfSwatch(225, 255, 180); };
    int Mesh = 0;
    ASSERT_TRUE(ClickMeshBox()) << "the control mesh's swatch in the panel";
    EXPECT_TRUE(WaitForScreen([&] { return (Mesh = NewMeshPixels(Shot, Before, View)) > 100; })) << Mesh;
    EXPECT_GT(LeadingShare(Shot, View, 0), 0.001) << "the red wire stays";
    ASSERT_FALSE(WaitForWindow("Choose colour", 1)) << "the box, not the mesh's swatch";

    ASSERT_TRUE(ClickMeshBox());
    EXPECT_TRUE(WaitForScreen([&] { return (Mesh = NewMeshPixels(Shot, Before, View)) == 0; })) << Mesh;

    ASSERT_TRUE(ClickMeshBox());
    EXPECT_TRUE(WaitForScreen([&] { return (Mesh = NewMeshPixels(Shot, Before, View)) > 100; })) << Mesh;
    ASSERT_TRUE(CancelPanel()) << "the texture name field";
    EXPECT_TRUE(WaitForScreen([&] {
        Mesh = NewMeshPixels(Shot, Before, View);
        return Mesh == 0 && Fields().empty();
    })) << Mesh
        << " (the panel closed)";
    EXPECT_GT(LeadingShare(Shot, View, 0), 0.001) << "the red wire stays";
}

/* A surface deleted from the tree while its render options are open: the */
/* panel goes with it and the log says so; the program goes on and its     */
/* tree and view no longer show the surface.                                */
TEST_F(AppRenderOptionsTest, DeletingASurfaceClosesItsRenderOptions)
{
    Ender End = StartOn(RedPatch);
    int Column = 0, Row = 0;
    ASSERT_TRUE(WaitForRedWire(&Column, &Row)) << "the red wire of the surface";
    /* "r" over its row opens its render options in the tree's notebook.  */
    Shell("xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1");
    Shell("xdotool mousemove " + std::to_string(Column + 40) + " " + std::to_string(Row + 6) +
          " sleep 0.3 click 1 sleep 0.3 key r mousemove 1279 1023");
    ASSERT_TRUE(WaitForScreen([&] { return Fields().size() >= 5; }) && WaitForStillScreen())
        << "the render-options panel";

    /* Back to the tree: its tab is left of the panel's, the white one.    */
    int TabX = -1, TabY = -1;
    for (int y = View.Top; y < View.Top + 80 && TabX < 0; y++)
        for (int x = View.Right + 5, Run = 0; x < Shot.Width && TabX < 0; x++)
            if ((Run = Shot.Is(x, y, 255, 255, 255) ? Run + 1 : 0) == 40)
                TabX = x - 40 - 20, TabY = y + 8;
    ASSERT_GT(TabX, View.Right) << "the panel's tab";
    /* The dark pixels of the tabs right of the tree's icon, within the    */
    /* program's window (the root window beyond it is black): the close   */
    /* box of the page in front and the panel's title.                     */
    auto TabText = [&] {
        int n = 0;
        for (int y = TabY - 8; y <= TabY + 8; y++)
            for (int x = TabX + 12; x < Shot.Width && !Shot.Is(x, View.Top + 2, 0, 0, 0); x++)
                n += Shot.At(x, y)[0] < 100 && Shot.At(x, y)[1] < 100 && Shot.At(x, y)[2] < 100;
        return n;
    };
    Shell("xdotool mousemove " + std::to_string(TabX) + " " + std::to_string(TabY) +
          " sleep 0.3 click 1 mousemove 1279 1023");
    std::vector<int> Rows;
    ASSERT_TRUE(WaitForScreen([&] { return Fields().empty() && !(Rows = ObjectRows(View, &Column)).empty(); }) &&
                WaitForStillScreen())
        << "the tree again";
    const int WithPanel = TabText();

    /* "d" over the row deletes the surface.                                */
    Shell("xdotool mousemove " + std::to_string(Column + 40) + " " + std::to_string(Rows[0] + 6) +
          " sleep 0.3 click 1 sleep 0.3 key d mousemove 1279 1023");
    /* The script's "s" is the scene's "S_#" with its unique number.      */
    const std::string Closed = "The panel of \"S_#", Why = "\" is closed: the object left the scene.\n";
    std::string Log;
    EXPECT_TRUE(WaitForScreen([&] {
        Log = ReadFile(Dir + "/stderr.txt");
        return Has(Log, Closed) && ObjectRows(View, &Column).empty() && 3 * TabText() < WithPanel;
    })) << TabText()
        << " of " << WithPanel << " dark pixels in the tabs\n"
        << Log;
    EXPECT_EQ(Occurrences(Log, Closed), 1) << Log;
    EXPECT_EQ(Occurrences(Log, Why), 1) << Log;
    EXPECT_EQ(waitpid(End.Pid, nullptr, WNOHANG), 0) << "the program still runs";
}

namespace {

/* The geometry of the visible window whose title matches Title; false   */
/* while there is none.                                                    */
bool WindowBox(const std::string &Title, Box *B)
{
    FILE *In = popen(
        ("xdotool search --onlyvisible --name '" + Title + "' getwindowgeometry --shell 2>/dev/null").c_str(), "r");
    if (In == nullptr)
        return false;
    int X = -1, Y = -1, W = 0, H = 0;
    char Line[128];
    while (fgets(Line, sizeof Line, In) != nullptr) {
        sscanf(Line, "X=%d", &X);
        sscanf(Line, "Y=%d", &Y);
        sscanf(Line, "WIDTH=%d", &W);
        sscanf(Line, "HEIGHT=%d", &H);
    }
    pclose(In);
    *B = Box{X, Y, X + W - 1, Y + H - 1};
    return W > 50 && H > 50;
}

/* The view's light grey to white pixels: a white surface, shaded.       */
bool IsWhite(const unsigned char *p)
{
    return std::min({p[0], p[1], p[2]}) >= 150 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) <= 30;
}

std::vector<std::pair<int, int>> WhiteSpots(const Screen &S, const Box &V)
{
    std::vector<std::pair<int, int>> Spots;
    for (int y = V.Top + 3; y < V.Bottom - 3; y++)
        for (int x = V.Left + 3; x < V.Right - 3; x++)
            if (IsWhite(S.At(x, y)))
                Spots.emplace_back(x, y);
    return Spots;
}

/* The median brightness of the screen at Spots, and whether nine in ten  */
/* of them are grey (their channels within 20 of each other).             */
int MedianBrightness(const Screen &S, const std::vector<std::pair<int, int>> &Spots, bool *Grey)
{
    std::vector<int> B;
    size_t Neutral = 0;
    for (const auto &[x, y] : Spots) {
        const unsigned char *p = S.At(x, y);
        B.push_back((p[0] + p[1] + p[2]) / 3);
        Neutral += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) <= 20;
    }
    *Grey = 10 * Neutral >= 9 * Spots.size();
    if (B.empty())
        return -1;
    std::nth_element(B.begin(), B.begin() + B.size() / 2, B.end());
    return B[B.size() / 2];
}

} // namespace

/* Ctrl-Left-Click on the front-face swatch of a surface's render options  */
/* opens the animation dialog of that colour, named after it. White to    */
/* black over [0, 2], both chosen in the colour chooser: the surface shows */
/* white, the animation panel's current time 1 turns it mid grey and its  */
/* go-to-end button black; the animations manager shows the new strip,    */
/* and the dialog reopened from the manager's strip removes the animation */
/* once its confirmation is answered.                                      */
TEST_F(AppRenderOptionsTest, AColourAnimatedFromItsSwatchPlaysWhiteGreyBlackAndIsRemovedFromTheManager)
{
    /* The bindings replace the defaults: the tree's menu is bound again. */
    Ender End = StartOn(RedPatch, "KeyMouseBinding {\n"
                                  "  \"m\" \"HIERARCHY\" \"VRN_DSP_OBJECT_POPUP_MENU\"\n"
                                  "  \"p\" \"OPENGL\" \"VRN_DSP_ANIMATION_PANEL\"\n"
                                  "  \"a\" \"OPENGL\" \"VRN_DSP_ANIM_MNGR_ALL_OBJECTS\"\n"
                                  "  \"e\" \"ANIMAN\" \"VRN_DSP_ANIMAN_EDIT_ANIM\"\n"
                                  "  \"t\" \"ANIMAN\" \"VRN_DSP_ANIMAN_TEST_ANIM\"\n"
                                  "}\n");
    auto Log = [&] { return ReadFile(Dir + "/stderr.txt"); };
    int Column = 0, TreeRow = 0;
    ASSERT_TRUE(WaitForRedWire(&Column, &TreeRow)) << "the red wire of the surface";
    ASSERT_LT(WhiteSpots(Shot, View).size(), 1000u);
    ASSERT_TRUE(OpenRenderOptions(Column, TreeRow)) << "the object's menu";
    const std::string Title = "Set Property Animation: FFaceClr";
    /* The front-face swatch: the red right of "Transp:", on its row.      */
    auto CtrlClickFrontFace = [&] {
        std::vector<Box> F;
        if (!WaitForScreen([&] { return (F = Fields()).size() >= 5; }) || !WaitForStillScreen())
            return false;
        F = Fields();
        std::sort(F.begin(), F.end(),
                  [](const Box &a, const Box &b) { return a.Top / 6 != b.Top / 6 ? a.Top < b.Top : a.Left < b.Left; });
        const int y = (F[0].Top + F[0].Bottom) / 2;
        int x = F[0].Right + 3;
        while (x < Shot.Width && !(Shot.At(x, y)[0] > 150 && Shot.At(x, y)[1] < 60 && Shot.At(x, y)[2] < 60))
            x++;
        if (x >= Shot.Width - 10)
            return false;
        Shell("xdotool mousemove " + std::to_string(x + 10) + " " + std::to_string(y) +
              " sleep 0.3 keydown ctrl click 1 keyup ctrl mousemove 1279 1023");
        return WaitForWindow(Title);
    };
    /* A click into the dialog's end time (its right field), then Keys.   */
    auto FromEndTime = [&](const std::string &Keys) {
        Box D;
        std::vector<Box> F;
        if (!WaitForScreen([&] {
                if (!WindowBox(Title, &D))
                    return false;
                return (F = Fields(&D)).size() >= 2;
            }) ||
            !WaitForStillScreen())
            return false;
        /* The start field's selected text may split it in two boxes.      */
        const Box E = *std::max_element(F.begin(), F.end(), [](const Box &a, const Box &b) { return a.Left < b.Left; });
        Shell("xdotool mousemove " + std::to_string(E.Left + 8) + " " + std::to_string((E.Top + E.Bottom) / 2) +
              " sleep 0.3 click 1 sleep 0.3 key --delay 150 " + Keys + " mousemove 1279 1023");
        return true;
    };
    auto Gone = [&](const std::string &Name) {
        Box D;
        return WaitForScreen([&] { return !WindowBox(Name, &D); });
    };
    /* The start (0) or end (1) swatch, white until chosen: blocks of six */
    /* or more dialog rows that cross a run of 40 whites, top to bottom,   */
    /* clicked left of the text they show; Hex is chosen in the chooser.   */
    auto ChooseSwatch = [&](int Which, const char *Hex) {
        Box D;
        std::vector<Box> Blocks;
        auto Find = [&] {
            Blocks.clear();
            if (!WindowBox(Title, &D))
                return false;
            for (int y = std::max(D.Top, 0); y <= std::min(D.Bottom, Shot.Height - 1); y++) {
                int Run = 0, Left = -1;
                for (int x = std::max(D.Left, 0); x <= std::min(D.Right, Shot.Width - 1) && Run < 40; x++)
                    if ((Run = Shot.Is(x, y, 255, 255, 255) ? Run + 1 : 0) == 1)
                        Left = x;
                if (Run < 40)
                    continue;
                if (Blocks.empty() || y > Blocks.back().Bottom + 1)
                    Blocks.push_back(Box{Left, y, Left, y});
                Blocks.back().Bottom = y;
            }
            /* Not the buttons' one-row highlights. */
            Blocks.erase(std::remove_if(Blocks.begin(), Blocks.end(), [](const Box &B) { return B.Height() < 6; }),
                         Blocks.end());
            return Blocks.size() == 2;
        };
        if (!WaitForScreen(Find) || !WaitForStillScreen() || !Find())
            return false;
        const Box &S = Blocks[static_cast<size_t>(Which)];
        Shell("xdotool mousemove " + std::to_string(S.Left + 6) + " " + std::to_string((S.Top + S.Bottom) / 2) +
              " sleep 0.3 click 1 mousemove 1279 1023");
        return WaitForWindow("Choose colour") && ChooseInChooser(Hex) && Gone("Choose colour");
    };

    ASSERT_TRUE(ShadeIt());
    ASSERT_TRUE(CtrlClickFrontFace()) << "the animation dialog";
    ASSERT_TRUE(ChooseSwatch(0, "#FFFFFF")) << "the start colour";
    ASSERT_TRUE(ChooseSwatch(1, "#000000")) << "the end colour";
    /* Over [0, 2], Return in the end time accepting it.                   */
    ASSERT_TRUE(FromEndTime("ctrl+a 2 Return")) << "the dialog's times";
    ASSERT_TRUE(Gone(Title)) << "OK took the animation";
    /* The time 0: the start colour.                                        */
    std::vector<std::pair<int, int>> Spots;
    ASSERT_TRUE(WaitForScreen([&] { return (Spots = WhiteSpots(Shot, View)).size() > 1000; })) << Spots.size();
    EXPECT_LT(LeadingShare(Shot, View, 0), 0.05) << "the red surface went";
    bool Grey = false;
    const int White = MedianBrightness(Shot, Spots, &Grey);

    /* The animation panel over the animation's times: its current time,  */
    /* its first field, typed 1 shows the colour halfway.                  */
    KeyInView("p");
    std::vector<Box> Icons;
    ASSERT_TRUE(WaitForScreen([&] { return (Icons = PlayButtonIcons(Shot)).size() == 7; }) && WaitForStillScreen())
        << Icons.size() << "\n"
        << Log();
    Icons = PlayButtonIcons(Shot);
    std::vector<Box> F = Fields();
    ASSERT_GE(F.size(), 4u) << "the panel's time fields";
    std::sort(F.begin(), F.end(),
              [](const Box &a, const Box &b) { return a.Top / 6 != b.Top / 6 ? a.Top < b.Top : a.Left < b.Left; });
    Click(F[0].Left + 8, (F[0].Top + F[0].Bottom) / 2, "ctrl+a 1");
    Shell("xdotool mousemove 1279 1023");
    int Median = 0;
    EXPECT_TRUE(WaitForScreen([&] {
        Median = MedianBrightness(Shot, Spots, &Grey);
        return Grey && Median > 0.35 * White && Median < 0.65 * White;
    })) << Median
        << " of white " << White << (Grey ? "" : ", not grey");
    /* Go-to-end: the time 2, black.                                        */
    const Box &ToEnd = Icons[6];
    Click((ToEnd.Left + ToEnd.Right) / 2, (ToEnd.Top + ToEnd.Bottom) / 2);
    Shell("xdotool mousemove 1279 1023");
    EXPECT_TRUE(WaitForScreen([&] {
        Median = MedianBrightness(Shot, Spots, &Grey);
        return Grey && Median < 0.15 * White;
    })) << Median
        << " of white " << White;

    /* The manager of all objects: the surface's strip from 0 to 2.        */
    KeyInView("a");
    ASSERT_TRUE(WaitForLog("Open Animation Manager - in All Objects view mode\n")) << Log();
    /* Strip 0 lies at the graph's top, above the rows mostly of its blue */
    /* when it spans the times shown: its yellow start is looked for in a */
    /* band from there down.                                               */
    Box G, Band;
    int Sx = 0, Sy = 0;
    auto Yellow = [&] {
        G = GraphBox(Shot);
        if (G.Empty() || G.Height() <= 50)
            return -1;
        Band = Box{G.Left, std::max(G.Top - 80, 0), G.Right, G.Bottom};
        return CountStripYellow(Shot, Band);
    };
    auto StripShows = [&] {
        if (Yellow() <= 100)
            return false;
        for (int y = Band.Top; y <= Band.Bottom; y++)
            for (int x = Band.Left; x <= Band.Right; x++)
                if (const unsigned char *p = Shot.At(x, y); p[0] > 150 && p[1] > 150 && p[2] < 30) {
                    /* Not the strip's name beside it; its middle, as its */
                    /* ends stretch it.                                    */
                    const std::pair<int, int> Run = RunFrom(Shot, Band, y + 4, x);
                    if (Run.second - Run.first > 100)
                        return Sx = (Run.first + Run.second) / 2, Sy = y + 4, true;
                }
        return false;
    };
    ASSERT_TRUE(WaitForScreen(StripShows)) << "the new strip\n" << Log();
    /* The open animation panel makes the manager's clicks set the time:   */
    /* its test, stopped after a click gives the graph the keys, closes    */
    /* the panel.                                                           */
    Shell("xdotool mousemove " + std::to_string(Sx) + " " + std::to_string(Row(G, -0.5)) +
          " sleep 0.3 click 1 sleep 0.3 key t sleep 0.3 mousemove 1279 1023");
    ASSERT_TRUE(WaitForLog("Switch to/from animation playing mode\n")) << Log();
    ASSERT_TRUE(WaitForScreen([&] { return PlayButtonIcons(Shot).empty(); })) << "the panel closed";

    /* A click selects the strip and "e" over the graph's empty part edits */
    /* it: in the manager of all objects that opens the object's own,      */
    /* which shows the colour's strip at the same place; there it opens   */
    /* the colour's dialog, with the way back. Until the dialog shows,    */
    /* the strip is edited again. Keys go to the window under the pointer. */
    bool Dialog = false;
    for (int Try = 0; Try < 4 && !Dialog; Try++) {
        ASSERT_TRUE(WaitForScreen(StripShows) && WaitForStillScreen() && StripShows()) << "the colour's strip";
        Shell("xdotool mousemove " + std::to_string(Sx) + " " + std::to_string(Sy) +
              " sleep 0.3 click 1 sleep 0.5 mousemove " + std::to_string(Sx) + " " + std::to_string(Row(G, -0.5)) +
              " sleep 0.3 key e sleep 0.3 mousemove 1279 1023");
        Dialog = WaitForWindow(Title, 100);
    }
    ASSERT_TRUE(Dialog) << "the dialog from the strip\n" << Log();
    /* Remove Animation: the middle of the three buttons centred at the   */
    /* dialog's foot, 10 pixels above its edge. It asks first.             */
    Box D;
    ASSERT_TRUE(WaitForScreen([&] { return WindowBox(Title, &D); }) && WaitForStillScreen());
    Shell("xdotool mousemove " + std::to_string((D.Left + D.Right) / 2) + " " + std::to_string(D.Bottom - 26) +
          " sleep 0.3 click 1 mousemove 1279 1023");
    ASSERT_TRUE(WaitForWindow("Attention!")) << "the confirmation";
    Shell("xdotool search --onlyvisible --name 'Attention!' windowfocus --sync %1 sleep 0.3 key space");
    EXPECT_TRUE(Gone("Attention!"));
    EXPECT_TRUE(Gone(Title));
    int Left = -1;
    EXPECT_TRUE(WaitForScreen([&] { return (Left = Yellow()) >= 0 && Left < 50; }))
        << Left << " yellow pixels: the strip stays";
}

/* A bound key opens the window panel of the view; a background chosen in  */
/* the colour chooser fills the view, and the panel's Cancel brings the    */
/* old one back.                                                            */
TEST_F(AppPanelInputTest, ABackgroundChosenInTheWindowPanelFillsTheViewAndCancelTakesItBack)
{
    WriteBareGui(Dir);
    Ender End = StartForUser({WriteConfig("KeyMouseBinding {\n"
                                          "  \"F-8\" \"OPENGL\" \"VRN_DSP_WINDOW_OGL_PANEL\"\n"
                                          "}\n"),
                              "-m"});
    View = WaitForView();
    ASSERT_FALSE(View.Empty());
    ASSERT_TRUE(WaitForStillScreen());
    ASSERT_LT(LeadingShare(Shot, View, 1), 0.05);
    /* The page icon's pixels in the tabs above the panels: the window's  */
    /* blue title bar and the red cube in it.                               */
    auto IconPixels = [&](int R, int G, int B) {
        int n = 0;
        for (int y = View.Top; y < View.Top + 60; y++)
            for (int x = View.Right + 5; x < Shot.Width; x++)
                n += Shot.Is(x, y, R, G, B);
        return n;
    };
    ASSERT_EQ(IconPixels(50, 100, 200) + IconPixels(200, 50, 40), 0);
    /* Its enabled fields: density, then the two clipping planes. The     */
    /* background swatch is three stops after the density.                 */
    std::vector<Box> F;
    ASSERT_TRUE(KeyInViewUntil("F8", [&] {
        F = Fields();
        return F.size() >= 3;
    })) << F.size();
    ASSERT_TRUE(WaitForStillScreen());
    EXPECT_GE(IconPixels(50, 100, 200), 20) << "the page's icon";
    EXPECT_GE(IconPixels(200, 50, 40), 20) << "the page's icon";
    F = Fields();
    std::sort(F.begin(), F.end(),
              [](const Box &a, const Box &b) { return a.Top / 6 != b.Top / 6 ? a.Top < b.Top : a.Left < b.Left; });
    const Box Density = F[F.size() - 3], Far = F.back();
    Click(Density.Left + 8, (Density.Top + Density.Bottom) / 2, "Tab Tab Tab space");
    Shell("xdotool mousemove 1279 1023");
    ASSERT_TRUE(WaitForWindow("Choose colour")) << "the colour chooser";
    ASSERT_TRUE(ChooseInChooser("#00FF00"));
    double Green = 0;
    EXPECT_TRUE(WaitForScreen([&] { return (Green = LeadingShare(Shot, View, 1)) > 0.8; })) << Green;

    int x = 0, y = 0;
    ASSERT_TRUE(ButtonBelow(1, Far.Right, Far.Bottom, Far.Bottom + 3, Far.Right, &x, &y)) << "the Cancel button";
    Click(x, y);
    Shell("xdotool mousemove 1279 1023");
    EXPECT_TRUE(WaitForScreen([&] { return (Green = LeadingShare(Shot, View, 1)) < 0.05; })) << Green;
    EXPECT_TRUE(Fields().empty()) << "the panel closed";
}
