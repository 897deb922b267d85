/* The main window's OpenGL views on the test X server: arrangement codes,  */
/* pane geometry, focus, the arrangement's messages, redraw, the frame-rate */
/* figure and idle functions.                                               */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/event.h>

#include "FrameTestSupport.h"
#include "GrOglWindow.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspSceneHost.h"
#include "VrnDspStatusBar.h"

namespace {

/* A frame with its views laid out by Code, shown and laid out for real.   */
struct ViewsFrame : FrameHolder {
    explicit ViewsFrame(int Code) : FrameHolder(ViewsWindowConfig(Code))
    {
        F->Initialize();
        Pump();
    }
    wxRect Rect(int i) const { return F->OglWindow(i)->GetScreenRect(); }
    std::vector<gr::OglWindow *> Views() const
    {
        std::vector<gr::OglWindow *> V;
        for (int i = 0; i < F->NumOglWindows(); i++)
            V.push_back(F->OglWindow(i));
        return V;
    }
    int FocusedIndex() const
    {
        for (int i = 0; i < F->NumOglWindows(); i++)
            if (F->OglWindow(i)->ActiveFlag)
                return i;
        return -1;
    }
};

bool Above(const wxRect &A, const wxRect &B)
{
    return A.GetBottom() < B.GetTop();
}

bool LeftOf(const wxRect &A, const wxRect &B)
{
    return A.GetRight() < B.GetLeft();
}

bool Contains(const std::string &Text, const std::string &Part)
{
    return Text.find(Part) != std::string::npos;
}

} // namespace

