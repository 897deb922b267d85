/*****************************************************************************
* Conversions between linear curves and the kernel's polylines.            *
*****************************************************************************/
#ifndef USER_CNVRT_H
#define USER_CNVRT_H

#include "vorn/cagd_types.h"
#include "vorn/ip_types.h"

/* One polyline per curve of the chain Crvs, in order: the curve's control */
/* points in x, y, z (a rational point divided by its weight), which is    */
/* the curve itself for order 2; a periodic curve's polyline closes with   */
/* its first point again. FilterIdentical drops a vertex equal to the one */
/* before it. A curve of another order is reported and left out; NULL     */
/* when none is left.                                                       */
VRN_EXPORT IPPolygonStruct *UserCnvrtLinBspCrvs2VornPolylines(const CagdCrvStruct *Crvs, int FilterIdentical);
/* The other way: the order-2 E3 B-spline whose control points are the    */
/* vertices of Poly in order (a circular vertex list is followed once     */
/* round), with uniform open knots (domain [0, n - 1] for n points), so   */
/* it passes through every vertex. FilterDups drops a vertex equal to the */
/* one before it. NULL when fewer than two vertices are left.             */
VRN_EXPORT CagdCrvStruct *UserPolyline2LinBsplineCrv(const IPPolygonStruct *Poly, VrnBType FilterDups);
/* The same of every polyline of the list Polys, a Pnext chain in order;  */
/* polylines of fewer than two vertices are left out (NULL when none is   */
/* left).                                                                   */
VRN_EXPORT CagdCrvStruct *UserPolylines2LinBsplineCrvs(const IPPolygonStruct *Polys, VrnBType FilterDups);

#endif /* USER_CNVRT_H */
