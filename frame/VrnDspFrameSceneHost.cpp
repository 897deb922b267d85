#include "VrnDspFrameSceneHost.h"

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspFrame.h"
#include "VrnDspStatusBar.h"

bool VrnDspFrameSceneHostClass::MainWindowExists()
{
    return Frame -> IsLive();
}

bool VrnDspFrameSceneHostClass::IsFrozen()
{
    return Frame -> IsFrozen();
}

void VrnDspFrameSceneHostClass::SetFrozen(bool Frozen)
{
    Frame -> SetFrozen(Frozen);
}

void VrnDspFrameSceneHostClass::RefreshPanelsAndViews()
{
    Frame -> RefreshAll();
}

void VrnDspFrameSceneHostClass::RedrawAllViews()
{
    Frame -> RedrawAllWindows();
}

void VrnDspFrameSceneHostClass::GatherWindowsSetup(VrnDspWindowsSetupStruct &Setup)
{
    Setup.LayoutCode = Frame -> WindowsArrangement();
    Setup.Cameras.assign(static_cast<size_t>(Frame -> NumOglWindows() > 0 ? Frame -> NumOglWindows() : 1),
                         VrnDspCameraPropsStruct());
    for (int i = 0; i < Frame -> NumOglWindows(); i++)
        VrnDspGetViewCamera(Frame -> OglWindow(i), &Setup.Cameras[static_cast<size_t>(i)]);
    Setup.WindowsManager = Frame -> OuterManager().SavePerspective().utf8_str().data();
    Setup.OglManager = Frame -> OglLayoutManager().SavePerspective().utf8_str().data();
}

void VrnDspFrameSceneHostClass::RestoreWindowsSetup(const VrnDspWindowsSetupStruct &Setup)
{
    Frame -> SetWindowsArrangement(Setup.LayoutCode);
    for (int i = 0; i < Frame -> NumOglWindows() && i < static_cast<int>(Setup.Cameras.size()); i++)
        VrnDspSetViewCamera(Frame -> OglWindow(i), &Setup.Cameras[static_cast<size_t>(i)]);
    Frame -> LoadWindowsManagerSetup(Setup.WindowsManager.c_str());
    Frame -> LoadOglManagerSetup(Setup.OglManager.c_str());
    /* The scene read brought its own grid-and-shadow record.               */
    Frame -> ApplyGridSettings();
    Frame -> RefreshAll();
}

void VrnDspFrameSceneHostClass::StatusPrint(const char *Text)
{
    TarvexStatusPrint(Text, Frame, 0);
}

bool VrnDspFrameSceneHostClass::ActiveViewMatrix(VrnMatType Mat)
{
    gr::OglWindow *View = Frame -> FocusedWindow(true);
    if (View == nullptr)
        return false;
    View -> GetViewMat(Mat);
    return true;
}

VrnDspOglWinPropsStruct *VrnDspFrameSceneHostClass::ActiveViewProps()
{
    gr::OglWindow *View = Frame -> FocusedWindow(true);
    return View != nullptr ? &View -> WinProps : nullptr;
}

std::vector<VrnDspDbObjectClass *> VrnDspFrameSceneHostClass::TempObjects()
{
    return Frame -> SceneDB() -> TempObjects;
}

void VrnDspFrameSceneHostClass::AppendTempObject(VrnDspDbObjectClass *Node, bool Owned)
{
    Frame -> SceneDB() -> AppendTempObject(Node, Owned);
}

void VrnDspFrameSceneHostClass::RemoveTempObject(VrnDspDbObjectClass *Node)
{
    Frame -> SceneDB() -> RemoveTempObject(Node, true);
}

void VrnDspFrameSceneHostClass::ReplaceTempSlot0(VrnDspDbObjectClass *Node)
{
    Frame -> SceneDB() -> ReplaceTempSlot0(Node);
}

double VrnDspFrameSceneHostClass::AnimationTime()
{
    return Frame -> AnimationTime();
}

void VrnDspFrameSceneHostClass::SetAnimationTime(double t)
{
    Frame -> SetAnimationTime(t);
}

void VrnDspFrameSceneHostClass::SetAxesVisible(bool Visible)
{
    Frame -> AxesProps() -> Visible = Visible ? 1 : 0;
}

const VrnDspConfigPropsStruct *VrnDspFrameSceneHostClass::ConfigProps()
{
    return Frame -> ConfigProps();
}
