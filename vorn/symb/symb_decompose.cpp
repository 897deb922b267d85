/* Functional decomposition of polynomial curves: C = A o B with a scalar
 * inner B of degree s and an outer A of degree r, r s the degree of C. With
 * B monic and B(0) = 0 the top coefficients of C fix B one at a time (the
 * approximate r-th root), and A follows by division by the powers of B. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_curves.h"

namespace vrn_decompose {

using Poly = std::vector<double>;

Poly Mult(const Poly &a, const Poly &b)
{
    Poly c(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); i++)
        for (size_t j = 0; j < b.size(); j++)
            c[i + j] += a[i] * b[j];
    return c;
}

Poly Power(const Poly &b, int r)
{
    Poly p{1.0};
    for (int i = 0; i < r; i++)
        p = Mult(p, b);
    return p;
}

double Binom(int n, int k)
{
    double r = 1.0;
    for (int i = 1; i <= k; i++)
        r = r * (n - k + i) / i;
    return r;
}

/* Coefficients C[c][k] of t^k per coordinate c. */
using VecPoly = std::vector<Poly>;

/* The inner polynomial of degree s (monic, no constant) and the outer one */
/* of degree r, or false when C is not such a composition.                 */
bool Decompose(const VecPoly &C, int n, int s, Poly &B, VecPoly &A, double Tol)
{
    const int r = n / s;
    int Lead = 0;
    for (size_t c = 1; c < C.size(); c++)
        if (std::fabs(C[c][n]) > std::fabs(C[Lead][n]))
            Lead = static_cast<int>(c);
    const double ar = C[Lead][n];
    if (ar == 0.0)
        return false;
    B.assign(s + 1, 0.0);
    B[s] = 1.0;
    for (int k = 1; k < s; k++) {
        /* t^(n-k) of B^r is r b_(s-k) plus terms of the higher b's. */
        const double e = Power(B, r)[n - k];
        B[s - k] = (C[Lead][n - k] / ar - e) / r;
    }
    std::vector<Poly> Pows(r + 1);
    for (int j = 0; j <= r; j++)
        Pows[j] = Power(B, j);
    A.assign(C.size(), Poly(r + 1, 0.0));
    for (size_t c = 0; c < C.size(); c++) {
        Poly Rest = C[c];
        for (int j = r; j >= 0; j--) {
            A[c][j] = Rest[j * s];
            for (size_t k = 0; k < Pows[j].size(); k++)
                Rest[k] -= A[c][j] * Pows[j][k];
        }
        for (double x : Rest)
            if (std::fabs(x) > Tol)
                return false;
    }
    return true;
}

CagdCrvStruct *PowerCurve(const VecPoly &P, CagdPointType PType)
{
    CagdCrvStruct *Pwr = CagdCrvNew(CAGD_CPOWER_TYPE, PType, static_cast<int>(P[0].size()));
    if (Pwr == nullptr)
        return nullptr;
    for (size_t c = 0; c < P.size(); c++)
        std::copy(P[c].begin(), P[c].end(), Pwr->Points[c + 1]);
    CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(Pwr);
    CagdCrvFree(Pwr);
    return Bzr;
}

/* The largest difference of two curves over samples of C2's domain, as  */
/* points of E3.                                                          */
double Deviation(const CagdCrvStruct *C1, const CagdCrvStruct *C2, int n)
{
    double Max = 0.0, t0 = 0.0, t1 = 1.0;
    CagdCrvDomain(C2, &t0, &t1);
    for (int i = 0; i <= n; i++) {
        CagdRType R1[CAGD_MAX_PT_SIZE], R2[CAGD_MAX_PT_SIZE], E1[3], E2[3];
        const double t = t0 + (t1 - t0) * i / n;
        CagdCrvEvalToData(C1, t, R1);
        CagdCrvEvalToData(C2, t, R2);
        CagdCoerceToE3(E1, R1, -1, C1->PType);
        CagdCoerceToE3(E2, R2, -1, C2->PType);
        for (int c = 0; c < 3; c++)
            Max = std::max(Max, std::fabs(E1[c] - E2[c]));
    }
    return Max;
}

