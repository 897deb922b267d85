/* The main window driving its scene on the test X server: the temporary   */
/* display in the views' pixels, key-frame previews and their ownership,   */
/* the view camera coupling, offscreen rendering contexts and the movie and */
/* image capture of animation steps.                                        */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../../render/tests/PlainViewSetup.h"
#include "../../render/tests/RenderTestSupport.h"
#include "FrameTestSupport.h"
#include "GrOglOffscreenWindow.h"
#include "GrOglWindow.h"
#include "MovieReadBack.h"
#include "VrnDB.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspDbObjectLight.h"
#include "VrnDspHexCodec.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspMovieRecorder.h"
#include "VrnDspSceneHost.h"
#include "VrnMdlrFuncInfo.h"
#include "VrnMdlrHostServices.h"

namespace {

/* Colours compare as text, so failures show them.                         */
std::string Rgb(int r, int g, int b)
{
    return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

/* One view looking down the z axis, orthographic, no grid, no gradient.   */
struct OneViewFrame : FrameHolder {
    OneViewFrame() : FrameHolder(Config())
    {
        F->Initialize();
        Pump();
        F->GridShadowProps()->PlaneOn[0] = 0;
        F->GridShadowProps()->HighlightLines = 0;
        gr::OglWindow *V = View();
        SetPlainOrthoView(V);
        F->SetFocusWindow(V->GetId());
    }
    static VrnDspStartupConfigStruct Config()
    {
        VrnDspStartupConfigStruct Cfg;
        Cfg.AppWidth = 900;
        Cfg.AppHeight = 700;
        Cfg.OglSetup = 1;
        Cfg.AppObjectsDir = std::string(TARVEX_BIN_DIR) + "/TarvexData/Objects";
        return Cfg;
    }
    gr::OglWindow *View() const { return F->OglWindow(0); }
    /* Renders view 0 into its back buffer and reads it back.              */
    std::vector<unsigned char> Draw(int &W, int &H) const
    {
        int Polygons = 0;
        EXPECT_TRUE(View()->Render(&Polygons));
        return View()->ReadPixels(&W, &H);
    }
    /* The colour at a world point of the z = 0 plane.                     */
    std::string AtWorld(double x, double y) const
    {
        int W = 0, H = 0;
        std::vector<unsigned char> Px = Draw(W, H);
        gr::Matrix4f M = gr::MultiplyMatrices(View()->ComputeProjectionMatrix(), View()->ComputeViewMatrix());
        float p[4] = {static_cast<float>(x), static_cast<float>(y), 0, 1}, c[4];
        gr::TransformVector(c, M, p);
        int Col = static_cast<int>((c[0] / c[3] + 1) / 2 * W), Row = static_cast<int>((c[1] / c[3] + 1) / 2 * H);
        if (Px.empty() || Col < 0 || Col >= W || Row < 0 || Row >= H)
            return "outside";
        const unsigned char *q = &Px[(static_cast<size_t>(Row) * W + Col) * 3];
        return Rgb(q[0], q[1], q[2]);
    }
};

/* An unlit flat square from corner (x, y) on z = 0. */
VrnDspDbObjectClass *Square(const char *Name, double x, double y, double Side, VrnDspRGBAColourStruct Colour)
{
    VrnDspDbObjectClass *N =
        MakeNode(MakePolyObject(Name, {{{x, y, 0}, {x + Side, y, 0}, {x + Side, y + Side, 0}, {x, y + Side, 0}}}));
    N->CurrentProps.Shading.Value = 0;
    N->CurrentProps.FFaceClr.Value = Colour;
    return N;
}

const VrnDspRGBAColourStruct GlblRedClr{255, 0, 0, 255, 1};

VrnDspDbObjectClass *RedSquare(const char *Name)
{
    return Square(Name, -1, -1, 2, GlblRedClr);
}

const std::string GlblBackground = Rgb(20, 40, 60), GlblRed = Rgb(255, 0, 0), GlblBlue = Rgb(0, 0, 255);

/* In the current context: a 16 x 16 framebuffer cleared black with a red  */
/* square drawn over its middle; "centre corner" colours, or why not.      */
std::string RenderRedSquare(GLuint *FboOut)
{
    GLuint Fbo = 0, Colour = 0;
    glGenFramebuffers(1, &Fbo);
    glGenRenderbuffers(1, &Colour);
    glBindRenderbuffer(GL_RENDERBUFFER, Colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 16, 16);
    glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, Colour);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return "incomplete framebuffer";
    glViewport(0, 0, 16, 16);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 0, 0);
    glBegin(GL_POLYGON);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    unsigned char Px[16 * 16 * 4] = {};
    glReadPixels(0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, Px);
    auto At = [&](int x, int y) {
        return Rgb(Px[(y * 16 + x) * 4], Px[(y * 16 + x) * 4 + 1], Px[(y * 16 + x) * 4 + 2]);
    };
    if (FboOut != nullptr)
        *FboOut = Fbo;
    return At(8, 8) + " " + At(1, 1);
}

} // namespace

