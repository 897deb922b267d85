/* The Hermite-curve plug-in as the modeller loads it, under the headless
 * host: its group and record as the host registered them, the help page
 * that lists it, and the shipped configuration's entry. */
#include "TarvexTestPluginRegistry.h"

using namespace tarvex_plugin_registry;

namespace {

bool Loaded()
{
    return PluginHost::Get(TARVEX_HRMT_CRVS_PLUGIN, "TarvexDllHrmtCrvs.so").Loaded == 1;
}

const std::vector<GroupCase> &Groups()
{
    static const std::vector<GroupCase> G = {{"Hermite Curve Editing", {"EDIT"}}};
    return G;
}

TEST(HrmtCrvsPlugin, RegistersItsGroupWithItsRecord)
{
    ASSERT_TRUE(Loaded());
    ExpectGroupsAndRecords(Groups(), "VRN_MDLR_HRMT_CRV_", 64);
    const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_HRMT_CRV_EDIT");
    ASSERT_NE(F, nullptr);
    EXPECT_STREQ(F->MenuLabel, "Cubic Hermite Curve Edit");
    EXPECT_STREQ(static_cast<const char *>(F->Defaults[0]), "HrmtCrvEdit");
    EXPECT_STREQ(F->Labels[1], "Curve\nto Edit");
    EXPECT_EQ(F->Flags, 0x100022u);
}

TEST(HrmtCrvsPlugin, TheModellerFunctionsPageListsTheFunction)
{
    ASSERT_TRUE(Loaded());
    ExpectHelpPageLists(Groups(), "VRN_MDLR_HRMT_CRV_");
}

TEST(HrmtCrvsPlugin, TheShippedTabNamesTheRegisteredFunction)
{
    ASSERT_TRUE(Loaded());
    ExpectShippedTabMatches(Groups(), "Curves", "VRN_MDLR_HRMT_CRV_");
}

} // namespace
