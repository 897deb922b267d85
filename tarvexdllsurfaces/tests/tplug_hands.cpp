/* A test group that stands in for a hand-tracking plug-in: it opens the   */
/* panel of the function TARVEX_TEST_HANDS_FUNC names through the host,    */
/* then, from its idle function, sends what the spatial interface sends: a */
/* selection of the objects TARVEX_TEST_HANDS_PICK names (a generic event  */
/* of type 6), a hand (type 3: kind 3 at TARVEX_TEST_HANDS_AT when given,  */
/* else kind 0; a second hand of kind 3 at TARVEX_TEST_HANDS_AT2 when      */
/* given) and the OK gesture (type 3, kind 6). The object committed is     */
/* written to the file TARVEX_TEST_HANDS_OUT names.                        */
#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"
#include "vrndspbslist.h"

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

void SendHand(VrnMdlrFuncInfoClass *FI, int Kind, const double *At, const double *At2 = nullptr)
{
    VrnMdlrSpatialMMouseEventStruct In{};
    In.NumOfEvents = 2;
    In.Type[0] = Kind;
    if (At != nullptr)
        for (int i = 0; i < 3; i++)
            In.ObjPos[0][i] = In.SnapObjPos[0][i] = At[i];
    if (At2 != nullptr) {
        In.Type[1] = Kind;
        for (int i = 0; i < 3; i++)
            In.ObjPos[1][i] = In.SnapObjPos[1][i] = At2[i];
    }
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
        double At[3], At2[3];
        const bool Drive = std::sscanf(Env("TARVEX_TEST_HANDS_AT").c_str(), "%lf %lf %lf", &At[0], &At[1], &At[2]) == 3;
        const bool Two =
            std::sscanf(Env("TARVEX_TEST_HANDS_AT2").c_str(), "%lf %lf %lf", &At2[0], &At2[1], &At2[2]) == 3;
        SendHand(Panel, Drive ? 3 : 0, Drive ? At : nullptr, Drive && Two ? At2 : nullptr);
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
    VrnMdlrFuncTableStruct *F = TarvexMdlrDllGetFuncTableByStrId(FI, Env("TARVEX_TEST_HANDS_FUNC").c_str());
    if (F == nullptr || F->Defaults[0] == nullptr) {
        TarvexMdlrDllPrintf(FI, 0, "no such function\n");
        return;
    }
    GlblResultName = static_cast<const char *>(F->Defaults[0]);
    TarvexMdlrDllRegisterIdleFunc(FI, Hands, false, nullptr);
    TarvexMdlrDllCallFunctionById(FI, F->FuncId, nullptr, false);
}

using tarvex_plugin::Icon;

VrnMdlrFuncTableStruct Funcs[] = {
    {0,
     Icon,
     "VRN_MDLR_TEST_HANDS",
     "Hands",
     "Hands",
     "Hands",
     OpenFunction,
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
    return TarvexMdlrDllRegister(Funcs, sizeof Funcs / sizeof Funcs[0], "Test Hands Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
