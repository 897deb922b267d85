/* Faulting in fresh memory at once (see vrn_prefault.h). */
#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

#include "misc/vrn_prefault.h"

void VrnPrefault(void *p, std::size_t Size)
{
    /* Below a few pages the traps cost less than the calls. */
    static const std::uintptr_t Page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (p == nullptr || Size < 16 * Page)
        return;
    const std::uintptr_t Start = reinterpret_cast<std::uintptr_t>(p), End = Start + Size;
    auto Advise = [](std::uintptr_t Lo, std::uintptr_t Hi, int Advice) {
        if (Hi > Lo)
            madvise(reinterpret_cast<void *>(Lo), Hi - Lo, Advice);
    };
    /* Systems without the advice refuse it: the pages then come as touched. */
#ifdef MADV_HUGEPAGE
    Advise((Start + VRN_LARGE_PAGE - 1) & ~(VRN_LARGE_PAGE - 1), End & ~(VRN_LARGE_PAGE - 1), MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    Advise((Start + Page - 1) & ~(Page - 1), End & ~(Page - 1), MADV_POPULATE_WRITE);
#endif
}

void *VrnLargeAlloc(std::size_t Size)
{
    /* Smaller arrays are better packed among others than aligned. */
    constexpr std::size_t Large = 256 * 1024;
    void *p = nullptr;
    if (Size < Large)
        p = std::malloc(Size == 0 ? 1 : Size);
    else if (posix_memalign(&p, VRN_LARGE_PAGE, Size) == 0)
        VrnPrefault(p, Size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void VrnLargeFree(void *p)
{
    std::free(p);
}
