/* Interpolation through the built-ins' own entry points: CINTERP through N
 * points (chord-length parameters, cubic), SINTERP through an N x N grid
 * (uniform parameters, bicubic), each with the largest distance between a
 * point and the result at the point's parameter; and, side by side, Open
 * CASCADE's DRAW timing its own interpolations of as many points
 * (tanginterpol: the curve interpolator; surfint: the grid interpolator
 * through samples of a surface). Time per point should stay flat as N
 * grows. */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench_occt_draw.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

IPObjectStruct *BiCrvLeastSquarePtData(void **Args);
IPObjectStruct *BiSrfLeastSquarePtData(void **Args);

namespace {

/* A wavy space curve sampled at N points; x runs over [0, 10]. */
void CurvePoint(int i, int N, double P[3])
{
    const double x = 10.0 * i / (N - 1);
    P[0] = x;
    P[1] = std::sin(x);
    P[2] = std::cos(3 * x);
}

/* A wavy height field over [0, 1]^2 sampled on an N x N grid. */
void GridPoint(int i, int j, int N, double P[3])
{
    P[0] = static_cast<double>(i) / (N - 1);
    P[1] = static_cast<double>(j) / (N - 1);
    P[2] = 0.3 * std::sin(7 * P[0]) * std::cos(5 * P[1]);
}

IPObjectStruct *PointList(int N)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (int i = 0; i < N; i++) {
        double P[3];
        CurvePoint(i, N, P);
        IPListObjectInsert(List, i, IPGenPTObject(P[0], P[1], P[2]));
    }
    IPListObjectInsert(List, N, nullptr);
    return List;
}

