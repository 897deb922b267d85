/* The settings panels in a real main window on the test X server: each   */
/* edit reaches the live record (and the views) at once, Cancel restores   */
/* what was saved at opening, refused values change nothing; the tooltip   */
/* table and the jog control of the mouse factors.                          */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/scrolbar.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "PanelWindowTest.h"
#include "GrOglWindow.h"
#include "TarvexTestChoosers.h"
#include "VrnDB.h"
#include "VrnDspAnimEventHandler.h"
#include "VrnDspAnimatable.h"
#include "VrnDspConfig.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspDbObjectLight.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspHexCodec.h"
#include "VrnDspPanelCamera.h"
#include "VrnDspPanelConfig.h"
#include "VrnDspPanelGridShadow.h"
#include "VrnDspPanelMouseSense.h"
#include "VrnDspToolTips.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "VrnDspWxRefWidgets.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

bool Has(const std::string &Text, const std::string &Part)
{
    return Text.find(Part) != std::string::npos;
}

// Adds typing into a field and reading the log to the panel window fixture. Each test below opens
// its panel through the frame, edits it by widget id and then checks the frame's own record, so an
// edit has to travel from widget to record to count.
class SettingsPanelTest : public PanelWindowTest {
protected:
    /* Text typed into a field, as if keyed in.                            */
    void Type(wxWindow *Panel, int Id, const char *Text)
    {
        auto *Field = Widget<wxTextCtrl>(Panel, Id);
        // A fatal assertion returns from this helper only. The calling test goes on after a
        // missing field, so the id in the message is the clue to which one it was.
        ASSERT_NE(Field, nullptr) << Id;
        // SetValue sends wxEVT_TEXT as typing does, which ChangeValue would not, so the panel's
        // handler runs. It moves no focus, so a test that needs the field to be left must send
        // that event itself.
        Field->SetValue(Text);
    }
    std::string Log()
    {
        // Events still waiting are handled before the page is read, so that what they log is in
        // the text.
        Pump();
        return PaneText(F, VrnDspFrameClass::PAGE_GENERAL);
    }
};

} // namespace

TEST(ToolTipTable, RowsGiveTheirTextOnceAndPresetTipsStay)
{
    EXPECT_STREQ(VrnDspToolTipOfId(5100), "Commit and close the panel");
    EXPECT_STREQ(VrnDspToolTipOfId(5101), "Cancel the operation and close the panel");
    EXPECT_STREQ(VrnDspToolTipOfId(13019), "Check to allow graphics selection of all Vorn Geometry types.\n"
                                           "Uncheck to clear all Vorn types selections.");
    EXPECT_EQ(VrnDspToolTipOfId(13521), nullptr) << "the Orthogonal box has no row";
    // Starting j after i compares each pair once. A lookup by id gives back one text, so a second
    // row with the same id could never be told apart from the first.
    for (int i = 0; i < VrnDspToolTipTableSize; i++)
        for (int j = i + 1; j < VrnDspToolTipTableSize; j++)
            EXPECT_NE(VrnDspToolTipTable[i].Id, VrnDspToolTipTable[j].Id) << "each id once: " << i << " " << j;

    wxFrame *Top = new wxFrame(nullptr, wxID_ANY, "tips");
    auto *Parent = new wxPanel(Top, wxID_ANY);
    // wxID_OK is 5100 and wxID_CANCEL 5101, so both buttons have a row in the table, while 4242
    // below has none. The buttons sit two levels under Top, so the walk must go down through the
    // panel to reach them.
    auto *Ok = new wxButton(Parent, wxID_OK, "Ok");
    auto *Preset = new wxButton(Parent, wxID_CANCEL, "Cancel");
    // Set before the walk: the row for 5101 would replace this text if the walk did not spare
    // windows that already have a tip.
    Preset->SetToolTip("my own");
    auto *Nameless = new wxButton(Parent, 4242, "x");
    VrnDspSetToolTipsOfWindow(Top);
    EXPECT_EQ(Ok->GetToolTipText(), "Commit and close the panel");
    EXPECT_EQ(Preset->GetToolTipText(), "my own");
    EXPECT_EQ(Nameless->GetToolTip(), nullptr);

    /* The animation hint comes once, however often it is asked for.       */
    CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    // An order 2 curve with two control points and the values 0 and 1, the least that makes the
    // property an animated one. HasCurve is asserted first, because the hint check would mean
    // nothing without it.
    BspKnotUniformOpen(2, 2, Crv->KnotVector);
    Crv->Points[1][0] = 0;
    Crv->Points[1][1] = 1;
    VrnDspAnimatableRealClass Prop(IPGenCRVObject(Crv), "ObjTransp", nullptr, nullptr, 0.5, 0, 1);
    ASSERT_TRUE(Prop.HasCurve());
    VrnDspAppendAnimatedToolTip(Ok, &Prop);
    VrnDspAppendAnimatedToolTip(Ok, &Prop);
    EXPECT_EQ(Ok->GetToolTipText(),
              "Commit and close the panel\nThis widget has animation (Ctrl-Left-Click to activate).");
    // Destroying a frame is put off until events are handled, so the pump is what really removes
    // it and its children before the next test.
    Top->Destroy();
    Pump();
}

