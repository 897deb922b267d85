/*****************************************************************************
* "Set Property Animation: <name>": gives one animatable display property a *
* linear animation, from a start value at a start time to an end value at   *
* an end time, stored on the property as a kernel curve of two control     *
* points (order 2, open uniform knots, the times as its domain; colours     *
* divided by 255). Opened on a property with an animation it shows that    *
* curve's times (and its values when it is such a line) and offers "Remove *
* Animation". OK ends with 5100 once the property holds the new curve;      *
* empty fields or a start not below the end are refused with a message and *
* the dialog stays. The widget the dialog was opened from (may be NULL) has *
* its tooltip's animation note brought up to date. GUI thread only.         *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_ANIM_CREATE_H
#define VRN_DSP_WX_DLG_ANIM_CREATE_H

#include <wx/button.h>

#include "VrnDspAnimatable.h"
#include "VrnDspWxDlg.h"

class VrnDspWxBitmapButton;
class VrnDspWxRealSpinCtrlClass;

class VrnDspWxDlgAnimCreateClass : public VrnDspWxDlgClass {
public:
    VrnDspWxDlgAnimCreateClass(VrnDspAnimatableObjectClass *Prop, wxWindow *Control);

    /* OK's work: the fields' line handed to the property and the owner's  */
    /* children and the manager brought in line; false (with the message)  */
    /* when a field is empty or the times are not increasing, and for a     */
    /* property type without value fields.                                   */
    bool CreateAnimation();
    /* The property's animation released once the user confirms; false    */
    /* when declined.                                                        */
    bool RemoveAnimation();

    VrnDspWxRealSpinCtrlClass *StartTime, *EndTime;
    /* Scalars: start and end value. Vectors: start X, end X, start Y, end */
    /* Y, start Z, end Z. NULL where the type has none.                     */
    VrnDspWxRealSpinCtrlClass *Values[6] = {};
    VrnDspWxBitmapButton *StartSwatch = nullptr, *EndSwatch = nullptr;
    wxButton *OkButton, *RemoveButton = nullptr, *CancelButton;
    /* The colours of a colour property, white until chosen or read back. */
    VrnDspRGBAColourStruct StartColour{255, 255, 255, 0, 1}, EndColour{255, 255, 255, 0, 1};

private:
    VrnDspAnimatableObjectClass *Prop;
    wxWindow *Control;

    void BuildValues(wxSizer *Top);
    void PaintSwatch(bool End);
    /* The control's tooltip, the views and the open manager follow.    */
    void Finish();
    void OnColor(wxCommandEvent &Event);
    void OnRemove(wxCommandEvent &Event);
    void OnOk(wxCommandEvent &Event);
    void OnCancel(wxCommandEvent &Event);
    wxDECLARE_EVENT_TABLE();
};

/* Runs the dialog on Prop, opened from Control (may be NULL).             */
void VrnDspRunAnimCreateDialog(VrnDspAnimatableObjectClass *Prop, wxWindow *Control);

#endif /* VRN_DSP_WX_DLG_ANIM_CREATE_H */
