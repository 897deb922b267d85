/* Generic events: posted from any thread to the main window, handed on the
 * GUI thread to the focused view's queue, processed there. */
#include "GrOglWindow.h"
#include "VrnDspFrame.h"
#include "VrnDspPlatform.h"
#include "VrnDspSpatialMMouse.h"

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
    if (Rec == nullptr || (Rec -> Type != 3 && Rec -> Type != 4)) {
        Stacks.DispatchGeneric(Rec, nullptr);
        return;
    }
    /* Spatial cursors: each handler sees the shapes and subtitles chosen  */
    /* for it; while the cursor data cannot be loaded the event ends and   */
    /* the next one tries again.                                            */
    auto *Spatial = reinterpret_cast<VrnMdlrSpatialInputStruct *>(Rec -> Data);
    Stacks.DispatchGeneric(Rec, [&](const VrnDspGenericHandlerStruct &Entry) {
        Spatial -> HandlerInt1 = Entry.Int1;
        if (!VrnDspSpatialMMouseEnsureLoaded(VrnDspResolveDataPath(AuxiliaryDir.c_str())))
            return false;
        VrnDspSpatialMMouseUpdate(Spatial);
        return true;
    });
}
