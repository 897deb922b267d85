/* Knot spacing after the control polygon (curves) or the control mesh
 * (surfaces, one direction). */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Parameters in [0, 1] of the n control points Index(0) .. Index(n - 1) */
/* by the steps of bsp_lib.h; a zero step becomes a tiny one so that the  */
/* parameters keep increasing.                                             */
template <typename IndexF>
std::vector<CagdRType> PolygonParams(CagdRType *const *Points, CagdPointType PType, int n, IndexF Index,
                                     CagdParametrizationType ParamType)
{
    // Working on E3 copies makes the distances below geometric ones, also for rational points
    // stored multiplied by their weights.
    std::vector<std::array<CagdRType, 3>> Q(n);
    for (int i = 0; i < n; i++)
        CagdCoerceToE3(Q[i].data(), Points, Index(i), PType);
    auto Sub = [&](int a, int b) {
        return std::array<CagdRType, 3>{Q[a][0] - Q[b][0], Q[a][1] - Q[b][1], Q[a][2] - Q[b][2]};
    };
    auto Len = [](const std::array<CagdRType, 3> &v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
    std::vector<CagdRType> d(n > 1 ? n - 1 : 0);
    for (int i = 0; i + 1 < n; i++)
        d[i] = Len(Sub(i + 1, i));
    /* Nielson-Foley: the turning angle at an inner point, at most pi / 2. */
    auto Turn = [&](int i) {
        // End points have no turn, and a zero leg beside the point has no direction; returning
        // zero also avoids the division by its length.
        if (i <= 0 || i >= n - 1 || d[i - 1] == 0.0 || d[i] == 0.0)
            return 0.0;
        const auto a = Sub(i - 1, i), b = Sub(i + 1, i);
        // Both vectors point away from point i, so a straight run gives c = -1, an angle of pi and
        // therefore a turn of zero.
        const CagdRType c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (d[i - 1] * d[i]);
        // Rounding can push c slightly outside [-1, 1], where acos would return NaN.
        return std::min(M_PI - std::acos(std::max(-1.0, std::min(1.0, c))), M_PI / 2);
    };
    std::vector<CagdRType> P(n, 0.0);
    for (int i = 0; i + 1 < n; i++) {
        CagdRType Step = 1.0;
        switch (ParamType) {
        case CAGD_CHORD_LEN_PARAM: Step = d[i]; break;
        case CAGD_CENTRIPETAL_PARAM: Step = std::sqrt(d[i]); break;
        case CAGD_NIELSON_FOLEY_PARAM: {
            // A turn is weighted by the neighbouring leg's share of the two lengths. Legs 1 and 1
            // at a right angle give pi / 2 * 1 / 2 = pi / 4, so the step is 1 + 3 * pi / 8.
            const CagdRType Before = i > 0 && d[i - 1] + d[i] > 0 ? Turn(i) * d[i - 1] / (d[i - 1] + d[i]) : 0.0;
            const CagdRType After = i + 2 < n && d[i] + d[i + 1] > 0 ? Turn(i + 1) * d[i + 1] / (d[i] + d[i + 1]) : 0.0;
            Step = d[i] * (1.0 + 1.5 * (Before + After));
            break;
        }
        // Uniform spacing keeps the unit step. Other codes would land here too, which is why the
        // callers test KnownParam first.
        default: break;
        }
        P[i + 1] = P[i] + (Step > 0.0 ? Step : 1e-12);
    }
    // The loop must run upwards: P[n - 1] is the divisor for the entries before it and becomes 1
    // only in the last pass.
    for (int i = 1; i < n; i++)
        P[i] /= P[n - 1];
    return P;
}

/* The spacing rules this file knows. */
bool KnownParam(CagdParametrizationType ParamType)
{
    return ParamType == CAGD_UNIFORM_PARAM || ParamType == CAGD_CENTRIPETAL_PARAM ||
           ParamType == CAGD_CHORD_LEN_PARAM || ParamType == CAGD_NIELSON_FOLEY_PARAM;
}

/* Open knots over [TMin, TMax] whose interior knots average k - 1          */
/* consecutive parameters P (n of them, in [0, 1]), which keeps them        */
/* increasing.                                                              */
void KnotsFromParams(const std::vector<CagdRType> &P, int n, int k, CagdRType TMin, CagdRType TMax, CagdRType *KV)
{
    // The end blocks are written from the domain limits themselves, so the domain survives without
    // rounding.
    for (int i = 0; i < k; i++) {
        KV[i] = TMin;
        KV[n + i] = TMax;
    }
    for (int j = k; j < n; j++) {
        CagdRType Sum = 0.0;
        for (int i = j - k + 1; i < j; i++)
            Sum += P[i];
        // For k = 3 and P = 0, 0.25, 0.5, 0.75, 1, knot 3 is (0.25 + 0.5) / 2 = 0.375 and knot 4
        // is 0.625. For k = 1 the sum is empty, so the parameter itself is taken.
        KV[j] = TMin + (TMax - TMin) * (k > 1 ? Sum / (k - 1) : P[j]);
    }
}

} // namespace

