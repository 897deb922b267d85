/* The function panel's test group: a function with one parameter of the
   kinds the panel's behaviour hangs on, which logs every event and every
   value it reads and commits a box named after its result name; one without
   an OK button; one that throws when committed; one whose object
   parameter's default holder names a literal, which edits what it made;
   one with a colour map, which logs the map it reads; one with the
   chooser kinds and Undo; and two that preview a point beside the points
   and the curves their lists name. */
#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "VrnMdlrColorMap.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

const char *NameDefault = "Plane_1";
double Radius = 0.5;
const char *Degree = "Linear;Quadratic;Cubic:2";
const char *Dirs = "a:1,b:0;c:1";
double Time = 1.0;
double Origin[3] = {1.0, 2.0, 7.0};
int Count = 3;
int Alone = 4;

/* Every value as the panel hands it over, on one line.                    */
std::string Report(VrnMdlrFuncInfoClass *FI, double *RadiusOut)
{
    char Name[256] = "";
    if (TarvexMdlrDllGetInputParameter(FI, 0, nullptr, 0) < 255)
        TarvexMdlrDllGetInputParameter(FI, 0, Name, 0);
    double R = 0, T = 0, P[3] = {0, 0, 0};
    int Choice = -1, N = 0, A = 0;
    unsigned char Bytes[8] = {0};
    IPObjectStruct *Crv = nullptr;
    TarvexMdlrDllGetInputParameter(FI, 1, &R, 0);
    TarvexMdlrDllGetInputParameter(FI, 2, &Choice, 0);
    TarvexMdlrDllGetInputParameter(FI, 3, Bytes, 0);
    TarvexMdlrDllGetInputParameter(FI, 4, &T, 0);
    TarvexMdlrDllGetInputParameter(FI, 5, P, 0);
    TarvexMdlrDllGetInputParameter(FI, 6, &Crv, 0);
    TarvexMdlrDllGetInputParameter(FI, 7, &N, 0);
    TarvexMdlrDllGetInputParameter(FI, 8, &A, 0);
    char Line[512];
    std::snprintf(Line, sizeof Line, "values %g %d %d %d %d %d %g %g %g %g %d %d %d name %s curve %s", R, Choice,
                  Bytes[0], Bytes[1], Bytes[2], Bytes[3], T, P[0], P[1], P[2], N, A, FI->NegateState, Name,
                  Crv != nullptr && Crv->ObjName != nullptr ? Crv->ObjName : "-");
    if (RadiusOut != nullptr)
        *RadiusOut = R;
    return std::string(Name) + "\n" + Line;
}

/* A run of the program without a user: TPLUG_PANEL_RUN set, the first    */
/* preview writes a new radius and asks for an update, the second asks for  */
/* Apply, and the commit saves the scenes into TPLUG_DIR.                   */
void ScriptedRun(VrnMdlrFuncInfoClass *FI)
{
    static int Previews = 0;
    if (std::getenv("TPLUG_PANEL_RUN") == nullptr)
        return;
    if (FI->CBFunc == 2 && ++Previews == 1) {
        const double NewRadius = 0.75;
        TarvexMdlrDllSetInputParameter(FI, 1, &NewRadius);
        TarvexMdlrDllRequestIntermediateUpdate(FI, true);
    } else if (FI->CBFunc == 2 && Previews == 2)
        TarvexMdlrDllTriggerModelingFunc(FI, 7);
    else if (FI->CBFunc == 7 && std::getenv("TPLUG_DIR") != nullptr) {
        std::string Path = std::string(std::getenv("TPLUG_DIR")) + "/panel.ttd";
        TarvexMdlrDllPrintf(FI, 0, "saved %s\n",
                            TarvexMdlrDllSaveFile(FI, "Geometry", Path.c_str(), 2, true) ? "yes" : "no");
    }
}

void PanelFunc(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "event %d\n", FI->CBFunc);
    if (FI->CBFunc != 2 && FI->CBFunc != 6 && FI->CBFunc != 7)
        return;
    double R = 0;
    std::string Lines = Report(FI, &R);
    std::string Name = Lines.substr(0, Lines.find('\n'));
    TarvexMdlrDllPrintf(FI, 0, "%s\n", Lines.substr(Lines.find('\n') + 1).c_str());
    const VrnVecType Corner = {0, 0, 0};
    IPObjectStruct *Box = PrimGenBOXObject(Corner, R, R, R);
    IPSetObjectName(Box, Name.c_str());
    TarvexMdlrDllInsertModelingFuncObj(FI, Box, false, false, 1, false, false);
    if (FI->CBFunc != 2)
        TarvexMdlrDllPrintf(FI, 0, "commit %s\n", Name.c_str());
    ScriptedRun(FI);
}

