/* A real view on the test X server: pixels read back from its back buffer. */
#include "GrViewHost.h"
#include "ViewTestFixture.h"
#include "VrnDB.h"
#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/mat_lib.h"

TEST_F(ViewTest, PolygonIsDrawnInItsColourOnTheBackgroundInsideTheBorder)
{
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 200, 100, 50);
    Scene.Nodes = {N};
    EXPECT_EQ(Draw(), 1);
    ASSERT_GT(W, 20);
    ASSERT_GT(H, 20);
    ExpectColour(W / 2, H / 2, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50)); /* The square covers the centre. */
    ExpectColour(W / 2 + 8, H / 2 + 5, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50));
    ExpectColour(10, H / 2, 20, 40, 60); /* Outside it the background. */
    ExpectColour(W / 2, H - 10, 20, 40, 60);
    ExpectColour(0, H / 2, 0, 255, 255); /* Inactive border: cyan. */
    View->SetActive(true);
    Draw();
    ExpectColour(W / 2, 0, 0, 0, 255); /* Active: blue. */
    View->SetDragging(true);
    Draw();
    ExpectColour(W - 1, H / 2, 255, 0, 0); /* Dragging: red. */

    /* Seen from behind the square's front face is culled. */
    float Behind[3] = {0, 0, -10}, Origin[3] = {0, 0, 0};
    View->Camera->SetLookAt(Behind, Origin, 0, 1, 0);
    Draw();
    ExpectColour(W / 2, H / 2, 20, 40, 60);
    delete N;
}

TEST_F(ViewTest, GradientBackgroundBlendsTheFourCorners)
{
    View->WinProps.GradientBgClr.Value = 1;
    View->WinProps.BgClr.Value = VrnDspRGBAColourStruct{255, 0, 0, 255, 1}; /* Top left. */
    View->WinProps.TopRightBgClr.Value = VrnDspRGBAColourStruct{0, 255, 0, 255, 1};
    View->WinProps.BotLeftBgClr.Value = VrnDspRGBAColourStruct{0, 0, 255, 255, 1};
    View->WinProps.BotRightBgClr.Value = VrnDspRGBAColourStruct{255, 255, 255, 255, 1};
    Draw();
    /* Rows are bottom first: a pixel near the bottom-left is mostly blue. */
    const unsigned char *BL = At(8, 8), *TL = At(8, H - 9);
    EXPECT_GT(BL[2], 200);
    EXPECT_LT(BL[0], 60);
    EXPECT_GT(TL[0], 200);
    EXPECT_LT(TL[2], 80); /* About 6 % blue in linear light. */
}

TEST_F(ViewTest, LitCubeShowsItsColourAndCountsSixPolygons)
{
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("cube", CubeFaces(1.0)));
    N->CurrentProps.Shading.Value = 2;
    N->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{0, 200, 0, 255, 1};
    Scene.Nodes = {N};
    /* Seen at a slant, so the head light's specular peak misses the faces. */
    float Slant[3] = {4, 3, 10}, Origin[3] = {0, 0, 0};
    View->Camera->SetLookAt(Slant, Origin, 0, 1, 0);
    EXPECT_EQ(Draw(), 6);
    const unsigned char *c = At(W / 2, H / 2);
    /* Diffusely lit green with the ambient's small red share, no white. */
    EXPECT_GT(c[1], 150);
    EXPECT_LT(c[0], 90);
    delete N;
}

