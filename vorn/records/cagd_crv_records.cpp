/* Curve records: allocation with argument checks, deep copy, release. */
#include "records/rec_internal.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vrn_rec;

namespace {

// Builds, duplicates and releases curve records that own their mesh, knot vector and attributes.
// The constructors go through NewCrvRecord, which checks the arguments and allocates the mesh; the
// B-spline path then adds an order and a zeroed knot vector, while the other types take their
// order from the length. Bad arguments are reported and give NULL, and a failed allocation
// releases what was built so far. The list routines apply the single-record copy and release along
// the chain.
bool IsCrvGType(CagdGeomType GType)
{
    return GType == CAGD_CBEZIER_TYPE || GType == CAGD_CBSPLINE_TYPE || GType == CAGD_CPOWER_TYPE;
}

/* A record with its mesh; Order and the knot vector are set by the caller. */
CagdCrvStruct *NewCrvRecord(CagdGeomType GType, CagdPointType PType, int Length)
{
    if (!IsCrvGType(GType)) {
        CagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (!CAGD_IS_VALID_PT_TYPE(PType)) {
        CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return nullptr;
    }
    if (Length < 1) {
        CagdFatalError(CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    auto *Crv = static_cast<CagdCrvStruct *>(AllocZeroed(sizeof(CagdCrvStruct)));
    if (Crv == nullptr)
        return nullptr;
    Crv->GType = GType;
    Crv->PType = PType;
    Crv->Length = Length;
    // AllocPoints has already released its arrays when it fails, so only the bare record is left
    // to free.
    if (!AllocPoints(Crv->Points, PType, Length)) {
        VornFree(Crv);
        return nullptr;
    }
    return Crv;
}

} // namespace

// For Bezier and power curves the order equals the length, so Length 4 gives order 4. A B-spline
// made here keeps order 0 and no knot vector until the caller sets them.
CagdCrvStruct *CagdCrvNew(CagdGeomType GType, CagdPointType PType, int Length)
{
    CagdCrvStruct *Crv = NewCrvRecord(GType, PType, Length);
    if (Crv != nullptr && GType != CAGD_CBSPLINE_TYPE)
        Crv->Order = Length;
    return Crv;
}

CagdCrvStruct *BzrCrvNew(int Length, CagdPointType PType)
{
    return CagdCrvNew(CAGD_CBEZIER_TYPE, PType, Length);
}

CagdCrvStruct *CagdPeriodicCrvNew(CagdGeomType GType, CagdPointType PType, int Length, CagdBType Periodic)
{
    CagdCrvStruct *Crv = CagdCrvNew(GType, PType, Length);
    if (Crv != nullptr)
        Crv->Periodic = Periodic;
    return Crv;
}

CagdCrvStruct *PwrCrvNew(int Length, CagdPointType PType)
{
    return CagdCrvNew(CAGD_CPOWER_TYPE, PType, Length);
}

CagdCrvStruct *BspPeriodicCrvNew(int Length, int Order, CagdBType Periodic, CagdPointType PType)
{
    // A periodic curve may have fewer points than its order but needs at least two: Length 3 with
    // Order 4 passes when periodic and is rejected when open.
    if (Order < 1 || (!Periodic && Length < Order) || (Periodic && Length < 2)) {
        CagdFatalError(Order < 1 ? CAGD_ERR_WRONG_ORDER : CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    CagdCrvStruct *Crv = NewCrvRecord(CAGD_CBSPLINE_TYPE, PType, Length);
    if (Crv == nullptr)
        return nullptr;
    Crv->Order = Order;
    Crv->Periodic = Periodic ? 1 : 0;
    // Length 5 with Order 4 takes 9 knots when open and 12 when periodic. They start as zeros for
    // the caller to fill.
    if ((Crv->KnotVector = AllocReals(KnotLength(Length, Order, Periodic))) == nullptr) {
        CagdCrvFree(Crv);
        return nullptr;
    }
    return Crv;
}

CagdCrvStruct *BspCrvNew(int Length, int Order, CagdPointType PType)
{
    return BspPeriodicCrvNew(Length, Order, 0, PType);
}

CagdCrvStruct *CagdCrvCopy(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr)
        return nullptr;
    auto *New = static_cast<CagdCrvStruct *>(AllocZeroed(sizeof(CagdCrvStruct)));
    if (New == nullptr)
        return nullptr;
    // Pnext is left out, so the copy starts as a chain of one.
    New->GType = Crv->GType;
    New->PType = Crv->PType;
    New->Length = Crv->Length;
    New->Order = Crv->Order;
    New->Periodic = Crv->Periodic;
    bool Ok = CopyPoints(New->Points, Crv->Points, Crv->PType, Crv->Length);
    if (Ok && Crv->KnotVector != nullptr) {
        New->KnotVector = CopyReals(Crv->KnotVector, KnotLength(Crv->Length, Crv->Order, Crv->Periodic));
        Ok = New->KnotVector != nullptr;
    }
    New->Attr = AttrCopyAttributes(Crv->Attr);
    // Tested after the attributes are attached, so a single release covers whatever part was
    // built.
    if (!Ok) {
        CagdCrvFree(New);
        return nullptr;
    }
    return New;
}

CagdCrvStruct *CagdCrvCopyList(const CagdCrvStruct *CrvList)
{
    return CopyChain(CrvList, CagdCrvCopy, CagdCrvFreeList);
}

// Does not touch the Pnext successor; a caller freeing one curve of a chain must unlink it first.
void CagdCrvFree(CagdCrvStruct *Crv)
{
    if (Crv == nullptr)
        return;
    FreePoints(Crv->Points);
    VornFree(Crv->KnotVector);
    AttrFreeAttributes(&Crv->Attr);
    VornFree(Crv);
}

void CagdCrvFreeList(CagdCrvStruct *CrvList)
{
    FreeChain(CrvList, CagdCrvFree);
}