TEST(SceneDrive, TemporaryObjectShowsInTheViewAndGoesWhenRemoved)
{
    OneViewFrame H;
    VrnDBClass *DB = VrnDspGetSceneDB();
    ASSERT_EQ(DB, H.F->SceneDB()) << "the main window's database is the program's";
    /* Off the axes lines, inside the square.                               */
    EXPECT_EQ(H.AtWorld(0.5, 0.5), GlblBackground);
    VrnDspDbObjectClass *Preview = RedSquare("Preview");
    DB->AppendTempObject(Preview, true);
    ASSERT_EQ(DB->TempObjects.size(), 1u);
    EXPECT_EQ(H.AtWorld(0.5, 0.5), GlblRed);
    EXPECT_EQ(H.AtWorld(2.5, 2.5), GlblBackground);
    DB->RemoveTempObject(Preview, true);
    EXPECT_TRUE(DB->TempObjects.empty());
    EXPECT_EQ(H.AtWorld(0.5, 0.5), GlblBackground);
}

TEST(SceneDrive, PreviewReplacesTheSceneObjectOfItsNameAndLeavesTheOthersShown)
{
    OneViewFrame H;
    VrnDBClass *DB = H.F->SceneDB();
    VrnDspDbObjectClass *Scene = RedSquare("Shape");
    Scene->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{0, 0, 255, 255, 1};
    DB->AddToActiveScene(Scene, -1);
    /* Two more top-level objects: one beside the square, one in a group. */
    DB->AddToActiveScene(Square("Beside", 2, -1, 1, VrnDspRGBAColourStruct{0, 255, 0, 255, 1}), -1);
    VrnDspDbObjectClass *Group = MakeNode(IPGenLISTObject(nullptr));
    Group->IsFolder = true;
    DB->AddToActiveScene(Group, -1);
    Group->AddChild(Square("Member", -3, 2, 1, GlblRedClr), true);
    EXPECT_EQ(H.AtWorld(0.5, 0.5), GlblBlue);
    EXPECT_EQ(H.AtWorld(2.5, -0.5), Rgb(0, 255, 0));
    EXPECT_EQ(H.AtWorld(-2.5, 2.5), GlblRed);
    /* A smaller red "SHAPE" replaces the square: where only the scene's   */
    /* square lies, the background shows; the other objects stay.          */
    DB->AppendTempObject(Square("SHAPE", 0, 0, 0.8, GlblRedClr));
    EXPECT_EQ(H.AtWorld(0.5, 0.5), GlblRed);
    EXPECT_EQ(H.AtWorld(-0.5, -0.5), GlblBackground);
    EXPECT_EQ(H.AtWorld(2.5, -0.5), Rgb(0, 255, 0));
    EXPECT_EQ(H.AtWorld(-2.5, 2.5), GlblRed);
    DB->ClearTempObjects();
    EXPECT_EQ(H.AtWorld(-0.5, -0.5), GlblBlue);
}

