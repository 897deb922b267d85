/* Contacts of a static and a moving free-form: the second one scaled by  */
/* Scl(s) about the origin and moved by Trans(s). Every equation is a sum  */
/* of products of factors over disjoint groups of directions (the first   */
/* free-form's, the second's and the motion's s), built as one tensor     */
/* product per term and summed exactly.                                     */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_lib.h"

namespace {

/* A free-form's scalars: its weight (NULL when polynomial), coordinates  */
/* and, per direction, the numerators of its partial derivatives.         */
struct CntctScalars {
    vrn_mvar::MVOwn W;
    std::vector<vrn_mvar::MVOwn> X;
    std::vector<std::vector<vrn_mvar::MVOwn>> D; /* D[dir][coord] */
};

bool CntctSplit(const MvarMVStruct *MV, vrn_mvar::MVOwn &W, std::vector<vrn_mvar::MVOwn> &X)
{
    MvarMVStruct *S[MVAR_MAX_SCALARS] = {};
    MvarMVSplitScalar(MV, S);
    W.reset(S[0]);
    X.clear();
    for (int c = 1; c < MVAR_MAX_SCALARS && S[c] != nullptr; c++)
        X.emplace_back(S[c]);
    return !X.empty();
}

bool CntctReadScalars(MvarMVStruct *Raw, int NumCoord, CntctScalars &S, vrn_mvar::MVOwn &MV)
{
    MV.reset(Raw != nullptr ? vrn_mvar::OpenBspCopy(Raw) : nullptr);
    MvarMVFree(Raw);
    if (MV == nullptr)
        return false;
    if (CAGD_NUM_OF_PT_COORD(MV->PType) < NumCoord) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return false;
    }
    if (!CntctSplit(MV.get(), S.W, S.X))
        return false;
    S.X.resize(NumCoord);
    for (int d = 0; d < MV->Dim; d++) {
        vrn_mvar::MVOwn Der(MvarMVDerive(MV.get(), d)), Wd;
        S.D.emplace_back();
        /* A rational derivative's numerators are along it: enough for a  */
        /* direction.                                                       */
        if (Der == nullptr || !CntctSplit(Der.get(), Wd, S.D.back()))
            return false;
        S.D.back().resize(NumCoord);
    }
    return true;
}

/* Directions of the groups: group g's factor (E1, open B-spline, its own */
/* dimension) or, where a term has none, the constant 1 over the group's  */
/* domain.                                                                  */
struct CntctGroups {
    std::vector<int> Start, Dims;
    std::vector<std::vector<std::array<double, 2>>> Domain;
    int Dim = 0;
    void Add(const MvarMVStruct *MV)
    {
        Start.push_back(Dim);
        Dims.push_back(MV->Dim);
        Domain.emplace_back();
        for (int d = 0; d < MV->Dim; d++) {
            CagdRType Lo, Hi;
            MvarMVDomain(MV, &Lo, &Hi, d);
            Domain.back().push_back({Lo, Hi});
        }
        Dim += MV->Dim;
    }
};

struct CntctTerm {
    double Coef;
    std::vector<const MvarMVStruct *> F; /* per group, NULL for 1 */
};

MvarMVStruct *CntctTermMV(const CntctGroups &G, const CntctTerm &T)
{
    std::vector<int> Len(G.Dim), Ord(G.Dim);
    for (std::size_t g = 0; g < G.Dims.size(); g++)
        for (int d = 0; d < G.Dims[g]; d++) {
            Len[G.Start[g] + d] = T.F[g] != nullptr ? T.F[g]->Lengths[d] : 2;
            Ord[G.Start[g] + d] = T.F[g] != nullptr ? T.F[g]->Orders[d] : 2;
        }
    MvarMVStruct *R = MvarBspMVNew(G.Dim, Len.data(), Ord.data(), CAGD_PT_E1_TYPE);
    if (R == nullptr)
        return nullptr;
    for (std::size_t g = 0; g < G.Dims.size(); g++)
        for (int d = 0; d < G.Dims[g]; d++) {
            const int e = G.Start[g] + d;
            if (T.F[g] != nullptr)
                std::copy(T.F[g]->KnotVectors[d], T.F[g]->KnotVectors[d] + Len[e] + Ord[e], R->KnotVectors[e]);
            else {
                const auto &Dm = G.Domain[g][d];
                const CagdRType K[4] = {Dm[0], Dm[0], Dm[1], Dm[1]};
                std::copy(K, K + 4, R->KnotVectors[e]);
            }
        }
    std::vector<int> Idx(G.Dim, 0);
    for (int p = 0; p < vrn_mvar::NumPts(R); p++) {
        double v = T.Coef;
        for (std::size_t g = 0; g < G.Dims.size(); g++) {
            if (T.F[g] == nullptr)
                continue;
            int i = 0;
            for (int d = 0; d < G.Dims[g]; d++)
                i += Idx[G.Start[g] + d] * T.F[g]->SubSpaces[d];
            v *= T.F[g]->Points[1][i];
        }
        R->Points[1][p] = v;
        for (int e = 0; e < G.Dim && ++Idx[e] == Len[e]; e++)
            Idx[e] = 0;
    }
    return R;
}

