/* The counters every side of the Boolean measures reports, read by the
 * harness's volume check: the result's volume and polygons, and the
 * process's peak memory. */
#ifndef PEERS_COUNTERS_H
#define PEERS_COUNTERS_H

#include <benchmark/benchmark.h>

#include <sys/resource.h>

inline void PeerReportResult(benchmark::State &State, double Volume, double Polygons)
{
    rusage Use;
    getrusage(RUSAGE_SELF, &Use);
    State.counters["volume"] = Volume;
    State.counters["polygons"] = Polygons;
    State.counters["peak_MiB"] = Use.ru_maxrss / 1024.0;
}

#endif /* PEERS_COUNTERS_H */
