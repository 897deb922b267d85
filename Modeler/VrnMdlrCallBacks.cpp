/* The host callback table: each entry runs the installed services' operation. */
#include "VrnMdlrCallBacks.h"

#include "VrnMdlrCoreOps.h"
#include "VrnMdlrHostServices.h"

namespace {

/* Each slot's entry: the modeller's own operation or the main window's. */
#define VRN_MDLR_ENTRY_CORE(Name, Ret, Params, Args)                                                                   \
    Ret Entry##Name Params                                                                                             \
    {                                                                                                                  \
        return VrnMdlrCore::Name Args;                                                                                 \
    }
#define VRN_MDLR_ENTRY_GUI(Name, Ret, Params, Args)                                                                    \
    Ret Entry##Name Params                                                                                             \
    {                                                                                                                  \
        return VrnMdlrHostServices().Name Args;                                                                        \
    }
// The Host column is pasted onto the macro name, so each row picks the CORE or GUI form and gets a
// function with its own exact signature.
#define VRN_MDLR_ENTRY(Slot, Name, Ret, Params, Args, Export, Host) VRN_MDLR_ENTRY_##Host(Name, Ret, Params, Args)
VRN_MDLR_CALLBACK_SIGS(VRN_MDLR_ENTRY)
#undef VRN_MDLR_ENTRY

void PreForwardHook() {}

const char *const SlotNames[] = {
#define VRN_MDLR_SLOT_NAME(Slot, Name, Ret, Params, Args, Export, Host) #Name,
    VRN_MDLR_CALLBACK_SIGS(VRN_MDLR_SLOT_NAME)
#undef VRN_MDLR_SLOT_NAME
};
// The bound of SlotNames comes from the list itself, so a constant that disagrees with the list
// stops the build. With too few rows the hook would land in an earlier slot and null entries would
// follow it.
static_assert(sizeof SlotNames / sizeof SlotNames[0] == VRN_MDLR_NUM_CALLBACKS);

/* The slot numbers of the list must run 0, 1, 2, ... without a gap.        */
constexpr int SlotNumbers[] = {
#define VRN_MDLR_SLOT_NO(Slot, Name, Ret, Params, Args, Export, Host) Slot,
    VRN_MDLR_CALLBACK_SIGS(VRN_MDLR_SLOT_NO)
#undef VRN_MDLR_SLOT_NO
};
// A row's position, not its written number, decides its table index. Rows numbered 0, 2, 1 fail at
// i = 1; otherwise a call through slot 1 would reach the function meant for slot 2.
constexpr bool SlotsInOrder()
{
    for (int i = 0; i < VRN_MDLR_NUM_CALLBACKS; i++)
        if (SlotNumbers[i] != i)
            return false;
    return true;
}
static_assert(SlotsInOrder());

// The cast drops the signature, so a caller must cast the entry back to that slot's own function
// type before calling it.
template <typename F> VrnMdlrDllCallBackType Slot(F *Func)
{
    return reinterpret_cast<VrnMdlrDllCallBackType>(Func);
}

} // namespace

// The extra element, at index VRN_MDLR_NUM_CALLBACKS, holds the empty hook, which has no row in
// the list.
VrnMdlrDllCallBackType TarvexMdlrDllCallBacksTable[VRN_MDLR_NUM_CALLBACKS + 1] = {
#define VRN_MDLR_SLOT(SlotNo, Name, Ret, Params, Args, Export, Host) Slot(&Entry##Name),
    VRN_MDLR_CALLBACK_SIGS(VRN_MDLR_SLOT)
#undef VRN_MDLR_SLOT
        Slot(&PreForwardHook)};

const char *VrnMdlrCallBackName(int SlotNo)
{
    // The hook's index is out of range here too and yields an empty string, never null.
    return SlotNo >= 0 && SlotNo < VRN_MDLR_NUM_CALLBACKS ? SlotNames[SlotNo] : "";
}
