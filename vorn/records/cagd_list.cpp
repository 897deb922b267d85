/* Generic Pnext-chain helpers: any record whose first field is its Pnext. */
#include "vorn/cagd_records.h"

namespace {

// Measures, joins, reverses and indexes record chains of unspecified type by viewing each record
// through LinkStruct. Nothing is allocated or freed; chains are relinked in place, so a caller
// must go on with the returned head.
struct LinkStruct {
    LinkStruct *Pnext;
};

LinkStruct *Link(void *p)
{
    return static_cast<LinkStruct *>(p);
}

} // namespace

int CagdListLength(const void *List)
{
    int n = 0;
    for (const LinkStruct *l = static_cast<const LinkStruct *>(List); l != nullptr; l = l->Pnext)
        n++;
    return n;
}

void *CagdListLast(void *List)
{
    LinkStruct *l = Link(List);
    if (l == nullptr)
        return nullptr;
    while (l->Pnext != nullptr)
        l = l->Pnext;
    return l;
}

// Walks List1 to its end, so repeated appends to a growing chain take quadratic time.
void *CagdListAppend(void *List1, void *List2)
{
    if (List1 == nullptr)
        return List2;
    Link(CagdListLast(List1))->Pnext = Link(List2);
    return List1;
}

void *CagdListReverse(void *List)
{
    LinkStruct *Prev = nullptr, *l = Link(List);
    while (l != nullptr) {
        LinkStruct *Next = l->Pnext;
        l->Pnext = Prev;
        Prev = l;
        l = Next;
    }
    return Prev;
}

// Counts from zero; a negative n or one past the end gives NULL.
void *CagdListNth(void *List, int n)
{
    LinkStruct *l = Link(List);
    for (; l != nullptr && n > 0; n--)
        l = l->Pnext;
    return n < 0 ? nullptr : l;
}
