"""The two sides of a measure: how one run of ours or of a peer is made and
what it yields. A run yields a dict from the measure's arguments (a tuple
of ints, () for none) to its figures: "time" in seconds (CPU time of a
Google Benchmark unless it times by the wall clock itself; wall time of a
whole process), "rate" in items per CPU second, "cpu" and "mem" (MiB) of a
process, the benchmark's own counters, or "error" with the reason."""
import json
import os
import re
import subprocess
import tempfile

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
STANDARD_KEYS = {"name", "run_name", "run_type", "family_index", "per_family_instance_index", "repetitions",
                 "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                 "items_per_second", "bytes_per_second", "label", "error_occurred", "error_message",
                 "aggregate_name", "aggregate_unit", "big_o", "rms", "skipped"}
# Parts of a benchmark's name that are options, not arguments.
OPTION_PARTS = ("iterations:", "repeats:", "min_time:", "threads:", "process_time", "real_time", "manual_time")


def name_key(name):
    """'BM_X/5000/manual_time' -> ('BM_X', (5000,)); named arguments 'n:5000' count as 5000."""
    base, *parts = name.split("/")
    args = []
    for part in parts:
        value = part.split(":")[-1]
        if not part.startswith(OPTION_PARTS) and value.isdigit():
            args.append(int(value))
    return base, tuple(args)


def read_benchmarks(text):
    """Google Benchmark's JSON output (ours, and our Python peers' imitation
    of it) as {base name: {args: figures}}."""
    out = {}
    for entry in json.loads(text).get("benchmarks", []):
        if entry.get("run_type", "iteration") != "iteration":
            continue
        base, args = name_key(entry["name"])
        if entry.get("error_occurred"):
            out.setdefault(base, {})[args] = {"error": entry.get("error_message", "failed")}
            continue
        wall = "manual_time" in entry["name"] or "real_time" in entry["name"]
        figures = {"time": entry["real_time" if wall else "cpu_time"] * UNITS[entry.get("time_unit", "ns")]}
        if "items_per_second" in entry:
            figures["rate"] = entry["items_per_second"]
        figures.update({k: v for k, v in entry.items() if k not in STANDARD_KEYS and isinstance(v, (int, float))})
        out.setdefault(base, {})[args] = figures
    return out


def failure(args, text):
    return {a: {"error": text} for a in (args or [()])}


def last_line(text):
    lines = [l for l in text.strip().splitlines() if l.strip()]
    return lines[-1][:160] if lines else "no output"


class Bench:
    """A Google Benchmark, ours or a peer's, by its name; args selects the
    instances (all when None)."""

    def __init__(self, name, args=None):
        self.name, self.args = name, args

    def describe(self):
        return self.name + ("/" + ",".join(map(str, self.args)) if self.args else "")

    def missing(self, ctx):
        return None if self.name in ctx.index else "not built"

    def run(self, ctx):
        selected = "/(" + "|".join(map(str, self.args)) + ")(/|$)" if self.args else "(/|$)"
        proc = subprocess.run([ctx.index[self.name], f"--benchmark_filter=^{self.name}{selected}",
                               "--benchmark_format=json"], capture_output=True, text=True, env=ctx.env)
        try:
            found = read_benchmarks(proc.stdout).get(self.name)
        except json.JSONDecodeError:
            found = None
        if not found:
            return failure(self.args, f"{os.path.basename(ctx.index[self.name])}: {last_line(proc.stderr)}")
        return found


class Python:
    """A Python peer script of this folder printing benchmarks as ours do;
    argv(ctx) gives its arguments."""

    def __init__(self, script, name, argv=lambda ctx: []):
        self.script, self.name, self.argv = script, name, argv

    def describe(self):
        return f"{self.script} ({self.name})"

    def missing(self, ctx):
        return None

    def run(self, ctx):
        proc = subprocess.run([ctx.python, "-B", os.path.join(ctx.here, self.script)] + self.argv(ctx),
                              capture_output=True, text=True, env=ctx.env)
        if proc.returncode != 0:
            return failure(None, f"{self.script}: {last_line(proc.stderr)}")
        return read_benchmarks(proc.stdout).get(self.name) or failure(None, f"{self.script}: no {self.name}")


class Program:
    """A whole process under GNU time: argv(ctx) is its command line, and
    what it printed is kept under "out" for the agreement check."""

    def __init__(self, title, argv, needs=()):
        self.title, self.argv, self.needs = title, argv, needs

    def describe(self):
        return self.title

    def missing(self, ctx):
        for path in self.needs:
            if not os.path.exists(path(ctx)):
                return "not built"
        return None

    def run(self, ctx):
        with tempfile.NamedTemporaryFile("r", suffix=".time") as stats:
            proc = subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", "-o", stats.name] + self.argv(ctx),
                                  capture_output=True, text=True, errors="replace", env=ctx.env, cwd=ctx.scratch)
            fields = stats.read().split()
        if proc.returncode != 0 or len(fields) < 4:
            return failure(None, f"{self.title} exited with {proc.returncode}: {last_line(proc.stderr + proc.stdout)}")
        wall, user, system, kib = map(float, fields[-4:])
        return {(): {"time": wall, "cpu": user + system, "mem": kib / 1024, "out": proc.stdout + proc.stderr}}


def first_int(pattern, text):
    """The integer of the first match of pattern's group in text, or None."""
    match = re.search(pattern, text, re.MULTILINE)
    return int(match.group(1)) if match else None
