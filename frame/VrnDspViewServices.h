/*****************************************************************************
* The main window's side of the views' input (gr::OglViewServicesClass):    *
* installed while the window lives, each operation handed to it.            *
*****************************************************************************/
#ifndef VRN_DSP_VIEW_SERVICES_H
#define VRN_DSP_VIEW_SERVICES_H

#include "GrViewServices.h"

/* A forward declaration is enough, since only a pointer is held here; the source file includes the
   full class to call it. */
class VrnDspFrameClass;

/* Its only state is the pointer to the main window. Each operation is marked override, so a
   signature changed in the base class stops the build here instead of quietly leaving a method
   that is no longer called. */
class VrnDspFrameViewServicesClass : public gr::OglViewServicesClass {
public:
    /* Only stores the pointer and calls nothing on it, so the window may still be under
       construction at this point. */
    explicit VrnDspFrameViewServicesClass(VrnDspFrameClass *Frame) : Frame(Frame) {}

    void FocusView(gr::OglWindow *View, bool Entering) override;
    void ShowInteractionMode(bool Shift, bool Control, bool Alt, bool Tab, int ButtonCode) override;
    void ShowPickStatus(VrnDspDbObjectClass *Node) override;
    void ShowCursorPosition(const VrnDspSelectionRecordStruct *Rec) override;
    void SelectObjectAtPick(VrnDspSelectionRecordStruct *Rec, const VrnMatType M,
                            const gr::OglPickRequestStruct &Request, bool *Consumed, gr::OglWindow *View, double x,
                            double y) override;
    int NumMouseHandlers() override;
    int NumKeyHandlers() override;
    bool DispatchKeyEvent(int KeyCode, int Char, int Modifiers) override;
    void DoAction(int ActionId) override;
    void FocusNextWindow() override;
    void NavigationDone() override;
    void RefreshAll() override;
    void ApplyCameraToAllWindows(const VrnDspCameraPropsStruct *Camera) override;
    bool AltSensitivityMode() override;
    void ToggleAltSensitivityMode() override;
    VrnDspMouseGestureStruct &MouseGesture() override;
    void ColourTreeItem(VrnDspDbObjectClass *Node, int Level) override;
    void OpenWindowOptions(gr::OglWindow *View) override;
    void DispatchGenericEvent(VrnMdlrGenericEventStruct *Rec) override;
    const wxImage *ModeCursorImage(int Index) override;

private:
    /* Not owned: there is no destructor here that deletes it. The methods use it without a null
       test, so it must point to a live window whenever a view calls in. */
    VrnDspFrameClass *Frame;
};

#endif /* VRN_DSP_VIEW_SERVICES_H */
