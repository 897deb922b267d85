/* Chaining scattered points into polylines: each chain grows at both ends
 * by the nearest unused point within the tolerance. A grid of cells the
 * tolerance wide keeps the neighbour search local. */
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

struct Pt {
    VrnRType p[3];
};

// Maps each hashed cell to the indices of its points. Cell divides coordinates, so it must be
// positive.
struct Grid {
    VrnRType Cell;
    std::unordered_map<std::uint64_t, std::vector<int>> Cells;

    static std::uint64_t Key(std::int64_t i, std::int64_t j, std::int64_t k)
    {
        // Different cells may hash to one key. That only adds candidates, because Nearest checks
        // the real distance. The unsigned casts make negative indices and large products wrap in a
        // defined way.
        return (static_cast<std::uint64_t>(i) * 73856093u) ^ (static_cast<std::uint64_t>(j) * 19349663u) ^
               (static_cast<std::uint64_t>(k) * 83492791u);
    }
    /* Far or undefined coordinates share the outermost cells. */
    std::int64_t Idx(VrnRType x) const
    {
        VrnRType q = std::floor(x / Cell);
        // q == q fails only for NaN, which goes to cell 0. The clamp keeps the cast in range and
        // leaves room for the steps to neighbouring cells.
        return q == q ? static_cast<std::int64_t>(std::fmax(-1e15, std::fmin(1e15, q))) : 0;
    }
};

// On false, *p is not filled in and the caller gives up on the whole list.
bool ReadPoint(const IPObjectStruct *o, Pt *p)
{
    if (IP_IS_POINT_OBJ(o) || IP_IS_VEC_OBJ(o)) {
        for (int k = 0; k < 3; k++)
            p->p[k] = IP_IS_POINT_OBJ(o) ? o->U.Pt[k] : o->U.Vec[k];
        return true;
    }
    if (IP_IS_CTLPT_OBJ(o)) {
        CagdCoerceToE3(p->p, o->U.CtlPt.Coords, -1, o->U.CtlPt.PtType);
        return true;
    }
    return false;
}

/* The nearest unused point within Tol of q, or -1. */
int Nearest(const Grid &g, const std::vector<Pt> &P, const std::vector<bool> &Used, const Pt &q, VrnRType Tol)
{
    int Best = -1;
    VrnRType BestD = Tol * Tol;
    std::int64_t ci = g.Idx(q.p[0]), cj = g.Idx(q.p[1]), ck = g.Idx(q.p[2]);
    // A cell is as wide as the tolerance, so a point in reach is at most one cell away on each
    // axis. With tolerance 1, x = 2.5 is in cell 2 and reaches from 1.5 to 3.5, cells 1 to 3.
    for (std::int64_t i = ci - 1; i <= ci + 1; i++)
        for (std::int64_t j = cj - 1; j <= cj + 1; j++)
            for (std::int64_t k = ck - 1; k <= ck + 1; k++) {
                auto c = g.Cells.find(Grid::Key(i, j, k));
                if (c == g.Cells.end())
                    continue;
                for (int n : c->second) {
                    if (Used[static_cast<std::size_t>(n)])
                        continue;
                    const Pt &a = P[static_cast<std::size_t>(n)];
                    VrnRType d = (a.p[0] - q.p[0]) * (a.p[0] - q.p[0]) + (a.p[1] - q.p[1]) * (a.p[1] - q.p[1]) +
                                 (a.p[2] - q.p[2]) * (a.p[2] - q.p[2]);
                    // A point exactly at the tolerance is accepted, and on a tie the last one
                    // examined wins. Undefined distances fail the comparison, so such points are
                    // never joined.
                    if (d <= BestD) {
                        BestD = d;
                        Best = n;
                    }
                }
            }
    return Best;
}

} // namespace

IPPolygonStruct *GMMatchPointListIntoPolylines(const IPObjectStruct *PtsList, VrnRType MaxTol)
{
    // The negated comparison refuses a NaN tolerance as well as zero and negative ones.
    if (PtsList == nullptr || !IP_IS_OLST_OBJ(PtsList) || !(MaxTol > 0) || !std::isfinite(MaxTol)) {
        VornFatalError("GMMatchPointListIntoPolylines: expected a list of points and a positive tolerance.");
        return nullptr;
    }
    std::vector<Pt> P(static_cast<std::size_t>(IPListObjectLength(PtsList)));
    for (std::size_t n = 0; n < P.size(); n++)
        if (!ReadPoint(IPListObjectGet(PtsList, static_cast<int>(n)), &P[n])) {
            VornFatalError("GMMatchPointListIntoPolylines: a list member is not a point.");
            return nullptr;
        }
    Grid g{MaxTol, {}};
    // The grid is complete before any chain starts and is not changed afterwards; Used alone hides
    // the points already taken.
    for (std::size_t n = 0; n < P.size(); n++)
        g.Cells[Grid::Key(g.Idx(P[n].p[0]), g.Idx(P[n].p[1]), g.Idx(P[n].p[2]))].push_back(static_cast<int>(n));
    std::vector<bool> Used(P.size(), false);
    IPPolygonStruct *Out = nullptr;
    for (std::size_t s = 0; s < P.size(); s++) {
        if (Used[s])
            continue;
        // Marked before searching, otherwise Nearest would return the seed itself at distance 0.
        Used[s] = true;
        std::vector<int> Fwd = {static_cast<int>(s)}, Bwd;
        // Each point is taken once, so points around a loop give an open chain. With tolerance 1.1
        // and x = 0, 1, 2, -1.05, the seed 0 grows forward to 1 and 2, and the second loop then
        // adds -1.05 at the other end.
        for (int m; (m = Nearest(g, P, Used, P[static_cast<std::size_t>(Fwd.back())], MaxTol)) >= 0;) {
            Used[static_cast<std::size_t>(m)] = true;
            Fwd.push_back(m);
        }
        // The first backward step starts from the seed again, later ones from the newest backward
        // point.
        for (int m;
             (m = Nearest(g, P, Used, P[static_cast<std::size_t>(Bwd.empty() ? Fwd[0] : Bwd.back())], MaxTol)) >= 0;) {
            Used[static_cast<std::size_t>(m)] = true;
            Bwd.push_back(m);
        }
        if (Fwd.size() + Bwd.size() < 2)
            continue;
        /* Vertices in chain order: the backward part reversed, then forward. */
        IPVertexStruct *V = nullptr;
        // Each new vertex becomes the head of the list, so vertices are added from the last one to
        // the first.
        for (auto n = Fwd.rbegin(); n != Fwd.rend(); ++n) {
            V = IPAllocVertex2(V);
            for (int k = 0; k < 3; k++)
                V->Coord[k] = P[static_cast<std::size_t>(*n)].p[k];
        }
        for (int n : Bwd) {
            V = IPAllocVertex2(V);
            for (int k = 0; k < 3; k++)
                V->Coord[k] = P[static_cast<std::size_t>(n)].p[k];
        }
        Out = IPAllocPolygon(0, V, Out);
    }
    // Polylines were also added at the head; reversing puts them in the order of their seeds.
    return IPReversePlList(Out);
}
