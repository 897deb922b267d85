/* The animation control panel in a real main window: opening and its      */
/* refusals, the slider and the record, the save modes through the file   */
/* chooser with the numbering they start, closing (also from inside a     */
/* refresh), the manager's test opening and closing it, and Caps Lock in  */
/* the manager's graph view.                                                */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include <unistd.h>

#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>

#include "FrameTestSupport.h"
#include "GrOglWindow.h"
#include "TarvexTestChoosers.h"
#include "VrnDB.h"
#include "VrnDspAnimGraph.h"
#include "VrnDspAnimMngr.h"
#include "VrnDspAnimPlayback.h"
#include "VrnDspPanelAnimation.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "vorn/ip_obj.h"

namespace {

typedef VrnDspPanelAnimationClass P;

struct PanelFrame : FrameHolder {
    double Now = 0;
    PanelFrame() : FrameHolder(TestWindowConfig())
    {
        F->Initialize();
        Pump();
        F->AnimClock().Stopwatch = [this]() { return Now; };
    }
    VrnDspPanelAnimationClass *Open()
    {
        F->OpenAnimationPanel();
        Pump();
        return F->AnimationPanel();
    }
    /* The widget of kind T with that id (a label shares its field's).    */
    template <typename T> T *Widget(int Id) { return Find<T>(F->AnimationPanel(), Id); }
    template <typename T> static T *Find(wxWindow *In, int Id)
    {
        for (wxWindow *W : In->GetChildren()) {
            if (auto *Hit = dynamic_cast<T *>(W); Hit != nullptr && W->GetId() == Id)
                return Hit;
            if (T *Below = Find<T>(W, Id))
                return Below;
        }
        return nullptr;
    }
    VrnDspAnimPlaybackStruct &Rec() { return *F->AnimPlayback(); }
    /* A selection of a radio box as the user makes it.                     */
    void Choose(int Id, int Selection)
    {
        auto *Box = Widget<wxRadioBox>(Id);
        Box->SetSelection(Selection);
        wxCommandEvent E(wxEVT_RADIOBOX, Id);
        E.SetInt(Selection);
        E.SetEventObject(Box);
        Box->GetEventHandler()->ProcessEvent(E);
    }
    /* Redraws until playback stops (at most Limit steps).                  */
    int PlayOut(int Limit = 50)
    {
        int n = 0;
        for (; F->AnimClock().IsRunning() && n < Limit; n++) {
            Now += 0.1;
            F->RedrawAllWindows();
        }
        Pump();
        return n;
    }
};

/* What the main window's log pane gained while Do ran.                  */
std::string Logged(VrnDspFrameClass *F, const std::function<void()> &Do)
{
    std::string Before = PaneText(F, 0);
    Do();
    return PaneText(F, 0).substr(Before.size());
}

std::string TempName(const char *Name)
{
    return "/tmp/tarvex_panel_" + std::to_string(getpid()) + "_" + Name;
}

} // namespace

TEST(AnimPanel, OpensOnceNotDuringAnAnimationAndClosingDiscardsTheRecord)
{
    PanelFrame H;
    VrnDspFrameClass *F = H.F;
    VrnDspPanelAnimationClass *Panel = nullptr;
    EXPECT_EQ(Logged(F, [&] { Panel = H.Open(); }), "");
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(F->AnimClock().Panel, Panel) << "the clock refreshes the panel";
    ASSERT_NE(F->AnimPlayback(), nullptr);
    /* No animation in the scene: the range 0 to 1 by 0.001.               */
    EXPECT_EQ(H.Rec().StartTime, 0.0);
    EXPECT_EQ(H.Rec().EndTime, 1.0);
    EXPECT_EQ(H.Rec().TimeStep, 0.001);
    EXPECT_NE(Logged(F, [&] { H.Open(); }).find("Animation panel already open.\n"), std::string::npos);
    EXPECT_EQ(F->AnimationPanel(), Panel);

    /* The Close button: the page goes after the click, with the record.  */
    wxCommandEvent Click(wxEVT_BUTTON, P::ID_CLOSE);
    Panel->GetEventHandler()->ProcessEvent(Click);
    Pump();
    EXPECT_EQ(F->AnimationPanel(), nullptr);
    EXPECT_EQ(F->AnimPlayback(), nullptr);
    EXPECT_EQ(F->AnimClock().Panel, nullptr);

    /* While the scene is shown at an animation time nothing opens.        */
    F->SetAnimationTime(0.5);
    EXPECT_NE(Logged(F, [&] { H.Open(); }).find("Cannot open animation panel during animation.\n"), std::string::npos);
    EXPECT_EQ(F->AnimationPanel(), nullptr);
    F->EndAnimation();

    /* A close asked for while the panel refreshes is carried out at the  */
    /* end of that refresh, which touches no record any more.              */
    Panel = H.Open();
    ASSERT_NE(Panel, nullptr);
    F->EndAnimation();
    F->AnimClock().CloseRequested = true;
    Panel->UpdateFromState();
    Pump();
    EXPECT_EQ(F->AnimationPanel(), nullptr);
    EXPECT_FALSE(F->AnimClock().CloseRequested);
}

