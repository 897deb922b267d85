/* Kernel memory: plain malloc underneath, so any kernel record can be freed
 * by the kernel whoever allocated it. */
#include <cstdlib>
#include <cstring>

#include "vorn/vrn_base.h"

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
