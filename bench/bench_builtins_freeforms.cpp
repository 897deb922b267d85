/* The free-form built-ins through the interpreter: 100,000 scripted CEVAL
 * calls (and the share of their time spent outside the kernel's
 * evaluator), and B-spline interpolation of growing point counts. The
 * GPOLYGON figures, with counters of their own, are a file apart (every
 * benchmark of a file reports the same counters, for the CSV output). */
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
