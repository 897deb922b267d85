/*****************************************************************************
* Trivariate evaluation, iso-surfaces and boundary surfaces.                *
*                                                                            *
* Accepted: Bezier, B-spline (open, floating or periodic knots) and power   *
* trivariates of any point type, rational or not. A record that is         *
* inconsistent (bad type, lengths, orders, missing arrays) is reported     *
* through TrivFatalError and the call fails (NULL / FALSE). Parameters     *
* outside the domain are clamped to it.                                    *
*****************************************************************************/
#ifndef TRIV_EVAL_H
#define TRIV_EVAL_H

#include "vorn/freeform_types.h"

/* Domain of each direction ([0, 1] for Bezier and power trivariates). */
VRN_EXPORT CagdBType TrivTVDomain(const TrivTVStruct *TV, CagdRType *UMin, CagdRType *UMax, CagdRType *VMin,
                                  CagdRType *VMax, CagdRType *WMin, CagdRType *WMax);

/* The point at (u, v, w) in the control-point layout of TV's point type   */
/* (R[0] the weight when rational, R[1..] the coordinates). Returns R, or  */
/* NULL on a bad record.                                                     */
VRN_EXPORT CagdRType *TrivTVEvalToData(const TrivTVStruct *TV, CagdRType u, CagdRType v, CagdRType w, CagdRType *R);

/* The Euclidean point (first three coordinates, missing ones 0). */
VRN_EXPORT CagdBType TrivTVEvalE3(const TrivTVStruct *TV, CagdRType u, CagdRType v, CagdRType w, CagdRType E3[3]);

/* The exact iso-surface of TV at parameter t of direction Dir           */
/* (CAGD_CONST_U_DIR, _V_ or _W_): a surface over the two other           */
/* directions in their order (u before v before w), with their orders,     */
/* knots and periodicity, of TV's point type and kind. NULL on bad input.  */
VRN_EXPORT CagdSrfStruct *TrivSrfFromTV(const TrivTVStruct *TV, CagdRType t, CagdSrfDirType Dir);

/* The six boundary surfaces as a Pnext chain in the order u = UMin, UMax, */
/* v = VMin, VMax, w = WMin, WMax, oriented so that Su x Sv points out of  */
/* a trivariate whose Jacobian is positive. NULL on bad input.             */
VRN_EXPORT CagdSrfStruct *TrivBndrySrfsFromTV(const TrivTVStruct *TV);

/* The control mesh as polylines: the rows along u, then v, then w (open */
/* also in periodic directions). NULL on bad input.                        */
VRN_EXPORT CagdPolylineStruct *TrivTV2CtrlMesh(const TrivTVStruct *TV);

/* Differential geometry of the scalar field of TV (its first Euclidean   */
/* coordinate, divided by the weight when rational). The prelude builds    */
/* the first and second partial derivatives once; NULL (reported) on a bad */
/* record. The postlude frees the handle (NULL is a no-op). The three      */
/* evaluations take UVW = (u, v, w), clamped to the domain, and are FALSE  */
/* on failure.                                                              */
/* TrivEvalGradient: (dF/du, dF/dv, dF/dw).                                 */
/* TrivEvalHessian: Hessian[i][j] = d2F / (dx_i dx_j), symmetric.           */
/* TrivEvalCurvature: the principal curvatures K1 >= K2 of the iso-surface */
/* F = F(UVW) through UVW, in the parameter space, with unit principal     */
/* directions Dir1 and Dir2 (tangent to it, Dir1 x Dir2 along the           */
/* gradient). Positive curvature bends away from the gradient: the         */
/* spheres of F = u^2 + v^2 + w^2 have K1 = K2 = 1 / radius. FALSE         */
/* (reported) where the gradient vanishes.                                  */
typedef struct TrivTVCurvatureStruct TrivTVCurvatureStruct;
VRN_EXPORT TrivTVCurvatureStruct *TrivEvalTVCurvaturePrelude(const TrivTVStruct *TV);
VRN_EXPORT void TrivEvalTVCurvaturePostlude(TrivTVCurvatureStruct *Handle);
VRN_EXPORT CagdBType TrivEvalGradient(const TrivTVCurvatureStruct *Handle, const CagdRType *UVW, CagdRType Grad[3]);
VRN_EXPORT CagdBType TrivEvalHessian(const TrivTVCurvatureStruct *Handle, const CagdRType *UVW,
                                     CagdRType Hessian[3][3]);
VRN_EXPORT CagdBType TrivEvalCurvature(const TrivTVCurvatureStruct *Handle, const CagdRType *UVW, CagdRType *K1,
                                       CagdRType *K2, CagdRType Dir1[3], CagdRType Dir2[3]);

#endif /* TRIV_EVAL_H */
