/* The format-option dialogs, run for real and edited with real clicks and */
/* keys: they show the current copy (also what an earlier cancelled run    */
/* left), the real fields keep the record at its last valid value, Reset   */
/* shows the defaults without a field writing back, and the EPS dialog's   */
/* first look, enabling rules, point type and font.                        */
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/button.h>
#include <wx/fontdlg.h>

#include "DlgDisplaySupport.h"
#include "VrnDspWxDlgLoadParams.h"
#include "VrnDspWxDlgSaveEPS.h"
#include "VrnDspWxDlgSaveParams.h"
#include "vorn/vrn_base.h"

using namespace tarvex_gui;

namespace {

// The format records are shared by all the dialogs and outlive them, and an edit stays even after
// Cancel. They are therefore reset on both sides of each test, so that neither an earlier test nor
// this one leaks values. Hand lives as long as the fixture, so it covers each dialog a test runs.
class OptionDialogs : public testing::Test {
protected:
    void SetUp() override { ResetFormatRecords(); }
    void TearDown() override { ResetFormatRecords(); }
    Interactive Hand;
};

/* Replaces the text of a field by Text, typed key by key.                 */
void TypeInto(Script &S, wxTextCtrl *Field, const char *Text)
{
    // This only queues steps; they run later, inside the dialog's event loop. The lambdas copy the
    // pointers, so the field and the text must still exist then, as string literals do. The wait
    // lets the click take effect before the text is selected, and the selection is what makes
    // typing replace the old value.
    S.Do([Field] { Click(Field); }).Wait().Do([Field] { Field->SelectAll(); }).Do([Text] { Type(Text); }).Wait(300);
}

// Formats a number with six significant digits, the form in which the Z fields are expected to
// show their bounds. 32 characters are ample for what %g produces.
std::string Printed(double X)
{
    char Buf[32];
    std::snprintf(Buf, sizeof Buf, "%g", X);
    return Buf;
}

// Reads the pixel from the button's own bitmap and not from the screen, so it also works for a
// dialog that is not shown.
wxColour SwatchAt(VrnDspWxBitmapButton *Swatch, int X, int Y)
{
    wxImage Image = Swatch->GetBitmapLabel().ConvertToImage();
    return wxColour(Image.GetRed(X, Y), Image.GetGreen(X, Y), Image.GetBlue(X, Y));
}

} // namespace

TEST_F(OptionDialogs, ASecondOpeningShowsWhatTheFirstLeftEvenAfterCancel)
{
    {
        // The inner block destroys this dialog before the second is built, so only the shared
        // record can carry the change over.
        VrnDspWxDlgSaveSTLFileParamsClass Dlg;
        EXPECT_TRUE(Dlg.MultipleObjectsCtrl->GetValue());
        Script S;
        // The wait looks at the record and not at the box: the click is stored at once, before any
        // button closes the dialog.
        S.On<VrnDspWxDlgSaveSTLFileParamsClass>(
             [](VrnDspWxDlgSaveSTLFileParamsClass *D) { Click(D->MultipleObjectsCtrl); })
            .WaitFor([] { return !VrnDspSaveParamsCurrent().STL.MultipleObjects; })
            .Do([&] { Click(Child<wxButton>(&Dlg, "Cancel")); });
        // Go must come before ShowModal, which returns only when the dialog is closed; the queued
        // clicks are what closes it.
        S.Go();
        EXPECT_EQ(Dlg.ShowModal(), wxID_CANCEL);
    }
    VrnDspWxDlgSaveSTLFileParamsClass Again;
    // Cancel closed the first dialog but did not take the edit back, so the new one opens with the
    // box cleared.
    EXPECT_FALSE(Again.MultipleObjectsCtrl->GetValue());
    EXPECT_TRUE(Again.RegularTrianglesCtrl->GetValue());
    EXPECT_EQ(Again.GetTitle(), "Saving STL File Parameters");
    EXPECT_EQ(Again.GetName(), "dialogBox");
}

