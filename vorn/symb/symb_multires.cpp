/* Multi-resolution decompositions of curves and B-wavelets. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"
#include "symb/symb_poly.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

using KnotVec = std::vector<double>;

/* The next coarser knot vector: the first, third, ... removable distinct */
/* interior knot dropped (all copies), so uniform knots halve dyadically. */
/* Empty when none is removable.                                          */
KnotVec Coarser(const KnotVec &KV, int Order, bool Discont)
{
    const int Len = static_cast<int>(KV.size()) - Order;
    std::vector<double> Removable;
    for (int i = Order; i < Len; i++) {
        // Skips further copies of a knot already seen and knots at the ends of the domain, which
        // must survive for the domain to stay the same.
        if (KV[i] == KV[i - 1] || KV[i] <= KV[Order - 1] || KV[i] >= KV[Len])
            continue;
        // Under Discont a knot of multiplicity Order - 1 or more, where the curve may have a
        // corner, stays at every level: for order 4, triple knots are kept.
        if (!Discont || BspKnotFindMult(KV.data(), static_cast<int>(KV.size()), KV[i]) < Order - 1)
            Removable.push_back(KV[i]);
    }
    if (Removable.empty())
        return {};
    KnotVec r;
    for (double k : KV) {
        // Even positions among the removable knots go, odd ones stay: 1 2 3 4 5 leaves 2 4, then
        // 4, then none. Exact comparison works because the values were copied from KV itself.
        size_t j = std::find(Removable.begin(), Removable.end(), k) - Removable.begin();
        if (j == Removable.size() || j % 2 == 1)
            r.push_back(k);
    }
    return r;
}

/* Polynomial curve of coefficients Coefs[c][i] on KV. */
CagdCrvStruct *CrvOn(const KnotVec &KV, int Order, CagdPointType PType, const Matrix &Coefs)
{
    const int Len = static_cast<int>(KV.size()) - Order;
    CagdCrvStruct *Crv = BspCrvNew(Len, Order, PType);
    if (Crv == nullptr)
        return nullptr;
    std::copy(KV.begin(), KV.end(), Crv->KnotVector);
    // Coefs holds one row per point: column 0 goes to Points[1].
    for (int i = 0; i < Len; i++)
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
            Crv->Points[c][i] = Coefs[i][c - 1];
    return Crv;
}

/* Rows of control points (one per point, one column per coordinate). */
Matrix PointsOf(const CagdCrvStruct *Crv)
{
    Matrix P(Crv->Length, std::vector<double>(CAGD_NUM_OF_PT_COORD(Crv->PType)));
    for (int i = 0; i < Crv->Length; i++)
        for (size_t c = 0; c < P[i].size(); c++)
            P[i][c] = Crv->Points[c + 1][i];
    return P;
}

/* Crv's control points on the finer knot vector KV (same order). */
Matrix Refined(const CagdCrvStruct *Crv, const KnotVec &KV)
{
    // An empty matrix reports failure, which the callers test for.
    CagdCrvStruct *R = vrn_cagd::BspTransfer(Crv, KV.data(), static_cast<int>(KV.size()) - Crv->Order, Crv->Order);
    Matrix P = R != nullptr ? PointsOf(R) : Matrix();
    CagdCrvFree(R);
    return P;
}

/* Gram[a][b] = integral of N_a M_b, N on Coarse and M on Fine (Fine      */
/* refines Coarse, one order), over the domain, by Gauss per fine span.  */
Matrix Gram(const KnotVec &Coarse, const KnotVec &Fine, int Order)
{
    const int nC = static_cast<int>(Coarse.size()) - Order, nF = static_cast<int>(Fine.size()) - Order;
    Matrix G(nC, std::vector<double>(nF, 0.0));
    std::vector<double> X, W;
    // The product of two basis functions has degree 2 Order - 2 and Order Gauss points are exact
    // up to 2 Order - 1. This relies on nesting: inside a fine span the coarse functions are
    // single polynomials too.
    GaussLegendre01(Order, X, W);
    CagdRType NC[CAGD_MAX_BSP_ORDER], NF[CAGD_MAX_BSP_ORDER];
    for (int s = Order - 1; s < nF; s++) {
        const double a = Fine[s], h = Fine[s + 1] - a;
        if (h <= 0.0)
            continue;
        for (size_t q = 0; q < X.size(); q++) {
            int fc, ff;
            const double t = a + h * X[q];
            BspBasisFuncEval(Coarse.data(), static_cast<int>(Coarse.size()), Order, t, NC, &fc);
            BspBasisFuncEval(Fine.data(), static_cast<int>(Fine.size()), Order, t, NF, &ff);
            // Only Order functions of each basis are non-zero at t, starting at fc and ff, so the
            // rest of G needs no update.
            for (int i = 0; i < Order; i++)
                for (int j = 0; j < Order; j++)
                    G[fc + i][ff + j] += h * W[q] * NC[i] * NF[j];
        }
    }
    return G;
}

