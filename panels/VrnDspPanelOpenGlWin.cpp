/*
 * Lets the user change window-level drawing settings and passes each change on at once. A handler
 * writes its control's value into Working and calls SetProps with Working itself, which brings the
 * widgets into line and gives the set to the panels host. Ready is down while SetProps fills the
 * widgets, so the text, radio and gradient events this may raise are not taken for edits. The
 * display-list switch is the exception to this path: it lives outside Working and is read and
 * written through DisplayListSetting.
 */
#include "VrnDspPanelOpenGlWin.h"

#include <wx/statbox.h>
#include <wx/stattext.h>

#include "VrnDspConfig.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspPropColour.h"
#include "VrnDspWxRefWidgets.h"

namespace {

// The four background swatches take ID_WIN_BG + 0 to 3, that is 19501 to 19504, so 19502 to 19504
// must stay free although they have no names here.
enum {
    ID_WIN_BG = 19501,
    ID_WIN_GRADIENT = 19505,
    ID_WIN_AMBIENT = 19506,
    ID_WIN_VIEW = 19507,
    ID_WIN_FOV = 19508,
    ID_WIN_SPACE = 19509,
    ID_WIN_FUNCTION = 19510,
    ID_WIN_FOG = 19511,
    ID_WIN_DENSITY = 19512,
    ID_WIN_TWO_LIGHTS = 19513,
    ID_WIN_LISTS = 19514,
    ID_WIN_NEAR = 19515,
    ID_WIN_FAR = 19516,
    ID_WIN_ANTI_ALIAS = 19517
};

// The position in this table is the radio button's index, so it must keep the order of the "Anti
// Aliasing" texts: index 4 is "x12 " and 12 samples.
const int GlblWinSamples[6] = {1, 2, 4, 8, 12, 16};
const char *const GlblWinBgLabels[4] = {"Bg Clr", "Top Rgt", "Bot Lft", "Bot Rgt"};

/* The program-wide display-list switch (a private one before the         */
/* configuration exists).                                                   */
int &DisplayListSetting()
{
    // The result is a reference, so an assignment to the call changes the setting itself. A value
    // put into Own is not carried over here once the configuration exists.
    static int Own = 1;
    return VrnDspGlblConfig != nullptr ? VrnDspGlblConfig->Settings.Main.UseDisplayList : Own;
}

// The order of Texts fixes the selection indices that OnRadioBox and SetProps work with. Columns
// limits the width of the grid: six texts in 3 columns make two rows.
wxRadioBox *WinChoices(wxWindow *Parent, int Id, const char *Label, std::initializer_list<const char *> Texts,
                       int Columns)
{
    wxArrayString Choices;
    for (const char *T : Texts)
        Choices.Add(T);
    return new wxRadioBox(Parent, Id, Label, wxDefaultPosition, wxDefaultSize, Choices, Columns, wxRA_SPECIFY_COLS);
}

} /* namespace */

// The search gives the table position, so 8 samples give 3, while 6 samples, which the table
// lacks, give -1.
int VrnDspAntiAliasChoice(int Samples)
{
    for (int i = 0; i < 6; i++)
        if (GlblWinSamples[i] == Samples)
            return i;
    return -1;
}

// An index outside 0 to 5, such as the -1 of a box without a selection, falls back to 1 sample,
// the "Off" choice.
int VrnDspAntiAliasSamples(int Choice)
{
    return Choice >= 0 && Choice < 6 ? GlblWinSamples[Choice] : 1;
}

