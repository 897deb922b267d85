// IGES reader on arbitrary bytes, with and without grouping: never crashes,
// and what it reads it writes and reads back to the same geometry counts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"

#include "fuzz_file_input.h"

namespace {

/* Polygons, points, curves and (trimmed) surfaces of the tree. */
long Leaves(const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return 0;
    switch (PObj->ObjType) {
    case IP_OBJ_LIST_OBJ: {
        long n = 0;
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            n += Leaves(IPListObjectGet(PObj, i));
        return n;
    }
    case IP_OBJ_POLY: return IPPolyListLen(PObj->U.Pl);
    case IP_OBJ_CURVE:
    case IP_OBJ_SURFACE:
    case IP_OBJ_TRIMSRF: return CagdListLength(PObj->U.Crvs);
    case IP_OBJ_POINT: return 1;
    default: return 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    fuzz_file::SilenceKernel();
    std::string In = fuzz_file::TempPath("fuzz_iges", ".igs");
    std::string Out = fuzz_file::TempPath("fuzz_iges", "_out.igs");
    if (!fuzz_file::WriteInput(In, Data, Size))
        return 0;
    const IPIgesLoadParamsStruct Modes[2] = {{0, 1, 1, 0, 1, 1}, {1, 0, 0, 0, 0, 0}};
    for (const IPIgesLoadParamsStruct &Prm : Modes) {
        IPObjectStruct *PObj = IPIgesLoadFile(In.c_str(), &Prm);
        if (PObj == nullptr)
            continue;
        /* Only a tree without geometry (empty groups) has nothing to write. */
        if (!IPIgesSaveFile(PObj, nullptr, Out.c_str(), 0)) {
            if (Leaves(PObj) != 0)
                std::abort();
            IPFreeObject(PObj);
            continue;
        }
        IPIgesLoadParamsStruct Back = Prm;
        Back.ClipTrimmedSrfs = 0;
        IPObjectStruct *Again = IPIgesLoadFile(Out.c_str(), &Back);
        if (Leaves(Again) != Leaves(PObj))
            std::abort();
        IPFreeObject(Again);
        IPFreeObject(PObj);
    }
    std::remove(In.c_str());
    std::remove(Out.c_str());
    return 0;
}
