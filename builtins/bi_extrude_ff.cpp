/* EXTRUDE of free forms and ZTEXTRUDE: a curve sweeps a surface, a surface
 * a trivariate, a trimmed surface a solid (linear along the direction:
 * parameter 0 at the profile, 1 at the profile moved by the direction),
 * and the twisted sweeps along Z. */
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/cagd_ztwist.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mdl_lib.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"

namespace {

/* The solid as a volumetric model when AsVolume, else its boundary model. */
IPObjectStruct *ExtrudeTrimSrf(const TrimSrfStruct *TrimSrf, const CagdVecStruct &Vec, bool AsVolume)
{
    VMdlVModelStruct *VMdl = VMdlExtrudeTrimSrf(TrimSrf, &Vec);
    if (VMdl == nullptr) {
        VornNonFatalError("EXTRUDE: the trimmed surface does not extrude (zero vector or unsupported surface).");
        return nullptr;
    }
    if (AsVolume)
        return IPGenVMODELObject(VMdl);
    MdlModelStruct *Mdl = VMdlBndryModel(VMdl);
    VMdlVModelFree(VMdl);
    return Mdl != nullptr ? IPGenMODELObject(Mdl) : nullptr;
}

} // namespace

IPObjectStruct *BiExtrudeFreeForm(const IPObjectStruct *PObj, const VrnRType *Dir, int Flag)
{
    CagdVecStruct Vec{};
    for (int k = 0; k < 3; k++)
        Vec.Vec[k] = Dir[k];
    if (IP_IS_CRV_OBJ(PObj))
        return BiSrfPerCrv(PObj->U.Crvs, [&](const CagdCrvStruct *Crv) { return CagdExtrudeSrf(Crv, &Vec); });
    if (IP_IS_TRIMSRF_OBJ(PObj))
        return ExtrudeTrimSrf(PObj->U.TrimSrfs, Vec, Flag != 0);
    TrivTVStruct *TV = TrivExtrudeTV(PObj->U.Srfs, &Vec);
    if (TV == nullptr) {
        VornNonFatalError("EXTRUDE: only Bezier and non periodic B-spline surfaces extrude.");
        return nullptr;
    }
    return IPGenTRIVARObject(TV);
}

IPObjectStruct *BiGenZTwistEXTRUDEObject(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    bool Rational = InptRound(BiNum(Args, 1)) != 0;
    double ZPitch = BiNum(Args, 2);
    if (IP_IS_CRV_OBJ(PObj))
        return BiSrfPerCrv(PObj->U.Crvs,
                           [&](const CagdCrvStruct *Crv) { return CagdZTwistExtrudeSrf(Crv, Rational, ZPitch); });
    if (!IP_IS_SRF_OBJ(PObj))
        return nullptr;
    TrivTVStruct *TV = TrivZTwistExtrudeSrf(PObj->U.Srfs, Rational, ZPitch);
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}
