/* The execute function of the interpreter "Python": a text runs statement
 * by statement in __main__, which keeps the state from one to the next;
 * what a statement writes to sys.stdout and sys.stderr is printed in the
 * interpreter pane after it, and the next statement runs whatever the last
 * raised. */
#include "TarvexDllPython.h"

#include <cstring>
#include <string>

#include "TarvexMdlrDll.h"
#include "vorn/vrn_base.h"

namespace {

/* What one statement wrote; the buffers live as long as the process. */
std::string GlblTarvexPyOutText, GlblTarvexPyErrText;

/* The capture objects and the streams they replace, only during a run.   */
PyObject *GlblTarvexPyOutCapture = nullptr, *GlblTarvexPyErrCapture = nullptr;
PyObject *GlblTarvexPySavedOut = nullptr, *GlblTarvexPySavedErr = nullptr;

void TarvexPyAppendOut(const char *Text)
{
    GlblTarvexPyOutText += Text;
}

void TarvexPyAppendErr(const char *Text)
{
    GlblTarvexPyErrText += Text;
}

/* Replaces sys.<Name> by a capture object writing to Write; the stream    */
/* it replaces is kept for the end of the run.                             */
void TarvexPyCaptureStream(const char *Name, PyObject **Capture, PyObject **Saved, TarvexPyWriteFuncType Write)
{
    if (*Capture == nullptr) {
        *Saved = PySys_GetObject(Name);
        Py_XINCREF(*Saved);
        *Capture = TarvexPyNewCapture(Write);
    }
    TarvexPySetCaptureWrite(*Capture, Write);
    if (*Capture == nullptr || PySys_SetObject(Name, *Capture) != 0)
        PyErr_Clear();
}

/* Puts the kept stream back and lets the capture object go; a script that */
/* kept a reference to it writes nowhere from then on.                     */
void TarvexPyRestoreStream(const char *Name, PyObject **Capture, PyObject **Saved)
{
    if (PySys_SetObject(Name, *Saved) != 0)
        PyErr_Clear();
    TarvexPySetCaptureWrite(*Capture, nullptr);
    Py_XDECREF(*Capture);
    Py_XDECREF(*Saved);
    *Capture = *Saved = nullptr;
}

/* The error a statement raised, as Python prints it, on sys.stderr. An   */
/* exit asked for by the script ends the script's statement, not the      */
/* program: it is shown like any other exception and cleared.             */
void TarvexPyReportError()
{
    if (!PyErr_ExceptionMatches(PyExc_SystemExit)) {
        PyErr_Print();
        return;
    }
    PyObject *Type, *Value, *Trace;
    PyErr_Fetch(&Type, &Value, &Trace);
    PyErr_NormalizeException(&Type, &Value, &Trace);
    if (Trace != nullptr && Value != nullptr)
        PyException_SetTraceback(Value, Trace);
    PyErr_Display(Type, Value, Trace);
    Py_XDECREF(Type);
    Py_XDECREF(Value);
    Py_XDECREF(Trace);
    PyErr_Clear();
}

/* The text a statement wrote, verbatim, as information. */
void TarvexPyShow(std::string &Text)
{
    if (!Text.empty())
        TarvexMdlrDllInterpPrintf(nullptr, 1, "%s", Text.c_str());
}

} // namespace

int TarvexPyExecute(const char *Text)
{
    PyObject *Dict = TarvexPyMainDict();
    if (Dict == nullptr || Text == nullptr)
        return true;
    TarvexPyCaptureStream("stdout", &GlblTarvexPyOutCapture, &GlblTarvexPySavedOut, TarvexPyAppendOut);
    TarvexPyCaptureStream("stderr", &GlblTarvexPyErrCapture, &GlblTarvexPySavedErr, TarvexPyAppendErr);
    long Length = static_cast<long>(std::strlen(Text));
    char *Statement = static_cast<char *>(VornMalloc(static_cast<size_t>(Length) + 1));
    for (long Pos = 0; Statement != nullptr && Pos <= Length;) {
        GlblTarvexPyOutText.clear();
        GlblTarvexPyErrText.clear();
        long Start, End;
        TarvexPySplitStatement(Text, Length, Pos, &Start, &End);
        if (Start < 0)
            break;
        std::memcpy(Statement, Text + Start, static_cast<size_t>(End - Start));
        Statement[End - Start] = '\0';
        PyObject *Result = PyRun_StringFlags(Statement, Py_file_input, Dict, Dict, nullptr);
        Pos = End;
        if (Result == nullptr && PyErr_Occurred())
            TarvexPyReportError();
        TarvexPyShow(GlblTarvexPyOutText);
        TarvexPyShow(GlblTarvexPyErrText);
        Py_XDECREF(Result);
    }
    VornFree(Statement);
    TarvexPyRestoreStream("stdout", &GlblTarvexPyOutCapture, &GlblTarvexPySavedOut);
    TarvexPyRestoreStream("stderr", &GlblTarvexPyErrCapture, &GlblTarvexPySavedErr);
    return true;
}
