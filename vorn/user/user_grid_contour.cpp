/* Zero sets of scalar functions of the parameter plane over a grid. */
#include <algorithm>
#include <cmath>

#include "user/user_grid_contour.h"

namespace vorn_user {

// Samples F once at each of the (Nu + 1) x (Nv + 1) nodes, with i running fastest, so 4 x 3 cells
// give 20 values. Nu and Nv must be positive, since the spans are divided by them. The body calls
// this->F because the parameter F has been moved from.
ContourGrid::ContourGrid(GridFunc F, double U0, double U1, double V0, double V1, int Nu, int Nv, double NumericTol)
    : F(std::move(F)), Nu(Nu), Nv(Nv), U0(U0), V0(V0), Du((U1 - U0) / Nu), Dv((V1 - V0) / Nv), NumericTol(NumericTol)
{
    Vals.resize((size_t)(Nu + 1) * (Nv + 1));
    for (int j = 0; j <= Nv; j++)
        for (int i = 0; i <= Nu; i++)
            Vals[(size_t)i + (size_t)j * (Nu + 1)] = this->F(U0 + i * Du, V0 + j * Dv);
}

double ContourGrid::MaxAbs() const
{
    // Stays 0 when no node has a finite value.
    double M = 0.0;
    for (double f : Vals)
        if (std::isfinite(f))
            M = std::max(M, std::fabs(f));
    return M;
}

// Turns an edge number back into its start node and bisects F along that edge. With 4 x 3 cells
// the 16 edges along u come first, so edge 18 is number 2 of those along v, from node (2, 0) to
// (2, 1). The cache gives both cells at an edge the very same point.
GridUV ContourGrid::Crossing(int Edge)
{
    auto It = Cache.find(Edge);
    if (It != Cache.end())
        return It->second;
    const bool AlongU = Edge < Nu * (Nv + 1);
    const int e = AlongU ? Edge : Edge - Nu * (Nv + 1), w = AlongU ? Nu : Nu + 1;
    const int i = e % w, j = e / w;
    GridUV a = {U0 + i * Du, V0 + j * Dv}, b = AlongU ? GridUV{a.u + Du, a.v} : GridUV{a.u, a.v + Dv};
    double fa = Vals[(size_t)i + (size_t)j * (Nu + 1)];
    for (int k = 0; k < 60; k++) {
        const GridUV m = {(a.u + b.u) / 2, (a.v + b.v) / 2};
        const double fm = F(m.u, m.v);
        if (std::fabs(fm) <= NumericTol || std::hypot(b.u - a.u, b.v - a.v) < 1e-15) {
            a = b = m;
            break;
        }
        // Keeps a on the side of its own sign and b on the other. A NaN counts as not negative
        // here, just as it does in Pos.
        if ((fm < 0.0) == (fa < 0.0)) {
            a = m;
            fa = fm;
        } else
            b = m;
    }
    return Cache[Edge] = {(a.u + b.u) / 2, (a.v + b.v) / 2};
}

std::vector<std::vector<GridUV>> ContourGrid::TraceLines()
{
    /* Segments of each cell between the edges that change sign, joined  */
    /* at shared edges.                                                   */
    std::map<int, std::vector<int>> Links;
    std::vector<std::pair<int, int>> Segs;
    for (int j = 0; j < Nv; j++)
        for (int i = 0; i < Nu; i++) {
            /* Corners counter-clockwise from (i, j); edge k joins corner k */
            /* to corner k + 1.                                             */
            const bool P[4] = {Pos(i, j), Pos(i + 1, j), Pos(i + 1, j + 1), Pos(i, j + 1)};
            const int E[4] = {EdgeU(i, j), EdgeV(i + 1, j), EdgeU(i, j + 1), EdgeV(i, j)};
            // Going round the four corners the sign changes an even number of times, so Cut ends
            // with 0, 2 or 4 edges.
            std::vector<int> Cut;
            for (int k = 0; k < 4; k++)
                if (P[k] != P[(k + 1) % 4])
                    Cut.push_back(k);
            if (Cut.size() == 2)
                Segs.push_back({E[Cut[0]], E[Cut[1]]});
            else if (Cut.size() == 4) {
                /* A saddle cell: the centre's sign tells which corners     */
                /* the lines keep apart.                                     */
                const bool C = !(F(U0 + (i + 0.5) * Du, V0 + (j + 0.5) * Dv) < 0.0);
                // The centre agrees with corners 0 and 2, so these stay joined and the lines cut
                // off corners 1 and 3.
                if (C == P[0]) {
                    Segs.push_back({E[0], E[1]});
                    Segs.push_back({E[2], E[3]});
                } else {
                    Segs.push_back({E[3], E[0]});
                    Segs.push_back({E[1], E[2]});
                }
            }
        }
    for (size_t s = 0; s < Segs.size(); s++) {
        Links[Segs[s].first].push_back((int)s);
        Links[Segs[s].second].push_back((int)s);
    }
    std::vector<bool> Used(Segs.size(), false);
    std::vector<std::vector<GridUV>> Lines;
    // Follows unused segments from edge to edge. An edge borders at most two cells, so at most one
    // unused segment leads on. A closed line ends back on From, whose cached point repeats the
    // first exactly.
    auto Walk = [&](int s, int From) {
        std::vector<GridUV> L = {Crossing(From)};
        int Edge = From;
        while (s >= 0 && !Used[s]) {
            Used[s] = true;
            Edge = Segs[s].first == Edge ? Segs[s].second : Segs[s].first;
            L.push_back(Crossing(Edge));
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
    for (size_t s = 0; s < Segs.size(); s++)
        if (!Used[s])
            Walk((int)s, Segs[s].first);
    return Lines;
}

} // namespace vorn_user
