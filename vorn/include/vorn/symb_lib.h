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
* Sums and differences of polynomial B-splines of one order whose knot      *
* vectors are nested (the coarser's knots, with their multiplicities, among *
* the finer's; periodic ones by their domain knots, wrapped alike) come on  *
* the finer knot vector instead, continuity kept: a periodic result stays   *
* periodic.                                                                 *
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
VRN_EXPORT void SymbBspBasisInnerProdPrep(const CagdRType *KV, int KVLen, int Order1, int Order2, CagdCrvStruct **Crv1,
                                          CagdCrvStruct **Crv2);
VRN_EXPORT CagdRType SymbBspBasisInnerProd(int Index1, int Index2, const CagdCrvStruct *Crv1,
                                           const CagdCrvStruct *Crv2);

/* Normal fields, rational in general. The curvature normal                */
/* kappa N = ((C' x C'') x C') / |C'|^4 of a curve lifted to 3D (E3 or P3; */
/* the zero vector on straight stretches, a pole where C' vanishes; its    */
/* degrees as the curvature fields' below); the surface normal Su x Sv     */
/* (unnormalised).                                                          */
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
/* stay inside the outer's domain. In SrfSrf S2 is cut where its image   */
/* crosses a knot line of S1 along an iso-line of S2, which keeps the     */
/* result exact; where it crosses along another curve (no tensor-product  */
/* surface holds that exactly), S2's parameters are halved there until   */
/* the result is within SYMB_COMPOSE_SRF_TOL of S1's control-hull size    */
/* (at least 1) of the true composition, or refused when that would take */
/* more than SYMB_COMPOSE_SRF_MAX_COEFS coefficients (an outer of order 2 */
/* converges slowly). Refusals are reported (SymbFatalError) and give     */
/* NULL.                                                                  */
#define SYMB_COMPOSE_SRF_TOL 1e-4
#define SYMB_COMPOSE_SRF_MAX_COEFS 4000000
VRN_EXPORT CagdCrvStruct *SymbComposeSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv);
VRN_EXPORT CagdCrvStruct *SymbComposePeriodicSrfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, CagdRType Tol);
VRN_EXPORT CagdCrvStruct *SymbComposePeriodicCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                                    CagdRType Tol);
VRN_EXPORT CagdSrfStruct *SymbComposeSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);

/* Morphs between compatible free-forms (one kind, point type, orders,    */
/* lengths and knots, as FFCOMPAT leaves them): the control points,      */
/* weights included, blended as (1 - Blend) P1 + Blend P2, so Blend 0 and  */
/* 1 give the two shapes. NULL, without a report, when they are not      */
/* compatible (callers say how to mend it).                               */
VRN_EXPORT CagdCrvStruct *SymbTwoCrvsMorphing(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Blend);
VRN_EXPORT CagdSrfStruct *SymbTwoSrfsMorphing(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, CagdRType Blend);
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
    CagdCrvStruct **HieCrv; /* Levels curves, coarsest first. */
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

/* The corner-cutting morph: a chain of curves stepping from Crv1 to Crv2 */
/* (compatible as for SymbTwoCrvsMorphing; the first curve is a copy of   */
/* Crv1, the last of Crv2). Curve k blends the control points by t_k      */
/* (0 = t_0 < t_1 < ... < t_n = 1), in uniform steps, the fewest n such   */
/* that no Euclidean control point moves by more than MinDist from one    */
/* curve to the next (at most 1000 steps; MinDist <= 0 gives one step).   */
/* SameLength: each intermediate control polygon is scaled about its      */
/* centroid so that its length is (1 - t) L1 + t L2, the blend of the two */
/* polygons' lengths (the straight blend cuts the corners and comes out   */
/* shorter). FilterTangencies: an intermediate curve whose control        */
/* polygon's edge directions all equal those of the curve kept before it  */
/* within 1e-6 radians adds no shape and is dropped (the ends always      */
/* stay). Rational curves blend their homogeneous points. NULL, without a */
/* report, when the two are not compatible.                               */
VRN_EXPORT CagdCrvStruct *SymbTwoCrvsMorphingCornerCut(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                                       CagdRType MinDist, CagdBType SameLength,
                                                       CagdBType FilterTangencies);