/* A lit sphere with wireframe (indexed elements over the shared vertices)  */
/* and vertex normals (own vertices, no indices): the static frame equals    */
/* the dynamic one pixel for pixel.                                          */
TEST_F(ViewTest, SixtiethUnchangedFrameMakesTheCacheStaticAndItStillDraws)
{
    VrnDspDbObjectClass *N = MakeNode(MakeSphere(1.0, 24, 12));
    N->CurrentProps.Shading.Value = 3;
    N->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{250, 250, 0, 255, 1};
    N->CurrentProps.DrwWrfrm.Value = 1;
    N->CurrentProps.DrwVNrml.Value = 1;
    N->CurrentProps.RelNLen.Value = -0.3; /* Normals pointing out of the sphere. */
    Scene.Nodes = {N};
    Draw(); /* Builds the cache. */
    auto *Cache = dynamic_cast<OglRenderingCacheBase *>(N->RenderCache);
    ASSERT_NE(Cache, nullptr);
    EXPECT_EQ(Cache->Usage, OGL_USAGE_DYNAMIC);
    for (int i = 1; i < 60; i++)
        Draw();
    EXPECT_EQ(Cache->UnchangedFrames, 59);
    EXPECT_EQ(Cache->Usage, OGL_USAGE_DYNAMIC);
    std::vector<unsigned char> Dynamic = Px;
    Draw();
    EXPECT_EQ(Cache->Usage, OGL_USAGE_STATIC);
    EXPECT_TRUE(Cache->Builder.ElementSources.empty()); /* CPU arrays freed. */
    ASSERT_EQ(Cache->Elements.size(), 3u); /* Faces, wireframe, normals. */
    for (const auto &E : Cache->Elements)
        EXPECT_TRUE(static_cast<Ogl1RenderingCacheElement &>(*E).IsResident());
    Draw();
    EXPECT_TRUE(Px == Dynamic) << "static buffers draw what the CPU arrays drew";
    const unsigned char *c = At(W / 2 + 3, H / 2 + 3);
    EXPECT_GT(c[0], 100); /* Lit yellow faces. */
    EXPECT_GT(c[1], 100);
    EXPECT_LT(c[2], c[0] - 60);
    /* A change rebuilds it dynamic. */
    N->GetSetLstNeedsUpd(1);
    Draw();
    EXPECT_EQ(Cache->Usage, OGL_USAGE_DYNAMIC);
    EXPECT_EQ(Cache->UnchangedFrames, 0);
    EXPECT_TRUE(Px == Dynamic);
    delete N;
}

TEST_F(ViewTest, EmptyDegenerateAndNaNObjectsDrawNothingAndDoNotCrash)
{
    LogRecorder Log;
    double NaN = std::numeric_limits<double>::quiet_NaN();
    VrnDspDbObjectClass *NoObject = MakeNode(nullptr);
    VrnDspDbObjectClass *Empty = MakeNode(IPGenLISTObject(nullptr));
    VrnDspDbObjectClass *Line = MakeNode(MakePolyObject("two", {{{0, 0, 0}, {1, 1, 0}}}));
    VrnDspDbObjectClass *Bad = MakeNode(MakePolyObject("nan", {{{NaN, 0, 0}, {1, 0, 0}, {0, NaN, 0}}}));
    VrnDspDbObjectClass *Good = UnlitSquare(0.5, 10, 250, 10);
    Scene.Nodes = {NoObject, Empty, Line, Bad, Good};
    EXPECT_EQ(Draw(), 1);
    ExpectColour(W / 2, H / 2, ShownUnlit(10), ShownUnlit(250), ShownUnlit(10));
    ExpectColour(W / 2 + 30, H / 2, 20, 40, 60);
    /* Nodes without geometry are never given a cache. */
    EXPECT_EQ(NoObject->RenderCache, nullptr);
    EXPECT_EQ(Empty->RenderCache, nullptr);
    EXPECT_TRUE(Log.Has("object \"nan\""));
    for (auto *n : Scene.Nodes)
        delete n;
}

TEST_F(ViewTest, LinearFogBlendsByEyeDistanceBetweenTheClippingPlanes)
{
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 200, 100, 50);
    Scene.Nodes = {N};
    View->WinProps.DepthCue.Value = 3;
    View->WinProps.DepthCueClr.Value = VrnDspRGBAColourStruct{255, 255, 255, 255, 1};
    Draw();
    /* The square lies 10 units from the eye: f = (100 - 10) / (100 - 0.1). */
    double f = 90.0 / 99.9;
    /* Mixed with the white fog in linear light. */
    ExpectColour(W / 2, H / 2, ShownLit(f + (1 - f) / std::pow(200 / 255.0, 2.2), 200),
                 ShownLit(f + (1 - f) / std::pow(100 / 255.0, 2.2), 100),
                 ShownLit(f + (1 - f) / std::pow(50 / 255.0, 2.2), 50), 3);
    ExpectColour(10, H / 2, 20, 40, 60); /* The background is cleared, not fogged. */
    delete N;
}

TEST_F(ViewTest, AccumulationAntiAliasingBlendsEdgesButKeepsInteriors)
{
    /* A triangle with a slanted edge across the view's centre. */
    VrnDspDbObjectClass *N = SlantedTriangle();
    Scene.Nodes = {N};
    Draw();
    EXPECT_EQ(MixedPixels(), 0) << "without anti-aliasing every pixel is object or background";
    View->WinProps.AntiAlias.Value = 8;
    Draw();
    EXPECT_GT(MixedPixels(), 20) << "the slanted edge gets partial coverage";
    ExpectColour(W / 4, H / 2, ShownUnlit(250), ShownUnlit(250), ShownUnlit(250),
                 3); /* Inside: still the full colour. */
    ExpectColour(W - 12, H - 12, 20, 40, 60, 3); /* Far outside: background. */
    delete N;
}

