/* The mapping expressions: lexer, operator-precedence parser, evaluator,
 * printer, derivative and simplifier. */
#include "TarvexDllSurfacesExpr.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

/* A namespace of its own: the sources of a target may be compiled as one. */
namespace vrn_mdlr_srf_expr {

using Node = VrnMdlrSrfExprNodeStruct;

/* Parsing-only kinds, and the mark of a finished operand. */
constexpr int KindOpen = 40, KindClose = 41, KindStart = 100, KindEnd = 101, Finished = 1000;
/* Pending entries of the parse stack, the start marker included.        */
constexpr int MaxStack = 99;
/* The longest number text. */
constexpr std::size_t MaxNumber = 255;

/* The module's state. */
double GlblVars[26] = {};
// The latest parse and derivative error codes; 0 means none. Each public parse or derive call
// overwrites its own code, and the matching error query reads it and sets it back to 0, so a
// second query in a row returns 0.
int GlblParseError = 0, GlblDeriveError = 0;

// A range test, so it relies on the function kinds standing together in the enumeration from ABS
// to TAN. A kind carrying the Finished mark lies outside the range, which is how the parser tells
// a function awaiting its argument from a completed call.
bool IsFunction(int k)
{
    return k >= VRN_MDLR_EXPR_ABS && k <= VRN_MDLR_EXPR_TAN;
}

bool IsBinary(int k)
{
    return k >= VRN_MDLR_EXPR_PLUS && k <= VRN_MDLR_EXPR_POWER;
}

// The new node takes over both subtrees, so a node must never be handed to two parents:
// VrnMdlrSrfExprFree would delete it twice.
Node *NewNode(int Kind, Node *Left = nullptr, Node *Right = nullptr, double Value = 0.0)
{
    // The braces follow the member order of the structure, with Right ahead of Left, unlike the
    // parameter list.
    return new Node{Right, Left, Kind, Value};
}

Node *Number(double v)
{
    return NewNode(VRN_MDLR_EXPR_NUMBER, nullptr, nullptr, v);
}

/* ---- Lexer ---- */

struct Lexer {
    // Must be upper case before the first call to Next: the keywords are compared as capitals and
    // a variable's index is its distance from 'A'. Parse does the conversion.
    std::string Text;
    std::size_t Pos = 0;
    // Kind of the token returned last. It starts as KindStart so that a minus at the very
    // beginning is read as a negation.
    int Previous = KindStart;

    /* The next token: its kind, its value in *Value; 0 on an error.      */
    int Next(double *Value)
    {
        // Scan still needs the previous kind while it works, so Previous is replaced only after it
        // returns.
        int Kind = Scan(Value);
        Previous = Kind;
        return Kind;
    }

private:
    // Matches at Pos without consuming anything. Pos may equal the text length but must not exceed
    // it, or compare throws; a word cut off by the end of the text simply does not match.
    bool Follows(const char *Word) const { return Text.compare(Pos, std::strlen(Word), Word) == 0; }
    int Keyword(const char *Word, int Kind)
    {
        Pos += std::strlen(Word);
        return Kind;
    }
    int Scan(double *Value)
    {
        // Only blanks and tabs are skipped; a line break falls through to the switch and is an
        // error.
        while (Pos < Text.size() && (Text[Pos] == ' ' || Text[Pos] == '\t'))
            Pos++;
        *Value = 0.0;
        // Reaching the end is a token of its own and not 0, because the parser needs it to trigger
        // the last reductions.
        if (Pos >= Text.size())
            return KindEnd;
        const char c = Text[Pos];
        const bool Letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
        // A letter is a variable only if no other letter follows. "E" alone is variable 4, while
        // "EXP" goes on to the keywords and "XY" ends as an error. A digit does not count as a
        // letter, so "X2" gives a variable and then a number.
        if (Letter && (Pos + 1 >= Text.size() || !std::isalpha(static_cast<unsigned char>(Text[Pos + 1])))) {
            Pos++;
            *Value = c - 'A';
            return VRN_MDLR_EXPR_VARIABLE;
        }
        // No sign and no exponent belong to a number: "2E5" is read as 2, the variable E and 5,
        // which the parser then rejects for want of an operator.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            const std::size_t Start = Pos;
            while (Pos < Text.size() && (std::isdigit(static_cast<unsigned char>(Text[Pos])) || Text[Pos] == '.'))
                Pos++;
            if (Pos - Start > MaxNumber)
                return 0;
            // A lone "." gets this far and is rejected here because nothing converts.
            if (std::sscanf(Text.substr(Start, Pos - Start).c_str(), "%lf", Value) != 1)
                return 0;
            return VRN_MDLR_EXPR_NUMBER;
        }
        Pos++;
        switch (c) {
        case '(': return KindOpen;
        case ')': return KindClose;
        case '*': return VRN_MDLR_EXPR_MULT;
        case '+': return VRN_MDLR_EXPR_PLUS;
        case '/': return VRN_MDLR_EXPR_DIV;
        case '^': return VRN_MDLR_EXPR_POWER;
        case '-':
            // A minus is a negation where an operand is still due: at the start, after an
            // operator, after another negation or after "(". So "3-2" subtracts and "3*-2"
            // negates. After a function name it counts as a subtraction, and "sin-1" fails in the
            // parser.
            return Previous == KindStart || IsBinary(Previous) || Previous == VRN_MDLR_EXPR_UNARY_MINUS ||
                           Previous == KindOpen
                       ? VRN_MDLR_EXPR_UNARY_MINUS
                       : VRN_MDLR_EXPR_MINUS;
        case 'A':
            if (Follows("RC")) {
                // "ARC" is consumed first, so the three comparisons below match only the rest of
                // the name.
                Pos += 2;
                if (Follows("COS"))
                    return Keyword("COS", VRN_MDLR_EXPR_ARCCOS);
                if (Follows("SIN"))
                    return Keyword("SIN", VRN_MDLR_EXPR_ARCSIN);
                if (Follows("TAN"))
                    return Keyword("TAN", VRN_MDLR_EXPR_ARCTAN);
                return 0;
            }
            return Follows("BS") ? Keyword("BS", VRN_MDLR_EXPR_ABS) : 0;
        case 'C': return Follows("OS") ? Keyword("OS", VRN_MDLR_EXPR_COS) : 0;
        case 'E': return Follows("XP") ? Keyword("XP", VRN_MDLR_EXPR_EXP) : 0;
        case 'L':
            return Follows("OG") ? Keyword("OG", VRN_MDLR_EXPR_LOG) : Follows("N") ? Keyword("N", VRN_MDLR_EXPR_LN) : 0;
        case 'S':
            if (Follows("IN"))
                return Keyword("IN", VRN_MDLR_EXPR_SIN);
            // "QR" is the beginning of "QRT", so the longer word has to be tried before SQR is
            // accepted; otherwise "SQRT(X)" would leave a stray T behind.
            if (Follows("QR"))
                return Follows("QRT") ? Keyword("QRT", VRN_MDLR_EXPR_SQRT) : Keyword("QR", VRN_MDLR_EXPR_SQR);
            return 0;
        case 'T': return Follows("AN") ? Keyword("AN", VRN_MDLR_EXPR_TAN) : 0;
        default: return 0;
        }
    }
};

