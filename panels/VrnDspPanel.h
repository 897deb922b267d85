/*****************************************************************************
* Docked panels: the panel base class, the panel kinds the main window      *
* opens and closes, and the registry through which the panels' own layer    *
* supplies them.                                                             *
*                                                                            *
* A panel factory creates the panel of its kind as a child of Parent with   *
* window id Id and loads it from the main window's record (or from Object,  *
* the camera or light node it edits); NULL when it cannot. Kinds without a  *
* registered factory cannot be opened (the opener says so).                 *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_H
#define VRN_DSP_PANEL_H

#include <wx/scrolwin.h>

class VrnDspDbObjectClass;

enum VrnDspPanelType {
    VRN_DSP_PANEL_CONFIG = 1,
    VRN_DSP_PANEL_MDLR_FUNC = 2,
    VRN_DSP_PANEL_CAMERA = 8,
    VRN_DSP_PANEL_LIGHT = 16,
    VRN_DSP_PANEL_AXES = 32,
    VRN_DSP_PANEL_MOUSE_SENSE = 64,
    VRN_DSP_PANEL_GRID_SHADOW = 128,
    VRN_DSP_PANEL_ANIMATION = 512,
    VRN_DSP_PANEL_DEPENDENCY = 4096,
    VRN_DSP_PANEL_TRANSFORM = 0x4000
};

class VrnDspPanelClass : public wxScrolledWindow {
public:
    VrnDspPanelClass(wxWindow *Parent, wxWindowID Id, const wxPoint &Pos = wxDefaultPosition,
                     const wxSize &Size = wxDefaultSize, long Style = wxTAB_TRAVERSAL);
    /* Keep the new settings and close; the base does nothing.              */
    virtual void ClosePanel(bool Keep);
    /* Restore the settings and close; the base does nothing. A request    */
    /* that is not the panel's own Cancel button asks for confirmation     */
    /* first (VrnDspConfirmCancelOf).                                       */
    virtual void CancelPanel(bool OwnButton);

    int LineHeight; /* The font's character height plus 3. */
    int CharWidth;
};

typedef VrnDspPanelClass *(*VrnDspPanelFactoryType)(wxWindow *Parent, int Id, VrnDspDbObjectClass *Object);

/* Registers (NULL: removes) the factory of a kind; returns the previous one. */
VrnDspPanelFactoryType VrnDspSetPanelFactory(VrnDspPanelType Type, VrnDspPanelFactoryType Factory);
VrnDspPanelFactoryType VrnDspGetPanelFactory(VrnDspPanelType Type);

/* Asks "Are you sure you want to cancel new settings and close panel?";    */
/* true when answered OK (headless runs answer OK).                          */
bool VrnDspConfirmPanelCancel();
/* True for the panel's own Cancel button, else the confirmation's answer. */
bool VrnDspConfirmCancelOf(bool OwnButton);

#endif /* VRN_DSP_PANEL_H */
