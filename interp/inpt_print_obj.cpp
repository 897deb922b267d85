/* The object listing: one line naming the object and its type, followed for
 * the simple types by the object's data in the kernel's text syntax. */
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "vorn/ip_files.h"

#include "inpt_prsr.h"

namespace {

// Writes a header line for an object and, for the simple types, its data below. The header's
// format is picked from this table by type number, so the rows must keep the order of the type
// numbers and take the same three arguments: indent, name and reference count. The data is written
// by the kernel into a memory stream, then passed on line by line.
const char *const TypeLines[] = {
    "%s%-10s (%d) - Undefined type",          "%s%-10s (%d) - Poly      type",   "%s%-10s (%d) - Numeric   type",
    "%s%-10s (%d) - Point     type",          "%s%-10s (%d) - Vector    type",   "%s%-10s (%d) - Plane     type",
    "%s%-10s (%d) - Matrix    type",          "%s%-10s (%d) - Curve     type",   "%s%-10s (%d) - Surface   type",
    "%s%-10s (%d) - String    type",          "%s%-10s (%d) - Object List type", "%s%-10s (%d) - CtlPt     type",
    "%s%-10s (%d) - Trimmed Srf type",        "%s%-10s (%d) - Trivariate type",  "%s%-10s (%d) - Instance  type",
    "%s%-10s (%d) - Triangular Surface type", "%s%-10s (%d) - Model type",       "%s%-10s (%d) - Multivariate type",
    "%s%-10s (%d) - Volumetric Model type",
};

bool HasDataListing(IPObjType t)
{
    switch (t) {
    case IP_OBJ_NUMERIC:
    case IP_OBJ_POINT:
    case IP_OBJ_VECTOR:
    case IP_OBJ_PLANE:
    case IP_OBJ_MATRIX:
    case IP_OBJ_STRING:
    case IP_OBJ_CTLPT:
    case IP_OBJ_INSTANCE: return true;
    default: return false;
    }
}

void InptListObject(const IPObjectStruct *PObj, int Indent)
{
    std::string Pad(static_cast<std::size_t>(Indent), ' ');
    const char *Name = PObj->ObjName != nullptr && PObj->ObjName[0] != 0 ? PObj->ObjName : "NONE";
    int t = PObj->ObjType;
    // Guards the table lookup: a type number out of range is printed as an error line instead.
    if (t >= 0 && t < IP_OBJ_NUM_TYPES)
        TarvexInterpPrintf(TypeLines[t], Pad.c_str(), Name, PObj->RefCount);
    else
        TarvexInterpPrintf("%s%-10s (%d) - Obj type error, type = %d", Pad.c_str(), Name, PObj->RefCount, t);
    if (!HasDataListing(PObj->ObjType))
        return;
    char *Buf = nullptr;
    std::size_t Size = 0;
    FILE *f = open_memstream(&Buf, &Size);
    if (f == nullptr)
        return;
    IPPutObjectToFile2(f, PObj, Indent);
    // Closing flushes the stream and gives Buf and Size their final values, so neither may be read
    // before it. The buffer is then freed here, after its text has been copied.
    std::fclose(f);
    std::istringstream Lines(std::string(Buf, Size));
    std::free(Buf);
    for (std::string Line; std::getline(Lines, Line);)
        TarvexInterpPutStr(Line.c_str());
}

} // namespace

void InptPrintObject(IPObjectStruct *PObj)
{
    if (PObj != nullptr)
        InptListObject(PObj, 0);
}
