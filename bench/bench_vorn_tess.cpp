/* Triangles per second tessellating a bicubic 16 x 16 B-spline surface, */
/* plain and trimmed, and the adaptive tessellation beside Open CASCADE's */
/* mesher (DRAW's incmesh) on the same surface at the same tolerances.    */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench_occt_draw.h"
#include "vorn/attribut.h"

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
    BspKnotUniformOpen(16, 4, Srf->UKnotVector);
    BspKnotUniformOpen(16, 4, Srf->VKnotVector);
    for (int j = 0; j < 16; j++)
        for (int i = 0; i < 16; i++) {
            int k = i + j * 16;
            Srf->Points[1][k] = i;
            Srf->Points[2][k] = j;
            Srf->Points[3][k] = std::sin(i * 0.6) * std::cos(j * 0.4);
        }
    return Srf;
}

/* Arg 0: fineness; arg 1: UV attributes on the vertices. */
static void BM_Bicubic16Triangles(benchmark::State &State)
{
    CagdSrfStruct *Srf = Bicubic16();
    int OldTri = IPSurface2PolygonsGenTriOnly(1);
    const double Fineness = (double)State.range(0);
    const int UV = (int)State.range(1);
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
    State.counters["polygons/s"] = benchmark::Counter((double)Triangles, benchmark::Counter::kIsRate);
    CagdSrfFree(Srf);
}

BENCHMARK(BM_Bicubic16Triangles)->Args({64, 0})->Args({256, 0})->Args({64, 1})->Unit(benchmark::kMillisecond);

/* The same surface trimmed by a disk with eight round holes. Arg: fineness. */
static void BM_Bicubic16TrimmedTriangles(benchmark::State &State)
{
    CagdSrfStruct *Srf = Bicubic16();
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    const CagdRType Cu = (U0 + U1) / 2, Cv = (V0 + V1) / 2, S = std::min(U1 - U0, V1 - V0);
    CagdPtStruct C = {NULL, NULL, {Cu, Cv, 0.0}};
    TrimCrvStruct *Loops = TrimCrvNew(TrimCrvSegNew(BspCrvCreateCircle(&C, 0.48 * S), NULL));
    for (int k = 0; k < 8; k++) {
        CagdPtStruct H = {
            NULL, NULL, {Cu + 0.3 * S * std::cos(k * M_PI / 4), Cv + 0.3 * S * std::sin(k * M_PI / 4), 0}};
        TrimCrvStruct *Hole = TrimCrvNew(TrimCrvSegNew(BspCrvCreateCircle(&H, 0.07 * S), NULL));
        Hole->Pnext = Loops;
        Loops = Hole;
    }
    TrimSrfStruct *Trim = TrimSrfNew(Srf, Loops, 1);
    const double Fineness = (double)State.range(0);
    long Polygons = 0;
    IPFreePolygonList(TrimSrf2Polygons(Trim, Fineness, 0, 1, 0));
    for (auto _ : State) {
        IPPolygonStruct *Pls = TrimSrf2Polygons(Trim, Fineness, 0, 1, 0);
        Polygons += IPPolyListLen(Pls);
        State.PauseTiming();
        IPFreePolygonList(Pls);
        State.ResumeTiming();
    }
    State.counters["polygons/s"] = benchmark::Counter((double)Polygons, benchmark::Counter::kIsRate);
    TrimSrfFree(Trim);
}

BENCHMARK(BM_Bicubic16TrimmedTriangles)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

/* Trimmed surfaces from n circular contours (32-gons) on a square grid of */
/* the bicubic's domain: one region per disk plus the domain with n holes. */
/* Arg: n. The time per contour should grow about as log n.               */
static void BM_TrimSrfsFromCircles(benchmark::State &State)
{
    CagdSrfStruct *Srf = Bicubic16();
    const int n = (int)State.range(0), Side = (int)std::ceil(std::sqrt((double)n));
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    const double Du = (U1 - U0) / Side, Dv = (V1 - V0) / Side;
    IPPolygonStruct *Cntrs = NULL;
    for (int k = 0; k < n; k++) {
        IPVertexStruct *Vs = NULL;
        for (int i = 32; i >= 0; i--) {
            Vs = IPAllocVertex2(Vs);
            const double a = 2 * M_PI * (i % 32) / 32;
            Vs->Coord[0] = U0 + Du * (k % Side + 0.5 + 0.3 * std::cos(a));
            Vs->Coord[1] = V0 + Dv * (k / Side + 0.5 + 0.3 * std::sin(a));
            Vs->Coord[2] = 0;
        }
        Cntrs = IPAllocPolygon(0, Vs, Cntrs);
    }
    long Regions = 0;
    for (auto _ : State) {
        TrimSrfStruct *T = TrimSrfsFromContours(Srf, Cntrs);
        Regions += CagdListLength(T);
        State.PauseTiming();
        TrimSrfFreeList(T);
        State.ResumeTiming();
    }
    State.counters["polygons/s"] = benchmark::Counter((double)Regions, benchmark::Counter::kIsRate);
    State.SetComplexityN(n);
    IPFreePolygonList(Cntrs);
    CagdSrfFree(Srf);
}

BENCHMARK(BM_TrimSrfsFromCircles)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

/* The tolerances of the comparison (absolute; the surface spans 15 x 15). */
constexpr double MESH_TOLS[] = {1e-2, 1e-3, 3e-4};

struct MeshResult {
    long Triangles = 0;
    double Deviation = 0.0;
};

