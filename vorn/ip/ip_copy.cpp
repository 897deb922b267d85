/* Deep copies of objects, polygons and vertices. */
#include <cstring>

#include "ip/ip_internal.h"
#include "ip/ip_pool.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"
#include "vorn/lib_errors.h"

namespace {

/* Copies Src's contents into Dst, a fresh object of Src's type. False on */
/* failure (Dst then holds what was copied and is released by the caller). */
bool CopySlots(IPObjectStruct *Dst, const IPObjectStruct *Src, VrnBType CopyAll)
{
    const auto &s = Src->U;
    auto &d = Dst->U;
    switch (Src->ObjType) {
    case IP_OBJ_POLY: {
        IPTriBlockUse Use(s.Pl);
        // A triangle block is copied as a block, not spread out into a polygon list.
        if (Use.Block() != nullptr) {
            d.Pl.SetTriBlock(IPTriBlockCopy(Use.Block()));
            return !d.Pl.Empty();
        }
        // A null copy is a failure only if the source was not null, so an empty object copies
        // successfully. The free-form cases below use the same test.
        return (d.Pl = IPCopyPolygonList(s.Pl)) != nullptr || s.Pl == nullptr;
    }
    case IP_OBJ_CURVE: return (d.Crvs = CagdCrvCopyList(s.Crvs)) != nullptr || s.Crvs == nullptr;
    case IP_OBJ_SURFACE: return (d.Srfs = CagdSrfCopyList(s.Srfs)) != nullptr || s.Srfs == nullptr;
    case IP_OBJ_TRIMSRF: return (d.TrimSrfs = TrimSrfCopyList(s.TrimSrfs)) != nullptr || s.TrimSrfs == nullptr;
    case IP_OBJ_TRIVAR: return (d.Trivars = TrivTVCopyList(s.Trivars)) != nullptr || s.Trivars == nullptr;
    case IP_OBJ_TRISRF: return (d.TriSrfs = TrngTriSrfCopyList(s.TriSrfs)) != nullptr || s.TriSrfs == nullptr;
    case IP_OBJ_MODEL: return (d.Mdls = MdlModelCopyList(s.Mdls)) != nullptr || s.Mdls == nullptr;
    case IP_OBJ_MULTIVAR: return (d.MultiVars = MvarMVCopyList(s.MultiVars)) != nullptr || s.MultiVars == nullptr;
    case IP_OBJ_VMODEL: return (d.VMdls = VMdlVModelCopyList(s.VMdls)) != nullptr || s.VMdls == nullptr;
    case IP_OBJ_INSTANCE:
        if (s.Instance == nullptr)
            return true;
        // Name and matrix are copied by the allocation itself, which leaves only the attributes to
        // add.
        if ((d.Instance = IPAllocInstance(s.Instance->Name, s.Instance->Mat)) == nullptr)
            return false;
        d.Instance->Attr = AttrCopyAttributes(s.Instance->Attr);
        return true;
    case IP_OBJ_CTLPT:
        // The assignment also copies the pointers Pnext and Attr, so both are replaced at once.
        // Otherwise two objects would own one attribute list and release it twice.
        d.CtlPt = s.CtlPt;
        d.CtlPt.Pnext = nullptr;
        d.CtlPt.Attr = AttrCopyAttributes(s.CtlPt.Attr);
        return true;
    case IP_OBJ_MATRIX:
        // The matrix of Dst was allocated along with the object. If it is null while the source
        // has one, that allocation failed; a source without a matrix counts as copied.
        if (d.Mat == nullptr || s.Mat == nullptr)
            return s.Mat == nullptr;
        std::memcpy(d.Mat, s.Mat, sizeof(VrnMatType));
        return true;
    case IP_OBJ_STRING: return (d.Str = VornStrdup(s.Str)) != nullptr || s.Str == nullptr;
    case IP_OBJ_LIST_OBJ:
        // Members are copied in depth through IPCopyObject and keep their names. A member held in
        // two places is copied twice, so sharing is not preserved.
        for (int i = 0; i < IPListObjectLength(Src); i++) {
            IPObjectStruct *m = IPCopyObject(nullptr, IPListObjectGet(Src, i), CopyAll);
            if (m == nullptr)
                return false;
            IPListObjectAppend(Dst, m);
        }
        return true;
    // These kinds hold plain numbers without pointers, so copying the bytes of the union is a full
    // copy.
    case IP_OBJ_NUMERIC:
    case IP_OBJ_POINT:
    case IP_OBJ_VECTOR:
    case IP_OBJ_PLANE: std::memcpy(&d, &s, sizeof(d)); return true;
    default: return true;
    }
}

/* A new object with a copy of everything of Src but name and Pnext. */
IPObjectStruct *CopyNew(const IPObjectStruct *Src, VrnBType CopyAll)
{
    // Allocating with the source's type prepares the union, which CopySlots relies on for matrices
    // and lists.
    IPObjectStruct *New = IPAllocObject(nullptr, Src->ObjType, nullptr);
    if (New == nullptr)
        return nullptr;
    if (!CopySlots(New, Src, CopyAll)) {
        IPFreeObject(New);
        return nullptr;
    }
    // RefCount is not copied: it stays 0, as nobody else holds the new object yet.
    New->Tags = Src->Tags;
    std::memcpy(New->BBox, Src->BBox, sizeof(VrnBBoxType));
    New->AttrList = AttrCopyAttributes(Src->AttrList);
    if (CopyAll)
        New->Dpnds = IPODCopyDependencies(Src->Dpnds);
    return New;
}

} // namespace

