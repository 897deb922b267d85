/*****************************************************************************
* B-spline knot vectors and basis functions.                                 *
*                                                                            *
* A knot vector of a curve with Length control points and order k holds      *
* Length + k knots; periodic curves hold Length + 2k - 1 (they evaluate as   *
* Length + k - 1 points wrapping around). The parameter domain is            *
* [KV[k - 1], KV[Len]] with Len = Length (+ k - 1 when periodic).            *
*                                                                            *
* Uniform knot vectors have integer knots:                                   *
*   open      k zeros, 1 .. Len - k, k copies of Len - k + 1;                *
*             domain [0, Len - k + 1].                                       *
*   float     0, 1, .., Len + k - 1; domain [k - 1, Len].                    *
*   periodic  as float, called with Len = Length + k - 1.                    *
*   discontinuous open: every value repeats k times (the last group may be   *
*             shorter), so each span is an independent Bezier piece.         *
* Builders fill the given array (Len + k entries) or, when it is NULL,       *
* return a new one taken from VornMalloc. They return NULL on a bad order    *
* or length (reported through CagdFatalError).                               *
*****************************************************************************/
#ifndef BSP_LIB_H
#define BSP_LIB_H

#include "vorn/cagd_types.h"

/* The largest order the evaluators handle on the stack. */
#define CAGD_MAX_BSP_ORDER 64

VRN_EXPORT CagdRType *BspKnotUniformOpen(int Len, int Order, CagdRType *KnotVector);
VRN_EXPORT CagdRType *BspKnotUniformFloat(int Len, int Order, CagdRType *KnotVector);
VRN_EXPORT CagdRType *BspKnotUniformPeriodic(int Len, int Order, CagdRType *KnotVector);
VRN_EXPORT CagdRType *BspKnotDiscontUniformOpen(int Len, int Order, CagdRType *KnotVector);

/* In place. AffineTrans: t -> (t - KV[0]) * Scale + KV[0] + Translate.      */
/* AffineTrans2: maps [KV[0], KV[Len - 1]] onto [MinVal, MaxVal].            */
/* AffineTransOrder2: maps the domain [KV[Order - 1], KV[Len - Order]] onto  */
/* [MinVal, MaxVal] (Len is the knot count).  Scale: t -> t * Scale.         */
VRN_EXPORT void BspKnotAffineTrans(CagdRType *KnotVector, int Len, CagdRType Translate, CagdRType Scale);
VRN_EXPORT void BspKnotAffineTrans2(CagdRType *KnotVector, int Len, CagdRType MinVal, CagdRType MaxVal);
VRN_EXPORT void BspKnotAffineTransOrder2(CagdRType *KnotVector, int Order, int Len, CagdRType MinVal, CagdRType MaxVal);
VRN_EXPORT void BspKnotScale(CagdRType *KnotVector, int Len, CagdRType Scale);

/* The midpoints of the non-empty knot spans inside the domain: inserting    */
/* them doubles the number of spans. *Len enters as the knot count and       */
/* leaves as the number of returned knots (a new VornMalloc array; NULL and  */
/* 0 when there is no span).                                                 */
VRN_EXPORT CagdRType *BspKnotDoubleKnots(const CagdRType *KnotVector, int *Len, int Order);

/* The end condition a knot vector of Len knots (Length + Order) realises:   */
/* CAGD_END_COND_OPEN (uniform interior, Order equal knots at both ends),    */
/* CAGD_END_COND_FLOAT (uniform everywhere), else CAGD_END_COND_GENERAL.     */
/* A periodic vector looks uniform float; callers know periodicity.          */
VRN_EXPORT int BspIsKnotUniform(int Len, int Order, const CagdRType *KnotVector);

/* True when the Len + Order knots are non-decreasing (within Tol), no knot  */
/* repeats more than Order times, and the domain is not empty. Len is the    */
/* number of control points. A failure is reported with the reason.         */
VRN_EXPORT CagdBType BspKnotVerifyKVValidity(const CagdRType *KnotVector, int Order, int Len, CagdRType Tol);

/* Searches over Len knots: the last index with KV[i] <= t (< t), or -1;     */
/* the first index with KV[i] > t, or Len.                                   */
VRN_EXPORT int BspKnotLastIndexLE(const CagdRType *KnotVector, int Len, CagdRType t);
VRN_EXPORT int BspKnotLastIndexL(const CagdRType *KnotVector, int Len, CagdRType t);
VRN_EXPORT int BspKnotFirstIndexG(const CagdRType *KnotVector, int Len, CagdRType t);

