/* Faulting in fresh memory at once (see vrn_prefault.h). */
#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

#include "misc/vrn_prefault.h"
#include "vorn/vrn_prefault.h"

namespace {

const std::uintptr_t Page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));

[[maybe_unused]] std::size_t PageRound(std::size_t Size)
{
    return (Size + Page - 1) & ~(Page - 1);
}

} // namespace

void VornPrefault(void *p, std::size_t Size)
{
    /* Below a few pages the traps cost less than the calls. */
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

/* Smaller arrays are better packed among others than aligned. */
constexpr std::size_t LARGE_ARRAY = 256 * 1024;

void *VrnLargeAlloc(std::size_t Size)
{
    void *p = nullptr;
    if (Size < LARGE_ARRAY)
        p = std::malloc(Size == 0 ? 1 : Size);
    else {
#if defined(__SANITIZE_ADDRESS__)
        /* The sanitizers see, and scan, only what the allocator gives. */
        if (posix_memalign(&p, VRN_LARGE_PAGE, Size) != 0)
            p = nullptr;
#else
        /* Mapped apart and unmapped when freed, so that a large array's */
        /* pages go back to the system rather than stay in the heap.     */
        const std::size_t Len = PageRound(Size), Span = Len + VRN_LARGE_PAGE;
        void *m = mmap(nullptr, Span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m != MAP_FAILED) {
            const std::uintptr_t Lo = reinterpret_cast<std::uintptr_t>(m),
                                 At = (Lo + VRN_LARGE_PAGE - 1) & ~(VRN_LARGE_PAGE - 1);
            if (At > Lo)
                munmap(m, At - Lo);
            if (Lo + Span > At + Len)
                munmap(reinterpret_cast<void *>(At + Len), Lo + Span - (At + Len));
            p = reinterpret_cast<void *>(At);
        }
#endif
        if (p != nullptr)
            VornPrefault(p, Size);
    }
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void VrnLargeFree(void *p, std::size_t Size)
{
#if !defined(__SANITIZE_ADDRESS__)
    if (p != nullptr && Size >= LARGE_ARRAY) {
        munmap(p, PageRound(Size));
        return;
    }
#endif
    std::free(p);
}
