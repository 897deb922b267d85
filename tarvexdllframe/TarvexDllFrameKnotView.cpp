/* The editors of a whole tensor-product geometry in the view: the knot
 * sequence and the basis functions of one direction drawn above the
 * control mesh, facing the viewer, and Ctrl+Shift drags of the control
 * points and of the inner knots along the knot axis. */
#include "TarvexDllFrame.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/cagd_types.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* The rotation of the active view, false without a view. */
bool ViewRotation(VrnMdlrFuncInfoClass *FI, VrnMatType R)
{
    VrnMatType View;
    if (!TarvexMdlrDllGetViewMat(FI, &View))
        return false;
    MatRotateFactorMatrix(View, R);
    return true;
}

/* The place on the knot axis of knot value t of the shown knots K (n of */
/* them, order k): the domain spans the axis.                             */
void AxisPoint(const VrnMdlrDllKnotViewStruct *L, const double *K, int n, int k, double t, double P[3])
{
    const double t0 = K[k - 1], t1 = K[n - k];
    const double f = t1 != t0 ? (t - t0) / (t1 - t0) : 0.0;
    for (int c = 0; c < 3; c++)
        P[c] = L->AxisStart[c] + f * (L->AxisEnd[c] - L->AxisStart[c]);
}

/* The inner knot whose place on the knot axis is nearest to P; -1 when  */
/* the shown knots have none.                                              */
int NearestKnot(const VrnMdlrDllKnotViewStruct *L, const double *P)
{
    if (L->Knots == nullptr)
        return -1;
    const double *K = L->Knots->GetNumericVals();
    const int n = L->Knots->Length, k = L->Order;
    if (k < 1 || n - k <= k)
        return -1;
    int Best = -1;
    double BestD = VRN_MDLR_DLL_INFINITY;
    for (int i = k; i < n - k; i++) {
        double Q[3];
        AxisPoint(L, K, n, k, K[i], Q);
        const double d = (Q[0] - P[0]) * (Q[0] - P[0]) + (Q[1] - P[1]) * (Q[1] - P[1]) + (Q[2] - P[2]) * (Q[2] - P[2]);
        if (d < BestD)
            BestD = d, Best = i;
    }
    return Best;
}

/* Where along the knot axis (0 its start, 1 its end) the mouse lies: the */
/* point of the axis nearest the line of sight through the cursor. The    */
/* event's point is another object's when one lies near the cursor, so it */
/* serves only when the line of sight runs along the axis.                 */
double AxisFraction(const VrnMdlrMouseEventStruct *Ev, const VrnMdlrDllKnotViewStruct *L)
{
    double A[3], W[3], D[3] = {0.0, 0.0, 0.0};
    for (int c = 0; c < 3; c++)
        A[c] = L->AxisEnd[c] - L->AxisStart[c];
    VrnMatType Inv;
    VrnPtType Near = {Ev->X, Ev->Y, 0.0}, Far = {Ev->X, Ev->Y, 1.0}, R0, R1;
    if (MatInverseMatrix(Ev->ViewMat, Inv)) {
        MatMultPtby4by4(R0, Near, Inv);
        MatMultPtby4by4(R1, Far, Inv);
        for (int c = 0; c < 3; c++)
            D[c] = R1[c] - R0[c];
    }
    auto Dot = [](const double *a, const double *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    const double AA = Dot(A, A), AD = Dot(A, D), DD = Dot(D, D), Det = AA * DD - AD * AD;
    if (AA <= 0.0)
        return 0.0;
    if (!(DD > 0.0) || Det <= 1e-12 * AA * DD) {
        for (int c = 0; c < 3; c++)
            W[c] = Ev->Point[c] - L->AxisStart[c];
        return Dot(A, W) / AA;
    }
    for (int c = 0; c < 3; c++)
        W[c] = R0[c] - L->AxisStart[c];
    return (DD * Dot(A, W) - AD * Dot(D, W)) / Det;
}

/* The dragged knot moved to where the mouse falls along the knot axis. */
bool MoveKnot(VrnMdlrFuncInfoClass *FI, VrnMdlrDllKnotViewStruct *L, VrnMdlrDllDragStruct &Drag,
              const VrnMdlrMouseEventStruct *Ev)
{
    TarvexMdlrDllListValsClass *List = L->Knots;
    if (List == nullptr || L->EndCond != 0)
        return false;
    const int n = List->Length, k = L->Order, i0 = Drag.Index;
    if (k < 1 || n - k <= k || i0 < k || i0 >= n - k)
        return false;
    double *K = List->GetNumericVals();
    const double t0 = K[k - 1], t1 = K[n - k];
    const double t = t0 + (t1 - t0) * AxisFraction(Ev, L);
    Drag.Index = VrnMdlrDllMoveKnot(K, n, k, i0, t, L->PickDist);
    VrnMdlrDllWriteParam(FI, L->KnotsIdx, List);
    return true;
}

} // namespace

