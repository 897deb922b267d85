// Data files: writing and reading one million triangles (three million
// vertices) in the text and binary encodings, against a bare strtod pass
// over the same numbers. Counters report MB/s of file bytes, polygons/s and
// the speed over the strtod pass timed in the same run ("x strtod").
//
// One snprintf per number wrote text at 0.22 of the strtod pass; to_chars
// with the format's precision wrote the same text at 0.45-0.5 of it (the
// kernel's text reader runs at 1.2-1.4 of it). Digits from the writer's own
// fixed-precision generator, formatted in place in the output buffer, take
// the writer's CPU time below the reader's; its wall time also waits for
// the saved file's sync and for the old file's removal by the rename.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

constexpr int NumPolys = 1000000;

std::string BenchPath(const char *Ext)
{
    return (std::filesystem::temp_directory_path() / ("vorn_bench_datafiles_" + std::to_string(getpid()) + Ext))
        .string();
}

/* The i-th triangle of the workload, in front of Next. */
IPPolygonStruct *Triangle(int i, IPPolygonStruct *Next)
{
    IPVertexStruct *V = nullptr;
    for (int j = 2; j >= 0; j--) {
        V = IPAllocVertex2(V);
        V->Coord[0] = i * 0.001 + j * 0.3333333333;
        V->Coord[1] = -i * 0.0007 + 12.5;
        V->Coord[2] = (i % 977) * 1.0e-3 - j * 7.77;
    }
    return IPAllocPolygon(0, V, Next);
}

const IPObjectStruct *Triangles()
{
    static IPObjectStruct *PObj = [] {
        IPPolygonStruct *Pl = nullptr;
        for (int i = NumPolys - 1; i >= 0; i--)
            Pl = Triangle(i, Pl);
        return IPGenPolyObject("Triangles", Pl, nullptr);
    }();
    return PObj;
}

/* Small objects of one triangle each, written one at a time through one  */
/* stream: what each object costs beside its numbers.                    */
constexpr int NumSmallObjects = 100000;

const std::vector<IPObjectStruct *> &SmallObjects()
{
    static const std::vector<IPObjectStruct *> Objs = [] {
        std::vector<IPObjectStruct *> v;
        for (int i = 0; i < NumSmallObjects; i++)
            v.push_back(IPGenPolyObject("Triangle", Triangle(i, nullptr), nullptr));
        return v;
    }();
    return Objs;
}

double FileBytes(const std::string &Path)
{
    std::error_code Ec;
    return static_cast<double>(std::filesystem::file_size(Path, Ec));
}

/* The text file the strtod floor reads, removed when the run ends. */
std::string TextFile()
{
    static struct Scratch {
        std::string Path = BenchPath("_numbers.vtd");
        bool Ok = IPPutObjectToFile3(Path.c_str(), Triangles(), 0);
        ~Scratch() { std::filesystem::remove(Path); }
    } File;
    return File.Ok ? File.Path : std::string();
}

std::string TextOfFile()
{
    std::ifstream f(TextFile(), std::ios::binary);
    std::string Text(static_cast<std::size_t>(FileBytes(TextFile())), '\0');
    f.read(Text.data(), static_cast<std::streamsize>(Text.size()));
    return Text;
}

/* The floor of any text reader: strtod over every number of the text file, */
/* already in memory; the count of numbers read, or -1.                      */
long StrtodPass(const std::string &Text)
{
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
    return Count;
}

