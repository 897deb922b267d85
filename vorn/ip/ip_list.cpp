/* List objects: a NULL-terminated array of owned members that grows by
 * doubling. */
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "ip/ip_internal.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"

namespace {

// The room includes the terminator, so a list of 8 slots holds 7 members before it has to grow.
constexpr int InitialListRoom = 8;
constexpr IPAttrNumType InvisibleAttrId = 336;

// The array may be null. Callers first go through IPListObjectLength or ListReserve, which deal
// with that case.
IPObjectStruct **Members(const IPObjectStruct *PObj)
{
    return PObj->U.Lst.PObjList;
}

/* The members from From on up to the terminator, counted. */
int CountFrom(const IPObjectStruct *PObj, int From)
{
    // The result is the index of the terminator, not the number of members passed: with From 3 and
    // members in slots 3 and 4 it is 5. The bound on ListMaxLen ends the scan in an array filled
    // to its last slot.
    int n = From;
    while (n < PObj->U.Lst.ListMaxLen && Members(PObj)[n] != nullptr)
        n++;
    return n;
}

/* The kept count when the array agrees with it (its last member set, the */
/* terminator after it); code that fills the array itself costs a scan.   */
int KnownLength(const IPObjectStruct *PObj)
{
    const IPListObjectStruct &Lst = PObj->U.Lst;
    int n = Lst.ListLen;
    // With ListLen 3, slot 2 set and slot 3 null, the count is taken without a scan. If other code
    // has put a member into slot 3, the test fails and the scan finds 4. The range tests must come
    // first, since they guard the reads.
    if (n >= 0 && n < Lst.ListMaxLen && Lst.PObjList[n] == nullptr && (n == 0 || Lst.PObjList[n - 1] != nullptr))
        return n;
    return CountFrom(PObj, 0);
}

} // namespace

namespace vrn_ip {

bool CheckList(const IPObjectStruct *PObj)
{
    if (PObj == nullptr || PObj->ObjType != IP_OBJ_LIST_OBJ) {
        IPFatalError(PObj == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_WRONG_OBJ_TYPE);
        return false;
    }
    return true;
}

bool ListReserve(IPObjectStruct *PObj, int MinLen)
{
    IPListObjectStruct &Lst = PObj->U.Lst;
    // MinLen leaves out the terminator, hence the added one.
    if (Lst.PObjList != nullptr && MinLen + 1 <= Lst.ListMaxLen)
        return true;
    // A list with room for 8 that is asked for 8 members needs 9 slots and goes to 16. Doubling
    // keeps repeated appends cheap.
    int Room = Lst.ListMaxLen > 0 ? Lst.ListMaxLen : InitialListRoom;
    while (Room < MinLen + 1)
        Room *= 2;
    // Without an array the old size is 0 whatever ListMaxLen says, so the whole new block is
    // cleared below.
    std::size_t OldBytes =
        sizeof(IPObjectStruct *) * static_cast<std::size_t>(Lst.PObjList != nullptr ? Lst.ListMaxLen : 0);
    std::size_t NewBytes = sizeof(IPObjectStruct *) * static_cast<std::size_t>(Room);
    auto **p = static_cast<IPObjectStruct **>(VornRealloc(Lst.PObjList, OldBytes, NewBytes));
    if (p == nullptr)
        return false;
    // The new slots must be null, because the first null slot is what ends the list.
    std::memset(reinterpret_cast<char *>(p) + OldBytes, 0, NewBytes - OldBytes);
    Lst.PObjList = p;
    Lst.ListMaxLen = Room;
    return true;
}

} // namespace vrn_ip

using vrn_ip::CheckList;
using vrn_ip::ListReserve;

int IPListObjectLength(const IPObjectStruct *PObj)
{
    if (PObj == nullptr) /* Asking about no list is not misuse: it is empty. */
        return 0;
    if (!CheckList(PObj) || Members(PObj) == nullptr)
        return 0;
    return KnownLength(PObj);
}

