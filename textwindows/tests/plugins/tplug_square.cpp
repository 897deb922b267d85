/* A test function that makes a visible object from a number and a switch:
   a square slab of the given size, a cube when Solid is set. Each commit
   is counted in the log, so re-evaluations can be told apart. */
#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

const char *NameDefault = "Square";
double Size = 1.5;
bool Solid = true;

void SquareFunc(VrnMdlrFuncInfoClass *FI)
{
    if (FI->CBFunc != 6 && FI->CBFunc != 7)
        return;
    const double Corner[3] = {-Size / 2, -Size / 2, 0};
    IPObjectStruct *Obj = PrimGenBOXObject(Corner, Size, Size, Solid ? Size : Size / 20);
    IPSetObjectName(Obj, FI->CmdText != nullptr ? FI->CmdText : "SQUARE");
    TarvexMdlrDllPrintf(FI, 0, "square %g %s\n", Size, Solid ? "solid" : "flat");
    TarvexMdlrDllInsertModelingFuncObj(FI, Obj, true, false, 1, true, false);
}

using tarvex_plugin::Icon;
using tarvex_plugin::Ty;

VrnMdlrFuncTableStruct Funcs[] = {
    {0,
     Icon,
     "VRN_MDLR_TEST_SQUARE",
     "Square",
     "Create a test square",
     "A square slab or a cube.",
     SquareFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     3,
     2,
     {Ty(VRN_MDLR_TEXT), Ty(VRN_MDLR_REAL), Ty(VRN_MDLR_CHECK_BOX)},
     {(void *)NameDefault, &Size, &Solid},
     {"name", "Size", "Solid"},
     {"Result", "Size", "Solid"}},
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");

bool TplugRegister()
{
    return TarvexMdlrDllRegister(Funcs, 1, "Test Square Group", nullptr, VRN_MDLR_DLL_API_VERSION);
}
