/*****************************************************************************
* Iso-surfaces of trivariate scalar fields, by marching tetrahedra.         *
*****************************************************************************/
#ifndef MRCH_CUBE_H
#define MRCH_CUBE_H

#include "vorn/freeform_types.h"
#include "vorn/ip_types.h"

/* The surface where coordinate Axis of TV (1 the first, divided by the    */
/* weight when rational) equals IsoVal, as a polygon object of triangles   */
/* in the unit cube (TV's domain mapped onto [0, 1]^3). The field is       */
/* sampled on a grid of cells CubeDim[d] / SamplingFactor wide along each  */
/* direction (at least one cell, the last one narrower), every SkipFactor- */
/* th node kept; each cell is cut into six tetrahedra along its main       */
/* diagonal and each tetrahedron contributes the linear interpolant's      */
/* zero set, so every vertex lies on a grid edge whose ends straddle       */
/* IsoVal. Triangles run counter-clockwise seen from the side of larger    */
/* values (their plane normal points up the field); slivers without a      */
/* plane (at samples on IsoVal) are left out. TrivarNormals adds           */
/* each vertex's unit gradient of the field (in unit-cube coordinates) as  */
/* its normal. NULL when no sample straddles IsoVal, and, reported through */
/* TrivFatalError, for a bad record, axis, cell size (not positive) or a  */
/* grid above 2^24 nodes.                                                   */
VRN_EXPORT IPObjectStruct *MCExtractIsoSurface2(const TrivTVStruct *TV, int Axis, CagdBType TrivarNormals,
                                                const VrnPtType CubeDim, int SkipFactor, CagdRType SamplingFactor,
                                                CagdRType IsoVal);

#endif /* MRCH_CUBE_H */
