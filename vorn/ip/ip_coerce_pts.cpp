/* Points, vectors and control points brought to one point type. */
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_coerce.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"

namespace {

/* The point type an object stands for, CAGD_PT_NONE for non-points. */
CagdPointType PtTypeOf(const IPObjectStruct *PObj)
{
    // Null counts as a non-point, so callers can test the returned type without a null check of
    // their own.
    if (PObj == nullptr)
        return CAGD_PT_NONE;
    switch (PObj->ObjType) {
    case IP_OBJ_POINT:
    case IP_OBJ_VECTOR: return CAGD_PT_E3_TYPE;
    // A control point whose stored type is not valid is treated as a non-point, which keeps bad
    // types out of the conversions below.
    case IP_OBJ_CTLPT: return CAGD_IS_VALID_PT_TYPE(PObj->U.CtlPt.PtType) ? PObj->U.CtlPt.PtType : CAGD_PT_NONE;
    default: return CAGD_PT_NONE;
    }
}

/* The object's coordinates in control-point layout of its own type. */
void CoordsOf(const IPObjectStruct *PObj, CagdRType *Coords)
{
    if (PObj->ObjType == IP_OBJ_CTLPT) {
        for (int i = 0; i < CAGD_MAX_PT_SIZE; i++)
            Coords[i] = PObj->U.CtlPt.Coords[i];
        return;
    }
    const VrnRType *p = PObj->ObjType == IP_OBJ_POINT ? PObj->U.Pt : PObj->U.Vec;
    Coords[0] = 1.0;
    for (int i = 0; i < 3; i++)
        Coords[i + 1] = p[i];
}

} // namespace

// Finds the smallest point type that holds Space and every member: rational if any of them is,
// with the largest number of coordinates. Space E2 with an E3 member and a rational planar member
// gives rational 3D. An empty list gives Space itself, and one non-point makes the result
// CAGD_PT_NONE.
int IPCoerceCommonSpace(const IPObjectStruct *PtObjList, int Space)
{
    if (PtObjList == nullptr || PtObjList->ObjType != IP_OBJ_LIST_OBJ || !CAGD_IS_VALID_PT_TYPE(Space))
        return CAGD_PT_NONE;
    bool Rational = CAGD_IS_RATIONAL_PT(Space);
    int NumCoords = CAGD_NUM_OF_PT_COORD(Space);
    for (int i = 0; const IPObjectStruct *m = IPListObjectGet(PtObjList, i); i++) {
        const CagdPointType t = PtTypeOf(m);
        if (t == CAGD_PT_NONE)
            return CAGD_PT_NONE;
        Rational = Rational || CAGD_IS_RATIONAL_PT(t);
        NumCoords = CAGD_NUM_OF_PT_COORD(t) > NumCoords ? CAGD_NUM_OF_PT_COORD(t) : NumCoords;
    }
    return CAGD_MAKE_PT_TYPE(Rational, NumCoords);
}

// The result is a control point even when PObj is a point or vector. Attributes are copied but the
// name is not; IPCoercePtsListTo sets it itself.
IPObjectStruct *IPCoerceObjectPtTypeTo(const IPObjectStruct *PObj, int NewType)
{
    const CagdPointType t = PtTypeOf(PObj);
    if (t == CAGD_PT_NONE || !CAGD_IS_VALID_PT_TYPE(NewType)) {
        IPFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    CagdRType Old[CAGD_MAX_PT_SIZE], New[CAGD_MAX_PT_SIZE] = {0};
    CoordsOf(PObj, Old);
    CagdCoercePointTo(New, static_cast<CagdPointType>(NewType), Old, -1, t);
    // Non-rational types have no weight, so slot 0 is set to 1 whatever the conversion left there.
    if (!CAGD_IS_RATIONAL_PT(NewType))
        New[0] = 1.0;
    IPObjectStruct *Res = IPGenCTLPTObject(static_cast<CagdPointType>(NewType), New);
    if (Res != nullptr && PObj->AttrList != nullptr)
        Res->AttrList = AttrCopyAttributes(PObj->AttrList);
    return Res;
}

// Brings the members to one type in place and returns that type, which can be wider than Space.
int IPCoercePtsListTo(IPObjectStruct *PtObjList, int Space)
{
    // This also checks every member, so a list with a non-point is turned down before any member
    // is replaced.
    const int Common = IPCoerceCommonSpace(PtObjList, Space);
    if (Common == CAGD_PT_NONE)
        return CAGD_PT_NONE;
    const int n = IPListObjectLength(PtObjList);
    for (int i = 0; i < n; i++) {
        IPObjectStruct *m = IPListObjectGet(PtObjList, i);
        // Members already of the common type keep their identity; only the others are replaced by
        // new objects.
        if (m->ObjType == IP_OBJ_CTLPT && m->U.CtlPt.PtType == Common)
            continue;
        IPObjectStruct *c = IPCoerceObjectPtTypeTo(m, Common);
        if (c == nullptr)
            return CAGD_PT_NONE;
        // Must happen while m still exists, since its name goes with it.
        IPSetObjectName(c, m->ObjName);
        /* Replace in place, keeping the slot's holder counts as they were. */
        c->RefCount = m->RefCount;
        // With a count above zero IPFreeObject would only lower it and m would stay allocated.
        m->RefCount = 0;
        IPFreeObject(m);
        IPListObjectInsert(PtObjList, i, c);
    }
    return Common;
}