/* ---- Parser ---- */

int StackPriority(int k)
{
    if (IsFunction(k))
        return 100;
    switch (k) {
    case VRN_MDLR_EXPR_PLUS:
    case VRN_MDLR_EXPR_MINUS: return 20;
    case VRN_MDLR_EXPR_MULT:
    case VRN_MDLR_EXPR_DIV: return 40;
    case VRN_MDLR_EXPR_POWER: return 60;
    // Above the 50 of an arriving "^", so a negation is completed before the power: "-2^2" is
    // (-2)^2 = 4.
    case VRN_MDLR_EXPR_UNARY_MINUS: return 65;
    // Lower than any operator's arriving priority, so operators pile up on an open parenthesis or
    // the start marker, yet above the 0 of ")" and of the end, which are therefore never pushed.
    case KindOpen:
    case KindStart:
    case KindEnd: return 5;
    default: return 120; /* ")", numbers and variables. */
    }
}

// Each binary operator arrives 10 lower than it stands on the stack, which makes equal operators
// group to the left: "8-3-2" is (8-3)-2 = 3 and "2^3^2" is (2^3)^2 = 64.
int ArrivingPriority(int k)
{
    if (IsFunction(k))
        return 90;
    switch (k) {
    case VRN_MDLR_EXPR_PLUS:
    case VRN_MDLR_EXPR_MINUS: return 10;
    case VRN_MDLR_EXPR_MULT:
    case VRN_MDLR_EXPR_DIV: return 30;
    case VRN_MDLR_EXPR_POWER: return 50;
    // Higher than the 65 a negation has on the stack and the 60 of a power, so "--2" and "2^-3"
    // push the minus and wait for its operand.
    case VRN_MDLR_EXPR_UNARY_MINUS: return 70;
    case KindOpen: return 110;
    case KindStart:
    case KindEnd:
    case KindClose: return 0;
    default: return 110;
    }
}

/* The parse stack: node records, finished operands marked. */
class ParseStack {
public:
    // The stack owns its entries. Parse can therefore return from any error without cleaning up,
    // and on success this frees the start marker left behind.
    ~ParseStack()
    {
        for (Node *n : Entries)
            FreeEntry(n);
    }
    std::vector<Node *> Entries;

    // The mark is an offset added to the kind, so real kinds must stay below Finished. Only
    // entries standing directly on the stack carry it.
    static bool IsFinished(const Node *n) { return n->NodeKind >= Finished; }
    /* The topmost unfinished entry below position Below (exclusive), -1. */
    int Unfinished(int Below) const
    {
        for (int i = Below - 1; i >= 0; i--)
            if (!IsFinished(Entries[i]))
                return i;
        return -1;
    }
    // Must be applied once per node: a second call would add the offset again, and Unmark removes
    // it only once.
    static void Finish(Node *n) { n->NodeKind += Finished; }
    static void Unmark(Node *n)
    {
        if (IsFinished(n))
            n->NodeKind -= Finished;
    }
    /* A node taken off the stack; its operands are already unmarked.     */
    static void FreeEntry(Node *n)
    {
        Unmark(n);
        VrnMdlrSrfExprFree(n);
    }
    /* Entry i taken out (not freed), its mark removed. */
    Node *Take(int i)
    {
        // Removing an entry shifts the later ones down, so callers that take several go from the
        // highest index to the lowest. Unmarking here keeps marked kinds out of the finished tree.
        Node *n = Entries[i];
        Entries.erase(Entries.begin() + i);
        Unmark(n);
        return n;
    }
};