/* How many of the Len knots equal t within 1e-12 of the vector's width.   */
VRN_EXPORT int BspKnotFindMult(const CagdRType *KnotVector, int Len, CagdRType t);

/* Greville abscissae: Len - Order values (Len is the knot count), new       */
/* VornMalloc array.                                                         */
VRN_EXPORT CagdRType *BspKnotNodes(const CagdRType *KnotVector, int Len, int Order);

/* The span index s with KV[s] <= t < KV[s + 1] used for evaluation, for Len */
/* knots and the given order: Order - 1 <= s <= Len - Order - 1; t at the    */
/* domain's end takes the last non-empty span. t is clamped to the domain.   */
VRN_EXPORT int BspKnotSpanIndex(const CagdRType *KnotVector, int Len, int Order, CagdRType t);

/* Cox-de Boor: the Order non-zero basis values at t into Basis[0..Order-1]; */
/* they belong to control points *First .. *First + Order - 1. Len is the    */
/* knot count. No allocation. False (and zeros) on a bad order.              */
VRN_EXPORT CagdBType BspBasisFuncEval(const CagdRType *KnotVector, int Len, int Order, CagdRType t, CagdRType *Basis,
                                      int *First);

/* The Order non-zero basis values at t of a curve of Length control points */
/* (the knot vector holds Length + Order knots, Order - 1 more when        */
/* Periodic) into Basis[0..Order-1], Basis returned; *First is the index of */
/* the first of them, which a periodic curve's caller takes modulo Length.  */
/* NULL (and zeros) on a bad order or length.                               */
VRN_EXPORT CagdRType *BspCrvCoxDeBoorBasis(const CagdRType *KnotVector, int Order, int Length, CagdBType Periodic,
                                           CagdRType t, int *First, CagdRType *Basis);

/* The same values at t in span Span (KV[Span] <= t <= KV[Span + 1], with  */
/* Order - 1 <= Span), found by the caller: for parameters walked in order. */
/* They belong to control points Span - Order + 1 .. Span. Order within    */
/* 1 .. CAGD_MAX_BSP_ORDER, not checked.                                   */
VRN_EXPORT void BspBasisFuncEvalSpan(const CagdRType *KnotVector, int Order, int Span, CagdRType t, CagdRType *Basis);

/* Values and derivatives up to NumDerivs (< Order counts; higher are zero): */
/* Derivs[d * Order + j] is the d-th derivative of basis *First + j.         */
VRN_EXPORT CagdBType BspBasisFuncEvalDerivs(const CagdRType *KnotVector, int Len, int Order, CagdRType t, int NumDerivs,
                                            CagdRType *Derivs, int *First);

/* Len knots copied into Dst, or into a new VornMalloc array when Dst is   */
/* NULL; the copy is returned (NULL for no knots).                          */
VRN_EXPORT CagdRType *BspKnotCopy(CagdRType *Dst, const CagdRType *KnotVector, int Len);

/* True when a B-spline curve's (surface's) knots repeat Order times at both */
/* ends (Bezier and power curves are open by nature).                        */
VRN_EXPORT CagdBType BspCrvHasOpenEC(const CagdCrvStruct *Crv);
VRN_EXPORT CagdBType BspSrfHasOpenEC(const CagdSrfStruct *Srf);
VRN_EXPORT CagdBType BspKnotHasOpenEC(const CagdRType *KnotVector, int Len, int Order);
/* The names the modelling functions ask the same question by. */
inline CagdBType BspCrvOpenEnd(const CagdCrvStruct *Crv)
{
    return BspCrvHasOpenEC(Crv);
}
inline CagdBType BspSrfOpenEnd(const CagdSrfStruct *Srf)
{
    return BspSrfHasOpenEC(Srf);
}

/* True when a B-spline surface may lose C1 continuity at an interior knot   */
/* (multiplicity >= Order - 1). With GeomCheck the geometry decides: only a  */
/* knot where the partial derivatives from both sides differ counts.         */
VRN_EXPORT CagdBType BspSrfHasC1Discont(const CagdSrfStruct *Srf, CagdBType GeomCheck);
VRN_EXPORT CagdBType BspCrvHasC1Discont(const CagdCrvStruct *Crv, CagdBType GeomCheck);

