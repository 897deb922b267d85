/* Equality within a tolerance of trivariates, triangular surfaces,
 * multivariates and boundary models: the same kind, point type, orders,
 * lengths and periodicity, and knots and control points within Eps. A
 * refined or degree-raised copy of the same geometry is a different record. */
#include "records/rec_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/mdl_lib.h"
#include "vorn/mvar_lib.h"
#include "vorn/trng_lib.h"
#include "vorn/triv_lib.h"

using namespace vrn_rec;

namespace {

// KnotLength derives the number of knots from Length, Order and Periodic, and both arrays are read
// to that count. The caller passes one record's values for the two, so it must first have found
// them equal in both records.
bool KnotsSame(const CagdRType *a, const CagdRType *b, int Length, int Order, CagdBType Periodic, CagdRType Eps)
{
    return RealsSame(a, b, KnotLength(Length, Order, Periodic), Eps);
}

// Two missing curves match, and one missing curve differs from a present one. With a null on
// either side the pointer comparison alone decides, so CagdCrvsSame is handed two real curves.
bool CrvsSameOrNull(const CagdCrvStruct *a, const CagdCrvStruct *b, CagdRType Eps)
{
    return a == nullptr || b == nullptr ? a == b : CagdCrvsSame(a, b, Eps) != 0;
}

/* The loops of two model surfaces: the same number of loops, each of the  */
/* same segments in order, in the same direction, with the same curves.   */
bool LoopsSame(const MdlLoopStruct *a, const MdlLoopStruct *b, CagdRType Eps)
{
    // Both lists advance in step and the walk stops as soon as one runs out. The final test for
    // two nulls then rejects a surface that has further loops.
    for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext) {
        const MdlTrimSegRefStruct *ra = a->SegRefList, *rb = b->SegRefList;
        for (; ra != nullptr && rb != nullptr; ra = ra->Pnext, rb = rb->Pnext) {
            // A missing segment only matches a missing segment. Once this has passed, testing
            // ra->TrimSeg for null answers for rb as well.
            if (ra->Reversed != rb->Reversed || (ra->TrimSeg == nullptr) != (rb->TrimSeg == nullptr))
                return false;
            // Segments are matched by the shape of their Euclidean curves and not by address, so a
            // copied model that owns its own segments can still be the same.
            if (ra->TrimSeg != nullptr && !CrvsSameOrNull(ra->TrimSeg->EucCrv, rb->TrimSeg->EucCrv, Eps))
                return false;
        }
        if (ra != nullptr || rb != nullptr)
            return false;
    }
    return a == nullptr && b == nullptr;
}

} // namespace

CagdBType TrivTVsSame(const TrivTVStruct *TV1, const TrivTVStruct *TV2, CagdRType Eps)
{
    // Two null records are not the same here, unlike two null curves above. These checks must come
    // first, because TV1's lengths, orders and periodicity set how far the arrays of both records
    // are read.
    if (TV1 == nullptr || TV2 == nullptr || TV1->GType != TV2->GType || TV1->PType != TV2->PType ||
        TV1->ULength != TV2->ULength || TV1->VLength != TV2->VLength || TV1->WLength != TV2->WLength ||
        TV1->UOrder != TV2->UOrder || TV1->VOrder != TV2->VOrder || TV1->WOrder != TV2->WOrder ||
        TV1->UPeriodic != TV2->UPeriodic || TV1->VPeriodic != TV2->VPeriodic || TV1->WPeriodic != TV2->WPeriodic)
        return 0;
    if (TV1->GType == TRIV_TVBSPLINE_TYPE &&
        (!KnotsSame(TV1->UKnotVector, TV2->UKnotVector, TV1->ULength, TV1->UOrder, TV1->UPeriodic, Eps) ||
         !KnotsSame(TV1->VKnotVector, TV2->VKnotVector, TV1->VLength, TV1->VOrder, TV1->VPeriodic, Eps) ||
         !KnotsSame(TV1->WKnotVector, TV2->WKnotVector, TV1->WLength, TV1->WOrder, TV1->WPeriodic, Eps)))
        return 0;
    // The mesh size is the product of the lengths: 3 x 3 x 2 gives 18 points per coordinate.
    return PointsSame(TV1->Points, TV2->Points, TV1->ULength * TV1->VLength * TV1->WLength, TV1->PType, Eps);
}

CagdBType TrngTriSrfsSame(const TrngTriangSrfStruct *TriSrf1, const TrngTriangSrfStruct *TriSrf2, CagdRType Eps)
{
    if (TriSrf1 == nullptr || TriSrf2 == nullptr || TriSrf1->GType != TriSrf2->GType ||
        TriSrf1->PType != TriSrf2->PType || TriSrf1->Length != TriSrf2->Length || TriSrf1->Order != TriSrf2->Order)
        return 0;
    // One knot vector serves the whole triangular surface, and it is measured as non-periodic.
    if (TriSrf1->GType == TRNG_TRISRF_BSPLINE_TYPE &&
        !KnotsSame(TriSrf1->KnotVector, TriSrf2->KnotVector, TriSrf1->Length, TriSrf1->Order, 0, Eps))
        return 0;
    // Length is not the number of points here, so the count is asked of TriSrf1. It holds for
    // TriSrf2 too, since kind, length and order already match.
    return PointsSame(TriSrf1->Points, TriSrf2->Points, TrngTriSrfNumCtlPts(TriSrf1), TriSrf1->PType, Eps);
}

CagdBType MvarMVsSame(const MvarMVStruct *MV1, const MvarMVStruct *MV2, CagdRType Eps)
{
    // Dim is compared before the loop because it bounds the per-direction arrays of both records.
    // Meshes of 2 x 2 and 2 x 2 x 1 both hold 4 points, so a point count would not tell them
    // apart.
    if (MV1 == nullptr || MV2 == nullptr || MV1->GType != MV2->GType || MV1->PType != MV2->PType ||
        MV1->Dim != MV2->Dim)
        return 0;
    for (int d = 0; d < MV1->Dim; d++) {
        if (MV1->Lengths[d] != MV2->Lengths[d] || MV1->Orders[d] != MV2->Orders[d] ||
            MV1->Periodic[d] != MV2->Periodic[d])
            return 0;
        if (MV1->GType == MVAR_BSPLINE_TYPE && !KnotsSame(MV1->KnotVectors[d], MV2->KnotVectors[d], MV1->Lengths[d],
                                                          MV1->Orders[d], MV1->Periodic[d], Eps))
            return 0;
    }
    return PointsSame(MV1->Points, MV2->Points, MvarMVNumCtlPts(MV1), MV1->PType, Eps);
}

CagdBType MdlModelsSame(const MdlModelStruct *Mdl1, const MdlModelStruct *Mdl2, CagdRType Eps)
{
    if (Mdl1 == nullptr || Mdl2 == nullptr)
        return 0;
    const MdlTrimSrfStruct *a = Mdl1->TrimSrfList, *b = Mdl2->TrimSrfList;
    // Surfaces are paired by their place in the list, so the same surfaces in another order make a
    // different model. A surface record without geometry makes the models differ even when its
    // partner lacks it too.
    for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext)
        if (a->Srf == nullptr || b->Srf == nullptr || !CagdSrfsSame(a->Srf, b->Srf, Eps) ||
            !LoopsSame(a->LoopList, b->LoopList, Eps))
            return 0;
    // Reaching the end of both lists together is required; two models without surfaces are
    // therefore the same.
    return a == nullptr && b == nullptr;
}
