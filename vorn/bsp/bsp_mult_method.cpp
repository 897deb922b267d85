/* The kernel-wide choice of how B-spline products are computed. Products
 * read it; it never changes their geometry. */
#include <atomic>

#include "vorn/bsp_lib.h"

namespace {
std::atomic<int> MultMethod{0};
}

int BspMultComputationMethod(int Method)
{
    return MultMethod.exchange(Method);
}
