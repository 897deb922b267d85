/* Explicit polynomial texts such as "A^2 + 3*B" to power-basis           */
/* multivariates: the text is parsed with one-letter numeric variables in  */
/* scope, then its terms are read off the parse tree.                      */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "TarvexInterp.h"
#include "inpt_prsr.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_lib.h"

namespace {

// The first test relies on the token codes from INPT_TKN_MULT to INPT_TKN_UNARMINUS being
// contiguous, so a code added between them would be taken as part of a term.
bool IsTermKind(int Kind)
{
    return (Kind >= INPT_TKN_MULT && Kind <= INPT_TKN_UNARMINUS) || Kind == INPT_TKN_NUMBER ||
           Kind == INPT_TKN_PARAMETER;
}

double NumberOf(const ParseTree *Node)
{
    return Node->Object != nullptr && Node->Object->ObjType == IP_OBJ_NUMERIC ? Node->Object->U.R : 0.0;
}

/* The variable's index (its name's first letter from A), -1 when invalid. */
int VariableIndex(const ParseTree *Node, int n)
{
    // Only the first letter counts. With n = 3, C gives 2 and is valid, while D gives 3 and comes
    // back as -1.
    const char *Name = Node->Object != nullptr ? Node->Object->ObjName : nullptr;
    int i = Name != nullptr && *Name != 0 ? Name[0] - 'A' : -1;
    return i >= 0 && i < n ? i : -1;
}

bool Unsupported()
{
    // The false result lets a caller report and fail in one return statement.
    VornNonFatalError("Explicit: Unsupported expression type detected");
    return false;
}

/* Adds the degrees of one term to Deg and multiplies Coef by its factors. */
bool TermOf(std::vector<int> &Deg, double &Coef, const ParseTree *Node, int n)
{
    // Recurses down the factors of one term: 3*A^2*B with n = 2 leaves Coef multiplied by 3 and
    // Deg raised by {2, 1}. Products are not expanded, so a sum inside a factor reaches the
    // default case and is refused. After a false return Deg and Coef may be half updated and must
    // be dropped.
    switch (Node->Kind) {
    case INPT_TKN_MULT: return TermOf(Deg, Coef, Node->Left, n) && TermOf(Deg, Coef, Node->Right, n);
    case INPT_TKN_DIV:
        if (!TermOf(Deg, Coef, Node->Left, n))
            return false;
        // The divisor must be a number node itself; a product or a negated number below the
        // division is refused.
        if (Node->Right->Kind != INPT_TKN_NUMBER) {
            VornNonFatalError("Explicit: Division by constants only");
            return false;
        }
        Coef /= NumberOf(Node->Right);
        return true;
    case INPT_TKN_POWER: {
        // An exponent that is not a plain number becomes -1, so it fails the same range check as a
        // bad value. The base must be a bare variable.
        const int Power = Node->Right->Kind == INPT_TKN_NUMBER ? static_cast<int>(NumberOf(Node->Right)) : -1;
        const int i = Node->Left->Kind == INPT_TKN_PARAMETER ? VariableIndex(Node->Left, n) : -1;
        if (Power < 0 || Power > 99 || i < 0) {
            VornNonFatalError("Explicit: Invalid power expression");
            return false;
        }
        // Degrees add up, so A^2*A reaches 3; the limit of 99 holds for one power, not for the
        // whole term.
        Deg[i] += Power;
        return true;
    }
    case INPT_TKN_UNARMINUS:
        Coef = -Coef;
        return TermOf(Deg, Coef, Node->Right != nullptr ? Node->Right : Node->Left, n);
    case INPT_TKN_NUMBER: Coef *= NumberOf(Node); return true;
    case INPT_TKN_PARAMETER: {
        const int i = VariableIndex(Node, n);
        if (i < 0) {
            VornNonFatalError("Explicit: Unsupported parameter detected");
            return false;
        }
        Deg[i]++;
        return true;
    }
    default: return Unsupported();
    }
}

/* Visits every term of the sums and differences with its sign.           */
template <class Visit> bool ForEachTerm(const ParseTree *Node, double Sign, const Visit &Fn)
{
    // The sign flips only on the right side of a difference: for A - (B - C), A gets +1, B gets -1
    // and C gets +1.
    if (Node->Kind == INPT_TKN_PLUS || Node->Kind == INPT_TKN_MINUS)
        return ForEachTerm(Node->Left, Sign, Fn) &&
               ForEachTerm(Node->Right, Node->Kind == INPT_TKN_PLUS ? Sign : -Sign, Fn);
    // A unary minus at the top of a term is refused here; TermOf meets one only deeper down, as a
    // factor or a dividend.
    if (Node->Kind == INPT_TKN_UNARMINUS || !IsTermKind(Node->Kind))
        return Unsupported();
    return Fn(Node, Sign);
}

IPObjectStruct *TreeToMV(const ParseTree *Root, int n)
{
    // Two walks over the same tree: the first finds the highest degree of each variable, which
    // fixes the size to allocate, and the second fills in the coefficients.
    std::vector<int> MaxDeg(n, 0);
    auto Degrees = [&](const ParseTree *Term, double) {
        std::vector<int> Deg(n, 0);
        double Coef = 1;
        if (!TermOf(Deg, Coef, Term, n))
            return false;
        for (int i = 0; i < n; i++)
            MaxDeg[i] = std::max(MaxDeg[i], Deg[i]);
        return true;
    };
    if (!ForEachTerm(Root, 1.0, Degrees))
        return nullptr;
    // Degree d needs d + 1 coefficients: A^2 + 3*B has degrees {2, 1}, lengths {3, 2} and 6
    // coefficients. An unused variable gets length 1.
    std::vector<int> Lengths(n);
    for (int i = 0; i < n; i++)
        Lengths[i] = MaxDeg[i] + 1;
    MvarMVStruct *MV = MvarMVNew(n, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, Lengths.data());
    if (MV == nullptr)
        return nullptr;
    int Total = 1;
    for (int i = 0; i < n; i++) {
        MV->Orders[i] = Lengths[i];
        Total *= Lengths[i];
    }
    // The second walk only adds, and monomials missing from the text must read 0.
    std::fill(MV->Points[1], MV->Points[1] + Total, 0.0);
    auto Coefs = [&](const ParseTree *Term, double Sign) {
        std::vector<int> Deg(n, 0);
        double Coef = Sign;
        if (!TermOf(Deg, Coef, Term, n))
            return false;
        int Index = 0;
        for (int i = 0; i < n; i++)
            Index += Deg[i] * MV->SubSpaces[i];
        // Adding merges repeated monomials, so A + A stores 2 in one place.
        MV->Points[1][Index] += Coef;
        return true;
    };
    if (!ForEachTerm(Root, 1.0, Coefs)) {
        // No object holds MV yet, so it has to be freed here.
        MvarMVFree(MV);
        return nullptr;
    }
    return IPGenMULTIVARObject(MV);
}

/* Pops the variables' scope on every way out.                             */
struct ScopeGuard {
    // False when the push failed; the destructor must then leave the enclosing scope alone.
    bool Pushed;
    ~ScopeGuard()
    {
        if (Pushed)
            VornDBPopLevel(true);
    }
};

} // namespace

