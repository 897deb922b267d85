/* Vector products of the polygon and vector geometry. */
#include "vorn/geom_lib.h"

VrnRType GMVecDotProd(const VrnVecType V1, const VrnVecType V2)
{
    return V1[0] * V2[0] + V1[1] * V2[1] + V1[2] * V2[2];
}

void GMVecCrossProd(VrnVecType VRes, const VrnVecType V1, const VrnVecType V2)
{
    /* Through a copy, so that VRes may be V1 or V2. */
    VrnRType r[3] = {V1[1] * V2[2] - V1[2] * V2[1], V1[2] * V2[0] - V1[0] * V2[2], V1[0] * V2[1] - V1[1] * V2[0]};
    VRes[0] = r[0];
    VRes[1] = r[1];
    VRes[2] = r[2];
}
