/* Zero lines of a scalar field over a parameter plane, contoured on a grid. */
#include <algorithm>
#include <cmath>

#include "user/user_contour_grid.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace vrn_user {

namespace {

/* |Su x Sv| at (u, v). */
double NormalLength(const CagdSrfStruct *Srf, double u, double v)
{
    CagdRType Su[CAGD_MAX_PT_SIZE], Sv[CAGD_MAX_PT_SIZE];
    CagdSrfTangentToData(Srf, u, v, CAGD_CONST_U_DIR, false, Su);
    CagdSrfTangentToData(Srf, u, v, CAGD_CONST_V_DIR, false, Sv);
    const CagdRType *a = Su + 1, *b = Sv + 1; /* Coordinates follow the weight slot. */
    return std::sqrt(std::pow(a[1] * b[2] - a[2] * b[1], 2) + std::pow(a[2] * b[0] - a[0] * b[2], 2) +
                     std::pow(a[0] * b[1] - a[1] * b[0], 2));
}

} // namespace

// Rounds the cell counts up so that no cell is larger than Step: a range of 1 with step 0.3 gives
// 4 cells of 0.25. Step must be positive.
ContourGrid::ContourGrid(ContourField Field, double U0, double U1, double V0, double V1, double Step, double NumericTol)
    : ContourGrid(std::move(Field), U0, U1, V0, V1, (int)std::ceil((U1 - U0) / Step), (int)std::ceil((V1 - V0) / Step),
                  NumericTol)
{
}

ContourGrid::ContourGrid(ContourField Field, double U0, double U1, double V0, double V1, int Nu, int Nv,
                         double NumericTol)
    : Nu(std::max(2, Nu)), Nv(std::max(2, Nv)), Field(std::move(Field)), U0(U0), V0(V0), NumericTol(NumericTol)
{
    // The parameters hide the members here. this->Nu is the count raised to at least 2, and
    // this->Field is the usable function, since the parameter has been moved from.
    Du = (U1 - U0) / this->Nu;
    Dv = (V1 - V0) / this->Nv;
    // Nodes outnumber cells by one in each direction; the cast comes first so that the product is
    // not formed in int.
    Vals.resize((size_t)(this->Nu + 1) * (this->Nv + 1));
    for (int j = 0; j <= this->Nv; j++)
        for (int i = 0; i <= this->Nu; i++)
            Vals[Node(i, j)] = this->Field(U(i), V(j));
}

// Finds the zero on one grid edge by bisection and remembers it by edge number, so the two cells
// sharing an edge get the very same point and their segments meet exactly. The edge's end nodes
// must differ in sign, as they do for the edges TraceContours passes.
ContourUV ContourGrid::Crossing(int Edge)
{
    auto It = Cache.find(Edge);
    if (It != Cache.end())
        return It->second;
    // Edges along u are numbered first, Nu to a row, then those along v, Nu + 1 to a row. With Nu
    // = 4 and Nv = 3 the first 16 run along u; edge 18 is then number 2 along v and joins node (2,
    // 0) to node (2, 1).
    const bool AlongU = Edge < Nu * (Nv + 1);
    const int e = AlongU ? Edge : Edge - Nu * (Nv + 1), w = AlongU ? Nu : Nu + 1;
    const int i = e % w, j = e / w;
    ContourUV a = {U(i), V(j)}, b = AlongU ? ContourUV{U(i + 1), V(j)} : ContourUV{U(i), V(j + 1)};
    double fa = Vals[Node(i, j)];
    for (int k = 0; k < 60; k++) {
        const ContourUV m = {(a.u + b.u) / 2, (a.v + b.v) / 2};
        const double fm = Field(m.u, m.v);
        if (std::fabs(fm) <= NumericTol || std::hypot(b.u - a.u, b.v - a.v) < 1e-15) {
            a = b = m;
            break;
        }
        // a stays on the side of the first node's sign, so the zero remains between a and b.
        if ((fm < 0.0) == (fa < 0.0)) {
            a = m;
            fa = fm;
        } else
            b = m;
    }
    return Cache[Edge] = {(a.u + b.u) / 2, (a.v + b.v) / 2};
}

// Samples that are not finite are passed over; the result is 0 when none is finite.
double ContourGrid::MaxAbs() const
{
    double M = 0.0;
    for (double f : Vals)
        if (std::isfinite(f))
            M = std::max(M, std::fabs(f));
    return M;
}

