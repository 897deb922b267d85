#include "VrnDspFrameHostServices.h"

#include "VrnDspFrame.h"

bool VrnDspFrameHostServicesClass::IsFrameLive()
{
    return Frame -> IsLive();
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
