/* Open CASCADE beside our distance benchmarks, on the inputs of
 * peers_dist_inputs.h: GeomAPI_ProjectPointOnSurf of the query points on the
 * bicubic sheet and GeomAPI_ExtremaCurveCurve of the curve pairs (its total
 * lower distance, the curves' ends included). Each reports the sum of its
 * minima and how many queries found none. */
#include <benchmark/benchmark.h>

#include <vector>

#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include "peers_dist_inputs.h"
#include "peers_occt_ssi_pairs.h"

namespace {

// Times two minimum-distance queries, points against one sheet and curves against curves. The
// inputs become Open CASCADE geometry before the timed loop starts, so conversion costs nothing in
// the results. Each pass over the inputs adds up the distances found and counts the queries
// without an answer, and both benchmarks hand these totals to the same reporting function.
Handle(Geom_BSplineCurve) OcctCrv(const PeerDistCrv &P)
{
    TColgp_Array1OfPnt Poles(1, PeerSsiSize);
    for (int i = 0; i < PeerSsiSize; i++)
        Poles(i + 1) = gp_Pnt(P[i][0], P[i][1], P[i][2]);
    const std::vector<double> KV = PeerSsiKnots();
    const int Distinct = PeerSsiSize - PeerSsiOrder + 2;
    TColStd_Array1OfReal Knots(1, Distinct);
    TColStd_Array1OfInteger Mults(1, Distinct);
    // The flat vector repeats its end values, so reading starts at the last copy of the first one.
    // With size 8 and order 4, Distinct is 6 and entries 3 .. 8 give 0, 0.2, 0.4, 0.6, 0.8, 1,
    // with multiplicities 4, 1, 1, 1, 1, 4.
    for (int i = 0; i < Distinct; i++) {
        Knots(i + 1) = KV[PeerSsiOrder - 1 + i];
        Mults(i + 1) = i == 0 || i == Distinct - 1 ? PeerSsiOrder : 1;
    }
    return new Geom_BSplineCurve(Poles, Knots, Mults, PeerSsiOrder - 1);
}

void Report(benchmark::State &State, double Sum, long Missed)
{
    State.counters["min_sum"] = Sum;
    State.counters["missed"] = static_cast<double>(Missed);
}

void BM_OcctSrfPointDist(benchmark::State &State)
{
    const Handle(Geom_BSplineSurface) S = PeerOcctSsiSurface(PeerDistSurface());
    const auto P = PeerDistQueryPoints();
    double Sum = 0.0;
    long Missed = 0;
    for (auto _ : State) {
        // Both totals restart in each iteration, so the counters describe one pass however many
        // iterations run.
        Sum = 0.0;
        Missed = 0;
        for (const auto &p : P) {
            GeomAPI_ProjectPointOnSurf Proj(gp_Pnt(p[0], p[1], p[2]), S);
            // LowerDistance throws when there is no projection, so the count is tested first.
            if (Proj.NbPoints() > 0)
                Sum += Proj.LowerDistance();
            else
                Missed++;
        }
    }
    State.SetItemsProcessed(State.iterations() * static_cast<long>(P.size()));
    Report(State, Sum, Missed);
}
BENCHMARK(BM_OcctSrfPointDist)->Unit(benchmark::kMillisecond);

void BM_OcctCrvCrvMinimalDist(benchmark::State &State)
{
    std::vector<std::array<Handle(Geom_BSplineCurve), 2>> Crvs;
    for (const auto &Pair : PeerDistCrvPairs())
        Crvs.push_back({OcctCrv(Pair[0]), OcctCrv(Pair[1])});
    double Sum = 0.0;
    long Missed = 0;
    for (auto _ : State) {
        Sum = 0.0;
        Missed = 0;
        for (const auto &C : Crvs) {
            GeomAPI_ExtremaCurveCurve Ext(C[0], C[1]);
            gp_Pnt P1, P2;
            // A false return means there is no nearest pair, and the distance is then not asked
            // for.
            if (Ext.TotalNearestPoints(P1, P2))
                Sum += Ext.TotalLowerDistance();
            else
                Missed++;
        }
    }
    // One item is one curve pair, so the rate compares across input sizes.
    State.SetItemsProcessed(State.iterations() * static_cast<long>(Crvs.size()));
    Report(State, Sum, Missed);
}
BENCHMARK(BM_OcctCrvCrvMinimalDist)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
