/* The main window's file commands with a chooser that answers as a user   */
/* would: geometry files loaded in order into the recent files, scenes     */
/* saved by filter, view matrices, and the configuration save with the     */
/* views' set-up read back by Python and by a restart.                     */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <wx/filedlg.h>

#include "FrameTestSupport.h"
#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspChooserRunner.h"
#include "VrnDspConfig.h"
#include "VrnDspHexCodec.h"
#include "VrnDspPropImages.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

/* Answers each file chooser with the next paths and filter index, and    */
/* records what each chooser asked.                                        */
class ScriptedChooserClass : public VrnDspChooserRunnerClass {
public:
    // One scripted reply. Filter is the zero-based entry of the chooser's wildcard list.
    struct Answer {
        std::vector<std::string> Paths; /* Empty: cancel.               */
        int Filter = 0;
    };
    // Used from the front, one for each chooser run. When the list is empty the chooser counts as
    // cancelled, so an unexpected chooser cannot block the tests.
    std::vector<Answer> Answers;
    std::vector<std::string> Captions, Wildcards;

    // Takes the place of showing the dialog. The question is recorded before the answer is looked
    // at, so cancelled choosers are recorded too.
    int Run(wxDialog &Chooser) override
    {
        // For a chooser that is not a file dialog the cast gives null and empty strings are
        // recorded, which keeps both lists at one entry per run.
        auto *File = dynamic_cast<wxFileDialog *>(&Chooser);
        Captions.push_back(File != nullptr ? File->GetMessage().utf8_str().data() : "");
        Wildcards.push_back(File != nullptr ? File->GetWildcard().utf8_str().data() : "");
        // A scripted cancel is removed from the queue like any other answer; left there, it would
        // cancel every later chooser as well.
        if (Answers.empty() || Answers.front().Paths.empty()) {
            if (!Answers.empty())
                Answers.erase(Answers.begin());
            return wxID_CANCEL;
        }
        // The answer is kept beyond this call, because the chosen paths are asked for through
        // SelectedFile and ChosenFiles after Run has returned.
        Current = Answers.front();
        Answers.erase(Answers.begin());
        // The filter is set on the dialog itself, since no other member of this class passes it on
        // to the caller.
        if (File != nullptr)
            File->SetFilterIndex(Current.Filter);
        return wxID_OK;
    }
    // The path comes from the kept answer and not from the dialog, which was never shown and has
    // no user's choice to report.
    wxString SelectedFile(const wxFileDialog &) override { return Current.Paths.empty() ? "" : Current.Paths[0]; }
    wxArrayString ChosenFiles(const wxFileDialog &) override
    {
        wxArrayString Out;
        for (const std::string &p : Current.Paths)
            Out.Add(wxString::FromUTF8(p));
        return Out;
    }
    wxString ChosenDirectory(const wxDirDialog &) override { return ""; }

private:
    Answer Current;
};

/* A frame with the chooser and a global configuration of its own that   */
/* saves its GUI file into a scratch directory.                           */
struct CommandsFrame {
    std::string Dir;
    ScriptedChooserClass Chooser;
    VrnDspChooserRunnerClass *OldRunner;
    // Declared before Cfg, which is built on it. Members are destroyed in reverse order, so the
    // settings outlive the configuration.
    VrnDspSettingsStruct Settings;
    std::unique_ptr<VrnDspConfigClass> Cfg;
    VrnDspConfigClass *OldCfg;
    // Held by pointer so that the window can be created after the globals are set and destroyed
    // before they are put back.
    std::unique_ptr<FrameHolder> H;
    VrnDspFrameClass *F = nullptr;

