/* The OpenGL 3.2 renderer against the fixed-function one and against the  */
/* mathematics of its linear-light path, textures and movies on both, and   */
/* bad input (shader files, sizes, lights, texture files), in real views.   */
#include <GL/glew.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "VrnAviWriter.h"
#include "ViewTestFixture.h"
#include "vorn/attribut.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/mat_lib.h"

namespace {

/* A scratch directory removed with its files. */
struct ScratchDir {
    std::string Path;
    ScratchDir()
    {
        char T[] = "/tmp/tarvex_gl3_XXXXXX";
        Path = mkdtemp(T) != nullptr ? T : "/tmp";
    }
    ~ScratchDir() { EXPECT_EQ(std::system(("rm -rf '" + Path + "'").c_str()), 0); }
};

std::string ReadText(const std::string &Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

/* A binary PPM of RGB rows given top row first. */
void WritePpm(const std::string &Path, int w, int h, const std::vector<unsigned char> &Rgb)
{
    std::ofstream Out(Path, std::ios::binary);
    Out << "P6\n" << w << " " << h << "\n255\n";
    Out.write(reinterpret_cast<const char *>(Rgb.data()), static_cast<std::streamsize>(Rgb.size()));
}

/* The square of UnlitSquare, white, its texture coordinates 0..1 across.  */
VrnDspDbObjectClass *TexturedSquare(double s)
{
    VrnDspDbObjectClass *N = UnlitSquare(s, 255, 255, 255);
    const double Uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int k = 0;
    for (IPVertexStruct *V = N->Obj->U.Pl->PVertex; V != nullptr && k < 4; V = V->Pnext, k++)
        AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, Uv[k][0], Uv[k][1]);
    return N;
}

/* Kernel warnings gathered while it lives. */
struct KernelWarnings {
    static std::vector<std::string> &Lines()
    {
        static std::vector<std::string> L;
        return L;
    }
    VornPrintFuncType Old;
    KernelWarnings() : Old(VornSetWarningMsgFunc([](const char *m) { Lines().push_back(m); })) { Lines().clear(); }
    ~KernelWarnings() { VornSetWarningMsgFunc(Old); }
};

} /* namespace */

class Gl3ViewTest : public ViewTest {
protected:
    Gl3ViewTest() : ViewTest(3) {}
};

