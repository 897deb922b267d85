/*****************************************************************************
* Approximation of curves by quadratics, of polylines by least squares, of   *
* point clouds by iterated foot-point fits, and scattered data inside given *
* boundaries.                                                                *
*                                                                            *
* Results are new polynomial B-spline records with open knot vectors (the   *
* cloud fits also periodic ones); bad input is reported through             *
* CagdFatalError and NULL returned. Distances are Euclidean, in the         *
* coordinates of the data.                                                  *
*****************************************************************************/
#ifndef FIT_APPROX_H
#define FIT_APPROX_H

#include "vorn/cagd_types.h"

/* A quadratic B-spline within Tolerance (> 0) of Crv (any kind; rational   */
/* curves are met in Euclidean space) over Crv's domain, its dimension      */
/* Crv's: on each of n equal spans the parabola through the curve's points  */
/* at the span's ends and middle (middle control point 2 C(m) - (C(a) +     */
/* C(b)) / 2), so it meets Crv at every span end and middle and is C0 at    */
/* its double interior knots. n starts at Crv's number of non-empty spans   */
/* and doubles until the largest sampled distance of every span from Crv is */
/* within Tolerance; beyond 65536 spans it is reported and NULL returned.   */
VRN_EXPORT CagdCrvStruct *CagdCrvQuadDirectInterp(const CagdCrvStruct *Crv, CagdRType Tolerance);

/* The least-squares curve of Order with floor(Size) control points near    */
/* the polyline through the points of PtList (Euclidean, of the widest     */
/* point's dimension; rational points are projected). Points within Eps    */
/* of their predecessor are dropped. Vertex parameters in [0, 1] follow    */
/* ParamType (1501 an equal step per edge, 1502 centripetal, else chord    */
/* length); with Resample the polyline, as a function of that parameter,   */
/* is fitted at max(8 floor(Size), vertex count) evenly spaced parameters,  */
/* else at its vertices. Uniform open knots over [0, 1]; EndPtInterp keeps  */
/* the first and last points. Fewer samples than control points, or fewer  */
/* control points than Order, are reported.                                */
VRN_EXPORT CagdCrvStruct *SymbCrvLstSqrAprxPlln(const CagdCtlPtStruct *PtList, CagdRType Size, int Order, CagdRType Eps,
                                                CagdBType EndPtInterp, CagdParametrizationType ParamType,
                                                CagdBType Resample);

/* A surface over [0, 1]^2 bounded by four curves and fitted inside to     */
/* scattered data. The boundaries are UMinCrv = S(0, v), UMaxCrv = S(1, v), */
/* VMinCrv = S(u, 0) and VMaxCrv = S(u, 1), each over its own domain       */
/* mapped onto [0, 1]; they are polynomial, their corners meet within 1e-6 */
/* of their size. Each pair of opposite curves is made compatible, raised  */
/* to order 4 at least and refined by halving its spans until it has at    */
/* least ceil(sqrt(n)) + 2 control points (at most 64, n the data count),  */
/* and gives the basis across it. Boundary coefficients are the curves'    */
/* control points; interior ones minimise the squared misfit of the data   */
/* (points as for BspSrfInterpScatPts: u, v in coordinates 1 and 2, the    */
/* values after, as many as the curves' dimension) plus a faint membrane   */
/* term, which alone decides coefficients the data leave free. No data:   */
/* the discrete membrane spanned by the boundaries.                        */
VRN_EXPORT CagdSrfStruct *BspSrfInterpScatPtsC0Bndry(const CagdCtlPtStruct *PtList, const CagdCrvStruct *UMinCrv,
                                                     const CagdCrvStruct *UMaxCrv, const CagdCrvStruct *VMinCrv,
                                                     const CagdCrvStruct *VMaxCrv);

/* Fits of a point cloud (NumPts points of three coordinates, in any order) */
/* by a curve, iterating: each point's foot point on the current curve, then */
/* the control points that minimise the summed error measure of the points  */
/* at their foot points plus Lambda times the bending of the control        */
/* polygon (sum of |P(i-1) - 2 P(i) + P(i+1)|^2). Method 0 measures the      */
/* whole distance (point distance minimisation); method 1 the squared       */
/* distance approximant: the part across the curve in full, the part along */
/* its tangent weighted by d / (d + rho), d the point's distance and rho    */
/* the curve's radius of curvature at the foot point (squared distance      */
/* minimisation). The iteration stops after MaxIter rounds, when the root   */
/* mean square distance is within ErrorLimit, or when it changed by less    */
/* than ErrorChangeLimit. The result is E3.                                 */
/* CagdBsplineCrvFitting starts from the curve of Length control points and */
/* Order (Periodic: a closed periodic curve, else open knots over [0, 1]): */
/* open, the least-squares fit of the points in their given order with      */
/* chord-length parameters; periodic, the ellipse of the cloud's centroid  */
/* and principal axes (semi-axes sqrt(2) times the deviations: the circle  */
/* for points on a circle).                                                */
VRN_EXPORT CagdCrvStruct *CagdBsplineCrvFitting(const CagdPType *Pts, int NumPts, int Length, int Order,
                                                CagdBType Periodic, int Method, int MaxIter, CagdRType ErrorLimit,
                                                CagdRType ErrorChangeLimit, CagdRType Lambda);
/* The same from InitCrv (polynomial; a Bezier curve is taken as the        */
/* B-spline of its knots), whose order, knots and periodicity it keeps.     */
VRN_EXPORT CagdCrvStruct *CagdBsplineCrvFittingWithInitCrv(const CagdPType *Pts, int NumPts,
                                                           const CagdCrvStruct *InitCrv, int Method, int MaxIter,
                                                           CagdRType ErrorLimit, CagdRType ErrorChangeLimit,
                                                           CagdRType Lambda);

#endif /* FIT_APPROX_H */