TEST(ViewHost, RedrawAllRendersTheSceneSourceOfEveryView)
{
    wxFrame *F = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(160, 120));
    OglViewHost Host(F);
    F->Show();
    Pump();
    ListScene Scene;
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("cube", CubeFaces(1.0)));
    Scene.Nodes = {N};
    Host.SetSceneSource(&Scene);
    EXPECT_EQ(Host.NumViews(), 1);
    EXPECT_EQ(Host.RedrawAll(), 6);
    EXPECT_EQ(Host.RedrawAll(), 6);
    Scene.Nodes.clear();
    EXPECT_EQ(Host.RedrawAll(), 0);
    delete N;
    F->Destroy();
    Pump();
}

TEST_F(ViewTest, SelectedAndHighlightedNodesTakeTheConfiguredColours)
{
    VrnDspConfigPropsStruct Cfg;
    VrnDspConfigPropsInit(&Cfg);
    Cfg.HgltSelection = 1;
    Cfg.Slct1 = VrnDspRGBAStruct{10, 220, 30, 255, 1};
    Cfg.High1 = VrnDspRGBAStruct{240, 10, 240, 255, 1};
    Cfg.High2 = VrnDspRGBAStruct{240, 240, 10, 255, 1};
    Cfg.High3 = VrnDspRGBAStruct{10, 240, 240, 255, 1};
    Renderer.SetConfig(&Cfg);
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 200, 100, 50);
    Scene.Nodes = {N};
    struct {
        int Selection, Picked, Highlight;
        bool Active;
        int r, g, b;
    } Cases[] = {
        {1, 0, 0, false, 10, 220, 30}, /* Selected: Slct1 in any view. */
        {0, 1, 0, false, 10, 220, 30}, /* Selected flag of a whole-object pick. */
        {0, 1, 2, true, 10, 220, 30}, /* Selection wins over highlight. */
        {0, 0, 1, true, 240, 10, 240}, /* Highlight level 1 in the active view. */
        {0, 0, 2, true, 240, 240, 10},  {0, 0, 3, true, 10, 240, 240},
        {0, 0, 7, true, 240, 10, 240}, /* Other levels: High1. */
        {0, 0, 1, false, 200, 100, 50}, /* Inactive view: own colour. */
        {0, 0, 0, true, 200, 100, 50},
    };
    for (auto &c : Cases) {
        N->SelectionState = c.Selection;
        N->PickedWhole = static_cast<unsigned char>(c.Picked);
        N->HighlightState = c.Highlight;
        View->SetActive(c.Active);
        Draw();
        ExpectColour(W / 2, H / 2, ShownUnlit(c.r), ShownUnlit(c.g), ShownUnlit(c.b));
    }
    Cfg.HgltSelection = 0;
    N->SelectionState = 1;
    Draw();
    /* Switch off: no selection colour. */
    ExpectColour(W / 2, H / 2, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50));
    Renderer.SetConfig(nullptr);
    delete N;
}

/* A white, smooth-shaded sphere without specular share under directional   */
/* lights, no ambient light: diffuse = light colour x max(0, n . l) in     */
/* linear light.                                                             */
TEST_F(ViewTest, SceneLightsLightTheSphereAndAdd)
{
    VrnDspDbObjectClass *S = WhiteSphere(View->WinProps, 64, 32);
    Scene.Nodes = {S};
    VrnDspDbObjectLightClass *Red = DirectionalLight(1, 0, 0, 255, 0, 0), *Green = DirectionalLight(0, 0, 1, 0, 255, 0);
    /* The visible points (+-0.7, 0, 0.714) of the sphere. */
    const float x = 0.7f, z = std::sqrt(1 - x * x);
    const int RedLit = ShownLit(x, 255), GreenLit = ShownLit(z, 255);
    struct {
        std::vector<VrnDspDbObjectClass *> Lights;
        int r, g;
    } Cases[] = {
        {{Red}, RedLit, 0},
        {{Green}, 0, GreenLit},
        {{Red, Green}, RedLit, GreenLit},
    };
    for (auto &c : Cases) {
        Scene.Lights = c.Lights;
        Draw();
        const unsigned char *Lit = AtWorld(x, 0, z), *Far = AtWorld(-x, 0, z);
        EXPECT_NEAR(Lit[0], c.r, 12) << c.Lights.size();
        EXPECT_NEAR(Lit[1], c.g, 12) << c.Lights.size();
        EXPECT_LT(Lit[2], 8);
        /* Away from the red light the sphere is dark; green lights it evenly. */
        EXPECT_LT(Far[0], 8);
        EXPECT_NEAR(Far[1], c.g, 12);
        ExpectColour(4, 4, 20, 40, 60);
    }
    /* A light switched off gives no light, and the others keep their slots. */
    Red->Props.Active = 0;
    Scene.Lights = {Red, Green};
    Draw();
    EXPECT_LT(AtWorld(x, 0, z)[0], 8);
    EXPECT_NEAR(AtWorld(x, 0, z)[1], GreenLit, 12);
    delete Red;
    delete Green;
    delete S;
}

