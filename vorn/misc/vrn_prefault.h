/* Faulting in fresh memory at once: touching it a page at a time costs a
 * trap per page, many times dearer than one call that maps them all, and
 * large pages where the system has them cut the traps further (in a
 * virtual machine each trap costs the most). For large arrays about to be
 * written whole. Internal to the kernel. */
#ifndef VORN_MISC_VRN_PREFAULT_H
#define VORN_MISC_VRN_PREFAULT_H

#include <cstddef>
#include <vector>

#include "vorn/vrn_prefault.h"

/* The size of a large page, to which the best buffers align. */
constexpr std::size_t VRN_LARGE_PAGE = 2 * 1024 * 1024;

/* Memory for an array: a large one aligned to a large page and faulted  */
/* in; throws std::bad_alloc when there is none. Freed by VrnLargeFree,  */
/* given the same size.                                                   */
void *VrnLargeAlloc(std::size_t Size);
void VrnLargeFree(void *p, std::size_t Size);

template <typename T> struct VrnLargeAllocator {
    using value_type = T;
    VrnLargeAllocator() = default;
    template <typename U> VrnLargeAllocator(const VrnLargeAllocator<U> &) {}
    T *allocate(std::size_t n) { return static_cast<T *>(VrnLargeAlloc(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) { VrnLargeFree(p, n * sizeof(T)); }
    template <typename U> bool operator==(const VrnLargeAllocator<U> &) const { return true; }
};

/* A vector whose large buffers come faulted in: reserve its size first. */
template <typename T> using VrnLargeVector = std::vector<T, VrnLargeAllocator<T>>;

#endif /* VORN_MISC_VRN_PREFAULT_H */
