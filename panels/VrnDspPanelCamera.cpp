/*
 * Builds the camera settings panel and keeps its controls, a private copy of the camera record and
 * the camera node in step. The constructor lays out fourteen real fields and a projection box;
 * SetProps then loads a record and binds each real field to a double inside the private copy. From
 * then on an edit ends in OnText or OnRadioBox, which hand the whole copy to the panels host.
 * Closing or cancelling first takes the camera out of the selection. Until SetProps supplies a
 * camera, edits reach no node.
 */
#include "VrnDspPanelCamera.h"

#include <wx/stattext.h>

#include "VrnDB.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspWxRealSpinCtrl.h"

namespace {
// Ids 10501 to 10509 are the nine coordinates, three each for eye, look-at and up; 10511 to 10515
// are near, far, field of view, displacement and size. Both runs must stay unbroken because the
// text events are bound by id range.
enum { ID_CAM_EYE_X = 10501, ID_CAM_PROJECTION = 10510, ID_CAM_NEAR = 10511, ID_CAM_SIZE = 10515 };

/* The record field each real field is bound to, in field order. */
double *CameraFieldOf(VrnDspCameraPropsStruct &R, int i)
{
    if (i < 3)
        return &R.EyePos[i];
    if (i < 6)
        return &R.LookAtPos[i - 3];
    if (i < 9)
        return &R.UpVec[i - 6];
    // Indices 9 to 13 land here, so 11 gives Rest[2], the field of view. The index is not checked:
    // callers must stay within 0 to 13.
    double *Rest[5] = {&R.NearClip, &R.FarClip, &R.FieldOfView, &R.LineOfSightDisp, &R.CameraSize};
    return Rest[i - 9];
}
} /* namespace */

