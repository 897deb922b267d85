/* Attribute lists by id: set (replacing an attribute of the same id in
 * place, appending otherwise), typed reads with the missing-value codes,
 * removal, copy honouring the valid-id list, release. */
#include <atomic>
#include <cstring>

#include "attr/attr_internal.h"
#include "ip/ip_pool.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"

namespace {

// Consulted by AttrCopyAttributes alone; setting and reading attributes ignore it. NULL means
// every id is copied.
std::atomic<const IPAttrNumType *> GlblValidIds{nullptr};

// A list that starts with the end marker accepts no id, unlike a NULL list, which accepts all.
bool IsValidId(IPAttrNumType Id)
{
    // Loaded once, so the whole loop walks one array even if another thread swaps the list
    // meanwhile.
    const IPAttrNumType *Ids = GlblValidIds.load();
    if (Ids == nullptr)
        return true;
    for (; *Ids != ATTRIB_ID_LIST_END; Ids++)
        if (*Ids == Id)
            return true;
    return false;
}

} // namespace

namespace vrn_attr {

// Linear search that stops at the first match. The const_cast lets readers and setters share it;
// setters pass lists they may modify.
IPAttributeStruct *Find(const IPAttributeStruct *Attrs, IPAttrNumType Id)
{
    for (; Attrs != nullptr; Attrs = Attrs->Pnext)
        if (Attrs->AttribNum == Id)
            return const_cast<IPAttributeStruct *>(Attrs);
    return nullptr;
}

// Keeps at most one attribute per id: setting a string over an integer replaces the value and the
// type. The caller must fill in U afterwards, since it comes back zeroed.
IPAttributeStruct *Prepare(IPAttributeStruct **Attrs, IPAttrNumType Id, IPAttributeType Type)
{
    if (Attrs == nullptr || Id == ATTRIB_NAME_UNKNOWN) {
        IPFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    IPAttributeStruct *a = Find(*Attrs, Id);
    if (a != nullptr) {
        // Leaves AttribNum and Pnext alone, so the attribute keeps its place in the list.
        AttrFreeAttributeData(a);
    } else {
        a = static_cast<IPAttributeStruct *>(vrn_ip::PoolAlloc(vrn_ip::POOL_ATTRIBUTE));
        if (a == nullptr)
            return nullptr;
        // Also clears Pnext, which must be NULL because this node becomes the end of the list.
        std::memset(a, 0, sizeof(*a));
        a->AttribNum = Id;
        // Walks links rather than nodes, so an empty list needs no special case: Tail then still
        // points at the caller's head.
        IPAttributeStruct **Tail = Attrs;
        while (*Tail != nullptr)
            Tail = &(*Tail)->Pnext;
        *Tail = a;
    }
    a->Type = Type;
    return a;
}

} // namespace vrn_attr

using vrn_attr::Find;
using vrn_attr::Prepare;

void AttrIDSetIntAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, int Data)
{
    if (IPAttributeStruct *a = Prepare(Attrs, Id, IP_ATTR_INT))
        a->U.I = Data;
}

void AttrIDSetRealAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, VrnRType Data)
{
    if (IPAttributeStruct *a = Prepare(Attrs, Id, IP_ATTR_REAL))
        a->U.R = Data;
}

void AttrIDSetUVAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, VrnRType U, VrnRType V)
{
    if (IPAttributeStruct *a = Prepare(Attrs, Id, IP_ATTR_UV)) {
        a->U.UV[0] = U;
        a->U.UV[1] = V;
    }
}

void AttrIDSetStrAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, const char *Data)
{
    // Copied before Prepare releases the old value, so Data may point into the string being
    // replaced, and a failed copy leaves the old value in place. NULL is stored as an empty
    // string.
    char *Copy = VornStrdup(Data != nullptr ? Data : "");
    if (Copy == nullptr)
        return;
    if (IPAttributeStruct *a = Prepare(Attrs, Id, IP_ATTR_STR))
        a->U.Str = Copy;
    else
        VornFree(Copy);
}

