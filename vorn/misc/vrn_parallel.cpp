/* How many threads the kernel's parallel loops may use. */
#include <atomic>

#include "vorn/misc_lib.h"

namespace {
std::atomic<int> GlblParallelThreads{0};
}

int VornSetVornParallelExec(int Threads)
{
    return GlblParallelThreads.exchange(Threads);
}
