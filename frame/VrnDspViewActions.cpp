/* Handlers of the scene, view, camera, panel, help, testing and exit
 * actions. */
#include <cmath>
#include <cstring>

#include <wx/aboutdlg.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspBindingsInstall.h"
#include "VrnDspConfig.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspFrame.h"
#include "VrnDspPlatform.h"
#include "VrnDspTesting.h"
#include "VrnMdlrFuncTable.h"
#include "VrnMdlr.h"
#include "vorn/ip_obj.h"

/* The build environment the about box names. */
#if defined(__GNUC__) && !defined(__clang__)
#define TARVEX_BUILD_ENVIRONMENT "Linux x86-64, GCC " __VERSION__
#else
// Carries out the frame's view, camera, panel, help and exit actions; handlers of one kind share a
// worker and differ in the argument they give it. Camera actions pick a camera from the active
// scene's folder (next, previous or last used) and pass it to SwitchViewToCamera, which moves the
// focused view and records the two latest names in SwitchedCameras for the next "last" request.
// The full-screen action is a toggle whose state lives in FullScreenFrame: while that pointer is
// set, one view sits in a frame of its own instead of the main window.
#define TARVEX_BUILD_ENVIRONMENT "Linux x86-64"
#endif

#ifndef TARVEX_HOMEPAGE_URL
#define TARVEX_HOMEPAGE_URL "https://tarvex.org"
#endif

namespace {

/* The cameras of the active scene's cameras folder, in order.             */
std::vector<VrnDspDbObjectCameraClass *> SceneCameras(const VrnDBClass *DB)
{
    // Children of other kinds are skipped, and without an active scene or cameras folder the list
    // is empty. The pointers still belong to the scene, so the list is built anew for each request
    // and not kept.
    std::vector<VrnDspDbObjectCameraClass *> List;
    if (DB->ActiveScene == nullptr || DB->ActiveScene->Cameras == nullptr)
        return List;
    VrnDspDbObjectClass *Folder = DB->ActiveScene->Cameras;
    for (int i = 0; i < Folder->NumChildren(); i++)
        if (auto *c = dynamic_cast<VrnDspDbObjectCameraClass *>(Folder->Child(i)))
            List.push_back(c);
    return List;
}

const char *CameraName(const VrnDspDbObjectClass *Camera)
{
    // Callers get an empty text, not null, for a camera without a name; LastViewCamera relies on
    // that when it compares.
    return Camera->Obj != nullptr && Camera->Obj->ObjName != nullptr ? Camera->Obj->ObjName : "";
}

} // namespace

/* ---- Scenes, testing and exit ---- */

void VrnDspFrameClass::OnNewScene()
{
    VrnDspDbObjectSceneClass *Scene = CreateScene(nullptr, true, -1, true);
    if (Scene == nullptr)
        return;
    DB->SetActiveScene(Scene);
    RefreshAll();
}

