/* Regions, subdivision and knot refinement: CREGION, SREGION, CDIVIDE,
 * SDIVIDE, CREFINE, SREFINE, and their trivariate forms TREGION, TDIVIDE
 * and TREFINE. */
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_lib.h"
#include "vorn/trim_lib.h"

#include "bi_common.h"
#include "bi_ff_args.h"

namespace {

/* The knots of a refinement list, parsed as knot vectors are (order 0,  */
/* no validation); empty after the report when the parse fails.          */
std::vector<CagdRType> RefineKnots(const IPObjectStruct *List)
{
    int Len = 0;
    const char *Reason = "";
    CagdRType *KV = GetKnotVectorFromList(List, 0, &Len, &Reason, 0);
    if (KV == nullptr) {
        VornNonFatalError("REFINE: %s, empty object result.\n", Reason);
        return {};
    }
    std::vector<CagdRType> Knots(KV, KV + Len);
    VornFree(KV);
    return Knots;
}

/* A list of the two linked halves of a split, each detached and carrying  */
/* a copy of the split object's attributes; NULL when there are none.      */
template <typename T, typename GenF> IPObjectStruct *Halves(T *First, const IPObjectStruct *Split, GenF Gen)
{
    if (First == nullptr)
        return nullptr;
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (T *Piece = First; Piece != nullptr;) {
        T *Next = Piece->Pnext;
        Piece->Pnext = nullptr;
        IPObjectStruct *Half = Gen(Piece);
        Half->AttrList = AttrCopyAttributes(Split->AttrList);
        BiListAppend(List, Half);
        Piece = Next;
    }
    return List;
}

} // namespace

IPObjectStruct *BiRegionFromCurveObject(void **Args)
{
    CagdCrvStruct *Crv = CagdCrvRegionFromCrv(BiObj(Args, 0)->U.Crvs, BiNum(Args, 1), BiNum(Args, 2));
    return Crv != nullptr ? IPGenCRVObject(Crv) : nullptr;
}

IPObjectStruct *BiRegionFromSurfaceObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const int Dir = InptRound(BiNum(Args, 1));
    if (!BiSrfDirOk("SREGION", Dir))
        return nullptr;
    const auto D = static_cast<CagdSrfDirType>(Dir);
    if (IP_IS_TRIMSRF_OBJ(PObj)) {
        TrimSrfStruct *Rgn = TrimSrfRegionFromTrimSrf(PObj->U.TrimSrfs, BiNum(Args, 2), BiNum(Args, 3), D);
        return Rgn != nullptr ? IPGenTRIMSRFObject(Rgn) : nullptr;
    }
    return BiSrfResult(CagdSrfRegionFromSrf(PObj->U.Srfs, BiNum(Args, 2), BiNum(Args, 3), D));
}

IPObjectStruct *BiDivideCurveObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    return Halves(CagdCrvSubdivAtParam(PObj->U.Crvs, BiNum(Args, 1)), PObj, IPGenCRVObject);
}

IPObjectStruct *BiDivideSurfaceObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const int Dir = InptRound(BiNum(Args, 1));
    if (!BiSrfDirOk("SDIVIDE", Dir))
        return nullptr;
    const auto D = static_cast<CagdSrfDirType>(Dir);
    if (IP_IS_TRIMSRF_OBJ(PObj))
        return Halves(TrimSrfSubdivAtParam(PObj->U.TrimSrfs, BiNum(Args, 2), D), PObj, IPGenTRIMSRFObject);
    return Halves(CagdSrfSubdivAtParam(PObj->U.Srfs, BiNum(Args, 2), D), PObj, IPGenSRFObject);
}

/* CREFINE(Crv, Replace, Knots): the refined curve, carrying a copy of the */
/* attributes of the curve record itself.                                 */
IPObjectStruct *BiRefineCurveObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const std::vector<CagdRType> Knots = RefineKnots(BiObj(Args, 2));
    if (Knots.empty())
        return nullptr;
    CagdCrvStruct *Crv = CagdCrvRefineAtParams(PObj->U.Crvs, InptRound(BiNum(Args, 1)) != 0, Knots.data(),
                                               static_cast<int>(Knots.size()));
    if (Crv == nullptr)
        return nullptr;
    IPObjectStruct *Res = IPGenCRVObject(Crv);
    Res->AttrList = AttrCopyAttributes(PObj->U.Crvs->Attr);
    return Res;
}

