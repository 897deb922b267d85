"""Runs the measures of peers_rows.py: for each, our side and the peer's
alternated for a few rounds (ours, peer, ours, peer, ...), the medians of
the rounds, and one line of the table with our figure, the peer's, the
ratio (our speed / the peer's: above 1 we are faster) and the load average
at the row's start and end, then the row's agreement check. Started by
bench/peers/run, which builds what it needs first."""
import argparse
import atexit
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from peers_rows import ROWS


class Context:
    def __init__(self, root):
        self.root, self.here = root, os.path.dirname(os.path.abspath(__file__))
        self.build = os.path.join(root, "build")
        self.peers, self.program = os.path.join(self.build, "peers"), os.path.join(self.build, "bin", "Tarvex")
        self.data = os.path.join(self.peers, "data")
        os.makedirs(self.data, exist_ok=True)
        self.scratch = tempfile.mkdtemp(prefix="tarvex_peers_")
        atexit.register(shutil.rmtree, self.scratch, True)
        self.python, self.cache, self.results = "/usr/bin/python3", {}, {}
        self.env = dict(os.environ, TARVEX_NONINTERACTIVE="1", GDK_BACKEND="x11", NO_AT_BRIDGE="1",
                        QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=self.scratch)
        self.index = self.index_benchmarks()

    def index_benchmarks(self):
        """Every benchmark's name -> the executable that has it."""
        index = {}
        dirs = [os.path.join(self.build, "bench-bin"), self.peers]
        for d in dirs:
            for name in sorted(os.listdir(d)) if os.path.isdir(d) else []:
                path = os.path.join(d, name)
                if not (os.path.isfile(path) and os.access(path, os.X_OK)):
                    continue
                proc = subprocess.run([path, "--benchmark_list_tests"], capture_output=True, text=True)
                if proc.returncode == 0:
                    for line in proc.stdout.split():
                        index.setdefault(line.split("/")[0], path)
        return index

    def start_display(self):
        """An X server of the harness's own for the program's runs."""
        read_end, write_end = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                   "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as ready:
            number = ready.readline().strip()
        atexit.register(server.terminate)
        if not number:
            sys.exit("bench/peers: Xvfb did not start")
        self.env["DISPLAY"] = ":" + number


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def medians(runs):
    """The median of each figure over the rounds; an error of any round stands."""
    out = {}
    for key in runs[0]:
        figures = [r.get(key, {"error": "missing"}) for r in runs]
        errors = [f["error"] for f in figures if "error" in f]
        if errors:
            out[key] = {"error": errors[0]}
            continue
        out[key] = {k: statistics.median(f[k] for f in figures) if isinstance(v, (int, float)) else v
                    for k, v in figures[0].items()}
    return out


def show_time(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds * 1e9:.3g} ns"


def show(kind, figures):
    if "error" in figures:
        return "failed"
    if kind == "rate":
        return f"{figures['rate'] / 1e6:.3g} M/s"
    if kind == "process":
        return f"{show_time(figures['time'])} (cpu {show_time(figures['cpu'])}), {figures['mem']:.0f} MiB"
    return show_time(figures["time"])


def ratio(kind, ours, peer):
    """Our speed over the peer's."""
    if peer is None or "error" in ours or "error" in peer:
        return "-"
    value = ours["rate"] / peer["rate"] if kind == "rate" else peer["time"] / ours["time"]
    return f"{value:.2f}"


def doublings(figures):
    """Time ratio per doubling between successive arguments."""
    keys = sorted(k for k in figures if "error" not in figures[k])
    steps = []
    for a, b in zip(keys, keys[1:]):
        factor = (figures[b]["time"] / figures[a]["time"]) ** (1 / math.log2(b[0] / a[0]))
        steps.append(f"{a[0]}->{b[0]} x{factor:.2f}")
    return ", ".join(steps) or "too few sizes"


def sweep(figures):
    keys = sorted(k for k in figures if "error" not in figures[k])
    if len(keys) < 2:
        return "failed" if keys != list(figures) else "too few nets"
    first, last = figures[keys[0]]["rate"], figures[keys[-1]]["rate"]
    return f"{last / first:.2f} ({first / 1e6:.3g} -> {last / 1e6:.3g} M/s)"


def table_line(label, ours, peer, rate, load):
    return f"{label:<56} {ours:>28} {peer:>28} {rate:>6}  {load}"