TEST(SceneDrive, KeyFramePreviewsComeAndGoWithoutDanglingNodes)
{
    OneViewFrame H;
    VrnDBClass *DB = H.F->SceneDB();
    VrnDspDbObjectClass *Mover = RedSquare("Mover");
    DB->AddToActiveScene(Mover, -1);
    for (int Round = 0; Round < 3; Round++) {
        SCOPED_TRACE(Round);
        auto *Anim = new VrnDspKeyFrameAnimStruct("Transform", Mover);
        /* Not quiet: each new pose node is shown at once.                  */
        for (int k = 0; k < 3; k++)
            ASSERT_TRUE(Anim->InsertKeyFrame(VrnDspKeyFrameStruct{0, 0, 0, 1.0 * k, 0, 0, 1, {0, 0, 0, 0}, 1, 1.0 * k},
                                             nullptr, false));
        ASSERT_EQ(Anim->KeyFrameNodes.GetNumItems(), 3);
        for (int Again = 0; Again < 2; Again++) {
            Anim->CreatePreviewObjects();
            Anim->BuildAndApply();
            /* Slot 0 is the path (a curve once built), then the poses.     */
            ASSERT_EQ(DB->TempObjects.size(), 4u);
            for (int k = 0; k < 3; k++)
                EXPECT_EQ(DB->TempObjects[static_cast<size_t>(k) + 1], Anim->KeyFrameNodes[k]);
            ASSERT_NE(DB->TempObjects[0]->Obj, nullptr);
            EXPECT_EQ(DB->TempObjects[0]->Obj->ObjType, IP_OBJ_CURVE);
            H.F->RedrawAllWindows();
        }
        /* A key frame removed with its display leaves the list.           */
        EXPECT_EQ(Anim->RemoveKeyFrame(2, true), nullptr);
        EXPECT_EQ(DB->TempObjects.size(), 3u);
        if (Round == 0) {
            /* Ending the preview unlists the poses; the record keeps them. */
            DB->ClearTempObjects();
            EXPECT_TRUE(DB->TempObjects.empty());
            EXPECT_EQ(Anim->KeyFrameNodes.GetNumItems(), 2);
            H.F->RedrawAllWindows();
        }
        /* Deleting the record takes its poses off a running preview.      */
        delete Anim;
        EXPECT_TRUE(DB->BorrowedTempObjects.empty());
        for (VrnDspDbObjectClass *n : DB->TempObjects)
            EXPECT_EQ(n->Obj->ObjType, IP_OBJ_CURVE);
        H.F->RedrawAllWindows();
        DB->ClearTempObjects();
        EXPECT_TRUE(DB->TempObjects.empty());
    }
}

