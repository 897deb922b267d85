/*****************************************************************************
* Contact analysis of surfaces on the zero solvers: bi-tangent planes,       *
* flecnodal curves and points, and accessibility along a set of directions. *
*                                                                            *
* Surfaces have 2 or 3 coordinates (missing ones zero); rational ones need  *
* positive weights. SubdivTol and NumericTol are the solvers' (see          *
* mvar_zeros.h), the constraints scaled to a largest coefficient of one and *
* every parameter domain mapped onto [0, 1] for the solve (tolerances and   *
* steps are in those units); curves are traced with the step SubdivTol      *
* unless a step is given.                                                   *
* Conditions built on a surface's normal are posed on its regular part      *
* (|Su x Sv|^2 above 1e-8 of its largest coefficient), away from collapsed  *
* edges such as the poles of a sphere, where they vanish along a whole line.*
* Missing or wrong input is reported through MvarFatalError and gives NULL.*
*****************************************************************************/
#ifndef MVAR_SRF_CRVTR_H
#define MVAR_SRF_CRVTR_H

#include "vorn/freeform_types.h"
#include "vorn/ip_types.h"
#include "vorn/mvar_zeros.h"

/* The bi-tangent planes of two surfaces (multivariates of dimension 2):  */
/* the pairs of points P1 = S1(u1, v1), P2 = S2(u2, v2) with parallel      */
/* normals and P2 - P1 normal to them, the 1-D zero set over (u1, v1, u2,  */
/* v2) of <P2 - P1, N1> = <S2u, N1> = <S2v, N1> = 0. Each traced curve     */
/* gives two polylines of points in space, one after the other: the       */
/* contact points on S1 and, vertex for vertex, their partners on S2.      */
/* Coincident points of the two (where the surfaces touch) are solutions   */
/* too. The same surface twice is refused (LIB_ERR_DEGENERATE); surfaces   */
/* that share a region are stopped by the solver's limits with its report. */
/* NULL when there are none.                                                */
VRN_EXPORT MvarPolylineStruct *MvarMVBiTangents(const MvarMVStruct *MV1, const MvarMVStruct *MV2, CagdRType SubdivTol,
                                                CagdRType NumericTol);

/* Flecnodal curves of a polynomial surface: the points whose asymptotic   */
/* tangent line has contact of order four with the surface. An asymptotic  */
/* direction w = a Su + b Sv has II(w, w) = 0; it is flecnodal when the   */
/* cubic term of the surface's height over that line vanishes too:        */
/*   W^2 <S_www, N> - 3 (phi_a II(w, Su) + phi_b II(w, Sv)) = 0,           */
/* N = Su x Sv, W^2 = EG - F^2, II of N (L = <Suu, N>, ...), S_www the     */
/* third derivative along (a, b), and (phi_a, phi_b) = adj(I) (<S_ww, Su>,  */
/* <S_ww, Sv>). Directions are solved in two charts, (a, b) = (1, t) and   */
/* (t, 1) with t in [-1, 1]. Points are (u, v, theta), theta the angle of */
/* (a, b) in the parameter plane, in (-pi/4, pi/4] for the first chart     */
/* and [pi/4, 3pi/4] for the second; a curve crossing between charts comes */
/* as two polylines.                                                        */
VRN_EXPORT MvarPolylineStruct *MvarSrfFlecnodalCrvs(const CagdSrfStruct *Srf, CagdRType Step, CagdRType SubdivTol,
                                                    CagdRType NumericTol);
/* The flecnodal points where the flecnodal curve meets the parabolic     */
/* curve (the cusps of the Gauss map): the asymptotic direction is double */
/* (II(w, w) = 0 and its derivative along the chart's t) and flecnodal.   */
/* Points (u, v, theta) as above, in lexicographic order; a point found in */
/* both charts is kept once. NULL when there are none.                      */
VRN_EXPORT MvarPtStruct *MvarSrfFlecnodalPts(const CagdSrfStruct *Srf, CagdRType SubdivTol, CagdRType NumericTol);

/* Accessibility of Srf from the directions of DirSrf: a point P is      */
/* accessible when every direction d of DirSrf leaves the surface to the  */
/* side of its normal Su x Sv, <N, d> > 0, and, with an obstacle CheckSrf */
/* (another surface), the ray P + s d, s > 0, misses CheckSrf. The        */
/* directions of DirSrf lie in the cone of its control points, so the     */
/* conditions are posed on those (exact for a constant DirSrf, one        */
/* direction). The accessible region's boundary in Srf's parameter plane  */
/* is returned as closed polylines of (u, v): the lines where <N, d> = 0  */
/* for a control direction d and the edges of CheckSrf's shadows along    */
/* each d (the images of its boundary and of its fold <N_Check, d> = 0    */
/* along the rays; a boundary edge collapsed to a point casts none of its */
/* own), traced by the 1-D solver, closed along the domain's edges        */
/* (TrimSrfsFromContours: the outer loop counter-clockwise, holes         */
/* clockwise, the last point repeating the first). The whole domain gives */
/* its rectangle; NULL when no point is accessible. CheckSrf the same as  */
/* Srf (every ray would start on it) is reported (LIB_ERR_DEGENERATE).    */
VRN_EXPORT MvarPolylineStruct *MvarSrfAccessibility(const CagdSrfStruct *Srf, const CagdSrfStruct *CheckSrf,
                                                    const CagdSrfStruct *DirSrf, CagdRType SubdivTol,
                                                    CagdRType NumericTol);

#endif /* MVAR_SRF_CRVTR_H */