TEST(Views, ArrangementCodesLayThePanesOut)
{
    ViewsFrame H(1);
    VrnDspFrameClass *F = H.F;
    static const struct {
        int Code, Views;
        const char *Docks; /* Direction of each pane: C centre, B bottom, R right. */
    } Cases[] = {
        {1, 1, "C"}, {2, 2, "CB"}, {3, 2, "CR"}, {4, 4, "CCRR"}, {2, 2, "CB"}, {1, 1, "C"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE("code " + std::to_string(C.Code));
        F->SetWindowsArrangement(C.Code);
        Pump();
        ASSERT_EQ(F->NumOglWindows(), C.Views);
        EXPECT_EQ(F->WindowsArrangement(), C.Code);
        wxAuiManager &M = F->OglLayoutManager();
        for (int i = 0; i < C.Views; i++) {
            wxAuiPaneInfo &P = M.GetPane("Opengl" + std::to_string(i + 1));
            ASSERT_TRUE(P.IsOk()) << i;
            EXPECT_EQ(P.window, F->OglWindow(i));
            int Want = C.Docks[i] == 'C' ? wxAUI_DOCK_CENTER : C.Docks[i] == 'B' ? wxAUI_DOCK_BOTTOM : wxAUI_DOCK_RIGHT;
            EXPECT_EQ(P.dock_direction, Want) << i;
            EXPECT_FALSE(P.HasCaption());
            EXPECT_FALSE(P.HasCloseButton());
            EXPECT_TRUE(H.Rect(i).GetWidth() > 100 && H.Rect(i).GetHeight() > 100) << i;
        }
        EXPECT_FALSE(M.GetPane("Opengl" + std::to_string(C.Views + 1)).IsOk());
        /* The views share the OpenGL panel without overlapping. */
        wxRect Panel = F->OglPanelWindow()->GetScreenRect();
        for (int i = 0; i < C.Views; i++) {
            EXPECT_TRUE(Panel.Contains(H.Rect(i))) << i;
            for (int j = i + 1; j < C.Views; j++)
                EXPECT_FALSE(H.Rect(i).Intersects(H.Rect(j))) << i << " " << j;
        }
        switch (C.Code) {
        case 2:
            EXPECT_TRUE(Above(H.Rect(0), H.Rect(1)));
            EXPECT_EQ(H.Rect(0).GetLeft(), H.Rect(1).GetLeft());
            EXPECT_EQ(H.Rect(0).GetWidth(), H.Rect(1).GetWidth());
            break;
        case 3:
            EXPECT_TRUE(LeftOf(H.Rect(0), H.Rect(1)));
            EXPECT_EQ(H.Rect(0).GetTop(), H.Rect(1).GetTop());
            EXPECT_EQ(H.Rect(0).GetHeight(), H.Rect(1).GetHeight());
            /* The right dock may take up to half the width. */
            EXPECT_LE(H.Rect(1).GetWidth(), Panel.GetWidth() / 2 + 1);
            EXPECT_GE(H.Rect(1).GetWidth(), Panel.GetWidth() / 3);
            break;
        case 4:
            /* Views 0 and 1 share the centre column, 2 and 3 the right one; */
            /* each insertion went to the front of its dock.                 */
            EXPECT_TRUE(LeftOf(H.Rect(0), H.Rect(2)));
            EXPECT_TRUE(LeftOf(H.Rect(1), H.Rect(3)));
            EXPECT_EQ(H.Rect(0).GetLeft(), H.Rect(1).GetLeft());
            EXPECT_EQ(H.Rect(2).GetLeft(), H.Rect(3).GetLeft());
            EXPECT_TRUE(Above(H.Rect(1), H.Rect(0)));
            EXPECT_TRUE(Above(H.Rect(3), H.Rect(2)));
            break;
        default:
            /* One view fills the panel. */
            if (C.Views == 1) {
                EXPECT_EQ(H.Rect(0), Panel);
            }
            break;
        }
    }
}

TEST(Views, ReducingKeepsTheFocusedViewAndRelayoutClearsTheFocus)
{
    ViewsFrame H(4);
    VrnDspFrameClass *F = H.F;
    std::vector<gr::OglWindow *> Four = H.Views();
    ASSERT_EQ(Four.size(), 4u);
    F->SetFocusWindow(Four[2]->GetId());
    EXPECT_EQ(H.FocusedIndex(), 2);
    EXPECT_EQ(F->FocusedWindow(true), Four[2]);
    EXPECT_EQ(F->FocusedWindow(false), Four[0]);
    F->SetWindowsArrangement(1);
    ASSERT_EQ(F->NumOglWindows(), 1);
    EXPECT_EQ(F->OglWindow(0), Four[2]);
    EXPECT_EQ(H.FocusedIndex(), -1);
    /* Without a focus, FocusedWindow(true) falls back to view 0. */
    EXPECT_EQ(F->FocusedWindow(true), Four[2]);

    /* No focused view: the first three in list order go. */
    F->SetWindowsArrangement(4);
    Four = H.Views();
    F->SetWindowsArrangement(1);
    ASSERT_EQ(F->NumOglWindows(), 1);
    EXPECT_EQ(F->OglWindow(0), Four[3]);

    /* Codes 2 and 3 both have two views: switching only re-lays them out. */
    F->SetWindowsArrangement(2);
    std::vector<gr::OglWindow *> Two = H.Views();
    F->SetWindowsArrangement(3);
    EXPECT_EQ(H.Views(), Two);
}

TEST(Views, FocusCyclesThroughTheViewsOfTheCode)
{
    ViewsFrame H(4);
    VrnDspFrameClass *F = H.F;
    std::vector<int> Seen;
    for (int i = 0; i < 5; i++) {
        F->FocusNextWindow();
        Seen.push_back(H.FocusedIndex());
    }
    EXPECT_EQ(Seen, (std::vector<int>{0, 1, 2, 3, 0}));
    for (int Code : {2, 3}) {
        F->SetWindowsArrangement(Code);
        Seen.clear();
        for (int i = 0; i < 3; i++) {
            F->FocusNextWindow();
            Seen.push_back(H.FocusedIndex());
        }
        EXPECT_EQ(Seen, (std::vector<int>{0, 1, 0})) << Code;
    }
    /* A focused view is never removed: clear the focus first. */
    F->SetFocusWindow(wxID_NONE);
    F->SetWindowsArrangement(0);
    EXPECT_EQ(F->NumOglWindows(), 0);
    F->FocusNextWindow();
    EXPECT_EQ(F->FocusedWindow(true), nullptr);
}

TEST(Views, ArrangementFailuresAreReportedAndLeaveASoundList)
{
    ViewsFrame H(1);
    VrnDspFrameClass *F = H.F;
    auto Log = [&]() { return PaneText(F, VrnDspFrameClass::PAGE_GENERAL); };

    /* A code outside 0 to 4 leaves no view. */
    F->SetWindowsArrangement(7);
    EXPECT_TRUE(Contains(Log(), "Invalid OpenGl windows Setup.\n"));
    EXPECT_EQ(F->NumOglWindows(), 0);
    EXPECT_EQ(F->WindowsArrangement(), 0);
    F->FocusNextWindow();

    /* A count above 4 leaves the code. */
    EXPECT_EQ(VrnDspFrameClass::OglSetupOfCount(5, 3), 3);
    EXPECT_TRUE(Contains(Log(), "Invalid number of OGL windows.\n"));
    EXPECT_EQ(VrnDspFrameClass::OglSetupOfCount(0, 3), 1);
    EXPECT_EQ(VrnDspFrameClass::OglSetupOfCount(4, 3), 4);

    F->SetWindowsArrangement(4);
    ASSERT_EQ(F->NumOglWindows(), 4);
    EXPECT_FALSE(F->AddOglWindow());
    EXPECT_TRUE(Contains(Log(), "Currently only upto 4 openGl windows can be opened.\n"));
    EXPECT_EQ(F->NumOglWindows(), 4);

    /* The only view, focused, cannot be removed. */
    F->SetWindowsArrangement(1);
    F->SetFocusWindow(F->OglWindow(0)->GetId());
    F->SetWindowsArrangement(0);
    EXPECT_TRUE(Contains(Log(), "Failed to reduce number of OGL windows.\n"));
    EXPECT_EQ(F->NumOglWindows(), 1);

    /* A view removed behind the code's back: no new view without it. */
    EXPECT_TRUE(F->RemoveOglWindow(F->OglWindow(0)->GetId()));
    EXPECT_FALSE(F->RemoveOglWindow(12345));
    F->SetWindowsArrangement(2);
    EXPECT_TRUE(Contains(Log(), "Cannot get context of existing ogl window.\n"));
    EXPECT_EQ(F->NumOglWindows(), 0);
}

TEST(Views, RedrawDrawsEveryViewWithBackgroundAndBorder)
{
    ViewsFrame H(3);
    VrnDspFrameClass *F = H.F;
    ASSERT_EQ(F->NumOglWindows(), 2);
    ASSERT_NE(F->SharedContext(), nullptr);
    F->SetFocusWindow(F->OglWindow(1)->GetId());
    /* No grid plane over the background. */
    F->GridShadowProps()->PlaneOn[0] = 0;
    F->GridShadowProps()->HighlightLines = 0;
    VrnDspRGBAColourStruct Bg = F->OglWindow(0)->WinProps.BgClr.GetValue();
    for (int i = 0; i < 2; i++)
        EXPECT_FALSE(F->OglWindow(i)->WinProps.GradientBgClr.GetValue());
    F->RedrawAllWindows();
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        gr::OglWindow *V = F->OglWindow(i);
        /* Read back before the next swap: render again into the back buffer. */
        int Polygons = 0;
        ASSERT_TRUE(V->SetCurrent(*F->SharedContext()));
        ASSERT_TRUE(V->Render(&Polygons));
        int W = 0, Ht = 0;
        std::vector<unsigned char> Px = V->ReadPixels(&W, &Ht);
        ASSERT_GT(W, 50);
        ASSERT_GT(Ht, 50);
        auto At = [&](int x, int y) {
            const unsigned char *p = &Px[(static_cast<size_t>(y) * W + x) * 3];
            return wxColour(p[0], p[1], p[2]);
        };
        /* A corner inside the border shows the background. */
        EXPECT_EQ(At(12, 12), wxColour(Bg.Red, Bg.Green, Bg.Blue));
        /* The border: blue on the focused view, cyan on the other, along   */
        /* the outermost pixels (the OpenGL 3.2 renderer's frame is 0.0075  */
        /* of the half-size wide, little more than a pixel in small views). */
        wxColour Border = i == 1 ? wxColour(0, 0, 255) : wxColour(0, 255, 255);
        EXPECT_EQ(At(W / 2, 0), Border);
        EXPECT_EQ(At(0, Ht / 2), Border);
    }
    EXPECT_TRUE(F->StatusBar()->GetStatusText(2).StartsWith("Rendered polygons: "));
}

