/* The render-options and window panels in a real main window on the test  */
/* X server: the groups follow the first object's kernel type, each change */
/* reaches every listed object by its property id and nothing else, Cancel */
/* puts back what was saved (textures per object), attributes are edited  */
/* with their kinds, and the window panel's presets and colours reach the  */
/* focused view's pixels.                                                   */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "../../render/tests/PlainViewSetup.h"
#include "../../render/tests/RenderTestSupport.h"
#include "FrameTestSupport.h"
#include "PanelWindowTest.h"
#include "GrOglWindow.h"
#include "TarvexTestChoosers.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPanelOpenGlWin.h"
#include "VrnDspWxDlgInputs.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/ip_obj.h"
#include "vorn/freeform_records.h"

namespace {

/* A node of Obj in the active scene.                                      */
VrnDspDbObjectClass *AddNode(VrnDspFrameClass *F, IPObjectStruct *Obj)
{
    auto *N = new VrnDspDbObjectClass(Obj, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    F->SceneDB()->AddToActiveScene(N, -1);
    return N;
}

IPObjectStruct *Surface(const char *Name)
{
    IPObjectStruct *O = IPGenSRFObject(CagdPrimPlaneSrf(-1, -1, 1, 1, 0));
    IPSetObjectName(O, Name);
    return O;
}

IPObjectStruct *Curve()
{
    CagdCrvStruct *C = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    C->Points[1][1] = 1;
    return IPGenCRVObject(C);
}

IPObjectStruct *Trivariate()
{
    return IPGenTRIVARObject(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE));
}

/* The same static value (ranges aside: the first object's real ranges are */
/* its panel fields').                                                      */
bool SameValue(const VrnDspAnimatableObjectClass &a, const VrnDspAnimatableObjectClass &b)
{
    switch (a.Type) {
    case VRN_DSP_ANIM_BOOL:
        return static_cast<const VrnDspAnimatableBoolClass &>(a).Value ==
               static_cast<const VrnDspAnimatableBoolClass &>(b).Value;
    case VRN_DSP_ANIM_ENUM:
        return static_cast<const VrnDspAnimatableEnumClass &>(a).Value ==
               static_cast<const VrnDspAnimatableEnumClass &>(b).Value;
    case VRN_DSP_ANIM_INT:
        return static_cast<const VrnDspAnimatableIntClass &>(a).Value ==
               static_cast<const VrnDspAnimatableIntClass &>(b).Value;
    case VRN_DSP_ANIM_REAL:
        return static_cast<const VrnDspAnimatableRealClass &>(a).Value ==
               static_cast<const VrnDspAnimatableRealClass &>(b).Value;
    case VRN_DSP_ANIM_RGBA:
        return static_cast<const VrnDspAnimatableRGBAClass &>(a).Value ==
               static_cast<const VrnDspAnimatableRGBAClass &>(b).Value;
    default: return a.SameAs(b);
    }
}

IPObjectStruct *Square()
{
    return MakePolyObject("sq", {{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}});
}

class DisplayPanelTest : public PanelWindowTest {
protected:
    /* The last render-options panel opened.                               */
    VrnDspPanelOpenGlObjClass *ObjPanel(const std::vector<VrnDspDbObjectClass *> &Nodes)
    {
        F->OpenObjRenderOptionsPanel(Nodes, nullptr);
        Pump();
        wxWindow *Page = F->PanelNotebook()->GetCurrentPage();
        return dynamic_cast<VrnDspPanelOpenGlObjClass *>(Page);
    }
    void Press(wxWindow *Panel, int Id)
    {
        auto *B = Widget<wxButton>(Panel, Id);
        ASSERT_NE(B, nullptr) << Id;
        Send(B, wxEVT_BUTTON);
    }
    void Type(wxWindow *Panel, int Id, const char *Text)
    {
        auto *Field = Widget<wxTextCtrl>(Panel, Id);
        ASSERT_NE(Field, nullptr) << Id;
        Field->SetValue(Text);
    }
    /* Picks entry Index of a choice, as the user would.                   */
    void Pick(wxWindow *Panel, int Id, int Index)
    {
        auto *C = Widget<wxChoice>(Panel, Id);
        ASSERT_NE(C, nullptr) << Id;
        C->SetSelection(Index);
        Send(C, wxEVT_CHOICE, Index);
    }
    void Choose(wxWindow *Panel, int Id, int Choice)
    {
        auto *R = Widget<wxRadioBox>(Panel, Id);
        ASSERT_NE(R, nullptr) << Id;
        R->SetSelection(Choice);
        Send(R, wxEVT_RADIOBOX, Choice);
    }
    std::string Log()
    {
        Pump();
        return PaneText(F, VrnDspFrameClass::PAGE_GENERAL);
    }
    /* A real click in the middle of a control.                             */
    void Click(wxWindow *Control)
    {
        wxUIActionSimulator Sim;
        Sim.MouseMove(Control->GetScreenPosition() + wxPoint(8, Control->GetSize().y / 2));
        Pump();
        Sim.MouseClick();
        for (int i = 0; i < 10; i++)
            Pump();
    }
    /* The focused view's colour at its centre.                            */
    std::vector<int> CentreColour()
    {
        gr::OglWindow *V = F->FocusedWindow(true);
        int Polygons = 0, W = 0, H = 0;
        EXPECT_TRUE(V->Render(&Polygons));
        std::vector<unsigned char> Px = V->ReadPixels(&W, &H);
        if (Px.empty())
            return {};
        const unsigned char *p = &Px[(static_cast<size_t>(H / 2) * W + W / 2) * 3];
        return {p[0], p[1], p[2]};
    }
};

} // namespace