/*****************************************************************************
* Zeros and extremes of one coordinate: the parameters, in increasing order, *
* where coordinate Axis (1 = x, 2 = y, ...) of the Euclidean value vanishes  *
* (ZeroSet) or has a vanishing derivative (ExtremSet); a weight never adds a *
* zero. The curve is cut into Bezier pieces: a piece whose coefficients all *
* share one sign holds no zero, one with one sign change over a monotone     *
* polygon holds exactly one, found by Newton steps kept inside the bracket;  *
* others are halved down to Epsilon (parameter units) and the candidates     *
* left are polished the same way, a root of even multiplicity as the zero of *
* the derivative. A multiple root is reported once. Only interior parameters *
* are reported: a root at TMin or TMax is dropped, except for a closed curve *
* of two or more coordinates (periodic, or first and last point equal),    *
* whose end root is reported                                                 *
* once, at TMin; WithEnds keeps every end root. An identically vanishing     *
* coordinate has no isolated zero. Each point holds its parameter in Pt[0]   *
* (Pt[1] = Pt[2] = 0). NULL is the empty set; a bad axis or curve is         *
* reported (SymbFatalError) and gives NULL.                                  *
*****************************************************************************/
VRN_EXPORT CagdPtStruct *SymbCrvZeroSet(const CagdCrvStruct *Crv, int Axis, CagdRType Epsilon, CagdBType WithEnds);
VRN_EXPORT CagdPtStruct *SymbCrvExtremSet(const CagdCrvStruct *Crv, int Axis, CagdRType Epsilon, CagdBType WithEnds);

/*****************************************************************************
* Curvature of curves. The planar normal is the tangent turned left          *
* (-y', x'), so a curve turning left has positive signed curvature           *
*   k = (x' y'' - y' x'') / |C'|^3 of its first two coordinates.             *
* Exact fields, rational in general:                                         *
*   2DCurvatureSign   x' y'' - y' x'' (= k |C'|^3, of k's sign), E1 or P1;   *
*   3DCurvatureSqr    k^2 = |C' x C''|^2 / |C'|^6 of the curve lifted to 3D; *
*   3DRadiusNormal    N / k = ((C' x C'') x C') |C'|^2 / |C' x C''|^2, from  *
*                     the curve to its centre of curvature (Crv + it is the  *
*                     evolute); a pole on straight stretches.                *
* The fields have the lowest degrees their quotients allow: for a curve of   *
* degree n, k^2 has degree 6n - 6 (12n - 12 when rational), the curvature    *
* normal 4n - 4 (8n - 8) and the radius normal 5n - 6 (9n - 12). A field     *
* past CAGD_MAX_BSP_ORDER is refused (LIB_ERR_WRONG_ORDER): k^2 of curves    *
* of order 13 (rational: 8) and more, the normals of order 18 and 15 (10).   *
* Point sets (parameters in Pt[0], by the rules of the zero sets):           *
*   2DInflectionPts   where k changes sign (a touching zero is none);        *
*   ExtremCrvtrPts    where k^2 has a vanishing derivative: every local      *
*                     maximum and minimum of the curvature.                  *
* SymbPrmtSclrCrvTo2D: the planar curve (t, f(t)) of a scalar (E1 or P1)     *
* curve f, exact, over f's domain [TMin, TMax] (the arguments must be it).   *
*****************************************************************************/
VRN_EXPORT CagdCrvStruct *SymbCrv2DCurvatureSign(const CagdCrvStruct *Crv);
VRN_EXPORT CagdCrvStruct *SymbCrv3DCurvatureSqr(const CagdCrvStruct *Crv);
VRN_EXPORT CagdCrvStruct *SymbCrv3DRadiusNormal(const CagdCrvStruct *Crv);
VRN_EXPORT CagdPtStruct *SymbCrv2DInflectionPts(const CagdCrvStruct *Crv, CagdRType Epsilon);
VRN_EXPORT CagdPtStruct *SymbCrvExtremCrvtrPts(const CagdCrvStruct *Crv, CagdRType Epsilon, CagdBType WithEnds);
VRN_EXPORT CagdCrvStruct *SymbPrmtSclrCrvTo2D(const CagdCrvStruct *Crv, CagdRType TMin, CagdRType TMax);
/* The curvature function: an E1 B-spline of order Order (2 to 8, open      */
/* uniform knots) through Samples uniform samples (at least Order) of the   */
/* signed curvature of a planar curve (the curvature of a 3D one) as a      */
/* function of the parameter or, when ArcLen, of the arc length (domain     */
/* [0, L]). The inverse: the planar curve of signed curvature Crvtr(s), s   */
/* the arc length over Crvtr's domain, from the origin heading along +x;    */
/* the tangent angle and the position are integrated (Simpson steps halved  */
/* until they agree within Tolerance) and interpolated by an order Order    */
/* B-spline through 33 samples; ArcLen keeps s as its parameter, else the   */
/* domain is [0, 1]. NULL (reported) on bad input.                          */
VRN_EXPORT CagdCrvStruct *SymbCrvGenSignedCrvtr(const CagdCrvStruct *Crv, int Samples, int Order, CagdBType ArcLen);
VRN_EXPORT CagdCrvStruct *SymbSignedCrvtrGenCrv(const CagdCrvStruct *Crvtr, CagdRType Tolerance, int Order,
                                                CagdBType ArcLen);

