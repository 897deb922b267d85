// Exchange formats: reading a binary STL and an OBJ of one million
// triangles (a 708 x 708 grid of quads, split in two), and an IGES file of
// 20,000 such triangles (one entity each). Files are written once by our
// own writers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"

namespace {

constexpr int Grid = 708;   // 2 * 708^2 = 1,002,528 triangles.

std::string BenchPath(const char *Ext)
{
    return (std::filesystem::temp_directory_path() / ("vorn_bench_xfmt_" + std::to_string(getpid()) + Ext)).string();
}

IPObjectStruct *Sheet(int N)
{
    IPPolygonStruct *Pl = nullptr;
    auto Tri = [&](double x0, double y0, double x1, double y1, double x2, double y2) {
        IPVertexStruct *V = nullptr;
        const double P[3][2] = {{x0, y0}, {x1, y1}, {x2, y2}};
        for (int k = 2; k >= 0; k--) {
            V = IPAllocVertex2(V);
            V->Coord[0] = P[k][0], V->Coord[1] = P[k][1], V->Coord[2] = 0.001 * P[k][0] * P[k][1];
        }
        Pl = IPAllocPolygon(0, V, Pl);
    };
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            Tri(i, j, i + 1, j, i + 1, j + 1);
            Tri(i, j, i + 1, j + 1, i, j + 1);
        }
    return IPGenPOLYObject(Pl);
}

const std::string &Files(bool Stl)
{
    static std::string StlPath = BenchPath(".stl"), ObjPath = BenchPath(".obj");
    static bool Done = [] {
        IPObjectStruct *S = Sheet(Grid);
        IPSTLSaveBinaryFile(S, nullptr, 0, StlPath.c_str(), 0);
        IPOBJSaveFile(S, ObjPath.c_str(), 0, 1);
        IPFreeObject(S);
        return true;
    }();
    (void)Done;
    return Stl ? StlPath : ObjPath;
}

void BM_ReadBinarySTL(benchmark::State &State)
{
    const std::string &Path = Files(true);
    IPSTLLoadParamsStruct Prm = {1, 0, 0, 0};
    for (auto _ : State) {
        IPObjectStruct *PObj = IPSTLLoadFile(Path.c_str(), &Prm);
        benchmark::DoNotOptimize(PObj);
        IPFreeObject(PObj);
    }
    State.counters["MB/s"] = benchmark::Counter(double(std::filesystem::file_size(Path)) * State.iterations() / 1e6,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadBinarySTL)->Unit(benchmark::kMillisecond);

void BM_ReadOBJ(benchmark::State &State)
{
    const std::string &Path = Files(false);
    IPOBJLoadParamsStruct Prm = {0, 0, 1, 0};
    for (auto _ : State) {
        IPObjectStruct *PObj = IPOBJLoadFile(Path.c_str(), &Prm);
        benchmark::DoNotOptimize(PObj);
        IPFreeObject(PObj);
    }
    State.counters["MB/s"] = benchmark::Counter(double(std::filesystem::file_size(Path)) * State.iterations() / 1e6,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadOBJ)->Unit(benchmark::kMillisecond);

void BM_ReadIGES(benchmark::State &State)
{
    static std::string Path = BenchPath(".igs");
    static bool Done = [] {
        IPObjectStruct *S = Sheet(100);
        IPIgesSaveFile(S, nullptr, Path.c_str(), 0);
        IPFreeObject(S);
        return true;
    }();
    (void)Done;
    IPIgesLoadParamsStruct Prm = {0, 0, 1, 0, 1, 0};
    for (auto _ : State) {
        IPObjectStruct *PObj = IPIgesLoadFile(Path.c_str(), &Prm);
        benchmark::DoNotOptimize(PObj);
        IPFreeObject(PObj);
    }
    State.counters["MB/s"] = benchmark::Counter(double(std::filesystem::file_size(Path)) * State.iterations() / 1e6,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadIGES)->Unit(benchmark::kMillisecond);

struct Cleanup {
    ~Cleanup()
    {
        std::remove(BenchPath(".stl").c_str());
        std::remove(BenchPath(".obj").c_str());
        std::remove(BenchPath(".igs").c_str());
    }
} TheCleanup;

} // namespace

BENCHMARK_MAIN();