    explicit CommandsFrame(VrnDspStartupConfigStruct Startup = ViewsWindowConfig(1))
    {
        char Templ[] = "/tmp/tarvex_cmds_XXXXXX";
        Dir = mkdtemp(Templ);
        OldRunner = VrnDspSetChooserRunner(&Chooser);
        // These arrays are static so that they outlive the constructor, whatever the configuration
        // keeps of its arguments.
        static char Name[] = "tarvex_frame_tests";
        static char *Argv[] = {Name, nullptr};
        Cfg = std::make_unique<VrnDspConfigClass>(nullptr, 1, Argv, Settings, [](const char *) { return nullptr; });
        // Set after Cfg is built and still effective: the saving test finds TarvexGui.cfg in this
        // directory.
        Settings.Main.TarvexUNXGuiCfg = Dir;
        OldCfg = VrnDspGlblConfig;
        VrnDspGlblConfig = Cfg.get();
        // Chooser runner and global configuration are already in place here, so the window finds
        // both from its construction on.
        H = std::make_unique<FrameHolder>(Startup);
        F = H->F;
        F->Initialize();
        Pump();
    }
    // The window goes first, while its own configuration and chooser are still installed; then the
    // former ones return. The final check is a non-fatal one, as fatal checks cannot be used in a
    // destructor.
    ~CommandsFrame()
    {
        H.reset();
        VrnDspGlblConfig = OldCfg;
        VrnDspSetChooserRunner(OldRunner);
        EXPECT_EQ(std::system(("rm -rf '" + Dir + "'").c_str()), 0);
    }
    // Point("First", 1) writes First.vtd with "[OBJECT First [POINT 1 0 0]]". The stream is a
    // temporary, so the file is complete and closed before the path is returned.
    std::string Point(const char *Name, double x)
    {
        std::string Path = Dir + "/" + Name + ".vtd";
        std::ofstream(Path) << "[OBJECT " << Name << " [POINT " << x << " 0 0]]\n";
        return Path;
    }
    std::string Log() { return PaneText(F, VrnDspFrameClass::PAGE_GENERAL); }
};

/* Python's reading of a list key of the GUI file: one line per entry,     */
/* its length in characters.                                                */
std::string EntryLengths(const std::string &CfgPath, const std::string &Key)
{
    // Takes the text from the key's opening brace to the next closing one and prints the length of
    // every quoted string in it, or "none" when the key is absent. The key goes into the command
    // without quotes, so it has to be a plain word.
    std::string Cmd = "/usr/bin/python3 -c \"import re,sys; t=open(sys.argv[1]).read(); "
                      "b=re.search(r'^' + sys.argv[2] + r'\\s*\\{(.*?)\\}', t, re.S|re.M); "
                      "print(' '.join(str(len(s)) for s in re.findall(r'\\\"([^\\\"]*)\\\"', b.group(1))) if b "
                      "else 'none')\" '" +
                      CfgPath + "' " + Key;
    std::string Out = CommandOutput(Cmd);
    // Python's print ends with a newline, which has to go before the result can be compared with a
    // text such as "272 272".
    while (!Out.empty() && Out.back() == '\n')
        Out.pop_back();
    return Out;
}

// Reads the view's camera first and replaces the eye alone, so the remaining camera properties go
// back as they were.
void SetEye(gr::OglWindow *View, double x, double y, double z)
{
    VrnDspCameraPropsStruct Camera;
    VrnDspGetViewCamera(View, &Camera);
    Camera.EyePos[0] = x, Camera.EyePos[1] = y, Camera.EyePos[2] = z;
    VrnDspSetViewCamera(View, &Camera);
}

} // namespace

