/*****************************************************************************
* Polygonal Booleans: set operations on solids bounded by polygons, and the  *
* intersection curves of polygon meshes.                                     *
*                                                                            *
* Operands of the set operations are polygon objects (polygons, not        *
* polylines or point lists) whose polygons are planar or nearly so, of any  *
* vertex count, convex or not, with linear or circular vertex lists.        *
* Operands are only read.                                                    *
*                                                                            *
* Preparing the operands. Vertices of both operands closer than the perturb *
* amount times the diagonal of the box of both are one point (the first of  *
* them). Polygons left with fewer than three points or no area are dropped; *
* the others are cut into triangles. An operand is closed when each of its  *
* edges is walked as often in one direction as in the other (one shell or   *
* several, nested or touching at edges and vertices); it is open otherwise. *
*                                                                            *
* What an operand bounds. A closed operand encloses what lies behind its     *
* polygons (their normals, by the right-hand rule of the vertex order,      *
* point out of it); reversed polygons enclose the outside. An open operand  *
* encloses nothing of its own and is read as a cutting surface: the region  *
* it stands for is the side its polygons face.                               *
*                                                                            *
* Exactness. Every decision (which polygons meet, where, on which side of   *
* the other operand a piece lies) is taken by exact predicates on the       *
* prepared coordinates, also for coplanar, touching and coinciding faces,  *
* edges and vertices. New vertices are rounded to doubles only in the       *
* result. Results of closed operands are closed, consistently oriented and  *
* free of self-intersections (up to that rounding) when the operands are    *
* free of self-intersections. Where two faces coincide (BoolSetHandle-      *
* CoplanarPoly on), one copy survives where both bound the result from the  *
* same side and none where they face each other, so solids sharing a face  *
* unite without a wall between them.                                         *
*                                                                            *
* Results. A new polygon object; its polygons keep their source polygons'   *
* attributes and planes (reversed with them), and polygons untouched by the *
* other operand are kept whole. Split polygons become triangles; their      *
* corners keep the source vertices' attributes, new vertices get normals   *
* (and UV values, see BoolSetParamSurfaceUVVals) interpolated over the      *
* source, and edges inside a source polygon are tagged internal. An empty   *
* result is NULL without an error.                                           *
*                                                                            *
* Errors. Wrong or unusable operands are reported through the library's     *
* fatal-error hook (or, without one, "BOOL_LIB fatal error: <description>\n"*
* to VornFatalError) with a code naming the operand; the call then returns  *
* NULL. The hook must return: control always comes back to the caller.      *
*****************************************************************************/
#ifndef BOOL_LIB_H
#define BOOL_LIB_H

#include "vorn/ip_types.h"
#include "vorn/lib_errors.h"

enum {
    BOOL_ERR_UNDEFINED = 0,
    BOOL_ERR_NO_POLY_OBJ = 1, /* A polygon object was expected. */
    BOOL_ERR_NEGATIVE_AMOUNT = 2, /* A perturb amount below zero. */
    BOOL_ERR_FIRST_OPEN = 3, /* The operation needs a closed first operand. */
    BOOL_ERR_SECOND_OPEN = 4,
    BOOL_ERR_FIRST_NOT_FINITE = 5, /* A coordinate is NaN or infinite. */
    BOOL_ERR_SECOND_NOT_FINITE = 6,
    BOOL_ERR_FIRST_EMPTY = 7, /* No polygon of positive area. */
    BOOL_ERR_SECOND_EMPTY = 8,
    BOOL_ERR_FIRST_CROSSES_ITSELF = 9, /* Its polygons cross each other. */
    BOOL_ERR_SECOND_CROSSES_ITSELF = 10,
    BOOL_ERR_NOT_DIVIDED = 11, /* An open second operand ends inside the first. */
    BOOL_ERR_BAD_SORT_AXIS = 12, /* A sort axis other than -1, 0, 1 or 2. */
    BOOL_ERR_OUT_OF_MEMORY = 13
};

VRN_EXPORT VornLibFatalErrorFuncType BoolSetFatalErrorFunc(VornLibFatalErrorFuncType Func);
VRN_EXPORT const char *BoolDescribeError(int ErrCode); /* Never NULL. */
VRN_EXPORT void BoolFatalError(int ErrCode);

