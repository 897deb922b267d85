/*****************************************************************************
* Trivariates built by extrusion (evaluation: triv_eval.h).                 *
*****************************************************************************/
#ifndef TRIV_LIB_H
#define TRIV_LIB_H

#include "vorn/cagd_prim.h"
#include "vorn/freeform_types.h"
#include "vorn/ip_types.h"

/* The trivariate Srf(u, v) + w Vec, w in [0, 1] (linear in w). Bezier and */
/* non periodic B-spline surfaces; surfaces of fewer than three            */
/* coordinates are first lifted to 3D. NULL, with TrivFatalError, for any */
/* other surface.                                                           */
VRN_EXPORT TrivTVStruct *TrivExtrudeTV(const CagdSrfStruct *Srf, const CagdVecStruct *Vec);

/* A surface swept along the Z axis while turning about it: the trivariate */
/* whose section at w is Srf turned by 360 w degrees about Z and lifted by */
/* ZPitch w (one full helicoidal turn), built as CagdZTwistExtrudeSrf      */
/* builds it for curves, the twist in W. NULL on failure.                  */
VRN_EXPORT TrivTVStruct *TrivZTwistExtrudeSrf(const CagdSrfStruct *Srf, CagdBType Rational, CagdRType ZPitch);

/* Same kind, point type, orders, lengths, knots and points within Eps. */
VRN_EXPORT CagdBType TrivTVsSame(const TrivTVStruct *TV1, const TrivTVStruct *TV2, CagdRType Eps);

/* The volume of the region TV maps its domain onto: the integral of the  */
/* absolute Jacobian determinant when VolType is 0 (folds count each      */
/* time they are covered), else of the determinant itself (negative for a */
/* left-handed parametrisation). Exact up to rounding for polynomial      */
/* trivariates, within a relative 1e-12 for rational ones and absolute    */
/* values. 0, with TrivFatalError, for a bad record.                      */
VRN_EXPORT CagdRType TrivTVVolume(const TrivTVStruct *TV, CagdBType VolType);

/* ---- Constructors from surfaces -------------------------------------------- */
/* Surfaces are Bezier or non periodic B-spline ones (others are reported,  */
/* LIB_ERR_UNDEF_GEOM); they are taken as non periodic B-splines of three   */
/* coordinates (E3, or P3 for rational ones) and made compatible. The       */
/* answers are B-spline trivariates over the surfaces' u and v.              */
/* The trivariate whose W control layers are the surfaces of SrfList in     */
/* order (at least two): it passes near them, through the first and last   */
/* with open ends. W has OtherOrder (lowered to the number of surfaces) and */
/* uniform knots over [0, 1] by OtherEC (open, floating or periodic).       */
/* OtherParamVals, when not NULL, receives each layer's W node.             */
VRN_EXPORT TrivTVStruct *TrivTVFromSrfs(const CagdSrfStruct *SrfList, int OtherOrder, CagdEndConditionType OtherEC,
                                        CagdRType *OtherParamVals);
/* The trivariate through every surface of SrfList at W parameters chosen  */
/* by OtherParam (1501 to 1504, each the mean over the control points),     */
/* open knots over [0, 1] in W (a floating end condition is built open;     */
/* periodic is reported, LIB_ERR_NOT_IMPLEMENTED). OtherParamVals, when not */
/* NULL, receives the parameters.                                            */
VRN_EXPORT TrivTVStruct *TrivTVInterpolateSrfs(const CagdSrfStruct *SrfList, int OtherOrder,
                                               CagdEndConditionType OtherEC, CagdParametrizationType OtherParam,
                                               CagdRType *OtherParamVals);
/* The ruled trivariate from Srf1 (w = 0) to Srf2 (w = 1), straight along w, */
/* of OtherOrder and OtherLen there (OtherLen >= OtherOrder >= 2).          */
VRN_EXPORT TrivTVStruct *TrivRuledTV(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int OtherOrder,
                                     int OtherLen);
