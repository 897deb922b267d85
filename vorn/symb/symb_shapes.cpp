/* Shape tests of curves and surfaces (constant, line, circle, plane, sphere,
 * surface of revolution, extrusion, ruled, developable) and the extreme
 * control-point values. */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd/cagd_internal.h"
#include "symb/symb_poly.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

using V3 = std::array<double, 3>;

V3 Sub(const V3 &a, const V3 &b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
double Dot(const V3 &a, const V3 &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
V3 Cross(const V3 &a, const V3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Len(const V3 &a)
{
    return std::sqrt(Dot(a, a));
}
// The vector must not be zero, since its length is divided by; callers check for a usable length
// beforehand.
V3 Unit(const V3 &a)
{
    const double l = Len(a);
    return {a[0] / l, a[1] / l, a[2] / l};
}

// With positive weights a curve or surface stays in the convex hull of its projected control
// points, so a line or plane test on those points covers the whole shape. The negated comparison
// also turns down NaN weights.
bool PositiveWeights(CagdRType *const *Points, int n, CagdPointType PType)
{
    if (!CAGD_IS_RATIONAL_PT(PType))
        return true;
    for (int i = 0; i < n; i++)
        if (!(Points[0][i] > 0.0))
            return false;
    return true;
}

std::vector<V3> EucPoints(CagdRType *const *Points, int n, CagdPointType PType)
{
    std::vector<V3> P(n);
    for (int i = 0; i < n; i++)
        CagdCoerceToE3(P[i].data(), Points, i, PType);
    return P;
}

/* Parameters of a direction: 2 Order + 3 per span, ends included. */
std::vector<double> SampleParams(const Breaks &B, int Order)
{
    std::vector<double> t;
    // Two spans of order 3 give 9 + 8 = 17 parameters: later spans start at i = 1 because their
    // first parameter is the end of the span before.
    const int k = 2 * Order + 3;
    for (size_t s = 0; s + 1 < B.size(); s++)
        for (int i = s == 0 ? 0 : 1; i < k; i++)
            t.push_back(B[s] + (B[s + 1] - B[s]) * i / (k - 1.0));
    return t;
}

// Returns points in parameter order, or none when the conversion to pieces fails; PlaneOf then
// turns the empty set down, so CircleOf fails too.
std::vector<V3> CrvSamples(const CagdCrvStruct *Crv)
{
    Breaks B;
    CagdCrvStruct *Bsp = CrvAsPieces(Crv, B);
    std::vector<V3> P;
    if (Bsp == nullptr)
        return P;
    for (double t : SampleParams(B, Bsp->Order)) {
        V3 p;
        CagdCrvEvalE3(Bsp, t, p.data());
        P.push_back(p);
    }
    CagdCrvFree(Bsp);
    return P;
}

/* Samples of a surface: Bsp view, grid parameters. */
struct SrfGrid {
    // Owned by the grid and freed in its destructor, so grids are passed by reference; a copy
    // would free it twice. When it is null, U and V are empty and neither At nor Size may be
    // called.
    CagdSrfStruct *Bsp = nullptr;
    std::vector<double> U, V;
    explicit SrfGrid(const CagdSrfStruct *Srf)
    {
        Breaks UB, VB;
        Bsp = SrfAsPieces(Srf, UB, VB);
        if (Bsp != nullptr) {
            U = SampleParams(UB, Bsp->UOrder);
            V = SampleParams(VB, Bsp->VOrder);
        }
    }
    ~SrfGrid() { CagdSrfFree(Bsp); }
    V3 At(double u, double v) const
    {
        V3 p;
        CagdSrfEvalE3(Bsp, u, v, p.data());
        return p;
    }
    /* The diagonal of the control points' box. */
    double Size() const
    {
        // The control points' box is only a length scale, used to make curvature tests independent
        // of the model's units.
        const auto P = EucPoints(Bsp->Points, Bsp->ULength * Bsp->VLength, Bsp->PType);
        V3 lo = P[0], hi = P[0];
        for (const V3 &p : P)
            for (int c = 0; c < 3; c++) {
                lo[c] = std::min(lo[c], p[c]);
                hi[c] = std::max(hi[c], p[c]);
            }
        return Len(Sub(hi, lo));
    }
};

/* Solves the n x n system A x = b (row-major, n <= 4) by pivoting. */
bool Solve(std::vector<double> A, std::vector<double> b, int n, double *x)
{
    // A and b are taken by value because elimination overwrites them. The largest entry left in a
    // column becomes the pivot, which keeps the factors f at most 1 in size.
    for (int c = 0; c < n; c++) {
        int p = c;
        for (int r = c + 1; r < n; r++)
            if (std::fabs(A[r * n + c]) > std::fabs(A[p * n + c]))
                p = r;
        // Rejects a column with nothing usable left, and NaN as well. The bound is absolute and
        // tiny, so a merely ill-conditioned system still gets solved; callers check the result
        // against the points.
        if (!(std::fabs(A[p * n + c]) > 1e-300))
            return false;
        for (int k = 0; k < n; k++)
            std::swap(A[c * n + k], A[p * n + k]);
        std::swap(b[c], b[p]);
        for (int r = c + 1; r < n; r++) {
            const double f = A[r * n + c] / A[c * n + c];
            for (int k = c; k < n; k++)
                A[r * n + k] -= f * A[c * n + k];
            b[r] -= f * b[c];
        }
    }
    // Back substitution runs from the last unknown up, since each row needs the x values after it.
    for (int c = n - 1; c >= 0; c--) {
        double s = b[c];
        for (int k = c + 1; k < n; k++)
            s -= A[c * n + k] * x[k];
        x[c] = s / A[c * n + c];
    }
    return true;
}

/* The least-squares solution of rows (n coefficients, then the right-  */
/* hand side) through the normal equations.                              */
bool LeastSquares(const std::vector<std::array<double, 5>> &Rows, int n, double *x)
{
    // Sums the products of each row with itself into A and with its right-hand side, Row[n], into
    // b. With 5 slots per row, n can be at most 4. No rows leave A zero, and Solve then returns
    // false.
    std::vector<double> A(n * n, 0.0), b(n, 0.0);
    for (const auto &Row : Rows)
        for (int i = 0; i < n; i++) {
            for (int j = 0; j < n; j++)
                A[i * n + j] += Row[i] * Row[j];
            b[i] += Row[i] * Row[n];
        }
    return Solve(A, b, n, x);
}

/* Every point at distance R from Center within Eps (R a real radius). */
bool OnSphere(const std::vector<V3> &P, const V3 &Center, double R, double Eps)
{
    for (const V3 &p : P)
        if (std::fabs(Len(Sub(p, Center)) - R) > Eps)
            return false;
    // A NaN radius slips through the loop, because comparing with NaN is false, so it is caught
    // here. R > Eps keeps a cluster of points within the tolerance from passing as a sphere.
    return std::isfinite(R) && R > Eps;
}

/* A plane through the points within Eps: point, unit normal. False when */
/* the points do not span one.                                           */
bool PlaneOf(const std::vector<V3> &P, double Eps, V3 &O, V3 &N)
{
    if (P.size() < 3)
        return false;
    O = P[0];
    // The point farthest from P[0] gives a long first edge, so that rounding or small noise in the
    // points tilts the normal as little as possible.
    size_t f = 0;
    for (size_t i = 0; i < P.size(); i++)
        if (Len(Sub(P[i], O)) > Len(Sub(P[f], O)))
            f = i;
    V3 Best = {0, 0, 0};
    // Of the cross products with that edge, the longest is kept: it belongs to the point farthest
    // off the line through P[0] and P[f].
    for (const V3 &p : P) {
        const V3 c = Cross(Sub(P[f], O), Sub(p, O));
        if (Len(c) > Len(Best))
            Best = c;
    }
    // Both sides are squared lengths, so the test does not depend on scale. With the far point at
    // distance 10, some point must lie more than 1e-11 off the line; otherwise the points count as
    // collinear or coincident.
    if (!(Len(Best) > 1e-12 * Dot(Sub(P[f], O), Sub(P[f], O))) || !(Len(Best) > 0.0))
        return false;
    // The sign of N follows from the order of the points, so callers that care about orientation
    // must settle it themselves.
    N = Unit(Best);
    for (const V3 &p : P)
        if (std::fabs(Dot(Sub(p, O), N)) > Eps)
            return false;
    return true;
}

/* The circle of planar samples within Eps: centre, radius, unit normal. */
bool CircleOf(const std::vector<V3> &P, double Eps, V3 &Center, double &R, V3 &N)
{
    V3 O;
    if (!PlaneOf(P, Eps, O, N))
        return false;
    size_t f = 0;
    for (size_t i = 0; i < P.size(); i++)
        if (Len(Sub(P[i], O)) > Len(Sub(P[f], O)))
            f = i;
    // An orthonormal frame in the plane with its origin at O. P[f] differs from O here, because
    // PlaneOf found a nonzero cross product with that edge.
    const V3 e1 = Unit(Sub(P[f], O)), e2 = Cross(N, e1);
    /* x^2 + y^2 = 2 a x + 2 b y + c, least squares. */
    std::vector<std::array<double, 5>> Rows;
    for (const V3 &p : P) {
        const V3 d = Sub(p, O);
        const double x = Dot(d, e1), y = Dot(d, e2);
        Rows.push_back({2 * x, 2 * y, 1.0, x * x + y * y});
    }
    double s[3];
    if (!LeastSquares(Rows, 3, s))
        return false;
    // The fitted constant is R^2 - a^2 - b^2, so the centre's squares are added back. A unit
    // circle through O centred at (1, 0) gives a = 1, b = 0, c = 0 and R = 1. The max keeps
    // rounding from putting a negative value under the root.
    R = std::sqrt(std::max(s[2] + s[0] * s[0] + s[1] * s[1], 0.0));
    for (int c = 0; c < 3; c++)
        Center[c] = O[c] + s[0] * e1[c] + s[1] * e2[c];
    // A least-squares fit exists for many sets that are not circles, so the points are measured
    // against it. Nothing asks for a closed curve: an arc passes too.
    return OnSphere(P, Center, R, Eps);
}

// The unknown k stands for R^2 - |c|^2, which makes the problem linear. Centre (1, 0, 0) and
// radius 2 give k = 3, and R = sqrt(3 + 1) = 2. As in CircleOf, OnSphere decides whether the fit
// holds.
bool SphereOf(const std::vector<V3> &P, double Eps, V3 &Center, double &R)
{
    /* |p|^2 = 2 c.p + k, least squares. */
    std::vector<std::array<double, 5>> Rows;
    for (const V3 &p : P)
        Rows.push_back({2 * p[0], 2 * p[1], 2 * p[2], 1.0, Dot(p, p)});
    double s[4];
    if (!LeastSquares(Rows, 4, s))
        return false;
    Center = {s[0], s[1], s[2]};
    R = std::sqrt(std::max(s[3] + Dot(Center, Center), 0.0));
    return OnSphere(P, Center, R, Eps);
}

// Compares the control points with the first one after dividing by the weights, so points that
// differ only in weight count as equal. ConstVal is written only on success.
template <typename T> CagdBType IsConst(const T *Geom, int n, CagdCtlPtStruct *ConstVal, CagdRType Eps)
{
    const int Dim = CAGD_NUM_OF_PT_COORD(Geom->PType);
    const bool Rat = CAGD_IS_RATIONAL_PT(Geom->PType);
    if (!PositiveWeights(Geom->Points, n, Geom->PType))
        return false;
    auto Coord = [Geom, Rat](int c, int i) { return Geom->Points[c][i] / (Rat ? Geom->Points[0][i] : 1.0); };
    for (int i = 1; i < n; i++) {
        double d2 = 0.0;
        for (int c = 1; c <= Dim; c++)
            d2 += (Coord(c, i) - Coord(c, 0)) * (Coord(c, i) - Coord(c, 0));
        if (std::sqrt(d2) > Eps)
            return false;
    }
    ConstVal->PtType = Geom->PType;
    // The raw coordinates are stored, matching PtType: a rational point with weight 2 and x = 3
    // yields 2 and 6. The weight slot of a non-rational type and the unused slots are 0.
    for (int c = 0; c < CAGD_MAX_PT_SIZE; c++)
        ConstVal->Coords[c] = c <= Dim && (c > 0 || Rat) ? Geom->Points[c][0] : 0.0;
    return true;
}

/* Every grid sample (u, v) passes Test; samples Skip says nothing of are */
/* left out. */
template <typename F> bool AllSamples(const SrfGrid &G, F Test)
{
    // Stops at the first sample that fails. An empty grid yields true, so callers must make sure
    // that there are samples or cope with none.
    for (double u : G.U)
        for (double v : G.V)
            if (!Test(u, v))
                return false;
    return true;
}

/* S(u, v) - S(u, v0) one vector for every u (Dir v, or u when Swap). */
bool Extrusion(const SrfGrid &G, bool Swap, double Eps, V3 &D)
{
    // A runs along the profile and B along the sweep; At puts the two parameters back into (u, v)
    // order, so that one body serves both directions.
    const std::vector<double> &A = Swap ? G.V : G.U, &B = Swap ? G.U : G.V;
    auto At = [&G, Swap](double a, double b) { return Swap ? G.At(b, a) : G.At(a, b); };
    // The shift from the first to the last sweep parameter, left at full length. A sweep that
    // returns to its start gives no direction and is turned down.
    D = Sub(At(A.front(), B.back()), At(A.front(), B.front()));
    if (Len(D) <= Eps)
        return false;
    for (double b : B) {
        // Ref is the shift of the profile's first point at b. Its distance from the line along D
        // must be within Eps, and the other profile points must then move by the same Ref. The
        // speed along D is free, so unevenly spaced sweeps pass.
        const V3 Ref = Sub(At(A.front(), b), At(A.front(), B.front()));
        if (Len(Cross(Ref, Unit(D))) > Eps)
            return false;
        for (double a : A)
            if (Len(Sub(Sub(At(a, b), At(a, B.front())), Ref)) > Eps)
                return false;
    }
    return true;
}

/* The isocurves along v (u fixed, or v fixed when Swap) are straight. */
bool Ruled(const SrfGrid &G, bool Swap, double Eps)
{
    const double Size = G.Size();
    // T and A are the first and second derivatives along the isocurve. |T x A| / |T|^3 is its
    // curvature, and multiplying by Size makes it a pure number: a curvature of 0.2 on a surface
    // of size 10 measures 2. Only parameter lines are examined, so straight lines running askew to
    // them are not found.
    return AllSamples(G, [&](double u, double v) {
        CagdRType D[6][3];
        // A point that cannot be evaluated counts against the surface, unlike a vanishing tangent
        // below.
        if (!CagdSrfEvalDerivsE3(G.Bsp, u, v, 2, D))
            return false;
        const V3 T = Swap ? V3{D[1][0], D[1][1], D[1][2]} : V3{D[2][0], D[2][1], D[2][2]};
        const V3 A = Swap ? V3{D[3][0], D[3][1], D[3][2]} : V3{D[5][0], D[5][1], D[5][2]};
        const double t = Len(T);
        if (t <= 1e-12 * (Size + 1e-300))
            return true; /* A degenerate point of the isocurve says nothing. */
        return Len(Cross(T, A)) / (t * t * t) * Size <= Eps;
    });
}

} // namespace

// Coordinates are handled independently, so the values need not belong to one control point.
// Weights in Points[0] are treated like the others and nothing is divided by them. A missing
// array, or no points, gives 0.
void SymbExtremumCntPtValsToData(CagdRType *const *Points, int NumPts, CagdBType Min, CagdRType *Vals)
{
    for (int c = 0; c < CAGD_MAX_PT_SIZE; c++) {
        Vals[c] = 0.0;
        if (Points[c] == nullptr || NumPts < 1)
            continue;
        Vals[c] =
            Min ? *std::min_element(Points[c], Points[c] + NumPts) : *std::max_element(Points[c], Points[c] + NumPts);
    }
}

CagdBType SymbIsConstCrv(const CagdCrvStruct *Crv, CagdCtlPtStruct *ConstVal, CagdRType Eps)
{
    return vrn_cagd::CrvOk(Crv) && IsConst(Crv, Crv->Length, ConstVal, Eps);
}

CagdBType SymbIsConstSrf(const CagdSrfStruct *Srf, CagdCtlPtStruct *ConstVal, CagdRType Eps)
{
    // The control net is one flat array, so the product of both lengths covers it and IsConst
    // needs no notion of rows.
    return vrn_cagd::SrfOk(Srf) && IsConst(Srf, Srf->ULength * Srf->VLength, ConstVal, Eps);
}

CagdBType SymbIsLineCrv(const CagdCrvStruct *Crv, CagdPType LnPos, CagdVType LnDir, CagdRType Eps)
{
    if (!vrn_cagd::CrvOk(Crv) || !PositiveWeights(Crv->Points, Crv->Length, Crv->PType))
        return false;
    const auto P = EucPoints(Crv->Points, Crv->Length, Crv->PType);
    // The farthest point from P[0] gives the most stable direction, and its distance tells whether
    // the curve has any extent.
    size_t f = 0;
    for (size_t i = 0; i < P.size(); i++)
        if (Len(Sub(P[i], P[0])) > Len(Sub(P[f], P[0])))
            f = i;
    // A curve shrunk to a point within Eps has no direction and is no line; it also must not reach
    // Unit.
    if (Len(Sub(P[f], P[0])) <= Eps)
        return false;
    const V3 d = Unit(Sub(P[f], P[0]));
    // The cross product with a unit vector is the distance from the line. LnPos and LnDir are left
    // untouched when a point is too far off.
    for (const V3 &p : P)
        if (Len(Cross(Sub(p, P[0]), d)) > Eps)
            return false;
    for (int c = 0; c < 3; c++) {
        LnPos[c] = P[0][c];
        LnDir[c] = d[c];
    }
    return true;
}

CagdBType SymbIsCircularCrv(const CagdCrvStruct *Crv, CagdPType Center, CagdRType *Radius, CagdRType Eps)
{
    if (!vrn_cagd::CrvOk(Crv) || !PositiveWeights(Crv->Points, Crv->Length, Crv->PType))
        return false;
    V3 C, N;
    double R;
    // Points on the curve are used because the control points of a circular arc do not generally
    // lie on the circle. Arcs pass as well as full circles, and the outputs are written only on
    // success.
    if (!CircleOf(CrvSamples(Crv), Eps, C, R, N))
        return false;
    std::copy(C.begin(), C.end(), Center);
    *Radius = R;
    return true;
}

CagdBType SymbIsPlanarSrf(const CagdSrfStruct *Srf, CagdRType Plane[4], CagdRType Eps)
{
    if (!vrn_cagd::SrfOk(Srf) || !PositiveWeights(Srf->Points, Srf->ULength * Srf->VLength, Srf->PType))
        return false;
    V3 O, N;
    if (!PlaneOf(EucPoints(Srf->Points, Srf->ULength * Srf->VLength, Srf->PType), Eps, O, N))
        return false;
    CagdRType a, b, c, d, Nrml[4]; /* The vector in Nrml[1..3]. */
    CagdSrfDomain(Srf, &a, &b, &c, &d);
    // PlaneOf leaves the sign open, so N is turned to agree with the surface normal at the middle
    // of the domain. When that normal cannot be had, the sign stays as found.
    if (CagdSrfNormalToData(Srf, 0.5 * (a + b), 0.5 * (c + d), true, Nrml) != nullptr &&
        Dot(N, {Nrml[1], Nrml[2], Nrml[3]}) < 0.0)
        N = {-N[0], -N[1], -N[2]};
    for (int i = 0; i < 3; i++)
        Plane[i] = N[i];
    // Completes N . p + d = 0: the plane z = 2 with an upward normal becomes 0, 0, 1, -2.
    Plane[3] = -Dot(N, O);
    return true;
}

CagdBType SymbIsSphericalSrf(const CagdSrfStruct *Srf, CagdPType Center, CagdRType *Radius, CagdRType Eps)
{
    if (!vrn_cagd::SrfOk(Srf) || !PositiveWeights(Srf->Points, Srf->ULength * Srf->VLength, Srf->PType))
        return false;
    const SrfGrid G(Srf);
    std::vector<V3> P;
    // Serves as a plain walk over the grid here: the callback returns true each time, so nothing
    // is cut short. If the conversion failed there are no samples, and SphereOf fails on its zero
    // matrix.
    AllSamples(G, [&](double u, double v) {
        P.push_back(G.At(u, v));
        return true;
    });
    V3 C;
    double R;
    if (!SphereOf(P, Eps, C, R))
        return false;
    std::copy(C.begin(), C.end(), Center);
    *Radius = R;
    return true;
}

CagdBType SymbIsSrfOfRevSrf(const CagdSrfStruct *Srf, CagdCrvStruct **Profile, CagdPType AxisPos, CagdVType AxisDir,
                            CagdRType Eps)
{
    *Profile = nullptr;
    if (!vrn_cagd::SrfOk(Srf) || !PositiveWeights(Srf->Points, Srf->ULength * Srf->VLength, Srf->PType))
        return false;
    CagdRType Dom[4];
    CagdSrfDomain(Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
    // Either parameter may run around the axis, so both are tried, and the first that gives
    // coaxial circles is used.
    for (int Pass = 0; Pass < 2; Pass++) {
        /* Pass 0: the isocurves along u (v fixed) must be circles. */
        const CagdSrfDirType Fixed = Pass == 0 ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR;
        const double a = Pass == 0 ? Dom[2] : Dom[0], b = Pass == 0 ? Dom[3] : Dom[1];
        std::vector<V3> Centers, Normals;
        bool Ok = true;
        for (int k = 0; k < 5 && Ok; k++) {
            // The five sections lie at 0.1, 0.3, 0.5, 0.7 and 0.9 of the range. The ends are
            // avoided, since a circle may shrink to a point there, as at the pole of a sphere.
            CagdCrvStruct *Iso = CagdCrvFromSrf(Srf, a + (b - a) * (k + 0.5) / 5.0, Fixed);
            V3 C, N;
            double R;
            Ok = Iso != nullptr && CircleOf(CrvSamples(Iso), Eps, C, R, N);
            CagdCrvFree(Iso);
            Centers.push_back(C);
            Normals.push_back(N);
        }
        if (!Ok)
            continue;
        const V3 Axis = Normals[0];
        // The cross product accepts opposite normals, whose signs are arbitrary. The normals are
        // compared by the sine of their angle, hence the fixed 1e-6, while the centres' distance
        // from the axis is a length and is held to Eps.
        for (size_t k = 1; k < Centers.size() && Ok; k++)
            Ok = Len(Cross(Normals[k], Axis)) <= 1e-6 && Len(Cross(Sub(Centers[k], Centers[0]), Axis)) <= Eps;
        if (!Ok)
            continue;
        std::copy(Centers[0].begin(), Centers[0].end(), AxisPos);
        std::copy(Axis.begin(), Axis.end(), AxisDir);
        *Profile = CagdCrvFromSrf(Srf, Pass == 0 ? Dom[0] : Dom[2], Pass == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR);
        return *Profile != nullptr;
    }
    return false;
}

CagdBType SymbIsExtrusionSrf(const CagdSrfStruct *Srf, CagdCrvStruct **Crv, CagdVType ExtDir, CagdRType Eps)
{
    *Crv = nullptr;
    if (!vrn_cagd::SrfOk(Srf))
        return false;
    const SrfGrid G(Srf);
    if (G.Bsp == nullptr)
        return false;
    for (int Pass = 0; Pass < 2; Pass++) {
        V3 D;
        // Pass 0 tries v as the sweep, pass 1 tries u. D comes back unnormalized, so ExtDir
        // carries the length of the extrusion as well as its direction.
        if (!Extrusion(G, Pass == 1, Eps, D))
            continue;
        std::copy(D.begin(), D.end(), ExtDir);
        *Crv =
            CagdCrvFromSrf(Srf, Pass == 0 ? G.V.front() : G.U.front(), Pass == 0 ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR);
        return *Crv != nullptr;
    }
    return false;
}

CagdBType SymbIsRuledSrf(const CagdSrfStruct *Srf, CagdCrvStruct **Crv1, CagdCrvStruct **Crv2, CagdRType Eps)
{
    *Crv1 = *Crv2 = nullptr;
    if (!vrn_cagd::SrfOk(Srf))
        return false;
    const SrfGrid G(Srf);
    if (G.Bsp == nullptr)
        return false;
    // Lines along v are tried first, so a surface straight both ways, such as a bilinear patch, is
    // reported by its two curves of constant v.
    for (int Pass = 0; Pass < 2; Pass++) {
        if (!Ruled(G, Pass == 1, Eps))
            continue;
        // The straight isocurves run along this parameter, so the curves at its two ends are the
        // ones that the rulings join.
        const std::vector<double> &Across = Pass == 0 ? G.V : G.U;
        const CagdSrfDirType Dir = Pass == 0 ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR;
        *Crv1 = CagdCrvFromSrf(Srf, Across.front(), Dir);
        *Crv2 = CagdCrvFromSrf(Srf, Across.back(), Dir);
        return true;
    }
    return false;
}

CagdBType SymbIsDevelopSrf(const CagdSrfStruct *Srf, CagdRType Eps)
{
    if (!vrn_cagd::SrfOk(Srf))
        return false;
    const SrfGrid G(Srf);
    if (G.Bsp == nullptr)
        return false;
    // Gaussian curvature is one over length squared, so Size enters squared below: K = 0.04 on a
    // surface of size 10 measures 4. Scaling the model therefore does not change the answer.
    const double Size = G.Size();
    // A developable surface has zero Gaussian curvature, the product of the principal curvatures,
    // so a cylinder passes with one of them zero. Only the sample grid is tested.
    return AllSamples(G, [&](double u, double v) {
        CagdRType k1, k2;
        CagdVType D1, D2;
        if (!SymbEvalSrfCurvature(G.Bsp, u, v, true, &k1, &k2, D1, D2))
            return true; /* A vanishing normal says nothing of K. */
        return std::fabs(k1 * k2) * Size * Size <= Eps;
    });
}
