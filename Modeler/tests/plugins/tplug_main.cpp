/* The test group: a plane-like function with one parameter of each scalar
   kind, and one that throws. Values live in the record's default slots. */
#include "TarvexMdlrDll.h"

#include <stdexcept>

namespace {

double Width = 1.0, Height = 2.5, AnimT = 0.25;
double Origin[3] = {1.0, -2.0, 0.5};
int Order = 3, Mode = 1;
bool Closed = true;
const char *NameDefault = "SPlane_3";
const char *Label = "A \"quoted\" \\ text";
const char *Choice = "Uniform;Chord;Centripetal:1";
const char *Checks = "U:1;V:0;W:1";
const char *File = "Files (*.itd),C:\\data\\part.itd";
const char *Font = "Arial";

void PlaneFunc(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "event %d\n", FI -> CBFunc);
    if (FI -> CBFunc == 6)
        TarvexMdlrDllPrintf(FI, 0, "commit %g x %g, order %d, level %d\n", Width, Height,
                            Order, FI -> DependencyLevel);
}

void ThrowFunc(VrnMdlrFuncInfoClass *FI)
{
    if (FI -> CBFunc == 6)
        throw std::runtime_error("boom");
}

const char *Icon[] = {"1 1 1 1", "  c None", " "};

constexpr VrnMdlrExprType Ty(unsigned int T) { return T; }

VrnMdlrFuncTableStruct Funcs[] = {
    {0, Icon, "VRN_MDLR_TEST_PLANE", "Plane", "Create a test plane",
     "Builds a <b>plane</b> from its sizes.", PlaneFunc, nullptr, 0x1022, 0, 128, 0, 14, 2,
     {Ty(VRN_MDLR_TEXT), Ty(VRN_MDLR_REAL), Ty(VRN_MDLR_REAL), Ty(VRN_MDLR_POINT),
      Ty(VRN_MDLR_INTEGER), Ty(VRN_MDLR_CHECK_BOX), Ty(VRN_MDLR_CHOICE),
      Ty(VRN_MDLR_CHECK_LIST), Ty(VRN_MDLR_FILE), Ty(VRN_MDLR_FONT), Ty(VRN_MDLR_TEXT),
      Ty(VRN_MDLR_ANIM_CTRL), Ty(VRN_MDLR_END_COND), Ty(0x1)},
     {(void *) NameDefault, &Width, &Height, Origin, &Order, &Closed, (void *) Choice,
      (void *) Checks, (void *) File, (void *) Font, (void *) Label, &AnimT, &Mode, nullptr},
     {"name", "Width", "Height", "Origin", "Order", "Closed", "Param", "Dirs", "File",
      "Font", "Label", "Time", "End", "Curve"},
     {"Result", "Width", "Height", "Origin", "Order", "Closed", "Param", "Dirs", "File",
      "Font", "Label", "Time", "End", "Curve"}},
    {0, Icon, "VRN_MDLR_TEST_THROW", "Throw", "Throwing function", "Throws on OK.",
     ThrowFunc, nullptr, 0x0, 0, 128, 0, 0, 2, {}, {}, {}, {}}
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TplugRegister()
    __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    return TarvexMdlrDllRegister(Funcs, 2, "Test Group", nullptr, VRN_MDLR_DLL_API_VERSION);
}