TEST_F(DisplayPanelTest, TheFreeformGroupAndItsDirectionsFollowTheFirstObjectsKernelType)
{
    const struct {
        const char *What;
        IPObjectStruct *Obj;
        bool Group, V, W;
    } Cases[] = {
        {"polygons", Square(), false, false, false},
        {"curve", Curve(), true, false, false},
        {"surface", Surface("s"), true, true, false},
        {"trivariate", Trivariate(), true, true, true},
    };
    for (const auto &C : Cases) {
        VrnDspPanelOpenGlObjClass *P = ObjPanel({AddNode(F, C.Obj)});
        ASSERT_NE(P, nullptr) << C.What;
        EXPECT_EQ(Widget<wxCheckBox>(P, 17058) != nullptr, C.Group) << C.What << ": the iso-curves box";
        if (C.Group) {
            EXPECT_TRUE(Widget<VrnDspWxRealSpinCtrlClass>(P, 17021)->IsEnabled()) << C.What;
            EXPECT_EQ(Widget<VrnDspWxRealSpinCtrlClass>(P, 17022)->IsEnabled(), C.V) << C.What;
            EXPECT_EQ(Widget<VrnDspWxRealSpinCtrlClass>(P, 17023)->IsEnabled(), C.W) << C.What;
            EXPECT_EQ(Widget<wxCheckBox>(P, 17064)->IsEnabled(), C.W) << C.What << ": Srfs Only";
            EXPECT_TRUE(Widget<wxCheckBox>(P, 17065)->IsEnabled()) << C.What << ": All";
        }
    }
    /* The default properties: every direction.                            */
    F->OpenDefaultObjPropsPanel();
    Pump();
    auto *D = dynamic_cast<VrnDspPanelOpenGlObjClass *>(F->PanelNotebook()->GetCurrentPage());
    ASSERT_NE(D, nullptr);
    for (int Id : {17021, 17022, 17023})
        EXPECT_TRUE(Widget<VrnDspWxRealSpinCtrlClass>(D, Id)->IsEnabled()) << Id;
    F->OpenDefaultObjPropsPanel();
    EXPECT_EQ(Occurrences(Log(), "Open GL Object Default properties panel already open.\n"), 1);

    /* Five object panels at most.                                         */
    VrnDspDbObjectClass *Sixth = AddNode(F, Surface("sixth"));
    EXPECT_EQ(F->NumObjPanels(), 4);
    ObjPanel({AddNode(F, Surface("fifth"))});
    ObjPanel({Sixth});
    EXPECT_EQ(F->NumObjPanels(), 5);
    EXPECT_EQ(Occurrences(Log(), "No more render options panels can be opened.\n"), 1);
}

