/* Open CASCADE beside our kernel benchmarks: per-point evaluation of the
 * bicubic test surface (points, points with first partials, polynomial
 * and rational) over the same grid walk, the rate as the net grows, and
 * GeomAPI_Interpolate through the fitting measures' points. */
#include <benchmark/benchmark.h>

#include "peers_occt.h"

namespace {

/* One grid point per iteration, u fastest, as our benchmarks walk it. */
template <typename EvalF> void GridLoop(benchmark::State &State, int n, EvalF Eval)
{
    int i = 0, j = 0;
    for (auto _ : State) {
        Eval(PeerGridParam(n, i), PeerGridParam(n, j));
        if (++i == PeerGridSide) {
            i = 0;
            j = j + 1 == PeerGridSide ? 0 : j + 1;
        }
    }
    State.SetItemsProcessed(State.iterations());
}

void Points(benchmark::State &State, int n, bool Rational)
{
    Handle(Geom_BSplineSurface) Srf = PeerOcctSurface(PeerNet(n, Rational));
    gp_Pnt P;
    GridLoop(State, n, [&](double u, double v) {
        Srf->D0(u, v, P);
        benchmark::DoNotOptimize(P);
    });
}

void Partials(benchmark::State &State, bool Rational)
{
    Handle(Geom_BSplineSurface) Srf = PeerOcctSurface(PeerNet(16, Rational));
    gp_Pnt P;
    gp_Vec Du, Dv;
    GridLoop(State, 16, [&](double u, double v) {
        Srf->D1(u, v, P, Du, Dv);
        benchmark::DoNotOptimize(P);
        benchmark::DoNotOptimize(Du);
        benchmark::DoNotOptimize(Dv);
    });
}

void BM_OcctSrfPoint(benchmark::State &State)
{
    Points(State, 16, false);
}
void BM_OcctSrfPointAndPartials(benchmark::State &State)
{
    Partials(State, false);
}
void BM_OcctSrfRationalPoint(benchmark::State &State)
{
    Points(State, 16, true);
}
void BM_OcctSrfRationalPointAndPartials(benchmark::State &State)
{
    Partials(State, true);
}
void BM_OcctSrfPointNet(benchmark::State &State)
{
    Points(State, static_cast<int>(State.range(0)), false);
}

void BM_OcctCrvInterp(benchmark::State &State)
{
    const std::vector<PeerPointType> P = PeerCurvePoints(static_cast<int>(State.range(0)));
    const std::vector<double> t = PeerChordParams(P);
    for (auto _ : State) {
        Handle(Geom_BSplineCurve) Crv = PeerOcctInterpolate(P, t);
        if (Crv.IsNull()) {
            State.SkipWithError("GeomAPI_Interpolate failed");
            break;
        }
        benchmark::DoNotOptimize(Crv);
    }
}

} // namespace

BENCHMARK(BM_OcctSrfPoint);
BENCHMARK(BM_OcctSrfPointAndPartials);
BENCHMARK(BM_OcctSrfRationalPoint);
BENCHMARK(BM_OcctSrfRationalPointAndPartials);
BENCHMARK(BM_OcctSrfPointNet)->RangeMultiplier(2)->Range(8, 128);
BENCHMARK(BM_OcctCrvInterp)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
