/* Composition A(B(s)) of multivariates: on every cell of B, each
 * coordinate x of B that feeds a direction of A (a Bezier piece over
 * [a, b] of order n + 1) gives the Bernstein functions
 * C(n, i) u^i (W - u)^(n - i) of u = (x - a W) / (b - a), homogeneous of
 * degree n in B's weight W, and A's control points are summed against
 * their products. */
#include <cmath>
#include <memory>

#include "mvar/mvar_cells.h"
#include "mvar/mvar_internal.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace {

using namespace vrn_mvar;

struct MVRelease {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};

/* Powers p^0 .. p^n. */
std::vector<NPoly> Powers(const NPoly &p, int n, int Dim)
{
    std::vector<NPoly> P{NPolyConst(Dim, 1.0)};
    for (int i = 1; i <= n; i++)
        P.push_back(NPolyMul(P.back(), p));
    return P;
}

bool MapOk(const int *Map, int Dim)
{
    std::vector<bool> Seen(Dim, false);
    for (int i = 0; i < Dim; i++) {
        if (Map[i] < 0 || Map[i] >= Dim || Seen[Map[i]])
            return false;
        Seen[Map[i]] = true;
    }
    return true;
}

/* B's control points inside A's domain (Lo, Hi per direction of A) for   */
/* the coordinates that feed them.                                         */
bool HullInDomain(const MvarMVStruct *B, const std::vector<int> &Coord, const std::vector<double> &Lo,
                  const std::vector<double> &Hi)
{
    const bool Rat = CAGD_IS_RATIONAL_PT(B->PType);
    const int n = NumPts(B);
    for (size_t d = 0; d < Coord.size(); d++) {
        const double Tol = 1e-10 * std::max(1.0, Hi[d] - Lo[d]);
        for (int p = 0; p < n; p++) {
            const double x = B->Points[Coord[d]][p] / (Rat ? B->Points[0][p] : 1.0);
            if (!(x >= Lo[d] - Tol && x <= Hi[d] + Tol))
                return false;
        }
    }
    return true;
}

} // namespace

MvarMVStruct *MvarMVCompose(const MvarMVStruct *A, const MvarMVStruct *B, const int *Map, CagdBType InDomainOnly)
{
    if (!MVOk(A) || !MVOk(B))
        return nullptr;
    const int m = A->Dim;
    if (CAGD_NUM_OF_PT_COORD(B->PType) < m || (Map != nullptr && !MapOk(Map, m))) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    std::unique_ptr<MvarMVStruct, MVRelease> Pieces(OpenBspCopy(A));
    if (Pieces == nullptr)
        return nullptr;
    const MvarMVStruct *P = Pieces.get();
    /* Coord[d]: the coordinate of B feeding direction d of A. */
    std::vector<int> Coord(m);
    std::vector<double> Lo(m), Hi(m);
    for (int i = 0; i < m; i++)
        Coord[Map != nullptr ? Map[i] : i] = i + 1;
    for (int d = 0; d < m; d++) {
        if (P->Lengths[d] != P->Orders[d]) {
            MvarFatalError(LIB_ERR_NOT_IMPLEMENTED); /* Interior knots of A. */
            return nullptr;
        }
        Lo[d] = P->KnotVectors[d][P->Orders[d] - 1];
        Hi[d] = P->KnotVectors[d][P->Orders[d]];
    }
    if (InDomainOnly && !HullInDomain(B, Coord, Lo, Hi)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    const bool ARat = CAGD_IS_RATIONAL_PT(P->PType);
    const int nA = CAGD_NUM_OF_PT_COORD(P->PType), NumA = NumPts(P);
    return MapCells({B}, [&](const std::vector<NVec> &In, const std::vector<double> &) {
        const NVec &b = In[0];
        const int k = static_cast<int>(b.X[0].K.size());
        const NPoly W = b.Rat ? b.W : NPolyConst(k, 1.0);
        /* Bern[d][i]: the i-th Bernstein function of direction d of A. */
        std::vector<std::vector<NPoly>> Bern(m);
        int TotalDeg = 0;
        for (int d = 0; d < m; d++) {
            const int n = P->Orders[d] - 1;
            TotalDeg += n;
            const NPoly u = NPolyScale(NPolyAdd(b.X[Coord[d] - 1], W, -Lo[d]), 1.0 / (Hi[d] - Lo[d]));
            const std::vector<NPoly> U = Powers(u, n, k), V = Powers(NPolyAdd(W, u, -1.0), n, k);
            for (int i = 0; i <= n; i++)
                Bern[d].push_back(NPolyScale(NPolyMul(U[i], V[n - i]), vrn_cagd::Binom(n, i)));
        }
        NVec r;
        r.Rat = ARat || b.Rat;
        std::vector<NPoly> Acc(nA + 1);
        std::vector<int> Idx(m, 0);
        for (int p = 0; p < NumA; p++) {
            NPoly Term = Bern[0][Idx[0]];
            for (int d = 1; d < m; d++)
                Term = NPolyMul(Term, Bern[d][Idx[d]]);
            for (int c = ARat ? 0 : 1; c <= nA; c++)
                Acc[c] = Acc[c].K.empty() ? NPolyScale(Term, P->Points[c][p]) : NPolyAdd(Acc[c], Term, P->Points[c][p]);
            for (int d = 0; d < m && ++Idx[d] == P->Lengths[d]; d++)
                Idx[d] = 0;
        }
        if (ARat)
            r.W = Acc[0];
        else if (b.Rat) /* The Bernstein sums' common factor W^TotalDeg. */
            r.W = Powers(W, TotalDeg, k).back();
        r.X.assign(Acc.begin() + 1, Acc.end());
        return r;
    });
}
