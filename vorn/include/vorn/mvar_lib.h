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

#endif /* MVAR_LIB_H */
