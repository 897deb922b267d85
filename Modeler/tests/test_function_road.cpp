/*
 * Exercises the path of a modelling function's parameters: a registered record is decoded from a
 * parameter string, run by events, encoded again, stored on a scene object, and read back for
 * script commands and for editing. The Road fixture finds the plane function and fills its record
 * before each of its cases; CommitRun then plays a panel session and leaves the result's name for
 * the case to use. The record's variables belong to the registered function and not to the
 * fixture, so a value changed in one case stays until something decodes over it. The last case
 * does the same for a second function, without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "MdlrTestSupport.h"
#include "TarvexMdlrDll.h"
#include "VrnMdlrColorMap.h"

namespace {

// Fixture around the plane function. Decoding writes straight into the variables that
// Plane->Defaults points at, so SetUp fills them again before every case instead of trusting what
// the last one left.
struct Road : testing::Test {
    void SetUp() override
    {
        LoadLog();
        Plane = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_PLANE");
        // A fatal failure in SetUp makes gtest skip the test body, so the cases can use Plane
        // without a null check.
        ASSERT_NE(Plane, nullptr);
        /* The record's values as registered (editing cases decode into them). */
        VrnMdlrFuncInfoClass FI0(Plane->FuncId, nullptr);
        // Items fill the parameters in order from index 0: the first G is Defaults[0], R1 is
        // Defaults[1], V is Defaults[3], I3 is Defaults[4] and the quoted text is Defaults[10].
        // The F item naming the function is left out, because the record is passed in directly.
        ASSERT_TRUE(VrnMdlrClass::DecodeParams(Plane,
                                               "G\"SPlane_3\";R1;R2.5;V1 -2 0.5;I3;B1;s1;C101;"
                                               "f\"Files (*.itd),C:/data/part.itd\";t\"Arial\";"
                                               "G\"A \\\"quoted\\\" \\\\ text\";A0.25;E1;O\"NONE\";X2,2,1,0,0, 1;",
                                               &FI0));
        // A static switch that outlives a case. While it is 0, event 2 does not reach the
        // function, and CommitRun's event sequence would come out short.
        VrnMdlrClass::IntermediateRefresh = 1;
        Host.Live = true;
    }

    /* Sends the events of a committed panel run and stores the result.     */
    std::string CommitRun(bool Negate)
    {
        VrnMdlrFuncInfoClass FI(Plane->FuncId, nullptr);
        FI.InitFlags(Plane->Flags, nullptr);
        // State 2 asks for the negated result, which shows up later as a minus sign before the
        // function call in the script command.
        if (Negate)
            FI.NegateState = 2;
        // The order matters: the log check expects these three events as adjacent lines in just
        // this sequence, before the final event 6.
        for (int Event : {1, 5, 2})
            Send(FI, Event);
        // Copies the record's current values into the context; EncodeParams then writes the string
        // from the context, so this has to come first.
        VrnMdlrClass::InitParamVals(Plane, &FI);
        char *Str = VrnMdlrClass::EncodeParams(&FI);
        std::string Params = Str;
        // EncodeParams hands over a heap string that the caller must release with free, hence the
        // copy into Params beforehand.
        std::free(Str);
        Result = Scene.SetParamObject("SPlane3", Params);
        // The context needs its own heap copy of the name. Event 6 leaves ResultName null, as
        // checked below, so Result is what the cases use afterwards to find the object.
        FI.ResultName = strdup(Result.c_str());
        Send(FI, 6);
        EXPECT_EQ(FI.ResultName, nullptr);
        return Params;
    }
    /* Puts the record's registered values back for the other cases. */
    void RestoreRecord()
    {
        std::string Name =
            Scene.SetParamObject("Restore", "FVRN_MDLR_TEST_PLANE;G\"SPlane_3\";R1;R2.5;V1 -2 0.5;I3;B1;s1;C101;"
                                            "f\"Files (*.itd),C:/data/part.itd\";t\"Arial\";"
                                            "G\"A \\\"quoted\\\" \\\\ text\";A0.25;E1;O\"NONE\";X2,2,1,0,0, 1;");
        // Editing an object leaves its stored values in the record, so editing one that stores the
        // registered values puts the record back. The full string with its F item is needed here,
        // since the edit finds the function from it.
        EXPECT_TRUE(VrnMdlrClass::EditObjectParams(Name.c_str(), 0, false, 1, nullptr));
    }
    // InvokeFunc takes no event argument and reads the event from CBFunc, so the number has to be
    // set on the context before each call.
    void Send(VrnMdlrFuncInfoClass &FI, int Event)
    {
        FI.CBFunc = Event;
        EXPECT_TRUE(VrnMdlrClass::InvokeFunc(&FI, Plane->FuncId, true, false));
    }

    // Must stay declared before Host: members are initialised in declaration order, and Host is
    // bound to a part of Scene.
    MdlrSceneStruct Scene;
    TarvexTestMdlrHostClass &Host = Scene.Host;
    VrnMdlrFuncTableStruct *Plane = nullptr;
    std::string Result;
};

