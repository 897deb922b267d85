/* Parse-tree utilities: allocation, copy, release, printing back as script
 * text, marking variables to be assigned and rebinding variable nodes. */
#include <cstdio>
#include <cstring>
#include <vector>

#include "inpt_prsr.h"

// Sorts node kinds by numeric range and uses those tests to copy, free, print, mark and rebind
// parse trees. Function nodes keep their argument chain in Right, binary operators use both sides,
// unary minus and NOT use Right, and leaves hold a counted reference in Object. A user function
// call combines several of these steps: the stored body is copied, the variable nodes of the copy
// are rebound to the call's own objects, and the copy is freed at the end. Printing goes through
// PrintNode and PrintChild, which call each other down the tree and append to one shared buffer.
bool InptIsFuncKind(int Kind)
{
    return Kind >= INPT_TKN_USER_FUNC_DEF && Kind <= 898;
}

// The ranges depend on the order of the token values: a kind inserted between two bounds counts as
// a binary operator and is then copied, freed and marked through both children.
bool InptIsBinOpKind(int Kind)
{
    return (Kind >= INPT_TKN_PLUS && Kind <= INPT_TKN_POWER) || (Kind >= INPT_TKN_EQUAL && Kind <= INPT_TKN_COLON) ||
           (Kind >= INPT_TKN_CMP_EQUAL && Kind <= INPT_TKN_OR);
}

static bool IsLeafKind(int Kind)
{
    return Kind >= INPT_TKN_NUMBER && Kind <= INPT_TKN_STRING;
}

// Kind starts at 0, which InptPrsrFreeTree accepts, so a node whose kind was never set can still
// be released.
ParseTree *InptPrsrAllocNode()
{
    return new ParseTree{nullptr, nullptr, 0, nullptr, nullptr};
}

// Recursive, so stack use grows with the depth of the tree. The copy owns its nodes but shares the
// leaf objects through added references. The Object of a function node is not carried over, so a
// result that InptEvalCallUserFunc stored there stays with the original.
ParseTree *InptPrsrCopyTree(const ParseTree *Root)
{
    if (Root == nullptr)
        return nullptr;
    ParseTree *t = InptPrsrAllocNode();
    t->Kind = Root->Kind;
    if (InptIsFuncKind(Root->Kind)) {
        t->Right = InptPrsrCopyTree(Root->Right);
        // The record is shared and not owned by the tree; InptPrsrFreeTree leaves it alone.
        if (Root->Kind <= INPT_TKN_USER_FUNC_CALL)
            t->UserFunction = Root->UserFunction;
    } else if (InptIsBinOpKind(Root->Kind)) {
        t->Left = InptPrsrCopyTree(Root->Left);
        t->Right = InptPrsrCopyTree(Root->Right);
    } else if (Root->Kind == INPT_TKN_UNARMINUS || Root->Kind == INPT_TKN_NOT)
        t->Right = InptPrsrCopyTree(Root->Right);
    else if (IsLeafKind(Root->Kind))
        t->Object = InptRef(Root->Object);
    else if (Root->Kind != INPT_TKN_TOKENSTART)
        VornFatalError("InptPrsrCopyTree: Undefined ParseTree type to copy, exit");
    return t;
}

/* Iterative, so that very deep trees (long operator chains) cannot exhaust
 * the stack. */
void InptPrsrFreeTree(ParseTree *Root)
{
    std::vector<ParseTree *> Pending;
    if (Root != nullptr)
        Pending.push_back(Root);
    while (!Pending.empty()) {
        ParseTree *t = Pending.back();
        Pending.pop_back();
        // Released for any kind, because a function node can hold the result of a call just as a
        // leaf holds its value.
        if (t->Object != nullptr)
            InptUnref(t->Object);
        int Kind = t->Kind;
        if (Kind < INPT_TKN_FINISHED) {
            if (InptIsFuncKind(Kind) || Kind == INPT_TKN_UNARMINUS || Kind == INPT_TKN_NOT || InptIsBinOpKind(Kind)) {
                if (t->Right != nullptr)
                    Pending.push_back(t->Right);
                if (t->Left != nullptr)
                    Pending.push_back(t->Left);
            } else if (!IsLeafKind(Kind) && Kind != INPT_TKN_TOKENSTART && Kind != INPT_TKN_OPENPARA &&
                       Kind != INPT_TKN_CLOSPARA && Kind != INPT_TKN_TOKENEND && Kind != 0)
                VornFatalErrorPrintf("%s (%d).\n", "InptPrsrFreeTree: Undefined ParseTree type to free", Kind);
        }
        // The children are already on Pending, so their pointers are no longer needed from this
        // node.
        delete t;
    }
}

