/* Integrals of curves and surfaces: SVOLUME, CAREA, SMOMENTS and MOMENT. */
#include "vorn/cagd_lib.h"
#include "vorn/symb_lib.h"

#include "bi_common.h"

/* SVOLUME(Srf, Method, Number): method 1 the volume down to z = 0, else */
/* the volume a closed surface bounds; as a number or as the surface of  */
/* its integral.                                                          */
IPObjectStruct *BiSrfVolumeIntergal(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    const bool One = InptRound(BiNum(Args, 1)) == 1, Number = InptRound(BiNum(Args, 2)) != 0;
    if (Number)
        return IPGenNUMValObject(One ? SymbSrfVolume1(Srf) : SymbSrfVolume2(Srf));
    return BiSrfResult(One ? SymbSrfVolume1Srf(Srf, true) : SymbSrfVolume2Srf(Srf, true));
}

IPObjectStruct *BiCrvAreaIntergal(void **Args)
{
    return BiCrvResult(SymbCrvEnclosedArea(BiObj(Args, 0)->U.Crvs));
}

/* SMOMENTS(Srf, Order, Axis1, Axis2, Number). */
IPObjectStruct *BiSrfMomentIntergal(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    const int Order = InptRound(BiNum(Args, 1)), A1 = InptRound(BiNum(Args, 2)), A2 = InptRound(BiNum(Args, 3));
    const bool Number = InptRound(BiNum(Args, 4)) != 0;
    if (Order == 1)
        return Number ? IPGenNUMValObject(SymbSrfFirstMoment(Srf, A1)) : BiSrfResult(SymbSrfFirstMomentSrf(Srf, A1, 1));
    if (Order == 2)
        return Number ? IPGenNUMValObject(SymbSrfSecondMoment(Srf, A1, A2))
                      : BiSrfResult(SymbSrfSecondMomentSrf(Srf, A1, A2, 1));
    VornNonFatalError("Invalid moment - only first or second.");
    return nullptr;
}

/* MOMENT(Crv, Order): the centroid (order 0) or the principal direction */
/* (order 1) of the curve as a wire.                                      */
IPObjectStruct *BiComputeCrvMoments(void **Args)
{
    const int Order = InptRound(BiNum(Args, 1));
    if (Order != 0 && Order != 1) {
        VornNonFatalError("Moment: Only moments of order zero or one");
        return nullptr;
    }
    CagdPType Pt;
    CagdVType Dir;
    if (!CagdCrvFirstMoments(BiObj(Args, 0)->U.Crvs, 1000, Pt, Dir))
        return nullptr;
    return Order == 0 ? IPGenPTObject(Pt[0], Pt[1], Pt[2]) : IPGenVECObject(Dir[0], Dir[1], Dir[2]);
}