TEST_F(SettingsPanelTest, TheMouseJogScalesPerPositionFromTheMiddleAndReleaseRecentres)
{
    F->OpenPanel(nullptr, VRN_DSP_PANEL_MOUSE_SENSE, nullptr, -1, 0, true);
    wxWindow *P = F->PanelOfType(VRN_DSP_PANEL_MOUSE_SENSE);
    ASSERT_NE(P, nullptr);
    auto *Bar = Widget<wxScrollBar>(P, 16501);
    ASSERT_NE(Bar, nullptr);
    // The factor's text field is found by its place, as the second child of the bar's parent. If
    // the order in which the panel creates its children changes, the cast gives null and the next
    // assertion stops the test.
    auto *Text = dynamic_cast<wxTextCtrl *>(Bar->GetParent()->GetChildren()[1]);
    ASSERT_NE(Text, nullptr);
    // Moving the thumb from code sends no scroll event, so the event is built and handed to the
    // bar here. The handler has finished when the call returns, and the record can be checked at
    // once.
    auto Scroll = [&](int Pos, wxEventType T = wxEVT_SCROLL_THUMBTRACK) {
        Bar->SetThumbPosition(Pos);
        wxScrollEvent E(T, 16501, Pos, wxHORIZONTAL);
        E.SetEventObject(Bar);
        Bar->GetEventHandler()->ProcessEvent(E);
    };
    // The direction of a move picks 1.01 or 0.99, and the distance of the new position from the
    // middle, 19, is the power. From 2.0, position 25 goes up and gives 1.01 to the 6th; 23 then
    // goes down but lies 4 from the middle, so 0.99 to the 4th follows, about 2.039 in all. From
    // 999, position 21 would give about 1019 and is held at 999.99. Zero stays zero, whatever it
    // is multiplied by.
    struct {
        double Start;
        // Up to two thumb positions in order; -1 means there is no second one.
        int Positions[2];
        double Expected;
        // Null leaves the shown text unchecked.
        const char *Shown;
    } Cases[] = {
        {1.0, {22, -1}, std::pow(1.01, 3), "1.03"},
        {1.0, {20, 22}, 1.01 * std::pow(1.01, 3), "1.04"},
        {2.0, {25, 23}, 2.0 * std::pow(1.01, 6) * std::pow(0.99, 4), nullptr},
        {999.0, {21, -1}, 999.99, "999.99"},
        {1.0, {18, -1}, 0.99, "0.99"},
        {0.0, {30, -1}, 0.0, "0.00"},
    };
    for (const auto &C : Cases) {
        F->SetMouseSensitivity(C.Start);
        // The panel is handed the record again, so that it scales from this case's start and not
        // from the result of the case before.
        dynamic_cast<VrnDspPanelMouseSenseClass *>(P)->SetProps(*F->MouseSenseProps());
        for (int Pos : C.Positions)
            if (Pos >= 0)
                Scroll(Pos);
        SCOPED_TRACE(C.Start);
        EXPECT_NEAR(F->MouseSenseProps()->Sensitivity, C.Expected, 1e-12);
        if (C.Shown != nullptr)
            EXPECT_EQ(Text->GetValue(), C.Shown);
        /* Releasing the thumb puts it in the middle and changes nothing.   */
        Scroll(Bar->GetThumbPosition(), wxEVT_SCROLL_CHANGED);
        // The next case relies on this: its first move is judged up or down from the middle, so a
        // thumb left elsewhere would change which factor applies.
        EXPECT_EQ(Bar->GetThumbPosition(), 19);
        EXPECT_NEAR(F->MouseSenseProps()->Sensitivity, C.Expected, 1e-12);
    }
    // The case that starts at 0.0 causes this message. How many steps report it is left open,
    // hence at least one.
    EXPECT_GE(Occurrences(Log(), "Error! mouse sensitivity factor is zero.\n"), 1) << Log();
    // The zero case has to stay last in the table, since this check needs the record to hold 0
    // while the view does not.
    EXPECT_GT(F->OglWindow(0)->MouseSensitivity, 0.0) << "the view keeps its own factor";

    /* The mode switch changes no factor; the panel cannot be cancelled.   */
    F->SetMouseSensitivity(1.5);
    dynamic_cast<VrnDspPanelMouseSenseClass *>(P)->SetProps(*F->MouseSenseProps());
    Toggle(P, 16504, true);
    EXPECT_EQ(F->MouseSenseProps()->SensitivityMode, 1);
    EXPECT_EQ(F->MouseSenseProps()->Sensitivity, 1.5);
    dynamic_cast<VrnDspPanelClass *>(P)->CancelPanel(false);
    EXPECT_EQ(F->PanelOfType(VRN_DSP_PANEL_MOUSE_SENSE), P);
}

