/*****************************************************************************
* Sweep surfaces: cross sections carried along an axis curve.                *
*                                                                            *
* A cross section lives in its own XY plane (its Z along the axis): local   *
* x goes along the frame's normal N, y along its binormal B, z along the    *
* axis tangent T, (N, B, T) right-handed, scaled about the axis point.      *
* Frames (Frame, FrameOption):                                               *
* - Frame NULL (or a zero vector): rotation-minimising frames along the     *
*   axis, starting from the coordinate axis least aligned with its start    *
*   tangent;                                                                 *
* - FrameOption 0 or 1 with Frame a CagdRType[3] vector: B is that fixed    *
*   vector made normal to T at every point (refused where it runs along T); *
* - FrameOption 2 with Frame a CagdCrvStruct: B follows that orientation    *
*   curve, its domain mapped affinely onto the axis'.                       *
* Several cross sections (a Pnext chain) are placed evenly along the axis    *
* and blended linearly between neighbours (they are made compatible first). *
* The scale is Scale times the first coordinate of ScalingCrv (when not     *
* NULL, its domain mapped onto the axis').                                   *
* Results are new records; NULL after reporting misuse.                     *
*****************************************************************************/
#ifndef CAGD_SWEEP_H
#define CAGD_SWEEP_H

#include "vorn/cagd_types.h"

/* The sweep: B-spline, U the sections' basis, V the axis' order and knots  */
/* (a rational axis contributes its Euclidean control points). Row j is the */
/* section placed at axis control point j in the frame at its node: exact   */
/* for straight axes, and converging to the true sweep as the axis is       */
/* refined. P3 for rational sections, else E3.                              */
VRN_EXPORT CagdSrfStruct *CagdSweepSrf(const CagdCrvStruct *CrossSecs, const CagdCrvStruct *Axis,
                                       const CagdCrvStruct *ScalingCrv, CagdRType Scale, const void *Frame,
                                       int FrameOption);
/* The axis as a non-periodic B-spline with RefLevel knots inserted evenly */
/* in each of its spans and the scaling curve's interior knots mapped onto */
/* it (ScalingCrv may be NULL). RefLevel <= 0 gives a plain copy. Same      */
/* shape.                                                                   */
VRN_EXPORT CagdCrvStruct *CagdSweepAxisRefine(const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv, int RefLevel);
/* The squared deviation of a sweep from the ideal one as a bilinear E1     */
/* surface over SweepSrf's domain, sampled on SWEEP_ERR_SAMPLES^2 points:   */
/* at each (u, v), the distance of SweepSrf(u, v) from the axis point at v  */
/* against the scaled first section's distance from its origin at u (a     */
/* frame-independent measure). Its largest coefficient is the largest       */
/* squared error found.                                                     */
#define SWEEP_ERR_SAMPLES 25
VRN_EXPORT CagdSrfStruct *CagdSweepSrfError(const CagdSrfStruct *SweepSrf, const CagdCrvStruct *CrossSecs,
                                            const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv,
                                            CagdRType Scale);

/* The sweep refined until it is within Tolerance (> 0) of the ideal one by */
/* the measure of CagdSweepSrfError: up to MaxRounds times, every axis span */
/* holding a sample beyond Tolerance is halved and the sweep redone. The    */
/* last sweep is returned (also when MaxRounds did not suffice).            */
VRN_EXPORT CagdSrfStruct *CagdSweepSrfC1(const CagdCrvStruct *CrossSecs, const CagdCrvStruct *Axis,
                                         const CagdCrvStruct *ScalingCrv, CagdRType Scale, const void *Frame,
                                         int FrameOption, int MaxRounds, CagdRType Tolerance);

#endif /* CAGD_SWEEP_H */
