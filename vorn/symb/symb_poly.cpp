/* Bernstein arithmetic on pieces and the cutting and joining of free-forms
 * around it. */
#include "symb/symb_poly.h"

#include <algorithm>
#include <cmath>

#include "cagd/cagd_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

using vrn_cagd::Binom;

namespace vrn_symb {

namespace {

/* Elevation of one direction of a from degree n to m (stride, count). */
std::vector<double> ElevateLine(const double *a, int n, int m, int Stride)
{
    // Each new coefficient is a mean of old ones weighted by Binom(n, i) Binom(m - n, k - i) /
    // Binom(m, k). Raising {0, 2} from degree 1 to 2 gives {0, 1, 2}, the same line. m must not be
    // below n.
    std::vector<double> r(m + 1, 0.0);
    for (int k = 0; k <= m; k++) {
        double s = 0.0;
        // The bounds keep k - i within 0..m - n and i within 0..n, so neither binomial nor the
        // read of a leaves its range.
        for (int i = std::max(0, k - (m - n)); i <= std::min(n, k); i++)
            s += Binom(n, i) * Binom(m - n, k - i) * a[i * Stride];
        r[k] = s / Binom(m, k);
    }
    return r;
}

} // namespace

// Relies on a default Poly holding one coefficient at order 1 in both directions.
Poly PolyConst(double Value)
{
    Poly p;
    p.C[0] = Value;
    return p;
}

// Multiplies by scaling every coefficient with its binomials, convolving, and dividing the
// product's binomials out again. Degrees add up, so orders do so less one. For {1, 0} times {0,
// 1}, that is (1 - t) t, the sum at index 1 is 1, and divided by Binom(2, 1) it gives {0, 0.5, 0}.
Poly PolyMul(const Poly &a, const Poly &b)
{
    Poly r;
    r.Ku = a.Ku + b.Ku - 1;
    r.Kv = a.Kv + b.Kv - 1;
    r.C.assign(static_cast<size_t>(r.Ku) * r.Kv, 0.0);
    const int nu1 = a.Ku - 1, nu2 = b.Ku - 1, nv1 = a.Kv - 1, nv2 = b.Kv - 1;
    std::vector<double> A(a.C.size()), B(b.C.size());
    for (int j = 0; j < a.Kv; j++)
        for (int i = 0; i < a.Ku; i++)
            A[i + j * a.Ku] = a.C[i + j * a.Ku] * Binom(nu1, i) * Binom(nv1, j);
    for (int j = 0; j < b.Kv; j++)
        for (int i = 0; i < b.Ku; i++)
            B[i + j * b.Ku] = b.C[i + j * b.Ku] * Binom(nu2, i) * Binom(nv2, j);
    for (int j1 = 0; j1 < a.Kv; j1++)
        for (int i1 = 0; i1 < a.Ku; i1++) {
            const double x = A[i1 + j1 * a.Ku];
            if (x == 0.0)
                continue;
            for (int j2 = 0; j2 < b.Kv; j2++)
                for (int i2 = 0; i2 < b.Ku; i2++)
                    r.C[(i1 + i2) + (j1 + j2) * r.Ku] += x * B[i2 + j2 * b.Ku];
        }
    for (int j = 0; j < r.Kv; j++)
        for (int i = 0; i < r.Ku; i++)
            r.C[i + j * r.Ku] /= Binom(r.Ku - 1, i) * Binom(r.Kv - 1, j);
    return r;
}

// Writes a at higher orders without changing its values, first along u and then along v. An order
// already at or above the one asked for stays, so this never lowers one.
Poly PolyRaise(const Poly &a, int Ku, int Kv)
{
    Poly r = a;
    if (Ku > r.Ku) {
        Poly t;
        t.Ku = Ku;
        t.Kv = r.Kv;
        t.C.assign(static_cast<size_t>(Ku) * r.Kv, 0.0);
        for (int j = 0; j < r.Kv; j++) {
            const std::vector<double> L = ElevateLine(&r.C[j * r.Ku], r.Ku - 1, Ku - 1, 1);
            std::copy(L.begin(), L.end(), t.C.begin() + j * Ku);
        }
        r = t;
    }
    if (Kv > r.Kv) {
        Poly t;
        t.Ku = r.Ku;
        t.Kv = Kv;
        t.C.assign(static_cast<size_t>(r.Ku) * Kv, 0.0);
        for (int i = 0; i < r.Ku; i++) {
            // A column's neighbours lie r.Ku apart, which is the raised u order by now, as r was
            // replaced above.
            const std::vector<double> L = ElevateLine(&r.C[i], r.Kv - 1, Kv - 1, r.Ku);
            for (int j = 0; j < Kv; j++)
                t.C[i + j * r.Ku] = L[j];
        }
        r = t;
    }
    return r;
}

// Brings both operands to the larger order in each direction, where Bernstein coefficients add one
// by one. Leading terms that cancel do not lower the result's order.
Poly PolyAdd(const Poly &a, const Poly &b, double bScale)
{
    const int Ku = std::max(a.Ku, b.Ku), Kv = std::max(a.Kv, b.Kv);
    Poly r = PolyRaise(a, Ku, Kv);
    const Poly B = PolyRaise(b, Ku, Kv);
    for (size_t i = 0; i < r.C.size(); i++)
        r.C[i] += bScale * B.C[i];
    return r;
}

Poly PolyScale(const Poly &a, double s)
{
    Poly r = a;
    for (double &c : r.C)
        c *= s;
    return r;
}

Poly PolyDeriv(const Poly &a, int Dir, double Width)
{
    const int K = Dir == 0 ? a.Ku : a.Kv;
    // A piece constant in this direction yields zeros at its present orders, since an order of 0
    // would leave no coefficients at all.
    if (K == 1) {
        Poly z = a;
        std::fill(z.C.begin(), z.C.end(), 0.0);
        return z;
    }
    Poly r;
    r.Ku = Dir == 0 ? a.Ku - 1 : a.Ku;
    r.Kv = Dir == 0 ? a.Kv : a.Kv - 1;
    r.C.assign(static_cast<size_t>(r.Ku) * r.Kv, 0.0);
    const double s = (K - 1) / Width;
    const int Step = Dir == 0 ? 1 : a.Ku;
    for (int j = 0; j < r.Kv; j++)
        for (int i = 0; i < r.Ku; i++) {
            // The source is indexed with a.Ku and the result with r.Ku; along u these differ by
            // one, so the two must not be swapped.
            const int k = i + j * a.Ku;
            r.C[i + j * r.Ku] = s * (a.C[k + Step] - a.C[k]);
        }
    return r;
}

namespace {

/* de Casteljau of n + 1 values with stride at s. */
double Casteljau(const double *c, int n, int Stride, double s)
{
    double b[CAGD_MAX_BSP_ORDER * 4];
    std::vector<double> Big;
    double *d = b;
    // Products of pieces can have far more coefficients than a kernel spline's order, so the
    // longer ones move to the heap.
    if (n + 1 > static_cast<int>(sizeof(b) / sizeof(b[0]))) {
        Big.resize(n + 1);
        d = Big.data();
    }
    for (int i = 0; i <= n; i++)
        d[i] = c[i * Stride];
    // Works in place: going up in i, d[i + 1] still holds the previous round's value when d[i] is
    // overwritten.
    for (int r = 1; r <= n; r++)
        for (int i = 0; i <= n - r; i++)
            d[i] = (1.0 - s) * d[i] + s * d[i + 1];
    return d[0];
}

} // namespace

// s and t are fractions of the piece in 0..1, not the curve's or surface's parameters. Each row is
// reduced at s, and the column of results then at t.
double PolyEval(const Poly &a, double s, double t)
{
    std::vector<double> Col(a.Kv);
    for (int j = 0; j < a.Kv; j++)
        Col[j] = Casteljau(&a.C[j * a.Ku], a.Ku - 1, 1, s);
    return Casteljau(Col.data(), a.Kv - 1, 1, t);
}

// The part of a over s0..s1 in u, again as a piece on 0..1; v is untouched. For the line {0, 4}
// with 0.25 and 0.5 the result is {1, 2}.
Poly PolyRegion(const Poly &a, double s0, double s1)
{
    Poly r = a;
    const int n = a.Ku - 1;
    std::vector<double> d(n + 1);
    for (int j = 0; j < a.Kv; j++)
        for (int k = 0; k <= n; k++) {
            /* Blossom at s0 (n - k times) and s1 (k times). */
            for (int i = 0; i <= n; i++)
                d[i] = a.C[i + j * a.Ku];
            for (int l = 1; l <= n; l++) {
                // The first n - k rounds use s0 and the remaining k use s1. For k = 0 and k = n
                // this is plain evaluation at either end.
                const double s = l <= n - k ? s0 : s1;
                for (int i = 0; i <= n - l; i++)
                    d[i] = (1.0 - s) * d[i] + s * d[i + 1];
            }
            r.C[k + j * a.Ku] = d[0];
        }
    return r;
}

// Repeated multiplication starting from a itself, so k is to be at least 1. The u order grows to k
// (Ku - 1) + 1, and the v order likewise.
Poly PolyPow(const Poly &a, int k)
{
    Poly r = a;
    for (int i = 1; i < k; i++)
        r = PolyMul(r, a);
    return r;
}

namespace {

/* Coefficients First .. First + Degree of a curve-direction piece as a   */
/* piece of that degree.                                                  */
Poly Shifted(const Poly &a, int First, int Degree)
{
    // The v order stays at its default of 1, so this holds for curve pieces only, and First +
    // Degree must be below a.Ku.
    Poly r;
    r.Ku = Degree + 1;
    r.C.assign(a.C.begin() + First, a.C.begin() + First + Degree + 1);
    return r;
}

} // namespace

/* On the homogeneous form F(s, t) of a degree-n piece (s = 1 - t), the   */
/* Wronskian of k functions is the determinant of their (k - 1)-th       */
/* partials divided by n (k = 2) or n (n - 1)^2 (k = 3), and the partials */
/* are n (n - 1) ... times the pieces of the shifted coefficients.        */
Poly PolyWronskian2(const Poly &f, const Poly &g)
{
    // Both are raised to one degree n first, because the shifted coefficients only match as
    // partials of forms of equal degree. The derivatives are in the unit parameter, as no width is
    // passed: for 1 and t, {1, 1} and {0, 1}, the result is 1 * 1 - 1 * 0 = 1.
    const int K = std::max(f.Ku, g.Ku), n = K - 1;
    if (n < 1)
        return PolyConst(0.0);
    const Poly F = PolyRaise(f, K, 1), G = PolyRaise(g, K, 1);
    return PolyScale(PolyAdd(PolyMul(Shifted(F, 0, n - 1), Shifted(G, 1, n - 1)),
                             PolyMul(Shifted(F, 1, n - 1), Shifted(G, 0, n - 1)), -1.0),
                     n);
}

Poly PolyWronskian3(const Poly &f, const Poly &g, const Poly &h)
{
    const int K = std::max({f.Ku, g.Ku, h.Ku}), n = K - 1;
    // Three functions of degree below 2 are linearly dependent, so their Wronskian vanishes; this
    // also keeps n - 2 from going negative below.
    if (n < 2)
        return PolyConst(0.0);
    const Poly F = PolyRaise(f, K, 1), G = PolyRaise(g, K, 1), H = PolyRaise(h, K, 1);
    Poly M[3][3];
    for (int k = 0; k < 3; k++) {
        M[0][k] = Shifted(F, k, n - 2);
        M[1][k] = Shifted(G, k, n - 2);
        M[2][k] = Shifted(H, k, n - 2);
    }
    // The determinant of the last two rows in columns a and b. Det expands along the first row,
    // whose middle term takes the minus sign.
    auto Minor = [&M](int a, int b) { return PolyAdd(PolyMul(M[1][a], M[2][b]), PolyMul(M[1][b], M[2][a]), -1.0); };
    const Poly Det = PolyAdd(PolyAdd(PolyMul(M[0][0], Minor(1, 2)), PolyMul(M[0][1], Minor(0, 2)), -1.0),
                             PolyMul(M[0][2], Minor(0, 1)));
    // For 1, t and t^2 the rows are {1, 1, 1}, {0, 0.5, 1} and {0, 0, 1} with determinant 0.5; the
    // factor 2 * 2 * 1 turns it into 2, the known Wronskian.
    return PolyScale(Det, static_cast<double>(n) * n * (n - 1));
}

Poly Poly3Dot(const Poly3 &a, const Poly3 &b)
{
    return PolyAdd(PolyAdd(PolyMul(a[0], b[0]), PolyMul(a[1], b[1])), PolyMul(a[2], b[2]));
}

Poly3 Poly3Cross(const Poly3 &a, const Poly3 &b)
{
    Poly3 r;
    for (int i = 0; i < 3; i++) {
        // Cyclic successors give each component its sign: i = 1 takes j = 2 and k = 0, so a[2]
        // b[0] - a[0] b[2].
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        r[i] = PolyAdd(PolyMul(a[j], b[k]), PolyMul(a[k], b[j]), -1.0);
    }
    return r;
}

Poly3 Poly3Scale(const Poly &s, const Poly3 &a)
{
    return {PolyMul(s, a[0]), PolyMul(s, a[1]), PolyMul(s, a[2])};
}

RVec VecConst(const double *Values, int Dim)
{
    RVec r;
    for (int i = 0; i < Dim; i++)
        r.X.push_back(PolyConst(Values[i]));
    return r;
}

// Added coordinates are zero and the weight is left as it is. The resize also cuts: VecCross
// thereby ignores coordinates past the third.
RVec VecPad(const RVec &a, int n)
{
    RVec r = a;
    r.X.resize(n, PolyConst(0.0));
    return r;
}

// Rational operands go over the common denominator: x / v + s y / w = (x w + s y v) / (v w). When
// only one of them is rational, the other's W must be the constant 1 for this to hold.
RVec VecSum(const RVec &a, const RVec &b, double bScale)
{
    const int n = static_cast<int>(std::max(a.X.size(), b.X.size()));
    const RVec A = VecPad(a, n), B = VecPad(b, n);
    RVec r;
    r.Rat = a.Rat || b.Rat;
    for (int i = 0; i < n; i++)
        r.X.push_back(r.Rat ? PolyAdd(PolyMul(A.X[i], B.W), PolyMul(B.X[i], A.W), bScale)
                            : PolyAdd(A.X[i], B.X[i], bScale));
    if (r.Rat)
        r.W = PolyMul(a.W, b.W);
    return r;
}

namespace {

// Finishes the products: X already holds the multiplied numerators, so the weights are multiplied
// to match. With two polynomial operands W stays at its default.
RVec WithWeights(const RVec &a, const RVec &b, std::vector<Poly> X)
{
    RVec r;
    r.Rat = a.Rat || b.Rat;
    r.X = std::move(X);
    if (r.Rat)
        r.W = PolyMul(a.W, b.W);
    return r;
}

} // namespace

// An operand with a single coordinate acts as a scalar on all of the other's. Otherwise the
// product goes coordinate by coordinate, and those that only one operand has become zero through
// the padding.
RVec VecProd(const RVec &a, const RVec &b)
{
    std::vector<Poly> X;
    if (a.X.size() == 1 || b.X.size() == 1) {
        const RVec &s = a.X.size() == 1 ? a : b, &v = a.X.size() == 1 ? b : a;
        for (const Poly &p : v.X)
            X.push_back(PolyMul(s.X[0], p));
    } else {
        const int n = static_cast<int>(std::max(a.X.size(), b.X.size()));
        const RVec A = VecPad(a, n), B = VecPad(b, n);
        for (int i = 0; i < n; i++)
            X.push_back(PolyMul(A.X[i], B.X[i]));
    }
    return WithWeights(a, b, std::move(X));
}

// Only the numerators are scaled; scaling W too would cancel out.
RVec VecScale(const RVec &a, double s)
{
    RVec r = a;
    for (Poly &p : r.X)
        p = PolyScale(p, s);
    return r;
}

RVec VecDot(const RVec &a, const RVec &b)
{
    const int n = static_cast<int>(std::max(a.X.size(), b.X.size()));
    const RVec A = VecPad(a, n), B = VecPad(b, n);
    // Starts from the first coordinate, so at least one operand must have one. The result is a
    // vector with a single coordinate.
    Poly s = PolyMul(A.X[0], B.X[0]);
    for (int i = 1; i < n; i++)
        s = PolyAdd(s, PolyMul(A.X[i], B.X[i]));
    return WithWeights(a, b, {s});
}

RVec VecCross(const RVec &a, const RVec &b)
{
    const RVec A = VecPad(a, 3), B = VecPad(b, 3);
    std::vector<Poly> X;
    for (int i = 0; i < 3; i++) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        X.push_back(PolyAdd(PolyMul(A.X[j], B.X[k]), PolyMul(A.X[k], B.X[j]), -1.0));
    }
    return WithWeights(a, b, std::move(X));
}

