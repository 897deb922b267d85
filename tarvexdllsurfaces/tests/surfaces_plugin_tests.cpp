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
        {"Edit Surfaces' Operations",
         {"EDIT_PT", "EDIT_SRF", "DIVIDE", "RAISE", "REPARAM", "REGION", "REFINE", "REVERSE", "OFFSET", "SHELL"}},
        {"Surface Evaluation",
         {"DOMAIN", "EVAL", "EVAL_TAN", "EVAL_NRML", "EVAL_CRVTR", "EVAL_SILH", "EVAL_BNDRY", "EVAL_PLGN_TESS",
          "EVAL_PLLN_TESS", "VISUALIZE", "EVAL_INTER", "EVAL_BLEND"}},
        {"Symbolic Surfaces' Operations",
         {"DERIVE", "INTEGRATE", "NRML_SRF", "GAUSS", "PARAB_LINES", "ADD", "SUB", "MULT", "DOT_PROD", "CROSS_PROD"}},
    };
    return G;
}

TEST(SurfacesPlugin, RegistersItsGroupsInMenuOrderWithTheirRecords)
{
    ASSERT_TRUE(Loaded());
    /* The parabolic lines return a list of polylines or trimmed surfaces; */
    /* the evaluations a number (their geometry is drawn), a point or     */
    /* vector, or a list.                                                   */
    ExpectGroupsAndRecords(Groups(), "VRN_MDLR_SRF_", 128,
                           {{"PARAB_LINES", 512},
                            {"DOMAIN", 2},
                            {"EVAL", 2},
                            {"EVAL_TAN", 12},
                            {"EVAL_NRML", 12},
                            {"EVAL_CRVTR", 512},
                            {"EVAL_SILH", 2},
                            {"EVAL_BNDRY", 2},
                            {"EVAL_PLGN_TESS", 2},
                            {"EVAL_PLLN_TESS", 2},
                            {"VISUALIZE", 2},
                            {"EVAL_INTER", 512}});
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
