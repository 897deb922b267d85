/* The animations manager: its graph sources over real scene nodes, the    */
/* removals and their refusals, and strips stretched and moved with the    */
/* pointer of the test X server.                                            */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "VrnDB.h"
#include "VrnDspAnimGraph.h"
#include "VrnDspAnimMngr.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspWxDlgBindInfo.h"
#include "VrnDspWxDlgSetAMDomain.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace {

struct MngrFrame : FrameHolder {
    MngrFrame() : FrameHolder(TestWindowConfig())
    {
        F->Initialize();
        Pump();
    }
    VrnDspDbObjectClass *Place(IPObjectStruct *PObj) { return F->SceneDB()->PlaceGeometry(PObj, nullptr, -1, false); }
    VrnDspAnimGraphClass *Graph() const { return F->AnimMngr() != nullptr ? F->AnimMngr()->Graph() : nullptr; }
};

/* A point moved along x over [t0, t1] by its kernel animation curve.      */
IPObjectStruct *MovingPoint(const char *Name, double t0, double t1)
{
    CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    Crv->Points[1][0] = 0;
    Crv->Points[1][1] = 1;
    const double Kv[4] = {t0, t0, t1, t1};
    std::memcpy(Crv->KnotVector, Kv, sizeof(Kv));
    IPObjectStruct *Channel = IPGenCRVObject(Crv);
    IPSetObjectName(Channel, "MOV_X");
    IPObjectStruct *Pt = IPGenPtObject(Name, 0, 0, 0, nullptr);
    AttrIDSetObjectObjAttrib(Pt, 183, IPGenLISTObject(Channel), false);
    return Pt;
}

/* Key frames at the given times, the point moving along x.                */
void SetKeyTimes(VrnDspDbObjectClass *Node, std::vector<double> Times)
{
    auto *Anim = new VrnDspKeyFrameAnimStruct("transform", Node);
    double x = 0;
    for (double t : Times) {
        VrnDspKeyFrameStruct K{};
        K.Scale = 1, K.Visibility = 1, K.TransX = x++, K.Time = t;
        Anim->InsertKeyFrame(K, nullptr, true);
    }
    VrnDspDbObjectClass::SetKeyFrames(Node, Anim);
    VrnDspKeyFrameAnimRecordFree(Anim);
}

std::string Prefix(const std::string &Name)
{
    return Name.substr(0, Name.find('_'));
}

TEST(AnimManager, SourcesListTheAnimationsWithTheirTimes)
{
    MngrFrame H;
    VrnDspFrameClass *F = H.F;
    VrnDspDbObjectClass *Moving = H.Place(MovingPoint("Moving", 2, 4));
    VrnDspDbObjectClass *Still = H.Place(IPGenPtObject("Still", 1, 0, 0, nullptr));
    VrnDspDbObjectClass *Keyed = H.Place(IPGenPtObject("Keyed", 2, 0, 0, nullptr));
    SetKeyTimes(Keyed, {2.5, 0.5, 1});

    F->OpenAnimMngrAllObjects();
    Pump();
    ASSERT_NE(F->AnimMngr(), nullptr);
    VrnDspAnimGraphClass *All = H.Graph();
    EXPECT_EQ(All->GetGraphType(), 2);
    EXPECT_FALSE(All->IsCurvesGraph() || All->CanChangeDomain() || All->CanAddTransformAnimation());
    std::vector<std::string> Names = All->GetCurveNames();
    ASSERT_EQ(Names.size(), 2u);
    EXPECT_EQ(Prefix(Names[0]), "Moving");
    EXPECT_EQ(Prefix(Names[1]), "Keyed");
    std::vector<VrnDspAnimDomainType> D = All->GetCurveDomains();
    ASSERT_EQ(D.size(), 2u);
    EXPECT_DOUBLE_EQ(D[0].first, 2);
    EXPECT_DOUBLE_EQ(D[0].second, 4);
    EXPECT_DOUBLE_EQ(D[1].first, 0.5);
    EXPECT_DOUBLE_EQ(D[1].second, 2.5);
    /* Whole objects keep their times here.                                  */
    All->SetCurveDomain(0, 7, 8);
    EXPECT_DOUBLE_EQ(All->GetCurveDomains()[0].first, 2);

    /* One node: its key frames as one strip, only while it has some.        */
    const struct {
        VrnDspDbObjectClass *Node;
        std::vector<std::string> Names;
        bool NoAnimation;
    } Cases[] = {
        {Keyed, {"Transform"}, false},
        {Still, {}, true},
        {Moving, {}, false},
    };
    for (const auto &c : Cases) {
        F->OpenAnimMngrForObject(c.Node);
        VrnDspAnimGraphClass *One = H.Graph();
        EXPECT_EQ(One->GetGraphType(), 1);
        EXPECT_TRUE(One->IsCurvesGraph() && One->CanChangeDomain() && One->CanAddTransformAnimation());
        EXPECT_EQ(One->GetCurveNames(), c.Names) << c.Node->GetName();
        EXPECT_EQ(One->GetCurveDomains().size(), c.Names.size());
        EXPECT_EQ(One->HasNoAnimation(), c.NoAnimation) << c.Node->GetName();
    }
    EXPECT_EQ(F->AnimMngr()->GetParent(), F->OuterManager().GetManagedWindow());
    EXPECT_EQ(F->OuterManager().GetPane(F->AnimMngr()).caption,
              std::string("Animations Manager for ") + Moving->GetName() + " (Single Object view mode)");

    /* The key frames' interval given to the strip rescales their times.     */
    F->OpenAnimMngrForObject(Keyed);
    H.Graph()->SetCurveDomain(0, 1, 5);
    D = H.Graph()->GetCurveDomains();
    EXPECT_DOUBLE_EQ(D[0].first, 1);
    EXPECT_DOUBLE_EQ(D[0].second, 5);
    EXPECT_DOUBLE_EQ(Keyed->KeyFrames[1].Time, 2);

    /* A node deleted meanwhile leaves an empty graph, not a dangling one.  */
    F->OpenAnimMngrForObject(Still);
    F->SceneDB()->DeleteObject(Still, false, false, true);
    EXPECT_TRUE(H.Graph()->GetCurveNames().empty());
    EXPECT_TRUE(H.Graph()->GetCurveDomains().empty());
}

