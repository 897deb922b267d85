/* The type checker: every call against its table row, every operator
 * against the overloading table, before any evaluation. */
#include <string>

#include "inpt_prsr.h"

namespace {

// Walks a parsed tree before evaluation and gives a node a bit mask of the types it may yield, or
// INPT_ERROR_EXPR when it is refused. InptPrsrTypeCheck handles operators itself and passes
// built-in calls to InptPrsrBindFunction, which calls back for the arguments and tests the masks
// against the table row. Depth 0 marks a statement position; deeper positions need a value, so
// procedures are refused there. The walk also changes state: an assignment tags its undefined
// variable, and later statements rely on that tag, so the order of checking matters.
bool IsCompare(int Kind)
{
    return Kind >= INPT_TKN_CMP_EQUAL && Kind <= INPT_TKN_CMP_GREAT;
}

std::string Printed(const ParseTree *t)
{
    std::string s;
    LocalPrintTree(t, 0, s, 100000);
    return s;
}

/* The left side of a refused assignment; a constant's name (E1 is a     */
/* point type) is easily taken for a variable, so the message says so.   */
std::string LeftSide(const ParseTree *t)
{
    const char *Constant = t != nullptr && t->Kind == INPT_TKN_NUMBER ? InptPrsrConstantName(t) : nullptr;
    return Constant != nullptr ? std::string(Constant) + " is the name of the constant " + Printed(t) : Printed(t);
}

// Hands back the error mask so that a caller can record the reason and refuse in one return.
// InptPrsrBindFunction drops the value, because it signals failure with 1.
int ErrorMark(int Code, const std::string &Detail)
{
    InptSetEvalError(Code, Detail);
    return INPT_ERROR_EXPR;
}

/* Arguments that are statement lists: IF's second and third, FOR's fourth. */
int ArgDepth(int Token, int Index)
{
    if ((Token == INPT_TKN_IF && (Index == 1 || Index == 2)) || (Token == INPT_TKN_FOR && Index == 3))
        return 0;
    return 1;
}

int InptPrsrVarTypeMask(const ParseTree *Node, const IPObjectStruct *PObj)
{
    if (PObj->ObjType == IP_OBJ_INSTANCE) {
        const char *Name = PObj->U.Instance != nullptr ? PObj->U.Instance->Name : nullptr;
        // An instance counts as the type of the object it names, found by name at check time, so a
        // name that no longer resolves is an error. The lookup goes one step: if the object found
        // is itself an instance, the mask is that of the instance type.
        const IPObjectStruct *Ref = Name != nullptr ? VornDBGetObjByName(Name) : nullptr;
        if (Ref == nullptr)
            return ErrorMark(IE_ERR_UNDEF_INSTANCE, std::string("Token ") + (Name != nullptr ? Name : ""));
        return INPT_OBJ_MASK(Ref->ObjType);
    }
    if (PObj->ObjType == IP_OBJ_UNDEF) {
        // The type is unknown until the assignment runs, so any use is accepted for now.
        if (PObj->Tags & IP_OBJ_TO_BE_ASSIGNED_TAG)
            return INPT_ANY_EXPR;
        std::string Detail = "Object = ";
        Detail += PObj->ObjName != nullptr ? PObj->ObjName : "";
        Detail += ", Type " + std::to_string(PObj->ObjType);
        return ErrorMark(IE_ERR_UNDEF_OBJECT, Detail);
    }
    return INPT_OBJ_MASK(PObj->ObjType);
}

} // namespace

// Accepts a mask with exactly one bit set. Mask 4 gives 3, since 1 shifted left by 2 is 4; mask 6
// has two bits, 6 & 5 is 4, and the answer is IP_OBJ_UNDEF, as it is for zero, negative or too
// large masks.
int InptMaskToObjType(int Mask)
{
    if (Mask <= 0 || (Mask & (Mask - 1)) != 0 || Mask > INPT_VMODEL_EXPR)
        return IP_OBJ_UNDEF;
    int t = 1;
    while ((1 << (t - 1)) != Mask)
        t++;
    return t;
}

bool InptIsUserFuncDef(const ParseTree *Root)
{
    return Root != nullptr && Root->Kind == INPT_TKN_EQUAL && Root->Right != nullptr &&
           (Root->Right->Kind == INPT_TKN_USER_FUNC_DEF || Root->Right->Kind == INPT_TKN_USER_PROC_DEF);
}

