/*****************************************************************************
* What the settings panels (configuration, mouse sensitivity, light source, *
* grid and shadow, camera, axes) share: the title line and one column of    *
* groups, the Ok / Cancel row, the scroll area and tooltips, the ready     *
* flag that keeps a panel from acting on the events of its own loading,    *
* and closing through the main window with the kind and node it edits.     *
* GUI thread only.                                                           *
*****************************************************************************/
#ifndef VRN_DSP_SETTINGS_PANEL_H
#define VRN_DSP_SETTINGS_PANEL_H

#include <wx/sizer.h>

#include "VrnDspPanel.h"
#include "VrnDspRGBA.h"

class VrnDspWxBitmapButton;
class VrnDspWxRealSpinCtrlClass;

class VrnDspSettingsPanelClass : public VrnDspPanelClass {
public:
    /* Kind and Node name what the main window closes.                     */
    VrnDspSettingsPanelClass(wxWindow *Parent, int Id, VrnDspPanelType Kind, const char *Title, const char *Tip);

    /* Ok keeps the settings, Cancel restores those saved at opening.     */
    void ClosePanel(bool Keep) override;
    void CancelPanel(bool OwnButton) override;

protected:
    wxBoxSizer *Outer;
    wxFlexGridSizer *Column;
    bool Ready = false;
    VrnDspDbObjectClass *Node = nullptr;

    /* A real field as the settings panels make them: taken while typed.  */
    VrnDspWxRealSpinCtrlClass *NewReal(wxWindow *Parent, int Id, int Chars, double Min, double Max, double Small,
                                       double Large);
    /* A blank swatch Chars characters wide and one line plus Extra high. */
    VrnDspWxBitmapButton *NewSwatch(wxWindow *Parent, int Id, int Chars, int Extra);
    /* Runs the colour chooser on Colour's red, green and blue; true when  */
    /* the user chose, with the choice in Chosen (red, green, blue, alpha). */
    bool ChooseColour(const VrnDspRGBAStruct &Colour, unsigned char Chosen[4]);
    /* The Ok button (OkLabel) and, with Cancel, the Cancel one, then the sizer, the      */
    /* scroll area and the tooltips of every child.                        */
    void FinishPanel(const char *OkLabel, bool WithCancel);
    /* The text of a real field is the first keystroke of a number.       */
    static bool IsPartialNumber(const wxString &Text);

private:
    VrnDspPanelType Kind;
    void OnOk(wxCommandEvent &Event);
    void OnCancel(wxCommandEvent &Event);
};

#endif /* VRN_DSP_SETTINGS_PANEL_H */
