/* Silhouettes, isoclines and polar silhouettes of a surface, traced over a
 * triangulated grid of its parameter plane: a field of the unit normal
 * (its component along the view less the cosine of the angle, or along the
 * ray from the eye) changes sign across the curve, and each grid edge
 * where it does holds one point of it, found on the edge by bisection. The
 * unit normal (its limit where a partial vanishes) keeps poles and
 * collapsed edges, where Su x Sv is zero, off the curves. */
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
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

/* The field of the unit normal N and the point S at (u, v). */
using NormalField = std::function<double(const CagdRType *N, const CagdRType *S)>;

class SilhGrid {
public:
    SilhGrid(const CagdSrfStruct *Srf, NormalField Field, int Cells) : Srf(Srf), Field(std::move(Field))
    {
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
    /* The field; 0 where the surface has no normal. */
    double F(double u, double v) const
    {
        CagdRType N[4], S[3];
        if (CagdSrfNormalToData(Srf, u, v, true, N) == nullptr)
            return 0.0;
        CagdSrfEvalE3(Srf, u, v, S);
        return Field(N + 1, S);
    }
    const CagdSrfStruct *Srf;
    NormalField Field;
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

/* The checks every tracer makes; false after a report. */
bool SurfaceAndVectorOk(const CagdSrfStruct *Srf, const CagdRType *Vec, bool NonZero)
{
    if (Srf == nullptr || Vec == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (CAGD_NUM_OF_PT_COORD(Srf->PType) < 3) {
        SymbFatalError(LIB_ERR_WRONG_PT_TYPE);
        return false;
    }
    if (NonZero && !(Vec[0] * Vec[0] + Vec[1] * Vec[1] + Vec[2] * Vec[2] > 0.0)) {
        SymbFatalError(LIB_ERR_ZERO_LENGTH_VEC);
        return false;
    }
    return true;
}

/* The zero lines of Field as polylines of S(u, v) or (u, v, 0). */
IPPolygonStruct *TraceNormalField(const CagdSrfStruct *Srf, NormalField Field, CagdRType Tolerance, CagdBType Euclidean)
{
    /* A fineness beyond the grid the bounds allow is taken at the bound. */
    const int Cells = static_cast<int>(std::clamp(std::ceil(Tolerance), 1.0, 512.0));
    SilhGrid G(Srf, std::move(Field), Cells);
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    for (const auto &Line : TraceSilhouettes(G)) {
        /* Crossings of edges that meet at a node on the curve are that   */
        /* node, once.                                                     */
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

/* The unit vector of a vector known not to be zero. */
std::array<double, 3> Unit(const CagdRType *V)
{
    const double l = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
    return {V[0] / l, V[1] / l, V[2] / l};
}

} // namespace

IPPolygonStruct *SymbSrfSilhouette(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Tolerance,
                                   CagdBType Euclidean)
{
    return SymbSrfIsocline(Srf, VDir, 90.0, Tolerance, Euclidean);
}

IPPolygonStruct *SymbSrfIsocline(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Angle, CagdRType Tolerance,
                                 CagdBType Euclidean)
{
    if (!SurfaceAndVectorOk(Srf, VDir, true))
        return nullptr;
    const std::array<double, 3> D = Unit(VDir);
    /* cos 90 degrees is 0 exactly, so the silhouette keeps the sign rule */
    /* of the normal's own component.                                     */
    const double c = Angle == 90.0 ? 0.0 : std::cos(Angle * M_PI / 180.0);
    return TraceNormalField(
        Srf, [D, c](const CagdRType *N, const CagdRType *) { return N[0] * D[0] + N[1] * D[1] + N[2] * D[2] - c; },
        Tolerance, Euclidean);
}

IPPolygonStruct *SymbSrfPolarSilhouette(const CagdSrfStruct *Srf, const CagdPType EyePt, CagdRType Tolerance,
                                        CagdBType Euclidean)
{
    if (!SurfaceAndVectorOk(Srf, EyePt, false))
        return nullptr;
    const std::array<double, 3> E = {EyePt[0], EyePt[1], EyePt[2]};
    /* The normal along the unit ray from the eye, so that the field's     */
    /* scale does not fall with the distance.                              */
    return TraceNormalField(
        Srf,
        [E](const CagdRType *N, const CagdRType *S) {
            const double R[3] = {S[0] - E[0], S[1] - E[1], S[2] - E[2]},
                         l = std::sqrt(R[0] * R[0] + R[1] * R[1] + R[2] * R[2]);
            return l > 0.0 ? (N[0] * R[0] + N[1] * R[1] + N[2] * R[2]) / l : 0.0;
        },
        Tolerance, Euclidean);
}
