/* Point-like records: control points, points, parameter pairs, polylines. */
#include <cstring>

#include "records/rec_internal.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vrn_rec;

namespace {

/* Copy of a record whose payload is plain data after Pnext and Attr. */
template <typename T> T *CopyPlainRecord(const T *Src)
{
    if (Src == nullptr)
        return nullptr;
    T *New = static_cast<T *>(VornMalloc(sizeof(T)));
    if (New == nullptr)
        return nullptr;
    // The byte copy also brings over the source's Pnext and Attr pointers. Both are replaced
    // below, or the copy would hang on the source's chain and release attributes it does not own.
    std::memcpy(static_cast<void *>(New), static_cast<const void *>(Src), sizeof(T));
    New->Pnext = nullptr;
    New->Attr = AttrCopyAttributes(Src->Attr);
    return New;
}

// Suits records whose only owned memory is the attribute list; anything else must be released
// before this call.
template <typename T> void FreePlainRecord(T *Rec)
{
    if (Rec == nullptr)
        return;
    AttrFreeAttributes(&Rec->Attr);
    VornFree(Rec);
}

} // namespace

CagdCtlPtStruct *CagdCtlPtNew(CagdPointType PtType)
{
    if (!CAGD_IS_VALID_PT_TYPE(PtType)) {
        CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return nullptr;
    }
    auto *CtlPt = static_cast<CagdCtlPtStruct *>(AllocZeroed(sizeof(CagdCtlPtStruct)));
    if (CtlPt == nullptr)
        return nullptr;
    CtlPt->PtType = PtType;
    // Slot 0 starts at 1, as the weight array of a mesh does in AllocPoints; the other coordinates
    // stay zero.
    CtlPt->Coords[0] = 1.0;
    return CtlPt;
}

CagdCtlPtStruct *CagdCtlPtCopy(const CagdCtlPtStruct *CtlPt)
{
    return CopyPlainRecord(CtlPt);
}
void CagdCtlPtFree(CagdCtlPtStruct *CtlPt)
{
    FreePlainRecord(CtlPt);
}
void CagdCtlPtFreeList(CagdCtlPtStruct *CtlPtList)
{
    FreeChain(CtlPtList, CagdCtlPtFree);
}

// NULL stands both for an empty list and for a failed copy, so a caller that must tell them apart
// has to check the input.
CagdCtlPtStruct *CagdCtlPtCopyList(const CagdCtlPtStruct *CtlPtList)
{
    return CopyChain(CtlPtList, CagdCtlPtCopy, CagdCtlPtFreeList);
}

// The coordinates start at zero and the links at NULL; the result is NULL when memory runs out.
CagdPtStruct *CagdPtNew(void)
{
    return static_cast<CagdPtStruct *>(AllocZeroed(sizeof(CagdPtStruct)));
}

CagdPtStruct *CagdPtCopy(const CagdPtStruct *Pt)
{
    return CopyPlainRecord(Pt);
}
void CagdPtFree(CagdPtStruct *Pt)
{
    FreePlainRecord(Pt);
}
void CagdPtFreeList(CagdPtStruct *PtList)
{
    FreeChain(PtList, CagdPtFree);
}

CagdPtStruct *CagdPtCopyList(const CagdPtStruct *PtList)
{
    return CopyChain(PtList, CagdPtCopy, CagdPtFreeList);
}

CagdUVStruct *CagdUVNew(void)
{
    return static_cast<CagdUVStruct *>(AllocZeroed(sizeof(CagdUVStruct)));
}

void CagdUVFree(CagdUVStruct *UV)
{
    FreePlainRecord(UV);
}
void CagdUVFreeList(CagdUVStruct *UVList)
{
    FreeChain(UVList, CagdUVFree);
}

// Length 0 is accepted and gives an empty polyline; only negative lengths are reported as errors.
CagdPolylineStruct *CagdPolylineNew(int Length)
{
    if (Length < 0) {
        CagdFatalError(CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    auto *Poly = static_cast<CagdPolylineStruct *>(AllocZeroed(sizeof(CagdPolylineStruct)));
    if (Poly == nullptr)
        return nullptr;
    Poly->Length = Length;
    // One element is allocated even for Length 0, so NULL here means out of memory and not an
    // empty polyline.
    Poly->Polyline = static_cast<CagdPolylnStruct *>(
        AllocZeroed(sizeof(CagdPolylnStruct) * static_cast<std::size_t>(Length > 0 ? Length : 1)));
    if (Poly->Polyline == nullptr) {
        VornFree(Poly);
        return nullptr;
    }
    return Poly;
}

// The point array is owned by the record, so CopyPlainRecord would leave two records with one
// array; a new record with its own array is filled instead.
CagdPolylineStruct *CagdPolylineCopy(const CagdPolylineStruct *Poly)
{
    if (Poly == nullptr)
        return nullptr;
    CagdPolylineStruct *New = CagdPolylineNew(Poly->Length);
    if (New == nullptr)
        return nullptr;
    if (Poly->Length > 0 && Poly->Polyline != nullptr)
        std::memcpy(New->Polyline, Poly->Polyline, sizeof(CagdPolylnStruct) * static_cast<std::size_t>(Poly->Length));
    New->Attr = AttrCopyAttributes(Poly->Attr);
    return New;
}

void CagdPolylineFree(CagdPolylineStruct *Poly)
{
    if (Poly == nullptr)
        return;
    // The array goes first, because FreePlainRecord releases the record that holds its pointer.
    VornFree(Poly->Polyline);
    FreePlainRecord(Poly);
}

void CagdPolylineFreeList(CagdPolylineStruct *PolyList)
{
    FreeChain(PolyList, CagdPolylineFree);
}
