/* Moebius reparametrisation. On the normalised domain the map is
 * t = c s / (1 - s + c s); with D(s) = 1 - s + c s, the B-spline over the
 * knots s_i = phi^-1(t_i) whose homogeneous control point j is
 * P_j * prod_{i=1..d} D(s_(j+i)) is the same curve (multilinearity of the
 * homogeneous blossom). */
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Normalize scales the weights to a largest magnitude of 1; surfaces call */
/* without it so that all curves of a direction keep one common scale.     */
CagdCrvStruct *Moebius(const CagdCrvStruct *Crv, CagdRType c, bool Normalize)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (!(c > 0.0) || !std::isfinite(c)) {
        CagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    CagdCrvStruct *Src = AsOpenBsp(Crv); /* Knots outside the domain could pass a pole. */
    if (Src == nullptr)
        return nullptr;
    const int k = Src->Order, n = Src->Length, Len = n + k;
    CagdRType TMin, TMax;
    CagdCrvDomain(Src, &TMin, &TMax);
    const CagdRType Span = TMax - TMin;
    std::vector<CagdRType> S(Len), D(Len);
    for (int i = 0; i < Len; i++) {
        const CagdRType t = (Src->KnotVector[i] - TMin) / Span;
        const CagdRType Den = t + c * (1.0 - t);
        if (!(Den > 0.0)) {
            CagdFatalError(CAGD_ERR_WRONG_DOMAIN);
            CagdCrvFree(Src);
            return nullptr;
        }
        S[i] = t / Den;
        D[i] = 1.0 - S[i] + c * S[i];
    }
    const CagdPointType PType = CAGD_MAKE_PT_TYPE(1, LastCoord(Src->PType));
    CagdCrvStruct *Res = NewCrv(CAGD_CBSPLINE_TYPE, PType, n, k, 0);
    if (Res != nullptr) {
        for (int i = 0; i < Len; i++)
            Res->KnotVector[i] = TMin + S[i] * Span;
        /* Keep the domain ends exact. */
        Res->KnotVector[k - 1] = TMin;
        Res->KnotVector[n] = TMax;
        CagdRType P[CAGD_MAX_PT_SIZE];
        for (int j = 0; j < n; j++) {
            CagdRType f = 1.0;
            for (int i = 1; i < k; i++)
                f *= D[j + i];
            GetCtlPt(Src->Points, j, Src->PType, P);
            for (int cc = 0; cc <= LastCoord(PType); cc++)
                Res->Points[cc][j] = P[cc] * f;
        }
        /* Normalise the weights' scale (it does not change the curve). */
        CagdRType WMax = 0.0;
        for (int j = 0; j < n && Normalize; j++)
            WMax = std::fmax(WMax, std::fabs(Res->Points[0][j]));
        if (WMax > 0.0)
            for (int cc = 0; cc <= LastCoord(PType); cc++)
                for (int j = 0; j < n; j++)
                    Res->Points[cc][j] /= WMax;
    }
    CagdCrvFree(Src);
    /* A Bezier input stays Bezier: its knots are 0 and 1 and do not move. */
    if (Res != nullptr && Crv->GType != CAGD_CBSPLINE_TYPE) {
        CagdCrvStruct *Bzr = NewCrv(CAGD_CBEZIER_TYPE, PType, n, n, 0);
        if (Bzr != nullptr)
            for (int cc = 0; cc <= LastCoord(PType); cc++)
                for (int j = 0; j < n; j++)
                    Bzr->Points[cc][j] = Res->Points[cc][j];
        CagdCrvFree(Res);
        Res = Bzr;
    }
    return Res;
}

} // namespace

CagdCrvStruct *CagdCrvMoebiusTransform(const CagdCrvStruct *Crv, CagdRType c)
{
    return Moebius(Crv, c, true);
}

CagdSrfStruct *CagdSrfMoebiusTransform(const CagdSrfStruct *Srf, CagdRType c, CagdSrfDirType Dir)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return nullptr;
    CagdSrfStruct *Src = Srf->GType == CAGD_SPOWER_TYPE ? CagdCnvrtPwr2BzrSrf(Srf) : CagdSrfCopy(Srf);
    if (Src == nullptr)
        return nullptr;
    /* The weight factors depend on the knots only, so every curve of the   */
    /* direction gets the same ones and the tensor product stays exact.     */
    CagdSrfStruct *Res = SrfByDirCrvs(Src, Dir, [c](const CagdCrvStruct *Crv) { return Moebius(Crv, c, false); });
    CagdSrfFree(Src);
    return Res;
}