/* The L2 projection on Coarse of the spline of coefficients P on Fine. */
bool ProjectL2(const KnotVec &Coarse, const KnotVec &Fine, int Order, const Matrix &P, Matrix &Out)
{
    // Normal equations: GC X = GM P, with one right-hand column per coordinate. SolveDense
    // replaces the right-hand side in Out with the solution.
    const Matrix GC = Gram(Coarse, Coarse, Order), GM = Gram(Coarse, Fine, Order);
    Out.assign(GC.size(), std::vector<double>(P.empty() ? 0 : P[0].size(), 0.0));
    for (size_t a = 0; a < GC.size(); a++)
        for (size_t b = 0; b < P.size(); b++)
            for (size_t c = 0; c < P[b].size(); c++)
                Out[a][c] += GM[a][b] * P[b][c];
    return SolveDense(GC, Out);
}

/* The least-squares fit of the control points P on Fine by a spline on   */
/* Coarse refined to Fine.                                                */
bool ProjectPolygon(const KnotVec &Coarse, const KnotVec &Fine, int Order, const Matrix &P, Matrix &Out)
{
    const int nC = static_cast<int>(Coarse.size()) - Order;
    Matrix A; /* A[j] = basis j of Coarse on Fine. */
    // Refining the curve with a single unit coefficient gives the fine control points of that
    // basis function, which make up one row of A.
    for (int j = 0; j < nC; j++) {
        Matrix e(nC, std::vector<double>(1, 0.0));
        e[j][0] = 1.0;
        CagdCrvStruct *B = CrvOn(Coarse, Order, CAGD_PT_E1_TYPE, e);
        Matrix R = B != nullptr ? Refined(B, Fine) : Matrix();
        CagdCrvFree(B);
        if (R.empty())
            return false;
        std::vector<double> Col;
        for (const auto &r : R)
            Col.push_back(r[0]);
        A.push_back(Col);
    }
    // Normal equations again, but summed over control points instead of integrated: N = A A^T
    // against A P. P must have at least one row.
    Matrix N(nC, std::vector<double>(nC, 0.0));
    Out.assign(nC, std::vector<double>(P[0].size(), 0.0));
    for (int a = 0; a < nC; a++) {
        for (int b = 0; b < nC; b++)
            for (size_t i = 0; i < P.size(); i++)
                N[a][b] += A[a][i] * A[b][i];
        for (size_t i = 0; i < P.size(); i++)
            for (size_t c = 0; c < P[i].size(); c++)
                Out[a][c] += A[a][i] * P[i][c];
    }
    return SolveDense(N, Out);
}

// Level 0 is the coarsest approximation and each later level holds what it adds to the one before,
// so the levels sum to the curve. L2 selects the projection; SameSpace puts every level on the
// finest knots.
SymbMultiResCrvStruct *Decompose(const CagdCrvStruct *Crv, bool Discont, bool L2, bool SameSpace)
{
    if (!vrn_cagd::CrvOk(Crv))
        return nullptr;
    if (CAGD_IS_RATIONAL_PT(Crv->PType)) {
        SymbFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    CagdCrvStruct *Bsp = vrn_cagd::AsOpenBsp(Crv);
    if (Bsp == nullptr)
        return nullptr;
    const int k = Bsp->Order;
    std::vector<KnotVec> KVs{KnotVec(Bsp->KnotVector, Bsp->KnotVector + Bsp->Length + k)};
    // Coarser vectors go in at the front, so index 0 is the coarsest and L - 1 the original.
    // Interior knots 1 to 7 shrink to 3, 1 and 0 knots, giving L = 4.
    for (KnotVec c; !(c = Coarser(KVs.front(), k, Discont)).empty();)
        KVs.insert(KVs.begin(), c);
    const int L = static_cast<int>(KVs.size());
    std::vector<Matrix> C(L);
    C[L - 1] = PointsOf(Bsp);
    bool Ok = true;
    // The L2 branch projects the original curve onto each space directly, while the polygon branch
    // fits each level to the next finer fit and so must run from fine to coarse.
    for (int l = L - 2; l >= 0 && Ok; l--)
        Ok = L2 ? ProjectL2(KVs[l], KVs[L - 1], k, C[L - 1], C[l])
                : ProjectPolygon(KVs[l], KVs[l + 1], k, C[l + 1], C[l]);
    SymbMultiResCrvStruct *MR = nullptr;
    if (Ok) {
        // The array is value-initialised so that slots not yet filled are null when a failure
        // hands the record to SymbCrvMultiResFree.
        MR = new SymbMultiResCrvStruct{nullptr, new CagdCrvStruct *[L](), L};
        for (int l = 0; l < L && Ok; l++) {
            // The detail is this level's points minus the previous approximation refined to the
            // same knots: 5 against 4.2 leaves 0.8. A failed refinement yields an empty R, which
            // the size test catches.
            Matrix D = C[l];
            if (l > 0) {
                CagdCrvStruct *Prev = CrvOn(KVs[l - 1], k, Bsp->PType, C[l - 1]);
                const Matrix R = Prev != nullptr ? Refined(Prev, KVs[l]) : Matrix();
                CagdCrvFree(Prev);
                Ok = R.size() == D.size();
                for (size_t i = 0; i < R.size() && Ok; i++)
                    for (size_t c = 0; c < D[i].size(); c++)
                        D[i][c] -= R[i][c];
            }
            CagdCrvStruct *Level = Ok ? CrvOn(KVs[l], k, Bsp->PType, D) : nullptr;
            // Refining changes the representation, not the curve, and makes the levels addable
            // point by point. The last level is already on the finest knots.
            if (Level != nullptr && SameSpace && l < L - 1) {
                const Matrix R = Refined(Level, KVs[L - 1]);
                CagdCrvFree(Level);
                Level = R.empty() ? nullptr : CrvOn(KVs[L - 1], k, Bsp->PType, R);
            }
            MR->HieCrv[l] = Level;
            Ok = Level != nullptr;
        }
        if (!Ok) {
            SymbCrvMultiResFree(MR);
            MR = nullptr;
        }
    }
    if (!Ok)
        SymbFatalError(LIB_ERR_DEGENERATE);
    CagdCrvFree(Bsp);
    return MR;
}

} // namespace

