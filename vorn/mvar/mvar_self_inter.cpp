/* Self-intersections of curves and surfaces as zero sets over the square
 * of their domain, where the diagonal t1 = t2 solves the plain equations
 * everywhere: it is divided out (curves) or cut away by an inequality on
 * the angle of the tangents or normals. */
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_lib.h"

namespace mvar_self_inter {

using namespace vrn_mvar;

/* The coordinates of MV as scalars, those identically zero left out. */
bool Coordinates(const MvarMVStruct *MV, std::vector<MVOwn> &Out)
{
    if (MV == nullptr)
        return false;
    MvarMVStruct *S[MVAR_MAX_SCALARS] = {};
    MvarMVSplitScalar(MV, S);
    MvarMVFree(S[0]);
    for (int c = 1; c < MVAR_MAX_SCALARS; c++)
        if (S[c] != nullptr) {
            MVOwn E(S[c]);
            if (!IdenticallyZero(E.get()))
                Out.push_back(std::move(E));
        }
    return true;
}

/* The zeros of the equalities Eqs (no fewer than their dimension) that  */
/* keep Keep > 0, when given.                                            */
MvarPtStruct *Solve(const std::vector<MVOwn> &Eqs, const MvarMVStruct *Keep, double SubdivTol, double NumericTol)
{
    if (Eqs.empty() || static_cast<int>(Eqs.size()) < Eqs[0]->Dim)
        return nullptr; /* Too few equations: coincident pieces, nothing isolated. */
    std::vector<const MvarMVStruct *> MVs;
    std::vector<MvarConstraintType> Types;
    for (const MVOwn &E : Eqs) {
        MVs.push_back(E.get());
        Types.push_back(MVAR_CNSTRNT_ZERO);
    }
    if (Keep != nullptr) {
        MVs.push_back(Keep);
        Types.push_back(MVAR_CNSTRNT_POSITIVE);
    }
    const MvarZeroPrblmStruct P{MVs.data(), static_cast<int>(MVs.size()), Types.data(), SubdivTol, NumericTol, 0.0};
    return MvarMVsZeros0D(&P);
}

/* cos^2(Angle) |A|^2 |B|^2 - (A . B)^2: positive where vectors A and B   */
/* make an angle above Angle (at least 1e-4) with each other's line.      */
MVOwn AngleAbove(const MvarMVStruct *A, const MvarMVStruct *B, double Angle)
{
    const double c = std::cos(std::max(Angle, 1e-4));
    MVOwn AA(MvarMVDotProd(A, A)), BB(MvarMVDotProd(B, B)), AB(MvarMVDotProd(A, B));
    if (AA == nullptr || BB == nullptr || AB == nullptr)
        return nullptr;
    MVOwn Prod(MvarMVMult(AA.get(), BB.get())), Sq(MvarMVMult(AB.get(), AB.get()));
    if (Prod == nullptr || Sq == nullptr)
        return nullptr;
    for (int i = 0; i < NumPts(Prod.get()); i++)
        Prod->Points[1][i] *= c * c;
    return MVOwn(MvarMVSub(Prod.get(), Sq.get()));
}

bool Refused(CagdPointType PType, int MinCoord)
{
    if (CAGD_IS_RATIONAL_PT(PType)) {
        MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return true;
    }
    if (CAGD_NUM_OF_PT_COORD(PType) < MinCoord) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return true;
    }
    return false;
}

/* Solutions (s, t) of a piece pair mapped to (t1, t2) by the pieces'     */
/* domains, kept when t1 < t2 - SubdivTol; appended to Out.               */
void Collect(MvarPtStruct *Pts, const double *D1, const double *D2, double SubdivTol, std::vector<MvarPtStruct *> &Out)
{
    while (Pts != nullptr) {
        MvarPtStruct *Next = Pts->Pnext;
        Pts->Pnext = nullptr;
        Pts->Pt[0] = D1[0] + Pts->Pt[0] * (D1[1] - D1[0]);
        Pts->Pt[1] = D2[0] + Pts->Pt[1] * (D2[1] - D2[0]);
        if (Pts->Pt[0] < Pts->Pt[1] - SubdivTol)
            Out.push_back(Pts);
        else
            MvarPtFreeList(Pts);
        Pts = Next;
    }
}

MvarPtStruct *Sorted(std::vector<MvarPtStruct *> Pts)
{
    std::sort(Pts.begin(), Pts.end(), [](const MvarPtStruct *a, const MvarPtStruct *b) {
        return a->Pt[0] != b->Pt[0] ? a->Pt[0] < b->Pt[0] : a->Pt[1] < b->Pt[1];
    });
    MvarPtStruct *Head = nullptr;
    for (auto p = Pts.rbegin(); p != Pts.rend(); ++p) {
        (*p)->Pnext = Head;
        Head = *p;
    }
    return Head;
}

double Binom(int n, int k)
{
    if (k < 0 || k > n)
        return 0.0;
    double r = 1.0;
    for (int i = 1; i <= k; i++)
        r = r * (n - k + i) / i;
    return r;
}

