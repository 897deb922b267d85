/*****************************************************************************
* The "Camera Options Panel": one camera node's record edited live: eye,   *
* look-at point, up vector, projection, clipping, field of view and the    *
* size and displacement of the camera's drawn geometry. Each accepted      *
* keystroke is applied to the node (and the view that follows it) at once; *
* Cancel restores the record saved at opening.                            *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_CAMERA_H
#define VRN_DSP_PANEL_CAMERA_H

#include <wx/radiobox.h>

#include "VrnDspCameraLightProps.h"
#include "VrnDspSettingsPanel.h"

class VrnDspDbObjectCameraClass;
class VrnDspDbObjectSceneClass;

class VrnDspPanelCameraClass : public VrnDspSettingsPanelClass {
public:
    VrnDspPanelCameraClass(wxWindow *Parent, int Id);
    /* Loads Rec and binds the panel to Camera; applies nothing. */
    void SetProps(const VrnDspCameraPropsStruct &Rec, VrnDspDbObjectCameraClass *Camera,
                  VrnDspDbObjectSceneClass *Scene);
    VrnDspDbObjectCameraClass *GetCamera() const { return Camera; }
    /* The camera is deselected when it is the current node, then closed. */
    void ClosePanel(bool Keep) override;
    void CancelPanel(bool OwnButton) override;

private:
    VrnDspDbObjectCameraClass *Camera = nullptr;
    VrnDspDbObjectSceneClass *Scene = nullptr;
    VrnDspCameraPropsStruct Rec;
    VrnDspWxRealSpinCtrlClass *Fields[14] = {};
    wxRadioBox *Projection;
    void DeselectCamera();
    void OnText(wxCommandEvent &Event);
    void OnRadioBox(wxCommandEvent &Event);
};

VrnDspPanelClass *VrnDspCameraPanelFactory(wxWindow *Parent, int Id, VrnDspDbObjectClass *Object);

#endif /* VRN_DSP_PANEL_CAMERA_H */
