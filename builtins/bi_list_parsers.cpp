/* Parsers of script lists into knot vectors, curves and surfaces, and the
 * typed list-element readers. */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_coerce.h"

#include "bi_common.h"
#include "bi_points.h"

namespace {

// Turns nested script lists into kernel records: numbers into knot vectors, points into curves,
// surfaces, trivariates and multivariates. The point parsers share one path: check the shape and
// the members, find a point type common to all points, make the record, then copy the coerced
// points in. A failure returns null with a text in Reason. The two list-element readers hand out
// pointers into the list instead of copies. A number of this enum, alone in a knot list, asks for
// a generated knot vector.
enum { KV_OPEN = -10000, KV_FLOAT = -10001, KV_PERIODIC = -10002, KV_DISC_OPEN = -10003 };

/* The members of a list, each a point, vector or control point, brought to */
/* point type PType (on a copy: the argument stays as it is).               */
IPObjectStruct *CoercedCopy(const IPObjectStruct *List, int PType)
{
    IPObjectStruct *Copy = IPCopyObject(nullptr, List, 0);
    // IPCoercePtsListTo returns the type it reached, so any other result than PType is a failure
    // and the copy is dropped. On success the caller owns the copy.
    if (Copy != nullptr && IPCoercePtsListTo(Copy, PType) != PType) {
        IPFreeObject(Copy);
        return nullptr;
    }
    return Copy;
}

/* Control point Src (already of the record's type) into column Index. */
void PutPoint(CagdRType **Points, int Index, const IPObjectStruct *Src, CagdPointType PType)
{
    // Points is indexed by coordinate first, then by point, with the weight in row 0. A rational
    // type with 3 coordinates fills rows 0 to 3, a non-rational one rows 1 to 3.
    for (int c = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
        Points[c][Index] = Src->U.CtlPt.Coords[c];
}

bool OrderOk(int Order)
{
    return Order >= 1 && Order <= CAGD_MAX_BSP_ORDER;
}

} // namespace

// The item passes through InptRef, as it does at the direct IPListObjectAppend calls of the other
// builtins; new list-building code should keep to that pair.
void BiListAppend(IPObjectStruct *List, IPObjectStruct *Item)
{
    IPListObjectAppend(List, InptRef(Item));
}

IPObjectStruct *BiNumList(const CagdRType *Values, int Count)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (int i = 0; i < Count; i++)
        BiListAppend(List, IPGenNUMValObject(Values[i]));
    return List;
}

// Takes the chain over: its curves are moved, not copied, into one object each, in chain order, so
// the caller must not use Chain afterwards. A null chain gives an empty list.
IPObjectStruct *BiCrvChainList(CagdCrvStruct *Chain)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    while (Chain != nullptr) {
        // Next is read before the link is cut, and the link is cut before wrapping, or the first
        // object would hold the whole chain and share its tail with the later ones.
        CagdCrvStruct *Next = Chain->Pnext;
        Chain->Pnext = nullptr;
        BiListAppend(List, IPGenCRVObject(Chain));
        Chain = Next;
    }
    return List;
}