TEST_F(DisplayPanelTest, FacesStayDrawnAllSetsEveryIsoCountAndFinenessTogglesBackToOptimal)
{
    VrnDspDbObjectClass *N = AddNode(F, Surface("s"));
    N->CurrentProps.DrwFFace.Value = 1;
    N->CurrentProps.DrwBFace.Value = 0;
    VrnDspPanelOpenGlObjClass *P = ObjPanel({N});
    ASSERT_NE(P, nullptr);

    /* Unchecking Front sets Back, and the node draws back faces.         */
    Toggle(P, 17041, false);
    EXPECT_TRUE(Widget<wxCheckBox>(P, 17040)->GetValue());
    EXPECT_FALSE(N->CurrentProps.DrwFFace.GetValue());
    EXPECT_TRUE(N->CurrentProps.DrwBFace.GetValue());
    Toggle(P, 17040, false);
    EXPECT_TRUE(Widget<wxCheckBox>(P, 17041)->GetValue());
    EXPECT_TRUE(N->CurrentProps.DrwFFace.GetValue());

    /* Solid with the polygons box clear checks it, and the node draws     */
    /* polygons again.                                                      */
    Toggle(P, 17052, false);
    EXPECT_FALSE(Widget<wxCheckBox>(P, 17037)->IsEnabled());
    EXPECT_FALSE(N->CurrentProps.DrwPgns.GetValue());
    Toggle(P, 17037, true);
    EXPECT_TRUE(Widget<wxCheckBox>(P, 17052)->GetValue());
    EXPECT_TRUE(N->CurrentProps.DrwPgns.GetValue());
    EXPECT_TRUE(N->CurrentProps.DrwSolid.GetValue());

    /* "All": one count typed sets the three.                              */
    Toggle(P, 17065, true);
    Type(P, 17021, "12");
    EXPECT_EQ(N->CurrentProps.RelNumIsosU.GetValue(), 12);
    EXPECT_EQ(N->CurrentProps.RelNumIsosV.GetValue(), 12);
    EXPECT_EQ(N->CurrentProps.RelNumIsosW.GetValue(), 12);
    EXPECT_EQ(Widget<VrnDspWxRealSpinCtrlClass>(P, 17023)->GetRealValue(), 12);

    /* Fineness: uniform at 20 with whole steps, then optimal at 0.005      */
    /* whatever was typed between.                                          */
    auto *Button = Widget<wxButton>(P, 17036);
    auto *Field = Widget<VrnDspWxRealSpinCtrlClass>(P, 17026);
    ASSERT_EQ(Button->GetLabel(), "Optimal");
    Press(P, 17036);
    EXPECT_EQ(Button->GetLabel(), "Uniform");
    EXPECT_EQ(N->CurrentProps.RelPgnFnns.GetValue(), 20);
    EXPECT_FALSE(N->CurrentProps.PgnOAprx.GetValue());
    EXPECT_EQ(Field->GetLargeStep(), 1);
    Type(P, 17026, "33");
    EXPECT_EQ(N->CurrentProps.RelPgnFnns.GetValue(), 33);
    Press(P, 17036);
    EXPECT_EQ(Button->GetLabel(), "Optimal");
    EXPECT_EQ(N->CurrentProps.RelPgnFnns.GetValue(), 0.005);
    EXPECT_TRUE(N->CurrentProps.PgnOAprx.GetValue());
    EXPECT_EQ(Field->GetSmallStep(), 0.00001);

    /* Cancel: the node is as it was when the panel opened.                */
    P->CancelPanel(true);
    Pump();
    EXPECT_TRUE(N->CurrentProps.DrwFFace.GetValue());
    EXPECT_FALSE(N->CurrentProps.DrwBFace.GetValue());
    EXPECT_EQ(F->NumObjPanels(), 0);
}