IPObjectStruct *IPListObjectGet(const IPObjectStruct *PObj, int Index)
{
    // The length is 0 for a null object, a non-list or a missing array, so this one test covers
    // them all. The member returned still belongs to the list.
    if (Index < 0 || Index >= IPListObjectLength(PObj))
        return nullptr;
    return Members(PObj)[Index];
}

// Stores into the slot at Index and shifts nothing. A member already there is overwritten without
// being freed, so a caller who still needs it must fetch it first. IPListObjectInsert2 is the one
// that makes room.
void IPListObjectInsert(IPObjectStruct *PObj, int Index, IPObjectStruct *PObjItem)
{
    int Len = IPListObjectLength(PObj);
    if (!CheckList(PObj))
        return;
    // Index may equal Len, which is the append position, but may not leave a gap after the last
    // member.
    if (Index < 0 || Index > Len) {
        IPFatalError(LIB_ERR_INVALID_INDEX);
        return;
    }
    // A null item cuts the list at Index: with 5 members and Index 2 the length becomes 2. Members
    // from there on are not freed, and slots 3 and 4 keep their pointers, so filling slot 2 again
    // brings the length back to 5.
    if (PObjItem == nullptr) {
        if (Index < PObj->U.Lst.ListMaxLen)
            Members(PObj)[Index] = nullptr;
        PObj->U.Lst.ListLen = Index;
        return;
    }
    if (!ListReserve(PObj, Index + 1))
        return;
    Members(PObj)[Index] = PObjItem;
    /* Set at the end, a member joins whatever still follows it. */
    PObj->U.Lst.ListLen = Index < Len ? Len : CountFrom(PObj, Index + 1);
}

void IPListObjectInsert2(IPObjectStruct *PObj, int Index, IPObjectStruct *PObjItem)
{
    int Len = IPListObjectLength(PObj);
    if (!CheckList(PObj))
        return;
    // A null item is refused here, since inside the array it would end the list early.
    if (Index < 0 || Index > Len || PObjItem == nullptr) {
        IPFatalError(PObjItem == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_INVALID_INDEX);
        return;
    }
    if (!ListReserve(PObj, Len + 1))
        return;
    // Fetched only after ListReserve, which may have moved the array.
    IPObjectStruct **m = Members(PObj);
    // With 4 members and Index 1, the three pointers in slots 1 to 3 move to slots 2 to 4. The
    // ranges overlap, so memcpy would not do.
    std::memmove(m + Index + 1, m + Index, sizeof(IPObjectStruct *) * static_cast<std::size_t>(Len - Index));
    m[Index] = PObjItem;
    // The terminator is written explicitly because the slot may hold a pointer left behind by an
    // earlier cut.
    m[Len + 1] = nullptr;
    PObj->U.Lst.ListLen = Len + 1;
}

void IPListObjectAppend(IPObjectStruct *PObj, IPObjectStruct *PObjItem)
{
    IPListObjectInsert(PObj, IPListObjectLength(PObj), PObjItem);
}

void IPListObjectDelete(IPObjectStruct *PObj, int Index, VrnBType FreeItem)
{
    int Len = IPListObjectLength(PObj);
    if (!CheckList(PObj))
        return;
    if (Index < 0 || Index >= Len) {
        IPFatalError(LIB_ERR_INVALID_INDEX);
        return;
    }
    IPObjectStruct **m = Members(PObj);
    IPObjectStruct *Item = m[Index];
    // Len - Index pointers include the terminator: deleting index 1 of 4 moves slots 2 to 4 down
    // to slots 1 to 3.
    std::memmove(m + Index, m + Index + 1, sizeof(IPObjectStruct *) * static_cast<std::size_t>(Len - Index));
    PObj->U.Lst.ListLen = Len - 1;
    // The member is released after the list has let go of it. Without FreeItem it passes to the
    // caller, who needs to have its pointer already.
    if (FreeItem)
        IPFreeObject(Item);
}

// The member is matched by address, not by content, and one that is not found is ignored without a
// report.
void IPListObjectDelete2(IPObjectStruct *PObj, IPObjectStruct *PObjToDel, VrnBType FreeItem)
{
    int i = IPListObjectFind(PObj, PObjToDel);
    if (i >= 0)
        IPListObjectDelete(PObj, i, FreeItem);
}