/* Srf turned about the +Z axis, w running the angle: TV(u, v, w) is       */
/* Srf(u, v) turned by the angle at w. Full turn exact (rational arcs,     */
/* quadratic in w) or polynomial (cubic arcs, within 3e-4 of the radius;   */
/* volumes within 3e-4 relative); Rev2 from StartAngle to EndAngle in     */
/* degrees (0 < EndAngle - StartAngle <= 360), polynomial when PolyApprox. */
VRN_EXPORT TrivTVStruct *TrivTVOfRev(const CagdSrfStruct *Srf);
VRN_EXPORT TrivTVStruct *TrivTVOfRevPolynomialApprox(const CagdSrfStruct *Srf);
VRN_EXPORT TrivTVStruct *TrivTVOfRev2(const CagdSrfStruct *Srf, CagdBType PolyApprox, CagdRType StartAngle,
                                      CagdRType EndAngle);

/* ---- Fits ---------------------------------------------------------------- */
/* The B-spline trivariate of the given sizes and orders fitted to         */
/* scattered data as BspSrfInterpScatPts fits surfaces: every point of     */
/* PtList (coerced to the first one's Euclidean size n >= 4) holds its     */
/* parameters u, v, w in coordinates 1 to 3 and its values in the rest, so */
/* the result is E(n - 3). UKV, VKV, WKV (Size + Order knots) may be NULL: */
/* uniform open knots over [0, 1] widened to hold the parameters. The      */
/* coefficients minimise the squared misfit (an interpolant when the data  */
/* determine them). NULL, reported, on bad input.                           */
VRN_EXPORT TrivTVStruct *TrivTVInterpScatPts(const CagdCtlPtStruct *PtList, int USize, int VSize, int WSize, int UOrder,
                                             int VOrder, int WOrder, const CagdRType *UKV, const CagdRType *VKV,
                                             const CagdRType *WKV);
/* The trivariate of the given orders and sizes fitted to the Euclidean    */
/* control points of TV taken as data at uniform parameters: mesh point    */
/* (i, j, k) at (i / (L - 1), j / (M - 1), k / (N - 1)) over [0, 1]^3. With */
/* the sizes of TV's mesh it interpolates them.                             */
VRN_EXPORT TrivTVStruct *TrivTVInterpPts(const TrivTVStruct *TV, int UOrder, int VOrder, int WOrder, int USize,
                                         int VSize, int WSize);

/* ---- Sweeps ------------------------------------------------------------------ */
/* Cross-section surfaces swept along Axis as CagdSweepSrf sweeps curves    */
/* (frames, scaling, several sections blended along the axis: see          */
/* cagd_sweep.h): u and v are the sections' (made compatible, as non       */
/* periodic B-splines), w the axis' order and knots. Exact along straight  */
/* axes, converging under axis refinement along curved ones.               */
VRN_EXPORT TrivTVStruct *TrivSweepTV(const CagdSrfStruct *CrossSecs, const CagdCrvStruct *Axis,
                                     const CagdCrvStruct *ScalingCrv, CagdRType Scale, const void *Frame,
                                     int FrameOption);
/* The squared deviation of a sweep from the ideal one as a bilinear E1    */
/* surface over (u, w), the measure of CagdSweepSrfError taken at          */
/* SWEEP_ERR_SAMPLES v samples of the first section and the worst kept.    */
VRN_EXPORT CagdSrfStruct *TrivSweepTVError(const TrivTVStruct *SweepTV, const CagdSrfStruct *CrossSecs,
                                           const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv, CagdRType Scale);
/* The sweep refined as CagdSweepSrfC1 refines, by TrivSweepTVError. */
VRN_EXPORT TrivTVStruct *TrivSweepTVC1(const CagdSrfStruct *CrossSecs, const CagdCrvStruct *Axis,
                                       const CagdCrvStruct *ScalingCrv, CagdRType Scale, const void *Frame,
                                       int FrameOption, int MaxRounds, CagdRType Tolerance);