// The control points stay and the knots are overwritten in place, so the curve's shape may change.
// The checks come before the write, which leaves the knots untouched on refusal.
CagdBType BspReparameterizeCrv(CagdCrvStruct *Crv, CagdParametrizationType ParamType)
{
    if (!CrvOk(Crv))
        return false;
    if (Crv->GType != CAGD_CBSPLINE_TYPE || Crv->Periodic || !BspCrvHasOpenEC(Crv)) {
        CagdFatalError(CAGD_ERR_OPEN_EC_EXPECTED);
        return false;
    }
    if (!KnownParam(ParamType)) {
        CagdFatalError(CAGD_ERR_WRONG_PARAM_TYPE);
        return false;
    }
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    const std::vector<CagdRType> P = PolygonParams(
        Crv->Points, Crv->PType, Crv->Length, [](int i) { return i; }, ParamType);
    KnotsFromParams(P, Crv->Length, Crv->Order, TMin, TMax, Crv->KnotVector);
    return true;
}

CagdBType BspReparameterizeSrf(CagdSrfStruct *Srf, CagdSrfDirType Dir, CagdParametrizationType ParamType)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return false;
    const bool U = Dir == CAGD_CONST_U_DIR;
    const CagdRType *KV = U ? Srf->UKnotVector : Srf->VKnotVector;
    const int ULen = Srf->ULength, VLen = Srf->VLength;
    // Along U a mesh line has ULength points and there are VLength such lines; along V the roles
    // swap.
    const int n = U ? ULen : VLen, k = U ? Srf->UOrder : Srf->VOrder, Rows = U ? VLen : ULen;
    if (Srf->GType != CAGD_SBSPLINE_TYPE || (U ? Srf->UPeriodic : Srf->VPeriodic) || !BspKnotHasOpenEC(KV, n + k, k)) {
        CagdFatalError(CAGD_ERR_OPEN_EC_EXPECTED);
        return false;
    }
    if (!KnownParam(ParamType)) {
        CagdFatalError(CAGD_ERR_WRONG_PARAM_TYPE);
        return false;
    }
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    /* The parameters of every mesh line along Dir, averaged. */
    std::vector<CagdRType> P(n, 0.0);
    for (int r = 0; r < Rows; r++) {
        // Points are stored with U running fastest, so neighbours along U are 1 apart and
        // neighbours along V are ULen apart.
        const std::vector<CagdRType> Pr =
            U ? PolygonParams(
                    Srf->Points, Srf->PType, n, [=](int i) { return i + r * ULen; }, ParamType)
              : PolygonParams(
                    Srf->Points, Srf->PType, n, [=](int j) { return r + j * ULen; }, ParamType);
        // Each line is scaled to [0, 1] before it is averaged, so a long mesh line counts no more
        // than a short one, and the mean of increasing sequences still increases.
        for (int i = 0; i < n; i++)
            P[i] += Pr[i] / Rows;
    }
    KnotsFromParams(P, n, k, U ? UMin : VMin, U ? UMax : VMax, U ? Srf->UKnotVector : Srf->VKnotVector);
    return true;
}
