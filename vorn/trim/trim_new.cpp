/* Trimmed surfaces from chains of UV curves: the curves are joined into
 * loops, checked (closed, inside the domain, not crossing) and oriented by
 * their nesting; and the trimming curves read back out. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"

namespace {

struct NewPt {
    CagdRType u, v;
};

/* One curve of a loop being assembled, run backwards when Reversed. */
struct NewLoopCrv {
    // Points into the caller's list; the curve is not owned here.
    CagdCrvStruct *Crv;
    bool Reversed;
};

// The evaluated data holds the weight in R[0] and the coordinates from R[1] on, so a rational
// curve's values are divided by the weight.
NewPt CrvEndUV(const CagdCrvStruct *Crv, bool AtEnd)
{
    CagdRType T0, T1, R[CAGD_MAX_PT_SIZE];
    CagdCrvDomain(Crv, &T0, &T1);
    CagdCrvEvalToData(Crv, AtEnd ? T1 : T0, R);
    if (CAGD_IS_RATIONAL_PT(Crv->PType))
        return {R[1] / R[0], R[2] / R[0]};
    return {R[1], R[2]};
}

CagdRType Dist(const NewPt &a, const NewPt &b)
{
    return std::hypot(a.u - b.u, a.v - b.v);
}

/* Samples along a curve in its direction of travel (8 per control point, */
/* at least 16), its end point included.                                  */
void SampleCrv(const NewLoopCrv &LC, std::vector<NewPt> &Out)
{
    CagdRType T0, T1, R[CAGD_MAX_PT_SIZE];
    CagdCrvDomain(LC.Crv, &T0, &T1);
    // A curve of 5 control points gets 40 steps and thus 41 samples.
    const int n = std::max(16, 8 * LC.Crv->Length);
    for (int i = 0; i <= n; i++) {
        // The cast comes before the division, which would otherwise be done in integers and give 0
        // up to the last step. Reversed counts s down from 1 to 0.
        const CagdRType s = static_cast<CagdRType>(LC.Reversed ? n - i : i) / n;
        CagdCrvEvalToData(LC.Crv, T0 + s * (T1 - T0), R);
        const CagdRType w = CAGD_IS_RATIONAL_PT(LC.Crv->PType) ? R[0] : 1.0;
        Out.push_back({R[1] / w, R[2] / w});
    }
}

// Signed area of the polygon, closed from its last point to its first; positive when it runs
// counter-clockwise.
CagdRType PolyArea(const std::vector<NewPt> &P)
{
    CagdRType A = 0.0;
    for (size_t i = 0, n = P.size(); i < n; i++)
        A += P[i].u * P[(i + 1) % n].v - P[(i + 1) % n].u * P[i].v;
    return A / 2.0;
}

// Each edge met by the ray from q towards +u flips the answer. The test on v lets a horizontal
// edge through to neither the count nor the division.
bool PolyContains(const std::vector<NewPt> &P, const NewPt &q)
{
    bool In = false;
    for (size_t i = 0, n = P.size(); i < n; i++) {
        const NewPt &a = P[i], &b = P[(i + 1) % n];
        if ((a.v <= q.v) != (b.v <= q.v) && a.u + (q.v - a.v) / (b.v - a.v) * (b.u - a.u) > q.u)
            In = !In;
    }
    return In;
}

