/* The control procedures IF, WHILE and FOR, the comparison of objects, and
 * the CTLPT and LIST built-ins, which receive their arguments unevaluated. */
#include <cmath>
#include <cstring>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_types.h"
#include "vorn/mdl_lib.h"
#include "vorn/mvar_lib.h"
#include "vorn/trng_lib.h"
#include "vorn/triv_lib.h"

#include "inpt_prsr.h"

namespace {

// Conditions, loop bounds and built-in arguments are evaluated one level below a statement;
// branches and loop bodies run at the statement level itself.
constexpr int CONDITION_DEPTH = INPT_STATEMENT_DEPTH + 1;

// Covers evaluation and parse errors alike. The loops test it to stop, and the reporting code
// tests it so that a later, vaguer message does not replace the first one.
bool ErrorPending()
{
    return InptEvalErrorPending() || InptParseErrorPending();
}

// A difference of exactly Eps already counts as unequal, so Eps must be positive for equal values
// to match.
bool Near(const double *a, const double *b, int n, double Eps)
{
    for (int i = 0; i < n; i++)
        if (std::fabs(a[i] - b[i]) >= Eps)
            return false;
    return true;
}

// Compares coordinates in list order: the same polygon started at another vertex counts as
// different.
bool SamePolys(const IPPolygonStruct *a, const IPPolygonStruct *b, double Eps)
{
    for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext) {
        const IPVertexStruct *va = a->PVertex, *vb = b->PVertex;
        if (IPVrtxListLen(va) != IPVrtxListLen(vb))
            return false;
        // Bounded by the vertex count instead of a NULL end, so the walk also ends on a circular
        // list.
        for (int n = IPVrtxListLen(va); n > 0; n--, va = va->Pnext, vb = vb->Pnext)
            if (!Near(va->Coord, vb->Coord, 3, Eps))
                return false;
    }
    // Both chains must run out together; two polygons against three are unequal even if the first
    // two match.
    return a == nullptr && b == nullptr;
}

/* Free forms of one object, compared member by member by the kernel. */
template <typename T>
bool ChainsSame(const T *a, const T *b, CagdBType (*Same)(const T *, const T *, CagdRType), double Eps)
{
    for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext)
        if (!Same(a, b, Eps))
            return false;
    return a == nullptr && b == nullptr;
}

// Answers an empty string wherever a link is missing, so callers can use the result without a NULL
// test.
const char *VarName(const ParseTree *t)
{
    return t != nullptr && t->Object != nullptr && t->Object->ObjName != nullptr ? t->Object->ObjName : "";
}

} // namespace

