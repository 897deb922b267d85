/* Radial curvature of a surface seen along a direction, where it vanishes
 * on the silhouette: the cusps of the apparent contour. */
#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/lib_errors.h"

MvarPtStruct *MvarSrfRadialCurvature(const CagdSrfStruct *Srf, const CagdVType ViewDir, CagdRType SubdivTol,
                                     CagdRType NumerTol)
{
    using namespace vrn_mvar;
    using vrn_mvar::MVOwn; /* Not the other files' of the folder. */
    if (Srf == nullptr || ViewDir == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (CAGD_IS_RATIONAL_PT(Srf->PType)) {
        MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    MVOwn S(MvarCnvrtSrfToMV(Srf));
    if (S == nullptr)
        return nullptr;
    std::vector<MVOwn> X = PromotedCoords(S.get(), 2, 0);
    while (!X.empty() && X.size() < 3)
        X.push_back(MVScale(X[0], 0.0));
    if (X.size() != 3)
        return nullptr;
    const auto Deriv = [](const std::vector<MVOwn> &V, int d) {
        std::vector<MVOwn> D;
        for (const MVOwn &c : V)
            D.emplace_back(MvarMVDerive(c.get(), d));
        return D;
    };
    const auto ConstDot = [&](const std::vector<MVOwn> &V) {
        MVOwn Sum;
        for (int c = 0; c < 3; c++) {
            MVOwn Term = MVScale(V[c], ViewDir[c]);
            Sum = Sum == nullptr ? std::move(Term) : MVAdd(Sum, Term);
        }
        return Sum;
    };
    const std::vector<MVOwn> Su = Deriv(X, 0), Sv = Deriv(X, 1), Suu = Deriv(Su, 0), Suv = Deriv(Su, 1),
                             Svv = Deriv(Sv, 1);
    /* The unnormalised normal Su x Sv. */
    std::vector<MVOwn> N;
    for (int c = 0; c < 3; c++)
        N.push_back(MVSub(MVMult(Su[(c + 1) % 3], Sv[(c + 2) % 3]), MVMult(Su[(c + 2) % 3], Sv[(c + 1) % 3])));
    /* The silhouette: <N, V> = 0. */
    MVOwn Silh = ConstDot(N);
    /* The radial direction w = a Su + b Sv, the view's tangential part    */
    /* (times the positive determinant EG - F^2), and II(w, w).             */
    MVOwn E = MVDot(Su, Su), F = MVDot(Su, Sv), G = MVDot(Sv, Sv), pu = ConstDot(Su), pv = ConstDot(Sv);
    MVOwn a = MVSub(MVMult(G, pu), MVMult(F, pv)), b = MVSub(MVMult(E, pv), MVMult(F, pu));
    MVOwn L = MVDot(Suu, N), M = MVDot(Suv, N), NN = MVDot(Svv, N);
    MVOwn Radial =
        MVAdd(MVAdd(MVMult(L, MVMult(a, a)), MVScale(MVMult(M, MVMult(a, b)), 2.0)), MVMult(NN, MVMult(b, b)));
    if (Silh == nullptr || Radial == nullptr)
        return nullptr;
    /* A view along a constant normal (a plane) has no such points. */
    if (IdenticallyZero(Silh.get()) || IdenticallyZero(Radial.get()))
        return nullptr;
    std::vector<Point> Roots;
    if (!SolvePoints({Silh.get(), Radial.get()}, {}, SubdivTol, NumerTol, Roots))
        return nullptr;
    return PtsOf(Roots);
}
