/* Surface-surface intersection of the peers' 100 pairs of bicubic 8 x 8
 * surfaces (bench/peers/peers_ssi_pairs.h) by subdivision and marching, as
 * SSINTR2 calls it: one run intersects all pairs. Counters: the curves and
 * points found, and the largest distance of a point's two surface points
 * (checked outside the timing). */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "peers/peers_vorn.h"

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"

static void BM_SrfSrfInter2(benchmark::State &State)
{
    std::vector<std::array<CagdSrfStruct *, 2>> Pairs;
    for (const auto &P : PeerSsiSurfaces())
        Pairs.push_back({PeerVornSsiSurface(P[0]), PeerVornSsiSurface(P[1])});
    double Curves = 0, Points = 0, Worst = 0;
    for (auto _ : State) {
        Curves = Points = 0;
        for (const auto &P : Pairs) {
            MvarPolylineStruct *Pl = MvarSrfSrfInter(P[0], P[1], 0.02, 0.01, 1e-10);
            benchmark::DoNotOptimize(Pl);
            State.PauseTiming();
            for (const MvarPolylineStruct *l = Pl; l != nullptr; l = l->Pnext, Curves++)
                for (const MvarPtStruct *q = l->Pl; q != nullptr; q = q->Pnext, Points++) {
                    CagdRType A[3], B[3];
                    CagdSrfEvalE3(P[0], q->Pt[0], q->Pt[1], A);
                    CagdSrfEvalE3(P[1], q->Pt[2], q->Pt[3], B);
                    Worst = std::max(Worst, std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]));
                }
            MvarPolylineFreeList(Pl);
            State.ResumeTiming();
        }
    }
    State.counters["curves"] = Curves;
    State.counters["points"] = Points;
    State.counters["max_dist"] = Worst;
    for (const auto &P : Pairs) {
        CagdSrfFree(P[0]);
        CagdSrfFree(P[1]);
    }
}
BENCHMARK(BM_SrfSrfInter2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
