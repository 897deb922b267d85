/*****************************************************************************
* The animation event handler of a property-editing widget: pushed on the   *
* widget's handler chain, it turns Ctrl with a left-button press into the   *
* property-animation dialog (consumed) and passes every other mouse event   *
* on. The dialog is the animation manager's: it is reached through the hook *
* installed with VrnDspSetAnimCreateDialogHook; without one the press is    *
* still consumed and nothing opens. The handler takes itself off the widget *
* when it is deleted; its owner (the panel) deletes it before the widget.   *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_ANIM_EVENT_HANDLER_H
#define VRN_DSP_ANIM_EVENT_HANDLER_H

#include <functional>

#include <wx/event.h>
#include <wx/window.h>

class VrnDspAnimatableObjectClass;

/* Opens the modal property-animation dialog for a property and its widget. */
typedef std::function<void(VrnDspAnimatableObjectClass *Prop, wxWindow *Widget)> VrnDspAnimCreateDialogHookType;
/* Installs the dialog hook (an empty function removes it); returns the old one. */
VrnDspAnimCreateDialogHookType VrnDspSetAnimCreateDialogHook(VrnDspAnimCreateDialogHookType Hook);

/* The animation hint of the widget's tooltip follows Prop: appended while */
/* it is animated, dropped once it is not.                                  */
void VrnDspAppendAnimatedToolTip(wxWindow *Widget, const VrnDspAnimatableObjectClass *Prop);

class VrnDspAnimEventHandlerClass : public wxEvtHandler {
public:
    VrnDspAnimatableObjectClass *Property;
    wxWindow *Widget;

    VrnDspAnimEventHandlerClass(wxWindow *Widget, VrnDspAnimatableObjectClass *Property);
    ~VrnDspAnimEventHandlerClass() override;
    VrnDspAnimEventHandlerClass(const VrnDspAnimEventHandlerClass &) = delete;
    VrnDspAnimEventHandlerClass &operator=(const VrnDspAnimEventHandlerClass &) = delete;

    void OnMouseEvent(wxMouseEvent &Event);

private:
    wxDECLARE_EVENT_TABLE();
};

#endif /* VRN_DSP_ANIM_EVENT_HANDLER_H */
