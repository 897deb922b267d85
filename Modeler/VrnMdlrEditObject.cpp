/* Editing an object through the function that made it. */
#include "VrnMdlr.h"
#include "VrnDB.h"

#include <cstring>
#include <string>

#include "VrnDspBsLog.h"
#include "VrnMdlrHostServices.h"
#include "VrnDspAttrIds.h"
#include "VrnDspDbObject.h"
#include "vorn/attribut.h"

namespace {

// Edits an existing object by rebuilding a call of its creator function from the object's
// parameter string. Two EditObjectParams overloads fetch that string, by object name or from a
// scene node, and hand it to the third. That one finds the function, fills a fresh context and
// either opens a panel on it or runs the function once.
bool Unavailable()
{
    TarvexLogPutStr("Object parameters unavailable - cannot edit the object.\n", VRN_DSP_LOG_WARN);
    return false;
}

} // namespace

// True means the user refused and the edit must stop; false covers both consent and no need to
// ask. The first list or table parameter settles it, so at most one question appears.
bool VrnMdlrClass::ConfirmGridSnapEdit(VrnMdlrFuncInfoClass *FI)
{
    const VrnDBClass *DB = VrnDspGetSceneDB();
    const VrnMdlrFuncTableStruct *F = FI != nullptr ? FindFuncById(FI->FuncId) : nullptr;
    if (F == nullptr || FI->CmdText == nullptr || DB == nullptr || !DB->GridShadow.SnapToGrid)
        return false;
    for (int i = 0; i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        const VrnMdlrExprType T = F->ParamTypes[i];
        if (T == VRN_MDLR_LIST_VECTORS || T == VRN_MDLR_LIST_CTLPTS || T == VRN_MDLR_TABLE)
            return !VrnMdlrHostServices().Confirm("Grid snapping is active and will be snapping",
                                                  "parameters in this geometry you edit.",
                                                  "Press 'OK' to continue, 'Cancel' to abort.");
    }
    return false;
}

bool VrnMdlrClass::EditObjectParams(const char *ObjName, int Level, bool Panel, int EditFlag, const char *CmdText)
{
    std::string Params;
    if (ObjName == nullptr || VrnDspGetSceneDB() == nullptr ||
        !VrnDspGetSceneDB()->FindObjectParamString(ObjName, &Params))
        return Unavailable();
    return EditObjectParams(ObjName, Params, Level, Panel, EditFlag, CmdText);
}

bool VrnMdlrClass::EditObjectParams(VrnDspDbObjectClass *Node, int Level, bool Panel, int EditFlag, const char *CmdText)
{
    const char *Params = Node != nullptr && Node->Kind == VRN_DSP_KIND_GEOMETRY && Node->Obj != nullptr
                             ? AttrIDGetObjectStrAttrib(Node->Obj, VRN_DSP_ATTR_PARAM_STRING)
                             : nullptr;
    if (Params == nullptr)
        return Unavailable();
    if (Panel)
        Node->UnderEdit = 1;
    // An unnamed object passes "" rather than null, so the context still gets a command text and
    // starts with event 2.
    const char *Name = Node->Obj->ObjName != nullptr ? Node->Obj->ObjName : "";
    return EditObjectParams(Name, Params, Level, Panel, EditFlag, CmdText);
}

bool VrnMdlrClass::EditObjectParams(const char *ObjName, const std::string &Params, int Level, bool Panel, int EditFlag,
                                    const char *CmdText)
{
    VrnMdlrHostServicesClass &Host = VrnMdlrHostServices();
    // For "FBox;1,2" Semi is 4 and the id is "Box". Without the leading F or the semicolon the id
    // stays empty and the lookup below fails, so Semi is a real position by the time the
    // parameters are decoded.
    std::string::size_type Semi = Params.find(';');
    std::string StrId =
        Params.size() > 1 && Params[0] == 'F' && Semi != std::string::npos ? Params.substr(1, Semi - 1) : "";
    if (StrId.size() > 511)
        StrId.clear();
    VrnMdlrFuncTableStruct *F = StrId.empty() ? nullptr : FindFuncByStrId(StrId.c_str());
    if (F == nullptr) {
        TarvexLogWarnPrintf("Failed to fetch object's creator function \"%s\" - cannot edit the object.\n",
                            StrId.c_str());
        return false;
    }

    VrnMdlrFuncInfoClass *FI = new VrnMdlrFuncInfoClass(F->FuncId, ObjName);
    // The function sees event 1 before its parameters are read. Left at event 2, InvokeFunc would
    // skip the call while IntermediateRefresh is 0. The starting event is put back afterwards.
    if (!FI->LocalDataSet && F->Func != nullptr) {
        int Event = FI->CBFunc;
        FI->CBFunc = 1;
        InvokeFunc(FI, F->FuncId, false, false);
        FI->CBFunc = Event;
    }
    // A command text takes precedence over the stored parameters, which then serve only to name
    // the function.
    if (CmdText != nullptr) {
        if (!ParseParamsFromCommand(CmdText, F, FI)) {
            TarvexLogWarnPrintf("Failed to fetch object's parameters from command string (\"%s\")\nin function \"%s\" "
                                "- cannot edit the object.\n",
                                CmdText, StrId.c_str());
            delete FI;
            return false;
        }
    } else if (!DecodeParams(F, Params.c_str() + Semi + 1, FI)) {
        TarvexLogWarnPrintf("Failed to fetch object's parameters, in function \"%s\" - cannot edit the object.\n",
                            StrId.c_str());
        delete FI;
        return false;
    }
    FI->EditFlag = (unsigned char)EditFlag;
    FI->DependencyLevel = Level;

    if (Panel) {
        /* Only the panel's grids snap; a re-evaluation asks nothing.       */
        if (ConfirmGridSnapEdit(FI)) {
            delete FI;
            return false;
        }
        /* The panel that opens owns the context from here on.             */
        if (!Host.OpenFunctionPanel(FI, F->FuncId, ObjName))
            delete FI;
        return true;
    }
    // Set before the conversion, so that deleting the context pops its event handlers and restores
    // IntermediateRefresh on the failure path too.
    FI->CBFunc = 6;
    if (!InitParamVals(F, FI)) {
        TarvexLogWarnPrintf("Failed to convert parameters of function \"%s\" - cannot edit the object.\n",
                            StrId.c_str());
        delete FI;
        return false;
    }
    // The result is false once DependencyLevel is 99 or more, whether it came from Level or was
    // set during the run.
    bool Ok = InvokeFunc(FI, F->FuncId, false, true);
    delete FI;
    return Ok;
}
