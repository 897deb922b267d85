/* The function panel's test group: a function with one parameter of the
   kinds the panel's behaviour hangs on, which logs every event and every
   value it reads and commits a box named after its result name; one without
   an OK button; and one that throws when committed. */
#include "TarvexMdlrDll.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

// Start values of the parameters. The function table below keeps pointers to them, so they must
// live as long as the plugin is loaded. Radius is shared by all three functions.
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
    // The first call passes no buffer and only asks for the length. A text that would not fit with
    // its terminator is not read, and the name stays empty.
    char Name[256] = "";
    if (TarvexMdlrDllGetInputParameter(FI, 0, nullptr, 0) < 255)
        TarvexMdlrDllGetInputParameter(FI, 0, Name, 0);
    // Start values that show up in the log if a parameter is not delivered: -1 for the choice, for
    // instance, or "-" for a curve that stays null.
    double R = 0, T = 0, P[3] = {0, 0, 0};
    int Choice = -1, N = 0, A = 0;
    unsigned char Bytes[8] = {0};
    IPObjectStruct *Crv = nullptr;
    // The indices follow the order of the parameter arrays in the first entry of Funcs. A
    // parameter moved there has to be moved here too.
    TarvexMdlrDllGetInputParameter(FI, 1, &R, 0);
    TarvexMdlrDllGetInputParameter(FI, 2, &Choice, 0);
    TarvexMdlrDllGetInputParameter(FI, 3, Bytes, 0);
    TarvexMdlrDllGetInputParameter(FI, 4, &T, 0);
    TarvexMdlrDllGetInputParameter(FI, 5, P, 0);
    TarvexMdlrDllGetInputParameter(FI, 6, &Crv, 0);
    TarvexMdlrDllGetInputParameter(FI, 7, &N, 0);
    TarvexMdlrDllGetInputParameter(FI, 8, &A, 0);
    char Line[512];
    // snprintf cuts the line at the size of the buffer, so long names shorten the report but
    // cannot overrun it.
    std::snprintf(Line, sizeof Line, "values %g %d %d %d %d %d %g %g %g %g %d %d %d name %s curve %s", R, Choice,
                  Bytes[0], Bytes[1], Bytes[2], Bytes[3], T, P[0], P[1], P[2], N, A, FI->NegateState, Name,
                  Crv != nullptr && Crv->ObjName != nullptr ? Crv->ObjName : "-");
    if (RadiusOut != nullptr)
        *RadiusOut = R;
    // Name first, then the report, parted by a newline. PanelFunc splits at the first newline, so
    // the order matters.
    return std::string(Name) + "\n" + Line;
}

/* A run of the program without a user: TPLUG_PANEL_RUN set, the first    */
/* preview writes a new radius and asks for an update, the second asks for  */
/* Apply, and the commit saves the scenes into TPLUG_DIR.                   */
void ScriptedRun(VrnMdlrFuncInfoClass *FI)
{
    // Counts over the life of the loaded plugin, not per panel. The increment stands behind the
    // test for event 2, so other events do not move it: the first preview makes it 1 and asks for
    // the update, the second makes it 2 and triggers event 7, and later previews do nothing here.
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
        // Reached through the event 7 that the second preview asked for. Without TPLUG_DIR the run
        // commits but saves nothing.
        std::string Path = std::string(std::getenv("TPLUG_DIR")) + "/panel.ttd";
        TarvexMdlrDllPrintf(FI, 0, "saved %s\n",
                            TarvexMdlrDllSaveFile(FI, "Geometry", Path.c_str(), 2, true) ? "yes" : "no");
    }
}

void PanelFunc(VrnMdlrFuncInfoClass *FI)
{
    // Logged ahead of the filter, so events that build nothing are seen in the log as well.
    TarvexMdlrDllPrintf(FI, 0, "event %d\n", FI->CBFunc);
    if (FI->CBFunc != 2 && FI->CBFunc != 6 && FI->CBFunc != 7)
        return;
    double R = 0;
    std::string Lines = Report(FI, &R);
    std::string Name = Lines.substr(0, Lines.find('\n'));
    TarvexMdlrDllPrintf(FI, 0, "%s\n", Lines.substr(Lines.find('\n') + 1).c_str());
    const VrnVecType Corner = {0, 0, 0};
    // A cube with its corner at the origin and the radius as the length of all three sides, so a
    // changed radius shows in the geometry.
    IPObjectStruct *Box = PrimGenBOXObject(Corner, R, R, R);
    IPSetObjectName(Box, Name.c_str());
    TarvexMdlrDllInsertModelingFuncObj(FI, Box, false, false, 1, false, false);
    // The filter above lets only 2, 6 and 7 through, so whatever is not the preview is a commit.
    if (FI->CBFunc != 2)
        TarvexMdlrDllPrintf(FI, 0, "commit %s\n", Name.c_str());
    // Comes last so that the box is already handed over when the scripted run saves the scenes.
    ScriptedRun(FI);
}

void NoOkFunc(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "event %d\n", FI->CBFunc);
}

void ThrowFunc(VrnMdlrFuncInfoClass *FI)
{
    // Logged before the throw, so the log shows that the event arrived even though the function
    // does not return normally.
    TarvexMdlrDllPrintf(FI, 0, "event %d\n", FI->CBFunc);
    if (FI->CBFunc == 6)
        throw std::runtime_error("boom");
}

// An XPM image of one pixel in one colour, which is transparent.
const char *Icon[] = {"1 1 1 1", "  c None", " "};

// Brings the named kinds and the plain number 0x40 to the one type that the table's array holds.
constexpr VrnMdlrExprType Ty(unsigned int T)
{
    return T;
}

// In each entry the types, default pointers, labels and names are parallel arrays, nine long for
// the first function and one long for the other two. The curve has a null default.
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
};

} // namespace

// The assembler label gives the function its exported name, leading underscore included, while the
// code uses the C++ one. It has to stand on a declaration ahead of the definition, and default
// visibility keeps the symbol findable in the loaded library.
extern "C" __attribute__((visibility("default"))) bool TplugPanelRegister() __asm__("_VrnMdlrDllRegister");
bool TplugPanelRegister()
{
    // The 3 is the number of entries in Funcs and must change with the table.
    return TarvexMdlrDllRegister(Funcs, 3, "Test Panel Group", nullptr, VRN_MDLR_DLL_API_VERSION);
}