TEST_F(DisplayPanelTest, AChangeInAPanelOfFiveObjectsSetsThatOnePropertyOnAllFive)
{
    std::vector<VrnDspDbObjectClass *> Nodes;
    for (int i = 0; i < 5; i++) {
        Nodes.push_back(AddNode(F, Surface(("s" + std::to_string(i)).c_str())));
        Nodes.back()->CurrentProps.FFaceClr.Value =
            VrnDspRGBAColourStruct{static_cast<unsigned char>(40 * i), 7, 9, 255, 1};
        Nodes.back()->CurrentProps.RelLnWidth.Value = 1 + i;
        Nodes.back()->CurrentProps.DrwCtMsh.Value = 0;
    }
    /* The others' properties as they stand, for the comparison.           */
    std::vector<std::unique_ptr<VrnDspOglObjPropsStruct>> Before;
    for (VrnDspDbObjectClass *n : Nodes) {
        Before.push_back(std::make_unique<VrnDspOglObjPropsStruct>(IP_OBJ_SURFACE, nullptr));
        Before.back()->CopyFrom(n->CurrentProps);
    }
    VrnDspPanelOpenGlObjClass *P = ObjPanel(Nodes);
    ASSERT_NE(P, nullptr);
    Click(Widget<wxCheckBox>(P, 17059));
    ASSERT_TRUE(Widget<wxCheckBox>(P, 17059)->GetValue()) << "the control mesh box took the click";
    for (size_t i = 0; i < Nodes.size(); i++) {
        EXPECT_TRUE(Nodes[i]->CurrentProps.DrwCtMsh.GetValue()) << i;
        VrnDspAnimatableObjectClass *Now[VRN_DSP_NUM_OBJ_PROPS], *Was[VRN_DSP_NUM_OBJ_PROPS];
        Nodes[i]->CurrentProps.Collect(Now);
        Before[i]->Collect(Was);
        for (int k = 0; k < VRN_DSP_NUM_OBJ_PROPS; k++) {
            /* The flags that tell the renderer what to rebuild change too. */
            const std::string Name = Now[k]->Name;
            if (Name == "DrwCtMsh" || Name == "LstNeedsUpd" || Name == "RbPln" || Name == "RbPgns")
                continue;
            EXPECT_TRUE(SameValue(*Now[k], *Was[k])) << i << " " << Name;
        }
    }
    /* Ok keeps it: the saved copies take it.                              */
    P->ClosePanel(true);
    Pump();
    for (VrnDspDbObjectClass *n : Nodes)
        EXPECT_TRUE(n->SavedProps.DrwCtMsh.GetValue());
}

/* Objects deleted or cut leave the open panels: a panel bound to one of  */
/* them (a render-options panel's first object, a camera, a light) closes  */
/* and says so; a panel of several objects keeps the rest and goes on     */
/* applying its changes to them.                                            */
TEST_F(DisplayPanelTest, PanelsLetGoOfObjectsThatLeaveTheScene)
{
    VrnDBClass *DB = F->SceneDB();
    VrnDspDbObjectClass *A = AddNode(F, Surface("a")), *B = AddNode(F, Surface("b"));
    A->CurrentProps.DrwCtMsh.Value = 0;
    VrnDspPanelOpenGlObjClass *Both = ObjPanel({A, B});
    ASSERT_NE(Both, nullptr);
    ASSERT_NE(ObjPanel({B}), nullptr);
    ASSERT_EQ(F->NumObjPanels(), 2);

    ASSERT_EQ(DB->DeleteObject(B, true, true, true), nullptr);
    EXPECT_EQ(F->NumObjPanels(), 1);
    EXPECT_EQ(Both->Objects(), std::vector<VrnDspDbObjectClass *>{A});
    EXPECT_EQ(Occurrences(Log(), "The panel of \"b\" is closed: the object left the scene.\n"), 1) << Log();
    Click(Widget<wxCheckBox>(Both, 17059));
    EXPECT_TRUE(A->CurrentProps.DrwCtMsh.GetValue()) << "the kept panel still edits its object";

    ASSERT_TRUE(DB->Cut({A}));
    EXPECT_EQ(F->NumObjPanels(), 0);
    EXPECT_EQ(Occurrences(Log(), "The panel of \"a\" is closed: the object left the scene.\n"), 1) << Log();

    VrnDspDbObjectSceneClass *Scene = DB->ActiveScene;
    VrnDspDbObjectClass *Camera = Scene->Cameras->Child(0), *Light = Scene->Lights->Child(0);
    F->OpenPanel(nullptr, VRN_DSP_PANEL_CAMERA, Camera, -1, 0, true);
    F->OpenPanel(nullptr, VRN_DSP_PANEL_LIGHT, Light, -1, 0, true);
    F->OpenPanel(nullptr, VRN_DSP_PANEL_LIGHT, Scene->Lights->Child(1), -1, 0, true);
    ASSERT_EQ(F->NumCameraPanels(), 1);
    ASSERT_EQ(F->NumLightPanels(), 2);
    const std::string CameraName = Camera->GetName(), LightName = Light->GetName();
    const size_t Pages = F->PanelNotebook()->GetPageCount();
    ASSERT_EQ(DB->DeleteObject(Camera, true, true, true), nullptr);
    ASSERT_EQ(DB->DeleteObject(Light, true, true, true), nullptr);
    EXPECT_EQ(F->NumCameraPanels(), 0);
    EXPECT_EQ(F->NumLightPanels(), 1) << "the other light's panel stays";
    EXPECT_EQ(F->PanelNotebook()->GetPageCount(), Pages - 2);
    for (const std::string &Name : {CameraName, LightName})
        EXPECT_EQ(Occurrences(Log(), "The panel of \"" + Name + "\" is closed: the object left the scene.\n"), 1)
            << Name << "\n"
            << Log();
}

