/* Single polygons of three or four given vertices. */
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

#include "prim_poly_internal.h"

namespace {

// n may be at most 4, the size of the local arrays. A null Vin keeps the given order.
IPPolygonStruct *FromVertices(const VrnRType *const *V, int n, const VrnVecType Vin, VrnBType *VrtcsRvrsd,
                              IPPolygonStruct *Pnext)
{
    VrnRType Pts[4][3];
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 3; k++)
            Pts[i][k] = V[i][k];
    // Built in the given order first, because the sign of its plane is what tells the side of Vin.
    IPPolygonStruct *Pl = PrimPolyFromPoints(Pts, n, Pnext);
    bool Reverse = false;
    if (Vin != nullptr) {
        const VrnRType *p = Pl->Plane;
        // A positive value means the normal points towards Vin. The square z = 0 with plane
        // (0,0,1,0) gives 1 for Vin (0.5,0.5,1) and is reversed; a Vin on the plane gives 0 and is
        // not.
        Reverse = p[0] * Vin[0] + p[1] * Vin[1] + p[2] * Vin[2] + p[3] > 0;
    }
    if (Reverse) {
        // Pnext must survive this call, as it is linked again behind the rebuilt polygon.
        IPFreePolygon(Pl);
        VrnRType Rev[4][3];
        for (int i = 0; i < n; i++)
            for (int k = 0; k < 3; k++)
                Rev[i][k] = Pts[n - 1 - i][k];
        // Rebuilding sets the plane anew, so the normal agrees with the reversed order.
        Pl = PrimPolyFromPoints(Rev, n, Pnext);
    }
    if (VrtcsRvrsd != nullptr)
        *VrtcsRvrsd = Reverse;
    return Pl;
}

} // namespace

IPPolygonStruct *PrimGenPolygon3Vrtx(const VrnVecType V1, const VrnVecType V2, const VrnVecType V3,
                                     const VrnVecType Vin, VrnBType *VrtcsRvrsd, IPPolygonStruct *Pnext)
{
    const VrnRType *V[3] = {V1, V2, V3};
    return FromVertices(V, 3, Vin, VrtcsRvrsd, Pnext);
}

IPPolygonStruct *PrimGenPolygon4Vrtx(const VrnVecType V1, const VrnVecType V2, const VrnVecType V3, const VrnVecType V4,
                                     const VrnVecType Vin, VrnBType *VrtcsRvrsd, IPPolygonStruct *Pnext)
{
    const VrnRType *V[4] = {V1, V2, V3, V4};
    return FromVertices(V, 4, Vin, VrtcsRvrsd, Pnext);
}