/* ---- Products of a curve and a surface ------------------------------------ */
/* Exact trivariates over Crv's domain (u) and Srf's (v, w):                */
/* AlgebraicSum Crv(u) + Srf(v, w); AlgebraicProd their coordinate-wise     */
/* product; SwungAlgSum the profile Crv = (x, z) swung along the trajectory */
/* Srf: (Crv_x Srf_x, Crv_x Srf_y, Crv_z + Srf_z) (Crv needs two           */
/* coordinates, Srf three). Rational inputs give rational results.          */
VRN_EXPORT TrivTVStruct *TrivAlgebraicSumTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf);
VRN_EXPORT TrivTVStruct *TrivAlgebraicProdTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf);
VRN_EXPORT TrivTVStruct *TrivSwungAlgSumTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf);

/* ---- Structural operations ------------------------------------------------ */
/* Directions are CAGD_CONST_U_DIR, _V_ and _W_ (1301 to 1303); another is   */
/* reported (LIB_ERR_DIR_NOT_VALID). Each answer is a new record of the     */
/* same shape (NULL, reported, on bad input), as the multivariates' same   */
/* operations give for the 3-variate of the trivariate.                     */
/* R(.., t, ..) = TV(.., a + b - t, ..) along Dir's domain [a, b].           */
VRN_EXPORT TrivTVStruct *TrivTVReverseDir(const TrivTVStruct *TV, CagdSrfDirType Dir);
/* Dir1 and Dir2 exchanged. */
VRN_EXPORT TrivTVStruct *TrivTVReverse2Dirs(const TrivTVStruct *TV, CagdSrfDirType Dir1, CagdSrfDirType Dir2);
/* The partial derivative along Dir (rational ones by the quotient rule). */
VRN_EXPORT TrivTVStruct *TrivTVDerive(const TrivTVStruct *TV, CagdSrfDirType Dir);
/* The restriction to [t1, t2] (either order) of Dir. */
VRN_EXPORT TrivTVStruct *TrivTVRegionFromTV(const TrivTVStruct *TV, CagdRType t1, CagdRType t2, CagdSrfDirType Dir);
/* The two halves at t of Dir, linked (first, second). */
VRN_EXPORT TrivTVStruct *TrivTVSubdivAtParam(const TrivTVStruct *TV, CagdRType t, CagdSrfDirType Dir);
/* Knots t[0 .. n) inserted along Dir, or with Replace Dir's knot vector    */
/* replaced by them (n must then be its length).                            */
VRN_EXPORT TrivTVStruct *TrivTVRefineAtParams(const TrivTVStruct *TV, CagdSrfDirType Dir, CagdBType Replace,
                                              const CagdRType *t, int n);
/* The order along Dir raised to NewOrder (at least the current one). */
VRN_EXPORT TrivTVStruct *TrivTVDegreeRaiseN(const TrivTVStruct *TV, CagdSrfDirType Dir, int NewOrder);
/* Bezier (and power) trivariates as open B-splines over [0, 1]^3; others   */
/* copied.                                                                   */
VRN_EXPORT TrivTVStruct *TrivCnvrtBzr2BspTV(const TrivTVStruct *TV);
/* The surface of control layer Index (0 .. length - 1) of Dir: over the two */
/* other directions in their order.                                         */
VRN_EXPORT CagdSrfStruct *TrivSrfFromMesh(const TrivTVStruct *TV, int Index, CagdSrfDirType Dir);
/* Write: a copy of TV whose control point (UIndex, VIndex, WIndex) is      */
/* CtlPt coerced to TV's point type. Not Write: CtlPt receives that point   */
/* (in TV's type) and NULL is returned.                                      */
VRN_EXPORT TrivTVStruct *TrivEditSingleTVPt(const TrivTVStruct *TV, CagdCtlPtStruct *CtlPt, int UIndex, int VIndex,
                                            int WIndex, CagdBType Write);
/* The six boundary surfaces into Srfs in the order u = UMin, UMax, v = VMin, */
/* VMax, w = WMin, WMax: with OrientOut turned as TrivBndrySrfsFromTV turns */
/* them, else the iso-surfaces as TrivSrfFromTV gives them. False on bad   */
/* input.                                                                    */
VRN_EXPORT CagdBType TrivBndrySrfsFromTVToData(const TrivTVStruct *TV, CagdBType OrientOut, CagdSrfStruct *Srfs[6]);

