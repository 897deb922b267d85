/* Distance functions of two free-forms over the product of their domains,
 * and their minimal distances by the global search of the squared one. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_dist_search.h"
#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/bsp_lib.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_dist.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_lib.h"

namespace vrn_mvar {
namespace {

/* A1 - A2 with A1 in the first directions and A2 in the next: numerators */
/* X1 w2 - X2 w1 over w1 w2; with DistType 1 its squared length.           */
MVOwn DistanceMV(const MvarMVStruct *A1, const MvarMVStruct *A2, int DistType)
{
    if (A1 == nullptr || A2 == nullptr)
        return nullptr;
    // Promotion puts A1 in directions 0 to A1->Dim - 1 and shifts A2 behind it, so a curve and a
    // surface give three directions, the curve's first.
    const int Dim = A1->Dim + A2->Dim;
    MVOwn P1(MvarPromoteMVToMV2(A1, Dim, 0)), P2(MvarPromoteMVToMV2(A2, Dim, A1->Dim));
    if (P1 == nullptr || P2 == nullptr)
        return nullptr;
    // Both are made open B-splines, which gives each direction the knot vector that the loop below
    // rescales and makes Length + Order its full count.
    P1.reset(OpenBspCopy(P1.get()));
    P2.reset(OpenBspCopy(P2.get()));
    if (P1 == nullptr || P2 == nullptr)
        return nullptr;
    /* Each one's constant directions span the other's domains. */
    for (int d = 0; d < Dim; d++) {
        MvarMVStruct *Const = d < A1->Dim ? P2.get() : P1.get();
        const MvarMVStruct *Owner = d < A1->Dim ? P1.get() : P2.get();
        CagdRType Lo, Hi;
        // A constant direction on [0, 1] against an owner on [2, 5] gets its knots moved to [2,
        // 5]; without equal domains the products below would not pair the same parameters.
        MvarMVDomain(Owner, &Lo, &Hi, d);
        BspKnotAffineTrans2(Const->KnotVectors[d], Const->Lengths[d] + Const->Orders[d], Lo, Hi);
    }
    ScalarSet S1 = SplitScalars(P1.get()), S2 = SplitScalars(P2.get());
    const int n = std::max(CAGD_NUM_OF_PT_COORD(P1->PType), CAGD_NUM_OF_PT_COORD(P2->PType));
    // Slot 0 holds the weight and is null for a type without one; one rational operand is enough
    // to make the result rational.
    const bool Rational = S1[0] != nullptr || S2[0] != nullptr;
    /* The missing weight is one, the missing coordinates zero. */
    auto One = [](const MVOwn &Like) { return MVAddConst(MVScale(Like, 0.0), 1.0); };
    const MVOwn W1 = S1[0] != nullptr ? MVOwn(MvarMVCopy(S1[0].get())) : One(S1[1]);
    const MVOwn W2 = S2[0] != nullptr ? MVOwn(MvarMVCopy(S2[0].get())) : One(S2[1]);
    std::vector<MVOwn> D;
    for (int c = 1; c <= n; c++) {
        // With X1 = 6, w1 = 2 and X2 = 1, w2 = 1 the numerator is 6 * 1 - 1 * 2 = 4 over w1 w2 =
        // 2, so 2, which is 3 - 1.
        MVOwn X1 = S1[c] != nullptr ? MVMult(S1[c], W2) : MVScale(W1, 0.0);
        MVOwn X2 = S2[c] != nullptr ? MVMult(S2[c], W1) : MVScale(W2, 0.0);
        if (X1 == nullptr || X2 == nullptr)
            return nullptr;
        D.push_back(MVSub(X1, X2));
        if (D.back() == nullptr)
            return nullptr;
    }
    MvarMVStruct *Scalars[MVAR_MAX_SCALARS] = {nullptr};
    MVOwn W = Rational ? MVMult(W1, W2) : nullptr;
    // Type 1 gives one scalar, the squared length, whose denominator is the square of w1 w2; in
    // the example 16 / 4 = 4. Other types give the n differences themselves, with slot 0 null when
    // neither operand has weights.
    if (DistType == 1) {
        MVOwn Sq = MVDot(D, D);
        if (Sq == nullptr)
            return nullptr;
        if (!Rational)
            return Sq;
        MVOwn W2Sq = MVMult(W, W);
        Scalars[0] = W2Sq.get();
        Scalars[1] = Sq.get();
        return MVOwn(MvarMVMergeScalar(Scalars));
    }
    Scalars[0] = W.get();
    for (int c = 0; c < n; c++)
        Scalars[c + 1] = D[c].get();
    return MVOwn(MvarMVMergeScalar(Scalars));
}

