/* Registration with the host and the plain forwarders of the exports. */
#include "TarvexMdlrDll.h"
#include "TarvexMdlrDllForward.h"

#include "vorn/vrn_base.h"

// Holds the link to the host: registration stores the host's callback table in this global, and
// the macros below generate the exports that merely pass their arguments on to one slot. The host
// has to register its table before an export can reach it. One list of signatures drives the
// generation, so a plain export is added or changed there and not by hand here.
VrnMdlrDllCallBackType *_TarvexMdlrDllCallBacksPtr = nullptr;

namespace {
/* Kept for the host; the library never reads them.                         */
void *HostData[2] = {nullptr, nullptr};
} // namespace

void TarvexMdlrDllNoTable(int Line)
{
    VornFatalErrorPrintf("tarvexdllextensions:%d: _TarvexMdlrDllCallBacksPtr != NULL", Line);
}

VrnMdlrDllCallBackType *TarvexMdlrDllExtensionsRegister(void *HostData1, void *HostData2,
                                                        VrnMdlrDllCallBackType *CallBacks)
{
    HostData[0] = HostData1;
    HostData[1] = HostData2;
    // The table is kept by pointer, not copied, so it must outlive its use; a later registration
    // replaces it.
    _TarvexMdlrDllCallBacksPtr = CallBacks;
    return CallBacks;
}

bool TarvexMdlrDllRegister(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs, const char *GroupTitle,
                           const char **GroupIcon, int ApiVersion)
{
    auto *F = TarvexMdlrDllSlot<bool(VrnMdlrFuncTableStruct *, int, const char *, const char **, int)>(0, __LINE__,
                                                                                                       false, false);
    return F != nullptr && F(FuncTable, NumFuncs, GroupTitle, GroupIcon, ApiVersion);
}

// Params serves both as the parameter list and, after Ret, as the slot's function type, while Args
// is the parenthesised argument list that makes F Args a call. In the generated forwarders
// __LINE__ is the line of the VRN_MDLR_CALLBACK_SIGS use, the same for all of them.
#define TARVEX_DLL_DEF_FWD(Slot, Name, Ret, Params, Args, Check)                                                       \
    Ret TarvexMdlrDll##Name Params                                                                                     \
    {                                                                                                                  \
        auto *F = TarvexMdlrDllSlot<Ret Params>(Slot, __LINE__, Check, Check);                                         \
        return F != nullptr ? F Args : TarvexMdlrDllZero<Ret>();                                                       \
    }
#define TARVEX_DLL_DEF_KIND_FWD(Slot, Name, Ret, Params, Args) TARVEX_DLL_DEF_FWD(Slot, Name, Ret, Params, Args, true)
#define TARVEX_DLL_DEF_KIND_BARE(Slot, Name, Ret, Params, Args) TARVEX_DLL_DEF_FWD(Slot, Name, Ret, Params, Args, false)
// OWN and NONE rows expand to nothing, so a definition written by hand does not clash with a
// generated one.
#define TARVEX_DLL_DEF_KIND_OWN(Slot, Name, Ret, Params, Args)
#define TARVEX_DLL_DEF_KIND_NONE(Slot, Name, Ret, Params, Args)
// Export is pasted into a macro name, so a row must say FWD, BARE, OWN or NONE; another word does
// not compile.
#define TARVEX_DLL_DEF(Slot, Name, Ret, Params, Args, Export, Host)                                                    \
    TARVEX_DLL_DEF_KIND_##Export(Slot, Name, Ret, Params, Args)
VRN_MDLR_CALLBACK_SIGS(TARVEX_DLL_DEF)
