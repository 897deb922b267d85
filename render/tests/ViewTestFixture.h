/* The fixture of the view tests: wx started once per test program, one   */
/* 200 x 160 orthographic view of a list scene, pixels read back from its   */
/* back buffer (rows bottom first).                                          */
#ifndef VIEW_TEST_FIXTURE_H
#define VIEW_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "GrOgl3Renderer.h"
#include "GrOglWindow.h"
#include "GrRenderer.h"
#include "ListScene.h"
#include "PlainViewSetup.h"
#include "RenderTestSupport.h"
#include "VrnDspDbObjectLight.h"

class WxEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        static int Argc = 1;
        static char Name[] = "tarvex_render_view_tests";
        static char *Argv[] = {Name, nullptr};
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(Argc, Argv)) << "no X display";
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }
    void TearDown() override { wxEntryCleanup(); }
};

inline testing::Environment *const GlblWxEnv = testing::AddGlobalTestEnvironment(new WxEnvironment);

using namespace gr;

/* A directional light from Dir with the given diffuse colour, no ambient or */
/* specular share.                                                           */
inline VrnDspDbObjectLightClass *DirectionalLight(double x, double y, double z, unsigned char r, unsigned char g,
                                                  unsigned char b)
{
    auto *L = new VrnDspDbObjectLightClass(nullptr, false, false);
    L->Props = VrnDspLightPropsStruct(0);
    L->Props.AmbientOn = 0;
    L->Props.SpecularOn = 0;
    L->Props.Diffuse = VrnDspRGBAStruct{r, g, b, 255, 1};
    const double P[4] = {x, y, z, 0.0};
    for (int i = 0; i < 4; i++)
        L->Props.Position[i] = P[i];
    return L;
}

inline void Pump()
{
    for (int i = 0; i < 10; i++) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        usleep(10000);
    }
}

/* The renderer of an API version: 1 fixed-function, 3 OpenGL 3.2 (its     */
/* objects program from the built-in text unless a shaders folder is named). */
inline std::unique_ptr<OglRendererBaseClass> MakeRenderer(int Api, const std::string &ShadersDir = "")
{
    if (Api == 3)
        return std::make_unique<OglThreeRendererClass>(ShadersDir);
    return std::make_unique<OglOneRendererClass>();
}

class ViewTest : public testing::Test {
protected:
    explicit ViewTest(int Api = 1) : Owned(MakeRenderer(Api)), Renderer(*Owned) {}

    wxFrame *Frame = nullptr;
    OglWindow *View = nullptr;
    std::unique_ptr<OglRendererBaseClass> Owned;
    OglRendererBaseClass &Renderer;
    ListScene Scene;
    std::vector<unsigned char> Px;
    int W = 0, H = 0;

