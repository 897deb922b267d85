/* The conics plug-in as the modeller loads it, under the headless host:
 * its three groups and seventeen records as the host registered them, the
 * help page that lists them, and the shipped configuration's tab, each
 * entry naming a function the plug-in registered. */
#include "TarvexTestPluginRegistry.h"

using namespace tarvex_plugin_registry;

namespace {

bool Loaded()
{
    return PluginHost::Get(TARVEX_CONICS_PLUGIN, "TarvexDllConics.so").Loaded == 1;
}

const std::vector<GroupCase> &Groups()
{
    static const std::vector<GroupCase> G = {
        {"Circle Constructors",
         {"CNTR_RAD_CIRCLE", "3PTS_CIRCLE", "LEAST_SQR_CIRCLE", "2PTS_DIAM_CIRCLE", "2PTS_RAD_CIRCLE",
          "2TAN_CRVS_RAD_CIRCLE", "3TAN_CRVS_CIRCLE"}},
        {"Arc Constructors",
         {"START_END_CNTR_ARC", "START_END_RAD_ARC", "3PTS_ARC", "2TAN_CRVS_RAD_ARC", "2ANG_RAD_ARC",
          "PIECEWISE_BIARCS"}},
        {"Ellipse/Conic Constructors",
         {"2DIAM_ELLIPSE", "3PTS_MIN_AREA_ELLIPSE", "4PTS_MIN_AREA_ELLIPSE", "6COEFS_CONIC"}},
    };
    return G;
}

TEST(ConicsPlugin, RegistersItsGroupsInMenuOrderWithTheirRecords)
{
    ASSERT_TRUE(Loaded());
    ExpectGroupsAndRecords(Groups(), "VRN_MDLR_CRV_", 64);
    /* The defaults of the result names, and the labels of the points. */
    const VrnMdlrFuncTableStruct *Arc = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_CRV_START_END_CNTR_ARC"),
                                 *Tan = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_CRV_2TAN_CRVS_RAD_CIRCLE");
    ASSERT_NE(Arc, nullptr);
    ASSERT_NE(Tan, nullptr);
    EXPECT_STREQ(static_cast<const char *>(Arc->Defaults[0]), "Arc2PtsCntr");
    EXPECT_STREQ(Arc->Labels[1], "Strat point");
    EXPECT_STREQ(Tan->Labels[4], "Ratio.\ncirc");
    EXPECT_EQ(Tan->NumParams, 6);
}

TEST(ConicsPlugin, TheModellerFunctionsPageListsEveryGroupAndFunction)
{
    ASSERT_TRUE(Loaded());
    ExpectHelpPageLists(Groups(), "VRN_MDLR_CRV_");
}

TEST(ConicsPlugin, TheShippedTabNamesExactlyTheRegisteredFunctions)
{
    ASSERT_TRUE(Loaded());
    ExpectShippedTabMatches(Groups(), "Conics", "VRN_MDLR_CRV_");
}

} // namespace
