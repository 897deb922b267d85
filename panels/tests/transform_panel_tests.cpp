/* The precise transformation panel in the main window on the test X      */
/* server: exact rotations and scales applied to the selection and read  */
/* back, uniform scaling, lights, key-frame editing and its confirmation, */
/* and the dependency panel's Close button.                              */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspAnimGraph.h"
#include "VrnDspAnimMngr.h"
#include "VrnDspDbObjectLight.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspPanelDependency.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspSceneHost.h"
#include "VrnDspTransCtrlr.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// Fixture built anew in each test: a live main window plus helpers that look the panel up through
// the frame at every call. Child, Press, Choose and MakeCurrent dereference Panel() unchecked, so
// a test has to assert that the panel exists before it uses them.
struct PanelFrame : FrameHolder {
    /* Views: the arrangement of them (0 none).                             */
    explicit PanelFrame(int Views = 0) : FrameHolder(Config(Views))
    {
        F->Initialize();
        // The simulated mouse and keys go to whatever window is in front and has the focus, so the
        // frame is raised and its pending events are handled before a test starts.
        F->Raise();
        Pump();
    }
    static VrnDspStartupConfigStruct Config(int Views)
    {
        VrnDspStartupConfigStruct Cfg = ViewsWindowConfig(Views);
        Cfg.TabWinWidth = 320;
        return Cfg;
    }
    VrnDBClass *DB() const { return F->SceneDB(); }
    std::string Log() { return PaneText(F, VrnDspFrameClass::PAGE_GENERAL); }
    /* A unit square polygon around the origin, selected for 3D transformation. */
    VrnDspDbObjectClass *Square(const char *Name)
    {
        IPVertexStruct *V = nullptr;
        const double P[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // Each new vertex is put in front of the chain V, so the loop runs from corner 3 down to 0
        // and the finished list reads 0, 1, 2, 3. The corners lie at -1 and 1 in the plane z = 0,
        // which makes the origin the centre of rotation.
        for (int i = 3; i >= 0; i--) {
            V = IPAllocVertex2(V);
            V->Coord[0] = P[i][0];
            V->Coord[1] = P[i][1];
            V->Coord[2] = 0;
        }
        IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
        // Tests that work on the selection set the transformation mode of the returned node
        // themselves.
        return DB()->PlaceGeometry(IPGenPolyObject(Name, Pl, nullptr), nullptr, -1, false);
    }
    VrnDspPanelPreciseTransformClass *Panel() const
    {
        // NULL when the frame has no such panel. Tests use this after OK and Cancel to see that
        // the panel has gone, since a pointer kept from before may then refer to a destroyed
        // window.
        return dynamic_cast<VrnDspPanelPreciseTransformClass *>(F->PanelOfType(VRN_DSP_PANEL_TRANSFORM));
    }
    /* Node's key-frame panel (animation mode), or NULL.                    */
    VrnDspPanelPreciseTransformClass *KeyFramePanel(VrnDspDbObjectClass *Node)
    {
        // True with a node asks for key-frame mode; the ordinary openings in these tests pass
        // false and a null node in the same places.
        F->OpenTransformPanel(3, true, Node, true);
        Pump();
        return Panel();
    }
    /* Node's key-frame panel with key frames at times 0, 1 and 2.        */
    VrnDspPanelPreciseTransformClass *ThreeKeyFramePanel(VrnDspDbObjectClass *Node)
    {
        VrnDspPanelPreciseTransformClass *P = KeyFramePanel(Node);
        if (P != nullptr) {
            // The key frame at time 0 is made from the object when the panel opens, so adding 1
            // and 2 gives three. A NULL panel is handed back for the test to assert on.
            P->AddKeyFrame(Node, 1);
            P->AddKeyFrame(Node, 2);
        }
        return P;
    }
    /* Row becomes the current key frame, as a click on it makes it.       */
    void MakeCurrent(int Row)
    {
        // A list change takes two steps: SetUpdateSource records which row changed and how, then
        // IntermediateUpdate acts on that report. The report is used up by the update, so it has
        // to be set again before the next one.
        Panel()->SetUpdateSource(Row, VRN_DSP_LIST_ROW_CURRENT, 0);
        Panel()->IntermediateUpdate(Panel()->KeyFrameList(), true, 2, 0);
    }
    template <typename T> T *Child(int Id) const { return dynamic_cast<T *>(Panel()->FindWindow(Id)); }
    void Press(int Id)
    {
        // The click is sent straight to the button's handlers, without the mouse, and is handled
        // before ProcessEvent returns. The panel may be gone by then (20016 closes it), so nothing
        // after that line touches it.
        wxCommandEvent E(wxEVT_BUTTON, Id);
        E.SetEventObject(Panel()->FindWindow(Id));
        Panel()->FindWindow(Id)->GetEventHandler()->ProcessEvent(E);
        Pump();
    }
    void Choose(int RadioId)
    {
        auto *R = Child<wxRadioButton>(RadioId);
        // SetValue changes the button without sending an event, so the event is sent by hand for
        // the panel to switch its mode.
        R->SetValue(true);
        wxCommandEvent E(wxEVT_RADIOBUTTON, RadioId);
        E.SetEventObject(R);
        R->GetEventHandler()->ProcessEvent(E);
    }
};

/* Where the node's full matrix takes the point p. */
void Mapped(VrnDspDbObjectClass *Node, const double p[3], double Out[3])
{
    // Points are row vectors, multiplied from the left, so the translation sits in the last row of
    // the matrix: M[3][0] is the shift along x.
    VrnMatType M;
    Node->GetObjectMatrix(M);
    VrnPtType P = {p[0], p[1], p[2]};
    MatMultPtby4by4(Out, P, M);
}

} // namespace

