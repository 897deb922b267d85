/*****************************************************************************
* Trivariates built by extrusion (evaluation: triv_eval.h).                 *
*****************************************************************************/
#ifndef TRIV_LIB_H
#define TRIV_LIB_H

#include "vorn/cagd_prim.h"
#include "vorn/freeform_types.h"

/* The trivariate Srf(u, v) + w Vec, w in [0, 1] (linear in w). Bezier and */
/* non periodic B-spline surfaces; surfaces of fewer than three            */
/* coordinates are first lifted to 3D. NULL, with TrivFatalError, for any */
/* other surface.                                                           */
VRN_EXPORT TrivTVStruct *TrivExtrudeTV(const CagdSrfStruct *Srf, const CagdVecStruct *Vec);

/* A surface swept along the Z axis while turning about it: the trivariate */
/* whose section at w is Srf turned by 360 w degrees about Z and lifted by */
/* ZPitch w (one full helicoidal turn), built as CagdZTwistExtrudeSrf      */
/* builds it for curves, the twist in W. NULL on failure.                  */
VRN_EXPORT TrivTVStruct *TrivZTwistExtrudeSrf(const CagdSrfStruct *Srf, CagdBType Rational, CagdRType ZPitch);

/* Same kind, point type, orders, lengths, knots and points within Eps. */
VRN_EXPORT CagdBType TrivTVsSame(const TrivTVStruct *TV1, const TrivTVStruct *TV2, CagdRType Eps);

/* The volume of the region TV maps its domain onto: the integral of the  */
/* absolute Jacobian determinant when VolType is 0 (folds count each      */
/* time they are covered), else of the determinant itself (negative for a */
/* left-handed parametrisation). Exact up to rounding for polynomial      */
/* trivariates, within a relative 1e-12 for rational ones and absolute    */
/* values. 0, with TrivFatalError, for a bad record.                      */
VRN_EXPORT CagdRType TrivTVVolume(const TrivTVStruct *TV, CagdBType VolType);

#endif /* TRIV_LIB_H */
