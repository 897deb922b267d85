/* The general box: a parallelepiped from a corner and three edges. */
#include <cmath>
#include <initializer_list>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

IPObjectStruct *PrimGenGBOXObject(const VrnVecType Pt, const VrnVecType Dx, const VrnVecType Dy, const VrnVecType Dz)
{
    // Dy x Dz; its dot product with Dx is the signed volume, negative for a left-handed set of
    // edges.
    VrnRType Cross[3] = {Dy[1] * Dz[2] - Dy[2] * Dz[1], Dy[2] * Dz[0] - Dy[0] * Dz[2], Dy[0] * Dz[1] - Dy[1] * Dz[0]};
    VrnRType Vol = Dx[0] * Cross[0] + Dx[1] * Cross[1] + Dx[2] * Cross[2];
    VrnRType Scale = 1;
    for (const VrnRType *d : {Dx, Dy, Dz})
        Scale *= std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Comparing with the product of the edge lengths makes the flatness test independent of the
    // box's size. A zero edge gives 0 > 0, which fails, and so does a NaN volume.
    if (!(std::fabs(Vol) > 1e-12 * Scale) || !std::isfinite(Vol))
        return nullptr;
    /* Corner k has the edges of its bits 0, 1, 2 added. */
    VrnRType C[8][3], In[3];
    for (int k = 0; k < 8; k++)
        for (int i = 0; i < 3; i++)
            C[k][i] = Pt[i] + ((k & 1) ? Dx[i] : 0) + ((k & 2) ? Dy[i] : 0) + ((k & 4) ? Dz[i] : 0);
    // The centre is inside for either handedness of the edges.
    for (int i = 0; i < 3; i++)
        In[i] = Pt[i] + (Dx[i] + Dy[i] + Dz[i]) / 2;
    // These orders only have to go round each face: PrimGenPolygon4Vrtx turns a face whose front
    // looks towards In.
    static const int Faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    IPPolygonStruct *Pls = nullptr;
    for (const auto &F : Faces)
        Pls = PrimGenPolygon4Vrtx(C[F[0]], C[F[1]], C[F[2]], C[F[3]], In, nullptr, Pls);
    return IPGenPOLYObject(Pls);
}
