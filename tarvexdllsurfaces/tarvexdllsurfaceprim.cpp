/* The primitives: plane (also driven by hand input), the closed primitives,
 * the Hermite patch and the surfaces of control-point lists. */
#include "TarvexDllSurfaces.h"

#include <algorithm>

#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"

/* ---- Local data ---- */

VrnMdlrSrfCreatePlaneLclClass::VrnMdlrSrfCreatePlaneLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // WritePlaneParams counts the parameters 1 to 7 in this same order, so a change here has to be
    // made there too.
    Bind(1, MinX);
    Bind(2, MinY);
    Bind(3, MaxX);
    Bind(4, MaxY);
    Bind(5, ZLevel);
    Bind(6, Order);
    Bind(7, Length);
}

VrnMdlrSrfCreateEnvelopeOf3DLclClass::VrnMdlrSrfCreateEnvelopeOf3DLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // The center is parameter 1 of every primitive derived from this class, which is why their own
    // numbers start at 2.
    Bind(1, Center);
}

VrnMdlrSrfCreateSphereLclClass::VrnMdlrSrfCreateSphereLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfCreateEnvelopeOf3DLclClass(Rec)
{
    Bind(2, Radius);
    Bind(3, Rational);
}

VrnMdlrSrfCreateCylinderLclClass::VrnMdlrSrfCreateCylinderLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfCreateEnvelopeOf3DLclClass(Rec)
{
    Bind(2, Radius);
    Bind(3, Height);
    Bind(4, Rational);
    // The cap flags come top first here, but bottom first in the truncated cone; both are passed
    // to Caps as bottom, top.
    Bind(5, TopCap);
    Bind(6, BottomCap);
}

VrnMdlrSrfCreateConeLclClass::VrnMdlrSrfCreateConeLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfCreateEnvelopeOf3DLclClass(Rec)
{
    Bind(2, Radius);
    Bind(3, Height);
    Bind(4, Rational);
    // A single flag for the caps, unlike the cylinder and the truncated cone with their two.
    Bind(5, Base);
}

VrnMdlrSrfCreateTConeLclClass::VrnMdlrSrfCreateTConeLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfCreateEnvelopeOf3DLclClass(Rec)
{
    Bind(2, Radius1);
    Bind(3, Radius2);
    Bind(4, Height);
    Bind(5, Rational);
    Bind(6, BottomCap);
    Bind(7, TopCap);
}

VrnMdlrSrfCreateTorusLclClass::VrnMdlrSrfCreateTorusLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfCreateEnvelopeOf3DLclClass(Rec)
{
    Bind(2, MajorRadius);
    Bind(3, MinorRadius);
    Bind(4, Rational);
}

VrnMdlrSrfCreateHermiteLclClass::VrnMdlrSrfCreateHermiteLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // The four inputs are geometry objects; VrnMdlrSrfCreateHermite checks that each of them is
    // present before it uses them.
    BindGeom(1, Pos1);
    BindGeom(2, Pos2);
    BindGeom(3, Dir1);
    BindGeom(4, Dir2);
}

VrnMdlrSrfCreateUVListTypeLclClass::VrnMdlrSrfCreateUVListTypeLclClass(const VrnMdlrFuncTableStruct *Rec, int ULen,
                                                                       int VLen)
    : VrnMdlrDllLclDataClass(Rec), ULength(ULen), VLength(VLen)
{
}

VrnMdlrSrfCreateBezierLclClass::VrnMdlrSrfCreateBezierLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfCreateUVListTypeLclClass(Rec, 2, 2)
{
    // The lengths start as 2 by 2 from the base class and are parameters 1 and 2 here, because a
    // Bezier surface has no separate orders. RaiseLengthsToOrders writes to 3 and 4 and so does
    // not suit this class.
    Bind(1, ULength);
    Bind(2, VLength);
    CtlPts = BindList(3, VRN_MDLR_LIST_CTLPTS);
}

VrnMdlrSrfCreateBsplineLclClass::VrnMdlrSrfCreateBsplineLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfCreateUVListTypeLclClass(Rec, 4, 4)
{
    Bind(1, UOrder);
    Bind(2, VOrder);
    // RaiseLengthsToOrders writes corrected lengths back under the numbers 3 and 4, so these two
    // must keep them, here and in the interpolation class.
    Bind(3, ULength);
    Bind(4, VLength);
    // VrnMdlrSrfCreateBspline reads 1 as open and 3 as periodic ends; any other value gives a
    // floating knot vector.
    Bind(5, EndCond);
    CtlPts = BindList(6, VRN_MDLR_LIST_CTLPTS);
}