// Without CopyData the list takes ownership of Data, and the object is freed even when it can't be
// stored, so the caller must not use it after a failure.
void AttrIDSetObjAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, IPObjectStruct *Data, VrnBType CopyData)
{
    if (Data == nullptr) {
        IPFatalError(LIB_ERR_NULL_ARGUMENT);
        return;
    }
    /* An object set as its own current attribute value must survive the release of the old value. */
    IPAttributeStruct *Old = Attrs != nullptr ? Find(*Attrs, Id) : nullptr;
    // Without this return, Prepare would free Data and the freed pointer would then be stored
    // again.
    if (!CopyData && Old != nullptr && Old->Type == IP_ATTR_OBJ && Old->U.PObj == Data)
        return;
    // Copying comes before Prepare, so Data may be the current value here too, and a failed copy
    // keeps the old one.
    IPObjectStruct *Obj = CopyData ? IPCopyObject(nullptr, Data, 1) : Data;
    if (Obj == nullptr)
        return;
    if (IPAttributeStruct *a = Prepare(Attrs, Id, IP_ATTR_OBJ))
        a->U.PObj = Obj;
    else
        IPFreeObject(Obj); /* Ours either way: a copy or handed over. */
}

// The pointed-to data stays the caller's: releasing the attribute drops the pointer without
// freeing it, and copying the attribute duplicates just the pointer. The same holds for
// IP_ATTR_REFPTR.
void AttrIDSetPtrAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, void *Data)
{
    if (IPAttributeStruct *a = Prepare(Attrs, Id, IP_ATTR_PTR))
        a->U.Ptr = Data;
}

void AttrIDSetRefPtrAttrib(IPAttributeStruct **Attrs, IPAttrNumType Id, void *Data)
{
    if (IPAttributeStruct *a = Prepare(Attrs, Id, IP_ATTR_REFPTR))
        a->U.RefPtr = Data;
}

// A value of another type reads as missing; a stored real is not converted, although
// AttrIDGetRealAttrib does accept integers.
int AttrIDGetIntAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id)
{
    const IPAttributeStruct *a = Find(Attrs, Id);
    return a != nullptr && a->Type == IP_ATTR_INT ? a->U.I : VORN_ATTR_BAD_INT;
}

VrnRType AttrIDGetRealAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id)
{
    const IPAttributeStruct *a = Find(Attrs, Id);
    if (a == nullptr)
        return VORN_ATTR_BAD_REAL;
    if (a->Type == IP_ATTR_REAL)
        return a->U.R;
    // A stored integer 3 thus reads as 3.0.
    if (a->Type == IP_ATTR_INT) /* Data files write integral reals as integers. */
        return a->U.I;
    return VORN_ATTR_BAD_REAL;
}

// Points into the attribute itself, so writes through it change the stored pair, and it goes stale
// once the attribute is set again or freed.
VrnRType *AttrIDGetUVAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id)
{
    IPAttributeStruct *a = Find(Attrs, Id);
    return a != nullptr && a->Type == IP_ATTR_UV ? a->U.UV : nullptr;
}

// The string belongs to the attribute; setting the same id again frees it, so copy it if it must
// last longer.
const char *AttrIDGetStrAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id)
{
    const IPAttributeStruct *a = Find(Attrs, Id);
    return a != nullptr && a->Type == IP_ATTR_STR ? a->U.Str : nullptr;
}

IPObjectStruct *AttrIDGetObjAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id)
{
    const IPAttributeStruct *a = Find(Attrs, Id);
    return a != nullptr && a->Type == IP_ATTR_OBJ ? a->U.PObj : nullptr;
}

// Matches IP_ATTR_PTR alone; a pointer stored by AttrIDSetRefPtrAttrib reads as NULL here, and the
// reverse.
void *AttrIDGetPtrAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id)
{
    const IPAttributeStruct *a = Find(Attrs, Id);
    return a != nullptr && a->Type == IP_ATTR_PTR ? a->U.Ptr : nullptr;
}

void *AttrIDGetRefPtrAttrib(const IPAttributeStruct *Attrs, IPAttrNumType Id)
{
    const IPAttributeStruct *a = Find(Attrs, Id);
    return a != nullptr && a->Type == IP_ATTR_REFPTR ? a->U.RefPtr : nullptr;
}

