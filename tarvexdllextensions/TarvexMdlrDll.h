/*****************************************************************************
* The plug-in API: what a plug-in links against. Every export forwards to   *
* the host's callback table slot of the same operation (VrnMdlrCallBackSigs *
* .h gives each slot's arguments), after checking that the host handed the  *
* table over and running the table's pre-forwarding entry; without a table  *
* an export reports the fault through the kernel's error hook and returns   *
* false, 0 or NULL. The exports declared by hand below add logic of their   *
* own, as their comments say.                                               *
*****************************************************************************/
#ifndef TARVEX_MDLR_DLL_H
#define TARVEX_MDLR_DLL_H

#include "TarvexMdlrDllListVals.h"
#include "VrnMdlrCallBacks.h"
#include "VrnMdlrCallBackSigs.h"

#define TARVEX_DLL_API extern "C" __attribute__((visibility("default")))

/* Stores the host's table and data pointers; returns the table.            */
TARVEX_DLL_API VrnMdlrDllCallBackType *
TarvexMdlrDllExtensionsRegister(void *HostData1, void *HostData2,
                                VrnMdlrDllCallBackType *CallBacks) __asm__("_TarvexMdlrDllExtensionsRegister");

/* The plain forwarders, one per slot marked FWD or BARE.                   */
#define TARVEX_DLL_DECL_FWD(Name, Ret, Params) TARVEX_DLL_API Ret TarvexMdlrDll##Name Params;
#define TARVEX_DLL_DECL_BARE(Name, Ret, Params) TARVEX_DLL_DECL_FWD(Name, Ret, Params)
#define TARVEX_DLL_DECL_OWN(Name, Ret, Params)
#define TARVEX_DLL_DECL_NONE(Name, Ret, Params)
#define TARVEX_DLL_DECL(Slot, Name, Ret, Params, Args, Export, Host) TARVEX_DLL_DECL_##Export(Name, Ret, Params)
VRN_MDLR_CALLBACK_SIGS(TARVEX_DLL_DECL)
#undef TARVEX_DLL_DECL

/* Registration: no registration check, no hook.                            */
TARVEX_DLL_API bool TarvexMdlrDllRegister(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs, const char *GroupTitle,
                                          const char **GroupIcon, int ApiVersion);

/* The printf family formats in the library, whatever the length, and hands */
/* the host the finished text. StatusPrintf's format must hold no newline.  */
TARVEX_DLL_API void TarvexMdlrDllPrintf(VrnMdlrFuncInfoClass *FI, int Level, const char *Format, ...)
    __attribute__((format(printf, 3, 4)));
TARVEX_DLL_API void TarvexMdlrDllStatusPrintf(VrnMdlrFuncInfoClass *FI, int Level, const char *Format, ...)
    __attribute__((format(printf, 3, 4)));
TARVEX_DLL_API void TarvexMdlrDllSIPrintf(VrnMdlrFuncInfoClass *FI, const char *Format, ...)
    __attribute__((format(printf, 2, 3)));
TARVEX_DLL_API void TarvexMdlrDllInterpPrintf(VrnMdlrFuncInfoClass *FI, int Type, const char *Format, ...)
    __attribute__((format(printf, 3, 4)));

/* Geometry getters: after the host's fetch, a zero-length curve or an      */
/* invalid knot vector is refused with a status message and a NULL result.  */
TARVEX_DLL_API bool TarvexMdlrDllGetCurveParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index,
                                                   CagdCrvStruct **Crv);
TARVEX_DLL_API bool TarvexMdlrDllGetSurfaceParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index,
                                                     CagdSrfStruct **Srf);
TARVEX_DLL_API bool TarvexMdlrDllGetTrivariateParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index,
                                                        TrivTVStruct **TV);

/* Stores UVScale (two doubles, may be NULL) on a surface as real           */
/* attributes 47 and 48, then forwards the rest.                            */
TARVEX_DLL_API int TarvexMdlrDllSetTextureFromImage(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj,
                                                    const unsigned char *Image, int Width, int Height, int Alpha,
                                                    const double *UVScale);
/* Forwards with the mark "added by the plug-in" as the host's 2nd argument. */
TARVEX_DLL_API int TarvexMdlrDllAddTempDisplayObject(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool Tessellate,
                                                     int LineWidth, int ColourIndex, bool ControlMesh);

/* Handler pushes record the handler in FI (so the host pops exactly these) */
/* and warn when one is already recorded.                                   */
TARVEX_DLL_API int TarvexMdlrDllPushKeyEventFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrKeyEventFuncType KeyFunc, void *Data);
TARVEX_DLL_API int TarvexMdlrDllPushMouseEventFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrMouseEventFuncType MouseFunc,
                                                   int EventMask, int ModifierMask, void *Owner);
TARVEX_DLL_API int TarvexMdlrDllPushGenericEventFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrGenericEventFuncType GenericFunc,
                                                     bool Keep, int Int1, int Int2, double Real);

/* The pick at a screen position, by value (zero-filled when nothing hit).   */
TARVEX_DLL_API VrnMdlrPickResultStruct TarvexMdlrDllGeometricObjectSelection(VrnMdlrFuncInfoClass *FI, double X,
                                                                             double Y, int Flags);
/* True exactly when the switch was on before; Enable sets it to 1 or 0.     */
TARVEX_DLL_API bool TarvexMdlrDllEnableIntermediateRefresh(VrnMdlrFuncInfoClass *FI, bool Enable);
/* A new colour map (the caller's) filled by the host's colour-map dialog;   */
/* never NULL, also when the dialog is cancelled.                            */
TARVEX_DLL_API VrnDspColorMapStruct *TarvexMdlrDllGetAsyncInputMapColor(VrnMdlrFuncInfoClass *FI);

/* Without the host: the display polygons of Obj (owned by Obj), NULL with a */
/* status message when it has none; and the removal of the host's private    */
/* attributes from Obj (returned).                                           */
TARVEX_DLL_API IPObjectStruct *TarvexMdlrDllGenPolygonRepresentation(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj);
TARVEX_DLL_API IPObjectStruct *TarvexMdlrDllCleanTarvexAttrs(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj);

#endif /* TARVEX_MDLR_DLL_H */
