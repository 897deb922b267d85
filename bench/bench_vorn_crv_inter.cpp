/* Intersections of the 1,000 pairs of planar cubic B-splines of the peers'
 * curve-intersection measure (bench/peers), by subdivision as CCINTER's
 * method 0 computes them. */
#include <benchmark/benchmark.h>

#include <vector>

#include "peers/peers_vorn.h"

#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"

namespace {

void BM_CrvCrvInterPairs(benchmark::State &State)
{
    std::vector<std::array<CagdCrvStruct *, 2>> Crvs;
    for (const PeerCrvPairType &P : PeerCrvPairs())
        Crvs.push_back({PeerVornPairCrv(P[0]), PeerVornPairCrv(P[1])});
    long Points = 0;
    for (auto _ : State) {
        Points = 0;
        for (const auto &C : Crvs) {
            CagdPtStruct *Pts = CagdCrvCrvInter(C[0], C[1], 1e-6);
            for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext)
                Points++;
            CagdPtFreeList(Pts);
        }
    }
    State.counters["points"] = static_cast<double>(Points);
    for (auto &C : Crvs) {
        CagdCrvFree(C[0]);
        CagdCrvFree(C[1]);
    }
}
BENCHMARK(BM_CrvCrvInterPairs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
