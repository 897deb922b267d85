/* One face cut by the intersection pieces on it: the pieces are chained
 * into chords that run from loop to loop (or close on themselves), the
 * loops are cut where chords end, and the regions are traced with the face
 * on their left, arc of loop, chord, arc of loop, ... */
#include <algorithm>
#include <cmath>
#include <map>

#include "mdl/mdl_bool_internal.h"
#include "vorn/vrn_base.h"

namespace vorn_mdl {

namespace {

// Splits one face along the intersection pieces that lie on it and returns the resulting regions.
// Cutter first chains pieces into chords, then places each open chord's two ends as sorted events
// on the loops; arcs can be read only after both steps, as they look up events and chords by
// index. CutFace walks from event to event, alternating loop arcs and chords, and builds each
// cycle twice in parallel: as parts for the caller and as a UV polygon. Signed polygon areas then
// tell outer boundaries from holes, and every region gets an inner point for later classification.
struct ChordEnd {
    LoopPos Q;
    // Parameter on the loop's curve; it stays 0 until PlaceEvents sets it.
    CagdRType s;
};

/* Pieces in order (forward or not); open chords end on the loops. */
struct Chord {
    // A piece index, and true if the chord runs through that piece from front to back.
    std::vector<std::pair<int, bool>> Parts;
    bool Closed = false;
    // End[0] is where the chain starts and End[1] where it leaves. Neither is set for a closed
    // chord.
    ChordEnd End[2];
};

// Where a chord end lies on its loop. Pos is the edge index plus the fraction along it, so a
// quarter of the way along edge 3 is 3.25. Which selects the chord's End.
struct Event {
    CagdRType Pos;
    int Chord, Which;
};

// Working state for a single face. It refers to the caller's face, pieces and splits, which must
// outlive it and stay unchanged.
struct Cutter {
    const BoolFace &F;
    int FaceIdx;
    const std::vector<BoolPiece> &Pieces;
    const SegSplits &Splits;
    CagdRType JoinTol;
    std::vector<Chord> Chords;
    // One list per loop, sorted by Pos; its indices are what Arc and AppendArcUV take as From and
    // To.
    std::vector<std::vector<Event>> Events;

    // Valid only for pieces that lie on this face, as any other piece would also give 1.
    int Side(int p) const { return Pieces[p].Face[0] == FaceIdx ? 0 : 1; }
    const UV2 &EndUV(int p, int e) const
    {
        const std::vector<UV2> &U = Pieces[p].UV[Side(p)];
        return e == 0 ? U.front() : U.back();
    }
    const E3 &EndE(int p, int e) const { return e == 0 ? Pieces[p].E.front() : Pieces[p].E.back(); }

