/*****************************************************************************
* The boxes that tell or ask one thing: information ("Information", its Ok  *
* only hides it, so its run's result means nothing), error ("Fatal error    *
* occured", Ok ends with 5100) and confirmation ("Attention!", up to three   *
* lines; "Yes"/"No" with the yes/no flag, else "Ok"/"Cancel", returning     *
* 5100 and 5101). A confirmation always has its buttons, also without a    *
* first line.                                                                *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_MESSAGES_H
#define VRN_DSP_WX_DLG_MESSAGES_H

#include <wx/stattext.h>

#include "VrnDspWxDlg.h"

class VrnDspWxDlgInfoClass : public VrnDspWxDlgClass {
public:
    wxStaticText *MessageCtrl;
    explicit VrnDspWxDlgInfoClass(const char *Message);
};

class VrnDspWxDlgErrorClass : public VrnDspWxDlgClass {
public:
    explicit VrnDspWxDlgErrorClass(const char *Message);
};

class VrnDspWxDlgConfirmClass : public VrnDspWxDlgClass {
public:
    VrnDspWxDlgConfirmClass(const char *Line1, const char *Line2, const char *Line3, unsigned char YesNo);
};

/* Shows the information box modally and destroys it.                      */
void VrnDspShowInfo(const char *Message);

#endif /* VRN_DSP_WX_DLG_MESSAGES_H */
