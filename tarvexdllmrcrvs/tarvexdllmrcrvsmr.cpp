/* The multi-resolution engine of the curve editor: the knot hierarchy, the
 * least-norm displacement blended between two levels, the support region,
 * and the handlers of the mode (dragging a point of the curve, the support
 * keys). */
#include "TarvexDllMRCrvs.h"

#include <algorithm>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"
#include "vorn/user_lib.h"

namespace {

/* The displacement curve of level L: C's types, the level's knots, its  */
/* points those that move C(T) by V.                                      */
CagdCrvStruct *LevelDisplacement(const VrnMdlrMRCrvDecompStruct *D, const CagdCrvStruct *C, int L, double T,
                                 const double V[3])
{
    CagdCrvStruct *Disp = CagdPeriodicCrvNew(C->GType, C->PType, VrnMdlrDllMRLevelLength(D, L), D->Periodic);
    if (Disp == nullptr)
        return nullptr;
    // AddDisplacement reads the order and the knots, so both are set before it runs. The knots are
    // a copy, so freeing this curve leaves the hierarchy's level intact.
    Disp->Order = D->Order;
    Disp->KnotVector = BspKnotCopy(nullptr, D->Levels[L].KnotVector, D->Levels[L].NumKnots);
    VrnMdlrMRCrvAddDisplacement(Disp, T, V);
    return Disp;
}

/* The curve picked by the event: its parameter in *T when the line of   */
/* sight passes the curve (the parameter-space curve on a surface) within */
/* the pick threshold.                                                     */
bool PickCurve(const VrnMdlrMRCrvLclClass *L, VrnMdlrMouseEventStruct *E, double *T)
{
    CagdCrvStruct *C = const_cast<VrnMdlrMRCrvLclClass *>(L)->EditedCrv();
    // The attribute is on the curve just for this conversion. With it the polylines carry the
    // curve's parameter, which is read back from the UV attribute below.
    AttrIDSetIntAttrib(&C->Attr, VRN_CRV_PARAM_ON_POLYLINE_ATTR, 1);
    IPPolygonStruct *Pls = IPCurve2Polylines(C, 0.01, 1);
    AttrIDFreeOneAttribute(&C->Attr, VRN_CRV_PARAM_ON_POLYLINE_ATTR);
    if (Pls == nullptr)
        return false;
    double Pt[3], Dir[3], Threshold;
    if (L->OnSurface()) {
        // On a surface the line of sight is the z line through (u, v), so the distance measured is
        // the one in the parameter plane, and 0.025 is in parameter units whatever the domain's
        // size. E->UV must not be null here; the mouse handler checks that first.
        Pt[0] = E->UV[0];
        Pt[1] = E->UV[1];
        Pt[2] = 0.0;
        Dir[0] = Dir[1] = 0.0;
        Dir[2] = 1.0;
        Threshold = 0.025;
    } else {
        VrnMdlrDllCursorRay(E, Pt, Dir);
        Threshold = VrnMdlrDllMRPickThreshold(E);
    }
    IPPolygonStruct *MinPl = nullptr;
    double MinPt[3], Depth = 0.0;
    const double Dist = UserMinDistLinePolylineList(Pt, Dir, Pls, 0, &MinPl, MinPt, &Depth);
    bool Hit = false;
    if (Dist < Threshold && MinPl != nullptr) {
        IPVertexStruct *V = IPAllocVertex2(nullptr);
        std::copy(MinPt, MinPt + 3, V->Coord);
        // The nearest point usually falls between two vertices, so its parameter is interpolated
        // along the polyline; if that fails, the pick counts as a miss.
        if (GMInterpVrtxUVFromPl(V, MinPl)) {
            *T = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV)[0];
            Hit = true;
        }
        IPFreeVertex(V);
    }
    IPFreePolygonList(Pls);
    return Hit;
}

/* The cursor position of a drag: (u, v, 0) on a surface, else where the */
/* cursor shows in the plane through Ref across the view. The event's own */
/* point lies on the curve under the cursor, which is the curve being     */
/* dragged and so lags behind the cursor.                                  */
void CursorPos(const VrnMdlrMRCrvLclClass *L, VrnMdlrMouseEventStruct *E, const double Ref[3], double P[3])
{
    if (L->OnSurface()) {
        P[0] = E->UV[0];
        P[1] = E->UV[1];
        P[2] = 0.0;
    } else
        VrnMdlrDllCursorAt(E, Ref, P);
}

} // namespace

VrnMdlrMRCrvDecompStruct *VrnMdlrMRCrvDecompNew(int Length, int Order, int Periodic, const double *KnotVector)
{
    return new VrnMdlrMRCrvDecompStruct(VrnMdlrDllMRDirNew(Length, Order, Periodic, KnotVector));
}

