/* Arc length and volume integrals. CARCLEN's Gauss quadrature of a cubic
 * B-spline of 100 spans to 1e-10, beside 10,000 point evaluations of the
 * same curve: the ratio of the two times is the figure (at most 20). The
 * volume under a bicubic surface of 16 x 16 spans: volumes per second. */
#include <benchmark/benchmark.h>

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

#include "bench_vorn_surfaces.h"

namespace {

/* A planar wave of Spans cubic spans over [0, 1]. */
CagdCrvStruct *Wave(int Spans)
{
    const int Len = Spans + 3;
    CagdCrvStruct *C = BspCrvNew(Len, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(Len, 4, C->KnotVector);
    for (int i = 0; i < Len; i++) {
        C->Points[1][i] = i;
        C->Points[2][i] = std::sin(0.7 * i);
        C->Points[3][i] = 0.3 * std::cos(1.3 * i);
    }
    return C;
}

void BM_CrvArcLen(benchmark::State &State)
{
    CagdCrvStruct *C = Wave(100);
    for (auto _ : State)
        benchmark::DoNotOptimize(SymbCrvArcLen(C, 1e-10));
    State.SetItemsProcessed(State.iterations());
    CagdCrvFree(C);
}
BENCHMARK(BM_CrvArcLen)->Unit(benchmark::kMicrosecond);

void BM_CrvEval10000(benchmark::State &State)
{
    CagdCrvStruct *C = Wave(100);
    CagdRType t0, t1, R[CAGD_MAX_PT_SIZE];
    CagdCrvDomain(C, &t0, &t1);
    for (auto _ : State)
        for (int i = 0; i < 10000; i++)
            benchmark::DoNotOptimize(CagdCrvEvalToData(C, t0 + (t1 - t0) * i / 9999.0, R));
    State.SetItemsProcessed(State.iterations());
    CagdCrvFree(C);
}
BENCHMARK(BM_CrvEval10000)->Unit(benchmark::kMicrosecond);

void BM_SrfVolume(benchmark::State &State)
{
    CagdSrfStruct *S = BenchBicubic(static_cast<int>(State.range(0)), 0.0);
    for (auto _ : State)
        benchmark::DoNotOptimize(SymbSrfVolume1(S));
    State.SetItemsProcessed(State.iterations());
    CagdSrfFree(S);
}
BENCHMARK(BM_SrfVolume)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
