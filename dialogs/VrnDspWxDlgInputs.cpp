/*
 * Builds small modal dialogs that each ask for one value. A constructor lays out the fields and
 * OkCancelRow connects Ok to the class's OnOk, which copies the fields into the result members and
 * ends the modal run. Cancel does not pass through OnOk, so the results keep what the constructor
 * gave them: an empty optional for the texts, the starting numbers for the real value and the
 * point.
 */
#include "VrnDspWxDlgInputs.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "VrnDspBsLog.h"

namespace {

constexpr double FieldMin = -1e30, FieldMax = 1e30;
// Toolkit ids borrowed for the two shortcut buttons. In the point dialog wxID_RESET thus means
// "set to the origin", not a return to default values.
constexpr int ObjectCenterId = wxID_HOME, OriginId = wxID_RESET;

const char *Or(const char *Text, const char *Default)
{
    // Only null is replaced; an empty string is kept as the prompt.
    return Text != nullptr ? Text : Default;
}

/* "Ok" and "Cancel", "Cancel" 10 pixels to the right; Ok runs Accept and */
/* is the default button, so Enter in a field accepts.                    */
template <typename DlgType> wxBoxSizer *OkCancelRow(DlgType *Dlg, void (DlgType::*Accept)(wxCommandEvent &))
{
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    auto *Ok = new wxButton(Dlg, wxID_OK, "Ok");
    // Accept handles the event without skipping it, so the toolkit's own handling of Ok does not
    // follow and the dialog closes only if Accept calls EndModal. This is what lets the name
    // dialog stay open after an empty entry.
    Ok->Bind(wxEVT_BUTTON, Accept, Dlg);
    Ok->SetDefault();
    Row->Add(Ok);
    Row->Add(new wxButton(Dlg, wxID_CANCEL, "Cancel"), 0, wxLEFT, 10);
    return Row;
}

} // namespace

VrnDspWxDlgGetNameClass::VrnDspWxDlgGetNameClass(const char *Title, const char *Prompt)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), VrnDspDlgText(Title))
{
    // Replaced before its first use, since the same text goes into both NonInteractiveText and the
    // visible label.
    Prompt = Or(Prompt, "Name: ");
    NonInteractiveText = Prompt;
    auto *Box = new wxBoxSizer(wxVERTICAL);
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    Row->Add(new wxStaticText(this, wxID_ANY, VrnDspDlgText(Prompt)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
    NameCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(20 * CharWidth, LineHeight + 7),
                              0, wxDefaultValidator, "text");
    Row->Add(NameCtrl, 1, wxEXPAND | wxLEFT | wxRIGHT, 20);
    Box->Add(Row, 0, wxEXPAND | wxTOP, 10);
    Box->Add(OkCancelRow(this, &VrnDspWxDlgGetNameClass::OnOk), 0, wxALIGN_CENTER | wxALL, 10);
    FinishLayout(Box);
    NameCtrl->SetFocus();
}

void VrnDspWxDlgGetNameClass::OnOk(wxCommandEvent &)
{
    wxString Typed = NameCtrl->GetValue();
    // Only a text of length zero is refused; a single blank counts as a name.
    if (Typed.empty()) {
        TarvexLogPutStr("No data was entered.\n", VRN_DSP_LOG_ERR);
        return;
    }
    // Name gets a value only here, so a caller can tell a cancelled run by the optional being
    // empty.
    Name = VrnDspDlgNarrow(Typed);
    EndModal(wxID_OK);
}

VrnDspWxDlgGetRealClass::VrnDspWxDlgGetRealClass(const char *Title, const char *Prompt, const double *Initial)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), VrnDspDlgText(Title)), Value(Initial != nullptr ? *Initial : 0.0)
{
    Prompt = Or(Prompt, "Real Value: ");
    NonInteractiveText = Prompt;
    auto *Box = new wxBoxSizer(wxVERTICAL);
    Box->Add(new wxStaticText(this, wxID_ANY, VrnDspDlgText(Prompt)), 0, wxLEFT | wxTOP, 15);
    ValueCtrl = new VrnDspWxRealSpinCtrlClass(this, wxID_ANY, wxSize(14 * CharWidth, -1), false, Value, FieldMin,
                                              FieldMax, 0.001, 0.01);
    Box->Add(ValueCtrl, 0, wxLEFT | wxRIGHT | wxTOP, 50);
    Box->Add(OkCancelRow(this, &VrnDspWxDlgGetRealClass::OnOk), 0, wxALIGN_CENTER | wxALL, 10);
    FinishLayout(Box);
    ValueCtrl->SetFocus();
}

void VrnDspWxDlgGetRealClass::OnOk(wxCommandEvent &)
{
    // The field is read once, on Ok. Until then Value holds the starting number, which is also
    // what remains after Cancel.
    Value = ValueCtrl->GetRealValue();
    EndModal(wxID_OK);
}

