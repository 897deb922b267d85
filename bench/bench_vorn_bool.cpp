/* Intersection curves of two polygonal spheres of about 100k triangles each,
 * the self-intersection of both merged into one object, and the union of
 * the peers' two spheres of 100,000 triangles each (bench/peers). */
#include <benchmark/benchmark.h>

#include "peers/peers_counters.h"
#include "peers/peers_spheres.h"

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

/* The peers' sphere as a polygon object of triangles with their planes. */
static IPObjectStruct *PeerSphereObject(const PeerMeshStruct &M)
{
    IPPolygonStruct *Pls = nullptr;
    for (auto It = M.T.rbegin(); It != M.T.rend(); ++It) {
        IPVertexStruct *V = nullptr;
        for (int k = 2; k >= 0; k--) {
            V = IPAllocVertex2(V);
            for (int c = 0; c < 3; c++)
                V->Coord[c] = M.P[(*It)[k]][c];
        }
        Pls = IPAllocPolygon(0, V, Pls);
        IPUpdatePolyPlane(Pls);
    }
    return IPGenPOLYObject(Pls);
}

/* The union's volume and the process's peak memory go out as counters, */
/* beside the peers' (bench/peers/peers_rows.py checks the volumes).     */
static void BM_SpheresUnion(benchmark::State &State)
{
    IPObjectStruct *A = PeerSphereObject(PeerSphereA()), *B = PeerSphereObject(PeerSphereB());
    const VrnBType Coplanar = BoolSetHandleCoplanarPoly(1);
    double Volume = 0, Polygons = 0;
    for (auto _ : State) {
        IPObjectStruct *R = BooleanOR(A, B);
        if (R == nullptr) {
            State.SkipWithError("BooleanOR gave no result");
            break;
        }
        Volume = GMPolyObjectVolume(R);
        Polygons = IPPolyListLen(R->U.Pl);
        IPFreeObject(R);
    }
    BoolSetHandleCoplanarPoly(Coplanar);
    PeerReportResult(State, Volume, Polygons);
    IPFreeObject(A);
    IPFreeObject(B);
}

BENCHMARK(BM_SpheresInter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpheresUnion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpheresSelf)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