VrnMdlrSrfCreateInterpolLclClass::VrnMdlrSrfCreateInterpolLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfCreateUVListTypeLclClass(Rec, 5, 5)
{
    Bind(1, UOrder);
    Bind(2, VOrder);
    Bind(3, ULength);
    Bind(4, VLength);
    CtlPts = BindList(5, VRN_MDLR_LIST_CTLPTS);
}

namespace {

/* ---- Plane ---- */

void WritePlaneParams(VrnMdlrFuncInfoClass *FI, VrnMdlrSrfCreatePlaneLclClass *L, int Last)
{
    // Addresses in the order of the constructor's numbers, so parameter i is entry i - 1. Last
    // must not exceed 7.
    const void *Members[] = {&L->MinX, &L->MinY, &L->MaxX, &L->MaxY, &L->ZLevel, &L->Order, &L->Length};
    for (int i = 1; i <= Last; i++)
        VrnMdlrDllWriteParam(FI, i, Members[i - 1]);
}

/* Two hands span the plane: the second one's X and Y the minimum, the    */
/* first one's the maximum, Z their mean; the first one's command kinds  */
/* apply, cancel or commit.                                                */
int PlaneSpatialHandler(VrnMdlrGenericEventStruct *Event)
{
    const VrnMdlrSpatialInputStruct *Rec = VrnMdlrDllSpatialRecord(Event);
    VrnMdlrFuncInfoClass *FI = VrnMdlrDllSpatialContext(Rec);
    // Without stored plane data there is nothing to drive, and the event is left alone.
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrSrfCreatePlaneLclClass>(FI);
    if (L == nullptr)
        return 0;
    // The first event after a start or a finished command only brings the panel in line with the
    // local data; its positions are not used.
    if (!L->Synced) {
        WritePlaneParams(FI, L, 7);
        L->Synced = 1;
        return 0;
    }
    // Both hands have to be driving, since each supplies one corner; with one hand alone the plane
    // keeps its place.
    if (Rec->Kind[0] == VRN_MDLR_DLL_SPATIAL_DRIVE && Rec->Kind[1] == VRN_MDLR_DLL_SPATIAL_DRIVE) {
        L->MinX = Rec->Position[1][0];
        L->MinY = Rec->Position[1][1];
        L->MaxX = Rec->Position[0][0];
        L->MaxY = Rec->Position[0][1];
        L->ZLevel = (Rec->Position[0][2] + Rec->Position[1][2]) * 0.5;
        // Only the first five parameters follow the hands; Order and Length stay as set in the
        // panel.
        WritePlaneParams(FI, L, 5);
    }
    // Once a command has been handled the panel must be written afresh, so the next event goes
    // through the first branch again.
    if (VrnMdlrDllSpatialCommand(FI, Rec, true))
        L->Synced = 0;
    TarvexMdlrDllRequestIntermediateUpdate(FI, false);
    return 0;
}

/* ---- Control-point lists ---- */

/* The number of points of the list, and U length times V length clamped */
/* to [1, Max] for the message.                                            */
void ReportCount(VrnMdlrFuncInfoClass *FI, int n, long long Expected, long long Max)
{
    TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect number of control points (%d), %d expected.", n,
                              static_cast<int>(std::clamp(Expected, 1LL, Max)));
    VrnMdlrDllWithdrawPreview(FI);
}

/* Lengths below their orders are raised to them, in the panel as well. */
void RaiseLengthsToOrders(VrnMdlrFuncInfoClass *FI, VrnMdlrSrfCreateUVListTypeLclClass *L, int UOrder, int VOrder)
{
    if (L->ULength < UOrder) {
        L->ULength = UOrder;
        VrnMdlrDllWriteParam(FI, 3, &L->ULength);
        TarvexMdlrDllStatusPrintf(FI, 0, "ULength must be at least UOrder.");
    }
    if (L->VLength < VOrder) {
        L->VLength = VOrder;
        VrnMdlrDllWriteParam(FI, 4, &L->VLength);
        TarvexMdlrDllStatusPrintf(FI, 0, "VLength must be at least VOrder.");
    }
}

