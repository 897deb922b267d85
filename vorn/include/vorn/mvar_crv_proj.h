/*****************************************************************************
* Curves projected on surfaces.                                              *
*                                                                            *
* The curve C(t) (two or three coordinates) and the surface S(u, v) (two    *
* or three coordinates; missing coordinates are zero) may be rational with *
* positive weights. Each answer is a list of polylines of points (u, v) of *
* S's domain, or of curves over S's domain, in the order of the curve's    *
* parameter where the projection is a function of it. The 1-D zero solver *
* traces them over (u, v, t) and the t coordinate is dropped.              *
*                                                                            *
* Tolerances: Step is the parameter-space length of one tracing step and   *
* SubdivTol the size below which a domain box is not subdivided, both with *
* the curve's and the surface's domains mapped onto [0, 1] for the solve;  *
* NumericTol bounds every constraint, scaled to a                           *
* largest coefficient of one, at a returned point. A problem that exceeds  *
* the solver's limits is stopped with the solver's report and what was     *
* found is returned; missing or wrong input is reported through            *
* MvarFatalError and gives NULL.                                             *
*****************************************************************************/
#ifndef MVAR_CRV_PROJ_H
#define MVAR_CRV_PROJ_H

#include "vorn/freeform_types.h"
#include "vorn/mvar_zeros.h"

/* The orthogonal projection: every (u, v, t) where C(t) - S(u, v) is       */
/* normal to the surface, <C - S, Su> = <C - S, Sv> = 0, traced with Step  */
/* and SubdivTol both Tol and NumericTol 1e-10. Every foot point is        */
/* returned: on a curved surface also those of the far side (the local     */
/* maxima of the distance). NULL when there are none.                       */
VRN_EXPORT MvarPolylineStruct *MvarMVOrthoCrvProjOnSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                                       CagdRType Tol);

/* The parts of C that lie on S: the orthogonal projection traced at Step, */
/* SubdivTol Tol and NumericTol, cut to the runs of points where          */
/* |C(t) - S(u, v)| <= Tol. NULL when no part of the curve is that close. */
VRN_EXPORT MvarPolylineStruct *MvarIsCrvOnSrf2(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, CagdRType Step,
                                               CagdRType Tol, CagdRType NumericTol);
/* The same by two coordinates: Axes 12, 13 or 23 names the coordinates a */
/* and b (1 for x) that are matched, C_a(t) = S_a(u, v) and C_b(t) =      */
/* S_b(u, v) (the projection along the third axis), and the runs where   */
/* the third coordinate agrees within Tol are kept. Other axes codes are  */
/* reported (LIB_ERR_DIR_NOT_VALID).                                        */
VRN_EXPORT MvarPolylineStruct *MvarIsCrvOnSrf1(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, int Axes,
                                               CagdRType Step, CagdRType Tol, CagdRType NumericTol);

/* Inverse projection: the curve of S's domain whose image follows the    */
/* nearest points of S to C. The preparation holds a grid of samples of S */
/* that start the nearest-point searches; it stays valid while S does.    */
typedef struct MvarInverseCrvOnSrfProjStruct MvarInverseCrvOnSrfProjStruct;
VRN_EXPORT MvarInverseCrvOnSrfProjStruct *MvarInverseCrvOnSrfProjPrep(const CagdSrfStruct *Srf);
VRN_EXPORT void MvarInverseCrvOnSrfProjFree(MvarInverseCrvOnSrfProjStruct *Prep);
/* Linear B-spline curves over S's domain (E2 points (u, v)), or with      */
/* Euclidean their images on S (E3), a Pnext chain. C is sampled until the */
/* image of the chord between two neighbouring nearest points stays within */
/* Tol of the nearest point of the middle sample; where the nearest point  */
/* jumps (C crosses a ridge of the distance to S) the curve is cut. With  */
/* MaxDist > 0 the parts of C farther than MaxDist from S are left out.   */
/* NULL when nothing is left, or after a report (no preparation of S, a   */
/* Tol that is not positive).                                               */
VRN_EXPORT CagdCrvStruct *MvarInverseCrvOnSrfProj(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                                  const MvarInverseCrvOnSrfProjStruct *Prep, CagdRType Tol,
                                                  CagdBType Euclidean, CagdRType MaxDist);

#endif /* MVAR_CRV_PROJ_H */