TEST_F(SettingsPanelTest, ConfigurationMasksFieldsAndCancelKeepOnlyTheFontSize)
{
    F->ConfigProps()->SlctGeomTypes = 0x3DFFF;
    F->ConfigProps()->SlctObjKinds = 0;
    VrnDspGlblConfig->Settings.Gui.GUIFontPointSize = 11;
    F->OpenPanel(nullptr, VRN_DSP_PANEL_CONFIG, nullptr, -1, 0, true);
    wxWindow *P = F->PanelOfType(VRN_DSP_PANEL_CONFIG);
    ASSERT_NE(P, nullptr);
    // Taken after opening and before the first edit, so it is the state that Cancel must bring
    // back. The font size lives in the global configuration, outside this record.
    const VrnDspConfigPropsStruct Opened = *F->ConfigProps();
    EXPECT_TRUE(Widget<wxCheckBox>(P, 13019)->GetValue()) << "all 14 shown type bits are set";

    Toggle(P, 13019, false);
    // 0x3DFFF has 17 bits set. The box clears the 14 types it shows and leaves 0x222, which is
    // bits 1, 5 and 9, so types without a box of their own survive.
    EXPECT_EQ(F->ConfigProps()->SlctGeomTypes, 0x222u);
    Toggle(P, 13026, true);
    // From 0 the box for all kinds sets exactly six bits. Clearing one of them, 0x10, leaves
    // 0x4AA, and the box for all must then lose its check.
    EXPECT_EQ(F->ConfigProps()->SlctObjKinds, 0x4BAu);
    Toggle(P, 13022, false);
    EXPECT_EQ(F->ConfigProps()->SlctObjKinds, 0x4BAu & ~0x10u);
    EXPECT_FALSE(Widget<wxCheckBox>(P, 13026)->GetValue());

    Type(P, 13045, "2.9");
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(F->ConfigProps()->CollapseChildren, 2);
    Type(P, 13047, "0.005");
    EXPECT_EQ(F->ConfigProps()->TolSubdiv, 0.005);
    Type(P, 13047, "abc");
    EXPECT_EQ(F->ConfigProps()->TolSubdiv, 0.005) << "a text that is no number changes nothing";

    StandInRunnerClass User;
    User.Answer = [](wxDialog &D) {
        // Fills in the colour dialog as a user would before pressing OK. The cast to a reference
        // throws if the button opens some other kind of dialog.
        dynamic_cast<wxColourDialog &>(D).GetColourData().SetColour(wxColour(10, 20, 30));
        return wxID_OK;
    };
    wxCommandEvent Click(wxEVT_BUTTON, 13027);
    Widget<wxButton>(P, 13027)->GetEventHandler()->ProcessEvent(Click);
    EXPECT_EQ(F->ConfigProps()->High1.R, 10);
    EXPECT_EQ(F->ConfigProps()->High1.B, 30);
    EXPECT_EQ(F->ConfigProps()->High1.Set, Opened.High1.Set) << "the entry keeps its last two bytes";
    auto *Font = Widget<wxSpinCtrl>(P, 13059);
    Font->SetValue(17);
    // Setting a spin control's value from code sends no wxEVT_SPINCTRL, so the event is sent by
    // hand.
    wxSpinEvent Spin(wxEVT_SPINCTRL, 13059);
    Font->GetEventHandler()->ProcessEvent(Spin);
    EXPECT_EQ(VrnDspGlblConfig->Settings.Gui.GUIFontPointSize, 17);

    wxCommandEvent Cancel(wxEVT_BUTTON, wxID_CANCEL);
    Widget<wxButton>(P, wxID_CANCEL)->GetEventHandler()->ProcessEvent(Cancel);
    Pump();
    EXPECT_EQ(F->PanelOfType(VRN_DSP_PANEL_CONFIG), nullptr);
    EXPECT_EQ(std::memcmp(F->ConfigProps(), &Opened, sizeof(Opened)), 0) << "swatch, masks and tolerance restored";
    EXPECT_EQ(VrnDspGlblConfig->Settings.Gui.GUIFontPointSize, 17) << "the font size stays";
}

