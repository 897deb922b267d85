/* Fixtures and reference evaluators of the curve and surface tests. The
 * references follow the textbook definitions (the recursive Cox-de Boor
 * formula, explicit Bernstein polynomials) independently of the kernel. */
#ifndef VORN_CAGD_TESTS_CAGD_TEST_UTIL_H
#define VORN_CAGD_TESTS_CAGD_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/bzr_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/lib_errors.h"

namespace cagd_test {

/* Counts kernel fatal errors for the life of the object. */
class ErrorCounter {
public:
    ErrorCounter()
    {
        // Count is static because the hook is a plain function with no object to reach. All
        // counters therefore share it, and creating a second one while the first is alive clears
        // the first one's tally.
        Count = 0;
        // The previous handler is kept so the destructor can put it back. Nested counters must end
        // in reverse order of creation, which block scope gives, or a stale handler stays
        // installed.
        Prev = CagdSetFatalErrorFunc(Hook);
    }
    ~ErrorCounter() { CagdSetFatalErrorFunc(Prev); }
    int Errors() const { return Count; }

private:
    static void Hook(int) { Count++; }
    static inline int Count = 0;
    VornLibFatalErrorFuncType Prev;
};

// Value at t of basis function i of order k (degree k - 1). It reads KV[i] to KV[i + k], so the
// caller must keep i + k inside the vector. For KV = {0, 0, 1, 1}, i = 0, k = 2 and t = 0.25, the
// first term drops out (KV[1] equals KV[0]) and the second gives (1 - 0.25) / 1 * 1 = 0.75.
inline double RecursiveBasis(const std::vector<double> &KV, int i, int k, double t, bool LastSpan)
{
    if (k == 1) {
        /* At the domain's end the spans are taken closed on the right. */
        if (LastSpan)
            return KV[i] < t && t <= KV[i + 1] ? 1.0 : 0.0;
        // Half-open spans let a parameter lying on an interior knot count in one span only;
        // otherwise the basis functions would sum to more than one there.
        return KV[i] <= t && t < KV[i + 1] ? 1.0 : 0.0;
    }
    double v = 0.0;
    // A repeated knot makes the denominator zero. The term is then taken as zero, the usual 0/0
    // convention of the recursion.
    if (KV[i + k - 1] > KV[i])
        v += (t - KV[i]) / (KV[i + k - 1] - KV[i]) * RecursiveBasis(KV, i, k - 1, t, LastSpan);
    if (KV[i + k] > KV[i + 1])
        v += (KV[i + k] - t) / (KV[i + k] - KV[i + 1]) * RecursiveBasis(KV, i + 1, k - 1, t, LastSpan);
    return v;
}

/* Euclidean point of a curve by the definitions (t inside the domain). */
inline void RefCrvE3(const CagdCrvStruct *Crv, double t, double E3[3])
{
    const bool Rat = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int n = CAGD_NUM_OF_PT_COORD(Crv->PType);
    // Slot 0 gathers the weight and slots 1 to n the coordinates. Rational points are stored
    // already multiplied by their weight, so the sums need no further weighting and a single
    // division at the end gives the Euclidean point.
    double H[CAGD_MAX_PT_SIZE] = {0};
    const int k = Crv->Order;
    auto Add = [&](int Idx, double B) {
        H[0] += B * (Rat ? Crv->Points[0][Idx] : 1.0);
        for (int c = 1; c <= n; c++)
            H[c] += B * Crv->Points[c][Idx];
    };
    if (Crv->GType == CAGD_CBEZIER_TYPE) {
        for (int i = 0; i < k; i++) {
            // Builds the binomial coefficient (k - 1 over i) by a running product. For k = 4 and i
            // = 2 it goes 1, then 1 * 2 / 1 = 2, then 2 * 3 / 2 = 3.
            double B = 1.0;
            for (int m = 1; m <= i; m++)
                B = B * (k - 1 - i + m) / m;
            Add(i, B * std::pow(t, i) * std::pow(1.0 - t, k - 1 - i));
        }
    } else if (Crv->GType == CAGD_CPOWER_TYPE) {
        for (int i = 0; i < k; i++)
            Add(i, std::pow(t, i));
    } else {
        // A periodic curve has k - 1 more basis functions than points, and the index modulo Length
        // wraps the extra ones to the first points. With 5 points of order 4 there are 8 functions
        // over 12 knots, and functions 5, 6 and 7 use points 0, 1 and 2.
        const int Len = Crv->Length + (Crv->Periodic ? k - 1 : 0);
        std::vector<double> KV(Crv->KnotVector, Crv->KnotVector + Len + k);
        // The domain ends at KV[Len]. At that parameter half-open spans would select the span
        // after the domain, or none when the end knots coincide, so the right-closed rule is used.
        const bool Last = t >= KV[Len];
        for (int i = 0; i < Len; i++)
            Add(i % Crv->Length, RecursiveBasis(KV, i, k, t, Last));
    }
    // Coordinates the point type lacks are set to zero, so planar and spatial curves can be
    // compared by Dist3.
    for (int c = 0; c < 3; c++)
        E3[c] = c < n ? H[c + 1] / (Rat ? H[0] : 1.0) : 0.0;
}

inline double Dist3(const double a[3], const double b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

/* Largest distance between two curves over N parameters of the first     */
/* one's domain mapped affinely to the second's.                           */
inline double CrvDistance(const CagdCrvStruct *A, const CagdCrvStruct *B, int N = 1000)
{
    double a0, a1, b0, b1, Max = 0.0, PA[3], PB[3];
    CagdCrvDomain(A, &a0, &a1);
    CagdCrvDomain(B, &b0, &b1);
    for (int i = 0; i < N; i++) {
        // Dividing by N - 1 puts samples on both domain ends, so N must be at least 2. Points are
        // paired by parameter, not by nearest distance: two curves of the same shape traced at
        // different speeds do not give zero.
        const double s = static_cast<double>(i) / (N - 1);
        CagdCrvEvalE3(A, a0 + s * (a1 - a0), PA);
        CagdCrvEvalE3(B, b0 + s * (b1 - b0), PB);
        Max = std::fmax(Max, Dist3(PA, PB));
    }
    return Max;
}

// The surface counterpart of CrvDistance, on an N by N grid that includes the boundary, so N must
// be at least 2. U and V are mapped separately and U is compared with U, so a surface with swapped
// directions counts as different.
inline double SrfDistance(const CagdSrfStruct *A, const CagdSrfStruct *B, int N = 32)
{
    double au0, au1, av0, av1, bu0, bu1, bv0, bv1, Max = 0.0, PA[3], PB[3];
    CagdSrfDomain(A, &au0, &au1, &av0, &av1);
    CagdSrfDomain(B, &bu0, &bu1, &bv0, &bv1);
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            const double s = static_cast<double>(i) / (N - 1), r = static_cast<double>(j) / (N - 1);
            CagdSrfEvalE3(A, au0 + s * (au1 - au0), av0 + r * (av1 - av0), PA);
            CagdSrfEvalE3(B, bu0 + s * (bu1 - bu0), bv0 + r * (bv1 - bv0), PB);
            Max = std::fmax(Max, Dist3(PA, PB));
        }
    return Max;
}

/* Deterministic pseudo-random coordinates. */
inline double Pseudo(int i, int c)
{
    // Depends on the indices alone, so two calls of one fixture give identical points, with values
    // between -2 and 2. The product term keeps one coordinate from being a shifted copy of
    // another.
    return std::sin(1.7 * i + 2.3 * c + 0.3 * i * c) * 2.0;
}

inline void FillPoints(CagdRType **Points, int n, CagdPointType PType)
{
    const bool Rat = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < n; i++) {
        // Weights stay between 0.6 and 1.3, hence positive, so a convex combination of them cannot
        // vanish.
        const double w = Rat ? 0.6 + 0.35 * (1.0 + std::sin(0.9 * i)) : 1.0;
        if (Rat)
            Points[0][i] = w;
        // Coordinates are stored multiplied by the weight, so the Euclidean control points are the
        // same in the rational and the plain fixture. For surfaces n is the size of the whole
        // mesh.
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
            Points[c][i] = Pseudo(i, c) * w;
    }
}

