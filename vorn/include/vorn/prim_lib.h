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
VRN_EXPORT IPObjectStruct *PrimGenCYLINObject(const VrnVecType Center, const VrnVecType Dir, VrnRType Radius,
                                              int Caps);
/* The cone of base centre Center, apex Center + Dir, base Radius > 0; only  */
/* the PRIM_CAP_BOTTOM bit of Caps counts.                                    */
VRN_EXPORT IPObjectStruct *PrimGenCONEObject(const VrnVecType Center, const VrnVecType Dir, VrnRType Radius,
                                             int Caps);
/* The torus about the axis Normal through Center, 0 < MinorRadius <         */
/* MajorRadius.                                                               */
VRN_EXPORT IPObjectStruct *PrimGenTORUSObject(const VrnVecType Center, const VrnVecType Normal,
                                              VrnRType MajorRadius, VrnRType MinorRadius);

#endif /* PRIM_LIB_H */