TEST_F(SettingsPanelTest, TheNumberFormatTakesOneFloatingConversionOnly)
{
    // The setter returns the format it replaces, so it also serves as the reader. The old format
    // is copied into a string to outlast the later calls and is put back at the end, because the
    // setting is shared by the whole process.
    const std::string Before = IPSetFloatFormat("%-16.14lg");
    F->OpenPanel(nullptr, VRN_DSP_PANEL_CONFIG, nullptr, -1, 0, true);
    wxWindow *P = F->PanelOfType(VRN_DSP_PANEL_CONFIG);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(Widget<wxTextCtrl>(P, 13043)->GetValue(), "%-16.14lg") << "the field shows the kernel's format";
    for (const char *Bad : {"%s", "%n", "%f%f", "%", "%10.f", "%d", "%p", "x=%g"}) {
        Type(P, 13043, Bad);
        // The refusal is looked for after the field loses focus, which SetValue does not bring
        // about.
        wxFocusEvent Leave(wxEVT_KILL_FOCUS, 13043);
        Widget<wxTextCtrl>(P, 13043)->GetEventHandler()->ProcessEvent(Leave);
        // Reads the format in force and sets the known one again in the same call, so each bad
        // text is tried from the same start.
        const char *Now = IPSetFloatFormat("%-16.14lg");
        EXPECT_STREQ(Now, "%-16.14lg") << Bad;
        EXPECT_TRUE(Has(Log(), std::string("Number format \"") + Bad + "\" refused")) << Bad << Log();
    }
    // No focus event follows here: a valid format reaches the kernel as soon as it is typed.
    Type(P, 13043, "%12.5e");
    const char *Now = IPSetFloatFormat("%-16.14lg");
    EXPECT_STREQ(Now, "%12.5e");
    for (const char *Good : {"%g", "%-+ #010.3f", "%.17lg", "%E"})
        EXPECT_TRUE(VrnDspIsFloatFormat(Good)) << Good;
    // Refused are text before or after the conversion, a width or precision of three digits, a
    // trailing percent sign and an escaped one. The accepted "%.17lg" shows that two digits pass.
    for (const char *Bad : {"x=%g", "%g;", "%123f", "%.123f", "%lf%", "%%g"})
        EXPECT_FALSE(VrnDspIsFloatFormat(Bad)) << Bad;
    IPSetFloatFormat(Before.c_str());
}

