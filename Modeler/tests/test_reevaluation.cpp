/* Re-evaluating the objects made from a changed object: the scene orders
   them by level, the modeller re-runs each from its parameter string. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MdlrTestSupport.h"
#include "TarvexMdlrDll.h"
#include "VrnDspAttrIds.h"
#include "VrnDspDbObject.h"
#include "VrnDspDependencies.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

// Fixture that builds small dependency graphs in a scene of its own. Add() makes the nodes,
// MadeFrom() links them, and Runs() reads back from the log which objects were re-run, and in what
// order.
struct Reevaluation : testing::Test {
    void SetUp() override
    {
        LoadLog();
        Folder = Scene.DB.ActiveScene->GeomRoot;
    }
    VrnDspDbObjectClass *Add(const char *Name)
    {
        // The point's coordinates do not matter; the tests follow names, links and levels, not
        // shapes.
        auto *n =
            new VrnDspDbObjectClass(IPGenPtObject(Name, 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, Folder, false, false);
        EXPECT_TRUE(Folder->AddChild(n, false));
        return n;
    }
    /* Made is the chain function's result from Src.                        */
    void MadeFrom(VrnDspDbObjectClass *Made, std::initializer_list<VrnDspDbObjectClass *> Srcs)
    {
        // For D made from B and C this builds FVRN_MDLR_TEST_CHAIN;G"D";O"B";O"C";R2; and the
        // closing X item.
        std::string Params = std::string("FVRN_MDLR_TEST_CHAIN;G\"") + Made->GetName(true) + "\";";
        for (VrnDspDbObjectClass *s : Srcs) {
            Params += std::string("O\"") + s->GetName(true) + "\";";
            // The link is stored on the source under the name of the made object, so an update can
            // walk from a changed object to its dependents. The O items hold the opposite
            // direction; both are needed.
            VrnDspAddDependent(s->Obj, Made->GetName(true));
        }
        // The chain function takes two objects, so a single source is padded with NONE to keep the
        // later items in their places.
        if (Srcs.size() < 2)
            Params += "O\"NONE\";";
        Params += "R2;X0,0,0,0,0, 1;";
        AttrIDSetObjectStrAttrib(Made->Obj, VRN_DSP_ATTR_PARAM_STRING, Params.c_str());
    }
    /* The re-evaluation lines the chain function printed, in order.       */
    static std::vector<std::string> Runs()
    {
        std::vector<std::string> Out;
        const std::string &L = TestLog().Log;
        // "reeval " is 7 characters long, so the text starts at p + 7 and the same 7 come off the
        // length up to the newline. The p++ steps past the current match; without it find() would
        // return the same one forever.
        for (size_t p = 0; (p = L.find("reeval ", p)) != std::string::npos; p++)
            Out.push_back(L.substr(p + 7, L.find('\n', p) - p - 7));
        return Out;
    }

    static std::string Run(const VrnDspDbObjectClass *n, int Level)
    {
        return std::string(n->GetName(true)) + " level " + std::to_string(Level);
    }

    /* The scene is a real database's; the modeller re-runs each dependent. */
    MdlrSceneStruct Scene;
    VrnDspDbObjectClass *Folder = nullptr;
};

} // namespace

TEST_F(Reevaluation, ChainRunsOnceEachInLevelOrder)
{
    VrnDspDbObjectClass *A = Add("A"), *C = Add("C"), *B = Add("B"); /* C listed first. */
    MadeFrom(B, {A});
    MadeFrom(C, {B});
    TestLog().Log.clear();
    EXPECT_TRUE(A->UpdateDependents(0));
    // A starts at level 0, so B runs at 1 and C at 2. Following the order of creation would run C
    // before B was renewed.
    EXPECT_EQ(Runs(), (std::vector<std::string>{Run(B, 1), Run(C, 2)})) << TestLog().Log;
}

