/*
 * Lets the user tune three sensitivity factors with scroll bars that work as jog wheels, plus a
 * check box for the alternative mode. The panel edits its own copy of the settings record, which
 * the factory fills from the host right after construction. Scrolling changes one factor in that
 * copy, shows it in the field beside the bar and passes the number to the host. The check box
 * sends the whole record instead.
 */
#include "VrnDspPanelMouseSense.h"

#include "VrnDspBsLog.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspScrollUpdate.h"

namespace {
// The first three values must stay consecutive and in the order of the bars: bar i is created with
// ID_MOUSE_SENSE + i, and OnSenseScroll subtracts the base to get i back.
enum { ID_MOUSE_SENSE = 16501, ID_WHEEL_SENSE, ID_ALT_SENSE, ID_ALT_MODE };
const int GlblJogMiddle = 19;
const wxEventTypeTag<wxScrollEvent> GlblJogEvents[] = {
    wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
} /* namespace */

VrnDspPanelMouseSenseClass::VrnDspPanelMouseSenseClass(wxWindow *Parent)
    : VrnDspSettingsPanelClass(Parent, 16500, VRN_DSP_PANEL_MOUSE_SENSE, "Mouse Sensitivity Panel",
                               "A panel to control the mouse sensitivity")
{
    VrnDspMouseSensePropsInit(&Rec);
    const char *Groups[3] = {"Mouse Sensitivity", "Wheel Sensitivity", "Alternative Mouse Sensitivity"};
    for (int i = 0; i < 3; i++) {
        auto *Group = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, Groups[i]);
        Bars[i] = new wxScrollBar(Group->GetStaticBox(), ID_MOUSE_SENSE + i, wxDefaultPosition, wxDefaultSize,
                                  wxSB_HORIZONTAL);
        // With a range of 40 and a thumb of 2 the positions run from 0 to 38, so 19 leaves equal
        // room on both sides.
        Bars[i]->SetScrollbar(GlblJogMiddle, 2, 40, 40);
        Values[i] = new wxTextCtrl(Group->GetStaticBox(), ID_MOUSE_SENSE + i, "", wxDefaultPosition,
                                   wxSize(5 * CharWidth + 10, -1), wxTE_READONLY);
        Group->Add(Bars[i], 4, wxALIGN_CENTER_VERTICAL);
        Group->Add(Values[i], 1, wxLEFT, 3);
        Column->Add(Group, 0, wxEXPAND);
        for (const wxEventTypeTag<wxScrollEvent> &T : GlblJogEvents)
            Bars[i]->Bind(T, &VrnDspPanelMouseSenseClass::OnSenseScroll, this);
    }
    AltMode = new wxCheckBox(this, ID_ALT_MODE, "Alternative Sensitivity Mode");
    Column->Add(AltMode);
    Bind(wxEVT_CHECKBOX, &VrnDspPanelMouseSenseClass::OnAltMode, this, ID_ALT_MODE);
    FinishPanel("Close", false);
    Ready = true;
}

// Returns a pointer into Rec, so a change made through it lands in the record. Callers must keep i
// within 0 to 2.
double *VrnDspPanelMouseSenseClass::Factor(int i)
{
    double *F[3] = {&Rec.Sensitivity, &Rec.WheelSensitivity, &Rec.AltSensitivity};
    return F[i];
}

void VrnDspPanelMouseSenseClass::SetProps(const VrnDspMouseSensePropsStruct &R)
{
    // Copied first, because the loop below shows the factors out of Rec.
    Rec = R;
    for (int i = 0; i < 3; i++)
        VrnDspScrollUpdate(Bars[i], &LastPos[i], 0.01, 0.0, 999.99, "%.2f", Factor(i), Values[i]);
    AltMode->SetValue(Rec.SensitivityMode != 0);
}

void VrnDspPanelMouseSenseClass::OnSenseScroll(wxScrollEvent &Event)
{
    int i = Event.GetId() - ID_MOUSE_SENSE;
    if (i < 0 || i > 2)
        return;
    VrnDspScrollUpdate(Bars[i], &LastPos[i], 0.01, 0.0, 999.99, "%.2f", Factor(i), Values[i]);
    if (VrnDspGlblPanelsHost != nullptr) {
        // The setters must stand in the same order as the pointers in Factor, or a bar would
        // change one factor and report it as another.
        int (VrnDspPanelsHostClass::*Set[3])(double) = {&VrnDspPanelsHostClass::SetMouseSensitivity,
                                                        &VrnDspPanelsHostClass::SetMouseWheelSensitivity,
                                                        &VrnDspPanelsHostClass::SetMouseAltSensitivity};
        (VrnDspGlblPanelsHost->*Set[i])(*Factor(i));
    }
    /* Releasing the thumb puts it back in the middle for the next jog.   */
    if (Event.GetEventType() == wxEVT_SCROLL_CHANGED || Event.GetEventType() == wxEVT_SCROLL_THUMBRELEASE) {
        // LastPos moves together with the thumb, so the jump back to 19 does not count as a
        // movement in the next jog.
        LastPos[i] = GlblJogMiddle;
        Bars[i]->SetThumbPosition(GlblJogMiddle);
    }
    Event.Skip();
}

void VrnDspPanelMouseSenseClass::OnAltMode(wxCommandEvent &)
{
    Rec.SensitivityMode = AltMode->GetValue() ? 1 : 0;
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->MouseSenseProps(&Rec);
}

VrnDspPanelClass *VrnDspMouseSensePanelFactory(wxWindow *Parent, int, VrnDspDbObjectClass *)
{
    // Checked before the panel is created, since its starting values are read from the host.
    if (VrnDspGlblPanelsHost == nullptr)
        return nullptr;
    auto *Panel = new VrnDspPanelMouseSenseClass(Parent);
    Panel->SetProps(*VrnDspGlblPanelsHost->MouseSenseProps());
    return Panel;
}
