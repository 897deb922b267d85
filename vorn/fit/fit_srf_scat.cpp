/* Tensor products through scattered data: each point carries its own
 * parameters and values; the coefficients are the least-squares solution,
 * with a faint membrane term where the data leave coefficients free. */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <Eigen/Dense>

#include "fit/fit_internal.h"
#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace {

/* Dense systems above this many matrix entries are refused. */
const double MAX_SCAT_ENTRIES = 5e7;

/* The knots of one direction: the given ones (checked), or uniform open     */
/* ones over [0, 1] widened to hold every parameter.                         */
bool DirKnots(const CagdRType *Given, int Size, int Order, CagdRType PMin, CagdRType PMax, std::vector<CagdRType> &KV)
{
    KV.resize(Size + Order);
    if (Given != NULL) {
        // Given has to point at Size + Order knots; the copy lets the caller's array stay
        // untouched.
        std::copy(Given, Given + Size + Order, KV.begin());
        if (!BspKnotVerifyKVValidity(KV.data(), Order, Size, 0.0)) {
            CagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
            return false;
        }
        // The basis is complete only between these two knots, so every parameter must lie there.
        // With Size 5 and Order 3 the range is KV[2] to KV[5].
        if (PMin < KV[Order - 1] || PMax > KV[Size]) {
            CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
            return false;
        }
        return true;
    }
    BspKnotUniformOpen(Size, Order, KV.data());
    // The domain is never narrower than [0, 1]: parameters from 0.2 to 3.5 give [0, 3.5], from -1
    // to 0.5 give [-1, 1].
    BspKnotAffineTrans2(KV.data(), Size + Order, std::min(0.0, PMin), std::max(1.0, PMax));
    return true;
}

} // namespace

