/* The set operations on polygon objects and their merge. */
#include <new>

#include "bool/bool_local.h"
#include "bool/bool_result.h"
#include "vorn/ip_obj.h"

namespace {

enum OpType { OP_OR, OP_AND, OP_SUB, OP_CUT };

/* Which pieces of the first (o = 0) and of the second operand each      */
/* operation keeps. Of faces the two share, the first operand's copy      */
/* stays where both bound the result from one side.                       */
bool KeptOr(BoolSideType s, int o)
{
    return s == BOOL_OUTSIDE || (o == 0 && s == BOOL_ON_SAME);
}
bool KeptAnd(BoolSideType s, int o)
{
    return s == BOOL_INSIDE || (o == 0 && s == BOOL_ON_SAME);
}
bool KeptSub(BoolSideType s, int o)
{
    return o == 0 ? s == BOOL_OUTSIDE || s == BOOL_ON_OPPOSITE : s == BOOL_INSIDE;
}

bool (*const Kept[])(BoolSideType, int) = {KeptOr, KeptAnd, KeptSub, KeptSub};

/* The curve where the operands meet, as the first operand's cut       */
/* triangles hold it.                                                   */
IPObjectStruct *InterCurve(const BoolArrangementStruct &A)
{
    std::vector<BoolSegStruct> Segs;
    for (const BoolCutStruct &C : A.Cuts[0])
        for (const auto &Edge : C.CurveEdges) {
            BoolSegStruct s;
            const BoolPt &p = A.Points.Coord(static_cast<int>(Edge.first >> 32)),
                         &q = A.Points.Coord(static_cast<int>(Edge.first & 0xffffffffu));
            for (int k = 0; k < 3; k++) {
                s.A[k] = A.Prep.Source(p[k]);
                s.B[k] = A.Prep.Source(q[k]);
            }
            Segs.push_back(s);
        }
    /* Shared points have the same coordinates: only rounding to join. */
    IPPolygonStruct *Pls = BoolChainSegments(Segs, A.Prep.Source(0x1p-50));
    return Pls != nullptr ? IPGenPOLYLINEObject(Pls) : nullptr;
}

IPObjectStruct *SolidOp(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2, OpType Op)
{
    try {
        BoolPreparedStruct P;
        int Err = BoolPrepare(PObj1, PObj2, P);
        if (Err == 0 && Op == OP_OR)
            Err = !P.Op[0].Closed ? BOOL_ERR_FIRST_OPEN : !P.Op[1].Closed ? BOOL_ERR_SECOND_OPEN : 0;
        BoolArrangementStruct A(P);
        if (Err == 0) {
            BoolIntersect(A);
            Err = BoolCutTriangles(A);
        }
        if (Err == 0 && BoolGetOutputInterCurve())
            return InterCurve(A);
        /* The second operand's pieces close the result only where the   */
        /* first encloses them.                                           */
        const bool Second = Op == OP_OR || (Op != OP_CUT && P.Op[0].Closed);
        const bool Coplanar = BoolGetHandleCoplanarPoly();
        std::vector<BoolSideType> Side[2];
        if (Err == 0)
            Err = BoolClassify(A, 0, Coplanar, Side[0]);
        if (Err == 0 && Second)
            Err = BoolClassify(A, 1, Coplanar, Side[1]);
        if (Err != 0) {
            BoolFatalError(Err);
            return nullptr;
        }
        BoolResultClass R(A);
        R.UVVals = BoolGetParamSurfaceUVVals();
        R.AddOperand(0, Side[0], Kept[Op], false);
        /* The second operand's pieces bound what is left of its region in */
        /* a difference: reversed, unless it is open, whose faces look     */
        /* into its region; the other way in an intersection.              */
        if (Second)
            R.AddOperand(1, Side[1], Kept[Op], (Op == OP_SUB) == P.Op[1].Closed);
        IPPolygonStruct *Pls = R.Take(BoolGetPolySortAxis());
        return Pls != nullptr ? IPGenPOLYObject(Pls) : nullptr;
    } catch (const std::bad_alloc &) {
        BoolFatalError(BOOL_ERR_OUT_OF_MEMORY);
        return nullptr;
    }
}

} // namespace

IPObjectStruct *BooleanOR(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2)
{
    return SolidOp(PObj1, PObj2, OP_OR);
}

IPObjectStruct *BooleanAND(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2)
{
    return SolidOp(PObj1, PObj2, OP_AND);
}

IPObjectStruct *BooleanSUB(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2)
{
    return SolidOp(PObj1, PObj2, OP_SUB);
}

IPObjectStruct *BooleanCUT(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2)
{
    return SolidOp(PObj1, PObj2, OP_CUT);
}

IPObjectStruct *BooleanMERGE(const IPObjectStruct *PObj1, const IPObjectStruct *PObj2)
{
    for (const IPObjectStruct *Obj : {PObj1, PObj2})
        if (Obj == nullptr || !IP_IS_POLY_OBJ(Obj) || !IP_IS_POLYGON_OBJ(Obj)) {
            BoolFatalError(BOOL_ERR_NO_POLY_OBJ);
            return nullptr;
        }
    VrnLargeVector<IPPolygonStruct *> Made;
    for (const IPObjectStruct *Obj : {PObj1, PObj2})
        for (const IPPolygonStruct *Pl = Obj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            if (IPPolygonStruct *Copy = IPCopyPolygon(Pl))
                Made.push_back(Copy);
    IPPolygonStruct *Pls = BoolLinkPolys(Made, BoolGetPolySortAxis());
    return Pls != nullptr ? IPGenPOLYObject(Pls) : nullptr;
}