/* (C(s) - C(t)) / (s - t) of a Bezier curve of order n + 1 >= 3 over     */
/* [0, 1], coordinate Coord, as a bivariate Bezier of orders n x n. With   */
/* m = n - 1 and E the blossom of the curve of the differences            */
/* D_i = P_(i+1) - P_i, it is the sum over k of E(s^k, t^(m-k)), each term  */
/* raised to degree m in s and in t.                                        */
MvarMVStruct *DividedDifference(const CagdCrvStruct *Bzr, int Coord)
{
    const int n = Bzr->Order - 1, m = n - 1;
    const int Lengths[2] = {m + 1, m + 1};
    MvarMVStruct *Q = MvarBzrMVNew(2, Lengths, CAGD_PT_E1_TYPE);
    if (Q == nullptr)
        return nullptr;
    const CagdRType *P = Bzr->Points[Coord];
    for (int i = 0; i <= m; i++)
        for (int j = 0; j <= m; j++) {
            double Sum = 0.0;
            for (int k = 0; k <= m; k++)
                for (int a = std::max(0, i - (m - k)); a <= std::min(k, i); a++)
                    for (int b = std::max(0, j - k); b <= std::min(m - k, j); b++)
                        Sum += (P[a + b + 1] - P[a + b]) * Binom(k, a) * Binom(m - k, i - a) * Binom(m - k, b) *
                               Binom(k, j - b);
            Q->Points[1][i + j * (m + 1)] = Sum / (Binom(m, i) * Binom(m, j));
        }
    return Q;
}

struct CrvFree {
    void operator()(CagdCrvStruct *C) const { CagdCrvFreeList(C); }
};

} // namespace mvar_self_inter

MvarPtStruct *MvarCrvSelfInterDiagFactor(const CagdCrvStruct *Crv, CagdRType SubdivTol, CagdRType NumericTol)
{
    using namespace mvar_self_inter;
    if (Crv == nullptr || Refused(Crv->PType, 2))
        return nullptr;
    std::unique_ptr<CagdCrvStruct, CrvFree> Bzr(Crv->GType == CAGD_CBSPLINE_TYPE ? CagdCnvrtBsp2BzrCrv(Crv)
                                                : Crv->GType == CAGD_CPOWER_TYPE ? CagdCnvrtPwr2BzrCrv(Crv)
                                                                                 : CagdCrvCopy(Crv));
    if (Bzr == nullptr)
        return nullptr;
    /* The pieces and their parameter spans in the curve's domain. */
    std::vector<const CagdCrvStruct *> Pieces;
    for (const CagdCrvStruct *B = Bzr.get(); B != nullptr; B = B->Pnext)
        Pieces.push_back(B);
    std::vector<std::array<double, 2>> Spans;
    if (Crv->GType == CAGD_CBSPLINE_TYPE) {
        const CagdRType *KV = Crv->KnotVector;
        for (int i = Crv->Order - 1; i < Crv->Length + (Crv->Periodic ? Crv->Order - 1 : 0); i++)
            if (KV[i + 1] > KV[i])
                Spans.push_back({KV[i], KV[i + 1]});
    } else {
        Spans.push_back({0.0, 1.0});
    }
    if (Spans.size() != Pieces.size()) {
        MvarFatalError(LIB_ERR_WRONG_KNOT_VECTOR);
        return nullptr;
    }
    const int NumCoord = CAGD_NUM_OF_PT_COORD(Crv->PType);
    std::vector<MvarPtStruct *> Found;
    for (size_t p = 0; p < Pieces.size(); p++) {
        /* A piece meets itself where its divided difference vanishes;    */
        /* a line segment never does.                                      */
        if (Pieces[p]->Order > 2) {
            std::vector<MVOwn> Eqs;
            for (int c = 1; c <= NumCoord; c++) {
                MVOwn Q(DividedDifference(Pieces[p], c));
                if (Q == nullptr)
                    return nullptr;
                if (!IdenticallyZero(Q.get()))
                    Eqs.push_back(std::move(Q));
            }
            Collect(Solve(Eqs, nullptr, SubdivTol, NumericTol), Spans[p].data(), Spans[p].data(), SubdivTol, Found);
        }
        MVOwn MA(MvarCnvrtCrvToMV(Pieces[p]));
        if (MA == nullptr)
            return nullptr;
        MVOwn A(MvarPromoteMVToMV2(MA.get(), 2, 0));
        for (size_t q = p + 1; q < Pieces.size(); q++) {
            MVOwn MB(MvarCnvrtCrvToMV(Pieces[q]));
            MVOwn B(MB != nullptr ? MvarPromoteMVToMV2(MB.get(), 2, 1) : nullptr);
            MVOwn D(A != nullptr && B != nullptr ? MvarMVSub(A.get(), B.get()) : nullptr);
            std::vector<MVOwn> Eqs;
            if (!Coordinates(D.get(), Eqs))
                return nullptr;
            Collect(Solve(Eqs, nullptr, SubdivTol, NumericTol), Spans[p].data(), Spans[q].data(), SubdivTol, Found);
        }
    }
    return Sorted(std::move(Found));
}

