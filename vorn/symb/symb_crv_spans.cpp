/* Span-by-span evaluation of curves for the quadratures and approximations. */
#include "symb/symb_crv_spans.h"

#include <algorithm>

#include "vorn/cagd_lib.h"

namespace vrn_symb {

// Splits a curve at its breaks into pieces with their derivatives, each evaluated over a local
// parameter from 0 to 1; after a failed split both lists stay empty, so Ok() must be checked
// before evaluating.
CrvSpans::CrvSpans(const CagdCrvStruct *Crv)
{
    CagdCrvStruct *Bsp = CrvAsPieces(Crv, B);
    if (Bsp == nullptr) {
        B.clear();
        return;
    }
    for (size_t i = 0; i + 1 < B.size(); i++) {
        P.push_back(VecPad(CrvPiece(Bsp, B[i], B[i + 1]), 3));
        D.push_back(VecDeriv(P.back(), 0, B[i + 1] - B[i]));
    }
    CagdCrvFree(Bsp);
}

void CrvSpans::Eval(int i, double t, double Pos[3], double Der[3]) const
{
    const double s = std::clamp((t - B[i]) / (B[i + 1] - B[i]), 0.0, 1.0);
    const double w = PolyEval(P[i].W, s), dw = PolyEval(D[i].W, s);
    for (int c = 0; c < 3; c++) {
        Pos[c] = PolyEval(P[i].X[c], s) / w;
        Der[c] = PolyEval(D[i].X[c], s) / dw;
    }
}

int CrvSpans::SpanOf(double t) const
{
    // Leaving out both end breaks keeps the result in range: with breaks 0, 1, 2, t = 1 gives span
    // 1, and so does t = 2.
    const auto It = std::upper_bound(B.begin() + 1, B.end() - 1, t);
    return static_cast<int>(It - B.begin()) - 1;
}

} // namespace vrn_symb
