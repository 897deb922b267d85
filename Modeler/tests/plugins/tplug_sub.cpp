/* A group found in a subfolder (and, built as "…D", skipped): a plain      */
/* function, one that reads the focused view's camera into the shared       */
/* camera record and fills a light record of its own, and one with a        */
/* parameter of each kind the other test groups lack.                       */
#include "TarvexMdlrDll.h"
#include "VrnDspCameraLightProps.h"
#include "VrnMdlrColorMap.h"

// Callbacks that print what they are given: SubFunc the event number, ViewFunc the focused camera
// and a light. The Sub and Kinds records share SubFunc, so the values of Kinds are never printed
// here and can be seen only through its default slots. TplugRegister passes all three records to
// the host as one group.
static void SubFunc(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "event %d\n", FI->CBFunc);
}

static void ViewFunc(VrnMdlrFuncInfoClass *FI)
{
    VrnDspCameraPropsStruct Camera;
    // The eye is zeroed first, so it prints as 0 0 0 if the call does not fill it.
    Camera.EyePos[0] = Camera.EyePos[1] = Camera.EyePos[2] = 0;
    TarvexMdlrDllGetCrntViewCameraProps(FI, &Camera);
    // The light's position is whatever its constructor sets; nothing later changes it.
    VrnDspLightPropsStruct Light(1);
    TarvexMdlrDllPrintf(FI, 0, "camera eye %.4g %.4g %.4g up %.4g %.4g %.4g perspective %d\n", Camera.EyePos[0],
                        Camera.EyePos[1], Camera.EyePos[2], Camera.UpVec[0], Camera.UpVec[1], Camera.UpVec[2],
                        Camera.Perspective);
    TarvexMdlrDllPrintf(FI, 0, "light at %g %g %g\n", Light.Position[0], Light.Position[1], Light.Position[2]);
}

// An XPM picture of one transparent pixel: the colour's key character is a space, and so is the
// only row.
static const char *SubIcon[] = {"1 1 1 1", "  c None", " "};

// Mixes quotes with characters outside ASCII, one of them above 0xFF, so narrowing to 8 bits would
// lose it.
static const wchar_t *Caption = L"Gr\u00fc\u00dfe \"\u4e16\"";
// Built when the library's static data is initialised, ahead of registration. Each colour has only
// its other two channels zeroed and keeps the constructor's value in its own. The entries are
// appended in rising order, at 0 and 1.
static VrnDspColorMapStruct Ramp = [] {
    VrnDspColorMapStruct M;
    VrnDspColorEntryStruct Red, Blue;
    Red.Green = Red.Blue = 0;
    Blue.Red = Blue.Green = 0;
    M.Append(0, Red);
    M.Append(1, Blue);
    return M;
}();
static int Pair = 4, Grid = 3, Box = 2, Spacing = 1;
static const char *Levels = "Top;Middle;Leaf:1";
static const char *Folder = "/tmp/out";

// Turns a plain constant into the record's type; this group does not use the tarvex_plugin helper
// of the others.
static constexpr VrnMdlrExprType Ty(unsigned int T)
{
    return T;
}

// The first and the last two values of Kinds are pointers to text and are stored directly; the map
// and the four integers go in by address.
static VrnMdlrFuncTableStruct SubFuncs[] = {
    {0,
     SubIcon,
     "VRN_MDLR_TEST_SUB",
     "Sub",
     "Sub function",
     "Help of sub.",
     SubFunc,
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
     SubIcon,
     "VRN_MDLR_TEST_VIEW",
     "View",
     "Camera of the view",
     "Reads the focused view's camera.",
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
    {0,
     SubIcon,
     "VRN_MDLR_TEST_KINDS",
     "Kinds",
     "One of each further kind",
     "Further kinds.",
     SubFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     8,
     2,
     {Ty(VRN_MDLR_WIDE_TEXT), Ty(VRN_MDLR_CLR_MAP), Ty(VRN_MDLR_INTEGER2), Ty(VRN_MDLR_ROW_COL),
      Ty(VRN_MDLR_ROW_COL_DEPTH), Ty(VRN_MDLR_PARAMETRIZATION), Ty(VRN_MDLR_HIERARCHY_TOOLBAR), Ty(VRN_MDLR_DIRECTORY)},
     {(void *)Caption, &Ramp, &Pair, &Grid, &Box, &Spacing, (void *)Levels, (void *)Folder},
     {"Caption", "Colours", "Pair", "Grid", "Box", "Spacing", "Levels", "Folder"},
     {"Caption", "Colours", "Pair", "Grid", "Box", "Spacing", "Levels", "Folder"}}};

extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    // The 3 must follow the number of records in SubFuncs.
    return TarvexMdlrDllRegister(SubFuncs, 3, "Test Sub Group", nullptr, VRN_MDLR_DLL_API_VERSION);
}
