/* Surfaces through grids of points (the tensor-product least-squares       */
/* solution when the sizes are below the grid's).                            */
#include <algorithm>
#include <cmath>
#include <utility>

#include "fit/fit_internal.h"
#include "vorn/bsp_fit.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_fit;

// Rows run along V and the array of rows along U: every list is one row, and the array ends at a
// NULL entry. The points are gathered flat, one averaged parameter set per direction is derived
// from them, knots follow from the parameters, and a single two-direction solve gives the control
// mesh. Any failure returns NULL, and the surface is allocated only after the solve has succeeded.
CagdSrfStruct *BspSrfInterpPts(const CagdPtStruct **PtList, int UOrder, int VOrder, int SrfUSize, int SrfVSize,
                               CagdParametrizationType ParamType)
{
    if (PtList == NULL || PtList[0] == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    int R = 0, L = 0;
    for (const CagdPtStruct *P = PtList[0]; P != NULL; P = P->Pnext)
        L++;
    std::vector<CagdRType> Grid; /* Row r, point j: Grid[3 * (j + r * L)]. */
    for (; PtList[R] != NULL; R++) {
        int Count = 0;
        for (const CagdPtStruct *P = PtList[R]; P != NULL; P = P->Pnext, Count++) {
            if (!std::isfinite(P->Pt[0]) || !std::isfinite(P->Pt[1]) || !std::isfinite(P->Pt[2])) {
                CagdFatalError(CAGD_ERR_INVALID_PTS);
                return NULL;
            }
            Grid.insert(Grid.end(), P->Pt, P->Pt + 3);
        }
        // The first row fixes L, and each row must match it, since point j of row r is later found
        // at j + r * L.
        if (Count != L) {
            CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return NULL;
        }
    }
    // A size of zero or less asks for as many control points as the grid has in that direction:
    // with R = 5, a SrfUSize of 0 gives USize = 5.
    const int USize = SrfUSize > 0 ? SrfUSize : R, VSize = SrfVSize > 0 ? SrfVSize : L;
    if (R < 2 || L < 2 || USize > R || VSize > L || UOrder < 1 || VOrder < 1 || UOrder > USize || VOrder > VSize) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return NULL;
    }

    /* Parameters averaged over the rows (V) and over the columns (U). */
    std::vector<CagdRType> UParams, VParams;
    GridChordParams(Grid, R, L, ParamType, UParams, VParams);
    GridDir UD, VD;
    UD.KV = FitKnots(UParams, USize, UOrder);
    UD.Params = UParams;
    UD.Size = USize;
    UD.Order = UOrder;
    VD.KV = FitKnots(VParams, VSize, VOrder);
    VD.Params = VParams;
    VD.Size = VSize;
    VD.Order = VOrder;
    Samples S;
    S.D = 3;
    // Grid is emptied by this move, so the parameters have to be computed before it.
    S.Pts = std::move(Grid);
    std::vector<CagdRType> C;
    if (!SolveGridLstSqr(S, R, L, UD, VD, C))
        return NULL;
    CagdSrfStruct *Srf = BspSrfNew(USize, VSize, UOrder, VOrder, CAGD_PT_E3_TYPE);
    if (Srf == NULL)
        return NULL;
    // C packs three values per control point, while slot 0 of Points is the weight's, hence c + 1.
    for (int k = 0; k < USize * VSize; k++)
        for (int c = 0; c < 3; c++)
            Srf->Points[c + 1][k] = C[3 * (size_t)k + c];
    std::copy(UD.KV.begin(), UD.KV.end(), Srf->UKnotVector);
    std::copy(VD.KV.begin(), VD.KV.end(), Srf->VKnotVector);
    return Srf;
}