namespace vorn_fit {

// The first Dim coordinates of a point are its parameters, the other D its values. One row per
// point is built from products of basis values, and the system is solved directly when the data
// determine every coefficient, otherwise with the membrane term. KVs and D may already have been
// changed when false is returned; Coeffs is filled only on success.
bool ScatFit(const CagdCtlPtStruct *PtList, int Dim, const int *Orders, const int *Sizes,
             const CagdRType *const *GivenKVs, std::vector<std::vector<CagdRType>> &KVs, int &D,
             std::vector<CagdRType> &Coeffs)
{
    if (PtList == NULL || !CAGD_IS_VALID_PT_TYPE(PtList->PtType)) {
        CagdFatalError(PtList == NULL ? (int)VORN_ERR_NULL_ARGUMENT : (int)CAGD_ERR_UNSUPPORT_PT);
        return false;
    }
    // The first point's type decides the split for the whole list: E5 points with Dim = 2 leave D
    // = 3 values.
    const int n = CAGD_NUM_OF_PT_COORD(PtList->PtType);
    D = n - Dim;
    if (D < 1) {
        CagdFatalError(CAGD_ERR_WRONG_PT_TYPE);
        return false;
    }
    int M = 1;
    for (int d = 0; d < Dim; d++) {
        if (Orders[d] < 1 || Orders[d] > CAGD_MAX_BSP_ORDER || Sizes[d] < Orders[d]) {
            CagdFatalError(CAGD_ERR_WRONG_ORDER);
            return false;
        }
        M *= Sizes[d];
    }
    /* Euclidean rows (parameters, values), every point coerced to the    */
    /* first's size.                                                        */
    const CagdPointType EType = CAGD_MAKE_PT_TYPE(false, n);
    // The extreme start values make the first point set both bounds.
    std::vector<CagdRType> Pts, PMin(Dim, 1e300), PMax(Dim, -1e300);
    for (const CagdCtlPtStruct *P = PtList; P != NULL; P = P->Pnext) {
        if (!CAGD_IS_VALID_PT_TYPE(P->PtType)) {
            CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
            return false;
        }
        CagdRType E[CAGD_MAX_PT_SIZE];
        CagdCoercePointTo(E, EType, P->Coords, -1, P->PtType);
        for (int c = 1; c <= n; c++) {
            if (!std::isfinite(E[c])) {
                CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
                return false;
            }
            Pts.push_back(E[c]);
        }
        for (int k = 0; k < Dim; k++) {
            PMin[k] = std::min(PMin[k], E[k + 1]);
            PMax[k] = std::max(PMax[k], E[k + 1]);
        }
    }
    const int Count = (int)(Pts.size() / n);
    // Counts the Count by M matrix together with the M by M normal matrix, before either is
    // allocated. The product is taken in double so that it can't overflow an int. With M = 1000
    // and Count = 4000 it is 5e6, which passes.
    if ((double)M * (Count + M) > MAX_SCAT_ENTRIES) {
        CagdFatalError(CAGD_ERR_TOO_COMPLEX);
        return false;
    }
    KVs.assign(Dim, {});
    for (int d = 0; d < Dim; d++)
        if (!DirKnots(GivenKVs != NULL ? GivenKVs[d] : NULL, Sizes[d], Orders[d], PMin[d], PMax[d], KVs[d]))
            return false;

    /* Coefficient index: the first direction fastest. */
    std::vector<int> Stride(Dim, 1);
    // Sizes {4, 3} give strides {1, 4}, so coefficient (2, 1) sits at 2 + 1 * 4 = 6.
    for (int d = 1; d < Dim; d++)
        Stride[d] = Stride[d - 1] * Sizes[d - 1];
    Eigen::MatrixXd A = Eigen::MatrixXd::Zero(Count, M), B(Count, D);
    std::vector<std::array<CagdRType, CAGD_MAX_BSP_ORDER>> Basis(Dim);
    std::vector<int> First(Dim);
    for (int p = 0; p < Count; p++) {
        const CagdRType *Row = &Pts[(size_t)p * n];
        int Terms = 1;
        for (int d = 0; d < Dim; d++) {
            // At most Orders[d] basis functions are nonzero at a parameter; they are consecutive
            // and start at First[d].
            BspBasisFuncEval(KVs[d].data(), Sizes[d] + Orders[d], Orders[d], Row[d], Basis[d].data(), &First[d]);
            Terms *= Orders[d];
        }
        // t is read as a number with one digit per direction, in base Orders[d]. For orders {3,
        // 2}, t = 4 gives a = 1 in the first direction and a = 1 in the second, and the six values
        // of t cover all pairs once.
        for (int t = 0; t < Terms; t++) {
            int Idx = 0, r = t;
            double Prod = 1.0;
            for (int d = 0; d < Dim; d++) {
                const int a = r % Orders[d];
                r /= Orders[d];
                Idx += (First[d] + a) * Stride[d];
                Prod *= Basis[d][a];
            }
            // Each t reaches its own column, so plain assignment suffices; the columns not reached
            // keep the zero set above.
            A(p, Idx) = Prod;
        }
        for (int c = 0; c < D; c++)
            B(p, c) = Row[c + Dim];
    }
    Eigen::MatrixXd X;
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> QR(A);
    // The threshold is relative to the largest pivot and decides which columns count as dependent
    // in rank().
    QR.setThreshold(1e-13);
    // Fewer points than coefficients can't give rank M, so such data take the other branch.
    if (QR.rank() == M) {
        X = QR.solve(B);
    } else {
        /* Free coefficients follow their neighbours: the differences of     */
        /* adjacent coefficients enter with a small weight, which leaves a   */
        /* well-determined part of the fit practically unchanged.            */
        const double Lambda = 1e-6 * std::max(1.0, A.squaredNorm() / M);
        Eigen::MatrixXd N = A.transpose() * A, R = A.transpose() * B;
        for (int i = 0; i < M; i++)
            for (int d = 0; d < Dim; d++) {
                // The last coefficient of a line has no next one. With sizes {4, 3}, i = 3 gives 3
                // % 4 + 1 = 4 and is skipped in the first direction; otherwise it would be tied to
                // the start of the next line.
                if ((i / Stride[d]) % Sizes[d] + 1 >= Sizes[d])
                    continue;
                const int j = i + Stride[d];
                // These four entries are the normal equations of Lambda * (x_i - x_j)^2. They keep
                // N symmetric, as the LDLT factorisation needs, and add nothing for equal
                // coefficients, so the data alone set the overall level.
                N(i, i) += Lambda;
                N(j, j) += Lambda;
                N(i, j) -= Lambda;
                N(j, i) -= Lambda;
            }
        Eigen::LDLT<Eigen::MatrixXd> Chol(N);
        X = Chol.solve(R);
        if (Chol.info() != Eigen::Success || Count == 0) {
            CagdFatalError(CAGD_ERR_NO_SOLUTION);
            return false;
        }
    }
    if (!X.allFinite()) {
        CagdFatalError(CAGD_ERR_NO_SOLUTION);
        return false;
    }
    Coeffs.resize((size_t)M * D);
    for (int k = 0; k < M; k++)
        for (int c = 0; c < D; c++)
            Coeffs[(size_t)k * D + c] = X(k, c);
    return true;
}

} // namespace vorn_fit

// Points are read as (u, v, values). UKV and VKV may be NULL independently; that direction then
// gets uniform open knots.
CagdSrfStruct *BspSrfInterpScatPts(const CagdCtlPtStruct *PtList, int UOrder, int VOrder, int USize, int VSize,
                                   const CagdRType *UKV, const CagdRType *VKV)
{
    const int Orders[2] = {UOrder, VOrder}, Sizes[2] = {USize, VSize};
    const CagdRType *Given[2] = {UKV, VKV};
    std::vector<std::vector<CagdRType>> KVs;
    std::vector<CagdRType> Coeffs;
    int D = 0;
    if (!vorn_fit::ScatFit(PtList, 2, Orders, Sizes, Given, KVs, D, Coeffs))
        return NULL;
    // The surface's type follows from the data: E5 points yield an E3 surface.
    CagdSrfStruct *Srf = BspSrfNew(USize, VSize, UOrder, VOrder, CAGD_MAKE_PT_TYPE(false, D));
    if (Srf == NULL)
        return NULL;
    // Direction 0 is U and runs fastest in Coeffs, which is the mesh order as well, so one index k
    // serves both.
    for (int k = 0; k < USize * VSize; k++)
        for (int c = 0; c < D; c++)
            Srf->Points[c + 1][k] = Coeffs[(size_t)k * D + c];
    std::copy(KVs[0].begin(), KVs[0].end(), Srf->UKnotVector);
    std::copy(KVs[1].begin(), KVs[1].end(), Srf->VKnotVector);
    return Srf;
}
