/* Accuracy against time of the curve offset: the planar cubic B-spline  */
/* of 50 spans of peers_offset_wave.h offset by 0.1 at tolerances 1e-2 ..  */
/* 1e-6. Each row counts the                                                */
/* offset's control points and its error, the largest | distance to the    */
/* curve - 0.1 | (the exact point-curve distance) at 10,000 samples, which  */
/* must stay below the tolerance; the points should grow no faster than    */
/* tol^(-1/4).                                                              */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "peers/peers_offset_wave.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_dist.h"
#include "vorn/symb_offset.h"

namespace {

CagdCrvStruct *Wave()
{
    CagdCrvStruct *Crv = BspCrvNew(PeerWaveLength, PeerWaveOrder, CAGD_PT_E2_TYPE);
    for (int i = 0; i < Crv->Length; i++) {
        Crv->Points[1][i] = PeerWaveX(i);
        Crv->Points[2][i] = PeerWaveY(i);
    }
    const std::vector<double> K = PeerWaveKnots();
    std::copy(K.begin(), K.end(), Crv->KnotVector);
    return Crv;
}

double OffsetError(const CagdCrvStruct *Crv, const CagdCrvStruct *Off)
{
    MvarPtDistPrepStruct *H = SymbDistCrvPointPrep(Crv);
    double t0, t1, Worst = 0;
    CagdCrvDomain(Off, &t0, &t1);
    for (int k = 0; k < PeerWaveSamples; k++) {
        CagdRType P[3] = {0, 0, 0}, Q[3] = {0, 0, 0};
        CagdCrvEvalE3(Off, t0 + (t1 - t0) * k / (PeerWaveSamples - 1.0), P);
        const CagdPType Pt = {P[0], P[1], P[2]};
        CagdCrvEvalE3(Crv, SymbDistCrvPoint(Crv, H, Pt, true, 1e-12), Q);
        Worst = std::max(Worst, std::fabs(std::hypot(P[0] - Q[0], P[1] - Q[1]) - PeerWaveOffset));
    }
    SymbDistCrvPointFree(H);
    return Worst;
}

/* Arg: the tolerance's negative exponent. */
void BM_CrvOffsetAccuracy(benchmark::State &State)
{
    const double Tol = std::pow(10.0, -static_cast<double>(State.range(0)));
    CagdCrvStruct *Crv = Wave(), *Last = nullptr;
    for (auto _ : State) {
        CagdCrvFree(Last);
        Last = SymbCrvSubdivOffset(Crv, PeerWaveOffset, Tol, false);
        if (Last == nullptr) {
            State.SkipWithError("the offset failed");
            break;
        }
        benchmark::DoNotOptimize(Last->Points[1][0]);
    }
    if (Last != nullptr) {
        State.counters["points"] = Last->Length;
        State.counters["error"] = OffsetError(Crv, Last);
        State.counters["error/tol"] = State.counters["error"] / Tol;
    }
    CagdCrvFree(Last);
    CagdCrvFree(Crv);
}
BENCHMARK(BM_CrvOffsetAccuracy)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
