/* Distance queries: a point's nearest point on a bicubic B-spline surface
 * (SRFPTDST's kernel call), the minimal distance of two cubic B-spline
 * curves in space (MINDIST2FF's), and a curve-point query on a 100-span
 * cubic with and without a prepared handle (CRVPTDST with Prep 1 and 0). */
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_dist.h"
#include "vorn/mvar_zeros.h"

namespace {

/* A cubic B-spline of Spans spans through pseudo-random points. */
CagdCrvStruct *Cubic(int Spans, unsigned Seed)
{
    std::mt19937 Rng(Seed);
    std::uniform_real_distribution<double> U(0.0, 10.0);
    CagdCrvStruct *C = BspCrvNew(Spans + 3, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(Spans + 3, 4, C->KnotVector);
    for (int i = 0; i < Spans + 3; i++)
        for (int c = 1; c <= 3; c++)
            C->Points[c][i] = U(Rng);
    return C;
}

/* A bicubic B-spline of 8 x 8 control points, a height field with noise. */
CagdSrfStruct *Bicubic(unsigned Seed)
{
    std::mt19937 Rng(Seed);
    std::uniform_real_distribution<double> U(-1.0, 1.0);
    CagdSrfStruct *S = BspSrfNew(8, 8, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(8, 4, S->UKnotVector);
    BspKnotUniformOpen(8, 4, S->VKnotVector);
    for (int j = 0; j < 8; j++)
        for (int i = 0; i < 8; i++) {
            S->Points[1][i + 8 * j] = i + 0.2 * U(Rng);
            S->Points[2][i + 8 * j] = j + 0.2 * U(Rng);
            S->Points[3][i + 8 * j] = U(Rng);
        }
    return S;
}

std::vector<std::array<double, 3>> Points(int n, double Lo, double Hi)
{
    std::mt19937 Rng(5);
    std::uniform_real_distribution<double> U(Lo, Hi);
    std::vector<std::array<double, 3>> P(n);
    for (auto &p : P)
        p = {U(Rng), U(Rng), U(Rng)};
    return P;
}

void BM_SrfPointDist(benchmark::State &State)
{
    CagdSrfStruct *S = Bicubic(3);
    const auto P = Points(100, 0.0, 7.0);
    for (auto _ : State)
        for (const auto &p : P) {
            CagdUVType UV;
            benchmark::DoNotOptimize(MvarDistSrfPoint(S, nullptr, p.data(), false, true, 1e-10, 1e-12, nullptr, UV));
        }
    State.SetItemsProcessed(State.iterations() * static_cast<long>(P.size()));
    CagdSrfFree(S);
}
BENCHMARK(BM_SrfPointDist)->Unit(benchmark::kMillisecond);

void BM_CrvCrvMinimalDist(benchmark::State &State)
{
    std::vector<CagdCrvStruct *> A, B;
    for (unsigned k = 0; k < 20; k++) {
        A.push_back(Cubic(5, 2 * k));
        B.push_back(Cubic(5, 2 * k + 1));
    }
    for (auto _ : State)
        for (size_t k = 0; k < A.size(); k++) {
            CagdRType D;
            MvarPtFree(MvarCrvCrvMinimalDist(A[k], B[k], &D, true, 1e-10));
        }
    State.SetItemsProcessed(State.iterations() * static_cast<long>(A.size()));
    for (size_t k = 0; k < A.size(); k++) {
        CagdCrvFree(A[k]);
        CagdCrvFree(B[k]);
    }
}
BENCHMARK(BM_CrvCrvMinimalDist)->Unit(benchmark::kMillisecond);

/* Prepared (1) or not (0). */
void BM_CrvPointDist(benchmark::State &State)
{
    CagdCrvStruct *C = Cubic(100, 9);
    MvarPtDistPrepStruct *H = State.range(0) != 0 ? SymbDistCrvPointPrep(C) : nullptr;
    const auto P = Points(100, -2.0, 12.0);
    for (auto _ : State)
        for (const auto &p : P)
            benchmark::DoNotOptimize(SymbDistCrvPoint(C, H, p.data(), true, 1e-10));
    State.SetItemsProcessed(State.iterations() * static_cast<long>(P.size()));
    SymbDistCrvPointFree(H);
    CagdCrvFree(C);
}
BENCHMARK(BM_CrvPointDist)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