/* One scene: a smooth lit sphere, an unlit cube, the grid's lines over an */
/* opaque lit plane. The renderers light differently by design (in sRGB    */
/* values, and in linear light with the light sum saturated before the     */
/* colour multiplies it), so the lit parts are lit by full ambient light    */
/* alone, with a light node whose diffuse and specular shares are off: the  */
/* light factor is then exactly 1 on both paths, and the pictures differ by */
/* the 2.2 power against the sRGB curve (a few steps for these colours),    */
/* off the edges, where sample positions differ.                            */
TEST_F(ViewTest, BothRenderersDrawOneSceneAlike)
{
    VrnDspGridShadowPropsStruct Grid;
    VrnDspGridShadowPropsInit(&Grid);
    Grid.PlaneSize = 2.5;
    Grid.Transparency = 0.0;
    Grid.TransStep = 0.5;
    Scene.Grid = &Grid;
    VrnDspDbObjectClass *Sphere = MakeNode(MakeSphere(0.8, 48, 24)),
                        *Cube = MakeNode(MakePolyObject("cube", CubeFaces(0.4)));
    Sphere->CurrentProps.Shading.Value = 3;
    Sphere->CurrentProps.SpclInt.Value = 0;
    Sphere->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{200, 120, 60, 255, 1};
    Cube->CurrentProps.Shading.Value = 0;
    Cube->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{60, 90, 220, 255, 1};
    VrnMatType Left, Right;
    MatGenMatTrans(-0.9, 0, 0.3, Left);
    MatGenMatTrans(1.1, 0.2, 0.5, Right);
    Sphere->SetMatrix(Left, false);
    Cube->SetMatrix(Right, false);
    VrnDspDbObjectLightClass *L = DirectionalLight(1, -1, 2, 255, 255, 255);
    L->Props.DiffuseOn = 0;
    Scene.Nodes = {Sphere, Cube};
    Scene.Lights = {L};
    View->WinProps.AmbntIntnsty.Value = VrnDspRGBAColourStruct{255, 255, 255, 255, 1};
    View->WinProps.Persp.Value = 1;
    float Eye[3] = {2, -5, 4}, Origin[3] = {0, 0, 0};
    View->Camera->SetLookAt(Eye, Origin, 0, 0, 1);
    Draw();
    std::vector<unsigned char> Fixed = Px;
    std::unique_ptr<OglRendererBaseClass> Gl3 = MakeRenderer(3);
    Gl3->SetSceneSource(&Scene);
    View->SetRenderer(Gl3.get());
    Draw();
    View->SetRenderer(&Renderer);
    ASSERT_EQ(Fixed.size(), Px.size());
    auto Edge = [&](const std::vector<unsigned char> &I, int x, int y) {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                for (int c = 0; c < 3; c++)
                    if (std::abs(I[(static_cast<size_t>(y + dy) * W + x + dx) * 3 + c] -
                                 I[(static_cast<size_t>(y) * W + x) * 3 + c]) > 16)
                        return true;
        return false;
    };
    long Sum = 0, Count = 0;
    int Worst = 0, Covered = 0;
    const int Margin = 6; /* The borders differ in width: 3 and 0.75 pixels. */
    for (int y = Margin; y < H - Margin; y++)
        for (int x = Margin; x < W - Margin; x++) {
            if (Edge(Fixed, x, y) || Edge(Px, x, y))
                continue;
            for (int c = 0; c < 3; c++) {
                int d = std::abs(Fixed[(static_cast<size_t>(y) * W + x) * 3 + c] -
                                 Px[(static_cast<size_t>(y) * W + x) * 3 + c]);
                Sum += d;
                Worst = std::max(Worst, d);
            }
            Count += 3;
            Covered += !(std::abs(At(x, y)[0] - 20) < 3 && std::abs(At(x, y)[2] - 60) < 3);
        }
    ASSERT_GT(Count, 3 * W * H / 2) << "most of the view lies off edges";
    double Mean = static_cast<double>(Sum) / Count;
    std::printf("renderers compared: mean %.3f, worst %d (of 255) over %ld channel values\n", Mean, Worst, Count);
    EXPECT_LE(Mean, 3.0);
    EXPECT_LE(Worst, 16);
    EXPECT_GT(Covered, W * H / 3) << "the scene fills the view";
    Scene.Grid = nullptr;
    delete L;
    delete Sphere;
    delete Cube;
}

/* A white sphere without ambient under a red light along +x: the shaders   */
/* light in linear light, so a point with n . l = 0.7 shows 255 x the sRGB  */
/* encoding of 0.7 (218), where fixed-function lighting shows 255 x 0.7.    */
TEST_F(Gl3ViewTest, LightingIsComputedInLinearLight)
{
    VrnDspDbObjectClass *S = WhiteSphere(View->WinProps, 64, 32);
    VrnDspDbObjectLightClass *Red = DirectionalLight(1, 0, 0, 255, 0, 0);
    Scene.Nodes = {S};
    Scene.Lights = {Red};
    Draw();
    const float x = 0.7f, z = std::sqrt(1 - x * x);
    const unsigned char *Lit = AtWorld(x, 0, z);
    EXPECT_NEAR(Lit[0], 255 * LinearToSrgb(0.7f), 4);
    EXPECT_LT(Lit[1], 4);
    EXPECT_LT(AtWorld(-x, 0, z)[0], 4) << "away from the light";
    /* A directional light is placed one million units out along it. */
    const Ogl3LightingBlock &B = static_cast<OglThreeRendererClass &>(Renderer).GetLighting();
    EXPECT_EQ(B.NumLights, 1);
    EXPECT_FLOAT_EQ(B.Lights[0].Position[0], 1000000.0f);
    EXPECT_FLOAT_EQ(B.Lights[0].Position[3], 1.0f);
    delete Red;
    delete S;
}

/* A background of 128 reads back 128 from either path: the 3.2 path       */
/* clears with its linear value 0.21586 and the sRGB framebuffer encodes it */
/* back. A gradient of four equal corners shows the same.                   */
TEST_P(RenderersViewTest, GreyBackgroundReadsBackUnchanged)
{
    EXPECT_NEAR(SrgbToLinear(128 / 255.0f), 0.21586f, 1e-5f);
    View->WinProps.BgClr.Value = VrnDspRGBAColourStruct{128, 128, 128, 255, 1};
    for (int Gradient = 0; Gradient < 2; Gradient++) {
        View->WinProps.GradientBgClr.Value = Gradient;
        View->WinProps.TopRightBgClr.Value = View->WinProps.BotLeftBgClr.Value = View->WinProps.BotRightBgClr.Value =
            VrnDspRGBAColourStruct{128, 128, 128, 255, 1};
        Draw();
        for (auto [x, y] : {std::pair{W / 2, H / 2}, std::pair{10, 10}, std::pair{W - 10, H - 10}})
            ExpectColour(x, y, 128, 128, 128, 1);
    }
}

