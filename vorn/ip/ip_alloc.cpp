/* Objects, polygons, vertices and instances: allocation and release.
 * Release honours RefCount: a referenced object only loses a reference. */
#include <cstring>

#include "ip/ip_internal.h"
#include "ip/ip_pool.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"
#include "vorn/lib_errors.h"

namespace vrn_ip {

// Creates and releases object, instance, polygon and vertex records. A new object is zeroed and
// InitSlots gives its union the starting state of its type. IPFreeObjectSlots goes the other way:
// it releases what the union owns, chosen by ObjType, and leaves an empty undefined object, so
// IPReallocNewTypeObject can run the two in turn to change a type in place. IPFreeObject puts the
// reference count in front of this and also drops attributes, dependencies and name. Vertices and
// polygons come from pools and go back to them, while objects and instances use VornMalloc and
// VornFree.
void InitSlots(IPObjectStruct *PObj, IPObjType ObjType)
{
    std::memset(&PObj->U, 0, sizeof(PObj->U));
    PObj->ObjType = ObjType;
    if (ObjType == IP_OBJ_LIST_OBJ)
        ListReserve(PObj, 0);
    else if (ObjType == IP_OBJ_MATRIX)
        PObj->U.Mat = static_cast<VrnMatType *>(VornMalloc(sizeof(VrnMatType)));
    // A new matrix is all zero, not the identity. If its allocation failed, Mat stays null and the
    // caller is not told; CopySlots tests for that case.
    if (ObjType == IP_OBJ_MATRIX && PObj->U.Mat != nullptr)
        std::memset(PObj->U.Mat, 0, sizeof(VrnMatType));
    else if (ObjType == IP_OBJ_CTLPT) {
        // A new control point is the Euclidean origin: slot 0 is the weight, so the coordinates
        // read 1, 0, 0, 0.
        PObj->U.CtlPt.PtType = CAGD_PT_E3_TYPE;
        PObj->U.CtlPt.Coords[0] = 1.0;
    }
}

} // namespace vrn_ip

// The new object goes in front of Pnext. Its RefCount is 0, which means one holder: the first
// IPFreeObject releases it.
IPObjectStruct *IPAllocObject(const char *Name, IPObjType ObjType, IPObjectStruct *Pnext)
{
    if (ObjType < IP_OBJ_UNDEF || ObjType >= IP_OBJ_NUM_TYPES) {
        IPFatalError(LIB_ERR_WRONG_OBJ_TYPE);
        return nullptr;
    }
    auto *PObj = static_cast<IPObjectStruct *>(VornMalloc(sizeof(IPObjectStruct)));
    if (PObj == nullptr)
        return nullptr;
    // Must precede IPSetObjectName, which frees the previous ObjName and would otherwise be handed
    // uninitialised memory.
    std::memset(PObj, 0, sizeof(*PObj));
    PObj->Pnext = Pnext;
    IPSetObjectName(PObj, Name);
    vrn_ip::InitSlots(PObj, ObjType);
    return PObj;
}

// Empties an object without looking at RefCount. Name, attributes, dependencies, tags and Pnext
// stay, so the object can be filled again.
void IPFreeObjectSlots(IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return;
    switch (PObj->ObjType) {
    case IP_OBJ_POLY:
        // A polygon object holds either a triangle block or a linked polygon list in the same
        // slot. The block has to be asked for first, as each form has its own release.
        if (IPTriBlockStruct *Block = PObj->U.Pl.TriBlock())
            IPTriBlockFree(Block);
        else
            IPFreePolygonList(PObj->U.Pl);
        break;
    case IP_OBJ_CURVE: CagdCrvFreeList(PObj->U.Crvs); break;
    case IP_OBJ_SURFACE: CagdSrfFreeList(PObj->U.Srfs); break;
    case IP_OBJ_TRIMSRF: TrimSrfFreeList(PObj->U.TrimSrfs); break;
    case IP_OBJ_TRIVAR: TrivTVFreeList(PObj->U.Trivars); break;
    case IP_OBJ_INSTANCE: IPFreeInstance(PObj->U.Instance); break;
    case IP_OBJ_TRISRF: TrngTriSrfFreeList(PObj->U.TriSrfs); break;
    case IP_OBJ_MODEL: MdlModelFreeList(PObj->U.Mdls); break;
    case IP_OBJ_MULTIVAR: MvarMVFreeList(PObj->U.MultiVars); break;
    case IP_OBJ_VMODEL: VMdlVModelFreeList(PObj->U.VMdls); break;
    case IP_OBJ_CTLPT: AttrFreeAttributes(&PObj->U.CtlPt.Attr); break;
    case IP_OBJ_MATRIX: VornFree(PObj->U.Mat); break;
    case IP_OBJ_STRING: VornFree(PObj->U.Str); break;
    case IP_OBJ_LIST_OBJ:
        if (PObj->U.Lst.PObjList != nullptr) {
            /* Detach first: a member's release must not see a half-freed list. */
            IPObjectStruct **Members = PObj->U.Lst.PObjList;
            PObj->U.Lst.PObjList = nullptr;
            // The array ends with a null entry. IPFreeObject releases each member or, for a member
            // with other holders, only lowers its count.
            for (IPObjectStruct **p = Members; *p != nullptr; p++)
                IPFreeObject(*p);
            VornFree(Members);
        }
        break;
    default: break;
    }
    // Clears the pointers just released. With the type now undefined, a second call takes the
    // default branch and releases nothing twice.
    std::memset(&PObj->U, 0, sizeof(PObj->U));
    PObj->ObjType = IP_OBJ_UNDEF;
}