VrnDspWxDlgGetPointClass::VrnDspWxDlgGetPointClass(const char *Title, const char *Prompt, const double *Centre,
                                                   const double *Initial)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), VrnDspDlgText(Title))
{
    Prompt = Or(Prompt, "Point: ");
    NonInteractiveText = Prompt;
    const double Zero[3] = {0, 0, 0};
    // Initial wins over Centre, and Centre over the origin. With Centre (1,2,3) and Initial
    // (4,5,6) the fields start at 4, 5, 6 and "Object Center" then sets 1, 2, 3; with Initial null
    // they start at 1, 2, 3.
    const double *Start = Initial != nullptr ? Initial : (Centre != nullptr ? Centre : Zero);
    for (int i = 0; i < 3; i++) {
        Point[i] = Start[i];
        // The centre is copied, so the button handler below does not depend on the caller's array
        // after the constructor returns.
        Center[i] = Centre != nullptr ? Centre[i] : 0.0;
    }
    auto *Box = new wxBoxSizer(wxVERTICAL);
    Box->Add(new wxStaticText(this, wxID_ANY, VrnDspDlgText(Prompt)), 0, wxLEFT | wxTOP, 15);
    auto *Fields = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 3; i++) {
        PointCtrls[i] = new VrnDspWxRealSpinCtrlClass(this, wxID_ANY, wxSize(14 * CharWidth, -1), false, Point[i],
                                                      FieldMin, FieldMax, 0.001, 0.01);
        Fields->Add(PointCtrls[i], 0, wxLEFT, i == 0 ? 0 : 5);
    }
    Box->Add(Fields, 0, wxALL, 15);
    auto *Buttons = OkCancelRow(this, &VrnDspWxDlgGetPointClass::OnOk);
    if (Centre != nullptr) {
        auto *ToCentre = new wxButton(this, ObjectCenterId, "Object Center");
        auto *ToOrigin = new wxButton(this, OriginId, "Origin");
        ToCentre->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { SetFields(Center); });
        ToOrigin->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
            const double Origin[3] = {0, 0, 0};
            SetFields(Origin);
        });
        /* Between "Ok" and "Cancel".                                       */
        Buttons->Insert(1, ToCentre, 0, wxLEFT, 10);
        // Position 2, because the first insertion has already moved "Cancel" from 1 to 2. The row
        // ends as "Ok", "Object Center", "Origin", "Cancel".
        Buttons->Insert(2, ToOrigin, 0, wxLEFT, 10);
    }
    Box->Add(Buttons, 0, wxALIGN_CENTER | wxALL, 10);
    FinishLayout(Box);
    PointCtrls[0]->SetFocus();
}

void VrnDspWxDlgGetPointClass::SetFields(const double P[3])
{
    // Changes the fields only. Point follows in OnOk, so a shortcut followed by Cancel leaves it
    // untouched.
    for (int i = 0; i < 3; i++)
        PointCtrls[i]->SetValue(P[i]);
}

void VrnDspWxDlgGetPointClass::OnOk(wxCommandEvent &)
{
    for (int i = 0; i < 3; i++)
        Point[i] = PointCtrls[i]->GetRealValue();
    EndModal(wxID_OK);
}

VrnDspWxDlgEditStrClass::VrnDspWxDlgEditStrClass(const char *Title, const char *Initial)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), VrnDspDlgText(Title))
{
    NonInteractiveText = Initial != nullptr ? Initial : "";
    auto *Box = new wxBoxSizer(wxVERTICAL);
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    // The label and the text field share spare width 1 to 9, so widening the dialog mostly widens
    // the field.
    Row->Add(new wxStaticText(this, wxID_ANY, "Edit: "), 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 30);
    TextCtrl = new wxTextCtrl(this, wxID_ANY, VrnDspDlgText(Initial), wxDefaultPosition, wxSize(30 * CharWidth, -1), 0,
                              wxDefaultValidator, "text");
    Row->Add(TextCtrl, 9, wxLEFT | wxRIGHT, 20);
    Box->Add(Row, 0, wxEXPAND | wxTOP, 10);
    Box->AddSpacer(15);
    Box->Add(OkCancelRow(this, &VrnDspWxDlgEditStrClass::OnOk), 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 20);
    FinishLayout(Box);
}

void VrnDspWxDlgEditStrClass::OnOk(wxCommandEvent &)
{
    wxString Typed = TextCtrl->GetValue();
    // There is no return here, unlike in the name dialog: the message is logged and the empty text
    // is still accepted. Text then holds an empty string, which differs from the unset optional
    // left by Cancel.
    if (Typed.empty())
        TarvexLogPutStr("No data was entered.\n", VRN_DSP_LOG_ERR);
    Text = VrnDspDlgNarrow(Typed);
    EndModal(wxID_OK);
}
