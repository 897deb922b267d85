/* Intersections of curves and surfaces in space as zero sets: the free-forms
 * take disjoint directions of one multivariate over the product of their
 * domains, and each coordinate of the difference of two of them (numerator
 * X_a W_b - X_b W_a) is one equality. */
#include <algorithm>
#include <cmath>
#include <functional>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_lib.h"

namespace {

using namespace vrn_mvar;

/* Free-forms placed in consecutive directions of one parameter space. */
class Placed {
public:
    /* False after a report: a bad record or fewer than MinCoord coordinates. */
    bool Add(vrn_mvar::MVOwn MV, int MinCoord)
    {
        if (MV == nullptr)
            return false;
        MV.reset(OpenBspCopy(MV.get()));
        if (MV == nullptr)
            return false;
        if (CAGD_NUM_OF_PT_COORD(MV->PType) < MinCoord) {
            MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
            return false;
        }
        Start.push_back(Dim);
        Dim += MV->Dim;
        Geoms.push_back(std::move(MV));
        return true;
    }
    int NumCoord(int a) const { return CAGD_NUM_OF_PT_COORD(Geoms[a]->PType); }
    /* Coordinate c of Geoms[a] minus that of Geoms[b], as an E1 numerator. */
    MvarMVStruct *Difference(int a, int b, int c) const;
    int Dim = 0;

private:
    std::vector<vrn_mvar::MVOwn> Geoms;
    std::vector<int> Start;
};

MvarMVStruct *Placed::Difference(int a, int b, int c) const
{
    /* Directions of the other free-forms: constant, linear over their domain. */
    std::vector<int> Len(Dim), Ord(Dim);
    std::vector<std::vector<CagdRType>> KV(Dim);
    for (size_t g = 0; g < Geoms.size(); g++) {
        const MvarMVStruct *G = Geoms[g].get();
        for (int d = 0; d < G->Dim; d++) {
            const int e = Start[g] + d;
            const bool Used = static_cast<int>(g) == a || static_cast<int>(g) == b;
            Len[e] = Used ? G->Lengths[d] : 2;
            Ord[e] = Used ? G->Orders[d] : 2;
            const CagdRType *K = G->KnotVectors[d];
            const double Lo = K[G->Orders[d] - 1], Hi = K[G->Lengths[d]];
            KV[e] = Used ? std::vector<CagdRType>(K, K + G->Lengths[d] + G->Orders[d])
                         : std::vector<CagdRType>{Lo, Lo, Hi, Hi};
        }
    }
    MvarMVStruct *D = MvarBspMVNew(Dim, Len.data(), Ord.data(), CAGD_PT_E1_TYPE);
    if (D == nullptr)
        return nullptr;
    for (int e = 0; e < Dim; e++)
        std::copy(KV[e].begin(), KV[e].end(), D->KnotVectors[e]);
    const MvarMVStruct *A = Geoms[a].get(), *B = Geoms[b].get();
    const bool RA = CAGD_IS_RATIONAL_PT(A->PType), RB = CAGD_IS_RATIONAL_PT(B->PType);
    std::vector<int> Idx(Dim, 0);
    for (int p = 0; p < NumPts(D); p++) {
        int i = 0, j = 0;
        for (int d = 0; d < A->Dim; d++)
            i += Idx[Start[a] + d] * A->SubSpaces[d];
        for (int d = 0; d < B->Dim; d++)
            j += Idx[Start[b] + d] * B->SubSpaces[d];
        const double WA = RA ? A->Points[0][i] : 1.0, WB = RB ? B->Points[0][j] : 1.0;
        D->Points[1][p] = A->Points[c][i] * WB - B->Points[c][j] * WA;
        for (int e = 0; e < Dim && ++Idx[e] == Len[e]; e++)
            Idx[e] = 0;
    }
    return D;
}

/* The equalities of free-forms a = b in their common coordinates, but    */
/* those that hold everywhere (both in one plane z = c, say).             */
bool AddEqualities(const Placed &P, int a, int b, std::vector<vrn_mvar::MVOwn> &Eqs)
{
    for (int c = 1; c <= std::min(P.NumCoord(a), P.NumCoord(b)); c++) {
        vrn_mvar::MVOwn E(P.Difference(a, b, c));
        if (E == nullptr)
            return false;
        if (!IdenticallyZero(E.get()))
            Eqs.push_back(std::move(E));
    }
    return true;
}

/* The isolated points of as many equalities as unknowns at least; fewer  */
/* (free-forms that coincide in too many coordinates) are reported.       */
MvarPtStruct *Points(const std::vector<vrn_mvar::MVOwn> &Eqs, double SubdivTol, double NumericTol)
{
    if (Eqs.empty() || static_cast<int>(Eqs.size()) < Eqs[0]->Dim) {
        MvarFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    std::vector<const MvarMVStruct *> MVs;
    for (const auto &E : Eqs)
        MVs.push_back(E.get());
    const MvarZeroPrblmStruct P{MVs.data(), static_cast<int>(MVs.size()), nullptr, SubdivTol, NumericTol, 0.0};
    return MvarMVsZeros0D(&P);
}

/* The isolated points where two free-forms (multivariates of at least   */
/* MinCoord coordinates) agree.                                             */
MvarPtStruct *PairPoints(MvarMVStruct *A, MvarMVStruct *B, int MinCoord, double SubdivTol, double NumericTol)
{
    Placed P;
    std::vector<vrn_mvar::MVOwn> Eqs;
    vrn_mvar::MVOwn OwnB(B);
    if (!P.Add(vrn_mvar::MVOwn(A), MinCoord) || !P.Add(std::move(OwnB), MinCoord) || !AddEqualities(P, 0, 1, Eqs))
        return nullptr;
    return Points(Eqs, SubdivTol, NumericTol);
}

} // namespace

MvarPtStruct *MvarCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType SubdivTol,
                              CagdRType NumericTol, CagdBType UseExprTree)
{
    (void)UseExprTree; /* The same constraints either way. */
    return PairPoints(MvarCnvrtCrvToMV(Crv1), MvarCnvrtCrvToMV(Crv2), 2, SubdivTol, NumericTol);
}

