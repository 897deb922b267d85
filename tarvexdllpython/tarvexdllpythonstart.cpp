/* Starting the embedded Python once, at the plug-in's registration. Its
 * search path comes from PYTHONPATH, which names the folder of the kernel's
 * modules; Python finds its own library as an installed Python does. */
#include "TarvexDllPython.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include <dlfcn.h>

#include "TarvexMdlrDll.h"

namespace {

PyObject *GlblTarvexPyMainDict = nullptr;

/* The plug-in was loaded with its symbols to itself; the extension modules */
/* Python loads later (its own lib-dynload ones and vorn) find Python's C   */
/* API only among the global symbols, so libpython joins them.              */
void TarvexPyShareLibPython()
{
    Dl_info Info;
    if (dladdr(reinterpret_cast<void *>(&Py_InitializeFromConfig), &Info) != 0 && Info.dli_fname != nullptr &&
        dlopen(Info.dli_fname, RTLD_NOW | RTLD_GLOBAL | RTLD_NOLOAD) == nullptr)
        TarvexMdlrDllPrintf(nullptr, 1, "Python: \"%s\" could not be shared with Python's extension modules.\n",
                            Info.dli_fname);
}

/* The program's own path, from which Python looks for its library as it  */
/* does beside an installed interpreter, falling back to where Debian's is. */
void TarvexPySetProgramName(PyConfig *Config)
{
    if (char *Self = realpath("/proc/self/exe", nullptr)) {
        PyConfig_SetBytesString(Config, &Config->program_name, Self);
        std::free(Self);
    }
}

/* Runs one start-up statement in __main__; errors are cleared unreported. */
void TarvexPyRunQuietly(const char *Statement)
{
    PyObject *Result = PyRun_StringFlags(Statement, Py_file_input, GlblTarvexPyMainDict, GlblTarvexPyMainDict, nullptr);
    if (Result == nullptr)
        PyErr_Clear();
    Py_XDECREF(Result);
}

} // namespace

PyObject *TarvexPyMainDict()
{
    return GlblTarvexPyMainDict;
}

void TarvexPyStart()
{
    if (std::getenv("PYTHONPATH") == nullptr) {
        std::fputs("Failed to find \"PYTHONPATH\" environment variable - no python interpreter will be available.\n",
                   stderr);
        return;
    }
    TarvexPyShareLibPython();
    if (PyImport_AppendInittab("stdeo", TarvexPyInitStdeo) != 0) {
        TarvexMdlrDllPrintf(nullptr, 2, "Python: the module stdeo could not be built in.\n");
        return;
    }
    PyConfig Config;
    PyConfig_InitPythonConfig(&Config);
    /* The program keeps its own signal handling; sys.argv is empty.       */
    Config.install_signal_handlers = 0;
    Config.parse_argv = 0;
    TarvexPySetProgramName(&Config);
    PyStatus Status = Py_InitializeFromConfig(&Config);
    PyConfig_Clear(&Config);
    if (PyStatus_Exception(Status)) {
        TarvexMdlrDllPrintf(nullptr, 2, "Python failed to start (%s%s%s) - no python interpreter will be available.\n",
                            Status.func != nullptr ? Status.func : "", Status.func != nullptr ? ": " : "",
                            Status.err_msg != nullptr ? Status.err_msg : "unknown error");
        return;
    }
    Py_XDECREF(PyImport_ImportModule("stdeo"));
    PyErr_Clear();
    PyObject *Main = PyImport_AddModule("__main__");
    GlblTarvexPyMainDict = Main != nullptr ? PyModule_GetDict(Main) : nullptr;
    if (GlblTarvexPyMainDict == nullptr) {
        PyErr_Clear();
        return;
    }
    for (const char *Statement : {"import vorn", "from vorninit import *", "import vorninit"})
        TarvexPyRunQuietly(Statement);
}
