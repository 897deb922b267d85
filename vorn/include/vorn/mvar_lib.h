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

/* Same kind, point type, dimension, orders, lengths, knots and points     */
/* within Eps.                                                              */
VRN_EXPORT CagdBType MvarMVsSame(const MvarMVStruct *MV1, const MvarMVStruct *MV2, CagdRType Eps);

/* Settings of the multivariate zero-set solver and of the surface-surface */
/* intersector built on it. Each takes the new value and returns the       */
/* previous one. The solvers are not in the kernel yet: these hold the     */
/* settings they start from.                                                */
/* Bivariate zero sets traced into polylines (default 1).                 */
VRN_EXPORT int MvarMVsZeros2DPolylines(int Value);
/* Bivariate zero sets reported by their corner points only (default 0).  */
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

#endif /* MVAR_LIB_H */
