/* Calling a modelling function's callback for one event. */
#include "VrnMdlr.h"

#include <cstdlib>
#include <exception>

#include "VrnDspBsLog.h"
#include "VrnMdlrHostServices.h"

bool VrnMdlrClass::InvokeFunc(VrnMdlrFuncInfoClass *FI, int FuncId,
                              bool Refresh, bool Wait)
{
    VrnMdlrHostServicesClass &Host = VrnMdlrHostServices();
    VrnMdlrFuncTableStruct *F = FindFuncById(FuncId);
    if (F == nullptr)
        TarvexLogPutStr("Cannot find the modeler function to call.\n", VRN_DSP_LOG_ERR);
    else if (F -> Func == nullptr)
        TarvexLogPutStr("Trying to call a NULL modeler function.\n", VRN_DSP_LOG_ERR);
    else if (!(FI -> CBFunc == 2 && IntermediateRefresh == 0)) {
        if (Wait)
            Host.SetWaitCursor(true);
        /* A throwing plug-in must not take the host down with it.         */
        bool Failed = false;
        try {
            F -> Func(FI);
        }
        catch (...) {
            Failed = true;
            TarvexLogErrPrintf("Unexpected fatal error occurred during a modeler function \"%s\"! Modeling function aborted.\n",
                               F -> ToolTip != nullptr ? F -> ToolTip : "");
        }
        if (!Failed && (F -> Flags & 0x10000) == 0 && FI -> ResultName != nullptr &&
            (FI -> CBFunc == 6 || FI -> CBFunc == 7)) {
            Host.ReevaluateObjectGeometry(FuncId, FI);
            std::free(FI -> ResultName);
            FI -> ResultName = nullptr;
        }
        if (Wait)
            Host.SetWaitCursor(false);
    }

    if (Refresh && IntermediateRefresh != 0 && FI -> CBFunc != 3 &&
        FI -> CBFunc != 6 && FI -> CBFunc != 8 && Host.IsFrameLive()) {
        Host.UpdateMdlrFuncPanels();
        Host.RedrawAllWindows();
    }
    return FI -> DependencyLevel < 99;
}
