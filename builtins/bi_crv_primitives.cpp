/* Circles, arcs, sines, helices and spirals as free-form curves (CIRCLE,
 * PCIRCLE, PCIRCAPX, ARC, ARC360, CSINE, CHELIX, CSPIRAL).
 *
 * CSINE(Cycles, Sampling, CtlPtsPerCycle), CHELIX(Loops, Pitch, Radius,
 * Sampling, CtlPtsPerLoop) and CSPIRAL(Loops, Pitch, Sampling, CtlPtsPerLoop)
 * fit their curve to Sampling samples, at most 100000
 * (CAGD_APPROX_CRV_MAX_SAMPLES): a larger count is refused with a message. */
#include "vorn/cagd_prim.h"

#include "bi_common.h"

namespace {

/* The samples of an approximated curve are held at once: a count beyond  */
/* the kernel's limit is refused here, naming the command.               */
bool SamplingOk(const char *Name, double Sampling)
{
    if (InptRound(Sampling) <= CAGD_APPROX_CRV_MAX_SAMPLES)
        return true;
    VornNonFatalError("%s: %g samples asked for, at most %d are taken.", Name, Sampling, CAGD_APPROX_CRV_MAX_SAMPLES);
    return false;
}

} // namespace

IPObjectStruct *BiGenCircleCurveObject(void **Args)
{
    const CagdPtStruct c = BiPtOf(BiVec(Args, 0));
    return BiCrvResult(BspCrvCreateCircle(&c, BiNum(Args, 1)));
}

IPObjectStruct *BiGenPCircleCurveObject(void **Args)
{
    const CagdPtStruct c = BiPtOf(BiVec(Args, 0));
    return BiCrvResult(BspCrvCreatePCircle(&c, BiNum(Args, 1)));
}

IPObjectStruct *BiGenPCircleApproxCurveObj(void **Args)
{
    const CagdPtStruct c = BiPtOf(BiVec(Args, 0));
    return BiCrvResult(BspCrvCreatePCircleTol(&c, BiNum(Args, 1), InptRound(BiNum(Args, 2)), InptRound(BiNum(Args, 3)),
                                              BiNum(Args, 4)));
}

IPObjectStruct *BiGenArcCurveObject(void **Args)
{
    const CagdPtStruct a = BiPtOf(BiVec(Args, 0)), b = BiPtOf(BiVec(Args, 1)), c = BiPtOf(BiVec(Args, 2));
    return BiCrvResult(BzrCrvCreateArc(&a, &b, &c));
}

IPObjectStruct *BiGenArc2CurveObject(void **Args)
{
    const CagdPtStruct c = BiPtOf(BiVec(Args, 0));
    return BiCrvResult(CagdCrvCreateArc(&c, BiNum(Args, 1), BiNum(Args, 2), BiNum(Args, 3)));
}

IPObjectStruct *BiGenSineCurveObject(void **Args)
{
    if (!SamplingOk("CSINE", BiNum(Args, 1)))
        return nullptr;
    return BiCrvResult(BspCrvCreateApproxSine(BiNum(Args, 0), InptRound(BiNum(Args, 1)), InptRound(BiNum(Args, 2))));
}

IPObjectStruct *BiGenHelixCurveObject(void **Args)
{
    if (!SamplingOk("CHELIX", BiNum(Args, 3)))
        return nullptr;
    return BiCrvResult(BspCrvCreateApproxHelix(BiNum(Args, 0), BiNum(Args, 1), BiNum(Args, 2),
                                               InptRound(BiNum(Args, 3)), InptRound(BiNum(Args, 4))));
}

IPObjectStruct *BiGenSpiralCurveObject(void **Args)
{
    if (!SamplingOk("CSPIRAL", BiNum(Args, 2)))
        return nullptr;
    return BiCrvResult(
        BspCrvCreateApproxSpiral(BiNum(Args, 0), BiNum(Args, 1), InptRound(BiNum(Args, 2)), InptRound(BiNum(Args, 3))));
}
