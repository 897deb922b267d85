/* Least-squares refit of a curve. */
#include <cmath>

#include "cagd/cagd_internal.h"
#include "fit/fit_internal.h"
#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_fit;

// Refits a curve with a chosen order, size and rationality by sampling it and solving for new
// coefficients on uniform open knots. Each sample is kept twice: in the target point type as the
// data to fit, and as a Euclidean point for chord parameters and for the error. The solve runs
// over [0, 1], and the knots are then stretched to the source curve's domain. Unlike
// BspCrvInterpPts2, it refuses an order above the size instead of lowering it.
CagdCrvStruct *BspCrvFitLstSqr(const CagdCrvStruct *Crv, int Order, int Size, CagdBType Rational,
                               CagdParametrizationType ParamType, CagdBType EndPtInterp, CagdBType EvalError,
                               CagdRType *Err)
{
    if (!vrn_cagd::CrvOk(Crv))
        return NULL;
    if (Order < 1 || Size < Order) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return NULL;
    }
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    const int NumCoords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    const bool Homog = Rational != 0;
    const CagdPointType PType = CAGD_MAKE_PT_TYPE(Homog, NumCoords);
    // Only an open B-spline hands over its knots; other curves are sampled between the domain ends
    // alone. At least four samples per coefficient, and no fewer than 32, keep the fit well
    // determined: Size 5 asks for 32, Size 10 for 40.
    std::vector<CagdRType> T =
        SampleParams(Crv->GType == CAGD_CBSPLINE_TYPE && !Crv->Periodic ? Crv->KnotVector : NULL, Crv->Length,
                     Crv->Order, TMin, TMax, ParamType == CAGD_KV_NODAL_PARAM, std::max(4 * Size, 32));

    Samples S;
    S.D = NumCoords + (Homog ? 1 : 0);
    std::vector<CagdRType> E3;
    for (CagdRType t : T) {
        CagdRType R[CAGD_MAX_PT_SIZE], P[CAGD_MAX_PT_SIZE], Eu[3];
        CagdCrvEvalToData(Crv, t, R);
        CagdCoercePointTo(P, PType, R, -1, Crv->PType);
        // Slot 0 is the weight, fitted as a column of its own for a rational result and skipped
        // otherwise.
        for (int c = Homog ? 0 : 1; c <= NumCoords; c++)
            S.Pts.push_back(P[c]);
        CagdCoerceToE3(Eu, R, -1, Crv->PType);
        E3.insert(E3.end(), Eu, Eu + 3);
    }

    /* Fit parameters over [0, 1]: the samples' own, or from their spacing. */
    std::vector<CagdRType> Params;
    if (ParamType == CAGD_KV_NODAL_PARAM || ParamType == CAGD_UNIFORM_PARAM || ParamType == CAGD_GENERAL_PARAM)
        for (CagdRType t : T)
            Params.push_back((t - TMin) / (TMax - TMin));
    else
        Params = ChordParams(E3, ParamType, false);

    std::vector<CagdRType> KV(Size + Order), Coeffs;
    BspKnotUniformOpen(Size, Order, KV.data());
    BspKnotAffineTrans2(KV.data(), (int)KV.size(), 0.0, 1.0);
    if (!SolveLstSqr(KV, Size, Order, false, Params, S, EndPtInterp, Coeffs))
        return NULL;
    // Must follow the solve, whose parameters lie in [0, 1]. An affine change of the knots leaves
    // the coefficients valid.
    BspKnotAffineTrans2(KV.data(), (int)KV.size(), TMin, TMax);
    CagdCrvStruct *Fit = CrvFromCoeffs(PType, Size, Order, false, KV, Coeffs);
    if (Fit != NULL && EvalError && Err != NULL) {
        CagdRType MaxErr = 0.0;
        // The error is the largest distance at the samples, each compared at its own fit parameter
        // and not with the nearest point of the fit. On a domain of [2, 4], parameter 0.25 is
        // evaluated at 2.5.
        for (size_t i = 0; i < Params.size(); i++) {
            CagdRType E[3];
            CagdCrvEvalE3(Fit, TMin + Params[i] * (TMax - TMin), E);
            CagdRType d = 0.0;
            for (int c = 0; c < 3; c++)
                d += (E[c] - E3[3 * i + c]) * (E[c] - E3[3 * i + c]);
            MaxErr = std::max(MaxErr, std::sqrt(d));
        }
        *Err = MaxErr;
    }
    return Fit;
}
