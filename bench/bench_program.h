/* Runs of the real program (build/bin/Tarvex beside the benchmarks) and of
 * other programs as whole processes: from the start to the exit, with the
 * CPU time and the peak resident size of the process's own accounting
 * (wait4). The program's modal boxes take their default answers
 * (TARVEX_NONINTERACTIVE); what the processes print goes to /dev/null. */
#ifndef BENCH_PROGRAM_H
#define BENCH_PROGRAM_H

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace bench_program {

/* The runnable tree beside the benchmarks: bench-bin/../bin. */
inline std::filesystem::path ProgramDir()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

inline std::string Program()
{
    return (ProgramDir() / "Tarvex").string();
}

/* Starts Args[0] (a path, or a name looked up on PATH); 0 when it failed. */
inline pid_t Spawn(std::vector<std::string> Args)
{
    std::vector<char *> Argv;
    for (std::string &a : Args)
        Argv.push_back(a.data());
    Argv.push_back(nullptr);
    posix_spawn_file_actions_t Fa;
    posix_spawn_file_actions_init(&Fa);
    posix_spawn_file_actions_addopen(&Fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Fa, 2, "/dev/null", O_WRONLY, 0);
    setenv("TARVEX_NONINTERACTIVE", "1", 1);
    pid_t Pid = 0;
    if (posix_spawnp(&Pid, Argv[0], &Fa, nullptr, Argv.data(), environ) != 0)
        Pid = 0;
    posix_spawn_file_actions_destroy(&Fa);
    return Pid;
}

struct ProcessRun {
    bool Exited = false; /* Started and ended by exit (not by a signal). */
    int Code = -1; /* Its exit code. */
    double Wall = 0, Cpu = 0; /* Seconds. */
    double PeakMiB = 0;
};

/* Runs Args to their end. */
inline ProcessRun Run(const std::vector<std::string> &Args)
{
    ProcessRun R;
    auto t0 = std::chrono::steady_clock::now();
    pid_t Pid = Spawn(Args);
    int Status = 0;
    struct rusage Use {};
    if (Pid == 0 || wait4(Pid, &Status, 0, &Use) != Pid)
        return R;
    R.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    R.Cpu = static_cast<double>(Use.ru_utime.tv_sec + Use.ru_stime.tv_sec) +
            static_cast<double>(Use.ru_utime.tv_usec + Use.ru_stime.tv_usec) * 1e-6;
    R.PeakMiB = static_cast<double>(Use.ru_maxrss) / 1024.0; /* KiB on Linux. */
    R.Exited = WIFEXITED(Status);
    R.Code = R.Exited ? WEXITSTATUS(Status) : -1;
    return R;
}

} // namespace bench_program

#endif /* BENCH_PROGRAM_H */
