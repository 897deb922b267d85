/* The curve editor in the view: the knot sequence and the basis functions
 * drawn beside the curve, and Ctrl+Shift drags of its control points and
 * of its inner knots along the knot line. */
#include "TarvexDllCurves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <strings.h>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* The knots' domain: knot Order - 1 to knot n - Order of the n knots. */
void KnotDomain(const double *K, int n, int k, double *t0, double *t1)
{
    *t0 = K[k - 1];
    *t1 = K[n - k];
}

/* The inner knot whose place on the knot line is nearest to P in x and y; */
/* -1 when the curve has none.                                              */
int NearestKnot(const VrnMdlrCrvEditCrvLclClass *L, const double *P)
{
    const double *K = L->Knots->GetNumericVals();
    const int n = L->Knots->Length, k = L->Order;
    if (k < 1 || n - k <= k)
        return -1;
    double t0, t1;
    KnotDomain(K, n, k, &t0, &t1);
    int Best = -1;
    double BestD = VRN_MDLR_DLL_INFINITY;
    for (int i = k; i < n - k; i++) {
        const double t = t1 != t0 ? (K[i] - t0) / (t1 - t0) : 0.0;
        const double x = L->P1[0] + t * (L->P2[0] - L->P1[0]) - P[0], y = L->P1[1] + t * (L->P2[1] - L->P1[1]) - P[1];
        if (x * x + y * y < BestD)
            BestD = x * x + y * y, Best = i;
    }
    return Best;
}

/* The dragged knot moved to where the mouse at P (taken along the view   */
/* onto z = 0) falls on the knot line, kept inside the domain and snapped */
/* onto a knot within the pick distance; the list sorted again, the drag */
/* following the knot to its new place.                                    */
bool MoveKnot(VrnMdlrFuncInfoClass *FI, VrnMdlrCrvEditCrvLclClass *L, const double *P)
{
    const int n = L->Knots->Length, k = L->Order, i0 = L->Drag.Index;
    if (L->EndCond != 0 || k < 1 || n - k <= k || i0 < k || i0 >= n - k)
        return false;
    double Q[3] = {P[0], P[1], P[2]}, Dir[3] = {0.0, 0.0, 0.0};
    if (TarvexMdlrDllGetViewDir(FI, Dir) && Dir[2] != 0.0) {
        const double a = Q[2] / Dir[2];
        for (int c = 0; c < 3; c++)
            Q[c] -= a * Dir[c];
    }
    double *K = L->Knots->GetNumericVals();
    double t0, t1;
    KnotDomain(K, n, k, &t0, &t1);
    const double D[2] = {L->P2[0] - L->P1[0], L->P2[1] - L->P1[1]}, M[2] = {Q[0] - L->P1[0], Q[1] - L->P1[1]};
    const double DD = D[0] * D[0] + D[1] * D[1];
    const double t = t0 + (DD > 0.0 ? (t1 - t0) * (D[0] * M[0] + D[1] * M[1]) / DD : 0.0);
    L->Drag.Index = VrnMdlrDllMoveKnot(K, n, k, i0, t, L->PickDist);
    VrnMdlrDllWriteParam(FI, 5, L->Knots);
    return true;
}

/* The model axis pointing most upward in the view: 1 +X, 2 -X, 3 +Y, 4  */
/* -Y; 0 when there is no view.                                            */
int UpwardAxis(VrnMdlrFuncInfoClass *FI)
{
    VrnMatType View;
    if (!TarvexMdlrDllGetViewMat(FI, &View))
        return 0;
    const VrnVecType Dirs[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    int Axis = 0;
    double Best = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; i++) {
        VrnVecType Img;
        MatMultVecby4by4(Img, Dirs[i], View);
        if (Img[1] > Best)
            Best = Img[1], Axis = i + 1;
    }
    return Axis;
}

} // namespace