/* Half fog at distance 6 between start 1 and end 11: a black square under */
/* white fog is half white, in sRGB values on the fixed-function path and   */
/* in linear light on the 3.2 path (255 x the encoding of 0.5).             */
TEST_P(RenderersViewTest, LinearFogIsHalfWayAtTheMiddleDistance)
{
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 0, 0, 0);
    Scene.Nodes = {N};
    float Offset[3] = {0, 0, 6}, At[3] = {0, 0, 0};
    View->Camera->SetLookAt(Offset, At, 0, 1, 0);
    View->WinProps.ClipPlnNear.Value = 1;
    View->WinProps.ClipPlnFar.Value = 11;
    View->WinProps.DepthCue.Value = 3;
    View->WinProps.DepthCueClr.Value = VrnDspRGBAColourStruct{255, 255, 255, 255, 1};
    Draw();
    /* Half of the fog colour in linear light. */
    int Half = static_cast<int>(std::lround(255 * LinearToSrgb(0.5f)));
    ExpectColour(W / 2, H / 2, Half, Half, Half, 2);
    if (GetParam() == 3) {
        /* A fog type outside 0 to 3 paints everything in the fog colour. */
        View->WinProps.DepthCue.Value = 7;
        Draw();
        ExpectColour(W / 2, H / 2, 255, 255, 255, 1);
    }
    delete N;
}

TEST_F(Gl3ViewTest, ShaderFilesAreWrittenWhenMissingReadAtTheNextStartAndABrokenOneFallsBack)
{
    ScratchDir Dir;
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 200, 100, 50);
    Scene.Nodes = {N};
    const std::string Vs = Dir.Path + "/Ogl3ObjectVS.glsl", Fs = Dir.Path + "/Ogl3ObjectFS.glsl";
    auto Start = [&] {
        std::unique_ptr<OglRendererBaseClass> R = MakeRenderer(3, Dir.Path);
        R->SetSceneSource(&Scene);
        View->SetRenderer(R.get());
        Draw();
        View->SetRenderer(&Renderer);
    };
    {
        LogRecorder Log;
        Start();
        EXPECT_TRUE(Log.Lines.empty()) << Log.Lines.front().second;
    }
    EXPECT_EQ(ReadText(Vs), Ogl3ShaderSource(OGL3_OBJECTS, false));
    EXPECT_EQ(ReadText(Fs), Ogl3ShaderSource(OGL3_OBJECTS, true));
    ExpectColour(W / 2, H / 2, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50), 1);

    /* An edited file is what the next start compiles. */
    std::string Edited = ReadText(Fs);
    size_t At = Edited.rfind("out_color = ");
    ASSERT_NE(At, std::string::npos);
    Edited.replace(At, Edited.find(';', At) - At, "out_color = vec4(1.0, 0.0, 1.0, 1.0)");
    std::ofstream(Fs, std::ios::trunc) << Edited;
    Start();
    ExpectColour(W / 2, H / 2, 255, 0, 255, 1);

    /* A file that does not compile: the driver's message at error level,  */
    /* and the built-in source draws.                                       */
    std::ofstream(Fs, std::ios::trunc) << "#version 150\nvoid main() { this is not a shader }\n";
    LogRecorder Log;
    Start();
    bool Reported = false;
    for (const auto &L : Log.Lines)
        Reported =
            Reported || (L.first == 2 && L.second.find("fragment shader does not compile") != std::string::npos &&
                         L.second.find("error") != std::string::npos);
    EXPECT_TRUE(Reported);
    EXPECT_TRUE(Log.Has("uses its built-in fragment shader"));
    ExpectColour(W / 2, H / 2, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50), 1);
    delete N;
}

