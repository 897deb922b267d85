/* The records of spatial input and the invocations their handlers act on. */
#include "TarvexDllFrame.h"

#include <cstddef>
#include <cstring>
#include <map>

#include "vrndspbslist.h"

namespace {

/* The open invocation of each function that pushed a spatial handler. */
std::map<int, VrnMdlrFuncInfoClass *> &SpatialContexts()
{
    // A static inside the function is built on first use, so the map exists whenever a caller
    // reaches it.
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

VrnMdlrSpatialInputStruct *VrnMdlrDllSpatialRecord(VrnMdlrGenericEventStruct *Event)
{
    // Casting away const is allowed here because the event came in as non-const; the overload
    // keeps the type check in one place.
    return const_cast<VrnMdlrSpatialInputStruct *>(
        VrnMdlrDllSpatialRecord(static_cast<const VrnMdlrGenericEventStruct *>(Event)));
}

void VrnMdlrDllPushSpatialHandler(VrnMdlrFuncInfoClass *FI, VrnMdlrGenericEventFuncType Handler)
{
    /* A reset of the panel makes new local data for the same invocation, */
    /* whose handler is already in place.                                  */
    if (FI == nullptr || FI->GenericHandler == reinterpret_cast<void *>(Handler))
        return;
    // The map is keyed by the same id that is passed to the push call below, and handlers look up
    // the invocation by the id in their record. A later invocation of the same function replaces
    // the entry.
    SpatialContexts()[FI->FuncId] = FI;
    TarvexMdlrDllPushGenericEventFunc(FI, Handler, false, FI->FuncId, 0, 1.0);
}

VrnMdlrFuncInfoClass *VrnMdlrDllSpatialContext(const VrnMdlrSpatialInputStruct *Rec)
{
    return Rec != nullptr ? VrnMdlrDllSpatialContextOf(Rec->HandlerInt1) : nullptr;
}

VrnMdlrFuncInfoClass *VrnMdlrDllSpatialContextOf(int FuncId)
{
    // Uses find rather than indexing, which would add a null entry for an unknown id.
    auto It = SpatialContexts().find(FuncId);
    return It != SpatialContexts().end() ? It->second : nullptr;
}

std::vector<IPObjectStruct *> VrnMdlrDllSpatialSelection(const VrnMdlrGenericEventStruct *Event)
{
    std::vector<IPObjectStruct *> Objs;
    if (Event == nullptr || Event->Type != VRN_MDLR_DLL_EVENT_SPATIAL_SELECT)
        return Objs;
    /* The sender's list, copied byte for byte: its item array and count. */
    IPObjectStruct **Items;
    int NumItems;
    // Only the two fields are read out of the raw event bytes, so no list object is created or
    // destroyed here. The result holds the sender's object pointers, not copies of the objects.
    std::memcpy(&Items, Event->Data + offsetof(VrnDspBsListClass<IPObjectStruct *>, Items), sizeof Items);
    std::memcpy(&NumItems, Event->Data + offsetof(VrnDspBsListClass<IPObjectStruct *>, NumItems), sizeof NumItems);
    if (Items != nullptr && NumItems > 0)
        Objs.assign(Items, Items + NumItems);
    return Objs;
}

bool VrnMdlrDllSpatialModeFlag(const VrnMdlrSpatialInputStruct *Rec, int Idx)
{
    // A missing record or flag array counts as a cleared flag. Idx is not checked, so it must lie
    // within the array.
    return Rec != nullptr && Rec->ModeFlags != nullptr && Rec->ModeFlags[Idx] != 0;
}

bool VrnMdlrDllSpatialCommand(VrnMdlrFuncInfoClass *FI, const VrnMdlrSpatialInputStruct *Rec, bool WithApply)
{
    // Turns a command into the callback code it stands for: 7 for apply, 8 for cancel, 6 for OK.
    // True means the command was handled here; false leaves it to the caller, as happens with
    // apply when WithApply is off. Rec must not be null.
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
