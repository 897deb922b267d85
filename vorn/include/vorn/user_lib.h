/*****************************************************************************
* User-level geometric queries: distances between a line and bounding boxes, *
* polylines and polygons (picking).                                          *
*                                                                            *
* A line is LinePos + t * LineDir (LineDir not zero). HitDepth receives the  *
* line parameter t of the closest approach; MinPt the closest point on the   *
* geometry; MinPl the polygon it lies on. Vertex lists may be linear or      *
* circular. An empty list gives VORN_INFNTY and leaves the outputs alone.    *
*****************************************************************************/
#ifndef USER_LIB_H
#define USER_LIB_H

#include "vorn/cagd_types.h"
#include "vorn/ip_types.h"
#include "vorn/mvar_zeros.h"

/* Distance between the line and the axis-aligned box (0 when they meet). */
VRN_EXPORT VrnRType UserMinDistLineBBox(const VrnPtType LinePos, const VrnVecType LineDir, const VrnBBoxType BBox);
/* Distance between the line and the polylines' edges; PolyClosed adds the  */
/* edge from each last vertex back to the first.                             */
VRN_EXPORT VrnRType UserMinDistLinePolylineList(const VrnPtType LinePos, const VrnVecType LineDir, IPPolygonStruct *Pls,
                                                int PolyClosed, IPPolygonStruct **MinPl, VrnPtType MinPt,
                                                VrnRType *HitDepth);
/* Distance between the line and filled planar polygons: 0 where the line   */
/* passes through a polygon (the nearest such crossing, by largest t),      */
/* else the distance to the nearest boundary edge.                           */
VRN_EXPORT VrnRType UserMinDistLinePolygonList(const VrnPtType LinePos, const VrnVecType LineDir, IPPolygonStruct *Pls,
                                               IPPolygonStruct **MinPl, VrnPtType MinPt, VrnRType *HitDepth);

/* How far the first object can move along -Z before it touches the second */
/* (Direction 0), or along +Z (Direction not 0): the smallest vertical gap   */
/* between a point of the first and a point of the second straight below    */
/* (above) it, over vertices above faces, faces above vertices and edges    */
/* crossing edges seen from above. Polygons, polylines and lists of them    */
/* are used as they are; free-form members are tessellated with FineNess   */
/* (the tessellation's fineness rules; 0 or less takes the default). 0 when */
/* the objects already touch; VORN_INFNTY when no point of one is ever      */
/* straight below (above) one of the other, or either object gives no      */
/* geometry.                                                                  */
VRN_EXPORT VrnRType UserTwoObjMaxZRelMotion(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2, VrnRType FineNess,
                                            int Direction);

/* The parabolic lines of Srf: the curves where its Gaussian curvature K is  */
/* zero, between its elliptic (K > 0) and hyperbolic (K < 0) parts. K (the   */
/* exact field of SymbSrfGaussCurvature) is contoured over a grid of cells   */
/* of min(StepSize, SubdivTol) times the domain's larger side: every grid    */
/* edge along which K changes sign holds a point of the lines, found by      */
/* bisection until |K| <= NumericTol, and the points of neighbouring cells   */
/* are joined (a cell whose four edges change sign is decided by K at its    */
/* centre). Lines closer together than a cell, or loops inside one, may be   */
/* missed. Where the surface is singular (|Su x Sv| below 1e-4 of its       */
/* largest value, the poles of a sphere) K has no value and the lines stop.  */
/*   Decompose 0: a polyline object, one polyline per line, on the surface  */
/*                (Euclidean) or in the parameter plane as (u, v, 0); NULL  */
/*                when the surface has no parabolic line.                    */
/*   Decompose 1: a trimmed-surface object of the surface cut along the     */
/*                lines (TrimSrfsFromContours), each piece wholly elliptic  */
/*                or hyperbolic; one piece of the whole domain when there   */
/*                is no line. Euclidean is then ignored.                     */
/* NULL (reported through the fatal-error hook) for a missing surface, one  */
/* whose Gaussian curvature is zero everywhere (every point is parabolic:  */
/* |K| below 1e-9 over the square of its control points' diagonal at every */
/* grid node), non-positive tolerances and failures of the symbolic field. */
VRN_EXPORT IPObjectStruct *UserSrfParabolicLines(const CagdSrfStruct *Srf, VrnRType StepSize, VrnRType SubdivTol,
                                                 VrnRType NumericTol, int Euclidean, int Decompose);