VrnDspPanelCameraClass::VrnDspPanelCameraClass(wxWindow *Parent, int Id)
    : VrnDspSettingsPanelClass(Parent, Id, VRN_DSP_PANEL_CAMERA, "Camera Options Panel",
                               "A panel to control camera options")
{
    auto *Params = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Camera Parameters");
    wxWindow *Box = Params->GetStaticBox();
    const char *Blocks[3] = {"Eye location:", "Look at location:", "Look up vector:"};
    for (int b = 0; b < 3; b++) {
        Params->Add(new wxStaticText(Box, wxID_ANY, Blocks[b]), 0, wxLEFT, 10);
        auto *Grid = new wxFlexGridSizer(2, 3, 5, 5);
        // The grid fills row by row, so the three labels go in before the three fields. A label
        // shares its field's id: "y" in block 1 gets 10501 + 3 + 1 = 10505. Static text sends no
        // text events, so OnText hears just the field.
        for (const char *Axis : {"x", "y", "z"})
            Grid->Add(new wxStaticText(Box, ID_CAM_EYE_X + 3 * b + (*Axis - 'x'), Axis), 0, wxALIGN_CENTER);
        for (int k = 0; k < 3; k++) {
            Fields[3 * b + k] = NewReal(Box, ID_CAM_EYE_X + 3 * b + k, 8, -1e30, 1e30, 0.005, 0.02);
            Grid->Add(Fields[3 * b + k]);
        }
        Params->Add(Grid, 0, wxLEFT, 20);
        Params->AddSpacer(b < 2 ? 10 : 5);
    }
    Column->Add(Params, 0, wxEXPAND);

    const wxString Choices[2] = {"&Orthographic", "&Perspective"};
    Projection = new wxRadioBox(this, ID_CAM_PROJECTION, "Projection Type", wxDefaultPosition, wxDefaultSize, 2,
                                Choices, 1, wxRA_SPECIFY_ROWS);
    Column->Add(Projection, 0, wxEXPAND);

    auto *View = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Field of View");
    View->Add(new wxStaticText(View->GetStaticBox(), ID_CAM_NEAR + 2, "FOV"), 0, wxALIGN_CENTER_VERTICAL);
    // The index follows CameraFieldOf and not the layout: this field is built before near and far
    // but must be number 11 to be bound to FieldOfView.
    Fields[11] = NewReal(View->GetStaticBox(), ID_CAM_NEAR + 2, 8, 1, 179, 0.005, 0.02);
    View->Add(Fields[11], 0, wxLEFT, 10);
    Column->Add(View, 0, wxEXPAND);

    auto *Clip = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Clipping Planes");
    Clip->Add(new wxStaticText(Clip->GetStaticBox(), ID_CAM_NEAR, "Near"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    Fields[9] = NewReal(Clip->GetStaticBox(), ID_CAM_NEAR, 8, -1e30, 1e30, 0.005, 0.02);
    Clip->Add(Fields[9], 0, wxLEFT, 5);
    Clip->Add(new wxStaticText(Clip->GetStaticBox(), ID_CAM_NEAR + 1, "Far"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 20);
    Fields[10] = NewReal(Clip->GetStaticBox(), ID_CAM_NEAR + 1, 8, -1e30, 1e30, 0.005, 0.02);
    Clip->Add(Fields[10], 0, wxLEFT, 5);
    Column->Add(Clip, 0, wxEXPAND);

    auto *Display = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Display");
    auto *Grid = new wxFlexGridSizer(2, 2, 0, 10);
    Grid->Add(new wxStaticText(Display->GetStaticBox(), ID_CAM_NEAR + 3, "Line of sight's\nDisplacement"));
    Fields[12] = NewReal(Display->GetStaticBox(), ID_CAM_NEAR + 3, 10, -1e30, 1e30, 0.005, 0.02);
    Grid->Add(Fields[12]);
    Grid->Add(new wxStaticText(Display->GetStaticBox(), ID_CAM_SIZE, "Camera Size"));
    Fields[13] = NewReal(Display->GetStaticBox(), ID_CAM_SIZE, 10, 0.00001, 1e30, 0.005, 0.02);
    Grid->Add(Fields[13]);
    Display->Add(Grid);
    Column->Add(Display, 0, wxEXPAND);

    Bind(wxEVT_RADIOBOX, &VrnDspPanelCameraClass::OnRadioBox, this, ID_CAM_PROJECTION);
    Bind(wxEVT_TEXT, &VrnDspPanelCameraClass::OnText, this, ID_CAM_EYE_X, ID_CAM_EYE_X + 8);
    Bind(wxEVT_TEXT, &VrnDspPanelCameraClass::OnText, this, ID_CAM_NEAR, ID_CAM_SIZE);
    FinishPanel("Ok", true);
    Ready = true;
}

void VrnDspPanelCameraClass::SetProps(const VrnDspCameraPropsStruct &R, VrnDspDbObjectCameraClass *C,
                                      VrnDspDbObjectSceneClass *S)
{
    // Holds OnText back while the fields are rebound, so that loading a record is not taken for an
    // edit and sent to the camera.
    Ready = false;
    Rec = R;
    Camera = C;
    Node = C;
    Scene = S;
    // The fields are bound to addresses inside the member Rec, not inside R, so the copy above has
    // to come first and later loads must reuse the same member.
    for (int i = 0; i < 9; i++)
        Fields[i]->BindValue(CameraFieldOf(Rec, i));
    if (Rec.Perspective == 0 || Rec.Perspective == 1)
        Projection->SetSelection(Rec.Perspective);
    for (int i = 9; i < 14; i++)
        Fields[i]->BindValue(CameraFieldOf(Rec, i));
    Ready = true;
}

void VrnDspPanelCameraClass::DeselectCamera()
{
    VrnDBClass *DB = VrnDspGlblPanelsHost != nullptr ? VrnDspGlblPanelsHost->SceneDB() : nullptr;
    if (DB != nullptr && Camera != nullptr && DB->IsSelectedObject(Camera))
        DB->DeselectTree(Camera);
}

void VrnDspPanelCameraClass::ClosePanel(bool Keep)
{
    DeselectCamera();
    VrnDspSettingsPanelClass::ClosePanel(Keep);
}

void VrnDspPanelCameraClass::CancelPanel(bool OwnButton)
{
    // A refused confirmation leaves the panel, the record and the selection as they were, which is
    // why the deselection waits until after it. The base class then gets true whatever OwnButton
    // was, the question being settled here.
    if (!VrnDspConfirmCancelOf(OwnButton))
        return;
    DeselectCamera();
    VrnDspSettingsPanelClass::CancelPanel(true);
}

void VrnDspPanelCameraClass::OnText(wxCommandEvent &Event)
{
    Event.Skip();
    auto *Field = dynamic_cast<VrnDspWxRealSpinCtrlClass *>(Event.GetEventObject());
    // A half-typed number is held back until it reads as a full one. No value is fetched here: the
    // bound field is relied on to have put it in Rec.
    if (Camera == nullptr || !Ready || Field == nullptr || IsPartialNumber(Field->GetValue()))
        return;
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->UpdateCameraFromPanel(Rec, Camera, false);
}

void VrnDspPanelCameraClass::OnRadioBox(wxCommandEvent &)
{
    // The button index is the stored value: 0 for orthographic, 1 for perspective. It is recorded
    // even when there is no camera to update.
    Rec.Perspective = Projection->GetSelection();
    if (Camera != nullptr && VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->UpdateCameraFromPanel(Rec, Camera, true);
}

VrnDspPanelClass *VrnDspCameraPanelFactory(wxWindow *Parent, int Id, VrnDspDbObjectClass *Object)
{
    auto *Camera = dynamic_cast<VrnDspDbObjectCameraClass *>(Object);
    // An object of another kind, or a null one, yields no panel.
    if (Camera == nullptr)
        return nullptr;
    auto *Panel = new VrnDspPanelCameraClass(Parent, Id);
    Panel->SetProps(Camera->Props, Camera, nullptr);
    return Panel;
}
