/*****************************************************************************
* Regions of two closed planar curves: the common regions, the derivative   *
* of their area with respect to the control points, and the Booleans of the  *
* two regions the curves bound.                                              *
*                                                                            *
* Curves are read in their first two coordinates and must be closed (their  *
* end points equal, CagdIsClosedCrv) and simple; an open curve, or one of a  *
* single coordinate, is refused (reported, NULL). Either orientation is      *
* accepted. The curves are cut at their intersections (CagdCrvCrvInter with  *
* parameter tolerance Eps, 1e-8 where no Eps is given); each arc between     *
* two cuts lies inside or outside the other curve, decided at its middle by  *
* the winding number. A region is returned as closed curves, one per loop   *
* of its boundary, merged C0 from the arcs (CagdMergeCrvCrv): outer loops    *
* run counter-clockwise, holes clockwise, so Green's theorem gives their     *
* area with its sign. Tangent curves touch at a cut of two arcs on the same  *
* side; arcs along which the curves overlap are classified at their middle  *
* like any other, so overlapping input gives a finite, not a precise,        *
* answer.                                                                    *
*****************************************************************************/
#ifndef CRV_REGIONS_H
#define CRV_REGIONS_H

#include "vorn/cagd_types.h"

/* The loops bounding the region inside both curves, a Pnext chain (NULL,   */
/* without a report, when the curves bound no common region).               */
VRN_EXPORT CagdCrvStruct *SymbGet2CrvsIntersectionRegions(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                                          CagdRType Eps);
/* The area of the common region and its derivatives. *DArea receives      */
/* new[]'d array of one number, the area; *DCtlPts one of 2 (Length1 +      */
/* Length2) numbers: dArea/dx and dArea/dy of every control point of Crv1, */
/* in order, then of Crv2 (the weights held fixed). The boundary moves with  */
/* the control points and the area changes by the normal motion of the     */
/* arcs of each curve that bound the region. Both arrays are freed with    */
/* delete[]; on failure both are NULL and false is returned.               */
VRN_EXPORT CagdBType SymbGet2CrvsInterDAreaDCtlPts(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps,
                                                   CagdRType **DArea, CagdRType **DCtlPts);

/* The Boolean of the regions Crv1 and Crv2 bound: Op 1 the union, 2 the   */
/* intersection, 3 Crv1's region minus Crv2's. The answer is a Pnext chain  */
/* of the boundary: with MergeArcs non-zero one closed curve per loop, else */
/* the arcs themselves (pieces of Crv1 and Crv2, each oriented along its    */
/* loop, loop after loop). An empty region is NULL without a report (the    */
/* intersection of disjoint curves, a curve minus one around it); a hole is */
/* a loop of its own (a curve minus one inside it gives two loops).         */
VRN_EXPORT CagdCrvStruct *UserCrvs2DBooleans(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int Op,
                                             int MergeArcs);

#endif /* CRV_REGIONS_H */