namespace {

int64_t GlblFakeMicros = 0;
int64_t FakeClock()
{
    return GlblFakeMicros;
}

std::vector<std::string> GlblIdleCalls;
void IdleA(void *Data)
{
    GlblIdleCalls.push_back(std::string("A") + static_cast<const char *>(Data));
}
void IdleB(void *Data)
{
    GlblIdleCalls.push_back(std::string("B") + static_cast<const char *>(Data));
}

} // namespace

/* Start-up draws no view before the window exposes it: a view drawn     */
/* while it is added, or before the window is mapped, is a frame nobody   */
/* sees. Exposed, every view is drawn once laid out (the default scene's  */
/* axes in each) and the figure counts the polygons of all of them.       */
TEST(Views, StartUpDrawsEachViewWhenTheWindowExposesIt)
{
    for (int Code : {1, 4}) {
        SCOPED_TRACE(Code);
        FrameHolder H(ViewsWindowConfig(Code));
        VrnDspFrameClass *F = H.F;
        F->Initialize();
        ASSERT_EQ(F->NumOglWindows(), Code);
        for (int i = 0; i < Code; i++)
            EXPECT_EQ(F->OglWindow(i)->LastPolygonCount(), 0) << i;
        Pump();
        int Sum = 0;
        for (int i = 0; i < Code; i++) {
            EXPECT_GT(F->OglWindow(i)->LastPolygonCount(), 0) << i;
            Sum += F->OglWindow(i)->LastPolygonCount();
        }
        wxString Polygons = F->StatusBar()->GetStatusText(2);
        EXPECT_TRUE(Polygons.StartsWith(wxString::Format("Rendered polygons: %d,", Sum))) << Polygons;
    }
}