TEST(AnimManager, RemovingAsksRefusesWhileEditingAndRebuilds)
{
    MngrFrame H;
    VrnDspFrameClass *F = H.F;
    VrnDspDbObjectClass *Moving = H.Place(MovingPoint("Moving", 0, 1));
    VrnDspDbObjectClass *Late = H.Place(MovingPoint("Late", 1, 2));
    VrnDspDbObjectClass *Keyed = H.Place(IPGenPtObject("Keyed", 2, 0, 0, nullptr));
    SetKeyTimes(Keyed, {0, 1});

    /* The transformation strip stays while its key frames are edited.      */
    F->OpenAnimMngrForObject(Keyed);
    F->OpenTransformPanel(3, true, Keyed, true);
    Pump();
    ASSERT_TRUE(F->KeyFrameEditing());
    H.Graph()->RemoveAnimation({0});
    EXPECT_NE(PaneText(F, VrnDspFrameClass::PAGE_GENERAL).find("Cannot delete animation while editing it.\n"),
              std::string::npos);
    EXPECT_EQ(Keyed->KeyFrames.GetNumItems(), 2);
    /* Closing the manager ends the key-frame editing it started.           */
    F->CloseAnimMngr();
    Pump();
    EXPECT_EQ(F->AnimMngr(), nullptr);
    EXPECT_FALSE(F->KeyFrameEditing());

    F->OpenAnimMngrForObject(Keyed);
    H.Graph()->RemoveAnimation({0});
    EXPECT_EQ(Keyed->KeyFrames.GetNumItems(), 0);
    EXPECT_TRUE(H.Graph()->GetCurveNames().empty());

    /* All objects: the confirmation names one or several; the default     */
    /* answer of a non-interactive run is OK.                                */
    F->OpenAnimMngrAllObjects();
    ASSERT_EQ(H.Graph()->GetCurveNames().size(), 2u);
    testing::internal::CaptureStderr();
    H.Graph()->RemoveAnimation({0});
    std::string Asked = testing::internal::GetCapturedStderr();
    EXPECT_NE(Asked.find("this object?"), std::string::npos) << Asked;
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Moving->Obj, 183), nullptr);
    std::vector<std::string> Left = H.Graph()->GetCurveNames();
    ASSERT_EQ(Left.size(), 1u);
    EXPECT_EQ(Prefix(Left[0]), "Late");
    testing::internal::CaptureStderr();
    H.Graph()->RemoveAnimation({0, 3});
    Asked = testing::internal::GetCapturedStderr();
    EXPECT_NE(Asked.find("these objects?"), std::string::npos) << Asked;
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Late->Obj, 183), nullptr);
    /* A strip index beyond the rows ends the removal before the rebuild.  */
    EXPECT_EQ(H.Graph()->GetCurveNames().size(), 1u);
    F->OpenAnimMngrAllObjects();
    EXPECT_TRUE(H.Graph()->GetCurveNames().empty());
}

