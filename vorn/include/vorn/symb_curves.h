/*****************************************************************************
* Symbolic operations on curves alone: the composition of two curves and    *
* its inverse, the decomposition, and the adaptive approximation of a      *
* curve's offset.                                                           *
*****************************************************************************/
#ifndef SYMB_CURVES_H
#define SYMB_CURVES_H

#include "vorn/cagd_types.h"
#include "vorn/vrn_base.h"

/* C1(C2(t)), exact, as SymbComposePeriodicCrvCrv with the tolerance 1e-12 */
/* (symb_lib.h): u is the first coordinate of C2, which must stay inside  */
/* C1's domain unless C1 is periodic. NULL (reported) otherwise.           */
VRN_EXPORT CagdCrvStruct *SymbComposeCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);

/* A decomposition Crv = A o B of a polynomial Bezier or power curve, or a  */
/* B-spline of one span, of degree n: the chain A, B, with B scalar (E1) of */
/* degree s over Crv's domain (a Bezier curve, or a B-spline of one span   */
/* for B-spline input) and A a Bezier curve of Crv's point type and degree */
/* n / s over [0, 1], both below n (the least s that works), such that     */
/* SymbComposeCrvCrv (A, B) is Crv to 1e-10 of its coefficients' size.     */
/* NULL when there is none, and for rational curves and B-splines of more  */
/* spans, which are not decomposed.                                         */
VRN_EXPORT CagdCrvStruct *SymbDecomposeCrvCrv(const CagdCrvStruct *Crv);

/* The offset O(t) = C(t) + Dist N(t) of a curve of two or more            */
/* coordinates, approximated within Tol (> 0, at every point checked: nine */
/* per piece) by a cubic B-spline (E2 for E2 and P2 curves, else E3). N is */
/* the unit of what NormalFunc gives (false: undefined there), or without  */
/* it the XY normal (y', -x') of a curve in the XY plane (to the right of  */
/* the direction of travel, symb_offset.h) and the Frenet normal of any    */
/* other. The curve is offset in stretches between the knots where it is  */
/* not C1 (with BezierPieces: between all its knots); a stretch's pieces   */
/* start at each of its knots and are cut until they reach Tol, and meet   */
/* C1 (double knots). Where two stretches' offsets part or cross, a        */
/* straight bridge joins them, over the parameter width its length takes  */
/* at the speed of the offset there; the parameters after it are shifted  */
/* by that width, so the result follows the curve's parameters up to its  */
/* first bridge. NULL (reported) for an undefined normal, a power-basis    */
/* curve, Tol <= 0 or more than 65536 pieces.                               */
typedef CagdBType (*SymbCrvOffsetNormalFuncType)(const CagdCrvStruct *Crv, CagdRType t, CagdRType N[3]);
VRN_EXPORT CagdCrvStruct *SymbCrvAdapOffset(const CagdCrvStruct *Crv, CagdRType Dist, CagdRType Tol,
                                            SymbCrvOffsetNormalFuncType NormalFunc, CagdBType BezierPieces);

#endif /* SYMB_CURVES_H */