MvarPtStruct *MvarCrvSelfInterNrmlDev(const CagdCrvStruct *Crv, CagdRType SubdivTol, CagdRType NumericTol,
                                      CagdRType MinNrmlDeviation)
{
    using namespace mvar_self_inter;
    if (Crv == nullptr || Refused(Crv->PType, 2))
        return nullptr;
    MVOwn M(MvarCnvrtCrvToMV(Crv));
    if (M == nullptr)
        return nullptr;
    M.reset(OpenBspCopy(M.get()));
    MVOwn A(M != nullptr ? MvarPromoteMVToMV2(M.get(), 2, 0) : nullptr),
        B(M != nullptr ? MvarPromoteMVToMV2(M.get(), 2, 1) : nullptr);
    if (A == nullptr || B == nullptr)
        return nullptr;
    MVOwn D(MvarMVSub(A.get(), B.get())), TA(MvarMVDerive(A.get(), 0)), TB(MvarMVDerive(B.get(), 1));
    if (D == nullptr || TA == nullptr || TB == nullptr)
        return nullptr;
    MVOwn Keep = AngleAbove(TA.get(), TB.get(), MinNrmlDeviation);
    std::vector<MVOwn> Eqs;
    if (Keep == nullptr || !Coordinates(D.get(), Eqs))
        return nullptr;
    std::vector<MvarPtStruct *> Found;
    /* The solver's points are already in the domain: map by the identity. */
    const double Unit[2] = {0.0, 1.0};
    Collect(Solve(Eqs, Keep.get(), SubdivTol, NumericTol), Unit, Unit, SubdivTol, Found);
    return Sorted(std::move(Found));
}

MvarPolylineStruct *MvarSrfSelfInterNrmlDev(const CagdSrfStruct *Srf, CagdRType SubdivTol, CagdRType NumericTol,
                                            CagdRType MinNrmlDeviation)
{
    using namespace mvar_self_inter;
    if (Srf == nullptr || Refused(Srf->PType, 3))
        return nullptr;
    MVOwn M(MvarCnvrtSrfToMV(Srf));
    if (M == nullptr)
        return nullptr;
    M.reset(OpenBspCopy(M.get()));
    MVOwn A(M != nullptr ? MvarPromoteMVToMV2(M.get(), 4, 0) : nullptr),
        B(M != nullptr ? MvarPromoteMVToMV2(M.get(), 4, 2) : nullptr);
    if (A == nullptr || B == nullptr)
        return nullptr;
    MVOwn D(MvarMVSub(A.get(), B.get()));
    MVOwn AU(MvarMVDerive(A.get(), 0)), AV(MvarMVDerive(A.get(), 1)), BU(MvarMVDerive(B.get(), 2)),
        BV(MvarMVDerive(B.get(), 3));
    if (D == nullptr || AU == nullptr || AV == nullptr || BU == nullptr || BV == nullptr)
        return nullptr;
    MVOwn NA(MvarMVCrossProd(AU.get(), AV.get())), NB(MvarMVCrossProd(BU.get(), BV.get()));
    MVOwn Keep = NA != nullptr && NB != nullptr ? AngleAbove(NA.get(), NB.get(), MinNrmlDeviation) : nullptr;
    std::vector<MVOwn> Eqs;
    if (Keep == nullptr || !Coordinates(D.get(), Eqs))
        return nullptr;
    if (Eqs.size() != 3)
        return nullptr; /* A coordinate constant over the surface: flat, no self-intersection curves. */
    const MvarMVStruct *MVs[4] = {Eqs[0].get(), Eqs[1].get(), Eqs[2].get(), Keep.get()};
    const MvarConstraintType Types[4] = {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO,
                                         MVAR_CNSTRNT_POSITIVE};
    const MvarZeroPrblmStruct P{MVs, 4, Types, SubdivTol, NumericTol, SubdivTol};
    /* Every curve comes twice, (u1, v1, u2, v2) and swapped: keep one. */
    MvarPolylineStruct *Head = nullptr, **Tail = &Head;
    for (MvarPolylineStruct *Pl = MvarMVsZeros1D(&P); Pl != nullptr;) {
        MvarPolylineStruct *Next = Pl->Pnext;
        Pl->Pnext = nullptr;
        int n = 0;
        const MvarPtStruct *Mid = Pl->Pl;
        for (const MvarPtStruct *q = Pl->Pl; q != nullptr; q = q->Pnext)
            n++;
        for (int i = 0; i < n / 2; i++)
            Mid = Mid->Pnext;
        const bool First =
            Mid != nullptr && (Mid->Pt[0] != Mid->Pt[2] ? Mid->Pt[0] < Mid->Pt[2] : Mid->Pt[1] < Mid->Pt[3]);
        if (First) {
            *Tail = Pl;
            Tail = &Pl->Pnext;
        } else {
            MvarPolylineFreeList(Pl);
        }
        Pl = Next;
    }
    return Head;
}
