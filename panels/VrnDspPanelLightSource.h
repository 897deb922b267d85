/*****************************************************************************
* The "Light Source Options Panel": one light node's record edited live:   *
* its switches, its ambient, diffuse and specular colours and its          *
* homogeneous position (W 0 a directional light). Every change is applied *
* to the node at once; Cancel restores the record saved at opening.       *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_LIGHT_SOURCE_H
#define VRN_DSP_PANEL_LIGHT_SOURCE_H

#include <wx/checkbox.h>

#include "VrnDspCameraLightProps.h"
#include "VrnDspSettingsPanel.h"

class VrnDspDbObjectLightClass;
class VrnDspDbObjectSceneClass;

class VrnDspPanelLightSourceClass : public VrnDspSettingsPanelClass {
public:
    VrnDspPanelLightSourceClass(wxWindow *Parent, int Id);
    /* Loads Rec and binds the panel to Light; applies nothing. */
    void SetProps(VrnDspDbObjectLightClass *Light, VrnDspDbObjectSceneClass *Scene, const VrnDspLightPropsStruct &Rec);
    VrnDspDbObjectLightClass *GetLight() const { return Light; }

private:
    VrnDspDbObjectLightClass *Light = nullptr;
    VrnDspDbObjectSceneClass *Scene = nullptr;
    VrnDspLightPropsStruct Rec;
    wxCheckBox *Boxes[4];
    VrnDspWxBitmapButton *Swatches[3];
    VrnDspWxRealSpinCtrlClass *Position[4];
    void PaintSwatches();
    void Apply(bool RefreshPanels);
    void OnText(wxCommandEvent &Event);
    void OnCheckBox(wxCommandEvent &Event);
    void OnColorButton(wxCommandEvent &Event);
};

VrnDspPanelClass *VrnDspLightPanelFactory(wxWindow *Parent, int Id, VrnDspDbObjectClass *Object);

#endif /* VRN_DSP_PANEL_LIGHT_SOURCE_H */
