/* One direction's non-zero basis functions for every kind of geometry. */
#include "cagd/cagd_internal.h"
#include "vorn/bzr_lib.h"

namespace vrn_cagd {

// Evaluates basis functions and turns them into curve derivatives. One direction's functions come
// out in rows, derivative d of function j at Out[d * Order + j], with First naming the control
// point that function 0 belongs to. CrvHomogDerivs sums control points against those rows, still
// in homogeneous coordinates. HomogToE3Derivs then takes the weight out and yields three plain
// coordinates per derivative.
void DirBasis(BasisKind Kind, const CagdRType *KV, int Length, int Order, CagdBType Periodic, CagdRType t,
              int NumDerivs, CagdRType *Out, int *First)
{
    if (Kind == BASIS_BSPLINE) {
        const int Len = KVLen(Length, Order, Periodic);
        if (NumDerivs == 0)
            BspBasisFuncEval(KV, Len, Order, t, Out, First);
        else
            BspBasisFuncEvalDerivs(KV, Len, Order, t, NumDerivs, Out, First);
        return;
    }
    *First = 0;
    // Bezier and power geometry live on [0, 1]; the B-spline branch has returned by now, so its t
    // is not clamped here.
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    if (Kind == BASIS_BEZIER) {
        if (NumDerivs == 0) {
            BzrCrvEvalBasisFuncs(Order, t, Out);
            return;
        }
        // With Order zeros followed by Order ones, the B-spline functions are the Bernstein
        // polynomials, so the knot-based derivative code serves here too.
        CagdRType BzrKV[2 * CAGD_MAX_BSP_ORDER];
        for (int i = 0; i < Order; i++) {
            BzrKV[i] = 0.0;
            BzrKV[i + Order] = 1.0;
        }
        BspBasisFuncEvalDerivs(BzrKV, 2 * Order, Order, t, NumDerivs, Out, First);
        return;
    }
    /* Monomials t^j and their derivatives j!/(j-d)! t^(j-d). */
    for (int d = 0; d <= NumDerivs; d++)
        for (int j = 0; j < Order; j++) {
            // Stays zero for j < d, where the monomial has been differentiated away. For j = 3, d
            // = 2 the first loop gives 3 * 2 and the second one factor t: 6t.
            CagdRType v = 0.0;
            if (j >= d) {
                v = 1.0;
                for (int m = 0; m < d; m++)
                    v *= j - m;
                for (int m = 0; m < j - d; m++)
                    v *= t;
            }
            Out[d * Order + j] = v;
        }
}

void CrvHomogDerivs(const CagdCrvStruct *Crv, CagdRType t, int NumDerivs, CagdRType H[][CAGD_MAX_PT_SIZE], int *First)
{
    CagdRType B[4 * CAGD_MAX_BSP_ORDER]; /* NumDerivs <= 3. */
    const int Order = Crv->Order;
    DirBasis(CrvBasisKind(Crv), Crv->KnotVector, Crv->Length, Order, Crv->Periodic, t, NumDerivs, B, First);
    const int c0 = FirstCoord(Crv->PType), c1 = LastCoord(Crv->PType), F = *First;
    for (int d = 0; d <= NumDerivs; d++) {
        const CagdRType *Bd = &B[d * Order];
        for (int c = c0; c <= c1; c++) {
            const CagdRType *P = Crv->Points[c];
            CagdRType Sum = 0.0;
            // The active points may run past the end of a periodic curve: with 5 points, Order 4
            // and F = 3 they are 3, 4, 0, 1.
            if (Crv->Periodic) {
                for (int j = 0; j < Order; j++)
                    Sum += Bd[j] * P[(F + j) % Crv->Length];
            } else {
                for (int j = 0; j < Order; j++)
                    Sum += Bd[j] * P[F + j];
            }
            H[d][c] = Sum;
        }
    }
}

bool HomogToE3Derivs(const CagdRType H[][CAGD_MAX_PT_SIZE], int NumDerivs, CagdPointType PType, CagdRType D[][3])
{
    const int n = E3Count(PType);
    const bool Rational = CAGD_IS_RATIONAL_PT(PType);
    // A zero weight has no Euclidean point, so all outputs are zeroed and false tells the caller
    // not to use them.
    if (Rational && H[0][0] == 0.0) {
        for (int k = 0; k <= NumDerivs; k++)
            D[k][0] = D[k][1] = D[k][2] = 0.0;
        return false;
    }
    // Row k holds the binomials of k, which limits NumDerivs to 3 for rational types.
    static const CagdRType Bin[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    for (int k = 0; k <= NumDerivs; k++)
        for (int c = 0; c < 3; c++) {
            if (c >= n) {
                D[k][c] = 0.0;
                continue;
            }
            CagdRType v = H[k][c + 1];
            if (Rational) {
                // Leibniz rule on H = w P, solved for the highest derivative: P'' = (H'' - 2 w' P'
                // - w'' P) / w. It reads the lower rows of D, so k must ascend.
                for (int i = 1; i <= k; i++)
                    v -= Bin[k][i] * H[i][0] * D[k - i][c];
                v /= H[0][0];
            }
            D[k][c] = v;
        }
    return true;
}

} // namespace vrn_cagd
