/* Control-mesh arrays and knot vectors shared by every record family. */
#include <cmath>
#include <cstring>

#include "records/rec_internal.h"
#include "vorn/lib_errors.h"

namespace vrn_rec {

// Supplies the allocation, copying, release and comparison of real arrays on which the record
// families rest. A mesh is a fixed table of CAGD_MAX_PT_SIZE pointers, with slot 0 for weights and
// the coordinates from slot 1 up; unused slots are NULL. KnotLength gives the knot count from
// which arrays are both allocated and copied, so a change to its formula affects both. For Length
// 5 and Order 4 it gives 9 when open and 5 + 4 + 3 = 12 when periodic.
int KnotLength(int Length, int Order, CagdBType Periodic)
{
    return Length + Order + (Periodic ? Order - 1 : 0);
}

void *AllocZeroed(std::size_t Size)
{
    void *p = VornMalloc(Size);
    if (p != nullptr)
        std::memset(p, 0, Size);
    return p;
}

CagdRType *AllocReals(int n)
{
    // At least one real is requested, so NULL means out of memory even for n = 0.
    return static_cast<CagdRType *>(AllocZeroed(sizeof(CagdRType) * static_cast<std::size_t>(n > 0 ? n : 1)));
}

CagdRType *CopyReals(const CagdRType *Src, int n)
{
    if (Src == nullptr)
        return nullptr;
    CagdRType *d = AllocReals(n);
    if (d != nullptr && n > 0)
        std::memcpy(d, Src, sizeof(CagdRType) * static_cast<std::size_t>(n));
    return d;
}

void FreePoints(CagdRType **Points)
{
    for (int i = 0; i < CAGD_MAX_PT_SIZE; i++) {
        VornFree(Points[i]);
        // Cleared so that a later release of the owning record finds no stale pointer.
        Points[i] = nullptr;
    }
}

bool AllocPoints(CagdRType **Points, CagdPointType PType, int n)
{
    // The whole table is cleared first, because FreePoints walks every slot if an allocation below
    // fails.
    for (int i = 0; i < CAGD_MAX_PT_SIZE; i++)
        Points[i] = nullptr;
    int NumCoords = CAGD_NUM_OF_PT_COORD(PType);
    // Three coordinates use slots 1 to 3, or 0 to 3 when rational.
    for (int i = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; i <= NumCoords; i++) {
        if ((Points[i] = AllocReals(n)) == nullptr) {
            FreePoints(Points);
            return false;
        }
    }
    if (Points[0] != nullptr)
        for (int j = 0; j < n; j++)
            Points[0][j] = 1.0;
    return true;
}

bool CopyPoints(CagdRType **Dst, CagdRType *const *Src, CagdPointType PType, int n)
{
    for (int i = 0; i < CAGD_MAX_PT_SIZE; i++)
        Dst[i] = nullptr;
    int NumCoords = CAGD_NUM_OF_PT_COORD(PType);
    for (int i = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; i <= NumCoords; i++) {
        // A used slot that is NULL in the source stays NULL and does not count as failure.
        if (Src[i] == nullptr)
            continue;
        if ((Dst[i] = CopyReals(Src[i], n)) == nullptr) {
            FreePoints(Dst);
            return false;
        }
    }
    return true;
}

bool RealsSame(const CagdRType *a, const CagdRType *b, int n, CagdRType Eps)
{
    // Two NULL arrays are equal, one NULL array differs from a real one, and with n = 0 the
    // pointers do not matter.
    if (n > 0 && (a == nullptr || b == nullptr))
        return a == b;
    // The negated test makes a NaN difference count as unequal, which a plain greater-than test
    // would let pass.
    for (int i = 0; i < n; i++)
        if (!(std::fabs(a[i] - b[i]) <= Eps))
            return false;
    return true;
}

bool PointsSame(CagdRType *const *a, CagdRType *const *b, int n, CagdPointType PType, CagdRType Eps)
{
    for (int c = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
        if (!RealsSame(a[c], b[c], n, Eps))
            return false;
    return true;
}

} // namespace vrn_rec
