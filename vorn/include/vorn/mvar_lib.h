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

VRN_EXPORT CagdCrvStruct *MvarCnvrtMVToCrv(const MvarMVStruct *MV);      /* Dim 1. */
VRN_EXPORT CagdSrfStruct *MvarCnvrtMVToSrf(const MvarMVStruct *MV);      /* Dim 2. */
VRN_EXPORT TrivTVStruct *MvarCnvrtMVToTV(const MvarMVStruct *MV);        /* Dim 3. */

#endif /* MVAR_LIB_H */
