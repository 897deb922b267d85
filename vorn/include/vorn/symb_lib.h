/*****************************************************************************
* Scalar components of curves and surfaces.                                  *
*                                                                            *
* Split: a curve (surface) of any point type gives one E1 scalar of its     *
* geometry (kind, orders, lengths, knots, periodicity) per coordinate array: *
* *W the weights (rational input only, else NULL), *X, *Y, *Z coordinates 1, *
* 2 and 3 as stored (homogeneous for rational input); slots beyond the      *
* point type's coordinates are NULL, coordinates beyond the third are not    *
* returned. Merge is the inverse: X is required, Y and Z are optional (Z     *
* only with Y), W makes the result rational; every scalar must be E1 and of *
* the same geometry. Results are new records; NULL (reported through        *
* SymbFatalError) on misuse.                                                *
*****************************************************************************/
#ifndef SYMB_LIB_H
#define SYMB_LIB_H

#include "vorn/cagd_types.h"

VRN_EXPORT void SymbCrvSplitScalar(const CagdCrvStruct *Crv, CagdCrvStruct **W, CagdCrvStruct **X, CagdCrvStruct **Y,
                                   CagdCrvStruct **Z);
VRN_EXPORT CagdCrvStruct *SymbCrvMergeScalar(const CagdCrvStruct *W, const CagdCrvStruct *X, const CagdCrvStruct *Y,
                                             const CagdCrvStruct *Z);
VRN_EXPORT void SymbSrfSplitScalar(const CagdSrfStruct *Srf, CagdSrfStruct **W, CagdSrfStruct **X, CagdSrfStruct **Y,
                                   CagdSrfStruct **Z);
VRN_EXPORT CagdSrfStruct *SymbSrfMergeScalar(const CagdSrfStruct *W, const CagdSrfStruct *X, const CagdSrfStruct *Y,
                                             const CagdSrfStruct *Z);

