/*
 * Builds three small modal boxes around a message and offers one call that runs the information
 * box. Each constructor also records its text for runs without a user; the error and confirmation
 * boxes record an answer of wxID_OK as well, which the information box does not.
 */
#include "VrnDspWxDlgMessages.h"

#include <wx/button.h>

VrnDspWxDlgInfoClass::VrnDspWxDlgInfoClass(const char *Message)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), "Information", wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // A null message becomes an empty text, since building a string from a null pointer is
    // undefined.
    NonInteractiveText = Message != nullptr ? Message : "";
    auto *Box = new wxBoxSizer(wxVERTICAL);
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    MessageCtrl = new wxStaticText(this, wxID_ANY, VrnDspDlgText(Message));
    // Wrapping has to come before FinishLayout so that the layout works with the height of the
    // wrapped lines.
    MessageCtrl->Wrap(360);
    Row->Add(MessageCtrl, 0, wxLEFT | wxRIGHT, 20);
    Box->Add(Row, 0, wxTOP, 10);
    auto *Ok = new wxButton(this, wxID_OK, "Ok");
    Box->Add(Ok, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
    // The handler does not call Skip, so the click ends here and never reaches the dialog's usual
    // handling of wxID_OK.
    Ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { Hide(); });
    FinishLayout(Box);
}

VrnDspWxDlgErrorClass::VrnDspWxDlgErrorClass(const char *Message)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), "Fatal error occured")
{
    NonInteractiveText = Message != nullptr ? Message : "";
    NonInteractiveAnswer = wxID_OK;
    auto *Box = new wxBoxSizer(wxVERTICAL);
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    Row->Add(new wxStaticText(this, wxID_ANY, VrnDspDlgText(Message)), 0, wxLEFT | wxRIGHT, 20);
    Row->AddSpacer(40);
    Box->Add(Row, 1, wxTOP | wxBOTTOM, 10);
    Box->Add(new wxButton(this, wxID_OK, "Ok"), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 10);
    FinishLayout(Box);
}

VrnDspWxDlgConfirmClass::VrnDspWxDlgConfirmClass(const char *Line1, const char *Line2, const char *Line3,
                                                 unsigned char YesNo)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), "Attention!")
{
    NonInteractiveAnswer = wxID_OK;
    auto *Box = new wxBoxSizer(wxVERTICAL);
    Box->AddSpacer(10);
    for (const char *Line : {Line1, Line2, Line3}) {
        if (Line == nullptr)
            continue;
        // The line break goes in only once there is text before it: a null first line followed by
        // "b" and "c" gives "b\nc".
        NonInteractiveText += (NonInteractiveText.empty() ? "" : "\n") + std::string(Line);
        Box->Add(new wxStaticText(this, wxID_ANY, VrnDspDlgText(Line)), 0, wxLEFT | wxRIGHT, 20);
    }
    Box->AddSpacer(20);
    auto *Buttons = new wxBoxSizer(wxHORIZONTAL);
    Buttons->Add(new wxButton(this, wxID_OK, YesNo ? "Yes" : "Ok"));
    Buttons->Add(new wxButton(this, wxID_CANCEL, YesNo ? "No" : "Cancel"), 0, wxLEFT, 10);
    Box->Add(Buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 20);
    FinishLayout(Box);
}

void VrnDspShowInfo(const char *Message)
{
    VrnDspWxDlgInfoClass Dlg(Message);
    Dlg.ShowModal();
}
