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

#endif /* SYMB_LIB_H */