TEST(FileCommands, ChosenGeometryFilesLoadInOrderAndTheLastLeadsTheRecentFiles)
{
    CommandsFrame C;
    std::vector<std::string> Files = {C.Point("First", 1), C.Point("Second", 2), C.Point("Third", 3)};
    // One answer with three paths: a single chooser run in which several files are picked, which
    // is why one caption is expected.
    C.Chooser.Answers.push_back({Files, 0});
    C.F->OnLoadGeomFile();
    ASSERT_EQ(C.Chooser.Captions.size(), 1u);
    EXPECT_EQ(C.Chooser.Captions[0], "Please choose a geometry file name to load from");
    // Searching backwards from position 0 can match at the very start only, so this is a test for
    // a prefix.
    EXPECT_EQ(C.Chooser.Wildcards[0].rfind("All Geometry files|*.ttd;*.vtd;*.vbd;", 0), 0u);
    std::string Log = C.Log();
    size_t A = Log.find("Read geometry file \"" + Files[0]), B = Log.find("Read geometry file \"" + Files[1]),
           D = Log.find("Read geometry file \"" + Files[2]);
    // D alone needs this check. If A or B were missing it would be npos, the largest size_t, and
    // one of the two order checks below would fail.
    ASSERT_NE(D, std::string::npos) << Log;
    EXPECT_LT(A, B);
    EXPECT_LT(B, D);
    // All three entries must exist before the next lines compare them as text with the paths.
    for (int i = 0; i < 3; i++)
        ASSERT_NE(C.Cfg->RcntFiles[i], nullptr);
    // Each loaded file goes to the front, so loading First, Second, Third leaves Third, Second,
    // First. A null entry marks the end.
    EXPECT_EQ(C.Cfg->RcntFiles[0], Files[2]);
    EXPECT_EQ(C.Cfg->RcntFiles[1], Files[1]);
    EXPECT_EQ(C.Cfg->RcntFiles[2], Files[0]);
    EXPECT_EQ(C.Cfg->RcntFiles[3], nullptr);

    /* The recent-files control asks for the list and loads a choice.       */
    VrnDspActionValueStruct Value = {};
    Value.Query = true;
    C.F->OnLoadRecentFiles(&Value);
    char **List = nullptr;
    std::memcpy(&List, Value.Value, sizeof(List));
    // The two pointers are compared, not the names: the query hands out the configuration's own
    // array.
    ASSERT_EQ(List, C.Cfg->RcntFiles);
    /* A recent file that is gone asks; the run's answer removes it.        */
    std::remove(Files[1].c_str());
    Value.Query = false;
    // The same storage held the list pointer a moment ago; it is zeroed and now carries the path
    // as characters. The path and its final null have to fit in Value.
    std::memset(Value.Value, 0, sizeof(Value.Value));
    std::strcpy(reinterpret_cast<char *>(Value.Value), Files[1].c_str());
    C.F->OnLoadRecentFiles(&Value);
    // The list closes up after the removal: Third, First, null. First has moved from index 2 to
    // index 1.
    EXPECT_EQ(C.Cfg->RcntFiles[1], Files[0]);
    EXPECT_EQ(C.Cfg->RcntFiles[2], nullptr);

    /* Into a new scene: one more scene; a cancelled chooser changes nothing. */
    size_t Scenes = C.F->SceneDB()->Scenes.size();
    C.Chooser.Answers.push_back({{Files[2]}, 0});
    C.F->OnLoadGeomFileToNewScene();
    EXPECT_EQ(C.F->SceneDB()->Scenes.size(), Scenes + 1);
    // An answer without paths is a cancel; the scene count must then stay where the previous load
    // left it.
    C.Chooser.Answers.push_back({});
    C.F->OnLoadGeomFile();
    EXPECT_EQ(C.F->SceneDB()->Scenes.size(), Scenes + 1);
}

