/* The file commands of the real program driven as a user drives them,   */
/* with keys and clicks (xdotool): the scene saved from the Explorer's     */
/* context menu through the toolkit's file chooser, the program ended and  */
/* started again on the saved file, which gives the same objects, cameras  */
/* and view layout; an object saved as STL through the chooser, its type  */
/* left as it was; a geometry file opened from the File tab's button      */
/* through the chooser. Python and admesh read the files.                  */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "AppScreen.h"
#include "VrnDspCameraLightProps.h"
#include "VrnDspHexCodec.h"

using namespace tarvex_app;

namespace {

class AppFileCommandsFixture : public AppViewFixture {
protected:
    /* Starts the program for a user (its dialogs wait for input) on Args,  */
    /* saves the active scene through the scene item's context menu and    */
    /* the file chooser into Path, and ends the program.                    */
    /* A run on the test plug-ins with one File tab whose only button runs */
    /* Action, its icon a square of 12, 228, 167.                          */
    std::string OneButtonConfig(const std::string &Action)
    {
        EXPECT_EQ(std::system(("convert -size 24x24 'xc:#12E4A7' '" + Dir + "/button.png'").c_str()), 0);
        std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup 1\n";
        return WriteConfig("AppExtensionsDir \"" TARVEX_APP_TEST_EXT "\"\nAppToolBarsDir \"" + Dir +
                           "\"\nMenuBinding {\n  \"File\" \"\" \"Type:TAB\"\n  \"File.Button\" \"" + Action +
                           "\" \"Type:REGULAR, Size:24\"\n}\nIconBinding {\n  \"" + Action + "\" \"button.png\"\n}\n");
    }
    void RunAndSaveScene(const std::vector<std::string> &Args, const std::string &Path)
    {
        Ender End = StartForUser(Args);
        Box View;
        std::vector<int> Rows;
        int Column = 0;
        WaitForScreen(
            [&] { return !(View = BorderBox(Shot)).Empty() && (Rows = ObjectRows(View, &Column)).size() >= 2; });
        ASSERT_GE(Rows.size(), 2u) << ReadFile(Dir + "/stderr.txt");
        /* The active scene's item, its Geometry folder, then its first      */
        /* object, one row each. Its menu: Printing, Hide, Save, Save As.    */
        int RowHeight = Rows[1] - Rows[0], SceneRow = Rows[0] - 2 * RowHeight;
        ASSERT_TRUE(OpenSaveAs(Column, SceneRow, 3)) << ReadFile(Dir + "/stderr.txt");
        AnswerChooser(SaveTitle, Path);
        EXPECT_TRUE(WaitForLogOfPath("to TARVEX ttd file \"" + Path + "\"")) << ReadFile(Dir + "/stderr.txt");
        /* A run for a user asks before it ends; the file is written, so the */
        /* guard ends it at once.                                            */
    }
    const std::string SaveTitle = "Please choose a file name to save geometry at";
    /* Opens "Save As..." of the context menu of the tree row at Row (the   */
    /* icon's Column) with keys, Downs steps down the menu; true once the   */
    /* chooser is up.                                                        */
    bool OpenSaveAs(int Column, int Row, int Downs)
    {
        std::string Main = "$(xdotool search --onlyvisible --name '^Tarvex$' | head -1)", Keys;
        for (int i = 0; i < Downs; i++)
            Keys += " Down";
        /* The first keys after the focus moves may be lost: try again. The */
        /* pointer rests off the views, which take the focus under it.      */
        bool Up = false;
        for (int Try = 0; Try < 4 && !Up; Try++) {
            usleep(1000000);
            EXPECT_EQ(Shell("xdotool windowfocus --sync " + Main + " sleep 0.3 key Escape mousemove " +
                            std::to_string(Column + 20) + " " + std::to_string(Row + 4) +
                            " click 1 sleep 0.5 mousemove 1279 1023 sleep 0.3 key m sleep 1 key" + Keys + " Return"),
                      0);
            Up = WaitForWindow(SaveTitle, 30);
        }
        return Up;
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
    Top.EyePos[0] = Top.EyePos[1] = 0;
    Top.EyePos[2] = 10;
    Top.UpVec[1] = 1;
    Top.UpVec[2] = 0;
    char *TopHex = VrnDspHexEncode(&Top, sizeof(Top));
    std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup 3\nCameraPropertiesOgl {\n    \"" << TopHex << "\"\n}\n";
    delete[] TopHex;
    std::string Cfg = WriteConfig("");
    std::string First = Dir + "/first.ttd", Second = Dir + "/second.ttd";
    RunAndSaveScene({Cfg, "-m", Dir + "/Alpha.vtd", Dir + "/Beta.vtd"}, First);
    /* The message names the scene saved.                                  */
    EXPECT_TRUE(Has(ReadFile(Dir + "/stderr.txt"), "\nSaved \"Scene\" to TARVEX ttd file \"" + First + "\".\n"))
        << ReadFile(Dir + "/stderr.txt");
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

/* An object saved from its context menu under a name ending in ".stl",  */
/* the chooser's type left at its first entry, is exported as STL: admesh */
/* reads the cube's twelve facets.                                         */
TEST_F(AppFileCommandsFixture, AnObjectSavedUnderAnStlNameIsAnStlFile)
{
    RunScript(WriteConfig(""), "save(\"" + Dir + "/Cube.vtd\", box(vector(0, 0, 0), 1, 1, 1));\n");
    ASSERT_TRUE(Exists(Dir + "/Cube.vtd"));
    std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup 1\n";
    Ender End = StartForUser({WriteConfig(""), "-m", Dir + "/Cube.vtd"});
    Box View;
    std::vector<int> Rows;
    int Column = 0;
    WaitForScreen([&] { return !(View = BorderBox(Shot)).Empty() && !(Rows = ObjectRows(View, &Column)).empty(); });
    ASSERT_EQ(Rows.size(), 1u) << ReadFile(Dir + "/stderr.txt");
    /* An object's menu: Edit, Transformation, Printing, Hide, Render      */
    /* Options, Save, Save As.                                             */
    ASSERT_TRUE(OpenSaveAs(Column, Rows[0], 7)) << ReadFile(Dir + "/stderr.txt");
    const std::string Path = Dir + "/m.stl";
    AnswerChooser(SaveTitle, Path);
    /* The export asks first; the first key after the focus moves may be  */
    /* lost.                                                                */
    const std::string Done = "Exported file \"" + Path + "\" completed.\n";
    ASSERT_TRUE(WaitForWindow("^Attention!$")) << ReadFile(Dir + "/stderr.txt");
    for (int Try = 0; Try < 5 && !WaitForLogOfPath(Done, 1000); Try++)
        Shell("xdotool windowfocus --sync $(xdotool search --onlyvisible --name '^Attention!$' | head -1) key Return");
    ASSERT_TRUE(WaitForLogOfPath(Done)) << ReadFile(Dir + "/stderr.txt");
    EXPECT_EQ(AdmeshFacets(Path), 12);
}

/* The File tab's Load button, found on the screen by the colour of its    */
/* icon, opens the chooser; the file chosen there is read into the scene.  */
TEST_F(AppFileCommandsFixture, AGeometryFileOpensThroughTheChooserFromTheFileTab)
{
    std::ofstream(Dir + "/Gamma.vtd") << "[OBJECT Gamma [POINT 0 0 0]]\n";
    Ender End = StartForUser({OneButtonConfig("VRN_DSP_LOAD_GEOM_FILE"), "-m"});
    int X = -1, Y = -1;
    ASSERT_TRUE(FindColour(0x12, 0xE4, 0xA7, &X, &Y)) << "no Load button\n" << ReadFile(Dir + "/stderr.txt");
    EXPECT_EQ(Shell("xdotool mousemove " + std::to_string(X) + " " + std::to_string(Y) +
                    " click 1 sleep 0.3 mousemove 1279 1023"),
              0);
    AnswerChooser("Please choose a geometry file name to load from", Dir + "/Gamma.vtd");
    EXPECT_TRUE(WaitForLogOfPath("Read geometry file \"" + Dir + "/Gamma.vtd\".\n")) << ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(WaitForLog("Processed \"Gamma_#")) << ReadFile(Dir + "/stderr.txt");
}

/* Printing the view to the toolkit's file printer gives one page that     */
/* ghostscript reads: the view's picture, scaled uniformly to the page's   */
/* width, in the view's own colours.                                       */
TEST_F(AppFileCommandsFixture, APrintedViewIsThePictureOfTheViewOnThePage)
{
    /* The file printer writes "output.pdf" into the working directory,   */
    /* the scratch directory.                                               */
    Ender End = StartForUser({OneButtonConfig("VRN_DSP_PRINT_CRNT_WINDOW"), "-m"});
    int X = -1, Y = -1;
    ASSERT_TRUE(FindColour(0x12, 0xE4, 0xA7, &X, &Y)) << "no Print button\n" << ReadFile(Dir + "/stderr.txt");
    Box View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    /* The view's most frequent colour, its background.                    */
    std::map<int, int> Count;
    for (int y = View.Top + 2; y < View.Bottom - 1; y++)
        for (int x = View.Left + 2; x < View.Right - 1; x++) {
            const unsigned char *p = Shot.At(x, y);
            Count[p[0] << 16 | p[1] << 8 | p[2]]++;
        }
    int Background =
        std::max_element(Count.begin(), Count.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
    EXPECT_EQ(Shell("xdotool mousemove " + std::to_string(X) + " " + std::to_string(Y) +
                    " click 1 sleep 0.3 mousemove 1279 1023"),
              0);
    ASSERT_TRUE(WaitForWindow("^Print$")) << ReadFile(Dir + "/stderr.txt");
    /* The dialog's one printer, "Print to File", then its Print button.   */
    /* It lists its printers a little after it shows: while it stays up,   */
    /* nothing having printed, the printer and the button are clicked      */
    /* again.                                                               */
    const std::string Pdf = Dir + "/output.pdf";
    auto PdfSize = [&Pdf] {
        struct stat St;
        return stat(Pdf.c_str(), &St) == 0 ? static_cast<long>(St.st_size) : -1L;
    };
    for (int Try = 0; Try < 5 && PdfSize() < 0 && WaitForWindow("^Print$", 1); Try++) {
        std::string Geometry =
            CommandOutput("DISPLAY=" + std::string(getenv("DISPLAY")) +
                          " xdotool search --onlyvisible --name '^Print$' getwindowgeometry --shell");
        int Wx = 0, Wy = 0, Ww = 0, Wh = 0;
        size_t At = Geometry.find("\nX=");
        ASSERT_NE(At, std::string::npos) << Geometry;
        ASSERT_EQ(std::sscanf(Geometry.c_str() + At, "\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &Wx, &Wy, &Ww, &Wh), 4)
            << Geometry;
        EXPECT_EQ(Shell("xdotool mousemove " + std::to_string(Wx + 83) + " " + std::to_string(Wy + 86) +
                        " click 1 sleep 1 mousemove " + std::to_string(Wx + Ww - 60) + " " +
                        std::to_string(Wy + Wh - 30) + " click 1 sleep 0.3 mousemove 1279 1023"),
                  0);
        WaitUntil([&] { return PdfSize() >= 0; }, 5000);
    }
    /* The job is written when its size holds still.                       */
    long Size = -1, Last = -2;
    WaitUntil(
        [&] {
            Last = Size;
            Size = PdfSize();
            return Size > 0 && Size == Last;
        },
        60000, 500);
    ASSERT_GT(Size, 0) << "no printed file\n" << ReadFile(Dir + "/stderr.txt");
    ASSERT_EQ(
        std::system(("gs -q -dNOPAUSE -dBATCH -sDEVICE=png16m -r30 -o '" + Dir + "/page%d.png' '" + Pdf + "'").c_str()),
        0)
        << ReadFile(Dir + "/stderr.txt");
    EXPECT_FALSE(Exists(Dir + "/page2.png")) << "one page";
    const std::string Page = "convert '" + Dir + "/page1.png' ";
    int PageW = 0, PageH = 0, PicW = 0, PicH = 0;
    ASSERT_EQ(std::sscanf(CommandOutput(Page + "-format '%w %h' info:").c_str(), "%d %d", &PageW, &PageH), 2);
    ASSERT_EQ(std::sscanf(CommandOutput(Page + "-fuzz 3% -trim -format '%w %h' info:").c_str(), "%d %d", &PicW, &PicH),
              2);
    EXPECT_NEAR(PicW, PageW, 1) << "the picture fills the page's width";
    EXPECT_NEAR(static_cast<double>(PicW) / PicH, static_cast<double>(View.Width()) / View.Height(), 0.04);
    std::string Top = CommandOutput(Page + "-format %c histogram:info:- | sort -rn | head -1");
    int R = -1, G = -1, B = -1;
    ASSERT_NE(Top.find('('), std::string::npos) << Top;
    ASSERT_EQ(std::sscanf(Top.c_str() + Top.find('('), "(%d,%d,%d)", &R, &G, &B), 3) << Top;
    EXPECT_NEAR(R, Background >> 16, 6) << Top;
    EXPECT_NEAR(G, Background >> 8 & 255, 6) << Top;
    EXPECT_NEAR(B, Background & 255, 6) << Top;
}
