/* Conversions between Bezier, power and B-spline forms, and from periodic
 * and floating end conditions to open ones. */
#include <cstring>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Power <-> Bezier on one coefficient row of length n (stride s):          */
/* b_j = sum_{i<=j} C(j,i)/C(n-1,i) a_i;  a_i = C(n-1,i) sum_{j<=i} (-1)^(i-j) C(i,j) b_j. */
void PwrToBzrRow(const CagdRType *a, CagdRType *b, int n, int s)
{
    // Row j needs a[0] to a[j], so a and b must be separate storage: writing b[j] over a[j] would
    // spoil later sums. For n = 3, the polynomial t, a = (0, 1, 0), gives b = (0, 1/2, 1), since
    // C(1,1)/C(2,1) = 1/2 and C(2,1)/C(2,1) = 1.
    for (int j = 0; j < n; j++) {
        CagdRType v = 0.0;
        for (int i = 0; i <= j; i++)
            v += Binom(j, i) / Binom(n - 1, i) * a[i * s];
        b[j * s] = v;
    }
}

// Inverse of PwrToBzrRow by signed differences. For n = 3, b = (0, 1/2, 1) gives a_1 = 2 * (1/2 -
// 0) = 1 and a_2 = 0 - 2 * 1/2 + 1 = 0, which is t again. As there, a and b must not overlap.
void BzrToPwrRow(const CagdRType *b, CagdRType *a, int n, int s)
{
    for (int i = 0; i < n; i++) {
        CagdRType v = 0.0;
        for (int j = 0; j <= i; j++)
            v += ((i - j) % 2 ? -1.0 : 1.0) * Binom(i, j) * b[j * s];
        a[i * s] = Binom(n - 1, i) * v;
    }
}

// Source, destination, count and stride. The one stride holds for both source and destination, so
// both sides must share the same layout.
typedef void (*RowMap)(const CagdRType *, CagdRType *, int, int);

CagdCrvStruct *MapCrv(const CagdCrvStruct *Crv, CagdGeomType From, CagdGeomType To, RowMap Map)
{
    if (!CrvOk(Crv))
        return nullptr;
    // The mapping formulas are tied to one basis, so a curve of another kind is refused. The error
    // code follows the kind that was expected, not the kind that was passed.
    if (Crv->GType != From) {
        CagdFatalError(From == CAGD_CPOWER_TYPE ? CAGD_ERR_POWER_NO_SUPPORT : CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    // Length is passed for both length and order because a Bezier or power curve has as many
    // coefficients as its order.
    CagdCrvStruct *New = NewCrv(To, Crv->PType, Crv->Length, Crv->Length, 0);
    // A change of basis is linear, so each stored coordinate can be mapped on its own without
    // dividing by a weight.
    if (New != nullptr)
        for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++)
            Map(Crv->Points[c], New->Points[c], Crv->Length, 1);
    return New;
}

CagdSrfStruct *MapSrf(const CagdSrfStruct *Srf, CagdGeomType From, CagdGeomType To, RowMap Map)
{
    if (!SrfOk(Srf))
        return nullptr;
    if (Srf->GType != From) {
        CagdFatalError(From == CAGD_SPOWER_TYPE ? CAGD_ERR_POWER_NO_SUPPORT : CAGD_ERR_BZR_SRF_EXPECT);
        return nullptr;
    }
    const int UL = Srf->ULength, VL = Srf->VLength;
    CagdSrfStruct *New = NewSrf(To, Srf->PType, UL, VL, UL, VL, 0, 0);
    if (New == nullptr)
        return nullptr;
    // Holds one coordinate plane after the u pass. The row maps cannot work in place, so the v
    // pass reads from here and writes to New.
    std::vector<CagdRType> Tmp(static_cast<size_t>(UL) * VL);
    for (int c = FirstCoord(Srf->PType); c <= LastCoord(Srf->PType); c++) {
        // Point (i, j) lies at i + j * UL, so a u row is contiguous and has stride 1.
        for (int j = 0; j < VL; j++)
            Map(Srf->Points[c] + j * UL, Tmp.data() + j * UL, UL, 1);
        // A v column has stride UL. With UL = 3 and VL = 2, column 1 is read from offsets 1 and 4
        // and written to the same offsets in New.
        for (int i = 0; i < UL; i++)
            Map(Tmp.data() + i, New->Points[c] + i, VL, UL);
    }
    return New;
}

/* Open knots 0..0 1..1 of one Bezier direction. */
void BzrKV(CagdRType *KV, int Order)
{
    // KV must have room for 2 * Order knots, which is Length + Order when Length equals Order.
    // Order 3 gives 0 0 0 1 1 1.
    for (int i = 0; i < Order; i++) {
        KV[i] = 0.0;
        KV[i + Order] = 1.0;
    }
}

} // namespace