// Divides by the first coordinate of s, taken as a scalar: (x / v) / (y / w) = x w / (v y). The
// result is rational even for polynomial operands, and zeros of s turn into zeros of the weight.
RVec VecDiv(const RVec &a, const RVec &s)
{
    RVec r;
    r.Rat = true;
    r.W = PolyMul(a.W, s.X[0]);
    for (const Poly &p : a.X)
        r.X.push_back(s.Rat ? PolyMul(p, s.W) : p);
    return r;
}

// The quotient rule (x' w - x w') / w^2 on the numerators and the weight. Numerator and weight
// come out at different orders, which Unify evens out when the pieces are joined.
RVec VecDeriv(const RVec &a, int Dir, double Width)
{
    RVec r;
    r.Rat = a.Rat;
    if (!a.Rat) {
        for (const Poly &p : a.X)
            r.X.push_back(PolyDeriv(p, Dir, Width));
        return r;
    }
    const Poly dW = PolyDeriv(a.W, Dir, Width);
    for (const Poly &p : a.X)
        r.X.push_back(PolyAdd(PolyMul(PolyDeriv(p, Dir, Width), a.W), PolyMul(p, dW), -1.0));
    r.W = PolyMul(a.W, a.W);
    return r;
}

// i counts from 0, without the weight. The weight is kept, so that a coordinate of a rational
// vector is still divided by it.
RVec VecCoord(const RVec &a, int i)
{
    RVec c = a;
    c.X = {a.X[i]};
    return c;
}

