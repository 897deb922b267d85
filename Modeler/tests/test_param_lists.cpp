/* List values and the list items of the parameter string. */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MdlrTestSupport.h"
#include "TarvexMdlrDll.h"
#include "vorn/vrn_base.h"

namespace {

// The tests drive typed list values directly, then send them through the parameter string of a
// registered function and back. Faults is shared: RecordFault fills it while the ListVals fixture
// has the hook installed, and each fixture test starts with it empty. The string tests write into
// the default lists of one function record, which outlives a test, so they empty those lists when
// they finish. Values travel from the record's defaults through InitParamVals into a context, and
// EncodeParams writes them from there; DecodeParams goes the other way, from text into the record.
std::vector<std::string> Faults;
// It returns to the caller instead of ending the process, so a test can go on after a fault and
// check what the failed call left behind.
void RecordFault(const char *Msg)
{
    Faults.emplace_back(Msg);
}

struct ListVals : testing::Test {
    void SetUp() override
    {
        Faults.clear();
        // The previous handler is kept so TearDown can put it back; otherwise the plain TEST cases
        // in the same program would run with RecordFault still installed.
        Old = VornSetFatalErrorFunc(RecordFault);
    }
    void TearDown() override { VornSetFatalErrorFunc(Old); }
    VornFatalErrorFuncType Old = nullptr;
};

// Builds a control point whose coordinates start at slot 0 for an odd PtType and at slot 1 for an
// even one. So 1103 with {2, 0.5, 7} fills Coords[0] to Coords[2], while 1104 with {1, 2, 3} fills
// Coords[1] to Coords[3] and leaves Coords[0] at zero. The caller must not pass more numbers than
// Coords can hold.
CagdCtlPtStruct CtlPt(int PtType, std::initializer_list<double> Coords)
{
    CagdCtlPtStruct P{};
    P.PtType = (CagdPointType)PtType;
    int k = (PtType & 1) ? 0 : 1;
    for (double c : Coords)
        P.Coords[k++] = c;
    return P;
}

// The cast is unchecked, so i must be the index of a list parameter; for the test function these
// are 1 to 6, after the name at 0. The list belongs to the function record, so a change made
// through the pointer is still there for the next test.
TarvexMdlrDllListValsClass *ListParam(VrnMdlrFuncTableStruct *F, int i)
{
    return (TarvexMdlrDllListValsClass *)F->Defaults[i];
}

} // namespace

