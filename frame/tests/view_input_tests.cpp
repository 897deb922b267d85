/* A view's input in the real main window: pointer drags, the wheel and
 * strokes move its camera through the bindings, clicks pick and select,
 * the plug-ins' handler stacks see the events, and generic events posted
 * by a worker reach their processor on the GUI thread. */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspBindings.h"
#include "VrnDspBindingsInstall.h"
#include "VrnDspConfig.h"
#include "VrnDspStatusBar.h"
#include "VrnMdlrHostServices.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vrndspbasicdefs.h"

namespace {

class ViewInputTest : public FrameTest {
protected:
    gr::OglWindow *View = nullptr;
    wxUIActionSimulator Sim;

    void SetUp() override
    {
        Cfg = InstallDefaultConfig();
        VrnDspInstallKeyBindings();
        Open();
        View = F->OglWindow(0);
        ASSERT_NE(View, nullptr);
    }
    void TearDown() override
    {
        Sim.MouseMove(wxGetDisplaySize().x - 1, wxGetDisplaySize().y - 1);
        Pump();
        H.reset();
        VrnDspGlblConfig = nullptr;
        Cfg.reset();
    }
    /* Nothing in the scene takes part in picks.                            */
    void PickNothing()
    {
        VrnDspConfigPropsStruct Rec = *F->ConfigProps();
        Rec.SlctObjKinds = 0;
        F->ConfigProps(&Rec);
    }
    wxPoint Centre() const
    {
        wxSize s = View->GetClientSize();
        return View->ClientToScreen(wxPoint(s.x / 2, s.y / 2));
    }
    /* Presses Button at From, moves by (dx, dy) in steps, releases.       */
    void Drag(int Button, wxPoint From, int dx, int dy)
    {
        Sim.MouseMove(From);
        Pump();
        Sim.MouseDown(Button);
        Pump();
        for (int i = 1; i <= 10; i++) {
            Sim.MouseMove(From.x + dx * i / 10, From.y + dy * i / 10);
            Pump();
        }
        Sim.MouseUp(Button);
        Pump();
    }
    void ClickAt(wxPoint At)
    {
        Sim.MouseMove(At);
        Pump();
        Sim.MouseClick(wxMOUSE_BTN_LEFT);
        Pump();
    }
    /* A real event of the view's own handlers, for what the X server      */
    /* cannot produce (wheel rotations below one notch, held modifiers).   */
    void Send(wxEventType Type, wxPoint Client, int Rotation, bool Control)
    {
        wxMouseEvent E(Type);
        E.SetEventObject(View);
        E.m_x = Client.x;
        E.m_y = Client.y;
        E.m_wheelRotation = Rotation;
        E.m_wheelDelta = 120;
        E.SetControlDown(Control);
        E.m_leftDown = Type == wxEVT_LEFT_DOWN;
        View->GetEventHandler()->ProcessEvent(E);
    }
    std::string StatusField(int i) const { return F->StatusBar()->GetStatusText(i).utf8_str().data(); }
    std::string General() { return PaneText(F, VrnDspFrameClass::PAGE_GENERAL); }
    float Distance() const { return View->Camera->GetEyeDistance(); }
};

TEST_F(ViewInputTest, DragsAndTheWheelZoomByTheDefaultBindings)
{
    PickNothing();
    /* The middle button is bound to scaling: 200 pixels up halve the eye */
    /* distance, 200 down double it.                                        */
    struct Case {
        int dy;
        double Ratio;
    };
    for (Case c : {Case{-200, 0.5}, Case{200, 2.0}}) {
        float Before = Distance();
        Drag(wxMOUSE_BTN_MIDDLE, Centre() - wxPoint(0, c.dy / 2), 0, c.dy);
        EXPECT_NEAR(Distance() / Before, c.Ratio, 1e-4) << c.dy;
    }
    /* Whole notches only: two of them scale by 0.8, half a notch not.      */
    for (Case c : {Case{240, 0.8}, Case{60, 1.0}, Case{-120, 1.1}}) {
        float Before = Distance();
        Send(wxEVT_MOUSEWHEEL, View->ScreenToClient(Centre()), c.dy, false);
        EXPECT_NEAR(Distance() / Before, c.Ratio, 1e-5) << c.dy;
    }
}

TEST_F(ViewInputTest, LeftDragRotatesAndSingleAxisRotationsFollowHorizontalMotionOnly)
{
    PickNothing();
    float Offset[3];
    std::copy(View->Camera->Offset, View->Camera->Offset + 3, Offset);
    float Dist = Distance();
    Drag(wxMOUSE_BTN_LEFT, Centre(), 120, 40);
    float Moved = 0;
    for (int i = 0; i < 3; i++)
        Moved += std::fabs(View->Camera->Offset[i] - Offset[i]);
    EXPECT_GT(Moved, 0.1f * Dist);
    EXPECT_NEAR(Distance(), Dist, 1e-4 * Dist); /* An orbit: the distance stays. */

    ASSERT_TRUE(VrnDspParseBindingString(Cfg.get(), "M-L", VRN_DSP_BIND_OPENGL, 189));
    std::copy(View->Camera->Offset, View->Camera->Offset + 3, Offset);
    Drag(wxMOUSE_BTN_LEFT, Centre() - wxPoint(0, 80), 0, 160);
    for (int i = 0; i < 3; i++)
        EXPECT_FLOAT_EQ(View->Camera->Offset[i], Offset[i]) << i;
    Drag(wxMOUSE_BTN_LEFT, Centre() - wxPoint(80, 0), 160, 0);
    Moved = 0;
    for (int i = 0; i < 3; i++)
        Moved += std::fabs(View->Camera->Offset[i] - Offset[i]);
    EXPECT_GT(Moved, 0.1f * Dist);
}

TEST_F(ViewInputTest, StrokesRunTheActionOfTheirLettersAndTooManyRunNone)
{
    PickNothing();
    Cfg->Gestures[0].Name = L"RU";
    Cfg->Gestures[0].ActionId = 146; /* The front view. */
    Cfg->Gestures[1].Name = L"RURUR";
    Cfg->Gestures[1].ActionId = 146;
    auto Stroke = [&](const std::vector<wxPoint> &Steps) {
        wxPoint At = Centre();
        Sim.MouseMove(At);
        Pump();
        Sim.MouseDown(wxMOUSE_BTN_LEFT);
        Sim.MouseDown(wxMOUSE_BTN_RIGHT);
        Pump();
        for (wxPoint d : Steps) {
            At += d;
            Sim.MouseMove(At);
            Pump();
        }
        Sim.MouseUp(wxMOUSE_BTN_LEFT);
        Sim.MouseUp(wxMOUSE_BTN_RIGHT);
        Pump();
    };
    auto Frontal = [&] {
        const float *o = View->Camera->Offset;
        return std::fabs(o[0]) < 1e-4 * Distance() && std::fabs(o[1]) < 1e-4 * Distance();
    };
    ASSERT_FALSE(Frontal());
    /* Six strokes overflow the five slots: nothing runs, though the first */
    /* five spell a bound text.                                             */
    Stroke({{30, 0}, {0, -30}, {30, 0}, {0, -30}, {30, 0}, {0, -30}});
    EXPECT_FALSE(Frontal());
    /* Right, right again (no new stroke), up: "RU".                        */
    Stroke({{30, 0}, {30, 0}, {0, -30}});
    EXPECT_TRUE(Frontal());
}

/* With the flag of configuration byte 42 the end of a left drag puts    */
/* every view on the one selected camera; without it the views stay.     */
TEST_F(ViewInputTest, TheEndOfALeftDragOnTheSelectedCameraMovesTheViewsThereWhenAsked)
{
    VrnDBClass *DB = F->SceneDB();
    auto *Camera = dynamic_cast<VrnDspDbObjectCameraClass *>(DB->ActiveScene->Cameras->Child(0));
    ASSERT_NE(Camera, nullptr);
    VrnDspCameraPropsStruct Rec = Camera->Props;
    Rec.EyePos[0] = 3, Rec.EyePos[1] = -4, Rec.EyePos[2] = 12;
    Camera->SetProps(Rec, false);
    DB->ObjectPicks.PickNode(Camera, false);
    ASSERT_EQ(DB->GetSelectedObjects().size(), 1u);
    auto Eye = [&](int i) { return View->Camera->LookAt[i] + View->Camera->Offset[i]; };
    for (int Flag : {0, 1}) {
        SCOPED_TRACE(Flag);
        VrnDspConfigPropsStruct Cfg = *F->ConfigProps();
        Cfg.CamViewSync = static_cast<unsigned char>(Flag);
        F->ConfigProps(&Cfg);
        View->BeginTransformDrag(8, nullptr, 0); /* Not a left button: nothing. */
        EXPECT_GT(std::fabs(Eye(2) - 12), 0.1);
        View->BeginTransformDrag(2, nullptr, 0);
        if (Flag == 0)
            EXPECT_GT(std::fabs(Eye(2) - 12), 0.1);
        else
            for (int i = 0; i < 3; i++)
                EXPECT_NEAR(Eye(i), Rec.EyePos[i], 1e-5) << i;
    }
}

TEST_F(ViewInputTest, AClickSelectsWhatItHitsAndSaysSo)
{
    VrnDBClass *DB = F->SceneDB();
    /* A square beside the axes, drawn as wires: clicked on an edge.        */
    const double C[4][3] = {{0.3, 0.3, 0}, {0.9, 0.3, 0}, {0.9, 0.9, 0}, {0.3, 0.9, 0}};
    IPVertexStruct *V = nullptr;
    for (int i = 3; i >= 0; i--)
        V = IPAllocVertex2(V), std::copy(C[i], C[i] + 3, V->Coord);
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
    IPUpdatePolyPlane(Pl);
    IPObjectStruct *PObj = IPGenPOLYObject(Pl);
    IPSetObjectName(PObj, "Square");
    VrnDspDbObjectClass *Node = DB->PlaceGeometry(PObj, nullptr, 0, false);
    ASSERT_NE(Node, nullptr);
    VrnDspConfigPropsStruct Rec = *F->ConfigProps();
    Rec.SlctObjKinds = 0x2; /* Geometry only: empty space is empty. */
    F->ConfigProps(&Rec);
    F->RedrawAllWindows();
    Pump();

    const double Mid[3] = {0.6, 0.3, 0};
    double Scrn[3];
    ASSERT_TRUE(View->WorldToScreen(Mid, Scrn, false));
    wxPoint At(static_cast<int>(Scrn[0]), static_cast<int>(Scrn[1]));
    ClickAt(At);
    EXPECT_EQ(StatusField(0), "Selected object \"" + std::string(Node->GetName()) + "\".");
    EXPECT_TRUE(DB->IsSelectedObject(Node));
    EXPECT_NE(Node->PickedWhole, 0);

    ClickAt(View->ClientToScreen(wxPoint(8, 8)));
    EXPECT_EQ(StatusField(0), "No object was selected.");
    /* Clicking the only selected object again deselects it.                */
    ClickAt(At);
    EXPECT_EQ(StatusField(0), "Deselected object \"" + std::string(Node->GetName()) + "\".");
    EXPECT_FALSE(DB->IsSelectedObject(Node));
}

struct HandlerLog {
    std::vector<VrnMdlrMouseEventStruct> Events;
    std::vector<double> Z;
};
HandlerLog GlblAny, GlblControl;

int AnyHandler(VrnMdlrMouseEventStruct *E)
{
    GlblAny.Events.push_back(*E);
    GlblAny.Z.push_back(E->Point != nullptr ? E->Point[2] : 1e30);
    return 0;
}

int ControlHandler(VrnMdlrMouseEventStruct *E)
{
    GlblControl.Events.push_back(*E);
    return 0;
}

int Throwing(VrnMdlrMouseEventStruct *)
{
    throw 5;
}

int NoKey(VrnMdlrKeyEventStruct *)
{
    return 0;
}

int NoGeneric(VrnMdlrGenericEventStruct *)
{
    return 0;
}

TEST_F(ViewInputTest, MouseHandlersSeeTheRayAtZeroAndOnlyTheirModifiers)
{
    PickNothing();
    GlblAny = {};
    GlblControl = {};
    VrnMdlrHostServicesClass &S = VrnMdlrHostServices();
    S.PushMouseEventFunc(nullptr, &AnyHandler, 2, 15, nullptr); /* Left up, any modifiers. */
    S.PushMouseEventFunc(nullptr, &ControlHandler, 0x7f, 2, nullptr); /* Anything, Control held. */
    wxPoint At = View->ScreenToClient(Centre()) + wxPoint(37, -21);
    Send(wxEVT_LEFT_DOWN, At, 0, false);
    Send(wxEVT_LEFT_UP, At, 0, false);
    ASSERT_EQ(GlblAny.Events.size(), 1u);
    EXPECT_EQ(GlblAny.Events[0].EventType, 2);
    EXPECT_EQ(GlblAny.Events[0].HasInverse, 1);
    EXPECT_EQ(GlblAny.Events[0].Object, nullptr);
    EXPECT_NEAR(GlblAny.Z[0], 0.0, 1e-6);
    EXPECT_EQ(GlblAny.Events[0].View, View);
    EXPECT_TRUE(GlblControl.Events.empty());
    Send(wxEVT_LEFT_DOWN, At, 0, true);
    Send(wxEVT_LEFT_UP, At, 0, true);
    EXPECT_EQ(GlblControl.Events.size(), 2u);
    for (const VrnMdlrMouseEventStruct &E : GlblControl.Events)
        EXPECT_NE(E.Modifiers & 2, 0);
    EXPECT_EQ(GlblAny.Events.size(), 2u);

    /* Checked pops refuse a handler that is not on top.                     */
    VrnDspHandlerStacksClass &Stacks = F->HandlerStacks();
    Stacks.PopMouse(&AnyHandler);
    EXPECT_EQ(Stacks.Mouse.size(), 2u);
    EXPECT_NE(General().find("Inconsistent mouse stack operation ignored."), std::string::npos);
    Stacks.PopMouse(&ControlHandler);
    Stacks.PopMouse(nullptr);
    EXPECT_TRUE(Stacks.Mouse.empty());
    Stacks.PopKey(&NoKey);
    EXPECT_NE(General().find("Inconsistent keyboard stack operation ignored."), std::string::npos);
    Stacks.PopGeneric(&NoGeneric);
    EXPECT_NE(General().find("Inconsistent generic stack operation ignored."), std::string::npos);

    /* A handler that throws is reported; the view goes on drawing.          */
    S.PushMouseEventFunc(nullptr, &Throwing, 2, 15, nullptr);
    Send(wxEVT_LEFT_DOWN, At, 0, false);
    Send(wxEVT_LEFT_UP, At, 0, false);
    EXPECT_NE(General().find("Mouse event handler function caused unknown exception!\n"), std::string::npos);
    Stacks.PopMouse(&Throwing);
    int Polygons = 0;
    EXPECT_TRUE(View->Render(&Polygons));
}

std::vector<int> GlblProcessed;
std::thread::id GlblGuiThread;
std::atomic<bool> GlblOffThread{false};
int GlblHandled300 = 0;

void Numbered(VrnMdlrGenericEventStruct *E)
{
    if (std::this_thread::get_id() != GlblGuiThread)
        GlblOffThread = true;
    int n = 0;
    std::memcpy(&n, E->Data, sizeof n);
    GlblProcessed.push_back(n);
}

int Kind300Handler(VrnMdlrGenericEventStruct *E)
{
    GlblHandled300 += E->Type == 300 ? 1 : 0;
    return 0;
}

TEST_F(ViewInputTest, AWorkersEventsReachTheirProcessorInOrderOnTheGuiThread)
{
    GlblProcessed.clear();
    GlblGuiThread = std::this_thread::get_id();
    VrnMdlrHostServicesClass &S = VrnMdlrHostServices();
    S.RegisterGenericEventProcessorFunc(nullptr, &Numbered, 7);
    S.RegisterGenericEventProcessorFunc(nullptr, &Numbered, 300); /* Ignored. */
    S.PushGenericEventFunc(nullptr, &Kind300Handler, false, 0, 0, 0.0);
    std::thread Worker([&] {
        for (int i = 0; i < 1000; i++)
            EXPECT_TRUE(S.PushGenericEvent(nullptr, new VrnMdlrGenericEventStruct(7, &i, sizeof i)));
        int n = 300;
        S.PushGenericEvent(nullptr, new VrnMdlrGenericEventStruct(300, &n, sizeof n));
        S.PushGenericEvent(nullptr, new VrnMdlrGenericEventStruct(12, &n, sizeof n)); /* No processor. */
    });
    Worker.join();
    for (int Try = 0; Try < 50 && (GlblProcessed.size() < 1000 || GlblHandled300 == 0); Try++)
        Pump();
    ASSERT_EQ(GlblProcessed.size(), 1000u);
    for (int i = 0; i < 1000; i++)
        ASSERT_EQ(GlblProcessed[static_cast<size_t>(i)], i);
    EXPECT_FALSE(GlblOffThread);
    EXPECT_EQ(GlblHandled300, 1);
    /* A record too big to carry is refused, not copied.                    */
    std::vector<unsigned char> Big(VRN_MDLR_GENERIC_EVENT_MAX_SIZE, 1);
    VrnMdlrGenericEventStruct Refused(7, Big.data(), static_cast<int>(Big.size()));
    EXPECT_EQ(Refused.Type, -1);
    S.PopGenericEventFunc(nullptr);
    S.RegisterGenericEventProcessorFunc(nullptr, nullptr, 7);
}

/* The cursor shapes the spatial handler saw: their names, or "-".        */
std::vector<std::string> GlblSpatialShapes;

int SpatialHandler(VrnMdlrGenericEventStruct *E)
{
    auto *R = reinterpret_cast<VrnMdlrSpatialInputStruct *>(E->Data);
    for (int i = 0; i < R->NumCursors; i++)
        GlblSpatialShapes.push_back(R->Shape[i] != nullptr ? R->Shape[i]->ObjName : "-");
    GlblSpatialShapes.push_back(R->Subtitle[0] != nullptr ? R->Subtitle[0]->ObjName : "-");
    return 0;
}

/* Spatial cursors: without the cursor data each event reports it and    */
/* reaches no handler, and the next tries again; with the shipped data a  */
/* right/left pair of kind 0 gets the first two shapes, swapped the other */
/* way round, a cursor of kind 16 none, and each cursor its kind's        */
/* subtitle.                                                                */
TEST_F(ViewInputTest, SpatialCursorsGetShapesAndSubtitlesFromTheAuxiliaryData)
{
    GlblSpatialShapes.clear();
    VrnMdlrHostServicesClass &S = VrnMdlrHostServices();
    S.PushGenericEventFunc(nullptr, &SpatialHandler, false, 0, 0, 1.0);
    auto Post = [&](bool Swapped, int Kind0) {
        VrnMdlrSpatialInputStruct In{};
        In.NumCursors = 3;
        In.Kind[0] = Kind0;
        In.Kind[1] = 0;
        In.Kind[2] = VRN_MDLR_SPATIAL_NO_CURSOR;
        In.Swapped = Swapped ? 1 : 0;
        F->DispatchGenericEvent(new VrnMdlrGenericEventStruct(3, &In, sizeof In));
    };
    F->SetStartupTexts("", "", "", "", "/nonexistent-auxiliary", "");
    for (int i = 0; i < 2; i++)
        Post(false, 0);
    EXPECT_TRUE(GlblSpatialShapes.empty());
    const std::string Log = General();
    const size_t First = Log.find("Cursors file not found.");
    ASSERT_NE(First, std::string::npos) << Log;
    EXPECT_NE(Log.find("Cursors file not found.", First + 1), std::string::npos) << Log;

    F->SetStartupTexts("", "", "", "", std::string(TARVEX_BIN_DIR) + "/TarvexData/Auxiliary", "");
    Post(false, 0);
    Post(true, 0);
    Post(false, 1);
    EXPECT_EQ(GlblSpatialShapes,
              (std::vector<std::string>{"PointRight", "PointLeft", "-", "Point", "PointLeft", "PointRight", "-",
                                        "Point", "PointRight", "PointLeft", "-", "Hand"}));
    S.PopGenericEventFunc(nullptr);
}

/* The overlay each display mode shows for a right/left pair of kind 0    */
/* (swapped), a pointing cursor (kind 3) and an absent one: the parts'    */
/* names, each a copy of its shape turned to face the view, sized by the  */
/* eye distance and the scale and moved to its cursor; a new event's       */
/* overlay replaces the last one.                                           */
TEST_F(ViewInputTest, SpatialOverlayShowsEachDisplayModesParts)
{
    VrnMdlrHostServicesClass &S = VrnMdlrHostServices();
    F->SetStartupTexts("", "", "", "", std::string(TARVEX_BIN_DIR) + "/TarvexData/Auxiliary", "");
    VrnDBClass *DB = VrnDspGetSceneDB();
    auto Overlays = [&] {
        std::vector<const IPObjectStruct *> Lists;
        for (const VrnDspDbObjectClass *n : DB->TempObjects)
            if (n->Obj != nullptr && std::string(n->Obj->ObjName) == "SPATIAL_MMOUSE_CURSOR_LIST")
                Lists.push_back(n->Obj);
        return Lists;
    };
    const double Scale = 2.0, Pos[3][3] = {{0.5, 0, 0}, {-0.5, 0, 0}, {0, 0.5, 0.25}};
    VrnMdlrSpatialInputStruct In{};
    In.NumCursors = 4;
    In.Kind[2] = 3;
    In.Angle[2] = 180;
    In.Kind[3] = VRN_MDLR_SPATIAL_NO_CURSOR;
    In.Swapped = 1;
    for (int i = 0; i < 3; i++)
        std::copy(Pos[i], Pos[i] + 3, In.Position[i]);
    const std::vector<std::string> Cursors = {"SPATIAL_MMOUSE_CURSOR_LEFT_1", "SPATIAL_MMOUSE_CURSOR_RIGHT_1",
                                              "SPATIAL_MMOUSE_CURSOR_RIGHT_2"};
    struct {
        int Mode;
        bool Perspective, Boxes, Subtitles;
    } Cases[] = {{1, false, false, false}, {2, false, true, false}, {2, true, false, false},
                 {3, false, false, true},  {4, false, true, true},  {4, true, false, true}};
    for (const auto &c : Cases) {
        View->WinProps.Persp.Value = c.Perspective;
        S.PushGenericEventFunc(nullptr, &SpatialHandler, false, 0, c.Mode, Scale);
        F->DispatchGenericEvent(new VrnMdlrGenericEventStruct(3, &In, sizeof In));
        S.PopGenericEventFunc(nullptr);
        const auto Lists = Overlays();
        ASSERT_EQ(Lists.size(), 1u) << "mode " << c.Mode;
        std::vector<std::string> Names;
        for (int i = 0; const IPObjectStruct *m = IPListObjectGet(Lists[0], i); i++) {
            Names.push_back(m->ObjName);
            EXPECT_EQ(AttrIDGetObjectIntAttrib(m, 25), 1) << m->ObjName;
        }
        std::vector<std::string> Want;
        for (int i = 0; i < 3; i++) {
            Want.push_back(Cursors[i]);
            const std::string Side = Cursors[i].substr(std::string("SPATIAL_MMOUSE_CURSOR").size());
            if (c.Boxes)
                Want.push_back("SPATIAL_MMOUSE_CURSOR_BOX" + Side);
            if (c.Subtitles)
                Want.push_back("SPATIAL_MMOUSE_SUBTITLE" + Side);
        }
        EXPECT_EQ(Names, Want) << "mode " << c.Mode << " perspective " << c.Perspective;
    }

    /* The shapes' first vertex (their origin) sits on the cursor; their   */
    /* second, (0.1, 0.05, 0) on the right and (-0.1, 0.05, 0) on the left, */
    /* lies in the screen plane at the scaled distance, the pointing       */
    /* cursor's turned by 180 - 90 degrees.                                 */
    const IPObjectStruct *List = Overlays()[0];
    VrnMatType V;
    View->GetViewMat(V);
    const double Size = View->Camera->GetEyeDistance() * Scale / std::sqrt(3.0);
    struct {
        int Member, Cursor;
        double Screen[2];
    } Shapes[] = {{0, 0, {-0.1, 0.05}}, {2, 1, {0.1, 0.05}}, {4, 2, {-0.05, 0.1}}};
    for (const auto &sh : Shapes) {
        const IPObjectStruct *m = IPListObjectGet(List, sh.Member);
        ASSERT_NE(m, nullptr);
        const IPVertexStruct *v0 = m->U.Pl->PVertex, *v1 = v0->Pnext;
        double d[3];
        for (int j = 0; j < 3; j++) {
            EXPECT_NEAR(v0->Coord[j], Pos[sh.Cursor][j], 1e-9) << m->ObjName;
            d[j] = v1->Coord[j] - v0->Coord[j];
        }
        /* The offset in view axes: its rotation's rows are the world axes */
        /* in view terms (row vectors).                                     */
        double InView[3] = {0, 0, 0};
        for (int k = 0; k < 3; k++)
            for (int j = 0; j < 3; j++)
                InView[k] += d[j] * V[j][k];
        EXPECT_NEAR(InView[0], sh.Screen[0] * Size, 1e-5) << m->ObjName;
        EXPECT_NEAR(InView[1], sh.Screen[1] * Size, 1e-5) << m->ObjName;
        EXPECT_NEAR(InView[2], 0, 1e-5) << m->ObjName;
    }

    /* Mode 0 chooses shapes and leaves the last overlay as it is.         */
    S.PushGenericEventFunc(nullptr, &SpatialHandler, false, 0, 0, Scale);
    F->DispatchGenericEvent(new VrnMdlrGenericEventStruct(3, &In, sizeof In));
    S.PopGenericEventFunc(nullptr);
    EXPECT_EQ(Overlays().size(), 1u);
    View->WinProps.Persp.Value = false;
}

} // namespace
