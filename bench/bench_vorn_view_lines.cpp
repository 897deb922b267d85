/* Silhouettes and isoclines of a bicubic 16 x 16 surface, with the largest
 * residual of their defining equations on the returned points: |N^ . V^|
 * for the silhouette, |N^ . d^ - cos 10| for the isocline. */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"

#include "bench_vorn_surfaces.h"

namespace {

/* Traces the lines of Trace and reports the largest |N^ . D^ - Cos|. */
template <typename TraceF> void ViewLines(benchmark::State &State, const CagdVType D, double Cos, TraceF Trace)
{
    CagdSrfStruct *Srf = BenchBicubic(13, 0.3);
    const double l = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
    double Residual = 0.0;
    int Points = 0;
    for (auto _ : State) {
        IPPolygonStruct *Pls = Trace(Srf);
        Residual = 0.0;
        Points = 0;
        for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext)
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, Points++) {
                CagdRType N[4];
                if (CagdSrfNormalToData(Srf, V->Coord[0], V->Coord[1], true, N) != nullptr)
                    Residual = std::max(Residual, std::fabs((N[1] * D[0] + N[2] * D[1] + N[3] * D[2]) / l - Cos));
            }
        IPFreePolygonList(Pls);
    }
    State.counters["points"] = Points;
    State.counters["max residual"] = Residual;
    CagdSrfFree(Srf);
}

const CagdVType View = {1, 0.5, 0.2};

void BM_SrfSilhouette(benchmark::State &State)
{
    ViewLines(State, View, 0.0, [](const CagdSrfStruct *Srf) { return SymbSrfSilhouette(Srf, View, 64, false); });
}
BENCHMARK(BM_SrfSilhouette)->Unit(benchmark::kMillisecond);

void BM_SrfIsocline(benchmark::State &State)
{
    const CagdVType Up = {0, 0, 1};
    ViewLines(State, Up, std::cos(M_PI / 18),
              [&](const CagdSrfStruct *Srf) { return SymbSrfIsocline(Srf, Up, 10, 64, false); });
}
BENCHMARK(BM_SrfIsocline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
