"""CPython's side of the interpreter's scalar loop: the same million
iterations of s = s + i * 2 - 1 run as a script's top-level code (its
variables are the module's globals, as the script's are). The sum is
reported so that it can be checked against n squared."""
from peers_timing import print_benchmarks

LOOP = compile("s = 0\nfor i in range(1, 1000001):\n    s = s + i * 2 - 1\n", "<loop>", "exec")
scope = {}

if __name__ == "__main__":
    print_benchmarks([("BM_CPythonScalarForLoop", lambda: exec(LOOP, scope), lambda: {"sum": scope["s"]})])
