/*****************************************************************************
* Least-squares fits of analytic parametric patches to sampled points.      *
*                                                                            *
* Point k has the parameters (u, v) = the first two coordinates of          *
* ParamPts[k] and the position EucPts[k]. The fitted patch is a polynomial  *
* in (u, v) with vector coefficients minimising the summed squared          *
* distances of the patch at the parameters from the positions:             *
* - bilinear: P(u, v) = C0 + C1 u + C2 v + C3 u v;                          *
* - quadric (total degree two): C0 + C1 u + C2 v + C3 u^2 + C4 u v + C5 v^2.*
* Out receives the coefficients C0 .. C3 (C0 .. C5); with BezierForm it     *
* receives the same patch's Bezier control points instead: the bilinear    *
* one's corners P(0, 0), P(1, 0), P(0, 1), P(1, 1); the quadric one's       *
* triangular control points over (0, 0), (1, 0), (0, 1) in the order        *
* b200, b110, b101, b020, b011, b002 (b200 at (0, 0), b020 at (1, 0)).      *
* False (reported, Out untouched) when fewer points than coefficients are  *
* given or the parameters do not determine the patch (all on one line).    *
*****************************************************************************/
#ifndef GM_SRF_FIT_H
#define GM_SRF_FIT_H

#include "vorn/vrn_base.h"

VRN_EXPORT VrnBType GMSrfBilinearFit(const VrnPtType *ParamPts, const VrnPtType *EucPts, VrnBType BezierForm,
                                     int NumPts, VrnPtType *Out);
VRN_EXPORT VrnBType GMSrfQuadricFit(const VrnPtType *ParamPts, const VrnPtType *EucPts, VrnBType BezierForm, int NumPts,
                                    VrnPtType *Out);

#endif /* GM_SRF_FIT_H */