void NoOkFunc(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "event %d\n", FI->CBFunc);
}

void ThrowFunc(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "event %d\n", FI->CBFunc);
    if (FI->CBFunc == 6)
        throw std::runtime_error("boom");
}

/* The holder's name is a literal: the host must never free it.         */
VrnMdlrObjNameStruct CurveDefault = {(char *)"Circle", nullptr};
const char *EditName = "Edited_1";

/* With TPLUG_PANEL_RUN, the first preview asks for OK; the first commit    */
/* edits the new object again without a panel, the second saves the scenes. */
void EditFunc(VrnMdlrFuncInfoClass *FI)
{
    static int Previews = 0, Commits = 0;
    TarvexMdlrDllPrintf(FI, 0, "edit event %d\n", FI->CBFunc);
    bool Scripted = std::getenv("TPLUG_PANEL_RUN") != nullptr && std::getenv("TPLUG_DIR") != nullptr;
    if (FI->CBFunc == 2 && Scripted && ++Previews == 1)
        TarvexMdlrDllTriggerModelingFunc(FI, 6);
    if (FI->CBFunc != 6)
        return;
    char Name[256] = "";
    if (TarvexMdlrDllGetInputParameter(FI, 0, nullptr, 0) < 255)
        TarvexMdlrDllGetInputParameter(FI, 0, Name, 0);
    const VrnVecType Corner = {0, 0, 0};
    IPObjectStruct *Box = PrimGenBOXObject(Corner, 1, 1, 1);
    IPSetObjectName(Box, Name);
    bool Again = ++Commits > 1;
    TarvexMdlrDllInsertModelingFuncObj(FI, Box, Again, false, 1, false, false);
    TarvexMdlrDllPrintf(FI, 0, "edit commit %d %s\n", Commits, Name);
    if (!Scripted)
        return;
    if (Again) {
        std::string Path = std::string(std::getenv("TPLUG_DIR")) + "/edit.ttd";
        TarvexMdlrDllPrintf(FI, 0, "saved %s\n",
                            TarvexMdlrDllSaveFile(FI, "Geometry", Path.c_str(), 2, true) ? "yes" : "no");
        return;
    }
    IPObjectStruct *Made = TarvexMdlrDllGetObjByName(FI, Name, 2, true);
    TarvexMdlrDllPrintf(FI, 0, "edited %s\n",
                        Made != nullptr && TarvexMdlrDllEditObjectGeometry(FI, Made, 0, false, true) ? "yes" : "no");
}

/* The map's size and its first and last colours, or "untouched" when the  */
/* panel left the buffer alone.                                            */
void MapFunc(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "map event %d\n", FI->CBFunc);
    if (FI->CBFunc != 2)
        return;
    VrnDspColorMapStruct Map;
    Map.Append(0.0, VrnDspColorEntryStruct{1, 2, 3, 0, 1});
    TarvexMdlrDllGetInputParameter(FI, 0, &Map, 0);
    if (Map.Colors.empty()) {
        TarvexMdlrDllPrintf(FI, 0, "map 0 colors\n");
        return;
    }
    const VrnDspColorEntryStruct &a = Map.Colors.front(), &b = Map.Colors.back();
    if (Map.Colors.size() == 1 && a.Red == 1 && a.Green == 2 && a.Blue == 3)
        TarvexMdlrDllPrintf(FI, 0, "map untouched\n");
    else
        TarvexMdlrDllPrintf(FI, 0, "map %d colors %d %d %d to %d %d %d\n", (int)Map.Colors.size(), a.Red, a.Green,
                            a.Blue, b.Red, b.Green, b.Blue);
}

const char *FileDefault = "R:Text files (*.txt)|*.txt,start.txt";
const char *DirDefault = "/";
const char *FontDefault = "Sans";
const wchar_t *LabelDefault = L"x";

void ChoosersFunc(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "choosers event %d\n", FI->CBFunc);
}

/* Two functions that preview a point while their lists are shown beside */
/* it: three points, and the names of two scene curves.                   */
const char *ShownName = "Shown_1";
TarvexMdlrDllListValsClass ShownPoints(VRN_MDLR_PT_VEC_LIST_EXPR, 0);
TarvexMdlrDllListValsClass ShownCurves(0x80040, 0);

bool FillShown()
{
    const double P[3][3] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    for (int i = 0; i < 3; i++)
        ShownPoints.Insert(i, P[i]);
    ShownCurves.Insert(0, "ShownCrv");
    ShownCurves.Insert(1, "OtherCrv");
    return true;
}
const bool ShownFilled = FillShown();

