/* Circles, arcs, sines, helices and spirals as free-form curves (CIRCLE,
 * PCIRCLE, PCIRCAPX, ARC, ARC360, CSINE, CHELIX, CSPIRAL). */
#include "vorn/cagd_prim.h"

#include "bi_common.h"

namespace {

CagdPtStruct PtOf(const double *v)
{
    CagdPtStruct p{};
    for (int i = 0; i < 3; i++)
        p.Pt[i] = v[i];
    return p;
}

IPObjectStruct *CrvResult(CagdCrvStruct *Crv)
{
    return Crv != nullptr ? IPGenCRVObject(Crv) : nullptr;
}

} // namespace

IPObjectStruct *BiGenCircleCurveObject(void **Args)
{
    const CagdPtStruct c = PtOf(BiVec(Args, 0));
    return CrvResult(BspCrvCreateCircle(&c, BiNum(Args, 1)));
}

IPObjectStruct *BiGenPCircleCurveObject(void **Args)
{
    const CagdPtStruct c = PtOf(BiVec(Args, 0));
    return CrvResult(BspCrvCreatePCircle(&c, BiNum(Args, 1)));
}

IPObjectStruct *BiGenPCircleApproxCurveObj(void **Args)
{
    const CagdPtStruct c = PtOf(BiVec(Args, 0));
    return CrvResult(BspCrvCreatePCircleTol(&c, BiNum(Args, 1), InptRound(BiNum(Args, 2)), InptRound(BiNum(Args, 3)),
                                            BiNum(Args, 4)));
}

IPObjectStruct *BiGenArcCurveObject(void **Args)
{
    const CagdPtStruct a = PtOf(BiVec(Args, 0)), b = PtOf(BiVec(Args, 1)), c = PtOf(BiVec(Args, 2));
    return CrvResult(BzrCrvCreateArc(&a, &b, &c));
}

IPObjectStruct *BiGenArc2CurveObject(void **Args)
{
    const CagdPtStruct c = PtOf(BiVec(Args, 0));
    return CrvResult(CagdCrvCreateArc(&c, BiNum(Args, 1), BiNum(Args, 2), BiNum(Args, 3)));
}

IPObjectStruct *BiGenSineCurveObject(void **Args)
{
    return CrvResult(BspCrvCreateApproxSine(BiNum(Args, 0), InptRound(BiNum(Args, 1)), InptRound(BiNum(Args, 2))));
}

IPObjectStruct *BiGenHelixCurveObject(void **Args)
{
    return CrvResult(BspCrvCreateApproxHelix(BiNum(Args, 0), BiNum(Args, 1), BiNum(Args, 2), InptRound(BiNum(Args, 3)),
                                             InptRound(BiNum(Args, 4))));
}

IPObjectStruct *BiGenSpiralCurveObject(void **Args)
{
    return CrvResult(
        BspCrvCreateApproxSpiral(BiNum(Args, 0), BiNum(Args, 1), InptRound(BiNum(Args, 2)), InptRound(BiNum(Args, 3))));
}
