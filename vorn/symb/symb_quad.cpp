/* Adaptive quadratures over parameter intervals and surface pieces, and the
 * cumulative integral of a function as a piecewise polynomial curve. */
#include "symb/symb_quad.h"

#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/lib_errors.h"

namespace vrn_symb {

namespace {

// Shared by GaussRec, SimpsonRec and CumulativeFit::Fit. A level halves its interval, so depth 60
// means 2^-60 of the starting length.
constexpr int MaxDepth = 60;

// Nodes x and weights w are relative to [0, 1]. On maps the nodes into [a, b] and scales the
// weighted sum by b - a, so one rule serves intervals of whatever length.
struct GaussRule {
    std::vector<double> x, w;
    explicit GaussRule(int n) { GaussLegendre01(n, x, w); }
    double On(const Integrand &f, double a, double b) const
    {
        double s = 0.0;
        for (size_t i = 0; i < x.size(); i++)
            s += w[i] * f(a + x[i] * (b - a));
        return s * (b - a);
    }
};

// Built on the first call and then shared, since the recursion asks for the same rule twice per
// level.
const GaussRule &Gauss8()
{
    static const GaussRule R(8);
    return R;
}

// Adds the integral over [a, b] to Sum, where Whole is the 8-point estimate the caller already has
// for the same interval. Sum is only added to, so AdaptiveGauss must zero it first. A NaN sample
// fails the comparison with Tol, so the recursion goes down until depth or budget ends it with
// false.
bool GaussRec(const Integrand &f, double a, double b, double Whole, double Tol, long &Budget, int Depth, double &Sum)
{
    const double m = 0.5 * (a + b);
    const double L = Gauss8().On(f, a, m), R = Gauss8().On(f, m, b);
    Budget -= 16;
    // When m no longer falls strictly between a and b, doubles cannot split the interval further,
    // and the estimate is accepted. Stopping at MaxDepth still returns false unless the tolerance
    // is met.
    if (std::fabs(L + R - Whole) <= Tol || Depth >= MaxDepth || !(m > a && m < b)) {
        Sum += L + R;
        return std::fabs(L + R - Whole) <= Tol || !(m > a && m < b);
    }
    // Tested after the 16 samples are spent, so Budget can end below zero, and an interval that
    // already agrees is still accepted.
    if (Budget <= 0) {
        Sum += L + R;
        return false;
    }
    // Each half gets half the tolerance, so the leaves together stay within Tol. If the left half
    // fails, the right one is not visited and Sum lacks it.
    return GaussRec(f, a, m, L, 0.5 * Tol, Budget, Depth + 1, Sum) &&
           GaussRec(f, m, b, R, 0.5 * Tol, Budget, Depth + 1, Sum);
}

// The end and middle values are handed down, so a level costs two new samples, the middles of the
// halves. Whole is Simpson's estimate from fa, fm and fb.
bool SimpsonRec(const Integrand &f, double a, double b, double fa, double fm, double fb, double Whole, double Tol,
                long &Budget, int Depth, double &Sum)
{
    const double m = 0.5 * (a + b), lm = 0.5 * (a + m), rm = 0.5 * (m + b);
    const double flm = f(lm), frm = f(rm);
    Budget -= 2;
    const double L = (m - a) / 6.0 * (fa + 4.0 * flm + fm), R = (b - m) / 6.0 * (fm + 4.0 * frm + fb);
    const double Diff = L + R - Whole;
    // Halving cuts Simpson's error about 16 times, so Diff is about 15 times the error left in L +
    // R. For t^4 on [0, 1], Whole = 0.208333 and L + R = 0.200521; adding Diff / 15 = -0.000521
    // gives 0.2.
    if (std::fabs(Diff) <= 15.0 * Tol || Depth >= MaxDepth || !(lm > a && rm < b)) {
        Sum += L + R + Diff / 15.0;
        return std::fabs(Diff) <= 15.0 * Tol || !(lm > a && rm < b);
    }
    if (Budget <= 0) {
        Sum += L + R + Diff / 15.0;
        return false;
    }
    return SimpsonRec(f, a, m, fa, flm, fm, L, 0.5 * Tol, Budget, Depth + 1, Sum) &&
           SimpsonRec(f, m, b, fm, frm, fb, R, 0.5 * Tol, Budget, Depth + 1, Sum);
}

/* Bernstein coefficients of degree n through Vals at s_i = i / n. */
std::vector<double> BernsteinThrough(const std::vector<double> &Vals)
{
    const int n = static_cast<int>(Vals.size()) - 1;
    // A single value is its own coefficient; going on would divide by n = 0.
    if (n == 0)
        return Vals;
    Matrix M(n + 1, std::vector<double>(n + 1)), Coef(n + 1, std::vector<double>(1));
    for (int i = 0; i <= n; i++) {
        const double s = static_cast<double>(i) / n;
        for (int j = 0; j <= n; j++) {
            // A polynomial with one unit coefficient evaluates to the j-th basis function, so row
            // i of M states that the wanted polynomial takes Vals[i] at i / n. Values 0, 0.25, 1
            // give coefficients 0, 0, 1, which is s^2.
            Poly Unit;
            Unit.Ku = n + 1;
            Unit.C.assign(n + 1, 0.0);
            Unit.C[j] = 1.0;
            M[i][j] = PolyEval(Unit, s);
        }
        Coef[i][0] = Vals[i];
    }
    SolveDense(M, Coef); /* Never singular: distinct nodes. */
    std::vector<double> C(n + 1);
    for (int i = 0; i <= n; i++)
        C[i] = Coef[i][0];
    return C;
}

// Fit appends pieces from left to right. Ends must be seeded with the domain start, so that piece
// k spans Ends[k] to Ends[k + 1]. Budget is shared by the whole curve, and f is held by reference,
// so it must outlive the object.
struct CumulativeFit {
    const std::function<double(int, double)> &f;
    int Order;
    double Tol, QTolPerUnit, MinWidth;
    long Budget = 1L << 24;
    std::vector<RVec> Pieces;
    Breaks Ends;

