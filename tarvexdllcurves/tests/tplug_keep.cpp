/* A test group that stands in for the user who saves what a panel        */
/* committed: its function opens the panel of the function that           */
/* TARVEX_TEST_KEEP_FUNC names through the host; its idle function, once  */
/* a list object of that function's default result name is in the scene,  */
/* writes it to the file TARVEX_TEST_KEEP_OUT names and logs "kept".      */
#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"

#include <cstdlib>
#include <string>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

std::string GlblResultName;

std::string Env(const char *Name)
{
    const char *v = std::getenv(Name);
    return v != nullptr ? v : "";
}

void Keep(void *)
{
    IPObjectStruct *Obj = TarvexMdlrDllGetObjByName(nullptr, GlblResultName.c_str(), 2, true);
    if (Obj == nullptr || !IP_IS_OLST_OBJ(Obj))
        return;
    IPPutObjectToFile3(Env("TARVEX_TEST_KEEP_OUT").c_str(), Obj, 0);
    TarvexMdlrDllPrintf(nullptr, 0, "kept %s\n", Obj->ObjName != nullptr ? Obj->ObjName : "");
    TarvexMdlrDllRegisterIdleFunc(nullptr, Keep, true, nullptr);
}

void OpenFunction(VrnMdlrFuncInfoClass *FI)
{
    tarvex_plugin::OpenNamedFunction(FI, "TARVEX_TEST_KEEP_FUNC", Keep, GlblResultName);
}

VrnMdlrFuncTableStruct Funcs[] = {tarvex_plugin::NoParamsRecord("VRN_MDLR_TEST_KEEP", "Keep", OpenFunction)};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    return TarvexMdlrDllRegister(Funcs, sizeof Funcs / sizeof Funcs[0], "Test Keep Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
