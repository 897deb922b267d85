/*****************************************************************************
* Intersections of planar curves and the distance surface of two curves.    *
*                                                                            *
* Curves are compared in their first two coordinates (a 3-D curve in its    *
* projection on the xy plane; curves of one coordinate are refused with    *
* LIB_ERR_WRONG_PT_TYPE). An intersection is a point (t1, t2, 0) of the    *
* parameters of the first and the second curve, inside their domains; the  *
* chains are sorted by t1, then t2. Eps > 0 is the parameter tolerance:     *
* intersections closer than Eps (in either parameter) may be reported once, *
* and a returned point meets Crv1(t1) = Crv2(t2) to 1e-12 of the curves'   *
* size (Newton's method polishes every point). Tangential intersections are *
* found when Newton's method converges at them. Curves that share an arc    *
* (one lies on the other, to 1e-10 of their size) give the two ends of      *
* each common arc as intersections and no point between them. Rational      *
* curves need positive weights. Failures are reported and give NULL.        *
*****************************************************************************/
#ifndef MVAR_INTER_H
#define MVAR_INTER_H

#include "vorn/cagd_types.h"
#include "vorn/freeform_types.h"
#include "vorn/mvar_zeros.h"

/* By subdivision of both curves, from their Bezier pieces over the knot    */
/* spans: pieces whose control polygons' bounding boxes or fat lines (the   */
/* strip about a piece's chord that holds its control points) are apart   */
/* are dropped, pieces of at most a sixteenth of their domains whose       */
/* tangents may agree are tested for lying on the other curve (a common    */
/* arc), and the others halved (the wider in its own parameter first)      */
/* until they are narrower than Eps, where Newton's method from their      */
/* middles keeps the points it converges to inside them. A common arc      */
/* shorter than 1/64 of both domains is taken for a contact (tangency of  */
/* any order, or a crossing at a small angle, where the curves stay within */
/* the tolerance over a short length): one point, where the curves come    */
/* nearest, polished by Newton's method when it converges there; a        */
/* contact of order n is only placed to about the n-th root of 1e-10.      */
VRN_EXPORT CagdPtStruct *CagdCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps);
/* As the zero set of Crv1(t1) - Crv2(t2), two bivariate constraints, by the */
/* multivariate zero solver (subdivision tolerance Eps). Curves that share  */
/* an arc, which has no isolated zeros, get CagdCrvCrvInter's answer: a     */
/* coarse search for arcs (pieces down to 1/1024 of the domains) runs      */
/* first to tell. SelfInter is for one curve given twice, whose            */
/* self-intersections are not built here: it is reported and gives NULL    */
/* when Crv1 and Crv2 are the same record.                                  */
VRN_EXPORT CagdPtStruct *SymbCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps,
                                         CagdBType SelfInter);

/* The surface D(u, v) over the domain of Crv1 times that of Crv2: with     */
/* DistType 1 the squared distance |Crv1(u) - Crv2(v)|^2 (a scalar), with   */
/* 0 the difference Crv1(u) - Crv2(v) (all coordinates, the missing ones   */
/* zero). Exact: rational curves give a rational surface.                  */
VRN_EXPORT CagdSrfStruct *SymbSrfDistCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int DistType);
/* The graph (x(u), y(v), S(u, v)) of a scalar (E1) surface, x mapping the  */
/* domain of u affinely onto [UMin, UMax] and y that of v onto [VMin,       */
/* VMax]: the same knots and orders, x and y from the Greville abscissae.   */
/* Rational scalars are refused (LIB_ERR_RATIONAL_NO_SUPPORT).              */
VRN_EXPORT CagdSrfStruct *SymbPrmtSclrSrfTo3D(const CagdSrfStruct *Srf, CagdRType UMin, CagdRType UMax, CagdRType VMin,
                                              CagdRType VMax);

