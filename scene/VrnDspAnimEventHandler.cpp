#include "VrnDspAnimEventHandler.h"

#include <utility>

#include "VrnDspAnimatable.h"

namespace {

VrnDspAnimCreateDialogHookType &DialogHook()
{
    static VrnDspAnimCreateDialogHookType Hook;
    return Hook;
}

} // namespace

VrnDspAnimCreateDialogHookType VrnDspSetAnimCreateDialogHook(VrnDspAnimCreateDialogHookType Hook)
{
    return std::exchange(DialogHook(), std::move(Hook));
}

void VrnDspAppendAnimatedToolTip(wxWindow *Widget, const VrnDspAnimatableObjectClass *Prop)
{
    if (Widget == nullptr || Prop == nullptr || !Prop->HasCurve())
        return;
    Widget->SetToolTip(Widget->GetToolTipText() + "\nThis widget has animation (Ctrl-Left-Click to activate).");
}

wxBEGIN_EVENT_TABLE(VrnDspAnimEventHandlerClass, wxEvtHandler)
    EVT_MOUSE_EVENTS(VrnDspAnimEventHandlerClass::OnMouseEvent) wxEND_EVENT_TABLE()

        VrnDspAnimEventHandlerClass::VrnDspAnimEventHandlerClass(wxWindow *W, VrnDspAnimatableObjectClass *P)
    : Property(P), Widget(W)
{
    Widget->PushEventHandler(this);
    /* The tooltip table's text is the panel's, set before the handler. */
    VrnDspAppendAnimatedToolTip(Widget, Property);
}

VrnDspAnimEventHandlerClass::~VrnDspAnimEventHandlerClass()
{
    if (Widget != nullptr)
        Widget->RemoveEventHandler(this);
}

void VrnDspAnimEventHandlerClass::OnMouseEvent(wxMouseEvent &Event)
{
    if (Event.LeftDown() && Event.ControlDown()) {
        if (DialogHook())
            DialogHook()(Property, Widget);
        return;
    }
    Event.Skip();
}
