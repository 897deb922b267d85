/* How surfaces' normal cones are bounded. */
#include <atomic>

#include "vorn/symb_lib.h"

namespace {
std::atomic<int> GlblOptimalNrmlCone{0};
}

int SymbNormalConeForSrfDoOptimal(int Optimal)
{
    return GlblOptimalNrmlCone.exchange(Optimal);
}