Breaks MergeBreaks(const Breaks &a, const Breaks &b)
{
    Breaks All = a;
    All.insert(All.end(), b.begin(), b.end());
    std::sort(All.begin(), All.end());
    // The tolerance follows the length of the range but does not fall below 1e-12, and of breaks
    // this close the smallest stays. Without it, rounding differences between two knot vectors
    // would leave slivers of almost no width. One of a and b must hold a break.
    const double Tol = 1e-12 * std::max(1.0, All.back() - All.front());
    Breaks r;
    for (double x : All)
        if (r.empty() || x - r.back() > Tol)
            r.push_back(x);
    return r;
}

// Returns a B-spline for the caller to free and sets B to its distinct knots; on failure B is
// untouched. Periodic curves are converted because CrvPiece reads Length stored points, with no
// wrapping round.
CagdCrvStruct *CrvAsPieces(const CagdCrvStruct *Crv, Breaks &B)
{
    if (!vrn_cagd::CrvOk(Crv))
        return nullptr;
    CagdCrvStruct *Bsp = CagdCnvrtBzr2BspCrv(Crv);
    if (Bsp != nullptr && Bsp->Periodic) {
        CagdCrvStruct *Float = CagdCnvrtPeriodic2FloatCrv(Bsp);
        CagdCrvFree(Bsp);
        Bsp = Float;
    }
    if (Bsp != nullptr)
        B = vrn_cagd::KnotBreaks(Bsp->KnotVector, Bsp->Length, Bsp->Order);
    return Bsp;
}