/* ---------------------------------------------------------- settings --- */
/* Each setter returns the previous value. The settings are process-wide.  */

/* The relative tolerance (default 1e-9): vertices nearer than it times the */
/* size of both operands' box are one (above), and the intersection curves */
/* below count contact within it as touching. A negative amount is          */
/* reported and leaves the setting unchanged.                                */
VRN_EXPORT VrnRType BoolSetPerturbAmount(VrnRType Amount);

/* Whether coinciding faces of the two operands are shared faces (on) or   */
/* separate ones (off, the default). Off, each operand's faces lying on the */
/* other's count as outside it: solids sharing a face unite into two shells */
/* touching along it, and an operand intersected with itself is empty. The */
/* intersection curves below never report coplanar pairs either way.       */
VRN_EXPORT VrnBType BoolSetHandleCoplanarPoly(VrnBType Handle);

/* The order of the result's polygons: by their least coordinate along the */
/* axis 0 (X), 1 (Y) or 2 (Z), or, with -1 (the default), operand by       */
/* operand in the order of their source polygons. Another axis is reported */
/* and leaves the setting unchanged.                                        */
VRN_EXPORT int BoolSetPolySortAxis(int Axis);

/* Non-zero: BooleanOR, AND, SUB and CUT return the curves where the        */
/* operands' surfaces meet (a polyline object, chained as BoolInterPolyPoly */
/* chains them, coinciding faces giving their common outline) instead of   */
/* the solid; NULL when they do not meet. Default 0.                         */
VRN_EXPORT int BoolSetOutputInterCurve(int OutputCurve);

/* Whether new vertices of split polygons get "uvvals" interpolated over    */
/* the source polygon from its corners' (corners without them give none).  */
/* Default off.                                                              */
VRN_EXPORT VrnBType BoolSetParamSurfaceUVVals(VrnBType UVVals);

/* -------------------------------------------------- set operations --- */
/* OR: the union; needs both operands closed.                               */
/* AND: the intersection: PObj1's pieces inside PObj2, and, when PObj1 is  */
/* closed, PObj2's pieces inside PObj1.                                     */
/* SUB: PObj1 minus PObj2: PObj1's pieces outside PObj2, and, when PObj1 is */
/* closed, PObj2's pieces inside PObj1, reversed.                           */
/* CUT: PObj1's pieces outside PObj2 alone: PObj1's surface with what PObj2 */
/* encloses cut away, left open along the cut.                              */
/* An open PObj2 in AND, SUB and CUT must divide PObj1: where PObj1 is cut  */
/* by it, its pieces on the two sides must not join around PObj2's border   */
/* (BOOL_ERR_NOT_DIVIDED). Pieces of PObj1 that PObj2 does not reach lie in */
/* its region when the nearest point of PObj2 is inside it and faces them.  */
/* MERGE: all polygons of both, PObj1's first, copied unchanged; no         */
/* intersection is computed and neither operand needs to be closed.         */
VRN_EXPORT IPObjectStruct *BooleanOR(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2);
VRN_EXPORT IPObjectStruct *BooleanAND(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2);
VRN_EXPORT IPObjectStruct *BooleanSUB(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2);
VRN_EXPORT IPObjectStruct *BooleanCUT(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2);
VRN_EXPORT IPObjectStruct *BooleanMERGE(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2);

/* ------------------------------------------------ intersection curves --- */
/* These take the perturb amount as a tolerance: a vertex closer to a       */
/* polygon's plane than it (relative, as above) counts as lying on the side */
/* the plane's normal points to (a symbolic perturbation). For outward-     */
/* oriented solids this moves touching contact outside, so surfaces that    */
/* only touch (a shared face, a vertex on a face) give no curve. Coplanar   */
/* polygon pairs meet over an area, not along a curve, and add nothing.     */
/* Polygons with fewer than three vertices or no area are ignored.          */
/*                                                                          */
/* Results are polylines merged into maximal chains: end points within the  */
/* tolerance are joined, duplicate pieces dropped, collinear interior       */
/* vertices removed. A closed chain repeats its first vertex at its end.    */
/* Chains meeting at a point of three or more pieces end there.             */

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