/* A 2 x 2 image made by another program (ImageMagick converts our PPM to    */
/* PNG) on a square whose texture coordinates run 0..1: each quarter shows   */
/* its texel. The 3.2 path makes mipmaps, the fixed-function one does not.  */
TEST_P(RenderersViewTest, ImageTextureFromAPngShowsItsTexelsOnce)
{
    ScratchDir Dir;
    /* Top row red, green; bottom row blue, grey 128. */
    WritePpm(Dir.Path + "/t.ppm", 2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 128, 128, 128});
    ASSERT_EQ(std::system(("/usr/bin/convert '" + Dir.Path + "/t.ppm' '" + Dir.Path + "/t.png'").c_str()), 0);
    VrnDspDbObjectClass *N = TexturedSquare(1.0);
    AttrIDSetObjectStrAttrib(N->Obj, IG_ATTR_ID_PTEXTURE, (Dir.Path + "/t.png, S 1 1").c_str());
    Scene.Nodes = {N};
    Draw();
    const struct {
        float x, y;
        int r, g, b;
    } Quarters[] = {
        {-0.5f, 0.5f, 255, 0, 0},
        {0.5f, 0.5f, 0, 255, 0},
        {-0.5f, -0.5f, 0, 0, 255},
        {0.5f, -0.5f, 128, 128, 128},
    };
    /* The pixel centre nearest a texel centre lies within half a pixel of */
    /* it, a quarter being 40 pixels: linear filtering mixes in at most     */
    /* 1/80 of a neighbour, in linear light (the fixed-function textures    */
    /* decode as they are sampled) or in the texels' own values (3 steps),  */
    /* plus a step of rounding (0.009 in linear light at the top).          */
    auto ExpectQuarters = [&] {
        for (const auto &Q : Quarters) {
            const unsigned char *p = AtWorld(Q.x, Q.y, 0);
            /* The grey texel once: 128 (twice would darken it to about 60). */
            const int Texel[3] = {Q.r, Q.g, Q.b};
            for (int c = 0; c < 3; c++) {
                if (GetParam() == 3)
                    EXPECT_NEAR(p[c], Texel[c], 4) << Q.x << "," << Q.y << " channel " << c;
                else
                    EXPECT_NEAR(SrgbToLinear(p[c] / 255.0f), SrgbToLinear(Texel[c] / 255.0f), 1 / 80.0 + 0.009)
                        << Q.x << "," << Q.y << " channel " << c << ": " << int(p[c]) << " for " << Texel[c];
            }
        }
    };
    ExpectQuarters();
    int Name = AttrIDGetObjectIntAttrib(N->Obj, IG_ATTR_ID_GL_TEXTURE);
    ASSERT_GT(Name, 0);
    ASSERT_TRUE(View->MakeCurrent());
    GLint Level1 = -1;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(Name));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &Level1);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(Level1, GetParam() == 3 ? 1 : 0) << "mipmaps";

    /* A replaced texture: its old name is deleted, the new one made. */
    AttrIDSetObjectIntAttrib(N->Obj, IG_ATTR_ID_GL_TEXTURE_DELETE, Name);
    AttrIDFreeObjectAttribute(N->Obj, IG_ATTR_ID_GL_TEXTURE);
    Draw();
    EXPECT_GT(AttrIDGetObjectIntAttrib(N->Obj, IG_ATTR_ID_GL_TEXTURE), 0);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(N->Obj, IG_ATTR_ID_GL_TEXTURE_DELETE), VORN_ATTR_BAD_INT);
    ExpectQuarters();
    delete N;
}

