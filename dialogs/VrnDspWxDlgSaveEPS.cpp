/*
 * Builds the EPS option form on the current save record and keeps its dependent widgets in step
 * with it. Controls are created with references to the record's fields, while the font name and
 * background colour, which have no such helper, are written by handlers of their own. After a box
 * is toggled or the form is refreshed, two hooks bring the enabled state, the swatch and the font
 * text in line with the record. The handlers depend on the numeric ids given to the controls in
 * the constructor.
 */
#include "VrnDspWxDlgSaveEPS.h"

#include <wx/fontdlg.h>

#include "VrnDspChooserRunner.h"
#include "VrnDspFileFormats.h"
#include "VrnDspWxDlgToolkit.h"
#include "VrnDspWxUtils.h"

namespace {

// Looks the record up on each call, so the handlers hold no pointer to it between events.
VrnDspSaveEPSFileParamsStruct &Rec()
{
    return VrnDspSaveParamsCurrent().EPS;
}

} // namespace

VrnDspWxDlgSaveEPSFileParamsClass::VrnDspWxDlgSaveEPSFileParamsClass()
    : VrnDspWxDlgFormatParamsClass("EPS File Parameters")
{
    VrnDspSaveEPSFileParamsStruct &R = Rec();
    // Value is taken by reference so that the control is tied to the record's own field and not to
    // a copy. The range of plus or minus 1e30 leaves these fields practically unlimited, negative
    // numbers included; the steps are 0.1 and 1.0.
    auto Field = [this](int Id, const char *Tip, double &Value) { return Real(Id, Tip, Value, -1e30, 1e30, 0.1, 1.0); };
    auto *Column = new wxFlexGridSizer(8, 1, 5, 0);
    Column->AddGrowableCol(0);

    /* Font. */
    FontButton = new wxButton(this, 0, "Font", wxDefaultPosition, wxSize(7 * CharWidth, -1));
    FontButton->SetToolTip("Select EPS Font Name.");
    // Id 1 is what the wxEVT_TEXT binding below filters on, so the two must change together; the
    // same goes for id 0 of the font button and id 12 of the colour button.
    FontNameCtrl = new wxTextCtrl(this, 1, wxEmptyString, wxDefaultPosition, wxSize(20 * CharWidth, LineHeight + 2));
    FontNameCtrl->SetToolTip("Selected EPS Font Name.");
    auto *FontRow = new wxBoxSizer(wxHORIZONTAL);
    FontRow->Add(FontButton);
    FontRow->Add(FontNameCtrl, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    Column->Add(FontRow, 0, wxEXPAND);

    /* Background. */
    BackGroundCtrl = Check(2, "BackGround", "Check to set background color.", R.BackGround);
    // Created without a bitmap; ShowSwatch paints it once the record's colour is to be shown.
    BgColorCtrl = new VrnDspWxBitmapButton(this, 12, nullptr, wxSize(9 * CharWidth, LineHeight));
    ColorPSCtrl = Check(3, "ColorPS", "Check to enable EPS color mode.", R.ColorPS);
    auto *BgRow = new wxBoxSizer(wxHORIZONTAL);
    BgRow->Add(BackGroundCtrl, 0, wxALIGN_CENTER_VERTICAL);
    BgRow->Add(BgColorCtrl, 0, wxALIGN_CENTER_VERTICAL);
    BgRow->Add(ColorPSCtrl, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    Column->Add(BgRow, 0, wxEXPAND | wxBOTTOM, 5);

    /* Clip box. */
    const char *MinTip = "Bounding box minimum - XY domain.", *MaxTip = "Bounding box maximum - XY domain.";
    BBoxClipCtrl = Check(4, "", "Check to set an EPS BBox clip domain.", R.BBoxClip);
    // The ids run by axis while the arrays run by corner: x has 5 and 6 for minimum and maximum, y
    // has 7 and 8.
    XYMinCtrls[0] = Field(5, MinTip, R.BBoxXYMin[0]);
    XYMinCtrls[1] = Field(7, MinTip, R.BBoxXYMin[1]);
    XYMaxCtrls[0] = Field(6, MaxTip, R.BBoxXYMax[0]);
    XYMaxCtrls[1] = Field(8, MaxTip, R.BBoxXYMax[1]);
    auto *Clip = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "BBox Clip");
    auto *ClipGrid = new wxFlexGridSizer(2, 4, 3, 3);
    ClipGrid->Add(BBoxClipCtrl, 0, wxALIGN_CENTER_VERTICAL);
    ClipGrid->Add(Label("XY Min: ", MinTip), 0, wxALIGN_CENTER_VERTICAL);
    ClipGrid->Add(XYMinCtrls[0]);
    ClipGrid->Add(XYMinCtrls[1]);
    // Fills the cell under the check box. The grid is filled row by row in four columns, so
    // without it the "XY Max" label would move into the first column and no longer line up with
    // "XY Min".
    ClipGrid->Add(5, 0);
    ClipGrid->Add(Label("XY Max: ", MaxTip), 0, wxALIGN_CENTER_VERTICAL);
    ClipGrid->Add(XYMaxCtrls[0]);
    ClipGrid->Add(XYMaxCtrls[1]);
    Clip->Add(ClipGrid);
    Column->Add(Clip, 0, wxEXPAND);

    /* Widened polyline ends. */
    const char *LengthTip = "Widening end length.", *ScaleTip = "Widening end width scale.";
    WidenEndsCtrl = Check(9, "", "Check to enable widening polyline end points.", R.WidenEnds);
    WidenLengthCtrl = Field(10, LengthTip, R.WidenLength);
    WidenWidthScaleCtrl = Field(11, ScaleTip, R.WidenWidthScale);
    auto *Widen = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Widening polyline ends");
    auto *WidenRow = new wxBoxSizer(wxHORIZONTAL);
    WidenRow->Add(WidenEndsCtrl, 0, wxALIGN_CENTER_VERTICAL);
    WidenRow->Add(Label("Length: ", LengthTip), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    WidenRow->Add(WidenLengthCtrl, 0, wxLEFT, 2);
    WidenRow->Add(Label("Width Scale: ", ScaleTip), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    WidenRow->Add(WidenWidthScaleCtrl, 0, wxLEFT, 2);
    Widen->Add(WidenRow, 0, wxBOTTOM, 5);
    Column->Add(Widen, 0, wxEXPAND);

    /* Sizes. */
    const char *LineTip = "Width of line drawing.", *PointTip = "Scale of point drawing.",
               *PrintTip = "Print size width in inches.";
    LineWidthCtrl = Field(13, LineTip, R.LineWidth);
    PointScaleCtrl = Field(14, PointTip, R.PointScale);
    PrintSizeCtrl = Field(19, PrintTip, R.PrintSize);
    auto *Sizes = new wxFlexGridSizer(2, 4, 8, 5);
    Sizes->Add(Label("Line Width: ", LineTip), 0, wxALIGN_CENTER_VERTICAL);
    Sizes->Add(LineWidthCtrl);
    // Two empty cells complete the first row of four, so that "Point Scale" starts the second.
    Sizes->Add(5, 0);
    Sizes->Add(5, 0);
    Sizes->Add(Label("Point Scale: ", PointTip), 0, wxALIGN_CENTER_VERTICAL);
    Sizes->Add(PointScaleCtrl);
    Sizes->Add(Label("Print Size: ", PrintTip), 0, wxALIGN_CENTER_VERTICAL);
    Sizes->Add(PrintSizeCtrl);
    Column->Add(Sizes, 0, wxEXPAND);

    /* Point type. */
    const char *TypeTip = "Sets how to draw points: Cross, Full circle, or Hollowed circled.";
    PointTypeCtrl = Choice(20, {"Cross", "Full circle", "hollow circle"}, TypeTip, R.PointType);
    auto *TypeRow = new wxBoxSizer(wxHORIZONTAL);
    TypeRow->Add(Label("Draw Point Type: ", TypeTip), 0, wxALIGN_CENTER_VERTICAL);
    TypeRow->Add(PointTypeCtrl, 0, wxLEFT, 5);
    Column->Add(TypeRow, 0, wxEXPAND | wxBOTTOM, 5);

    /* Depth cue. */
    const char *ZMinTip = "Z minimim to map nearest geometry.", *ZMaxTip = "Z maximum to map farthest geometry";
    DepthCueCtrl = Check(15, "Depth Cue", "Check to enable depth cue, as varying line width.", R.DepthCue);
    DepthCueGrayCtrl =
        Check(16, "Depth Cue Gray", "Check to enable depth cue, as varying gray levels.", R.DepthCueGray);
    ZMinCtrl = Field(17, ZMinTip, R.ZMin);
    ZMaxCtrl = Field(18, ZMaxTip, R.ZMax);
    auto *Depth = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Depth Cue");
    auto *CueRow = new wxBoxSizer(wxHORIZONTAL);
    CueRow->Add(DepthCueCtrl);
    CueRow->Add(DepthCueGrayCtrl, 0, wxLEFT, 5);
    Depth->Add(CueRow, 0, wxEXPAND | wxBOTTOM, 5);
    auto *ZRow = new wxBoxSizer(wxHORIZONTAL);
    ZRow->Add(Label("Z Min: ", ZMinTip), 0, wxALIGN_CENTER_VERTICAL);
    ZRow->Add(ZMinCtrl, 0, wxLEFT, 5);
    ZRow->Add(Label("Z Max: ", ZMaxTip), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    ZRow->Add(ZMaxCtrl, 0, wxLEFT, 5);
    Depth->Add(ZRow, 0, wxEXPAND | wxBOTTOM, 5);
    Column->Add(Depth, 0, wxEXPAND);

    auto *Box = new wxBoxSizer(wxVERTICAL);
    AddTitle(Box, "Saving EPS File Parameters", "A dialog for saving EPS file parameters.");
    Box->Add(Column, 0, wxEXPAND | wxALL, 20);
    wxButton *B[3];
    // MakeButtons creates the three buttons and hands them back in B; placing them is left to the
    // code here.
    MakeButtons("Click to save EPS file parameters.", "Click to cancel save EPS file parameters.", B);
    auto *Buttons = new wxBoxSizer(wxHORIZONTAL);
    Buttons->Add(B[0], 0, wxLEFT, 10);
    Buttons->Add(B[1], 0, wxLEFT | wxRIGHT, 20);
    Buttons->Add(B[2], 0, wxRIGHT, 10);
    Box->Add(Buttons, 0, wxALIGN_CENTER | wxBOTTOM, 10);

    Bind(wxEVT_TEXT, &VrnDspWxDlgSaveEPSFileParamsClass::OnFontText, this, 1);
    Bind(wxEVT_BUTTON, &VrnDspWxDlgSaveEPSFileParamsClass::OnFontButton, this, 0);
    Bind(wxEVT_BUTTON, &VrnDspWxDlgSaveEPSFileParamsClass::OnColourButton, this, 12);
    // The constructor never calls ApplyEnabling or ShowSwatch itself, so the first enabling and
    // the first swatch rely on the base class running these hooks. They are therefore set before
    // Finish is called.
    AfterCheck = [this] { ApplyEnabling(); };
    AfterUpdate = [this] {
        ShowSwatch();
        // An empty name in the record leaves the text field as it stands.
        if (!Rec().FontName.empty())
            FontNameCtrl->SetValue(wxString::FromUTF8(Rec().FontName));
        ApplyEnabling();
    };
    // This lambda captures nothing and asks Rec() for the record when it runs, so it does not
    // depend on the constructor's local R.
    Finish(Box, [] {
        /* The current copy's name is replaced by a copy of the default, so */
        /* each record keeps owning its own.                                 */
        Rec() = VrnDspSaveParamsDefaults().EPS;
    });
}

// Decides by the record and not by the boxes on screen, so a toggled box must have stored its
// value before AfterCheck runs. No value is changed here, which is why a field that is enabled
// again still shows what it held.
void VrnDspWxDlgSaveEPSFileParamsClass::ApplyEnabling()
{
    const VrnDspSaveEPSFileParamsStruct &R = Rec();
    ColorPSCtrl->Enable(R.BackGround);
    BgColorCtrl->Enable(R.BackGround);
    for (wxWindow *W : {XYMinCtrls[0], XYMinCtrls[1], XYMaxCtrls[0], XYMaxCtrls[1]})
        W->Enable(R.BBoxClip);
    WidenLengthCtrl->Enable(R.WidenEnds);
    WidenWidthScaleCtrl->Enable(R.WidenEnds);
    // Both kinds of depth cue use the same Z range, so either one is enough: with DepthCue off and
    // DepthCueGray on, the fields are open.
    ZMinCtrl->Enable(R.DepthCue || R.DepthCueGray);
    ZMaxCtrl->Enable(R.DepthCue || R.DepthCueGray);
}

void VrnDspWxDlgSaveEPSFileParamsClass::ShowSwatch()
{
    // The record keeps the channels as int, but the swatch takes bytes. Values must lie in 0 to
    // 255, since the cast keeps just the low eight bits and 256 would show as 0.
    const int *C = Rec().BgColor;
    VrnDspRGBAStruct Colour;
    Colour.R = static_cast<unsigned char>(C[0]);
    Colour.G = static_cast<unsigned char>(C[1]);
    Colour.B = static_cast<unsigned char>(C[2]);
    BgColorCtrl->SetColorBitmap(Colour, true, "BG Color");
}

void VrnDspWxDlgSaveEPSFileParamsClass::OnFontText(wxCommandEvent &)
{
    // SetValue on a wxTextCtrl raises the same event as typing. The flag lets the form be filled
    // by code without those events being written back to the record.
    if (EventsEnabled)
        Rec().FontName = VrnDspDlgNarrow(FontNameCtrl->GetValue());
}

void VrnDspWxDlgSaveEPSFileParamsClass::OnFontButton(wxCommandEvent &)
{
    wxFontData Data;
    // Asks the chooser to leave out effects such as underline and colour, none of which the record
    // could hold.
    Data.EnableEffects(false);
    wxFontDialog Chooser(this, Data);
    if (VrnDspChooserRunner().Run(Chooser) != wxID_OK)
        return;
    // Of the chosen font the face name alone is kept; its size, weight and style are dropped.
    wxString Face = Chooser.GetFontData().GetChosenFont().GetFaceName();
    FontNameCtrl->SetValue(Face);
    // SetValue already triggers OnFontText, but that handler does nothing while events are off, so
    // the name is also stored directly.
    Rec().FontName = VrnDspDlgNarrow(Face);
}

void VrnDspWxDlgSaveEPSFileParamsClass::OnColourButton(wxCommandEvent &)
{
    // C points into the record, so the assignments after the chooser closes change it directly.
    // Until then nothing is written, and cancelling keeps the old colour.
    int *C = Rec().BgColor;
    const unsigned char Rgb[3] = {static_cast<unsigned char>(C[0]), static_cast<unsigned char>(C[1]),
                                  static_cast<unsigned char>(C[2])};
    // The chooser opens on the present background colour, passed as bytes.
    VrnDspWxDlgColorClass Chooser(this, &VrnDspPickColour(Rgb));
    if (VrnDspChooserRunner().Run(Chooser) != wxID_OK)
        return;
    wxColour Chosen = Chooser.GetColourData().GetColour();
    C[0] = Chosen.Red();
    C[1] = Chosen.Green();
    C[2] = Chosen.Blue();
    // The swatch is a picture of the colour and does not follow the record by itself. The enabled
    // state needs no update, as no check box has changed.
    ShowSwatch();
}