TEST(SceneDrive, CouplingCarriesTheViewIntoTheCameraAndBack)
{
    OneViewFrame H;
    VrnDBClass *DB = H.F->SceneDB();
    ASSERT_NE(DB->ActiveScene, nullptr);
    ASSERT_GE(DB->ActiveScene->Cameras->NumChildren(), 2);
    auto *Camera = dynamic_cast<VrnDspDbObjectCameraClass *>(DB->ActiveScene->Cameras->Child(1));
    ASSERT_NE(Camera, nullptr);
    gr::OglWindow *V = H.View();
    float Offset[3] = {3, -4, 12}, At[3] = {1, 2, 3};
    V->Camera->SetLookAt(Offset, At, 0, 0, 1);
    V->WinProps.Persp.Value = 1;
    V->WinProps.PerspAngle.Value = 33;

    /* No view camera: nothing moves.                                        */
    VrnDspCameraPropsStruct Before = Camera->Props;
    H.F->CoupleViewWithActiveCamera(nullptr);
    EXPECT_EQ(Camera->Props.EyePos[0], Before.EyePos[0]);

    H.F->SetViewCamera(Camera);
    H.F->CoupleViewWithActiveCamera(nullptr);
    const double Eye[3] = {4, -2, 15};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(Camera->Props.EyePos[i], Eye[i], 1e-5);
        EXPECT_NEAR(Camera->Props.LookAtPos[i], At[i], 1e-6);
    }
    EXPECT_EQ(Camera->Props.Perspective, 1);
    EXPECT_DOUBLE_EQ(Camera->Props.FieldOfView, 33);

    /* Looking along +x: the view's eye goes to look-at + 13 x, the camera  */
    /* takes it shifted by the direction, and the view follows the camera:  */
    /* its view matrix maps the camera's eye to the origin and the look-at  */
    /* point onto the negative z axis.                                       */
    const VrnPtType Dir = {1, 0, 0}, Up = {0, 0, 1};
    H.F->SetViewDirection(&Dir, &Up);
    EXPECT_NEAR(Camera->Props.EyePos[0], At[0] + 13 + 1, 1e-4);
    EXPECT_NEAR(Camera->Props.EyePos[1], At[1], 1e-4);
    gr::Matrix4f M = V->ComputeViewMatrix();
    auto Apply = [&](const double p[3], float Out[4]) {
        float q[4] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), 1};
        gr::TransformVector(Out, M, q);
    };
    float e[4], l[4];
    Apply(Camera->Props.EyePos, e);
    Apply(Camera->Props.LookAtPos, l);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(e[i], 0, 1e-3);
    EXPECT_NEAR(l[0], 0, 1e-3);
    EXPECT_NEAR(l[1], 0, 1e-3);
    EXPECT_NEAR(l[2], -14, 1e-3);

    /* A camera outside the active scene is not followed.                  */
    VrnDspDbObjectCameraClass Stray(nullptr, false, false);
    const double StrayEye = Stray.Props.EyePos[0];
    H.F->SetViewCamera(&Stray);
    EXPECT_EQ(H.F->ViewCamera(), nullptr);
    H.F->CoupleViewWithActiveCamera(nullptr);
    EXPECT_EQ(Stray.Props.EyePos[0], StrayEye);
    H.F->SetViewCamera(nullptr);
}

TEST(SceneDrive, OffscreenContextsRenderRedAndStayApart)
{
    OneViewFrame H;
    gr::OglOffscreenWindow *A = H.F->CreateOffscreenWindow();
    ASSERT_NE(A, nullptr);
    ASSERT_EQ(H.F->NumOffscreenWindows(), 1);
    /* Current on return: a framebuffer of its own, a red polygon, pixels. */
    GLuint Fbo = 0, Tex = 0;
    EXPECT_EQ(RenderRedSquare(&Fbo), Rgb(255, 0, 0) + " " + Rgb(0, 0, 0));
    glGenTextures(1, &Tex);
    glBindTexture(GL_TEXTURE_2D, Tex);
    EXPECT_TRUE(glIsTexture(Tex));

    /* A second context does not see the first one's objects.               */
    gr::OglOffscreenWindow *B = H.F->CreateOffscreenWindow();
    ASSERT_NE(B, nullptr);
    EXPECT_FALSE(glIsTexture(Tex));
    EXPECT_FALSE(glIsFramebuffer(Fbo));

    /* The views still draw with their own context afterwards.             */
    EXPECT_EQ(H.AtWorld(0.5, 0.5), GlblBackground);

    EXPECT_TRUE(H.F->DestroyOffscreenWindow(A));
    EXPECT_FALSE(H.F->DestroyOffscreenWindow(A));
    EXPECT_EQ(H.F->NumOffscreenWindows(), 1);
    /* B stays until the main window goes.                                  */
}

