/* Sine, helix and spiral as least-squares cubic B-splines of samples. */
#include <cmath>
#include <functional>

#include "vorn/bsp_fit.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

// Samples Shape at Sampling evenly spaced angles, both ends of 0 to 2 pi Turns included, and fits
// them with Len control points. Returns NULL after reporting bad arguments.
static CagdCrvStruct *FitSampled(CagdRType Turns, int Sampling, int CtlPtsPerTurn,
                                 const std::function<void(CagdRType, CagdRType *)> &Shape)
{
    /* In doubles: a huge turn count must not overflow the count. */
    const double Len = std::ceil(Turns * CtlPtsPerTurn);
    // The negated comparisons also reject NaN. For example, 2.5 turns at 10 points per turn give
    // Len = 25 and need at least 50 samples. Len >= 2 forces Sampling >= 4, so the division by
    // Sampling - 1 below is never by zero.
    if (!(Turns > 0.0) || CtlPtsPerTurn < 1 || !(Len >= 2) || Sampling > CAGD_APPROX_CRV_MAX_SAMPLES ||
        Sampling < 2 * Len) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return NULL;
    }
    CagdCtlPtStruct *Pts = NULL;
    // Each point is pushed on the front of the list, so counting down leaves it in order of rising
    // angle.
    for (int i = Sampling; i-- > 0;) {
        CagdCtlPtStruct *P = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        Shape(2.0 * M_PI * Turns * i / (Sampling - 1), &P->Coords[1]);
        P->Pnext = Pts;
        Pts = P;
    }
    /* Samples even in the angle: uniform parameters keep them so. */
    CagdCrvStruct *Crv = BspCrvInterpPts2(Pts, std::min(4, (int)Len), (int)Len, CAGD_UNIFORM_PARAM, false, true);
    CagdCtlPtFreeList(Pts);
    return Crv;
}

CagdCrvStruct *BspCrvCreateApproxSine(CagdRType NumOfCycles, int Sampling, int CtlPtsPerCycle)
{
    return FitSampled(NumOfCycles, Sampling, CtlPtsPerCycle, [](CagdRType a, CagdRType *P) {
        // x is the angle in radians, so one cycle is 2 pi long.
        P[0] = a;
        P[1] = std::sin(a);
        P[2] = 0.0;
    });
}

CagdCrvStruct *BspCrvCreateApproxHelix(CagdRType NumOfLoops, CagdRType Pitch, CagdRType Radius, int Sampling,
                                       int CtlPtsPerLoop)
{
    return FitSampled(NumOfLoops, Sampling, CtlPtsPerLoop, [=](CagdRType a, CagdRType *P) {
        P[0] = Radius * std::cos(a);
        P[1] = Radius * std::sin(a);
        P[2] = Pitch * a / (2.0 * M_PI);
    });
}

CagdCrvStruct *BspCrvCreateApproxSpiral(CagdRType NumOfLoops, CagdRType Pitch, int Sampling, int CtlPtsPerLoop)
{
    return FitSampled(NumOfLoops, Sampling, CtlPtsPerLoop, [=](CagdRType a, CagdRType *P) {
        // The radius starts at 0 and grows by Pitch per turn: a = 4 pi gives 2 Pitch.
        CagdRType r = Pitch * a / (2.0 * M_PI);
        P[0] = r * std::cos(a);
        P[1] = r * std::sin(a);
        P[2] = 0.0;
    });
}
