/* The settings of the multivariate zero-set solver and of the surface-
 * surface intersector: kernel-wide, safe to set from any thread. */
#include <atomic>

#include "mvar/mvar_zero_internal.h"
#include "vorn/mvar_lib.h"

namespace {
// Each setting is an atomic of its own, so one call changes one setting and several calls together
// are not one atomic change.
std::atomic<int> GlblMVsZeros2DPolylines{0};
std::atomic<int> GlblMVsZeros2DCornersOnly{0};
std::atomic<int> GlblMVsZerosCrtPts{0};
std::atomic<int> GlblMVDSetDecompositionMode{0};
std::atomic<int> GlblZerosSubdivTolAction{0};
// Starts at 1, so the first call of its setter returns 1, not 0.
std::atomic<int> GlblMVsZerosDomainReduction{1};
std::atomic<int> GlblMVsZerosGradPreconditioning{0};
std::atomic<int> GlblMVsZerosParallelHyperPlaneTest{0};
std::atomic<int> GlblMVsZerosKantorovichTest{0};
std::atomic<int> GlblMVsZerosNormalConeTest{1};
std::atomic<int> GlblMVsZerosNormalizeConstraints{0};
std::atomic<int> GlblMVsZeros1DMergeSingularPts{0};
std::atomic<int> GlblSrfSrfInterNormalizeDomain{0};
std::atomic<CagdRType> GlblZerosDmnExt{0.0};
} // namespace

// SolutionOf asks this before Zeros2DPolylines, so points win when both settings are non-zero.
bool vrn_mvar::Zeros2DCornersOnly()
{
    return GlblMVsZeros2DCornersOnly.load() != 0;
}

// Read when the solution is built, after the meshing, so a change made during a solve can still
// alter the form of its result.
bool vrn_mvar::Zeros2DPolylines()
{
    return GlblMVsZeros2DPolylines.load() != 0;
}

// The exchange stores Value and returns the previous one in a single step, so no other thread's
// change can slip in between and be lost. A caller can keep the result of a call with 1 and pass
// it back later to restore the setting.
int MvarMVsZeros2DPolylines(int Value)
{
    return GlblMVsZeros2DPolylines.exchange(Value);
}

int MvarMVsZeros2DCornersOnly(int Value)
{
    return GlblMVsZeros2DCornersOnly.exchange(Value);
}

int MvarMVsZerosCrtPts(int Value)
{
    return GlblMVsZerosCrtPts.exchange(Value);
}

int MvarMVDSetDecompositionMode(int Value)
{
    return GlblMVDSetDecompositionMode.exchange(Value);
}

int MvarZerosSubdivTolAction(int Value)
{
    return GlblZerosSubdivTolAction.exchange(Value);
}

int MvarMVsZerosDomainReduction(int Value)
{
    return GlblMVsZerosDomainReduction.exchange(Value);
}

int MvarMVsZerosGradPreconditioning(int Value)
{
    return GlblMVsZerosGradPreconditioning.exchange(Value);
}

int MvarMVsZerosParallelHyperPlaneTest(int Value)
{
    return GlblMVsZerosParallelHyperPlaneTest.exchange(Value);
}

int MvarMVsZerosKantorovichTest(int Value)
{
    return GlblMVsZerosKantorovichTest.exchange(Value);
}

int MvarMVsZerosNormalConeTest(int Value)
{
    return GlblMVsZerosNormalConeTest.exchange(Value);
}

int MvarMVsZerosNormalizeConstraints(int Value)
{
    return GlblMVsZerosNormalizeConstraints.exchange(Value);
}

int MvarMVsZeros1DMergeSingularPts(int Value)
{
    return GlblMVsZeros1DMergeSingularPts.exchange(Value);
}

int MvarSrfSrfInterNormalizeDomain(int Value)
{
    return GlblSrfSrfInterNormalizeDomain.exchange(Value);
}

// Swaps the whole floating-point value at once, so a concurrent reader gets the old or the new
// one, never a mix.
CagdRType MvarMVsZerosDmnExt(CagdRType Ext)
{
    return GlblZerosDmnExt.exchange(Ext);
}