/* a(s) b(t) as one polynomial of (s, t). */
NPoly Outer(const NPoly &a, const NPoly &b)
{
    // The variables are disjoint, so coefficients just multiply, with those of a running fastest.
    // Sizes 2 and 3 give 6 coefficients, and a[1] b[2] lands at 1 + 2 * 2 = 5.
    NPoly r{a.K, std::vector<double>(a.C.size() * b.C.size())};
    r.K.insert(r.K.end(), b.K.begin(), b.K.end());
    for (size_t j = 0; j < b.C.size(); j++)
        for (size_t i = 0; i < a.C.size(); i++)
            r.C[i + a.C.size() * j] = a.C[i] * b.C[j];
    return r;
}

/* A free-form's Bezier cells: their bounds and values. */
struct FFCells {
    ZeroInput Dom;
    std::vector<BzrBox> Boxes;
    std::vector<NVec> Values;
    // Keeps the value of each cell beside its box, so index i means the same cell in Boxes and
    // Values. Null input gives false, which lets callers pass a failed conversion on.
    bool Read(const MvarMVStruct *A)
    {
        return A != nullptr && CellBoxes(A, Dom, Boxes, [this](NVec &V, BzrBox &) { Values.push_back(std::move(V)); });
    }
};

/* The squared distance of A1 (the first directions) and A2 (the next) over */
/* each pair of their Bezier cells: |X1 w2 - X2 w1|^2 over (w1 w2)^2.        */
bool DistancePieces(const MvarMVStruct *A1, const MvarMVStruct *A2, ScalarPieces &S)
{
    FFCells C1, C2;
    if (!C1.Read(A1) || !C2.Read(A2))
        return false;
    // The pairs multiply, 200 cells against 300 giving 60000, so the limit is checked before any
    // product is formed.
    if (C1.Boxes.size() * C2.Boxes.size() > static_cast<size_t>(MVAR_ZERO_MAX_BOXES)) {
        MvarFatalError(LIB_ERR_WRONG_KNOT_VECTOR);
        return false;
    }
    const int n = std::max(CAGD_NUM_OF_PT_COORD(A1->PType), CAGD_NUM_OF_PT_COORD(A2->PType));
    const bool Rational = CAGD_IS_RATIONAL_PT(A1->PType) || CAGD_IS_RATIONAL_PT(A2->PType);
    S.Dom.Dim = A1->Dim + A2->Dim;
    for (const ZeroInput *D : {&C1.Dom, &C2.Dom}) {
        S.Dom.Lo.insert(S.Dom.Lo.end(), D->Lo.begin(), D->Lo.end());
        S.Dom.Hi.insert(S.Dom.Hi.end(), D->Hi.begin(), D->Hi.end());
    }
    /* The missing weight is one, the missing coordinates zero. */
    auto Weight = [](const NVec &V, int Dim) { return V.Rat ? V.W : NPolyConst(Dim, 1.0); };
    auto Coord = [](const NVec &V, int c, int Dim) {
        return c < static_cast<int>(V.X.size()) ? V.X[c] : NPolyConst(Dim, 0.0);
    };
    for (size_t j = 0; j < C2.Boxes.size(); j++)
        for (size_t i = 0; i < C1.Boxes.size(); i++) {
            const NVec &V1 = C1.Values[i], &V2 = C2.Values[j];
            const NPoly W1 = Weight(V1, A1->Dim), W2 = Weight(V2, A2->Dim);
            NPoly Sq;
            for (int c = 0; c < n; c++) {
                const NPoly D = NPolyAdd(Outer(Coord(V1, c, A1->Dim), W2), Outer(W1, Coord(V2, c, A2->Dim)), -1.0);
                Sq = c == 0 ? NPolyMul(D, D) : NPolyAdd(Sq, NPolyMul(D, D));
            }
            BzrBox &B = S.Boxes.emplace_back();
            for (const BzrBox *P : {&C1.Boxes[i], &C2.Boxes[j]}) {
                B.Lo.insert(B.Lo.end(), P->Lo.begin(), P->Lo.end());
                B.Hi.insert(B.Hi.end(), P->Hi.begin(), P->Hi.end());
            }
            const NPoly W = Outer(W1, W2);
            // The search reads numerator and denominator in one layout, and a weight replaced by
            // the constant one can have lower orders, so the squared weight is raised to the
            // orders of Sq. An empty W marks a polynomial piece.
            B.W.push_back(Rational ? NPolyRaise(NPolyMul(W, W), Sq.K).C : std::vector<double>());
            B.F.push_back(std::move(Sq.C));
            // The layout is taken from the first pair and serves the rest. Orders 7 and 5 give
            // strides 1 and 7 and size 35. Sq.C has been moved out by now, but Sq.K is still
            // whole.
            if (S.Lay.Len.empty())
                for (int d = 0; d < S.Dom.Dim; d++) {
                    S.Lay.Len.push_back(Sq.K[d]);
                    S.Lay.Stride.push_back(S.Lay.Size);
                    S.Lay.Size *= Sq.K[d];
                }
        }
    return true;
}

