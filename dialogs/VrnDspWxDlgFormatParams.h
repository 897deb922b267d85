/*****************************************************************************
* The family of format-option dialogs: a title line, a grid of fields bound  *
* to one record's current copy, and "Ok" (5100), "Reset" (5111) and         *
* "Cancel" (5101). Every edit is written into the current copy at once;     *
* neither Ok nor Cancel undoes it. Reset copies the defaults copy over the   *
* current copy and shows it. While the widgets are being set from the       *
* record (EventsEnabled false) text, spin and choice events write nothing,  *
* so showing a value never writes it back; check boxes raise no event when  *
* set. Opened by the file chooser's "File Options" button.                  *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_FORMAT_PARAMS_H
#define VRN_DSP_WX_DLG_FORMAT_PARAMS_H

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "VrnDspWxDlg.h"
#include "VrnDspWxRealSpinCtrl.h"

class VrnDspWxDlgFormatParamsClass : public VrnDspWxDlgClass {
public:
    wxButton *ResetButton = nullptr;
    bool EventsEnabled = false;

    /* Shows the current copy in the widgets (nothing while EventsEnabled  */
    /* is false).                                                           */
    void UpdateFromParams();
    void OnReset(wxCommandEvent &Event);

protected:
    explicit VrnDspWxDlgFormatParamsClass(const char *Caption);

    /* The title line, 200 pixels wide, centred, 10 pixels above and below. */
    void AddTitle(wxSizer *Box, const char *Title, const char *ToolTip);
    /* Widgets bound to their field of the current copy.                    */
    wxCheckBox *Check(int Id, const char *Label, const char *ToolTip, bool &Field);
    VrnDspWxRealSpinCtrlClass *Real(int Id, const char *ToolTip, double &Field, double Min, double Max,
                                    double SmallStep, double LargeStep);
    wxSpinCtrl *Spin(int Id, const char *ToolTip, int &Field, int Min, int Max);
    wxComboBox *Choice(int Id, std::initializer_list<const char *> Items, const char *ToolTip, int &Field);
    wxStaticText *Label(const char *Text, const char *ToolTip);
    /* "Ok", "Reset" and "Cancel" with their tooltips; Reset is bound.       */
    void MakeButtons(const char *OkTip, const char *CancelTip, wxButton *Out[3]);
    /* "Ok", then "Reset" and "Cancel" 30 pixels apart.                      */
    wxBoxSizer *ButtonRow(const char *OkTip, const char *CancelTip);
    /* Lays the dialog out, then enables events and shows the record; Reset */
    /* is what OnReset does to the record.                                   */
    void Finish(wxSizer *Box, std::function<void()> Reset);
    /* The family's frame: the title line, Grid (expanded, 20-pixel border)  */
    /* and the button row (centred, 10 pixels on the ButtonSides), then     */
    /* Finish.                                                               */
    void FinishFrame(const char *Title, const char *TitleTip, wxSizer *Grid, const char *OkTip, const char *CancelTip,
                     int ButtonSides, std::function<void()> Reset);

    /* Run inside UpdateFromParams, after the bound widgets are set, and    */
    /* after a check box has stored its state.                              */
    std::function<void()> AfterUpdate, AfterCheck;

private:
    enum KindType { CHECK, REAL, SPIN, CHOICE };
    struct BindingStruct {
        KindType Kind;
        wxWindow *Widget;
        void *Field;
        std::vector<wxString> Choices;
    };
    std::vector<BindingStruct> Bindings;
    std::function<void()> ResetRecord;
};

/* The option dialog of a format (VRN_DSP_FORMAT_*) and direction; NULL     */
/* when the format has none there.                                          */
std::unique_ptr<VrnDspWxDlgFormatParamsClass> VrnDspNewFormatParamsDialog(int Kind, bool Save);

#endif /* VRN_DSP_WX_DLG_FORMAT_PARAMS_H */
