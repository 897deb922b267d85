/* The validity rule of curve and surface records: whole, where records
 * enter and at the entry of operations on them, and by shape, for every use. */
#include <cmath>

#include "cagd/cagd_internal.h"

namespace vrn_cagd {

namespace {

// Decides whether curves and surfaces are fit for use, giving 0 or the code of the first fault
// met. The shape checks look at type, coordinate arrays and sizes; the full checks run them first,
// because the scans of knots and coordinates rely on those pointers and lengths. The Ok forms
// reduce the code to a bool and can report it. Small helpers for directions, parameters and
// binomials follow.
bool PointsOk(CagdRType *const *Points, CagdPointType PType)
{
    for (int c = FirstCoord(PType); c <= LastCoord(PType); c++)
        if (Points[c] == nullptr)
            return false;
    return true;
}

/* No fault, or false after reporting it when asked. */
bool Passes(int Fault, bool Report)
{
    if (Fault != 0 && Report)
        CagdFatalError(Fault);
    return Fault == 0;
}

// Without knots there must be exactly one control point per order and no periodicity. A periodic
// B-spline may have fewer points than its order, as its indices wrap around.
bool DirSizesOk(CagdGeomType GType, int Length, int Order, CagdBType Periodic, const CagdRType *KV, bool Bsp)
{
    // The evaluators hold points and basis values in local arrays sized by CAGD_MAX_BSP_ORDER, so
    // a larger order would overrun them.
    if (Length < 1 || Order < 1 || Order > CAGD_MAX_BSP_ORDER)
        return false;
    if (!Bsp)
        return Order == Length && !Periodic;
    (void)GType;
    return KV != nullptr && (Periodic ? Length >= 2 : Length >= Order);
}

} // namespace

int CrvShapeFault(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr)
        return CAGD_ERR_UNDEF_CRV;
    if (Crv->GType != CAGD_CBEZIER_TYPE && Crv->GType != CAGD_CBSPLINE_TYPE && Crv->GType != CAGD_CPOWER_TYPE)
        return CAGD_ERR_UNDEF_CRV;
    // The type is checked before PointsOk, which derives its coordinate range from it.
    if (!CAGD_IS_VALID_PT_TYPE(Crv->PType) || !PointsOk(Crv->Points, Crv->PType))
        return CAGD_ERR_UNSUPPORT_PT;
    if (!DirSizesOk(Crv->GType, Crv->Length, Crv->Order, Crv->Periodic, Crv->KnotVector,
                    Crv->GType == CAGD_CBSPLINE_TYPE))
        return CAGD_ERR_WRONG_ORDER;
    return 0;
}

int SrfShapeFault(const CagdSrfStruct *Srf)
{
    if (Srf == nullptr)
        return CAGD_ERR_UNDEF_SRF;
    if (Srf->GType != CAGD_SBEZIER_TYPE && Srf->GType != CAGD_SBSPLINE_TYPE && Srf->GType != CAGD_SPOWER_TYPE)
        return CAGD_ERR_UNDEF_SRF;
    if (!CAGD_IS_VALID_PT_TYPE(Srf->PType) || !PointsOk(Srf->Points, Srf->PType))
        return CAGD_ERR_UNSUPPORT_PT;
    const bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE;
    if (!DirSizesOk(Srf->GType, Srf->ULength, Srf->UOrder, Srf->UPeriodic, Srf->UKnotVector, Bsp) ||
        !DirSizesOk(Srf->GType, Srf->VLength, Srf->VOrder, Srf->VPeriodic, Srf->VKnotVector, Bsp))
        return CAGD_ERR_WRONG_ORDER;
    return 0;
}

bool CrvShapeOk(const CagdCrvStruct *Crv, bool Report)
{
    return Passes(CrvShapeFault(Crv), Report);
}

bool SrfShapeOk(const CagdSrfStruct *Srf, bool Report)
{
    return Passes(SrfShapeFault(Srf), Report);
}

