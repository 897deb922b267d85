/*
 * Draws a view with the fixed-function pipeline of OpenGL, keeping its state in matrix stacks,
 * lights, materials and fog. OglOneRendererClass sets what a whole view shares and makes the grid,
 * context, cache and anti-aliasing objects; the context turns a node's draw state into OpenGL
 * state. ApplyDrawState or BeginOverlay must come before DrawElement, which reads the VertexColors
 * and DepthOffset they leave. Anti-aliasing wraps the drawing: Resize, then BeginPass and EndPass
 * for each sample, then Finish. Clear, light, fog and plain element colours are made linear first,
 * because the framebuffer encodes them as sRGB between Resize and Finish.
 */
#include <GL/glew.h>

#include "GrRenderer.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObjectLight.h"
#include "vorn/ig_lib.h"

namespace gr {

namespace {

void LoadTransposed(const Matrix4f &M)
{
    Matrix4f T = TransposeMatrix(M); /* OpenGL reads columns. */
    glLoadMatrixf(T.m);
}

// With both matrices the identity, vertices are given directly in the -1 to 1 range of the
// viewport. Each call needs a matching PopMatrices, or the stacks grow.
void PushIdentityMatrices()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void PopMatrices()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

/* Jitter pairs in pass order; the twelfths as the nearest floats.          */
const float Jitter2[][2] = {{0, 0}, {1, 1}};
const float Jitter4[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
const float Jitter8[][2] = {{0.5625f, 0.4375f}, {0.0625f, 0.9375f}, {0.3125f, 0.6875f}, {0.6875f, 0.8125f},
                            {0.8125f, 0.1875f}, {0.9375f, 0.5625f}, {0.4375f, 0.0625f}, {0.1875f, 0.3125f}};
const float Jitter12[][2] = {{5 / 12.0f, 0.625f}, {11 / 12.0f, 0.875f}, {0.25f, 0.375f},     {5 / 12.0f, 0.125f},
                             {0.75f, 0.125f},     {1 / 12.0f, 0.125f},  {0.75f, 0.625f},     {0.25f, 0.875f},
                             {7 / 12.0f, 0.375f}, {11 / 12.0f, 0.375f}, {1 / 12.0f, 0.625f}, {7 / 12.0f, 0.875f}};
const float Jitter16[][2] = {{0.375f, 0.4375f}, {0.625f, 0.0625f}, {0.875f, 0.1875f}, {0.125f, 0.0625f},
                             {0.375f, 0.6875f}, {0.875f, 0.4375f}, {0.625f, 0.5625f}, {0.375f, 0.9375f},
                             {0.625f, 0.3125f}, {0.125f, 0.5625f}, {0.125f, 0.8125f}, {0.375f, 0.1875f},
                             {0.875f, 0.9375f}, {0.875f, 0.6875f}, {0.125f, 0.3125f}, {0.625f, 0.8125f}};

} /* namespace */

// Sample counts without a table and passes out of range give (0, 0), an unshifted picture. Pass 1
// of 4 gives (0, 1).
void Ogl1AntiAliasing::Jitter(int Samples, int Pass, float &x, float &y)
{
    const float(*T)[2] = nullptr;
    switch (Samples) {
    case 2: T = Jitter2; break;
    case 4: T = Jitter4; break;
    case 8: T = Jitter8; break;
    case 12: T = Jitter12; break;
    case 16: T = Jitter16; break;
    default: break;
    }
    x = y = 0.0f;
    if (T != nullptr && Pass >= 0 && Pass < Samples) {
        x = T[Pass][0];
        y = T[Pass][1];
    }
}

void Ogl1AntiAliasing::Resize(int w, int h)
{
    /* The pass lights in linear light, as the OpenGL 3.2 renderer does;   */
    /* the framebuffer encodes what it writes as sRGB until Finish.         */
    glEnable(GL_FRAMEBUFFER_SRGB);
    // The sRGB switch above comes before this test, so a view without samples is encoded too.
    if (Samples == 0)
        return;
    Width = w;
    Height = h;
    glClearAccum(0, 0, 0, 0);
    glClear(GL_ACCUM_BUFFER_BIT);
}

void Ogl1AntiAliasing::BeginPass(int Pass)
{
    if (Samples == 0)
        return;
    float jx, jy, P[16];
    Jitter(Samples, Pass, jx, jy);
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glPushMatrix();
    glLoadIdentity();
    // The shift is multiplied in to the left of P, so it acts after the projection and moves near
    // and far points alike. The viewport is 2 units wide, so a jitter of 1 at Width 800 moves the
    // picture by 1/800, half a pixel.
    glTranslatef(jx / (Width > 0 ? Width : 1), jy / (Height > 0 ? Height : 1), 0.0f);
    glMultMatrixf(P);
    glMatrixMode(GL_MODELVIEW);
}

void Ogl1AntiAliasing::EndPass()
{
    if (Samples == 0)
        return;
    // The passes weigh the same and add up to 1: with 4 samples each adds a quarter. This relies
    // on Resize having cleared the accumulation buffer.
    glAccum(GL_ACCUM, 1.0f / Samples);
    glMatrixMode(GL_PROJECTION);
    // Takes back the projection pushed by BeginPass, so the next pass starts from the unshifted
    // one.
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void Ogl1AntiAliasing::Finish()
{
    if (Samples != 0)
        glAccum(GL_RETURN, 1.0f);
    // Runs with or without samples, as Resize switches the encoding on in both cases.
    glDisable(GL_FRAMEBUFFER_SRGB);
}

/* No specular share: the material outside any node's draw state. */
static void ResetSpecular()
{
    static const float Black[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, Black);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
}

void Ogl1ObjectRenderingContext::Begin()
{
    ResetState();
    VertexColors = false;
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    // This also sets BoundTexture to 0, so the comparison in ApplyDrawState starts from what
    // OpenGL really has bound.
    BindTexture(0);
    glLineWidth(1.0f);
    ResetSpecular();
    glColor4f(0, 0, 0, 1);
}

// BoundTexture must follow OpenGL's binding, so bind through here. Name 0 also turns texturing
// off, leaving the plain or lit colour.
void Ogl1ObjectRenderingContext::BindTexture(unsigned int Name)
{
    BoundTexture = Name;
    glBindTexture(GL_TEXTURE_2D, Name);
    if (Name != 0)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

/* What the grid planes and overlays drawn between the brackets expect.   */
void Ogl1ObjectRenderingContext::End()
{
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glLineWidth(1.0f);
    BindTexture(0);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    ResetSpecular();
}

void Ogl1ObjectRenderingContext::SetBlending(bool On)
{
    if (On) {
        glEnable(GL_BLEND);
        // An alpha of 0.25 keeps three quarters of what is already drawn, so the result depends on
        // the drawing order.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else
        glDisable(GL_BLEND);
}

void Ogl1ObjectRenderingContext::SetObjectTransformWithMatrix(VrnDspDbObjectClass *Node, const Matrix4f &M)
{
    ComputeModel(Node, M);
}

void Ogl1ObjectRenderingContext::BeginOverlay()
{
    static const float Black[4] = {0, 0, 0, 1};
    // DrawElement moves the overlay by this much along +z of eye space, the side the head light
    // shines from.
    DepthOffset = 0.02f;
    VertexColors = false;
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    BindTexture(0);
    ResetSpecular();
    glColor4fv(Black);
}

void Ogl1ObjectRenderingContext::ApplyDrawState(VrnDspDbObjectClass *Node, const OglDrawState &S)
{
    if (S.Culling) {
        glEnable(GL_CULL_FACE);
        glCullFace(static_cast<GLenum>(S.CullFace));
    } else
        glDisable(GL_CULL_FACE);
    if (S.Lighting)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    // OpenGL rejects line widths of zero or less, which would leave the previous element's width
    // in force.
    glLineWidth(S.LineWidth > 0.0f ? S.LineWidth : 1.0f);
    float Intensity = static_cast<float>(Node->CurrentProps.SpclInt.GetValue());
    float Spec[4] = {Intensity, Intensity, Intensity, 1.0f};
    // Only one side's specular values are set; the other side keeps what it had.
    GLenum Face = S.Kind == 1 ? GL_BACK : GL_FRONT;
    glMaterialfv(Face, GL_SPECULAR, Spec);
    glMaterialf(Face, GL_SHININESS, static_cast<float>(Node->CurrentProps.SpclPwr.GetValue()));
    OglElementLook Look = ElementLook(Node, S);
    VertexColors = Look.VertexColors;
    // The current colour also feeds the ambient and diffuse material through GL_COLOR_MATERIAL, so
    // this one call serves lit and unlit elements. Elements with vertex colours bring their own
    // when drawn.
    if (!VertexColors) {
        LinearColour(Look.Color);
        glColor4fv(Look.Color);
    }
    if (Look.Texture != BoundTexture)
        BindTexture(Look.Texture);
    DepthOffset = S.DepthOffset;
}

void Ogl1ObjectRenderingContext::DrawElement(const IOglRenderingCacheElement &Element)
{
    if (DepthOffset != 0.0f) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        // Multiplied in to the right of the projection, so the offset is in eye space units and
        // not in depth buffer units.
        glTranslatef(0.0f, 0.0f, DepthOffset);
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (ScreenSpace) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // Aspect 2 doubles y and Aspect 0.5 doubles x, which keeps shapes undistorted in a
        // viewport of that width to height ratio.
        if (Aspect > 1.0f)
            glScalef(1.0f, Aspect, 1.0f);
        else if (Aspect < 1.0f)
            glScalef(1.0f / Aspect, 1.0f, 1.0f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    Matrix4f T = TransposeMatrix(Model);
    glMultMatrixf(T.m);
    // The cast is unchecked, so the element must come from an OpenGL 1 cache; IsCompatibleCache
    // accepts only API version 1.
    static_cast<const Ogl1RenderingCacheElement &>(Element).Draw(VertexColors);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // The pops mirror the pushes in reverse order, so ScreenSpace and DepthOffset must not change
    // while the element is drawn.
    if (ScreenSpace) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
    }
    if (DepthOffset != 0.0f) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
    }
    glMatrixMode(GL_MODELVIEW);
}

OglOneRendererClass::OglOneRendererClass()
{
    GridRenderer = std::make_unique<Ogl1GridRenderer>();
    Context = std::make_unique<Ogl1ObjectRenderingContext>();
    SelectedPolygonsRenderer = std::make_unique<Ogl1SelectedPolygonsRenderer>();
}

void OglOneRendererClass::SetupLightModel()
{
    // A model matrix that scales would change the length of the normals and with it the
    // brightness.
    glEnable(GL_NORMALIZE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, WinProps->TwoLights.GetValue() != 0 ? GL_TRUE : GL_FALSE);
}

std::unique_ptr<IOglAntiAliasing> OglOneRendererClass::CreateAntiAliasing(int Samples)
{
    return std::make_unique<Ogl1AntiAliasing>(Samples);
}

void OglOneRendererClass::ClearBuffers(const VrnDspRGBAColourStruct &Color)
{
    // Alpha is a share and not a colour, so it is only scaled. A component of 128 becomes about
    // 0.5 and then about 0.22 in linear light.
    glClearColor(SrgbToLinear(Color.Red / 255.0f), SrgbToLinear(Color.Green / 255.0f),
                 SrgbToLinear(Color.Blue / 255.0f), Color.Alpha / 255.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void OglOneRendererClass::SetMatrices(const Matrix4f &View, const Matrix4f &Projection, const float *, const float *,
                                      float, bool)
{
    glMatrixMode(GL_PROJECTION);
    LoadTransposed(Projection);
    glMatrixMode(GL_MODELVIEW);
    LoadTransposed(View);
    // The kernel's global view matrix gets the whole product, the view acting first and then the
    // projection. Being global, it holds the view set last.
    MatrixToVornMat(IGGlblCrntViewMat, MultiplyMatrices(Projection, View));
}

void OglOneRendererClass::SetupLights(const std::vector<VrnDspDbObjectClass *> &Lights)
{
    float Ambient[4];
    ColourToFloats(WinProps->AmbntIntnsty.GetValue(), Ambient);
    LinearColour(Ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, Ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, WinProps->TwoLights.GetValue() != 0 ? GL_TRUE : GL_FALSE);
    // The tracked terms are chosen before the switch goes on, because enabling copies the current
    // colour into them at once.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    /* Light positions are world coordinates: the model-view holds the view. */
    glMatrixMode(GL_MODELVIEW);
    int Used = 0;
    for (VrnDspDbObjectClass *Node : Lights) {
        auto *L = dynamic_cast<VrnDspDbObjectLightClass *>(Node);
        if (L == nullptr)
            continue;
        if (Used == OGL_MAX_LIGHTS)
            break; /* The pipeline has eight lights; further nodes only show their models. */
        GLenum Id = static_cast<GLenum>(GL_LIGHT0 + Used++);
        // The slot is taken before the Active test, so a scene whose lights are all inactive
        // counts as having lights and gets no head light.
        const VrnDspLightPropsStruct &R = L->Props;
        if (!R.Active) {
            glDisable(Id);
            continue;
        }
        float Pos[4], Amb[4], Dif[4], Spc[4];
        for (int i = 0; i < 4; i++)
            Pos[i] = static_cast<float>(R.Position[i]);
        LightRecordColours(R, Amb, Dif, Spc);
        for (float *c : {Amb, Dif, Spc})
            LinearColour(c);
        glLightfv(Id, GL_POSITION, Pos);
        glLightfv(Id, GL_AMBIENT, Amb);
        glLightfv(Id, GL_DIFFUSE, Dif);
        glLightfv(Id, GL_SPECULAR, Spc);
        glEnable(Id);
    }
    // Lights stay enabled in the context, so slots used by an earlier call with more lights are
    // turned off here.
    for (int i = Used; i < 8; i++)
        glDisable(static_cast<GLenum>(GL_LIGHT0 + i));
    if (Used > 0)
        return;
    /* A scene without light nodes gets a head light so that lit objects     */
    /* show more than their ambient colour.                                  */
    static const float HeadDir[4] = {0, 0, 1, 0}, White[4] = {1, 1, 1, 1}, Black[4] = {0, 0, 0, 1};
    glPushMatrix();
    // OpenGL transforms a light's position by the model-view matrix of the moment. Under the
    // identity the direction stays fixed to the eye, and its w of 0 makes it a direction instead
    // of a point.
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, HeadDir);
    glPopMatrix();
    glLightfv(GL_LIGHT0, GL_AMBIENT, Black);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, White);
    glLightfv(GL_LIGHT0, GL_SPECULAR, White);
    glEnable(GL_LIGHT0);
}

void OglOneRendererClass::SetupDepthCue()
{
    int Mode = WinProps->DepthCue.GetValue();
    // Modes 1 to 3 pick the table entry one below, so 3 gives GL_LINEAR; any other value turns fog
    // off.
    if (Mode < 1 || Mode > 3) {
        glDisable(GL_FOG);
        return;
    }
    static const GLint Modes[] = {GL_EXP, GL_EXP2, GL_LINEAR};
    float c[4];
    ColourToFloats(WinProps->DepthCueClr.GetValue(), c);
    LinearColour(c);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, Modes[Mode - 1]);
    glFogfv(GL_FOG_COLOR, c);
    // The density matters only to the two exponential modes, and the start and end only to the
    // linear one; all are set whatever the mode.
    glFogf(GL_FOG_DENSITY, static_cast<float>(WinProps->DepthCueDnsty.GetValue()));
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, static_cast<float>(WinProps->ClipPlnNear.GetValue()));
    glFogf(GL_FOG_END, static_cast<float>(WinProps->ClipPlnFar.GetValue()));
}

bool OglOneRendererClass::IsCompatibleCache(const IObjectRenderingCache *Cache) const
{
    return Cache != nullptr && Cache->GetApiVersion() == 1;
}

std::unique_ptr<OglRenderingCacheBase> OglOneRendererClass::CreateRenderingCache()
{
    return std::make_unique<Ogl1RenderingCache>();
}

void OglOneRendererClass::DrawBorder(const float Rgba[4])
{
    PushIdentityMatrices();
    // The line is centred on the viewport's edge, so about half of its 6 pixels fall inside.
    glLineWidth(6.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor3f(Rgba[0], Rgba[1], Rgba[2]);
    glBegin(GL_LINE_LOOP);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glLineWidth(1.0f);
    PopMatrices();
}

void OglOneRendererClass::DrawBackground(bool Gradient, const VrnDspRGBAColourStruct &TopLeft,
                                         const VrnDspRGBAColourStruct &TopRight, const VrnDspRGBAColourStruct &BotLeft,
                                         const VrnDspRGBAColourStruct &BotRight)
{
    // This also clears depth and stencil, so the background must be drawn before the scene.
    // Without a gradient the top left colour fills the view.
    ClearBuffers(TopLeft);
    if (!Gradient)
        return;
    PushIdentityMatrices();
    // With the depth test off nothing is written to the depth buffer either, so the polygon cannot
    // hide the scene drawn after it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    const struct {
        float x, y;
        const VrnDspRGBAColourStruct *c;
    } Corners[4] = {{-1, -1, &BotLeft}, {1, -1, &BotRight}, {1, 1, &TopRight}, {-1, 1, &TopLeft}};
    glBegin(GL_POLYGON);
    for (const auto &k : Corners) {
        glColor3f(SrgbToLinear(k.c->Red / 255.0f), SrgbToLinear(k.c->Green / 255.0f), SrgbToLinear(k.c->Blue / 255.0f));
        glVertex2f(k.x, k.y);
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
    PopMatrices();
}

} /* namespace gr */
