/*
 * Builds the controls for the grid and shadow settings and keeps them in step with one record,
 * Rec. SetProps loads a record into the controls with Ready off; later each handler writes the
 * user's change into Rec and passes the whole record to the host through Apply. Text and spin
 * changes share OnText, which rereads the numeric fields together, while check boxes and colours
 * touch their own entries. Planes, offsets and colours come in threes, with an "All" control that
 * overwrites the three when used. The factory needs an existing host, which supplies the first
 * record.
 */
#include "VrnDspPanelGridShadow.h"

#include <cmath>

#include <wx/stattext.h>

#include "VrnDspBsLog.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspWxRealSpinCtrl.h"

namespace {
// Handlers are bound to ranges of these ids and compute array indices from them, so order matters:
// 13501 to 13504 are the plane boxes, 13507 to 13510 the offsets, 13513 to 13516 the plane
// swatches and 13517 to 13520 the shadow swatches. An id moved or inserted here shifts an index or
// lands in another control's range.
enum {
    ID_GRID_XY = 13501,
    ID_GRID_ALL = 13504,
    ID_GRID_RELATIVE = 13505,
    ID_GRID_FIXED = 13506,
    ID_GRID_OFS_XY = 13507,
    ID_GRID_OFS_ALL = 13510,
    ID_GRID_TRANSP = 13511,
    ID_GRID_SIZE = 13512,
    ID_GRID_CLR_XY = 13513,
    ID_GRID_CLR_ALL = 13516,
    ID_GRID_SHD_XY = 13517,
    ID_GRID_SHD_ALL = 13520,
    ID_GRID_ORTHO = 13521,
    ID_GRID_SNAP = 13522,
    ID_GRID_TRANS_STEP = 13523,
    ID_GRID_ROT_STEP = 13524,
    ID_GRID_SCALE_TARGET = 13525,
    ID_GRID_SCALE_STEPS = 13526,
    ID_GRID_SCALE_PER_STEP = 13527,
    ID_GRID_HIGHLIGHT = 13528,
    ID_GRID_HIGHLIGHT_EVERY = 13529,
    ID_GRID_CLR_GRID = 13530
};
// Upper limit for the plane size, the translation step and the scale fields, which have no tighter
// range.
const double GlblOpenBound = 2.3197171528332553e25;
// Indexed by SwatchIndex. Entries 3 and 7 keep the numbering whole; PaintSwatches labels the two
// "All" swatches itself.
const char *const GlblSwatchLabels[9] = {"XY", "YZ", "XZ", "All", "XY", "YZ", "XZ", "All", "Grid"};

// Maps a swatch id to its slot in Swatches and in the label table: 13513 gives 0, 13517 gives 4
// and 13520 gives 7. The grid colour's id lies apart from that run and so gets slot 8 explicitly.
// The id is not checked here, so callers must pass a swatch id.
int SwatchIndex(int Id)
{
    return Id == ID_GRID_CLR_GRID ? 8 : Id - ID_GRID_CLR_XY;
}

// Averages channel by channel with integer division: 255, 128 and 0 add up to 383, and 383 / 3
// gives 127. Three full channels add up to 765, so the result still fits in an unsigned char.
VrnDspRGBAStruct Mean(const VrnDspRGBAStruct *const C[3], const VrnDspRGBAStruct &Base)
{
    VrnDspRGBAStruct M = Base;
    M.R = static_cast<unsigned char>((C[0]->R + C[1]->R + C[2]->R) / 3);
    M.G = static_cast<unsigned char>((C[0]->G + C[1]->G + C[2]->G) / 3);
    M.B = static_cast<unsigned char>((C[0]->B + C[1]->B + C[2]->B) / 3);
    return M;
}
} /* namespace */

// The factor that, multiplied in ScaleSteps times, reaches ScaleTarget: 8 in 3 steps gives 2, and
// 0.25 in 2 steps gives 0.5. The steps spin can be set to 0, so the test also keeps 1.0 /
// ScaleSteps from dividing by zero.
double VrnDspGridScalePerStep(double ScaleTarget, int ScaleSteps)
{
    return ScaleTarget > 0.0 && ScaleSteps > 0 ? std::pow(ScaleTarget, 1.0 / ScaleSteps) : 0.0;
}

