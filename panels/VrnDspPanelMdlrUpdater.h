/*****************************************************************************
* What a widget living outside a modelling-function panel (the list grid,  *
* the precise transformation panel's key frames) needs of the panel that   *
* owns it: the change it reports, the re-run of the function, and the      *
* panel's W/XYZ option. Every operation is pure virtual. GUI thread only.  *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_MDLR_UPDATER_H
#define VRN_DSP_PANEL_MDLR_UPDATER_H

class wxWindow;

class VrnDspPanelMdlrUpdaterClass {
public:
    virtual ~VrnDspPanelMdlrUpdaterClass() = default;
    /* Switches intermediate updates on or off; returns the previous state. */
    virtual bool EnableIntermediateUpdate(bool On) = 0;
    /* Records what changed: the row (or component), the kind of list edit  */
    /* and a value that goes with it, until IntermediateUpdate takes them.  */
    virtual void SetUpdateSource(int Row, int ChangeCode, int ChangeValue) = 0;
    /* Runs the function again for a change in Widget.                      */
    virtual void IntermediateUpdate(wxWindow *Widget, bool ClearTemps, int Event, int Value) = 0;
    /* Whether a rational point's weight is edited apart from its XYZ.      */
    virtual bool IsWeightIndependent() = 0;
};

#endif /* VRN_DSP_PANEL_MDLR_UPDATER_H */