/* Grid lines: red, one pixel (minor) or three (major) wide, planes fully   */
/* transparent, seen from above in the orthographic view.                   */
class GridViewTest : public ViewTest {
protected:
    VrnDspGridShadowPropsStruct Rec;
    void SetUp() override
    {
        ViewTest::SetUp();
        VrnDspGridShadowPropsInit(&Rec);
        Rec.PlaneSize = 2.0;
        Rec.Transparency = 1.0;
        Rec.TransStep = 0.5;
        Rec.HighlightEvery = 0;
        Rec.GridColor = VrnDspRGBAStruct{255, 0, 0, 255, 1};
        Scene.Grid = &Rec;
    }
    /* Lengths of the runs of red pixels along a row, left to right. */
    std::vector<int> RedRuns(int Row) const
    {
        std::vector<int> Runs;
        int n = 0;
        for (int x = 6; x < W - 6; x++) {
            const unsigned char *p = At(x, Row);
            bool Red = p[0] > 200 && p[1] < 60 && p[2] < 60;
            if (Red)
                n++;
            if ((!Red || x == W - 7) && n > 0) {
                Runs.push_back(n);
                n = 0;
            }
        }
        return Runs;
    }
};

TEST_F(GridViewTest, LinesLieAtTheConfiguredSpacing)
{
    View->SetSize(320, 240);
    Frame->SetClientSize(320, 240);
    Pump();
    float Offset[3] = {0, 0, 6}, Origin[3] = {0, 0, 0};
    View->Camera->SetLookAt(Offset, Origin, 0, 1, 0);
    Draw();
    int Col, Row;
    WorldToPixel(0, 0.25f, 0, Col, Row); /* Between two horizontal lines. */
    std::vector<int> Runs = RedRuns(Row);
    ASSERT_EQ(Runs.size(), 9u) << "x = -2, -1.5, ..., 2";
    for (int i = -4; i <= 4; i++) {
        int c, r;
        WorldToPixel(i * 0.5f, 0.25f, 0, c, r);
        bool Hit = false;
        for (int d = -1; d <= 1; d++)
            Hit = Hit || At(c + d, Row)[0] > 200;
        EXPECT_TRUE(Hit) << "line x = " << i * 0.5;
        WorldToPixel(i * 0.5f + 0.25f, 0.25f, 0, c, r);
        if (i < 4)
            ExpectColour(c, Row, 20, 40, 60); /* Between the lines: background. */
    }
    WorldToPixel(2.4f, 0, 0, Col, Row); /* Beyond the plane's edge: nothing. */
    ExpectColour(Col, Row, 20, 40, 60);

    /* Period 2: lines 0, +-2, +-4 are major (3 pixels), the others minor. */
    Rec.HighlightEvery = 2; /* A new period rebuilds the lines. */
    Draw();
    WorldToPixel(0, 0.25f, 0, Col, Row);
    Runs = RedRuns(Row);
    ASSERT_EQ(Runs.size(), 9u);
    for (int i = 0; i < 9; i++) {
        if ((i - 4) % 2 == 0)
            EXPECT_GE(Runs[i], 3) << "major line " << i - 4;
        else
            EXPECT_LE(Runs[i], 2) << "minor line " << i - 4;
    }

    /* The plane switched off: no lines. */
    Rec.PlaneOn[0] = 0;
    Draw();
    EXPECT_TRUE(RedRuns(Row).empty());
}

TEST_F(GridViewTest, TranslucentPlaneTintsTheBackground)
{
    Rec.Transparency = 0.5;
    Rec.GridColor = VrnDspRGBAStruct{255, 0, 0, 255, 1};
    Rec.PlaneColor[0] = VrnDspRGBAStruct{255, 255, 255, 255, 1};
    View->WinProps.AmbntIntnsty.Value = VrnDspRGBAColourStruct{255, 255, 255, 255, 1};
    Draw();
    /* Lit plane at least half white over the background, between lines. */
    const unsigned char *p = AtWorld(0.25f, 0.25f, 0);
    EXPECT_GT(p[1], 140);
    EXPECT_GT(p[2], 140);
    const unsigned char *Out = AtWorld(2.4f, 0.25f, 0);
    EXPECT_NEAR(Out[1], 40, 2);
}

