/* Control-point mode of the multi-resolution curve editor: Ctrl-drags of
 * control points and of the weight circles of a rational curve, and the
 * keys that add a point after (A) or before (B) the selected one or delete
 * it (D). */
#include "TarvexDllMRCrvs.h"

#include <algorithm>
#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

constexpr int SrfObjType = 8;

double Dist3(const double *a, const double *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

/* The Euclidean position of point i of C (z 0 for a planar curve). */
void Euclidean(const CagdCrvStruct *C, int i, double P[3])
{
    CagdCoerceToE3(P, C->Points, i, C->PType);
}

/* A drag in the surface's parameter space: point i of the parameter-     */
/* space curve to the event's (u, v), unless that jumps over half the    */
/* domain (across the surface's boundary). True when the event is over  */
/* the carrying surface.                                                   */
bool DragOnSurface(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, const VrnMdlrMouseEventStruct *E, int i)
{
    /* The picked object is the surface the name was found as: the host  */
    /* names scene objects uniquely ("Srf_#000020" for "Srf").             */
    if (E->UV == nullptr || L->UVCrv == nullptr || E->Object == nullptr || E->Object->ObjType != SrfObjType ||
        E->Object->U.Srfs != L->Srf)
        return false;
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(L->Srf, &UMin, &UMax, &VMin, &VMax);
    CagdCrvStruct *U = L->UVCrv;
    const bool Rational = CAGD_IS_RATIONAL_PT(U->PType);
    const double w = Rational ? U->Points[0][i] : 1.0;
    const double uP = U->Points[1][i] / w, vP = U->Points[2][i] / w, u = E->UV[0], v = E->UV[1];
    if (std::fabs(uP - u) < (UMax - UMin) / 2 && std::fabs(vP - v) < (VMax - VMin) / 2) {
        U->Points[1][i] = u * w;
        U->Points[2][i] = v * w;
    } else
        TarvexMdlrDllStatusPrintf(FI, 0, "Motion crossed surface boundary that is disallowed.");
    return true;
}

/* Point i of Crv moved under the cursor, or its weight changed so that   */
/* its circle passes under it, the point staying where it is.             */
void DragPoint(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, VrnMdlrMouseEventStruct *E, int i)
{
    CagdCrvStruct *C = L->Crv;
    const bool Rational = CAGD_IS_RATIONAL_PT(C->PType);
    const int d = std::min(CAGD_NUM_OF_PT_COORD(C->PType), 3);
    const double w = Rational ? C->Points[0][i] : 1.0;
    double P[3], Cursor[3];
    Euclidean(C, i, P);
    VrnMdlrDllCursorAt(E, P, Cursor);
    if (L->DragWeight && Rational) {
        const double NewW = TarvexMdlrDllCircRadius2FFWeight(FI, Dist3(Cursor, P));
        for (int c = 1; c <= d; c++)
            C->Points[c][i] *= NewW / w;
        C->Points[0][i] = NewW;
    } else
        for (int c = 1; c <= d; c++)
            C->Points[c][i] = Cursor[c - 1] * w;
}

/* The edited curve with a key's change, NULL (with the message) when the */
/* key is refused or means nothing here.                                   */
CagdCrvStruct *KeyEdit(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, const CagdCrvStruct *C, int Key)
{
    const int Sel = L->SelectedCtlPt, n = C->Length;
    auto Refuse = [FI](const char *Msg) -> CagdCrvStruct * {
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", Msg);
        return nullptr;
    };
    auto Insert = [&](int i) {
        CagdRType *Nodes = BspKnotNodes(C->KnotVector, n + C->Order + (C->Periodic ? C->Order - 1 : 0), C->Order);
        if (Nodes == nullptr)
            return static_cast<CagdCrvStruct *>(nullptr);
        const CagdRType T = (Nodes[i] + Nodes[i + 1]) / 2;
        VornFree(Nodes);
        return CagdCrvRefineAtParams(C, false, &T, 1);
    };
    switch (Key) {
    case 'a':
        if (Sel < 0)
            return Refuse("No control point selected to add a new one after.");
        if (Sel >= n - 1)
            return Refuse("Cannot add a point after last one.");
        return Insert(Sel);
    case 'b':
        if (Sel < 0)
            return Refuse("No control point selected to add a new one before.");
        if (Sel == 0)
            return Refuse("Cannot add a point before first one.");
        return Insert(Sel - 1);
    case 'd': {
        if (Sel < 0)
            return Refuse("No control point selected to delete.");
        if (n <= C->Order)
            return Refuse("A curve must have at least Order control points.");
        CagdCrvStruct *R = CagdCrvDeletePoint(C, Sel);
        if (R != nullptr && L->SelectedCtlPt >= R->Length)
            L->SelectedCtlPt = R->Length - 1;
        return R;
    }
    default: return nullptr;
    }
}

} // namespace

