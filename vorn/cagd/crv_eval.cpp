/* Curve evaluation: points (control-point layout), Euclidean points and
 * Euclidean derivatives. Allocation-free. */
#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

typedef CagdRType (*HomogRows)[CAGD_MAX_PT_SIZE];

void ZeroPt(CagdRType *R)
{
    for (int i = 0; i < CAGD_MAX_PT_SIZE; i++)
        R[i] = 0.0;
}

} // namespace

CagdRType *CagdCrvEvalToData(const CagdCrvStruct *Crv, CagdRType t, CagdRType *R)
{
    if (R == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!CrvOk(Crv)) {
        ZeroPt(R);
        return nullptr;
    }
    const bool InDomain = CrvParam(Crv, t);
    CrvHomogDerivs(Crv, t, 0, reinterpret_cast<HomogRows>(R));
    return InDomain ? R : nullptr;
}

CagdBType CagdCrvEvalE3(const CagdCrvStruct *Crv, CagdRType t, CagdRType E3[3])
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    const bool Ok = CagdCrvEvalToData(Crv, t, R) != nullptr;
    if (!CrvShapeOk(Crv, false)) {
        E3[0] = E3[1] = E3[2] = 0.0;
        return 0;
    }
    CagdCoerceToE3(E3, static_cast<const CagdRType *>(R), -1, Crv->PType);
    return Ok;
}

CagdBType CagdCrvEvalDerivsE3(const CagdCrvStruct *Crv, CagdRType t, int NumDerivs, CagdRType D[][3])
{
    if (NumDerivs < 0 || NumDerivs > 3) {
        CagdFatalError(CAGD_ERR_WRONG_DERIV_ORDER);
        return 0;
    }
    if (!CrvOk(Crv)) {
        for (int k = 0; k <= NumDerivs; k++)
            D[k][0] = D[k][1] = D[k][2] = 0.0;
        return 0;
    }
    const bool InDomain = CrvParam(Crv, t);
    CagdRType H[4][CAGD_MAX_PT_SIZE];
    CrvHomogDerivs(Crv, t, NumDerivs, H);
    return HomogToE3Derivs(H, NumDerivs, Crv->PType, D) && InDomain;
}
