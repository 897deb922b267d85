/*
 * Edits one light node through a private copy of its record, Rec. SetProps copies the record,
 * remembers the node and ties the position fields to Rec; the handlers then change Rec and Apply
 * sends it to the host together with the node. Until a light has been set, Apply does nothing.
 */
#include "VrnDspPanelLightSource.h"

#include <wx/stattext.h>

#include "VrnDspDbObjectLight.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspWxRealSpinCtrl.h"

namespace {
// Boxes use 14001 to 14004, swatches 14005 to 14007 and position fields 14008 to 14011. The
// handlers subtract the first id of a run to get an index, so the runs must stay unbroken.
enum { ID_LIGHT_ACTIVE = 14001, ID_LIGHT_AMBIENT_ON = 14002, ID_LIGHT_AMBIENT = 14005, ID_LIGHT_X = 14008 };
const char *const GlblLightColourNames[3] = {"Ambient", "Diffuse", "Specular"};
} /* namespace */

VrnDspPanelLightSourceClass::VrnDspPanelLightSourceClass(wxWindow *Parent, int Id)
    : VrnDspSettingsPanelClass(Parent, Id, VRN_DSP_PANEL_LIGHT, "Light Source Options Panel",
                               "A panel to control light options")
{
    auto *State = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Light State");
    Boxes[0] = new wxCheckBox(State->GetStaticBox(), ID_LIGHT_ACTIVE, "Active");
    State->Add(Boxes[0]);
    Column->Add(State, 0, wxEXPAND);

    auto *Colour = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Light Color");
    // The grid fills row by row, so the three boxes are added first and each swatch then falls
    // under its own box.
    auto *ColourGrid = new wxFlexGridSizer(2, 3, 5, 5);
    for (int i = 0; i < 3; i++) {
        Boxes[i + 1] = new wxCheckBox(Colour->GetStaticBox(), ID_LIGHT_AMBIENT_ON + i, GlblLightColourNames[i]);
        ColourGrid->Add(Boxes[i + 1]);
    }
    for (int i = 0; i < 3; i++) {
        Swatches[i] = NewSwatch(Colour->GetStaticBox(), ID_LIGHT_AMBIENT + i, 8, 9 + 3);
        ColourGrid->Add(Swatches[i]);
    }
    Colour->Add(ColourGrid);
    Column->Add(Colour, 0, wxEXPAND);

    auto *Place = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Light Position");
    auto *PlaceGrid = new wxFlexGridSizer(2, 4, 5, 5);
    const char *Labels[4] = {"X:", "Y:", "Z:", "W:"};
    for (int i = 0; i < 4; i++) {
        PlaceGrid->Add(new wxStaticText(Place->GetStaticBox(), wxID_ANY, Labels[i]), 0, wxALIGN_BOTTOM);
        Position[i] = NewReal(Place->GetStaticBox(), ID_LIGHT_X + i, 8, -1e30, 1e30, 0.005, 0.02);
        PlaceGrid->Add(Position[i]);
    }
    Place->Add(PlaceGrid);
    Column->Add(Place, 0, wxEXPAND);

    Bind(wxEVT_BUTTON, &VrnDspPanelLightSourceClass::OnColorButton, this, ID_LIGHT_AMBIENT, ID_LIGHT_AMBIENT + 2);
    Bind(wxEVT_CHECKBOX, &VrnDspPanelLightSourceClass::OnCheckBox, this, ID_LIGHT_ACTIVE, ID_LIGHT_ACTIVE + 3);
    Bind(wxEVT_TEXT, &VrnDspPanelLightSourceClass::OnText, this, ID_LIGHT_X, ID_LIGHT_X + 3);
    FinishPanel("Ok", true);
    Ready = true;
}

void VrnDspPanelLightSourceClass::PaintSwatches()
{
    const VrnDspRGBAStruct *C[3] = {&Rec.Ambient, &Rec.Diffuse, &Rec.Specular};
    for (int i = 0; i < 3; i++)
        Swatches[i]->SetColorBitmap(*C[i], C[i]->Set != 0, GlblLightColourNames[i]);
}

