/* A Bezier surface cut in two along a curve of its parameter plane: each
 * side is the surface composed with the ruled map from the domain's side
 * to the curve, which keeps it exact. */
#include <cmath>

#include "vorn/bzr_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

namespace {

/* The curve with coordinate Axis (1 u, 2 v) set to the constant c. */
CagdCrvStruct *FlatCopy(const CagdCrvStruct *Crv, int Axis, CagdRType c)
{
    CagdCrvStruct *F = CagdCrvCopy(Crv);
    for (int i = 0; i < F->Length; i++)
        F->Points[Axis][i] = c * (CAGD_IS_RATIONAL_PT(F->PType) ? F->Points[0][i] : 1.0);
    return F;
}

CagdRType EndCoord(const CagdCrvStruct *Crv, int i, int Axis)
{
    return Crv->Points[Axis][i] / (CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0][i] : 1.0);
}

/* Whether coordinate Axis of the control points runs monotonely from     */
/* Lo to Hi (either way): the curve then crosses every line between once. */
bool Spans(const CagdCrvStruct *Crv, int Axis, CagdRType Lo, CagdRType Hi, CagdRType Tol)
{
    const CagdRType a = EndCoord(Crv, 0, Axis), b = EndCoord(Crv, Crv->Length - 1, Axis);
    if (!((std::fabs(a - Lo) <= Tol && std::fabs(b - Hi) <= Tol) ||
          (std::fabs(a - Hi) <= Tol && std::fabs(b - Lo) <= Tol)))
        return false;
    const CagdRType Sign = b > a ? 1.0 : -1.0;
    for (int i = 1; i < Crv->Length; i++)
        if (Sign * (EndCoord(Crv, i, Axis) - EndCoord(Crv, i - 1, Axis)) < -Tol)
            return false;
    return true;
}

CagdSrfStruct *SideOfCrv(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, int Axis, CagdRType Side)
{
    CagdCrvStruct *Edge = FlatCopy(Crv, Axis, Side);
    CagdSrfStruct *Map = CagdRuledSrf(Edge, Crv, 2, 2);
    CagdCrvFree(Edge);
    CagdSrfStruct *Res = Map != NULL ? SymbComposeSrfSrf(Srf, Map) : NULL;
    CagdSrfFree(Map);
    return Res;
}

} // namespace

CagdSrfStruct *BzrSrfSubdivAtCurve(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv)
{
    if (Srf == NULL || Crv == NULL || Srf->GType != CAGD_SBEZIER_TYPE) {
        VornFatalErrorPrintf("BzrSrfSubdivAtCurve: %s",
                             Srf == NULL || Crv == NULL ? "no surface or no curve" : "Bezier surface expected");
        return NULL;
    }
    CagdCrvStruct *UV =
        CagdCoerceCrvTo(Crv, CAGD_IS_RATIONAL_PT(Crv->PType) ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, false);
    if (UV == NULL)
        return NULL;
    const CagdRType Tol = 1e-9;
    /* A curve from v = 0 to v = 1 parts the u = 0 side from the u = 1 one, */
    /* and one from u = 0 to u = 1 the v = 0 side from the v = 1 one.       */
    const int Across = Spans(UV, 2, 0.0, 1.0, Tol) ? 1 : Spans(UV, 1, 0.0, 1.0, Tol) ? 2 : 0;
    if (Across == 0) {
        VornFatalErrorPrintf("BzrSrfSubdivAtCurve: the curve must run monotonely between opposite sides of [0, 1]^2");
        CagdCrvFree(UV);
        return NULL;
    }
    CagdSrfStruct *Lo = SideOfCrv(Srf, UV, Across, 0.0), *Hi = SideOfCrv(Srf, UV, Across, 1.0);
    CagdCrvFree(UV);
    if (Lo == NULL || Hi == NULL) {
        CagdSrfFree(Lo);
        CagdSrfFree(Hi);
        return NULL;
    }
    Lo->Pnext = Hi;
    return Lo;
}
