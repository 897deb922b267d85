/* The curves plug-in as the modeller loads it, under the headless host:
 * its groups and records as the host registered them, the help page of the
 * modeller functions that lists them, and the shipped configuration's
 * entries, each naming a function the plug-in registered. */
#include "TarvexTestPluginRegistry.h"

using namespace tarvex_plugin_registry;

namespace {

bool Loaded()
{
    return PluginHost::Get(TARVEX_CURVES_PLUGIN, "TarvexDllCurves.so").Loaded == 1;
}

const std::vector<GroupCase> &Groups()
{
    static const std::vector<GroupCase> G = {
        {"Curve Constructors", {"HERMITE", "BEZIER", "BSPLINE", "INTERPOL", "SPIRAL", "SINE", "HELIX"}},
        {"Edit Curves' Operations",
         {"EDIT_PT", "EDIT_CRV", "DIVIDE", "RAISE", "REPARAM", "REGION", "REFINE", "FROM_SRF", "FROM_MESH", "OFFSET",
          "MERGE", "ROUND_CHAMFER"}},
        {"Curve Evaluation Operations",
         {"DOMAIN", "EVAL", "EVAL_TAN", "EVAL_NRML", "EVAL_BINRML", "EVAL_CRVTR", "EVAL_INTER", "EVAL_BLEND"}},
        {"Symbolic Curves' Operations",
         {"DERIVE", "INTEGRATE", "ADD", "SUB", "MULT", "DOT_PROD", "CROSS_PROD", "CRV_COMPOSE", "SRF_COMPOSE",
          "CURVATURE"}},
    };
    return G;
}

TEST(CurvesPlugin, RegistersItsGroupsInMenuOrderWithTheirRecords)
{
    ASSERT_TRUE(Loaded());
    ExpectGroupsAndRecords(Groups(), "VRN_MDLR_CRV_", 64,
                           {{"DOMAIN", 2},
                            {"EVAL", 2},
                            {"EVAL_TAN", 12},
                            {"EVAL_NRML", 12},
                            {"EVAL_BINRML", 12},
                            {"EVAL_CRVTR", 2},
                            {"EVAL_INTER", 512}});
    /* The two compositions share their menu label; their tooltips differ. */
    const VrnMdlrFuncTableStruct *C = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_CRV_CRV_COMPOSE"),
                                 *S = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_CRV_SRF_COMPOSE");
    ASSERT_NE(C, nullptr);
    ASSERT_NE(S, nullptr);
    EXPECT_STREQ(C->MenuLabel, "Crv Compose");
    EXPECT_STREQ(S->MenuLabel, "Crv Compose");
    EXPECT_STRNE(C->ToolTip, S->ToolTip);
}

TEST(CurvesPlugin, TheModellerFunctionsPageListsEveryGroupAndFunction)
{
    ASSERT_TRUE(Loaded());
    ExpectHelpPageLists(Groups(), "VRN_MDLR_CRV_");
}

TEST(CurvesPlugin, TheShippedTabNamesExactlyTheRegisteredFunctions)
{
    ASSERT_TRUE(Loaded());
    ExpectShippedTabMatches(Groups(), "Curves", "VRN_MDLR_CRV_");
}

} // namespace