/*****************************************************************************
* Curvature of surfaces. n = Su x Sv (unnormalised) orients everything: a    *
* normal curvature is positive where the surface bends toward n. With the    *
* first form E = Su.Su, F = Su.Sv, G = Sv.Sv and the second form of the      *
* unnormalised normal, L~ = Suu.n, M~ = Suv.n, N~ = Svv.n (|n| times the     *
* usual L, M, N), every field below is exact, rational in general:           *
*   Fff   E, F, G (and the partials Su, Sv);                                 *
*   Sff   L~, M~, N~ of the partials Su, Sv (and n);                          *
*   Tff   the third form nu.nu, nu.nv, nv.nv of the unit normal, as          *
*         (|nu|^2 |n|^2 - (n.nu)^2) / |n|^4 and alike;                       *
*   GaussCurvature   K = (L~ N~ - M~^2) / |n|^4 (NumerOnly: (L~ N~ - M~^2)   *
*                    w^8, w the weight (1 when polynomial), of K's sign);     *
*   MeanNumer        (E N~ - 2 F M~ + G L~) w^8 (2 H |n|^3 w^8, H's sign);    *
*   MeanCurvatureSqr H^2 = MeanNumer^2 / (4 |n|^6);                           *
*   MeanEvolute      n / (|n| H) = 2 |n|^2 n / (E N~ - 2 F M~ + G L~): S + it *
*                    is the surface of the mean radius of curvature;         *
*   IsoFocalSrf      the focal surface of one iso direction, S + n E / L~    *
*                    (Dir CAGD_CONST_U_DIR: of the normal curvature along u) *
*                    or S + n G / N~ (along v);                              *
*   CurvatureUpperBound         k1^2 + k2^2 = 4 H^2 - 2 K >= max k^2;        *
*   IsoDirNormalCurvatureBound  the squared normal curvature along u,        *
*                    L~^2 / (|n|^2 E^2), or along v, N~^2 / (|n|^2 G^2).     *
* Scalars are E1 or P1 surfaces. NULL (reported) on invalid input or where   *
* a denominator vanishes everywhere.                                          *
*****************************************************************************/
VRN_EXPORT void SymbSrfFff(const CagdSrfStruct *Srf, CagdSrfStruct **DuSrf, CagdSrfStruct **DvSrf,
                           CagdSrfStruct **FffG11, CagdSrfStruct **FffG12, CagdSrfStruct **FffG22);
VRN_EXPORT void SymbSrfSff(const CagdSrfStruct *DuSrf, const CagdSrfStruct *DvSrf, CagdSrfStruct **SffL11,
                           CagdSrfStruct **SffL12, CagdSrfStruct **SffL22, CagdSrfStruct **SNormal);
VRN_EXPORT void SymbSrfTff(const CagdSrfStruct *Srf, CagdSrfStruct **TffL11, CagdSrfStruct **TffL12,
                           CagdSrfStruct **TffL22);
