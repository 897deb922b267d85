/* Joining the pieces of intersection curve into maximal polylines. */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "bool/bool_local.h"
#include "vorn/ip_obj.h"

namespace {

/* Whether b lies within Eps of the segment a-c, strictly between them. */
bool Collinear(const BoolPt &a, const BoolPt &b, const BoolPt &c, double Eps)
{
    BoolPt u, v;
    for (int k = 0; k < 3; k++) {
        u[k] = c[k] - a[k];
        v[k] = b[k] - a[k];
    }
    double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    // Coinciding ends give no direction to project on; the negated test also rejects NaN.
    if (!(uu > 0))
        return false;
    double s = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / uu;
    // A point projecting on or beyond an end is a turn back along the line, and dropping it would
    // shorten the curve.
    if (s <= 0 || s >= 1)
        return false;
    BoolPt Foot{a[0] + s * u[0], a[1] + s * u[1], a[2] + s * u[2]};
    return BoolDist2(Foot, b) <= Eps * Eps;
}

// Builds one polygon from Pts without the points that lie on straight runs, and puts it in front
// of Pnext.
IPPolygonStruct *MakePolyline(std::vector<BoolPt> Pts, bool Closed, double Eps, IPPolygonStruct *Pnext)
{
    std::vector<BoolPt> R;
    for (const BoolPt &p : Pts) {
        // Each removal exposes an earlier point, so the test repeats: for 0, 1, 2 on a line,
        // adding 2 drops 1.
        while (R.size() >= 2 && Collinear(R[R.size() - 2], R.back(), p, Eps))
            R.pop_back();
        R.push_back(p);
    }
    if (Closed) {
        // A loop's starting point is arbitrary and may lie mid-run, so both sides of the seam are
        // tested. The limit of 4 leaves at least three points.
        while (R.size() >= 4 && Collinear(R.back(), R[0], R[1], Eps))
            R.erase(R.begin());
        while (R.size() >= 4 && Collinear(R[R.size() - 2], R.back(), R[0], Eps))
            R.pop_back();
        // A closed polyline repeats its first point at the end.
        R.push_back(R[0]);
    }
    IPVertexStruct *V = nullptr;
    // IPAllocVertex2 takes the following vertex, so the list is built from its end.
    for (auto It = R.rbegin(); It != R.rend(); ++It) {
        V = IPAllocVertex2(V);
        for (int k = 0; k < 3; k++)
            V->Coord[k] = (*It)[k];
    }
    return IPAllocPolygon(0, V, Pnext);
}

} // namespace

IPPolygonStruct *BoolChainSegments(const std::vector<BoolSegStruct> &Segs, double Eps)
{
    BoolWeldClass Weld(Eps);
    std::vector<std::pair<int, int>> Edges;
    std::unordered_set<std::uint64_t> Seen;
    for (const BoolSegStruct &s : Segs) {
        int a = Weld.Node(s.A), b = Weld.Node(s.B);
        if (a == b)
            continue;
        // Ordering the two nodes gives a segment and its reverse one key, so repeats are dropped.
        std::uint64_t Lo = static_cast<std::uint32_t>(std::min(a, b)), Hi = static_cast<std::uint32_t>(std::max(a, b));
        if (Seen.insert(Lo << 32 | Hi).second)
            Edges.emplace_back(a, b);
    }
    if (Edges.empty())
        return nullptr;

    // The count of edges at a node steers the walks: two means pass through, one is an end, more
    // is a junction.
    std::vector<std::vector<int>> Incident(Weld.Pts.size());
    for (int e = 0; e < static_cast<int>(Edges.size()); e++) {
        Incident[Edges[e].first].push_back(e);
        Incident[Edges[e].second].push_back(e);
    }
    std::vector<char> Used(Edges.size(), 0);
    IPPolygonStruct *Result = nullptr;
    /* Walks from node Start along edge e while the chain goes on through    */
    /* nodes of two pieces; returns the points and the node it stopped at.  */
    auto Walk = [&](int Start, int e) {
        std::vector<BoolPt> Pts{Weld.Pts[Start]};
        int n = Start;
        while (e >= 0) {
            // Marking each edge as it is taken is what ends the walk on a loop.
            Used[e] = 1;
            n = Edges[e].first == n ? Edges[e].second : Edges[e].first;
            Pts.push_back(Weld.Pts[n]);
            e = -1;
            if (Incident[n].size() == 2)
                for (int f : Incident[n])
                    if (!Used[f])
                        e = f;
        }
        return std::make_pair(Pts, n);
    };
    // Open chains must go first, from ends and junctions; starting at a two-edge node would split
    // a chain.
    for (int n = 0; n < static_cast<int>(Incident.size()); n++)
        if (Incident[n].size() != 2)
            for (int e : Incident[n])
                if (!Used[e])
                    Result = MakePolyline(Walk(n, e).first, false, Eps, Result);
    /* What is left are closed loops. */
    for (int e = 0; e < static_cast<int>(Edges.size()); e++)
        if (!Used[e]) {
            auto [Pts, End] = Walk(Edges[e].first, e);
            bool Closed = End == Edges[e].first;
            // The walk came back to its start and listed it twice; MakePolyline adds the closing
            // point itself.
            if (Closed)
                Pts.pop_back();
            Result = MakePolyline(Pts, Closed, Eps, Result);
        }
    // Each polyline was put in front of the earlier ones, so this restores the order of finding.
    return IPReversePlList(Result);
}
