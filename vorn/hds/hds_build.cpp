/* The collapse sequence of a welded triangle mesh by quadric error metrics:
 * a heap of candidate edges, stale entries skipped by per-vertex stamps, and
 * every collapse checked against the link condition and face flips before
 * it is taken. */
#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>
#include <tuple>

#include "hds/hds_internal.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

using P3 = std::array<double, 3>;

P3 Sub(const P3 &a, const P3 &b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
P3 Cross(const P3 &a, const P3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const P3 &a, const P3 &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double Len(const P3 &a)
{
    return std::sqrt(Dot(a, a));
}

/* Sum of squared distances to planes n.p + d = 0: the symmetric 4x4 matrix */
/* xx xy xz xw yy yz yw zz zw ww.                                            */
struct QuadricStruct {
    double q[10] = {0};

    // Adds w times the outer product of (n, d) with itself, upper half only. The plane z = 2 has n
    // = (0,0,1), d = -2 and adds zz 1, zw -2, ww 4; Eval at z = 5 then gives 25 - 20 + 4 = 9, the
    // squared distance. This needs n to be of unit length.
    void AddPlane(const P3 &n, double d, double w)
    {
        const double v[4] = {n[0], n[1], n[2], d};
        int k = 0;
        for (int i = 0; i < 4; i++)
            for (int j = i; j < 4; j++)
                q[k++] += w * v[i] * v[j];
    }
    // The sum measures against the planes of both operands; a plane held by both counts twice.
    QuadricStruct operator+(const QuadricStruct &o) const
    {
        QuadricStruct r;
        for (int i = 0; i < 10; i++)
            r.q[i] = q[i] + o.q[i];
        return r;
    }
    // Off-diagonal entries are stored once, hence the factors of 2.
    double Eval(const P3 &p) const
    {
        const double x = p[0], y = p[1], z = p[2];
        return q[0] * x * x + 2 * q[1] * x * y + 2 * q[2] * x * z + 2 * q[3] * x + q[4] * y * y + 2 * q[5] * y * z +
               2 * q[6] * y + q[7] * z * z + 2 * q[8] * z + q[9];
    }
    /* The minimiser, when the 3x3 part is well conditioned. */
    bool Optimum(P3 &p) const
    {
        const double a = q[0], b = q[1], c = q[2], d = q[4], e = q[5], f = q[7];
        const double Det = a * (d * f - e * e) - b * (b * f - c * e) + c * (b * e - c * d);
        const double Tr = a + d + f;
        // Scaling by the cubed trace makes the test independent of the total weight: three
        // orthogonal unit planes give 1 against 2.7e-8. Parallel planes give a determinant near 0
        // and are refused, and the negated comparison also refuses NaN. On refusal p is left
        // untouched.
        if (!(std::fabs(Det) > 1e-9 * Tr * Tr * Tr))
            return false;
        // The gradient vanishes where the 3x3 part times p equals this vector; the lines below
        // solve that by Cramer's rule.
        const double r[3] = {-q[3], -q[6], -q[8]};
        p[0] = (r[0] * (d * f - e * e) - b * (r[1] * f - e * r[2]) + c * (r[1] * e - d * r[2])) / Det;
        p[1] = (a * (r[1] * f - e * r[2]) - r[0] * (b * f - c * e) + c * (b * r[2] - r[1] * c)) / Det;
        p[2] = (a * (d * r[2] - r[1] * e) - b * (b * r[2] - r[1] * c) + r[0] * (b * e - c * d)) / Det;
        return true;
    }
};

// Working state of the collapse loop. Dead triangles and vertices are flagged, not erased, so
// indices keep matching the tree's Verts and Tris. VTris may still name dead triangles, so readers
// must test TriAlive. Stamp counts the collapses a vertex has taken in.
struct MeshStruct {
    std::vector<P3> Pos;
    std::vector<std::array<int, 3>> Tris;
    std::vector<char> TriAlive, VAlive, Locked, Boundary;
    std::vector<std::vector<int>> VTris;
    std::vector<QuadricStruct> Q;
    std::vector<unsigned> Stamp;
    int AliveTris = 0;

    bool Has(int t, int v) const { return Tris[t][0] == v || Tris[t][1] == v || Tris[t][2] == v; }
    std::set<int> Neighbours(int v) const
    {
        std::set<int> n;
        for (int t : VTris[v])
            if (TriAlive[t])
                for (int w : Tris[t])
                    if (w != v)
                        n.insert(w);
        return n;
    }
    // The result is not normalised: its length is twice the triangle's area. Moved places one
    // vertex at To without changing the mesh; -1 matches no vertex and gives the normal as it
    // stands.
    P3 Normal(const std::array<int, 3> &t, int Moved, const P3 &To) const
    {
        auto At = [&](int v) { return v == Moved ? To : Pos[v]; };
        return Cross(Sub(At(t[1]), At(t[0])), Sub(At(t[2]), At(t[0])));
    }
};

// A snapshot of one edge: the cost and position hold only while the stamps Sa and Sb still equal
// those of a and b.
struct CandidateStruct {
    double Cost;
    int a, b;
    unsigned Sa, Sb;
    P3 p;
    // Equal costs are ordered by vertex index, so the order of collapses does not depend on the
    // heap.
    bool operator>(const CandidateStruct &o) const { return std::tie(Cost, a, b) > std::tie(o.Cost, o.a, o.b); }
};

/* Welds the triangles of PObj on the grid; false when none is left. */
bool Weld(const IPObjectStruct *PObj, int Depth, HDSTreeStruct *Tree)
{
    IPObjectStruct *Tri = GMConvertPolysToTriangles(PObj);
    if (Tri == nullptr)
        return false;
    double Min[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, Max[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    // The vertex loop ends at null or on coming back to the first vertex, so open and circular
    // lists both work.
    for (const IPPolygonStruct *Pl = Tri->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext)
            for (int k = 0; k < 3; k++)
                if (std::isfinite(V->Coord[k])) {
                    Min[k] = std::min(Min[k], V->Coord[k]);
                    Max[k] = std::max(Max[k], V->Coord[k]);
                }
    // The 0.0 covers input without finite coordinates, where the differences are minus infinity.
    double Extent = std::max({Max[0] - Min[0], Max[1] - Min[1], Max[2] - Min[2], 0.0});
    // The largest side is cut into 2^Depth cells: a side of 1 at depth 10 gives about 0.00098. The
    // clamp keeps the keys within long long, and a single point gets cell 1 to avoid dividing by
    // zero.
    double Cell = Extent > 0 ? Extent / std::ldexp(1.0, std::clamp(Depth, 1, 50)) : 1;
    std::map<std::array<long long, 3>, int> Ids;
    for (const IPPolygonStruct *Pl = Tri->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<int> v;
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext) {
            std::array<long long, 3> Key;
            bool Finite = true;
            for (int k = 0; k < 3; k++) {
                Finite = Finite && std::isfinite(V->Coord[k]);
                // With cell 0.25, offsets 0.30 and 0.36 both round to key 1 and weld, while 0.38
                // rounds to 2. Closeness alone does not weld two points.
                Key[k] = Finite ? std::llround((V->Coord[k] - Min[k]) / Cell) : 0;
            }
            // Leaving early keeps v short of three corners, so the size test below drops the
            // triangle.
            if (!Finite)
                break;
            // The first vertex to reach a grid key gives the welded vertex its position; later
            // ones only reuse its index.
            auto [It, New] = Ids.emplace(Key, static_cast<int>(Tree->Verts.size()));
            if (New)
                Tree->Verts.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
            v.push_back(It->second);
        }
        // Two corners in one cell leave a triangle without area, which would also put an edge from
        // a vertex to itself into the mesh.
        if (v.size() == 3 && v[0] != v[1] && v[1] != v[2] && v[2] != v[0])
            Tree->Tris.push_back({v[0], v[1], v[2]});
    }
    IPFreeObject(Tri);
    return !Tree->Tris.empty();
}

void Prepare(const HDSTreeStruct *Tree, MeshStruct &M)
{
    const std::size_t nv = Tree->Verts.size();
    M.Pos = Tree->Verts;
    M.Tris = Tree->Tris;
    M.TriAlive.assign(M.Tris.size(), 1);
    M.VAlive.assign(nv, 1);
    M.Locked.assign(nv, 0);
    M.Boundary.assign(nv, 0);
    M.VTris.assign(nv, {});
    M.Q.assign(nv, {});
    M.Stamp.assign(nv, 0);
    M.AliveTris = static_cast<int>(M.Tris.size());
    /* Directed edges: a manifold, consistently oriented edge has one each way. */
    std::map<std::pair<int, int>, std::vector<int>> Directed;
    for (std::size_t t = 0; t < M.Tris.size(); t++) {
        const auto &v = M.Tris[t];
        P3 n = M.Normal(v, -1, {});
        double l = Len(n);
        // A triangle without area has no plane to add, but it still enters the adjacency below.
        if (l > 0) {
            P3 u = {n[0] / l, n[1] / l, n[2] / l};
            for (int w : v)
                M.Q[w].AddPlane(u, -Dot(u, M.Pos[v[0]]), 1);
        }
        for (int i = 0; i < 3; i++) {
            M.VTris[v[i]].push_back(static_cast<int>(t));
            // Triangle (3, 7, 9) files 3 to 7, 7 to 9 and 9 to 3, so its neighbour across the
            // first edge must file 7 to 3.
            Directed[{v[i], v[(i + 1) % 3]}].push_back(static_cast<int>(t));
        }
    }
    for (const auto &[e, ts] : Directed) {
        auto Back = Directed.find({e.second, e.first});
        std::size_t nb = Back != Directed.end() ? Back->second.size() : 0;
        // Two triangles running an edge the same way mean more than two sheets or clashing
        // orientation. Locking both ends keeps CanCollapse away from such places.
        if (ts.size() > 1 || nb > 1)
            M.Locked[e.first] = M.Locked[e.second] = 1;
        else if (nb == 0) {
            /* A boundary edge: a plane through it across its triangle holds it. */
            M.Boundary[e.first] = M.Boundary[e.second] = 1;
            // For an edge along x of a triangle in z = 0 this gives the plane y = 0. Sliding along
            // the edge is free, while moving 0.1 off it costs 10 * 0.01 = 0.1, so straight
            // outlines thin out and corners hold.
            const auto &v = M.Tris[ts[0]];
            P3 d = Sub(M.Pos[e.second], M.Pos[e.first]), n = M.Normal(v, -1, {}), c = Cross(d, n);
            double l = Len(c);
            if (l > 0) {
                P3 u = {c[0] / l, c[1] / l, c[2] / l};
                for (int w : {e.first, e.second})
                    M.Q[w].AddPlane(u, -Dot(u, M.Pos[e.first]), 10);
            }
        }
    }
}

/* Where the merged vertex goes and what it costs. */
CandidateStruct Candidate(const MeshStruct &M, int a, int b)
{
    QuadricStruct Q = M.Q[a] + M.Q[b];
    P3 Mid = {(M.Pos[a][0] + M.Pos[b][0]) / 2, (M.Pos[a][1] + M.Pos[b][1]) / 2, (M.Pos[a][2] + M.Pos[b][2]) / 2};
    CandidateStruct c = {HUGE_VAL, a, b, M.Stamp[a], M.Stamp[b], Mid};
    P3 Opt;
    const double Reach = Len(Sub(M.Pos[a], M.Pos[b]));
    // Nearly parallel planes can meet far away, so the optimum counts only within one edge length
    // of the midpoint. Otherwise the cheapest of the two ends and the midpoint is taken.
    if (Q.Optimum(Opt) && Len(Sub(Opt, Mid)) <= Reach) {
        c.p = Opt;
        c.Cost = Q.Eval(Opt);
    } else
        for (const P3 &p : {M.Pos[a], M.Pos[b], Mid})
            if (double e = Q.Eval(p); e < c.Cost) {
                // The comparison is strict, so on a tie the earlier place stays: if all three cost
                // 0, a does not move.
                c.Cost = e;
                c.p = p;
            }
    // Rounding can push Eval slightly below zero, and the caller takes a square root.
    c.Cost = std::max(0.0, c.Cost);
    return c;
}

bool CanCollapse(const MeshStruct &M, int a, int b, const P3 &p)
{
    if (M.Locked[a] || M.Locked[b])
        return false;
    std::set<int> Opposite;
    int Shared = 0;
    for (int t : M.VTris[a])
        if (M.TriAlive[t] && M.Has(t, b)) {
            Shared++;
            for (int w : M.Tris[t])
                if (w != a && w != b)
                    Opposite.insert(w);
        }
    // An inner edge with both ends on the outline is refused, because merging them would pinch the
    // surface together at one vertex.
    if (Shared < 1 || Shared > 2 || (Shared == 2 && M.Boundary[a] && M.Boundary[b]))
        return false;
    std::set<int> Na = M.Neighbours(a), Nb = M.Neighbours(b), Common, All;
    for (int w : Na)
        if (w != b) {
            All.insert(w);
            if (Nb.count(w))
                Common.insert(w);
        }
    for (int w : Nb)
        if (w != a)
            All.insert(w);
    // The link condition: a common neighbour beyond the opposite corners would fold two separate
    // edges into one. The size test keeps the last shapes: a tetrahedron has two other vertices
    // around each edge and a lone triangle has one, so neither can collapse.
    if (Common != Opposite || All.size() <= (Shared == 2 ? 2u : 1u))
        return false;
    for (int v : {a, b})
        for (int t : M.VTris[v]) {
            // Triangles holding both ends vanish in the collapse, so only the surviving ones are
            // tested for flips.
            if (!M.TriAlive[t] || (M.Has(t, a) && M.Has(t, b)))
                continue;
            P3 n0 = M.Normal(M.Tris[t], v, M.Pos[v]), n1 = M.Normal(M.Tris[t], v, p);
            double l0 = Len(n0), l1 = Len(n1);
            // Refuses a triangle that shrinks to nothing or turns by more than about 84 degrees,
            // the angle with cosine 0.1. The negated test also refuses a NaN area.
            if (!(l1 > 1e-12 * l0) || Dot(n0, n1) < 0.1 * l0 * l1)
                return false;
        }
    return true;
}

// Merges b into a and expects CanCollapse to have agreed. Triangles with both vertices die, and
// the rest of b's are renamed to a and join its list.
void Collapse(MeshStruct &M, int a, int b, const P3 &p)
{
    for (int t : M.VTris[b]) {
        if (!M.TriAlive[t])
            continue;
        if (M.Has(t, a)) {
            M.TriAlive[t] = 0;
            M.AliveTris--;
            continue;
        }
        for (int &w : M.Tris[t])
            if (w == b)
                w = a;
        M.VTris[a].push_back(t);
    }
    auto &Ta = M.VTris[a];
    Ta.erase(std::remove_if(Ta.begin(), Ta.end(), [&](int t) { return !M.TriAlive[t]; }), Ta.end());
    M.VTris[b].clear();
    M.Pos[a] = p;
    // The merged vertex keeps the planes of everything merged so far, so errors are measured
    // against the input surface and not the last step.
    M.Q[a] = M.Q[a] + M.Q[b];
    M.Boundary[a] = M.Boundary[a] || M.Boundary[b];
    M.VAlive[b] = 0;
    // This outdates the waiting candidates that name a; those that name b fail on VAlive.
    M.Stamp[a]++;
}

} // namespace

// Returns null for anything but a polygon object and when no triangle survives welding. The tree
// keeps the welded mesh unchanged, since the loop works on the copy in M; the caller releases it
// with HDSFreeTree.
HDSTreeStruct *HDSCnvrtPObj2QTree(const IPObjectStruct *PObj, int Depth)
{
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj) || !IP_IS_POLYGON_OBJ(PObj))
        return nullptr;
    HDSTreeStruct *Tree = new HDSTreeStruct;
    if (!Weld(PObj, Depth, Tree)) {
        delete Tree;
        return nullptr;
    }
    MeshStruct M;
    Prepare(Tree, M);
    std::priority_queue<CandidateStruct, std::vector<CandidateStruct>, std::greater<CandidateStruct>> Heap;
    for (const auto &t : M.Tris)
        for (int i = 0; i < 3; i++)
            if (t[i] < t[(i + 1) % 3])
                Heap.push(Candidate(M, t[i], t[(i + 1) % 3]));
    double Error = 0;
    while (!Heap.empty()) {
        CandidateStruct c = Heap.top();
        Heap.pop();
        // Outdated entries are dropped here instead of being searched for in the heap. An edge
        // refused by CanCollapse comes back only after a collapse that keeps one of its ends.
        if (!M.VAlive[c.a] || !M.VAlive[c.b] || M.Stamp[c.a] != c.Sa || M.Stamp[c.b] != c.Sb ||
            !CanCollapse(M, c.a, c.b, c.p))
            continue;
        Collapse(M, c.a, c.b, c.p);
        // Costs of 0.01, 0.0025 and 0.04 are recorded as errors 0.1, 0.1 and 0.2. HDSThreshold
        // relies on errors that never fall.
        Error = std::max(Error, std::sqrt(c.Cost));
        Tree->Collapses.push_back({c.a, c.b, c.p, Error, M.AliveTris});
        // Only the edges of a changed cost. Its neighbours kept their positions, quadrics and
        // stamps, so their other candidates stay valid.
        for (int n : M.Neighbours(c.a))
            Heap.push(Candidate(M, c.a, n));
    }
    return Tree;
}