TEST(FileCommands, ScenesSaveByTheChosenFilterAndMatricesRoundTrip)
{
    CommandsFrame C;
    // The object's name, Kept, is what the saved files are searched for below.
    C.F->SceneDB()->LoadScenesFile(C.Point("Kept", 4).c_str(), 2, 0, nullptr, 0, nullptr);
    std::string Scene = C.Dir + "/all.ttd";
    C.Chooser.Answers.push_back({{Scene}, 0});
    C.F->OnSaveAllScenesFileAs();
    EXPECT_EQ(C.Chooser.Captions.back(), "Please choose a file name to save all scenes at");
    EXPECT_EQ(C.Chooser.Wildcards.back(), "Tarvex text files (*.ttd)|*.ttd|Vorn text files (*.vtd)|*.vtd");
    std::string Text = ReadFile(Scene);
    EXPECT_NE(Text.find("TARVEX_SCENES_LIST"), std::string::npos);
    EXPECT_NE(Text.find("Kept"), std::string::npos);
    C.Chooser.Answers.push_back({{C.Dir + "/current.ttd"}, 0});
    C.F->OnSaveCrntSceneFileAs();
    EXPECT_EQ(C.Chooser.Captions.back(), "Please choose a file name to save current scene at");
    // A single scene can be written in more formats than all scenes together, whose wildcard list
    // above is compared in full and has just two entries.
    EXPECT_NE(C.Chooser.Wildcards.back().find("VRML 2.0 files (*.wrl)|*.wrl"), std::string::npos);
    EXPECT_NE(ReadFile(C.Dir + "/current.ttd").find("Kept"), std::string::npos);

    /* The view matrix written and read back gives the same camera.         */
    gr::OglWindow *View = C.F->FocusedWindow(true);
    // Three different coordinates, one of them negative, so that a swapped axis or a lost sign
    // would show in the matrix.
    SetEye(View, 3, -4, 2);
    VrnMatType Before;
    View->GetViewMat(Before);
    std::string Mat = C.Dir + "/view.vmd";
    C.Chooser.Answers.push_back({{Mat}, 0});
    C.F->OnSaveMatrixAs();
    // The view is moved away first; the old matrix can then come back only through the file.
    SetEye(View, 1, 1, 1);
    C.Chooser.Answers.push_back({{Mat}, 0});
    C.F->OnLoadMatrix();
    VrnMatType After;
    View->GetViewMat(After);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(After[i][j], Before[i][j], 1e-4) << i << j;
    std::ofstream(C.Dir + "/bad.vmd") << "not a matrix\n";
    C.Chooser.Answers.push_back({{C.Dir + "/bad.vmd"}, 0});
    C.F->OnLoadMatrix();
    EXPECT_NE(C.Log().find("Loading Matrix Failed!\n"), std::string::npos);
    View->GetViewMat(After);
    // Before still serves as the reference, because the successful load above had returned the
    // view to it.
    EXPECT_NEAR(After[3][2], Before[3][2], 1e-4) << "a bad file leaves the view alone";
}

