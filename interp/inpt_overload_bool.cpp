/* The operators' polygonal Booleans: polygon objects, and surfaces, trimmed
 * surfaces, triangular surfaces and instances through their polygons, with
 * one another; the Boolean library's errors shown to the script's user. */
#include <string>

#include "vorn/bool_lib.h"

#include "inpt_prsr.h"

namespace {

InptPolygonsFuncType GlblPolygons = nullptr;

/* The polygons an operand stands for, or NULL after a report. */
IPObjectStruct *PolygonsOf(IPObjectStruct *PObj)
{
    if (IP_IS_POLY_OBJ(PObj))
        return PObj;
    if (GlblPolygons == nullptr) {
        InptNotImplemented("GetObjPolygonsCached");
        return nullptr;
    }
    return GlblPolygons(PObj);
}

} // namespace

InptPolygonsFuncType InptSetPolygonsFunc(InptPolygonsFuncType Func)
{
    InptPolygonsFuncType Old = GlblPolygons;
    GlblPolygons = Func;
    return Old;
}

bool InptIsBooleanOperand(const IPObjectStruct *PObj)
{
    return IP_IS_POLY_OBJ(PObj) || IP_IS_SRF_OBJ(PObj) || IP_IS_TRIMSRF_OBJ(PObj) || IP_IS_TRISRF_OBJ(PObj) ||
           IP_IS_INSTNC_OBJ(PObj);
}

IPObjectStruct *InptPolyBoolean(ParseTree *Node, ParseTree *TLeft, ParseTree *TRight)
{
    IPObjectStruct *l = PolygonsOf(TLeft->Object), *r = l != nullptr ? PolygonsOf(TRight->Object) : nullptr;
    IPObjectStruct *Res = nullptr;
    if (l != nullptr && r != nullptr)
        switch (Node->Kind) {
        case INPT_TKN_PLUS: Res = BooleanOR(l, r); break;
        case INPT_TKN_MINUS: Res = BooleanSUB(l, r); break;
        case INPT_TKN_MULT: Res = BooleanAND(l, r); break;
        case INPT_TKN_DIV: Res = BooleanCUT(l, r); break;
        default: Res = BooleanMERGE(l, r); break;
        }
    if (Res == nullptr)
        InptBooleanFailed(Node, TLeft, TRight);
    return Res;
}

void InptBooleanFailed(ParseTree *Node, ParseTree *TLeft, ParseTree *TRight)
{
    if (InptEvalErrorPending())
        return;
    InptPrsrReportOperandError("Operator ", Node->Kind, Node, TLeft, TRight);
    std::string Detail;
    InptEvalError(&Detail);
    InptSetEvalError(IE_ERR_BOOLEAN_ERR, Detail);
}

void InptBoolFatalError(int ErrCode)
{
    TarvexInterpPrintf("BOOL_LIB: %s", BoolDescribeError(ErrCode));
    InptPrsrFlushInput(true);
}
