/* Morphs between compatible curves and surfaces. */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"
#include "symb/symb_scalar.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

/* Copy of a with every coordinate array blended toward b's. */
template <typename T, typename CopyF> T *Blend(const T *a, const T *b, int NumPts, CagdRType t, CopyF Copy)
{
    // The copy supplies everything the blend leaves alone, such as order and knots, so a and b
    // must already agree in these.
    T *r = Copy(a);
    if (r == nullptr)
        return nullptr;
    // t is not clamped: values outside 0 to 1 extrapolate. With t = 0.25, a coordinate going from
    // 2 to 6 becomes 0.75 * 2 + 0.25 * 6 = 3.
    for (int c = vrn_cagd::FirstCoord(a->PType); c <= vrn_cagd::LastCoord(a->PType); c++)
        for (int i = 0; i < NumPts; i++)
            r->Points[c][i] = (1.0 - t) * a->Points[c][i] + t * b->Points[c][i];
    return r;
}

// The order of the tests matters: both records are validated before their fields are read and
// compared.
bool CrvsCompatible(const CagdCrvStruct *a, const CagdCrvStruct *b)
{
    return vrn_cagd::CrvOk(a) && vrn_cagd::CrvOk(b) && a->PType == b->PType && SameCrv(a, b);
}

} // namespace

CagdCrvStruct *SymbTwoCrvsMorphing(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Blend)
{
    if (!CrvsCompatible(Crv1, Crv2))
        return nullptr;
    // The parameter Blend hides the template of the same name, hence the :: here and in the
    // surface version.
    return ::Blend(Crv1, Crv2, Crv1->Length, Blend, CagdCrvCopy);
}

CagdSrfStruct *SymbTwoSrfsMorphing(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType Blend)
{
    if (!vrn_cagd::SrfOk(Srf1) || !vrn_cagd::SrfOk(Srf2) || Srf1->PType != Srf2->PType || !SameSrf(Srf1, Srf2))
        return nullptr;
    // A surface mesh is one flat array per coordinate, so the blend treats it as a single run of
    // ULength * VLength points.
    return ::Blend(Srf1, Srf2, Srf1->ULength * Srf1->VLength, Blend, CagdSrfCopy);
}

// Blends level by level, coarse shape ahead of fine detail. A null result also covers a failed
// decomposition or differing level counts.
CagdCrvStruct *SymbTwoCrvsMorphingMultiRes(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Blend)
{
    if (!CrvsCompatible(Crv1, Crv2) || Crv1->GType != CAGD_CBSPLINE_TYPE || Crv1->Periodic ||
        CAGD_IS_RATIONAL_PT(Crv1->PType))
        return nullptr;
    // The last argument asks for each level on the finest knot vector. Without it the levels would
    // have different numbers of points and could not be summed index by index below.
    SymbMultiResCrvStruct *M1 = SymbCrvMultiResDecomp2(Crv1, false, true),
                          *M2 = M1 != nullptr ? SymbCrvMultiResDecomp2(Crv2, false, true) : nullptr;
    CagdCrvStruct *Res = nullptr;
    if (M2 != nullptr && M1->Levels == M2->Levels) {
        const int L = M1->Levels;
        // The finest level only lends its knots and storage; its points are cleared before the
        // weighted levels are accumulated.
        Res = CagdCrvCopy(M1->HieCrv[L - 1]);
        const int n = Res->Length;
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(Res->PType); c++)
            std::fill(Res->Points[c], Res->Points[c] + n, 0.0);
        for (int l = 0; l < L; l++) {
            // Level l starts to move at Blend = l / (2 (L - 1)) and takes half the range to
            // finish. With L = 3 and Blend = 0.5 the levels get t = 1, 0.5 and 0. At Blend 0 every
            // t is 0 and at 1 every t is 1, so the sums give back the two input curves. A single
            // level has nothing to stagger and uses Blend unclamped.
            const double t = L > 1 ? std::clamp(2.0 * Blend - static_cast<double>(l) / (L - 1), 0.0, 1.0) : Blend;
            for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(Res->PType); c++)
                for (int i = 0; i < n; i++)
                    Res->Points[c][i] += (1.0 - t) * M1->HieCrv[l]->Points[c][i] + t * M2->HieCrv[l]->Points[c][i];
        }
    }
    SymbCrvMultiResFree(M1);
    SymbCrvMultiResFree(M2);
    return Res;
}

