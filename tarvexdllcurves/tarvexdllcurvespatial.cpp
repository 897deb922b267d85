/* The spatial-mouse input of the B-spline and interpolation constructors:
 * each stretch of a held hand places one control point (inserted when the
 * stretch begins, then moved with the hand), the first mode byte makes the
 * curve periodic, and the first hand's command kinds apply, cancel or
 * commit. The state lives in process-wide variables, one set per function
 * (one open panel per function at a time). */
#include "TarvexDllCurves.h"

#include <algorithm>
#include <string>

#include "vorn/ip_obj.h"

namespace {

/* One function's state: the periodic parameter is disabled once per     */
/* gesture sequence; a point is held while the hand's stretch lasts.       */
struct CrvSpatialState {
    bool Disable = true, Held = false;
};

CrvSpatialState GlblBsplineSpatial, GlblInterpolSpatial;

/* What tells the two constructors apart. */
struct PointListSpatial {
    TarvexMdlrDllListValsClass *Pts;
    int PtsIdx;
    /* A new point goes first (else last); the one held is replaced there. */
    bool AtFront;
    /* After a point is inserted (its count given). */
    std::function<void(int Count)> Inserted;
    /* Mode byte 0: whether the curve is to be periodic. */
    std::function<void(bool Periodic)> Periodic;
    /* The picked object's name is checked against the scene. */
    bool CheckPick;
};

/* The point the first hand places: on the picked object (mode byte 2),  */
/* at the second position (mode byte 1) or at the hand.                    */
CagdCtlPtStruct HandPoint(const VrnMdlrSpatialInputStruct *Rec)
{
    const double *At = VrnMdlrDllSpatialModeFlag(Rec, 2) && Rec->PickObj != nullptr ? Rec->PickPoint
                       : VrnMdlrDllSpatialModeFlag(Rec, 1)                          ? Rec->Position2[0]
                                                                                    : Rec->Position[0];
    CagdCtlPtStruct P{};
    P.PtType = CAGD_PT_E3_TYPE;
    P.Coords[0] = 1.0;
    std::copy(At, At + 3, P.Coords + 1);
    return P;
}

template <class L, typename Describe>
int PointListSpatialHandler(VrnMdlrGenericEventStruct *Event, CrvSpatialState &St, Describe Desc)
{
    VrnMdlrSpatialInputStruct *Rec;
    VrnMdlrFuncInfoClass *FI;
    L *Lcl = VrnMdlrDllSpatialTarget<L>(Event, Rec, FI);
    if (Lcl == nullptr)
        return 0;
    const PointListSpatial K = Desc(FI, Lcl);
    const std::string Picked = Rec->PickObj != nullptr ? Rec->PickObj->ObjName : "";
    if (St.Disable) {
        TarvexMdlrDllEnableInputParameter(FI, false, 3, -1);
        St.Disable = false;
    }
    const int Kind = Rec->Kind[0];
    if (Kind == VRN_MDLR_DLL_SPATIAL_DRIVE) {
        const CagdCtlPtStruct P = HandPoint(Rec);
        if (St.Held && K.Pts->Length > 0)
            K.Pts->SetCtlPt(K.AtFront ? 0 : K.Pts->Length - 1, &P);
        else {
            St.Held = true;
            K.Pts->Insert(K.AtFront ? 0 : K.Pts->Length, &P);
            K.Inserted(K.Pts->Length);
        }
        VrnMdlrDllWriteParam(FI, K.PtsIdx, K.Pts);
    } else
        St.Held = false;
    K.Periodic(VrnMdlrDllSpatialModeFlag(Rec, 0));
    if (Kind == VRN_MDLR_DLL_SPATIAL_APPLY) {
        TarvexMdlrDllTriggerModelingFunc(FI, 7);
        VrnMdlrDllWriteParam(FI, K.PtsIdx, K.Pts);
    } else if (Kind == VRN_MDLR_DLL_SPATIAL_CANCEL || Kind == VRN_MDLR_DLL_SPATIAL_OK) {
        VrnMdlrDllSpatialCommand(FI, Rec, false);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        St.Disable = true;
    } else {
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        /* A picked object that left the scene is not read again. */
        if (K.CheckPick && !Picked.empty() && TarvexMdlrDllGetObjByName(FI, Picked.c_str(), 2, false) == nullptr)
            Rec->PickObj = nullptr;
    }
    return 0;
}

int BsplineSpatialHandler(VrnMdlrGenericEventStruct *Event)
{
    return PointListSpatialHandler<VrnMdlrCrvCreateBsplineLclClass>(
        Event, GlblBsplineSpatial, [](VrnMdlrFuncInfoClass *FI, VrnMdlrCrvCreateBsplineLclClass *L) {
            return PointListSpatial{L->CtlPts,
                                    1,
                                    true,
                                    [FI, L](int) {
                                        L->Order = 2;
                                        VrnMdlrDllWriteParam(FI, 2, &L->Order);
                                    },
                                    [FI, L](bool Periodic) {
                                        if (Periodic == (L->EndCond == 3))
                                            return;
                                        L->EndCond = Periodic ? 3 : 0;
                                        VrnMdlrDllWriteParam(FI, 3, &L->EndCond);
                                    },
                                    true};
        });
}

int InterpolSpatialHandler(VrnMdlrGenericEventStruct *Event)
{
    return PointListSpatialHandler<VrnMdlrCrvCreateInterpolLclClass>(
        Event, GlblInterpolSpatial, [](VrnMdlrFuncInfoClass *FI, VrnMdlrCrvCreateInterpolLclClass *L) {
            return PointListSpatial{L->Pts,
                                    5,
                                    false,
                                    [FI, L](int Count) {
                                        if (Count > 4)
                                            return;
                                        L->Order = std::max(Count, 2);
                                        VrnMdlrDllWriteParam(FI, 1, &L->Order);
                                    },
                                    [FI, L](bool Periodic) {
                                        if (Periodic == (L->Periodic != 0))
                                            return;
                                        L->Periodic = Periodic;
                                        VrnMdlrDllWriteParam(FI, 3, &L->Periodic);
                                    },
                                    false};
        });
}

} // namespace

void VrnMdlrCrvPushBsplineSpatialHandler(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrDllPushSpatialHandler(FI, BsplineSpatialHandler);
}

void VrnMdlrCrvPushInterpolSpatialHandler(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrDllPushSpatialHandler(FI, InterpolSpatialHandler);
}
