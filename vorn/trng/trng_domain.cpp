/* Parameter domains of triangular surfaces. */
#include "trng/trng_internal.h"
#include "vorn/trng_lib.h"

CagdBType TrngTriSrfDomain(const TrngTriangSrfStruct *TriSrf, CagdRType *UMin, CagdRType *UMax, CagdRType *VMin,
                           CagdRType *VMax, CagdRType *WMin, CagdRType *WMax)
{
    CagdRType *Out[6] = {UMin, UMax, VMin, VMax, WMin, WMax};
    // Clearing the outputs before the check means a rejected surface leaves zeros, not stale
    // values.
    for (CagdRType *p : Out)
        if (p != nullptr)
            *p = 0.0;
    if (!vrn_trng::TriSrfOk(TriSrf))
        return 0;
    CagdRType Lo = 0.0, Hi = 1.0;
    if (TriSrf->GType == TRNG_TRISRF_BSPLINE_TYPE) {
        // The domain spans knots Order - 1 to Length, and all three parameters share that range:
        // {2, 2, 2, 5, 5, 5} with order 3 gives 2 to 5.
        Lo = TriSrf->KnotVector[TriSrf->Order - 1];
        Hi = TriSrf->KnotVector[TriSrf->Length];
    }
    for (int k = 0; k < 6; k++)
        if (Out[k] != nullptr)
            *Out[k] = k % 2 == 0 ? Lo : Hi;
    return 1;
}
