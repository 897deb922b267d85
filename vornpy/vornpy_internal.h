/* What the parts of module vorn share: the wrapper type and the conversion */
/* of arguments.                                                             */
#ifndef VORNPY_INTERNAL_H
#define VORNPY_INTERNAL_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "vorn/ip_types.h"

/* vorn.Object: owns one kernel object, which no other wrapper shares.      */
struct VornPyObjectStruct {
    PyObject_HEAD IPObjectStruct *Obj;
};

extern PyTypeObject *VornPyObjectType;

/* Makes the type; -1 with the Python error set on failure. */
int VornPyReadyObjectType();

/* A new wrapper taking Obj over; NULL with ValueError "What: ..." when the */
/* kernel made no object (its own message has been reported already).     */
PyObject *VornPyWrap(IPObjectStruct *Obj, const char *What);

/* The kernel object of a wrapper, NULL for anything else (no error set).  */
IPObjectStruct *VornPyKernelObj(PyObject *Arg);

/* Argument Index of function What as a real number (a Python number or a  */
/* vorn number), or as three coordinates (a vorn point, vector or control  */
/* point, or a sequence of three numbers); false with TypeError otherwise.  */
bool VornPyReal(PyObject *Arg, double *Value, const char *What, int Index);
bool VornPyVector(PyObject *Arg, double Vec[3], const char *What, int Index);
/* The positional arguments of What, one letter of Kinds each: 'r' a real  */
/* into the next slot of Out, 'v' three coordinates into the next three.   */
/* False with TypeError on another count or kind, ValueError on a value    */
/* that is not finite.                                                      */
bool VornPyParseArgs(PyObject *Args, const char *Kinds, double *Out, const char *What);

/* The module's functions, by family. */
extern PyMethodDef VornPyConstructorMethods[];
extern PyMethodDef VornPyPrimitiveMethods[];
extern PyMethodDef VornPyFileMethods[];

#endif /* VORNPY_INTERNAL_H */
