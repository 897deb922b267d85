/* A one-function group found in a subfolder (and, built as "…D", skipped). */
#include "TarvexMdlrDll.h"

static void SubFunc(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "event %d\n", FI -> CBFunc);
}

static const char *SubIcon[] = {"1 1 1 1", "  c None", " "};

static VrnMdlrFuncTableStruct SubFuncs[] = {
    {0, SubIcon, "VRN_MDLR_TEST_SUB", "Sub", "Sub function", "Help of sub.",
     SubFunc, nullptr, 0x0, 0, 128, 0, 0, 2, {}, {}, {}, {}}
};

extern "C" __attribute__((visibility("default"))) bool TplugRegister()
    __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    return TarvexMdlrDllRegister(SubFuncs, 1, "Test Sub Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