CagdSrfStruct *SrfAsPieces(const CagdSrfStruct *Srf, Breaks &UB, Breaks &VB)
{
    if (!vrn_cagd::SrfOk(Srf))
        return nullptr;
    CagdSrfStruct *Bsp = CagdCnvrtBzr2BspSrf(Srf);
    // One periodic direction is enough to convert, since SrfPiece reads rows and columns without
    // wrapping in either.
    if (Bsp != nullptr && (Bsp->UPeriodic || Bsp->VPeriodic)) {
        CagdSrfStruct *Float = CagdCnvrtPeriodic2FloatSrf(Bsp);
        CagdSrfFree(Bsp);
        Bsp = Float;
    }
    if (Bsp != nullptr) {
        UB = vrn_cagd::KnotBreaks(Bsp->UKnotVector, Bsp->ULength, Bsp->UOrder);
        VB = vrn_cagd::KnotBreaks(Bsp->VKnotVector, Bsp->VLength, Bsp->VOrder);
    }
    return Bsp;
}

namespace {

/* The Bezier coefficients over [a, b] of the span holding its middle, for */
/* coordinates First..Last of Points (NumPts per line): Out[c][k].         */
void LineBezier(const CagdRType *KV, int Order, int NumPts, CagdRType *const *Points, int First, int Last, double a,
                double b, std::vector<double> *Out)
{
    const int p = Order - 1;
    // The span is looked up at the middle because a and b may lie on knots, where the neighbouring
    // span could be found instead. [a, b] must therefore lie within one span.
    const int Span = BspKnotSpanIndex(KV, NumPts + Order, Order, 0.5 * (a + b));
    CagdRType Args[CAGD_MAX_BSP_ORDER], R[CAGD_MAX_PT_SIZE];
    for (int c = First; c <= Last; c++)
        Out[c].assign(Order, 0.0);
    for (int k = 0; k <= p; k++) {
        // Bezier coefficient k is the blossom with p - k arguments at a and k at b. For order 3
        // the arguments are (a, a), (a, b) and (b, b).
        for (int i = 0; i < p; i++)
            Args[i] = i < p - k ? a : b;
        vrn_cagd::BspPieceBlossom(KV, Order, Points, NumPts, Span, Args, First, Last, R);
        for (int c = First; c <= Last; c++)
            Out[c][k] = R[c];
    }
}

// Moves the arrays out of Coefs, which is not to be used afterwards. Index 0 is the weight and is
// read only for rational types; coordinates start at 1.
RVec FromCoords(CagdPointType PType, std::vector<double> *Coefs, int Ku, int Kv)
{
    RVec r;
    r.Rat = CAGD_IS_RATIONAL_PT(PType);
    auto Make = [Ku, Kv](std::vector<double> &C) {
        Poly p;
        p.Ku = Ku;
        p.Kv = Kv;
        p.C = std::move(C);
        return p;
    };
    if (r.Rat)
        r.W = Make(Coefs[0]);
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
        r.X.push_back(Make(Coefs[c]));
    return r;
}

} // namespace

