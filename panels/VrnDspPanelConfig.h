/*****************************************************************************
* The "Configuration Panel": the general settings record edited live (the   *
* highlight and selection colours, the pick masks and distance, the        *
* tolerances, the transformation controller, full screen, camera           *
* transitions, script generation and the interpreter), the kernel's number *
* format and the text windows' font size. Cancel restores the record saved *
* at opening; the format and the font size stay.                           *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_CONFIG_H
#define VRN_DSP_PANEL_CONFIG_H

#include <string>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "VrnDspSettingsPanel.h"
#include "VrnDspSettingsRecords.h"

class VrnDspPanelConfigClass : public VrnDspSettingsPanelClass {
public:
    explicit VrnDspPanelConfigClass(wxWindow *Parent);
    void SetProps(const VrnDspConfigPropsStruct &Rec);

private:
    VrnDspConfigPropsStruct Rec;
    int LoadedInterp = 1;
    VrnDspWxBitmapButton *Swatches[6];
    wxCheckBox *Boxes[59] = {};
    VrnDspWxRealSpinCtrlClass *Reals[59] = {};
    wxChoice *Shape, *Interp;
    wxSpinCtrl *DisplayIndex, *FontSize;
    wxTextCtrl *Format;
    std::string LastFormat;
    wxCheckBox *NewBox(wxWindow *Parent, int Id, const char *Label);
    VrnDspWxRealSpinCtrlClass *NewField(wxWindow *Parent, int Id, double Min, double Max, double Small, double Large);
    void Push();
    void OnCheckBox(wxCommandEvent &Event);
    void OnNumber(wxCommandEvent &Event);
    void OnColour(wxCommandEvent &Event);
    void OnChoice(wxCommandEvent &Event);
    void OnFormat(wxCommandEvent &Event);
    void OnFormatDone(wxFocusEvent &Event);
    void OnMouse(wxMouseEvent &Event);
};

/* Exactly one floating conversion %[-+ #0]*[0-9]{0,2}(.[0-9]{1,2})?l?[eEfgG] */
/* and nothing else: the kernel prints reals with it.                        */
bool VrnDspIsFloatFormat(const char *Format);

VrnDspPanelClass *VrnDspConfigPanelFactory(wxWindow *Parent, int Id, VrnDspDbObjectClass *Object);

#endif /* VRN_DSP_PANEL_CONFIG_H */
