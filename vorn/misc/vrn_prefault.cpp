/* Faulting in fresh memory at once (see vrn_prefault.h). */
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

#include "misc/vrn_prefault.h"

void VrnPrefault(void *p, std::size_t Size)
{
    /* Below a few pages the traps cost less than the call. */
    static const std::uintptr_t Page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (p == nullptr || Size < 16 * Page)
        return;
    const std::uintptr_t Lo = (reinterpret_cast<std::uintptr_t>(p) + Page - 1) & ~(Page - 1),
                         Hi = (reinterpret_cast<std::uintptr_t>(p) + Size) & ~(Page - 1);
#ifdef MADV_POPULATE_WRITE
    /* Older systems refuse the advice: the pages then come as touched. */
    if (Hi > Lo)
        madvise(reinterpret_cast<void *>(Lo), Hi - Lo, MADV_POPULATE_WRITE);
#endif
}
