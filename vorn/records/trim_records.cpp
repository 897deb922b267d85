/* Trimmed-surface records: segments, loops and trimmed surfaces. */
#include "records/rec_internal.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"

using namespace vrn_rec;

namespace {

/* The parameter domain [UMin, UMax] x [VMin, VMax] of a surface. */
void SrfDomain(const CagdSrfStruct *Srf, CagdRType Dom[4])
{
    // Surfaces other than B-splines have no knots to read and keep the unit square.
    Dom[0] = Dom[2] = 0.0;
    Dom[1] = Dom[3] = 1.0;
    if (Srf->GType != CAGD_SBSPLINE_TYPE)
        return;
    if (Srf->UKnotVector != nullptr) {
        // The domain starts at knot Order - 1 and ends at knot Length, or Order - 1 further on
        // when periodic. With order 2, length 3 and knots 0, 0, 0.5, 2, 2 that is knots 1 and 3,
        // so 0 to 2. Periodic with length 4 and order 3, the end is knot 6.
        Dom[0] = Srf->UKnotVector[Srf->UOrder - 1];
        Dom[1] = Srf->UKnotVector[Srf->ULength + (Srf->UPeriodic ? Srf->UOrder - 1 : 0)];
    }
    if (Srf->VKnotVector != nullptr) {
        Dom[2] = Srf->VKnotVector[Srf->VOrder - 1];
        Dom[3] = Srf->VKnotVector[Srf->VLength + (Srf->VPeriodic ? Srf->VOrder - 1 : 0)];
    }
}

/* A closed loop along the domain's boundary, counter-clockwise. */
TrimCrvStruct *BoundaryLoop(const CagdSrfStruct *Srf)
{
    CagdRType Dom[4];
    SrfDomain(Srf, Dom);
    // Order 2 makes the curve a polyline through its 5 points, which needs 5 + 2 = 7 knots.
    CagdCrvStruct *Crv = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    if (Crv == nullptr)
        return nullptr;
    // Read in pairs with V. For the domain [0, 2] x [1, 3] the points are (0,1), (2,1), (2,3),
    // (0,3) and (0,1) again; the repeated corner closes the loop.
    const CagdRType U[5] = {Dom[0], Dom[1], Dom[1], Dom[0], Dom[0]};
    const CagdRType V[5] = {Dom[2], Dom[2], Dom[3], Dom[3], Dom[2]};
    // The doubled end knots make the curve start and end exactly on its first and last point, and
    // each side takes one unit of parameter.
    const CagdRType KV[7] = {0, 0, 1, 2, 3, 4, 4};
    for (int i = 0; i < 5; i++) {
        Crv->Points[1][i] = U[i];
        Crv->Points[2][i] = V[i];
    }
    for (int i = 0; i < 7; i++)
        Crv->KnotVector[i] = KV[i];
    // No cleanup is needed on failure, because TrimCrvSegNew and TrimCrvNew release what they were
    // given.
    TrimCrvSegStruct *Seg = TrimCrvSegNew(Crv, nullptr);
    return Seg == nullptr ? nullptr : TrimCrvNew(Seg);
}

} // namespace

// Takes over both curves, also when it fails, so the caller must not free them after a null
// result. EucCrv may be null, as in BoundaryLoop.
TrimCrvSegStruct *TrimCrvSegNew(CagdCrvStruct *UVCrv, CagdCrvStruct *EucCrv)
{
    auto *Seg = static_cast<TrimCrvSegStruct *>(AllocZeroed(sizeof(TrimCrvSegStruct)));
    if (Seg == nullptr) {
        CagdCrvFree(UVCrv);
        CagdCrvFree(EucCrv);
        return nullptr;
    }
    Seg->UVCrv = UVCrv;
    Seg->EucCrv = EucCrv;
    return Seg;
}

TrimCrvSegStruct *TrimCrvSegCopy(const TrimCrvSegStruct *Seg)
{
    if (Seg == nullptr)
        return nullptr;
    CagdCrvStruct *UV = CagdCrvCopy(Seg->UVCrv), *Euc = CagdCrvCopy(Seg->EucCrv);
    // A null copy is a failure only if there was a curve to copy; a segment without a Euclidean
    // curve is valid.
    if ((Seg->UVCrv != nullptr && UV == nullptr) || (Seg->EucCrv != nullptr && Euc == nullptr)) {
        CagdCrvFree(UV);
        CagdCrvFree(Euc);
        return nullptr;
    }
    TrimCrvSegStruct *New = TrimCrvSegNew(UV, Euc);
    // The new segment starts with a null Pnext, so a copied segment stands alone until the list
    // copy links it.
    if (New != nullptr)
        New->Attr = AttrCopyAttributes(Seg->Attr);
    return New;
}

TrimCrvSegStruct *TrimCrvSegCopyList(const TrimCrvSegStruct *SegList)
{
    return CopyChain(SegList, TrimCrvSegCopy, TrimCrvSegFreeList);
}

void TrimCrvSegFree(TrimCrvSegStruct *Seg)
{
    if (Seg == nullptr)
        return;
    CagdCrvFree(Seg->UVCrv);
    CagdCrvFree(Seg->EucCrv);
    AttrFreeAttributes(&Seg->Attr);
    VornFree(Seg);
}

