/* Curvature of curves: exact curvature fields, inflections and curvature
 * extremes, and the curvature function with its inverse. */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"
#include "symb/symb_poly.h"
#include "symb/symb_zeros.h"
#include "vorn/bsp_fit.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

/* The derivatives of a piece C = P / w lifted to three coordinates, as   */
/* C' = D / w^2 and C' x C'' = N / w^3 with D = w P' - w' P and N the     */
/* Wronskians (W(w, y, z), W(w, z, x), W(w, x, y)); for a polynomial      */
/* piece w = 1, D = P' and N = P' x P''. Keeping the powers of w apart    */
/* and the Wronskians' cancelling terms out holds the fields to the      */
/* lowest degrees: k^2 of a rational piece of degree n has degree        */
/* 12 n - 12, where the quotient rule applied twice gives 66 for n = 3.  */
struct Frame {
    bool Rat;
    Poly w;
    Poly3 D, N;
};

Frame FrameOf(const RVec &Piece, double Width)
{
    const RVec C = VecPad(Piece, 3);
    Frame f{C.Rat, C.W, {}, {}};
    if (!C.Rat) {
        const RVec T = VecDeriv(C, 0, Width), X = VecCross(T, VecDeriv(T, 0, Width));
        for (int i = 0; i < 3; i++) {
            f.D[i] = T.X[i];
            f.N[i] = X.X[i];
        }
        return f;
    }
    for (int i = 0; i < 3; i++) {
        f.D[i] = PolyScale(PolyWronskian2(C.W, C.X[i]), 1.0 / Width);
        f.N[i] = PolyScale(PolyWronskian3(C.W, C.X[(i + 1) % 3], C.X[(i + 2) % 3]), 1.0 / (Width * Width * Width));
    }
    return f;
}

/* Num w^k / Den (w^-k when k < 0; w is 1 for polynomial frames). */
RVec Quot(const Frame &f, std::vector<Poly> Num, Poly Den, int k)
{
    if (f.Rat && k > 0)
        for (Poly &p : Num)
            p = PolyMul(p, PolyPow(f.w, k));
    if (f.Rat && k < 0)
        Den = PolyMul(Den, PolyPow(f.w, -k));
    RVec r;
    r.Rat = true;
    r.X = std::move(Num);
    r.W = std::move(Den);
    return r;
}

/* x' y'' - y' x'' = N_z / w^3: the weight is positive where the curve is */
/* valid, so the numerator holds the zeros and the sign.                 */
RVec CrossZ(const Frame &f)
{
    RVec r;
    r.X = {f.N[2]};
    r.Rat = f.Rat;
    if (f.Rat)
        r.W = PolyPow(f.w, 3);
    return r;
}

/* k^2 = |N|^2 w^6 / |D|^6. */
RVec CurvatureSqr(const Frame &f)
{
    return Quot(f, {Poly3Dot(f.N, f.N)}, PolyPow(Poly3Dot(f.D, f.D), 3), 6);
}

CrvPieceOp OfFrame(RVec (*Field)(const Frame &))
{
    return [Field](const std::vector<RVec> &In, double Width) { return Field(FrameOf(In[0], Width)); };
}

} // namespace

CagdCrvStruct *SymbCrv2DCurvatureSign(const CagdCrvStruct *Crv)
{
    return CrvMap({Crv}, OfFrame(CrossZ));
}

CagdCrvStruct *SymbCrv3DCurvatureSqr(const CagdCrvStruct *Crv)
{
    return CrvMap({Crv}, OfFrame(CurvatureSqr));
}

/* ((C' x C'') x C') / |C'|^4 = (N x D) w^3 / |D|^4. */
CagdCrvStruct *SymbCrv3DCurvatureNormal(const CagdCrvStruct *Crv)
{
    return CrvMap({Crv}, OfFrame([](const Frame &f) {
                      const Poly3 v = Poly3Cross(f.N, f.D);
                      return Quot(f, {v[0], v[1], v[2]}, PolyPow(Poly3Dot(f.D, f.D), 2), 3);
                  }));
}

/* ((C' x C'') x C') |C'|^2 / |C' x C''|^2 = (N x D) |D|^2 / (|N|^2 w^3). */
CagdCrvStruct *SymbCrv3DRadiusNormal(const CagdCrvStruct *Crv)
{
    return CrvMap({Crv}, OfFrame([](const Frame &f) {
                      const Poly3 v = Poly3Scale(Poly3Dot(f.D, f.D), Poly3Cross(f.N, f.D));
                      return Quot(f, {v[0], v[1], v[2]}, Poly3Dot(f.N, f.N), -3);
                  }));
}

