/* Generic events: posted from any thread to the main window, handed on the
 * GUI thread to the focused view's queue, processed there. */
#include "GrOglWindow.h"
#include "VrnDspFrame.h"

bool VrnDspFrameClass::PushGenericEvent(VrnMdlrGenericEventStruct *Rec)
{
    if (Rec == nullptr)
        return false;
    /* Thread-safe: the main window's own handler runs on the GUI thread.  */
    wxQueueEvent(this, new wxTarvexGenericEventClass(Rec));
    return true;
}

void VrnDspFrameClass::OnGenericEvent(wxTarvexGenericEventClass &Event)
{
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr) {
        /* No view processes it: the record goes here, not lost.           */
        delete Event.Record;
        return;
    }
    wxQueueEvent(View, Event.Clone());
    RefreshRect(wxRect(0, 0, 1, 1), false);
}

void VrnDspFrameClass::DispatchGenericEvent(VrnMdlrGenericEventStruct *Rec)
{
    Stacks.DispatchGeneric(Rec, nullptr);
}