namespace {

// 0 means the kind is not arithmetic, which NeedsParens tests before it compares precedences.
int OperPrecedence(int Kind)
{
    switch (Kind) {
    case INPT_TKN_PLUS:
    case INPT_TKN_MINUS: return 1;
    case INPT_TKN_MULT:
    case INPT_TKN_DIV: return 2;
    case INPT_TKN_POWER: return 3;
    default: return 0;
    }
}

const char *OperSymbol(int Kind)
{
    switch (Kind) {
    case INPT_TKN_PLUS: return "+";
    case INPT_TKN_MINUS: return "-";
    case INPT_TKN_MULT: return "*";
    case INPT_TKN_DIV: return "/";
    case INPT_TKN_POWER: return "^";
    case INPT_TKN_EQUAL: return "=";
    case INPT_TKN_COMMA: return ",";
    case INPT_TKN_COLON: return ":";
    case INPT_TKN_CMP_EQUAL: return "==";
    case INPT_TKN_CMP_NOTEQUAL: return "!=";
    case INPT_TKN_CMP_LSEQUAL: return "<=";
    case INPT_TKN_CMP_GTEQUAL: return ">=";
    case INPT_TKN_CMP_LESS: return "<";
    case INPT_TKN_CMP_GREAT: return ">";
    case INPT_TKN_AND: return "&&";
    case INPT_TKN_OR: return "||";
    default: return "?";
    }
}

bool IsCmpOrLogic(int Kind)
{
    return Kind >= INPT_TKN_CMP_EQUAL && Kind <= INPT_TKN_OR;
}

void PrintNode(const ParseTree *t, int Level, std::string &Buf, std::size_t Size);

/* Whether a child must be wrapped so the printed text parses back into the
 * same tree: an operand of the same arithmetic precedence on the right
 * (operators group to the left), and any comparison, logical operator or
 * assignment below an operator (they group to the right, one level). */
bool NeedsParens(const ParseTree *Parent, const ParseTree *Child, bool IsRight)
{
    // In a-(b-c) both precedences are 1 and the child is on the right, so it is wrapped. In
    // (a-b)-c the child is on the left and the text is a-b-c. A child of lower precedence, as in
    // (a+b)*c, is not decided here but by Level in PrintNode.
    int pp = OperPrecedence(Parent->Kind), cp = OperPrecedence(Child->Kind);
    bool ChildLogic = IsCmpOrLogic(Child->Kind) || Child->Kind == INPT_TKN_EQUAL;
    if (pp != 0)
        return ChildLogic || (IsRight && cp == pp);
    if (IsCmpOrLogic(Parent->Kind))
        return ChildLogic;
    /* '=' binds tighter than && and ||. */
    if (Parent->Kind == INPT_TKN_EQUAL)
        return IsRight && (Child->Kind == INPT_TKN_AND || Child->Kind == INPT_TKN_OR);
    return false;
}

void PrintChild(const ParseTree *Parent, const ParseTree *Child, bool IsRight, int Level, std::string &Buf,
                std::size_t Size)
{
    bool Wrap = Child != nullptr && NeedsParens(Parent, Child, IsRight);
    if (Wrap)
        Buf += "(";
    // Parentheses already isolate the child, so it restarts at level 0; passing Level on could
    // make PrintNode add a second pair.
    PrintNode(Child, Wrap ? 0 : Level, Buf, Size);
    if (Wrap)
        Buf += ")";
}

void PrintNode(const ParseTree *t, int Level, std::string &Buf, std::size_t Size)
{
    if (t == nullptr)
        return;
    // Size is a soft limit: printing stops when fewer than 100 characters remain, and one long
    // string can still run past it. Adding to the length instead of subtracting from Size avoids
    // unsigned wrap-around when Size is below 100; such a call yields just the dots. The check on
    // the last character keeps adjacent cut-off nodes from repeating them.
    if (Buf.size() + 100 > Size) {
        if (Buf.empty() || Buf.back() != '.')
            Buf += "...";
        return;
    }
    int Kind = t->Kind;
    if (InptIsFuncKind(Kind)) {
        if (Kind == INPT_TKN_USER_FUNC_DEF)
            Buf += "function(";
        else if (Kind == INPT_TKN_USER_PROC_DEF)
            Buf += "procedure(";
        else if (Kind == INPT_TKN_USER_FUNC_CALL) {
            Buf += t->UserFunction != nullptr ? t->UserFunction->Name : "";
            Buf += "(";
        } else {
            Buf += InptPrsrTokenName(Kind, t);
            Buf += "(";
        }
        PrintNode(t->Right, 0, Buf, Size);
        Buf += ")";
        return;
    }
    switch (Kind) {
    case INPT_TKN_PLUS:
    case INPT_TKN_MINUS:
    case INPT_TKN_MULT:
    case INPT_TKN_DIV:
    case INPT_TKN_POWER: {
        int p = OperPrecedence(Kind);
        // Level is the parent's precedence less one. In (a+b)*c the product passes 1, so the sum
        // is wrapped; in (a*b)^c the power passes 2, so the product is wrapped; in a*b+c the sum
        // passes 0 and nothing is.
        bool Wrap = (p == 1 && Level >= 1) || (p == 2 && Level >= 2);
        if (Wrap)
            Buf += "(";
        PrintChild(t, t->Left, false, p - 1, Buf, Size);
        Buf += OperSymbol(Kind);
        PrintChild(t, t->Right, true, p - 1, Buf, Size);
        if (Wrap)
            Buf += ")";
        return;
    }
    case INPT_TKN_UNARMINUS: {
        /* Unary minus binds tighter than every operator below it. */
        bool Wrap = t->Right != nullptr && InptIsBinOpKind(t->Right->Kind);
        // The outer pair is printed in both cases, so a negation keeps its extent inside a larger
        // expression: -x gives (-x) and -(a+b) gives (-(a+b)).
        Buf += Wrap ? "(-(" : "(-";
        PrintNode(t->Right, 0, Buf, Size);
        Buf += Wrap ? "))" : ")";
        return;
    }
    case INPT_TKN_NOT:
        Buf += "!";
        // Without the pair, the negation of a==b would print as !a==b, where the operator seems to
        // apply to a alone.
        if (t->Right != nullptr && InptIsBinOpKind(t->Right->Kind)) {
            Buf += "(";
            PrintNode(t->Right, 0, Buf, Size);
            Buf += ")";
        } else
            PrintNode(t->Right, Level, Buf, Size);
        return;
    case INPT_TKN_NUMBER: {
        char Num[64];
        // %g keeps six significant digits, so 1234567 prints as 1.23457e+06 and the text may not
        // read back as the same number.
        std::snprintf(Num, sizeof(Num), "%g", t->Object != nullptr ? t->Object->U.R : 0.0);
        Buf += Num;
        return;
    }
    case INPT_TKN_PARAMETER:
        Buf += t->Object != nullptr && t->Object->ObjName != nullptr ? t->Object->ObjName : "NONE";
        return;
    case INPT_TKN_STRING:
        Buf += "\"";
        Buf += t->Object != nullptr && IP_IS_STR_OBJ(t->Object) ? t->Object->U.Str : "";
        Buf += "\"";
        return;
    default:
        if (InptIsBinOpKind(Kind)) {
            // These operators have no arithmetic precedence, so the surrounding Level is handed on
            // unchanged to both sides.
            PrintChild(t, t->Left, false, Level, Buf, Size);
            Buf += OperSymbol(Kind);
            PrintChild(t, t->Right, true, Level, Buf, Size);
            return;
        }
        VornFatalError("LocalPrintTree: Undefined ParseTree type to print, exit");
        return;
    }
}

} // namespace

