/* The built-in module stdeo and its capture type "stdeo.stdoutType", whose
 * instances stand in for sys.stdout and sys.stderr while a script runs:
 * write hands the text to the instance's write handler, flush does nothing,
 * and viewobj puts a kernel object of module vorn into the active scene. */
#include "TarvexDllPython.h"

#include "TarvexMdlrDll.h"
#include "VornPy.h"
#include "vorn/ip_obj.h"

namespace {

struct TarvexPyCaptureStruct {
    PyObject_HEAD TarvexPyWriteFuncType Write;
};

PyTypeObject *GlblTarvexPyCaptureType = nullptr;

/* The number of characters of UTF-8 text: its bytes that start one. */
size_t TarvexPyCharCount(const char *Text)
{
    size_t n = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(Text); *p != 0; p++)
        n += (*p & 0xC0) != 0x80;
    return n;
}

PyObject *TarvexPyCaptureWrite(PyObject *Self, PyObject *Args)
{
    const char *Text = nullptr;
    if (!PyArg_ParseTuple(Args, "s", &Text))
        return nullptr;
    TarvexPyWriteFuncType Write = reinterpret_cast<TarvexPyCaptureStruct *>(Self)->Write;
    if (Write == nullptr)
        return PyLong_FromSize_t(0);
    Write(Text);
    return PyLong_FromSize_t(TarvexPyCharCount(Text));
}

PyObject *TarvexPyCaptureFlush(PyObject *, PyObject *)
{
    return Py_BuildValue("");
}

/* The kernel object behind Arg, checked to come from module vorn before   */
/* its pointer is read; NULL with the Python error set otherwise.          */
IPObjectStruct *TarvexPyKernelObjOf(PyObject *Arg)
{
    PyObject *This = PyObject_GetAttrString(Arg, "this");
    if (This == nullptr)
        return nullptr;
    IPObjectStruct *Obj = PyCapsule_IsValid(This, VORN_PY_CAPSULE_NAME)
                              ? static_cast<IPObjectStruct *>(PyCapsule_GetPointer(This, VORN_PY_CAPSULE_NAME))
                              : nullptr;
    Py_DECREF(This);
    if (Obj == nullptr)
        PyErr_SetString(PyExc_TypeError, "viewobj: a kernel object of module vorn expected");
    return Obj;
}

/* The name of the first global of __main__ that holds Obj, or NULL. A    */
/* global holds it when it is Arg itself or another wrapper of the same   */
/* type over the same kernel object.                                       */
const char *TarvexPyGlobalNameOf(PyObject *Arg, const IPObjectStruct *Obj)
{
    PyObject *Dict = TarvexPyMainDict();
    PyObject *Key, *Value;
    Py_ssize_t Pos = 0;
    while (Dict != nullptr && PyDict_Next(Dict, &Pos, &Key, &Value)) {
        if (!PyUnicode_Check(Key))
            continue;
        bool Same = Value == Arg;
        if (!Same && Py_TYPE(Value) == Py_TYPE(Arg)) {
            PyObject *This = PyObject_GetAttrString(Value, "this");
            Same = This != nullptr && PyCapsule_IsValid(This, VORN_PY_CAPSULE_NAME) &&
                   PyCapsule_GetPointer(This, VORN_PY_CAPSULE_NAME) == Obj;
            Py_XDECREF(This);
            PyErr_Clear();
        }
        if (Same)
            return PyUnicode_AsUTF8(Key);
    }
    return nullptr;
}

/* viewobj(obj): a copy of the kernel object enters the active scene, named */
/* after the global of __main__ that holds it (made unique), else under its */
/* own name; the script's object stays its own.                            */
PyObject *TarvexPyCaptureViewObj(PyObject *, PyObject *Args)
{
    PyObject *Arg = nullptr;
    if (!PyArg_ParseTuple(Args, "O", &Arg))
        return nullptr;
    IPObjectStruct *Obj = TarvexPyKernelObjOf(Arg);
    if (Obj == nullptr)
        return nullptr;
    const char *Name = TarvexPyGlobalNameOf(Arg, Obj);
    PyErr_Clear();
    IPObjectStruct *Copy = IPCopyObject(nullptr, Obj, true);
    if (Name != nullptr)
        TarvexMdlrDllSetUniqueName(nullptr, Copy, Name);
    if (!TarvexMdlrDllInsertModelingNewObj(nullptr, Copy)) {
        PyErr_SetString(PyExc_RuntimeError, "viewobj: the scene did not take the object");
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyMethodDef GlblTarvexPyCaptureMethods[] = {{"write", TarvexPyCaptureWrite, METH_VARARGS, "sys.stdout.write"},
                                            {"flush", TarvexPyCaptureFlush, METH_VARARGS, "sys.stdout.flush"},
                                            {"viewobj", TarvexPyCaptureViewObj, METH_VARARGS, "push object to DB"},
                                            {nullptr, nullptr, 0, nullptr}};

/* The default flags and no further slots: instances from the generic    */
/* allocator.                                                              */
PyType_Slot GlblTarvexPyCaptureSlots[] = {{Py_tp_methods, GlblTarvexPyCaptureMethods},
                                          {Py_tp_new, reinterpret_cast<void *>(PyType_GenericNew)},
                                          {0, nullptr}};

PyType_Spec GlblTarvexPyCaptureSpec = {"stdeo.stdoutType", sizeof(TarvexPyCaptureStruct), 0, Py_TPFLAGS_DEFAULT,
                                       GlblTarvexPyCaptureSlots};

PyModuleDef GlblTarvexPyStdeoDef = {
    PyModuleDef_HEAD_INIT, "stdeo", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr};

} // namespace

PyObject *TarvexPyInitStdeo()
{
    GlblTarvexPyCaptureType = reinterpret_cast<PyTypeObject *>(PyType_FromSpec(&GlblTarvexPyCaptureSpec));
    if (GlblTarvexPyCaptureType == nullptr)
        return nullptr;
    PyObject *Module = PyModule_Create(&GlblTarvexPyStdeoDef);
    if (Module == nullptr)
        return nullptr;
    Py_INCREF(GlblTarvexPyCaptureType);
    if (PyModule_AddObject(Module, "Stdout", reinterpret_cast<PyObject *>(GlblTarvexPyCaptureType)) < 0) {
        Py_DECREF(GlblTarvexPyCaptureType);
        Py_DECREF(Module);
        return nullptr;
    }
    return Module;
}

PyObject *TarvexPyNewCapture(TarvexPyWriteFuncType Write)
{
    PyObject *Capture =
        GlblTarvexPyCaptureType != nullptr ? PyType_GenericNew(GlblTarvexPyCaptureType, nullptr, nullptr) : nullptr;
    if (Capture != nullptr)
        reinterpret_cast<TarvexPyCaptureStruct *>(Capture)->Write = Write;
    return Capture;
}

void TarvexPySetCaptureWrite(PyObject *Capture, TarvexPyWriteFuncType Write)
{
    if (Capture != nullptr)
        reinterpret_cast<TarvexPyCaptureStruct *>(Capture)->Write = Write;
}
