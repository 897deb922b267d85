/* Arguments of module vorn's functions as the kernel takes them. */
#include "vornpy_internal.h"

#include <cmath>
#include <cstring>

// Turns Python arguments into the doubles the kernel functions take, accepting plain Python
// numbers as well as wrapped kernel objects. VornPyParseArgs walks the argument tuple along a
// string of kinds and hands each item to VornPyReal or VornPyVector, which write into the caller's
// array. A false result means a Python error is set, so the caller just returns nullptr; the array
// may be partly written by then.
bool VornPyReal(PyObject *Arg, double *Value, const char *What, int Index)
{
    if (const IPObjectStruct *Obj = VornPyKernelObj(Arg); Obj != nullptr && IP_IS_NUM_OBJ(Obj)) {
        *Value = Obj->U.R;
        return true;
    }
    // Wrappers reach this test too, as their type fills the float slot: a vorn point passes
    // PyNumber_Check and is refused by PyFloat_AsDouble.
    if (PyNumber_Check(Arg) && !PyComplex_Check(Arg)) {
        *Value = PyFloat_AsDouble(Arg);
        if (!PyErr_Occurred())
            return true;
        PyErr_Clear();
    }
    PyErr_Format(PyExc_TypeError, "%s: argument %d must be a number", What, Index + 1);
    return false;
}

bool VornPyVector(PyObject *Arg, double Vec[3], const char *What, int Index)
{
    if (const IPObjectStruct *Obj = VornPyKernelObj(Arg)) {
        if (IP_IS_POINT_OBJ(Obj) || IP_IS_VEC_OBJ(Obj)) {
            for (int i = 0; i < 3; i++)
                Vec[i] = Obj->U.Pt[i];
            return true;
        }
        if (IP_IS_CTLPT_OBJ(Obj) && CAGD_NUM_OF_PT_COORD(Obj->U.CtlPt.PtType) >= 3) {
            const CagdCtlPtStruct &P = Obj->U.CtlPt;
            // Rational coordinates are stored multiplied by the weight: a P3 point holding 2, 4,
            // 6, 8 yields 2, 3, 4.
            double w = CAGD_IS_RATIONAL_PT(P.PtType) ? P.Coords[0] : 1.0;
            if (w == 0.0) {
                PyErr_Format(PyExc_ValueError, "%s: argument %d is a control point of weight 0", What, Index + 1);
                return false;
            }
            for (int i = 0; i < 3; i++)
                Vec[i] = P.Coords[i + 1] / w;
            return true;
        }
    } else if (PySequence_Check(Arg) && !PyUnicode_Check(Arg) && PySequence_Size(Arg) == 3) {
        bool Ok = true;
        for (int i = 0; i < 3 && Ok; i++) {
            PyObject *c = PySequence_GetItem(Arg, i);
            Ok = c != nullptr && PyNumber_Check(c) && !PyComplex_Check(c);
            if (Ok) {
                Vec[i] = PyFloat_AsDouble(c);
                Ok = !PyErr_Occurred();
            }
            Py_XDECREF(c);
        }
        if (Ok)
            return true;
    }
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError, "%s: argument %d must be a point, a vector or three numbers", What, Index + 1);
    return false;
}

bool VornPyParseArgs(PyObject *Args, const char *Kinds, double *Out, const char *What)
{
    Py_ssize_t Count = static_cast<Py_ssize_t>(std::strlen(Kinds));
    if (PyTuple_GET_SIZE(Args) != Count) {
        PyErr_Format(PyExc_TypeError, "%s: %zd arguments expected, %zd given", What, Count, PyTuple_GET_SIZE(Args));
        return false;
    }
    for (int i = 0; i < Count; i++) {
        PyObject *Arg = PyTuple_GET_ITEM(Args, i);
        int n = Kinds[i] == 'v' ? 3 : 1;
        if (n == 3 ? !VornPyVector(Arg, Out, What, i) : !VornPyReal(Arg, Out, What, i))
            return false;
        for (int k = 0; k < n; k++)
            if (!std::isfinite(Out[k])) {
                PyErr_Format(PyExc_ValueError, "%s: argument %d must be finite", What, i + 1);
                return false;
            }
        // For kinds "vr" the vector fills slots 0 to 2, then Out moves by 3 and the real lands in
        // slot 3.
        Out += n;
    }
    return true;
}
