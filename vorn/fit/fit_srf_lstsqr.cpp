/* Least-squares refit of a surface: a grid of samples of the surface fitted
 * by the tensor-product B-spline space of the requested orders and sizes. */
#include <algorithm>
#include <cmath>

#include "cagd/cagd_internal.h"
#include "fit/fit_internal.h"
#include "vorn/bsp_fit.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using namespace vorn_fit;

namespace {

/* Sample parameters of one direction (the surface's nodes for 1505). */
std::vector<CagdRType> DirSamples(const CagdSrfStruct *Srf, bool U, CagdRType TMin, CagdRType TMax, int Size,
                                  bool Nodal)
{
    // A knot vector is handed on only for a B-spline direction that is not periodic; a Bezier or
    // periodic direction passes NULL.
    const bool Bsp = Srf->GType == CAGD_SBSPLINE_TYPE && !(U ? Srf->UPeriodic : Srf->VPeriodic);
    // The last argument is four samples per control point with a floor of 32: Size 5 gives 32,
    // Size 10 gives 40.
    return SampleParams(Bsp ? (U ? Srf->UKnotVector : Srf->VKnotVector) : NULL, U ? Srf->ULength : Srf->VLength,
                        U ? Srf->UOrder : Srf->VOrder, TMin, TMax, Nodal, std::max(4 * Size, 32));
}

/* One fit direction: uniform open knots over [0, 1]. */
GridDir FitDir(std::vector<CagdRType> Params, int Size, int Order)
{
    GridDir D;
    D.Params = std::move(Params);
    D.Size = Size;
    D.Order = Order;
    D.KV.resize(Size + Order);
    BspKnotUniformOpen(Size, Order, D.KV.data());
    // The solve works over [0, 1] because the sample parameters are brought to that range too.
    BspKnotAffineTrans2(D.KV.data(), (int)D.KV.size(), 0.0, 1.0);
    return D;
}

// Maps [TMin, TMax] linearly onto [0, 1]: t = 3 in [2, 6] gives 0.25. The range must not be empty,
// as its length is the divisor.
std::vector<CagdRType> Normalised(const std::vector<CagdRType> &T, CagdRType TMin, CagdRType TMax)
{
    std::vector<CagdRType> P;
    for (CagdRType t : T)
        P.push_back((t - TMin) / (TMax - TMin));
    return P;
}

} // namespace

// Samples Srf on a grid, gives the samples parameters in [0, 1], solves for the control points
// there and moves the knots onto Srf's domain at the end. The result has Srf's point type. Err may
// be NULL; it is written only when the fit succeeds.
CagdSrfStruct *BspSrfFitLstSqr(const CagdSrfStruct *Srf, int UOrder, int VOrder, int USize, int VSize,
                               CagdParametrizationType ParamType, CagdRType *Err)
{
    if (!vrn_cagd::SrfOk(Srf))
        return NULL;
    if (UOrder < 1 || VOrder < 1 || UOrder > CAGD_MAX_BSP_ORDER || VOrder > CAGD_MAX_BSP_ORDER || USize < UOrder ||
        VSize < VOrder) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return NULL;
    }
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(Srf, &UMin, &UMax, &VMin, &VMax);
    const bool Nodal = ParamType == CAGD_KV_NODAL_PARAM;
    const std::vector<CagdRType> TU = DirSamples(Srf, true, UMin, UMax, USize, Nodal),
                                 TV = DirSamples(Srf, false, VMin, VMax, VSize, Nodal);
    const int R = (int)TU.size(), L = (int)TV.size(), NumCoords = CAGD_NUM_OF_PT_COORD(Srf->PType);
    const bool Homog = CAGD_IS_RATIONAL_PT(Srf->PType);

    /* Samples in the surface's own layout (homogeneous when rational). */
    Samples S;
    // The weight is fitted as one more coordinate: a rational E3 surface has D = 4, a plain one D
    // = 3.
    S.D = NumCoords + (Homog ? 1 : 0);
    std::vector<CagdRType> E3;
    for (int r = 0; r < R; r++)
        for (int j = 0; j < L; j++) {
            CagdRType P[CAGD_MAX_PT_SIZE], Eu[3];
            CagdSrfEvalToData(Srf, TU[r], TV[j], P);
            for (int c = Homog ? 0 : 1; c <= NumCoords; c++)
                S.Pts.push_back(P[c]);
            // The Euclidean copy serves the chord-based parameters and the error measure, which
            // both need true distances, also for a rational surface.
            CagdCoerceToE3(Eu, P, -1, Srf->PType);
            E3.insert(E3.end(), Eu, Eu + 3);
        }

    std::vector<CagdRType> UParams, VParams;
    // These types keep the surface's own parametrization, only scaled. The others take parameters
    // from the distances between samples, so a sample may move to another relative place in the
    // domain.
    if (Nodal || ParamType == CAGD_UNIFORM_PARAM || ParamType == CAGD_GENERAL_PARAM) {
        UParams = Normalised(TU, UMin, UMax);
        VParams = Normalised(TV, VMin, VMax);
    } else {
        GridChordParams(E3, R, L, ParamType, UParams, VParams);
    }
    GridDir UD = FitDir(UParams, USize, UOrder), VD = FitDir(VParams, VSize, VOrder);
    std::vector<CagdRType> C;
    if (!SolveGridLstSqr(S, R, L, UD, VD, C))
        return NULL;
    CagdSrfStruct *Fit = BspSrfNew(USize, VSize, UOrder, VOrder, Srf->PType);
    if (Fit == NULL)
        return NULL;
    // c walks the slots of the point type, starting at 1 without a weight, and d the packed values
    // of C, starting at 0.
    for (int k = 0; k < USize * VSize; k++)
        for (int c = Homog ? 0 : 1, d = 0; c <= NumCoords; c++, d++)
            Fit->Points[c][k] = C[(size_t)k * S.D + d];
    // Scaling and shifting the knots leaves the basis values at matching parameters as they were,
    // so the control points stay valid on the new domain.
    BspKnotAffineTrans2(UD.KV.data(), (int)UD.KV.size(), UMin, UMax);
    BspKnotAffineTrans2(VD.KV.data(), (int)VD.KV.size(), VMin, VMax);
    std::copy(UD.KV.begin(), UD.KV.end(), Fit->UKnotVector);
    std::copy(VD.KV.begin(), VD.KV.end(), Fit->VKnotVector);
    if (Err != NULL) {
        // The error is the largest distance found at the sample positions; nothing between them is
        // measured.
        CagdRType MaxErr = 0.0;
        for (int r = 0; r < R; r++)
            for (int j = 0; j < L; j++) {
                CagdRType P[3];
                // Fit is evaluated at the parameter the sample was fitted with, not at TU and TV,
                // which can differ under chord-based types. On a domain [2, 6], a parameter of
                // 0.25 goes back to 3.
                CagdSrfEvalE3(Fit, UMin + UD.Params[r] * (UMax - UMin), VMin + VD.Params[j] * (VMax - VMin), P);
                const CagdRType *Q = &E3[3 * ((size_t)r * L + j)];
                MaxErr = std::max(MaxErr, std::sqrt((P[0] - Q[0]) * (P[0] - Q[0]) + (P[1] - Q[1]) * (P[1] - Q[1]) +
                                                    (P[2] - Q[2]) * (P[2] - Q[2])));
            }
        *Err = MaxErr;
    }
    return Fit;
}