VRN_EXPORT CagdSrfStruct *SymbSrfGaussCurvature(const CagdSrfStruct *Srf, CagdBType NumerOnly);
VRN_EXPORT CagdSrfStruct *SymbSrfMeanNumer(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *SymbSrfMeanCurvatureSqr(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *SymbSrfMeanEvolute(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *SymbSrfIsoFocalSrf(const CagdSrfStruct *Srf, CagdSrfDirType Dir);
VRN_EXPORT CagdSrfStruct *SymbSrfCurvatureUpperBound(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *SymbSrfIsoDirNormalCurvatureBound(const CagdSrfStruct *Srf, CagdSrfDirType Dir);

/*****************************************************************************
* Point evaluators of curvature. Prep(Geom, TRUE) keeps the geometry's       *
* B-spline view (Bezier converted, periodic ends unwrapped) as its attribute *
* SYMB_CRVTR_ATTR_ID (a reference: the attribute does not own it);           *
* Prep(Geom, FALSE) frees that view, and the caller removes the attribute.   *
* The evaluators use the view when there is one, else the geometry itself.   *
* Curve: *k the signed curvature of a planar curve (the curvature when a     *
* third coordinate is non-zero), *dk its derivative by the parameter,        *
* *Torsion (C' x C'').C''' / |C' x C''|^2 (0 where undefined). Surface:      *
* k1 >= k2 the principal curvatures of the n = Su x Sv orientation, D1 and   *
* D2 their unit directions in space (Euclidean) or as unit (du, dv, 0) in    *
* the parameter plane; at an umbilic D1 is the u direction, D2 at right      *
* angles to it on the surface. Asymptotic directions (II(d) = 0): none at    *
* elliptic and flat points, one at parabolic, two at hyperbolic points; the  *
* count is returned. FALSE (0) where the tangent or the normal vanishes or   *
* the parameter is outside the domain.                                       *
*****************************************************************************/
#define SYMB_CRVTR_ATTR_ID 40
VRN_EXPORT void SymbEvalCrvCurvPrep(CagdCrvStruct *Crv, CagdBType Init);
VRN_EXPORT CagdBType SymbEvalCrvCurvature(const CagdCrvStruct *Crv, CagdRType t, CagdRType *k, CagdRType *dk,
                                          CagdRType *Torsion);
VRN_EXPORT void SymbEvalSrfCurvPrep(CagdSrfStruct *Srf, CagdBType Init);
VRN_EXPORT CagdBType SymbEvalSrfCurvature(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdBType Euclidean,
                                          CagdRType *k1, CagdRType *k2, CagdVType D1, CagdVType D2);
VRN_EXPORT int SymbEvalSrfAsympDir(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdBType Euclidean,
                                   CagdVType D1, CagdVType D2);

/*****************************************************************************
* Silhouettes of a surface of at least three coordinates seen along VDir    *
* (not zero): the curves where the unit normal N^ is perpendicular to VDir. *
* The parameter plane is cut into a grid of about Tolerance cells per       *
* direction (every knot kept, at least one cell per span, at most 512       *
* cells; larger is finer), each cell into two triangles; on every grid edge *
* where the normal's component along VDir changes sign the silhouette point *
* is found by bisection to 1e-15 in parameters, so each returned point lies *
* on the silhouette and the polylines follow it to the grid's resolution.   *
* A component within 1e-12 of 0 counts as positive: a silhouette along a    *
* grid line (a knot line) is one line of the grid's nodes on it. The normal *
* is the kernel's limit direction where Su x Sv vanishes, so poles and      *
* collapsed edges are not taken for silhouettes; a silhouette through a     *
* pole comes within that limit's reach of it (some 1e-8). Polylines run     *
* from edge to edge of the domain or close (last point the first); their    *
* points are S(u, v) when Euclidean, else (u, v, 0). NULL when there is no  *
* silhouette or after a report (a NULL argument, too few coordinates, a     *
* zero direction).                                                           *
*****************************************************************************/
VRN_EXPORT struct IPPolygonStruct *SymbSrfSilhouette(const CagdSrfStruct *Srf, const CagdVType VDir,
                                                     CagdRType Tolerance, CagdBType Euclidean);

/* Isoclines: the curves where the unit normal N^ makes the angle Angle    */
/* (degrees) with VDir, N^ . VDir / |VDir| = cos Angle, traced as the      */
/* silhouettes are (the silhouette is the isocline of 90 degrees). N^ is   */
/* the direction of Su x Sv: isoclines of Angle and 180 - Angle are apart. */
VRN_EXPORT struct IPPolygonStruct *SymbSrfIsocline(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Angle,
                                                   CagdRType Tolerance, CagdBType Euclidean);
/* Polar silhouettes: the silhouettes seen from the eye point EyePt, i.e.  */
/* the polar curve of the surface for that point: the points S whose      */
/* tangent plane passes through EyePt, N^ . (S - EyePt) = 0. Traced as the */
/* silhouettes are; any eye point, also one on the surface, is taken.      */
VRN_EXPORT struct IPPolygonStruct *SymbSrfPolarSilhouette(const CagdSrfStruct *Srf, const CagdPType EyePt,
                                                          CagdRType Tolerance, CagdBType Euclidean);

/* The extreme control-point values: Vals[c] for every coordinate array c  */
/* of Points (0, the weight, when present; NULL arrays are skipped and     */
/* leave Vals[c] 0), the minimum over the NumPts points when Min, else the */
/* maximum.                                                                */
VRN_EXPORT void SymbExtremumCntPtValsToData(CagdRType *const *Points, int NumPts, CagdBType Min, CagdRType *Vals);

/*****************************************************************************
* Shape tests, within the distance Eps. Control points decide where that is  *
* exact (constant, line, plane: a free-form of positive weights lies in an   *
* affine set exactly when its control points do; mixed-sign weights answer  *
* FALSE); the others fit the shape to samples and verify it at 2 Order + 3   *
* samples per span and direction, more than the degree of the identity they *
* test:                                                                      *
*   ConstCrv/Srf  every control point within Eps of the first; the value    *
*                 (of the record's point type) in *ConstVal;                *
*   LineCrv       a point and the unit direction (first point to the        *
*                 farthest one); a constant curve is no line;               *
*   CircularCrv   planar and |C - Center| = Radius;                          *
*   PlanarSrf     Plane = (a, b, c, d), a x + b y + c z + d = 0 with a unit  *
*                 normal;                                                    *
*   SphericalSrf  |S - Center| = Radius;                                      *
*   SrfOfRevSrf   the isocurves of one direction (u first, then v) circles   *
*                 whose centres lie on one axis and whose planes are normal  *
*                 to it; the profile is the isocurve of the other direction *
*                 through the domain's start;                               *
*   ExtrusionSrf  S(u, v) - S(u, v0) one vector for every u (v first, then   *
*                 u): the curve at v0 and the vector S(u0, v1) - S(u0, v0);  *
*   RuledSrf      Sv x Svv = 0 (straight isocurves along v), else along u:   *
*                 the two boundary curves across the rulings;                *
*   DevelopSrf    Gaussian curvature zero: |K| times the squared diagonal    *
*                 of the control points' box within Eps.                     *
*****************************************************************************/
VRN_EXPORT CagdBType SymbIsConstCrv(const CagdCrvStruct *Crv, CagdCtlPtStruct *ConstVal, CagdRType Eps);
VRN_EXPORT CagdBType SymbIsConstSrf(const CagdSrfStruct *Srf, CagdCtlPtStruct *ConstVal, CagdRType Eps);
VRN_EXPORT CagdBType SymbIsLineCrv(const CagdCrvStruct *Crv, CagdPType LnPos, CagdVType LnDir, CagdRType Eps);
VRN_EXPORT CagdBType SymbIsCircularCrv(const CagdCrvStruct *Crv, CagdPType Center, CagdRType *Radius, CagdRType Eps);
VRN_EXPORT CagdBType SymbIsPlanarSrf(const CagdSrfStruct *Srf, CagdRType Plane[4], CagdRType Eps);
VRN_EXPORT CagdBType SymbIsSphericalSrf(const CagdSrfStruct *Srf, CagdPType Center, CagdRType *Radius, CagdRType Eps);
VRN_EXPORT CagdBType SymbIsSrfOfRevSrf(const CagdSrfStruct *Srf, CagdCrvStruct **Profile, CagdPType AxisPos,
                                       CagdVType AxisDir, CagdRType Eps);
VRN_EXPORT CagdBType SymbIsExtrusionSrf(const CagdSrfStruct *Srf, CagdCrvStruct **Crv, CagdVType ExtDir, CagdRType Eps);
VRN_EXPORT CagdBType SymbIsRuledSrf(const CagdSrfStruct *Srf, CagdCrvStruct **Crv1, CagdCrvStruct **Crv2,
                                    CagdRType Eps);
VRN_EXPORT CagdBType SymbIsDevelopSrf(const CagdSrfStruct *Srf, CagdRType Eps);

/*****************************************************************************
* Integrals. Curves are read in the XY plane; surfaces over their whole     *
* domain, n = Su x Sv orienting them.                                        *
*   CrvEnclosedArea  the scalar curve A(t) = 1/2 int_t0^t (x y' - y x'),    *
*                    A(t0) = 0, whose end value is the signed area the      *
*                    curve encloses with the chord back to its start         *
*                    (counter-clockwise positive); exact (a B-spline of the  *
*                    integrand's order plus one) for polynomial curves,      *
*                    within 1e-12 of the curve's size squared for rational   *
*                    ones. A curve leaving a plane z = const is refused.     *
*   SrfVolume1       the signed volume between the surface and z = 0,       *
*                    int z (Su x Sv)_z du dv;                                *
*   SrfVolume2       (1/3) int S . (Su x Sv) du dv, the volume a closed      *
*                    surface bounds (positive when n points out);           *
*   SrfFirstMoment   int x_i dV, SrfSecondMoment int x_i x_j dV (axes 1 =   *
*                    x, 2 = y, 3 = z) over the method-1 volume, the segment *
*                    from (x, y, 0) to S(u, v) under every surface point.   *
* The numbers are Gauss quadratures over the surface's pieces, exact up to  *
* rounding for polynomial surfaces and halved until they agree to a         *
* relative 1e-13 for rational ones. The ...Srf forms give the exact scalar  *
* integrand (E1, or P1 for rational surfaces) or, with Integrate, its       *
* double integral from the domain's corner (u0, v0), whose value at         *
* (u1, v1) is the number; a rational integrand has no polynomial integral   *
* and is refused there. NULL (and 0 for the numbers) is reported through    *
* SymbFatalError.                                                            *
*****************************************************************************/
VRN_EXPORT CagdCrvStruct *SymbCrvEnclosedArea(const CagdCrvStruct *Crv);
VRN_EXPORT CagdRType SymbSrfVolume1(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *SymbSrfVolume1Srf(const CagdSrfStruct *Srf, CagdBType Integrate);
VRN_EXPORT CagdRType SymbSrfVolume2(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *SymbSrfVolume2Srf(const CagdSrfStruct *Srf, CagdBType Integrate);
VRN_EXPORT CagdRType SymbSrfFirstMoment(const CagdSrfStruct *Srf, int Axis);
VRN_EXPORT CagdSrfStruct *SymbSrfFirstMomentSrf(const CagdSrfStruct *Srf, int Axis, CagdBType Integrate);
VRN_EXPORT CagdRType SymbSrfSecondMoment(const CagdSrfStruct *Srf, int Axis1, int Axis2);
VRN_EXPORT CagdSrfStruct *SymbSrfSecondMomentSrf(const CagdSrfStruct *Srf, int Axis1, int Axis2, CagdBType Integrate);

/*****************************************************************************
* Arc length, within the absolute error Eps (> 0), of the Euclidean curve:  *
*   CrvArcLen     adaptive Gauss-Legendre quadrature of |C'| per span;       *
*   CrvArcLen2    adaptive Simpson quadrature of |C'| per span;              *
*   CrvArcLenCrv  the arc-length function s(t) (s(t0) = 0) as a scalar       *
*                 B-spline of order Order (2 to CAGD_MAX_BSP_ORDER), C0      *
*                 pieces interpolating s at Order equally spaced parameters  *
*                 each, split until s is within Eps everywhere between.      *
* Quadratures stop after 2^20 integrand samples per span; a span that is    *
* not met by then, a bad Eps or Order, or an invalid curve is reported      *
* (SymbFatalError) and gives a negative length or NULL.                     *
*****************************************************************************/
VRN_EXPORT CagdRType SymbCrvArcLen(const CagdCrvStruct *Crv, CagdRType Eps);
VRN_EXPORT CagdRType SymbCrvArcLen2(const CagdCrvStruct *Crv, CagdRType Eps);
VRN_EXPORT CagdCrvStruct *SymbCrvArcLenCrv(const CagdCrvStruct *Crv, CagdRType Eps, int Order);

/*****************************************************************************
* Approximation by low-degree pieces within the distance Tol (> 0): every   *
* piece covers a parameter interval [a, b] of one span of the curve, starts *
* at C(a) and ends at C(b) (neighbours meet exactly), and lies within Tol  *
* of C over it, checked parametrically (|B(s) - C(a + s (b - a))|, which   *
* bounds the distance) at 33 samples; intervals are halved until that and  *
* the control polygon's length <= MaxLen hold. Pieces have the curve's      *
* dimension (E2 for planar point types of two coordinates, else E3).       *
*   ApproxCrvAsBzrQuadratics  Bezier quadratics through C(a), C((a+b)/2),   *
*                             C(b);                                          *
*   ApproxCrvAsBzrCubics      Bezier cubic Hermite pieces (C and C' at a, b);*
*   CrvCubicApprox            the cubic Hermite pieces joined into one C1    *
*                             cubic B-spline per stretch of the curve        *
*                             between its tangent discontinuities (no limit *
*                             on the length).                                *
* A chain of curves in order; NULL after a report (bad Tol, a degenerate    *
* curve, or an interval below 1e-12 of the domain that still misses Tol).   *
*****************************************************************************/
VRN_EXPORT CagdCrvStruct *SymbApproxCrvAsBzrQuadratics(const CagdCrvStruct *Crv, CagdRType Tol, CagdRType MaxLen);
VRN_EXPORT CagdCrvStruct *SymbApproxCrvAsBzrCubics(const CagdCrvStruct *Crv, CagdRType Tol, CagdRType MaxLen);
VRN_EXPORT CagdCrvStruct *SymbCrvCubicApprox(const CagdCrvStruct *Crv, CagdRType Tol);

/* Bi-arcs of a curve in a plane z = const: per parameter interval two      */
/* circular arcs (or straight lines where a circle degenerates) through     */
/* C(a), a joint J and C(b), tangent to the curve at both ends and to each  */
/* other at J (the joint of equal tangent lengths). Intervals are halved    */
/* until every curve sample lies within Tol of its bi-arc and no arc spans  */
/* more than MaxAngle degrees (at most 170; <= 0 means 90). Records in      */
/* order: Arc, the end points Pt1 and Pt2 and (arcs) the centre Cntr. NULL  */
/* after a report (bad Tol, a degenerate or non-planar curve).              */
typedef struct SymbArcStruct {
    struct SymbArcStruct *Pnext;
    CagdBType Arc; /* An arc, else a line from Pt1 to Pt2. */
    CagdPType Pt1, Cntr, Pt2;
} SymbArcStruct;
VRN_EXPORT SymbArcStruct *SymbCrvBiArcApprox(const CagdCrvStruct *Crv, CagdRType Tol, CagdRType MaxAngle);
VRN_EXPORT void SymbArcFreeList(SymbArcStruct *Arcs);
/* The records as a chain of curves in their order: each arc the rational */
/* quadratic Bezier from Pt1 to Pt2 about Cntr the short way, each line  */
/* the segment of CagdMergePtPt. NULL for no records or after a report.   */
VRN_EXPORT CagdCrvStruct *SymbArcs2Crvs(const SymbArcStruct *Arcs);

/* Knot removal: RemoveKnots drops interior knots one at a time, each time */
/* refitting the neighbouring control points by least squares, for as long */
/* as the curve refined back to the input's knots stays within Tol of the  */
/* input at every control point (homogeneous coordinates for rational      */
/* curves), which bounds the distance of the curves. CleanKnots removes     */
/* those that change nothing (within 1e-10 of the control points' size).   */
/* A B-spline (periodic input made open) with the knots that stay; NULL    */
/* after a report (bad Tol or curve).                                      */
VRN_EXPORT CagdCrvStruct *SymbRmKntBspCrvRemoveKnots(const CagdCrvStruct *Crv, CagdRType Tol);
VRN_EXPORT CagdCrvStruct *SymbRmKntBspCrvCleanKnots(const CagdCrvStruct *Crv);

/* Poles of rational curves. SplitRationalCrvsPoles: the parameters where  */
/* the weight vanishes (its zero set within Eps, ends included), in order; */
/* NULL when there is none. SplitPoleParams: the stretches between poles,  */
/* each cut back from its poles to where |C| last stays within MaxSize     */
/* (> 0) and refined until its weights share one sign, turned positive:    */
/* curves without a pole. Polynomial curves (nothing to split) and bad     */
/* arguments are reported (SymbFatalError) and give NULL.                  */
VRN_EXPORT CagdPtStruct *SymbSplitRationalCrvsPoles(const CagdCrvStruct *Crv, CagdRType Eps);
VRN_EXPORT CagdCrvStruct *SymbCrvSplitPoleParams(const CagdCrvStruct *Crv, CagdRType Eps, CagdRType MaxSize);

/*****************************************************************************
* Offsets and shells of surfaces.                                           *
*                                                                            *
* SymbSrfSubdivOffset: a polynomial B-spline (E3) approximation of the      *
* offset O(u, v) = S(u, v) + Dist N(u, v) / |N(u, v)| over S's domain, N    *
* the normal Su x Sv (CagdSrfNormalToData; its limit at degenerate points). *
* Bicubic, with S's distinct knots as C0 knots of the result (the offset   *
* may turn sharply there) and the spans between them subdivided, fitted to *
* offset samples until every point on and half way between the samples    *
* lies within Tol of the exact offset; NULL when 400 control points a      *
* direction do not reach Tol. S must be of two or three coordinates (E2,   *
* E3, P2 or P3), with a normal everywhere; Tol > 0. Refusals are reported *
* through SymbFatalError and give NULL.                                    *
*                                                                            *
* SymbSrfCloseParallelSrfs2Shell: the four ruled surfaces (order 2, length  *
* 2 across) that close the gap between the matching boundaries of two      *
* surfaces of one domain shape, in the order v = VMin, u = UMax, v = VMax,  *
* u = UMin, chained; each runs from Srf1's boundary to Srf2's, along the   *
* boundary backwards on the first two and forwards on the last two, so     *
* that Srf1, Srf2 with U and V swapped (CagdSrfReverse2) and the walls     *
* bound one consistently oriented closed shell. NULL (reported) when a     *
* boundary cannot be had.                                                    *
*                                                                            *
* SymbSrfJacobianImprove: NumIters rounds of moving every interior control *
* point of a B-spline or Bezier surface towards the mean of its four mesh   *
* neighbours by the fraction StepSize (StepSize <= 0 or above 1: one half), *
* the boundary rows and columns (so the boundary curves) kept as they are.  *
* A regular mesh of a bilinear patch is a fixed point; the rounds converge  *
* towards the discrete harmonic mesh of the boundary, whose parametrisation *
* does not fold over a convex boundary. NULL (reported) for other kinds.    *
*****************************************************************************/
VRN_EXPORT CagdSrfStruct *SymbSrfSubdivOffset(const CagdSrfStruct *Srf, CagdRType Dist, CagdRType Tol);
VRN_EXPORT CagdSrfStruct *SymbSrfCloseParallelSrfs2Shell(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2);
VRN_EXPORT CagdSrfStruct *SymbSrfJacobianImprove(const CagdSrfStruct *Srf, CagdRType StepSize, int NumIters);

/* Normal cones of surfaces: the optimal cone (1) or the cheaper bound of */
/* the normal field's control points (0, default). Returns the previous.    */
VRN_EXPORT int SymbNormalConeForSrfDoOptimal(int Optimal);

/*****************************************************************************
* Flattening into planar strips (PRISA). The surface is cut along iso-lines *
* of Dir (CAGD_CONST_U_DIR: lines u = const) into SamplesPerCurve strips    *
* per knot span of that direction; each strip is the triangle strip between *
* its two boundary curves, sampled along the strip (8 per knot span, halved *
* while either curve strays more than |Epsilon| from its chord). Epsilon > 0 *
* unfolds every strip into the plane z = 0 keeping each triangle's edge     *
* lengths (so a developable strip keeps its area, up to the sampling), the  *
* i-th strip (from 0) moved by i * Space; Epsilon < 0 gives the 3-D strips  *
* unmoved. Each strip is a bilinear B-spline over its own part of the       *
* surface's domain (the parameters of the strip's points), so curves in the *
* surface's parameters map onto it. A chain in strip order; NULL after a    *
* report for no surface, another direction, Epsilon 0 or no samples.        *
*****************************************************************************/
VRN_EXPORT CagdSrfStruct *SymbAllPrisaSrfs(const CagdSrfStruct *Srf, int SamplesPerCurve, CagdRType Epsilon,
                                           CagdSrfDirType Dir, const CagdVType Space);
/* The cross sections of strips: each strip's boundary iso-curve at the    */
/* start of its domain in Dir, the i-th moved by i * Space.                */
VRN_EXPORT CagdCrvStruct *SymbPrisaGetCrossSections(const CagdSrfStruct *RSrfs, CagdSrfDirType Dir,
                                                    const CagdVType Space);

#endif /* SYMB_LIB_H */
