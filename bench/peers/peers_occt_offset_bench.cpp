/* Open CASCADE beside our curve-offset benchmark: GeomConvert_ApproxCurve */
/* (C2, cubic, as many segments as it needs) of the Geom_OffsetCurve of   */
/* the wave of peers_offset_wave.h, by 0.1 along T x Z (its right, as      */
/* ours), at the same tolerances; counted and measured as ours is.          */
#include <benchmark/benchmark.h>

#include <Geom_BSplineCurve.hxx>
#include <Geom_OffsetCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Dir.hxx>

#include <algorithm>
#include <cmath>

#include "peers_offset_wave.h"

namespace {

// Approximates an offset of the wave curve by a cubic B-spline at a tolerance taken from the
// benchmark argument, then measures how good the result is. Only the approximation is timed. The
// last curve outlives the loop, and its samples are projected back onto the wave to compare their
// distance with the nominal offset.
Handle(Geom_BSplineCurve) OcctWave()
{
    TColgp_Array1OfPnt Poles(1, PeerWaveLength);
    for (int i = 0; i < PeerWaveLength; i++)
        Poles(i + 1) = gp_Pnt(PeerWaveX(i), PeerWaveY(i), 0);
    const int Spans = PeerWaveLength - PeerWaveOrder + 1;
    TColStd_Array1OfReal Knots(1, Spans + 1);
    TColStd_Array1OfInteger Mults(1, Spans + 1);
    // With length 53 and order 4 there are 50 spans, so knots run 0 .. 50. Multiplicities 4 + 49 +
    // 4 sum to 57, which is length + order.
    for (int i = 0; i <= Spans; i++) {
        Knots(i + 1) = i;
        Mults(i + 1) = i == 0 || i == Spans ? PeerWaveOrder : 1;
    }
    return new Geom_BSplineCurve(Poles, Knots, Mults, PeerWaveOrder - 1);
}

void BM_OcctCrvOffsetAccuracy(benchmark::State &State)
{
    // The argument is a negated decimal exponent: 2 gives 0.01 and 6 gives 0.000001.
    const double Tol = std::pow(10.0, -static_cast<double>(State.range(0)));
    Handle(Geom_BSplineCurve) Wave = OcctWave();
    Handle(Geom_OffsetCurve) Off = new Geom_OffsetCurve(Wave, PeerWaveOffset, gp_Dir(0, 0, 1));
    Handle(Geom_BSplineCurve) Last;
    for (auto _ : State) {
        GeomConvert_ApproxCurve Approx(Off, Tol, GeomAbs_C2, 10000, 3);
        if (!Approx.HasResult()) {
            State.SkipWithError("no approximation");
            // Returning, not just leaving the loop, matters because Last may still be null and is
            // dereferenced below.
            return;
        }
        Last = Approx.Curve();
        benchmark::DoNotOptimize(Last->NbPoles());
    }
    double Worst = 0;
    for (int k = 0; k < PeerWaveSamples; k++) {
        // Dividing by the sample count less one puts k = 0 on the first parameter and the final
        // sample on the last, so both ends are measured.
        const double t =
            Last->FirstParameter() + (Last->LastParameter() - Last->FirstParameter()) * k / (PeerWaveSamples - 1.0);
        GeomAPI_ProjectPointOnCurve Proj(Last->Value(t), Wave);
        // The error is the deviation from the nominal distance on either side: a projection at
        // 0.1003 counts as 0.0003.
        if (Proj.NbPoints() > 0)
            Worst = std::max(Worst, std::fabs(Proj.LowerDistance() - PeerWaveOffset));
    }
    State.counters["points"] = Last->NbPoles();
    State.counters["error"] = Worst;
    // A ratio of at most 1 means that the sampled error stayed within the requested tolerance.
    State.counters["error/tol"] = Worst / Tol;
}
BENCHMARK(BM_OcctCrvOffsetAccuracy)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
