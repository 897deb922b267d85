/* Triangles per second tessellating a bicubic 16 x 16 B-spline surface, */
/* plain and trimmed.                                                     */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_convert.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/trim_lib.h"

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
    /* Every benchmark of the file reports the same counters (CSV output); */
    /* these polygons are triangles.                                        */
    State.counters["polygons/s"] = benchmark::Counter((double) Triangles, benchmark::Counter::kIsRate);
    CagdSrfFree(Srf);
}

BENCHMARK(BM_Bicubic16Triangles)->Args({ 64, 0 })->Args({ 256, 0 })->Args({ 64, 1 })->Unit(benchmark::kMillisecond);

/* The same surface trimmed by a disk with eight round holes. Arg: fineness. */
static void BM_Bicubic16TrimmedTriangles(benchmark::State &State)
{
    CagdSrfStruct *Srf = Bicubic16();
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    const CagdRType Cu = (U0 + U1) / 2, Cv = (V0 + V1) / 2, S = std::min(U1 - U0, V1 - V0);
    CagdPtStruct C = { NULL, NULL, { Cu, Cv, 0.0 } };
    TrimCrvStruct *Loops = TrimCrvNew(TrimCrvSegNew(BspCrvCreateCircle(&C, 0.48 * S), NULL));
    for (int k = 0; k < 8; k++) {
        CagdPtStruct H = { NULL, NULL, { Cu + 0.3 * S * std::cos(k * M_PI / 4), Cv + 0.3 * S * std::sin(k * M_PI / 4), 0 } };
        TrimCrvStruct *Hole = TrimCrvNew(TrimCrvSegNew(BspCrvCreateCircle(&H, 0.07 * S), NULL));
        Hole -> Pnext = Loops;
        Loops = Hole;
    }
    TrimSrfStruct *Trim = TrimSrfNew(Srf, Loops, 1);
    const double Fineness = (double) State.range(0);
    long Polygons = 0;
    IPFreePolygonList(TrimSrf2Polygons(Trim, Fineness, 0, 1, 0));
    for (auto _ : State) {
        IPPolygonStruct *Pls = TrimSrf2Polygons(Trim, Fineness, 0, 1, 0);
        Polygons += IPPolyListLen(Pls);
        State.PauseTiming();
        IPFreePolygonList(Pls);
        State.ResumeTiming();
    }
    State.counters["polygons/s"] = benchmark::Counter((double) Polygons, benchmark::Counter::kIsRate);
    TrimSrfFree(Trim);
}

BENCHMARK(BM_Bicubic16TrimmedTriangles)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