TEST_F(ListVals, InsertDeleteResetAndCopyKeepTheirContracts)
{
    TarvexMdlrDllListValsClass S(VRN_MDLR_STRING_LIST_EXPR, 0);
    S.Insert(0, "b"); /* Into an empty list.        */
    // Inserting at 0 pushes "b" up to index 1, so after the next insert the list reads a, b, c.
    S.Insert(0, "a");
    S.Insert(2, "c"); /* Idx == Length appends.     */
    ASSERT_EQ(S.Length, 3);
    EXPECT_STREQ(S.GetString(0), "a");
    EXPECT_STREQ(S.GetString(2), "c");
    // A selection is set by hand so the two ways of copying can be told apart: the copy
    // constructor starts with none, while Copy leaves the target's selection as it was.
    S.Selected.Items[0] = 1;
    S.Selected.Count = 1;

    // The source is on the heap so that it can be destroyed before the copy is read; shared string
    // pointers would dangle by then.
    TarvexMdlrDllListValsClass *Src = new TarvexMdlrDllListValsClass(S);
    TarvexMdlrDllListValsClass Copy(*Src);
    delete Src; /* The copy owns its strings. */
    EXPECT_STREQ(Copy.GetString(1), "b");
    EXPECT_EQ(Copy.Selected.Count, 0); /* The selection is not copied. */
    // The target starts as a numeric list of two, so Copy has to change its type and its length as
    // well as its contents.
    TarvexMdlrDllListValsClass Target(VRN_MDLR_NUMERIC_LIST_EXPR, 2);
    Target.Selected.Count = 1;
    Target.Copy(S);
    EXPECT_EQ(Target.Type, (VrnMdlrExprType)VRN_MDLR_STRING_LIST_EXPR);
    EXPECT_STREQ(Target.GetString(2), "c");
    EXPECT_EQ(Target.Selected.Count, 1); /* Copy keeps the target's. */

    // Removing "b" moves "c" from index 2 down to 1.
    S.Delete(1);
    EXPECT_EQ(S.Length, 2);
    EXPECT_STREQ(S.GetString(1), "c");
    // Reset without a type keeps the present one, and a length of zero leaves no storage at all.
    S.Reset(0);
    EXPECT_EQ(S.Length, 0);
    EXPECT_EQ(S.Vals, nullptr);
    EXPECT_EQ(S.Type, (VrnMdlrExprType)VRN_MDLR_STRING_LIST_EXPR);
    // Reset with a type turns a list of strings into one of numbers, and the new entries start at
    // zero.
    Copy.Reset(3, VRN_MDLR_NUMERIC_LIST_EXPR);
    ASSERT_EQ(Copy.Length, 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(Copy.GetNumeric(i), 0.0);

    TarvexMdlrDllListValsClass N(VRN_MDLR_NUMERIC_LIST_EXPR, 0);
    N.Insert(0, 4.5);
    // Unlike Reset(0), deleting the last entry leaves Vals set. Test a list for emptiness by
    // Length, not by Vals.
    N.Delete(0);
    EXPECT_EQ(N.Length, 0);
    EXPECT_NE(N.Vals, nullptr); /* Storage is not shrunk. */

    TarvexMdlrDllListValsClass P(VRN_MDLR_PT_VEC_LIST_EXPR, 0);
    const double V[3] = {1, 2, 3};
    P.Insert(0, V);
    EXPECT_EQ(P.GetPtVec(0)[2], 3.0);
    EXPECT_TRUE(Faults.empty());
}

TEST_F(ListVals, BadIndicesAndTypesAreReportedAndTouchNothing)
{
    // With two entries, Insert takes indices 0 to 2 but Delete only 0 and 1. Each bad call below
    // adds one fault, and the order of the calls is the order of Faults.
    TarvexMdlrDllListValsClass N(VRN_MDLR_NUMERIC_LIST_EXPR, 2);
    N.Insert(3, 1.0);
    N.Insert(-1, 1.0);
    N.Delete(2);
    // A failed read returns 0.0, which is also a valid entry; only the recorded fault tells the
    // two apart.
    EXPECT_EQ(N.GetNumeric(5), 0.0);
    EXPECT_EQ(N.GetString(0), nullptr); /* Not a string list. */
    EXPECT_EQ(N.Length, 2);
    // A type that is not a list type gives an empty list without storage, whatever length was
    // asked for.
    TarvexMdlrDllListValsClass Bad(VRN_MDLR_REAL, 3);
    EXPECT_EQ(Bad.Length, 0);
    EXPECT_EQ(Bad.Vals, nullptr);
    // The six are two inserts, one delete, two reads and the constructor with a type that is no
    // list.
    ASSERT_EQ(Faults.size(), 6u);
    EXPECT_NE(Faults[0].find("Idx >= 0 && Idx <= Length"), std::string::npos);
    EXPECT_NE(Faults[2].find("Idx >= 0 && Idx < Length"), std::string::npos);
    EXPECT_NE(Faults[5].find("0"), std::string::npos);
}

/* Replacing string i frees the old one and stores an own copy; NULL is a  */
/* valid entry; a bad index or a list without strings changes nothing.     */
TEST_F(ListVals, SetStringReplacesOneEntryWithItsOwnCopy)
{
    TarvexMdlrDllListValsClass S(VRN_MDLR_STRING_LIST_EXPR, 0);
    S.Insert(0, "old0");
    S.Insert(1, "old1");
    char Text[] = "new";
    // The result is the stored pointer itself, so it stays valid only as long as this entry is not
    // replaced or removed.
    char *Stored = VrnDspMdlrListValsSetString(1, &S, Text);
    Text[0] = 'X'; /* The list holds a copy, not the caller's text. */
    EXPECT_EQ(Stored, S.GetString(1));
    EXPECT_STREQ(S.GetString(1), "new");
    EXPECT_STREQ(S.GetString(0), "old0");
    // Storing NULL succeeds and returns NULL, the same result as a refusal. A caller that must
    // know the difference cannot go by the return value.
    EXPECT_EQ(VrnDspMdlrListValsSetString(0, &S, nullptr), nullptr);
    EXPECT_EQ(S.GetString(0), nullptr);
    EXPECT_EQ(S.Length, 2);
    EXPECT_TRUE(Faults.empty());

    TarvexMdlrDllListValsClass N(VRN_MDLR_NUMERIC_LIST_EXPR, 1);
    // A value other than zero is stored first, so the check after the refused call shows that the
    // slot was not overwritten.
    N.SetNumeric(0, 2.5);
    EXPECT_EQ(VrnDspMdlrListValsSetString(0, &N, "a"), nullptr);
    EXPECT_EQ(N.GetNumeric(0), 2.5);
    // Index 2 equals the length. Insert would append there, but replacing needs an entry that
    // exists.
    EXPECT_EQ(VrnDspMdlrListValsSetString(2, &S, "a"), nullptr);
    EXPECT_EQ(VrnDspMdlrListValsSetString(-1, &S, "a"), nullptr);
    EXPECT_STREQ(S.GetString(1), "new");
    EXPECT_EQ(Faults.size(), 3u);
}

/* Every list letter is written as the grammar says and reads back equal.  */
TEST_F(ListVals, ListItemsRoundTripThroughTheParameterString)
{
    LoadLog();
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_LISTS");
    ASSERT_NE(F, nullptr);
    {
        /* The record's values as registered (other cases decode into them). */
        VrnMdlrFuncInfoClass FI0(F->FuncId, nullptr);
        // Decoding stores into the record's defaults, so this empties all six lists whatever an
        // earlier test left in them. The block ends FI0 before the context under test is made.
        ASSERT_TRUE(VrnMdlrClass::DecodeParams(F, "G\"Lists1\";LN0;LV0;LP0;LS0;LO0;LP0;", &FI0));
    }
    ListParam(F, 1)->Insert(0, 1.5);
    // -0.1 has no exact binary form. It is compared for equality after the round trip, so the
    // written text must be short and still give back the same double.
    ListParam(F, 1)->Insert(1, -0.1);
    const double P0[3] = {1, 2, 3}, P1[3] = {-4, 0.25, 6};
    ListParam(F, 2)->Insert(0, P0);
    ListParam(F, 2)->Insert(1, P1);
    CagdCtlPtStruct E3 = CtlPt(1104, {1, 2, 3}), P2 = CtlPt(1103, {2, 0.5, 7});
    ListParam(F, 3)->Insert(0, &E3);
    ListParam(F, 3)->Insert(1, &P2);
    ListParam(F, 4)->Insert(0, "one two");
    // The text holds both separators of the parameter string. A reader that looked for ';' or ','
    // without minding the quotes would end the entry too early.
    ListParam(F, 4)->Insert(1, "semi;colon,comma");
    ListParam(F, 5)->Insert(0, "CRV1");
    CagdCtlPtStruct E1 = CtlPt(1100, {9});
    ListParam(F, 6)->Insert(0, &E1);

    VrnMdlrFuncInfoClass FI(F->FuncId, nullptr);
    FI.InitFlags(F->Flags, nullptr);
    // EncodeParams sees only the context, so the lists just filled in the record must be brought
    // into it first. The same call is needed again after each later change to the defaults.
    ASSERT_TRUE(VrnMdlrClass::InitParamVals(F, &FI));
    char *Str = VrnMdlrClass::EncodeParams(&FI);
    const std::string Written = Str;
    // The encoded string is allocated with malloc and belongs to the caller, so it is copied into
    // Written and then freed.
    std::free(Str);
    // A list item is 'L', a letter for its kind, the count and then the entries after commas: two
    // numbers give "LN2,1.5,-0.1;". Strings and object names are both quoted here, and only the
    // letters S and O tell them apart.
    EXPECT_EQ(Written, "FVRN_MDLR_TEST_LISTS;G\"Lists1\";LN2,1.5,-0.1;LV2,1 2 3,-4 0.25 6;"
                       "LP2,E3 1 2 3,P2 2 0.5 7;LS2,\"one two\",\"semi;colon,comma\";"
                       "LO1,\"CRV1\";LP1,E1 9;X0,0,0,0,0, 1;");

    // The lists are emptied before decoding, so the values checked below can only come from the
    // text.
    for (int i = 1; i <= 6; i++)
        ListParam(F, i)->Reset(0);
    // DecodeParams expects the text after the function item. The first ';' follows the 20
    // characters of "FVRN_MDLR_TEST_LISTS", so reading starts at index 21, with the 'G' item.
    ASSERT_TRUE(VrnMdlrClass::DecodeParams(F, Written.c_str() + Written.find(';') + 1, &FI));
    ASSERT_EQ(ListParam(F, 1)->Length, 2);
    EXPECT_EQ(ListParam(F, 1)->GetNumeric(1), -0.1);
    ASSERT_EQ(ListParam(F, 2)->Length, 2);
    EXPECT_EQ(ListParam(F, 2)->GetPtVec(1)[1], 0.25);
    ASSERT_EQ(ListParam(F, 3)->Length, 2);
    EXPECT_EQ(ListParam(F, 3)->GetCtlPt(0)->PtType, 1104);
    // The third coordinate of the E3 point is in slot 3 because its type is even; the P2 point
    // below is read from slot 0.
    EXPECT_EQ(ListParam(F, 3)->GetCtlPt(0)->Coords[3], 3.0);
    EXPECT_EQ(ListParam(F, 3)->GetCtlPt(1)->PtType, 1103);
    EXPECT_EQ(ListParam(F, 3)->GetCtlPt(1)->Coords[0], 2.0);
    EXPECT_EQ(ListParam(F, 3)->GetCtlPt(1)->Coords[2], 7.0);
    ASSERT_EQ(ListParam(F, 4)->Length, 2);
    EXPECT_STREQ(ListParam(F, 4)->GetString(1), "semi;colon,comma");
    ASSERT_EQ(ListParam(F, 5)->Length, 1);
    EXPECT_STREQ(ListParam(F, 5)->GetString(0), "CRV1");
    ASSERT_EQ(ListParam(F, 6)->Length, 1);
    EXPECT_EQ(ListParam(F, 6)->GetCtlPt(0)->Coords[1], 9.0);

    /* The script command writes each list as the interpreter reads it.     */
    MdlrSceneStruct Scene;
    // SetParamObject's result is a temporary that dies with this statement, so ResultName needs a
    // heap copy of the text.
    FI.ResultName = strdup(Scene.SetParamObject("LS1", Written).c_str());
    VrnMdlrClass::GenScriptCommand(&FI, F->FuncId);
    // In the script an object name stands bare, as CRV1, while strings keep their quotes; mixing
    // them up would pass a text where an object is meant.
    EXPECT_EQ(VrnMdlrClass::TakeSIText(),
              "LS1 = Tarvex_Lists1( list( 1.5, -0.1 ), list(  vector( 1, 2, 3 ),  vector( -4, 0.25, 6 ) ), "
              "list( ctlpt( E3, 1, 2, 3 ), ctlpt( P2, 2, 0.5, 7 )  ), "
              "list( \"one two\", \"semi;colon,comma\" ), list( CRV1 ), list( ctlpt( E1, 9 )  ) )");

    /* Written again from the decoded values, the string is the same.       */
    ASSERT_TRUE(VrnMdlrClass::InitParamVals(F, &FI));
    Str = VrnMdlrClass::EncodeParams(&FI);
    EXPECT_EQ(Str, Written);
    std::free(Str);

    /* Empty lists write "L?0;" and read back empty.                        */
    for (int i = 1; i <= 6; i++)
        ListParam(F, i)->Reset(0);
    ASSERT_TRUE(VrnMdlrClass::InitParamVals(F, &FI));
    Str = VrnMdlrClass::EncodeParams(&FI);
    EXPECT_STREQ(Str, "FVRN_MDLR_TEST_LISTS;G\"Lists1\";LN0;LV0;LP0;LS0;LO0;LP0;X0,0,0,0,0, 1;");
    std::free(Str);
    // One entry is stored first, so that "LN0" has to empty a list that is not empty. The text
    // stops after this item, and decoding still succeeds without the remaining parameters.
    ListParam(F, 1)->Insert(0, 3.0);
    ASSERT_TRUE(VrnMdlrClass::DecodeParams(F, "G\"x\";LN0;", &FI));
    EXPECT_EQ(ListParam(F, 1)->Length, 0);
}

/* Bad list items from a file are refused with a message; none is read     */
/* past its end and none sizes a list from a count it cannot hold.         */
TEST_F(ListVals, BadListItemsAreRefused)
{
    LoadLog();
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_LISTS");
    ASSERT_NE(F, nullptr);
    // The text is properly closed with a quote in its case below, so its length alone makes it
    // unreadable.
    const std::string Long(600, 'a');
    // Messages count parameters from 1 with the name included, so the numeric list at index 1 is
    // "parameter 2". In "LN2,1;" the item ends after one of two promised entries. "P2 1 2" is one
    // number short, since a P2 point has three.
    const struct {
        std::string Str;
        // Only a fragment of the log has to match, so a case can leave out the rest of the
        // message.
        const char *Msg;
    } Cases[] = {
        {"G\"x\";LNx;", "Length of an object list item expected and was not found.\n"},
        {"G\"x\";LN99999999999;", "Length of an object list item expected"},
        {"G\"x\";LN-1;", "claims -1 entries"},
        {"G\"x\";LN2000000000,1;", "claims 2000000000 entries"},
        {"G\"x\";LN2,1;LV1,1 2 3;", "ends after 1 of 2 entries"},
        {"G\"x\";LN1,abc;", "entry 1 of the list of parameter 2 is unreadable"},
        {"G\"x\";LN0;LV1,1 2;", "entry 1 of the list of parameter 3 is unreadable"},
        {"G\"x\";LN0;LV0;LP1,X2 1 2;", "entry 1 of the list of parameter 4 is unreadable"},
        {"G\"x\";LN0;LV0;LP1,E99 1;", "entry 1 of the list of parameter 4 is unreadable"},
        {"G\"x\";LN0;LV0;LP1,P2 1 2;", "entry 1 of the list of parameter 4 is unreadable"},
        {"G\"x\";LN0;LV0;LP0;LS1,\"open", "entry 1 of the list of parameter 5 is unreadable"},
        {"G\"x\";LN0;LV0;LP0;LS1,\"" + Long + "\";", "entry 1 of the list of parameter 5"},
        {"G\"x\";LS1,\"a\";", "item 'LS' does not fit parameter 2"},
        {"G\"x\";R1;", "item 'R' does not fit parameter 2"},
    };
    for (const auto &C : Cases) {
        VrnMdlrFuncInfoClass FI(F->FuncId, nullptr);
        // The log is emptied for each case, so a matching message cannot come from the case
        // before.
        TestLog().Log.clear();
        /* A copy on the heap of exactly its length, so a read past the end */
        /* shows under the address sanitiser.                               */
        char *Exact = (char *)std::malloc(C.Str.size() + 1);
        // The terminator is copied too, and the block has no spare byte behind it.
        std::memcpy(Exact, C.Str.c_str(), C.Str.size() + 1);
        EXPECT_FALSE(VrnMdlrClass::DecodeParams(F, Exact, &FI)) << C.Str;
        EXPECT_NE(TestLog().Log.find(C.Msg), std::string::npos) << C.Str << ": " << TestLog().Log;
        std::free(Exact);
    }
    // A case can fill some of the record's lists before a later item is refused, so they are
    // emptied for the tests that follow.
    for (int i = 1; i <= 6; i++)
        ListParam(F, i)->Reset(0);
}

/* Without a panel only a list of texts answers for a cell: field Col of   */
/* its stored row Row split at ';', the last field when there are fewer.  */
TEST(ListCells, WithoutAPanelOnlyAListOfTextsAnswersFromItsStoredRows)
{
    LoadLog();
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_LISTS");
    ASSERT_NE(F, nullptr);
    VrnMdlrFuncInfoClass FI(F->FuncId, nullptr);
    FI.InitFlags(F->Flags, nullptr);
    // Index 4 becomes a list of two rows, "a;b;c" and "d". Index 1 is a list of numbers and index
    // 0 is the name, neither of which may answer.
    ASSERT_TRUE(VrnMdlrClass::DecodeParams(F, "G\"x\";LN1,2;LV0;LP0;LS2,\"a;b;c\",\"d\";LO0;LP0;", &FI));
    ASSERT_TRUE(VrnMdlrClass::InitParamVals(F, &FI));
    // A column past the end falls back to the last field: column 7 of "a;b;c" gives "c", and
    // column 3 of "d" gives "d". Rows get no such treatment, so row 2 of two has no answer, and a
    // negative row or column has none either.
    const struct {
        int Index, Row, Col;
        const char *Want; /* NULL: no answer, the buffer untouched. */
    } Cases[] = {
        {4, 0, 0, "a"},     {4, 0, 2, "c"},      {4, 0, 7, "c"},      {4, 1, 0, "d"},     {4, 1, 3, "d"},
        {4, 2, 0, nullptr}, {4, -1, 0, nullptr}, {4, 0, -1, nullptr}, {1, 0, 0, nullptr}, {0, 0, 0, nullptr},
    };
    for (const auto &C : Cases) {
        // The function is not told the size of the buffer, so the caller must provide room for the
        // longest field. The preset text shows whether a refused call wrote anything.
        char Buf[32] = "untouched";
        const int Got = TarvexMdlrDllGetListGridCellValue(&FI, C.Index, C.Row, C.Col, Buf);
        EXPECT_EQ(Got, C.Want != nullptr ? 1 : 0) << C.Index << " " << C.Row << " " << C.Col;
        EXPECT_STREQ(Buf, C.Want != nullptr ? C.Want : "untouched") << C.Index << " " << C.Row << " " << C.Col;
    }
    for (int i = 1; i <= 6; i++)
        ListParam(F, i)->Reset(0);
}

/* With grid snapping on, opening the panel of an object whose function   */
/* takes a point list asks first; Cancel opens nothing. Without snapping,  */
/* without such a list or without a panel nothing is asked.               */
TEST(GridSnap, EditingAListInItsPanelAsksFirstAndCancelOpensNothing)
{
    LoadLog();
    MdlrSceneStruct Scene;
    Scene.Host.Live = true;
    const std::string Lists = Scene.SetParamObject("L1", "FVRN_MDLR_TEST_LISTS;G\"L1\";LN0;LV0;LP0;LS0;LO0;LP0;");
    const std::string Chain = Scene.SetParamObject("C1", "FVRN_MDLR_TEST_CHAIN;G\"C1\";");
    // A question needs all three: snapping on, a panel wanted and a function with a point list.
    // The Chain case answers Cancel and still opens, because it is not asked.
    const struct {
        const std::string &Name;
        bool Snap, Panel, Answer;
        bool Asked, Opened;
    } Cases[] = {
        {Lists, true, true, true, true, true},     {Lists, true, true, false, true, false},
        {Lists, false, true, false, false, true},  {Chain, true, true, false, false, true},
        {Lists, true, false, false, false, false},
    };
    for (const auto &C : Cases) {
        Scene.DB.GridShadow.SnapToGrid = C.Snap;
        Scene.Host.ConfirmAnswer = C.Answer;
        Scene.Host.DialogsAsked.clear();
        Scene.Host.PanelsAsked.clear();
        // Without a panel the call succeeds though nothing opens; among these cases only Cancel
        // makes it return false.
        EXPECT_EQ(VrnMdlrClass::EditObjectParams(C.Name.c_str(), 0, C.Panel, 1, nullptr), C.Opened || !C.Panel)
            << C.Name << " " << C.Snap << C.Panel << C.Answer;
        EXPECT_EQ(Scene.Host.PanelsAsked.size(), C.Opened ? 1u : 0u) << C.Name << " " << C.Snap << C.Panel << C.Answer;
        // This must stop the test on a mismatch, because the first dialog is read below.
        ASSERT_EQ(Scene.Host.DialogsAsked.size(), C.Asked ? 1u : 0u) << C.Name << " " << C.Snap << C.Panel;
        if (C.Asked) {
            // Title and text form one sentence that runs on from the first into the second, so
            // they have to be changed together.
            EXPECT_EQ(Scene.Host.DialogsAsked[0].Title, "Grid snapping is active and will be snapping");
            EXPECT_EQ(Scene.Host.DialogsAsked[0].Text,
                      "parameters in this geometry you edit.\nPress 'OK' to continue, 'Cancel' to abort.");
        }
    }
}