// A curve piece is a Poly of v order 1. a and b must enclose part of a single knot span, which
// breaks merged from all the operands ensure.
RVec CrvPiece(const CagdCrvStruct *Bsp, double a, double b)
{
    std::vector<double> Coefs[CAGD_MAX_PT_SIZE];
    LineBezier(Bsp->KnotVector, Bsp->Order, Bsp->Length, Bsp->Points, vrn_cagd::FirstCoord(Bsp->PType),
               vrn_cagd::LastCoord(Bsp->PType), a, b, Coefs);
    return FromCoords(Bsp->PType, Coefs, Bsp->Order, 1);
}

RVec SrfPiece(const CagdSrfStruct *Bsp, double u0, double u1, double v0, double v1)
{
    const int First = vrn_cagd::FirstCoord(Bsp->PType), Last = vrn_cagd::LastCoord(Bsp->PType);
    const int Ku = Bsp->UOrder, Kv = Bsp->VOrder, NU = Bsp->ULength, NV = Bsp->VLength;
    const int VSpan = BspKnotSpanIndex(Bsp->VKnotVector, NV + Kv, Kv, 0.5 * (v0 + v1));
    /* Along u on the rows the v span reads, then along v per u coefficient. */
    std::vector<std::vector<double>> Cols(CAGD_MAX_PT_SIZE);
    for (int c = First; c <= Last; c++)
        Cols[c].assign(static_cast<size_t>(Ku) * NV, 0.0);
    std::vector<double> Line[CAGD_MAX_PT_SIZE];
    CagdRType *Row[CAGD_MAX_PT_SIZE] = {};
    for (int jj = 0; jj < Kv; jj++) {
        // Only the Kv rows ending at VSpan influence this span. The other rows of Cols stay zero
        // but must exist, because the second pass indexes by the full knot vector.
        const int j = VSpan - (Kv - 1) + jj;
        for (int c = First; c <= Last; c++)
            Row[c] = Bsp->Points[c] + static_cast<size_t>(j) * NU;
        LineBezier(Bsp->UKnotVector, Ku, NU, Row, First, Last, u0, u1, Line);
        // Stored with v running fastest, so that the column of each u coefficient is a contiguous
        // line LineBezier can read.
        for (int c = First; c <= Last; c++)
            for (int i = 0; i < Ku; i++)
                Cols[c][j + static_cast<size_t>(i) * NV] = Line[c][i];
    }
    std::vector<double> Coefs[CAGD_MAX_PT_SIZE];
    for (int c = First; c <= Last; c++)
        Coefs[c].assign(static_cast<size_t>(Ku) * Kv, 0.0);
    for (int i = 0; i < Ku; i++) {
        for (int c = First; c <= Last; c++)
            Row[c] = Cols[c].data() + static_cast<size_t>(i) * NV;
        LineBezier(Bsp->VKnotVector, Kv, NV, Row, First, Last, v0, v1, Line);
        // Back to the layout of Poly, with u running fastest.
        for (int c = First; c <= Last; c++)
            for (int j = 0; j < Kv; j++)
                Coefs[c][i + static_cast<size_t>(j) * Ku] = Line[c][j];
    }
    return FromCoords(Bsp->PType, Coefs, Ku, Kv);
}