TEST(SceneDrive, AnimationStepsRecordAMovieAndAnImageOfTheFocusedView)
{
    OneViewFrame H;
    gr::OglWindow *V = H.View();
    /* A red square in the upper half tells the rows apart.                 */
    VrnDspDbObjectClass *Square = MakeNode(MakePolyObject("Marker", {{{-1, 1, 0}, {1, 1, 0}, {1, 3, 0}, {-1, 3, 0}}}));
    Square->CurrentProps.Shading.Value = 0;
    Square->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{255, 0, 0, 255, 1};
    H.F->SceneDB()->AppendTempObject(Square);
    ASSERT_EQ(H.AtWorld(0, 2), GlblRed);
    ASSERT_EQ(H.AtWorld(0, -2), GlblBackground);
    int W = 0, Ht = 0;
    H.Draw(W, Ht);
    ASSERT_EQ(W % 4, 0);
    /* Where the square's centre and a point below it land, rows from top. */
    gr::Matrix4f M = gr::MultiplyMatrices(V->ComputeProjectionMatrix(), V->ComputeViewMatrix());
    auto Pixel = [&](float x, float y, int &Col, int &Row) {
        float p[4] = {x, y, 0, 1}, c[4];
        gr::TransformVector(c, M, p);
        Col = static_cast<int>((c[0] / c[3] + 1) / 2 * W);
        Row = Ht - 1 - static_cast<int>((c[1] / c[3] + 1) / 2 * Ht);
    };
    int SqCol, SqRow, LowCol, LowRow;
    Pixel(0, 2, SqCol, SqRow);
    Pixel(0, -2, LowCol, LowRow);

    const std::string Base = "/tmp/tarvex_capture_" + std::to_string(getpid());
    const std::string MoviePath = Base + ".avi", ImagePath = Base + ".png";
    VrnDspMovieRecorderClass Recorder;
    ASSERT_TRUE(Recorder.OpenMovie(MoviePath.c_str(), *V));
    for (int k = 0; k < 5; k++) {
        V->WinProps.BgClr.Value = VrnDspRGBAColourStruct{static_cast<unsigned char>(20 + 40 * k), 40, 60, 255, 1};
        /* Image and movie frame of the same step: the same render serves both. */
        H.F->SetupMovieCapture(k == 2 ? ImagePath.c_str() : nullptr, &Recorder, 0.25 * k);
        EXPECT_EQ(V->PendingMovie, &Recorder);
        H.F->RedrawAllWindows();
        EXPECT_EQ(V->PendingMovie, nullptr);
        EXPECT_TRUE(V->PendingImage.empty());
    }
    EXPECT_DOUBLE_EQ(H.F->AnimationTime(), 1.0);
    EXPECT_TRUE(H.F->AnimationRunning());
    EXPECT_EQ(Recorder.MovieFrameIndex(), 5);
    ASSERT_TRUE(Recorder.CloseMovie());

    MovieReadBack Movie(MoviePath);
    ASSERT_TRUE(Movie.Opened);
    EXPECT_EQ(Movie.FramesReported, 5);
    EXPECT_EQ(Movie.Width, W);
    EXPECT_EQ(Movie.Height, Ht);
    ASSERT_EQ(Movie.Frames.size(), 5u);
    for (size_t k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Movie.Rgb(k, SqCol, SqRow), GlblRed);
        EXPECT_EQ(Movie.Rgb(k, LowCol, LowRow), Rgb(20 + 40 * static_cast<int>(k), 40, 60));
    }

    wxImage Image;
    ASSERT_TRUE(Image.LoadFile(wxString::FromUTF8(ImagePath)));
    EXPECT_EQ(Image.GetWidth(), W);
    EXPECT_EQ(Image.GetHeight(), Ht);
    EXPECT_EQ(Rgb(Image.GetRed(SqCol, SqRow), Image.GetGreen(SqCol, SqRow), Image.GetBlue(SqCol, SqRow)), GlblRed);
    EXPECT_EQ(Rgb(Image.GetRed(LowCol, LowRow), Image.GetGreen(LowCol, LowRow), Image.GetBlue(LowCol, LowRow)),
              Rgb(100, 40, 60));
    std::remove(MoviePath.c_str());
    std::remove(ImagePath.c_str());

    /* Without a focused view nothing is handed out, with a warning.       */
    H.F->SetFocusWindow(wxID_NONE);
    H.F->SetupMovieCapture(nullptr, &Recorder, 2.0);
    EXPECT_EQ(V->PendingMovie, nullptr);
    EXPECT_NE(PaneText(H.F, VrnDspFrameClass::PAGE_GENERAL).find("No window is in focus to save movie/images."),
              std::string::npos);
    EXPECT_DOUBLE_EQ(H.F->AnimationTime(), 2.0);
}

