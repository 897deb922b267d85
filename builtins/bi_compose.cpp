/* Composition, morphing and multi-resolution decomposition of free-forms:
 * COMPOSE, CMORPH, SMORPH, CMULTIRES. */
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

#include "bi_common.h"

namespace {

IPObjectStruct *ComposeCurve(const CagdCrvStruct *Crv, const IPObjectStruct *B)
{
    if (!IP_IS_CRV_OBJ(B)) {
        VornNonFatalError("Curve as first and non-curve as second composition parameter is not allowed.");
        return nullptr;
    }
    return BiCrvResult(BiChainOf<CagdCrvStruct>(
        B->U.Crvs, [Crv](const CagdCrvStruct *b) { return SymbComposePeriodicCrvCrv(Crv, b, 1e-5); }, CagdCrvFreeList));
}

IPObjectStruct *ComposeSurface(const CagdSrfStruct *Srf, const IPObjectStruct *B, const IPObjectStruct *C)
{
    if (IP_IS_SRF_OBJ(B))
        return BiSrfResult(BiChainOf<CagdSrfStruct>(
            B->U.Srfs, [Srf](const CagdSrfStruct *b) { return SymbComposeSrfSrf(Srf, b); }, CagdSrfFreeList));
    if (IP_IS_CRV_OBJ(B)) {
        const bool Periodic = C != nullptr && IP_IS_NUM_OBJ(C) && InptRound(C->U.R) != 0;
        return BiCrvResult(BiChainOf<CagdCrvStruct>(
            B->U.Crvs,
            [Srf, Periodic](const CagdCrvStruct *b) {
                return Periodic ? SymbComposePeriodicSrfCrv(Srf, b, 1e-5) : SymbComposeSrfCrv(Srf, b);
            },
            CagdCrvFreeList));
    }
    VornNonFatalError("Surface as first and curve/surface as second composition parameter only is allowed.");
    return nullptr;
}

} // namespace

/* COMPOSE(A, B [, C]): A at the parameters B gives. */
IPObjectStruct *BiFreeformComposition(void **Args)
{
    const IPObjectStruct *A = BiObj(Args, 0), *B = BiObj(Args, 1), *C = BiObj(Args, 2);
    if (A == nullptr || B == nullptr || BiObj(Args, 3) != nullptr) {
        VornNonFatalError("COMPOSE: two or three parameters expected.");
        return nullptr;
    }
    if (C != nullptr && !IP_IS_NUM_OBJ(C) && !IP_IS_OLST_OBJ(C)) {
        VornNonFatalError("COMPOSE: a number or a list expected as third parameter.");
        return nullptr;
    }
    if (IP_IS_CRV_OBJ(A))
        return ComposeCurve(A->U.Crvs, B);
    if (IP_IS_SRF_OBJ(A))
        return ComposeSurface(A->U.Srfs, B, C);
    if (IP_IS_TRIVAR_OBJ(A)) {
        if (IP_IS_CRV_OBJ(B) || IP_IS_SRF_OBJ(B) || IP_IS_TRIVAR_OBJ(B))
            InptNotImplemented("MvarCnvrtTVToMV");
        else
            VornNonFatalError("Expected Crv, Srf, or TV.");
        return nullptr;
    }
    if (IP_IS_MVAR_OBJ(A)) {
        if (IP_IS_MVAR_OBJ(B))
            InptNotImplemented("MvarMVCompose");
        else
            VornFatalError("Multivar is not yet supported.");
        return nullptr;
    }
    VornFatalError("Curve or surface or trivar as first parameter only.");
    return nullptr;
}

/* CMORPH(Crv1, Crv2, Method, Blend). */
IPObjectStruct *BiTwoCrvsMorphing(void **Args)
{
    const CagdCrvStruct *C1 = BiObj(Args, 0)->U.Crvs, *C2 = BiObj(Args, 1)->U.Crvs;
    const double Blend = BiNum(Args, 3);
    CagdCrvStruct *Res;
    switch (InptRound(BiNum(Args, 2))) {
    case 0: Res = SymbTwoCrvsMorphing(C1, C2, Blend); break;
    case 1:
    case 2:
    case 3:
    case 4: {
        /* Methods 1 to 4: (SameLength, FilterTangencies) of the method's bits. */
        const int m = InptRound(BiNum(Args, 2)) - 1;
        Res = SymbTwoCrvsMorphingCornerCut(C1, C2, Blend, m & 1, (m >> 1) & 1);
        break;
    }
    case 5:
        if (C1->GType == CAGD_CBEZIER_TYPE) {
            CagdCrvStruct *B1 = CagdCnvrtBzr2BspCrv(C1), *B2 = CagdCnvrtBzr2BspCrv(C2);
            Res = SymbTwoCrvsMorphingMultiRes(B1, B2, Blend);
            CagdCrvFree(B1);
            CagdCrvFree(B2);
        } else
            Res = SymbTwoCrvsMorphingMultiRes(C1, C2, Blend);
        break;
    default: TarvexInterpPutStr("Wrong curve morphing method.\n"); return nullptr;
    }
    if (Res == nullptr) {
        TarvexInterpPutStr("Curve are incompatible, use FFCOMPAT first.");
        return nullptr;
    }
    return Res->Pnext == nullptr ? IPGenCRVObject(Res) : BiCrvChainList(Res);
}

/* SMORPH(Srf1, Srf2, Blend). */
IPObjectStruct *BiTwoSrfsMorphing(void **Args)
{
    CagdSrfStruct *Res = SymbTwoSrfsMorphing(BiObj(Args, 0)->U.Srfs, BiObj(Args, 1)->U.Srfs, BiNum(Args, 2));
    if (Res == nullptr)
        TarvexInterpPutStr("Surfaces are incompatible, use FFCOMPAT first.");
    return BiSrfResult(Res);
}

/* CMULTIRES(Crv, Mode, Param): Mode -1 gives the B-wavelet of basis      */
/* function Param; otherwise the decomposition's levels (Mode the         */
/* discontinuity flag), by L2 projection unless Param is zero.            */
IPObjectStruct *BiCurveMultiResDecomp(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    const double Mode = BiNum(Args, 1), Param = BiNum(Args, 2);
    if (std::fabs(Mode + 1.0) < 1e-5) {
        CagdCrvStruct *Bsp = CagdCnvrtBzr2BspCrv(Crv);
        CagdCrvStruct *W = Bsp != nullptr ? SymbCrvMultiResBWavelet(Bsp->KnotVector, Bsp->Order,
                                                                    Bsp->Order + Bsp->Length, InptRound(Param))
                                          : nullptr;
        CagdCrvFree(Bsp);
        return BiCrvResult(W);
    }
    SymbMultiResCrvStruct *D = std::fabs(Param) < 1e-5 ? SymbCrvMultiResDecomp2(Crv, InptRound(Mode), false)
                                                       : SymbCrvMultiResDecomp(Crv, InptRound(Mode));
    if (D == nullptr) {
        VornNonFatalError("Multi resolution decomposition failed.");
        return nullptr;
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (int l = 0; l < D->Levels; l++)
        BiListAppend(List, IPGenCRVObject(CagdCrvCopy(D->HieCrv[l])));
    SymbCrvMultiResFree(D);
    return List;
}
