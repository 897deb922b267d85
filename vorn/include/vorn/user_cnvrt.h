/*****************************************************************************
* Conversions of linear curves to the kernel's polylines.                   *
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

#endif /* USER_CNVRT_H */