/* The reduction of case 4 with g at index G; 0 or an error code. */
int ReduceOperands(ParseStack &S, int G)
{
    const int H = S.Unfinished(G);
    if (H < 0)
        return VRN_MDLR_EXPR_ERR_PREMATURE_END;
    const int n = static_cast<int>(S.Entries.size()) - 1 - H;
    Node *Lower = S.Entries[H + 1];
    if (n == 1) {
        // A lone operator, function or "(" stands here when its operand never came, as in "2*" or
        // "sin".
        if (Lower->NodeKind != VRN_MDLR_EXPR_NUMBER && Lower->NodeKind != VRN_MDLR_EXPR_VARIABLE)
            return VRN_MDLR_EXPR_ERR_OPERAND_DUE;
        ParseStack::Finish(Lower);
        return 0;
    }
    if (n == 2) {
        // Two entries without a negation: an unclosed parenthesis as in "(2", neighbouring
        // operands as in "2 3", or a function whose argument has no parentheses as in "sin 2".
        if (Lower->NodeKind != VRN_MDLR_EXPR_UNARY_MINUS)
            return Lower->NodeKind == KindOpen ? VRN_MDLR_EXPR_ERR_PARENS : VRN_MDLR_EXPR_ERR_NO_OPERATOR;
        if (!ParseStack::IsFinished(S.Entries[H + 2]))
            return VRN_MDLR_EXPR_ERR_OPERAND_DUE;
        Lower->Right = S.Take(H + 2);
        ParseStack::Finish(Lower);
        return 0;
    }
    if (n == 3) {
        Node *Op = S.Entries[H + 2];
        // The middle entry has to be the pending operator, with both neighbours completed;
        // anything else would link half-built nodes into the tree.
        if (ParseStack::IsFinished(Op) || !IsBinary(Op->NodeKind) || !ParseStack::IsFinished(Lower) ||
            !ParseStack::IsFinished(S.Entries[H + 3]))
            return VRN_MDLR_EXPR_ERR_MISPLACED_OPERATOR;
        // The right operand goes first, since taking H + 1 would move it. Op stays valid, as the
        // vector holds pointers and only those are moved.
        Op->Right = S.Take(H + 3);
        Op->Left = S.Take(H + 1);
        ParseStack::Finish(Op);
        return 0;
    }
    /* Operands side by side under one operator: no reduction can make    */
    /* progress here.                                                       */
    return VRN_MDLR_EXPR_ERR_NO_OPERATOR;
}

