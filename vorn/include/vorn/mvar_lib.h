/*****************************************************************************
* Multivariate conversions: power basis to Bezier, and multivariates of      *
* dimension 1, 2 and 3 to the curve, surface and trivariate of the same     *
* geometry (same point type, orders, knots, periodicity and control points,*
* the multivariate's attributes copied).                                    *
*                                                                            *
* Inconsistent records (sizes, strides, missing arrays) and a wrong         *
* dimension are reported through MvarFatalError and give NULL.             *
*****************************************************************************/
#ifndef MVAR_LIB_H
#define MVAR_LIB_H

#include "vorn/freeform_types.h"

/* The Bezier multivariate of a power-basis one (on [0, 1] in every         */
/* direction); a copy of any other kind.                                    */
VRN_EXPORT MvarMVStruct *MvarCnvrtPwr2BzrMV(const MvarMVStruct *MV);

VRN_EXPORT CagdCrvStruct *MvarCnvrtMVToCrv(const MvarMVStruct *MV); /* Dim 1. */
VRN_EXPORT CagdSrfStruct *MvarCnvrtMVToSrf(const MvarMVStruct *MV); /* Dim 2. */
VRN_EXPORT TrivTVStruct *MvarCnvrtMVToTV(const MvarMVStruct *MV); /* Dim 3. */

/* Scalar components: Scalars holds MVAR_MAX_SCALARS slots. Split fills     */
/* slot 0 with the weights (rational input only) and slots 1 .. n with the  */
/* n coordinate arrays as stored, each a new E1 multivariate of MV's        */
/* geometry; the other slots are NULL. Merge reads slot 0 (the weights, may */
/* be NULL) and slots 1, 2, ... up to the first NULL, all E1 of one         */
/* geometry, and returns the new multivariate of that many coordinates      */
/* (rational with weights); NULL when they do not fit.                      */
#define MVAR_MAX_SCALARS (CAGD_MAX_PT_SIZE + 1)
VRN_EXPORT void MvarMVSplitScalar(const MvarMVStruct *MV, MvarMVStruct **Scalars);
VRN_EXPORT MvarMVStruct *MvarMVMergeScalar(MvarMVStruct *const *Scalars);

/* The parameter domain of direction Axis into *Min, *Max ([0, 1] for      */
/* Bezier and power directions; [KV[Order - 1], KV[Len]] for B-splines, Len */
/* counting the wrapped points of a periodic direction), or with Axis -1   */
/* of every direction into Min[0 .. Dim), Max[0 .. Dim). False on a bad     */
/* record or axis (reported).                                               */
VRN_EXPORT CagdBType MvarMVDomain(const MvarMVStruct *MV, CagdRType *Min, CagdRType *Max, int Axis);

/*****************************************************************************
* Multivariates M(t_0, ..., t_{Dim-1}) and their operations.                 *
*                                                                            *
* Domains: [0, 1] in every Bezier and power-basis direction; a B-spline     *
* direction spans [KV[Order - 1], KV[Len]]. Parameters outside a domain are  *
* clamped into it. The mesh is Points[c][sum_d i_d SubSpaces[d]], the first *
* direction running fastest; power coefficients sit at their degrees.       *
*                                                                            *
* Every operation takes records that pass the record check (reported        *
* through MvarFatalError otherwise), leaves its input untouched and returns *
* new records (NULL after a report). Structural operations work on power    *
* bases in their Bezier form, so their results are Bezier or B-spline; all  *
* of them are exact: the result evaluates to the input's values wherever    *
* the input is defined.                                                      *
*****************************************************************************/

/* The point at Params[0 .. Dim) into R (coordinates of the point type,     */
/* R[0] the weight of a rational type). R, or NULL on a bad record.         */
VRN_EXPORT CagdRType *MvarMVEvalToData(const MvarMVStruct *MV, const CagdRType *Params, CagdRType *R);
/* The mesh index of the control point of indices Indices[0 .. Dim). */
VRN_EXPORT int MvarGetPointsMeshIndices(const MvarMVStruct *MV, const int *Indices);

