/* The shipped program driven through a plug-in's functions: the testing */
/* plug-in's folders (its data and the scenes it saves), the shipped      */
/* configuration without the splash screen, and a run of the testing     */
/* procedure over a list of function steps.                               */
#ifndef TARVEX_APP_PLUGIN_STEPS_H
#define TARVEX_APP_PLUGIN_STEPS_H

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "AppScreen.h"

namespace tarvex_app {

/* Pixels of the rectangle that Match. */
template <typename F> inline int CountPixels(const Screen &S, int x0, int y0, int x1, int y1, F Match)
{
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(S.Height - 1, y1); y++)
        for (int x = std::max(0, x0); x <= std::min(S.Width - 1, x1); x++)
            n += Match(S.At(x, y)) ? 1 : 0;
    return n;
}

inline int CountColour(const Screen &S, int R, int G, int B, int x0, int y0, int x1, int y1)
{
    return CountPixels(S, x0, y0, x1, y1, [&](const unsigned char *p) { return p[0] == R && p[1] == G && p[2] == B; });
}

/* The preview's pixels: the first highlight colour, a full yellow (its  */
/* blue part as the renderer's light leaves it).                          */
inline int PreviewPixels(const Screen &S, const Box &View)
{
    return CountPixels(S, View.Left, View.Top, View.Right, View.Bottom,
                       [](const unsigned char *p) { return p[0] == 255 && p[1] == 255 && p[2] < 100; });
}

/* The boxes of the panel's real fields (their light green) right of X0, */
/* row by row, left to right.                                            */
inline std::vector<Box> RealFields(const Screen &S, int X0)
{
    std::vector<char> Seen(static_cast<size_t>(S.Width) * S.Height, 0);
    std::vector<Box> Found;
    for (int y = 0; y < S.Height; y++)
        for (int x = X0; x < S.Width; x++) {
            if (Seen[y * S.Width + x] || !S.Is(x, y, 220, 255, 160))
                continue;
            Box B;
            int n = 0;
            std::vector<std::pair<int, int>> Stack = {{x, y}};
            Seen[y * S.Width + x] = 1;
            while (!Stack.empty()) {
                auto [px, py] = Stack.back();
                Stack.pop_back();
                n++;
                B.Left = std::min(B.Left, px), B.Right = std::max(B.Right, px);
                B.Top = std::min(B.Top, py), B.Bottom = std::max(B.Bottom, py);
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int qx = px + dx, qy = py + dy;
                    if (qx >= X0 && qx < S.Width && qy >= 0 && qy < S.Height && !Seen[qy * S.Width + qx] &&
                        S.Is(qx, qy, 220, 255, 160)) {
                        Seen[qy * S.Width + qx] = 1;
                        Stack.push_back({qx, qy});
                    }
                }
            }
            if (n > 200)
                Found.push_back(B);
        }
    std::sort(Found.begin(), Found.end(),
              [](const Box &a, const Box &b) { return a.Top / 10 != b.Top / 10 ? a.Top < b.Top : a.Left < b.Left; });
    return Found;
}

/* Where the object named Name (its unique suffix aside), or exactly so, */
/* starts in a saved scene, the first one whose next record starts with   */
/* Record (so not a display copy); npos when there is none.               */
inline size_t SavedObjectAt(const std::string &Scene, const std::string &Name, const std::string &Record)
{
    auto Next = [&](size_t From) {
        return std::min(Scene.find("] " + Name + "_#", From), Scene.find("] " + Name + "\n", From));
    };
    size_t At = Next(0);
    while (At != std::string::npos &&
           Scene.compare(Scene.find_first_not_of(" \n", Scene.find('\n', At)), Record.size(), Record) != 0)
        At = Next(At + 1);
    return At;
}

/* A function's bad input: the status message it prints and whether the */
/* object named Result still exists afterwards.                           */
struct BadInputCase {
    const char *Message, *Result;
    bool Made;
};

/* Each case's message in Log, and Made(Result) as the case says.        */
template <typename F> void ExpectBadInputCases(const std::string &Log, const std::vector<BadInputCase> &Cases, F Made)
{
    for (const BadInputCase &c : Cases) {
        EXPECT_TRUE(Log.find(std::string(c.Message) + "\n") != std::string::npos) << c.Message << "\n" << Log;
        EXPECT_EQ(Made(c.Result), c.Made) << c.Result << "\n" << Log;
    }
}

