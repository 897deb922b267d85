/* Control-point editing and curves and polylines taken from free forms:
 * CEDITPT, SEDITPT, CMESH, CSURFACE, FFKNTLNS, FFMESH. */
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/trng_lib.h"
#include "vorn/triv_eval.h"

#include "bi_common.h"
#include "bi_ff_args.h"

namespace {

IPObjectStruct *CrvOrNull(CagdCrvStruct *Crv)
{
    return Crv != nullptr ? IPGenCRVObject(Crv) : nullptr;
}
} // namespace

/* CEDITPT(Crv, New, Index): New a control point replaces point Index; New */
/* a number (any) deletes it.                                               */
IPObjectStruct *BiEditCrvControlPoint(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    IPObjectStruct *New = BiObj(Args, 1);
    const int Index = InptRound(BiNum(Args, 2));
    if (!BiIndexOk("CEDITPT", Index, Crv->Length))
        return nullptr;
    if (IP_IS_CTLPT_OBJ(New))
        return CrvOrNull(CagdEditSingleCrvPt(Crv, &New->U.CtlPt, Index, true));
    return CrvOrNull(CagdCrvDeletePoint(Crv, Index));
}

/* SEDITPT(Srf, New, UIndex, VIndex). */
IPObjectStruct *BiEditSrfControlPoint(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    IPObjectStruct *New = BiObj(Args, 1);
    const int UIndex = InptRound(BiNum(Args, 2)), VIndex = InptRound(BiNum(Args, 3));
    /* A surface has no point to delete: a number is no replacement. */
    if (!IP_IS_CTLPT_OBJ(New)) {
        VornNonFatalError("SEDITPT: a control point expected as the new point (parameter 2).");
        return nullptr;
    }
    if (!BiIndexOk("SEDITPT", UIndex, Srf->ULength) || !BiIndexOk("SEDITPT", VIndex, Srf->VLength))
        return nullptr;
    return BiSrfResult(CagdEditSingleSrfPt(Srf, &New->U.CtlPt, UIndex, VIndex, true));
}

/* CMESH(Srf, Dir, Index): COL takes mesh column Index (along v), ROW row   */
/* Index (along u).                                                        */
IPObjectStruct *BiCurveFromSrfMesh(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    const int Dir = InptRound(BiNum(Args, 1)), Index = InptRound(BiNum(Args, 2));
    if (!BiSrfDirOk("CMESH", Dir) || !BiIndexOk("CMESH", Index, Dir == CAGD_CONST_U_DIR ? Srf->ULength : Srf->VLength))
        return nullptr;
    return CrvOrNull(CagdCrvFromMesh(Srf, Index, static_cast<CagdSrfDirType>(Dir)));
}

/* CSURFACE(Srf, Dir, t): the iso-curve of a surface or of a trimmed        */
/* surface's surface.                                                       */
IPObjectStruct *BiCurveFromSurface(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const int Dir = InptRound(BiNum(Args, 1));
    const CagdSrfStruct *Srf = IP_IS_SRF_OBJ(PObj)       ? PObj->U.Srfs
                               : IP_IS_TRIMSRF_OBJ(PObj) ? PObj->U.TrimSrfs->Srf
                                                         : nullptr;
    if (IP_IS_TRISRF_OBJ(PObj)) {
        InptNotImplemented("TrngCrvFromTriSrf");
        return nullptr;
    }
    if (Srf == nullptr) {
        VornFatalError("CSURFACE: Undefined surface type to process.\n");
        return nullptr;
    }
    if (!BiSrfDirOk("CSURFACE", Dir))
        return nullptr;
    return CrvOrNull(CagdCrvFromSrf(Srf, BiNum(Args, 2), static_cast<CagdSrfDirType>(Dir)));
}

/* FFKNTLNS(FF, Mode): a surface's knot curves (Mode 0, one chain) or knot  */
/* polylines.                                                               */
IPObjectStruct *BiFreeform2KnotLinesCurves(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    IPObjectStruct *Res = nullptr;
    if (IP_IS_SRF_OBJ(PObj)) {
        if (InptRound(BiNum(Args, 1)) == 0) {
            CagdCrvStruct *U = nullptr, *V = nullptr;
            if (CagdSrf2KnotCurves(PObj->U.Srfs, &U, &V) && (U != nullptr || V != nullptr))
                Res = IPGenCRVObject(static_cast<CagdCrvStruct *>(CagdListAppend(U, V)));
        } else if (IPPolygonStruct *Pl = IPCagdPllns2VornPllns(CagdSrf2KnotLines(PObj->U.Srfs)))
            Res = IPGenPOLYLINEObject(Pl);
    }
    if (Res == nullptr)
        VornNonFatalError("FFKntLns: unable to compute knot lines for given object");
    return Res;
}

/* FFMESH(FF): the control polygon or mesh as polylines. */
IPObjectStruct *BiMeshGeometry2Polylines(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    IPPolygonStruct *Pl = nullptr;
    switch (PObj->ObjType) {
    case IP_OBJ_CURVE: Pl = IPCagdPllns2VornPllns(CagdCrv2CtrlPoly(PObj->U.Crvs)); break;
    case IP_OBJ_SURFACE: Pl = IPCagdPllns2VornPllns(CagdSrf2CtrlMesh(PObj->U.Srfs)); break;
    case IP_OBJ_TRIMSRF: Pl = IPCagdPllns2VornPllns(CagdSrf2CtrlMesh(PObj->U.TrimSrfs->Srf)); break;
    case IP_OBJ_TRIVAR: Pl = IPCagdPllns2VornPllns(TrivTV2CtrlMesh(PObj->U.Trivars)); break;
    case IP_OBJ_TRISRF: Pl = TrngTriSrf2CtrlMesh(PObj->U.TriSrfs); break;
    default: break;
    }
    if (Pl == nullptr) {
        VornNonFatalError("FFMESH: unable to compute control mesh for given object");
        return nullptr;
    }
    return IPGenPOLYLINEObject(Pl);
}