int IPListObjectFind(const IPObjectStruct *PObj, const IPObjectStruct *PObjItem)
{
    int Len = IPListObjectLength(PObj);
    for (int i = 0; i < Len; i++)
        if (Members(PObj)[i] == PObjItem)
            return i;
    return -1;
}

// Builds a new list of copies and leaves both arguments unchanged. An argument that is not a list
// counts as one member, so a list of two and a single curve give three members. A null argument
// adds nothing.
IPObjectStruct *IPAppendListObjects(const IPObjectStruct *ListObj1, const IPObjectStruct *ListObj2)
{
    IPObjectStruct *Res = IPGenLISTObject(nullptr);
    if (Res == nullptr)
        return nullptr;
    for (const IPObjectStruct *Src : {ListObj1, ListObj2}) {
        if (Src == nullptr)
            continue;
        int n = Src->ObjType == IP_OBJ_LIST_OBJ ? IPListObjectLength(Src) : 1;
        for (int i = 0; i < n; i++) {
            const IPObjectStruct *Item = Src->ObjType == IP_OBJ_LIST_OBJ ? IPListObjectGet(Src, i) : Src;
            IPObjectStruct *c = IPCopyObject(nullptr, Item, 0);
            if (c == nullptr) {
                IPFreeObject(Res);
                return nullptr;
            }
            IPListObjectAppend(Res, c);
        }
    }
    return Res;
}

// Takes over the chain in every outcome: its objects become members of the result, or are released
// on failure.
IPObjectStruct *IPObjLnkListToListObject(IPObjectStruct *ObjLnkList)
{
    IPObjectStruct *Res = IPGenLISTObject(nullptr);
    if (Res == nullptr) {
        IPFreeObjectList(ObjLnkList);
        return nullptr;
    }
    int n = 0;
    for (IPObjectStruct *o = ObjLnkList; o != nullptr; o = o->Pnext)
        n++;
    // Reserving all the room beforehand means that no append in the loop below has to allocate, so
    // no object can be lost halfway.
    if (!ListReserve(Res, n)) {
        IPFreeObject(Res);
        IPFreeObjectList(ObjLnkList);
        return nullptr;
    }
    while (ObjLnkList != nullptr) {
        // The successor is read before the link is cleared. Members are ordered by the array and
        // must not drag the old chain along.
        IPObjectStruct *Next = ObjLnkList->Pnext;
        ObjLnkList->Pnext = nullptr;
        IPListObjectAppend(Res, ObjLnkList);
        ObjLnkList = Next;
    }
    return Res;
}

IPObjectStruct *IPLinkedListToObjList(IPObjectStruct *LnkList)
{
    return IPObjLnkListToListObject(LnkList);
}

