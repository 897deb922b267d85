// G-code reader on arbitrary bytes, with absolute and relative arc
// centres: never crashes, and what it reads it writes and reads back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"

#include "fuzz_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    fuzz_file::SilenceKernel();
    std::string In = fuzz_file::TempPath("fuzz_gcode", ".nc");
    std::string Out = fuzz_file::TempPath("fuzz_gcode", "_out.nc");
    if (!fuzz_file::WriteInput(In, Data, Size))
        return 0;
    for (int Rel = 0; Rel < 2; Rel++) {
        IPGcodeLoadParamsStruct Prm = {Rel, 1};
        IPObjectStruct *PObj = IPNCGCodeLoadFile(In.c_str(), &Prm);
        if (PObj == nullptr)
            continue;
        if (!IPNCGCodeSaveFile(PObj, nullptr, Out.c_str(), 0, 1, Rel ? 2 : 0))
            std::abort();
        IPObjectStruct *Back = IPNCGCodeLoadFile(Out.c_str(), &Prm);
        if (Back == nullptr)
            std::abort();
        IPFreeObject(Back);
        IPFreeObject(PObj);
    }
    std::remove(In.c_str());
    std::remove(Out.c_str());
    return 0;
}
