/* The simple dialogs, built for real and answered with real clicks and     */
/* keys: default prompts, refusing an empty name, the point shortcuts, the */
/* confirmation's two button forms, the information and error boxes, and   */
/* what a non-interactive run prints and answers.                          */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>

#include "TarvexTestGui.h"
#include "VrnDspWxDlgInputs.h"
#include "VrnDspWxDlgMessages.h"

using namespace tarvex_gui;

namespace {

// Looks at direct children only, in the order they were created, so the first label is the one the
// dialog made first. A text inside a nested panel would not be found.
std::vector<wxString> Labels(wxWindow *Dlg)
{
    std::vector<wxString> L;
    for (wxWindow *W : Dlg->GetChildren())
        if (dynamic_cast<wxStaticText *>(W) != nullptr)
            L.push_back(W->GetLabel());
    return L;
}

// Null means there is no such button; the tests rely on it both ways, for buttons that must exist
// and for those that must not.
wxButton *ButtonOf(wxWindow *Dlg, const char *Label)
{
    return Child<wxButton>(Dlg, Label);
}

} // namespace

TEST(SimpleDialogs, NullPromptsGiveTheDefaultsAndTheRealStartsAtZero)
{
    // Null stands for a missing prompt, start value or centre, and each dialog must then fall back
    // to its own default.
    VrnDspWxDlgGetNameClass Name("Rename", nullptr);
    VrnDspWxDlgGetRealClass Real("Radius", nullptr, nullptr);
    VrnDspWxDlgGetPointClass Point("Where", nullptr, nullptr, nullptr);
    const struct {
        wxDialog *Dlg;
        const char *Prompt;
    } Cases[] = {{&Name, "Name: "}, {&Real, "Real Value: "}, {&Point, "Point: "}};
    for (const auto &C : Cases) {
        EXPECT_EQ(C.Dlg->GetName(), "dialogBox");
        // Stops the test before the first label is read from an empty list.
        ASSERT_FALSE(Labels(C.Dlg).empty());
        EXPECT_EQ(Labels(C.Dlg)[0], C.Prompt);
        EXPECT_NE(ButtonOf(C.Dlg, "Ok"), nullptr);
        EXPECT_NE(ButtonOf(C.Dlg, "Cancel"), nullptr);
    }
    EXPECT_EQ(Real.Value, 0.0);
    EXPECT_EQ(Real.ValueCtrl->GetLineText(0), "0");
    // The name is optional and stays unset until one has been accepted.
    EXPECT_FALSE(Name.Name.has_value());
}

TEST(SimpleDialogs, AnEmptyNameIsRefusedAndTheDialogStaysUntilANameIsTyped)
{
    Interactive Hand;
    LogRecorder Log;
    VrnDspWxDlgGetNameClass Dlg("Rename", nullptr);
    bool StayedOpen = false;
    Script S;
    // Enter is pressed on the empty field first. The pause gives the dialog time to close if it
    // wrongly would, and only then is its modal state noted. The last Enter, with "bolt" in the
    // field, has to end the modal run.
    S.On<VrnDspWxDlgGetNameClass>([](VrnDspWxDlgGetNameClass *D) { Click(D->NameCtrl); })
        .Do([] { Key(WXK_RETURN); })
        .Wait(300)
        .Do([&] { StayedOpen = Dlg.IsModal(); })
        .Do([] { Type("bolt"); })
        .WaitFor([&] { return Dlg.NameCtrl->GetValue() == "bolt"; })
        .Until([] { Key(WXK_RETURN); }, [&] { return !Dlg.IsModal(); });
    S.Go();
    EXPECT_EQ(Dlg.ShowModal(), wxID_OK);
    EXPECT_TRUE(StayedOpen);
    EXPECT_TRUE(Log.Has("No data was entered.\n", VRN_DSP_LOG_ERR)) << Log.All();
    // The optional must hold a value before it is dereferenced.
    ASSERT_TRUE(Dlg.Name.has_value());
    EXPECT_EQ(*Dlg.Name, "bolt");
}