    void SetUp() override
    {
        Frame = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(200, 160));
        View = new OglWindow(Frame, wxDefaultPosition, wxSize(200, 160));
        Frame->Show();
        Pump();
        Renderer.SetSceneSource(&Scene);
        View->SetRenderer(&Renderer);
        SetPlainOrthoView(View);
    }
    void TearDown() override
    {
        Frame->Destroy();
        Pump();
    }
    int Draw()
    {
        int Polys = 0;
        EXPECT_TRUE(View->Render(&Polys));
        Px = View->ReadPixels(&W, &H);
        return Polys;
    }
    const unsigned char *At(int x, int y) const { return &Px[(static_cast<size_t>(y) * W + x) * 3]; }
    /* The pixel (column, row from the bottom) of a world point in the view. */
    void WorldToPixel(float x, float y, float z, int &Col, int &Row) const
    {
        Matrix4f M = MultiplyMatrices(View->ComputeProjectionMatrix(), View->ComputeViewMatrix());
        float p[4] = {x, y, z, 1}, c[4];
        TransformVector(c, M, p);
        Col = static_cast<int>(std::floor((c[0] / c[3] + 1) / 2 * W));
        Row = static_cast<int>(std::floor((c[1] / c[3] + 1) / 2 * H));
    }
    const unsigned char *AtWorld(float x, float y, float z) const
    {
        int c, r;
        WorldToPixel(x, y, z, c, r);
        return At(c, r);
    }
    /* Whether the colour shows within a pixel of a world point's pixel     */
    /* (one-pixel lines may round to the neighbour).                         */
    bool ColourNear(const float p[3], int r, int g, int b) const
    {
        int Col, Row;
        WorldToPixel(p[0], p[1], p[2], Col, Row);
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                const unsigned char *q = At(Col + dx, Row + dy);
                if (std::abs(q[0] - r) < 8 && std::abs(q[1] - g) < 8 && std::abs(q[2] - b) < 8)
                    return true;
            }
        return false;
    }
    /* Pixels of partial coverage between the slanted triangle (250) and   */
    /* the background, away from the border.                                */
    int MixedPixels() const
    {
        int n = 0;
        for (int y = 10; y < H - 10; y++)
            for (int x = 10; x < W - 10; x++)
                n += At(x, y)[0] > 30 && At(x, y)[0] < 240;
        return n;
    }
    void ExpectColour(int x, int y, int r, int g, int b, int Tol = 2) const
    {
        const unsigned char *p = At(x, y);
        EXPECT_NEAR(p[0], r, Tol) << "at " << x << "," << y;
        EXPECT_NEAR(p[1], g, Tol) << "at " << x << "," << y;
        EXPECT_NEAR(p[2], b, Tol) << "at " << x << "," << y;
    }
};

/* An unlit light grey (250) triangle whose slanted edge crosses the view. */
inline VrnDspDbObjectClass *SlantedTriangle()
{
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("tri", {{{-3, -3, 0}, {3, -2, 0}, {-3, 3, 0}}}));
    N->CurrentProps.Shading.Value = 0;
    N->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{250, 250, 250, 255, 1};
    return N;
}

/* A white smooth sphere without specular share, in a view without ambient */
/* light: lit by the scene's lights alone.                                   */
inline VrnDspDbObjectClass *WhiteSphere(VrnDspOglWinPropsStruct &Props, int Nu, int Nv)
{
    VrnDspDbObjectClass *S = MakeNode(MakeSphere(1.0, Nu, Nv));
    S->CurrentProps.Shading.Value = 3;
    S->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{255, 255, 255, 255, 1};
    S->CurrentProps.SpclInt.Value = 0;
    Props.AmbntIntnsty.Value = VrnDspRGBAColourStruct{0, 0, 0, 255, 1};
    return S;
}

/* What both renderers show for an unlit sRGB byte: raised to 2.2 into   */
/* linear light, encoded by the sRGB framebuffer.                          */
inline int ShownUnlit(int c)
{
    return static_cast<int>(std::lround(255 * LinearToSrgb(std::pow(c / 255.0f, 2.2f))));
}

/* What the fixed-function renderer shows for an sRGB byte lit by Light   */
/* (the sum of the ambient and diffuse factors, in linear light): the     */
/* pipeline clamps the lit colour.                                          */
inline int ShownLit(double Light, int c)
{
    return static_cast<int>(
        std::lround(255 * LinearToSrgb(std::min(1.0f, static_cast<float>(Light) * std::pow(c / 255.0f, 2.2f)))));
}

/* A view test run with each renderer in turn. */
class RenderersViewTest : public ViewTest, public testing::WithParamInterface<int> {
protected:
    RenderersViewTest() : ViewTest(GetParam()) {}
};

inline std::string RendererName(const testing::TestParamInfo<int> &Info)
{
    return Info.param == 3 ? "OpenGL32" : "FixedFunction";
}

#define INSTANTIATE_FOR_BOTH_RENDERERS(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Renderers, Suite, testing::Values(1, 3), RendererName)

inline VrnDspDbObjectClass *UnlitSquare(double s, unsigned char r, unsigned char g, unsigned char b)
{
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("square", {{{-s, -s, 0}, {s, -s, 0}, {s, s, 0}, {-s, s, 0}}}));
    N->CurrentProps.Shading.Value = 0;
    N->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{r, g, b, 255, 1};
    return N;
}

#endif /* VIEW_TEST_FIXTURE_H */
