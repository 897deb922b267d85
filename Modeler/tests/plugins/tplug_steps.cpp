/* Functions the testing procedure drives: each call prints its event, the
   context it runs on (numbered when its local data is made) and its values;
   parameterless ones save the scenes into TPLUG_DIR and report the focused
   view. */
#include <cmath>
#include <cstdlib>
#include <string>

#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"
#include "VrnDspCameraLightProps.h"

namespace {

// Callbacks that make the host's handling of events and contexts visible as printed lines. Steps
// and Other both go through Report, which creates a numbered context on event 1 and looks it up
// again on later events. They share one Size and one Count, so a value changed in one function
// shows in the other, and only the context number tells the runs apart. Save and View keep no
// context and do their work on whatever event calls them.
int Contexts = 0;

// The Params order must match the parameter order in the records: Size, then Count. Contexts hold
// pointers to the shared values, not copies. Numbering starts at 1, which leaves 0 for "no
// context" in Report.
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

// Event 1 only stores a new context in FI and prints nothing.
void Report(VrnMdlrFuncInfoClass *FI, const char *Name)
{
    if (FI->CBFunc == 1) {
        FI->LclData(new StepsDataClass(&Size, &Count));
        return;
    }
    // The cast is valid because Report stores nothing but StepsDataClass objects. The result may
    // be null, hence the check in the print below.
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
    // Without TPLUG_DIR the file is /tmp/steps.ttd; with /data/run it is /data/run/steps.ttd.
    const char *Dir = std::getenv("TPLUG_DIR");
    std::string Path = std::string(Dir != nullptr ? Dir : "/tmp") + "/steps.ttd";
    TarvexMdlrDllPrintf(FI, 0, "saved %s\n",
                        TarvexMdlrDllSaveFile(FI, "Geometry", Path.c_str(), 2, true) ? "yes" : "no");
}

/* The focused view as the actions left it: the direction of its eye from */
/* its look-at point, its up vector, its projection and its size.          */
void ViewFunc(VrnMdlrFuncInfoClass *FI)
{
    VrnDspCameraPropsStruct C;
    // Zero sizes are printed if the call below leaves them untouched.
    int Width = 0, Height = 0;
    TarvexMdlrDllGetCrntViewCameraProps(FI, &C);
    TarvexMdlrDllGetWindowOGLProps(FI, &Width, &Height);
    double d[3], Len = 0;
    for (int i = 0; i < 3; i++) {
        d[i] = C.EyePos[i] - C.LookAtPos[i];
        Len += d[i] * d[i];
    }
    // Eye and look-at point in the same place would divide by zero, so the length becomes 1 and
    // the direction prints as zeros. An eye 10 above its target has a squared sum of 100, length
    // 10 and direction 0 0 1.
    Len = Len > 0 ? std::sqrt(Len) : 1;
    TarvexMdlrDllPrintf(FI, 0, "view eye %.3f %.3f %.3f up %.3f %.3f %.3f persp %d size %d %d\n", d[0] / Len,
                        d[1] / Len, d[2] / Len, C.UpVec[0], C.UpVec[1], C.UpVec[2], C.Perspective, Width, Height);
}

using tarvex_plugin::Icon;
using tarvex_plugin::Ty;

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
    {0,
     Icon,
     "VRN_MDLR_TEST_VIEW",
     "View",
     "Reports the focused view",
     "Reports the focused view.",
     ViewFunc,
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
    // The count is computed from the table, so a new record needs no change here.
    return TarvexMdlrDllRegister(Funcs, sizeof(Funcs) / sizeof(Funcs[0]), "Test Steps Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
