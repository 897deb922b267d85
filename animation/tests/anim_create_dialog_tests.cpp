/* The property-animation dialog in a real main window: the lines it makes  */
/* evaluated at animation times against the straight line through its two  */
/* values, reopening on its own line, removal, and the refusals.            */
#include <gtest/gtest.h>

#include <string>

#include <wx/button.h>

#include "FrameTestSupport.h"
#include "VrnDspAnimatable.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "vorn/cagd_lib.h"

namespace {

// Checks the animation dialog by building it on a property, setting its fields or colours and
// calling CreateAnimation or RemoveAnimation directly, with no modal loop. Messages are read from
// captured stderr. The outcome is then checked on the kernel curve, on a reopened dialog, or
// through the property's value after the frame's animation time is set. Each test needs its own
// DialogFrame first, because the dialogs take the main window as their parent.
struct DialogFrame : FrameHolder {
    DialogFrame() : FrameHolder(TestWindowConfig())
    {
        F->Initialize();
        // Pending events are handled before a test builds a dialog on this frame.
        Pump();
    }
};

/* Types the times and the values (as many as the dialog has) and presses */
/* OK's work; what the dialog said on the way.                              */
bool Create(VrnDspWxDlgAnimCreateClass &Dlg, const char *t0, const char *t1, std::vector<const char *> Values,
            std::string *Said)
{
    Dlg.StartTime->SetValueFromText(t0);
    Dlg.EndTime->SetValueFromText(t1);
    // The list follows the slot order of the dialog's Values and must not be longer than the
    // fields it has, since the remaining slots are null. A colour passes an empty list.
    for (size_t i = 0; i < Values.size(); i++)
        Dlg.Values[i]->SetValueFromText(Values[i]);
    testing::internal::CaptureStderr();
    // The result is kept until the capture has ended, so the caller gets both the outcome and the
    // text that explains it.
    bool Made = Dlg.CreateAnimation();
    *Said = testing::internal::GetCapturedStderr();
    return Made;
}

} // namespace

TEST(AnimCreateDialog, ALinearRealAnimationIsClampedToItsTimesAndABoolTurnsAtHalfway)
{
    DialogFrame H;
    std::string Said;
    VrnDspAnimatableRealClass Width(nullptr, "RelLnWidth", nullptr, nullptr, 0.5);
    {
        // The inner scope destroys the dialog before the curve is examined, which shows that the
        // property keeps the curve without it.
        VrnDspWxDlgAnimCreateClass Dlg(&Width, nullptr);
        EXPECT_EQ(Dlg.GetTitle(), "Set Property Animation: RelLnWidth");
        EXPECT_EQ(Dlg.RemoveButton, nullptr) << "nothing to remove yet";
        ASSERT_TRUE(Create(Dlg, "0", "2", {"1", "5"}, &Said)) << Said;
    }
    ASSERT_TRUE(Width.HasCurve());
    const CagdCrvStruct *Crv = Width.AnimCrv->U.Crvs;
    EXPECT_EQ(Crv->Order, 2);
    EXPECT_EQ(Crv->Length, 2);
    EXPECT_EQ(Crv->PType, CAGD_PT_E1_TYPE);
    /* The line 1 + 2 t over [0, 2], held at its ends outside it.          */
    const struct {
        double t, Value;
    } Reads[] = {{1, 3}, {0.5, 2}, {-1, 1}, {3, 5}, {2, 5}};
    for (const auto &r : Reads) {
        // The value follows the frame's time, so the time is set before each read. At 0.5 the line
        // gives 1 + 2 * 0.5 = 2; at -1 and 3 it stays at 1 and 5.
        H.F->SetAnimationTime(r.t);
        EXPECT_NEAR(Width.GetValue(), r.Value, 1e-12) << r.t;
    }

    VrnDspAnimatableBoolClass Mesh(nullptr, "DrwCtMsh", nullptr, nullptr, false);
    {
        VrnDspWxDlgAnimCreateClass Dlg(&Mesh, nullptr);
        /* The fields take 0 to 1 only: 2 and -3 come to 1 and 0.          */
        Dlg.Values[0]->SetValueFromText("2");
        Dlg.Values[1]->SetValueFromText("-3");
        EXPECT_EQ(Dlg.Values[0]->GetRealValue(), 1);
        EXPECT_EQ(Dlg.Values[1]->GetRealValue(), 0);
        // Create types 0 and 1 over the clamped values, so the line rises from false to true.
        ASSERT_TRUE(Create(Dlg, "0", "1", {"0", "1"}, &Said)) << Said;
    }
    // On this line the value equals the time, which puts the turn at one half, itself included:
    // 0.49 is still false and 0.5 is true. Time 7 lies past the end and keeps the last value.
    for (const auto &[t, On] : {std::pair{0.0, false}, {0.49, false}, {0.5, true}, {0.9, true}, {7.0, true}}) {
        H.F->SetAnimationTime(t);
        EXPECT_EQ(Mesh.GetValue(), On) << t;
    }
}

