/* GPOLYGON through the interpreter: the first and the repeated call on a
 * bicubic 16 x 16 surface, and the cost of the cached conversion. */
#include <benchmark/benchmark.h>

#include <chrono>

#include "TarvexBuiltins.h"
#include "bi_common.h"
#include "bench_interp_support.h"
#include "inpt_prsr.h"
#include "vorn/attribut.h"

namespace {

void Prepare()
{
    BenchPrepareInterp(TarvexBuiltinsRegister);
}

double Seconds(std::chrono::steady_clock::time_point From)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - From).count();
}

/* A bicubic B-spline surface of 16 x 16 control points, a gentle wave. */
const char *const WaveSurface = "pts = nil();"
                                "for (j = 0, 1, 15, rw = nil():"
                                " for (i = 0, 1, 15, snoc(ctlpt(E3, i, j, sin(i * 0.7) * cos(j * 0.5)), rw)):"
                                " snoc(rw, pts));"
                                "s = sbspline(4, 4, pts, list(list(kv_open), list(kv_open)));";

void BM_GpolygonFirstAndRepeated(benchmark::State &State)
{
    Prepare();
    TarvexInterpExecuteText("resolution = 20; poly_approx_opt = 0;", 1);
    TarvexInterpExecuteText(WaveSurface, 1);
    IPObjectStruct *Srf = VornDBGetObjByName("S");
    double First = 0, Again = 0, Lookup = 0;
    for (auto _ : State) {
        AttrIDFreeObjectAttribute(Srf, 107);
        auto t0 = std::chrono::steady_clock::now();
        TarvexInterpExecuteText("a = gpolygon(s, 0);", 1);
        First += Seconds(t0);
        /* The script's call hands out a copy of the cached polygons. */
        auto t1 = std::chrono::steady_clock::now();
        TarvexInterpExecuteText("b = gpolygon(s, 0);", 1);
        Again += Seconds(t1);
        auto t2 = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; i++)
            benchmark::DoNotOptimize(GetObjPolygonsCached(Srf));
        Lookup += Seconds(t2) / 1000;
    }
    const double n = static_cast<double>(State.iterations());
    State.counters["first ms"] = 1e3 * First / n;
    State.counters["repeated ms"] = 1e3 * Again / n;
    State.counters["repeated/first"] = Again / First;
    State.counters["cached conversion/first"] = Lookup / First;
}
BENCHMARK(BM_GpolygonFirstAndRepeated)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
