/* Parabolic lines and umbilics of a bicubic 8 x 8 surface, with the
 * largest residual of their defining equations (|K| at the lines' points,
 * |k1 - k2| at the umbilics, from the point evaluator of curvature), the
 * orthogonal projection of a 50-span curve onto it in (u, v), and the
 * bi-tangent planes of two unit spheres, with the largest distance of the
 * contact points from the circles the planes touch along. */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_crv_proj.h"
#include "vorn/mvar_dist.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_srf_crvtr.h"
#include "vorn/symb_lib.h"
#include "vorn/user_lib.h"

#include "bench_vorn_surfaces.h"

namespace {

void BM_SrfParabolicLines(benchmark::State &State)
{
    CagdSrfStruct *Srf = BenchBicubic(8, 0.3);
    double Residual = 0.0;
    int Points = 0;
    for (auto _ : State) {
        IPObjectStruct *Lines = UserSrfParabolicLines(Srf, 0.001, 0.01, 1e-12, 0, 0);
        Residual = 0.0;
        Points = 0;
        const IPPolygonStruct *First = nullptr;
        if (Lines != nullptr)
            First = Lines->U.Pl;
        for (const IPPolygonStruct *Pl = First; Pl != nullptr; Pl = Pl->Pnext)
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, Points++) {
                CagdRType k1, k2;
                CagdVType D1, D2;
                if (SymbEvalSrfCurvature(Srf, V->Coord[0], V->Coord[1], false, &k1, &k2, D1, D2))
                    Residual = std::max(Residual, std::fabs(k1 * k2));
            }
        IPFreeObject(Lines);
    }
    State.counters["points"] = Points;
    State.counters["max|K|"] = Residual;
    CagdSrfFree(Srf);
}
BENCHMARK(BM_SrfParabolicLines)->Unit(benchmark::kMillisecond);

void BM_SrfUmbilicalPts(benchmark::State &State)
{
    CagdSrfStruct *Srf = BenchBicubic(8, 0.3);
    double Residual = 0.0;
    int Points = 0;
    for (auto _ : State) {
        MvarPtStruct *Pts = UserSrfUmbilicalPts(Srf, 1e-3, 1e-10);
        Residual = 0.0;
        Points = 0;
        for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext, Points++) {
            CagdRType k1, k2;
            CagdVType D1, D2;
            if (SymbEvalSrfCurvature(Srf, p->Pt[0], p->Pt[1], false, &k1, &k2, D1, D2))
                Residual = std::max(Residual, std::fabs(k1 - k2));
        }
        MvarPtFreeList(Pts);
    }
    State.counters["umbilics"] = Points;
    State.counters["max|k1-k2|"] = Residual;
    CagdSrfFree(Srf);
}
BENCHMARK(BM_SrfUmbilicalPts)->Unit(benchmark::kMillisecond);

/* A cubic of 50 spans across the surface, 2 above it. */
CagdCrvStruct *FiftySpanCurve()
{
    const int n = 53;
    CagdCrvStruct *Crv = BspCrvNew(n, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 4, Crv->KnotVector);
    for (int i = 0; i < n; i++) {
        const double s = i / (n - 1.0);
        Crv->Points[1][i] = 0.5 + 9 * s;
        Crv->Points[2][i] = 5 + 3 * std::sin(6 * s);
        Crv->Points[3][i] = 2;
    }
    return Crv;
}

void BM_CrvOrthoProjOnSrf(benchmark::State &State)
{
    CagdSrfStruct *Srf = BenchBicubic(8, 0.3);
    CagdCrvStruct *Crv = FiftySpanCurve();
    int Points = 0;
    for (auto _ : State) {
        MvarPolylineStruct *Polys = MvarMVOrthoCrvProjOnSrf(Crv, Srf, 0.01);
        Points = 0;
        for (const MvarPolylineStruct *P = Polys; P != nullptr; P = P->Pnext)
            for (const MvarPtStruct *p = P->Pl; p != nullptr; p = p->Pnext)
                Points++;
        MvarPolylineFreeList(Polys);
    }
    State.counters["points"] = Points;
    CagdCrvFree(Crv);
    CagdSrfFree(Srf);
}
BENCHMARK(BM_CrvOrthoProjOnSrf)->Unit(benchmark::kMillisecond);

/* The same curve's 10,000 samples projected one by one, nearest points of */
/* a prepared surface: the projection should be within twice this.       */
void BM_CrvSamplesNearestOnSrf(benchmark::State &State)
{
    CagdSrfStruct *Srf = BenchBicubic(8, 0.3);
    CagdCrvStruct *Crv = FiftySpanCurve();
    MvarPtDistPrepStruct *H = MvarDistSrfPointPrep(Srf);
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    for (auto _ : State)
        for (int i = 0; i < 10000; i++) {
            CagdRType P[3], D;
            CagdUVType UV;
            CagdCrvEvalE3(Crv, t0 + (t1 - t0) * i / 9999.0, P);
            MvarDistSrfPoint(Srf, H, P, false, true, 1e-10, 1e-12, &D, UV);
            benchmark::DoNotOptimize(D);
        }
    MvarDistSrfPointFree(H);
    CagdCrvFree(Crv);
    CagdSrfFree(Srf);
}
BENCHMARK(BM_CrvSamplesNearestOnSrf)->Unit(benchmark::kMillisecond);

void BM_SrfBiTangentsOfSpheres(benchmark::State &State)
{
    /* Unit spheres about the origin and (4, 0, 0): planes touching both */
    /* on one side along x = 0 and x = 4, across along x = 1/2, x = 7/2.  */
    const CagdVType C1 = {0, 0, 0}, C2 = {4, 0, 0};
    CagdSrfStruct *S1 = CagdPrimSphereSrf(C1, 1, true), *S2 = CagdPrimSphereSrf(C2, 1, true);
    MvarMVStruct *M1 = MvarCnvrtSrfToMV(S1), *M2 = MvarCnvrtSrfToMV(S2);
    double Residual = 0.0;
    int Points = 0;
    for (auto _ : State) {
        MvarPolylineStruct *Pairs = MvarMVBiTangents(M1, M2, 0.05, 1e-10);
        Residual = 0.0;
        Points = 0;
        for (const MvarPolylineStruct *Pl = Pairs; Pl != nullptr; Pl = Pl->Pnext)
            for (const MvarPtStruct *p = Pl->Pl; p != nullptr; p = p->Pnext, Points++) {
                const double x = p->Pt[0];
                const double Off = std::min({std::fabs(x), std::fabs(x - 4), std::fabs(x - 0.5), std::fabs(x - 3.5)});
                Residual = std::max(Residual, Off);
            }
        MvarPolylineFreeList(Pairs);
    }
    State.counters["points"] = Points;
    State.counters["max|x-plane|"] = Residual;
    MvarMVFree(M1);
    MvarMVFree(M2);
    CagdSrfFree(S1);
    CagdSrfFree(S2);
}
BENCHMARK(BM_SrfBiTangentsOfSpheres)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