// Returns 0 when the call fits its table row and 1 after a failure. Arguments are checked in order
// and the first bad one ends the check.
int InptPrsrBindFunction(ParseTree *Root)
{
    const InptBuiltinFuncStruct *Row = InptFindBuiltin(Root->Kind);
    if (Row == nullptr) {
        ErrorMark(IE_ERR_FATAL_ERROR, std::string("Undefined function - ") + InptPrsrTokenName(Root->Kind, Root));
        return 1;
    }
    int Count = InptPrsrCountArgs(Root->Right);
    if (Row->NumParams != INPT_ANY_PARAMS && Count != Row->NumParams) {
        ErrorMark(IE_ERR_NUM_PRM_MISMATCH, std::to_string(Row->NumParams) + " expected in function \"" + Row->Name +
                                               "\", " + std::to_string(Count) + " found");
        return 1;
    }
    for (int i = 0; i < Count; i++) {
        ParseTree *Arg = InptPrsrNthArgument(Root->Right, i, Count);
        int Mask = InptPrsrTypeCheck(Arg, ArgDepth(Root->Kind, i));
        if (Mask == INPT_ERROR_EXPR) {
            std::string Detail;
            int Code = InptEvalError(&Detail);
            // An undefined variable is reported again in terms of the function and the argument's
            // position, counted from 1. Other errors from inside the argument are put back as they
            // were, so the innermost cause is what the user sees.
            if (Code != IE_ERR_UNDEF_OBJECT) {
                if (Code != 0)
                    InptSetEvalError(Code, Detail);
                return 1;
            }
            ErrorMark(IE_ERR_TYPE_MISMATCH,
                      std::string("Func ") + Row->Name + ", undefined parameter " + std::to_string(i + 1));
            return 1;
        }
        // The argument has been checked in itself, but its mask is not tested here, so even one
        // that yields no value passes.
        if (Row->NumParams == INPT_ANY_PARAMS || Row->ParamMasks[i] == INPT_ANY_EXPR)
            continue;
        // A row may allow several types; one bit in common is enough.
        if ((Mask & Row->ParamMasks[i]) == 0) {
            ErrorMark(IE_ERR_TYPE_MISMATCH, std::string("Func ") + Row->Name + ", parameter " + std::to_string(i + 1));
            return 1;
        }
    }
    return 0;
}

