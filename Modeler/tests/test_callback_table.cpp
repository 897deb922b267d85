/* The host table's order and entries, and the API library's forwarding of
   every export to its slot (a recording table stands in for the host). */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "MdlrTestSupport.h"
#include "TarvexMdlrDll.h"
#include "VrnMdlrCallBacks.h"
#include "VrnMdlrColorMap.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace {

// Checks both ends of the callback table, with most of the code generated from the one list
// VRN_MDLR_CALLBACK_SIGS. The Forwarding tests give the API library a table of stubs that note
// their slot in Hits, call the exports and compare. The table test goes the other way: it calls
// the real host entries and lets RecServices note which service was reached. The last test runs
// library and host together and compares the logged text. Hits and Hooks are shared by the
// recorders, so they are cleared before each measured call. Zero supplies the recorders' results
// and returns nothing for void.
template <typename R> R Zero()
{
    if constexpr (!std::is_void_v<R>)
        return R{};
}

/* Calls F with a value-initialised argument of each parameter type.       */
template <typename R, typename... A> void CallWithZeros(R (*F)(A...))
{
    // The parameter types are deduced from the function pointer, so pointers arrive as null and
    // numbers as 0. The result is dropped.
    F(A{}...);
}

// Holds slots in call order, so comparing with a one-element vector catches a wrong slot, a
// missing call and a repeated one.
std::vector<int> Hits;
int Hooks = 0;
struct LastArgs {
    int ByPlugin = -1, Refresh = -1;
    VrnMdlrDllCallBackType Func = nullptr;
} Last;

/* The recording host table: each slot notes its number.                   */
#define REC_STUB(Slot, Name, Ret, Params, Args, Export, Host)                                                          \
    Ret Rec##Name Params                                                                                               \
    {                                                                                                                  \
        Hits.push_back(Slot);                                                                                          \
        return Zero<Ret>();                                                                                            \
    }
// Defines one function per list entry, named Rec plus the entry's name. Tests that replace a slot
// use these names to put the stub back.
VRN_MDLR_CALLBACK_SIGS(REC_STUB)
#undef REC_STUB
void RecHook()
{
    Hooks++;
}

// Stubs are placed by their order in the list, not by their Slot value. An entry out of order
// would make an export record a number other than the expected one. The hook takes the extra place
// after the last slot. The table is not const because one test swaps entries.
VrnMdlrDllCallBackType RecTable[VRN_MDLR_NUM_CALLBACKS + 1] = {
#define REC_SLOT(Slot, Name, Ret, Params, Args, Export, Host) reinterpret_cast<VrnMdlrDllCallBackType>(&Rec##Name),
    VRN_MDLR_CALLBACK_SIGS(REC_SLOT)
#undef REC_SLOT
        reinterpret_cast<VrnMdlrDllCallBackType>(&RecHook)};

struct Forwarding : testing::Test {
    void SetUp() override
    {
        // The counters are cleared last, so nothing recorded during the set-up is taken for a
        // test's own call.
        LoadLog();
        TarvexMdlrDllExtensionsRegister(nullptr, nullptr, RecTable);
        Hits.clear();
        Hooks = 0;
    }
    // The library keeps the table it was given beyond the test, so the real one is put back for
    // the tests that need the host.
    void TearDown() override { TarvexMdlrDllExtensionsRegister(nullptr, nullptr, TarvexMdlrDllCallBacksTable); }
};

/* The headless services, recording which main-window operation each real */
/* table entry reached.                                                    */
struct RecServices : TarvexTestMdlrHostClass {
#define REC_OVERRIDE_CORE(Slot, Name, Ret, Params)
// The override keyword makes the compiler reject a list entry whose signature differs from the
// service class.
#define REC_OVERRIDE_GUI(Slot, Name, Ret, Params)                                                                      \
    Ret Name Params override                                                                                           \
    {                                                                                                                  \
        Hits.push_back(Slot);                                                                                          \
        return Zero<Ret>();                                                                                            \
    }
// The Host column picks the macro by name: GUI entries become recording overrides, CORE entries
// expand to nothing.
#define REC_OVERRIDE(Slot, Name, Ret, Params, Args, Export, Host) REC_OVERRIDE_##Host(Slot, Name, Ret, Params)
    VRN_MDLR_CALLBACK_SIGS(REC_OVERRIDE)
#undef REC_OVERRIDE
#undef REC_OVERRIDE_CORE
#undef REC_OVERRIDE_GUI
};

} // namespace

