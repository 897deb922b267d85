/* An outline with holes made one simple polygon: each hole, rightmost
 * first, is joined to the outline by a bridge edge walked both ways from
 * its rightmost vertex to the nearest outline vertex the bridge can see. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

// Cuts holes into an outline by splicing each hole's loop into the outline's at a bridge. Loops
// are copied out of the vertex lists, so the inputs stay untouched, and tests run in a projection
// along one axis while the 3D points are carried through. The outline grows with each join, so
// later holes may attach to vertices of earlier ones. The final loop is written to a newly
// allocated polygon, whose plane is then updated.
struct V3 {
    VrnRType p[3];
};
using Loop = std::vector<V3>;

Loop Read(const IPPolygonStruct *Pl)
{
    Loop r;
    const IPVertexStruct *First = Pl->PVertex;
    for (const IPVertexStruct *V = First; V != nullptr; V = V->Pnext == First ? nullptr : V->Pnext)
        r.push_back({{V->Coord[0], V->Coord[1], V->Coord[2]}});
    return r;
}

/* The plane's two coordinates kept (the normal's largest one dropped). */
struct Proj {
    int a, b;
    VrnRType X(const V3 &v) const { return v.p[a]; }
    VrnRType Y(const V3 &v) const { return v.p[b]; }
};

// Shoelace sum: twice the signed area, positive for a counterclockwise loop in P. The unit square
// gives 2.
VrnRType Area2(const Loop &L, const Proj &P)
{
    VrnRType s = 0;
    for (std::size_t i = 0; i < L.size(); i++) {
        const V3 &u = L[i], &w = L[(i + 1) % L.size()];
        s += P.X(u) * P.Y(w) - P.X(w) * P.Y(u);
    }
    return s;
}

// Positive when b lies left of the line from o to a: o = (0,0), a = (1,0), b = (0,1) gives 1.
VrnRType Orient(const Proj &P, const V3 &o, const V3 &a, const V3 &b)
{
    return (P.X(a) - P.X(o)) * (P.Y(b) - P.Y(o)) - (P.Y(a) - P.Y(o)) * (P.X(b) - P.X(o));
}

bool Same(const V3 &a, const V3 &b)
{
    return a.p[0] == b.p[0] && a.p[1] == b.p[1] && a.p[2] == b.p[2];
}

/* Whether the open segment ab properly crosses the edge cd. */
bool Crosses(const Proj &P, const V3 &a, const V3 &b, const V3 &c, const V3 &d)
{
    // A bridge meets the edges at its own two ends, which must not block it. Comparing positions
    // rather than indices also covers the duplicate vertices that earlier bridges left in the
    // outline.
    if (Same(a, c) || Same(a, d) || Same(b, c) || Same(b, d))
        return false;
    VrnRType o1 = Orient(P, a, b, c), o2 = Orient(P, a, b, d), o3 = Orient(P, c, d, a), o4 = Orient(P, c, d, b);
    return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

bool Blocked(const Proj &P, const V3 &a, const V3 &b, const std::vector<const Loop *> &Loops)
{
    for (const Loop *L : Loops)
        for (std::size_t i = 0; i < L->size(); i++)
            if (Crosses(P, a, b, (*L)[i], (*L)[(i + 1) % L->size()]))
                return true;
    return false;
}

std::size_t Rightmost(const Loop &L, const Proj &P)
{
    std::size_t m = 0;
    // The strict comparison keeps the lowest index on ties, so sorting the holes and picking the
    // bridge start agree on the vertex.
    for (std::size_t i = 1; i < L.size(); i++)
        if (P.X(L[i]) > P.X(L[m]))
            m = i;
    return m;
}

} // namespace

