/* Start-up steps whose subsystems are still to come (see VrnDspStages.h). */
#include "VrnDspStages.h"

#include "VrnDB.h"
#include "VrnDspSceneSource.h"

#include "VrnDspBsLog.h"
#include "VrnDspFrame.h"
#include "VrnMdlr.h"

int VrnDspLoadPlugins(const std::string &ExtensionsDir)
{
    return VrnDspLoadPluginsFrom(ExtensionsDir);
}

void VrnDspStageCheckRegistry()
{
    VrnMdlrClass::CheckDuplicateFuncs();
    VrnMdlrClass::BuildFuncDefaults();
}

void VrnDspStageInstallBindings()
{
}

void VrnDspStageCheckConstructors()
{
}

void VrnDspStageLoadGeometryFile(const std::string &Path)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr) {
        TarvexLogErrPrintf("Failed to load \"%s\": no scene database to load it into.\n",
                           Path.c_str());
        return;
    }
    if (DB -> LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr))
        VrnDspGlblFrame -> RefreshAll();
}

void VrnDspStageRunTestingProcedure(const std::string &TestingPath)
{
}

bool VrnDspStageSingleAction(const std::string &Name)
{
    /* With no modelling functions registered, no name can be found.       */
    TarvexLogErrPrintf("Configuration: single action \"%s\" is not a registered modeler function.\n",
                       Name.c_str());
    return false;
}