CagdCrvStruct *CagdCnvrtPwr2BzrCrv(const CagdCrvStruct *Crv)
{
    return MapCrv(Crv, CAGD_CPOWER_TYPE, CAGD_CBEZIER_TYPE, PwrToBzrRow);
}

CagdCrvStruct *CagdCnvrtBzr2PwrCrv(const CagdCrvStruct *Crv)
{
    return MapCrv(Crv, CAGD_CBEZIER_TYPE, CAGD_CPOWER_TYPE, BzrToPwrRow);
}

CagdSrfStruct *CagdCnvrtPwr2BzrSrf(const CagdSrfStruct *Srf)
{
    return MapSrf(Srf, CAGD_SPOWER_TYPE, CAGD_SBEZIER_TYPE, PwrToBzrRow);
}

CagdSrfStruct *CagdCnvrtBzr2PwrSrf(const CagdSrfStruct *Srf)
{
    return MapSrf(Srf, CAGD_SBEZIER_TYPE, CAGD_SPOWER_TYPE, BzrToPwrRow);
}

CagdCrvStruct *CagdCnvrtBzr2BspCrv(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    // A power curve takes two steps. The recursive call sees a Bezier curve, so it goes no deeper,
    // and the intermediate curve is freed here.
    if (Crv->GType == CAGD_CPOWER_TYPE) {
        CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(Crv), *Res = CagdCnvrtBzr2BspCrv(Bzr);
        CagdCrvFree(Bzr);
        return Res;
    }
    // A B-spline is copied with its end conditions as they are, periodic or floating. The caller
    // therefore owns a separate record here too.
    if (Crv->GType == CAGD_CBSPLINE_TYPE)
        return CagdCrvCopy(Crv);
    CagdCrvStruct *New = NewCrv(CAGD_CBSPLINE_TYPE, Crv->PType, Crv->Length, Crv->Order, 0);
    if (New == nullptr)
        return nullptr;
    BzrKV(New->KnotVector, Crv->Order);
    // On open knots with a single span the B-spline basis equals the Bernstein basis, so the
    // control points carry over unchanged.
    for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++)
        std::memcpy(New->Points[c], Crv->Points[c], sizeof(CagdRType) * Crv->Length);
    return New;
}

CagdSrfStruct *CagdCnvrtBzr2BspSrf(const CagdSrfStruct *Srf)
{
    if (!SrfOk(Srf))
        return nullptr;
    if (Srf->GType == CAGD_SPOWER_TYPE) {
        CagdSrfStruct *Bzr = CagdCnvrtPwr2BzrSrf(Srf), *Res = CagdCnvrtBzr2BspSrf(Bzr);
        CagdSrfFree(Bzr);
        return Res;
    }
    if (Srf->GType == CAGD_SBSPLINE_TYPE)
        return CagdSrfCopy(Srf);
    // The mesh sizes also serve as orders, so each knot vector gets 2 * UL or 2 * VL entries from
    // BzrKV.
    const int UL = Srf->ULength, VL = Srf->VLength;
    CagdSrfStruct *New = NewSrf(CAGD_SBSPLINE_TYPE, Srf->PType, UL, VL, UL, VL, 0, 0);
    if (New == nullptr)
        return nullptr;
    BzrKV(New->UKnotVector, UL);
    BzrKV(New->VKnotVector, VL);
    for (int c = FirstCoord(Srf->PType); c <= LastCoord(Srf->PType); c++)
        std::memcpy(New->Points[c], Srf->Points[c], sizeof(CagdRType) * UL * VL);
    return New;
}

CagdCrvStruct *CagdCnvrtPeriodic2FloatCrv(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    // Curves with nothing to unroll are copied, so the result can be freed without regard to the
    // input's kind.
    if (Crv->GType != CAGD_CBSPLINE_TYPE || !Crv->Periodic)
        return CagdCrvCopy(Crv);
    // n is the number of control points once the wrapped ones are written out. The knot vector is
    // handed over as it stands, and only points are repeated.
    const int n = EvalLen(Crv->Length, Crv->Order, 1);
    CagdCrvStruct *New = NewCrv(CAGD_CBSPLINE_TYPE, Crv->PType, n, Crv->Order, 0, Crv->KnotVector);
    if (New != nullptr)
        for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++)
            for (int i = 0; i < n; i++)
                New->Points[c][i] = Crv->Points[c][i % Crv->Length];
    return New;
}