/* The typed visible range: refused unless the start lies below the end.  */
TEST(AnimManager, TheDomainDialogSetsTheVisibleRange)
{
    MngrFrame H;
    VrnDspFrameClass *F = H.F;
    F->OpenAnimMngrAllObjects();
    VrnDspAnimMngrOglWindowClass *View = F->AnimMngr()->GraphView();
    const struct {
        const char *Start, *End;
        bool Accepted;
    } Cases[] = {
        {"0", "0", false}, {"0", "1e-9", true}, {"-5", "-1", true}, {"3", "2", false}, {"0.25", "7.5", true},
    };
    for (const auto &c : Cases) {
        View->SetVisibleRange(10, 20);
        VrnDspWxDlgSetAMDomainClass Dlg(View->VisibleStart(), View->VisibleEnd());
        EXPECT_EQ(Dlg.MinField->GetRealValue(), 10);
        Dlg.MinField->SetValueFromText(c.Start);
        Dlg.MaxField->SetValueFromText(c.End);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Dlg.ApplyRange(), c.Accepted) << c.Start << " " << c.End;
        std::string Said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Said.find("Please enter legal values for start and end times.") != std::string::npos, !c.Accepted);
        EXPECT_EQ(View->VisibleStart(), c.Accepted ? std::stod(c.Start) : 10);
        EXPECT_EQ(View->VisibleEnd(), c.Accepted ? std::stod(c.End) : 20);
    }
}

/* The help page, from its action, in the one help viewer.                */
TEST(AnimManager, TheHelpPageShowsInTheSharedViewer)
{
    std::unique_ptr<VrnDspConfigClass> Cfg = InstallDefaultConfig();
    {
        MngrFrame H;
        H.F->DoAction(259, nullptr, nullptr);
        Pump();
        VrnDspWxDlgBindInfoClass *Viewer = VrnDspSharedHelpViewer();
        ASSERT_NE(Viewer, nullptr) << PaneText(H.F, VrnDspFrameClass::PAGE_GENERAL);
        EXPECT_TRUE(Viewer->IsShown());
        EXPECT_EQ(Viewer->GetTitle(), "Animation Manager Help");
        EXPECT_EQ(Viewer->GetSize(), wxSize(900, 500));
        for (const char *Part : {"BGCOLOR=\"#D3D3D3\"", "#66FFFF", "Animation Manager",
                                 "Using the Animations Manager:", "Ctrl+left-click", "</BODY></HTML>"})
            EXPECT_NE(Viewer->Html.find(Part), std::string::npos) << Part << "\n" << Viewer->Html;
        Viewer->Destroy();
        Pump();
    }
    VrnDspGlblConfig = nullptr;
}

/* Left-button drags on the graph view with the real pointer.              */
TEST(AnimManager, DraggingStretchesAndMovesStrips)
{
    MngrFrame H;
    VrnDspFrameClass *F = H.F;
    F->SetSize(1000, 800);
    VrnDspDbObjectClass *Keyed = H.Place(IPGenPtObject("Keyed", 2, 0, 0, nullptr));
    SetKeyTimes(Keyed, {0, 1});
    F->OpenAnimMngrForObject(Keyed);
    F->Raise();
    Pump();
    VrnDspAnimMngrOglWindowClass *View = F->AnimMngr()->GraphView();
    ASSERT_NEAR(View->VisibleStart(), 0, 1e-12);
    ASSERT_NEAR(View->VisibleEnd(), 1, 1e-12);
    wxSize Size = View->GetClientSize();
    /* Screen point of view coordinates (x right, y up).                    */
    auto At = [View, Size](double t, double y) {
        double x = t * 1.5 - 0.6;
        return View->ClientToScreen(
            wxPoint(static_cast<int>((x + 1) / 2 * Size.GetWidth()), static_cast<int>((1 - y) / 2 * Size.GetHeight())));
    };
    wxUIActionSimulator Sim;
    auto Drag = [&](wxPoint From, wxPoint To) {
        Sim.MouseMove(From);
        Pump();
        Sim.MouseDown();
        Pump();
        for (int i = 1; i <= 4; i++) {
            Sim.MouseMove(From + (To - From) * i / 4);
            Pump();
        }
        Sim.MouseUp();
        Pump();
    };
    auto Domain = [&H]() { return H.Graph()->GetCurveDomains().at(0); };
    double Pixel = 2.0 / 1.5 / Size.GetWidth();

    /* The end edge to t = 0.6.                                              */
    Drag(At(1, 0.7), At(0.6, 0.7));
    EXPECT_NEAR(Domain().first, 0, 1e-9);
    EXPECT_NEAR(Domain().second, 0.6, 2 * Pixel);
    /* Past the start the edge stays where it was last accepted.            */
    double End = Domain().second;
    Drag(At(End, 0.7), At(-0.2, 0.7));
    EXPECT_GT(Domain().second, Domain().first + 0.01);
    EXPECT_LT(Domain().second, End);
    /* The body moves by the pointer's time offset, keeping its length.     */
    VrnDspAnimDomainType Before = Domain();
    double Mid = (Before.first + Before.second) / 2;
    Drag(At(Mid, 0.7), At(Mid + 0.2, 0.7));
    EXPECT_NEAR(Domain().first - Before.first, 0.2, 2 * Pixel);
    EXPECT_NEAR(Domain().second - Domain().first, Before.second - Before.first, 1e-9);
    EXPECT_NEAR(Keyed->KeyFrames[0].Time, Domain().first, 1e-9);
}

} // namespace
