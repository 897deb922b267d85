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
/* - IP_COERCE_POWER/BEZIER/BSPLINE_TYPE: curves and surfaces in that       */
/*   representation, the same geometry (a B-spline as Bezier is the chain  */
/*   of its spans; to power only from Bezier or power).                     */
/* - IP_COERCE_OPEN/FLOAT_TYPE: B-spline (or Bezier) curves and surfaces    */
/*   with open, or non periodic, end conditions; the same geometry.         */
/* - IP_COERCE_UNTRIMMED_TYPE or IP_OBJ_SURFACE: a trimmed surface's        */
/*   surface; IP_OBJ_SURFACE of a curve: the curve as a constant surface.  */
/* - the object's own kind (curve, surface, trimmed surface): a copy.      */
/* NULL, with nothing reported, for a pair not listed (periodic end        */
/* conditions among them: closing a curve changes its geometry).            */
VRN_EXPORT IPObjectStruct *IPCoerceObjectTo(const IPObjectStruct *PObj, int NewType);

#endif /* IP_COERCE_H */
