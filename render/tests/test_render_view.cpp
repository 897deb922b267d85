/* A real view on the test X server: pixels read back from its back buffer. */
#include <gtest/gtest.h>

#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "GrOglWindow.h"
#include "GrViewHost.h"
#include "GrRenderer.h"
#include "RenderTestSupport.h"

using namespace gr;

namespace {

class WxEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        static int Argc = 1;
        static char Name[] = "tarvex_render_view_tests";
        static char *Argv[] = { Name, nullptr };
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(Argc, Argv)) << "no X display";
        ASSERT_TRUE(wxTheApp -> CallOnInit());
    }
    void TearDown() override { wxEntryCleanup(); }
};

testing::Environment *const GlblWxEnv = testing::AddGlobalTestEnvironment(new WxEnvironment);

struct ListScene : ISceneSource {
    std::vector<VrnDspDbObjectClass *> Nodes;
    void GatherGeometry(std::vector<VrnDspDbObjectClass *> &Out) override
    {
        Out.insert(Out.end(), Nodes.begin(), Nodes.end());
    }
};

void Pump()
{
    for (int i = 0; i < 10; i++) {
        wxTheApp -> ProcessPendingEvents();
        wxYield();
        usleep(10000);
    }
}

class ViewTest : public testing::Test {
protected:
    wxFrame *Frame = nullptr;
    OglWindow *View = nullptr;
    OglOneRendererClass Renderer;
    ListScene Scene;
    std::vector<unsigned char> Px;
    int W = 0, H = 0;

    void SetUp() override
    {
        Frame = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(200, 160));
        View = new OglWindow(Frame, wxDefaultPosition, wxSize(200, 160));
        Frame -> Show();
        Pump();
        Renderer.SetSceneSource(&Scene);
        View -> SetRenderer(&Renderer);
        float Offset[3] = { 0, 0, 10 }, At[3] = { 0, 0, 0 };
        View -> Camera -> SetLookAt(Offset, At, 0, 1, 0);
        View -> WinProps.Persp.Value = 0;
        View -> WinProps.ClipPlnNear.Value = 0.1;
        View -> WinProps.ClipPlnFar.Value = 100;
        View -> WinProps.AntiAlias.Value = 0;
        View -> WinProps.DepthCue.Value = 0;
        View -> WinProps.GradientBgClr.Value = 0;
        View -> WinProps.BgClr.Value = VrnDspRGBAColourStruct { 20, 40, 60, 255, 1 };
    }
    void TearDown() override
    {
        Frame -> Destroy();
        Pump();
    }
    int Draw()
    {
        int Polys = 0;
        EXPECT_TRUE(View -> Render(&Polys));
        Px = View -> ReadPixels(&W, &H);
        return Polys;
    }
    const unsigned char *At(int x, int y) const { return &Px[(static_cast<size_t>(y) * W + x) * 3]; }
    void ExpectColour(int x, int y, int r, int g, int b, int Tol = 2) const
    {
        const unsigned char *p = At(x, y);
        EXPECT_NEAR(p[0], r, Tol) << "at " << x << "," << y;
        EXPECT_NEAR(p[1], g, Tol) << "at " << x << "," << y;
        EXPECT_NEAR(p[2], b, Tol) << "at " << x << "," << y;
    }
};

VrnDspDbObjectClass *UnlitSquare(double s, unsigned char r, unsigned char g, unsigned char b)
{
    VrnDspDbObjectClass *N =
        MakeNode(MakePolyObject("square", { { { -s, -s, 0 }, { s, -s, 0 }, { s, s, 0 }, { -s, s, 0 } } }));
    N -> CurrentProps.Shading.Value = 0;
    N -> CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct { r, g, b, 255, 1 };
    return N;
}

}   /* namespace */

TEST_F(ViewTest, PolygonIsDrawnInItsColourOnTheBackgroundInsideTheBorder)
{
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 200, 100, 50);
    Scene.Nodes = { N };
    EXPECT_EQ(Draw(), 1);
    ASSERT_GT(W, 20);
    ASSERT_GT(H, 20);
    ExpectColour(W / 2, H / 2, 200, 100, 50);        /* The square covers the centre. */
    ExpectColour(W / 2 + 8, H / 2 + 5, 200, 100, 50);
    ExpectColour(10, H / 2, 20, 40, 60);             /* Outside it the background. */
    ExpectColour(W / 2, H - 10, 20, 40, 60);
    ExpectColour(0, H / 2, 0, 255, 255);             /* Inactive border: cyan. */
    View -> SetActive(true);
    Draw();
    ExpectColour(W / 2, 0, 0, 0, 255);               /* Active: blue. */
    View -> SetDragging(true);
    Draw();
    ExpectColour(W - 1, H / 2, 255, 0, 0);           /* Dragging: red. */

    /* Seen from behind the square's front face is culled. */
    float Behind[3] = { 0, 0, -10 }, Origin[3] = { 0, 0, 0 };
    View -> Camera -> SetLookAt(Behind, Origin, 0, 1, 0);
    Draw();
    ExpectColour(W / 2, H / 2, 20, 40, 60);
    delete N;
}

