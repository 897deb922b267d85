/* The records of spatial input and the invocations their handlers act on. */
#include "TarvexDllFrame.h"

#include <map>

namespace {

/* The open invocation of each function that pushed a spatial handler. */
std::map<int, VrnMdlrFuncInfoClass *> &SpatialContexts()
{
    static std::map<int, VrnMdlrFuncInfoClass *> Contexts;
    return Contexts;
}

} // namespace

const VrnMdlrSpatialInputStruct *VrnMdlrDllSpatialRecord(const VrnMdlrGenericEventStruct *Event)
{
    if (Event == nullptr || Event->Type != VRN_MDLR_DLL_EVENT_SPATIAL_MOUSE)
        return nullptr;
    return reinterpret_cast<const VrnMdlrSpatialInputStruct *>(Event->Data);
}

void VrnMdlrDllPushSpatialHandler(VrnMdlrFuncInfoClass *FI, VrnMdlrGenericEventFuncType Handler)
{
    /* A reset of the panel makes new local data for the same invocation, */
    /* whose handler is already in place.                                  */
    if (FI == nullptr || FI->GenericHandler == reinterpret_cast<void *>(Handler))
        return;
    SpatialContexts()[FI->FuncId] = FI;
    TarvexMdlrDllPushGenericEventFunc(FI, Handler, false, FI->FuncId, 0, 1.0);
}

VrnMdlrFuncInfoClass *VrnMdlrDllSpatialContext(const VrnMdlrSpatialInputStruct *Rec)
{
    if (Rec == nullptr)
        return nullptr;
    auto It = SpatialContexts().find(Rec->HandlerInt1);
    return It != SpatialContexts().end() ? It->second : nullptr;
}

bool VrnMdlrDllSpatialCommand(VrnMdlrFuncInfoClass *FI, const VrnMdlrSpatialInputStruct *Rec, bool WithApply)
{
    switch (Rec->Kind[0]) {
    case VRN_MDLR_DLL_SPATIAL_APPLY:
        if (!WithApply)
            return false;
        TarvexMdlrDllTriggerModelingFunc(FI, 7);
        return true;
    case VRN_MDLR_DLL_SPATIAL_CANCEL: TarvexMdlrDllTriggerModelingFunc(FI, 8); return true;
    case VRN_MDLR_DLL_SPATIAL_OK: TarvexMdlrDllTriggerModelingFunc(FI, 6); return true;
    default: return false;
    }
}
