/* The curvature circles and the directions the evaluation functions draw. */
#include "TarvexDllSurfacesGeom.h"

#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"
#include "vorn/vrn_base.h"

CagdCrvStruct *VrnMdlrSrfCurvatureCircle(const CagdRType P[3], const CagdRType N[3], const CagdRType D[3], CagdRType K)
{
    if (!(std::fabs(K) >= 1e-5))
        return nullptr;
    CagdCrvStruct *Circle = BspCrvCreateUnitCircle();
    if (Circle == nullptr)
        return nullptr;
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

void VrnMdlrSrfDirToEuclidean(const CagdRType Su[3], const CagdRType Sv[3], CagdRType D[3])
{
    const CagdRType du = D[0], dv = D[1];
    for (int c = 0; c < 3; c++)
        D[c] = Su[c] * du + Sv[c] * dv;
}

void VrnMdlrSrfTangent(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdSrfDirType Dir, bool Unit,
                       CagdRType T[3])
{
    CagdRType R[4] = {0.0, 0.0, 0.0, 0.0};
    CagdSrfTangentToData(Srf, u, v, Dir, Unit, R);
    for (int c = 0; c < 3; c++)
        T[c] = R[c + 1];
}

bool VrnMdlrSrfNormal(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, bool Unit, CagdRType N[3])
{
    CagdRType R[4] = {0.0, 0.0, 0.0, 0.0};
    const bool Ok = CagdSrfNormalToData(Srf, u, v, Unit, R) != nullptr;
    for (int c = 0; c < 3; c++)
        N[c] = Ok ? R[c + 1] : 0.0;
    return Ok;
}
