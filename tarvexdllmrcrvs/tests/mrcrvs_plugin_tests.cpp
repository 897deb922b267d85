/* The multi-resolution curve editor as the modeller loads it, under the
 * headless host: its group and record, the shipped tab's entry, the undo
 * list the editors keep in the invocation's objects, and its handlers fed
 * mouse and key events as a view sends them (the editor's code built into
 * this test, the host's services those of the loaded plug-in). */
#include "TarvexTestPluginRegistry.h"

#include <cmath>

#include "TarvexDllMRCrvs.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

using namespace tarvex_plugin_registry;

namespace {

bool Loaded()
{
    return PluginHost::Get(TARVEX_MRCRVS_PLUGIN, "TarvexDllMRCrvs.so").Loaded == 1;
}

const std::vector<GroupCase> &Groups()
{
    static const std::vector<GroupCase> G = {{"Multiresolution Curve Editing", {"CRV_EDIT"}}};
    return G;
}

TEST(MRCrvsPlugin, RegistersTheEditorWithItsParameters)
{
    ASSERT_TRUE(Loaded());
    ExpectGroupsAndRecords(Groups(), "VRN_MDLR_MR_", 64);
    const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_MR_CRV_EDIT");
    ASSERT_NE(F, nullptr);
    EXPECT_STREQ(F->MenuLabel, "MR Curve Edit");
    EXPECT_STREQ(F->ToolTip, "Multi-resolution curve editing");
    EXPECT_EQ(F->Flags, 0x140022u);
    ASSERT_EQ(F->NumParams, 7);
    const char *Labels[] = {"Name", "Curve\nto Edit", "Ctl. Pt. Edit", "Rational", "Order", "End Cond.", "Support (%)"};
    const unsigned Types[] = {0x100, 0x40, 0x7000000, 0x7000000, 0x6000000, 0xB000000, 0x6000000};
    for (int i = 0; i < 7; i++) {
        EXPECT_STREQ(F->Labels[i], Labels[i]);
        EXPECT_EQ(VrnMdlrTypeWord(F->ParamTypes[i]), Types[i]) << i;
    }
    EXPECT_STREQ(static_cast<const char *>(F->Defaults[0]), "MRCrvEdit");
}

TEST(MRCrvsPlugin, TheShippedTabNamesTheEditor)
{
    ASSERT_TRUE(Loaded());
    ExpectShippedTabMatches(Groups(), "Curves", "VRN_MDLR_MR_");
    ExpectHelpPageLists(Groups(), "VRN_MDLR_MR_");
}

/* At most 11 states: the twelfth push drops the oldest; pops give the    */
/* newest first, and an empty list gives none.                             */
TEST(MRCrvsPlugin, TheUndoListKeepsTheElevenNewestStates)
{
    ASSERT_TRUE(Loaded());
    VrnMdlrFuncInfoClass FI(0, nullptr);
    for (int i = 0; i < 12; i++)
        VrnMdlrDllUndoPush(&FI, IPGenPTObject(i, 0, 0));
    ASSERT_EQ(FI.NumArgObjs, 11);
    for (int i = 11; i >= 1; i--) {
        IPObjectStruct *Obj = VrnMdlrDllUndoPop(&FI);
        ASSERT_NE(Obj, nullptr) << i;
        EXPECT_EQ(Obj->U.Pt[0], i);
        IPFreeObject(Obj);
    }
    EXPECT_EQ(VrnMdlrDllUndoPop(&FI), nullptr);
    VrnMdlrDllUndoPush(&FI, IPGenPTObject(1, 2, 3));
    EXPECT_EQ(FI.NumArgObjs, 1);
}

/* An invocation of the editor (its local data made by event 1) on a     */
/* copy of Crv, in control-point mode or not; the last status text.        */
struct EditorCase {
    VrnMdlrFuncInfoClass FI;
    VrnMdlrMRCrvLclClass *L = nullptr;