/*****************************************************************************
* Symbolic arithmetic. Results are exact free-forms: the operands are cut   *
* at the union of their knots into Bezier pieces, combined there in the     *
* Bernstein basis and joined back into a B-spline (a Bezier result when     *
* every operand is Bezier or power). Interior knots of a result are C0      *
* (multiplicity Order - 1) where its pieces meet, of full multiplicity      *
* where they do not. Rational operands give rational results:               *
*   sum        X1/w1 + X2/w2 = (X1 w2 + X2 w1) / (w1 w2);                     *
*   product    coordinate by coordinate, weight w1 w2 (a one-coordinate       *
*              operand scales every coordinate of the other);                 *
*   dot        sum of the coordinate products, one coordinate;                *
*   cross      of the operands lifted to three coordinates.                   *
* Operands must share one parameter domain (per direction for surfaces);    *
* missing coordinates count as zero. A result whose weights all vanish, or  *
* whose order would pass CAGD_MAX_BSP_ORDER, is refused. Failures are       *
* reported through SymbFatalError (or CagdFatalError for invalid records)   *
* and give NULL. BspMultComputationMethod selects nothing here: every code  *
* gives the same geometry.                                                  *
*****************************************************************************/
VRN_EXPORT CagdCrvStruct *SymbCrvAdd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VRN_EXPORT CagdCrvStruct *SymbCrvSub(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VRN_EXPORT CagdCrvStruct *SymbCrvMult(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VRN_EXPORT CagdCrvStruct *SymbCrvDotProd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VRN_EXPORT CagdCrvStruct *SymbCrvCrossProd(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
/* The scalar curve Crv . Vec (Vec of three coordinates). */
VRN_EXPORT CagdCrvStruct *SymbCrvVecDotProd(const CagdCrvStruct *Crv, const CagdVType Vec);
VRN_EXPORT CagdSrfStruct *SymbSrfAdd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
VRN_EXPORT CagdSrfStruct *SymbSrfSub(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
VRN_EXPORT CagdSrfStruct *SymbSrfMult(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
VRN_EXPORT CagdSrfStruct *SymbSrfDotProd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
VRN_EXPORT CagdSrfStruct *SymbSrfCrossProd(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
VRN_EXPORT CagdSrfStruct *SymbSrfVecDotProd(const CagdSrfStruct *Srf, const CagdVType Vec);

/* Inner products of B-spline basis functions over a whole knot vector:    */
/* Prep keeps the knot vector KV of KVLen knots with the orders Order1 and */
/* Order2 as two scalar curves (*Crv1, *Crv2, the caller's to free); then  */
/* InnerProd(i, j) = integral over [KV[0], KV[KVLen - 1]] of N(i, Order1)  */
/* N(j, Order2), exact up to rounding (Gauss quadrature per knot span).    */
/* Indices run from 0 to KVLen - Order - 1. A bad order, knot vector or    */
/* index, or NULL curves, is reported; Prep then leaves NULLs and          */
/* InnerProd answers 0.                                                    */
VRN_EXPORT void SymbBspBasisInnerProdPrep(const CagdRType *KV, int KVLen, int Order1, int Order2,
                                          CagdCrvStruct **Crv1, CagdCrvStruct **Crv2);
VRN_EXPORT CagdRType SymbBspBasisInnerProd(int Index1, int Index2, const CagdCrvStruct *Crv1,
                                           const CagdCrvStruct *Crv2);

/* Normal fields, rational in general. The curvature normal                */
/* kappa N = ((C' x C'') x C') / |C'|^4 of a curve lifted to 3D (E3 or P3; */
/* the zero vector on straight stretches, a pole where C' vanishes); the   */
/* surface normal Su x Sv (unnormalised).                                  */
VRN_EXPORT CagdCrvStruct *SymbCrv3DCurvatureNormal(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *SymbSrfNormalSrf(const CagdSrfStruct *Srf);

/* Orthotomics: O = P + k (F - P), F the foot of the perpendicular from Pt */
/* to the tangent line of the curve (the tangent plane of the surface):    */
/* for a curve F - P = D - ((D . C') / (C' . C')) C', for a surface        */
/* F - P = ((D . N) / (N . N)) N with D = C - P and N = Su x Sv. k = 2 is  */
/* the reflection of Pt in the tangents. A curve gives three coordinates   */
/* when it has them or Pt leaves the XY plane, else two.                   */
VRN_EXPORT CagdCrvStruct *SymbCrvOrthotomic(const CagdCrvStruct *Crv, const CagdPType Pt, CagdRType Size);
VRN_EXPORT CagdSrfStruct *SymbSrfOrthotomic(const CagdSrfStruct *Srf, const CagdPType Pt, CagdRType Size);

/* Duals: the tangent line a x + b y = 1 of a planar curve (its first two  */
/* coordinates) at every parameter as the point (a, b) =                   */
/* (y', -x') / (x y' - y x'); the tangent plane a x + b y + c z = 1 of a   */
/* surface as (a, b, c) = N / (N . S), N = Su x Sv. The dual of the dual   */
/* is the original shape. Tangents through the origin have no dual point   */
/* (a pole); when every one does, the call is refused.                     */
VRN_EXPORT CagdCrvStruct *SymbCrvDual(const CagdCrvStruct *Crv);
VRN_EXPORT CagdSrfStruct *SymbSrfDual(const CagdSrfStruct *Srf);

/* Surfaces of two curves, C1 along u and C2 along v, exact, of the        */
/* curves' kinds, knots and orders per direction (rational when either     */
/* is), both lifted to three coordinates:                                  */
/*   algebraic sum      S(u, v) = C1(u) + C2(v);                            */
/*   algebraic product  S(u, v) = (x1 x2, y1 y2, z1 z2);                    */
/*   swung sum          S(u, v) = (x1 x2, x1 y2, y1 + z2): the profile      */
/*                      (x1, y1) swung along the trajectory (x2, y2),       */
/*                      lifted by the trajectory's height z2.               */
VRN_EXPORT CagdSrfStruct *SymbAlgebraicSumSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VRN_EXPORT CagdSrfStruct *SymbAlgebraicProdSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);
VRN_EXPORT CagdSrfStruct *SymbSwungAlgSumSrf(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);

/* Compositions, exact: the inner free-form's coordinates are parameters  */
/* of the outer one, and every Bezier piece of the outer one is expanded  */
/* over the inner's pieces in the Bernstein basis, so that a polynomial   */
/* outer piece of degrees (m, n) over an inner piece of degree d gives    */
/* degree (m + n) d, rational when either is.                             */
/*   SrfCrv        S(C(t)), (u, v) the first two coordinates of C;        */
/*   CrvCrv        C1(C2(t)), u the first coordinate of C2;               */
/*   SrfSrf        S1(S2(u, v)), (u, v) the first two coordinates of S2.  */
/* A curve is cut where it crosses the outer's knot lines (crossings      */
/* within Tol of the domain width from a piece's end are dropped;         */
/* SymbComposeSrfCrv takes 1e-12). In a periodic direction of the outer   */
/* one the inner may run around any number of periods; elsewhere it must  */
/* stay inside the outer's domain. In SrfSrf every piece of S2 must map   */
/* into one patch of S1 (always so for a Bezier S1). Refusals are         */
/* reported (SymbFatalError) and give NULL.                               */
VRN_EXPORT CagdCrvStruct *SymbComposeSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv);
VRN_EXPORT CagdCrvStruct *SymbComposePeriodicSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                                                    CagdRType Tol);
VRN_EXPORT CagdCrvStruct *SymbComposePeriodicCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                                    CagdRType Tol);
VRN_EXPORT CagdSrfStruct *SymbComposeSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);

/* Morphs between compatible free-forms (one kind, point type, orders,    */
/* lengths and knots, as FFCOMPAT leaves them): the control points,      */
/* weights included, blended as (1 - Blend) P1 + Blend P2, so Blend 0 and  */
/* 1 give the two shapes. NULL, without a report, when they are not      */
/* compatible (callers say how to mend it).                               */
VRN_EXPORT CagdCrvStruct *SymbTwoCrvsMorphing(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                              CagdRType Blend);
VRN_EXPORT CagdSrfStruct *SymbTwoSrfsMorphing(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                              CagdRType Blend);
/* The multi-resolution morph of compatible polynomial B-spline curves:   */
/* both are decomposed (SymbCrvMultiResDecomp2 into one space) and level */
/* l of L (0 the coarsest) is blended by clamp(2 Blend - l / (L - 1), 0,  */
/* 1), so coarse shape moves first and detail follows; Blend 0 and 1 give */
/* the two curves.                                                        */
VRN_EXPORT CagdCrvStruct *SymbTwoCrvsMorphingMultiRes(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                                      CagdRType Blend);

/* Multi-resolution decompositions of a polynomial curve (rational ones   */
/* are refused). The knot hierarchy: the curve's knot vector (as an open  */
/* B-spline) is level L; level l - 1 drops the first, third, ... distinct */
/* interior knot of level l (with Discont, knots of multiplicity Order - 1 */
/* or more stay on every level), down to a level without removable knots  */
/* (level 0).                                                             */
/* C_L is the curve and C_l (l < L) its projection on level l's splines:  */
/*   Decomp   the L2 projection of the curve;                             */
/*   Decomp2  the least-squares fit of C_(l+1)'s control points by those  */
/*            of C_l refined to level l + 1.                              */
/* HieCrv[0] = C_0 and HieCrv[l] = C_l - C_(l-1) on level l's knots (with */
/* SameSpace, every level refined to the curve's knots), so the levels    */
/* add up to the curve.                                                   */
typedef struct SymbMultiResCrvStruct {
    struct SymbMultiResCrvStruct *Pnext;
    CagdCrvStruct **HieCrv;        /* Levels curves, coarsest first. */
    int Levels;
} SymbMultiResCrvStruct;
VRN_EXPORT SymbMultiResCrvStruct *SymbCrvMultiResDecomp(const CagdCrvStruct *Crv, CagdBType Discont);
VRN_EXPORT SymbMultiResCrvStruct *SymbCrvMultiResDecomp2(const CagdCrvStruct *Crv, CagdBType Discont,
                                                         CagdBType SameSpace);
VRN_EXPORT void SymbCrvMultiResFree(SymbMultiResCrvStruct *MRCrv);
/* The B-wavelet of basis function Index of the knot vector KV (KVLen     */
/* knots, order Order): that function minus its L2 projection on the     */
/* splines of the next coarser level, a scalar (E1) B-spline on KV,       */
/* orthogonal to every coarser spline. NULL (reported) for a bad index or */
/* knot vector, or one without interior knots.                           */
VRN_EXPORT CagdCrvStruct *SymbCrvMultiResBWavelet(const CagdRType *KV, int Order, int KVLen, int Index);

#endif /* SYMB_LIB_H */