/* Intersections in space as zero sets of the multivariate solver, the     */
/* free-forms placed in consecutive directions (first curve or surface     */
/* first) and every common coordinate equated (at least 2 for curves, the  */
/* first 3 of surfaces; fewer are refused with LIB_ERR_WRONG_PT_TYPE); a   */
/* coordinate equal on both everywhere (curves in one plane z = c) gives  */
/* no equality, and too few equalities left are LIB_ERR_DEGENERATE.       */
/* SubdivTol and NumericTol are the solver's (mvar_zeros.h). UseExprTree   */
/* picks no other method: the constraints are the same multivariates.      */
/* Curves: points (t1, t2); three surfaces: points (u1, v1, u2, v2, u3,    */
/* v3).                                                                     */
VRN_EXPORT MvarPtStruct *MvarCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType SubdivTol,
                                         CagdRType NumericTol, CagdBType UseExprTree);
/* Two surfaces of at least 3 coordinates (the first 3 compared; fewer are */
/* LIB_ERR_WRONG_PT_TYPE; rational ones need positive weights), Step,      */
/* SubdivTol and NumericTol positive (else LIB_ERR_PARAM_OUT_DOMAIN): the   */
/* curves where Srf1(u1, v1) = Srf2(u2, v2), as polylines of points        */
/* (u1, v1, u2, v2) that meet it to NumericTol (in every coordinate),      */
/* marched with steps of at most Step in that space (shorter where the     */
/* curve turns). A curve that reaches the boundary of the domains runs     */
/* from one boundary point to another (ends exactly on it, the smaller end */
/* lexicographically first); a closed one ends at its first point, its     */
/* smallest. Closed curves are found down to the size of SubdivTol in the  */
/* parameters (the cells of the search are not split below it). A curve    */
/* ends early at a point where the surfaces touch (no step leaves it). A   */
/* point where they touch alone (parting to second order about it, found  */
/* by Newton's method in the smallest cells whose normals may be parallel) */
/* is a polyline of one point. The polylines come in the order of their  */
/* first points. Surfaces that overlap or touch along curves stop the     */
/* search at its limit of work, with a report, and the curves found so    */
/* far are returned. NULL when they do not meet or after a report.        */
VRN_EXPORT MvarPolylineStruct *MvarSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType Step,
                                               CagdRType SubdivTol, CagdRType NumericTol);
VRN_EXPORT MvarPtStruct *MvarSrfSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                            const CagdSrfStruct *Srf3, CagdRType SubdivTol, CagdRType NumericTol,
                                            CagdBType UseExprTree);

/* MvarSrfSrfInter of surfaces that may be only C0 along knot lines: a   */
/* B-spline surface is cut at its interior knots of multiplicity Order - 1 */
/* or more (Bezier and periodic surfaces stay whole), each pair of pieces  */
/* is traced on its own, and polylines whose ends meet within SubdivTol    */
/* (in every one of u1, v1, u2, v2) are joined again, so a curve that      */
/* crosses a crease stays one polyline. Points hold the parameters of the  */
/* whole surfaces. NULL when nothing meets or after a report.              */
VRN_EXPORT MvarPolylineStruct *MvarSrfSrfInterDisc(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType Step,
                                                   CagdRType SubdivTol, CagdRType NumericTol);

/* A curve and a surface: points (t, u, v). */
VRN_EXPORT MvarPtStruct *MvarCrvSrfInter(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, CagdRType SubdivTol,
                                         CagdRType NumericTol);
/* The line through Pt[0 .. 3) along Dir[0 .. 3) (not zero) and a surface   */
/* of at least 3 coordinates: points (u, v), where the surface meets the   */
/* two planes through the line.                                              */
VRN_EXPORT MvarPtStruct *MvarLineSrfInter(const CagdRType *Pt, const CagdRType *Dir, const CagdSrfStruct *Srf,
                                          CagdRType SubdivTol, CagdRType NumericTol);

