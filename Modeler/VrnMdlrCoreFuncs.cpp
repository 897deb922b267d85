/* Table operations on switches, other functions and worker threads. */
#include "VrnMdlrCoreOps.h"

#include "VrnMdlr.h"

namespace VrnMdlrCore {

/* 255 only queries the switch.                                             */
int EnableIntermediateRefresh(VrnMdlrFuncInfoClass *, int Value)
{
    int Old = VrnMdlrClass::IntermediateRefresh;
    if (Value != 255)
        VrnMdlrClass::IntermediateRefresh = Value;
    return Old;
}

VrnMdlrFuncTableStruct *GetFuncTableByFuncId(VrnMdlrFuncInfoClass *, int FuncId)
{
    return VrnMdlrClass::FindFuncById(FuncId);
}

VrnMdlrFuncTableStruct *GetFuncTableByStrId(VrnMdlrFuncInfoClass *, const char *StrId)
{
    return VrnMdlrClass::FindFuncByStrId(StrId);
}

bool QuickOkApply(VrnMdlrFuncInfoClass *FI, bool Quick)
{
    if (FI == nullptr)
        return false;
    // The old setting is read before the overwrite so a caller can restore it later. A null FI
    // also gives false, which looks the same as a switch that was off.
    bool Old = FI->QuickApply != 0;
    FI->QuickApply = Quick;
    return Old;
}

void TriggerModelingFunc(VrnMdlrFuncInfoClass *FI, int Event)
{
    // This only stores the event and runs nothing here; a second call replaces the value of the
    // first.
    if (FI != nullptr)
        FI->PendingTrigger = Event;
}

// Takes over T: when Run fails the thread object is deleted here, so callers may use only the
// returned pointer, which is then null. FI may be null, since PrintLine then logs the text without
// a label.
static VrnMdlrThread *Started(VrnMdlrFuncInfoClass *FI, VrnMdlrThread *T)
{
    if (!T->Run()) {
        PrintLine(FI, 2, "New thread could not be started.\n");
        delete T;
        return nullptr;
    }
    PrintLine(FI, 0, "New thread has been started.\n");
    return T;
}

VrnMdlrThread *CreateAndRunNewThread(VrnMdlrFuncInfoClass *FI, bool Joinable, VrnMdlrThreadFuncType Func)
{
    return Started(FI, new VrnMdlrThread(Func, Joinable));
}

VrnMdlrThread *CreateAndRunNewThreadWithParams(VrnMdlrFuncInfoClass *FI, bool Joinable, VrnMdlrThreadUserFuncType Func,
                                               void *Param)
{
    return Started(FI, new VrnMdlrThread(Func, Joinable, Param));
}

bool TestDestroyThread(VrnMdlrFuncInfoClass *, VrnMdlrThread *)
{
    // The test is static and takes no thread, so the Thread argument has no influence on the
    // answer.
    return VrnMdlrThread::TestDestroy();
}

void StopThread(VrnMdlrFuncInfoClass *, VrnMdlrThread *Thread)
{
    VrnMdlrThread::Stop(Thread);
}

} // namespace VrnMdlrCore