void LimitToPositive(VrnMdlrFuncInfoClass *FI, int FirstParam, int LastParam)
{
    for (int i = FirstParam; i <= LastParam; i++)
        TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, i, 0);
}

/* The first steps of the list functions: parameters 1 to LastCount are  */
/* counts of at least 1; the panel read into the local data.             */
template <class L> L *ListParams(VrnMdlrFuncInfoClass *FI, int LastCount)
{
    if (!VrnMdlrDllBegin<L>(FI))
        return nullptr;
    if (VrnMdlrDllFirstCall(FI))
        LimitToPositive(FI, 1, LastCount);
    return VrnMdlrDllReadParams<L>(FI);
}

/* What a control-point list holds against the mesh it is to fill: its  */
/* number of points, U length times V length, and the point type of its  */
/* first point (0 for none).                                              */
struct ListShape {
    int n;
    long long Expected;
    int T;
};

ListShape ShapeOf(const VrnMdlrSrfCreateUVListTypeLclClass *L)
{
    const int n = L->CtlPts->Length;
    // One factor is widened before multiplying: 100000 by 100000 is 10^10 and would overflow int.
    // The first point is asked for its type only if the list has one, and that type then serves
    // for the whole mesh.
    return {n, static_cast<long long>(L->ULength) * L->VLength, n > 0 ? L->CtlPts->GetCtlPt(0)->PtType : 0};
}

} // namespace

void VrnMdlrSrfCreatePlane(VrnMdlrFuncInfoClass *FI)
{
    // The result is kept and not acted on at once, so that the hand input handler can be installed
    // on the first call even if the surface is not to be built.
    bool Go = VrnMdlrDllBegin<VrnMdlrSrfCreatePlaneLclClass>(FI);
    if (FI->CBFunc != 1 && VrnMdlrDllFirstCall(FI))
        VrnMdlrDllPushSpatialHandler(FI, PlaneSpatialHandler);
    auto *L = Go ? VrnMdlrDllReadParams<VrnMdlrSrfCreatePlaneLclClass>(FI) : nullptr;
    if (L == nullptr)
        return;
    // Each direction needs at least as many control points as its order, and an order of 2 is the
    // lowest, giving straight edges.
    if (L->Length < L->Order || L->Order < 2) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect Order or Length.");
        return;
    }
    VrnMdlrSrfInsertResult(FI,
                           CagdPrimPlaneSrfOrderLen(L->MinX, L->MinY, L->MaxX, L->MaxY, L->ZLevel, L->Order, L->Length),
                           L->ResultName());
}

namespace {

/* The closed primitives: one kernel call each from the local data. */
template <class L, typename Make> void ClosedPrimitive(VrnMdlrFuncInfoClass *FI, Make MakeSrf)
{
    if (!VrnMdlrDllBegin<L>(FI))
        return;
    if (L *P = VrnMdlrDllReadParams<L>(FI))
        VrnMdlrSrfInsertResult(FI, MakeSrf(*P), P->ResultName());
}

CagdPrimCapsType Caps(int Bottom, int Top)
{
    // The two flags are combined as bits, so both set gives both caps and neither gives 0.
    return static_cast<CagdPrimCapsType>((Bottom ? CAGD_PRIM_CAPS_BOTTOM : 0) | (Top ? CAGD_PRIM_CAPS_TOP : 0));
}

} // namespace

void VrnMdlrSrfCreateSphere(VrnMdlrFuncInfoClass *FI)
{
    ClosedPrimitive<VrnMdlrSrfCreateSphereLclClass>(FI, [](const VrnMdlrSrfCreateSphereLclClass &L) {
        return CagdPrimSphereSrf(L.Center, L.Radius, L.Rational != 0);
    });
}

void VrnMdlrSrfCreateCylinder(VrnMdlrFuncInfoClass *FI)
{
    ClosedPrimitive<VrnMdlrSrfCreateCylinderLclClass>(FI, [](const VrnMdlrSrfCreateCylinderLclClass &L) {
        return CagdPrimCylinderSrf(L.Center, L.Radius, L.Height, L.Rational != 0, Caps(L.BottomCap, L.TopCap));
    });
}

