/* Polynomial circles within a tolerance: a uniform periodic B-spline over a
 * regular polygon has the polygon's symmetry, so its distance from the
 * centre swings between two extremes; the polygon radius is chosen to centre
 * that swing on the circle and the point count to make it small enough. */
#include <algorithm>
#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace {

const int MAX_PCIRCLE_LEN = 1 << 16;

/* The closed curve of Order over n points at radius Rho about the origin, */
/* starting on +X.                                                         */
CagdCrvStruct *RegularPeriodic(int n, int Order, CagdRType Rho)
{
    CagdCrvStruct *Crv = BspPeriodicCrvNew(n, Order, 1, CAGD_PT_E3_TYPE);
    if (Crv == nullptr)
        return nullptr;
    BspKnotUniformPeriodic(n + Order - 1, Order, Crv->KnotVector);
    /* Point i carries the angle of its node i + Order / 2 measured from the */
    /* domain start Order - 1.                                              */
    for (int i = 0; i < n; i++) {
        const CagdRType a = 2.0 * M_PI * (i - 0.5 * Order + 1.0) / n;
        Crv->Points[1][i] = Rho * std::cos(a);
        Crv->Points[2][i] = Rho * std::sin(a);
        Crv->Points[3][i] = 0.0;
    }
    return Crv;
}

/* The smallest and largest distance from the origin over one span, which */
/* by symmetry bound the whole curve.                                      */
void RadialRange(const CagdCrvStruct *Crv, CagdRType *RMin, CagdRType *RMax)
{
    const int N = 64;
    const CagdRType t0 = Crv->KnotVector[Crv->Order - 1];
    *RMin = 1e300;
    *RMax = 0.0;
    for (int i = 0; i <= N; i++) {
        CagdRType P[3];
        CagdCrvEvalE3(Crv, t0 + static_cast<CagdRType>(i) / N, P);
        const CagdRType r = std::hypot(P[0], P[1]);
        *RMin = std::min(*RMin, r);
        *RMax = std::max(*RMax, r);
    }
}

/* The largest radial deviation of the centred n-point curve, relative to */
/* the radius.                                                            */
CagdRType RelError(int n, int Order)
{
    CagdCrvStruct *Crv = RegularPeriodic(n, Order, 1.0);
    if (Crv == nullptr)
        return 1e300;
    CagdRType RMin, RMax;
    RadialRange(Crv, &RMin, &RMax);
    CagdCrvFree(Crv);
    return (RMax - RMin) / (RMax + RMin);
}

} // namespace

CagdCrvStruct *BspCrvCreatePCircleTol(const CagdPtStruct *Center, CagdRType Radius, int Order, int MinLength,
                                      CagdRType Tolerance)
{
    if (Center == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (Order < 2 || Order > CAGD_MAX_BSP_ORDER) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    if (!(Radius > 0.0) || !std::isfinite(Radius) || !(Tolerance > 0.0) || MinLength > MAX_PCIRCLE_LEN) {
        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    /* The error falls as the count grows: double it until the tolerance is */
    /* met, then bisect for the smallest count that meets it.                */
    const CagdRType RelTol = Tolerance / Radius;
    int Lo = std::max({MinLength, Order, 3}) - 1, Hi = Lo + 1;
    while (RelError(Hi, Order) > RelTol) {
        Lo = Hi;
        if (Hi >= MAX_PCIRCLE_LEN) {
            CagdFatalError(CAGD_ERR_TOO_COMPLEX);
            return nullptr;
        }
        Hi = std::min(2 * Hi, MAX_PCIRCLE_LEN);
    }
    while (Hi - Lo > 1) {
        const int Mid = Lo + (Hi - Lo) / 2;
        (RelError(Mid, Order) > RelTol ? Lo : Hi) = Mid;
    }
    CagdCrvStruct *Unit = RegularPeriodic(Hi, Order, 1.0);
    if (Unit == nullptr)
        return nullptr;
    CagdRType RMin, RMax;
    RadialRange(Unit, &RMin, &RMax);
    CagdCrvFree(Unit);
    CagdCrvStruct *Periodic = RegularPeriodic(Hi, Order, 2.0 * Radius / (RMin + RMax));
    if (Periodic == nullptr)
        return nullptr;
    CagdCrvStruct *Crv = CagdCnvrtBsp2OpenCrv(Periodic);
    CagdCrvFree(Periodic);
    if (Crv == nullptr)
        return nullptr;
    CagdCrvSetDomain(Crv, 0.0, 1.0);
    CagdCrvTransform(Crv, Center->Pt, 1.0);
    return Crv;
}