TEST_F(Forwarding, EveryPlainExportReachesItsOwnSlot)
{
    struct Case {
        int Slot;
        bool Hook;
        void (*Call)();
    };
    // The Export column decides each case: FWD expects the hook to run as well, BARE expects the
    // slot alone, OWN and NONE add no case. The lambdas capture nothing, so they convert to plain
    // function pointers.
    const Case Cases[] = {
#define FWD_CASE_FWD(Slot, Name) {Slot, true, [] { CallWithZeros(&TarvexMdlrDll##Name); }},
#define FWD_CASE_BARE(Slot, Name) {Slot, false, [] { CallWithZeros(&TarvexMdlrDll##Name); }},
#define FWD_CASE_OWN(Slot, Name)
#define FWD_CASE_NONE(Slot, Name)
#define FWD_CASE(Slot, Name, Ret, Params, Args, Export, Host) FWD_CASE_##Export(Slot, Name)
        VRN_MDLR_CALLBACK_SIGS(FWD_CASE)
#undef FWD_CASE
    };
    // 149 slots less 4 less 16 gives 129 cases; 16 is also the number of cases in the next test.
    // The check keeps a changed Export mark from silently dropping a case.
    EXPECT_EQ(sizeof Cases / sizeof Cases[0], 149u - 4u - 16u);
    for (const Case &C : Cases) {
        Hits.clear();
        Hooks = 0;
        C.Call();
        // Exactly one hit is expected; the slot's name is added to a failure message, since the
        // loop goes on after one.
        EXPECT_EQ(Hits, std::vector<int>{C.Slot}) << VrnMdlrCallBackName(C.Slot);
        EXPECT_EQ(Hooks, C.Hook ? 1 : 0) << VrnMdlrCallBackName(C.Slot);
    }
}