TEST_F(SettingsPanelTest, GridDefaultsAllOffsetAndCancelOfTheLiveRecord)
{
    VrnDspGridShadowPropsStruct Defaults;
    VrnDspGridShadowPropsInit(&Defaults);
    EXPECT_DOUBLE_EQ(Defaults.ScalePerStep, 1.0717734625362931);
    EXPECT_EQ(Defaults.PlaneOn[0], 1);
    EXPECT_EQ(Defaults.PlaneOn[1] + Defaults.PlaneOn[2], 0);
    EXPECT_EQ(Defaults.PlaneSize, 5.0);
    EXPECT_EQ(Defaults.HighlightEvery, 5);
    EXPECT_EQ(Defaults.LightShadows, 0);
    *F->GridShadowProps() = Defaults;
    // The live record was set to the defaults before opening, because Cancel returns to the state
    // at opening and the last comparison is with Defaults.
    F->OpenPanel(nullptr, VRN_DSP_PANEL_GRID_SHADOW, nullptr, -1, 0, true);
    wxWindow *P = F->PanelOfType(VRN_DSP_PANEL_GRID_SHADOW);
    ASSERT_NE(P, nullptr);
    // Six significant digits are shown, so the text is shorter than the value in the record.
    EXPECT_EQ(Widget<VrnDspWxRealSpinCtrlClass>(P, 13527)->GetValue(), "1.07177") << "shown with %g";
    EXPECT_TRUE(Widget<wxCheckBox>(P, 13521)->GetValue()) << "orthogonal shadows";

    Type(P, 13510, "0.5");
    // One offset field sets all three planes.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(F->GridShadowProps()->PlaneOffset[i], 0.5) << i;
    Type(P, 13525, "0");
    EXPECT_EQ(F->GridShadowProps()->ScalePerStep, 0.0);
    // Only the first plane is on by default, so these two toggles complete the set and the box for
    // all checks itself. Turning the first plane off then clears it again.
    Toggle(P, 13502, true);
    Toggle(P, 13503, true);
    EXPECT_TRUE(Widget<wxCheckBox>(P, 13504)->GetValue()) << "the last missing plane checks All";
    Toggle(P, 13501, false);
    EXPECT_FALSE(Widget<wxCheckBox>(P, 13504)->GetValue());
    Toggle(P, 13528, false);
    EXPECT_FALSE(Widget<wxSpinCtrl>(P, 13529)->IsEnabled());

    dynamic_cast<VrnDspPanelClass *>(P)->CancelPanel(false);
    Pump();
    EXPECT_EQ(F->PanelOfType(VRN_DSP_PANEL_GRID_SHADOW), nullptr);
    /* The renderer lays the planes out again into their rectangles.       */
    VrnDspGridShadowPropsStruct Now = *F->GridShadowProps();
    // Done on a copy, so the live record keeps the renderer's rectangles while the remaining
    // fields are compared byte by byte.
    std::memcpy(Now.PlaneRect, Defaults.PlaneRect, sizeof(Now.PlaneRect));
    EXPECT_EQ(std::memcmp(&Now, &Defaults, sizeof(Defaults)), 0);
}

TEST_F(SettingsPanelTest, TheAxesPanelFollowsAxesHiddenElsewhereAndKeepsThemHidden)
{
    /* Axes whose object has no name are listed by their place.            */
    auto *Axes = new VrnDspDbObjectClass(IPGenPtObject("", 0, 0, 0, nullptr), VRN_DSP_KIND_AXES, nullptr, false, false);
    ASSERT_TRUE(F->SceneDB()->ActiveScene->GeomRoot->AddChild(Axes, true));
    ASSERT_EQ(F->SceneDB()->ActiveAxes(), Axes);
    F->OpenPanel(nullptr, VRN_DSP_PANEL_AXES, nullptr, -1, 0, true);
    wxWindow *P = F->PanelOfType(VRN_DSP_PANEL_AXES);
    ASSERT_NE(P, nullptr);
    ASSERT_NE(Widget<wxChoice>(P, 10001), nullptr);
    EXPECT_EQ(Widget<wxChoice>(P, 10001)->GetString(0), "Axes 1");
    auto *Visible = Widget<wxCheckBox>(P, 10002);
    ASSERT_NE(Visible, nullptr);
    EXPECT_TRUE(Visible->GetValue());

    /* Hidden as the scene tree hides them: the box follows, and the next  */
    /* change in the panel keeps them hidden.                               */
    F->HideObject(1, Axes);
    EXPECT_FALSE(Visible->GetValue());
    Type(P, 10003, "2");
    EXPECT_EQ(F->AxesProps()->Scale, 2.0);
    // The panel writes its own idea of visibility along with the scale. Had it missed the hiding
    // done through the frame, this edit would have shown the axes again.
    EXPECT_EQ(F->AxesProps()->Visible, 0);
    EXPECT_FALSE(Axes->CurrentProps.Visible.GetValue());
    F->ShowObject(1, Axes);
    EXPECT_TRUE(Visible->GetValue());
    dynamic_cast<VrnDspPanelClass *>(P)->CancelPanel(true);
    Pump();
    EXPECT_EQ(F->PanelOfType(VRN_DSP_PANEL_AXES), nullptr);
}

