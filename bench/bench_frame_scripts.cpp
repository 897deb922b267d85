// Scripts that grow the program's state, each run by the real program
// (build/bin/Tarvex under $DISPLAY, option Q, then -t): an IGES file of N
// points loaded (one log line per entity), N objects shown with VIEWOBJ,
// and a list doubled up to N members. Each figure includes the program's
// start-up and end (about 1 s here); the time past that should grow
// linearly with N.
//
// Before the log kept from reading its status pane back, the views were
// redrawn once per statement rather than once per shown object, and list
// lengths were kept: 10,000 IGES points 45 s, 10,000 VIEWOBJ objects 53 s
// (2,500: 5.9 s), 65,536 members 29 s (66 s on a loaded machine).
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

fs::path ScratchDir()
{
    static fs::path Dir = [] {
        fs::path d = fs::temp_directory_path() / ("tarvex_bench_scripts_" + std::to_string(getpid()));
        fs::create_directories(d);
        std::ofstream(d / "run.cfg") << "SplashScreen 0\n";
        return d;
    }();
    return Dir;
}

/* The program beside this benchmark: bench-bin/../bin/Tarvex. */
std::string Program()
{
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/Tarvex").string();
}

/* Runs the script once; the wall time of the whole run goes to State. */
void RunScript(benchmark::State &State, const std::string &Script)
{
    fs::path Dir = ScratchDir(), Path = Dir / "bench.vrn";
    std::ofstream(Path) << Script;
    std::string Cmd = "TARVEX_NONINTERACTIVE=1 '" + Program() + "' '" + (Dir / "run.cfg").string() + "' -Q '" +
                      Path.string() + "' -t > /dev/null 2>&1";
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
BENCHMARK(BM_ScriptShowsObjects)->Arg(2500)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ScriptDoublesAList(benchmark::State &State)
{
    int Doublings = 0;
    while ((1 << Doublings) < State.range(0))
        Doublings++;
    RunScript(State, "l = list(1);\nfor (i = 1, 1, " + std::to_string(Doublings) + ", l = l + l);\n");
}
BENCHMARK(BM_ScriptDoublesAList)->Arg(16384)->Arg(32768)->Arg(65536)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
