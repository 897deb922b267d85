/*****************************************************************************
* The dialogs that ask for one value: a name (one line; an empty one is     *
* refused with "No data was entered.\n" and the dialog stays), a real      *
* number, a 3D point (with "Object Center" and "Origin" when a centre is    *
* given) and the string editor (which reports an empty text but takes it).  *
* Results are valid after a run that returned 5100, until destruction.      *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_INPUTS_H
#define VRN_DSP_WX_DLG_INPUTS_H

#include <optional>
#include <string>

#include <wx/textctrl.h>

#include "VrnDspWxDlg.h"
#include "VrnDspWxRealSpinCtrl.h"

class VrnDspWxDlgGetNameClass : public VrnDspWxDlgClass {
public:
    wxTextCtrl *NameCtrl;
    std::optional<std::string> Name; /* Set when the user accepts. */

    /* Prompt NULL: "Name: ". */
    VrnDspWxDlgGetNameClass(const char *Title, const char *Prompt);

private:
    void OnOk(wxCommandEvent &Event);
};

class VrnDspWxDlgGetRealClass : public VrnDspWxDlgClass {
public:
    double Value;
    VrnDspWxRealSpinCtrlClass *ValueCtrl;

    /* Prompt NULL: "Real Value: "; Initial NULL: 0.                         */
    VrnDspWxDlgGetRealClass(const char *Title, const char *Prompt, const double *Initial);

private:
    void OnOk(wxCommandEvent &Event);
};

class VrnDspWxDlgGetPointClass : public VrnDspWxDlgClass {
public:
    double Point[3];
    double Center[3];
    VrnDspWxRealSpinCtrlClass *PointCtrls[3];

    /* Prompt NULL: "Point: ". The point starts at Initial, else at Centre,  */
    /* else at the origin; without Centre there are no shortcut buttons.    */
    VrnDspWxDlgGetPointClass(const char *Title, const char *Prompt, const double *Centre, const double *Initial);

private:
    void SetFields(const double P[3]);
    void OnOk(wxCommandEvent &Event);
};

class VrnDspWxDlgEditStrClass : public VrnDspWxDlgClass {
public:
    wxTextCtrl *TextCtrl;
    std::optional<std::string> Text; /* Set when the user accepts. */

    VrnDspWxDlgEditStrClass(const char *Title, const char *Initial);

private:
    void OnOk(wxCommandEvent &Event);
};

#endif /* VRN_DSP_WX_DLG_INPUTS_H */
