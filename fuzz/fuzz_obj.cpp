// OBJ reader on arbitrary bytes: never crashes, and what it reads it writes
// and reads back to the same number of elements.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"

namespace {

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
    VornSetWarningMsgFunc([](const char *) {});
    VornSetFatalErrorFunc([](const char *) {});
    VornSetInfoMsgFunc([](const char *) {});
    std::string Dir = "/tmp/fuzz_obj_" + std::to_string(getpid());
    std::string In = Dir + "_in.obj", Out = Dir + "_out.obj";
    FILE *f = std::fopen(In.c_str(), "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(Data, 1, Size, f);
    std::fclose(f);
    IPOBJLoadParamsStruct Prm = {1, 1, 0, 1};
    IPObjectStruct *PObj = IPOBJLoadFile(In.c_str(), &Prm);
    if (PObj != nullptr) {
        if (!IPOBJSaveFile(PObj, Out.c_str(), 0, 1))
            std::abort();
        IPObjectStruct *Back = IPOBJLoadFile(Out.c_str(), &Prm);
        if (Elements(Back) != Elements(PObj))
            std::abort();
        IPFreeObject(Back);
        IPFreeObject(PObj);
    }
    std::remove(In.c_str());
    std::remove(Out.c_str());
    std::remove((Dir + "_out.mtl").c_str());
    return 0;
}
