// Whole-program imports: build/bin/Tarvex -m FILE -t under $DISPLAY, from
// the start through reading the file, putting it into the scene and
// drawing every view once, to the exit, on a height field of 10^6
// triangles (1000 x 500 quads, two triangles each) as binary STL, text STL
// and OBJ, each beside a peer reading the same file as a whole process:
// Open CASCADE's DRAW (readstl, its start-up included) and admesh for the
// binary STL, assimp (info -r: its raw import) for the text STL and the
// OBJ. Each iteration runs ours, then the peer. The time is ours; the counters:
//   x peer         the peer's wall time over ours (above 1: we are faster);
//   peak MiB       our peak resident size (the process's own accounting);
//   over empty MiB that less the peak of the program started without a file;
//   peer peak MiB  the peer's.
// The program runs as a user starts it, with its own configuration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench_program.h"

namespace {

namespace fs = std::filesystem;
using bench_program::ProcessRun;

constexpr int Cols = 1000, Rows = 500;

/* The directory of the meshes, removed at the exit. */
struct Scratch {
    fs::path Dir = fs::temp_directory_path() / ("tarvex_bench_import_" + std::to_string(getpid()));
    Scratch() { fs::create_directories(Dir); }
    ~Scratch()
    {
        std::error_code Ec;
        fs::remove_all(Dir, Ec);
    }
};

const fs::path &ScratchDir()
{
    static const Scratch S;
    return S.Dir;
}

/* Vertex (i, j) of the field and the corners of triangle t. */
void Vertex(int i, int j, float V[3])
{
    V[0] = static_cast<float>(i);
    V[1] = static_cast<float>(j);
    V[2] = static_cast<float>(8 * std::sin(0.05 * i) * std::cos(0.07 * j));
}

int Corner(long t, int k)
{
    const long q = t / 2, a = q % Cols + q / Cols * (Cols + 1);
    const long Even[3] = {a, a + 1, a + Cols + 2}, Odd[3] = {a, a + Cols + 2, a + Cols + 1};
    return static_cast<int>(t % 2 == 0 ? Even[k] : Odd[k]);
}

void Triangle(long t, float V[3][3], float N[3])
{
    for (int k = 0; k < 3; k++)
        Vertex(Corner(t, k) % (Cols + 1), Corner(t, k) / (Cols + 1), V[k]);
    const float a[3] = {V[1][0] - V[0][0], V[1][1] - V[0][1], V[1][2] - V[0][2]},
                b[3] = {V[2][0] - V[0][0], V[2][1] - V[0][1], V[2][2] - V[0][2]};
    N[0] = a[1] * b[2] - a[2] * b[1];
    N[1] = a[2] * b[0] - a[0] * b[2];
    N[2] = a[0] * b[1] - a[1] * b[0];
    const float l = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    for (int c = 0; c < 3; c++)
        N[c] /= l;
}

constexpr long Triangles = 2L * Cols * Rows;

void WriteBinaryStl(FILE *F)
{
    char Header[80] = "height field";
    const uint32_t n = Triangles;
    std::fwrite(Header, 1, 80, F);
    std::fwrite(&n, 4, 1, F);
    for (long t = 0; t < Triangles; t++) {
        float V[3][3], N[3];
        Triangle(t, V, N);
        const uint16_t Attr = 0;
        std::fwrite(N, 4, 3, F);
        std::fwrite(V, 4, 9, F);
        std::fwrite(&Attr, 2, 1, F);
    }
}

void WriteTextStl(FILE *F)
{
    std::fprintf(F, "solid field\n");
    for (long t = 0; t < Triangles; t++) {
        float V[3][3], N[3];
        Triangle(t, V, N);
        std::fprintf(F, "facet normal %g %g %g\nouter loop\n", N[0], N[1], N[2]);
        for (auto &v : V)
            std::fprintf(F, "vertex %g %g %g\n", v[0], v[1], v[2]);
        std::fprintf(F, "endloop\nendfacet\n");
    }
    std::fprintf(F, "endsolid field\n");
}

void WriteObj(FILE *F)
{
    for (int j = 0; j <= Rows; j++)
        for (int i = 0; i <= Cols; i++) {
            float V[3];
            Vertex(i, j, V);
            std::fprintf(F, "v %g %g %g\n", V[0], V[1], V[2]);
        }
    for (long t = 0; t < Triangles; t++)
        std::fprintf(F, "f %d %d %d\n", Corner(t, 0) + 1, Corner(t, 1) + 1, Corner(t, 2) + 1);
}

/* The mesh file of a name, written on first use; "" when it could not be. */
std::string Mesh(const std::string &Name, void (*Write)(FILE *))
{
    static std::map<std::string, std::string> Done;
    auto It = Done.find(Name);
    if (It != Done.end())
        return It->second;
    std::string Path = (ScratchDir() / Name).string();
    FILE *F = std::fopen(Path.c_str(), "wb");
    if (F != nullptr) {
        Write(F);
        if (std::fclose(F) != 0)
            Path.clear();
    } else
        Path.clear();
    return Done[Name] = Path;
}

std::vector<std::string> Ours(const std::string &File)
{
    std::vector<std::string> Args = {bench_program::Program(), "-m"};
    if (!File.empty())
        Args.push_back(File);
    Args.push_back("-t");
    return Args;
}

/* The peak of the program started without a file (the first run's). */
double EmptyPeakMiB()
{
    static double Peak = [] {
        ProcessRun R = bench_program::Run(Ours(""));
        return R.Exited && R.Code == 0 ? R.PeakMiB : -1.0;
    }();
    return Peak;
}

struct Import {
    std::string File; /* Written by Write. */
    void (*Write)(FILE *);
    /* The peer's command on the file. */
    std::function<std::vector<std::string>(const std::string &)> Peer;
};

std::vector<std::string> DrawReadStl(const std::string &File)
{
    const std::string Tcl = (ScratchDir() / "readstl.tcl").string();
    std::ofstream(Tcl) << "pload XSDRAW MODELING\nreadstl m " << File << "\nexit\n";
    const char *Env = std::getenv("TARVEX_OCCT_DRAW");
    return {Env != nullptr ? Env : "occt-draw", "-b", "-f", Tcl};
}

void BM_ProgramImport(benchmark::State &State, const Import &I)
{
    const std::string File = Mesh(I.File, I.Write);
    const double Empty = EmptyPeakMiB();
    if (File.empty() || Empty < 0) {
        State.SkipWithError(File.empty() ? "the mesh was not written" : "the program failed (is DISPLAY set?)");
        return;
    }
    const std::vector<std::string> Peer = I.Peer(File);
    double OurWall = 0, PeerWall = 0, Peak = 0, PeerPeak = 0;
    for (auto _ : State) {
        ProcessRun R = bench_program::Run(Ours(File));
        if (!R.Exited || R.Code != 0) {
            State.SkipWithError("the program failed");
            return;
        }
        State.SetIterationTime(R.Wall);
        OurWall += R.Wall;
        Peak = std::max(Peak, R.PeakMiB);
        ProcessRun P = bench_program::Run(Peer);
        if (!P.Exited || P.Code != 0) {
            State.SkipWithError(("the peer " + Peer[0] + " failed (is it installed?)").c_str());
            return;
        }
        PeerWall += P.Wall;
        PeerPeak = std::max(PeerPeak, P.PeakMiB);
    }
    State.counters["x peer"] = PeerWall / OurWall;
    State.counters["peak MiB"] = Peak;
    State.counters["over empty MiB"] = Peak - Empty;
    State.counters["peer peak MiB"] = PeerPeak;
}

void BM_ProgramStart(benchmark::State &State)
{
    for (auto _ : State) {
        ProcessRun R = bench_program::Run(Ours(""));
        if (!R.Exited || R.Code != 0) {
            State.SkipWithError("the program failed (is DISPLAY set?)");
            return;
        }
        State.SetIterationTime(R.Wall);
        State.counters["peak MiB"] = R.PeakMiB;
    }
}

const Import BinaryVsDraw = {"field.stl", WriteBinaryStl, DrawReadStl},
             BinaryVsAdmesh = {"field.stl", WriteBinaryStl,
                               [](const std::string &F) {
                                   return std::vector<std::string>{"admesh", "-c", F};
                               }},
             TextVsAssimp = {"field_text.stl", WriteTextStl,
                             [](const std::string &F) {
                                 return std::vector<std::string>{"assimp", "info", F, "-r"};
                             }},
             ObjVsAssimp = {"field.obj", WriteObj, [](const std::string &F) {
                                return std::vector<std::string>{"assimp", "info", F, "-r"};
                            }};

BENCHMARK(BM_ProgramStart)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ProgramImport, binary_stl_vs_draw, BinaryVsDraw)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ProgramImport, binary_stl_vs_admesh, BinaryVsAdmesh)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ProgramImport, text_stl_vs_assimp, TextVsAssimp)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ProgramImport, obj_vs_assimp, ObjVsAssimp)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
