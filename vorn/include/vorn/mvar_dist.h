/*****************************************************************************
* Distances from curves and surfaces to points and lines.                   *
*                                                                            *
* The squared distance of a free-form to a point is the exact scalar        *
* N / W, N = |X - P w|^2 and W = w^2 for a rational free-form X / w (W = 1  *
* for a polynomial one), over the free-form's domain. A line reduces to a  *
* point: the distance to the line through P along V is the distance of the *
* free-form mapped by x -> M (x - P), M the projection normal to V, to the *
* origin; a planar line a x + b y + c = 0 maps x to (a x + b y + c) /      *
* |(a, b)|.                                                                  *
*                                                                            *
* MinDist: non-zero asks for the nearest point, zero for the farthest.      *
*                                                                            *
* Global answers (SymbDistCrvPoint, SymbDistCrvLine, MvarDistSrfPoint,      *
* MvarDistSrfLine) come by subdivision of the Bezier pieces of N / W, best  *
* bound first: a box whose coefficient bound cannot beat the best value     *
* found (by more than 1e-10 of it plus 1e-15 of the scalar's size) is      *
* dropped; a box over which a partial of N / W keeps one strict sign holds  *
* no interior extremum and shrinks to its face on the domain's boundary,    *
* or is dropped when that face is inside (a neighbour holds it); a box     *
* whose partials' Jacobian stays regular holds at most one extremum, which *
* Newton's method finds; a box whose values agree to rounding gives its    *
* centre. Boxes stop shrinking at SubdivTol (Eps) in every                   *
* parameter; the ends and corners of the domain count. Every answer is a    *
* point of the domain where the value is attained; ties keep the first     *
* found. Rational input needs positive weights.                            *
*                                                                            *
* Local answers (SymbLclDistCrvPoint, SymbLclDistCrvLine,                   *
* MvarLclDistSrfPoint, MvarLclDistSrfLine) are every point where the        *
* distance is stationary (N / W has a zero gradient), by the 0-D zero      *
* solver at subdivision tolerance |Eps|, in increasing parameters. A        *
* free-form whose points are all equally far (a point-like curve, a circle *
* about its centre) has no isolated ones: the answer is empty.             *
*                                                                            *
* Failures (NULL input, fewer coordinates than the query needs, a line     *
* without a direction) are reported through SymbFatalError or              *
* MvarFatalError and give the start of the domain or NULL.                  *
*****************************************************************************/
#ifndef MVAR_DIST_H
#define MVAR_DIST_H

#include "vorn/cagd_types.h"
#include "vorn/freeform_types.h"
#include "vorn/mvar_zeros.h"

/* What a point query needs of one curve or surface, built once: its        */
/* squared-distance components per Bezier piece. A handle answers only for  */
/* the geometry it was prepared for (compared by content): a query on any   */
/* other curve or surface is answered as unprepared.                        */
typedef struct MvarPtDistPrepStruct MvarPtDistPrepStruct;

VRN_EXPORT MvarPtDistPrepStruct *SymbDistCrvPointPrep(const CagdCrvStruct *Crv);
VRN_EXPORT void SymbDistCrvPointFree(MvarPtDistPrepStruct *Handle);
VRN_EXPORT MvarPtDistPrepStruct *MvarDistSrfPointPrep(const CagdSrfStruct *Srf);
VRN_EXPORT void MvarDistSrfPointFree(MvarPtDistPrepStruct *Handle);

/* The parameter of the point of Crv nearest to (MinDist) or farthest from  */
/* Pt[0 .. 3) (a curve of fewer coordinates has zeros for the others).     */
/* Handle may be NULL.                                                       */
VRN_EXPORT CagdRType SymbDistCrvPoint(const CagdCrvStruct *Crv, const MvarPtDistPrepStruct *Handle, const CagdPType Pt,
                                      CagdBType MinDist, CagdRType Eps);
/* The stationary points of the distance: (t, distance, 0) per point. */
VRN_EXPORT CagdPtStruct *SymbLclDistCrvPoint(const CagdCrvStruct *Crv, const MvarPtDistPrepStruct *Handle,
                                             const CagdPType Pt, CagdRType Eps);