TEST(SceneDrive, PluginsGetOffscreenContextsOnTheirOwnThreads)
{
    OneViewFrame H;
    VrnMdlrHostServicesClass *S = &VrnMdlrHostServices();
    std::string Seen;
    std::thread Worker([&] {
        VrnMdlrFuncInfoClass FI(0, nullptr);
        gr::OglOffscreenWindow *W = S->CreateNewOffscreenWindow(&FI);
        if (W == nullptr) {
            Seen = "no window";
            return;
        }
        Seen = RenderRedSquare(nullptr);
        S->ReleaseOffscreenWindow(&FI, W);
    });
    Worker.join();
    EXPECT_EQ(Seen, Rgb(255, 0, 0) + " " + Rgb(0, 0, 0));
    EXPECT_EQ(H.F->NumOffscreenWindows(), 0);
    /* An unknown handle is reported and changes nothing.                   */
    VrnMdlrFuncInfoClass FI(0, nullptr);
    int Dummy = 0;
    S->ReleaseOffscreenWindow(&FI, reinterpret_cast<gr::OglOffscreenWindow *>(&Dummy));
    EXPECT_NE(PaneText(H.F, VrnDspFrameClass::PAGE_GENERAL).find("ReleaseOffscreenWindow: unknown offscreen window."),
              std::string::npos);
    EXPECT_EQ(H.AtWorld(0.5, 0.5), GlblBackground);
}

