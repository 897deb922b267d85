/* Trimming loops: gathered from the records, polygonised in the parameter */
/* plane, checked and oriented.                                            */
#include <algorithm>
#include <array>
#include <cmath>

#include "cagd/cagd_internal.h"
#include "tess/tess_internal.h"
#include "trim/trim_tess.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace vorn_trim {

namespace {

// Length of the parameter domain's diagonal, the scale to which the tolerances of this code are
// tied.
CagdRType DomainDiag(const CagdSrfStruct *Srf)
{
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    return std::hypot(U1 - U0, V1 - V0);
}

/* Samples of one curve in its traversal direction; false after a report. */
bool CrvToUV(const LoopCrv &LC, CagdRType UVTol, CagdRType Diag, UVLoop &Out)
{
    vorn_tess::TessDir Dir;
    if (!vorn_tess::DirFromCrv(LC.Crv, Dir))
        return false;
    // A loop needs both u and v, so a curve with a single coordinate is refused before its samples
    // are read as pairs.
    if (CAGD_NUM_OF_PT_COORD(LC.Crv->PType) < 2)
        return false;
    vorn_tess::LineEvalFunc Eval = [&LC](CagdRType t, CagdRType *E3) { vrn_cagd::CrvEvalE3Valid(LC.Crv, t, E3); };
    /* The sampler reads values below 1 as absolute tolerances and larger   */
    /* ones as finenesses F with the tolerance Diag / F^2.                  */
    const CagdRType F = UVTol < 1.0 ? UVTol : std::sqrt(Diag / UVTol);
    IPPolygonStruct *Pl =
        vorn_tess::LineToPolyline(Eval, Dir.Breaks(), Dir.Order == 2, F, IP_CRV_APPROX_TOLERANCE, Diag);
    UVLoop Pts;
    for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext)
        Pts.push_back({V->Coord[0], V->Coord[1]});
    IPFreePolygonList(Pl);
    // The curve is sampled in its own direction and the points are turned afterwards, so Out grows
    // in the order in which the loop is travelled.
    if (LC.Reversed)
        std::reverse(Pts.begin(), Pts.end());
    Out.insert(Out.end(), Pts.begin(), Pts.end());
    return true;
}

// Half the sum of the cross products of neighbouring points, positive for a counter-clockwise
// loop. The modulo supplies the edge from the last point to the first. The unit square from (0, 0)
// through (1, 0) sums to 2 and gives 1.
CagdRType SignedArea(const UVLoop &L)
{
    CagdRType A = 0.0;
    for (size_t i = 0, n = L.size(); i < n; i++) {
        const UVPt &p = L[i], &q = L[(i + 1) % n];
        A += p.u * q.v - q.u * p.v;
    }
    return A / 2.0;
}

/* Crossings of the ray from (u, v) towards +u with the loop's edges. */
int RayCrossings(const UVLoop &L, CagdRType u, CagdRType v)
{
    int n = 0;
    for (size_t i = 0, m = L.size(); i < m; i++) {
        const UVPt &a = L[i], &b = L[(i + 1) % m];
        // An edge counts when just one of its ends has v at or below the ray. A vertex on the ray
        // is thus not counted twice where the loop passes through it, and a horizontal edge drops
        // out before the division by b.v - a.v. For the triangle (0, 0), (4, 0), (0, 4) and the
        // point (1, 1), the slanted edge is met at u = 3 and the left one at u = 0, which gives
        // one crossing.
        if ((a.v <= v) != (b.v <= v) && a.u + (v - a.v) / (b.v - a.v) * (b.u - a.u) > u)
            n++;
    }
    return n;
}

} // namespace