namespace {

/* All pieces at common orders and coordinates, with weights turned       */
/* positive when they are all of one sign. False (reported) on vanishing  */
/* weights, non-finite values or orders beyond the kernel's.              */
bool Unify(std::vector<RVec> &Pieces, int &Ku, int &Kv, int &Dim, bool &Rat)
{
    // The first pass only finds the largest orders and coordinate count, and whether a weight
    // occurs anywhere. Nothing is changed until the limits below are met, since products and
    // quotients may have driven the orders up.
    Ku = Kv = 1;
    Dim = 1;
    Rat = false;
    for (const RVec &r : Pieces) {
        Rat = Rat || r.Rat;
        Dim = std::max(Dim, static_cast<int>(r.X.size()));
        for (const Poly &p : r.X) {
            Ku = std::max(Ku, p.Ku);
            Kv = std::max(Kv, p.Kv);
        }
        if (r.Rat) {
            Ku = std::max(Ku, r.W.Ku);
            Kv = std::max(Kv, r.W.Kv);
        }
    }
    if (Ku > CAGD_MAX_BSP_ORDER || Kv > CAGD_MAX_BSP_ORDER || Dim > CAGD_MAX_PT_COORD) {
        SymbFatalError(LIB_ERR_WRONG_ORDER);
        return false;
    }
    bool AnyPos = false, AnyNeg = false, Finite = true;
    for (RVec &r : Pieces) {
        r = VecPad(r, Dim);
        r.Rat = Rat;
        // Polynomial pieces among rational ones need their constant weight at the common order
        // too, as it is then written out like a coordinate.
        r.W = PolyRaise(r.W, Ku, Kv);
        for (Poly &p : r.X) {
            p = PolyRaise(p, Ku, Kv);
            for (double c : p.C)
                Finite = Finite && std::isfinite(c);
        }
        for (double w : r.W.C) {
            Finite = Finite && std::isfinite(w);
            AnyPos = AnyPos || w > 0.0;
            AnyNeg = AnyNeg || w < 0.0;
        }
    }
    // Weights are refused only when every one of them is zero; a mixture of signs passes and is
    // left as it stands.
    if (!Finite || (Rat && !AnyPos && !AnyNeg)) {
        SymbFatalError(LIB_ERR_DEGENERATE);
        return false;
    }
    // Negating numerators and weights together leaves each point where it was, so this changes
    // just the sign of the representation.
    if (Rat && AnyNeg && !AnyPos)
        for (RVec &r : Pieces) {
            r.W = PolyScale(r.W, -1.0);
            for (Poly &p : r.X)
                p = PolyScale(p, -1.0);
        }
    return true;
}

/* Every coordinate array of a piece, weight first when rational. */
std::vector<const Poly *> Coords(const RVec &r)
{
    // The pointers refer into r, so they are valid only as long as the piece is neither changed
    // nor moved.
    std::vector<const Poly *> c;
    if (r.Rat)
        c.push_back(&r.W);
    for (const Poly &p : r.X)
        c.push_back(&p);
    return c;
}

/* Two pieces may share a coefficient only where they agree relative to */
/* that coefficient itself: the homogeneous coefficients of a rational   */
/* field span many magnitudes, so a tolerance taken from the largest of  */
/* them would merge values that differ, and a spurious full knot costs   */
/* only size.                                                            */
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

/* The knot vector of K-order pieces over B, a knot of multiplicity K - 1 */
/* where Joined[i] (interior break i + 1) and K elsewhere.                */
std::vector<double> JoinKnots(const Breaks &B, const std::vector<bool> &Joined, int K)
{
    // Multiplicity K - 1 lets neighbours share one control point; K separates them fully. For K =
    // 3 over {0, 1, 2}, a joined break gives 0 0 0 1 1 2 2 2 with 5 control points, an unjoined
    // one 9 knots with 6.
    std::vector<double> KV(K, B.front());
    for (size_t i = 1; i + 1 < B.size(); i++)
        KV.insert(KV.end(), Joined[i - 1] ? K - 1 : K, B[i]);
    KV.insert(KV.end(), K, B.back());
    return KV;
}

/* Index of local coefficient k of piece p along a direction. */
std::vector<int> Offsets(const std::vector<bool> &Joined, int K)
{
    // A joined piece starts on its predecessor's last coefficient. For K = 3 with a joined and
    // then an unjoined break the starts are 0, 2 and 5.
    std::vector<int> Off(1, 0);
    for (bool j : Joined)
        Off.push_back(Off.back() + K - (j ? 1 : 0));
    return Off;
}

} // namespace

// Pieces must be in the order of B, one for each interval; Unify rewrites them in place. A Bezier
// curve results only if one is asked for and there is a single piece.
CagdCrvStruct *CrvFromPieces(std::vector<RVec> &Pieces, const Breaks &B, bool AsBezier)
{
    int K, Kv, Dim;
    bool Rat;
    if (Pieces.empty() || !Unify(Pieces, K, Kv, Dim, Rat))
        return nullptr;
    const CagdPointType PType = CAGD_MAKE_PT_TYPE(Rat, Dim);
    const int n = static_cast<int>(Pieces.size());
    if (AsBezier && n == 1) {
        CagdCrvStruct *Crv = BzrCrvNew(K, PType);
        if (Crv == nullptr)
            return nullptr;
        std::vector<const Poly *> C = Coords(Pieces[0]);
        for (size_t c = 0; c < C.size(); c++)
            std::copy(C[c]->C.begin(), C[c]->C.end(), Crv->Points[c + (Rat ? 0 : 1)]);
        return Crv;
    }
    std::vector<bool> Joined;
    for (int p = 0; p + 1 < n; p++) {
        std::vector<const Poly *> L = Coords(Pieces[p]), R = Coords(Pieces[p + 1]);
        bool j = true;
        // The weight has to agree as well as the coordinates, since the shared control point is
        // stored in homogeneous form.
        for (size_t c = 0; c < L.size() && j; c++)
            j = Near(L[c]->C[K - 1], R[c]->C[0]);
        Joined.push_back(j);
    }
    const std::vector<double> KV = JoinKnots(B, Joined, K);
    const int Len = static_cast<int>(KV.size()) - K;
    CagdCrvStruct *Crv = BspCrvNew(Len, K, PType);
    if (Crv == nullptr)
        return nullptr;
    std::copy(KV.begin(), KV.end(), Crv->KnotVector);
    const std::vector<int> Off = Offsets(Joined, K);
    for (int p = 0; p < n; p++) {
        std::vector<const Poly *> C = Coords(Pieces[p]);
        for (size_t c = 0; c < C.size(); c++)
            for (int k = 0; k < K; k++)
                Crv->Points[c + (Rat ? 0 : 1)][Off[p] + k] = C[c]->C[k];
    }
    return Crv;
}