// Shift and reduce over one stack. For "1+2*3" the "*" arrives with 30 against the 20 of "+" and
// is pushed; the end token then reduces 2*3, next the sum, and leaves the start marker and one
// operand. The caller owns the returned tree; null comes with a code in *Error.
Node *Parse(const char *Text, int *Error)
{
    Lexer Lex;
    // Null text is treated as empty text and ends as a premature end.
    Lex.Text = Text != nullptr ? Text : "";
    for (char &c : Lex.Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ParseStack S;
    // This entry is never marked finished, so Unfinished finds an entry in the loop below and G is
    // at least 0.
    S.Entries.push_back(NewNode(KindStart));
    double Value;
    int Token = Lex.Next(&Value);
    for (;;) {
        if (Token == 0) {
            *Error = VRN_MDLR_EXPR_ERR_UNKNOWN;
            return nullptr;
        }
        const int G = S.Unfinished(static_cast<int>(S.Entries.size()));
        Node *g = S.Entries[G];
        // The comparison uses the topmost unfinished entry, not the top one, because completed
        // operands have no say in grouping.
        if (StackPriority(g->NodeKind) - ArrivingPriority(Token) <= 0) {
            if (static_cast<int>(S.Entries.size()) >= MaxStack) {
                *Error = VRN_MDLR_EXPR_ERR_STACK_FULL;
                return nullptr;
            }
            S.Entries.push_back(NewNode(Token, nullptr, nullptr, Value));
            Token = Lex.Next(&Value);
            continue;
        }
        if (Token == KindClose && g->NodeKind == KindOpen) {
            // The parentheses must enclose exactly one completed operand; "()" has none and stops
            // here.
            if (static_cast<int>(S.Entries.size()) - 1 - G != 1 || !ParseStack::IsFinished(S.Entries[G + 1])) {
                *Error = VRN_MDLR_EXPR_ERR_PARENS;
                return nullptr;
            }
            // The operand sits above the parenthesis and is taken first, so that G still points at
            // the parenthesis.
            Node *Operand = S.Take(G + 1);
            delete S.Take(G);
            // There is an entry below, since the start marker holds index 0 and a parenthesis can
            // only come later.
            Node *Below = S.Entries[G - 1];
            if (IsFunction(Below->NodeKind)) {
                Below->Right = Operand;
                ParseStack::Finish(Below);
            } else {
                // Take removed the mark, so a parenthesized operand needs it again before it goes
                // back on the stack.
                ParseStack::Finish(Operand);
                S.Entries.push_back(Operand);
            }
            Token = Lex.Next(&Value);
            continue;
        }
        if (g->NodeKind == KindStart && (Token == KindClose || Token == KindEnd)) {
            // Exactly the marker and one operand may remain. Empty text leaves the marker alone
            // and reports a premature end; a ")" here has no partner.
            if (Token == KindClose || S.Entries.size() != 2) {
                *Error = Token == KindClose ? VRN_MDLR_EXPR_ERR_PARENS : VRN_MDLR_EXPR_ERR_PREMATURE_END;
                return nullptr;
            }
            return S.Take(1);
        }
        // The token is not consumed: the loop compares it again with the entry now exposed. A
        // successful reduction turns an unfinished entry into a finished one, so the repetition
        // comes to an end.
        if (const int e = ReduceOperands(S, G)) {
            *Error = e;
            return nullptr;
        }
    }
}

/* ---- Printer ---- */

const char *FunctionName(int k)
{
    // Indexed by the distance from ABS, so the entries must follow the enumeration. LN is answered
    // separately and its table entry is not used.
    static const char *Names[] = {"abs", "arccos", "arcsin", "arctan", "cos",  "exp",
                                  "log", "log",    "sin",    "sqr",    "sqrt", "tan"};
    return k == VRN_MDLR_EXPR_LN ? "ln" : Names[k - VRN_MDLR_EXPR_ABS];
}

/* A number as text the lexer reads back to the same value: all digits, */
/* and an exponent written as a power of ten.                            */
std::string NumberText(double v)
{
    char Buf[64];
    /* The fewest digits that give the value back. */
    for (int Digits = 15; Digits <= 17; Digits++) {
        // 0.1 is settled with 15 digits as "0.1", while 1/3 needs 16, because 15 threes read back
        // as a different value.
        std::snprintf(Buf, sizeof Buf, "%.*g", Digits, v);
        if (std::strtod(Buf, nullptr) == v)
            break;
    }
    std::string T = Buf;
    const std::size_t e = T.find_first_of("eE");
    if (e == std::string::npos)
        return T;
    // The lexer knows no exponent notation, so 1e-07 becomes "(1*10^-7)". The parentheses keep it
    // one operand beside "^" or "/".
    return "(" + T.substr(0, e) + "*10^" + std::to_string(std::atoi(T.c_str() + e + 1)) + ")";
}

/* Level: 0 anywhere, 1 below * and / and right of - (a sum needs       */
/* parentheses), 2 below ^ and right of / (a product too), 3 right of ^ */
/* and below a negation (a power too).                                    */
void Print(const Node *n, int Level, std::string &Out)
{
    if (n == nullptr)
        return;
    const int k = n->NodeKind;
    if (IsFunction(k)) {
        Out += FunctionName(k);
        Out += "(";
        Print(n->Right, 0, Out);
        Out += ")";
        return;
    }
    switch (k) {
    case VRN_MDLR_EXPR_PLUS:
    case VRN_MDLR_EXPR_MINUS:
    case VRN_MDLR_EXPR_MULT:
    case VRN_MDLR_EXPR_DIV: {
        const bool Sum = k == VRN_MDLR_EXPR_PLUS || k == VRN_MDLR_EXPR_MINUS;
        const int Own = Sum ? 0 : 1;
        // With Own 0 for sums and 1 for products, a product inside a sum stays bare and a sum
        // inside a product is enclosed: A*(B+C) calls this with Level 1 for the sum, and 1 > 0.
        const bool Open = Level > Own;
        if (Open)
            Out += "(";
        Print(n->Left, Own, Out);
        Out += "+-*/"[k - VRN_MDLR_EXPR_PLUS];
        // Only "-" and "/" raise the level on the right: A-(B-C) keeps its parentheses, whereas
        // A+(B-C) is printed as A+B-C and is grouped differently when read again.
        Print(n->Right, k == VRN_MDLR_EXPR_MINUS || k == VRN_MDLR_EXPR_DIV ? Own + 1 : Own, Out);
        if (Open)
            Out += ")";
        return;
    }
    case VRN_MDLR_EXPR_POWER: {
        const bool Open = Level > 2;
        if (Open)
            Out += "(";
        Print(n->Left, 2, Out);
        Out += "^";
        // Powers group to the left when read, so one on the right must be enclosed: A^(B^C) keeps
        // its parentheses and (A^B)^C loses them.
        Print(n->Right, 3, Out);
        if (Open)
            Out += ")";
        return;
    }
    case VRN_MDLR_EXPR_UNARY_MINUS:
        /* The negation binds tighter than any operator: an operator       */
        /* operand keeps its parentheses.                                   */
        Out += "(-";
        Print(n->Right, 3, Out);
        Out += ")";
        return;
    case VRN_MDLR_EXPR_NUMBER: Out += NumberText(n->Value); return;
    case VRN_MDLR_EXPR_VARIABLE: Out += static_cast<char>('A' + static_cast<int>(n->Value)); return;
    default: return;
    }
}

/* ---- Derivative ---- */

Node *Copy(const Node *n)
{
    return VrnMdlrSrfExprCopy(n);
}

// Functions and negations keep their argument in Right and leave Left null; the evaluator, the
// printer and the derivative rely on this.
Node *Func(int k, Node *Arg)
{
    return NewNode(k, nullptr, Arg);
}

// Builds a new tree that shares no node with n: operands reused from n are copied, while
// derivatives just computed are linked in directly. Null means failure, with *Error set by the
// rule that failed, or left alone for a null tree.
Node *Derive(const Node *n, int Var, int *Error)
{
    if (n == nullptr)
        return nullptr;
    const Node *u = n->Right;
    // Applies the chain rule, Outer * u'. It takes over Outer, which is built before u is derived,
    // and must free it if that fails.
    auto Chain = [&](Node *Outer) -> Node * {
        Node *du = Derive(u, Var, Error);
        if (du == nullptr) {
            VrnMdlrSrfExprFree(Outer);
            return nullptr;
        }
        return NewNode(VRN_MDLR_EXPR_MULT, Outer, du);
    };
    switch (n->NodeKind) {
    // Fails for any argument, even one without variables.
    case VRN_MDLR_EXPR_ABS: *Error = VRN_MDLR_EXPR_ERR_ABS; return nullptr;
    case VRN_MDLR_EXPR_ARCCOS:
    case VRN_MDLR_EXPR_ARCSIN: {
        // The derivative of arcsin is (1 - u^2)^-0.5 * u'; arccos differs only by the negation
        // added below.
        Node *Root = NewNode(VRN_MDLR_EXPR_POWER,
                             NewNode(VRN_MDLR_EXPR_MINUS, Number(1.0), Func(VRN_MDLR_EXPR_SQR, Copy(u))), Number(-0.5));
        return Chain(n->NodeKind == VRN_MDLR_EXPR_ARCCOS ? Func(VRN_MDLR_EXPR_UNARY_MINUS, Root) : Root);
    }
    case VRN_MDLR_EXPR_ARCTAN:
        return Chain(NewNode(VRN_MDLR_EXPR_POWER,
                             NewNode(VRN_MDLR_EXPR_PLUS, Number(1.0), Func(VRN_MDLR_EXPR_SQR, Copy(u))), Number(-1.0)));
    case VRN_MDLR_EXPR_COS: return Chain(Func(VRN_MDLR_EXPR_UNARY_MINUS, Func(VRN_MDLR_EXPR_SIN, Copy(u))));
    case VRN_MDLR_EXPR_SIN: return Chain(Func(VRN_MDLR_EXPR_COS, Copy(u)));
    case VRN_MDLR_EXPR_EXP: return Chain(Func(VRN_MDLR_EXPR_EXP, Copy(u)));
    case VRN_MDLR_EXPR_LN:
    case VRN_MDLR_EXPR_LOG:
    case VRN_MDLR_EXPR_TAN: {
        Node *du = Derive(u, Var, Error);
        if (du == nullptr)
            return nullptr;
        if (n->NodeKind == VRN_MDLR_EXPR_TAN)
            return NewNode(VRN_MDLR_EXPR_DIV, du, Func(VRN_MDLR_EXPR_SQR, Func(VRN_MDLR_EXPR_COS, Copy(u))));
        Node *q = NewNode(VRN_MDLR_EXPR_DIV, du, Copy(u));
        // For base ten, u'/u is scaled by log10(e), about 0.434.
        return n->NodeKind == VRN_MDLR_EXPR_LN ? q : NewNode(VRN_MDLR_EXPR_MULT, q, Number(std::log10(M_E)));
    }
    case VRN_MDLR_EXPR_SQR: {
        Node *du = Derive(u, Var, Error);
        return du != nullptr ? NewNode(VRN_MDLR_EXPR_MULT, Number(2.0), NewNode(VRN_MDLR_EXPR_MULT, Copy(u), du))
                             : nullptr;
    }
    case VRN_MDLR_EXPR_SQRT:
        return Chain(NewNode(VRN_MDLR_EXPR_MULT, Number(0.5), NewNode(VRN_MDLR_EXPR_POWER, Copy(u), Number(-0.5))));
    case VRN_MDLR_EXPR_PLUS:
    case VRN_MDLR_EXPR_MINUS:
    case VRN_MDLR_EXPR_MULT:
    case VRN_MDLR_EXPR_DIV: {
        Node *da = Derive(n->Left, Var, Error);
        // The right side is derived only if the left one succeeded. If the right one fails, da is
        // already built and is freed below; freeing null does nothing.
        Node *db = da != nullptr ? Derive(n->Right, Var, Error) : nullptr;
        if (db == nullptr) {
            VrnMdlrSrfExprFree(da);
            return nullptr;
        }
        const Node *a = n->Left, *b = n->Right;
        switch (n->NodeKind) {
        case VRN_MDLR_EXPR_PLUS:
        case VRN_MDLR_EXPR_MINUS: return NewNode(n->NodeKind, da, db);
        case VRN_MDLR_EXPR_MULT:
            return NewNode(VRN_MDLR_EXPR_PLUS, NewNode(VRN_MDLR_EXPR_MULT, Copy(a), db),
                           NewNode(VRN_MDLR_EXPR_MULT, da, Copy(b)));
        default:
            return NewNode(VRN_MDLR_EXPR_DIV,
                           NewNode(VRN_MDLR_EXPR_MINUS, NewNode(VRN_MDLR_EXPR_MULT, da, Copy(b)),
                                   NewNode(VRN_MDLR_EXPR_MULT, Copy(a), db)),
                           Func(VRN_MDLR_EXPR_SQR, Copy(b)));
        }
    }
    case VRN_MDLR_EXPR_POWER: {
        /* A constant exponent n: (n * a^(n - 1)) * a'.                    */
        if (VrnMdlrSrfExprHasVar(n->Right, -1)) {
            *Error = VRN_MDLR_EXPR_ERR_POWER;
            return nullptr;
        }
        Node *da = Derive(n->Left, Var, Error);
        if (da == nullptr)
            return nullptr;
        // The subtraction is left in the tree for the simplifier to fold. X^3 gives (3*X^(3-1))*1,
        // which becomes X^2*3 in the first pass.
        Node *Less = NewNode(VRN_MDLR_EXPR_MINUS, Copy(n->Right), Number(1.0));
        return NewNode(VRN_MDLR_EXPR_MULT,
                       NewNode(VRN_MDLR_EXPR_MULT, Copy(n->Right), NewNode(VRN_MDLR_EXPR_POWER, Copy(n->Left), Less)),
                       da);
    }
    case VRN_MDLR_EXPR_UNARY_MINUS: {
        Node *du = Derive(u, Var, Error);
        return du != nullptr ? Func(VRN_MDLR_EXPR_UNARY_MINUS, du) : nullptr;
    }
    case VRN_MDLR_EXPR_NUMBER: return Number(0.0);
    case VRN_MDLR_EXPR_VARIABLE: return Number(static_cast<int>(n->Value) == Var ? 1.0 : 0.0);
    default: return Number(0.0);
    }
}

/* ---- Simplifier ---- */

bool IsNumber(const Node *n, double v)
{
    return n != nullptr && n->NodeKind == VRN_MDLR_EXPR_NUMBER && n->Value == v;
}

/* Rule 2's rotations of the + or * node n, in place. */
void Rotate(Node *n)
{
    // A+(B+C) becomes C+(A+B), and (A+B)+C becomes (B+C)+A, so repeated passes bring different
    // operands together. (2+X)+3 turns into (X+3)+2 and in the next pass into (3+2)+X, where 3+2
    // folds to 5. Only pointers move; no node is created or freed.
    const int k = n->NodeKind;
    if (Node *R = n->Right; R != nullptr && R->NodeKind == k) {
        Node *OldLeft = n->Left;
        n->Left = R->Right;
        R->Right = R->Left;
        R->Left = OldLeft;
    }
    if (Node *L = n->Left; L != nullptr && L->NodeKind == k) {
        Node *OldRight = n->Right;
        n->Right = L->Left;
        L->Left = L->Right;
        L->Right = OldRight;
    }
}

Node *Simplify(Node *n, bool *Changed);

Node *Binary(int k, Node *a, Node *b, bool *Changed)
{
    // Works on copies because Simplify may rearrange its input; a and b stay with the caller's
    // tree, and the temporary node is freed once the result exists.
    Node *r = NewNode(k, Copy(a), Copy(b));
    Node *s = Simplify(r, Changed);
    VrnMdlrSrfExprFree(r);
    return s;
}

/* One pass over n (which rule 2 may rearrange); a new tree. */
Node *Simplify(Node *n, bool *Changed)
{
    if (n == nullptr)
        return nullptr;
    const int k = n->NodeKind;
    // A subtree without variables folds to its value. Plain numbers are excluded, or every pass
    // would report a change and VrnMdlrSrfExprDerive would run to its limit.
    if (k != VRN_MDLR_EXPR_NUMBER && !VrnMdlrSrfExprHasVar(n, -1)) {
        *Changed = true;
        return Number(VrnMdlrSrfExprEval(n));
    }
    // A rotation does not set Changed, so an unchanged pass is no proof that the next one will
    // find nothing. Left and Right must be read after this, as it may swap them.
    if (k == VRN_MDLR_EXPR_PLUS || k == VRN_MDLR_EXPR_MULT)
        Rotate(n);
    Node *a = n->Left, *b = n->Right;
    auto Done = [Changed](Node *r) {
        *Changed = true;
        return r;
    };
    switch (k) {
    // The rules dereference a and b directly, so a binary node must have both operands, as the
    // parser and Derive build them.
    case VRN_MDLR_EXPR_PLUS:
        if (IsNumber(b, 0.0))
            return Done(Simplify(a, Changed));
        if (IsNumber(a, 0.0))
            return Done(Simplify(b, Changed));
        if (VrnMdlrSrfExprEqual(a, b))
            return Done(NewNode(VRN_MDLR_EXPR_MULT, Simplify(a, Changed), Number(2.0)));
        if (b->NodeKind == VRN_MDLR_EXPR_UNARY_MINUS)
            return Done(Binary(VRN_MDLR_EXPR_MINUS, a, b->Right, Changed));
        // The operands trade places here: (-A)+B becomes B-A.
        if (a->NodeKind == VRN_MDLR_EXPR_UNARY_MINUS)
            return Done(Binary(VRN_MDLR_EXPR_MINUS, b, a->Right, Changed));
        break;
    case VRN_MDLR_EXPR_MINUS:
        if (IsNumber(b, 0.0))
            return Done(Simplify(a, Changed));
        if (VrnMdlrSrfExprEqual(a, b))
            return Done(Number(0.0));
        if (b->NodeKind == VRN_MDLR_EXPR_UNARY_MINUS)
            return Done(Binary(VRN_MDLR_EXPR_PLUS, a, b->Right, Changed));
        break;
    case VRN_MDLR_EXPR_MULT:
        if (IsNumber(b, 1.0))
            return Done(Simplify(a, Changed));
        if (IsNumber(b, 0.0))
            return Done(Number(0.0));
        if (IsNumber(a, 1.0))
            return Done(Simplify(b, Changed));
        if (IsNumber(a, 0.0))
            return Done(Number(0.0));
        if (VrnMdlrSrfExprEqual(a, b))
            return Done(Func(VRN_MDLR_EXPR_SQR, Simplify(a, Changed)));
        break;
    case VRN_MDLR_EXPR_DIV:
        if (IsNumber(b, 1.0))
            return Done(Simplify(a, Changed));
        if (IsNumber(a, 0.0))
            return Done(Number(0.0));
        if (VrnMdlrSrfExprEqual(a, b))
            return Done(Number(1.0));
        break;
    case VRN_MDLR_EXPR_POWER:
        if (IsNumber(b, 0.0))
            return Done(Number(1.0));
        if (IsNumber(b, 1.0))
            return Done(Simplify(a, Changed));
        break;
    case VRN_MDLR_EXPR_UNARY_MINUS:
        if (b != nullptr && b->NodeKind == VRN_MDLR_EXPR_UNARY_MINUS)
            return Done(Simplify(b->Right, Changed));
        break;
    default: break;
    }
    // No rule applied: the node is rebuilt from simplified operands. Value goes along because for
    // a variable it is the index.
    return NewNode(k, Simplify(a, Changed), Simplify(b, Changed), n->Value);
}

} // namespace vrn_mdlr_srf_expr