MvarMVStruct *CntctEquation(const CntctGroups &G, const std::vector<CntctTerm> &Terms)
{
    vrn_mvar::MVOwn Sum;
    for (const CntctTerm &T : Terms) {
        vrn_mvar::MVOwn M(CntctTermMV(G, T));
        if (M == nullptr)
            return nullptr;
        Sum.reset(Sum == nullptr ? M.release() : MvarMVAdd(Sum.get(), M.get()));
        if (Sum == nullptr)
            return nullptr;
    }
    return Sum.release();
}

/* The motion: translation and scale over one domain of s. */
struct CntctMotion {
    vrn_mvar::MVOwn T, S;
    std::vector<vrn_mvar::MVOwn> Tc, Sc;
    vrn_mvar::MVOwn TW, SW;
    const MvarMVStruct *Any() const { return T != nullptr ? T.get() : S.get(); }
};

bool CntctReadMotion(const CagdCrvStruct *Trans, const CagdCrvStruct *Scl, int NumCoord, CntctMotion &M)
{
    if (Trans == nullptr && Scl == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    const CagdCrvStruct *In[2] = {Trans, Scl};
    vrn_mvar::MVOwn *Out[2] = {&M.T, &M.S};
    std::vector<vrn_mvar::MVOwn> *Coords[2] = {&M.Tc, &M.Sc};
    vrn_mvar::MVOwn *Weights[2] = {&M.TW, &M.SW};
    for (int k = 0; k < 2; k++) {
        if (In[k] == nullptr)
            continue;
        vrn_mvar::MVOwn Raw(MvarCnvrtCrvToMV(In[k]));
        Out[k]->reset(Raw != nullptr ? vrn_mvar::OpenBspCopy(Raw.get()) : nullptr);
        if (*Out[k] == nullptr || !CntctSplit(Out[k]->get(), *Weights[k], *Coords[k]))
            return false;
        /* A motion is polynomial; a rational one would need its weight  */
        /* on every other term.                                            */
        if (*Weights[k] != nullptr) {
            MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
            return false;
        }
        Coords[k]->resize(k == 0 ? NumCoord : 1);
    }
    if (M.T != nullptr && M.S != nullptr) {
        CagdRType a0, a1, b0, b1;
        MvarMVDomain(M.T.get(), &a0, &a1, 0);
        MvarMVDomain(M.S.get(), &b0, &b1, 0);
        if (std::fabs(a0 - b0) > 1e-12 || std::fabs(a1 - b1) > 1e-12) {
            MvarFatalError(LIB_ERR_INCOMPATIBLE);
            return false;
        }
    }
    return true;
}

/* Position equations: X1 W2 - Scl X2 W1 - Trans W1 W2 = 0 per coordinate. */
bool CntctPositions(const CntctGroups &G, const CntctScalars &A, const CntctScalars &B, const CntctMotion &M,
                    int NumCoord, std::vector<vrn_mvar::MVOwn> &Eqs)
{
    for (int c = 0; c < NumCoord; c++) {
        const MvarMVStruct *Scl = M.S != nullptr ? M.Sc[0].get() : nullptr;
        std::vector<CntctTerm> T = {{1.0, {A.X[c].get(), B.W.get(), nullptr}}, {-1.0, {A.W.get(), B.X[c].get(), Scl}}};
        /* A translation of fewer coordinates moves nothing in the others. */
        if (M.T != nullptr && M.Tc[c] != nullptr)
            T.push_back({-1.0, {A.W.get(), B.W.get(), M.Tc[c].get()}});
        Eqs.emplace_back(CntctEquation(G, T));
        if (Eqs.back() == nullptr)
            return false;
    }
    return true;
}

MvarPtStruct *CntctSolve(const std::vector<vrn_mvar::MVOwn> &Eqs, double SubdivTol, double NumericTol)
{
    std::vector<const MvarMVStruct *> MVs;
    for (const vrn_mvar::MVOwn &E : Eqs)
        MVs.push_back(E.get());
    const MvarZeroPrblmStruct P{MVs.data(), static_cast<int>(MVs.size()), nullptr, SubdivTol, NumericTol, 0.0};
    return MvarMVsZeros0D(&P);
}

/* The two free-forms, the motion, their groups of directions and the    */
/* equations, the positions' first.                                       */
struct CntctProblem {
    CntctScalars A, B;
    vrn_mvar::MVOwn MA, MB;
    CntctMotion M;
    CntctGroups G;
    std::vector<vrn_mvar::MVOwn> Eqs;
    bool Read(MvarMVStruct *Obj1, MvarMVStruct *Obj2, const CagdCrvStruct *Trans, const CagdCrvStruct *Scl,
              int NumCoord)
    {
        if (Obj1 == nullptr || Obj2 == nullptr) { /* reported by the conversion */
            MvarMVFree(Obj1);
            MvarMVFree(Obj2);
            return false;
        }
        if (!CntctReadScalars(Obj1, NumCoord, A, MA) || !CntctReadScalars(Obj2, NumCoord, B, MB) ||
            !CntctReadMotion(Trans, Scl, NumCoord, M))
            return false;
        G.Add(MA.get());
        G.Add(MB.get());
        G.Add(M.Any());
        return CntctPositions(G, A, B, M, NumCoord, Eqs);
    }
    bool Add(const std::vector<CntctTerm> &Terms)
    {
        Eqs.emplace_back(CntctEquation(G, Terms));
        return Eqs.back() != nullptr;
    }
};

} // namespace

