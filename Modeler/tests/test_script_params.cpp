/*
 * Checks the ways parameter values travel between a function's variables, its stored parameter
 * string and a script statement. Decoding a string or parsing a statement writes into the
 * variables that the function's table points to; encoding and echoing read them back. Those
 * variables last for the whole process, so tests that change the plane function's values put a
 * known set back at the end. The last test goes another way, from geometry library objects
 * straight to the stored string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "MdlrTestSupport.h"
#include "TarvexMdlrDllListVals.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

/* Kinds the test plug-in's functions lack; values in the default slots. */
double Dir3[3], PtOrVec[3];
int RowCol, RowColDepth, Int2, Param;
const char *Hier = "Tree;Flat:0";
const char *KindsIcon[] = {"1 1 1 1", "  c None", " "};
// The four lists at the end run in parallel: entry 1 is a vector, kept in Dir3 and named "Dir".
// The pointers are the receiving variables themselves, so parsing a statement changes Dir3, RowCol
// and the others directly. Entry 0 holds the result's name and the label has no variable, so
// neither takes an argument: ten entries make a statement with eight.
VrnMdlrFuncTableStruct Kinds[1] = {
    {0,
     KindsIcon,
     "VRN_MDLR_M2_KINDS",
     "Kinds",
     "More kinds",
     "Kinds.",
     nullptr,
     nullptr,
     0x1000,
     0,
     128,
     0,
     10,
     2,
     {VRN_MDLR_TEXT, VRN_MDLR_VECTOR, VRN_MDLR_PT_OR_VEC, VRN_MDLR_ROW_COL, VRN_MDLR_ROW_COL_DEPTH, VRN_MDLR_INTEGER2,
      VRN_MDLR_LABEL, VRN_MDLR_PARAMETRIZATION, VRN_MDLR_HIERARCHY_TOOLBAR, 0x40},
     {(void *)"Kinds_1", Dir3, PtOrVec, &RowCol, &RowColDepth, &Int2, nullptr, &Param, (void *)Hier, nullptr},
     {"name", "Dir", "Either", "RowCol", "RowColDepth", "Int2", "Note", "Param", "Hier", "Obj"},
     {"Result", "Dir", "Either", "RowCol", "RowColDepth", "Int2", "Note", "Param", "Hier", "Obj"}}};

// Used with 'X' to drop the closing X item from comparisons. The cut is at the first match, so a
// capital X in an earlier item, such as a text or an object name, would hide what follows it.
// Without a match the whole string comes back.
std::string Before(const std::string &S, char c)
{
    return S.substr(0, S.find(c));
}

struct ScriptParams : testing::Test {
    void SetUp() override
    {
        LoadLog();
        // The function-level static registers the group once per process, although SetUp runs
        // before each test; a second call would add the same string id again.
        static bool Registered = VrnMdlrClass::Register(Kinds, 1, "M2 Kinds", nullptr, VRN_MDLR_DLL_API_VERSION);
        ASSERT_TRUE(Registered);
        TestLog().Log.clear();
    }