// Len goes in as the number of control points and comes out as the number of knots. The knots are
// the list's own numbers or, for one special value, a uniform vector made for that many points.
// The caller owns the array. With Validate zero, listed numbers come back unchecked.
CagdRType *GetKnotVectorFromList(const IPObjectStruct *List, int Order, int *Len, const char **Reason, int Validate)
{
    if (!IP_IS_OLST_OBJ(List)) {
        VornFatalError("KNOT: Not object list object!");
        *Reason = "Not object list object";
        return nullptr;
    }
    const int Length = *Len, n = IPListObjectLength(List);
    *Len = n;
    if (n == 0) {
        *Reason = "Wrong knot vector length";
        return nullptr;
    }
    auto *KV = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * n));
    /* The member array itself: long knot lists (refinement) stay linear. */
    IPObjectStruct *const *Members = List->U.Lst.PObjList;
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = Members[i];
        if (!IP_IS_NUM_OBJ(e)) {
            VornFree(KV);
            *Reason = "Non numeric object found in list";
            return nullptr;
        }
        KV[i] = e->U.R;
    }
    // A lone value below -9999 is a request, not a knot. A lone -5, or -10000 followed by more
    // numbers, stays a literal knot vector.
    if (n == 1 && KV[0] < -9999) {
        const double Value = KV[0];
        const int Kind = InptRound(Value);
        VornFree(KV);
        KV = nullptr;
        if (!OrderOk(Order) || Length < 1) {
            *Reason = "Invalid knot value";
            return nullptr;
        }
        switch (Kind) {
        case KV_OPEN: KV = BspKnotUniformOpen(Length, Order, nullptr); break;
        case KV_FLOAT: KV = BspKnotUniformFloat(Length, Order, nullptr); break;
        // A periodic vector is made for Length + Order - 1 points and has Order more knots than
        // that. Length 5 and Order 3 give 7 points and 10 knots, which is the Length + 2 * Order -
        // 1 stored below; the other kinds give 5 + 3 = 8.
        case KV_PERIODIC: KV = BspKnotUniformPeriodic(Length + Order - 1, Order, nullptr); break;
        case KV_DISC_OPEN: KV = BspKnotDiscontUniformOpen(Length, Order, nullptr); break;
        default:
            VornWarningMsgPrintf("Knot = %10.6g (%d)", Value, Kind);
            *Reason = "Invalid knot value";
            return nullptr;
        }
        if (KV == nullptr) {
            *Reason = "Invalid knot value";
            return nullptr;
        }
        *Len = Kind == KV_PERIODIC ? Length + 2 * Order - 1 : Length + Order;
        return KV;
    }
    if (Validate) {
        // Knots may repeat but not fall. The finite test is needed beside the comparison because a
        // NaN compares false and would pass as ordered.
        for (int i = 0; i < n; i++)
            if (!std::isfinite(KV[i]) || (i > 0 && KV[i] < KV[i - 1])) {
                *Reason = std::isfinite(KV[i]) ? "Decreasing knot values" : "Invalid knot value";
                // The choice of message above still reads KV[i], so the array is freed after it.
                VornFree(KV);
                return nullptr;
            }
        // n knots belong to n - Order points, e.g. 8 knots of order 3 to 5 points. With less than
        // one point, or an order out of range, this check is left out.
        if (OrderOk(Order) && n - Order >= 1)
            BspKnotVerifyKVValidity(KV, Order, n - Order, 1e-4);
    }
    return KV;
}

// Any Kind but Bezier and B-spline makes a power basis curve. Order is read for B-splines alone,
// and no knot values are written here. The points are coerced in a copy, so List keeps its own.
IPObjectStruct *GetCurveFromPtList(const char **Reason, const IPObjectStruct *List, int Order, int Kind)
{
    if (!IP_IS_OLST_OBJ(List)) {
        VornFatalError("CURVE: Not object list object!");
        *Reason = "Not object list object";
        return nullptr;
    }
    const int Count = IPListObjectLength(List);
    for (int i = 0; i < Count; i++)
        if (!BiIsPointObj(IPListObjectGet(List, i))) {
            *Reason = "Non point object found in list";
            return nullptr;
        }
    if (Count == 0) {
        *Reason = "Empty list of points";
        return nullptr;
    }
    if (Kind == CAGD_CBSPLINE_TYPE && !OrderOk(Order)) {
        *Reason = "Invalid order";
        return nullptr;
    }
    const int PType = IPCoerceCommonSpace(List, CAGD_PT_E1_TYPE);
    IPObjectStruct *Pts = PType != CAGD_PT_NONE ? CoercedCopy(List, PType) : nullptr;
    if (Pts == nullptr) {
        *Reason = "";
        return nullptr;
    }
    const CagdPointType PT = static_cast<CagdPointType>(PType);
    // A B-spline needs at least as many points as its order, so order 4 over 3 points is lowered
    // to 3.
    CagdCrvStruct *Crv = Kind == CAGD_CBEZIER_TYPE    ? BzrCrvNew(Count, PT)
                         : Kind == CAGD_CBSPLINE_TYPE ? BspCrvNew(Count, Order < Count ? Order : Count, PT)
                                                      : CagdCrvNew(CAGD_CPOWER_TYPE, PT, Count);
    if (Crv != nullptr)
        for (int i = 0; i < Count; i++)
            PutPoint(Crv->Points, i, IPListObjectGet(Pts, i), PT);
    IPFreeObject(Pts);
    if (Crv == nullptr) {
        *Reason = "";
        return nullptr;
    }
    IPObjectStruct *Obj = IPAllocObject("", IP_OBJ_CURVE, nullptr);
    Obj->U.Crvs = Crv;
    return Obj;
}

