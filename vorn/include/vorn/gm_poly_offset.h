/*****************************************************************************
* Mitered offsets of polygons, polylines and closed polygonal meshes.       *
*                                                                            *
* GMPolyOffset: one polygon or polyline moved in the XY plane (z kept per  *
* vertex) by Ofst to the right of its direction of travel, so a positive   *
* Ofst grows a counter-clockwise polygon. Every edge moves parallel to     *
* itself; each vertex goes to the meeting point of its two edges' moved    *
* lines (a miter), or along its one edge's normal at a polyline's ends and *
* where the direction turns back (no meeting point). A polygon is closed  *
* (its last vertex joins its first; a repeated first vertex at the end is *
* kept as such); a polyline is open unless its ends coincide. AmountFunc,  *
* when given, replaces Ofst by its answer for each vertex (a variable      *
* offset). A new polygon; NULL (reported) for fewer than two vertices.     *
*                                                                            *
* GMPolyOffset3D: a closed polygonal mesh whose polygons are ordered       *
* counter-clockwise seen from outside (outward normals by Newell's sum),   *
* every vertex moved so that the planes of its faces each move by Ofst     *
* along their normals: with Miter, to the point at distance Ofst from all  *
* of its distinct face planes (exact for up to three independent planes,  *
* least squares beyond), so a box stays a box; without it, by Ofst along   *
* the mean of its face normals. Vertices within Tol of one another are one *
* vertex. AmountFunc as above. A new polygon list of the same polygons,    *
* planes recomputed; NULL (reported) for an empty list.                    *
*****************************************************************************/
#ifndef GM_POLY_OFFSET_H
#define GM_POLY_OFFSET_H

#include "vorn/ip_types.h"
#include "vorn/vrn_base.h"

typedef VrnRType (*GMPolyOffsetAmountFuncType)(const IPVertexStruct *V, VrnRType Ofst);

VRN_EXPORT IPPolygonStruct *GMPolyOffset(const IPPolygonStruct *Poly, VrnBType IsPolygon, VrnRType Ofst,
                                         GMPolyOffsetAmountFuncType AmountFunc);
VRN_EXPORT IPPolygonStruct *GMPolyOffset3D(const IPPolygonStruct *Polys, VrnRType Ofst, VrnBType Miter, VrnRType Tol,
                                           GMPolyOffsetAmountFuncType AmountFunc);

#endif /* GM_POLY_OFFSET_H */
