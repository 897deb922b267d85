/* The axis-parallel box. */
#include <cmath>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

#include "prim_poly_internal.h"

IPObjectStruct *PrimGenBOXObject(const VrnVecType Pt, VrnRType WidthX, VrnRType WidthY, VrnRType WidthZ)
{
    if (WidthX == 0 || WidthY == 0 || WidthZ == 0 || !std::isfinite(WidthX * WidthY * WidthZ))
        return nullptr;
    /* Corner c has bit 0 for X, bit 1 for Y, bit 2 for Z. */
    VrnRType c[8][3];
    for (int i = 0; i < 8; i++) {
        c[i][0] = Pt[0] + (i & 1 ? WidthX : 0);
        c[i][1] = Pt[1] + (i & 2 ? WidthY : 0);
        c[i][2] = Pt[2] + (i & 4 ? WidthZ : 0);
    }
    /* Outward counter-clockwise faces for positive widths; an odd number */
    /* of negative widths mirrors the box, so the order is reversed.      */
    static const int Faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    bool Mirrored = (WidthX < 0) != ((WidthY < 0) != (WidthZ < 0));
    IPPolygonStruct *Pls = nullptr;
    for (int f = 5; f >= 0; f--) {
        VrnRType Quad[4][3];
        for (int k = 0; k < 4; k++) {
            int Corner = Faces[f][Mirrored ? 3 - k : k];
            for (int j = 0; j < 3; j++)
                Quad[k][j] = c[Corner][j];
        }
        Pls = PrimPolyFromPoints(Quad, 4, Pls);
    }
    return IPGenPOLYObject(Pls);
}
