/* The constructors' handlers of spatial input: a selection of the spatial
 * interface picks their curves, hand gestures shape their values, and the
 * first hand's command kinds cancel or commit. Each function keeps its
 * selection in process-wide state until the next spatial-mouse event
 * writes it into the panel (one open panel per function at a time). */
#include "TarvexDllSurfaces.h"

#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* The name of a selected object when it is a curve, else NULL. */
const char *CurveName(const IPObjectStruct *Obj)
{
    return Obj != nullptr && IP_IS_CRV_OBJ(Obj) ? Obj->ObjName : nullptr;
}

/* Cancel or OK from the first hand; with a command no update follows,    */
/* otherwise one is asked for when Update.                                 */
void EndSpatial(VrnMdlrFuncInfoClass *FI, const VrnMdlrSpatialInputStruct *Rec, bool Update)
{
    const bool Command = VrnMdlrDllSpatialCommand(FI, Rec, false);
    TarvexMdlrDllRequestIntermediateUpdate(FI, Update && !Command);
}

/* Steps a real parameter by the second hand's height while it drives;    */
/* the step starts anew when it stops.                                     */
struct SecondaryStep {
    char Started = 0;
    double Start = 0.0;
    void Apply(VrnMdlrFuncInfoClass *FI, const VrnMdlrSpatialInputStruct *Rec, int Param)
    {
        if (Rec->Kind[1] == VRN_MDLR_DLL_SPATIAL_DRIVE)
            TarvexMdlrDllHandleMMouseSecondaryEventModifier(FI, &Rec->Position[0][0], 1, &Started, &Start, Param, true);
        else
            Started = 0;
    }
};

/* ---- Extrusion ---- */

struct {
    bool Pending = false;
    IPObjectStruct *Selected = nullptr;
    double Center[3] = {0.0, 0.0, 0.0};
    double Plane[4] = {0.0, 0.0, 1.0, 0.0}; /* The fitted plane, its normal first. */
    SecondaryStep Taper;
} GlblExtrudeSpatial;

/* The centre of the curve's bounding box and the plane of its control    */
/* points, for the direction gestures.                                     */
void ExtrudeTakeCurve(VrnMdlrFuncInfoClass *FI, const char *Name)
{
    IPObjectStruct *Obj = TarvexMdlrDllGetObjByName(FI, Name, 2, false);
    if (Obj == nullptr || !IP_IS_CRV_OBJ(Obj) || Obj->U.Crvs == nullptr)
        return;
    GMBBBoxStruct BBox;
    GMBBComputeBboxObject(Obj, &BBox);
    for (int i = 0; i < 3; i++)
        GlblExtrudeSpatial.Center[i] = (BBox.Min[i] + BBox.Max[i]) * 0.5;
    const CagdCrvStruct *Crv = Obj->U.Crvs;
    std::vector<VrnPtType> Pts(Crv->Length);
    for (int i = 0; i < Crv->Length; i++)
        CagdCoerceToE3(Pts[i], Crv->Points, i, Crv->PType);
    GMFitData(Pts.data(), Crv->Length, GM_FIT_PLANE, GlblExtrudeSpatial.Plane, 0.0);
}

int ExtrudeSpatialHandler(VrnMdlrGenericEventStruct *Event)
{
    auto &St = GlblExtrudeSpatial;
    if (Event->Type == VRN_MDLR_DLL_EVENT_SPATIAL_SELECT) {
        const std::vector<IPObjectStruct *> Sel = VrnMdlrDllSpatialSelection(Event);
        St.Selected = Sel.empty() ? nullptr : Sel.back();
        St.Pending = true;
        return 0;
    }
    VrnMdlrSpatialInputStruct *Rec;
    VrnMdlrFuncInfoClass *FI;
    if (VrnMdlrDllSpatialTarget<VrnMdlrSrfCreateExtrudeLclClass>(Event, Rec, FI) == nullptr)
        return 0;
    if (St.Pending) {
        St.Pending = false;
        const char *Name = CurveName(St.Selected);
        VrnMdlrDllWriteParam(FI, 1, Name);
        if (Name != nullptr)
            ExtrudeTakeCurve(FI, Name);
    }
    if (Rec->Kind[0] == VRN_MDLR_DLL_SPATIAL_DRIVE) {
        const double *At = VrnMdlrDllSpatialModeFlag(Rec, 1) ? Rec->Position2[0] : Rec->Position[0];
        double V[3];
        for (int i = 0; i < 3; i++)
            V[i] = At[i] - St.Center[i];
        if (VrnMdlrDllSpatialModeFlag(Rec, 0)) {
            /* Along the curve's plane's normal, as far as the hand moved. */
            const double Len = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
            double N[3] = {St.Plane[0], St.Plane[1], St.Plane[2]};
            const double NLen = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
            if (NLen < 1e-30)
                VornWarningMsg("Attempt to normalize a zero length vector\n");
            for (int i = 0; i < 3; i++)
                V[i] = (NLen < 1e-30 ? N[i] : N[i] / NLen) * Len;
        }
        VrnMdlrDllWriteParam(FI, 2, V);
    }
    St.Taper.Apply(FI, Rec, 4);
    EndSpatial(FI, Rec, false);
    return 0;
}

/* ---- Surface of revolution ---- */

struct {
    bool Pending = false;
    IPObjectStruct *Selected = nullptr;
} GlblSRevSpatial;

