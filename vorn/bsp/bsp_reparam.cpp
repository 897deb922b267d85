/* Knot spacing after the control polygon. */
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

void BspReparameterizeCrv(CagdCrvStruct *Crv, CagdParametrizationType ParamType)
{
    if (!CheckCrvKV(Crv))
        return;
    if (Crv->GType != CAGD_CBSPLINE_TYPE || Crv->Periodic || !BspCrvHasOpenEC(Crv)) {
        CagdFatalError(CAGD_ERR_OPEN_EC_EXPECTED);
        return;
    }
    const int n = Crv->Length, k = Crv->Order;
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    /* Parameters of the control points, then interior knots by averaging   */
    /* k - 1 consecutive ones (which keeps them increasing).                */
    std::vector<CagdRType> P(n, 0.0);
    CagdRType Prev[3], Cur[3];
    CagdCoerceToE3(Prev, Crv->Points, 0, Crv->PType);
    for (int i = 1; i < n; i++) {
        CagdCoerceToE3(Cur, Crv->Points, i, Crv->PType);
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
    for (int i = 0; i < n; i++)
        P[i] = TMin + (TMax - TMin) * P[i] / P[n - 1];
    CagdRType *KV = Crv->KnotVector;
    for (int i = 0; i < k; i++) {
        KV[i] = TMin;
        KV[n + i] = TMax;
    }
    for (int j = k; j < n; j++) {
        CagdRType Sum = 0.0;
        for (int i = j - k + 1; i < j; i++)
            Sum += P[i];
        KV[j] = k > 1 ? Sum / (k - 1) : P[j];
    }
}
