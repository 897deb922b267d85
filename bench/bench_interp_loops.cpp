/* Script loops through the whole interpreter: a million scalar iterations,
 * and building and transforming 100,000 points. */
#include <benchmark/benchmark.h>

#include "bench_interp_support.h"

namespace {

// Called ahead of each timed loop, so the start file, run on the first call only, stays out of the
// figures.
void Prepare()
{
    BenchPrepareInterp();
}

void BM_ScalarForLoop(benchmark::State &State)
{
    Prepare();
    // The text resets s itself, so each iteration repeats the same work.
    for (auto _ : State)
        TarvexInterpExecuteText("s = 0; for (i = 1, 1, 1000000, s = s + i * 2 - 1);", 1);
}
BENCHMARK(BM_ScalarForLoop)->Unit(benchmark::kMillisecond);

void BM_TransformPoints(benchmark::State &State)
{
    Prepare();
    // Built once, untimed; the timed text reads m by name. With row vectors, (1, 2, 3) maps to
    // (-1, 3, 9).
    TarvexInterpExecuteText("m = homomat(list(list(0, 1, 0, 0), list(-1, 0, 0, 0), list(0, 0, 2, 0),"
                            " list(1, 2, 3, 1)));",
                            1);
    for (auto _ : State)
        TarvexInterpExecuteText("for (i = 1, 1, 100000, q = point(i, 2 * i, 3) * m);", 1);
}
BENCHMARK(BM_TransformPoints)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
