/* Open CASCADE beside our surface-surface intersection: GeomAPI_IntSS of
 * the 100 pairs of peers_ssi_pairs.h at tolerance 1e-7; one run
 * intersects all pairs. Counters: the curves found, and the largest
 * distance from a point of a curve (21 samples each) to either surface. */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Curve.hxx>

#include "peers_occt_ssi_pairs.h"

namespace {

void BM_OcctSrfSrfInter(benchmark::State &State)
{
    std::vector<std::array<Handle(Geom_BSplineSurface), 2>> Pairs;
    for (const auto &P : PeerSsiSurfaces())
        Pairs.push_back({PeerOcctSsiSurface(P[0]), PeerOcctSsiSurface(P[1])});
    double Curves = 0, Worst = 0;
    for (auto _ : State) {
        Curves = 0;
        for (const auto &P : Pairs) {
            GeomAPI_IntSS Inter(P[0], P[1], PeerOcctSsiTol);
            State.PauseTiming();
            for (int l = 1; Inter.IsDone() && l <= Inter.NbLines(); l++, Curves++) {
                const Handle(Geom_Curve) C = Inter.Line(l);
                for (int k = 0; k <= 20; k++) {
                    const gp_Pnt Q =
                        C->Value(C->FirstParameter() + (C->LastParameter() - C->FirstParameter()) * k / 20);
                    for (const auto &S : P) {
                        GeomAPI_ProjectPointOnSurf Proj(Q, S);
                        if (Proj.NbPoints() > 0)
                            Worst = std::max(Worst, Proj.LowerDistance());
                    }
                }
            }
            State.ResumeTiming();
        }
    }
    State.counters["curves"] = Curves;
    State.counters["max_dist"] = Worst;
}

} // namespace

BENCHMARK(BM_OcctSrfSrfInter)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