void TrimCrvSegFreeList(TrimCrvSegStruct *SegList)
{
    FreeChain(SegList, TrimCrvSegFree);
}

// Takes over the segment list, which is freed if the loop cannot be allocated.
TrimCrvStruct *TrimCrvNew(TrimCrvSegStruct *SegList)
{
    auto *Crv = static_cast<TrimCrvStruct *>(AllocZeroed(sizeof(TrimCrvStruct)));
    if (Crv == nullptr) {
        TrimCrvSegFreeList(SegList);
        return nullptr;
    }
    Crv->TrimCrvSegList = SegList;
    return Crv;
}

TrimCrvStruct *TrimCrvCopy(const TrimCrvStruct *Crv)
{
    if (Crv == nullptr)
        return nullptr;
    TrimCrvSegStruct *Segs = TrimCrvSegCopyList(Crv->TrimCrvSegList);
    // An empty segment list copies to null without being an error.
    if (Crv->TrimCrvSegList != nullptr && Segs == nullptr)
        return nullptr;
    TrimCrvStruct *New = TrimCrvNew(Segs);
    if (New != nullptr)
        New->Attr = AttrCopyAttributes(Crv->Attr);
    return New;
}

TrimCrvStruct *TrimCrvCopyList(const TrimCrvStruct *CrvList)
{
    return CopyChain(CrvList, TrimCrvCopy, TrimCrvFreeList);
}

void TrimCrvFree(TrimCrvStruct *Crv)
{
    if (Crv == nullptr)
        return;
    TrimCrvSegFreeList(Crv->TrimCrvSegList);
    AttrFreeAttributes(&Crv->Attr);
    VornFree(Crv);
}

void TrimCrvFreeList(TrimCrvStruct *CrvList)
{
    FreeChain(CrvList, TrimCrvFree);
}

// Takes over Srf and the loops. With HasTopLvlTrim 0 a loop along the domain boundary is put in
// front of them, so Srf must already have its final knots.
TrimSrfStruct *TrimSrfNew(CagdSrfStruct *Srf, TrimCrvStruct *TrimCrvList, VrnBType HasTopLvlTrim)
{
    if (Srf == nullptr) {
        TrimFatalError(LIB_ERR_NULL_ARGUMENT);
        TrimCrvFreeList(TrimCrvList);
        return nullptr;
    }
    if (!HasTopLvlTrim) {
        TrimCrvStruct *Outer = BoundaryLoop(Srf);
        if (Outer == nullptr) {
            CagdSrfFree(Srf);
            TrimCrvFreeList(TrimCrvList);
            return nullptr;
        }
        // The boundary goes first and the caller's loops follow. Once it is linked in, the failure
        // path below frees it together with them.
        Outer->Pnext = TrimCrvList;
        TrimCrvList = Outer;
    }
    auto *TrimSrf = static_cast<TrimSrfStruct *>(AllocZeroed(sizeof(TrimSrfStruct)));
    if (TrimSrf == nullptr) {
        CagdSrfFree(Srf);
        TrimCrvFreeList(TrimCrvList);
        return nullptr;
    }
    TrimSrf->Srf = Srf;
    TrimSrf->TrimCrvList = TrimCrvList;
    return TrimSrf;
}

TrimSrfStruct *TrimSrfCopy(const TrimSrfStruct *TrimSrf)
{
    if (TrimSrf == nullptr)
        return nullptr;
    CagdSrfStruct *Srf = CagdSrfCopy(TrimSrf->Srf);
    TrimCrvStruct *Crvs = TrimCrvCopyList(TrimSrf->TrimCrvList);
    // A trimmed surface must have a surface, so a null Srf is a failure in any case, whereas a
    // null loop list is one only if the source had loops.
    if (Srf == nullptr || (TrimSrf->TrimCrvList != nullptr && Crvs == nullptr)) {
        CagdSrfFree(Srf);
        TrimCrvFreeList(Crvs);
        return nullptr;
    }
    // Passing 1 keeps the loops as they are; with 0 each copy would gain another boundary loop.
    TrimSrfStruct *New = TrimSrfNew(Srf, Crvs, 1);
    if (New != nullptr) {
        New->Tags = TrimSrf->Tags;
        New->Attr = AttrCopyAttributes(TrimSrf->Attr);
    }
    return New;
}

TrimSrfStruct *TrimSrfCopyList(const TrimSrfStruct *TrimSrfList)
{
    return CopyChain(TrimSrfList, TrimSrfCopy, TrimSrfFreeList);
}

// Frees one record with its surface, loops and attributes but does not follow Pnext; a whole chain
// goes through TrimSrfFreeList.
void TrimSrfFree(TrimSrfStruct *TrimSrf)
{
    if (TrimSrf == nullptr)
        return;
    CagdSrfFree(TrimSrf->Srf);
    TrimCrvFreeList(TrimSrf->TrimCrvList);
    AttrFreeAttributes(&TrimSrf->Attr);
    VornFree(TrimSrf);
}

void TrimSrfFreeList(TrimSrfStruct *TrimSrfList)
{
    FreeChain(TrimSrfList, TrimSrfFree);
}
