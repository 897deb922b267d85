/* Host procedures through the host hooks, CTLPT, RESET, VARLIST and the
 * re-evaluation queue's limit. */
#include <vector>

#include "TarvexTestInterpHost.h"
#include "interp_fixture.h"

// These tests cover what the interpreter shares with its surroundings: objects handed to host
// hooks, the system variables that RESET restores, the variable listing and the queue of lines
// awaiting reevaluation. Scripts do the work through Run, and the results are read from the
// recorded hooks, the database or the log. Only the queue test bypasses the scripts and fills the
// queue directly.
TEST_F(InterpTest, ViewObjHandsCopiesToTheHost)
{
    TarvexTestInterpHooksClass Hooks;
    {
        // Scope ends with the inner block, but Hooks is declared outside it, so the recorded
        // objects can still be examined afterwards.
        TarvexTestInterpScope Scope(&Hooks);
        Run("p = point(1, 2, 3); viewobj(p); command_x = \"x\"; viewobj(command_x);");
        Run("vornstate(\"DoGraphics\", 0); viewobj(p); vornstate(\"DoGraphics\", 1); clntwrite(0, p);");
    }
    ASSERT_EQ(Hooks.Inserted.size(), 2u);
    for (const IPObjectStruct *PObj : Hooks.Inserted) {
        // A null Pnext shows that the object came alone, without the rest of a chain.
        EXPECT_STREQ(PObj->ObjName, "P");
        EXPECT_EQ(PObj->Pnext, nullptr);
    }
    EXPECT_EQ(Var("P")->ObjType, IP_OBJ_POINT);
}

TEST_F(InterpTest, ControlPoints)
{
    Run("a = ctlpt(E3, 1, 2, 3); b = ctlpt(P2, 2, 4, 6); c = ctlpt(E1, 5);");
    IPObjectStruct *a = Var("A"), *b = Var("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->U.CtlPt.PtType, CAGD_PT_E3_TYPE);
    EXPECT_DOUBLE_EQ(a->U.CtlPt.Coords[1], 1);
    EXPECT_DOUBLE_EQ(a->U.CtlPt.Coords[3], 3);
    EXPECT_EQ(b->U.CtlPt.PtType, CAGD_PT_P2_TYPE);
    // The rational P types keep their weight in Coords[0]; the coordinates of both kinds start at
    // index 1.
    EXPECT_DOUBLE_EQ(b->U.CtlPt.Coords[0], 2);
    EXPECT_DOUBLE_EQ(b->U.CtlPt.Coords[2], 6);
    Run("d = a == ctlpt(E3, 1, 2, 3); e = a == b;");
    EXPECT_EQ(Num("D"), 1.0);
    EXPECT_EQ(Num("E"), 0.0);
}

TEST_F(InterpTest, ResetFreesEverythingAndRecreatesSystemVariables)
{
    Run("keep = 1; f = function(x): return = x; resolution = 5;");
    EXPECT_EQ(Num("RESOLUTION"), 5.0);
    Run("reset();");
    EXPECT_EQ(Var("KEEP"), nullptr);
    EXPECT_EQ(GlblUserFunctions, nullptr);
    EXPECT_EQ(Num("RESOLUTION"), 20.0);
    EXPECT_EQ(Num("POLY_MERGE_COPLANAR"), 1.0);
    IPObjectStruct *Axes = Var("AXES");
    ASSERT_NE(Axes, nullptr);
    EXPECT_EQ(IPPolyListLen(Axes->U.Pl), 4);
    EXPECT_EQ(Var("VIEW_MAT")->ObjType, IP_OBJ_MATRIX);
}

TEST_F(InterpTest, VarListNamesEveryVariable)
{
    Run("abc = 1;");
    // The heading and the entries are logged at different levels, so the position is noted here
    // and the log read twice, instead of using Run's result.
    std::size_t From = Sink.Entries.size();
    Run("varlist(0);");
    EXPECT_NE(Since(From, VRN_DSP_LOG_INTERP_WARN).find("VORN Interpreter objects:"), std::string::npos);
    std::string Out = Since(From, VRN_DSP_LOG_INTERP_INFO);
    EXPECT_NE(Out.find("Object \"ABC\", type \"numeric\".\n"), std::string::npos) << Out;
    EXPECT_NE(Out.find("Object \"RESOLUTION\""), std::string::npos) << Out;
}

TEST_F(InterpTest, FullQueueReportsAndEmpties)
{
    for (int i = 0; i < 1000; i++)
        InptPrsrQueueLine("never = 1;");
    // A full queue discards the waiting lines instead of running them, so nothing is pending and
    // NEVER is not created, while new input still works.
    EXPECT_NE(Status().find("Reevaluation input line queue is full"), std::string::npos) << Status();
    EXPECT_FALSE(InptPrsrInputPending());
    Run("after = 1;");
    EXPECT_EQ(Var("NEVER"), nullptr);
    EXPECT_EQ(Num("AFTER"), 1.0);
}

TEST_F(InterpTest, PropagatedNamesBecomeVisibleVariables)
{
    Run("vornstate(\"PropagateNames\", 1); vornstate(\"HierarchyVisible\", 1); grp = list(1, point(0, 0, 1));");
    IPObjectStruct *g = Var("GRP");
    ASSERT_NE(g, nullptr);
    IPObjectStruct *m = IPListObjectGet(g, 1);
    // This has to be a fatal check, because the name is used for the lookup that follows.
    ASSERT_NE(m->ObjName, nullptr);
    IPObjectStruct *Visible = Var(m->ObjName);
    ASSERT_NE(Visible, nullptr) << m->ObjName;
    // The variable found by that name is a separate object, not the list's own member.
    EXPECT_NE(Visible, m);
    EXPECT_EQ(Visible->ObjType, IP_OBJ_POINT);
}