    VrnMdlrFuncTableStruct *Func(const char *StrId)
    {
        VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId(StrId);
        // EXPECT, since gtest's ASSERT macros can be used only in functions that return void. An
        // unknown id therefore still returns null to the caller.
        EXPECT_NE(F, nullptr) << StrId;
        return F;
    }
    /* The parameter string the receiving variables of F hold now. */
    static std::string Stored(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI)
    {
        // Loads the variables' present values into FI, from which EncodeParams then builds the
        // string. Without this step the encoded string would not follow the variables.
        EXPECT_TRUE(VrnMdlrClass::InitParamVals(F, FI));
        char *Str = VrnMdlrClass::EncodeParams(FI);
        // Constructing a std::string from a null pointer is not allowed, hence the test before the
        // copy.
        std::string S = Str != nullptr ? Str : "";
        std::free(Str);
        return S;
    }
    static void Decode(VrnMdlrFuncTableStruct *F, const std::string &Items)
    {
        // FI can be local because the decoded values end up in the function's own variables, where
        // Stored() finds them later.
        VrnMdlrFuncInfoClass FI(F->FuncId, nullptr);
        ASSERT_TRUE(VrnMdlrClass::DecodeParams(F, Items.c_str(), &FI)) << Items;
    }
    /* Commits Items as object Name, echoes its statement, overwrites the   */
    /* variables with Other and reads the statement back: the variables     */
    /* must store the committed string again. Returns the statement.        */
    std::string RoundTrip(const char *StrId, const char *Name, const std::string &Items, const std::string &Other)
    {
        VrnMdlrFuncTableStruct *F = Func(StrId);
        Decode(F, Items);
        VrnMdlrFuncInfoClass FI(F->FuncId, nullptr);
        std::string Committed = Stored(F, &FI);
        Scene.SetParamObject(Name, Committed);
        FI.ResultName = strdup(Name);
        VrnMdlrClass::GenScriptCommand(&FI, F->FuncId);
        std::string Stmt = VrnMdlrClass::TakeSIText();
        EXPECT_FALSE(Stmt.empty()) << TestLog().Log;

        // Overwriting first makes the check meaningful: a parser that wrote nothing would
        // otherwise pass on values left from the commit. The next line confirms that Other really
        // changed something.
        Decode(F, Other);
        EXPECT_NE(Before(Stored(F, &FI), 'X'), Before(Committed, 'X'));
        VrnMdlrFuncInfoClass Back(F->FuncId, Name);
        EXPECT_TRUE(VrnMdlrClass::ParseParamsFromCommand(Stmt.c_str(), F, &Back)) << Stmt << "\n" << TestLog().Log;
        // A fresh info object, so the string compared here can only come from the variables that
        // the parser filled.
        VrnMdlrFuncInfoClass Again(F->FuncId, nullptr);
        EXPECT_EQ(Before(Stored(F, &Again), 'X'), Before(Committed, 'X')) << Stmt;
        return Stmt;
    }

    MdlrSceneStruct Scene;
};

// Each item is a kind letter, its value and a semicolon, in the order of the function's table; the
// first names the result. Quotes and backslashes inside a text are escaped with a backslash. The
// function's own F item is not part of it, as Decode() expects.
const char *PlaneItems = "G\"SPlane_3\";R1;R2.5;V1 -2 0.5;I3;B1;s1;C101;"
                         "f\"Files (*.itd),C:/data/part.itd\";t\"Arial\";"
                         "G\"A \\\"quoted\\\" \\\\ text\";A0.25;E1;O\"NONE\";X2,2,1,0,0, 1;";