// Gives direct access to the variable behind parameter i, counted from 0. The cast is unchecked,
// so i must name a parameter kept as double; for a vector such as index 3 it yields the first
// coordinate.
double &Real(VrnMdlrFuncTableStruct *F, int i)
{
    return *(double *)F->Defaults[i];
}
int &Int(VrnMdlrFuncTableStruct *F, int i)
{
    return *(int *)F->Defaults[i];
}

} // namespace

TEST_F(Road, EventsReachThePluginWithItsPrefix)
{
    // Cleared first so that the search below can match only what this run has logged.
    TestLog().Log.clear();
    CommitRun(false);
    EXPECT_NE(TestLog().Log.find("[Plane]: event 1\n[Plane]: event 5\n[Plane]: event 2\n"
                                 "[Plane]: event 6\n"),
              std::string::npos)
        << TestLog().Log;
    /* Events 1, 5 and 2 refresh the views; OK does not.                    */
    EXPECT_EQ(Host.Redraws, 3);
}

TEST_F(Road, ParamStringReadsAsWrittenAndRoundTrips)
{
    std::string S = CommitRun(false);
    // Compared with the string decoded in SetUp, only the F item in front is new. The X item at
    // the end describes the context and not a parameter, so the context's flags must match too.
    EXPECT_EQ(S, "FVRN_MDLR_TEST_PLANE;G\"SPlane_3\";R1;R2.5;V1 -2 0.5;I3;B1;s1;C101;"
                 "f\"Files (*.itd),C:/data/part.itd\";t\"Arial\";"
                 "G\"A \\\"quoted\\\" \\\\ text\";A0.25;E1;O\"NONE\";X2,2,1,0,0, 1;");

    /* Change every value, then decode the stored string back.              */
    Real(Plane, 1) = 7;
    Real(Plane, 3) = 9;
    Int(Plane, 4) = 8;
    *(bool *)Plane->Defaults[5] = false;
    VrnMdlrFuncInfoClass FI(Plane->FuncId, nullptr);
    // Skips past the first semicolon, and so past the F item, because DecodeParams expects the
    // parameter items alone.
    ASSERT_TRUE(VrnMdlrClass::DecodeParams(Plane, std::strchr(S.c_str(), ';') + 1, &FI));
    EXPECT_EQ(Real(Plane, 1), 1.0);
    // Index 3 is the vector item V1 -2 0.5, and Real reads its first coordinate, which is 1.
    EXPECT_EQ(Real(Plane, 3), 1.0);
    EXPECT_EQ(Int(Plane, 4), 3);
    EXPECT_TRUE(*(bool *)Plane->Defaults[5]);
    EXPECT_STREQ((const char *)Plane->Defaults[10], "A \"quoted\" \\ text");
    // Both states come from the X item. In X2,2,1,0,0, 1 the third number is the negate state,
    // here 1 for a result that is not negated.
    EXPECT_EQ(FI.UpdateState, 2);
    EXPECT_EQ(FI.NegateState, 1);
    VrnMdlrClass::InitParamVals(Plane, &FI);
    // Encoding from the context that was just decoded shows that the X states survive the round
    // trip as well as the values do.
    char *Again = VrnMdlrClass::EncodeParams(&FI);
    EXPECT_EQ(std::string(Again), S);
    std::free(Again);
}