    bool BuildChords(const char *Caller);
    void PlaceEvents();
    std::vector<RegionPart> Arc(int Loop, int From, int To) const;
    void AppendArcUV(int Loop, int From, int To, std::vector<UV2> &Out) const;
    void AppendChordUV(int c, bool Fwd, std::vector<UV2> &Out) const;
    RegionPart ChordPart(int p, bool Fwd) const { return {true, -1, -1, 0, 0, p, Fwd}; }
};

// Starts with the pieces that touch a loop, so that each open chord is walked from one of its true
// ends. What is left after that can only form closed chords. Returns false, with the error
// reported, when a chain stops inside the face.
bool Cutter::BuildChords(const char *Caller)
{
    std::vector<int> Open;
    for (size_t p = 0; p < Pieces.size(); p++) {
        if (Pieces[p].Face[0] != FaceIdx && Pieces[p].Face[1] != FaceIdx)
            continue;
        if (Pieces[p].Closed) {
            Chord C;
            C.Parts.push_back({static_cast<int>(p), true});
            C.Closed = true;
            Chords.push_back(C);
        } else
            Open.push_back(static_cast<int>(p));
    }
    std::map<int, std::array<bool, 2>> OnBndry;
    std::map<int, std::array<LoopPos, 2>> Where;
    for (int p : Open)
        for (int e = 0; e < 2; e++) {
            Where[p][e] = LocateOnLoops(F, EndUV(p, e));
            // Ends on a loop are settled here once; they end a chord and are never offered as
            // partners.
            OnBndry[p][e] = Where[p][e].Dist <= BndryTol(F);
        }
    std::map<int, bool> Used;
    /* The nearest unused interior end to the end (p, e), within JoinTol. */
    auto Partner = [&](int p, int e, int &q, int &eq) {
        // Ends are compared in 3D, not in UV, so the tolerance is a length in space. Starting from
        // JoinTol makes it the upper limit of the search.
        CagdRType Best = JoinTol;
        q = -1;
        for (int r : Open)
            for (int er = 0; er < 2; er++) {
                if (Used[r] || OnBndry[r][er] || (r == p && er == e))
                    continue;
                const E3 &a = EndE(p, e), &b = EndE(r, er);
                const CagdRType d = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
                if (d <= Best)
                    Best = d, q = r, eq = er;
            }
        return q >= 0;
    };
    /* Walks from piece p, entered at its end e, to a loop or back to the */
    /* start; false when it stops inside the face.                        */
    auto Walk = [&](int p, int e, Chord &C) {
        const int Start = p, StartEnd = e;
        for (;;) {
            Used[p] = true;
            // Entering at end 0 means the piece is run forward, and the walk leaves at the other
            // end.
            C.Parts.push_back({p, e == 0});
            const int Exit = 1 - e;
            // Reaching a loop comes before the closing test and the partner search, so a chain
            // never runs on past the face's edge.
            if (OnBndry[p][Exit])
                return true;
            const E3 &a = EndE(p, Exit), &b = EndE(Start, StartEnd);
            if (std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) <= JoinTol)
                return C.Closed = true;
            int q, eq;
            if (!Partner(p, Exit, q, eq))
                return false;
            p = q;
            e = eq;
        }
    };
    for (int p : Open)
        for (int e = 0; e < 2 && !Used[p]; e++)
            if (OnBndry[p][e]) {
                Chord C;
                // A chain that starts on a loop has to end on a loop, so coming back to its start
                // is refused as well.
                if (!Walk(p, e, C) || C.Closed) {
                    VornFatalErrorPrintf("%s: an intersection curve ends inside a face", Caller);
                    return false;
                }
                // A last piece that is run forward is left at its end 1, a reversed one at its end
                // 0.
                const int Last = C.Parts.back().first, LastExit = C.Parts.back().second ? 1 : 0;
                C.End[0] = {Where[p][e], 0};
                C.End[1] = {Where[Last][LastExit], 0};
                Chords.push_back(C);
            }
    // Pieces still unused have no end on a loop, so the walk may begin at either end but must
    // return to it.
    for (int p : Open)
        if (!Used[p]) {
            Chord C;
            if (!Walk(p, 0, C) || !C.Closed) {
                VornFatalErrorPrintf("%s: an intersection curve ends inside a face", Caller);
                return false;
            }
            Chords.push_back(C);
        }
    return true;
}

void Cutter::PlaceEvents()
{
    // Every loop gets a list, even an empty one; CutFace uses the empty lists to find untouched
    // loops.
    Events.assign(F.Loops.size(), {});
    for (size_t c = 0; c < Chords.size(); c++) {
        if (Chords[c].Closed)
            continue;
        for (int w = 0; w < 2; w++) {
            ChordEnd &E = Chords[c].End[w];
            // The parameter is snapped to the splits gathered over all faces, while Q keeps the
            // unsnapped position for sorting and for the UV polygons.
            E.s = SnapToSplit(Splits, LoopPosSeg(F, E.Q), LoopPosS(F, E.Q));
            Events[E.Q.Loop].push_back({E.Q.Edge + E.Q.f, static_cast<int>(c), w});
        }
    }
    for (std::vector<Event> &Ev : Events)
        std::sort(Ev.begin(), Ev.end(), [](const Event &a, const Event &b) { return a.Pos < b.Pos; });
}

/* The runs of loop curves from event From to event To of Loop (the whole  */
/* loop when both are -1, or when they are the same event).               */
std::vector<RegionPart> Cutter::Arc(int Loop, int From, int To) const
{
    const std::vector<LoopPt> &L = F.Loops[Loop];
    const int n = static_cast<int>(L.size());
    const bool Whole = From < 0;
    const ChordEnd *A = Whole ? nullptr : &Chords[Events[Loop][From].Chord].End[Events[Loop][From].Which];
    const ChordEnd *B = Whole ? nullptr : &Chords[Events[Loop][To].Chord].End[Events[Loop][To].Which];
    const int ea = Whole ? 0 : A->Q.Edge, eb = Whole ? n - 1 : B->Q.Edge;
    // Lists the loop edges that the arc passes. If B lies ahead of A on the same edge, that edge
    // is enough. Otherwise the walk takes at least one step and wraps: with four edges, from 0.7
    // to 0.2 on edge 2 it gives 2, 3, 0, 1, 2. The same event at both ends also goes right round.
    std::vector<int> Edges{ea};
    if (Whole || !(ea == eb && B->Q.f > A->Q.f && From != To))
        for (int e = ea; e != eb || Edges.size() == 1;) {
            e = (e + 1) % n;
            Edges.push_back(e);
        }
    std::vector<RegionPart> Runs;
    for (size_t k = 0; k < Edges.size(); k++) {
        const LoopPt &e = L[Edges[k]];
        // Only the first and last edge are cut at the events; those between keep their full range.
        const CagdRType s0 = k == 0 && !Whole ? A->s : e.s, s1 = k + 1 == Edges.size() && !Whole ? B->s : e.s1;
        // Neighbouring edges on the same curve grow into one run, so a run covers a stretch of
        // curve and not a single polygon edge.
        if (!Runs.empty() && Runs.back().Crv == e.Crv)
            Runs.back().s1 = s1;
        else
            Runs.push_back({false, Loop, e.Crv, s0, s1, -1, true});
    }
    // An event at the very end of a curve leaves a run of no length, which would add an empty part
    // to the boundary.
    Runs.erase(
        std::remove_if(Runs.begin(), Runs.end(), [](const RegionPart &r) { return std::fabs(r.s1 - r.s0) <= 1e-12; }),
        Runs.end());
    return Runs;
}

void Cutter::AppendArcUV(int Loop, int From, int To, std::vector<UV2> &Out) const
{
    const std::vector<LoopPt> &L = F.Loops[Loop];
    const int n = static_cast<int>(L.size());
    // The closing point is not repeated, as the polygon closes from last to first.
    if (From < 0) {
        for (const LoopPt &p : L)
            Out.push_back(p.P);
        return;
    }
    auto At = [&](const LoopPos &Q) {
        const UV2 &a = L[Q.Edge].P, &b = L[(Q.Edge + 1) % n].P;
        return UV2{a[0] + Q.f * (b[0] - a[0]), a[1] + Q.f * (b[1] - a[1])};
    };
    const LoopPos &A = Chords[Events[Loop][From].Chord].End[Events[Loop][From].Which].Q,
                  &B = Chords[Events[Loop][To].Chord].End[Events[Loop][To].Which].Q;
    // Must follow the same path as Arc, so that polygon and parts describe one boundary. From the
    // middle of edge 1 to the middle of edge 3 it gives the start point, vertices 2 and 3, and the
    // end point.
    Out.push_back(At(A));
    if (!(A.Edge == B.Edge && B.f > A.f && From != To))
        for (int e = A.Edge, First = 1; e != B.Edge || First; First = 0) {
            e = (e + 1) % n;
            Out.push_back(L[e].P);
        }
    Out.push_back(At(B));
}

void Cutter::AppendChordUV(int c, bool Fwd, std::vector<UV2> &Out) const
{
    std::vector<std::pair<int, bool>> Parts = Chords[c].Parts;
    // Running a chord backwards reverses both the order of its pieces and the sense of each one.
    if (!Fwd)
        std::reverse(Parts.begin(), Parts.end());
    for (const auto &[p, PFwd] : Parts) {
        const std::vector<UV2> &U = Pieces[p].UV[Side(p)];
        // A piece stored as reversed comes out front to back again when the chord itself is run
        // backwards.
        if (PFwd == Fwd)
            Out.insert(Out.end(), U.begin(), U.end());
        else
            Out.insert(Out.end(), U.rbegin(), U.rend());
    }
}

/* A point well inside the region of the polygons (even-odd): the middle */
/* of the widest inside span of a few horizontal lines.                   */
bool InnerPoint(const std::vector<const std::vector<UV2> *> &Polys, UV2 &Inner)
{
    CagdRType V0 = INFINITY, V1 = -INFINITY, Best = 0;
    // The first polygon must be the outer one, as it alone sets the height range.
    for (const UV2 &p : *Polys[0])
        V0 = std::min(V0, p[1]), V1 = std::max(V1, p[1]);
    for (CagdRType Frac : {0.5, 0.3, 0.7, 0.1, 0.9, 0.4, 0.6, 0.2, 0.8}) {
        const CagdRType v = V0 + Frac * (V1 - V0);
        std::vector<CagdRType> U;
        for (const std::vector<UV2> *P : Polys)
            LineCrossings(*P, v, U);
        // After sorting, crossings pair up as entry and exit, holes included. Crossings 0, 2, 3,
        // 10 give the spans 0..2 and 3..10, and the point goes to 6.5.
        std::sort(U.begin(), U.end());
        for (size_t i = 0; i + 1 < U.size(); i += 2)
            if (U[i + 1] - U[i] > Best) {
                Best = U[i + 1] - U[i];
                Inner = {(U[i] + U[i + 1]) / 2, v};
            }
    }
    // False when no line has a span of positive width; Inner is then left unset.
    return Best > 0;
}

} // namespace

