/* Kernel memory: plain malloc underneath, so any kernel record can be freed
 * by the kernel whoever allocated it. */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include "vorn/vrn_base.h"
#include "vorn/vrn_prefault.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 /* Linux 5.14; older kernels refuse it, harmlessly. */
#endif

void *VornMalloc(std::size_t Size)
{
    void *p = std::malloc(Size == 0 ? 1 : Size);
    if (p == nullptr)
        VornFatalError("VornMalloc: out of memory\n");
    return p;
}

void *VornRealloc(void *p, std::size_t OldSize, std::size_t NewSize)
{
    (void)OldSize;
    void *q = std::realloc(p, NewSize == 0 ? 1 : NewSize);
    if (q == nullptr)
        VornFatalError("VornRealloc: out of memory\n");
    return q;
}

void VornFree(void *p)
{
    std::free(p);
}

void VornPrefault(void *p, std::size_t Bytes)
{
    static const uintptr_t Page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t From = (reinterpret_cast<uintptr_t>(p) + Page - 1) & ~(Page - 1),
                    To = (reinterpret_cast<uintptr_t>(p) + Bytes) & ~(Page - 1);
    /* A refusal (an old kernel) leaves the pages to come by faults. */
    if (p != nullptr && To > From)
        (void)madvise(reinterpret_cast<void *>(From), To - From, MADV_POPULATE_WRITE);
}

char *VornStrdup(const char *s)
{
    if (s == nullptr)
        return nullptr;
    std::size_t n = std::strlen(s) + 1;
    char *d = static_cast<char *>(VornMalloc(n));
    if (d != nullptr)
        std::memcpy(d, s, n);
    return d;
}