TEST_F(ScriptParams, EchoedStatementsReadBackToTheCommittedValues)
{
    /* Reals, points, texts with quotes, choices, check lists, files,      */
    /* fonts, integers, check boxes, end conditions and objects.           */
    std::string Stmt = RoundTrip("VRN_MDLR_TEST_PLANE", "SPLANE",
                                 "G\"SPLANE\";R-0.125;R2.5;V1 -2 0.5;I3;B1;s2;C101;f\"Files (*.itd),C:/data/part.itd\";"
                                 "t\"Arial\";G\"A \\\"quoted\\\" \\\\ text\";A0.25;E1;O\"CRV1\";",
                                 "G\"x\";R7;R0.5;V0 0 0;I5;B0;s0;C010;f\"Files (*.itd),D:/other.itd\";t\"Mono\";"
                                 "G\"plain\";A0.25;E0;O\"NONE\";");
    // V1 -2 0.5 becomes point( 1, -2, 0.5 ), B1 becomes true and C101 becomes list( 1, 0, 1 ). The
    // file item gives only its path, without the filter, and A0.25 gives no argument. A statement
    // cannot restore those two, which is why both item strings above use the same filter and the
    // same A value.
    EXPECT_EQ(Stmt, "SPLANE = Tarvex_SPLANE( -0.125, 2.5, point( 1, -2, 0.5 ), 3, true, 2, "
                    "list( 1, 0, 1 ), \"C:/data/part.itd\", \"Arial\", "
                    "\"A \\\"quoted\\\" \\\\ text\", 1, CRV1 )");
    /* An object set to none is echoed "false" and read back as none.     */
    RoundTrip("VRN_MDLR_TEST_PLANE", "SPLANE",
              "G\"SPLANE\";R1;R2;V0 0 0;I0;B0;s0;C000;f\"Files (*.itd),a.itd\";t\"A\";G\"\";A0.25;E2;"
              "O\"NONE\";",
              "G\"SPLANE\";R1;R2;V0 0 0;I0;B0;s0;C000;f\"Files (*.itd),a.itd\";t\"A\";G\"\";A0.25;E2;"
              "O\"CRV9\";");

    /* Every list kind, a table among them; entries of a text list keep    */
    /* their blanks and separators.                                         */
    RoundTrip("VRN_MDLR_TEST_LISTS", "LS1",
              "G\"LS1\";LN2,1.5,-0.1;LV2,1 2 3,-4 0.25 6;LP2,E3 1 2 3,P2 2 0.5 7;"
              "LS2,\"one two\",\"semi;colon,comma\";LO2,\"CRV1\",\"SRF2\";LP1,E1 9;",
              "G\"LS1\";LN0;LV0;LP0;LS0;LO0;LP0;");
    /* Empty lists, the first argument among them. */
    RoundTrip("VRN_MDLR_TEST_LISTS", "LS1", "G\"LS1\";LN0;LV1,1 2 3;LP0;LS0;LO0;LP0;",
              "G\"LS1\";LN1,5;LV0;LP0;LS1,\"z\";LO1,\"A\";LP0;");

    /* Vectors, row and column choices, second integers, parametrisations, */
    /* hierarchy toolbars and a label between them.                         */
    Stmt = RoundTrip("VRN_MDLR_M2_KINDS", "KINDS", "G\"KINDS\";V0 0 1;V0.5 -1 2;S2;T1;M-4;P3;H1;O\"CRV1\";",
                     "G\"KINDS\";V1 0 0;V0 0 0;S0;T0;M0;P0;H0;O\"NONE\";");
    // The entry that takes a point or a vector is echoed as a vector. The label between -4 and 3
    // leaves no gap, so the arguments on its two sides stand next to each other.
    EXPECT_EQ(Stmt, "KINDS = Tarvex_KINDS( vector( 0, 0, 1 ), vector( 0.5, -1, 2 ), 2, 1, -4, 3, 1, "
                    "CRV1 )");
    // Leaves known values in the plane function's variables, which outlive this test.
    Decode(Func("VRN_MDLR_TEST_PLANE"), PlaneItems);
}

TEST_F(ScriptParams, NegationAndTheLeftSideAreTakenFromTheStatement)
{
    VrnMdlrFuncTableStruct *F = Func("VRN_MDLR_M2_KINDS");
    VrnMdlrFuncInfoClass FI(F->FuncId, "Renamed");
    FI.InitFlags(F->Flags, nullptr);
    // With this function's flags the state starts at 1. A leading minus turns it to 2, and a
    // statement without one sets it to 1 again.
    ASSERT_EQ(FI.NegateState, 1);
    // This statement ends in a colon and the next in a semicolon; both endings are accepted.
    ASSERT_TRUE(VrnMdlrClass::ParseParamsFromCommand(
        "Renamed = -Tarvex_KINDS( vector( 1, 2, 3 ), point( 0, 0, 0 ), 0, 0, 0, 0, 0, false ):", F, &FI))
        << TestLog().Log;
    EXPECT_EQ(FI.NegateState, 2);
    // The name left of the equals sign is stored in slot 0, the result's name.
    EXPECT_STREQ((const char *)F->Defaults[0], "Renamed");
    EXPECT_EQ(Dir3[2], 3.0);
    // Parsed with the same FI, whose state is still 2, so this shows that a plain statement clears
    // an earlier negation.
    ASSERT_TRUE(VrnMdlrClass::ParseParamsFromCommand(
        "Renamed = Tarvex_KINDS( vector( 1, 2, 3 ), point( 0, 0, 0 ), 0, 0, 0, 0, 0, false );", F, &FI));
    EXPECT_EQ(FI.NegateState, 1);
}