/* The global minimum (or maximum) of the distance of A1 and A2: their   */
/* parameters and the distance, or NULL.                                  */
MvarPtStruct *ExtremeOf(const MVOwn &A1, const MVOwn &A2, bool Max, double Eps, CagdRType *Dist)
{
    ScalarPieces S;
    if (!DistancePieces(A1.get(), A2.get(), S))
        return nullptr;
    ExtremeQuery Q;
    Q.Max = Max;
    Q.NonNegative = true;
    Q.SubdivTol = Eps > 0.0 ? Eps : Q.SubdivTol;
    Point t;
    double D2 = 0.0;
    if (!SearchExtreme(S, Q, t, &D2))
        return nullptr;
    // Rounding may leave the squared minimum slightly below zero, where the root would be NaN.
    if (Dist != nullptr)
        *Dist = std::sqrt(std::max(D2, 0.0));
    return PtsOf({t});
}

// Reports null geometry here and returns null, which DistanceMV and ExtremeOf turn into a null
// result without a second report.
template <typename FF> MVOwn AsMV(const FF *Geom, MvarMVStruct *(*ToMV)(const FF *))
{
    if (Geom == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    return MVOwn(ToMV(Geom));
}

} // namespace
} // namespace vrn_mvar

// Direction 0 of the result is the curve's, 1 and 2 are the surface's.
MvarMVStruct *MvarMVDistCrvSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, int DistType)
{
    const vrn_mvar::MVOwn C = vrn_mvar::AsMV<CagdCrvStruct>(Crv, MvarCnvrtCrvToMV),
                          S = vrn_mvar::AsMV<CagdSrfStruct>(Srf, MvarCnvrtSrfToMV);
    return vrn_mvar::DistanceMV(C.get(), S.get(), DistType).release();
}

MvarMVStruct *MvarMVDistSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int DistType)
{
    const vrn_mvar::MVOwn S1 = vrn_mvar::AsMV<CagdSrfStruct>(Srf1, MvarCnvrtSrfToMV),
                          S2 = vrn_mvar::AsMV<CagdSrfStruct>(Srf2, MvarCnvrtSrfToMV);
    return vrn_mvar::DistanceMV(S1.get(), S2.get(), DistType).release();
}

// With MinDist false the search looks for the largest distance instead. The point holds the
// parameter on Crv1, then that on Crv2.
MvarPtStruct *MvarCrvCrvMinimalDist(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType *Dist,
                                    CagdBType MinDist, CagdRType Eps)
{
    const vrn_mvar::MVOwn C1 = vrn_mvar::AsMV<CagdCrvStruct>(Crv1, MvarCnvrtCrvToMV),
                          C2 = vrn_mvar::AsMV<CagdCrvStruct>(Crv2, MvarCnvrtCrvToMV);
    return vrn_mvar::ExtremeOf(C1, C2, !MinDist, Eps, Dist);
}

// The surface goes first, so the point reads u, v, t, unlike MvarMVDistCrvSrf, where the curve
// leads. The zero tolerance selects the default.
MvarPtStruct *MvarCrvSrfMinimalDist(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, CagdRType *Dist)
{
    const vrn_mvar::MVOwn S = vrn_mvar::AsMV<CagdSrfStruct>(Srf, MvarCnvrtSrfToMV),
                          C = vrn_mvar::AsMV<CagdCrvStruct>(Crv, MvarCnvrtCrvToMV);
    return vrn_mvar::ExtremeOf(S, C, false, 0.0, Dist);
}

// The point holds u and v of Srf1, then those of Srf2.
MvarPtStruct *MvarSrfSrfMinimalDist(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType *Dist)
{
    const vrn_mvar::MVOwn S1 = vrn_mvar::AsMV<CagdSrfStruct>(Srf1, MvarCnvrtSrfToMV),
                          S2 = vrn_mvar::AsMV<CagdSrfStruct>(Srf2, MvarCnvrtSrfToMV);
    return vrn_mvar::ExtremeOf(S1, S2, false, 0.0, Dist);
}