// Control ids used in this file: 20001 to 20003 rotation, 20004 to 20006 translation, 20007 to
// 20009 scale, each in x, y, z order; 20011 to 20013 choose the mode in that order; 20014 applies,
// 20016 is OK and 20017 resets. In ReadValues, index 2 is the rotation about z in degrees, 4 the
// translation along y and 6 the scale.
TEST(TransformPanel, RotationAboutZIsAppliedAndReadBack)
{
    PanelFrame H;
    VrnDspDbObjectClass *Sq = H.Square("Sq");
    // The panel is not opened by the test: putting the node in transformation mode 3 has to bring
    // it up once the events are handled.
    VrnDspGetSceneHost()->SetObjectTransformMode(Sq, 3);
    Pump();
    VrnDspPanelPreciseTransformClass *P = H.Panel();
    ASSERT_NE(P, nullptr) << H.Log();
    EXPECT_TRUE(H.F->HasPageWithTitle("Trfm"));
    EXPECT_EQ(P->GetId(), 20000);
    EXPECT_EQ(P->Object(), Sq);
    EXPECT_TRUE(H.Child<wxRadioButton>(20011)->GetValue()) << "rotation is the mode at start";
    EXPECT_FALSE(H.Child<VrnDspWxRealSpinCtrlClass>(20004)->IsEnabled());
    H.Child<VrnDspWxRealSpinCtrlClass>(20003)->SetValueFromText("90");
    H.Press(20014);
    EXPECT_NEAR(P->ReadValues()[0], 0.0, 1e-9);
    EXPECT_NEAR(P->ReadValues()[2], 90.0, 1e-9);
    EXPECT_NEAR(P->ReadValues()[6], 1.0, 1e-9);
    const double X[3] = {1, 0, 0};
    double Y[3];
    Mapped(Sq, X, Y);
    // A quarter turn takes (1, 0, 0) to (0, 1, 0). A turn the other way would give (0, -1, 0), so
    // this also fixes the direction of positive angles.
    EXPECT_NEAR(Y[0], 0.0, 1e-9);
    EXPECT_NEAR(Y[1], 1.0, 1e-9) << "about the square's centre, the origin";

    /* Translate mode moves; "Rst Crnt Mat" brings back the opening matrix. */
    H.Choose(20012);
    EXPECT_TRUE(H.Child<VrnDspWxRealSpinCtrlClass>(20004)->IsEnabled());
    EXPECT_FALSE(H.Child<VrnDspWxRealSpinCtrlClass>(20001)->IsEnabled());
    EXPECT_FALSE(H.Child<wxRadioButton>(20011)->GetValue());
    // The square is already turned by 90 degrees. A shift of 2 along its own turned y axis would
    // be (-2, 0, 0) and read back as 0 here, so the expected 2 means a shift along the world's y
    // axis.
    H.Child<VrnDspWxRealSpinCtrlClass>(20005)->SetValueFromText("2");
    H.Press(20014);
    EXPECT_NEAR(P->ReadValues()[4], 2.0, 1e-9);
    // Both the rotation and the later translation must vanish, which tells a reset to the opening
    // matrix from an undo of the last step.
    H.Press(20017);
    EXPECT_NEAR(P->ReadValues()[2], 0.0, 1e-9);
    EXPECT_NEAR(P->ReadValues()[4], 0.0, 1e-9);

    /* OK ends the transformation: the selection is cleared, the panel goes. */
    H.Press(20016);
    Pump();
    // P must not be used from here on, as its window is closed. The selection list, the node's own
    // state and the controller are separate records of one transformation, and all three have to
    // be cleared.
    EXPECT_EQ(H.Panel(), nullptr);
    EXPECT_TRUE(H.DB()->TransformSelection.empty());
    EXPECT_EQ(Sq->SelectionState, 0);
    EXPECT_EQ(H.DB()->GetTransformContext()->Controller, nullptr);
    EXPECT_FALSE(H.F->HasPageWithTitle("Trfm"));

    /* OK also closes a panel that has nothing left to transform.         */
    H.F->OpenTransformPanel(3, false, nullptr, false);
    Pump();
    ASSERT_NE(H.Panel(), nullptr);
    ASSERT_TRUE(H.DB()->TransformSelection.empty());
    H.Press(20016);
    Pump();
    EXPECT_EQ(H.Panel(), nullptr);
    EXPECT_FALSE(H.F->HasPageWithTitle("Trfm"));
}

