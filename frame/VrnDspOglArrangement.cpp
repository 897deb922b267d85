/* The OpenGL views of the main window: arrangement, focus, the shared      */
/* context, the renderer and operations applied to every view.             */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <wx/dcclient.h>

#include "GrOglWindow.h"
#include "GrOgl3Renderer.h"
#include "GrRenderer.h"
#include "VrnDspCameraLightProps.h"
#include "VrnDspFrame.h"
#include "VrnDspSceneSource.h"

namespace {

/* Where and how large a new view starts; the layout manager then sizes it. */
const wxPoint GlblNewViewPos(150, 0);
const wxSize GlblNewViewSize(814, 568);

bool GlblGlewReady = false;

} /* namespace */

/* The shared context, made on the first view. Without one nothing can be  */
/* drawn: the main window closes.                                           */
static wxGLContext *VrnDspCreateSharedGlContext(gr::OglWindow *Window)
{
    wxGLContext *Context = gr::OglSharedContext(Window);
    if (Context == nullptr) {
        std::fputs("Failed to create Open GL context.\n", stderr);
        if (VrnDspGlblFrame != nullptr)
            VrnDspGlblFrame->Close(true);
    }
    return Context;
}

/* The extension entry points, loaded on the first current context (GTK    */
/* gives a drawable only once the canvas is shown and realised).            */
static bool VrnDspMakeCurrent(gr::OglWindow *View, wxGLContext *Context)
{
    if (Context == nullptr || !View->IsShownOnScreen())
        return false;
    View->Context = Context;
    if (!View->MakeCurrent())
        return false;
    if (!GlblGlewReady) {
        TarvexLogInfoPrintf("Initializing GLEW.\n");
        GLenum Err = glewInit();
        /* Under EGL glewInit reports no GLX display although it loaded.    */
        if (Err != GLEW_OK && glGetString(GL_VERSION) == nullptr)
            TarvexLogErrPrintf("Failed to initialize GLEW.\n");
        GlblGlewReady = true;
    }
    return true;
}

int VrnDspFrameClass::OglCountOfSetup(int Code)
{
    switch (Code) {
    case 0: return 0;
    case 1: return 1;
    case 2:
    case 3: return 2;
    case 4: return 4;
    default: TarvexLogErrPrintf("Invalid OpenGl windows Setup.\n"); return 0;
    }
}

int VrnDspFrameClass::OglSetupOfCount(int Count, int Current)
{
    if (Count > 4) {
        TarvexLogErrPrintf("Invalid number of OGL windows.\n");
        return Current;
    }
    return Count <= 1 ? 1 : Count;
}

gr::OglWindow *VrnDspFrameClass::OglWindow(int i) const
{
    return i >= 0 && i < NumOglWindows() ? OglWindows[static_cast<size_t>(i)] : nullptr;
}

void VrnDspFrameClass::SetWindowsArrangement(int Code)
{
    int n = OglCountOfSetup(OglWindowsSetup), d = OglCountOfSetup(Code);
    /* A code outside 0 to 4 leaves no view and is kept as 0, so that no   */
    /* later step counts views that are not there.                         */
    if (Code < 0 || Code > 4)
        Code = 0;
    for (; n < d; n++) {
        if (!AddOglWindow())
            break;
        OglWindowsSetup = OglSetupOfCount(n + 1, OglWindowsSetup);
    }
    for (; n > d; n--) {
        gr::OglWindow *Victim = FocusedWindow(false);
        if (Victim == nullptr) {
            TarvexLogErrPrintf("Failed to reduce number of OGL windows.\n");
            return;
        }
        RemoveOglWindow(Victim->GetId());
        OglWindowsSetup = OglSetupOfCount(n - 1, OglWindowsSetup);
    }
    OglWindowsSetup = Code;
    LayoutOglWindows();
}

bool VrnDspFrameClass::AddOglWindow()
{
    if (OglWindowsSetup == 4) {
        TarvexLogErrPrintf("Currently only upto 4 openGl windows can be opened.\n");
        return false;
    }
    if (OglWindowsSetup != 0 && OglWindows.empty()) {
        TarvexLogErrPrintf("Cannot get context of existing ogl window.\n");
        return false;
    }
    Show(true);
    auto *View = new gr::OglWindow(OglPanel, GlblNewViewPos, GlblNewViewSize);
    View->SetRenderer(GetRenderer());
    /* A new view navigates as the others do, also by a record restored at */
    /* start.                                                                */
    GiveMouseFactors(View);
    View->Bind(wxEVT_PAINT, &VrnDspFrameClass::OnViewPaint, this);
    View->Show(true);
    GlContext = VrnDspCreateSharedGlContext(View);
    if (GlContext == nullptr) {
        View->Destroy();
        return false;
    }
    VrnDspMakeCurrent(View, GlContext);
    OglWindows.push_back(View);
    RefreshAll();
    return true;
}

