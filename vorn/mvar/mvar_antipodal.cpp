/* Antipodal points of a curve or a surface: the chord between two of its
 * points normal to it at both ends, as the zero set of the chord's dot
 * products with the tangents at both ends over two copies of the domain. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_dist.h"
#include "vorn/mvar_lib.h"

namespace vrn_mvar {
namespace {

MvarPtStruct *Antipodal(MvarMVStruct *Raw, double Tol, double NumerTol)
{
    const double SubdivTol = std::max(std::fabs(Tol), 1e-8);
    MVOwn In(Raw), FF(In != nullptr ? OpenBspCopy(In.get()) : nullptr);
    if (FF == nullptr)
        return nullptr;
    const int m = FF->Dim, Dim = 2 * m, n = std::min(3, CAGD_NUM_OF_PT_COORD(FF->PType));
    if (n < 2) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    /* The free-form at the first m parameters and at the last m. */
    ScalarSet S[2];
    for (int k = 0; k < 2; k++) {
        MVOwn P(MvarPromoteMVToMV2(FF.get(), Dim, k * m));
        if (P == nullptr)
            return nullptr;
        S[k] = SplitScalars(P.get());
    }
    const bool Rational = S[0][0] != nullptr;
    auto Weight = [&](int k) {
        return Rational ? MVOwn(MvarMVCopy(S[k][0].get())) : MVAddConst(MVScale(S[k][1], 0.0), 1.0);
    };
    const MVOwn W[2] = {Weight(0), Weight(1)};
    /* The chord's numerators X1 w2 - X2 w1. */
    std::vector<MVOwn> Chord;
    for (int c = 1; c <= n; c++)
        Chord.push_back(MVSub(MVMult(S[0][c], W[1]), MVMult(S[1][c], W[0])));
    std::vector<MVOwn> Eqs;
    for (int k = 0; k < 2; k++)
        for (int d = k * m; d < (k + 1) * m; d++) {
            /* The tangent's numerators X' w - X w'. */
            std::vector<MVOwn> T;
            const MVOwn dW(MvarMVDerive(W[k].get(), d));
            for (int c = 1; c <= n; c++) {
                MVOwn dX(MvarMVDerive(S[k][c].get(), d));
                T.push_back(Rational ? MVSub(MVMult(dX, W[k]), MVMult(S[k][c], dW)) : std::move(dX));
            }
            Eqs.push_back(MVDot(Chord, T));
        }
    /* Ends apart in space: the diagonal and a closed curve's seam out.  */
    /* The equations vanish along the diagonal, so the band is wide      */
    /* enough for the solver to drop it in few boxes.                    */
    double Lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, Hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}, Size = 0.0;
    for (int i = 0; i < NumPts(FF.get()); i++)
        for (int c = 0; c < n; c++) {
            const double x = FF->Points[c + 1][i] / (Rational ? FF->Points[0][i] : 1.0);
            Lo[c] = std::min(Lo[c], x);
            Hi[c] = std::max(Hi[c], x);
        }
    for (int c = 0; c < n; c++)
        Size = std::max(Size, Hi[c] - Lo[c]);
    const double Apart = std::max(10.0 * SubdivTol, 1e-3 * Size);
    MVOwn WW = MVMult(W[0], W[1]);
    Eqs.push_back(MVSub(MVDot(Chord, Chord), MVScale(MVMult(WW, WW), Apart * Apart)));
    std::vector<const MvarMVStruct *> MVs;
    std::vector<MvarConstraintType> Types;
    for (size_t i = 0; i < Eqs.size(); i++) {
        if (Eqs[i] == nullptr)
            return nullptr;
        MVs.push_back(Eqs[i].get());
        Types.push_back(i + 1 < Eqs.size() ? MVAR_CNSTRNT_ZERO : MVAR_CNSTRNT_POSITIVE);
    }
    double EqSize = 0.0;
    for (int i = 0; i < NumPts(MVs[0]); i++)
        EqSize = std::max(EqSize, std::fabs(MVs[0]->Points[1][i]));
    std::vector<Point> Roots;
    if (!SolvePoints(MVs, Types, SubdivTol, (NumerTol > 0.0 ? NumerTol : 1e-10) * std::max(EqSize, 1e-300), Roots))
        return nullptr;
    std::vector<Point> Kept, Ends; /* Ends: both points of each kept pair in space. */
    for (Point &t : Roots) {
        const Point a(t.begin(), t.begin() + m), b(t.begin() + m, t.end());
        if (!LexLess(a, b))
            continue;
        Point E(2 * n);
        for (int k = 0; k < 2; k++) {
            CagdRType R[CAGD_MAX_PT_SIZE];
            MvarMVEvalToData(FF.get(), (k == 0 ? a : b).data(), R);
            for (int c = 0; c < n; c++)
                E[k * n + c] = Rational ? R[c + 1] / R[0] : R[c + 1];
        }
        /* A closed free-form meets one pair at both sides of its seam. */
        const Point Swapped = [&] {
            Point S(E.begin() + n, E.end());
            S.insert(S.end(), E.begin(), E.begin() + n);
            return S;
        }();
        const double Same = 1e-6 * std::max(Size, 1e-300);
        if (std::any_of(Ends.begin(), Ends.end(),
                        [&](const Point &K) { return DistInf(K, E) < Same || DistInf(K, Swapped) < Same; }))
            continue;
        double d2 = 0.0;
        for (int c = 0; c < n; c++)
            d2 += (E[c] - E[n + c]) * (E[c] - E[n + c]);
        Ends.push_back(E);
        t.push_back(std::sqrt(d2));
        Kept.push_back(std::move(t));
    }
    return PtsOf(Kept);
}

} // namespace
} // namespace vrn_mvar

MvarPtStruct *MvarCrvAntipodalPoints(const CagdCrvStruct *Crv, CagdRType SubdivTol, CagdRType NumerTol)
{
    return vrn_mvar::Antipodal(MvarCnvrtCrvToMV(Crv), SubdivTol, NumerTol);
}

MvarPtStruct *MvarSrfAntipodalPoints(const CagdSrfStruct *Srf, CagdRType SubdivTol, CagdRType NumerTol)
{
    return vrn_mvar::Antipodal(MvarCnvrtSrfToMV(Srf), SubdivTol, NumerTol);
}