CagdCrvStruct *CagdCnvrtFloat2OpenCrv(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    // Bezier and power curves are copied in their own form here, not turned into B-splines.
    // AsOpenBsp is the variant that also changes the kind.
    if (Crv->GType != CAGD_CBSPLINE_TYPE || BspCrvHasOpenEC(Crv))
        return CagdCrvCopy(Crv);
    // A periodic curve is unrolled first, so that the region step works on explicit points. For a
    // floating curve Flt stays null and Src is the input itself.
    CagdCrvStruct *Flt = Crv->Periodic ? CagdCnvrtPeriodic2FloatCrv(Crv) : nullptr;
    const CagdCrvStruct *Src = Flt != nullptr ? Flt : Crv;
    CagdRType TMin, TMax;
    CagdCrvDomain(Src, &TMin, &TMax);
    // Opening the ends is left to region extraction. The region asked for is the whole domain, so
    // no part of the curve is cut away.
    CagdCrvStruct *Res = CagdCrvRegionFromCrv(Src, TMin, TMax);
    // Src may point at Flt, so Flt can be freed only after the region has been built.
    CagdCrvFree(Flt);
    return Res;
}

CagdCrvStruct *CagdCnvrtBsp2OpenCrv(const CagdCrvStruct *Crv)
{
    return CagdCnvrtFloat2OpenCrv(Crv);
}

CagdSrfStruct *CagdCnvrtPeriodic2FloatSrf(const CagdSrfStruct *Srf)
{
    if (!SrfOk(Srf))
        return nullptr;
    if (Srf->GType != CAGD_SBSPLINE_TYPE || (!Srf->UPeriodic && !Srf->VPeriodic))
        return CagdSrfCopy(Srf);
    // Each direction is handled by running the curve routine over that direction's curves. A
    // surface periodic only in v starts from a copy, so Tmp is owned in both cases.
    CagdSrfStruct *Tmp =
        Srf->UPeriodic ? SrfByDirCrvs(Srf, CAGD_CONST_U_DIR, CagdCnvrtPeriodic2FloatCrv) : CagdSrfCopy(Srf);
    // With no v periodicity left, Tmp is already the result and passes to the caller instead of
    // being freed.
    if (Tmp == nullptr || !Tmp->VPeriodic)
        return Tmp;
    CagdSrfStruct *Res = SrfByDirCrvs(Tmp, CAGD_CONST_V_DIR, CagdCnvrtPeriodic2FloatCrv);
    CagdSrfFree(Tmp);
    return Res;
}

CagdSrfStruct *CagdCnvrtFloat2OpenSrf(const CagdSrfStruct *Srf)
{
    if (!SrfOk(Srf))
        return nullptr;
    if (Srf->GType != CAGD_SBSPLINE_TYPE)
        return CagdSrfCopy(Srf);
    // Both directions are processed without a check. The curve routine copies a curve that is
    // already open, so such a direction keeps its knots.
    CagdSrfStruct *Tmp = SrfByDirCrvs(Srf, CAGD_CONST_U_DIR, CagdCnvrtFloat2OpenCrv);
    CagdSrfStruct *Res = Tmp ? SrfByDirCrvs(Tmp, CAGD_CONST_V_DIR, CagdCnvrtFloat2OpenCrv) : nullptr;
    CagdSrfFree(Tmp);
    return Res;
}

CagdSrfStruct *CagdCnvrtBsp2OpenSrf(const CagdSrfStruct *Srf)
{
    return CagdCnvrtFloat2OpenSrf(Srf);
}

namespace vrn_cagd {

CagdCrvStruct *AsBsp(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (Crv->GType != CAGD_CBSPLINE_TYPE)
        return CagdCnvrtBzr2BspCrv(Crv);
    // The result is a B-spline that is not periodic, but its ends may still float. Use AsOpenBsp
    // where end knots must have full multiplicity.
    return Crv->Periodic ? CagdCnvrtPeriodic2FloatCrv(Crv) : CagdCrvCopy(Crv);
}

CagdCrvStruct *AsOpenBsp(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    // No opening step is needed on this path for Bezier and power input, since BzrKV already
    // writes open knots.
    if (Crv->GType != CAGD_CBSPLINE_TYPE)
        return CagdCnvrtBzr2BspCrv(Crv);
    return CagdCnvrtFloat2OpenCrv(Crv);
}

// Unlike AsBsp, this does not unroll periodic input: a B-spline surface comes back as a copy with
// its periodic flags. SameDirKV opens a direction later when knots must match.
CagdSrfStruct *SrfAsBsp(const CagdSrfStruct *Srf)
{
    return CagdCnvrtBzr2BspSrf(Srf);
}

} // namespace vrn_cagd
