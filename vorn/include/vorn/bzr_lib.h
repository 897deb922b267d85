/*****************************************************************************
* Bezier (Bernstein) services. Bezier curves and surfaces live on [0, 1];    *
* their order equals their length.                                           *
*****************************************************************************/
#ifndef BZR_LIB_H
#define BZR_LIB_H

#include "vorn/cagd_types.h"

/* The Order Bernstein values B(i, Order - 1)(t) into Basis; no allocation. */
VRN_EXPORT void BzrCrvEvalBasisFuncs(int Order, CagdRType t, CagdRType *Basis);

/* The product of two Bezier curves, coordinate by coordinate: scalar        */
/* (E1/P1) factors scale every coordinate of the other; otherwise both must  */
/* have the same point type. Order Order1 + Order2 - 1. NULL on misuse.      */
VRN_EXPORT CagdCrvStruct *BzrCrvMult(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);

/* de Casteljau split of a Bezier curve at t in (0, 1): two curves linked. */
VRN_EXPORT CagdCrvStruct *BzrCrvSubdivAtParam(const CagdCrvStruct *Crv, CagdRType t);

/* Bezier degree elevation by one order (exact). */
VRN_EXPORT CagdCrvStruct *BzrCrvDegreeRaise(const CagdCrvStruct *Crv);

#endif /* BZR_LIB_H */