/* The partial derivative in direction Dir (0 .. Dim - 1): order one lower   */
/* there (a constant direction stays constant, of value zero); rational     */
/* input by the quotient rule, in B-spline form.                             */
VRN_EXPORT MvarMVStruct *MvarMVDerive(const MvarMVStruct *MV, int Dir);
/* The two halves at parameter t of direction Dir, linked (first, second).  */
VRN_EXPORT MvarMVStruct *MvarMVSubdivAtParam(const MvarMVStruct *MV, CagdRType t, int Dir);
/* The restriction to [t1, t2] (either order) of direction Dir. */
VRN_EXPORT MvarMVStruct *MvarMVRegionFromMV(const MvarMVStruct *MV, CagdRType t1, CagdRType t2, int Dir);
/* Knots t[0 .. n) inserted in direction Dir, or with Replace the knot      */
/* vector of Dir replaced by them (n must then be its length).              */
VRN_EXPORT MvarMVStruct *MvarMVRefineAtParams(const MvarMVStruct *MV, int Dir, CagdBType Replace, const CagdRType *t,
                                              int n);
/* Orders raised to Orders[0 .. Dim) (each at least the current one). */
VRN_EXPORT MvarMVStruct *MvarMVDegreeRaiseN(const MvarMVStruct *MV, const int *Orders);
/* Direction Dir reversed: R(.., t, ..) = M(.., a + b - t, ..) on [a, b]. */
VRN_EXPORT MvarMVStruct *MvarMVReverseDir(const MvarMVStruct *MV, int Dir);
/* Directions Dir1 and Dir2 exchanged: R(.., s, .., t, ..) = M(.., t, .., s, ..). */
VRN_EXPORT MvarMVStruct *MvarMVReverse(const MvarMVStruct *MV, int Dir1, int Dir2);
/* Every direction d with MinDirs[d] (MaxDirs[d]) set continues the        */
/* polynomial piece at its lower (upper) end by Amounts[d] > 0 parameter    */
/* units: the same pieces over a longer domain, in open B-spline form.      */
VRN_EXPORT MvarMVStruct *MvarMVExtension(const MvarMVStruct *MV, const CagdBType *MinDirs, const CagdBType *MaxDirs,
                                         const CagdRType *Amounts);

/* The (Dim - 1)-variate M with direction Dir fixed at t (Dim >= 2). */
VRN_EXPORT MvarMVStruct *MvarMVFromMV(const MvarMVStruct *MV, CagdRType t, int Dir);
/* The (Dim - 1)-variate of the control layer Index (0 .. Length - 1) of    */
/* direction Dir (Dim >= 2).                                                 */
VRN_EXPORT MvarMVStruct *MvarMVFromMesh(const MvarMVStruct *MV, int Index, int Dir);
/* A (Dim + 1)-variate that does not depend on a new direction inserted at  */
/* index Axis (0 .. Dim): R(t_0, .., t_Axis, ..) = M(the others).           */
VRN_EXPORT MvarMVStruct *MvarPromoteMVToMV(const MvarMVStruct *MV, int Axis);
/* A NewDim-variate whose directions StartAxis .. StartAxis + Dim - 1 are   */
/* MV's, the others constant (NewDim <= MVAR_MAX_DIM, the range inside).    */
VRN_EXPORT MvarMVStruct *MvarPromoteMVToMV2(const MvarMVStruct *MV, int NewDim, int StartAxis);