/* The exports with logic of their own still land on their slot, once.     */
TEST_F(Forwarding, ExportsWithOwnLogicReachTheirSlot)
{
    VrnMdlrFuncInfoClass FI(0, nullptr);
    CagdCrvStruct *Crv = nullptr;
    CagdSrfStruct *Srf = nullptr;
    TrivTVStruct *TV = nullptr;
    // All cases share one FI, and each kind of handler is pushed on it only once, because a push
    // over a recorded key handler also sends a warning through slot 1. The map returned for slot
    // 134 belongs to the caller and is deleted.
    const struct {
        int Slot;
        bool Hook;
        void (*Call)(VrnMdlrFuncInfoClass *, void *);
    } Cases[] = {
        {0, false, [](VrnMdlrFuncInfoClass *, void *) { TarvexMdlrDllRegister(nullptr, 0, "", nullptr, 1077); }},
        {1, true, [](VrnMdlrFuncInfoClass *F, void *) { TarvexMdlrDllPrintf(F, 0, "%d", 1); }},
        {2, true, [](VrnMdlrFuncInfoClass *F, void *) { TarvexMdlrDllStatusPrintf(F, 0, "%d", 1); }},
        {3, true, [](VrnMdlrFuncInfoClass *F, void *) { TarvexMdlrDllSIPrintf(F, "%d", 1); }},
        {4, true, [](VrnMdlrFuncInfoClass *F, void *) { TarvexMdlrDllInterpPrintf(F, 4, "%d", 1); }},
        {18, true,
         [](VrnMdlrFuncInfoClass *F, void *P) { TarvexMdlrDllGetCurveParameter(F, "f", 0, (CagdCrvStruct **)P); }},
        {19, true,
         [](VrnMdlrFuncInfoClass *F, void *P) { TarvexMdlrDllGetSurfaceParameter(F, "f", 0, (CagdSrfStruct **)P); }},
        {20, true,
         [](VrnMdlrFuncInfoClass *F, void *P) { TarvexMdlrDllGetTrivariateParameter(F, "f", 0, (TrivTVStruct **)P); }},
        {48, true,
         [](VrnMdlrFuncInfoClass *F, void *) {
             TarvexMdlrDllSetTextureFromImage(F, nullptr, nullptr, 0, 0, 0, nullptr);
         }},
        {55, true,
         [](VrnMdlrFuncInfoClass *F, void *) { TarvexMdlrDllAddTempDisplayObject(F, nullptr, false, 0, 0, false); }},
        {76, true, [](VrnMdlrFuncInfoClass *F, void *) { TarvexMdlrDllPushKeyEventFunc(F, nullptr, nullptr); }},
        {78, true, [](VrnMdlrFuncInfoClass *F, void *) { TarvexMdlrDllPushMouseEventFunc(F, nullptr, 0, 0, nullptr); }},
        {80, true,
         [](VrnMdlrFuncInfoClass *F, void *) { TarvexMdlrDllPushGenericEventFunc(F, nullptr, false, 0, 0, 0.0); }},
        {83, true, [](VrnMdlrFuncInfoClass *F, void *) { TarvexMdlrDllGeometricObjectSelection(F, 1, 2, 0); }},
        {118, true, [](VrnMdlrFuncInfoClass *F, void *) { TarvexMdlrDllEnableIntermediateRefresh(F, true); }},
        {134, true, [](VrnMdlrFuncInfoClass *F, void *) { delete TarvexMdlrDllGetAsyncInputMapColor(F); }},
    };
    // Gives slots 18 to 20 a real variable to write to, indexed by slot less 18: slot 19 gets
    // Out[1], the surface. Other slots receive null and ignore it.
    void *Out[] = {&Crv, &Srf, &TV};
    for (const auto &C : Cases) {
        Hits.clear();
        Hooks = 0;
        C.Call(&FI, C.Slot >= 18 && C.Slot <= 20 ? Out[C.Slot - 18] : nullptr);
        EXPECT_EQ(Hits, std::vector<int>{C.Slot}) << VrnMdlrCallBackName(C.Slot);
        EXPECT_EQ(Hooks, C.Hook ? 1 : 0) << VrnMdlrCallBackName(C.Slot);
    }
}

