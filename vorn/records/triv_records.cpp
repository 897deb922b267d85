/* Trivariate records: allocation with argument checks, deep copy, release. */
#include "records/rec_internal.h"
#include "vorn/attribut.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"

using namespace vrn_rec;

namespace {

bool IsTVGType(TrivGeomType GType)
{
    return GType == TRIV_TVBEZIER_TYPE || GType == TRIV_TVBSPLINE_TYPE || GType == TRIV_TVPOWER_TYPE;
}

// UVPlane is the number of points in one U-V layer, so a 3 x 4 x 5 mesh has 12 * 5 = 60 points.
// Both fields must be set before this is called.
int NumPts(const TrivTVStruct *TV)
{
    return TV->UVPlane * TV->WLength;
}

} // namespace

// Arguments are checked before anything is allocated, and the first bad one is the one reported. A
// B-spline comes back with orders 0 and no knot vectors; TrivBspTVNew adds them.
TrivTVStruct *TrivTVNew(TrivGeomType GType, CagdPointType PType, int ULength, int VLength, int WLength)
{
    if (!IsTVGType(GType)) {
        TrivFatalError(LIB_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!CAGD_IS_VALID_PT_TYPE(PType)) {
        TrivFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    if (ULength < 1 || VLength < 1 || WLength < 1) {
        TrivFatalError(LIB_ERR_WRONG_LENGTH);
        return nullptr;
    }
    auto *TV = static_cast<TrivTVStruct *>(AllocZeroed(sizeof(TrivTVStruct)));
    if (TV == nullptr)
        return nullptr;
    TV->GType = GType;
    TV->PType = PType;
    TV->ULength = ULength;
    TV->VLength = VLength;
    TV->WLength = WLength;
    TV->UVPlane = ULength * VLength;
    // For Bezier and power kinds the order in each direction equals the number of points.
    if (GType != TRIV_TVBSPLINE_TYPE) {
        TV->UOrder = ULength;
        TV->VOrder = VLength;
        TV->WOrder = WLength;
    }
    if (!AllocPoints(TV->Points, PType, NumPts(TV))) {
        VornFree(TV);
        return nullptr;
    }
    return TV;
}

TrivTVStruct *TrivBzrTVNew(int ULength, int VLength, int WLength, CagdPointType PType)
{
    return TrivTVNew(TRIV_TVBEZIER_TYPE, PType, ULength, VLength, WLength);
}

TrivTVStruct *TrivBspTVNew(int ULength, int VLength, int WLength, int UOrder, int VOrder, int WOrder,
                           CagdPointType PType)
{
    // Orders are tested before lengths, because an order of 0 would pass the length test below
    // with any positive length.
    if (UOrder < 1 || VOrder < 1 || WOrder < 1) {
        TrivFatalError(LIB_ERR_WRONG_ORDER);
        return nullptr;
    }
    // Each direction needs at least as many points as its order: length 3 with order 4 is refused,
    // length 4 is accepted.
    if (ULength < UOrder || VLength < VOrder || WLength < WOrder) {
        TrivFatalError(LIB_ERR_WRONG_LENGTH);
        return nullptr;
    }
    TrivTVStruct *TV = TrivTVNew(TRIV_TVBSPLINE_TYPE, PType, ULength, VLength, WLength);
    if (TV == nullptr)
        return nullptr;
    TV->UOrder = UOrder;
    TV->VOrder = VOrder;
    TV->WOrder = WOrder;
    // The record is zeroed and therefore not periodic, so Length + Order knots suffice: length 5
    // with order 4 needs 9.
    TV->UKnotVector = AllocReals(ULength + UOrder);
    TV->VKnotVector = AllocReals(VLength + VOrder);
    TV->WKnotVector = AllocReals(WLength + WOrder);
    // The three results are tested together. Vectors that were not allocated are null in the
    // record, so TrivTVFree can release whatever was obtained.
    if (TV->UKnotVector == nullptr || TV->VKnotVector == nullptr || TV->WKnotVector == nullptr) {
        TrivTVFree(TV);
        return nullptr;
    }
    return TV;
}

// Fills a zeroed record field by field rather than calling TrivBspTVNew, which has no periodicity
// argument and would size the knots without it. Pnext is not carried over, so the copy stands
// alone.
TrivTVStruct *TrivTVCopy(const TrivTVStruct *TV)
{
    if (TV == nullptr)
        return nullptr;
    auto *New = static_cast<TrivTVStruct *>(AllocZeroed(sizeof(TrivTVStruct)));
    if (New == nullptr)
        return nullptr;
    New->GType = TV->GType;
    New->PType = TV->PType;
    New->ULength = TV->ULength;
    New->VLength = TV->VLength;
    New->WLength = TV->WLength;
    New->UVPlane = TV->UVPlane;
    New->UOrder = TV->UOrder;
    New->VOrder = TV->VOrder;
    New->WOrder = TV->WOrder;
    New->UPeriodic = TV->UPeriodic;
    New->VPeriodic = TV->VPeriodic;
    New->WPeriodic = TV->WPeriodic;
    bool Ok = CopyPoints(New->Points, TV->Points, TV->PType, NumPts(TV));
    const CagdRType *SrcKV[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    // Addresses of the new record's pointers, so that the loop stores each copied vector directly
    // in its field.
    CagdRType **DstKV[3] = {&New->UKnotVector, &New->VKnotVector, &New->WKnotVector};
    const int Len[3] = {TV->ULength, TV->VLength, TV->WLength};
    const int Ord[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const CagdBType Per[3] = {TV->UPeriodic, TV->VPeriodic, TV->WPeriodic};
    // The loop ends at the first failure. A direction without knots in the source stays null in
    // the copy and is not counted as one.
    for (int d = 0; d < 3 && Ok; d++) {
        if (SrcKV[d] == nullptr)
            continue;
        *DstKV[d] = CopyReals(SrcKV[d], KnotLength(Len[d], Ord[d], Per[d]));
        Ok = *DstKV[d] != nullptr;
    }
    New->Attr = AttrCopyAttributes(TV->Attr);
    // Tested after the attributes are attached, so one call to TrivTVFree releases everything the
    // partial copy holds.
    if (!Ok) {
        TrivTVFree(New);
        return nullptr;
    }
    return New;
}

TrivTVStruct *TrivTVCopyList(const TrivTVStruct *TVList)
{
    return CopyChain(TVList, TrivTVCopy, TrivTVFreeList);
}

// Also used on partly built records, whose missing knot vectors are null. It frees a single record
// and leaves Pnext to TrivTVFreeList.
void TrivTVFree(TrivTVStruct *TV)
{
    if (TV == nullptr)
        return;
    FreePoints(TV->Points);
    VornFree(TV->UKnotVector);
    VornFree(TV->VKnotVector);
    VornFree(TV->WKnotVector);
    AttrFreeAttributes(&TV->Attr);
    VornFree(TV);
}

void TrivTVFreeList(TrivTVStruct *TVList)
{
    FreeChain(TVList, TrivTVFree);
}