// Creates the controls box by box and binds the handlers last, so events raised while the fields
// are being made reach no handler of this class. The controls are children of their static box, as
// wxWidgets wants for controls inside one; their command events still travel up to the panel,
// where Bind picks them by id.
VrnDspPanelGridShadowClass::VrnDspPanelGridShadowClass(wxWindow *Parent)
    : VrnDspSettingsPanelClass(Parent, 13500, VRN_DSP_PANEL_GRID_SHADOW, "Grid/Shadow Properties Panel",
                               "A panel to control grids (including\nsnapping) and shadow display")
{
    VrnDspGridShadowPropsInit(&Rec);
    // Some labels get the id of the field they belong to. The class therefore reaches its fields
    // through member pointers and not by looking up an id.
    auto Label = [](wxWindow *P, const char *Text, int Id = wxID_ANY) { return new wxStaticText(P, Id, Text); };

    auto *PlanesBox = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Grid/Shadow Planes");
    // This is the order of Rec.PlaneOn. The offsets and swatches below run XY, YZ, XZ instead, so
    // an index from one group does not fit the other.
    const char *PlaneNames[4] = {"XY", "XZ", "YZ", "All"};
    for (int i = 0; i < 4; i++) {
        Planes[i] = new wxCheckBox(PlanesBox->GetStaticBox(), ID_GRID_XY + i, PlaneNames[i]);
        PlanesBox->Add(Planes[i], 0, i > 0 ? wxLEFT : 0, 15);
    }
    Column->Add(PlanesBox, 0, wxEXPAND);

    auto *Place = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Planes Translation and Orientation");
    wxWindow *PB = Place->GetStaticBox();
    const char *OffsetNames[4] = {"XY:", "YZ:", "XZ:", "All:"};
    for (int Line = 0; Line < 2; Line++) {
        auto *Row = new wxBoxSizer(wxHORIZONTAL);
        for (int k = 0; k < 2; k++) {
            // Two fields to a row: the first row holds indices 0 and 1 (XY, YZ), the second 2 and
            // 3 (XZ, All).
            int i = 2 * Line + k;
            Row->Add(Label(PB, OffsetNames[i]), 0, wxALIGN_BOTTOM | (k > 0 ? wxLEFT : 0), 5);
            Offsets[i] = NewReal(PB, ID_GRID_OFS_XY + i, 9, -10, 10, 0.002, 0.01);
            Row->Add(Offsets[i], 0, wxLEFT, 3);
        }
        Place->Add(Row);
    }
    auto *SizeRow = new wxBoxSizer(wxHORIZONTAL);
    Relative = new wxCheckBox(PB, ID_GRID_RELATIVE, "Relative");
    FixedSizeBox = new wxCheckBox(PB, ID_GRID_FIXED, "Fixed Size:");
    SizeField = NewReal(PB, ID_GRID_SIZE, 6, 0, GlblOpenBound, 0.01, 0.05);
    SizeRow->Add(Relative, 0, wxALIGN_CENTER_VERTICAL);
    SizeRow->Add(FixedSizeBox, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    SizeRow->Add(SizeField, 0, wxLEFT, 3);
    Place->Add(SizeRow);
    Column->Add(Place, 0, wxEXPAND);

    // Makes four swatches with consecutive ids and stores them from the slot of the first: the
    // plane row fills 0 to 3, the shadow row 4 to 7.
    auto SwatchRow = [&](wxWindow *P, int First) {
        auto *Row = new wxBoxSizer(wxHORIZONTAL);
        for (int i = 0; i < 4; i++) {
            Swatches[SwatchIndex(First) + i] = NewSwatch(P, First + i, 7, 11 + 3);
            Row->Add(Swatches[SwatchIndex(First) + i], 0, wxRIGHT, 3);
        }
        return Row;
    };
    auto *Colours = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Planes' Color and Transparency");
    wxWindow *CB = Colours->GetStaticBox();
    Colours->Add(SwatchRow(CB, ID_GRID_CLR_XY));
    auto *TranspRow = new wxBoxSizer(wxHORIZONTAL);
    TranspRow->Add(Label(CB, "Transparency:"), 0, wxALIGN_CENTER_VERTICAL);
    Transparency = NewReal(CB, ID_GRID_TRANSP, 9, 0, 1, 0.001, 0.005);
    TranspRow->Add(Transparency, 0, wxLEFT, 3);
    Colours->Add(TranspRow);
    Column->Add(Colours, 0, wxEXPAND);

    auto *Shadows = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Shadow Properties");
    wxWindow *SB = Shadows->GetStaticBox();
    Shadows->Add(Label(SB, "Shadow Color:"));
    Shadows->Add(SwatchRow(SB, ID_GRID_SHD_XY));
    Orthogonal = new wxCheckBox(SB, ID_GRID_ORTHO, "Orthogonal");
    Shadows->Add(Orthogonal);
    Column->Add(Shadows, 0, wxEXPAND);

    auto *SnapBox = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Snap to Grid");
    wxWindow *NB = SnapBox->GetStaticBox();
    Snap = new wxCheckBox(NB, ID_GRID_SNAP, "Snap Coordinates to Grid");
    SnapBox->Add(Snap);
    auto *Steps = new wxBoxSizer(wxHORIZONTAL);
    Steps->Add(Label(NB, "Trans.\nStep:", ID_GRID_TRANS_STEP), 0, wxALIGN_CENTER_VERTICAL);
    TransStep = NewReal(NB, ID_GRID_TRANS_STEP, 8, 0, GlblOpenBound, 0.002, 0.01);
    Steps->Add(TransStep, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 3);
    Steps->Add(Label(NB, "Rotate\nStep:"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    RotateStep = NewReal(NB, ID_GRID_ROT_STEP, 8, 0, 360, 0.002, 0.01);
    Steps->Add(RotateStep, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 3);
    SnapBox->Add(Steps);
    auto *Scale = new wxBoxSizer(wxHORIZONTAL);
    Scale->Add(Label(NB, "Scale\nStep:", ID_GRID_SCALE_PER_STEP), 0, wxALIGN_CENTER_VERTICAL);
    ScalePerStep = NewReal(NB, ID_GRID_SCALE_PER_STEP, 5, 0, GlblOpenBound, 0.002, 0.01);
    // This field shows a result computed from the target and the number of steps, so the user
    // cannot edit it.
    ScalePerStep->Disable();
    Scale->Add(ScalePerStep, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    Scale->Add(Label(NB, "="), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    ScaleTarget = NewReal(NB, ID_GRID_SCALE_TARGET, 5, 0, GlblOpenBound, 0.002, 0.01);
    Scale->Add(ScaleTarget, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    Scale->Add(Label(NB, "in", ID_GRID_SCALE_STEPS), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    ScaleSteps =
        VrnDspNewSpinCtrl(NB, ID_GRID_SCALE_STEPS, wxSize(7 * CharWidth + 40, -1), wxSP_ARROW_KEYS, 0, 1000, 10);
    Scale->Add(ScaleSteps, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    Scale->Add(Label(NB, "steps"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    SnapBox->Add(Scale);
    auto *Lines = new wxBoxSizer(wxHORIZONTAL);
    HighlightLines = new wxCheckBox(NB, ID_GRID_HIGHLIGHT, "");
    Lines->Add(HighlightLines, 0, wxALIGN_CENTER_VERTICAL);
    Lines->Add(Label(NB, "Draw Grid,\nhighlighted every", ID_GRID_HIGHLIGHT), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    HighlightEvery =
        VrnDspNewSpinCtrl(NB, ID_GRID_HIGHLIGHT_EVERY, wxSize(7 * CharWidth + 40, -1), wxSP_ARROW_KEYS, 0, 1000, 10);
    Lines->Add(HighlightEvery, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    Lines->Add(Label(NB, "lines", ID_GRID_HIGHLIGHT_EVERY), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    SnapBox->Add(Lines);
    Swatches[8] = NewSwatch(NB, ID_GRID_CLR_GRID, 7, 11 + 3);
    SnapBox->Add(Swatches[8], 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    Column->Add(SnapBox, 0, wxEXPAND);

    // Covers the four plane boxes, Relative and Fixed Size, whose ids are consecutive; the other
    // three boxes are bound one at a time below.
    Bind(wxEVT_CHECKBOX, &VrnDspPanelGridShadowClass::OnCheckBox, this, ID_GRID_XY, ID_GRID_FIXED);
    for (int Id : {ID_GRID_ORTHO, ID_GRID_SNAP, ID_GRID_HIGHLIGHT})
        Bind(wxEVT_CHECKBOX, &VrnDspPanelGridShadowClass::OnCheckBox, this, Id);
    // The first range takes in the offsets, the transparency and the size, the second the two
    // steps and the scale target. The id of ScalePerStep, 13527, lies outside both, so OnText can
    // write that field without calling itself.
    Bind(wxEVT_TEXT, &VrnDspPanelGridShadowClass::OnText, this, ID_GRID_OFS_XY, ID_GRID_SIZE);
    Bind(wxEVT_TEXT, &VrnDspPanelGridShadowClass::OnText, this, ID_GRID_TRANS_STEP, ID_GRID_SCALE_TARGET);
    Bind(wxEVT_SPINCTRL, &VrnDspPanelGridShadowClass::OnSpin, this, ID_GRID_SCALE_STEPS);
    Bind(wxEVT_SPINCTRL, &VrnDspPanelGridShadowClass::OnSpin, this, ID_GRID_HIGHLIGHT_EVERY);
    Bind(wxEVT_BUTTON, &VrnDspPanelGridShadowClass::OnBtnColor, this, ID_GRID_CLR_XY, ID_GRID_SHD_ALL);
    Bind(wxEVT_BUTTON, &VrnDspPanelGridShadowClass::OnBtnColor, this, ID_GRID_CLR_GRID);
    FinishPanel("Ok", true);
}

VrnDspRGBAStruct VrnDspPanelGridShadowClass::AveragePlaneColor(const VrnDspRGBAStruct &Base) const
{
    const VrnDspRGBAStruct *C[3] = {&Rec.PlaneColor[0], &Rec.PlaneColor[1], &Rec.PlaneColor[2]};
    return Mean(C, Base);
}

VrnDspRGBAStruct VrnDspPanelGridShadowClass::AverageShadowColor(const VrnDspRGBAStruct &Base) const
{
    const VrnDspRGBAStruct *C[3] = {&Rec.ShadowColor[0], &Rec.ShadowColor[1], &Rec.ShadowColor[2]};
    return Mean(C, Base);
}

bool VrnDspPanelGridShadowClass::GetColorButtonAndValue(int Id, VrnDspWxBitmapButton **Button,
                                                        VrnDspRGBAStruct **Colour, const char **Label)
{
    // Laid out by SwatchIndex; the null entries stand at the two "All" slots, which have no single
    // colour in the record.
    VrnDspRGBAStruct *Fields[9] = {&Rec.PlaneColor[0],  &Rec.PlaneColor[1],  &Rec.PlaneColor[2],  nullptr,
                                   &Rec.ShadowColor[0], &Rec.ShadowColor[1], &Rec.ShadowColor[2], nullptr,
                                   &Rec.GridColor};
    // The check must come before the lookup, because an unknown id would index outside the arrays.
    bool Known = (Id >= ID_GRID_CLR_XY && Id <= ID_GRID_SHD_ALL) || Id == ID_GRID_CLR_GRID;
    if (!Known) {
        TarvexLogErrPrintf("GetColorButtonAndValue: illegal color button id.\n");
        return false;
    }
    int i = SwatchIndex(Id);
    // An "All" id is valid but has no colour of its own, so this returns false without logging and
    // leaves the outputs untouched.
    if (Fields[i] == nullptr)
        return false;
    *Button = Swatches[i];
    *Colour = Fields[i];
    *Label = GlblSwatchLabels[i];
    return true;
}

void VrnDspPanelGridShadowClass::PaintSwatches()
{
    const int Single[7] = {ID_GRID_CLR_XY,     ID_GRID_CLR_XY + 1, ID_GRID_CLR_XY + 2, ID_GRID_SHD_XY,
                           ID_GRID_SHD_XY + 1, ID_GRID_SHD_XY + 2, ID_GRID_CLR_GRID};
    for (int Id : Single) {
        VrnDspWxBitmapButton *Button;
        VrnDspRGBAStruct *Colour;
        const char *Label;
        if (GetColorButtonAndValue(Id, &Button, &Colour, &Label))
            Button->SetColorBitmap(*Colour, Colour->Set != 0, Label);
    }
    // Each "All" swatch shows the mean of its three colours, with the alpha and set flag of the
    // third one.
    VrnDspRGBAStruct Plane = AveragePlaneColor(Rec.PlaneColor[2]), Shadow = AverageShadowColor(Rec.ShadowColor[2]);
    Swatches[3]->SetColorBitmap(Plane, Plane.Set != 0, "All");
    Swatches[7]->SetColorBitmap(Shadow, Shadow.Set != 0, "All");
}

// Copies R into Rec and shows it without applying anything. Controls whose values are derived,
// such as the "All" ones, are worked out here from the copied record.
void VrnDspPanelGridShadowClass::SetProps(const VrnDspGridShadowPropsStruct &R)
{
    // Filling the fields can raise text events; with Ready off OnText returns early, so
    // half-loaded controls are not read back into Rec.
    Ready = false;
    Rec = R;
    Planes[0]->SetValue(Rec.PlaneOn[0] != 0);
    Planes[1]->SetValue(Rec.PlaneOn[1] != 0);
    Planes[2]->SetValue(Rec.PlaneOn[2] != 0);
    Planes[3]->SetValue(Rec.PlaneOn[0] && Rec.PlaneOn[1] && Rec.PlaneOn[2]);
    Relative->SetValue(Rec.Relative != 0);
    // The "All" field shows the mean, so offsets of 1, 2 and 6 appear as 3.
    Offsets[3]->SetValue((Rec.PlaneOffset[0] + Rec.PlaneOffset[1] + Rec.PlaneOffset[2]) / 3.0);
    // The fields run XY, YZ, XZ but the record keeps these offsets at 2, 0 and 1. OnText uses the
    // same mapping in reverse, and the two must stay matched.
    Offsets[0]->SetValue(Rec.PlaneOffset[2]);
    Offsets[1]->SetValue(Rec.PlaneOffset[0]);
    Offsets[2]->SetValue(Rec.PlaneOffset[1]);
    Transparency->SetValue(Rec.Transparency);
    SizeField->SetValue(Rec.PlaneSize);
    FixedSizeBox->SetValue(Rec.FixedSize != 0);
    SizeField->Enable(Rec.FixedSize != 0);
    PaintSwatches();
    TransStep->SetValue(Rec.TransStep);
    RotateStep->SetValue(Rec.RotateStep);
    ScaleTarget->SetValue(Rec.ScaleTarget);
    ScaleSteps->SetValue(Rec.ScaleSteps);
    // Computed afresh from the target and steps, not taken from the record's own ScalePerStep.
    ScalePerStep->SetValue(VrnDspGridScalePerStep(Rec.ScaleTarget, Rec.ScaleSteps));
    Snap->SetValue(Rec.SnapToGrid != 0);
    HighlightLines->SetValue(Rec.HighlightLines != 0);
    HighlightEvery->SetValue(Rec.HighlightEvery);
    // The box has the opposite sense of the record's flag: ticked means LightShadows is 0.
    Orthogonal->SetValue(Rec.LightShadows == 0);
    Ready = true;
}

// Hands the whole record to the host; without a host the change stays in Rec alone.
void VrnDspPanelGridShadowClass::Apply()
{
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->GridShadowProps(&Rec);
}

void VrnDspPanelGridShadowClass::OnText(wxCommandEvent &Event)
{
    // Skipped before the early return, so other handlers for the text event still run while the
    // panel is loading.
    Event.Skip();
    if (!Ready)
        return;
    if (Event.GetId() == ID_GRID_OFS_ALL) {
        /* Each of these raises its own text event, handled the same way. */
        double All = Offsets[3]->GetRealValue();
        // Nested calls pass on half-changed offsets, with the first field new and the others still
        // old. The reads after the loop see all three new values and send the complete set last.
        for (int i = 0; i < 3; i++)
            Offsets[i]->SetValue(All);
    }
    // Rereads every editable number whichever field changed, so Rec cannot miss an edit; the
    // offsets go back to record order here.
    Rec.PlaneOffset[2] = Offsets[0]->GetRealValue();
    Rec.PlaneOffset[0] = Offsets[1]->GetRealValue();
    Rec.PlaneOffset[1] = Offsets[2]->GetRealValue();
    Rec.Transparency = Transparency->GetRealValue();
    Rec.PlaneSize = SizeField->GetRealValue();
    Rec.TransStep = TransStep->GetRealValue();
    Rec.RotateStep = RotateStep->GetRealValue();
    Rec.ScaleTarget = ScaleTarget->GetRealValue();
    Rec.ScaleSteps = ScaleSteps->GetValue();
    Rec.ScalePerStep = VrnDspGridScalePerStep(Rec.ScaleTarget, Rec.ScaleSteps);
    ScalePerStep->SetValue(Rec.ScalePerStep);
    Rec.HighlightEvery = HighlightEvery->GetValue();
    Apply();
}

// Turns a spin event into a text event with the same id, so OnText remains the one place that
// reads numbers. The spin ids differ from that of the "All" offset, so nothing is spread.
void VrnDspPanelGridShadowClass::OnSpin(wxSpinEvent &Event)
{
    wxCommandEvent Text(wxEVT_TEXT, Event.GetId());
    OnText(Text);
}

void VrnDspPanelGridShadowClass::OnCheckBox(wxCommandEvent &Event)
{
    int Id = Event.GetId();
    // The three plane boxes have consecutive ids, so the difference is the index: 13503 gives 2,
    // the YZ plane.
    if (Id >= ID_GRID_XY && Id < ID_GRID_ALL)
        Rec.PlaneOn[Id - ID_GRID_XY] = Planes[Id - ID_GRID_XY]->GetValue() ? 1 : 0;
    else if (Id == ID_GRID_ALL)
        for (int i = 0; i < 3; i++) {
            Rec.PlaneOn[i] = Planes[3]->GetValue() ? 1 : 0;
            // SetValue on a check box raises no check box event, so this does not re-enter the
            // handler.
            Planes[i]->SetValue(Planes[3]->GetValue());
        }
    else if (Id == ID_GRID_RELATIVE)
        Rec.Relative = Relative->GetValue() ? 1 : 0;
    else if (Id == ID_GRID_FIXED) {
        Rec.FixedSize = FixedSizeBox->GetValue() ? 1 : 0;
        SizeField->Enable(FixedSizeBox->GetValue());
    } else if (Id == ID_GRID_ORTHO)
        Rec.LightShadows = Orthogonal->GetValue() ? 0 : 1;
    else if (Id == ID_GRID_SNAP)
        Rec.SnapToGrid = Snap->GetValue() ? 1 : 0;
    else if (Id == ID_GRID_HIGHLIGHT) {
        Rec.HighlightLines = HighlightLines->GetValue() ? 1 : 0;
        HighlightEvery->Enable(HighlightLines->GetValue());
    }
    // Keeps "All" equal to the three planes together: unticking XY while all are on clears it, and
    // ticking the last missing plane sets it.
    Planes[3]->SetValue(Rec.PlaneOn[0] && Rec.PlaneOn[1] && Rec.PlaneOn[2]);
    Apply();
}

void VrnDspPanelGridShadowClass::OnBtnColor(wxCommandEvent &Event)
{
    int Id = Event.GetId();
    bool All = Id == ID_GRID_CLR_ALL || Id == ID_GRID_SHD_ALL;
    // Colour points at Scratch for an "All" swatch and straight into Rec for a single one, so the
    // code after the dialog serves both.
    VrnDspRGBAStruct Scratch, *Colour = &Scratch;
    VrnDspWxBitmapButton *Button = nullptr;
    const char *Label = nullptr;
    if (All)
        Scratch = Id == ID_GRID_CLR_ALL ? AveragePlaneColor(Scratch) : AverageShadowColor(Scratch);
    else if (!GetColorButtonAndValue(Id, &Button, &Colour, &Label)) {
        TarvexLogErrPrintf("OnBtnColor: cannot get bitmap button.\n");
        return;
    }
    unsigned char Chosen[4];
    // Declining the dialog leaves the record as it was and applies nothing.
    if (!ChooseColour(*Colour, Chosen))
        return;
    Colour->R = Chosen[0];
    Colour->G = Chosen[1];
    Colour->B = Chosen[2];
    if (Id == ID_GRID_CLR_ALL)
        Rec.PlaneColor[0] = Rec.PlaneColor[1] = Rec.PlaneColor[2] = Scratch;
    else if (Id == ID_GRID_SHD_ALL)
        Rec.ShadowColor[0] = Rec.ShadowColor[1] = Rec.ShadowColor[2] = Scratch;
    // All swatches are repainted, since a change to one colour also moves the mean shown by its
    // "All" swatch.
    PaintSwatches();
    Apply();
}

// The id and object are ignored, because these settings belong to the host and not to a node. The
// current record is loaded before the panel is returned.
VrnDspPanelClass *VrnDspGridShadowPanelFactory(wxWindow *Parent, int, VrnDspDbObjectClass *)
{
    if (VrnDspGlblPanelsHost == nullptr)
        return nullptr;
    auto *Panel = new VrnDspPanelGridShadowClass(Parent);
    Panel->SetProps(*VrnDspGlblPanelsHost->GridShadowProps());
    return Panel;
}
