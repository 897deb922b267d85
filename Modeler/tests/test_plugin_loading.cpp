/*
 * Checks what loading the test extensions leaves behind: the load log, the number of libraries
 * counted, and the registry of modelling functions they filled. Most tests call LoadLog() first
 * and then work on registry state shared by the process. Order matters there: one test expects
 * exactly 14 functions, while the two after it register further groups and leave them in place.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "MdlrTestSupport.h"
#include "VrnMdlrCallBacks.h"

static const std::string Ext = TARVEX_MODELER_TEST_EXT;

TEST(PluginLoading, LogsEachLibraryAndSkipsDebugBuilds)
{
    const std::string &L = LoadLog();
    // The log checked below names four libraries, but one of them fails to register, so the count
    // is 3.
    EXPECT_EQ(LoadCount(), 3);
    EXPECT_NE(L.find("Loaded Tarvex DLL extension \"" + Ext +
                     "/tplug_host.so\":\n"
                     "\tRegistered \"Test Host Group\".\n"),
              std::string::npos)
        << L;
    EXPECT_NE(L.find("Loaded Tarvex DLL extension \"" + Ext +
                     "/tplug_main.so\":\n"
                     "\tRegistered \"Test Group\".\n"
                     "\tRegistered \"Test Lists Group\".\n"),
              std::string::npos)
        << L;
    EXPECT_NE(L.find("Loaded Tarvex DLL extension \"" + Ext +
                     "/More/tplug_sub.so\":\n"
                     "\tRegistered \"Test Sub Group\".\n"),
              std::string::npos)
        << L;
    EXPECT_NE(L.find("Loaded Tarvex DLL extension \"" + Ext +
                     "/tplug_noentry.so\":\n"
                     "\tFailed to register Tarvex DLL ext. \"" +
                     Ext + "/tplug_noentry.so\".\n"),
              std::string::npos)
        << L;
    EXPECT_EQ(L.find("tplug_skipD"), std::string::npos) << L;
    // RTLD_NOLOAD opens nothing; it returns a handle just when the library is already resident.
    // Null therefore shows that the file was not loaded, which a silent log alone would not prove.
    EXPECT_EQ(dlopen((Ext + "/tplug_skipD.so").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(PluginLoading, MissingFolderLoadsNothing)
{
    LoadLog();
    // Cleared after LoadLog(), so the comparison below sees just what the missing folder adds.
    TestLog().Log.clear();
    EXPECT_EQ(VrnDspLoadPluginsFrom(Ext + "/no-such-folder"), 0);
    EXPECT_EQ(TestLog().Log, "");
}

TEST(Registry, NumbersFunctionsAndFindsThem)
{
    LoadLog();
    ASSERT_EQ(VrnMdlrClass::GetNumFuncs(), 14);
    VrnMdlrFuncTableStruct *Plane = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_PLANE");
    VrnMdlrFuncTableStruct *Sub = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_SUB");
    ASSERT_NE(Plane, nullptr);
    ASSERT_NE(Sub, nullptr);
    EXPECT_GE(Plane->FuncId, VRN_MDLR_FIRST_FUNC_ID);
    // A range instead of one fixed id, so the test does not depend on the exact order in which
    // libraries are loaded.
    EXPECT_LT(Plane->FuncId, VRN_MDLR_FIRST_FUNC_ID + 5);
    EXPECT_EQ(VrnMdlrClass::FindFuncById(Plane->FuncId), Plane);
    EXPECT_EQ(VrnMdlrClass::FindFuncById(Sub->FuncId), Sub);
    // Ids are consecutive: 14 functions take the offsets 0 to 13, so offset 14 is the first free
    // one.
    EXPECT_EQ(VrnMdlrClass::FindFuncById(VRN_MDLR_FIRST_FUNC_ID + 14), nullptr);
    EXPECT_EQ(VrnMdlrClass::FindFuncByStrId("vrn_mdlr_test_plane"), nullptr);
    ASSERT_NE(VrnMdlrClass::FindModuleByName("Test Group"), nullptr);
    EXPECT_EQ(VrnMdlrClass::FindModuleByName("Test Group")->NumFuncs, 2);
    /* Text defaults become host heap copies at registration.             */
    EXPECT_STREQ((const char *)Plane->Defaults[9], "Arial");
}

TEST(Registry, DuplicateStringIdNamesBothGroups)
{
    LoadLog();
    // Static, because the group stays registered after the test returns and its entry must outlive
    // it.
    static VrnMdlrFuncTableStruct Dup[1] = {};
    Dup[0].StrId = "VRN_MDLR_TEST_SUB";
    int Before = VrnMdlrClass::GetNumFuncs();
    TestLog().Log.clear();
    // Registering a clashing id succeeds; the clash is reported by the separate check that
    // follows.
    ASSERT_TRUE(VrnMdlrClass::Register(Dup, 1, "Dup Group", nullptr, VRN_MDLR_DLL_API_VERSION));
    EXPECT_EQ(VrnMdlrClass::CheckDuplicateFuncs(), 1);
    EXPECT_NE(TestLog().Log.find("\"VRN_MDLR_TEST_SUB\" of \"Dup Group\" is already defined by \"Test Sub Group\""),
              std::string::npos)
        << TestLog().Log;
    EXPECT_EQ(VrnMdlrClass::GetNumFuncs(), Before + 1);
    /* Look-up by string id keeps the first definition.                    */
    EXPECT_NE(VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_SUB"), &Dup[0]);
}

TEST(Registry, OlderApiVersionAsksFirst)
{
    LoadLog();
    static VrnMdlrFuncTableStruct Old[1] = {};
    Old[0].StrId = "VRN_MDLR_TEST_OLD";
    testing::internal::CaptureStderr();
    bool Ok = VrnMdlrClass::Register(Old, 1, "Old Group", nullptr, 1070);
    std::string Err = testing::internal::GetCapturedStderr();
    EXPECT_NE(Err.find("Older Tarvex Dll extension named\nOld Group\nwas detected.  Really load it?"),
              std::string::npos)
        << Err;
    /* The non-interactive answer of an OK/Cancel box is OK.               */
    EXPECT_TRUE(Ok);
    // Registration writes the id into the caller's table, so a valid id shows the group was really
    // taken in.
    EXPECT_GE(Old[0].FuncId, VRN_MDLR_FIRST_FUNC_ID);
}

TEST(Names, SanitizeKeepsOnlyNameCharacters)
{
    // Replacement works byte by byte: the two-byte UTF-8 letters of the last case give two
    // underscores each, so five bytes in make five characters out.
    const struct {
        const char *In, *Out;
    } Cases[] = {
        {"Plane#2_a-b", "Plane#2_a-b"}, {"a b.c", "a_b_c"}, {"", "???"}, {nullptr, "???"},
        {"\xc3\xa9t\xc3\xa9", "__t__"},
    };
    for (const auto &C : Cases) {
        char *S = VrnMdlrClass::SanitizeName(C.In);
        EXPECT_STREQ(S, C.Out);
        // The result is a heap copy that the caller frees, also for null input.
        free(S);
    }
}
