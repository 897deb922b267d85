/* vorn.Object, the wrapper of one kernel object: its name, kernel type,
 * coordinates and list members, its repr with the kernel object's address,
 * and the capsule "this" through which a host reaches the kernel object. */
#include "vornpy_internal.h"

#include <cstdio>

#include "vorn/ip_obj.h"

#include "VornPy.h"

// Defines the Python type that owns one kernel object and the two functions that cross between
// both worlds. VornPyWrap takes a kernel object over, and VornPyObjDealloc frees it when the last
// reference to the wrapper goes; VornPyKernelObj lends the pointer out without giving it away. The
// attributes read straight from the kernel object, while list members leave as copies.
// VornPyReadyObjectType has to succeed before wrapping or unwrapping, as both use this type
// pointer.
PyTypeObject *VornPyObjectType = nullptr;

namespace {

// The type is fetched first because Self is gone after tp_free. An instance of a type made at run
// time holds a reference to that type, which is dropped last.
void VornPyObjDealloc(PyObject *Self)
{
    PyTypeObject *Type = Py_TYPE(Self);
    IPFreeObject(reinterpret_cast<VornPyObjectStruct *>(Self)->Obj);
    Type->tp_free(Self);
    Py_DECREF(Type);
}

IPObjectStruct *VornPyObjOf(PyObject *Self)
{
    return reinterpret_cast<VornPyObjectStruct *>(Self)->Obj;
}

PyObject *VornPyObjRepr(PyObject *Self)
{
    const IPObjectStruct *Obj = VornPyObjOf(Self);
    if (Obj->ObjName != nullptr && Obj->ObjName[0] != 0)
        return PyUnicode_FromFormat("<vorn %s \"%s\" at %p>", IPObjTypeAsString(Obj), Obj->ObjName,
                                    static_cast<const void *>(Obj));
    return PyUnicode_FromFormat("<vorn %s at %p>", IPObjTypeAsString(Obj), static_cast<const void *>(Obj));
}

/* The capsule holds a reference to the wrapper, so its pointer stays valid */
/* as long as the capsule lives.                                            */
void VornPyReleaseCapsuleOwner(PyObject *Capsule)
{
    // The context is still null when VornPyObjGetThis fails to set it, hence the X form.
    Py_XDECREF(static_cast<PyObject *>(PyCapsule_GetContext(Capsule)));
}

PyObject *VornPyObjGetThis(PyObject *Self, void *)
{
    // The capsule stores the name's pointer rather than a copy, so the name must outlive it, as a
    // string literal does.
    PyObject *Capsule = PyCapsule_New(VornPyObjOf(Self), VORN_PY_CAPSULE_NAME, VornPyReleaseCapsuleOwner);
    if (Capsule == nullptr)
        return nullptr;
    // The reference is taken before the context is set, so the destructor never drops one it does
    // not hold. On failure the context is unset and the reference is given back by hand.
    Py_INCREF(Self);
    if (PyCapsule_SetContext(Capsule, Self) != 0) {
        Py_DECREF(Self);
        Py_DECREF(Capsule);
        return nullptr;
    }
    return Capsule;
}

PyObject *VornPyObjGetName(PyObject *Self, void *)
{
    const char *Name = VornPyObjOf(Self)->ObjName;
    if (Name == nullptr || Name[0] == 0)
        Py_RETURN_NONE;
    return PyUnicode_FromString(Name);
}

int VornPyObjSetName(PyObject *Self, PyObject *Value, void *)
{
    // Python passes a null value for "del obj.name", which clears the name just as assigning None
    // does.
    if (Value == nullptr || Value == Py_None) {
        IPSetObjectName(VornPyObjOf(Self), nullptr);
        return 0;
    }
    const char *Name = PyUnicode_Check(Value) ? PyUnicode_AsUTF8(Value) : nullptr;
    if (Name == nullptr) {
        // A string that cannot be encoded as UTF-8 already has its own error set, which is kept;
        // the TypeError is for values that are no strings.
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_TypeError, "name: a string or None expected");
        return -1;
    }
    IPSetObjectName(VornPyObjOf(Self), Name);
    return 0;
}

PyObject *VornPyObjGetType(PyObject *Self, void *)
{
    return PyLong_FromLong(VornPyObjOf(Self)->ObjType);
}

PyObject *VornPyTuple(const double *Values, int Count)
{
    PyObject *T = PyTuple_New(Count);
    for (int i = 0; T != nullptr && i < Count; i++) {
        PyObject *v = PyFloat_FromDouble(Values[i]);
        if (v == nullptr) {
            Py_DECREF(T);
            return nullptr;
        }
        // The tuple takes over the reference to v, so v is not released here, and dropping a
        // half-filled tuple releases the items stored so far.
        PyTuple_SET_ITEM(T, i, v);
    }
    return T;
}

