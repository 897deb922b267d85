/*****************************************************************************
* The docked panel "Open GL Windows' Properties": projection and field of *
* view, transformation space, depth cue, anti-aliasing, background and    *
* ambient colours, the second light and the clipping planes of the focused *
* view, and the program-wide use of display lists. It edits a working     *
* copy that goes to the focused view at every change (not while an         *
* animation plays); Cancel gives the view back the set saved at opening.   *
* The bound widgets carry the properties of the view the panel was opened *
* for, which must outlive it. GUI thread only.                              *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_OPEN_GL_WIN_H
#define VRN_DSP_PANEL_OPEN_GL_WIN_H

#include <wx/checkbox.h>
#include <wx/radiobox.h>

#include "VrnDspOglProps.h"
#include "VrnDspSettingsPanel.h"

class VrnDspPanelOpenGlWinClass : public VrnDspSettingsPanelClass {
public:
    VrnDspPanelOpenGlWinClass(wxWindow *Parent, VrnDspOglWinPropsStruct *ViewProps);

    /* Shows Set and hands it to the focused view: whole, or with          */
    /* ValuesOnly only its current values (the view keeps its animations). */
    /* Nothing while a load is running.                                     */
    void SetProps(const VrnDspOglWinPropsStruct &Set, bool ValuesOnly);
    void UpdateGradientButtons(bool Gradient);
    void ClosePanel(bool Keep) override;
    void CancelPanel(bool OwnButton) override;
    const VrnDspOglWinPropsStruct &WorkingSet() const { return Working; }

private:
    VrnDspOglWinPropsStruct Working;
    wxRadioBox *View, *Space, *Function, *AntiAlias, *TwoLights, *DisplayLists;
    VrnDspWxRealSpinCtrlClass *FieldOfView, *Density, *Near, *Far;
    VrnDspWxBitmapButton *Background[4], *Ambient, *Fog;
    wxCheckBox *Gradient;

    VrnDspAnimatableRGBAClass *ColourOf(int Id);
    void PaintColour(int Id);
    void OnText(wxCommandEvent &Event);
    void OnRadioBox(wxCommandEvent &Event);
    void OnGradient(wxCommandEvent &Event);
    void OnColorButton(wxCommandEvent &Event);
};

/* The anti-aliasing choice of a sample count (-1 for counts the panel does */
/* not offer), and the count of a choice.                                  */
int VrnDspAntiAliasChoice(int Samples);
int VrnDspAntiAliasSamples(int Choice);

#endif /* VRN_DSP_PANEL_OPEN_GL_WIN_H */
