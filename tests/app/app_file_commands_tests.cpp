/* The file commands of the real program driven as a user drives them,   */
/* with keys and clicks (xdotool): the scene saved from the Explorer's     */
/* context menu through the toolkit's file chooser, the program ended and  */
/* started again on the saved file, which gives the same objects, cameras  */
/* and view layout; a geometry file opened from the File tab's button     */
/* through the chooser. Python reads the files.                            */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "AppScreen.h"
#include "VrnDspCameraLightProps.h"
#include "VrnDspHexCodec.h"

using namespace tarvex_app;

namespace {

class AppFileCommandsFixture : public AppViewFixture {
protected:
    int Shell(const std::string &Cmd)
    {
        return std::system(("DISPLAY=" + std::string(getenv("DISPLAY")) + " " + Cmd).c_str());
    }
    bool WaitForLog(const std::string &Text, int Ms = 30000)
    {
        for (int t = 0; t < Ms; t += 100) {
            if (Has(ReadFile(Dir + "/stderr.txt"), Text))
                return true;
            usleep(100000);
        }
        return false;
    }
    bool WaitForWindow(const std::string &Title, int Tries = 150)
    {
        for (int i = 0; i < Tries; i++) {
            if (Shell("xdotool search --onlyvisible --name '" + Title + "' >/dev/null 2>&1") == 0)
                return true;
            usleep(100000);
        }
        return false;
    }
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
    /* Starts the program for a user (its dialogs wait for input) on Args,  */
    /* saves the active scene through the scene item's context menu and    */
    /* the file chooser into Path, and ends the program.                    */
    /* Ends a program started for a user on every path, also when a step */
    /* of the test fails.                                                   */
    struct Ender {
        pid_t Pid;
        ~Ender()
        {
            if (Pid > 0 && kill(Pid, SIGKILL) == 0)
                waitpid(Pid, nullptr, 0);
        }
    };
    /* Starts the program for a user: its dialogs wait for input.           */
    Ender StartForUser(const std::vector<std::string> &Args)
    {
        unsetenv("TARVEX_NONINTERACTIVE");
        pid_t Pid = Start(Args);
        setenv("TARVEX_NONINTERACTIVE", "1", 1);
        return Ender{Pid};
    }
    /* Types Path into the file chooser titled Title, once it is up, and   */
    /* accepts it.                                                           */
    void AnswerChooser(const std::string &Title, const std::string &Path)
    {
        ASSERT_TRUE(WaitForWindow(Title)) << ReadFile(Dir + "/stderr.txt");
        usleep(800000);
        std::string Chooser = "$(xdotool search --onlyvisible --name '" + Title + "' | head -1)";
        EXPECT_EQ(Shell("xdotool windowfocus --sync " + Chooser + " key ctrl+a type --delay 30 '" + Path + "'"), 0);
        usleep(300000);
        EXPECT_EQ(Shell("xdotool windowfocus --sync " + Chooser + " key Return"), 0);
    }
    void RunAndSaveScene(const std::vector<std::string> &Args, const std::string &Path)
    {
        Ender End = StartForUser(Args);
        Box View;
        std::vector<int> Rows;
        int Column = 0;
        for (int i = 0; i < 100 && Rows.size() < 2; i++) {
            usleep(200000);
            if (Shot.Grab(Dir) && !(View = BorderBox(Shot)).Empty())
                Rows = ObjectRows(View, &Column);
        }
        ASSERT_GE(Rows.size(), 2u) << ReadFile(Dir + "/stderr.txt");
        /* The active scene's item, its Geometry folder, then its first      */
        /* object, one row each.                                             */
        int RowHeight = Rows[1] - Rows[0], SceneRow = Rows[0] - 2 * RowHeight;
        std::string Main = "$(xdotool search --onlyvisible --name '^Tarvex$' | head -1)";
        const std::string Title = "Please choose a file name to save geometry at";
        /* The first keys after the focus moves may be lost: try again. The */
        /* pointer rests off the views, which take the focus under it.      */
        bool Up = false;
        for (int Try = 0; Try < 4 && !Up; Try++) {
            usleep(1000000);
            EXPECT_EQ(Shell("xdotool windowfocus --sync " + Main + " sleep 0.3 key Escape mousemove " +
                            std::to_string(Column + 20) + " " + std::to_string(SceneRow + 4) +
                            " click 1 sleep 0.5 mousemove 1279 1023 sleep 0.3 key m sleep 1 key Down Down Down Return"),
                      0);
            Up = WaitForWindow(Title, 30);
        }
        ASSERT_TRUE(Up) << ReadFile(Dir + "/stderr.txt");
        AnswerChooser(Title, Path);
        EXPECT_TRUE(WaitForLog("to TARVEX ttd file \"" + Path + "\"")) << ReadFile(Dir + "/stderr.txt");
        /* A run for a user asks before it ends; the file is written, so the */
        /* guard ends it at once.                                            */
    }
    /* Python's reading of a scene file: object names without their id     */
    /* suffix, the arrangement code and the cameras' eye points.            */
    std::string Describe(const std::string &Path)
    {
        std::string Script = Dir + "/describe.py";
        std::ofstream(Script) << "import re, struct, sys\n"
                                 "t = open(sys.argv[1]).read()\n"
                                 "names = sorted(set(re.sub(r'_#\\d+$', '', n) for n in re.findall(r'\\[OBJECT "
                                 "[^\\n]*?(\\w+(?:_#\\d+)?)\\s*\\n', t)))\n"
                                 "setup = re.search(r'\\[OGL_SETUP (\\d+)\\]', t).group(1)\n"
                                 "eyes = []\n"
                                 "for i, h in re.findall(r'OGL_CAMERA_PROPS_WIN_(\\d+) \"([0-9A-F]+)\"', t):\n"
                                 "    b = bytes.fromhex(h)\n"
                                 "    eyes.append('%s:%.3f,%.3f,%.3f' % ((i,) + struct.unpack_from('<3d', b, 8)))\n"
                                 "geom = re.search(r'GEOMETRY\\n(.*?)\\n    \\]\\n', t, re.S)\n"
                                 "top = re.findall(r'^ {8}\\[OBJECT [^\\n]*?(\\w+?)(?:_#\\d+)?\\s*$', geom.group(1), "
                                 "re.M) if geom else []\n"
                                 "print('objects', ' '.join(n for n in names if n in ('Alpha', 'Beta')))\n"
                                 "print('geometry', ' '.join(sorted(top)))\n"
                                 "print('setup', setup)\n"
                                 "print('eyes', ' '.join(eyes))\n";
        return CommandOutput("/usr/bin/python3 '" + Script + "' '" + Path + "' 2>&1");
    }
};

} // namespace