TEST(TransformPanel, UniformScaleCopiesTheTypedValue)
{
    PanelFrame H;
    VrnDspDbObjectClass *Sq = H.Square("Sq");
    VrnDspGetSceneHost()->SetObjectTransformMode(Sq, 3);
    Pump();
    ASSERT_NE(H.Panel(), nullptr);
    // The uniform tick box is expected to be enabled in scale mode, so the mode is chosen before
    // it is looked at.
    H.Choose(20013);
    auto *Uniform = dynamic_cast<wxCheckBox *>(H.Panel()->FindWindowByLabel("Uniform Scale"));
    ASSERT_NE(Uniform, nullptr);
    EXPECT_TRUE(Uniform->IsEnabled());
    /* The table's tooltips, on a field and on the label beside it.         */
    EXPECT_EQ(Uniform->GetToolTipText(), "Check to scale uniformly: changing one scale factor sets the other two.");
    EXPECT_EQ(H.Child<VrnDspWxRealSpinCtrlClass>(20008)->GetToolTipText(), "Scale factor along the Y axis.");
    // FindWindowByLabel is static and searches all windows unless it gets a parent. A label as
    // short as "Y:" may occur in other groups too, so the search is held to the parent of the
    // scale field.
    auto *YLabel =
        dynamic_cast<wxStaticText *>(H.Panel()->FindWindowByLabel("Y:", H.Child<wxWindow>(20008)->GetParent()));
    ASSERT_NE(YLabel, nullptr);
    EXPECT_EQ(YLabel->GetToolTipText(), "Scale factor along the Y axis.");
    // Ticking from code sends no event, so the panel has to look at the box when a value is typed,
    // not when the box is clicked.
    Uniform->SetValue(true);
    auto *Y = H.Child<VrnDspWxRealSpinCtrlClass>(20008);
    Y->SetFocus();
    // With the old text selected the typed digit replaces it; otherwise "2" would be inserted into
    // what is there. Real keystrokes are used because the copying has to follow from typing in the
    // field.
    Y->SelectAll();
    Pump();
    wxUIActionSimulator Sim;
    Sim.Text("2");
    Pump();
    EXPECT_DOUBLE_EQ(Y->GetRealValue(), 2.0);
    EXPECT_DOUBLE_EQ(H.Child<VrnDspWxRealSpinCtrlClass>(20007)->GetRealValue(), 2.0);
    EXPECT_DOUBLE_EQ(H.Child<VrnDspWxRealSpinCtrlClass>(20009)->GetRealValue(), 2.0);
    H.Press(20014);
    // The fields agreeing is not enough: the value has to reach the matrix through Apply as well.
    EXPECT_NEAR(H.Panel()->ReadValues()[6], 2.0, 1e-9);

    /* Without the tick each field keeps its own value.                    */
    Uniform->SetValue(false);
    H.Child<VrnDspWxRealSpinCtrlClass>(20009)->SetValueFromText("3");
    EXPECT_DOUBLE_EQ(Y->GetRealValue(), 2.0);
}

