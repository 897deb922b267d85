/* Trimmed surfaces from contours: the contours and the domain's boundary
 * become a planar graph (every crossing a vertex), its dangling edges are
 * pruned, its faces are traced, and each bounded face with the islands it
 * holds becomes one trimmed surface. */
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/trim_lib.h"

namespace {

struct CntrPt {
    double u, v;
};

// CrossSegs adds Splits in no particular order; the ends 0 and 1 join them, and the list is
// sorted, only when the graph's vertices are made.
struct CntrSeg {
    CntrPt a, b;
    std::vector<double> Splits; /* Parameters in [0, 1] of crossings. */
};

// Positive when b lies counter-clockwise of a; its size is the product of the lengths and the sine
// of the angle between them.
double Cross2(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

/* Liang-Barsky clipping of the segment to the box; false when nothing of */
/* it remains.                                                              */
bool ClipToBox(CntrPt &a, CntrPt &b, double U0, double U1, double V0, double V1)
{
    double t0 = 0.0, t1 = 1.0;
    const double du = b.u - a.u, dv = b.v - a.v;
    // The point a + t (b - a) is within side i when t * P[i] <= Q[i]; the sides run U0, U1, V0,
    // V1.
    const double P[4] = {-du, du, -dv, dv}, Q[4] = {a.u - U0, U1 - a.u, a.v - V0, V1 - a.v};
    for (int i = 0; i < 4; i++) {
        if (P[i] == 0.0) {
            // The segment runs parallel to this side: it is either wholly outside, or this side
            // sets no limit. One lying on the side has Q = 0 and stays.
            if (Q[i] < 0.0)
                return false;
            continue;
        }
        const double r = Q[i] / P[i];
        // A negative P enters through the side, a positive one leaves. From u = -1 to 3 in a box
        // 0..1, U0 gives t0 = 1/4 and U1 gives t1 = 2/4, leaving u = 0 to 1.
        if (P[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    // The old start is kept, since a is overwritten before b is computed from it.
    const CntrPt A = a;
    a = {A.u + t0 * du, A.v + t0 * dv};
    b = {A.u + t1 * du, A.v + t1 * dv};
    /* Points on the boundary stay exactly on it. */
    for (CntrPt *p : {&a, &b}) {
        p->u = std::min(std::max(p->u, U0), U1);
        p->v = std::min(std::max(p->v, V0), V1);
    }
    return true;
}

/* Records where each of the two segments is crossed by the other; a       */
/* collinear overlap splits each at the other's ends inside it.            */
void CrossSegs(CntrSeg &S, CntrSeg &T, double Eps)
{
    const double rx = S.b.u - S.a.u, ry = S.b.v - S.a.v, dx = T.b.u - T.a.u, dy = T.b.v - T.a.v;
    const double qx = T.a.u - S.a.u, qy = T.a.v - S.a.v;
    const double LenR = std::hypot(rx, ry), LenD = std::hypot(dx, dy), Denom = Cross2(rx, ry, dx, dy);
    // Dividing out both lengths would leave the sine of the angle, so the test for parallels
    // doesn't depend on how long the segments are.
    if (std::fabs(Denom) <= 1e-12 * LenR * LenD) {
        /* Parallel: only a collinear overlap matters. */
        if (std::fabs(Cross2(rx, ry, qx, qy)) > Eps * LenR)
            return;
        // Parameter of p's projection on the segment: 0 at its a, 1 at its b.
        auto Along = [](const CntrSeg &On, const CntrPt &p) {
            const double ux = On.b.u - On.a.u, uy = On.b.v - On.a.v;
            return ((p.u - On.a.u) * ux + (p.v - On.a.v) * uy) / (ux * ux + uy * uy);
        };
        // With S from u = 0 to 4 and T from 1 to 6 on one line, S is split at 1/4 by T.a, and T at
        // 3/5 by S.b; the other two parameters, 6/4 and -1/5, fall outside.
        for (const CntrPt &p : {T.a, T.b}) {
            const double t = Along(S, p);
            if (t > 0.0 && t < 1.0)
                S.Splits.push_back(t);
        }
        for (const CntrPt &p : {S.a, S.b}) {
            const double t = Along(T, p);
            if (t > 0.0 && t < 1.0)
                T.Splits.push_back(t);
        }
        return;
    }
    // Solves S.a + t r = T.a + s d; crossing both sides with d removes s, and crossing them with r
    // removes t.
    const double t = Cross2(qx, qy, dx, dy) / Denom, s = Cross2(qx, qy, rx, ry) / Denom;
    // Eps turned into each segment's own parameter, so that an end stopping short of the other
    // segment by up to Eps still meets it. The clamp below then puts the split on that end.
    const double Et = Eps / LenR, Es = Eps / LenD;
    if (t < -Et || t > 1.0 + Et || s < -Es || s > 1.0 + Es)
        return;
    S.Splits.push_back(std::min(std::max(t, 0.0), 1.0));
    T.Splits.push_back(std::min(std::max(s, 0.0), 1.0));
}

/* Points merged within Eps through a grid of cells of that size. */
class CntrPtIndex {
public:
    explicit CntrPtIndex(double Eps) : Eps(Eps) {}
    // Returns the index of a stored point within Eps, or appends p. A merged point keeps the
    // coordinates of the one stored first, and indices follow the order of insertion.
    int Find(const CntrPt &p)
    {
        const long long cu = (long long)std::floor(p.u / Eps), cv = (long long)std::floor(p.v / Eps);
        // Two points within Eps of each other are at most one cell apart on each axis, so these
        // nine cells suffice.
        for (long long i = cu - 1; i <= cu + 1; i++)
            for (long long j = cv - 1; j <= cv + 1; j++) {
                auto It = Cells.find(Key(i, j));
                if (It == Cells.end())
                    continue;
                // Different cells may share a key; the distance test decides, so a collision only
                // costs time.
                for (int Id : It->second)
                    if (std::hypot(Pts[Id].u - p.u, Pts[Id].v - p.v) <= Eps)
                        return Id;
            }
        Pts.push_back(p);
        Cells[Key(cu, cv)].push_back((int)Pts.size() - 1);
        return (int)Pts.size() - 1;
    }
    std::vector<CntrPt> Pts;

private:
    static unsigned long long Key(long long i, long long j)
    {
        return (unsigned long long)i * 0x9E3779B97F4A7C15ULL ^ (unsigned long long)j;
    }
    double Eps;
    std::unordered_map<unsigned long long, std::vector<int>> Cells;
};

// Shoelace sum over the closed cycle: positive when counter-clockwise, negative when clockwise.
// TrimSrfsFromContours tells faces from islands by this sign.
double LoopArea(const std::vector<CntrPt> &Pts, const std::vector<int> &Cycle)
{
    double A = 0.0;
    for (size_t i = 0, n = Cycle.size(); i < n; i++) {
        const CntrPt &p = Pts[Cycle[i]], &q = Pts[Cycle[(i + 1) % n]];
        A += p.u * q.v - q.u * p.v;
    }
    return A / 2.0;
}

// Counts the edges crossed by a ray from p towards +u; an odd count is inside. The half-open
// comparison counts a vertex at the ray's height once and skips horizontal edges, so the division
// never meets a zero.
bool StrictlyInside(const std::vector<CntrPt> &Pts, const std::vector<int> &Cycle, const CntrPt &p)
{
    bool In = false;
    for (size_t i = 0, n = Cycle.size(); i < n; i++) {
        const CntrPt &a = Pts[Cycle[i]], &b = Pts[Cycle[(i + 1) % n]];
        if ((a.v <= p.v) != (b.v <= p.v) && a.u + (p.v - a.v) / (b.v - a.v) * (b.u - a.u) > p.u)
            In = !In;
    }
    return In;
}

// Cycle holds point indices without repeating the first at the end; Area is signed, as LoopArea
// gives it.
struct CntrFace {
    std::vector<int> Cycle;
    double Area;
};

/* The faces whose boxes hold a point, through a grid of about one cell per */
/* face over the domain, so that finding the faces around n islands takes   */
/* about n tests rather than n^2.                                           */
class FaceBoxGrid {
public:
    FaceBoxGrid(const std::vector<CntrPt> &Pts, const std::vector<CntrFace> &Faces, double U0, double U1, double V0,
                double V1)
        : U0(U0), V0(V0), N(std::max(1, (int)std::sqrt((double)Faces.size()))), Du((U1 - U0) / N), Dv((V1 - V0) / N),
          Cells((size_t)N * N)
    {
        for (size_t f = 0; f < Faces.size(); f++) {
            double Lo[2] = {INFINITY, INFINITY}, Hi[2] = {-INFINITY, -INFINITY};
            for (int i : Faces[f].Cycle) {
                Lo[0] = std::min(Lo[0], Pts[i].u);
                Hi[0] = std::max(Hi[0], Pts[i].u);
                Lo[1] = std::min(Lo[1], Pts[i].v);
                Hi[1] = std::max(Hi[1], Pts[i].v);
            }
            // A face is listed in each cell its box touches, so a query reads a single cell. Ten
            // faces give N = 3, a grid of nine cells.
            for (int j = CellOf(Lo[1], V0, Dv); j <= CellOf(Hi[1], V0, Dv); j++)
                for (int i = CellOf(Lo[0], U0, Du); i <= CellOf(Hi[0], U0, Du); i++)
                    Cells[(size_t)j * N + i].push_back((int)f);
        }
    }
    // Gives candidates only: the boxes of these faces reach the cell, but p may still lie outside
    // the faces.
    const std::vector<int> &At(const CntrPt &p) const
    {
        return Cells[(size_t)CellOf(p.v, V0, Dv) * N + CellOf(p.u, U0, Du)];
    }

private:
    int CellOf(double x, double X0, double D) const
    {
        // A point on the domain's high side would fall in cell N and is pulled back to N - 1; an
        // axis without extent uses cell 0.
        return D > 0.0 ? std::min(N - 1, std::max(0, (int)std::floor((x - X0) / D))) : 0;
    }
    double U0, V0;
    // Must stay declared before Du, Dv and Cells, whose initialisers read it.
    int N;
    double Du, Dv;
    std::vector<std::vector<int>> Cells;
};

/* A closed linear UV curve through the cycle's points. */
TrimCrvStruct *CycleToLoop(const std::vector<CntrPt> &Pts, const std::vector<int> &Cycle)
{
    // One point more than the cycle, as the first is repeated to close the curve; i % (n - 1)
    // below brings the last index back to 0.
    const int n = (int)Cycle.size() + 1;
    CagdCrvStruct *Crv = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
    if (Crv == NULL)
        return NULL;
    for (int i = 0; i < n; i++) {
        const CntrPt &p = Pts[Cycle[i % (n - 1)]];
        Crv->Points[1][i] = p.u;
        Crv->Points[2][i] = p.v;
    }
    // For a triangle n = 4 and the knots are 0 0 1 2 3 3.
    for (int i = 0; i < n + 2; i++)
        Crv->KnotVector[i] = std::min(std::max(i - 1, 0), n - 1);
    return TrimCrvNew(TrimCrvSegNew(Crv, NULL));
}

} // namespace

// Without contours the four domain sides still form one face, giving a single surface over the
// whole domain. The list returned runs from the largest area, net of holes, to the smallest, and
// each surface gets its own copy of Srf.
TrimSrfStruct *TrimSrfsFromContours(const CagdSrfStruct *Srf, const IPPolygonStruct *Contours)
{
    if (Srf == NULL) {
        VornFatalErrorPrintf("TrimSrfsFromContours: no surface");
        return NULL;
    }
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    const double Diag = std::hypot(U1 - U0, V1 - V0), Eps = 1e-9 * Diag;
    // Written as a negation so that a NaN diagonal is refused too.
    if (!(Diag > 0.0) || !std::isfinite(Diag)) {
        VornFatalErrorPrintf("TrimSrfsFromContours: the surface's domain is empty");
        return NULL;
    }

    /* The segments: the domain's four sides, then the clipped contours. */
    std::vector<CntrSeg> Segs = {
        {{U0, V0}, {U1, V0}, {}}, {{U1, V0}, {U1, V1}, {}}, {{U1, V1}, {U0, V1}, {}}, {{U0, V1}, {U0, V0}, {}}};
    int Index = 1;
    // Only consecutive vertices are joined: a contour meant to be closed must repeat its first
    // point at the end.
    for (const IPPolygonStruct *Pl = Contours; Pl != NULL; Pl = Pl->Pnext, Index++)
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL && V->Pnext != NULL; V = V->Pnext) {
            CntrPt a = {V->Coord[0], V->Coord[1]}, b = {V->Pnext->Coord[0], V->Pnext->Coord[1]};
            if (!std::isfinite(a.u) || !std::isfinite(a.v) || !std::isfinite(b.u) || !std::isfinite(b.v)) {
                VornFatalErrorPrintf("TrimSrfsFromContours: contour %d has non-finite points", Index);
                return NULL;
            }
            // ClipToBox shortens a and b in place. Contours that merely touch the box leave a
            // piece of no length, which is dropped here.
            if (ClipToBox(a, b, U0, U1, V0, V1) && std::hypot(b.u - a.u, b.v - a.v) > Eps)
                Segs.push_back({a, b, {}});
        }

    /* Crossings, pairing only segments whose boxes overlap in u. */
    std::vector<int> Order(Segs.size());
    std::iota(Order.begin(), Order.end(), 0);
    auto MinU = [&Segs](int i) { return std::min(Segs[i].a.u, Segs[i].b.u); };
    auto MaxU = [&Segs](int i) { return std::max(Segs[i].a.u, Segs[i].b.u); };
    std::sort(Order.begin(), Order.end(), [&](int i, int j) { return MinU(i) < MinU(j); });
    for (size_t i = 0; i < Order.size(); i++) {
        const int s = Order[i];
        const double Hi = MaxU(s) + Eps, SLo = std::min(Segs[s].a.v, Segs[s].b.v) - Eps,
                     SHi = std::max(Segs[s].a.v, Segs[s].b.v) + Eps;
        // In order of lowest u, the first segment starting beyond Hi ends the search, since those
        // after it start no further left.
        for (size_t j = i + 1; j < Order.size() && MinU(Order[j]) <= Hi; j++) {
            CntrSeg &T = Segs[Order[j]];
            if (std::max(T.a.v, T.b.v) < SLo || std::min(T.a.v, T.b.v) > SHi)
                continue;
            CrossSegs(Segs[s], T, Eps);
        }
    }

    /* Vertices and undirected edges of the graph. */
    CntrPtIndex Pts(Eps);
    // Used as a set, with the smaller index first: segments that overlap contribute their common
    // stretch once, whichever way they run.
    std::map<std::pair<int, int>, bool> EdgeSet;
    for (CntrSeg &S : Segs) {
        // With both ends added and the list sorted, consecutive splits bound the edges. Splits
        // that merge into one vertex give equal indices and make no edge.
        S.Splits.push_back(0.0);
        S.Splits.push_back(1.0);
        std::sort(S.Splits.begin(), S.Splits.end());
        int Prev = -1;
        for (double t : S.Splits) {
            const int Id = Pts.Find({S.a.u + t * (S.b.u - S.a.u), S.a.v + t * (S.b.v - S.a.v)});
            if (Prev >= 0 && Prev != Id)
                EdgeSet[{std::min(Prev, Id), std::max(Prev, Id)}] = true;
            Prev = Id;
        }
    }
    const int NumPts = (int)Pts.Pts.size();
    std::vector<std::vector<int>> Adj(NumPts);
    for (const auto &E : EdgeSet) {
        Adj[E.first.first].push_back(E.first.second);
        Adj[E.first.second].push_back(E.first.first);
    }

    /* Dangling edges bound nothing: peel vertices of one edge away. */
    std::vector<int> Stack;
    for (int i = 0; i < NumPts; i++)
        if (Adj[i].size() == 1)
            Stack.push_back(i);
    while (!Stack.empty()) {
        const int i = Stack.back();
        Stack.pop_back();
        // The vertex may have lost its last edge since it was pushed: both ends of a lone segment
        // are on the stack, and peeling one empties the other.
        if (Adj[i].size() != 1)
            continue;
        const int j = Adj[i][0];
        Adj[i].clear();
        Adj[j].erase(std::find(Adj[j].begin(), Adj[j].end(), i));
        // Peeling goes on along a dangling chain until it reaches a vertex that keeps two or more
        // edges.
        if (Adj[j].size() == 1)
            Stack.push_back(j);
    }

    /* Neighbours counter-clockwise by angle; connected components. */
    const std::vector<CntrPt> &P = Pts.Pts;
    // Each component is labelled by its lowest vertex index; vertices left without edges keep -1.
    std::vector<int> Comp(NumPts, -1);
    for (int i = 0; i < NumPts; i++) {
        std::sort(Adj[i].begin(), Adj[i].end(), [&](int a, int b) {
            return std::atan2(P[a].v - P[i].v, P[a].u - P[i].u) < std::atan2(P[b].v - P[i].v, P[b].u - P[i].u);
        });
        if (Comp[i] >= 0 || Adj[i].empty())
            continue;
        Stack = {i};
        Comp[i] = i;
        while (!Stack.empty()) {
            const int k = Stack.back();
            Stack.pop_back();
            for (int m : Adj[k])
                if (Comp[m] < 0) {
                    Comp[m] = i;
                    Stack.push_back(m);
                }
        }
    }

    /* Faces, each traced with the face on its left: from the half-edge    */
    /* a -> b on to the neighbour of b just clockwise of a.                 */
    std::vector<CntrFace> Bounded, Islands;
    // Half-edges already traced. An edge is walked once in each direction, for the face on either
    // side of it.
    std::map<std::pair<int, int>, bool> Used;
    const double AreaTol = 1e-18 * Diag * Diag;
    for (int a0 = 0; a0 < NumPts; a0++)
        for (int b0 : Adj[a0]) {
            if (Used.count({a0, b0}))
                continue;
            CntrFace F;
            int a = a0, b = b0;
            while (!Used.count({a, b})) {
                Used[{a, b}] = true;
                F.Cycle.push_back(a);
                const std::vector<int> &N = Adj[b];
                const size_t k = std::find(N.begin(), N.end(), a) - N.begin();
                a = b;
                // The list is counter-clockwise, so the entry before a is the next one clockwise;
                // adding N.size() keeps the unsigned index from wrapping at k = 0. Pruning left at
                // least two neighbours, so the trace never turns straight back.
                b = N[(k + N.size() - 1) % N.size()];
            }
            F.Area = LoopArea(P, F.Cycle);
            // Bounded faces come out counter-clockwise, hence positive, and a component's outer
            // outline clockwise. Point 0 is the corner (U0, V0), inserted first, so Comp[0] is the
            // component of the domain's boundary.
            if (F.Area > AreaTol)
                Bounded.push_back(std::move(F));
            else if (F.Area < -AreaTol && Comp[F.Cycle[0]] != Comp[0])
                Islands.push_back(std::move(F)); /* The domain's outside is dropped. */
        }

    /* Each island is a hole of the smallest face of another component     */
    /* around it.                                                           */
    std::vector<std::vector<int>> Holes(Bounded.size());
    // Starts as the full area of each face and is reduced by its holes below.
    std::vector<double> Area(Bounded.size());
    for (size_t f = 0; f < Bounded.size(); f++)
        Area[f] = Bounded[f].Area;
    const FaceBoxGrid Boxes(P, Bounded, U0, U1, V0, V1);
    for (size_t h = 0; h < Islands.size(); h++) {
        // One vertex stands for the whole island: crossings became shared vertices, so separate
        // components do not cross.
        const CntrPt &p = P[Islands[h].Cycle[0]];
        int Best = -1;
        // The full area is compared, not the one net of holes, so of nested faces the innermost
        // wins. The cheap tests come before StrictlyInside.
        for (int f : Boxes.At(p))
            if (Comp[Bounded[f].Cycle[0]] != Comp[Islands[h].Cycle[0]] &&
                (Best < 0 || Bounded[f].Area < Bounded[Best].Area) && StrictlyInside(P, Bounded[f].Cycle, p))
                Best = f;
        if (Best >= 0) {
            Holes[Best].push_back((int)h);
            // An island's area is negative, so adding it subtracts the hole: 1 with an island of
            // -0.25 leaves 0.75.
            Area[Best] += Islands[h].Area;
        }
    }

    std::vector<int> ByArea(Bounded.size());
    std::iota(ByArea.begin(), ByArea.end(), 0);
    // Stable, so faces of equal area keep the order they were traced in.
    std::stable_sort(ByArea.begin(), ByArea.end(), [&Area](int i, int j) { return Area[i] > Area[j]; });
    TrimSrfStruct *Head = NULL, **Tail = &Head;
    for (int f : ByArea) {
        // The outer loop comes first and its holes follow. As outer loops run counter-clockwise
        // and holes clockwise, the kept region lies left of each.
        TrimCrvStruct *Loops = CycleToLoop(P, Bounded[f].Cycle), **LTail = &Loops->Pnext;
        for (int h : Holes[f]) {
            *LTail = CycleToLoop(P, Islands[h].Cycle);
            LTail = &(*LTail)->Pnext;
        }
        *Tail = TrimSrfNew(CagdSrfCopy(Srf), Loops, true);
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}
