/* Silhouettes of a surface for a view direction, traced over a triangulated
 * grid of its parameter plane: the unit normal's component along the view
 * changes sign across the silhouette, and each grid edge where it does
 * holds one silhouette point, found on the edge by bisection. The unit
 * normal (its limit where a partial vanishes) keeps poles and collapsed
 * edges, where Su x Sv is zero, off the silhouette. */
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

namespace {

/* The grid's parameters in one direction: every distinct knot of the    */
/* domain kept, each span cut into pieces of about a Cells-th of the     */
/* domain (at least one).                                                  */
std::vector<double> GridParams(const CagdSrfStruct *Srf, bool U, double Min, double Max, int Cells)
{
    std::vector<double> Breaks = {Min};
    if (Srf->GType == CAGD_SBSPLINE_TYPE) {
        const CagdRType *KV = U ? Srf->UKnotVector : Srf->VKnotVector;
        const int n = (U ? Srf->ULength : Srf->VLength) + (U ? Srf->UOrder : Srf->VOrder) +
                      ((U ? Srf->UPeriodic : Srf->VPeriodic) ? (U ? Srf->UOrder : Srf->VOrder) - 1 : 0);
        for (int i = 0; i < n; i++)
            if (KV[i] > Breaks.back() && KV[i] < Max)
                Breaks.push_back(KV[i]);
    }
    Breaks.push_back(Max);
    std::vector<double> T = {Min};
    for (size_t s = 0; s + 1 < Breaks.size(); s++) {
        const int k = std::max(1, static_cast<int>(std::lround(Cells * (Breaks[s + 1] - Breaks[s]) / (Max - Min))));
        for (int i = 1; i <= k; i++)
            T.push_back(i == k ? Breaks[s + 1] : Breaks[s] + (Breaks[s + 1] - Breaks[s]) * i / k);
    }
    return T;
}

class SilhGrid {
public:
    SilhGrid(const CagdSrfStruct *Srf, const double *V, int Cells) : Srf(Srf)
    {
        const double l = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
        for (int c = 0; c < 3; c++)
            View[c] = V[c] / l;
        CagdRType U0, U1, V0, V1;
        CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
        Us = GridParams(Srf, true, U0, U1, Cells);
        Vs = GridParams(Srf, false, V0, V1, Cells);
        for (double v : Vs)
            for (double u : Us)
                Vals.push_back(F(u, v));
    }
    int Nu() const { return static_cast<int>(Us.size()); }
    int Nv() const { return static_cast<int>(Vs.size()); }
    int Node(int i, int j) const { return i + j * Nu(); }
    /* A value within Zero of 0 counts with the positive side: a        */
    /* silhouette along a grid line (a knot line, where the values are   */
    /* rounding noise about 0) then bounds the positive side, and the    */
    /* triangles beside it hold one line along it.                        */
    static bool Pos(double f) { return !(f < -Zero); }
    bool Pos(int n) const { return Pos(Vals[n]); }
    /* The silhouette point on the grid edge between nodes a and b. */
    std::pair<double, double> Crossing(int a, int b)
    {
        const auto Key = std::minmax(a, b);
        auto It = Cache.find(Key);
        if (It != Cache.end())
            return It->second;
        double ua = Us[a % Nu()], va = Vs[a / Nu()], ub = Us[b % Nu()], vb = Vs[b / Nu()], fa = Vals[a];
        for (int k = 0; k < 100 && std::hypot(ub - ua, vb - va) > 1e-15; k++) {
            const double um = (ua + ub) / 2, vm = (va + vb) / 2, fm = F(um, vm);
            if (Pos(fm) == Pos(fa))
                ua = um, va = vm, fa = fm;
            else
                ub = um, vb = vm;
        }
        return Cache[Key] = {(ua + ub) / 2, (va + vb) / 2};
    }

private:
    static constexpr double Zero = 1e-12;
    /* The unit normal along the view; 0 where the surface has no normal. */
    double F(double u, double v) const
    {
        CagdRType N[4];
        if (CagdSrfNormalToData(Srf, u, v, true, N) == nullptr)
            return 0.0;
        return N[1] * View[0] + N[2] * View[1] + N[3] * View[2];
    }
    const CagdSrfStruct *Srf;
    double View[3];
    std::vector<double> Us, Vs, Vals;
    std::map<std::pair<int, int>, std::pair<double, double>> Cache;
};

/* The segments of the grid's triangles (each cell cut along its diagonal */
/* from node (i, j) to (i + 1, j + 1)) between their edges of a sign     */
/* change, joined at shared edges into lines of edge points: open lines   */
/* from their ends first, then the closed ones (last point the first).    */
std::vector<std::vector<std::pair<double, double>>> TraceSilhouettes(SilhGrid &G)
{
    using Edge = std::pair<int, int>;
    std::vector<std::pair<Edge, Edge>> Segs;
    for (int j = 0; j + 1 < G.Nv(); j++)
        for (int i = 0; i + 1 < G.Nu(); i++) {
            const int a = G.Node(i, j), b = G.Node(i + 1, j), c = G.Node(i + 1, j + 1), d = G.Node(i, j + 1);
            const int Tris[2][3] = {{a, b, c}, {a, c, d}};
            for (const auto &T : Tris) {
                std::vector<Edge> Cut;
                for (int k = 0; k < 3; k++)
                    if (G.Pos(T[k]) != G.Pos(T[(k + 1) % 3]))
                        Cut.push_back(std::minmax(T[k], T[(k + 1) % 3]));
                if (Cut.size() == 2)
                    Segs.push_back({Cut[0], Cut[1]});
            }
        }
    std::map<Edge, std::vector<int>> Links;
    for (size_t s = 0; s < Segs.size(); s++) {
        Links[Segs[s].first].push_back(static_cast<int>(s));
        Links[Segs[s].second].push_back(static_cast<int>(s));
    }
    std::vector<bool> Used(Segs.size(), false);
    std::vector<std::vector<std::pair<double, double>>> Lines;
    auto Walk = [&](int s, Edge From) {
        std::vector<std::pair<double, double>> L = {G.Crossing(From.first, From.second)};
        Edge At = From;
        while (s >= 0 && !Used[s]) {
            Used[s] = true;
            At = Segs[s].first == At ? Segs[s].second : Segs[s].first;
            L.push_back(G.Crossing(At.first, At.second));
            int Next = -1;
            for (int t : Links[At])
                if (!Used[t])
                    Next = t;
            s = Next;
        }
        Lines.push_back(std::move(L));
    };
    for (auto &[E, Ss] : Links)
        if (Ss.size() == 1 && !Used[Ss[0]])
            Walk(Ss[0], E);
    for (size_t s = 0; s < Segs.size(); s++)
        if (!Used[s])
            Walk(static_cast<int>(s), Segs[s].first);
    return Lines;
}

} // namespace