void LocalPrintTree(const ParseTree *Root, int Level, std::string &Buf, std::size_t Size)
{
    PrintNode(Root, Level, Buf, Size);
}

// A given buffer is overwritten, not appended to. With a null Buf the text goes out as an
// information message instead.
void InptPrsrPrintTree(std::string *Buf, const ParseTree *Root, std::size_t Size)
{
    if (Buf != nullptr) {
        Buf->clear();
        LocalPrintTree(Root, 0, *Buf, Size);
        return;
    }
    std::string Text;
    LocalPrintTree(Root, 0, Text, 100000);
    VornInformationMsg(Text.c_str());
}

// The tag is set on the object, not the node, so it is seen through all nodes that share the
// object. The loop follows Right and recurses for Left, so a long chain of statements nested to
// the right does not deepen the stack.
void InptPrsrMarkToBeAssigned(ParseTree *Root)
{
    while (Root != nullptr) {
        int Kind = Root->Kind;
        if (Kind == INPT_TKN_PARAMETER) {
            if (Root->Object != nullptr && IP_IS_UNDEF_OBJ(Root->Object))
                Root->Object->Tags |= IP_OBJ_TO_BE_ASSIGNED_TAG;
            return;
        }
        if (InptIsFuncKind(Kind) || Kind == INPT_TKN_UNARMINUS || Kind == INPT_TKN_NOT) {
            Root = Root->Right;
            continue;
        }
        if (InptIsBinOpKind(Kind)) {
            InptPrsrMarkToBeAssigned(Root->Left);
            Root = Root->Right;
            continue;
        }
        if (Kind == INPT_TKN_NUMBER || Kind == INPT_TKN_STRING || Kind == INPT_TKN_TOKENSTART)
            return;
        VornFatalError("InptPrsrMarkToBeAssigned: Undefined ParseTree type, exit");
        return;
    }
}