void VrnMdlrMRCrvDecompFree(VrnMdlrMRCrvDecompStruct *Decomp)
{
    VrnMdlrDllMRDirFree(Decomp);
    delete Decomp;
}

void VrnMdlrMRCrvDecompUpdate(VrnMdlrMRCrvLclClass *L)
{
    // A drag keeps the hierarchy it started with, so its motions are all spread over the same
    // levels although the curve is replaced at each of them.
    if (L->MRDragging)
        return;
    VrnMdlrMRCrvDecompFree(L->Decomp);
    // Cleared before the checks below, so that an early return leaves no pointer to the freed
    // hierarchy.
    L->Decomp = nullptr;
    const CagdCrvStruct *C = L->EditedCrv();
    if (C == nullptr || C->KnotVector == nullptr)
        return;
    // A periodic curve's knots count Order - 1 wrapped points more than it stores: a cubic of 6
    // points passes 6 + 3 = 9, which fits its 9 + 4 = 13 knots.
    L->Decomp =
        VrnMdlrMRCrvDecompNew(C->Length + (C->Periodic ? C->Order - 1 : 0), C->Order, L->EndCond == 3, C->KnotVector);
}

void VrnMdlrMRCrvLevelPos(const VrnMdlrMRCrvDecompStruct *Decomp, double X, int *Lo, double *Frac, int *Hi)
{
    VrnMdlrDllMRLevelPos(Decomp, X, Lo, Frac, Hi);
}

void VrnMdlrMRCrvAddDisplacement(CagdCrvStruct *D, double T, const double V[3])
{
    const bool Rational = CAGD_IS_RATIONAL_PT(D->PType);
    const int Dim = std::min(CAGD_NUM_OF_PT_COORD(D->PType), 3);
    // Whatever points D held are overwritten. Zeroing first also means that the early return below
    // leaves a valid displacement that moves nothing.
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(D->PType); c++)
        std::fill(D->Points[c], D->Points[c] + D->Length, 0.0);
    /* Unit weights: the displacement of a rational type is polynomial.   */
    if (Rational)
        std::fill(D->Points[0], D->Points[0] + D->Length, 1.0);
    double W[CAGD_MAX_BSP_ORDER];
    int First = 0;
    if (Dim < 2 || !VrnMdlrDllMRWeights(D->KnotVector, D->Order, D->Length, D->Periodic, T, &First, W))
        return;
    // The weights make the displacement at T equal V: in the middle of a single cubic span 0.4,
    // 1.2, 1.2, 0.4 meet basis values 1/8, 3/8, 3/8, 1/8, and the products sum to 1. The index
    // wraps on a periodic curve: with 6 points and First 4 it runs 4, 5, 0, 1. Adding, not
    // assigning, keeps both shares when a short curve meets a point twice.
    for (int j = 0; j < D->Order; j++) {
        const int Idx = (First + j) % D->Length;
        for (int c = 1; c <= Dim; c++)
            D->Points[c][Idx] += W[j] * V[c - 1];
    }
}

CagdCrvStruct *VrnMdlrMRCrvMoveAtParam(const VrnMdlrMRCrvDecompStruct *Decomp, const CagdCrvStruct *C,
                                       const double V[3], double X, double T)
{
    CagdRType TMin, TMax;
    CagdCrvDomain(C, &TMin, &TMax);
    T = std::clamp(T, TMin, TMax);
    int Lo, Hi;
    double Frac;
    VrnMdlrDllMRLevelPos(Decomp, X, &Lo, &Frac, &Hi);
    // The two shares add up to V at T, so the picked point follows the cursor whatever the
    // support: with Frac 0.25 a move of 0.3 splits into 0.225 and 0.075.
    const double VLo[3] = {(1 - Frac) * V[0], (1 - Frac) * V[1], (1 - Frac) * V[2]},
                 VHi[3] = {Frac * V[0], Frac * V[1], Frac * V[2]};
    CagdCrvStruct *D = LevelDisplacement(Decomp, C, Lo, T, VLo);
    // Below 1e-5 the finer sum is not worth a second curve, and the point falls short by less than
    // that fraction of V. If the second curve or the sum fails, the whole move is dropped, not
    // half applied.
    if (D != nullptr && Frac >= 1e-5) {
        CagdCrvStruct *DHi = LevelDisplacement(Decomp, C, Hi, T, VHi);
        CagdCrvStruct *Sum = DHi != nullptr ? SymbCrvAdd(D, DHi) : nullptr;
        CagdCrvFree(DHi);
        CagdCrvFree(D);
        D = Sum;
    }
    if (D == nullptr)
        return nullptr;
    // C is left as it was; the caller owns the new curve and frees the old one itself.
    CagdCrvStruct *R = SymbCrvAdd(C, D);
    CagdCrvFree(D);
    return R;
}