/* A view exposed while drawing is held is drawn once it is released (the */
/* exposure is not lost, which would leave the view black).               */
TEST(Views, AViewExposedWhileDrawingIsHeldIsDrawnOnRelease)
{
    ViewsFrame H(1);
    VrnDspFrameClass *F = H.F;
    F->StatusBar()->SetStatusText("", 2);
    F->SetFrozen(true);
    F->OglWindow(0)->Refresh(false);
    Pump();
    EXPECT_EQ(F->StatusBar()->GetStatusText(2), "");
    F->SetFrozen(false);
    Pump();
    EXPECT_TRUE(F->StatusBar()->GetStatusText(2).StartsWith("Rendered polygons: "));
}

/* A view maps the world to the screen at its size now, not at the size  */
/* of its last drawing: the point it looks at is the centre of the view  */
/* resized while drawing is held.                                         */
TEST(Views, ScreenMappingFollowsTheViewSizeBeforeItIsDrawnAgain)
{
    ViewsFrame H(1);
    VrnDspFrameClass *F = H.F;
    gr::OglWindow *V = F->OglWindow(0);
    wxSize Before = V->GetClientSize();
    F->SetFrozen(true);
    F->SetSize(wxSize(700, 560));
    Pump();
    wxSize Now = V->GetClientSize();
    ASSERT_NE(Now, Before);
    const double LookAt[3] = {V->Camera->LookAt[0], V->Camera->LookAt[1], V->Camera->LookAt[2]};
    double Out[3];
    ASSERT_TRUE(V->WorldToScreen(LookAt, Out, false));
    wxPoint Centre = V->ClientToScreen(wxPoint(Now.x / 2, Now.y / 2));
    EXPECT_NEAR(Out[0], Centre.x, 1);
    EXPECT_NEAR(Out[1], Centre.y, 1);
    F->SetFrozen(false);
}