/* Our triangles per tolerance index, for the peer's label. */
static std::map<long, MeshResult> &OurMeshes()
{
    static std::map<long, MeshResult> M;
    return M;
}

/* Largest distance between the surface and its triangles, from the UVs, */
/* at every triangle's centroid and edge midpoints.                       */
static double TriangleDeviation(const CagdSrfStruct *Srf, const IPPolygonStruct *Pls, long &Triangles)
{
    static const double W[4][3] = {{0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {1 / 3.0, 1 / 3.0, 1 / 3.0}};
    double Worst = 0.0;
    Triangles = 0;
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext) {
        const IPVertexStruct *V[3] = {Pl->PVertex, Pl->PVertex->Pnext, Pl->PVertex->Pnext->Pnext};
        for (const auto &w : W) {
            double u = 0, v = 0, P[3] = {0, 0, 0}, E[3], d = 0;
            for (int k = 0; k < 3; k++) {
                const VrnRType *UV = AttrIDGetUVAttrib(V[k]->Attr, IP_ATTR_ID_UV);
                u += w[k] * UV[0];
                v += w[k] * UV[1];
                for (int c = 0; c < 3; c++)
                    P[c] += w[k] * V[k]->Coord[c];
            }
            CagdSrfEvalE3(Srf, u, v, E);
            for (int c = 0; c < 3; c++)
                d += (E[c] - P[c]) * (E[c] - P[c]);
            Worst = std::max(Worst, std::sqrt(d));
        }
        Triangles++;
    }
    return Worst;
}

/* Our adaptive tessellation at MESH_TOLS[arg] into triangles with UVs;   */
/* the label gives the triangles and the deviation they reach.            */
static void BM_AdaptiveBesideOcct(benchmark::State &State)
{
    CagdSrfStruct *Srf = Bicubic16();
    int OldTri = IPSurface2PolygonsGenTriOnly(1);
    const double Tol = MESH_TOLS[State.range(0)];
    long Triangles = 0;
    for (auto _ : State) {
        IPPolygonStruct *Pls = IPSurface2Polygons(Srf, 0, Tol, 1, 1, 1);
        State.PauseTiming();
        Triangles += IPPolyListLen(Pls);
        MeshResult &R = OurMeshes()[State.range(0)];
        R.Deviation = TriangleDeviation(Srf, Pls, R.Triangles);
        IPFreePolygonList(Pls);
        State.ResumeTiming();
    }
    IPSurface2PolygonsGenTriOnly(OldTri);
    State.counters["polygons/s"] = benchmark::Counter((double)Triangles, benchmark::Counter::kIsRate);
    const MeshResult &R = OurMeshes()[State.range(0)];
    char Label[96];
    std::snprintf(Label, sizeof(Label), "tol %g: %ld triangles, deviation %.3g", Tol, R.Triangles, R.Deviation);
    State.SetLabel(Label);
    CagdSrfFree(Srf);
}
BENCHMARK(BM_AdaptiveBesideOcct)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

/* DRAW's incmesh of the same surface as a face at the same deflection;    */
/* the label gives its triangles and the deflection it reports reaching   */
/* (its own measure, which counts the boundary polygons too), and ours     */
/* beside them (our triangles over its).                                   */
static void BM_OcctIncmesh(benchmark::State &State)
{
    const double Tol = MESH_TOLS[State.range(0)];
    long Triangles = 0;
    double Deflection = -1;
    BenchOcctDrawTimed(
        State,
        [Tol](std::ostream &F) {
            /* Knots 0..13, the ends fourfold; poles row by row along u. */
            F << "bsplinesurf s";
            for (int d = 0; d < 2; d++) {
                F << " 3 14";
                for (int k = 0; k < 14; k++)
                    F << " " << k << " " << (k == 0 || k == 13 ? 4 : 1);
            }
            for (int j = 0; j < 16; j++)
                for (int i = 0; i < 16; i++)
                    F << " " << i << " " << j << " " << std::sin(i * 0.6) * std::cos(j * 0.4) << " 1";
            F << "\nmkface f s\n"
              << "set t0 [clock microseconds]\n"
              << "incmesh f " << Tol << "\n"
              << "set t1 [clock microseconds]\n"
              << "puts \"TIME_US [expr {$t1 - $t0}]\"\n"
              << "puts [trinfo f]\n";
        },
        [&](const std::string &Line) {
            long n;
            double d;
            if (Line.find(" triangles.") != std::string::npos && std::sscanf(Line.c_str(), " %ld", &n) == 1)
                Triangles = n;
            if (std::sscanf(Line.c_str(), "Maximal deflection %lf", &d) == 1)
                Deflection = d;
        });
    State.counters["polygons/s"] =
        benchmark::Counter((double)Triangles * State.iterations(), benchmark::Counter::kIsRate);
    char Label[160];
    auto Ours = OurMeshes().find(State.range(0));
    if (Ours != OurMeshes().end() && Triangles > 0)
        std::snprintf(Label, sizeof(Label), "tol %g: %ld triangles, deflection %.3g; ours/peer triangles %.2f", Tol,
                      Triangles, Deflection, (double)Ours->second.Triangles / Triangles);
    else
        std::snprintf(Label, sizeof(Label), "tol %g: %ld triangles, deflection %.3g", Tol, Triangles, Deflection);
    State.SetLabel(Label);
}
BENCHMARK(BM_OcctIncmesh)->DenseRange(0, 2)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