IPObjectStruct *InptEvalMVExplicit(const double *Dim, const char *Text)
{
    // k becomes the position of the highest letter in the text, in either case: "a + C" gives 3.
    // Letters inside longer words count too.
    int k = 0;
    for (const char *c = Text; *c != 0; c++)
        if (std::isalpha(static_cast<unsigned char>(*c)))
            k = std::max(k, std::toupper(static_cast<unsigned char>(*c)) - 'A' + 1);
    if (k == 0) {
        VornNonFatalError("MVExplicit: No variables in expression");
        return nullptr;
    }
    const int n = InptRound(*Dim);
    if (n < k) {
        VornNonFatalError("MVExplicit: Found variable larger than dimension");
        return nullptr;
    }
    IPObjectStruct *Vars = nullptr;
    // Running from the last variable to the first while prepending leaves the list in the order A,
    // B, C. The value 1.0 never reaches the result, as TreeToMV looks at variable names only.
    for (int i = n - 1; i >= 0; i--) {
        const char Name[2] = {static_cast<char>('A' + i), 0};
        IPObjectStruct *v = IPGenNUMValObject(1.0);
        IPSetObjectName(v, Name);
        v->RefCount = 1;
        v->Pnext = Vars;
        Vars = v;
    }
    ScopeGuard Scope{VornDBPushLevel(Vars)};
    if (!Scope.Pushed)
        IPFreeObjectList(Vars);
    /* The text is parsed alone, a ";" line closing it when it has none: */
    /* neither what follows the call nor anything after the text's first */
    /* statement is read, and nothing of it is left to run later.        */
    ParseTree *Tree = nullptr;
    try {
        Tree = InptPrsrParseTextAlone(std::string(Text) + (std::strchr(Text, ';') == nullptr ? "\n;" : ""));
    } catch (const InptUnwindException &) {
        VornNonFatalError("MVExplicit: Incomplete expression");
        return nullptr;
    }
    if (Tree == nullptr)
        return nullptr;
    IPObjectStruct *Result = nullptr;
    try {
        Result = TreeToMV(Tree, n);
    } catch (...) {
        // The tree has no owner that frees it, so an exception such as std::bad_alloc must release
        // it before passing on.
        InptPrsrFreeTree(Tree);
        throw;
    }
    InptPrsrFreeTree(Tree);
    return Result;
}

MvarMVStruct *TarvexExplicitToBzrMV(const char *Text, int Dim)
{
    const double D = Dim;
    IPObjectStruct *PObj = nullptr;
    try {
        // Input that unwinds is turned into a null result, so that this exception does not reach
        // the caller.
        PObj = InptEvalMVExplicit(&D, Text);
    } catch (const InptUnwindException &) {
        PObj = nullptr;
    }
    MvarMVStruct *MV = nullptr;
    if (PObj != nullptr && PObj->ObjType == IP_OBJ_MULTIVAR)
        MV = MvarCnvrtPwr2BzrMV(PObj->U.MultiVars);
    IPFreeObject(PObj);
    return MV;
}
