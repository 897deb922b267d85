/* Bisectors of multivariates: the determinant of the linear equations of
 * the point equidistant from both along their normals. */
#include <algorithm>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

MvarMVStruct *MvarMVsBisector(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
{
    using namespace vrn_mvar;
    using vrn_mvar::MVOwn; /* Not the other files' of the folder. */
    if (MV1 == nullptr || MV2 == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!MVOk(MV1) || !MVOk(MV2))
        return nullptr;
    if (CAGD_IS_RATIONAL_PT(MV1->PType) || CAGD_IS_RATIONAL_PT(MV2->PType)) {
        MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    const int d1 = MV1->Dim, d2 = MV2->Dim, Dim = d1 + d2;
    const int n = std::max(CAGD_NUM_OF_PT_COORD(MV1->PType), CAGD_NUM_OF_PT_COORD(MV2->PType));
    if (Dim != n || n > 3) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    std::vector<MVOwn> A = PromotedCoords(MV1, Dim, 0), B = PromotedCoords(MV2, Dim, d1);
    if (A.empty() || B.empty())
        return nullptr;
    /* Missing coordinates are zero: pad with zero multiples of a present one. */
    while (static_cast<int>(A.size()) < n)
        A.push_back(MVScale(A[0], 0.0));
    while (static_cast<int>(B.size()) < n)
        B.push_back(MVScale(B[0], 0.0));

    /* Rows [dC/dp_k | <C, dC/dp_k>] for the directions of each, then       */
    /* [B - A | (|B|^2 - |A|^2) / 2].                                        */
    std::vector<MVOwn> Cells;
    const auto NormalRow = [&](const std::vector<MVOwn> &C, int Dir) {
        std::vector<MVOwn> D;
        for (const MVOwn &c : C)
            D.emplace_back(MvarMVDerive(c.get(), Dir));
        MVOwn Rhs = MVDot(C, D);
        for (MVOwn &d : D)
            Cells.push_back(std::move(d));
        Cells.push_back(std::move(Rhs));
    };
    for (int k = 0; k < d1; k++)
        NormalRow(A, k);
    for (int k = 0; k < d2; k++)
        NormalRow(B, d1 + k);
    for (int c = 0; c < n; c++)
        Cells.push_back(MVSub(B[c], A[c]));
    Cells.push_back(MVScale(MVSub(MVDot(B, B), MVDot(A, A)), 0.5));
    std::vector<const MvarMVStruct *> M;
    for (const MVOwn &c : Cells) {
        if (c == nullptr)
            return nullptr;
        M.push_back(c.get());
    }
    return MVDeterminant(M, n + 1).release();
}

MvarZeroSolutionStruct *MvarCrvSrfBisectorApprox(const MvarMVStruct *Crv, const MvarMVStruct *Srf, CagdRType SubdivTol,
                                                 CagdRType NumericTol)
{
    using namespace vrn_mvar;
    using vrn_mvar::MVOwn; /* Not the other files' of the folder. */
    if (Crv == nullptr || Srf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (Crv->Dim != 1 || Srf->Dim != 2) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    MVOwn Bisect(MvarMVsBisector(Crv, Srf));
    if (Bisect == nullptr)
        return nullptr;
    const MvarMVStruct *MVs[1] = {Bisect.get()};
    const MvarZeroPrblmStruct P{MVs, 1, nullptr, SubdivTol, NumericTol, SubdivTol};
    MvarZeroSolutionStruct *Sol = MvarMVsZeros2D(&P);
    if (Sol == nullptr)
        return nullptr;
    /* Each vertex (t, u, v) to its point P: on the normal line of the    */
    /* surface at (u, v), as far from S(u, v) as from C(t) (the curve's    */
    /* normal plane passes there too, on the zero set).                     */
    MVOwn dSu(MvarMVDerive(Srf, 0)), dSv(MvarMVDerive(Srf, 1));
    MvarTriangleStruct **Tail = &Sol->Trs;
    while (*Tail != nullptr) {
        MvarTriangleStruct *T = *Tail;
        bool Ok = dSu != nullptr && dSv != nullptr;
        for (int k = 0; k < 3 && Ok; k++) {
            CagdRType C[CAGD_MAX_PT_SIZE], S[CAGD_MAX_PT_SIZE], Su[CAGD_MAX_PT_SIZE], Sv[CAGD_MAX_PT_SIZE];
            const double *x = T->Vrtcs[k];
            MvarMVEvalToData(Crv, x, C);
            MvarMVEvalToData(Srf, x + 1, S);
            MvarMVEvalToData(dSu.get(), x + 1, Su);
            MvarMVEvalToData(dSv.get(), x + 1, Sv);
            std::vector<double> A(9), b(3, 0.0), Pt;
            for (int c = 0; c < 3; c++) {
                A[c] = Su[c + 1];
                A[3 + c] = Sv[c + 1];
                A[6 + c] = S[c + 1] - C[c + 1];
                b[0] += Su[c + 1] * S[c + 1];
                b[1] += Sv[c + 1] * S[c + 1];
                b[2] += 0.5 * (S[c + 1] * S[c + 1] - C[c + 1] * C[c + 1]);
            }
            Ok = SolveLinear(A, b, 3, Pt);
            if (Ok)
                std::copy(Pt.begin(), Pt.end(), T->Vrtcs[k]);
        }
        if (Ok) {
            Tail = &T->Pnext;
            continue;
        }
        /* Where the curve's point lies on the tangent plane, P is at    */
        /* infinity.                                                       */
        *Tail = T->Pnext;
        T->Pnext = nullptr;
        MvarTriangleFreeList(T);
    }
    return Sol;
}

MvarZeroSolutionStruct *MvarSrfSrfBisectorApprox(const MvarMVStruct *Srf1, const MvarMVStruct *Srf2,
                                                 CagdRType SubdivTol, CagdRType NumericTol)
{
    (void)Srf1, (void)Srf2, (void)SubdivTol, (void)NumericTol;
    VornFatalError("Bisector of two surfaces: not implemented yet.\n");
    return nullptr;
}
