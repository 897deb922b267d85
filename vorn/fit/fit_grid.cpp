/* Tensor-product least squares over a grid: every row is fitted along V,
 * then every column of the row coefficients along U, which gives the
 * least-squares solution of the whole grid. All the rows of a direction
 * share one factorisation: they are its right-hand sides. */
#include "fit/fit_internal.h"

namespace vorn_fit {

/* Rows x Cols blocks of D values, block (r, c) at r * Cols + c, to Cols x */
/* Rows blocks, block (c, r) at c * Rows + r.                              */
static std::vector<CagdRType> Transposed(const CagdRType *In, int Rows, int Cols, int D)
{
    std::vector<CagdRType> Out((size_t)Rows * Cols * D);
    for (int r = 0; r < Rows; r++)
        for (int c = 0; c < Cols; c++)
            for (int k = 0; k < D; k++)
                Out[((size_t)c * Rows + r) * D + k] = In[((size_t)r * Cols + c) * D + k];
    return Out;
}

bool SolveGridLstSqr(const Samples &Grid, int R, int L, const GridDir &U, const GridDir &V,
                     std::vector<CagdRType> &Coeffs)
{
    const int D = Grid.D;
    /* Along V: L samples, each holding its column's R points. */
    Samples AlongV;
    AlongV.D = R * D;
    AlongV.Pts = Transposed(Grid.Pts.data(), R, L, D);
    std::vector<CagdRType> Mid; /* V.Size rows of R coefficients. */
    if (!SolveLstSqr(V.KV, V.Size, V.Order, false, V.Params, AlongV, false, Mid))
        return false;
    /* Along U: R samples, each holding its row's V.Size coefficients. */
    Samples AlongU;
    AlongU.D = V.Size * D;
    AlongU.Pts = Transposed(Mid.data(), V.Size, R, D);
    std::vector<CagdRType> C; /* U.Size rows of V.Size coefficients. */
    if (!SolveLstSqr(U.KV, U.Size, U.Order, false, U.Params, AlongU, false, C))
        return false;
    Coeffs = Transposed(C.data(), U.Size, V.Size, D);
    return true;
}

} // namespace vorn_fit