/* The unit-circle quarter from (1, 0) to (0, 1) as a rational quadratic. */
inline CagdCrvStruct *QuarterCircle()
{
    CagdCrvStruct *Crv = BzrCrvNew(3, CAGD_PT_P2_TYPE);
    // The middle weight is the cosine of half the 90 degree arc, which makes the curve an exact
    // circle. At t = 0.5 both x and y are (0.25 + 0.5 * 0.7071) / (0.5 + 0.5 * 0.7071) = 0.7071.
    const double w = std::sqrt(0.5), P[3][2] = {{1, 0}, {1, 1}, {0, 1}}, W[3] = {1, w, 1};
    for (int i = 0; i < 3; i++) {
        Crv->Points[0][i] = W[i];
        Crv->Points[1][i] = P[i][0] * W[i];
        Crv->Points[2][i] = P[i][1] * W[i];
    }
    return Crv;
}

/* The full unit circle: nine-point rational quadratic B-spline. */
inline CagdCrvStruct *FullCircle()
{
    CagdCrvStruct *Crv = BspCrvNew(9, 3, CAGD_PT_P3_TYPE);
    const double w = std::sqrt(0.5);
    const double P[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    // Each doubled interior knot joins two quarter arcs at a point on the circle, so one unit of
    // parameter covers one quarter: t = 1 gives (0, 1) and t = 2 gives (-1, 0).
    const double KV[12] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
    for (int i = 0; i < 9; i++) {
        // Odd points are the corners of the surrounding square and take the weight of a quarter
        // arc's middle point; even points lie on the circle.
        const double W = i % 2 ? w : 1.0;
        Crv->Points[0][i] = W;
        Crv->Points[1][i] = P[i][0] * W;
        Crv->Points[2][i] = P[i][1] * W;
        Crv->Points[3][i] = 0.0;
    }
    for (int i = 0; i < 12; i++)
        Crv->KnotVector[i] = KV[i];
    return Crv;
}

/* A named curve fixture. */
struct CrvCase {
    std::string Name;
    // Each call builds a new curve, which the caller must free.
    std::function<CagdCrvStruct *()> Make;
};

inline std::vector<CrvCase> CurveCases()
{
    std::vector<CrvCase> Cases;
    for (int Rat = 0; Rat < 2; Rat++) {
        const CagdPointType PT = CAGD_MAKE_PT_TYPE(Rat, 3);
        const std::string R = Rat ? "rational " : "";
        // The point type is captured by value because the lambda runs after this loop's variables
        // are gone.
        Cases.push_back({R + "bezier quartic", [PT] {
                             CagdCrvStruct *C = BzrCrvNew(5, PT);
                             FillPoints(C->Points, 5, PT);
                             return C;
                         }});
        Cases.push_back({R + "open cubic non-uniform", [PT] {
                             CagdCrvStruct *C = BspCrvNew(7, 4, PT);
                             const double KV[11] = {0, 0, 0, 0, 0.3, 0.35, 1.1, 2, 2, 2, 2};
                             for (int i = 0; i < 11; i++)
                                 C->KnotVector[i] = KV[i];
                             FillPoints(C->Points, 7, PT);
                             return C;
                         }});
        Cases.push_back({R + "open quadratic double knot", [PT] {
                             CagdCrvStruct *C = BspCrvNew(6, 3, PT);
                             // The double knot at 0.5 leaves a quadratic merely continuous there,
                             // so derivatives may jump. The domain starts at -1, which catches
                             // code that assumes a start at zero.
                             const double KV[9] = {-1, -1, -1, 0, 0.5, 0.5, 2, 2, 2};
                             for (int i = 0; i < 9; i++)
                                 C->KnotVector[i] = KV[i];
                             FillPoints(C->Points, 6, PT);
                             return C;
                         }});
        Cases.push_back({R + "float cubic", [PT] {
                             CagdCrvStruct *C = BspCrvNew(6, 4, PT);
                             BspKnotUniformFloat(6, 4, C->KnotVector);
                             FillPoints(C->Points, 6, PT);
                             return C;
                         }});
        Cases.push_back({R + "periodic cubic", [PT] {
                             CagdCrvStruct *C = BspPeriodicCrvNew(5, 4, 1, PT);
                             // The first argument counts basis functions, not points: 5 points
                             // plus order - 1 = 3 wrapped ones.
                             BspKnotUniformPeriodic(5 + 3, 4, C->KnotVector);
                             FillPoints(C->Points, 5, PT);
                             return C;
                         }});
        Cases.push_back({R + "power cubic", [PT] {
                             CagdCrvStruct *C = PwrCrvNew(4, PT);
                             // For the rational type the weights written here are replaced below
                             // by 1, 0.1, -0.1 and 0.1, giving 1 + 0.1t - 0.1t^2 + 0.1t^3, which
                             // is never below 1 on [0, 1].
                             FillPoints(C->Points, 4, PT);
                             if (CAGD_IS_RATIONAL_PT(PT)) /* Keep the weight positive on [0, 1]. */
                                 for (int i = 0; i < 4; i++)
                                     C->Points[0][i] = i == 0 ? 1.0 : 0.1 * (i % 2 ? 1 : -1);
                             return C;
                         }});
        Cases.push_back({R + "periodic cubic non-uniform", [PT] {
                             CagdCrvStruct *C = BspPeriodicCrvNew(5, 4, 1, PT);
                             // The domain runs from knot 3 to knot 8, that is from 1 to 4. The
                             // spans after 4 do not repeat those after 1, so only the control
                             // points wrap, not the knot spacing.
                             const double KV[12] = {-0.4, 0, 0.25, 1, 1.3, 2.5, 2.6, 3.1, 4, 4.2, 5.5, 6};
                             for (int i = 0; i < 12; i++)
                                 C->KnotVector[i] = KV[i];
                             FillPoints(C->Points, 5, PT);
                             return C;
                         }});
    }
    return Cases;
}

/* Surfaces: U and V structures chosen per case. */
struct SrfCase {
    std::string Name;
    // Each call builds a new surface, which the caller must free.
    std::function<CagdSrfStruct *()> Make;
};

inline std::vector<SrfCase> SurfaceCases()
{
    std::vector<SrfCase> Cases;
    for (int Rat = 0; Rat < 2; Rat++) {
        const CagdPointType PT = CAGD_MAKE_PT_TYPE(Rat, 3);
        const std::string R = Rat ? "rational " : "";
        Cases.push_back({R + "bezier 4x3", [PT] {
                             CagdSrfStruct *S = BzrSrfNew(4, 3, PT);
                             FillPoints(S->Points, 12, PT);
                             return S;
                         }});
        Cases.push_back({R + "bspline 6x5 cubic x quadratic", [PT] {
                             CagdSrfStruct *S = BspSrfNew(6, 5, 4, 3, PT);
                             const double UKV[10] = {0, 0, 0, 0, 0.4, 1.0, 1.5, 1.5, 1.5, 1.5};
                             for (int i = 0; i < 10; i++)
                                 S->UKnotVector[i] = UKV[i];
                             BspKnotUniformOpen(5, 3, S->VKnotVector);
                             FillPoints(S->Points, 30, PT);
                             return S;
                         }});
        Cases.push_back({R + "periodic-u 5x4", [PT] {
                             // Periodic in U and open in V: 5 + 2 basis functions in U wrap over 5
                             // columns of points. Though both orders are 3, the evaluator's
                             // fixed-order sums require both directions to be non-periodic, so
                             // this case takes the general sum with wrapped indices.
                             CagdSrfStruct *S = BspPeriodicSrfNew(5, 4, 3, 3, 1, 0, PT);
                             BspKnotUniformPeriodic(5 + 2, 3, S->UKnotVector);
                             BspKnotUniformOpen(4, 3, S->VKnotVector);
                             FillPoints(S->Points, 20, PT);
                             return S;
                         }});
        Cases.push_back({R + "bspline 7x6 bicubic double knot", [PT] {
                             // Order 4 in both directions selects the evaluator's unrolled 4 by 4
                             // sums, while the double knot at 0.7 limits the surface to a
                             // continuous first derivative in U.
                             CagdSrfStruct *S = BspSrfNew(7, 6, 4, 4, PT);
                             const double UKV[11] = {0, 0, 0, 0, 0.3, 0.7, 0.7, 2, 2, 2, 2};
                             for (int i = 0; i < 11; i++)
                                 S->UKnotVector[i] = UKV[i];
                             BspKnotUniformOpen(6, 4, S->VKnotVector);
                             FillPoints(S->Points, 42, PT);
                             return S;
                         }});
        Cases.push_back({R + "bspline 4x3 bilinear", [PT] {
                             // Order 2 in both directions selects the unrolled 2 by 2 sums.
                             CagdSrfStruct *S = BspSrfNew(4, 3, 2, 2, PT);
                             BspKnotUniformOpen(4, 2, S->UKnotVector);
                             BspKnotUniformOpen(3, 2, S->VKnotVector);
                             FillPoints(S->Points, 12, PT);
                             return S;
                         }});
    }
    return Cases;
}

/* Parameters strictly inside a domain, away from the ends. */
inline std::vector<double> InnerParams(double a, double b, int n)
{
    std::vector<double> T;
    // Takes the middle of each of n equal cells over the inner 90 percent, then shifts it by up to
    // 0.013 of the domain to avoid regular positions. For a = 0, b = 1 and n = 1 the result is
    // about 0.4875. With a large n the shift can exceed the step, so the list need not be sorted.
    for (int i = 1; i <= n; i++)
        T.push_back(a + (b - a) * (0.05 + 0.9 * (i - 0.5) / n + 0.013 * std::sin(5.0 * i)));
    return T;
}

} // namespace cagd_test

#endif