TEST_F(Forwarding, OwnLogicAdaptsArgumentsAndResults)
{
    /* Slot 55 gets the "added by the plug-in" mark as its second argument. */
    static int ByPlugin = -1;
    // The plus sign turns the lambda into a function pointer, which the cast needs. ByPlugin is
    // static because a lambda without captures cannot reach an ordinary local. The parameter list
    // has to match the slot's signature exactly.
    RecTable[55] = reinterpret_cast<VrnMdlrDllCallBackType>(
        +[](VrnMdlrFuncInfoClass *, int Mark, IPObjectStruct *, bool, int, int, bool) {
            ByPlugin = Mark;
            return 7;
        });
    // The 7 shows that the slot's result comes back unchanged.
    EXPECT_EQ(TarvexMdlrDllAddTempDisplayObject(nullptr, nullptr, false, 2, 0, true), 7);
    EXPECT_EQ(ByPlugin, 1);
    // RecTable outlives this test, so the usual stub must return to its slot.
    RecTable[55] = reinterpret_cast<VrnMdlrDllCallBackType>(&RecAddTempDisplayObject);

    /* Slot 118 sees 1 or 0; the export is true exactly when it returns 1.  */
    static int Seen = -1;
    // Answers the opposite of its argument, so an export that merely echoed its input would fail:
    // true arrives as 1, gets 0 and yields false.
    RecTable[118] = reinterpret_cast<VrnMdlrDllCallBackType>(+[](VrnMdlrFuncInfoClass *, int V) {
        Seen = V;
        return V == 1 ? 0 : 1;
    });
    EXPECT_FALSE(TarvexMdlrDllEnableIntermediateRefresh(nullptr, true));
    EXPECT_EQ(Seen, 1);
    EXPECT_TRUE(TarvexMdlrDllEnableIntermediateRefresh(nullptr, false));
    EXPECT_EQ(Seen, 0);
    RecTable[118] = reinterpret_cast<VrnMdlrDllCallBackType>(&RecEnableIntermediateRefresh);

    /* Handler pushes record the handler; a second key push warns.          */
    VrnMdlrFuncInfoClass FI(0, nullptr);
    auto Key = +[](VrnMdlrKeyEventStruct *) { return 0; };
    TarvexMdlrDllPushKeyEventFunc(&FI, Key, nullptr);
    EXPECT_EQ(FI.KeyHandler, reinterpret_cast<void *>(Key));
    Hits.clear();
    // FI already holds a key handler, so the export warns before forwarding.
    TarvexMdlrDllPushKeyEventFunc(&FI, Key, nullptr);
    EXPECT_EQ(Hits, (std::vector<int>{1, 76})); /* The warning, then the push. */
    auto Gen = +[](VrnMdlrGenericEventStruct *) { return 0; };
    // The third argument marks this handler as kept, which is what the next push relies on.
    TarvexMdlrDllPushGenericEventFunc(&FI, Gen, true, 0, 0, 0.0);
    Hits.clear();
    TarvexMdlrDllPushGenericEventFunc(&FI, Gen, false, 0, 0, 0.0);
    EXPECT_EQ(Hits, std::vector<int>{80}); /* A kept handler draws no warning. */
    // The second push passed false, and the mark now follows it.
    EXPECT_EQ(FI.KeepGenericHandler, 0);
    Hits.clear();
    // With no FI there is nowhere to record the handler, yet the push must still be forwarded
    // once.
    TarvexMdlrDllPushGenericEventFunc(nullptr, Gen, false, 0, 0, 0.0);
    EXPECT_EQ(Hits, std::vector<int>{80});

    /* A colour map comes back even when the dialog gives nothing.          */
    VrnDspColorMapStruct *Map = TarvexMdlrDllGetAsyncInputMapColor(nullptr);
    // Stops the test on null, because the next line dereferences the map.
    ASSERT_NE(Map, nullptr);
    EXPECT_TRUE(Map->Colors.empty());
    delete Map;

    /* The texture's UV scale is stored on a surface before forwarding.      */
    IPObjectStruct *Srf = IPAllocObject("S", IP_OBJ_SURFACE, nullptr);
    // The U scale goes to attribute 47 and the V scale to 48. Both values are exact in binary, so
    // plain equality holds.
    const double UV[2] = {2.0, 0.5};
    TarvexMdlrDllSetTextureFromImage(nullptr, Srf, nullptr, 1, 1, 0, UV);
    EXPECT_EQ(AttrIDGetObjectRealAttrib(Srf, 47), 2.0);
    EXPECT_EQ(AttrIDGetObjectRealAttrib(Srf, 48), 0.5);
    IPFreeObject(Srf);
}

/* The host entries the main window carries out reach its services; entry */
/* 149 is the do-nothing hook. (The modeller's own entries are bound to    */
/* their definitions at link time and tested by what they do.)             */
TEST(CallBackTable, EntriesReachTheirServiceAndTheHookDoesNothing)
{
    EXPECT_STREQ(VrnMdlrCallBackName(0), "Register");
    EXPECT_STREQ(VrnMdlrCallBackName(54), "SetWrapperVisible");
    EXPECT_STREQ(VrnMdlrCallBackName(77), "PopKeyEventFunc");
    EXPECT_STREQ(VrnMdlrCallBackName(118), "EnableIntermediateRefresh");
    EXPECT_STREQ(VrnMdlrCallBackName(148), "TriggerActiveModelingFunc");
    // An index past the last named slot gives an empty string, not null.
    EXPECT_STREQ(VrnMdlrCallBackName(149), "");
    // Declared before Scope, which holds its address, so it is destroyed after it.
    RecServices Rec;
    TarvexTestMdlrScope Scope(&Rec);
    struct Case {
        int Slot;
        void (*Call)();
    };
    std::vector<Case> Gui;
// Casts the entry back to its real signature before calling, since a call through the generic
// pointer type would be undefined. Slot is a literal in each expansion, so the lambda needs no
// capture.
#define ENTRY_CALL(Slot, Ret, Params)                                                                                  \
    Case                                                                                                               \
    {                                                                                                                  \
        Slot, [] { CallWithZeros(reinterpret_cast<Ret(*) Params>(TarvexMdlrDllCallBacksTable[Slot])); }                \
    }
#define ENTRY_CASE_CORE(Slot, Ret, Params)
#define ENTRY_CASE_GUI(Slot, Ret, Params) Gui.push_back(ENTRY_CALL(Slot, Ret, Params));
#define ENTRY_CASE(Slot, Name, Ret, Params, Args, Export, Host) ENTRY_CASE_##Host(Slot, Ret, Params)
    VRN_MDLR_CALLBACK_SIGS(ENTRY_CASE)
#undef ENTRY_CASE
#undef ENTRY_CASE_CORE
#undef ENTRY_CASE_GUI
#undef ENTRY_CALL
    EXPECT_FALSE(Gui.empty());
    // Hits is filled here by the RecServices overrides, not by the table stubs.
    for (const Case &C : Gui) {
        Hits.clear();
        C.Call();
        EXPECT_EQ(Hits, std::vector<int>{C.Slot}) << VrnMdlrCallBackName(C.Slot);
    }
    Hits.clear();
    TestLog().Log.clear();
    // Log and Hits were both emptied just above, so anything found in them would come from the
    // hook.
    TarvexMdlrDllCallBacksTable[VRN_MDLR_NUM_CALLBACKS]();
    EXPECT_TRUE(Hits.empty());
    EXPECT_EQ(TestLog().Log, "");
}