TEST_F(Reevaluation, DiamondRunsTheJoinOnceAfterBothSides)
{
    VrnDspDbObjectClass *D = Add("D"), *A = Add("A"), *C = Add("C"), *B = Add("B");
    MadeFrom(B, {A});
    MadeFrom(C, {A});
    MadeFrom(D, {B, C});
    TestLog().Log.clear();
    EXPECT_TRUE(A->UpdateDependents(0));
    std::vector<std::string> R = Runs();
    ASSERT_EQ(R.size(), 3u) << TestLog().Log;
    // D is reached through both B and C but must run once, at level 2, after both its sources.
    EXPECT_EQ(R[2], Run(D, 2));
    // B and C do not depend on each other, so either may come first.
    EXPECT_TRUE((R[0] == Run(B, 1) && R[1] == Run(C, 1)) || (R[0] == Run(C, 1) && R[1] == Run(B, 1))) << TestLog().Log;
}

TEST_F(Reevaluation, NodeWithoutParametersIsNotEdited)
{
    VrnDspDbObjectClass *A = Add("A");
    TestLog().Log.clear();
    EXPECT_FALSE(VrnMdlrClass::EditObjectParams(A, 0, false, 1, nullptr));
    // The cast selects the overload that takes a node; there is another that takes an object name.
    EXPECT_FALSE(VrnMdlrClass::EditObjectParams((VrnDspDbObjectClass *)nullptr, 0, false, 1, nullptr));
    EXPECT_EQ(TestLog().Log, "Object parameters unavailable - cannot edit the object.\n"
                             "Object parameters unavailable - cannot edit the object.\n");
}

/* The plug-in's object services find an object's node and act on it.      */
TEST_F(Reevaluation, ObjectServicesActOnTheObjectsNode)
{
    VrnDspDbObjectClass *A = Add("A"), *B = Add("B");
    MadeFrom(B, {A});
    VrnMdlrFuncInfoClass FI(VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_CHAIN")->FuncId, nullptr);
    TestLog().Log.clear();
    // The 3 is the level handed on to the chain function, which prints it in its log line.
    EXPECT_TRUE(TarvexMdlrDllEditObjectGeometry(&FI, B->Obj, 3, false, true));
    EXPECT_EQ(Runs(), std::vector<std::string>{Run(B, 3)}) << TestLog().Log;

    EXPECT_TRUE(TarvexMdlrDllSetObjectSaveable(&FI, B->Obj, false, false));
    EXPECT_TRUE(TarvexMdlrDllSetObjectSelectable(&FI, A->Obj, false, true));
    EXPECT_EQ(B->Saveable, 0);
    EXPECT_EQ(A->Selectable, 0);
    EXPECT_EQ(B->Selectable, 1);
    EXPECT_TRUE(TarvexMdlrDllSetObjectVisible(&FI, A->Obj, false));
    EXPECT_EQ(A->CurrentProps.Visible.Value, 0);
    EXPECT_EQ(B->CurrentProps.Visible.Value, 1);

    /* An object without a node: the status says so, nothing changes.      */
    IPObjectStruct *Loose = IPGenPtObject("LOOSE", 0, 0, 0, nullptr);
    TestLog().Log.clear();
    // The return value is true even though no node is found; the failure shows only in the log,
    // after the function's name in brackets.
    EXPECT_TRUE(TarvexMdlrDllSetObjectVisible(&FI, Loose, true));
    EXPECT_TRUE(TarvexMdlrDllEditObjectGeometry(&FI, Loose, 0, false, true));
    EXPECT_EQ(TestLog().Log, "[Chain]: VrnMdlrClass::SetObjectVisible: Cannot find object."
                             "[Chain]: VrnMdlrClass::EditObjectGeometry: Cannot find object.");
    // Still 0 from the call on A above, although true was asked for Loose.
    EXPECT_EQ(A->CurrentProps.Visible.Value, 0);
    // Loose was never put into a node, so the test frees it itself.
    IPFreeObject(Loose);
}
