/* Faces of models read for the Booleans: their loops sampled with the
 * segment parameter of every sample, inside tests, and where intersection
 * pieces end on the loops. */
#include <algorithm>
#include <cmath>

#include "mdl/mdl_bool_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/trim_lib.h"

namespace vorn_mdl {

namespace {

// Turns a model face into closed polygons in its parameter plane, then answers where a point lies
// relative to them. ReadBoolFace has to fill the BoolFace first: it samples every trimming curve,
// tags each edge with its curve and image parameters, and orients the loops. The locating
// functions find the nearest edge and carry its tags back to a segment and a parameter on it. Ends
// of intersection pieces thus become cuts per segment, which are gathered for all faces, then
// clustered, then used for snapping.
CagdRType Dist3(const CagdRType *a, const CagdRType *b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

/* Whether the segment's image runs with the UV curve's own parameter. */
bool ImageAlong(const CagdSrfStruct *Srf, const vorn_trim::LoopCrv &LC)
{
    const CagdCrvStruct *Euc = LC.Seg != nullptr ? LC.Seg->EucCrv : nullptr;
    if (Euc == nullptr)
        return true;
    CagdRType t0, t1, e0, e1, UV[3], P[3], A[3], B[3];
    CagdCrvDomain(LC.Crv, &t0, &t1);
    CagdCrvDomain(Euc, &e0, &e1);
    if (!CagdCrvEvalE3(LC.Crv, t0, UV) || !CagdSrfEvalE3(Srf, UV[0], UV[1], P) || !CagdCrvEvalE3(Euc, e0, A) ||
        !CagdCrvEvalE3(Euc, e1, B))
        return true;
    // The UV curve's start, mapped through the surface, is compared with both ends of the image,
    // and the nearer end tells the direction.
    return Dist3(P, A) <= Dist3(P, B);
}

/* Native parameters to sample a UV curve at: its distinct knots, and on */
/* curved spans (four steps each to begin with) halved steps until their  */
/* middles lie within Tol of the chords, so that where intersection      */
/* curves cross the loop is where they cross the curve.                   */
std::vector<CagdRType> SampleParams(const CagdCrvStruct *Crv, CagdRType Tol)
{
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    // Strictly increasing breaks: a repeated knot would give a span of zero length.
    std::vector<CagdRType> Breaks{t0};
    if (Crv->KnotVector != nullptr)
        for (int i = Crv->Order; i < Crv->Length; i++)
            if (Crv->KnotVector[i] > Breaks.back() && Crv->KnotVector[i] < t1)
                Breaks.push_back(Crv->KnotVector[i]);
    Breaks.push_back(t1);
    // Up to order 2 the curve is straight between knots, so the knots alone describe it.
    const int Steps = Crv->Order <= 2 ? 1 : 4;
    std::vector<CagdRType> T{t0};
    auto At = [Crv](CagdRType t) {
        CagdRType E[3] = {0, 0, 0};
        CagdCrvEvalE3(Crv, t, E);
        return UV2{E[0], E[1]};
    };
    for (size_t b = 0; b + 1 < Breaks.size(); b++)
        for (int k = 1; k <= Steps; k++) {
            const CagdRType Next = Breaks[b] + (Breaks[b + 1] - Breaks[b]) * k / Steps;
            // The top of the stack is the next parameter to reach from T.back(). A midpoint pushed
            // on it is handled first, so T grows in order: from 0 towards 1, 0.5 is accepted
            // before the step 0.5 to 1 is tested. At most 20 midpoints wait above the first
            // target.
            std::vector<std::pair<CagdRType, int>> Stack{{Next, 0}};
            while (!Stack.empty()) {
                const CagdRType a = T.back(), c = Stack.back().first, m = (a + c) / 2;
                const UV2 Pa = At(a), Pc = At(c), Pm = At(m);
                // The curve's point at the middle parameter is compared with the middle of the
                // chord, not with its nearest point. Uneven speed on a straight stretch is
                // therefore split too, which lets LoopPosS interpolate parameters linearly along
                // an edge.
                if (Crv->Order > 2 && Stack.back().second < 20 &&
                    std::hypot(Pm[0] - (Pa[0] + Pc[0]) / 2, Pm[1] - (Pa[1] + Pc[1]) / 2) > Tol)
                    Stack.push_back({m, Stack.back().second + 1});
                else {
                    T.push_back(c);
                    Stack.pop_back();
                }
            }
        }
    return T;
}

std::vector<UV2> Points(const std::vector<LoopPt> &L)
{
    std::vector<UV2> P;
    for (const LoopPt &p : L)
        P.push_back(p.P);
    return P;
}

} // namespace

bool ReadBoolFace(const MdlTrimSrfStruct *Face, int Model, const char *Caller, BoolFace &F)
{
    // Along, Loops and Polys are appended to below, so F has to come in freshly constructed.
    F.Face = Face;
    F.Model = Model;
    if (!vorn_trim::DomainFromMdlSrf(Face, Caller, F.D))
        return false;
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Face->Srf, &U0, &U1, &V0, &V1);
    // The domain's diagonal scales the tolerances: curves are sampled to 1e-7 of it, ten times
    // finer than the BndryTol used for points on the loops.
    F.UVDiag = std::hypot(U1 - U0, V1 - V0);
    if (F.D.Loops.empty()) {
        VornFatalErrorPrintf("%s: a model face without trimming loops", Caller);
        return false;
    }
    for (const std::vector<vorn_trim::LoopCrv> &Loop : F.D.Loops) {
        std::vector<bool> Along;
        std::vector<LoopPt> Pts;
        for (size_t c = 0; c < Loop.size(); c++) {
            const vorn_trim::LoopCrv &LC = Loop[c];
            Along.push_back(ImageAlong(Face->Srf, LC));
            std::vector<CagdRType> T = SampleParams(LC.Crv, 1e-7 * F.UVDiag);
            // Only the order of the samples turns round. The parameters stay native, so S still
            // maps them correctly and simply runs the other way along the edges.
            if (LC.Reversed)
                std::reverse(T.begin(), T.end());
            CagdRType t0, t1;
            CagdCrvDomain(LC.Crv, &t0, &t1);
            // Native parameter to relative parameter of the image. On a domain 2 to 4, t = 2.5
            // gives 0.25 when the image runs along, and 0.75 when it runs against the curve.
            auto S = [&](CagdRType t) {
                const CagdRType r = (t - t0) / (t1 - t0);
                return Along.back() ? r : 1 - r;
            };
            /* Each sample starts an edge along this curve; the curve's end */
            /* is the next curve's start.                                    */
            for (size_t k = 0; k + 1 < T.size(); k++) {
                CagdRType E[3];
                if (!CagdCrvEvalE3(LC.Crv, T[k], E) || !std::isfinite(E[0]) || !std::isfinite(E[1])) {
                    VornFatalErrorPrintf("%s: a trimming curve of a model face does not evaluate", Caller);
                    return false;
                }
                Pts.push_back({{E[0], E[1]}, static_cast<int>(c), S(T[k]), S(T[k + 1])});
            }
        }
        if (Pts.size() < 3) {
            VornFatalErrorPrintf("%s: a trimming loop of a model face encloses no area", Caller);
            return false;
        }
        F.Along.push_back(std::move(Along));
        F.Loops.push_back(std::move(Pts));
    }
    /* The region on the left: loops nested an even number of times run   */
    /* counter-clockwise.                                                   */
    for (size_t i = 0; i < F.Loops.size(); i++) {
        // The depth of loop i is the number of other loops around its first point, which stands
        // for the whole loop as long as loops do not cross. The test is even-odd, so loops already
        // turned round do not disturb it.
        int Depth = 0;
        for (size_t j = 0; j < F.Loops.size(); j++)
            if (j != i && InsidePoly(Points(F.Loops[j]), F.Loops[i][0].P))
                Depth++;
        std::vector<LoopPt> &L = F.Loops[i];
        if ((PolyArea(Points(L)) > 0) != (Depth % 2 == 0)) {
            /* Edge k now runs from point k + 1 back to point k. */
            std::vector<LoopPt> R(L.size());
            for (size_t k = 0; k < L.size(); k++) {
                // With four points, new edge 0 starts at point 0 and takes the tags of old edge 3,
                // which ran from point 3 to point 0; its two parameters swap. F.D.Loops and
                // F.Along keep their order, and Crv still indexes them.
                const LoopPt &e = L[L.size() - 1 - k];
                R[k] = {L[(L.size() - k) % L.size()].P, e.Crv, e.s1, e.s};
            }
            L = std::move(R);
        }
    }
    // Taken after the loops are oriented, so that Polys and Loops agree point by point.
    for (const std::vector<LoopPt> &L : F.Loops)
        F.Polys.push_back(Points(L));
    return true;
}

LoopPos LocateOnLoops(const BoolFace &F, const UV2 &P)
{
    LoopPos N;
    for (size_t l = 0; l < F.Loops.size(); l++) {
        const std::vector<LoopPt> &L = F.Loops[l];
        for (size_t i = 0; i < L.size(); i++) {
            const UV2 &a = L[i].P, &b = L[(i + 1) % L.size()].P;
            const CagdRType du = b[0] - a[0], dv = b[1] - a[1], Len2 = du * du + dv * dv;
            // Projection of P onto the edge as a fraction, 0 for an edge without length. From (0,
            // 0) to (4, 0), P = (1, 1) gives f = 0.25 and a distance of 1; the clamp below keeps f
            // on the edge.
            CagdRType f = Len2 > 0 ? ((P[0] - a[0]) * du + (P[1] - a[1]) * dv) / Len2 : 0;
            f = std::clamp(f, 0.0, 1.0);
            const CagdRType d = std::hypot(a[0] + f * du - P[0], a[1] + f * dv - P[1]);
            if (d < N.Dist)
                N = {static_cast<int>(l), static_cast<int>(i), f, d};
        }
    }
    return N;
}

CagdRType LoopPosS(const BoolFace &F, const LoopPos &Q)
{
    // Q must come from a search that found an edge, since its indices start at -1. The parameter
    // may fall along the edge: from 0.5 to 0.4, f = 0.5 gives 0.45.
    const LoopPt &e = F.Loops[Q.Loop][Q.Edge];
    return e.s + Q.f * (e.s1 - e.s);
}

const MdlTrimSegStruct *LoopPosSeg(const BoolFace &F, const LoopPos &Q)
{
    return F.D.Loops[Q.Loop][F.Loops[Q.Loop][Q.Edge].Crv].Seg;
}

bool OnOrInsideFace(const BoolFace &F, const UV2 &P)
{
    // On a loop the even-odd test can go either way, so the distance decides there.
    return InsideFace(F, P) || LocateOnLoops(F, P).Dist <= BndryTol(F);
}

void AddBndrySplits(const BoolFace &F, const std::vector<BoolPiece> &Pieces, int FaceIdx, SegSplits &Splits)
{
    for (const BoolPiece &Pc : Pieces)
        for (int Side = 0; Side < 2; Side++)
            if (Pc.Face[Side] == FaceIdx && !Pc.Closed)
                for (const UV2 &End : {Pc.UV[Side].front(), Pc.UV[Side].back()}) {
                    // An end farther than BndryTol from every loop adds no cut.
                    const LoopPos Q = LocateOnLoops(F, End);
                    if (Q.Dist <= BndryTol(F))
                        Splits[LoopPosSeg(F, Q)].push_back(LoopPosS(F, Q));
                }
}

void ClusterSplits(SegSplits &Splits)
{
    for (auto &[Seg, S] : Splits) {
        std::sort(S.begin(), S.end());
        std::vector<CagdRType> Out;
        for (size_t i = 0; i < S.size();) {
            size_t j = i;
            CagdRType Sum = 0;
            // Measured from the first cut of the group, not the previous one, so a group never
            // grows wider than SplitTol. Cuts 0.3, 0.300004 and 0.300012 become 0.300002 and
            // 0.300012.
            for (; j < S.size() && S[j] - S[i] <= SplitTol; j++)
                Sum += S[j];
            Out.push_back(Sum / static_cast<CagdRType>(j - i));
            i = j;
        }
        S = std::move(Out);
    }
}

CagdRType SnapToSplit(const SegSplits &Splits, const MdlTrimSegStruct *Seg, CagdRType s)
{
    auto It = Splits.find(Seg);
    if (It != Splits.end())
        for (CagdRType c : It->second)
            if (std::fabs(c - s) <= SplitTol)
                return c;
    return s;
}

bool InsideFace(const BoolFace &F, const UV2 &P)
{
    bool In = false;
    // Each loop around P flips the answer, so a point in a hole flips twice and is outside. The
    // loops' directions do not matter.
    for (const std::vector<UV2> &L : F.Polys)
        In ^= InsidePoly(L, P);
    return In;
}

CagdRType PolyArea(const std::vector<UV2> &P)
{
    CagdRType A = 0;
    for (size_t i = 0; i < P.size(); i++) {
        const UV2 &p = P[i], &q = P[(i + 1) % P.size()];
        // Positive for counter-clockwise polygons: the unit square sums to 2, halved to 1.
        A += p[0] * q[1] - p[1] * q[0];
    }
    return A / 2;
}

void LineCrossings(const std::vector<UV2> &P, CagdRType v, std::vector<CagdRType> &U)
{
    for (size_t i = 0; i < P.size(); i++) {
        const UV2 &a = P[i], &b = P[(i + 1) % P.size()];
        // A vertex exactly at v counts as below the line, so a boundary passing through it is
        // crossed once, and horizontal edges are skipped before the division by their height.
        // Crossings are appended to U unsorted.
        if ((a[1] > v) != (b[1] > v))
            U.push_back(a[0] + (v - a[1]) * (b[0] - a[0]) / (b[1] - a[1]));
    }
}

bool InsidePoly(const std::vector<UV2> &P, const UV2 &Q)
{
    std::vector<CagdRType> U;
    LineCrossings(P, Q[1], U);
    // An odd number of crossings to the right of Q means inside.
    return std::count_if(U.begin(), U.end(), [&Q](CagdRType u) { return u > Q[0]; }) % 2 == 1;
}

} // namespace vorn_mdl
