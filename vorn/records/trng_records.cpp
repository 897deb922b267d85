/* Triangular-surface records. A Bezier or B-spline patch with Length
 * points along an edge holds Length*(Length+1)/2 control points; a Gregory
 * patch (order 4) holds the 9 boundary points plus two interior points per
 * corner, 15 in all. */
#include "records/rec_internal.h"
#include "vorn/attribut.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"

using namespace vrn_rec;

namespace {

// Creates, copies and frees triangular-patch records, each owning its control points, attributes
// and, for B-splines, a knot vector. Both public constructors go through NewRecord, which checks
// all arguments before it allocates anything. The array sizes are not stored but derived from
// GType, Length and Order, so changing those fields on a live record breaks later copies. The list
// functions hand the single-record ones to CopyChain and FreeChain.
constexpr int GregoryOrder = 4;
constexpr int GregoryNumPts = 15;

// Length 4 gives 4 * 5 / 2 = 10 points for a Bezier or B-spline patch; a Gregory patch ignores
// Length here.
int NumCtlPts(TrngGeomType GType, int Length)
{
    return GType == TRNG_TRISRF_GREGORY_TYPE ? GregoryNumPts : Length * (Length + 1) / 2;
}

TrngTriangSrfStruct *NewRecord(TrngGeomType GType, CagdPointType PType, int Length, int Order)
{
    if (GType != TRNG_TRISRF_BEZIER_TYPE && GType != TRNG_TRISRF_BSPLINE_TYPE && GType != TRNG_TRISRF_GREGORY_TYPE) {
        TrngFatalError(LIB_ERR_UNDEF_GEOM);
        return nullptr;
    }
    if (!CAGD_IS_VALID_PT_TYPE(PType)) {
        TrngFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    if (Order < 1) {
        TrngFatalError(LIB_ERR_WRONG_ORDER);
        return nullptr;
    }
    // Bezier callers pass Order equal to Length, so the first test can only reject a B-spline with
    // fewer edge points than its order.
    if (Length < Order || (GType == TRNG_TRISRF_GREGORY_TYPE && Length != GregoryOrder)) {
        TrngFatalError(LIB_ERR_WRONG_LENGTH);
        return nullptr;
    }
    // The zeroed block leaves KnotVector and Attr null, so TrngTriSrfFree can also run on a
    // half-built record.
    auto *TriSrf = static_cast<TrngTriangSrfStruct *>(AllocZeroed(sizeof(TrngTriangSrfStruct)));
    if (TriSrf == nullptr)
        return nullptr;
    TriSrf->GType = GType;
    TriSrf->PType = PType;
    TriSrf->Length = Length;
    TriSrf->Order = Order;
    if (!AllocPoints(TriSrf->Points, PType, NumCtlPts(GType, Length))) {
        VornFree(TriSrf);
        return nullptr;
    }
    // Length 6 with order 3 needs 9 knots. The points exist by now, so a failure goes through the
    // full free, not VornFree alone.
    if (GType == TRNG_TRISRF_BSPLINE_TYPE && (TriSrf->KnotVector = AllocReals(Length + Order)) == nullptr) {
        TrngTriSrfFree(TriSrf);
        return nullptr;
    }
    return TriSrf;
}

} // namespace

TrngTriangSrfStruct *TrngTriSrfNew(TrngGeomType GType, CagdPointType PType, int Length)
{
    if (GType == TRNG_TRISRF_BSPLINE_TYPE) {
        TrngFatalError(LIB_ERR_WRONG_ORDER); /* Needs an order: TrngBspTriSrfNew. */
        return nullptr;
    }
    // The order of these patches equals Length, so a Length below 1 is reported as a wrong order.
    return NewRecord(GType, PType, Length, Length);
}

TrngTriangSrfStruct *TrngBspTriSrfNew(int Length, int Order, CagdPointType PType)
{
    return NewRecord(TRNG_TRISRF_BSPLINE_TYPE, PType, Length, Order);
}

int TrngTriSrfNumCtlPts(const TrngTriangSrfStruct *TriSrf)
{
    return TriSrf == nullptr ? 0 : NumCtlPts(TriSrf->GType, TriSrf->Length);
}

TrngTriangSrfStruct *TrngTriSrfCopy(const TrngTriangSrfStruct *TriSrf)
{
    if (TriSrf == nullptr)
        return nullptr;
    auto *New = static_cast<TrngTriangSrfStruct *>(AllocZeroed(sizeof(TrngTriangSrfStruct)));
    if (New == nullptr)
        return nullptr;
    New->GType = TriSrf->GType;
    New->PType = TriSrf->PType;
    New->Length = TriSrf->Length;
    New->Order = TriSrf->Order;
    bool Ok = CopyPoints(New->Points, TriSrf->Points, TriSrf->PType, TrngTriSrfNumCtlPts(TriSrf));
    if (Ok && TriSrf->KnotVector != nullptr) {
        New->KnotVector = CopyReals(TriSrf->KnotVector, TriSrf->Length + TriSrf->Order);
        Ok = New->KnotVector != nullptr;
    }
    // This runs even after a failed copy; the free below then releases the attributes with the
    // rest.
    New->Attr = AttrCopyAttributes(TriSrf->Attr);
    if (!Ok) {
        TrngTriSrfFree(New);
        return nullptr;
    }
    return New;
}

TrngTriangSrfStruct *TrngTriSrfCopyList(const TrngTriangSrfStruct *TriSrfList)
{
    return CopyChain(TriSrfList, TrngTriSrfCopy, TrngTriSrfFreeList);
}

// Releases this one record and what it owns, and accepts null.
void TrngTriSrfFree(TrngTriangSrfStruct *TriSrf)
{
    if (TriSrf == nullptr)
        return;
    FreePoints(TriSrf->Points);
    VornFree(TriSrf->KnotVector);
    AttrFreeAttributes(&TriSrf->Attr);
    VornFree(TriSrf);
}

void TrngTriSrfFreeList(TrngTriangSrfStruct *TriSrfList)
{
    FreeChain(TriSrfList, TrngTriSrfFree);
}
