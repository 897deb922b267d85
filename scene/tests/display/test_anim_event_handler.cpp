/* The animation event handler on a real widget: Ctrl with a left press    */
/* opens the animation dialog hook and is consumed; other clicks reach the */
/* widget.                                                                  */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "TarvexTestGui.h"
#include "VrnDspAnimEventHandler.h"
#include "VrnDspAnimatable.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace {

// Registered during static initialisation, so the toolkit environment is in place before
// RUN_ALL_TESTS; googletest owns and deletes the object.
testing::Environment *const GlblWxEnv = testing::AddGlobalTestEnvironment(new tarvex_gui::WxEnvironment);

void Pump()
{
    tarvex_gui::Pump(6);
}

/* Runs the event loop until Done holds (at most about two seconds). */
template <typename F> bool PumpUntil(F Done)
{
    return tarvex_gui::PumpUntil(Done, 2000);
}

/* Counts the left presses that reach the widget itself. */
struct PressCounter {
    int Presses = 0;
    void OnLeftDown(wxMouseEvent &E)
    {
        Presses++;
        // Skip lets the event go on to further handlers, so counting does not swallow the press.
        E.Skip();
    }
};

} // namespace

TEST(AnimEventHandler, CtrlLeftOpensTheDialogAndPlainClicksPassThrough)
{
    wxFrame *Frame = new wxFrame(nullptr, wxID_ANY, "anim", wxPoint(40, 40), wxSize(300, 200));
    wxWindow *Widget = new wxWindow(Frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    Frame->Show();
    Frame->Raise();
    Pump();
    PressCounter Counter;
    // The counter is bound on the widget itself, while the handler created below is put in front
    // of it. A press that the handler consumes therefore never raises Presses.
    Widget->Bind(wxEVT_LEFT_DOWN, &PressCounter::OnLeftDown, &Counter);
    VrnDspAnimatableRealClass Prop(nullptr, "ObjTransp", nullptr, nullptr, 0.5, 0, 1);
    int Opened = 0;
    VrnDspAnimatableObjectClass *Seen = nullptr;
    wxWindow *SeenWidget = nullptr;
    // The hook captures locals of this test by reference, so the previous one is kept and put back
    // before they go out of scope.
    VrnDspAnimCreateDialogHookType Old =
        VrnDspSetAnimCreateDialogHook([&](VrnDspAnimatableObjectClass *P, wxWindow *W) {
            Opened++;
            Seen = P;
            SeenWidget = W;
        });
    auto *Handler = new VrnDspAnimEventHandlerClass(Widget, &Prop);
    EXPECT_EQ(Widget->GetEventHandler(), Handler);

    wxUIActionSimulator Sim;
    const wxPoint Centre = Widget->ClientToScreen(wxPoint(150, 100));
    // The expected counts are running totals over all steps, not per click: the second Ctrl click
    // brings Opened to 2 and leaves Presses at 2.
    const struct {
        int Modifiers;
        int Opened, Presses;
    } Steps[] = {{wxMOD_NONE, 0, 1}, {wxMOD_CONTROL, 1, 1}, {wxMOD_SHIFT, 1, 2}, {wxMOD_CONTROL, 2, 2}};
    for (const auto &S : Steps) {
        Sim.MouseMove(Centre);
        Pump();
        const int Key = S.Modifiers == wxMOD_CONTROL ? WXK_CONTROL : WXK_SHIFT;
        if (S.Modifiers != wxMOD_NONE) {
            Sim.KeyDown(Key);
            EXPECT_TRUE(PumpUntil([&] { return wxGetKeyState(static_cast<wxKeyCode>(Key)); }));
            /* The toolkit takes the modifier from its own key events, which trail the server's state. */
            for (int i = 0; i < 5; i++)
                Pump();
        }
        const int Before = Opened + Counter.Presses;
        Sim.MouseClick();
        // A click may raise either counter, so the wait watches their sum. The Pump after it gives
        // an unwanted second delivery time to show up before the exact counts are compared.
        EXPECT_TRUE(PumpUntil([&] { return Opened + Counter.Presses > Before; }));
        Pump();
        if (S.Modifiers != wxMOD_NONE) {
            Sim.KeyUp(Key);
            // The release must be seen before the next step, or its click would still carry this
            // modifier.
            EXPECT_TRUE(PumpUntil([&] { return !wxGetKeyState(static_cast<wxKeyCode>(Key)); }));
        }
        EXPECT_EQ(Opened, S.Opened) << "modifiers " << S.Modifiers;
        EXPECT_EQ(Counter.Presses, S.Presses) << "modifiers " << S.Modifiers;
    }
    EXPECT_EQ(Seen, &Prop);
    EXPECT_EQ(SeenWidget, Widget);

    // The handler has to go while the widget still exists; its removal makes the widget its own
    // event handler again.
    delete Handler;
    EXPECT_EQ(Widget->GetEventHandler(), Widget);
    VrnDspSetAnimCreateDialogHook(Old);
    // Destroy only queues a top-level window for deletion, and the Pump that follows lets the
    // event loop carry it out.
    Frame->Destroy();
    Pump();
}

TEST(AnimEventHandler, AnimatedPropertyAddsTheHintToTheTooltip)
{
    wxFrame *Frame = new wxFrame(nullptr, wxID_ANY, "tip");
    wxButton *B = new wxButton(Frame, wxID_ANY, "b");
    B->SetToolTip("Transparency");
    VrnDspAnimatableRealClass Still(nullptr, "ObjTransp", nullptr, nullptr, 0.5, 0, 1);
    {
        VrnDspAnimEventHandlerClass H(B, &Still);
        EXPECT_EQ(B->GetToolTipText(), "Transparency");
    }
    CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    BspKnotUniformOpen(2, 2, Crv->KnotVector);
    // A linear curve running from 0 to 1; the first coordinate sits in Points[1], as in the
    // LinearCurve helper. Having a curve is what makes the handler add the hint line.
    Crv->Points[1][0] = 0;
    Crv->Points[1][1] = 1;
    VrnDspAnimatableRealClass Moving(IPGenCRVObject(Crv), "ObjTransp", nullptr, nullptr, 0.5, 0, 1);
    {
        VrnDspAnimEventHandlerClass H(B, &Moving);
        EXPECT_EQ(B->GetToolTipText(), "Transparency\nThis widget has animation (Ctrl-Left-Click to activate).");
    }
    Frame->Destroy();
    Pump();
}
