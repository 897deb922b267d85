/* Bisectors of multivariates: the determinant of the linear equations of
 * the point equidistant from both along their normals, and bisector
 * surfaces of a curve or a surface and a surface as triangles of points. */
#include <algorithm>
#include <functional>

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

namespace vrn_mvar {
namespace {

/* Unlinks and frees (Free) the elements of the list at Head that Keep    */
/* refuses, in order.                                                      */
template <typename T, typename KeepFn> void KeepWhere(T **Head, void (*Free)(T *), const KeepFn &Keep)
{
    for (T **E = Head; *E != nullptr;) {
        if (Keep(*E)) {
            E = &(*E)->Pnext;
            continue;
        }
        T *Bad = *E;
        *E = Bad->Pnext;
        Bad->Pnext = nullptr;
        Free(Bad);
    }
}

/* Maps every point of the solution to its point of space by Map (from the */
/* solution's coordinates; false where there is none, as where the normal */
/* lines run parallel). Triangles, outlines and points with a point that  */
/* does not map are dropped; the rest become three-dimensional.            */
using BisectMap = std::function<bool(const double *x, double *P)>;
void MapSolution(MvarZeroSolutionStruct *Sol, const BisectMap &Map)
{
    const auto MapInPlace = [&](double *x, int &Dim) {
        double P[3];
        if (Dim < 3 || !Map(x, P))
            return false;
        std::copy(P, P + 3, x);
        Dim = 3;
        return true;
    };
    KeepWhere(&Sol->Trs, MvarTriangleFreeList, [&](MvarTriangleStruct *T) {
        for (int k = 0; k < 3; k++) {
            int Dim = T->Dim;
            if (!MapInPlace(T->Vrtcs[k], Dim))
                return false;
        }
        T->Dim = 3;
        return true;
    });
    KeepWhere(&Sol->Polys, MvarPolylineFreeList, [&](MvarPolylineStruct *Pl) {
        for (MvarPtStruct *Q = Pl->Pl; Q != nullptr; Q = Q->Pnext)
            if (!MapInPlace(Q->Pt, Q->Dim))
                return false;
        return true;
    });
    KeepWhere(&Sol->Pts, MvarPtFreeList, [&](MvarPtStruct *Q) { return MapInPlace(Q->Pt, Q->Dim); });
}

/* The point P on the normal line of S at (u, v), as far from S(u, v) as  */
/* from Q: <P - S, Su> = <P - S, Sv> = 0, <P, S - Q> = (|S|^2 - |Q|^2) / 2. */
bool EquidistantOnNormal(const MvarMVStruct *S, const MvarMVStruct *Su, const MvarMVStruct *Sv, const double *uv,
                         const CagdRType *Q, double *P)
{
    CagdRType X[CAGD_MAX_PT_SIZE], Xu[CAGD_MAX_PT_SIZE], Xv[CAGD_MAX_PT_SIZE];
    MvarMVEvalToData(S, uv, X);
    MvarMVEvalToData(Su, uv, Xu);
    MvarMVEvalToData(Sv, uv, Xv);
    std::vector<double> A(9), b(3, 0.0), Pt;
    for (int c = 0; c < 3; c++) {
        A[c] = Xu[c + 1];
        A[3 + c] = Xv[c + 1];
        A[6 + c] = X[c + 1] - Q[c];
        b[0] += Xu[c + 1] * X[c + 1];
        b[1] += Xv[c + 1] * X[c + 1];
        b[2] += 0.5 * (X[c + 1] * X[c + 1] - Q[c] * Q[c]);
    }
    if (!SolveLinear(A, b, 3, Pt))
        return false;
    std::copy(Pt.begin(), Pt.end(), P);
    return true;
}

/* A polynomial surface of at most three coordinates, read as E3. */
bool SpaceSrfOk(const MvarMVStruct *MV)
{
    if (!MVOk(MV))
        return false;
    if (CAGD_IS_RATIONAL_PT(MV->PType)) {
        MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return false;
    }
    if (MV->Dim != 2 || CAGD_NUM_OF_PT_COORD(MV->PType) > 3) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return false;
    }
    return true;
}

/* The coordinates of MV over the NewDim-variate from direction Start, */
/* padded with zeros to three.                                         */
std::vector<MVOwn> SpaceCoords(const MvarMVStruct *MV, int NewDim, int Start)
{
    std::vector<MVOwn> C = PromotedCoords(MV, NewDim, Start);
    while (!C.empty() && C.size() < 3)
        C.push_back(MVScale(C[0], 0.0));
    return C;
}

/* Solves the bisector conditions MVs for their surface of zeros and     */
/* maps each solution x to the point on the normal line of S at the       */
/* parameters x + At, as far from S there as from the other side's point  */
/* Other(x) (written as a kernel point, coordinates from index 1).         */
MvarZeroSolutionStruct *SolveOnNormals(const MvarMVStruct *const *MVs, int NumMVs, const MvarMVStruct *S, int At,
                                       CagdRType SubdivTol, CagdRType NumericTol,
                                       const std::function<void(const double *x, CagdRType *Q)> &Other)
{
    const MvarZeroPrblmStruct P{MVs, NumMVs, nullptr, SubdivTol, NumericTol, SubdivTol};
    MvarZeroSolutionStruct *Sol = MvarMVsZeros2D(&P);
    if (Sol == nullptr)
        return nullptr;
    MVOwn dSu(MvarMVDerive(S, 0)), dSv(MvarMVDerive(S, 1));
    if (dSu == nullptr || dSv == nullptr) {
        MvarZeroSolverSolutionFree(Sol, true);
        return nullptr;
    }
    MapSolution(Sol, [&](const double *x, double *Pt) {
        CagdRType Q[CAGD_MAX_PT_SIZE] = {0.0};
        Other(x, Q);
        return EquidistantOnNormal(S, dSu.get(), dSv.get(), x + At, Q + 1, Pt);
    });
    return Sol;
}

} // namespace
} // namespace vrn_mvar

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
    /* Each (t, u, v) to its point P: on the normal line of the surface at  */
    /* (u, v), as far from S(u, v) as from C(t) (the curve's normal plane  */
    /* passes there too, on the zero set).                                  */
    return SolveOnNormals(MVs, 1, Srf, 1, SubdivTol, NumericTol,
                          [Crv](const double *x, CagdRType *C) { MvarMVEvalToData(Crv, x, C); });
}