void VrnMdlrSrfCreateCone(VrnMdlrFuncInfoClass *FI)
{
    ClosedPrimitive<VrnMdlrSrfCreateConeLclClass>(FI, [](const VrnMdlrSrfCreateConeLclClass &L) {
        // The single flag selects both caps or none, so Caps is not needed here.
        return CagdPrimConeSrf(L.Center, L.Radius, L.Height, L.Rational != 0,
                               L.Base ? CAGD_PRIM_CAPS_BOTH : CAGD_PRIM_CAPS_NONE);
    });
}

void VrnMdlrSrfCreateTCone(VrnMdlrFuncInfoClass *FI)
{
    ClosedPrimitive<VrnMdlrSrfCreateTConeLclClass>(FI, [](const VrnMdlrSrfCreateTConeLclClass &L) {
        return CagdPrimCone2Srf(L.Center, L.Radius1, L.Radius2, L.Height, L.Rational != 0, Caps(L.BottomCap, L.TopCap));
    });
}

void VrnMdlrSrfCreateTorus(VrnMdlrFuncInfoClass *FI)
{
    ClosedPrimitive<VrnMdlrSrfCreateTorusLclClass>(FI, [](const VrnMdlrSrfCreateTorusLclClass &L) {
        return CagdPrimTorusSrf(L.Center, L.MajorRadius, L.MinorRadius, L.Rational != 0);
    });
}

void VrnMdlrSrfCreateHermite(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateHermiteLclClass>(FI))
        return;
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfCreateHermiteLclClass>(FI);
    // Parameters that could not be read are reported with the same message as a missing curve. All
    // four must be present because the kernel call receives them together.
    if (L == nullptr || L->Pos1.Geom == nullptr || L->Pos2.Geom == nullptr || L->Dir1.Geom == nullptr ||
        L->Dir2.Geom == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect input - expect four curves.");
        return;
    }
    VrnMdlrSrfInsertResult(FI, CagdCubicHermiteSrf(L->Pos1.Geom, L->Pos2.Geom, L->Dir1.Geom, L->Dir2.Geom),
                           L->ResultName());
}

void VrnMdlrSrfCreateBezier(VrnMdlrFuncInfoClass *FI)
{
    auto *L = ListParams<VrnMdlrSrfCreateBezierLclClass>(FI, 2);
    if (L == nullptr)
        return;
    const auto [n, Expected, T] = ShapeOf(L);
    // The count must equal U length times V length exactly: 3 by 2 needs 6 points. Checking it
    // before the surface is created keeps the mesh free of unfilled points and below 10000 of
    // them.
    if (n <= 0 || n >= 10000 || n != Expected || !VrnMdlrDllValidPointType(T)) {
        ReportCount(FI, n, Expected, 10000);
        return;
    }
    // The lengths also fix the degrees: 4 points in U make a cubic in that direction.
    CagdSrfStruct *Srf = BzrSrfNew(L->ULength, L->VLength, static_cast<CagdPointType>(T));
    if (Srf == nullptr)
        return;
    VrnMdlrSrfCopyCtlPts(L->CtlPts, Srf);
    VrnMdlrSrfInsertResult(FI, Srf, L->ResultName());
}

void VrnMdlrSrfCreateBspline(VrnMdlrFuncInfoClass *FI)
{
    auto *L = ListParams<VrnMdlrSrfCreateBsplineLclClass>(FI, 4);
    if (L == nullptr)
        return;
    RaiseLengthsToOrders(FI, L, L->UOrder, L->VOrder);
    const auto [n, Expected, T] = ShapeOf(L);
    if (n <= 0 || n >= 100000 || n != Expected || !VrnMdlrDllValidPointType(T)) {
        ReportCount(FI, n, Expected, 100000);
        return;
    }
    // One setting governs both directions. It has to agree between the creation of the surface and
    // the knot vectors filled in below.
    const bool Periodic = L->EndCond == 3;
    CagdSrfStruct *Srf = BspPeriodicSrfNew(L->ULength, L->VLength, L->UOrder, L->VOrder, Periodic, Periodic,
                                           static_cast<CagdPointType>(T));
    if (Srf == nullptr)
        return;
    VrnMdlrSrfCopyCtlPts(L->CtlPts, Srf);
    /* A periodic knot vector spans the Length + Order - 1 points the     */
    /* surface evaluates as, wrapping around.                              */
    auto Knots = [&](int Len, int Order, CagdRType *KV) {
        // Length 5 with order 4 gives 5 + 4 - 1 = 8 points for the periodic vector, while the
        // other two kinds use the length as it is.
        if (Periodic)
            BspKnotUniformPeriodic(Len + Order - 1, Order, KV);
        else if (L->EndCond == 1)
            BspKnotUniformOpen(Len, Order, KV);
        else
            BspKnotUniformFloat(Len, Order, KV);
    };
    Knots(L->ULength, L->UOrder, Srf->UKnotVector);
    Knots(L->VLength, L->VOrder, Srf->VKnotVector);
    VrnMdlrSrfInsertResult(FI, Srf, L->ResultName());
}