IPAttributeStruct *AttrIDFindAttribute(const IPAttributeStruct *Attrs, IPAttrNumType Id)
{
    return Find(Attrs, Id);
}

void AttrIDFreeOneAttribute(IPAttributeStruct **Attrs, IPAttrNumType Id)
{
    if (Attrs == nullptr)
        return;
    // p addresses the link leading to the node, so removing the head works like removing any
    // other. Stopping at the first match is enough because Prepare never adds a second node for an
    // id.
    for (IPAttributeStruct **p = Attrs; *p != nullptr; p = &(*p)->Pnext) {
        if ((*p)->AttribNum == Id) {
            IPAttributeStruct *a = *p;
            *p = a->Pnext;
            AttrFreeAttributeData(a);
            vrn_ip::PoolFree(vrn_ip::POOL_ATTRIBUTE, a);
            return;
        }
    }
}

// Frees what the attribute owns, a string or an object, but not the node, which callers reuse or
// return to the pool.
void AttrFreeAttributeData(IPAttributeStruct *Attr)
{
    if (Attr == nullptr)
        return;
    if (Attr->Type == IP_ATTR_STR)
        VornFree(Attr->U.Str);
    else if (Attr->Type == IP_ATTR_OBJ)
        IPFreeObject(Attr->U.PObj);
    // Resetting type and data makes a repeated call harmless: it finds nothing left to free.
    Attr->Type = IP_ATTR_NONE;
    std::memset(&Attr->U, 0, sizeof(Attr->U));
}

void AttrFreeAttributes(IPAttributeStruct **Attrs)
{
    if (Attrs == nullptr)
        return;
    // Detaches the list first, so the caller's head is already NULL while the nodes are being
    // released.
    IPAttributeStruct *a = *Attrs;
    *Attrs = nullptr;
    while (a != nullptr) {
        // Must be read before PoolFree gives the node back.
        IPAttributeStruct *Next = a->Pnext;
        AttrFreeAttributeData(a);
        vrn_ip::PoolFree(vrn_ip::POOL_ATTRIBUTE, a);
        a = Next;
    }
}

// Returns an unlinked node, or NULL when the node or its data can't be allocated. Strings and
// objects are duplicated, so source and copy can be freed independently.
IPAttributeStruct *AttrCopyOneAttribute(const IPAttributeStruct *Src)
{
    if (Src == nullptr)
        return nullptr;
    auto *a = static_cast<IPAttributeStruct *>(vrn_ip::PoolAlloc(vrn_ip::POOL_ATTRIBUTE));
    if (a == nullptr)
        return nullptr;
    *a = *Src;
    // The struct assignment also copied the source's link; left in place, the copy would run on
    // into the source list.
    a->Pnext = nullptr;
    if (Src->Type == IP_ATTR_STR) {
        a->U.Str = VornStrdup(Src->U.Str);
    } else if (Src->Type == IP_ATTR_OBJ) {
        a->U.PObj = IPCopyObject(nullptr, Src->U.PObj, 1);
    } else {
        return a;
    }
    if (a->U.Str == nullptr && a->U.PObj == nullptr) {
        vrn_ip::PoolFree(vrn_ip::POOL_ATTRIBUTE, a);
        return nullptr;
    }
    return a;
}

// Keeps the source order. A result of NULL can mean an empty source, or that no attribute passed
// the filter or could be copied.
IPAttributeStruct *AttrCopyAttributes(const IPAttributeStruct *Src)
{
    IPAttributeStruct *Head = nullptr, **Tail = &Head;
    for (; Src != nullptr; Src = Src->Pnext) {
        if (!IsValidId(Src->AttribNum))
            continue;
        // On failure the link becomes NULL and Tail stays put, so the list remains terminated and
        // the next successful copy goes into the same link.
        if ((*Tail = AttrCopyOneAttribute(Src)) != nullptr)
            Tail = &(*Tail)->Pnext;
    }
    return Head;
}

// Stores the pointer, not a copy: the array must stay alive and end with ATTRIB_ID_LIST_END while
// it is set. Returns the previous list so that a caller can restore it; NULL turns filtering off.
const IPAttrNumType *AttrSetValidAttrList(const IPAttrNumType *ValidIds)
{
    return GlblValidIds.exchange(ValidIds);
}
