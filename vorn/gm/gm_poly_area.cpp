/* Area and enclosed volume of polygon objects. */
#include <cmath>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* Twice the vector area of a polygon (Newell's sum), circular lists too. */
void NewellSum(const IPPolygonStruct *Pl, VrnRType N[3])
{
    N[0] = N[1] = N[2] = 0;
    const IPVertexStruct *First = Pl->PVertex;
    for (const IPVertexStruct *V = First; V != nullptr; V = V->Pnext == First ? nullptr : V->Pnext) {
        const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : First;
        const VrnRType *a = V->Coord, *b = W->Coord;
        N[0] += (a[1] - b[1]) * (a[2] + b[2]);
        N[1] += (a[2] - b[2]) * (a[0] + b[0]);
        N[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
}

} // namespace

VrnRType GMPolyObjectArea(const IPObjectStruct *PObj, VrnBType Signed)
{
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj) || !IP_IS_POLYGON_OBJ(PObj))
        return 0;
    VrnRType Area = 0;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        VrnRType N[3];
        NewellSum(Pl, N);
        VrnRType a = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]) / 2;
        if (Signed && (Pl->Tags & IP_POLY_PLANE_TAG) &&
            N[0] * Pl->Plane[0] + N[1] * Pl->Plane[1] + N[2] * Pl->Plane[2] < 0)
            a = -a;
        Area += a;
    }
    return Area;
}

VrnRType GMPolyObjectVolume(const IPObjectStruct *PObj)
{
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj) || !IP_IS_POLYGON_OBJ(PObj))
        return 0;
    /* Divergence theorem: each polygon contributes its vector area times  */
    /* the height of one of its points, a third of it.                    */
    VrnRType Vol = 0;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        if (Pl->PVertex == nullptr)
            continue;
        VrnRType N[3];
        NewellSum(Pl, N);
        const VrnRType *p = Pl->PVertex->Coord;
        Vol += (N[0] * p[0] + N[1] * p[1] + N[2] * p[2]) / 6;
    }
    return Vol;
}
