/* The osculating circles the evaluation functions draw. */
#include "TarvexDllFrameGeom.h"

#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"
#include "vorn/vrn_base.h"

// Builds the circle at the origin and then scales, turns and moves it. The move comes last because
// the scaling and the rotation act about the origin. For K = 0.5 the radius is 2 and the centre
// lies at P + 2N.
CagdCrvStruct *VrnMdlrDllCurvatureCircle(const CagdRType P[3], const CagdRType N[3], const CagdRType D[3], CagdRType K)
{
    // Written as a negated comparison so that a NaN curvature is refused too.
    if (!(std::fabs(K) >= 1e-5))
        return nullptr;
    CagdCrvStruct *Circle = BspCrvCreateUnitCircle();
    if (Circle == nullptr)
        return nullptr;
    // A negative K mirrors the circle through its own centre, which leaves its shape and radius
    // unchanged.
    const CagdRType Scale[3] = {1.0 / K, 1.0 / K, 1.0 / K};
    CagdCrvScale(Circle, Scale);
    /* Its plane's normal becomes the unit vector of D x N. */
    VrnVecType Axis = {D[1] * N[2] - D[2] * N[1], D[2] * N[0] - D[0] * N[2], D[0] * N[1] - D[1] * N[0]};
    const double Len = std::sqrt(Axis[0] * Axis[0] + Axis[1] * Axis[1] + Axis[2] * Axis[2]);
    if (Len > 0.0)
        for (double &a : Axis)
            a /= Len;
    else
        VornWarningMsg("Attempt to normalize a zero length vector\n");
    VrnMatType Rot;
    if (GMGenMatrixZ2Dir(Axis, Rot))
        CagdCrvMatTransform(Circle, Rot);
    const CagdRType Centre[3] = {P[0] + N[0] / K, P[1] + N[1] / K, P[2] + N[2] / K};
    CagdCrvTransform(Circle, Centre, 1.0);
    return Circle;
}

CagdCrvStruct *VrnMdlrDllCrvOsculatingCircle(const CagdCrvStruct *Crv, CagdRType t, CagdRType K)
{
    CagdRType R[CAGD_MAX_PT_SIZE], P[3], T[CAGD_MAX_PT_SIZE] = {}, N[CAGD_MAX_PT_SIZE] = {};
    CagdCrvEvalToData(Crv, t, R);
    CagdCoerceToE3(P, R, -1, Crv->PType);
    CagdCrvTangentToData(Crv, t, true, T);
    CagdCrvNormalToData(Crv, t, true, N);
    // Slot 0 of the evaluated vectors is the weight's, so the spatial parts start at 1. The test
    // is on the signed K, so a negative curvature gives NULL here.
    return K > 1e-5 ? VrnMdlrDllCurvatureCircle(P, N + 1, T + 1, K) : nullptr;
}