// Integral-norm projection, with each level left on its own knot vector.
SymbMultiResCrvStruct *SymbCrvMultiResDecomp(const CagdCrvStruct *Crv, CagdBType Discont)
{
    return Decompose(Crv, Discont, true, false);
}

// Control-point least squares, with the choice of a common knot vector for all levels.
SymbMultiResCrvStruct *SymbCrvMultiResDecomp2(const CagdCrvStruct *Crv, CagdBType Discont, CagdBType SameSpace)
{
    return Decompose(Crv, Discont, false, SameSpace);
}

void SymbCrvMultiResFree(SymbMultiResCrvStruct *MRCrv)
{
    while (MRCrv != nullptr) {
        // The link is read before its record is deleted. The whole Pnext list is released, along
        // with the level curves.
        SymbMultiResCrvStruct *Next = MRCrv->Pnext;
        for (int l = 0; l < MRCrv->Levels; l++)
            CagdCrvFree(MRCrv->HieCrv[l]);
        delete[] MRCrv->HieCrv;
        delete MRCrv;
        MRCrv = Next;
    }
}

// Takes basis function Index and subtracts its L2 projection on the next coarser space. What is
// left is orthogonal to every spline of that space and is returned as a scalar curve on KV.
CagdCrvStruct *SymbCrvMultiResBWavelet(const CagdRType *KV, int Order, int KVLen, int Index)
{
    if (KV == nullptr || Order < 1 || Order > CAGD_MAX_BSP_ORDER || KVLen - Order < 1) {
        SymbFatalError(LIB_ERR_WRONG_ORDER);
        return nullptr;
    }
    if (!BspKnotVerifyKVValidity(KV, Order, KVLen - Order, 0.0))
        return nullptr;
    if (Index < 0 || Index >= KVLen - Order) {
        SymbFatalError(LIB_ERR_INVALID_INDEX);
        return nullptr;
    }
    const KnotVec Fine(KV, KV + KVLen), Coarse = Coarser(Fine, Order, false);
    // Happens when there is no interior knot to drop, so no coarser space exists.
    if (Coarse.empty()) {
        SymbFatalError(LIB_ERR_WRONG_KNOT_VECTOR);
        return nullptr;
    }
    // The unit coefficient selects the basis function; X receives its projection's coefficients on
    // the coarse knots.
    Matrix E(KVLen - Order, std::vector<double>(1, 0.0)), X;
    E[Index][0] = 1.0;
    if (!ProjectL2(Coarse, Fine, Order, E, X)) {
        SymbFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    CagdCrvStruct *P = CrvOn(Coarse, Order, CAGD_PT_E1_TYPE, X);
    const Matrix R = P != nullptr ? Refined(P, Fine) : Matrix();
    CagdCrvFree(P);
    // Also catches a failure to build or refine P, since R is then empty.
    if (R.size() != E.size())
        return nullptr;
    // The subtraction needs both splines on the same knots, hence the refinement above; E then
    // holds the wavelet's coefficients.
    for (size_t i = 0; i < E.size(); i++)
        E[i][0] -= R[i][0];
    return CrvOn(Fine, Order, CAGD_PT_E1_TYPE, E);
}
