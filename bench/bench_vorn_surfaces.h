/* Test surfaces of the kernel benchmarks. */
#ifndef BENCH_VORN_SURFACES_H
#define BENCH_VORN_SURFACES_H

#include <benchmark/benchmark.h>

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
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

/* Walks a 100^Dim grid of [0, Max]^Dim, one point per iteration. */
template <typename EvalF> inline void GridLoop(benchmark::State &State, int Dim, double Max, EvalF Eval)
{
    const int N = 100;
    int Idx[3] = {0, 0, 0};
    double t[3];
    for (auto _ : State) {
        for (int d = 0; d < Dim; d++)
            t[d] = Max * Idx[d] / (N - 1);
        Eval(t);
        for (int d = 0; d < Dim && ++Idx[d] == N; d++)
            Idx[d] = 0;
    }
    State.SetItemsProcessed(State.iterations());
}

/* A point of the bicubic surface of 13 x 13 spans, the reference of the  */
/* benchmarks of the free-forms that generalise surfaces.                  */
inline void BM_SrfBicubicPoint(benchmark::State &State)
{
    CagdSrfStruct *Srf = BenchBicubic(13, 0.0);
    CagdRType R[CAGD_MAX_PT_SIZE], u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    GridLoop(State, 2, u1, [&](const double *t) {
        CagdSrfEvalToData(Srf, t[0], t[1], R);
        benchmark::DoNotOptimize(R[1]);
    });
    CagdSrfFree(Srf);
}

#endif
