/* The host callback table. */
#include "VrnMdlrCallBacks.h"

#include <cstdint>
#include <string>

#include "VrnDspBsLog.h"
#include "VrnMdlr.h"
#include "VrnMdlrThread.h"

namespace {

/* Every slot gets a stand-in that names itself; the built services below    */
/* then take their own slots.                                                */
template <int Slot> std::intptr_t NotAvailable()
{
    TarvexLogErrPrintf("%s: service not available.\n", VrnMdlrCallBackName(Slot));
    return 0;
}

void PreForwardHook()
{
}

std::string FuncLine(VrnMdlrFuncInfoClass *FI, const char *Text)
{
    VrnMdlrFuncTableStruct *F = FI != nullptr ? VrnMdlrClass::FindFuncById(FI -> FuncId)
                                              : nullptr;
    std::string Line = Text != nullptr ? Text : "";
    if (F != nullptr)
        Line = std::string("[") + (F -> MenuLabel ? F -> MenuLabel : "") + "]: " + Line;
    return Line;
}

void PrintLine(VrnMdlrFuncInfoClass *FI, int Level, const char *Text)
{
    TarvexLogPutStr(FuncLine(FI, Text).c_str(), Level < 0 || Level > 6 ? 0 : Level);
}

void StatusPrintf(VrnMdlrFuncInfoClass *FI, int, const char *Text)
{
    std::string Line = FuncLine(FI, Text);
    if (FI != nullptr && VrnMdlrClass::FindFuncById(FI -> FuncId) != nullptr)
        for (char &c : Line)
            if ((signed char) c < 32)
                c = ' ';
    TarvexLogPutStr(Line.c_str(), VRN_DSP_LOG_STATUS);
}

void SIPrintf(VrnMdlrFuncInfoClass *FI, const char *Text)
{
    VrnMdlrClass::SIPrintf(FI, Text);
}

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

VrnMdlrThread *Started(VrnMdlrFuncInfoClass *FI, VrnMdlrThread *T)
{
    if (!T -> Run()) {
        PrintLine(FI, 0, "New thread could not be started.\n");
        delete T;
        return nullptr;
    }
    PrintLine(FI, 0, "New thread has been started.\n");
    return T;
}

VrnMdlrThread *CreateAndRunNewThread(VrnMdlrFuncInfoClass *FI, bool Joinable,
                                     VrnMdlrThreadFuncType Func)
{
    return Started(FI, new VrnMdlrThread(Func, Joinable));
}

VrnMdlrThread *CreateAndRunNewThreadWithParams(VrnMdlrFuncInfoClass *FI, bool Joinable,
                                               VrnMdlrThreadUserFuncType Func, void *Data)
{
    return Started(FI, new VrnMdlrThread(Func, Joinable, Data));
}

bool TestDestroyThread(VrnMdlrFuncInfoClass *, VrnMdlrThread *)
{
    return VrnMdlrThread::TestDestroy();
}

void StopThread(VrnMdlrFuncInfoClass *, VrnMdlrThread *Thread)
{
    VrnMdlrThread::Stop(Thread);
}

const char *const SlotNames[] = {
#define VRN_MDLR_SLOT_NAME(Slot, Name) #Name,
    VRN_MDLR_CALLBACK_SLOTS(VRN_MDLR_SLOT_NAME)
#undef VRN_MDLR_SLOT_NAME
};
static_assert(sizeof SlotNames / sizeof SlotNames[0] == VRN_MDLR_NUM_CALLBACKS);

template <typename F> VrnMdlrDllCallBackType Slot(F *Func)
{
    return reinterpret_cast<VrnMdlrDllCallBackType>(Func);
}

struct TableFiller {
    TableFiller();
};

} // namespace

VrnMdlrDllCallBackType TarvexMdlrDllCallBacksTable[VRN_MDLR_NUM_CALLBACKS + 1] = {
#define VRN_MDLR_SLOT_STUB(SlotNo, Name) Slot(&NotAvailable<SlotNo>),
    VRN_MDLR_CALLBACK_SLOTS(VRN_MDLR_SLOT_STUB)
#undef VRN_MDLR_SLOT_STUB
    Slot(&PreForwardHook)
};

namespace {
TableFiller::TableFiller()
{
    VrnMdlrDllCallBackType *T = TarvexMdlrDllCallBacksTable;
    T[0] = Slot(&VrnMdlrClass::Register);
    T[1] = Slot(&PrintLine);
    T[2] = Slot(&StatusPrintf);
    T[3] = Slot(&SIPrintf);
    T[118] = Slot(&EnableIntermediateRefresh);
    T[138] = Slot(&GetFuncTableByFuncId);
    T[139] = Slot(&GetFuncTableByStrId);
    T[143] = Slot(&CreateAndRunNewThread);
    T[144] = Slot(&CreateAndRunNewThreadWithParams);
    T[145] = Slot(&TestDestroyThread);
    T[146] = Slot(&StopThread);
}
TableFiller Filler;
}

const char *VrnMdlrCallBackName(int SlotNo)
{
    return SlotNo >= 0 && SlotNo < VRN_MDLR_NUM_CALLBACKS ? SlotNames[SlotNo] : "";
}
