/* Zero sets of a cubic B-spline function with 1 to 64 simple roots (one
 * per span: the time should grow linearly with the root count; each
 * doubling at most 2.2 times the time), and
 * the Gaussian curvature field of a bicubic 8 x 8 surface, reported as
 * surfaces per second. */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

#include "bench_vorn_surfaces.h"

namespace {

/* An E1 cubic B-spline of Roots uniform spans on [0, 1] whose control  */
/* values change sign Roots times (the two first and two last alike), so */
/* that it crosses zero Roots times.                                     */
CagdCrvStruct *Wave(int Roots)
{
    const int n = Roots + 3;
    CagdCrvStruct *Crv = BspCrvNew(n, 4, CAGD_PT_E1_TYPE);
    BspKnotUniformOpen(n, 4, Crv->KnotVector);
    for (int i = 0; i < n; i++) {
        const int Sign = std::min(std::max(i - 1, 0), Roots);
        Crv->Points[1][i] = (Sign % 2 == 0 ? 1.0 : -1.0) * (1.0 + 0.1 * std::sin(i));
    }
    return Crv;
}

void BM_CrvZeroSet(benchmark::State &State)
{
    CagdCrvStruct *Crv = Wave(static_cast<int>(State.range(0)));
    int Roots = 0;
    for (auto _ : State) {
        CagdPtStruct *Z = SymbCrvZeroSet(Crv, 1, 1e-10, false);
        Roots = 0;
        for (const CagdPtStruct *p = Z; p != nullptr; p = p->Pnext)
            Roots++;
        CagdPtFreeList(Z);
    }
    State.counters["roots"] = Roots;
    State.SetItemsProcessed(State.iterations());
    CagdCrvFree(Crv);
}
BENCHMARK(BM_CrvZeroSet)->RangeMultiplier(2)->Range(1, 64)->Unit(benchmark::kMicrosecond);

void BM_SrfGaussCurvature(benchmark::State &State)
{
    CagdSrfStruct *Srf = BenchBicubic(8, 0.0);
    for (auto _ : State) {
        CagdSrfStruct *K = SymbSrfGaussCurvature(Srf, false);
        benchmark::DoNotOptimize(K);
        CagdSrfFree(K);
    }
    State.SetItemsProcessed(State.iterations());
    CagdSrfFree(Srf);
}
BENCHMARK(BM_SrfGaussCurvature)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