TEST_F(ViewTest, AxesNodeIsDrawnAndItsAbsenceReported)
{
    VrnDspDbObjectClass *Axes = UnlitSquare(0.5, 250, 0, 250);
    Scene.KeepsAxes = true;
    Scene.Axes = Axes;
    {
        LogRecorder Log;
        Draw();
        ExpectColour(W / 2, H / 2, ShownUnlit(250), ShownUnlit(0), ShownUnlit(250));
        EXPECT_FALSE(Log.Has("No axes were found to display."));
    }
    Scene.Axes = nullptr;
    LogRecorder Log;
    Draw();
    ExpectColour(W / 2, H / 2, 20, 40, 60);
    EXPECT_TRUE(Log.Has("No axes were found to display."));
    delete Axes;
}

/* The default axes file: a list of axes sets; its one set holds three    */
/* polylines, each with its own RGB attribute, drawn through the node tree */
/* the scene builds for it.                                                 */
TEST_F(ViewTest, AxesMembersDrawInTheirOwnColours)
{
    VrnBType OldFlatten = IPSetFlattenObjects(0);
    IPObjectStruct *PObj = VrnDspReadGeometryFile(TARVEX_SOURCE_DIR "/data/TarvexData/Objects/TarvexAxes.vtd");
    IPSetFlattenObjects(OldFlatten);
    ASSERT_NE(PObj, nullptr);
    auto *Axes = new VrnDspDbObjectClass(PObj, VRN_DSP_KIND_AXES, nullptr, false, false);
    ASSERT_EQ(Axes->NumChildren(), 1);
    ASSERT_EQ(Axes->Child(0)->NumChildren(), 3);
    Scene.KeepsAxes = true;
    Scene.Axes = Axes;
    float Eye[3] = {3, 2, 4}, Origin[3] = {0, 0, 0};
    View->Camera->SetLookAt(Eye, Origin, 0, 0, 1);
    Draw();
    /* Near the middle of each axis. */
    const struct {
        float p[3];
        int r, g, b;
    } Cases[] = {
        {{0.5f, 0, 0}, 255, 0, 0},
        {{0, 0.5f, 0}, 0, 255, 0},
        {{0, 0, 0.5f}, 0, 0, 255},
    };
    for (const auto &C : Cases)
        EXPECT_TRUE(ColourNear(C.p, C.r, C.g, C.b)) << C.r << "," << C.g << "," << C.b;
    delete Axes;
}

/* A cube read without plane entries, smooth shading, one white directional */
/* light along (0.8, 0, 0.6): each visible face is lit by n . l in linear */
/* light.                                                                    */
TEST_F(ViewTest, CubeWithoutPlanesShadesEachFaceByItsAngleToTheLight)
{
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("cube", CubeFaces(1.0), 0, false));
    N->CurrentProps.Shading.Value = 3;
    N->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{255, 255, 255, 255, 1};
    N->CurrentProps.SpclInt.Value = 0;
    Scene.Nodes = {N};
    View->WinProps.AmbntIntnsty.Value = VrnDspRGBAColourStruct{0, 0, 0, 255, 1};
    VrnDspDbObjectLightClass *L = DirectionalLight(0.8, 0, 0.6, 255, 255, 255);
    Scene.Lights = {L};
    float Eye[3] = {4, 3, 10}, Origin[3] = {0, 0, 0};
    View->Camera->SetLookAt(Eye, Origin, 0, 1, 0);
    EXPECT_EQ(Draw(), 6);
    const struct {
        float p[3];
        int Grey;
    } Faces[] = {
        {{1, 0, 0}, ShownLit(0.8, 255)},
        {{0, 0, 1}, ShownLit(0.6, 255)},
        {{0, 1, 0}, 0},
    };
    for (const auto &F : Faces) {
        const unsigned char *c = AtWorld(F.p[0], F.p[1], F.p[2]);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(c[i], F.Grey, 3) << "face centre " << F.p[0] << "," << F.p[1] << "," << F.p[2];
    }
    delete L;
    delete N;
}