// D receives pointers to the record's own surface and curves, not copies, so it must not outlive
// TrimSrf. After a failure in a later loop it still holds the loops gathered before, and should
// not be used.
bool DomainFromTrimSrf(const TrimSrfStruct *TrimSrf, const char *Caller, TrimDomain &D)
{
    if (TrimSrf == NULL || TrimSrf->Srf == NULL) {
        VornFatalErrorPrintf("%s: trimmed surface without a surface", Caller);
        return false;
    }
    if (TrimSrf->TrimCrvList == NULL) {
        VornFatalErrorPrintf("%s: trimmed surface without trimming loops", Caller);
        return false;
    }
    D.Srf = TrimSrf->Srf;
    D.Loops.clear();
    int Index = 1;
    for (const TrimCrvStruct *TC = TrimSrf->TrimCrvList; TC != NULL; TC = TC->Pnext, Index++) {
        std::vector<LoopCrv> Loop;
        for (const TrimCrvSegStruct *Seg = TC->TrimCrvSegList; Seg != NULL; Seg = Seg->Pnext) {
            if (Seg->UVCrv == NULL) {
                VornFatalErrorPrintf("%s: trimming loop %d has a segment without a UV curve", Caller, Index);
                return false;
            }
            // Segments of a trimmed surface are taken in their stored direction; LoopsToUV reports
            // a gap if they don't follow each other.
            Loop.push_back({Seg->UVCrv, false});
        }
        if (Loop.empty()) {
            VornFatalErrorPrintf("%s: trimming loop %d has no curves", Caller, Index);
            return false;
        }
        D.Loops.push_back(std::move(Loop));
    }
    return true;
}