TEST(TransformPanel, ALightHasOnlyTranslationAndApplyTranslatesIt)
{
    PanelFrame H;
    VrnDspDbObjectClass *Light = nullptr;
    std::vector<VrnDspDbObjectClass *> All;
    H.DB()->ActiveScene->CollectAll(All);
    for (VrnDspDbObjectClass *n : All)
        if (n->Kind == VRN_DSP_KIND_LIGHTS && !n->IsFolder && n->Obj != nullptr)
            Light = n;
    ASSERT_NE(Light, nullptr) << "the default scene has its light source";
    // The selection is made directly in the database and the panel opened by hand, in contrast to
    // the tests that go through SetObjectTransformMode.
    H.DB()->SetObjectSelectState(Light, 3);
    H.F->OpenTransformPanel(3, false, nullptr, true);
    ASSERT_NE(H.Panel(), nullptr);
    // For a light the rotation and scale fields and the mode buttons must be missing altogether,
    // not just disabled.
    for (int Id : {20001, 20002, 20003, 20007, 20008, 20009, 20011, 20012, 20013})
        EXPECT_EQ(H.Panel()->FindWindow(Id), nullptr) << Id;
    const double Origin[3] = {0, 0, 0};
    double Before[3], After[3];
    // The light's position is taken before and after, so the test holds wherever the default scene
    // puts it.
    Mapped(Light, Origin, Before);
    H.Child<VrnDspWxRealSpinCtrlClass>(20004)->SetValueFromText("1.5");
    H.Press(20014);
    Mapped(Light, Origin, After);
    EXPECT_NEAR(After[0] - Before[0], 1.5, 1e-9);
}

TEST(TransformPanel, KeyFramesAreEditedInTheListAndOkWithOneAsksFirst)
{
    PanelFrame H;
    VrnDspDbObjectClass *Sq = H.Square("Sq");
    H.F->OpenTransformPanel(3, true, Sq, true);
    Pump();
    VrnDspPanelPreciseTransformClass *P = H.Panel();
    ASSERT_NE(P, nullptr) << H.Log();
    EXPECT_TRUE(P->InAnimationMode());
    EXPECT_TRUE(H.F->HasPageWithTitle("AnTr"));
    EXPECT_TRUE(H.F->KeyFrameEditing());
    VrnDspPanelMdlrListClass *List = P->KeyFrameList();
    ASSERT_NE(List, nullptr);
    ASSERT_EQ(P->KeyFrameRecord()->KeyFrames.GetNumItems(), 1) << "the first key frame comes from the object";
    EXPECT_EQ(List->GetNumberRows(), 1);
    EXPECT_EQ(List->GetRowLabelValue(0), "0.00");

    /* The only key frame cannot be deleted.                               */
    List->SetCurrentRow(0);
    EXPECT_TRUE(List->HandleKey('d', false, false));
    EXPECT_EQ(P->KeyFrameRecord()->KeyFrames.GetNumItems(), 1);
    EXPECT_NE(H.Log().find("Cannot remove last key frame.\n"), std::string::npos);

    /* OK with one key frame asks first; the default answer returns.       */
    testing::internal::CaptureStderr();
    P->CommitAndClose();
    std::string Err = testing::internal::GetCapturedStderr();
    EXPECT_NE(Err.find("Cannot create animation with less than two key-frames."), std::string::npos) << Err;
    ASSERT_EQ(H.Panel(), P) << "the panel stays open";

    /* 'c' adds the next key frame one time unit later; an edited cell      */
    /* replaces its key frame.                                              */
    List->SetCurrentRow(0);
    EXPECT_TRUE(List->HandleKey('c', false, false));
    ASSERT_EQ(P->KeyFrameRecord()->KeyFrames.GetNumItems(), 2);
    EXPECT_NE(H.Log().find("Key frame added to new animation at time 1.000000.\n"), std::string::npos) << H.Log();
    EXPECT_EQ(List->GetNumberRows(), 2);
    /* The report is taken once: an update without a new one adds nothing.  */
    P->IntermediateUpdate(List, true, 2, 0);
    EXPECT_EQ(P->KeyFrameRecord()->KeyFrames.GetNumItems(), 2);
    EXPECT_TRUE(P->EnableIntermediateUpdate(false)) << "always on";
    EXPECT_TRUE(P->EnableIntermediateUpdate(true));
    EXPECT_TRUE(P->IsWeightIndependent());
    // SetCellValue changes the text in the grid alone; the record follows when the edit is
    // reported and the update runs. Column 2 is the rotation about z.
    List->SetCellValue(1, 2, "45");
    P->SetUpdateSource(1, VRN_DSP_LIST_CELL_EDITED, 0);
    P->IntermediateUpdate(List, true, 2, 0);
    EXPECT_DOUBLE_EQ(P->KeyFrameRecord()->KeyFrames[1].RotZ, 45.0);

    /* Cancel puts the object back and closes.                             */
    VrnMatType Before;
    Sq->GetObjectMatrix(Before);
    P->CancelAndClose();
    Pump();
    EXPECT_EQ(H.Panel(), nullptr);
    EXPECT_FALSE(H.F->KeyFrameEditing());
    const double X[3] = {1, 0, 0};
    double Y[3];
    // With the object back in its place (1, 0, 0) maps to itself; a 45 degree turn left on it
    // would give about (0.707, 0.707, 0).
    Mapped(Sq, X, Y);
    EXPECT_NEAR(Y[0], 1.0, 1e-9);
    EXPECT_NEAR(Y[1], 0.0, 1e-9);
}

