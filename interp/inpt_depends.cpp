/* Dependencies between script variables: with Dependency on, an assignment
 * records the variables its expression reads, and assigning one of those
 * queues the dependent assignments again. A visit count per object, stamped
 * with an evaluation counter, stops cycles. */
#include <cstring>

#include "inpt_prsr.h"

namespace {

int GlblEvalCounter = 1;

// Recurses into the right operand but loops on the left, so a long left-leaning chain such as a +
// b + c + d adds no stack depth for its left side. Functions and unary operators keep their
// operands under Right alone.
void CollectDependencies(IPObjectStruct *PObj, const ParseTree *t)
{
    while (t != nullptr) {
        int Kind = t->Kind;
        if (InptIsFuncKind(Kind) || Kind == INPT_TKN_UNARMINUS || Kind == INPT_TKN_NOT) {
            t = t->Right;
            continue;
        }
        if (InptIsBinOpKind(Kind)) {
            CollectDependencies(PObj, t->Right);
            t = t->Left;
            continue;
        }
        if (Kind == INPT_TKN_PARAMETER && t->Object != nullptr && t->Object->ObjName != nullptr) {
            IPObjectStruct *Var = VornDBGetObjByName(t->Object->ObjName);
            // An assignment such as A = A + 1 must not list A as its own dependent, or each run
            // would queue itself again.
            if (Var != nullptr && Var != PObj && !IP_IS_UNDEF_OBJ(Var)) {
                // The link is stored at both ends: after C = A + B, A and B each name C as a
                // dependent and C names A and B as parameters. The second list is what lets a
                // later assignment to C undo the first.
                IPODAddDependencyToObj(&Var->Dpnds, PObj->ObjName);
                IPODAddParameterToObj(&PObj->Dpnds, Var->ObjName);
            }
        }
        return;
    }
}

void ReevalDependencies(IPObjectStruct *PObj)
{
    IPODObjectDpndncyStruct *d = PObj->Dpnds;
    if (d->EvalIndex == GlblEvalCounter) {
        // With two parameters an object may be reached twice in one round, once through each; the
        // third visit makes NumVisits 3 > 2 and reports a cycle.
        if (++d->NumVisits > d->NumParams)
            VornNonFatalError("Cycles detected in dependencies; aborted");
        return;
    }
    d->EvalIndex = GlblEvalCounter;
    d->NumVisits = 1;
    for (IPODDependsStruct *Dep = d->ObjDepends; Dep != nullptr; Dep = Dep->Pnext) {
        IPObjectStruct *Var = VornDBGetObjByName(Dep->Name);
        // Links hold names, not pointers, so a dependent that has since gone is simply not found.
        if (Var == nullptr || Var->Dpnds == nullptr || Var->Dpnds->EvalExpr == nullptr)
            continue;
        InptPrsrQueueReevalLine(Var->Dpnds->EvalExpr);
        if (GlblState.Dependency == 2)
            VornInformationMsgPrintf("Reeval: %s\n", Var->Dpnds->EvalExpr);
    }
}

} // namespace

void InptPrsrUpdateDependencies(IPObjectStruct *PObj, const ParseTree *Root)
{
    if (PObj->ObjName == nullptr)
        return;
    // Old links go first: when C = A + B is followed by C = A, B must stop naming C. The parameter
    // list has to be walked before it is freed.
    if (IPODObjectDpndncyStruct *d = PObj->Dpnds) {
        for (IPODParamsStruct *p = d->ObjParams; p != nullptr; p = p->Pnext)
            if (IPObjectStruct *Var = VornDBGetObjByName(p->Name))
                if (Var->Dpnds != nullptr)
                    IPODDelDependencyFromObj(Var->Dpnds, PObj->ObjName);
        IPODFreeParametersOfObj(d);
        d->NumParams = 0;
        VornFree(d->EvalExpr);
        d->EvalExpr = nullptr;
    } else
        PObj->Dpnds = IPODNewDependencies();

    std::string Expr;
    LocalPrintTree(Root, 0, Expr, 10000);
    Expr += ";";
    PObj->Dpnds->EvalExpr = VornStrdup(Expr.c_str());
    CollectDependencies(PObj, Root->Right);
    // This only queues text; the dependents run after the current assignment has finished, and so
    // read the new value.
    ReevalDependencies(PObj);
    /* One count per statement the user runs; re-evaluations share it. */
    if (InptPrsrLineSource() != INPT_SRC_REEVAL)
        GlblEvalCounter++;
}