namespace {

// Accepts finite, non-decreasing knots with no value repeated more than Order times and a domain
// of positive length.
bool KVMonotone(const CagdRType *KV, int Len, int Order)
{
    if (!std::isfinite(KV[0]))
        return false;
    int Run = 1;
    for (int i = 1; i < Len; i++) {
        if (!std::isfinite(KV[i]) || KV[i] < KV[i - 1])
            return false;
        // Counts exact repeats: with Order 3, knots 0 0 0 1 1 1 pass, while a fourth 0 makes Run 4
        // and fails.
        Run = KV[i] == KV[i - 1] ? Run + 1 : 1;
        if (Run > Order)
            return false;
    }
    // These are the domain's two ends; for Order 3 and 6 knots, KV[2] must lie below KV[3].
    return KV[Order - 1] < KV[Len - Order];
}

/* Finite coordinates, and for rational types not every weight zero. */
bool PointsFinite(CagdRType *const *Points, CagdPointType PType, int n)
{
    for (int c = FirstCoord(PType); c <= LastCoord(PType); c++)
        for (int i = 0; i < n; i++)
            if (!std::isfinite(Points[c][i]))
                return false;
    if (!CAGD_IS_RATIONAL_PT(PType))
        return true;
    // One non-zero weight is enough; single zero weights are accepted, so evaluation can still
    // meet a zero denominator.
    for (int i = 0; i < n; i++)
        if (Points[0][i] != 0.0)
            return true;
    return false;
}

} // namespace

bool CrvPointsFinite(const CagdCrvStruct *Crv)
{
    // The shape test runs unreported and first, so a null or malformed curve gives false without
    // its arrays being read.
    return CrvShapeOk(Crv, false) && PointsFinite(Crv->Points, Crv->PType, Crv->Length);
}

int CrvFault(const CagdCrvStruct *Crv)
{
    if (const int Fault = CrvShapeFault(Crv))
        return Fault;
    // Only B-splines have their knots examined; for other types the knot pointer is never read
    // here.
    if (Crv->GType == CAGD_CBSPLINE_TYPE && !KVMonotone(Crv->KnotVector, CrvKVLen(Crv), Crv->Order))
        return CAGD_ERR_WRONG_KNOT_VECTOR;
    return PointsFinite(Crv->Points, Crv->PType, Crv->Length) ? 0 : CAGD_ERR_INVALID_PTS;
}

int SrfFault(const CagdSrfStruct *Srf)
{
    if (const int Fault = SrfShapeFault(Srf))
        return Fault;
    if (Srf->GType == CAGD_SBSPLINE_TYPE &&
        (!KVMonotone(Srf->UKnotVector, KVLen(Srf->ULength, Srf->UOrder, Srf->UPeriodic), Srf->UOrder) ||
         !KVMonotone(Srf->VKnotVector, KVLen(Srf->VLength, Srf->VOrder, Srf->VPeriodic), Srf->VOrder)))
        return CAGD_ERR_WRONG_KNOT_VECTOR;
    return PointsFinite(Srf->Points, Srf->PType, Srf->ULength * Srf->VLength) ? 0 : CAGD_ERR_INVALID_PTS;
}

bool CrvOk(const CagdCrvStruct *Crv, bool Report)
{
    return Passes(CrvFault(Crv), Report);
}

bool SrfOk(const CagdSrfStruct *Srf, bool Report)
{
    return Passes(SrfFault(Srf), Report);
}

bool DirOk(CagdSrfDirType Dir)
{
    if (Dir == CAGD_CONST_U_DIR || Dir == CAGD_CONST_V_DIR)
        return true;
    CagdFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
    return false;
}

// Forces t into the domain and returns whether it was there already, within tolerance. On [0, 1]
// the tolerance is 2e-10: 1 + 1e-10 becomes 1 with true, 1.5 becomes 1 with false, and NaN becomes
// 0 with false.
bool ClampParam(CagdRType &t, CagdRType TMin, CagdRType TMax)
{
    const CagdRType Tol = 1e-10 * (1.0 + std::fabs(TMin) + std::fabs(TMax));
    if (!(t >= TMin - Tol && t <= TMax + Tol)) { /* NaN lands here too. */
        t = t > TMax ? TMax : TMin;
        return false;
    }
    t = t < TMin ? TMin : (t > TMax ? TMax : t);
    return true;
}

CagdRType Binom(int n, int k)
{
    if (k < 0 || k > n)
        return 0.0;
    CagdRType r = 1.0;
    // After step i, r equals Binom(n - k + i, i), a whole number, so multiplying before dividing
    // keeps the division exact while products fit the mantissa. Binom(5, 2) goes 1, 4, 10.
    for (int i = 1; i <= k; i++)
        r = r * (n - k + i) / i;
    return r;
}

} // namespace vrn_cagd