TEST(SimpleDialogs, EscapeCancelsTheNameDialogWithoutAName)
{
    Interactive Hand;
    VrnDspWxDlgGetNameClass Dlg("Rename", "Part: ");
    Script S;
    // A name is typed before Escape on purpose: text in the field becomes the result only when the
    // dialog is accepted.
    S.On<VrnDspWxDlgGetNameClass>([](VrnDspWxDlgGetNameClass *D) { Click(D->NameCtrl); })
        .Do([] { Type("nut"); })
        .WaitFor([&] { return Dlg.NameCtrl->GetValue() == "nut"; })
        .Until([] { Key(WXK_ESCAPE); }, [&] { return !Dlg.IsModal(); });
    S.Go();
    EXPECT_EQ(Dlg.ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(Dlg.Name.has_value());
}

TEST(SimpleDialogs, ThePointDialogOffersTheCentreOnlyWhenItHasOne)
{
    // Without a centre both shortcuts are missing, Origin as well as Object Center.
    VrnDspWxDlgGetPointClass Bare("Where", nullptr, nullptr, nullptr);
    EXPECT_EQ(ButtonOf(&Bare, "Object Center"), nullptr);
    EXPECT_EQ(ButtonOf(&Bare, "Origin"), nullptr);

    Interactive Hand;
    // The numbers are exact in binary, as is the -7.25 typed later, so the fields can be compared
    // with == and the script's wait can succeed.
    const double Centre[3] = {1.5, -2, 4};
    VrnDspWxDlgGetPointClass Dlg("Where", nullptr, Centre, nullptr);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(Dlg.PointCtrls[i]->GetRealValue(), Centre[i]) << "starts at the centre";
    std::vector<double> AfterOrigin, AfterCentre;
    // Reads the fields at the moment it is called, so each step of the script can keep its own
    // snapshot.
    auto Values = [&] {
        return std::vector<double>{Dlg.PointCtrls[0]->GetRealValue(), Dlg.PointCtrls[1]->GetRealValue(),
                                   Dlg.PointCtrls[2]->GetRealValue()};
    };
    Script S;
    // Origin comes first because the dialog already starts at the centre: only after the fields
    // have gone to zero does Object Center have a visible effect. The third field is then
    // overtyped, so the result mixes two shortcut values with a typed one.
    S.On<VrnDspWxDlgGetPointClass>([](VrnDspWxDlgGetPointClass *D) { Click(ButtonOf(D, "Origin")); })
        .Do([&] { AfterOrigin = Values(); })
        .Do([&] { Click(ButtonOf(&Dlg, "Object Center")); })
        .Wait()
        .Do([&] { AfterCentre = Values(); })
        .Do([&] { Click(Dlg.PointCtrls[2]); })
        .Do([&] { Dlg.PointCtrls[2]->SelectAll(); })
        .Do([] { Type("-7.25"); })
        .WaitFor([&] { return Dlg.PointCtrls[2]->GetRealValue() == -7.25; })
        .Do([&] { Click(ButtonOf(&Dlg, "Ok")); });
    S.Go();
    EXPECT_EQ(Dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(AfterOrigin, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(AfterCentre, (std::vector<double>{1.5, -2, 4}));
    EXPECT_EQ(Dlg.Point[0], 1.5);
    EXPECT_EQ(Dlg.Point[1], -2);
    // Ok takes what the fields show at that time, not the centre the dialog was given.
    EXPECT_EQ(Dlg.Point[2], -7.25);
}

TEST(SimpleDialogs, TheConfirmationHasItsButtonsInBothFormsAndWithoutText)
{
    Interactive Hand;
    // YesNo changes only the button labels: Yes and Ok both return wxID_OK, No and Cancel both
    // wxID_CANCEL. Lines is the number of static texts expected, so a null line must add no label,
    // and the row with two nulls has only its buttons.
    const struct {
        const char *Line1, *Line2;
        unsigned char YesNo;
        const char *Accept, *Refuse;
        bool PressAccept;
        int Result;
        size_t Lines;
    } Cases[] = {
        {"Overwrite it?", nullptr, 1, "Yes", "No", true, wxID_OK, 1},
        {"Overwrite it?", nullptr, 1, "Yes", "No", false, wxID_CANCEL, 1},
        {"Remove all?", "It cannot be undone.", 0, "Ok", "Cancel", true, wxID_OK, 2},
        {"Remove all?", "It cannot be undone.", 0, "Ok", "Cancel", false, wxID_CANCEL, 2},
        {nullptr, nullptr, 1, "Yes", "No", true, wxID_OK, 0},
    };
    for (const auto &C : Cases) {
        // Names the row's accepting button in a failure message, since all rows share the same
        // checks.
        SCOPED_TRACE(C.Accept);
        VrnDspWxDlgConfirmClass Dlg(C.Line1, C.Line2, nullptr, C.YesNo);
        EXPECT_EQ(Dlg.GetTitle(), "Attention!");
        EXPECT_EQ(Labels(&Dlg).size(), C.Lines);
        ASSERT_NE(ButtonOf(&Dlg, C.Accept), nullptr);
        ASSERT_NE(ButtonOf(&Dlg, C.Refuse), nullptr);
        Script S;
        // The lambda refers to the loop's case, which is still there when it runs, because
        // ShowModal returns before the iteration ends.
        S.On<VrnDspWxDlgConfirmClass>(
            [&](VrnDspWxDlgConfirmClass *D) { Click(ButtonOf(D, C.PressAccept ? C.Accept : C.Refuse)); });
        S.Go();
        EXPECT_EQ(Dlg.ShowModal(), C.Result);
    }
}

TEST(SimpleDialogs, TheInformationBoxOnlyHidesAndTheErrorBoxAccepts)
{
    Interactive Hand;
    VrnDspWxDlgInfoClass Info("No File Options for wrl File.");
    EXPECT_EQ(Info.GetTitle(), "Information");
    EXPECT_EQ(Info.MessageCtrl->GetLabel(), "No File Options for wrl File.");
    Script S1;
    S1.On<VrnDspWxDlgInfoClass>([](VrnDspWxDlgInfoClass *D) { Click(ButtonOf(D, "Ok")); });
    S1.Go();
    // Ok on this box only hides it, so the modal run ends without wxID_OK. A caller must not take
    // the result for a yes.
    EXPECT_NE(Info.ShowModal(), wxID_OK);
    EXPECT_FALSE(Info.IsShown());

    VrnDspWxDlgErrorClass Error("The part has no faces.");
    EXPECT_EQ(Error.GetTitle(), "Fatal error occured");
    Script S2;
    S2.On<VrnDspWxDlgErrorClass>([](VrnDspWxDlgErrorClass *D) { Click(ButtonOf(D, "Ok")); });
    S2.Go();
    // The error box, unlike the information box, does return wxID_OK from the same button.
    EXPECT_EQ(Error.ShowModal(), wxID_OK);
}

TEST(SimpleDialogs, TheStringEditorReportsAnEmptyTextAndTakesIt)
{
    Interactive Hand;
    LogRecorder Log;
    VrnDspWxDlgEditStrClass Dlg("Edit String Content", "label");
    EXPECT_EQ(Dlg.TextCtrl->GetValue(), "label");
    Script S;
    // Deletes the initial text and accepts the empty field, which the name dialog refuses to do.
    S.On<VrnDspWxDlgEditStrClass>([](VrnDspWxDlgEditStrClass *D) { Click(D->TextCtrl); })
        .Do([&] { Dlg.TextCtrl->SelectAll(); })
        .Do([] { Key(WXK_DELETE); })
        .WaitFor([&] { return Dlg.TextCtrl->GetValue().empty(); })
        .Do([&] { Click(ButtonOf(&Dlg, "Ok")); });
    S.Go();
    EXPECT_EQ(Dlg.ShowModal(), wxID_OK);
    // An empty string that was accepted differs from no value at all, so the presence of the value
    // is checked before its content.
    ASSERT_TRUE(Dlg.Text.has_value());
    EXPECT_EQ(*Dlg.Text, "");
    // The message is the same as in the name dialog, but here it does not keep the dialog open.
    EXPECT_TRUE(Log.Has("No data was entered.\n", VRN_DSP_LOG_ERR));
}

TEST(SimpleDialogs, ANonInteractiveRunPrintsTheDialogAndTakesItsDefault)
{
    // The other tests that run a dialog declare an Interactive; this one must not, since it
    // depends on the environment's setting.
    ASSERT_STREQ(std::getenv("TARVEX_NONINTERACTIVE"), "1");
    // Each Run builds its dialog only when called, so whatever it prints falls inside the capture.
    // The printed form is title, colon, space, text and a line end, which is why a title that
    // already ends in a colon shows two. Dialogs that need input answer Cancel, while the
    // confirmation and the error box answer Ok.
    const struct {
        std::function<int()> Run;
        const char *Printed;
        int Result;
    } Cases[] = {
        {[] { return VrnDspWxDlgGetNameClass("Vorn Interpreter get line:", "Line:").ShowModal(); },
         "Vorn Interpreter get line:: Line:\n", wxID_CANCEL},
        {[] { return VrnDspWxDlgConfirmClass("Remove all?", "Really?", nullptr, 1).ShowModal(); },
         "Attention!: Remove all?\nReally?\n", wxID_OK},
        {[] { return VrnDspWxDlgErrorClass("Broken.").ShowModal(); }, "Fatal error occured: Broken.\n", wxID_OK},
        {[] { return VrnDspWxDlgGetRealClass("Fillet", nullptr, nullptr).ShowModal(); }, "Fillet: Real Value: \n",
         wxID_CANCEL},
    };
    for (const auto &C : Cases) {
        // The capture is started and ended once per case, so one dialog's output cannot appear in
        // the next comparison.
        testing::internal::CaptureStderr();
        int Result = C.Run();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), C.Printed);
        EXPECT_EQ(Result, C.Result) << C.Printed;
    }
}
