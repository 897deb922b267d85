/* Operator-precedence parser: one statement up to its ';' into a ParseTree.
 * Stack entries holding a finished expression carry kind + 1200. */
#include <string>
#include <utility>
#include <vector>

#include "inpt_prsr.h"

namespace {

// Turns the tokens of one statement into an expression tree by shifting and reducing on a single
// shared stack. The main loop weighs the topmost unfinished entry against the arriving token
// through two priority tables, then either pushes the token or folds entries into a parent node.
// Syntax errors are recorded, then thrown as ParseFail to ParseFrom, which frees the stack and
// returns NULL. The stack and the constant names are shared, so one parse must end before another
// begins.
std::vector<ParseTree *> GlblStack;

bool IsFinished(const ParseTree *t)
{
    return t->Kind >= INPT_TKN_FINISHED;
}

// Priority of an entry already on the stack. An operator ranked higher here than in
// ArrivingThreshold groups to the left: a - b - c meets 80 > 70 and reduces a - b first. Equal
// values, as for ',' and the comparisons, group to the right.
int StackPriority(int Kind)
{
    if (Kind >= INPT_TKN_USER_FUNC_DEF && Kind <= 898)
        return 160;
    switch (Kind) {
    case INPT_TKN_PLUS:
    case INPT_TKN_MINUS: return 80;
    case INPT_TKN_MULT:
    case INPT_TKN_DIV: return 100;
    case INPT_TKN_POWER: return 120;
    case INPT_TKN_UNARMINUS:
    case INPT_TKN_NOT: return 125;
    case INPT_TKN_EQUAL:
    case INPT_TKN_CMP_EQUAL:
    case INPT_TKN_CMP_NOTEQUAL:
    case INPT_TKN_CMP_LSEQUAL:
    case INPT_TKN_CMP_GTEQUAL:
    case INPT_TKN_CMP_LESS:
    case INPT_TKN_CMP_GREAT: return 55;
    case INPT_TKN_COMMA: return 30;
    case INPT_TKN_COLON: return 40;
    case INPT_TKN_AND:
    case INPT_TKN_OR: return 50;
    case INPT_TKN_OPENPARA: return 20;
    case INPT_TKN_CLOSPARA: return 180;
    case INPT_TKN_NUMBER:
    case INPT_TKN_PARAMETER:
    case INPT_TKN_STRING: return 180;
    case INPT_TKN_TOKENSTART:
    case INPT_TKN_TOKENEND: return 10;
    default: return 0;
    }
}

// '(' arrives with 170, above a function's 160, so it is shifted onto the function name. An
// operand's 180 on the stack exceeds every value here, so an operand is finished before whatever
// follows. The end token takes the default 0 and so reduces the pending operators.
int ArrivingThreshold(int Kind)
{
    if (Kind >= INPT_TKN_USER_FUNC_DEF && Kind <= 898)
        return 150;
    switch (Kind) {
    case INPT_TKN_PLUS:
    case INPT_TKN_MINUS: return 70;
    case INPT_TKN_MULT:
    case INPT_TKN_DIV: return 90;
    case INPT_TKN_POWER: return 110;
    // Above the 120 of a stacked '^', so the sign in a ^ -b is shifted. Its own stack value 125
    // beats the 110 of an arriving '^', so -a ^ b becomes (-a) ^ b.
    case INPT_TKN_UNARMINUS:
    case INPT_TKN_NOT: return 130;
    case INPT_TKN_EQUAL:
    case INPT_TKN_CMP_EQUAL:
    case INPT_TKN_CMP_NOTEQUAL:
    case INPT_TKN_CMP_LSEQUAL:
    case INPT_TKN_CMP_GTEQUAL:
    case INPT_TKN_CMP_LESS:
    case INPT_TKN_CMP_GREAT: return 55;
    case INPT_TKN_COMMA: return 30;
    case INPT_TKN_COLON: return 40;
    case INPT_TKN_AND:
    case INPT_TKN_OR: return 50;
    case INPT_TKN_OPENPARA: return 170;
    case INPT_TKN_CLOSPARA: return 15;
    case INPT_TKN_NUMBER:
    case INPT_TKN_PARAMETER:
    case INPT_TKN_STRING: return 170;
    default: return 0;
    }
}

bool InptPrsrTestPrecedence(int StackKind, int Arriving)
{
    if (StackKind >= INPT_TKN_FINISHED || Arriving >= INPT_TKN_FINISHED)
        return false;
    return StackPriority(StackKind) > ArrivingThreshold(Arriving);
}

ParseTree *NewNode(int Kind)
{
    ParseTree *t = InptPrsrAllocNode();
    t->Kind = Kind;
    return t;
}

/* Frees a stack entry: finished entries own a whole tree. */
void FreeStackEntry(ParseTree *t)
{
    if (IsFinished(t))
        t->Kind -= INPT_TKN_FINISHED;
    InptPrsrFreeTree(t);
}

void ClearStack()
{
    for (ParseTree *t : GlblStack)
        FreeStackEntry(t);
    GlblStack.clear();
}

struct ParseFail {};

[[noreturn]] void Fail(int Code, const std::string &Detail)
{
    InptSetParseError(Code, Detail);
    throw ParseFail{};
}

const char *EntryName(const ParseTree *t)
{
    return InptPrsrTokenName(t->Kind, t);
}

void Finish(ParseTree *t)
{
    // Plain kinds end at 1025, below the offset 1200, so the two ranges cannot overlap. Finish an
    // entry once only, or Unfinish leaves a wrong kind.
    t->Kind += INPT_TKN_FINISHED;
}

ParseTree *Unfinish(ParseTree *t)
{
    t->Kind -= INPT_TKN_FINISHED;
    return t;
}

bool IsNoArgFunc(int Kind)
{
    return Kind == INPT_TKN_NIL || Kind == INPT_TKN_EXIT || Kind == INPT_TKN_RESET;
}

/* c is ')' meeting the '(' at index Open. */
void ReduceParenthesis(std::size_t Open)
{
    // Two or more finished entries after '(' are expressions side by side with no operator, as in
    // (a b).
    std::size_t NumAbove = GlblStack.size() - Open - 1;
    if (NumAbove > 1)
        Fail(IP_ERR_WRONG_SYNTAX, "");
    ParseTree *Expr = NumAbove == 1 ? GlblStack.back() : nullptr;
    ParseTree *h = GlblStack[Open - 1];
    int hKind = h->Kind;
    // A name before '(' was already finished as an operand, since 180 > 170, so it is no known
    // function.
    if (hKind == INPT_TKN_PARAMETER + INPT_TKN_FINISHED)
        Fail(IP_ERR_UNDEF_FUNC, EntryName(h));

    InptPrsrFreeTree(GlblStack[Open]);
    // Drops '(' and its expression; until Expr is attached to h or pushed back, only this pointer
    // holds it.
    GlblStack.resize(Open);
    if (hKind >= INPT_TKN_NUM_FUNC_BASE && hKind <= 898) {
        if (IsNoArgFunc(hKind)) {
            if (Expr != nullptr) {
                // Back on the stack so that ClearStack frees it after the throw.
                GlblStack.push_back(Expr);
                Fail(IP_ERR_PARAM_FUNC, EntryName(h));
            }
        } else if (Expr == nullptr) {
            /* Built-ins of any argument count (LIST, CTLPT, ...) accept none. */
            const InptBuiltinFuncStruct *Row = InptFindBuiltin(hKind);
            if (Row == nullptr || Row->NumParams != INPT_ANY_PARAMS)
                Fail(IP_ERR_NO_PARAM_FUNC, EntryName(h));
        } else
            h->Right = Unfinish(Expr);
        Finish(h);
    } else if (hKind >= INPT_TKN_USER_FUNC_DEF && hKind <= INPT_TKN_USER_FUNC_CALL) {
        if (Expr != nullptr)
            h->Right = Unfinish(Expr);
        Finish(h);
    } else {
        // Plain grouping leaves no node of its own: the expression takes the place of '(', still
        // finished.
        if (Expr == nullptr)
            Fail(IP_ERR_PARAM_MATCH, "");
        GlblStack.push_back(Expr);
    }
}

/* Reduces the top unfinished entry at index Top. */
void ReduceEntry(std::size_t Top)
{
    ParseTree *T = GlblStack[Top];
    std::size_t NumAbove = GlblStack.size() - Top - 1;
    bool LowerFinished = Top >= 1 && IsFinished(GlblStack[Top - 1]);
    if (NumAbove == 0) {
        if (T->Kind == INPT_TKN_NUMBER || T->Kind == INPT_TKN_PARAMETER || T->Kind == INPT_TKN_STRING) {
            Finish(T);
            return;
        }
        Fail(IP_ERR_PARAM_EXPECT, std::string("Found ") + EntryName(T));
    }
    // Only a prefix operator fits one operand above and none below. An unclosed '(' and a function
    // written without parentheses also end up here.
    if (NumAbove == 1 && !LowerFinished) {
        if (T->Kind == INPT_TKN_UNARMINUS || T->Kind == INPT_TKN_NOT) {
            T->Right = Unfinish(GlblStack.back());
            GlblStack.pop_back();
            Finish(T);
            return;
        }
        if (T->Kind == INPT_TKN_OPENPARA)
            Fail(IP_ERR_PARAM_MATCH, "");
        Fail(IP_ERR_ONE_OPERAND, std::string("Found ") + EntryName(T));
    }
    if (NumAbove == 1 && LowerFinished) {
        if (T->Kind >= INPT_TKN_PLUS && T->Kind <= INPT_TKN_OR && T->Kind != INPT_TKN_UNARMINUS &&
            T->Kind != INPT_TKN_SEMICOLON_TXT) {
            T->Left = Unfinish(GlblStack[Top - 1]);
            T->Right = Unfinish(GlblStack.back());
            // The stack ends in left, T, right: the two pops drop right and T, then T overwrites
            // left.
            GlblStack.pop_back();
            GlblStack.pop_back();
            GlblStack.back() = T;
            Finish(T);
            return;
        }
        Fail(IP_ERR_TWO_OPERAND, std::string("Found Operator ") + EntryName(T));
    }
    Fail(IP_ERR_WRONG_SYNTAX, "");
}

/* The number nodes of the statement being parsed that a constant's name */
/* gave, for the messages that name what the script said.                */
std::vector<std::pair<const ParseTree *, std::string>> GlblConstantNodes;

ParseTree *Shift(int Token, double Value)
{
    ParseTree *t = NewNode(Token);
    switch (Token) {
    case INPT_TKN_NUMBER:
        t->Object = InptRef(IPGenNUMValObject(Value));
        if (!GlblLexConstantName.empty())
            GlblConstantNodes.emplace_back(t, GlblLexConstantName);
        break;
    case INPT_TKN_STRING: t->Object = InptRef(IPGenSTRObject(GlblTokenBuf.c_str())); break;
    case INPT_TKN_PARAMETER: {
        IPObjectStruct *PObj = VornDBGetObjByName(GlblTokenBuf.c_str());
        // An unknown name is entered as an undefined object already while parsing, so the node has
        // an object to refer to.
        if (PObj == nullptr) {
            PObj = IPAllocObject(GlblTokenBuf.c_str(), IP_OBJ_UNDEF, nullptr);
            VornDBInsertObject(PObj);
        }
        t->Object = InptRef(PObj);
        break;
    }
    case INPT_TKN_USER_FUNC_CALL: t->UserFunction = GlblLexUserFunc; break;
    default: break;
    }
    return t;
}

int NextToken(double *Value)
{
    int Token = InptPrsrGetToken(Value);
    if (Token == INPT_TKN_NONE)
        throw ParseFail{};
    return Token;
}

// For 1 + 2 * 3 the '*' is shifted over '+' (80 against 90); the end token then reduces '*' and
// after it '+', leaving the start marker and one finished tree.
ParseTree *InptPrsrParseExpr()
{
    GlblStack.push_back(NewNode(INPT_TKN_TOKENSTART));
    double Value = 0.0;
    int c = NextToken(&Value);
    for (;;) {
        std::size_t Top = GlblStack.size() - 1;
        // The start marker at index 0 is never finished, so the search stops there at the latest.
        while (IsFinished(GlblStack[Top]))
            Top--;
        ParseTree *T = GlblStack[Top];
        if (c == INPT_TKN_CLOSPARA && T->Kind == INPT_TKN_TOKENSTART)
            Fail(IP_ERR_PARAM_MATCH, "");
        if (c == INPT_TKN_TOKENEND && T->Kind == INPT_TKN_TOKENSTART)
            break;
        if (InptPrsrTestPrecedence(T->Kind, c)) {
            if (c == INPT_TKN_CLOSPARA && T->Kind == INPT_TKN_OPENPARA) {
                // The ')' is used up here, so a new token is read. After any other reduction c
                // stays and is weighed against the new top entry.
                ReduceParenthesis(Top);
                c = NextToken(&Value);
            } else
                ReduceEntry(Top);
        } else {
            GlblStack.push_back(Shift(c, Value));
            c = NextToken(&Value);
        }
    }
    // An empty statement leaves 1 entry and "a b" leaves 3; both are errors.
    if (GlblStack.size() != 2 || !IsFinished(GlblStack[1]))
        Fail(IP_ERR_WRONG_SYNTAX, "");
    ParseTree *Result = Unfinish(GlblStack[1]);
    InptPrsrFreeTree(GlblStack[0]);
    // The tree now belongs to the caller; left on the stack it would be freed by the next
    // ClearStack.
    GlblStack.clear();
    return Result;
}

/* Every tree walk recurses along the tree's height, so a statement may nest
 * only so deep (a long operator chain nests once per operator). */
constexpr int MAX_TREE_HEIGHT = 3000;

bool TreeTooHigh(const ParseTree *Root)
{
    // Uses its own list instead of recursion, since the height is what is in doubt. The root
    // counts as 1, so height 3000 passes and 3001 does not.
    std::vector<std::pair<const ParseTree *, int>> Pending;
    if (Root != nullptr)
        Pending.push_back({Root, 1});
    while (!Pending.empty()) {
        auto [t, h] = Pending.back();
        Pending.pop_back();
        if (h > MAX_TREE_HEIGHT)
            return true;
        if (t->Left != nullptr)
            Pending.push_back({t->Left, h + 1});
        if (t->Right != nullptr)
            Pending.push_back({t->Right, h + 1});
    }
    return false;
}

} // namespace

