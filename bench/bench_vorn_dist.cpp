/* Distance queries: a point's nearest point on a bicubic B-spline surface
 * (SRFPTDST's kernel call) and the minimal distance of two cubic B-spline
 * curves in space (MINDIST2FF's), on the inputs of bench/peers/peers_dist_inputs.h
 * that the peers measure too, and a curve-point query on a 100-span
 * cubic with and without a prepared handle (CRVPTDST with Prep 1 and 0). */
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "peers/peers_vorn.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_dist.h"
#include "vorn/mvar_zeros.h"

namespace {

/* A cubic B-spline of Spans spans through pseudo-random points. */
CagdCrvStruct *Cubic(int Spans, unsigned Seed)
{
    std::mt19937 Rng(Seed);
    std::uniform_real_distribution<double> U(0.0, 10.0);
    CagdCrvStruct *C = BspCrvNew(Spans + 3, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(Spans + 3, 4, C->KnotVector);
    for (int i = 0; i < Spans + 3; i++)
        for (int c = 1; c <= 3; c++)
            C->Points[c][i] = U(Rng);
    return C;
}

std::vector<std::array<double, 3>> Points(int n, double Lo, double Hi)
{
    std::mt19937 Rng(5);
    std::uniform_real_distribution<double> U(Lo, Hi);
    std::vector<std::array<double, 3>> P(n);
    for (auto &p : P)
        p = {U(Rng), U(Rng), U(Rng)};
    return P;
}

/* The sums of the minima are the harness's agreement check. */
void BM_SrfPointDist(benchmark::State &State)
{
    CagdSrfStruct *S = PeerVornSsiSurface(PeerDistSurface());
    const auto P = PeerDistQueryPoints();
    double Sum = 0.0;
    for (auto _ : State) {
        Sum = 0.0;
        for (const auto &p : P) {
            CagdUVType UV;
            CagdRType D;
            MvarDistSrfPoint(S, nullptr, p.data(), false, true, 1e-10, 1e-12, &D, UV);
            Sum += D;
        }
    }
    State.SetItemsProcessed(State.iterations() * static_cast<long>(P.size()));
    State.counters["min_sum"] = Sum;
    CagdSrfFree(S);
}
BENCHMARK(BM_SrfPointDist)->Unit(benchmark::kMillisecond);

void BM_CrvCrvMinimalDist(benchmark::State &State)
{
    std::vector<std::array<CagdCrvStruct *, 2>> Crvs;
    for (const auto &Pair : PeerDistCrvPairs())
        Crvs.push_back({PeerVornDistCrv(Pair[0]), PeerVornDistCrv(Pair[1])});
    double Sum = 0.0;
    for (auto _ : State) {
        Sum = 0.0;
        for (const auto &C : Crvs) {
            CagdRType D;
            MvarPtFree(MvarCrvCrvMinimalDist(C[0], C[1], &D, true, 1e-10));
            Sum += D;
        }
    }
    State.SetItemsProcessed(State.iterations() * static_cast<long>(Crvs.size()));
    State.counters["min_sum"] = Sum;
    for (const auto &C : Crvs) {
        CagdCrvFree(C[0]);
        CagdCrvFree(C[1]);
    }
}
BENCHMARK(BM_CrvCrvMinimalDist)->Unit(benchmark::kMillisecond);

/* Prepared (1) or not (0). */
void BM_CrvPointDist(benchmark::State &State)
{
    CagdCrvStruct *C = Cubic(100, 9);
    MvarPtDistPrepStruct *H = State.range(0) != 0 ? SymbDistCrvPointPrep(C) : nullptr;
    const auto P = Points(100, -2.0, 12.0);
    for (auto _ : State)
        for (const auto &p : P)
            benchmark::DoNotOptimize(SymbDistCrvPoint(C, H, p.data(), true, 1e-10));
    State.SetItemsProcessed(State.iterations() * static_cast<long>(P.size()));
    SymbDistCrvPointFree(H);
    CagdCrvFree(C);
}
BENCHMARK(BM_CrvPointDist)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