// Twice the signed area of the triangle a, b, c: positive when c lies left of the line from a to
// b, zero when it lies on it.
CagdRType Orient(const NewPt &a, const NewPt &b, const NewPt &c)
{
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

/* Whether two segments meet, touching included. */
bool SegsCross(const NewPt &a, const NewPt &b, const NewPt &c, const NewPt &d)
{
    const CagdRType d1 = Orient(a, b, c), d2 = Orient(a, b, d), d3 = Orient(c, d, a), d4 = Orient(c, d, b);
    // On a common line the signs tell nothing, so the ranges of u and of v are compared; both must
    // overlap or touch.
    if (d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0) /* Collinear: do they overlap? */
        return std::max(std::min(a.u, b.u), std::min(c.u, d.u)) <= std::min(std::max(a.u, b.u), std::max(c.u, d.u)) &&
               std::max(std::min(a.v, b.v), std::min(c.v, d.v)) <= std::min(std::max(a.v, b.v), std::max(c.v, d.v));
    // The ends of each segment must lie on different sides of the other's line, or on it. For (0,
    // 0)-(2, 2) and (0, 2)-(2, 0) the four values are 4, -4, -4 and 4, so they meet.
    return ((d1 >= 0 && d2 <= 0) || (d1 <= 0 && d2 >= 0)) && ((d3 >= 0 && d4 <= 0) || (d3 <= 0 && d4 >= 0));
}

// An edge of a loop's polygon. Loop and Idx keep its place along the loop, which sorting would
// otherwise lose and which the test for neighbours needs.
struct PolySeg {
    NewPt a, b;
    int Loop, Idx;
};

/* Whether two edges of the loops' polygons meet, other than neighbours   */
/* along one loop: a sweep over the edges sorted by their least u.        */
bool LoopsCross(const std::vector<std::vector<NewPt>> &Polys)
{
    std::vector<PolySeg> Segs;
    for (size_t l = 0; l < Polys.size(); l++)
        for (size_t i = 0, n = Polys[l].size(); i < n; i++)
            Segs.push_back({Polys[l][i], Polys[l][(i + 1) % n], static_cast<int>(l), static_cast<int>(i)});
    auto MinU = [](const PolySeg &s) { return std::min(s.a.u, s.b.u); };
    std::sort(Segs.begin(), Segs.end(), [&](const PolySeg &x, const PolySeg &y) { return MinU(x) < MinU(y); });
    for (size_t i = 0; i < Segs.size(); i++) {
        const PolySeg &s = Segs[i];
        const CagdRType MaxU = std::max(s.a.u, s.b.u);
        // In sorted order, once an edge starts beyond MaxU all later ones do too, so the inner
        // loop can stop there.
        for (size_t j = i + 1; j < Segs.size() && MinU(Segs[j]) <= MaxU; j++) {
            const PolySeg &t = Segs[j];
            if (s.Loop == t.Loop) {
                const int n = static_cast<int>(Polys[s.Loop].size()), d = std::abs(s.Idx - t.Idx);
                // Neighbours share a vertex and would count as touching. The second test covers
                // the pair across the closing point: with 5 edges, edges 0 and 4 differ by n - 1.
                if (d <= 1 || d == n - 1)
                    continue;
            }
            if (SegsCross(s.a, s.b, t.a, t.b))
                return true;
        }
    }
    return false;
}

/* Joins the curves into loops, end to start (a curve may be run backwards */
/* to fit); false when some loop does not close within Tol.               */
bool JoinLoops(CagdCrvStruct *Crvs, const CagdSrfStruct *Srf, CagdRType Tol,
               std::vector<std::vector<NewLoopCrv>> &Loops)
{
    std::vector<CagdCrvStruct *> Open;
    for (CagdCrvStruct *C = Crvs; C != NULL; C = C->Pnext) {
        // A curve closed by itself, either by the distance of its ends or by the library's test on
        // this surface, forms a loop alone and takes no part in the joining.
        if (Dist(CrvEndUV(C, false), CrvEndUV(C, true)) <= Tol || CagdAreClosedCrvs(C, Srf))
            Loops.push_back({{C, false}});
        else
            Open.push_back(C);
    }
    std::vector<bool> Used(Open.size(), false);
    for (size_t First = 0; First < Open.size(); First++) {
        if (Used[First])
            continue;
        Used[First] = true;
        // The first curve keeps its stored direction and sets that of the loop; the final
        // orientation is left to LoopRecord.
        std::vector<NewLoopCrv> Loop = {{Open[First], false}};
        const NewPt Start = CrvEndUV(Open[First], false);
        NewPt End = CrvEndUV(Open[First], true);
        // Each pass uses up one more curve, so the search ends by closing the loop or by running
        // out of candidates.
        while (Dist(End, Start) > Tol) {
            size_t Best = Open.size();
            bool Rev = false;
            // The first curve that fits is taken, not the nearest. Its start is tried before its
            // end, and Rev becomes true only when the end is what fits.
            for (size_t j = 0; j < Open.size() && Best == Open.size(); j++)
                if (!Used[j] &&
                    (Dist(CrvEndUV(Open[j], false), End) <= Tol || (Rev = Dist(CrvEndUV(Open[j], true), End) <= Tol)))
                    Best = j;
            if (Best == Open.size())
                return false;
            Used[Best] = true;
            Loop.push_back({Open[Best], Rev});
            // A curve run backwards is entered at its end and left at its start, hence the
            // negation.
            End = CrvEndUV(Open[Best], !Rev);
        }
        Loops.push_back(std::move(Loop));
    }
    return true;
}

/* The chain of a loop's curves in its direction of travel, each new;      */
/* Backwards runs the whole loop the other way.                            */
TrimCrvStruct *LoopRecord(const std::vector<NewLoopCrv> &Loop, bool Backwards)
{
    TrimCrvSegStruct *Segs = NULL;
    for (size_t k = 0; k < Loop.size(); k++) {
        // Running a loop backwards changes both the order of the curves and the direction of each:
        // the chain of A and a reversed B becomes B as stored, then A reversed.
        const NewLoopCrv &LC = Loop[Backwards ? Loop.size() - 1 - k : k];
        // Two reversals cancel, so a curve is reversed only when exactly one of the flags is set.
        // Both branches make a new curve, which leaves the caller's list intact.
        CagdCrvStruct *C = LC.Reversed != Backwards ? CagdCrvReverse(LC.Crv) : CagdCrvCopy(LC.Crv);
        C->Pnext = NULL;
        Segs = static_cast<TrimCrvSegStruct *>(CagdListAppend(Segs, TrimCrvSegNew(C, NULL)));
    }
    return TrimCrvNew(Segs);
}

// Returns the text of the first problem found, or NULL. The shape is checked before the points are
// examined.
const char *CheckCrvs(const CagdCrvStruct *Crvs)
{
    for (const CagdCrvStruct *C = Crvs; C != NULL; C = C->Pnext) {
        if (!vrn_cagd::CrvShapeOk(C, false) || CAGD_NUM_OF_PT_COORD(C->PType) < 2)
            return "a trimming curve is not a curve in the parameter plane";
        if (!vrn_cagd::CrvPointsFinite(C))
            return "a trimming curve has non-finite points";
    }
    return NULL;
}

} // namespace

