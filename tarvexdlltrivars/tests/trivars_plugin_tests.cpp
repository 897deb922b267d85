/* The trivariates plug-in as the modeller loads it, under the headless
 * host: its four groups and twenty-six records as the host registered
 * them, the help page that lists them, and the shipped configuration's
 * tab, each entry naming a function the plug-in registered. */
#include "TarvexTestPluginRegistry.h"

using namespace tarvex_plugin_registry;

namespace {

bool Loaded()
{
    return PluginHost::Get(TARVEX_TRIVARS_PLUGIN, "TarvexDllTrivars.so").Loaded == 1;
}

// The three tests share this one table, so a changed record is edited here once. Names stand
// without the "VRN_MDLR_" prefix, which goes to the checks as a separate argument.
const std::vector<GroupCase> &Groups()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for each test.
    static const std::vector<GroupCase> G = {
        {"Trivar Constructors Operations",
         {"TRIVAR_RULED", "TRIVAR_EXTRUDE", "2TVMORPHING_TRIVAR", "TRIVAR_FROM_SRFS", "TRIVAR_BOOL_ONE",
          "TRIVAR_BOOL_SUM", "TRIVAR_OF_REV", "TV_ALG_CRVSRF", "LOAD_VOLUME_TRIVAR"}},
        {"Trivar Evaluation",
         {"TRIVAR_EVAL", "TRIVAR_EVAL_GRADIENT", "TRIVAR_EVAL_HESSIAN", "TRIVAR_EVAL_CRVTR", "TRIVAR_EVAL_DOMAIN"}},
        {"Edit Trivar's Operations",
         {"TRIVAR_EDIT_TV", "TRIVAR_DIVIDE", "TRIVAR_REPARAM", "TRIVAR_REGION", "TRIVAR_REFINE", "TRIVAR_RAISE",
          "TRIVAR_DERIVE", "SRF_FROM_TRIVAR", "SRF_FROM_TVMESH", "TRIVAR_EDIT_PT", "TRIVAR_ZERO_JACOB"}},
        {"Volumetric Visualization", {"VOLUMETRIC_VISUAL"}},
    };
    return G;
}

TEST(TrivarsPlugin, RegistersItsGroupsInMenuOrderWithTheirRecords)
{
    ASSERT_TRUE(Loaded());
    ExpectGroupsAndRecords(Groups(), "VRN_MDLR_", 4096, {{"TV_ALG_CRVSRF", 128}, {"VOLUMETRIC_VISUAL", 128}});
    // Seven of the records are checked in detail. Flags must match bit for bit: 0x1022 is 0x22
    // with 0x1000 added, so a record that gains or loses that bit fails.
    struct Case {
        const char *StrId, *Default;
        unsigned int Flags;
        int NumParams;
    } Cases[] = {
        {"VRN_MDLR_TRIVAR_RULED", "RuledTV", 0x1022, 3},         {"VRN_MDLR_TRIVAR_FROM_SRFS", "TVFromSrfs", 0x1022, 8},
        {"VRN_MDLR_LOAD_VOLUME_TRIVAR", "TVLoadVol", 0x1022, 9}, {"VRN_MDLR_TRIVAR_EVAL_DOMAIN", "TVDomain", 0x22, 2},
        {"VRN_MDLR_TRIVAR_EDIT_TV", "EditTV", 0x100026, 18},     {"VRN_MDLR_TRIVAR_ZERO_JACOB", "TVZeroJacob", 0x22, 5},
        {"VRN_MDLR_VOLUMETRIC_VISUAL", "VolVisual", 0x22, 13},
    };
    for (const Case &c : Cases) {
        const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId(c.StrId);
        // ASSERT leaves the test here, before F is dereferenced; cases after a missing record are
        // then not looked at.
        ASSERT_NE(F, nullptr) << c.StrId;
        // Compares characters, not pointers. The first default is read as a C string, so a case
        // added above must be a record whose first default is text.
        EXPECT_STREQ(static_cast<const char *>(F->Defaults[0]), c.Default);
        EXPECT_EQ(F->Flags, c.Flags) << c.StrId;
        EXPECT_EQ(F->NumParams, c.NumParams) << c.StrId;
    }
}

TEST(TrivarsPlugin, TheModellerFunctionsPageListsEveryGroupAndFunction)
{
    ASSERT_TRUE(Loaded());
    ExpectHelpPageLists(Groups(), "VRN_MDLR_");
}

TEST(TrivarsPlugin, TheShippedTabNamesExactlyTheRegisteredFunctions)
{
    ASSERT_TRUE(Loaded());
    ExpectShippedTabMatches(Groups(), "Trivariates", "VRN_MDLR_");
}

} // namespace
