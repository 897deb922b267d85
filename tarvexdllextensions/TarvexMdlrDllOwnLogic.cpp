/* The exports that adapt their arguments or results, and the two that work */
/* on kernel objects without the host.                                      */
#include "TarvexMdlrDll.h"
#include "TarvexMdlrDllForward.h"
#include "VrnMdlrColorMap.h"

#include "vorn/attribut.h"
#include "vorn/ig_lib.h"

namespace {

// Exports that do some work of their own around a host call: they add or convert arguments, record
// pushed handlers in FI, or turn the host's answer into another result type. Those that need the
// host fetch its function by slot number first and fall back to a zero, false or empty result when
// there is none. The last two work on the object directly; the polygon export turns to the host
// just to report a failure. The ids here name the attributes under which an object carries its
// generated polygons and polylines.
constexpr int AttrPolygons = 109, AttrPolylines = 110;

/* The warning of a second push while this function's handler is recorded. */
void WarnPushed(VrnMdlrFuncInfoClass *FI, const char *Kind)
{
    TarvexMdlrDllPrintf(FI, 2, "Pushing a %s event function when one is already pushed in.\n", Kind);
}

} // namespace

int TarvexMdlrDllSetTextureFromImage(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, const unsigned char *Image,
                                     int Width, int Height, int Alpha, const double *UVScale)
{
    auto *F = TarvexMdlrDllSlot<int(VrnMdlrFuncInfoClass *, IPObjectStruct *, const unsigned char *, int, int, int)>(
        48, __LINE__);
    // Tested before the attributes are written, so a call that cannot reach the host leaves Obj
    // unchanged.
    if (F == nullptr)
        return 0;
    // The slot's signature has no place for the scale, so it travels on the object as two real
    // attributes, set before the call. Other object types, or a NULL UVScale, are forwarded
    // without it.
    if (UVScale != nullptr && Obj != nullptr && Obj->ObjType == IP_OBJ_SURFACE) {
        AttrIDSetObjectRealAttrib(Obj, 47, UVScale[0]);
        AttrIDSetObjectRealAttrib(Obj, 48, UVScale[1]);
    }
    return F(FI, Obj, Image, Width, Height, Alpha);
}

int TarvexMdlrDllAddTempDisplayObject(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, bool Tessellate, int LineWidth,
                                      int ColourIndex, bool ControlMesh)
{
    auto *F = TarvexMdlrDllSlot<int(VrnMdlrFuncInfoClass *, int, IPObjectStruct *, bool, int, int, bool)>(55, __LINE__);
    // The constant 1 fills an argument of the slot that this export does not offer to its callers.
    return F != nullptr ? F(FI, 1, Obj, Tessellate, LineWidth, ColourIndex, ControlMesh) : 0;
}

int TarvexMdlrDllPushKeyEventFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrKeyEventFuncType KeyFunc, void *Data)
{
    auto *F = TarvexMdlrDllSlot<int(VrnMdlrFuncInfoClass *, VrnMdlrKeyEventFuncType, void *)>(76, __LINE__);
    if (F == nullptr || FI == nullptr)
        return 0;
    // The warning does not stop the push: the new handler replaces the recorded one and is still
    // forwarded. The test must come before the assignment, or it would see the new handler.
    if (FI->KeyHandler != nullptr)
        WarnPushed(FI, "key");
    FI->KeyHandler = reinterpret_cast<void *>(KeyFunc);
    return F(FI, KeyFunc, Data);
}

int TarvexMdlrDllPushMouseEventFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrMouseEventFuncType MouseFunc, int EventMask,
                                    int ModifierMask, void *Owner)
{
    auto *F = TarvexMdlrDllSlot<int(VrnMdlrFuncInfoClass *, VrnMdlrMouseEventFuncType, int, int, void *)>(78, __LINE__);
    if (F == nullptr || FI == nullptr)
        return 0;
    if (FI->MouseHandler != nullptr)
        WarnPushed(FI, "mouse");
    // Recorded before the host is called, and kept whatever the host returns.
    FI->MouseHandler = reinterpret_cast<void *>(MouseFunc);
    return F(FI, MouseFunc, EventMask, ModifierMask, Owner);
}

int TarvexMdlrDllPushGenericEventFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrGenericEventFuncType GenericFunc, bool Keep,
                                      int Int1, int Int2, double Real)
{
    auto *F = TarvexMdlrDllSlot<int(VrnMdlrFuncInfoClass *, VrnMdlrGenericEventFuncType, bool, int, int, double)>(
        80, __LINE__);
    if (F == nullptr)
        return 0;
    // Unlike the key and mouse pushes, a NULL FI is still forwarded here; just the recording is
    // skipped.
    if (FI != nullptr) {
        // A handler pushed with Keep may be followed by another without a warning. After pushes
        // with Keep true, then false, then false, the third is the first to warn.
        if (FI->GenericHandler != nullptr && !FI->KeepGenericHandler)
            WarnPushed(FI, "generic");
        FI->GenericHandler = reinterpret_cast<void *>(GenericFunc);
        FI->KeepGenericHandler = Keep;
    }
    return F(FI, GenericFunc, Keep, Int1, Int2, Real);
}

