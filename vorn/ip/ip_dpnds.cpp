/* Dependency records between named objects: the names an object's
 * expression reads and the names of the objects that read it. Names are
 * kept once each, compared case-insensitively. */
#include <cstring>
#include <strings.h>

#include "vorn/ip_obj.h"

namespace {

/* Both name lists share this shape. */
template <typename T> bool Contains(const T *List, const char *Name)
{
    for (; List != nullptr; List = List->Pnext)
        if (strcasecmp(List->Name, Name) == 0)
            return true;
    return false;
}

// Both allocations succeed before *List is touched, so a failure leaves the list as it was. The
// caller keeps its own Name, since the node holds a duplicate.
template <typename T> bool Prepend(T **List, const char *Name)
{
    auto *n = static_cast<T *>(VornMalloc(sizeof(T)));
    if (n == nullptr)
        return false;
    if ((n->Name = VornStrdup(Name)) == nullptr) {
        VornFree(n);
        return false;
    }
    n->Pnext = *List;
    *List = n;
    return true;
}

template <typename T> void FreeNames(T *List)
{
    while (List != nullptr) {
        T *Next = List->Pnext;
        VornFree(List->Name);
        VornFree(List);
        List = Next;
    }
}

// Keeps the source order although it calls Prepend: Tail addresses the null link at the end, so
// putting a node in front of nothing appends it. For A, B the first pass sets Head and the second
// sets A's Pnext.
template <typename T> T *CopyNames(const T *List)
{
    T *Head = nullptr, **Tail = &Head;
    for (; List != nullptr; List = List->Pnext) {
        if (!Prepend(Tail, List->Name))
            break;
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

bool Ensure(IPODObjectDpndncyStruct **Dpnds)
{
    if (Dpnds == nullptr)
        return false;
    // The record is made on first use, so an object without names needs none.
    if (*Dpnds == nullptr)
        *Dpnds = IPODNewDependencies();
    return *Dpnds != nullptr;
}

} // namespace

IPODObjectDpndncyStruct *IPODNewDependencies(void)
{
    auto *d = static_cast<IPODObjectDpndncyStruct *>(VornMalloc(sizeof(IPODObjectDpndncyStruct)));
    if (d != nullptr)
        std::memset(d, 0, sizeof(*d));
    return d;
}

IPODObjectDpndncyStruct *IPODCopyDependencies(const IPODObjectDpndncyStruct *Dpnds)
{
    if (Dpnds == nullptr)
        return nullptr;
    IPODObjectDpndncyStruct *d = IPODNewDependencies();
    if (d == nullptr)
        return nullptr;
    d->ObjParams = CopyNames(Dpnds->ObjParams);
    d->ObjDepends = CopyNames(Dpnds->ObjDepends);
    d->EvalExpr = VornStrdup(Dpnds->EvalExpr);
    d->EvalIndex = Dpnds->EvalIndex;
    d->NumVisits = Dpnds->NumVisits;
    d->NumParams = Dpnds->NumParams;
    return d;
}

void IPODFreeDependencies(IPODObjectDpndncyStruct *Dpnds)
{
    if (Dpnds == nullptr)
        return;
    FreeNames(Dpnds->ObjParams);
    FreeNames(Dpnds->ObjDepends);
    VornFree(Dpnds->EvalExpr);
    VornFree(Dpnds);
}

void IPODAddParameterToObj(IPODObjectDpndncyStruct **Dpnds, const char *Name)
{
    // The order of the tests matters: Contains reads *Dpnds, which is known to be non-null only
    // after Ensure. Adding "A" and then "a" leaves one name and a count of 1.
    if (Name == nullptr || !Ensure(Dpnds) || Contains((*Dpnds)->ObjParams, Name))
        return;
    // Counting only a stored name keeps NumParams equal to the length of ObjParams when memory
    // runs out.
    if (Prepend(&(*Dpnds)->ObjParams, Name))
        (*Dpnds)->NumParams++;
}

void IPODFreeParametersOfObj(IPODObjectDpndncyStruct *Dpnds)
{
    if (Dpnds == nullptr)
        return;
    // FreeNames gets the head by value, so the field must be cleared here or it would point at
    // released nodes.
    FreeNames(Dpnds->ObjParams);
    Dpnds->ObjParams = nullptr;
    Dpnds->NumParams = 0;
}

void IPODAddDependencyToObj(IPODObjectDpndncyStruct **Dpnds, const char *Name)
{
    if (Name == nullptr || !Ensure(Dpnds) || Contains((*Dpnds)->ObjDepends, Name))
        return;
    Prepend(&(*Dpnds)->ObjDepends, Name);
}

void IPODDelDependencyFromObj(IPODObjectDpndncyStruct *Dpnds, const char *Name)
{
    if (Dpnds == nullptr || Name == nullptr)
        return;
    // p addresses the link that leads to the record, so the head and an inner record are unlinked
    // by the same assignment. One match is enough because IPODAddDependencyToObj refuses
    // duplicates.
    for (IPODDependsStruct **p = &Dpnds->ObjDepends; *p != nullptr; p = &(*p)->Pnext) {
        if (strcasecmp((*p)->Name, Name) == 0) {
            IPODDependsStruct *d = *p;
            *p = d->Pnext;
            VornFree(d->Name);
            VornFree(d);
            return;
        }
    }
}