double Dist(const double *a, const double *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

/* The largest distance between the points and the curve at their chord   */
/* parameters.                                                             */
double CurveMiss(const CagdCrvStruct *Crv, int N)
{
    std::vector<double> t(N, 0.0);
    double Prev[3], P[3];
    CurvePoint(0, N, Prev);
    for (int i = 1; i < N; i++, std::copy(P, P + 3, Prev)) {
        CurvePoint(i, N, P);
        t[i] = t[i - 1] + Dist(P, Prev);
    }
    double t0, t1, Miss = 0;
    CagdCrvDomain(Crv, &t0, &t1);
    for (int i = 0; i < N; i++) {
        double C[3];
        CurvePoint(i, N, P);
        CagdCrvEvalE3(Crv, t0 + (t1 - t0) * t[i] / t[N - 1], C);
        Miss = std::max(Miss, Dist(P, C));
    }
    return Miss;
}

/* Every benchmark of the file reports the same counters (the CSV output  */
/* has one header): the largest miss, NaN where DRAW does not tell it, and */
/* the time per point.                                                     */
void ReportPoints(benchmark::State &State, double Points, double Miss)
{
    State.counters["max miss"] = Miss;
    State.counters["us/point"] =
        benchmark::Counter(1e-6 * Points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CinterpBuiltin(benchmark::State &State)
{
    const int N = static_cast<int>(State.range(0));
    IPObjectStruct *List = PointList(N), *Param = IPGenNUMValObject(CAGD_CHORD_LEN_PARAM);
    double Order = 4, Size = 0, A = 0, B = 0, Miss;
    void *Args[6] = {List, &Order, &Size, Param, &A, &B};
    for (auto _ : State) {
        IPObjectStruct *Res = BiCrvLeastSquarePtData(Args);
        benchmark::DoNotOptimize(Res);
        IPFreeObject(Res);
    }
    IPObjectStruct *Res = BiCrvLeastSquarePtData(Args);
    Miss = Res != nullptr ? CurveMiss(Res->U.Crvs, N) : INFINITY;
    IPFreeObject(Res);
    ReportPoints(State, N, Miss);
    State.SetComplexityN(N);
    IPFreeObject(List);
    IPFreeObject(Param);
}
BENCHMARK(BM_CinterpBuiltin)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SinterpBuiltin(benchmark::State &State)
{
    const int N = static_cast<int>(State.range(0));
    IPObjectStruct *Grid = IPGenLISTObject(nullptr);
    for (int i = 0; i < N; i++) {
        IPObjectStruct *Row = IPGenLISTObject(nullptr);
        for (int j = 0; j < N; j++) {
            double P[3];
            GridPoint(i, j, N, P);
            IPListObjectInsert(Row, j, IPGenPTObject(P[0], P[1], P[2]));
        }
        IPListObjectInsert(Row, N, nullptr);
        IPListObjectInsert(Grid, i, Row);
    }
    IPListObjectInsert(Grid, N, nullptr);
    IPObjectStruct *Params = IPGenLISTObject(nullptr);
    const double Set[5] = {4, 4, 0, 0, CAGD_UNIFORM_PARAM};
    for (int k = 0; k < 5; k++)
        IPListObjectInsert(Params, k, IPGenNUMValObject(Set[k]));
    IPListObjectInsert(Params, 5, nullptr);
    void *Args[2] = {Grid, Params};
    for (auto _ : State) {
        IPObjectStruct *Res = BiSrfLeastSquarePtData(Args);
        benchmark::DoNotOptimize(Res);
        IPFreeObject(Res);
    }
    IPObjectStruct *Res = BiSrfLeastSquarePtData(Args);
    double Miss = Res != nullptr ? 0 : INFINITY;
    if (Res != nullptr) {
        double U0, U1, V0, V1;
        CagdSrfDomain(Res->U.Srfs, &U0, &U1, &V0, &V1);
        for (int i = 0; i < N; i++)
            for (int j = 0; j < N; j++) {
                double P[3], S[3];
                GridPoint(i, j, N, P);
                CagdSrfEvalE3(Res->U.Srfs, U0 + (U1 - U0) * i / (N - 1), V0 + (V1 - V0) * j / (N - 1), S);
                Miss = std::max(Miss, Dist(P, S));
            }
    }
    IPFreeObject(Res);
    ReportPoints(State, static_cast<double>(N) * N, Miss);
    State.SetComplexityN(static_cast<int64_t>(N) * N);
    IPFreeObject(Grid);
    IPFreeObject(Params);
}
BENCHMARK(BM_SinterpBuiltin)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

/* DRAW interpolating the same N curve points (no tangents). */
void BM_OcctDrawCurveInterp(benchmark::State &State)
{
    const int N = static_cast<int>(State.range(0));
    BenchOcctDrawTimed(State, [N](std::ostream &F) {
        F << "set t [lindex [time {tanginterpol c " << N;
        for (int i = 0; i < N; i++) {
            double P[3];
            CurvePoint(i, N, P);
            F << ' ' << P[0] << ' ' << P[1] << ' ' << P[2];
        }
        F << "}] 0]\nputs \"TIME_US $t\"";
    });
    ReportPoints(State, N, std::nan(""));
}
BENCHMARK(BM_OcctDrawCurveInterp)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

/* DRAW interpolating an N x N grid of samples of a bicubic patch. */
void BM_OcctDrawGridInterp(benchmark::State &State)
{
    const int N = static_cast<int>(State.range(0));
    BenchOcctDrawTimed(State, [N](std::ostream &F) {
        F << "beziersurf b 4 4";
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 4; i++)
                F << ' ' << i / 3.0 << ' ' << j / 3.0 << ' ' << 0.3 * std::sin(2.0 * i) * std::cos(1.5 * j);
        F << "\nset t [lindex [time {surfint s b " << N << ' ' << N << "}] 0]\nputs \"TIME_US $t\"";
    });
    ReportPoints(State, static_cast<double>(N) * N, std::nan(""));
}
BENCHMARK(BM_OcctDrawGridInterp)->Arg(100)->Arg(200)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
