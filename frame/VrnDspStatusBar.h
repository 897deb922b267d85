/*****************************************************************************
* The main window's status bar: four fields (last operation, cursor readout, *
* rendering figures, interaction mode) whose tooltip repeats their texts,    *
* and the status print functions that write a field and log the text at     *
* the status level.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_STATUS_BAR_H
#define VRN_DSP_STATUS_BAR_H

#include <wx/statusbr.h>

#include "vorn/vrn_base.h"

class VrnDspFrameClass;

class VrnDspStatusBarClass : public wxStatusBar {
public:
    static const int FieldsNum = 4;

    explicit VrnDspStatusBarClass(wxWindow *Parent);
    ~VrnDspStatusBarClass() override = default;

    void OnMouse(wxMouseEvent &Event);
    /* Widens one field to its text, shrinking fixed fields that have room. */
    void FitFieldToText(int Field, const wxString &Text);
    /* Back to the proportional shares -35, -25, -20, -10.                  */
    void ResetFieldWidths();
    /* The tooltip text built from the current field texts.                 */
    wxString HelpText() const;

private:
    int Widths[FieldsNum];
    void ApplyWidths();
    wxDECLARE_EVENT_TABLE();
};

/* Writes Text into a status field and logs it at level 6. Without a main  */
/* window: "Init Error: %s\nPress Enter to exit:" and a wait, then the      */
/* program ends with code 1. A NULL text, or no status bar: nothing.       */
void TarvexStatusPrint(const char *Text, VrnDspFrameClass *Frame, int Field);
void TarvexStatusPrintf(VrnDspFrameClass *Frame, int Field, const char *Fmt, ...) VRN_PRINTF_FMT(3, 4);

#endif /* VRN_DSP_STATUS_BAR_H */