/* Replaces *TV1 and *TV2 (freed; the new records take their places in     */
/* their chains) by equal shapes of one point type and kind, with equal     */
/* orders in each direction whose Same*Order is set and one knot vector in  */
/* each whose Same*KV is set (TV2's domain there mapped onto TV1's). Two     */
/* Bezier trivariates stay Bezier. False, reported, when impossible (the    */
/* records are then unchanged).                                               */
VRN_EXPORT CagdBType TrivMakeTVsCompatible(TrivTVStruct **TV1, TrivTVStruct **TV2, CagdBType SameUOrder,
                                           CagdBType SameVOrder, CagdBType SameWOrder, CagdBType SameUKV,
                                           CagdBType SameVKV, CagdBType SameWKV);
/* (1 - Blend) TV1 + Blend TV2 point by point, for two compatible           */
/* trivariates (same kind, point type, lengths, orders and knots);          */
/* LIB_ERR_INCOMPATIBLE otherwise.                                          */
VRN_EXPORT TrivTVStruct *TrivTwoTVsMorphing(const TrivTVStruct *TV1, const TrivTVStruct *TV2, CagdRType Blend);

/* A volume file as a scalar (E1) B-spline trivariate over [0, 1]^3 with */
/* uniform open knots: the file holds VolSize[0] x VolSize[1] x           */
/* VolSize[2] samples (rounded), x fastest, then y, then z, without a     */
/* header, and sample (i, j, k) becomes control point (i, j, k), so order */
/* 2 interpolates the samples at the uniform nodes (i / (Nx - 1), ...).  */
/* VolType codes the samples: 1 ASCII decimal numbers separated by white  */
/* space; binary, little-endian: 2 unsigned 8-bit, 3 unsigned 16-bit, 4   */
/* signed 32-bit integers, 5 32-bit and 6 64-bit IEEE floats. A binary    */
/* file must hold exactly the samples' bytes, an ASCII one exactly their  */
/* count of finite numbers in at most 32 bytes a sample (plus 4096); at   */
/* most 2^24 samples; each order (Orders, rounded) in [1, the dimension]. */
/* NULL, with TrivFatalError, otherwise (the file unread when its size    */
/* does not fit).                                                          */
VRN_EXPORT TrivTVStruct *TrivLoadVolumeIntoTV(const char *FileName, int VolType, const CagdVType VolSize,
                                              const CagdVType Orders);

/* ---- Parameters on polygons ------------------------------------------------ */
/* The real vertex attribute that holds w beside the UV attribute (u, v).   */
#define TRIV_ATTR_ID_W_PARAM 635
/* Every vertex of the poly object PObj, taken as a point of TV's Euclidean */
/* image (first three coordinates), gets the parameters where TV reaches it: */
/* (u, v) as the UV attribute 600 and w as the real attribute 635. Newton's */
/* method from the nearest sample of a grid over the domain, kept inside    */
/* it. True when every vertex was reached within 1e-12 of TV's size (1 at  */
/* least); a vertex off the image gets the parameters of the point found.  */
/* False, reported, for a bad object or record.                             */
VRN_EXPORT CagdBType TrivInverseQueryPolys(IPObjectStruct *PObj, const TrivTVStruct *TV);
/* The parameters (u, v, w) of the point (s, t) of boundary surface Face    */
/* (0 to 5, the order and orientation of TrivBndrySrfsFromTV) of TV.        */
/* Whether boundary surface Face (0 to 5, as above) is its iso-surface   */
/* turned over, its first parameter reversed, to face outwards.           */
VRN_EXPORT CagdBType TrivBndrySrfReversed(int Face);
VRN_EXPORT CagdBType TrivBndrySrfParamToTV(const TrivTVStruct *TV, int Face, CagdRType s, CagdRType t,
                                           CagdRType UVW[3]);

#endif /* TRIV_LIB_H */