namespace {

/* Euclidean control points of a curve. */
std::vector<std::array<double, 3>> EucPolygon(const CagdCrvStruct *Crv)
{
    std::vector<std::array<double, 3>> P(Crv->Length);
    for (int i = 0; i < Crv->Length; i++)
        CagdCoerceToE3(P[i].data(), Crv->Points, i, Crv->PType);
    return P;
}

double MorphDist(const std::array<double, 3> &a, const std::array<double, 3> &b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Length of the open polygon, with no closing edge; fewer than two points give 0.
double PolygonLength(const std::vector<std::array<double, 3>> &P)
{
    double L = 0.0;
    for (size_t i = 0; i + 1 < P.size(); i++)
        L += MorphDist(P[i], P[i + 1]);
    return L;
}

/* Scales the Euclidean control polygon about its centroid by s. */
void ScalePolygon(CagdCrvStruct *Crv, double s)
{
    // The points are read out before any is overwritten, so the centroid and the offsets all come
    // from the unscaled polygon. The centroid ignores the weights.
    const auto P = EucPolygon(Crv);
    std::array<double, 3> G = {0, 0, 0};
    for (const auto &p : P)
        for (int c = 0; c < 3; c++)
            G[c] += p[c] / P.size();
    const bool Rat = CAGD_IS_RATIONAL_PT(Crv->PType);
    // Rational coordinates are stored multiplied by their weight, so the new position is
    // multiplied back. With centroid 2, point 6 and s = 0.5 the position is 4, stored as 8 under
    // weight 2. The weights stay as they were.
    for (int i = 0; i < Crv->Length; i++)
        for (int c = 1; c <= std::min(3, CAGD_NUM_OF_PT_COORD(Crv->PType)); c++)
            Crv->Points[c][i] = (G[c - 1] + s * (P[i][c - 1] - G[c - 1])) * (Rat ? Crv->Points[0][i] : 1.0);
}

/* The edge directions of two polygons agree within Tol radians. */
bool SameDirections(const std::vector<std::array<double, 3>> &a, const std::vector<std::array<double, 3>> &b,
                    double Tol)
{
    // b is indexed by a's size, so both polygons need the same number of points.
    for (size_t i = 0; i + 1 < a.size(); i++) {
        const std::array<double, 3> da = {a[i + 1][0] - a[i][0], a[i + 1][1] - a[i][1], a[i + 1][2] - a[i][2]},
                                    db = {b[i + 1][0] - b[i][0], b[i + 1][1] - b[i][1], b[i + 1][2] - b[i][2]};
        const double la = std::hypot(da[0], da[1], da[2]), lb = std::hypot(db[0], db[1], db[2]);
        // A zero edge has no direction: it matches only another zero edge.
        if (la == 0.0 || lb == 0.0) {
            if (la != lb)
                return false;
            continue;
        }
        const std::array<double, 3> x = {da[1] * db[2] - da[2] * db[1], da[2] * db[0] - da[0] * db[2],
                                         da[0] * db[1] - da[1] * db[0]};
        const double Dot = da[0] * db[0] + da[1] * db[1] + da[2] * db[2];
        // atan2 of cross length and dot product needs no normalising, stays accurate for tiny
        // angles where acos would not, and gives pi for opposite edges.
        if (std::atan2(std::hypot(x[0], x[1], x[2]), Dot) > Tol)
            return false;
    }
    return true;
}

} // namespace

// Returns a list of curves linked through Pnext, from a copy of Crv1 to a copy of Crv2; the caller
// owns it.
CagdCrvStruct *SymbTwoCrvsMorphingCornerCut(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType MinDist,
                                            CagdBType SameLength, CagdBType FilterTangencies)
{
    if (!CrvsCompatible(Crv1, Crv2))
        return nullptr;
    const auto P1 = EucPolygon(Crv1), P2 = EucPolygon(Crv2);
    const double L1 = PolygonLength(P1), L2 = PolygonLength(P2);
    double Move = 0.0;
    for (size_t i = 0; i < P1.size(); i++)
        Move = std::max(Move, MorphDist(P1[i], P2[i]));
    constexpr int MaxSteps = 1000;
    // MinDist bounds how far a control point may move between neighbours. A largest move of 1 with
    // MinDist 0.3 gives ceil(3.33) = 4 steps; the 1e-12 keeps rounding from adding a step to an
    // exact quotient. Clamping precedes the cast so that a huge quotient cannot overflow int.
    // Without a positive MinDist there is one step, just the two ends.
    int n = MinDist > 0.0
                ? static_cast<int>(std::clamp(std::ceil(Move / MinDist - 1e-12), 1.0, static_cast<double>(MaxSteps)))
                : 1;
    std::vector<CagdCrvStruct *> Chain;
    for (;;) {
        for (CagdCrvStruct *c : Chain)
            CagdCrvFree(c);
        Chain.clear();
        bool Within = true;
        for (int k = 0; k <= n; k++) {
            const double t = static_cast<double>(k) / n;
            CagdCrvStruct *c = k == 0   ? CagdCrvCopy(Crv1)
                               : k == n ? CagdCrvCopy(Crv2)
                                        : ::Blend(Crv1, Crv2, Crv1->Length, t, CagdCrvCopy);
            // In-between curves are scaled to the interpolated polygon length: for lengths 4 and 8
            // at t = 0.5 the target is 6, so a blend of length 5 is scaled by 1.2. The ends stay
            // exact copies.
            if (SameLength && k > 0 && k < n) {
                const double L = PolygonLength(EucPolygon(c));
                if (L > 0.0)
                    ScalePolygon(c, ((1.0 - t) * L1 + t * L2) / L);
            }
            if (!Chain.empty() && MinDist > 0.0) {
                const auto a = EucPolygon(Chain.back()), b = EucPolygon(c);
                for (size_t i = 0; i < a.size(); i++)
                    Within = Within && MorphDist(a[i], b[i]) <= MinDist * (1.0 + 1e-12);
            }
            Chain.push_back(c);
        }
        /* Scaling or rational blends can move a point faster than the   */
        /* straight blend: take more steps until every one is within.    */
        if (Within || n >= MaxSteps)
            break;
        // Grows by about half, for example 4, 7, 11. At MaxSteps the chain is accepted even if
        // some step is still too long.
        n = std::min(MaxSteps, n + n / 2 + 1);
    }
    CagdCrvStruct *Head = nullptr, *Last = nullptr;
    for (size_t k = 0; k < Chain.size(); k++) {
        CagdCrvStruct *c = Chain[k];
        // The comparison is with the last curve kept, not the direct predecessor, so slow turning
        // adds up until it exceeds the tolerance. The first and last curves are exempt and stay in
        // the list.
        if (FilterTangencies && Last != nullptr && k + 1 < Chain.size() &&
            SameDirections(EucPolygon(Last), EucPolygon(c), 1e-6)) {
            CagdCrvFree(c);
            continue;
        }
        (Last == nullptr ? Head : Last->Pnext) = c;
        Last = c;
    }
    return Head;
}