MvarZeroSolutionStruct *MvarSrfSrfBisectorApprox(const MvarMVStruct *Srf1, const MvarMVStruct *Srf2,
                                                 CagdRType SubdivTol, CagdRType NumericTol)
{
    using namespace vrn_mvar;
    using vrn_mvar::MVOwn; /* Not the other files' of the folder. */
    if (Srf1 == nullptr || Srf2 == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!SpaceSrfOk(Srf1) || !SpaceSrfOk(Srf2))
        return nullptr;
    /* Over (u1, v1, u2, v2): P solves the five linear equations            */
    /*   <P - S1, S1_u1> = <P - S1, S1_v1> = 0,                               */
    /*   <P, S2 - S1> = (|S2|^2 - |S1|^2) / 2,                                 */
    /*   <P - S2, S2_u2> = <P - S2, S2_v2> = 0.                               */
    /* With the first three fixing P, the two others hold where the        */
    /* determinants of [coefficients | right side] of the first three rows */
    /* with the fourth, and with the fifth, vanish.                         */
    std::vector<MVOwn> A = SpaceCoords(Srf1, 4, 0), B = SpaceCoords(Srf2, 4, 2);
    if (A.size() != 3 || B.size() != 3)
        return nullptr;
    const auto NormalRow = [](const std::vector<MVOwn> &C, int Dir) {
        std::vector<MVOwn> Row;
        for (const MVOwn &c : C)
            Row.emplace_back(MvarMVDerive(c.get(), Dir));
        Row.push_back(MVDot(C, Row));
        return Row;
    };
    std::vector<std::vector<MVOwn>> Rows;
    Rows.push_back(NormalRow(A, 0));
    Rows.push_back(NormalRow(A, 1));
    Rows.emplace_back();
    for (int c = 0; c < 3; c++)
        Rows.back().push_back(MVSub(B[c], A[c]));
    Rows.back().push_back(MVScale(MVSub(MVDot(B, B), MVDot(A, A)), 0.5));
    Rows.push_back(NormalRow(B, 2));
    Rows.push_back(NormalRow(B, 3));
    std::vector<MVOwn> Eqs;
    std::vector<const MvarMVStruct *> MVs;
    for (int Last : {3, 4}) {
        std::vector<const MvarMVStruct *> M;
        for (int r : {0, 1, 2, Last})
            for (const MVOwn &c : Rows[r]) {
                if (c == nullptr)
                    return nullptr;
                M.push_back(c.get());
            }
        Eqs.push_back(MVDeterminant(M, 4));
        if (Eqs.back() == nullptr)
            return nullptr;
        MVs.push_back(Eqs.back().get());
    }
    return SolveOnNormals(MVs.data(), 2, Srf1, 0, SubdivTol, NumericTol,
                          [Srf2](const double *x, CagdRType *Q) { MvarMVEvalToData(Srf2, x + 2, Q); });
}