IPPolygonStruct *SymbSrfSilhouette(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Tolerance,
                                   CagdBType Euclidean)
{
    if (Srf == nullptr || VDir == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (CAGD_NUM_OF_PT_COORD(Srf->PType) < 3) {
        SymbFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    if (!(VDir[0] * VDir[0] + VDir[1] * VDir[1] + VDir[2] * VDir[2] > 0.0)) {
        SymbFatalError(LIB_ERR_ZERO_LENGTH_VEC);
        return nullptr;
    }
    /* A fineness beyond the grid the bounds allow is taken at the bound. */
    const int Cells = static_cast<int>(std::clamp(std::ceil(Tolerance), 1.0, 512.0));
    SilhGrid G(Srf, VDir, Cells);
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    for (const auto &Line : TraceSilhouettes(G)) {
        /* Crossings of edges that meet at a node on the silhouette are   */
        /* that node, once.                                                */
        std::vector<std::pair<double, double>> L;
        for (const auto &P : Line)
            if (L.empty() || std::hypot(P.first - L.back().first, P.second - L.back().second) > 1e-12)
                L.push_back(P);
        if (L.size() < 2)
            continue;
        IPVertexStruct *VHead = nullptr, **VTail = &VHead;
        for (const auto &[u, v] : L) {
            IPVertexStruct *Vx = IPAllocVertex2(nullptr);
            if (Euclidean)
                CagdSrfEvalE3(Srf, u, v, Vx->Coord);
            else
                Vx->Coord[0] = u, Vx->Coord[1] = v, Vx->Coord[2] = 0.0;
            *VTail = Vx;
            VTail = &Vx->Pnext;
        }
        *Tail = IPAllocPolygon(0, VHead, nullptr);
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}
