/* Open CASCADE beside our surface-surface intersection: GeomAPI_IntSS of
 * the 100 pairs of peers_ssi_pairs.h at tolerance 1e-7; one run
 * intersects all pairs. Counters: the curves found, and the largest
 * distance from a point of a curve (21 samples each) to either surface. */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Curve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include "peers_ssi_pairs.h"

namespace {

Handle(Geom_BSplineSurface) SsiSurface(const PeerSsiNet &Net)
{
    TColgp_Array2OfPnt Poles(1, PeerSsiSize, 1, PeerSsiSize);
    for (int j = 0; j < PeerSsiSize; j++)
        for (int i = 0; i < PeerSsiSize; i++) {
            const auto &p = Net[i + PeerSsiSize * j];
            Poles(i + 1, j + 1) = gp_Pnt(p[0], p[1], p[2]);
        }
    const std::vector<double> KV = PeerSsiKnots();
    TColStd_Array1OfReal Knots(1, 6);
    TColStd_Array1OfInteger Mults(1, 6);
    for (int i = 0; i < 6; i++) {
        Knots(i + 1) = KV[3 + i];
        Mults(i + 1) = i == 0 || i == 5 ? 4 : 1;
    }
    return new Geom_BSplineSurface(Poles, Knots, Knots, Mults, Mults, 3, 3);
}

void BM_OcctSrfSrfInter(benchmark::State &State)
{
    std::vector<std::array<Handle(Geom_BSplineSurface), 2>> Pairs;
    for (const auto &P : PeerSsiSurfaces())
        Pairs.push_back({SsiSurface(P[0]), SsiSurface(P[1])});
    double Curves = 0, Worst = 0;
    for (auto _ : State) {
        Curves = 0;
        for (const auto &P : Pairs) {
            GeomAPI_IntSS Inter(P[0], P[1], 1e-7);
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
