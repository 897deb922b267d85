/* Building polygons from vertex positions, shared by the primitives. */
#ifndef PRIM_POLY_INTERNAL_H
#define PRIM_POLY_INTERNAL_H

#include "vorn/ip_types.h"

/* A polygon of the N positions in order (counter-clockwise from outside), */
/* its plane set, put in front of Pnext.                                   */
IPPolygonStruct *PrimPolyFromPoints(const VrnRType (*Pts)[3], int N, IPPolygonStruct *Pnext);

#endif /* PRIM_POLY_INTERNAL_H */
