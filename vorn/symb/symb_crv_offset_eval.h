/* The exact offset point of a curve, shared by the offset approximations. */
#ifndef SYMB_CRV_OFFSET_EVAL_H
#define SYMB_CRV_OFFSET_EVAL_H

#include <vector>

#include "vorn/cagd_types.h"
#include "vorn/symb_curves.h"

/* What an offset point needs besides the curve: the fixed distance, or the */
/* variable one and the map of the curve's domain onto its domain.          */
struct SymbOffsetSetup {
    CagdRType Dist;
    const CagdCrvStruct *VarDist;
    CagdRType TMin, TMax, DMin, DMax;
    /* Planar: in the XY plane (E2, P2, or every z zero), offset in it.   */
    bool Planar;
    int OutDim;
    SymbCrvOffsetNormalFuncType Normal;
};

/* Validates Crv (and VarDist when given) and fills S; false after a        */
/* report (SymbFatalError).                                                  */
bool SymbOffsetSetupMake(const CagdCrvStruct *Crv, CagdRType Dist, const CagdCrvStruct *VarDist,
                         SymbCrvOffsetNormalFuncType Normal, SymbOffsetSetup *S);

/* C(t) + d(t) N(t) of Crv (the curve or one of its stretches), false where */
/* the normal is undefined.                                                  */
bool SymbOffsetPointAt(const SymbOffsetSetup &S, const CagdCrvStruct *Crv, CagdRType t, CagdRType P[3]);

/* The adaptive approximation within Tol (symb_curves.h), no report for a   */
/* valid setup but a failed one.                                             */
CagdCrvStruct *SymbOffsetAdaptive(const CagdCrvStruct *Crv, const SymbOffsetSetup &S, CagdRType Tol,
                                  CagdBType BezierPieces);

/* The offset as a B-spline of Order on the knot vector KV (Length + Order */
/* knots over the curve's domain), fitted by least squares to the exact    */
/* offset points at Params; NULL on failure.                               */
CagdCrvStruct *SymbOffsetFitOnKnots(const CagdCrvStruct *Crv, const SymbOffsetSetup &S, const CagdRType *KV, int Length,
                                    int Order, const std::vector<CagdRType> &Params);

#endif /* SYMB_CRV_OFFSET_EVAL_H */