/* A vector draws its line from the origin and a marker at its tip; a point */
/* its marker alone, in the node's colour where the camera projects them.   */
TEST_F(ViewTest, PointsAndVectorsDrawWhereProjected)
{
    VrnDspDbObjectClass *Vec = MakeNode(IPGenVECObject(1.5, 1, 0)), *Pt = MakeNode(IPGenPTObject(-1, -1, 0));
    for (VrnDspDbObjectClass *N : {Vec, Pt}) {
        N->CurrentProps.Shading.Value = 0;
        N->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{250, 0, 250, 255, 1};
        N->CurrentProps.RelPtSize.Value = 0.2;
    }
    Scene.Nodes = {Vec, Pt};
    Draw();
    const float OnLine[3] = {0.75f, 0.5f, 0}, Tip[3] = {1.5f, 1, 0}, Mark[3] = {1.6f, 1.1f, 0}, Point[3] = {-1, -1, 0},
                PointMark[3] = {-1.1f, -0.9f, 0}, Empty[3] = {-1, 1, 0};
    for (const float *p : {OnLine, Tip, Mark, Point, PointMark})
        EXPECT_TRUE(ColourNear(p, 250, 0, 250)) << "at " << p[0] << "," << p[1];
    EXPECT_TRUE(ColourNear(Empty, 20, 40, 60));
    delete Vec;
    delete Pt;
}

TEST_F(ViewTest, TransformControllerIsRebuiltEveryFrameUncountedAndHiddenOnlyWhenAsked)
{
    VrnDspConfigPropsStruct Cfg;
    VrnDspConfigPropsInit(&Cfg);
    Renderer.SetConfig(&Cfg);
    VrnDspDbObjectClass *Controller = UnlitSquare(0.5, 30, 200, 90);
    Scene.Controller = Controller;
    for (int Frame = 0; Frame < 3; Frame++)
        EXPECT_EQ(Draw(), 0) << "controller polygons are not counted";
    ExpectColour(W / 2, H / 2, ShownUnlit(30), ShownUnlit(200), ShownUnlit(90));
    auto *Cache = dynamic_cast<OglRenderingCacheBase *>(Controller->RenderCache);
    ASSERT_NE(Cache, nullptr);
    EXPECT_EQ(Cache->UnchangedFrames, 0);
    EXPECT_EQ(Cache->Usage, OGL_USAGE_DYNAMIC);
    struct {
        unsigned char HideOnStart;
        bool Shown, Drawn;
    } Cases[] = {{1, false, false}, {1, true, true}, {0, false, true}, {0, true, true}};
    for (auto &c : Cases) {
        SCOPED_TRACE(int(c.HideOnStart) * 2 + c.Shown);
        Cfg.CtrlrHideOnStart = c.HideOnStart;
        Scene.ControllerShown = c.Shown;
        Draw();
        if (c.Drawn)
            ExpectColour(W / 2, H / 2, ShownUnlit(30), ShownUnlit(200), ShownUnlit(90));
        else
            ExpectColour(W / 2, H / 2, 20, 40, 60);
    }
    Scene.Controller = nullptr;
    Renderer.SetConfig(nullptr);
    delete Controller;
}

/* Window properties from a panel: whole (curves too) or as current values. */
TEST_F(ViewTest, WindowPropsAreTakenWholeOrAsTheirCurrentValues)
{
    VrnDspOglWinPropsStruct Src;
    Src.BgClr.Value = VrnDspRGBAColourStruct{70, 80, 90, 0, 1};
    Src.AntiAlias.Value = 4;
    Src.Persp.Value = 1;
    /* PerspAngle animated from 40 at time 0 to 60 at time 1. */
    CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_MAKE_PT_TYPE(false, 1));
    BspKnotUniformOpen(2, 2, Crv->KnotVector);
    CagdCrvSetDomain(Crv, 0, 1);
    Crv->Points[1][0] = 40;
    Crv->Points[1][1] = 60;
    IPObjectStruct *CrvObj = IPGenCRVObject(Crv);
    ASSERT_TRUE(Src.PerspAngle.SetCurve(CrvObj));
    IPFreeObject(CrvObj);
    Src.PerspAngle.Value = 10;
    const double Now = Src.PerspAngle.GetValue();
    ASSERT_NEAR(Now, 40, 1e-9);

    View->SetWindowProps(Src, true);
    EXPECT_FALSE(View->WinProps.PerspAngle.HasCurve());
    EXPECT_DOUBLE_EQ(View->WinProps.PerspAngle.Value, Now);
    EXPECT_EQ(View->WinProps.AntiAlias.Value, 4);
    EXPECT_TRUE(View->WinProps.Persp.GetValue());
    Draw();
    ExpectColour(W / 2, H / 2, ShownUnlit(70), ShownUnlit(80), ShownUnlit(90));

    View->SetWindowProps(Src, false);
    EXPECT_TRUE(View->WinProps.PerspAngle.HasCurve());
    EXPECT_DOUBLE_EQ(View->WinProps.PerspAngle.Value, 10);
    EXPECT_NEAR(View->WinProps.PerspAngle.GetValue(), Now, 1e-9);

    VrnDspOglWinPropsStruct Defaults;
    View->SetWindowProps(Defaults, true);
    EXPECT_TRUE(View->WinProps.PerspAngle.HasCurve()) << "values only leave the view's own curves";
    View->SetWindowProps(Defaults, false);
    EXPECT_FALSE(View->WinProps.PerspAngle.HasCurve());
}

