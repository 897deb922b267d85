/* Open CASCADE's DRAW as a side-by-side reference: a Tcl script run in
 * batch mode that times its own command and prints the microseconds on a
 * line "TIME_US <t>". The program is occt-draw, or the one TARVEX_OCCT_DRAW
 * names. */
#ifndef BENCH_OCCT_DRAW_H
#define BENCH_OCCT_DRAW_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

/* Writes the script with Write (after "pload MODELING"; it must print the  */
/* TIME_US line) and reports each run's DRAW time as the iteration time;    */
/* Line (when given) sees every line the last run printed. Skips the       */
/* benchmark when DRAW does not run or print its time.                      */
inline void BenchOcctDrawTimed(benchmark::State &State, const std::function<void(std::ostream &)> &Write,
                               const std::function<void(const std::string &)> &Line = nullptr)
{
    const char *Env = std::getenv("TARVEX_OCCT_DRAW");
    const std::string Draw = Env != nullptr ? Env : "occt-draw";
    char Dir[] = "/tmp/tarvex_occt_XXXXXX";
    if (mkdtemp(Dir) == nullptr) {
        State.SkipWithError("no scratch directory");
        return;
    }
    const std::string Tcl = std::string(Dir) + "/run.tcl", Out = std::string(Dir) + "/out.txt";
    {
        std::ofstream F(Tcl);
        F.precision(17);
        F << "pload MODELING\n";
        Write(F);
        F << "\nexit\n";
    }
    const std::string Cmd = Draw + " -b -f " + Tcl + " > " + Out + " 2>&1";
    for (auto _ : State) {
        double Us = -1;
        if (std::system(Cmd.c_str()) == 0) {
            std::ifstream In(Out);
            for (std::string Text; std::getline(In, Text);) {
                if (Text.rfind("TIME_US ", 0) == 0)
                    Us = std::atof(Text.c_str() + 8);
                if (Line)
                    Line(Text);
            }
        }
        if (Us < 0) {
            State.SkipWithError("DRAW did not run or did not report its time");
            break;
        }
        State.SetIterationTime(Us * 1e-6);
    }
    std::remove(Tcl.c_str());
    std::remove(Out.c_str());
    rmdir(Dir);
}

#endif /* BENCH_OCCT_DRAW_H */
