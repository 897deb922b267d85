/* Record construction shared by the operations of this family. */
#include <cstring>

#include "cagd/cagd_internal.h"

namespace vrn_cagd {

// Allocates curve and surface records through the constructor that fits the geometry type, so
// callers need not branch on it. Order, periodicity and knots matter only for B-splines. An
// unsupported type raises an error and gives null, and a null from a constructor is passed on.
CagdCrvStruct *NewCrv(CagdGeomType GType, CagdPointType PType, int Length, int Order, CagdBType Periodic,
                      const CagdRType *KV)
{
    CagdCrvStruct *Crv = nullptr;
    switch (GType) {
    case CAGD_CBEZIER_TYPE: Crv = BzrCrvNew(Length, PType); break;
    case CAGD_CPOWER_TYPE: Crv = PwrCrvNew(Length, PType); break;
    case CAGD_CBSPLINE_TYPE:
        Crv = BspPeriodicCrvNew(Length, Order, Periodic, PType);
        // KV must hold KVLen values. Without it the caller has to fill the knots itself, as Join
        // does.
        if (Crv != nullptr && KV != nullptr)
            std::memcpy(Crv->KnotVector, KV, sizeof(CagdRType) * KVLen(Length, Order, Periodic));
        break;
    default: CagdFatalError(CAGD_ERR_UNDEF_CRV); break;
    }
    return Crv;
}

// For Bezier and power surfaces the lengths alone fix the size, and the orders are ignored.
CagdSrfStruct *NewSrf(CagdGeomType GType, CagdPointType PType, int ULength, int VLength, int UOrder, int VOrder,
                      CagdBType UPeriodic, CagdBType VPeriodic, const CagdRType *UKV, const CagdRType *VKV)
{
    CagdSrfStruct *Srf = nullptr;
    switch (GType) {
    case CAGD_SBEZIER_TYPE: Srf = BzrSrfNew(ULength, VLength, PType); break;
    case CAGD_SPOWER_TYPE: Srf = PwrSrfNew(ULength, VLength, PType); break;
    case CAGD_SBSPLINE_TYPE:
        Srf = BspPeriodicSrfNew(ULength, VLength, UOrder, VOrder, UPeriodic, VPeriodic, PType);
        // Each direction's knots are copied independently, so one may be given and the other left
        // to the caller.
        if (Srf != nullptr && UKV != nullptr)
            std::memcpy(Srf->UKnotVector, UKV, sizeof(CagdRType) * KVLen(ULength, UOrder, UPeriodic));
        if (Srf != nullptr && VKV != nullptr)
            std::memcpy(Srf->VKnotVector, VKV, sizeof(CagdRType) * KVLen(VLength, VOrder, VPeriodic));
        break;
    default: CagdFatalError(CAGD_ERR_UNDEF_SRF); break;
    }
    return Srf;
}

} // namespace vrn_cagd
