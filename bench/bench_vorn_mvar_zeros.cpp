/* Isolated zeros of products of linear factors: k factors in A and k in B
 * give k^2 simple roots; the time per solve should grow linearly in them. */
#include <benchmark/benchmark.h>

#include <vector>

#include "vorn/freeform_records.h"
#include "vorn/mvar_zeros.h"

namespace {

/* prod_i (T - r_i) in direction Dir of a bivariate on [0, 1]^2, roots spread */
/* off the dyadic subdivision points.                                          */
MvarMVStruct *FactorProduct(int k, int Dir)
{
    std::vector<double> c = {1.0};
    for (int i = 0; i < k; i++) {
        const double r = (i + 0.37) / k;
        std::vector<double> n(c.size() + 1, 0.0);
        for (size_t j = 0; j < c.size(); j++) {
            n[j + 1] += c[j];
            n[j] -= r * c[j];
        }
        c = n;
    }
    int Len[2] = {1, 1};
    Len[Dir] = k + 1;
    MvarMVStruct *MV = MvarMVNew(2, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, Len);
    for (int j = 0; j <= k; j++)
        MV->Points[1][j] = c[j];
    return MV;
}

void BM_Zeros0DLinearFactors(benchmark::State &State)
{
    const int k = static_cast<int>(State.range(0));
    MvarMVStruct *A = FactorProduct(k, 0), *B = FactorProduct(k, 1);
    const MvarMVStruct *MVs[2] = {A, B};
    const MvarZeroPrblmStruct P{MVs, 2, nullptr, 1e-3, 1e-10, 0.0};
    for (auto _ : State) {
        MvarPtStruct *Pts = MvarMVsZeros0D(&P);
        benchmark::DoNotOptimize(Pts);
        MvarPtFreeList(Pts);
    }
    State.SetItemsProcessed(State.iterations());
    State.counters["roots"] = k * k;
    MvarMVFree(A);
    MvarMVFree(B);
}
BENCHMARK(BM_Zeros0DLinearFactors)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