/* The planar line Line[0] x + Line[1] y + Line[2] = 0 and the first two     */
/* coordinates of Crv: the parameter of the nearest (farthest) point; a    */
/* curve that meets the line is nearest at a crossing.                      */
VRN_EXPORT CagdRType SymbDistCrvLine(const CagdCrvStruct *Crv, const CagdLType Line, CagdBType MinDist, CagdRType Eps);
/* With InterPos the crossings of the line, with ExtremPos the stationary  */
/* points of the signed distance, merged: (t, distance, 0), increasing t.   */
VRN_EXPORT CagdPtStruct *SymbLclDistCrvLine(const CagdCrvStruct *Crv, const CagdLType Line, CagdRType Eps,
                                            CagdBType InterPos, CagdBType ExtremPos);

/* A surface of at least 2 coordinates and Pt: the (u, v) of the nearest    */
/* (farthest) point into UV, and its distance into *Dist when Dist is not  */
/* NULL. With Interior only points inside the domain where Pt - S is        */
/* normal to S are answers, and false comes when there is none; otherwise  */
/* the boundary counts and the answer is always found. SubdivTol is Eps;    */
/* Newton's method stops once its step is below NumerTol.                   */
VRN_EXPORT CagdBType MvarDistSrfPoint(const CagdSrfStruct *Srf, const MvarPtDistPrepStruct *Handle, const CagdPType Pt,
                                      CagdBType Interior, CagdBType MinDist, CagdRType SubdivTol, CagdRType NumerTol,
                                      CagdRType *Dist, CagdUVType UV);
/* The stationary points (u, v) (with Interior those more than SubdivTol   */
/* inside the domain), NumerTol the solver's.                                */
VRN_EXPORT MvarPtStruct *MvarLclDistSrfPoint(const CagdSrfStruct *Srf, const MvarPtDistPrepStruct *Handle,
                                             const CagdPType Pt, CagdBType Interior, CagdRType SubdivTol,
                                             CagdRType NumerTol);

/* The line through LnPt along LnDir (not zero) in space: as for a point.  */
/* MvarDistSrfLine is false only after a report.                             */
VRN_EXPORT CagdBType MvarDistSrfLine(const CagdSrfStruct *Srf, const CagdPType LnPt, const CagdVType LnDir,
                                     CagdBType MinDist, CagdRType SubdivTol, CagdRType NumerTol, CagdUVType UV);
VRN_EXPORT MvarPtStruct *MvarLclDistSrfLine(const CagdSrfStruct *Srf, const CagdPType LnPt, const CagdVType LnDir,
                                            CagdRType SubdivTol, CagdRType NumerTol);

/*****************************************************************************
* Distances between two free-forms.                                          *
*                                                                            *
* MvarMVDistCrvSrf and MvarMVDistSrfSrf give the distance function over the *
* product of the domains (the first free-form's directions first): with     *
* DistType 1 the squared distance (a scalar), with 0 the difference of the  *
* two (all coordinates); exact, rational input giving rational results (as  *
* SymbSrfDistCrvCrv, mvar_inter.h, for two curves).                         *
*                                                                            *
* The minimal distances search that squared distance globally, as for a    *
* point (the same search, SubdivTol Eps or 1e-10 where none is given); the *
* returned point holds the parameters where it is attained and *Dist the    *
* distance. Free it with MvarPtFree.                                         *
*****************************************************************************/
VRN_EXPORT MvarMVStruct *MvarMVDistCrvSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, int DistType);
VRN_EXPORT MvarMVStruct *MvarMVDistSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int DistType);
/* (t1, t2); MinDist zero asks for the largest distance instead. */
VRN_EXPORT MvarPtStruct *MvarCrvCrvMinimalDist(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType *Dist,
                                               CagdBType MinDist, CagdRType Eps);
/* (u, v, t): the surface's parameters first. */
VRN_EXPORT MvarPtStruct *MvarCrvSrfMinimalDist(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, CagdRType *Dist);
/* (u1, v1, u2, v2). */
VRN_EXPORT MvarPtStruct *MvarSrfSrfMinimalDist(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType *Dist);