TEST_F(ScriptParams, BadStatementsAreRefused)
{
    VrnMdlrFuncTableStruct *F = Func("VRN_MDLR_M2_KINDS");
    // Parameter numbers in the messages are table positions counted from 1, with the result's name
    // as 1, so the first argument is parameter 2. In the first case seven arguments fill 2 to 6,
    // then 8 and 9, because the label at 7 takes none; 10 is left without a value.
    struct Case {
        const char *Stmt, *Log;
    } Cases[] = {
        /* One argument short. */
        {"K = Tarvex_KINDS( vector( 1, 2, 3 ), point( 0, 0, 0 ), 0, 0, 0, 0, 0 )",
         "Parameter 10 of \"VRN_MDLR_M2_KINDS\" needs a value."},
        {"K = Tarvex_KINDS( \"text\", point( 0, 0, 0 ), 0, 0, 0, 0, 0, false )",
         "Parameter 2 of \"VRN_MDLR_M2_KINDS\" needs a point or a vector."},
        {"K = Tarvex_KINDS( vector( 1, 2, 3 ), point( 0, 0, 0 ), 0, \"x\", 0, 0, 0, false )",
         "Parameter 5 of \"VRN_MDLR_M2_KINDS\" needs a number."},
        {"K = Tarvex_KINDS( vector( 1, 2, 3 ), ((( )", ""},
        /* A broken statement leaves nothing behind for the next one. */
        {"K = Tarvex_KINDS( list(  ) )", "Parameter 2 of \"VRN_MDLR_M2_KINDS\" needs a point or a vector."},
        {"K = list( 1, 2 )", ""},
        {"Tarvex_KINDS( 1 )", ""},
        {"K = Tarvex_KINDS(  )", "Parameter 2 of \"VRN_MDLR_M2_KINDS\" needs a value."},
        {"K = Tarvex_KINDS", ""},
        {"", ""},
    };
    for (const Case &c : Cases) {
        // Cleared per case, so a message from an earlier statement cannot satisfy a later check.
        TestLog().Log.clear();
        VrnMdlrFuncInfoClass FI(F->FuncId, "K");
        EXPECT_FALSE(VrnMdlrClass::ParseParamsFromCommand(c.Stmt, F, &FI)) << c.Stmt;
        EXPECT_NE(TestLog().Log.find(c.Log), std::string::npos) << c.Stmt << "\n" << TestLog().Log;
    }
    VrnMdlrFuncTableStruct *L = Func("VRN_MDLR_TEST_LISTS");
    VrnMdlrFuncInfoClass FI(L->FuncId, "LS1");
    // One text among the numbers is enough to refuse the whole list. The remaining arguments are
    // empty lists, which are valid, so the message must be about parameter 2.
    EXPECT_FALSE(VrnMdlrClass::ParseParamsFromCommand(
        "LS1 = Tarvex_LS( list( 1, \"two\" ), list(), list(), list(), list(), list( ) )", L, &FI));
    EXPECT_NE(TestLog().Log.find("Parameter 2 of \"VRN_MDLR_TEST_LISTS\" needs a list of numbers."), std::string::npos)
        << TestLog().Log;
}

