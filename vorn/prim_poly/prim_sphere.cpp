/* The polygonal sphere: quads between latitude rings, triangles at the poles. */
#include <cmath>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

#include "prim_poly_internal.h"

namespace {

// Theta is measured from the +Z pole and Phi turns about Z from +X.
void SpherePoint(const VrnVecType Center, VrnRType Radius, VrnRType Theta, VrnRType Phi, VrnRType *p)
{
    p[0] = Center[0] + Radius * std::sin(Theta) * std::cos(Phi);
    p[1] = Center[1] + Radius * std::sin(Theta) * std::sin(Phi);
    p[2] = Center[2] + Radius * std::cos(Theta);
}

} // namespace

IPObjectStruct *PrimGenSPHEREObject(const VrnVecType Center, VrnRType Radius)
{
    if (!(Radius > 0) || !std::isfinite(Radius))
        return nullptr;
    // Half as many bands as steps around makes the angular steps about equal: 20 around gives 10
    // bands and 200 faces.
    int Around = PrimGetResolution(), Bands = Around / 2 > 1 ? Around / 2 : 2;
    IPPolygonStruct *Pls = nullptr;
    for (int i = Bands - 1; i >= 0; i--) {
        VrnRType t0 = M_PI * i / Bands, t1 = M_PI * (i + 1) / Bands;
        // Both loops run backwards because each face is put in front, so the list starts at the +Z
        // pole.
        for (int j = Around - 1; j >= 0; j--) {
            VrnRType p0 = 2 * M_PI * j / Around, p1 = 2 * M_PI * (j + 1) / Around;
            VrnRType q[4][3];
            int n = 0;
            /* From outside: down the meridian at p0, then up at p1. */
            SpherePoint(Center, Radius, t0, p0, q[n++]);
            SpherePoint(Center, Radius, t1, p0, q[n++]);
            // In the last band t1 is the -Z pole, and in the first t0 is the +Z pole; the second
            // copy of the pole is left out. With at least two bands no face loses both points, so
            // each has three or four vertices.
            if (i + 1 < Bands)
                SpherePoint(Center, Radius, t1, p1, q[n++]);
            if (i > 0)
                SpherePoint(Center, Radius, t0, p1, q[n++]);
            Pls = PrimPolyFromPoints(q, n, Pls);
        }
    }
    return IPGenPOLYObject(Pls);
}