// V must not be null: its properties are bound to the widgets by address and supply the fields'
// first values. The handlers edit Working instead, which is not filled here, so SetProps has to be
// called with a set before the panel shows the whole state.
VrnDspPanelOpenGlWinClass::VrnDspPanelOpenGlWinClass(wxWindow *Parent, VrnDspOglWinPropsStruct *V)
    /* Closed through the main window's own closer of this panel.          */
    : VrnDspSettingsPanelClass(Parent, 19500, static_cast<VrnDspPanelType>(0), "Open GL Windows' Properties",
                               "A panel to control Open GL properties at the windows' level")
{
    auto Field = [this](wxWindow *P, VrnDspAnimatableRealClass *Prop, int Id, int Chars, double Min, double Max,
                        double Small, double Large) {
        return new VrnDspWxRefRealSpinCtrl(Prop, P, Id, wxSize(Chars * CharWidth, LineHeight), false, Prop->GetValue(),
                                           Min, Max, Small, Large);
    };
    auto Swatch = [this](wxWindow *P, VrnDspAnimatableRGBAClass *Prop, int Id, int Chars) {
        return new VrnDspWxRefBitmapButton(Prop, P, Id, nullptr, wxSize(Chars * CharWidth + 12, LineHeight + 8));
    };
    auto Label = [](wxWindow *P, const char *Text, int Id) { return new wxStaticText(P, Id, Text); };

    auto *Projection = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "");
    // The controls of a group are made as children of its static box rather than of the panel, so
    // that the box does not cover them.
    wxWindow *PB = Projection->GetStaticBox();
    View = WinChoices(PB, ID_WIN_VIEW, "View", {"Orthographic ", "Perspective "}, 2);
    Projection->Add(View, 0, wxEXPAND);
    auto *FovRow = new wxBoxSizer(wxHORIZONTAL);
    FovRow->Add(Label(PB, "Field of View:", ID_WIN_FOV), 0, wxALIGN_CENTER_VERTICAL);
    // The limits 1 and 179 keep the angle away from 0 and 180 degrees, where a perspective
    // projection breaks down.
    FieldOfView = Field(PB, &V->PerspAngle, ID_WIN_FOV, 8, 1, 179, 0.1, 0.5);
    FovRow->Add(FieldOfView, 0, wxLEFT, 5);
    Projection->Add(FovRow, 0, wxTOP, 3);
    Column->Add(Projection, 0, wxEXPAND);

    Space = WinChoices(this, ID_WIN_SPACE, "Transformation Space", {"Screen ", "Object "}, 2);
    Column->Add(Space, 0, wxEXPAND);

    auto *Depth = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Depth Cue");
    wxWindow *DB = Depth->GetStaticBox();
    Function = WinChoices(DB, ID_WIN_FUNCTION, "Function", {"Off", "Exp", "Exp2", "Lnr"}, 4);
    Depth->Add(Function, 0, wxEXPAND);
    auto *DensityRow = new wxBoxSizer(wxHORIZONTAL);
    DensityRow->Add(Label(DB, "Density:", ID_WIN_DENSITY), 0, wxALIGN_CENTER_VERTICAL);
    Density = Field(DB, &V->DepthCueDnsty, ID_WIN_DENSITY, 8, 0, 100, 0.005, 0.02);
    DensityRow->Add(Density, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    Fog = Swatch(DB, &V->DepthCueClr, ID_WIN_FOG, 12);
    DensityRow->Add(Fog, 0, wxLEFT, 5);
    Depth->Add(DensityRow, 0, wxTOP, 3);
    Column->Add(Depth, 0, wxEXPAND);

    AntiAlias = WinChoices(this, ID_WIN_ANTI_ALIAS, "Anti Aliasing", {"Off ", "x2 ", "x4 ", "x8 ", "x12 ", "x16 "}, 3);
    Column->Add(AntiAlias, 0, wxEXPAND);

    auto *Bg = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Background Color");
    wxWindow *BB = Bg->GetStaticBox();
    auto *BgRow = new wxBoxSizer(wxHORIZONTAL);
    // This order has to match the cases of ColourOf and the texts in GlblWinBgLabels, because all
    // three are reached by the same offset from ID_WIN_BG.
    VrnDspAnimatableRGBAClass *BgProps[4] = {&V->BgClr, &V->TopRightBgClr, &V->BotLeftBgClr, &V->BotRightBgClr};
    for (int i = 0; i < 4; i++) {
        Background[i] = Swatch(BB, BgProps[i], ID_WIN_BG + i, 7);
        BgRow->Add(Background[i], 0, wxRIGHT, 2);
    }
    Bg->Add(BgRow);
    Gradient = new wxCheckBox(BB, ID_WIN_GRADIENT, "Gradient");
    Bg->Add(Gradient, 0, wxTOP, 3);
    Column->Add(Bg, 0, wxEXPAND);

    Ambient = Swatch(this, &V->AmbntIntnsty, ID_WIN_AMBIENT, 30);
    Column->Add(Ambient);

    auto *Lights = new wxBoxSizer(wxHORIZONTAL);
    TwoLights = WinChoices(this, ID_WIN_TWO_LIGHTS, "Two Lights", {"Off ", "On "}, 2);
    DisplayLists = WinChoices(this, ID_WIN_LISTS, "Display Lists", {"Off ", "On "}, 2);
    Lights->Add(TwoLights);
    Lights->Add(DisplayLists, 0, wxLEFT, 5);
    Column->Add(Lights);

    auto *Clip = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Clipping Planes");
    wxWindow *CB = Clip->GetStaticBox();
    Near = Field(CB, &V->ClipPlnNear, ID_WIN_NEAR, 7, -1e30, 1e30, 0.01, 0.05);
    Far = Field(CB, &V->ClipPlnFar, ID_WIN_FAR, 7, -1e30, 1e30, 0.01, 0.05);
    Clip->Add(Label(CB, "Z Near:", ID_WIN_NEAR), 0, wxALIGN_CENTER_VERTICAL);
    Clip->Add(Near, 0, wxLEFT, 3);
    Clip->Add(Label(CB, "Z Far:", ID_WIN_FAR), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    Clip->Add(Far, 0, wxLEFT, 3);
    Column->Add(Clip, 0, wxEXPAND);

    /* The OpenGL 3.2 renderer draws without display lists.               */
    if (VrnDspGlblPanelsHost != nullptr && VrnDspGlblPanelsHost->UsesOpenGL32()) {
        // This changes the program-wide switch, so it stays off after the panel closes. SetProps
        // reads the same switch and therefore goes on showing "Off".
        DisplayListSetting() = 0;
        DisplayLists->SetSelection(0);
        DisplayLists->Disable();
    }

    for (int Id : {19501, 19502, 19503, 19504, 19506, 19511})
        Bind(wxEVT_BUTTON, &VrnDspPanelOpenGlWinClass::OnColorButton, this, Id);
    Bind(wxEVT_CHECKBOX, &VrnDspPanelOpenGlWinClass::OnGradient, this, ID_WIN_GRADIENT);
    for (int Id : {ID_WIN_VIEW, ID_WIN_SPACE, ID_WIN_FUNCTION, ID_WIN_ANTI_ALIAS, ID_WIN_TWO_LIGHTS, ID_WIN_LISTS})
        Bind(wxEVT_RADIOBOX, &VrnDspPanelOpenGlWinClass::OnRadioBox, this, Id);
    for (int Id : {ID_WIN_FOV, ID_WIN_DENSITY, ID_WIN_NEAR, ID_WIN_FAR})
        Bind(wxEVT_TEXT, &VrnDspPanelOpenGlWinClass::OnText, this, Id);
    FinishPanel("Ok", true);
    // SetProps uses the widgets without null checks and returns early while Ready is down, so this
    // comes after the last of them is made.
    Ready = true;
}

// The pointer leads into Working and lives as long as the panel. An id without a case of its own
// gets the fog colour, so a new swatch needs a case here.
VrnDspAnimatableRGBAClass *VrnDspPanelOpenGlWinClass::ColourOf(int Id)
{
    switch (Id) {
    case ID_WIN_BG: return &Working.BgClr;
    case ID_WIN_BG + 1: return &Working.TopRightBgClr;
    case ID_WIN_BG + 2: return &Working.BotLeftBgClr;
    case ID_WIN_BG + 3: return &Working.BotRightBgClr;
    case ID_WIN_AMBIENT: return &Working.AmbntIntnsty;
    default: return &Working.DepthCueClr;
    }
}

// An id that is neither ambient nor fog is used as an index, so it must lie in 19501 to 19504:
// 19503 gives Background[2] and "Bot Lft". The first swatch takes its text from the gradient flag
// in Working, which must be up to date before the call.
void VrnDspPanelOpenGlWinClass::PaintColour(int Id)
{
    VrnDspWxBitmapButton *Button = Id == ID_WIN_AMBIENT ? Ambient : Id == ID_WIN_FOG ? Fog : Background[Id - ID_WIN_BG];
    const char *Label = Id == ID_WIN_AMBIENT                                  ? "Ambient Intensity"
                        : Id == ID_WIN_FOG                                    ? "Fog Color"
                        : Id == ID_WIN_BG && Working.GradientBgClr.GetValue() ? "Top Lft"
                                                                              : GlblWinBgLabels[Id - ID_WIN_BG];
    const VrnDspRGBAColourStruct C = ColourOf(Id)->GetValue();
    Button->SetColorBitmap(VrnDspSwatchColourOf(C), C.IsSet != 0, Label);
}

void VrnDspPanelOpenGlWinClass::SetProps(const VrnDspOglWinPropsStruct &Set, bool ValuesOnly)
{
    if (!Ready)
        return;
    Ready = false;
    // The handlers pass Working itself, and then there is nothing to copy.
    if (&Set != &Working)
        Working.CopyFrom(Set);
    const bool Persp = Working.Persp.GetValue();
    View->SetSelection(Persp ? 1 : 0);
    FieldOfView->Enable(Persp);
    Space->SetSelection(Working.ObjSpc.GetValue() ? 1 : 0);
    if (const int Cue = Working.DepthCue.GetValue(); Cue >= 0 && Cue < 4)
        Function->SetSelection(Cue);
    const std::pair<VrnDspWxRealSpinCtrlClass *, double> Reals[4] = {{FieldOfView, Working.PerspAngle.GetValue()},
                                                                     {Density, Working.DepthCueDnsty.GetValue()},
                                                                     {Near, Working.ClipPlnNear.GetValue()},
                                                                     {Far, Working.ClipPlnFar.GetValue()}};
    for (const auto &[F, Value] : Reals)
        if (F->GetRealValue() != Value)
            F->SetValue(Value);
    /* A count the choices do not offer leaves the choice shown.          */
    if (const int Choice = VrnDspAntiAliasChoice(Working.AntiAlias.GetValue()); Choice >= 0)
        AntiAlias->SetSelection(Choice);
    TwoLights->SetSelection(Working.TwoLights.GetValue() != 0 ? 1 : 0);
    DisplayLists->SetSelection(DisplayListSetting() != 0 ? 1 : 0);
    Gradient->SetValue(Working.GradientBgClr.GetValue());
    UpdateGradientButtons(Working.GradientBgClr.GetValue());
    // The first background swatch, 19501, is missing here because UpdateGradientButtons has just
    // painted it.
    for (int Id : {19502, 19503, 19504, 19506, 19511})
        PaintColour(Id);
    // Ready is still down here, so a call back into SetProps from the host would return at once
    // instead of starting a second round.
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->ShowWindowProps(Working, ValuesOnly);
    Ready = true;
}

// The first swatch is the plain background colour when there is no gradient, so it stays enabled
// and only its text changes; the other three corners count only with a gradient.
void VrnDspPanelOpenGlWinClass::UpdateGradientButtons(bool On)
{
    PaintColour(ID_WIN_BG);
    for (int i = 1; i < 4; i++)
        Background[i]->Enable(On);
}

void VrnDspPanelOpenGlWinClass::ClosePanel(bool)
{
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->CloseOglWinPanel(true);
}

void VrnDspPanelOpenGlWinClass::CancelPanel(bool OwnButton)
{
    if (VrnDspConfirmCancelOf(OwnButton) && VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->CloseOglWinPanel(false);
}

void VrnDspPanelOpenGlWinClass::OnText(wxCommandEvent &Event)
{
    // Skipping comes before the Ready test so that the field's own handling gets the event in
    // either case.
    Event.Skip();
    if (!Ready)
        return;
    switch (Event.GetId()) {
    case ID_WIN_FOV: Working.PerspAngle.Value = FieldOfView->GetRealValue(); break;
    case ID_WIN_DENSITY: Working.DepthCueDnsty.Value = Density->GetRealValue(); break;
    case ID_WIN_NEAR: Working.ClipPlnNear.Value = Near->GetRealValue(); break;
    default: Working.ClipPlnFar.Value = Far->GetRealValue(); break;
    }
    SetProps(Working, true);
}

void VrnDspPanelOpenGlWinClass::OnRadioBox(wxCommandEvent &Event)
{
    if (!Ready)
        return;
    const int Choice = Event.GetSelection();
    switch (Event.GetId()) {
    case ID_WIN_VIEW:
        /* Each projection comes with its own clipping planes.             */
        Working.Persp.Value = Choice == 1 ? 1 : 0;
        // A perspective near plane has to lie in front of the eye, hence 0.1, while an
        // orthographic one may lie behind it at -10. Planes typed in earlier are overwritten, and
        // SetProps below puts the new numbers into the fields.
        Working.ClipPlnNear.Value = Choice == 1 ? 0.1 : -10.0;
        Working.ClipPlnFar.Value = 50.0;
        FieldOfView->Enable(Choice == 1);
        break;
    case ID_WIN_SPACE: Working.ObjSpc.Value = Choice == 1 ? 1 : 0; break;
    case ID_WIN_FUNCTION: Working.DepthCue.Value = Choice; break;
    case ID_WIN_ANTI_ALIAS: Working.AntiAlias.Value = VrnDspAntiAliasSamples(Choice); break;
    case ID_WIN_TWO_LIGHTS: Working.TwoLights.Value = Choice == 1 ? 1 : 0; break;
    /* Program-wide, not part of the view's set: Cancel leaves it.         */
    default: DisplayListSetting() = Choice; break;
    }
    SetProps(Working, true);
}

void VrnDspPanelOpenGlWinClass::OnGradient(wxCommandEvent &)
{
    if (!Ready)
        return;
    // The flag goes into Working first, since the repaint of the first swatch reads it there and
    // not from its argument.
    Working.GradientBgClr.Value = Gradient->GetValue() ? 1 : 0;
    UpdateGradientButtons(Gradient->GetValue());
    SetProps(Working, true);
}

void VrnDspPanelOpenGlWinClass::OnColorButton(wxCommandEvent &Event)
{
    VrnDspAnimatableRGBAClass *Prop = ColourOf(Event.GetId());
    unsigned char Chosen[4];
    // When no colour is chosen, Working stays as it was and nothing is sent to the view.
    if (!ChooseColour(VrnDspSwatchColourOf(Prop->Value), Chosen))
        return;
    Prop->SetFromColour(Chosen[0], Chosen[1], Chosen[2], Chosen[3]);
    PaintColour(Event.GetId());
    SetProps(Working, true);
}