VrnMdlrPickResultStruct TarvexMdlrDllGeometricObjectSelection(VrnMdlrFuncInfoClass *FI, double X, double Y, int Flags)
{
    VrnMdlrPickResultStruct Result{};
    auto *F = TarvexMdlrDllSlot<VrnMdlrPickResultStruct *(VrnMdlrPickResultStruct *, VrnMdlrFuncInfoClass *, double,
                                                          double, int)>(83, __LINE__);
    if (F == nullptr)
        return Result;
    const VrnMdlrPickResultStruct *Got = F(&Result, FI, X, Y, Flags);
    // The host may fill Result and return its address, or return a record of its own, which is
    // copied. NULL leaves whatever is in Result, all zero if the host wrote nothing.
    if (Got != nullptr && Got != &Result)
        Result = *Got;
    return Result;
}

bool TarvexMdlrDllEnableIntermediateRefresh(VrnMdlrFuncInfoClass *FI, bool Enable)
{
    auto *F = TarvexMdlrDllSlot<int(VrnMdlrFuncInfoClass *, int)>(118, __LINE__);
    // Exactly 1 counts as success; 0 or another nonzero value gives false.
    return F != nullptr && F(FI, Enable ? 1 : 0) == 1;
}

VrnDspColorMapStruct *TarvexMdlrDllGetAsyncInputMapColor(VrnMdlrFuncInfoClass *FI)
{
    auto *F = TarvexMdlrDllSlot<bool(VrnMdlrFuncInfoClass *, VrnDspColorMapStruct *)>(134, __LINE__);
    // Allocated even without a host function, so the caller gets a map in either case and owns it.
    // The host's bool result is not passed on.
    VrnDspColorMapStruct *Map = new VrnDspColorMapStruct();
    if (F != nullptr)
        F(FI, Map);
    return Map;
}

IPObjectStruct *TarvexMdlrDllGenPolygonRepresentation(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return nullptr;
    // A representation from an earlier call is dropped first, so that the result reflects the
    // object as it is now. Pointers returned earlier should not be used after another call.
    if (AttrIDGetObjectObjAttrib(Obj, AttrPolygons) != nullptr ||
        AttrIDGetObjectObjAttrib(Obj, AttrPolylines) != nullptr)
        IGActiveFreePolyIsoAttribute(Obj, 1, 0, 0, 0);
    // No draw function is set while the generators run. The switch has no early return, so the
    // saved one is put back for each object type.
    IGDrawPolyFuncType Saved = IGDSetDrawPolyFunc(nullptr);
    switch (Obj->ObjType) {
    case IP_OBJ_SURFACE: IGDrawSurfaceGenPolygons(Obj); break;
    case IP_OBJ_TRIMSRF: IGDrawTrimSrfGenPolygons(Obj); break;
    case IP_OBJ_TRIVAR: IGDrawTrivarGenSrfPolygons(Obj); break;
    case IP_OBJ_TRISRF: IGDrawTriangGenSrfPolygons(Obj); break;
    case IP_OBJ_MODEL: IGDrawModelGenPolygons(Obj); break;
    case IP_OBJ_VMODEL: IGDrawVModelGenPolygons(Obj); break;
    default: break;
    }
    IGDSetDrawPolyFunc(Saved);
    // The result is read back from Obj's attributes and stays attached to Obj, so the caller must
    // not free it. Polygons win over polylines when both exist.
    if (IPObjectStruct *P = AttrIDGetObjectObjAttrib(Obj, AttrPolygons))
        return P;
    if (IPObjectStruct *P = AttrIDGetObjectObjAttrib(Obj, AttrPolylines))
        return P;
    // Reached for types the switch does not handle as well as for objects that produced nothing.
    // The text has no line break, which TarvexMdlrDllStatusPrintf would refuse.
    TarvexMdlrDllStatusPrintf(FI, 0,
                              "Object \"%s\" has no polygonal representation (unhide it).  Query operation aborted.",
                              Obj->ObjName != nullptr && *Obj->ObjName ? Obj->ObjName : "???");
    return nullptr;
}

IPObjectStruct *TarvexMdlrDllCleanTarvexAttrs(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj)
{
    if (Obj != nullptr)
        for (int Id : {349, 446, 308, 442})
            AttrIDFreeOneAttribute(&Obj->AttrList, Id);
    return Obj;
}
