/* Knot spacing after the control polygon (curves) or the control mesh
 * (surfaces, one direction). */
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Parameters in [0, 1] of the n control points Index(0) .. Index(n - 1) */
/* spaced by ParamType; coincident points step by a tiny amount so that   */
/* the parameters keep increasing.                                        */
template <typename IndexF>
std::vector<CagdRType> PolygonParams(CagdRType * const *Points, CagdPointType PType, int n, IndexF Index,
                                     CagdParametrizationType ParamType)
{
    std::vector<CagdRType> P(n, 0.0);
    CagdRType Prev[3], Cur[3];
    CagdCoerceToE3(Prev, Points, Index(0), PType);
    for (int i = 1; i < n; i++) {
        CagdCoerceToE3(Cur, Points, Index(i), PType);
        const CagdRType d = std::sqrt((Cur[0] - Prev[0]) * (Cur[0] - Prev[0]) + (Cur[1] - Prev[1]) * (Cur[1] - Prev[1]) +
                                      (Cur[2] - Prev[2]) * (Cur[2] - Prev[2]));
        CagdRType Step = 1.0;
        if (ParamType == CAGD_CHORD_LEN_PARAM || ParamType == CAGD_NIELSON_FOLEY_PARAM)
            Step = d;
        else if (ParamType == CAGD_CENTRIPETAL_PARAM)
            Step = std::sqrt(d);
        P[i] = P[i - 1] + (Step > 0.0 ? Step : 1e-12);
        for (int c = 0; c < 3; c++)
            Prev[c] = Cur[c];
    }
    for (int i = 1; i < n; i++)
        P[i] /= P[n - 1];
    return P;
}

/* Open knots over [TMin, TMax] whose interior knots average k - 1          */
/* consecutive parameters P (n of them, in [0, 1]), which keeps them        */
/* increasing.                                                              */
void KnotsFromParams(const std::vector<CagdRType> &P, int n, int k, CagdRType TMin, CagdRType TMax,
                     CagdRType *KV)
{
    for (int i = 0; i < k; i++) {
        KV[i] = TMin;
        KV[n + i] = TMax;
    }
    for (int j = k; j < n; j++) {
        CagdRType Sum = 0.0;
        for (int i = j - k + 1; i < j; i++)
            Sum += P[i];
        KV[j] = TMin + (TMax - TMin) * (k > 1 ? Sum / (k - 1) : P[j]);
    }
}

} // namespace

void BspReparameterizeCrv(CagdCrvStruct *Crv, CagdParametrizationType ParamType)
{
    if (!CheckCrvKV(Crv))
        return;
    if (Crv->GType != CAGD_CBSPLINE_TYPE || Crv->Periodic || !BspCrvHasOpenEC(Crv)) {
        CagdFatalError(CAGD_ERR_OPEN_EC_EXPECTED);
        return;
    }
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    const std::vector<CagdRType> P =
        PolygonParams(Crv->Points, Crv->PType, Crv->Length, [](int i) { return i; }, ParamType);
    KnotsFromParams(P, Crv->Length, Crv->Order, TMin, TMax, Crv->KnotVector);
}

void BspReparameterizeSrf(CagdSrfStruct *Srf, CagdSrfDirType Dir, CagdParametrizationType ParamType)
{
    if (!CheckSrfKV(Srf) || !DirOk(Dir))
        return;
    const bool U = Dir == CAGD_CONST_U_DIR;
    const CagdRType *KV = U ? Srf->UKnotVector : Srf->VKnotVector;
    const int ULen = Srf->ULength, VLen = Srf->VLength;
    const int n = U ? ULen : VLen, k = U ? Srf->UOrder : Srf->VOrder, Rows = U ? VLen : ULen;
    if (Srf->GType != CAGD_SBSPLINE_TYPE || (U ? Srf->UPeriodic : Srf->VPeriodic) ||
        !BspKnotHasOpenEC(KV, n + k, k)) {
        CagdFatalError(CAGD_ERR_OPEN_EC_EXPECTED);
        return;
    }
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    /* The parameters of every mesh line along Dir, averaged. */
    std::vector<CagdRType> P(n, 0.0);
    for (int r = 0; r < Rows; r++) {
        const std::vector<CagdRType> Pr =
            U ? PolygonParams(Srf->Points, Srf->PType, n, [=](int i) { return i + r * ULen; }, ParamType)
              : PolygonParams(Srf->Points, Srf->PType, n, [=](int j) { return r + j * ULen; }, ParamType);
        for (int i = 0; i < n; i++)
            P[i] += Pr[i] / Rows;
    }
    KnotsFromParams(P, n, k, U ? UMin : VMin, U ? UMax : VMax, U ? Srf->UKnotVector : Srf->VKnotVector);
}
