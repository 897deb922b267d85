/* Surfaces from boundary and section curves: Boolean sums, ruled surfaces
 * and surfaces through or near a list of curves (BOOLSUM, BOOLONE,
 * RULEDSRF, SINTPCRVS, SFROMCRVS), and their trivariate forms from
 * boundary and section surfaces (TBOOLSUM, TBOOLONE, RULEDTV, TINTPSRFS,
 * TFROMSRFS). */
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/mvar_lib.h"
#include "vorn/prim_lib.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"

namespace {

// Builds surfaces and trivariates by handing geometry from the script arguments to library
// constructors and wrapping what they return. The built-ins that take a list of sections share one
// path: the list is checked and copied into a linked chain, the end condition is decoded, the
// library builds from the chain, and the chain is freed before the result is wrapped. The other
// built-ins pass the geometry of their arguments on without a copy. The three constants here are
// the script values that EndCondition turns into library end conditions.
enum { KV_OPEN = -10000, KV_FLOAT = -10001, KV_PERIODIC = -10002 };

/* Copies of the geometry of a list whose every element holds one record  */
/* of kind Kind ("curve" or "surface"), in list order, or NULL after the   */
/* report of the command Name.                                             */
template <typename T>
T *CopiesOfList(const IPObjectStruct *List, const char *Name, const char *Kind, int ObjType,
                T *(*Get)(IPObjectStruct *), T *(*Copy)(const T *))
{
    if (!IP_IS_OLST_OBJ(List)) {
        VornFatalErrorPrintf("%s: Not object list object!", Name);
        return nullptr;
    }
    // The whole list is checked before the first copy is made, so the error returns have nothing
    // to free.
    const int n = IPListObjectLength(List);
    for (int i = 0; i < n; i++) {
        IPObjectStruct *e = IPListObjectGet(List, i);
        if (e->ObjType != ObjType) {
            VornNonFatalError("%s: List contains non %s object(s).", Name, Kind);
            return nullptr;
        }
        // One record per element keeps the chain as long as the list, so each element stands for
        // exactly one section.
        if (Get(e)->Pnext != nullptr) {
            VornNonFatalError("%s: nested %s lists are disallowed.", Name, Kind);
            return nullptr;
        }
    }
    // Tail points at the link to fill next, which keeps list order without a reversal. The chain
    // ends where the last copy's own Pnext is null. An empty list gives NULL with no report, and
    // callers treat that like a failure.
    T *Head = nullptr, **Tail = &Head;
    for (int i = 0; i < n; i++) {
        *Tail = Copy(Get(IPListObjectGet(List, i)));
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

// The curve member of the object's union is read only after the type check has passed. The chain
// returned belongs to the caller.
CagdCrvStruct *CurvesOfList(const IPObjectStruct *List, const char *Name)
{
    return CopiesOfList<CagdCrvStruct>(
        List, Name, "curve", IP_OBJ_CURVE, [](IPObjectStruct *e) { return e->U.Crvs; }, CagdCrvCopy);
}

CagdSrfStruct *SurfacesOfList(const IPObjectStruct *List, const char *Name)
{
    return CopiesOfList<CagdSrfStruct>(
        List, Name, "surface", IP_OBJ_SURFACE, [](IPObjectStruct *e) { return e->U.Srfs; }, CagdSrfCopy);
}

/* The end condition a uniform knot-vector constant names; general (0) for */
/* any other value.                                                        */
CagdEndConditionType EndCondition(double Value)
{
    // The script value is a real, so it is rounded before it is compared: -10001.0 gives the
    // floating condition, while 1 falls through to general, which Sections rejects.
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
    // Both inputs must be of the same family: two polys go to the primitive builder and two curves
    // to the spline one. A poly paired with a curve matches neither test and ends in the error.
    if (IP_IS_POLY_OBJ(a) && IP_IS_POLY_OBJ(b))
        return PrimGenRULEDObject(a, b);
    if (IP_IS_CRV_OBJ(a) && IP_IS_CRV_OBJ(b))
        return BiSrfResult(CagdRuledSrf(a->U.Crvs, b->U.Crvs, 2, 2));
    VornFatalError("RuledSrf: improper input geometry to ruled surface!");
    return nullptr;
}

/* SINTPCRVS, SFROMCRVS, TINTPSRFS and TFROMSRFS: the sections, and the  */
/* end condition across them.                                              */
template <typename T, typename ReadF, typename FreeF>
static T *Sections(void **Args, int EcArg, const char *Name, CagdEndConditionType *EC, ReadF Read, FreeF Free)
{
    // The list is read before the end condition, so when both are bad only the list is reported.
    T *Secs = Read(BiObj(Args, 0), Name);
    if (Secs == nullptr)
        return nullptr;
    // General serves as the mark of an unknown constant, so it is never passed on to a
    // constructor. EcArg counts from 0 and the message from 1: EcArg 2 is reported as parameter 3.
    if ((*EC = EndCondition(BiNum(Args, EcArg))) == CAGD_END_COND_GENERAL) {
        VornNonFatalError("%s: end condition (parameter %d) must be KV_OPEN, KV_FLOAT or KV_PERIODIC.", Name,
                          EcArg + 1);
        // The copies already exist here and the caller will see only NULL, so they have to be
        // released before returning.
        Free(Secs);
        return nullptr;
    }
    return Secs;
}

// Pairs the curve reader with the free routine for curve lists. On success the caller owns the
// chain and must free it; EC is to be used only then.
static CagdCrvStruct *SectionCurves(void **Args, int EcArg, const char *Name, CagdEndConditionType *EC)
{
    return Sections<CagdCrvStruct>(Args, EcArg, Name, EC, CurvesOfList, CagdCrvFreeList);
}

static CagdSrfStruct *SectionSurfaces(void **Args, int EcArg, const char *Name, CagdEndConditionType *EC)
{
    return Sections<CagdSrfStruct>(Args, EcArg, Name, EC, SurfacesOfList, CagdSrfFreeList);
}

IPObjectStruct *BiGenSrfInterpolateCrvsObject(void **Args)
{
    CagdEndConditionType EC;
    CagdCrvStruct *Crvs = SectionCurves(Args, 2, "SINTRPCRVS", &EC);
    if (Crvs == nullptr)
        return nullptr;
    CagdSrfStruct *Srf = CagdSrfInterpolateCrvs(
        Crvs, InptRound(BiNum(Args, 1)), EC, static_cast<CagdParametrizationType>(InptRound(BiNum(Args, 3))), nullptr);
    // The sections are this function's own copies and are freed whether or not a surface was made.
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

IPObjectStruct *BiGenTVInterpolateSrfsObject(void **Args)
{
    CagdEndConditionType EC;
    CagdSrfStruct *Srfs = SectionSurfaces(Args, 2, "TINTPSRF", &EC);
    if (Srfs == nullptr)
        return nullptr;
    TrivTVStruct *TV = TrivTVInterpolateSrfs(Srfs, InptRound(BiNum(Args, 1)), EC,
                                             static_cast<CagdParametrizationType>(InptRound(BiNum(Args, 3))), nullptr);
    CagdSrfFreeList(Srfs);
    // A failed construction returns NULL here instead of an object wrapped around a null
    // trivariate.
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}

IPObjectStruct *BiGenTVFromSrfsObject(void **Args)
{
    CagdEndConditionType EC;
    CagdSrfStruct *Srfs = SectionSurfaces(Args, 2, "TFROMSRF", &EC);
    if (Srfs == nullptr)
        return nullptr;
    TrivTVStruct *TV = TrivTVFromSrfs(Srfs, InptRound(BiNum(Args, 1)), EC, nullptr);
    CagdSrfFreeList(Srfs);
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}

/* TBOOLSUM(UMin, UMax, VMin, VMax, WMin, WMax): the last two only when    */
/* they are surfaces.                                                      */
IPObjectStruct *BiGenTrivBoolSumSrfObject(void **Args)
{
    // An argument that is not a surface becomes a null face. With numbers as the last two
    // arguments, the library gets four faces and two nulls.
    auto Face = [Args](int i) { return IP_IS_SRF_OBJ(BiObj(Args, i)) ? BiObj(Args, i)->U.Srfs : nullptr; };
    TrivTVStruct *TV = MvarTrivarBoolSum3(Face(0), Face(1), Face(2), Face(3), Face(4), Face(5));
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}

/* TBOOLONE: the solid inside a tube (a surface closed in u). */
IPObjectStruct *BiGenTrivBoolOneSrfObject(void **Args)
{
    // A null result is reported as a surface that is not closed in u; no check is made before the
    // call.
    TrivTVStruct *TV = MvarTrivarBoolOne(BiObj(Args, 0)->U.Srfs);
    if (TV == nullptr)
        VornNonFatalError("TBOOLONE: Expecting a surface closed in u (a tube).");
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}

IPObjectStruct *BiGenRuledTVObject(void **Args)
{
    const IPObjectStruct *a = BiObj(Args, 0), *b = BiObj(Args, 1);
    // Unlike the ruled surface, there is no polygonal form: both inputs must be surfaces.
    if (!IP_IS_SRF_OBJ(a) || !IP_IS_SRF_OBJ(b)) {
        VornFatalError("RuledTV: improper input geometry to ruled trivariate!");
        return nullptr;
    }
    TrivTVStruct *TV = TrivRuledTV(a->U.Srfs, b->U.Srfs, 2, 2);
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}