bool VrnDspFrameClass::RemoveOglWindow(int WindowId)
{
    for (auto It = OglWindows.begin(); It != OglWindows.end(); ++It)
        if ((*It)->GetId() == WindowId) {
            gr::OglWindow *View = *It;
            /* The window panel's widgets hold this view's properties.     */
            if (View == WinPanelView && WinPanel != nullptr)
                CloseOglWinPanel(true);
            OglWindows.erase(It);
            OglManager.DetachPane(View);
            View->Destroy();
            return true;
        }
    return false;
}

void VrnDspFrameClass::LayoutOglWindows()
{
    wxAuiPaneInfo Pane = wxAuiPaneInfo()
                             .CenterPane()
                             .CloseButton(false)
                             .Floatable(false)
                             .Gripper(false)
                             .PaneBorder(false)
                             .Movable(false)
                             .CaptionVisible(false);
    for (gr::OglWindow *View : OglWindows)
        OglManager.DetachPane(View);
    /* Each pane goes to the front of its dock.                             */
    auto Insert = [&](int i, const char *Name, int Direction) {
        if (i < NumOglWindows())
            OglManager.InsertPane(OglWindows[static_cast<size_t>(i)],
                                  wxAuiPaneInfo(Pane).Name(Name).Direction(Direction).Position(0), wxAUI_INSERT_PANE);
    };
    switch (OglWindowsSetup) {
    case 1: Insert(0, "Opengl1", wxAUI_DOCK_CENTER); break;
    case 2:
        Insert(0, "Opengl1", wxAUI_DOCK_CENTER);
        Insert(1, "Opengl2", wxAUI_DOCK_BOTTOM);
        break;
    case 3:
        OglManager.SetDockSizeConstraint(0.5, 0.5);
        Insert(0, "Opengl1", wxAUI_DOCK_CENTER);
        Insert(1, "Opengl2", wxAUI_DOCK_RIGHT);
        break;
    case 4:
        OglManager.SetDockSizeConstraint(0.5, 0.5);
        Insert(0, "Opengl1", wxAUI_DOCK_CENTER);
        Insert(1, "Opengl2", wxAUI_DOCK_CENTER);
        Insert(2, "Opengl3", wxAUI_DOCK_RIGHT);
        Insert(3, "Opengl4", wxAUI_DOCK_RIGHT);
        break;
    default: break;
    }
    for (gr::OglWindow *View : OglWindows)
        if (View->ActiveFlag) {
            View->SetActive(false);
            RefreshAll();
        }
    OglManager.Update();
}

void VrnDspFrameClass::SetFocusWindow(int WindowId)
{
    /* The focused view takes the keyboard too: its bindings see the keys. */
    for (gr::OglWindow *View : OglWindows) {
        View->SetActive(View->GetId() == WindowId);
        if (View->ActiveFlag && View->IsShownOnScreen() && wxWindow::FindFocus() != View)
            View->SetFocus();
    }
    UpdateOglWinPanel();
}

void VrnDspFrameClass::FocusNextWindow()
{
    int Count = OglCountOfSetup(OglWindowsSetup);
    if (Count > NumOglWindows())
        Count = NumOglWindows();
    if (Count == 0)
        return;
    int Next = 0;
    for (int i = 0; i < Count; i++)
        if (OglWindows[static_cast<size_t>(i)]->ActiveFlag)
            Next = (i + 1) % Count;
    SetFocusWindow(OglWindows[static_cast<size_t>(Next)]->GetId());
}

gr::OglWindow *VrnDspFrameClass::FocusedWindow(bool Focused) const
{
    for (gr::OglWindow *View : OglWindows)
        if (View->ActiveFlag == Focused)
            return View;
    return Focused && !OglWindows.empty() ? OglWindows.front() : nullptr;
}

gr::OglRendererBaseClass *VrnDspFrameClass::GetRenderer()
{
    if (!Renderer) {
        if (UseOpenGL32)
            Renderer = std::make_unique<gr::OglThreeRendererClass>(ShadersDir);
        else
            Renderer = std::make_unique<gr::OglOneRendererClass>();
        Renderer->SetSceneSource(SceneSource);
        Renderer->SetConfig(&ConfigRec);
        /* The main window keeps no animation range of its own yet: movie   */
        /* textures without a time range of their own span 0 to 1.          */
        Renderer->SetAnimationClock([this] {
            gr::OglAnimationClock C;
            C.Playing = AnimRunning;
            C.Time = AnimTime;
            return C;
        });
    }
    return Renderer.get();
}

bool VrnDspCameraFromViewMatrix(const VrnMatType M, gr::OglCamera &Camera)
{
    double Axis[3][3], Eye[3];
    for (int Col = 0; Col < 3; Col++) {
        double Len = 0;
        for (int i = 0; i < 3; i++)
            Len += M[i][Col] * M[i][Col];
        Len = std::sqrt(Len);
        if (!(Len > 1e-12) || !std::isfinite(Len))
            return false;
        for (int i = 0; i < 3; i++)
            Axis[Col][i] = M[i][Col] / Len;
    }
    /* The eye is where the translation takes the origin back from.        */
    for (int j = 0; j < 3; j++) {
        Eye[j] = 0;
        for (int i = 0; i < 3; i++)
            Eye[j] -= M[j][i] * M[3][i];
    }
    float Dist = Camera.GetEyeDistance(), Offset[3], LookAt[3];
    for (int i = 0; i < 3; i++) {
        Offset[i] = static_cast<float>(Axis[2][i] * Dist);
        LookAt[i] = static_cast<float>(Eye[i]) - Offset[i];
    }
    Camera.SetLookAt(Offset, LookAt, static_cast<float>(Axis[1][0]), static_cast<float>(Axis[1][1]),
                     static_cast<float>(Axis[1][2]));
    return true;
}

