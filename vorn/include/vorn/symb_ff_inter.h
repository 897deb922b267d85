/*****************************************************************************
* Intersections of canal surfaces and of ruled surfaces, as zero sets of   *
* the multivariate solver.                                                  *
*                                                                            *
* A canal surface is the envelope of the spheres about its spine Crv(s) of  *
* radius Rad(s) (the first coordinate of Rad, taken over the spine's       *
* domain: a radius curve of another domain is mapped onto it affinely);     *
* its ring at s is the circle where the sphere touches the envelope, in    *
* the plane (P - Crv(s)) . Crv'(s) + Rad(s) Rad'(s) = 0. A ruled surface is  *
* CagdRuledSrf (Crv1, Crv2, 2, 2): the segments from Crv1(s) to Crv2(s).    *
* Curves are read in their first three coordinates (missing ones zero);    *
* rational curves are refused (LIB_ERR_RATIONAL_NO_SUPPORT).                *
*****************************************************************************/
#ifndef SYMB_FF_INTER_H
#define SYMB_FF_INTER_H

#include "vorn/cagd_types.h"

/* The scalar surface F(s, t) over the spines' domains that vanishes where  */
/* ring s of the first canal surface meets ring t of the second: with the  */
/* line L of both rings' planes, P = Q + lambda D (D = Crv1' x Crv2', G =   */
/* |D|^2), F is the resultant in lambda of the two spheres' quadratics on L */
/* divided by G. Where the planes are parallel (G = 0) F says nothing, and  */
/* where both rings are mirror images across a plane through L (two equal  */
/* pipes crossing, say) F only touches zero.                                */
VRN_EXPORT CagdSrfStruct *SymbRingRingZeroSetFunc(const CagdCrvStruct *Crv1, const CagdCrvStruct *Rad1,
                                                  const CagdCrvStruct *Crv2, const CagdCrvStruct *Rad2);
/* The intersection curves of two canal surfaces as linear curves of E3    */
/* points, traced as the zero set in (s, t, P) of the four equations of    */
/* both rings (P in the bounding box of both surfaces): Tol is the step and */
/* subdivision tolerance in that space scaled to the unit cube, points meet */
/* the equations to 1e-10. *Extra1 and *Extra2 receive, curve for curve,   */
/* the spine parameters s and t along each (E1 curves). NULL (extras NULL) */
/* when the surfaces do not meet or after a report.                        */
VRN_EXPORT CagdCrvStruct *SymbRingRingIntersection(const CagdCrvStruct *Crv1, const CagdCrvStruct *Rad1,
                                                   const CagdCrvStruct *Crv2, const CagdCrvStruct *Rad2, CagdRType Tol,
                                                   CagdCrvStruct **Extra1, CagdCrvStruct **Extra2);

/* The scalar surface F(s, t) over the first pair's and the second pair's  */
/* domains that vanishes where the lines of ruling s (Crv1(s) to Crv2(s))   */
/* and ruling t (Crv3(t) to Crv4(t)) are coplanar: the triple product       */
/* [Crv2 - Crv1, Crv4 - Crv3, Crv3 - Crv1].                                  */
VRN_EXPORT CagdSrfStruct *SymbRuledRuledZeroSetFunc(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                                    const CagdCrvStruct *Crv3, const CagdCrvStruct *Crv4);
/* The intersection curves of the two ruled surfaces (MvarSrfSrfInterDisc, */
/* step and subdivision tolerance Tol, numeric tolerance 1e-10) as linear  */
/* curves of E3 points; *Extra1 and *Extra2 receive, curve for curve, the  */
/* same curves in the (u, v) of the first and the second ruled surface     */
/* (E2). NULL (extras NULL) when they do not meet or after a report.       */
VRN_EXPORT CagdCrvStruct *SymbRuledRuledIntersection(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                                     const CagdCrvStruct *Crv3, const CagdCrvStruct *Crv4,
                                                     CagdRType Tol, CagdCrvStruct **Extra1, CagdCrvStruct **Extra2);

/* How two curves share their trace, to the Euclidean tolerance Eps (> 0; */
/* curves read in their first three coordinates, rational ones too):      */
/*   SYMB_CRVS_SAME: each lies wholly on the other;                        */
/*   SYMB_CRVS_OVERLAP: they share an arc longer than Eps, not all of both  */
/*     (one may be a part of the other);                                   */
/*   SYMB_CRVS_APART: no common arc (isolated crossings or none), also    */
/*     after a report (bad input); the four out-values are then 0.         */
/* A point lies on a curve when its nearest point there is within Eps.   */
/* The common arc runs from *StartOvrlp1 to *EndOvrlp1 > *StartOvrlp1 of   */
/* Crv1 and from *StartOvrlp2 to *EndOvrlp2 of Crv2 at the same two points */
/* (decreasing when the curves run opposite ways); its ends are ends of   */
/* one curve or the other, and its points are checked at 64 samples per  */
/* polynomial piece of Crv1.                                                */
typedef enum SymbCrvsCompareType { SYMB_CRVS_APART = 0, SYMB_CRVS_SAME = 1, SYMB_CRVS_OVERLAP = 2 } SymbCrvsCompareType;
VRN_EXPORT SymbCrvsCompareType SymbCrvsCompare(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps,
                                               CagdRType *StartOvrlp1, CagdRType *EndOvrlp1, CagdRType *StartOvrlp2,
                                               CagdRType *EndOvrlp2);

#endif /* SYMB_FF_INTER_H */