TEST_F(SettingsPanelTest, CameraFieldsRefuseOutOfRangeAndPartialNumbersAndASixthPanel)
{
    VrnDspDbObjectClass *Folder = F->SceneDB()->ActiveScene->Cameras;
    ASSERT_NE(Folder, nullptr);
    auto *Camera = dynamic_cast<VrnDspDbObjectCameraClass *>(Folder->Child(0));
    ASSERT_NE(Camera, nullptr);
    F->OpenPanel(nullptr, VRN_DSP_PANEL_CAMERA, Camera, -1, 0, true);
    ASSERT_EQ(F->NumCameraPanels(), 1);
    wxAuiNotebook *Book = F->PanelNotebook();
    VrnDspPanelCameraClass *P = nullptr;
    // The camera panel is found by its type among the notebook's pages; the loop stops at the
    // first one.
    for (size_t i = 0; i < Book->GetPageCount() && P == nullptr; i++)
        P = dynamic_cast<VrnDspPanelCameraClass *>(Book->GetPage(i));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->GetId(), 10500);
    const VrnDspCameraPropsStruct Opened = Camera->Props;

    Type(P, 10513, "200");
    EXPECT_EQ(Camera->Props.FieldOfView, Opened.FieldOfView);
    Type(P, 10515, "0.000001");
    EXPECT_EQ(Camera->Props.CameraSize, Opened.CameraSize);
    // A lone sign or point is what the field holds halfway through typing -2 or .5. It must not be
    // taken as 0, or the camera would jump while the user types.
    Type(P, 10501, "-");
    Type(P, 10501, ".");
    EXPECT_EQ(std::memcmp(&Camera->Props, &Opened, sizeof(Opened)), 0) << "nothing applied";
    Type(P, 10501, "-2");
    EXPECT_EQ(Camera->Props.EyePos[0], -2.0);
    // An accepted value in the field that refused 200 shows that the refusal came from the range
    // and not from a dead field.
    Type(P, 10513, "60");
    EXPECT_EQ(Camera->Props.FieldOfView, 60.0);

    P->CancelPanel(true);
    Pump();
    EXPECT_EQ(F->NumCameraPanels(), 0);
    EXPECT_EQ(std::memcmp(&Camera->Props, &Opened, sizeof(Opened)), 0) << "Cancel restores the camera";

    // The same camera may have several panels at once; the limit counts panels, not cameras.
    for (int i = 0; i < 5; i++)
        F->OpenPanel(nullptr, VRN_DSP_PANEL_CAMERA, Camera, -1, 0, false);
    EXPECT_EQ(F->NumCameraPanels(), 5);
    F->OpenPanel(nullptr, VRN_DSP_PANEL_CAMERA, Camera, -1, 0, false);
    EXPECT_EQ(F->NumCameraPanels(), 5);
    EXPECT_TRUE(Has(Log(), "No more camera panels can be opened.\n")) << Log();
}

TEST(LightRecord, DefaultsOfLightsZeroAndOne)
{
    struct {
        int Index;
        double Position[4];
    } Cases[] = {{0, {1, 1, 3, 0}}, {1, {-1, -1, -3, 0}}, {2, {1, 1, 3, 0}}, {-1, {1, 1, 3, 0}}};
    // Only index 1 gets the mirrored position. Index 2 and even -1 fall back to that of light 0.
    for (const auto &C : Cases) {
        VrnDspLightPropsStruct L(C.Index);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(L.Position[i], C.Position[i]) << C.Index << " " << i;
        EXPECT_EQ(L.Ambient.R, 25);
        EXPECT_EQ(L.Diffuse.G, 255);
        EXPECT_EQ(L.Active + L.AmbientOn + L.DiffuseOn + L.SpecularOn, 4);
    }
}

