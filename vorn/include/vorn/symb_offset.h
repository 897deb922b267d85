/*****************************************************************************
* Offsets of curves and their self-intersections.                          *
*                                                                            *
* Side: the offset of C by d is O(t) = C(t) + d N(t), N the unit normal.   *
* For a planar curve (E2, P2, or E3, P3 with every z zero) N is the        *
* direction of travel turned right in the XY plane,                        *
* (y', -x') / |C'|, so a positive d moves the curve to its right and a      *
* counter-clockwise closed curve grows; for a curve in space N is the       *
* Frenet normal, towards the centre of curvature, unless a normal function  *
* gives it (symb_curves.h, SymbCrvAdapOffset, which shares this side).      *
* A variable distance is a scalar curve d (its first coordinate, or x / w  *
* when rational) whose domain is mapped linearly onto the curve's.         *
*                                                                            *
* Tolerances: an offset "within Tol" has every point checked (nine inside  *
* each cubic piece and its ends) within Tol of the exact O at the same      *
* parameter, which bounds the distance error | dist(O, C) - |d| | by Tol    *
* where O is not trimmed. Results are polynomial B-splines over the        *
* curve's domain, E2 for E2 and P2 input, E3 otherwise.                    *
*                                                                            *
* Methods:                                                                  *
* - adaptive (SymbCrvSubdivOffset, SymbCrvVarOffset, SymbCrvAdapOffset,    *
*   SymbCrvAdapVarOffset): cubic Hermite pieces on the exact offset's       *
*   points and tangents, starting at the curve's knots, each cut into the   *
*   parts its error's fourth root asks for until all are within Tol; C1     *
*   where the curve is, a straight bridge across each corner               *
*   (symb_curves.h). Pieces grow as Tol^(-1/4).                              *
* - least squares (SymbCrvLeastSquarOffset): one B-spline of the given     *
*   order and number of control points on uniform open knots over the      *
*   curve's domain, the least-squares fit of the exact offset at NumSamples *
*   evenly spread parameters; *Err receives the largest distance between    *
*   the fit and those samples.                                              *
* - matching (SymbCrvMatchingOffset): a cubic B-spline (order four, or the *
*   curve's order when higher) whose parameters match the curve's: O(t)    *
*   lies within Tol of C(t) + d N(t) at every t checked, its knots the      *
*   curve's own, every span still beyond Tol halved and the whole refitted  *
*   by least squares, until all are within Tol.                             *
*                                                                            *
* Self-intersections of an offset:                                           *
* - local (SymbIsOffsetLclSelfInters): where the radius of curvature of C  *
*   is below |d| on the side of the offset, O turns back on itself (its     *
*   tangent opposes C's at the same share of the domains: 4096 samples)     *
*   and makes a swallowtail loop. Each such stretch gives the               *
*   self-intersection (a, b) of O (the zero solver's, at 1e-6 of the       *
*   domain and 1e-10) with a before and b after it and b - a least: the     *
*   loop's crossing. The answer is true when there is at least one pair;   *
*   *Pts receives a, b, a, b, ... as points (a, 0, 0), in order.           *
* - global trimming (SymbCrvTrimGlblOffsetSelfInter, symb; the Mvar ones,  *
*   mvar_offset.h): O is cut at all its self-intersections (the zero        *
*   solver's, at SubdivTol and NumericTol) and every piece that comes       *
*   closer to C than (1 - TrimAmount) |d| at any of its samples is dropped, *
*   |d| taken as O's largest distance from C: the loops of the swallowtails *
*   and the stretches a global self-intersection crosses over. The kept     *
*   pieces come in O's parameter order, as a chain; NULL when none stays.   *
*                                                                            *
* Refusals (NULL input, fewer than two coordinates, power-basis curves,     *
* Tol <= 0, counts below the order, a variable distance that is not a       *
* curve, an undefined normal) are reported through SymbFatalError and give *
* NULL (false).                                                             *
*****************************************************************************/
#ifndef SYMB_OFFSET_H
#define SYMB_OFFSET_H

#include "vorn/cagd_types.h"
#include "vorn/symb_curves.h"
#include "vorn/vrn_base.h"

/* The adaptive offset by Dist within Tol; BezierInterp starts pieces at all */
/* of the curve's knots, not only at its corners.                             */
VRN_EXPORT CagdCrvStruct *SymbCrvSubdivOffset(const CagdCrvStruct *Crv, CagdRType Dist, CagdRType Tol,
                                              CagdBType BezierInterp);
/* The adaptive offset by the variable distance VarDist(t), within 1e-4 of  */
/* the curve's size (the diagonal of its bounding box).                    */
VRN_EXPORT CagdCrvStruct *SymbCrvVarOffset(const CagdCrvStruct *Crv, const CagdCrvStruct *VarDist,
                                           CagdBType BezierInterp);
/* The adaptive offset by VarDist(t) within Tol (normals as in              */
/* SymbCrvAdapOffset).                                                      */
VRN_EXPORT CagdCrvStruct *SymbCrvAdapVarOffset(const CagdCrvStruct *Crv, const CagdCrvStruct *VarDist, CagdRType Tol,
                                               SymbCrvOffsetNormalFuncType NormalFunc, CagdBType BezierPieces);
/* The adaptive offset, globally trimmed with TrimAmount 0.01 at the zero     */
/* solver's tolerances of Tol and 1e-10: the pieces as a chain.              */
VRN_EXPORT CagdCrvStruct *SymbCrvAdapOffsetTrim(const CagdCrvStruct *Crv, CagdRType Dist, CagdRType Tol,
                                                SymbCrvOffsetNormalFuncType NormalFunc, CagdBType BezierPieces);
/* The least-squares offset of Order with NumOfDOF control points fitted to  */
/* NumOfSamples samples (NumOfSamples >= NumOfDOF >= Order >= 2).            */
VRN_EXPORT CagdCrvStruct *SymbCrvLeastSquarOffset(const CagdCrvStruct *Crv, CagdRType Dist, int NumOfSamples,
                                                  int NumOfDOF, int Order, CagdRType *Err);
/* The matching offset within Tol; NULL when 4096 control points do not     */
/* reach it.                                                                 */
VRN_EXPORT CagdCrvStruct *SymbCrvMatchingOffset(const CagdCrvStruct *Crv, CagdRType Dist, CagdRType Tol);

/* The local self-intersections of OffCrv, an offset of Crv, as pairs of   */
/* OffCrv's parameters.                                                      */
VRN_EXPORT CagdBType SymbIsOffsetLclSelfInters(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv,
                                               CagdPtStruct **Pts);
/* OffCrv, an offset of Crv, with its self-intersection loops removed. */
VRN_EXPORT CagdCrvStruct *SymbCrvTrimGlblOffsetSelfInter(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv,
                                                         CagdRType TrimAmount, CagdRType SubdivTol,
                                                         CagdRType NumericTol);

#endif /* SYMB_OFFSET_H */
