/* Curves seen as surfaces, and curves in a surface's parameter space. */
#include <cmath>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

CagdSrfStruct *CagdCnvrtCrvToSrf(const CagdCrvStruct *Crv, CagdSrfDirType Dir)
{
    if (!CrvOk(Crv) || !DirOk(Dir))
        return nullptr;
    const bool U = Dir == CAGD_CONST_U_DIR;
    const CagdGeomType GType = Crv->GType == CAGD_CBSPLINE_TYPE ? CAGD_SBSPLINE_TYPE
                               : Crv->GType == CAGD_CPOWER_TYPE ? CAGD_SPOWER_TYPE
                                                                : CAGD_SBEZIER_TYPE;
    /* The constant direction: two equal rows, linear over [0, 1] (a power */
    /* surface holds the curve in its constant term and zero slope).       */
    static const CagdRType LinKV[4] = {0.0, 0.0, 1.0, 1.0};
    const int n = Crv->Length, k = Crv->Order;
    CagdSrfStruct *Srf = U ? NewSrf(GType, Crv->PType, n, 2, k, 2, Crv->Periodic, 0, Crv->KnotVector, LinKV)
                           : NewSrf(GType, Crv->PType, 2, n, 2, k, 0, Crv->Periodic, LinKV, Crv->KnotVector);
    if (Srf == nullptr)
        return nullptr;
    const bool Pwr = GType == CAGD_SPOWER_TYPE;
    for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++)
        for (int i = 0; i < n; i++)
            for (int r = 0; r < 2; r++) {
                const CagdRType v = r == 1 && Pwr ? 0.0 : Crv->Points[c][i];
                Srf->Points[c][U ? i + r * n : r + i * 2] = v;
            }
    return Srf;
}

CagdBType CagdAreClosedCrvs(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf)
{
    if (!CrvOk(Crv) || !SrfOk(Srf))
        return 0;
    if (Crv->Periodic)
        return 1;
    CagdRType TMin, TMax, UMin, UMax, VMin, VMax, E[3];
    CagdCrvDomain(Crv, &TMin, &TMax);
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    /* The surface points under the curve's ends (u, v: its first two        */
    /* Euclidean coordinates, clamped into the domain).                      */
    CagdRType P[2][3];
    for (int e = 0; e < 2; e++) {
        CagdCrvEvalE3(Crv, e == 0 ? TMin : TMax, E);
        const CagdRType u = std::fmin(std::fmax(E[0], UMin), UMax), v = std::fmin(std::fmax(E[1], VMin), VMax);
        CagdSrfEvalE3(Srf, u, v, P[e]);
    }
    const CagdRType d =
        std::sqrt((P[0][0] - P[1][0]) * (P[0][0] - P[1][0]) + (P[0][1] - P[1][1]) * (P[0][1] - P[1][1]) +
                  (P[0][2] - P[1][2]) * (P[0][2] - P[1][2]));
    return d < 1e-6;
}
