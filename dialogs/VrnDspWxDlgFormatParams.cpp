/*
 * Keeps the widgets of an option dialog and the fields of a record in step. A subclass constructor
 * calls the builders (Check, Real, Spin, Choice), which create a widget, note it with its field's
 * address in Bindings and install a handler that writes the field. It then calls Finish, directly
 * or through FinishFrame, which turns events on and shows the record. UpdateFromParams carries
 * values the other way with EventsEnabled lowered. Since fields are held by address, the record
 * has to outlive the dialog.
 */
#include "VrnDspWxDlgFormatParams.h"

#include <algorithm>

#include "VrnDspPanelWidgets.h"
#include "VrnDspWxPanelTitleTextCtrl.h"

VrnDspWxDlgFormatParamsClass::VrnDspWxDlgFormatParamsClass(const char *Caption)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), VrnDspDlgText(Caption))
{
    NonInteractiveText = Caption;
}

void VrnDspWxDlgFormatParamsClass::AddTitle(wxSizer *Box, const char *Title, const char *ToolTip)
{
    auto *Line = new VrnDspWxPanelTitleTextCtrlClass(wxSize(200, -1), VrnDspDlgText(Title), false, true, false, this,
                                                     nullptr, "text");
    Line->SetToolTip(VrnDspDlgText(ToolTip));
    Box->Add(Line, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
}

wxCheckBox *VrnDspWxDlgFormatParamsClass::Check(int Id, const char *Label, const char *ToolTip, bool &Field)
{
    auto *Box = new wxCheckBox(this, Id, VrnDspDlgText(Label), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                               "check");
    Box->SetToolTip(VrnDspDlgText(ToolTip));
    // Widget and Field are stored without their types, and UpdateFromParams picks its casts by
    // Kind alone. A CHECK entry must therefore hold a wxCheckBox and a bool; the other builders
    // follow the same rule with their own types.
    Bindings.push_back({CHECK, Box, &Field, {}});
    // The handler sits on the dialog, which the event reaches by travelling up from the box, and
    // Id selects it. Ids therefore have to differ within one dialog.
    Bind(
        wxEVT_CHECKBOX,
        [this, Box, &Field](wxCommandEvent &Event) {
            // The field is written first, so AfterCheck finds the new state in the record.
            // AfterCheck is tested at event time and may be set after this builder has run.
            Field = Box->GetValue();
            if (AfterCheck)
                AfterCheck();
            Event.Skip();
        },
        Id);
    return Box;
}

VrnDspWxRealSpinCtrlClass *VrnDspWxDlgFormatParamsClass::Real(int Id, const char *ToolTip, double &Field, double Min,
                                                              double Max, double SmallStep, double LargeStep)
{
    // The 0.0 is only a starting value; the record's value arrives with the first
    // UpdateFromParams. Events raised before that write nothing, because EventsEnabled starts
    // false.
    auto *Ctrl = new VrnDspWxRealSpinCtrlClass(this, Id, wxSize(9 * CharWidth, LineHeight), false, 0.0, Min, Max,
                                               SmallStep, LargeStep);
    Ctrl->SetToolTip(VrnDspDlgText(ToolTip));
    Bindings.push_back({REAL, Ctrl, &Field, {}});
    /* Bound here, where the event arrives after the field has taken the  */
    /* text: the value it holds goes to the record, so text that does not  */
    /* parse or lies outside the range leaves the record as it was.         */
    Bind(
        wxEVT_TEXT,
        [this, Ctrl, &Field](wxCommandEvent &Event) {
            if (EventsEnabled)
                Field = Ctrl->GetRealValue();
            Event.Skip();
        },
        Id);
    return Ctrl;
}

wxSpinCtrl *VrnDspWxDlgFormatParamsClass::Spin(int Id, const char *ToolTip, int &Field, int Min, int Max)
{
    auto *Ctrl = VrnDspNewSpinCtrl(this, Id, wxSize(6 * CharWidth, LineHeight), wxSP_ARROW_KEYS, Min, Max, 0);
    Ctrl->SetToolTip(VrnDspDlgText(ToolTip));
    Bindings.push_back({SPIN, Ctrl, &Field, {}});
    // One handler serves both events, typed text and the arrows. A change that raises both just
    // stores the same number twice.
    auto Store = [this, Ctrl, &Field](wxCommandEvent &Event) {
        if (EventsEnabled)
            Field = Ctrl->GetValue();
        Event.Skip();
    };
    Bind(wxEVT_TEXT, Store, Id);
    Bind(wxEVT_SPINCTRL, Store, Id);
    return Ctrl;
}

wxComboBox *VrnDspWxDlgFormatParamsClass::Choice(int Id, std::initializer_list<const char *> Items, const char *ToolTip,
                                                 int &Field)
{
    std::vector<wxString> Choices;
    wxArrayString List;
    for (const char *Item : Items) {
        Choices.push_back(VrnDspDlgText(Item));
        List.Add(Choices.back());
    }
    auto *Ctrl = new wxComboBox(this, Id, wxEmptyString, wxDefaultPosition, wxSize(13 * CharWidth, LineHeight + 5),
                                List, wxCB_READONLY, wxDefaultValidator, "comboBox");
    Ctrl->SetToolTip(VrnDspDlgText(ToolTip));
    // The field holds the position in Items, so the order of the list fixes the stored numbers:
    // picking the third item stores 2. Reordering the items changes what existing records mean.
    Bindings.push_back({CHOICE, Ctrl, &Field, Choices});
    Bind(
        wxEVT_COMBOBOX,
        [this, Ctrl, Choices, &Field](wxCommandEvent &Event) {
            // The loop does not stop at a match, so the last equal label would win; labels have to
            // differ.
            for (size_t i = 0; EventsEnabled && i < Choices.size(); i++)
                if (Ctrl->GetValue() == Choices[i])
                    Field = static_cast<int>(i);
            Event.Skip();
        },
        Id);
    return Ctrl;
}

wxStaticText *VrnDspWxDlgFormatParamsClass::Label(const char *Text, const char *ToolTip)
{
    auto *L = new wxStaticText(this, wxID_ANY, VrnDspDlgText(Text), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    L->SetToolTip(VrnDspDlgText(ToolTip));
    return L;
}

void VrnDspWxDlgFormatParamsClass::MakeButtons(const char *OkTip, const char *CancelTip, wxButton *Out[3])
{
    Out[0] = new wxButton(this, wxID_OK, "Ok");
    Out[0]->SetToolTip(VrnDspDlgText(OkTip));
    Out[1] = ResetButton = new wxButton(this, wxID_RESET, "Reset");
    ResetButton->SetToolTip("Click to reset to default parameter values.");
    ResetButton->Bind(wxEVT_BUTTON, &VrnDspWxDlgFormatParamsClass::OnReset, this);
    Out[2] = new wxButton(this, wxID_CANCEL, "Cancel");
    Out[2]->SetToolTip(VrnDspDlgText(CancelTip));
}

wxBoxSizer *VrnDspWxDlgFormatParamsClass::ButtonRow(const char *OkTip, const char *CancelTip)
{
    wxButton *B[3];
    MakeButtons(OkTip, CancelTip, B);
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    Row->Add(B[0]);
    Row->Add(B[1], 0, wxLEFT, 30);
    Row->Add(B[2], 0, wxLEFT, 30);
    return Row;
}

void VrnDspWxDlgFormatParamsClass::Finish(wxSizer *Box, std::function<void()> Reset)
{
    // Stored before anything is shown, so Reset has its action from the moment the dialog can be
    // used.
    ResetRecord = std::move(Reset);
    FinishLayout(Box);
    // Must come before UpdateFromParams, which returns at once while the flag is false and would
    // leave the widgets at their starting values.
    EventsEnabled = true;
    UpdateFromParams();
}

void VrnDspWxDlgFormatParamsClass::FinishFrame(const char *Title, const char *TitleTip, wxSizer *Grid,
                                               const char *OkTip, const char *CancelTip, int ButtonSides,
                                               std::function<void()> Reset)
{
    auto *Box = new wxBoxSizer(wxVERTICAL);
    AddTitle(Box, Title, TitleTip);
    Box->Add(Grid, 0, wxEXPAND | wxALL, 20);
    Box->Add(ButtonRow(OkTip, CancelTip), 0, wxALIGN_CENTER | ButtonSides, 10);
    Finish(Box, std::move(Reset));
}

void VrnDspWxDlgFormatParamsClass::UpdateFromParams()
{
    // Besides holding back calls made during construction, this stops a nested call, for instance
    // from AfterUpdate, from starting a second pass.
    if (!EventsEnabled)
        return;
    EventsEnabled = false;
    for (const BindingStruct &B : Bindings) {
        switch (B.Kind) {
        case CHECK: static_cast<wxCheckBox *>(B.Widget)->SetValue(*static_cast<bool *>(B.Field)); break;
        case REAL: static_cast<VrnDspWxRealSpinCtrlClass *>(B.Widget)->SetValue(*static_cast<double *>(B.Field)); break;
        case SPIN: static_cast<wxSpinCtrl *>(B.Widget)->SetValue(*static_cast<int *>(B.Field)); break;
        case CHOICE: {
            int i = *static_cast<int *>(B.Field);
            // An index outside the list leaves the box as it was. With three choices, 0 to 2 are
            // shown, while -1 and 3 are passed over.
            if (i >= 0 && i < static_cast<int>(B.Choices.size()))
                static_cast<wxComboBox *>(B.Widget)->SetValue(B.Choices[static_cast<size_t>(i)]);
            break;
        }
        }
    }
    // Runs while events are still off, so text, spin and choice widgets set here do not write to
    // the record.
    if (AfterUpdate)
        AfterUpdate();
    EventsEnabled = true;
}

void VrnDspWxDlgFormatParamsClass::OnReset(wxCommandEvent &)
{
    // The record changes first and the widgets are then refreshed from it. Without a reset action
    // the current values are simply shown again.
    if (ResetRecord)
        ResetRecord();
    UpdateFromParams();
}
