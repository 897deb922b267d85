/* Internal to the library: the host's table and the forwarding rule. */
#ifndef TARVEX_MDLR_DLL_FORWARD_H
#define TARVEX_MDLR_DLL_FORWARD_H

#include <string>
#include <type_traits>

#include "VrnMdlrCallBacks.h"

/* The host's table, NULL until the host handed it over.                    */
extern VrnMdlrDllCallBackType *_TarvexMdlrDllCallBacksPtr;

/* Reports the missing table through the kernel's error hook.               */
void TarvexMdlrDllNoTable(int Line);

/* Slot cast to its operation's signature, or NULL before the host handed   */
/* the table over (reported when Check). Hook: run the pre-forwarding entry.*/
template <typename F> F *TarvexMdlrDllSlot(int Slot, int Line, bool Check = true, bool Hook = true)
{
    if (_TarvexMdlrDllCallBacksPtr == nullptr) {
        if (Check)
            TarvexMdlrDllNoTable(Line);
        return nullptr;
    }
    if (Hook)
        _TarvexMdlrDllCallBacksPtr[VRN_MDLR_NUM_CALLBACKS]();
    return reinterpret_cast<F *>(_TarvexMdlrDllCallBacksPtr[Slot]);
}

template <typename R> R TarvexMdlrDllZero()
{
    if constexpr (!std::is_void_v<R>)
        return R{};
}

#endif /* TARVEX_MDLR_DLL_FORWARD_H */