/* MV1 followed by MV2 in direction Dir: MV2's domain in Dir is moved to    */
/* start where MV1's ends. The other directions must agree in orders,       */
/* lengths and knots (LIB_ERR_INCOMPATIBLE). Orders in Dir are raised to    */
/* the larger one. With Discont the two end layers are both kept (the      */
/* result may jump there); otherwise one layer, their mean, is shared.     */
VRN_EXPORT MvarMVStruct *MvarMergeMVMV(const MvarMVStruct *MV1, const MvarMVStruct *MV2, int Dir, CagdBType Discont);
/* The chain merged in order along Dir; a joint whose end layers differ by  */
/* more than Tol keeps both layers when InterpDiscont, else fails.          */
VRN_EXPORT MvarMVStruct *MvarMergeMVList(const MvarMVStruct *MVList, int Dir, CagdRType Tol, CagdBType InterpDiscont);
/* The same for a chain of trivariates, Dir 0, 1, 2 for u, v, w. */
VRN_EXPORT TrivTVStruct *MvarMergeTVList(const TrivTVStruct *TVList, int Dir, CagdRType Tol, CagdBType InterpDiscont);

/* Conversions: Bezier to B-spline (open knots 0^K 1^K; other kinds copied, */
/* power through Bezier), and curves, surfaces and trivariates to the       */
/* multivariates of their geometry (kinds, knots, periodicity kept).        */
VRN_EXPORT MvarMVStruct *MvarCnvrtBzr2BspMV(const MvarMVStruct *MV);
VRN_EXPORT MvarMVStruct *MvarCnvrtCrvToMV(const CagdCrvStruct *Crv);
VRN_EXPORT MvarMVStruct *MvarCnvrtSrfToMV(const CagdSrfStruct *Srf);
VRN_EXPORT MvarMVStruct *MvarCnvrtTVToMV(const TrivTVStruct *TV);