void VrnDspFrameClass::OnExit()
{
    if (VrnDspMessageBox("Leaving Tarvex?", "Attention!", wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK)
        return;
    // The animation is ended before the window starts to close. Close(false) still lets a close
    // handler refuse.
    if (AnimationRunning())
        EndAnimation();
    Close(false);
}

void VrnDspFrameClass::OnClearGeomFolder()
{
    DB->ClearGeometryFolder(true);
}

void VrnDspFrameClass::OnSystemTestingExec()
{
    VrnDspRunTestingProcedure();
}

void VrnDspFrameClass::OnSystemTestingClear()
{
    DB->ClearGeometryFolder(false);
}

void VrnDspFrameClass::OnSystemTestingExit()
{
    Close(false);
}

/* ---- Panels and help ---- */

void VrnDspFrameClass::OnConfigPanel()
{
    OpenPanel(nullptr, VRN_DSP_PANEL_CONFIG, nullptr, -1, 0, true);
}

void VrnDspFrameClass::OnAxesPanel()
{
    OpenPanel(nullptr, VRN_DSP_PANEL_AXES, nullptr, -1, 0, true);
}

void VrnDspFrameClass::OnMouseSensPanel()
{
    OpenPanel(nullptr, VRN_DSP_PANEL_MOUSE_SENSE, nullptr, -1, 0, true);
}

void VrnDspFrameClass::OnGridShadowsPanel()
{
    OpenPanel(nullptr, VRN_DSP_PANEL_GRID_SHADOW, nullptr, -1, 0, true);
}

void VrnDspFrameClass::OnObjectSnapToGrid()
{
    DB->ToggleGridShadowFlag();
    RefreshGridShadowPanel();
}

void VrnDspFrameClass::OnHelpShowModelerFuncs()
{
    VrnMdlrClass::GenFuncsHelpHtml();
}

void VrnDspFrameClass::OnHelpShowBinding()
{
    VrnDspGenBindingsHelpHtml(VrnDspGlblConfig);
}

void VrnDspFrameClass::OnHelpAbout()
{
    wxAboutDialogInfo Info;
    Info.SetName("Tarvex");
    Info.SetVersion(" Ver. 11, May 10 2020,   09:36:47.");
    Info.SetDescription(wxString::Format("Modeler build %d (%s, %s)\n", VRN_MDLR_DLL_API_VERSION,
                                         TARVEX_BUILD_ENVIRONMENT, wxVERSION_STRING));
    Info.SetCopyright("(C) The Tarvex developers");
    Info.SetWebSite(TARVEX_HOMEPAGE_URL, TARVEX_HOMEPAGE_URL);
    /* A scripted run shows no box: it logs what the box would say.       */
    if (VrnDspNonInteractive()) {
        TarvexLogInfoPrintf("About Tarvex: Tarvex%s %s%s %s\n", Info.GetVersion().utf8_str().data(),
                            Info.GetDescription().utf8_str().data(), Info.GetCopyright().utf8_str().data(),
                            Info.GetWebSiteURL().utf8_str().data());
        return;
    }
    wxAboutBox(Info, nullptr);
}

void VrnDspFrameClass::OnHelpTarvexHomepage()
{
    /* A scripted run opens no browser: it says where the page is.        */
    if (VrnDspNonInteractive()) {
        TarvexLogInfoPrintf("Tarvex homepage: %s\n", TARVEX_HOMEPAGE_URL);
        return;
    }
    if (!wxLaunchDefaultBrowser(TARVEX_HOMEPAGE_URL, wxBROWSER_NEW_WINDOW))
        TarvexLogErrPrintf("Failed to open \"%s\" in a browser.\n", TARVEX_HOMEPAGE_URL);
}

/* ---- Arrangement, focus and full screen ---- */

void VrnDspFrameClass::OnSetWindowsArrangement(VrnDspActionValueStruct *Value)
{
    if (Value == nullptr)
        return;
    int Choice;
    // Value carries the radio choice as the raw bytes of an int, in both directions: a query
    // writes the present choice, otherwise the new one is read. Choices count from 0 and
    // arrangements from 1, so arrangement 3 (two views, horizontal) is choice 2; a setup outside 1
    // to 4 is shown as choice 0.
    if (Value->Query) {
        /* The radio box shows the arrangement the views are in.           */
        Choice = OglWindowsSetup >= 1 && OglWindowsSetup <= 4 ? OglWindowsSetup - 1 : 0;
        std::memcpy(Value->Value, &Choice, sizeof(Choice));
        return;
    }
    std::memcpy(&Choice, Value->Value, sizeof(Choice));
    if (Choice >= 0 && Choice <= 3)
        SetWindowsArrangement(Choice + 1);
}

void VrnDspFrameClass::OnViewWindowOne()
{
    SetWindowsArrangement(1);
}

void VrnDspFrameClass::OnViewWindowTwoVertical()
{
    SetWindowsArrangement(2);
}

void VrnDspFrameClass::OnViewWindowTwoHorizontal()
{
    SetWindowsArrangement(3);
}

void VrnDspFrameClass::OnViewWindowFour()
{
    SetWindowsArrangement(4);
}

void VrnDspFrameClass::OnViewWindowUnfocus()
{
    for (gr::OglWindow *View : OglWindows)
        if (View->ActiveFlag) {
            View->SetActive(false);
            RefreshAll();
            return;
        }
}

// Toggles on FullScreenFrame: null means the focused view moves out into a new frame, otherwise
// the moved view goes back and the frame is destroyed. The way back does not need a focused view.
void VrnDspFrameClass::OnViewWindowFullscreen()
{
    gr::OglWindow *View = FocusedWindow(true);
    if (FullScreenFrame == nullptr) {
        if (View == nullptr)
            return;
        FullScreenFrame = new wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxDEFAULT_FRAME_STYLE, "frame");
        FullScreenParent = View->GetParent();
        // The layout manager must let go of the view before it changes parent, or it would go on
        // placing a window that has moved elsewhere.
        OglManager.DetachPane(View);
        OglManager.Update();
        View->Reparent(FullScreenFrame);
        auto *Sizer = new wxBoxSizer(wxVERTICAL);
        Sizer->Add(View, 1, wxEXPAND);
        FullScreenFrame->SetSizer(Sizer);
        FullScreenFrame->Layout();
        /* The configured display, counted from 1; one that is not there   */
        /* is the first.                                                    */
        int Index = ConfigRec.FSDisplayIndex - 1;
        // Setting 2 gives index 1; setting 0, or 3 with two displays, falls back to index 0.
        if (Index < 0 || Index >= static_cast<int>(wxDisplay::GetCount()))
            Index = 0;
        FullScreenFrame->SetSize(wxDisplay(static_cast<unsigned>(Index)).GetGeometry());
        FullScreenFrame->ShowFullScreen(true, wxFULLSCREEN_ALL);
        FullScreen = true;
        FullScreenViewSize = View->GetSize();
        return;
    }
    /* The view in the full-screen window is the one that went there.      */
    gr::OglWindow *Moved = nullptr;
    for (gr::OglWindow *v : OglWindows)
        if (v->GetParent() == FullScreenFrame)
            Moved = v;
    FullScreenFrame->Hide();
    FullScreenFrame->ShowFullScreen(false);
    if (Moved != nullptr) {
        // The view has to leave the sizer and the frame before Destroy, which would delete the
        // frame's children along with it.
        FullScreenFrame->GetSizer()->Detach(Moved);
        Moved->Reparent(FullScreenParent);
    }
    FullScreenFrame->Destroy();
    FullScreenFrame = nullptr;
    FullScreen = false;
    if (PendingOutputPage >= 0) {
        OutputNotebook->SetSelection(static_cast<size_t>(PendingOutputPage));
        PendingOutputPage = -1;
    }
    RefreshAll();
    LayoutOglWindows();
}

