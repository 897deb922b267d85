/* Curves taken from surfaces: iso curves, boundaries, mesh rows and knot
 * lines. */
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

CagdCrvStruct *CagdCrvFromSrf(const CagdSrfStruct *Srf, CagdRType t, CagdSrfDirType Dir)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return nullptr;
    const bool U = Dir == CAGD_CONST_U_DIR;
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    // A parameter that ClampParam rejects ends the call with the error for that direction, before
    // anything is allocated.
    if (!ClampParam(t, U ? UMin : VMin, U ? UMax : VMax)) {
        CagdFatalError(U ? CAGD_ERR_U_NOT_IN_SRF : CAGD_ERR_V_NOT_IN_SRF);
        return nullptr;
    }
    /* Each curve of the fixed direction evaluated at t gives one control   */
    /* point of the iso curve (homogeneously).                              */
    CagdCrvStruct *Fixed = SrfToDirCrvs(Srf, Dir);
    if (Fixed == nullptr)
        return nullptr;
    // Fixing u leaves a curve that runs along v, so length, order, periodicity and knots come from
    // the other direction than Dir.
    const int Len = U ? Srf->VLength : Srf->ULength, Order = U ? Srf->VOrder : Srf->UOrder;
    const CagdBType Periodic = U ? Srf->VPeriodic : Srf->UPeriodic;
    const CagdGeomType Kind = Srf->GType == CAGD_SBSPLINE_TYPE ? CAGD_CBSPLINE_TYPE
                              : Srf->GType == CAGD_SPOWER_TYPE ? CAGD_CPOWER_TYPE
                                                               : CAGD_CBEZIER_TYPE;
    CagdCrvStruct *Crv = NewCrv(Kind, Srf->PType, Len, Order, Periodic,
                                Kind == CAGD_CBSPLINE_TYPE ? (U ? Srf->VKnotVector : Srf->UKnotVector) : nullptr);
    if (Crv != nullptr) {
        CagdRType R[CAGD_MAX_PT_SIZE];
        int i = 0;
        // The position in the list is the control point index, so the list must follow the mesh
        // order of the remaining direction. R keeps the surface's point type, so weights pass
        // through undivided.
        for (const CagdCrvStruct *F = Fixed; F != nullptr; F = F->Pnext, i++) {
            CagdCrvEvalToData(F, t, R);
            SetCtlPt(Crv->Points, i, Srf->PType, R);
        }
    }
    CagdCrvFreeList(Fixed);
    return Crv;
}

CagdBType CagdBndryCrvsFromSrf(const CagdSrfStruct *Srf, CagdCrvStruct *Crvs[4])
{
    if (Crvs == nullptr || !SrfOk(Srf))
        return 0;
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    // The slots go round the domain: v minimum, u maximum, v maximum, u minimum. Each curve keeps
    // the surface's own parameter direction, so slots 2 and 3 run against that round.
    Crvs[0] = CagdCrvFromSrf(Srf, VMin, CAGD_CONST_V_DIR);
    Crvs[1] = CagdCrvFromSrf(Srf, UMax, CAGD_CONST_U_DIR);
    Crvs[2] = CagdCrvFromSrf(Srf, VMax, CAGD_CONST_V_DIR);
    Crvs[3] = CagdCrvFromSrf(Srf, UMin, CAGD_CONST_U_DIR);
    if (Crvs[0] && Crvs[1] && Crvs[2] && Crvs[3])
        return 1;
    // The result is all four curves or none. Those that were made are freed and every slot is set
    // to null.
    for (int i = 0; i < 4; i++) {
        CagdCrvFree(Crvs[i]);
        Crvs[i] = nullptr;
    }
    return 0;
}

CagdCrvStruct *CagdCrvFromMesh(const CagdSrfStruct *Srf, int Index, CagdSrfDirType Dir)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return nullptr;
    /* Dir U: column Index, a curve along V. */
    const CagdSrfDirType Along = Dir == CAGD_CONST_U_DIR ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR;
    // SrfToDirCrvs gives one curve per index of the other direction, so curves along v are counted
    // by ULength. In a mesh of 4 by 3 points, Dir U accepts Index 0 to 3.
    const int Num = Along == CAGD_CONST_V_DIR ? Srf->ULength : Srf->VLength;
    if (Index < 0 || Index >= Num) {
        CagdFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return nullptr;
    }
    CagdCrvStruct *All = SrfToDirCrvs(Srf, Along), *Res = nullptr;
    if (All != nullptr) {
        CagdCrvStruct *Nth = static_cast<CagdCrvStruct *>(CagdListNth(All, Index));
        // The row is copied because the whole list, including this entry, is freed below. The
        // result is a curve through mesh points as control points, not an iso curve of the
        // surface.
        Res = Nth ? CagdCrvCopy(Nth) : nullptr;
    }
    CagdCrvFreeList(All);
    return Res;
}

