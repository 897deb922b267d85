/* New parameter domains, knot spacings and animation timings: CREPARAM,
 * SREPARAM, TREPARAM, MREPARAM, AREPARAM. Each works on a copy. */
#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/gm_anim.h"
#include "vorn/mvar_lib.h"
#include "vorn/trim_lib.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"

namespace {

/* A rounded argument naming one of the knot-spacing rules. */
bool IsParamSpec(int Spec)
{
    return Spec >= CAGD_UNIFORM_PARAM && Spec <= CAGD_NIELSON_FOLEY_PARAM;
}

/* A spacing rule needs the same code in both of its arguments. */
bool SpecRepeated(int Spec, double Again)
{
    if (InptRound(Again) == Spec)
        return true;
    VornNonFatalError("SREPARAM: Wrong parametrization spec.");
    return false;
}

/* A new domain [A, B] must run forward. */
bool DomainOk(const char *Cmd, double A, double B)
{
    if (A < B)
        return true;
    VornNonFatalError("%s: Wrong domain, expected increasing end values.", Cmd);
    return false;
}

/* All Len knots of a direction (a periodic one's included), mapped so   */
/* that its domain [Min, Max] becomes [A, B].                             */
void RemapKnots(CagdRType *KV, int Len, CagdRType Min, CagdRType Max, CagdRType A, CagdRType B)
{
    BspKnotAffineTrans(KV, Len, -Min, 1.0);
    BspKnotScale(KV, Len, (B - A) / (Max - Min));
    BspKnotAffineTrans(KV, Len, A, 1.0);
}

int KVLength(int Length, int Order, CagdBType Periodic)
{
    return Length + Order + (Periodic ? Order - 1 : 0);
}

/* SREPARAM's checks before any work: a spacing rule given twice, or a   */
/* direction and a forward domain.                                      */
bool SrfArgsOk(int Dir, int Spec, double p3, double p4)
{
    if (IsParamSpec(Spec))
        return SpecRepeated(Spec, p4);
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR) {
        VornNonFatalError("SREPARAM: Wrong parametric direction.");
        return false;
    }
    return DomainOk("SREPARAM", p3, p4);
}

IPObjectStruct *ReparamSurface(const CagdSrfStruct *Srf, int Dir, int Spec, double p3, double p4)
{
    CagdSrfStruct *Bsp = CagdCnvrtBzr2BspSrf(Srf);
    if (Bsp == nullptr)
        return nullptr;
    if (IsParamSpec(Spec)) {
        if (!BspReparameterizeSrf(Bsp, static_cast<CagdSrfDirType>(Dir), static_cast<CagdParametrizationType>(Spec))) {
            CagdSrfFree(Bsp);
            return nullptr;
        }
    } else {
        const bool U = Dir == CAGD_CONST_U_DIR;
        const int Order = U ? Bsp->UOrder : Bsp->VOrder;
        BspKnotAffineTransOrder2(U ? Bsp->UKnotVector : Bsp->VKnotVector, Order,
                                 KVLength(U ? Bsp->ULength : Bsp->VLength, Order, U ? Bsp->UPeriodic : Bsp->VPeriodic),
                                 p3, p4);
    }
    return IPGenSRFObject(Bsp);
}

IPObjectStruct *ReparamTrimSurface(const TrimSrfStruct *TrimSrf, int Dir, int Spec, double p3, double p4)
{
    if (IsParamSpec(Spec)) {
        TrimSrfStruct *Copy = TrimSrfCopy(TrimSrf);
        if (Copy == nullptr)
            return nullptr;
        if (!BspReparameterizeSrf(Copy->Srf, static_cast<CagdSrfDirType>(Dir),
                                  static_cast<CagdParametrizationType>(Spec))) {
            TrimSrfFree(Copy);
            return nullptr;
        }
        return IPGenTRIMSRFObject(Copy);
    }
    CagdRType UMin, UMax, VMin, VMax;
    TrimSrfDomain(TrimSrf, &UMin, &UMax, &VMin, &VMax);
    TrimSrfStruct *New = Dir == CAGD_CONST_U_DIR ? TrimAffineTransTrimSrf(TrimSrf, p3, p4, VMin, VMax)
                                                 : TrimAffineTransTrimSrf(TrimSrf, UMin, UMax, p3, p4);
    return New != nullptr ? IPGenTRIMSRFObject(New) : nullptr;
}

} // namespace

/* CREPARAM(Crv, a, b): a spacing rule given twice, or the domain [a, b]. */
IPObjectStruct *BiCrvReparametrization(void **Args)
{
    const int Spec = InptRound(BiNum(Args, 1));
    const double A = BiNum(Args, 1), B = BiNum(Args, 2);
    if (IsParamSpec(Spec) ? !SpecRepeated(Spec, B) : !DomainOk("CREPARAM", A, B))
        return nullptr;
    CagdCrvStruct *Bsp = CagdCnvrtBzr2BspCrv(BiObj(Args, 0)->U.Crvs);
    if (Bsp == nullptr)
        return nullptr;
    if (IsParamSpec(Spec)) {
        if (!BspReparameterizeCrv(Bsp, static_cast<CagdParametrizationType>(Spec))) {
            CagdCrvFree(Bsp);
            return nullptr;
        }
    } else {
        CagdRType Min, Max;
        CagdCrvDomain(Bsp, &Min, &Max);
        RemapKnots(Bsp->KnotVector, KVLength(Bsp->Length, Bsp->Order, Bsp->Periodic), Min, Max, A, B);
    }
    return IPGenCRVObject(Bsp);
}

