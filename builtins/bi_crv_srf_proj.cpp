/* CSRFPROJ: curves projected on surfaces by the kernel's methods, as lists
 * of curves. */
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/mvar_crv_proj.h"
#include "vorn/mvar_zeros.h"
#include "vorn/user_cnvrt.h"

#include "bi_common.h"

namespace {

/* Polylines of (u, v) as a list of linear curves, in (u, v) or, with    */
/* OnSrf, through the surface's points there; the polylines are freed.   */
IPObjectStruct *ProjectionCurves(MvarPolylineStruct *Polys, const CagdSrfStruct *Srf, bool OnSrf)
{
    if (Polys == nullptr)
        return IPGenLISTObject(nullptr);
    // The conversion yields an object separate from Polys, so the polylines are freed at once,
    // before the result is tested, and the early return below has nothing left to release.
    IPObjectStruct *Pl = MvarCnvrtMVPolysToVornPolys2(Polys, true);
    MvarPolylineFreeList(Polys);
    if (Pl == nullptr)
        return IPGenLISTObject(nullptr);
    if (OnSrf)
        for (IPPolygonStruct *P = Pl->U.Pl; P != nullptr; P = P->Pnext)
            for (IPVertexStruct *V = P->PVertex; V != nullptr; V = V->Pnext) {
                CagdRType R[CAGD_MAX_PT_SIZE];
                // Coord first holds (u, v) and then receives the point, so the evaluation has to
                // finish before the coercion overwrites it. R takes the value in the surface's own
                // point type, hence its size of CAGD_MAX_PT_SIZE.
                CagdSrfEvalToData(Srf, V->Coord[0], V->Coord[1], R);
                CagdCoerceToE3(V->Coord, R, -1, Srf->PType);
            }
    CagdCrvStruct *Crvs = UserPolylines2LinBsplineCrvs(Pl->U.Pl, true);
    IPFreeObject(Pl);
    // Finding nothing gives an empty list; a null return is kept for refused arguments in the
    // caller.
    return Crvs != nullptr ? IPLnkListToListObject(Crvs, IP_OBJ_CURVE) : IPGenLISTObject(nullptr);
}

} // namespace

/* CSRFPROJ(Crv, Srf, Tol, Type). */
IPObjectStruct *BiCrvOrthoProjOnSrf(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    const IPObjectStruct *SrfObj = BiObj(Args, 1);
    const bool Trimmed = IP_IS_TRIMSRF_OBJ(SrfObj);
    // For a trimmed surface the methods from Type 2 on work on the underlying surface, without
    // looking at its trimming curves.
    const CagdSrfStruct *Srf = Trimmed ? SrfObj->U.TrimSrfs->Srf : SrfObj->U.Srfs;
    const double Tol = BiNum(Args, 2);
    const int Type = InptRound(BiNum(Args, 3));
    switch (Type) {
    case 0:
    case 1: {
        if (Trimmed) {
            VornNonFatalError("CSrfProj: the orthogonal projection onto trimmed surfaces is not built yet");
            return nullptr;
        }
        // Mult is a named local so that it outlives the return expression: the projection and the
        // conversion both run before its destructor does.
        BiMultMethodScope Mult(0);
        return ProjectionCurves(MvarMVOrthoCrvProjOnSrf(Crv, Srf, Tol), Srf, Type == 1);
    }
    case 2: {
        MvarInverseCrvOnSrfProjStruct *Prep = MvarInverseCrvOnSrfProjPrep(Srf);
        CagdCrvStruct *Crvs = Prep != nullptr ? MvarInverseCrvOnSrfProj(Crv, Srf, Prep, Tol, false, 0.0) : nullptr;
        MvarInverseCrvOnSrfProjFree(Prep);
        return Crvs != nullptr ? IPLnkListToListObject(Crvs, IP_OBJ_CURVE) : IPGenLISTObject(nullptr);
    }
    // Both tolerances follow from Tol: 0.01 is passed on as 0.003 and 0.01.
    case 3: return ProjectionCurves(MvarIsCrvOnSrf2(Crv, Srf, 0.3 * Tol, Tol, 1e-12), Srf, false);
    case 412:
    case 413:
    // The kernel gets the last two digits of the type: 412 becomes 12, 413 becomes 13 and 423
    // becomes 23.
    case 423: return ProjectionCurves(MvarIsCrvOnSrf1(Crv, Srf, Type - 400, 0.3 * Tol, Tol, 1e-12), Srf, false);
    default: VornNonFatalError("CSrfProj: invalid projection type"); return nullptr;
    }
}