TEST(AnimPanel, TheSliderAndTheFieldsFollowTheRecordAndSetIt)
{
    PanelFrame H;
    VrnDspFrameClass *F = H.F;
    VrnDspPanelAnimationClass *Panel = H.Open();
    ASSERT_NE(Panel, nullptr);
    ASSERT_TRUE(F->SetAnimTimes(0, 2, 0.001));
    H.Rec().CurrentTime = 1;
    Panel->UpdateFromState();
    auto *Slider = H.Widget<wxSlider>(P::ID_SLIDER);
    auto *Time = H.Widget<VrnDspWxRealSpinCtrlClass>(P::ID_CURRENT_TIME);
    EXPECT_EQ(Slider->GetValue(), 499);
    EXPECT_EQ(Time->GetRealValue(), 1.0);
    EXPECT_EQ(Time->GetMax(), 2.0);

    /* The slider at 500 sets the time 1.0; stopped, one step shows it.   */
    H.Rec().CurrentTime = 0.25;
    Slider->SetValue(500);
    wxCommandEvent Moved(wxEVT_SLIDER, P::ID_SLIDER);
    Moved.SetInt(500);
    Slider->GetEventHandler()->ProcessEvent(Moved);
    EXPECT_DOUBLE_EQ(H.Rec().CurrentTime, 1.0);
    EXPECT_EQ(Slider->GetValue(), 500) << "the slider is not set back";
    EXPECT_EQ(Time->GetRealValue(), 1.0);
    EXPECT_TRUE(F->AnimClock().IsRunning());
    EXPECT_EQ(H.PlayOut(), 1);
    EXPECT_DOUBLE_EQ(F->AnimationTime(), 1.0);

    /* Typed times: a new start above the current time moves it; the two  */
    /* fields' ranges then keep the end above the start.                   */
    auto *Start = H.Widget<VrnDspWxRealSpinCtrlClass>(P::ID_START);
    auto *End = H.Widget<VrnDspWxRealSpinCtrlClass>(P::ID_END);
    Start->SetValueFromText("1.5");
    EXPECT_EQ(H.Rec().StartTime, 1.5);
    EXPECT_EQ(H.Rec().CurrentTime, 1.5);
    EXPECT_DOUBLE_EQ(End->GetMin(), 1.5 + 1e-6);
    EXPECT_DOUBLE_EQ(Start->GetMax(), 2.0 - 1e-6);
    End->SetValueFromText("3");
    EXPECT_EQ(H.Rec().EndTime, 3.0);
    H.Widget<VrnDspWxRealSpinCtrlClass>(P::ID_STEP)->SetValueFromText("0.5");
    EXPECT_EQ(H.Rec().TimeStep, 0.5);

    /* The modes: single step plays one step per press.                    */
    H.Choose(P::ID_STEPS_MODE, 1);
    EXPECT_TRUE(H.Rec().SingleStep);
    EXPECT_FALSE(H.Rec().RealTime);
    wxCommandEvent Play(wxEVT_BUTTON, P::ID_PLAY_FORWARD);
    Panel->GetEventHandler()->ProcessEvent(Play);
    EXPECT_EQ(H.PlayOut(), 1);
    EXPECT_DOUBLE_EQ(H.Rec().CurrentTime, 2.0);
    H.Choose(P::ID_STEPS_MODE, 2);
    EXPECT_FALSE(H.Rec().SingleStep);
    EXPECT_TRUE(H.Rec().RealTime);
    /* The window panel takes no edits while the animation plays, and     */
    /* closing the panel in the middle of it gives them back.              */
    H.Choose(P::ID_STEPS_MODE, 0);
    F->OpenActiveOglWinPanel();
    Pump();
    ASSERT_NE(F->OglWinPanel(), nullptr);
    Panel->GetEventHandler()->ProcessEvent(Play);
    H.Now += 0.1;
    F->RedrawAllWindows();
    EXPECT_FALSE(F->OglWinPanel()->IsEnabled());
    EXPECT_TRUE(F->AnimClock().IsRunning());
    F->CloseAnimationPanel();
    Pump();
    EXPECT_TRUE(F->OglWinPanel()->IsEnabled());
}

