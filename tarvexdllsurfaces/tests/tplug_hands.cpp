/* A test group that stands in for a hand-tracking plug-in: it opens the   */
/* panel of the function TARVEX_TEST_HANDS_FUNC names through the host,    */
/* then, from its idle function, sends what the spatial interface sends: a */
/* selection of the objects TARVEX_TEST_HANDS_PICK names (a generic event  */
/* of type 6), the hands (type 3) and the OK gesture (type 3, kind 6).     */
/* TARVEX_TEST_HANDS_AT lists positions ("x y z", separated by ';'): a    */
/* hand is held (kind 3) at each and let go (kind 0), its second position */
/* the first rounded to whole numbers; without one a single hand of kind */
/* 0 is sent. TARVEX_TEST_HANDS_MODES gives the three mode bytes ("010"; */
/* none when not set) and TARVEX_TEST_HANDS_POINTS_AT an object the hand */
/* points at and the point on it ("Name x y z"). A second hand is held   */
/* with the first at TARVEX_TEST_HANDS_AT2 ("x y z") when given. The      */
/* object committed is written to the file TARVEX_TEST_HANDS_OUT names.   */
#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"
#include "vrndspbslist.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vrndspbasicdefs.h"

namespace {

int GlblStage = 0, GlblWait = 0;
std::string GlblResultName;
VrnDspBsListClass<IPObjectStruct *> GlblSelection; /* Read by the handlers. */

std::string Env(const char *Name)
{
    const char *v = std::getenv(Name);
    return v != nullptr ? v : "";
}

unsigned char GlblModes[3];

void SendHand(VrnMdlrFuncInfoClass *FI, int Kind, const double *At)
{
    VrnMdlrSpatialInputStruct In{};
    In.NumCursors = 2;
    In.Kind[0] = Kind;
    if (At != nullptr)
        for (int i = 0; i < 3; i++) {
            In.Position[0][i] = At[i];
            In.Position2[0][i] = std::round(At[i]);
        }
    double At2[3];
    if (Kind == 3 && std::sscanf(Env("TARVEX_TEST_HANDS_AT2").c_str(), "%lf %lf %lf", &At2[0], &At2[1], &At2[2]) == 3) {
        In.Kind[1] = Kind;
        for (int i = 0; i < 3; i++) {
            In.Position[1][i] = At2[i];
            In.Position2[1][i] = std::round(At2[i]);
        }
    }
    const std::string Modes = Env("TARVEX_TEST_HANDS_MODES");
    if (!Modes.empty()) {
        for (size_t i = 0; i < 3; i++)
            GlblModes[i] = i < Modes.size() && Modes[i] == '1';
        In.ModeFlags = GlblModes;
    }
    std::istringstream Points(Env("TARVEX_TEST_HANDS_POINTS_AT"));
    std::string Name;
    if (Points >> Name >> In.PickPoint[0] >> In.PickPoint[1] >> In.PickPoint[2])
        In.PickObj = TarvexMdlrDllGetObjByName(FI, Name.c_str(), 2, true);
    TarvexMdlrDllPushGenericEvent(FI, new VrnMdlrGenericEventStruct(3, &In, sizeof In));
}

/* The open panel of the function, whose result name the host made unique */
/* (the default name, "_#" and a number).                                  */
VrnMdlrFuncInfoClass *FunctionPanel()
{
    for (int n = 1; n < 1000; n++) {
        char Num[16];
        std::snprintf(Num, sizeof Num, "_#%06d", n);
        if (VrnMdlrFuncInfoClass *FI = TarvexMdlrDllGetObjectPanelFuncInfo(nullptr, (GlblResultName + Num).c_str()))
            return FI;
    }
    return nullptr;
}

void Hands(void *)
{
    VrnMdlrFuncInfoClass *Panel = FunctionPanel();
    switch (GlblStage) {
    case 0: {
        if (Panel == nullptr)
            return;
        std::istringstream Pick(Env("TARVEX_TEST_HANDS_PICK"));
        for (std::string Name; std::getline(Pick, Name, ',');)
            GlblSelection.Append(TarvexMdlrDllGetObjByName(Panel, Name.c_str(), 2, true));
        TarvexMdlrDllPushGenericEvent(Panel, new VrnMdlrGenericEventStruct(6, &GlblSelection, sizeof GlblSelection));
        std::istringstream Hands(Env("TARVEX_TEST_HANDS_AT"));
        bool Held = false;
        for (std::string Entry; std::getline(Hands, Entry, ';');) {
            double At[3];
            if (std::sscanf(Entry.c_str(), "%lf %lf %lf", &At[0], &At[1], &At[2]) != 3)
                continue;
            SendHand(Panel, 3, At);
            SendHand(Panel, 0, At);
            Held = true;
        }
        if (!Held)
            SendHand(Panel, 0, nullptr);
        TarvexMdlrDllPrintf(Panel, 0, "selection and hand sent\n");
        GlblStage = 1;
        return;
    }
    case 1:
        /* A few idle rounds for the events to be handled and the panel to */
        /* compute its preview.                                              */
        if (Panel == nullptr || ++GlblWait < 20)
            return;
        SendHand(Panel, 6, nullptr);
        TarvexMdlrDllPrintf(Panel, 0, "OK gesture sent\n");
        GlblStage = 2;
        return;
    case 2: {
        if (Panel != nullptr)
            return;
        IPObjectStruct *Obj = TarvexMdlrDllGetObjByName(nullptr, GlblResultName.c_str(), 2, true);
        const std::string Out = Env("TARVEX_TEST_HANDS_OUT");
        if (Obj != nullptr && !Out.empty())
            IPPutObjectToFile3(Out.c_str(), Obj, 0);
        TarvexMdlrDllPrintf(nullptr, 0, "committed %s\n", Obj != nullptr ? "an object" : "nothing");
        GlblStage = 3;
        TarvexMdlrDllRegisterIdleFunc(nullptr, Hands, true, nullptr);
        return;
    }
    default: return;
    }
}

void OpenFunction(VrnMdlrFuncInfoClass *FI)
{
    tarvex_plugin::OpenNamedFunction(FI, "TARVEX_TEST_HANDS_FUNC", Hands, GlblResultName);
}

VrnMdlrFuncTableStruct Funcs[] = {tarvex_plugin::NoParamsRecord("VRN_MDLR_TEST_HANDS", "Hands", OpenFunction)};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    return TarvexMdlrDllRegister(Funcs, sizeof Funcs / sizeof Funcs[0], "Test Hands Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