TEST_F(ScriptParams, EditingFromAStatementRunsTheFunctionWithItsValues)
{
    VrnMdlrFuncTableStruct *F = Func("VRN_MDLR_TEST_PLANE");
    // The object is stored with sizes 1 and 2.5 and order 3. The statement gives 4, 0.5 and 6, so
    // the commit line expected below can only come from the statement's values.
    Scene.SetParamObject("SPLANE", std::string("FVRN_MDLR_TEST_PLANE;") + PlaneItems);
    const char *Stmt = "SPLANE = Tarvex_SPLANE( 4, 0.5, point( 0, 0, 0 ), 6, false, 0, list( 0, 0, 1 ), "
                       "\"b.itd\", \"Mono\", \"t\", 2, false )";
    EXPECT_TRUE(VrnMdlrClass::EditObjectParams("SPLANE", 0, false, 1, Stmt)) << TestLog().Log;
    EXPECT_NE(TestLog().Log.find("commit 4 x 0.5, order 6"), std::string::npos) << TestLog().Log;

    TestLog().Log.clear();
    // One argument where the function takes twelve.
    EXPECT_FALSE(VrnMdlrClass::EditObjectParams("SPLANE", 0, false, 1, "SPLANE = Tarvex_SPLANE( 4 )"));
    EXPECT_NE(TestLog().Log.find("Failed to fetch object's parameters from command string "
                                 "(\"SPLANE = Tarvex_SPLANE( 4 )\")\nin function \"VRN_MDLR_TEST_PLANE\""
                                 " - cannot edit the object.\n"),
              std::string::npos)
        << TestLog().Log;
    // The refusal has to come before the function runs, so no commit may be logged. The clear
    // above removed the line from the successful edit.
    EXPECT_EQ(TestLog().Log.find("commit"), std::string::npos);
    Decode(F, PlaneItems);
}

// Builds nested value trees in one expression, keeping the order of the items. The tests free just
// the outermost list.
IPObjectStruct *List(std::initializer_list<IPObjectStruct *> Items)
{
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    for (IPObjectStruct *o : Items)
        IPListObjectAppend(L, o);
    return L;
}

// Returns the object it was given, so a named object can be written inside a List() call.
IPObjectStruct *Named(IPObjectStruct *o, const char *Name)
{
    IPSetObjectName(o, Name);
    return o;
}

