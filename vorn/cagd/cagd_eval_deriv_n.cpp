/* Euclidean derivatives of any order of curves and surfaces. Homogeneous
 * derivatives come from basis derivatives of that order (zero beyond the
 * degree); rational quotients are resolved by the general Leibniz rule. */
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Basis derivatives 0..NumDerivs of one direction (higher than the degree */
/* are zero and not computed).                                              */
void DirBasisN(BasisKind Kind, const CagdRType *KV, int Length, int Order, CagdBType Periodic, CagdRType t,
               int NumDerivs, std::vector<CagdRType> &B, int *First)
{
    // Row d of B starts at d * Order. With order 3 and NumDerivs 5, B holds 18 values: DirBasis
    // fills rows 0 to 2, and rows 3 to 5 keep the zeros set by assign.
    const int Nb = NumDerivs < Order - 1 ? NumDerivs : Order - 1;
    B.assign((NumDerivs + 1) * Order, 0.0);
    DirBasis(Kind, KV, Length, Order, Periodic, t, Nb, B.data(), First);
}

inline int WrapIdx(int i, int Len, CagdBType Periodic)
{
    // Near the end of a periodic direction the support runs past the last point: index 6 of 5
    // points is point 1.
    return Periodic ? i % Len : i;
}

bool DerivOrderOk(int n)
{
    if (n < 0 || n > CAGD_MAX_DERIV_N) {
        CagdFatalError(CAGD_ERR_WRONG_DERIV_ORDER);
        return false;
    }
    return true;
}

} // namespace

// D must have room for NumDerivs + 1 rows. For t outside the domain the rows are still computed,
// at the clamped parameter, but the result is 0.
CagdBType CagdCrvEvalDerivsN(const CagdCrvStruct *Crv, CagdRType t, int NumDerivs, CagdRType D[][3])
{
    if (D == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return 0;
    }
    if (!DerivOrderOk(NumDerivs))
        return 0;
    // Clearing comes before the record checks so that a failure leaves zeros, and so that
    // coordinates the point type lacks read as 0. It has to follow the order check, which bounds
    // the loop.
    for (int k = 0; k <= NumDerivs; k++)
        D[k][0] = D[k][1] = D[k][2] = 0.0;
    bool InDomain = false;
    if (!CrvShapeOk(Crv) || !CrvParam(Crv, t, InDomain))
        return 0;
    const int Order = Crv->Order, n = E3Count(Crv->PType);
    const bool Rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const BasisKind Kind = CrvBasisKind(Crv);
    std::vector<CagdRType> B;
    int First;
    DirBasisN(Kind, Crv->KnotVector, Crv->Length, Order, Crv->Periodic, t, NumDerivs, B, &First);
    // Can only be asked after the basis call, which supplies First; if the span doesn't hold t,
    // the basis values are dropped unused.
    if (!DirSpanOk(Kind, Crv->KnotVector, Order, First, t))
        return 0;

    /* H[k][c], c = 0 the weight, 1..3 the coordinates. */
    std::vector<CagdRType> H((NumDerivs + 1) * 4, 0.0);
    // Types without a weight start at coordinate 1, leaving slot 0 of each row at zero.
    for (int k = 0; k <= NumDerivs; k++)
        for (int c = Rational ? 0 : 1; c <= n; c++) {
            CagdRType Sum = 0.0;
            for (int j = 0; j < Order; j++)
                Sum += B[k * Order + j] * Crv->Points[c][WrapIdx(First + j, Crv->Length, Crv->Periodic)];
            H[k * 4 + c] = Sum;
        }
    if (!ValuesOk(H.data(), NumDerivs + 1, 4, Rational ? 0 : 1, n, CrvSupport(Crv, First)))
        return 0;
    // Without a weight the homogeneous derivatives are already the Euclidean ones, only shifted by
    // one slot.
    if (!Rational) {
        for (int k = 0; k <= NumDerivs; k++)
            for (int c = 0; c < n; c++)
                D[k][c] = H[k * 4 + c + 1];
        return InDomain;
    }
    // ValuesOk lets a zero weight pass when the points are finite and not all weights are zero, so
    // the division needs its own test. D is still all zeros here.
    const CagdRType w = H[0];
    if (w == 0.0)
        return 0;
    /* X^(k) = sum_i C(k, i) w^(i) C^(k - i)  =>  C^(k) by recursion on k. */
    for (int k = 0; k <= NumDerivs; k++)
        for (int c = 0; c < n; c++) {
            // The i = 0 term holds the unknown and is solved for; the others use rows already
            // finished, so k must ascend. For k = 2: C'' = (X'' - 2 w' C' - w'' C) / w.
            CagdRType v = H[k * 4 + c + 1];
            for (int i = 1; i <= k; i++)
                v -= Binom(k, i) * H[i * 4] * D[k - i][c];
            D[k][c] = v / w;
        }
    return InDomain;
}

CagdBType CagdCrvEvalDerivN(const CagdCrvStruct *Crv, CagdRType t, int N, CagdRType E3[3])
{
    if (E3 == nullptr || !DerivOrderOk(N)) {
        if (E3 == nullptr)
            CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return 0;
    }
    // All lower orders are needed for a rational curve, so the full table is computed and only its
    // last row kept. The order check above must come first, as N sizes this buffer.
    std::vector<CagdRType> D(3 * (N + 1));
    CagdRType(*Rows)[3] = reinterpret_cast<CagdRType(*)[3]>(D.data());
    const CagdBType Ok = CagdCrvEvalDerivsN(Crv, t, N, Rows);
    // Copied whatever Ok says: E3 gets zeros after a failed evaluation, and the value at the
    // clamped parameter when t lay outside.
    for (int c = 0; c < 3; c++)
        E3[c] = Rows[N][c];
    return Ok;
}

