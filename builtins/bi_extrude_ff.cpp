/* EXTRUDE of free forms: a curve sweeps a surface, a surface a trivariate,
 * both linear along the direction (parameter 0 at the profile, 1 at the
 * profile moved by the direction). */
#include <cmath>
#include <cstring>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"

#include "bi_common.h"

namespace {

IPObjectStruct *ExtrudeCrvs(const CagdCrvStruct *Crvs, const CagdVecStruct &Vec)
{
    return BiSrfPerCrv(Crvs, [&](const CagdCrvStruct *Crv) { return CagdExtrudeSrf(Crv, &Vec); });
}

/* The trivariate Srf(u, v) + w Dir, w in [0, 1]. Bezier and open or      */
/* floating B-spline surfaces of at least three coordinates only.          */
TrivTVStruct *ExtrudeSrf(const CagdSrfStruct *Srf, const VrnRType *Dir)
{
    bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE;
    if ((!Bsp && Srf->GType != CAGD_SBEZIER_TYPE) || Srf->UPeriodic || Srf->VPeriodic) {
        VornNonFatalError("EXTRUDE: only Bezier and non periodic B-spline surfaces extrude.");
        return nullptr;
    }
    CagdSrfStruct *Base = CAGD_NUM_OF_PT_COORD(Srf->PType) >= 3
                              ? CagdSrfCopy(Srf)
                              : CagdCoerceSrfTo(Srf, CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(Srf->PType), 3), false);
    if (Base == nullptr)
        return nullptr;
    int UL = Base->ULength, VL = Base->VLength, n = UL * VL;
    TrivTVStruct *TV = Bsp ? TrivBspTVNew(UL, VL, 2, Base->UOrder, Base->VOrder, 2, Base->PType)
                           : TrivBzrTVNew(UL, VL, 2, Base->PType);
    if (TV == nullptr) {
        CagdSrfFree(Base);
        return nullptr;
    }
    bool Rational = CAGD_IS_RATIONAL_PT(Base->PType);
    int Coords = CAGD_NUM_OF_PT_COORD(Base->PType);
    for (int c = Rational ? 0 : 1; c <= Coords; c++)
        for (int i = 0; i < n; i++) {
            double w = Rational ? Base->Points[0][i] : 1;
            TV->Points[c][i] = Base->Points[c][i];
            TV->Points[c][i + n] = Base->Points[c][i] + (c >= 1 && c <= 3 ? w * Dir[c - 1] : 0);
        }
    if (Bsp) {
        std::memcpy(TV->UKnotVector, Base->UKnotVector, sizeof(double) * static_cast<std::size_t>(UL + Base->UOrder));
        std::memcpy(TV->VKnotVector, Base->VKnotVector, sizeof(double) * static_cast<std::size_t>(VL + Base->VOrder));
        const double W[4] = {0, 0, 1, 1};
        std::memcpy(TV->WKnotVector, W, sizeof(W));
    }
    CagdSrfFree(Base);
    return TV;
}

} // namespace

IPObjectStruct *BiExtrudeFreeForm(const IPObjectStruct *PObj, const VrnRType *Dir)
{
    CagdVecStruct Vec{};
    for (int k = 0; k < 3; k++)
        Vec.Vec[k] = Dir[k];
    if (IP_IS_CRV_OBJ(PObj))
        return ExtrudeCrvs(PObj->U.Crvs, Vec);
    TrivTVStruct *TV = ExtrudeSrf(PObj->U.Srfs, Dir);
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}
