/* Symbolic products of two bicubic B-spline surfaces of n x n spans: the
 * work grows with the number of spans, n^2 (doubling n: four times the
 * time). Reported as products per second; the 8 x 8 pair is the figure. */
#include <benchmark/benchmark.h>

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

namespace {

CagdSrfStruct *Bicubic(int Spans, double Phase)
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

void BM_SrfMult(benchmark::State &State)
{
    const int Spans = static_cast<int>(State.range(0));
    CagdSrfStruct *A = Bicubic(Spans, 0.0), *B = Bicubic(Spans, 1.0);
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