/* Contacts of Obj1 and Obj2 while Obj2 moves: scaled about the origin by  */
/* the first coordinate of MotionScl(s) and translated by MotionTrans(s)    */
/* (either may be NULL, not both; polynomial, over one domain of s when    */
/* both are given, else LIB_ERR_INCOMPATIBLE). Curves are taken in x, y:    */
/* points (u1, u2, s) where they meet with parallel tangents. Surfaces of  */
/* at least 3 coordinates: points (u1, v1, u2, v2, s) where they meet with */
/* the first's normal normal to both partials of the second. SubdivTol and */
/* NumericTol are the zero solver's; UseExprTree picks no other method.     */
VRN_EXPORT MvarPtStruct *MvarCrvCrvContact(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                           const CagdCrvStruct *MotionTrans, const CagdCrvStruct *MotionScl,
                                           CagdRType SubdivTol, CagdRType NumericTol, CagdBType UseExprTree);
VRN_EXPORT MvarPtStruct *MvarSrfSrfContact(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                           const CagdCrvStruct *MotionTrans, const CagdCrvStruct *MotionScl,
                                           CagdRType SubdivTol, CagdRType NumericTol, CagdBType UseExprTree);
/* Self-intersections of a polynomial curve of at least 2 coordinates     */
/* (all compared; rational curves are refused with                          */
/* LIB_ERR_RATIONAL_NO_SUPPORT): points (t1, t2), t1 < t2, sorted by t1,    */
/* where Crv(t1) = Crv(t2). Pairs less than SubdivTol apart in t are not   */
/* self-intersections (a cusp, where the derivative vanishes, touches the  */
/* diagonal) and are left out. SubdivTol and NumericTol are the solver's.  */
/* DiagFactor: on each Bezier piece Crv(t1) - Crv(t2) = (t1 - t2) Q(t1, t2), */
/* Q the exact divided difference (the sum of the blossoms of the piece's  */
/* differences), so the diagonal is divided out and every self-            */
/* intersection is found, tangential ones where Newton's method converges; */
/* two pieces are compared as they are.                                     */
/* NrmlDev: the difference itself over the whole domain, kept where the    */
/* tangents at t1 and t2 make an angle above MinNrmlDeviation (radians,    */
/* at least 1e-4: the diagonal, where the angle is 0, must be cut away),   */
/* so self-intersections more tangential than that are not found.         */
VRN_EXPORT MvarPtStruct *MvarCrvSelfInterDiagFactor(const CagdCrvStruct *Crv, CagdRType SubdivTol,
                                                    CagdRType NumericTol);
VRN_EXPORT MvarPtStruct *MvarCrvSelfInterNrmlDev(const CagdCrvStruct *Crv, CagdRType SubdivTol, CagdRType NumericTol,
                                                 CagdRType MinNrmlDeviation);
/* Self-intersection curves of a polynomial surface in space: polylines of */
/* (u1, v1, u2, v2), (u1, v1) before (u2, v2) lexicographically at every   */
/* polyline's middle point, where Srf(u1, v1) = Srf(u2, v2), traced at     */
/* steps of SubdivTol; rational surfaces are refused                        */
/* (LIB_ERR_RATIONAL_NO_SUPPORT).                                           */
/* NrmlDev: where the normals there make an angle above MinNrmlDeviation  */
/* (as for curves), by the zero solver.                                     */
/* DiagFactor: every curve along which the sheets cross, however small     */
/* the angle: Srf(p) - Srf(q) = M (p - q) with M the mean Jacobian along   */
/* the segment from q to p, and near the diagonal only cells where the     */
/* cones of the partials do not keep M of full rank are searched (as       */
/* MvarSrfSrfInter searches two surfaces). Points less than SubdivTol from */
/* the diagonal (in u and in v) are not self-intersections: a curve ends   */
/* before it comes that near. Each curve comes once, without its mirror   */
/* image. A search stopped at its limit of work is reported and the curves */
/* found so far are returned. NULL when the surface does not meet itself.  */
VRN_EXPORT MvarPolylineStruct *MvarSrfSelfInterNrmlDev(const CagdSrfStruct *Srf, CagdRType SubdivTol,
                                                       CagdRType NumericTol, CagdRType MinNrmlDeviation);
VRN_EXPORT MvarPolylineStruct *MvarSrfSelfInterDiagFactor(const CagdSrfStruct *Srf, CagdRType SubdivTol,
                                                          CagdRType NumericTol);

#endif /* MVAR_INTER_H */