TEST(AnimPanel, SaveModesChosenThroughTheChooserNumberTheirFiles)
{
    PanelFrame H;
    VrnDspFrameClass *F = H.F;
    VrnDspPanelAnimationClass *Panel = H.Open();
    ASSERT_NE(Panel, nullptr);
    gr::OglWindow *View = F->FocusedWindow(true);
    ASSERT_NE(View, nullptr);
    F->SetFocusWindow(View->GetId());
    ASSERT_TRUE(F->SetAnimTimes(0, 1, 0.25));
    StandInRunnerClass Runner;
    std::string Chosen;
    Runner.Answer = [&](wxDialog &) { return Chosen.empty() ? wxID_CANCEL : wxID_OK; };
    auto Choosing = [&](const std::string &Path) {
        Chosen = Path;
        Runner.Files.Clear();
        Runner.Files.Add(Path);
    };
    auto *Name = H.Widget<wxTextCtrl>(P::ID_FILE_NAME);

    /* A movie: four steps, and the end shown once more as playback ends. */
    std::string Movie = TempName("panel.avi");
    Choosing(Movie);
    H.Choose(P::ID_SAVE_MODE, 2);
    EXPECT_TRUE(H.Rec().MovieOpen());
    EXPECT_EQ(Name->GetValue(), Movie);
    wxCommandEvent Play(wxEVT_BUTTON, P::ID_PLAY_FORWARD);
    Panel->GetEventHandler()->ProcessEvent(Play);
    H.PlayOut();
    EXPECT_FALSE(H.Rec().MovieOpen());

    /* Cancelling the chooser keeps what was chosen before.                */
    Chosen.clear();
    H.Choose(P::ID_SAVE_MODE, 1);
    EXPECT_EQ(Name->GetValue(), Movie);
    EXPECT_EQ(H.Rec().MovieFileName, Movie);

    /* Images after the movie: the movie stays a valid file and the       */
    /* numbering starts at the index typed.                                */
    std::string Shot = TempName("shot.png");
    Choosing(Shot);
    H.Choose(P::ID_SAVE_MODE, 1);
    EXPECT_EQ(H.Rec().ImageBaseName, Shot);
    EXPECT_EQ(H.Rec().FileIndex, 1);
    EXPECT_EQ(H.Rec().MovieFileName, "");
    std::string Info = ProbeMovie(Movie);
    EXPECT_NE(Info.find("nb_read_frames=5"), std::string::npos) << Info;
    auto *Index = H.Widget<wxSpinCtrl>(P::ID_FILE_INDEX);
    EXPECT_EQ(Index->GetValue(), 1);
    Index->SetValue(10);
    wxSpinEvent Typed(wxEVT_SPINCTRL, P::ID_FILE_INDEX);
    Typed.SetPosition(10);
    Index->GetEventHandler()->ProcessEvent(Typed);
    EXPECT_EQ(H.Rec().FileIndex, 10);
    H.Widget<VrnDspWxRealSpinCtrlClass>(P::ID_CURRENT_TIME)->SetValueFromText("0.5");
    H.PlayOut();
    std::string First = TempName("shot10.png");
    EXPECT_EQ(access(First.c_str(), R_OK), 0) << "the first image is number 10";
    EXPECT_NE(access(TempName("shot1.png").c_str(), R_OK), 0);
    EXPECT_EQ(H.Rec().FileIndex, 11);

    /* No Save releases every file.                                         */
    H.Choose(P::ID_SAVE_MODE, 0);
    EXPECT_EQ(H.Rec().ImageBaseName, "");
    EXPECT_EQ(Name->GetValue(), "");
    F->CloseAnimationPanel();
    Pump();
    std::remove(Movie.c_str());
    std::remove(First.c_str());
}

