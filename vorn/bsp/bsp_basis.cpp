/* Cox-de Boor evaluation of the B-spline basis and its derivatives on the
 * stack: the span is found by binary search, then the triangular scheme
 * over that span only. */
#include "vorn/bsp_lib.h"

namespace {

inline CagdRType SafeDiv(CagdRType a, CagdRType b)
{
    return b != 0.0 ? a / b : 0.0;
}

/* The triangle of basis values of degrees 0..p at span s. Ndu[j][r]: with   */
/* j >= r the value of degree j basis r (A2.3 layout: knot differences below). */
void BasisTriangle(const CagdRType *KV, int s, int p, CagdRType t, CagdRType (*Ndu)[CAGD_MAX_BSP_ORDER])
{
    CagdRType Left[CAGD_MAX_BSP_ORDER], Right[CAGD_MAX_BSP_ORDER];
    Ndu[0][0] = 1.0;
    for (int j = 1; j <= p; j++) {
        Left[j] = t - KV[s + 1 - j];
        Right[j] = KV[s + j] - t;
        CagdRType Saved = 0.0;
        for (int r = 0; r < j; r++) {
            Ndu[j][r] = Right[r + 1] + Left[j - r]; /* Lower triangle. */
            const CagdRType Tmp = SafeDiv(Ndu[r][j - 1], Ndu[j][r]);
            Ndu[r][j] = Saved + Right[r + 1] * Tmp;
            Saved = Left[j - r] * Tmp;
        }
        Ndu[j][j] = Saved;
    }
}

} // namespace

namespace {

/* The triangular scheme on a non-empty span (no zero denominators there), */
/* unrolled for the common low orders.                                      */
template <int K> inline void BasisOnSpan(const CagdRType *KV, int s, CagdRType t, CagdRType *Basis)
{
    /* The denominators are knot differences, independent of t and of one   */
    /* another: inverting them first keeps the divisions off the chain.     */
    CagdRType Left[K], Right[K], Inv[K][K];
    for (int j = 1; j < K; j++)
        for (int r = 0; r < j; r++)
            Inv[j][r] = 1.0 / (KV[s + r + 1] - KV[s + 1 - j + r]);
    Basis[0] = 1.0;
    for (int j = 1; j < K; j++) {
        Left[j] = t - KV[s + 1 - j];
        Right[j] = KV[s + j] - t;
        CagdRType Saved = 0.0;
        for (int r = 0; r < j; r++) {
            const CagdRType Tmp = Basis[r] * Inv[j][r];
            Basis[r] = Saved + Right[r + 1] * Tmp;
            Saved = Left[j - r] * Tmp;
        }
        Basis[j] = Saved;
    }
}

/* Values and first derivatives in one pass on a non-empty span: the basis */
/* of one degree lower gives both, N'(i,p) = p (N(i,p-1) / (t(i+p) - t(i))  */
/* - N(i+1,p-1) / (t(i+p+1) - t(i+1))), sharing the divisions of the step.  */
template <int K>
inline void BasisAndDerivOnSpan(const CagdRType *KV, int s, CagdRType t, CagdRType *Basis, CagdRType *Deriv)
{
    constexpr int p = K - 1;
    CagdRType Low[K];
    BasisOnSpan<p>(KV, s, t, Low);
    CagdRType Saved = 0.0, Prev = 0.0;
    for (int r = 0; r < p; r++) {
        const CagdRType Tmp = Low[r] / (KV[s + r + 1] - KV[s + 1 - p + r]);
        Basis[r] = Saved + (KV[s + r + 1] - t) * Tmp;
        Saved = (t - KV[s + 1 - p + r]) * Tmp;
        Deriv[r] = p * (Prev - Tmp);
        Prev = Tmp;
    }
    Basis[p] = Saved;
    Deriv[p] = p * Prev;
}

/* Any order, any span: empty spans (a degenerate vector) divide safely. */
void BasisGeneral(const CagdRType *KV, int s, int Order, CagdRType t, CagdRType *Basis)
{
    CagdRType Left[CAGD_MAX_BSP_ORDER], Right[CAGD_MAX_BSP_ORDER];
    Basis[0] = 1.0;
    for (int j = 1; j < Order; j++) {
        Left[j] = t - KV[s + 1 - j];
        Right[j] = KV[s + j] - t;
        CagdRType Saved = 0.0;
        for (int r = 0; r < j; r++) {
            const CagdRType Tmp = SafeDiv(Basis[r], Right[r + 1] + Left[j - r]);
            Basis[r] = Saved + Right[r + 1] * Tmp;
            Saved = Left[j - r] * Tmp;
        }
        Basis[j] = Saved;
    }
}

/* The basis at t in span s, unrolled on non-empty spans of low orders. */
inline void BasisAtSpan(const CagdRType *KV, int Order, int s, CagdRType t, CagdRType *Basis)
{
    if (!(KV[s] < KV[s + 1])) {
        BasisGeneral(KV, s, Order, t, Basis);
        return;
    }
    switch (Order) {
    case 1: Basis[0] = 1.0; break;
    case 2: BasisOnSpan<2>(KV, s, t, Basis); break;
    case 3: BasisOnSpan<3>(KV, s, t, Basis); break;
    case 4: BasisOnSpan<4>(KV, s, t, Basis); break;
    default: BasisGeneral(KV, s, Order, t, Basis); break;
    }
}

} // namespace

