/* A test group for the function tabs and popups: a check-box and a real    */
/* menu parameter (no icon), a function that sets and reads the real one, */
/* and one that asks the host for string popups and prints the answers.   */
#include "TarvexMdlrDll.h"

namespace {

void Nothing(VrnMdlrFuncInfoClass *) {}

void PrintReal(VrnMdlrFuncInfoClass *FI)
{
    double v = -1;
    bool Ok = TarvexMdlrDllGetMenuParameter(FI, "VRN_MDLR_TEST_MENU_REAL", &v);
    TarvexMdlrDllPrintf(FI, 0, "real %d %g\n", Ok, v);
}

void SetReal(VrnMdlrFuncInfoClass *FI)
{
    double v = 2.5, Back = -1;
    bool Set = TarvexMdlrDllSetMenuParameter(FI, "VRN_MDLR_TEST_MENU_REAL", &v);
    bool Got = TarvexMdlrDllGetMenuParameter(FI, "VRN_MDLR_TEST_MENU_REAL", &Back);
    TarvexMdlrDllPrintf(FI, 0, "set %d get %d %g\n", Set, Got, Back);
}

void AskPopups(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "popup %d\n", TarvexMdlrDllPopupMenu(FI, "Move;-;Copy;Delete", -1, -1));
    TarvexMdlrDllPrintf(FI, 0, "closed %d\n", TarvexMdlrDllPopupMenu(FI, "Move;-;Copy;Delete", -1, -1));
    TarvexMdlrDllPrintf(FI, 0, "empty %d\n", TarvexMdlrDllPopupMenu(FI, "", -1, -1));
}

const char *Icon[] = {"1 1 1 1", "  c None", " "};

VrnMdlrFuncTableStruct Funcs[] = {
    {0,
     nullptr,
     "VRN_MDLR_TEST_MENU_SNAP",
     "Snap",
     "Snap to the grid",
     "Snap help",
     Nothing,
     nullptr,
     0x2,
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
     nullptr,
     "VRN_MDLR_TEST_MENU_REAL",
     "Scale",
     "Scale factor",
     "Scale help",
     PrintReal,
     nullptr,
     0x7,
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
     "VRN_MDLR_TEST_SET_REAL",
     "SetReal",
     "Set the scale",
     "Sets the scale.",
     SetReal,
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
     "VRN_MDLR_TEST_POPUPS",
     "Popups",
     "Ask popups",
     "Asks popups.",
     AskPopups,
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

extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    return TarvexMdlrDllRegister(Funcs, sizeof Funcs / sizeof Funcs[0], "Test Menus Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
