/* The real-number field and the hierarchy toolbar in a real window on the */
/* test X server, driven with real input.                                   */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "VrnDspWxHierarchyToolBar.h"
#include "VrnDspWxRealSpinCtrl.h"

namespace {

// Opens a small window around each control, feeds it simulated mouse and keyboard input, and
// compares the value, text and colour that result. Pump follows the input so that queued events
// are handled before the next check. SpinWindow holds the window for the number-field tests and
// closes it when the test ends; the toolbar test makes its own and calls the control directly.
wxPoint Centre(wxWindow *W)
{
    wxRect R = W->GetScreenRect();
    return R.GetPosition() + wxSize(R.GetWidth() / 2, R.GetHeight() / 2);
}

struct SpinWindow {
    wxFrame *Frame = new wxFrame(nullptr, wxID_ANY, "spin", wxPoint(0, 0), wxSize(300, 120));
    // Frame must stay declared before Spin: members are initialised in that order, and Spin's
    // constructor takes Frame as its parent.
    VrnDspWxRealSpinCtrlClass *Spin;
    explicit SpinWindow(bool CommitOnEnter)
        : Spin(new VrnDspWxRealSpinCtrlClass(Frame, wxID_ANY, wxSize(120, -1), CommitOnEnter, 1.0, 0.0, 10.0, 0.005,
                                             0.05))
    {
        Frame->Show();
        Pump();
    }
    ~SpinWindow()
    {
        // Destroy only schedules the deletion of a top-level window, so events are pumped
        // afterwards; Spin goes with its parent and is not deleted here.
        Frame->Destroy();
        Pump();
    }
    void Type(const char *Text)
    {
        wxUIActionSimulator Sim;
        Sim.MouseMove(Centre(Spin));
        Sim.MouseClick();
        Pump();
        // Selecting everything makes the typed text replace the old. It comes after the click has
        // been handled, because a click would drop the selection.
        Spin->SelectAll();
        Sim.Text(Text);
        Pump();
    }
};

TEST(RealSpin, ValuesAreClampedAndTextOutOfRangeIsRefused)
{
    SpinWindow W(false);
    W.Spin->SetValue(12);
    EXPECT_EQ(W.Spin->GetValue(), "10");
    EXPECT_EQ(W.Spin->GetRealValue(), 10);
    W.Type("12");
    EXPECT_EQ(W.Spin->GetValue(), "12");
    EXPECT_EQ(W.Spin->GetForegroundColour(), *wxRED);
    EXPECT_NE(W.Spin->GetRealValue(), 12);
    W.Type("7.5");
    EXPECT_EQ(W.Spin->GetRealValue(), 7.5) << "taken at once";
    EXPECT_EQ(W.Spin->GetForegroundColour(), *wxBLACK);
    // The text keeps six significant digits and the value matches it, so 0.123456789 becomes
    // 0.123457 in both.
    W.Spin->SetValue(0.123456789);
    EXPECT_EQ(W.Spin->GetValue(), "0.123457");
    EXPECT_EQ(W.Spin->GetRealValue(), 0.123457) << "the value is the number shown";
}

TEST(RealSpin, TypedNumbersWaitForEnterWhenAsked)
{
    SpinWindow W(true);
    W.Spin->SetValue(12);
    W.Type("12");
    EXPECT_EQ(W.Spin->GetRealValue(), 10);
    EXPECT_EQ(W.Spin->GetForegroundColour(), *wxRED);
    W.Type("7.5");
    EXPECT_EQ(W.Spin->GetRealValue(), 10) << "not before Enter";
    double Entered = -1;
    // Reading the value inside the handler shows that it is committed before the parent is told;
    // -1 lies outside the range 0 to 10, so it would mean that the handler never ran.
    W.Frame->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent &) { Entered = W.Spin->GetRealValue(); });
    wxUIActionSimulator().Char(WXK_RETURN);
    Pump();
    EXPECT_EQ(W.Spin->GetRealValue(), 7.5);
    EXPECT_EQ(Entered, 7.5) << "the parent hears of the committed value";
}