/* ---- View directions and projections ---- */

namespace {

struct DirectionStruct {
    VrnPtType Eye, Up;
};

void Turn(VrnDspFrameClass *Frame, DirectionStruct d)
{
    Frame->SetViewDirection(&d.Eye, &d.Up);
}

} // namespace

void VrnDspFrameClass::OnViewFront()
{
    Turn(this, {{0, 0, 1}, {0, 1, 0}});
}

void VrnDspFrameClass::OnViewBack()
{
    Turn(this, {{0, 0, -1}, {0, 1, 0}});
}

void VrnDspFrameClass::OnViewLeft()
{
    Turn(this, {{1, 0, 0}, {0, 1, 0}});
}

void VrnDspFrameClass::OnViewRight()
{
    Turn(this, {{-1, 0, 0}, {0, 1, 0}});
}

void VrnDspFrameClass::OnViewDown()
{
    // Eye lies on the Y axis here, so Up cannot be the Y used by the side views and becomes -Z.
    Turn(this, {{0, 1, 0}, {0, 0, -1}});
}

void VrnDspFrameClass::OnViewUp()
{
    Turn(this, {{0, -1, 0}, {0, 0, 1}});
}

void VrnDspFrameClass::OnViewIsometric()
{
    // Three equal parts of about 0.577 make a vector of length 1, as 3 * c * c = 1. Up is +Z here,
    // not the +Y of the side views.
    const double c = 1.0 / std::sqrt(3.0);
    Turn(this, {{c, c, c}, {0, 0, 1}});
}

void VrnDspFrameClass::SetProjection(bool Perspective)
{
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr)
        return;
    View->WinProps.Persp.Value = Perspective;
    CoupleViewWithActiveCamera(nullptr);
    RefreshAll();
}

void VrnDspFrameClass::OnViewPerspective()
{
    SetProjection(true);
}

void VrnDspFrameClass::OnViewOrthographic()
{
    SetProjection(false);
}

/* ---- Cameras ---- */

VrnDspDbObjectCameraClass *VrnDspFrameClass::NextCamera()
{
    std::vector<VrnDspDbObjectCameraClass *> List = SceneCameras(DB);
    VrnDspDbObjectCameraClass *Current = ViewCamera();
    if (List.empty())
        return nullptr;
    // Without a current camera stepping starts at the first one. PrevCamera differs: it then
    // returns null and no switch takes place.
    if (Current == nullptr)
        return List.front();
    for (std::size_t i = 0; i < List.size(); i++)
        if (List[i] == Current) {
            if (i + 1 < List.size())
                return List[i + 1];
            TarvexLogPutStr("Requested next of last camera - restarting from first camera.\n", VRN_DSP_LOG_INFO);
            return List.front();
        }
    // Reached when the view's camera is not in the active scene's folder.
    return nullptr;
}

