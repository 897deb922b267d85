"""Timing of the Python peers in Google Benchmark's JSON form, so that the
harness reads both sides alike: each call is repeated until it has taken
half a CPU second (at least three times) and the mean CPU time of one call
is reported."""
import json
import sys
import time


def cpu_time_per_call(call):
    calls, spent = 0, 0.0
    while calls < 3 or spent < 0.5:
        start = time.process_time()
        call()
        spent += time.process_time() - start
        calls += 1
    return spent / calls, calls


def print_benchmarks(entries):
    """entries: (name, call, counters) tuples; counters is a dict or a
    function of nothing that returns one (run after the timing)."""
    out = []
    for name, call, counters in entries:
        seconds, calls = cpu_time_per_call(call)
        extra = counters() if callable(counters) else counters
        out.append(dict(name=name, run_name=name, run_type="iteration", iterations=calls,
                        real_time=seconds * 1e3, cpu_time=seconds * 1e3, time_unit="ms", **extra))
    json.dump({"benchmarks": out}, sys.stdout, indent=1)
    print()
