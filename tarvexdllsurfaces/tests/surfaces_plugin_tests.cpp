/* The surfaces plug-in as the modeller loads it, under the headless host:
 * its groups and records as the host registered them, the help page of the
 * modeller functions that lists them, and the shipped configuration's
 * entries, each naming a function the plug-in registered. */
#include "TarvexTestPluginRegistry.h"

using namespace tarvex_plugin_registry;

namespace {

bool Loaded()
{
    return PluginHost::Get(TARVEX_SURFACES_PLUGIN, "TarvexDllSurfaces.so").Loaded == 1;
}

const std::vector<GroupCase> &Groups()
{
    static const std::vector<GroupCase> G = {
        {"Surface Primitive Constructors",
         {"PLANE", "SPHERE", "CYLIN", "CONE", "TCONE", "TORUS", "HERMITE", "BEZIER", "BSPLINE", "INTERPOL"}},
        {"Surface Constructors",
         {"BILINEAR", "EXTRUDE", "RULED", "SREV", "BOOL_SUM", "BOOL_ONE", "FROM_CRVS", "ALG_CRVCRV", "SWEEP", "TRIM"}},
        {"Edit Surfaces' Operations", {"DIVIDE", "RAISE", "REPARAM", "REGION", "REFINE", "REVERSE", "OFFSET", "SHELL"}},
        {"Symbolic Surfaces' Operations",
         {"DERIVE", "INTEGRATE", "NRML_SRF", "GAUSS", "PARAB_LINES", "ADD", "SUB", "MULT", "DOT_PROD", "CROSS_PROD"}},
    };
    return G;
}

TEST(SurfacesPlugin, RegistersItsGroupsInMenuOrderWithTheirRecords)
{
    ASSERT_TRUE(Loaded());
    /* The parabolic lines return a list of polylines or trimmed surfaces. */
    ExpectGroupsAndRecords(Groups(), "VRN_MDLR_SRF_", 128, {{"PARAB_LINES", 512}});
}

TEST(SurfacesPlugin, TheModellerFunctionsPageListsEveryGroupAndFunction)
{
    ASSERT_TRUE(Loaded());
    ExpectHelpPageLists(Groups(), "VRN_MDLR_SRF_");
}

/* Every function of the shipped configuration's Surfaces tab is one the  */
/* plug-in registered, and every one it registered has its entry.         */
TEST(SurfacesPlugin, TheShippedTabNamesExactlyTheRegisteredFunctions)
{
    ASSERT_TRUE(Loaded());
    ExpectShippedTabMatches(Groups(), "Surfaces", "VRN_MDLR_SRF_");
}

} // namespace