/* Exact algebra of two multivariates of one dimension and equal domains:   */
/* Bezier when both are Bezier or power, else B-spline with every knot of  */
/* either operand at full multiplicity. Coordinates are paired in order     */
/* (missing ones are zero); a one-coordinate factor of a product scales    */
/* every coordinate of the other. Rational operands give rational results. */
/* Dot products are scalar (E1 / P1); cross products take three            */
/* coordinates and give three.                                              */
VRN_EXPORT MvarMVStruct *MvarMVAdd(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
VRN_EXPORT MvarMVStruct *MvarMVSub(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
VRN_EXPORT MvarMVStruct *MvarMVMult(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
VRN_EXPORT MvarMVStruct *MvarMVDotProd(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
VRN_EXPORT MvarMVStruct *MvarMVCrossProd(const MvarMVStruct *MV1, const MvarMVStruct *MV2);
VRN_EXPORT MvarMVStruct *MvarMVVecDotProd(const MvarMVStruct *MV, const CagdRType *Vec);

/* Composition R(s) = A(B(s)): B (any dimension k) maps into A's domain.   */
/* Without a map, coordinate d + 1 of B feeds direction d of A; with one,  */
/* coordinate i + 1 of B feeds direction Map[i] of A, i in 0 .. Dim(A) - 1, */
/* each direction once. B needs Dim(A) coordinates. Where A has interior  */
/* knots, B is split at the parameters where it crosses them, so each of   */
/* its cells maps into one piece of A; a crossing that does not lie on     */
/* iso-parametric hyperplanes of B (a surface crossing a knot plane along  */
/* a general curve) has no tensor-product form and is refused. Values of B */
/* outside A's domain extend A's end pieces. With InDomainOnly, B's        */
/* control points must lie in A's domain (so every value of B does;        */
/* LIB_ERR_PARAM_OUT_DOMAIN otherwise). The result has B's dimension and   */
/* domains (knots added at the splits) and A's point type. NULL, reported, */
/* otherwise.                                                               */
VRN_EXPORT MvarMVStruct *MvarMVCompose(const MvarMVStruct *A, const MvarMVStruct *B, const int *Map,
                                       CagdBType InDomainOnly);

/* One piece of a trimmed composition: a surface, or a trimmed surface. */
typedef struct MvarComposedSrfStruct {
    struct MvarComposedSrfStruct *Pnext;
    CagdBType IsTrimmed;
    union {
        CagdSrfStruct *Srf;
        TrimSrfStruct *TrimSrf;
    } U;
} MvarComposedSrfStruct;

/* MV(Srf(u, v)) in pieces, for a surface whose control points lie in MV's */
/* domain (coordinate d + 1 feeding direction d; LIB_ERR_PARAM_OUT_DOMAIN  */
/* otherwise). Srf's domain is cut where Srf crosses MV's interior knots: */
/* along iso-parametric lines it is split into sub-rectangles; a          */
/* sub-rectangle that crosses a knot along a general curve gives, for     */
/* every piece of MV it enters, that piece composed with the              */
/* sub-rectangle, trimmed by loops of UV polylines (points on the         */
/* crossing curves, to 1e-10) around the part mapped into the piece.      */
/* Untrimmed pieces are exact surfaces over their sub-rectangle (one      */
/* surface over the whole domain when nothing needs trimming). Together   */
/* the pieces cover Srf's domain once. NULL, reported, on failure.        */
VRN_EXPORT MvarComposedSrfStruct *MvarTrimComposeMVSrf(const MvarMVStruct *MV, const CagdSrfStruct *Srf);
/* Frees the pieces and their records. */
VRN_EXPORT void MvarComposedSrfFreeList(MvarComposedSrfStruct *List);

/* The Boolean-sum (transfinite) trivariate over [0, 1]^3 of its boundary  */
/* faces, each over the other two directions in their order (u faces over  */
/* (v, w), v faces over (u, w), w faces over (u, v)), their domains mapped */
/* onto [0, 1]^2: P = Lu + Lv + Lw - LvLu - LwLu - LwLv + LwLvLu for the   */
/* linear blends L across each direction. With both w faces NULL the w     */
/* blend is left out (P = Lu + Lv - LvLu: each w section is the Coons      */
/* patch of its four edges). The faces should meet along their edges; the  */
/* result interpolates them where they do. NULL, reported, otherwise.      */
VRN_EXPORT TrivTVStruct *MvarTrivarBoolSum3(const CagdSrfStruct *UMin, const CagdSrfStruct *UMax,
                                            const CagdSrfStruct *VMin, const CagdSrfStruct *VMax,
                                            const CagdSrfStruct *WMin, const CagdSrfStruct *WMax);
/* The Boolean sum of four side faces around a loop and optional caps.   */
/* Side k is over (s, t): s runs along the loop, t from the bottom end to */
/* the top end; consecutive sides meet, Side1's s = 1 edge on Side2's     */
/* s = 0 edge, and so on around to Side1. The trivariate's (u, v) square  */
/* has Side1 at v = 0, Side2 at u = 1, Side3 at v = 1 and Side4 at u = 0  */
/* (the last two reversed, the sides turning as the loop does), w = t;   */
/* Bottom is the w = 0 face and Top the w = 1 face, each over (u, v). A   */
/* NULL cap is the Coons patch of its end loop (both NULL: every w        */
/* section is). NULL, reported, for a missing side.                       */
VRN_EXPORT TrivTVStruct *MvarTrivarBoolSum(const CagdSrfStruct *Side1, const CagdSrfStruct *Side2,
                                           const CagdSrfStruct *Side3, const CagdSrfStruct *Side4,
                                           const CagdSrfStruct *Top, const CagdSrfStruct *Bottom);
/* The solid inside a tube: Srf closed in u (its u ends meet within 1e-6  */
/* of its size) is cut into four quarters of its u domain, the sides of   */
/* MvarTrivarBoolSum in order, without caps. NULL, reported, for a        */
/* surface that does not close in u.                                       */
VRN_EXPORT TrivTVStruct *MvarTrivarBoolOne(const CagdSrfStruct *Srf);

/* The Jacobian determinant det[Tu Tv Tw] of a trivariate of three         */
/* coordinates (E3 or P3), exact: a scalar trivariate (E1, or P1 for a     */
/* rational one) over TV's domain, positive where TV keeps orientation,    */
/* zero where it folds. NULL, reported, for other point types.              */
VRN_EXPORT TrivTVStruct *MvarCalculateTVJacobian(const TrivTVStruct *TV);

/* Same kind, point type, dimension, orders, lengths, knots and points     */
/* within Eps.                                                              */
VRN_EXPORT CagdBType MvarMVsSame(const MvarMVStruct *MV1, const MvarMVStruct *MV2, CagdRType Eps);

/* Settings of the multivariate zero-set solver and of the surface-surface */
/* intersector built on it. Each takes the new value and returns the       */
/* previous one. MvarMVsZeros2D reads the first two; the others are held  */
/* for variants of the solvers and change no result yet.                   */
/* Surfaces of zeros given as the closed polylines of their triangles'    */
/* outlines (kind MVAR_ZER_SLTN_POLYLINES) rather than as the triangles   */
/* (default 0).                                                             */
VRN_EXPORT int MvarMVsZeros2DPolylines(int Value);
/* Surfaces of zeros given by the distinct corners of their triangles     */
/* only, as points (kind MVAR_ZER_SLTN_POINTS; before the polylines when  */
/* both are set; default 0).                                               */
VRN_EXPORT int MvarMVsZeros2DCornersOnly(int Value);
/* Critical points of the constraints added to the zero set (default 0).  */
VRN_EXPORT int MvarMVsZerosCrtPts(int Value);
/* Decomposition of the constraints into independent groups (default 0).  */
VRN_EXPORT int MvarMVDSetDecompositionMode(int Value);
/* What a cell at the subdivision tolerance yields: 0 its centre, 1       */
/* nothing, 2 a numeric improvement (default 0).                          */
VRN_EXPORT int MvarZerosSubdivTolAction(int Value);
/* Domain reduction before each subdivision (default 1).                  */
VRN_EXPORT int MvarMVsZerosDomainReduction(int Value);
/* Gradient preconditioning of the constraints (default 0).               */
VRN_EXPORT int MvarMVsZerosGradPreconditioning(int Value);
/* The parallel hyper-plane test of a cell (default 0).                   */
VRN_EXPORT int MvarMVsZerosParallelHyperPlaneTest(int Value);
/* The Kantorovich single-root test of a cell (default 0).                */
VRN_EXPORT int MvarMVsZerosKantorovichTest(int Value);
/* The normal-cone single-root test of a cell (default 1).                */
VRN_EXPORT int MvarMVsZerosNormalConeTest(int Value);
/* Constraints scaled to unit size before solving (default 0).            */
VRN_EXPORT int MvarMVsZerosNormalizeConstraints(int Value);
/* Univariate solution curves joined through singular points (default 0). */
VRN_EXPORT int MvarMVsZeros1DMergeSingularPts(int Value);
/* Surface-surface intersection over domains mapped to [0, 1] (default    */
/* 0).                                                                    */
VRN_EXPORT int MvarSrfSrfInterNormalizeDomain(int Value);
/* Domains of the zero set extended by this fraction on each side (default */
/* 0), so that zeros on the boundary are not lost.                         */
VRN_EXPORT CagdRType MvarMVsZerosDmnExt(CagdRType Ext);

/* The box of the model faces TrimSrfs (the Pnext chain) over their      */
/* trimmed regions, not their control hulls: every bound within Tol       */
/* outside the exact extreme of the faces' Euclidean points in its         */
/* coordinate (rational faces with positive weights). Dim is the largest  */
/* number of coordinates of the faces. BBox, or NULL, reported, for no    */
/* faces, Tol not above 0 or malformed trimming loops.                     */
VRN_EXPORT GMBBBoxStruct *MvarMdlTrimSrfListPreciseBBox(const MdlTrimSrfStruct *TrimSrfs, GMBBBoxStruct *BBox,
                                                        CagdRType Tol);

#endif /* MVAR_LIB_H */