TEST_F(OptionDialogs, NCFieldsKeepTheLastValidValueAndTheMSHSpinTakesOne)
{
    // A reference to the live record, so the waits below see each change as it is stored.
    VrnDspSaveNCFileParamsStruct &NC = VrnDspSaveParamsCurrent().NC;
    const double GapBefore = NC.XYBridgeGap;
    {
        VrnDspWxDlgSaveNCFileParamsClass Dlg;
        EXPECT_EQ(Dlg.GetTitle(), "NC File Parameters");
        /* Fields in the grid: "XY bridge gap: " is id 0, "Retract Z Level: " 4. */
        ASSERT_EQ(Child<wxStaticText>(&Dlg, "XY bridge gap: ") != nullptr, true);
        EXPECT_EQ(Dlg.RealCtrls[0]->GetId(), 0);
        EXPECT_EQ(Dlg.RealCtrls[4]->GetId(), 4);
        Script S;
        S.WaitFor([&] { return Dlg.IsShown(); }).Wait(200);
        // The gap does not accept 0. The field goes on showing what was typed, while the record
        // keeps GapBefore, even through Ok.
        TypeInto(S, Dlg.RealCtrls[0], "0");
        S.Do([&] { EXPECT_EQ(Dlg.RealCtrls[0]->GetValue(), "0"); });
        // The retract level accepts negative numbers, so the same kind of typing does reach the
        // record here.
        TypeInto(S, Dlg.RealCtrls[4], "-3");
        // Focus is moved to the units control before Ok is clicked, so the field has lost it by
        // the time the dialog closes.
        S.WaitFor([&] { return NC.RetractZLevel == -3; }).Do([&] { Dlg.UnitsCtrl->SetFocus(); }).Wait().Do([&] {
            Click(Child<wxButton>(&Dlg, "Ok"));
        });
        S.Go();
        EXPECT_EQ(Dlg.ShowModal(), wxID_OK);
        EXPECT_FALSE(S.Failed());
    }
    EXPECT_EQ(NC.XYBridgeGap, GapBefore);
    EXPECT_EQ(NC.RetractZLevel, -3);

    VrnDspWxDlgSaveMSHFileParamsClass Msh;
    EXPECT_EQ(Msh.SamplesCtrl->GetValue(), 2);
    Script S;
    // The first Down takes the spin from 2 to 1, which the wait confirms in the record. The second
    // would make it 0 and must change nothing.
    S.WaitFor([&] { return Msh.IsShown(); })
        .Wait(200)
        .Do([&] { Click(Msh.SamplesCtrl); })
        .Wait()
        .Do([] { Key(WXK_DOWN); })
        .WaitFor([] { return VrnDspSaveParamsCurrent().MSH.UVWSamples == 1; })
        .Do([] { Key(WXK_DOWN); })
        .Wait(300)
        .Do([&] { Click(Child<wxButton>(&Msh, "Ok")); });
    S.Go();
    EXPECT_EQ(Msh.ShowModal(), wxID_OK);
    EXPECT_EQ(Msh.SamplesCtrl->GetValue(), 1) << "the spin stops at 1";
    EXPECT_EQ(VrnDspSaveParamsCurrent().MSH.UVWSamples, 1);
}

