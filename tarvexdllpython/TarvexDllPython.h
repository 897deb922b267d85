/*****************************************************************************
* The parts of the Python interpreter plug-in: Python's start-up, module    *
* stdeo with its capture type, the statement splitter and the execute       *
* function. Everything runs on the GUI thread, which holds Python's lock    *
* from the start-up on, so Python threads of a script run only while a     *
* script runs.                                                              *
*****************************************************************************/
#ifndef TARVEX_DLL_PYTHON_H
#define TARVEX_DLL_PYTHON_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>

/* Starts Python once, when PYTHONPATH is set (else it says so on the      */
/* standard error stream); a failed start is logged and leaves Python      */
/* unstarted. Then imports stdeo, vorn and vorninit into __main__.         */
void TarvexPyStart();
/* __main__'s dictionary (borrowed) once Python started, else NULL.        */
PyObject *TarvexPyMainDict();

/* Module stdeo's initialiser, given to Python's table of built-in modules. */
PyObject *TarvexPyInitStdeo();
/* A new capture object whose writes go to Write (NULL discards them);      */
/* NULL with the Python error set when it could not be made.                */
typedef void (*TarvexPyWriteFuncType)(const char *Text);
PyObject *TarvexPyNewCapture(TarvexPyWriteFuncType Write);
void TarvexPySetCaptureWrite(PyObject *Capture, TarvexPyWriteFuncType Write);

/* The statement of Text (Length characters) at position Pos: [*Start, *End), */
/* both -1 when Pos is at or past the end. A statement is a line with the    */
/* lines that continue it: indented, blank and comment lines, lines inside  */
/* an open bracket or string or after a backslash, the clauses else, elif,   */
/* except and finally, and what follows a decorator. Scans each character   */
/* of the statement once.                                                   */
void TarvexPySplitStatement(const char *Text, long Length, long Pos, long *Start, long *End);

/* The interpreter's execute function: runs Text statement by statement in */
/* __main__ and prints what each wrote to sys.stdout and sys.stderr in the */
/* interpreter pane. Returns true.                                          */
int TarvexPyExecute(const char *Text);

#endif /* TARVEX_DLL_PYTHON_H */
