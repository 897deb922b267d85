/* Intersections of the 1,000 pairs of planar cubic B-splines of the peers'
 * curve-intersection measure (bench/peers), by subdivision as CCINTER's
 * method 0 computes them. */
#include <benchmark/benchmark.h>

#include <vector>

#include "peers/peers_crv_pairs.h"

#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"

namespace {

CagdCrvStruct *PairCrv(const PeerPlanarCrvStruct &P)
{
    CagdCrvStruct *C = BspCrvNew(PeerPairLength, PeerPairOrder, CAGD_PT_E2_TYPE);
    const std::vector<double> K = PeerPairKnots();
    for (int i = 0; i < PeerPairLength; i++) {
        C->Points[1][i] = P.X[i];
        C->Points[2][i] = P.Y[i];
    }
    for (std::size_t i = 0; i < K.size(); i++)
        C->KnotVector[i] = K[i];
    return C;
}

void BM_CrvCrvInterPairs(benchmark::State &State)
{
    std::vector<std::array<CagdCrvStruct *, 2>> Crvs;
    for (const PeerCrvPairType &P : PeerCrvPairs())
        Crvs.push_back({PairCrv(P[0]), PairCrv(P[1])});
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
