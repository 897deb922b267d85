/* Cubic Hermite curves from end points and tangents, and surfaces from end
 * curves and cross-tangent curves (HERMITE). */
#include "vorn/cagd_prim.h"

#include "bi_common.h"

IPObjectStruct *BiGenHermiteObject(void **Args)
{
    const IPObjectStruct *O[4] = {BiObj(Args, 0), BiObj(Args, 1), BiObj(Args, 2), BiObj(Args, 3)};
    int Crvs = 0, Pts = 0;
    for (const IPObjectStruct *o : O) {
        Crvs += IP_IS_CRV_OBJ(o) ? 1 : 0;
        Pts += IP_IS_POINT_OBJ(o) || IP_IS_VEC_OBJ(o) ? 1 : 0;
    }
    if (Crvs == 4) {
        CagdSrfStruct *Srf = CagdCubicHermiteSrf(O[0]->U.Crvs, O[1]->U.Crvs, O[2]->U.Crvs, O[3]->U.Crvs);
        return Srf != nullptr ? IPGenSRFObject(Srf) : nullptr;
    }
    if (Pts == 4) {
        /* Points and vectors share the layout of three coordinates. */
        CagdCrvStruct *Crv = CagdCubicHermiteCrv(O[0]->U.Pt, O[1]->U.Pt, O[2]->U.Pt, O[3]->U.Pt);
        return Crv != nullptr ? IPGenCRVObject(Crv) : nullptr;
    }
    VornFatalError("HERMITE: Invalid parameters!");
    return nullptr;
}
