/* The settings of trimming curves. */
#include <atomic>

#include "vorn/trim_lib.h"

namespace {
// Keeps the process-wide trimming-curve settings in atomics; each setter swaps in its new value
// and returns the old one, except that the earlier approximation method is not returned.
std::atomic<int> GlblCrvsManagement{0}, GlblEuclidComposed{1}, GlblApproxMethod{0};
std::atomic<CagdRType> GlblApproxSamples{0.0};
} // namespace

int TrimSrfSetStateTrimCrvsManagement(int State)
{
    return GlblCrvsManagement.exchange(State);
}

int TrimSetEuclidComposedFromUV(int Composed)
{
    return GlblEuclidComposed.exchange(Composed);
}

CagdRType TrimSetTrimCrvLinearApprox(CagdRType Samples, int Method)
{
    GlblApproxMethod = Method;
    return GlblApproxSamples.exchange(Samples);
}