TEST(AnimCreateDialog, VectorsAndColoursReopenWithTheirValuesAndRemovalAsksFirst)
{
    DialogFrame H;
    std::string Said;
    VrnDspAnimatableVecClass Pos(nullptr, "Pos", nullptr, nullptr);
    {
        VrnDspWxDlgAnimCreateClass Dlg(&Pos, nullptr);
        /* Start X, end X, start Y, end Y, start Z, end Z.                  */
        ASSERT_TRUE(Create(Dlg, "0", "1", {"1", "4", "2", "5", "3", "6"}, &Said)) << Said;
    }
    {
        // A second dialog on the same property has to read its fields back from the stored curve,
        // which checks that writing and reading agree on the slot order.
        VrnDspWxDlgAnimCreateClass Dlg(&Pos, nullptr);
        ASSERT_NE(Dlg.RemoveButton, nullptr);
        const double Shown[6] = {1, 4, 2, 5, 3, 6};
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(Dlg.Values[i]->GetRealValue(), Shown[i]) << i;
        EXPECT_EQ(Dlg.StartTime->GetRealValue(), 0);
        EXPECT_EQ(Dlg.EndTime->GetRealValue(), 1);
    }
    H.F->SetAnimationTime(0.5);
    CagdRType Half[CAGD_MAX_PT_SIZE];
    ASSERT_TRUE(Pos.EvalCurveAtTime(0.5, Half));
    // The midpoints are (1 + 4) / 2 = 2.5, (2 + 5) / 2 = 3.5 and (3 + 6) / 2 = 4.5, hence 2.5 + c.
    // The evaluated point counts its coordinates from 0, unlike the curve's Points.
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(Half[c], 2.5 + c, 1e-12) << c;

    /* White to black: control points (1, 1, 1) and (0, 0, 0), grey halfway. */
    VrnDspAnimatableRGBAClass Face(nullptr, "FFaceClr", nullptr, nullptr, VrnDspRGBAColourStruct{200, 0, 0, 0, 1});
    // The button is a child of the frame, which destroys it. Its own tooltip is set first so that
    // the test can see the note being added and taken away again.
    wxButton *Swatch = new wxButton(H.F, wxID_ANY, "swatch");
    Swatch->SetToolTip("The front faces' colour.");
    {
        VrnDspWxDlgAnimCreateClass Dlg(&Face, Swatch);
        EXPECT_EQ(Dlg.Values[0], nullptr) << "a colour has swatches, no fields";
        ASSERT_NE(Dlg.EndSwatch, nullptr);
        // Setting the member does what a choice in the colour dialog would do; the start colour
        // keeps its white default.
        Dlg.EndColour = {0, 0, 0, 0, 1};
        ASSERT_TRUE(Create(Dlg, "0", "2", {}, &Said)) << Said;
    }
    const CagdCrvStruct *Crv = Face.AnimCrv->U.Crvs;
    for (int c = 1; c <= 3; c++) {
        EXPECT_EQ(Crv->Points[c][0], 1);
        EXPECT_EQ(Crv->Points[c][1], 0);
    }
    H.F->SetAnimationTime(1);
    const VrnDspRGBAColourStruct Grey = Face.GetValue();
    // Halfway the channel is 0.5, and 0.5 * 255 = 127.5 is cut to 127, not rounded up to 128.
    EXPECT_EQ(Grey.Red, 127);
    EXPECT_EQ(Grey.Red, Grey.Green);
    EXPECT_EQ(Grey.Green, Grey.Blue);
    const wxString Note = "\nThis widget has animation (Ctrl-Left-Click to activate).";
    EXPECT_EQ(Swatch->GetToolTipText(), "The front faces' colour." + Note);
    {
        VrnDspWxDlgAnimCreateClass Dlg(&Face, Swatch);
        EXPECT_EQ(Dlg.StartColour.Red, 255);
        // A sum of 0 proves all three channels are 0, as they are unsigned bytes.
        EXPECT_EQ(Dlg.EndColour.Red + Dlg.EndColour.Green + Dlg.EndColour.Blue, 0);
        /* The confirmation is answered with its default, Yes.            */
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Dlg.RemoveAnimation());
        Said = testing::internal::GetCapturedStderr();
    }
    EXPECT_NE(Said.find("Are you sure you want to remove"), std::string::npos) << Said;
    EXPECT_FALSE(Face.HasCurve());
    EXPECT_EQ(Swatch->GetToolTipText(), "The front faces' colour.") << "the note goes with the animation";
}

TEST(AnimCreateDialog, EmptyFieldsAndTimesThatDoNotIncreaseAreRefused)
{
    DialogFrame H;
    std::string Said;
    VrnDspAnimatableRealClass Width(nullptr, "RelLnWidth", nullptr, nullptr, 0.5);
    // Each row has a single fault: a blank value, a blank time, reversed times and equal times.
    const struct {
        const char *t0, *t1, *v0, *v1, *Message;
    } Cases[] = {
        {"0", "2", "", "5", "Please fill all necessary fields."},
        {"", "2", "1", "5", "Please fill all necessary fields."},
        {"2", "1", "1", "5", "Please enter legal values for start and end times."},
        {"1", "1", "1", "5", "Please enter legal values for start and end times."},
    };
    for (const auto &c : Cases) {
        // Every case gets a new dialog, so nothing typed for one row carries over to the next. The
        // property is shared, and the check at the end of the loop shows that no refusal left a
        // curve on it.
        VrnDspWxDlgAnimCreateClass Dlg(&Width, nullptr);
        Dlg.StartTime->SetValueFromText(c.t0);
        Dlg.EndTime->SetValueFromText(c.t1);
        Dlg.Values[0]->SetValueFromText(c.v0);
        Dlg.Values[1]->SetValueFromText(c.v1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Dlg.CreateAnimation()) << c.t0 << " " << c.t1 << " " << c.v0;
        Said = testing::internal::GetCapturedStderr();
        EXPECT_NE(Said.find(c.Message), std::string::npos) << Said;
        EXPECT_FALSE(Width.HasCurve());
    }
    /* A quaternion has no value fields: OK does nothing.                  */
    VrnDspAnimatableQuatClass Turn(nullptr, "Turn", nullptr, nullptr);
    VrnDspWxDlgAnimCreateClass Dlg(&Turn, nullptr);
    // This type has no line coordinates, so the call returns before it looks at the times or at
    // the null Values.
    EXPECT_FALSE(Dlg.CreateAnimation());
    EXPECT_FALSE(Turn.HasCurve());
}
