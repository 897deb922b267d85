/*****************************************************************************
* The main window's part of the modeller host's services: whether it is    *
* live, the focused view's camera and the plug-ins' offscreen rendering     *
* contexts. Installed by the main window while it lives; the other         *
* services keep the modeller's defaults.                                    *
* The offscreen services may be called from any thread: the contexts need   *
* no toolkit window, and the main window's list of them is locked.          *
*****************************************************************************/
#ifndef VRN_DSP_FRAME_HOST_SERVICES_H
#define VRN_DSP_FRAME_HOST_SERVICES_H

#include "VrnMdlrHostServices.h"

class VrnDspFrameClass;

class VrnDspFrameHostServicesClass : public VrnMdlrHostServicesClass {
public:
    explicit VrnDspFrameHostServicesClass(VrnDspFrameClass *Frame) : Frame(Frame) {}
    bool IsFrameLive() override;
    /* Without a view the record stays as it is.                            */
    void GetCrntViewCameraProps(VrnMdlrFuncInfoClass *FI, VrnDspCameraPropsStruct *Out) override;
    /* A context current on the calling thread, or NULL (logged).          */
    gr::OglOffscreenWindow *CreateNewOffscreenWindow(VrnMdlrFuncInfoClass *FI) override;
    /* A window the main window does not hold is reported and left alone.  */
    void ReleaseOffscreenWindow(VrnMdlrFuncInfoClass *FI, gr::OglOffscreenWindow *Window) override;

private:
    VrnDspFrameClass *Frame;
};

#endif /* VRN_DSP_FRAME_HOST_SERVICES_H */