// With a null Dest, returns a new object; otherwise refills Dest and returns it. Dest keeps its
// address, Pnext and RefCount, and without CopyAll also its name and dependencies. On failure the
// result is NULL and Dest is unchanged.
IPObjectStruct *IPCopyObject(IPObjectStruct *Dest, const IPObjectStruct *Src, VrnBType CopyAll)
{
    if (Src == nullptr) {
        IPFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    // Copying an object onto itself needs no work.
    if (Dest == Src)
        return Dest;
    IPObjectStruct *New = CopyNew(Src, CopyAll);
    if (New == nullptr)
        return nullptr;
    if (Dest == nullptr) {
        // A new object takes the source's name whatever CopyAll says; only an existing Dest can
        // keep its own.
        IPSetObjectName(New, Src->ObjName);
        return New;
    }
    /* In place: the copy is complete before Dest's old contents go, so Src */
    /* may live inside Dest.                                                 */
    if (CopyAll)
        IPSetObjectName(Dest, Src->ObjName);
    // May release Src when it is a member of Dest, so from here on only New is read. That is why
    // the name was taken earlier.
    IPFreeObjectSlots(Dest);
    AttrFreeAttributes(&Dest->AttrList);
    if (CopyAll) {
        IPODFreeDependencies(Dest->Dpnds);
        Dest->Dpnds = New->Dpnds;
    }
    Dest->ObjType = New->ObjType;
    // Moves the pointers rather than copying what they point to, so Dest becomes the only owner.
    Dest->U = New->U;
    Dest->Tags = New->Tags;
    std::memcpy(Dest->BBox, New->BBox, sizeof(VrnBBoxType));
    Dest->AttrList = New->AttrList;
    VornFree(New); /* Only the shell: its parts now belong to Dest. */
    return Dest;
}

// Copies the chain in order. Tail addresses the link to fill next, so the first object needs no
// special case, and a failed copy leaves a null there that ends the partial list before it is
// freed.
IPObjectStruct *IPCopyObjectList(const IPObjectStruct *Src, VrnBType CopyAll)
{
    IPObjectStruct *Head = nullptr, **Tail = &Head;
    for (; Src != nullptr; Src = Src->Pnext) {
        if ((*Tail = IPCopyObject(nullptr, Src, CopyAll)) == nullptr) {
            IPFreeObjectList(Head);
            return nullptr;
        }
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

IPVertexStruct *IPCopyVertex(const IPVertexStruct *V)
{
    if (V == nullptr)
        return nullptr;
    auto *New = static_cast<IPVertexStruct *>(vrn_ip::PoolAlloc(vrn_ip::POOL_VERTEX));
    if (New == nullptr)
        return nullptr;
    *New = *V;
    // The assignment above brought over the source's Pnext and Attr. The link is cut and the
    // attributes are duplicated; PAdj still names the same polygon as in the source.
    New->Pnext = nullptr;
    New->Attr = AttrCopyAttributes(V->Attr);
    return New;
}

// Keeps the shape of the list: A, B and back to A becomes a, b and back to a, and an open list
// stays open. The ring is closed only after the last copy, so on failure IPFreeVertexList gets an
// open list.
IPVertexStruct *IPCopyVertexList(const IPVertexStruct *V)
{
    const IPVertexStruct *First = V;
    IPVertexStruct *Head = nullptr, *Tail = nullptr;
    while (V != nullptr) {
        IPVertexStruct *c = IPCopyVertex(V);
        if (c == nullptr) {
            IPFreeVertexList(Head);
            return nullptr;
        }
        if (Tail == nullptr)
            Head = c;
        else
            Tail->Pnext = c;
        Tail = c;
        V = V->Pnext;
        if (V == First) {
            Tail->Pnext = Head; /* Keep it circular. */
            break;
        }
    }
    return Head;
}

IPPolygonStruct *IPCopyPolygon(const IPPolygonStruct *Pl)
{
    if (Pl == nullptr)
        return nullptr;
    auto *New = static_cast<IPPolygonStruct *>(vrn_ip::PoolAlloc(vrn_ip::POOL_POLYGON));
    if (New == nullptr)
        return nullptr;
    *New = *Pl;
    New->Pnext = nullptr;
    New->PVertex = IPCopyVertexList(Pl->PVertex);
    New->Attr = AttrCopyAttributes(Pl->Attr);
    // A null vertex list is an error only if the source has vertices. PVertex, Attr and Pnext no
    // longer refer to the source at this point, so IPFreePolygon releases nothing that belongs to
    // Pl.
    if (Pl->PVertex != nullptr && New->PVertex == nullptr) {
        IPFreePolygon(New);
        return nullptr;
    }
    return New;
}

IPPolygonStruct *IPCopyPolygonList(const IPPolygonStruct *Pl)
{
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    for (; Pl != nullptr; Pl = Pl->Pnext) {
        // A failure stores null in the last link, so Head is a complete list of the earlier copies
        // when it is released.
        if ((*Tail = IPCopyPolygon(Pl)) == nullptr) {
            IPFreePolygonList(Head);
            return nullptr;
        }
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}
