/* Module vorn: the geometry kernel's objects for Python. Its functions make
 * kernel objects, each owned by one vorn.Object; the point types E1 to E9
 * and P1 to P9 are module constants. */
#include "vornpy_internal.h"

#include "vorn/cagd_types.h"

namespace {

PyModuleDef VornPyModuleDef = {PyModuleDef_HEAD_INIT,
                               "vorn",
                               "The vorn geometry kernel's objects.",
                               -1,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr};

int VornPyAddPointTypes(PyObject *Module)
{
    for (int n = 1; n <= 9; n++) {
        int E = CAGD_PT_E1_TYPE + 2 * (n - 1);
        const char Euclidean[] = {'E', static_cast<char>('0' + n), '\0'}, Rational[] = {'P', Euclidean[1], '\0'};
        if (PyModule_AddIntConstant(Module, Euclidean, E) != 0 || PyModule_AddIntConstant(Module, Rational, E + 1) != 0)
            return -1;
    }
    return 0;
}

} // namespace

PyMODINIT_FUNC PyInit_vorn()
{
    if (VornPyReadyObjectType() != 0)
        return nullptr;
    PyObject *Module = PyModule_Create(&VornPyModuleDef);
    if (Module == nullptr)
        return nullptr;
    if (PyModule_AddFunctions(Module, VornPyConstructorMethods) != 0 ||
        PyModule_AddFunctions(Module, VornPyPrimitiveMethods) != 0 ||
        PyModule_AddFunctions(Module, VornPyFileMethods) != 0 || VornPyAddPointTypes(Module) != 0 ||
        PyModule_AddType(Module, VornPyObjectType) != 0) {
        Py_DECREF(Module);
        return nullptr;
    }
    return Module;
}
