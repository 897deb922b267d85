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

#endif /* USER_LIB_H */
