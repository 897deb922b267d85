/* Inner products of B-spline basis functions. */
#include <algorithm>
#include <cmath>

#include "symb/symb_poly.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

/* N(i, k)(t) over the whole knot vector, by the Cox-de Boor recursion on */
/* half-open spans (0 / 0 taken as 0).                                    */
double BasisAt(const CagdRType *KV, int i, int k, double t)
{
    double N[CAGD_MAX_BSP_ORDER + 1];
    for (int j = 0; j < k; j++)
        N[j] = KV[i + j] <= t && t < KV[i + j + 1] ? 1.0 : 0.0;
    for (int d = 2; d <= k; d++)
        for (int j = 0; j + d <= k; j++) {
            const int a = i + j;
            const double l = KV[a + d - 1] - KV[a], r = KV[a + d] - KV[a + 1];
            N[j] = (l > 0.0 ? (t - KV[a]) / l * N[j] : 0.0) + (r > 0.0 ? (KV[a + d] - t) / r * N[j + 1] : 0.0);
        }
    return N[0];
}

bool IndexOk(const CagdCrvStruct *Crv, int Index)
{
    if (Index >= 0 && Index < Crv->Length)
        return true;
    SymbFatalError(LIB_ERR_INVALID_INDEX);
    return false;
}

} // namespace

void SymbBspBasisInnerProdPrep(const CagdRType *KV, int KVLen, int Order1, int Order2, CagdCrvStruct **Crv1,
                               CagdCrvStruct **Crv2)
{
    *Crv1 = *Crv2 = nullptr;
    if (KV == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return;
    }
    CagdCrvStruct *C[2] = {nullptr, nullptr};
    const int Orders[2] = {Order1, Order2};
    for (int i = 0; i < 2; i++) {
        const int k = Orders[i];
        if (k < 1 || k > CAGD_MAX_BSP_ORDER || KVLen - k < 1) {
            SymbFatalError(LIB_ERR_WRONG_ORDER);
            break;
        }
        /* Knots may repeat up to the larger order: the smaller one's basis */
        /* then holds functions of empty support.                           */
        const int KMax = std::max(Order1, Order2);
        if (!BspKnotVerifyKVValidity(KV, KMax, KVLen - KMax, 0.0) ||
            (C[i] = BspCrvNew(KVLen - k, k, CAGD_PT_E1_TYPE)) == nullptr)
            break;
        std::copy(KV, KV + KVLen, C[i]->KnotVector);
        std::fill(C[i]->Points[1], C[i]->Points[1] + C[i]->Length, 0.0);
    }
    if (C[0] == nullptr || C[1] == nullptr) {
        CagdCrvFree(C[0]);
        CagdCrvFree(C[1]);
        return;
    }
    *Crv1 = C[0];
    *Crv2 = C[1];
}

CagdRType SymbBspBasisInnerProd(int Index1, int Index2, const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    if (Crv1 == nullptr || Crv2 == nullptr || Crv1->GType != CAGD_CBSPLINE_TYPE || Crv2->GType != CAGD_CBSPLINE_TYPE) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return 0.0;
    }
    if (!IndexOk(Crv1, Index1) || !IndexOk(Crv2, Index2))
        return 0.0;
    const int k1 = Crv1->Order, k2 = Crv2->Order;
    const CagdRType *KV1 = Crv1->KnotVector, *KV2 = Crv2->KnotVector;
    /* The spans of both supports' knots; the product is a polynomial of */
    /* degree k1 + k2 - 2 on each, which this many nodes integrate.      */
    const Breaks B =
        MergeBreaks(Breaks(KV1 + Index1, KV1 + Index1 + k1 + 1), Breaks(KV2 + Index2, KV2 + Index2 + k2 + 1));
    std::vector<double> X, W;
    GaussLegendre01((k1 + k2) / 2 + 1, X, W);
    double Sum = 0.0;
    for (size_t s = 0; s + 1 < B.size(); s++) {
        const double a = B[s], h = B[s + 1] - B[s];
        for (size_t q = 0; q < X.size(); q++) {
            const double t = a + h * X[q];
            Sum += h * W[q] * BasisAt(KV1, Index1, k1, t) * BasisAt(KV2, Index2, k2, t);
        }
    }
    return Sum;
}
