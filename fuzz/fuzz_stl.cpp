// STL reader on arbitrary bytes (as text, binary and byte-swapped binary):
// never crashes, and what it reads it writes and reads back to the same
// number of triangles.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"

#include "fuzz_file_input.h"

namespace {

// Loads the same staged bytes once per reader mode; each object obtained is saved, read back and
// compared by triangle count. A mode that refuses the bytes is skipped and the next still runs,
// all sharing one output path.
int Triangles(const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return 0;
    if (IP_IS_OLST_OBJ(PObj)) {
        int n = 0;
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            n += Triangles(IPListObjectGet(PObj, i));
        return n;
    }
    int n = 0;
    // A polygon of n vertices counts as n - 2 triangles, so a quad equals the two it splits into.
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl; Pl = Pl->Pnext)
        n += IPVrtxListLen(Pl->PVertex) - 2;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    fuzz_file::SilenceKernel();
    std::string In = fuzz_file::TempPath("fuzz_stl", ".stl");
    std::string Out = fuzz_file::TempPath("fuzz_stl", "_out.stl");
    if (!fuzz_file::WriteInput(In, Data, Size))
        return 0;
    for (int Mode = 0; Mode < 3; Mode++) {
        // Mode 0 gives {0, 0, 0, 1}, mode 1 {1, 0, 1, 1} and mode 2 {1, 1, 0, 1}.
        IPSTLLoadParamsStruct Prm = {Mode > 0, Mode == 2, Mode == 1, 1};
        IPObjectStruct *PObj = IPSTLLoadFile(In.c_str(), &Prm);
        if (PObj != nullptr) {
            if (!IPSTLSaveFile(PObj, nullptr, 0, 0, 0, Out.c_str(), 0))
                std::abort();
            // The save call is the same in every mode, so one parameter set reads all its results.
            IPSTLLoadParamsStruct Text = {0, 0, 0, 0};
            IPObjectStruct *Back = IPSTLLoadFile(Out.c_str(), &Text);
            if (Triangles(Back) != Triangles(PObj))
                std::abort();
            IPFreeObject(Back);
            IPFreeObject(PObj);
        }
    }
    std::remove(In.c_str());
    std::remove(Out.c_str());
    return 0;
}