// Answers 0 for equal. For numbers and strings, -1 and 1 give the order; where EqualOnly is set, 1
// means merely different and must not be read as greater. Objects of different types fall in the
// second group.
int InptEvalCompareObjects(const IPObjectStruct *a, const IPObjectStruct *b, bool *EqualOnly, double Eps)
{
    *EqualOnly = true;
    if (a->ObjType != b->ObjType)
        return 1;
    switch (a->ObjType) {
    case IP_OBJ_NUMERIC: {
        *EqualOnly = false;
        double d = a->U.R - b->U.R;
        // The exact test keeps identical numbers equal even when Eps is 0, where the strict
        // comparison alone would fail.
        if (d == 0.0 || std::fabs(d) < Eps)
            return 0;
        return d > 0 ? 1 : -1;
    }
    case IP_OBJ_STRING: {
        *EqualOnly = false;
        int c = std::strcmp(a->U.Str, b->U.Str);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case IP_OBJ_POINT:
    case IP_OBJ_VECTOR: return Near(a->U.Pt, b->U.Pt, 3, Eps) ? 0 : 1;
    case IP_OBJ_PLANE: {
        // A plane equals its negation: (1, 0, 0, -2) matches (-1, 0, 0, 2). Other scalings are not
        // normalised, so (2, 0, 0, -4) differs from both.
        double Neg[4] = {-b->U.Plane[0], -b->U.Plane[1], -b->U.Plane[2], -b->U.Plane[3]};
        return Near(a->U.Plane, b->U.Plane, 4, Eps) || Near(a->U.Plane, Neg, 4, Eps) ? 0 : 1;
    }
    case IP_OBJ_MATRIX: return Near(&(*a->U.Mat)[0][0], &(*b->U.Mat)[0][0], 16, Eps) ? 0 : 1;
    case IP_OBJ_POLY: return SamePolys(a->U.Pl, b->U.Pl, Eps) ? 0 : 1;
    case IP_OBJ_LIST_OBJ: {
        int n = IPListObjectLength(a);
        for (int i = 0; i < n; i++) {
            const IPObjectStruct *eb = IPListObjectGet(b, i);
            // The member's own EqualOnly answer is dropped: a list can be tested for equality but
            // not ordered, even when it holds numbers.
            bool Flag;
            if (eb == nullptr || InptEvalCompareObjects(IPListObjectGet(a, i), eb, &Flag, Eps) != 0)
                return 1;
        }
        return 0;
    }
    case IP_OBJ_CTLPT: {
        if (a->U.CtlPt.PtType != b->U.CtlPt.PtType)
            return 1;
        int n = CAGD_NUM_OF_PT_COORD(a->U.CtlPt.PtType);
        bool Rational = (static_cast<int>(a->U.CtlPt.PtType) - CAGD_PT_BASE) & 1;
        // Slot 0 holds the weight and is compared for rational points alone. With three
        // coordinates, a rational point compares slots 0 to 3, any other slots 1 to 3.
        int First = Rational ? 0 : 1;
        return Near(&a->U.CtlPt.Coords[First], &b->U.CtlPt.Coords[First], n + 1 - First, Eps) ? 0 : 1;
    }
    case IP_OBJ_CURVE: return ChainsSame(a->U.Crvs, b->U.Crvs, CagdCrvsSame, Eps) ? 0 : 1;
    case IP_OBJ_SURFACE: return ChainsSame(a->U.Srfs, b->U.Srfs, CagdSrfsSame, Eps) ? 0 : 1;
    case IP_OBJ_TRIVAR: return ChainsSame(a->U.Trivars, b->U.Trivars, TrivTVsSame, Eps) ? 0 : 1;
    case IP_OBJ_TRISRF: return ChainsSame(a->U.TriSrfs, b->U.TriSrfs, TrngTriSrfsSame, Eps) ? 0 : 1;
    case IP_OBJ_MODEL: return ChainsSame(a->U.Mdls, b->U.Mdls, MdlModelsSame, Eps) ? 0 : 1;
    case IP_OBJ_MULTIVAR: return ChainsSame(a->U.MultiVars, b->U.MultiVars, MvarMVsSame, Eps) ? 0 : 1;
    default: *EqualOnly = false; return 0;
    }
}

void InptEvalIfCondition(ParseTree *Cond, ParseTree *Then, ParseTree *Else)
{
    ParseTree *c = InptPrsrEvalTree(Cond, CONDITION_DEPTH);
    if (c == nullptr || c->Object == nullptr || !IP_IS_NUM_OBJ(c->Object)) {
        // If evaluating the condition already failed, that error is kept and no second one is set.
        if (!ErrorPending())
            InptSetEvalError(IE_ERR_IF_HAS_NO_COND, "");
        return;
    }
    // Any value of magnitude 1e-5 or more is true, so 0.4 and -1 both take the Then branch.
    if (std::fabs(c->Object->U.R) >= 1e-5)
        InptPrsrEvalTree(Then, INPT_STATEMENT_DEPTH);
    else if (Else != nullptr)
        InptPrsrEvalTree(Else, INPT_STATEMENT_DEPTH);
}

void InptEvalWhileLoop(ParseTree *Cond, ParseTree *Body)
{
    // Tested before each pass, so an error raised in the body ends the loop instead of being
    // repeated.
    while (!ErrorPending()) {
        ParseTree *c = InptPrsrEvalTree(Cond, CONDITION_DEPTH);
        if (c == nullptr || c->Object == nullptr || !IP_IS_NUM_OBJ(c->Object))
            return;
        // Adds a half and truncates: 0.4 gives 0 and ends the loop, 0.5 gives 1 and goes on.
        // InptEvalIfCondition, in contrast, takes 0.4 as true.
        if (static_cast<long long>(c->Object->U.R + 0.5) == 0)
            return;
        InptPrsrEvalTree(Body, INPT_STATEMENT_DEPTH);
    }
}

void InptEvalForLoop(ParseTree *Start, ParseTree *Inc, ParseTree *End, ParseTree *Body)
{
    // The loop variable comes from a bare name or the left side of an assignment. With any other
    // start expression there is none, and the body just repeats.
    const ParseTree *VarNode =
        Start->Kind == INPT_TKN_PARAMETER ? Start
        : Start->Kind == INPT_TKN_EQUAL && Start->Left != nullptr && Start->Left->Kind == INPT_TKN_PARAMETER
            ? Start->Left
            : nullptr;
    // The name is copied because the object that holds it may be freed while the loop runs.
    std::string Name = VarName(VarNode);
    if (VarNode != nullptr && VarNode->Object != nullptr)
        RebindVariable(Body, VarNode->Object);

    ParseTree *s = InptPrsrEvalTree(Start, CONDITION_DEPTH);
    if (s == nullptr || ErrorPending())
        return;
    double e = s->Object != nullptr && IP_IS_NUM_OBJ(s->Object) ? s->Object->U.R : 0.0;
    ParseTree *i = InptPrsrEvalTree(Inc, CONDITION_DEPTH);
    if (i == nullptr || ErrorPending())
        return;
    ParseTree *t = InptPrsrEvalTree(End, CONDITION_DEPTH);
    if (t == nullptr || ErrorPending())
        return;
    for (const ParseTree *Bound : {i, t})
        if (Bound->Object == nullptr || !IP_IS_NUM_OBJ(Bound->Object)) {
            InptSetEvalError(IE_ERR_TYPE_MISMATCH, std::string("Func FOR, parameter ") + (Bound == i ? "2" : "3"));
            return;
        }
    // Step and limit are read once, before the first pass; changing the variables they came from
    // inside the body does not alter the loop.
    double Step = i->Object->U.R, To = t->Object->U.R;

    /* The body may replace or free the variable: its name is looked up  */
    /* again only after the data base changed.                           */
    IPObjectStruct *Var = nullptr;
    unsigned long Generation = 0;
    for (bool First = true; !ErrorPending(); First = false) {
        // The tolerance absorbs accumulated rounding: from 0 to 0.3 by 0.1 the last value is
        // slightly above 0.3 and still gets its pass. From 1 to 0 by 1 there is no pass at all. A
        // NaN counter fails every test and ends the loop.
        if (!(std::fabs(e - To) < 1e-5 || (Step > 0 && e <= To) || (Step <= 0 && e >= To)))
            break;
        if (!Name.empty()) {
            if (First || Generation != VornDBGeneration()) {
                Var = VornDBGetObjByName(Name.c_str());
                Generation = VornDBGeneration();
            }
            // A body that deletes the variable or gives it another type stops the loop with an
            // error here, on the next pass.
            if (Var == nullptr || !IP_IS_NUM_OBJ(Var)) {
                InptSetEvalError(IE_ERR_MODIF_ITER_VAR, Name);
                return;
            }
            // The local counter e decides the progress; a number the body assigned to the variable
            // is overwritten here.
            Var->U.R = e;
        }
        // Checked once, after the variable has received its first value, so that the check can see
        // it as a number. A loop without passes leaves its body unchecked.
        if (First && InptPrsrTypeCheck(Body, 0) == INPT_ERROR_EXPR)
            return;
        InptPrsrEvalTree(Body, INPT_STATEMENT_DEPTH);
        /* A zero step would never leave the loop: one pass only. */
        if (Step == 0.0)
            break;
        e += Step;
    }
}

IPObjectStruct *InptEvalCtlPtFromParams(ParseTree *Chain)
{
    int Count = InptPrsrCountArgs(Chain);
    double Values[CAGD_MAX_PT_SIZE + 1] = {};
    ParseTree *First = Count > 0 ? InptPrsrEvalTree(InptPrsrNthArgument(Chain, 0, Count), CONDITION_DEPTH) : nullptr;
    if (First == nullptr || First->Object == nullptr || !IP_IS_NUM_OBJ(First->Object)) {
        if (!ErrorPending())
            InptSetEvalError(IE_ERR_TYPE_MISMATCH, "Numeric data expected");
        return nullptr;
    }
    int PtType = InptRound(First->Object->U.R);
    if (PtType < 1100 || PtType > 1117) {
        InptSetEvalError(IE_ERR_TYPE_MISMATCH, "E{1-9} or P{1-9} point type expected");
        return nullptr;
    }
    // Codes alternate between plain and rational points: 1104 gives 4 / 2 + 1 = 3 coordinates and
    // three values, while 1105 gives the same 3 coordinates plus a weight, so four values.
    int NumCoords = (PtType - 1100) / 2 + 1;
    bool Rational = (PtType - 1100) & 1;
    int Expected = NumCoords + (Rational ? 1 : 0);
    if (Count - 1 != Expected) {
        InptSetEvalError(IE_ERR_NUM_PRM_MISMATCH, std::to_string(Expected) + " expected in function \"ctlpt\"");
        return nullptr;
    }
    for (int k = 1; k < Count; k++) {
        ParseTree *a = InptPrsrEvalTree(InptPrsrNthArgument(Chain, k, Count), CONDITION_DEPTH);
        if (a == nullptr || a->Object == nullptr || !IP_IS_NUM_OBJ(a->Object)) {
            if (!ErrorPending())
                InptSetEvalError(IE_ERR_TYPE_MISMATCH, "Numeric data expected");
            return nullptr;
        }
        // For a rational point the first value after the type is the weight and lands in slot 0.
        // Otherwise the values start at slot 1, and slot 0 gets a weight of 1 below.
        Values[Rational ? k - 1 : k] = a->Object->U.R;
    }
    if (!Rational)
        Values[0] = 1.0;
    return IPGenCTLPTObject(static_cast<CagdPointType>(PtType), Values);
}

IPObjectStruct *InptEvalGenObjectList(ParseTree *Chain)
{
    int Count = InptPrsrCountArgs(Chain);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // Without arguments the loop is skipped and an empty list is returned.
    for (int k = 0; k < Count; k++) {
        ParseTree *a = InptPrsrEvalTree(InptPrsrNthArgument(Chain, k, Count), CONDITION_DEPTH);
        if (a == nullptr || a->Object == nullptr || IP_IS_UNDEF_OBJ(a->Object)) {
            if (a != nullptr && !ErrorPending())
                InptSetEvalError(IE_ERR_UNDEF_OBJECT, VarName(a));
            // Taking one reference and releasing it disposes of the unfinished list, which nobody
            // else holds yet.
            InptRef(List);
            InptUnref(List);
            return nullptr;
        }
        // The member goes in with a reference taken for the list, not as a fresh copy made here.
        IPListObjectAppend(List, InptRef(a->Object));
    }
    return List;
}