TEST_F(AppFileCommandsFixture, ASceneSavedFromTheGuiComesBackWithItsObjectsCamerasAndLayout)
{
    for (const char *N : {"Alpha", "Beta"})
        std::ofstream(Dir + "/" + N + ".vtd") << "[OBJECT " << N << " [POINT 0 0 0]]\n";
    /* Two views side by side, the first looking straight down.             */
    VrnDspCameraPropsStruct Top;
    Top.Eye[0] = Top.Eye[1] = 0;
    Top.Eye[2] = 10;
    Top.Up[1] = 1;
    Top.Up[2] = 0;
    char *TopHex = VrnDspHexEncode(&Top, sizeof(Top));
    std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup 3\nCameraPropertiesOgl {\n    \"" << TopHex << "\"\n}\n";
    delete[] TopHex;
    std::string Cfg = WriteConfig("");
    std::string First = Dir + "/first.ttd", Second = Dir + "/second.ttd";
    RunAndSaveScene({Cfg, "-m", Dir + "/Alpha.vtd", Dir + "/Beta.vtd"}, First);
    std::string Saved = Describe(First);
    EXPECT_TRUE(Has(Saved, "objects Alpha Beta\n")) << Saved;
    /* The scene's own objects only: the axes come from the data directory */
    /* at every start and would return as a third object.                  */
    EXPECT_TRUE(Has(Saved, "geometry Alpha Beta\n")) << Saved;
    EXPECT_TRUE(Has(Saved, "setup 3\n")) << Saved;
    EXPECT_TRUE(Has(Saved, "eyes 0:0.000,0.000,10.000 1:")) << Saved;
    EXPECT_TRUE(Has(ReadFile(First), "OGL_WIN_PROPS_WIN_1 \"ObjSpc 0;Persp 0;PerspAngle ")) << "the views' properties";

    /* Started again with one view and the default cameras, on the saved  */
    /* file.                                                                */
    std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup 1\n";
    RunAndSaveScene({Cfg, "-m", First}, Second);
    EXPECT_EQ(Describe(Second), Saved);
}

/* The File tab's Load button, found on the screen by the colour of its    */
/* icon, opens the chooser; the file chosen there is read into the scene.  */
TEST_F(AppFileCommandsFixture, AGeometryFileOpensThroughTheChooserFromTheFileTab)
{
    ASSERT_EQ(std::system(("convert -size 24x24 'xc:#12E4A7' '" + Dir + "/load.png'").c_str()), 0);
    std::ofstream(Dir + "/Gamma.vtd") << "[OBJECT Gamma [POINT 0 0 0]]\n";
    std::string Cfg = WriteConfig("AppExtensionsDir \"" TARVEX_APP_TEST_EXT "\"\nAppToolBarsDir \"" + Dir +
                                  "\"\nMenuBinding {\n  \"File\" \"\" \"Type:TAB\"\n"
                                  "  \"File.Load\" \"VRN_DSP_LOAD_GEOM_FILE\" \"Type:REGULAR, Size:24\"\n}\n"
                                  "IconBinding {\n  \"VRN_DSP_LOAD_GEOM_FILE\" \"load.png\"\n}\n");
    Ender End = StartForUser({Cfg, "-m"});
    int X = -1, Y = -1;
    for (int i = 0; i < 100 && X < 0; i++) {
        usleep(200000);
        if (!Shot.Grab(Dir))
            continue;
        for (int y = 0; y < Shot.Height && X < 0; y++)
            for (int x = 0; x < Shot.Width && X < 0; x++)
                if (Shot.Is(x, y, 0x12, 0xE4, 0xA7))
                    X = x + 2, Y = y + 2;
    }
    ASSERT_GE(X, 0) << "the Load button's icon is not on the screen\n" << ReadFile(Dir + "/stderr.txt");
    EXPECT_EQ(Shell("xdotool mousemove " + std::to_string(X) + " " + std::to_string(Y) +
                    " click 1 sleep 0.3 mousemove 1279 1023"),
              0);
    AnswerChooser("Please choose a geometry file name to load from", Dir + "/Gamma.vtd");
    EXPECT_TRUE(WaitForLog("Read geometry file \"" + Dir + "/Gamma.vtd\".\n")) << ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(WaitForLog("Processed \"Gamma_#")) << ReadFile(Dir + "/stderr.txt");
}
