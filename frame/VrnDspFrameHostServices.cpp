#include "VrnDspFrameHostServices.h"

#include "VrnDspFrame.h"

bool VrnDspFrameHostServicesClass::IsFrameLive()
{
    return Frame -> IsLive();
}

void VrnDspFrameHostServicesClass::GetCrntViewCameraProps(VrnMdlrFuncInfoClass *, VrnDspCameraPropsStruct *Out)
{
    if (gr::OglWindow *View = Frame -> FocusedWindow(true); View != nullptr && Out != nullptr)
        VrnDspGetViewCamera(View, Out);
}

gr::OglOffscreenWindow *VrnDspFrameHostServicesClass::CreateNewOffscreenWindow(VrnMdlrFuncInfoClass *)
{
    return Frame -> CreateOffscreenWindow();
}

void VrnDspFrameHostServicesClass::ReleaseOffscreenWindow(VrnMdlrFuncInfoClass *, gr::OglOffscreenWindow *Window)
{
    if (!Frame -> DestroyOffscreenWindow(Window))
        TarvexLogErrPrintf("ReleaseOffscreenWindow: unknown offscreen window.\n");
}
