/*****************************************************************************
* Twisted extrusion along the Z axis: a profile turned about Z through one   *
* full turn while it rises by a pitch, a helicoidal sweep.                   *
*****************************************************************************/
#ifndef CAGD_ZTWIST_H
#define CAGD_ZTWIST_H

#include "vorn/cagd_types.h"

/* The path of the point (1, 0, 0) over one turn, parameter v in [0, 1]:    */
/* Rational: the rational quadratic circle of four quarter arcs lifted by  */
/* ZPitch (exactly on the unit circle everywhere; turned by 360 v degrees  */
/* and lifted by ZPitch v exactly at every eighth of the turn). Otherwise  */
/* a polynomial cubic B-spline through 17 points of the helix               */
/* (cos 2 pi v, sin 2 pi v, ZPitch v) at uniform v.                         */
VRN_EXPORT CagdCrvStruct *CagdZTwistProfile(CagdBType Rational, CagdRType ZPitch);

/* The point type of N control points of type PType twisted by Profile:     */
/* rational when either is, at least three coordinates.                     */
VRN_EXPORT CagdPointType CagdZTwistPtType(CagdPointType PType, const CagdCrvStruct *Profile);

/* Twists N control points Pts (of type PType) along Profile: for each of   */
/* Profile's control points j, Out[c][i + j N] is point i turned and lifted */
/* as Profile turns and lifts (1, 0, 0) there. Coordinates beyond Z are    */
/* carried unchanged. Out must hold N * Profile->Length points of type      */
/* CagdZTwistPtType(PType, Profile).                                        */
VRN_EXPORT void CagdZTwistCtlPts(CagdRType *const *Pts, CagdPointType PType, int N, const CagdCrvStruct *Profile,
                                 CagdRType **Out);

/* The surface S(u, v): Crv turned by 360 v degrees about Z and lifted by   */
/* ZPitch v, v in [0, 1], in the sense of CagdZTwistProfile (Rational: the */
/* curve's points run exactly on their circles about Z). Bezier and        */
/* B-spline curves; NULL, with CagdFatalError, for others.                  */
VRN_EXPORT CagdSrfStruct *CagdZTwistExtrudeSrf(const CagdCrvStruct *Crv, CagdBType Rational, CagdRType ZPitch);

#endif /* CAGD_ZTWIST_H */