TEST(TransformPanel, OkWithTwoKeyFramesStoresTheAnimation)
{
    PanelFrame H;
    VrnDspDbObjectClass *Sq = H.Square("Sq");
    VrnDspPanelPreciseTransformClass *P = H.KeyFramePanel(Sq);
    ASSERT_NE(P, nullptr);
    P->AddKeyFrame(Sq, 1);
    ASSERT_EQ(P->KeyFrameRecord()->KeyFrames.GetNumItems(), 2);
    /* A second key frame at a time the record has is refused.             */
    P->KeyFrameList()->SetCellValue(1, 0, "5");
    // The row label holds the key frame's time. Setting it to "0.00" makes row 1 claim the time of
    // row 0, so the edit must be refused and the stored time stay 1.
    P->KeyFrameList()->SetRowLabelValue(1, "0.00");
    P->SetUpdateSource(1, VRN_DSP_LIST_CELL_EDITED, 0);
    P->IntermediateUpdate(P->KeyFrameList(), true, 2, 0);
    EXPECT_NE(H.Log().find("Key frame already defined for time=0.000000.\n"), std::string::npos) << H.Log();
    EXPECT_DOUBLE_EQ(P->KeyFrameRecord()->KeyFrames[1].Time, 1.0);
    // No manager exists before OK, so the one found further down was opened by storing the
    // animation.
    ASSERT_EQ(H.F->AnimMngr(), nullptr);
    P->CommitAndClose();
    Pump();
    EXPECT_EQ(H.Panel(), nullptr);
    VrnDspKeyFrameAnimStruct *Stored = VrnDspDbObjectClass::GetKeyFrames(Sq);
    ASSERT_NE(Stored, nullptr);
    EXPECT_EQ(Stored->KeyFrames.GetNumItems(), 2);
    // The record returned by GetKeyFrames belongs to the caller and is freed here, after its last
    // use.
    VrnDspKeyFrameAnimRecordFree(Stored);
    /* The animations manager shows the new animation of the object.       */
    ASSERT_NE(H.F->AnimMngr(), nullptr);
    EXPECT_EQ(H.F->OuterManager().GetPane(H.F->AnimMngr()).caption,
              std::string("Animations Manager for ") + Sq->GetName() + " (Single Object view mode)");
    ASSERT_NE(H.F->AnimMngr()->Graph(), nullptr);
    EXPECT_EQ(H.F->AnimMngr()->Graph()->GetCurveNames(), std::vector<std::string>{"Transform"});
}