/* An image a plug-in hands over (bottom row first) becomes the texture; a */
/* second one replaces it on screen and the first texture is deleted.     */
TEST_P(RenderersViewTest, ImagesHandedOverShowTheirTexelsAndReplaceEachOther)
{
    VrnDspDbObjectClass *N = TexturedSquare(1.0);
    Scene.Nodes = {N};
    /* Texels bottom left, bottom right, top left, top right.              */
    const unsigned char First[12] = {0, 0, 255, 128, 128, 128, 255, 0, 0, 0, 255, 0};
    const unsigned char Second[12] = {255, 255, 0, 0, 255, 255, 255, 0, 255, 64, 64, 64};
    const float At[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    int Before = 0;
    for (const unsigned char *Image : {First, Second}) {
        ASSERT_TRUE(IGInitSrfTextureFromImage(N->Obj, Image, 2, 2, 0));
        Draw();
        for (int q = 0; q < 4; q++) {
            const unsigned char *p = AtWorld(At[q][0], At[q][1], 0);
            /* Within the filtering allowance of the file textures above.     */
            for (int c = 0; c < 3; c++)
                if (GetParam() == 3)
                    EXPECT_NEAR(p[c], Image[3 * q + c], 4) << q << " channel " << c;
                else
                    EXPECT_NEAR(SrgbToLinear(p[c] / 255.0f), SrgbToLinear(Image[3 * q + c] / 255.0f), 1 / 80.0 + 0.009)
                        << q << " channel " << c;
        }
        const int Name = AttrIDGetObjectIntAttrib(N->Obj, IG_ATTR_ID_GL_TEXTURE);
        EXPECT_GT(Name, 0);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(N->Obj, IG_ATTR_ID_GL_TEXTURE_DELETE), VORN_ATTR_BAD_INT);
        if (Before > 0 && Before != Name) {
            ASSERT_TRUE(View->MakeCurrent());
            EXPECT_FALSE(glIsTexture(static_cast<GLuint>(Before))) << "the first texture is deleted";
        }
        Before = Name;
    }
    delete N;
}

TEST_P(RenderersViewTest, MissingTextureFileIsReportedOnceAndTheObjectKeepsItsColour)
{
    KernelWarnings Warnings;
    VrnDspDbObjectClass *N = TexturedSquare(1.0);
    N->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{200, 100, 50, 255, 1};
    /* The kernel reports a file once per process: one name per renderer. */
    const std::string Missing = "/nonexistent/tarvex/texture" + std::to_string(GetParam()) + ".png";
    AttrIDSetObjectStrAttrib(N->Obj, IG_ATTR_ID_PTEXTURE, Missing.c_str());
    Scene.Nodes = {N};
    for (int Frame = 0; Frame < 3; Frame++)
        Draw();
    ExpectColour(W / 2, H / 2, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50), 1);
    int Reports = 0;
    for (const std::string &L : KernelWarnings::Lines())
        Reports += L.find(Missing) != std::string::npos;
    EXPECT_EQ(Reports, 1);
    delete N;
}

/* A movie of 10 frames, one colour each, written as an uncompressed AVI.   */
/* Its own time range is 0 to 10/15 s; t is the time within it.             */
TEST_P(RenderersViewTest, MovieFrameFollowsTheAnimationTime)
{
    ScratchDir Dir;
    const std::string Path = Dir.Path + "/m.avi";
    auto Colour = [](int k, int c) { return c == 0 ? 60 + 17 * k : c == 1 ? 213 - 17 * k : 128; };
    {
        VrnAviWriterClass Avi;
        ASSERT_TRUE(Avi.Open(Path.c_str(), 4, 4, 15));
        for (int k = 0; k < 10; k++) {
            std::vector<unsigned char> Bgr;
            for (int i = 0; i < 16; i++)
                Bgr.insert(Bgr.end(),
                           {static_cast<unsigned char>(Colour(k, 2)), static_cast<unsigned char>(Colour(k, 1)),
                            static_cast<unsigned char>(Colour(k, 0))});
            ASSERT_TRUE(Avi.WriteFrame(Bgr.data(), Bgr.size()));
        }
        ASSERT_TRUE(Avi.Close());
    }
    VrnDspDbObjectClass *N = TexturedSquare(1.0);
    AttrIDSetObjectStrAttrib(N->Obj, IG_ATTR_ID_PMOVIE, Path.c_str());
    Scene.Nodes = {N};
    OglAnimationClock Clock;
    Renderer.SetAnimationClock([&Clock] { return Clock; });
    const double Duration = 10.0 / 15.0;
    struct {
        bool Playing;
        double t;
        int Loop, Frame;
    } Cases[] = {
        {false, 0.5, 0, 0}, {true, 0.95, 0, 9}, {true, 1.0, 0, 9},
        {true, 1.0, 1, 0},  {true, -0.3, 0, 7}, {true, 0.42, 1, 4},
    };
    for (const auto &C : Cases) {
        Clock.Playing = C.Playing;
        Clock.Time = C.t * Duration;
        AttrIDSetObjectIntAttrib(N->Obj, IG_ATTR_ID_MOVIE_LOOP, C.Loop);
        Draw();
        int r = Colour(C.Frame, 0), g = Colour(C.Frame, 1), b = Colour(C.Frame, 2);
        if (GetParam() == 3) {
            r = ShownUnlit(r);
            g = ShownUnlit(g);
            b = ShownUnlit(b);
        }
        SCOPED_TRACE("t " + std::to_string(C.t) + " loop " + std::to_string(C.Loop));
        ExpectColour(W / 2, H / 2, r, g, b, 2);
    }
    EXPECT_EQ(AttrIDGetObjectIntAttrib(N->Obj, IG_ATTR_ID_MOVIE_FRAMES), 10);
    Renderer.SetAnimationClock(nullptr);
    delete N;
}

