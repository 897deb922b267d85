/* Compatibility and degree changes: FFCOMPAT, CRAISE, CREDUCE, SRAISE,
 * TRAISE, MRAISE. */
#include <algorithm>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"

namespace {

/* The polygons cached on an object for its polygonal uses. */
constexpr IPAttrNumType ATTR_CACHED_POLYGONS = 107;

} // namespace

/* FFCOMPAT(A, B): both objects' geometry replaced, in place, by compatible */
/* records of the same shapes.                                               */
void BiMakeFreeFormCompatible(void **Args)
{
    IPObjectStruct *A = BiObj(Args, 0), *B = BiObj(Args, 1);
    // Each pair branch sets Done inside its condition, and the last branch returns, so Done has a
    // value wherever it is read.
    bool Done;
    if (IP_IS_CRV_OBJ(A) && IP_IS_CRV_OBJ(B)) {
        // The addresses of the objects' own curve pointers are passed, so the kernel can put new
        // curves in their place. That is how a call without a return value delivers its result.
        if (!(Done = CagdMakeCrvsCompatible(&A->U.Crvs, &B->U.Crvs, true, true)))
            TarvexInterpPutStr("Failed in making curves compatible.");
    } else if (IP_IS_SRF_OBJ(A) && IP_IS_SRF_OBJ(B)) {
        if (!(Done = CagdMakeSrfsCompatible(&A->U.Srfs, &B->U.Srfs, true, true, true, true)))
            TarvexInterpPutStr("Failed in making surfaces compatible.");
    } else if (IP_IS_TRIVAR_OBJ(A) && IP_IS_TRIVAR_OBJ(B)) {
        if (!(Done = TrivMakeTVsCompatible(&A->U.Trivars, &B->U.Trivars, true, true, true, true, true, true)))
            TarvexInterpPutStr("Failed in making trivariate compatible.");
    } else {
        // Mixed pairs, such as a curve with a surface, end here with both objects and their cached
        // polygons untouched.
        TarvexInterpPutStr("Only two crvs/srfs/trivars expected.");
        return;
    }
    /* New geometry: the polygons converted from the old ones must go. */
    if (Done)
        for (IPObjectStruct *PObj : {A, B})
            AttrIDFreeObjectAttribute(PObj, ATTR_CACHED_POLYGONS);
}

// CRAISE(Crv, Order): Order is the order wanted, not the number of steps, and must exceed the
// current one. For a cubic, which has order 4, a request for 4 is refused and 6 raises the degree
// from 3 to 5. The argument curve is left as it is and a new one returned.
IPObjectStruct *BiRaiseCurveObject(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    const int Order = InptRound(BiNum(Args, 1));
    if (Order <= Crv->Order) {
        VornNonFatalError("Order to raise to less then current order");
        return nullptr;
    }
    CagdCrvStruct *New = CagdCrvDegreeRaiseN(Crv, Order);
    return New != nullptr ? IPGenCRVObject(New) : nullptr;
}

/* CREDUCE(Crv, Order): one order at a time down to Order (at least 1). */
IPObjectStruct *BiReduceCurveObject(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    int Order = InptRound(BiNum(Args, 1));
    // An equal order is refused as well, not only a larger one.
    if (Order >= Crv->Order) {
        VornNonFatalError("Order to reduce to larger then current order");
        return nullptr;
    }
    if (Order < 1)
        Order = 1;
    CagdCrvStruct *Cur = nullptr;
    for (int k = Crv->Order; k > Order; k--) {
        // The first pass reads Crv, which belongs to the argument and is never freed here; later
        // passes read the previous intermediate, which can be freed only after Next has been made
        // from it. Going from order 5 to 3 takes two passes, k = 5 and k = 4, and frees one
        // intermediate curve.
        CagdCrvStruct *Next = CagdCrvDegreeReduce(Cur != nullptr ? Cur : Crv);
        CagdCrvFree(Cur);
        // The previous curve is already freed at this point, so a failed step can return without
        // further cleanup.
        if ((Cur = Next) == nullptr)
            return nullptr;
    }
    return IPGenCRVObject(Cur);
}

