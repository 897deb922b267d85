/* Registration with the host and the forwarding of exports to its table. */
#include "TarvexMdlrDll.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vorn/vrn_base.h"

namespace {

VrnMdlrDllCallBackType *_TarvexMdlrDllCallBacksPtr = nullptr;
void *HostData[2] = {nullptr, nullptr};

/* The slot cast to its operation's signature, or NULL (reported) before   */
/* the host handed the table over. Hook: run the pre-forwarding entry.     */
template <typename F> F *SlotOf(int Slot, bool Check = true, bool Hook = true)
{
    if (_TarvexMdlrDllCallBacksPtr == nullptr) {
        if (Check)
            VornFatalErrorPrintf("tarvexdllextensions:%d: _TarvexMdlrDllCallBacksPtr != NULL",
                                 __LINE__);
        return nullptr;
    }
    if (Hook)
        _TarvexMdlrDllCallBacksPtr[VRN_MDLR_NUM_CALLBACKS]();
    return reinterpret_cast<F *>(_TarvexMdlrDllCallBacksPtr[Slot]);
}

std::string Format(const char *Fmt, va_list Args)
{
    char *Buf = nullptr;
    std::string Out;
    if (Fmt != nullptr && vasprintf(&Buf, Fmt, Args) >= 0) {
        Out = Buf;
        std::free(Buf);
    }
    return Out;
}

} // namespace

VrnMdlrDllCallBackType *TarvexMdlrDllExtensionsRegister(void *HostData1, void *HostData2,
                                                        VrnMdlrDllCallBackType *CallBacks)
{
    HostData[0] = HostData1;
    HostData[1] = HostData2;
    _TarvexMdlrDllCallBacksPtr = CallBacks;
    return CallBacks;
}

bool TarvexMdlrDllRegister(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs,
                           const char *GroupTitle, const char **GroupIcon, int ApiVersion)
{
    auto *F = SlotOf<bool(VrnMdlrFuncTableStruct *, int, const char *, const char **, int)>(
        0, false, false);
    return F != nullptr && F(FuncTable, NumFuncs, GroupTitle, GroupIcon, ApiVersion);
}

void TarvexMdlrDllPrintf(VrnMdlrFuncInfoClass *FI, int Level, const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string Text = Format(Fmt, Args);
    va_end(Args);
    if (auto *F = SlotOf<void(VrnMdlrFuncInfoClass *, int, const char *)>(1))
        F(FI, Level, Text.c_str());
}

void TarvexMdlrDllStatusPrintf(VrnMdlrFuncInfoClass *FI, int Level, const char *Fmt, ...)
{
    if (Fmt != nullptr && std::strchr(Fmt, '\n') != nullptr) {
        VornFatalErrorPrintf("tarvexdllextensions:%d: strchr(Format, '\\n') == NULL", __LINE__);
        return;
    }
    va_list Args;
    va_start(Args, Fmt);
    std::string Text = Format(Fmt, Args);
    va_end(Args);
    if (auto *F = SlotOf<void(VrnMdlrFuncInfoClass *, int, const char *)>(2))
        F(FI, Level, Text.c_str());
}

void TarvexMdlrDllSIPrintf(VrnMdlrFuncInfoClass *FI, const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string Text = Format(Fmt, Args);
    va_end(Args);
    if (auto *F = SlotOf<void(VrnMdlrFuncInfoClass *, const char *)>(3))
        F(FI, Text.c_str());
}

int TarvexMdlrDllEnableIntermediateRefresh(VrnMdlrFuncInfoClass *FI, int Value)
{
    auto *F = SlotOf<int(VrnMdlrFuncInfoClass *, int)>(118);
    return F != nullptr ? F(FI, Value) : 0;
}

VrnMdlrFuncTableStruct *TarvexMdlrDllGetFuncTableByFuncId(VrnMdlrFuncInfoClass *FI, int FuncId)
{
    auto *F = SlotOf<VrnMdlrFuncTableStruct *(VrnMdlrFuncInfoClass *, int)>(138);
    return F != nullptr ? F(FI, FuncId) : nullptr;
}

VrnMdlrFuncTableStruct *TarvexMdlrDllGetFuncTableByStrId(VrnMdlrFuncInfoClass *FI,
                                                         const char *StrId)
{
    auto *F = SlotOf<VrnMdlrFuncTableStruct *(VrnMdlrFuncInfoClass *, const char *)>(
        139, false, false);
    return F != nullptr ? F(FI, StrId) : nullptr;
}

VrnMdlrThread *TarvexMdlrDllCreateAndRunNewThread(VrnMdlrFuncInfoClass *FI, bool Joinable,
                                                  VrnMdlrThreadFuncType Func)
{
    auto *F = SlotOf<VrnMdlrThread *(VrnMdlrFuncInfoClass *, bool, VrnMdlrThreadFuncType)>(143);
    return F != nullptr ? F(FI, Joinable, Func) : nullptr;
}

VrnMdlrThread *TarvexMdlrDllCreateAndRunNewThreadWithParams(VrnMdlrFuncInfoClass *FI,
                                                            bool Joinable,
                                                            VrnMdlrThreadUserFuncType Func,
                                                            void *UserData)
{
    auto *F = SlotOf<VrnMdlrThread *(VrnMdlrFuncInfoClass *, bool, VrnMdlrThreadUserFuncType,
                                     void *)>(144);
    return F != nullptr ? F(FI, Joinable, Func, UserData) : nullptr;
}

bool TarvexMdlrDllTestDestroyThread(VrnMdlrFuncInfoClass *FI, VrnMdlrThread *Thread)
{
    auto *F = SlotOf<bool(VrnMdlrFuncInfoClass *, VrnMdlrThread *)>(145);
    return F != nullptr && F(FI, Thread);
}

void TarvexMdlrDllStopThread(VrnMdlrFuncInfoClass *FI, VrnMdlrThread *Thread)
{
    if (auto *F = SlotOf<void(VrnMdlrFuncInfoClass *, VrnMdlrThread *)>(146))
        F(FI, Thread);
}