CagdPtStruct *SymbCrv2DInflectionPts(const CagdCrvStruct *Crv, CagdRType Epsilon)
{
    return ParamsToPts(CrvScalarZeros(
        Crv, [](const RVec &P, double w) { return FrameOf(P, w).N[2]; }, Epsilon, false, true));
}

CagdPtStruct *SymbCrvExtremCrvtrPts(const CagdCrvStruct *Crv, CagdRType Epsilon, CagdBType WithEnds)
{
    return ParamsToPts(CrvScalarZeros(
        Crv, [](const RVec &P, double w) { return VecDeriv(CurvatureSqr(FrameOf(P, w)), 0, w).X[0]; }, Epsilon,
        WithEnds, false));
}

CagdCrvStruct *SymbPrmtSclrCrvTo2D(const CagdCrvStruct *Crv, CagdRType TMin, CagdRType TMax)
{
    if (!vrn_cagd::CrvOk(Crv))
        return nullptr;
    CagdRType a, b;
    CagdCrvDomain(Crv, &a, &b);
    if (CAGD_NUM_OF_PT_COORD(Crv->PType) != 1 || std::fabs(a - TMin) > 1e-12 * (1.0 + std::fabs(a)) ||
        std::fabs(b - TMax) > 1e-12 * (1.0 + std::fabs(b))) {
        SymbFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    /* The parameter itself, linear on each piece. */
    CagdCrvStruct *T = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    T->KnotVector[0] = T->KnotVector[1] = a;
    T->KnotVector[2] = T->KnotVector[3] = b;
    T->Points[1][0] = a;
    T->Points[1][1] = b;
    CagdCrvStruct *Res = CrvMap({Crv, T}, [](const std::vector<RVec> &In, double) {
        RVec r = In[0];
        r.X = {In[1].X[0], In[0].X[0]};
        if (r.Rat)
            r.X[0] = PolyMul(In[1].X[0], In[0].W);
        return r;
    });
    CagdCrvFree(T);
    return Res;
}

namespace {

/* Curvature (signed when planar) at t from exact derivatives. */
bool CurvatureAt(const CagdCrvStruct *Crv, double t, double &k)
{
    CagdRType D[3][3];
    if (!CagdCrvEvalDerivsN(Crv, t, 2, D))
        return false;
    const double *T = D[1], *A = D[2];
    const double X[3] = {T[1] * A[2] - T[2] * A[1], T[2] * A[0] - T[0] * A[2], T[0] * A[1] - T[1] * A[0]};
    const double s = std::hypot(T[0], T[1], T[2]);
    if (s < 1e-300)
        return false;
    const bool Planar = CAGD_NUM_OF_PT_COORD(Crv->PType) < 3;
    k = (Planar ? X[2] : std::hypot(X[0], X[1], X[2])) / (s * s * s);
    return std::isfinite(k);
}

/* Gauss-Legendre length of the curve over [a, b]. */
double LengthOf(const CagdCrvStruct *Crv, double a, double b)
{
    static std::vector<double> N, W;
    if (N.empty())
        GaussLegendre01(8, N, W);
    double L = 0.0;
    for (size_t i = 0; i < N.size(); i++) {
        CagdRType D[2][3];
        CagdCrvEvalDerivsN(Crv, a + (b - a) * N[i], 1, D);
        L += W[i] * std::hypot(D[1][0], D[1][1], D[1][2]);
    }
    return L * (b - a);
}

/* An E1 (or E2) B-spline of Order through Vals at Params (increasing),   */
/* its knots averaged from the parameters.                                */
CagdCrvStruct *Interp(const std::vector<double> &Params, const std::vector<std::array<double, 2>> &Vals, int Dim,
                      int Order)
{
    const int n = static_cast<int>(Params.size());
    std::vector<double> KV(n + Order);
    for (int i = 0; i < Order; i++) {
        KV[i] = Params.front();
        KV[n + i] = Params.back();
    }
    for (int j = 1; j < n - Order + 1; j++) {
        double s = 0.0;
        for (int i = j; i < j + Order - 1; i++)
            s += Params[i];
        KV[j + Order - 1] = s / (Order - 1);
    }
    CagdCtlPtStruct *Head = nullptr, *Last = nullptr;
    for (int i = 0; i < n; i++) {
        CagdCtlPtStruct *P = CagdCtlPtNew(Dim == 1 ? CAGD_PT_E1_TYPE : CAGD_PT_E2_TYPE);
        P->Coords[1] = Vals[i][0];
        if (Dim == 2)
            P->Coords[2] = Vals[i][1];
        (Last == nullptr ? Head : Last->Pnext) = P;
        Last = P;
    }
    CagdCrvStruct *Res = BspCrvInterpolate(Head, Params.data(), KV.data(), n, Order, false);
    CagdCtlPtFreeList(Head);
    return Res;
}

} // namespace

CagdCrvStruct *SymbCrvGenSignedCrvtr(const CagdCrvStruct *Crv, int Samples, int Order, CagdBType ArcLen)
{
    if (!vrn_cagd::CrvOk(Crv))
        return nullptr;
    if (Order < 2 || Order > 8 || Samples < Order || Samples > 100000) {
        SymbFatalError(Order < 2 || Order > 8 ? LIB_ERR_WRONG_ORDER : LIB_ERR_WRONG_LENGTH);
        return nullptr;
    }
    CagdRType a, b;
    CagdCrvDomain(Crv, &a, &b);
    std::vector<double> Params(Samples), At(Samples);
    for (int i = 0; i < Samples; i++)
        At[i] = Params[i] = a + (b - a) * i / (Samples - 1.0);
    if (ArcLen) {
        /* Uniform in arc length: a dense length table, inverted linearly. */
        const int Dense = 16 * Samples;
        std::vector<double> T(Dense + 1), S(Dense + 1, 0.0);
        for (int i = 0; i <= Dense; i++) {
            T[i] = a + (b - a) * i / Dense;
            if (i > 0)
                S[i] = S[i - 1] + LengthOf(Crv, T[i - 1], T[i]);
        }
        if (!(S[Dense] > 0.0)) {
            SymbFatalError(LIB_ERR_DEGENERATE);
            return nullptr;
        }
        for (int i = 0; i < Samples; i++) {
            const double s = S[Dense] * i / (Samples - 1.0);
            const size_t j = std::min<size_t>(std::upper_bound(S.begin(), S.end(), s) - S.begin(), Dense);
            const size_t j0 = j > 0 ? j - 1 : 0;
            const double f = S[j] > S[j0] ? (s - S[j0]) / (S[j] - S[j0]) : 0.0;
            At[i] = T[j0] + f * (T[j] - T[j0]);
            Params[i] = s;
        }
    }
    std::vector<std::array<double, 2>> Vals(Samples);
    for (int i = 0; i < Samples; i++)
        if (!CurvatureAt(Crv, At[i], Vals[i][0])) {
            SymbFatalError(LIB_ERR_ZERO_LENGTH_VEC);
            return nullptr;
        }
    return Interp(Params, Vals, 1, Order);
}

CagdCrvStruct *SymbSignedCrvtrGenCrv(const CagdCrvStruct *Crvtr, CagdRType Tolerance, int Order, CagdBType ArcLen)
{
    if (!vrn_cagd::CrvOk(Crvtr))
        return nullptr;
    if (CAGD_NUM_OF_PT_COORD(Crvtr->PType) != 1 || Order < 2 || Order > 8) {
        SymbFatalError(Order < 2 || Order > 8 ? LIB_ERR_WRONG_ORDER : LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    CagdRType s0, s1;
    CagdCrvDomain(Crvtr, &s0, &s1);
    auto K = [Crvtr](double s) {
        CagdRType R[CAGD_MAX_PT_SIZE];
        CagdCrvEvalToData(Crvtr, s, R);
        return CAGD_IS_RATIONAL_PT(Crvtr->PType) ? R[1] / R[0] : R[1];
    };
    constexpr int Out = 33;
    std::vector<std::array<double, 2>> Pts, Prev;
    const double Tol = std::max(std::fabs(Tolerance), 1e-14);
    for (int M = 64; M <= (1 << 16); M *= 2) {
        const double h = (s1 - s0) / M;
        double th = 0.0, x = 0.0, y = 0.0;
        Pts.assign(1, {0.0, 0.0});
        for (int i = 0; i < M; i++) {
            const double s = s0 + i * h;
            const double k0 = K(s), kq = K(s + 0.25 * h), km = K(s + 0.5 * h), k1 = K(s + h);
            const double thm = th + h / 12.0 * (k0 + 4.0 * kq + km), th1 = th + h / 6.0 * (k0 + 4.0 * km + k1);
            x += h / 6.0 * (std::cos(th) + 4.0 * std::cos(thm) + std::cos(th1));
            y += h / 6.0 * (std::sin(th) + 4.0 * std::sin(thm) + std::sin(th1));
            th = th1;
            if ((i + 1) % (M / (Out - 1)) == 0)
                Pts.push_back({x, y});
        }
        double Change = Prev.empty() ? 1e300 : 0.0;
        for (size_t i = 0; i < Prev.size(); i++)
            Change = std::max(Change, std::hypot(Pts[i][0] - Prev[i][0], Pts[i][1] - Prev[i][1]));
        if (Change <= Tol)
            break;
        Prev = Pts;
    }
    std::vector<double> Params(Out);
    for (int i = 0; i < Out; i++)
        Params[i] = ArcLen ? s0 + (s1 - s0) * i / (Out - 1.0) : i / (Out - 1.0);
    return Interp(Params, Pts, 2, Order);
}