TEST_F(OptionDialogs, ShowingTheRecordWritesNothingBackAndResetShowsTheDefaults)
{
    /* A value below the fields' minimum is shown clamped; were the shown  */
    /* value written back, the record would change.                         */
    VrnDspLoadNCFileParamsStruct &NC = VrnDspLoadParamsCurrent().NC;
    // These values are set before the dialog is built, since it reads the record as it opens.
    // ReverseZ and Rescale are set opposite to their defaults, so that Reset has something to
    // change in both.
    NC.FeedRate = 1e-9;
    NC.SpindleSpeed = 3;
    NC.ReverseZ = false;
    NC.Rescale = true;
    VrnDspWxDlgLoadNCFileParamsClass Dlg;
    // The field shows its minimum, 1e-5, while the record still holds 1e-9.
    EXPECT_EQ(Dlg.FeedRateCtrl->GetRealValue(), 1e-5);
    EXPECT_EQ(NC.FeedRate, 1e-9);
    EXPECT_EQ(Dlg.SpindleSpeedCtrl->GetValue(), "3");
    EXPECT_FALSE(Dlg.ReverseZCtrl->GetValue());

    std::vector<wxString> Shown;
    Script S;
    S.On<VrnDspWxDlgLoadNCFileParamsClass>([](VrnDspWxDlgLoadNCFileParamsClass *D) { Click(D->ResetButton); })
        .Do([&] {
            // The texts are copied while the dialog is open, between Reset and Cancel, so they are
            // what the user would see.
            for (wxTextCtrl *F : {Dlg.FeedRateCtrl, Dlg.SpindleSpeedCtrl, Dlg.ToolNumberCtrl})
                Shown.push_back(F->GetValue());
        })
        .Do([&] { Click(Child<wxButton>(&Dlg, "Cancel")); });
    S.Go();
    EXPECT_EQ(Dlg.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(Shown, (std::vector<wxString>{"10", "0.1", "1"}));
    // Reset writes the defaults to the record at once, and Cancel does not undo it.
    EXPECT_EQ(NC.FeedRate, 10);
    EXPECT_EQ(NC.SpindleSpeed, 0.1);
    EXPECT_EQ(NC.ToolNumber, 1);
    EXPECT_FALSE(NC.Rescale);
    EXPECT_FALSE(NC.ArcCentersRelative);
    EXPECT_TRUE(NC.ReverseZ);
    EXPECT_TRUE(Dlg.ReverseZCtrl->GetValue());
}

TEST_F(OptionDialogs, TheEPSDialogAtFirstOpening)
{
    VrnDspWxDlgSaveEPSFileParamsClass Dlg;
    EXPECT_EQ(Dlg.GetTitle(), "EPS File Parameters");
    EXPECT_EQ(Dlg.FontNameCtrl->GetValue(), "Times-Roman");
    EXPECT_EQ(SwatchAt(Dlg.BgColorCtrl, 1, 1), wxColour(200, 150, 215));
    EXPECT_TRUE(Dlg.DepthCueCtrl->GetValue());
    EXPECT_FALSE(Dlg.DepthCueGrayCtrl->GetValue());
    // The bounds start at minus and plus infinity as the library defines them, printed the way the
    // field prints them.
    EXPECT_EQ(Dlg.ZMinCtrl->GetValue(), Printed(-VORN_INFNTY));
    EXPECT_EQ(Dlg.ZMaxCtrl->GetValue(), Printed(VORN_INFNTY));
    EXPECT_TRUE(Dlg.ZMinCtrl->IsEnabled());
    EXPECT_TRUE(Dlg.ZMaxCtrl->IsEnabled());
    // These stay disabled while the option each depends on is off; the two colour controls wait
    // for the background box. The Z bounds are enabled because depth cueing starts switched on.
    for (wxWindow *Off : std::initializer_list<wxWindow *>{Dlg.XYMinCtrls[0], Dlg.XYMinCtrls[1], Dlg.XYMaxCtrls[0],
                                                           Dlg.XYMaxCtrls[1], Dlg.WidenLengthCtrl,
                                                           Dlg.WidenWidthScaleCtrl, Dlg.ColorPSCtrl, Dlg.BgColorCtrl})
        EXPECT_FALSE(Off->IsEnabled()) << Off->GetId();
    EXPECT_EQ(Dlg.PointTypeCtrl->GetValue(), "Full circle");
    EXPECT_EQ(Dlg.LineWidthCtrl->GetValue(), "0.004");
}

TEST_F(OptionDialogs, TheEPSEnablingRulesAnEmptyFontAndTwoResets)
{
    VrnDspSaveEPSFileParamsStruct &EPS = VrnDspSaveParamsCurrent().EPS;
    VrnDspWxDlgSaveEPSFileParamsClass Dlg;
    // Each flag starts at the value that fails its check below, so a step that never ran cannot
    // pass unnoticed. ZOff is true if either Z field is still enabled, so false is the wanted
    // result.
    bool SwatchOn = false, SwatchOffAgain = true, ZOff = true, ZOnByGray = false, FontCleared = false;
    std::string ResetFont;
    Script S;
    // The order of clicks isolates each rule. Colour is switched on before the background is
    // switched off, which shows that the swatch follows the background box alone. Depth cueing is
    // switched off while the gray option is still off, so both Z fields go dead; gray alone then
    // brings them back.
    S.On<VrnDspWxDlgSaveEPSFileParamsClass>([](VrnDspWxDlgSaveEPSFileParamsClass *D) { Click(D->BackGroundCtrl); })
        .WaitFor([&] { return EPS.BackGround; })
        .Do([&] { SwatchOn = Dlg.BgColorCtrl->IsEnabled() && Dlg.ColorPSCtrl->IsEnabled(); })
        .Do([&] { Click(Dlg.ColorPSCtrl); })
        .WaitFor([&] { return EPS.ColorPS; })
        .Do([&] { Click(Dlg.BackGroundCtrl); })
        .WaitFor([&] { return !EPS.BackGround; })
        .Do([&] { SwatchOffAgain = Dlg.BgColorCtrl->IsEnabled(); })
        .Do([&] { Click(Dlg.DepthCueCtrl); })
        .WaitFor([&] { return !EPS.DepthCue; })
        .Do([&] { ZOff = Dlg.ZMinCtrl->IsEnabled() || Dlg.ZMaxCtrl->IsEnabled(); })
        .Do([&] { Click(Dlg.DepthCueGrayCtrl); })
        .WaitFor([&] { return EPS.DepthCueGray; })
        .Do([&] { ZOnByGray = Dlg.ZMinCtrl->IsEnabled() && Dlg.ZMaxCtrl->IsEnabled(); })
        .Do([&] { Click(Dlg.FontNameCtrl); })
        .Wait()
        .Do([&] { Dlg.FontNameCtrl->SelectAll(); })
        .Do([] { Key(WXK_DELETE); })
        .WaitFor([&] { return Dlg.FontNameCtrl->GetValue().empty(); })
        .Do([&] { FontCleared = EPS.FontName.empty(); })
        .Do([&] { Click(Dlg.ResetButton); })
        .Wait()
        .Do([&] { Click(Dlg.ResetButton); })
        .Wait()
        .Do([&] { ResetFont = EPS.FontName; })
        .Do([&] { Click(Child<wxButton>(&Dlg, "Ok")); });
    S.Go();
    EXPECT_EQ(Dlg.ShowModal(), wxID_OK);
    EXPECT_FALSE(S.Failed());
    EXPECT_TRUE(SwatchOn);
    EXPECT_FALSE(SwatchOffAgain);
    EXPECT_FALSE(ZOff);
    EXPECT_TRUE(ZOnByGray);
    EXPECT_TRUE(FontCleared) << "an empty font field is an empty name, not the default";
    // Reset runs twice and the font was emptied before it, so the default name must survive both
    // the edit and the first Reset.
    EXPECT_EQ(ResetFont, "Times-Roman");
    EXPECT_EQ(Dlg.FontNameCtrl->GetValue(), "Times-Roman");
    // The defaults are a separate record: clearing the font in the current one must not reach
    // them.
    EXPECT_EQ(VrnDspSaveParamsDefaults().EPS.FontName, "Times-Roman");
    EXPECT_FALSE(EPS.ColorPS) << "Reset brought the defaults back";
    EXPECT_TRUE(EPS.DepthCue);
    EXPECT_FALSE(EPS.DepthCueGray);
}

TEST_F(OptionDialogs, HollowCircleAndAChosenFontAreStored)
{
    VrnDspSaveEPSFileParamsStruct &EPS = VrnDspSaveParamsCurrent().EPS;
    StandInRunnerClass Runner;
    // Answers the font chooser in place of a user. Any other dialog is cancelled, so an unexpected
    // one cannot pass for a font choice. The int casts give both returns the same type, which the
    // lambda's deduced result needs.
    Runner.Answer = [](wxDialog &Chooser) {
        auto *Fonts = dynamic_cast<wxFontDialog *>(&Chooser);
        if (Fonts == nullptr)
            return int(wxID_CANCEL);
        // The font goes into the dialog's own font data, where the caller of a wxFontDialog looks
        // after wxID_OK.
        Fonts->GetFontData().SetChosenFont(wxFont(wxFontInfo(12).FaceName("DejaVu Serif")));
        return int(wxID_OK);
    };
    VrnDspWxDlgSaveEPSFileParamsClass Dlg;
    Script S;
    // The wait after the click gives the list time to open before the keys arrive. One Down from
    // "Full circle" and Return choose "hollow circle", stored as 2.
    S.On<VrnDspWxDlgSaveEPSFileParamsClass>([](VrnDspWxDlgSaveEPSFileParamsClass *D) { Click(D->PointTypeCtrl); })
        .Wait(400)
        .Do([] { Key(WXK_DOWN); })
        .Wait()
        .Do([] { Key(WXK_RETURN); })
        .WaitFor([&] { return EPS.PointType == 2; })
        .Do([&] { Click(Dlg.FontButton); })
        .WaitFor([&] { return Runner.NativeRuns == 1; })
        .Wait()
        .Do([&] { Click(Child<wxButton>(&Dlg, "Ok")); });
    S.Go();
    EXPECT_EQ(Dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(Dlg.PointTypeCtrl->GetValue(), "hollow circle");
    EXPECT_EQ(EPS.PointType, 2);
    EXPECT_EQ(Dlg.FontNameCtrl->GetValue(), "DejaVu Serif");
    // Only the face name is stored; the size of 12 leaves no trace in it.
    EXPECT_EQ(EPS.FontName, "DejaVu Serif");
}