/* Ten light nodes: the renderers light with the first eight (switched on  */
/* but black) and say so once; the red ninth lights nothing.                */
TEST_P(RenderersViewTest, MoreThanEightLightsAreReportedAndOnlyTheFirstEightLight)
{
    VrnDspDbObjectClass *S = WhiteSphere(View->WinProps, 32, 16);
    std::vector<VrnDspDbObjectLightClass *> Lights;
    for (int i = 0; i < 10; i++)
        Lights.push_back(DirectionalLight(0, 0, 1, i >= 8 ? 255 : 0, 0, 0));
    Scene.Nodes = {S};
    Scene.Lights.assign(Lights.begin(), Lights.end());
    LogRecorder Log;
    Draw();
    Draw();
    int Reports = 0;
    for (const auto &L : Log.Lines)
        Reports += L.second.find("The scene has 10 lights") != std::string::npos;
    EXPECT_EQ(Reports, 1);
    /* Off the sphere's open pole: lit by nothing, so black. */
    const unsigned char *p = AtWorld(0.5f, 0, 0.866f);
    for (int c = 0; c < 3; c++)
        EXPECT_LT(p[c], 4) << c;
    for (auto *L : Lights)
        delete L;
    delete S;
}

/* A pass at no pixels (a view while the window is laid out) says nothing */
/* and leaves the next pass its picture.                                   */
TEST_P(RenderersViewTest, AViewWithoutPixelsIsDrawnWithoutAWord)
{
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 200, 100, 50);
    Scene.Nodes = {N};
    Draw();
    ASSERT_TRUE(View->MakeCurrent());
    LogRecorder Log;
    int Polys = 0;
    float Eye[3] = {0, 0, 10}, Dir[3] = {0, 0, -1};
    for (int i = 0; i < 2; i++)
        Renderer.RenderScene(&View->WinProps, 0, 0, View->ComputeViewMatrix(), View->ComputeProjectionMatrix(), Eye,
                             Dir, false, false, 0, &Polys);
    EXPECT_TRUE(Log.Lines.empty()) << Log.Lines.front().second;
    Draw();
    ExpectColour(W / 2, H / 2, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50), 1);
    delete N;
}

/* A slanted edge: no partial pixels without anti-aliasing, partial ones    */
/* with 4 samples; 16 samples are more than llvmpipe offers and are clamped */
/* (logged), still anti-aliased. The framebuffers only grow.                 */
TEST_F(Gl3ViewTest, MultisamplingBlendsEdgesClampsItsSamplesAndKeepsItsLargestSize)
{
    VrnDspDbObjectClass *N = SlantedTriangle();
    Scene.Nodes = {N};
    Draw();
    EXPECT_EQ(MixedPixels(), 0);
    View->WinProps.AntiAlias.Value = 4;
    Draw();
    EXPECT_GT(MixedPixels(), 20);
    ExpectColour(W / 4, H / 2, 250, 250, 250, 2);
    GLint Max = 0;
    ASSERT_TRUE(View->MakeCurrent());
    glGetIntegerv(GL_MAX_SAMPLES, &Max);
    LogRecorder Log;
    View->WinProps.AntiAlias.Value = 16;
    Draw();
    if (Max < 16) {
        EXPECT_TRUE(Log.Has("more than the driver offers"));
    }
    EXPECT_GT(MixedPixels(), 20);
    auto *AA = dynamic_cast<Ogl3AntiAliasing *>(Renderer.GetAntiAliasing(16));
    ASSERT_NE(AA, nullptr);
    EXPECT_EQ(AA->Samples, std::min(16, static_cast<int>(Max)));
    int Wide = AA->AllocatedWidth, High = AA->AllocatedHeight;
    View->SetSize(120, 100);
    Frame->SetClientSize(120, 100);
    Pump();
    Draw();
    EXPECT_EQ(AA->AllocatedWidth, Wide);
    EXPECT_EQ(AA->AllocatedHeight, High);
    EXPECT_EQ(AA->Width, 120);
    delete N;
}