/* The intersection curves of two surfaces (at least 3 coordinates) as   */
/* linear B-spline curves over [0, 1], traced by MvarSrfSrfInterDisc with  */
/* step, subdivision tolerance Eps and numeric tolerance 1e-10. Curve i   */
/* of *Crvs1 and of *Crvs2 are the same intersection on Srf1 and on Srf2, */
/* point for point: (u, v) (E2) with Euclidean 0, else the surface's point */
/* (E3). With AlignSrfs each pair is turned to run along N1 x N2 (normals */
/* of Srf1 and Srf2 at its middle point), else it keeps the tracer's     */
/* order. Isolated touching points (polylines of one point) are left out. */
/* True when the surfaces were intersected (no curves: both NULL); false  */
/* after a report (no surfaces, too few coordinates, Eps not positive).   */
VRN_EXPORT CagdBType UserSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int Euclidean, CagdRType Eps,
                                     int AlignSrfs, CagdCrvStruct **Crvs1, CagdCrvStruct **Crvs2);

/* Umbilics, lines of a fixed principal curvature, and curvature set by one */
/* control point. Surfaces have 2 or 3 coordinates (missing ones zero),    */
/* rational ones positive weights. Failures are reported through the       */
/* fatal-error hook and give NULL.                                          */

/* The umbilics of Srf, where k1 = k2: the zeros of two components of the   */
/* traceless part of the Weingarten map, W12 (E M - F L) and W11 - W22     */
/* (G L - E N), or W21 (G M - F N) in place of the first where it is zero */
/* throughout, posed to the 0-D solver with SubdivTol and NumericTol (the   */
/* constraints scaled to a largest coefficient of one; SubdivTol of the    */
/* domain mapped onto [0, 1]^2) on the surface's                            */
/* regular part (|Su x Sv|^2 above 1e-8 of its largest coefficient, away   */
/* from collapsed edges). Points (u, v) in lexicographic order; of roots   */
/* at the same point of space (a seam of a closed surface) the first is    */
/* kept. NULL when there is none, and, reported, when every point of the   */
/* surface is umbilic (a plane or a sphere) or its umbilics are not        */
/* isolated (whole circles of them on a surface of revolution).            */
VRN_EXPORT MvarPtStruct *UserSrfUmbilicalPts(const CagdSrfStruct *Srf, VrnRType SubdivTol, VrnRType NumericTol);

/* The lines of Srf along which one principal curvature equals k (signed  */
/* as SymbEvalSrfCurvature signs it, along Su x Sv): the zero lines of     */
/* (k1 - k)(k2 - k) = k^2 - 2 H k + K, contoured as the parabolic lines    */
/* are (cells of min(StepSize, SubdivTol) times the domain's larger side, */
/* bisection until |(k1 - k)(k2 - k)| <= NumericTol), as a polyline object */
/* on the surface (Euclidean) or of (u, v, 0). NULL when there is none,    */
/* and, reported, for tolerances that are not positive.                    */
VRN_EXPORT IPObjectStruct *UserSrfFixedCurvatureLines(const CagdSrfStruct *Srf, VrnRType k, VrnRType StepSize,
                                                      VrnRType SubdivTol, VrnRType NumericTol, int Euclidean);