VrnDspDbObjectCameraClass *VrnDspFrameClass::PrevCamera()
{
    std::vector<VrnDspDbObjectCameraClass *> List = SceneCameras(DB);
    VrnDspDbObjectCameraClass *Current = ViewCamera();
    for (std::size_t i = 0; Current != nullptr && i < List.size(); i++)
        if (List[i] == Current) {
            if (i > 0)
                return List[i - 1];
            // Stepping wraps round: in A, B, C the one before A is C. With one camera it returns
            // that camera itself.
            TarvexLogPutStr("Requested prev. of first camera - restarting from last camera.\n", VRN_DSP_LOG_INFO);
            return List.back();
        }
    return nullptr;
}

// SwitchedCameras[0] holds the name before the latest switch. Cameras are remembered by name, so
// one that was deleted or renamed is simply not found, and an empty name matches none.
VrnDspDbObjectCameraClass *VrnDspFrameClass::LastViewCamera() const
{
    for (VrnDspDbObjectCameraClass *c : SceneCameras(DB))
        if (!SwitchedCameras[0].empty() && SwitchedCameras[0] == CameraName(c))
            return c;
    return nullptr;
}

// Steps below 0 takes the configured CamTransSteps, 0 or 1 jumps straight to the camera, and 2 or
// more draws that many views on the way.
void VrnDspFrameClass::SwitchViewToCamera(VrnDspDbObjectCameraClass *Camera, int Steps)
{
    if (Camera == nullptr || Camera->Kind != VRN_DSP_KIND_CAMERAS) {
        TarvexLogPutStr("Camera: trying to select view for a non camera object.\n", VRN_DSP_LOG_ERR);
        return;
    }
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr)
        return;
    std::string Name = CameraName(Camera);
    if (Steps < 0)
        Steps = static_cast<int>(ConfigRec.CamTransSteps);
    const VrnDspCameraPropsStruct &Target = Camera->Props;
    if (Steps >= 2) {
        /* Intermediate views keep the defaults of the unblended fields.   */
        VrnDspDbObjectCameraClass Start(nullptr, false, false), Step(nullptr, false, false);
        VrnDspGetViewCamera(View, &Start.Props);
        for (int k = 1; k <= Steps; k++) {
            // With 4 steps the blend factors are 0.25, 0.5, 0.75 and 1.0, so the way ends at the
            // target.
            VrnDspCameraBlend(k == Steps ? 1.0 : double(k) / Steps, &Step, &Start, Camera);
            VrnDspSetViewCamera(View, &Step.Props);
            RefreshAll();
        }
        RedrawAllWindows();
    } else
        VrnDspSetViewCamera(View, &Target);
    // Clip planes and field of view are taken from the target directly, for the jump and the
    // stepped way alike.
    View->WinProps.ClipPlnNear.Value = Target.NearClip;
    View->WinProps.ClipPlnFar.Value = Target.FarClip;
    View->WinProps.PerspAngle.Value = Target.FieldOfView;
    View->Refresh(false);
    SetViewCamera(Camera);
    // Entry 1 must move down before it is overwritten. After A and then B the pair is A, B; a
    // "last" request goes to A and leaves B, A, so repeating it swaps the two.
    SwitchedCameras[0] = SwitchedCameras[1];
    SwitchedCameras[1] = Name;
    TarvexLogInfoPrintf("Switched view to camera \"%s\"\n", Name.empty() ? "Unknown" : Name.c_str());
}

namespace {

/* The view goes to Camera when there is one.                              */
void SwitchIfAny(VrnDspFrameClass *Frame, VrnDspDbObjectCameraClass *Camera, int Steps)
{
    // Finding no camera is normal here and passes silently; SwitchViewToCamera itself would log
    // null as an error.
    if (Camera != nullptr)
        Frame->SwitchViewToCamera(Camera, Steps);
}

} // namespace

void VrnDspFrameClass::OnViewNextImmed()
{
    SwitchIfAny(this, NextCamera(), 0);
}

void VrnDspFrameClass::OnViewPrevImmed()
{
    SwitchIfAny(this, PrevCamera(), 0);
}

void VrnDspFrameClass::OnViewNextDelay()
{
    // -1 asks for the configured number of steps, so a setting below 2 makes this a jump as well.
    SwitchIfAny(this, NextCamera(), -1);
}

void VrnDspFrameClass::OnViewPrevDelay()
{
    SwitchIfAny(this, PrevCamera(), -1);
}

void VrnDspFrameClass::OnViewLastImmed()
{
    SwitchIfAny(this, LastViewCamera(), 0);
}

void VrnDspFrameClass::OnViewLastDelay()
{
    SwitchIfAny(this, LastViewCamera(), -1);
}

void VrnDspFrameClass::OnNewCameraCrntView()
{
    NewCameraFromView();
}
