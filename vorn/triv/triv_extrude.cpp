/* Extrusion of a surface into a trivariate linear in w. */
#include <cstring>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_lib.h"

// Sweeps a surface along Vec by stacking two copies of its control mesh, the surface itself at w =
// 0 and its translate at w = 1. Only non-periodic Bezier and B-spline surfaces are accepted, and
// the result keeps the input's kind. Surfaces with fewer than three coordinates are first coerced
// to three so that the whole vector applies. The caller owns the result, and the input is not
// changed.
TrivTVStruct *TrivExtrudeTV(const CagdSrfStruct *Srf, const CagdVecStruct *Vec)
{
    if (Srf == nullptr || Vec == nullptr) {
        TrivFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE;
    if ((!Bsp && Srf->GType != CAGD_SBEZIER_TYPE) || Srf->UPeriodic || Srf->VPeriodic) {
        TrivFatalError(LIB_ERR_UNDEF_GEOM);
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
    // The second layer starts n entries on, one full (u, v) plane. With weight 2, homogeneous x =
    // 6 and a vector x of 5, the moved value is 6 + 2 * 5 = 16, or 8 after division, which is 3 +
    // 5. Weights and coordinates past the third are the same in both layers.
    for (int c = Rational ? 0 : 1; c <= Coords; c++)
        for (int i = 0; i < n; i++) {
            /* Homogeneous coordinates move by the weight times the vector. */
            double w = Rational ? Base->Points[0][i] : 1;
            TV->Points[c][i] = Base->Points[c][i];
            TV->Points[c][i + n] = Base->Points[c][i] + (c >= 1 && c <= 3 ? w * Vec->Vec[c - 1] : 0);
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