/* The positions of control point CtlPtIdx (from 0) of a planar polynomial */
/* curve (E2) that give it the signed curvature k at t, the point moving  */
/* in the square of half side Size about where it is. The curvature is    */
/* (x'y'' - y'x'') / |C'|^3, and x'y'' - y'x'' is linear, |C'|^2 quadratic */
/* in the point (X, Y): the positions solve                               */
/*   (x'y'' - y'x'')^2 - k^2 |C'|^6 = 0 with k (x'y'' - y'x'') > 0,        */
/* or x'y'' - y'x'' = 0 for k = 0, over the square.                         */
/*   Output 0: a polyline object of the positions (X, Y, 0), traced by the  */
/*             1-D solver with step and subdivision tolerance Tol (in     */
/*             the units of the positions) and numeric tolerance 1e-10;   */
/*             NULL when no position in the square gives k.              */
/*   Output 1: the condition's left side as a bivariate multivariate over */
/*             the square, its parameters the position (X, Y).             */
/* Reported: another curve type, an index out of range, t outside the     */
/* domain, Size or Tol not positive, another output.                       */
VRN_EXPORT IPObjectStruct *UserCrvCrvtrByOneCtlPt(const CagdCrvStruct *Crv, int CtlPtIdx, VrnRType t, VrnRType k,
                                                  VrnRType Size, VrnRType Tol, int Output);

/* ---- Contours by planes ------------------------------------------------ */
/* The curves where Srf meets the plane A x + B y + C z + D = 0 (Plane the  */
/* four coefficients; an E1 or E2 surface has its missing coordinates 0), */
/* as polylines: from the domain's boundary to the boundary, or closed    */
/* (last point the first). The signed distance is contoured over a grid   */
/* of the parameter plane (see the zero sets of UserSrfParabolicLines) and */
/* every point lies on the plane to rounding. ChordalTol 0: FineNess is a */
/* fineness, the cells per Bezier piece in each direction (at least 2);    */
/* otherwise FineNess is a tolerance: chords are split until their middles */
/* lie within it of the contour (16 cells per piece to start with).        */
/* Euclidean 0 gives the points as (u, v, 0); otherwise as the surface's   */
/* points, except that an E1 or P1 surface gives (x, u, v), its value      */
/* followed by the parameters. NULL when the plane misses the surface, or */
/* after a report for a missing surface, a non-positive fineness or a     */
/* plane without a normal.                                                */
VRN_EXPORT IPPolygonStruct *UserCntrSrfWithPlane(const CagdSrfStruct *Srf, const VrnPlaneType Plane, VrnRType FineNess,
                                                 int ChordalTol, int Euclidean);
/* Whether the contour point at (u, v) of Srf is kept. */
typedef int (*UserCntrIsValidCntrPtFuncType)(const CagdSrfStruct *Srf, CagdRType u, CagdRType v);
/* Contours of the form (x, u, v) mapped onto Srf: each vertex becomes     */
/* Srf(u, v), (u, v) clamped to Srf's domain. With ValidCntrPtFunc, points */
/* it rejects are dropped and the polylines cut there (runs of one point  */
/* vanish). A new list; Cntrs stays the caller's.                          */
VRN_EXPORT IPPolygonStruct *UserCntrEvalToE3(const CagdSrfStruct *Srf, const IPPolygonStruct *Cntrs,
                                             UserCntrIsValidCntrPtFuncType ValidCntrPtFunc);

/* Where the trivariate TV (three coordinates) folds: the zero set of its */
/* Jacobian determinant (MvarCalculateTVJacobian), as a polygon object of  */
/* triangles extracted by marching over a grid of the domain: Length x     */
/* 2^Refine[d] cells along direction d (Length of the Jacobian's mesh),    */
/* every SamplingRate-th node kept (1 all of them). Vertices are points    */
/* (u, v, w) of the domain, or with Euclidean their images under TV; each  */
/* carries its parameters (UV attribute 600 and real attribute 635). NULL  */
/* when the Jacobian keeps one sign on the grid (no fold), and, reported,  */
/* for a bad trivariate, rate (below 1) or refinement (negative or above   */
/* 10).                                                                     */
VRN_EXPORT IPObjectStruct *UserTVZeroJacobian(const TrivTVStruct *TV, CagdBType Euclidean, int SamplingRate,
                                              const CagdRType Refine[3]);

#endif /* USER_LIB_H */
