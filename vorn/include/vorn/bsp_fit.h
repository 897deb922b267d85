/*****************************************************************************
* Interpolation and least-squares fitting of B-spline curves and surfaces.  *
*                                                                            *
* Parametrisations (CagdParametrizationType): 1501 uniform, 1502           *
* centripetal (square roots of the chords), 1503 chord length, 1504        *
* Nielson-Foley (chords widened at sharp turns), 1505 the knot vector's     *
* nodes (fits of a curve: each sample keeps the curve's own parameter).     *
* Parameters are normalised to [0, 1]; results carry open knot vectors      *
* over [0, 1] (periodic ones the uniform periodic knots over [0, 1]):       *
* interpolants take knots averaged from the parameters; least-squares fits  *
* spread them so that every span holds two or more parameters, and when     *
* there are too few points for that, average them from as many parameters   *
* as there are control points, spread evenly over the list (the first and   *
* last among them), so a fit is as well posed as the interpolation at those.*
* Inputs are control-point chains of one point type (the first one's; the  *
* others are coerced to it); rational data is fitted in homogeneous form.  *
* A singular system or bad sizes are reported through CagdFatalError and   *
* NULL is returned. Curve systems are banded (Order non-zeros a row) and   *
* are solved by Givens rotations, in time linear in the number of points.  *
*****************************************************************************/
#ifndef BSP_FIT_H
#define BSP_FIT_H

#include "vorn/cagd_types.h"

/* A curve of Order with CrvSize control points (0: one per point) through */
/* the points when CrvSize equals their number, else their least-squares   */
/* fit. Periodic closes the curve (the first point is not repeated); at an */
/* even degree each point's parameter moves on by half a uniform span, to  */
/* the middle of its span (modulo 1), where the periodic system solves.    */
/* EndPtInterp makes an open fit pass through the first and last points.  */
VRN_EXPORT CagdCrvStruct *BspCrvInterpPts2(const CagdCtlPtStruct *PtList, int Order, int CrvSize,
                                           CagdParametrizationType ParamType, CagdBType Periodic,
                                           CagdBType EndPtInterp);

/* The least-squares (exact when square) curve with the given knot vector   */
/* KV (Length + Order knots; Length + 2 Order - 1 when Periodic) whose value */
/* at Params[i] approaches point i. Params has one value per point.         */
VRN_EXPORT CagdCrvStruct *BspCrvInterpolate(const CagdCtlPtStruct *PtList, const CagdRType *Params, const CagdRType *KV,
                                            int Length, int Order, CagdBType Periodic);
/* As BspCrvInterpolate, through the first and last points exactly (open). */
VRN_EXPORT CagdCrvStruct *BspCrvInterpPts3(const CagdCtlPtStruct *PtList, const CagdRType *Params, const CagdRType *KV,
                                           int Length, int Order, CagdBType Periodic);

/* Refits Crv as a B-spline of Order and Size over Crv's own domain with     */
/* uniform open knots, from samples of Crv spread by ParamType (1505: at     */
/* Crv's nodes and between them, each at its own parameter; a curve of the  */
/* fitted space is reproduced exactly). Rational fits the homogeneous       */
/* coordinates (rational result), else the Euclidean ones. EndPtInterp     */
/* keeps Crv's end points. With EvalError, *Err (may be NULL) receives the  */
/* largest distance between the fit and the samples; otherwise it is left. */
VRN_EXPORT CagdCrvStruct *BspCrvFitLstSqr(const CagdCrvStruct *Crv, int Order, int Size, CagdBType Rational,
                                          CagdParametrizationType ParamType, CagdBType EndPtInterp, CagdBType EvalError,
                                          CagdRType *Err);

/* A surface through (or fitted to) a grid of points: PtList is a NULL-      */
/* terminated array of rows, each a CagdPtStruct chain of the same length.   */
/* Rows run along U (row r is u index r), their points along V. Sizes of 0   */
/* mean one control point per row / per point (interpolation). E3 result.   */
VRN_EXPORT CagdSrfStruct *BspSrfInterpPts(const CagdPtStruct **PtList, int UOrder, int VOrder, int SrfUSize,
                                          int SrfVSize, CagdParametrizationType ParamType);

/* Refits Srf (any kind and point type) as a B-spline surface of the given */
/* orders and sizes over Srf's domain with uniform open knots, from a grid  */
/* of samples spread by ParamType (1505: at Srf's nodes and between them;   */
/* 1501: evenly; chord types: parameters from the sample spacing). Rational */
/* input is fitted in homogeneous form, so a surface of the fitted space is */
/* reproduced exactly. *Err (may be NULL) receives the largest distance     */
/* between the fit and the samples.                                         */
VRN_EXPORT CagdSrfStruct *BspSrfFitLstSqr(const CagdSrfStruct *Srf, int UOrder, int VOrder, int USize, int VSize,
                                          CagdParametrizationType ParamType, CagdRType *Err);

/* A surface fitted to scattered data: every point of PtList (coerced to   */
/* the first one's Euclidean size n >= 3) holds its parameters u and v in  */
/* coordinates 1 and 2 and its values in the rest, so the result is        */
/* E(n - 2) of the given orders and sizes. UKV / VKV (Size + Order knots)  */
/* may be NULL: uniform open knots over [0, 1] widened to hold every        */
/* parameter; given ones must be valid and hold the parameters. The        */
/* coefficients minimise the squared misfit (an interpolant when the data  */
/* determine them; a faint membrane term fills coefficients the data do    */
/* not reach). Bad input is reported and NULL returned.                    */
VRN_EXPORT CagdSrfStruct *BspSrfInterpScatPts(const CagdCtlPtStruct *PtList, int UOrder, int VOrder, int USize,
                                              int VSize, const CagdRType *UKV, const CagdRType *VKV);

/* Least-squares line (plane) through a chain of at least 2 (3) points:    */
/* LinePos / Cntr the centroid, LineDir the unit direction of largest        */
/* spread; Plane (a, b, c, d) with a unit normal (a, b, c); the direction   */
/* and the normal have their component of largest magnitude positive (the  */
/* first of equal ones). MVec is the unit in-plane direction of largest     */
/* spread, *CN the ratio of the least to the middle scatter (0 for exactly  */
/* planar points, near 1 when no plane is preferred). MVec, Cntr and CN may */
/* be NULL. Returns the root mean square of the points' distances from the  */
/* fit, or -1 after a report on bad input.                                  */
VRN_EXPORT CagdRType CagdLineFitToPts(const CagdPtStruct *PtList, CagdVType LineDir, CagdPType LinePos);
VRN_EXPORT CagdRType CagdPlaneFitToPts(const CagdPtStruct *PtList, VrnPlaneType Plane, CagdVType MVec, CagdPType Cntr,
                                       CagdRType *CN);

#endif /* BSP_FIT_H */
