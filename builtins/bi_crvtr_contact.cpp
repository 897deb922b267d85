/* Curvature and contact analysis built-ins: curvature set by one control
 * point, lines of fixed curvature, umbilics, parabolic lines, bi-tangent
 * planes, flecnodals and accessibility. */
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_srf_crvtr.h"
#include "vorn/mvar_zeros.h"
#include "vorn/user_lib.h"

#include "bi_common.h"

namespace {

/* Polylines as a poly object, freed; no value when there are none. */
IPObjectStruct *PolylinesResult(MvarPolylineStruct *Polys)
{
    if (Polys == nullptr)
        return nullptr;
    IPObjectStruct *Res = MvarCnvrtMVPolysToVornPolys(Polys);
    MvarPolylineFreeList(Polys);
    return Res;
}

} // namespace

/* CCRVTR1PT(Crv, Index, t, k, Size, Tol, Output). */
IPObjectStruct *BiCrvCrvtrByOneCtlPt(void **Args)
{
    return UserCrvCrvtrByOneCtlPt(BiObj(Args, 0)->U.Crvs, InptRound(BiNum(Args, 1)), BiNum(Args, 2), BiNum(Args, 3),
                                  BiNum(Args, 4), BiNum(Args, 5), InptRound(BiNum(Args, 6)));
}

/* SFXCRVTRLN(Srf, k, SubdivTol, Step, NumericTol, Euclidean): the kernel */
/* takes the step before the subdivision tolerance.                      */
IPObjectStruct *BiSrfFixedCurvatureLines(void **Args)
{
    return UserSrfFixedCurvatureLines(BiObj(Args, 0)->U.Srfs, BiNum(Args, 1), BiNum(Args, 3), BiNum(Args, 2),
                                      BiNum(Args, 4), InptRound(BiNum(Args, 5)));
}

/* SUMBILIC(Srf, SubdivTol, NumericTol): points (u, v, 0). */
IPObjectStruct *BiSrfUmbilicPts(void **Args)
{
    MvarPtStruct *Pts = UserSrfUmbilicalPts(BiObj(Args, 0)->U.Srfs, BiNum(Args, 1), BiNum(Args, 2));
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        BiListAppend(List, IPGenPTObject(p->Pt[0], p->Pt[1], 0.0));
    MvarPtFreeList(Pts);
    return List;
}

/* SPARABOLC(Srf, SubdivTol, NumericTol, Euclidean, Decompose). */
IPObjectStruct *BiParabolicCurvesOnSrf(void **Args)
{
    const double Tol = BiNum(Args, 1);
    return UserSrfParabolicLines(BiObj(Args, 0)->U.Srfs, Tol / 10, Tol, BiNum(Args, 2), InptRound(BiNum(Args, 3)),
                                 InptRound(BiNum(Args, 4)));
}

/* SRF2TANS(Srf1, Srf2, SubdivTol, NumericTol). */
IPObjectStruct *BiSurfaceBiTangents(void **Args)
{
    MvarMVStruct *MV1 = MvarCnvrtSrfToMV(BiObj(Args, 0)->U.Srfs), *MV2 = MvarCnvrtSrfToMV(BiObj(Args, 1)->U.Srfs);
    MvarPolylineStruct *Polys =
        MV1 != nullptr && MV2 != nullptr ? MvarMVBiTangents(MV1, MV2, BiNum(Args, 2), BiNum(Args, 3)) : nullptr;
    MvarMVFree(MV1);
    MvarMVFree(MV2);
    return PolylinesResult(Polys);
}

/* SFLECNODAL(Srf, SubdivTol, NumericTol, Kind): curves for Kind 3, else */
/* points.                                                                */
IPObjectStruct *BiSurfaceFlecnodals(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    const double Tol = BiNum(Args, 1);
    if (InptRound(BiNum(Args, 3)) == 3)
        return PolylinesResult(MvarSrfFlecnodalCrvs(Srf, Tol / 10, Tol, BiNum(Args, 2)));
    MvarPtStruct *Pts = MvarSrfFlecnodalPts(Srf, Tol, BiNum(Args, 2));
    if (Pts == nullptr)
        return nullptr;
    IPObjectStruct *Res = MvarCnvrtMVPtsToCtlPts(Pts, -1);
    MvarPtFreeList(Pts);
    return Res;
}

/* SACCESS(Srf, CheckSrf or anything else, DirSrf, SubdivTol, NumericTol). */
IPObjectStruct *BiSurfaceAccessibility(void **Args)
{
    const IPObjectStruct *Check = BiObj(Args, 1);
    return PolylinesResult(MvarSrfAccessibility(BiObj(Args, 0)->U.Srfs, IP_IS_SRF_OBJ(Check) ? Check->U.Srfs : nullptr,
                                                BiObj(Args, 2)->U.Srfs, BiNum(Args, 3), BiNum(Args, 4)));
}