CagdSrfStruct *SrfFromPieces(std::vector<RVec> &Pieces, const Breaks &UB, const Breaks &VB, bool AsBezier)
{
    int Ku, Kv, Dim;
    bool Rat;
    if (Pieces.empty() || !Unify(Pieces, Ku, Kv, Dim, Rat))
        return nullptr;
    const CagdPointType PType = CAGD_MAKE_PT_TYPE(Rat, Dim);
    const int nu = static_cast<int>(UB.size()) - 1, nv = static_cast<int>(VB.size()) - 1;
    // Pieces run along u first, then v, which is the order SrfMap fills them in.
    auto At = [&](int pu, int pv) { return Coords(Pieces[pu + pv * nu]); };
    std::vector<bool> UJoined, VJoined;
    for (int pu = 0; pu + 1 < nu; pu++) {
        // A knot holds across the whole surface, so a break is joined only if every piece along it
        // agrees in all coefficients of the common edge. One difference anywhere gives it full
        // multiplicity.
        bool j = true;
        for (int pv = 0; pv < nv && j; pv++) {
            std::vector<const Poly *> L = At(pu, pv), R = At(pu + 1, pv);
            for (size_t c = 0; c < L.size() && j; c++)
                for (int k = 0; k < Kv && j; k++)
                    j = Near(L[c]->C[Ku - 1 + k * Ku], R[c]->C[k * Ku]);
        }
        UJoined.push_back(j);
    }
    for (int pv = 0; pv + 1 < nv; pv++) {
        bool j = true;
        for (int pu = 0; pu < nu && j; pu++) {
            std::vector<const Poly *> L = At(pu, pv), R = At(pu, pv + 1);
            for (size_t c = 0; c < L.size() && j; c++)
                for (int k = 0; k < Ku && j; k++)
                    j = Near(L[c]->C[k + (Kv - 1) * Ku], R[c]->C[k]);
        }
        VJoined.push_back(j);
    }
    CagdSrfStruct *Srf;
    // The single offset 0 is all that a Bezier result needs, so the copying loop below serves both
    // cases.
    std::vector<int> UOff(1, 0), VOff(1, 0);
    if (AsBezier && nu == 1 && nv == 1) {
        Srf = BzrSrfNew(Ku, Kv, PType);
    } else {
        const std::vector<double> UKV = JoinKnots(UB, UJoined, Ku), VKV = JoinKnots(VB, VJoined, Kv);
        Srf = BspSrfNew(static_cast<int>(UKV.size()) - Ku, static_cast<int>(VKV.size()) - Kv, Ku, Kv, PType);
        if (Srf != nullptr) {
            std::copy(UKV.begin(), UKV.end(), Srf->UKnotVector);
            std::copy(VKV.begin(), VKV.end(), Srf->VKnotVector);
        }
        UOff = Offsets(UJoined, Ku);
        VOff = Offsets(VJoined, Kv);
    }
    if (Srf == nullptr)
        return nullptr;
    const int NU = Srf->ULength;
    for (int pv = 0; pv < nv; pv++)
        for (int pu = 0; pu < nu; pu++) {
            std::vector<const Poly *> C = At(pu, pv);
            for (size_t c = 0; c < C.size(); c++)
                for (int j = 0; j < Kv; j++)
                    for (int i = 0; i < Ku; i++)
                        Srf->Points[c + (Rat ? 0 : 1)][UOff[pu] + i + (VOff[pv] + j) * NU] = C[c]->C[i + j * Ku];
        }
    return Srf;
}

namespace {

// Accepts ends that differ by a small fraction of the length, with the length counted as at least
// 1, and reports anything else as an error.
bool SameDomain(const Breaks &a, const Breaks &b)
{
    const double Tol = 1e-10 * std::max(1.0, a.back() - a.front());
    if (std::fabs(a.front() - b.front()) <= Tol && std::fabs(a.back() - b.back()) <= Tol)
        return true;
    SymbFatalError(LIB_ERR_INCOMPATIBLE);
    return false;
}

bool IsBezierKind(CagdGeomType G)
{
    return G == CAGD_CBEZIER_TYPE || G == CAGD_CPOWER_TYPE || G == CAGD_SBEZIER_TYPE || G == CAGD_SPOWER_TYPE;
}

} // namespace

// Splits all operands at the union of their breaks, applies Op to each interval and joins the
// results. Op gets the pieces in the order of Crvs, with the interval's width for derivatives. The
// operands must share a domain, and the result is NULL if one cannot be converted or the domains
// differ.
CagdCrvStruct *CrvMap(const std::vector<const CagdCrvStruct *> &Crvs, const CrvPieceOp &Op)
{
    std::vector<CagdCrvStruct *> Bsps;
    Breaks B;
    bool Ok = true, Bezier = true;
    for (const CagdCrvStruct *Crv : Crvs) {
        Breaks b;
        CagdCrvStruct *Bsp = Ok ? CrvAsPieces(Crv, b) : nullptr;
        Ok = Bsp != nullptr && (B.empty() || SameDomain(B, b));
        // Stored even when its domain did not fit, so that the loop at the end frees it. After a
        // failure the remaining operands are not converted.
        if (Bsp != nullptr)
            Bsps.push_back(Bsp);
        if (Ok) {
            B = B.empty() ? b : MergeBreaks(B, b);
            // A single B-spline among the operands makes the result a B-spline.
            Bezier = Bezier && IsBezierKind(Crv->GType);
        }
    }
    CagdCrvStruct *Res = nullptr;
    if (Ok) {
        std::vector<RVec> Pieces;
        // On the merged breaks each interval lies within one knot span of every operand, as
        // CrvPiece requires.
        for (size_t s = 0; s + 1 < B.size(); s++) {
            std::vector<RVec> In;
            for (const CagdCrvStruct *Bsp : Bsps)
                In.push_back(CrvPiece(Bsp, B[s], B[s + 1]));
            Pieces.push_back(Op(In, B[s + 1] - B[s]));
        }
        Res = CrvFromPieces(Pieces, B, Bezier);
    }
    for (CagdCrvStruct *Bsp : Bsps)
        CagdCrvFree(Bsp);
    return Res;
}

