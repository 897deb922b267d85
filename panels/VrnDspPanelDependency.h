/*****************************************************************************
* VrnDspPanelDependencyClass: the docked panel (id 7000) that holds the     *
* dependency window and a "Close" button. At most one is open; the main    *
* window keeps it and forgets it when its page goes. GUI thread only.      *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_DEPENDENCY_H
#define VRN_DSP_PANEL_DEPENDENCY_H

#include "VrnDspPanel.h"

class VrnDspDependencyWindowClass;
class VrnDspPanelsHostClass;
class VrnDspTreeHostClass;

class VrnDspPanelDependencyClass : public VrnDspPanelClass {
public:
    enum { ID_PANEL = 7000, ID_CLOSE = 7001 };
    VrnDspPanelDependencyClass(wxWindow *Parent, VrnDspPanelsHostClass *Frame, VrnDspTreeHostClass *Tree);
    /* Closes as the button does; there are no settings to restore.        */
    void ClosePanel(bool Keep) override;
    void CancelPanel(bool) override {}
    VrnDspDependencyWindowClass *Window() const { return Graph; }

private:
    VrnDspPanelsHostClass *Frame;
    VrnDspDependencyWindowClass *Graph;
    void OnClose(wxCommandEvent &Event);
    wxDECLARE_EVENT_TABLE();
};

#endif /* VRN_DSP_PANEL_DEPENDENCY_H */