TEST(RealSpin, WheelAndRightDragStepAndCtrlZUndoes)
{
    SpinWindow W(false);
    struct Case {
        const char *Modifier;
        double Step;
    } Cases[] = {{"", 0.05}, {"shift", 0.5}, {"alt", 0.005}};
    for (const Case &c : Cases) {
        W.Spin->SetValue(1.0);
        wxPoint P = Centre(W.Spin);
        std::string Mod = c.Modifier;
        /* The move ends any earlier wheel sequence.                        */
        std::string Cmd = "xdotool mousemove " + std::to_string(P.x - 5) + " " + std::to_string(P.y) +
                          " sleep 0.1 mousemove " + std::to_string(P.x) + " " + std::to_string(P.y) + " sleep 0.1 " +
                          (Mod.empty() ? "" : "keydown " + Mod + " ") + "click 4" +
                          (Mod.empty() ? "" : " keyup " + Mod);
        ASSERT_EQ(std::system(Cmd.c_str()), 0);
        Pump();
        EXPECT_NEAR(W.Spin->GetRealValue(), 1.0 + c.Step, 1e-12) << Mod;
        W.Spin->SetFocus();
        wxUIActionSimulator().Char('z', wxMOD_CONTROL);
        Pump();
        EXPECT_NEAR(W.Spin->GetRealValue(), 1.0, 1e-12) << "Ctrl+Z after " << Mod;
    }
    W.Spin->SetValue(1.0);
    wxUIActionSimulator Sim;
    wxPoint P = Centre(W.Spin);
    Sim.MouseMove(P);
    Pump();
    Sim.MouseDown(wxMOUSE_BTN_RIGHT);
    Pump();
    Sim.MouseMove(P.x, P.y - 10);
    Pump();
    Sim.MouseUp(wxMOUSE_BTN_RIGHT);
    Pump();
    EXPECT_NEAR(W.Spin->GetRealValue(), 1.0 + 10 * 0.05, 1e-9) << "ten large steps";
    Sim.MouseDown(wxMOUSE_BTN_RIGHT);
    Pump();
    // This drag starts where the first ended, 10 pixels above P, and keeps that height, so only
    // the 4 pixels to the right count: 1.5 + 0.02 = 1.52.
    Sim.MouseMove(P.x + 4, P.y - 10);
    Pump();
    Sim.MouseUp(wxMOUSE_BTN_RIGHT);
    Pump();
    EXPECT_NEAR(W.Spin->GetRealValue(), 1.5 + 4 * 0.005, 1e-9) << "right: small steps";
}

TEST(HierarchyToolBar, SpecificationsBuildSubmenusFlagsAndPlaceholders)
{
    wxFrame *Frame = new wxFrame(nullptr, wxID_ANY, "bar", wxPoint(0, 0), wxSize(300, 120));
    // Semicolons part the entries, a backslash puts one in a submenu, the tab before c is dropped
    // from its label, and the closing :1 selects by number. Numbers count the leaves from 0 across
    // submenus: a 0, b 1, c 2, d 3, so b is chosen.
    auto *T = new VrnDspWxHierarchyToolBarClass(Frame, wxID_ANY, "a;sub\\b;sub\\\tc;d:1", nullptr, nullptr);
    Frame->Show();
    Pump();
    EXPECT_EQ(T->GetSelectedLabel(), "b");
    EXPECT_EQ(T->GetSelectedValue(), 1);
    EXPECT_FALSE(T->IsMarked());
    wxMenu *M = T->GetMenu();
    ASSERT_NE(M, nullptr);
    ASSERT_EQ(M->GetMenuItemCount(), 3u) << "a, the submenu, d";
    wxMenu *Sub = M->FindItemByPosition(1)->GetSubMenu();
    ASSERT_NE(Sub, nullptr);
    EXPECT_EQ(Sub->GetMenuItemCount(), 2u);
    EXPECT_EQ(Sub->FindItemByPosition(1)->GetItemLabelText(), "c");
    EXPECT_EQ(M->FindItemByPosition(2)->GetId(), 3);
    EXPECT_EQ(T->CountLeafItems(M), 4);
    T->SelectItem(99);
    EXPECT_EQ(T->GetSelectedValue(), 1) << "an id the menu lacks changes nothing";
    T->SelectItem(2);
    EXPECT_TRUE(T->IsMarked());
    T->SelectItem(0);
    EXPECT_TRUE(T->IsMarked()) << "the mark stays";
    T->AddMenuItem("e");
    EXPECT_EQ(T->GetSelectedValue(), 4);
    EXPECT_EQ(T->GetSelectedLabel(), "e");
    // The empty middle entry still takes number 1, which :1 selects, so the value is 1 while the
    // label is empty.
    T->SetMenuFromSpec("x;;y:1", nullptr);
    EXPECT_EQ(T->GetMenu()->FindItemByPosition(1)->GetItemLabelText(), VrnDspWxHierarchyToolBarClass::Placeholder);
    EXPECT_EQ(T->GetSelectedLabel(), "") << "the placeholder reads as no choice";
    EXPECT_EQ(T->GetSelectedValue(), 1);
    // Unlike 99 above, -1 is taken although no item has that number.
    T->SelectItem(-1);
    EXPECT_EQ(T->GetSelectedValue(), -1);
    Frame->Destroy();
    Pump();
}

} // namespace
