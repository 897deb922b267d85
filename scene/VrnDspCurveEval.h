/*****************************************************************************
* Evaluation of animation curves: the kernel curve at a time clamped to its  *
* domain, converted to a Euclidean point.                                    *
*****************************************************************************/
#ifndef VRN_DSP_CURVE_EVAL_H
#define VRN_DSP_CURVE_EVAL_H

#include "vorn/cagd_types.h"

void VrnDspCrvDomain(const CagdCrvStruct *Crv, double *TMin, double *TMax);
/* Out gets x, y, z for curves of up to three coordinates (missing ones 0), */
/* the evaluated data unchanged otherwise. False for a NULL curve.           */
bool VrnDspCrvEvalClampedE3(const CagdCrvStruct *Crv, double t, CagdRType Out[CAGD_MAX_PT_SIZE]);
/* Same shape (type, order, length, point type), knots and control points.  */
bool VrnDspCrvsSame(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2);

#endif /* VRN_DSP_CURVE_EVAL_H */
