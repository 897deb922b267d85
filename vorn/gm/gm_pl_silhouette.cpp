/* Silhouette edges of a polygon mesh for one view: the edges between a
 * face seen from the front and one seen from the back. */
#include <cmath>
#include <vector>

#include "gm/gm_mesh_topo.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

IPObjectStruct *GMSilExtractSilDirect(const IPObjectStruct *PObj, const VrnMatType ViewMat)
{
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj) || !IP_IS_POLYGON_OBJ(PObj) || PObj->U.Pl == nullptr)
        return nullptr;
    const GMMeshTopoStruct T = GMMeshTopo(PObj->U.Pl, 0.0);
    /* The rotated normal's z: the normal along the view ViewMat takes to z. */
    std::vector<VrnRType> Z(T.Polys.size());
    std::vector<bool> Has(T.Polys.size());
    for (size_t p = 0; p < T.Polys.size(); p++) {
        VrnRType N[3];
        Has[p] = GMRingNormal(T.Rings[p], N);
        Z[p] = N[0] * ViewMat[0][2] + N[1] * ViewMat[1][2] + N[2] * ViewMat[2][2];
    }
    IPPolygonStruct *Segs = nullptr;
    for (const auto &E : T.Edges) {
        if (E.second.size() != 2)
            continue;
        const auto [p, k] = E.second[0];
        const int q = E.second[1].first;
        /* A face seen edge on (its unit normal across the view within   */
        /* rounding) is neither in front nor behind.                      */
        if (!Has[p] || !Has[q] || std::fabs(Z[p]) < 1e-12 || std::fabs(Z[q]) < 1e-12 || !(Z[p] * Z[q] < 0.0))
            continue;
        /* The welded positions, so that the pieces meet exactly. */
        const std::vector<int> &Ids = T.Ids[p];
        const GMPt3 &A = T.Pts[Ids[k]], &B = T.Pts[Ids[(k + 1) % Ids.size()]];
        IPVertexStruct *b = IPAllocVertex2(nullptr), *a = IPAllocVertex2(b);
        for (int c = 0; c < 3; c++) {
            a->Coord[c] = A[c];
            b->Coord[c] = B[c];
        }
        Segs = IPAllocPolygon(0, a, Segs);
    }
    if (Segs == nullptr)
        return nullptr;
    return IPGenPOLYLINEObject(GMMergePolylines(Segs, 0.0));
}