def run_row(ctx, row, rounds):
    for side in (row.ours, row.peer):
        reason = side.missing(ctx) if side is not None else None
        if reason:
            print(table_line(row.title, reason if side is row.ours else "", reason if side is row.peer else "", "-",
                             ""))
            print(f"    {side.describe()}: {reason}")
            return
    if row.prepare:
        row.prepare(ctx)
    start = load_average()
    ours_runs, peer_runs = [], []
    for _ in range(min(rounds, row.rounds or rounds)):
        ours_runs.append(row.ours.run(ctx))
        if row.peer is not None:
            peer_runs.append(row.peer.run(ctx))
    ours = medians(ours_runs)
    peer = medians(peer_runs) if peer_runs else None
    ctx.results[row.measure] = ours
    print_figures(row, ours, peer, f"{start:.1f} -> {load_average():.1f}")
    print_notes(ctx, row, ours, peer)


def print_figures(row, ours, peer, load):
    if row.kind == "sweep":
        last = max(ours) if ours else ()
        print(table_line(row.title, sweep(ours), sweep(peer), ratio("rate", ours[last], peer.get(last, {"error": ""})),
                         load))
    elif row.kind == "scaling":
        for key in sorted(ours):
            print(table_line(f"{row.title}, N = {key[0]}" if key else row.title, show("time", ours[key]), "", "-", load))
        print(f"    doubling: {doublings(ours)}")
    else:
        for key in sorted(ours):
            label = f"{row.title}, N = {key[0]}" if key else row.title
            theirs = peer.get(key, {"error": "no such size"}) if peer is not None else None
            print(table_line(label, show(row.kind, ours[key]), show(row.kind, theirs) if theirs else "",
                             ratio(row.kind, ours[key], theirs), load))
        if len(ours) > 1:
            print(f"    our doubling: {doublings(ours)}")


def print_notes(ctx, row, ours, peer):
    """How to read the row, its failures, its memory and its agreement check."""
    print(f"    read: {row.read}")
    for side, figures in ((row.ours, ours), (row.peer, peer or {})):
        for error in dict.fromkeys(f["error"] for f in figures.values() if "error" in f):
            print(f"    {side.describe()} failed: {error}")
    if row.kind == "process" and peer is not None and "error" not in ours[()] and "error" not in peer[()]:
        print(f"    cpu ratio: {peer[()]['cpu'] / ours[()]['cpu']:.2f} (CPU seconds, steadier under load)")
    base = ctx.results.get(row.base, {}).get(()) if row.base else None
    if base and "mem" in base and "mem" in ours.get((), {}):
        print(f"    memory: ours {ours[()]['mem']:.0f} MiB = the empty start's {base['mem']:.0f} MiB "
              f"+ {ours[()]['mem'] - base['mem']:.0f} MiB")
    all_ok = all("error" not in f for f in ours.values()) and (peer is None or
                                                              all("error" not in f for f in peer.values()))
    if row.agree and all_ok:
        for line in row.agree(ctx, ours, peer):
            print(f"    check: {line}")


def selected_rows(names):
    """The rows named (a name also selects the rows it prefixes), bases first."""
    if not names:
        return ROWS
    chosen = set()
    for name in names:
        match = [r.measure for r in ROWS if r.measure == name or r.measure.startswith(name + "-")]
        if not match:
            sys.exit(f"bench/peers: no measure \"{name}\"; the measures are: " + " ".join(r.measure for r in ROWS))
        chosen.update(match)
    chosen.update(r.base for r in ROWS if r.measure in chosen and r.base)
    return [r for r in ROWS if r.measure in chosen]


def main():
    parser = argparse.ArgumentParser(description="Our benchmarks beside the peers', ratios in one run.")
    parser.add_argument("--root", required=True, help="the tree")
    parser.add_argument("--rounds", type=int, default=3, help="rounds of ours then the peer's (default 3)")
    parser.add_argument("--list", action="store_true", help="list the measures and exit")
    parser.add_argument("measures", nargs="*", help="measures to run (default: all); a prefix selects a group")
    args = parser.parse_args()
    if args.list:
        for r in ROWS:
            print(f"{r.measure:<24} {r.title}")
        return
    rows = selected_rows(args.measures)
    if args.rounds < 1:
        sys.exit("bench/peers: --rounds must be at least 1")
    ctx = Context(args.root)
    ctx.start_display()
    print(f"rounds: {args.rounds}, ours then the peer's; ratio = our speed / the peer's; "
          f"load average {load_average():.1f} on {os.cpu_count()} cores")
    print(table_line("measure", "ours", "peer", "ratio", "load start -> end"))
    for row in rows:
        run_row(ctx, row, args.rounds)
        sys.stdout.flush()
    print(f"load average at the end {load_average():.1f}")


if __name__ == "__main__":
    main()
