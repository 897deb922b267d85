/* The curve editor in the view: the knot sequence and the basis functions
 * drawn beside the curve, and Ctrl+Shift drags of its control points and
 * of its inner knots along the knot line. */
#include "TarvexDllCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <strings.h>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"
#include "vorn/user_cnvrt.h"

namespace {

/* The name of the knot marks, by which a press finds them. */
constexpr const char *BasisKnotsName = "KnotSeq";

/* The vertex of the point list Obj nearest to P within the pick distance, */
/* counted over all its polygons and clamped to the control points; -1    */
/* when none is that near.                                                  */
int NearestListVertex(const VrnMdlrCrvEditCrvLclClass *L, const IPObjectStruct *Obj, const double *P)
{
    int Best = -1, i = 0;
    double BestD = L->PickDist * L->PickDist;
    for (const IPPolygonStruct *Pl = Obj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, i++) {
            const double d = (V->Coord[0] - P[0]) * (V->Coord[0] - P[0]) + (V->Coord[1] - P[1]) * (V->Coord[1] - P[1]) +
                             (V->Coord[2] - P[2]) * (V->Coord[2] - P[2]);
            if (d < BestD)
                BestD = d, Best = i;
            if (V->Pnext == Pl->PVertex)
                break;
        }
    return Best < 0 ? -1 : std::min(Best, L->CtlPts->Length - 1);
}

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
    double t = t0 + (DD > 0.0 ? (t1 - t0) * (D[0] * M[0] + D[1] * M[1]) / DD : 0.0);
    t = std::clamp(t, std::min(t0, t1), std::max(t0, t1));
    for (int i = 0; i < n; i++)
        if (i != i0 && std::fabs(K[i] - t) < L->PickDist) {
            t = K[i];
            break;
        }
    K[i0] = t;
    /* The knots between the old and the new place move over by one.      */
    int i = i0;
    for (; i > k && K[i - 1] > t; i--)
        K[i] = K[i - 1];
    for (; i < n - k - 1 && K[i + 1] < t; i++)
        K[i] = K[i + 1];
    K[i] = t;
    L->Drag.Index = i;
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
            return NearestListVertex(L, Obj, Ev->Point);
        /* The knot marks move knots only under general end conditions.   */
        *Knot = true;
        const bool Marks = Obj->ObjName != nullptr && strcasecmp(Obj->ObjName, BasisKnotsName) == 0;
        return Marks && L->EndCond == 0 ? NearestKnot(L, Ev->Point) : -1;
    };
    return VrnMdlrCrvDragEvent(Ev, L->Drag, L->CtlPts, 6, Press, [&](const double *P) { return MoveKnot(FI, L, P); });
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
    auto Transformed = [&](IPObjectStruct *Obj) {
        IPObjectStruct *Out = GMTransformObject(Obj, M);
        IPFreeObject(Obj);
        return Out;
    };

    CagdCrvStruct *Marks = BspGenKnotsGeometryAsCurves(k, Len, KV, s);
    IPPolygonStruct *Lines = UserCnvrtLinBspCrvs2VornPolylines(Marks, true);
    CagdCrvFreeList(Marks);
    if (Lines != nullptr) {
        IPObjectStruct *Knots = Transformed(IPGenPOLYLINEObject(Lines));
        IPSetObjectName(Knots, BasisKnotsName);
        if (EndCond == 0)
            TarvexMdlrDllAddTempDisplayObject(FI, Knots, false, 3, 3, false);
        else
            TarvexMdlrDllAddTempDisplayObject(FI, Knots, false, 1, 1, false);
    }

    if (CagdCrvStruct *Funcs = BspGenBasisFuncsAsCurves(k, Len, KV)) {
        IPObjectStruct *List = Transformed(IPLnkListToListObject(Funcs, IP_OBJ_CURVE));
        for (int i = 0; IPObjectStruct *F = IPListObjectGet(List, i); i++) {
            char Name[32];
            std::snprintf(Name, sizeof(Name), "BasisFunc%d", i + 2);
            IPSetObjectName(F, Name);
            const int j = i + 1;
            AttrIDSetObjectRGBColor(F, j & 1 ? 255 : 128, j & 2 ? 255 : 128, j & 4 ? 255 : 128);
        }
        TarvexMdlrDllAddTempDisplayObject(FI, List, false, 3, 0, false);
    }
    VornFree(OwnKV);
}
