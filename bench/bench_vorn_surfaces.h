/* Test surfaces of the kernel benchmarks. */
#ifndef BENCH_VORN_SURFACES_H
#define BENCH_VORN_SURFACES_H

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"

/* A bicubic B-spline surface of Spans x Spans uniform spans over a grid, */
/* its height a smooth wave shifted by Phase.                              */
inline CagdSrfStruct *BenchBicubic(int Spans, double Phase)
{
    const int n = Spans + 3;
    CagdSrfStruct *Srf = BspSrfNew(n, n, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 4, Srf->UKnotVector);
    BspKnotUniformOpen(n, 4, Srf->VKnotVector);
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            const int k = i + j * n;
            Srf->Points[1][k] = i;
            Srf->Points[2][k] = j;
            Srf->Points[3][k] = std::sin(0.4 * i + Phase) * std::cos(0.3 * j);
        }
    return Srf;
}

#endif
