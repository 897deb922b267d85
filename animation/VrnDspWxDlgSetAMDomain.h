/*****************************************************************************
* "Set domain for Animations Manager": the time range the manager's graph   *
* view shows, typed as a start and an end. OK with a start below the end    *
* sets the open manager's visible range and ends with 5100; any other pair *
* is refused with a message and the dialog stays. The playback times and   *
* the animation curves keep theirs. GUI thread only.                         *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_SET_AM_DOMAIN_H
#define VRN_DSP_WX_DLG_SET_AM_DOMAIN_H

#include <wx/button.h>

#include "VrnDspWxDlg.h"

class VrnDspWxRealSpinCtrlClass;

class VrnDspWxDlgSetAMDomainClass : public VrnDspWxDlgClass {
public:
    VrnDspWxDlgSetAMDomainClass(double Min, double Max);
    /* The typed range given to the open manager; false (with the message) */
    /* when the start is not below the end.                                 */
    bool ApplyRange();

    VrnDspWxRealSpinCtrlClass *MinField, *MaxField;
    wxButton *OkButton, *CancelButton;

private:
    void OnOk(wxCommandEvent &Event);
    void OnCancel(wxCommandEvent &Event);
    wxDECLARE_EVENT_TABLE();
};

#endif /* VRN_DSP_WX_DLG_SET_AM_DOMAIN_H */