TEST(Views, FrameRateShowsAfterTheFirstWindowOf126Milliseconds)
{
    VrnDspStartupConfigStruct Cfg;
    FrameHolder H(Cfg);
    VrnDspFrameClass *F = H.F;
    F->FpsCounter() = VrnDspFpsCounterStruct(FakeClock);
    auto Fps = [&]() { return F->StatusBar()->GetStatusText(2); };
    GlblFakeMicros = 1000000;
    F->RedrawAllWindows(); /* Restarts the stopwatch. */
    for (int i = 1; i <= 10; i++) {
        GlblFakeMicros = 1000000 + i * 12000;
        F->RedrawAllWindows();
        EXPECT_EQ(Fps(), "Rendered polygons: 0, FPS: 0") << i;
    }
    GlblFakeMicros = 1000000 + 130000;
    F->RedrawAllWindows();
    EXPECT_EQ(Fps(), "Rendered polygons: 0, FPS: 85");
    /* 5 ms carried over: one frame 121 ms later closes the next window.  */
    GlblFakeMicros += 120000;
    F->RedrawAllWindows();
    EXPECT_EQ(Fps(), "Rendered polygons: 0, FPS: 85");
    GlblFakeMicros += 1000;
    F->RedrawAllWindows();
    EXPECT_EQ(Fps(), "Rendered polygons: 0, FPS: 16"); /* 2 / 0.126 */

    /* Frozen: nothing counted, nothing shown. */
    F->SetFrozen(true);
    GlblFakeMicros += 500000;
    F->RedrawAllWindows();
    F->SetFrozen(false);
    EXPECT_EQ(F->FpsCounter().Frames, 0);
}

TEST(Views, IdleFunctionsRunInRegistrationOrderOncePerRegistration)
{
    VrnDspStartupConfigStruct Cfg;
    FrameHolder H(Cfg);
    VrnDspFrameClass *F = H.F;
    static char One[] = "1", Two[] = "2";
    GlblIdleCalls.clear();
    {
        wxIdleEvent E;
        F->OnIdle(E);
        EXPECT_FALSE(E.MoreRequested());
        EXPECT_TRUE(GlblIdleCalls.empty());
    }
    VrnDspIdleFuncArrayStruct &L = F->IdleFuncs();
    EXPECT_TRUE(VrnDspIdleFuncArrayAdd(L, IdleA, One));
    EXPECT_TRUE(VrnDspIdleFuncArrayAdd(L, IdleB, Two));
    EXPECT_TRUE(VrnDspIdleFuncArrayAdd(L, IdleA, Two));
    EXPECT_FALSE(VrnDspIdleFuncArrayAdd(L, nullptr, One));
    {
        wxIdleEvent E;
        F->OnIdle(E);
        EXPECT_TRUE(E.MoreRequested());
        EXPECT_EQ(GlblIdleCalls, (std::vector<std::string>{"A1", "B2", "A2"}));
    }
    /* Removing takes the first registration only. */
    EXPECT_TRUE(VrnDspIdleFuncArrayRemove(L, IdleA));
    GlblIdleCalls.clear();
    {
        wxIdleEvent E;
        F->OnIdle(E);
        EXPECT_EQ(GlblIdleCalls, (std::vector<std::string>{"B2", "A2"}));
    }
    EXPECT_TRUE(VrnDspIdleFuncArrayRemove(L, IdleA));
    EXPECT_FALSE(VrnDspIdleFuncArrayRemove(L, IdleA));
    EXPECT_TRUE(VrnDspIdleFuncArrayRemove(L, IdleB));
    GlblIdleCalls.clear();
    wxIdleEvent E;
    F->OnIdle(E);
    EXPECT_FALSE(E.MoreRequested());
    EXPECT_TRUE(GlblIdleCalls.empty());
}

