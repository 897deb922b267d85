/* The free-form built-ins through the interpreter: 100,000 scripted CEVAL
 * calls (and the share of their time spent outside the kernel's
 * evaluator), the first and the repeated GPOLYGON of a bicubic 16 x 16
 * surface, and B-spline interpolation of growing point counts. */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "TarvexBuiltins.h"
#include "bi_common.h"
#include "bench_interp_support.h"
#include "inpt_prsr.h"
#include "vorn/attribut.h"
#include "vorn/bsp_fit.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

namespace {

void Prepare()
{
    BenchPrepareInterp(TarvexBuiltinsRegister);
}

double Seconds(std::chrono::steady_clock::time_point From)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - From).count();
}

void BM_ScriptedCeval(benchmark::State &State)
{
    Prepare();
    TarvexInterpExecuteText("q = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)),"
                            " list(0, 0, 0, 1, 1, 1));",
                            1);
    const CagdCrvStruct *Crv = VornDBGetObjByName("Q")->U.Crvs;
    double Script = 0, Kernel = 0;
    for (auto _ : State) {
        auto t0 = std::chrono::steady_clock::now();
        TarvexInterpExecuteText("for (i = 1, 1, 100000, p = ceval(q, i / 100000));", 1);
        Script += Seconds(t0);
        /* The same evaluations straight into the kernel. */
        auto t1 = std::chrono::steady_clock::now();
        CagdRType R[CAGD_MAX_PT_SIZE];
        for (int i = 1; i <= 100000; i++)
            benchmark::DoNotOptimize(CagdCrvEvalToData(Crv, i / 100000.0, R));
        Kernel += Seconds(t1);
    }
    State.counters["calls/s"] = benchmark::Counter(100000.0 * State.iterations() / Script);
    State.counters["share outside eval"] = 1.0 - Kernel / Script;
}
BENCHMARK(BM_ScriptedCeval)->Unit(benchmark::kMillisecond)->Iterations(5);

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

void BM_InterpolatePoints(benchmark::State &State)
{
    const int n = static_cast<int>(State.range(0));
    CagdCtlPtStruct *Pts = nullptr;
    for (int i = n - 1; i >= 0; i--) {
        CagdCtlPtStruct *p = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        p->Coords[1] = i;
        p->Coords[2] = std::sin(0.01 * i);
        p->Coords[3] = std::cos(0.013 * i);
        p->Pnext = Pts;
        Pts = p;
    }
    for (auto _ : State) {
        CagdCrvStruct *Crv = BspCrvInterpPts2(Pts, 4, 0, CAGD_CHORD_LEN_PARAM, 0, 0);
        benchmark::DoNotOptimize(Crv);
        CagdCrvFree(Crv);
    }
    CagdCtlPtFreeList(Pts);
    State.SetComplexityN(n);
}
BENCHMARK(BM_InterpolatePoints)->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