/* A commit asks the main window to echo its script command; the command */
/* is made from the result's stored parameter string.                     */
TEST_F(Road, ScriptCommandEchoesTheCommit)
{
    // Builds a fresh context that knows only the result's name, so whatever values appear in the
    // command must have come from the string stored on the object.
    auto Command = [&] {
        VrnMdlrFuncInfoClass FI(Plane->FuncId, nullptr);
        FI.ResultName = strdup(Result.c_str());
        VrnMdlrClass::GenScriptCommand(&FI, Plane->FuncId);
        return VrnMdlrClass::TakeSIText();
    };
    CommitRun(false);
    ASSERT_EQ(Host.ScriptEchoes.size(), 1u);
    EXPECT_EQ(Host.ScriptEchoes[0], Plane->FuncId);
    // Items change form on the way into the script: V1 -2 0.5 becomes a point, B1 becomes true,
    // C101 becomes list( 1, 0, 1 ), and the f item keeps just the path after its comma. The 0.25
    // of the A item does not appear.
    EXPECT_EQ(Command(), "SPlane3 = Tarvex_SPlane( 1, 2.5, point( 1, -2, 0.5 ), 3, true, 1, list( 1, 0, 1 ), "
                         "\"C:/data/part.itd\", \"Arial\", \"A \\\"quoted\\\" \\\\ text\", 1, false )");
    CommitRun(true);
    ASSERT_EQ(Host.ScriptEchoes.size(), 2u);
    std::string Negated = Command();
    // rfind with position 0 can match only at the start of the text, so a result of 0 means that
    // the command begins with this prefix.
    EXPECT_EQ(Negated.rfind("SPlane3 = -Tarvex_SPlane( 1, 2.5,", 0), 0u) << Negated;
}

TEST_F(Road, MissingObjectGivesWarningAndNoStatement)
{
    VrnMdlrFuncInfoClass FI(Plane->FuncId, nullptr);
    FI.ResultName = strdup("Nowhere");
    TestLog().Log.clear();
    VrnMdlrClass::GenScriptCommand(&FI, Plane->FuncId);
    EXPECT_EQ(VrnMdlrClass::TakeSIText(), "");
    EXPECT_NE(TestLog().Log.find("Failed to fetch object's parameters, in function \"VRN_MDLR_TEST_PLANE\""),
              std::string::npos);
}

TEST_F(Road, ThrowingCallbackIsCaughtAndReported)
{
    VrnMdlrFuncTableStruct *Throw = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_THROW");
    ASSERT_NE(Throw, nullptr);
    VrnMdlrFuncInfoClass FI(Throw->FuncId, nullptr);
    FI.CBFunc = 6;
    TestLog().Log.clear();
    // The call still returns true after the throw, so callers learn of the failure from the log
    // and not from the return value.
    EXPECT_TRUE(VrnMdlrClass::InvokeFunc(&FI, Throw->FuncId, false, false));
    EXPECT_NE(TestLog().Log.find("Unexpected fatal error occurred during a modeler function "
                                 "\"Throwing function\"! Modeling function aborted.\n"),
              std::string::npos)
        << TestLog().Log;
}

TEST_F(Road, IntermediateRefreshOffHoldsEvent2)
{
    VrnMdlrFuncInfoClass FI(Plane->FuncId, nullptr);
    EXPECT_TRUE(TarvexMdlrDllEnableIntermediateRefresh(&FI, false)); /* Was on. */
    // The return value is the state before the call: true the first time, false now that the
    // switch is already off.
    EXPECT_FALSE(TarvexMdlrDllEnableIntermediateRefresh(&FI, false));
    EXPECT_EQ(VrnMdlrClass::IntermediateRefresh, 0);
    TestLog().Log.clear();
    FI.CBFunc = 2;
    // Event 2 must be dropped before it reaches the function, so neither a log line nor a redraw
    // may follow.
    VrnMdlrClass::InvokeFunc(&FI, Plane->FuncId, true, false);
    EXPECT_EQ(TestLog().Log, "");
    EXPECT_EQ(Host.Redraws, 0);
    FI.DependencyLevel = 99;
    FI.CBFunc = 5;
    EXPECT_FALSE(VrnMdlrClass::InvokeFunc(&FI, Plane->FuncId, false, false));
    // Being static, the switch would otherwise stay off for tests that do not go through Road's
    // SetUp.
    VrnMdlrClass::IntermediateRefresh = 1;
}

