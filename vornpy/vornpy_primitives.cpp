/* Module vorn's primitives, named and shaped as in the script language:
 * solids and disks as polygons at the kernel's primitive resolution. */
#include "vornpy_internal.h"

#include <cmath>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

// Makes the kernel's solids, disks and extrusions from Python arguments. Most functions follow one
// path: VornPyParseArgs flattens the arguments into a local array, whose size must match the kinds
// string at three slots per 'v' and one per 'r', the kernel generator reads it by offset, and
// VornPyWrap takes the result. Integer parameters arrive as reals and go through VornPyRound.
// VornPyResolution makes no object but changes a kernel setting.
int VornPyRound(double r)
{
    // Clamping comes first because a value beyond the range of int could not be converted: 1e12
    // becomes 1000000000. Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Callers
    // have already refused NaN and infinities through VornPyParseArgs.
    return static_cast<int>(std::lround(std::fmax(std::fmin(r, 1e9), -1e9)));
}

PyObject *VornPyBox(PyObject *, PyObject *Args)
{
    double a[6];
    // Slots 0 to 2 are the corner, passed as the array itself, and 3 to 5 the three sizes.
    return VornPyParseArgs(Args, "vrrr", a, "box") ? VornPyWrap(PrimGenBOXObject(a, a[3], a[4], a[5]), "box") : nullptr;
}

PyObject *VornPyGBox(PyObject *, PyObject *Args)
{
    double a[12];
    return VornPyParseArgs(Args, "vvvv", a, "gbox") ? VornPyWrap(PrimGenGBOXObject(a, a + 3, a + 6, a + 9), "gbox")
                                                    : nullptr;
}

PyObject *VornPySphere(PyObject *, PyObject *Args)
{
    double a[4];
    return VornPyParseArgs(Args, "vr", a, "sphere") ? VornPyWrap(PrimGenSPHEREObject(a, a[3]), "sphere") : nullptr;
}

PyObject *VornPyCylin(PyObject *, PyObject *Args)
{
    double a[8];
    // The two vectors take slots 0 to 2 and 3 to 5, the radius slot 6, and the caps value slot 7,
    // rounded to the integer the generator takes.
    return VornPyParseArgs(Args, "vvrr", a, "cylin")
               ? VornPyWrap(PrimGenCYLINObject(a, a + 3, a[6], VornPyRound(a[7])), "cylin")
               : nullptr;
}

PyObject *VornPyCone(PyObject *, PyObject *Args)
{
    double a[8];
    return VornPyParseArgs(Args, "vvrr", a, "cone")
               ? VornPyWrap(PrimGenCONEObject(a, a + 3, a[6], VornPyRound(a[7])), "cone")
               : nullptr;
}

PyObject *VornPyCon2(PyObject *, PyObject *Args)
{
    double a[9];
    // The second radius in slot 7 moves the caps value to slot 8, one further than in cone.
    return VornPyParseArgs(Args, "vvrrr", a, "con2")
               ? VornPyWrap(PrimGenCONE2Object(a, a + 3, a[6], a[7], VornPyRound(a[8])), "con2")
               : nullptr;
}

PyObject *VornPyTorus(PyObject *, PyObject *Args)
{
    double a[8];
    return VornPyParseArgs(Args, "vvrr", a, "torus") ? VornPyWrap(PrimGenTORUSObject(a, a + 3, a[6], a[7]), "torus")
                                                     : nullptr;
}

PyObject *VornPyCircPoly(PyObject *, PyObject *Args)
{
    double a[7];
    return VornPyParseArgs(Args, "vvr", a, "circpoly") ? VornPyWrap(PrimGenPOLYDISKObject(a, a + 3, a[6]), "circpoly")
                                                       : nullptr;
}

/* extrude(polygons, dir, bases): the polygons swept along dir, closed by */
/* the bases the bits of bases ask for.                                   */
PyObject *VornPyExtrude(PyObject *, PyObject *Args)
{
    Py_ssize_t n = PyTuple_GET_SIZE(Args);
    // The count is checked before item 0 is read. A polygon object has no letter among the kinds,
    // so it is tested by hand and only the rest goes to VornPyParseArgs.
    const IPObjectStruct *Obj = n == 3 ? VornPyKernelObj(PyTuple_GET_ITEM(Args, 0)) : nullptr;
    if (Obj == nullptr || !IP_IS_POLY_OBJ(Obj)) {
        PyErr_SetString(PyExc_TypeError, "extrude: a polygon object, a vector and the bases expected");
        return nullptr;
    }
    // The slice is a new tuple of the last two arguments, released once its values are in the
    // array. If it cannot be made, the error from Python stands.
    PyObject *Rest = PyTuple_GetSlice(Args, 1, 3);
    double a[4];
    bool Ok = Rest != nullptr && VornPyParseArgs(Rest, "vr", a, "extrude");
    Py_XDECREF(Rest);
    return Ok ? VornPyWrap(PrimGenEXTRUDEObject(Obj, a, VornPyRound(a[3])), "extrude") : nullptr;
}

/* resolution(n): the number of edges primitives take along a circle, as  */
/* the script's variable resolution sets it (even, at least 4); returns   */
/* the one in force before.                                               */
PyObject *VornPyResolution(PyObject *, PyObject *Args)
{
    double r;
    if (!VornPyParseArgs(Args, "r", &r, "resolution"))
        return nullptr;
    int n = VornPyRound(r);
    // Clearing the lowest bit rounds odd values down: 7 gives 6 and 5 gives 4, while 3 or a
    // negative number gives 4. A script can pass the returned value back to restore the earlier
    // setting.
    return PyLong_FromLong(PrimSetResolution(n < 4 ? 4 : n & ~1));
}

} // namespace

// PyInit_vorn adds these entries to the module, and the null entry marks the end of the table, so
// new functions go before it.
PyMethodDef VornPyPrimitiveMethods[] = {
    {"box", VornPyBox, METH_VARARGS, "box(corner, dx, dy, dz): an axis-parallel box."},
    {"gbox", VornPyGBox, METH_VARARGS, "gbox(corner, dx, dy, dz): the parallelepiped of three edge vectors."},
    {"sphere", VornPySphere, METH_VARARGS, "sphere(center, radius): a sphere."},
    {"cylin", VornPyCylin, METH_VARARGS, "cylin(center, axis, radius, caps): a cylinder along axis."},
    {"cone", VornPyCone, METH_VARARGS, "cone(center, axis, radius, caps): a cone with its apex at center + axis."},
    {"con2", VornPyCon2, METH_VARARGS, "con2(center, axis, radius1, radius2, caps): a truncated cone."},
    {"torus", VornPyTorus, METH_VARARGS, "torus(center, normal, major, minor): a torus about normal."},
    {"circpoly", VornPyCircPoly, METH_VARARGS, "circpoly(normal, center, radius): a disk."},
    {"extrude", VornPyExtrude, METH_VARARGS, "extrude(polygons, dir, bases): an extrusion of polygons."},
    {"resolution", VornPyResolution, METH_VARARGS, "resolution(n): the primitives' resolution; the old one."},
    {nullptr, nullptr, 0, nullptr}};