/* A control point's coordinates as ctlpt takes them: the weight first for */
/* a rational one.                                                         */
PyObject *VornPyObjGetCoords(PyObject *Self, void *)
{
    const IPObjectStruct *Obj = VornPyObjOf(Self);
    switch (Obj->ObjType) {
    case IP_OBJ_NUMERIC: return VornPyTuple(&Obj->U.R, 1);
    case IP_OBJ_POINT: return VornPyTuple(Obj->U.Pt, 3);
    case IP_OBJ_VECTOR: return VornPyTuple(Obj->U.Vec, 3);
    case IP_OBJ_PLANE: return VornPyTuple(Obj->U.Plane, 4);
    case IP_OBJ_CTLPT: {
        const CagdCtlPtStruct &P = Obj->U.CtlPt;
        bool Rational = CAGD_IS_RATIONAL_PT(P.PtType);
        // Slot 0 is the weight, so E3 returns three values from slot 1 and P3 four from slot 0,
        // ready to be passed back to ctlpt.
        return VornPyTuple(Rational ? P.Coords : P.Coords + 1, CAGD_NUM_OF_PT_COORD(P.PtType) + (Rational ? 1 : 0));
    }
    default:
        // An AttributeError, not a TypeError, lets hasattr(obj, "coords") answer False for such
        // objects.
        PyErr_Format(PyExc_AttributeError, "coords: a %s has no coordinates", IPObjTypeAsString(Obj));
        return nullptr;
    }
}

Py_ssize_t VornPyObjLength(PyObject *Self)
{
    const IPObjectStruct *Obj = VornPyObjOf(Self);
    if (!IP_IS_OLST_OBJ(Obj)) {
        PyErr_Format(PyExc_TypeError, "a %s has no members", IPObjTypeAsString(Obj));
        return -1;
    }
    return IPListObjectLength(Obj);
}

/* A member of a list, as a copy: the list keeps its own. */
PyObject *VornPyObjItem(PyObject *Self, Py_ssize_t Index)
{
    Py_ssize_t Length = VornPyObjLength(Self);
    if (Length < 0)
        return nullptr;
    // Python adds the length to a negative index before calling this: for three members -1 arrives
    // as 2, and -4 as -1, which is refused. The IndexError is also what ends a "for" loop over the
    // list.
    if (Index < 0 || Index >= Length) {
        PyErr_SetString(PyExc_IndexError, "list member index out of range");
        return nullptr;
    }
    const IPObjectStruct *Member = IPListObjectGet(VornPyObjOf(Self), static_cast<int>(Index));
    // Renaming the returned member therefore leaves the one in the list unchanged.
    return VornPyWrap(IPCopyObject(nullptr, Member, true), "list member");
}

PyObject *VornPyObjFloat(PyObject *Self)
{
    // VornPyReal and VornPyVector rely on this slot: it lets a sequence of three vorn numbers
    // serve as a vector, and its TypeError keeps other objects out.
    const IPObjectStruct *Obj = VornPyObjOf(Self);
    if (!IP_IS_NUM_OBJ(Obj)) {
        PyErr_Format(PyExc_TypeError, "a %s is no number", IPObjTypeAsString(Obj));
        return nullptr;
    }
    return PyFloat_FromDouble(Obj->U.R);
}

PyGetSetDef VornPyObjGetSets[] = {
    {"this", VornPyObjGetThis, nullptr, "capsule of the wrapped kernel object", nullptr},
    {"name", VornPyObjGetName, VornPyObjSetName, "the object's name, None when it has none", nullptr},
    {"type", VornPyObjGetType, nullptr, "the kernel object type (3 point, 10 list, ...)", nullptr},
    {"coords", VornPyObjGetCoords, nullptr, "coordinates of a number, point, vector, plane or control point", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr}};

PyType_Slot VornPyObjSlots[] = {
    {Py_tp_doc, const_cast<char *>("A kernel object, made by the constructors of module vorn.")},
    {Py_tp_dealloc, reinterpret_cast<void *>(VornPyObjDealloc)},
    {Py_tp_repr, reinterpret_cast<void *>(VornPyObjRepr)},
    {Py_tp_getset, VornPyObjGetSets},
    {Py_sq_length, reinterpret_cast<void *>(VornPyObjLength)},
    {Py_sq_item, reinterpret_cast<void *>(VornPyObjItem)},
    {Py_nb_float, reinterpret_cast<void *>(VornPyObjFloat)},
    {0, nullptr}};

PyType_Spec VornPyObjSpec = {"vorn.Object", sizeof(VornPyObjectStruct), 0, Py_TPFLAGS_DEFAULT, VornPyObjSlots};

} // namespace

int VornPyReadyObjectType()
{
    VornPyObjectType = reinterpret_cast<PyTypeObject *>(PyType_FromSpec(&VornPyObjSpec));
    return VornPyObjectType != nullptr ? 0 : -1;
}

PyObject *VornPyWrap(IPObjectStruct *Obj, const char *What)
{
    if (Obj == nullptr) {
        PyErr_Format(PyExc_ValueError, "%s: the kernel made no object of these arguments", What);
        return nullptr;
    }
    auto *W = PyObject_New(VornPyObjectStruct, VornPyObjectType);
    if (W == nullptr) {
        // Obj belongs to this function from the call on, even when wrapping fails, so callers must
        // not free it afterwards.
        IPFreeObject(Obj);
        return nullptr;
    }
    // PyObject_New leaves this field uninitialised, and the deallocator frees whatever it holds,
    // so it is set before the wrapper can be released.
    W->Obj = Obj;
    return reinterpret_cast<PyObject *>(W);
}

// The pointer is borrowed: it is valid while Arg lives, and the caller must not free it.
IPObjectStruct *VornPyKernelObj(PyObject *Arg)
{
    return PyObject_TypeCheck(Arg, VornPyObjectType) ? reinterpret_cast<VornPyObjectStruct *>(Arg)->Obj : nullptr;
}
