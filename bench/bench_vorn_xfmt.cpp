// Exchange formats: reading a binary STL, a text STL and an OBJ of one
// million triangles (a 708 x 708 grid of quads, split in two), each beside
// a peer's whole run on the same file (admesh, assimp), speed and peak
// memory, and an IGES file of 20,000 such triangles (one entity each).
// Files are written once by our own writers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"

namespace {

constexpr int Grid = 708; // 2 * 708^2 = 1,002,528 triangles.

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

enum FileKind { BINARY_STL, TEXT_STL, OBJ };

const std::string &Files(FileKind Kind)
{
    static std::string Paths[] = {BenchPath(".stl"), BenchPath("_text.stl"), BenchPath(".obj")};
    static bool Done = [] {
        IPObjectStruct *S = Sheet(Grid);
        IPSTLSaveBinaryFile(S, nullptr, 0, Paths[BINARY_STL].c_str(), 0);
        IPSTLSaveFile(S, nullptr, 0, 0, 0, Paths[TEXT_STL].c_str(), 0);
        IPOBJSaveFile(S, Paths[OBJ].c_str(), 0, 1);
        IPFreeObject(S);
        return true;
    }();
    (void)Done;
    return Paths[Kind];
}

/* Peak resident MiB of a whole run of Cmd (GNU time's %M); -1 when it  */
/* fails or time is missing.                                              */
double PeakMiB(const std::string &Cmd)
{
    const std::string Out = BenchPath("_peak.txt");
    double KiB = -1;
    if (std::system(("/usr/bin/time -f %M -o " + Out + " " + Cmd + " > /dev/null 2>&1").c_str()) == 0)
        if (FILE *F = std::fopen(Out.c_str(), "r")) {
            if (std::fscanf(F, "%lf", &KiB) != 1)
                KiB = -1;
            std::fclose(F);
        }
    std::remove(Out.c_str());
    return KiB > 0 ? KiB / 1024.0 : -1;
}

/* The best of two whole runs of a peer's command on the same file; -1     */
/* when the peer is not installed or fails.                                */
double PeerSeconds(const std::string &Cmd)
{
    double Best = -1;
    for (int i = 0; i < 2; i++) {
        auto t0 = std::chrono::steady_clock::now();
        if (std::system((Cmd + " > /dev/null 2>&1").c_str()) != 0)
            return -1;
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        Best = Best < 0 ? t : std::min(Best, t);
    }
    return Best;
}

IPObjectStruct *LoadStl(const char *Path);
IPObjectStruct *LoadObj(const char *Path);
/* The environment of a run that only reads one file (see main). */
const char *const LOAD_ONLY = "VORN_BENCH_READ_ONLY", *const LOAD_OBJ = "VORN_BENCH_READ_OBJ";

/* Reads the file with Load each iteration, and runs the peer's command   */
/* (FILE stands for the file) twice in the same run: MB/s, and "x peer",  */
/* our speed over the peer's (its whole process against our reader alone: */
/* the peer's start-up is a few milliseconds of it); "peak MiB", the peak */
/* resident size of a run of this program that only reads the file, and  */
/* "peak / peer", that over the peer's whole peak.                        */
void ReadBesidePeer(benchmark::State &State, const std::string &Path, const std::string &Peer,
                    IPObjectStruct *(*Load)(const char *))
{
    double Ours = 0;
    for (auto _ : State) {
        auto t0 = std::chrono::steady_clock::now();
        IPObjectStruct *PObj = Load(Path.c_str());
        Ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (PObj == nullptr)
            State.SkipWithError("nothing read");
        IPFreeObject(PObj);
    }
    const double n = static_cast<double>(State.iterations());
    State.counters["MB/s"] =
        benchmark::Counter(double(std::filesystem::file_size(Path)) * n / 1e6, benchmark::Counter::kIsRate);
    std::string Cmd = Peer;
    Cmd.replace(Cmd.find("FILE"), 4, "'" + Path + "'");
    double PeerTime = PeerSeconds(Cmd);
    State.counters["x peer"] = PeerTime > 0 && Ours > 0 ? PeerTime / (Ours / n) : std::nan("");
    /* A run of this program that only reads the file (see main). */
    const std::string Self = std::filesystem::read_symlink("/proc/self/exe").string();
    const double OurPeak = PeakMiB(std::string("env ") + LOAD_ONLY + "='" + Path + "' " + LOAD_OBJ + "=" +
                                   (Load == LoadObj ? "1" : "0") + " '" + Self + "'"),
                 PeerPeak = PeakMiB(Cmd);
    State.counters["peak / peer"] = OurPeak > 0 && PeerPeak > 0 ? OurPeak / PeerPeak : std::nan("");
    State.counters["peak MiB"] = OurPeak > 0 ? OurPeak : std::nan("");
}

IPObjectStruct *LoadStl(const char *Path)
{
    IPSTLLoadParamsStruct Prm = {0, 0, 0, 0};
    return IPSTLLoadFile(Path, &Prm);
}

IPObjectStruct *LoadObj(const char *Path)
{
    IPOBJLoadParamsStruct Prm = {0, 0, 1, 0};
    return IPOBJLoadFile(Path, &Prm);
}

/* The peers, reading only: admesh for STL (binary and text), assimp for  */
/* OBJ and text STL.                                                       */
void BM_ReadBinarySTL(benchmark::State &State)
{
    ReadBesidePeer(State, Files(BINARY_STL), "admesh --no-check FILE", LoadStl);
}
void BM_ReadTextSTLBesideAdmesh(benchmark::State &State)
{
    ReadBesidePeer(State, Files(TEXT_STL), "admesh --no-check FILE", LoadStl);
}
void BM_ReadTextSTLBesideAssimp(benchmark::State &State)
{
    ReadBesidePeer(State, Files(TEXT_STL), "assimp info FILE --raw --silent", LoadStl);
}
void BM_ReadOBJ(benchmark::State &State)
{
    ReadBesidePeer(State, Files(OBJ), "assimp info FILE --raw --silent", LoadObj);
}
BENCHMARK(BM_ReadBinarySTL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadTextSTLBesideAdmesh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadTextSTLBesideAssimp)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadOBJ)->Unit(benchmark::kMillisecond)->Iterations(3);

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
        std::remove(BenchPath("_text.stl").c_str());
        std::remove(BenchPath(".obj").c_str());
        std::remove(BenchPath(".igs").c_str());
    }
} TheCleanup;

} // namespace

int main(int argc, char **argv)
{
    if (const char *Path = std::getenv(LOAD_ONLY)) {
        const char *Obj = std::getenv(LOAD_OBJ);
        IPObjectStruct *PObj = Obj != nullptr && Obj[0] == '1' ? LoadObj(Path) : LoadStl(Path);
        return PObj != nullptr ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
