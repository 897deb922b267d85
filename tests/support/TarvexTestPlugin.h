/* What the test plug-ins' function tables share: a blank 1 x 1 icon, a  */
/* parameter kind written as a table entry, the record of a function      */
/* without parameters, and the opening of a function's panel that the    */
/* environment names.                                                       */
#ifndef TARVEX_TEST_PLUGIN_H
#define TARVEX_TEST_PLUGIN_H

#include <cstdlib>
#include <string>

#include "TarvexMdlrDll.h"

namespace tarvex_plugin {

inline const char *Icon[] = {"1 1 1 1", "  c None", " "};

constexpr VrnMdlrExprType Ty(unsigned int T)
{
    return T;
}

/* A function without parameters, run at once when chosen; its label is   */
/* its tooltip and help too.                                                */
inline VrnMdlrFuncTableStruct NoParamsRecord(const char *StrId, const char *Label, VrnMdlrFuncType Func)
{
    return {0, Icon, StrId, Label, Label, Label, Func, nullptr, 0x0, 0, 128, 0, 0, 2, {}, {}, {}, {}};
}

/* Opens, through the host, the panel of the function whose string id    */
/* the environment variable Var holds, with Idle called from then on;     */
/* ResultName, which Idle may read, is the function's default result     */
/* name first. False (and a message) without such a function.             */
inline bool OpenNamedFunction(VrnMdlrFuncInfoClass *FI, const char *Var, VrnMdlrIdleFuncType Idle,
                              std::string &ResultName)
{
    const char *Id = std::getenv(Var);
    VrnMdlrFuncTableStruct *F = TarvexMdlrDllGetFuncTableByStrId(FI, Id != nullptr ? Id : "");
    if (F == nullptr || F->Defaults[0] == nullptr) {
        TarvexMdlrDllPrintf(FI, 0, "no such function\n");
        return false;
    }
    ResultName = static_cast<const char *>(F->Defaults[0]);
    TarvexMdlrDllRegisterIdleFunc(FI, Idle, false, nullptr);
    TarvexMdlrDllCallFunctionById(FI, F->FuncId, nullptr, false);
    return true;
}

} // namespace tarvex_plugin

#endif /* TARVEX_TEST_PLUGIN_H */