IPPolygonStruct *GMPolyHierarchy2SimplePoly(const IPPolygonStruct *Outline, const IPPolygonStruct *Holes)
{
    if (Outline == nullptr)
        return nullptr;
    Loop Out = Read(Outline);
    if (Out.size() < 3)
        return nullptr;
    VrnRType N[3] = {0, 0, 0};
    for (std::size_t i = 0; i < Out.size(); i++) {
        const V3 &u = Out[i], &w = Out[(i + 1) % Out.size()];
        N[0] += (u.p[1] - w.p[1]) * (u.p[2] + w.p[2]);
        N[1] += (u.p[2] - w.p[2]) * (u.p[0] + w.p[0]);
        N[2] += (u.p[0] - w.p[0]) * (u.p[1] + w.p[1]);
    }
    // Dropping the normal's largest component keeps the projection from collapsing to a line. For
    // N = (0,0,2) Drop is 2 and the kept axes are 0 and 1; the cyclic choice below makes the
    // projected area's sign follow that of the dropped component.
    int Drop = std::fabs(N[0]) > std::fabs(N[1]) ? (std::fabs(N[0]) > std::fabs(N[2]) ? 0 : 2)
                                                 : (std::fabs(N[1]) > std::fabs(N[2]) ? 1 : 2);
    Proj P{(Drop + 1) % 3, (Drop + 2) % 3};
    bool OutCCW = Area2(Out, P) > 0;
    std::vector<Loop> Hs;
    for (const IPPolygonStruct *H = Holes; H != nullptr; H = H->Pnext) {
        Loop h = Read(H);
        if (h.size() < 3)
            continue;
        /* Holes run against the outline. */
        if ((Area2(h, P) > 0) == OutCCW)
            std::reverse(h.begin(), h.end());
        Hs.push_back(std::move(h));
    }
    // Holes of fewer than three vertices were skipped above, so Rightmost has a vertex to return
    // here. With rightmost X of 5 and 8, the hole at 8 is joined first.
    std::sort(Hs.begin(), Hs.end(),
              [&P](const Loop &a, const Loop &b) { return P.X(a[Rightmost(a, P)]) > P.X(b[Rightmost(b, P)]); });
    for (std::size_t k = 0; k < Hs.size(); k++) {
        const Loop &h = Hs[k];
        std::size_t m = Rightmost(h, P);
        // Obstacles are the current outline and the holes from k on, this one included; earlier
        // holes are already part of Out. The list is rebuilt for each hole as Out changes.
        std::vector<const Loop *> Others = {&Out};
        for (std::size_t j = k; j < Hs.size(); j++)
            Others.push_back(&Hs[j]);
        std::vector<std::size_t> Order(Out.size());
        for (std::size_t i = 0; i < Order.size(); i++)
            Order[i] = i;
        auto D = [&](std::size_t i) {
            VrnRType dx = P.X(Out[i]) - P.X(h[m]), dy = P.Y(Out[i]) - P.Y(h[m]);
            return dx * dx + dy * dy;
        };
        std::sort(Order.begin(), Order.end(), [&D](std::size_t a, std::size_t b) { return D(a) < D(b); });
        // An index of Out.size() stands for no visible vertex found.
        std::size_t v = Out.size();
        for (std::size_t i : Order)
            if (!Blocked(P, h[m], Out[i], Others)) {
                v = i;
                break;
            }
        if (v == Out.size()) {
            VornFatalError("GMPolyHierarchy2SimplePoly: a hole cannot be joined to its outline.");
            return nullptr;
        }
        /* ... Out[v], hole from m around to m, Out[v] again, ... */
        Loop Joined(Out.begin(), Out.begin() + static_cast<std::ptrdiff_t>(v) + 1);
        // The inclusive bound repeats vertex m to close the hole before walking back to Out[v]. A
        // join thus adds the hole's size plus 2: outline 4 and hole 3 give 9 vertices.
        for (std::size_t i = 0; i <= h.size(); i++)
            Joined.push_back(h[(m + i) % h.size()]);
        Joined.insert(Joined.end(), Out.begin() + static_cast<std::ptrdiff_t>(v), Out.end());
        Out = std::move(Joined);
    }
    IPVertexStruct *V = nullptr;
    // Walked backwards because each new vertex is given its successor, which must already exist.
    for (auto p = Out.rbegin(); p != Out.rend(); ++p) {
        V = IPAllocVertex2(V);
        for (int i = 0; i < 3; i++)
            V->Coord[i] = p->p[i];
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
    IPUpdatePolyPlane(Pl);
    return Pl;
}
