/* Calling a modelling function's callback for one event. */
#include "VrnMdlr.h"

#include <cstdlib>
#include <exception>

#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnMdlrCoreOps.h"
#include "VrnMdlrHostServices.h"
#include "vorn/attribut.h"

namespace {

/* Quick apply: the previews the host showed for this function (attribute  */
/* 17 its id, 16 not, not kept elsewhere) become its results. An OK also   */
/* clears what is left of its previews. Whether any was promoted.          */
bool PromoteTempObjects(VrnMdlrFuncInfoClass *FI)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return false;
    bool Promoted = false;
    for (std::size_t i = 0; i < DB->TempObjects.size();) {
        VrnDspDbObjectClass *n = DB->TempObjects[i];
        IPObjectStruct *Obj = n->Obj;
        if (Obj == nullptr || AttrIDGetObjectIntAttrib(Obj, VRN_DSP_ATTR_KEEP) == 1 ||
            AttrIDGetObjectIntAttrib(Obj, VRN_MDLR_ATTR_PREVIEW_FUNC) != FI->FuncId ||
            AttrIDGetObjectIntAttrib(Obj, VRN_MDLR_ATTR_PREVIEW_BY_PLUGIN) == FI->FuncId) {
            i++;
            continue;
        }
        DB->TempObjects.erase(DB->TempObjects.begin() + static_cast<std::ptrdiff_t>(i));
        n->DetachKernelObject(true);
        delete n;
        VrnMdlrCore::InsertModelingFuncObj(FI, Obj, false, false, 1, false, false);
        Promoted = true;
    }
    if (FI->CBFunc == 6)
        VrnMdlrCore::ClearThisModelingFuncTempDisplayObjs(FI, true);
    return Promoted;
}

} // namespace

void VrnMdlrClass::ClearFuncTempObjects(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrCore::ClearThisModelingFuncTempDisplayObjs(FI, true);
}

bool VrnMdlrClass::AddFuncTempObject(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj)
{
    return VrnMdlrCore::AddTempDisplayObject(FI, 0, Obj, true, 1, 0, false) != 0;
}

bool VrnMdlrClass::InvokeFunc(VrnMdlrFuncInfoClass *FI, int FuncId, bool Refresh, bool Wait, bool *Threw)
{
    if (Threw != nullptr)
        *Threw = false;
    VrnMdlrHostServicesClass &Host = VrnMdlrHostServices();
    VrnMdlrFuncTableStruct *F = FindFuncById(FuncId);
    if (F == nullptr)
        TarvexLogPutStr("Cannot find the modeler function to call.\n", VRN_DSP_LOG_ERR);
    else if (F->Func == nullptr)
        TarvexLogPutStr("Trying to call a NULL modeler function.\n", VRN_DSP_LOG_ERR);
    else if (!(FI->CBFunc == 2 && IntermediateRefresh == 0)) {
        if (Wait)
            Host.SetWaitCursor(true);
        /* A throwing plug-in must not take the host down with it.         */
        bool Failed = false;
        /* After a quick apply the function is not run on Apply, and on OK */
        /* only sees a Cancel that drops its preview.                        */
        bool Quick = FI->QuickApply && (FI->CBFunc == 6 || FI->CBFunc == 7) && PromoteTempObjects(FI);
        bool OkAsCancel = Quick && FI->CBFunc == 6;
        if (OkAsCancel)
            FI->CBFunc = 8;
        try {
            if (!Quick || OkAsCancel)
                F->Func(FI);
        } catch (...) {
            Failed = true;
            if (Threw != nullptr)
                *Threw = true;
            TarvexLogErrPrintf(
                "Unexpected fatal error occurred during a modeler function \"%s\"! Modeling function aborted.\n",
                F->ToolTip != nullptr ? F->ToolTip : "");
        }
        if (OkAsCancel)
            FI->CBFunc = 6;
        if (!Failed && (F->Flags & 0x10000) == 0 && FI->ResultName != nullptr && (FI->CBFunc == 6 || FI->CBFunc == 7)) {
            Host.ReevaluateObjectGeometry(FuncId, FI);
            std::free(FI->ResultName);
            FI->ResultName = nullptr;
        }
        if (Wait)
            Host.SetWaitCursor(false);
    }

    if (Refresh && IntermediateRefresh != 0 && FI->CBFunc != 3 && FI->CBFunc != 6 && FI->CBFunc != 8 &&
        Host.IsFrameLive()) {
        Host.UpdateMdlrFuncPanels();
        Host.RedrawAllWindows();
    }
    return FI->DependencyLevel < 99;
}
