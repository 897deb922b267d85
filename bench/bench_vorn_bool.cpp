/* Intersection curves of two polygonal spheres of about 100k triangles each,
 * and the self-intersection of both merged into one object. */
#include <benchmark/benchmark.h>

#include "vorn/bool_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

static IPObjectStruct *Triangles(double x, double Radius)
{
    int Old = PrimSetResolution(316);
    VrnVecType C = {x, 0.1, -0.05};
    IPObjectStruct *S = PrimGenSPHEREObject(C, Radius);
    PrimSetResolution(Old);
    IPObjectStruct *T = GMConvertPolysToTriangles(S);
    IPFreeObject(S);
    return T;
}

static void BM_SpheresInter(benchmark::State &State)
{
    IPObjectStruct *A = Triangles(0, 1), *B = Triangles(0.9, 0.8);
    long Pieces = 0;
    for (auto _ : State) {
        IPPolygonStruct *R = BoolInterPolyPoly(A->U.Pl, B->U.Pl);
        for (const IPPolygonStruct *Pl = R; Pl != nullptr; Pl = Pl->Pnext)
            Pieces += IPVrtxListLen(Pl->PVertex) - 1;
        IPFreePolygonList(R);
    }
    State.counters["triangles"] = IPPolyListLen(A->U.Pl) + IPPolyListLen(B->U.Pl);
    State.counters["pieces/run"] = benchmark::Counter((double)Pieces, benchmark::Counter::kAvgIterations);
    IPFreeObject(A);
    IPFreeObject(B);
}

static void BM_SpheresSelf(benchmark::State &State)
{
    IPObjectStruct *A = Triangles(0, 1), *B = Triangles(0.9, 0.8);
    IPGetLastPoly(A->U.Pl)->Pnext = B->U.Pl;
    B->U.Pl = nullptr;
    for (auto _ : State)
        IPFreeObject(BooleanSELF(A));
    State.counters["triangles"] = IPPolyListLen(A->U.Pl);
    IPFreeObject(A);
    IPFreeObject(B);
}

BENCHMARK(BM_SpheresInter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpheresSelf)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
