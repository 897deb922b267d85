/* Curves through or near point lists. */
#include <cmath>

#include "fit/fit_internal.h"
#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_fit;

// Fits one curve to a list of points: it passes through them when it has as many coefficients as
// points and runs near them by least squares when it has fewer. The first function picks
// parameters and knots itself, while InterpWithKnots takes both from the caller for the other two
// entry points. Either way the points become rows, SolveLstSqr turns rows, parameters and knots
// into coefficients, and CrvFromCoeffs builds the record. A failure on the way ends the call with
// NULL.
CagdCrvStruct *BspCrvInterpPts2(const CagdCtlPtStruct *PtList, int Order, int CrvSize,
                                CagdParametrizationType ParamType, CagdBType Periodic, CagdBType EndPtInterp)
{
    CagdPointType PType;
    Samples S;
    if (!ReadCtlPts(PtList, PType, S))
        return NULL;
    const int n = S.Count();
    if (CrvSize <= 0)
        CrvSize = n;
    /* One point has no parameter spread; more coefficients than points     */
    /* leave the fit undetermined.                                          */
    if (n < 2 || CrvSize > n || Order < 1 || (Periodic && CrvSize < 2)) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return NULL;
    }
    // Too high an order is lowered, not refused: open order 4 on 2 points becomes order 2, a
    // straight segment.
    Order = std::min(Order, CrvSize);
    /* E3 rows are their own Euclidean rows. */
    std::vector<CagdRType> Converted;
    if (PType != CAGD_PT_E3_TYPE)
        Converted = EuclideanRows(S, PType);
    // Parameters are measured on Euclidean rows, but the solve below uses S, where rational points
    // keep their weight as one more fitted column.
    std::vector<CagdRType> Params = ChordParams(PType == CAGD_PT_E3_TYPE ? S.Pts : Converted, ParamType, Periodic), KV,
                           Coeffs;
    if (Periodic) {
        Params.pop_back(); /* 1 is the first point again. */
        // These knots ignore the parameters, so for even degrees it is the parameters that move:
        // order 3 with CrvSize 4 adds 0.125, and 0.95 wraps round to 0.075.
        KV = PeriodicUnitKV(CrvSize, Order);
        /* Even degrees reach the points at the middles of the uniform     */
        /* spans: at the knots their periodic system is singular for every */
        /* even number of points.                                          */
        if (Order % 2 == 1)
            for (CagdRType &t : Params)
                t = std::fmod(t + 0.5 / CrvSize, 1.0);
    } else
        KV = FitKnots(Params, CrvSize, Order);
    if (!SolveLstSqr(KV, CrvSize, Order, Periodic, Params, S, EndPtInterp, Coeffs))
        return NULL;
    return CrvFromCoeffs(PType, CrvSize, Order, Periodic, KV, Coeffs);
}

static CagdCrvStruct *InterpWithKnots(const CagdCtlPtStruct *PtList, const CagdRType *Params, const CagdRType *KV,
                                      int Length, int Order, bool Periodic, bool FixEnds)
{
    if (Params == NULL || KV == NULL || Length < 1 || Order < 1) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return NULL;
    }
    CagdPointType PType;
    Samples S;
    std::vector<CagdRType> Coeffs;
    if (!ReadCtlPts(PtList, PType, S))
        return NULL;
    // Periodic knots number Order - 1 more: Length 5 with order 4 takes 9 knots open, 12 periodic.
    // The caller's KV must hold that many and Params one value per point, as both are copied by
    // these counts.
    const int KVLen = Length + Order + (Periodic ? Order - 1 : 0);
    std::vector<CagdRType> K(KV, KV + KVLen), T(Params, Params + S.Count());
    if (!BspKnotVerifyKVValidity(K.data(), Order, KVLen - Order, 1e-12))
        return NULL;
    if (!SolveLstSqr(K, Length, Order, Periodic, T, S, FixEnds, Coeffs))
        return NULL;
    return CrvFromCoeffs(PType, Length, Order, Periodic, K, Coeffs);
}

// End points are fitted like the others, so with fewer coefficients than points the curve may miss
// them.
CagdCrvStruct *BspCrvInterpolate(const CagdCtlPtStruct *PtList, const CagdRType *Params, const CagdRType *KV,
                                 int Length, int Order, CagdBType Periodic)
{
    return InterpWithKnots(PtList, Params, KV, Length, Order, Periodic, false);
}

// Pins the first and last coefficients to the end points, leaving the least squares to the ones
// between.
CagdCrvStruct *BspCrvInterpPts3(const CagdCtlPtStruct *PtList, const CagdRType *Params, const CagdRType *KV, int Length,
                                int Order, CagdBType Periodic)
{
    return InterpWithKnots(PtList, Params, KV, Length, Order, Periodic, true);
}