// Rec is filled before the widgets, which show and point into it. The scene may be null, as it is
// when the factory calls this.
void VrnDspPanelLightSourceClass::SetProps(VrnDspDbObjectLightClass *L, VrnDspDbObjectSceneClass *S,
                                           const VrnDspLightPropsStruct &R)
{
    Ready = false;
    Rec = R;
    Light = L;
    Node = L;
    Scene = S;
    unsigned char *Flags[4] = {&Rec.Active, &Rec.AmbientOn, &Rec.DiffuseOn, &Rec.SpecularOn};
    for (int i = 0; i < 4; i++)
        Boxes[i]->SetValue(*Flags[i] != 0);
    PaintSwatches();
    // The fields keep the address of an entry in Rec, not a copy. OnText copies no number itself,
    // so it depends on this binding to bring the edit into Rec.
    for (int i = 0; i < 4; i++)
        Position[i]->BindValue(&Rec.Position[i]);
    Ready = true;
}

// RefreshPanels is false for typed positions and true for boxes and colours.
void VrnDspPanelLightSourceClass::Apply(bool RefreshPanels)
{
    if (VrnDspGlblPanelsHost != nullptr && Light != nullptr)
        VrnDspGlblPanelsHost->UpdateLightFromPanel(Rec, Light, RefreshPanels);
}

void VrnDspPanelLightSourceClass::OnText(wxCommandEvent &Event)
{
    Event.Skip();
    auto *Field = dynamic_cast<VrnDspWxRealSpinCtrlClass *>(Event.GetEventObject());
    // Changes are applied only with a light set, loading finished and a complete number in the
    // field; a number still being typed is left for a later event.
    if (Light == nullptr || !Ready || Field == nullptr || IsPartialNumber(Field->GetValue()))
        return;
    Apply(false);
}

void VrnDspPanelLightSourceClass::OnCheckBox(wxCommandEvent &Event)
{
    unsigned char *Flags[4] = {&Rec.Active, &Rec.AmbientOn, &Rec.DiffuseOn, &Rec.SpecularOn};
    // Bound to four ids only, so i stays within 0 to 3: 14003 gives 2, which is DiffuseOn. Boxes
    // and Flags must keep the same order.
    int i = Event.GetId() - ID_LIGHT_ACTIVE;
    *Flags[i] = Boxes[i]->GetValue() ? 1 : 0;
    Apply(true);
}

void VrnDspPanelLightSourceClass::OnColorButton(wxCommandEvent &Event)
{
    VrnDspRGBAStruct *C[3] = {&Rec.Ambient, &Rec.Diffuse, &Rec.Specular};
    VrnDspRGBAStruct &Field = *C[Event.GetId() - ID_LIGHT_AMBIENT];
    VrnDspRGBAStruct Start = Field;
    // The dialog starts from an opaque copy; the field's own alpha changes only once a colour has
    // been accepted.
    Start.A = 255;
    unsigned char Chosen[4];
    if (!ChooseColour(Start, Chosen))
        return;
    Field.R = Chosen[0];
    Field.G = Chosen[1];
    Field.B = Chosen[2];
    Field.A = Chosen[3];
    PaintSwatches();
    Apply(true);
}

VrnDspPanelClass *VrnDspLightPanelFactory(wxWindow *Parent, int Id, VrnDspDbObjectClass *Object)
{
    // The cast gives null both for a null object and for a node that is no light, so one test
    // covers both.
    auto *Light = dynamic_cast<VrnDspDbObjectLightClass *>(Object);
    if (Light == nullptr)
        return nullptr;
    auto *Panel = new VrnDspPanelLightSourceClass(Parent, Id);
    Panel->SetProps(Light, nullptr, Light->Props);
    return Panel;
}