/* A o B as Bezier curves over [0, 1]: B mapped onto [0, 1] through the   */
/* hull of its coefficients, A over that image.                            */
CagdCrvStruct *AsBezierPair(const Poly &B, const VecPoly &A, CagdPointType PType)
{
    CagdCrvStruct *BB = PowerCurve({B}, CAGD_PT_E1_TYPE);
    if (BB == nullptr)
        return nullptr;
    const double m = *std::min_element(BB->Points[1], BB->Points[1] + BB->Length),
                 M = *std::max_element(BB->Points[1], BB->Points[1] + BB->Length), Span = M - m;
    if (!(Span > 0.0)) {
        CagdCrvFree(BB);
        return nullptr;
    }
    for (int i = 0; i < BB->Length; i++)
        BB->Points[1][i] = (BB->Points[1][i] - m) / Span;
    /* A(m + Span x), expanded. */
    const int r = static_cast<int>(A[0].size()) - 1;
    VecPoly AA(A.size(), Poly(r + 1, 0.0));
    for (size_t c = 0; c < A.size(); c++)
        for (int i = 0; i <= r; i++)
            for (int j = 0; j <= i; j++)
                AA[c][j] += A[c][i] * Binom(i, j) * std::pow(m, i - j) * std::pow(Span, j);
    CagdCrvStruct *AC = PowerCurve(AA, PType);
    if (AC == nullptr) {
        CagdCrvFree(BB);
        return nullptr;
    }
    AC->Pnext = BB;
    return AC;
}

} // namespace vrn_decompose

CagdCrvStruct *SymbDecomposeCrvCrv(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    /* A B-spline of one span is a Bezier curve over its domain. */
    const bool OneSpan =
        Crv->GType == CAGD_CBSPLINE_TYPE && !Crv->Periodic && Crv->Length == Crv->Order && BspCrvHasOpenEC(Crv);
    if (CAGD_IS_RATIONAL_PT(Crv->PType) || (Crv->GType == CAGD_CBSPLINE_TYPE && !OneSpan))
        return nullptr;
    CagdCrvStruct *Bzr = OneSpan ? CagdCnvrtBsp2BzrCrv(Crv) : nullptr;
    CagdCrvStruct *Pwr = Crv->GType == CAGD_CPOWER_TYPE ? CagdCrvCopy(Crv) : CagdCnvrtBzr2PwrCrv(OneSpan ? Bzr : Crv);
    CagdCrvFree(Bzr);
    if (Pwr == nullptr)
        return nullptr;
    const int Coords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    vrn_decompose::VecPoly C(Coords);
    double Size = 0.0;
    for (int c = 0; c < Coords; c++) {
        C[c].assign(Pwr->Points[c + 1], Pwr->Points[c + 1] + Pwr->Length);
        for (double x : C[c])
            Size = std::max(Size, std::fabs(x));
    }
    CagdCrvFree(Pwr);
    /* The true degree: trailing zero coefficients drop. */
    int n = static_cast<int>(C[0].size()) - 1;
    auto Zero = [&](int k) {
        return std::all_of(C.begin(), C.end(),
                           [&](const vrn_decompose::Poly &p) { return std::fabs(p[k]) <= 1e-14 * Size; });
    };
    while (n > 0 && Zero(n))
        n--;
    for (vrn_decompose::Poly &p : C)
        p.resize(n + 1);
    for (int s = 2; s < n; s++) {
        vrn_decompose::Poly B;
        vrn_decompose::VecPoly A;
        if (n % s != 0 || !vrn_decompose::Decompose(C, n, s, B, A, 1e-10 * std::max(Size, 1e-300)))
            continue;
        CagdCrvStruct *Pair = vrn_decompose::AsBezierPair(B, A, Crv->PType);
        if (Pair == nullptr)
            continue;
        if (OneSpan) {
            /* The inner curve over the input's domain. */
            CagdCrvStruct *Inner = CagdCnvrtBzr2BspCrv(Pair->Pnext);
            CagdCrvFree(Pair->Pnext);
            Pair->Pnext = Inner;
            CagdRType t0, t1;
            CagdCrvDomain(Crv, &t0, &t1);
            if (Inner != nullptr)
                BspKnotAffineTrans2(Inner->KnotVector, Inner->Length + Inner->Order, t0, t1);
        }
        CagdCrvStruct *Back = SymbComposeCrvCrv(Pair, Pair->Pnext);
        const bool Same = Back != nullptr && vrn_decompose::Deviation(Back, Crv, 4 * n) <= 1e-10 * std::max(Size, 1.0);
        CagdCrvFree(Back);
        if (Same)
            return Pair;
        CagdCrvFreeList(Pair);
    }
    return nullptr;
}
