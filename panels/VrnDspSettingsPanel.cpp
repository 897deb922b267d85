/*
 * Builds the shared frame of a settings panel and routes its closing. The constructor sets up the
 * sizers, title and button handlers; groups then go into Column, and FinishPanel comes last
 * because it installs the sizer and measures the height. Both buttons end in the main window's
 * ClosePanel, whose third argument is true for Ok and false for Cancel.
 */
#include "VrnDspSettingsPanel.h"

#include <wx/button.h>

#include "VrnDspChooserRunner.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspToolTips.h"
#include "VrnDspWxDlgToolkit.h"
#include "VrnDspWxPanelTitleTextCtrl.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "VrnDspWxUtils.h"

VrnDspSettingsPanelClass::VrnDspSettingsPanelClass(wxWindow *Parent, int Id, VrnDspPanelType K, const char *Title,
                                                   const char *Tip)
    : VrnDspPanelClass(Parent, Id, wxDefaultPosition, wxSize(230, 600), wxSIMPLE_BORDER | wxTAB_TRAVERSAL), Kind(K)
{
    Outer = new wxBoxSizer(wxVERTICAL);
    Column = new wxFlexGridSizer(1, 3, 0);
    Column->AddGrowableCol(0);
    Outer->Add(Column, 1, wxLEFT | wxTOP | wxEXPAND, 5);
    auto *TitleLine =
        new VrnDspWxPanelTitleTextCtrlClass(wxSize(220, -1), Title, false, false, false, this, nullptr, "title");
    TitleLine->SetToolTip(Tip);
    Column->Add(TitleLine, 0, wxEXPAND);
    // Bound by id on the panel before the buttons exist: their command events propagate up from
    // child to parent.
    Bind(wxEVT_BUTTON, &VrnDspSettingsPanelClass::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &VrnDspSettingsPanelClass::OnCancel, this, wxID_CANCEL);
}

void VrnDspSettingsPanelClass::ClosePanel(bool)
{
    // The argument is ignored: this path passes true, and discarding goes through CancelPanel.
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->ClosePanel(this, Kind, true, Node);
}

void VrnDspSettingsPanelClass::CancelPanel(bool OwnButton)
{
    // The confirmation is evaluated first; a refusal leaves the panel open.
    if (VrnDspConfirmCancelOf(OwnButton) && VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->ClosePanel(this, Kind, false, Node);
}

void VrnDspSettingsPanelClass::OnOk(wxCommandEvent &)
{
    ClosePanel(true);
}

void VrnDspSettingsPanelClass::OnCancel(wxCommandEvent &)
{
    CancelPanel(true);
}

VrnDspWxRealSpinCtrlClass *VrnDspSettingsPanelClass::NewReal(wxWindow *Parent, int Id, int Chars, double Min,
                                                             double Max, double Small, double Large)
{
    return new VrnDspWxRealSpinCtrlClass(Parent, Id, wxSize(Chars * CharWidth, LineHeight), false, 0.0, Min, Max, Small,
                                         Large);
}

VrnDspWxBitmapButton *VrnDspSettingsPanelClass::NewSwatch(wxWindow *Parent, int Id, int Chars, int Extra)
{
    // An Extra of 3 makes the swatch exactly LineHeight high.
    return new VrnDspWxBitmapButton(Parent, Id, nullptr, wxSize(Chars * CharWidth, LineHeight - 3 + Extra));
}

bool VrnDspSettingsPanelClass::ChooseColour(const VrnDspRGBAStruct &Colour, unsigned char Chosen[4])
{
    // Colour's alpha and Set flag do not reach the chooser.
    const unsigned char Rgb[3] = {Colour.R, Colour.G, Colour.B};
    VrnDspWxDlgColorClass Chooser(this, &VrnDspPickColour(Rgb));
    if (VrnDspChooserRunner().Run(Chooser) != wxID_OK)
        return false;
    // Written only after an accepted choice, so declining leaves Chosen as the caller had it.
    VrnDspColourToRGBA(Chooser.GetColourData().GetColour(), Chosen);
    return true;
}

void VrnDspSettingsPanelClass::FinishPanel(const char *OkLabel, bool WithCancel)
{
    auto *Buttons = new wxBoxSizer(wxHORIZONTAL);
    Buttons->Add(new wxButton(this, wxID_OK, OkLabel), 0, wxLEFT | wxRIGHT, 10);
    if (WithCancel)
        Buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 10);
    Column->Add(Buttons, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, 10);
    SetSizer(Outer);
    SetScrollRate(1, 1);
    // The height comes from the sizer's minimum at this moment, so rows added later would not
    // extend the scroll area.
    SetVirtualSize(220, Outer->GetMinSize().GetHeight());
    VrnDspSetToolTipsOfWindow(this);
}

bool VrnDspSettingsPanelClass::IsPartialNumber(const wxString &Text)
{
    // Only these exact texts count; "-5" and "-." do not.
    return Text.empty() || Text == "." || Text == "-";
}