MvarPtStruct *MvarCrvCrvContact(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, const CagdCrvStruct *MotionTrans,
                                const CagdCrvStruct *MotionScl, CagdRType SubdivTol, CagdRType NumericTol,
                                CagdBType UseExprTree)
{
    (void)UseExprTree; /* The same constraints either way. */
    CntctProblem P;
    if (Crv1 == nullptr || Crv2 == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!P.Read(MvarCnvrtCrvToMV(Crv1), MvarCnvrtCrvToMV(Crv2), MotionTrans, MotionScl, 2))
        return nullptr;
    /* Tangent: the tangents are parallel, A' x B' = 0 (a scale keeps B's). */
    const CntctScalars &A = P.A, &B = P.B;
    if (!P.Add(
            {{1.0, {A.D[0][0].get(), B.D[0][1].get(), nullptr}}, {-1.0, {A.D[0][1].get(), B.D[0][0].get(), nullptr}}}))
        return nullptr;
    return CntctSolve(P.Eqs, SubdivTol, NumericTol);
}

MvarPtStruct *MvarSrfSrfContact(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, const CagdCrvStruct *MotionTrans,
                                const CagdCrvStruct *MotionScl, CagdRType SubdivTol, CagdRType NumericTol,
                                CagdBType UseExprTree)
{
    (void)UseExprTree; /* The same constraints either way. */
    CntctProblem P;
    if (Srf1 == nullptr || Srf2 == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!P.Read(MvarCnvrtSrfToMV(Srf1), MvarCnvrtSrfToMV(Srf2), MotionTrans, MotionScl, 3))
        return nullptr;
    const CntctScalars &A = P.A, &B = P.B;
    /* The first surface's normal (numerators): its partials crossed. */
    vrn_mvar::MVOwn Du, Dv;
    {
        MvarMVStruct *U[MVAR_MAX_SCALARS] = {}, *V[MVAR_MAX_SCALARS] = {};
        for (int c = 0; c < 3; c++) {
            U[c + 1] = A.D[0][c].get();
            V[c + 1] = A.D[1][c].get();
        }
        Du.reset(MvarMVMergeScalar(U));
        Dv.reset(MvarMVMergeScalar(V));
    }
    vrn_mvar::MVOwn N(Du != nullptr && Dv != nullptr ? MvarMVCrossProd(Du.get(), Dv.get()) : nullptr), NW;
    std::vector<vrn_mvar::MVOwn> Nc;
    if (N == nullptr || !CntctSplit(N.get(), NW, Nc) || Nc.size() < 3)
        return nullptr;
    /* Touching: the first's normal is normal to both partials of the     */
    /* second (a scale keeps their directions).                            */
    for (int d = 0; d < 2; d++) {
        std::vector<CntctTerm> T;
        for (int c = 0; c < 3; c++)
            T.push_back({1.0, {Nc[c].get(), B.D[d][c].get(), nullptr}});
        if (!P.Add(T))
            return nullptr;
    }
    return CntctSolve(P.Eqs, SubdivTol, NumericTol);
}