/* SREPARAM(Srf, Dir, a, b) of surfaces and trimmed surfaces. */
IPObjectStruct *BiSrfReparametrization(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const int Dir = InptRound(BiNum(Args, 1)), Spec = InptRound(BiNum(Args, 2));
    if (!(IP_IS_SRF_OBJ(PObj) || IP_IS_TRIMSRF_OBJ(PObj)) || !SrfArgsOk(Dir, Spec, BiNum(Args, 2), BiNum(Args, 3)))
        return nullptr;
    if (IP_IS_SRF_OBJ(PObj))
        return ReparamSurface(PObj->U.Srfs, Dir, Spec, BiNum(Args, 2), BiNum(Args, 3));
    return ReparamTrimSurface(PObj->U.TrimSrfs, Dir, Spec, BiNum(Args, 2), BiNum(Args, 3));
}

/* AREPARAM(Obj, t0, t1): a copy whose animation runs over [t0, t1]; a    */
/* refusal says which of the times or the animation is at fault.          */
IPObjectStruct *BiAnimReparametrization(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const double T0 = BiNum(Args, 1), T1 = BiNum(Args, 2);
    if (!std::isfinite(T0) || !std::isfinite(T1) || !(T0 < T1)) {
        VornNonFatalError("AREPARAM: the new start time %g must come before the new end time %g.", T0, T1);
        return nullptr;
    }
    GMAnimationStruct Anim{};
    GMAnimResetAnimStruct(&Anim);
    GMAnimFindAnimationTime(&Anim, PObj);
    if (!(Anim.StartT < Anim.FinalT)) {
        VornNonFatalError("AREPARAM: the object has no animation over a time span to retime.");
        return nullptr;
    }
    IPObjectStruct *Copy = IPCopyObject(nullptr, PObj, true);
    if (Copy != nullptr && !GMAnimAffineTransAnimationOne2(Copy, T0, T1)) {
        IPFreeObject(Copy);
        VornNonFatalError("AREPARAM: the object's animation could not be retimed.");
        return nullptr;
    }
    return Copy;
}

/* MREPARAM(MV, Dir, A, B): a B-spline copy whose direction Dir spans     */
/* [A, B]; every knot of it moves, a periodic direction's included.       */
IPObjectStruct *BiMvarReparametrization(void **Args)
{
    const MvarMVStruct *MV = BiObj(Args, 0)->U.MultiVars;
    const int Dir = InptRound(BiNum(Args, 1));
    const double A = BiNum(Args, 2), B = BiNum(Args, 3);
    if (Dir < 0 || Dir >= MV->Dim) {
        TarvexInterpPutStr("Direction is out of domain");
        return nullptr;
    }
    if (!DomainOk("MREPARAM", A, B))
        return nullptr;
    MvarMVStruct *Bsp = MvarCnvrtBzr2BspMV(MV);
    CagdRType Min, Max;
    if (Bsp == nullptr || !MvarMVDomain(Bsp, &Min, &Max, Dir)) {
        MvarMVFree(Bsp);
        return nullptr;
    }
    RemapKnots(Bsp->KnotVectors[Dir], KVLength(Bsp->Lengths[Dir], Bsp->Orders[Dir], Bsp->Periodic[Dir]), Min, Max, A,
               B);
    return IPGenMULTIVARObject(Bsp);
}

/* TREPARAM(TV, Dir, a, b): the knots of direction Dir (COL, ROW or DEPTH) */
/* mapped so that its domain becomes [a, b].                               */
IPObjectStruct *BiTrivReparametrization(void **Args)
{
    const int Dir = InptRound(BiNum(Args, 1));
    const double A = BiNum(Args, 2), B = BiNum(Args, 3);
    if (Dir < CAGD_CONST_U_DIR || Dir > CAGD_CONST_W_DIR) {
        VornNonFatalError("TREPARAM: Wrong parametric direction.");
        return nullptr;
    }
    if (!DomainOk("TREPARAM", A, B))
        return nullptr;
    TrivTVStruct *Bsp = TrivCnvrtBzr2BspTV(BiObj(Args, 0)->U.Trivars);
    CagdRType Min[3], Max[3];
    if (Bsp == nullptr || !TrivTVDomain(Bsp, &Min[0], &Max[0], &Min[1], &Max[1], &Min[2], &Max[2])) {
        TrivTVFree(Bsp);
        return nullptr;
    }
    const int d = Dir - CAGD_CONST_U_DIR;
    CagdRType *KV[3] = {Bsp->UKnotVector, Bsp->VKnotVector, Bsp->WKnotVector};
    const int Len[3] = {KVLength(Bsp->ULength, Bsp->UOrder, Bsp->UPeriodic),
                        KVLength(Bsp->VLength, Bsp->VOrder, Bsp->VPeriodic),
                        KVLength(Bsp->WLength, Bsp->WOrder, Bsp->WPeriodic)};
    RemapKnots(KV[d], Len[d], Min[d], Max[d], A, B);
    return IPGenTRIVARObject(Bsp);
}