    bool Integral(int Span, double a, double b, double &I)
    {
        I = 0.0;
        // The tolerance grows with the length, so errors over adjoining intervals add up to at
        // most QTolPerUnit times their total length.
        return AdaptiveGauss([&](double t) { return f(Span, t); }, a, b, QTolPerUnit * (b - a), Budget, I);
    }

    // Fa is the integral up to a. The values at the nodes are running sums of node-to-node
    // integrals, so no stretch is integrated twice for them.
    bool Fit(int Span, double a, double b, double Fa, int Depth)
    {
        const int n = Order - 1;
        std::vector<double> Vals(Order, Fa);
        for (int i = 1; i <= n; i++) {
            double I;
            if (!Integral(Span, a + (b - a) * (i - 1) / n, a + (b - a) * i / n, I))
                return false;
            Vals[i] = Vals[i - 1] + I;
        }
        Poly Piece;
        Piece.Ku = Order;
        Piece.C = BernsteinThrough(Vals);
        double Err = 0.0;
        for (int i = 0; i < n; i++) {
            // The piece meets F at the nodes by construction, so the error is measured halfway
            // between neighbours, where it tends to be large.
            const double s = (i + 0.5) / n;
            double I;
            if (!Integral(Span, a + (b - a) * i / n, a + (b - a) * s, I))
                return false;
            Err = std::max(Err, std::fabs(Vals[i] + I - PolyEval(Piece, s)));
        }
        if (Err > Tol) {
            const double m = 0.5 * (a + b);
            double Im;
            if (Depth >= MaxDepth || m - a < MinWidth || !Integral(Span, a, m, Im))
                return false;
            // The left half goes first to keep Pieces and Ends ascending; the right half starts
            // from the integrated value at m.
            return Fit(Span, a, m, Fa, Depth + 1) && Fit(Span, m, b, Fa + Im, Depth + 1);
        }
        RVec r;
        r.X = {Piece};
        Pieces.push_back(r);
        Ends.push_back(b);
        return true;
    }
};

/* The 2D Gauss rule of n x n points on [s0, s1] x [t0, t1] of a piece. */
double PieceQuad(const RVec &F, const GaussRule &G, double s0, double s1, double t0, double t1)
{
    double Sum = 0.0;
    for (size_t i = 0; i < G.x.size(); i++)
        for (size_t j = 0; j < G.x.size(); j++) {
            const double s = s0 + G.x[i] * (s1 - s0), t = t0 + G.x[j] * (t1 - t0);
            const double v = PolyEval(F.X[0], s, t) / (F.Rat ? PolyEval(F.W, s, t) : 1.0);
            Sum += G.w[i] * G.w[j] * v;
        }
    return Sum * (s1 - s0) * (t1 - t0);
}

double RationalQuad(const RVec &F, const GaussRule &G, double s0, double s1, double t0, double t1, double Whole,
                    double Tol, int Depth)
{
    const double sm = 0.5 * (s0 + s1), tm = 0.5 * (t0 + t1);
    const double Q[4] = {PieceQuad(F, G, s0, sm, t0, tm), PieceQuad(F, G, sm, s1, t0, tm),
                         PieceQuad(F, G, s0, sm, tm, t1), PieceQuad(F, G, sm, s1, tm, t1)};
    const double Sum = Q[0] + Q[1] + Q[2] + Q[3];
    // Depth 10 bounds the work; the sum of the quarters is then returned as it stands.
    if (std::fabs(Sum - Whole) <= Tol || Depth >= 10)
        return Sum;
    return RationalQuad(F, G, s0, sm, t0, tm, Q[0], 0.25 * Tol, Depth + 1) +
           RationalQuad(F, G, sm, s1, t0, tm, Q[1], 0.25 * Tol, Depth + 1) +
           RationalQuad(F, G, s0, sm, tm, t1, Q[2], 0.25 * Tol, Depth + 1) +
           RationalQuad(F, G, sm, s1, tm, t1, Q[3], 0.25 * Tol, Depth + 1);
}

} // namespace

bool AdaptiveGauss(const Integrand &f, double a, double b, double Tol, long &Budget, double &Sum)
{
    Sum = 0.0;
    // An empty interval succeeds with Sum 0; a reversed one or a NaN end fails.
    if (!(b > a))
        return b == a;
    const double Whole = Gauss8().On(f, a, b);
    Budget -= 8;
    return GaussRec(f, a, b, Whole, Tol, Budget, 0, Sum) && std::isfinite(Sum);
}

bool AdaptiveSimpson(const Integrand &f, double a, double b, double Tol, long &Budget, double &Sum)
{
    Sum = 0.0;
    if (!(b > a))
        return b == a;
    const double fa = f(a), fm = f(0.5 * (a + b)), fb = f(b);
    Budget -= 3;
    const double Whole = (b - a) / 6.0 * (fa + 4.0 * fm + fb);
    return SimpsonRec(f, a, b, fa, fm, fb, Whole, Tol, Budget, 0, Sum) && std::isfinite(Sum);
}

CagdCrvStruct *CumulativeCrv(const std::function<double(int, double)> &f, const Breaks &B, int Order, double Tol)
{
    const double Width = B.back() - B.front();
    // Quadrature gets a thousandth of Tol over the whole domain, so fitting error dominates. Width
    // 4 and Tol 1e-6 give 2.5e-10 per unit. B must span a positive width.
    CumulativeFit Fit{f, Order, Tol, 1e-3 * Tol / Width, 1e-12 * Width, 1L << 24, {}, {}};
    Fit.Ends.push_back(B.front());
    double F0 = 0.0;
    for (size_t i = 0; i + 1 < B.size(); i++) {
        if (!Fit.Fit(static_cast<int>(i), B[i], B[i + 1], F0, 0))
            return nullptr;
        // The next span starts from the end value of the last piece, which makes the spans join.
        F0 = PolyEval(Fit.Pieces.back().X[0], 1.0);
    }
    return CrvFromPieces(Fit.Pieces, Fit.Ends, false);
}

bool SrfScalarIntegral(const CagdSrfStruct *F, double &Sum)
{
    Sum = 0.0;
    Breaks UB, VB;
    CagdSrfStruct *Bsp = SrfAsPieces(F, UB, VB);
    if (Bsp == nullptr)
        return false;
    const bool Rat = CAGD_IS_RATIONAL_PT(Bsp->PType);
    // n Gauss points are exact to degree 2n - 1: order 4 gives 3 points, exact to degree 5, for
    // cubic pieces. Rational pieces take three more, as no count is exact for them.
    const GaussRule G(std::max(Bsp->UOrder, Bsp->VOrder) / 2 + (Rat ? 4 : 1));
    std::vector<RVec> Pieces;
    std::vector<double> Area, Rough;
    double Mag = 0.0;
    for (size_t j = 0; j + 1 < VB.size(); j++)
        for (size_t i = 0; i + 1 < UB.size(); i++) {
            Pieces.push_back(SrfPiece(Bsp, UB[i], UB[i + 1], VB[j], VB[j + 1]));
            Area.push_back((UB[i + 1] - UB[i]) * (VB[j + 1] - VB[j]));
            Rough.push_back(PieceQuad(Pieces.back(), G, 0.0, 1.0, 0.0, 1.0));
            // Absolute values are summed so that pieces of opposite sign cannot cancel and shrink
            // the tolerance taken from Mag.
            Mag += std::fabs(Rough.back()) * Area.back();
        }
    CagdSrfFree(Bsp);
    for (size_t k = 0; k < Pieces.size(); k++) {
        // Dividing by Area[k] turns the piece's share of the tolerance into unit-square terms, as
        // the result is multiplied by the area afterwards. With Mag 8, area 2 and 4 pieces, Tol is
        // 1e-13, or 2e-13 after scaling.
        const double Unit = Rat ? RationalQuad(Pieces[k], G, 0.0, 1.0, 0.0, 1.0, Rough[k],
                                               1e-13 * Mag / Area[k] / static_cast<double>(Pieces.size()), 0)
                                : Rough[k];
        Sum += Unit * Area[k];
    }
    if (!std::isfinite(Sum)) {
        SymbFatalError(LIB_ERR_UNDEF_GEOM);
        Sum = 0.0;
        return false;
    }
    return true;
}

} // namespace vrn_symb
