/* Polygons and polylines from point lists, and one polygon object from a
 * list of them. */
#include <vector>

#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"
#include "vorn/vrn_base.h"

#include "prim_poly_internal.h"

namespace {

/* A member's position: points and vectors as they are, control points of  */
/* three coordinates or more in Euclidean space. False for anything else.  */
bool MemberPoint(const IPObjectStruct *m, VrnRType p[3])
{
    // Points and vectors are both read through U.Pt.
    if (IP_IS_POINT_OBJ(m) || IP_IS_VEC_OBJ(m)) {
        for (int i = 0; i < 3; i++)
            p[i] = m->U.Pt[i];
        return true;
    }
    if (m->ObjType != IP_OBJ_CTLPT || CAGD_NUM_OF_PT_COORD(m->U.CtlPt.PtType) < 3)
        return false;
    // Slot 0 is the weight and the coordinates start at slot 1, for non-rational points too, where
    // slot 0 is not read.
    const CagdRType *c = m->U.CtlPt.Coords;
    bool Rational = CAGD_IS_RATIONAL_PT(m->U.CtlPt.PtType);
    // A zero weight has no Euclidean position and would divide by zero below.
    if (Rational && c[0] == 0)
        return false;
    // Rational coordinates are stored multiplied by the weight: {2, 4, 6, 8} gives (2, 3, 4).
    for (int i = 0; i < 3; i++)
        p[i] = Rational ? c[i + 1] / c[0] : c[i + 1];
    return true;
}

} // namespace

IPObjectStruct *PrimGenPOLYGONObject(const IPObjectStruct *PtList, int IsPolyline)
{
    // The error function may return, as a replaced handler can, so each error here is followed by
    // its own return.
    if (PtList == nullptr || !IP_IS_OLST_OBJ(PtList)) {
        VornFatalError("POLY: a list of points, vectors or control points is expected.");
        return nullptr;
    }
    int n = IPListObjectLength(PtList);
    // One flat block of 3 * n numbers, viewed as n rows of three so that MemberPoint can fill a
    // row directly.
    std::vector<VrnRType> Buf(static_cast<std::size_t>(3 * n));
    auto *Pts = reinterpret_cast<VrnRType(*)[3]>(Buf.data());
    // Members are converted before the count is tested, so a short list with a bad member reports
    // the bad member. An empty list passes through to the count test.
    for (int i = 0; i < n; i++)
        if (!MemberPoint(IPListObjectGet(PtList, i), Pts[i])) {
            VornFatalError("POLY: list members must be points, vectors or control points.");
            return nullptr;
        }
    if (n < (IsPolyline ? 2 : 3)) {
        VornFatalError(IsPolyline ? "POLY: a polyline needs at least two points."
                                  : "POLY: a polygon needs at least three points.");
        return nullptr;
    }
    IPPolygonStruct *Pl = PrimPolyFromPoints(Pts, n, nullptr);
    return IsPolyline ? IPGenPOLYLINEObject(Pl) : IPGenPOLYObject(Pl);
}

// The polygons are copied, so the members keep their own lists, and the result follows the order
// of PolyList.
IPObjectStruct *PrimGenObjectFromPolyList(const IPObjectStruct *PolyList)
{
    if (PolyList == nullptr || !IP_IS_OLST_OBJ(PolyList)) {
        VornFatalError("MERGEPOLY: a list of polygon objects is expected.");
        return nullptr;
    }
    // Tail is the address of the null link at the end of the list, where the next copy is hung;
    // this keeps the order without a special case for the first member.
    IPPolygonStruct *Head = nullptr, **Tail = &Head;
    for (int i = 0; i < IPListObjectLength(PolyList); i++) {
        const IPObjectStruct *m = IPListObjectGet(PolyList, i);
        if (!IP_IS_POLY_OBJ(m) || !IP_IS_POLYGON_OBJ(m)) {
            // Head holds the copies made so far, which belong to no object yet.
            IPFreePolygonList(Head);
            VornFatalError("MERGEPOLY: list members must be polygon objects.");
            return nullptr;
        }
        *Tail = IPCopyPolygonList(m->U.Pl);
        // A member may bring several polygons, so Tail moves on to the last link of the copy.
        while (*Tail != nullptr)
            Tail = &(*Tail)->Pnext;
    }
    // An empty PolyList gives an object with no polygons, not null.
    return IPGenPOLYObject(Head);
}
