/* Tensor-product least squares over a grid: every row is fitted along V,
 * then every column of the row coefficients along U, which gives the
 * least-squares solution of the whole grid. */
#include "fit/fit_internal.h"

namespace vorn_fit {

bool SolveGridLstSqr(const Samples &Grid, int R, int L, const GridDir &U, const GridDir &V,
                     std::vector<CagdRType> &Coeffs)
{
    const int D = Grid.D;
    Samples Mid; /* R rows of V.Size coefficients. */
    Mid.D = D;
    Mid.Pts.assign((size_t)R * V.Size * D, 0.0);
    for (int r = 0; r < R; r++) {
        Samples S;
        S.D = D;
        S.Pts.assign(Grid.Pts.begin() + (size_t)r * L * D, Grid.Pts.begin() + (size_t)(r + 1) * L * D);
        std::vector<CagdRType> C;
        if (!SolveLstSqr(V.KV, V.Size, V.Order, false, V.Params, S, false, C))
            return false;
        std::copy(C.begin(), C.end(), Mid.Pts.begin() + (size_t)r * V.Size * D);
    }
    Coeffs.assign((size_t)U.Size * V.Size * D, 0.0);
    for (int j = 0; j < V.Size; j++) {
        Samples S;
        S.D = D;
        for (int r = 0; r < R; r++) {
            const CagdRType *P = &Mid.Pts[((size_t)r * V.Size + j) * D];
            S.Pts.insert(S.Pts.end(), P, P + D);
        }
        std::vector<CagdRType> C;
        if (!SolveLstSqr(U.KV, U.Size, U.Order, false, U.Params, S, false, C))
            return false;
        for (int i = 0; i < U.Size; i++)
            std::copy(&C[(size_t)i * D], &C[(size_t)i * D] + D, &Coeffs[((size_t)i + (size_t)j * U.Size) * D]);
    }
    return true;
}

} // namespace vorn_fit
