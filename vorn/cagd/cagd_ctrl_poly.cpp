/* Control polygons and meshes as Euclidean polylines. */
#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* A polyline through n points picked by Index(i). */
template <typename IndexF>
CagdPolylineStruct *PolyOf(CagdRType *const *Points, CagdPointType PType, int n, IndexF Index)
{
    CagdPolylineStruct *Poly = CagdPolylineNew(n);
    if (Poly == nullptr)
        return nullptr;
    for (int i = 0; i < n; i++)
        CagdCoerceToE3(Poly->Polyline[i].Pt, Points, Index(i), PType);
    return Poly;
}

} // namespace

CagdPolylineStruct *CagdCrv2CtrlPoly(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    // Power basis coefficients are not points of a control polygon, so such a curve is converted
    // to Bezier form first. Bzr is null for the other types and C then refers to the caller's
    // curve.
    CagdCrvStruct *Bzr = Crv->GType == CAGD_CPOWER_TYPE ? CagdCnvrtPwr2BzrCrv(Crv) : nullptr;
    const CagdCrvStruct *C = Bzr != nullptr ? Bzr : Crv;
    // A periodic curve gets one more point, which the modulo maps back to the first. Four points
    // are visited as 0, 1, 2, 3, 0.
    const int n = C->Length, Num = n + (C->Periodic ? 1 : 0);
    CagdPolylineStruct *Poly = PolyOf(C->Points, C->PType, Num, [n](int i) { return i % n; });
    CagdCrvFree(Bzr);
    return Poly;
}

CagdPolylineStruct *CagdSrf2CtrlMesh(const CagdSrfStruct *Srf)
{
    if (!SrfOk(Srf))
        return nullptr;
    CagdSrfStruct *Bzr = Srf->GType == CAGD_SPOWER_TYPE ? CagdCnvrtPwr2BzrSrf(Srf) : nullptr;
    const CagdSrfStruct *S = Bzr != nullptr ? Bzr : Srf;
    const int UL = S->ULength, VL = S->VLength;
    const int UNum = UL + (S->UPeriodic ? 1 : 0), VNum = VL + (S->VPeriodic ? 1 : 0);
    CagdPolylineStruct *Head = nullptr, *Tail = nullptr;
    bool Ok = true;
    // Appends at the tail to keep the order. A failed polyline clears Ok, which ends both loops
    // and has the partial list freed below.
    auto Add = [&](CagdPolylineStruct *P) {
        if (P == nullptr) {
            Ok = false;
            return;
        }
        (Tail == nullptr ? Head : Tail->Pnext) = P;
        Tail = P;
    };
    // First one polyline per row along U, then one per column along V. A mesh of 3 by 2 points
    // gives 2 + 3 = 5.
    for (int j = 0; j < VL && Ok; j++)
        Add(PolyOf(S->Points, S->PType, UNum, [=](int i) { return i % UL + j * UL; }));
    for (int i = 0; i < UL && Ok; i++)
        Add(PolyOf(S->Points, S->PType, VNum, [=](int j) { return i + (j % VL) * UL; }));
    CagdSrfFree(Bzr);
    if (!Ok) {
        CagdPolylineFreeList(Head);
        return nullptr;
    }
    return Head;
}