// The caller owns the tree and releases it with VrnMdlrSrfExprFree. Null means an error, which
// VrnMdlrSrfExprParseError then reports.
VrnMdlrSrfExprNodeStruct *VrnMdlrSrfExprParse(const char *Text)
{
    vrn_mdlr_srf_expr::GlblParseError = 0;
    int Error = 0;
    vrn_mdlr_srf_expr::Node *Tree = vrn_mdlr_srf_expr::Parse(Text, &Error);
    vrn_mdlr_srf_expr::GlblParseError = Error;
    return Tree;
}

double VrnMdlrSrfExprEval(const VrnMdlrSrfExprNodeStruct *n)
{
    if (n == nullptr)
        return 0.0;
    // The right operand is evaluated once, ahead of the switch, as all functions and operators use
    // it; leaves have none and get 0.
    const double r = n->Right != nullptr ? VrnMdlrSrfExprEval(n->Right) : 0.0;
    switch (n->NodeKind) {
    case VRN_MDLR_EXPR_ABS: return std::fabs(r);
    case VRN_MDLR_EXPR_ARCCOS: return std::acos(r);
    case VRN_MDLR_EXPR_ARCSIN: return std::asin(r);
    case VRN_MDLR_EXPR_ARCTAN: return std::atan(r);
    case VRN_MDLR_EXPR_COS: return std::cos(r);
    case VRN_MDLR_EXPR_EXP: return std::exp(r);
    case VRN_MDLR_EXPR_LN: return std::log(r);
    case VRN_MDLR_EXPR_LOG: return std::log10(r);
    case VRN_MDLR_EXPR_SIN: return std::sin(r);
    case VRN_MDLR_EXPR_SQR: return r * r;
    case VRN_MDLR_EXPR_SQRT: return std::sqrt(r);
    case VRN_MDLR_EXPR_TAN: return std::tan(r);
    case VRN_MDLR_EXPR_PLUS: return VrnMdlrSrfExprEval(n->Left) + r;
    case VRN_MDLR_EXPR_MINUS: return VrnMdlrSrfExprEval(n->Left) - r;
    case VRN_MDLR_EXPR_MULT: return VrnMdlrSrfExprEval(n->Left) * r;
    case VRN_MDLR_EXPR_DIV: return VrnMdlrSrfExprEval(n->Left) / r;
    case VRN_MDLR_EXPR_POWER: return std::pow(VrnMdlrSrfExprEval(n->Left), r);
    case VRN_MDLR_EXPR_UNARY_MINUS: return -r;
    case VRN_MDLR_EXPR_NUMBER: return n->Value;
    case VRN_MDLR_EXPR_VARIABLE: {
        const int i = static_cast<int>(n->Value);
        // An index outside the 26 variables yields 0 and does not read past the array.
        return i >= 0 && i < 26 ? vrn_mdlr_srf_expr::GlblVars[i] : 0.0;
    }
    default: return 0.0;
    }
}