void VrnMdlrDllMeshViewBox(VrnMdlrFuncInfoClass *FI, CagdRType *const *Points, int n, CagdPointType PType,
                           CagdBBoxStruct *Box)
{
    for (int c = 0; c < 3; c++)
        Box->Min[c] = Box->Max[c] = 0.0;
    VrnMatType R;
    if (!ViewRotation(FI, R))
        MatGenUnitMat(R);
    for (int i = 0; i < n; i++) {
        CagdRType E3[3];
        VrnPtType Seen;
        CagdCoerceToE3(E3, Points, i, PType);
        MatMultPtby4by4(Seen, E3, R);
        for (int c = 0; c < 3; c++) {
            Box->Min[c] = std::min(Box->Min[c], Seen[c]);
            Box->Max[c] = std::max(Box->Max[c], Seen[c]);
        }
    }
}

void VrnMdlrDllShowKnotView(VrnMdlrFuncInfoClass *FI, VrnMdlrDllKnotViewStruct *L, int k, int n, int EndCond,
                            const CagdRType *KV, const CagdBBoxStruct *Box)
{
    const auto *Sys = static_cast<const VrnMdlrSystemPropsStruct *>(TarvexMdlrDllGetTarvexSystemProps(FI));
    const double s = 0.1 * (Sys != nullptr ? Sys->RelPtSize : 1.0);
    VrnMatType R, I;
    if (!ViewRotation(FI, R) || !MatInverseMatrix(R, I)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to process view. Cannot display knot sequence and basis functions.");
        return;
    }
    const int m = EndCond == 3 ? n + k - 1 : n;
    /* The domain [t0, t1] spans the box's width, above the box, in a     */
    /* plane facing the viewer; the mouse handler maps the axis back.      */
    const double t0 = KV[k - 1], t1 = KV[m], Y = (k + 1) * s + Box->Max[1];
    const double Width = Box->Max[0] - Box->Min[0], Height = Box->Max[1] - Box->Min[1];
    VrnMatType Dom, Sc, Tr, M;
    MatGenMatTrans(-t0, 0.0, 0.0, Dom);
    MatGenMatScale(t1 > t0 ? Width / (t1 - t0) : Width, Height, 1.0, Sc);
    MatGenMatTrans(Box->Min[0], Y, 0.0, Tr);
    MatMultTwo4by4(M, Dom, Sc);
    MatMultTwo4by4(M, M, Tr);
    MatMultTwo4by4(M, M, I);

    const double MidZ = 0.5 * (Box->Min[2] + Box->Max[2]);
    const VrnPtType Start = {Box->Min[0], Y, MidZ}, End = {Box->Max[0], Y, MidZ};
    MatMultPtby4by4(L->AxisStart, Start, I);
    MatMultPtby4by4(L->AxisEnd, End, I);
    IPObjectStruct *Axis = IPGenCRVObject(CagdMergePtPt2(L->AxisStart, L->AxisEnd));
    IPSetObjectName(Axis, "KnotAxis");
    TarvexMdlrDllAddTempDisplayObject(FI, Axis, false, 3, 1, false);
    VrnMdlrDllShowBasis(FI, k, m, KV, s, M, EndCond == 0);
}

int VrnMdlrDllKnotViewMouse(VrnMdlrMouseEventStruct *Ev, VrnMdlrDllDragStruct &Drag, VrnMdlrDllKnotViewStruct *L,
                            TarvexMdlrDllListValsClass *CtlPts, int CtlPtsIdx)
{
    auto *FI = static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner);
    auto Press = [&](bool *Knot) {
        const IPObjectStruct *Obj = Ev->Object;
        if (IP_IS_POINTLIST_OBJ(Obj))
            return VrnMdlrDllNearestVertex(Obj, Ev, L->PickDist, false, CtlPts->Length);
        /* The knot marks move knots only under general end conditions.    */
        *Knot = true;
        const bool Marks = Obj->ObjName != nullptr && strcasecmp(Obj->ObjName, VRN_MDLR_DLL_KNOTS_NAME) == 0;
        return Marks && L->EndCond == 0 ? NearestKnot(L, Ev->Point) : -1;
    };
    return VrnMdlrDllDragEvent(Ev, Drag, CtlPts, CtlPtsIdx, Press,
                               [&](const double *) { return MoveKnot(FI, L, Drag, Ev); });
}
