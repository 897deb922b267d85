/*****************************************************************************
* The "Grid/Shadow Properties Panel": which floor planes are drawn, where   *
* and how large, their colours and transparency, the shadow colours and    *
* projection, the snapping steps and the grid lines. Every change goes to  *
* the live record at once and redraws; Cancel restores the record saved   *
* at opening.                                                               *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_GRID_SHADOW_H
#define VRN_DSP_PANEL_GRID_SHADOW_H

#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include "VrnDspSettingsPanel.h"
#include "VrnDspSettingsRecords.h"

class VrnDspPanelGridShadowClass : public VrnDspSettingsPanelClass {
public:
    explicit VrnDspPanelGridShadowClass(wxWindow *Parent);
    void SetProps(const VrnDspGridShadowPropsStruct &Rec);
    /* For a single swatch its button, the colour it shows and its label,  */
    /* true; false for the two "All" swatches and (logged) other ids.      */
    bool GetColorButtonAndValue(int Id, VrnDspWxBitmapButton **Button, VrnDspRGBAStruct **Colour, const char **Label);
    /* The truncated means of the three plane (shadow) colours' channels;  */
    /* alpha and set flag those of Base.                                   */
    VrnDspRGBAStruct AveragePlaneColor(const VrnDspRGBAStruct &Base) const;
    VrnDspRGBAStruct AverageShadowColor(const VrnDspRGBAStruct &Base) const;

private:
    VrnDspGridShadowPropsStruct Rec;
    wxCheckBox *Planes[4], *Relative, *FixedSizeBox, *Orthogonal, *Snap, *HighlightLines;
    VrnDspWxRealSpinCtrlClass *Offsets[4], *SizeField, *Transparency, *TransStep, *RotateStep, *ScalePerStep,
        *ScaleTarget;
    wxSpinCtrl *ScaleSteps, *HighlightEvery;
    VrnDspWxBitmapButton *Swatches[9];
    void PaintSwatches();
    void Apply();
    void OnText(wxCommandEvent &Event);
    void OnSpin(wxSpinEvent &Event);
    void OnCheckBox(wxCommandEvent &Event);
    void OnBtnColor(wxCommandEvent &Event);
};

/* ScaleTarget ^ (1 / ScaleSteps), 0 unless both are above 0. */
double VrnDspGridScalePerStep(double ScaleTarget, int ScaleSteps);

VrnDspPanelClass *VrnDspGridShadowPanelFactory(wxWindow *Parent, int Id, VrnDspDbObjectClass *Object);

#endif /* VRN_DSP_PANEL_GRID_SHADOW_H */
