/*****************************************************************************
* Silhouettes of a surface by the multivariate zero solver.                 *
*                                                                            *
* The silhouettes of a surface of at least three coordinates seen along     *
* VDir (not zero) are the zero set of (Su x Sv) . VDir (its numerator for a *
* rational surface, whose weights must be positive), traced as polylines   *
* by MvarMVsZeros1D with its Step, SubdivTol and NumericTol (mvar_zeros.h).  *
* An edge of the domain along which Su x Sv vanishes (a pole, a collapsed   *
* edge) is cut away by 1e-6 of the domain first, so silhouettes that reach  *
* it end that close to it. A surface whose normal is perpendicular to VDir  *
* everywhere (a plane seen edge on) is reported as degenerate.               *
*****************************************************************************/
#ifndef MVAR_SILHOUETTE_H
#define MVAR_SILHOUETTE_H

#include "vorn/cagd_types.h"
#include "vorn/ip_types.h"

/* Euclidean false: a polyline object of the silhouettes in the parameter   */
/* plane, points (u, v, 0). Euclidean true: a list object of that object    */
/* (member 0) and of the same polylines in space, points S(u, v) (member   */
/* 1). NULL when there is no silhouette or after a report.                  */
VRN_EXPORT IPObjectStruct *MvarSrfSilhouette(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Step,
                                             CagdRType SubdivTol, CagdRType NumericTol, CagdBType Euclidean);

/* The inflections of the silhouettes seen along VDir: where the           */
/* silhouette's image in a plane across VDir inflects. That image's         */
/* curvature is K / kr (K the Gaussian curvature, kr the normal curvature  */
/* along VDir), so these are the silhouette points of zero K: the common   */
/* zeros of (Su x Sv) . VDir and K's numerator, by MvarMVsZeros0D with its */
/* SubdivTol and NumericTol. Points (u, v) in lexicographic order; NULL    */
/* when there are none (a developable surface, K zero throughout, has      */
/* none; neither has a surface that is all silhouette), or after a report  */
/* of the arguments as for MvarSrfSilhouette.                              */
VRN_EXPORT struct MvarPtStruct *MvarSrfSilhInflections(const CagdSrfStruct *Srf, const CagdVType VDir,
                                                       CagdRType SubdivTol, CagdRType NumericTol);

#endif /* MVAR_SILHOUETTE_H */
