/*
 * Turns an array of positions into one polygon, allocating the vertices last to first because each
 * new one is linked ahead of those before it.
 */
#include "vorn/ip_obj.h"

#include "prim_poly_internal.h"

IPPolygonStruct *PrimPolyFromPoints(const VrnRType (*Pts)[3], int N, IPPolygonStruct *Pnext)
{
    IPVertexStruct *V = nullptr;
    for (int i = N - 1; i >= 0; i--) {
        V = IPAllocVertex2(V);
        for (int k = 0; k < 3; k++)
            V->Coord[k] = Pts[i][k];
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, Pnext);
    // The plane is derived from the vertices, so it comes after they are attached.
    IPUpdatePolyPlane(Pl);
    return Pl;
}
