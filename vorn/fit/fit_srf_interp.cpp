/* Surfaces through grids of points: rows fitted along V, then the          */
/* resulting columns along U (the tensor-product least-squares solution).    */
#include "fit/fit_internal.h"
#include "vorn/bsp_fit.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_fit;

CagdSrfStruct *BspSrfInterpPts(const CagdPtStruct **PtList, int UOrder, int VOrder,
                               int SrfUSize, int SrfVSize, CagdParametrizationType ParamType)
{
    if (PtList == NULL || PtList[0] == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    int R = 0, L = 0;
    for (const CagdPtStruct *P = PtList[0]; P != NULL; P = P -> Pnext)
        L++;
    std::vector<CagdRType> Grid;          /* Row r, point j: Grid[3 * (j + r * L)]. */
    for (; PtList[R] != NULL; R++) {
        int Count = 0;
        for (const CagdPtStruct *P = PtList[R]; P != NULL; P = P -> Pnext, Count++)
            Grid.insert(Grid.end(), P -> Pt, P -> Pt + 3);
        if (Count != L) {
            CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return NULL;
        }
    }
    const int USize = SrfUSize > 0 ? SrfUSize : R, VSize = SrfVSize > 0 ? SrfVSize : L;
    if (R < 2 || L < 2 || USize > R || VSize > L || UOrder < 1 || VOrder < 1 ||
        UOrder > USize || VOrder > VSize) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return NULL;
    }

    /* Parameters averaged over the rows (V) and over the columns (U). */
    std::vector<CagdRType> VParams(L, 0.0), UParams(R, 0.0);
    for (int r = 0; r < R; r++) {
        std::vector<CagdRType> Row(Grid.begin() + 3 * r * L, Grid.begin() + 3 * (r + 1) * L),
            t = ChordParams(Row, ParamType, false);
        for (int j = 0; j < L; j++)
            VParams[j] += t[j] / R;
    }
    for (int j = 0; j < L; j++) {
        std::vector<CagdRType> Col;
        for (int r = 0; r < R; r++)
            Col.insert(Col.end(), &Grid[3 * (j + r * L)], &Grid[3 * (j + r * L)] + 3);
        std::vector<CagdRType> t = ChordParams(Col, ParamType, false);
        for (int r = 0; r < R; r++)
            UParams[r] += t[r] / L;
    }
    const std::vector<CagdRType> UKV = FitKnots(UParams, USize, UOrder), VKV = FitKnots(VParams, VSize, VOrder);

    /* Rows along V: R x VSize coefficients. */
    Samples Mid;
    Mid.D = 3;
    Mid.Pts.assign((size_t) R * VSize * 3, 0.0);
    for (int r = 0; r < R; r++) {
        Samples S;
        S.D = 3;
        S.Pts.assign(Grid.begin() + 3 * r * L, Grid.begin() + 3 * (r + 1) * L);
        std::vector<CagdRType> C;
        if (!SolveLstSqr(VKV, VSize, VOrder, false, VParams, S, false, C))
            return NULL;
        for (int j = 0; j < VSize; j++)
            for (int c = 0; c < 3; c++)
                Mid.Pts[3 * ((size_t) r * VSize + j) + c] = C[3 * j + c];
    }
    CagdSrfStruct *Srf = BspSrfNew(USize, VSize, UOrder, VOrder, CAGD_PT_E3_TYPE);
    if (Srf == NULL)
        return NULL;
    for (int j = 0; j < VSize; j++) {
        Samples S;
        S.D = 3;
        for (int r = 0; r < R; r++)
            S.Pts.insert(S.Pts.end(), &Mid.Pts[3 * ((size_t) r * VSize + j)], &Mid.Pts[3 * ((size_t) r * VSize + j)] + 3);
        std::vector<CagdRType> C;
        if (!SolveLstSqr(UKV, USize, UOrder, false, UParams, S, false, C)) {
            CagdSrfFree(Srf);
            return NULL;
        }
        for (int i = 0; i < USize; i++)
            for (int c = 0; c < 3; c++)
                Srf -> Points[c + 1][i + j * USize] = C[3 * i + c];
    }
    for (int k = 0; k < USize + UOrder; k++)
        Srf -> UKnotVector[k] = UKV[k];
    for (int k = 0; k < VSize + VOrder; k++)
        Srf -> VKnotVector[k] = VKV[k];
    return Srf;
}
