/* Extrusion of polygons and polylines along a vector. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

#include "prim_poly_internal.h"

namespace {

using LoopPt = std::vector<VrnRType>;

/* The polygon's vertex positions in order (circular lists too). */
std::vector<LoopPt> Positions(const IPPolygonStruct *Pl)
{
    std::vector<LoopPt> r;
    const IPVertexStruct *First = Pl->PVertex;
    // The walk ends at a null link, or when the next vertex is the first again. A polygon without
    // vertices gives an empty result.
    for (const IPVertexStruct *V = First; V != nullptr; V = V->Pnext == First ? nullptr : V->Pnext)
        r.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
    return r;
}

/* Newell's normal of a closed loop of points. */
void LoopNormal(const std::vector<LoopPt> &P, VrnRType N[3])
{
    // The sum points to the side from which the loop runs counter-clockwise, and its length is
    // twice the enclosed area. The unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0) gives (0,0,2).
    N[0] = N[1] = N[2] = 0;
    for (std::size_t i = 0; i < P.size(); i++) {
        const LoopPt &a = P[i], &b = P[(i + 1) % P.size()];
        N[0] += (a[1] - b[1]) * (a[2] + b[2]);
        N[1] += (a[2] - b[2]) * (a[0] + b[0]);
        N[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
}

// Side face over the edge a to b, swept by d. If the loop runs counter-clockwise about d, the
// order a, b, b+d, a+d turns the face outward.
IPPolygonStruct *Quad(const LoopPt &a, const LoopPt &b, const VrnVecType d, IPPolygonStruct *Pnext)
{
    VrnRType q[4][3];
    for (int i = 0; i < 3; i++) {
        q[0][i] = a[i];
        q[1][i] = b[i];
        q[2][i] = b[i] + d[i];
        q[3][i] = a[i] + d[i];
    }
    return PrimPolyFromPoints(q, 4, Pnext);
}

// One cap with the loop's own vertices, shifted by Offset unless that is null. Reversed walks the
// loop backwards, which makes the face look the other way.
IPPolygonStruct *Loop(const std::vector<LoopPt> &P, const VrnRType *Offset, bool Reversed, IPPolygonStruct *Pnext)
{
    std::vector<VrnRType> Buf;
    for (std::size_t k = 0; k < P.size(); k++) {
        const LoopPt &p = P[Reversed ? P.size() - 1 - k : k];
        for (int i = 0; i < 3; i++)
            Buf.push_back(p[i] + (Offset != nullptr ? Offset[i] : 0));
    }
    // Buf holds x, y, z triples without gaps, so it can be read as rows of three.
    return PrimPolyFromPoints(reinterpret_cast<const VrnRType(*)[3]>(Buf.data()), static_cast<int>(P.size()), Pnext);
}

} // namespace

// The result is a polygon object for polylines too, but those give side faces only and ignore
// Bases.
IPObjectStruct *PrimGenEXTRUDEObject(const IPObjectStruct *PObj, const VrnVecType Dir, int Bases)
{
    // Writing the length test as !(length > 0) refuses a NaN in Dir as well as a zero vector.
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj) || (PObj->Tags & 3u) > 1 ||
        !(std::sqrt(Dir[0] * Dir[0] + Dir[1] * Dir[1] + Dir[2] * Dir[2]) > 0))
        return nullptr;
    bool Closed = IP_IS_POLYGON_OBJ(PObj);
    IPPolygonStruct *Pls = nullptr;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<LoopPt> P = Positions(Pl);
        // A polygon that is too short is skipped without failing the call; null comes back only if
        // no polygon yields a face.
        if (P.size() < (Closed ? 3u : 2u))
            continue;
        if (Closed) {
            /* Walk the loop counter-clockwise about Dir: the sides face out. */
            VrnRType N[3];
            LoopNormal(P, N);
            // If Dir lies in the loop's plane the product is zero and the given order stays.
            if (N[0] * Dir[0] + N[1] * Dir[1] + N[2] * Dir[2] < 0)
                std::reverse(P.begin(), P.end());
        }
        // An open polyline has one edge fewer, so the modulo below does not wrap for it. A
        // triangle gives 3 sides, and 5 faces with both caps.
        std::size_t Edges = Closed ? P.size() : P.size() - 1;
        for (std::size_t i = 0; i < Edges; i++)
            Pls = Quad(P[i], P[(i + 1) % P.size()], Dir, Pls);
        // After the turn above the loop faces along Dir, so the bottom must be walked backwards to
        // face away from the body.
        if (Closed && (Bases & PRIM_CAP_BOTTOM))
            Pls = Loop(P, nullptr, true, Pls);
        if (Closed && (Bases & PRIM_CAP_TOP))
            Pls = Loop(P, Dir, false, Pls);
    }
    return Pls != nullptr ? IPGenPOLYObject(Pls) : nullptr;
}
