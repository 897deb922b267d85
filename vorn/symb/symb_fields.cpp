/* Fields made of derivatives: surface normals, orthotomics and duals,
 * each exact piece by piece. */
#include "symb/symb_poly.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

/* Su x Sv of a surface piece. */
RVec Normal(const RVec &S, double du, double dv)
{
    // Not scaled to unit length: the orthotomic and the dual divide by products in which that
    // length cancels.
    return VecCross(VecDeriv(S, 0, du), VecDeriv(S, 1, dv));
}

} // namespace

CagdSrfStruct *SymbSrfNormalSrf(const CagdSrfStruct *Srf)
{
    return SrfMap({Srf}, [](const std::vector<RVec> &In, double du, double dv) { return Normal(In[0], du, dv); });
}

CagdCrvStruct *SymbCrvOrthotomic(const CagdCrvStruct *Crv, const CagdPType Pt, CagdRType Size)
{
    // The result is planar only when Pt has z = 0 and the curve has fewer than three coordinates.
    const int Dim = Pt[2] != 0.0 || (Crv != nullptr && CAGD_NUM_OF_PT_COORD(Crv->PType) >= 3) ? 3 : 2;
    const RVec P = VecConst(Pt, Dim);
    return CrvMap({Crv}, [&P, Size, Dim](const std::vector<RVec> &In, double w) {
        const RVec C = VecPad(In[0], Dim), D = VecSum(C, P, -1.0), T = VecDeriv(C, 0, w);
        // This is T . T times the part of C - P perpendicular to the tangent. C - P = (1, 2) and T
        // = (1, 0) give (0, 2), and Size = 2 then mirrors P in the tangent line.
        const RVec Foot = VecSum(VecProd(D, VecDot(T, T)), VecProd(T, VecDot(D, T)), -1.0);
        return VecSum(P, VecScale(VecDiv(Foot, VecDot(T, T)), Size));
    });
}

CagdSrfStruct *SymbSrfOrthotomic(const CagdSrfStruct *Srf, const CagdPType Pt, CagdRType Size)
{
    const RVec P = VecConst(Pt, 3);
    return SrfMap({Srf}, [&P, Size](const std::vector<RVec> &In, double du, double dv) {
        const RVec S = VecPad(In[0], 3), N = Normal(S, du, dv), D = VecSum(S, P, -1.0);
        return VecSum(P, VecScale(VecDiv(VecProd(VecDot(D, N), N), VecDot(N, N)), Size));
    });
}

CagdCrvStruct *SymbCrvDual(const CagdCrvStruct *Crv)
{
    return CrvMap({Crv}, [](const std::vector<RVec> &In, double w) {
        const RVec C = VecPad(In[0], 2), T = VecDeriv(C, 0, w);
        /* The tangent's normal (y', -x') over its product with the point. */
        RVec n = T;
        // Only the numerators change, as n keeps T's denominator. On a circle of radius 2 about
        // the origin, (2, 0) goes to (1/2, 0).
        n.X = {T.X[1], PolyScale(T.X[0], -1.0)};
        return VecDiv(n, VecDot(n, C));
    });
}

CagdSrfStruct *SymbSrfDual(const CagdSrfStruct *Srf)
{
    return SrfMap({Srf}, [](const std::vector<RVec> &In, double du, double dv) {
        const RVec S = VecPad(In[0], 3), N = Normal(S, du, dv);
        // The product of the result with S is 1, which needs a tangent plane that misses the
        // origin.
        return VecDiv(N, VecDot(N, S));
    });
}