int SRevSpatialHandler(VrnMdlrGenericEventStruct *Event)
{
    auto &St = GlblSRevSpatial;
    if (Event->Type == VRN_MDLR_DLL_EVENT_SPATIAL_SELECT) {
        const std::vector<IPObjectStruct *> Sel = VrnMdlrDllSpatialSelection(Event);
        if (!Sel.empty()) {
            St.Selected = Sel.back();
            St.Pending = true;
        }
        return 0;
    }
    VrnMdlrSpatialInputStruct *Rec;
    VrnMdlrFuncInfoClass *FI;
    if (VrnMdlrDllSpatialTarget<VrnMdlrSrfCreateSRevLclClass>(Event, Rec, FI) == nullptr)
        return 0;
    if (St.Pending) {
        St.Pending = false;
        VrnMdlrDllWriteParam(FI, 1, CurveName(St.Selected));
    }
    EndSpatial(FI, Rec, true);
    return 0;
}

/* ---- Surface from curves ---- */

struct {
    bool Pending = false;
    int FuncId = -1;
    IPObjectStruct *Curves = nullptr; /* Borrowed objects; made once, kept. */
} GlblFromCrvsSpatial;

int FromCrvsSpatialHandler(VrnMdlrGenericEventStruct *Event)
{
    auto &St = GlblFromCrvsSpatial;
    if (Event->Type == VRN_MDLR_DLL_EVENT_SPATIAL_SELECT) {
        St.Pending = true;
        if (auto *L = VrnMdlrDllStoredLclData<VrnMdlrSrfCreateFromCrvsLclClass>(VrnMdlrDllSpatialContextOf(St.FuncId)))
            L->Interpolate = 1;
        if (St.Curves == nullptr)
            St.Curves = IPGenLISTObject(nullptr);
        /* Emptied without freeing: the objects are the scene's. */
        IPListObjectInsert(St.Curves, 0, nullptr);
        for (IPObjectStruct *Obj : VrnMdlrDllSpatialSelection(Event))
            if (CurveName(Obj) != nullptr)
                IPListObjectAppend(St.Curves, Obj);
        return 0;
    }
    VrnMdlrSpatialInputStruct *Rec;
    VrnMdlrFuncInfoClass *FI;
    auto *L = VrnMdlrDllSpatialTarget<VrnMdlrSrfCreateFromCrvsLclClass>(Event, Rec, FI);
    if (L == nullptr)
        return 0;
    if (St.Pending) {
        St.Pending = false;
        L->EndCond = VrnMdlrDllSpatialModeFlag(Rec, 0) ? 3 : 1;
        VrnMdlrDllWriteParam(FI, 4, &L->EndCond);
        VrnMdlrDllWriteParam(FI, 1, &L->Interpolate);
        /* The list the panel fills, refilled with the selection. */
        TarvexMdlrDllListValsClass *Names = L->CrvNames;
        Names->Reset(0);
        const int n = IPListObjectLength(St.Curves);
        for (int i = 0; i < n; i++)
            Names->Insert(i, IPListObjectGet(St.Curves, i)->ObjName);
        VrnMdlrDllWriteParam(FI, 2, Names);
        L->Order = n <= 2 ? 2 : n == 3 ? 3 : 4;
        VrnMdlrDllWriteParam(FI, 3, &L->Order);
    }
    EndSpatial(FI, Rec, true);
    return 0;
}

/* ---- Sweep ---- */

struct {
    bool Pending = false;
    IPObjectStruct *Section = nullptr, *Trajectory = nullptr, *Scale = nullptr;
    SecondaryStep SectionScale;
} GlblSweepSpatial;

int SweepSpatialHandler(VrnMdlrGenericEventStruct *Event)
{
    auto &St = GlblSweepSpatial;
    if (Event->Type == VRN_MDLR_DLL_EVENT_SPATIAL_SELECT) {
        std::vector<IPObjectStruct *> Sel = VrnMdlrDllSpatialSelection(Event);
        bool AllCurves = !Sel.empty() && Sel.size() <= 3;
        for (IPObjectStruct *Obj : Sel)
            AllCurves = AllCurves && CurveName(Obj) != nullptr;
        if (!AllCurves)
            Sel.clear();
        /* The last is the section, the one before it the trajectory, the  */
        /* first of three the scale curve.                                  */
        St.Section = Sel.size() >= 1 ? Sel.back() : nullptr;
        St.Trajectory = Sel.size() >= 2 ? Sel[Sel.size() - 2] : nullptr;
        St.Scale = Sel.size() == 3 ? Sel[0] : nullptr;
        St.Pending = true;
        return 0;
    }
    VrnMdlrSpatialInputStruct *Rec;
    VrnMdlrFuncInfoClass *FI;
    if (VrnMdlrDllSpatialTarget<VrnMdlrSrfCreateSweepLclClass>(Event, Rec, FI) == nullptr)
        return 0;
    if (St.Pending) {
        St.Pending = false;
        IPObjectStruct *Crvs[3] = {St.Section, St.Trajectory, St.Scale};
        for (int i = 0; i < 3; i++)
            if (Crvs[i] != nullptr)
                VrnMdlrDllWriteParam(FI, i + 1, Crvs[i]->ObjName);
    }
    St.SectionScale.Apply(FI, Rec, 4);
    EndSpatial(FI, Rec, true);
    return 0;
}

} // namespace

void VrnMdlrSrfPushExtrudeSpatialHandler(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrDllPushSpatialHandler(FI, ExtrudeSpatialHandler);
}

void VrnMdlrSrfPushSRevSpatialHandler(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrDllPushSpatialHandler(FI, SRevSpatialHandler);
}

void VrnMdlrSrfPushFromCrvsSpatialHandler(VrnMdlrFuncInfoClass *FI)
{
    GlblFromCrvsSpatial.FuncId = FI->FuncId;
    VrnMdlrDllPushSpatialHandler(FI, FromCrvsSpatialHandler);
}

void VrnMdlrSrfPushSweepSpatialHandler(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrDllPushSpatialHandler(FI, SweepSpatialHandler);
}
