/* A test group for the function tabs and popups: a check-box and a real    */
/* menu parameter (no icon), a function that sets and reads the real one, */
/* one that asks the host for string popups and prints the answers, and   */
/* two with icons of one colour each for the object menus: one takes a    */
/* curve and prints the curve its panel holds, the other takes a surface  */
/* and prints each event it gets.                                          */
#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"

#include "vorn/ip_obj.h"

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

/* What the panel's curve parameter holds, on each update of the panel. */
void PrintCurve(VrnMdlrFuncInfoClass *FI)
{
    if (FI->CBFunc != 2)
        return;
    IPObjectStruct *Crv = nullptr;
    TarvexMdlrDllGetInputParameter(FI, 0, &Crv, 0);
    TarvexMdlrDllPrintf(FI, 0, "offset takes %s\n",
                        Crv != nullptr && Crv->ObjName != nullptr ? Crv->ObjName : "nothing");
}

/* The surface function shows each time it runs.                         */
void PrintLoft(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "loft event %d\n", FI->CBFunc);
}

using tarvex_plugin::Icon;

/* Opaque 16 x 16 squares, so a screenshot shows where they are drawn.    */
#define TPLUG_ROW "................"
#define TPLUG_ROWS TPLUG_ROW, TPLUG_ROW, TPLUG_ROW, TPLUG_ROW
const char *OffsetIcon[] = {"16 16 1 1", ". c #C81EB4", TPLUG_ROWS, TPLUG_ROWS, TPLUG_ROWS, TPLUG_ROWS};
const char *LoftIcon[] = {"16 16 1 1", ". c #1EB4C8", TPLUG_ROWS, TPLUG_ROWS, TPLUG_ROWS, TPLUG_ROWS};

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
    {0,
     OffsetIcon,
     "VRN_MDLR_TEST_MENU_OFFSET",
     "Offset",
     "Offset a curve",
     "Offsets a curve.",
     PrintCurve,
     nullptr,
     0x1022,
     0,
     128,
     0,
     1,
     2,
     {0x40},
     {},
     {"Curve"},
     {"Curve"}},
    {0,
     LoftIcon,
     "VRN_MDLR_TEST_MENU_LOFT",
     "Loft",
     "Loft a surface",
     "Lofts a surface.",
     PrintLoft,
     nullptr,
     0x0,
     0,
     128,
     0,
     1,
     2,
     {0x80},
     {},
     {"Surface"},
     {"Surface"}},
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    return TarvexMdlrDllRegister(Funcs, sizeof Funcs / sizeof Funcs[0], "Test Menus Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