int VrnMdlrMRCrvPickCtlPt(VrnMdlrFuncInfoClass *FI, const VrnMdlrMRCrvLclClass *L, VrnMdlrMouseEventStruct *E,
                          bool *OnWeight)
{
    *OnWeight = false;
    if (L->Crv == nullptr)
        return -1;
    CagdCrvStruct *P = VrnMdlrMRCrvCtlPolygon(L);
    const bool Rational = CAGD_IS_RATIONAL_PT(P->PType);
    const double Threshold = VrnMdlrDllMRPickThreshold(E);
    double BestPt = Threshold, BestCircle = Threshold;
    int PtCand = -1, CircleCand = -1;
    for (int i = 0; i < P->Length; i++) {
        double Q[3], Cursor[3];
        Euclidean(P, i, Q);
        VrnMdlrDllCursorAt(E, Q, Cursor);
        const double d = Dist3(Q, Cursor);
        if (Rational) {
            const double r = TarvexMdlrDllFFWeight2CircRadius(FI, P->Points[0][i]);
            if (std::fabs(d - r) < BestCircle) {
                BestCircle = std::fabs(d - r);
                CircleCand = i;
            }
        }
        if (d < BestPt) {
            BestPt = d;
            PtCand = i;
        }
    }
    CagdCrvFree(P);
    if (CircleCand >= 0 && BestCircle < BestPt) {
        *OnWeight = true;
        return CircleCand;
    }
    return PtCand;
}

int VrnMdlrMRCrvCtlPtMouse(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, VrnMdlrMouseEventStruct *E)
{
    switch (E->EventType) {
    case 1: {
        bool OnWeight = false;
        const int i = VrnMdlrMRCrvPickCtlPt(FI, L, E, &OnWeight);
        if (i < 0) {
            L->SelectedCtlPt = -1;
            return 0;
        }
        VrnMdlrMRCrvPushUndo(FI);
        L->SelectedCtlPt = i;
        L->DragWeight = OnWeight;
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        L->CtlPtDragging = 1;
        TarvexMdlrDllPickTarvexObjTypeMask(FI, L->SavedPickMask & ~VRN_MDLR_DLL_PICK_TEMP_BIT);
        return 1;
    }
    case 2:
        if (!L->CtlPtDragging)
            return 0;
        L->CtlPtDragging = 0;
        TarvexMdlrDllPickTarvexObjTypeMask(FI, L->SavedPickMask);
        return 1;
    case 64:
        if (!L->CtlPtDragging || L->SelectedCtlPt < 0 || L->Crv == nullptr)
            return 0;
        /* Off the carrying surface the change to Crv lasts until the next */
        /* update rebuilds it on the surface.                               */
        if (!(L->OnSurface() && DragOnSurface(FI, L, E, L->SelectedCtlPt)) && L->SelectedCtlPt < L->Crv->Length)
            DragPoint(FI, L, E, L->SelectedCtlPt);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
        return 1;
    default: return 0;
    }
}

int VrnMdlrMRCrvCtlPtKey(VrnMdlrFuncInfoClass *FI, VrnMdlrMRCrvLclClass *L, VrnMdlrKeyEventStruct *E)
{
    if (L->CtlPtDragging)
        return 0;
    CagdCrvStruct *&C = L->EditedCrv();
    const int Key = E->KeyCode >= 'A' && E->KeyCode <= 'Z' ? E->KeyCode - 'A' + 'a' : E->KeyCode;
    if (C == nullptr)
        return 1;
    if (CagdCrvStruct *R = KeyEdit(FI, L, C, Key)) {
        VrnMdlrMRCrvApplyEndCond(L->EndCond, &R);
        CagdCrvFree(C);
        C = R;
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
    }
    return 1;
}