/* Squares at heights z over each other, seen from above; half-transparent */
/* ones blend in back-to-front order after the opaque ones, whatever the    */
/* gathering order.                                                         */
TEST_F(ViewTest, TransparentNodesBlendBackToFrontOverTheOpaqueOnes)
{
    auto Square = [](unsigned char r, unsigned char g, unsigned char b, double z, double Transp) {
        VrnDspDbObjectClass *N = UnlitSquare(1.0, r, g, b);
        VrnMatType M;
        MatGenMatTrans(0, 0, z, M);
        N->SetMatrix(M, false);
        N->CurrentProps.ObjTransp.Value = Transp;
        return N;
    };
    VrnDspDbObjectClass *Blue = Square(0, 0, 255, 0.5, 0.5), *Green = Square(0, 255, 0, 0.25, 0.5),
                        *Red = Square(255, 0, 0, 0, 0);
    struct {
        std::vector<VrnDspDbObjectClass *> Order;
        int r, g, b;
    } Cases[] = {
        /* blue over (green over red): 0.5 b + 0.25 g + 0.25 r, in linear light. */
        {{Blue, Green, Red}, ShownLit(0.25, 255), ShownLit(0.25, 255), ShownLit(0.5, 255)},
        {{Green, Blue, Red}, ShownLit(0.25, 255), ShownLit(0.25, 255), ShownLit(0.5, 255)},
        {{Red, Blue, Green}, ShownLit(0.25, 255), ShownLit(0.25, 255), ShownLit(0.5, 255)},
        {{Blue, Red}, ShownLit(0.5, 255), 0, ShownLit(0.5, 255)},
    };
    for (auto &c : Cases) {
        Scene.Nodes = c.Order;
        Draw();
        ExpectColour(W / 2, H / 2, c.r, c.g, c.b, 3);
    }
    /* A leaf whose visibility value is 0 is not drawn; a positive one is. */
    Scene.Nodes = {Blue, Red};
    AttrIDSetRealAttrib(&Blue->Obj->AttrList, 65, 0.0);
    Draw();
    ExpectColour(W / 2, H / 2, 255, 0, 0);
    AttrIDSetRealAttrib(&Blue->Obj->AttrList, 65, 0.5);
    Draw();
    ExpectColour(W / 2, H / 2, ShownLit(0.5, 255), 0, ShownLit(0.5, 255), 3);
    delete Blue;
    delete Green;
    delete Red;
}

/* A screen-space node ignores the camera and keeps its proportions: in   */
/* the 200 x 160 view a square of half size 0.5 spans 100 pixels both ways. */
TEST_F(ViewTest, ScreenSpaceSquareStaysSquareAndIgnoresTheCamera)
{
    VrnDspDbObjectClass *N = UnlitSquare(0.5, 200, 100, 50);
    N->CurrentProps.IgnrTrns.Value = 1;
    Scene.Nodes = {N};
    for (float Shift : {0.0f, 3.0f}) {
        float Offset[3] = {0, 0, 10}, At[3] = {Shift, Shift, 0};
        View->Camera->SetLookAt(Offset, At, 0, 1, 0);
        Draw();
        ASSERT_EQ(W, 200);
        ASSERT_EQ(H, 160);
        ExpectColour(W / 2, H / 2, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50));
        ExpectColour(W / 2 + 46, H / 2 + 46, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50));
        ExpectColour(W / 2 - 46, H / 2 - 46, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50));
        ExpectColour(W / 2 + 54, H / 2, 20, 40, 60);
        ExpectColour(W / 2, H / 2 + 54, 20, 40, 60);
        ExpectColour(W / 2, H / 2 - 54, 20, 40, 60);
    }
    delete N;
}