void VrnMdlrSrfCreateInterpol(VrnMdlrFuncInfoClass *FI)
{
    auto *L = ListParams<VrnMdlrSrfCreateInterpolLclClass>(FI, 4);
    if (L == nullptr)
        return;
    RaiseLengthsToOrders(FI, L, L->UOrder, L->VOrder);
    const auto [n, Expected, T] = ShapeOf(L);
    // Unlike the Bezier and B-spline functions, this one sets no upper limit on the count.
    if (n <= 0 || n != Expected || !VrnMdlrDllValidPointType(T)) {
        TarvexMdlrDllStatusPrintf(FI, 0,
                                  "Incorrect number of control points (%d) to interpolate, expects %d (%d x %d).", n,
                                  static_cast<int>(std::min(Expected, 2147483647LL)), L->ULength, L->VLength);
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    /* The parameters spread over the lengths minus one: a single row or  */
    /* column has no spread.                                               */
    if (L->ULength < 2 || L->VLength < 2) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Interpolation needs U and V lengths of at least 2.");
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    const int d = CAGD_NUM_OF_PT_COORD(T);
    // The u and v values take two more coordinates, so the points' own must leave room for them.
    if (d + 2 > CAGD_MAX_PT_COORD) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Points of %d coordinates cannot be interpolated.", d);
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    /* Each point carries its (u, v) ahead of its coordinates; a weight is */
    /* dropped. The list is built at its head, so it ends reversed.       */
    CagdCtlPtStruct *Pts = nullptr;
    for (int j = 0; j < L->VLength; j++)
        for (int k = 0; k < L->ULength; k++) {
            // U runs fastest in the list: with U length 5, point k = 2 of row j = 1 is entry 7.
            const CagdCtlPtStruct *Src = L->CtlPts->GetCtlPt(j * L->ULength + k);
            CagdCtlPtStruct *P = CagdCtlPtNew(static_cast<CagdPointType>(2 * d + 1102));
            // Even spacing from 0 to 1: with 5 points in U, k = 2 gives 2 / 4 = 0.5.
            P->Coords[1] = static_cast<double>(k) / (L->ULength - 1);
            P->Coords[2] = static_cast<double>(j) / (L->VLength - 1);
            for (int c = 1; c <= d; c++)
                P->Coords[c + 2] = Src->Coords[c];
            P->Pnext = Pts;
            Pts = P;
        }
    CagdSrfStruct *Srf = BspSrfInterpScatPts(Pts, L->UOrder, L->VOrder, L->ULength, L->VLength, nullptr, nullptr);
    // The temporary list belongs to this function and is freed once the interpolation is done.
    CagdCtlPtFreeList(Pts);
    VrnMdlrSrfInsertResult(FI, Srf, L->ResultName());
}

// Turns the list, stored point by point, into the surface's separate array per coordinate. The
// surface must already be allocated, and its point type decides which coordinates are read from
// the list.
void VrnMdlrSrfCopyCtlPts(const TarvexMdlrDllListValsClass *List, CagdSrfStruct *Srf)
{
    const int n = CAGD_NUM_OF_PT_COORD(Srf->PType);
    // Slot 0 holds the weight and exists only for rational types, so other types start at 1.
    const int First = CAGD_IS_RATIONAL_PT(Srf->PType) ? 0 : 1;
    const int Size = Srf->ULength * Srf->VLength;
    // Stops at the shorter of list and mesh. A longer list is cut off, and a shorter one leaves
    // the remaining points as they were.
    for (int i = 0; i < List->Length && i < Size; i++) {
        const CagdCtlPtStruct *P = List->GetCtlPt(i);
        for (int j = First; j <= n; j++)
            Srf->Points[j][i] = P->Coords[j];
    }
}
