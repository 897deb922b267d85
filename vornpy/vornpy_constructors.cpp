/* Module vorn's constructors of numbers, points, vectors, planes, control
 * points, polygons, polylines and lists, named and shaped as in the script
 * language. What a constructor is given is copied: the new object shares
 * nothing with its arguments. */
#include "vornpy_internal.h"

#include "vorn/cagd_types.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

// Builds kernel objects from Python arguments and returns them wrapped. The constructors of fixed
// shape unpack into a local array with VornPyParseArgs, call the kernel generator and pass its
// result to VornPyWrap, which takes the object over and turns a null into a ValueError. ctlpt,
// poly and list accept a varying number of values, so they check their arguments by hand, and poly
// and list also free the kernel list they started when an argument is refused.
PyObject *VornPyNumber(PyObject *, PyObject *Args)
{
    double r;
    return VornPyParseArgs(Args, "r", &r, "number") ? VornPyWrap(IPGenNUMValObject(r), "number") : nullptr;
}

PyObject *VornPyPoint(PyObject *, PyObject *Args)
{
    double v[3];
    return VornPyParseArgs(Args, "rrr", v, "point") ? VornPyWrap(IPGenPTObject(v[0], v[1], v[2]), "point") : nullptr;
}

PyObject *VornPyVectorObj(PyObject *, PyObject *Args)
{
    double v[3];
    return VornPyParseArgs(Args, "rrr", v, "vector") ? VornPyWrap(IPGenVECObject(v[0], v[1], v[2]), "vector") : nullptr;
}

PyObject *VornPyPlane(PyObject *, PyObject *Args)
{
    double v[4];
    return VornPyParseArgs(Args, "rrrr", v, "plane") ? VornPyWrap(IPGenPLANEObject(v[0], v[1], v[2], v[3]), "plane")
                                                     : nullptr;
}

/* ctlpt(E3, x, y, z) or ctlpt(P3, w, x, y, z): the point type, then its   */
/* coordinates, the weight first for a rational type.                      */
PyObject *VornPyCtlPt(PyObject *, PyObject *Args)
{
    Py_ssize_t n = PyTuple_GET_SIZE(Args);
    // The size is tested before item 0 is touched, so ctlpt() without arguments ends in the
    // TypeError below. An integer too big for a long also gives -1, with an OverflowError that has
    // to be cleared there.
    long PtType = n > 0 && PyLong_Check(PyTuple_GET_ITEM(Args, 0)) ? PyLong_AsLong(PyTuple_GET_ITEM(Args, 0)) : -1;
    // Euclidean and rational types alternate, two for each of nine dimensions: E1 is offset 0, P1
    // is 1, and P9 is 2 * 8 + 1 = 17.
    if (PtType < CAGD_PT_E1_TYPE || PtType > CAGD_PT_E1_TYPE + 17) {
        PyErr_Clear();
        PyErr_SetString(PyExc_TypeError, "ctlpt: a point type E1 to E9 or P1 to P9 expected first");
        return nullptr;
    }
    CagdPointType T = static_cast<CagdPointType>(PtType);
    bool Rational = CAGD_IS_RATIONAL_PT(T);
    int Coords = CAGD_NUM_OF_PT_COORD(T) + (Rational ? 1 : 0);
    if (n - 1 != Coords) {
        PyErr_Format(PyExc_TypeError, "ctlpt: %d coordinates expected after the point type, %zd given", Coords, n - 1);
        return nullptr;
    }
    // Slot 0 is the weight and coordinates start at slot 1. E3 with 5, 6, 7 keeps the preset
    // weight and gives 1, 5, 6, 7; P3 with 2, 5, 6, 7 overwrites it and gives 2, 5, 6, 7.
    CagdRType Values[CAGD_MAX_PT_SIZE] = {1.0};
    for (int i = 0; i < Coords; i++)
        if (!VornPyReal(PyTuple_GET_ITEM(Args, i + 1), &Values[Rational ? i : i + 1], "ctlpt", i + 1))
            return nullptr;
    return VornPyWrap(IPGenCTLPTObject(T, Values), "ctlpt");
}

/* poly(points, polyline): a polygon, or a polyline when polyline is true,  */
/* through the points of a sequence.                                        */
PyObject *VornPyPoly(PyObject *, PyObject *Args)
{
    PyObject *Points = nullptr;
    int Polyline = 0;
    if (!PyArg_ParseTuple(Args, "Op:poly", &Points, &Polyline))
        return nullptr;
    PyObject *Seq = PySequence_Fast(Points, "poly: argument 1 must be a sequence of points");
    if (Seq == nullptr)
        return nullptr;
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    bool Ok = true;
    for (Py_ssize_t i = 0; Ok && i < PySequence_Fast_GET_SIZE(Seq); i++) {
        double v[3];
        Ok = VornPyVector(PySequence_Fast_GET_ITEM(Seq, i), v, "poly", 0);
        if (Ok)
            IPListObjectAppend(List, IPGenPTObject(v[0], v[1], v[2]));
        else {
            // VornPyVector can name only the argument, so its error is replaced by one that tells
            // which point of the sequence was refused, counted from 1.
            PyErr_Clear();
            PyErr_Format(PyExc_TypeError, "poly: point %zd of argument 1 must be a point, a vector or three numbers",
                         i + 1);
        }
    }
    Py_DECREF(Seq);
    PyObject *Result = Ok ? VornPyWrap(PrimGenPOLYGONObject(List, Polyline), "poly") : nullptr;
    // The list only carries the points to the generator and is freed on success and failure alike,
    // so the polygon must not keep pointers into it.
    IPFreeObject(List);
    return Result;
}

/* list(a, b, ...): a kernel list of copies of kernel objects. */
PyObject *VornPyList(PyObject *, PyObject *Args)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(Args); i++) {
        const IPObjectStruct *Member = VornPyKernelObj(PyTuple_GET_ITEM(Args, i));
        if (Member == nullptr) {
            IPFreeObject(List);
            PyErr_Format(PyExc_TypeError, "list: argument %zd must be a kernel object of module vorn", i + 1);
            return nullptr;
        }
        // The copy is needed because the member's wrapper goes on owning its object and frees it
        // by itself; appending the original would give it two owners.
        IPListObjectAppend(List, IPCopyObject(nullptr, Member, true));
    }
    return VornPyWrap(List, "list");
}

} // namespace

PyMethodDef VornPyConstructorMethods[] = {
    {"number", VornPyNumber, METH_VARARGS, "number(r): a number object."},
    {"point", VornPyPoint, METH_VARARGS, "point(x, y, z): a point."},
    {"vector", VornPyVectorObj, METH_VARARGS, "vector(x, y, z): a vector."},
    {"plane", VornPyPlane, METH_VARARGS, "plane(a, b, c, d): the plane a x + b y + c z + d = 0."},
    {"ctlpt", VornPyCtlPt, METH_VARARGS,
     "ctlpt(E3, x, y, z), ctlpt(P3, w, x, y, z): a control point of a point type E1 to E9 or P1 to P9."},
    {"poly", VornPyPoly, METH_VARARGS,
     "poly(points, polyline): a polygon through the points, or a polyline when polyline is true."},
    {"list", VornPyList, METH_VARARGS, "list(a, b, ...): a list object of copies of the objects."},
    {nullptr, nullptr, 0, nullptr}};
