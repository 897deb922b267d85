/* The Python interpreter plug-in: the group "Tarvex Python" with its menu
 * entry "Switch Python version", and the interpreter "Python" that runs
 * ".py" scripts and the text of its input windows in the embedded Python.
 * Python runs trusted scripts with the user's rights; nothing here runs a
 * script on its own. */
#include "TarvexDllPython.h"

#include <cstring>

#include "TarvexMdlrDll.h"
#include "VrnDspActionValue.h"

namespace {

/* The interpreter's id; kept, not used further. */
int GlblTarvexPyInterpId = -1;

/* The Python version flag: 1 at start, toggled by the menu entry. Only   */
/* one major version is embedded, so it changes nothing else.             */
unsigned char GlblTarvexPyVersionFlag = 1;

/* The menu entry reports the flag as its text when asked, and toggles it */
/* when applied: chosen (event 0) or committed by OK or Apply.            */
void TarvexPySwitchVersion(VrnMdlrFuncInfoClass *FI)
{
    VrnDspActionValueStruct *Value = VrnDspMenuParamValue(FI);
    if (Value != nullptr && Value->Query) {
        std::strcpy(reinterpret_cast<char *>(Value->Value), GlblTarvexPyVersionFlag != 0 ? "1" : "0");
        return;
    }
    if (FI != nullptr && FI->CBFunc != 0 && FI->CBFunc != 6 && FI->CBFunc != 7)
        return;
    GlblTarvexPyVersionFlag = GlblTarvexPyVersionFlag != 0 ? 0 : 1;
}

constexpr VrnMdlrExprType TarvexPyTypeNotGiven = static_cast<VrnMdlrExprType>(0x400) << 32;

VrnMdlrFuncTableStruct GlblTarvexPyFuncs[] = {{0,
                                               nullptr,
                                               "VRN_MDLR_SWITCH_PYTHON_VER",
                                               "Switch Python version",
                                               "Switch between major Python versions",
                                               "Switches between Python 2 and 3.",
                                               TarvexPySwitchVersion,
                                               nullptr,
                                               0x1000005,
                                               0,
                                               static_cast<int>(TarvexPyTypeNotGiven & 0xFFFFFFFFu),
                                               static_cast<int>(TarvexPyTypeNotGiven >> 32),
                                               0,
                                               3,
                                               {},
                                               {},
                                               {},
                                               {}}};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TarvexDllPythonRegister() __asm__("_VrnMdlrDllRegister");
bool TarvexDllPythonRegister()
{
    TarvexMdlrDllRegister(GlblTarvexPyFuncs, 1, "Tarvex Python", nullptr, VRN_MDLR_DLL_API_VERSION);
    GlblTarvexPyInterpId = TarvexMdlrDllRegisterInterpFunc(nullptr, TarvexPyExecute, "Python", "Py >", ".py");
    TarvexPyStart();
    return true;
}
