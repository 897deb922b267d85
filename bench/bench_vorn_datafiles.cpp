// Data files: writing and reading one million triangles (three million
// vertices) in the text and binary encodings, against a bare strtod pass
// over the same numbers. Counters report MB/s of file bytes, and the readers
// polygons/s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

constexpr int NumPolys = 1000000;

std::string BenchPath(const char *Ext)
{
    return (std::filesystem::temp_directory_path() / ("vorn_bench_datafiles_" + std::to_string(getpid()) + Ext))
        .string();
}

const IPObjectStruct *Triangles()
{
    static IPObjectStruct *PObj = [] {
        IPPolygonStruct *Pl = nullptr;
        for (int i = NumPolys - 1; i >= 0; i--) {
            IPVertexStruct *V = nullptr;
            for (int j = 2; j >= 0; j--) {
                V = IPAllocVertex2(V);
                V->Coord[0] = i * 0.001 + j * 0.3333333333;
                V->Coord[1] = -i * 0.0007 + 12.5;
                V->Coord[2] = (i % 977) * 1.0e-3 - j * 7.77;
            }
            Pl = IPAllocPolygon(0, V, Pl);
        }
        return IPGenPolyObject("Triangles", Pl, nullptr);
    }();
    return PObj;
}

double FileBytes(const std::string &Path)
{
    std::error_code Ec;
    return static_cast<double>(std::filesystem::file_size(Path, Ec));
}

void Rate(benchmark::State &State, double Bytes)
{
    State.counters["MB/s"] =
        benchmark::Counter(Bytes * static_cast<double>(State.iterations()) / 1e6, benchmark::Counter::kIsRate);
    State.counters["MB"] = Bytes / 1e6;
}

void Write(benchmark::State &State, const char *Ext)
{
    const IPObjectStruct *PObj = Triangles();
    std::string Path = BenchPath(Ext);
    for (auto _ : State)
        if (!IPPutObjectToFile3(Path.c_str(), PObj, 0))
            State.SkipWithError("write failed");
    Rate(State, FileBytes(Path));
    std::filesystem::remove(Path);
}

void Read(benchmark::State &State, const char *Ext)
{
    std::string Path = BenchPath(Ext);
    if (!IPPutObjectToFile3(Path.c_str(), Triangles(), 0)) {
        State.SkipWithError("write failed");
        return;
    }
    const char *Name = Path.c_str();
    /* One untimed read first: every timed one then finds the file cached */
    /* and its records' memory already mapped, whichever reader runs first. */
    IPFreeObject(IPGetDataFiles(&Name, 1, false, false));
    for (auto _ : State) {
        IPObjectStruct *PObj = IPGetDataFiles(&Name, 1, false, false);
        State.PauseTiming();
        if (PObj == nullptr || IPPolyListLen(PObj->U.Pl) != NumPolys)
            State.SkipWithError("read failed");
        IPFreeObject(PObj);
        State.ResumeTiming();
    }
    Rate(State, FileBytes(Path));
    /* The same content in both encodings: this rate compares the readers. */
    State.counters["polygons/s"] =
        benchmark::Counter(double(NumPolys) * static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove(Path);
}

void BM_WriteText(benchmark::State &State) { Write(State, ".vtd"); }
void BM_WriteBinary(benchmark::State &State) { Write(State, ".vbd"); }
void BM_ReadText(benchmark::State &State) { Read(State, ".vtd"); }
void BM_ReadBinary(benchmark::State &State) { Read(State, ".vbd"); }

/* The floor of any text reader: strtod over every number of the same file, */
/* already in memory.                                                       */
void BM_StrtodSameNumbers(benchmark::State &State)
{
    std::string Path = BenchPath(".vtd");
    if (!IPPutObjectToFile3(Path.c_str(), Triangles(), 0)) {
        State.SkipWithError("write failed");
        return;
    }
    std::ifstream f(Path, std::ios::binary);
    std::string Text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    for (auto _ : State) {
        double Sum = 0;
        long Count = 0;
        const char *p = Text.c_str();
        while (*p != '\0') {
            char c = *p;
            if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
                char *e;
                Sum += std::strtod(p, &e);
                Count++;
                p = e > p ? e : p + 1;
            } else {
                p++;
            }
        }
        benchmark::DoNotOptimize(Sum);
        if (Count < 3L * 3 * NumPolys)
            State.SkipWithError("fewer numbers than vertices");
    }
    Rate(State, static_cast<double>(Text.size()));
    std::filesystem::remove(Path);
}

BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StrtodSameNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
