/* Start-up steps whose subsystems are still to come (see VrnDspStages.h). */
#include "VrnDspStages.h"

#include "VrnDB.h"
#include "VrnDspSceneSource.h"

#include "VrnDspActions.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnMdlr.h"
#include "VrnMdlrHostServices.h"

// Carries out the start-up steps that work on plug-ins, the function registry, the scene database
// and the main window. The constructor check and the single action look functions up by string id,
// so they find only what is registered by the time they run. Problems noticed here go to the error
// log without ending the program; VrnDspStageSingleAction alone hands back a verdict.
int VrnDspLoadPlugins(const std::string &ExtensionsDir)
{
    return VrnDspLoadPluginsFrom(ExtensionsDir);
}

void VrnDspStageCheckRegistry()
{
    VrnMdlrClass::CheckDuplicateFuncs();
    VrnMdlrClass::BuildFuncDefaults();
}

void VrnDspStageCheckConstructors()
{
    const VrnDspMainCfgStruct &Main = VrnDspMainCfg();
    const struct {
        const std::vector<std::string> *Pairs;
        const char *Kind;
    } Lists[] = {{&Main.CurveConstructors, "curve"}, {&Main.SurfaceConstructors, "surface"}};
    // Each list alternates id and name. The bound i + 1 < size() leaves out an odd last entry:
    // five strings give the pairs 0-1 and 2-3.
    for (const auto &l : Lists)
        /* Pair by pair, up to the first pair without its id or its name. */
        for (std::size_t i = 0; i + 1 < l.Pairs->size(); i += 2) {
            const std::string &Id = (*l.Pairs)[i], &Name = (*l.Pairs)[i + 1];
            if (Id.empty() || Name.empty())
                break;
            if (VrnMdlrClass::FindFuncByStrId(Id.c_str()) == nullptr)
                TarvexLogErrPrintf("Configuration: Failed to find %s constructor \"%s\" named \"%s\".\n", l.Kind,
                                   Id.c_str(), Name.c_str());
        }
}

void VrnDspStageLoadGeometryFile(const std::string &Path)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr) {
        TarvexLogErrPrintf("Failed to load \"%s\": no scene database to load it into.\n", Path.c_str());
        return;
    }
    if (DB->LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr))
        VrnDspGlblFrame->RefreshAll();
}

bool VrnDspStageSingleAction(const std::string &Name)
{
    VrnDspActionIdByName(Name.c_str(), "");
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId(Name.c_str());
    if (F == nullptr)
        return false;
    // Without an icon, the low 16 flag bits must all be zero: flags 0x10000 pass, 0x10001 are
    // refused.
    bool Regular = F->FuncId >= VRN_MDLR_FIRST_FUNC_ID && (F->Icon != nullptr || (F->Flags & 0xFFFF) == 0);
    if (!Regular) {
        TarvexLogErrPrintf("Configuration: Single action must be regular modeler function.\n");
        // The name was found, so the answer is true although nothing ran; false is kept for an
        // unknown name.
        return true;
    }
    auto *FI = new VrnMdlrFuncInfoClass(F->FuncId, nullptr);
    if (F->NumParams == 0) {
        VrnMdlrClass::InvokeFunc(FI, F->FuncId, false, true);
        delete FI;
    }
    /* The panel that opens owns the context from here on; its function's */
    /* icon is the first of the used icons.                                 */
    else if (VrnMdlrHostServices().OpenFunctionPanel(FI, F->FuncId, nullptr)) {
        if (VrnDspGlblFrame != nullptr)
            VrnDspGlblFrame->AddToUsedIconsToolbar(F->FuncId);
    } else
        delete FI;
    // Reached also when no panel opened, so the frame gets the action's id in that case too.
    if (VrnDspGlblFrame != nullptr) {
        VrnDspGlblFrame->SetSingleActionId(F->FuncId);
        VrnDspGlblFrame->RefreshAll();
    }
    return true;
}
