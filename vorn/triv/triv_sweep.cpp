/* Sweep trivariates: cross-section surfaces carried along an axis curve,
 * by the sweep surfaces' own placement of section meshes, W along the axis. */
#include <cstring>

#include "cagd/cagd_sweep_internal.h"
#include "triv/triv_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

using namespace vrn_triv;

// The sections are first brought to a common form, so the first one's lengths, orders, point type
// and U and V knots can stand for all of them, while the refined axis supplies the W length, order
// and knots. Returns nullptr when the input check, the matching of sections, the axis refinement
// or the mesh placement fails; otherwise the caller owns the trivariate.
TrivTVStruct *TrivSweepTV(const CagdSrfStruct *CrossSecs, const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv,
                          CagdRType Scale, const void *Frame, int FrameOption)
{
    if (!vrn_cagd::SweepInputOk(CrossSecs, Axis, ScalingCrv, Scale, Frame, FrameOption))
        return nullptr;
    const std::vector<SrfOwn> Secs = CompatibleSrfs(SrfsOfChain(CrossSecs));
    if (Secs.empty())
        return nullptr;
    // Ax is owned here and freed just before the final return, so a return added between the two
    // must free it as well.
    CagdCrvStruct *Ax = CagdSweepAxisRefine(Axis, nullptr, 0);
    if (Ax == nullptr)
        return nullptr;
    const CagdSrfStruct *S = Secs[0].get();
    TVOwn TV(TrivBspTVNew(S->ULength, S->VLength, Ax->Length, S->UOrder, S->VOrder, Ax->Order, S->PType));
    std::vector<CagdRType *const *> Meshes;
    for (const SrfOwn &Sec : Secs)
        Meshes.push_back(Sec->Points);
    // The null test has to come first, since the same condition reads TV->Points. One W layer
    // holds ULength * VLength points: a 4 by 3 section gives 12, and an axis of 5 points then
    // makes 60.
    if (TV != nullptr && vrn_cagd::SweepMeshes(Meshes, S->ULength * S->VLength, S->PType, Ax, ScalingCrv, Scale, Frame,
                                               FrameOption, TV->Points)) {
        auto Bytes = [](int Count) { return sizeof(CagdRType) * static_cast<std::size_t>(Count); };
        // A knot vector holds Length + Order values, so 4 points of order 3 copy 7 knots.
        std::memcpy(TV->UKnotVector, S->UKnotVector, Bytes(S->ULength + S->UOrder));
        std::memcpy(TV->VKnotVector, S->VKnotVector, Bytes(S->VLength + S->VOrder));
        std::memcpy(TV->WKnotVector, Ax->KnotVector, Bytes(Ax->Length + Ax->Order));
    } else
        TV.reset();
    CagdCrvFree(Ax);
    return TV.release();
}

CagdSrfStruct *TrivSweepTVError(const TrivTVStruct *SweepTV, const CagdSrfStruct *CrossSecs, const CagdCrvStruct *Axis,
                                const CagdCrvStruct *ScalingCrv, CagdRType Scale)
{
    CagdRType Dom[3][2], s0, s1, t0, t1;
    if (SweepTV == nullptr || CrossSecs == nullptr || Axis == nullptr) {
        TrivFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!TrivTVDomain(SweepTV, &Dom[0][0], &Dom[0][1], &Dom[1][0], &Dom[1][1], &Dom[2][0], &Dom[2][1]))
        return nullptr;
    CagdSrfDomain(CrossSecs, &s0, &s1, &t0, &t1);
    /* The worst of the section's v samples at each (u, w). */
    const int n = SWEEP_ERR_SAMPLES;
    const CagdRType UDom[2] = {Dom[0][0], Dom[0][1]}, WDom[2] = {Dom[2][0], Dom[2][1]};
    return vrn_cagd::SweepErrorGrid(
        Axis, ScalingCrv, Scale, UDom, WDom, [&](CagdRType r, CagdRType s, const CagdRType A[3], CagdRType Scl) {
            CagdRType Worst = 0.0;
            for (int q = 0; q < n; q++) {
                // f runs from 0 to 1 with both ends included, so the section's two v borders are
                // sampled as well.
                const CagdRType f = static_cast<CagdRType>(q) / (n - 1);
                CagdRType P[3], C[3];
                // The trivariate and the section are evaluated at equal fractions of their own
                // domains, as the two ranges may differ: r = 0.5 is 3.5 on [2, 5] and 0.5 on [0,
                // 1].
                TrivTVEvalE3(SweepTV, UDom[0] + r * (UDom[1] - UDom[0]), Dom[1][0] + f * (Dom[1][1] - Dom[1][0]),
                             WDom[0] + s * (WDom[1] - WDom[0]), P);
                CagdSrfEvalE3(CrossSecs, s0 + r * (s1 - s0), t0 + f * (t1 - t0), C);
                Worst = std::fmax(Worst, vrn_cagd::SweepPointError(P, A, C, Scl));
            }
            return Worst;
        });
}

// Supplies RefinedSweep with the ways to build, measure and free a trial. Both the build and the
// measurement use the axis handed to the callback rather than the Axis argument, so a trial is
// compared with the same curve it was swept along.
TrivTVStruct *TrivSweepTVC1(const CagdSrfStruct *CrossSecs, const CagdCrvStruct *Axis, const CagdCrvStruct *ScalingCrv,
                            CagdRType Scale, const void *Frame, int FrameOption, int MaxRounds, CagdRType Tolerance)
{
    return vrn_cagd::RefinedSweep<TrivTVStruct>(
        Axis, ScalingCrv, MaxRounds, Tolerance,
        [&](const CagdCrvStruct *Ax) { return TrivSweepTV(CrossSecs, Ax, ScalingCrv, Scale, Frame, FrameOption); },
        [&](const TrivTVStruct *TV, const CagdCrvStruct *Ax) {
            return TrivSweepTVError(TV, CrossSecs, Ax, ScalingCrv, Scale);
        },
        TrivTVFree);
}
