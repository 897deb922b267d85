/* Fitting in the kernel, from a point chain to the curve record: least
 * squares of N points on a cubic of N / 10 control points, interpolation
 * of N points by a cubic, both with chord-length parameters; and the
 * least-squares surface through an N x N grid on an N / 4 x N / 4 bicubic
 * net. The points lie on one wavy space curve (surface) however many there
 * are, so the time per point should stay flat as N grows. */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "vorn/bsp_fit.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"

namespace {

/* N points along x in [0, 10] of (x, sin x, cos 3x), as a chain. */
CagdCtlPtStruct *CurvePoints(int N)
{
    CagdCtlPtStruct *Pts = nullptr;
    for (int i = N - 1; i >= 0; i--) {
        const double x = 10.0 * i / (N - 1);
        CagdCtlPtStruct *P = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        P->Coords[1] = x;
        P->Coords[2] = std::sin(x);
        P->Coords[3] = std::cos(3 * x);
        P->Pnext = Pts;
        Pts = P;
    }
    return Pts;
}

void ReportPoints(benchmark::State &State, int64_t Points)
{
    State.SetComplexityN(Points);
    State.counters["ns/point"] =
        benchmark::Counter(1e-9 * static_cast<double>(Points),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/* Size 0 interpolates; else the number of control points. */
void FitCurve(benchmark::State &State, int N, int Size)
{
    CagdCtlPtStruct *Pts = CurvePoints(N);
    for (auto _ : State) {
        CagdCrvStruct *Crv = BspCrvInterpPts2(Pts, 4, Size, CAGD_CHORD_LEN_PARAM, false, false);
        if (Crv == nullptr) {
            State.SkipWithError("the fit failed");
            break;
        }
        benchmark::DoNotOptimize(Crv->Points[1][0]);
        CagdCrvFree(Crv);
    }
    CagdCtlPtFreeList(Pts);
    ReportPoints(State, N);
}

void BM_CrvLstSqr(benchmark::State &State)
{
    const int N = static_cast<int>(State.range(0));
    FitCurve(State, N, N / 10);
}
BENCHMARK(BM_CrvLstSqr)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CrvInterp(benchmark::State &State)
{
    FitCurve(State, static_cast<int>(State.range(0)), 0);
}
BENCHMARK(BM_CrvInterp)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

/* An N x N grid over [0, 1]^2 of a wavy height field. */
void BM_SrfLstSqrGrid(benchmark::State &State)
{
    const int N = static_cast<int>(State.range(0));
    std::vector<CagdPtStruct *> Rows(N + 1, nullptr);
    for (int i = 0; i < N; i++)
        for (int j = N - 1; j >= 0; j--) {
            CagdPtStruct *P = CagdPtNew();
            P->Pt[0] = static_cast<double>(i) / (N - 1);
            P->Pt[1] = static_cast<double>(j) / (N - 1);
            P->Pt[2] = 0.3 * std::sin(7 * P->Pt[0]) * std::cos(5 * P->Pt[1]);
            P->Pnext = Rows[i];
            Rows[i] = P;
        }
    const CagdPtStruct **Grid = const_cast<const CagdPtStruct **>(Rows.data());
    for (auto _ : State) {
        CagdSrfStruct *Srf = BspSrfInterpPts(Grid, 4, 4, N / 4, N / 4, CAGD_CHORD_LEN_PARAM);
        if (Srf == nullptr) {
            State.SkipWithError("the fit failed");
            break;
        }
        benchmark::DoNotOptimize(Srf->Points[1][0]);
        CagdSrfFree(Srf);
    }
    for (CagdPtStruct *Row : Rows)
        CagdPtFreeList(Row);
    ReportPoints(State, static_cast<int64_t>(N) * N);
}
BENCHMARK(BM_SrfLstSqrGrid)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