/* Hidden-line drawing: the (lit) faces take the background colour and     */
/* hide what lies behind them. Without ambient or specular share the head   */
/* light facing the square gives exactly that colour.                       */
TEST_F(ViewTest, HiddenLineFacesTakeTheBackgroundColourAndOcclude)
{
    VrnDspDbObjectClass *Behind = UnlitSquare(1.0, 255, 0, 0), *Front = UnlitSquare(0.5, 0, 255, 0);
    VrnMatType M;
    MatGenMatTrans(0, 0, 1, M);
    Front->SetMatrix(M, false);
    Front->CurrentProps.Shading.Value = 1;
    Front->CurrentProps.SpclInt.Value = 0;
    View->WinProps.AmbntIntnsty.Value = VrnDspRGBAColourStruct{0, 0, 0, 255, 1};
    Scene.Nodes = {Behind, Front};
    Draw();
    /* The background colour as the object colours take it (the clear     */
    /* takes the exact sRGB curve, the objects the power 2.2).              */
    ExpectColour(W / 2, H / 2, ShownUnlit(20), ShownUnlit(40), ShownUnlit(60));
    const unsigned char *Rim = AtWorld(0.8f, 0, 0);
    EXPECT_EQ(Rim[0], 255);
    delete Behind;
    delete Front;
}

/* After a pass OpenGL is left as outside any node: back faces culled, no   */
/* blending, lighting, texture or specular share, line width 1.             */
TEST_F(ViewTest, PassLeavesTheOutsideState)
{
    VrnDspDbObjectClass *Lit = UnlitSquare(1.0, 200, 100, 50), *Clear = UnlitSquare(0.5, 0, 0, 255);
    Lit->CurrentProps.Shading.Value = 3;
    Lit->CurrentProps.SpclInt.Value = 1;
    Clear->CurrentProps.ObjTransp.Value = 0.5;
    Scene.Nodes = {Lit, Clear};
    Draw();
    ASSERT_TRUE(View->MakeCurrent());
    GLint Face = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &Face);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(Face, GL_BACK);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLfloat Width = 0, Spec[4] = {1, 1, 1, 1};
    glGetFloatv(GL_LINE_WIDTH, &Width);
    EXPECT_EQ(Width, 1.0f);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, Spec);
    EXPECT_EQ(Spec[0], 0.0f);
    delete Lit;
    delete Clear;
}

namespace {

/* A constant animation curve of n coordinates over [0, 1]. */
IPObjectStruct *ConstantCurve(int n, const double *v)
{
    CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_MAKE_PT_TYPE(false, n));
    BspKnotUniformOpen(2, 2, Crv->KnotVector);
    CagdCrvSetDomain(Crv, 0, 1);
    for (int c = 0; c < n; c++)
        Crv->Points[c + 1][0] = Crv->Points[c + 1][1] = v[c];
    return IPGenCRVObject(Crv);
}

void Animate(VrnDspAnimatableObjectClass &P, int n, const double *v)
{
    IPObjectStruct *Crv = ConstantCurve(n, v);
    EXPECT_TRUE(P.SetCurve(Crv));
    IPFreeObject(Crv);
}

} /* namespace */

/* Animated colour and transparency reach the kernel object; an animated  */
/* normal length rebuilds the cache every frame, a static one lets it age. */
TEST_F(ViewTest, AnimatedPropertiesReachTheKernelObjectAndRebuildTheCache)
{
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 200, 100, 50);
    Scene.Nodes = {N};
    const double Colour[3] = {0.2, 0.8, 0.4}, Transp[1] = {0.25}, Length[1] = {2.0};
    Animate(N->CurrentProps.FFaceClr, 3, Colour);
    Animate(N->CurrentProps.ObjTransp, 1, Transp);
    for (int Frame = 0; Frame < 3; Frame++)
        Draw();
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(N->Obj, &r, &g, &b));
    EXPECT_EQ(r, 51);
    EXPECT_EQ(g, 204);
    EXPECT_EQ(b, 102);
    EXPECT_DOUBLE_EQ(AttrIDGetRealAttrib(N->Obj->AttrList, 573), 0.25);
    auto *Cache = dynamic_cast<OglRenderingCacheBase *>(N->RenderCache);
    ASSERT_NE(Cache, nullptr);
    EXPECT_EQ(Cache->UnchangedFrames, 2);
    Animate(N->CurrentProps.RelNLen, 1, Length);
    for (int Frame = 0; Frame < 3; Frame++) {
        Draw();
        EXPECT_EQ(Cache->UnchangedFrames, 0);
    }
    delete N;
}