TEST_F(Road, ApiLibraryForwardsToTheHostTable)
{
    EXPECT_EQ(TarvexMdlrDllGetFuncTableByStrId(nullptr, "VRN_MDLR_TEST_PLANE"), Plane);
    EXPECT_EQ(TarvexMdlrDllGetFuncTableByFuncId(nullptr, Plane->FuncId), Plane);
    VrnMdlrFuncInfoClass FI(Plane->FuncId, nullptr);
    TestLog().Log.clear();
    TarvexMdlrDllStatusPrintf(&FI, 0, "a%cb %d", '\t', 5);
    // The tab passed through %c comes out as a space, and the function's name is put in front as
    // for the event lines.
    EXPECT_EQ(TestLog().Log, "[Plane]: a b 5");
    TarvexMdlrDllSIPrintf(&FI, "x = %d", 4);
    EXPECT_EQ(VrnMdlrClass::TakeSIText(), "x = 4");
}

/* Bad strings are refused with a message and never read past their end.   */
TEST_F(Road, BadParamStringsAreRefused)
{
    struct Case {
        const char *Str;
        const char *Msg;
    };
    // The messages count parameters from 1 while Defaults counts from 0: the faulty Rx is
    // parameter 2 but would go to Defaults[1]. The V case has two numbers where three are needed.
    const Case Cases[] = {
        {"Gunquoted;", "quoted text expected"},
        {"G\"never closed", "unterminated quoted text"},
        {"G\"ok\";Rx;", "number expected for parameter 2"},
        {"G\"ok\";I4;", "item 'I' does not fit parameter 2"},
        {"G\"ok\";R1;R1;V1 2;", "three numbers expected"},
        {"G\"ok\";R1;R1;V1 2 3;Ifoo;", "integer expected"},
    };
    for (const Case &C : Cases) {
        VrnMdlrFuncInfoClass FI(Plane->FuncId, nullptr);
        TestLog().Log.clear();
        EXPECT_FALSE(VrnMdlrClass::DecodeParams(Plane, C.Str, &FI)) << C.Str;
        EXPECT_NE(TestLog().Log.find(C.Msg), std::string::npos) << C.Str << ": " << TestLog().Log;
    }
    // The text is properly closed, so its length of 600 characters is the only reason left for
    // refusing it.
    std::string Long = "G\"" + std::string(600, 'a') + "\";";
    VrnMdlrFuncInfoClass FI(Plane->FuncId, nullptr);
    EXPECT_FALSE(VrnMdlrClass::DecodeParams(Plane, Long.c_str(), &FI));
    /* An unknown letter is passed over with a warning; the rest still reads. */
    TestLog().Log.clear();
    // The unknown Z still uses up the first parameter's place, which is why R4 lands in
    // Defaults[1]. The string may also end early: the parameters after it get no item and the
    // decode still succeeds.
    EXPECT_TRUE(VrnMdlrClass::DecodeParams(Plane, "Z;R4;", &FI));
    EXPECT_NE(TestLog().Log.find("Undefined dependency string coding 'Z' detected and ignored\n"), std::string::npos);
    EXPECT_EQ(Real(Plane, 1), 4.0);
    Real(Plane, 1) = 1.0;
}