MvarPtStruct *MvarSrfSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, const CagdSrfStruct *Srf3,
                                 CagdRType SubdivTol, CagdRType NumericTol, CagdBType UseExprTree)
{
    (void)UseExprTree; /* The same constraints either way. */
    Placed P;
    std::vector<vrn_mvar::MVOwn> Eqs;
    for (const CagdSrfStruct *S : {Srf1, Srf2, Srf3})
        if (!P.Add(vrn_mvar::MVOwn(MvarCnvrtSrfToMV(S)), 3))
            return nullptr;
    for (int b = 1; b <= 2; b++)
        if (!AddEqualities(P, 0, b, Eqs))
            return nullptr;
    return Points(Eqs, SubdivTol, NumericTol);
}

MvarPtStruct *MvarCrvSrfInter(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, CagdRType SubdivTol,
                              CagdRType NumericTol)
{
    return PairPoints(MvarCnvrtCrvToMV(Crv), MvarCnvrtSrfToMV(Srf), 3, SubdivTol, NumericTol);
}

MvarPtStruct *MvarLineSrfInter(const CagdRType *Pt, const CagdRType *Dir, const CagdSrfStruct *Srf, CagdRType SubdivTol,
                               CagdRType NumericTol)
{
    vrn_mvar::MVOwn S(MvarCnvrtSrfToMV(Srf));
    if (S == nullptr)
        return nullptr;
    S.reset(OpenBspCopy(S.get()));
    const double Len = std::sqrt(Dir[0] * Dir[0] + Dir[1] * Dir[1] + Dir[2] * Dir[2]);
    if (S == nullptr || CAGD_NUM_OF_PT_COORD(S->PType) < 3 || !(Len > 0.0)) {
        if (S != nullptr)
            MvarFatalError(Len > 0.0 ? LIB_ERR_WRONG_PT_TYPE : LIB_ERR_ZERO_LENGTH_VEC);
        return nullptr;
    }
    /* The line as the meet of two planes through Pt along Dir. */
    const double d[3] = {Dir[0] / Len, Dir[1] / Len, Dir[2] / Len};
    const int Least = std::fabs(d[0]) <= std::fabs(d[1]) && std::fabs(d[0]) <= std::fabs(d[2]) ? 0
                      : std::fabs(d[1]) <= std::fabs(d[2])                                     ? 1
                                                                                               : 2;
    double e[3] = {0, 0, 0}, n[2][3];
    e[Least] = 1.0;
    for (int k = 0; k < 3; k++) /* n0 = d x e, n1 = d x n0 */
        n[0][k] = d[(k + 1) % 3] * e[(k + 2) % 3] - d[(k + 2) % 3] * e[(k + 1) % 3];
    for (int k = 0; k < 3; k++)
        n[1][k] = d[(k + 1) % 3] * n[0][(k + 2) % 3] - d[(k + 2) % 3] * n[0][(k + 1) % 3];
    const bool Rat = CAGD_IS_RATIONAL_PT(S->PType);
    std::vector<vrn_mvar::MVOwn> Eqs;
    for (const double *N : n) {
        MvarMVStruct *G = MvarBspMVNew(2, S->Lengths, S->Orders, CAGD_PT_E1_TYPE);
        if (G == nullptr)
            return nullptr;
        Eqs.emplace_back(G);
        for (int k = 0; k < 2; k++)
            std::copy(S->KnotVectors[k], S->KnotVectors[k] + S->Lengths[k] + S->Orders[k], G->KnotVectors[k]);
        const double NP = N[0] * Pt[0] + N[1] * Pt[1] + N[2] * Pt[2];
        for (int p = 0; p < NumPts(S.get()); p++)
            G->Points[1][p] = N[0] * S->Points[1][p] + N[1] * S->Points[2][p] + N[2] * S->Points[3][p] -
                              NP * (Rat ? S->Points[0][p] : 1.0);
    }
    return Points(Eqs, SubdivTol, NumericTol);
}
