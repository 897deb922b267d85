/*****************************************************************************
* The main window's menu event handler: pushed onto the window's handler    *
* chain, it sees every menu command first. In a string popup a command only *
* becomes the popup's result; in a node popup the scene commands run on the *
* nodes and other commands run as actions; outside popups (the dockable     *
* toolbars' tools, menu items) the action runs. GUI thread only.            *
*****************************************************************************/
#ifndef VRN_DSP_MENUS_H
#define VRN_DSP_MENUS_H

#include <vector>

#include <wx/event.h>

class VrnDspDbObjectClass;
class VrnDspMenusHostClass;
class wxMenu;
struct VrnDspMenuItemStruct;

class VrnDspMenuEventHandlerClass : public wxEvtHandler {
public:
    explicit VrnDspMenuEventHandlerClass(VrnDspMenusHostClass *Frame);
    ~VrnDspMenuEventHandlerClass() override;

    void OnMenuCommand(wxCommandEvent &Event);

private:
    VrnDspMenusHostClass *Frame;
    wxDECLARE_EVENT_TABLE();
};

/* A scene-tree menu's items appended to Into; the place of the configured */
/* entries takes those that fit Node (after a separator, when any does).  */
void VrnDspAppendSceneMenu(VrnDspMenusHostClass *Frame, wxMenu &Into, const std::vector<VrnDspMenuItemStruct> &Items,
                           VrnDspDbObjectClass *Node);

#endif /* VRN_DSP_MENUS_H */
