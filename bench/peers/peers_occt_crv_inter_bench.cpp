/* Open CASCADE beside our curve-intersection benchmark: Geom2dAPI_InterCurveCurve
 * over the same 1,000 pairs of planar cubic B-splines (peers_crv_pairs.h). */
#include <benchmark/benchmark.h>

#include <vector>

#include "peers_occt_crv_pairs.h"

namespace {

void BM_OcctCrvCrvInterPairs(benchmark::State &State)
{
    std::vector<std::array<Handle(Geom2d_BSplineCurve), 2>> Crvs;
    for (const PeerCrvPairType &P : PeerCrvPairs())
        Crvs.push_back({PeerOcctCrv2d(P[0]), PeerOcctCrv2d(P[1])});
    long Points = 0;
    for (auto _ : State) {
        Points = 0;
        for (const auto &C : Crvs) {
            Geom2dAPI_InterCurveCurve Inter(C[0], C[1], PeerOcctInterTol);
            Points += Inter.NbPoints();
        }
    }
    State.counters["points"] = static_cast<double>(Points);
}
BENCHMARK(BM_OcctCrvCrvInterPairs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
