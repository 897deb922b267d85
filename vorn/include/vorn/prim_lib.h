/*****************************************************************************
* Polygonal primitives. Each returns a new polygon object whose polygons     *
* are convex, carry their plane (IP_POLY_PLANE_TAG) and are ordered          *
* counter-clockwise seen from outside; NULL for degenerate parameters (a     *
* zero size); the caller reports it.                                        *
* Curved primitives use the primitive resolution: the number of edges        *
* around a full circle.                                                      *
*****************************************************************************/
#ifndef PRIM_LIB_H
#define PRIM_LIB_H

#include "vorn/ip_types.h"

/* Resolutions below 4 are raised to 4. Returns the previous resolution.    */
VRN_EXPORT int PrimSetResolution(int Resolution);
VRN_EXPORT int PrimGetResolution();

/* The axis-parallel box with one corner at Pt and the given (signed)       */
/* widths along X, Y and Z.                                                 */
VRN_EXPORT IPObjectStruct *PrimGenBOXObject(const VrnVecType Pt, VrnRType WidthX, VrnRType WidthY, VrnRType WidthZ);
/* The sphere of Center and Radius > 0: resolution edges around the equator, */
/* half as many bands from pole to pole.                                     */
VRN_EXPORT IPObjectStruct *PrimGenSPHEREObject(const VrnVecType Center, VrnRType Radius);
/* A polygon of three or four vertices, its plane set, put in front of      */
/* Pnext. With Vin (a point inside the solid, may be NULL) the vertices are  */
/* ordered so that the normal points away from Vin, and *VrtcsRvrsd (may be  */
/* NULL) tells whether they were reversed.                                    */
VRN_EXPORT IPPolygonStruct *PrimGenPolygon3Vrtx(const VrnVecType V1, const VrnVecType V2, const VrnVecType V3,
                                                const VrnVecType Vin, VrnBType *VrtcsRvrsd, IPPolygonStruct *Pnext);
VRN_EXPORT IPPolygonStruct *PrimGenPolygon4Vrtx(const VrnVecType V1, const VrnVecType V2, const VrnVecType V3,
                                                const VrnVecType V4, const VrnVecType Vin, VrnBType *VrtcsRvrsd,
                                                IPPolygonStruct *Pnext);

/* Caps of cylinders and cones: bit 0 the base disk, bit 1 the top disk.   */
enum { PRIM_CAP_BOTTOM = 1, PRIM_CAP_TOP = 2 };
/* The cylinder of base centre Center and axis Dir (its length the height), */
/* Radius > 0, with the caps of the Caps bits.                               */
VRN_EXPORT IPObjectStruct *PrimGenCYLINObject(const VrnVecType Center, const VrnVecType Dir, VrnRType Radius, int Caps);
/* The cone of base centre Center, apex Center + Dir, base Radius > 0; only  */
/* the PRIM_CAP_BOTTOM bit of Caps counts.                                    */
VRN_EXPORT IPObjectStruct *PrimGenCONEObject(const VrnVecType Center, const VrnVecType Dir, VrnRType Radius, int Caps);
/* The truncated cone of base centre Center, base Radius1 > 0 and top      */
/* Radius2 >= 0 at Center + Dir, with the caps of the Caps bits (a top of   */
/* radius 0 has none).                                                      */
VRN_EXPORT IPObjectStruct *PrimGenCONE2Object(const VrnVecType Center, const VrnVecType Dir, VrnRType Radius1,
                                              VrnRType Radius2, int Caps);
/* The parallelepiped with one corner at Pt and edges Dx, Dy, Dz from it;  */
/* NULL when they span no volume.                                           */
VRN_EXPORT IPObjectStruct *PrimGenGBOXObject(const VrnVecType Pt, const VrnVecType Dx, const VrnVecType Dy,
                                             const VrnVecType Dz);
/* The disk of the resolution's edges about Center in the plane normal to  */
/* Nrml (its orientation), of Radius > 0.                                   */
VRN_EXPORT IPObjectStruct *PrimGenPOLYDISKObject(const VrnVecType Nrml, const VrnVecType Center, VrnRType Radius);
/* One polygon (IsPolyline 0) or polyline (else) through the points of the */
/* list PtList, whose members are points, vectors or control points (of at */
/* least three coordinates, rational ones projected). NULL, with the       */
/* kernel's error message, for another member, or for fewer than three    */
/* (polygon) or two (polyline) points.                                     */
VRN_EXPORT IPObjectStruct *PrimGenPOLYGONObject(const IPObjectStruct *PtList, int IsPolyline);
/* One polygon object holding copies of the polygons of every member of    */
/* the list; NULL, with the kernel's error message, when a member is not a  */
/* polygon object.                                                          */
VRN_EXPORT IPObjectStruct *PrimGenObjectFromPolyList(const IPObjectStruct *PolyList);

/* The extrusion of the polygons (closed, sides facing out) or polylines   */
/* (open strips) of PObj along Dir; closed polygons get the base (bit     */
/* PRIM_CAP_BOTTOM) and the moved top (PRIM_CAP_TOP) the Bases bits ask     */
/* for. NULL for another object, a zero Dir or nothing to extrude.          */
VRN_EXPORT IPObjectStruct *PrimGenEXTRUDEObject(const IPObjectStruct *PObj, const VrnVecType Dir, int Bases);

/* The torus about the axis Normal through Center, 0 < MinorRadius <         */
/* MajorRadius.                                                               */
VRN_EXPORT IPObjectStruct *PrimGenTORUSObject(const VrnVecType Center, const VrnVecType Normal, VrnRType MajorRadius,
                                              VrnRType MinorRadius);

/* The cross-section bounded by an outline: one polygon (a polygon object  */
/* of one polygon, its plane set by Newell's rule) through the vertices of  */
/* the first polygon or polyline of a poly object, or through samples of   */
/* the first curve of a curve object (about the primitive resolution's      */
/* number of segments, knots kept). The outline's order is kept; a closing  */
/* vertex equal to the first and repeated consecutive vertices are dropped. */
/* NULL for another object or fewer than three distinct vertices.          */
VRN_EXPORT IPObjectStruct *PrimGenCROSSECObject(const IPObjectStruct *PObj);

/* The polygonal ruled surface between two outlines: the first polygon or  */
/* polyline of each poly object (a polygon is closed, a polyline open;     */
/* both must be alike). Vertex i of one is joined to vertex i of the other */
/* by a quad, or two triangles where the four vertices are not coplanar;   */
/* the outline with fewer vertices first gets vertices inserted at the     */
/* middles of its longest edges until the counts agree. Quads and          */
/* triangles run from the first outline to the second. NULL, with the     */
/* kernel's error message, for another object, outlines of fewer than two */
/* vertices, or a polygon paired with a polyline.                          */
VRN_EXPORT IPObjectStruct *PrimGenRULEDObject(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2);

/* Kind of the primitives' output: 0 polygons, 1 free forms, 2 models     */
/* (default 0), and rational (1, default) or polynomial (0) free-form       */
/* primitives. Each returns its previous value.                              */
VRN_EXPORT int PrimSetGeneratePrimType(int PrimType);
VRN_EXPORT int PrimSetSurfacePrimitiveRational(int Rational);

#endif /* PRIM_LIB_H */
