// The Python interpreter plug-in's execute function on a text of N
// one-line statements, beside Python's own exec of the same line N times
// in the same embedded interpreter (compiled each time, in file mode, in
// __main__, as the plug-in runs each statement). The text's time should
// grow linearly with N (the splitter reads each character once), and a
// statement should cost at most 3 times an exec of its line.
#include <benchmark/benchmark.h>

#include <string>

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "TarvexPyTestHost.h"

namespace {

const char PyBenchLine[] = "x = x + 1\n";

PyObject *PyBenchMainDict()
{
    static PyObject *Dict = [] {
        PyObject *Main = PyImport_AddModule("__main__");
        PyObject *d = Main != nullptr ? PyModule_GetDict(Main) : nullptr;
        if (d != nullptr)
            PyDict_SetItemString(d, "x", PyLong_FromLong(0));
        return d;
    }();
    return Dict;
}

bool PyBenchReady(benchmark::State &State)
{
    if (TarvexPyTestHostStruct::Get().Exec == nullptr || PyBenchMainDict() == nullptr) {
        State.SkipWithError("the Python plug-in did not start");
        return false;
    }
    return true;
}

void BM_PythonExecuteText(benchmark::State &State)
{
    if (!PyBenchReady(State))
        return;
    std::string Text;
    for (int64_t i = 0; i < State.range(0); i++)
        Text += PyBenchLine;
    for (auto _ : State)
        TarvexPyTestHostStruct::Get().Exec(Text.c_str());
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_PythonExecuteText)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PythonExecLine(benchmark::State &State)
{
    if (!PyBenchReady(State))
        return;
    PyObject *Dict = PyBenchMainDict();
    for (auto _ : State)
        for (int64_t i = 0; i < State.range(0); i++)
            Py_XDECREF(PyRun_StringFlags(PyBenchLine, Py_file_input, Dict, Dict, nullptr));
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_PythonExecLine)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

#undef PY_SSIZE_T_CLEAN