// Takes over Srf and UVCrvs: on an error both are freed, and on success the curves are freed once
// copied while the surface goes into the result. The caller must use neither list nor surface
// separately afterwards.
TrimSrfStruct *TrimSrfNew2(CagdSrfStruct *Srf, CagdCrvStruct *UVCrvs, int TopLevel)
{
    // The order of the conditions keeps CheckCrvs from running without a surface or a curve.
    const char *Err = Srf == NULL ? "no surface" : UVCrvs == NULL ? "no trimming curve" : CheckCrvs(UVCrvs);
    std::vector<std::vector<NewLoopCrv>> Loops;
    std::vector<std::vector<NewPt>> Polys;
    CagdRType U0 = 0, U1 = 0, V0 = 0, V1 = 0;
    if (Err == NULL) {
        CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
        // Used for the joints as well as for the margin around the domain; on the unit square it
        // is about 0.0014.
        const CagdRType Tol = 1e-3 * std::hypot(U1 - U0, V1 - V0);
        if (!JoinLoops(UVCrvs, Srf, Tol, Loops))
            Err = "the trimming curves do not close into loops";
        for (size_t l = 0; Err == NULL && l < Loops.size(); l++) {
            std::vector<NewPt> P;
            for (const NewLoopCrv &LC : Loops[l]) {
                if (!P.empty())
                    P.pop_back(); /* The joint once. */
                SampleCrv(LC, P);
            }
            // The last sample repeats the loop's first point within Tol, and the polygon functions
            // close the loop themselves.
            P.pop_back();
            // A repeated point would make an edge of no length, and the edges on either side of
            // it, two places apart but touching, would be taken for a crossing.
            P.erase(std::unique(P.begin(), P.end(),
                                [](const NewPt &a, const NewPt &b) { return a.u == b.u && a.v == b.v; }),
                    P.end());
            for (const NewPt &p : P)
                if (p.u < U0 - Tol || p.u > U1 + Tol || p.v < V0 - Tol || p.v > V1 + Tol)
                    Err = "a trimming loop leaves the surface's domain";
            if (P.size() < 3 || !(std::fabs(PolyArea(P)) > 1e-18 * (U1 - U0) * (V1 - V0)))
                Err = "a trimming loop encloses no area";
            Polys.push_back(std::move(P));
        }
        // Crossings are ruled out before the nesting is worked out, because the depth of a loop is
        // judged from a single one of its points.
        if (Err == NULL && LoopsCross(Polys))
            Err = "trimming loops cross";
    }
    if (Err != NULL) {
        VornFatalErrorPrintf("TrimSrfNew2: %s", Err);
        CagdSrfFree(Srf);
        CagdCrvFreeList(UVCrvs);
        return NULL;
    }
    /* Outer loops (nested an even number of times, the domain's boundary   */
    /* counting when it is added) run counter-clockwise, holes clockwise.  */
    TrimCrvStruct *Records = NULL;
    // Polys and Loops run in parallel here: without an error, each loop has its polygon at the
    // same index.
    for (size_t l = 0; l < Loops.size(); l++) {
        // Without TopLevel the count starts at 1, so a loop inside no other has odd depth and is
        // made a clockwise hole.
        int Depth = TopLevel ? 0 : 1;
        for (size_t k = 0; k < Polys.size(); k++)
            if (k != l && PolyContains(Polys[k], Polys[l][0]))
                Depth++;
        const bool Ccw = PolyArea(Polys[l]) > 0.0;
        // The loop is turned when its present direction differs from the wanted one: a
        // counter-clockwise loop at depth 1 is run backwards and becomes clockwise.
        Records = static_cast<TrimCrvStruct *>(CagdListAppend(Records, LoopRecord(Loops[l], Ccw != (Depth % 2 == 0))));
    }
    // Loops points to these curves, so they can be freed only after the last record has been made.
    CagdCrvFreeList(UVCrvs);
    return TrimSrfNew(Srf, Records, TopLevel != 0);
}

