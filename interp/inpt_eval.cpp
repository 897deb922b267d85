/* The evaluator: walks a type-checked tree, leaving each node's result in
 * its Object. Trees are evaluated in place; a node's previous result is
 * dropped (or reused when nothing else holds it) on re-evaluation. */
#include <cmath>
#include <cstring>

#include "inpt_prsr.h"

namespace {

InptAssignHookType GlblAssignHook = nullptr;

// Only the bits under INPT_DEPTH_MASK count as nesting; higher bits of Depth may be set and don't
// affect the test.
bool IsStatementLevel(int Depth)
{
    return (Depth & INPT_DEPTH_MASK) == 0;
}

/* The depth of an operand: one level deeper, but never as deep as the
 * next statement level, where a value would be printed, however deeply
 * the expression nests. */
int Deeper(int Depth)
{
    // Adding one to a full mask would carry into the higher bits and leave the low ones zero,
    // which IsStatementLevel takes for a statement.
    return (Depth & INPT_DEPTH_MASK) == INPT_DEPTH_MASK ? Depth : Depth + 1;
}

/* An operand of a node at Depth: numbers, strings and variables are their
 * own value and need no walk. */
ParseTree *EvalOperand(ParseTree *Node, int Depth)
{
    // Relies on the number, parameter and string tokens being numbered next to each other. A null
    // node falls through to InptPrsrEvalTree, which returns null for it.
    if (Node != nullptr && Node->Kind >= INPT_TKN_NUMBER && Node->Kind <= INPT_TKN_STRING)
        return Node;
    return InptPrsrEvalTree(Node, Deeper(Depth));
}

void SetResult(ParseTree *Node, IPObjectStruct *PObj)
{
    IPObjectStruct *Old = Node->Object;
    // The new reference is taken before the old one is dropped; if both are the same object, the
    // other order could free it in between.
    Node->Object = InptRef(PObj);
    InptUnref(Old);
}

/* The value handed to an implementing function for a parameter mask. */
void *ArgValue(IPObjectStruct *PObj, int Mask)
{
    // The mask must match exactly. A combination not listed, like any object type, passes the
    // object itself. The other cases hand out addresses inside the argument, valid only as long as
    // its node holds the object.
    switch (Mask) {
    case INPT_NUMERIC_EXPR: return &PObj->U.R;
    case INPT_POINT_EXPR:
    case INPT_VECTOR_EXPR:
    case INPT_POINT_EXPR | INPT_VECTOR_EXPR: return PObj->U.Pt;
    case INPT_PLANE_EXPR: return PObj->U.Plane;
    case INPT_STRING_EXPR: return PObj->U.Str;
    default: return PObj;
    }
}

const char *MaskTypeName(int Mask)
{
    return IPGetObjectTypeAsString2(static_cast<IPObjType>(InptMaskToObjType(Mask)));
}

/* Evaluates the first Count arguments and fills Values by the calling
 * convention; the number of arguments handled. */
int InptPrsrCheckParamType(void **Values, ParseTree *Root, const InptBuiltinFuncStruct *Row, int Count, int Depth,
                           ParseTree **Args)
{
    // Callers compare the result with the count they need: with three parameters required and two
    // given, this returns 2 and the call is abandoned. A null Row switches type checking off.
    int NumArgs = InptPrsrCountArgs(Root->Right);
    for (int i = 0; i < Count && i < NumArgs; i++) {
        ParseTree *Arg = InptPrsrEvalTree(InptPrsrNthArgument(Root->Right, i, NumArgs), Deeper(Depth));
        if (Arg == nullptr || Arg->Object == nullptr)
            return i;
        Args[i] = Arg;
        // Rows that accept any number of parameters have no mask for each position, so their
        // arguments go through as plain objects.
        int Mask = Row != nullptr && Row->NumParams != INPT_ANY_PARAMS ? Row->ParamMasks[i] : INPT_ANY_EXPR;
        if (Row != nullptr && Mask != INPT_ANY_EXPR && (INPT_OBJ_MASK(Arg->Object->ObjType) & Mask) == 0) {
            VornNonFatalError("Eval Error: Parameter type mismatch - Func %s, parameter %d\n\texpected \"%s\", "
                              "found \"%s\".",
                              Row->Name, i + 1, MaskTypeName(Mask), IPGetObjectTypeAsString2(Arg->Object->ObjType));
            return i;
        }
        Values[i] = ArgValue(Arg->Object, Mask);
    }
    return Count < NumArgs ? Count : NumArgs;
}

ParseTree *EvalNumericFunc(ParseTree *Root, const InptBuiltinFuncStruct *Row, int Depth)
{
    void *Values[INPT_MAX_FUNC_PARAMS];
    ParseTree *Args[INPT_MAX_FUNC_PARAMS];
    if (Row->CFunc == nullptr) {
        InptNotImplemented(Row->Name);
        return nullptr;
    }
    // The arrays are not initialised, so Values may be used only after every parameter has been
    // filled in.
    if (InptPrsrCheckParamType(Values, Root, Row, Row->NumParams, Depth, Args) != Row->NumParams)
        return nullptr;
    return InptSetNumResult(Root, reinterpret_cast<InptNumFuncType>(Row->CFunc)(Values));
}

ParseTree *EvalObjectFunc(ParseTree *Root, const InptBuiltinFuncStruct *Row, int Depth)
{
    IPObjectStruct *Result = nullptr;
    // These two receive the argument tree itself and evaluate it on their own, so the table's
    // function pointer is not used for them.
    if (Root->Kind == INPT_TKN_CTLPT || Root->Kind == INPT_TKN_LIST) {
        Result =
            Root->Kind == INPT_TKN_CTLPT ? InptEvalCtlPtFromParams(Root->Right) : InptEvalGenObjectList(Root->Right);
    } else {
        if (Row->CFunc == nullptr) {
            InptNotImplemented(Row->Name);
            return nullptr;
        }
        // Zeroed because the function is handed no count: slots past the last argument stay null.
        void *Values[INPT_MAX_FUNC_PARAMS] = {};
        ParseTree *Args[INPT_MAX_FUNC_PARAMS] = {};
        int Count = Row->NumParams == INPT_ANY_PARAMS ? InptPrsrCountArgs(Root->Right) : Row->NumParams;
        if (Count > INPT_MAX_FUNC_PARAMS)
            Count = INPT_MAX_FUNC_PARAMS;
        // These two take an object of any type first and a number second. Checking is turned off
        // for both arguments, and the second is then tested by hand and passed by address, as
        // numeric parameters are elsewhere.
        bool Unchecked = Root->Kind == INPT_TKN_NTH || Root->Kind == INPT_TKN_COORD;
        if (InptPrsrCheckParamType(Values, Root, Unchecked ? nullptr : Row, Count, Depth, Args) != Count)
            return nullptr;
        if (Unchecked) {
            if (!IP_IS_NUM_OBJ(Args[1]->Object)) {
                VornNonFatalError("Eval Error: Parameter type mismatch - Func %s, parameter %d", Row->Name, 2);
                return nullptr;
            }
            Values[1] = &Args[1]->Object->U.R;
        }
        Result = reinterpret_cast<InptObjFuncType>(Row->CFunc)(Values);
    }
    if (Result == nullptr) {
        // The previous result is dropped, so that a failed re-evaluation, say inside a loop, can't
        // leave an old value looking like a new one.
        InptUnref(Root->Object);
        Root->Object = nullptr;
        return nullptr;
    }
    SetResult(Root, Result);
    return Root;
}

// An undefined object marks success without a value: the result is not null, yet InptPrsrEvalTree
// won't print it. The old one is reused only when this node holds the sole reference, so a loop
// body need not allocate one on every pass.
void SetNoValue(ParseTree *Root)
{
    if (Root->Object == nullptr || !IP_IS_UNDEF_OBJ(Root->Object) || Root->Object->RefCount != 1)
        SetResult(Root, IPAllocObject("", IP_OBJ_UNDEF, nullptr));
}

ParseTree *EvalProcedure(ParseTree *Root, const InptBuiltinFuncStruct *Row, int Depth)
{
    int Count = InptPrsrCountArgs(Root->Right);
    switch (Root->Kind) {
    case INPT_TKN_IF:
        if (Count != 2 && Count != 3) {
            InptSetEvalError(IE_ERR_NUM_PRM_MISMATCH,
                             "IF clause (2 or 3 expected, found " + std::to_string(Count) + ")");
            return nullptr;
        }
        // The branches are passed as unevaluated trees, since evaluating them here would run both.
        InptEvalIfCondition(InptPrsrNthArgument(Root->Right, 0, Count), InptPrsrNthArgument(Root->Right, 1, Count),
                            Count == 3 ? InptPrsrNthArgument(Root->Right, 2, Count) : nullptr);
        break;
    case INPT_TKN_WHILE:
        // The condition and the body go over as trees too, because they have to be evaluated again
        // on each pass.
        InptEvalWhileLoop(InptPrsrNthArgument(Root->Right, 0, Count), InptPrsrNthArgument(Root->Right, 1, Count));
        break;
    case INPT_TKN_FOR:
        InptEvalForLoop(InptPrsrNthArgument(Root->Right, 0, Count), InptPrsrNthArgument(Root->Right, 1, Count),
                        InptPrsrNthArgument(Root->Right, 2, Count), InptPrsrNthArgument(Root->Right, 3, Count));
        break;
    case INPT_TKN_FREE: {
        ParseTree *Arg = InptPrsrEvalTree(Root->Right, Deeper(Depth));
        if (Arg == nullptr)
            return nullptr;
        // Only a named object is accepted, so the result of an expression such as a + b is
        // refused.
        if (Arg->Object == nullptr || Arg->Object->ObjName == nullptr || Arg->Object->ObjName[0] == 0) {
            InptSetEvalError(IE_ERR_FREE_SIMPLE, std::string("Procedure ") + Row->Name);
            return nullptr;
        }
        /* FREE leaves the variable in place in this host. */
        break;
    }
    default: {
        if (Row->CFunc == nullptr) {
            InptNotImplemented(Row->Name);
            return nullptr;
        }
        void *Values[INPT_MAX_FUNC_PARAMS] = {};
        ParseTree *Args[INPT_MAX_FUNC_PARAMS] = {};
        if (InptPrsrCheckParamType(Values, Root, Row, Row->NumParams, Depth, Args) != Row->NumParams)
            return nullptr;
        reinterpret_cast<InptProcFuncType>(Row->CFunc)(Values);
        break;
    }
    }
    SetNoValue(Root);
    return Root;
}

/* Copies the value into the variable object in place, keeping its name,
 * Pnext chain, references and dependency record. */
void CopyIntoVariable(IPObjectStruct *Var, IPObjectStruct *Value)
{
    // The common case in loops: only the number changes, with no copying and no list bookkeeping.
    // Attributes on either side force the full copy, since they have to be carried over or
    // replaced.
    if (IP_IS_NUM_OBJ(Var) && IP_IS_NUM_OBJ(Value) && Var->AttrList == nullptr && Value->AttrList == nullptr) {
        Var->U.R = Value->U.R;
        return;
    }
    if (IP_IS_OLST_OBJ(Var)) {
        /* The value may live inside the old list: copy it out first. */
        IPObjectStruct *Tmp = IPCopyObject(nullptr, Value, false);
        // The old members' references must be given up while the list still names them, because
        // the copy below overwrites it.
        InptReleaseListMembers(Var);
        if (Tmp != nullptr) {
            IPCopyObject(Var, Tmp, false);
            InptUnref(Tmp);
        }
    } else
        IPCopyObject(Var, Value, false);
    /* NREF and loops hand out members of the variable's list: count them. */
    InptHoldListMembers(Var);
}

ParseTree *EvalAssignment(ParseTree *Root, int Depth)
{
    // The value is evaluated before the variable is touched, so in a = a + 1 the right side still
    // reads the old a.
    ParseTree *Val = EvalOperand(Root->Right, Depth);
    if (Val == nullptr || Val->Object == nullptr)
        return nullptr;
    ParseTree *VarNode = Root->Left;
    // For a = a there is nothing to copy, and dependencies, names and the hook are left alone.
    if (Val->Object == VarNode->Object)
        return Val;
    IPObjectStruct *Var = VarNode->Object;
    // In a = list(a, b) the value contains the variable itself, and copying into it would change a
    // member of the list being copied. A fresh object takes over the name, while the old one lives
    // on as the member.
    if (IP_IS_OLST_OBJ(Val->Object) && IPListObjectFind(Val->Object, Var) >= 0) {
        IPObjectStruct *New = IPAllocObject(Var->ObjName, IP_OBJ_UNDEF, nullptr);
        VornDBRemoveObject(Var, true);
        // Gives up this node's reference. The name was read for the new object before this point,
        // since Var may not be used afterwards.
        InptUnref(Var);
        VarNode->Object = InptRef(New);
        VornDBInsertObject(New);
        Var = New;
    }
    CopyIntoVariable(Var, Val->Object);
    Var->Tags &= ~IP_OBJ_TO_BE_ASSIGNED_TAG;
    // Runs after the copy and on the object now in the database, which may be the replacement made
    // above.
    if (GlblState.Dependency)
        InptPrsrUpdateDependencies(Var, Root);
    if (GlblState.PropagateNames) {
        IPPropagateObjectName(Var, Var->ObjName);
        if (GlblState.HierarchyVisible)
            VornDBInsertListNames(Var, false);
    }
    // The hook's return value is ignored; it can't veto the assignment.
    if (GlblAssignHook != nullptr)
        GlblAssignHook(Var);
    // Returning the variable's node lets an assignment serve as an operand, as in a = b = 3.
    return VarNode;
}

ParseTree *EvalLogic(ParseTree *Root, int Depth)
{
    // Both operands are evaluated, right one first, even when the first already decides the
    // outcome, so AND can't guard its other side.
    ParseTree *r = EvalOperand(Root->Right, Depth);
    if (r == nullptr || r->Object == nullptr || !IP_IS_NUM_OBJ(r->Object))
        return nullptr;
    double rv = r->Object->U.R;
    if (Root->Kind == INPT_TKN_NOT)
        return InptSetNumResult(Root, std::fabs(rv) < 1e-5 ? 1.0 : 0.0);
    ParseTree *l = EvalOperand(Root->Left, Depth);
    if (l == nullptr || l->Object == nullptr || !IP_IS_NUM_OBJ(l->Object))
        return nullptr;
    // Values closer to zero than 1e-5 count as false: 0.000001 AND 1 gives 0, while 0.5 AND 1
    // gives 1.
    bool lz = std::fabs(l->Object->U.R) < 1e-5, rz = std::fabs(rv) < 1e-5;
    double v = Root->Kind == INPT_TKN_AND ? (lz || rz ? 0.0 : 1.0) : (lz && rz ? 0.0 : 1.0);
    return InptSetNumResult(Root, v);
}

ParseTree *EvalCompare(ParseTree *Root, int Depth)
{
    ParseTree *r = EvalOperand(Root->Right, Depth);
    if (r == nullptr || r->Object == nullptr)
        return nullptr;
    ParseTree *l = EvalOperand(Root->Left, Depth);
    if (l == nullptr || l->Object == nullptr)
        return nullptr;
    // Types must be identical before the values are looked at, so even a test for inequality
    // between a number and a string is an error rather than true.
    if (l->Object->ObjType != r->Object->ObjType) {
        InptSetEvalError(IE_ERR_INCOMPARABLE, "");
        return nullptr;
    }
    bool EqualOnly = false;
    // Gives a three-way result: zero for equal, negative for less, positive for greater. EqualOnly
    // reports that the objects have no order, in which case only the two equality tests may use
    // it.
    int c = InptEvalCompareObjects(l->Object, r->Object, &EqualOnly, GlblState.CmpObjEps);
    bool v;
    switch (Root->Kind) {
    case INPT_TKN_CMP_EQUAL: v = c == 0; break;
    case INPT_TKN_CMP_NOTEQUAL: v = c != 0; break;
    default:
        if (EqualOnly) {
            InptSetEvalError(IE_ERR_ONLYEQUALITY, "");
            return nullptr;
        }
        v = Root->Kind == INPT_TKN_CMP_LSEQUAL   ? c <= 0
            : Root->Kind == INPT_TKN_CMP_GTEQUAL ? c >= 0
            : Root->Kind == INPT_TKN_CMP_LESS    ? c < 0
                                                 : c > 0;
        break;
    }
    return InptSetNumResult(Root, v ? 1.0 : 0.0);
}

/* Out of line, as the built-ins below: their argument arrays would   */
/* otherwise widen the frame of every node's walk.                     */
[[gnu::noinline]] ParseTree *EvalUserCall(ParseTree *Root, int Depth)
{
    InptUserFuncStruct *UF = Root->UserFunction;
    int Count = InptPrsrCountArgs(Root->Right);
    if (UF == nullptr) {
        InptSetEvalError(IE_ERR_FATAL_ERROR, "Token UserFunc");
        return nullptr;
    }
    // Checked before any argument is evaluated, so a call with the wrong count has no side
    // effects.
    if (Count != UF->NumParams) {
        InptSetEvalError(IE_ERR_NUM_PRM_MISMATCH,
                         std::to_string(UF->NumParams) + " expected in function \"" + UF->Name + "\"");
        return nullptr;
    }
    ParseTree *Args[32] = {};
    for (int i = 0; i < Count; i++) {
        // Arguments are evaluated left to right and complete before the call; one that yields null
        // cancels it.
        Args[i] = InptPrsrEvalTree(InptPrsrNthArgument(Root->Right, i, Count), Deeper(Depth));
        if (Args[i] == nullptr)
            return nullptr;
    }
    return InptEvalCallUserFunc(Root, Args);
}

[[gnu::noinline]] ParseTree *EvalBuiltin(ParseTree *Root, int Depth)
{
    int Kind = Root->Kind;
    const InptBuiltinFuncStruct *Row = InptFindBuiltin(Kind);
    if (Row == nullptr) {
        InptSetEvalError(IE_ERR_FATAL_ERROR, std::string("Token ") + InptPrsrTokenName(Kind, Root));
        return nullptr;
    }
    // The token number selects the calling convention: below 200 a function returning a number,
    // below 800 one returning an object, the rest procedures. A built-in numbered in the wrong
    // range would have its CFunc cast to the wrong signature.
    if (Kind < 200)
        return EvalNumericFunc(Root, Row, Depth);
    if (Kind < 800)
        return EvalObjectFunc(Root, Row, Depth);
    return EvalProcedure(Root, Row, Depth);
}

// Returns the node that holds the value, which for leaves and assignments isn't a new result. Null
// means either failure or, for the colon, no value, so callers tell the two apart by the pending
// error codes.
ParseTree *EvalNode(ParseTree *Root, int Depth)
{
    int Kind = Root->Kind;
    switch (Kind) {
    case INPT_TKN_NUMBER:
    case INPT_TKN_STRING:
    case INPT_TKN_PARAMETER: return Root;
    case INPT_TKN_PLUS:
    case INPT_TKN_MINUS:
    case INPT_TKN_MULT:
    case INPT_TKN_DIV:
    case INPT_TKN_POWER: {
        // The right operand is evaluated before the left, so side effects in an expression happen
        // in that order.
        ParseTree *r = EvalOperand(Root->Right, Depth);
        if (r == nullptr)
            return nullptr;
        ParseTree *l = EvalOperand(Root->Left, Depth);
        if (l == nullptr)
            return nullptr;
        /* Numbers need none of the overloading's look-ups. */
        const IPObjectStruct *a = l->Object, *b = r->Object;
        double v;
        // When InptNumericOper declines the operation, the general path below handles it with the
        // same operands.
        if (a != nullptr && b != nullptr && IP_IS_NUM_OBJ(a) && IP_IS_NUM_OBJ(b) &&
            InptNumericOper(Kind, a->U.R, b->U.R, &v))
            return InptSetNumResult(Root, v);
        return OverLoadEvalOper(Root, l, r);
    }
    case INPT_TKN_UNARMINUS: {
        ParseTree *r = EvalOperand(Root->Right, Depth);
        // The null second operand tells OverLoadEvalOper that the operator is unary.
        return r == nullptr ? nullptr : OverLoadEvalOper(Root, r, nullptr);
    }
    case INPT_TKN_AND:
    case INPT_TKN_OR:
    case INPT_TKN_NOT: return EvalLogic(Root, Depth);
    case INPT_TKN_EQUAL: return EvalAssignment(Root, Depth);
    case INPT_TKN_COLON:
        // A definition is stored, not run; evaluating its left side as a statement would be wrong.
        if (InptIsUserFuncDef(Root->Left)) {
            InptEvalDefineUserFunc(Root);
            return nullptr;
        }
        // Both sides of a colon are statements of their own, so the nesting bits restart while the
        // higher bits of Depth carry over.
        InptPrsrEvalTree(Root->Left, (Depth & ~INPT_DEPTH_MASK) | INPT_STATEMENT_DEPTH);
        // After an error on the left, the right statement must not run on half-finished state.
        if (!InptEvalErrorPending())
            InptPrsrEvalTree(Root->Right, (Depth & ~INPT_DEPTH_MASK) | INPT_STATEMENT_DEPTH);
        return nullptr;
    case INPT_TKN_CMP_EQUAL:
    case INPT_TKN_CMP_NOTEQUAL:
    case INPT_TKN_CMP_LSEQUAL:
    case INPT_TKN_CMP_GTEQUAL:
    case INPT_TKN_CMP_LESS:
    case INPT_TKN_CMP_GREAT: return EvalCompare(Root, Depth);
    case INPT_TKN_USER_FUNC_CALL: return EvalUserCall(Root, Depth);
    default: return EvalBuiltin(Root, Depth);
    }
}

} // namespace

ParseTree *InptPrsrEvalTree(ParseTree *Root, int Depth)
{
    if (Root == nullptr)
        return nullptr;
    // Printing happens here, after the node is done, so it applies alike to every kind of
    // statement. Assignments stay silent, and so do procedures, whose result is undefined.
    ParseTree *Result = EvalNode(Root, Depth);
    if (Result != nullptr && IsStatementLevel(Depth) && Root->Kind != INPT_TKN_EQUAL && Result->Object != nullptr &&
        !IP_IS_UNDEF_OBJ(Result->Object))
        InptPrintObject(Result->Object);
    return Result;
}

// Null removes the hook. The previous one is returned so that a caller can put it back.
InptAssignHookType InptEvalSetAssignHook(InptAssignHookType Hook)
{
    InptAssignHookType Old = GlblAssignHook;
    GlblAssignHook = Hook;
    return Old;
}

// The system variables come last because VornDBFreeAll empties the database they live in. A code 2
// unwind performs the same three steps in TarvexInterpEvalInput, so a change here belongs there
// too.
void VornReset()
{
    InptEvalFreeAllFuncs();
    VornDBFreeAll();
    InptSetSystemVariables();
}