TEST(TransformPanel, TheCurrentKeyFrameIsShownInTheHighlightColour)
{
    PanelFrame H;
    VrnDspDbObjectClass *Sq = H.Square("Sq");
    VrnDspPanelPreciseTransformClass *P = H.ThreeKeyFramePanel(Sq);
    ASSERT_NE(P, nullptr);
    VrnDspKeyFrameAnimStruct *A = P->KeyFrameRecord();
    ASSERT_EQ(A->KeyFrameNodes.GetNumItems(), 3);
    // One digit for each pose in time order, read afresh at each call because deleting a key frame
    // shortens the array: "010" means that the middle one of three is marked.
    auto States = [&] {
        std::string S;
        for (int i = 0; i < A->KeyFrameNodes.GetNumItems(); i++)
            S += std::to_string(A->KeyFrameNodes[i]->HighlightState);
        return S;
    };
    H.MakeCurrent(1);
    EXPECT_EQ(States(), "010");
    H.MakeCurrent(2);
    EXPECT_EQ(States(), "001") << "the one before gets its own colour back";
    /* The marked key frame deleted: the next current one is marked alone. */
    P->KeyFrameList()->SetCurrentRow(2);
    EXPECT_TRUE(P->KeyFrameList()->HandleKey('d', false, false));
    ASSERT_EQ(A->KeyFrameNodes.GetNumItems(), 2);
    H.MakeCurrent(0);
    EXPECT_EQ(States(), "10");
    /* OK closes the panel with a key frame still marked.                  */
    testing::internal::CaptureStderr();
    P->CommitAndClose();
    testing::internal::GetCapturedStderr();
    Pump();
    EXPECT_EQ(H.Panel(), nullptr);
}

TEST(TransformPanel, ATimeTypedForTheSelectedKeyFrameMovesItInTimeOrder)
{
    PanelFrame H;
    VrnDspDbObjectClass *Sq = H.Square("Sq");
    VrnDspPanelPreciseTransformClass *P = H.ThreeKeyFramePanel(Sq);
    ASSERT_NE(P, nullptr);
    VrnDspKeyFrameAnimStruct *A = P->KeyFrameRecord();
    ASSERT_EQ(A->KeyFrames.GetNumItems(), 3);
    // The time field edits the current key frame, so one has to be current before anything is
    // typed.
    H.MakeCurrent(0);
    auto *Time = H.Child<VrnDspWxRealSpinCtrlClass>(VrnDspPanelPreciseTransformClass::ID_TIME);
    ASSERT_NE(Time, nullptr);
    EXPECT_EQ(Time->GetValue(), "0");
    // Return ends the entry. The pumps between the steps let the focus, the selection and the
    // typed text arrive in that order; keys sent too early could reach another window.
    auto TypeTime = [&](const char *Text) {
        Time->SetFocus();
        Time->SelectAll();
        Pump();
        wxUIActionSimulator Sim;
        Sim.Text(Text);
        Pump();
        Sim.Char(WXK_RETURN);
        Pump();
    };
    auto Times = [&] {
        std::string S;
        for (int i = 0; i < A->KeyFrames.GetNumItems(); i++)
            S += std::to_string(A->KeyFrames[i].Time).substr(0, 3) + " ";
        return S;
    };
    // The times 0, 1, 2 become 4, 1, 2 and must be sorted to 1, 2, 4, so the edited key frame goes
    // from index 0 to index 2.
    TypeTime("4");
    EXPECT_EQ(Times(), "1.0 2.0 4.0 ");
    EXPECT_EQ(P->KeyFrameList()->GetSelectedKeyFrame(), 2) << "the selection follows the key frame";
    /* A time another key frame has is refused and the old one shown.      */
    TypeTime("1");
    EXPECT_EQ(Times(), "1.0 2.0 4.0 ");
    EXPECT_EQ(Time->GetValue(), "4");
    testing::internal::CaptureStderr();
    P->CancelAndClose();
    testing::internal::GetCapturedStderr();
    Pump();
}