TEST_F(DisplayPanelTest, ATextureIsWrittenWithSlashesAndCancelGivesEachObjectItsOwnBack)
{
    VrnDspDbObjectClass *A = AddNode(F, Surface("a")), *B = AddNode(F, Surface("b"));
    AttrSetObjectStrAttrib(A->Obj, "ptexture", "a.png, S 1 1");
    AttrSetObjectStrAttrib(B->Obj, "ptexture", "b.ppm, S 3 4");
    VrnDspPanelOpenGlObjClass *P = ObjPanel({A, B});
    ASSERT_NE(P, nullptr);
    /* The first object's texture shows.                                   */
    EXPECT_EQ(Widget<wxTextCtrl>(P, 17069)->GetValue(), "a.png");
    Type(P, 17069, "C:\\img\\wood.png");
    Type(P, 17070, "2");
    Type(P, 17071, "0.5");
    Press(P, 17072);
    for (VrnDspDbObjectClass *n : {A, B})
        EXPECT_STREQ(AttrGetObjectStrAttrib(n->Obj, "ptexture"), "C:/img/wood.png, S 2.000000 0.500000");
    /* An empty name takes the texture off both.                           */
    Type(P, 17069, "");
    Press(P, 17072);
    EXPECT_EQ(AttrGetObjectStrAttrib(B->Obj, "ptexture"), nullptr);
    P->CancelPanel(true);
    Pump();
    EXPECT_STREQ(AttrGetObjectStrAttrib(A->Obj, "ptexture"), "a.png, S 1 1");
    EXPECT_STREQ(AttrGetObjectStrAttrib(B->Obj, "ptexture"), "b.ppm, S 3 4");
}