void ShownFunc(VrnMdlrFuncInfoClass *FI)
{
    if (FI->CBFunc == 2)
        TarvexMdlrDllInsertModelingFuncObj(FI, IPGenPtObject("Shown", 0, 0, 0, nullptr), false, false, 1, false, false);
}

using tarvex_plugin::Icon;
using tarvex_plugin::Ty;

VrnMdlrFuncTableStruct Funcs[] = {
    {0,
     Icon,
     "VRN_MDLR_TEST_PANEL",
     "Panel",
     "Panel of each kind",
     "A <b>box</b> of the given size.",
     PanelFunc,
     nullptr,
     0x1022,
     0,
     128,
     0,
     9,
     2,
     {Ty(VRN_MDLR_TEXT), Ty(VRN_MDLR_REAL), Ty(VRN_MDLR_CHOICE), Ty(VRN_MDLR_CHECK_LIST), Ty(VRN_MDLR_ANIM_CTRL),
      Ty(VRN_MDLR_POINT), Ty(0x40), Ty(VRN_MDLR_INTEGER), Ty(VRN_MDLR_INTEGER2)},
     {(void *)NameDefault, &Radius, (void *)Degree, (void *)Dirs, &Time, Origin, nullptr, &Count, &Alone},
     {"name", "Radius|R0.1W80", "Degree", "Dirs", "Time", "Origin|D2", "Curve", "Count", "Alone"},
     {"Result", "Radius", "Degree", "Dirs", "Time", "Origin", "Curve", "Count", "Alone"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_PANEL_NO_OK",
     "NoOk",
     "Panel without OK",
     "No OK button.",
     NoOkFunc,
     nullptr,
     0x100,
     0,
     128,
     0,
     1,
     2,
     {Ty(VRN_MDLR_REAL)},
     {&Radius},
     {"Radius"},
     {"Radius"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_PANEL_THROW",
     "PanelThrow",
     "Panel that throws",
     "Throws on OK.",
     ThrowFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     1,
     2,
     {Ty(VRN_MDLR_REAL)},
     {&Radius},
     {"Radius"},
     {"Radius"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_PANEL_EDIT",
     "PanelEdit",
     "Panel editing what it made",
     "Edits its box.",
     EditFunc,
     nullptr,
     0x20,
     0,
     128,
     0,
     2,
     2,
     {Ty(VRN_MDLR_TEXT), Ty(0x40)},
     {(void *)EditName, &CurveDefault},
     {"name", "Curve"},
     {"Result", "Curve"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_PANEL_MAP",
     "PanelMap",
     "Panel with a colour map",
     "Reads its colour map.",
     MapFunc,
     nullptr,
     0x20,
     0,
     128,
     0,
     1,
     2,
     {Ty(VRN_MDLR_CLR_MAP)},
     {nullptr},
     {"Colors"},
     {"Colors"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_PANEL_CHOOSERS",
     "PanelChoosers",
     "Panel with choosers",
     "Chooses <b>files</b>, folders, fonts and symbols.",
     ChoosersFunc,
     nullptr,
     0x40000,
     0,
     128,
     0,
     4,
     2,
     {Ty(VRN_MDLR_FILE), Ty(VRN_MDLR_DIRECTORY), Ty(VRN_MDLR_FONT), Ty(VRN_MDLR_WIDE_TEXT)},
     {(void *)FileDefault, (void *)DirDefault, (void *)FontDefault, (void *)LabelDefault},
     {"Model", "Folder", "Font", "Label|ST"},
     {"Model", "Folder", "Font", "Label"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_PANEL_SHOWN_POINTS",
     "PanelShownPoints",
     "Panel showing its points",
     "Previews a point beside its points.",
     ShownFunc,
     nullptr,
     0x1022,
     0,
     128,
     0,
     2,
     2,
     {Ty(VRN_MDLR_TEXT), Ty(VRN_MDLR_LIST_VECTORS)},
     {(void *)ShownName, &ShownPoints},
     {"name", "Points"},
     {"Result", "Points"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_PANEL_SHOWN_CURVES",
     "PanelShownCurves",
     "Panel showing its curves",
     "Previews a point beside its curves.",
     ShownFunc,
     nullptr,
     0x1022,
     0,
     128,
     0,
     2,
     2,
     {Ty(VRN_MDLR_TEXT), Ty(0x80040)},
     {(void *)ShownName, &ShownCurves},
     {"name", "Curves"},
     {"Result", "Curves"}},
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TplugPanelRegister() __asm__("_VrnMdlrDllRegister");
bool TplugPanelRegister()
{
    return ShownFilled && TarvexMdlrDllRegister(Funcs, 8, "Test Panel Group", nullptr, VRN_MDLR_DLL_API_VERSION);
}
