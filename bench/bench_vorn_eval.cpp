/* Single-threaded evaluation throughput of curves and surfaces: a bicubic
 * 16 x 16 B-spline surface (points and points with first partials, each
 * polynomial and rational), bicubic nets of 8^2 to 128^2 points (a point
 * costs the same on each) and a cubic curve. Reported as items (points) per
 * second. */
#include <benchmark/benchmark.h>

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"

namespace {

// Builds an n x n net of order 4 in both directions, so n must be at least 4 and there are n - 3
// spans each way: 13 for the default 16. The caller frees the surface.
CagdSrfStruct *BicubicSrf(bool Rational, int n = 16)
{
    CagdSrfStruct *Srf = BspSrfNew(n, n, 4, 4, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 4, Srf->UKnotVector);
    BspKnotUniformOpen(n, 4, Srf->VKnotVector);
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            // The u index runs fastest in the flat point arrays: with n = 16, i = 2 and j = 3 give
            // k = 50.
            const int k = i + j * n;
            // Weights stay within 0.7 and 1.3, so the denominator of the rational surface cannot
            // vanish.
            const double w = Rational ? 1.0 + 0.3 * std::sin(0.7 * k) : 1.0;
            if (Rational)
                Srf->Points[0][k] = w;
            // Coordinates are stored multiplied by their weight, so dividing by w gives the same
            // control points as the polynomial net; w is 1 there.
            Srf->Points[1][k] = i * w;
            Srf->Points[2][k] = j * w;
            Srf->Points[3][k] = std::sin(0.4 * i) * std::cos(0.3 * j) * w;
        }
    return Srf;
}

/* Walks a 1000 x 1000 grid of the domain, one point per iteration. */
template <typename EvalF> void SrfLoop(benchmark::State &State, const CagdSrfStruct *Srf, EvalF Eval)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const int N = 1000;
    // Dividing by N - 1 puts the last sample of a row on the end of the domain, up to rounding,
    // not one step short of it.
    const double du = (u1 - u0) / (N - 1), dv = (v1 - v0) / (N - 1);
    int i = 0, j = 0;
    for (auto _ : State) {
        Eval(u0 + i * du, v0 + j * dv);
        // u moves fastest: iteration 1000 is at i = 0, j = 1. After 1,000,000 points both indices
        // are back at 0, so any iteration count stays inside the domain.
        if (++i == N) {
            i = 0;
            j = j + 1 == N ? 0 : j + 1;
        }
    }
    State.SetItemsProcessed(State.iterations());
}

void BM_SrfPoint(benchmark::State &State)
{
    CagdSrfStruct *Srf = BicubicSrf(false);
    CagdRType R[CAGD_MAX_PT_SIZE];
    SrfLoop(State, Srf, [&](double u, double v) {
        CagdSrfEvalToData(Srf, u, v, R);
        benchmark::DoNotOptimize(R[1]);
    });
    CagdSrfFree(Srf);
}

void BM_SrfPointAndPartials(benchmark::State &State)
{
    CagdSrfStruct *Srf = BicubicSrf(false);
    CagdRType D[3][3];
    SrfLoop(State, Srf, [&](double u, double v) {
        // Order 1 asks for the first partials along with the point, hence three rows of three
        // coordinates in D.
        CagdSrfEvalDerivsE3(Srf, u, v, 1, D);
        benchmark::DoNotOptimize(D[2][2]);
    });
    CagdSrfFree(Srf);
}

void BM_SrfRationalPoint(benchmark::State &State)
{
    CagdSrfStruct *Srf = BicubicSrf(true);
    CagdRType R[CAGD_MAX_PT_SIZE];
    SrfLoop(State, Srf, [&](double u, double v) {
        CagdSrfEvalToData(Srf, u, v, R);
        benchmark::DoNotOptimize(R[1]);
    });
    CagdSrfFree(Srf);
}

void BM_SrfRationalPointAndPartials(benchmark::State &State)
{
    CagdSrfStruct *Srf = BicubicSrf(true);
    CagdRType D[3][3];
    SrfLoop(State, Srf, [&](double u, double v) {
        CagdSrfEvalDerivsE3(Srf, u, v, 1, D);
        benchmark::DoNotOptimize(D[2][2]);
    });
    CagdSrfFree(Srf);
}

/* Arg: the net's points along each direction. */
void BM_SrfPointNet(benchmark::State &State)
{
    // The sample grid stays at 1000 x 1000 whatever the net size, so a larger net gets fewer
    // samples per span.
    CagdSrfStruct *Srf = BicubicSrf(false, static_cast<int>(State.range(0)));
    CagdRType R[CAGD_MAX_PT_SIZE];
    SrfLoop(State, Srf, [&](double u, double v) {
        CagdSrfEvalToData(Srf, u, v, R);
        benchmark::DoNotOptimize(R[1]);
    });
    CagdSrfFree(Srf);
}

void BM_CrvPoint(benchmark::State &State)
{
    const int n = 16;
    CagdCrvStruct *Crv = BspCrvNew(n, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 4, Crv->KnotVector);
    for (int i = 0; i < n; i++) {
        Crv->Points[1][i] = i;
        Crv->Points[2][i] = std::sin(0.5 * i);
        Crv->Points[3][i] = std::cos(0.5 * i);
    }
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    const int N = 100000;
    // As in SrfLoop, N - 1 steps reach from t0 to t1, and the index wraps to t0 after N points.
    const double dt = (t1 - t0) / (N - 1);
    CagdRType R[CAGD_MAX_PT_SIZE];
    int i = 0;
    for (auto _ : State) {
        CagdCrvEvalToData(Crv, t0 + i * dt, R);
        benchmark::DoNotOptimize(R[1]);
        i = i + 1 == N ? 0 : i + 1;
    }
    State.SetItemsProcessed(State.iterations());
    CagdCrvFree(Crv);
}

} // namespace

BENCHMARK(BM_SrfPoint);
BENCHMARK(BM_SrfPointAndPartials);
BENCHMARK(BM_SrfRationalPoint);
BENCHMARK(BM_SrfRationalPointAndPartials);
// Doubling from 8 to 128 gives five nets: 8, 16, 32, 64 and 128 points a side.
BENCHMARK(BM_SrfPointNet)->RangeMultiplier(2)->Range(8, 128);
BENCHMARK(BM_CrvPoint);
BENCHMARK_MAIN();