bool CutFace(const BoolFace &F, int FaceIdx, const std::vector<BoolPiece> &Pieces, const SegSplits &Splits,
             CagdRType JoinTol, const char *Caller, std::vector<BoolRegion> &Regions)
{
    Cutter C{F, FaceIdx, Pieces, Splits, JoinTol, {}, {}};
    if (!C.BuildChords(Caller))
        return false;
    C.PlaceEvents();

    /* Cycles with the region on their left, and their UV polygons. */
    std::vector<std::vector<RegionPart>> Cycles;
    std::vector<std::vector<UV2>> Polys;
    /* The closed chord a cycle runs along (-1: none): its two senses are */
    /* a region and a hole of another.                                    */
    std::vector<int> Twin;
    // A loop that no chord reaches remains a whole cycle and is sorted by its area like the
    // others.
    for (size_t l = 0; l < F.Loops.size(); l++) {
        const int m = static_cast<int>(C.Events[l].size());
        if (m == 0) {
            Cycles.push_back(C.Arc(static_cast<int>(l), -1, -1));
            Twin.push_back(-1);
            Polys.emplace_back();
            C.AppendArcUV(static_cast<int>(l), -1, -1, Polys.back());
        }
    }
    // Marks events as starting points of arcs. Each arc belongs to exactly one cycle, so a visited
    // event must not start another.
    std::map<std::pair<int, int>, bool> Visited;
    for (size_t l0 = 0; l0 < F.Loops.size(); l0++)
        for (int k0 = 0; k0 < static_cast<int>(C.Events[l0].size()); k0++) {
            if (Visited[{static_cast<int>(l0), k0}])
                continue;
            std::vector<RegionPart> Cycle;
            std::vector<UV2> Poly;
            int l = static_cast<int>(l0), k = k0;
            // Follows the loop to the next event, crosses on that chord, and goes on from its far
            // end. Each event has one successor and one predecessor, so the walk must return to
            // its start. One chord across a plain loop gives two cycles, which use the chord in
            // opposite senses.
            do {
                Visited[{l, k}] = true;
                const int m = static_cast<int>(C.Events[l].size()), Next = (k + 1) % m;
                std::vector<RegionPart> Runs = C.Arc(l, k, Next);
                Cycle.insert(Cycle.end(), Runs.begin(), Runs.end());
                C.AppendArcUV(l, k, Next, Poly);
                const Event &E = C.Events[l][Next];
                // Arriving at End[0] means the chord is run as stored, arriving at End[1] means
                // backwards.
                const bool Fwd = E.Which == 0;
                std::vector<std::pair<int, bool>> Parts = C.Chords[E.Chord].Parts;
                if (!Fwd)
                    std::reverse(Parts.begin(), Parts.end());
                for (const auto &[p, PFwd] : Parts)
                    Cycle.push_back(C.ChordPart(p, PFwd == Fwd));
                C.AppendChordUV(E.Chord, Fwd, Poly);
                /* On to the event where the chord ends. */
                const ChordEnd &Other = C.Chords[E.Chord].End[1 - E.Which];
                l = Other.Q.Loop;
                const std::vector<Event> &Ev = C.Events[l];
                // PlaceEvents made one event for each end of an open chord, so the search finds
                // it.
                k = static_cast<int>(
                    std::find_if(Ev.begin(), Ev.end(),
                                 [&](const Event &x) { return x.Chord == E.Chord && x.Which == 1 - E.Which; }) -
                    Ev.begin());
            } while (!(l == static_cast<int>(l0) && k == k0));
            Cycles.push_back(std::move(Cycle));
            Twin.push_back(-1);
            Polys.push_back(std::move(Poly));
        }
    for (size_t c = 0; c < C.Chords.size(); c++)
        if (C.Chords[c].Closed)
            for (bool Fwd : {true, false}) {
                // A closed chord meets no loop and the walk above never sees it, so its two senses
                // are added as cycles of their own.
                std::vector<RegionPart> Cycle;
                std::vector<std::pair<int, bool>> Parts = C.Chords[c].Parts;
                if (!Fwd)
                    std::reverse(Parts.begin(), Parts.end());
                for (const auto &[p, PFwd] : Parts)
                    Cycle.push_back(C.ChordPart(p, PFwd == Fwd));
                Cycles.push_back(std::move(Cycle));
                Twin.push_back(static_cast<int>(c));
                Polys.emplace_back();
                C.AppendChordUV(static_cast<int>(c), Fwd, Polys.back());
            }

    /* Counter-clockwise cycles bound regions; each clockwise one is a     */
    /* hole of the smallest region holding it.                             */
    const CagdRType MinArea = 1e-14 * F.UVDiag * F.UVDiag;
    std::vector<CagdRType> Area(Cycles.size());
    std::vector<int> Outer;
    for (size_t c = 0; c < Cycles.size(); c++)
        if ((Area[c] = PolyArea(Polys[c])) > MinArea)
            Outer.push_back(static_cast<int>(c));
    std::vector<std::vector<int>> Holes(Outer.size());
    for (size_t c = 0; c < Cycles.size(); c++) {
        if (!(Area[c] < -MinArea))
            continue;
        // A cycle made from the same closed chord is skipped, or a hole could be given to the very
        // disc it surrounds. Among the other outer cycles that hold its first point, the smallest
        // area wins, so a hole in an island goes to the island and not to the region around it.
        int Best = -1;
        for (size_t o = 0; o < Outer.size(); o++)
            if ((Twin[c] < 0 || Twin[Outer[o]] != Twin[c]) && InsidePoly(Polys[Outer[o]], Polys[c][0]) &&
                (Best < 0 || Area[Outer[o]] < Area[Outer[Best]]))
                Best = static_cast<int>(o);
        if (Best >= 0)
            Holes[Best].push_back(static_cast<int>(c));
    }
    for (size_t o = 0; o < Outer.size(); o++) {
        BoolRegion R;
        std::vector<const std::vector<UV2> *> P{&Polys[Outer[o]]};
        // The outer cycle comes first, followed by its holes; InnerPoint relies on the same order
        // in P.
        R.Loops.push_back(Cycles[Outer[o]]);
        for (int h : Holes[o]) {
            R.Loops.push_back(Cycles[h]);
            P.push_back(&Polys[h]);
        }
        // The inner point decides on which side of the other model the region lies, so a region
        // without one is left out.
        if (InnerPoint(P, R.Inner))
            Regions.push_back(std::move(R));
    }
    return true;
}

} // namespace vorn_mdl
