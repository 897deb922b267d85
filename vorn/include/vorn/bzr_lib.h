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

/* The two parts of a Bezier surface on either side of a curve C of its  */
/* parameter plane (first two coordinates u, v) that runs monotonely from */
/* v = 0 to v = 1, or else from u = 0 to u = 1: S(R(s, t)), R the ruled   */
/* map from the domain's side (u = 0 then u = 1, or v = 0 then v = 1) at  */
/* t = 0 to C at t = 1. Exact (SymbComposeSrfSrf); a part that meets the  */
/* curve's ends at a corner is a degenerate, three-sided patch. Two       */
/* surfaces linked, or NULL after a report for other surfaces or curves.  */
VRN_EXPORT CagdSrfStruct *BzrSrfSubdivAtCurve(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv);

#endif /* BZR_LIB_H */
