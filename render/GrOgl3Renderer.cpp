/* The OpenGL 3.2 renderer's own operations: the shared uniform buffers,    */
/* camera, lights and fog, the border and the background.                   */
#include <GL/glew.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "GrOgl3Renderer.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObjectLight.h"
#include "vorn/ig_lib.h"

namespace gr {

namespace {

// Prepares the data that the OpenGL 3.2 programs share, and draws the border and the background
// from corners at -1 and 1. The first RenderScene makes the shared uniform buffers and the parts
// that refer to them, then hands the frame to the base class, as later frames do directly.
// SetMatrices, SetupLights and SetupDepthCue build their blocks in CPU memory and copy them whole
// into the buffers. SetMatrices must run before SetupLights, which places the head light from the
// stored Eye and ViewDir. Colours of lights, clears and background corners are made linear here,
// before OpenGL gets them.
std::unique_ptr<Ogl3Buffer> UniformBuffer(std::size_t Size)
{
    return std::make_unique<Ogl3Buffer>(GL_UNIFORM_BUFFER, Size, nullptr, GL_DYNAMIC_DRAW);
}

void CameraBlock(Ogl3CameraBlock &B, const Matrix4f &View, const Matrix4f &Projection, const float Target[3])
{
    // Copied byte for byte, so Matrix4f must hold its 16 floats in the order the shaders expect.
    std::memcpy(B.View, View.m, sizeof(B.View));
    std::memcpy(B.Projection, Projection.m, sizeof(B.Projection));
    for (int i = 0; i < 3; i++)
        B.ZOffsetTarget[i] = Target[i];
    B.Pad = 0.0f;
}

} /* namespace */

Ogl3UniformBuffers::Ogl3UniformBuffers()
    : WorldCamera(UniformBuffer(sizeof(Ogl3CameraBlock))), ScreenCamera(UniformBuffer(sizeof(Ogl3CameraBlock))),
      Fog(UniformBuffer(sizeof(Ogl3FogBlock))), Lighting(UniformBuffer(sizeof(Ogl3LightingBlock))),
      WorldFragmentCamera(UniformBuffer(sizeof(Ogl3FragmentCameraBlock))),
      ScreenFragmentCamera(UniformBuffer(sizeof(Ogl3FragmentCameraBlock)))
{
}

Ogl3BorderRenderer::Ogl3BorderRenderer()
    : Shape(OGL3_BORDER), Color(GL_UNIFORM_BUFFER, sizeof(Ogl3ColorBlock), nullptr, GL_DYNAMIC_DRAW)
{
    const float d = 0.9925f;
    const float Points[8][4] = {{-1, -1, 0, 1}, {-1, 1, 0, 1}, {1, 1, 0, 1}, {1, -1, 0, 1},
                                {-d, -d, 0, 1}, {-d, d, 0, 1}, {d, d, 0, 1}, {d, -d, 0, 1}};
    // Points 0 to 3 are the outer corners and 4 to 7 the inner ones, in the same order. Ten
    // indices give eight triangles, two per side: 0 1 5 opens the left side and 0 4 5 closes it.
    const unsigned short Strip[10] = {0, 1, 5, 2, 6, 3, 7, 0, 4, 5};
    // Made before SetVertices, which records the index buffer in the vertex array.
    Shape.Indices = std::make_unique<Ogl3Buffer>(GL_ELEMENT_ARRAY_BUFFER, sizeof(Strip), Strip, GL_STATIC_DRAW);
    Shape.SetVertices(std::make_unique<Ogl3Buffer>(GL_ARRAY_BUFFER, sizeof(Points), Points, GL_STATIC_DRAW), 4, false);
}

/* The frame is 0.0075 of the half-width (and half-height) wide. */
void Ogl3BorderRenderer::Draw(const float Rgba[4])
{
    glUseProgram(Shape.Program->Id());
    // Binding points belong to the context, not to the program, so point 0 stays on Color after
    // the draw.
    Color.BindBase(0);
    Color.Replace(Rgba, sizeof(Ogl3ColorBlock));
    glBindVertexArray(Shape.VertexArray);
    // With the depth test off no depth is written either, so the frame leaves the depth buffer as
    // it was.
    glDisable(GL_DEPTH_TEST);
    // The corners run clockwise, which is a back face under OpenGL's default rule, so back-face
    // culling would drop the frame.
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLE_STRIP, 10, GL_UNSIGNED_SHORT, nullptr);
    // Culling and depth test are switched on without regard to their earlier state; callers get
    // both enabled.
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

Ogl3BackgroundRenderer::Ogl3BackgroundRenderer() : Shape(OGL3_BACKGROUND)
{
    const unsigned short Fan[4] = {0, 1, 2, 3};
    Shape.Indices = std::make_unique<Ogl3Buffer>(GL_ELEMENT_ARRAY_BUFFER, sizeof(Fan), Fan, GL_STATIC_DRAW);
    // Room for four vertices of eight floats, 128 bytes; Draw fills it each time.
    Shape.SetVertices(std::make_unique<Ogl3Buffer>(GL_ARRAY_BUFFER, 4 * 32, nullptr, GL_DYNAMIC_DRAW), 4, true);
}

/* The corners are linearised, so that equal corners show what a plain     */
/* clear of that colour shows.                                               */
void Ogl3BackgroundRenderer::Draw(const float TopLeft[4], const float TopRight[4], const float BotLeft[4],
                                  const float BotRight[4])
{
    // Ordered to match At, clockwise from the bottom left, which differs from the parameter order.
    const float *Corner[4] = {BotLeft, TopLeft, TopRight, BotRight};
    const float At[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    float V[4][8];
    for (int k = 0; k < 4; k++) {
        const float Pos[4] = {At[k][0], At[k][1], 0, 1};
        for (int i = 0; i < 4; i++)
            V[k][i] = Pos[i];
        for (int i = 0; i < 3; i++)
            V[k][4 + i] = SrgbToLinear(Corner[k][i]);
        // Alpha is not a colour value on the sRGB curve, so it is passed on unchanged.
        V[k][7] = Corner[k][3];
    }
    Shape.Vertices->Replace(V, sizeof(V));
    glUseProgram(Shape.Program->Id());
    glBindVertexArray(Shape.VertexArray);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The fan makes triangles 0 1 2 and 0 2 3, so the quad is split along the diagonal from bottom
    // left to top right.
    glDrawElements(GL_TRIANGLE_FAN, 4, GL_UNSIGNED_SHORT, nullptr);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

OglThreeRendererClass::OglThreeRendererClass(std::string ShadersDirIn) : ShadersDir(std::move(ShadersDirIn)) {}

OglThreeRendererClass::~OglThreeRendererClass()
{
    /* The parts go before the shared buffers they refer to. */
    Context.reset();
    // These pointers are inherited, and base members are destroyed after this class's own. Without
    // the resets, the parts would outlive Buffers and hold dangling references to it.
    GridRenderer.reset();
    SelectedPolygonsRenderer.reset();
    for (auto &A : AntiAliasing)
        A.reset();
}

bool OglThreeRendererClass::MakeParts()
{
    if (!GLEW_VERSION_3_2) {
        // glGetString can return null, which must not be added to a std::string, hence "none"
        // below.
        const char *Version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
        std::string Msg = std::string("OpenGL 3.2 is not available (the context offers ") +
                          (Version != nullptr ? Version : "none") +
                          "); set UseOpenGL32 FALSE in the configuration to draw the views.\n";
        TarvexLogPutStr(Msg.c_str(), 2);
        return false;
    }
    // Comes first because the grid, selection and object parts keep a reference to *Buffers. It
    // must not be replaced while they live.
    Buffers = std::make_unique<Ogl3UniformBuffers>();
    Border = std::make_unique<Ogl3BorderRenderer>();
    Background = std::make_unique<Ogl3BackgroundRenderer>();
    GridRenderer = std::make_unique<Ogl3GridRenderer>(*Buffers);
    SelectedPolygonsRenderer = std::make_unique<Ogl3SelectedPolygonsRenderer>(*Buffers);
    Context = std::make_unique<Ogl3ObjectRenderingContext>(ShadersDir, *Buffers);
    return true;
}

void OglThreeRendererClass::RenderScene(VrnDspOglWinPropsStruct *Props, int Width, int Height, const Matrix4f &View,
                                        const Matrix4f &Projection, const float EyeIn[3], const float Dir[3],
                                        bool ActiveIn, bool DraggingIn, int ForceRebuild, int *PolygonCount)
{
    // MakeParts is tried once. After a failure Unsupported stops further tries, so the message is
    // logged once, and frames return with nothing drawn and PolygonCount untouched.
    if (!Ready && !Unsupported) {
        Ready = MakeParts();
        Unsupported = !Ready;
    }
    if (!Ready)
        return;
    OglRendererBaseClass::RenderScene(Props, Width, Height, View, Projection, EyeIn, Dir, ActiveIn, DraggingIn,
                                      ForceRebuild, PolygonCount);
    /* Other drawing in the context (the fixed-function kind) finds the     */
    /* defaults again.                                                       */
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

std::unique_ptr<IOglAntiAliasing> OglThreeRendererClass::CreateAntiAliasing(int Samples)
{
    return std::make_unique<Ogl3AntiAliasing>(Samples);
}

void OglThreeRendererClass::ClearBuffers(const VrnDspRGBAColourStruct &Color)
{
    // Bytes become 0..1 before the conversion, so 255 gives 1.0; alpha is scaled but not
    // linearised.
    glClearColor(SrgbToLinear(Color.Red / 255.0f), SrgbToLinear(Color.Green / 255.0f),
                 SrgbToLinear(Color.Blue / 255.0f), Color.Alpha / 255.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    // glClear obeys the write masks and the scissor box, so a mask left off would keep old values
    // in that buffer.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void OglThreeRendererClass::SetMatrices(const Matrix4f &View, const Matrix4f &Projection, const float EyeIn[3],
                                        const float Dir[3], float Aspect, bool Perspective)
{
    Ogl3CameraBlock B;
    float Target[3];
    for (int i = 0; i < 3; i++) {
        Eye[i] = EyeIn[i];
        ViewDir[i] = Dir[i];
        /* Depth offsets move points towards the viewer along the view.     */
        Target[i] = Perspective ? EyeIn[i] : EyeIn[i] - 1000000.0f * Dir[i];
    }
    CameraBlock(B, View, Projection, Target);
    Buffers->WorldCamera->Replace(&B, sizeof(B));
    Buffers->WorldClip = MultiplyMatrices(Projection, View);
    Matrix4f P = IdentityMatrix();
    // Keeps screen-space shapes in proportion by enlarging one axis: Aspect 2 doubles y, so
    // -0.5..0.5 fills the height, and Aspect 0.5 doubles x. Aspect must be above zero.
    if (Aspect > 1.0f)
        P(1, 1) = Aspect;
    else if (Aspect < 1.0f)
        P(0, 0) = 1.0f / Aspect;
    const float Far[3] = {0, 0, 1000000.0f};
    // B can be reused because Replace has already copied the world camera out of it.
    CameraBlock(B, IdentityMatrix(), P, Far);
    Buffers->ScreenCamera->Replace(&B, sizeof(B));
    Buffers->ScreenClip = P;
    Ogl3FragmentCameraBlock F = {{EyeIn[0], EyeIn[1], EyeIn[2]}, 0.0f};
    Buffers->WorldFragmentCamera->Replace(&F, sizeof(F));
    // The screen camera has an identity view, so its eye is the origin.
    Ogl3FragmentCameraBlock Origin = {};
    Buffers->ScreenFragmentCamera->Replace(&Origin, sizeof(Origin));
    MatrixToVornMat(IGGlblCrntViewMat, MultiplyMatrices(Projection, View));
}

void OglThreeRendererClass::SetupLights(const std::vector<VrnDspDbObjectClass *> &Lights)
{
    Ogl3LightingBlock &B = LightingNow;
    // Clears the last frame's lights, so slots not filled below stay black.
    B = Ogl3LightingBlock();
    int n = 0;
    for (VrnDspDbObjectClass *Node : Lights) {
        auto *L = dynamic_cast<VrnDspDbObjectLightClass *>(Node);
        if (L == nullptr)
            continue;
        if (n == OGL_MAX_LIGHTS)
            break; /* The block holds eight; further nodes only show their models. */
        Ogl3LightBlock &Out = B.Lights[n++];
        const VrnDspLightPropsStruct &R = L->Props;
        // The slot is already counted, so an inactive light stays as a black entry. A scene whose
        // lights are all inactive therefore gets no head light.
        if (!R.Active)
            continue;
        LightRecordColours(R, Out.Ambient, Out.Diffuse, Out.Specular);
        /* Linear once here, not in every fragment.                          */
        for (float *c : {Out.Ambient, Out.Diffuse, Out.Specular})
            LinearColour(c);
        // Guards the division for w of zero or less: direction (0,0,1) with w 0 becomes
        // (0,0,1000000), while w 1 leaves a position as it is.
        double w = R.Position[3] > 1e-6 ? R.Position[3] : 1e-6;
        /* A directional light becomes a point light far away. */
        for (int i = 0; i < 3; i++)
            Out.Position[i] = static_cast<float>(R.Position[i] / w);
        Out.Position[3] = 1.0f;
    }
    B.NumLights = n;
    if (n == 0) {
        /* The head light of a scene without light nodes, as the fixed-     */
        /* function renderer has it: white from behind the viewer.          */
        Ogl3LightBlock &Head = B.Lights[0];
        for (int i = 0; i < 3; i++) {
            Head.Diffuse[i] = Head.Specular[i] = 1.0f;
            // Uses the Eye and ViewDir of the last SetMatrices; an earlier call would place the
            // light for the previous view.
            Head.Position[i] = Eye[i] - 1000000.0f * ViewDir[i];
        }
        Head.Diffuse[3] = Head.Specular[3] = Head.Position[3] = 1.0f;
        B.NumLights = 1;
    }
    ColourToFloats(WinProps->AmbntIntnsty.GetValue(), B.AmbientIntensity);
    LinearColour(B.AmbientIntensity);
    Buffers->Lighting->Replace(&B, sizeof(B));
}

void OglThreeRendererClass::SetupDepthCue()
{
    // F starts uninitialised and is uploaded whole, so a field added to the block must be set here
    // too.
    Ogl3FogBlock F;
    ColourToFloats(WinProps->DepthCueClr.GetValue(), F.FogColor);
    F.FogStartZ = static_cast<float>(WinProps->ClipPlnNear.GetValue());
    F.FogEndZ = static_cast<float>(WinProps->ClipPlnFar.GetValue());
    F.FogDensity = static_cast<float>(WinProps->DepthCueDnsty.GetValue());
    F.FogType = WinProps->DepthCue.GetValue();
    Buffers->Fog->Replace(&F, sizeof(F));
    // Kept beside the buffer so that code on the CPU can see whether fog is on without reading the
    // block back.
    Buffers->FogType = F.FogType;
}

bool OglThreeRendererClass::IsCompatibleCache(const IObjectRenderingCache *Cache) const
{
    // Null counts as incompatible. The 3 must match Ogl3RenderingCache::GetApiVersion, or the
    // caches made below would be refused.
    return Cache != nullptr && Cache->GetApiVersion() == 3;
}

std::unique_ptr<OglRenderingCacheBase> OglThreeRendererClass::CreateRenderingCache()
{
    return std::make_unique<Ogl3RenderingCache>();
}

void OglThreeRendererClass::DrawBorder(const float Rgba[4])
{
    // Border is null until MakeParts has succeeded, so this call belongs inside a frame.
    Border->Draw(Rgba);
}

void OglThreeRendererClass::DrawBackground(bool Gradient, const VrnDspRGBAColourStruct &TopLeft,
                                           const VrnDspRGBAColourStruct &TopRight,
                                           const VrnDspRGBAColourStruct &BotLeft,
                                           const VrnDspRGBAColourStruct &BotRight)
{
    // Runs for a gradient too, since it also resets depth and stencil; it must therefore come
    // before the scene is drawn. Without a gradient, TopLeft alone gives the colour.
    ClearBuffers(TopLeft);
    if (!Gradient)
        return;
    float c[4][4];
    ColourToFloats(TopLeft, c[0]);
    ColourToFloats(TopRight, c[1]);
    ColourToFloats(BotLeft, c[2]);
    ColourToFloats(BotRight, c[3]);
    Background->Draw(c[0], c[1], c[2], c[3]);
}

} /* namespace gr */