int VrnMdlrCrvEditCrvMouse(VrnMdlrMouseEventStruct *Ev)
{
    auto *FI = static_cast<VrnMdlrFuncInfoClass *>(Ev->Owner);
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrCrvEditCrvLclClass>(FI);
    if (L == nullptr)
        return false;
    auto Press = [&](bool *Knot) {
        const IPObjectStruct *Obj = Ev->Object;
        if (IP_IS_POINTLIST_OBJ(Obj))
            return VrnMdlrDllNearestVertex(Obj, Ev, L->PickDist, true, L->CtlPts->Length);
        /* The knot marks move knots only under general end conditions.   */
        *Knot = true;
        const bool Marks = Obj->ObjName != nullptr && strcasecmp(Obj->ObjName, VRN_MDLR_DLL_KNOTS_NAME) == 0;
        return Marks && L->EndCond == 0 ? NearestKnot(L, Ev->Point) : -1;
    };
    return VrnMdlrDllDragEvent(Ev, L->Drag, L->CtlPts, 6, Press, [&](const double *P) { return MoveKnot(FI, L, P); });
}

void VrnMdlrCrvEditCrvBasisView(VrnMdlrFuncInfoClass *FI, VrnMdlrCrvEditCrvLclClass *L, const CagdCrvStruct *Crv)
{
    const int Axis = UpwardAxis(FI);
    if (Axis == 0) {
        TarvexMdlrDllStatusPrintf(FI, 0, "View invalid.  Cannot display basis functions and knots.");
        return;
    }
    const auto *Sys = static_cast<const VrnMdlrSystemPropsStruct *>(TarvexMdlrDllGetTarvexSystemProps(FI));
    const double s = 0.1 * (Sys != nullptr ? Sys->RelPtSize : 1.0);
    /* A Bezier curve shows as the B-spline of its open uniform knots.     */
    const bool Bezier = Crv->GType == CAGD_CBEZIER_TYPE;
    const int EndCond = Bezier ? 1 : L->EndCond, k = Crv->Order;
    CagdRType *OwnKV = Bezier ? BspKnotUniformOpen(Crv->Length, k, nullptr) : nullptr;
    const CagdRType *KV = Bezier ? OwnKV : Crv->KnotVector;
    const int Len = Crv->Length + (Crv->Periodic ? k - 1 : 0);
    CagdBBoxStruct Box;
    CagdCrvBBox(Crv, &Box);
    double *P1 = L->P1, *P2 = L->P2;
    for (int c = 0; c < 3; c++)
        P1[c] = Box.Min[c], P2[c] = Box.Max[c];
    const double Gap = (k + 1) * s;
    double Angle = 0.0, Sx = 0.0;
    switch (Axis) {
    case 1: Angle = 90.0, P2[0] += Gap, P1[0] = P2[0], Sx = P2[1] - P1[1]; break;
    case 2: Angle = 270.0, P1[0] -= Gap, P2[0] = P1[0], Sx = P1[1] - P2[1]; break;
    case 3: P2[1] += Gap, P1[1] = P2[1], Sx = P2[0] - P1[0]; break;
    default: Angle = 180.0, P1[1] -= Gap, P2[1] = P1[1], Sx = P1[0] - P2[0]; break;
    }
    const double Sy = (Axis <= 2 ? -0.25 : 0.25) * std::fabs(Sx);
    P1[2] = P2[2] = 0.0;
    TarvexMdlrDllAddTempDisplayObject(FI, IPGenCRVObject(CagdMergePtPt2(P1, P2)), false, 3, 1, false);

    /* The curve's domain spans the knot line, whatever its knot values:  */
    /* the mouse handler maps the line back onto the domain so.            */
    const double t0 = KV[k - 1], t1 = KV[Len];
    VrnMatType Dom, Sc, Rot, Tr, M;
    MatGenMatTrans(-t0, 0.0, 0.0, Dom);
    MatGenMatScale(t1 > t0 ? Sx / (t1 - t0) : Sx, Sy, 1.0, Sc);
    MatGenMatRotZ1(Angle * M_PI / 180.0, Rot);
    MatGenMatTrans(std::min(P1[0], P2[0]), std::min(P1[1], P2[1]), 0.0, Tr);
    MatMultTwo4by4(M, Dom, Sc);
    MatMultTwo4by4(M, M, Rot);
    MatMultTwo4by4(M, M, Tr);
    VrnMdlrDllShowBasis(FI, k, Len, KV, s, M, EndCond == 0);
    VornFree(OwnKV);
}