TEST_F(ScriptParams, UpdateObjParamsStoresListsAndRefusesBadValues)
{
    IPObjectStruct *PObj = Named(IPGenNUMValObject(0), "LISTS9");
    // One inner list for each of the function's six list parameters. The second mixes points with
    // a vector, which a list of points accepts.
    IPObjectStruct *Good = List({List({IPGenNUMValObject(1.5), IPGenNUMValObject(-2)}),
                                 List({IPGenPTObject(1, 2, 3), IPGenVECObject(4, 5, 6), IPGenPTObject(0, 0, 0.5)}),
                                 List({}), List({IPGenSTRObject("a b")}),
                                 List({Named(IPGenNUMValObject(1), "CRV1"), IPGenNUMValObject(2)}), List({})});
    ASSERT_TRUE(VrnMdlrClass::UpdateObjParams(PObj, Good, "VRN_MDLR_TEST_LISTS")) << TestLog().Log;
    std::string S = AttrIDGetObjectStrAttrib(PObj, 350);
    // The G item takes its name from PObj. Each list is written as its length followed by its
    // entries, so 1.5 and -2 give LN2,1.5,-2. In the object list it is the name that is stored,
    // not the geometry: the number named CRV1 appears as "CRV1".
    EXPECT_EQ(Before(S, 'X'), "FVRN_MDLR_TEST_LISTS;G\"LISTS9\";LN2,1.5,-2;LV3,1 2 3,4 5 6,0 0 0.5;"
                              "LP0;LS1,\"a b\";LO2,\"CRV1\",\"\";LP0;")
        << S;
    /* The string decodes into the function's variables as written. */
    VrnMdlrFuncTableStruct *F = Func("VRN_MDLR_TEST_LISTS");
    VrnMdlrFuncInfoClass FI(F->FuncId, nullptr);
    // Starts after the first semicolon, skipping the F item, since DecodeParams expects the string
    // to begin with the G item.
    ASSERT_TRUE(VrnMdlrClass::DecodeParams(F, S.c_str() + S.find(';') + 1, &FI));
    EXPECT_EQ(((TarvexMdlrDllListValsClass *)F->Defaults[2])->Length, 3);
    // Indices start at 0: this is the z value of the third point, 0 0 0.5.
    EXPECT_EQ(((TarvexMdlrDllListValsClass *)F->Defaults[2])->GetPtVec(2)[2], 0.5);

    // Values are matched in order from parameter 2, the result's name being 1. A single empty list
    // therefore satisfies parameter 2 and leaves 3 without a value, while the faulty check list
    // for the plane function is the seventh value and so parameter 8.
    struct Case {
        IPObjectStruct *Vals;
        const char *StrId, *Log;
    } Cases[] = {
        {List({List({IPGenSTRObject("x")})}), "VRN_MDLR_TEST_LISTS",
         "GUpdateParams: parameter 2 of \"VRN_MDLR_TEST_LISTS\" needs a list of numbers."},
        {List({List({}), List({IPGenNUMValObject(1)})}), "VRN_MDLR_TEST_LISTS",
         "GUpdateParams: parameter 3 of \"VRN_MDLR_TEST_LISTS\" needs a list of points or vectors."},
        {List({IPGenNUMValObject(1)}), "VRN_MDLR_TEST_LISTS",
         "GUpdateParams: parameter 2 of \"VRN_MDLR_TEST_LISTS\" needs a list."},
        {List({List({}), List({}), List({IPGenNUMValObject(1)})}), "VRN_MDLR_TEST_LISTS",
         "GUpdateParams: parameter 4 of \"VRN_MDLR_TEST_LISTS\" needs a list of control points."},
        {List({List({})}), "VRN_MDLR_TEST_LISTS",
         "GUpdateParams: parameter 3 of \"VRN_MDLR_TEST_LISTS\" needs a value."},
        {List({IPGenNUMValObject(1), IPGenNUMValObject(2), IPGenPTObject(0, 0, 0), IPGenNUMValObject(1),
               IPGenNUMValObject(1), IPGenNUMValObject(1), List({IPGenNUMValObject(1), IPGenSTRObject("no")})}),
         "VRN_MDLR_TEST_PLANE", "GUpdateParams: parameter 8 of \"VRN_MDLR_TEST_PLANE\" needs a list of numbers."},
        {List({}), "VRN_MDLR_NO_SUCH_ID",
         "GUpdateParams: no modeling function has the Tarvex ID \"VRN_MDLR_NO_SUCH_ID\"."},
    };
    for (const Case &c : Cases) {
        TestLog().Log.clear();
        EXPECT_FALSE(VrnMdlrClass::UpdateObjParams(PObj, c.Vals, c.StrId));
        EXPECT_NE(TestLog().Log.find(c.Log), std::string::npos) << c.Log << "\n" << TestLog().Log;
        // A refused update must leave the string from the successful one untouched, even when
        // earlier values in the list were good.
        EXPECT_EQ(AttrIDGetObjectStrAttrib(PObj, 350), S);
        // The value lists stay with the caller after the call, whether it succeeds or not, so each
        // is freed here and Good further down.
        IPFreeObject(c.Vals);
    }
    // Good was accepted above, so the null function id alone causes this refusal.
    EXPECT_FALSE(VrnMdlrClass::UpdateObjParams(PObj, Good, nullptr));
    IPFreeObject(Good);
    IPFreeObject(PObj);
}

} // namespace