TEST(AnimPanel, TheManagersTestOpensAndClosesThePanelShowsAKeyFramedNodeAndCapsLockTogglesTheMouseMode)
{
    PanelFrame H;
    VrnDspFrameClass *F = H.F;
    F->OpenAnimMngrAllObjects();
    Pump();
    VrnDspAnimMngrMainPanelClass *Mngr = F->AnimMngr();
    ASSERT_NE(Mngr, nullptr);
    auto *Test = dynamic_cast<wxButton *>(Mngr->FindWindow(VrnDspAnimMngrPanelClass::ID_TEST));
    ASSERT_NE(Test, nullptr);
    EXPECT_EQ(Test->GetLabel(), "Test Animation");
    Mngr->ToggleTest();
    Pump();
    EXPECT_NE(F->AnimationPanel(), nullptr);
    EXPECT_EQ(Test->GetLabel(), "Stop Animation");
    Mngr->ToggleTest();
    Pump();
    EXPECT_EQ(F->AnimationPanel(), nullptr);
    EXPECT_EQ(F->AnimPlayback(), nullptr);
    EXPECT_EQ(Test->GetLabel(), "Test Animation");

    int Mode = F->MouseSenseProps()->SensitivityMode;
    for (int i = 1; i <= 2; i++) {
        wxKeyEvent Caps(wxEVT_KEY_DOWN);
        Caps.m_keyCode = WXK_CAPITAL;
        Caps.SetEventObject(Mngr->GraphView());
        Mngr->GraphView()->GetEventHandler()->ProcessEvent(Caps);
        EXPECT_EQ(F->MouseSenseProps()->SensitivityMode, (Mode + i) % 2) << i;
    }

    /* Key frames being edited hide their node; the test shows it.        */
    VrnDspDbObjectClass *Node =
        F->SceneDB()->PlaceGeometry(IPGenPtObject("Keyed", 0, 0, 0, nullptr), nullptr, -1, false);
    F->OpenAnimMngrForObject(Node);
    Pump();
    Mngr = F->AnimMngr();
    ASSERT_NE(Mngr, nullptr);
    Mngr->Graph()->AddTransformAnimation();
    Pump();
    ASSERT_TRUE(F->KeyFrameEditing());
    EXPECT_FALSE(Node->CurrentProps.Visible.GetValue());
    Mngr->ToggleTest();
    Pump();
    EXPECT_TRUE(Node->CurrentProps.Visible.GetValue());
    Mngr->ToggleTest();
    Pump();
    EXPECT_FALSE(Node->CurrentProps.Visible.GetValue());

    /* Hiding the manager ends its test.                                    */
    Mngr->ToggleTest();
    Pump();
    ASSERT_NE(F->AnimationPanel(), nullptr);
    F->CloseAnimMngr();
    Pump();
    EXPECT_EQ(F->AnimationPanel(), nullptr);
}

/* Closing the panel while key frames are edited brings the transformation */
/* panel's key-frame list back to the key frames: what a cell was left     */
/* holding during the test goes.                                            */
TEST(AnimPanel, ClosingItShowsTheKeyFramesAgainInTheTransformationPanelsList)
{
    PanelFrame H;
    VrnDspFrameClass *F = H.F;
    VrnDspDbObjectClass *Node =
        F->SceneDB()->PlaceGeometry(IPGenPtObject("Keyed", 0, 0, 0, nullptr), nullptr, -1, false);
    F->OpenAnimMngrForObject(Node);
    Pump();
    VrnDspAnimMngrMainPanelClass *Mngr = F->AnimMngr();
    ASSERT_NE(Mngr, nullptr);
    Mngr->Graph()->AddTransformAnimation();
    Pump();
    auto *T = dynamic_cast<VrnDspPanelPreciseTransformClass *>(F->PanelOfType(VRN_DSP_PANEL_TRANSFORM));
    ASSERT_NE(T, nullptr);
    T->AddKeyFrame(Node, 1);
    ASSERT_EQ(T->KeyFrameRecord()->KeyFrames.GetNumItems(), 2);
    /* The second key frame is the first moved by 1 along x.               */
    VrnDspPanelMdlrListClass *List = T->KeyFrameList();
    ASSERT_EQ(List->GetCellValue(1, 3), "1.0000");
    Mngr->ToggleTest();
    Pump();
    ASSERT_NE(F->AnimationPanel(), nullptr);
    List->SetCellValue(1, 3, "x");
    Mngr->ToggleTest();
    Pump();
    EXPECT_EQ(F->AnimationPanel(), nullptr);
    EXPECT_EQ(List->GetCellValue(1, 3), "1.0000");
    EXPECT_EQ(List->GetNumberRows(), 2);
}
