/* Surfaces through scattered data: each point carries its own (u, v) and
 * values; the tensor-product coefficients are the least-squares solution,
 * with a faint membrane term where the data leave coefficients free. */
#include <algorithm>
#include <cmath>
#include <vector>

#include <Eigen/Dense>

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
        std::copy(Given, Given + Size + Order, KV.begin());
        if (!BspKnotVerifyKVValidity(KV.data(), Order, Size, 0.0)) {
            CagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
            return false;
        }
        if (PMin < KV[Order - 1] || PMax > KV[Size]) {
            CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
            return false;
        }
        return true;
    }
    BspKnotUniformOpen(Size, Order, KV.data());
    BspKnotAffineTrans2(KV.data(), Size + Order, std::min(0.0, PMin), std::max(1.0, PMax));
    return true;
}

} // namespace

CagdSrfStruct *BspSrfInterpScatPts(const CagdCtlPtStruct *PtList, int UOrder, int VOrder, int USize, int VSize,
                                   const CagdRType *UKV, const CagdRType *VKV)
{
    if (PtList == NULL || !CAGD_IS_VALID_PT_TYPE(PtList->PtType)) {
        CagdFatalError(PtList == NULL ? (int)VORN_ERR_NULL_ARGUMENT : (int)CAGD_ERR_UNSUPPORT_PT);
        return NULL;
    }
    const int n = CAGD_NUM_OF_PT_COORD(PtList->PtType), D = n - 2;
    if (D < 1) {
        CagdFatalError(CAGD_ERR_WRONG_PT_TYPE);
        return NULL;
    }
    if (UOrder < 1 || VOrder < 1 || UOrder > CAGD_MAX_BSP_ORDER || VOrder > CAGD_MAX_BSP_ORDER || USize < UOrder ||
        VSize < VOrder) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return NULL;
    }
    /* Euclidean rows (u, v, values), every point coerced to the first's size. */
    const CagdPointType EType = CAGD_MAKE_PT_TYPE(false, n);
    std::vector<CagdRType> Pts;
    CagdRType PMin[2] = {1e300, 1e300}, PMax[2] = {-1e300, -1e300};
    for (const CagdCtlPtStruct *P = PtList; P != NULL; P = P->Pnext) {
        if (!CAGD_IS_VALID_PT_TYPE(P->PtType)) {
            CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
            return NULL;
        }
        CagdRType E[CAGD_MAX_PT_SIZE];
        CagdCoercePointTo(E, EType, P->Coords, -1, P->PtType);
        for (int c = 1; c <= n; c++) {
            if (!std::isfinite(E[c])) {
                CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
                return NULL;
            }
            Pts.push_back(E[c]);
        }
        for (int k = 0; k < 2; k++) {
            PMin[k] = std::min(PMin[k], E[k + 1]);
            PMax[k] = std::max(PMax[k], E[k + 1]);
        }
    }
    const int Count = (int)(Pts.size() / n), M = USize * VSize;
    if ((double)M * (Count + M) > MAX_SCAT_ENTRIES) {
        CagdFatalError(CAGD_ERR_TOO_COMPLEX);
        return NULL;
    }
    std::vector<CagdRType> UK, VK;
    if (!DirKnots(UKV, USize, UOrder, PMin[0], PMax[0], UK) || !DirKnots(VKV, VSize, VOrder, PMin[1], PMax[1], VK))
        return NULL;

    Eigen::MatrixXd A = Eigen::MatrixXd::Zero(Count, M), B(Count, D);
    CagdRType Bu[CAGD_MAX_BSP_ORDER], Bv[CAGD_MAX_BSP_ORDER];
    for (int p = 0; p < Count; p++) {
        const CagdRType *Row = &Pts[(size_t)p * n];
        int Fu, Fv;
        BspBasisFuncEval(UK.data(), USize + UOrder, UOrder, Row[0], Bu, &Fu);
        BspBasisFuncEval(VK.data(), VSize + VOrder, VOrder, Row[1], Bv, &Fv);
        for (int b = 0; b < VOrder; b++)
            for (int a = 0; a < UOrder; a++)
                A(p, (Fu + a) + (Fv + b) * USize) = Bu[a] * Bv[b];
        for (int c = 0; c < D; c++)
            B(p, c) = Row[c + 2];
    }
    Eigen::MatrixXd X;
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> QR(A);
    QR.setThreshold(1e-13);
    if (QR.rank() == M) {
        X = QR.solve(B);
    } else {
        /* Free coefficients follow their neighbours: the differences of     */
        /* adjacent coefficients enter with a small weight, which leaves a   */
        /* well-determined part of the fit practically unchanged.            */
        const double Lambda = 1e-6 * std::max(1.0, A.squaredNorm() / M);
        Eigen::MatrixXd N = A.transpose() * A, R = A.transpose() * B;
        auto Couple = [&](int i, int j) {
            N(i, i) += Lambda;
            N(j, j) += Lambda;
            N(i, j) -= Lambda;
            N(j, i) -= Lambda;
        };
        for (int j = 0; j < VSize; j++)
            for (int i = 0; i < USize; i++) {
                if (i + 1 < USize)
                    Couple(i + j * USize, i + 1 + j * USize);
                if (j + 1 < VSize)
                    Couple(i + j * USize, i + (j + 1) * USize);
            }
        Eigen::LDLT<Eigen::MatrixXd> Chol(N);
        X = Chol.solve(R);
        if (Chol.info() != Eigen::Success || Count == 0) {
            CagdFatalError(CAGD_ERR_NO_SOLUTION);
            return NULL;
        }
    }
    if (!X.allFinite()) {
        CagdFatalError(CAGD_ERR_NO_SOLUTION);
        return NULL;
    }
    CagdSrfStruct *Srf = BspSrfNew(USize, VSize, UOrder, VOrder, CAGD_MAKE_PT_TYPE(false, D));
    if (Srf == NULL)
        return NULL;
    for (int k = 0; k < M; k++)
        for (int c = 0; c < D; c++)
            Srf->Points[c + 1][k] = X(k, c);
    std::copy(UK.begin(), UK.end(), Srf->UKnotVector);
    std::copy(VK.begin(), VK.end(), Srf->VKnotVector);
    return Srf;
}