TEST_F(Road, EditingRerunsWithTheStoredValues)
{
    std::string Edited = Scene.SetParamObject("Edited", "FVRN_MDLR_TEST_PLANE;G\"Edited\";R7;R0.5;V0 0 0;I5;B0;s2;C000;"
                                                        "f\"NONE\";t\"Arial\";G\"\";A0;E0;O\"NONE\";X1,1,2,0,0, 1;");
    TestLog().Log.clear();
    EXPECT_TRUE(VrnMdlrClass::EditObjectParams(Edited.c_str(), 2, false, 0, nullptr));
    // The commit line shows the decoded values in use: 7 from R7, 0.5 from R0.5 and order 5 from
    // I5. Events 5 and 2 of a panel session do not occur here.
    EXPECT_NE(TestLog().Log.find("[Plane]: event 1\n[Plane]: event 6\n"
                                 "[Plane]: commit 7 x 0.5, order 5, level 2\n"),
              std::string::npos)
        << TestLog().Log;
    /* The record now holds the edited values, so a panel reopens with them. */
    EXPECT_EQ(Real(Plane, 1), 7.0);
    // A choice parameter is one string, the options followed by a colon and the chosen number.
    // Decoding s2 changes the number and keeps the option names.
    EXPECT_STREQ((const char *)Plane->Defaults[6], "Uniform;Chord;Centripetal:2");
    EXPECT_STREQ((const char *)Plane->Defaults[7], "U:0;V:0;W:0");

    // Each row fails one step later than the row before: no object, then an unknown function, then
    // an unreadable value. A null Str means that no object is created and the bare name is looked
    // up.
    const struct {
        const char *Name, *Str, *Msg;
    } Bad[] = {
        {"Missing", nullptr, "Object parameters unavailable - cannot edit the object.\n"},
        {"NoFunc", "FVRN_MDLR_NOPE;R1;",
         "Failed to fetch object's creator function \"VRN_MDLR_NOPE\" - cannot edit the object.\n"},
        {"BadVals", "FVRN_MDLR_TEST_PLANE;G\"x\";Rzz;",
         "Failed to fetch object's parameters, in function \"VRN_MDLR_TEST_PLANE\" - cannot edit the object.\n"},
    };
    for (const auto &B : Bad) {
        std::string Name = B.Str != nullptr ? Scene.SetParamObject(B.Name, B.Str) : B.Name;
        TestLog().Log.clear();
        EXPECT_FALSE(VrnMdlrClass::EditObjectParams(Name.c_str(), 0, false, 1, nullptr)) << B.Name;
        EXPECT_NE(TestLog().Log.find(B.Msg), std::string::npos) << TestLog().Log;
    }
    /* Restore the record's values for the other cases. */
    RestoreRecord();
}

/* With the panel flag the panel opens on a context holding the decoded     */
/* values, and owns it from then on.                                        */
TEST_F(Road, EditingWithPanelOpensItOnTheDecodedValues)
{
    /* The headless host opens no panel: the context comes back to the   */
    /* caller, who frees it.                                               */
    std::string Edited = Scene.SetParamObject("Edited", "FVRN_MDLR_TEST_PLANE;G\"Edited\";R3;R4;V0 0 0;I6;B0;s2;C000;"
                                                        "f\"NONE\";t\"Arial\";G\"\";A0;E0;O\"NONE\";X1,1,2,0,0, 1;");
    EXPECT_TRUE(VrnMdlrClass::EditObjectParams(Edited.c_str(), 0, true, 1, nullptr));
    ASSERT_EQ(Host.PanelsAsked.size(), 1u);
    EXPECT_EQ(Host.PanelsAsked[0].FuncId, Plane->FuncId);
    EXPECT_EQ(Host.PanelsAsked[0].ObjName, Edited);
    EXPECT_EQ(Host.PanelsAsked[0].CmdText, Edited);
    EXPECT_EQ(Host.PanelsAsked[0].EditFlag, 1);
    // Taken from the third number of the stored X1,1,2,0,0, 1.
    EXPECT_EQ(Host.PanelsAsked[0].NegateState, 2);
    EXPECT_EQ(Real(Plane, 1), 3.0);
    EXPECT_EQ(Real(Plane, 2), 4.0);
    EXPECT_EQ(Int(Plane, 4), 6);
    /* Restore the record's values for the other cases. */
    RestoreRecord();
}

