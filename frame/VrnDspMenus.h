/*****************************************************************************
* The main window's menu event handler: pushed onto the window's handler    *
* chain, it sees every menu command first. In a string popup a command only *
* becomes the popup's result; in a node popup the scene commands run on the *
* nodes and other commands run as actions; outside popups (the dockable     *
* toolbars' tools, menu items) the action runs. GUI thread only.            *
*****************************************************************************/
#ifndef VRN_DSP_MENUS_H
#define VRN_DSP_MENUS_H

#include <wx/event.h>

class VrnDspFrameClass;

class VrnDspMenuEventHandlerClass : public wxEvtHandler {
public:
    explicit VrnDspMenuEventHandlerClass(VrnDspFrameClass *Frame);
    ~VrnDspMenuEventHandlerClass() override;

    void OnMenuCommand(wxCommandEvent &Event);

private:
    VrnDspFrameClass *Frame;
    wxDECLARE_EVENT_TABLE();
};

#endif /* VRN_DSP_MENUS_H */