TEST_F(DisplayPanelTest, DecliningASwatchsChooserHandsThePartBackToTheFrontFaceColour)
{
    VrnDspDbObjectClass *N = AddNode(F, Surface("s"));
    VrnDspPanelOpenGlObjClass *P = ObjPanel({N});
    ASSERT_NE(P, nullptr);
    StandInRunnerClass User;
    bool Accept = false;
    User.Answer = [&](wxDialog &D) {
        dynamic_cast<wxColourDialog &>(D).GetColourData().SetColour(wxColour(10, 20, 30));
        return Accept ? wxID_OK : wxID_CANCEL;
    };
    /* Declined: the shadow's colour is no longer set, on the node too.    */
    Press(P, 17013);
    EXPECT_FALSE(N->CurrentProps.ShadowClr.GetValue().IsSet);
    /* Chosen again: the colour is stored, the flag stays clear.           */
    Accept = true;
    Press(P, 17013);
    EXPECT_EQ(N->CurrentProps.ShadowClr.Value.Red, 10);
    EXPECT_EQ(N->CurrentProps.ShadowClr.Value.Blue, 30);
    EXPECT_FALSE(N->CurrentProps.ShadowClr.Value.IsSet);
    /* The front face and the discontinuities keep theirs when declined.  */
    Accept = false;
    const VrnDspRGBAColourStruct Front = N->CurrentProps.FFaceClr.Value;
    Press(P, 17002);
    Press(P, 17008);
    EXPECT_TRUE(N->CurrentProps.FFaceClr.Value == Front);
    EXPECT_TRUE(N->CurrentProps.DiscntClr.Value.IsSet);
    EXPECT_EQ(User.NativeRuns, 4);
}

TEST_F(DisplayPanelTest, AttributesShowTheirKindAndRefuseTextsThatDoNotParseWhole)
{
    VrnDspDbObjectClass *A = AddNode(F, Surface("a")), *B = AddNode(F, Surface("b"));
    AttrSetObjectRealAttrib(A->Obj, "transp", 0.25);
    AttrSetObjectIntAttrib(A->Obj, "_hidden", 1);
    AttrSetObjectIntAttrib(A->Obj, "mine", 4);
    VrnDspPanelOpenGlObjClass *P = ObjPanel({A, B});
    ASSERT_NE(P, nullptr);
    Toggle(P, 17073, true);
    auto *Names = Widget<wxChoice>(P, 17074);
    auto *Kinds = Widget<wxChoice>(P, 17075);
    auto *Value = Widget<wxTextCtrl>(P, 17076);
    /* The six offered names, then the first object's own but "_" ones and */
    /* the program's reference to its scene node.                          */
    wxString All;
    for (unsigned i = 0; i < Names->GetCount(); i++)
        All += Names->GetString(i) + " ";
    ASSERT_EQ(Names->GetCount(), 7u) << All;
    EXPECT_EQ(Names->GetString(6), "mine");

    Pick(P, 17074, Names->FindString("transp"));
    EXPECT_EQ(Value->GetValue(), "0.250000");
    EXPECT_EQ(Kinds->GetStringSelection(), "Float");
    EXPECT_FALSE(Kinds->IsEnabled());

    /* An integer must be one: refused once per object.                    */
    Pick(P, 17074, Names->FindString("mine"));
    EXPECT_EQ(Value->GetValue(), "4");
    Kinds->SetSelection(0);
    Value->SetValue("3.5");
    Press(P, 17079);
    EXPECT_EQ(Occurrences(Log(), "Cannot set integer attribute with non-integer value.\n"), 2);
    EXPECT_EQ(AttrGetObjectIntAttrib(A->Obj, "mine"), 4);
    Value->SetValue("35");
    Press(P, 17079);
    EXPECT_EQ(AttrGetObjectIntAttrib(B->Obj, "mine"), 35);

    /* Without a kind nothing is written.                                  */
    Kinds->SetSelection(wxNOT_FOUND);
    Press(P, 17079);
    EXPECT_EQ(Occurrences(Log(), "Must selected attribute type. Operation aborted.\n"), 1);

    /* "Delete" on the user's name takes it off both and out of the choice; */
    /* with no name left to apply nothing is written.                      */
    Press(P, 17078);
    EXPECT_EQ(Names->FindString("mine"), wxNOT_FOUND);
    EXPECT_TRUE(VORN_ATTR_IS_BAD_INT(AttrGetObjectIntAttrib(A->Obj, "mine")));
    Kinds->SetSelection(2);
    Press(P, 17079);
    EXPECT_EQ(Occurrences(Log(), "Cannot use empty name for attribute.\n"), 1);

    /* "New" with a name the choice has selects it, adding none.           */
    const unsigned Count = Names->GetCount();
    wxTheApp->CallAfter([] {
        for (wxWindow *W : wxTopLevelWindows)
            if (auto *D = dynamic_cast<VrnDspWxDlgGetNameClass *>(W)) {
                D->NameCtrl->SetValue("transp");
                auto *Ok = D->FindWindow(wxID_OK);
                wxCommandEvent E(wxEVT_BUTTON, wxID_OK);
                E.SetEventObject(Ok);
                Ok->GetEventHandler()->ProcessEvent(E);
            }
    });
    {
        tarvex_gui::Interactive Hand;
        Press(P, 17077);
    }
    EXPECT_EQ(Names->GetCount(), Count);
    EXPECT_EQ(Names->GetStringSelection(), "transp");
    EXPECT_TRUE(Kinds->IsEnabled());
}