// The outer list runs along V and each inner list is a row along U. One pass over the rows settles
// types and lengths and a second copies the points, because a later row can widen the point type
// that the earlier rows must be brought to.
IPObjectStruct *GetSurfaceFromPtMesh(const IPObjectStruct *List, int UOrder, int VOrder, int Kind, const char **Reason)
{
    if (!IP_IS_OLST_OBJ(List)) {
        VornFatalError("SURFACE: Not object list object!");
        *Reason = "Not object list object";
        return nullptr;
    }
    const int VLength = IPListObjectLength(List);
    int ULength = 0, PType = CAGD_PT_E1_TYPE;
    for (int j = 0; j < VLength; j++) {
        const IPObjectStruct *Row = IPListObjectGet(List, j);
        if (!IP_IS_OLST_OBJ(Row)) {
            *Reason = "Non list object found in list";
            return nullptr;
        }
        const int n = IPListObjectLength(Row);
        for (int i = 0; i < n; i++)
            if (!BiIsPointObj(IPListObjectGet(Row, i))) {
                *Reason = "Non point object found in list";
                return nullptr;
            }
        // PType is carried from row to row, so after the loop it fits the whole mesh and not just
        // the last row.
        if ((PType = IPCoerceCommonSpace(Row, PType)) == CAGD_PT_NONE) {
            *Reason = "";
            return nullptr;
        }
        if (j == 0)
            ULength = n;
        else if (n != ULength) {
            *Reason = "Different size of point lists";
            return nullptr;
        }
    }
    if (VLength == 0 || ULength == 0) {
        *Reason = "Empty list of points";
        return nullptr;
    }
    const bool Bsp = Kind == CAGD_SBSPLINE_TYPE;
    if (Bsp && (!OrderOk(UOrder) || !OrderOk(VOrder))) {
        *Reason = "Invalid order";
        return nullptr;
    }
    const CagdPointType PT = static_cast<CagdPointType>(PType);
    CagdSrfStruct *Srf;
    if (!Bsp)
        Srf = Kind == CAGD_SBEZIER_TYPE ? BzrSrfNew(ULength, VLength, PT)
                                        : CagdSrfNew(CAGD_SPOWER_TYPE, PT, ULength, VLength);
    else if (UOrder <= ULength && VOrder <= VLength)
        Srf = BspSrfNew(ULength, VLength, UOrder, VOrder, PT);
    else {
        /* Orders above the lengths: the mesh without knots, for the caller's */
        /* own length check to refuse.                                         */
        Srf = CagdSrfNew(CAGD_SBSPLINE_TYPE, PT, ULength, VLength);
        if (Srf != nullptr) {
            // The requested orders stay as they are: UOrder 4 over ULength 3 remains 4, where
            // GetCurveFromPtList would lower it to 3.
            Srf->UOrder = UOrder;
            Srf->VOrder = VOrder;
        }
    }
    for (int j = 0; j < VLength && Srf != nullptr; j++) {
        IPObjectStruct *Row = CoercedCopy(IPListObjectGet(List, j), PType);
        if (Row == nullptr) {
            CagdSrfFree(Srf);
            *Reason = "";
            return nullptr;
        }
        // The mesh is stored with U running fastest: with ULength 4, the point at i = 2, j = 1
        // goes to 1 * 4 + 2 = 6.
        for (int i = 0; i < ULength; i++)
            PutPoint(Srf->Points, j * ULength + i, IPListObjectGet(Row, i), PT);
        IPFreeObject(Row);
    }
    if (Srf == nullptr) {
        *Reason = "";
        return nullptr;
    }
    return IPGenSRFObject(Srf);
}