TEST_F(ViewTest, GradientBackgroundBlendsTheFourCorners)
{
    View -> WinProps.GradientBgClr.Value = 1;
    View -> WinProps.BgClr.Value = VrnDspRGBAColourStruct { 255, 0, 0, 255, 1 };          /* Top left. */
    View -> WinProps.TopRightBgClr.Value = VrnDspRGBAColourStruct { 0, 255, 0, 255, 1 };
    View -> WinProps.BotLeftBgClr.Value = VrnDspRGBAColourStruct { 0, 0, 255, 255, 1 };
    View -> WinProps.BotRightBgClr.Value = VrnDspRGBAColourStruct { 255, 255, 255, 255, 1 };
    Draw();
    /* Rows are bottom first: a pixel near the bottom-left is mostly blue. */
    const unsigned char *BL = At(8, 8), *TL = At(8, H - 9);
    EXPECT_GT(BL[2], 200);
    EXPECT_LT(BL[0], 60);
    EXPECT_GT(TL[0], 200);
    EXPECT_LT(TL[2], 60);
}

TEST_F(ViewTest, LitCubeShowsItsColourAndCountsSixPolygons)
{
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("cube", CubeFaces(1.0)));
    N -> CurrentProps.Shading.Value = 2;
    N -> CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct { 0, 200, 0, 255, 1 };
    Scene.Nodes = { N };
    /* Seen at a slant, so the head light's specular peak misses the faces. */
    float Slant[3] = { 4, 3, 10 }, Origin[3] = { 0, 0, 0 };
    View -> Camera -> SetLookAt(Slant, Origin, 0, 1, 0);
    EXPECT_EQ(Draw(), 6);
    const unsigned char *c = At(W / 2, H / 2);
    /* Diffusely lit green with the ambient's small red share, no white. */
    EXPECT_GT(c[1], 150);
    EXPECT_LT(c[0], 90);
    delete N;
}

TEST_F(ViewTest, SixtiethUnchangedFrameMakesTheCacheStaticAndItStillDraws)
{
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 250, 250, 0);
    Scene.Nodes = { N };
    Draw();                                           /* Builds the cache. */
    auto *Cache = dynamic_cast<OglRenderingCacheBase *>(N -> RenderCache);
    ASSERT_NE(Cache, nullptr);
    EXPECT_EQ(Cache -> Usage, OGL_USAGE_DYNAMIC);
    for (int i = 1; i < 60; i++)
        Draw();
    EXPECT_EQ(Cache -> UnchangedFrames, 59);
    EXPECT_EQ(Cache -> Usage, OGL_USAGE_DYNAMIC);
    Draw();
    EXPECT_EQ(Cache -> Usage, OGL_USAGE_STATIC);
    EXPECT_TRUE(Cache -> Builder.ElementSources.empty());   /* CPU arrays freed. */
    ASSERT_EQ(Cache -> Elements.size(), 1u);
    EXPECT_NE(static_cast<Ogl1RenderingCacheElement &>(*Cache -> Elements[0]).DisplayList, 0u);
    Draw();
    ExpectColour(W / 2, H / 2, 250, 250, 0);          /* Drawn from the display list. */
    /* A change rebuilds it dynamic. */
    N -> GetSetLstNeedsUpd(1);
    Draw();
    EXPECT_EQ(Cache -> Usage, OGL_USAGE_DYNAMIC);
    EXPECT_EQ(Cache -> UnchangedFrames, 0);
    ExpectColour(W / 2, H / 2, 250, 250, 0);
    delete N;
}

TEST_F(ViewTest, EmptyDegenerateAndNaNObjectsDrawNothingAndDoNotCrash)
{
    LogRecorder Log;
    double NaN = std::numeric_limits<double>::quiet_NaN();
    VrnDspDbObjectClass *NoObject = MakeNode(nullptr);
    VrnDspDbObjectClass *Empty = MakeNode(IPGenLISTObject(nullptr));
    VrnDspDbObjectClass *Line = MakeNode(MakePolyObject("two", { { { 0, 0, 0 }, { 1, 1, 0 } } }));
    VrnDspDbObjectClass *Bad = MakeNode(MakePolyObject("nan", { { { NaN, 0, 0 }, { 1, 0, 0 }, { 0, NaN, 0 } } }));
    VrnDspDbObjectClass *Good = UnlitSquare(0.5, 10, 250, 10);
    Scene.Nodes = { NoObject, Empty, Line, Bad, Good };
    EXPECT_EQ(Draw(), 1);
    ExpectColour(W / 2, H / 2, 10, 250, 10);
    ExpectColour(W / 2 + 30, H / 2, 20, 40, 60);
    /* Nodes without geometry are never given a cache. */
    EXPECT_EQ(NoObject -> RenderCache, nullptr);
    EXPECT_EQ(Empty -> RenderCache, nullptr);
    EXPECT_TRUE(Log.Has("object \"nan\""));
    for (auto *n : Scene.Nodes)
        delete n;
}

