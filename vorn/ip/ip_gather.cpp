/* Gathering everything of one type from an object hierarchy into one
 * chain of copies. */
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"

namespace {

/* A copy of what an object of the gathered type contributes: its record   */
/* chain for the kinds with records, else the object itself. Every one of   */
/* these records starts with its Pnext link.                                */
void *CopyOf(const IPObjectStruct *PObj)
{
    const auto &u = PObj->U;
    switch (PObj->ObjType) {
    case IP_OBJ_POLY: return IPCopyPolygonList(u.Pl);
    case IP_OBJ_CURVE: return CagdCrvCopyList(u.Crvs);
    case IP_OBJ_SURFACE: return CagdSrfCopyList(u.Srfs);
    case IP_OBJ_TRIMSRF: return TrimSrfCopyList(u.TrimSrfs);
    case IP_OBJ_TRIVAR: return TrivTVCopyList(u.Trivars);
    case IP_OBJ_TRISRF: return TrngTriSrfCopyList(u.TriSrfs);
    case IP_OBJ_MODEL: return MdlModelCopyList(u.Mdls);
    case IP_OBJ_MULTIVAR: return MvarMVCopyList(u.MultiVars);
    case IP_OBJ_VMODEL: return VMdlVModelCopyList(u.VMdls);
    default: return IPCopyObject(nullptr, PObj, false);
    }
}

void Gather(const IPObjectStruct *PObj, IPObjType Type, void *&Head, void *&Last)
{
    if (PObj == nullptr)
        return;
    if (IP_IS_OLST_OBJ(PObj)) {
        for (int i = 0, n = IPListObjectLength(PObj); i < n; i++)
            Gather(IPListObjectGet(PObj, i), Type, Head, Last);
        return;
    }
    void *Copy = PObj->ObjType == Type ? CopyOf(PObj) : nullptr;
    if (Copy == nullptr)
        return;
    if (Head == nullptr)
        Head = Copy;
    else
        CagdListAppend(Last, Copy); /* Last is the chain's end: no walk. */
    Last = CagdListLast(Copy);
}

} // namespace

void *IPHierarchyObjToLinkedList(const IPObjectStruct *PObj, IPObjType Type)
{
    if (Type <= IP_OBJ_UNDEF || Type == IP_OBJ_LIST_OBJ || Type >= IP_OBJ_NUM_TYPES)
        return nullptr;
    void *Head = nullptr, *Last = nullptr;
    Gather(PObj, Type, Head, Last);
    return Head;
}

int IPObjListLen(const IPObjectStruct *PObj)
{
    int n = 0;
    for (; PObj != nullptr; PObj = PObj->Pnext)
        n++;
    return n;
}
