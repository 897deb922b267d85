/* Knot refinement of a long cubic in one call: N knots into a cubic of N
 * control points, through the kernel (CagdCrvRefineAtParams), through the
 * CREFINE built-in (its list read, the kernel, the result wrapped), and,
 * side by side, Open CASCADE's DRAW timing its own insertknot of the same
 * knots into the same curve (an external process; its internal time is
 * reported as the iteration time). Doubling N should at most double the
 * time. */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

IPObjectStruct *BiRefineCurveObject(void **Args);

namespace {

/* A cubic through (i, sin(i / 10), 0) control points on uniform open knots */
/* over [0, N - 3].                                                          */
CagdCrvStruct *LongCubic(int N)
{
    CagdCrvStruct *Crv = BspCrvNew(N, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(N, 4, Crv->KnotVector);
    for (int i = 0; i < N; i++) {
        Crv->Points[1][i] = i;
        Crv->Points[2][i] = std::sin(0.1 * i);
        Crv->Points[3][i] = 0;
    }
    return Crv;
}

/* N knots spread at random over the open domain (fixed seed). */
std::vector<double> NewKnots(int N)
{
    std::mt19937 Rng(12345);
    std::uniform_real_distribution<double> U(0.0, N - 3.0);
    std::vector<double> t(N);
    for (double &x : t)
        x = U(Rng);
    return t;
}

void BM_CagdCrvRefineAtParams(benchmark::State &State)
{
    const int N = static_cast<int>(State.range(0));
    CagdCrvStruct *Crv = LongCubic(N);
    const std::vector<double> t = NewKnots(N);
    for (auto _ : State) {
        CagdCrvStruct *Ref = CagdCrvRefineAtParams(Crv, false, t.data(), N);
        benchmark::DoNotOptimize(Ref);
        CagdCrvFree(Ref);
    }
    State.SetItemsProcessed(State.iterations() * N);
    CagdCrvFree(Crv);
}
BENCHMARK(BM_CagdCrvRefineAtParams)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_CrefineBuiltin(benchmark::State &State)
{
    const int N = static_cast<int>(State.range(0));
    IPObjectStruct *Crv = IPGenCRVObject(LongCubic(N)), *List = IPGenLISTObject(nullptr);
    const std::vector<double> t = NewKnots(N);
    for (int i = 0; i < N; i++)
        IPListObjectInsert(List, i, IPGenNUMValObject(t[i]));
    IPListObjectInsert(List, N, nullptr);
    double Replace = 0;
    void *Args[3] = {Crv, &Replace, List};
    for (auto _ : State) {
        IPObjectStruct *Res = BiRefineCurveObject(Args);
        benchmark::DoNotOptimize(Res);
        IPFreeObject(Res);
    }
    State.SetItemsProcessed(State.iterations() * N);
    IPFreeObject(List);
    IPFreeObject(Crv);
}
BENCHMARK(BM_CrefineBuiltin)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

/* The same refinement timed by DRAW itself (Tcl's time around one          */
/* insertknot of all knots, multiplicity 1 each, which reaches              */
/* Geom_BSplineCurve::InsertKnots). Skipped without DRAW (occt-draw, or     */
/* the program TARVEX_OCCT_DRAW names).                                      */
void BM_OcctDrawInsertKnots(benchmark::State &State)
{
    const int N = static_cast<int>(State.range(0));
    const char *Draw = std::getenv("TARVEX_OCCT_DRAW") != nullptr ? std::getenv("TARVEX_OCCT_DRAW") : "occt-draw";
    char Dir[] = "/tmp/tarvex_occt_XXXXXX";
    if (mkdtemp(Dir) == nullptr) {
        State.SkipWithError("no scratch directory");
        return;
    }
    const std::string Tcl = std::string(Dir) + "/refine.tcl", Out = std::string(Dir) + "/out.txt";
    {
        std::ofstream F(Tcl);
        F.precision(17);
        F << "pload MODELING\nbsplinecurve c 3 " << N - 2;
        for (int k = 0; k <= N - 3; k++)
            F << ' ' << k << ' ' << (k == 0 || k == N - 3 ? 4 : 1);
        for (int i = 0; i < N; i++)
            F << ' ' << i << ' ' << std::sin(0.1 * i) << " 0 1";
        /* Open CASCADE inserts increasing knots only; ours sort their own. */
        std::vector<double> t = NewKnots(N);
        std::sort(t.begin(), t.end());
        F << "\nset t [lindex [time {insertknot c";
        for (double x : t)
            F << ' ' << x << " 1";
        F << "}] 0]\nputs \"INSERT_US $t\"\nexit\n";
    }
    const std::string Cmd = std::string(Draw) + " -b -f " + Tcl + " > " + Out + " 2>&1";
    for (auto _ : State) {
        double Us = -1;
        if (std::system(Cmd.c_str()) == 0) {
            std::ifstream In(Out);
            for (std::string Line; std::getline(In, Line);)
                if (Line.rfind("INSERT_US ", 0) == 0)
                    Us = std::atof(Line.c_str() + 10);
        }
        if (Us < 0) {
            State.SkipWithError("DRAW did not run or did not report its time");
            break;
        }
        State.SetIterationTime(Us * 1e-6);
    }
    State.SetItemsProcessed(State.iterations() * N);
    std::remove(Tcl.c_str());
    std::remove(Out.c_str());
    rmdir(Dir);
}
BENCHMARK(BM_OcctDrawInsertKnots)->Arg(10000)->Arg(20000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
