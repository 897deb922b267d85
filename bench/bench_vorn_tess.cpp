/* Triangles per second tessellating a bicubic 16 x 16 B-spline surface. */
#include <benchmark/benchmark.h>

#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

static CagdSrfStruct *Bicubic16()
{
    CagdSrfStruct *Srf = BspSrfNew(16, 16, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(16, 4, Srf -> UKnotVector);
    BspKnotUniformOpen(16, 4, Srf -> VKnotVector);
    for (int j = 0; j < 16; j++)
        for (int i = 0; i < 16; i++) {
            int k = i + j * 16;
            Srf -> Points[1][k] = i;
            Srf -> Points[2][k] = j;
            Srf -> Points[3][k] = std::sin(i * 0.6) * std::cos(j * 0.4);
        }
    return Srf;
}

/* Arg 0: fineness; arg 1: UV attributes on the vertices. */
static void BM_Bicubic16Triangles(benchmark::State &State)
{
    CagdSrfStruct *Srf = Bicubic16();
    int OldTri = IPSurface2PolygonsGenTriOnly(1);
    const double Fineness = (double) State.range(0);
    const int UV = (int) State.range(1);
    long Triangles = 0;
    /* Untimed: the first call maps the records' memory, later ones reuse it. */
    IPFreePolygonList(IPSurface2Polygons(Srf, 0, Fineness, UV, 1, 0));
    for (auto _ : State) {
        IPPolygonStruct *Pls = IPSurface2Polygons(Srf, 0, Fineness, UV, 1, 0);
        Triangles += IPPolyListLen(Pls);
        State.PauseTiming();
        IPFreePolygonList(Pls);
        State.ResumeTiming();
    }
    IPSurface2PolygonsGenTriOnly(OldTri);
    State.counters["triangles/s"] = benchmark::Counter((double) Triangles, benchmark::Counter::kIsRate);
    CagdSrfFree(Srf);
}

BENCHMARK(BM_Bicubic16Triangles)->Args({ 64, 0 })->Args({ 256, 0 })->Args({ 64, 1 })->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
