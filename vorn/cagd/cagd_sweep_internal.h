/* The steps sweep surfaces and sweep trivariates share: sections are
 * meshes of control points placed along the axis, and the C1 sweeps refine
 * the axis by one error measure. Internal. */
#ifndef VORN_CAGD_SWEEP_INTERNAL_H
#define VORN_CAGD_SWEEP_INTERNAL_H

#include <functional>
#include <vector>

#include "cagd/cagd_internal.h"
#include "vorn/cagd_sweep.h"

namespace vrn_cagd {

/* Misuse of the sweep arguments, reported. */
bool SweepInputOk(const void *Sections, const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv, CagdRType Scale,
                  const void *Frame, int FrameOption);

/* The sweep's control points: Secs are compatible meshes of n points of  */
/* point type SPType, Ax a non-periodic B-spline axis. Point i of layer j */
/* (at axis control point j) goes to index i + j n of Out (P3 for         */
/* rational sections, else E3). False when no frames can be built.        */
bool SweepMeshes(const std::vector<CagdRType *const *> &Secs, int n, CagdPointType SPType, const CagdCrvStruct *Ax,
                 const CagdCrvStruct *ScalingCrv, CagdRType Scale, const void *Frame, int FrameOption,
                 CagdRType *const *Out);

/* The squared error at section fraction r and axis fraction s, given the */
/* axis point A there and the scale's magnitude Scl.                      */
using SweepErrSample = std::function<CagdRType(CagdRType r, CagdRType s, const CagdRType A[3], CagdRType Scl)>;
/* The SWEEP_ERR_SAMPLES^2 samples as a bilinear E1 surface over UDom x   */
/* VDom (V along the axis).                                                */
CagdSrfStruct *SweepErrorGrid(const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv, CagdRType Scale,
                              const CagdRType UDom[2], const CagdRType VDom[2], const SweepErrSample &Sample);
/* (|P - A| - Scl |C|)^2 of a sweep point P against section point C. */
CagdRType SweepPointError(const CagdRType P[3], const CagdRType A[3], const CagdRType C[3], CagdRType Scl);
/* The midpoints of the axis spans where an error surface's samples exceed */
/* Tolerance.                                                              */
std::vector<CagdRType> SweepSpansToSplit(const CagdSrfStruct *Err, const CagdCrvStruct *Ax, CagdRType Tolerance);

/* The C1 sweep loop: Sweep(axis) sweeps along an axis, Error(sweep, axis) */
/* measures it; up to MaxRounds times the spans beyond Tolerance are       */
/* halved and the sweep redone. The last sweep is returned.               */
template <typename R>
R *RefinedSweep(const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv, int MaxRounds, CagdRType Tolerance,
                const std::function<R *(const CagdCrvStruct *)> &Sweep,
                const std::function<CagdSrfStruct *(const R *, const CagdCrvStruct *)> &Error, void (*Free)(R *))
{
    if (Axis == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!(Tolerance > 0.0)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    CagdCrvStruct *Ax = CagdSweepAxisRefine(Axis, ScalingCrv, 0);
    R *Res = Ax != nullptr ? Sweep(Ax) : nullptr;
    for (int Round = 0; Res != nullptr && Round < MaxRounds; Round++) {
        CagdSrfStruct *Err = Error(Res, Ax);
        if (Err == nullptr)
            break;
        const std::vector<CagdRType> New = SweepSpansToSplit(Err, Ax, Tolerance);
        CagdSrfFree(Err);
        if (New.empty())
            break;
        CagdCrvStruct *Finer = CagdCrvRefineAtParams(Ax, 0, New.data(), static_cast<int>(New.size()));
        R *Next = Finer != nullptr ? Sweep(Finer) : nullptr;
        CagdCrvFree(Ax);
        Ax = Finer;
        if (Next == nullptr)
            break;
        Free(Res);
        Res = Next;
    }
    CagdCrvFree(Ax);
    return Res;
}

} // namespace vrn_cagd

#endif
