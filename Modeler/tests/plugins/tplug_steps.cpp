/* Functions the testing procedure drives: each call prints its event, the
   context it runs on (numbered when its local data is made) and its values;
   a parameterless one saves the scenes into TPLUG_DIR. */
#include <cstdlib>
#include <string>

#include "TarvexMdlrDll.h"

namespace {

int Contexts = 0;

struct StepsDataClass : public VrnMdlrLclDataClass {
    StepsDataClass(void *Size, void *Count) : VrnMdlrLclDataClass(nullptr), Number(++Contexts)
    {
        Params[0] = Size;
        Params[1] = Count;
    }
    int Number;
};

double Size = 1.0;
int Count = 2;

void Report(VrnMdlrFuncInfoClass *FI, const char *Name)
{
    if (FI->CBFunc == 1) {
        FI->LclData(new StepsDataClass(&Size, &Count));
        return;
    }
    auto *Data = static_cast<StepsDataClass *>(FI->LclData(VRN_MDLR_LCL_DATA_QUERY));
    TarvexMdlrDllPrintf(FI, 0, "%s event %d context %d size %g count %d changed %d\n", Name, FI->CBFunc,
                        Data != nullptr ? Data->Number : 0, Size, Count, FI->IntermediateWidgetMajor);
}

void StepsFunc(VrnMdlrFuncInfoClass *FI)
{
    Report(FI, "steps");
}

void OtherFunc(VrnMdlrFuncInfoClass *FI)
{
    Report(FI, "other");
}

void SaveFunc(VrnMdlrFuncInfoClass *FI)
{
    const char *Dir = std::getenv("TPLUG_DIR");
    std::string Path = std::string(Dir != nullptr ? Dir : "/tmp") + "/steps.ttd";
    TarvexMdlrDllPrintf(FI, 0, "saved %s\n",
                        TarvexMdlrDllSaveFile(FI, "Geometry", Path.c_str(), 2, true) ? "yes" : "no");
}

const char *Icon[] = {"1 1 1 1", "  c None", " "};

constexpr VrnMdlrExprType Ty(unsigned int T)
{
    return T;
}

VrnMdlrFuncTableStruct Funcs[] = {
    {0,
     Icon,
     "VRN_MDLR_TEST_STEPS",
     "Steps",
     "Stepped function",
     "Driven step by step.",
     StepsFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     2,
     2,
     {Ty(VRN_MDLR_REAL), Ty(VRN_MDLR_INTEGER)},
     {&Size, &Count},
     {"Size", "Count"},
     {"Size", "Count"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_OTHER",
     "Other",
     "Another stepped function",
     "Another one.",
     OtherFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     2,
     2,
     {Ty(VRN_MDLR_REAL), Ty(VRN_MDLR_INTEGER)},
     {&Size, &Count},
     {"Size", "Count"},
     {"Size", "Count"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_SAVE",
     "Save",
     "Saves the scenes",
     "Saves all scenes.",
     SaveFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TplugStepsRegister() __asm__("_VrnMdlrDllRegister");
bool TplugStepsRegister()
{
    return TarvexMdlrDllRegister(Funcs, 3, "Test Steps Group", nullptr, VRN_MDLR_DLL_API_VERSION);
}
