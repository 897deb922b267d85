/* Helpers of the fitting tests: point chains and distances to curves. */
#ifndef VORN_FIT_TESTS_FIT_TEST_UTIL_H
#define VORN_FIT_TESTS_FIT_TEST_UTIL_H

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

namespace fit_test {

/* An E3 control-point chain; the caller frees it. */
inline CagdCtlPtStruct *Chain(const std::vector<std::array<double, 3>> &Pts)
{
    CagdCtlPtStruct *Head = NULL;
    // Going from the back lets each point be put in front, so the chain has the vector's order.
    // The test before the decrement suits the unsigned index, and an empty vector gives NULL.
    for (size_t i = Pts.size(); i-- > 0;) {
        CagdCtlPtStruct *P = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        for (int c = 0; c < 3; c++)
            P->Coords[c + 1] = Pts[i][c];
        P->Pnext = Head;
        Head = P;
    }
    return Head;
}

// Euclidean distance of two arrays of three coordinates.
inline double Dist(const double *a, const double *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

/* Distance from Q to the curve: dense samples, then golden-section refine. */
inline double DistToCrv(const CagdCrvStruct *Crv, const double Q[3])
{
    double t0, t1, E[3];
    CagdCrvDomain(Crv, &t0, &t1);
    // The samples pick the right stretch of the curve, since the distance can have several local
    // minima.
    const int N = 4000;
    int Best = 0;
    double BestD = 1e300;
    for (int i = 0; i <= N; i++) {
        CagdCrvEvalE3(Crv, t0 + (t1 - t0) * i / N, E);
        double d = Dist(E, Q);
        if (d < BestD) {
            BestD = d;
            Best = i;
        }
    }
    // The bracket is one sample step to either side of the best sample, cut off at the ends of the
    // domain: Best = 0 searches from t0 to the first step.
    double a = t0 + (t1 - t0) * std::max(0, Best - 1) / N, b = t0 + (t1 - t0) * std::min(N, Best + 1) / N;
    const double g = (std::sqrt(5.0) - 1) / 2;
    auto F = [&](double t) {
        CagdCrvEvalE3(Crv, t, E);
        return Dist(E, Q);
    };
    // Each pass keeps about 0.618 of the bracket, so 200 passes shrink it to rounding level.
    for (int k = 0; k < 200; k++) {
        double c = b - g * (b - a), d = a + g * (b - a);
        if (F(c) < F(d))
            b = d;
        else
            a = c;
    }
    // The sampled distance stays in the comparison, so refining can't make the answer worse.
    return std::min(BestD, F((a + b) / 2));
}

} // namespace fit_test

#endif
