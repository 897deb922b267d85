/* Curve evaluation: points (control-point layout), Euclidean points and
 * Euclidean derivatives. Allocation-free; each point reads, and checks,
 * only the knots and control points of its span. */
#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

typedef CagdRType (*HomogRows)[CAGD_MAX_PT_SIZE];

void ZeroPt(CagdRType *R)
{
    for (int i = 0; i < CAGD_MAX_PT_SIZE; i++)
        R[i] = 0.0;
}

/* Homogeneous derivatives 0..NumDerivs at t with the checks of what they  */
/* read; false after a report. InDomain: t lay in the domain.             */
bool CheckedHomogDerivs(const CagdCrvStruct *Crv, CagdRType t, int NumDerivs, HomogRows H, bool &InDomain)
{
    if (!CrvShapeOk(Crv) || !CrvParam(Crv, t, InDomain))
        return false;
    int First;
    CrvHomogDerivs(Crv, t, NumDerivs, H, &First);
    return DirSpanOk(CrvBasisKind(Crv), Crv->KnotVector, Crv->Order, First, t) &&
           ValuesOk(H[0], NumDerivs + 1, CAGD_MAX_PT_SIZE, FirstCoord(Crv->PType), LastCoord(Crv->PType),
                    CrvSupport(Crv, First));
}

/* The clamped parameter of a curve checked already, without a report. */
CagdRType Clamped(const CagdCrvStruct *Crv, CagdRType t)
{
    CagdRType TMin, TMax;
    DirDomain(CrvBasisKind(Crv), Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic, &TMin, &TMax);
    ClampParam(t, TMin, TMax);
    return t;
}

} // namespace

void vrn_cagd::CrvEvalE3Valid(const CagdCrvStruct *Crv, CagdRType t, CagdRType E3[3])
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    int First;
    CrvHomogDerivs(Crv, Clamped(Crv, t), 0, reinterpret_cast<HomogRows>(R), &First);
    CagdCoerceToE3(E3, static_cast<const CagdRType *>(R), -1, Crv->PType);
}

CagdRType *CagdCrvEvalToData(const CagdCrvStruct *Crv, CagdRType t, CagdRType *R)
{
    if (R == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    bool InDomain = false;
    if (!CheckedHomogDerivs(Crv, t, 0, reinterpret_cast<HomogRows>(R), InDomain)) {
        ZeroPt(R);
        return nullptr;
    }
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
    CagdRType H[4][CAGD_MAX_PT_SIZE];
    bool InDomain = false;
    if (!CheckedHomogDerivs(Crv, t, NumDerivs, H, InDomain)) {
        for (int k = 0; k <= NumDerivs; k++)
            D[k][0] = D[k][1] = D[k][2] = 0.0;
        return 0;
    }
    return HomogToE3Derivs(H, NumDerivs, Crv->PType, D) && InDomain;
}
