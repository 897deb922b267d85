/*
 * Shows and edits the axes settings: which axes object is meant, whether it is visible, and its
 * scale. The factory builds the panel from the host's scene and then loads the host's record into
 * it. From then on each control's handler updates its field in Rec and passes the whole record to
 * the host at once. Ready holds back the scale handler while the controls are being built or
 * loaded.
 */
#include "VrnDspPanelAxes.h"

#include <wx/stattext.h>

#include "VrnDB.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "vorn/attribut.h"

namespace {
// The ids run on from the panel's own 10000, and the Bind calls use them to tell the controls
// apart.
enum { ID_AXES_CHOICE = 10001, ID_AXES_VISIBLE, ID_AXES_SCALE };
/* The kernel's string attribute that names an axes object. */
const int GlblAxesNameAttrib = 382;
} /* namespace */

wxArrayString VrnDspAxesChoiceNames(VrnDBClass *DB)
{
    wxArrayString Names;
    if (DB == nullptr)
        return Names;
    std::vector<VrnDspDbObjectClass *> Axes = DB->AxesNodes();
    for (std::size_t i = 0; i < Axes.size(); i++) {
        // The name attribute comes first, then the node's name, and an empty or missing name
        // becomes a number counted from 1: index 2 gives "Axes 3". One entry per node keeps list
        // positions equal to AxesIndex.
        const char *Name =
            Axes[i]->Obj != nullptr ? AttrIDGetObjectStrAttrib(Axes[i]->Obj, GlblAxesNameAttrib) : nullptr;
        if (Name == nullptr)
            Name = Axes[i]->GetName();
        Names.Add(Name != nullptr && *Name != 0 ? wxString::FromUTF8(Name)
                                                : wxString::Format("Axes %d", static_cast<int>(i) + 1));
    }
    return Names;
}

VrnDspPanelAxesClass::VrnDspPanelAxesClass(wxWindow *Parent, VrnDBClass *DB)
    : VrnDspSettingsPanelClass(Parent, 10000, VRN_DSP_PANEL_AXES, "Axes Panel", "A panel to control the axes display")
{
    VrnDspAxesPropsInit(&Rec);
    auto *Type = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Axes Type");
    Choice =
        new wxChoice(Type->GetStaticBox(), ID_AXES_CHOICE, wxDefaultPosition, wxDefaultSize, VrnDspAxesChoiceNames(DB));
    Type->Add(Choice, 1, wxLEFT | wxRIGHT | wxBOTTOM, 4);
    Column->Add(Type, 0, wxEXPAND | wxBOTTOM, 10);
    auto *Display = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Axes Display");
    Visible = new wxCheckBox(Display->GetStaticBox(), ID_AXES_VISIBLE, "Visible");
    Display->Add(Visible);
    auto *Line = new wxBoxSizer(wxHORIZONTAL);
    Line->Add(new wxStaticText(Display->GetStaticBox(), wxID_ANY, "Scale:"), 0, wxALIGN_CENTER_VERTICAL);
    Scale = NewReal(Display->GetStaticBox(), ID_AXES_SCALE, 6, 1e-6, 1e30, 0.01, 0.1);
    Scale->SetValue(1.0);
    Line->Add(Scale, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    Display->Add(Line);
    Column->Add(Display, 0, wxEXPAND);
    Bind(wxEVT_CHOICE, &VrnDspPanelAxesClass::OnChoice, this, ID_AXES_CHOICE);
    Bind(wxEVT_CHECKBOX, &VrnDspPanelAxesClass::OnCheckBox, this, ID_AXES_VISIBLE);
    Bind(wxEVT_TEXT, &VrnDspPanelAxesClass::OnText, this, ID_AXES_SCALE);
    FinishPanel("Ok", true);
    Ready = true;
}

void VrnDspPanelAxesClass::SetProps(const VrnDspAxesPropsStruct &R)
{
    // Text events raised by filling in the scale are ignored until Rec holds the new record, so no
    // half-loaded settings reach the host.
    Ready = false;
    // An index outside the list leaves the selection alone; with three entries, 0 to 2 are
    // accepted.
    if (R.AxesIndex >= 0 && R.AxesIndex < static_cast<int>(Choice->GetCount()))
        Choice->SetSelection(R.AxesIndex);
    Visible->SetValue(R.Visible != 0);
    Scale->SetValue(R.Scale);
    Rec = R;
    Ready = true;
}

// Sends all of Rec, so settings the user did not touch go out with their loaded values.
void VrnDspPanelAxesClass::Apply()
{
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->AxesProps(&Rec);
}

void VrnDspPanelAxesClass::OnChoice(wxCommandEvent &)
{
    if (Choice->GetSelection() == wxNOT_FOUND)
        return;
    Rec.AxesIndex = Choice->GetSelection();
    Apply();
}

void VrnDspPanelAxesClass::OnCheckBox(wxCommandEvent &)
{
    Rec.Visible = Visible->GetValue() ? 1 : 0;
    Apply();
}

void VrnDspPanelAxesClass::OnText(wxCommandEvent &Event)
{
    // Skipped before the Ready test so that other handlers see the event in either case.
    Event.Skip();
    if (!Ready)
        return;
    Rec.Scale = Scale->GetRealValue();
    Apply();
}

VrnDspPanelClass *VrnDspAxesPanelFactory(wxWindow *Parent, int, VrnDspDbObjectClass *)
{
    // Without a host there is neither a scene nor a record to load, so no panel is made.
    if (VrnDspGlblPanelsHost == nullptr)
        return nullptr;
    auto *Panel = new VrnDspPanelAxesClass(Parent, VrnDspGlblPanelsHost->SceneDB());
    Panel->SetProps(*VrnDspGlblPanelsHost->AxesProps());
    return Panel;
}
