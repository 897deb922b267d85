/* The bounding box of model faces taken over their trimmed regions rather
 * than their control hulls. Each extreme of each coordinate is found by
 * branch and bound: a piece of the surface is bounded by its control
 * points' extreme, pieces outside the region or unable to beat a value
 * already reached are dropped, and the others are halved until their
 * hulls are flatter than the tolerance. */
#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>
#include <vector>

#include "trim/trim_tess.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace mvar_mdl_bbox {

constexpr const char *Caller = "MvarMdlTrimSrfListPreciseBBox";
constexpr int MaxDepth = 60;

/* An open B-spline copy of Srf, whose pieces keep their own domains. */
CagdSrfStruct *OpenBsp(const CagdSrfStruct *Srf)
{
    if (Srf->GType == CAGD_SPOWER_TYPE) {
        CagdSrfStruct *Bzr = CagdCnvrtPwr2BzrSrf(Srf);
        CagdSrfStruct *Bsp = Bzr != nullptr ? CagdCnvrtBzr2BspSrf(Bzr) : nullptr;
        CagdSrfFree(Bzr);
        return Bsp;
    }
    if (Srf->GType == CAGD_SBEZIER_TYPE)
        return CagdCnvrtBzr2BspSrf(Srf);
    return CagdCnvrtBsp2OpenSrf(Srf);
}

/* Whether the segment a-b meets the rectangle [u0, u1] x [v0, v1]       */
/* (clipped against its four sides).                                      */
bool SegmentMeetsRect(const vorn_trim::UVPt &a, const vorn_trim::UVPt &b, CagdRType u0, CagdRType u1, CagdRType v0,
                      CagdRType v1)
{
    CagdRType t0 = 0, t1 = 1;
    const CagdRType d[2] = {b.u - a.u, b.v - a.v}, p[2] = {a.u, a.v}, Lo[2] = {u0, v0}, Hi[2] = {u1, v1};
    for (int k = 0; k < 2; k++) {
        if (d[k] == 0) {
            if (p[k] < Lo[k] || p[k] > Hi[k])
                return false;
            continue;
        }
        CagdRType ta = (Lo[k] - p[k]) / d[k], tb = (Hi[k] - p[k]) / d[k];
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return false;
    }
    return true;
}

/* The trimmed region of one face: its loops as UV polygons. */
struct Region {
    std::vector<vorn_trim::UVLoop> Loops;
    CagdRType Tol; /* Of the loops in UV. */

    /* -1 outside, 0 crossed by a loop, 1 inside. */
    int Classify(CagdRType u0, CagdRType u1, CagdRType v0, CagdRType v1) const
    {
        for (const vorn_trim::UVLoop &L : Loops)
            for (size_t i = 0; i < L.size(); i++)
                if (SegmentMeetsRect(L[i], L[(i + 1) % L.size()], u0 - Tol, u1 + Tol, v0 - Tol, v1 + Tol))
                    return 0;
        return vorn_trim::InsideLoops(Loops, (u0 + u1) / 2, (v0 + v1) / 2) ? 1 : -1;
    }
};

/* Coordinate c (1-based) of control point i, Euclidean. */
CagdRType Coord(const CagdSrfStruct *Srf, int c, int i)
{
    return CAGD_IS_RATIONAL_PT(Srf->PType) ? Srf->Points[c][i] / Srf->Points[0][i] : Srf->Points[c][i];
}

/* Sign * coordinate c at (u, v). */
CagdRType ValueAt(const CagdSrfStruct *Srf, int c, CagdRType Sign, CagdRType u, CagdRType v)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdSrfEvalToData(Srf, u, v, R);
    return Sign * (CAGD_IS_RATIONAL_PT(Srf->PType) ? R[c] / R[0] : R[c]);
}

/* The direction along which the hull of coordinate c varies most. */
CagdSrfDirType SplitDir(const CagdSrfStruct *Srf, int c)
{
    CagdRType AlongU = 0, AlongV = 0;
    for (int j = 0; j < Srf->VLength; j++)
        for (int i = 0; i < Srf->ULength; i++) {
            const int n = i + j * Srf->ULength;
            if (i > 0)
                AlongU = std::max(AlongU, std::fabs(Coord(Srf, c, n) - Coord(Srf, c, n - 1)));
            if (j > 0)
                AlongV = std::max(AlongV, std::fabs(Coord(Srf, c, n) - Coord(Srf, c, n - Srf->ULength)));
        }
    return AlongU >= AlongV ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR;
}

