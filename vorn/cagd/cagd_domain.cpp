/* Parameter domains of curves and surfaces, and their affine resetting. */
#include <cmath>

#include "cagd/cagd_internal.h"

namespace vrn_cagd {

// Works out the parameter interval on which a curve, or one direction of a surface, is defined,
// and moves B-spline knots onto a new interval. Bezier and power bases are fixed to [0, 1]; a
// B-spline's ends are read from its knots, so order 4 with 5 points gives KV[3] to KV[5], or KV[3]
// to KV[8] when periodic. Evaluation goes through CrvParam and SrfParams, which refuse an unusable
// domain and clamp the parameter. The domain queries check only the record's shape and return the
// ends as stored, while the setters check the whole record and then rewrite its knots in place.
void DirDomain(BasisKind Kind, const CagdRType *KV, int Length, int Order, CagdBType Periodic, CagdRType *TMin,
               CagdRType *TMax)
{
    if (Kind != BASIS_BSPLINE) {
        *TMin = 0.0;
        *TMax = 1.0;
        return;
    }
    *TMin = KV[Order - 1];
    *TMax = KV[EvalLen(Length, Order, Periodic)];
}

namespace {

/* One direction's domain for a point: finite and not empty, else reported. */
bool PointDomain(BasisKind Kind, const CagdRType *KV, int Length, int Order, CagdBType Periodic, CagdRType &TMin,
                 CagdRType &TMax)
{
    DirDomain(Kind, KV, Length, Order, Periodic, &TMin, &TMax);
    // The comparison alone would let an infinite end through; being strict, it also refuses an
    // empty domain such as [2, 2].
    if (std::isfinite(TMin) && std::isfinite(TMax) && TMin < TMax)
        return true;
    CagdFatalError(CAGD_ERR_WRONG_KNOT_VECTOR);
    return false;
}

/* t clamped into [TMin, TMax]; false, reported with Code, when it lay outside. */
bool Clamp(CagdRType &t, CagdRType TMin, CagdRType TMax, int Code)
{
    if (ClampParam(t, TMin, TMax))
        return true;
    CagdFatalError(Code);
    return false;
}

} // namespace

// The return value tells whether the domain is usable, InDomain whether t lay in it. InDomain is
// written only on true, so callers set it beforehand.
bool CrvParam(const CagdCrvStruct *Crv, CagdRType &t, bool &InDomain)
{
    CagdRType TMin, TMax;
    if (!PointDomain(CrvBasisKind(Crv), Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic, TMin, TMax))
        return false;
    InDomain = Clamp(t, TMin, TMax, CAGD_ERR_T_NOT_IN_CRV);
    return true;
}

bool SrfParams(const CagdSrfStruct *Srf, CagdRType &u, CagdRType &v, bool &InDomain)
{
    CagdRType UMin, UMax, VMin, VMax;
    const BasisKind Kind = SrfBasisKind(Srf);
    if (!PointDomain(Kind, Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic, UMin, UMax) ||
        !PointDomain(Kind, Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic, VMin, VMax))
        return false;
    // Two separate initialisers rather than one && expression: v must be clamped even when u lay
    // outside, since evaluation goes on with both.
    const bool UIn = Clamp(u, UMin, UMax, CAGD_ERR_U_NOT_IN_SRF), VIn = Clamp(v, VMin, VMax, CAGD_ERR_V_NOT_IN_SRF);
    InDomain = UIn && VIn;
    return true;
}

} // namespace vrn_cagd

using namespace vrn_cagd;

void CagdCrvDomain(const CagdCrvStruct *Crv, CagdRType *TMin, CagdRType *TMax)
{
    CagdRType Dummy0, Dummy1;
    // Either output may be null; a local then takes the value, so the code below can write through
    // both pointers.
    TMin = TMin != nullptr ? TMin : &Dummy0;
    TMax = TMax != nullptr ? TMax : &Dummy1;
    if (!CrvShapeOk(Crv)) {
        *TMin = *TMax = 0.0;
        return;
    }
    DirDomain(CrvBasisKind(Crv), Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic, TMin, TMax);
}

void CagdSrfDomain(const CagdSrfStruct *Srf, CagdRType *UMin, CagdRType *UMax, CagdRType *VMin, CagdRType *VMax)
{
    CagdRType Dummy[4];
    UMin = UMin != nullptr ? UMin : &Dummy[0];
    UMax = UMax != nullptr ? UMax : &Dummy[1];
    VMin = VMin != nullptr ? VMin : &Dummy[2];
    VMax = VMax != nullptr ? VMax : &Dummy[3];
    if (!SrfShapeOk(Srf)) {
        *UMin = *UMax = *VMin = *VMax = 0.0;
        return;
    }
    const BasisKind Kind = SrfBasisKind(Srf);
    DirDomain(Kind, Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic, UMin, UMax);
    DirDomain(Kind, Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic, VMin, VMax);
}

namespace {

bool SetDirDomain(CagdRType *KV, int Length, int Order, CagdBType Periodic, CagdRType TMin, CagdRType TMax)
{
    // Negated so that a NaN end is refused along with an empty or reversed range.
    if (!(TMin < TMax)) {
        CagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    // The length counts the extra periodic knots: 5 points of order 4 have 12, and 12 - 4 = 8 is
    // again the index of the domain's end.
    BspKnotAffineTransOrder2(KV, Order, KVLen(Length, Order, Periodic), TMin, TMax);
    return true;
}

} // namespace

// Returns the record it was given on success and failure alike, so the result doesn't tell whether
// the knots changed.
CagdCrvStruct *CagdCrvSetDomain(CagdCrvStruct *Crv, CagdRType TMin, CagdRType TMax)
{
    if (!CrvOk(Crv))
        return Crv;
    if (Crv->GType != CAGD_CBSPLINE_TYPE) {
        CagdFatalError(CAGD_ERR_BSP_CRV_EXPECT);
        return Crv;
    }
    SetDirDomain(Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic, TMin, TMax);
    return Crv;
}

CagdSrfStruct *CagdSrfSetDomain(CagdSrfStruct *Srf, CagdRType UMin, CagdRType UMax, CagdRType VMin, CagdRType VMax)
{
    if (!SrfOk(Srf))
        return Srf;
    if (Srf->GType != CAGD_SBSPLINE_TYPE) {
        CagdFatalError(CAGD_ERR_BSP_SRF_EXPECT);
        return Srf;
    }
    // A refused u range leaves the v knots untouched as well.
    if (SetDirDomain(Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic, UMin, UMax))
        SetDirDomain(Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic, VMin, VMax);
    return Srf;
}