CagdBType CagdSrf2KnotCurves(const CagdSrfStruct *Srf, CagdCrvStruct **UCrvs, CagdCrvStruct **VCrvs)
{
    // Each output that was supplied is cleared before any check, so the caller sees null lists,
    // not old pointers, when the call fails.
    if (UCrvs != nullptr)
        *UCrvs = nullptr;
    if (VCrvs != nullptr)
        *VCrvs = nullptr;
    if (UCrvs == nullptr || VCrvs == nullptr || !SrfOk(Srf))
        return 0;
    // Bezier and power surfaces have no interior knots. This is success with two empty lists, not
    // an error.
    if (Srf->GType != CAGD_SBSPLINE_TYPE)
        return 1;
    auto Lines = [&](const CagdRType *KV, int Length, int Order, CagdBType Periodic, CagdSrfDirType Dir) {
        CagdCrvStruct *Head = nullptr, *Tail = nullptr;
        const int Last = EvalLen(Length, Order, Periodic);
        // KV[Order - 1] and KV[Last] bound the domain, so the scan covers only the knots between
        // them.
        for (int i = Order; i < Last; i++) {
            // Gives one curve per distinct interior knot. With order 3, Last = 5 and knots 0 0 0
            // 0.5 0.5 1 1 1, index 3 yields a curve at 0.5 and index 4 is skipped as a repeat. A
            // knot equal to the domain end is skipped as well.
            if (KV[i] == KV[i - 1] || KV[i] == KV[Last])
                continue;
            CagdCrvStruct *C = CagdCrvFromSrf(Srf, KV[i], Dir);
            // A curve that cannot be made is left out and the scan goes on, so the function may
            // return 1 with a shorter list.
            if (C == nullptr)
                continue;
            (Tail == nullptr ? Head : Tail->Pnext) = C;
            Tail = C;
        }
        return Head;
    };
    *UCrvs = Lines(Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic, CAGD_CONST_U_DIR);
    *VCrvs = Lines(Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic, CAGD_CONST_V_DIR);
    return 1;
}

namespace {

/* A curve sampled into a polyline: each knot span (the whole domain for   */
/* Bezier and power curves) cut evenly, once for linear curves.             */
CagdPolylineStruct *CrvToPolyline(const CagdCrvStruct *Crv)
{
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    std::vector<CagdRType> Breaks = {TMin};
    if (Crv->GType == CAGD_CBSPLINE_TYPE) {
        // The strict comparisons drop repeated knots and those at the domain ends, so no span has
        // zero length.
        const int Last = EvalLen(Crv->Length, Crv->Order, Crv->Periodic);
        for (int i = Crv->Order; i < Last; i++)
            if (Crv->KnotVector[i] > Breaks.back() && Crv->KnotVector[i] < TMax)
                Breaks.push_back(Crv->KnotVector[i]);
    }
    Breaks.push_back(TMax);
    // Order 2 is straight within a span, so its ends suffice. An order 3 curve with 2 spans gets 2
    // * 8 + 1 = 17 points, the extra one being the end of the domain.
    const int Cuts = Crv->Order <= 2 ? 1 : 8, Spans = static_cast<int>(Breaks.size()) - 1;
    CagdPolylineStruct *Poly = CagdPolylineNew(Spans * Cuts + 1);
    if (Poly == nullptr)
        return nullptr;
    int n = 0;
    // c stops short of Cuts, so a break shared by two spans is sampled once, as the start of the
    // later span.
    for (int s = 0; s < Spans; s++)
        for (int c = 0; c < Cuts; c++)
            CagdCrvEvalE3(Crv, Breaks[s] + (Breaks[s + 1] - Breaks[s]) * c / Cuts, Poly->Polyline[n++].Pt);
    // The last point is evaluated at TMax itself, not at a computed sum that rounding could push
    // past the domain.
    CagdCrvEvalE3(Crv, TMax, Poly->Polyline[n].Pt);
    return Poly;
}

} // namespace

CagdPolylineStruct *CagdSrf2KnotLines(const CagdSrfStruct *Srf)
{
    CagdCrvStruct *UCrvs, *VCrvs;
    // The call sets both pointers even when it fails, so they need no initial value.
    if (!CagdSrf2KnotCurves(Srf, &UCrvs, &VCrvs))
        return nullptr;
    CagdPolylineStruct *Head = nullptr, *Tail = nullptr;
    // Lines at constant u come first, then those at constant v, each group in rising knot order. A
    // null result can mean failure or simply a surface without interior knots.
    for (CagdCrvStruct *List : {UCrvs, VCrvs})
        for (const CagdCrvStruct *C = List; C != nullptr; C = C->Pnext) {
            CagdPolylineStruct *P = CrvToPolyline(C);
            if (P == nullptr)
                continue;
            (Tail == nullptr ? Head : Tail->Pnext) = P;
            Tail = P;
        }
    // The polylines hold their own sampled points, so the curves are no longer needed.
    CagdCrvFreeList(UCrvs);
    CagdCrvFreeList(VCrvs);
    return Head;
}
