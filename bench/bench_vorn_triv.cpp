/* Trivariates against the surfaces they generalise: a point of a tricubic
 * 8 x 8 x 8 trivariate (alone and with a gradient) beside a point of the
 * bicubic surface of the evaluation benchmark (items are points per second;
 * their ratio is the figure), and the volume of tricubic trivariates of n^3 spans, whose time
 * per span should stay flat (the complexity fit is reported). */
#include <benchmark/benchmark.h>

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

#include "bench_vorn_surfaces.h"

namespace {

/* A tricubic B-spline trivariate of Spans^3 uniform spans over a grid,   */
/* gently waved.                                                           */
TrivTVStruct *Tricubic(int Spans)
{
    const int n = Spans + 3;
    TrivTVStruct *TV = TrivBspTVNew(n, n, n, 4, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 4, TV->UKnotVector);
    BspKnotUniformOpen(n, 4, TV->VKnotVector);
    BspKnotUniformOpen(n, 4, TV->WKnotVector);
    for (int k = 0; k < n; k++)
        for (int j = 0; j < n; j++)
            for (int i = 0; i < n; i++) {
                const int p = i + n * (j + n * k);
                TV->Points[1][p] = i + 0.1 * std::sin(j);
                TV->Points[2][p] = j + 0.1 * std::cos(k);
                TV->Points[3][p] = k + 0.2 * std::sin(0.4 * i) * std::cos(0.3 * j);
            }
    return TV;
}

void BM_TVTricubicPoint(benchmark::State &State)
{
    TrivTVStruct *TV = Tricubic(5); /* 8 x 8 x 8 points. */
    CagdRType R[CAGD_MAX_PT_SIZE], Lo[3], Hi[3];
    TrivTVDomain(TV, &Lo[0], &Hi[0], &Lo[1], &Hi[1], &Lo[2], &Hi[2]);
    GridLoop(State, 3, Hi[0], [&](const double *t) {
        TrivTVEvalToData(TV, t[0], t[1], t[2], R);
        benchmark::DoNotOptimize(R[1]);
    });
    TrivTVFree(TV);
}
BENCHMARK(BM_TVTricubicPoint);

/* The point with the gradient of its first coordinate as a field (the */
/* partials prepared once, outside the loop).                           */
void BM_TVTricubicPointAndGradient(benchmark::State &State)
{
    TrivTVStruct *TV = Tricubic(5);
    TrivTVCurvatureStruct *H = TrivEvalTVCurvaturePrelude(TV);
    CagdRType R[CAGD_MAX_PT_SIZE], G[3], Lo[3], Hi[3];
    TrivTVDomain(TV, &Lo[0], &Hi[0], &Lo[1], &Hi[1], &Lo[2], &Hi[2]);
    GridLoop(State, 3, Hi[0], [&](const double *t) {
        TrivTVEvalToData(TV, t[0], t[1], t[2], R);
        TrivEvalGradient(H, t, G);
        benchmark::DoNotOptimize(R[1] + G[0]);
    });
    TrivEvalTVCurvaturePostlude(H);
    TrivTVFree(TV);
}
BENCHMARK(BM_TVTricubicPointAndGradient);

BENCHMARK(BM_SrfBicubicPoint);

void BM_TVVolume(benchmark::State &State)
{
    const int Spans = static_cast<int>(State.range(0));
    TrivTVStruct *TV = Tricubic(Spans);
    for (auto _ : State)
        benchmark::DoNotOptimize(TrivTVVolume(TV, 1));
    State.SetComplexityN(static_cast<int64_t>(Spans) * Spans * Spans);
    TrivTVFree(TV);
}
BENCHMARK(BM_TVVolume)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