/* SREFINE(Srf, Dir, Replace, Knots): the refined surface, carrying a copy */
/* of the argument object's attributes.                                    */
IPObjectStruct *BiRefineSurfaceObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const int Dir = InptRound(BiNum(Args, 1));
    const std::vector<CagdRType> Knots = RefineKnots(BiObj(Args, 3));
    if (Knots.empty() || !BiSrfDirOk("SREFINE", Dir))
        return nullptr;
    CagdSrfStruct *Srf =
        CagdSrfRefineAtParams(PObj->U.Srfs, static_cast<CagdSrfDirType>(Dir), InptRound(BiNum(Args, 2)) != 0,
                              Knots.data(), static_cast<int>(Knots.size()));
    if (Srf == nullptr)
        return nullptr;
    IPObjectStruct *Res = IPGenSRFObject(Srf);
    Res->AttrList = AttrCopyAttributes(PObj->AttrList);
    return Res;
}

/* MREGION(MV, Dir, t1, t2). */
IPObjectStruct *BiRegionFromMultivarObject(void **Args)
{
    const MvarMVStruct *MV = BiObj(Args, 0)->U.MultiVars;
    const int Dir = InptRound(BiNum(Args, 1));
    if (!BiMVDirOk(MV, Dir, "Region extraction direction out of domain."))
        return nullptr;
    return BiMVResult(MvarMVRegionFromMV(MV, BiNum(Args, 2), BiNum(Args, 3), Dir));
}

/* MDIVIDE(MV, Dir, t): the two halves. */
IPObjectStruct *BiDivideMultivarObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    return Halves(MvarMVSubdivAtParam(PObj->U.MultiVars, BiNum(Args, 2), InptRound(BiNum(Args, 1))), PObj,
                  IPGenMULTIVARObject);
}

/* MREFINE(MV, Dir, Replace, Knots), carrying a copy of the argument's    */
/* attributes.                                                             */
IPObjectStruct *BiRefineMultivarObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const int Dir = InptRound(BiNum(Args, 1));
    if (!BiMVDirOk(PObj->U.MultiVars, Dir, "Refining direction out of domain."))
        return nullptr;
    const std::vector<CagdRType> Knots = RefineKnots(BiObj(Args, 3));
    if (Knots.empty())
        return nullptr;
    IPObjectStruct *Res = BiMVResult(MvarMVRefineAtParams(PObj->U.MultiVars, Dir, InptRound(BiNum(Args, 2)) != 0,
                                                          Knots.data(), static_cast<int>(Knots.size())));
    if (Res != nullptr)
        Res->AttrList = AttrCopyAttributes(PObj->AttrList);
    return Res;
}

/* TREGION(TV, Dir, t1, t2). */
IPObjectStruct *BiRegionFromTrivarObject(void **Args)
{
    CagdSrfDirType Dir;
    if (!BiTVDirOk("TREGION", BiNum(Args, 1), &Dir))
        return nullptr;
    TrivTVStruct *TV = TrivTVRegionFromTV(BiObj(Args, 0)->U.Trivars, BiNum(Args, 2), BiNum(Args, 3), Dir);
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}

/* TDIVIDE(TV, Dir, t): the two halves, each with the input's attributes. */
IPObjectStruct *BiDivideTrivarObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    if (IP_IS_VMODEL_OBJ(PObj)) {
        InptNotImplemented("VMdlSubdivideVModel");
        return nullptr;
    }
    CagdSrfDirType Dir;
    if (!BiTVDirOk("TDIVIDE", BiNum(Args, 1), &Dir))
        return nullptr;
    return Halves(TrivTVSubdivAtParam(PObj->U.Trivars, BiNum(Args, 2), Dir), PObj, IPGenTRIVARObject);
}

/* TREFINE(TV, Dir, Replace, Knots): the refined trivariate with a copy of */
/* the input's attributes.                                                  */
IPObjectStruct *BiRefineTrivarObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const std::vector<CagdRType> Knots = RefineKnots(BiObj(Args, 3));
    CagdSrfDirType Dir;
    if (Knots.empty() || !BiTVDirOk("TREFINE", BiNum(Args, 1), &Dir))
        return nullptr;
    TrivTVStruct *TV = TrivTVRefineAtParams(PObj->U.Trivars, Dir, InptRound(BiNum(Args, 2)) != 0, Knots.data(),
                                            static_cast<int>(Knots.size()));
    if (TV == nullptr)
        return nullptr;
    IPObjectStruct *Res = IPGenTRIVARObject(TV);
    Res->AttrList = AttrCopyAttributes(PObj->AttrList);
    return Res;
}