TEST_F(ViewTest, LinearFogBlendsByEyeDistanceBetweenTheClippingPlanes)
{
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 200, 100, 50);
    Scene.Nodes = { N };
    View -> WinProps.DepthCue.Value = 3;
    View -> WinProps.DepthCueClr.Value = VrnDspRGBAColourStruct { 255, 255, 255, 255, 1 };
    Draw();
    /* The square lies 10 units from the eye: f = (100 - 10) / (100 - 0.1). */
    double f = 90.0 / 99.9;
    ExpectColour(W / 2, H / 2, int(f * 200 + (1 - f) * 255 + 0.5), int(f * 100 + (1 - f) * 255 + 0.5),
                 int(f * 50 + (1 - f) * 255 + 0.5), 3);
    ExpectColour(10, H / 2, 20, 40, 60);              /* The background is cleared, not fogged. */
    delete N;
}

TEST_F(ViewTest, AccumulationAntiAliasingBlendsEdgesButKeepsInteriors)
{
    /* A triangle with a slanted edge across the view's centre. */
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("tri", { { { -3, -3, 0 }, { 3, -2, 0 }, { -3, 3, 0 } } }));
    N -> CurrentProps.Shading.Value = 0;
    N -> CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct { 250, 250, 250, 255, 1 };
    Scene.Nodes = { N };
    auto Mixed = [this]() {
        int n = 0;
        for (int y = 10; y < H - 10; y++)
            for (int x = 10; x < W - 10; x++) {
                const unsigned char *p = At(x, y);
                n += p[0] > 30 && p[0] < 240;
            }
        return n;
    };
    Draw();
    EXPECT_EQ(Mixed(), 0) << "without anti-aliasing every pixel is object or background";
    View -> WinProps.AntiAlias.Value = 8;
    Draw();
    EXPECT_GT(Mixed(), 20) << "the slanted edge gets partial coverage";
    ExpectColour(W / 4, H / 2, 250, 250, 250, 3);      /* Inside: still the full colour. */
    ExpectColour(W - 12, H - 12, 20, 40, 60, 3);       /* Far outside: background. */
    delete N;
}

TEST(ViewHost, RedrawAllRendersTheSceneSourceOfEveryView)
{
    wxFrame *F = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(160, 120));
    OglViewHost Host(F);
    F -> Show();
    Pump();
    ListScene Scene;
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("cube", CubeFaces(1.0)));
    Scene.Nodes = { N };
    Host.SetSceneSource(&Scene);
    EXPECT_EQ(Host.NumViews(), 1);
    EXPECT_EQ(Host.RedrawAll(), 6);
    EXPECT_EQ(Host.RedrawAll(), 6);
    Scene.Nodes.clear();
    EXPECT_EQ(Host.RedrawAll(), 0);
    delete N;
    F -> Destroy();
    Pump();
}

TEST_F(ViewTest, SelectedAndHighlightedNodesTakeTheConfiguredColours)
{
    VrnDspConfigPropsStruct Cfg;
    VrnDspConfigPropsInit(&Cfg);
    Cfg.HighlightSelection = 1;
    Cfg.Slct1 = VrnDspRGBAStruct { 10, 220, 30, 255, 1 };
    Cfg.High1 = VrnDspRGBAStruct { 240, 10, 240, 255, 1 };
    Cfg.High2 = VrnDspRGBAStruct { 240, 240, 10, 255, 1 };
    Renderer.SetConfig(&Cfg);
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 200, 100, 50);
    Scene.Nodes = { N };
    struct { int Selection, Highlight; bool Active; int r, g, b; } Cases[] = {
        { 1, 0, false, 10, 220, 30 },      /* Selected: Slct1 in any view. */
        { 0, 1, true, 240, 10, 240 },      /* Highlight level 1 in the active view. */
        { 0, 2, true, 240, 240, 10 },
        { 0, 7, true, 240, 10, 240 },      /* Other levels: High1. */
        { 0, 1, false, 200, 100, 50 },     /* Inactive view: own colour. */
        { 0, 0, true, 200, 100, 50 },
    };
    for (auto &c : Cases) {
        N -> SelectionState = c.Selection;
        N -> HighlightState = c.Highlight;
        View -> SetActive(c.Active);
        Draw();
        ExpectColour(W / 2, H / 2, c.r, c.g, c.b);
    }
    Cfg.HighlightSelection = 0;
    N -> SelectionState = 1;
    Draw();
    ExpectColour(W / 2, H / 2, 200, 100, 50);          /* Switch off: no selection colour. */
    Renderer.SetConfig(nullptr);
    delete N;
}