CagdSrfStruct *SrfMap(const std::vector<const CagdSrfStruct *> &Srfs, const SrfPieceOp &Op)
{
    std::vector<CagdSrfStruct *> Bsps;
    Breaks UB, VB;
    bool Ok = true, Bezier = true;
    for (const CagdSrfStruct *Srf : Srfs) {
        Breaks u, v;
        CagdSrfStruct *Bsp = Ok ? SrfAsPieces(Srf, u, v) : nullptr;
        // The first surface sets the domain in both directions, and later ones are held against
        // the breaks merged so far.
        Ok = Bsp != nullptr && (UB.empty() || (SameDomain(UB, u) && SameDomain(VB, v)));
        if (Bsp != nullptr)
            Bsps.push_back(Bsp);
        if (Ok) {
            UB = UB.empty() ? u : MergeBreaks(UB, u);
            VB = VB.empty() ? v : MergeBreaks(VB, v);
            Bezier = Bezier && IsBezierKind(Srf->GType);
        }
    }
    CagdSrfStruct *Res = nullptr;
    if (Ok) {
        std::vector<RVec> Pieces;
        // v is the outer loop because SrfFromPieces looks for piece (i, j) at i + j * nu.
        for (size_t j = 0; j + 1 < VB.size(); j++)
            for (size_t i = 0; i + 1 < UB.size(); i++) {
                std::vector<RVec> In;
                for (const CagdSrfStruct *Bsp : Bsps)
                    In.push_back(SrfPiece(Bsp, UB[i], UB[i + 1], VB[j], VB[j + 1]));
                Pieces.push_back(Op(In, UB[i + 1] - UB[i], VB[j + 1] - VB[j]));
            }
        Res = SrfFromPieces(Pieces, UB, VB, Bezier);
    }
    for (CagdSrfStruct *Bsp : Bsps)
        CagdSrfFree(Bsp);
    return Res;
}

// Nodes and weights of the n-point rule on 0..1. Each node is a root of the Legendre polynomial of
// degree n, found by Newton's method from a cosine estimate. For n = 1 the root is 0, which gives
// node 0.5 and weight 1.
void GaussLegendre01(int n, std::vector<double> &Nodes, std::vector<double> &Weights)
{
    Nodes.assign(n, 0.0);
    Weights.assign(n, 0.0);
    for (int i = 0; i < n; i++) {
        double x = std::cos(M_PI * (i + 0.75) / (n + 0.5)), dp = 1.0;
        for (int it = 0; it < 100; it++) {
            double p0 = 1.0, p1 = x;
            // The three-term recurrence leaves the polynomial of degree n in p1 and that of degree
            // n - 1 in p0; the derivative follows from both.
            for (int k = 2; k <= n; k++) {
                const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            dp = n * (x * p1 - p0) / (x * x - 1.0);
            const double dx = p1 / dp;
            x -= dx;
            if (std::fabs(dx) < 1e-16)
                break;
        }
        // Roots are found from the one nearest 1 downwards, so 1 - x makes the nodes ascend. The
        // weight is half the usual 2 / ((1 - x^2) dp^2), because the interval 0..1 is half as long
        // as -1..1.
        Nodes[i] = 0.5 * (1.0 - x);
        Weights[i] = 1.0 / ((1.0 - x * x) * dp * dp);
    }
}

// Gaussian elimination with one right-hand side per column of B, which is overwritten by the
// solution. A is a copy, so the caller's matrix survives; after false B may be partly reduced and
// is of no use.
bool SolveDense(Matrix A, Matrix &B)
{
    const size_t n = A.size();
    for (size_t c = 0; c < n; c++) {
        // The largest entry of the column becomes the pivot, which keeps f at most 1 in size and
        // gets past a zero on the diagonal: {{0, 1}, {2, 0}} with right side {3, 4} swaps its rows
        // and yields 2 and 3.
        size_t p = c;
        for (size_t r = c + 1; r < n; r++)
            if (std::fabs(A[r][c]) > std::fabs(A[p][c]))
                p = r;
        if (!(std::fabs(A[p][c]) >= 1e-300))
            return false; /* A NaN pivot counts as singular too. */
        std::swap(A[p], A[c]);
        std::swap(B[p], B[c]);
        for (size_t r = c + 1; r < n; r++) {
            const double f = A[r][c] / A[c][c];
            for (size_t k = c; k < n; k++)
                A[r][k] -= f * A[c][k];
            for (size_t k = 0; k < B[r].size(); k++)
                B[r][k] -= f * B[c][k];
        }
    }
    // Solved from the last row up, as each row needs the unknowns below it. The decrement sits in
    // the condition because c is unsigned and could not drop below 0.
    for (size_t c = n; c-- > 0;) {
        for (size_t r = c + 1; r < n; r++)
            for (size_t k = 0; k < B[c].size(); k++)
                B[c][k] -= A[c][r] * B[r][k];
        for (double &x : B[c])
            x /= A[c][c];
    }
    return true;
}

} // namespace vrn_symb