// The values are shared by all trees: 0 stands for A and 25 for Z, and a value holds until it is
// set again. Other indices are ignored.
void VrnMdlrSrfExprSetVar(double Value, int Index)
{
    if (Index >= 0 && Index <= 25)
        vrn_mdlr_srf_expr::GlblVars[Index] = Value;
}

void VrnMdlrSrfExprFree(VrnMdlrSrfExprNodeStruct *Tree)
{
    if (Tree == nullptr)
        return;
    VrnMdlrSrfExprFree(Tree->Left);
    VrnMdlrSrfExprFree(Tree->Right);
    delete Tree;
}

VrnMdlrSrfExprNodeStruct *VrnMdlrSrfExprCopy(const VrnMdlrSrfExprNodeStruct *Tree)
{
    if (Tree == nullptr)
        return nullptr;
    return vrn_mdlr_srf_expr::NewNode(Tree->NodeKind, VrnMdlrSrfExprCopy(Tree->Left), VrnMdlrSrfExprCopy(Tree->Right),
                                      Tree->Value);
}

bool VrnMdlrSrfExprPrint(const VrnMdlrSrfExprNodeStruct *Tree, char *Buffer, std::size_t Size)
{
    std::string Text;
    vrn_mdlr_srf_expr::Print(Tree, 0, Text);
    // Without a buffer the text goes to standard output, and Size is ignored.
    if (Buffer == nullptr) {
        std::fputs(Text.c_str(), stdout);
        return true;
    }
    if (Size == 0)
        return Text.empty();
    // One byte is kept for the terminator. "A+B*C" with Size 4 stores "A+B" and returns false,
    // which tells the caller that the text was cut.
    const std::size_t n = std::min(Text.size(), Size - 1);
    std::memcpy(Buffer, Text.data(), n);
    Buffer[n] = '\0';
    return n == Text.size();
}

