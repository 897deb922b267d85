/* Start-up steps whose subsystems are still to come (see VrnDspStages.h). */
#include "VrnDspStages.h"

#include "VrnDspBsLog.h"

int VrnDspLoadPlugins(const std::string &ExtensionsDir)
{
    /* No loader yet: nothing registers, which the count reports.          */
    return 0;
}

void VrnDspStageCheckRegistry()
{
}

void VrnDspStageInstallBindings()
{
}

void VrnDspStageCheckConstructors()
{
}

void VrnDspStageLoadGeometryFile(const std::string &Path)
{
    TarvexLogErrPrintf("Failed to load \"%s\": no scene database to load it into.\n",
                       Path.c_str());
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
