/*****************************************************************************
* Polygonal Booleans: intersection curves of polygon meshes.                 *
*                                                                            *
* Inputs are lists of planar polygons (any vertex count, convex or not,     *
* vertex lists linear or circular); polygons with fewer than three          *
* vertices or no area are ignored. Inputs are only read.                     *
*                                                                            *
* Tolerance: a vertex closer to a polygon's plane than the perturb amount   *
* times the size of the box of both inputs counts as lying on the side the  *
* plane's normal points to (a symbolic perturbation). For outward-oriented  *
* solids this moves touching contact outside, so surfaces that only touch   *
* (a shared face, a vertex on a face) give no curve. Coplanar polygon pairs *
* meet over an area, not along a curve, and add nothing themselves.         *
*                                                                            *
* Results are polylines merged into maximal chains: end points within the   *
* tolerance are joined, duplicate pieces dropped, collinear interior        *
* vertices removed. A closed chain repeats its first vertex at its end.      *
* Chains meeting at a point of three or more pieces end there.               *
*                                                                            *
* Errors go to the Boolean library's fatal-error hook (or, without one,     *
* "BOOL_LIB fatal error: <description>\n" to VornFatalError); the call then *
* returns NULL.                                                              *
*****************************************************************************/
#ifndef BOOL_LIB_H
#define BOOL_LIB_H

#include "vorn/lib_errors.h"
#include "vorn/ip_types.h"

enum {
    BOOL_ERR_UNDEFINED = 0,
    BOOL_ERR_NO_POLY_OBJ = 1, /* A polygon object was expected. */
    BOOL_ERR_NEGATIVE_AMOUNT = 2 /* A perturb amount below zero. */
};

VRN_EXPORT VornLibFatalErrorFuncType BoolSetFatalErrorFunc(VornLibFatalErrorFuncType Func);
VRN_EXPORT const char *BoolDescribeError(int ErrCode); /* Never NULL. */
VRN_EXPORT void BoolFatalError(int ErrCode);

/* Sets the relative tolerance (default 1e-9) and returns the previous one; */
/* a negative amount is reported and leaves the setting unchanged.           */
VRN_EXPORT VrnRType BoolSetPerturbAmount(VrnRType Amount);

/* Whether the set operations (union, difference, cut, merge) classify     */
/* coplanar polygon pairs as shared faces (on) or as separate ones (off,   */
/* the default); returns the previous value. The intersection curves below */
/* never report coplanar pairs, whatever the setting.                       */
VRN_EXPORT VrnBType BoolSetHandleCoplanarPoly(VrnBType Handle);

/* The curves where the polygons of Pl1 meet those of Pl2, as a new list of  */
/* polylines; NULL when they do not meet (or either list is NULL).           */
VRN_EXPORT IPPolygonStruct *BoolInterPolyPoly(const IPPolygonStruct *Pl1, const IPPolygonStruct *Pl2);

/* The curves where the polygons of one polygon object cross each other, as */
/* a new polyline object; NULL when there are none, or (reported) when PObj */
/* is not a polygon object. Polygons that share an edge (two vertices       */
/* within the tolerance) are neighbours and never tested against each       */
/* other; those sharing one vertex are, their common point not counting.    */
VRN_EXPORT IPObjectStruct *BooleanSELF(const IPObjectStruct *PObj);

#endif /* BOOL_LIB_H */