/* Save As writes the format the typed name's extension says, whatever    */
/* entry the chooser shows; a name without an offered extension takes the */
/* chosen entry's. Outside tools read the exchange files.                  */
TEST(FileCommands, ASavedFileHoldsTheFormatItsNameSays)
{
    CommandsFrame C;
    VrnDBClass *DB = C.F->SceneDB();
    const double Centre[3] = {0, 0, 0};
    // A box has six rectangular faces, and two triangles for each give the 12 facets expected of
    // the STL files.
    IPObjectStruct *Box = PrimGenBOXObject(Centre, 1, 1, 1);
    IPSetObjectName(Box, "Box");
    DB->AddKernelObject(Box, VRN_DSP_KIND_GEOMETRY, DB->ActiveScene);
    // The object just added is the last child of the geometry root.
    VrnDspDbObjectClass *Node = DB->ActiveScene->GeomRoot->Child(DB->ActiveScene->GeomRoot->NumChildren() - 1);
    // Names the check a written file has to pass, so that the table can state the expected format
    // next to the file name.
    enum Reader { Stl, Obj, KernelText, OwnText };
    // The name decides first: "t.ttd" stays the program's own text with filter 4 chosen, and
    // "n.STL" counts as STL in capitals. "s" has no extension and takes filter 4's. An extension
    // that is not offered is kept and added to: "p.xyz" becomes "p.xyz.ttd".
    const struct {
        const char *Typed;
        int Filter;
        const char *Written;
        Reader By;
    } Cases[] = {
        {"m.stl", 0, "m.stl", Stl},         {"n.STL", 1, "n.STL", Stl},           {"s", 4, "s.stl", Stl},
        {"o.obj", 0, "o.obj", Obj},         {"k.vtd", 0, "k.vtd", KernelText},    {"t.ttd", 4, "t.ttd", OwnText},
        {"p.xyz", 0, "p.xyz.ttd", OwnText}, {"q.xyz", 1, "q.xyz.vtd", KernelText}};
    for (const auto &K : Cases) {
        C.Chooser.Answers.push_back({{C.Dir + "/" + K.Typed}, K.Filter});
        C.F->SaveGeometryFileAs("Please choose a file name to save geometry at", Node);
        const std::string Path = C.Dir + "/" + K.Written, Text = ReadFile(Path);
        switch (K.By) {
        case Stl: EXPECT_EQ(AdmeshFacets(Path), 12) << K.Typed; break;
        case Obj:
            EXPECT_NE(CommandOutput("assimp info '" + Path + "' 2>&1").find("Faces:"), std::string::npos) << K.Typed;
            break;
        case KernelText:
            // Both text formats describe the same box; the display properties, OGL_OBJ_PROPS, tell
            // them apart. They must be absent here and present in the program's own format.
            EXPECT_EQ(Text.rfind("[OBJECT", 0), 0u) << K.Typed;
            EXPECT_EQ(Text.find("OGL_OBJ_PROPS"), std::string::npos) << K.Typed;
            break;
        case OwnText: EXPECT_NE(Text.find("OGL_OBJ_PROPS"), std::string::npos) << K.Typed; break;
        }
        // Where an extension was added, the typed name must not exist as a file too, or the scene
        // would have been written twice.
        if (std::string(K.Typed) != K.Written) {
            EXPECT_FALSE(std::ifstream(C.Dir + "/" + K.Typed).good()) << K.Typed;
        }
    }
    /* All scenes are written in the text formats only. */
    C.Chooser.Answers.push_back({{C.Dir + "/all.stl"}, 0});
    C.F->OnSaveAllScenesFileAs();
    // The name ends in an extension that the geometry save accepts but this one does not offer, so
    // filter 0 adds .ttd to it.
    EXPECT_NE(ReadFile(C.Dir + "/all.stl.ttd").find("TARVEX_SCENES_LIST"), std::string::npos);
    EXPECT_FALSE(std::ifstream(C.Dir + "/all.stl").good());
}

