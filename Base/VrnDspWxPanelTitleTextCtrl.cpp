/*
 * Shows a title in a read-only text field and makes its tooltip by cutting marked segments out of
 * the same text. All set-up happens in the constructor, and only the tooltip goes through
 * VrnDspTitleToolTip, so the field itself shows the title with its marks.
 */
#include "VrnDspWxPanelTitleTextCtrl.h"

wxString VrnDspTitleToolTip(const wxString &Title)
{
    const wxString Mark = "\\'";
    wxString Out;
    size_t p = 0;
    // For "A\'b\'C" the marks are at 1 and 4: "A" is copied, p becomes 6 and the tail "C"
    // completes "AC".
    for (size_t q; (q = Title.find(Mark, p)) != wxString::npos;) {
        Out += Title.substr(p, q - p);
        size_t End = Title.find(Mark, q + Mark.length());
        // An unclosed mark ends the search: "A\'b" gives "A" plus the tail "b".
        if (End == wxString::npos) {
            p = q + Mark.length();
            break;
        }
        p = End + Mark.length();
    }
    return Out + Title.substr(p);
}

VrnDspWxPanelTitleTextCtrlClass::VrnDspWxPanelTitleTextCtrlClass(const wxSize &Size, const wxString &Title,
                                                                 bool FunctionPanel, bool Plain, bool DarkText,
                                                                 wxWindow *Parent, const wxString *HelpName,
                                                                 const wxString &WindowName)
    : wxTextCtrl(Parent, wxID_ANY, Title, wxDefaultPosition, Size, wxTE_READONLY | wxTE_CENTRE | wxTE_RICH | wxTE_RICH2,
                 wxDefaultValidator, WindowName),
      FunctionPanel(FunctionPanel), Plain(Plain), HelpName(HelpName != nullptr ? *HelpName : wxString())
{
    wxFont Bold = GetFont();
    Bold.SetWeight(wxFONTWEIGHT_BOLD);
    SetFont(Bold);
    SetBackgroundColour(Plain ? wxColour(230, 230, 230) : wxColour(210, 210, 240));
    SetForegroundColour(DarkText ? wxColour(70, 70, 0) : wxColour(120, 70, 0));
    SetToolTip(VrnDspTitleToolTip(Title));
    // A handler that does not call Skip ends the event, so it reaches neither the native field nor
    // later handlers. Enter and leave events are not listed and keep their default handling.
    for (wxEventType Type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK,
          wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK,
          wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        Bind(wxEventTypeTag<wxMouseEvent>(Type), [](wxMouseEvent &) {});
}
