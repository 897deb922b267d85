/* Decimation tree of a polygonal sphere of about 100k triangles, and the
 * vertical clearance of two such spheres. */
#include <benchmark/benchmark.h>

#include "vorn/hds_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"
#include "vorn/user_lib.h"

// A sphere about (0.1, 0.05, z), owned by the caller. The resolution is a library-wide setting, so
// the old value is put back once the object is made.
static IPObjectStruct *Sphere(double z)
{
    int Old = PrimSetResolution(316);
    VrnVecType C = {0.1, 0.05, z};
    IPObjectStruct *S = PrimGenSPHEREObject(C, 1);
    PrimSetResolution(Old);
    return S;
}

static void BM_HdsTreeAndBudget(benchmark::State &State)
{
    IPObjectStruct *S = Sphere(0);
    for (auto _ : State) {
        // The tree is rebuilt in each iteration, so the time covers building, reducing and
        // freeing, but not making the sphere.
        HDSTreeStruct *Tree = HDSCnvrtPObj2QTree(S, 25);
        IPObjectStruct *D = HDSTriBudget(Tree, 5000);
        benchmark::DoNotOptimize(D);
        IPFreeObject(D);
        HDSFreeTree(Tree);
    }
    IPFreeObject(S);
}
BENCHMARK(BM_HdsTreeAndBudget)->Unit(benchmark::kMillisecond);

static void BM_ZCollideSpheres(benchmark::State &State)
{
    // Both centres share x and y, so the unit spheres come closest at the facing poles, z = 2 and
    // z = 1.
    IPObjectStruct *A = Sphere(3), *B = Sphere(0);
    for (auto _ : State)
        benchmark::DoNotOptimize(UserTwoObjMaxZRelMotion(A, B, 0, 0));
    IPFreeObject(A);
    IPFreeObject(B);
}
BENCHMARK(BM_ZCollideSpheres)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
