/* Trivariates through scattered data and through the control mesh of
 * another trivariate, by the tensor-product least squares of the
 * scattered surface fit. */
#include <algorithm>

#include "fit/fit_internal.h"
#include "triv/triv_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_lib.h"

// Fits a trivariate to scattered rows by least squares, and turns another trivariate's control
// mesh into such rows. ScatFit takes three parameters per row and returns three knot vectors, the
// value dimension D and one run of coefficients, which are copied into a new non-rational B-spline
// that the caller owns. TrivTVInterpPts builds its rows as a linked list inside a vector and ends
// in TrivTVInterpScatPts, passing null for all three knot vectors.
TrivTVStruct *TrivTVInterpScatPts(const CagdCtlPtStruct *PtList, int USize, int VSize, int WSize, int UOrder,
                                  int VOrder, int WOrder, const CagdRType *UKV, const CagdRType *VKV,
                                  const CagdRType *WKV)
{
    const int Orders[3] = {UOrder, VOrder, WOrder}, Sizes[3] = {USize, VSize, WSize};
    const CagdRType *Given[3] = {UKV, VKV, WKV};
    std::vector<std::vector<CagdRType>> KVs;
    std::vector<CagdRType> Coeffs;
    int D = 0;
    if (!vorn_fit::ScatFit(PtList, 3, Orders, Sizes, Given, KVs, D, Coeffs))
        return nullptr;
    TrivTVStruct *TV = TrivBspTVNew(USize, VSize, WSize, UOrder, VOrder, WOrder, CAGD_MAKE_PT_TYPE(false, D));
    if (TV == nullptr)
        return nullptr;
    // Coeffs holds the D values of one control point side by side, while Points keeps one array
    // per coordinate, so the copy transposes. Slot 0 is the weight and is skipped because the
    // result is never rational.
    for (int k = 0; k < USize * VSize * WSize; k++)
        for (int c = 0; c < D; c++)
            TV->Points[c + 1][k] = Coeffs[static_cast<size_t>(k) * D + c];
    CagdRType *Dst[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    for (int d = 0; d < 3; d++)
        std::copy(KVs[d].begin(), KVs[d].end(), Dst[d]);
    return TV;
}

TrivTVStruct *TrivTVInterpPts(const TrivTVStruct *TV, int UOrder, int VOrder, int WOrder, int USize, int VSize,
                              int WSize)
{
    if (!vrn_triv::TVOk(TV))
        return nullptr;
    /* Mesh point (i, j, k) at (i / (L - 1), j / (M - 1), k / (N - 1)). */
    const int L = TV->ULength, M = TV->VLength, N = TV->WLength;
    const int Coords = CAGD_NUM_OF_PT_COORD(TV->PType);
    // Each row carries three parameters ahead of the mesh point's own coordinates, so the widened
    // type has to be valid before any row is built.
    if (!CAGD_IS_VALID_PT_TYPE(CAGD_MAKE_PT_TYPE(false, Coords + 3))) {
        TrivFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    const CagdPointType Values = CAGD_MAKE_PT_TYPE(false, Coords), Row = CAGD_MAKE_PT_TYPE(false, Coords + 3);
    std::vector<CagdCtlPtStruct> Pts(static_cast<size_t>(L) * M * N);
    // A direction with a single control point gets parameter 0, which avoids dividing by zero.
    // With n = 5, i = 2 gives 0.5.
    auto Frac = [](int i, int n) { return n > 1 ? static_cast<CagdRType>(i) / (n - 1) : 0.0; };
    for (int k = 0; k < N; k++)
        for (int j = 0; j < M; j++)
            for (int i = 0; i < L; i++) {
                const int p = i + j * L + k * TV->UVPlane;
                CagdCtlPtStruct &Pt = Pts[p];
                CagdRType E[CAGD_MAX_PT_SIZE];
                CagdCoercePointTo(E, Values, TV->Points, p, TV->PType);
                Pt.PtType = Row;
                Pt.Coords[1] = Frac(i, L);
                Pt.Coords[2] = Frac(j, M);
                Pt.Coords[3] = Frac(k, N);
                std::copy(E + 1, E + 1 + Coords, Pt.Coords + 4);
                // Pts has its full size from the start, so these links into it stay valid; the
                // last row ends the list with null.
                Pt.Pnext = p + 1 < static_cast<int>(Pts.size()) ? &Pts[p + 1] : nullptr;
            }
    return TrivTVInterpScatPts(Pts.data(), USize, VSize, WSize, UOrder, VOrder, WOrder, nullptr, nullptr, nullptr);
}
