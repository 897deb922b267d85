/*****************************************************************************
* Conversion of objects to another point type, representation, knot-vector  *
* kind or object kind.                                                      *
*****************************************************************************/
#ifndef IP_COERCE_H
#define IP_COERCE_H

#include "vorn/ip_types.h"

/* Target codes besides the point types (CAGD_PT_E1_TYPE to the last P     */
/* type): representations and knot-vector end conditions.                   */
enum {
    IP_COERCE_UNTRIMMED_TYPE = 5010,
    IP_COERCE_PERIODIC_TYPE = 5011,
    IP_COERCE_FLOAT_TYPE = 5012,
    IP_COERCE_OPEN_TYPE = 5013,
    IP_COERCE_POWER_TYPE = 5014,
    IP_COERCE_BEZIER_TYPE = 5015,
    IP_COERCE_BSPLINE_TYPE = 5016
};

/* A new object converting PObj (untouched) to NewType:                     */
/* - a point type: points, vectors and control points become a control     */
/*   point of that type (the Euclidean point kept when both types carry    */
/*   at least its coordinates; a new weight is 1); curves, surfaces and     */
/*   trimmed surfaces get control points of that type.                      */
/* - IP_OBJ_POINT, IP_OBJ_VECTOR of a point, vector or control point: its   */
/*   Euclidean point (x, y, z), a rational control point divided by its     */
/*   weight and missing coordinates zero (NULL for a zero weight);          */
/*   IP_OBJ_CTLPT: a control point's copy, a point or vector as E3.         */
/* - IP_COERCE_POWER/BEZIER/BSPLINE_TYPE: curves and surfaces in that       */
/*   representation, the same geometry (a B-spline as Bezier is the chain  */
/*   of its spans; to power only from Bezier or power).                     */
/* - IP_COERCE_OPEN/FLOAT_TYPE: B-spline (or Bezier) curves and surfaces    */
/*   with open, or non periodic, end conditions; the same geometry.         */
/* - IP_COERCE_UNTRIMMED_TYPE or IP_OBJ_SURFACE: a trimmed surface's        */
/*   surface; IP_OBJ_SURFACE of a curve: the curve as a constant surface.  */
/* - IP_OBJ_MULTIVAR: curves, surfaces and trivariates (each record of a  */
/*   chain) as multivariates of dimension 1, 2 and 3 with the same points, */
/*   orders and knots (periodic ones in their floating form).              */
/* - IP_OBJ_CURVE, IP_OBJ_SURFACE, IP_OBJ_TRIVAR of a multivariate whose   */
/*   records all have dimension 1, 2 or 3: the same geometry back.          */
/* - IP_OBJ_TRIVAR of a surface: the trivariate of one W layer (order 1), */
/*   the surface at every w.                                                */
/* - IP_OBJ_MODEL: surfaces, trimmed surfaces and lists of them as one     */
/*   model (MdlCnvrtTrimmedSrf2Mdl of them all; a surface is bounded by    */
/*   its four edges).                                                       */
/* - the object's own kind (curve, surface, trimmed surface, trivariate,   */
/*   multivariate, model): a copy.                                          */
/* NULL, with nothing reported, for a pair not listed (periodic end        */
/* conditions among them: closing a curve changes its geometry).            */
VRN_EXPORT IPObjectStruct *IPCoerceObjectTo(const IPObjectStruct *PObj, int NewType);

/* Points (E3), vectors (E3) and control points (their own type) share the */
/* point type with the most coordinates, rational when any of them is.     */
/* IPCoerceCommonSpace: that type over the members of the list PtObjList   */
/* and Space (a point type to start from, CAGD_PT_E1_TYPE for none);       */
/* CAGD_PT_NONE when a member is not a point, vector or control point, or  */
/* PtObjList is not a list. The list is not changed.                        */
/* IPCoercePtsListTo: the same type, and every member in place becomes a   */
/* control point of it (names kept); CAGD_PT_NONE, list unchanged, when    */
/* there is none.                                                           */
/* IPCoerceObjectPtTypeTo: a new control-point object of NewType for a     */
/* point, vector or control point (coordinates kept, a new weight 1, a     */
/* dropped weight divided out); NULL (reported) for anything else.         */
VRN_EXPORT int IPCoerceCommonSpace(const IPObjectStruct *PtObjList, int Space);
VRN_EXPORT int IPCoercePtsListTo(IPObjectStruct *PtObjList, int Space);
VRN_EXPORT IPObjectStruct *IPCoerceObjectPtTypeTo(const IPObjectStruct *PObj, int NewType);

#endif /* IP_COERCE_H */
