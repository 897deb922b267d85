// Start-up and idle of the real program (build/bin/Tarvex under $DISPLAY):
// a -t run with the splash screen and without it, and the CPU the program
// uses while it sits idle for 10 s. Every benchmark reports the wall
// seconds of an iteration and the program's CPU seconds in it.
//
// Before, a -t run waited for the splash screen's 2 s timeout, and the
// idle handler asked for idle events without end: 0.75-1.4 CPU-seconds
// per 10 s idle. Now the splash closes when the main window is ready and
// an idle program takes no CPU (0.01 s per 10 s).
//
// The runs use the program's own GUI configuration beside their main one,
// as a user's start does: without it the program reports the missing file
// in a box of its own, which is not the start-up to time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench_program.h"

namespace {

namespace fs = std::filesystem;

fs::path ScratchDir()
{
    static fs::path Dir = [] {
        fs::path d = fs::temp_directory_path() / ("tarvex_bench_startup_" + std::to_string(getpid()));
        fs::create_directories(d);
        std::ofstream(d / "splash.cfg") << "SplashScreen 1\n";
        std::ofstream(d / "nosplash.cfg") << "SplashScreen 0\n";
        fs::copy_file(bench_program::ProgramDir() / "TarvexGui.cfg", d / "TarvexGui.cfg",
                      fs::copy_options::overwrite_existing);
        return d;
    }();
    return Dir;
}

/* CPU seconds (user and system) a running process has used. */
double CpuSeconds(pid_t Pid)
{
    std::ifstream Stat("/proc/" + std::to_string(Pid) + "/stat");
    std::string Text((std::istreambuf_iterator<char>(Stat)), std::istreambuf_iterator<char>());
    std::size_t At = Text.rfind(')');
    if (At == std::string::npos)
        return -1;
    std::istringstream In(Text.substr(At + 2));
    std::string Field;
    double Ticks = 0;
    for (int i = 3; i <= 15 && In >> Field; i++)
        if (i == 14 || i == 15)
            Ticks += std::stod(Field);
    return Ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Report(benchmark::State &State, double Wall, double Cpu)
{
    double n = static_cast<double>(State.iterations());
    State.counters["wall s"] = Wall / n;
    State.counters["cpu s"] = Cpu / n;
}

/* A -t run: start-up, the testing procedure and the end. */
void TestRun(benchmark::State &State, const char *Cfg)
{
    double Wall = 0, Cpu = 0;
    for (auto _ : State) {
        bench_program::ProcessRun R =
            bench_program::Run({bench_program::Program(), (ScratchDir() / Cfg).string(), "-t"});
        if (!R.Exited) {
            State.SkipWithError("the program failed (is DISPLAY set?)");
            return;
        }
        State.SetIterationTime(R.Wall);
        Wall += R.Wall;
        Cpu += R.Cpu;
    }
    Report(State, Wall, Cpu);
}

void BM_TestRunWithSplash(benchmark::State &State)
{
    TestRun(State, "splash.cfg");
}
void BM_TestRunWithoutSplash(benchmark::State &State)
{
    TestRun(State, "nosplash.cfg");
}

/* The program left alone for 10 s once it is up (3 s after its start). */
void BM_IdleTenSeconds(benchmark::State &State)
{
    double Wall = 0, Cpu = 0;
    for (auto _ : State) {
        pid_t Pid = bench_program::Spawn({bench_program::Program(), (ScratchDir() / "nosplash.cfg").string()});
        if (Pid == 0) {
            State.SkipWithError("the program failed to start");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        double Before = CpuSeconds(Pid);
        auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        double After = CpuSeconds(Pid);
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        kill(Pid, SIGTERM);
        int Status = 0;
        waitpid(Pid, &Status, 0);
        if (Before < 0 || After < 0) {
            State.SkipWithError("the program ended while idle (is DISPLAY set?)");
            return;
        }
        State.SetIterationTime(t);
        Wall += t;
        Cpu += After - Before;
    }
    Report(State, Wall, Cpu);
}

BENCHMARK(BM_TestRunWithSplash)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_TestRunWithoutSplash)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleTenSeconds)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