class AppPluginStepsFixture : public AppViewFixture {
protected:
    std::string Testing;

    void SetUp() override
    {
        AppViewFixture::SetUp();
        Testing = Dir + "/testing";
        for (const char *Sub : {"", "/Tests", "/Data"})
            ASSERT_EQ(mkdir((Testing + Sub).c_str(), 0755), 0);
    }

    /* The step loading File from the testing data under the exact Name.   */
    static std::string Load(const std::string &File, const std::string &Name)
    {
        return "FVRN_MDLR_TESTING_LOAD_GEOMETRY;G'" + File + "';G'" + Name + "';";
    }

    /* The shipped configuration without its splash screen, with Extra.   */
    std::string ShippedConfig(const std::string &Extra = "")
    {
        std::string Cfg = ReadFile(std::string(TARVEX_BIN_DIR) + "/Tarvex.cfg");
        size_t At = Cfg.find("SplashScreen TRUE");
        EXPECT_NE(At, std::string::npos);
        if (At != std::string::npos)
            Cfg.replace(At, 17, "SplashScreen FALSE");
        std::string Path = Dir + "/shipped.cfg";
        std::ofstream(Path) << Cfg << "\nTarvexTestingPath \"" << Testing << "\"\n" << Extra;
        return Path;
    }

    /* Where RunHands finds the object committed. */
    std::string HandsOut() const { return Dir + "/Made.vtd"; }
    /* The program started on Scene with the shipped plug-in Plugin (its  */
    /* file in the Extensions folder) and the stand-in of a hand-tracking */
    /* plug-in (tplug_hands in HandsDir), the two alone; the stand-in      */
    /* drives a panel as the settings Hands say (each a setting's name     */
    /* after "TARVEX_TEST_HANDS_" and its value). The log once the stand- */
    /* in tells what was committed, a minute at most.                      */
    std::string RunHands(const std::string &HandsDir, const std::string &Plugin, const std::string &Scene,
                         const std::vector<std::pair<std::string, std::string>> &Hands)
    {
        const std::string Ext = Dir + "/hands-ext";
        if (!Exists(Ext)) {
            EXPECT_EQ(mkdir(Ext.c_str(), 0755), 0);
            EXPECT_EQ(
                symlink((TARVEX_BIN_DIR "/TarvexData/Extensions/" + Plugin).c_str(), (Ext + "/" + Plugin).c_str()), 0);
            EXPECT_EQ(symlink((HandsDir + "/tplug_hands.so").c_str(), (Ext + "/Hands.so").c_str()), 0);
        }
        std::remove(HandsOut().c_str());
        std::vector<std::pair<std::string, std::string>> Env = Hands;
        Env.emplace_back("OUT", HandsOut());
        for (const auto &[Name, Value] : Env)
            setenv(("TARVEX_TEST_HANDS_" + Name).c_str(), Value.c_str(), 1);
        const pid_t Pid =
            Start({ShippedConfig("AppExtensionsDir \"" + Ext + "\"\n"), "-m", "-Y", "VRN_MDLR_TEST_HANDS", Scene});
        WaitForLog("\ncommitted ", 60000);
        Stop(Pid);
        for (const auto &[Name, Value] : Env)
            unsetenv(("TARVEX_TEST_HANDS_" + Name).c_str());
        return WholeLines();
    }

    /* The testing procedure over Steps on the shipped configuration; the */
    /* log, with exit code 0 expected. Extra: more configuration lines;   */
    /* Args: more command-line arguments (run before the procedure).      */
    std::string RunSteps(const std::vector<std::string> &Steps, const std::string &Extra = "",
                         const std::vector<std::string> &Args = {})
    {
        WriteTestingConfig(Testing, Steps);
        std::vector<std::string> Line = {ShippedConfig(Extra), "-m", "-t"};
        Line.insert(Line.end(), Args.begin(), Args.end());
        RunResult R = Run(Line);
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        return R.Err;
    }
};

} // namespace tarvex_app

#endif /* TARVEX_APP_PLUGIN_STEPS_H */
