/* The surfaces of the intersection marcher as Bezier pieces: reading,
 * evaluation with partials, splitting, boxes, normal cones and regions. */
#include <algorithm>
#include <cmath>
#include <memory>

#include "mvar/mvar_ssi.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace vrn_ssi {

namespace {

// Sizes the stack arrays of SplitRow and Eval. Surface::Read refuses higher orders, which is the
// only check, so a patch made another way must keep to it.
constexpr int MaxOrder = 64;

/* The Bernstein polynomials of degree K - 1 at s and their derivatives. */
void Bernstein(int K, double s, double *B, double *dB)
{
    const int n = K - 1;
    /* Degree n - 1 first, into B. */
    B[0] = 1.0;
    // Each pass raises the degree by one in place, Saved carrying the part of the old value that
    // goes to the next index. For K = 3 and s = 0.25 the single pass turns 1 into 0.75, 0.25.
    for (int d = 1; d < n; d++) {
        double Saved = 0.0;
        for (int i = 0; i < d; i++) {
            const double t = B[i];
            B[i] = Saved + (1.0 - s) * t;
            Saved = s * t;
        }
        B[d] = Saved;
    }
    // A constant must leave here: the loop below would overwrite B[0] = 1 with 0.
    if (n == 0) {
        dB[0] = 0.0;
        return;
    }
    double Prev = 0.0;
    // The last raise also gives the derivatives, n (b_(i-1) - b_i) in the lower degree. Prev keeps
    // the old b_(i-1), which B[i - 1] no longer holds. For K = 3 and s = 0.25, B becomes 0.5625,
    // 0.375, 0.0625 and dB becomes -1.5, 1, 0.5.
    for (int i = 0; i <= n; i++) {
        const double Low = i < n ? B[i] : 0.0; /* b_(i) of degree n - 1 */
        dB[i] = n * (Prev - Low);
        const double Next = (i < n ? (1.0 - s) * Low : 0.0) + s * Prev;
        Prev = Low;
        B[i] = Next;
    }
}

double Binom(int n, int k)
{
    double r = 1.0;
    // Multiplying before dividing keeps r a whole number after each step, C(n - k + i, i). For n =
    // 5 and k = 2 it goes 4, then 4 * 5 / 2 = 10.
    for (int i = 1; i <= k; i++)
        r = r * (n - k + i) / i;
    return r;
}

/* A tensor Bezier polynomial of degrees M x N with D values per point. */
struct Poly2 {
    int M = 0, N = 0, D = 1;
    std::vector<double> C;
    // The coefficients start at zero because AddProduct adds into its result, which lets
    // NormalVectors sum three products in one Poly2.
    Poly2(int M, int N, int D) : M(M), N(N), D(D), C(static_cast<size_t>((M + 1) * (N + 1) * D), 0.0) {}
    double *At(int i, int j) { return &C[D * (i + (M + 1) * j)]; }
    const double *At(int i, int j) const { return &C[D * (i + (M + 1) * j)]; }
};

/* Components First .. First + D - 1 of P's homogeneous points. */
Poly2 Component(const Patch &P, int First, int D)
{
    Poly2 R(P.KU - 1, P.KV - 1, D);
    for (int j = 0; j < P.KV; j++)
        for (int i = 0; i < P.KU; i++)
            for (int c = 0; c < D; c++)
                R.At(i, j)[c] = P.At(i, j)[First + c];
    return R;
}

// Degree times the differences of neighbouring coefficients: 0, 1, 4 gives 2, 6. The derivative is
// over the unit square, not the surface's parameters, which changes a normal's length but not its
// direction. The degree along Dir must be at least 1.
Poly2 Derive(const Poly2 &A, int Dir)
{
    Poly2 R(A.M - (Dir == 0), A.N - (Dir == 1), A.D);
    const int n = Dir == 0 ? A.M : A.N;
    for (int j = 0; j <= R.N; j++)
        for (int i = 0; i <= R.M; i++)
            for (int c = 0; c < A.D; c++)
                R.At(i, j)[c] = n * (A.At(i + (Dir == 0), j + (Dir == 1))[c] - A.At(i, j)[c]);
    return R;
}

void Cross(const double *a, const double *b, double w, double *r)
{
    r[0] += w * (a[1] * b[2] - a[2] * b[1]);
    r[1] += w * (a[2] * b[0] - a[0] * b[2]);
    r[2] += w * (a[0] * b[1] - a[1] * b[0]);
}

void Scale3(const double *a, const double *b, double w, double *r)
{
    for (int c = 0; c < 3; c++)
        r[c] += w * a[0] * b[c];
}

/* The product of A and B (Op combining one value of each with a weight), */
/* added into R, of degrees A.M + B.M x A.N + B.N.                         */
template <typename OpT> void AddProduct(const Poly2 &A, const Poly2 &B, OpT Op, Poly2 &R)
{
    for (int b = 0; b <= A.N; b++)
        for (int d = 0; d <= B.N; d++) {
            // The product of two Bernstein polynomials is one of the summed degree times this
            // ratio of binomials. For two linear factors the end terms have weight 1 and the two
            // mixed terms 1 / 2 each.
            const double WV = Binom(A.N, b) * Binom(B.N, d) / Binom(A.N + B.N, b + d);
            for (int a = 0; a <= A.M; a++)
                for (int c = 0; c <= B.M; c++) {
                    const double W = WV * Binom(A.M, a) * Binom(B.M, c) / Binom(A.M + B.M, a + c);
                    Op(A.At(a, b), B.At(c, d), W, R.At(a + c, b + d));
                }
        }
}

double Dot3(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Patch PatchFrom(const CagdSrfStruct *B, double U0, double U1, double V0, double V1)
{
    Patch P;
    P.KU = B->UOrder;
    P.KV = B->VOrder;
    P.Lo[0] = U0;
    P.Hi[0] = U1;
    P.Lo[1] = V0;
    P.Hi[1] = V1;
    const bool Rat = CAGD_IS_RATIONAL_PT(B->PType);
    P.H.resize(static_cast<size_t>(4 * P.KU * P.KV));
    for (int p = 0; p < P.KU * P.KV; p++) {
        // A polynomial surface gets weight 1, so the later code has one homogeneous form to deal
        // with.
        P.H[4 * p] = Rat ? B->Points[0][p] : 1.0;
        for (int c = 1; c <= 3; c++)
            P.H[4 * p + c] = B->Points[c][p];
    }
    return P;
}

// Frees the whole list, as the Bezier conversion of a B-spline gives one surface per piece, linked
// by Pnext.
struct SrfFree {
    void operator()(CagdSrfStruct *S) const { CagdSrfFreeList(S); }
};
using SrfOwn = std::unique_ptr<CagdSrfStruct, SrfFree>;

// The distinct knots of the domain, KV[Order - 1] to KV[Len]; repeated knots are passed over, so
// no span has zero width. Order 3, Len 4 and knots 0 0 0 0.5 1 1 1 give 0, 0.5, 1.
std::vector<double> Breaks(const CagdRType *KV, int Len, int Order)
{
    std::vector<double> B{KV[Order - 1]};
    for (int i = Order; i <= Len; i++)
        if (KV[i] > B.back())
            B.push_back(KV[i]);
    return B;
}

/* Box and normal cone of a region from its pieces. */
void Bound(Region &R)
{
    // The vectors of all pieces are gathered before the cone is taken, so one vanishing vector in
    // one piece leaves the whole region without a valid cone.
    std::vector<double> N;
    for (int c = 0; c < 3; c++) {
        R.Box[c] = HUGE_VAL;
        R.Box[c + 3] = -HUGE_VAL;
    }
    for (const Patch &P : R.Pieces) {
        double B[6];
        BoxOf(P.H.data(), P.KU * P.KV, B);
        for (int c = 0; c < 3; c++) {
            R.Box[c] = std::min(R.Box[c], B[c]);
            R.Box[c + 3] = std::max(R.Box[c + 3], B[c + 3]);
        }
        NormalVectors(P, N);
    }
    R.N = ConeOf(N);
}

/* The control net's length along Dir, summed over its rows. */
double NetLength(const Patch &P, int Dir)
{
    double L = 0.0;
    for (int j = 0; j + (Dir == 1) < P.KV; j++)
        for (int i = 0; i + (Dir == 0) < P.KU; i++) {
            const double *a = P.At(i, j), *b = P.At(i + (Dir == 0), j + (Dir == 1));
            double s = 0.0;
            for (int c = 1; c <= 3; c++) {
                // Divided by the weights first, so that lengths are those in space and u and v can
                // be compared.
                const double d = b[c] / b[0] - a[c] / a[0];
                s += d * d;
            }
            L += std::sqrt(s);
        }
    return L;
}

} // namespace

// The box holds the whole patch or curve only because the weights are positive: its points are
// then weighted means of the projected control points.
void BoxOf(const double *H, int n, double Box[6])
{
    for (int c = 0; c < 3; c++) {
        Box[c] = HUGE_VAL;
        Box[c + 3] = -HUGE_VAL;
    }
    for (int p = 0; p < n; p++)
        for (int c = 0; c < 3; c++) {
            const double x = H[4 * p + 1 + c] / H[4 * p];
            Box[c] = std::min(Box[c], x);
            Box[c + 3] = std::max(Box[c + 3], x);
        }
}

/* De Casteljau along one row of n points of stride S (in doubles). */
static void SplitRow(const double *Row, int n, int S, double r, double *A, double *B)
{
    double T[4 * MaxOrder];
    for (int i = 0; i < n; i++)
        std::copy(Row + i * S, Row + i * S + 4, T + 4 * i);
    // In round k the first point left in T is point k of the first half, and the last one is point
    // n - 1 - k of the second. Values 0, 4, 4 at r = 0.5 give 0, 2, 3 and 3, 4, 4.
    for (int k = 0; k < n; k++) {
        std::copy(T, T + 4, A + k * S);
        std::copy(T + 4 * (n - 1 - k), T + 4 * (n - k), B + (n - 1 - k) * S);
        for (int i = 0; i + 1 < n - k; i++)
            for (int c = 0; c < 4; c++)
                T[4 * i + c] += r * (T[4 * (i + 1) + c] - T[4 * i + c]);
    }
}

void SplitPatch(const Patch &P, int Dir, double r, Patch &First, Patch &Second)
{
    First = Second = P;
    const double Mid = P.Lo[Dir] + r * (P.Hi[Dir] - P.Lo[Dir]);
    First.Hi[Dir] = Second.Lo[Dir] = Mid;
    if (Dir == 0)
        for (int j = 0; j < P.KV; j++)
            SplitRow(P.At(0, j), P.KU, 4, r, &First.H[4 * P.KU * j], &Second.H[4 * P.KU * j]);
    else
        for (int i = 0; i < P.KU; i++)
            SplitRow(P.At(i, 0), P.KV, 4 * P.KU, r, &First.H[4 * i], &Second.H[4 * i]);
}

void SplitCrv(const CrvPiece &C, double r, CrvPiece &First, CrvPiece &Second)
{
    First = Second = C;
    First.Hi = Second.Lo = C.Lo + r * (C.Hi - C.Lo);
    SplitRow(C.H.data(), C.K, 4, r, First.H.data(), Second.H.data());
}

Patch CutPatch(const Patch &P, const double Lo[2], const double Hi[2])
{
    // The second cut's fraction is taken in what the first cut left. Cutting [0, 1] to [0.25,
    // 0.75] splits at 0.25, then at 0.5 / 0.75 = 2/3 of [0.25, 1].
    Patch R = P, A, B;
    for (int d = 0; d < 2; d++) {
        if (Lo[d] > R.Lo[d]) {
            SplitPatch(R, d, (Lo[d] - R.Lo[d]) / (R.Hi[d] - R.Lo[d]), A, B);
            R = std::move(B);
            // The bound asked for replaces the one SplitPatch computed, which may differ by
            // rounding.
            R.Lo[d] = Lo[d];
        }
        if (Hi[d] < R.Hi[d]) {
            SplitPatch(R, d, (Hi[d] - R.Lo[d]) / (R.Hi[d] - R.Lo[d]), A, B);
            R = std::move(A);
            R.Hi[d] = Hi[d];
        }
    }
    return R;
}

CrvPiece PatchSide(const Patch &P, int Dir, int End)
{
    CrvPiece C;
    const int Along = 1 - Dir;
    C.K = Dir == 0 ? P.KV : P.KU;
    C.Lo = P.Lo[Along];
    C.Hi = P.Hi[Along];
    for (int k = 0; k < C.K; k++) {
        // A Bezier patch's side has the outermost row or column of control points as its own, so
        // nothing is computed.
        const int Fixed = End ? (Dir == 0 ? P.KU : P.KV) - 1 : 0;
        const double *p = Dir == 0 ? P.At(Fixed, k) : P.At(k, Fixed);
        C.H.insert(C.H.end(), p, p + 4);
    }
    return C;
}

void NormalVectors(const Patch &P, std::vector<double> &N)
{
    // An order of 1 has no partial that way. The zero vector makes ConeOf fail, and ConesMeet then
    // answers true, so the cell is searched further and not dropped.
    if (P.KU < 2 || P.KV < 2) {
        N.insert(N.end(), {0.0, 0.0, 0.0}); /* No normal: a degenerate cone. */
        return;
    }
    const Poly2 X = Component(P, 1, 3), XU = Derive(X, 0), XV = Derive(X, 1);
    // Equal weights cancel from the direction, which saves two products and much degree: a bicubic
    // patch gives 6 x 6 vectors here and 9 x 9 in the rational case.
    bool Rat = false;
    for (int p = 0; p < P.KU * P.KV && !Rat; p++)
        Rat = P.H[4 * p] != P.H[0];
    if (!Rat) {
        Poly2 R(XU.M + XV.M, XU.N + XV.N, 3);
        AddProduct(XU, XV, Cross, R);
        N.insert(N.end(), R.C.begin(), R.C.end());
        return;
    }
    /* Of X / w: w (XU x XV) + wv (X x XU) + wu (XV x X), up to w > 0. */
    const Poly2 W = Component(P, 0, 1), WU = Derive(W, 0), WV = Derive(W, 1);
    Poly2 UxV(XU.M + XV.M, XU.N + XV.N, 3), XxU(X.M + XU.M, X.N + XU.N, 3), VxX(XV.M + X.M, XV.N + X.N, 3);
    AddProduct(XU, XV, Cross, UxV);
    AddProduct(X, XU, Cross, XxU);
    AddProduct(XV, X, Cross, VxX);
    // The three terms have the same degrees, 3M - 1 by 3N - 1 for a patch of degrees M x N, so
    // they can be added coefficient by coefficient.
    Poly2 R(W.M + UxV.M, W.N + UxV.N, 3);
    AddProduct(W, UxV, Scale3, R);
    AddProduct(WV, XxU, Scale3, R);
    AddProduct(WU, VxX, Scale3, R);
    N.insert(N.end(), R.C.begin(), R.C.end());
}

Cone ConeOf(const std::vector<double> &V)
{
    Cone K;
    double Max = 0.0;
    for (size_t k = 0; k < V.size(); k += 3)
        Max = std::max(Max, std::sqrt(Dot3(&V[k], &V[k])));
    // An empty list, vectors that are all zero or a length that overflows leave the cone not
    // Valid.
    if (!(Max > 0.0) || !std::isfinite(Max))
        return K;
    double Sum[3] = {0, 0, 0};
    for (size_t k = 0; k < V.size(); k += 3) {
        const double L = std::sqrt(Dot3(&V[k], &V[k]));
        if (L <= 1e-12 * Max)
            return K; /* A vanishing normal: a singular point may be there. */
        // Unit vectors are summed, so long control vectors do not pull the axis towards them.
        for (int c = 0; c < 3; c++)
            Sum[c] += V[k + c] / L;
    }
    const double L = std::sqrt(Dot3(Sum, Sum));
    // Directions that cancel, such as (1, 0, 0) and (-1, 0, 0), have no mean to serve as axis.
    if (!(L > 1e-9))
        return K;
    for (int c = 0; c < 3; c++)
        K.Axis[c] = Sum[c] / L;
    double MinCos = 1.0;
    for (size_t k = 0; k < V.size(); k += 3)
        MinCos = std::min(MinCos, Dot3(&V[k], K.Axis) / std::sqrt(Dot3(&V[k], &V[k])));
    // Below a right angle the cone is convex, so it also holds the sums of its vectors with
    // positive weights, and with them the normals between the control vectors. For (1, 0, 0) and
    // (0, 1, 0) MinCos is 0.707 and Half is pi / 4.
    if (!(MinCos > 1e-9))
        return K;
    K.Half = std::acos(std::min(1.0, MinCos));
    K.Valid = true;
    return K;
}

bool ConesMeet(const Cone &A, const Cone &B)
{
    if (!A.Valid || !B.Valid)
        return true;
    // The clamp keeps acos from a NaN when rounding takes the product past 1; the added 1e-9 errs
    // towards meeting, which costs a split but loses no curve.
    const double Phi = std::acos(std::clamp(Dot3(A.Axis, B.Axis), -1.0, 1.0)), Sum = A.Half + B.Half + 1e-9;
    // The second test is for opposite normals: with Phi = 2.8 and half angles 0.2 and 0.3, pi -
    // 2.8 = 0.34 is within 0.5.
    return Phi <= Sum || M_PI - Phi <= Sum;
}

// Meant for a fresh Surface: Pieces is appended to and not cleared. After false the members may be
// partly filled.
bool Surface::Read(const CagdSrfStruct *Srf)
{
    if (Srf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (CAGD_NUM_OF_PT_COORD(Srf->PType) < 3) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return false;
    }
    SrfOwn Bzr;
    if (Srf->GType == CAGD_SBSPLINE_TYPE) {
        SrfOwn Open(CagdCnvrtBsp2OpenSrf(Srf));
        if (Open == nullptr)
            return false;
        // Breaks are read from the same opened copy that is cut into Bezier pieces, so that spans
        // and pieces correspond.
        Breaks[0] = vrn_ssi::Breaks(Open->UKnotVector, Open->ULength, Open->UOrder);
        Breaks[1] = vrn_ssi::Breaks(Open->VKnotVector, Open->VLength, Open->VOrder);
        Bzr.reset(CagdCnvrtBsp2BzrSrf(Open.get()));
    } else {
        Breaks[0] = Breaks[1] = {0.0, 1.0};
        Bzr.reset(Srf->GType == CAGD_SPOWER_TYPE ? CagdCnvrtPwr2BzrSrf(Srf) : CagdSrfCopy(Srf));
    }
    if (Bzr == nullptr)
        return false;
    const size_t NU = Breaks[0].size() - 1, NV = Breaks[1].size() - 1;
    // The loop below walks the grid and the list together, so a count other than NU * NV would run
    // past the list's end or pair pieces with the wrong spans.
    if (NU < 1 || NV < 1 || CagdListLength(Bzr.get()) != static_cast<int>(NU * NV) || Bzr->UOrder > MaxOrder ||
        Bzr->VOrder > MaxOrder || Bzr->UOrder < 1 || Bzr->VOrder < 1) {
        MvarFatalError(Bzr->UOrder > MaxOrder || Bzr->VOrder > MaxOrder ? LIB_ERR_WRONG_ORDER
                                                                        : LIB_ERR_WRONG_KNOT_VECTOR);
        return false;
    }
    const CagdSrfStruct *B = Bzr.get();
    Scale = 1.0;
    for (size_t j = 0; j < NV; j++)
        for (size_t i = 0; i < NU; i++, B = B->Pnext) {
            Pieces.push_back(PatchFrom(B, Breaks[0][i], Breaks[0][i + 1], Breaks[1][j], Breaks[1][j + 1]));
            const Patch &P = Pieces.back();
            for (size_t p = 0; p < P.H.size(); p += 4) {
                // Written so that a NaN weight fails too. Of the weights refused, only an infinite
                // one is reported as undefined geometry.
                if (!(P.H[p] > 0.0) || !std::isfinite(P.H[p])) {
                    MvarFatalError(P.H[p] > 0.0 ? LIB_ERR_UNDEF_GEOM : LIB_ERR_RATIONAL_NO_SUPPORT);
                    return false;
                }
                for (int c = 1; c <= 3; c++) {
                    if (!std::isfinite(P.H[p + c])) {
                        MvarFatalError(LIB_ERR_UNDEF_GEOM);
                        return false;
                    }
                    Scale = std::max(Scale, std::fabs(P.H[p + c] / P.H[p]));
                }
            }
        }
    for (int d = 0; d < 2; d++) {
        Lo[d] = Breaks[d].front();
        Hi[d] = Breaks[d].back();
    }
    return true;
}

void Surface::Eval(double u, double v, double S[3], double Su[3], double Sv[3]) const
{
    const size_t NU = Breaks[0].size() - 1, NV = Breaks[1].size() - 1;
    auto Span = [](const std::vector<double> &B, size_t n, double t) {
        // Only interior breaks are searched, so a t outside the domain falls to the first or last
        // span and a t on a break to the span on its right. With breaks 0, 0.5, 1: -0.2 gives 0,
        // 0.5 gives 1, 1.3 gives 1.
        const size_t k = static_cast<size_t>(std::upper_bound(B.begin() + 1, B.end() - 1, t) - (B.begin() + 1));
        return std::min(k, n - 1);
    };
    const Patch &P = Pieces[Span(Breaks[0], NU, u) + NU * Span(Breaks[1], NV, v)];
    const double LU = P.Hi[0] - P.Lo[0], LV = P.Hi[1] - P.Lo[1];
    double Bu[MaxOrder], dBu[MaxOrder], Bv[MaxOrder], dBv[MaxOrder];
    Bernstein(P.KU, (u - P.Lo[0]) / LU, Bu, dBu);
    Bernstein(P.KV, (v - P.Lo[1]) / LV, Bv, dBv);
    double H[4] = {0, 0, 0, 0}, HU[4] = {0, 0, 0, 0}, HV[4] = {0, 0, 0, 0};
    for (int j = 0; j < P.KV; j++) {
        double R0[4] = {0, 0, 0, 0}, R1[4] = {0, 0, 0, 0};
        for (int i = 0; i < P.KU; i++) {
            const double *p = P.At(i, j);
            for (int c = 0; c < 4; c++) {
                R0[c] += Bu[i] * p[c];
                R1[c] += dBu[i] * p[c];
            }
        }
        for (int c = 0; c < 4; c++) {
            H[c] += Bv[j] * R0[c];
            HU[c] += Bv[j] * R1[c];
            HV[c] += dBv[j] * R0[c];
        }
    }
    for (int c = 0; c < 3; c++) {
        S[c] = H[c + 1] / H[0];
        // The quotient rule for X / w, with S already divided by w; LU and LV turn derivatives
        // over the unit square into those by the surface's own parameters.
        Su[c] = (HU[c + 1] - S[c] * HU[0]) / (H[0] * LU);
        Sv[c] = (HV[c + 1] - S[c] * HV[0]) / (H[0] * LV);
    }
}

std::unique_ptr<Region> RootRegion(const Surface &S)
{
    auto R = std::make_unique<Region>();
    for (int d = 0; d < 2; d++) {
        R->Lo[d] = S.Lo[d];
        R->Hi[d] = S.Hi[d];
    }
    R->NU = static_cast<int>(S.Breaks[0].size()) - 1;
    R->NV = static_cast<int>(S.Breaks[1].size()) - 1;
    R->Pieces = S.Pieces;
    Bound(*R);
    return R;
}

bool SplitRegion(Region &R, double MinSize)
{
    // CellSeeds pairs one region with many others and keeps plain pointers to its halves, so these
    // are made once and stay in place as long as R.
    if (R.Kid[0] != nullptr)
        return true;
    auto A = std::make_unique<Region>(), B = std::make_unique<Region>();
    int Dir;
    if (R.NU > 1 || R.NV > 1) {
        Dir = R.NU >= R.NV ? 0 : 1;
        const int n = Dir == 0 ? R.NU : R.NV, k = n / 2;
        for (int j = 0; j < R.NV; j++)
            for (int i = 0; i < R.NU; i++)
                ((Dir == 0 ? i : j) < k ? A : B)->Pieces.push_back(R.Pieces[i + R.NU * j]);
        // The cut is the lower bound of the second half's first piece. Five pieces by two cut
        // along u give k = 2, halves of 2 x 2 and 3 x 2, and the cut at Pieces[2].Lo[0]. MinSize
        // plays no part while there are several pieces.
        R.SplitAt = R.Pieces[Dir == 0 ? k : R.NU * k].Lo[Dir];
        A->NU = B->NU = R.NU;
        A->NV = B->NV = R.NV;
        (Dir == 0 ? A->NU : A->NV) = k;
        (Dir == 0 ? B->NU : B->NV) = n - k;
    } else {
        const Patch &P = R.Pieces[0];
        const bool CanU = R.Hi[0] - R.Lo[0] > MinSize, CanV = R.Hi[1] - R.Lo[1] > MinSize;
        if (!CanU && !CanV)
            return false;
        Dir = CanU && (!CanV || NetLength(P, 0) >= NetLength(P, 1)) ? 0 : 1;
        /* Off the middle, so that curves along lines of simple parameters */
        /* (a symmetry's) seldom lie in a splitting face.                   */
        const double r = 0.4869;
        A->Pieces.resize(1);
        B->Pieces.resize(1);
        SplitPatch(P, Dir, r, A->Pieces[0], B->Pieces[0]);
        R.SplitAt = A->Pieces[0].Hi[Dir];
    }
    for (Region *K : {A.get(), B.get()}) {
        std::copy(R.Lo, R.Lo + 2, K->Lo);
        std::copy(R.Hi, R.Hi + 2, K->Hi);
    }
    // Must come before RegionSide, which finds the pieces on a side by exact equality with the
    // region's bound. SplitAt is therefore copied from a piece and not computed again.
    A->Hi[Dir] = B->Lo[Dir] = R.SplitAt;
    // Bounds come from the new control points, which lie closer to the surface, so box and cone
    // tighten with the splitting.
    Bound(*A);
    Bound(*B);
    R.SplitDir = Dir;
    R.Edge = RegionSide(*A, Dir, 1);
    R.Kid[0] = std::move(A);
    R.Kid[1] = std::move(B);
    return true;
}

std::vector<CrvPiece> RegionSide(const Region &R, int Dir, int End)
{
    // One curve for each piece touching that side, in the order of the pieces; pieces inside the
    // region fail the test.
    std::vector<CrvPiece> Side;
    for (const Patch &P : R.Pieces)
        if (End ? P.Hi[Dir] == R.Hi[Dir] : P.Lo[Dir] == R.Lo[Dir])
            Side.push_back(PatchSide(P, Dir, End));
    return Side;
}

} // namespace vrn_ssi
