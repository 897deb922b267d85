/* Arrays of the caches that are filled whole (or nearly) right after they  */
/* are made: their pages are asked of the system at once, not by a fault   */
/* per page as they are first written (VornPrefault).                       */
#ifndef GR_PREFAULT_H
#define GR_PREFAULT_H

#include <cstddef>
#include <vector>

#include "vorn/vrn_prefault.h"

namespace gr {

/* Room for n items in V, its pages asked for. */
template <class T> void ReservePrefaulted(std::vector<T> &V, size_t n)
{
    V.reserve(n);
    VornPrefault(V.data(), V.capacity() * sizeof(T));
}

/* V becomes n copies of x. */
template <class T> void AssignPrefaulted(std::vector<T> &V, size_t n, const T &x)
{
    if (V.capacity() < n)
        std::vector<T>().swap(V);
    ReservePrefaulted(V, n);
    V.assign(n, x);
}

} /* namespace gr */

#endif /* GR_PREFAULT_H */
