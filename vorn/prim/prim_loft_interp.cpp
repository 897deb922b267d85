/* A surface through a list of curves: every control point of the          */
/* compatible curves is interpolated across the curves at once.             */
#include <cmath>

#include "fit/fit_internal.h"
#include "prim/prim_rows.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_prim;

namespace vorn_prim {

// All control points share one parameter per layer and one knot vector, so a single solve yields
// the whole net. Params, KV and Coeffs are all outputs.
bool InterpLayers(const std::vector<CagdRType *const *> &Layers, int Len, CagdPointType PType, int Order,
                  CagdParametrizationType OtherParam, std::vector<CagdRType> &Params, std::vector<CagdRType> &KV,
                  std::vector<CagdRType> &Coeffs)
{
    const int n = (int)Layers.size();
    const bool Rational = CAGD_IS_RATIONAL_PT(PType);
    const int Dc = CAGD_NUM_OF_PT_COORD(PType) + (Rational ? 1 : 0), First = Rational ? 0 : 1;
    /* Parameters across the layers: the mean over their control points. */
    Params.assign(n, 0.0);
    for (int i = 0; i < Len; i++) {
        std::vector<CagdRType> E3;
        for (int r = 0; r < n; r++) {
            CagdRType E[3];
            // Distances are measured between Euclidean points, so weights do not enter as a
            // coordinate.
            CagdCoerceToE3(E, Layers[r], i, PType);
            E3.insert(E3.end(), E, E + 3);
        }
        std::vector<CagdRType> t = vorn_fit::ChordParams(E3, OtherParam, false);
        // If two control points give a middle layer 0.4 and 0.6, its parameter is 0.5.
        for (int r = 0; r < n; r++)
            Params[r] += t[r] / Len;
    }
    vorn_fit::Samples S;
    // Each layer is one sample of Len * Dc numbers: five P3 points make 20. They are stored by
    // point, then by coordinate, and the coefficients are read back in that order.
    S.D = Len * Dc;
    for (int r = 0; r < n; r++)
        for (int i = 0; i < Len; i++)
            for (int c = 0; c < Dc; c++)
                S.Pts.push_back(Layers[r][c + First][i]);
    KV = vorn_fit::FitKnots(Params, n, Order);
    // There are n coefficients for n samples, so the fit has as many unknowns as conditions and
    // interpolates the layers.
    return vorn_fit::SolveLstSqr(KV, n, Order, false, Params, S, false, Coeffs);
}

} // namespace vorn_prim

CagdSrfStruct *CagdSrfInterpolateCrvs(const CagdCrvStruct *CrvList, int OtherOrder, CagdEndConditionType OtherEC,
                                      CagdParametrizationType OtherParam, CagdRType *OtherParamVals)
{
    std::vector<const CagdCrvStruct *> In;
    for (const CagdCrvStruct *Crv = CrvList; Crv != NULL; Crv = Crv->Pnext)
        In.push_back(Crv);
    const int n = (int)In.size();
    if (n < 2 || OtherOrder < 2) {
        CagdFatalError(n < 2 ? (int)CAGD_ERR_WRONG_CRV : (int)CAGD_ERR_WRONG_ORDER);
        return NULL;
    }
    if (OtherEC == CAGD_END_COND_PERIODIC) {
        CagdFatalError(CAGD_ERR_NOT_IMPLEMENTED);
        return NULL;
    }
    std::vector<CagdCrvStruct *> C = CompatibleCopies(In);
    if (C.empty())
        return NULL;
    const int Len = C[0]->Length, Order = std::min(OtherOrder, n);
    const CagdPointType PType = C[0]->PType;
    const int Dc = CAGD_NUM_OF_PT_COORD(PType) + (CAGD_IS_RATIONAL_PT(PType) ? 1 : 0);
    const int First = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    std::vector<CagdRType *const *> Layers;
    // Layers borrows the arrays of C, so C must stay alive until the solve is done.
    for (const CagdCrvStruct *Crv : C)
        Layers.push_back(Crv->Points);
    std::vector<CagdRType> Params, KV, Coeffs;
    CagdSrfStruct *Srf = NULL;
    if (InterpLayers(Layers, Len, PType, Order, OtherParam, Params, KV, Coeffs)) {
        std::vector<CagdCrvStruct *> Rows;
        for (int r = 0; r < n; r++) {
            // The copy brings the common knots and order; its control points are then overwritten
            // by the solution.
            CagdCrvStruct *Row = CagdCrvCopy(C[0]);
            Row->Pnext = NULL;
            // With Len 5 and Dc 3, row 1 and point 2 start at (5 + 2) * 3 = 21.
            for (int i = 0; i < Len; i++)
                for (int c = 0; c < Dc; c++)
                    Row->Points[c + First][i] = Coeffs[((size_t)r * Len + i) * Dc + c];
            Rows.push_back(Row);
        }
        Srf = SrfFromRows(Rows, Order, KV.data(), false);
        FreeCopies(Rows);
        // The caller's array needs room for n values and is written only on success.
        if (Srf != NULL && OtherParamVals != NULL)
            for (int r = 0; r < n; r++)
                OtherParamVals[r] = Params[r];
    }
    // Reached after a failed solve as well, in which case Srf is still NULL.
    FreeCopies(C);
    return Srf;
}
