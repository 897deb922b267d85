/* Intersection curves of polygon objects. */
#include "vorn/bool_lib.h"
#include "vorn/ip_obj.h"

#include "bi_common.h"

IPObjectStruct *BiPolySelfIntersection(void **Args)
{
    return BooleanSELF(BiObj(Args, 0));
}

IPObjectStruct *BiPolyPolyIntersection(void **Args)
{
    const IPObjectStruct *A = BiObj(Args, 0), *B = BiObj(Args, 1);
    /* Polylines and point lists bound no area: closing them would invent faces. */
    if (!IP_IS_POLYGON_OBJ(A) || !IP_IS_POLYGON_OBJ(B)) {
        BoolFatalError(BOOL_ERR_NO_POLY_OBJ);
        return nullptr;
    }
    IPPolygonStruct *Pls = BoolInterPolyPoly(A->U.Pl, B->U.Pl);
    return Pls != nullptr ? IPGenPOLYLINEObject(Pls) : nullptr;
}
