/* Surface records: allocation with argument checks, deep copy, release.
 * The evaluation caches (PAux, PAux2) belong to the record they were made
 * for and are neither copied nor freed here. */
#include "records/rec_internal.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vrn_rec;

namespace {

// Builds, duplicates and releases surface records that own a mesh, up to two knot vectors and
// their attributes. NewSrfRecord checks the arguments and allocates the mesh for the constructors;
// CagdSrfNew then derives the orders from the lengths, while BspPeriodicSrfNew stores the given
// orders and adds zeroed knots per direction. Copying works field by field and sizes each array
// from the source's lengths, orders and periodic flags, so these must match the arrays. A failure
// part way through releases the partial record and gives NULL.
bool IsSrfGType(CagdGeomType GType)
{
    return GType == CAGD_SBEZIER_TYPE || GType == CAGD_SBSPLINE_TYPE || GType == CAGD_SPOWER_TYPE;
}

CagdSrfStruct *NewSrfRecord(CagdGeomType GType, CagdPointType PType, int ULength, int VLength)
{
    if (!IsSrfGType(GType)) {
        CagdFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (!CAGD_IS_VALID_PT_TYPE(PType)) {
        CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return nullptr;
    }
    if (ULength < 1 || VLength < 1) {
        CagdFatalError(CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    auto *Srf = static_cast<CagdSrfStruct *>(AllocZeroed(sizeof(CagdSrfStruct)));
    if (Srf == nullptr)
        return nullptr;
    Srf->GType = GType;
    Srf->PType = PType;
    Srf->ULength = ULength;
    Srf->VLength = VLength;
    // Each used coordinate gets one flat array for the whole mesh, so 4 by 3 points take 12
    // entries. On failure those arrays are already released and only the record remains.
    if (!AllocPoints(Srf->Points, PType, ULength * VLength)) {
        VornFree(Srf);
        return nullptr;
    }
    return Srf;
}

// Checks one direction: an open one needs at least Order points, a periodic one at least two.
// Length 3 with Order 4 is therefore accepted only when periodic.
bool BspDirOk(int Length, int Order, CagdBType Periodic)
{
    return Order >= 1 && (Periodic ? Length >= 2 : Length >= Order);
}

} // namespace

// Bezier and power surfaces take their orders from the lengths, so a 4 by 3 mesh has orders 4 and
// 3. A B-spline is left with zero orders and NULL knot vectors for the caller to set.
CagdSrfStruct *CagdSrfNew(CagdGeomType GType, CagdPointType PType, int ULength, int VLength)
{
    CagdSrfStruct *Srf = NewSrfRecord(GType, PType, ULength, VLength);
    if (Srf != nullptr && GType != CAGD_SBSPLINE_TYPE) {
        Srf->UOrder = ULength;
        Srf->VOrder = VLength;
    }
    return Srf;
}

// The flags are stored as given, whereas BspPeriodicSrfNew reduces them to 0 or 1.
CagdSrfStruct *CagdPeriodicSrfNew(CagdGeomType GType, CagdPointType PType, int ULength, int VLength,
                                  CagdBType UPeriodic, CagdBType VPeriodic)
{
    CagdSrfStruct *Srf = CagdSrfNew(GType, PType, ULength, VLength);
    if (Srf != nullptr) {
        Srf->UPeriodic = UPeriodic;
        Srf->VPeriodic = VPeriodic;
    }
    return Srf;
}

CagdSrfStruct *BzrSrfNew(int ULength, int VLength, CagdPointType PType)
{
    return CagdSrfNew(CAGD_SBEZIER_TYPE, PType, ULength, VLength);
}

CagdSrfStruct *PwrSrfNew(int ULength, int VLength, CagdPointType PType)
{
    return CagdSrfNew(CAGD_SPOWER_TYPE, PType, ULength, VLength);
}

CagdSrfStruct *BspPeriodicSrfNew(int ULength, int VLength, int UOrder, int VOrder, CagdBType UPeriodic,
                                 CagdBType VPeriodic, CagdPointType PType)
{
    if (!BspDirOk(ULength, UOrder, UPeriodic) || !BspDirOk(VLength, VOrder, VPeriodic)) {
        // An order below 1 in either direction is reported ahead of a bad length.
        CagdFatalError(UOrder < 1 || VOrder < 1 ? CAGD_ERR_WRONG_ORDER : CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    CagdSrfStruct *Srf = NewSrfRecord(CAGD_SBSPLINE_TYPE, PType, ULength, VLength);
    if (Srf == nullptr)
        return nullptr;
    Srf->UOrder = UOrder;
    Srf->VOrder = VOrder;
    Srf->UPeriodic = UPeriodic ? 1 : 0;
    Srf->VPeriodic = VPeriodic ? 1 : 0;
    // Both allocations are tried before the single check below. The failed one is simply NULL, and
    // CagdSrfFree releases the other together with the mesh.
    Srf->UKnotVector = AllocReals(KnotLength(ULength, UOrder, UPeriodic));
    Srf->VKnotVector = AllocReals(KnotLength(VLength, VOrder, VPeriodic));
    if (Srf->UKnotVector == nullptr || Srf->VKnotVector == nullptr) {
        CagdSrfFree(Srf);
        return nullptr;
    }
    return Srf;
}

CagdSrfStruct *BspSrfNew(int ULength, int VLength, int UOrder, int VOrder, CagdPointType PType)
{
    return BspPeriodicSrfNew(ULength, VLength, UOrder, VOrder, 0, 0, PType);
}

CagdSrfStruct *CagdSrfCopy(const CagdSrfStruct *Srf)
{
    if (Srf == nullptr)
        return nullptr;
    auto *New = static_cast<CagdSrfStruct *>(AllocZeroed(sizeof(CagdSrfStruct)));
    if (New == nullptr)
        return nullptr;
    // Fields are copied one by one into a zeroed record, so Pnext and the evaluation caches stay
    // NULL in the copy.
    New->GType = Srf->GType;
    New->PType = Srf->PType;
    New->ULength = Srf->ULength;
    New->VLength = Srf->VLength;
    New->UOrder = Srf->UOrder;
    New->VOrder = Srf->VOrder;
    New->UPeriodic = Srf->UPeriodic;
    New->VPeriodic = Srf->VPeriodic;
    bool Ok = CopyPoints(New->Points, Srf->Points, Srf->PType, Srf->ULength * Srf->VLength);
    // A NULL knot vector in the source stays NULL in the copy and is no failure. Once Ok is false,
    // the remaining array copies are skipped.
    if (Ok && Srf->UKnotVector != nullptr) {
        New->UKnotVector = CopyReals(Srf->UKnotVector, KnotLength(Srf->ULength, Srf->UOrder, Srf->UPeriodic));
        Ok = New->UKnotVector != nullptr;
    }
    if (Ok && Srf->VKnotVector != nullptr) {
        New->VKnotVector = CopyReals(Srf->VKnotVector, KnotLength(Srf->VLength, Srf->VOrder, Srf->VPeriodic));
        Ok = New->VKnotVector != nullptr;
    }
    New->Attr = AttrCopyAttributes(Srf->Attr);
    // Runs after the attributes are attached, so CagdSrfFree takes care of them too.
    if (!Ok) {
        CagdSrfFree(New);
        return nullptr;
    }
    return New;
}

CagdSrfStruct *CagdSrfCopyList(const CagdSrfStruct *SrfList)
{
    return CopyChain(SrfList, CagdSrfCopy, CagdSrfFreeList);
}

// Releases this record only; its successor in the chain is left to the caller or to
// CagdSrfFreeList.
void CagdSrfFree(CagdSrfStruct *Srf)
{
    if (Srf == nullptr)
        return;
    FreePoints(Srf->Points);
    VornFree(Srf->UKnotVector);
    VornFree(Srf->VKnotVector);
    AttrFreeAttributes(&Srf->Attr);
    VornFree(Srf);
}

void CagdSrfFreeList(CagdSrfStruct *SrfList)
{
    FreeChain(SrfList, CagdSrfFree);
}
