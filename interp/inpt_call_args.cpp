/* The arguments of a call statement, evaluated for a caller outside the */
/* interpreter (the modeller reads a committed function's echo so).      */
#include "TarvexInterp.h"

#include "inpt_prsr.h"
#include "vorn/ip_obj.h"

namespace {

/* A copy of the value of one argument expression, or NULL when it has none. */
IPObjectStruct *EvalCopy(ParseTree *Arg)
{
    ParseTree *r = nullptr;
    try {
        r = InptPrsrEvalTree(Arg, 1);
    } catch (const InptUnwindException &) {
        r = nullptr;
    }
    bool Failed = InptEvalErrorPending();
    InptClearErrors();
    return r == nullptr || Failed || r->Object == nullptr ? nullptr : IPCopyObject(nullptr, r->Object, true);
}

} // namespace

bool TarvexInterpEvalCallArgs(const char *Text, std::vector<TarvexInterpCallArgStruct> *Args)
{
    Args->clear();
    int Err = 0;
    ParseTree *Root = TarvexInterpParseText(&Err, Text);
    if (Root == nullptr)
        return false;
    bool Ok = Root->Kind == INPT_TKN_EQUAL && Root->Right != nullptr && Root->Right->Kind == INPT_TKN_LIST;
    ParseTree *Chain = Ok ? Root->Right->Right : nullptr;
    int n = InptPrsrCountArgs(Chain);
    for (int i = 0; Ok && i < n; i++) {
        ParseTree *Arg = InptPrsrNthArgument(Chain, i, n);
        TarvexInterpCallArgStruct A;
        A.Value = Arg != nullptr ? EvalCopy(Arg) : nullptr;
        A.IsList = Arg != nullptr && Arg->Kind == INPT_TKN_LIST;
        if (A.IsList) {
            /* Scene objects are no interpreter variables: a bare name      */
            /* stands for itself.                                          */
            int m = InptPrsrCountArgs(Arg->Right);
            for (int k = 0; k < m; k++) {
                ParseTree *e = InptPrsrNthArgument(Arg->Right, k, m);
                IPObjectStruct *v = e != nullptr && e->Kind != INPT_TKN_PARAMETER ? EvalCopy(e) : nullptr;
                const IPObjectStruct *Named = e != nullptr && e->Kind == INPT_TKN_PARAMETER ? e->Object : v;
                A.Names.push_back(Named != nullptr && Named->ObjName != nullptr ? Named->ObjName : "");
                IPFreeObject(v);
            }
        }
        Args->push_back(std::move(A));
    }
    InptPrsrFreeTree(Root);
    if (!Ok)
        for (TarvexInterpCallArgStruct &A : *Args)
            IPFreeObject(A.Value);
    return Ok;
}