/* SRAISE(Srf, Dir, Order): COL raises the u order, ROW the v order. */
IPObjectStruct *BiRaiseSurfaceObject(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    const int Dir = InptRound(BiNum(Args, 1)), Order = InptRound(BiNum(Args, 2));
    // Any Dir other than the v direction is compared with the u order here; an invalid direction
    // is sorted out only further down.
    if (Order <= (Dir == CAGD_CONST_V_DIR ? Srf->VOrder : Srf->UOrder)) {
        TarvexInterpPutStr("Order to raise to less then current order");
        return nullptr;
    }
    CagdSrfStruct *New = nullptr;
    // The kernel takes the target order of both directions, so the other one is given its present
    // value. A 4 by 4 surface raised in u to 6 is requested as (6, 4).
    if (Dir == CAGD_CONST_U_DIR)
        New = CagdSrfBlossomDegreeRaiseN(Srf, Order, Srf->VOrder);
    else if (Dir == CAGD_CONST_V_DIR)
        New = CagdSrfBlossomDegreeRaiseN(Srf, Srf->UOrder, Order);
    else
        CagdFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
    // New is still null if no direction matched, which gives a null result should the error call
    // return.
    return New != nullptr ? IPGenSRFObject(New) : nullptr;
}

/* TRAISE(TV, Dir, Order): Dir COL, ROW or DEPTH. */
IPObjectStruct *BiRaiseTrivarObject(void **Args)
{
    const TrivTVStruct *TV = BiObj(Args, 0)->U.Trivars;
    const int Dir = InptRound(BiNum(Args, 1)), Order = InptRound(BiNum(Args, 2));
    // This check has to come first, because Dir is used below as an index into Current. It relies
    // on the u, v and w directions being consecutive values, which map to 0, 1 and 2.
    if (Dir < CAGD_CONST_U_DIR || Dir > CAGD_CONST_W_DIR) {
        TarvexInterpPutStr("Undefined parametric direction");
        return nullptr;
    }
    const int Current[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    if (Order <= Current[Dir - CAGD_CONST_U_DIR]) {
        TarvexInterpPutStr("Order to raise to less then current order");
        return nullptr;
    }
    TrivTVStruct *New = TrivTVDegreeRaiseN(TV, static_cast<CagdSrfDirType>(Dir), Order);
    return New != nullptr ? IPGenTRIVARObject(New) : nullptr;
}

/* MRAISE(MV, Dir, Order): Dir clamped into the directions. */
IPObjectStruct *BiRaiseMultivarObject(void **Args)
{
    const MvarMVStruct *MV = BiObj(Args, 0)->U.MultiVars;
    // A direction out of range is moved to the nearest valid one instead of being refused as in
    // TRAISE: with three directions, 7 becomes 2 and -1 becomes 0. The clamp needs Dim to be at
    // least 1.
    const int Dir = std::clamp(InptRound(BiNum(Args, 1)), 0, MV->Dim - 1), Order = InptRound(BiNum(Args, 2));
    if (Order <= MV->Orders[Dir]) {
        TarvexInterpPutStr("Order to raise to less then current order");
        return nullptr;
    }
    // The kernel is given one order per direction, so the present ones are copied and a single
    // entry changed. Orders (3, 4, 2) with Dir 1 and Order 6 become (3, 6, 2), and the argument's
    // own array stays as it was.
    std::vector<int> Orders(MV->Orders, MV->Orders + MV->Dim);
    Orders[Dir] = Order;
    // The scope object must be named so that it is still alive while the return expression below
    // does the raising.
    BiMultMethodScope Method(2);
    return BiMVResult(MvarMVDegreeRaiseN(MV, Orders.data()));
}
