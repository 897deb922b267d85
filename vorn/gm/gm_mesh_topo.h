/* Vertex welding and edge adjacency of polygon lists: the shared ground of
 * the mesh analyses (importance, curvature, regularising). Internal to the
 * kernel. */
#ifndef GM_MESH_TOPO_H
#define GM_MESH_TOPO_H

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vorn/ip_types.h"

using GMPt3 = std::array<VrnRType, 3>;

/* The vertices of a polygon in order, its list linear or circular. */
std::vector<IPVertexStruct *> GMPolyRing(const IPPolygonStruct *Pl);

/* Points merged into clusters: a point joins the first cluster whose       */
/* representative (its first point) lies within Tol, else starts a new one.  */
/* Tol must be positive. Ids count from 0 in order of creation.             */
class GMPointWelder {
public:
    explicit GMPointWelder(VrnRType Tol);
    int Add(const VrnRType Pt[3]);
    const std::vector<GMPt3> &Points() const { return Pts; }

private:
    VrnRType Tol, Cell;
    std::vector<GMPt3> Pts;
    std::unordered_map<uint64_t, std::vector<int>> Grid;
};

/* The grid cell of coordinate x for cells of size Cell > 0, and the hash  */
/* key of a cell. Far-out cells share the end cells and NaN falls in cell  */
/* 0: users test distances.                                                 */
inline int64_t GMGridCell(VrnRType x, VrnRType Cell)
{
    const VrnRType c = std::floor(x / Cell);
    if (std::isnan(c))
        return 0;
    return c > 1e15 ? (int64_t)1e15 : c < -1e15 ? (int64_t)-1e15 : (int64_t)c;
}
inline uint64_t GMGridKey(int64_t i, int64_t j, int64_t k)
{
    uint64_t h = 1469598103934665603ull;
    for (int64_t c : {i, j, k}) {
        h ^= static_cast<uint64_t>(c);
        h *= 1099511628211ull;
        h ^= h >> 29;
    }
    return h;
}

/* A polygon list with welded vertex ids: Ids[p][k] is the cluster of the   */
/* k-th vertex of polygon p (Rings[p][k]); Edges maps an unordered id pair  */
/* to the (polygon, k) uses of the edge from vertex k to vertex k + 1.       */
/* Edges whose two ends weld together are left out.                          */
struct GMMeshTopoStruct {
    std::vector<const IPPolygonStruct *> Polys;
    std::vector<std::vector<IPVertexStruct *>> Rings;
    std::vector<std::vector<int>> Ids;
    std::vector<GMPt3> Pts;
    std::unordered_map<uint64_t, std::vector<std::pair<int, int>>> Edges;
};

/* Builds the topology of the polygons of Pls, welding within Tol; a Tol not */
/* positive welds within 1e-9 of the list's bounding-box diagonal.            */
GMMeshTopoStruct GMMeshTopo(const IPPolygonStruct *Pls, VrnRType Tol);

/* The key of the unordered edge {a, b}. */
inline uint64_t GMEdgeKey(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

/* Per welded vertex of T, the sum of Newell's normals (twice the area    */
/* along the unit normal) of the polygons using it.                          */
std::vector<GMPt3> GMAreaNormalsAtVertices(const GMMeshTopoStruct &T);

/* The unit normal of a vertex ring by Newell's rule; false when it has no   */
/* area.                                                                      */
bool GMRingNormal(const std::vector<IPVertexStruct *> &Ring, VrnRType N[3]);

#endif /* GM_MESH_TOPO_H */
