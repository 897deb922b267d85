/*****************************************************************************
* Guide geometry the evaluation functions of the plug-ins draw, built on the *
* kernel alone (no host service), so that it can be checked apart from the  *
* program.                                                                   *
*****************************************************************************/
#ifndef TARVEX_DLL_FRAME_GEOM_H
#define TARVEX_DLL_FRAME_GEOM_H

#include "vorn/cagd_types.h"

/* The osculating circle of curvature K at the point P, towards the unit  */
/* normal N, in the plane of the direction D and N: radius 1 / |K|, centre */
/* P + N / K. NULL when |K| < 1e-5. A D along N is reported by the        */
/* kernel's warning and leaves the circle in the XY plane.                 */
CagdCrvStruct *VrnMdlrDllCurvatureCircle(const CagdRType P[3], const CagdRType N[3], const CagdRType D[3], CagdRType K);

/* The osculating circle of the curve at t, of its curvature K there: in */
/* the plane of its unit tangent and normal, through its point. NULL where */
/* K < 1e-5 (a straight stretch).                                           */
CagdCrvStruct *VrnMdlrDllCrvOsculatingCircle(const CagdCrvStruct *Crv, CagdRType t, CagdRType K);

#endif /* TARVEX_DLL_FRAME_GEOM_H */