// Nested one level deeper than a surface mesh: slices along W, rows along V, points along U. List
// must already be a list object, as the tests here start with its members.
IPObjectStruct *GetTrivarFromPtMesh(const IPObjectStruct *List, int UOrder, int VOrder, int WOrder, int Kind,
                                    const char **Reason)
{
    /* Slices of rows of points: the types first, then the common point  */
    /* type, then the sizes.                                               */
    const int WLength = IPListObjectLength(List);
    int PType = CAGD_PT_E1_TYPE;
    for (int k = 0; k < WLength; k++) {
        const IPObjectStruct *Slice = IPListObjectGet(List, k);
        if (!IP_IS_OLST_OBJ(Slice)) {
            *Reason = "Non list object found in list";
            return nullptr;
        }
        for (int j = 0; j < IPListObjectLength(Slice); j++) {
            const IPObjectStruct *Row = IPListObjectGet(Slice, j);
            if (!IP_IS_OLST_OBJ(Row)) {
                *Reason = "Non list object found in list";
                return nullptr;
            }
            for (int i = 0; i < IPListObjectLength(Row); i++)
                if (!BiIsPointObj(IPListObjectGet(Row, i))) {
                    *Reason = "Non point object found in list";
                    return nullptr;
                }
            if ((PType = IPCoerceCommonSpace(Row, PType)) == CAGD_PT_NONE) {
                *Reason = "";
                return nullptr;
            }
        }
    }
    const IPObjectStruct *First = WLength > 0 ? IPListObjectGet(List, 0) : nullptr;
    const int VLength = First != nullptr ? IPListObjectLength(First) : 0;
    // The first row of the first slice sets the sizes that the others must match. An empty list
    // leaves them 0, which the minimum of 2 below refuses.
    const int ULength = VLength > 0 ? IPListObjectLength(IPListObjectGet(First, 0)) : 0;
    for (int k = 0; k < WLength; k++) {
        const IPObjectStruct *Slice = IPListObjectGet(List, k);
        for (int j = 0; j < IPListObjectLength(Slice); j++)
            if (IPListObjectLength(IPListObjectGet(Slice, j)) != ULength) {
                *Reason = "Different size of point lists";
                return nullptr;
            }
        if (IPListObjectLength(Slice) != VLength) {
            *Reason = "Different size of list lists";
            return nullptr;
        }
    }
    if (ULength < 2 || VLength < 2 || WLength < 2) {
        *Reason = "Less than 2 points in a row/col/depth";
        return nullptr;
    }
    const bool Bsp = Kind == TRIV_TVBSPLINE_TYPE;
    if (Bsp && (!OrderOk(UOrder) || !OrderOk(VOrder) || !OrderOk(WOrder))) {
        *Reason = "Invalid order";
        return nullptr;
    }
    const CagdPointType PT = static_cast<CagdPointType>(PType);
    /* Orders above the lengths are kept for the caller's length check. */
    TrivTVStruct *TV = Bsp ? TrivBspTVNew(ULength, VLength, WLength, std::min(UOrder, ULength),
                                          std::min(VOrder, VLength), std::min(WOrder, WLength), PT)
                           : TrivBzrTVNew(ULength, VLength, WLength, PT);
    // The record was made with orders cut down to the lengths. The requested ones go back in here,
    // so an order may exceed its length until the caller has compared them.
    if (TV != nullptr && Bsp) {
        TV->UOrder = UOrder;
        TV->VOrder = VOrder;
        TV->WOrder = WOrder;
    }
    for (int k = 0; k < WLength && TV != nullptr; k++)
        for (int j = 0; j < VLength && TV != nullptr; j++) {
            IPObjectStruct *Row = CoercedCopy(IPListObjectGet(IPListObjectGet(List, k), j), PType);
            if (Row == nullptr) {
                TrivTVFree(TV);
                // The break leaves just the inner loop; the null TV ends the outer one and leads
                // to the failure return.
                TV = nullptr;
                break;
            }
            // UVPlane is the step from slice to slice. In a 4 by 3 by 2 mesh it is 12, and i = 1,
            // j = 2, k = 1 goes to 12 + 8 + 1 = 21.
            for (int i = 0; i < ULength; i++)
                PutPoint(TV->Points, k * TV->UVPlane + j * ULength + i, IPListObjectGet(Row, i), PT);
            IPFreeObject(Row);
        }
    if (TV == nullptr) {
        *Reason = "";
        return nullptr;
    }
    return IPGenTRIVARObject(TV);
}

