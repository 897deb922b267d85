/*****************************************************************************
* The "Axes Panel": which of the scene's axes objects is active, whether it *
* is shown and its scale. Every change goes to the main window's live axes *
* record at once; Cancel brings back the record saved at opening.          *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_AXES_H
#define VRN_DSP_PANEL_AXES_H

#include <wx/checkbox.h>
#include <wx/choice.h>

#include "VrnDspSettingsPanel.h"
#include "VrnDspSettingsRecords.h"

class VrnDBClass;

class VrnDspPanelAxesClass : public VrnDspSettingsPanelClass {
public:
    /* The choice lists the axes objects of DB (none without one).        */
    VrnDspPanelAxesClass(wxWindow *Parent, VrnDBClass *DB);
    void SetProps(const VrnDspAxesPropsStruct &Rec);

private:
    wxChoice *Choice;
    wxCheckBox *Visible;
    VrnDspWxRealSpinCtrlClass *Scale;
    VrnDspAxesPropsStruct Rec;
    void Apply();
    void OnChoice(wxCommandEvent &Event);
    void OnCheckBox(wxCommandEvent &Event);
    void OnText(wxCommandEvent &Event);
};

/* The names the choice shows: the name attribute, else the node's name,  */
/* else "Axes %d" counted from 1.                                          */
wxArrayString VrnDspAxesChoiceNames(VrnDBClass *DB);

VrnDspPanelClass *VrnDspAxesPanelFactory(wxWindow *Parent, int Id, VrnDspDbObjectClass *Object);

#endif /* VRN_DSP_PANEL_AXES_H */