TEST(TransformPanel, AShiftClickedKeyFrameCarriesAControllerWhoseDragMovesThatPoseAlone)
{
    // One view is needed here because the controller is dragged in a 3D window; the default
    // arrangement has none.
    PanelFrame H(1);
    VrnDspDbObjectClass *Sq = H.Square("Sq");
    VrnDspPanelPreciseTransformClass *P = H.KeyFramePanel(Sq);
    ASSERT_NE(P, nullptr);
    gr::OglWindow *View = H.F->OglWindow(0);
    ASSERT_NE(View, nullptr);
    P->AddKeyFrame(Sq, 1);
    VrnDspPanelMdlrListClass *List = P->KeyFrameList();
    VrnDspKeyFrameAnimStruct *A = P->KeyFrameRecord();
    ASSERT_EQ(A->KeyFrames.GetNumItems(), 2);
    /* The second pose away from the object and its controller.            */
    List->SetCellValue(1, 3, "3");
    P->SetUpdateSource(1, VRN_DSP_LIST_CELL_EDITED, 0);
    P->IntermediateUpdate(List, true, 2, 0);
    ASSERT_DOUBLE_EQ(A->KeyFrames[1].TransX, 3.0);
    // Copied by value, since the record itself changes during the drag.
    const VrnDspKeyFrameStruct First = A->KeyFrames[0];
    VrnMatType ObjectBefore;
    Sq->GetObjectMatrix(ObjectBefore);

    wxUIActionSimulator Sim;
    auto ShiftClick = [&](int Row) {
        // The cell's rectangle is relative to the grid window, so its centre is turned into screen
        // coordinates for the mouse. Shift is released right after the click, or later clicks and
        // keys would be taken as shifted.
        wxRect R = List->CellToRect(Row, 0);
        Sim.MouseMove(List->GetGridWindow()->ClientToScreen(R.GetPosition() + wxPoint(R.width / 2, R.height / 2)));
        Pump();
        Sim.KeyDown(WXK_SHIFT);
        Sim.MouseClick();
        Sim.KeyUp(WXK_SHIFT);
        Pump();
    };
    ShiftClick(1);
    ASSERT_TRUE(List->HasRowController(1));
    EXPECT_FALSE(List->HasRowController(0));
    for (int c = 0; c < 7; c++)
        EXPECT_EQ(List->GetCellBackgroundColour(1, c), wxColour(225, 225, 25)) << c;
    ASSERT_EQ(H.DB()->ListControllers.size(), 1u);
    auto *Ctrlr = dynamic_cast<VrnDspDbObjTransCtrlrClass *>(H.DB()->ListControllers[0]);
    ASSERT_NE(Ctrlr, nullptr);
    EXPECT_EQ(Sq->SelectionState, 3) << "the object's own transformation stays";
    EXPECT_EQ(A->KeyFrameNodes[1]->SelectionState, 0) << "the pose is not put in the selection";

    /* The x handle of the pose's controller, dragged to the right.        */
    VrnDspDbObjectClass *Handle = nullptr;
    for (int i = 0; i < Ctrlr->NumChildren(); i++)
        if (Ctrlr->Child(i)->Obj != nullptr && std::string(Ctrlr->Child(i)->Obj->ObjName) == "TransScale_X")
            Handle = Ctrlr->Child(i);
    ASSERT_NE(Handle, nullptr);
    GMBBBoxStruct Box;
    ASSERT_NE(GMBBComputeBboxObject(Handle->Obj, &Box), nullptr);
    /* Three quarters out along it, between the plane squares and the end. */
    VrnPtType Mid = {Box.Min[0] + 0.75 * (Box.Max[0] - Box.Min[0]), Box.Min[1], Box.Min[2]}, World;
    // The handle's box is in the controller's coordinates, so the point goes through the
    // controller's matrix to the world before it is projected to the screen.
    VrnMatType M;
    Ctrlr->GetObjectMatrix(M);
    MatMultPtby4by4(World, Mid, M);
    /* Looking at the handle from above and in front (seen from straight   */
    /* above, the ring about y would lie over it), x to the right.         */
    const float Offset[3] = {0, -6, 10}, LookAt[3] = {static_cast<float>(World[0]), static_cast<float>(World[1]), 0};
    View->Camera->SetLookAt(Offset, LookAt, 0, 0, 1);
    H.F->RedrawAllWindows();
    Pump();
    double Scrn[3];
    ASSERT_TRUE(View->WorldToScreen(World, Scrn, false));
    wxPoint At(static_cast<int>(Scrn[0]), static_cast<int>(Scrn[1]));
    ASSERT_TRUE(View->GetScreenRect().Contains(At)) << At.x << " " << At.y;
    // The pointer is moved and the event handled before the button goes down, so the press starts
    // on the handle.
    Sim.MouseMove(At);
    Pump();
    Sim.MouseDown();
    Pump();
    // Six moves of 10 pixels, 60 in all, each handled by itself so that the view sees a drag and
    // not one jump.
    for (int k = 1; k <= 6; k++) {
        Sim.MouseMove(At + wxPoint(10 * k, 0));
        Pump();
    }
    Sim.MouseUp();
    Pump();

    /* The release re-read the pose: it moved along x only, the other key  */
    /* frame and the object stayed, and the controller went along.         */
    EXPECT_GT(A->KeyFrames[1].TransX, 3.05) << H.Log();
    EXPECT_NEAR(A->KeyFrames[1].TransY, 0.0, 1e-9);
    EXPECT_NEAR(A->KeyFrames[1].TransZ, 0.0, 1e-9);
    double Cell = 0;
    ASSERT_TRUE(List->GetCellValue(1, 3, &Cell));
    EXPECT_NEAR(Cell, A->KeyFrames[1].TransX, 1e-4) << "the row shows the new pose";
    EXPECT_DOUBLE_EQ(A->KeyFrames[0].TransX, First.TransX);
    VrnMatType ObjectAfter;
    Sq->GetObjectMatrix(ObjectAfter);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_DOUBLE_EQ(ObjectAfter[i][j], ObjectBefore[i][j]) << i << j;
    Ctrlr->GetObjectMatrix(M);
    EXPECT_NEAR(M[3][0], A->KeyFrames[1].TransX, 1e-6);

    /* A second Shift click takes the controller away, and the colour.     */
    ShiftClick(1);
    EXPECT_FALSE(List->HasRowController(1));
    EXPECT_TRUE(H.DB()->ListControllers.empty());
    EXPECT_NE(List->GetCellBackgroundColour(1, 0), wxColour(225, 225, 25));

    /* A key typed into the list deletes the current key frame; a letter  */
    /* does not go into the cell.                                           */
    wxRect R = List->CellToRect(1, 1);
    Sim.MouseMove(List->GetGridWindow()->ClientToScreen(R.GetPosition() + wxPoint(R.width / 2, R.height / 2)));
    Pump();
    // A plain click makes row 1 current and gives the list the keyboard. A grid normally opens its
    // cell editor on a typed letter, so the list has to take the 'd' first.
    Sim.MouseClick();
    Pump();
    Sim.Char('d');
    Pump();
    EXPECT_EQ(A->KeyFrames.GetNumItems(), 1);
    EXPECT_FALSE(List->IsCellEditControlEnabled());

    /* One left on a pose goes with the panel.                             */
    ShiftClick(0);
    ASSERT_TRUE(List->HasRowController(0));
    P->CancelAndClose();
    Pump();
    EXPECT_TRUE(H.DB()->ListControllers.empty());
}