IPObjectStruct *IPListObjToLinkedList(const IPObjectStruct *LObjs)
{
    IPObjectStruct *Head = nullptr, **Tail = &Head;
    for (int i = 0; i < IPListObjectLength(LObjs); i++) {
        // A failed copy stores null in the last link, so the chain freed from Head is properly
        // ended. The source list keeps its own members.
        if ((*Tail = IPCopyObject(nullptr, IPListObjectGet(LObjs, i), 0)) == nullptr) {
            IPFreeObjectList(Head);
            return nullptr;
        }
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

bool vrn_ip::IsInvisible(const IPObjectStruct *PObj)
{
    int v = AttrIDGetObjectIntAttrib(PObj, InvisibleAttrId);
    // An object without the attribute gives the bad-value mark, which counts as visible.
    return !VORN_ATTR_IS_BAD_INT(v) && v != 0;
}

namespace {

/* Appends the leaves of PObj (owned) to the chain ending at *Tail. */
void Flatten(IPObjectStruct *PObj, VrnBType FlattenInvisible, IPObjectStruct ***Tail)
{
    // The old link belongs to the input chain. IPFlattenForrest has already saved it, and the
    // output chain starts each leaf with an empty one.
    PObj->Pnext = nullptr;
    // Unless FlattenInvisible is set, an invisible list is kept whole as a single leaf.
    if (PObj->ObjType != IP_OBJ_LIST_OBJ || (!FlattenInvisible && vrn_ip::IsInvisible(PObj))) {
        **Tail = PObj;
        *Tail = &PObj->Pnext;
        return;
    }
    // The length is taken once, because the loop empties the slots that a later count would look
    // at.
    int n = IPListObjectLength(PObj);
    for (int i = 0; i < n; i++) {
        IPObjectStruct *m = Members(PObj)[i];
        // The emptied slot keeps the final IPFreeObject from releasing a member that now lives in
        // the output chain.
        Members(PObj)[i] = nullptr;
        if (m->RefCount > 0) { /* Shared with others: flatten a copy. */
            // Flattening rewrites Pnext and frees lists, which the other holders of m would
            // notice. The copy is made while m is still held here.
            IPObjectStruct *c = IPCopyObject(nullptr, m, 0);
            IPFreeObject(m);
            if ((m = c) == nullptr)
                continue;
        }
        Flatten(m, FlattenInvisible, Tail);
    }
    IPFreeObject(PObj);
}

} // namespace

// Consumes the chain and yields one chain of leaves in depth-first order: a list of A and a list
// (B, C), followed by D, becomes A, B, C, D.
IPObjectStruct *IPFlattenForrest(IPObjectStruct *PObjChain, VrnBType FlattenInvisible)
{
    IPObjectStruct *Head = nullptr, **Tail = &Head;
    while (PObjChain != nullptr) {
        // Read before Flatten, which clears the link and may free the object.
        IPObjectStruct *Next = PObjChain->Pnext;
        Flatten(PObjChain, FlattenInvisible, &Tail);
        PObjChain = Next;
    }
    return Head;
}

IPObjectStruct *IPFlattenForrest2(IPObjectStruct *PObjList, VrnBType FlattenInvisible)
{
    if (PObjList == nullptr)
        return nullptr;
    if (PObjList->ObjType != IP_OBJ_LIST_OBJ)
        return PObjList;
    // The name is duplicated because flattening frees the list that holds it.
    char *Name = VornStrdup(PObjList->ObjName);
    // A top list that is itself invisible and not to be flattened ends up as the only member of
    // the new list.
    IPObjectStruct *Res = IPObjLnkListToListObject(IPFlattenForrest(PObjList, FlattenInvisible));
    if (Res != nullptr)
        IPSetObjectName(Res, Name);
    VornFree(Name);
    return Res;
}

void IPSetSubObjectName(IPObjectStruct *PListObj, int Index, const char *Name)
{
    IPObjectStruct *m = IPListObjectGet(PListObj, Index);
    if (m == nullptr) {
        IPFatalError(LIB_ERR_INVALID_INDEX);
        return;
    }
    IPSetObjectName(m, Name);
}

void IPPropagateObjectName(IPObjectStruct *PObj, const char *ObjName)
{
    if (PObj == nullptr || PObj->ObjType != IP_OBJ_LIST_OBJ || ObjName == nullptr)
        return;
    // The 16 extra bytes hold the underscore, up to 10 digits of a 32-bit index and the
    // terminator.
    std::size_t Len = std::strlen(ObjName) + 16;
    char *Buf = static_cast<char *>(VornMalloc(Len));
    if (Buf == nullptr)
        return;
    for (int i = 0; i < IPListObjectLength(PObj); i++) {
        // Numbering starts at 1 and builds up by level: below "part" the second member becomes
        // "part_2" and its third member "part_2_3". The top object keeps its own name.
        std::snprintf(Buf, Len, "%s_%d", ObjName, i + 1);
        IPObjectStruct *m = IPListObjectGet(PObj, i);
        IPSetObjectName(m, Buf);
        IPPropagateObjectName(m, Buf);
    }
    VornFree(Buf);
}

namespace {

// An object without a name matches nothing.
bool NameIs(const IPObjectStruct *o, const char *Name)
{
    return o->ObjName != nullptr && strcasecmp(o->ObjName, Name) == 0;
}

/* Depth-first search among the members of a list object. */
IPObjectStruct *FindInMembers(const IPObjectStruct *PList, const char *Name)
{
    for (int i = 0; i < IPListObjectLength(PList); i++) {
        IPObjectStruct *m = Members(PList)[i];
        if (NameIs(m, Name))
            return m;
        if (m->ObjType == IP_OBJ_LIST_OBJ)
            if (IPObjectStruct *r = FindInMembers(m, Name))
                return r;
    }
    return nullptr;
}

} // namespace

// Returns the first match in chain order, where an object comes before its own members. TopLevel
// limits the search to the chain itself. The result is not a copy and stays with its owner.
IPObjectStruct *IPGetObjectByName(const char *Name, IPObjectStruct *PObjList, VrnBType TopLevel)
{
    if (Name == nullptr)
        return nullptr;
    for (IPObjectStruct *o = PObjList; o != nullptr; o = o->Pnext) {
        if (NameIs(o, Name))
            return o;
        if (!TopLevel && o->ObjType == IP_OBJ_LIST_OBJ)
            if (IPObjectStruct *r = FindInMembers(o, Name))
                return r;
    }
    return nullptr;
}

namespace {

/* Detaches the head of a chain of records whose first field is Pnext. */
template <typename T> T *Detach(void *&Chain)
{
    // T must be the real type of the records, since Pnext is read through it, and Chain must not
    // be null; the loop in IPLnkListToListObject sees to that.
    T *Rec = static_cast<T *>(Chain);
    Chain = Rec->Pnext;
    Rec->Pnext = nullptr;
    return Rec;
}

// Chain moves on before the constructor runs, and the constructor releases the record if it fails,
// so a failure neither stalls the caller's loop nor leaks the record.
IPObjectStruct *WrapHead(void *&Chain, IPObjType ObjType)
{
    switch (ObjType) {
    case IP_OBJ_CURVE: return IPGenCRVObject(Detach<CagdCrvStruct>(Chain));
    case IP_OBJ_SURFACE: return IPGenSRFObject(Detach<CagdSrfStruct>(Chain));
    case IP_OBJ_TRIMSRF: return IPGenTRIMSRFObject(Detach<TrimSrfStruct>(Chain));
    case IP_OBJ_TRIVAR: return IPGenTRIVARObject(Detach<TrivTVStruct>(Chain));
    case IP_OBJ_TRISRF: return IPGenTRISRFObject(Detach<TrngTriangSrfStruct>(Chain));
    case IP_OBJ_MODEL: return IPGenMODELObject(Detach<MdlModelStruct>(Chain));
    case IP_OBJ_MULTIVAR: return IPGenMULTIVARObject(Detach<MvarMVStruct>(Chain));
    case IP_OBJ_VMODEL: return IPGenVMODELObject(Detach<VMdlVModelStruct>(Chain));
    case IP_OBJ_POLY: return IPGenPOLYObject(Detach<IPPolygonStruct>(Chain));
    default: return nullptr;
    }
}

} // namespace

IPObjectStruct *IPLnkListToListObject(void *LnkList, IPObjType ObjType)
{
    const bool Known = ObjType == IP_OBJ_CURVE || ObjType == IP_OBJ_SURFACE || ObjType == IP_OBJ_TRIMSRF ||
                       ObjType == IP_OBJ_TRIVAR || ObjType == IP_OBJ_TRISRF || ObjType == IP_OBJ_MODEL ||
                       ObjType == IP_OBJ_MULTIVAR || ObjType == IP_OBJ_VMODEL || ObjType == IP_OBJ_POLY;
    // Other types must be turned away before the loop: WrapHead would return null without
    // advancing the chain, and the loop would not end. The chain is left untouched here.
    if (!Known) {
        IPFatalError(LIB_ERR_WRONG_OBJ_TYPE);
        return nullptr;
    }
    IPObjectStruct *Res = IPGenLISTObject(nullptr);
    while (LnkList != nullptr)
        if (IPObjectStruct *o = WrapHead(LnkList, ObjType))
            IPListObjectAppend(Res, o);
    return Res;
}
