/* The boundary of a free-form: the four boundary curves of a surface, the
 * trimming curves of a trimmed surface in its parameter space, the six
 * boundary surfaces of a trivariate (BOUNDARY). */
#include "vorn/cagd_lib.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"

IPObjectStruct *BiGetTrimCrvsFromTrimmedSrf(void **Args);

IPObjectStruct *BiFreeFormBoundary(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    IPObjectStruct *List = nullptr;
    if (IP_IS_SRF_OBJ(PObj)) {
        CagdCrvStruct *Crvs[4];
        if (!CagdBndryCrvsFromSrf(PObj->U.Srfs, Crvs))
            return nullptr;
        List = IPGenLISTObject(nullptr);
        for (CagdCrvStruct *Crv : Crvs)
            BiListAppend(List, IPGenCRVObject(Crv));
    } else if (IP_IS_TRIVAR_OBJ(PObj)) {
        CagdSrfStruct *Srfs[6];
        if (!TrivBndrySrfsFromTVToData(PObj->U.Trivars, true, Srfs))
            return nullptr;
        List = IPGenLISTObject(nullptr);
        for (CagdSrfStruct *Srf : Srfs)
            BiListAppend(List, IPGenSRFObject(Srf));
    } else if (IP_IS_TRIMSRF_OBJ(PObj)) {
        double Euclidean = 0.0;
        void *CtArgs[2] = {Args[0], &Euclidean};
        return BiGetTrimCrvsFromTrimmedSrf(CtArgs);
    } else if (IP_IS_POLY_OBJ(PObj))
        InptNotImplemented("GMSilExtractBndry");
    return List;
}