/* The best of three strtod passes over the text file, timed in the same   */
/* run as the work it is compared with (the machine's load changes).      */
double StrtodSeconds()
{
    std::string Text = TextOfFile();
    double Best = 1e30;
    for (int i = 0; i < 3; i++) {
        auto t0 = std::chrono::steady_clock::now();
        StrtodPass(Text);
        Best = std::min(Best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return Best;
}

/* The kernel's text reader over the same file: the best of three reads, */
/* after one that brings the file into the cache, timed once per run.     */
double TextReadSeconds()
{
    static const double Best = [] {
        std::string Path = TextFile();
        const char *Name = Path.c_str();
        double b = 1e30;
        for (int i = 0; i < 4 && !Path.empty(); i++) {
            auto t0 = std::chrono::steady_clock::now();
            IPObjectStruct *PObj = IPGetDataFiles(&Name, 1, false, false);
            double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            IPFreeObject(PObj);
            if (i > 0)
                b = std::min(b, t);
        }
        return b;
    }();
    return Best;
}

/* Every benchmark of this file reports the same counters: file MB, MB/s,  */
/* polygons/s and its speed over the strtod floor's and over the text      */
/* reader's in the same run (the text writer's goal: 0.5 of the reader).   */
class TimedRun {
public:
    explicit TimedRun(benchmark::State &S) : State(S) {}
    void Start() { t0 = std::chrono::steady_clock::now(); }
    void Stop()
    {
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        State.SetIterationTime(t);
        Seconds += t;
    }
    void Report(double Bytes, double Polys = NumPolys)
    {
        double n = static_cast<double>(State.iterations());
        State.counters["MB/s"] = benchmark::Counter(Bytes * n / 1e6, benchmark::Counter::kIsRate);
        State.counters["MB"] = Bytes / 1e6;
        State.counters["polygons/s"] = benchmark::Counter(Polys * n, benchmark::Counter::kIsRate);
        State.counters["x strtod"] = Seconds > 0 ? StrtodSeconds() / (Seconds / n) : 0.0;
        State.counters["x text read"] = Seconds > 0 ? TextReadSeconds() / (Seconds / n) : 0.0;
    }

private:
    benchmark::State &State;
    std::chrono::steady_clock::time_point t0;
    double Seconds = 0;
};

void Write(benchmark::State &State, const char *Ext)
{
    const IPObjectStruct *PObj = Triangles();
    std::string Path = BenchPath(Ext);
    TimedRun Run(State);
    for (auto _ : State) {
        Run.Start();
        bool Ok = IPPutObjectToFile3(Path.c_str(), PObj, 0);
        Run.Stop();
        if (!Ok)
            State.SkipWithError("write failed");
    }
    Run.Report(FileBytes(Path));
    std::filesystem::remove(Path);
}

void BM_WriteTextObjects(benchmark::State &State)
{
    const std::vector<IPObjectStruct *> &Objs = SmallObjects();
    std::string Path = BenchPath("_objects.vtd");
    TimedRun Run(State);
    for (auto _ : State) {
        Run.Start();
        int h = IPOpenDataFile(Path.c_str(), false, false);
        for (const IPObjectStruct *PObj : Objs)
            IPPutObjectToHandler(h, PObj);
        IPCloseStream(h, true);
        Run.Stop();
        if (h < 0 || IPHasError(nullptr))
            State.SkipWithError("write failed");
    }
    Run.Report(FileBytes(Path), NumSmallObjects);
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
    TimedRun Run(State);
    for (auto _ : State) {
        Run.Start();
        IPObjectStruct *PObj = IPGetDataFiles(&Name, 1, false, false);
        Run.Stop();
        if (PObj == nullptr || IPPolyListLen(PObj->U.Pl) != NumPolys)
            State.SkipWithError("read failed");
        IPFreeObject(PObj);
    }
    Run.Report(FileBytes(Path));
    std::filesystem::remove(Path);
}

void BM_WriteText(benchmark::State &State)
{
    Write(State, ".vtd");
}
void BM_WriteBinary(benchmark::State &State)
{
    Write(State, ".vbd");
}
void BM_ReadText(benchmark::State &State)
{
    Read(State, ".vtd");
}
void BM_ReadBinary(benchmark::State &State)
{
    Read(State, ".vbd");
}

void BM_StrtodSameNumbers(benchmark::State &State)
{
    if (TextFile().empty()) {
        State.SkipWithError("write failed");
        return;
    }
    std::string Text = TextOfFile();
    TimedRun Run(State);
    for (auto _ : State) {
        Run.Start();
        long Count = StrtodPass(Text);
        Run.Stop();
        if (Count < 3L * 3 * NumPolys)
            State.SkipWithError("fewer numbers than vertices");
    }
    Run.Report(static_cast<double>(Text.size()));
}

/* The text writer's goal: at least half the speed of the text reader.    */
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_WriteTextObjects)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_StrtodSameNumbers)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ReadText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
