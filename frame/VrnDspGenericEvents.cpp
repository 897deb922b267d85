/* Generic events: posted from any thread to the main window, handed on the
 * GUI thread to the focused view's queue, processed there. */
#include "GrOglWindow.h"
#include "VrnDspFrame.h"
#include "VrnDspPlatform.h"
#include "VrnDspSpatialMMouse.h"
#include "VrnMdlr.h"
#include "vorn/ip_obj.h"

namespace {

/* The overlay of the focused view replaces the one shown before; a fresh */
/* function context of its own owns it.                                    */
void ShowSpatialOverlay(VrnDspFrameClass *Frame, const VrnMdlrSpatialInputStruct *Rec, int Mode, double Scale)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    if (View == nullptr || Mode < 1 || Mode > 4)
        return;
    VrnMatType ViewMat;
    View->GetViewMat(ViewMat);
    IPObjectStruct *List = VrnDspSpatialMMouseOverlay(Rec, Mode, Scale, ViewMat, View->Camera->GetEyeDistance(),
                                                      View->WinProps.Persp.GetValue());
    VrnMdlrFuncInfoClass FI(1, nullptr);
    VrnMdlrClass::ClearFuncTempObjects(&FI);
    if (!VrnMdlrClass::AddFuncTempObject(&FI, List))
        IPFreeObject(List);
    if (Frame->IsLive() && !Frame->IsFrozen()) {
        Frame->UpdateMdlrFuncPanels();
        Frame->RedrawAllWindows();
    }
}

} // namespace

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
    if (Rec == nullptr || (Rec->Type != 3 && Rec->Type != 4)) {
        Stacks.DispatchGeneric(Rec, nullptr);
        return;
    }
    /* Spatial cursors: each handler sees the shapes and subtitles chosen  */
    /* for it; while the cursor data cannot be loaded the event ends and   */
    /* the next one tries again.                                            */
    auto *Spatial = reinterpret_cast<VrnMdlrSpatialInputStruct *>(Rec->Data);
    Stacks.DispatchGeneric(Rec, [&](const VrnDspGenericHandlerStruct &Entry) {
        Spatial->HandlerInt1 = Entry.Int1;
        if (!VrnDspSpatialMMouseEnsureLoaded(VrnDspResolveDataPath(AuxiliaryDir.c_str())))
            return false;
        VrnDspSpatialMMouseUpdate(Spatial);
        ShowSpatialOverlay(this, Spatial, Entry.Int2, Entry.Real);
        return true;
    });
}