VrnMdlrSrfExprNodeStruct *VrnMdlrSrfExprDerive(const VrnMdlrSrfExprNodeStruct *Tree, int Index)
{
    vrn_mdlr_srf_expr::GlblDeriveError = 0;
    int Error = 0;
    vrn_mdlr_srf_expr::Node *d = vrn_mdlr_srf_expr::Derive(Tree, Index, &Error);
    if (d == nullptr) {
        vrn_mdlr_srf_expr::GlblDeriveError = Error;
        return nullptr;
    }
    /* Until a pass changes nothing, then ten passes more (the rules      */
    /* shrink the tree, so a bound is never reached in practice).          */
    for (int Calm = 0, Passes = 0; Calm <= 10 && Passes < 1000; Passes++) {
        bool Changed = false;
        vrn_mdlr_srf_expr::Node *s = vrn_mdlr_srf_expr::Simplify(d, &Changed);
        // Simplify returns a separate tree, so the previous one is freed after each pass.
        VrnMdlrSrfExprFree(d);
        d = s;
        Calm = Changed ? 0 : Calm + 1;
    }
    return d;
}

VrnMdlrSrfExprNodeStruct *VrnMdlrSrfExprSimplify(const VrnMdlrSrfExprNodeStruct *Tree, bool *Changed)
{
    bool Local = false;
    // The simplifier rearranges its input, so it gets a copy and the caller's tree stays as it
    // was. *Changed is only ever set to true; the caller must clear it beforehand.
    vrn_mdlr_srf_expr::Node *Work = VrnMdlrSrfExprCopy(Tree);
    vrn_mdlr_srf_expr::Node *s = vrn_mdlr_srf_expr::Simplify(Work, Changed != nullptr ? Changed : &Local);
    VrnMdlrSrfExprFree(Work);
    return s;
}

