/* Vertex welding on a uniform grid of the tolerance's size and the edge map
 * of a polygon list. */
#include "gm/gm_mesh_topo.h"

#include <algorithm>
#include <cmath>

// Turns a polygon list into indexed topology. Each polygon's vertex list, linear or circular, is
// flattened to a ring; the rings' points then pass through one welder in list order, so ids depend
// on that order, and the edge map is filled from the ids. Polygons, rings and id lists stay
// parallel by polygon index, which the per-vertex normal sums rely on.
std::vector<IPVertexStruct *> GMPolyRing(const IPPolygonStruct *Pl)
{
    std::vector<IPVertexStruct *> R;
    for (IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
        R.push_back(V);
        if (V->Pnext == Pl->PVertex)
            break;
    }
    return R;
}

GMPointWelder::GMPointWelder(VrnRType Tol) : Tol(Tol), Cell(2.0 * Tol) {}

int GMPointWelder::Add(const VrnRType Pt[3])
{
    const int64_t c[3] = {GMGridCell(Pt[0], Cell), GMGridCell(Pt[1], Cell), GMGridCell(Pt[2], Cell)};
    const VrnRType Tol2 = Tol * Tol;
    // Points within Tol lie at most one cell apart on each axis, so these 27 cells suffice: with
    // Tol 0.1 and cells of 0.2, x = 0.19 is in cell 0 and 0.21 in cell 1, yet they weld.
    for (int64_t i = c[0] - 1; i <= c[0] + 1; i++)
        for (int64_t j = c[1] - 1; j <= c[1] + 1; j++)
            for (int64_t k = c[2] - 1; k <= c[2] + 1; k++) {
                auto It = Grid.find(GMGridKey(i, j, k));
                if (It == Grid.end())
                    continue;
                for (int Id : It->second) {
                    const GMPt3 &q = Pts[Id];
                    const VrnRType d0 = q[0] - Pt[0], d1 = q[1] - Pt[1], d2 = q[2] - Pt[2];
                    // Only a cluster's first point is compared, so welding does not chain: for x =
                    // 0, 0.08, 0.16 and Tol 0.1 the third point starts a new cluster. A NaN
                    // coordinate fails the test and does so too.
                    if (d0 * d0 + d1 * d1 + d2 * d2 <= Tol2)
                        return Id;
                }
            }
    Pts.push_back({Pt[0], Pt[1], Pt[2]});
    Grid[GMGridKey(c[0], c[1], c[2])].push_back((int)Pts.size() - 1);
    return (int)Pts.size() - 1;
}

GMMeshTopoStruct GMMeshTopo(const IPPolygonStruct *Pls, VrnRType Tol)
{
    GMMeshTopoStruct T;
    VrnRType Min[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, Max[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const IPPolygonStruct *Pl = Pls; Pl != NULL; Pl = Pl->Pnext) {
        T.Polys.push_back(Pl);
        T.Rings.push_back(GMPolyRing(Pl));
        for (const IPVertexStruct *V : T.Rings.back())
            for (int k = 0; k < 3; k++) {
                Min[k] = std::min(Min[k], V->Coord[k]);
                Max[k] = std::max(Max[k], V->Coord[k]);
            }
    }
    if (Tol <= 0.0) {
        VrnRType Diag = 0.0;
        for (int k = 0; k < 3 && !T.Polys.empty(); k++)
            Diag += (Max[k] - Min[k]) * (Max[k] - Min[k]);
        // The floor keeps the cell size above zero when all points coincide, since the grid
        // divides by it.
        Tol = std::max(1e-9 * std::sqrt(Diag), 1e-300);
    }
    GMPointWelder W(Tol);
    for (size_t p = 0; p < T.Rings.size(); p++) {
        std::vector<int> Ids;
        for (const IPVertexStruct *V : T.Rings[p])
            Ids.push_back(W.Add(V->Coord));
        const size_t n = Ids.size();
        // The modulo adds the closing edge. A ring that repeats its first point at the end has one
        // id at both ends of that edge, so it is dropped.
        for (size_t k = 0; n >= 2 && k < n; k++)
            if (Ids[k] != Ids[(k + 1) % n])
                T.Edges[GMEdgeKey(Ids[k], Ids[(k + 1) % n])].push_back({(int)p, (int)k});
        T.Ids.push_back(std::move(Ids));
    }
    T.Pts = W.Points();
    return T;
}

namespace {

/* Newell's normal of a ring: twice the area along the unit normal. */
GMPt3 NewellNormal(const std::vector<IPVertexStruct *> &R)
{
    GMPt3 N = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < R.size(); i++) {
        const VrnRType *a = R[i]->Coord, *b = R[(i + 1) % R.size()]->Coord;
        N[0] += (a[1] - b[1]) * (a[2] + b[2]);
        N[1] += (a[2] - b[2]) * (a[0] + b[0]);
        N[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    return N;
}

} // namespace

bool GMRingNormal(const std::vector<IPVertexStruct *> &R, VrnRType N[3])
{
    const GMPt3 Nw = NewellNormal(R);
    const VrnRType L = std::sqrt(Nw[0] * Nw[0] + Nw[1] * Nw[1] + Nw[2] * Nw[2]);
    if (L <= 0.0 || !std::isfinite(L))
        return false;
    for (int k = 0; k < 3; k++)
        N[k] = Nw[k] / L;
    return true;
}

std::vector<GMPt3> GMAreaNormalsAtVertices(const GMMeshTopoStruct &T)
{
    std::vector<GMPt3> VN(T.Pts.size(), GMPt3{0.0, 0.0, 0.0});
    for (size_t p = 0; p < T.Rings.size(); p++) {
        const GMPt3 Nw = NewellNormal(T.Rings[p]);
        std::vector<int> Ids = T.Ids[p];
        // A polygon counts once per welded vertex: ids 4, 7, 9, 4 become 4, 7, 9, else vertex 4
        // would get the normal twice.
        std::sort(Ids.begin(), Ids.end());
        Ids.erase(std::unique(Ids.begin(), Ids.end()), Ids.end());
        for (int Id : Ids)
            for (int k = 0; k < 3; k++)
                VN[Id][k] += Nw[k];
    }
    return VN;
}
