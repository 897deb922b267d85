/* Twisted extrusion of a surface into a trivariate: the surface's control
 * mesh is twisted point by point, the twist profile becoming W. */
#include <cstring>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/cagd_ztwist.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_lib.h"

TrivTVStruct *TrivZTwistExtrudeSrf(const CagdSrfStruct *Srf, CagdBType Rational, CagdRType ZPitch)
{
    /* Periodic trivariate directions are not built here. */
    if (Srf == nullptr || (Srf->GType != CAGD_SBEZIER_TYPE && Srf->GType != CAGD_SBSPLINE_TYPE) || Srf->UPeriodic ||
        Srf->VPeriodic) {
        TrivFatalError(LIB_ERR_UNDEF_GEOM);
        return nullptr;
    }
    CagdSrfStruct *Bsp = Srf->GType == CAGD_SBEZIER_TYPE ? CagdCnvrtBzr2BspSrf(Srf) : CagdSrfCopy(Srf);
    CagdCrvStruct *Profile = CagdZTwistProfile(Rational, ZPitch);
    TrivTVStruct *TV = nullptr;
    if (Bsp != nullptr && Profile != nullptr)
        TV = TrivBspTVNew(Bsp->ULength, Bsp->VLength, Profile->Length, Bsp->UOrder, Bsp->VOrder, Profile->Order,
                          CagdZTwistPtType(Bsp->PType, Profile));
    if (TV != nullptr) {
        /* The mesh layouts agree: point i + j ULength of the surface is point */
        /* i + j ULength of every W layer.                                      */
        CagdZTwistCtlPts(Bsp->Points, Bsp->PType, TV->UVPlane, Profile, TV->Points);
        auto Knots = [](int Len, int Order) { return sizeof(CagdRType) * static_cast<std::size_t>(Len + Order); };
        std::memcpy(TV->UKnotVector, Bsp->UKnotVector, Knots(Bsp->ULength, Bsp->UOrder));
        std::memcpy(TV->VKnotVector, Bsp->VKnotVector, Knots(Bsp->VLength, Bsp->VOrder));
        std::memcpy(TV->WKnotVector, Profile->KnotVector, Knots(Profile->Length, Profile->Order));
    }
    CagdSrfFree(Bsp);
    CagdCrvFree(Profile);
    return TV;
}
