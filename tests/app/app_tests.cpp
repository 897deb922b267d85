/* Runs the real program with real configuration files and checks what it   */
/* prints, what it leaves behind and how it ends.                          */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "VrnDspHexCodec.h"
#include "VrnDspSettingsRecords.h"

using namespace tarvex_app;

namespace {

class AppTest : public AppFixture {
protected:
    /* A main configuration in the scratch directory; its GUI configuration */
    /* is looked for beside it.                                             */
    std::string WriteConfig(const std::string &Body)
    {
        std::string Path = Dir + "/run.cfg";
        std::ofstream(Path) << "SplashScreen 0\n" << Body;
        return Path;
    }
};

} // namespace

TEST_F(AppTest, VersionOptionPrintsVersionAndUsageAndExitsZero)
{
    RunResult R = Run({ "-m", "-z" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Tarvex version")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Usage")) << R.Err;
    /* The program ended while reading its configuration. */
    EXPECT_FALSE(Has(R.Err, "Tarvex DLL extensions loaded")) << R.Err;
}

TEST_F(AppTest, UnknownOptionPrintsParserErrorAndUsageAndExitsOne)
{
    RunResult R = Run({ "-m", "-q" });
    EXPECT_EQ(R.ExitCode, 1) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Usage")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "-q")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "Tarvex DLL extensions loaded")) << R.Err;
}

TEST_F(AppTest, TestingOptionStartsLogsAndClosesWithZero)
{
    std::string Cfg = WriteConfig("");
    RunResult R = Run({ Cfg, "-m", "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    std::size_t Banner = R.Err.find("Tarvex - ");
    std::size_t Loaded = R.Err.find("Configuration: Loaded \"Tarvex.cfg\" from \"" + Cfg + "\".\n");
    std::size_t Plugins = R.Err.find("0 Tarvex DLL extensions loaded successfully.\n");
    std::size_t Testing = R.Err.find(
        "Starting Tarvex testing procedure (might take a few minutes).\n");
    ASSERT_NE(Banner, std::string::npos) << R.Err;
    ASSERT_NE(Loaded, std::string::npos) << R.Err;
    ASSERT_NE(Plugins, std::string::npos) << R.Err;
    ASSERT_NE(Testing, std::string::npos) << R.Err;
    /* Start-up order: banner, configuration lines, plug-ins, testing. */
    EXPECT_LT(Banner, Loaded);
    EXPECT_LT(Loaded, Plugins);
    EXPECT_LT(Plugins, Testing);
    /* The default scene's cameras and lights found their models in the     */
    /* data tree beside the program, though it was started elsewhere.       */
    EXPECT_TRUE(Has(R.Err, "TarvexData/Objects/TarvexCamera.vtd")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "Cannot find camera file")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "Cannot find light file")) << R.Err;
}