/* Dynamic buffers lie over the builder's arrays where the GL takes client */
/* memory, also after a rebuild; after 60 unchanged frames every buffer is */
/* made again with the static hint and the CPU arrays go; the picture      */
/* stays.                                                                   */
TEST_F(Gl3ViewTest, SixtiethUnchangedFrameReplacesEveryBufferWithStaticOnes)
{
    VrnDspDbObjectClass *N = MakeNode(MakeSphere(1.0, 24, 12));
    N->CurrentProps.Shading.Value = 3;
    N->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{250, 250, 0, 255, 1};
    N->CurrentProps.DrwWrfrm.Value = 1;
    N->CurrentProps.DrwVNrml.Value = 1;
    Scene.Nodes = {N};
    Draw();
    const std::vector<unsigned char> First = Px;
    N->GetSetLstNeedsUpd(1); /* Rebuilt: the arrays under the buffers go. */
    for (int i = 0; i < 60; i++)
        Draw();
    auto *Cache = dynamic_cast<Ogl3RenderingCache *>(N->RenderCache);
    ASSERT_NE(Cache, nullptr);
    std::vector<unsigned char> Dynamic = Px;
    EXPECT_TRUE(Dynamic == First);
    if (GLEW_AMD_pinned_memory) {
        EXPECT_TRUE(Cache->GetVertexBuffer()->Pinned);
    }
    auto Usages = [Cache](unsigned int Want) {
        bool All = Cache->GetVertexBuffer() != nullptr && Cache->GetVertexBuffer()->Usage == Want;
        for (const auto &E : Cache->Elements) {
            const auto &e = static_cast<const Ogl3RenderingCacheElement &>(*E);
            All = All && e.Vertices() != nullptr && e.Vertices()->Usage == Want && e.Count > 0 &&
                  (!e.IndexBuffer || e.IndexBuffer->Usage == Want);
        }
        return All;
    };
    EXPECT_EQ(Cache->Usage, OGL_USAGE_DYNAMIC);
    EXPECT_TRUE(Usages(GL_DYNAMIC_DRAW));
    Draw();
    EXPECT_EQ(Cache->Usage, OGL_USAGE_STATIC);
    EXPECT_EQ(Cache->Elements.size(), 3u);
    EXPECT_TRUE(Usages(GL_STATIC_DRAW));
    EXPECT_TRUE(Cache->Builder.ElementSources.empty());
    Draw();
    EXPECT_TRUE(Px == Dynamic);
    delete N;
}

namespace {

/* The scene drawn by a fresh OpenGL 3.2 renderer (its objects program from */
/* ShadersDir) and read back; Separate: the long way, each pass on its own  */
/* with the objects program.                                                */
std::vector<unsigned char> PictureOfRenderer(OglWindow *View, ListScene &Scene, OglRendererBaseClass &Fixed,
                                             bool Separate, int &w, int &h, const std::string &ShadersDir = "")
{
    if (Separate)
        setenv("TARVEX_SEPARATE_PASSES", "1", 1);
    std::unique_ptr<OglRendererBaseClass> R = MakeRenderer(3, ShadersDir);
    R->SetSceneSource(&Scene);
    View->SetRenderer(R.get());
    int Polys = 0;
    EXPECT_TRUE(View->Render(&Polys));
    std::vector<unsigned char> Px = View->ReadPixels(&w, &h);
    unsetenv("TARVEX_SEPARATE_PASSES");
    View->SetRenderer(&Fixed);
    return Px;
}

} /* namespace */

