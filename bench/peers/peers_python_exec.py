"""CPython's side of the Python plug-in's measure: a text of N one-line
statements run line by line, each compiled and run by itself in one
module's globals, as the plug-in runs a script's statements:
    python3 peers_python_exec.py N...
"""
import sys

from peers_timing import print_benchmarks

LINE = "x = x + 1\n"


def run_lines(n, scope):
    for _ in range(n):
        exec(compile(LINE, "<string>", "exec"), scope)


if __name__ == "__main__":
    scope = {"x": 0}
    print_benchmarks([(f"BM_CPythonExecLines/{n}", lambda n=n: run_lines(n, scope), {})
                      for n in map(int, sys.argv[1:])])
