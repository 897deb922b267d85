/* Saving and loading scene-list files: N small objects (N up to 20,000)   */
/* and one polygon object of P triangles (P up to a million). Each run      */
/* saves the scene to a ".ttd" file in $TMPDIR (or /tmp) and loads it into */
/* a fresh database; the fitted complexity should be O(N).                  */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "vorn/ip_obj.h"

namespace {

/* Keeps the per-object messages off the console. */
struct QuietSink : VrnDspLogSinkClass {
    void AppendOutputText(const char *, const VrnDspLogColourStruct &, int) override {}
};

std::string TempFile(const char *Leaf)
{
    const char *Dir = std::getenv("TMPDIR");
    return std::string(Dir != nullptr ? Dir : "/tmp") + "/" + Leaf;
}

IPPolygonStruct *Triangle(double x, IPPolygonStruct *Next)
{
    IPVertexStruct *V3 = IPAllocVertex2(nullptr), *V2 = IPAllocVertex2(V3), *V1 = IPAllocVertex2(V2);
    V1->Coord[0] = x;
    V2->Coord[0] = x + 0.001;
    V3->Coord[0] = x;
    V3->Coord[1] = 0.001;
    return IPAllocPolygon(0, V1, Next);
}

void SaveAndLoad(benchmark::State &State, VrnDBClass &DB, const std::string &Path)
{
    for (auto _ : State) {
        if (!DB.SaveToFile(nullptr, nullptr, Path.c_str(), 2)) {
            State.SkipWithError("save failed");
            break;
        }
        VrnDBClass Back;
        if (!Back.LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr)) {
            State.SkipWithError("load failed");
            break;
        }
    }
    State.SetComplexityN(State.range(0));
    std::remove(Path.c_str());
    std::remove(VrnDspBackupPath(Path).c_str());
}

void BM_ManySmallObjects(benchmark::State &State)
{
    QuietSink Sink;
    VrnDspLogSinkClass *Old = TarvexLogSetSink(&Sink);
    {
        VrnDBClass DB;
        DB.SetActiveScene(DB.AddScene("Many", 0));
        for (int64_t i = 0; i < State.range(0); i++)
            DB.AddKernelObject(IPGenPtObject("p", static_cast<double>(i), 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY,
                               DB.ActiveScene);
        SaveAndLoad(State, DB, TempFile("bench_scene_many.ttd"));
    }
    TarvexLogSetSink(Old);
}

void BM_OneLargeMesh(benchmark::State &State)
{
    QuietSink Sink;
    VrnDspLogSinkClass *Old = TarvexLogSetSink(&Sink);
    {
        VrnDBClass DB;
        DB.SetActiveScene(DB.AddScene("Mesh", 0));
        IPPolygonStruct *Pl = nullptr;
        for (int64_t i = 0; i < State.range(0); i++)
            Pl = Triangle(0.001 * static_cast<double>(i), Pl);
        IPObjectStruct *Mesh = IPGenPOLYObject(Pl);
        IPSetObjectName(Mesh, "Mesh");
        DB.AddKernelObject(Mesh, VRN_DSP_KIND_GEOMETRY, DB.ActiveScene);
        SaveAndLoad(State, DB, TempFile("bench_scene_mesh.ttd"));
    }
    TarvexLogSetSink(Old);
}

} // namespace

BENCHMARK(BM_ManySmallObjects)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_OneLargeMesh)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