bool VrnMdlrSrfExprEqual(const VrnMdlrSrfExprNodeStruct *A, const VrnMdlrSrfExprNodeStruct *B)
{
    if (A == nullptr || B == nullptr)
        return A == B;
    if (A->NodeKind != B->NodeKind)
        return false;
    switch (A->NodeKind) {
    case VRN_MDLR_EXPR_NUMBER:
    case VRN_MDLR_EXPR_VARIABLE: return A->Value == B->Value;
    case VRN_MDLR_EXPR_PLUS:
    case VRN_MDLR_EXPR_MULT:
        // Sums and products also match with their operands swapped, so A+B equals B+A. Grouping
        // still counts: A+(B+C) and (A+B)+C are different here.
        if (VrnMdlrSrfExprEqual(A->Left, B->Right) && VrnMdlrSrfExprEqual(A->Right, B->Left))
            return true;
        [[fallthrough]];
    default: return VrnMdlrSrfExprEqual(A->Left, B->Left) && VrnMdlrSrfExprEqual(A->Right, B->Right);
    }
}

bool VrnMdlrSrfExprHasVar(const VrnMdlrSrfExprNodeStruct *Tree, int Index)
{
    if (Tree == nullptr)
        return false;
    // A negative Index matches any variable; the simplifier and the power rule use that to
    // recognize constant subtrees.
    if (Tree->NodeKind == VRN_MDLR_EXPR_VARIABLE)
        return Index < 0 || static_cast<int>(Tree->Value) == Index;
    return VrnMdlrSrfExprHasVar(Tree->Left, Index) || VrnMdlrSrfExprHasVar(Tree->Right, Index);
}

int VrnMdlrSrfExprParseError()
{
    const int e = vrn_mdlr_srf_expr::GlblParseError;
    vrn_mdlr_srf_expr::GlblParseError = 0;
    return e;
}

int VrnMdlrSrfExprDeriveError()
{
    const int e = vrn_mdlr_srf_expr::GlblDeriveError;
    vrn_mdlr_srf_expr::GlblDeriveError = 0;
    return e;
}
