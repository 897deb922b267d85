/*
 * Keeps an orbiting camera for a 3D view, turns it into view and projection matrices, and runs the
 * drawing of a view. The camera is a look-at point, an offset from there to the eye and an up
 * vector, and the matrices are computed from it on request. Render takes the mutex and calls
 * RenderLocked, which makes the context current, loads the OpenGL entry points once and passes the
 * scene to the renderer. Pending pictures are then read from the back buffer, so they must be
 * served before the caller swaps. The context, the mutex and the hook are shared by all views.
 */
#include "GrOglWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <wx/image.h>

#include "VrnDspBsLog.h"

namespace gr {

namespace {

// Out must not be a or b: its components are written while the inputs are still being read.
void Cross(float Out[3], const float a[3], const float b[3])
{
    Out[0] = a[1] * b[2] - a[2] * b[1];
    Out[1] = a[2] * b[0] - a[0] * b[2];
    Out[2] = a[0] * b[1] - a[1] * b[0];
}

float Length(const float v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

wxGLContext *SharedContext = nullptr;
bool GlewReady = false;
wxMutex *RenderMutex = nullptr;
void (*BeforeMakeCurrent)() = nullptr;

} /* namespace */

OglCamera::OglCamera()
{
    float o[3] = {1, 1, 1}, l[3] = {0, 0, 0};
    SetLookAt(o, l, 0, 0, 1);
}

// Two cross products remove from the up hint its part along the offset. With offset (1,1,1) and
// hint (0,0,1), Side is (-1,1,0) and Up is (-1,-1,2) before it is scaled to length 1. The hint
// must not be parallel to the offset and neither may be zero, or Up has no length to divide by.
void OglCamera::SetLookAt(const float OffsetIn[3], const float LookAtIn[3], float UpX, float UpY, float UpZ)
{
    float Hint[3] = {UpX, UpY, UpZ}, Side[3];
    for (int i = 0; i < 3; i++) {
        Offset[i] = OffsetIn[i];
        LookAt[i] = LookAtIn[i];
    }
    Cross(Side, Hint, Offset);
    Cross(Up, Offset, Side);
    float l = Length(Up);
    for (float &u : Up)
        u /= l;
}

void OglCamera::GetViewDirection(float Out[3]) const
{
    float l = Length(Offset);
    for (int i = 0; i < 3; i++)
        Out[i] = -Offset[i] / l;
}

float OglCamera::GetEyeDistance() const
{
    return Length(Offset);
}

// Scales the offset to the new distance and keeps its direction: distance 2 with f = 0.5 halves
// the components. A zero offset has no direction to scale and stays as it is.
void OglCamera::ScaleEyeDistance(double f)
{
    double d = GetEyeDistance(), To = std::max(d * f, MIN_EYE_DISTANCE);
    if (d > 0)
        for (float &o : Offset)
            o = static_cast<float>(o * (To / d));
}

// Falls off inversely with the eye distance: about 1.61 at distance 1 and 0.80 at distance 2. The
// angle pi / 8 is half of the 45 degrees that the orthographic projection uses.
float OglCamera::GetScreenScale() const
{
    return 1.0f / (std::tan(static_cast<float>(M_PI) / 8.0f) * 1.5f * GetEyeDistance());
}

// The offset points backward, so up x offset gives right. The result must be normalised because
// the offset carries the eye distance as its length.
void OglCamera::GetRightVector(float Out[3]) const
{
    Cross(Out, Up, Offset);
    float l = Length(Out);
    for (int i = 0; i < 3; i++)
        Out[i] /= l;
}

void OglCamera::Rotate(float x, float y, float z, float Angle)
{
    // Compares the squared length, so an axis shorter than 1e-7 counts as zero.
    if (x * x + y * y + z * z < 1e-14f)
        return;
    // The results go to temporaries because a new component needs all three old ones. Turning
    // offset and up by the same matrix keeps them perpendicular.
    float R[3][3], o[3], u[3];
    RotationMatrix(R, x, y, z, Angle);
    for (int i = 0; i < 3; i++) {
        o[i] = R[i][0] * Offset[0] + R[i][1] * Offset[1] + R[i][2] * Offset[2];
        u[i] = R[i][0] * Up[0] + R[i][1] * Up[1] + R[i][2] * Up[2];
    }
    for (int i = 0; i < 3; i++) {
        Offset[i] = o[i];
        Up[i] = u[i];
    }
}

void OglCamera::RotateInScreen(float a, float b, float c, float Angle)
{
    float Right[3], Dir[3];
    GetRightVector(Right);
    GetViewDirection(Dir);
    Rotate(a * Right[0] + b * Up[0] - c * Dir[0], a * Right[1] + b * Up[1] - c * Dir[1],
           a * Right[2] + b * Up[2] - c * Dir[2], Angle);
}

// The yaw turns about Up itself, which leaves Up unchanged, so only the offset is rotated. The
// pitch axis is taken after that, from the turned offset, and Rotate then moves both vectors.
void OglCamera::YawPitch(float Yaw, float Pitch)
{
    float R[3][3], o[3];
    RotationMatrix(R, Up[0], Up[1], Up[2], -Yaw);
    for (int i = 0; i < 3; i++)
        o[i] = R[i][0] * Offset[0] + R[i][1] * Offset[1] + R[i][2] * Offset[2];
    for (int i = 0; i < 3; i++)
        Offset[i] = o[i];
    float Axis[3];
    Cross(Axis, Offset, Up);
    Rotate(Axis[0], Axis[1], Axis[2], Pitch);
}

void OglCamera::Pan(float a, float b, float c)
{
    float Right[3], d = GetEyeDistance();
    GetRightVector(Right);
    // Scaling by the eye distance makes a pan look alike at different zooms: at distance 5, a =
    // 0.1 moves the point by 0.5. The offset is untouched, so the eye moves along.
    for (int i = 0; i < 3; i++)
        LookAt[i] += d * (a * Right[i] + b * Up[i] + c * Offset[i] / d);
}

void OglCamera::MoveLookAt(float a, float b, float c)
{
    float Right[3], Dir[3];
    GetRightVector(Right);
    GetViewDirection(Dir);
    // Unlike Pan, the steps are in world units and do not depend on the eye distance.
    for (int i = 0; i < 3; i++)
        LookAt[i] += a * Right[i] + b * Up[i] - c * Dir[i];
}

const int *OglWindow::InitAttribList()
{
    /* Accumulation bits make the fixed-function anti-aliasing work.        */
    static int WithAccum[] = {WX_GL_RGBA,
                              WX_GL_DOUBLEBUFFER,
                              WX_GL_STENCIL_SIZE,
                              8,
                              WX_GL_DEPTH_SIZE,
                              24,
                              WX_GL_MIN_RED,
                              8,
                              WX_GL_MIN_GREEN,
                              8,
                              WX_GL_MIN_BLUE,
                              8,
                              WX_GL_MIN_ALPHA,
                              8,
                              WX_GL_MIN_ACCUM_RED,
                              16,
                              WX_GL_MIN_ACCUM_GREEN,
                              16,
                              WX_GL_MIN_ACCUM_BLUE,
                              16,
                              WX_GL_MIN_ACCUM_ALPHA,
                              16,
                              0};
    static int Plain[] = {WX_GL_RGBA,
                          WX_GL_DOUBLEBUFFER,
                          WX_GL_STENCIL_SIZE,
                          8,
                          WX_GL_DEPTH_SIZE,
                          24,
                          WX_GL_MIN_RED,
                          8,
                          WX_GL_MIN_GREEN,
                          8,
                          WX_GL_MIN_BLUE,
                          8,
                          WX_GL_MIN_ALPHA,
                          8,
                          0};
    // The choice is kept, so the display is asked and the message logged once, and the views,
    // which share one context, get the same pixel format request.
    static const int *Chosen = nullptr;
    if (Chosen == nullptr) {
        Chosen = wxGLCanvas::IsDisplaySupported(WithAccum) ? WithAccum : Plain;
        if (Chosen == Plain)
            TarvexLogPutStr("The display offers no accumulation buffer; anti-aliasing is off.\n", 1);
    }
    return Chosen;
}

wxGLContext *OglSharedContext(wxGLCanvas *Canvas)
{
    if (SharedContext == nullptr && Canvas != nullptr) {
        SharedContext = new wxGLContext(Canvas);
        // A context that failed is dropped and the pointer reset, so a later call tries again
        // instead of returning an unusable one.
        if (!SharedContext->IsOK()) {
            delete SharedContext;
            SharedContext = nullptr;
            TarvexLogPutStr("Failed to create the OpenGL context.\n", 2);
        }
    }
    return SharedContext;
}

OglWindow::OglWindow(wxWindow *Parent, const wxPoint &Pos, const wxSize &Size)
    : wxGLCanvas(Parent, wxID_ANY, InitAttribList(), Pos, Size, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS,
                 "Open GL Window"),
      Camera(new OglCamera())
{
    VrnDspSelectionRecordInit(&LastPick);
}

OglWindow::~OglWindow()
{
    // The context is shared with other views and the renderer comes from the owner, so neither is
    // deleted here.
    delete Camera;
}

Matrix4f OglWindow::ComputeViewMatrix() const
{
    float Eye[3], Dir[3];
    for (int i = 0; i < 3; i++)
        Eye[i] = Camera->LookAt[i] + Camera->Offset[i];
    Camera->GetViewDirection(Dir);
    return LookAtMatrix(Eye, Dir, Camera->Up);
}

// Example for an orthographic view: a matrix of scale 2 with last row (-4,0,0,1) has column
// lengths 2, so Scale is 2, the look-at point (2,0,0) and the offset (0,0,0.5). Check: 2 x 2 - 4 =
// 0.
bool OglWindow::SetViewFromMatrix(const VrnMatType M)
{
    double Axis[3][3], Scale = 0;
    for (int Col = 0; Col < 3; Col++) {
        double Len = std::sqrt(M[0][Col] * M[0][Col] + M[1][Col] * M[1][Col] + M[2][Col] * M[2][Col]);
        // The negated comparison also rejects NaN. The camera is set only after all three columns
        // have passed.
        if (!(Len > 1e-12) || !std::isfinite(Len))
            return false;
        for (int i = 0; i < 3; i++)
            Axis[Col][i] = M[i][Col] / Len;
        Scale += Len / 3;
    }
    /* p x (s R) + t = 0 gives p = -t R^T / s. A perspective view stands  */
    /* back so that its look-at plane shows what an orthographic one shows. */
    double Distance = 1 / Scale;
    // The factor is 1 at 45 degrees and about 0.41 at 90. Clamping the angle keeps the tangent of
    // its half positive and finite.
    if (WinProps.Persp.GetValue())
        Distance *= std::tan(M_PI / 8) / std::tan(std::clamp(WinProps.PerspAngle.GetValue(), 1.0, 170.0) * M_PI / 360);
    float LookAtPt[3], Offset[3];
    for (int j = 0; j < 3; j++) {
        double p = 0;
        for (int i = 0; i < 3; i++)
            p -= M[3][i] * Axis[i][j];
        LookAtPt[j] = static_cast<float>(p / Scale);
        Offset[j] = static_cast<float>(Axis[2][j] * Distance);
    }
    Camera->SetLookAt(Offset, LookAtPt, static_cast<float>(Axis[1][0]), static_cast<float>(Axis[1][1]),
                      static_cast<float>(Axis[1][2]));
    Refresh(false);
    return true;
}

Matrix4f OglWindow::ComputeProjectionMatrix() const
{
    /* The size now, not that of the last drawing: the projection and the  */
    /* screen mappings hold once the view is laid out, before it is drawn.  */
    wxSize Size = GetClientSize();
    float Aspect = static_cast<float>(Size.x) / static_cast<float>(Size.y <= 1 ? 1 : Size.y);
    float Near = static_cast<float>(WinProps.ClipPlnNear.GetValue()),
          Far = static_cast<float>(WinProps.ClipPlnFar.GetValue());
    if (WinProps.Persp.GetValue())
        return PerspectiveMatrix(Aspect, static_cast<float>(WinProps.PerspAngle.GetValue() * M_PI / 180.0), Near, Far);
    // Without perspective the eye distance would not show in the picture, so it is passed in here
    // together with a fixed angle of 45 degrees.
    return OrthographicMatrix(Aspect, static_cast<float>(M_PI / 4.0), Camera->GetEyeDistance(), Near, Far);
}

void OglWindow::SetWindowProps(const VrnDspOglWinPropsStruct &Props, bool ValuesOnly)
{
    if (ValuesOnly) {
// Expanded by the property list for its entries; a property added to the list is copied without a
// change here.
#define GR_COPY_WIN_VALUE(Kind, PropName, Default) WinProps.PropName.Value = Props.PropName.GetValue();
        VRN_DSP_OGL_WIN_PROPS(GR_COPY_WIN_VALUE)
#undef GR_COPY_WIN_VALUE
    } else
        WinProps.CopyFrom(Props);
    Refresh(false);
}

void OglWindow::GetViewMat(VrnMatType Out) const
{
    MatrixToVornMat(Out, ComputeViewMatrix());
}

void OglWindow::SetRenderMutex(wxMutex *Mutex)
{
    RenderMutex = Mutex;
}

void OglWindow::SetBeforeMakeCurrent(void (*Hook)())
{
    BeforeMakeCurrent = Hook;
}

bool OglWindow::MakeCurrent()
{
    // RenderLocked fills in Context, so before a first render this fails, and ReadPixels with it.
    if (Context == nullptr)
        return false;
    if (BeforeMakeCurrent != nullptr)
        BeforeMakeCurrent();
    return SetCurrent(*Context);
}

bool OglWindow::Render(int *PolygonCount)
{
    /* A failed lock still renders; only a taken lock is given back.       */
    bool Locked = RenderMutex != nullptr && RenderMutex->Lock() == wxMUTEX_NO_ERROR;
    // Reset first, so that a render that draws nothing reports 0, while the caller's count
    // accumulates: 100 before and 40 drawn give 140.
    LastPolygons = 0;
    bool Drawn = RenderLocked(&LastPolygons);
    if (PolygonCount != nullptr)
        *PolygonCount += LastPolygons;
    // Requests are cleared even after a failed draw, or a later render would serve them with
    // another picture.
    if (!PendingImage.empty()) {
        if (Drawn)
            SaveImage(PendingImage.c_str());
        PendingImage.clear();
    }
    if (PendingMovie != nullptr) {
        if (Drawn)
            PendingMovie->WriteMovieFrame(*this);
        PendingMovie = nullptr;
    }
    // The early returns are in RenderLocked, so control always comes through here to give the lock
    // back.
    if (Locked)
        RenderMutex->Unlock();
    return Drawn;
}

bool OglWindow::RenderLocked(int *PolygonCount)
{
    // ReadPixels uses this stored size, so a picture has the size of the last drawing even if the
    // window has changed since.
    GetClientSize(&ClientWidth, &ClientHeight);
    Context = OglSharedContext(this);
    if (!IsShownOnScreen() || !MakeCurrent())
        return false;
    // glewInit needs a current context, hence its place after MakeCurrent. One success serves all
    // views.
    if (!GlewReady) {
        GLenum Err = glewInit();
        /* Under EGL glewInit reports no GLX display although it loaded.    */
        GlewReady = Err == GLEW_OK || glGetString(GL_VERSION) != nullptr;
        if (!GlewReady) {
            TarvexLogPutStr("OpenGL entry points could not be loaded.\n", 2);
            return false;
        }
    }
    if (Renderer == nullptr)
        return false;
    float Eye[3], Dir[3];
    for (int i = 0; i < 3; i++)
        Eye[i] = Camera->LookAt[i] + Camera->Offset[i];
    Camera->GetViewDirection(Dir);
    Renderer->RenderScene(&WinProps, ClientWidth, ClientHeight, ComputeViewMatrix(), ComputeProjectionMatrix(), Eye,
                          Dir, ActiveFlag, DraggingFlag, 0, PolygonCount);
    return true;
}

std::vector<unsigned char> OglWindow::ReadPixels(int *Width, int *Height)
{
    *Width = *Height = 0;
    /* Rows of a multiple of 4 pixels need no padding in any consumer.      */
    int w = ClientWidth / 4 * 4, h = ClientHeight;
    // Up to three columns at the right are dropped: 1023 becomes 1020, with rows of 3060 bytes. A
    // width below 4 becomes 0 and gives an empty result.
    if (w <= 0 || h <= 0 || !MakeCurrent())
        return {};
    std::vector<unsigned char> Px(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound, glReadPixels would take the pointer as an offset into that buffer.
    // Framebuffer 0 is the window's own.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, Px.data());
    *Width = w;
    *Height = h;
    return Px;
}

bool OglWindow::SaveImage(const char *FileName)
{
    int w = 0, h = 0;
    std::vector<unsigned char> Px = ReadPixels(&w, &h);
    if (Px.empty() || FileName == nullptr)
        return false;
    /* The image takes a malloc'ed block of its own.                        */
    auto *Data = static_cast<unsigned char *>(malloc(Px.size()));
    if (Data == nullptr)
        return false;
    std::copy(Px.begin(), Px.end(), Data);
    // The false hands the block to the image, which releases it with free; it must come from
    // malloc and not be freed here.
    wxImage Img(w, h, Data, false);
    // OpenGL delivers the bottom row first and wxImage expects the top row first, so the picture
    // is flipped vertically.
    return Img.Mirror(false).SaveFile(wxString::FromUTF8(FileName));
}

} /* namespace gr */
