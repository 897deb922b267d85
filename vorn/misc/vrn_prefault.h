/* Faulting in fresh memory at once: touching it a page at a time costs a
 * trap per page, many times dearer than one call that maps them all, and
 * large pages where the system has them cut the traps further (in a
 * virtual machine each trap costs the most). For large buffers about to be
 * written whole. Internal to the kernel. */
#ifndef VORN_MISC_VRN_PREFAULT_H
#define VORN_MISC_VRN_PREFAULT_H

#include <cstddef>

/* The size of a large page, to which VrnPrefault's best buffers align. */
constexpr std::size_t VRN_LARGE_PAGE = 2 * 1024 * 1024;

/* Maps the pages within [p, p + Size) writable now, the whole large     */
/* pages among them as large pages; a hint only: where the system        */
/* cannot, they are mapped as they are first touched.                    */
void VrnPrefault(void *p, std::size_t Size);

/* Reserves room for n elements in the vector and prefaults it. */
template <typename VecType> void VrnReservePrefaulted(VecType &Vec, std::size_t n)
{
    Vec.reserve(n);
    VrnPrefault(Vec.data() + Vec.size(), (Vec.capacity() - Vec.size()) * sizeof(*Vec.data()));
}

#endif /* VORN_MISC_VRN_PREFAULT_H */