CagdBType BspBasisFuncEval(const CagdRType *KnotVector, int Len, int Order, CagdRType t, CagdRType *Basis, int *First)
{
    if (KnotVector == nullptr || Order < 1 || Order > CAGD_MAX_BSP_ORDER || Len < 2 * Order) {
        *First = 0;
        for (int i = 0; i < Order && i < CAGD_MAX_BSP_ORDER; i++)
            Basis[i] = 0.0;
        return 0;
    }
    const int s = BspKnotSpanIndex(KnotVector, Len, Order, t);
    const CagdRType TMin = KnotVector[Order - 1], TMax = KnotVector[Len - Order];
    t = t < TMin ? TMin : (t > TMax ? TMax : t);
    *First = s - Order + 1;
    BasisAtSpan(KnotVector, Order, s, t, Basis);
    return 1;
}

CagdRType *BspCrvCoxDeBoorBasis(const CagdRType *KnotVector, int Order, int Length, CagdBType Periodic, CagdRType t,
                                int *First, CagdRType *Basis)
{
    const int Len = Length + Order + (Periodic ? Order - 1 : 0);
    return Length >= 1 && BspBasisFuncEval(KnotVector, Len, Order, t, Basis, First) ? Basis : nullptr;
}

void BspBasisFuncEvalSpan(const CagdRType *KnotVector, int Order, int Span, CagdRType t, CagdRType *Basis)
{
    BasisAtSpan(KnotVector, Order, Span, t, Basis);
}

CagdBType BspBasisFuncEvalDerivs(const CagdRType *KnotVector, int Len, int Order, CagdRType t, int NumDerivs,
                                 CagdRType *Derivs, int *First)
{
    const int p = Order - 1;
    if (NumDerivs < 0)
        NumDerivs = 0;
    if (KnotVector == nullptr || Order < 1 || Order > CAGD_MAX_BSP_ORDER || Len < 2 * Order) {
        *First = 0;
        for (int i = 0; i < (NumDerivs + 1) * Order && Order <= CAGD_MAX_BSP_ORDER; i++)
            Derivs[i] = 0.0;
        return 0;
    }
    const int s = BspKnotSpanIndex(KnotVector, Len, Order, t);
    const CagdRType TMin = KnotVector[Order - 1], TMax = KnotVector[Len - Order];
    t = t < TMin ? TMin : (t > TMax ? TMax : t);
    if (NumDerivs == 1 && KnotVector[s] < KnotVector[s + 1] && Order >= 2 && Order <= 4) {
        *First = s - p;
        switch (Order) {
        case 2: BasisAndDerivOnSpan<2>(KnotVector, s, t, Derivs, Derivs + Order); break;
        case 3: BasisAndDerivOnSpan<3>(KnotVector, s, t, Derivs, Derivs + Order); break;
        default: BasisAndDerivOnSpan<4>(KnotVector, s, t, Derivs, Derivs + Order); break;
        }
        return 1;
    }
    CagdRType Ndu[CAGD_MAX_BSP_ORDER][CAGD_MAX_BSP_ORDER];
    BasisTriangle(KnotVector, s, p, t, Ndu);
    for (int j = 0; j <= p; j++)
        Derivs[j] = Ndu[j][p];
    const int n = NumDerivs < p ? NumDerivs : p;
    for (int k = p + 1; k <= NumDerivs; k++)
        for (int j = 0; j <= p; j++)
            Derivs[k * Order + j] = 0.0;
    CagdRType A[2][CAGD_MAX_BSP_ORDER];
    for (int r = 0; r <= p; r++) {
        int s1 = 0, s2 = 1;
        A[0][0] = 1.0;
        for (int k = 1; k <= n; k++) {
            CagdRType d = 0.0;
            const int rk = r - k, pk = p - k;
            if (r >= k) {
                A[s2][0] = SafeDiv(A[s1][0], Ndu[pk + 1][rk]);
                d = A[s2][0] * Ndu[rk][pk];
            }
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = r - 1 <= pk ? k - 1 : p - r;
            for (int j = j1; j <= j2; j++) {
                A[s2][j] = SafeDiv(A[s1][j] - A[s1][j - 1], Ndu[pk + 1][rk + j]);
                d += A[s2][j] * Ndu[rk + j][pk];
            }
            if (r <= pk) {
                A[s2][k] = SafeDiv(-A[s1][k - 1], Ndu[pk + 1][r]);
                d += A[s2][k] * Ndu[r][pk];
            }
            Derivs[k * Order + r] = d;
            const int Tmp = s1;
            s1 = s2;
            s2 = Tmp;
        }
    }
    CagdRType Fac = p;
    for (int k = 1; k <= n; k++) {
        for (int j = 0; j <= p; j++)
            Derivs[k * Order + j] *= Fac;
        Fac *= p - k;
    }
    *First = s - p;
    return 1;
}