TEST(FileCommands, TheSavedConfigurationHoldsTwoViewsAndARestartShowsTheirCameras)
{
    // Both variables stand outside the block because the first window, and with it the scratch
    // directory and the saved file, is gone when the block ends. The file must be read before
    // that.
    std::string CfgPath;
    VrnDspGuiCfgStruct Read;
    {
        CommandsFrame C(ViewsWindowConfig(3));
        ASSERT_EQ(C.F->NumOglWindows(), 2);
        // The two eyes differ, so that cameras restored in the wrong order would be noticed.
        SetEye(C.F->OglWindow(0), 5, 0, 0);
        SetEye(C.F->OglWindow(1), 0, 6, 2);
        gr::OglWindow *Second = C.F->OglWindow(1);
        Second->WinProps.PerspAngle.Value = 33;
        Second->WinProps.BgClr.Value = VrnDspRGBAColourStruct{200, 10, 20, 0, 1};
        /* An animated property is saved as its static value.               */
        IPObjectStruct *Crv = IPGenCRVObject(BspCrvNew(2, 2, CAGD_PT_E3_TYPE));
        ASSERT_TRUE(Second->WinProps.BgClr.SetCurve(Crv));
        IPFreeObject(Crv);
        C.F->OnSaveConfiguration();
        EXPECT_NE(C.Log().find("Animation defined for BgClr will be ignored.\n"), std::string::npos);
        CfgPath = C.Dir + "/TarvexGui.cfg";
        // The entries are hexadecimal text with two characters a byte: 1584 is twice the 792 bytes
        // of a window property image, as checked in the test of the images.
        EXPECT_EQ(EntryLengths(CfgPath, "OpenGLWinPanels"), "1584 1584");
        EXPECT_EQ(EntryLengths(CfgPath, "CameraPropertiesOgl"), "272 272");
        EXPECT_TRUE(C.Settings.Gui.CameraPropertiesOgl.empty()) << "the lists serve one save";
        VrnDspReadCfgKeys(CfgPath.c_str(), VrnDspGuiCfgKeys(Read));
        EXPECT_EQ(Read.OglSetup, 3);
        // Twice the 3696 bytes of an object property image, for the same reason.
        EXPECT_EQ(Read.OpenGLObjDefValPanel.size(), 7392u);
        EXPECT_EQ(Read.ConfigPanel.size(), 320u);
        EXPECT_NE(Read.OglManagerSetup.find("Opengl2"), std::string::npos);
    }
    struct Case {
        const char *Name;
        bool Truncate;
    } Cases[] = {{"as saved", false}, {"second camera one character short", true}};
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        // The values read from the file become the start-up configuration of a new window, as they
        // would in a restart.
        VrnDspStartupConfigStruct Startup = ViewsWindowConfig(Read.OglSetup);
        Startup.OpenGLWinPanels = Read.OpenGLWinPanels;
        Startup.CameraPropertiesOgl = Read.CameraPropertiesOgl;
        Startup.OpenGLObjDefValPanel = Read.OpenGLObjDefValPanel;
        Startup.OglManagerSetup = Read.OglManagerSetup;
        // Cuts the second camera's text from 272 to 271 characters, so its length no longer fits.
        if (c.Truncate)
            Startup.CameraPropertiesOgl[1].pop_back();
        CommandsFrame C(Startup);
        ASSERT_EQ(C.F->NumOglWindows(), 2);
        VrnDspCameraPropsStruct First, Second;
        VrnDspGetViewCamera(C.F->OglWindow(0), &First);
        VrnDspGetViewCamera(C.F->OglWindow(1), &Second);
        // Checked in both cases: a damaged second entry must not cost the first view its camera.
        EXPECT_NEAR(First.EyePos[0], 5, 1e-5);
        EXPECT_NEAR(First.EyePos[1], 0, 1e-5);
        // Window properties travel in a list of their own, so the second view gets them back even
        // when its camera is refused.
        EXPECT_DOUBLE_EQ(C.F->OglWindow(1)->WinProps.PerspAngle.GetValue(), 33);
        EXPECT_EQ(C.F->OglWindow(1)->WinProps.BgClr.Value, (VrnDspRGBAColourStruct{200, 10, 20, 0, 1}));
        EXPECT_FALSE(C.F->OglWindow(1)->WinProps.BgClr.HasCurve());
        const std::string Message =
            "Inconsistent decoded configuration data (Camera Properties) ignored. 272 expected, found 271\n";
        if (c.Truncate) {
            EXPECT_NE(C.Log().find(Message), std::string::npos) << C.Log();
            // The saved eye had y = 6; y = 1 shows that the view still has the camera it started
            // with.
            EXPECT_NEAR(Second.EyePos[1], 1, 1e-5) << "the view keeps its camera";
        } else {
            EXPECT_EQ(C.Log().find(Message), std::string::npos);
            EXPECT_NEAR(Second.EyePos[0], 0, 1e-5);
            EXPECT_NEAR(Second.EyePos[1], 6, 1e-5);
            EXPECT_NEAR(Second.EyePos[2], 2, 1e-5);
        }
    }
}

