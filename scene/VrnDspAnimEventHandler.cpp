/*
 * Routes a widget's mouse events to a dialog hook shared by all handlers and keeps an animation
 * hint at the end of the widget's tooltip. The constructor pushes the handler and then sets the
 * tooltip. The hook is looked up at each press, so it may be installed or changed after handlers
 * exist.
 */
#include "VrnDspAnimEventHandler.h"

#include <utility>

#include "VrnDspAnimatable.h"
#include "VrnDspToolTips.h"

namespace {

VrnDspAnimCreateDialogHookType &DialogHook()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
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
    static const wxString Hint("\nThis widget has animation (Ctrl-Left-Click to activate).");
    if (Widget == nullptr || Prop == nullptr)
        return;
    const wxString Text = Widget->GetToolTipText();
    // Testing for the hint at the end keeps repeated calls from adding it twice or cutting other
    // text.
    const bool Noted = Text.EndsWith(Hint);
    if (Prop->HasCurve() && !Noted)
        Widget->SetToolTip(Text + Hint);
    else if (!Prop->HasCurve() && Noted)
        Widget->SetToolTip(Text.Left(Text.length() - Hint.length()));
}

wxBEGIN_EVENT_TABLE(VrnDspAnimEventHandlerClass, wxEvtHandler)
    EVT_MOUSE_EVENTS(VrnDspAnimEventHandlerClass::OnMouseEvent) wxEND_EVENT_TABLE()

        VrnDspAnimEventHandlerClass::VrnDspAnimEventHandlerClass(wxWindow *W, VrnDspAnimatableObjectClass *P)
    : Property(P), Widget(W)
{
    Widget->PushEventHandler(this);
    // The hint is appended to the tooltip present at that moment, so the table's text has to come
    // first.
    VrnDspSetToolTipFromTable(Widget);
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