TEST_F(DisplayPanelTest, TheWindowPanelsPresetsAndColoursReachTheFocusedView)
{
    gr::OglWindow *V = F->FocusedWindow(true);
    ASSERT_NE(V, nullptr);
    SetPlainOrthoView(V);
    F->GridShadowProps()->PlaneOn[0] = 0;
    F->OpenActiveOglWinPanel();
    Pump();
    wxWindow *P = F->OglWinPanel();
    ASSERT_NE(P, nullptr);
    auto *Fov = Widget<VrnDspWxRealSpinCtrlClass>(P, 19508);

    /* Each projection brings its clipping planes, whatever was typed.     */
    Type(P, 19515, "3");
    Choose(P, 19507, 1);
    EXPECT_TRUE(V->WinProps.Persp.GetValue());
    EXPECT_EQ(V->WinProps.ClipPlnNear.GetValue(), 0.1);
    EXPECT_EQ(V->WinProps.ClipPlnFar.GetValue(), 50);
    EXPECT_TRUE(Fov->IsEnabled());
    Choose(P, 19507, 0);
    EXPECT_EQ(V->WinProps.ClipPlnNear.GetValue(), -10);
    EXPECT_EQ(V->WinProps.ClipPlnFar.GetValue(), 50);
    EXPECT_FALSE(Fov->IsEnabled());

    /* A count the choices lack leaves the choice; "Off " stores 1.       */
    auto *Anti = Widget<wxRadioBox>(P, 19517);
    Choose(P, 19517, 2);
    V->WinProps.AntiAlias.Value = 3;
    F->UpdateOglWinPanel();
    EXPECT_EQ(Anti->GetSelection(), 2);
    Choose(P, 19517, 0);
    EXPECT_EQ(V->WinProps.AntiAlias.GetValue(), 1);

    /* With the OpenGL 3.2 renderer there are no display lists.           */
    auto *Lists = Widget<wxRadioBox>(P, 19514);
    if (F->UsesOpenGL32()) {
        EXPECT_EQ(Lists->GetSelection(), 0);
        EXPECT_FALSE(Lists->IsEnabled());
        EXPECT_EQ(VrnDspGlblConfig->Settings.Main.UseDisplayList, 0);
    }

    /* A background chosen shows in the view; Cancel brings the old one.   */
    EXPECT_EQ(CentreColour(), (std::vector<int>{20, 40, 60}));
    StandInRunnerClass User;
    User.Answer = [](wxDialog &D) {
        dynamic_cast<wxColourDialog &>(D).GetColourData().SetColour(wxColour(200, 120, 10));
        return wxID_OK;
    };
    Press(P, 19501);
    EXPECT_EQ(CentreColour(), (std::vector<int>{200, 120, 10}));
    static_cast<VrnDspPanelOpenGlWinClass *>(P)->CancelPanel(true);
    Pump();
    EXPECT_EQ(F->OglWinPanel(), nullptr);
    EXPECT_EQ(CentreColour(), (std::vector<int>{20, 40, 60}));
    EXPECT_FALSE(V->WinProps.Persp.GetValue());

    /* A view that goes takes its panel with it: the panel's widgets hold  */
    /* the view's properties.                                               */
    F->OpenActiveOglWinPanel();
    Pump();
    ASSERT_NE(F->OglWinPanel(), nullptr);
    EXPECT_TRUE(F->RemoveOglWindow(V->GetId()));
    Pump();
    EXPECT_EQ(F->OglWinPanel(), nullptr);
}