// Gives the mixed partial of order UDerivs in u and VDerivs in v; both zero gives the surface
// point itself.
CagdBType CagdSrfEvalPartialN(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, int UDerivs, int VDerivs,
                              CagdRType E3[3])
{
    if (E3 == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return 0;
    }
    E3[0] = E3[1] = E3[2] = 0.0;
    bool InDomain = false;
    // The order of the tests matters: SrfParams reads the record's fields and knots, so the shape
    // must have been accepted before it runs.
    if (!DerivOrderOk(UDerivs) || !DerivOrderOk(VDerivs) || !SrfShapeOk(Srf) || !SrfParams(Srf, u, v, InDomain))
        return 0;
    const BasisKind Kind = SrfBasisKind(Srf);
    const int UOrder = Srf->UOrder, VOrder = Srf->VOrder, ULen = Srf->ULength, VLen = Srf->VLength;
    const int n = E3Count(Srf->PType), NU = UDerivs + 1, NV = VDerivs + 1;
    const bool Rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    std::vector<CagdRType> Bu, Bv;
    int UFirst, VFirst;
    DirBasisN(Kind, Srf->UKnotVector, ULen, UOrder, Srf->UPeriodic, u, UDerivs, Bu, &UFirst);
    DirBasisN(Kind, Srf->VKnotVector, VLen, VOrder, Srf->VPeriodic, v, VDerivs, Bv, &VFirst);
    if (!DirSpanOk(Kind, Srf->UKnotVector, UOrder, UFirst, u) || !DirSpanOk(Kind, Srf->VKnotVector, VOrder, VFirst, v))
        return 0;

    /* Homogeneous partials X^(a, b): a polynomial surface needs only the    */
    /* requested one, a rational one all of lower index too.                */
    const int a0 = Rational ? 0 : UDerivs, b0 = Rational ? 0 : VDerivs;
    std::vector<CagdRType> H(NU * NV * 4, 0.0);
    // Rows of four slots, weight first, with b running fastest: for VDerivs = 1, the partial (2,
    // 1) is row 5 and starts at slot 20.
    auto At = [NV](int a, int b) { return (a * NV + b) * 4; };
    for (int a = a0; a <= UDerivs; a++)
        for (int b = b0; b <= VDerivs; b++)
            for (int c = Rational ? 0 : 1; c <= n; c++) {
                const CagdRType *P = Srf->Points[c];
                CagdRType Sum = 0.0;
                for (int j = 0; j < VOrder; j++) {
                    // A zero v weight spares the whole u sum of that row; for b above the v degree
                    // this holds for every j.
                    const CagdRType Wv = Bv[b * VOrder + j];
                    if (Wv == 0.0)
                        continue;
                    const int Row = WrapIdx(VFirst + j, VLen, Srf->VPeriodic) * ULen;
                    CagdRType RowSum = 0.0;
                    for (int i = 0; i < UOrder; i++)
                        RowSum += Bu[a * UOrder + i] * P[Row + WrapIdx(UFirst + i, ULen, Srf->UPeriodic)];
                    Sum += Wv * RowSum;
                }
                H[At(a, b) + c] = Sum;
            }
    const int Computed = a0 * NV + b0; /* The first row summed; the rest follow it. */
    // For a polynomial surface Computed is the last row, so only that one is checked: with UDerivs
    // 2 and VDerivs 1 it is row 5 of 6. For a rational one it is 0, which puts the weight where
    // ValuesOk looks for it.
    if (!ValuesOk(&H[Computed * 4], NU * NV - Computed, 4, Rational ? 0 : 1, n, SrfSupport(Srf, UFirst, VFirst)))
        return 0;
    if (!Rational) {
        for (int c = 0; c < n; c++)
            E3[c] = H[At(UDerivs, VDerivs) + c + 1];
        return InDomain;
    }
    const CagdRType w = H[0];
    if (w == 0.0)
        return 0;
    /* X^(a,b) = sum C(a,i) C(b,j) w^(i,j) S^(a-i,b-j), solved for S^(a,b). */
    std::vector<CagdRType> S(NU * NV * 3, 0.0);
    // Ascending a and b ensure that each S^(a-i, b-j) used is already solved. For (1, 1): S11 =
    // (X11 - w01 S10 - w10 S01 - w11 S00) / w.
    for (int a = 0; a <= UDerivs; a++)
        for (int b = 0; b <= VDerivs; b++)
            for (int c = 0; c < n; c++) {
                CagdRType Val = H[At(a, b) + c + 1];
                for (int i = 0; i <= a; i++)
                    for (int j = 0; j <= b; j++)
                        if (i + j > 0)
                            Val -= Binom(a, i) * Binom(b, j) * H[At(i, j)] * S[((a - i) * NV + (b - j)) * 3 + c];
                S[(a * NV + b) * 3 + c] = Val / w;
            }
    for (int c = 0; c < n; c++)
        E3[c] = S[(UDerivs * NV + VDerivs) * 3 + c];
    // As for curves, a parameter outside the domain yields 0 although E3 holds the value at the
    // clamped one.
    return InDomain;
}