TEST(SettingsRecords, DecodedValuesOutOfRangeTakeTheirDefaults)
{
    VrnDspConfigPropsStruct C;
    VrnDspConfigPropsInit(&C);
    // NaN compares false with every number, so a plain test against a lower or upper bound would
    // let it through.
    C.SlctDistance = std::nan("");
    C.TolNumeric = -1;
    C.InterpType = 5;
    C.FSDisplayIndex = 0;
    C.CollapseChildren = -3;
    C.CtrlrShape = 2;
    VrnDspConfigPropsSanitize(&C);
    VrnDspConfigPropsStruct D;
    VrnDspConfigPropsInit(&D);
    // Comparing the whole records shows that the bad fields took their defaults and also that no
    // other field moved.
    EXPECT_EQ(std::memcmp(&C, &D, sizeof(C)), 0);
    C.InterpType = 11;
    // 5 was replaced above but the larger 11 stays, so the rule is not a simple upper limit.
    EXPECT_EQ(VrnDspConfigPropsSanitize(&C)->InterpType, 11) << "a registered interpreter's id";

    VrnDspMouseSensePropsStruct M;
    VrnDspMouseSensePropsInit(&M);
    M.Sensitivity = 0;
    M.WheelSensitivity = -2;
    M.AltSensitivity = std::nan("");
    VrnDspMouseSensePropsSanitize(&M);
    EXPECT_EQ(M.Sensitivity, 0.0) << "zero stays; the views refuse it";
    EXPECT_EQ(M.WheelSensitivity, 1.0);
    EXPECT_EQ(M.AltSensitivity, 0.1);

    VrnDspGridShadowPropsStruct G;
    VrnDspGridShadowPropsInit(&G);
    G.TransStep = -1;
    G.HighlightEvery = -5;
    VrnDspGridShadowPropsSanitize(&G);
    EXPECT_EQ(G.TransStep, 0.2);
    EXPECT_EQ(G.HighlightEvery, 5);
}

TEST(BoundWidgets, CtrlClickOpensTheAnimationDialogAndTheFieldBoundsTheProperty)
{
    wxFrame *Top = new wxFrame(nullptr, wxID_ANY, "bound", wxPoint(50, 50), wxSize(300, 200));
    auto *Parent = new wxPanel(Top, wxID_ANY);
    VrnDspAnimatableBoolClass Flag(nullptr, "Visible", nullptr, nullptr, false);
    auto *Box = new VrnDspWxRefCheckBox(&Flag, Parent, 5100, "bound", wxPoint(10, 10), wxSize(120, 30));
    VrnDspAnimatableIntClass Count(nullptr, "Steps", nullptr, nullptr, 3);
    auto *Field = new VrnDspWxRefRealSpinCtrl(&Count, Parent, 4343, wxSize(80, 25), false, 3.0, -0.5, 10.9, 1.0, 1.0);
    Field->Move(10, 60);
    Top->Show();
    Top->Raise();
    // The simulator clicks at real screen positions, so the window has to be up first. The wait
    // ends after 20 rounds at the latest.
    for (int i = 0; i < 20 && !Box->IsShownOnScreen(); i++)
        Pump();
    Pump();
    EXPECT_EQ(Box->GetToolTipText(), "Commit and close the panel") << "the table's row for its id";
    // The field hands its bounds to the property as whole numbers inside the given range: -0.5
    // becomes 0 and 10.9 becomes 10.
    EXPECT_EQ(Count.Min, 0);
    EXPECT_EQ(Count.Max, 10);

    VrnDspAnimatableObjectClass *Asked = nullptr;
    // The hook only notes which property was asked for, so no dialog opens. It holds a reference
    // to the local Asked, so the old hook must be put back before this test ends.
    VrnDspAnimCreateDialogHookType Old =
        VrnDspSetAnimCreateDialogHook([&](VrnDspAnimatableObjectClass *P, wxWindow *) { Asked = P; });
    wxUIActionSimulator Sim;
    // A point near the left edge, at half the height of the 30 pixel box, turned into the screen
    // coordinates the simulator works in.
    wxPoint At = Box->ClientToScreen(wxPoint(8, 15));
    Sim.MouseMove(At);
    Pump();
    Sim.KeyDown(WXK_CONTROL);
    Sim.MouseClick();
    Sim.KeyUp(WXK_CONTROL);
    // A fixed number of rounds, since one of the checks is that something did not happen: the box
    // must still be unchecked after the events had time to arrive.
    for (int i = 0; i < 10; i++)
        Pump();
    EXPECT_EQ(Asked, &Flag);
    EXPECT_FALSE(Box->GetValue()) << "the press never reached the box";
    Sim.MouseClick();
    for (int i = 0; i < 10 && !Box->GetValue(); i++)
        Pump();
    EXPECT_TRUE(Box->GetValue()) << "a plain click toggles it";
    VrnDspSetAnimCreateDialogHook(Old);
    // The widgets were given pointers to Flag and Count, which are locals of this test, so the
    // window has to be gone before they are.
    Top->Destroy();
    Pump();
}