namespace {

/* The ends of a UV curve in its own direction. */
bool CrvEnds(const CagdCrvStruct *Crv, CagdRType Start[3], CagdRType End[3])
{
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    return CagdCrvEvalE3(Crv, t0, Start) && CagdCrvEvalE3(Crv, t1, End);
}

CagdRType UVDist(const CagdRType *a, const CagdRType *b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

/* Runs every curve of a model loop the way the loop goes: the stored     */
/* directions need not agree with the UV curve a face keeps of a shared   */
/* segment, so each curve follows on from where the previous one ends.    */
void OrientByContinuity(std::vector<LoopCrv> &Loop)
{
    // A lone curve has no neighbour to follow and keeps the flag it came with.
    const size_t n = Loop.size();
    if (n < 2)
        return;
    std::vector<std::array<CagdRType, 3>> S(n), E(n);
    // No flag has been changed yet at this point, so if an end can't be evaluated the whole loop
    // keeps its recorded directions.
    for (size_t i = 0; i < n; i++)
        if (!CrvEnds(Loop[i].Crv, S[i].data(), E[i].data()))
            return;
    /* The first curve ends where the second starts or ends. */
    const CagdRType ToNextFwd = std::min(UVDist(E[0].data(), S[1].data()), UVDist(E[0].data(), E[1].data())),
                    ToNextBwd = std::min(UVDist(S[0].data(), S[1].data()), UVDist(S[0].data(), E[1].data()));
    // With a first curve from (0, 0) to (1, 0) and a second from (0, 0) to (0, 1), the forward
    // distance is 1 and the backward one 0, so the first is reversed and left at (0, 0). A tie
    // keeps it forward, as in a loop of two curves that share both ends.
    Loop[0].Reversed = ToNextBwd < ToNextFwd;
    const CagdRType *Exit = Loop[0].Reversed ? S[0].data() : E[0].data();
    for (size_t i = 1; i < n; i++) {
        // The curve is entered at whichever end lies nearer to Exit, and its other end becomes the
        // next Exit. S and E are not resized, so the pointer stays valid.
        Loop[i].Reversed = UVDist(E[i].data(), Exit) < UVDist(S[i].data(), Exit);
        Exit = Loop[i].Reversed ? S[i].data() : E[i].data();
    }
}

} // namespace

// Like DomainFromTrimSrf, but a segment may be shared by two faces and carry a UV curve for each,
// so the one belonging to this face has to be picked. D again points into the model.
bool DomainFromMdlSrf(const MdlTrimSrfStruct *MdlSrf, const char *Caller, TrimDomain &D)
{
    if (MdlSrf == NULL || MdlSrf->Srf == NULL) {
        VornFatalErrorPrintf("%s: model face without a surface", Caller);
        return false;
    }
    D.Srf = MdlSrf->Srf;
    D.Loops.clear();
    int Index = 1;
    /* A seam bounds the face twice: its first UV curve the first time. */
    std::vector<const MdlTrimSegStruct *> Seen;
    for (const MdlLoopStruct *L = MdlSrf->LoopList; L != NULL; L = L->Pnext, Index++) {
        std::vector<LoopCrv> Loop;
        for (const MdlTrimSegRefStruct *Ref = L->SegRefList; Ref != NULL; Ref = Ref->Pnext) {
            const MdlTrimSegStruct *Seg = Ref->TrimSeg;
            bool Second = false;
            if (Seg != NULL) {
                // Seen spans all loops of the face, so a seam is recognised even when its two uses
                // lie in different loops.
                const bool Again = std::find(Seen.begin(), Seen.end(), Seg) != Seen.end();
                Seen.push_back(Seg);
                // The second curve is taken when the segment's first face is another one, or when
                // both of its faces are this one and the segment has been met before.
                Second = Seg->SrfFirst != MdlSrf || (Seg->SrfSecond == MdlSrf && Again);
            }
            const CagdCrvStruct *Crv = Seg == NULL ? NULL : Second ? Seg->UVCrvSecond : Seg->UVCrvFirst;
            if (Crv == NULL) {
                VornFatalErrorPrintf("%s: loop %d refers to a segment without a UV curve for its face", Caller, Index);
                return false;
            }
            // The recorded flag decides for a loop of one curve; in longer loops
            // OrientByContinuity replaces it when the ends can be evaluated.
            Loop.push_back({Crv, Ref->Reversed != 0, Seg, Second});
        }
        if (Loop.empty()) {
            VornFatalErrorPrintf("%s: trimming loop %d has no curves", Caller, Index);
            return false;
        }
        OrientByContinuity(Loop);
        D.Loops.push_back(std::move(Loop));
    }
    return true;
}

// Turns a fineness into a tolerance in the parameter plane. A fineness of 0.01 on a domain of
// diagonal 1, with control points spanning 100, becomes 0.01 * 1 / 100 = 0.0001.
CagdRType LoopTolerance(const CagdSrfStruct *Srf, CagdRType FineNess)
{
    const CagdRType Diag = std::max(DomainDiag(Srf), VORN_UEPS),
                    EucDiag = vorn_tess::CtlPtsDiag(Srf->Points, Srf->ULength * Srf->VLength, Srf->PType);
    /* Absolute tolerances (fineness below 1) are Euclidean: scaled into UV. */
    CagdRType Tol = FineNess > 0.0 && FineNess < 1.0 && EucDiag > 0.0 ? FineNess * Diag / EucDiag
                                                                      : vorn_tess::FinenessTolerance(FineNess, Diag);
    // The floor bounds the sampling effort when a very small tolerance is asked for.
    return std::max(Tol, 1e-9 * Diag);
}

// Samples and checks each loop, then orients them all together, since the direction of one depends
// on the others around it. No loops in D is a success with an empty result. After a failure Loops
// may hold the loops finished so far.
bool LoopsToUV(const TrimDomain &D, CagdRType UVTol, const char *Caller, std::vector<UVLoop> &Loops)
{
    Loops.clear();
    if (D.Loops.empty())
        return true;
    // GapTol depends on the domain alone and not on UVTol, so a coarser sampling doesn't loosen
    // the test for open loops.
    const CagdRType Diag = std::max(DomainDiag(D.Srf), VORN_UEPS), GapTol = 1e-3 * Diag;
    for (size_t l = 0; l < D.Loops.size(); l++) {
        UVLoop Loop;
        for (size_t c = 0; c < D.Loops[l].size(); c++) {
            const size_t Start = Loop.size();
            // Points are tested for finiteness only if the curve's shape is in order; otherwise it
            // goes straight to CrvToUV, whose failure has its own message.
            if (vrn_cagd::CrvShapeOk(D.Loops[l][c].Crv, false) && !vrn_cagd::CrvPointsFinite(D.Loops[l][c].Crv)) {
                VornFatalErrorPrintf("%s: trimming loop %d has non-finite points", Caller, (int)l + 1);
                return false;
            }
            if (!CrvToUV(D.Loops[l][c], UVTol, Diag, Loop)) {
                VornFatalErrorPrintf("%s: trimming loop %d, curve %d is not a UV curve", Caller, (int)l + 1,
                                     (int)c + 1);
                return false;
            }
            if (Start > 0) {
                const UVPt &End = Loop[Start - 1], &Begin = Loop[Start];
                CagdRType Gap = std::hypot(Begin.u - End.u, Begin.v - End.v);
                // Written as a negation so that a NaN gap, for which every comparison is false, is
                // reported too.
                if (!(Gap <= GapTol)) {
                    VornFatalErrorPrintf("%s: trimming loop %d is open (gap %g after curve %d)", Caller, (int)l + 1,
                                         Gap, (int)c);
                    return false;
                }
                // The two points may differ by up to GapTol; the earlier curve's end stays and the
                // polygon runs from it to the later curve's second sample.
                Loop.erase(Loop.begin() + Start); /* The shared point once. */
            }
        }
        // The samples are tested as well as the control points, because a rational curve with
        // finite points can still divide by a zero weight.
        for (const UVPt &p : Loop)
            if (!std::isfinite(p.u) || !std::isfinite(p.v)) {
                VornFatalErrorPrintf("%s: trimming loop %d has non-finite points", Caller, (int)l + 1);
                return false;
            }
        CagdRType Gap = std::hypot(Loop.front().u - Loop.back().u, Loop.front().v - Loop.back().v);
        if (!(Gap <= GapTol)) {
            VornFatalErrorPrintf("%s: trimming loop %d is open (gap %g between its end and start)", Caller, (int)l + 1,
                                 Gap);
            return false;
        }
        // The area and the ray count join the last point to the first by themselves, so the
        // repeated closing point is dropped.
        Loop.pop_back();
        // The bound grows with the square of the diagonal, as areas do: for a diagonal of 10 it is
        // 1e-16.
        if (Loop.size() < 3 || !(std::fabs(SignedArea(Loop)) > 1e-18 * Diag * Diag)) {
            VornFatalErrorPrintf("%s: trimming loop %d encloses no area", Caller, (int)l + 1);
            return false;
        }
        Loops.push_back(std::move(Loop));
    }
    /* Orientation by nesting depth, so that the region is always on the left. */
    std::vector<bool> Outer(Loops.size());
    for (size_t i = 0; i < Loops.size(); i++) {
        int Depth = 0;
        // One point stands for the whole loop, which holds as long as loops don't cross each
        // other.
        for (size_t j = 0; j < Loops.size(); j++)
            if (j != i && RayCrossings(Loops[j], Loops[i][0].u, Loops[i][0].v) % 2 == 1)
                Depth++;
        // For a boundary, a hole in it and an island in the hole, the depths are 0, 1 and 2, so
        // the first and the last are outer loops.
        Outer[i] = Depth % 2 == 0;
    }
    // Outer loops end up counter-clockwise and the others clockwise.
    for (size_t i = 0; i < Loops.size(); i++)
        if ((SignedArea(Loops[i]) > 0.0) != Outer[i])
            std::reverse(Loops[i].begin(), Loops[i].end());
    return true;
}

// Crossings are summed over all loops and only their parity counts, so the loops' directions don't
// matter. A point in a hole meets, for example, the hole once and the outer loop once; the sum of
// 2 puts it outside.
bool InsideLoops(const std::vector<UVLoop> &Loops, CagdRType u, CagdRType v)
{
    int n = 0;
    for (const UVLoop &L : Loops)
        n += RayCrossings(L, u, v);
    return n % 2 == 1;
}

} // namespace vorn_trim
