/* Parameter maps between the file's parametrisations and ours, cubic     */
/* fitting of curves given pointwise with their derivatives, and inversion */
/* of points on surfaces: what the reader needs where the file's curves    */
/* and ours are not parametrised alike.                                    */
#include <algorithm>
#include <cmath>
#include <functional>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "xfmt/iges_read.h"

namespace xfmt::iges {

namespace {

// Relates file parameters t to curve parameters s through ordered pieces, each linear or following
// a rational arc, and builds or inverts geometry numerically where no such map will do. Eval and
// Inverse pick one piece and apply its law forwards or backwards, while Normalised and Reversed
// derive new maps from old ones. FitCurve bisects its range until Hermite cubics match the
// samples, then joins them into one B-spline. InvertPoint refines a given or grid-sampled start by
// damped steps on the surface.
constexpr int MaxFitPieces = 1 << 16;
// Bounds the recursion where a curve cannot be matched, such as at a jump; FitCurve then fails
// instead of splitting on.
constexpr int MaxFitDepth = 40;

/* The piece of the map holding t (the end pieces beyond the range). */
template <typename Key> size_t PieceOf(const std::vector<MapPiece> &P, double x, Key K)
{
    size_t i = 0;
    // A value on a boundary goes to the earlier piece: with ends 1, 2, 3, x = 1 gives piece 0 and
    // x = 9 gives piece 2. The callers index the result directly, so the map must have at least
    // one piece.
    while (i + 1 < P.size() && x > K(P[i]))
        i++;
    return i;
}

} // namespace

// One piece whose Half of 0 marks it as linear for Eval and Inverse.
ParamMap ParamMap::Affine(double T0, double T1, double S0, double S1)
{
    ParamMap M;
    M.Pieces.push_back({T0, T1, S0, S1, 0.0});
    return M;
}

ParamMap ParamMap::Arc(double A0, double A1, const double *KV, int Len)
{
    std::vector<double> K;
    // Collects the distinct knots of a quadratic's domain, from index 2 to Len. Knots 0 0 0 1 1 2
    // 2 2 with Len 5 give 0, 1, 2, hence two spans.
    for (int i = 2; i <= Len; i++)
        if (K.empty() || KV[i] > K.back())
            K.push_back(KV[i]);
    ParamMap M;
    M.Angle = true;
    size_t n = K.size() - 1;
    // Each span gets an equal share of the angle, which holds only if the arc was built from equal
    // spans. A half turn in two spans gives pieces of pi/2 with Half pi/4. The last piece ends on
    // A1 itself, free of rounding.
    double D = (A1 - A0) / double(n);
    for (size_t i = 0; i < n; i++)
        M.Pieces.push_back({A0 + D * double(i), i + 1 == n ? A1 : A0 + D * double(i + 1), K[i], K[i + 1], D / 2});
    return M;
}

double ParamMap::Eval(double t, double *D) const
{
    // Outside the range the end piece is extrapolated, not clamped; OffsetCurve bounds the results
    // itself.
    const MapPiece &P = Pieces[PieceOf(Pieces, t, [](const MapPiece &p) { return p.T1; })];
    double dT = P.T1 - P.T0, dS = P.S1 - P.S0, L = (t - P.T0) / dT;
    // Besides being the linear case, a Half of 0 would make the arc formula divide by tan(0).
    if (P.Half == 0) {
        if (D)
            *D = dS / dT;
        return P.S0 + L * dS;
    }
    /* The rational arc of half angle h: tan(angle from the middle / 2) =  */
    /* tan(h / 2) (2 s - 1) in the span's own parameter s.                */
    double h = P.Half, Tq = std::tan(h / 2), a = (2 * L - 1) * h / 2, c = std::cos(a);
    if (D)
        *D = h / (c * c) / (2 * Tq) * dS / dT;
    return P.S0 + (0.5 + std::tan(a) / (2 * Tq)) * dS;
}

double ParamMap::Inverse(double s) const
{
    const MapPiece &P = Pieces[PieceOf(Pieces, s, [](const MapPiece &p) { return p.S1; })];
    // A span of no length in s yields fraction 0 instead of a division by zero.
    double Sg = (P.S1 - P.S0) != 0 ? (s - P.S0) / (P.S1 - P.S0) : 0, L = Sg;
    if (P.Half != 0)
        L = (std::atan((2 * Sg - 1) * std::tan(P.Half / 2)) * 2 / P.Half + 1) / 2;
    return P.T0 + L * (P.T1 - P.T0);
}

ParamMap ParamMap::Normalised() const
{
    ParamMap M = *this;
    double a = First(), w = Last() - First();
    // Only the t side is rescaled. Half can stay, because Eval uses it with the fraction of the
    // piece, not with t itself; the range must not be empty.
    for (MapPiece &P : M.Pieces)
        P.T0 = (P.T0 - a) / w, P.T1 = (P.T1 - a) / w;
    // After rescaling to [0, 1] the parameter no longer is an angle.
    M.Angle = false;
    return M;
}

ParamMap ParamMap::Reversed(double S0, double S1) const
{
    ParamMap M = *this;
    M.Pieces.clear();
    double a = First(), b = Last();
    // Walking backwards keeps the mirrored pieces ascending: t ranges [0, 1], [1, 3] become [0,
    // 2], [2, 3]. Half is kept since the arc law is symmetric about the middle of its span.
    for (size_t i = Pieces.size(); i-- > 0;) {
        const MapPiece &P = Pieces[i];
        M.Pieces.push_back({a + b - P.T1, a + b - P.T0, S0 + S1 - P.S1, S0 + S1 - P.S0, P.Half});
    }
    return M;
}

// Maps match when they differ only by shift and scale of t and s, so each end is compared as a
// fraction of its own total range. Half is an angle and is compared unscaled.
bool ParamMap::SameShape(const ParamMap &O) const
{
    if (!Known || !O.Known || Pieces.size() != O.Pieces.size())
        return false;
    auto Norm = [](const ParamMap &M, const MapPiece &P, int k) {
        double T = M.Last() - M.First(), S = M.Pieces.back().S1 - M.Pieces.front().S0;
        double v[4] = {(P.T0 - M.First()) / T, (P.T1 - M.First()) / T, (P.S0 - M.Pieces.front().S0) / S,
                       (P.S1 - M.Pieces.front().S0) / S};
        return v[k];
    };
    for (size_t i = 0; i < Pieces.size(); i++) {
        if (std::fabs(Pieces[i].Half - O.Pieces[i].Half) > 1e-12)
            return false;
        for (int k = 0; k < 4; k++)
            if (std::fabs(Norm(*this, Pieces[i], k) - Norm(O, O.Pieces[i], k)) > 1e-12)
                return false;
    }
    return true;
}

CagdCrvStruct *FitCurve(CurveFn Fn, void *Data, double a, double b, std::vector<double> Breaks, int Dim, double Tol)
{
    struct Knot {
        double t, P[3], D[3];
    };
    std::vector<std::pair<Knot, Knot>> Out; /* The cubic pieces, in order. */
    bool Ok = true;
    // Ok is sticky: after one failed evaluation Fn is not called again, and the zero samples that
    // follow cannot yield a curve.
    auto At = [&](double t) {
        Knot K{t, {0, 0, 0}, {0, 0, 0}};
        Ok = Ok && Fn(Data, t, K.P, K.D);
        return K;
    };
    /* The Hermite cubic of two ends at s in [0, 1]. */
    auto Hermite = [](const Knot &A, const Knot &B, double s, int j) {
        double h = B.t - A.t, s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * A.P[j] + (s3 - 2 * s2 + s) * h * A.D[j] + (-2 * s3 + 3 * s2) * B.P[j] +
               (s3 - s2) * h * B.D[j];
    };
    std::function<void(const Knot &, const Knot &, int)> Piece = [&](const Knot &A, const Knot &B, int Depth) {
        double Err = 0;
        for (double s : {0.25, 0.5, 0.75}) {
            Knot M = At(A.t + s * (B.t - A.t));
            for (int j = 0; j < Dim; j++)
                Err = std::fmax(Err, std::fabs(Hermite(A, B, s, j) - M.P[j]));
        }
        // Splits at the middle while the quarter points miss Tol. The left half goes first to keep
        // Out in order, and both halves share M, so they meet in value and derivative.
        if (Ok && !(Err <= Tol) && Depth < MaxFitDepth && Out.size() < MaxFitPieces) {
            Knot M = At((A.t + B.t) / 2);
            Piece(A, M, Depth + 1);
            Piece(M, B, Depth + 1);
            return;
        }
        // Reached with too large an error only when a limit stopped the splitting, which fails the
        // whole fit.
        Ok = Ok && Err <= Tol;
        Out.emplace_back(A, B);
    };
    Breaks.push_back(a);
    Breaks.push_back(b);
    std::sort(Breaks.begin(), Breaks.end());
    Breaks.erase(std::remove_if(Breaks.begin(), Breaks.end(), [&](double t) { return t < a || t > b; }), Breaks.end());
    Breaks.erase(std::unique(Breaks.begin(), Breaks.end()), Breaks.end());
    for (size_t i = 0; Ok && i + 1 < Breaks.size(); i++) {
        /* Derivatives at a break are one-sided: taken just inside. */
        double t0 = Breaks[i], t1 = Breaks[i + 1], e = 1e-13 * (b - a);
        // The inner samples lie e inside each end, so a span this short has no room for them.
        if (!(t1 - t0 > 4 * e))
            continue;
        // Positions stay those at the break itself, so neighbouring pieces still meet at a corner
        // while their tangents differ.
        Knot A = At(t0), B = At(t1), A1 = At(t0 + e), B1 = At(t1 - e);
        std::copy(A1.D, A1.D + 3, A.D);
        std::copy(B1.D, B1.D + 3, B.D);
        Piece(A, B, 0);
    }
    if (!Ok || Out.empty() || Out.size() > MaxFitPieces)
        return nullptr;
    size_t n = Out.size();
    // Neighbouring cubics share an end point: two pieces need 7 points and 11 knots, the end knots
    // fourfold and the inner one triple, which permits a corner there.
    CagdCrvStruct *C = BspCrvNew(int(3 * n + 1), 4, CAGD_MAKE_PT_TYPE(false, Dim));
    for (int k = 0; k < 4; k++)
        C->KnotVector[k] = Out[0].first.t, C->KnotVector[3 * n + 1 + k] = Out[n - 1].second.t;
    for (size_t i = 1; i < n; i++)
        for (int k = 0; k < 3; k++)
            C->KnotVector[4 + 3 * (i - 1) + k] = Out[i].first.t;
    for (size_t i = 0; i < n; i++) {
        const Knot &A = Out[i].first, &B = Out[i].second;
        // A Hermite end becomes Bezier points by stepping a third of the span along the
        // derivative.
        double h = (B.t - A.t) / 3;
        for (int j = 0; j < Dim; j++) {
            C->Points[j + 1][3 * i] = A.P[j];
            C->Points[j + 1][3 * i + 1] = A.P[j] + h * A.D[j];
            C->Points[j + 1][3 * i + 2] = B.P[j] - h * B.D[j];
            C->Points[j + 1][3 * i + 3] = B.P[j];
        }
    }
    return C;
}

// UV is written even when the result is false; the result only tells whether the point reached
// lies within Tol of P.
bool InvertPoint(const CagdSrfStruct *Srf, const double P[3], const double *Start, double Tol, double UV[2])
{
    double Dom[4];
    CagdSrfDomain(Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
    auto Dist2 = [&](double u, double v) {
        double Q[3];
        CagdSrfEvalE3(Srf, u, v, Q);
        return (Q[0] - P[0]) * (Q[0] - P[0]) + (Q[1] - P[1]) * (Q[1] - P[1]) + (Q[2] - P[2]) * (Q[2] - P[2]);
    };
    double u, v;
    if (Start != nullptr) {
        u = Start[0], v = Start[1];
    } else {
        // Without a start, the nearest of 25 x 25 samples seeds the iteration, which converges
        // only locally.
        const int N = 24;
        double Best = HUGE_VAL;
        u = Dom[0], v = Dom[2];
        for (int i = 0; i <= N; i++)
            for (int j = 0; j <= N; j++) {
                double a = Dom[0] + (Dom[1] - Dom[0]) * i / N, b = Dom[2] + (Dom[3] - Dom[2]) * j / N, d = Dist2(a, b);
                if (d < Best)
                    Best = d, u = a, v = b;
            }
    }
    /* Gauss-Newton on |S(u, v) - P|^2, kept in the domain; a direction     */
    /* without a tangent (a pole) is solved for the other alone.            */
    for (int It = 0; It < 60; It++) {
        double D[3][3];
        CagdSrfEvalDerivsE3(Srf, u, v, 1, D);
        double r[3] = {P[0] - D[0][0], P[1] - D[0][1], P[2] - D[0][2]};
        double a = 0, b = 0, c = 0, ru = 0, rv = 0;
        for (int k = 0; k < 3; k++) {
            a += D[1][k] * D[1][k], b += D[1][k] * D[2][k], c += D[2][k] * D[2][k];
            ru += D[1][k] * r[k], rv += D[2][k] * r[k];
        }
        double Det = a * c - b * b, du = 0, dv = 0;
        // The determinant is judged relative to a * c, so the test does not depend on the scale of
        // the surface. Below the limit the tangents are parallel or one vanishes, and the 2 x 2
        // system cannot be solved.
        if (Det > 1e-14 * (a * c + 1e-300)) {
            du = (c * ru - b * rv) / Det, dv = (a * rv - b * ru) / Det;
        } else if (a >= c && a > 0) {
            du = ru / a;
        } else if (c > 0) {
            dv = rv / c;
        }
        double nu = std::clamp(u + du, Dom[0], Dom[1]), nv = std::clamp(v + dv, Dom[2], Dom[3]);
        /* Halve a step that does not get closer. */
        double d0 = Dist2(u, v);
        // Halving moves towards the current point, so the trial stays inside the domain. It stops
        // after 30 rounds even if the distance has not dropped.
        for (int h = 0; h < 30 && Dist2(nu, nv) > d0; h++)
            nu = (u + nu) / 2, nv = (v + nv) / 2;
        // Also ends the loop when the clamp holds the point at a border and nothing moves any
        // more.
        bool Done = std::fabs(nu - u) <= 1e-15 * (Dom[1] - Dom[0]) && std::fabs(nv - v) <= 1e-15 * (Dom[3] - Dom[2]);
        u = nu, v = nv;
        if (Done)
            break;
    }
    UV[0] = u, UV[1] = v;
    return std::sqrt(Dist2(u, v)) <= Tol;
}

// The diagonal of the bounding box, 13 for a box of 3 x 4 x 12; OffsetCurve scales its fitting
// tolerance by it.
double CrvSize(const CagdCrvStruct *Crv)
{
    CagdBBoxStruct B;
    CagdCrvBBox(Crv, &B);
    return std::hypot(B.Max[0] - B.Min[0], B.Max[1] - B.Min[1], B.Max[2] - B.Min[2]);
}

double SrfSize(const CagdSrfStruct *Srf)
{
    CagdBBoxStruct B;
    CagdSrfBBox(Srf, &B);
    return std::hypot(B.Max[0] - B.Min[0], B.Max[1] - B.Min[1], B.Max[2] - B.Min[2]);
}

} // namespace xfmt::iges