TEST(DependencyPanel, TheCloseButtonRemovesThePanel)
{
    PanelFrame H;
    H.F->OpenDependencyPanel();
    Pump();
    ASSERT_NE(H.F->GetDependencyWindow(), nullptr);
    wxWindow *Panel = H.F->FindWindow(VrnDspPanelDependencyClass::ID_PANEL);
    ASSERT_NE(Panel, nullptr);
    auto *Close = dynamic_cast<wxButton *>(Panel->FindWindow(VrnDspPanelDependencyClass::ID_CLOSE));
    ASSERT_NE(Close, nullptr);
    EXPECT_EQ(Close->GetLabel(), "Close");
    wxUIActionSimulator Sim;
    // Five pixels in from the corner lies inside the button. The mouse is used here, so the button
    // has to be visible and reachable, not just wired to its handler.
    Sim.MouseMove(Close->GetScreenRect().GetLeft() + 5, Close->GetScreenRect().GetTop() + 5);
    Pump();
    Sim.MouseClick();
    Pump();
    // Panel and Close refer to closed windows from here on, so the frame is asked instead.
    EXPECT_EQ(H.F->GetDependencyWindow(), nullptr);
    EXPECT_FALSE(H.F->HasPageWithTitle("Dependency graph"));
    EXPECT_EQ(H.Log().find("Cannot close panel."), std::string::npos);
}
