/* Surfaces from boundary and section curves: Boolean sums, ruled surfaces
 * and surfaces through or near a list of curves (BOOLSUM, BOOLONE,
 * RULEDSRF, SINTPCRVS, SFROMCRVS). */
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/prim_lib.h"

#include "bi_common.h"

namespace {

enum { KV_OPEN = -10000, KV_FLOAT = -10001, KV_PERIODIC = -10002 };

/* Copies of the curves of a list, in list order, or NULL after the report */
/* of the command Name.                                                    */
CagdCrvStruct *CurvesOfList(const IPObjectStruct *List, const char *Name)
{
    if (!IP_IS_OLST_OBJ(List)) {
        VornFatalErrorPrintf("%s: Not object list object!", Name);
        return nullptr;
    }
    const int n = IPListObjectLength(List);
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = IPListObjectGet(List, i);
        if (!IP_IS_CRV_OBJ(e)) {
            VornNonFatalError("%s: List contains non curve object(s).", Name);
            return nullptr;
        }
        if (e->U.Crvs->Pnext != nullptr) {
            VornNonFatalError("%s: nested curve lists are disallowed.", Name);
            return nullptr;
        }
    }
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    for (int i = 0; i < n; i++) {
        *Tail = CagdCrvCopy(IPListObjectGet(List, i)->U.Crvs);
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

/* The end condition a uniform knot-vector constant names; general (0) for */
/* any other value.                                                        */
CagdEndConditionType EndCondition(double Value)
{
    switch (InptRound(Value)) {
    case KV_OPEN: return CAGD_END_COND_OPEN;
    case KV_FLOAT: return CAGD_END_COND_FLOAT;
    case KV_PERIODIC: return CAGD_END_COND_PERIODIC;
    default: return CAGD_END_COND_GENERAL;
    }
}

} // namespace

IPObjectStruct *BiGenBoolSumSrfObject(void **Args)
{
    return BiSrfResult(
        CagdBoolSumSrf(BiObj(Args, 0)->U.Crvs, BiObj(Args, 1)->U.Crvs, BiObj(Args, 2)->U.Crvs, BiObj(Args, 3)->U.Crvs));
}

IPObjectStruct *BiGenBoolOneSrfObject(void **Args)
{
    return BiSrfResult(CagdSrfFromNBndryCrvs(BiObj(Args, 0)->U.Crvs, 0));
}

IPObjectStruct *BiGenRuledSrfObject(void **Args)
{
    const IPObjectStruct *a = BiObj(Args, 0), *b = BiObj(Args, 1);
    if (IP_IS_POLY_OBJ(a) && IP_IS_POLY_OBJ(b))
        return PrimGenRULEDObject(a, b);
    if (IP_IS_CRV_OBJ(a) && IP_IS_CRV_OBJ(b))
        return BiSrfResult(CagdRuledSrf(a->U.Crvs, b->U.Crvs, 2, 2));
    VornFatalError("RuledSrf: improper input geometry to ruled surface!");
    return nullptr;
}

/* SINTPCRVS and SFROMCRVS: the curves, and the end condition across them. */
static CagdCrvStruct *SectionCurves(void **Args, int EcArg, const char *Name, CagdEndConditionType *EC)
{
    CagdCrvStruct *Crvs = CurvesOfList(BiObj(Args, 0), Name);
    if (Crvs == nullptr)
        return nullptr;
    if ((*EC = EndCondition(BiNum(Args, EcArg))) == CAGD_END_COND_GENERAL) {
        VornNonFatalError("%s: end condition (parameter %d) must be KV_OPEN, KV_FLOAT or KV_PERIODIC.", Name,
                          EcArg + 1);
        CagdCrvFreeList(Crvs);
        return nullptr;
    }
    return Crvs;
}

IPObjectStruct *BiGenSrfInterpolateCrvsObject(void **Args)
{
    CagdEndConditionType EC;
    CagdCrvStruct *Crvs = SectionCurves(Args, 2, "SINTRPCRVS", &EC);
    if (Crvs == nullptr)
        return nullptr;
    CagdSrfStruct *Srf = CagdSrfInterpolateCrvs(
        Crvs, InptRound(BiNum(Args, 1)), EC, static_cast<CagdParametrizationType>(InptRound(BiNum(Args, 3))), nullptr);
    CagdCrvFreeList(Crvs);
    return BiSrfResult(Srf);
}

IPObjectStruct *BiGenSrfFromCrvsObject(void **Args)
{
    CagdEndConditionType EC;
    CagdCrvStruct *Crvs = SectionCurves(Args, 2, "SFROMCRVS", &EC);
    if (Crvs == nullptr)
        return nullptr;
    CagdSrfStruct *Srf = CagdSrfFromCrvs(Crvs, InptRound(BiNum(Args, 1)), EC, nullptr);
    CagdCrvFreeList(Crvs);
    return BiSrfResult(Srf);
}
