/* Extension of curves and surfaces past their domain ends: the end pieces'
 * polynomials are continued, so the original stays a part of the result.
 * The new control points are blossoms of the old pieces at the new knots. */
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Crv (an open B-spline) extended by Eps below TMin (Lo) and above TMax    */
/* (Hi). KeepKnots leaves the old ends as knots of multiplicity Order - 1.  */
CagdCrvStruct *ExtendOpen(const CagdCrvStruct *Crv, bool Lo, bool Hi, CagdRType Eps, bool KeepKnots)
{
    const int k = Crv->Order, n = Crv->Length;
    const CagdRType *K = Crv->KnotVector, a = K[k - 1], b = K[n];
    std::vector<CagdRType> NK;
    for (int i = 0; i < k; i++)
        NK.push_back(Lo ? a - Eps : a);
    if (Lo && KeepKnots)
        NK.insert(NK.end(), k - 1, a);
    NK.insert(NK.end(), K + k, K + n);
    if (Hi && KeepKnots)
        NK.insert(NK.end(), k - 1, b);
    for (int i = 0; i < k; i++)
        NK.push_back(Hi ? b + Eps : b);
    const int NewLen = static_cast<int>(NK.size()) - k;
    CagdCrvStruct *Res = NewCrv(CAGD_CBSPLINE_TYPE, Crv->PType, NewLen, k, 0, NK.data());
    if (Res == nullptr)
        return nullptr;
    const int c0 = FirstCoord(Crv->PType), c1 = LastCoord(Crv->PType);
    for (int i = 0; i < NewLen; i++) {
        /* A non-empty new span under point i; its polynomial is that of the */
        /* old span holding its middle (the end spans beyond the old ends).   */
        int s = i < k - 1 ? k - 1 : i;
        while (s < i + k - 1 && s < NewLen - 1 && !(NK[s] < NK[s + 1]))
            s++;
        const CagdRType Mid = 0.5 * (NK[s] + NK[s + 1]);
        const int Old = BspKnotSpanIndex(K, n + k, k, Mid < a ? a : (Mid > b ? b : Mid));
        CagdRType R[CAGD_MAX_PT_SIZE];
        BspPieceBlossom(K, k, Crv->Points, n, Old, &NK[i + 1], c0, c1, R);
        SetCtlPt(Res->Points, i, Crv->PType, R);
    }
    return Res;
}

bool EpsOk(CagdRType Eps)
{
    if (!(Eps > 0.0) || !std::isfinite(Eps)) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    return true;
}

CagdCrvStruct *ExtendCrv(const CagdCrvStruct *Crv, bool Lo, bool Hi, CagdRType Eps, bool KeepKnots)
{
    CagdCrvStruct *Open = AsOpenBsp(Crv);
    if (Open == nullptr)
        return nullptr;
    CagdCrvStruct *Res = Lo || Hi ? ExtendOpen(Open, Lo, Hi, Eps, KeepKnots) : CagdCrvCopy(Open);
    CagdCrvFree(Open);
    return Res;
}

} // namespace

CagdCrvStruct *BspCrvExtension(const CagdCrvStruct *Crv, const CagdBType *ExtDirs, CagdRType Epsilon,
                               CagdBType KeepKnots)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (ExtDirs == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if ((ExtDirs[0] || ExtDirs[1]) && !EpsOk(Epsilon))
        return nullptr;
    return ExtendCrv(Crv, ExtDirs[0], ExtDirs[1], Epsilon, KeepKnots);
}

CagdSrfStruct *BspSrfExtension(const CagdSrfStruct *Srf, const CagdBType *ExtDirs, CagdRType EpsilonU,
                               CagdRType EpsilonV, CagdBType KeepKnots)
{
    if (!SrfOk(Srf))
        return nullptr;
    if (ExtDirs == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (((ExtDirs[0] || ExtDirs[1]) && !EpsOk(EpsilonU)) || ((ExtDirs[2] || ExtDirs[3]) && !EpsOk(EpsilonV)))
        return nullptr;
    CagdSrfStruct *InU = SrfByDirCrvs(Srf, CAGD_CONST_U_DIR, [&](const CagdCrvStruct *c) {
        return ExtendCrv(c, ExtDirs[0], ExtDirs[1], EpsilonU, KeepKnots);
    });
    if (InU == nullptr)
        return nullptr;
    CagdSrfStruct *Res = SrfByDirCrvs(InU, CAGD_CONST_V_DIR, [&](const CagdCrvStruct *c) {
        return ExtendCrv(c, ExtDirs[2], ExtDirs[3], EpsilonV, KeepKnots);
    });
    CagdSrfFree(InU);
    return Res;
}