TEST_F(AppTest, MissingDataDirectoryIsReportedAndStartUpGoesOn)
{
    std::string Missing = Dir + "/no/Objects";
    std::string Cfg = WriteConfig("AppObjectsDir \"" + Missing + "\"\n");
    RunResult R = Run({ Cfg, "-m", "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    std::string Msg = "The Objects data directory '" + Missing + "' does not exist.\n";
    /* The box (answered at once) comes first, then the logged line. */
    std::size_t Box = R.Err.find("Directory does not exist: " + Msg);
    ASSERT_NE(Box, std::string::npos) << R.Err;
    std::size_t Logged = R.Err.find(Msg, Box + 30);
    EXPECT_NE(Logged, std::string::npos) << R.Err;
    /* The shipped directories exist, so only this one is reported. */
    EXPECT_FALSE(Has(R.Err, "The Toolbars data directory")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "The Shaders data directory")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Starting Tarvex testing procedure")) << R.Err;
}

TEST_F(AppTest, TemporaryDirectoryIsCreatedAndForeignFilesSurviveExit)
{
    std::string Temp = Dir + "/Temp";
    std::string Cfg = WriteConfig("AppHelpDir \"" + Temp + "\"\n");
    RunResult R = Run({ Cfg, "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    struct stat St;
    ASSERT_EQ(stat(Temp.c_str(), &St), 0) << "temporary directory not created";
    EXPECT_TRUE(S_ISDIR(St.st_mode));
    EXPECT_EQ(St.st_mode & 0777, 0755u);

    std::string Foreign = Temp + "/notes.txt", Sub = Temp + "/keep";
    std::ofstream(Foreign) << "user data";
    ASSERT_EQ(mkdir(Sub.c_str(), 0755), 0);
    std::ofstream(Sub + "/inner.txt") << "more";
    R = Run({ Cfg, "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(ReadFile(Foreign), "user data");
    EXPECT_TRUE(Exists(Sub + "/inner.txt"));
}

TEST_F(AppTest, TheLastConfigurationArgumentIsInForce)
{
    std::string A = Dir + "/a.cfg", B = Dir + "/b.cfg";
    std::ofstream(A) << "SplashScreen 0\nAppObjectsDir \"" << Dir << "/fromA\"\n";
    std::ofstream(B) << "SplashScreen 0\nAppObjectsDir \"" << Dir << "/fromB\"\n";
    RunResult R = Run({ A, B, "-m", "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(Has(R.Err, "Configuration: Loaded \"Tarvex.cfg\" from \"" + B + "\".\n")) << R.Err;
    EXPECT_TRUE(Has(R.Err, "'" + Dir + "/fromB' does not exist")) << R.Err;
    EXPECT_FALSE(Has(R.Err, "fromA")) << R.Err;
}

TEST_F(AppTest, GeometryFilesOnTheCommandLineEnterTheActiveScene)
{
    std::string Cfg = WriteConfig("");
    std::string Geom = std::string(TARVEX_BIN_DIR) + "/TarvexData/Objects/TarvexAxes.vtd";
    ASSERT_TRUE(Exists(Geom));
    RunResult R = Run({ Cfg, "-m", "-t", Geom });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_NE(R.Err.find("Read geometry file \"" + Geom + "\".\n"), std::string::npos) << R.Err;
    EXPECT_EQ(R.Err.find("Failed to load \"" + Geom), std::string::npos) << R.Err;

    std::string Missing = Dir + "/missing.vtd";
    R = Run({ Cfg, "-m", "-t", Missing });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Err.find("Read geometry file"), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find("Cannot open file at path \"" + Missing + "\".\n"), std::string::npos) << R.Err;
}

TEST_F(AppTest, ScriptFilesRunWithOptionQAfterTheStartFile)
{
    std::string Cfg = WriteConfig("");
    std::string Script = Dir + "/run.vrn";
    std::ofstream(Script) << "a = 1; b = a + 1;\nprintf(\"b=%d\\\\n\", list(b));\nc = undefinedfunc(1);\n";
    RunResult R = Run({ Cfg, "-m", "-Q", Script, "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_NE(R.Err.find("Vorn> a = 1;"), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find("b=2"), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find("Parsing Error: "), std::string::npos) << R.Err;
    EXPECT_LT(R.Err.find("Tarvexinit"), R.Err.find("Vorn> a = 1;")) << R.Err;

    /* Without Q the script is not run. */
    R = Run({ Cfg, "-m", Script, "-t" });
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Err.find("b=2"), std::string::npos) << R.Err;
}

namespace {

/* The root window of the test X server as RGB bytes.                      */
struct Screen {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Px;

    bool Grab(const std::string &Dir)
    {
        std::string Raw = Dir + "/screen.ppm";
        std::string Cmd = "import -window root -depth 8 ppm:" + Raw + " 2>/dev/null";
        if (std::system(Cmd.c_str()) != 0)
            return false;
        std::ifstream In(Raw, std::ios::binary);
        std::string Magic;
        int MaxVal = 0;
        In >> Magic >> Width >> Height >> MaxVal;
        In.get();
        if (Magic != "P6" || Width <= 0 || Height <= 0 || MaxVal != 255)
            return false;
        Px.resize(static_cast<size_t>(Width) * Height * 3);
        In.read(reinterpret_cast<char *>(Px.data()), static_cast<std::streamsize>(Px.size()));
        return static_cast<size_t>(In.gcount()) == Px.size();
    }
    const unsigned char *At(int x, int y) const
    {
        return &Px[(static_cast<size_t>(y) * Width + x) * 3];
    }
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
const int BORDER[3] = { 0, 255, 255 }, BACKGROUND[3] = { 30, 50, 115 };

Box BorderBox(const Screen &S)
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
int BorderRuns(const Screen &S, int At, bool Horizontal, const Box &B)
{
    int Runs = 0;
    bool In = false;
    int From = Horizontal ? B.Left : B.Top, To = Horizontal ? B.Right : B.Bottom;
    for (int i = From; i <= To; i++) {
        bool Hit = Horizontal ? S.Is(i, At, BORDER[0], BORDER[1], BORDER[2])
                              : S.Is(At, i, BORDER[0], BORDER[1], BORDER[2]);
        Runs += Hit && !In ? 1 : 0;
        In = Hit;
    }
    return Runs;
}

bool IsBackground(const unsigned char *p)
{
    return p[0] == BACKGROUND[0] && p[1] == BACKGROUND[1] && p[2] == BACKGROUND[2];
}

} // namespace

class AppViewTest : public AppTest {
protected:
    Screen Shot;

    /* Starts the program and grabs the screen until Ready holds (or gives */
    /* up after a generous number of tries); the program is then ended.    */
    template <typename Pred>
    bool RunUntil(const std::vector<std::string> &Args, Pred Ready)
    {
        pid_t Pid = Start(Args);
        bool Ok = false;
        for (int Try = 0; Try < 100 && !Ok && Pid > 0; Try++) {
            usleep(200000);
            Ok = Shot.Grab(Dir) && Ready();
        }
        Stop(Pid);
        return Ok;
    }
};

TEST_F(AppViewTest, OneViewDrawsTheDefaultSceneGridAndAxes)
{
    std::string Cfg = WriteConfig("");
    Box View;
    ASSERT_TRUE(RunUntil({ Cfg }, [&] {
        View = BorderBox(Shot);
        return !View.Empty() && View.Width() > 400 && View.Height() > 300;
    })) << ReadFile(Dir + "/stderr.txt");

    /* One view: a single bordered rectangle. */
    int Mid = (View.Top + View.Bottom) / 2, Centre = (View.Left + View.Right) / 2;
    EXPECT_EQ(BorderRuns(Shot, Mid, true, View), 2);
    EXPECT_EQ(BorderRuns(Shot, Centre, false, View), 2);
    for (int x : { View.Left, View.Right })
        EXPECT_TRUE(Shot.Is(x, Mid, BORDER[0], BORDER[1], BORDER[2])) << x;
    for (int y : { View.Top, View.Bottom })
        EXPECT_TRUE(Shot.Is(Centre, y, BORDER[0], BORDER[1], BORDER[2])) << y;

    /* The default grid: lines in the grid colour over the translucent XY   */
    /* plane, which tints the background towards the plane colour.          */
    VrnDspGridShadowPropsStruct Grid;
    VrnDspGridShadowPropsInit(&Grid);
    int Lines = 0;
    for (int y = View.Top + 5; y < View.Bottom - 5; y++)
        for (int x = View.Left + 5; x < View.Right - 5; x++)
            Lines += Shot.Is(x, y, Grid.GridClr.R, Grid.GridClr.G, Grid.GridClr.B) ? 1 : 0;
    EXPECT_GT(Lines, View.Width()) << "grid lines";
    const unsigned char *Tint = Shot.At(View.Left + 12, View.Top + 12);
    EXPECT_FALSE(IsBackground(Tint));
    const int Plane[3] = { Grid.ClrXY.R, Grid.ClrXY.G, Grid.ClrXY.B };
    for (int c = 0; c < 3; c++) {
        EXPECT_GE(Tint[c], std::min(BACKGROUND[c], Plane[c]) - 2) << c;
        EXPECT_LE(Tint[c], std::max(BACKGROUND[c], Plane[c]) + 2) << c;
    }
    EXPECT_EQ(ReadFile(Dir + "/stderr.txt").find("Failed to create Open GL context"), std::string::npos);
}

TEST_F(AppViewTest, WithoutGridTheAxesShowOnTheDefaultBackground)
{
    /* A stored grid record with no plane and no lines. */
    VrnDspGridShadowPropsStruct Grid;
    VrnDspGridShadowPropsInit(&Grid);
    Grid.PlaneXY = 0;
    Grid.DrawGrid = 0;
    char *Hex = VrnDspHexEncode(&Grid, sizeof(Grid));
    std::ofstream(Dir + "/TarvexGui.cfg") << "GridShadowPanel \"" << Hex << "\"\n";
    delete[] Hex;
    std::string Cfg = WriteConfig("");
    Box View;
    ASSERT_TRUE(RunUntil({ Cfg }, [&] {
        View = BorderBox(Shot);
        return !View.Empty() && View.Width() > 400 && IsBackground(Shot.At(View.Left + 10, View.Top + 10));
    })) << ReadFile(Dir + "/stderr.txt");
    int Mid = (View.Top + View.Bottom) / 2, Centre = (View.Left + View.Right) / 2;
    for (auto [x, y] : { std::pair{ View.Left + 10, View.Top + 10 }, std::pair{ View.Right - 10, View.Bottom - 10 },
                         std::pair{ View.Right - 10, View.Top + 10 } })
        EXPECT_TRUE(IsBackground(Shot.At(x, y))) << x << "," << y;

    /* The axes: three lines from the origin in the view's centre, z up,   */
    /* x to the lower left and y to the lower right.                        */
    auto Drawn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                n += !IsBackground(Shot.At(x, y)) && !Shot.Is(x, y, BORDER[0], BORDER[1], BORDER[2]) ? 1 : 0;
        return n;
    };
    int W = View.Width(), H = View.Height();
    EXPECT_GT(Drawn(Centre - 3, Mid - 3, Centre + 3, Mid + 3), 0);
    EXPECT_GT(Drawn(Centre - W / 8, View.Top + 10, Centre + W / 8, Mid - H / 8), H / 4);
    EXPECT_GT(Drawn(View.Left + 10, Mid + 10, Centre - W / 8, View.Bottom - 10), W / 8);
    EXPECT_GT(Drawn(Centre + W / 8, Mid + 10, View.Right - 10, View.Bottom - 10), W / 8);
    /* The upper left and right quarters stay empty. */
    EXPECT_EQ(Drawn(View.Left + 10, View.Top + 10, Centre - W / 4, Mid - H / 4), 0);
    EXPECT_EQ(Drawn(Centre + W / 4, View.Top + 10, View.Right - 10, Mid - H / 4), 0);
}

TEST_F(AppViewTest, APolygonObjectFromTheCommandLineIsShadedInItsColour)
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
    ASSERT_TRUE(RunUntil({ Cfg, "-m", Geom }, [&] {
        Sums = Shades();
        return Sums.size() > 2000;
    })) << ReadFile(Dir + "/stderr.txt");
    /* Shaded: the two faces show two clearly different brightnesses.     */
    std::sort(Sums.begin(), Sums.end());
    int Low = Sums[Sums.size() / 10], High = Sums[Sums.size() * 9 / 10];
    EXPECT_GT(High - Low, 30) << Low << " " << High;
    EXPECT_TRUE(Has(ReadFile(Dir + "/stderr.txt"), "Read geometry file \"" + Geom + "\".\n"));
}

TEST_F(AppViewTest, ArrangementCodesFromTheGuiConfigurationLayTheViewsOut)
{
    std::string Cfg = WriteConfig("");
    static const struct { int Code, Across, Down; } Cases[] = {
        { 1, 2, 2 }, { 2, 2, 4 }, { 3, 4, 2 }, { 4, 4, 4 },
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE("code " + std::to_string(C.Code));
        std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup " << C.Code << "\n";
        Box Views;
        int Across = 0, Down = 0;
        /* Border runs along a line just inside the top left view: two per  */
        /* view the line crosses.                                           */
        EXPECT_TRUE(RunUntil({ Cfg }, [&] {
            Views = BorderBox(Shot);
            if (Views.Empty() || Views.Width() < 400)
                return false;
            Across = BorderRuns(Shot, Views.Top + 20, true, Views);
            Down = BorderRuns(Shot, Views.Left + 20, false, Views);
            return Across == C.Across && Down == C.Down;
        })) << Across << " " << Down << "\n" << ReadFile(Dir + "/stderr.txt");
    }
}