/*****************************************************************************
* Hausdorff distances.                                                       *
*                                                                            *
* The one-sided distance from A to B is the largest distance from a point   *
* of A to B, max over a of min over b of |a - b|; the two-sided one is the  *
* larger of the two one-sided ones. Both are found globally by subdivision *
* of A: the distance to B is 1-Lipschitz, so over a piece of A it is at     *
* most its value at the piece's centre plus the radius of the piece's       *
* control points about that centre, and at most the distance of the        *
* farthest control point from the centre's foot on B; pieces that cannot   *
* beat the best value by more than Tol are dropped, the others halved (at   *
* most 20000 halvings, then the best value found is the answer: where the   *
* distance stays nearly constant over a surface the bound is slow to close).*
* Distances to B come from the global point search on B. Functions without *
* Tol use 1e-6 of the inputs' size. Rational input needs positive weights;  *
* the "C1" names ask for continuous input (a piecewise one is also fine).   *
*                                                                            *
* The records receive where the distance is attained: Param1 on the first  *
* free-form of the call, Param2 on the second (one solution each; either   *
* may be NULL).                                                              *
*****************************************************************************/
#define MVAR_HF_DIST_MAX_PARAM 4

typedef struct MvarHFDistParamStruct {
    int NumOfParams; /* Solutions held. */
    int ManifoldDim; /* 1: a curve (T), 2: a surface (UV). */
    union {
        CagdRType T[MVAR_HF_DIST_MAX_PARAM];
        CagdUVType UV[MVAR_HF_DIST_MAX_PARAM];
    };
} MvarHFDistParamStruct;

VRN_EXPORT CagdRType MvarHFDistCrvCrvC1(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                        MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2, CagdRType Tol);
VRN_EXPORT CagdRType MvarHFDistFromCrvToCrvC1(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                              MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2,
                                              CagdRType Tol);
VRN_EXPORT CagdRType MvarHFDistSrfCrvC1(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                                        MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2);
VRN_EXPORT CagdRType MvarHFDistFromCrvToSrfC1(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                              MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2);
VRN_EXPORT CagdRType MvarHFDistFromSrfToCrvC1(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                                              MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2);
VRN_EXPORT CagdRType MvarHFDistSrfSrfC1(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                        MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2);
VRN_EXPORT CagdRType MvarHFDistFromSrfToSrfC1(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                              MvarHFDistParamStruct *Param1, MvarHFDistParamStruct *Param2);

/* The two-sided Hausdorff distance measured from samples: the largest     */
/* distance to the other free-form (the global point search) over Samples1 */
/* parameters per direction of the first, evenly spread over its domain,   */
/* ends included, and over Samples2 of the second (each at least 2).       */
VRN_EXPORT CagdRType SymbHausDistBySamplesCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int Samples1,
                                                 int Samples2);
VRN_EXPORT CagdRType SymbHausDistBySamplesCrvSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, int Samples1,
                                                 int Samples2);
VRN_EXPORT CagdRType SymbHausDistBySamplesSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int Samples1,
                                                 int Samples2);

/*****************************************************************************
* Antipodal points: pairs of points of one free-form whose normals both lie  *
* along the line that joins them (the chord is normal to the free-form at   *
* both ends: double normals, the widths and diameters of closed shapes). A  *
* curve's pairs are points (t1, t2) with t1 < t2, its first two or three    *
* coordinates compared; a surface's (u1, v1, u2, v2) with (u1, v1) before   *
* (u2, v2) lexicographically. By the 0-D zero solver (SubdivTol, at least  *
* 1e-8, and NumerTol), ends at least 10 SubdivTol and 1e-3 of the          *
* free-form's size apart in space, which leaves out the diagonal (where the *
* equations vanish) and a closed curve's seam. Each point carries the       *
* distance of its pair as its last coordinate.                              *
*****************************************************************************/
VRN_EXPORT MvarPtStruct *MvarCrvAntipodalPoints(const CagdCrvStruct *Crv, CagdRType SubdivTol, CagdRType NumerTol);
VRN_EXPORT MvarPtStruct *MvarSrfAntipodalPoints(const CagdSrfStruct *Srf, CagdRType SubdivTol, CagdRType NumerTol);

#endif /* MVAR_DIST_H */