TEST(Views, SceneFilesCarryTheArrangementAndTheViewCameras)
{
    ViewsFrame H(1);
    VrnDspFrameClass *F = H.F;
    VrnDspSceneHostClass *Host = VrnDspGetSceneHost();
    ASSERT_TRUE(Host->MainWindowExists());

    VrnDspWindowsSetupStruct Stored;
    Stored.LayoutCode = 3;
    Stored.Cameras.assign(2, VrnDspCameraPropsStruct());
    const double Eye[3] = {8, 8, 4};
    for (int i = 0; i < 3; i++)
        Stored.Cameras[1].EyePos[i] = Eye[i];
    Stored.Cameras[1].Perspective = 1;
    Stored.Cameras[1].FieldOfView = 30.0;
    Host->RestoreWindowsSetup(Stored);
    Pump();
    ASSERT_EQ(F->NumOglWindows(), 2);
    EXPECT_EQ(F->WindowsArrangement(), 3);
    EXPECT_TRUE(F->OglWindow(1)->WinProps.Persp.GetValue());
    EXPECT_FALSE(F->OglWindow(0)->WinProps.Persp.GetValue());

    VrnDspWindowsSetupStruct Out;
    Host->GatherWindowsSetup(Out);
    EXPECT_EQ(Out.LayoutCode, 3);
    ASSERT_EQ(Out.Cameras.size(), 2u);
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(Out.Cameras[1].EyePos[i], Eye[i], 1e-5) << i;
        EXPECT_NEAR(Out.Cameras[1].LookAtPos[i], 0.0, 1e-6) << i;
    }
    /* The up vector becomes the part of z orthogonal to the line of sight. */
    double Dot = 0;
    for (int i = 0; i < 3; i++)
        Dot += Out.Cameras[1].UpVec[i] * Eye[i];
    EXPECT_NEAR(Dot, 0.0, 1e-5);
    EXPECT_GT(Out.Cameras[1].UpVec[2], 0.0);
    EXPECT_EQ(Out.Cameras[1].Perspective, 1);
    EXPECT_DOUBLE_EQ(Out.Cameras[1].FieldOfView, 30.0);
    EXPECT_NE(Out.OglManager.find("Opengl2"), std::string::npos);
    EXPECT_NE(Out.WindowsManager.find("Explorer"), std::string::npos);

    /* The scene layer sees the focused view, else view 0. */
    EXPECT_EQ(Host->ActiveViewProps(), &F->OglWindow(0)->WinProps);
    F->SetFocusWindow(F->OglWindow(1)->GetId());
    EXPECT_EQ(Host->ActiveViewProps(), &F->OglWindow(1)->WinProps);
    VrnMatType Mat;
    ASSERT_TRUE(Host->ActiveViewMatrix(Mat));
    /* A view matrix takes the eye to the origin. */
    double e[3] = {0, 0, 0};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
            e[j] += Eye[i] * Mat[i][j];
    for (int j = 0; j < 3; j++)
        EXPECT_NEAR(e[j] + Mat[3][j], 0.0, 1e-4) << j;
    Host->StatusPrint("Picked nothing.", 0);
    EXPECT_EQ(F->StatusBar()->GetStatusText(0), "Picked nothing.");
}
