// OBJ reader on arbitrary bytes: never crashes, and what it reads it writes
// and reads back to the same number of elements.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"

#include "fuzz_file_input.h"

namespace {

// Loads the input, saves the object to a second file, loads that with the same parameters and
// aborts when the element totals differ. The total adds up polygon-list lengths through nested
// lists, so the same polygons grouped differently still pass. Input the reader refuses skips
// straight to the clean-up.
int Elements(const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return 0;
    if (IP_IS_OLST_OBJ(PObj)) {
        int n = 0;
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            n += Elements(IPListObjectGet(PObj, i));
        return n;
    }
    return IPPolyListLen(PObj->U.Pl);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    fuzz_file::SilenceKernel();
    std::string In = fuzz_file::TempPath("fuzz_obj", "_in.obj");
    std::string Out = fuzz_file::TempPath("fuzz_obj", "_out.obj");
    if (!fuzz_file::WriteInput(In, Data, Size))
        return 0;
    IPOBJLoadParamsStruct Prm = {1, 1, 0, 1};
    IPObjectStruct *PObj = IPOBJLoadFile(In.c_str(), &Prm);
    if (PObj != nullptr) {
        if (!IPOBJSaveFile(PObj, Out.c_str(), 0, 1))
            std::abort();
        IPObjectStruct *Back = IPOBJLoadFile(Out.c_str(), &Prm);
        // A failed reload counts as 0, so it aborts unless the first object was empty too.
        if (Elements(Back) != Elements(PObj))
            std::abort();
        IPFreeObject(Back);
        IPFreeObject(PObj);
    }
    std::remove(In.c_str());
    std::remove(Out.c_str());
    // Removes the material file that may stand beside the saved OBJ.
    std::remove(fuzz_file::TempPath("fuzz_obj", "_out.mtl").c_str());
    return 0;
}
