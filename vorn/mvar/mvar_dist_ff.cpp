/* Distance functions of two free-forms over the product of their domains,
 * and their minimal distances by the global search of the squared one. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_dist_search.h"
#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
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
    const int Dim = A1->Dim + A2->Dim;
    MVOwn P1(MvarPromoteMVToMV2(A1, Dim, 0)), P2(MvarPromoteMVToMV2(A2, Dim, A1->Dim));
    if (P1 == nullptr || P2 == nullptr)
        return nullptr;
    P1.reset(OpenBspCopy(P1.get()));
    P2.reset(OpenBspCopy(P2.get()));
    if (P1 == nullptr || P2 == nullptr)
        return nullptr;
    ScalarSet S1 = SplitScalars(P1.get()), S2 = SplitScalars(P2.get());
    const int n = std::max(CAGD_NUM_OF_PT_COORD(P1->PType), CAGD_NUM_OF_PT_COORD(P2->PType));
    const bool Rational = S1[0] != nullptr || S2[0] != nullptr;
    /* The missing weight is one, the missing coordinates zero. */
    auto One = [](const MVOwn &Like) { return MVAddConst(MVScale(Like, 0.0), 1.0); };
    const MVOwn W1 = S1[0] != nullptr ? MVOwn(MvarMVCopy(S1[0].get())) : One(S1[1]);
    const MVOwn W2 = S2[0] != nullptr ? MVOwn(MvarMVCopy(S2[0].get())) : One(S2[1]);
    std::vector<MVOwn> D;
    for (int c = 1; c <= n; c++) {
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

/* The global minimum (or maximum) of a squared distance: its parameters */
/* and the distance, or NULL.                                             */
MvarPtStruct *ExtremeOf(const MVOwn &Sq, bool Max, double Eps, CagdRType *Dist)
{
    ScalarPieces S;
    if (Sq == nullptr || !ScalarPiecesOf(Sq.get(), S))
        return nullptr;
    ExtremeQuery Q;
    Q.Max = Max;
    Q.NonNegative = true;
    Q.SubdivTol = Eps > 0.0 ? Eps : Q.SubdivTol;
    Point t;
    double D2 = 0.0;
    if (!SearchExtreme(S, Q, t, &D2))
        return nullptr;
    if (Dist != nullptr)
        *Dist = std::sqrt(std::max(D2, 0.0));
    return PtsOf({t});
}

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

MvarPtStruct *MvarCrvCrvMinimalDist(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType *Dist,
                                    CagdBType MinDist, CagdRType Eps)
{
    const vrn_mvar::MVOwn C1 = vrn_mvar::AsMV<CagdCrvStruct>(Crv1, MvarCnvrtCrvToMV),
                          C2 = vrn_mvar::AsMV<CagdCrvStruct>(Crv2, MvarCnvrtCrvToMV);
    return vrn_mvar::ExtremeOf(vrn_mvar::DistanceMV(C1.get(), C2.get(), 1), !MinDist, Eps, Dist);
}

MvarPtStruct *MvarCrvSrfMinimalDist(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, CagdRType *Dist)
{
    const vrn_mvar::MVOwn S = vrn_mvar::AsMV<CagdSrfStruct>(Srf, MvarCnvrtSrfToMV),
                          C = vrn_mvar::AsMV<CagdCrvStruct>(Crv, MvarCnvrtCrvToMV);
    return vrn_mvar::ExtremeOf(vrn_mvar::DistanceMV(S.get(), C.get(), 1), false, 0.0, Dist);
}

MvarPtStruct *MvarSrfSrfMinimalDist(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType *Dist)
{
    const vrn_mvar::MVOwn S1 = vrn_mvar::AsMV<CagdSrfStruct>(Srf1, MvarCnvrtSrfToMV),
                          S2 = vrn_mvar::AsMV<CagdSrfStruct>(Srf2, MvarCnvrtSrfToMV);
    return vrn_mvar::ExtremeOf(vrn_mvar::DistanceMV(S1.get(), S2.get(), 1), false, 0.0, Dist);
}
