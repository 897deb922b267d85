/* The least-squares curve near a polyline, fitted at its vertices or at
 * even samples of it. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "fit/fit_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/fit_approx.h"
#include "vorn/lib_errors.h"

using namespace vorn_fit;

// Fits an open, non-rational curve of Size coefficients to a polyline by least squares. The points
// are brought to one Euclidean dimension, near repeats are dropped, and the remaining vertices get
// parameters over [0, 1]. The data rows are then either those vertices or even samples along the
// edges between them, and SolveLstSqr fits them on uniform open knots over the same range.
CagdCrvStruct *SymbCrvLstSqrAprxPlln(const CagdCtlPtStruct *PtList, CagdRType Size, int Order, CagdRType Eps,
                                     CagdBType EndPtInterp, CagdParametrizationType ParamType, CagdBType Resample)
{
    if (PtList == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    const double Floor = std::floor(Size);
    // Written as a negated range test so that a NaN Size fails too, and done before the cast to
    // int. A Size of 7.9 counts as 7.
    if (!(Floor >= 1 && Floor <= 1e6) || Order < 1 || Order > CAGD_MAX_BSP_ORDER || Order > Floor) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    const int Len = static_cast<int>(Floor);
    /* The vertices in Euclidean coordinates of the widest point. */
    int Dim = 1;
    for (const CagdCtlPtStruct *P = PtList; P != nullptr; P = P->Pnext) {
        if (!CAGD_IS_VALID_PT_TYPE(P->PtType)) {
            CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
            return nullptr;
        }
        Dim = std::max(Dim, CAGD_NUM_OF_PT_COORD(P->PtType));
    }
    const CagdPointType EType = CAGD_MAKE_PT_TYPE(false, Dim);
    std::vector<std::vector<CagdRType>> Verts;
    for (const CagdCtlPtStruct *P = PtList; P != nullptr; P = P->Pnext) {
        CagdRType E[CAGD_MAX_PT_SIZE];
        // Slot 0 of E is the weight's place, so the coordinates are copied from E + 1.
        CagdCoercePointTo(E, EType, P->Coords, -1, P->PtType);
        std::vector<CagdRType> V(E + 1, E + 1 + Dim);
        double d2 = 0.0;
        for (int c = 0; !Verts.empty() && c < Dim; c++)
            d2 += (V[c] - Verts.back()[c]) * (V[c] - Verts.back()[c]);
        // Catches coordinates that are not finite as well as squares that overflow; the first
        // vertex is tested when the second is compared with it.
        if (!std::isfinite(d2)) {
            CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
        // The distance runs from the last vertex kept, not the last one read: with Eps 0.1, points
        // at 0, 0.06 and 0.12 keep the first and third.
        if (Verts.empty() || std::sqrt(d2) > Eps)
            Verts.push_back(V);
    }
    const int n = static_cast<int>(Verts.size());
    if (n < 2) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    /* Vertex parameters over [0, 1]. */
    std::vector<CagdRType> t(n, 0.0);
    for (int i = 1; i < n; i++) {
        double d2 = 0.0;
        for (int c = 0; c < Dim; c++)
            d2 += (Verts[i][c] - Verts[i - 1][c]) * (Verts[i][c] - Verts[i - 1][c]);
        const double d = std::sqrt(d2);
        // Edges of length 1 and 4 give 0, 0.5, 1 when uniform, 0, 1/3, 1 when centripetal, and 0,
        // 0.2, 1 for the other types.
        t[i] = t[i - 1] + (ParamType == CAGD_UNIFORM_PARAM       ? 1.0
                           : ParamType == CAGD_CENTRIPETAL_PARAM ? std::sqrt(d)
                                                                 : d);
    }
    // The divisor is the last element, so it keeps its value until it is itself divided, to 1.
    for (CagdRType &x : t)
        x /= t.back();
    Samples S;
    S.D = Dim;
    std::vector<CagdRType> Params;
    if (Resample) {
        // Eight samples per coefficient, or one per vertex if that is more, so Count - 1 cannot be
        // zero.
        const int Count = std::max(8 * Len, n);
        int Seg = 0;
        for (int k = 0; k < Count; k++) {
            const CagdRType s = static_cast<CagdRType>(k) / (Count - 1);
            // The samples ascend, so Seg only moves forward; stopping at n - 2 keeps Seg + 1 a
            // vertex. With t of 0, 0.2, 1 and s = 0.6, Seg is 1 and w is 0.5.
            while (Seg < n - 2 && t[Seg + 1] < s)
                Seg++;
            const CagdRType w = t[Seg + 1] > t[Seg] ? (s - t[Seg]) / (t[Seg + 1] - t[Seg]) : 0.0;
            for (int c = 0; c < Dim; c++)
                S.Pts.push_back(Verts[Seg][c] + std::min(std::max(w, 0.0), 1.0) * (Verts[Seg + 1][c] - Verts[Seg][c]));
            Params.push_back(s);
        }
    } else {
        // Used as they are, the vertices must number at least Len to determine the coefficients.
        for (int i = 0; i < n; i++)
            S.Pts.insert(S.Pts.end(), Verts[i].begin(), Verts[i].end());
        Params = t;
    }
    std::vector<CagdRType> KV(Len + Order), Coeffs;
    BspKnotUniformOpen(Len, Order, KV.data());
    BspKnotAffineTrans2(KV.data(), Len + Order, 0.0, 1.0);
    if (!SolveLstSqr(KV, Len, Order, false, Params, S, EndPtInterp != 0, Coeffs))
        return nullptr;
    return CrvFromCoeffs(EType, Len, Order, false, KV, Coeffs);
}