std::vector<std::vector<ContourUV>> TraceContours(ContourGrid &G)
{

    /* Segments of each cell between the edges that change sign, joined  */
    /* at shared edges.                                                   */
    std::map<int, std::vector<int>> Links;
    std::vector<std::pair<int, int>> Segs;
    for (int j = 0; j < G.Nv; j++)
        for (int i = 0; i < G.Nu; i++) {
            /* Corners counter-clockwise from (i, j); edge k joins corner k */
            /* to corner k + 1.                                             */
            const bool P[4] = {G.Pos(i, j), G.Pos(i + 1, j), G.Pos(i + 1, j + 1), G.Pos(i, j + 1)};
            const int E[4] = {G.EdgeU(i, j), G.EdgeV(i + 1, j), G.EdgeU(i, j + 1), G.EdgeV(i, j)};
            std::vector<int> Cut;
            // Going once round the cell the sign changes an even number of times, so there are 0,
            // 2 or 4 cut edges.
            for (int k = 0; k < 4; k++)
                if (P[k] != P[(k + 1) % 4])
                    Cut.push_back(k);
            if (Cut.size() == 2)
                Segs.push_back({E[Cut[0]], E[Cut[1]]});
            else if (Cut.size() == 4) {
                /* A saddle cell: the centre's sign tells which corners     */
                /* the lines keep apart.                                     */
                const bool C = !(G.Center(i, j) < 0.0);
                // If the centre agrees with corner 0 it joins corners 0 and 2, so the lines cut
                // off corner 1 (edges 0 and 1) and corner 3 (edges 2 and 3). Otherwise corners 0
                // and 2 are the ones cut off.
                if (C == P[0]) {
                    Segs.push_back({E[0], E[1]});
                    Segs.push_back({E[2], E[3]});
                } else {
                    Segs.push_back({E[3], E[0]});
                    Segs.push_back({E[1], E[2]});
                }
            }
        }
    // An edge belongs to at most two cells and each cell uses it at most once, so it links one
    // segment at a line's end and two inside a line.
    for (size_t s = 0; s < Segs.size(); s++) {
        Links[Segs[s].first].push_back((int)s);
        Links[Segs[s].second].push_back((int)s);
    }
    std::vector<bool> Used(Segs.size(), false);
    std::vector<std::vector<ContourUV>> Lines;
    // Follows unused segments from edge From, starting with segment s, and stops where no unused
    // one is left. On a closed line the last point is the cached first one, so the ends are equal.
    auto Walk = [&](int s, int From) {
        std::vector<ContourUV> L = {G.Crossing(From)};
        int Edge = From;
        while (s >= 0 && !Used[s]) {
            Used[s] = true;
            Edge = Segs[s].first == Edge ? Segs[s].second : Segs[s].first;
            L.push_back(G.Crossing(Edge));
            int Next = -1;
            for (int t : Links[Edge])
                if (!Used[t])
                    Next = t;
            s = Next;
        }
        Lines.push_back(std::move(L));
    };
    /* Open lines from their boundary ends first, then the closed ones.   */
    for (auto &[Edge, Ss] : Links)
        if (Ss.size() == 1 && !Used[Ss[0]])
            Walk(Ss[0], Edge);
    // What is left has two segments at every edge, so any start will do. An open line started in
    // its middle would have come out in two parts.
    for (size_t s = 0; s < Segs.size(); s++)
        if (!Used[s])
            Walk((int)s, Segs[s].first);
    return Lines;
}

IPPolygonStruct *ContourPolylines(const CagdSrfStruct *Srf, const std::vector<std::vector<ContourUV>> &Lines,
                                  bool Euclidean)
{
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    // The largest normal length on a 17 by 17 sampling gives the scale for judging where the
    // normal vanishes, whatever the surface's size.
    double MaxN = 0.0;
    for (int i = 0; i <= 16; i++)
        for (int j = 0; j <= 16; j++)
            MaxN = std::max(MaxN, NormalLength(Srf, U0 + (U1 - U0) * i / 16, V0 + (V1 - V0) * j / 16));
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    IPVertexStruct *VHead = nullptr, **VTail = &VHead;
    int Count = 0;
    // Closes the run collected so far; fewer than two vertices make no line and are freed. Both
    // the list head and its tail pointer are reset so that the next run starts a new polyline.
    auto EndRun = [&]() {
        if (Count >= 2) {
            *Tail = IPAllocPolygon(1, VHead, nullptr);
            Tail = &(*Tail)->Pnext;
        } else
            IPFreeVertexList(VHead);
        VHead = nullptr;
        VTail = &VHead;
        Count = 0;
    };
    for (const std::vector<ContourUV> &L : Lines) {
        for (const ContourUV &p : L) {
            // Near a point where the surface loses its normal, such as a pole, the line is broken
            // and the point left out. The negated test also drops lengths that are not numbers,
            // and everything when MaxN is 0.
            if (!(NormalLength(Srf, p.u, p.v) > 1e-4 * MaxN)) {
                EndRun();
                continue;
            }
            IPVertexStruct *V = IPAllocVertex2(nullptr);
            if (Euclidean)
                CagdSrfEvalE3(Srf, p.u, p.v, V->Coord);
            else {
                V->Coord[0] = p.u;
                V->Coord[1] = p.v;
                V->Coord[2] = 0.0;
            }
            *VTail = V;
            VTail = &V->Pnext;
            Count++;
        }
        EndRun();
    }
    return Head;
}

} // namespace vrn_user
