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

/* The string ids after "VRN_MDLR_": the curve functions' "CRV_" ones and */
/* the tiler's.                                                             */
const std::vector<GroupCase> &Groups()
{
    static const std::vector<GroupCase> G = [] {
        std::vector<GroupCase> Crv = {
            {"Curve Constructors", {"HERMITE", "BEZIER", "BSPLINE", "INTERPOL", "SPIRAL", "SINE", "HELIX"}},
            {"Edit Curves' Operations",
             {"EDIT_PT", "EDIT_CRV", "DIVIDE", "RAISE", "REPARAM", "REGION", "REFINE", "FROM_SRF", "FROM_MESH",
              "OFFSET", "MERGE", "ROUND_CHAMFER"}},
            {"Curve Evaluation Operations",
             {"DOMAIN", "EVAL", "EVAL_TAN", "EVAL_NRML", "EVAL_BINRML", "EVAL_CRVTR", "EVAL_INTER", "EVAL_BLEND"}},
            {"Symbolic Curves' Operations",
             {"DERIVE", "INTEGRATE", "ADD", "SUB", "MULT", "DOT_PROD", "CROSS_PROD", "CRV_COMPOSE", "SRF_COMPOSE",
              "CURVATURE"}},
        };
        for (GroupCase &Group : Crv)
            for (std::string &Id : Group.StrIds)
                Id = "CRV_" + Id;
        Crv.push_back({"Planar Curve Tiling", {"CURVE_TILER"}});
        return Crv;
    }();
    return G;
}

TEST(CurvesPlugin, RegistersItsGroupsInMenuOrderWithTheirRecords)
{
    ASSERT_TRUE(Loaded());
    ExpectGroupsAndRecords(Groups(), "VRN_MDLR_", 64,
                           {{"CRV_DOMAIN", 2},
                            {"CRV_EVAL", 2},
                            {"CRV_EVAL_TAN", 12},
                            {"CRV_EVAL_NRML", 12},
                            {"CRV_EVAL_BINRML", 12},
                            {"CRV_EVAL_CRVTR", 2},
                            {"CRV_EVAL_INTER", 512}});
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
    ExpectHelpPageLists(Groups(), "VRN_MDLR_");
}

TEST(CurvesPlugin, TheShippedTabNamesExactlyTheRegisteredFunctions)
{
    ASSERT_TRUE(Loaded());
    /* The tab holds other plug-ins' functions too: each of these ids' own  */
    /* families is matched.                                                  */
    for (const std::string Family : {"CRV_", "CURVE_"}) {
        std::vector<GroupCase> Own;
        for (const GroupCase &G : Groups()) {
            Own.push_back({G.Title, {}});
            for (const std::string &Id : G.StrIds)
                if (Id.rfind(Family, 0) == 0)
                    Own.back().StrIds.push_back(Id.substr(Family.size()));
        }
        ExpectShippedTabMatches(Own, "Curves", "VRN_MDLR_" + Family);
    }
}

} // namespace
