/* Evaluation, tangents, normals, derivatives, integrals and Moebius
 * reparametrisations of curves and surfaces (CEVAL ... SMOEBIUS), and the curvature-normal and normal fields. */
#include "vorn/cagd_lib.h"
#include "vorn/symb_lib.h"

#include "bi_common.h"

namespace {

/* The surface of a surface or trimmed-surface argument, NULL otherwise. */
const CagdSrfStruct *SrfOf(const IPObjectStruct *PObj)
{
    if (IP_IS_SRF_OBJ(PObj))
        return PObj->U.Srfs;
    // A trimmed surface is replaced by the full surface beneath it. The trimming curves are not
    // consulted, so a point that was trimmed away still evaluates.
    if (IP_IS_TRIMSRF_OBJ(PObj) && PObj->U.TrimSrfs != nullptr)
        return PObj->U.TrimSrfs->Srf;
    return nullptr;
}

// Copies CAGD_MAX_PT_SIZE values whatever the point type, so R must be that long. The callers
// clear their buffer first, which leaves the coordinates the type does not use at 0.
IPObjectStruct *CtlPtResult(CagdPointType PType, const CagdRType *R)
{
    IPObjectStruct *o = IPAllocObject("", IP_OBJ_CTLPT, nullptr);
    o->U.CtlPt.PtType = PType;
    for (int i = 0; i < CAGD_MAX_PT_SIZE; i++)
        o->U.CtlPt.Coords[i] = R[i];
    return o;
}

// A null R means the kernel call failed, and Failure is then reported. Otherwise the vector is
// taken from slots 1 to 3; slot 0 is skipped.
IPObjectStruct *VecResult(const CagdRType *R, const char *Failure)
{
    if (R == nullptr) {
        VornNonFatalError("%s", Failure);
        return nullptr;
    }
    return IPGenVECObject(R[1], R[2], R[3]);
}

// Only rounds and casts; a value that is no direction goes on to the kernel as it is.
CagdSrfDirType DirOf(double d)
{
    return static_cast<CagdSrfDirType>(InptRound(d));
}

} // namespace

IPObjectStruct *BiEvalCurveObject(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    CagdRType R[CAGD_MAX_PT_SIZE] = {0};
    /* The kernel reports a bad record or a parameter outside the domain. */
    if (CagdCrvEvalToData(Crv, BiNum(Args, 1), R) == nullptr)
        return nullptr;
    return CtlPtResult(Crv->PType, R);
}

IPObjectStruct *BiEvalSurfaceObject(void **Args)
{
    const CagdSrfStruct *Srf = SrfOf(BiObj(Args, 0));
    if (Srf == nullptr)
        return nullptr;
    CagdRType R[CAGD_MAX_PT_SIZE] = {0};
    if (CagdSrfEvalToData(Srf, BiNum(Args, 1), BiNum(Args, 2), R) == nullptr)
        return nullptr;
    return CtlPtResult(Srf->PType, R);
}

IPObjectStruct *BiTangentCurveObject(void **Args)
{
    // The kernel writes into this buffer, and VecResult copies the values into a new object before
    // the buffer goes out of scope.
    CagdRType R[CAGD_MAX_PT_SIZE];
    return VecResult(CagdCrvTangentToData(BiObj(Args, 0)->U.Crvs, BiNum(Args, 1), InptRound(BiNum(Args, 2)), R),
                     "CTANGENT: unable to compute tangent to the curve");
}

IPObjectStruct *BiTangentSurfaceObject(void **Args)
{
    const char *Failure = "STANGENT: unable to compute tangent to the surface";
    const CagdSrfStruct *Srf = SrfOf(BiObj(Args, 0));
    CagdRType R[CAGD_MAX_PT_SIZE];
    // The script gives the direction before u and v, the kernel call takes it after them, hence
    // the argument order 2, 3, 1. A missing surface and a failed evaluation give the same message.
    return VecResult(Srf == nullptr ? nullptr
                                    : CagdSrfTangentToData(Srf, BiNum(Args, 2), BiNum(Args, 3), DirOf(BiNum(Args, 1)),
                                                           InptRound(BiNum(Args, 4)), R),
                     Failure);
}

IPObjectStruct *BiNormalCurveObject(void **Args)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    // The 1 is fixed here, where CTANGENT lets the script choose the value.
    return VecResult(CagdCrvNormalToData(BiObj(Args, 0)->U.Crvs, BiNum(Args, 1), 1, R),
                     "CNORMAL: unable to compute normal to the curve");
}

IPObjectStruct *BiNormalSurfaceObject(void **Args)
{
    const CagdSrfStruct *Srf = SrfOf(BiObj(Args, 0));
    CagdRType R[CAGD_MAX_PT_SIZE];
    return VecResult(Srf == nullptr ? nullptr : CagdSrfNormalToData(Srf, BiNum(Args, 1), BiNum(Args, 2), 1, R),
                     "SNORMAL: unable to compute normal to the surface");
}

IPObjectStruct *BiDeriveCurveObject(void **Args)
{
    return BiCrvResult(CagdCrvDerive(BiObj(Args, 0)->U.Crvs));
}

IPObjectStruct *BiDeriveSurfaceObject(void **Args)
{
    // Reads the surface record directly and not through SrfOf, so a trimmed surface is not
    // unwrapped here as it is in the evaluation built-ins.
    return BiSrfResult(CagdSrfDerive(BiObj(Args, 0)->U.Srfs, DirOf(BiNum(Args, 1))));
}

IPObjectStruct *BiIntegrateCurveObject(void **Args)
{
    return BiCrvResult(CagdCrvIntegrate(BiObj(Args, 0)->U.Crvs));
}

IPObjectStruct *BiIntegrateSurfaceObject(void **Args)
{
    return BiSrfResult(CagdSrfIntegrate(BiObj(Args, 0)->U.Srfs, DirOf(BiNum(Args, 1))));
}

IPObjectStruct *BiMoebiusCurveTrans(void **Args)
{
    return BiCrvResult(CagdCrvMoebiusTransform(BiObj(Args, 0)->U.Crvs, BiNum(Args, 1)));
}

IPObjectStruct *BiMoebiusSurfaceTrans(void **Args)
{
    // The direction is the script's last argument, after the number that is handed to the
    // transform unchanged.
    return BiSrfResult(CagdSrfMoebiusTransform(BiObj(Args, 0)->U.Srfs, BiNum(Args, 1), DirOf(BiNum(Args, 2))));
}

IPObjectStruct *BiCurveNormalObject(void **Args)
{
    return BiCrvResult(SymbCrv3DCurvatureNormal(BiObj(Args, 0)->U.Crvs));
}

IPObjectStruct *BiSurfaceNormalObject(void **Args)
{
    return BiSrfResult(SymbSrfNormalSrf(BiObj(Args, 0)->U.Srfs));
}