TEST(SceneDrive, StoredAxesAndGridRecordsShapeTheSceneAndCancelRestoresThem)
{
    VrnDspAxesPropsStruct Axes;
    VrnDspAxesPropsInit(&Axes);
    Axes.Visible = 0;
    Axes.Scale = 2.5;
    VrnDspGridShadowPropsStruct Grid;
    VrnDspGridShadowPropsInit(&Grid);
    Grid.PlaneOn[0] = 1;
    Grid.PlaneOn[1] = 1;
    Grid.PlaneOn[2] = 0;
    VrnDspStartupConfigStruct Cfg = OneViewFrame::Config();
    char *AxesHex = VrnDspHexEncode(&Axes, sizeof(Axes)), *GridHex = VrnDspHexEncode(&Grid, sizeof(Grid));
    Cfg.AxesPanel = AxesHex;
    Cfg.GridShadowPanel = GridHex;
    free(AxesHex);
    free(GridHex);
    FrameHolder H(Cfg);
    H.F->Initialize();
    Pump();
    VrnDBClass *DB = H.F->SceneDB();

    /* One grid rectangle per plane switched on.                            */
    int Rects = 0;
    for (IPPolygonStruct *Pl = DB->Grid->Obj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        Rects++;
    EXPECT_EQ(Rects, 2);
    /* The scene's new axes follow the stored record.                       */
    std::vector<VrnDspDbObjectClass *> AxesNodes = DB->AxesNodes();
    ASSERT_FALSE(AxesNodes.empty());
    VrnDspDbObjectClass *Active = AxesNodes[0];
    /* Index 0 is the shipped set: all three axes, not the x axis alone.   */
    EXPECT_EQ(Active->NumChildren(), 3);
    EXPECT_FALSE(Active->CurrentProps.Visible.GetValue());
    EXPECT_DOUBLE_EQ(Active->Matrix[0][0], 2.5);

    /* Edited in the panels, then cancelled: the records and the scene     */
    /* return to what they were. Plain panels stand for the panels' layer.  */
    auto Plain = [](wxWindow *Parent, int Id, VrnDspDbObjectClass *) { return new VrnDspPanelClass(Parent, Id); };
    VrnDspSetPanelFactory(VRN_DSP_PANEL_AXES, Plain);
    VrnDspSetPanelFactory(VRN_DSP_PANEL_GRID_SHADOW, Plain);
    H.F->OpenPanel("Axes", VRN_DSP_PANEL_AXES, nullptr, 0, 0, true);
    H.F->OpenPanel("Grid", VRN_DSP_PANEL_GRID_SHADOW, nullptr, 0, 0, true);
    H.F->AxesProps()->Visible = 1;
    H.F->AxesProps()->Scale = 4;
    H.F->ApplyAxesSettings();
    H.F->GridShadowProps()->PlaneOn[2] = 1;
    H.F->ApplyGridSettings();
    EXPECT_TRUE(Active->CurrentProps.Visible.GetValue());
    EXPECT_DOUBLE_EQ(Active->Matrix[0][0], 4);
    for (VrnDspPanelType Type : {VRN_DSP_PANEL_AXES, VRN_DSP_PANEL_GRID_SHADOW}) {
        VrnDspPanelClass *Panel = H.F->PanelOfType(Type);
        ASSERT_NE(Panel, nullptr);
        H.F->ClosePanel(Panel, Type, false, nullptr);
        VrnDspSetPanelFactory(Type, nullptr);
    }
    EXPECT_FALSE(Active->CurrentProps.Visible.GetValue());
    EXPECT_DOUBLE_EQ(Active->Matrix[0][0], 2.5);
    Rects = 0;
    for (IPPolygonStruct *Pl = DB->Grid->Obj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        Rects++;
    EXPECT_EQ(Rects, 2);
}

namespace {

VrnDspPanelClass *PlainNodePanel(wxWindow *Parent, int Id, VrnDspDbObjectClass *)
{
    return new VrnDspPanelClass(Parent, Id);
}

VrnDspPanelClass *OnlyPanel(VrnDspFrameClass *F, const char *Title)
{
    wxAuiNotebook *Book = F->PanelNotebook();
    for (size_t i = 0; i < Book->GetPageCount(); i++)
        if (Book->GetPageText(i) == Title)
            return static_cast<VrnDspPanelClass *>(Book->GetPage(i));
    return nullptr;
}

} // namespace

TEST(SceneDrive, CancelledCameraAndLightPanelsPutTheViewAndTheNodesBack)
{
    VrnDspSetPanelFactory(VRN_DSP_PANEL_CAMERA, PlainNodePanel);
    VrnDspSetPanelFactory(VRN_DSP_PANEL_LIGHT, PlainNodePanel);
    {
        OneViewFrame H;
        VrnDspFrameClass *F = H.F;
        VrnDBClass *DB = F->SceneDB();
        auto *Camera = dynamic_cast<VrnDspDbObjectCameraClass *>(DB->ActiveScene->Cameras->Child(1));
        ASSERT_NE(Camera, nullptr);
        F->SetViewCamera(Camera);
        F->CoupleViewWithActiveCamera(nullptr);
        const VrnDspCameraPropsStruct Opened = Camera->Props;

        F->OpenPanel(nullptr, VRN_DSP_PANEL_CAMERA, Camera, 0, 0, false);
        VrnDspCameraPropsStruct Moved = Opened;
        Moved.EyePos[0] += 20;
        Moved.EyePos[2] -= 3;
        F->UpdateCameraFromPanel(Moved, Camera, false);
        VrnDspCameraPropsStruct ViewRec;
        VrnDspGetViewCamera(H.View(), &ViewRec);
        EXPECT_NEAR(ViewRec.EyePos[0], Moved.EyePos[0], 1e-4);

        /* Cancel: the node and the view that follows it go back.          */
        VrnDspPanelClass *Panel = OnlyPanel(F, "Camera");
        ASSERT_NE(Panel, nullptr);
        F->ClosePanel(Panel, VRN_DSP_PANEL_CAMERA, false, Camera);
        EXPECT_EQ(F->NumCameraPanels(), 0);
        VrnDspGetViewCamera(H.View(), &ViewRec);
        for (int i = 0; i < 3; i++) {
            EXPECT_DOUBLE_EQ(Camera->Props.EyePos[i], Opened.EyePos[i]) << i;
            EXPECT_NEAR(ViewRec.EyePos[i], Opened.EyePos[i], 1e-4) << i;
        }

        /* A camera the views do not follow leaves the view alone.        */
        auto *Other = dynamic_cast<VrnDspDbObjectCameraClass *>(DB->ActiveScene->Cameras->Child(0));
        ASSERT_NE(Other, nullptr);
        F->OpenPanel(nullptr, VRN_DSP_PANEL_CAMERA, Other, 0, 0, false);
        Other->Props.EyePos[0] += 50;
        F->ClosePanel(OnlyPanel(F, "Camera"), VRN_DSP_PANEL_CAMERA, false, Other);
        VrnDspGetViewCamera(H.View(), &ViewRec);
        EXPECT_NEAR(ViewRec.EyePos[0], Opened.EyePos[0], 1e-4);

        /* Closing a light panel, kept or not, rebuilds the light's parts.  */
        auto *Light = dynamic_cast<VrnDspDbObjectLightClass *>(DB->ActiveScene->Lights->Child(0));
        ASSERT_NE(Light, nullptr);
        std::vector<VrnDspDbObjectClass *> Parts;
        Light->CollectLeaves(Parts);
        ASSERT_FALSE(Parts.empty());
        for (bool Keep : {true, false}) {
            F->OpenPanel(nullptr, VRN_DSP_PANEL_LIGHT, Light, 0, 0, false);
            for (VrnDspDbObjectClass *P : Parts)
                P->CurrentProps.LstNeedsUpd.Value = false;
            /* Frozen, so no render consumes the marks before they are read. */
            F->SetFrozen(true);
            F->ClosePanel(OnlyPanel(F, "Light"), VRN_DSP_PANEL_LIGHT, Keep, Light);
            F->SetFrozen(false);
            EXPECT_EQ(F->NumLightPanels(), 0);
            for (VrnDspDbObjectClass *P : Parts)
                EXPECT_TRUE(P->CurrentProps.LstNeedsUpd.Value) << Keep;
        }
        F->SetViewCamera(nullptr);
    }
    VrnDspSetPanelFactory(VRN_DSP_PANEL_CAMERA, nullptr);
    VrnDspSetPanelFactory(VRN_DSP_PANEL_LIGHT, nullptr);
}

TEST(SceneDrive, NewCamerasTakeTheViewAndAreNumbered)
{
    OneViewFrame H;
    VrnDspFrameClass *F = H.F;
    VrnDspDbObjectClass *Cameras = F->SceneDB()->ActiveScene->Cameras;
    int Before = Cameras->NumChildren();
    float Offset[3] = {2, -6, 3}, At[3] = {-1, 4, 0.5f};
    H.View()->Camera->SetLookAt(Offset, At, 0, 0, 1);

    VrnDspDbObjectCameraClass *First = F->NewCameraFromView();
    ASSERT_NE(First, nullptr);
    EXPECT_STREQ(First->GetName(), "CAMERA1");
    EXPECT_EQ(Cameras->NumChildren(), Before + 1);
    EXPECT_EQ(Cameras->Child(Before), First);
    EXPECT_EQ(F->ViewCamera(), First);
    EXPECT_NE(PaneText(F, 0).find("Processed \"CAMERA1\" successfully.\n"), std::string::npos);
    /* The camera sits where the view's eye was, looking at its target.   */
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(First->Props.EyePos[i], At[i] + Offset[i], 1e-4) << i;
        EXPECT_NEAR(First->Props.LookAtPos[i], At[i], 1e-4) << i;
        EXPECT_DOUBLE_EQ(First->SavedCamProps.EyePos[i], First->Props.EyePos[i]) << i;
    }

    VrnDspDbObjectCameraClass *Second = F->NewCameraFromView();
    ASSERT_NE(Second, nullptr);
    EXPECT_STREQ(Second->GetName(), "CAMERA2");
    EXPECT_EQ(F->ViewCamera(), Second);
    F->SetViewCamera(nullptr);
}