// Matches by node address. The returned text lives in the shared list and is valid only until the
// next parse clears it.
const char *InptPrsrConstantName(const ParseTree *Node)
{
    for (const auto &c : GlblConstantNodes)
        if (c.first == Node)
            return c.second.c_str();
    return nullptr;
}

static ParseTree *ParseFrom(int LastToken);

ParseTree *InptPrsrParseStatement()
{
    return ParseFrom(INPT_TKN_TOKENEND);
}

ParseTree *InptPrsrParseExpression()
{
    return ParseFrom(INPT_TKN_NONE);
}

/* A statement begins after the end of the one before, an expression as   */
/* after an operator: only the latter may begin with a negation.          */
static ParseTree *ParseFrom(int LastToken)
{
    GlblConstantNodes.clear();
    GlblLastToken = LastToken;
    ClearStack();
    try {
        ParseTree *Tree = InptPrsrParseExpr();
        if (TreeTooHigh(Tree)) {
            InptPrsrFreeTree(Tree);
            InptSetParseError(IP_ERR_TOO_DEEP, "more than " + std::to_string(MAX_TREE_HEIGHT) + " levels");
            return nullptr;
        }
        return Tree;
    } catch (const ParseFail &) {
        ClearStack();
        return nullptr;
    } catch (...) {
        // Other exceptions go on to the caller, but the half-built entries are freed first.
        ClearStack();
        throw;
    }
}
