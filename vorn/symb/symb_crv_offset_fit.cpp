/* Offsets of curves as single B-splines: the least-squares fit on uniform */
/* knots and the matching offset on the curve's own knots.                 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_offset.h"
#include "symb/symb_crv_offset_eval.h"

namespace {

// Approximates a curve's offset by one B-spline in two ways. One spreads the requested number of
// control points over uniform knots, fits once and can report the largest error at its samples.
// The other starts from the curve's own distinct knots and repeats fit, check and halving of the
// bad spans until all are within tolerance or the control points would exceed this limit. Both
// return a curve the caller owns, or null after a report.
constexpr int MatchingMaxPoints = 4096;

/* A knot vector of Order with the distinct breaks Breaks (ends included). */
std::vector<CagdRType> KnotsOfBreaks(const std::vector<CagdRType> &Breaks, int Order)
{
    // Each end value appears Order times in all: breaks 0, 1, 2 with Order 4 give 0 0 0 0 1 2 2 2
    // 2, nine knots for five control points.
    std::vector<CagdRType> KV(Order - 1, Breaks.front());
    KV.insert(KV.end(), Breaks.begin(), Breaks.end());
    KV.insert(KV.end(), Order - 1, Breaks.back());
    return KV;
}

/* The distance of the fit from the exact offset at t. */
CagdRType FitError(const CagdCrvStruct *Crv, const SymbOffsetSetup &S, const CagdCrvStruct *Fit, CagdRType t)
{
    CagdRType P[3], Q[3] = {0, 0, 0};
    // An evaluation that fails counts as an error above any finite tolerance, so it cannot pass
    // for a good fit.
    if (!SymbOffsetPointAt(S, Crv, t, P) || !CagdCrvEvalE3(Fit, t, Q))
        return HUGE_VAL;
    return std::hypot(P[0] - Q[0], P[1] - Q[1], P[2] - Q[2]);
}

} // namespace

CagdCrvStruct *SymbCrvLeastSquarOffset(const CagdCrvStruct *Crv, CagdRType Dist, int NumOfSamples, int NumOfDOF,
                                       int Order, CagdRType *Err)
{
    SymbOffsetSetup S;
    if (!SymbOffsetSetupMake(Crv, Dist, nullptr, nullptr, &S))
        return nullptr;
    if (Order < 2 || NumOfDOF < Order || NumOfSamples < NumOfDOF) {
        SymbFatalError(LIB_ERR_UNDEFINED);
        return nullptr;
    }
    std::vector<CagdRType> Breaks, Params;
    // NumOfDOF 6 with Order 4 gives three spans, so four breaks and ten knots.
    for (int i = 0; i <= NumOfDOF - Order + 1; i++)
        Breaks.push_back(S.TMin + (S.TMax - S.TMin) * i / (NumOfDOF - Order + 1.0));
    for (int i = 0; i < NumOfSamples; i++)
        Params.push_back(S.TMin + (S.TMax - S.TMin) * i / (NumOfSamples - 1.0));
    const std::vector<CagdRType> KV = KnotsOfBreaks(Breaks, Order);
    CagdCrvStruct *Fit = SymbOffsetFitOnKnots(Crv, S, KV.data(), NumOfDOF, Order, Params);
    if (Fit == nullptr) {
        SymbFatalError(LIB_ERR_NO_SOLUTION);
        return nullptr;
    }
    if (Err != nullptr) {
        *Err = 0.0;
        for (CagdRType t : Params)
            *Err = std::max(*Err, FitError(Crv, S, Fit, t));
    }
    return Fit;
}

CagdCrvStruct *SymbCrvMatchingOffset(const CagdCrvStruct *Crv, CagdRType Dist, CagdRType Tol)
{
    SymbOffsetSetup S;
    if (!SymbOffsetSetupMake(Crv, Dist, nullptr, nullptr, &S))
        return nullptr;
    if (!(Tol > 0.0)) {
        SymbFatalError(LIB_ERR_UNDEFINED);
        return nullptr;
    }
    const int Order = std::max(4, Crv->Order);
    std::vector<CagdRType> Breaks = {S.TMin};
    // The strict comparison drops repeated knots, so a multiple interior knot of the curve becomes
    // a simple one here.
    if (Crv->GType == CAGD_CBSPLINE_TYPE)
        for (int i = Crv->Order; i < Crv->Length; i++)
            if (Crv->KnotVector[i] > Breaks.back() && Crv->KnotVector[i] < S.TMax)
                Breaks.push_back(Crv->KnotVector[i]);
    Breaks.push_back(S.TMax);
    while (static_cast<int>(Breaks.size()) + Order - 2 <= MatchingMaxPoints) {
        /* Five samples inside every span keep the fit well posed. */
        std::vector<CagdRType> Params;
        for (size_t i = 0; i + 1 < Breaks.size(); i++)
            for (int k = 0; k < 5; k++)
                Params.push_back(Breaks[i] + (Breaks[i + 1] - Breaks[i]) * k / 5.0);
        Params.push_back(S.TMax);
        const std::vector<CagdRType> KV = KnotsOfBreaks(Breaks, Order);
        const int Length = static_cast<int>(KV.size()) - Order;
        CagdCrvStruct *Fit = SymbOffsetFitOnKnots(Crv, S, KV.data(), Length, Order, Params);
        if (Fit == nullptr)
            break;
        std::vector<CagdRType> Next = {S.TMin};
        for (size_t i = 0; i + 1 < Breaks.size(); i++) {
            // The span is checked at its tenths. The odd ones fall between the fit's own samples,
            // which lie at fifths, and so show error that those samples miss.
            CagdRType Worst = 0.0;
            for (int k = 0; k <= 10; k++)
                Worst = std::max(Worst, FitError(Crv, S, Fit, Breaks[i] + (Breaks[i + 1] - Breaks[i]) * k / 10.0));
            if (Worst > Tol)
                Next.push_back(0.5 * (Breaks[i] + Breaks[i + 1]));
            Next.push_back(Breaks[i + 1]);
        }
        // No break was added, so every span passed. Otherwise the list has grown, which is what
        // finally brings the loop to its limit.
        if (Next.size() == Breaks.size())
            return Fit;
        CagdCrvFree(Fit);
        Breaks = Next;
    }
    SymbFatalError(LIB_ERR_NO_SOLUTION);
    return nullptr;
}