/* Knot spacing after the control polygon, in place, for an open B-spline  */
/* curve of n points and order k (the domain and the points are kept, so   */
/* the shape changes with the knots). The points P_0 .. P_(n-1) (Euclidean, */
/* x y z) get parameters t_0 = 0 < t_1 < .. < t_(n-1) = 1 whose steps are, */
/* with d_i = |P_(i+1) - P_i|:                                              */
/*   CAGD_UNIFORM_PARAM      (1501)  1;                                     */
/*   CAGD_CENTRIPETAL_PARAM  (1502)  sqrt(d_i);                             */
/*   CAGD_CHORD_LEN_PARAM    (1503)  d_i;                                   */
/*   CAGD_NIELSON_FOLEY_PARAM(1504)  d_i (1 + 3/2 (a_i d_(i-1) / (d_(i-1) +  */
/*                           d_i) + a_(i+1) d_(i+1) / (d_i + d_(i+1)))),    */
/*                           a_j the polygon's turning angle at P_j (pi      */
/*                           minus the angle between its legs), at most     */
/*                           pi / 2; 0 at the ends (terms without a         */
/*                           neighbour leg vanish);                         */
/* a zero step counts as 1e-12. The knots are then k at each domain end and */
/* the interior knots KV[j] = TMin + (TMax - TMin) (t_(j-k+1) + .. +       */
/* t_(j-1)) / (k - 1), j = k .. n - 1 (t_j itself for order 1): averages   */
/* of k - 1 consecutive parameters, which always increase. False, reported */
/* through CagdFatalError, for a Bezier, floating or periodic curve (use   */
/* CagdCnvrtBzr2BspCrv / CagdCnvrtBsp2OpenCrv first) and for another code. */
VRN_EXPORT CagdBType BspReparameterizeCrv(CagdCrvStruct *Crv, CagdParametrizationType ParamType);
/* The same for the Dir knots of an open B-spline surface (in place): the   */
/* parameters of every mesh line along Dir are averaged, then the interior */
/* knots are taken as for curves. The other direction and the domain are  */
/* kept.                                                                    */
VRN_EXPORT CagdBType BspReparameterizeSrf(CagdSrfStruct *Srf, CagdSrfDirType Dir, CagdParametrizationType ParamType);

/* Extensions past the domain ends by continuing the end pieces' polynomials */
/* (the input stays the restriction of the result to its old domain). A      */
/* curve extends by Epsilon (> 0, parameter units) below its start when       */
/* ExtDirs[0] and above its end when ExtDirs[1]; a surface by EpsilonU at     */
/* UMin / UMax (ExtDirs[0], [1]) and EpsilonV at VMin / VMax ([2], [3]).      */
/* Results are open B-splines of the input's orders and point type;          */
/* KeepKnots leaves each old end as a knot of multiplicity Order - 1, else    */
/* the control-point counts stay. Rational input may gain poles beyond its   */
/* old ends; that is the caller's choice of Epsilon.                          */
VRN_EXPORT CagdCrvStruct *BspCrvExtension(const CagdCrvStruct *Crv, const CagdBType *ExtDirs, CagdRType Epsilon,
                                          CagdBType KeepKnots);
VRN_EXPORT CagdSrfStruct *BspSrfExtension(const CagdSrfStruct *Srf, const CagdBType *ExtDirs, CagdRType EpsilonU,
                                          CagdRType EpsilonV, CagdBType KeepKnots);

/* Sets the method code the symbolic B-spline products read (a speed      */
/* choice of theirs: no result may depend on it). Returns the previous      */
/* code; the default is 0. Safe to call from any thread.                    */
VRN_EXPORT int BspMultComputationMethod(int Method);

/* Display geometry of a knot vector of Length + Order knots (Length >=     */
/* Order, checked): a chain of linear E3 curves, the base line y = 0 from   */
/* the first to the last knot, then at every distinct knot t of             */
/* multiplicity m the tick from (t, 0) to (t, m SizeOfKnot).                */
VRN_EXPORT CagdCrvStruct *BspGenKnotsGeometryAsCurves(int Order, int Length, const CagdRType *KV, CagdRType SizeOfKnot);
/* The Length basis functions of KV as E3 curves (t, N_i(t), 0) over the    */
/* domain, in index order.                                                  */
VRN_EXPORT CagdCrvStruct *BspGenBasisFuncsAsCurves(int Order, int Length, const CagdRType *KV);

#endif /* BSP_LIB_H */