/* Every kind of item through the stored string and back: the plane covers  */
/* G R V I B s C f t A E O, the kinds function U c M S T P H and a         */
/* directory (written as a file item with its filter part).                 */
TEST(ParamString, EveryItemLetterRoundTrips)
{
    // Runs without the Road fixture, so it must load the functions, find its record and put the
    // record's values back by itself.
    LoadLog();
    VrnMdlrFuncTableStruct *K = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_KINDS");
    ASSERT_NE(K, nullptr);
    // The literal is split before the e because a hex escape takes in every hex digit that
    // follows, and \x9fe would be read as one character. The text is UTF-8 with characters of two
    // and three bytes, plus escaped quotes.
    const std::string Written = "FVRN_MDLR_TEST_KINDS;U\"Gr\xc3\xbc\xc3\x9f"
                                "e \\\"\xe4\xb8\x96\\\"\";"
                                "c2,255 0 0,0 0 255;M4;S3;T2;P1;H1;f\"/tmp/out,/tmp/out\";X0,0,0,0,0, 1;";
    // Encodes whatever the record holds at the moment, through a new context each time. A null
    // result becomes an empty string, so a failed encode shows as a mismatch and not as a crash.
    auto Encode = [&] {
        VrnMdlrFuncInfoClass FI(K->FuncId, nullptr);
        FI.InitFlags(K->Flags, nullptr);
        VrnMdlrClass::InitParamVals(K, &FI);
        char *Str = VrnMdlrClass::EncodeParams(&FI);
        std::string S = Str != nullptr ? Str : "";
        std::free(Str);
        return S;
    };
    EXPECT_EQ(Encode(), Written);

    /* Other values decode into the variables and encode as written. */
    const std::string Other = "U\"plain\";c1,10 20 30;M7;S8;T9;P2;H2;f\"/var/x,/var/x\";X0,0,0,0,0, 1;";
    VrnMdlrFuncInfoClass FI(K->FuncId, nullptr);
    ASSERT_TRUE(VrnMdlrClass::DecodeParams(K, Other.c_str(), &FI));
    EXPECT_STREQ((const wchar_t *)K->Defaults[0], L"plain");
    const auto *Map = (const VrnDspColorMapStruct *)K->Defaults[1];
    // The decoded map replaces the former two colours; a decode that appended would give three.
    ASSERT_EQ(Map->Colors.size(), 1u);
    EXPECT_EQ(Map->Colors[0].Red, 10);
    EXPECT_EQ(Map->Colors[0].Blue, 30);
    EXPECT_STREQ((const char *)K->Defaults[6], "Top;Middle;Leaf:2");
    EXPECT_EQ(Encode(), "FVRN_MDLR_TEST_KINDS;" + Other);
    ASSERT_TRUE(VrnMdlrClass::DecodeParams(K, Written.c_str() + Written.find(';') + 1, &FI));
    EXPECT_EQ(Encode(), Written);

    /* Broken colour maps and items of another kind are refused. */
    struct Case {
        // A count that is missing and one that is far too large give the same message. In c2,1 2 3
        // the second colour is absent, and in 1 2 300 the last component is above 255.
        const char *Str, *Msg;
    } Bad[] = {
        {"U\"a\";cx;", "Length of color map list expected and was not found.\n"},
        {"U\"a\";c99999999;", "Length of color map list expected and was not found.\n"},
        {"U\"a\";c2,1 2 3;", "color 2 of the color map is not three numbers"},
        {"U\"a\";c1,1 2 300;", "color 1 of the color map is not three numbers"},
        {"c0;", "item 'c' does not fit parameter 1"},
        {"U\"a\";U\"b\";", "item 'U' does not fit parameter 2"},
    };
    for (const Case &C : Bad) {
        TestLog().Log.clear();
        EXPECT_FALSE(VrnMdlrClass::DecodeParams(K, C.Str, &FI)) << C.Str;
        EXPECT_NE(TestLog().Log.find(C.Msg), std::string::npos) << C.Str << ": " << TestLog().Log;
    }
    // The first Encode of this test expects the registered values, so they have to be back in the
    // record when the test ends, for instance when tests are repeated in one process.
    ASSERT_TRUE(VrnMdlrClass::DecodeParams(K, Written.c_str() + Written.find(';') + 1, &FI));
}
