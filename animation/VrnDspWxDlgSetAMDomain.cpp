/* The visible time range of the animations manager. */
#include "VrnDspWxDlgSetAMDomain.h"

#include <wx/stattext.h>

#include "VrnDspAnimationHost.h"
#include "VrnDspAnimMngr.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxRealSpinCtrl.h"

// clang-format off
wxBEGIN_EVENT_TABLE(VrnDspWxDlgSetAMDomainClass, VrnDspWxDlgClass)
    EVT_BUTTON(wxID_OK, VrnDspWxDlgSetAMDomainClass::OnOk)
    EVT_BUTTON(wxID_CANCEL, VrnDspWxDlgSetAMDomainClass::OnCancel)
wxEND_EVENT_TABLE()
    // clang-format on

    VrnDspWxDlgSetAMDomainClass::VrnDspWxDlgSetAMDomainClass(double Min, double Max)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), "Set domain for Animations Manager")
{
    // Both fields start from the range passed in and have the same wide limits. Neither knows the
    // other, so their order is checked only in ApplyRange.
    wxSize FieldSize(CharWidth * 7, LineHeight);
    MinField = new VrnDspWxRealSpinCtrlClass(this, wxID_ANY, FieldSize, false, Min, -1e30, 1e30, 0.01, 0.1);
    MaxField = new VrnDspWxRealSpinCtrlClass(this, wxID_ANY, FieldSize, false, Max, -1e30, 1e30, 0.01, 0.1);
    MinField->SetToolTip("The minimal animation time.");
    MaxField->SetToolTip("The maximal animation time.");
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    Row->Add(new wxStaticText(this, wxID_ANY, "Start:"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 20);
    Row->Add(MinField, 0, wxLEFT, 10);
    Row->Add(new wxStaticText(this, wxID_ANY, "End:"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 20);
    Row->Add(MaxField, 0, wxLEFT, 10);
    Row->AddSpacer(30);
    OkButton = new wxButton(this, wxID_OK, "Ok");
    CancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    OkButton->SetToolTip("Click to set new domain.");
    CancelButton->SetToolTip("Click to cancel the operation.");
    auto *Buttons = new wxBoxSizer(wxHORIZONTAL);
    Buttons->Add(OkButton);
    Buttons->Add(CancelButton, 0, wxLEFT, 10);
    auto *Top = new wxBoxSizer(wxVERTICAL);
    Top->Add(Row, 0, wxTOP, 10);
    Top->Add(Buttons, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
    NonInteractiveText = "Start: " + std::to_string(Min) + " End: " + std::to_string(Max) + "\n";
    FinishLayout(Top);
}

bool VrnDspWxDlgSetAMDomainClass::ApplyRange()
{
    // Both fields are committed before either is read, so the comparison and the view work on the
    // same pair of numbers.
    MinField->Commit();
    MaxField->Commit();
    double Min = MinField->GetRealValue(), Max = MaxField->GetRealValue();
    // Equal ends are refused as well as reversed ones, and the negated form also catches a NaN: 0
    // and 0 fails, 0 and 1e-9 passes.
    if (!(Min < Max)) {
        VrnDspWxDlgErrorClass Err("Please enter legal values for start and end times.");
        Err.ShowModal();
        return false;
    }
    // Without a host or an open manager the range goes nowhere, yet the result is still true, so
    // OK closes the dialog.
    if (VrnDspGlblAnimationHost != nullptr && VrnDspGlblAnimationHost->AnimMngr() != nullptr)
        VrnDspGlblAnimationHost->AnimMngr()->GraphView()->SetVisibleRange(Min, Max);
    return true;
}

void VrnDspWxDlgSetAMDomainClass::OnOk(wxCommandEvent &)
{
    // A refused range keeps the dialog open with the typed values, ready to be corrected.
    if (ApplyRange())
        EndModal(wxID_OK);
}

void VrnDspWxDlgSetAMDomainClass::OnCancel(wxCommandEvent &)
{
    // The view changes only in ApplyRange, so cancelling leaves its range as it was.
    EndModal(wxID_CANCEL);
}
