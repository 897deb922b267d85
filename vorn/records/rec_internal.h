/* Shared helpers of the record families: control-mesh arrays, knot vectors
 * and copies along Pnext chains. Internal to the kernel. */
#ifndef VORN_RECORDS_REC_INTERNAL_H
#define VORN_RECORDS_REC_INTERNAL_H

#include "vorn/cagd_types.h"

namespace vrn_rec {

/* Knot-vector length of one direction. */
int KnotLength(int Length, int Order, CagdBType Periodic);

/* Points[0..CAGD_MAX_PT_SIZE) set: zeroed arrays of n reals for the used  */
/* coordinates (weights only when rational, set to 1), NULL for the rest.  */
/* False (everything released) when out of memory.                          */
bool AllocPoints(CagdRType **Points, CagdPointType PType, int n);
bool CopyPoints(CagdRType **Dst, CagdRType *const *Src, CagdPointType PType, int n);
void FreePoints(CagdRType **Points);

/* Equality within Eps of n reals, and of the used coordinates of n points. */
bool RealsSame(const CagdRType *a, const CagdRType *b, int n, CagdRType Eps);
bool PointsSame(CagdRType *const *a, CagdRType *const *b, int n, CagdPointType PType, CagdRType Eps);

/* A fresh copy of n reals; NULL when Src is NULL or out of memory. */
CagdRType *CopyReals(const CagdRType *Src, int n);
CagdRType *AllocReals(int n); /* Zeroed. */

/* Zeroed record memory (all pointers NULL). */
void *AllocZeroed(std::size_t Size);

/* Copies a Pnext chain with a single-record copy; NULL on any failure */
/* (the part copied is released).                                      */
template <typename T, typename CopyF, typename FreeF> T *CopyChain(const T *List, CopyF Copy, FreeF FreeList)
{
    T *Head = nullptr, *Tail = nullptr;
    for (; List != nullptr; List = List->Pnext) {
        T *c = Copy(List);
        if (c == nullptr) {
            FreeList(Head);
            return nullptr;
        }
        if (Tail == nullptr)
            Head = c;
        else
            Tail->Pnext = c;
        Tail = c;
    }
    return Head;
}

template <typename T, typename FreeF> void FreeChain(T *List, FreeF Free)
{
    while (List != nullptr) {
        T *Next = List->Pnext;
        Free(List);
        List = Next;
    }
}

} // namespace vrn_rec

#endif
