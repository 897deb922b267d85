/* A parameter cell clipped against the trimming loops.                    */
/*                                                                          */
/* Each loop edge is cut into the pieces inside the cell; consecutive      */
/* pieces form chains that enter and leave through the cell's sides. As    */
/* the region lies left of every loop, a face follows a chain to its exit, */
/* then the cell's sides counter-clockwise to the next entry. Points on    */
/* the low sides are inside and on the high sides outside: this is the     */
/* cell shifted by an infinitesimal towards -u and -v, so no loop point    */
/* lies on its sides. Crossings at one parameter are ordered as that shift */
/* orders them, which settles loops through corners and along sides. A    */
/* loop wholly inside the cell has no crossing: the cell is then split     */
/* through the loop.                                                        */
#include <algorithm>
#include <cmath>

#include "trim/trim_tess.h"

namespace vorn_trim {

namespace {

/* A place on the cell's border: side 0 bottom, 1 right, 2 top, 3 left     */
/* (counter-clockwise); Pos grows along the side in that direction.       */
struct BorderPos {
    int Side;
    CagdRType Pos;
    bool operator<(const BorderPos &o) const { return Side != o.Side ? Side < o.Side : Pos < o.Pos; }
};

struct Piece {
    EdgeRef E;
    bool FromVertex, ToVertex; /* Starts / ends at the edge's own points. */
    UVPt A, B;
    BorderPos In, Out; /* When entering / leaving through a side. */
};

struct Chain {
    UVLoop Pts;
    BorderPos In, Out;
    bool Used = false;
};

/* The cell's lines: u = U0 (left), u = U1 (right), v = V0 (bottom), v = V1 (top). */
struct CellLines {
    CagdRType C[4];
    static bool IsU(int k) { return k < 2; }
    explicit CellLines(const UVRect &R) : C{R.U0, R.U1, R.V0, R.V1} {}
    bool Flag(int k, const UVPt &p) const
    {
        switch (k) {
        case 0: return p.u >= C[0];
        case 1: return p.u < C[1];
        case 2: return p.v >= C[2];
        default: return p.v < C[3];
        }
    }
    BorderPos Pos(int k, const UVPt &p) const
    {
        switch (k) {
        case 0: return {3, -p.v};
        case 1: return {1, p.v};
        case 2: return {0, p.u};
        default: return {2, -p.u};
        }
    }
};

struct Event {
    CagdRType t, Shift;
    int Line;
    UVPt P;
    bool operator<(const Event &o) const
    {
        return t != o.t ? t < o.t : Shift != o.Shift ? Shift < o.Shift : Line < o.Line;
    }
};

/* Where edge a-b meets line k, computed from the lexicographically lower */
/* end so that both cells beside the line find the same point.            */
Event Crossing(const CellLines &L, int k, const UVPt &a, const UVPt &b)
{
    const bool Swap = b.u < a.u || (b.u == a.u && b.v < a.v);
    const UVPt &P = Swap ? b : a, &Q = Swap ? a : b;
    const bool U = CellLines::IsU(k);
    const CagdRType c = L.C[k], dP = U ? Q.u - P.u : Q.v - P.v;
    CagdRType s = (c - (U ? P.u : P.v)) / dP;
    s = std::min(1.0, std::max(0.0, s));
    Event E;
    E.Line = k;
    if (U)
        E.P = {c, P.v + s * (Q.v - P.v)};
    else
        E.P = {P.u + s * (Q.u - P.u), c};
    E.t = Swap ? 1.0 - s : s;
    /* The shifted line is met earlier by an edge running up its axis. */
    E.Shift = -1.0 / (U ? b.u - a.u : b.v - a.v);
    return E;
}

void EdgePieces(const std::vector<UVLoop> &Loops, const CellLines &L, const EdgeRef &E, std::vector<Piece> &Out)
{
    const UVLoop &Lp = Loops[E.Loop];
    const UVPt &a = Lp[E.Idx], &b = Lp[(E.Idx + 1) % Lp.size()];
    bool F[4];
    Event Ev[4];
    int n = 0;
    for (int k = 0; k < 4; k++) {
        F[k] = L.Flag(k, a);
        if (F[k] != L.Flag(k, b))
            Ev[n++] = Crossing(L, k, a, b);
    }
    for (int i = 1; i < n; i++) /* At most four: insertion order. */
        for (int j = i; j > 0 && Ev[j] < Ev[j - 1]; j--)
            std::swap(Ev[j], Ev[j - 1]);
    bool Inside = F[0] && F[1] && F[2] && F[3];
    Piece Cur{E, true, false, a, b, {}, {}};
    for (int i = 0; i < n; i++) {
        F[Ev[i].Line] = !F[Ev[i].Line];
        bool Now = F[0] && F[1] && F[2] && F[3];
        if (Now && !Inside) {
            Cur.FromVertex = false;
            Cur.A = Ev[i].P;
            Cur.In = L.Pos(Ev[i].Line, Ev[i].P);
        } else if (!Now && Inside) {
            Cur.ToVertex = false;
            Cur.B = Ev[i].P;
            Cur.Out = L.Pos(Ev[i].Line, Ev[i].P);
            Out.push_back(Cur);
        }
        Inside = Now;
    }
    if (Inside) {
        Cur.ToVertex = true;
        Cur.B = b;
        Out.push_back(Cur);
    }
}

UVPt Corner(const UVRect &R, int Side)
{
    switch (Side) {
    case 0: return {R.U0, R.V0};
    case 1: return {R.U1, R.V0};
    case 2: return {R.U1, R.V1};
    default: return {R.U0, R.V1};
    }
}

bool ZeroLength(const UVLoop &Pts)
{
    for (const UVPt &p : Pts)
        if (p.u != Pts[0].u || p.v != Pts[0].v)
            return false;
    return true;
}

void AppendPoint(UVLoop &Face, const UVPt &p)
{
    if (Face.empty() || Face.back().u != p.u || Face.back().v != p.v)
        Face.push_back(p);
}

/* Chains from the pieces; false when some piece is not reached from an    */
/* entry: it belongs to a loop inside the cell (CycleLoop).                 */
bool BuildChains(const std::vector<Piece> &Pieces, const std::vector<UVLoop> &Loops, std::vector<Chain> &Chains,
                 int &CycleLoop)
{
    std::vector<bool> Seen(Pieces.size(), false);
    auto FirstOfEdge = [&Pieces](const EdgeRef &E) -> long {
        auto It =
            std::lower_bound(Pieces.begin(), Pieces.end(), E, [](const Piece &p, const EdgeRef &e) { return p.E < e; });
        return It != Pieces.end() && !(E < It->E) && It->FromVertex ? It - Pieces.begin() : -1;
    };
    for (size_t i = 0; i < Pieces.size(); i++) {
        if (Pieces[i].FromVertex)
            continue;
        Chain C;
        C.In = Pieces[i].In;
        C.Pts.push_back(Pieces[i].A);
        long Cur = (long)i;
        bool Ok = true;
        for (size_t Steps = 0; Ok; Steps++) {
            const Piece &P = Pieces[Cur];
            Seen[Cur] = true;
            C.Pts.push_back(P.B);
            if (!P.ToVertex) {
                C.Out = P.Out;
                break;
            }
            const int n = (int)Loops[P.E.Loop].size();
            Cur = FirstOfEdge({P.E.Loop, (P.E.Idx + 1) % n});
            Ok = Cur >= 0 && !Seen[Cur] && Steps < Pieces.size();
        }
        if (Ok && !ZeroLength(C.Pts))
            Chains.push_back(std::move(C));
    }
    for (size_t i = 0; i < Pieces.size(); i++)
        if (!Seen[i]) {
            CycleLoop = Pieces[i].E.Loop;
            return false;
        }
    return true;
}

void WalkFaces(const UVRect &R, std::vector<Chain> &Chains, std::vector<UVLoop> &Faces)
{
    std::vector<int> ByEntry(Chains.size());
    for (size_t i = 0; i < Chains.size(); i++)
        ByEntry[i] = (int)i;
    std::sort(ByEntry.begin(), ByEntry.end(), [&Chains](int a, int b) { return Chains[a].In < Chains[b].In; });
    auto NextEntry = [&](const BorderPos &Exit) {
        auto It = std::lower_bound(ByEntry.begin(), ByEntry.end(), Exit,
                                   [&Chains](int c, const BorderPos &p) { return Chains[c].In < p; });
        return It == ByEntry.end() ? ByEntry.front() : *It;
    };
    for (size_t Start = 0; Start < Chains.size(); Start++) {
        if (Chains[Start].Used)
            continue;
        UVLoop Face;
        int c = (int)Start;
        bool Closed = false;
        while (!Chains[c].Used) {
            Chains[c].Used = true;
            for (const UVPt &p : Chains[c].Pts)
                AppendPoint(Face, p);
            const BorderPos Exit = Chains[c].Out;
            const int Next = NextEntry(Exit);
            const BorderPos Entry = Chains[Next].In;
            if (Entry.Side != Exit.Side || Entry.Pos < Exit.Pos) {
                int s = Exit.Side;
                do {
                    s = (s + 1) % 4;
                    AppendPoint(Face, Corner(R, s));
                } while (s != Entry.Side);
            }
            if (Next == (int)Start) {
                Closed = true;
                break;
            }
            c = Next;
        }
        /* A chain met twice means crossing loops: that face is dropped. */
        if (!Closed)
            continue;
        while (Face.size() > 1 && Face.back().u == Face.front().u && Face.back().v == Face.front().v)
            Face.pop_back();
        if (Face.size() >= 3)
            Faces.push_back(std::move(Face));
    }
}

bool EdgeMeetsRect(const std::vector<UVLoop> &Loops, const EdgeRef &E, const UVRect &R)
{
    const UVLoop &L = Loops[E.Loop];
    const UVPt &a = L[E.Idx], &b = L[(E.Idx + 1) % L.size()];
    return std::max(a.u, b.u) >= R.U0 && std::min(a.u, b.u) <= R.U1 && std::max(a.v, b.v) >= R.V0 &&
           std::min(a.v, b.v) <= R.V1;
}

bool ClipCellRec(const std::vector<UVLoop> &Loops, const UVRect &R, const std::vector<EdgeRef> &Edges,
                 std::vector<UVLoop> &Faces, int Depth)
{
    const CellLines L(R);
    std::vector<Piece> Pieces;
    for (const EdgeRef &E : Edges)
        EdgePieces(Loops, L, E, Pieces);
    if (Pieces.empty())
        return false;
    std::vector<Chain> Chains;
    int CycleLoop = -1;
    if (BuildChains(Pieces, Loops, Chains, CycleLoop) || Depth >= 32) {
        if (Chains.empty())
            return false;
        WalkFaces(R, Chains, Faces);
        return true;
    }
    /* Split through the middle of the enclosed loop's longer extent. */
    CagdRType Min[2] = {1e300, 1e300}, Max[2] = {-1e300, -1e300};
    for (const UVPt &p : Loops[CycleLoop]) {
        Min[0] = std::min(Min[0], p.u);
        Max[0] = std::max(Max[0], p.u);
        Min[1] = std::min(Min[1], p.v);
        Max[1] = std::max(Max[1], p.v);
    }
    const bool AlongU = Max[0] - Min[0] >= Max[1] - Min[1];
    const CagdRType Mid = AlongU ? (Min[0] + Max[0]) / 2.0 : (Min[1] + Max[1]) / 2.0;
    UVRect Halves[2] = {R, R};
    if (AlongU)
        Halves[0].U1 = Halves[1].U0 = Mid;
    else
        Halves[0].V1 = Halves[1].V0 = Mid;
    for (const UVRect &H : Halves) {
        std::vector<EdgeRef> Sub;
        for (const EdgeRef &E : Edges)
            if (EdgeMeetsRect(Loops, E, H))
                Sub.push_back(E);
        if (!ClipCellRec(Loops, H, Sub, Faces, Depth + 1) &&
            InsideLoops(Loops, (H.U0 + H.U1) / 2.0, (H.V0 + H.V1) / 2.0))
            Faces.push_back({Corner(H, 0), Corner(H, 1), Corner(H, 2), Corner(H, 3)});
    }
    return true;
}

} // namespace

bool ClipCell(const std::vector<UVLoop> &Loops, const UVRect &R, const std::vector<EdgeRef> &Edges,
              std::vector<UVLoop> &Faces)
{
    return ClipCellRec(Loops, R, Edges, Faces, 0);
}

} // namespace vorn_trim
