/* Multivariates against the surfaces they generalise: a point of a
 * tricubic 3-variate (16^3 points, 13^3 uniform spans) beside a point of
 * the bicubic 16 x 16 surface of the evaluation benchmark, and the product
 * of two bicubic bivariates of n x n spans, to be read beside BM_SrfMult of
 * the symbolic benchmark (the same pair as surfaces). Items are points
 * (products) per second; the ratios of the pairs are the figures. */
#include <benchmark/benchmark.h>

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"

#include "bench_vorn_surfaces.h"

namespace {

MvarMVStruct *Tricubic(int n)
{
    const int Len[3] = {n, n, n}, Ord[3] = {4, 4, 4};
    MvarMVStruct *MV = MvarBspMVNew(3, Len, Ord, CAGD_PT_E3_TYPE);
    for (int d = 0; d < 3; d++)
        BspKnotUniformOpen(n, 4, MV->KnotVectors[d]);
    for (int k = 0; k < n; k++)
        for (int j = 0; j < n; j++)
            for (int i = 0; i < n; i++) {
                const int p = i + n * (j + n * k);
                MV->Points[1][p] = i + 0.1 * std::sin(j);
                MV->Points[2][p] = j + 0.1 * std::cos(k);
                MV->Points[3][p] = k + std::sin(0.4 * i) * std::cos(0.3 * j);
            }
    return MV;
}

void BM_MVTricubicPoint(benchmark::State &State)
{
    MvarMVStruct *MV = Tricubic(16);
    CagdRType Min, Max, R[CAGD_MAX_PT_SIZE];
    MvarMVDomain(MV, &Min, &Max, 0);
    GridLoop(State, 3, Max, [&](const double *t) {
        MvarMVEvalToData(MV, t, R);
        benchmark::DoNotOptimize(R[1]);
    });
    MvarMVFree(MV);
}
BENCHMARK(BM_MVTricubicPoint);

BENCHMARK(BM_SrfBicubicPoint);

void BM_MVBicubicProduct(benchmark::State &State)
{
    const int Spans = static_cast<int>(State.range(0));
    CagdSrfStruct *A = BenchBicubic(Spans, 0.0), *B = BenchBicubic(Spans, 1.0);
    MvarMVStruct *MA = MvarCnvrtSrfToMV(A), *MB = MvarCnvrtSrfToMV(B);
    for (auto _ : State) {
        MvarMVStruct *P = MvarMVMult(MA, MB);
        benchmark::DoNotOptimize(P);
        MvarMVFree(P);
    }
    State.SetItemsProcessed(State.iterations());
    MvarMVFree(MA);
    MvarMVFree(MB);
    CagdSrfFree(A);
    CagdSrfFree(B);
}
BENCHMARK(BM_MVBicubicProduct)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