void VrnDspGetViewCamera(const gr::OglWindow *View, VrnDspCameraPropsStruct *Camera)
{
    Camera->Visible = 1;
    for (int i = 0; i < 3; i++) {
        Camera->EyePos[i] = View->Camera->LookAt[i] + View->Camera->Offset[i];
        Camera->LookAtPos[i] = View->Camera->LookAt[i];
        Camera->UpVec[i] = View->Camera->Up[i];
    }
    Camera->FieldOfView = View->WinProps.PerspAngle.GetValue();
    Camera->Perspective = View->WinProps.Persp.GetValue() ? 1 : 0;
    Camera->NearClip = View->WinProps.ClipPlnNear.GetValue();
    Camera->FarClip = View->WinProps.ClipPlnFar.GetValue();
    Camera->Spare = 1.0;
    Camera->LineOfSightDisp = 0.0;
    Camera->CameraSize = 0.5;
}

void VrnDspSetViewCamera(gr::OglWindow *View, const VrnDspCameraPropsStruct *Camera)
{
    float Offset[3], LookAt[3];
    for (int i = 0; i < 3; i++) {
        LookAt[i] = static_cast<float>(Camera->LookAtPos[i]);
        Offset[i] = static_cast<float>(Camera->EyePos[i] - Camera->LookAtPos[i]);
    }
    View->Camera->SetLookAt(Offset, LookAt, static_cast<float>(Camera->UpVec[0]), static_cast<float>(Camera->UpVec[1]),
                            static_cast<float>(Camera->UpVec[2]));
    View->WinProps.PerspAngle.Value = Camera->FieldOfView;
    View->WinProps.Persp.Value = Camera->Perspective == 1;
}

int VrnDspFrameClass::ApplyCameraToAllWindows(const VrnDspCameraPropsStruct *Camera)
{
    if (Camera != nullptr)
        for (gr::OglWindow *View : OglWindows)
            VrnDspSetViewCamera(View, Camera);
    return NumOglWindows();
}

void VrnDspFrameClass::LoadWindowsManagerSetup(const char *Setup)
{
    if (Setup == nullptr || *Setup == 0)
        return;
    AuiManager.LoadPerspective(wxString::FromUTF8(Setup), true);
}

void VrnDspFrameClass::LoadOglManagerSetup(const char *Setup)
{
    if (Setup == nullptr || *Setup == 0)
        return;
    OglManager.LoadPerspective(wxString::FromUTF8(Setup), true);
}

bool VrnDspFrameClass::RenderView(gr::OglWindow *View, int *Polygons)
{
    if (!VrnDspMakeCurrent(View, GlContext))
        return false;
    /* The view holds the render mutex itself.                              */
    return View->Render(Polygons);
}

void VrnDspFrameClass::OnViewPaint(wxPaintEvent &Event)
{
    auto *View = static_cast<gr::OglWindow *>(Event.GetEventObject());
    wxPaintDC Dc(View);
    /* Exposures come in bursts while the window is laid out (each resize  */
    /* of the frame exposes the views again): the first draws the view at  */
    /* once, the rest of the burst draws it once more, when the toolkit    */
    /* has handled them all.                                               */
    auto Queued = std::find_if(PaintsQueued.begin(), PaintsQueued.end(),
                               [View](const PaintQueuedStruct &Q) { return Q.View == View; });
    if (Queued != PaintsQueued.end()) {
        Queued->Again = true;
        return;
    }
    DrawExposed(View);
    PaintsQueued.push_back({View, false});
    CallAfter([this, View] {
        auto Q = std::find_if(PaintsQueued.begin(), PaintsQueued.end(),
                              [View](const PaintQueuedStruct &P) { return P.View == View; });
        bool Again = Q != PaintsQueued.end() && Q->Again;
        if (Q != PaintsQueued.end())
            PaintsQueued.erase(Q);
        if (Again && std::find(OglWindows.begin(), OglWindows.end(), View) != OglWindows.end())
            DrawExposed(View);
    });
}

void VrnDspFrameClass::DrawExposed(gr::OglWindow *View)
{
    if (!Live)
        return;
    if (Frozen) {
        if (std::find(ExposedWhileFrozen.begin(), ExposedWhileFrozen.end(), View) == ExposedWhileFrozen.end())
            ExposedWhileFrozen.push_back(View);
        return;
    }
    if (!RenderView(View, nullptr))
        return;
    View->SwapBuffers();
    /* The figure counts each view's last drawing.                         */
    int Polygons = 0;
    for (gr::OglWindow *W : OglWindows)
        Polygons += W->LastPolygonCount();
    ShowRenderInfo(Polygons, Fps.FramesPerSecond);
}