    EditorCase(const CagdCrvStruct *Crv, bool CtlPts)
        : FI(VrnMdlrClass::FindFuncByStrId("VRN_MDLR_MR_CRV_EDIT")->FuncId, nullptr)
    {
        FI.CBFunc = 1;
        VrnMdlrMRCrvEdit(&FI);
        L = VrnMdlrDllStoredLclData<VrnMdlrMRCrvLclClass>(&FI);
        L->Crv = CagdCrvCopy(Crv);
        L->CtlPtEdit = CtlPts;
        L->EndCond = 0;
        VrnMdlrMRCrvDecompUpdate(L);
    }
    int Key(int Code, int Modifiers = 0)
    {
        VrnMdlrKeyEventStruct E{Code, 0, Modifiers, &FI};
        return VrnMdlrMRCrvKeyHandler(&E);
    }
    /* A mouse event at P of a front view of unit scale, over Over at UV:  */
    /* the cursor at (x, y), its point there.                              */
    int Mouse(int Type, double x, double y, IPObjectStruct *Over = nullptr, float *UV = nullptr)
    {
        double P[3] = {x, y, 0.0};
        VrnMdlrMouseEventStruct E{};
        E.X = x;
        E.Y = y;
        E.Point = P;
        E.Object = Over;
        E.UV = UV;
        MatGenUnitMat(E.ViewMat);
        E.EventType = Type;
        E.Modifiers = 2;
        E.Owner = &FI;
        return VrnMdlrMRCrvMouseHandler(&E);
    }
    static std::string Status()
    {
        const auto &T = PluginHost::Get(TARVEX_MRCRVS_PLUGIN, "TarvexDllMRCrvs.so").SceneHost.StatusTexts;
        return T.empty() ? "" : T.back();
    }
};

/* The open cubic of n points on uniform knots, x the Greville abscissae. */
CagdCrvStruct *Cubic(int n, bool Rational)
{
    CagdCrvStruct *C = BspCrvNew(n, 4, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 4, C->KnotVector);
    for (int i = 0; i < n; i++) {
        const double w = Rational ? 1.0 + i : 1.0;
        if (Rational)
            C->Points[0][i] = w;
        C->Points[1][i] = w * (C->KnotVector[i + 1] + C->KnotVector[i + 2] + C->KnotVector[i + 3]) / 3;
        C->Points[2][i] = w * (i % 2);
        C->Points[3][i] = 0.0;
    }
    return C;
}

TEST(MRCrvsHandlers, KeysAddAfterOrBeforeAndDeleteTheSelectedPointWithinBounds)
{
    ASSERT_TRUE(Loaded());
    CagdCrvStruct *C = Cubic(4, false);
    EditorCase E(C, true);
    struct Step {
        int Selected, Key, Length;
        const char *Message;
    } Steps[] = {
        {-1, 'A', 4, "No control point selected to add a new one after."},
        {3, 'a', 4, "Cannot add a point after last one."},
        {0, 'B', 4, "Cannot add a point before first one."},
        {2, 'd', 4, "A curve must have at least Order control points."},
        {-1, 'D', 4, "No control point selected to delete."},
        {1, 'a', 5, nullptr},
        {2, 'b', 6, nullptr},
        {5, 'd', 5, nullptr},
    };
    for (const Step &S : Steps) {
        E.L->SelectedCtlPt = S.Selected;
        const size_t Before = PluginHost::Get(TARVEX_MRCRVS_PLUGIN, "").SceneHost.StatusTexts.size();
        EXPECT_EQ(E.Key(S.Key), 1) << S.Key;
        EXPECT_EQ(E.L->Crv->Length, S.Length) << static_cast<char>(S.Key) << " at " << S.Selected;
        if (S.Message != nullptr)
            EXPECT_EQ(EditorCase::Status(), std::string("[MR Curve Edit]: ") + S.Message);
        else
            EXPECT_EQ(PluginHost::Get(TARVEX_MRCRVS_PLUGIN, "").SceneHost.StatusTexts.size(), Before);
    }
    /* Deleting the last point moved the selection to the new last one. */
    EXPECT_EQ(E.L->SelectedCtlPt, 4);
    /* A key during a drag is the view's. */
    E.L->CtlPtDragging = 1;
    EXPECT_EQ(E.Key('a'), 0);
    CagdCrvFree(C);
}

/* The point of weight w draws a circle of radius 0.1 w (no panel's point */
/* size): a press on its rim drags the weight, the point staying where it */
/* is; a press on the point moves the point.                              */
TEST(MRCrvsHandlers, ThePressOnAWeightCirclesRimDragsTheWeight)
{
    ASSERT_TRUE(Loaded());
    CagdCrvStruct *C = Cubic(5, true);
    EditorCase E(C, true);
    double P[3];
    CagdCoerceToE3(P, E.L->Crv->Points, 2, E.L->Crv->PType);
    const double w = E.L->Crv->Points[0][2], r = 0.1 * w;
    ASSERT_EQ(E.Mouse(1, P[0] + r, P[1]), 1);
    EXPECT_EQ(E.L->SelectedCtlPt, 2);
    EXPECT_EQ(E.L->DragWeight, 1);
    ASSERT_EQ(E.Mouse(64, P[0] + 0.5, P[1]), 1);
    EXPECT_NEAR(E.L->Crv->Points[0][2], 5.0, 1e-12);
    double Q[3];
    CagdCoerceToE3(Q, E.L->Crv->Points, 2, E.L->Crv->PType);
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(Q[c], P[c], 1e-12);
    ASSERT_EQ(E.Mouse(2, P[0] + 0.5, P[1]), 1);
    /* On the point itself: the point follows the mouse. */
    CagdCoerceToE3(P, E.L->Crv->Points, 3, E.L->Crv->PType);
    ASSERT_EQ(E.Mouse(1, P[0], P[1]), 1);
    EXPECT_EQ(E.L->SelectedCtlPt, 3);
    EXPECT_EQ(E.L->DragWeight, 0);
    ASSERT_EQ(E.Mouse(64, P[0] + 0.1, P[1] - 0.2), 1);
    CagdCoerceToE3(Q, E.L->Crv->Points, 3, E.L->Crv->PType);
    EXPECT_NEAR(Q[0], P[0] + 0.1, 1e-12);
    EXPECT_NEAR(Q[1], P[1] - 0.2, 1e-12);
    E.Mouse(2, 0, 0);
    /* Far from every point: not taken, nothing selected. */
    EXPECT_EQ(E.Mouse(1, 50.0, 50.0), 0);
    EXPECT_EQ(E.L->SelectedCtlPt, -1);
    CagdCrvFree(C);
}

/* A Ctrl-drag of a point of the curve moves the curve's point at the     */
/* picked parameter by exactly the mouse's motion; a press off the curve  */
/* is the view's; the support keys step and are taken, except during a    */
/* drag.                                                                    */
TEST(MRCrvsHandlers, ADragMovesTheCurveAtThePickedParameterAndKeysStepTheSupport)
{
    ASSERT_TRUE(Loaded());
    CagdCrvStruct *C = Cubic(10, false);
    EditorCase E(C, false);
    EXPECT_EQ(E.Mouse(1, 3.0, 40.0), 0);
    double P[3];
    CagdCrvEvalE3(C, 0.37, P);
    ASSERT_EQ(E.Mouse(1, P[0], P[1] + 0.01), 1);
    const double T = E.L->PickedParam;
    EXPECT_NEAR(T, 0.37, 0.02);
    EXPECT_EQ(E.Key(VRN_MDLR_DLL_KEY_UP), 0);
    ASSERT_EQ(E.Mouse(64, P[0], P[1] + 0.31), 1);
    ASSERT_EQ(E.Mouse(2, P[0], P[1] + 0.31), 1);
    double P0[3], P1[3];
    CagdCrvEvalE3(C, T, P0);
    CagdCrvEvalE3(E.L->Crv, T, P1);
    EXPECT_NEAR(P1[0] - P0[0], 0.0, 1e-9);
    EXPECT_NEAR(P1[1] - P0[1], 0.3, 1e-9);
    EXPECT_NEAR(P1[2] - P0[2], 0.0, 1e-9);
    struct KeyCase {
        int From, Key, Modifiers, To;
    } Keys[] = {{95, VRN_MDLR_DLL_KEY_UP, 2, 100},
                {100, VRN_MDLR_DLL_KEY_UP, 0, 100},
                {7, VRN_MDLR_DLL_KEY_DOWN, 2, 1},
                {1, VRN_MDLR_DLL_KEY_DOWN, 0, 1},
                {50, 'x', 0, 50}};
    for (const KeyCase &K : Keys) {
        E.L->Support = K.From;
        EXPECT_EQ(E.Key(K.Key, K.Modifiers), 1) << K.From;
        EXPECT_EQ(E.L->Support, K.To) << K.From;
    }
    CagdCrvFree(C);
}

/* On a surface the control points move in its parameter space; a move  */
/* that jumps over half the domain is refused with its message.            */
TEST(MRCrvsHandlers, AnOnSurfaceDragAcrossHalfTheDomainIsRefused)
{
    ASSERT_TRUE(Loaded());
    CagdSrfStruct *S = BspSrfNew(2, 2, 2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, S->UKnotVector);
    BspKnotUniformOpen(2, 2, S->VKnotVector);
    for (int i = 0; i < 4; i++) {
        S->Points[1][i] = i % 2;
        S->Points[2][i] = i / 2;
        S->Points[3][i] = 0.0;
    }
    IPObjectStruct *SrfObj = IPGenSRFObject(S);
    SrfObj->ObjName = VornStrdup("Base");
    CagdCrvStruct *UV = BspCrvNew(4, 3, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(4, 3, UV->KnotVector);
    for (int i = 0; i < 4; i++) {
        UV->Points[1][i] = 0.1 + 0.2 * i;
        UV->Points[2][i] = 0.5;
    }
    CagdCrvStruct *C = Cubic(4, false);
    EditorCase E(C, true);
    E.L->Srf = S;
    E.L->UVCrv = UV;
    E.L->SrfName = VornStrdup("base");
    E.L->SelectedCtlPt = 1;
    E.L->CtlPtDragging = 1;
    float Near[2] = {0.35f, 0.6f}, Far[2] = {0.95f, 0.6f};
    ASSERT_EQ(E.Mouse(64, 0.35, 0.6, SrfObj, Near), 1);
    EXPECT_NEAR(UV->Points[1][1], 0.35, 1e-6);
    EXPECT_NEAR(UV->Points[2][1], 0.6, 1e-6);
    ASSERT_EQ(E.Mouse(64, 0.95, 0.6, SrfObj, Far), 1);
    EXPECT_EQ(EditorCase::Status(), "[MR Curve Edit]: Motion crossed surface boundary that is disallowed.");
    EXPECT_NEAR(UV->Points[1][1], 0.35, 1e-6);
    /* Over another surface of the same name the point stays. */
    IPObjectStruct *Other = IPGenSRFObject(CagdSrfCopy(S));
    Other->ObjName = VornStrdup("Base");
    float Beside[2] = {0.4f, 0.6f};
    ASSERT_EQ(E.Mouse(64, 0.4, 0.6, Other, Beside), 1);
    EXPECT_NEAR(UV->Points[1][1], 0.35, 1e-6);
    IPFreeObject(Other);
    /* Drawn on the surface: the control polygon is the points mapped. */
    CagdCrvStruct *P = VrnMdlrMRCrvCtlPolygon(E.L);
    EXPECT_NEAR(P->Points[1][1], 0.35, 1e-6);
    EXPECT_NEAR(P->Points[2][1], 0.6, 1e-6);
    CagdCrvFree(P);
    /* The surface and its curve are the test's. */
    E.L->Srf = nullptr;
    E.L->UVCrv = nullptr;
    CagdCrvFree(UV);
    IPFreeObject(SrfObj);
    CagdCrvFree(C);
}

} // namespace
