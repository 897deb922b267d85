/* Symbolic products of two bicubic B-spline surfaces of n x n spans: the
 * work grows with the number of spans, n^2 (doubling n: four times the
 * time). Reported as products per second; the 8 x 8 pair is the figure. */
#include <benchmark/benchmark.h>

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

#include "bench_vorn_surfaces.h"

namespace {

void BM_SrfMult(benchmark::State &State)
{
    const int Spans = static_cast<int>(State.range(0));
    CagdSrfStruct *A = BenchBicubic(Spans, 0.0), *B = BenchBicubic(Spans, 1.0);
    for (auto _ : State) {
        CagdSrfStruct *P = SymbSrfMult(A, B);
        benchmark::DoNotOptimize(P);
        CagdSrfFree(P);
    }
    State.SetItemsProcessed(State.iterations());
    CagdSrfFree(A);
    CagdSrfFree(B);
}
BENCHMARK(BM_SrfMult)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