/* The message family through the library and the real host table.         */
TEST(HostEntries, MessagesReportsAndSwitchesReachTheHost)
{
    LoadLog();
    VrnMdlrFuncTableStruct *Plane = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_PLANE");
    ASSERT_NE(Plane, nullptr);
    // The record's id lets the host find the function's name, which gives the "[Plane]: " prefix
    // expected below.
    VrnMdlrFuncInfoClass FI(Plane->FuncId, nullptr);
    TestLog().Log.clear();
    const std::string Long(10000, 'x');
    // The closing bar shows that the end of the text arrived too.
    TarvexMdlrDllPrintf(&FI, 0, "%s|", Long.c_str()); /* No fixed buffer cuts it. */
    EXPECT_EQ(TestLog().Log, "[Plane]: " + Long + "|");
    TestLog().Log.clear();
    TarvexMdlrDllInterpPrintf(&FI, 5, "bad %d\n", 3);
    TarvexMdlrDllReportNumericRetValue(&FI, "Len", 2.5);
    const double V[3] = {1, 2, 3};
    TarvexMdlrDllReportVectorRetValue(&FI, "Dir", V);
    // With type 1103 the first three values are printed as they are, 2 4 6, without dividing by
    // the leading 2. With type 1102 the first value is skipped, leaving 4 6. The 8 appears in
    // neither.
    const double P[4] = {2, 4, 6, 8};
    TarvexMdlrDllReportCtlptRetValue(&FI, "Pt", 1103, P); /* Rational, planar. */
    TarvexMdlrDllReportCtlptRetValue(&FI, "Q", 1102, P); /* Plain, planar. */
    const char *Odd = "10%d%s"; /* Names are text, not formats. */
    TarvexMdlrDllReportNumericRetValue(&FI, Odd, 1);
    // The log was cleared once, so this is the output of all six calls joined together.
    EXPECT_EQ(TestLog().Log, "bad 3\nLen: 2.500000.Dir: [1.000000  2.000000  3.000000]."
                             "Pt [2.000000 4.000000 6.000000].Q [ 4.000000 6.000000].10%d%s: 1.000000.");

    EXPECT_FALSE(TarvexMdlrDllQuickOkApply(&FI, true));
    EXPECT_TRUE(TarvexMdlrDllQuickOkApply(&FI, false));
    TarvexMdlrDllTriggerModelingFunc(&FI, 7);
    // The trigger is left pending on FI, where the test can read it.
    EXPECT_EQ(FI.PendingTrigger, 7);
    EXPECT_EQ(TarvexMdlrDllGetFuncTableByFuncId(nullptr, Plane->FuncId), Plane);
    // Names are matched with regard to case, so the lower-case form finds nothing.
    EXPECT_EQ(TarvexMdlrDllGetFuncTableByStrId(nullptr, "vrn_mdlr_test_plane"), nullptr);
}