// Index counts from 0. The curve still belongs to the list, so the caller must not free it.
CagdCrvStruct *GetListCurveElement(const IPObjectStruct *List, int Index)
{
    if (!IP_IS_OLST_OBJ(List)) {
        VornNonFatalError("Parameter was expected to be a list");
        return nullptr;
    }
    if (Index < 0 || Index >= IPListObjectLength(List)) {
        VornNonFatalError("Invalid index in list");
        return nullptr;
    }
    const IPObjectStruct *e = IPListObjectGet(List, Index);
    if (!IP_IS_CRV_OBJ(e)) {
        VornNonFatalError("Expected a curve paramater");
        return nullptr;
    }
    return e->U.Crvs;
}

// Returns an array of Count borrowed members in list order. The caller releases the array with
// free, not VornFree, and leaves the objects to the list.
IPObjectStruct **GetListParamsOfTypes(const IPObjectStruct *List, const int *Types, int Count, const char *Name)
{
    if (!IP_IS_OLST_OBJ(List) || IPListObjectLength(List) != Count) {
        VornNonFatalError("%s: Expected a list of parameters of size %d.\n", Name, Count);
        return nullptr;
    }
    // At least one slot is asked for, because malloc of 0 bytes may return null, and a match with
    // Count 0 would then look like a failure.
    auto **Params = static_cast<IPObjectStruct **>(std::malloc(sizeof(IPObjectStruct *) * (Count > 0 ? Count : 1)));
    for (int i = 0; i < Count; i++) {
        IPObjectStruct *e = IPListObjectGet(List, i);
        // A wanted type of 100 accepts any object at that position.
        if (Types[i] != 100 && e->ObjType != Types[i]) {
            VornNonFatalError("%s: list parameter %d (first parameter index 0) is of type %s (should be a %s).\n", Name,
                              i, IPObjTypeAsString(e), IPGetObjectTypeAsString2(static_cast<IPObjType>(Types[i])));
            std::free(Params);
            return nullptr;
        }
        Params[i] = e;
    }
    return Params;
}

// List is flat here, not nested: Lengths {3, 4, 2} call for 24 points. Orders is read for
// B-splines alone. Reason is written on success too, so the returned object, not Reason, tells
// whether it worked.
IPObjectStruct *BuildMVFromCtlPts(int n, const int *Lengths, const int *Orders, const IPObjectStruct *List, int Kind,
                                  const char **Reason)
{
    if (n < 1 || n > MVAR_MAX_DIM) {
        *Reason = "Invalid number of dimensions";
        return nullptr;
    }
    long long Count = 1;
    for (int d = 0; d < n; d++) {
        if (Lengths[d] < 2) {
            *Reason = "Less than two points in some direction";
            return nullptr;
        }
        if (Kind == MVAR_BSPLINE_TYPE && !OrderOk(Orders[d])) {
            *Reason = "Invalid order";
            return nullptr;
        }
        // Count is at most 2^30 before each multiplication by an int, so the product fits in a
        // long long. Past that bound the loop stops and the comparison with the list's length
        // decides.
        if ((Count *= Lengths[d]) > (1LL << 30))
            break;
    }
    if (!IP_IS_OLST_OBJ(List) || Count != IPListObjectLength(List)) {
        *Reason = "Wrong number of control points found";
        return nullptr;
    }
    const int PType = IPCoerceCommonSpace(List, CAGD_PT_E1_TYPE);
    IPObjectStruct *Pts = PType != CAGD_PT_NONE ? CoercedCopy(List, PType) : nullptr;
    *Reason = "";
    if (Pts == nullptr)
        return nullptr;
    const CagdPointType PT = static_cast<CagdPointType>(PType);
    MvarMVStruct *MV = Kind == MVAR_BEZIER_TYPE    ? MvarBzrMVNew(n, Lengths, PT)
                       : Kind == MVAR_BSPLINE_TYPE ? MvarBspMVNew(n, Lengths, Orders, PT)
                                                   : MvarMVNew(n, MVAR_POWER_TYPE, PT, Lengths);
    if (MV != nullptr)
        for (int j = 0; j < static_cast<int>(Count); j++)
            PutPoint(MV->Points, j, IPListObjectGet(Pts, j), PT);
    IPFreeObject(Pts);
    return MV != nullptr ? IPGenMULTIVARObject(MV) : nullptr;
}
