/*****************************************************************************
* The "Mouse Sensitivity Panel": three jog scroll bars for the views'       *
* mouse, wheel and alternative factors (1% per position from the middle,   *
* the thumb back in the middle on release) and the alternative mode. Every *
* change holds at once; the panel has no Cancel.                           *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_MOUSE_SENSE_H
#define VRN_DSP_PANEL_MOUSE_SENSE_H

#include <wx/checkbox.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>

#include "VrnDspSettingsPanel.h"
#include "VrnDspSettingsRecords.h"

class VrnDspPanelMouseSenseClass : public VrnDspSettingsPanelClass {
public:
    explicit VrnDspPanelMouseSenseClass(wxWindow *Parent);
    void SetProps(const VrnDspMouseSensePropsStruct &Rec);
    /* Nothing to restore: every change stays. */
    void CancelPanel(bool) override {}

private:
    VrnDspMouseSensePropsStruct Rec;
    wxScrollBar *Bars[3];
    wxTextCtrl *Values[3];
    int LastPos[3] = {19, 19, 19};
    wxCheckBox *AltMode;
    double *Factor(int i);
    void OnSenseScroll(wxScrollEvent &Event);
    void OnAltMode(wxCommandEvent &Event);
};

VrnDspPanelClass *VrnDspMouseSensePanelFactory(wxWindow *Parent, int Id, VrnDspDbObjectClass *Object);

#endif /* VRN_DSP_PANEL_MOUSE_SENSE_H */
