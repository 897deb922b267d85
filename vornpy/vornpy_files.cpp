/* Module vorn's data files: load and save of the kernel's ".vtd" text and
 * ".vbd" binary files (either compressed as ".gz"). A name without one of
 * these extensions gets ".vtd", as in the script language. */
#include "vornpy_internal.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <strings.h>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

std::string VornPyDataFileName(const char *Name)
{
    const char *Slash = std::strrchr(Name, '/');
    const char *Dot = std::strrchr(Slash != nullptr ? Slash : Name, '.');
    for (const char *Ext : {".vtd", ".vbd", ".gz"})
        if (Dot != nullptr && strcasecmp(Dot, Ext) == 0)
            return Name;
    return std::string(Name) + ".vtd";
}

PyObject *VornPyFileError(const char *What, const std::string &Name)
{
    const char *Why = nullptr;
    IPHasError(&Why);
    PyErr_Format(PyExc_OSError, "%s: \"%s\": %s", What, Name.c_str(), Why != nullptr ? Why : "cannot open the file");
    return nullptr;
}

/* load(name): the object of the file, a list when it holds several. */
PyObject *VornPyLoad(PyObject *, PyObject *Args)
{
    const char *Name = nullptr;
    if (!PyArg_ParseTuple(Args, "s:load", &Name))
        return nullptr;
    std::string Path = VornPyDataFileName(Name);
    IPHasError(nullptr);
    int h = IPOpenDataFile(Path.c_str(), true, false);
    if (h < 0)
        return VornPyFileError("load", Path);
    IPObjectStruct *PObj = IPGetObjects(h);
    IPCloseStream(h, true);
    if (PObj == nullptr)
        return VornPyFileError("load", Path);
    if (PObj->Pnext != nullptr)
        PObj = IPObjLnkListToListObject(PObj);
    return VornPyWrap(PObj, "load");
}

/* save(name, obj): writes the object; the file is replaced whole or not   */
/* at all.                                                                 */
PyObject *VornPySave(PyObject *, PyObject *Args)
{
    const char *Name = nullptr;
    PyObject *Arg = nullptr;
    if (!PyArg_ParseTuple(Args, "sO:save", &Name, &Arg))
        return nullptr;
    const IPObjectStruct *Obj = VornPyKernelObj(Arg);
    if (Obj == nullptr) {
        PyErr_SetString(PyExc_TypeError, "save: argument 2 must be a kernel object of module vorn");
        return nullptr;
    }
    std::string Path = VornPyDataFileName(Name);
    IPHasError(nullptr);
    if (!IPPutObjectToFile3(Path.c_str(), Obj, 0))
        return VornPyFileError("save", Path);
    Py_RETURN_NONE;
}

} // namespace

PyMethodDef VornPyFileMethods[] = {
    {"load", VornPyLoad, METH_VARARGS, "load(name): the object of a kernel data file."},
    {"save", VornPySave, METH_VARARGS, "save(name, obj): writes the object to a kernel data file."},
    {nullptr, nullptr, 0, nullptr}};