// Returns a new list of curves in the order of the loops and their segments, or NULL if there are
// none; the trimmed surface keeps its own. A segment that lacks the requested kind of curve is
// passed over, so the list can be shorter than the number of segments.
CagdCrvStruct *TrimGetTrimmingCurves(const TrimSrfStruct *TrimSrf, int ParamSpace, int EvalEuclid)
{
    if (TrimSrf == NULL || TrimSrf->Srf == NULL) {
        VornFatalErrorPrintf("TrimGetTrimmingCurves: trimmed surface without a surface");
        return NULL;
    }
    CagdCrvStruct *Res = NULL;
    for (const TrimCrvStruct *L = TrimSrf->TrimCrvList; L != NULL; L = L->Pnext)
        for (const TrimCrvSegStruct *S = L->TrimCrvSegList; S != NULL; S = S->Pnext) {
            CagdCrvStruct *C = NULL;
            // In parameter space only the UV curve will do. Otherwise a stored Euclidean curve is
            // preferred, and composing the surface with the UV curve is done only on request and
            // when none is stored.
            if (ParamSpace)
                C = S->UVCrv != NULL ? CagdCrvCopy(S->UVCrv) : NULL;
            else if (S->EucCrv != NULL)
                C = CagdCrvCopy(S->EucCrv);
            else if (EvalEuclid && S->UVCrv != NULL)
                C = SymbComposeSrfCrv(TrimSrf->Srf, S->UVCrv);
            if (C != NULL) {
                C->Pnext = NULL;
                Res = static_cast<CagdCrvStruct *>(CagdListAppend(Res, C));
            }
        }
    return Res;
}