/* Unlit lines (the wireframe and the vertex normals beside a lit sphere    */
/* drawn from both sides) take a program of fewer fragment inputs: under    */
/* each fog type the picture is the one the objects program draws.          */
TEST_F(Gl3ViewTest, UnlitLinesShowThePixelsOfTheObjectsProgramUnderEachFog)
{
    VrnDspDbObjectLightClass *L = DirectionalLight(1, 1, 2, 255, 255, 255);
    Scene.Lights = {L};
    VrnDspDbObjectClass *N = MakeNode(MakeSphere(1.0, 24, 12));
    VrnDspOglObjPropsStruct &P = N->CurrentProps;
    P.Shading.Value = 3;
    P.DrwBFace.Value = P.DrwWrfrm.Value = P.DrwVNrml.Value = 1;
    P.WireClr.Value = VrnDspRGBAColourStruct{250, 220, 40, 255, 1};
    Scene.Nodes = {N};
    float Eye[3] = {2, -3, 4}, Origin[3] = {0, 0, 0};
    View->Camera->SetLookAt(Eye, Origin, 0, 1, 0);
    View->WinProps.Persp.Value = 1;
    View->WinProps.ClipPlnNear.Value = 1;
    View->WinProps.ClipPlnFar.Value = 9;
    View->WinProps.DepthCueClr.Value = VrnDspRGBAColourStruct{90, 160, 255, 255, 1};
    View->WinProps.DepthCueDnsty.Value = 0.2;
    for (int Fog : {0, 1, 2, 3}) {
        View->WinProps.DepthCue.Value = Fog;
        std::vector<unsigned char> Short = PictureOfRenderer(View, Scene, Renderer, false, W, H),
                                   Separate = PictureOfRenderer(View, Scene, Renderer, true, W, H);
        ASSERT_EQ(Short.size(), Separate.size());
        size_t Differ = 0, Wire = 0;
        for (size_t i = 0; i < Short.size(); i += 3) {
            Differ += !std::equal(&Short[i], &Short[i] + 3, &Separate[i]);
            Wire += Short[i] > 150 && Short[i + 1] > 120 && Short[i + 2] < Short[i + 1] / 2;
        }
        EXPECT_EQ(Differ, 0u) << "fog " << Fog;
        if (Fog == 0) {
            EXPECT_GT(Wire, 200u);
        }
    }
    delete N;
    delete L;
}

/* Every built-in program compiles and links without a message: a shorter */
/* program that failed would leave its elements to the long way unseen.  */
TEST_F(Gl3ViewTest, EveryBuiltInProgramLinksWithoutAMessage)
{
    Draw();
    ASSERT_TRUE(View->MakeCurrent());
    const Ogl3ProgramKind Kinds[] = {OGL3_OBJECTS, OGL3_GRID_PLANES, OGL3_GRID_LINES,    OGL3_SELECTED_POLYGONS,
                                     OGL3_BORDER,  OGL3_BACKGROUND,  OGL3_UNLIT_OBJECTS, OGL3_UNFOGGED_OBJECTS};
    for (Ogl3ProgramKind Kind : Kinds) {
        LogRecorder Log;
        EXPECT_TRUE(MakeOgl3Program(Kind)->Linked()) << Ogl3Layout(Kind).Title;
        EXPECT_TRUE(Log.Lines.empty()) << Ogl3Layout(Kind).Title << ": " << Log.Lines.front().second;
    }
}

/* An edited objects fragment shader draws the lines too: the shorter      */
/* program stands in only for the built-in one.                             */
TEST_F(Gl3ViewTest, AnEditedObjectsFragmentShaderDrawsTheWireframeToo)
{
    ScratchDir Dir;
    VrnDspDbObjectClass *N = UnlitSquare(1.0, 200, 100, 50);
    N->CurrentProps.DrwSolid.Value = 0;
    N->CurrentProps.DrwWrfrm.Value = 1;
    N->CurrentProps.WireClr.Value = VrnDspRGBAColourStruct{0, 250, 0, 255, 1};
    Scene.Nodes = {N};
    const float Edge[3] = {1, 0, 0};
    Px = PictureOfRenderer(View, Scene, Renderer, false, W, H, Dir.Path);
    EXPECT_TRUE(ColourNear(Edge, 0, 250, 0));
    const std::string Fs = Dir.Path + "/Ogl3ObjectFS.glsl";
    std::string Edited = ReadText(Fs);
    size_t At = Edited.rfind("out_color = ");
    ASSERT_NE(At, std::string::npos);
    Edited.replace(At, Edited.find(';', At) - At, "out_color = vec4(1.0, 0.0, 1.0, 1.0)");
    std::ofstream(Fs, std::ios::trunc) << Edited;
    Px = PictureOfRenderer(View, Scene, Renderer, false, W, H, Dir.Path);
    EXPECT_TRUE(ColourNear(Edge, 255, 0, 255));
    EXPECT_FALSE(ColourNear(Edge, 0, 250, 0));
    delete N;
}

INSTANTIATE_FOR_BOTH_RENDERERS(RenderersViewTest);
