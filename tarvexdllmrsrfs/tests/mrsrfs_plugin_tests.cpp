/* The multi-resolution surface editor as the modeller loads it, under the
 * headless host: its group and record, the shipped tab's entry, and its
 * handlers fed mouse and key events as a view sends them (the editor's
 * code built into this test, the host's services those of the loaded
 * plug-in). */
#include "TarvexTestPluginRegistry.h"

#include "TarvexDllMRSrfs.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mat_lib.h"

using namespace tarvex_plugin_registry;

namespace {

bool Loaded()
{
    return PluginHost::Get(TARVEX_MRSRFS_PLUGIN, "TarvexDllMRSrfs.so").Loaded == 1;
}

const std::vector<GroupCase> &Groups()
{
    static const std::vector<GroupCase> G = {{"Multiresolution Surface Editing", {"SRF_EDIT"}}};
    return G;
}

TEST(MRSrfsPlugin, RegistersTheEditorWithItsParameters)
{
    ASSERT_TRUE(Loaded());
    ExpectGroupsAndRecords(Groups(), "VRN_MDLR_MR_", 128);
    const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_MR_SRF_EDIT");
    ASSERT_NE(F, nullptr);
    EXPECT_STREQ(F->MenuLabel, "MR Surface Edit");
    EXPECT_EQ(F->Flags, 0x140022u);
    ASSERT_EQ(F->NumParams, 10);
    const char *Labels[] = {"Name",    "Surface\nto Edit", "Ctl. Pt. Edit", "Rational",        "U Order",
                            "V Order", "U End Cond.",      "V End Cond.",   "U\nSupport\n(%)", "V\nSupport\n(%)"};
    for (int i = 0; i < 10; i++)
        EXPECT_STREQ(F->Labels[i], Labels[i]);
    EXPECT_EQ(VrnMdlrTypeWord(F->ParamTypes[1]), 0x80u);
    EXPECT_STREQ(static_cast<const char *>(F->Defaults[0]), "MRSrfEdit");
}

TEST(MRSrfsPlugin, TheShippedTabNamesTheEditor)
{
    ASSERT_TRUE(Loaded());
    ExpectShippedTabMatches(Groups(), "Surfaces", "VRN_MDLR_MR_");
    ExpectHelpPageLists(Groups(), "VRN_MDLR_MR_");
}

/* A Ctrl-drag of a point of the surface, seen along z, moves the surface */
/* at the grabbed (u, v) by exactly the mouse's motion; a press off the   */
/* surface is the view's; the arrow keys step the U and V supports.        */
TEST(MRSrfsHandlers, ADragMovesTheSurfaceAtTheGrabbedPointAndArrowsStepTheSupports)
{
    ASSERT_TRUE(Loaded());
    VrnMdlrFuncInfoClass FI(VrnMdlrClass::FindFuncByStrId("VRN_MDLR_MR_SRF_EDIT")->FuncId, nullptr);
    FI.CBFunc = 1;
    VrnMdlrMRSrfEdit(&FI);
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrMRSrfLclClass>(&FI);
    ASSERT_NE(L, nullptr);
    CagdSrfStruct *S = BspSrfNew(6, 5, 4, 3, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(6, 4, S->UKnotVector);
    BspKnotUniformOpen(5, 3, S->VKnotVector);
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 6; i++) {
            S->Points[1][i + 6 * j] = i;
            S->Points[2][i + 6 * j] = j;
            S->Points[3][i + 6 * j] = 0.2 * ((i + j) % 2);
        }
    L->Srf = CagdSrfCopy(S);
    FI.CBFunc = 2;
    VrnMdlrMRSrfDecompUpdate(&FI);
    ASSERT_NE(L->Kvs, nullptr);
    auto Mouse = [&](int Type, double x, double y) {
        double P[3] = {x, y, 5.0};
        VrnMdlrMouseEventStruct E{};
        E.X = x;
        E.Y = y;
        E.Point = P;
        MatGenUnitMat(E.ViewMat);
        E.EventType = Type;
        E.Modifiers = 2;
        E.Owner = &FI;
        return VrnMdlrMRSrfMouseHandler(&E);
    };
    auto Key = [&](int Code, int Modifiers) {
        VrnMdlrKeyEventStruct E{Code, 0, Modifiers, &FI};
        return VrnMdlrMRSrfKeyHandler(&E);
    };
    EXPECT_EQ(Mouse(1, 30.0, 30.0), 0);
    ASSERT_EQ(Mouse(1, 2.3, 1.6), 1);
    const double u = L->MouseCrntPos[0], v = L->MouseCrntPos[1];
    /* Inside the domain: the knots run from 0 to 3 in u and v. */
    EXPECT_GT(u, 0.0);
    EXPECT_LT(u, 3.0);
    EXPECT_GT(v, 0.0);
    EXPECT_LT(v, 3.0);
    EXPECT_EQ(Key(VRN_MDLR_DLL_KEY_LEFT, 0), 0);
    ASSERT_EQ(Mouse(64, 2.3, 1.9), 1);
    ASSERT_EQ(Mouse(2, 2.3, 1.9), 1);
    CagdRType R0[CAGD_MAX_PT_SIZE], R1[CAGD_MAX_PT_SIZE];
    CagdSrfEvalToData(S, u, v, R0);
    CagdSrfEvalToData(L->Srf, u, v, R1);
    EXPECT_NEAR(R1[1] - R0[1], 0.0, 1e-9);
    EXPECT_NEAR(R1[2] - R0[2], 0.3, 1e-9);
    EXPECT_NEAR(R1[3] - R0[3], 0.0, 1e-9);
    struct KeyCase {
        int Key, Modifiers, From, To, Dir;
    } Keys[] = {{VRN_MDLR_DLL_KEY_UP, 2, 95, 100, 0},
                {VRN_MDLR_DLL_KEY_DOWN, 2, 7, 1, 0},
                {VRN_MDLR_DLL_KEY_RIGHT, 0, 100, 100, 1},
                {VRN_MDLR_DLL_KEY_LEFT, 2, 50, 40, 1},
                {VRN_MDLR_DLL_KEY_LEFT, 0, 1, 1, 1}};
    for (const KeyCase &K : Keys) {
        L->Support[K.Dir] = K.From;
        EXPECT_EQ(Key(K.Key, K.Modifiers), 1) << K.Key << " " << K.From;
        EXPECT_EQ(L->Support[K.Dir], K.To) << K.Key << " " << K.From;
    }
    CagdSrfFree(S);
}

} // namespace