void IPFreeObject(IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return;
    // RefCount counts holders beyond the first. Starting at 2, two calls lower it to 1 and 0, and
    // the third releases the object.
    if (PObj->RefCount > 0) {
        PObj->RefCount--;
        return;
    }
    IPFreeObjectSlots(PObj);
    AttrFreeAttributes(&PObj->AttrList);
    IPODFreeDependencies(PObj->Dpnds);
    VornFree(PObj->ObjName);
    VornFree(PObj);
}

void IPFreeObjectList(IPObjectStruct *PObj)
{
    while (PObj != nullptr) {
        // Read before the call, since PObj may no longer exist after it.
        IPObjectStruct *Next = PObj->Pnext;
        IPFreeObject(PObj);
        PObj = Next;
    }
}

// Changes an object's type at the same address, so pointers to it stay valid. Name, attributes,
// dependencies and RefCount are kept, and the old contents are lost.
void IPReallocNewTypeObject(IPObjectStruct *PObj, IPObjType ObjType)
{
    if (PObj == nullptr || ObjType < IP_OBJ_UNDEF || ObjType >= IP_OBJ_NUM_TYPES) {
        IPFatalError(PObj == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_WRONG_OBJ_TYPE);
        return;
    }
    IPFreeObjectSlots(PObj);
    // These tags describe the contents just released, so they must not carry over to the new type;
    // the other tags stay.
    PObj->Tags &= ~(IP_OBJ_POLY_KIND_MASK | IP_OBJ_BBOX_TAG);
    vrn_ip::InitSlots(PObj, ObjType);
}

void IPSetObjectName(IPObjectStruct *PObj, const char *Name)
{
    if (PObj == nullptr)
        return;
    // A null or empty name is stored as null, so an unnamed object has one form.
    char *Copy = Name != nullptr && *Name != '\0' ? VornStrdup(Name) : nullptr;
    VornFree(PObj->ObjName); /* After the copy: Name may be PObj's own name. */
    PObj->ObjName = Copy;
}

IPVertexStruct *IPAllocVertex2(IPVertexStruct *Pnext)
{
    return vrn_ip::PoolNewVertex(0, nullptr, Pnext);
}

IPVertexStruct *IPAllocVertex(unsigned char Tags, IPPolygonStruct *PAdj, IPVertexStruct *Pnext)
{
    return vrn_ip::PoolNewVertex(Tags, PAdj, Pnext);
}

IPPolygonStruct *IPAllocPolygon(unsigned char Tags, IPVertexStruct *V, IPPolygonStruct *Pnext)
{
    return vrn_ip::PoolNewPolygon(Tags, V, Pnext);
}

IPInstanceStruct *IPAllocInstance(const char *Name, const VrnMatType Mat)
{
    auto *Inst = static_cast<IPInstanceStruct *>(VornMalloc(sizeof(IPInstanceStruct)));
    if (Inst == nullptr)
        return nullptr;
    // The identity branch below writes only the diagonal, so the other matrix entries depend on
    // this zeroing.
    std::memset(Inst, 0, sizeof(*Inst));
    // Unlike an object name, a missing instance name becomes an empty string.
    Inst->Name = VornStrdup(Name != nullptr ? Name : "");
    if (Mat != nullptr)
        std::memcpy(Inst->Mat, Mat, sizeof(VrnMatType));
    else
        for (int i = 0; i < 4; i++)
            Inst->Mat[i][i] = 1.0;
    return Inst;
}

void IPFreeVertex(IPVertexStruct *V)
{
    if (V == nullptr)
        return;
    // The attributes have to go first, because the record belongs to the pool after the next line.
    AttrFreeAttributes(&V->Attr);
    vrn_ip::PoolFree(vrn_ip::POOL_VERTEX, V);
}

// Releases open and circular lists alike. For A, B, C and back to A, the successor of C equals
// First and the walk ends. First is only compared as an address by then, so it does not matter
// that A is already released.
void IPFreeVertexList(IPVertexStruct *V)
{
    IPVertexStruct *First = V;
    while (V != nullptr) {
        IPVertexStruct *Next = V->Pnext;
        IPFreeVertex(V);
        V = Next == First ? nullptr : Next;
    }
}

// Releases one polygon with its whole vertex list; Pnext is not followed, which is left to
// IPFreePolygonList.
void IPFreePolygon(IPPolygonStruct *Pl)
{
    if (Pl == nullptr)
        return;
    IPFreeVertexList(Pl->PVertex);
    AttrFreeAttributes(&Pl->Attr);
    vrn_ip::PoolFree(vrn_ip::POOL_POLYGON, Pl);
}

void IPFreePolygonList(IPPolygonStruct *Pl)
{
    while (Pl != nullptr) {
        IPPolygonStruct *Next = Pl->Pnext;
        IPFreePolygon(Pl);
        Pl = Next;
    }
}

void IPFreeInstance(IPInstanceStruct *Inst)
{
    if (Inst == nullptr)
        return;
    VornFree(Inst->Name);
    AttrFreeAttributes(&Inst->Attr);
    VornFree(Inst);
}