/* The largest Sign * coordinate c over the region, to within Tol above   */
/* it; Best: a value reached in the region. Best first: the piece whose   */
/* hull reaches highest is refined, so the first one flat to Tol bounds  */
/* every other.                                                           */
CagdRType Extreme(const Region &R, const CagdSrfStruct *Srf, int c, CagdRType Sign, CagdRType Tol, CagdRType Best)
{
    struct Piece {
        CagdSrfStruct *Srf;
        CagdRType Hi, Lo;
        int Depth;
        bool operator<(const Piece &o) const { return Hi < o.Hi; }
    };
    auto Make = [&](CagdSrfStruct *S, int Depth) {
        Piece P{S, -INFINITY, INFINITY, Depth};
        for (int i = 0; i < S->ULength * S->VLength; i++) {
            P.Hi = std::max(P.Hi, Sign * Coord(S, c, i));
            P.Lo = std::min(P.Lo, Sign * Coord(S, c, i));
        }
        return P;
    };
    std::priority_queue<Piece> Queue;
    Queue.push(Make(CagdSrfCopy(Srf), 0));
    CagdRType Found = -INFINITY;
    while (!Queue.empty() && Found == -INFINITY) {
        Piece P = Queue.top();
        Queue.pop();
        if (P.Hi <= Best) {
            CagdSrfFree(P.Srf);
            break;
        }
        CagdRType u0, u1, v0, v1;
        CagdSrfDomain(P.Srf, &u0, &u1, &v0, &v1);
        const int Where = R.Classify(u0, u1, v0, v1);
        if (Where == 1)
            Best = std::max(Best, ValueAt(P.Srf, c, Sign, (u0 + u1) / 2, (v0 + v1) / 2));
        CagdSrfStruct *Halves = nullptr;
        if (Where >= 0 && P.Hi - P.Lo > Tol && P.Depth < MaxDepth) {
            const CagdSrfDirType Dir = SplitDir(P.Srf, c);
            Halves = CagdSrfSubdivAtParam(P.Srf, Dir == CAGD_CONST_U_DIR ? (u0 + u1) / 2 : (v0 + v1) / 2, Dir);
        }
        CagdSrfFree(P.Srf);
        if (Halves != nullptr) {
            CagdSrfStruct *Second = Halves->Pnext;
            Halves->Pnext = nullptr;
            Queue.push(Make(Halves, P.Depth + 1));
            Queue.push(Make(Second, P.Depth + 1));
        } else if (Where >= 0)
            /* Flat to Tol and meeting the region's closure, or no longer */
            /* divisible: no piece reaches above its hull.                 */
            Found = P.Hi;
    }
    while (!Queue.empty()) {
        CagdSrfFree(Queue.top().Srf);
        Queue.pop();
    }
    return std::max(Found, Best);
}

/* The face's extremes into Box (widened); false after a report. */
bool FaceBox(const MdlTrimSrfStruct *Face, CagdRType Tol, GMBBBoxStruct &Box)
{
    vorn_trim::TrimDomain D;
    if (!vorn_trim::DomainFromMdlSrf(Face, Caller, D))
        return false;
    CagdSrfStruct *Srf = OpenBsp(Face->Srf);
    if (Srf == nullptr)
        return false;
    const int n = std::min(CAGD_NUM_OF_PT_COORD(Srf->PType), CAGD_MAX_PT_SIZE - 1);
    /* UV deviations of the loops stay far below Tol in space: the hull's */
    /* extent times order and length over the domain's width bounds the   */
    /* surface's slope.                                                     */
    CagdRType u0, u1, v0, v1, Extent = 0;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    for (int c = 1; c <= n; c++) {
        CagdRType Lo = INFINITY, Hi = -INFINITY;
        for (int i = 0; i < Srf->ULength * Srf->VLength; i++) {
            Lo = std::min(Lo, Coord(Srf, c, i));
            Hi = std::max(Hi, Coord(Srf, c, i));
        }
        Extent = std::max(Extent, Hi - Lo);
    }
    const CagdRType Slope = std::max(Srf->UOrder, Srf->VOrder) * std::max(Srf->ULength, Srf->VLength);
    Region R{{}, 0};
    R.Tol = 0.1 * Tol * std::min(u1 - u0, v1 - v0) / (1 + Extent * Slope);
    if (!vorn_trim::LoopsToUV(D, R.Tol, Caller, R.Loops)) {
        CagdSrfFree(Srf);
        return false;
    }
    for (int c = 1; c <= n; c++)
        for (CagdRType Sign : {1.0, -1.0}) {
            /* The loops' points are reached (within their tolerance). */
            CagdRType Best = -INFINITY;
            for (const vorn_trim::UVLoop &L : R.Loops)
                for (const vorn_trim::UVPt &p : L)
                    Best = std::max(Best, ValueAt(Srf, c, Sign, std::clamp(p.u, u0, u1), std::clamp(p.v, v0, v1)));
            const CagdRType e = Extreme(R, Srf, c, Sign, Tol, Best);
            if (Sign > 0)
                Box.Max[c - 1] = std::max(Box.Max[c - 1], e);
            else
                Box.Min[c - 1] = std::min(Box.Min[c - 1], -e);
        }
    Box.Dim = std::max(Box.Dim, n);
    CagdSrfFree(Srf);
    return true;
}

} // namespace mvar_mdl_bbox

using namespace mvar_mdl_bbox;

GMBBBoxStruct *MvarMdlTrimSrfListPreciseBBox(const MdlTrimSrfStruct *TrimSrfs, GMBBBoxStruct *BBox, CagdRType Tol)
{
    if (TrimSrfs == nullptr || BBox == nullptr || !(Tol > 0)) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    GMBBBoxStruct Box;
    Box.Dim = 0;
    std::fill(std::begin(Box.Min), std::end(Box.Min), INFINITY);
    std::fill(std::begin(Box.Max), std::end(Box.Max), -INFINITY);
    for (const MdlTrimSrfStruct *Face = TrimSrfs; Face != nullptr; Face = Face->Pnext)
        if (Face->Srf == nullptr || !FaceBox(Face, Tol, Box))
            return nullptr;
    *BBox = Box;
    return BBox;
}