// Works on the whole tree under Root and returns the kind of Root, or 0 for a null tree; the
// results of the inner calls are not used.
int RebindVariable(ParseTree *Root, IPObjectStruct *PObj)
{
    if (Root == nullptr)
        return 0;
    int Kind = Root->Kind;
    if ((!InptIsFuncKind(Kind) && !(Kind >= INPT_TKN_PLUS && Kind <= INPT_TKN_TOKENSTART)) ||
        Kind == INPT_TKN_OPENPARA || Kind == INPT_TKN_CLOSPARA || Kind == INPT_TKN_SEMICOLON_TXT) {
        VornFatalError("RebindVariable: Undefined ParseTree type, exit");
        return Kind;
    }
    // Names are compared with case. A rebound node trades its reference on the old object for one
    // on PObj, so the RefCount of PObj grows by one per node. InptEvalCallUserFunc reads that
    // count to find unused parameters.
    if ((Kind == INPT_TKN_PARAMETER || Kind == INPT_TKN_STRING) && Root->Object != nullptr && Root->Object != PObj &&
        Root->Object->ObjName != nullptr && PObj->ObjName != nullptr &&
        std::strcmp(Root->Object->ObjName, PObj->ObjName) == 0) {
        InptUnref(Root->Object);
        Root->Object = InptRef(PObj);
    }
    if (Root->Left != nullptr)
        RebindVariable(Root->Left, PObj);
    if (Root->Right != nullptr)
        RebindVariable(Root->Right, PObj);
    return Kind;
}

// The chain nests to the right: a,b,c is a comma over a and a second comma over b and c, so n goes
// 1, 2, 3 and the loop ends at c. A comma node must have a right child, since its kind is read
// next.
int InptPrsrCountArgs(const ParseTree *Chain)
{
    if (Chain == nullptr)
        return 0;
    int n = 1;
    while (Chain->Kind == INPT_TKN_COMMA) {
        n++;
        Chain = Chain->Right;
    }
    return n;
}

// Index starts at 0 and Count must come from InptPrsrCountArgs. With a,b,c, index 1 steps right
// once to the comma over b and c and takes its Left, b. Index 2 steps right twice and lands on c
// itself, which has no comma above it to strip.
ParseTree *InptPrsrNthArgument(ParseTree *Chain, int Index, int Count)
{
    for (int i = 0; i < Index && Chain != nullptr; i++)
        Chain = Chain->Right;
    if (Chain != nullptr && Index < Count - 1)
        Chain = Chain->Left;
    return Chain;
}
