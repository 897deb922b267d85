// Scripts and files that grow the program's state, each run by the real
// program (build/bin/Tarvex under $DISPLAY, option Q, then -t): an IGES
// file of N points loaded (one log line per entity), N objects shown with
// VIEWOBJ, a list doubled up to N members, a script's load of a mesh file
// with N damaged lines (N warnings in the interpreter's and the status
// output), and such a file named on the command line. Each figure includes
// the program's start-up and end (about 1 s here); the time past that
// should grow linearly with N.
//
// Before the log kept from reading its status pane back, the views were
// redrawn once per statement rather than once per shown object, and list
// lengths were kept: 10,000 IGES points 45 s, 10,000 VIEWOBJ objects 53 s
// (2,500: 5.9 s), 65,536 members 29 s (66 s on a loaded machine). Before
// the output panes took appended lines in one write and the scene tree
// took new objects in one pass, 1,000 warnings took 3.1 s and 4,000 16 s,
// and 100,000 VIEWOBJ objects had not ended after 15 minutes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/mat_lib.h"

namespace {

namespace fs = std::filesystem;

/* The run's files, removed when the benchmarks end. */
fs::path ScratchDir()
{
    static struct ScratchStruct {
        fs::path Dir = fs::temp_directory_path() / ("tarvex_bench_scripts_" + std::to_string(getpid()));
        ScratchStruct()
        {
            fs::create_directories(Dir);
            std::ofstream(Dir / "run.cfg") << "SplashScreen 0\n";
        }
        ~ScratchStruct()
        {
            std::error_code Ignored;
            fs::remove_all(Dir, Ignored);
        }
    } Scratch;
    return Scratch.Dir;
}

/* The program beside this benchmark: bench-bin/../bin/Tarvex. */
std::string Program()
{
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/Tarvex").string();
}

/* Runs the script once, after loading File when one is named; the wall */
/* time of the whole run goes to State.                                  */
void RunScript(benchmark::State &State, const std::string &Script, const std::string &File = "")
{
    fs::path Dir = ScratchDir(), Path = Dir / "bench.vrn";
    std::ofstream(Path) << Script;
    std::string Cmd = "TARVEX_NONINTERACTIVE=1 '" + Program() + "' '" + (Dir / "run.cfg").string() + "' " +
                      (File.empty() ? "" : "'" + File + "' ") + "-Q '" + Path.string() + "' -t > /dev/null 2>&1";
    for (auto _ : State) {
        auto t0 = std::chrono::steady_clock::now();
        if (std::system(Cmd.c_str()) != 0) {
            State.SkipWithError("the program failed (is DISPLAY set?)");
            return;
        }
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

void BM_ScriptLoadsIgesPoints(benchmark::State &State)
{
    int N = static_cast<int>(State.range(0));
    fs::path Igs = ScratchDir() / ("points_" + std::to_string(N) + ".igs");
    if (!fs::exists(Igs)) {
        IPObjectStruct *List = IPGenLISTObject(nullptr);
        for (int i = 0; i < N; i++)
            IPListObjectAppend(List, IPGenPTObject(i % 100, i / 100, 0));
        VrnMatType Unit;
        MatGenUnitMat(Unit);
        IPIgesSaveFile(List, Unit, Igs.string().c_str(), 0);
        IPFreeObject(List);
    }
    RunScript(State, "a = load(\"" + Igs.string() + "\");\n");
}
BENCHMARK(BM_ScriptLoadsIgesPoints)->Arg(2500)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ScriptShowsObjects(benchmark::State &State)
{
    RunScript(State, "for (i = 1, 1, " + std::to_string(State.range(0)) + ", viewobj(point(i, 0, 0)));\n");
}
BENCHMARK(BM_ScriptShowsObjects)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_ScriptDoublesAList(benchmark::State &State)
{
    int Doublings = 0;
    while ((1 << Doublings) < State.range(0))
        Doublings++;
    RunScript(State, "l = list(1);\nfor (i = 1, 1, " + std::to_string(Doublings) + ", l = l + l);\n");
}
BENCHMARK(BM_ScriptDoublesAList)->Arg(16384)->Arg(32768)->Arg(65536)->UseManualTime()->Unit(benchmark::kSecond);

/* An OBJ file of one triangle and N faces whose third vertex does not    */
/* exist: the reader warns once for each of them.                          */
fs::path DamagedMesh(int N)
{
    fs::path Obj = ScratchDir() / ("damaged_" + std::to_string(N) + ".obj");
    if (!fs::exists(Obj)) {
        std::ofstream Out(Obj);
        Out << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
        for (int i = 0; i < N; i++)
            Out << "f 1 2 " << 4 + i << "\n";
    }
    return Obj;
}

void BM_LogWarnings(benchmark::State &State)
{
    RunScript(State, "m = load(\"" + DamagedMesh(static_cast<int>(State.range(0))).string() + "\");\n");
}
BENCHMARK(BM_LogWarnings)->Arg(1000)->Arg(4000)->Arg(16000)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ProgramLoadsDamagedMesh(benchmark::State &State)
{
    RunScript(State, "", DamagedMesh(static_cast<int>(State.range(0))).string());
}
BENCHMARK(BM_ProgramLoadsDamagedMesh)->Arg(1000)->Arg(4000)->Arg(16000)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