// The hundreds of the kind select the rule: 100 to 199 yield numbers, 200 to 799 yield the type in
// their table row, and 800 to 899 are procedures without a value. A null tree is accepted and
// yields INPT_NO_EXPR.
int InptPrsrTypeCheck(ParseTree *Root, int Depth)
{
    if (Root == nullptr)
        return INPT_NO_EXPR;
    int Kind = Root->Kind;
    if (Kind >= 100 && Kind <= 199)
        return InptPrsrBindFunction(Root) ? INPT_ERROR_EXPR : INPT_NUMERIC_EXPR;
    if (Kind >= 800 && Kind <= 899) {
        if (Depth > 0)
            return ErrorMark(IE_ERR_TYPE_MISMATCH, std::string("Procedure ") + InptPrsrTokenName(Kind, Root));
        return InptPrsrBindFunction(Root) ? INPT_ERROR_EXPR : INPT_NO_EXPR;
    }
    if (Kind >= 200 && Kind <= 799) {
        if (InptPrsrBindFunction(Root))
            return INPT_ERROR_EXPR;
        // The row exists, because InptPrsrBindFunction has just found it.
        return InptFindBuiltin(Kind)->ResultMask;
    }
    // The result type of a user function is not known before it runs, so it is accepted wherever a
    // mask is tested for overlap. Its arguments are not examined here.
    if (Kind == INPT_TKN_USER_FUNC_DEF || Kind == INPT_TKN_USER_FUNC_CALL)
        return INPT_ANY_EXPR;
    if (Kind == INPT_TKN_USER_PROC_DEF)
        return INPT_NO_EXPR;

    switch (Kind) {
    case INPT_TKN_PLUS:
    case INPT_TKN_MINUS:
    case INPT_TKN_MULT:
    case INPT_TKN_DIV:
    case INPT_TKN_POWER:
    case INPT_TKN_UNARMINUS: {
        // The right operand is checked first, so its error is the one reported when both sides are
        // bad.
        int m2 = InptPrsrTypeCheck(Root->Right, Depth + 1);
        if (m2 == INPT_ERROR_EXPR)
            return m2;
        int m1 = m2;
        if (Kind != INPT_TKN_UNARMINUS) {
            m1 = InptPrsrTypeCheck(Root->Left, Depth + 1);
            if (m1 == INPT_ERROR_EXPR)
                return m1;
        }
        int Result = 0;
        bool Ok = Kind == INPT_TKN_UNARMINUS ? InptOverLoadTypeCheckMasks(Kind, m2, 0, &Result)
                                             : InptOverLoadTypeCheckMasks(Kind, m1, m2, &Result);
        if (!Ok) {
            InptPrsrReportOperandError("Operator ", Kind, Root, Root->Left, Root->Right);
            std::string Detail;
            // The operand report is read back and stored again under the type mismatch code,
            // keeping its text.
            InptEvalError(&Detail);
            return ErrorMark(IE_ERR_TYPE_MISMATCH, Detail);
        }
        return Result;
    }
    case INPT_TKN_EQUAL: {
        // The value is checked before the variable is tagged, so a = a + 1 with an undefined,
        // untagged a fails with an undefined object error.
        int m = InptPrsrTypeCheck(Root->Right, Depth + 1);
        if (m == INPT_ERROR_EXPR)
            return m;
        if (Root->Left == nullptr || Root->Left->Kind != INPT_TKN_PARAMETER)
            return ErrorMark(IE_ERR_ASSIGN_LEFT_OP, LeftSide(Root->Left));
        if (IP_IS_UNDEF_OBJ(Root->Left->Object))
            Root->Left->Object->Tags |= IP_OBJ_TO_BE_ASSIGNED_TAG;
        return m;
    }
    case INPT_TKN_COLON:
        // Just the name is checked for a definition; the body to the right is checked by
        // InptEvalDefineUserFunc once parameters and locals are known.
        if (InptIsUserFuncDef(Root->Left))
            return Root->Left->Left != nullptr && Root->Left->Left->Kind == INPT_TKN_PARAMETER
                       ? INPT_NO_EXPR
                       : ErrorMark(IE_ERR_ASSIGN_LEFT_OP, LeftSide(Root->Left->Left));
        // Left goes first so that its assignments are tagged before the right is checked: in b = 1
        // : c = b, the second statement finds b tagged. Both sides restart at depth 0, where
        // procedures are allowed.
        if (InptPrsrTypeCheck(Root->Left, 0) == INPT_ERROR_EXPR || InptPrsrTypeCheck(Root->Right, 0) == INPT_ERROR_EXPR)
            return INPT_ERROR_EXPR;
        return INPT_NO_EXPR;
    case INPT_TKN_AND:
    case INPT_TKN_OR: {
        int m2 = InptPrsrTypeCheck(Root->Right, Depth + 1);
        if (m2 == INPT_ERROR_EXPR)
            return m2;
        int m1 = InptPrsrTypeCheck(Root->Left, Depth + 1);
        if (m1 == INPT_ERROR_EXPR)
            return m1;
        return m1 == INPT_NUMERIC_EXPR && m2 == INPT_NUMERIC_EXPR ? INPT_NUMERIC_EXPR : INPT_ERROR_EXPR;
    }
    case INPT_TKN_NOT: {
        int m = InptPrsrTypeCheck(Root->Right, Depth + 1);
        return m == INPT_NUMERIC_EXPR ? m : INPT_ERROR_EXPR;
    }
    case INPT_TKN_NUMBER: return INPT_NUMERIC_EXPR;
    case INPT_TKN_STRING: return INPT_STRING_EXPR;
    case INPT_TKN_PARAMETER: return InptPrsrVarTypeMask(Root, Root->Object);
    default:
        if (IsCompare(Kind)) {
            if (InptPrsrTypeCheck(Root->Right, Depth + 1) == INPT_ERROR_EXPR ||
                InptPrsrTypeCheck(Root->Left, Depth + 1) == INPT_ERROR_EXPR)
                return INPT_ERROR_EXPR;
            return INPT_NUMERIC_EXPR;
        }
        // An error that is already pending is kept, as it is closer to the cause.
        if (!InptEvalErrorPending())
            ErrorMark(IE_ERR_FATAL_ERROR, std::string("Token ") + InptPrsrTokenName(Kind, Root));
        return INPT_ERROR_EXPR;
    }
}