IPObjectStruct *VrnMdlrMRCrvSupportRegion(const VrnMdlrMRCrvDecompStruct *Decomp, const CagdCrvStruct *C, double X,
                                          double T)
{
    if (Decomp == nullptr || C == nullptr)
        return nullptr;
    CagdRType a, b;
    CagdCrvDomain(C, &a, &b);
    double S0, E0;
    VrnMdlrDllMRSupportSpan(Decomp, X, T, &S0, &E0);
    // S0 and E0 stay unclamped, since the part cut off here is what wraps around the seam below.
    const double s = std::clamp(S0, a, b), e = std::clamp(E0, a, b);
    if (e - s <= 1e-12 * (b - a))
        return nullptr;
    CagdCrvStruct *Piece = CagdCrvRegionFromCrv(C, s, e);
    if (Piece == nullptr)
        return nullptr;
    /* A periodic curve's region wraps around the seam, once at most. */
    if (C->Periodic) {
        // Over the domain [0, 3], a span from -0.5 to 1 gives the piece [0, 1] and the wrap [2.5,
        // 3]; a span ending at 3.5 wraps to [0, 0.5].
        CagdCrvStruct *Wrap = nullptr;
        if (s != S0 && b - (a - S0) >= a)
            Wrap = CagdCrvRegionFromCrv(C, b - (a - S0), b);
        else if (e != E0 && a + (E0 - b) <= b)
            Wrap = CagdCrvRegionFromCrv(C, a, a + (E0 - b));
        Piece->Pnext = Wrap;
    }
    return IPGenCRVObject(Piece);
}

int VrnMdlrMRCrvMRMouse(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, VrnMdlrMouseEventStruct *E)
{
    if (L->EditedCrv() == nullptr)
        return 1;
    // Must precede the switch: on a surface both PickCurve and CursorPos read E->UV unchecked.
    if (L->OnSurface() && E->UV == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "UV values not found in a UV curve.");
        return 0;
    }
    switch (E->EventType) {
    case 1: {
        double T;
        if (!PickCurve(L, E, &T))
            return 0;
        // Saved only after a hit, and not at the motions, so one undo takes back a whole drag.
        VrnMdlrMRCrvPushUndo(FI);
        L->PickedParam = T;
        CursorPos(L, E, E->Point, L->LastPos);
        TarvexMdlrDllPickTarvexObjTypeMask(FI, L->SavedPickMask & ~VRN_MDLR_DLL_PICK_TEMP_BIT);
        L->MRDragging = 1;
        return 1;
    }
    case 2:
        if (!L->MRDragging)
            return 0;
        TarvexMdlrDllPickTarvexObjTypeMask(FI, L->SavedPickMask);
        L->MRDragging = 0;
        return 1;
    case 64: {
        if (!L->MRDragging || L->Decomp == nullptr)
            return 0;
        double P[3], V[3];
        // Each motion is a step from the last position, not from the start of the drag; off a
        // surface, the plane through that position gives the cursor its depth.
        CursorPos(L, E, L->LastPos, P);
        for (int c = 0; c < 3; c++)
            V[c] = P[c] - L->LastPos[c];
        // Advanced even when the move below fails, so a failed step is lost and not added to the
        // next.
        std::copy(P, P + 3, L->LastPos);
        CagdCrvStruct *&C = L->EditedCrv();
        // The parameter stays the one picked at the press, and a support of 50 % is passed as 0.5.
        // The old curve is freed only once its replacement exists.
        if (CagdCrvStruct *Moved = VrnMdlrMRCrvMoveAtParam(L->Decomp, C, V, L->Support / 100.0, L->PickedParam)) {
            CagdCrvFree(C);
            C = Moved;
        }
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        return 1;
    }
    default: return 0;
    }
}

int VrnMdlrMRCrvMRKey(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, VrnMdlrKeyEventStruct *E)
{
    // Keys are declined during a drag, so the support cannot change between its motions.
    if (L->MRDragging)
        return 0;
    // The parameter is written back only when the step reports a change; at 100 %, Up does
    // nothing.
    if ((E->KeyCode == VRN_MDLR_DLL_KEY_UP || E->KeyCode == VRN_MDLR_DLL_KEY_DOWN) &&
        VrnMdlrDllMRStepSupport(&L->Support, E->KeyCode == VRN_MDLR_DLL_KEY_UP, E->Modifiers)) {
        VrnMdlrDllWriteParam(FI, 6, &L->Support);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
    }
    return 1;
}