TEST(FileCommands, PropertyImagesHaveTheirLayoutAndRefuseForeignBlocks)
{
    VrnDspOglWinPropsStruct Win;
    // 12.5 has an exact binary form, so the checks below can compare for equality.
    Win.PerspAngle.Value = 12.5;
    Win.DepthCue.Value = 4;
    std::vector<unsigned char> Image = VrnDspWinPropsImage(Win);
    // Fatal, because the offsets used below are valid only for an image of this size.
    ASSERT_EQ(Image.size(), 792u);
    /* Blocks where the layout puts them: type code at 8, name at 12.       */
    struct Block {
        size_t At;
        int Type;
        const char *Name;
    } Blocks[] = {{0, 1, "ObjSpc"},     {80, 4, "PerspAngle"},     {320, 5, "AmbntIntnsty"}, {364, 1, "GradientBgClr"},
                  {404, 3, "DepthCue"}, {456, 4, "DepthCueDnsty"}, {568, 4, "ClipPlnNear"},  {744, 3, "TwoLights"}};
    for (const Block &b : Blocks) {
        int32_t Type;
        // The image is a plain array of bytes, so the number is copied out and not read in place.
        std::memcpy(&Type, &Image[b.At + 8], 4);
        EXPECT_EQ(Type, b.Type) << b.Name;
        EXPECT_STREQ(reinterpret_cast<const char *>(&Image[b.At + 12]), b.Name);
    }
    double Angle;
    // The value lies 40 bytes into its block: the block starts at 80, so the double is at 120.
    std::memcpy(&Angle, &Image[80 + 40], 8);
    EXPECT_EQ(Angle, 12.5);
    VrnDspOglWinPropsStruct Back;
    ASSERT_TRUE(VrnDspWinPropsFromImage(Image.data(), Image.size(), Back));
    EXPECT_EQ(Back.PerspAngle.Value, 12.5);
    EXPECT_EQ(Back.DepthCue.Value, 4);
    /* A block whose name is not the property's is left out; a short      */
    /* image is refused whole.                                              */
    Image[80 + 12] = 'X';
    VrnDspOglWinPropsStruct Kept;
    // The name now reads "XerspAngle". The call still succeeds, but the angle keeps its default
    // while DepthCue, from an intact block, is taken over.
    ASSERT_TRUE(VrnDspWinPropsFromImage(Image.data(), Image.size(), Kept));
    EXPECT_EQ(Kept.PerspAngle.Value, VrnDspOglWinPropsStruct().PerspAngle.Value);
    EXPECT_EQ(Kept.DepthCue.Value, 4);
    // One byte less than the full 792 is enough for a refusal.
    EXPECT_FALSE(VrnDspWinPropsFromImage(Image.data(), 791, Kept));

    VrnDspOglObjPropsStruct Obj(0, nullptr);
    Obj.SpclPwr.Value = 16;
    Obj.BtrBlndng.Value = 1;
    std::vector<unsigned char> ObjImage = VrnDspObjPropsImage(Obj);
    ASSERT_EQ(ObjImage.size(), 3696u);
    EXPECT_STREQ(reinterpret_cast<const char *>(&ObjImage[952 + 12]), "ObjTransp");
    // 34 blocks of 40 bytes after 2296 lead to 3656. One more block of that size ends at 3696, the
    // size of the image, so this is the last one.
    EXPECT_STREQ(reinterpret_cast<const char *>(&ObjImage[2296 + 34 * 40 + 12]), "BtrBlndng");
    VrnDspOglObjPropsStruct ObjBack(0, nullptr);
    // The object image goes the same way back: both values changed above must differ from a fresh
    // structure's only through what the image carried.
    ASSERT_TRUE(VrnDspObjPropsFromImage(ObjImage.data(), ObjImage.size(), ObjBack));
    EXPECT_EQ(ObjBack.SpclPwr.Value, 16);
    EXPECT_EQ(ObjBack.BtrBlndng.Value, 1);
}
