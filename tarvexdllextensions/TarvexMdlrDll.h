/*****************************************************************************
* The plug-in API: what a plug-in links against. Every export forwards to   *
* the host's callback table slot of the same operation, after checking that *
* the host handed the table over; without a table an export reports the    *
* fault through the kernel's error hook and returns false, 0 or NULL.       *
*****************************************************************************/
#ifndef TARVEX_MDLR_DLL_H
#define TARVEX_MDLR_DLL_H

#include "VrnMdlrCallBacks.h"
#include "VrnMdlrFuncInfo.h"
#include "VrnMdlrFuncTable.h"
#include "VrnMdlrThread.h"

#define TARVEX_DLL_API extern "C" __attribute__((visibility("default")))

/* Stores the host's table and data pointers; returns the table.            */
TARVEX_DLL_API VrnMdlrDllCallBackType *TarvexMdlrDllExtensionsRegister(
    void *HostData1, void *HostData2, VrnMdlrDllCallBackType *CallBacks)
    __asm__("_TarvexMdlrDllExtensionsRegister");

TARVEX_DLL_API bool TarvexMdlrDllRegister(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs,
                                          const char *GroupTitle, const char **GroupIcon,
                                          int ApiVersion);
TARVEX_DLL_API void TarvexMdlrDllPrintf(VrnMdlrFuncInfoClass *FI, int Level,
                                        const char *Format, ...)
    __attribute__((format(printf, 3, 4)));
TARVEX_DLL_API void TarvexMdlrDllStatusPrintf(VrnMdlrFuncInfoClass *FI, int Level,
                                              const char *Format, ...)
    __attribute__((format(printf, 3, 4)));
TARVEX_DLL_API void TarvexMdlrDllSIPrintf(VrnMdlrFuncInfoClass *FI, const char *Format, ...)
    __attribute__((format(printf, 2, 3)));
TARVEX_DLL_API int TarvexMdlrDllEnableIntermediateRefresh(VrnMdlrFuncInfoClass *FI, int Value);
TARVEX_DLL_API VrnMdlrFuncTableStruct *TarvexMdlrDllGetFuncTableByFuncId(
    VrnMdlrFuncInfoClass *FI, int FuncId);
TARVEX_DLL_API VrnMdlrFuncTableStruct *TarvexMdlrDllGetFuncTableByStrId(
    VrnMdlrFuncInfoClass *FI, const char *StrId);

TARVEX_DLL_API VrnMdlrThread *TarvexMdlrDllCreateAndRunNewThread(
    VrnMdlrFuncInfoClass *FI, bool Joinable, VrnMdlrThreadFuncType Func);
TARVEX_DLL_API VrnMdlrThread *TarvexMdlrDllCreateAndRunNewThreadWithParams(
    VrnMdlrFuncInfoClass *FI, bool Joinable, VrnMdlrThreadUserFuncType Func, void *UserData);
TARVEX_DLL_API bool TarvexMdlrDllTestDestroyThread(VrnMdlrFuncInfoClass *FI,
                                                   VrnMdlrThread *Thread);
TARVEX_DLL_API void TarvexMdlrDllStopThread(VrnMdlrFuncInfoClass *FI, VrnMdlrThread *Thread);

#endif /* TARVEX_MDLR_DLL_H */
